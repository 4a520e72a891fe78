#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/Easing.h"

namespace platform {

class DisplayObject;

// A handle to one tween or delayed call of the Tweener, and the builder that sets it up:
//   Tweener::to(view, 0.5).autoAlpha(1).delay(0.1).ease(Easing::quadOut).onComplete(fn);
// Each builder call returns the handle again, so it can be kept (a copy is cheap) to kill the tween
// later. End values are given; start values are read when the tween starts, after its delay, so the
// set-up may come in any order within the turn. Once a tween has ended or was killed the builder
// calls do nothing.
class Tween {
public:
    using Getter = std::function<double()>;
    using Setter = std::function<void(double)>;

    // An empty handle: inactive, every call does nothing.
    Tween() = default;

    // Display object properties; on any other target they are a mistake (an assert, ignored in release).
    Tween alpha(double end);
    // The opacity with the visibility: an end above 0 makes the target visible when the tween starts,
    // an end of 0 makes it invisible when the tween ends; during a fade-out it stays visible.
    Tween autoAlpha(double end);
    Tween x(double end);
    Tween y(double end);
    Tween scaleX(double end);
    Tween scaleY(double end);
    // scaleX and scaleY together (two properties).
    Tween scale(double end);
    Tween rotation(double end);
    Tween width(double end);
    Tween height(double end);
    // Any numeric property of any target. The id names the property for replacement: a newer tween of
    // the same target and id takes it over. The getter and setter run only while the target lives.
    Tween property(std::string id, Getter get, Setter set, double end);

    Tween delay(double seconds);
    Tween ease(Easing::Function curve);
    // Runs once, in the frame at or after the end, once the end values are set; not when the tween is
    // killed or replaced.
    Tween onComplete(std::function<void()> fn);

    // Waiting for its delay or running.
    bool active() const;
    // Ends it where it is, without the completion.
    void kill();

private:
    friend class Tweener;

    struct Property {
        std::string id;
        Getter get;
        Setter set;
        double end;
        bool autoVisible = false;
        double start = 0;
        bool started = false;
    };
    struct State {
        std::weak_ptr<void> life;  // the target, not kept alive
        bool hasTarget = false;    // delayed calls have none
        const void* key = nullptr;
        DisplayObject* display = nullptr;  // valid while life locks
        double createdMs = 0;
        double delayMs = 0;
        double durationMs = 0;
        Easing::Function curve = Easing::defaultEase;
        std::function<void()> complete;
        std::vector<Property> properties;
        bool dead = false;
    };

    explicit Tween(std::shared_ptr<State> state) : state_(std::move(state)) {}
    // The state when it can still be set up.
    State* open() const;
    Tween display(const char* id, double (DisplayObject::*get)() const, void (DisplayObject::*set)(double),
                  double end, bool autoVisible = false);

    std::shared_ptr<State> state_;
};

}  // namespace platform
