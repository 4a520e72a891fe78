/*
 * Computes the easing curves from a few ease-in formulas. Two templates take such a formula as a
 * compile-time argument and derive the mirrored ease-out and the joined in-out curve from it, so
 * the public functions are one-line instantiations. Nothing here keeps state, which lets a tween
 * hold a curve as a plain function pointer.
 */
#include "platform/tween/Easing.h"

#include <cmath>

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The usual overshoot of the back curves (about 10 %); the in-out curve overshoots by as much on
// each half, which takes the larger constant.
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

template <int N>
double powerIn(double t) {
    double v = 1;
    for (int i = 0; i < N; ++i)
        v *= t;
    return v;
}

double sineInCurve(double t) {
    return 1 - std::cos(t * kPi / 2);
}
// Exactly 0 at the start, where the formula alone would leave 2^-10.
double expoInCurve(double t) {
    return t <= 0 ? 0 : std::pow(2.0, 10 * t - 10);
}
// Needs t within -1 to 1: beyond that the root's argument is negative and the result is NaN. For t
// = 0.6 it gives 1 - 0.8 = 0.2.
double circInCurve(double t) {
    return 1 - std::sqrt(1 - t * t);
}

// Gives 0 at t = 0 and 1 at t = 1 whatever s is. In between, the bracket stays negative until t =
// s / (s + 1), about 0.63 for kBack, so the curve first dips below 0.
double backInWith(double t, double s) {
    return t * t * ((s + 1) * t - s);
}
double backInCurve(double t) {
    return backInWith(t, kBack);
}
double backInOutCurve(double t) {
    return backInWith(t, kBackInOut);
}

template <Easing::Function In>
double outOf(double t) {
    return 1 - In(1 - t);
}

template <Easing::Function In>
double inOutOf(double t) {
    return t < 0.5 ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

}  // namespace

double Easing::quadIn(double t) {
    return powerIn<2>(t);
}
double Easing::quadOut(double t) {
    return outOf<powerIn<2>>(t);
}
double Easing::quadInOut(double t) {
    return inOutOf<powerIn<2>>(t);
}
double Easing::cubicIn(double t) {
    return powerIn<3>(t);
}
double Easing::cubicOut(double t) {
    return outOf<powerIn<3>>(t);
}
double Easing::cubicInOut(double t) {
    return inOutOf<powerIn<3>>(t);
}
double Easing::quartIn(double t) {
    return powerIn<4>(t);
}
double Easing::quartOut(double t) {
    return outOf<powerIn<4>>(t);
}
double Easing::quartInOut(double t) {
    return inOutOf<powerIn<4>>(t);
}
double Easing::quintIn(double t) {
    return powerIn<5>(t);
}
double Easing::quintOut(double t) {
    return outOf<powerIn<5>>(t);
}
double Easing::quintInOut(double t) {
    return inOutOf<powerIn<5>>(t);
}
double Easing::sineIn(double t) {
    return sineInCurve(t);
}
double Easing::sineOut(double t) {
    return outOf<sineInCurve>(t);
}
double Easing::sineInOut(double t) {
    return inOutOf<sineInCurve>(t);
}
double Easing::expoIn(double t) {
    return expoInCurve(t);
}
double Easing::expoOut(double t) {
    return outOf<expoInCurve>(t);
}
double Easing::expoInOut(double t) {
    return inOutOf<expoInCurve>(t);
}
double Easing::circIn(double t) {
    return circInCurve(t);
}
double Easing::circOut(double t) {
    return outOf<circInCurve>(t);
}
double Easing::circInOut(double t) {
    return inOutOf<circInCurve>(t);
}
double Easing::backIn(double t) {
    return backInCurve(t);
}
double Easing::backOut(double t) {
    return outOf<backInCurve>(t);
}
double Easing::backInOut(double t) {
    return inOutOf<backInOutCurve>(t);
}

}  // namespace platform
