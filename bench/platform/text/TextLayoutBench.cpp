// Laying out the message box's kind of message: a heading and a body with links, wrapped at 300.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "platform/text/GlyphCache.h"
#include "platform/text/HtmlParser.h"
#include "platform/text/TextLayout.h"

namespace {

const char* const kMessage =
    "<h1>Hey Dude</h1>Did you know? Get more of Murovant and visit our website <a "
    "href='https://murovant.example'>murovant.example</a> to see rates and comments from other writers. You "
    "also can join our weekly battles. <a href='https://murovant.example'>Click here to go to website</a>"
    "\n\n<p>Attention: Your bombings will not be saved. If you want to save and share your bombings you have "
    "to "
    "<a href='/users/sign_up'><b>register</b></a> first.</p>";

struct MessageBox {
    platform::FontRegistry fonts{platform::FontRegistry::folderSource(MUROVANT_CONTENT_DIR)};
    platform::StyleSheet sheet;
    platform::TextFormat drawn;
    platform::TextLayout::Options options;

    MessageBox() {
        std::string error;
        if (!fonts.loadDefaults(&error) ||
            !sheet.parseCSS("h1 { font-weight: bold; font-size: 14; color: #0099ff; leading: 10 }"
                            "h2 { font-weight: bold; font-size: 14; color: #FF004D; leading: 10 }",
                            &error)) {
            std::fprintf(stderr, "text bench: %s\n", error.c_str());
            std::abort();
        }
        drawn.size = 12;
        drawn.color = 0x333333;
        options.width = 300;
        options.wordWrap = true;
        options.autoSize = platform::TextLayout::AutoSize::Left;
    }
    platform::StyledText parse() const { return platform::HtmlParser(drawn, &sheet).parse(kMessage); }
};

const MessageBox& box() {
    static const MessageBox b;
    return b;
}

void ParseAndLayOutMessage(benchmark::State& state) {
    const MessageBox& b = box();
    for (auto _ : state) {
        const platform::TextLayout layout = platform::TextLayout::layout(b.parse(), b.fonts, b.options);
        benchmark::DoNotOptimize(layout.height());
    }
}
BENCHMARK(ParseAndLayOutMessage);

void LayOutParsedMessage(benchmark::State& state) {
    const MessageBox& b = box();
    const platform::StyledText text = b.parse();
    for (auto _ : state) {
        const platform::TextLayout layout = platform::TextLayout::layout(text, b.fonts, b.options);
        benchmark::DoNotOptimize(layout.glyphs().data());
    }
}
BENCHMARK(LayOutParsedMessage);

// The first drawing of a message: every glyph's mask from an empty cache.
void RasterizeMessageGlyphs(benchmark::State& state) {
    const MessageBox& b = box();
    const platform::TextLayout layout = platform::TextLayout::layout(b.parse(), b.fonts, b.options);
    for (auto _ : state) {
        platform::GlyphCache cache;
        for (const auto& g : layout.glyphs()) {
            const auto& f = layout.formats()[g.format];
            benchmark::DoNotOptimize(cache.mask(*f.font, g.id, f.format.size));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(layout.glyphs().size()));
}
BENCHMARK(RasterizeMessageGlyphs);

}  // namespace
