// system/geometry.h: places and extents in whole pixels.
//
// x grows to the right and y downwards. A rectangle holds its left and top edges but not its right and bottom ones.
#pragma once

struct Point {
    int x = 0, y = 0;

    friend constexpr bool operator==(Point, Point) = default;
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
};

struct Size {
    int width = 0, height = 0;

    friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;

    constexpr int right() const { return x + width; }
    constexpr int bottom() const { return y + height; }
    constexpr Point origin() const { return {x, y}; }
    constexpr Point centre() const { return {x + width / 2, y + height / 2}; }
    constexpr Size size() const { return {width, height}; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

constexpr Rect rect_at(Point origin, Size size) {
    return {origin.x, origin.y, size.width, size.height};
}

constexpr Rect rect_moved(const Rect& rect, Point by) {
    return rect_at(rect.origin() + by, rect.size());
}

/// What two rectangles share; all zero when that is nothing. Edges past the range of an int are safe.
constexpr Rect rect_intersection(const Rect& a, const Rect& b) {
    const auto nearer = [](long long p, long long q) { return p < q ? p : q; };
    const int x = a.x > b.x ? a.x : b.x;
    const int y = a.y > b.y ? a.y : b.y;
    const long long width = nearer(0LL + a.x + a.width, 0LL + b.x + b.width) - x;
    const long long height = nearer(0LL + a.y + a.height, 0LL + b.y + b.height) - y;
    return width > 0 && height > 0 ? Rect{x, y, static_cast<int>(width), static_cast<int>(height)} : Rect{};
}

/// The smallest rectangle that holds both.
constexpr Rect rect_union(const Rect& a, const Rect& b) {
    if (a.empty() || b.empty())
        return a.empty() ? b : a;
    const int x = a.x < b.x ? a.x : b.x;
    const int y = a.y < b.y ? a.y : b.y;
    return {x, y, (a.right() > b.right() ? a.right() : b.right()) - x,
            (a.bottom() > b.bottom() ? a.bottom() : b.bottom()) - y};
}
