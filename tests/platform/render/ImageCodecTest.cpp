/*
 * Sends bitmaps through the PNG encoder and back through the decoder, and feeds the decoder a
 * JPEG, oversized, foreign, cut and empty data. Success is a bitmap in the result; a refusal
 * leaves it null and gives the reason in the error text.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "platform/render/ImageDecoder.h"
#include "platform/render/PngEncoder.h"

using platform::BitmapData;
using platform::ImageDecoder;
using platform::PngEncoder;

TEST(ImageCodec, PngKeepsColoursAndAlpha) {
    BitmapData b(5, 3, 0xFF102030);
    b.setPixel32(0, 0, 0x00000000);
    b.setPixel32(1, 0, 0x80FF0000);
    // Alpha 1 is the hardest case for premultiplied storage: full white is kept as 1 and still
    // reads back as 255, so the comparison can be exact.
    b.setPixel32(4, 2, 0x01FFFFFF);
    const auto png = PngEncoder::encode(b);
    ASSERT_FALSE(png.empty());
    const auto decoded = ImageDecoder::decode(png);
    ASSERT_TRUE(decoded.bitmap) << decoded.error;
    EXPECT_EQ(*decoded.bitmap, b);
    EXPECT_TRUE(PngEncoder::encode(BitmapData()).empty());
}

TEST(ImageCodec, JpegDecodesOpaque) {
    std::vector<unsigned char> rgb(16 * 8 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgb[i] = 200;  // red
    std::vector<std::uint8_t> jpeg;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        // The writer hands over its output in several pieces, so each call has to append. The
        // vector comes in through the context pointer because a plain function pointer cannot
        // carry captures.
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    ASSERT_TRUE(stbi_write_jpg_to_func(append, &jpeg, 16, 8, 3, rgb.data(), 95));
    const auto decoded = ImageDecoder::decode(jpeg);
    ASSERT_TRUE(decoded.bitmap) << decoded.error;
    EXPECT_EQ(decoded.bitmap->width(), 16);
    const std::uint32_t p = decoded.bitmap->getPixel32(7, 3);
    EXPECT_EQ(p >> 24, 0xFFu);
    // JPEG is lossy even at quality 95, so the colour is only compared within 4 steps.
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 200, 4);
    EXPECT_LE(static_cast<int>(p & 0xFF), 4);
}

TEST(ImageCodec, RefusesTooLargeAndBrokenPicturesWithAReason) {
    const auto png = PngEncoder::encode(BitmapData(300, 200, 0xFFFFFFFF));
    // The limit counts pixels and is inclusive: 60000 pixels fail at 59999 and pass at exactly
    // 60000.
    const auto refused = ImageDecoder::decode(png, 300 * 200 - 1);
    EXPECT_FALSE(refused.bitmap);
    EXPECT_EQ(refused.error, "the picture of 300x200 pixels is larger than the limit of 59999 pixels");
    EXPECT_TRUE(ImageDecoder::decode(png, 300 * 200).bitmap);

    const std::string text = "certainly not a picture";
    const auto garbage =
        ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_FALSE(garbage.bitmap);
    EXPECT_NE(garbage.error.find("not a PNG or JPEG"), std::string::npos);
    auto cut = png;
    // Half the file still begins with the PNG signature, so unlike the text above it is recognised
    // and fails only later, in the decoding.
    cut.resize(cut.size() / 2);
    const auto truncated = ImageDecoder::decode(cut);
    EXPECT_FALSE(truncated.bitmap);
    EXPECT_FALSE(truncated.error.empty());
    EXPECT_EQ(ImageDecoder::decode(nullptr, 0).error, "the picture is empty");
}
