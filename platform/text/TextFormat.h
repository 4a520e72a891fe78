#pragma once

#include <cstdint>
#include <string>

namespace platform {

// How a stretch of text is drawn. A text field's default format is the drawn format of its first
// character; styles and tags change it from there.
struct TextFormat {
    enum class Align { Left, Center, Right };

    static constexpr const char* DEFAULT_FONT = "DejaVu Sans";

    // A family or a comma-separated list of families, the first one present being used.
    std::string font = DEFAULT_FONT;
    // The em size in pixels.
    double size = 12;
    bool bold = false;
    // 0xRRGGBB.
    std::uint32_t color = 0x000000;
    // Extra space below each line, in pixels.
    double leading = 0;
    // Of the paragraph: the format of a line's first character decides.
    Align align = Align::Left;

    bool operator==(const TextFormat&) const = default;
};

}  // namespace platform
