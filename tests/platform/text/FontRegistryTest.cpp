#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text/FontRegistry.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using platform::FontRegistry;

namespace {

std::vector<std::uint8_t> contentBytes(const std::string& path) {
    return *FontRegistry::folderSource(testsupport::contentDir().string())(path);
}

void write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(FontRegistry, FindsFamiliesByNameListAndFallsBack) {
    const FontRegistry& fonts = testsupport::testFonts();
    const auto regular = fonts.find("DejaVu Sans", false);
    const auto bold = fonts.find("DejaVu Sans", true);
    ASSERT_TRUE(regular && bold);
    EXPECT_NE(regular, bold);
    EXPECT_GT(regular->glyphCount(), 1000);
    EXPECT_NE(regular->glyphFor(U'A'), 0u);
    EXPECT_EQ(regular->glyphFor(0x10FFFF), 0u);  // missing: the font's box

    EXPECT_EQ(fonts.find("dejavu sans", true), bold);
    EXPECT_EQ(fonts.find("Arial", false), regular);  // unknown families get the default one
    EXPECT_EQ(fonts.find("Arial, 'DejaVu Sans', serif", true), bold);
    EXPECT_EQ(fonts.find("", true), bold);
}

TEST(FontRegistry, ABoldRequestWithoutABoldFaceGetsTheRegularOne) {
    testsupport::TestRuntime t;
    FontRegistry fonts(FontRegistry::folderSource(testsupport::contentDir().string()));
    ASSERT_TRUE(fonts.load("Plain", false, FontRegistry::REGULAR_FILE));
    EXPECT_EQ(fonts.find("Plain", true), fonts.find("Plain", false));
}

TEST(FontRegistry, AMissingFontFileIsReportedAndChangesNothing) {
    testsupport::TestRuntime t;
    FontRegistry fonts(FontRegistry::folderSource(t.tempDir().string()));
    std::string error;
    EXPECT_FALSE(fonts.loadDefaults(&error));
    EXPECT_EQ(error,
              "the font file \"fonts/DejaVuSans.ttf\" of DejaVu Sans regular is missing or unreadable");
    EXPECT_TRUE(
        t.log().contains("fonts/DejaVuSans.ttf", platform::Level::Error, "platform.text::FontRegistry"));
    EXPECT_TRUE(t.log().contains("fonts/DejaVuSans-Bold.ttf", platform::Level::Error));
    EXPECT_TRUE(fonts.empty());
    EXPECT_EQ(fonts.find("DejaVu Sans", false), nullptr);
}

TEST(FontRegistry, DamagedFontFilesAreRefusedWithTheReason) {
    testsupport::TestRuntime t;
    const std::vector<std::uint8_t> good = contentBytes(FontRegistry::REGULAR_FILE);
    std::vector<std::uint8_t> misplacedIndex = good;
    // Point the first table record past the end of the file.
    misplacedIndex[12 + 8] = 0x7F;
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "it is too short to be a font"},
        {"text", std::vector<std::uint8_t>(200, 'x'), "it is not a TrueType font"},
        {"half", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2), "is cut off"},
        {"directory", std::vector<std::uint8_t>(good.begin(), good.begin() + 40),
         "table directory is cut off"},
        {"record", misplacedIndex, "is cut off"},
    };
    for (const auto& c : cases) {
        write(t.tempDir() / "fonts" / (std::string(c.name) + ".ttf"), c.bytes);
        FontRegistry fonts(FontRegistry::folderSource(t.tempDir().string()));
        fonts.add("Kept", false, platform::Font::load(good));
        std::string error;
        EXPECT_FALSE(fonts.load("Kept", false, std::string("fonts/") + c.name + ".ttf", &error)) << c.name;
        EXPECT_NE(error.find(std::string("of Kept regular is damaged: ")), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(fonts.find("Kept", false), nullptr) << "the loaded font stays";
    }
}

TEST(FontRegistry, TheFolderSourceReadsOnlyInsideItsRoot) {
    const auto root = testsupport::contentDir() / "fonts";
    const auto source = FontRegistry::folderSource(root.string());
    EXPECT_TRUE(source("DejaVuSans.ttf"));
    EXPECT_FALSE(source("../fonts/DejaVuSans.ttf"));
    EXPECT_FALSE(source("sub/../../fonts/DejaVuSans.ttf"));
    EXPECT_FALSE(source((root / "DejaVuSans.ttf").string()));
    EXPECT_FALSE(source("nothing.ttf"));
}
