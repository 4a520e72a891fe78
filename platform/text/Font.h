#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/GlyphMask.h"

struct stbtt_fontinfo;

namespace platform {

// One TrueType face held in memory. Sizes are em sizes in pixels, clamped to MIN_SIZE .. MAX_SIZE so
// that no text can ask for unbounded masks. Fonts are content we ship: load() refuses files that are
// missing tables, truncated or not fonts at all, but does not defend against crafted glyph data.
class Font {
public:
    static constexpr double MIN_SIZE = 1;
    static constexpr double MAX_SIZE = 512;

    // In pixels at one size; descent is positive below the baseline.
    struct VerticalMetrics {
        double ascent = 0;
        double descent = 0;
        double lineGap = 0;
    };

    // Null, with the reason in error, for bytes that are not a usable font.
    static std::shared_ptr<const Font> load(std::vector<std::uint8_t> bytes, std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static double clampSize(double size);

    // Unique for the run, so caches can key on it.
    std::uint64_t id() const { return id_; }
    int glyphCount() const { return glyphCount_; }
    // 0, the font's "missing glyph" box, for a code point it lacks.
    std::uint32_t glyphFor(char32_t codepoint) const;
    VerticalMetrics metrics(double size) const;
    double advance(std::uint32_t glyph, double size) const;
    // Extra advance between two glyphs side by side (usually negative).
    double kerning(std::uint32_t left, std::uint32_t right, double size) const;
    GlyphMask rasterize(std::uint32_t glyph, double size) const;

private:
    Font();
    double scale(double size) const { return clampSize(size) / unitsPerEm_; }

    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<stbtt_fontinfo> info_;
    std::uint64_t id_;
    int unitsPerEm_ = 0;
    int glyphCount_ = 0;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace platform
