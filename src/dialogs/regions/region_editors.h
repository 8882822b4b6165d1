#pragma once

#include <functional>
#include <vector>

#include "dialogs/choosers/two_list_picker.h"
#include "model/lottery/user_region_sets.h"
#include "ui/dialog.h"

// The dialogs that take one user region set or one region. They change no model object.
namespace zorvane {

// Takes a code and a name, and closes with OK only when both keep the rules.
class RegionLabelDialog : public ui::Dialog {
 public:
  enum ControlId { kCodeEdit = 1080, kNameEdit = 1081 };

  const RegionLabel& Label() const { return label_; }

 protected:
  using CodeFinder = std::function<const CodedItem*(std::string_view code)>;

  // The two fields go above the controls of `layout`. `edited` is null for a new item; else it must outlive
  // the dialog.
  RegionLabelDialog(ui::DialogLayout layout, const CodedItem* edited, CodeFinder findByCode);

 private:
  void DoDataExchange(ui::DataExchange& exchange) override;
  int CodeFault() const;

  const CodedItem* edited_;
  CodeFinder findByCode_;
  RegionLabel label_;
};

class CEditRegionSetDlg final : public RegionLabelDialog {
 public:
  // `set` is null for a new one.
  CEditRegionSetDlg(const CBallGroup& group, const CBallRegions* set);
};

class CEditRegionDlg final : public RegionLabelDialog {
 public:
  // `region` is null for a new one.
  CEditRegionDlg(const CBallGroup& group, const CBallRegions& set, const CBallRegion* region);

  // Ascending; there may be none.
  std::vector<int> Numbers() const { return picker_.Chosen(); }

 private:
  void OnInitDialog() override;

  TwoListPicker picker_;
};

}  // namespace zorvane
