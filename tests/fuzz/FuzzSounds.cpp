/*
 * Feeds the stream piecewise and calls finish only if no piece was refused.
 */
#include "tests/fuzz/FuzzSounds.h"

#include <algorithm>
#include <string_view>

#include "platform/sound/SoundDecoder.h"

namespace fuzzsupport {

void FuzzSounds::feed(platform::SoundDecoder& decoder, const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    // The added 1 keeps the loop advancing; a first byte of 2 cuts seven bytes into 3, 3 and 1.
    const std::size_t piece = static_cast<std::size_t>(data[0]) + 1;
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (std::size_t at = 0; at < stream.size(); at += piece)
        if (!decoder.feed(stream.substr(at, std::min(piece, stream.size() - at)))) return;
    decoder.finish([](bool) {});
}

}  // namespace fuzzsupport
