#pragma once

#include <bit>
#include <cstdint>

// Pixels are premultiplied RGBA8 packed in a 32-bit word whose bytes lie in memory as R, G, B, A, so
// that rows go to and from the image codecs unchanged: R in bits 0-7, G 8-15, B 16-23, A 24-31.
namespace platform::pixel {

static_assert(std::endian::native == std::endian::little, "pixels are packed for little-endian machines");

constexpr std::uint32_t pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}
constexpr std::uint32_t red(std::uint32_t p) {
    return p & 0xFF;
}
constexpr std::uint32_t green(std::uint32_t p) {
    return (p >> 8) & 0xFF;
}
constexpr std::uint32_t blue(std::uint32_t p) {
    return (p >> 16) & 0xFF;
}
constexpr std::uint32_t alpha(std::uint32_t p) {
    return p >> 24;
}

// x / 255, rounded, for x up to 255 * 255.
constexpr std::uint32_t div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Every channel times f / 255 (f 0..255), rounded; two channels at a time.
constexpr std::uint32_t scale(std::uint32_t p, std::uint32_t f) {
    std::uint32_t rb = (p & 0x00FF00FF) * f + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    std::uint32_t ga = ((p >> 8) & 0x00FF00FF) * f + 0x00800080;
    ga = (ga + ((ga >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return rb | ga;
}

// Source over destination, both premultiplied.
constexpr std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t a = alpha(src);
    if (a == 255) return src;
    if (a == 0) return dst;
    return src + scale(dst, 255 - a);
}

// Linear mix of two premultiplied pixels with weight w / 256 of b (w 0..256).
constexpr std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t iw = 256 - w;
    const std::uint32_t rb = (((a & 0x00FF00FF) * iw + (b & 0x00FF00FF) * w) >> 8) & 0x00FF00FF;
    const std::uint32_t ga = (((a >> 8) & 0x00FF00FF) * iw + ((b >> 8) & 0x00FF00FF) * w) & 0xFF00FF00;
    return rb | ga;
}

// 0xAARRGGBB, unpremultiplied, to a pixel, and back.
constexpr std::uint32_t fromArgb(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    return pack(div255(((argb >> 16) & 0xFF) * a), div255(((argb >> 8) & 0xFF) * a),
                div255((argb & 0xFF) * a), a);
}
constexpr std::uint32_t toArgb(std::uint32_t p) {
    const std::uint32_t a = alpha(p);
    if (a == 0) return 0;
    auto un = [a](std::uint32_t c) { return c >= a ? 255u : (c * 255 + a / 2) / a; };
    return (a << 24) | (un(red(p)) << 16) | (un(green(p)) << 8) | un(blue(p));
}

}  // namespace platform::pixel
