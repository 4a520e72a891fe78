/*
 * Parses one "PATH KIND [VALUE]" check and later tests it against a display tree. Parsing decides
 * which kinds take a text, a number or nothing, so the test can rely on the value it holds. The
 * test finds the objects through TreeDump, first settles the kinds that may hold with no object at
 * all, then walks the matches and returns the first that breaks the check. Nothing is kept between
 * tests, so one check can be asked again as the tree changes.
 */
#include "platform/host/headless/StageCheck.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "platform/assets/PictureLoader.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/host/headless/TreeDump.h"

namespace platform {

namespace {

// A new kind needs its name here, in the message of parse() and a case in failure().
const std::map<std::string, StageCheck::Kind>& kinds() {
    static const std::map<std::string, StageCheck::Kind> byName{
        {"shown", StageCheck::Kind::Shown},       {"hidden", StageCheck::Kind::Hidden},
        {"absent", StageCheck::Kind::Absent},     {"text", StageCheck::Kind::Text},
        {"contains", StageCheck::Kind::Contains}, {"picture", StageCheck::Kind::Picture},
        {"frame", StageCheck::Kind::Frame},       {"count", StageCheck::Kind::Count}};
    return byName;
}

// The text as the dump writes it, so that a check line can name line breaks and tabs.
std::string dumpedText(const DisplayObject& o) {
    return TreeDump::escape(o.dumpText());
}

// The shift leaves the top byte, the alpha: 0x80FF0000 gives 0x80 and counts, 0x00FFFFFF gives 0
// and does not. The scan ends at the first pixel that counts, and a bitmap without data has none.
bool holdsPixels(const Bitmap& bitmap) {
    const auto& data = bitmap.bitmapData();
    if (!data) return false;
    for (int y = 0; y < data->height(); ++y)
        for (int x = 0; x < data->width(); ++x)
            if (data->getPixel32(x, y) >> 24) return true;
    return false;
}

// Searches depth first and ends at the first loader that fits. A loader that does not fit still
// has its children searched, since another may sit inside it.
bool showsLoadedPicture(const DisplayObject& o) {
    if (const auto* loader = dynamic_cast<const PictureLoader*>(&o))
        if (loader->content() && TreeDump::isShown(*loader) && holdsPixels(*loader->content())) return true;
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&o))
        for (const auto& child : container->children())
            if (showsLoadedPicture(*child)) return true;
    return false;
}

}  // namespace

std::optional<StageCheck> StageCheck::parse(const std::string& text, std::string& error) {
    // Only the first two spaces split, so the value keeps its own: "**.title text Hello big world"
    // gives the path "**.title", the kind "text" and the value "Hello big world". Two spaces after
    // the path leave an empty kind name, which is refused.
    const auto blank = text.find(' ');
    const std::string path = text.substr(0, blank);
    const std::string rest = blank == std::string::npos ? "" : text.substr(blank + 1);
    const auto kindEnd = rest.find(' ');
    const std::string kindName = rest.substr(0, kindEnd);
    const std::string value = kindEnd == std::string::npos ? "" : rest.substr(kindEnd + 1);
    const auto kind = kinds().find(kindName);
    if (path.empty() || kind == kinds().end()) {
        error = "expect needs a PATH and shown, hidden, absent, text, contains, picture, frame or count";
        return std::nullopt;
    }
    const Kind k = kind->second;
    const bool takesText = k == Kind::Text || k == Kind::Contains;
    const bool takesNumber = k == Kind::Frame || k == Kind::Count;
    if (!takesText && !takesNumber && !value.empty()) {
        error = "expect " + kindName + " takes nothing after it";
        return std::nullopt;
    }
    // Each text contains the empty one, so such a check would say nothing. An empty value is
    // allowed for the text kind, where it means that the object shows no text.
    if (k == Kind::Contains && value.empty()) {
        error = "expect contains needs a text";
        return std::nullopt;
    }
    long number = 0;
    if (takesNumber) {
        char* end = nullptr;
        number = std::strtol(value.c_str(), &end, 10);
        // An empty value leaves *end at zero just as a good number does, so it needs its own test.
        // "3x" stops at the "x" and is refused.
        if (value.empty() || *end || number < 0) {
            error = "expect " + kindName + " needs a whole number";
            return std::nullopt;
        }
    }
    return StageCheck(path, k, takesText ? value : "", number);
}

std::string StageCheck::failure(DisplayObject& root) const {
    const std::vector<DisplayObject*> found = TreeDump::findAll(root, path_);
    // Absent and count come before the test for an empty result, because both can hold when
    // nothing is found: "count 0" does.
    if (kind_ == Kind::Absent) return found.empty() ? "" : TreeDump::pathOf(*found.front()) + " is there";
    if (kind_ == Kind::Count)
        return static_cast<long>(found.size()) == number_ ? ""
                                                          : "the path names " + std::to_string(found.size());
    // Without this the loop would run no rounds and the check would pass.
    if (found.empty()) return "the path names nothing";
    for (DisplayObject* o : found) {
        const std::string at = TreeDump::pathOf(*o);
        // A case that holds breaks out to the next object; the first that does not returns at
        // once.
        switch (kind_) {
            case Kind::Shown:
                if (!TreeDump::isShown(*o)) return at + " is not shown";
                break;
            case Kind::Hidden:
                if (TreeDump::isShown(*o)) return at + " is shown";
                break;
            case Kind::Text:
                // Both sides are in escaped form, so a line break in the object's text is matched
                // by a backslash and an n in the script.
                if (dumpedText(*o) != value_) return at + " reads \"" + dumpedText(*o) + "\"";
                break;
            case Kind::Contains:
                if (dumpedText(*o).find(value_) == std::string::npos)
                    return at + " reads \"" + dumpedText(*o) + "\"";
                break;
            case Kind::Picture:
                if (!showsLoadedPicture(*o)) return at + " shows no loaded picture";
                break;
            case Kind::Frame: {
                const auto* clip = dynamic_cast<const MovieClip*>(o);
                if (!clip) return at + " is no clip";
                if (clip->currentFrame() != number_)
                    return at + " is on frame " + std::to_string(clip->currentFrame());
                break;
            }
            // Both have returned before the loop; they are listed so that the switch names each
            // kind.
            case Kind::Absent:
            case Kind::Count:
                break;
        }
    }
    return "";
}

}  // namespace platform
