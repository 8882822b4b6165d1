#pragma once

#include <string>

#include "datawindow/bars/flat_buttons.h"

namespace zorvane {

// In the order in which they stand.
enum class NavigatorButton { First, Previous, Next, Last, Add, Delete, Edit, Save, Cancel, Reload };

// The record navigator under a grid. Before each paint it asks the grid which buttons apply.
class CIDataWindowCntEditTool : public FlatButtonStrip {
 public:
  static constexpr int kRepeatTimer = 1;

  explicit CIDataWindowCntEditTool(const CBackgroundSet* background = nullptr);

  const FlatButton& Button(NavigatorButton button) const { return buttons[static_cast<int>(button)]; }
  // "Record 1 of 120".
  std::string Text() const override;
  void OnButton(int index) override;

 protected:
  void OnHot(int index) override { SetToolTip(buttons[index].caption, buttons[index].face); }
  // Previous and Next, which repeat while they are held.
  bool ActsOnPress(int index) const override;
  void OnMouseDown(const ui::MouseEvent& event) override;
  void OnTimer(int id) override;
  void OnPaint(ui::Canvas& canvas) override;

 private:
  void AskGrid();
  void DrawCounter(ui::Canvas& canvas) const;

  int currentRecord_ = 0;
  int recordCount_ = 0;
  int repeatTicks_ = 0;
};

}  // namespace zorvane
