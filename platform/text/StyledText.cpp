/*
 * Collects text as runs, with append starting a new one only where the format or link changes, and
 * reads them back as one length or one UTF-8 string.
 */
#include "platform/text/StyledText.h"

#include "platform/text/Utf8.h"

namespace platform {

StyledText StyledText::plain(std::string_view utf8, const TextFormat& format) {
    StyledText text(format);
    text.append(Utf8::decode(utf8), format);
    return text;
}

void StyledText::append(std::u32string_view text, const TextFormat& format, int link) {
    // Empty text must not start a run, because empty() looks only at whether runs exist.
    if (text.empty()) return;
    if (runs_.empty() || runs_.back().link != link || runs_.back().format != format)
        runs_.push_back({{}, format, link});
    runs_.back().text += withLineBreaks(text);
}

std::u32string StyledText::withLineBreaks(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '\r' before '\n' is dropped and any other becomes '\n', so "a\r\nb\rc" gives
        // "a\nb\nc".
        if (text[i] != U'\r')
            out.push_back(text[i]);
        else if (i + 1 >= text.size() || text[i + 1] != U'\n')
            out.push_back(U'\n');
    }
    return out;
}

int StyledText::addLink(Link link) {
    links_.push_back(std::move(link));
    return static_cast<int>(links_.size()) - 1;
}

std::size_t StyledText::length() const {
    std::size_t n = 0;
    for (const auto& run : runs_)
        n += run.text.size();
    return n;
}

std::string StyledText::text() const {
    std::string out;
    for (const auto& run : runs_)
        out += Utf8::encode(run.text);
    return out;
}

}  // namespace platform
