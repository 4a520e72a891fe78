#include "platform/render/JpegCheck.h"

namespace platform {

namespace {

constexpr int kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA, kDht = 0xC4;
constexpr int kSof0 = 0xC0, kSof1 = 0xC1, kSof2 = 0xC2;
// DC symbols are bit counts of a difference; stb_image refuses more than 15 only where it decodes.
constexpr int kMaxDcSymbol = 15;

bool standalone(int marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

struct Tables {
    bool dc[4] = {};
    bool ac[4] = {};
};

std::string checkHuffman(const std::uint8_t* segment, std::size_t length, Tables& tables) {
    std::size_t at = 0;
    while (at < length) {
        if (length - at < 17) return "a Huffman table is cut short";
        const int tableClass = segment[at] >> 4, id = segment[at] & 15;
        if (tableClass > 1 || id > 3) return "a Huffman table has a bad class or number";
        std::size_t codes = 0;
        for (int i = 1; i <= 16; ++i)
            codes += segment[at + i];
        at += 17;
        if (codes > 256) return "a Huffman table holds more than 256 codes";
        if (codes > length - at) return "a Huffman table is longer than its segment";
        if (tableClass == 0)
            for (std::size_t i = 0; i < codes; ++i)
                if (segment[at + i] > kMaxDcSymbol) return "a DC Huffman table holds a bad symbol";
        (tableClass == 0 ? tables.dc : tables.ac)[id] = true;
        at += codes;
    }
    return {};
}

// The tables a scan needs: a progressive scan uses only the DC tables (first DC scans) or only the AC
// tables; a sequential scan uses both.
std::string checkScan(const std::uint8_t* segment, std::size_t length, bool progressive,
                      const Tables& tables) {
    if (length < 1) return "a scan header is empty";
    const std::size_t count = segment[0];
    if (count < 1 || count > 4 || length != 1 + 2 * count + 3) return "a scan header has a bad length";
    const int start = segment[1 + 2 * count], high = segment[3 + 2 * count] >> 4;
    const bool needsDc = !progressive || (start == 0 && high == 0);
    const bool needsAc = !progressive || start > 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int dc = segment[2 + 2 * i] >> 4, ac = segment[2 + 2 * i] & 15;
        if ((needsDc && (dc > 3 || !tables.dc[dc])) || (needsAc && (ac > 3 || !tables.ac[ac])))
            return "a scan uses a Huffman table that was never defined";
    }
    return {};
}

}  // namespace

bool JpegCheck::startsWithMarker(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    while (at < size && data[at] == 0xFF)
        ++at;
    return at > 0 && at < size && data[at] == kSoi;
}

std::string JpegCheck::refusal(const std::uint8_t* data, std::size_t size) {
    if (!startsWithMarker(data, size)) return "no JPEG start marker";
    std::size_t at = 0;
    while (data[at] == 0xFF)
        ++at;
    ++at;
    Tables tables;
    bool progressive = false;
    while (at < size) {
        if (data[at] != 0xFF) return "a segment does not start with a marker";
        while (at < size && data[at] == 0xFF)
            ++at;  // fill bytes
        if (at >= size) return {};
        const int marker = data[at++];
        if (marker == kEoi) return {};
        if (standalone(marker)) continue;
        // stb_image reads zeros past the end, so a segment cut short is refused as a whole.
        if (size - at < 2) return "a segment is cut short";
        const std::size_t length = (static_cast<std::size_t>(data[at]) << 8) | data[at + 1];
        if (length < 2) return "a segment has a bad length";
        if (length > size - at) return "a segment is cut short";
        const std::uint8_t* segment = data + at + 2;
        const std::size_t body = length - 2;
        std::string why;
        if (marker == kDht) why = checkHuffman(segment, body, tables);
        if (marker == kSof0 || marker == kSof1 || marker == kSof2) progressive = marker == kSof2;
        if (marker == kSos) why = checkScan(segment, body, progressive, tables);
        if (!why.empty()) return why;
        at += length;
        if (marker != kSos) continue;
        // The entropy-coded data runs to the next marker that is neither a stuffed zero nor a restart.
        while (at < size) {
            if (data[at] == 0xFF && at + 1 < size && data[at + 1] != 0 &&
                !(data[at + 1] >= 0xD0 && data[at + 1] <= 0xD7) && data[at + 1] != 0xFF)
                break;
            ++at;
        }
    }
    return {};
}

}  // namespace platform
