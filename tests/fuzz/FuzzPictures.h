#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// What the picture targets share: the bytes decoded as the game decodes a loaded picture, under a
// small pixel limit so a header's claim does not make each input slow.
class FuzzPictures {
public:
    static constexpr long long kMaxPixels = 512LL * 512LL;

    FuzzPictures() = delete;
    static void decode(const std::uint8_t* data, std::size_t size);
};

}  // namespace fuzzsupport
