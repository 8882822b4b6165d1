#include "ui/dialog.h"

#include <stdexcept>

#include "model/texts/text_table.h"
#include "platform/gbk.h"
#include "platform/number_text.h"
#include "platform/text.h"
#include "ui/message_box.h"
#include "ui/qt/peer.h"

namespace zorvane::ui {
namespace {

std::unique_ptr<Control> MakeControl(const ControlEntry& entry) {
  const auto has = [&entry](ControlFlags flag) { return (entry.flags & flag) != 0; };
  switch (entry.kind) {
    case Kind::GroupBox:
      return std::make_unique<GroupBox>();
    case Kind::Button:
      return std::make_unique<Button>();
    case Kind::CheckBox:
      return std::make_unique<CheckBox>();
    case Kind::DropList:
      return std::make_unique<DropList>();
    case Kind::TreeView:
      return std::make_unique<TreeView>();
    case Kind::ColumnList:
      return std::make_unique<ColumnList>();
    case Kind::Edit:
      return std::make_unique<Edit>(EditStyle{.multiLine = has(kMultiLine),
                                              .wantsEnter = has(kWantsEnter),
                                              .noWrap = has(kNoWrap),
                                              .digitsOnly = has(kDigitsOnly),
                                              .password = has(kPassword)});
    case Kind::Label:
      break;
  }
  return std::make_unique<Label>(has(kCentered)       ? Align::Center
                                 : has(kRightAligned) ? Align::Right
                                                      : Align::Left);
}

Rect BoundsOf(const ControlEntry& entry) {
  Rect bounds = ToPixels(entry.place);
  if (entry.kind == Kind::DropList) bounds.bottom = bounds.top + DropList::kHeight;
  // A label of eight units holds the Chinese characters but not the tails of the Latin ones.
  const int lacking = TextHeight() - bounds.Height();
  if (lacking > 0 && (entry.kind == Kind::Label || entry.kind == Kind::CheckBox)) {
    bounds = bounds.Inset(0, -(lacking + 1) / 2);
  }
  return bounds;
}

}  // namespace

Caption::Caption(int textId) : text_(CTextTable::GetText(textId)) {}

void DataExchange::Text(int id, std::string& value, std::size_t maxBytes) {
  if (failed_) return;
  Control& control = dialog_.Item(id);
  if (!saving_) {
    if (auto* edit = dynamic_cast<Edit*>(&control)) edit->SetLimit(maxBytes);
    return control.SetText(value);
  }
  std::string text = control.Text();
  if (text.size() > maxBytes) {
    return Refuse(id,
                  "输入的内容太长，最多 "_gbk + std::to_string(maxBytes) + " 个字符（一个汉字算两个）。"_gbk);
  }
  value = std::move(text);
}

std::int64_t DataExchange::ExchangeNumber(int id, std::int64_t value, std::int64_t minimum,
                                          std::int64_t maximum) {
  if (!saving_) dialog_.SetItemText(id, std::to_string(value));
  if (!saving_ || failed_) return value;
  const auto typed = ParseInt64(Trim(dialog_.ItemText(id)));
  if (typed && *typed >= minimum && *typed <= maximum) return *typed;
  Refuse(id, typed ? "请输入 "_gbk + std::to_string(minimum) + " 到 "_gbk + std::to_string(maximum) +
                         " 之间的整数。"_gbk
                   : "请输入一个整数。"_gbk);
  return value;
}

void DataExchange::Check(int id, bool& value) {
  auto& box = dialog_.Item<CheckBox>(id);
  if (!saving_) return box.SetChecked(value);
  if (!failed_) value = box.IsChecked();
}

void DataExchange::Selection(int id, int& index) {
  auto& list = dialog_.Item<DropList>(id);
  if (!saving_) return list.Select(index);
  if (!failed_) index = list.Selection();
}

void DataExchange::Refuse(int id, std::string_view message) {
  if (std::exchange(failed_, true)) return;
  ShowMessage(&dialog_, message);
  Control& control = dialog_.Item(id);
  control.SetFocus();
  if (auto* edit = dynamic_cast<Edit*>(&control)) edit->SelectAll();
}

Dialog::Dialog(DialogLayout layout) : layout_(std::move(layout)) {}

Dialog::~Dialog() { Destroy(); }

int Dialog::DoModal(Window* owner) {
  if (Exists()) return kIdCancel;
  const auto result = modalResult_ = std::make_shared<std::optional<int>>();
  const Poster life = GetPoster();
  if (Open(Peer::ModalOwner(owner)) && !*result) RunModal(*this);
  if (life.IsAlive()) Destroy();
  return result->value_or(kIdCancel);
}

bool Dialog::CreateModeless(Window* owner) {
  if (Exists()) return true;
  modalResult_.reset();
  return Open(owner);
}

bool Dialog::CreatePage(Window* parent, const Rect& bounds) {
  if (Exists()) return true;
  modalResult_.reset();
  if (!Create(parent, {.visible = false})) return false;
  AddControls();
  SetBounds(bounds);
  if (!Initialize()) return false;
  Show();
  return true;
}

bool Dialog::Open(Window* owner) {
  if (!CreateTopLevel(owner, layout_.frame)) return false;
  SetText(layout_.title.Text());
  AddControls();
  PlaceCentered(*this, {UnitsToPixels(layout_.width), UnitsToPixels(layout_.height)});
  if (!Initialize()) return false;
  auto* edit = dynamic_cast<Edit*>(FocusFirstTabStop(*this));
  if (edit && !edit->IsMultiLine()) edit->SelectAll();
  return true;
}

// False when the dialog has destroyed itself on the way.
bool Dialog::Initialize() {
  const Poster life = GetPoster();
  LoadControls();
  OnInitDialog();
  return life.IsAlive();
}

void Dialog::AddControls() {
  controls_.clear();
  for (const ControlEntry& entry : layout_.controls) AddControl(entry);
}

void Dialog::AddControl(const ControlEntry& entry) {
  Control& control = *controls_.emplace_back(MakeControl(entry));
  control.SetId(entry.id);
  control.Create(this, {.visible = !(entry.flags & kHidden)});
  control.SetBounds(BoundsOf(entry));
  control.SetText(entry.text.Text());
  if (entry.flags & kDisabled) control.Enable(false);
  if (auto* edit = dynamic_cast<Edit*>(&control)) {
    edit->SetReadOnly(entry.flags & kReadOnly);
    if (entry.flags & (kCentered | kRightAligned))
      edit->SetAlign(entry.flags & kCentered ? Align::Center : Align::Right);
  }
  if (auto* button = dynamic_cast<Button*>(&control)) {
    if (entry.flags & kDefaultButton) button->SetDefault();
    if (entry.id == kIdOk) button->onClick = [this] { OnOK(); };
    if (entry.id == kIdCancel) button->onClick = [this] { OnCancel(); };
  }
}

void Dialog::EndDialog(int result) {
  if (modalResult_ && !*modalResult_) *modalResult_ = result;
  Hide();
}

Control& Dialog::ControlWithId(int id) const {
  for (const auto& control : controls_) {
    if (control->Id() == id) return *control;
  }
  throw std::out_of_range("The dialog has no control " + std::to_string(id));
}

void Dialog::LoadControls() {
  DataExchange exchange(*this, false);
  DoDataExchange(exchange);
}

bool Dialog::SaveControls() {
  DataExchange exchange(*this, true);
  DoDataExchange(exchange);
  return !exchange.Failed();
}

void Dialog::OnOK() {
  if (SaveControls()) EndDialog(kIdOk);
}

void Dialog::OnDialogKey(Key key) {
  if (key == Key::Escape) return OnCancel();
  // A picture button leaves Enter to the default button.
  auto* focused = dynamic_cast<Button*>(Focused());
  if (focused && !focused->Text().empty()) return focused->Press();
  for (const ControlEntry& entry : layout_.controls) {
    if (entry.flags & kDefaultButton) return Item<Button>(entry.id).Press();
  }
  OnOK();
}

}  // namespace zorvane::ui
