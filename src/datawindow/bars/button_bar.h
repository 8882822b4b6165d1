#pragma once

#include <string_view>

#include "datawindow/bars/flat_buttons.h"

namespace zorvane {

// The text buttons at the foot of a page. Without any it is blank and white.
class CIDataWindowCntInformation : public FlatButtonStrip {
 public:
  CIDataWindowCntInformation() : CIDataWindowCntInformation(nullptr, 0) {}

  void OnButton(int /*index*/) override {}
  // Places the visible buttons from the left, each as wide as its caption needs. Creating the window does
  // this too.
  void LayoutButtons();

 protected:
  CIDataWindowCntInformation(const CBackgroundSet* background, int gap);

  virtual void PaintContent(ui::Canvas& canvas) { canvas.FillRect(ClientRect(), ui::kWhite); }
  // The frame and the buttons, on a ground of that colour unless there is a background.
  void PaintButtons(ui::Canvas& canvas, ui::Color ground) const;

  bool OnCreate() override;
  void OnPaint(ui::Canvas& canvas) override { PaintContent(canvas); }

 private:
  int gap_;
};

// A fixed bar whose buttons reload, add and delete.
class CIDataWindowCntInformation0 : public CIDataWindowCntInformation {
 public:
  CIDataWindowCntInformation0();

  void OnButton(int index) override;

 protected:
  void PaintContent(ui::Canvas& canvas) override;
};

// A bar that its owner fills. A button sends msg::kButton with its command id less kFirstCommandId.
class CIDataWindowCntInformationEx : public CIDataWindowCntInformation {
 public:
  static constexpr int kFirstCommandId = 41618;

  explicit CIDataWindowCntInformationEx(const CBackgroundSet* background = nullptr);

  // False for a seventeenth button, and for a caption of more than 35 bytes.
  bool AddButton(FlatButton button);
  void OnButton(int index) override;

 protected:
  void PaintContent(ui::Canvas& canvas) override { PaintButtons(canvas, ui::kButtonFace); }
};

}  // namespace zorvane
