#include "platform/render/PngCheck.h"

#include <cstring>
#include <utility>

namespace platform {

namespace {

constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kChunkFrame = 12;  // length, type and checksum
// The format's own limit on a chunk's length.
constexpr std::uint32_t kMaxChunk = 0x7FFFFFFFu;

std::uint32_t bigEndian(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

}  // namespace

std::string PngCheck::refusal(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& cleaned) {
    cleaned.clear();
    if (size < kSignatureBytes) return "no PNG signature";
    std::vector<std::pair<std::size_t, std::size_t>> dropped;  // offset and length of each empty IDAT
    std::size_t at = kSignatureBytes;
    while (size - at >= kChunkFrame) {
        const std::uint32_t length = bigEndian(data + at);
        if (length > kMaxChunk || length > size - at - kChunkFrame) return "a chunk is longer than the file";
        const bool emptyData = length == 0 && std::memcmp(data + at + 4, "IDAT", 4) == 0;
        const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
        if (emptyData) dropped.emplace_back(at, kChunkFrame);
        at += kChunkFrame + length;
        if (end) break;
    }
    if (dropped.empty()) return {};
    cleaned.reserve(size);
    std::size_t from = 0;
    for (const auto& [offset, length] : dropped) {
        cleaned.insert(cleaned.end(), data + from, data + offset);
        from = offset + length;
    }
    cleaned.insert(cleaned.end(), data + from, data + size);
    return {};
}

}  // namespace platform
