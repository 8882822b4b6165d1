#pragma once

#include "dialogs/choosers/dialog_tree.h"
#include "dialogs/editor/edited_plan.h"
#include "dialogs/editor/editor_page.h"

namespace zorvane {

// The filter items of a rule or scheme, and the three ranges that a pick must meet. Every change of the items
// widens the ranges to all that can be reached.
class CFilterPage final : public CodePage {
 public:
  enum ControlId {
    kModifyButton = 1139,
    kDeleteButton = 1140,
    kAddButton = 1141,
    kScoreLabel = 1142,
    kToleratedCountLabel = 1143,
    kToleratedScoreLabel = 1144,
    kScoreMinEdit = 1148,
    kScoreMaxEdit = 1149,
    kToleratedCountMinEdit = 1150,
    kToleratedCountMaxEdit = 1151,
    kToleratedScoreMinEdit = 1152,
    kToleratedScoreMaxEdit = 1153,
  };

  // `edited` must outlive the page.
  explicit CFilterPage(EditedPlan& edited);

  void Save() override;

 private:
  void OnInitDialog() override;
  void OnEnter() override;
  void ApplyCodeText(const std::string& code) override;

  // `selected` counts from 1.
  void RebuildList(int selected);
  void UpdateRangeLabels();
  void UpdateRangeEdits();
  void UpdateButtons();
  void StoreCode();

  void ApplyRanges();
  void OnAdd();
  void OnModify();
  void OnDelete();
  void OnItemsChanged(int selected);

  EditedPlan& edited_;
  FilterSettings& filters_;
  DialogTree list_;
};

}  // namespace zorvane
