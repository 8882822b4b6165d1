#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "controls/list/list_item_painter.h"
#include "foundation/item_set.h"
#include "ui/events.h"

namespace zorvane {

class CSimpleListModel;

// One cell of a simple list. Its id fixes its place.
class CSimpleListItem : public CCoreItem {
 public:
  CSimpleListItem(int id, std::string_view name) : CCoreItem(id, name) {}
  // The name is the id in digits.
  CSimpleListItem(int id, std::unique_ptr<CSimpleListItemPainter> painter);

  // Null without a painter of that class.
  template <class Painter = CSimpleListItemPainter>
  Painter* GetPainter() const {
    return dynamic_cast<Painter*>(painter_.get());
  }
  void SetPainter(std::unique_ptr<CSimpleListItemPainter> painter);
  // The painter's; 0 without one.
  int GetNumber() const { return painter_ ? painter_->GetNumber() : 0; }
  bool IsSelected() const { return selected_; }

 private:
  friend class CSimpleListModel;

  CSimpleListModel* owner_ = nullptr;
  std::unique_ptr<CSimpleListItemPainter> painter_;
  bool selected_ = false;
};

// The place between two neighbours. At either end of the list one of them is null.
struct ListGap {
  CSimpleListItem* before = nullptr;
  CSimpleListItem* after = nullptr;

  friend bool operator==(const ListGap&, const ListGap&) = default;
};

// The cells of a simple list, all of one size, in one row or column: their order, places, marks and painting.
// The focus, the anchor and the insertion mark never outlive their items. The cell size is worked out when it
// is first needed after a change, so filling a list lays it out once. UI thread only. Measuring, hit tests
// and painting are in simple_list_layout.cpp.
class CSimpleListModel {
 public:
  explicit CSimpleListModel(ui::Axis axis = ui::Axis::Horizontal) : axis_(axis) {}
  CSimpleListModel(const CSimpleListModel&) = delete;
  CSimpleListModel& operator=(const CSimpleListModel&) = delete;

  // Called with an item that has become selected, and with null when any may have stopped being so.
  std::function<void(CSimpleListItem*)> onSelectionChanged;

  // ---- Items. Positions count from 1. ----

  const CCoreItemSet<CSimpleListItem>& Items() const { return items_; }
  int GetCount() const { return items_.GetCount(); }
  int GetLastId() const { return items_.GetLastId(); }
  CSimpleListItem* GetAt(int position) const { return items_.GetAt(position); }
  CSimpleListItem* FindById(int id) const { return items_.FindById(id); }
  // 0 for an item that is not in this list.
  int PositionOf(const CSimpleListItem* item) const;
  // The cells' numbers in the list's order.
  std::vector<int> Numbers() const;

  // Measures the item. Null, and the item is dropped, when its id or name is taken.
  CSimpleListItem* Add(std::unique_ptr<CSimpleListItem> item);
  CSimpleListItem* Add(int id, std::unique_ptr<CSimpleListItemPainter> painter);
  CSimpleListItem* Append(std::unique_ptr<CSimpleListItemPainter> painter);
  // The item comes back without its marks; null when it is not in this list.
  std::unique_ptr<CSimpleListItem> Detach(CSimpleListItem* item);
  bool Delete(CSimpleListItem* item) { return Detach(item) != nullptr; }
  void RemoveAll();

  // For an item of this list or of none. An empty name stands for the id's item key. False, and nothing
  // changes, when another item has that id or name.
  bool Renumber(CSimpleListItem* item, int id, std::string_view name = {});
  // Ids and names stay at their places and the items move under them. False for a gap that is next to the
  // item or is no gap of this list.
  bool MoveItem(CSimpleListItem* item, const ListGap& gap);

  // ---- Marks. An item that is not in this list counts as null. ----

  // False when that changes nothing.
  bool Select(CSimpleListItem* item);
  bool Deselect(CSimpleListItem* item);
  void ClearSelection();
  // Selects the positions from one to the other and nothing else.
  void SelectRange(int from, int to);
  // In the list's order.
  std::vector<CSimpleListItem*> SelectedItems() const;
  int GetSelectedCount() const { return static_cast<int>(SelectedItems().size()); }
  CSimpleListItem* GetSelectedAt(int position) const;

  // The cell that the pointer or the arrow keys are on.
  CSimpleListItem* GetFocusItem() const { return focus_; }
  void SetFocusItem(CSimpleListItem* item) { focus_ = Owns(item) ? item : nullptr; }
  // Where a selection with Shift starts.
  CSimpleListItem* GetAnchor() const { return anchor_; }
  void SetAnchor(CSimpleListItem* item) { anchor_ = Owns(item) ? item : nullptr; }
  // Where a dragged cell would land. Adding or removing an item clears it.
  const ListGap& GetInsertMark() const { return mark_; }
  void SetInsertMark(const ListGap& gap) { mark_ = IsGap(gap) ? gap : ListGap(); }

  // ---- Places. ----

  void SetImageList(ui::ImageList images);
  // Measures every cell again, for when what they show has changed.
  void Measure();
  // The largest content and a margin.
  ui::Size GetCellSize() const;
  ui::Size GetExtent() const;

  // The part of the window in which cells appear.
  const ui::Rect& GetViewport() const { return viewport_; }
  void SetViewport(const ui::Rect& viewport) { viewport_ = viewport; }
  // From the viewport's top left to the first cell's.
  ui::Point GetScrollOffset() const { return scrollOffset_; }
  void SetScrollOffset(ui::Point offset) { scrollOffset_ = offset; }

  // In the window, as the points below are.
  ui::Rect CellRect(const CSimpleListItem& item) const;
  // Of the cells that are at least partly in view; null without any.
  CSimpleListItem* GetFirstVisibleItem() const;
  CSimpleListItem* GetLastVisibleItem() const;
  // Null on a cell's rim.
  CSimpleListItem* HitTest(ui::Point point) const;
  // The gap at the nearer end of the cell under the point.
  std::optional<ListGap> HitTestGap(ui::Point point) const;

  // Draws the cells in view and the insertion mark, and leaves the rest of the viewport as it is.
  void Paint(ui::Canvas& canvas) const;

 private:
  friend class CSimpleListItem;

  bool Owns(const CSimpleListItem* item) const { return item && item->owner_ == this; }
  bool IsGap(const ListGap& gap) const;
  void MeasureItem(CSimpleListItem& item);
  void NotifySelection(CSimpleListItem* item) const;

  int Along(ui::Point point) const { return axis_ == ui::Axis::Horizontal ? point.x : point.y; }
  // A point by its distances along and across the list.
  ui::Point Oriented(int along, int across) const;
  int CellLength() const;
  // How far along the content a point of the window lies.
  int ContentOffset(ui::Point point) const { return Along(point - viewport_.TopLeft() - scrollOffset_); }
  CSimpleListItem* ItemAtOffset(int offset) const;
  void DrawInsertMark(ui::Canvas& canvas) const;

  ui::Axis axis_;
  ui::ImageList images_;
  CCoreItemSet<CSimpleListItem> items_;
  CSimpleListItem* focus_ = nullptr;
  CSimpleListItem* anchor_ = nullptr;
  ListGap mark_;
  ui::Rect viewport_;
  ui::Point scrollOffset_;
  mutable std::optional<ui::Size> cellSize_;
};

}  // namespace zorvane
