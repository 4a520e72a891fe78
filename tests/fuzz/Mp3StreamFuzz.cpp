// MP3 sounds as they stream in, through libmpg123.
#include <memory>

#include "platform/host/native/Mpg123Decoding.h"
#include "platform/sound/Sound.h"
#include "tests/fuzz/FuzzRuntime.h"
#include "tests/fuzz/FuzzSounds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzRuntime run;
    auto sound = std::make_shared<platform::Sound>();
    const auto decoder = platform::Mpg123Decoding().decoder(sound);
    fuzzsupport::FuzzSounds::feed(*decoder, data, size);
    run.runtime().loop().turn();  // an answer of finish may come on a later turn
    return 0;
}
