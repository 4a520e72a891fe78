#pragma once

#include <cstddef>
#include <cstdint>
namespace platform {
class SoundDecoder;
}  // namespace platform

namespace fuzzsupport {

// What the sound targets share: a stream's bytes fed to a decoder in pieces, as they arrive from the
// network. The first byte sets the pieces' size (1 to 256 bytes), the rest is the stream.
class FuzzSounds {
public:
    FuzzSounds() = delete;
    static void feed(platform::SoundDecoder& decoder, const std::uint8_t* data, std::size_t size);
};

}  // namespace fuzzsupport
