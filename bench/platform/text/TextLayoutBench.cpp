// Laying out and drawing the message box's kind of message: a heading and a body with links, wrapped
// at 300.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/core/ManualClock.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/render/CpuRenderer.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/HtmlParser.h"
#include "platform/text/TextField.h"
#include "platform/text/TextLayout.h"

namespace {

const char* const kMessage =
    "<h1>Hey Dude</h1>Did you know? Get more of Murovant and visit our website <a "
    "href='https://murovant.example'>murovant.example</a> to see rates and comments from other writers. You "
    "also can join our weekly battles. <a href='https://murovant.example'>Click here to go to website</a>"
    "\n\n<p>Attention: Your bombings will not be saved. If you want to save and share your bombings you have "
    "to "
    "<a href='/users/sign_up'><b>register</b></a> first.</p>";

// What the layout benchmarks share: the fonts, the style sheet, the base text format and the
// layout options. The constructor aborts if the fonts or the styles fail to load, so no times are
// reported for a message without them.
struct MessageBox {
    platform::FontRegistry fonts{platform::FontRegistry::folderSource(MUROVANT_CONTENT_DIR)};
    std::shared_ptr<platform::StyleSheet> sheet = std::make_shared<platform::StyleSheet>();
    platform::TextFormat drawn;
    platform::TextLayout::Options options;

    MessageBox() {
        std::string error;
        // The style sheet is parsed only once the fonts have loaded, so error describes the first
        // step that failed.
        if (!fonts.loadDefaults(&error) ||
            !sheet->parseCSS("h1 { font-weight: bold; font-size: 14; color: #0099ff; leading: 10 }"
                             "h2 { font-weight: bold; font-size: 14; color: #FF004D; leading: 10 }",
                             &error)) {
            std::fprintf(stderr, "text bench: %s\n", error.c_str());
            std::abort();
        }
        // The format for text that no style changes; the sheet's h1 rule gives the heading size 14
        // and its own colour instead.
        drawn.size = 12;
        drawn.color = 0x333333;
        options.width = 300;
        options.wordWrap = true;
        options.autoSize = platform::TextLayout::AutoSize::Left;
    }
    // Parses the message anew on each call. The parser gets a plain pointer to the sheet, which
    // the box keeps alive.
    platform::StyledText parse() const { return platform::HtmlParser(drawn, sheet.get()).parse(kMessage); }
};

const MessageBox& box() {
    // Built on the first call and then shared. Each benchmark here gets to box() before its timing
    // loop, directly or through MessageStage, so loading the fonts is not timed.
    static const MessageBox b;
    return b;
}

void ParseAndLayOutMessage(benchmark::State& state) {
    const MessageBox& b = box();
    for (auto _ : state) {
        // Parsing is inside the loop here; the time beyond that of LayOutParsedMessage is the cost
        // of the HTML.
        const platform::TextLayout layout = platform::TextLayout::layout(b.parse(), b.fonts, b.options);
        benchmark::DoNotOptimize(layout.height());
    }
}
BENCHMARK(ParseAndLayOutMessage);

void LayOutParsedMessage(benchmark::State& state) {
    const MessageBox& b = box();
    // Parsed once, before the loop, so only the layout is timed.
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
        // A cache kept across iterations would already hold the masks from the second one on.
        platform::GlyphCache cache;
        for (const auto& g : layout.glyphs()) {
            // A glyph holds only an index into the layout's formats, where its font and size are
            // found.
            const auto& f = layout.formats()[g.format];
            benchmark::DoNotOptimize(cache.mask(*f.font, g.id, f.format.size));
        }
    }
    // Items are the glyphs of the layout, so a letter that occurs several times counts each time.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(layout.glyphs().size()));
}
BENCHMARK(RasterizeMessageGlyphs);

// The message box's text field on a stage, with the run's fonts and a warm glyph cache.
struct MessageStage {
    platform::Runtime runtime{std::make_shared<platform::ManualClock>()};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    // The initializer runs before the constructor's body provides the fonts. That works because
    // make() only sets properties; the text is set later, by the benchmarks.
    std::shared_ptr<platform::TextField> field = make();
    platform::CpuRenderer renderer;

    MessageStage() {
        auto fonts = std::make_shared<platform::FontRegistry>(
            platform::FontRegistry::folderSource(MUROVANT_CONTENT_DIR));
        // The result needs no check of its own: make() has already called box(), which aborts when
        // the same folder's default fonts fail to load.
        fonts->loadDefaults();
        runtime.provide(fonts);
        field->setX(250);
        field->setY(150);
        stage->addChild(field);
        renderer.render(*stage);
    }
    // Static, so that LayOutAndDrawMessageField can make a new field on each iteration with the
    // same settings as the one on the stage.
    static std::shared_ptr<platform::TextField> make() {
        auto field = std::make_shared<platform::TextField>();
        field->setDefaultTextFormat(box().drawn);
        field->setStyleSheet(box().sheet);
        field->setAutoSize(platform::TextField::AutoSize::Left);
        field->setMultiline(true);
        field->setWordWrap(true);
        field->setWidth(300);
        return field;
    }
};

// A request put into the field: styled, laid out and drawn into the field's picture.
void LayOutAndDrawMessageField(benchmark::State& state) {
    // Needed for its runtime and the fonts provided to it; the fields measured below are not put
    // on its stage.
    MessageStage scene;
    for (auto _ : state) {
        // A new field each time, so there is no picture from an earlier iteration to return.
        const auto field = MessageStage::make();
        field->setHtmlText(kMessage);
        benchmark::DoNotOptimize(field->picture().bitmap);
    }
}
BENCHMARK(LayOutAndDrawMessageField)->Unit(benchmark::kMicrosecond);

// The frame after the box's text changed: the field drawn again and its area composed on the stage.
void RenderChangedMessage(benchmark::State& state) {
    MessageStage scene;
    // The texts differ only by a space at the end. ++k % 2 picks 1, 0, 1 and so on, so each frame
    // sets a text other than the one the field holds, at nearly the same layout cost.
    const std::string texts[] = {kMessage, std::string(kMessage) + " "};
    std::size_t k = 0;
    for (auto _ : state) {
        scene.field->setHtmlText(texts[++k % 2]);
        benchmark::DoNotOptimize(scene.renderer.render(*scene.stage));
    }
}
BENCHMARK(RenderChangedMessage)->Unit(benchmark::kMicrosecond);

}  // namespace
