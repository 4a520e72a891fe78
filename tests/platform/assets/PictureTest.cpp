/*
 * Feeds Picture::fromPng a one-pixel PNG whose header is patched to claim another size, and checks
 * that a refused claim returns null with the size in the error text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/assets/Picture.h"
#include "tests/support/PackageBytes.h"

using platform::Picture;

namespace {

// A PNG frame whose header claims the size, written big-endian as the format does.
std::string frameOf(std::uint32_t width, std::uint32_t height) {
    // IHDR is the first chunk: 8 signature bytes, 4 length bytes and 4 type bytes put the width at
    // offset 16 and the height at 20.
    std::string bytes = testsupport::pngBytes(1, 1);
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return bytes;
}

}  // namespace

TEST(Picture, HeaderSizesAreBoundedBeforeTheyAreMultiplied) {
    // The first two rows both claim 16777216 pixels, so the bound is on the area and not on a
    // side. 4097 x 4096 is 4096 pixels more and is refused.
    const struct {
        std::uint32_t width, height;
        bool accepted;
    } cases[] = {
        {4096, 4096, true},
        {16777216, 1, true},
        {4097, 4096, false},
        {0, 10, false},
        {4294967295u, 4294967295u, false},  // the product wraps to a negative number in 64 bits
        {4294967295u, 1, false},
        {2147483648u, 2, false},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto picture = Picture::fromPng(frameOf(c.width, c.height), error);
        EXPECT_EQ(picture != nullptr, c.accepted) << c.width << " x " << c.height;
        if (picture) {
            EXPECT_EQ(picture->width(), static_cast<int>(c.width));
            EXPECT_EQ(picture->height(), static_cast<int>(c.height));
        } else {
            EXPECT_EQ(error, "PNG picture of " + std::to_string(c.width) + " x " + std::to_string(c.height) +
                                 " pixels is empty or too large");
        }
    }
}
