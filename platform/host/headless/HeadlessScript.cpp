/*
 * Turns script text into a list of commands and then plays that list against a HeadlessHost.
 * Parsing settles word counts, ranges and key names up front, so the run reads its numbers by
 * index and casts them without testing again. Both passes pick a branch by the command's name, and
 * the run has no final else, so a new command needs a branch in each or it would do nothing.
 * Parsing ends at the first bad line and the run at the first failing command, both naming the
 * script line.
 */
#include "platform/host/headless/HeadlessScript.h"

#include "platform/display/Keyboard.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/host/headless/TreeDump.h"

namespace platform {

namespace {

// How many numbers each pointer, time or size command takes.
const std::map<std::string, size_t>& numberCounts() {
    static const std::map<std::string, size_t> counts{{"wait", 1},  {"down", 2}, {"move", 2},  {"up", 2},
                                                      {"click", 2}, {"drag", 5}, {"resize", 2}};
    return counts;
}

// The whole word must be one finite number: "12" passes, "12px" leaves "px" unread, and "inf" or
// "nan", which strtod takes, fall to isfinite. An empty word leaves end at its start and is
// refused too.
bool number(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end != word.c_str() && *end == 0 && std::isfinite(out);
}

// Carriage returns go as well, so a script with Windows line endings parses the same. A string of
// blanks only comes back empty.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::optional<HeadlessScript> HeadlessScript::parse(const std::string& text, std::string& error) {
    HeadlessScript script;
    std::istringstream lines(text);
    std::string raw;
    // The count goes up in the loop header, which continue also reaches, so skipped lines are
    // counted and messages match the line in an editor.
    for (int lineNumber = 1; std::getline(lines, raw); ++lineNumber) {
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#') continue;
        // Fills error and gives nullopt, which becomes the function's result, so each branch can
        // report and leave in one statement.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        std::istringstream words(line);
        Command c;
        c.line = lineNumber;
        words >> c.name;
        // Cut from the line instead of read word by word, so spaces inside a text or file name
        // survive.
        const std::string rest = trimmed(line.substr(c.name.size()));
        if (c.name == "type" || c.name == "screenshot" || c.name == "dump") {
            if (rest.empty()) return fail(c.name + " needs " + (c.name == "type" ? "a text" : "a file"));
            c.text = rest;
        } else if (c.name == "settle") {
            if (!rest.empty()) return fail("settle takes nothing after it");
        } else if (c.name == "expect") {
            std::string why;
            c.check = StageCheck::parse(rest, why);
            if (!c.check) return fail(why);
            // Kept for the message of a failing check; the run itself works from the parsed check.
            c.text = rest;
        } else if (c.name == "click" && !rest.empty() && rest.find(' ') == std::string::npos &&
                   !std::isdigit(static_cast<unsigned char>(rest[0]))) {
            // One word that does not begin with a digit is a path. "click 10 20" holds a space and
            // goes on to the numbers below, and so does a word such as "3.menu", which is then
            // refused, so a PATH can't begin with a digit.
            c.text = rest;
        } else if (c.name == "key") {
            std::string state, extra;
            words >> c.text >> state;
            // Reading extra succeeds only when a third word follows, so "key NAME down now" is
            // refused.
            if (c.text.empty() || (state != "down" && state != "up") || (words >> extra))
                return fail("key needs a NAME and down or up");
            if (!Keyboard::codeOf(c.text)) return fail("unknown key \"" + c.text + "\"");
            c.down = state == "down";
        } else if (c.name == "press") {
            std::string times, extra;
            words >> c.text >> times;
            if (c.text.empty() || (words >> extra)) return fail("press needs a NAME and at most a COUNT");
            if (!Keyboard::codeOf(c.text)) return fail("unknown key \"" + c.text + "\"");
            // Stays 1 when no COUNT is given. It is a double because number() reads doubles, and
            // the floor test refuses counts such as 2.5.
            double count = 1;
            if (!times.empty() &&
                (!number(times, count) || count < 1 || count > 1000 || count != std::floor(count)))
                return fail("press needs a COUNT of 1 to 1000");
            c.numbers.push_back(count);
        } else if (auto count = numberCounts().find(c.name); count != numberCounts().end()) {
            std::string word;
            // Takes as many words as the line has; too few or too many show in the size test after
            // the loop.
            while (words >> word) {
                double v = 0;
                if (!number(word, v))
                    return fail(c.name == "click" ? "click needs X Y or a PATH"
                                                  : "\"" + word + "\" is not a number");
                c.numbers.push_back(v);
            }
            // Must stay ahead of the range checks below, which index up to numbers[4].
            if (c.numbers.size() != count->second)
                return fail(c.name == "click"
                                ? "click needs X Y or a PATH"
                                : c.name + " needs " + std::to_string(count->second) + " numbers");
            if ((c.name == "wait" && c.numbers[0] < 0) || (c.name == "drag" && c.numbers[4] < 0))
                return fail("a time can't be negative");
            // Whole pixels only, because the run casts both to int and would otherwise cut "800.5"
            // to 800 without a word.
            if (c.name == "resize" &&
                (c.numbers[0] < 1 || c.numbers[1] < 1 || c.numbers[0] != std::floor(c.numbers[0]) ||
                 c.numbers[1] != std::floor(c.numbers[1]) || c.numbers[0] > 16384 || c.numbers[1] > 16384))
                return fail("resize needs a width and height of 1 to 16384 pixels");
        } else {
            return fail("unknown command \"" + c.name + "\"");
        }
        script.commands_.push_back(std::move(c));
    }
    return script;
}

namespace {

// A click at the middle of the first shown object the path names; false with the reason when none is.
bool clickAt(HeadlessHost& host, const std::string& path, std::string& why) {
    const auto found = TreeDump::findAll(host.stage(), path);
    if (found.empty()) {
        why = "click: nothing at " + path;
        return false;
    }
    // Matches come in the dump's order. One that is hidden or has empty bounds has no middle to
    // click, so the next is tried.
    for (const DisplayObject* o : found) {
        if (!TreeDump::isShown(*o)) continue;
        const Rectangle bounds = o->getBounds(nullptr);
        if (bounds.isEmpty()) continue;
        // With x 100 and width 40 the click lands at x 120.
        host.click(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
        return true;
    }
    // No match could be clicked; the message names the first of them.
    why = "click: " + TreeDump::pathOf(*found.front()) + " is not shown";
    return false;
}

// A failed open, write or close each leaves the stream in a failed state, so one test after the
// close covers all three. Testing before the close would miss bytes that fail to flush.
bool writeDump(HeadlessHost& host, const std::string& file, std::string& why) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << TreeDump::of(host.stage());
    out.close();
    if (!out) why = "can't write the dump " + file;
    return static_cast<bool>(out);
}

}  // namespace

bool HeadlessScript::run(HeadlessHost& host, std::string& error) const {
    for (const Command& c : commands_) {
        const auto& n = c.numbers;
        std::string why;
        // Stays true for commands that have no result of their own to report.
        bool done = true;
        if (c.name == "wait") {
            host.wait(n[0]);
        } else if (c.name == "down") {
            host.press(n[0], n[1]);
        } else if (c.name == "move") {
            host.move(n[0], n[1]);
        } else if (c.name == "up") {
            host.release(n[0], n[1]);
        } else if (c.name == "click") {
            // Parsing leaves the numbers empty only for the PATH form, so that tells the two forms
            // apart.
            if (n.empty())
                done = clickAt(host, c.text, why);
            else
                host.click(n[0], n[1]);
        } else if (c.name == "drag") {
            host.drag(n[0], n[1], n[2], n[3], n[4]);
        } else if (c.name == "resize") {
            host.resize(static_cast<int>(n[0]), static_cast<int>(n[1]));
        } else if (c.name == "key") {
            host.key(c.text, c.down);
        } else if (c.name == "press") {
            // Each round sends both down and up, so the key is not left held between rounds.
            for (int i = 0; i < static_cast<int>(n[0]); ++i) {
                host.key(c.text, true);
                host.key(c.text, false);
            }
        } else if (c.name == "type") {
            host.type(c.text);
        } else if (c.name == "screenshot") {
            done = host.screenshot(c.text, why);
        } else if (c.name == "dump") {
            done = writeDump(host, c.text, why);
        } else if (c.name == "settle") {
            done = host.settle(why);
        } else if (c.name == "expect") {
            const std::string failure = c.check->failure(host.stage());
            done = failure.empty();
            if (!done) why = "expect " + c.text + ": " + failure;
        }
        // Commands such as wait return nothing, so a hold that reached its bound shows only here.
        // Looking after each command pins the failure to the line that met it, and a command's own
        // failure keeps its own reason.
        if (done && !host.networkFailure().empty()) {
            done = false;
            why = host.networkFailure();
        }
        if (!done) {
            error = "line " + std::to_string(c.line) + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace platform
