/*
 * Checks a table of easing curves at 0, 0.25, 0.75 and 1, and checks which curve is the default.
 * One loop walks the table, so a new curve needs one new row and no new test.
 */
#include <gtest/gtest.h>

#include "platform/tween/Easing.h"

using platform::Easing;

namespace {

struct Curve {
    const char* name;
    Easing::Function fn;
    // An out curve is its in curve turned round, 1 - in(1 - t): quadOut at 0.25 is 1 - 0.75 * 0.75
    // = 0.4375.
    double quarter;        // the value at 0.25
    // May lie outside 0 to 1: the back curves overshoot, as backOut does here with 1.064.
    double threeQuarters;  // the value at 0.75
};

// Values of the standard closed forms of each curve.
const Curve kCurves[] = {
    {"linear", Easing::linear, 0.25, 0.75},
    {"quadIn", Easing::quadIn, 0.0625, 0.5625},
    {"quadOut", Easing::quadOut, 0.4375, 0.9375},
    {"quadInOut", Easing::quadInOut, 0.125, 0.875},
    {"cubicIn", Easing::cubicIn, 0.015625, 0.421875},
    {"cubicOut", Easing::cubicOut, 0.578125, 0.984375},
    {"cubicInOut", Easing::cubicInOut, 0.0625, 0.9375},
    {"quartIn", Easing::quartIn, 0.00390625, 0.31640625},
    {"quartOut", Easing::quartOut, 0.68359375, 0.99609375},
    {"quartInOut", Easing::quartInOut, 0.03125, 0.96875},
    {"quintIn", Easing::quintIn, 0.0009765625, 0.2373046875},
    {"quintOut", Easing::quintOut, 0.7626953125, 0.9990234375},
    {"quintInOut", Easing::quintInOut, 0.015625, 0.984375},
    {"sineIn", Easing::sineIn, 0.076120467, 0.617316568},
    {"sineOut", Easing::sineOut, 0.382683432, 0.923879533},
    {"sineInOut", Easing::sineInOut, 0.146446609, 0.853553391},
    {"expoIn", Easing::expoIn, 0.005524272, 0.176776695},
    {"expoOut", Easing::expoOut, 0.823223305, 0.994475728},
    {"expoInOut", Easing::expoInOut, 0.015625, 0.984375},
    {"circIn", Easing::circIn, 0.031754163, 0.338562172},
    {"circOut", Easing::circOut, 0.661437828, 0.968245837},
    {"circInOut", Easing::circInOut, 0.066987298, 0.933012702},
    {"backIn", Easing::backIn, -0.064136563, 0.182590312},
    {"backOut", Easing::backOut, 0.817409688, 1.064136563},
    {"backInOut", Easing::backInOut, -0.099681844, 1.099681844},
};

}  // namespace

TEST(Easing, CurvesRunFromZeroToOneThroughTheirStandardValues) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        // The ends get the tighter tolerance because 0 and 1 are exact, while the longer values in
        // the table are rounded to nine decimals.
        EXPECT_NEAR(c.fn(0), 0, 1e-12);
        EXPECT_NEAR(c.fn(1), 1, 1e-12);
        EXPECT_NEAR(c.fn(0.25), c.quarter, 1e-9);
        EXPECT_NEAR(c.fn(0.75), c.threeQuarters, 1e-9);
    }
}

TEST(Easing, TheDefaultIsQuadraticEaseOut) {
    // Compares addresses, so another function with the same values would fail.
    EXPECT_EQ(Easing::defaultEase, &Easing::quadOut);
}
