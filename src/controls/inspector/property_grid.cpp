#include "controls/inspector/property_grid.h"

#include "controls/inspector/property_manager.h"

namespace zorvane {
namespace {

constexpr ui::Color kNoSurface = ui::Rgb(219, 216, 209);

ui::Rect ToClient(const ui::Rect& content, int scroll) { return content.Moved(0, -scroll); }

}  // namespace

bool CViewProperty::OnCreate() {
  edit.host = this;
  if (!edit.Create(this, {.visible = false})) return false;
  edit.SetId(CPropertyValueEdit::kId);
  edit.SetFont(ui::kDefaultFont);
  edit.onKillFocus = [this] { OnEditLostFocus(); };
  return true;
}

void CViewProperty::RebuildSurface() {
  PropertyNode* row = nullptr;
  if (host && host->CurrentPart() == RowPart::Text && !host->GetActiveObject().empty()) {
    const SelectedItem selected = host->GetSelectedItem();
    row = !selected.property.empty() ? host->View().FindRow(PropertyLevel::Property, selected.property)
                                     : host->View().FindRow(PropertyLevel::Subproperty, selected.subproperty);
  }
  const ui::Rect box = row ? row->cells.value.Intersection(row->cells.valueText) : ui::Rect{};
  if (!box.IsEmpty()) {
    const ui::Rect area = ToClient(box, host->Layout().position);
    edit.SetBounds({area.left + 4, area.top + 2, area.right, area.bottom});
    edit.Show();
  } else {
    edit.Hide();
  }
  Invalidate();
}

void CViewProperty::ResetTracking() {
  EndTrack(false);
  mouse_ = MouseState::Idle;
  hit_ = pressHit_ = {};
  SetCursor(ui::Cursor::Arrow);
}

void CViewProperty::OnPaint(ui::Canvas& canvas) {
  if (!host) return canvas.FillRect(ClientRect(), kNoSurface);
  const InspectorLayout& layout = host->Layout();
  const ui::Window* focused = Focused();
  const SelectedItem selected = host->GetSelectedItem();
  RowFocus focus{.part = host->CurrentPart(),
                 .gridFocused = focused == this,
                 .gridOrEditFocused = focused == this || focused == &edit};
  if (!selected.propertyClass.empty()) {
    focus.level = PropertyLevel::Class;
    focus.id = selected.propertyClass;
  } else if (!selected.property.empty()) {
    focus.level = PropertyLevel::Property;
    focus.id = selected.property;
  } else if (!selected.subproperty.empty()) {
    focus.level = PropertyLevel::Subproperty;
    focus.id = selected.subproperty;
  }
  const ui::Canvas::Clip scrolled(canvas, ClientRect(), {0, -layout.position});
  PaintRows(canvas, host->View().Object(), layout, focus);
}

GridHit CViewProperty::HitTest(ui::Point client) {
  if (!host || !ClientRect().Contains(client)) return {};
  if (edit.IsVisible() && edit.Bounds().StrictlyContains(client)) return {};
  return HitTestRows(host->View().Object(), host->Layout(), {client.x, client.y + host->Layout().position});
}

void CViewProperty::Remember(const GridHit& hit) {
  if (hit_.kind == GridHitKind::ValueButton && hit_.row) hit_.row->buttonLook = ButtonLook::Normal;
  hit_ = hit;
  if (hit_.kind == GridHitKind::ValueButton && hit_.row) hit_.row->buttonLook = ButtonLook::Hot;
  mouse_ = hit_.kind == GridHitKind::None ? MouseState::Idle : MouseState::Hover;
  SetCursor(hit_.cursor);
}

void CViewProperty::EndMouse() {
  ResetTracking();
  RebuildSurface();
}

int CViewProperty::ClampDivider(int move) const {
  const InspectorLayout& layout = host->Layout();
  if (move > 0 && layout.valueWidth - move < kMinValueWidth)
    return std::max(layout.valueWidth - kMinValueWidth, 0);
  if (move < 0 && layout.titleWidth + move < kMinTitleWidth)
    return std::min(kMinTitleWidth - layout.titleWidth, 0);
  return move;
}

void CViewProperty::OnMouseMove(const ui::MouseEvent& event) {
  if (!host) return;
  lastPoint_ = event.position;
  if (mouse_ != MouseState::Pressed) {
    const GridHit hit = HitTest(event.position);
    if (hit != hit_) Remember(hit);
    return;
  }
  if (hit_.kind == GridHitKind::Divider) {
    tracker_ = trackerStart_.Moved(ClampDivider(event.position.x - pressPoint_.x), 0);
    ShowTracker(tracker_);
    return;
  }
  const GridHit hit = HitTest(event.position);
  const GridHit over = hit.kind == GridHitKind::ValueButton && hit.row == hit_.row ? hit : GridHit{};
  if (over == pressHit_) return;
  pressHit_ = over;
  if (hit_.row) hit_.row->buttonLook = over.row ? ButtonLook::Pressed : ButtonLook::Normal;
  RebuildSurface();
}

void CViewProperty::OnMouseLeave() {
  if (host && mouse_ == MouseState::Hover) Remember({});
}

bool CViewProperty::IsSelectedWith(const PropertyNode& row, RowPart part) const {
  if (host->CurrentPart() != part) return false;
  const SelectedItem selected = host->GetSelectedItem();
  switch (row.level) {
    case PropertyLevel::Class:
      return row.id == selected.propertyClass;
    case PropertyLevel::Property:
      return row.id == selected.property;
    case PropertyLevel::Subproperty:
      return row.id == selected.subproperty;
    default:
      return false;
  }
}

bool CViewProperty::SelectRow(const PropertyNode& row, RowPart part) {
  const std::string_view id = row.id;
  switch (row.level) {
    case PropertyLevel::Class:
      return host->SelectItem(id, "", "", part);
    case PropertyLevel::Property:
      return host->SelectItem("", id, "", part);
    case PropertyLevel::Subproperty:
      return host->SelectItem("", "", id, part);
    default:
      return false;
  }
}

void CViewProperty::OnMouseDown(const ui::MouseEvent& event) {
  if (!host) return;
  if (event.button != ui::MouseButton::Left) {
    if (event.button == ui::MouseButton::Right) SetFocus();
    return;
  }
  SetFocus();
  if (mouse_ == MouseState::Pressed) return;
  if (mouse_ == MouseState::Idle) {
    const GridHit hit = HitTest(event.position);
    if (hit.kind == GridHitKind::None) return;
    Remember(hit);
  }
  pressPoint_ = lastPoint_ = event.position;
  PropertyNode* row = hit_.row;
  switch (hit_.kind) {
    case GridHitKind::Divider:
      mouse_ = MouseState::Pressed;
      return BeginTrack();
    case GridHitKind::Expander:
      ToggleExpander(*row);
      return ResetTracking();
    case GridHitKind::ValueText:
      if (IsSelectedWith(*row, RowPart::Text) || SelectRow(*row, RowPart::Text)) StartTyping(event.position);
      break;
    case GridHitKind::ValueButton:
      if (!IsSelectedWith(*row, RowPart::Button) && !SelectRow(*row, RowPart::Button)) {
        row->buttonLook = ButtonLook::Normal;
        break;
      }
      if (hit_.row != row) break;  // A listener has changed the description, and the rows are new.
      // The pane has laid the rows out anew, and the row has its button now.
      row->buttonLook = ButtonLook::Pressed;
      pressHit_ = {GridHitKind::ValueButton, row};
      mouse_ = MouseState::Pressed;
      return RebuildSurface();
    case GridHitKind::Row:
      if (!IsSelectedWith(*row, RowPart::Row)) SelectRow(*row, RowPart::Row);
      break;
    case GridHitKind::None:
      break;
  }
  EndMouse();
}

void CViewProperty::ToggleExpander(PropertyNode& row) {
  if (!IsSelectedWith(row, RowPart::Row) && !SelectRow(row, RowPart::Row)) return;
  if (hit_.row != &row) return;
  host->SetExpanded(row, !row.expanding);
  host->Relayout();
  host->Repaint();
}

void CViewProperty::StartTyping(ui::Point client) {
  edit.SetFocus();
  edit.Select(0, 0);
  edit.PlaceCaretAt(edit.FromScreen(ToScreen(client)));
}

void CViewProperty::OnMouseUp(const ui::MouseEvent& event) {
  if (!host || event.button != ui::MouseButton::Left || mouse_ != MouseState::Pressed) return;
  if (hit_.kind == GridHitKind::Divider) {
    EndTrack(true);
    host->Relayout();
  } else if (PropertyNode* row = hit_.row) {
    const bool open = row->buttonLook == ButtonLook::Pressed;
    row->buttonLook = ButtonLook::Normal;
    if (open) OpenPopup(*row, lastPoint_);
  }
  EndMouse();
}

void CViewProperty::BeginTrack() {
  const int left = host->Layout().titleWidth + kExpanderWidth - 2;
  trackerStart_ = tracker_ = {left, 0, left + 5, ClientRect().bottom};
  ShowTracker(tracker_);
}

void CViewProperty::EndTrack(bool apply) {
  HideTracker();
  if (!apply || !host) return;
  const int move = ClampDivider(tracker_.left - trackerStart_.left);
  InspectorLayout& layout = host->Layout();
  layout.titleWidth = std::max(layout.titleWidth + move, kMinTitleWidth);
  layout.valueWidth = std::max(layout.valueWidth - move, kMinValueWidth);
}

void CViewProperty::OpenPopup(PropertyNode& row, ui::Point anchor) {
  IPropertyProvider* provider = PropertyView::ProviderOf(row);
  const ui::Rect cell = ToClient(row.cells.value, host->Layout().position);
  if (!provider || cell.IsEmpty()) return;
  CViewPropertyManager* pane = host;
  PropertyNode* chosenFor = &row;
  provider->ShowPopup(*this, cell, anchor, row.value,
                      [pane, chosenFor](const std::string& value, ChooserOutcome outcome) {
                        pane->OnValueChosen(*chosenFor, value, outcome != ChooserOutcome::Chosen);
                      });
}

void CViewProperty::OnCaptureLost() {
  if (!host || mouse_ == MouseState::Idle) return;
  if (hit_.row) hit_.row->buttonLook = ButtonLook::Normal;
  EndMouse();
}

void CViewProperty::OnSetFocus() {
  if (!host) return;
  host->AttachMainView();
  if (host->CurrentPart() == RowPart::Text || host->CurrentPart() == RowPart::Button)
    host->SelectItem(std::nullopt, std::nullopt, std::nullopt, RowPart::Row);
  RebuildSurface();
}

void CViewProperty::OnKillFocus() {
  if (host) RebuildSurface();
}

void CViewProperty::OnEditLostFocus() {
  if (host && edit.IsTextChanged() && host->EndEdit(true, true, true)) RebuildSurface();
}

bool CViewProperty::OnKeyDown(const ui::KeyEvent& event) {
  if (!host) return false;
  switch (event.key) {
    case ui::Key::Up:
      SelectPreviousRow();
      return true;
    case ui::Key::Down:
      SelectNextRow();
      return true;
    case ui::Key::Left:
      CollapseOrPreviousRow();
      return true;
    case ui::Key::Right:
      ExpandOrNextRow();
      return true;
    case ui::Key::Tab:
      event.shift ? FocusPreviousPart() : FocusNextPart();
      return true;
    case ui::Key::Enter:
      OpenValueChooser();
      return true;
    default:
      return false;
  }
}

void CViewProperty::SelectPreviousRow() {
  if (host->CurrentPart() > RowPart::Row) return;
  PropertyNode* neighbour = nullptr;
  host->View().FindPreviousRow(host->CurrentRow(), RowWalk::Shown, host->GetFilterIndex(), neighbour);
  if (!neighbour || neighbour->id.empty()) return;
  SelectRow(*neighbour, RowPart::Row);
  EnsureCurrentRowVisible();
}

void CViewProperty::SelectNextRow() {
  if (host->CurrentPart() > RowPart::Row) return;
  PropertyNode* neighbour = nullptr;
  host->View().FindNextRow(host->CurrentRow(), RowWalk::Shown, host->GetFilterIndex(), neighbour);
  if (!neighbour || neighbour->id.empty()) return;
  SelectRow(*neighbour, RowPart::Row);
  EnsureCurrentRowVisible();
}

void CViewProperty::CollapseOrPreviousRow() {
  PropertyNode* row = host->CurrentPart() <= RowPart::Row ? host->CurrentRow() : nullptr;
  if (!row) return;
  if (!host->SetExpanded(*row, false)) return SelectPreviousRow();
  host->Relayout();
  host->Repaint();
}

void CViewProperty::ExpandOrNextRow() {
  PropertyNode* row = host->CurrentPart() <= RowPart::Row ? host->CurrentRow() : nullptr;
  if (!row) return;
  if (!host->SetExpanded(*row, true)) return SelectNextRow();
  host->Relayout();
  host->Repaint();
}

void CViewProperty::EnsureCurrentRowVisible() {
  const PropertyNode* row = host->CurrentRow();
  if (!row || row->cells.height <= 0) return;
  const int top = row->cells.top;
  const int bottom = top + row->cells.height;
  const int scroll = host->Layout().position;
  const int visible = host->Layout().grid.Height();
  int rows = 0;
  if (top < scroll) {
    rows = -((scroll - top + kRowPitch - 1) / kRowPitch);
  } else if (bottom > scroll + visible) {
    rows = (bottom - scroll - visible + kRowPitch - 1) / kRowPitch;
  }
  if (rows != 0 && host->ScrollRows(rows)) host->Repaint();
}

void CViewProperty::FocusPreviousPart() {
  const PropertyNode* row = host->CurrentRow();
  const bool typed = row && row->IsEnabled() && row->typed;
  const auto part = [this](RowPart p) { host->SelectItem(std::nullopt, std::nullopt, std::nullopt, p); };
  const RowPart current = row ? host->CurrentPart() : RowPart::Row;
  if (row && current == RowPart::Button) {
    part(typed ? RowPart::Text : RowPart::Row);
  } else if (row && current == RowPart::Text) {
    SetFocus();
    part(RowPart::Row);
  } else {
    host->CycleFocus();
  }
}

void CViewProperty::FocusNextPart() {
  const PropertyNode* row = host->CurrentRow();
  const bool typed = row && row->IsEnabled() && row->typed;
  const bool button = row && row->IsEnabled() && row->popup;
  const auto part = [this](RowPart p) { host->SelectItem(std::nullopt, std::nullopt, std::nullopt, p); };
  const RowPart current = row ? host->CurrentPart() : RowPart::Button;
  if (current == RowPart::Text) {
    SetFocus();
    button ? part(RowPart::Button) : (void)host->CycleFocus();
  } else if (current != RowPart::Button && typed) {
    part(RowPart::Text);
  } else if (current != RowPart::Button && button) {
    part(RowPart::Button);
  } else {
    host->CycleFocus();
  }
}

void CViewProperty::OpenValueChooser() {
  PropertyNode* row = host->CurrentPart() == RowPart::Button ? host->CurrentRow() : nullptr;
  if (!row) return;
  const ui::Rect cell = ToClient(row->cells.value, host->Layout().position);
  OpenPopup(*row, {cell.right - 8, cell.top + 8});
}

}  // namespace zorvane
