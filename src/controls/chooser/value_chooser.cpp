#include "controls/chooser/value_chooser.h"

#include <utility>

#include "controls/chooser/chooser_painter.h"
#include "platform/gbk.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {

using Kind = ChooserPart::Kind;

constexpr int kFewestRows = 2;
constexpr int kMostRows = 16;
constexpr int kWatchMilliseconds = 200;
constexpr int kTickMilliseconds = 10;
constexpr int kTicksToFirstRepeat = 26;
constexpr int kTicksBetweenRepeats = 7;

}  // namespace

bool CSelectPropertyProviderData::ShowPopup(ui::Window& owner, std::optional<ui::Rect> cell, ui::Point anchor,
                                            std::string_view value, Callback callback) {
  workingText_ = value;
  callback_ = std::move(callback);
  model.StartAt(workingText_);
  layout_ = {};
  hot_ = held_ = {};
  if (!CreatePopup(&owner)) return false;
  ownerBounds_ = owner.ScreenBounds();
  SetBounds(cell ? PlaceChooser(GetSize(), ui::Rect::At(owner.ToScreen(cell->TopLeft()), cell->Extent()),
                                ui::ScreenRect())
                 : ui::Rect::At(owner.ToScreen(anchor), GetSize()));
  Layout();
  RevealCurrentItem();
  Show();
  SetFocus();
  SetTimer(kWatchTimer, kWatchMilliseconds);
  return true;
}

ui::Size CSelectPropertyProviderData::GetSize() const {
  return {kChooserWidth, std::clamp(visibleRows, kFewestRows, kMostRows) * kChooserRowHeight + 2};
}

void CSelectPropertyProviderData::Layout() {
  layout_.Arrange(model, ClientRect().Extent());
  EndTracking();
}

std::optional<std::string> CSelectPropertyProviderData::DisplayTextOf(std::string_view value) const {
  const ChooserItem* item = model.FindItem(value);
  return item ? std::optional(item->display) : std::nullopt;
}

ValueCheck CSelectPropertyProviderData::ValidateText(std::string& text, bool ask) {
  workingText_ = text;
  if (model.FindItem(workingText_)) return ValueCheck::Valid;
  const bool correct =
      !ask || ui::AskOkCancel(nullptr, "请输入有效的值:0~1\n\n纠正输入请按[确定],取消输入请按[取消]"_gbk,
                              "无效的属性值"_gbk);
  return correct ? ValueCheck::Correct : ValueCheck::Abandon;
}

void CSelectPropertyProviderData::OnClose() { Finish(ChooserOutcome::Cancelled); }

void CSelectPropertyProviderData::OnSize(ui::Size /*client*/) { Layout(); }

void CSelectPropertyProviderData::OnPaint(ui::Canvas& canvas) {
  PaintChooser(canvas, ClientRect(), model, layout_, hot_, held_.kind != Kind::None);
}

void CSelectPropertyProviderData::OnMouseDown(const ui::MouseEvent& event) {
  if (event.button != ui::MouseButton::Left) return;
  const ChooserPart part = layout_.HitTest(event.position);
  if (part.kind == Kind::Tab) {
    if (&model.Catalogs()[part.index] == model.GetActiveCatalog()) return EndTracking();
    return ShowCatalog(part.index);
  }
  hot_ = held_ = part;
  pressY_ = event.position.y;
  positionAtPress_ = layout_.Position();
  repeatTicks_ = kTicksToFirstRepeat;
  if (StepHeldPart()) SetTimer(kRepeatTimer, kTickMilliseconds);
  Invalidate();
}

void CSelectPropertyProviderData::OnMouseMove(const ui::MouseEvent& event) {
  const ChooserPart part = layout_.HitTest(event.position);
  SetHot(held_.kind == Kind::None || part == held_ ? part : ChooserPart{});
  if (held_.kind == Kind::Thumb && layout_.DragThumb(positionAtPress_, event.position.y - pressY_))
    Invalidate();
}

void CSelectPropertyProviderData::OnMouseUp(const ui::MouseEvent& event) {
  if (event.button != ui::MouseButton::Left) return;
  if (held_.kind == Kind::Item && hot_ == held_ && model.SetCurrentIndex(held_.index)) return Commit();
  EndTracking();
}

void CSelectPropertyProviderData::OnMouseLeave() { SetHot({}); }

void CSelectPropertyProviderData::OnCaptureLost() { EndTracking(); }

bool CSelectPropertyProviderData::OnWheel(const ui::WheelEvent& event) {
  if (layout_.ScrollRows(-event.Notches())) Invalidate();
  return true;
}

bool CSelectPropertyProviderData::OnKeyDown(const ui::KeyEvent& event) {
  switch (event.key) {
    case ui::Key::Tab:
      StepCatalog(event.shift ? -1 : 1);
      return true;
    case ui::Key::Enter:
      Commit();
      return true;
    case ui::Key::Escape:
      Finish(ChooserOutcome::Cancelled);
      return true;
    case ui::Key::Up:
    case ui::Key::Down:
      StepItem(event.key == ui::Key::Up ? -layout_.Columns() : layout_.Columns());
      return true;
    case ui::Key::Left:
    case ui::Key::Right:
      StepItem(event.key == ui::Key::Left ? -1 : 1);
      return true;
    default:
      return false;
  }
}

void CSelectPropertyProviderData::OnTimer(int id) {
  if (id == kRepeatTimer) return RepeatHeldPart();
  if (Parent()->ScreenBounds() != ownerBounds_ || !Parent()->IsVisible()) Finish(ChooserOutcome::Cancelled);
}

void CSelectPropertyProviderData::ShowCatalog(int index) {
  if (index >= model.CatalogCount()) return;
  model.SetActiveCatalog(model.Catalogs()[index].id);
  Layout();
  RevealCurrentItem();
}

void CSelectPropertyProviderData::StepCatalog(int step) {
  const ChooserCatalog* active = model.GetActiveCatalog();
  const int count = model.CatalogCount();
  if (active && count > 1)
    ShowCatalog((static_cast<int>(active - model.Catalogs().data()) + step + count) % count);
}

void CSelectPropertyProviderData::StepItem(int step) {
  const std::optional<int> current = model.CurrentIndex();
  if (model.SetCurrentIndex(current ? *current + step : 0)) RevealCurrentItem();
}

void CSelectPropertyProviderData::RevealCurrentItem() {
  if (const auto current = model.CurrentIndex()) layout_.BringIntoView(*current);
  Invalidate();
}

void CSelectPropertyProviderData::SetHot(ChooserPart part) {
  if (std::exchange(hot_, part) != part) Invalidate();
}

bool CSelectPropertyProviderData::StepHeldPart() {
  switch (held_.kind) {
    case Kind::UpButton:
      return layout_.ScrollRows(-1);
    case Kind::DownButton:
      return layout_.ScrollRows(1);
    case Kind::TrackAbove:
      return layout_.ScrollRows(-layout_.RowsPerPage());
    case Kind::TrackBelow:
      return layout_.ScrollRows(layout_.RowsPerPage());
    default:
      return false;
  }
}

// Pauses while the pointer is off the part.
void CSelectPropertyProviderData::RepeatHeldPart() {
  if (hot_ != held_ || --repeatTicks_ > 0) return;
  repeatTicks_ = kTicksBetweenRepeats;
  if (!StepHeldPart()) KillTimer(kRepeatTimer);
  Invalidate();
}

void CSelectPropertyProviderData::EndTracking() {
  KillTimer(kRepeatTimer);
  hot_ = held_ = {};
  Invalidate();
}

void CSelectPropertyProviderData::Commit() {
  if (!model.CurrentIndex()) return Finish(ChooserOutcome::Cancelled);
  workingText_ = model.GetActiveValue();
  Finish(ChooserOutcome::Chosen);
}

void CSelectPropertyProviderData::Finish(ChooserOutcome outcome) {
  const Callback callback = std::exchange(callback_, nullptr);
  const std::string value = workingText_;
  Destroy();
  if (callback) callback(value, outcome);
}

}  // namespace zorvane
