// The spray canvas on a draw area of 1520 x 440 canvas units (a pad of 800 x 300 with a draw area of
// 760 x 220, at the zoom factor 2): a frame of a live stroke (a segment of width 40 with blur 12), by
// zoom and by the number of strokes flattened before, alone and with the stage redrawn where it changed;
// the flatten at a stroke's end; the two output pictures; and the memory the canvas holds.
//
// A stroke frame reports, besides its time, the canvas units it changed ("dirty_px") and its time as a
// multiple of copying that many pixels once ("x_copy"), the least any frame could cost.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "games/view/paint/CanvasView.h"
#include "games/view/paint/StrokeLayer.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/render/CpuRenderer.h"

namespace {

using games::CanvasView;

std::shared_ptr<platform::BitmapData> padArt() {
    auto art = std::make_shared<platform::BitmapData>(800, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 800; ++x)
            art->setPixel32(x, y,
                            0xFF000000 | static_cast<std::uint32_t>((x * 255 / 800) << 16) |
                                static_cast<std::uint32_t>((y * 255 / 300) << 8) | 0x60);
    return art;
}

struct CanvasScene {
    platform::Runtime runtime{std::make_shared<platform::ManualClock>()};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1920, 1080);
    std::shared_ptr<CanvasView> canvas;
    platform::CpuRenderer renderer;
    int step = 0;

    explicit CanvasScene(double zoom) {
        auto holder = std::make_shared<platform::Sprite>();
        auto pad = std::make_shared<platform::Bitmap>(padArt(), true);
        pad->setScale(2);
        holder->addChild(pad);
        holder->setMouseEnabled(false);
        holder->setMouseChildren(false);
        canvas = std::make_shared<CanvasView>(100, 100, 0, 0, nullptr);
        canvas->addEventListener<platform::MouseEvent>(
            platform::MouseEvent::MOUSE_DOWN,
            std::function<void(platform::MouseEvent&)>(
                [this](platform::MouseEvent& e) { canvas->onPaintStart(e); }));
        stage->addChild(canvas);
        canvas->updateCanvasSize(1520, 440, 40, 20, holder, nullptr, nullptr, false, 0.5);
        canvas->setPaintMode(CanvasView::MODE_RAW);
        canvas->setSize(40);
        canvas->setBlur(12);
        canvas->setAlphaValue(0.8);
        canvas->setZoom(zoom);
        // As the paint screen moves a zoomed canvas: the strokes' circle in the middle of the stage.
        canvas->setX(960 - (700 + 40) * zoom);
        canvas->setY(540 - (220 + 20) * zoom);
        canvas->captureImage();
        renderer.render(*stage);
    }

    // Draw-area points along a circle, 20 units apart, in stage pixels.
    platform::Point next() {
        const double a = ++step * 20.0 / 100;
        return canvas->canvasContainer()->localToGlobal({700 + 100 * std::cos(a), 220 + 100 * std::sin(a)});
    }
    void frame() { runtime.loop().advance(platform::RunLoop::frameIntervalMs()); }
    void startStroke() {
        const platform::Point p = next();
        stage->input().press(p.x, p.y);
    }
    void stroke(int segments) {
        startStroke();
        for (int i = 0; i < segments; ++i) {
            const platform::Point p = next();
            stage->input().move(p.x, p.y);
            frame();
        }
        stage->input().release(0, 0);
        frame();
    }
};

// Seconds per copy of a rectangle of about pixels pixels between two bitmaps of width x height.
double copySeconds(double pixels, int width = 1520, int height = 440) {
    const int side = std::clamp(static_cast<int>(std::lround(std::sqrt(pixels))), 1, std::min(width, height));
    const int across = std::max(1, std::min(width, static_cast<int>(std::lround(pixels / side))));
    const platform::BitmapData from(width, height, 0xC0FF0033);
    platform::BitmapData to(width, height);
    const int rounds = std::clamp(static_cast<int>(2e9 / std::max(pixels, 1.0) / 100), 50, 20000);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        const int x = (i * 37) % std::max(1, width - across), y = (i * 13) % std::max(1, height - side);
        to.copyPixels(from, {x, y, across, side}, x, y);
        benchmark::DoNotOptimize(to.pixels());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void strokeFrame(benchmark::State& state, bool onScreen) {
    CanvasScene scene(static_cast<double>(state.range(0)) / 100);
    for (int i = 0; i < state.range(1); ++i)
        scene.stroke(20);
    scene.startStroke();
    double dirty = 0;
    for (auto _ : state) {
        const auto& layer = *scene.canvas->canvasItems().back()->bitmapData();
        const std::uint64_t before = layer.version();
        const platform::Point p = scene.next();
        scene.stage->input().move(p.x, p.y);
        scene.frame();
        if (onScreen) benchmark::DoNotOptimize(scene.renderer.render(*scene.stage));
        state.PauseTiming();
        dirty += static_cast<double>(layer.changedSince(before).area());
        state.ResumeTiming();
    }
    const double perFrame = dirty / static_cast<double>(state.iterations());
    state.counters["dirty_px"] = perFrame;
    state.counters["x_copy"] =
        benchmark::Counter(copySeconds(perFrame) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Args: zoom in per cent, strokes flattened before.
void BM_CanvasStrokeFrame(benchmark::State& state) {
    strokeFrame(state, false);
}
void BM_CanvasStrokeFrameOnScreen(benchmark::State& state) {
    strokeFrame(state, true);
}

// Drawing a live stroke frame on screen at a zoom (Arg: per cent): the render alone, beside copying the
// stage area it redraws ("screen_px") once in a frame of the stage's size.
void BM_CanvasStrokeOnScreen(benchmark::State& state) {
    CanvasScene scene(static_cast<double>(state.range(0)) / 100);
    scene.startStroke();
    double redrawn = 0, seconds = 0;
    for (auto _ : state) {
        const platform::Point p = scene.next();
        scene.stage->input().move(p.x, p.y);
        scene.frame();
        const auto start = std::chrono::steady_clock::now();
        const auto areas = scene.renderer.render(*scene.stage);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        seconds += took;
        for (const auto& a : areas)
            redrawn += static_cast<double>(a.area());
    }
    const double perFrame = redrawn / static_cast<double>(state.iterations());
    state.counters["screen_px"] = perFrame;
    state.counters["x_copy"] =
        seconds / static_cast<double>(state.iterations()) / copySeconds(perFrame, 1920, 1080);
}

// The frame that ends a stroke of 40 segments: its end and the flatten into a snapshot.
void BM_CanvasFlatten(benchmark::State& state) {
    CanvasScene scene(1);
    for (auto _ : state) {
        state.PauseTiming();
        scene.startStroke();
        for (int i = 0; i < 40; ++i) {
            const platform::Point p = scene.next();
            scene.stage->input().move(p.x, p.y);
            scene.frame();
        }
        scene.stage->input().release(0, 0);
        state.ResumeTiming();
        scene.frame();
    }
}

void BM_CanvasGetDrawing(benchmark::State& state) {
    CanvasScene scene(1);
    scene.stroke(40);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.canvas->getDrawing());
}

void BM_CanvasGetDrawingWithBackground(benchmark::State& state) {
    CanvasScene scene(1);
    scene.stroke(40);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.canvas->getDrawingWithBackground());
}

double heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

// Heap the canvas's paint holds with a full history, between strokes and in the middle of one;
// "peak_MiB" adds the snapshot a flatten makes before it drops the oldest.
void BM_CanvasMemory(benchmark::State& state) {
    const double snapshot = 1520.0 * 440 * 4;
    for (auto _ : state) {
        CanvasScene scene(1);
        const double base = heapInUse() - snapshot;  // all but the first snapshot
        for (int i = 0; i < 10; ++i)
            scene.stroke(20);
        const double between = heapInUse() - base;
        scene.startStroke();
        scene.frame();
        const double during = heapInUse() - base;
        state.counters["between_MiB"] = between / (1 << 20);
        state.counters["stroke_MiB"] = during / (1 << 20);
        state.counters["peak_MiB"] = (during + snapshot) / (1 << 20);
        state.counters["snapshots"] = static_cast<double>(scene.canvas->historyImages().size());
    }
}

}  // namespace

BENCHMARK(BM_CanvasStrokeFrame)->ArgsProduct({{50, 100, 200, 400}, {0, 20}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasStrokeFrameOnScreen)
    ->ArgsProduct({{50, 100, 200}, {0, 20}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasStrokeOnScreen)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasFlatten)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasGetDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasGetDrawingWithBackground)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
