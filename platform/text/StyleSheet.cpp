/*
 * Reads CSS-like rules into styles stored by selector and finds them again. parseCSS blanks out
 * the comments, cuts the text into selector heads and brace bodies, and sends each declaration
 * through declare, which fills one style per rule. The results gather in a local map and reach
 * styles_ only after the whole text has parsed, so a failure leaves the sheet as it was. Storing
 * and finding both go through selectorKey, so one rule of spelling decides what matches.
 */
#include "platform/text/StyleSheet.h"

#include <algorithm>
#include <cassert>
#include <cctype>

#include "platform/text/Font.h"

namespace platform {

namespace {

// The result is a view into the argument's characters and lives only as long as they do. The casts
// are needed because isspace is undefined for a negative char, which a UTF-8 byte can be.
std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::size_t lineOf(std::string_view text, std::size_t pos) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < pos && i < text.size(); ++i)
        line += text[i] == '\n';
    return line;
}

}  // namespace

bool StyleSheet::parseCSS(std::string_view source, std::string* error) {
    // Returns false so that callers can report and leave in one statement. Positions found in css
    // are looked up in source, which works because both have the same length.
    auto fail = [&](std::size_t pos, const std::string& reason) {
        if (error) *error = "style sheet line " + std::to_string(lineOf(source, pos)) + ": " + reason;
        return false;
    };
    // Comments become blanks, keeping every position and so every line number.
    std::string css(source);
    for (std::size_t at = css.find("/*"); at != std::string::npos; at = css.find("/*", at)) {
        const std::size_t end = css.find("*/", at + 2);
        if (end == std::string::npos) return fail(at, "a comment is not closed");
        for (std::size_t i = at; i < end + 2; ++i)
            if (css[i] != '\n') css[i] = ' ';
        at = end + 2;
    }

    std::map<std::string, TextStyle> parsed;
    std::size_t pos = 0;
    while (true) {
        // The first of the three characters must be '{': a stray ';' or '}' between rules is an
        // error, not something to skip.
        const std::size_t open = css.find_first_of("{};", pos);
        if (open == std::string::npos) {
            // Only blanks may follow the last rule, so an empty text parses successfully and
            // changes nothing.
            if (!trim(std::string_view(css).substr(pos)).empty()) return fail(pos, "a rule has no '{'");
            break;
        }
        if (css[open] != '{') return fail(open, std::string("unexpected '") + css[open] + "'");
        // Looking for either brace catches a missing '}': in "h1 { color: #000000 p {" the second
        // '{' comes first and the rule is reported as not closed.
        const std::size_t close = css.find_first_of("{}", open + 1);
        if (close == std::string::npos || css[close] != '}')
            return fail(open, "a rule is not closed with '}'");

        std::vector<std::string> selectors;
        const std::string_view head = std::string_view(css).substr(pos, open - pos);
        std::size_t start = 0;
        // The comparison includes the end, so "h1," yields a last, empty selector and fails, as
        // does a rule with no selector at all.
        while (start <= head.size()) {
            const std::size_t comma = std::min(head.find(',', start), head.size());
            const std::string_view raw = trim(head.substr(start, comma - start));
            const std::string key = selectorKey(raw);
            if (key.empty())
                return fail(pos, "\"" + std::string(raw) + "\" is not an element or class selector");
            selectors.push_back(key);
            start = comma + 1;
        }

        TextStyle style;
        const std::string_view body = std::string_view(css).substr(open + 1, close - open - 1);
        start = 0;
        // Here the end is excluded and empty declarations are skipped, so a trailing ';' or an
        // empty body is accepted.
        while (start < body.size()) {
            const std::size_t semicolon = std::min(body.find(';', start), body.size());
            const std::string_view declaration = trim(body.substr(start, semicolon - start));
            const std::size_t where = open + 1 + start;
            start = semicolon + 1;
            if (declaration.empty()) continue;
            // Only the first ':' divides; later ones stay in the value.
            const std::size_t colon = declaration.find(':');
            if (colon == std::string_view::npos)
                return fail(where, "\"" + std::string(declaration) + "\" has no ':'");
            const std::string property = lower(trim(declaration.substr(0, colon)));
            std::string reason;
            if (!declare(style, property, trim(declaration.substr(colon + 1)), reason))
                return fail(where, reason);
        }
        // Rules naming the same selector add up in the order they are written.
        for (const auto& selector : selectors)
            parsed[selector].merge(style);
        pos = close + 1;
    }
    for (const auto& [selector, style] : parsed)
        styles_[selector].merge(style);
    return true;
}

// Writes to style only once the value is accepted. Sizes and keywords are compared in lower case,
// while a font family keeps its letters as written.
bool StyleSheet::declare(TextStyle& style, const std::string& property, std::string_view value,
                         std::string& reason) const {
    const std::string keyword = lower(value);
    auto bad = [&](const char* expected) {
        reason = "\"" + property + "\" must be " + expected + ", not \"" + std::string(value) + "\"";
        return false;
    };
    if (property == "color") {
        auto color = TextStyle::parseColor(value);
        if (!color) return bad("\"#rrggbb\"");
        style.color = color;
    } else if (property == "font-size") {
        auto size = TextStyle::parsePixels(keyword);
        // The message below spells the limits out, so it has to change together with
        // Font::MIN_SIZE and Font::MAX_SIZE.
        if (!size || *size < Font::MIN_SIZE || *size > Font::MAX_SIZE)
            return bad("a size from 1 to 512 pixels");
        style.size = size;
    } else if (property == "leading") {
        auto leading = TextStyle::parsePixels(keyword);
        if (!leading || *leading < -Font::MAX_SIZE || *leading > Font::MAX_SIZE)
            return bad("a number of pixels from -512 to 512");
        style.leading = leading;
    } else if (property == "font-weight") {
        if (keyword != "bold" && keyword != "normal") return bad("\"bold\" or \"normal\"");
        style.bold = keyword == "bold";
    } else if (property == "font-family") {
        if (value.empty()) return bad("a family name");
        style.font = std::string(value);
    } else if (property == "text-align") {
        auto align = TextStyle::parseAlign(value);
        if (!align) return bad("\"left\", \"center\" or \"right\"");
        style.align = align;
    } else if (property == "display") {
        if (keyword == "inline")
            style.display = TextStyle::Display::Inline;
        else if (keyword == "block")
            style.display = TextStyle::Display::Block;
        else if (keyword == "none")
            style.display = TextStyle::Display::None;
        else
            return bad("\"inline\", \"block\" or \"none\"");
    } else {
        // Falls through to the true below, so an unknown property does not reject the sheet.
        log.debug("skipping the unsupported property \"{0}\"", property);
    }
    return true;
}

// Replaces the selector's whole style, unlike parseCSS, which merges. A bad selector stops a build
// with asserts and is ignored in one without.
void StyleSheet::setStyle(std::string_view selector, const TextStyle& style) {
    const std::string key = selectorKey(selector);
    assert(!key.empty() && "a style's selector must be an element name or a class name");
    if (!key.empty()) styles_[key] = style;
}

// A malformed selector gives an empty key, which is never stored, so it finds nothing. The pointer
// refers into the map: adding other styles leaves it valid, clear() does not.
const TextStyle* StyleSheet::style(std::string_view selector) const {
    auto it = styles_.find(selectorKey(selector));
    return it == styles_.end() ? nullptr : &it->second;
}

// The names come in the map's sorted order, classes first, because '.' sorts before letters and
// '_'.
std::vector<std::string> StyleSheet::styleNames() const {
    std::vector<std::string> names;
    for (const auto& entry : styles_)
        names.push_back(entry.first);
    return names;
}

// "H1" becomes "h1", ".Label" stays ".Label", and "h1 b", "2x" or "." give an empty key.
std::string StyleSheet::selectorKey(std::string_view selector) {
    const bool isClass = !selector.empty() && selector.front() == '.';
    const std::string_view name = isClass ? selector.substr(1) : selector;
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return {};
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return {};
    return isClass ? std::string(selector) : lower(name);
}

}  // namespace platform
