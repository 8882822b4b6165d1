#include "dialogs/steps/value_dialogs.h"

#include "model/texts/text_ids.h"

namespace zorvane {
namespace {

using ui::Kind;

enum ControlId { kChosenLabel = 1112, kAvailableLabel = 1113 };

std::vector<int> ValuesBetween(int first, int last) {
  std::vector<int> values;
  for (int value = first; value <= last; ++value) values.push_back(value);
  return values;
}

}  // namespace

CValuePickDlg::CValuePickDlg(int first, int last, std::span<const int> current)
    : Dialog({.width = 317,
              .height = 80,
              .title = texts::kValuePickTitle,
              .controls = {
                  {kChosenLabel, Kind::Label, {3, 13, 44, 8}, texts::kValueChosen, ui::kRightAligned},
                  {kAvailableLabel, Kind::Label, {3, 37, 44, 8}, texts::kValueAvailable, ui::kRightAligned},
                  {ui::kIdOk, Kind::Button, {106, 59, 50, 14}, texts::kOk, ui::kDefaultButton},
                  {ui::kIdCancel, Kind::Button, {186, 59, 50, 14}, texts::kCancel}}}) {
  picker_.Fill(ValuesBetween(first, last), current, NumberCells());
}

void CValuePickDlg::OnInitDialog() {
  picker_.Create(*this, {.chosen = {48, 7, 242, 20},
                         .available = {48, 31, 242, 20},
                         .add = {292, 32, 18, 18},
                         .remove = {292, 8, 18, 18}});
}

CValueListDlg::CValueListDlg(int last, int current)
    : Dialog({.width = 256,
              .height = 56,
              .title = texts::kValueListTitle,
              .controls = {{ui::kIdOk, Kind::Button, {66, 35, 50, 14}, texts::kOk, ui::kDefaultButton},
                           {ui::kIdCancel, Kind::Button, {150, 35, 50, 14}, texts::kCancel}}}) {
  list_.multiSelect = false;
  ShowCells(list_, ValuesBetween(1, last), NumberCells());
  list_.Model().Select(list_.Model().GetAt(current));
}

int CValueListDlg::Value() const {
  const CSimpleListItem* selected = list_.Model().GetSelectedAt(1);
  return selected ? selected->GetNumber() : 1;
}

void CValueListDlg::OnInitDialog() {
  list_.Create(this);
  list_.SetBounds(ui::ToPixels({7, 7, 242, 20}));
  list_.EnsureVisible(list_.Model().GetSelectedAt(1));
  OrderTabStopsByPlace();
}

}  // namespace zorvane
