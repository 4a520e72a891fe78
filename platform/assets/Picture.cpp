/*
 * Checks PNG bytes by their frame alone and decodes them only when somebody asks for pixels.
 * fromPng() compares the fixed start and end, then reads the size from the header and bounds it,
 * so a Picture's sides are positive and fit an int. bitmap() runs the decoder and remembers the
 * result weakly.
 */
#include "platform/assets/Picture.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/render/ImageDecoder.h"

namespace platform {

namespace {

// The lengths are explicit because the two markers below contain zero bytes, where a plain C
// string would end.
constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
// The IHDR chunk follows the signature: its length (13), type, width and height.
constexpr std::string_view kHeaderStart("\0\0\0\x0dIHDR", 8);
// The IEND chunk: no data and a fixed checksum.
constexpr std::string_view kEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);

std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

}  // namespace

std::shared_ptr<const Picture> Picture::fromPng(std::string bytes, std::string& error, long long maxPixels) {
    const std::string_view b(bytes);
    // 25 bytes is the whole IHDR chunk: length 4, type 4, data 13, checksum 4. With at least 45
    // bytes present, the reads at 16 and 20 stay inside.
    if (b.size() < kSignature.size() + 25 + kEnd.size() || b.substr(0, 8) != kSignature ||
        b.substr(8, 8) != kHeaderStart) {
        error = "not a PNG picture";
        return nullptr;
    }
    if (b.substr(b.size() - kEnd.size()) != kEnd) {
        error = "truncated PNG picture (no end marker)";
        return nullptr;
    }
    const std::uint32_t width = bigEndian(b, 16), height = bigEndian(b, 20);
    // Each side is bounded before they are multiplied, so the product can't overflow.
    const long long limit = std::min(maxPixels, kMaxPixels);
    // 5000 x 4000 passes both side checks but makes 20000000, above the 16777216 of kMaxPixels.
    if (width == 0 || height == 0 || width > limit || height > limit ||
        static_cast<long long>(width) * height > limit) {
        error = "PNG picture of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels is empty or too large";
        return nullptr;
    }
    return std::shared_ptr<const Picture>(
        new Picture(std::move(bytes), static_cast<int>(width), static_cast<int>(height)));
}

std::shared_ptr<BitmapData> Picture::bitmap(std::string& error) const {
    if (auto shared = decoded_.lock()) return shared;
    auto result =
        ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size(), kMaxPixels);
    if (!result.bitmap) {
        error = result.error;
        return nullptr;
    }
    decoded_ = result.bitmap;
    return result.bitmap;
}

}  // namespace platform
