#pragma once

#include <string>

#include "model/lottery/feature_catalog.h"
#include "ui/dialog.h"

namespace zorvane {

// Lets the user pick a function from a tree of categories, and read what it does.
class CFunctionBrowserDlg final : public ui::Dialog {
 public:
  enum ControlId { kTree = 1204, kSyntaxEdit = 1205, kDescriptionEdit = 1206 };

  enum class Mode {
    Filter,          // Every filter function.
    SourceArgument,  // The filter functions that need no pick: a source is filtered before there is one.
    SchemeSource,
    RuleSource,
  };

  // `features` must outlive the dialog.
  CFunctionBrowserDlg(const FeatureCatalog& features, Mode mode);

  // How the function is called, as the user has left it; may be empty.
  const std::string& Result() const { return result_; }

 private:
  void OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& exchange) override { exchange.Text(kSyntaxEdit, result_); }

  void BuildFunctionTree();
  void ShowFunction(const CFunctionEntry* function);

  const FeatureCatalog& features_;
  Mode mode_;
  std::string result_;
};

}  // namespace zorvane
