#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "controls/chooser/chooser_layout.h"
#include "controls/chooser/chooser_model.h"
#include "ui/window.h"

namespace zorvane {

enum class ChooserOutcome { Chosen = 0, Cancelled = -1 };
enum class ValueCheck { Valid = 0, Correct = 1, Abandon = 2 };

// The drop-down list from which a cell takes one of a fixed set of values. Its host fills `model`, sets
// `visibleRows` and calls ShowPopup.
class CSelectPropertyProviderData : public ui::Window {
 public:
  // Gets the chosen value, or the one that the popup was opened with. It is called once, when the window has
  // been destroyed, and may delete the chooser.
  using Callback = std::function<void(const std::string& value, ChooserOutcome outcome)>;

  // `cell` and `anchor` are in the owner's client area; without a cell the popup starts at the anchor. It
  // closes by a choice, by Esc, by a click elsewhere, or when the owner moves. Destroy closes it silently.
  bool ShowPopup(ui::Window& owner, std::optional<ui::Rect> cell, ui::Point anchor, std::string_view value,
                 Callback callback);
  // What the popup would like: 2 to 16 rows.
  ui::Size GetSize() const;
  // For a change of the model while the popup is open.
  void Layout();
  const ChooserLayout& GetLayout() const { return layout_; }

  std::optional<std::string> DisplayTextOf(std::string_view value) const;
  // Whether an item has the value. When none has, `ask` lets the user say whether to correct or abandon it.
  ValueCheck ValidateText(std::string_view text, bool ask);
  // The value last opened with, chosen or checked.
  const std::string& GetWorkingText() const { return workingText_; }

  ChooserModel model;
  int visibleRows = 0;

  static constexpr int kWatchTimer = 7;
  static constexpr int kRepeatTimer = 99;

 protected:
  void OnClose() override;
  void OnSize(ui::Size client) override;
  void OnPaint(ui::Canvas& canvas) override;
  void OnMouseDown(const ui::MouseEvent& event) override;
  void OnMouseUp(const ui::MouseEvent& event) override;
  void OnMouseMove(const ui::MouseEvent& event) override;
  void OnMouseLeave() override;
  void OnCaptureLost() override;
  bool OnWheel(const ui::WheelEvent& event) override;
  bool OnKeyDown(const ui::KeyEvent& event) override;
  void OnTimer(int id) override;

 private:
  void ShowCatalog(int index);
  void StepCatalog(int step);
  void StepItem(int step);
  void RevealCurrentItem();
  void SetHot(ChooserPart part);
  bool StepHeldPart();
  void RepeatHeldPart();
  void EndTracking();
  void Commit();
  void Finish(ChooserOutcome outcome);

  ChooserLayout layout_;
  std::string workingText_;
  Callback callback_;
  ui::Rect ownerBounds_;

  ChooserPart hot_;   // Under the pointer; while a part is held, that part or none.
  ChooserPart held_;  // Where the button went down.
  int pressY_ = 0;
  int positionAtPress_ = 0;
  int repeatTicks_ = 0;  // Until the held part acts again.
};

}  // namespace zorvane
