#include "platform/render/PngCheck.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

namespace {

constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kChunkHead = 8;  // length and type
constexpr std::size_t kChecksum = 4;
// The format's own limit on a chunk's length.
constexpr std::uint32_t kMaxChunk = 0x7FFFFFFFu;

std::uint32_t bigEndian(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

}  // namespace

std::string PngCheck::refusal(const std::uint8_t* data, std::size_t size,
                              std::vector<std::uint8_t>& cleaned) {
    cleaned.clear();
    if (size < kSignatureBytes) return "no PNG signature";
    std::vector<std::pair<std::size_t, std::size_t>> dropped;  // offset and length of each empty IDAT
    std::size_t at = kSignatureBytes;
    // stb_image reads a chunk once its length and type are there, also when its checksum is cut off.
    while (size - at >= kChunkHead) {
        const std::uint32_t length = bigEndian(data + at);
        if (length > kMaxChunk || length > size - at - kChunkHead) return "a chunk is longer than the file";
        const std::size_t whole = std::min<std::size_t>(kChunkHead + length + kChecksum, size - at);
        if (length == 0 && std::memcmp(data + at + 4, "IDAT", 4) == 0) dropped.emplace_back(at, whole);
        const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
        at += whole;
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
