/*
 * Checks rendered bitmaps against stored pictures, or rewrites those pictures when the environment
 * asks for it. The actual bitmap is encoded first, since those bytes serve both as a new golden
 * and as the copy kept after a failure. In a normal run the golden is then decoded and compared
 * channel by channel.
 */
#include "tests/support/GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/render/ImageDecoder.h"
#include "platform/render/PngEncoder.h"
#include "tests/support/TestRuntime.h"

namespace testsupport {

namespace {

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // The stream does not create folders, so a first golden in a new folder depends on this.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int maxDifference(const platform::BitmapData& a, const platform::BitmapData& b) {
    // Sizes are settled first because the loop below uses one index for both pixel arrays.
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int worst = 0;
    const size_t n = static_cast<size_t>(a.width()) * a.height();
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < 4; ++c) {
            // Each pass takes one byte of the pixel: for 0x80FF2010, c = 0 gives 0x10 and c = 3
            // gives 0x80. Widening to int lets the difference go below zero.
            const int da = static_cast<int>((a.pixels()[i] >> (8 * c)) & 0xFF);
            const int db = static_cast<int>((b.pixels()[i] >> (8 * c)) & 0xFF);
            worst = std::max(worst, std::abs(da - db));
        }
    return worst;
}

::testing::AssertionResult matchesGolden(const platform::BitmapData& actual, const std::string& folder,
                                         const std::string& name, int tolerance) {
    const auto golden = sourceDir() / "tests" / folder / "golden" / (name + ".png");
    const auto png = platform::PngEncoder::encode(actual);
    // Only the exact value "1" switches to writing. This comes before the golden is read, so a
    // picture that does not exist yet can be made.
    if (const char* update = std::getenv("MUROVANT_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        if (!writeFile(golden, png)) return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess();
    }
    // A missing file is not reported here: it gives no bytes, and the decoder's result decides
    // below.
    std::ifstream in(golden, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const auto expected = platform::ImageDecoder::decode(bytes);
    const auto kept = std::filesystem::temp_directory_path() / "murovant-golden" / (name + ".png");
    if (!expected.bitmap) {
        writeFile(kept, png);
        return ::testing::AssertionFailure()
               << "no golden " << golden << " (" << expected.error << "); got " << kept;
    }
    const int diff = maxDifference(actual, *expected.bitmap);
    // The lower bound matters: -1 for differing sizes would otherwise pass any tolerance from 0
    // up.
    if (diff >= 0 && diff <= tolerance) return ::testing::AssertionSuccess();
    writeFile(kept, png);
    return ::testing::AssertionFailure()
           << name << ": " << (diff < 0 ? "size differs" : "differs by " + std::to_string(diff))
           << " (tolerance " << tolerance << "); the result is in " << kept;
}

}  // namespace testsupport
