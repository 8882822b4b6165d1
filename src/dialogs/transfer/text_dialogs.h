#pragma once

#include <string>

#include "datawindow/pages/history_dialogs.h"
#include "ui/dialog.h"

// Dialogs that only carry a text: the caller fills the members, runs the dialog and reads them.
namespace zorvane {

class CExportPicksDlg : public ui::Dialog {
 public:
  static constexpr int kTextEdit = 1135;

  CExportPicksDlg();

  std::string text;

 protected:
  void DoDataExchange(ui::DataExchange& exchange) override;
};

class CImportPicksDlg : public ui::Dialog {
 public:
  static constexpr int kDescriptionEdit = 1010;
  static constexpr int kTextEdit = 1135;

  CImportPicksDlg();

  std::string description;
  std::string text;

 protected:
  void DoDataExchange(ui::DataExchange& exchange) override;
};

// The titles of some columns above the lines that hold their values.
class ColumnTextDialog : public ui::Dialog {
 public:
  static constexpr int kTextEdit = 1003;

  std::string label;
  std::string text;

 protected:
  ColumnTextDialog(ui::DialogLayout layout, int labelId, std::size_t maxTextBytes = ui::Edit::kEnd)
      : Dialog(std::move(layout)), labelId_(labelId), maxTextBytes_(maxTextBytes) {}

  void DoDataExchange(ui::DataExchange& exchange) override;

 private:
  int labelId_;
  std::size_t maxTextBytes_;
};

class CExportDataDlg : public ColumnTextDialog {
 public:
  static constexpr int kTitlesLabel = 1005;

  CExportDataDlg();

 protected:
  // Only shows the text: what the user may have changed in it is not read back when the box closes, which
  // for a long export would hold the window.
  void DoDataExchange(ui::DataExchange& exchange) override;
};

// Takes at most kMaxTextBytes, which hold some 200,000 draws, and says so when a paste or typing is cut
// short.
class CImportDataDlg : public ColumnTextDialog {
 public:
  static constexpr int kTitlesLabel = 1004;
  static constexpr std::size_t kMaxTextBytes = 10'000'000;

  CImportDataDlg();

 protected:
  void OnInitDialog() override;

 private:
  bool limitTold_ = false;
};

// Gives the history grid the last two.
class HistoryTextDialogs final : public HistoryDialogs {
 public:
  std::string AskImportText(ui::Window& owner, std::string_view titles) override;
  void ShowExportText(ui::Window& owner, std::string_view titles, std::string_view text) override;
};

}  // namespace zorvane
