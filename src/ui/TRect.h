#pragma once

#include <algorithm>

// A position or a size in character cells.
struct TPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
    friend TPoint operator+(TPoint p, TPoint q) { return {p.x + q.x, p.y + q.y}; }
    friend TPoint operator-(TPoint p, TPoint q) { return {p.x - q.x, p.y - q.y}; }
    TPoint& operator+=(TPoint q) {
        x += q.x;
        y += q.y;
        return *this;
    }
    TPoint& operator-=(TPoint q) {
        x -= q.x;
        y -= q.y;
        return *this;
    }
};

// A rectangle of cells: a is the top left corner, b the bottom right corner excluded.
struct TRect {
    TPoint a;
    TPoint b;

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    TRect(TPoint topLeft, TPoint bottomRight) : a(topLeft), b(bottomRight) {}

    int Width() const { return b.x - a.x; }
    int Height() const { return b.y - a.y; }
    TPoint Size() const { return b - a; }

    TRect& Move(int dx, int dy) {
        a += {dx, dy};
        b += {dx, dy};
        return *this;
    }
    // Moves the left and right edges dx outwards, the top and bottom edges dy outwards.
    TRect& Grow(int dx, int dy) {
        a -= {dx, dy};
        b += {dx, dy};
        return *this;
    }
    TRect& Intersect(const TRect& r) {
        a = {std::max(a.x, r.a.x), std::max(a.y, r.a.y)};
        b = {std::min(b.x, r.b.x), std::min(b.y, r.b.y)};
        return *this;
    }
    // The smallest rectangle holding both.
    TRect& Union(const TRect& r) {
        a = {std::min(a.x, r.a.x), std::min(a.y, r.a.y)};
        b = {std::max(b.x, r.b.x), std::max(b.y, r.b.y)};
        return *this;
    }
    bool Contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
    bool Empty() const { return a.x >= b.x || a.y >= b.y; }

    friend bool operator==(const TRect&, const TRect&) = default;
};
