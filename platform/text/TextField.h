#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/DisplayObject.h"
#include "platform/log/Logger.h"
#include "platform/render/BitmapData.h"
#include "platform/text/StyleSheet.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextLayout.h"

namespace platform {

class KeyboardEvent;
class MouseEvent;
class TextEvent;

// A text field of the display tree: plain text, or simple HTML with a style sheet, laid out in a box
// (TextLayout) and drawn into a picture of the box's size at one pixel per unit, in each format's
// colour, cut at the box. Fonts come from the runtime's FontRegistry service, glyph masks from
// GlyphCache::current(); without fonts the text keeps its sizes and draws nothing.
//
// Setters may come in any order (content sets them one by one): the text is styled again from its
// source whenever the default format or the sheet changes, and laid out when next needed. The default
// format is that of plain text and of the HTML's outermost text; a field made from content takes its
// drawn text's format as its default.
//
// A click on a link opens its address through the UrlOpener: relative links resolve against the
// setting "urls.website", and only http and https addresses are handed over.
//
// An input field takes the keyboard focus when pressed, shows a caret there (blinking on the run
// loop's clock, steady for a moment after each key) and takes typed text, Backspace, Delete, Left,
// Right, Home and End; Enter makes a line break only in a multi-line field. Each change by typing
// dispatches "change". Keys also bubble on to the stage as usual; typed text it takes is cancelled.
class TextField : public DisplayObject {
public:
    enum class Type { Dynamic, Input };
    using AutoSize = TextLayout::AutoSize;

    // Shown for each character of a password.
    static constexpr char32_t PASSWORD_CHAR = U'*';
    // The caret shows this long, then hides as long.
    static constexpr double CARET_BLINK_MS = 500;

    TextField();

    // The characters, line breaks as '\n' (for HTML: its text without the tags). Setting plain text
    // shows it in the default format and puts the caret at its end.
    std::string text() const;
    void setText(std::string_view utf8);
    // The HTML as set; for plain text, the text written as HTML.
    std::string htmlText() const;
    void setHtmlText(std::string_view html);
    const TextFormat& defaultTextFormat() const { return format_; }
    void setDefaultTextFormat(const TextFormat& format);
    // Styles for HTML text (shared, so one sheet can serve many fields); null for none.
    const std::shared_ptr<const StyleSheet>& styleSheet() const { return sheet_; }
    void setStyleSheet(std::shared_ptr<const StyleSheet> sheet);

    // The box in the field's own units, as content gives it (100 x 100 until set). setWidth and
    // setHeight take the parent's units, like every display object's, and change the box too.
    void setSize(double width, double height);
    void setWidth(double w) override;
    void setHeight(double h) override;
    bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    // Left: the box follows the text (its width only without word wrap), its left edge fixed. Turning
    // it off keeps the size the box has.
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize v);
    // The measured text, without the gutters.
    double textWidth() const { return layout().textWidth(); }
    double textHeight() const { return layout().textHeight(); }
    int numLines() const { return static_cast<int>(layout().lines().size()); }

    Type type() const { return type_; }
    void setType(Type type);
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool v);
    // The most characters (code points) typing may make the text; 0 for no limit. Texts set by code
    // are not cut.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n);
    // The caret's place: the number of characters before it.
    std::size_t caretIndex() const { return caret_; }
    // How far the text is scrolled to the left to keep the caret in a single-line input, in pixels.
    double scrollH() const { return scrollH_; }

    // The layout as drawn (lines, glyphs, links), made when needed.
    const TextLayout& layout() const;

    bool isInteractive() const override { return true; }
    bool acceptsFocus() const override { return type_ == Type::Input; }
    bool handCursorAt(const Point& p) const override { return linkAt(p) >= 0; }
    Rectangle contentBounds() const override;
    Picture picture() const override;
    std::uint64_t contentVersion() const override;
    // The text as shown: a password as its mask characters.
    std::string dumpText() const override;

private:
    // The content changed: style it again and lay it out anew when next needed.
    void restyle();
    void relayout();
    // The text the field shows: the content, or a password's mask.
    StyledText shown() const;
    bool hasFocus() const;
    bool caretShown() const;
    void restartBlink();
    void moveCaret(std::size_t index);
    void keepCaretVisible();
    void draw() const;
    // The index of the link under a point (own coordinates), or -1.
    int linkAt(const Point& p) const;
    void openLink(const std::string& url, const std::string& target);

    void onMouseDown(MouseEvent& e);
    void onClick(MouseEvent& e);
    void onKeyDown(KeyboardEvent& e);
    void onText(TextEvent& e);
    // Typed text at the caret: characters the field can't hold dropped, cut at maxChars.
    void insert(std::u32string typed);
    void erase(std::size_t from, std::size_t to);
    void edited();

    platform::Logger log{"platform.text::TextField"};

    // The content: plain_ always holds its characters; with html_ they come from parsing source_.
    bool html_ = false;
    std::string source_;
    std::u32string plain_;
    TextFormat format_;
    std::shared_ptr<const StyleSheet> sheet_;
    StyledText content_;

    double width_ = 100;
    double height_ = 100;
    bool multiline_ = false;
    bool wordWrap_ = false;
    AutoSize autoSize_ = AutoSize::None;

    Type type_ = Type::Dynamic;
    bool password_ = false;
    int maxChars_ = 0;
    std::size_t caret_ = 0;
    double blinkStart_ = 0;
    double scrollH_ = 0;
    int pressedLink_ = -1;

    // Counts every change of what the field shows but the caret's blinking.
    std::uint64_t version_ = 1;
    mutable std::optional<TextLayout> layout_;
    mutable BitmapData bitmap_;
    // The contentVersion() the picture was drawn for.
    mutable std::uint64_t drawn_ = 0;
    mutable bool warnedNoFonts_ = false;
};

}  // namespace platform
