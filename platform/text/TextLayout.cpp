/*
 * Turns styled text into placed lines, glyphs and link areas. The runs are flattened into one
 * array of characters with glyphs and advances, the array is cut into spans, and each span is
 * measured into a line. Only then is the field's width known, which may follow the widest line, so
 * alignment and the placing of glyphs and links come last. The caret queries read the lines and
 * character edges stored by that pass; they index the lines unchecked and need a result of
 * layout(), which holds at least one line.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The format is an index into the layout's formats and link one into the text's links, negative
// for none. Glyph and advance stay 0 for line breaks and other controls.
struct Char {
    char32_t cp;
    std::uint32_t format;
    int link;
    std::uint32_t glyph;
    double advance;
    // Kerning against the character before, when both share a format.
    double kern;
};

// A half-open range of characters. After a broken span the next one starts at end + 1, skipping
// the break; after a wrapped one it starts at end itself.
struct Span {
    std::size_t first;
    std::size_t end;
    // Ended by a line break at end, not by a wrap or the text's end.
    bool broken;
    bool wrapped;
};

// The characters after which a line may wrap. The non-breaking space is not among them, so it
// holds its neighbours together.
bool isBlank(char32_t cp) {
    return cp == U' ' || cp == U'\t';
}

// Spaces, controls and the non-breaking space leave no ink.
bool isDrawn(char32_t cp) {
    return cp > 0x20 && cp != 0x7F && !(cp >= 0x80 && cp <= 0xA0);
}

// Halves round up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
int pixel(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

// Equal formats share one entry, so a font is looked up once per distinct format and comparing
// indices is enough to compare formats. Entries are only appended, so an index stays good while a
// reference may not.
std::uint32_t formatIndex(std::vector<TextLayout::Format>& formats, const TextFormat& format,
                          const FontRegistry& fonts) {
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (formats[i].format == format) return static_cast<std::uint32_t>(i);
    formats.push_back({format, fonts.find(format.font, format.bold)});
    return static_cast<std::uint32_t>(formats.size() - 1);
}

Font::VerticalMetrics metricsOf(const TextLayout::Format& f) {
    if (f.font) return f.font->metrics(f.format.size);
    // Without fonts the text keeps believable line heights, so boxes around it stay in shape.
    const double size = Font::clampSize(f.format.size);
    return {size * 0.8, size * 0.2, 0};
}

}  // namespace

TextLayout TextLayout::layout(const StyledText& text, const FontRegistry& fonts, const Options& options) {
    TextLayout out;
    // Registered before the runs so that an empty text still has a format to take its line height
    // from.
    const std::uint32_t defaultFormat = formatIndex(out.formats_, text.defaultFormat(), fonts);

    std::vector<Char> chars;
    chars.reserve(text.length());
    for (const auto& run : text.runs()) {
        const std::uint32_t f = formatIndex(out.formats_, run.format, fonts);
        const Font* font = out.formats_[f].font.get();
        const double size = run.format.size;
        for (char32_t cp : run.text) {
            Char c{cp, f, run.link, 0, 0, 0};
            if (font && (isDrawn(cp) || isBlank(cp) || cp == 0xA0)) {
                c.glyph = font->glyphFor(cp == U'\t' ? U' ' : cp);
                c.advance = font->advance(c.glyph, size);
                // Equal indices mean the same font and size, even across two runs. A line break
                // has no glyph to kern against.
                if (!chars.empty() && chars.back().format == f && chars.back().cp != U'\n')
                    c.kern = font->kerning(chars.back().glyph, c.glyph, size);
            }
            chars.push_back(c);
        }
    }

    // Break into lines.
    const bool wrap = options.wordWrap;
    const double wrapWidth = options.width - 2 * GUTTER;
    std::vector<Span> spans;
    std::size_t start = 0;
    std::size_t wordStart = 0;
    double pen = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        if (c.cp == U'\n') {
            spans.push_back({start, i, true, false});
            start = i + 1;
            wordStart = start;
            pen = 0;
            continue;
        }
        // A line's first character has no neighbour on its line, so its kerning is dropped. The
        // measuring loop below does the same; if they differed, lines would break at another width
        // than the one measured.
        const double advance = c.advance + (i > start ? c.kern : 0);
        if (!isBlank(c.cp)) {
            if (i > start && isBlank(chars[i - 1].cp)) wordStart = i;
            // A small tolerance keeps a text that was measured to fit from wrapping on rounding.
            if (wrap && i > start && pen + advance > wrapWidth + 1e-9) {
                // Goes back to the word's start, or cuts at this character if the word began the
                // line. With 10-pixel characters and a wrap width of 40, "ab cdef" breaks before
                // "c" and "abcdef" before "e".
                const std::size_t next = wordStart > start ? wordStart : i;
                spans.push_back({start, next, false, true});
                start = next;
                wordStart = start;
                pen = 0;
                // The loop's increment lands on next, so the characters carried over are measured
                // again from the new line's start. Since next is beyond the old start, each wrap
                // makes progress.
                i = next - 1;
                continue;
            }
        }
        pen += advance;
    }
    // Pushed even when empty: an empty text gets one line, and a text ending in a break gets an
    // empty last line.
    spans.push_back({start, chars.size(), false, false});

    // Measure each line and place its characters.
    std::vector<double> penX(chars.size(), 0);
    // This and aligns run parallel to the lines, one entry each, for the placing pass.
    std::vector<std::size_t> visibleEnds;
    std::vector<TextFormat::Align> aligns;
    double top = 0;
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const Span& s = spans[k];
        Line line{0, top, 0, 0, 0, 0, 0, 0, s.first, s.end};
        double x = 0;
        for (std::size_t i = s.first; i < s.end; ++i) {
            penX[i] = x + (i > s.first ? chars[i].kern : 0);
            x = penX[i] + chars[i].advance;
        }
        std::size_t visibleEnd = s.end;
        // Blanks before a line break or at the text's end still count in the width; only those at
        // a wrap are dropped.
        if (s.wrapped)
            while (visibleEnd > s.first && isBlank(chars[visibleEnd - 1].cp))
                --visibleEnd;
        line.width = visibleEnd > s.first ? penX[visibleEnd - 1] + chars[visibleEnd - 1].advance : 0;

        auto take = [&](std::uint32_t f) {
            const Font::VerticalMetrics m = metricsOf(out.formats_[f]);
            line.ascent = std::max(line.ascent, m.ascent);
            line.descent = std::max(line.descent, m.descent);
            line.lineGap = std::max(line.lineGap, m.lineGap);
            line.leading = std::max(line.leading, out.formats_[f].format.leading);
        };
        std::uint32_t first;
        if (s.first < s.end) {
            // A negative floor instead of 0, since the maximum taken from 0 would lose a negative
            // leading.
            line.leading = -Font::MAX_SIZE;
            for (std::size_t i = s.first; i < s.end; ++i)
                take(chars[i].format);
            first = chars[s.first].format;
        } else {
            // An empty line is as high as the format at its place.
            first = s.broken ? chars[s.end].format : s.first > 0 ? chars[s.first - 1].format : defaultFormat;
            // Set directly for the same reason: take() alone would raise a negative leading to 0.
            line.leading = out.formats_[first].format.leading;
            take(first);
        }
        out.textWidth_ = std::max(out.textWidth_, line.width);
        top += line.height();
        out.textHeight_ = top;
        if (k + 1 < spans.size()) top += line.leading;
        out.lines_.push_back(line);
        visibleEnds.push_back(visibleEnd);
        aligns.push_back(out.formats_[first].format.align);
    }

    const bool autoWidth = options.autoSize == AutoSize::Left && !wrap;
    const bool autoHeight = options.autoSize == AutoSize::Left;
    // Rounded up so the text still fits: a width of 57.3 gives 58 + 4 = 62. With word wrap the
    // width is an input, so only the height follows the text.
    out.width_ = autoWidth ? std::ceil(out.textWidth_) + 2 * GUTTER : options.width;
    out.height_ = autoHeight ? std::ceil(out.textHeight_) + 2 * GUTTER : options.height;
    const double area = out.width_ - 2 * GUTTER;

    out.links_.reserve(text.links().size());
    for (const auto& link : text.links())
        out.links_.push_back({link.url, link.target, {}});
    out.charLeft_.assign(chars.size(), 0);
    out.charRight_.assign(chars.size(), 0);
    for (std::size_t k = 0; k < out.lines_.size(); ++k) {
        Line& line = out.lines_[k];
        const TextFormat::Align align = aligns[k];
        // With an area of 96 and a line of 40, centering gives 2 + 28 = 30 and right alignment 2 +
        // 56 = 58. A line wider than the area gets a negative offset and starts left of the
        // gutter.
        line.x = GUTTER + (align == TextFormat::Align::Center  ? (area - line.width) / 2
                           : align == TextFormat::Align::Right ? area - line.width
                                                               : 0);
        line.top += GUTTER;
        // Rounded from the exact top of each line, so rounding errors don't add up down the text.
        line.baseline = pixel(line.top + line.ascent);
        for (std::size_t i = line.firstChar; i < line.endChar; ++i) {
            // Kept for blanks and undrawn characters too, as the caret can stand beside them.
            out.charLeft_[i] = line.x + penX[i];
            out.charRight_[i] = out.charLeft_[i] + chars[i].advance;
            if (isDrawn(chars[i].cp) && out.formats_[chars[i].format].font)
                out.glyphs_.push_back(
                    {chars[i].glyph, pixel(line.x + penX[i]), line.baseline, chars[i].format});
        }
        // Joins neighbours with the same link into one rectangle. Stopping at the visible end
        // keeps blanks hanging at a wrap out of the area.
        for (std::size_t i = line.firstChar; i < visibleEnds[k];) {
            const int link = chars[i].link;
            std::size_t j = i;
            while (j < visibleEnds[k] && chars[j].link == link)
                ++j;
            if (link >= 0) {
                const double left = line.x + penX[i];
                const double right = line.x + penX[j - 1] + chars[j - 1].advance;
                out.links_[static_cast<std::size_t>(link)].areas.push_back(
                    {left, line.top, right - left, line.height()});
            }
            i = j;
        }
    }
    return out;
}

const TextLayout::Link* TextLayout::linkAt(double x, double y) const {
    for (const auto& link : links_)
        for (const auto& area : link.areas)
            if (area.contains(x, y)) return &link;
    return nullptr;
}

// Finds the last line starting at or before index. For "ab\ncd" the lines start at 0 and 3, so
// index 2, the break, stays on the first line.
std::size_t TextLayout::lineOf(std::size_t index) const {
    std::size_t k = 0;
    while (k + 1 < lines_.size() && lines_[k + 1].firstChar <= index)
        ++k;
    return k;
}

// At the line's end there is no character to the right, so the last one's right edge serves, or
// the line's start if it is empty.
double TextLayout::caretX(std::size_t index) const {
    const Line& line = lines_[lineOf(index)];
    if (index < line.endChar) return charLeft_[index];
    return line.endChar > line.firstChar ? charRight_[line.endChar - 1] : line.x;
}

// Points above the text fall to the first line, points below to the last, and the leading under a
// line belongs to that line. A character from 10 to 20 gives its own index at x = 14 and the next
// stop at x = 15.
std::size_t TextLayout::indexAt(double x, double y) const {
    std::size_t k = 0;
    while (k + 1 < lines_.size() && y >= lines_[k + 1].top)
        ++k;
    const Line& line = lines_[k];
    for (std::size_t i = line.firstChar; i < line.endChar; ++i)
        if (x < (charLeft_[i] + charRight_[i]) / 2) return i;
    return lineEnd(k);
}

std::size_t TextLayout::lineEnd(std::size_t k) const {
    const Line& line = lines_[k];
    // After a line break the next line starts one further, so equality means a wrap. Returning
    // endChar there would put the caret on the next line, by lineOf().
    const bool wrapped = k + 1 < lines_.size() && lines_[k + 1].firstChar == line.endChar;
    return wrapped && line.endChar > line.firstChar ? line.endChar - 1 : line.endChar;
}

}  // namespace platform
