#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/display/DisplayObject.h"
#include "platform/log/Logger.h"
#include "platform/tween/Tween.h"

namespace platform {

// The tween engine of a run. There is one per Runtime, made on first use and kept as its service, so
// it ends with the run and every TestRuntime starts with a fresh one. It runs in a frame handler of
// the run loop on the loop's clock, so values change once per frame; tweens and delayed calls are
// updated in the order they were made.
//
// Replacement: when a property of a tween starts (once the tween's delay is over) it takes that
// property from every older tween of the same target, waiting or running. Their other properties go
// on; a tween left with no property is dropped without its completion. A tween with a delay thus lets
// an older one go on until the delay is over.
//
// Targets are held weakly: a tween whose target is gone is dropped, so nothing needs to kill the tweens
// of an object it destroys. The same target means the same object (a display object's address).
// Completions run inside the update and may start or kill any tween; a tween started there has its
// first frame in the next one.
class Tweener {
public:
    explicit Tweener(RunLoop& loop);
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // The engine of the current Runtime.
    static Tweener& current();

    // A tween of a display object over seconds; the object must be owned by a shared pointer.
    static Tween to(DisplayObject& target, double seconds) {
        return current().add(target.weak_from_this(), &target, &target, seconds);
    }
    // A tween of any target: a display object has the display properties, any other target takes
    // Tween::property().
    template <class T>
    static Tween to(const std::shared_ptr<T>& target, double seconds) {
        return current().add(target, keyOf(target.get()), displayOf(target.get()), seconds);
    }
    // Drops every tween of the target, waiting or running, without their completions.
    static void killTweensOf(const DisplayObject& target) { current().kill(&target); }
    template <class T>
    static void killTweensOf(const std::shared_ptr<T>& target) {
        current().kill(keyOf(target.get()));
    }
    // Calls fn once, seconds from now, in a frame like the tweens; kill() on the handle cancels it.
    static Tween delayedCall(double seconds, std::function<void()> fn);

private:
    template <class T>
    static const void* keyOf(const T* target) {
        if constexpr (std::is_base_of_v<DisplayObject, T>)
            return static_cast<const DisplayObject*>(target);
        else
            return target;
    }
    template <class T>
    static DisplayObject* displayOf(T* target) {
        if constexpr (std::is_base_of_v<DisplayObject, T>)
            return target;
        else
            return nullptr;
    }

    Tween add(std::weak_ptr<void> life, const void* key, DisplayObject* display, double seconds);
    Tween track(std::shared_ptr<Tween::State> state);
    void kill(const void* key);
    void update();
    void start(std::size_t index, Tween::State& tween, Tween::Property& property);
    void sweep();

    Logger log{"platform.tween::Tweener"};
    RunLoop& loop_;
    Subscription frameHandler_;
    // In the order they were made, which is the order of age for replacement.
    std::vector<std::shared_ptr<Tween::State>> tweens_;
};

}  // namespace platform
