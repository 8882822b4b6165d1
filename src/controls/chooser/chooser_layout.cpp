#include "controls/chooser/chooser_layout.h"

#include "ui/canvas.h"

namespace zorvane {
namespace {

using Kind = ChooserPart::Kind;

constexpr int kIconCell = 32;
constexpr int kIconMargin = 3;
constexpr int kBarWidth = 16;
constexpr int kTabPadding = 18;

constexpr int DivideUp(int amount, int unit) { return (amount + unit - 1) / unit; }

constexpr int Share(int length, int part, int whole) {
  return whole == 0 ? 0 : static_cast<int>(static_cast<long long>(length) * part / whole);
}

}  // namespace

ui::Rect PlaceChooser(ui::Size wanted, const ui::Rect& cell, const ui::Rect& screen) {
  const int width = std::max(wanted.width, cell.Width());
  const int left = std::max(std::min(cell.right, screen.right) - width, screen.left);
  const ui::Rect below = ui::Rect::At(left, cell.bottom + 1, width, wanted.height);
  const ui::Rect above = ui::Rect::At(left, cell.top - wanted.height, width, wanted.height);
  if (below.bottom <= screen.bottom) return below;
  if (above.top >= screen.top) return above;
  if (screen.bottom - below.top < above.bottom - screen.top)
    return {left, screen.top, above.right, above.bottom};
  return {left, below.top, below.right, screen.bottom};
}

void ChooserLayout::Arrange(const ChooserModel& model, ui::Size client) {
  const ChooserCatalog* catalog = model.GetActiveCatalog();
  mode_ = catalog ? catalog->mode : ChooserMode::List;
  itemCount_ = catalog ? catalog->Count() : 0;
  ArrangeTabs(model);
  listArea_ = tabs_.empty() ? ui::Rect::At({}, client)
                            : ui::Rect{3, kChooserTabsHeight + 2, client.width - 3, client.height - 3};
  ArrangeItems(client.width);
}

void ChooserLayout::ArrangeTabs(const ChooserModel& model) {
  tabs_.clear();
  if (model.CatalogCount() < 2) return;
  int x = 3;
  for (const ChooserCatalog& catalog : model.Catalogs()) {
    const int iconSpace = catalog.icon.IsEmpty() ? 0 : kChooserIconSpace;
    const int width = iconSpace + ui::MeasureText(catalog.title).width + kTabPadding;
    tabs_.push_back({x, 1, x + width, kChooserTabsHeight});
    x += width;
  }
}

void ChooserLayout::ArrangeItems(int clientWidth) {
  constexpr int kIconSideMargins = 14;
  itemView_ = listArea_.Inset(1);
  const auto overflow = [this] { return ContentHeight() - itemView_.Height(); };
  columns_ = 1;
  if (mode_ == ChooserMode::Icons) {
    columns_ = (kChooserWidth - kIconSideMargins) / kIconCell;
    if (overflow() > 0 && clientWidth < kChooserWidth + kBarWidth) {
      columns_ = std::max((clientWidth - kIconSideMargins - kBarWidth) / kIconCell, 0);
    }
  }
  track_ = {};
  range_ = 0;
  if (overflow() > 0) {
    itemView_.right -= kBarWidth;
    track_ = ui::Rect::At(itemView_.right, itemView_.top, kBarWidth, itemView_.Height());
    range_ = DivideUp(overflow(), RowHeight()) * RowHeight();
  }
  ScrollTo(position_);
}

int ChooserLayout::RowHeight() const { return mode_ == ChooserMode::List ? kChooserRowHeight : kIconCell; }

int ChooserLayout::ContentHeight() const {
  return columns_ > 0 ? DivideUp(itemCount_, columns_) * RowHeight() : 0;
}

ui::Rect ChooserLayout::ItemBox(int index) const {
  if (columns_ == 0) return {};
  const int top = itemView_.top + index / columns_ * RowHeight() - position_;
  if (mode_ == ChooserMode::List) return {itemView_.left, top, itemView_.right, top + kChooserRowHeight};
  return ui::Rect::At(itemView_.left + index % columns_ * kIconCell, top, kIconCell, kIconCell)
      .Moved(kIconMargin, kIconMargin);
}

ChooserLayout::Span ChooserLayout::VisibleItems() const {
  const int firstRow = std::max(position_ / RowHeight() - 1, 0);
  const int endRow = DivideUp(position_ + itemView_.Height(), RowHeight());
  return {firstRow * columns_, std::min(endRow * columns_, itemCount_)};
}

ui::Rect ChooserLayout::UpButton() const {
  return {track_.left, track_.top, track_.right, track_.top + kBarWidth};
}

ui::Rect ChooserLayout::DownButton() const {
  return {track_.left, track_.bottom - kBarWidth, track_.right, track_.bottom};
}

ui::Rect ChooserLayout::Thumb() const {
  const ui::Rect room = track_.Inset(0, kBarWidth);
  if (room.IsEmpty()) return room;
  const int top = room.top + Share(room.Height(), position_, ContentHeight());
  const int height = Share(room.Height(), itemView_.Height(), ContentHeight());
  return {room.left, top, room.right, std::min(top + height, room.bottom)};
}

ChooserPart ChooserLayout::HitTest(ui::Point point) const {
  for (int index = 0; index < std::ssize(tabs_); ++index) {
    if (tabs_[index].StrictlyContains(point) && point.y > tabs_[index].top + 2) return {Kind::Tab, index};
  }
  if (itemView_.StrictlyContains(point)) {
    const auto [first, end] = VisibleItems();
    for (int index = first; index < end; ++index) {
      if (ItemBox(index).StrictlyContains(point)) return {Kind::Item, index};
    }
  }
  if (!track_.StrictlyContains(point)) return {};
  const ui::Rect thumb = Thumb();
  if (UpButton().StrictlyContains(point)) return {Kind::UpButton};
  if (DownButton().StrictlyContains(point)) return {Kind::DownButton};
  if (thumb.StrictlyContains(point)) return {Kind::Thumb};
  if (point.y > UpButton().bottom && point.y < thumb.top) return {Kind::TrackAbove};
  if (point.y > thumb.bottom && point.y < DownButton().top) return {Kind::TrackBelow};
  return {};
}

int ChooserLayout::RowsPerPage() const {
  return DivideUp(std::max(itemView_.Height() - RowHeight(), RowHeight()), RowHeight());
}

bool ChooserLayout::DragThumb(int positionAtPress, int pixels) {
  if (itemView_.IsEmpty()) return false;
  const int rows = Share(pixels, ContentHeight(), itemView_.Height() * RowHeight());
  return ScrollTo(positionAtPress + rows * RowHeight());
}

bool ChooserLayout::BringIntoView(int index) {
  const ui::Rect box = ItemBox(index);
  if (box.top < itemView_.top) return ScrollRows(-DivideUp(itemView_.top - box.top, RowHeight()));
  return box.bottom > itemView_.bottom && ScrollRows(DivideUp(box.bottom - itemView_.bottom, RowHeight()));
}

bool ChooserLayout::ScrollTo(int position) {
  const int before = position_;
  position_ = std::clamp(position, 0, range_);
  return position_ != before;
}

}  // namespace zorvane
