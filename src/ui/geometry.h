#pragma once

#include <algorithm>

// Everything is measured in logical pixels, which a scaled display multiplies.
namespace zorvane::ui {

struct Point {
  int x = 0;
  int y = 0;

  friend constexpr bool operator==(Point, Point) = default;
  friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
};

struct Size {
  int width = 0;
  int height = 0;

  constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
  friend constexpr bool operator==(Size, Size) = default;
};

// The right and bottom edges lie outside the rectangle.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr Rect At(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
  static constexpr Rect At(Point corner, Size size) {
    return At(corner.x, corner.y, size.width, size.height);
  }

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr Size Extent() const { return {Width(), Height()}; }
  constexpr Point TopLeft() const { return {left, top}; }
  constexpr Point Center() const { return {left + Width() / 2, top + Height() / 2}; }
  constexpr bool IsEmpty() const { return Extent().IsEmpty(); }

  constexpr bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  // Leaves out the left and top edges too.
  constexpr bool StrictlyContains(Point p) const { return Contains(p) && p.x > left && p.y > top; }

  constexpr Rect Moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  // Smaller by that much on every side; negative amounts enlarge.
  constexpr Rect Inset(int dx, int dy) const { return {left + dx, top + dy, right - dx, bottom - dy}; }
  constexpr Rect Inset(int amount) const { return Inset(amount, amount); }
  // A rectangle of that size in the middle of this one.
  constexpr Rect Centered(Size size) const {
    return At({left + (Width() - size.width) / 2, top + (Height() - size.height) / 2}, size);
  }
  constexpr Rect Intersection(const Rect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  constexpr bool Intersects(const Rect& other) const { return !Intersection(other).IsEmpty(); }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

enum class Align { Left, Center, Right };

}  // namespace zorvane::ui
