#include "dialogs/filters/source_filter_list_dlg.h"

#include "controls/tree/tree_images.h"
#include "dialogs/filters/keypad_dialogs.h"
#include "expression/filter/printer.h"
#include "model/texts/text_ids.h"

namespace zorvane {
namespace {

using ui::Kind;

}  // namespace

CSourceFilterListDlg::CSourceFilterListDlg(const EditorContext& context, FunctionListKind list,
                                           std::vector<CExpressionNode> filters)
    : Dialog({.width = 436,
              .height = 276,
              .title = texts::kSourceFiltersTitle,
              .controls =
                  {{kModifyButton, Kind::Button, {383, 40, 46, 14}, texts::kSourceFiltersModify},
                   {kDeleteButton, Kind::Button, {383, 66, 46, 14}, texts::kSourceFiltersDelete},
                   {kAddButton, Kind::Button, {383, 106, 46, 14}, texts::kSourceFiltersAdd},
                   {kUpButton, Kind::Button, {383, 146, 46, 14}, texts::kSourceFiltersMoveUp},
                   {kDownButton, Kind::Button, {383, 172, 46, 14}, texts::kSourceFiltersMoveDown},
                   {ui::kIdOk, Kind::Button, {136, 253, 50, 14}, texts::kSourceFiltersOk, ui::kDefaultButton},
                   {ui::kIdCancel, Kind::Button, {250, 253, 50, 14}, texts::kSourceFiltersCancel}}}),
      language_(context.Language()),
      list_(list),
      filters_(std::move(filters)) {
  for (CExpressionNode& filter : filters_) filter.text = FormatFunctionCall(filter);
}

void CSourceFilterListDlg::OnInitDialog() {
  tree_.Seat(*this, {7, 7, 369, 236});
  tree_.onSelect = [this] { UpdateButtons(); };
  OnClick(kAddButton, [this] { OnAdd(); });
  OnClick(kModifyButton, [this] { OnModify(); });
  OnClick(kDeleteButton, [this] { OnDelete(); });
  OnClick(kUpButton, [this] { OnMove(-1); });
  OnClick(kDownButton, [this] { OnMove(1); });
  ShowFilters(0);
}

void CSourceFilterListDlg::ShowFilters(int selected) {
  tree_.ShowRows<CTreeListSourceFilterItem>(filters_, kImageSourceFilter, selected);
}

void CSourceFilterListDlg::UpdateButtons() {
  const int position = tree_.SelectedPosition();
  Item(kModifyButton).Enable(position != 0);
  Item(kDeleteButton).Enable(position != 0);
  Item(kUpButton).Enable(position > 1);
  Item(kDownButton).Enable(position != 0 && position < Count());
}

void CSourceFilterListDlg::OnAdd() {
  CSourceFilterExpressionDlg keypad(language_, list_, {});
  if (keypad.DoModal(this) != ui::kIdOk) return;
  const int after = tree_.Selected() ? tree_.SelectedPosition() : Count();
  filters_.insert(filters_.begin() + after, keypad.Result());
  ShowFilters(after + 1);
}

void CSourceFilterListDlg::OnModify() {
  const int position = tree_.SelectedPosition();
  CExpressionNode& filter = filters_.at(position - 1);
  CSourceFilterExpressionDlg keypad(language_, list_, filter.text);
  if (keypad.DoModal(this) != ui::kIdOk) return;
  filter = keypad.Result();
  ShowFilters(position);
}

void CSourceFilterListDlg::OnDelete() {
  filters_.erase(filters_.begin() + (tree_.SelectedPosition() - 1));
  ShowFilters(1);
}

void CSourceFilterListDlg::OnMove(int distance) {
  const int position = tree_.SelectedPosition();
  std::swap(filters_.at(position - 1), filters_.at(position + distance - 1));
  ShowFilters(position + distance);
}

}  // namespace zorvane
