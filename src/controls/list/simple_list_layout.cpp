// The places of a simple list's cells: measuring, hit tests and painting.
#include <algorithm>

#include "controls/list/simple_list_model.h"

namespace zorvane {
namespace {

constexpr int kCellMargin = 20;  // Both sides together.
constexpr int kMarkTick = 3;

}  // namespace

void CSimpleListModel::SetImageList(ui::ImageList images) {
  images_ = std::move(images);
  // Icons count towards the content sizes, so the stored ones are out of date now.
  Measure();
}

void CSimpleListModel::Measure() {
  for (const auto& item : items_) MeasureItem(*item);
}

void CSimpleListModel::MeasureItem(CSimpleListItem& item) {
  if (item.painter_) item.painter_->Measure(images_);
  // Dropped even if this cell has shrunk, since it may have been the largest.
  cellSize_.reset();
}

ui::Size CSimpleListModel::GetCellSize() const {
  if (!cellSize_) {
    ui::Size largest;
    for (const auto& item : items_) {
      const ui::Size size = item->painter_ ? item->painter_->GetMeasuredSize() : ui::Size();
      largest = {std::max(largest.width, size.width), std::max(largest.height, size.height)};
    }
    // Content is centred in its cell, so it keeps at least 10 on each side, clear of the rim of 4.
    // An empty list gives 20 by 20, so CellLength can serve as a divisor.
    cellSize_ = {largest.width + kCellMargin, largest.height + kCellMargin};
  }
  return *cellSize_;
}

ui::Size CSimpleListModel::GetExtent() const {
  // The cell size is not zero without items, so an empty list needs its own answer.
  if (GetCount() == 0) return {};
  ui::Size extent = GetCellSize();
  (axis_ == ui::Axis::Horizontal ? extent.width : extent.height) *= GetCount();
  return extent;
}

ui::Point CSimpleListModel::Oriented(int along, int across) const {
  return axis_ == ui::Axis::Horizontal ? ui::Point{along, across} : ui::Point{across, along};
}

int CSimpleListModel::CellLength() const { return Along({GetCellSize().width, GetCellSize().height}); }

ui::Rect CSimpleListModel::CellRect(const CSimpleListItem& item) const {
  // The third cell of length 80 at a scroll offset of -50 starts 110 into the viewport. The item
  // must be in this list: a position of 0 would give a place before the first cell.
  const ui::Point corner = Oriented((PositionOf(&item) - 1) * CellLength(), 0);
  return ui::Rect::At(viewport_.TopLeft() + scrollOffset_ + corner, GetCellSize());
}

CSimpleListItem* CSimpleListModel::ItemAtOffset(int offset) const {
  // With cells of 80, offsets 0 to 79 give position 1. Division rounds towards zero, so without
  // the check -5 would hit the first cell too.
  return offset >= 0 ? GetAt(offset / CellLength() + 1) : nullptr;
}

CSimpleListItem* CSimpleListModel::GetFirstVisibleItem() const {
  // Clamped for content that starts inside the viewport. The first cell may then still lie beyond
  // the far edge, which the next line tests.
  CSimpleListItem* item = ItemAtOffset(std::max(0, ContentOffset(viewport_.TopLeft())));
  return item && CellRect(*item).Intersects(viewport_) ? item : nullptr;
}

CSimpleListItem* CSimpleListModel::GetLastVisibleItem() const {
  if (!GetFirstVisibleItem()) return nullptr;
  // The last point of the viewport may lie past the content: three cells of 80 in a width of 400
  // give offset 399 and no item, so the last cell is the answer.
  CSimpleListItem* item = ItemAtOffset(ContentOffset({viewport_.right - 1, viewport_.bottom - 1}));
  return item ? item : GetAt(GetCount());
}

CSimpleListItem* CSimpleListModel::HitTest(ui::Point point) const {
  CSimpleListItem* item = viewport_.Contains(point) ? ItemAtOffset(ContentOffset(point)) : nullptr;
  return item && item->painter_ && CellRect(*item).Inset(kListCellRim).Contains(point) ? item : nullptr;
}

std::optional<ListGap> CSimpleListModel::HitTestGap(ui::Point point) const {
  // Clamped so that a point before the first cell means the gap at the front.
  const int offset = std::max(0, ContentOffset(point));
  if (!viewport_.Contains(point) || GetCount() == 0 || offset > GetCount() * CellLength())
    return std::nullopt;
  // With cells of 80, offset 100 is 20 into the second cell and gives the gap after the first; 130
  // is 50 into it, past the middle, and gives the gap after the second.
  const int before = offset / CellLength() + (offset % CellLength() > CellLength() / 2);
  return ListGap{GetAt(before), GetAt(before + 1)};
}

void CSimpleListModel::Paint(ui::Canvas& canvas) const {
  const CSimpleListItem* first = GetFirstVisibleItem();
  if (!first) return;
  const ui::Canvas::Clip clip(canvas, viewport_);
  for (int position = PositionOf(first), last = PositionOf(GetLastVisibleItem()); position <= last;
       ++position) {
    const CSimpleListItem& item = *GetAt(position);
    if (item.painter_) item.painter_->Draw(canvas, CellRect(item), item.selected_, &item == focus_, images_);
  }
  // Drawn last, so that no cell's ground covers it.
  if (mark_ != ListGap()) DrawInsertMark(canvas);
}

// An I-beam on the edge between the two cells.
void CSimpleListModel::DrawInsertMark(ui::Canvas& canvas) const {
  // Without a `before` the position is 0, which gives the front edge of the first cell.
  const ui::Point edge =
      viewport_.TopLeft() + scrollOffset_ + Oriented(PositionOf(mark_.before) * CellLength(), 0);
  const auto line = [&](int along, int across, int toAlong, int toAcross) {
    canvas.DrawLine(edge + Oriented(along, across), edge + Oriented(toAlong, toAcross), ui::kBlack);
  };
  const int start = 1;
  // Width and height are swapped so that Along picks the size across the list.
  const int end = Along({GetCellSize().height, GetCellSize().width}) - kMarkTick;
  // The stem is two lines, one on each side of the edge.
  for (const int along : {-1, 0}) line(along, start, along, end);
  for (const int across : {start, end}) line(-kMarkTick, across, kMarkTick, across);
}

}  // namespace zorvane
