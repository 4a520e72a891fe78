#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "platform/text/Font.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextFormat.h"

namespace platform {

// Styled text laid out in a text field: lines, glyphs placed for drawing, the measured text size, the
// field's size after auto size, and the areas of the links. Everything is in field coordinates, with
// the text inset by GUTTER on every side. Laying out reads font metrics only; no glyph is drawn.
//
// Lines end at line breaks and, with word wrap, before the word that would cross the wrap width (the
// field's width less the gutters); a word wider than a whole line is cut where it crosses. Blanks at a
// wrap hang past the line's end and count in no width. Each line is as high as its largest font's
// ascent, descent and line gap, and is followed by its largest leading unless it is the last.
class TextLayout {
public:
    static constexpr double GUTTER = 2;

    // Left: the field's width (without word wrap) and height follow the text, its left edge fixed.
    enum class AutoSize { None, Left };

    struct Options {
        double width = 100;
        double height = 100;
        bool wordWrap = false;
        AutoSize autoSize = AutoSize::None;
    };

    // A format with the font it is drawn in (null only while the registry holds no font).
    struct Format {
        TextFormat format;
        std::shared_ptr<const Font> font;
    };

    struct Glyph {
        std::uint32_t id;
        // The pen position on the baseline, in whole pixels; the glyph's mask goes at its offset from it.
        int x;
        int y;
        // Index into formats().
        std::uint32_t format;
    };

    struct Line {
        // Where the line starts after alignment, and its top.
        double x;
        double top;
        double width;
        double ascent;
        double descent;
        double lineGap;
        double leading;
        int baseline;
        // The line's characters in the text: [firstChar, endChar), its line break not included.
        std::size_t firstChar;
        std::size_t endChar;

        double height() const { return ascent + descent + lineGap; }
    };

    struct Link {
        std::string url;
        std::string target;
        // One rectangle for each line the link's text is on.
        std::vector<Rectangle> areas;
    };

    static TextLayout layout(const StyledText& text, const FontRegistry& fonts, const Options& options);

    // The measured text, without gutters.
    double textWidth() const { return textWidth_; }
    double textHeight() const { return textHeight_; }
    // The field's size: the options' one, or the text's one plus the gutters where auto size applies.
    double width() const { return width_; }
    double height() const { return height_; }

    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    const std::vector<Format>& formats() const { return formats_; }
    // In the order of the text's links.
    const std::vector<Link>& links() const { return links_; }
    // The link under a point, or null.
    const Link* linkAt(double x, double y) const;

    // Caret stops, for input: the line that holds the caret before the character at index (0 to the
    // text's length; a caret at a wrap stands at the start of the next line).
    std::size_t lineOf(std::size_t index) const;
    // The last caret stop on a line: its end, or before the last character of a wrapped line, whose
    // end is the next line's start.
    std::size_t lineEnd(std::size_t line) const;
    // The caret's x before the character at index, and the caret stop nearest to a point.
    double caretX(std::size_t index) const;
    std::size_t indexAt(double x, double y) const;

private:
    double textWidth_ = 0;
    double textHeight_ = 0;
    double width_ = 0;
    double height_ = 0;
    std::vector<Line> lines_;
    std::vector<Glyph> glyphs_;
    std::vector<Format> formats_;
    std::vector<Link> links_;
    // Each character's left and right edge on its line, in field coordinates.
    std::vector<double> charLeft_;
    std::vector<double> charRight_;
};

}  // namespace platform
