#pragma once

#include "dialogs/choosers/dialog_tree.h"
#include "dialogs/editor/edited_plan.h"
#include "dialogs/editor/editor_page.h"
#include "dialogs/requirements/requirement_edits.h"

namespace zorvane {

// The result requirements of a rule or scheme, as a tree of ball groups, region sets and regions. A node's
// place in the tree is its record's place in the model.
class CResultReqPage final : public CodePage {
 public:
  enum ControlId { kAddButton = 1062, kModifyButton = 1063, kDeleteButton = 1064 };

  // `edited` must outlive the page.
  explicit CResultReqPage(EditedPlan& edited);

 private:
  void OnInitDialog() override;
  void ApplyCodeText(const std::string& code) override;

  // Ties the nodes to the records at their places, and adds those that are missing. The nodes of deleted
  // records must have been removed. A node that stays keeps its expanded state.
  void ShowRequirements(RequirementPath selected);
  void OnRequirementsChanged(RequirementPath selected);
  void UpdateButtons();

  CTreeListNode* NodeAt(RequirementPath path) const;
  void RemoveNode(RequirementPath path);
  // For a region, that of its set.
  RequirementPath SelectedPath() const;

  void OnAdd();
  void OnModify();
  void OnDelete();
  bool Merge(const CBallGroup& group, const CRegionSetRequirement& set, bool expanded);
  void Modify(const CRegionSetRequirement& set);

  EditedPlan& edited_;
  PickPlan& plan_;
  DialogTree tree_;
};

}  // namespace zorvane
