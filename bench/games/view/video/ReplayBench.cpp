// A frame of the replay player on the shipped still scene of the Berlin wall (the scene zooming, the
// bombing's picture projected onto the wall and blurred while it is small), in the web edition's replay
// mode through the headless host: the game's frame and the render of what changed ("render_ms" of it),
// beside the budget of a frame at 60 per second. Args: the stage's size and its pixel density in
// thousandths: 1920 x 1080, and the web canvas of a 1920 x 1080 page at a pixel ratio of 2 within the
// pixel budget (2023 x 1138 at 1.054, where the replay's frame falls off pixel edges).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "games/BootLoader.h"
#include "games/Launcher.h"
#include "games/consts/AppConsts.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/host/native/FileStoreBackend.h"
#include "platform/log/LogContext.h"
#include "platform/mvc/Facade.h"
#include "platform/render/CpuRenderer.h"
#include "platform/storage/LocalStorage.h"
#include "platform/system/SystemInfo.h"
#include "platform/text/FontRegistry.h"

namespace {

void BM_ReplayStillFrame(benchmark::State& state) {
    const std::filesystem::path content = MUROVANT_CONTENT_DIR;
    const auto data = std::filesystem::temp_directory_path() / "murovant-bench-replay";
    const auto quiet = std::make_shared<platform::LogContext>();
    const auto before = platform::LogContext::currentShared();
    platform::LogContext::setCurrent(quiet);
    {
        platform::Runtime runtime(std::make_shared<platform::ManualClock>());
        auto sources = std::make_shared<platform::AssetSources>();
        sources->setContent(std::make_shared<platform::ContentFolderSource>(content, runtime.loop()));
        runtime.provide(sources);
        runtime.provide(std::make_shared<platform::SystemInfo>("Linux", "LNX 0,1,0,0"));
        auto fonts =
            std::make_shared<platform::FontRegistry>(platform::FontRegistry::folderSource(content.string()));
        fonts->loadDefaults();
        runtime.provide(fonts);
        runtime.provide(
            std::make_shared<platform::LocalStorage>(std::make_shared<platform::FileStoreBackend>(data)));
        bool booted = false;
        games::BootLoader boot;
        boot.load([&booted](bool) { booted = true; });
        while (!booted)
            runtime.loop().turn();
        auto stage = std::make_shared<platform::Stage>(static_cast<int>(state.range(0)),
                                                       static_cast<int>(state.range(1)));
        stage->setSize(stage->stageWidth(), stage->stageHeight(), static_cast<double>(state.range(2)) / 1000);
        auto app = games::Launcher::launch(
            platform::Edition::Web,
            platform::StartInfo(
                "http://localhost/murovant/",
                {{"mode", "MODE_VIDEO"},
                 {"bombings",
                  R"([{"id": 1, "url": "images/wall_berlin_800.png", "spotId": "wall_berlin"}])"}},
                platform::Edition::Web),
            *stage);
        platform::LogContext::setCurrent(quiet);
        platform::HeadlessHost host(runtime, stage);
        platform::CpuRenderer renderer;
        // The splash, the loading and the player's fade-in: the zoom of the first step is under way.
        host.wait(6000);
        renderer.render(*stage);
        double rendering = 0;
        for (auto _ : state) {
            host.wait(platform::RunLoop::frameIntervalMs());
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(renderer.render(*stage));
            rendering += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        state.counters["render_ms"] = rendering * 1000 / static_cast<double>(state.iterations());
        state.counters["budget_ms"] = platform::RunLoop::frameIntervalMs();
        platform::Facade::removeCore(games::AppConsts::APP_NAME);
    }
    platform::LogContext::setCurrent(before);
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_ReplayStillFrame)
    ->Args({1920, 1080, 1000})
    ->Args({2023, 1138, 1054})
    ->Unit(benchmark::kMillisecond);
