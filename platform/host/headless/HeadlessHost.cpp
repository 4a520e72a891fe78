/*
 * Drives a stage and its run loop from code, on a manual clock. Pointer, key and text calls go
 * straight to the stage's routers; program time moves in wait(), which drag() also uses between
 * its moves. When waiting for the network is on, wait() alternates settle(), which gives
 * outstanding requests real time to finish, with single steps of the loop. While networkFailure_
 * holds a reason, waits just advance the clock.
 */
#include "platform/host/headless/HeadlessHost.h"

#include "platform/display/Keyboard.h"

#include <cassert>
#include <chrono>
#include <cmath>

#include "platform/core/ManualClock.h"
#include "platform/core/Numbers.h"
#include "platform/host/native/CurlHttpClient.h"
#include "platform/render/PngEncoder.h"

namespace platform {

HeadlessHost::HeadlessHost(Runtime& runtime, std::shared_ptr<Stage> stage)
    : runtime_(runtime), stage_(std::move(stage)) {
    // Real time spent on requests must not count as program time, so the clock may move only when
    // told to.
    assert(runtime_.loop().manualClock() && "the headless host needs a runtime on a manual clock");
}

namespace {

// A completion that keeps queueing more at one program time must not hold a run for ever.
constexpr int kMaxTurnsPerHold = 100000;
constexpr int kPollMs = 10;

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out;
}

}  // namespace

void HeadlessHost::setNetwork(CurlHttpClient* http, double limitMs) {
    http_ = http;
    networkLimitMs_ = limitMs;
}

bool HeadlessHost::settle(std::string& error) {
    if (!http_) return true;
    const auto start = std::chrono::steady_clock::now();
    // Counted over the whole call, not per round, so work that keeps requeueing itself between
    // requests also reaches the limit.
    int turns = 0;
    for (;;) {
        // Answers come as completions of later turns; those may send the next request.
        while (loop().msUntilNextEvent() == 0) {
            if (++turns > kMaxTurnsPerHold) {
                error = "the work at program time " + formatNumber(loop().now()) + " ms never ended";
                return false;
            }
            loop().turn();
        }
        // Asked only once no work is due, since a completion may have sent another request; an
        // empty list then means that nothing is left.
        const auto running = http_->runningRequests();
        if (running.empty()) return true;
        const double elapsed =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The limit covers the whole call, so chained requests share it: of 5000 ms, a first
        // answer after 3000 leaves 2000 for the next.
        if (elapsed >= networkLimitMs_) {
            error = "no answer within " + formatNumber(networkLimitMs_) + " ms of real time (program time " +
                    formatNumber(loop().now()) + " ms); still outstanding: " + joined(running);
            return false;
        }
        http_->waitForActivity(kPollMs);
        loop().turn();
    }
}

void HeadlessHost::wait(double ms) {
    if (ms <= 0) return;
    if (!networkWait_ || !http_ || !networkFailure_.empty()) return loop().advance(ms);
    // The end is fixed up front, so a failure does not shorten the wait: if 100 ms fail at 40, the
    // other 60 still pass.
    const double target = loop().now() + ms;
    std::string error;
    // Before every timer and frame, and after the last, the answers of what was asked so far.
    do {
        if (!settle(error)) {
            networkFailure_ = error;
            return loop().advance(target - loop().now());
        }
    } while (loop().advanceStep(target));
    if (!settle(error)) networkFailure_ = error;
}

void HeadlessHost::press(double x, double y) {
    stage_->input().press(x, y);
}
void HeadlessHost::move(double x, double y) {
    stage_->input().move(x, y);
}
void HeadlessHost::release(double x, double y) {
    stage_->input().release(x, y);
}

void HeadlessHost::click(double x, double y) {
    press(x, y);
    release(x, y);
}

void HeadlessHost::drag(double x1, double y1, double x2, double y2, double ms) {
    press(x1, y1);
    // About one move per frame: at an interval of 20 ms, 100 ms make 5 steps. A drag of 0 ms still
    // makes one move, which reaches the end point before the release.
    const int steps = std::max(1, static_cast<int>(std::lround(ms / RunLoop::frameIntervalMs())));
    for (int i = 1; i <= steps; ++i) {
        wait(ms / steps);
        const double f = static_cast<double>(i) / steps;
        move(x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
    }
    release(x2, y2);
}

void HeadlessHost::resize(int width, int height) {
    stage_->setSize(width, height);
}

void HeadlessHost::key(const std::string& name, bool down) {
    const auto code = Keyboard::codeOf(name);
    // An unknown name is logged and skipped, and the run goes on.
    if (!code) {
        log.warn("unknown key {0}", name);
        return;
    }
    if (down)
        stage_->keyboard().keyDown(*code);
    else
        stage_->keyboard().keyUp(*code);
}

void HeadlessHost::type(const std::string& text) {
    // Only the length is logged: a script may type a password.
    log.debug("typing {0} bytes", text.size());
    stage_->keyboard().text(text);
}

const BitmapData& HeadlessHost::frame() {
    // Each call draws the stage anew. The result refers to the renderer's own picture, so a caller
    // comparing two frames must copy the first.
    renderer_.render(*stage_);
    return renderer_.frame();
}

bool HeadlessHost::screenshot(const std::filesystem::path& file, std::string& error) {
    if (!PngEncoder::save(frame(), file, error)) return false;
    log.info("screenshot {0} ({1}x{2})", file.string(), stage_->stageWidth(), stage_->stageHeight());
    return true;
}

}  // namespace platform
