#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A package file of the manifest text and the named resources, as the packer writes it.
std::string packageBytes(const std::string& manifest,
                         const std::vector<std::pair<std::string, std::string>>& resources = {});
// The frame of a PNG of the given size (signature, header, end marker), enough for the package reader.
std::string pngBytes(int width, int height);
// A 16-bit PCM WAV of silence.
std::string wavBytes(int rate, int channels, int frames);

}  // namespace testsupport
