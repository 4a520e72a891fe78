/*
 * Loads font files and answers requests for a family list and weight with the closest face it has.
 * Loading runs from the byte source through Font::load() to add(), which files the face under a
 * normalized family name. Lookup normalizes names in the same way and falls back in steps: the
 * other weight of the family, then the default family, then whatever is registered.
 */
#include "platform/text/FontRegistry.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/text/TextFormat.h"

namespace platform {

namespace {

// Quotes are stripped along with blanks, so 'B' in a family list matches a family added as B.
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\"'";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool staysInside(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        // Whole path parts are compared, split at either kind of slash: "a/../b" is refused, while
        // "a/..b" passes.
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

FontRegistry::FontRegistry(ByteSource source) : source_(std::move(source)) {}

FontRegistry::ByteSource FontRegistry::folderSource(std::string root) {
    // The function owns its copy of root, so it can outlive the caller's string.
    return [root = std::move(root)](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
        if (!staysInside(path)) return std::nullopt;
        std::ifstream in(root + "/" + path, std::ios::binary);
        if (!in) return std::nullopt;
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return bytes;
    };
}

bool FontRegistry::load(const std::string& family, bool bold, const std::string& path, std::string* error) {
    const char* weight = bold ? "bold" : "regular";
    std::string reason;
    // With an empty source every load fails with a message, where calling it would throw.
    auto bytes = source_ ? source_(path) : std::nullopt;
    std::shared_ptr<const Font> font;
    if (!bytes)
        reason = "the font file \"" + path + "\" of " + family + " " + weight + " is missing or unreadable";
    else if (!(font = Font::load(std::move(*bytes), &reason)))
        reason = "the font file \"" + path + "\" of " + family + " " + weight + " is damaged: " + reason;
    if (!font) {
        log.error("{0}", reason);
        if (error) *error = reason;
        return false;
    }
    add(family, bold, std::move(font));
    return true;
}

bool FontRegistry::loadDefaults(std::string* error) {
    const bool regular = load(TextFormat::DEFAULT_FONT, false, REGULAR_FILE, error);
    // Both are tried so that the log names every missing file; error keeps the first reason.
    std::string boldError;
    const bool bold = load(TextFormat::DEFAULT_FONT, true, BOLD_FILE, &boldError);
    if (regular && !bold && error) *error = boldError;
    return regular && bold;
}

void FontRegistry::add(const std::string& family, bool bold, std::shared_ptr<const Font> font) {
    const std::string k = key(family);
    // A default set before the first add() is kept, even if no such family exists yet.
    if (defaultFamily_.empty()) defaultFamily_ = k;
    // The new entry starts with two null faces, and only the given weight is replaced.
    fonts_[k][bold ? 1 : 0] = std::move(font);
}

std::shared_ptr<const Font> FontRegistry::find(const std::string& families, bool bold) const {
    std::size_t start = 0;
    while (start <= families.size()) {
        std::size_t end = families.find(',', start);
        if (end == std::string::npos) end = families.size();
        // For "Foo, 'Bar'" the keys tried are "foo" and "bar". A family with just the other weight
        // still wins over later names in the list.
        if (auto font = findFamily(key(families.substr(start, end - start)), bold)) return font;
        start = end + 1;
    }
    if (auto font = findFamily(defaultFamily_, bold)) return font;
    // The default family may have been set to one that was never loaded.
    for (const auto& [name, faces] : fonts_)
        if (auto font = findFamily(name, bold)) return font;
    return nullptr;
}

std::shared_ptr<const Font> FontRegistry::findFamily(const std::string& family, bool bold) const {
    auto it = fonts_.find(family);
    if (it == fonts_.end()) return nullptr;
    const auto& faces = it->second;
    if (bold && faces[1]) return faces[1];
    // A family that has only a bold face gives it for regular text too.
    return faces[0] ? faces[0] : faces[1];
}

// Storing, looking up and setting the default must all use this key, or names would no longer
// meet.
std::string FontRegistry::key(const std::string& family) {
    std::string k = trimmed(family);
    for (char& c : k)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

}  // namespace platform
