#pragma once

#include <vector>

#include "datawindow/bars/panel.h"
#include "datawindow/frame/messages.h"

namespace zorvane {

using CColumnListEntry = ColumnEntry;

// The check list at the left of a page, with which the user shows and hides what the grid offers.
class CIDataWindowCntColumnList : public Panel {
 public:
  static constexpr int kRowHeight = 18;
  static constexpr int kNoEntry = -1;

  explicit CIDataWindowCntColumnList(const CBackgroundSet* background = nullptr)
      : Panel(kColumnListIid, background) {}

  // Asks the grid for the entries, ticked where the grid shows them.
  void Reset() override;
  ui::Size GetMinSize() const override { return {142, 136}; }
  ui::Size GetPreferredSize() const override { return {162, 482}; }

  const std::vector<CColumnListEntry>& Entries() const { return entries_; }
  int SelectedEntry() const { return selectedEntry_; }

 protected:
  void OnSize(ui::Size /*client*/) override { ScrollTo(firstVisibleEntry_); }
  void OnPaint(ui::Canvas& canvas) override;
  void OnMouseDown(const ui::MouseEvent& event) override;
  bool OnKeyDown(const ui::KeyEvent& event) override;
  void OnScroll(ui::Axis axis, ui::ScrollAction action, int thumb) override;

 private:
  int EntryCount() const { return static_cast<int>(entries_.size()); }
  int RowsInView() const { return ClientRect().Height() / kRowHeight; }
  int RowTop(int entry) const { return (entry - firstVisibleEntry_) * kRowHeight; }
  ui::Rect CheckBox(int entry) const;
  ui::Rect TitleBox(int entry) const;
  void ScrollTo(int entry);
  void MoveSelection(int entry);
  void ToggleSelected();

  std::vector<CColumnListEntry> entries_;
  int selectedEntry_ = kNoEntry;
  int firstVisibleEntry_ = 0;
};

}  // namespace zorvane
