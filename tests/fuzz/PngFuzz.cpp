// PNG pictures through the chunk check and stb_image, and a package picture's frame check.
#include <string>

#include "platform/assets/Picture.h"
#include "tests/fuzz/FuzzPictures.h"
#include "tests/fuzz/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzRuntime run;
    fuzzsupport::FuzzPictures::decode(data, size);
    std::string error;
    platform::Picture::fromPng(std::string(fuzzsupport::FuzzRuntime::text(data, size)), error);
    return 0;
}
