#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/log/Logger.h"
#include "platform/render/CpuRenderer.h"

namespace platform {

// The host of tests and scripted runs: no window, time on the runtime's manual clock, pointer input
// injected in stage pixels, and the stage drawn by the CPU renderer when asked for (screenshots).
class HeadlessHost {
public:
    // The runtime must run on a manual clock.
    HeadlessHost(Runtime& runtime, std::shared_ptr<Stage> stage);

    Stage& stage() { return *stage_; }
    RunLoop& loop() { return runtime_.loop(); }

    // Moves program time on, running every timer and frame on the way.
    void wait(double ms);
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    // Press and release at one point, at once.
    void click(double x, double y);
    // Press at the start, move along the line once per frame for ms, release at the end.
    void drag(double x1, double y1, double x2, double y2, double ms);
    void resize(int width, int height);
    // A key by its name (Keyboard::codeOf), and typed text, for the object with focus.
    void key(const std::string& name, bool down);
    void type(const std::string& text);

    // The stage as it shows now.
    const BitmapData& frame();
    // Writes the stage as a PNG; false with the reason on failure.
    bool screenshot(const std::filesystem::path& file, std::string& error);

private:
    Runtime& runtime_;
    std::shared_ptr<Stage> stage_;
    CpuRenderer renderer_;
    Logger log{"platform.host.headless::HeadlessHost"};
};

}  // namespace platform
