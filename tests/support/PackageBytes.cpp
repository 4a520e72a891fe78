/*
 * Builds small package, PNG and WAV files in memory, so tests need no files on disk. The picture
 * and sound headers are written number by number through one helper, since PNG stores numbers
 * big-endian and WAV little-endian.
 */
#include "tests/support/PackageBytes.h"

#include <cstdint>

#include "platform/assets/PackageFile.h"

namespace testsupport {

namespace {
void put(std::string& out, std::uint32_t v, int width, bool bigEndian) {
    for (int i = 0; i < width; ++i) {
        // For 13 in four bytes, big-endian shifts by 24, 16, 8, 0 and gives 00 00 00 0D;
        // little-endian gives 0D 00 00 00.
        const int shift = 8 * (bigEndian ? width - 1 - i : i);
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
}
}  // namespace

std::string packageBytes(const std::string& manifest,
                         const std::vector<std::pair<std::string, std::string>>& resources) {
    platform::PackageFile file;
    file.add(platform::PackageFile::MANIFEST, manifest);
    for (const auto& [name, bytes] : resources)
        file.add(name, bytes);
    return file.write();
}

std::string pngBytes(int width, int height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // The header's data length: two sizes of 4 bytes and the 5 bytes after them.
    put(png, 13, 4, true);
    png += "IHDR";
    put(png, static_cast<std::uint32_t>(width), 4, true);
    put(png, static_cast<std::uint32_t>(height), 4, true);
    // The explicit length is needed because a plain literal would end at its first zero byte.
    png += std::string("\x08\x06\x00\x00\x00", 5);
    put(png, 0, 4, true);  // checksum, not checked by the frame reader
    png += std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return png;
}

std::string wavBytes(int rate, int channels, int frames) {
    // Two bytes per sample: 100 frames of 2 channels take 400 bytes.
    const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * 2);
    std::string wav = "RIFF";
    // The size after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data chunk's
    // head, then the samples.
    put(wav, 36 + data, 4, false);
    wav += "WAVEfmt ";
    put(wav, 16, 4, false);
    put(wav, 1, 2, false);
    put(wav, static_cast<std::uint32_t>(channels), 2, false);
    put(wav, static_cast<std::uint32_t>(rate), 4, false);
    put(wav, static_cast<std::uint32_t>(rate * channels * 2), 4, false);
    put(wav, static_cast<std::uint32_t>(channels * 2), 2, false);
    put(wav, 16, 2, false);
    wav += "data";
    put(wav, data, 4, false);
    wav += std::string(data, '\0');
    return wav;
}

}  // namespace testsupport
