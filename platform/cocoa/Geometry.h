// Points, sizes and rectangles in screen points, origin at the bottom left (NSPoint, NSSize, NSRect).
#pragma once

namespace platform::cocoa {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;
    bool operator==(const Rect&) const = default;

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
};

inline Rect makeRect(double x, double y, double width, double height)
{
    return Rect{Point{x, y}, Size{width, height}};
}

}  // namespace platform::cocoa
