#include "tests/load/NoisePicture.h"

#include <random>
#include <vector>

#include "server/PictureScaler.h"

namespace testload {

std::string NoisePicture::png(int width, int height, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (auto& byte : pixels)
        byte = static_cast<unsigned char>(random());
    return server::PictureScaler::encode(pixels.data(), width, height);
}

}  // namespace testload
