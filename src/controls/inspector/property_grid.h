#pragma once

#include "controls/inspector/inspector_layout.h"
#include "controls/inspector/inspector_painter.h"
#include "controls/inspector/property_editors.h"
#include "ui/window.h"

namespace zorvane {

class CViewPropertyManager;

// The rows of the object that a pane shows, with the value being typed. It keeps no model of its own: it
// paints and hit-tests the pane's shown copy, and hands what the user does to the pane.
class CViewProperty : public ui::Window {
 public:
  // Places the edit over the value being typed and repaints.
  void RebuildSurface();
  // Forgets what the pointer was doing.
  void ResetTracking();

  // The edit calls these for Tab; they move the input between the parts of the current row.
  void TabBackward() { FocusPreviousPart(); }
  void TabForward() { FocusNextPart(); }

  CViewPropertyManager* host = nullptr;
  CPropertyValueEdit edit;

 protected:
  bool OnCreate() override;
  void OnPaint(ui::Canvas& canvas) override;
  void OnMouseMove(const ui::MouseEvent& event) override;
  void OnMouseDown(const ui::MouseEvent& event) override;
  void OnMouseUp(const ui::MouseEvent& event) override;
  void OnMouseLeave() override;
  void OnCaptureLost() override;
  void OnSetFocus() override;
  void OnKillFocus() override;
  bool OnKeyDown(const ui::KeyEvent& event) override;

 private:
  enum class MouseState { Idle, Hover, Pressed };

  GridHit HitTest(ui::Point client);
  void Remember(const GridHit& hit);
  void EndMouse();
  int ClampDivider(int move) const;
  // The line that follows a drag of the divider; ending it with `apply` moves the divider to the line.
  void BeginTrack();
  void EndTrack(bool apply);
  void OnEditLostFocus();

  bool IsSelectedWith(const PropertyNode& row, RowPart part) const;
  // False when the pane refused.
  bool SelectRow(const PropertyNode& row, RowPart part);
  void ToggleExpander(PropertyNode& row);
  void StartTyping(ui::Point client);
  void OpenPopup(PropertyNode& row, ui::Point anchor);

  void SelectPreviousRow();
  void SelectNextRow();
  void CollapseOrPreviousRow();
  void ExpandOrNextRow();
  void EnsureCurrentRowVisible();
  void FocusPreviousPart();
  void FocusNextPart();
  void OpenValueChooser();

  MouseState mouse_ = MouseState::Idle;
  GridHit hit_;
  GridHit pressHit_;  // While a value button is held: the button when the pointer is over it.
  ui::Point pressPoint_;
  ui::Point lastPoint_;
  ui::Rect trackerStart_;
  ui::Rect tracker_;
};

}  // namespace zorvane
