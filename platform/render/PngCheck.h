#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The chunk structure of a PNG file, checked before stb_image sees it: every chunk's length must fit
// the file. An IDAT chunk without data is dropped from the copy stb_image decodes, as stb_image (as
// Debian ships it) copies such a chunk to its not yet allocated buffer (a null pointer).
class PngCheck {
public:
    PngCheck() = delete;

    // Why the bytes are no PNG stb_image may decode (empty when they may go to it); cleaned gets the
    // bytes without empty IDAT chunks when there were any, and stays empty otherwise.
    static std::string refusal(const std::uint8_t* data, std::size_t size,
                               std::vector<std::uint8_t>& cleaned);
};

}  // namespace platform
