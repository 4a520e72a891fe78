// JPEG pictures as the native program decodes them: libjpeg-turbo.
#include <memory>

#include "platform/host/native/TurboJpegDecoding.h"
#include "tests/fuzz/FuzzPictures.h"
#include "tests/fuzz/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzRuntime run;
    run.runtime().provide<platform::JpegDecoding>(std::make_shared<platform::TurboJpegDecoding>());
    fuzzsupport::FuzzPictures::decode(data, size);
    return 0;
}
