#pragma once

#include <cstdint>

namespace corelib {

// Arithmetic on 0xRRGGBB colours.
class ColorUtils {
public:
    struct ARGB {
        std::uint8_t a, r, g, b;
    };

    ColorUtils() = delete;

    // Each channel c becomes c + (255 - c) x ratio, fraction dropped.
    static std::uint32_t lighten(std::uint32_t color, double ratio);
    // Each channel c becomes c x (1 - ratio), fraction dropped.
    static std::uint32_t darken(std::uint32_t color, double ratio);
    // The bytes of a 0xAARRGGBB value.
    static ARGB getARGB(std::uint32_t color);
};

}  // namespace corelib
