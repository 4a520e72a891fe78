#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/TextFormat.h"

namespace platform {

// A style of a style sheet: the format fields it sets, and how its element flows. Fields it leaves
// unset keep the format it is applied to.
struct TextStyle {
    enum class Display { Inline, Block, None };

    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<std::uint32_t> color;
    std::optional<double> leading;
    std::optional<TextFormat::Align> align;
    std::optional<Display> display;

    void applyTo(TextFormat& format) const;
    // The fields that over sets replace this style's.
    void merge(const TextStyle& over);

    // "#rrggbb" in any letter case.
    static std::optional<std::uint32_t> parseColor(std::string_view text);
    // "left", "center" or "right", in any letter case.
    static std::optional<TextFormat::Align> parseAlign(std::string_view text);
    // A number of pixels, "px" or "pt" allowed after it (both are pixels here).
    static std::optional<double> parsePixels(std::string_view text);
    bool operator==(const TextStyle&) const = default;
};

}  // namespace platform
