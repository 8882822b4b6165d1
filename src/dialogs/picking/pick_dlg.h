#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/picks/pick_request.h"
#include "ui/dialog.h"

namespace zorvane {

// Names the rules or schemes that a pick run could not use, for the user.
std::string LeftOutNote(PickJobType type, const std::vector<std::string>& leftOut);

// Asks what to pick, for one target or several, by rule or by scheme.
class PickDialog : public ui::Dialog {
 public:
  // The controls that have other ids on the two pages.
  struct Controls {
    int target, periods, count, references, description, choices, choiceDescription;
  };
  static constexpr Controls kSinglePeriod{1006, 0, 1007, 1008, 1010, 1009, 1083};
  static constexpr Controls kMultiPeriod{1010, 1014, 1011, 1012, 1015, 1013, 1084};
  static constexpr int kChooserHelpButton = 1086;
  static constexpr int kLeftOutNote = 1087;

  // `choosers` must outlive the dialog. Their help pages lie under `installRoot`. The dialog names the rules
  // or schemes `leftOut` of the choices, if there are any.
  PickDialog(PickPageKind page, PickJobType type, std::vector<CRuleChoice> choices,
             const CChooserList& choosers, std::filesystem::path installRoot,
             const std::vector<std::string>& leftOut = {});

  // Null when nothing is selected.
  const CRuleChoice* SelectedChoice() const;

  PickRequest request;  // The presets, and after OK what was entered.

 protected:
  void DoDataExchange(ui::DataExchange& exchange) override;
  void OnInitDialog() override;

 private:
  void OnSelChangeEntry();
  void OnChooserHelp();
  bool FindChooserHelpFile() const;
  bool IsScriptChooser() const;

  const bool multiPeriod_;
  const Controls ids_;
  const std::vector<CRuleChoice> choices_;
  const CChooserList& choosers_;
  const std::filesystem::path installRoot_;
};

}  // namespace zorvane
