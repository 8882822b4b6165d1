#pragma once

#include <string>
#include <vector>

#include "dialogs/choosers/function_browser_dlg.h"
#include "expression/filter/language.h"
#include "expression/filter/parser.h"
#include "model/rule/filter_item.h"
#include "ui/dialog.h"

// The dialogs in which an expression is typed or put together with buttons. OK accepts only a correct one,
// which can be read after DoModal. What the language refers to must outlive them.
namespace zorvane {

class KeypadDialog : public ui::Dialog {
 public:
  enum ControlId {
    kExpressionEdit = 1159,
    kFunctionButton = 1160,
    kGroupButton = 1161,
    kRegionButton = 1162,
    kBackspaceButton = 1197,
    kCheckButton = 1199,
  };

 protected:
  struct Variant {
    int titleId;
    int wrongTextId;
    int correctTextId;
    int editTop;
    CFunctionBrowserDlg::Mode functions;
  };

  // `controls` stand above the expression.
  KeypadDialog(const FilterLanguage& language, const Variant& variant, std::vector<ui::ControlEntry> controls,
               std::string text);

  // Keeps what it has read as the result, when the text is correct; else says where and why it is not.
  virtual bool Read(const std::string& text, ParseFault& fault) = 0;

  const FilterLanguage& Language() const { return language_; }
  // Runs a dialog that spells something, which then replaces the selection, or else the whole expression.
  template <class Chooser>
  void InsertFrom(Chooser&& chooser, bool replacesAll = false) {
    if (chooser.DoModal(this) != ui::kIdOk || chooser.Result().empty()) return;
    if (replacesAll) Expression().SelectAll();
    Insert(chooser.Result());
  }

  void OnInitDialog() override;

 private:
  void OnOK() override;

  ui::Edit& Expression() const { return Item<ui::Edit>(kExpressionEdit); }
  void Insert(std::string_view text);
  void OnBackspace();
  void OnCheck();
  // The variant's text, and where and why the expression is wrong; empty when it is right.
  std::string Fault();

  FilterLanguage language_;
  Variant variant_;
  std::string initialText_;
};

// A filter item: a bool expression with its score and tolerance.
class CFilterExpressionDlg final : public KeypadDialog {
 public:
  static constexpr int kTolerantBox = 1200;
  static constexpr int kScoreEdit = 1202;

  CFilterExpressionDlg(const FilterLanguage& language, const CFilterItem& item);

  const CFilterItem& Result() const { return item_; }

 private:
  bool Read(const std::string& text, ParseFault& fault) override;
  void DoDataExchange(ui::DataExchange& exchange) override;

  CFilterItem item_;
};

// A source filter: one call of a function of `list`, which is that of rules or that of schemes.
class CSourceFilterExpressionDlg final : public KeypadDialog {
 public:
  static constexpr int kSourceFunctionButton = 1200;

  CSourceFilterExpressionDlg(const FilterLanguage& language, FunctionListKind list, std::string text);

  const CExpressionNode& Result() const { return call_; }

 private:
  bool Read(const std::string& text, ParseFault& fault) override;
  void OnInitDialog() override;

  void OnChooseSourceFunction();

  FunctionListKind list_;
  CExpressionNode call_;
};

}  // namespace zorvane
