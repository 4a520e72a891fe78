// Composing frames of typical content on the CPU: a full-stage background picture, ten pictures with
// alpha (some turned or scaled, one faded), and one blurred layer (a spray stroke), beside a plain
// copy of a frame of the same size; and redrawing one 64 x 64 area that changed.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/core/ManualClock.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/BlurFilter.h"
#include "platform/render/CpuRenderer.h"

namespace {

// Red grows with x and green with y while blue stays fixed, so neighbouring pixels differ. x * 255
// / w stays below 255 for x < w (at w = 160 the last column gives 253), so no channel spills into
// the next. alpha has to fit in 8 bits too, as it is shifted into the top byte.
std::shared_ptr<platform::BitmapData> gradient(int w, int h, std::uint32_t alpha) {
    auto b = std::make_shared<platform::BitmapData>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->setPixel32(x, y,
                          (alpha << 24) | (static_cast<std::uint32_t>(x * 255 / w) << 16) |
                              (static_cast<std::uint32_t>(y * 255 / h) << 8) | 0x60);
    return b;
}

// The members are built in the order they are declared, so the runtime exists before the stage and
// its contents, and is destroyed after them.
struct Scene {
    platform::Runtime runtime{std::make_shared<platform::ManualClock>()};
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::Bitmap> changing;
    platform::CpuRenderer renderer;

    Scene(int w, int h) : stage(std::make_shared<platform::Stage>(w, h)) {
        stage->addChild(std::make_shared<platform::Bitmap>(gradient(w, h, 0xFF)));
        const auto picture = gradient(160, 120, 0xC0);
        for (int i = 0; i < 10; ++i) {
            auto p = std::make_shared<platform::Bitmap>(picture, true);
            // Two rows of five pictures, spread over the stage. At 1280 x 768 the columns start at
            // 40, 300, 560, 820 and 1080 and the rows at 30 and 598.
            p->setX(40 + (i % 5) * (w - 240) / 4.0);
            p->setY(30 + (i / 5) * (h - 200) / 1.0);
            // Pictures 1, 4 and 7 are turned by 12, 48 and 84 degrees, 2, 5 and 8 are enlarged,
            // and 0, 3, 6 and 9 stay plain. Picture 4 is also the faded one, so it combines
            // turning with an alpha of 0.5.
            if (i % 3 == 1) p->setRotation(12 * i);
            if (i % 3 == 2) p->setScale(1.3);
            if (i == 4) p->setAlpha(0.5);
            stage->addChild(p);
        }
        auto stroke = std::make_shared<platform::Shape>();
        stroke->graphics().lineStyle(22, 0xFF0033);
        stroke->graphics().moveTo(w * 0.2, h * 0.5);
        // The line runs from 0.2 to 0.8 of the width in 40 segments and swings by up to a fifth of
        // the height around the middle.
        for (int k = 1; k <= 40; ++k)
            stroke->graphics().lineTo(w * (0.2 + 0.6 * k / 40), h * (0.5 + 0.2 * std::sin(k * 0.3)));
        stroke->setFilters({std::make_shared<platform::BlurFilter>(4, 4, 3)});
        stage->addChild(stroke);
        changing =
            std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(64, 64, 0xFF336699));
        changing->setX(w - 100);
        changing->setY(20);
        stage->addChild(changing);
        // The first frame is drawn here, outside the timing loops, so BM_RedrawDirty64 starts from
        // a composed frame with only its own change left to redraw.
        renderer.render(*stage);
    }
};

void BM_ComposeFullFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        // Nothing in the scene changes between iterations, so the whole frame has to be marked for
        // redrawing each time.
        scene.renderer.invalidateAll();
        benchmark::DoNotOptimize(scene.renderer.render(*scene.stage));
    }
    // Items are pixels, as in BM_CopyFrame, so the two rates can be compared directly at the same
    // size.
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

void BM_CopyFrame(benchmark::State& state) {
    const platform::BitmapData from(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                    0xFF123456);
    platform::BitmapData to(from.width(), from.height());
    for (auto _ : state) {
        to.copyPixels(from, from.rect(), 0, 0);
        benchmark::DoNotOptimize(to.pixels());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

void BM_RedrawDirty64(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::uint32_t colour = 0;
    for (auto _ : state) {
        // The counter gives the pixel another colour on each iteration, so every frame has a real
        // change to show; the OR keeps the pixel opaque.
        scene.changing->bitmapData()->setPixel32(10, 10, 0xFF000000 | ++colour);
        benchmark::DoNotOptimize(scene.renderer.render(*scene.stage));
    }
}

}  // namespace

BENCHMARK(BM_ComposeFullFrame)
    ->Args({800, 480})
    ->Args({1280, 768})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFrame)
    ->Args({800, 480})
    ->Args({1280, 768})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawDirty64)->Args({1280, 768})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
