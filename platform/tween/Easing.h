#pragma once

namespace platform {

// Easing curves: each maps the progress of a tween (0 at its start, 1 at its end) to the share of the
// way its values have gone. Every "out" curve is its "in" curve run backwards and every "in-out" one
// is the "in" curve on the first half and the "out" curve on the second, so each family has one
// formula. The back curves overshoot (below 0 or above 1) on the way.
class Easing {
public:
    using Function = double (*)(double);

    static double linear(double t) { return t; }

    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double cubicIn(double t);
    static double cubicOut(double t);
    static double cubicInOut(double t);
    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);
    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);
    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);

    // The curve of a tween that names none: quadratic ease-out, fast at first and settling gently.
    static constexpr Function defaultEase = &quadOut;
};

}  // namespace platform
