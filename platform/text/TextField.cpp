/*
 * Holds a text, lays it out on demand, paints it into a bitmap and handles typing and link clicks.
 * Content flows one way: a setter or an edit changes plain_ or source_, restyle() rebuilds
 * content_ from it, relayout() drops the old layout, and layout() makes a new one when next read.
 * picture() repaints only when contentVersion() differs from the version last drawn, so a change
 * to what is shown has to raise version_.
 */
#include "platform/text/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEvent.h"
#include "platform/render/Pixel.h"
#include "platform/system/Settings.h"
#include "platform/system/UrlOpener.h"
#include "platform/system/WebAddress.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/HtmlParser.h"
#include "platform/text/Utf8.h"

namespace platform {

namespace {

// The static empty registry lets callers hold a reference whether or not a runtime or its font
// service exists.
const FontRegistry& fontsOfTheRun() {
    static const FontRegistry none{FontRegistry::ByteSource{}};
    const Runtime* runtime = Runtime::currentOrNull();
    const FontRegistry* fonts = runtime ? runtime->find<FontRegistry>() : nullptr;
    return fonts ? *fonts : none;
}

// Covers 0x00 to 0x1F and 0x7F to 0x9F. '\n' falls in the first range, so insert() tests for it
// separately.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// The colour (premultiplied) times the mask's coverage over the pixels, cut at the target's edges.
void paintMask(BitmapData& target, std::uint32_t* pixels, const GlyphMask& mask, int left, int top,
               std::uint32_t colour) {
    const IntRect area = IntRect{left, top, mask.width, mask.height}.intersection(target.rect());
    for (int y = area.y; y < area.bottom(); ++y) {
        // Starts at the first mask pixel inside the target: with left at -3 the area begins at x
        // 0, so reading begins at mask column 3.
        const std::uint8_t* cov =
            mask.coverage.data() + static_cast<std::size_t>(y - top) * mask.width + (area.x - left);
        std::uint32_t* out = pixels + static_cast<std::size_t>(y) * target.width() + area.x;
        for (int i = 0; i < area.width; ++i)
            if (cov[i]) out[i] = pixel::over(out[i], cov[i] == 255 ? colour : pixel::scale(colour, cov[i]));
    }
}

}  // namespace

TextField::TextField() {
    addEventListener<MouseEvent>(MouseEvent::MOUSE_DOWN, [this](MouseEvent& e) { onMouseDown(e); });
    addEventListener<MouseEvent>(MouseEvent::CLICK, [this](MouseEvent& e) { onClick(e); });
    addEventListener<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [this](KeyboardEvent& e) { onKeyDown(e); });
    addEventListener<TextEvent>(TextEvent::TEXT_INPUT, [this](TextEvent& e) { onText(e); });
    addEventListener<FocusEvent>(FocusEvent::FOCUS_IN, [this](FocusEvent& e) {
        if (e.target() != this) return;
        restartBlink();
        keepCaretVisible();
    });
}

std::string TextField::text() const {
    return Utf8::encode(plain_);
}

void TextField::setText(std::string_view utf8) {
    html_ = false;
    source_.clear();
    plain_ = StyledText::withLineBreaks(Utf8::decode(utf8));
    caret_ = plain_.size();
    scrollH_ = 0;
    restyle();
}

std::string TextField::htmlText() const {
    return html_ ? source_ : HtmlParser::escape(text());
}

void TextField::setHtmlText(std::string_view html) {
    html_ = true;
    source_ = std::string(html);
    restyle();
    // Set after restyle(), since plain_ has the new text's length only once the HTML is parsed.
    caret_ = plain_.size();
    scrollH_ = 0;
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    if (format == format_) return;
    format_ = format;
    restyle();
}

void TextField::setStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
    sheet_ = std::move(sheet);
    restyle();
}

// For HTML, plain_ is derived from the parsed content; for plain text, content_ is derived from
// plain_. Either way the two hold the same characters afterwards.
void TextField::restyle() {
    if (html_) {
        content_ = HtmlParser(format_, sheet_.get()).parse(source_);
        plain_ = Utf8::decode(content_.text());
    } else {
        content_ = StyledText(format_);
        content_.append(plain_, format_);
    }
    // The new text may be shorter, and insert() and the layout lookups use caret_ as an index into
    // it.
    caret_ = std::min(caret_, plain_.size());
    relayout();
}

// Dropping the layout and raising version_ belong together: without the second, picture() would go
// on showing the old bitmap.
void TextField::relayout() {
    layout_.reset();
    ++version_;
    invalidate();
}

void TextField::setSize(double width, double height) {
    // NaN and negative sizes make an empty box.
    width = width > 0 ? width : 0;
    // Every comparison with NaN is false, so NaN takes the 0 branch as well.
    height = height > 0 ? height : 0;
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    relayout();
}

void TextField::setWidth(double w) {
    // The width is in the parent's units: at scale 2 or -2, a width of 200 makes a box of 100. At
    // scale 0 it is taken undivided.
    setSize(scaleX() != 0 ? w / std::abs(scaleX()) : w, height_);
}

void TextField::setHeight(double h) {
    setSize(width_, scaleY() != 0 ? h / std::abs(scaleY()) : h);
}

void TextField::setMultiline(bool v) {
    multiline_ = v;
}

void TextField::setWordWrap(bool v) {
    if (v == wordWrap_) return;
    wordWrap_ = v;
    // Wrapped text is never scrolled sideways; keepCaretVisible() also gives 0 for it.
    if (v) scrollH_ = 0;
    relayout();
}

void TextField::setAutoSize(AutoSize v) {
    if (v == autoSize_) return;
    // The size must be read while autoSize_ still holds the old mode, because layout() may have to
    // be computed here and uses that mode.
    if (v == AutoSize::None) {
        width_ = layout().width();
        height_ = layout().height();
    }
    autoSize_ = v;
    relayout();
}

void TextField::setType(Type type) {
    if (type == type_) return;
    // hasFocus() is true only with a stage, so the pointer can be used here.
    if (hasFocus()) stage()->setFocus(nullptr);
    type_ = type;
    scrollH_ = 0;
    relayout();
}

void TextField::setDisplayAsPassword(bool v) {
    if (v == password_) return;
    password_ = v;
    relayout();
}

void TextField::setMaxChars(int n) {
    maxChars_ = std::max(n, 0);
}

// Fills a cache from a const method. The reference holds only until the next relayout(), so it
// must not be used after an edit or a setter that lays out again.
const TextLayout& TextField::layout() const {
    if (layout_) return *layout_;
    const FontRegistry& fonts = fontsOfTheRun();
    if (fonts.empty() && !plain_.empty() && !warnedNoFonts_) {
        log.warn("{0}: the runtime has no fonts, so its text is not drawn", name());
        warnedNoFonts_ = true;
    }
    TextLayout::Options options;
    options.width = width_;
    options.height = height_;
    options.wordWrap = wordWrap_;
    options.autoSize = autoSize_;
    layout_ = TextLayout::layout(shown(), fonts, options);
    return *layout_;
}

// The mask has one character per code point of plain_, line breaks included, so caret indexes fit
// both texts. It carries no links, so a password field has none to click.
StyledText TextField::shown() const {
    if (!password_) return content_;
    StyledText masked(format_);
    masked.append(std::u32string(plain_.size(), PASSWORD_CHAR), format_);
    return masked;
}

Rectangle TextField::contentBounds() const {
    const TextLayout& l = layout();
    return {0, 0, l.width(), l.height()};
}

bool TextField::hasFocus() const {
    const Stage* s = stage();
    return s && s->focus() == this;
}

bool TextField::caretShown() const {
    if (type_ != Type::Input || !hasFocus() || !stage()->keyboard().windowFocused()) return false;
    Runtime* runtime = Runtime::currentOrNull();
    if (!runtime) return true;
    const double since = runtime->loop().now() - blinkStart_;
    // Even half-periods show the caret: 700 ms gives 1 and hides it, 1200 ms gives 2 and shows it.
    // A clock reading before blinkStart_ shows it too.
    return since < 0 || static_cast<long long>(since / CARET_BLINK_MS) % 2 == 0;
}

void TextField::restartBlink() {
    Runtime* runtime = Runtime::currentOrNull();
    blinkStart_ = runtime ? runtime->loop().now() : 0;
}

std::uint64_t TextField::contentVersion() const {
    // The lowest bit carries the caret, so blinking changes the result without touching version_:
    // version 5 gives 10 or 11.
    return version_ << 1 | (caretShown() ? 1 : 0);
}

DisplayObject::Picture TextField::picture() const {
    const std::uint64_t version = contentVersion();
    // drawn_ starts at 0 while the version is at least 2, so the first call always draws.
    if (version != drawn_) {
        draw();
        drawn_ = version;
    }
    // Sampled smoothly only when scaled or turned: moved by whole pixels, text stays sharp.
    const Matrix m = concatenatedMatrix();
    return {&bitmap_, m.a != 1 || m.b != 0 || m.c != 0 || m.d != 1};
}

void TextField::draw() const {
    const TextLayout& l = layout();
    // Beyond the largest bitmap the picture stays empty (BitmapData logs it); the cap keeps the casts safe.
    constexpr double kMaxSide = 1 << 16;
    const int w = static_cast<int>(std::min(std::ceil(l.width()), kMaxSide));
    const int h = static_cast<int>(std::min(std::ceil(l.height()), kMaxSide));
    // A bitmap of the right size is reused and has to be cleared, or the old glyphs would show
    // through.
    if (bitmap_.width() != w || bitmap_.height() != h)
        bitmap_ = BitmapData(w, h);
    else
        bitmap_.fill(0);
    if (bitmap_.isEmpty()) return;
    std::uint32_t* pixels = bitmap_.pixelsForWriting();
    // keepCaretVisible() stores whole numbers only, so the cast loses nothing.
    const int dx = -static_cast<int>(scrollH_);
    if (!l.glyphs().empty() && Runtime::currentOrNull()) {
        GlyphCache& cache = GlyphCache::current();
        for (const auto& g : l.glyphs()) {
            const TextLayout::Format& f = l.formats()[g.format];
            const auto mask = cache.mask(*f.font, g.id, f.format.size);
            // The format's colour is made fully opaque; the softness of the edges comes from the
            // mask's coverage alone.
            paintMask(bitmap_, pixels, *mask, g.x + dx + mask->left, g.y + mask->top,
                      pixel::fromArgb(0xFF000000 | f.format.color));
        }
    }
    if (caretShown()) {
        const TextLayout::Line& line = l.lines()[l.lineOf(caret_)];
        // Keeps the caret's one-pixel column inside the bitmap even when its place rounds to just
        // outside it.
        const int x = std::clamp(static_cast<int>(std::floor(l.caretX(caret_))) + dx, 0, w - 1);
        const int top = static_cast<int>(std::floor(line.top));
        const int bottom = static_cast<int>(std::ceil(line.top + line.height()));
        bitmap_.fillRect({x, top, 1, bottom - top}, 0xFF000000 | format_.color);
    }
}

std::string TextField::dumpText() const {
    return password_ ? Utf8::encode(std::u32string(plain_.size(), PASSWORD_CHAR)) : text();
}

int TextField::linkAt(const Point& p) const {
    if (!contentBounds().contains(p.x, p.y)) return -1;
    const TextLayout& l = layout();
    // The point is tested against the box unscrolled, then moved into the text's coordinates: with
    // a scroll of 30, a press at x 10 looks at 40.
    const TextLayout::Link* link = l.linkAt(p.x + scrollH_, p.y);
    // An index, unlike the pointer, can still be compared after the layout has been rebuilt
    // between press and click.
    return link ? static_cast<int>(link - l.links().data()) : -1;
}

void TextField::openLink(const std::string& url, const std::string& target) {
    const Runtime* runtime = Runtime::currentOrNull();
    const Settings* settings = runtime ? runtime->find<Settings>() : nullptr;
    // Without settings the base is empty, and a result that is empty too is refused below.
    const std::string address = WebAddress::resolve(url, settings ? settings->get("urls.website", "") : "");
    if (address.empty()) {
        log.error(
            "link \"{0}\" refused: there is no website address (\"urls.website\") to resolve it against",
            url);
        return;
    }
    // The check is made on the resolved address, the same string that goes to the opener, and not
    // on the link as written.
    if (!WebAddress::isWeb(address)) {
        log.error("link \"{0}\" refused: only http and https addresses are opened", url);
        return;
    }
    UrlOpener* opener = runtime ? runtime->find<UrlOpener>() : nullptr;
    if (!opener) {
        log.error("link \"{0}\": this host cannot open addresses", address);
        return;
    }
    if (!opener->open(address, target)) log.error("link \"{0}\": the address could not be opened", address);
}

void TextField::onMouseDown(MouseEvent& e) {
    if (e.target() != this) return;
    const Point p = globalToLocal({e.stageX(), e.stageY()});
    // Remembered so that onClick() opens a link only when press and release fall on the same one.
    pressedLink_ = linkAt(p);
    if (type_ == Type::Input) moveCaret(layout().indexAt(p.x + scrollH_, p.y));
}

void TextField::onClick(MouseEvent& e) {
    if (e.target() != this) return;
    const int link = linkAt(globalToLocal({e.stageX(), e.stageY()}));
    const int pressed = pressedLink_;
    // Cleared before any return below, so that one press cannot serve a second click.
    pressedLink_ = -1;
    if (link < 0 || link != pressed) return;
    const TextLayout::Link& chosen = layout().links()[static_cast<std::size_t>(link)];
    openLink(chosen.url, chosen.target);
}

void TextField::onKeyDown(KeyboardEvent& e) {
    if (type_ != Type::Input || e.target() != this) return;
    // erase() and insert() drop this layout, so a case must not read l after calling them.
    const TextLayout& l = layout();
    switch (e.keyCode()) {
        case Keyboard::BACKSPACE:
            if (caret_ > 0) erase(caret_ - 1, caret_);
            break;
        case Keyboard::DELETE:
            if (caret_ < plain_.size()) erase(caret_, caret_ + 1);
            break;
        case Keyboard::LEFT:
            // The index is unsigned, so going below 0 must be prevented here; moveCaret() limits
            // only the upper end. The call is made even at 0, which restarts the blinking.
            moveCaret(caret_ > 0 ? caret_ - 1 : 0);
            break;
        case Keyboard::RIGHT:
            moveCaret(caret_ + 1);
            break;
        case Keyboard::HOME:
            moveCaret(l.lines()[l.lineOf(caret_)].firstChar);
            break;
        case Keyboard::END:
            moveCaret(l.lineEnd(l.lineOf(caret_)));
            break;
        case Keyboard::ENTER:
            if (multiline_) insert(U"\n");
            break;
        default:
            break;
    }
}

void TextField::onText(TextEvent& e) {
    if (type_ != Type::Input || e.target() != this) return;
    // Cancelled even when insert() then keeps none of the characters.
    e.preventDefault();
    insert(Utf8::decode(e.text()));
}

void TextField::moveCaret(std::size_t index) {
    index = std::min(index, plain_.size());
    restartBlink();
    // version_ rises only for a real move; the restarted blink reaches contentVersion() through
    // its lowest bit.
    if (index != caret_) {
        caret_ = index;
        ++version_;
    }
    keepCaretVisible();
}

// Scrolls just far enough to bring the caret between the gutters and leaves the scroll alone when
// it is already there. Fields that are wrapped or not for input go back to 0.
void TextField::keepCaretVisible() {
    double scroll = 0;
    if (type_ == Type::Input && !wordWrap_) {
        const TextLayout& l = layout();
        const double x = l.caretX(caret_);
        const double left = TextLayout::GUTTER, right = l.width() - TextLayout::GUTTER;
        scroll = scrollH_;
        // Rounding up here and down below puts the caret inside the edge: with right at 98, a
        // caret at 130.4 gives ceil(32.4) = 33 and shows at 97.4.
        if (x - scroll > right) scroll = std::ceil(x - right);
        if (x - scroll < left) scroll = std::floor(x - left);
        // The furthest useful scroll. After a deletion this limit shrinks and pulls the text back,
        // so no needless gap stays at its end.
        const double most = std::max(0.0, std::ceil(l.textWidth() + 2 * TextLayout::GUTTER - l.width()));
        scroll = std::clamp(scroll, 0.0, most);
    }
    if (scroll == scrollH_) return;
    scrollH_ = scroll;
    ++version_;
}

void TextField::insert(std::u32string typed) {
    // Done before counting, so that "\r\n" uses up one character of maxChars_ and not two.
    typed = StyledText::withLineBreaks(typed);
    std::u32string kept;
    for (char32_t c : typed)
        if (c == U'\n' ? multiline_ : !isControl(c)) kept.push_back(c);
    if (maxChars_ > 0) {
        const std::size_t limit = static_cast<std::size_t>(maxChars_);
        // With a limit of 10 and 8 characters present, 5 typed ones are cut to 2. The comparison
        // comes first because a text set by code may exceed the limit, and the unsigned
        // subtraction would wrap.
        kept.resize(std::min(kept.size(), plain_.size() < limit ? limit - plain_.size() : 0));
    }
    if (kept.empty()) return;
    // Needs caret_ to be at most the text's length, which restyle() and moveCaret() ensure.
    plain_.insert(caret_, kept);
    caret_ += kept.size();
    edited();
}

// Removes the characters from from up to but not including to; callers pass a range within the
// text.
void TextField::erase(std::size_t from, std::size_t to) {
    plain_.erase(from, to - from);
    caret_ = from;
    edited();
}

// The common end of insert() and erase(), which have already changed plain_ and caret_. Setters do
// not come through here, so text set by code dispatches no change event.
void TextField::edited() {
    // Typing turns HTML into plain text in the default format.
    html_ = false;
    source_.clear();
    restyle();
    restartBlink();
    // Must follow restyle(), since it measures the caret in the new layout.
    keepCaretVisible();
    // Dispatched last, so that a listener finds the text, caret and scroll already up to date.
    dispatchEvent(Event(Event::CHANGE, true));
}

}  // namespace platform
