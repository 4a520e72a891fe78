// WAV sounds as they stream in.
#include <memory>

#include "platform/sound/Sound.h"
#include "platform/sound/WavDecoder.h"
#include "tests/fuzz/FuzzRuntime.h"
#include "tests/fuzz/FuzzSounds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzRuntime run;
    auto sound = std::make_shared<platform::Sound>();
    platform::WavDecoder decoder(sound);
    // A one-byte input leaves an empty stream, so the decoder gets finish without any feed; an
    // empty input reaches neither call.
    fuzzsupport::FuzzSounds::feed(decoder, data, size);
    return 0;
}
