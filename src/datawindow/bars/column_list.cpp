#include "datawindow/bars/column_list.h"

#include <algorithm>

#include "ui/icons.h"

namespace zorvane {
namespace {

constexpr int kCheckLeft = 6;
constexpr int kSelectionLeft = 24;
constexpr ui::Color kSelection = ui::Rgb(10, 36, 106);

}  // namespace

void CIDataWindowCntColumnList::Reset() {
  std::vector<ColumnEntry> listed;
  msg::kListEntries.SendToParent(*this, listed);
  entries_ = std::move(listed);
  selectedEntry_ = kNoEntry;
  ScrollTo(firstVisibleEntry_);
}

ui::Rect CIDataWindowCntColumnList::CheckBox(int entry) const {
  return ui::Rect::At({kCheckLeft, RowTop(entry) + 1}, ui::kIconSize);
}

ui::Rect CIDataWindowCntColumnList::TitleBox(int entry) const {
  return {kSelectionLeft + 1, RowTop(entry) + 1, ClientRect().right, RowTop(entry) + kRowHeight};
}

void CIDataWindowCntColumnList::ScrollTo(int entry) {
  if (ClientRect().IsEmpty()) return;
  const int rows = std::max(RowsInView(), 1);
  firstVisibleEntry_ = std::clamp(entry, 0, std::max(EntryCount() - rows, 0));
  std::optional<ui::ScrollRange> range;
  if (RowsInView() < EntryCount()) range = {EntryCount(), rows, firstVisibleEntry_};
  SetScrollBar(ui::Axis::Vertical, range);
  Invalidate();
}

void CIDataWindowCntColumnList::OnPaint(ui::Canvas& canvas) {
  const ui::Rect client = ClientRect();
  Fill(canvas, client);
  for (int entry = firstVisibleEntry_; entry < EntryCount() && RowTop(entry) < client.bottom; ++entry) {
    const bool selected = entry == selectedEntry_;
    ui::DrawIcon(canvas, entries_[entry].shown ? ui::Icon::Checked : ui::Icon::Unchecked, CheckBox(entry));
    if (selected) {
      Fill(canvas, {kSelectionLeft, RowTop(entry), client.right, RowTop(entry + 1)}, kSelectedBackground,
           kSelection);
    }
    ui::Rect title = TitleBox(entry);
    --title.right;
    --title.bottom;
    canvas.DrawTextIn(title, entries_[entry].title, selected ? ui::kWhite : ui::kBlack);
  }
}

void CIDataWindowCntColumnList::OnMouseDown(const ui::MouseEvent& event) {
  SetFocus();
  const int entry = firstVisibleEntry_ + event.position.y / kRowHeight;
  if (event.button != ui::MouseButton::Left || entry < 0 || entry >= EntryCount()) return;
  const bool onCheckBox = CheckBox(entry).StrictlyContains(event.position);
  if (!onCheckBox && !TitleBox(entry).Contains(event.position)) return;
  selectedEntry_ = entry;
  Invalidate();
  if (onCheckBox) ToggleSelected();
}

bool CIDataWindowCntColumnList::OnKeyDown(const ui::KeyEvent& event) {
  if (entries_.empty()) return false;
  switch (event.key) {
    case ui::Key::Space:
      if (selectedEntry_ != kNoEntry) ToggleSelected();
      return true;
    case ui::Key::Left:
    case ui::Key::Up:
      MoveSelection((selectedEntry_ == kNoEntry ? EntryCount() : selectedEntry_) - 1);
      return true;
    case ui::Key::Right:
    case ui::Key::Down:
      MoveSelection(selectedEntry_ + 1);
      return true;
    default:
      return false;
  }
}

void CIDataWindowCntColumnList::MoveSelection(int entry) {
  if (entry < 0 || entry >= EntryCount()) return;
  selectedEntry_ = entry;
  ScrollTo(std::clamp(firstVisibleEntry_, entry - std::max(RowsInView() - 1, 0), entry));
}

void CIDataWindowCntColumnList::ToggleSelected() {
  // The tick changes once the grid has done as asked: it may keep a column that it cannot leave yet, and tell
  // the user why while the list still shows the column as it is.
  const std::string name = entries_[selectedEntry_].name;
  const bool shown = !entries_[selectedEntry_].shown;
  if (msg::kShowEntry.SendToParent(*this, {name, shown}) == msg::kEntryKept) return;
  for (CColumnListEntry& listed : entries_) {
    if (listed.name == name) listed.shown = shown;
  }
  Invalidate();
}

void CIDataWindowCntColumnList::OnScroll(ui::Axis /*axis*/, ui::ScrollAction action, int thumb) {
  SetFocus();
  const int page = std::max(RowsInView(), 1);
  switch (action) {
    case ui::ScrollAction::LineBack:
      return ScrollTo(firstVisibleEntry_ - 1);
    case ui::ScrollAction::LineForward:
      return ScrollTo(firstVisibleEntry_ + 1);
    case ui::ScrollAction::PageBack:
      return ScrollTo(firstVisibleEntry_ - page);
    case ui::ScrollAction::PageForward:
      return ScrollTo(firstVisibleEntry_ + page);
    case ui::ScrollAction::Thumb:
      return ScrollTo(thumb);
    default:
      return;
  }
}

}  // namespace zorvane
