#pragma once

#include <cstdint>
#include <string>

namespace testload {

// PNG pictures of random pixels: they do not compress, so an upload weighs what its size says
// (about 4 bytes a pixel), as a real spray picture of that size may.
class NoisePicture {
public:
    static std::string png(int width, int height, std::uint32_t seed);
};

}  // namespace testload
