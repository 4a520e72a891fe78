#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/core/Subscription.h"

namespace platform {

class DisplayObject;
class RunLoop;
class Runtime;

// One run's "enterFrame": the display objects that listen to it, in the order they started listening,
// and the frame handler that dispatches it to each of them once per frame. It belongs to the run (a
// Runtime service), not to a stage, because objects off every stage hear it too; so a run with two
// stages still gives one "enterFrame" per frame. Frames are broadcast while a stage of the run holds
// them.
class EnterFrameBroadcast {
public:
    explicit EnterFrameBroadcast(RunLoop& loop) : loop_(loop) {}
    ~EnterFrameBroadcast();
    EnterFrameBroadcast(const EnterFrameBroadcast&) = delete;
    EnterFrameBroadcast& operator=(const EnterFrameBroadcast&) = delete;

    // The run's broadcast, made on first use.
    static std::shared_ptr<EnterFrameBroadcast> of(Runtime& runtime);

    // Objects that start or stop listening (DisplayObject keeps this up to date).
    void add(DisplayObject& object);
    void remove(DisplayObject& object);
    // The broadcast runs on the run loop while any hold lives; every stage keeps one.
    [[nodiscard]] std::shared_ptr<Subscription> hold();

private:
    void broadcast();

    RunLoop& loop_;
    std::vector<DisplayObject*> listeners_;
    std::unordered_set<DisplayObject*> listening_;
    std::weak_ptr<Subscription> frames_;
};

}  // namespace platform
