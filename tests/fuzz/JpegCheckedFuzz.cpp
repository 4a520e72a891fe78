// JPEG pictures as the web build decodes them: the marker and table check, then stb_image.
#include "tests/fuzz/FuzzPictures.h"
#include "tests/fuzz/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzRuntime run;  // without a JpegDecoding service
    fuzzsupport::FuzzPictures::decode(data, size);
    return 0;
}
