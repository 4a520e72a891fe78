// Simple HTML with a style sheet: the input's first line is the sheet's text, the rest the fragment.
#include <string_view>

#include "platform/text/HtmlParser.h"
#include "platform/text/StyleSheet.h"
#include "tests/fuzz/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzRuntime run;
    const std::string_view input = fuzzsupport::FuzzRuntime::text(data, size);
    const std::size_t cut = input.find('\n');
    platform::StyleSheet sheet;
    sheet.parseCSS(input.substr(0, cut));
    const std::string_view html = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
    platform::HtmlParser(platform::TextFormat{}, &sheet).parse(html);
    platform::HtmlParser::escape(html);
    return 0;
}
