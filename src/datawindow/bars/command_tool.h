#pragma once

#include "datawindow/bars/flat_buttons.h"
#include "ui/icons.h"

namespace zorvane {

// Large buttons, an icon over a caption, that filter, sort and search the grid of their page. The filter and
// the search are fixed ones on the text column "02".
class CIDataWindowCntCommandTool : public FlatButtonStrip {
 public:
  enum ButtonIndex { kFilterWizard = 0, kAscending = 2, kDescending = 3, kClearSort = 4, kFind = 6 };

  CIDataWindowCntCommandTool();

  void OnButton(int index) override;

 protected:
  void OnPaint(ui::Canvas& canvas) override;

 private:
  void PaintButton(ui::Canvas& canvas, int index) const;

  ui::ImageList images_;
};

}  // namespace zorvane
