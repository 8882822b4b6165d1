#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "ui/canvas.h"

// The one place that decides how a number looks: as its group's display mode and colours ask. Nothing here
// clips.
namespace zorvane {

class CBallGroup;

inline constexpr int kBallHeight = 26;
inline constexpr int kBallDiameter = 20;

// "7", or "07" in a group whose numbers reach 10.
std::string BallNumberText(const CBallGroup& group, int number);

// The width is 0 for a number that the group lacks.
ui::Size MeasureBall(const CBallGroup& group, int number);
// It measures every ball of the group, so ask once for a layout and not while painting.
int WidestBallWidth(const CBallGroup& group, int diameter = kBallDiameter);

// Centred in `target`, and sticking out of one that is too small. False, with nothing drawn, for a number
// that the group lacks.
bool DrawBall(ui::Canvas& canvas, const CBallGroup& group, int number, const ui::Rect& target);
// For reports. A marked ball has its frame filled too, or is bold when it is plain text; any other is an
// outline in the ball colour.
bool DrawMarkedBall(ui::Canvas& canvas, const CBallGroup& group, int number, bool marked,
                    const ui::Rect& target);

// A shaded ball without a text, in a square box.
void DrawSphere(ui::Canvas& canvas, const ui::Rect& box, ui::Color colour, ui::Color outline);

enum class BallLook { Normal, Marked, Unmarked };

// The one or two texts of a ball, side by side, one of which may stand in a circle. For painters that need
// another size of circle or a frame of their own. `group` must outlive it.
class BallFace {
 public:
  BallFace(const CBallGroup& group, int number, int diameter = kBallDiameter);

  // With a margin on both sides; 0 for a number that the group lacks.
  int Width() const;
  bool IsFramed() const { return framed_; }
  // Neither a circle nor a frame.
  bool IsPlainText() const { return !framed_ && !circled_; }

  // Draws no frame. `topLeft` is that of a band as high as the circle and `Width()` wide. `suffix` follows
  // the last text when that is outside a circle, and does not count towards the width.
  void Draw(ui::Canvas& canvas, ui::Point topLeft, BallLook look = BallLook::Normal,
            std::string_view suffix = {}) const;

 private:
  struct Piece {
    std::string text;
    bool inCircle = false;
    int width = 0;
  };

  void Append(std::string text, bool inCircle);
  std::span<const Piece> Pieces() const { return {pieces_.data(), count_}; }
  void DrawCircle(ui::Canvas& canvas, const ui::Rect& box, std::string_view text, BallLook look) const;

  const CBallGroup& group_;
  int diameter_;
  bool framed_;
  bool circled_;
  std::array<Piece, 2> pieces_;
  std::size_t count_ = 0;
};

}  // namespace zorvane
