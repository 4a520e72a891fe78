// The spray canvas's costs: a three-pass box blur per megapixel, one wide round-capped segment into a
// coverage mask, a growing stroke layer taking one more segment, and a painting frame (a blurred live
// stroke on the stage growing by a segment, redrawn where it changed).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/core/ManualClock.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/BlurFilter.h"
#include "platform/render/BoxBlur.h"
#include "platform/render/CpuRenderer.h"
#include "platform/render/StrokeRasterizer.h"

namespace {

void BM_BoxBlur3Passes(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    platform::BitmapData b(side, side);
    for (int y = 0; y < side; y += 16)
        b.fillRect({0, y, side, 8}, 0xFF20A040);
    for (auto _ : state) {
        platform::BoxBlur::apply(b, static_cast<double>(state.range(1)), static_cast<double>(state.range(1)),
                                 3);
        benchmark::DoNotOptimize(b.pixels());
    }
    state.SetItemsProcessed(state.iterations() * side * side);  // pixels per second: 1e6 / rate = s per MP
}

// A super fat cap's widest line (80 px) in 30 px steps, as the pointer moves a frame's way.
void BM_WideSegment(benchmark::State& state) {
    const double width = static_cast<double>(state.range(0));
    platform::CoverageMask mask({0, 0, 1200, 400});
    double x = 100;
    for (auto _ : state) {
        platform::StrokeRasterizer::addSegment(mask, {x, 200}, {x + 30, 210}, width);
        x = x > 1000 ? 100 : x + 30;
    }
}

void BM_StrokeLayerGrows(benchmark::State& state) {
    platform::Runtime runtime(std::make_shared<platform::ManualClock>());
    platform::Shape layer;
    layer.graphics().lineStyle(static_cast<double>(state.range(0)), 0xFF0033);
    layer.graphics().moveTo(100, 200);
    const platform::Matrix at = platform::Matrix::translation(50.5, 20.25);
    const platform::IntRect limit{-256, -256, 1920 + 512, 1080 + 512};
    double x = 100;
    int k = 0;
    for (auto _ : state) {
        x += 3;
        layer.graphics().lineTo(x, 200 + 150 * std::sin(++k * 0.05));
        benchmark::DoNotOptimize(layer.graphics().rasterize(at, limit, false).pixels.pixels());
        if (x > 1700) {
            state.PauseTiming();
            layer.graphics().clear();
            layer.graphics().lineStyle(static_cast<double>(state.range(0)), 0xFF0033);
            layer.graphics().moveTo(100, 200);
            x = 100;
            state.ResumeTiming();
        }
    }
}

void BM_PaintingFrame(benchmark::State& state) {
    platform::Runtime runtime(std::make_shared<platform::ManualClock>());
    auto stage = std::make_shared<platform::Stage>(1280, 768);
    auto layer = std::make_shared<platform::Shape>();
    layer->setFilters({std::make_shared<platform::BlurFilter>(8, 8, 3)});
    layer->setAlpha(0.8);
    stage->addChild(layer);
    platform::CpuRenderer renderer;
    auto restart = [&] {
        layer->graphics().clear();
        layer->graphics().lineStyle(40, 0xFF0033);
        layer->graphics().moveTo(100, 300);
    };
    restart();
    renderer.render(*stage);
    double x = 100;
    int k = 0;
    for (auto _ : state) {
        x += 6;
        layer->graphics().lineTo(x, 300 + 150 * std::sin(++k * 0.05));
        benchmark::DoNotOptimize(renderer.render(*stage));
        if (x > 1100) {
            state.PauseTiming();
            restart();
            renderer.render(*stage);
            x = 100;
            state.ResumeTiming();
        }
    }
}

}  // namespace

BENCHMARK(BM_BoxBlur3Passes)->ArgsProduct({{1024}, {1, 2, 4, 5, 8, 12, 30}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideSegment)->Arg(22)->Arg(80)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokeLayerGrows)->Arg(22)->Arg(80)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintingFrame)->Unit(benchmark::kMicrosecond);
