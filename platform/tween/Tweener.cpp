/*
 * Runs all tweens and delayed calls from one frame handler on the run loop. New entries go to the
 * end of one list, so list order is age order, which decides who takes over a property when two
 * tweens share a target. Each frame starts the tweens whose delay has passed, writes their values,
 * completes those that are due and finally sweeps out the dead ones. Killing only marks an entry,
 * so the list never shrinks while the frame's loop walks it.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace platform {

Tweener::Tweener(RunLoop& loop) : loop_(loop), frameHandler_(loop.addFrameHandler([this] { update(); })) {}

Tweener& Tweener::current() {
    Runtime& runtime = Runtime::current();
    return runtime.service<Tweener>(runtime.loop());
}

Tween Tweener::add(std::weak_ptr<void> life, const void* key, DisplayObject* display, double seconds) {
    if (!key || life.expired()) {
        log.warn("a tween needs a living target owned by a shared pointer: ignored");
        return Tween();
    }
    auto state = std::make_shared<Tween::State>();
    state->life = std::move(life);
    // An empty weak pointer also counts as expired, so this flag is what tells a tween whose
    // target died from a delayed call, which never had one.
    state->hasTarget = true;
    state->key = key;
    state->display = display;
    state->durationMs = seconds * 1000;
    return track(std::move(state));
}

// A tween with no properties and a duration of 0: it is done in the first frame at or after its
// delay, and only its completion has an effect.
Tween Tweener::delayedCall(double seconds, std::function<void()> fn) {
    auto state = std::make_shared<Tween::State>();
    state->delayMs = seconds * 1000;
    state->complete = std::move(fn);
    return current().track(std::move(state));
}

Tween Tweener::track(std::shared_ptr<Tween::State> state) {
    state->createdMs = loop_.now();
    tweens_.push_back(state);
    return Tween(std::move(state));
}

void Tweener::kill(const void* key) {
    if (!key) return;  // delayed calls have no target and are killed only through their handle
    for (const auto& tween : tweens_)
        if (tween->key == key) tween->dead = true;
}

// Takes the property over from older tweens of the same target, then reads its start value. If an
// older tween moves x and y and this one x, the older keeps y and still completes; left with no
// property, it dies without its completion.
void Tweener::start(std::size_t index, Tween::State& tween, Tween::Property& property) {
    for (std::size_t i = 0; i < index; ++i) {
        Tween::State& older = *tweens_[i];
        if (older.dead || older.key != tween.key) continue;
        auto& list = older.properties;
        const auto taken = std::remove_if(list.begin(), list.end(),
                                          [&](const Tween::Property& p) { return p.id == property.id; });
        if (taken == list.end()) continue;
        list.erase(taken, list.end());
        if (list.empty()) older.dead = true;
    }
    // Older tweens come earlier in the list and have already written this frame's values, so the
    // new one continues from where they got to.
    property.start = property.get();
    property.started = true;
    if (property.autoVisible && property.end > 0) tween.display->setVisible(true);
}

void Tweener::update() {
    const double now = loop_.now();
    const std::size_t count = tweens_.size();  // tweens made by completions wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tween::State> tween = tweens_[i];  // completions may grow the list
        if (tween->dead) continue;
        const std::shared_ptr<void> target = tween->life.lock();  // kept alive through its completion
        if (tween->hasTarget && !target) {
            tween->dead = true;
            continue;
        }
        const double begin = tween->createdMs + tween->delayMs;
        if (now < begin) continue;
        for (auto& property : tween->properties)
            if (!property.started) start(i, *tween, property);

        const double elapsed = now - begin;
        // A duration of 0 is done at once, so the division below never sees it. With a start of
        // 20, an end of 60 and the default ease, 250 of 500 ms gives a share of 0.75 and the value
        // 50.
        const bool done = elapsed >= tween->durationMs;
        const double share = done ? 1 : tween->curve(elapsed / tween->durationMs);
        for (auto& property : tween->properties)
            property.set(done ? property.end : property.start + (property.end - property.start) * share);
        if (!done) continue;

        for (const auto& property : tween->properties)
            if (property.autoVisible && property.end <= 0) tween->display->setVisible(false);
        // Marked dead before the completion runs, so the handle is already inactive inside it. The
        // callback is swapped into a local, so its captures are released right after the call.
        tween->dead = true;
        std::function<void()> complete;
        complete.swap(tween->complete);
        if (complete) complete();
    }
    sweep();
}

void Tweener::sweep() {
    // What the dead tweens hold goes now, not when the last handle does; by index, as the destructors
    // of captured objects may start or kill tweens.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween::State& tween = *tweens_[i];
        if (!tween.dead) continue;
        std::function<void()> complete;
        complete.swap(tween.complete);
        // Emptied into locals first: the captured objects are destroyed at the end of the pass,
        // when this state is no longer touched.
        auto properties = std::move(tween.properties);
        tween.properties.clear();
    }
    // Keeps the order of the survivors, which start() needs to tell older tweens from newer ones.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->dead; }),
                  tweens_.end());
}

}  // namespace platform
