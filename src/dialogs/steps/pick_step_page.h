#pragma once

#include <memory>
#include <vector>

#include "controls/list/simple_list_view.h"
#include "controls/tip/wnd_tip.h"
#include "controls/tree/tree_list_view.h"
#include "dialogs/editor/edited_rule.h"
#include "dialogs/editor/editor_page.h"

namespace zorvane {

// Edits one picking step. Every change goes at once into the step, its code and its item's column, and the
// controls then show the step anew.
class CPickStepPage final : public CodePage {
 public:
  enum ControlId {
    kTakeOrderView = 1,
    kRepeatView = 2,
    kAdjustView = 3,
    kSourceView = 4,
    kRegionView = 5,
    kRequirementList = 1071,
    kSortList = 1072,
    kTakeList = 1073,
    kDirectionList = 1076,
    kSourceFilterButton = 1207,
  };

  // `edited` must outlive the page, and the step must stay at `path` as long.
  CPickStepPage(EditedRule& edited, const RulePath& path);

 private:
  void OnInitDialog() override;
  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override;
  void ApplyCodeText(const std::string& code) override;

  void CreateViews();
  void FillLists();
  void AttachListHandlers();
  void RefreshControls();
  void ShowSources();
  void ShowRegions();
  void UpdateStepCode();

  void OnDoubleClickIn(int viewId, int region);
  void EditTakeOrder();
  void EditRepeatCount();
  void EditAdjustment();
  void EditSourceNumbers();
  void OnSourceFilters();

  // Regions count from 1; 0 is none.
  void ShowRegionMenu(int position);
  void OnAddRegion();
  void OnModifyRegion(int position);
  void OnDeleteRegion(int position);
  void OnRegionsChanged(int selected);

  ui::DropList& List(ControlId id) const { return Item<ui::DropList>(id); }

  EditedRule& edited_;
  RulePath path_;
  CRulePickStep& step_;
  const CBallGroup& group_;
  CSimpleListView takeOrders_{kTakeOrderView};
  CSimpleListView repeatCount_{kRepeatView};
  CSimpleListView adjustments_{kAdjustView};
  CSimpleListView sources_{kSourceView};
  CArrayMapTreeListView regions_{kRegionView};
  std::vector<std::unique_ptr<CWndTip>> tips_;
};

}  // namespace zorvane
