#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Logger.h"
#include "platform/text/Font.h"

namespace platform {

// The fonts of the run by family name and weight. Font files come through a byte source so that the
// content root's loader can stand in for plain files later.
class FontRegistry {
public:
    // The bytes of a content file by its path in the content, or nothing when it cannot be read.
    using ByteSource = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& path)>;

    static constexpr const char* REGULAR_FILE = "fonts/DejaVuSans.ttf";
    static constexpr const char* BOLD_FILE = "fonts/DejaVuSans-Bold.ttf";

    explicit FontRegistry(ByteSource source);

    // Reads files below root with the standard library. Paths that are absolute or climb out with
    // ".." are refused, as content is only ever read from inside its root.
    static ByteSource folderSource(std::string root);

    // Loads a font file for a family and weight, replacing an earlier one. A missing or unusable file
    // is logged and returned as false with the reason in error; the registry is left as it was.
    bool load(const std::string& family, bool bold, const std::string& path, std::string* error = nullptr);
    // DejaVu Sans and DejaVu Sans Bold under TextFormat::DEFAULT_FONT.
    bool loadDefaults(std::string* error = nullptr);
    void add(const std::string& family, bool bold, std::shared_ptr<const Font> font);

    // The font for a family list as a format names it ("A, 'B', C": the first that is registered).
    // A family without the bold face gives its regular one; when no family matches, the default
    // family stands in. Null only while nothing is registered.
    std::shared_ptr<const Font> find(const std::string& families, bool bold) const;
    // The family that stands in for unknown ones: the first one added unless set.
    void setDefaultFamily(const std::string& family) { defaultFamily_ = key(family); }
    bool empty() const { return fonts_.empty(); }

private:
    static std::string key(const std::string& family);
    std::shared_ptr<const Font> findFamily(const std::string& family, bool bold) const;

    platform::Logger log{"platform.text::FontRegistry"};
    ByteSource source_;
    // By lower-case family name: the regular face at index 0, the bold one at 1.
    std::map<std::string, std::array<std::shared_ptr<const Font>, 2>> fonts_;
    std::string defaultFamily_;
};

}  // namespace platform
