/*
 * A plain pair of doubles with value-style arithmetic: operators return new points, and distance()
 * is the length of the difference, so its argument order doesn't matter.
 */
#pragma once

#include <cmath>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;

    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(double s) const { return {x * s, y * s}; }
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    double length() const { return std::hypot(x, y); }
    static double distance(const Point& a, const Point& b) { return (a - b).length(); }
};

}  // namespace platform
