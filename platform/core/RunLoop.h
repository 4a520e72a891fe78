#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Subscription.h"

namespace platform {

class ManualClock;

// The one loop that runs everything on one thread. A turn runs, in this order: the host pumps, the
// timers that are due (by due time, then by creation), the completions queued before the turn, and the
// frame handlers when a frame is due. Frames come at 60 per second.
class RunLoop {
public:
    using Id = std::uint64_t;
    static constexpr double kFrameRate = 60.0;

    explicit RunLoop(std::shared_ptr<Clock> clock);

    double now() const { return clock_->nowMs(); }
    Clock& clock() const { return *clock_; }
    // The clock when it is a manual one, else null.
    ManualClock* manualClock() const { return manual_; }
    static constexpr double frameIntervalMs() { return 1000.0 / kFrameRate; }
    std::uint64_t frameCount() const { return frames_; }

    // Queues a completion for a later turn: it never runs inside the call that queued it.
    void post(std::function<void()> fn);
    // One-shot call delayMs from now (0 means the next turn).
    Id callLater(double delayMs, std::function<void()> fn);
    // Repeating call every intervalMs (at least 1 ms) from now.
    Id callEvery(double intervalMs, std::function<void()> fn);
    // Returns false when the call had already run or was cancelled.
    bool cancel(Id id);
    // A hold on a call of this loop: letting it go cancels the call here, whichever run is current
    // then, and once the loop has gone it lets go quietly.
    Subscription hold(Id id);
    bool isScheduled(Id id) const { return index_.count(id) != 0; }

    // Runs fn at every frame until the subscription goes.
    Subscription addFrameHandler(std::function<void()> fn);
    // Host services that must be polled (sockets, HTTP transfers) run a pump on every turn.
    Subscription addPump(std::function<void()> fn);

    // Runs everything that is due at the clock's current time.
    void turn();
    // Manual clock only: moves time forward by ms, stopping at every due timer and frame on the way
    // and running a turn there, so every event happens at its own time.
    void advance(double ms);
    // Manual clock only: one stop of advance. Runs what is queued, then moves to the next timer or
    // frame and runs a turn there if it is due by untilMs (true), else to untilMs (false: reached).
    bool advanceStep(double untilMs);
    // Time until the next timer or frame; 0 when completions are waiting.
    double msUntilNextEvent() const;

    void requestStop() { stopRequested_ = true; }
    bool stopRequested() const { return stopRequested_; }

private:
    struct Scheduled {
        double intervalMs;  // 0 for one-shot calls
        std::function<void()> fn;
    };
    using Key = std::pair<double, Id>;
    struct Handler {
        std::uint64_t id;
        std::function<void()> fn;
    };
    // The frame handlers and the pumps, watched by their subscriptions.
    class Handlers final : public Subscription::Source {
    public:
        void unsubscribe(std::uint64_t id) override;

        std::vector<Handler> frames;
        std::vector<Handler> pumps;
        std::uint64_t nextId = 1;
    };

    // Cancels timed calls for their holds.
    class Calls final : public Subscription::Source {
    public:
        explicit Calls(RunLoop& loop) : loop_(loop) {}
        void unsubscribe(std::uint64_t id) override { loop_.cancel(id); }

    private:
        RunLoop& loop_;
    };

    Subscription addHandler(std::vector<Handler>& list, std::function<void()> fn);
    Id schedule(double dueMs, double intervalMs, std::function<void()> fn);
    void runTimers();
    void runPosted();
    void runFrameIfDue();
    double nextTimedEvent() const;
    double frameDue(std::uint64_t index) const {
        return frameOrigin_ + static_cast<double>(index) * 1000.0 / kFrameRate;
    }
    static void runHandlers(std::vector<Handler>& handlers);

    std::shared_ptr<Clock> clock_;
    ManualClock* manual_ = nullptr;
    Id nextId_ = 1;
    std::map<Key, Scheduled> timers_;
    std::unordered_map<Id, Key> index_;
    std::vector<std::function<void()>> posted_;
    std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
    std::shared_ptr<Calls> calls_ = std::make_shared<Calls>(*this);
    // Frame k is due at frameOrigin_ + k / 60 s, computed afresh so no rounding error builds up.
    double frameOrigin_;
    std::uint64_t frameIndex_ = 1;
    double nextFrameAt_;
    std::uint64_t frames_ = 0;
    bool stopRequested_ = false;
};

}  // namespace platform
