#pragma once

#include "controls/list/simple_list_view.h"
#include "dialogs/choosers/dialog_tree.h"
#include "dialogs/editor/editor_page.h"
#include "dialogs/scheme/edited_scheme.h"

namespace zorvane {

// The repeat limits and number sources of one ball group of a scheme.
class CNumberSourcePage final : public CodePage {
 public:
  enum ControlId {
    kRepeatList = 1067,
    kPositionList = 1068,
    kModifyButton = 1217,
    kDeleteButton = 1218,
    kFixedButton = 1219,
    kActiveButton = 1220,
  };

  // Both must outlive the page.
  CNumberSourcePage(EditedScheme& edited, const CBallGroup& group);

 private:
  void OnInitDialog() override;
  void ApplyCodeText(const std::string& code) override;
  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

  void Refill();
  void ShowRepeatLimits();
  // Sources count from 1; 0 is none.
  void ShowSources(int selected);
  void RewriteCode();
  int SourceOfPosition(int position) const;
  void SelectPositionsOf(int source);
  // None when one of the selected positions has a source.
  std::vector<int> SelectedFreePositions() const;
  void UpdateButtons();

  void OnEditRepeatLimits();
  void OnPositionSelected();
  void OnPositionDoubleClick(int position);
  void OnSourceSelected();
  void OnSetNumbers(SourceKind kind);
  void OnModifySource();
  void OnDeleteSource();

  EditedScheme& edited_;
  const CBallGroup& group_;
  CNumberSourceSettings& settings_;
  CSimpleListView repeats_{kRepeatList};
  CSimpleListView positions_{kPositionList};
  DialogTree sources_;
  bool selectingPositions_ = false;  // The page itself is, not the user.
};

}  // namespace zorvane
