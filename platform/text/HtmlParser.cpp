/*
 * Turns an HTML fragment into styled text without ever rejecting input: what is not a complete tag
 * stays as text. The parser cuts the fragment into text runs, comments, declarations and tags;
 * runs are decoded from entities, and both runs and tags go to a Builder in reading order. The
 * Builder keeps a stack of open elements, each with its finished format, so the top of the stack
 * styles the next text. Line breaks around blocks are held back until more text comes, which ties
 * the order of its steps together.
 */
#include "platform/text/HtmlParser.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/Utf8.h"

namespace platform {

namespace {

struct Tag {
    std::string name;
    bool closing = false;
    bool selfClosing = false;
    std::map<std::string, std::string> attributes;

    // Null means the attribute is absent, which callers tell apart from an empty value. The key
    // must be lower case, as readTag() stores it.
    const std::string* attribute(const char* key) const {
        auto it = attributes.find(key);
        return it == attributes.end() ? nullptr : &it->second;
    }
};

bool isNameStart(char c) {
    // The cast matters: bytes of UTF-8 letters can be negative as char, which the ctype functions
    // do not accept.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The code point of an entity's body ("amp", "#38", "#x26"), or nothing for one it does not know.
std::optional<char32_t> entity(std::string_view body) {
    // Names match exactly, so "&AMP;" is not an entity here.
    static const std::map<std::string_view, char32_t> named = {
        {"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}, {"nbsp", 0xA0}};
    // A lone "#" takes this path too and finds no name, so body[1] exists below.
    if (body.size() < 2 || body[0] != '#') {
        auto it = named.find(body);
        if (it == named.end()) return std::nullopt;
        return it->second;
    }
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        // Stop growing past the code point range; the value is refused below either way.
        if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
    }
    // A number that is no valid character becomes the replacement character, whereas bad digits
    // above leave the text as it was written.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return Utf8::REPLACEMENT;
    return static_cast<char32_t>(value);
}

// Text with its entities replaced; an '&' that starts no known entity stays as it is.
std::u32string decode(std::string_view text) {
    std::u32string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t amp = text.find('&', pos);
        out += Utf8::decode(
            text.substr(pos, amp == std::string_view::npos ? std::string_view::npos : amp - pos));
        if (amp == std::string_view::npos) break;
        const std::size_t semicolon = text.find(';', amp + 1);
        std::optional<char32_t> cp;
        // The body may have at most 31 characters, so a plain '&' is not paired with a semicolon
        // far along in the text.
        if (semicolon != std::string_view::npos && semicolon - amp <= 32)
            cp = entity(text.substr(amp + 1, semicolon - amp - 1));
        if (cp) {
            out.push_back(*cp);
            // The result is not decoded again: "&amp;lt;" gives the text "&lt;".
            pos = semicolon + 1;
        } else {
            out.push_back(U'&');
            // Only the '&' is used up, so an entity soon after it is still found: "&x &amp;" gives
            // "&x &".
            pos = amp + 1;
        }
    }
    return out;
}

// Reads the tag that starts at html[at] == '<'. False when the text there is no complete tag.
bool readTag(std::string_view html, std::size_t at, Tag& tag, std::size_t& end) {
    std::size_t p = at + 1;
    if (p < html.size() && html[p] == '/') {
        tag.closing = true;
        ++p;
    }
    const std::size_t nameStart = p;
    // This keeps "a < b" and "<3" as text.
    if (p >= html.size() || !isNameStart(html[p])) return false;
    while (p < html.size() && isNameChar(html[p]))
        ++p;
    tag.name = lower(std::string(html.substr(nameStart, p - nameStart)));
    while (p < html.size()) {
        const char c = html[p];
        if (isBlank(c)) {
            ++p;
        } else if (c == '>') {
            end = p + 1;
            return true;
        } else if (c == '/' && p + 1 < html.size() && html[p + 1] == '>') {
            tag.selfClosing = true;
            end = p + 2;
            return true;
        } else if (!isNameChar(c)) {
            ++p;  // stray characters between attributes
        } else {
            const std::size_t keyStart = p;
            while (p < html.size() && isNameChar(html[p]))
                ++p;
            std::string key = lower(std::string(html.substr(keyStart, p - keyStart)));
            while (p < html.size() && isBlank(html[p]))
                ++p;
            std::string value;
            // An attribute without '=' is stored with an empty value.
            if (p < html.size() && html[p] == '=') {
                ++p;
                while (p < html.size() && isBlank(html[p]))
                    ++p;
                if (p < html.size() && (html[p] == '\'' || html[p] == '"')) {
                    // A quoted value may contain '>', so the search is for the same quote. If it
                    // never comes, the whole tag is treated as text.
                    const std::size_t close = html.find(html[p], p + 1);
                    if (close == std::string_view::npos) return false;
                    value = Utf8::encode(decode(html.substr(p + 1, close - p - 1)));
                    p = close + 1;
                } else {
                    const std::size_t valueStart = p;
                    // A slash belongs to an unquoted value: in "<a href=x/>" the value is "x/" and
                    // the tag is not self-closing.
                    while (p < html.size() && !isBlank(html[p]) && html[p] != '>')
                        ++p;
                    value = Utf8::encode(decode(html.substr(valueStart, p - valueStart)));
                }
            }
            // When an attribute is repeated, the first one counts, as emplace does not overwrite.
            tag.attributes.emplace(std::move(key), std::move(value));
        }
    }
    return false;
}

// Builds the styled text while the parser walks the fragment.
class Builder {
public:
    // The root format and the style sheet are kept by reference and pointer, so both must outlive
    // the builder. The sheet may be null.
    Builder(const TextFormat& root, const StyleSheet* sheet) : out_(root), root_(root), sheet_(sheet) {}

    void text(std::u32string_view text) {
        // Hidden text leaves before the flush, so a waiting break stays for the next visible text.
        if (text.empty() || hidden()) return;
        flushBreak();
        out_.append(text, format(), link());
        // Text that ends its own line needs no further break from a block after it.
        atLineStart_ = text.back() == U'\n' || text.back() == U'\r';
    }

    void tag(const Tag& tag) {
        // A break has no content and never enters the stack; "</br>" breaks the line as well.
        if (tag.name == "br") {
            lineBreak();
        } else if (tag.closing) {
            close(tag.name);
        } else {
            // The element is closed only if it was opened, or the call would close an outer
            // element of the same name.
            if (open(tag) && tag.selfClosing) close(tag.name);
        }
    }

    // A break still waiting is dropped here. The text is moved out, so the builder is used up.
    StyledText finish() { return std::move(out_); }

private:
    // Each element holds the complete format that applies inside it, so closing it just uncovers
    // the one below.
    struct Element {
        std::string name;
        TextFormat format;
        int link;
        bool block;
        bool hidden;
    };

    const TextFormat& format() const { return open_.empty() ? root_ : open_.back().format; }
    int link() const { return open_.empty() ? -1 : open_.back().link; }
    bool hidden() const { return !open_.empty() && open_.back().hidden; }

    void lineBreak() {
        if (hidden()) return;
        // A waiting break comes before the explicit one: "<p>a</p><br>b" leaves an empty line
        // between a and b, while "<p>a<br></p>b" does not.
        flushBreak();
        out_.append(U"\n", format());
        atLineStart_ = true;
    }

    // A block ends the line it follows; the break waits for the next text, so that a block at the end
    // adds no empty line.
    void blockBoundary() {
        // Nothing is owed at the start of a line, and "</p><p>" asks twice but gets one break.
        if (atLineStart_ || pendingBreak_ || hidden()) return;
        pendingBreak_ = true;
        // The format is saved now because the stack may have changed by the time the break is
        // written.
        pendingFormat_ = format();
    }

    void flushBreak() {
        if (!pendingBreak_) return;
        pendingBreak_ = false;
        out_.append(U"\n", pendingFormat_);
        atLineStart_ = true;
    }

    // False when the element was not opened (too deep).
    bool open(const Tag& tag) {
        const bool heading = tag.name == "h1" || tag.name == "h2";
        // A new block ends an open paragraph, as in HTML.
        if (heading || tag.name == "p")
            for (const auto& e : open_)
                if (e.name == "p") {
                    // close() erases from open_, so the loop must stop at once; its iterators are
                    // no longer valid.
                    close("p");
                    break;
                }
        if (open_.size() >= HtmlParser::MAX_DEPTH) return false;

        // Format, link and hiding pass down from the parent; being a block does not.
        Element e{tag.name, format(), link(), heading || tag.name == "p", hidden()};
        if (heading || tag.name == "b") e.format.bold = true;
        TextStyle style;
        if (sheet_) {
            // The order decides which style prevails: the tag's own style is merged first, then
            // the classes as written, and attributes are applied last.
            if (const TextStyle* s = sheet_->style(tag.name)) style.merge(*s);
            if (const std::string* classes = tag.attribute("class")) {
                std::size_t start = 0;
                while (start < classes->size()) {
                    std::size_t end = classes->find_first_of(" \t\n", start);
                    if (end == std::string::npos) end = classes->size();
                    // Blanks in a row make empty parts, which are skipped. class="a b" looks up
                    // ".a" and then ".b".
                    if (end > start)
                        if (const TextStyle* s = sheet_->style("." + classes->substr(start, end - start)))
                            style.merge(*s);
                    start = end + 1;
                }
            }
        }
        style.applyTo(e.format);
        if (style.display) {
            e.block = *style.display == TextStyle::Display::Block;
            // Inside a hidden element nothing can become visible again, whatever its own display
            // says.
            e.hidden = e.hidden || *style.display == TextStyle::Display::None;
        }
        applyAttributes(tag, e.format);
        if (tag.name == "a")
            if (const std::string* href = tag.attribute("href")) {
                const std::string* target = tag.attribute("target");
                // An "a" without href keeps the link of the element around it.
                e.link = out_.addLink({*href, target ? *target : std::string()});
            }
        // This must come before the push: the break belongs to the text outside, so it takes the
        // parent's format and visibility.
        if (e.block) blockBoundary();
        open_.push_back(std::move(e));
        return true;
    }

    static void applyAttributes(const Tag& tag, TextFormat& format) {
        if (tag.name == "font") {
            if (const std::string* face = tag.attribute("face"); face && !face->empty()) format.font = *face;
            if (const std::string* size = tag.attribute("size"); size && !size->empty()) {
                // A signed size is added to the inherited one: 12 with a value of -20 makes -8,
                // which clampSize() raises to 1.
                const bool relative = (*size)[0] == '+' || (*size)[0] == '-';
                if (auto value = TextStyle::parsePixels(*size))
                    format.size = Font::clampSize(relative ? format.size + *value : *value);
            }
            if (const std::string* color = tag.attribute("color"))
                if (auto value = TextStyle::parseColor(*color)) format.color = *value;
        }
        // Alignment is read on every element, not just on "font"; a value that cannot be parsed
        // changes nothing.
        if (const std::string* align = tag.attribute("align"))
            if (auto value = TextStyle::parseAlign(*align)) format.align = *value;
    }

    void close(const std::string& name) {
        std::size_t at = open_.size();
        // The innermost element of that name is meant, and whatever was opened inside it closes
        // too: after "<b><i>x</b>" neither bold nor italic elements remain open.
        while (at > 0 && open_[at - 1].name != name)
            --at;
        if (at == 0) return;  // a stray closing tag
        bool block = false;
        for (std::size_t i = at - 1; i < open_.size(); ++i)
            block = block || open_[i].block;
        // Done before the erase, so format() and hidden() still describe the innermost element
        // being closed.
        if (block) blockBoundary();
        open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(at - 1), open_.end());
    }

    StyledText out_;
    const TextFormat& root_;
    const StyleSheet* sheet_;
    std::vector<Element> open_;
    // True at first, so a block that opens the fragment adds no empty line.
    bool atLineStart_ = true;
    bool pendingBreak_ = false;
    TextFormat pendingFormat_;
};

}  // namespace

StyledText HtmlParser::parse(std::string_view html) const {
    Builder builder(defaultFormat_, sheet_);
    std::size_t i = 0;
    // Every branch moves i forward by at least one character, so the loop ends on any input.
    while (i < html.size()) {
        if (html[i] != '<') {
            const std::size_t next = std::min(html.find('<', i), html.size());
            // Runs are cut at '<' before decoding, so "&lt;b&gt;" shows as text and cannot become
            // a tag.
            builder.text(decode(html.substr(i, next - i)));
            i = next;
            continue;
        }
        // Tested before other '!' markup because a comment may contain '>'. An unclosed comment
        // swallows the rest of the fragment.
        if (html.compare(i, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        if (i + 1 < html.size() && (html[i + 1] == '!' || html[i + 1] == '?')) {
            const std::size_t end = html.find('>', i);
            i = end == std::string_view::npos ? html.size() : end + 1;
            continue;
        }
        // A fresh tag is needed each time, as readTag() sets flags only to true and leaves a
        // partly filled tag behind when it fails.
        Tag tag;
        std::size_t end = 0;
        if (readTag(html, i, tag, end)) {
            builder.tag(tag);
            i = end;
        } else {
            builder.text(U"<");
            // Only the '<' is consumed; what follows is read again as ordinary text.
            ++i;
        }
    }
    return builder.finish();
}

// Works byte by byte, which suits UTF-8 because these five characters never occur inside a longer
// sequence. Both quotes are replaced, so the result fits an attribute in either kind, and decode()
// restores all five.
std::string HtmlParser::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

}  // namespace platform
