#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "controls/chooser/chooser_layout.h"
#include "controls/chooser/chooser_model.h"
#include "controls/chooser/property_provider.h"
#include "ui/window.h"

namespace zorvane {

// The drop-down list from which a cell takes one of a fixed set of values. Its host fills `model`, sets
// `visibleRows` and calls ShowPopup. Its values are shown by their display texts, and cannot be typed.
class CSelectPropertyProviderData : public ui::Window, public IPropertyProvider {
 public:
  // The popup closes by a choice, by Esc, by a click elsewhere, or when the owner moves.
  bool ShowPopup(ui::Window& owner, std::optional<ui::Rect> cell, ui::Point anchor, std::string_view value,
                 Callback callback) override;
  void Destroy() override { ui::Window::Destroy(); }
  // What the popup would like: 2 to 16 rows.
  ui::Size GetSize() const;
  // For a change of the model while the popup is open.
  void Layout();
  const ChooserLayout& GetLayout() const { return layout_; }

  bool GetImageSize() const override { return false; }
  ui::Image GetValueIcon(std::string_view /*value*/) const override { return {}; }
  std::optional<ui::Color> GetValueColor(std::string_view /*value*/) const override { return std::nullopt; }
  bool UsesDisplayText() const override { return true; }
  std::optional<std::string> DisplayTextOf(std::string_view value) const override;
  bool AcceptsTypedText() const override { return false; }
  int HasPopup() const override { return 1; }
  // Whether an item has the value; the text stays as it is.
  ValueCheck ValidateText(std::string& text, bool ask) override;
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
