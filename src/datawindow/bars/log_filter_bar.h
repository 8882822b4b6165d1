#pragma once

#include <array>
#include <string>

#include "controls/cell_editor/cell_edit.h"
#include "datawindow/frame/data_window.h"

namespace zorvane {

// Six labelled fields that narrow a log. When Enter is pressed or a field is left, and any has changed, their
// values go to the parent with msg::kSetLogFilter, each followed by "&".
class CIDataWindowCntCommandToolEx : public DataWindow {
 public:
  enum FieldIndex { kDate, kAddress, kClient, kUser, kCommand, kCommandContent, kFieldCount };

  CIDataWindowCntCommandToolEx();

  ui::Size GetMinSize() const override { return {0, kHeight}; }
  ui::Size GetPreferredSize() const override { return {DataWindow::GetPreferredSize().width, kHeight}; }

  // Its `startText` is the value that was last applied.
  CCellEdit& Editor(FieldIndex index) { return fields_[index].editor; }

 protected:
  bool OnCreate() override;
  void OnSize(ui::Size client) override;
  void OnPaint(ui::Canvas& canvas) override;
  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

 private:
  static constexpr int kHeight = 24;

  struct Field {
    std::string label;
    int editorWidth = 0;
    ui::Rect labelBox{};
    CCellEdit editor = CCellEdit();
  };

  void Apply();

  std::array<Field, kFieldCount> fields_;
};

}  // namespace zorvane
