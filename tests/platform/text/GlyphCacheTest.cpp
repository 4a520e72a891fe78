#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/FontRegistry.h"
#include "platform/text/GlyphCache.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using platform::Font;
using platform::FontRegistry;
using platform::GlyphCache;
using platform::GlyphMask;

namespace {

std::uint64_t checksum(const GlyphMask& m) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (std::uint8_t v : m.coverage)
        h = (h ^ v) * 1099511628211ull;
    return h;
}

struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
    int total = 0;
    int full = 0;
};

// The extent of the ink relative to the pen position on the baseline.
Ink inkOf(const GlyphMask& m) {
    Ink ink;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (int v = m.at(x, y)) {
                ink.left = std::min(ink.left, m.left + x);
                ink.right = std::max(ink.right, m.left + x + 1);
                ink.top = std::min(ink.top, m.top + y);
                ink.bottom = std::max(ink.bottom, m.top + y + 1);
                ink.total += v;
                ink.full += v == 255;
            }
    return ink;
}

}  // namespace

TEST(GlyphCache, MasksAreTheSameFromFreshlyLoadedFonts) {
    testsupport::TestRuntime t;
    auto load = [] {
        auto fonts =
            std::make_unique<FontRegistry>(FontRegistry::folderSource(testsupport::contentDir().string()));
        EXPECT_TRUE(fonts->loadDefaults());
        return fonts;
    };
    const auto first = load(), second = load();
    GlyphCache a, b;
    int compared = 0;
    for (bool bold : {false, true})
        for (double size : {9.0, 12.0, 14.0, 30.5})
            for (char32_t cp : std::u32string(U"AHgjWx@&%é€?")) {
                const auto fa = first->find("DejaVu Sans", bold), fb = second->find("DejaVu Sans", bold);
                const auto ma = a.mask(*fa, fa->glyphFor(cp), size), mb = b.mask(*fb, fb->glyphFor(cp), size);
                ASSERT_FALSE(ma->isEmpty());
                EXPECT_EQ(ma->width, mb->width);
                EXPECT_EQ(ma->height, mb->height);
                EXPECT_EQ(ma->left, mb->left);
                EXPECT_EQ(ma->top, mb->top);
                EXPECT_EQ(checksum(*ma), checksum(*mb))
                    << "U+" << std::hex << static_cast<std::uint32_t>(cp) << " at " << size;
                ++compared;
            }
    EXPECT_EQ(compared, 96);
}

TEST(GlyphCache, InkSitsWhereTheLetterShapesPutIt) {
    const FontRegistry& fonts = testsupport::testFonts();
    const auto regular = fonts.find("DejaVu Sans", false), bold = fonts.find("DejaVu Sans", true);
    GlyphCache cache;
    auto ink = [&](const Font& f, char32_t cp, double size) {
        return inkOf(*cache.mask(f, f.glyphFor(cp), size));
    };

    const double size = 14;
    const double ascent = regular->metrics(size).ascent, descent = regular->metrics(size).descent;
    const Ink h = ink(*regular, U'H', size), x = ink(*regular, U'x', size), g = ink(*regular, U'g', size);
    // Capitals stand on the baseline and reach about 0.73 em up; x about 0.55 em; g hangs below.
    EXPECT_EQ(h.bottom, 0);
    EXPECT_NEAR(h.top, -0.73 * size, 1.5);
    EXPECT_NEAR(x.top, -0.55 * size, 1.5);
    EXPECT_GT(g.bottom, 1);
    EXPECT_LE(g.bottom, std::ceil(descent));
    EXPECT_GE(h.top, -std::ceil(ascent));
    EXPECT_GE(h.left, 0);
    EXPECT_LE(h.right, std::ceil(regular->advance(regular->glyphFor(U'H'), size)) + 1);
    EXPECT_GT(h.full, 10) << "the stems are solid";

    const Ink boldH = ink(*bold, U'H', size);
    EXPECT_GT(boldH.total, h.total * 5 / 4);
    EXPECT_GT(bold->advance(bold->glyphFor(U'H'), size), regular->advance(regular->glyphFor(U'H'), size));
    const Ink big = ink(*regular, U'H', 2 * size);
    EXPECT_NEAR(big.top, 2 * h.top, 2);

    EXPECT_TRUE(cache.mask(*regular, regular->glyphFor(U' '), size)->isEmpty());
}

TEST(GlyphCache, KeepsMasksByFontGlyphAndSizeWithinItsBudget) {
    const FontRegistry& fonts = testsupport::testFonts();
    const auto regular = fonts.find("DejaVu Sans", false), bold = fonts.find("DejaVu Sans", true);
    const std::uint32_t a = regular->glyphFor(U'a');
    GlyphCache cache;
    const auto first = cache.mask(*regular, a, 14);
    EXPECT_EQ(cache.mask(*regular, a, 14), first);
    EXPECT_EQ(cache.mask(*regular, a, 14.001), first) << "sizes that draw alike share a mask";
    EXPECT_NE(cache.mask(*regular, a, 15), first);
    EXPECT_NE(cache.mask(*bold, bold->glyphFor(U'a'), 14), first);
    EXPECT_EQ(cache.count(), 3u);
    EXPECT_EQ(cache.mask(*regular, a, 100000)->height, cache.mask(*regular, a, Font::MAX_SIZE)->height);

    GlyphCache small(2000);
    const auto kept = small.mask(*regular, a, 30);
    const std::vector<std::uint8_t> coverage = kept->coverage;
    for (char32_t cp : std::u32string(U"bcdefghijk"))
        small.mask(*regular, regular->glyphFor(cp), 30);
    EXPECT_LE(small.bytes(), 2000u);
    EXPECT_LT(small.count(), 11u);
    EXPECT_EQ(kept->coverage, coverage) << "a mask handed out outlives its eviction";
}
