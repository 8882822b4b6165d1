#pragma once

#include <functional>

#include "dialogs/editor/edited_rule.h"
#include "dialogs/editor/editor_page.h"

// The pages that only show a value or two and store them when they are saved. What they edit is borrowed,
// and must outlive the page.
namespace zorvane {

// White, inside a border.
class SimplePage : public EditorPage {
 protected:
  explicit SimplePage(std::vector<ui::ControlEntry> controls);

  void StyleHeading(int id);
  void ShowExplanation(int id, std::string_view text);

  void OnPaint(ui::Canvas& canvas) override;
};

// One text, which is stored in a field of the model and in a column.
class TextPage : public SimplePage {
 public:
  void Save() final;

 protected:
  struct Binding {
    int edit;
    std::string PickPlan::*field;
    std::string_view column;
  };

  TextPage(EditedPlan& edited, Binding binding, std::vector<ui::ControlEntry> controls);

  void OnInitDialog() override;

 private:
  EditedPlan& edited_;
  Binding binding_;
  std::string shown_;
  std::size_t limit_ = ui::Edit::kEnd;
};

class CNamePage final : public TextPage {
 public:
  enum ControlId { kEdit = 1049, kHeading = 1050 };

  explicit CNamePage(EditedPlan& edited);

 private:
  void OnInitDialog() override;
};

class CDescriptionPage final : public TextPage {
 public:
  enum ControlId { kEdit = 1052 };

  explicit CDescriptionPage(EditedPlan& edited);
};

class CRuleTypePage final : public SimplePage {
 public:
  enum ControlId { kHeading = 1053, kClassList = 1056, kExplanation = 1057 };

  // `onSaved` lets the editor show what the class changes elsewhere.
  CRuleTypePage(EditedRule& edited, std::function<void()> onSaved);

  void Save() override;

 private:
  void OnInitDialog() override;

  EditedRule& edited_;
  std::function<void()> onSaved_;
};

class CStatisticsModePage final : public SimplePage {
 public:
  enum ControlId {
    kHeading = 1058,
    kExplanation = 1059,
    kMethodList = 1060,
    kMethodLabel = 1061,
    kPassesList = 1062,
    kPassesLabel = 1063,
  };

  explicit CStatisticsModePage(EditedRule& edited);

  void Save() override;

 private:
  void OnInitDialog() override;

  EditedRule& edited_;
};

}  // namespace zorvane
