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
  ColumnTextDialog(ui::DialogLayout layout, int labelId) : Dialog(std::move(layout)), labelId_(labelId) {}

  void DoDataExchange(ui::DataExchange& exchange) override;

 private:
  int labelId_;
};

class CExportDataDlg : public ColumnTextDialog {
 public:
  static constexpr int kTitlesLabel = 1005;

  CExportDataDlg();
};

class CImportDataDlg : public ColumnTextDialog {
 public:
  static constexpr int kTitlesLabel = 1004;

  CImportDataDlg();
};

// Gives the history grid the last two.
class HistoryTextDialogs final : public HistoryDialogs {
 public:
  std::string AskImportText(ui::Window& owner, std::string_view titles) override;
  void ShowExportText(ui::Window& owner, std::string_view titles, std::string_view text) override;
};

}  // namespace zorvane
