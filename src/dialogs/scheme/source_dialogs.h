#pragma once

#include <vector>

#include "controls/list/list_cells.h"
#include "dialogs/choosers/two_list_picker.h"
#include "dialogs/editor/editor_context.h"

// The two dialogs of the number-source page. Each edits a copy, for the page to take after OK; the ball group
// must outlive them.
namespace zorvane {

// How often single numbers may occur in a pick.
class CMaxRepeatDlg final : public ui::Dialog {
 public:
  static constexpr int kLimitList = 1221;

  CMaxRepeatDlg(const CBallGroup& group, const CNumberSourceSettings& settings);

  // In number order.
  std::vector<RepeatLimit> Limits() const;

 private:
  void OnInitDialog() override;
  void ShowSelectedLimit();
  void OnLimitChosen();

  TwoListPicker picker_;
  const int highestLimit_;
};

// The numbers of one source, their weights, and the source's filters.
class CResultSourceDlg final : public ui::Dialog {
 public:
  enum ControlId {
    kFiltersButton = 1207,
    kWeightLabel = 1222,
    kWeightEdit = 1223,
    kRaiseBox = 1224,
    kLowerBox = 1225,
    kStepLabel = 1226,
    kStepEdit = 1227,
  };

  CResultSourceDlg(const EditorContext& context, const CBallGroup& group, CChooseSource source);

  CChooseSource Result() const;

 private:
  void OnInitDialog() override;
  // Enter only applies what was typed, and Esc does nothing.
  void OnDialogKey(ui::Key key) override;

  bool IsFixed() const { return source_.kind == SourceKind::Fixed; }
  void ShowSelectedWeight();
  void ShowDefaultWeight();
  void ApplyWeight();
  void OnSourceFilters();

  const EditorContext context_;
  CChooseSource source_;
  TwoListPicker picker_;
};

}  // namespace zorvane
