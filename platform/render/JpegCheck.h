#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The marker structure of a JPEG file, checked before stb_image sees it. stb_image (as Debian ships
// it) builds Huffman tables whose counts add up past 256 and writes past the table's end, already
// while it reads the header, and decodes with tables a scan names but the file never defined. Every
// segment must fit its file, every Huffman table must hold at most 256 codes that all fit the segment,
// and every table a scan uses must have been defined before it.
class JpegCheck {
public:
    JpegCheck() = delete;

    // Why the bytes are no JPEG stb_image may decode; empty when they may go to it. A file whose
    // coded data ends early passes (stb_image shows what it has); a segment cut short does not.
    static std::string refusal(const std::uint8_t* data, std::size_t size);
    // Whether the bytes start with the start marker, fill bytes (0xFF) before it included, as
    // stb_image reads it.
    static bool startsWithMarker(const std::uint8_t* data, std::size_t size);
};

}  // namespace platform
