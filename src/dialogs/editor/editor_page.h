#pragma once

#include <string>
#include <string_view>

#include "dialogs/editor/editor_context.h"
#include "ui/dialog.h"

namespace zorvane {

// In dialog units.
inline constexpr int kEditorPageWidth = 429;
inline constexpr int kEditorPageHeight = 370;

// The right side of an editor. A page is made when its tree node is selected, fills itself from the edited
// rule or scheme in OnInitDialog, and is saved and deleted when the node is left. Enter and Esc close
// nothing.
class EditorPage : public ui::Dialog {
 public:
  // Stores what the controls hold and the row does not yet. Called before the page is left, and on OK.
  virtual void Save() = 0;

 protected:
  explicit EditorPage(std::vector<ui::ControlEntry> controls);

  // Enter, when the focused control has no use for it.
  virtual void OnEnter() {}

  bool OnPreviewKey(const ui::KeyEvent& event) override;
};

// A page with a line of code that the user may also type, and the button that shows the lottery's codes.
class CodePage : public EditorPage {
 public:
  // The page's table of controls must have both.
  static constexpr int kCodeEdit = 1045;
  static constexpr int kViewEncodingButton = 1048;

  // Applies the line, if the user has changed it.
  void Save() override;

 protected:
  // `context` must outlive the page.
  CodePage(const EditorContext& context, std::vector<ui::ControlEntry> controls);

  // Puts the model's code into the line.
  void ShowCode(std::string_view code);
  // The user has changed the line and left it, pressed Enter in it, or is leaving the page.
  virtual void ApplyCodeText(const std::string& code) = 0;

  // An override calls these first.
  void OnInitDialog() override;
  void OnEnter() override;

 private:
  void ApplyTypedCode();

  const EditorContext& context_;
  std::string appliedCode_;
};

}  // namespace zorvane
