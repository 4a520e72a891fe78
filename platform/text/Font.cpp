/*
 * Turns the bytes of one TrueType font into glyph numbers, pixel metrics and coverage masks with
 * the help of stb_truetype. load() checks the raw tables, lets the library choose a character map,
 * checks that map as well and only then hands out the font. The object is const from there on, and
 * its measuring and drawing methods share one scale: the clamped pixel size divided by the font's
 * units per em. The library keeps pointing into bytes_, so the bytes live exactly as long as the
 * font.
 */
#include "platform/text/Font.h"

#include <algorithm>
#include <map>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace platform {

namespace {

// TrueType numbers are big-endian: the bytes 0x04 0x00 give 1024. Neither reader checks its range,
// so callers must first prove that the two or four bytes exist.
std::uint32_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 8) | b[at + 1];
}

std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (u16(b, at) << 16) | u16(b, at + 2);
}

// 64-bit, as offset + length must not wrap in the 32-bit web build.
struct Table {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// stb_truetype reads tables without bounds checks, so everything it indexes directly is checked here
// first: the table directory, the tables it needs, the glyph index and the character map it picked.
// Returns the reason the bytes are unusable, or an empty text.
std::string check(const std::vector<std::uint8_t>& b, std::map<std::string, Table>& tables) {
    if (b.size() < 12) return "it is too short to be a font";
    const std::uint32_t version = u32(b, 0);
    // Font collections and fonts with CFF outlines begin with other values, so they stop here.
    if (version != 0x00010000 && version != 0x74727565) return "it is not a TrueType font";
    const std::size_t count = u16(b, 4);
    // The directory is a 12-byte header and 16 bytes per table, so 10 tables need 172 bytes. This
    // bounds the reads in the loop below.
    if (12 + 16 * count > b.size()) return "its table directory is cut off";
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 12 + 16 * i;
        const std::string tag(reinterpret_cast<const char*>(&b[at]), 4);
        const Table t{u32(b, at + 8), u32(b, at + 12)};
        if (t.offset + t.length > b.size()) return "its \"" + tag + "\" table is cut off";
        tables[tag] = t;
    }
    for (const char* tag : {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf"})
        if (!tables.count(tag)) return std::string("it lacks the \"") + tag + "\" table";
    const Table head = tables["head"], hhea = tables["hhea"], hmtx = tables["hmtx"], maxp = tables["maxp"];
    const Table loca = tables["loca"], glyf = tables["glyf"];
    // These minimum lengths cover the farthest field read below from each table, such as the two
    // bytes at hhea + 34.
    if (head.length < 54 || hhea.length < 36 || maxp.length < 6) return "its header tables are too short";
    const std::uint32_t unitsPerEm = u16(b, head.offset + 18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return "its em size is out of range";
    const std::size_t glyphs = u16(b, maxp.offset + 4);
    const std::size_t longMetrics = u16(b, hhea.offset + 34);
    // longMetrics must not exceed glyphs, or the unsigned subtraction in the next check would
    // wrap.
    if (glyphs == 0 || longMetrics == 0 || longMetrics > glyphs) return "its glyph counts are inconsistent";
    // The first longMetrics glyphs have 4 bytes each, the rest a 2-byte bearing: 100 glyphs with
    // 60 long metrics need 320 bytes.
    if (hmtx.length < 4 * longMetrics + 2 * (glyphs - longMetrics)) return "its \"hmtx\" table is too short";
    const bool longOffsets = u16(b, head.offset + 50) != 0;
    // The index has one entry more than there are glyphs, as a glyph ends where the next begins.
    if (loca.length < (glyphs + 1) * (longOffsets ? 4 : 2)) return "its \"loca\" table is too short";
    std::uint64_t previous = 0;
    for (std::size_t g = 0; g <= glyphs; ++g) {
        // Short offsets are stored halved. Equal neighbours are allowed and mean a glyph without
        // an outline, such as a space; a falling offset would give a negative length.
        const std::uint64_t offset =
            longOffsets ? u32(b, loca.offset + 4 * g) : 2 * u16(b, loca.offset + 2 * g);
        if (offset < previous || offset > glyf.length) return "its glyph index points outside the glyph data";
        previous = offset;
    }
    return {};
}

// The character map stb_truetype chose must lie inside the "cmap" table.
bool characterMapFits(const std::vector<std::uint8_t>& b, const stbtt_fontinfo& info, const Table& cmap) {
    const auto at = static_cast<std::uint64_t>(info.index_map);
    const std::uint64_t end = cmap.offset + cmap.length;
    // Eight bytes reach the end of the farthest length field read below, the 32-bit one at + 4.
    if (at < cmap.offset || at + 8 > end) return false;
    std::uint64_t length;
    switch (u16(b, at)) {
        case 0:
        case 4:
        case 6:
            length = u16(b, at + 2);
            break;
        case 12:
        case 13:
            length = u32(b, at + 4);
            break;
        default:
            return false;
    }
    return at + length <= end;
}

// Ids are not reused after a font is gone, so a cache entry left from it cannot match a newer
// font.
std::uint64_t nextFontId = 1;

}  // namespace

Font::Font() : info_(std::make_unique<stbtt_fontinfo>()), id_(nextFontId++) {}

// Defined here because the header only declares stbtt_fontinfo, and unique_ptr needs the complete
// type to delete it.
Font::~Font() = default;

std::shared_ptr<const Font> Font::load(std::vector<std::uint8_t> bytes, std::string* error) {
    std::map<std::string, Table> tables;
    std::string reason = check(bytes, tables);
    std::shared_ptr<Font> font(new Font());
    // The bytes must be in their final place before stbtt_InitFont, which stores the pointer
    // instead of copying them.
    font->bytes_ = std::move(bytes);
    if (reason.empty() && !stbtt_InitFont(font->info_.get(), font->bytes_.data(), 0))
        reason = "it has no Unicode character map";
    if (reason.empty() && !characterMapFits(font->bytes_, *font->info_, tables["cmap"]))
        reason = "its character map is cut off";
    if (!reason.empty()) {
        if (error) *error = reason;
        return nullptr;
    }
    // check() has made sure this is at least 16, so scale() never divides by zero.
    font->unitsPerEm_ = static_cast<int>(u16(font->bytes_, tables["head"].offset + 18));
    font->glyphCount_ = font->info_->numGlyphs;
    stbtt_GetFontVMetrics(font->info_.get(), &font->ascent_, &font->descent_, &font->lineGap_);
    return font;
}

double Font::clampSize(double size) {
    // NaN falls to the smallest size.
    return size >= MIN_SIZE ? std::min(size, MAX_SIZE) : MIN_SIZE;
}

std::uint32_t Font::glyphFor(char32_t codepoint) const {
    if (codepoint > 0x10FFFF) return 0;
    return static_cast<std::uint32_t>(stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint)));
}

Font::VerticalMetrics Font::metrics(double size) const {
    const double s = scale(size);
    // The library gives descent as negative below the baseline. With 2048 units per em, -512 at
    // size 16 becomes 4 pixels.
    return {ascent_ * s, -descent_ * s, lineGap_ * s};
}

double Font::advance(std::uint32_t glyph, double size) const {
    // A glyph out of range counts as glyph 0 here and in rasterize(), so its width matches what is
    // drawn.
    if (glyph >= static_cast<std::uint32_t>(glyphCount_)) glyph = 0;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), static_cast<int>(glyph), &advance, &bearing);
    return advance * scale(size);
}

double Font::kerning(std::uint32_t left, std::uint32_t right, double size) const {
    const auto count = static_cast<std::uint32_t>(glyphCount_);
    if (left >= count || right >= count) return 0;
    return stbtt_GetGlyphKernAdvance(info_.get(), static_cast<int>(left), static_cast<int>(right)) *
           scale(size);
}

GlyphMask Font::rasterize(std::uint32_t glyph, double size) const {
    if (glyph >= static_cast<std::uint32_t>(glyphCount_)) glyph = 0;
    // stb_truetype works in float; the value is fixed by the size alone, so masks match everywhere.
    const auto s = static_cast<float>(scale(size));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info_.get(), static_cast<int>(glyph), s, s, &x0, &y0, &x1, &y1);
    GlyphMask mask;
    // A glyph without ink has an empty box and gives the empty mask; its advance still moves the
    // pen.
    if (x1 <= x0 || y1 <= y0) return mask;
    mask.width = x1 - x0;
    mask.height = y1 - y0;
    mask.left = x0;
    mask.top = y0;
    // Rows follow each other without padding, so the stride passed below is the width, as
    // GlyphMask::at() expects.
    mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
    stbtt_MakeGlyphBitmap(info_.get(), mask.coverage.data(), mask.width, mask.height, mask.width, s, s,
                          static_cast<int>(glyph));
    return mask;
}

}  // namespace platform
