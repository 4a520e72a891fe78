/*
 * Schedules timed calls, queued completions and frames on one thread. Timed calls sit in timers_,
 * sorted by due time and id, while index_ maps an id to its key so that cancel can find the entry;
 * the two must change together. A real clock is followed by calling turn, and advance moves a
 * manual one by repeating advanceStep.
 */
#include "platform/core/RunLoop.h"

#include <algorithm>
#include <cassert>

#include "platform/core/ManualClock.h"

namespace platform {

// The clock must not be null, since it is read here. Members initialize in declaration order:
// clock_ before what reads it, and frameOrigin_ before frameDue(1) uses it.
RunLoop::RunLoop(std::shared_ptr<Clock> clock)
    : clock_(std::move(clock)),
      manual_(dynamic_cast<ManualClock*>(clock_.get())),
      frameOrigin_(clock_->nowMs()),
      nextFrameAt_(frameDue(1)) {}

void RunLoop::post(std::function<void()> fn) {
    posted_.push_back(std::move(fn));
}

RunLoop::Id RunLoop::callLater(double delayMs, std::function<void()> fn) {
    return schedule(now() + std::max(0.0, delayMs), 0, std::move(fn));
}

RunLoop::Id RunLoop::callEvery(double intervalMs, std::function<void()> fn) {
    // The floor also keeps the interval above 0, the value that marks a one-shot call.
    const double interval = std::max(1.0, intervalMs);
    return schedule(now() + interval, interval, std::move(fn));
}

RunLoop::Id RunLoop::schedule(double dueMs, double intervalMs, std::function<void()> fn) {
    const Id id = nextId_++;
    // The id keeps calls due at the same moment apart and puts them in creation order.
    const Key key{dueMs, id};
    timers_.emplace(key, Scheduled{intervalMs, std::move(fn)});
    index_.emplace(id, key);
    return id;
}

bool RunLoop::cancel(Id id) {
    auto it = index_.find(id);
    if (it == index_.end()) return false;
    // The key lives in the index_ entry, so that entry is erased last.
    timers_.erase(it->second);
    index_.erase(it);
    return true;
}

Subscription RunLoop::hold(Id id) {
    return Subscription(calls_, id);
}

Subscription RunLoop::addFrameHandler(std::function<void()> fn) {
    return addHandler(handlers_->frames, std::move(fn));
}

Subscription RunLoop::addPump(std::function<void()> fn) {
    return addHandler(handlers_->pumps, std::move(fn));
}

Subscription RunLoop::addHandler(std::vector<Handler>& list, std::function<void()> fn) {
    // Frames and pumps share one counter, so an id names one handler across both lists.
    const std::uint64_t id = handlers_->nextId++;
    list.push_back({id, std::move(fn)});
    return Subscription(handlers_, id);
}

void RunLoop::Handlers::unsubscribe(std::uint64_t id) {
    // Swept after the current round, so a round under way stays valid.
    for (auto* list : {&frames, &pumps})
        for (auto& h : *list)
            if (h.id == id) h.fn = nullptr;
}

void RunLoop::runHandlers(std::vector<Handler>& handlers) {
    // Handlers added while running wait for the next round; removed ones are skipped.
    const size_t count = handlers.size();
    // Indexed access, because a handler may add another and make the vector reallocate.
    for (size_t i = 0; i < count; ++i) {
        if (!handlers[i].fn) continue;
        auto fn = handlers[i].fn;  // a copy: the handler may remove itself
        fn();
    }
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [](const Handler& h) { return !h.fn; }),
                   handlers.end());
}

void RunLoop::runTimers() {
    const double t = now();
    const Id lastExisting = nextId_ - 1;  // calls scheduled during this turn wait for the next one
    // Ids are collected first because the calls below may add or cancel timers, which would upset
    // a walk over the map.
    std::vector<Id> due;
    for (const auto& [key, entry] : timers_) {
        if (key.first > t) break;
        if (key.second <= lastExisting) due.push_back(key.second);
    }
    for (Id id : due) {
        auto it = index_.find(id);
        if (it == index_.end()) continue;  // cancelled by an earlier call of this turn
        auto node = timers_.extract(it->second);
        Scheduled entry = std::move(node.mapped());
        // A repeating call is queued again before it runs, so it can cancel itself by id. The next
        // time counts from the due time, not from now: due at 100 with interval 30, it is next due
        // at 130 even if this turn comes at 145. Missed repeats are caught up one per turn.
        if (entry.intervalMs > 0) {
            const Key next{node.key().first + entry.intervalMs, id};
            it->second = next;
            timers_.emplace(next, Scheduled{entry.intervalMs, entry.fn});
        } else {
            index_.erase(it);
        }
        entry.fn();
    }
}

void RunLoop::runPosted() {
    std::vector<std::function<void()>> batch;
    // Completions posted by this turn's pumps and timers are in the batch; those posted by the
    // batch itself wait for the next turn.
    batch.swap(posted_);
    for (auto& fn : batch)
        fn();
}

void RunLoop::runFrameIfDue() {
    const double t = now();
    if (t < nextFrameAt_) return;
    // A late host skips the frames it missed, it never runs them in a burst.
    do {
        // With the origin at 0 and frame 1 pending, a turn at 60 ms steps past 33.3 and 50 to 66.7
        // and runs the handlers once.
        nextFrameAt_ = frameDue(++frameIndex_);
    } while (nextFrameAt_ <= t);
    ++frames_;
    runHandlers(handlers_->frames);
}

void RunLoop::turn() {
    runHandlers(handlers_->pumps);
    runTimers();
    runPosted();
    runFrameIfDue();
}

double RunLoop::nextTimedEvent() const {
    double next = nextFrameAt_;
    if (!timers_.empty()) next = std::min(next, timers_.begin()->first.first);
    return next;
}

void RunLoop::advance(double ms) {
    assert(manual_ && "RunLoop::advance needs a manual clock");
    if (!manual_) return;
    // From 0 with no timers, advance(40) runs turns at about 16.7, 33.3 and 40 ms.
    const double target = now() + std::max(0.0, ms);
    while (advanceStep(target)) {
    }
}

bool RunLoop::advanceStep(double untilMs) {
    assert(manual_ && "RunLoop::advanceStep needs a manual clock");
    if (!manual_) return false;
    constexpr int kMaxTurnsPerInstant = 10000;  // a completion that keeps queueing itself cannot hang a test
    // Completions run before time moves, so what they schedule counts from the present instant and
    // can still become the next stop.
    for (int i = 0; i < kMaxTurnsPerInstant && !posted_.empty(); ++i)
        turn();
    const double next = nextTimedEvent();
    if (next <= untilMs && !stopRequested_) {
        manual_->setNow(next);
        turn();
        return true;
    }
    manual_->setNow(std::max(now(), untilMs));
    turn();
    return false;
}

double RunLoop::msUntilNextEvent() const {
    if (!posted_.empty()) return 0;
    // An overdue event gives 0 rather than a negative wait.
    return std::max(0.0, nextTimedEvent() - now());
}

}  // namespace platform
