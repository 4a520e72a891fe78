/*
 * Sends pictures through ImageDecoder and checks that what comes back is either the right pixels
 * or a reason for the refusal. The input is made in memory by PngEncoder and stb_image_write,
 * spelled out as hex bytes, or read from the fuzz corpus. The decoder's result carries a bitmap
 * and an error text, and the assertions on the bitmap print that text when they fail. Tests that
 * need the JPEG path without libjpeg-turbo create a TestRuntime and put a null JpegDecoding
 * service into it before they decode.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "platform/render/ImageDecoder.h"
#include "platform/render/JpegDecoding.h"
#include "platform/render/PngEncoder.h"
#include "tests/support/TestRuntime.h"

using platform::BitmapData;
using platform::ImageDecoder;
using platform::PngEncoder;

TEST(ImageCodec, PngKeepsColoursAndAlpha) {
    // The colour channels of the pixels with alpha 0x80 and 0x01 are 0 or 255, values that survive
    // being multiplied by alpha and divided back. A middle value at alpha 1 could not, so changing
    // these colours can break the exact comparison below.
    BitmapData b(5, 3, 0xFF102030);
    b.setPixel32(0, 0, 0x00000000);
    b.setPixel32(1, 0, 0x80FF0000);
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
    // stb hands over the file in pieces, so the callback appends. It captures nothing, because a
    // plain function pointer is expected, and reaches the vector through the context argument.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    ASSERT_TRUE(stbi_write_jpg_to_func(append, &jpeg, 16, 8, 3, rgb.data(), 95));
    const auto decoded = ImageDecoder::decode(jpeg);
    ASSERT_TRUE(decoded.bitmap) << decoded.error;
    EXPECT_EQ(decoded.bitmap->width(), 16);
    const std::uint32_t p = decoded.bitmap->getPixel32(7, 3);
    // JPEG stores no alpha, so the decoder has to fill in 255.
    EXPECT_EQ(p >> 24, 0xFFu);
    // JPEG is lossy even at quality 95, hence a tolerance of 4 levels instead of equality.
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 200, 4);
    EXPECT_LE(static_cast<int>(p & 0xFF), 4);
}

TEST(ImageCodec, RefusesTooLargeAndBrokenPicturesWithAReason) {
    const auto png = PngEncoder::encode(BitmapData(300, 200, 0xFFFFFFFF));
    // The limit counts pixels, not bytes: 300 x 200 is 60000, one more than the 59999 allowed
    // here. The decode with exactly 60000 further down shows that the limit itself is still
    // accepted.
    const auto refused = ImageDecoder::decode(png, 300 * 200 - 1);
    EXPECT_FALSE(refused.bitmap);
    EXPECT_EQ(refused.error, "the picture of 300x200 pixels is larger than the limit of 59999 pixels");
    EXPECT_TRUE(ImageDecoder::decode(png, 300 * 200).bitmap);

    const std::string text = "certainly not a picture";
    const auto garbage =
        ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_FALSE(garbage.bitmap);
    EXPECT_NE(garbage.error.find("not a PNG or JPEG"), std::string::npos);
    // Half of the file still holds the whole signature and header, so the size can be read and the
    // failure has to come from the picture data after them.
    auto cut = png;
    cut.resize(cut.size() / 2);
    const auto truncated = ImageDecoder::decode(cut);
    EXPECT_FALSE(truncated.bitmap);
    EXPECT_FALSE(truncated.error.empty());
    EXPECT_EQ(ImageDecoder::decode(nullptr, 0).error, "the picture is empty");
}

namespace {

// Makes a JPEG of one grey, 120 in each channel. The width is widened to size_t before the
// multiplication, so the product is not computed in int.
std::vector<std::uint8_t> jpegOf(int width, int height) {
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3, 120);
    std::vector<std::uint8_t> jpeg;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    stbi_write_jpg_to_func(append, &jpeg, width, height, 3, rgb.data(), 90);
    return jpeg;
}

// Turns pairs of hex digits into bytes, so "ffd8" gives 0xFF, 0xD8. A single digit left at the end
// is dropped, because the loop needs two characters for a byte.
std::vector<std::uint8_t> hex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The first scan's components all name Huffman tables 3, which the file never defines.
std::vector<std::uint8_t> withUndefinedScanTables(std::vector<std::uint8_t> jpeg) {
    // 0xFF 0xDA opens a scan. Two length bytes follow, then the number of components at i + 4,
    // then a pair of bytes for each component: its id and its table choice.
    for (size_t i = 0; i + 5 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
            // The table choices lie at i + 6, i + 8 and i + 10 for three components. In 0x33 the
            // high half picks DC table 3 and the low half AC table 3.
            for (int c = 0; c < jpeg[i + 4]; ++c)
                jpeg[i + 6 + 2 * c] = 0x33;
            // Bytes after the first scan header stay as they were.
            break;
        }
    return jpeg;
}

// The run's JPEG decoder: libjpeg-turbo, or none, which leaves JPEG to the checks and stb_image.
struct JpegPath {
    const char* name;
    // True keeps the decoder the runtime comes with; false makes the tests replace it with null.
    bool host;
};
constexpr JpegPath kJpegPaths[] = {{"libjpeg-turbo", true}, {"checked stb_image", false}};

}  // namespace

TEST(ImageCodec, BothJpegPathsDecodeWhatTheyAreGiven) {
    for (const auto& path : kJpegPaths) {
        // Each pass gets a runtime of its own, so the null service is put into one that no other
        // pass uses.
        testsupport::TestRuntime t;
        if (!path.host) t.runtime().provide<platform::JpegDecoding>(nullptr);
        const auto decoded = ImageDecoder::decode(jpegOf(24, 10));
        ASSERT_TRUE(decoded.bitmap) << path.name << ": " << decoded.error;
        EXPECT_EQ(decoded.bitmap->width(), 24) << path.name;
        EXPECT_EQ(decoded.bitmap->height(), 10) << path.name;
        EXPECT_NEAR(static_cast<int>(decoded.bitmap->getPixel32(5, 5) & 0xFF), 120, 4) << path.name;
        // The size limit must be reported in the same words on both paths.
        EXPECT_EQ(ImageDecoder::decode(jpegOf(300, 200), 300 * 200 - 1).error,
                  "the picture of 300x200 pixels is larger than the limit of 59999 pixels")
            << path.name;
        // libjpeg's own kinds (cjpeg): progressive, with restart markers, grey, with optimised tables.
        for (const char* name :
             {"baseline.jpg", "progressive.jpg", "restart.jpg", "gray.jpg", "optimized.jpg"}) {
            const std::string bytes =
                testsupport::readFile(testsupport::sourceDir() / "tests/fuzz/corpus/JpegCheckedFuzz" / name);
            const auto seed =
                ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            // EXPECT instead of ASSERT lets the remaining seeds run after one has failed.
            EXPECT_TRUE(seed.bitmap) << path.name << ": " << name << ": " << seed.error;
        }
    }
}

TEST(ImageCodec, HostileJpegTablesAreRefusedBeforeDecoding) {
    // Huffman counts of 15 + 255 (the rest cut off) in the header stb_image reads for its size.
    const auto overfullHeader = hex("ffd8ffc40015100fff");
    // A whole table segment of 16 counts of 255: 4080 codes for a table of 256.
    std::vector<std::uint8_t> overfullTable = hex("ffd8ffc4001300ffffffffffffffffffffffffffffffffff");
    // The first case announces 0x15 = 21 bytes, of which 19 should follow the length field, but 3
    // do, so the length check catches it. The second announces 0x13 = 19, just enough for the
    // length, the table id and 16 counts, so it passes that check and fails on the sum of the
    // counts.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* checkSays;
    } cases[] = {
        {"counts past 256 in a header cut short", overfullHeader, "a segment is cut short"},
        {"a segment of 4080 codes", overfullTable, "a Huffman table holds more than 256 codes"},
        {"a scan with undefined tables", withUndefinedScanTables(jpegOf(16, 16)),
         "a scan uses a Huffman table that was never defined"},
    };
    for (const auto& path : kJpegPaths)
        for (const auto& c : cases) {
            testsupport::TestRuntime t;
            if (!path.host) t.runtime().provide<platform::JpegDecoding>(nullptr);
            const auto decoded = ImageDecoder::decode(c.bytes);
            EXPECT_FALSE(decoded.bitmap) << path.name << ": " << c.name;
            EXPECT_FALSE(decoded.error.empty()) << path.name << ": " << c.name;
            // The exact wording is required of the checks that run without libjpeg-turbo; with it,
            // some reason is enough.
            if (!path.host) {
                EXPECT_EQ(decoded.error, std::string("a damaged JPEG picture (") + c.checkSays + ")")
                    << c.name;
            }
        }
}

TEST(ImageCodec, APngWithEmptyDataChunksDecodesWithoutThem) {
    BitmapData b(3, 2, 0xFF336699);
    auto png = PngEncoder::encode(b);
    // An empty IDAT chunk (length, type, checksum) right after the 33 bytes of signature and header.
    const auto empty =
        hex("0000000049444154"
            "35af061e");
    // The signature takes 8 bytes and the header chunk 25 (length 4, type 4, data 13, checksum 4),
    // so offset 33 is where the first data chunk began. PNG joins the contents of its IDAT chunks,
    // so an empty one adds nothing to the picture.
    png.insert(png.begin() + 33, empty.begin(), empty.end());
    const auto decoded = ImageDecoder::decode(png);
    ASSERT_TRUE(decoded.bitmap) << decoded.error;
    EXPECT_EQ(*decoded.bitmap, b);

    // A file that ends in an empty IDAT chunk whose checksum is cut off (found by the fuzzer).
    const auto endsEmpty =
        hex("89504e470d0a1a0a0000000d49484452000000020000000208060000"
            "0072b60d24"
            "0000000049444154"
            "6082");
    EXPECT_FALSE(ImageDecoder::decode(endsEmpty).bitmap);

    auto cut = PngEncoder::encode(b);
    // Chunk lengths are big-endian, so this byte is the highest of the four.
    cut[33] = 0x7F;  // the first IDAT claims 2 GB
    EXPECT_EQ(ImageDecoder::decode(cut).error, "a damaged PNG picture (a chunk is longer than the file)");
}

TEST(ImageCodec, JpegDataStbImageCannotCheckAheadOnlyChangesItsOwnPixels) {
    // Found by JpegCheckedFuzz: DC sums that overflow, and a scan's data that ends inside a block.
    for (const char* name : {"dc-overflow.jpg", "scan-ends-inside-a-block.jpg"}) {
        const std::string bytes =
            testsupport::readFile(testsupport::sourceDir() / "tests/fuzz/corpus/JpegCheckedFuzz" / name);
        // An empty file would be refused with a reason as well, and the test would pass without
        // having tried the damaged data.
        ASSERT_FALSE(bytes.empty()) << name;
        testsupport::TestRuntime t;
        t.runtime().provide<platform::JpegDecoding>(nullptr);
        const auto decoded =
            ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        // Either outcome is accepted, pixels or a refusal, but a missing bitmap must come with a
        // reason.
        EXPECT_TRUE(decoded.bitmap || !decoded.error.empty()) << name;
    }
}
