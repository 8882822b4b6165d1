#pragma once

#include <initializer_list>

#include "ui/canvas.h"

namespace zorvane::ui {

// Smooth drawing on a grid of 16 by 16 units that is scaled to the longer side of a box and centred in it.
// The icons are made of these strokes. A line of width 1 is sharpest on the half units. The bodies are in
// qt/canvas.cpp.
class Sketch {
 public:
  struct Spot {
    double x;
    double y;
  };

  // A `faded` sketch comes out in pale grey, for what is disabled.
  // `canvas` must outlive the sketch.
  Sketch(Canvas& canvas, const Rect& box, bool faded = false);
  ~Sketch();
  Sketch(const Sketch&) = delete;
  Sketch& operator=(const Sketch&) = delete;

  void Line(std::initializer_list<Spot> spots, Color color, double width = 1);
  void Shape(std::initializer_list<Spot> spots, Fill fill, Fill outline = {});
  void Box(Spot topLeft, Spot bottomRight, Fill fill, Fill outline = {});
  void Disc(Spot center, double radius, Fill fill, Fill outline = {});
  // Degrees count counter-clockwise from three o'clock.
  void Arc(Spot center, double radius, double startDegrees, double sweepDegrees, Color color,
           double width = 1);

 private:
  void Choose(Fill fill, Fill outline, double width = 1);

  Canvas::Device& device_;
  bool faded_;
};

}  // namespace zorvane::ui
