#pragma once

#include <string>

#include "ui/stock_controls.h"

namespace zorvane {

class CViewProperty;
class CViewPropertyManager;

// The line in which the current row's value is typed. The pane fills it and takes the text back; the edit
// itself only hands Tab to its grid.
class CPropertyValueEdit : public ui::Edit {
 public:
  static constexpr int kId = 1202;

  CPropertyValueEdit() : ui::Edit(ui::EditStyle{.frameless = true}) {}

  bool IsTextChanged() const { return Text() != startText; }

  CViewProperty* host = nullptr;
  std::string startText;  // What it showed when the typing began, or since the pane took a text.

 protected:
  bool OnKeyDown(const ui::KeyEvent& event) override;
  void OnSetFocus() override;
};

// The drop-down list of the objects that a pane describes.
class CPropertyObjectCombo : public ui::DropList {
 public:
  static constexpr int kId = 1201;

  CViewPropertyManager* host = nullptr;

 protected:
  bool OnKeyDown(const ui::KeyEvent& event) override;
  void OnSetFocus() override;
};

}  // namespace zorvane
