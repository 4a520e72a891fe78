#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/log/Logger.h"
#include "platform/render/CpuRenderer.h"

namespace platform {

class CurlHttpClient;

// The host of tests and scripted runs: no window, time on the runtime's manual clock, pointer input
// injected in stage pixels, and the stage drawn by the CPU renderer when asked for (screenshots).
//
// The manual clock races ahead of real answers. With the run's HTTP client given, settle() holds the
// clock until every request (and so every load over HTTP) has its answer, and the network wait makes
// every wait do that before each timer and frame on the way, so a script can drive a login or a
// gallery as if the server answered at once. Each hold is bounded in real time; the first that
// reaches its bound is the run's network failure, naming what was still outstanding, and later waits
// go on without holding.
class HeadlessHost {
public:
    static constexpr double kDefaultNetworkLimitMs = 30000;

    // The runtime must run on a manual clock.
    HeadlessHost(Runtime& runtime, std::shared_ptr<Stage> stage);

    Stage& stage() { return *stage_; }
    RunLoop& loop() { return runtime_.loop(); }

    // The client whose requests the holds wait for, and the real time a hold may take at most (null:
    // nothing is held).
    void setNetwork(CurlHttpClient* http, double limitMs = kDefaultNetworkLimitMs);
    // On: every wait holds the clock while a request is outstanding. Off (the default): the plain
    // manual clock, for stalls and time-outs.
    void setNetworkWait(bool on) { networkWait_ = on; }
    // Holds the clock until no request is outstanding, turning the loop at the same program time;
    // false at the bound, with what is still outstanding in error.
    bool settle(std::string& error);
    // Why a hold of the network wait reached its bound; empty while none did.
    const std::string& networkFailure() const { return networkFailure_; }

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
    CurlHttpClient* http_ = nullptr;
    double networkLimitMs_ = kDefaultNetworkLimitMs;
    bool networkWait_ = false;
    std::string networkFailure_;
    CpuRenderer renderer_;
    Logger log{"platform.host.headless::HeadlessHost"};
};

}  // namespace platform
