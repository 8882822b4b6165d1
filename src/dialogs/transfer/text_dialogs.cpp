/*
 * Builds four dialog boxes in code and runs two of them for the history grid. A caller fills a
 * box's public strings and runs it; DoDataExchange copies them into the controls when loading and
 * back when saving. The two data boxes share their label and text handling through
 * ColumnTextDialog, of which the export box drops the saving half. Each call of HistoryTextDialogs
 * makes a new box, so no state passes from one call to the next.
 */
#include "dialogs/transfer/text_dialogs.h"

#include <fmt/printf.h>

#include <utility>

#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {

using ui::Kind;

constexpr std::size_t kMaxDescriptionLength = 126;
constexpr std::size_t kMegabyte = 1'000'000;
constexpr unsigned kLines = ui::kMultiLine | ui::kWantsEnter;

// The control rectangles count on this one size: an edit at x 7 that is 374 wide ends at 381 and
// leaves a margin of 7 on the right as well.
ui::DialogLayout Layout(int titleId, std::vector<ui::ControlEntry> controls) {
  return {.width = 388, .height = 258, .title = titleId, .frame = {}, .controls = std::move(controls)};
}

}  // namespace

CExportPicksDlg::CExportPicksDlg()
    : Dialog(Layout(
          texts::kExportPicksTitle,
          {
              {kTextEdit, Kind::Edit, {7, 7, 374, 224}, {}, kLines},
              {ui::kIdOk, Kind::Button, {176, 237, 50, 14}, texts::kExportPicksClose, ui::kDefaultButton},
          })) {}

void CExportPicksDlg::DoDataExchange(ui::DataExchange& exchange) { exchange.Text(kTextEdit, text); }

CImportPicksDlg::CImportPicksDlg()
    : Dialog(
          Layout(texts::kImportPicksTitle,
                 {
                     {1136, Kind::Label, {7, 7, 374, 8}, texts::kImportPicksDescription},
                     {kDescriptionEdit, Kind::Edit, {7, 17, 374, 12}, {}},
                     {1138, Kind::Label, {7, 34, 374, 8}, texts::kImportPicksDetails},
                     {kTextEdit, Kind::Edit, {7, 44, 374, 187}, {}, kLines},
                     {ui::kIdOk, Kind::Button, {176, 237, 50, 14}, texts::kImportPicksOk, ui::kDefaultButton},
                     {ui::kIdCancel, Kind::Button, {266, 237, 50, 14}, texts::kImportPicksCancel},
                 })) {}

void CImportPicksDlg::DoDataExchange(ui::DataExchange& exchange) {
  exchange.Text(kDescriptionEdit, description, kMaxDescriptionLength);
  exchange.Text(kTextEdit, text);
}

void ColumnTextDialog::DoDataExchange(ui::DataExchange& exchange) {
  // The label only goes out to its control, so `label` keeps the caller's string when the box
  // saves.
  if (!exchange.IsSaving()) SetItemText(labelId_, label);
  exchange.Text(kTextEdit, text, maxTextBytes_);
}

CExportDataDlg::CExportDataDlg()
    : ColumnTextDialog(
          Layout(texts::kExportDataTitle,
                 {
                     {kTitlesLabel, Kind::Label, {7, 7, 374, 12}, {}},
                     {kTextEdit, Kind::Edit, {7, 21, 374, 210}, {}, kLines},
                     {ui::kIdOk, Kind::Button, {176, 237, 50, 14}, texts::kClose, ui::kDefaultButton},
                 }),
          kTitlesLabel) {}

void CExportDataDlg::DoDataExchange(ui::DataExchange& exchange) {
  if (!exchange.IsSaving()) ColumnTextDialog::DoDataExchange(exchange);
}

CImportDataDlg::CImportDataDlg()
    : ColumnTextDialog(
          Layout(texts::kImportDataTitle,
                 {
                     {1092, Kind::Label, {7, 7, 374, 12}, texts::kImportDataHint},
                     {kTitlesLabel, Kind::Label, {7, 20, 374, 12}, {}},
                     {kTextEdit, Kind::Edit, {7, 34, 374, 196}, {}, kLines},
                     {ui::kIdOk, Kind::Button, {156, 237, 40, 14}, texts::kOk, ui::kDefaultButton},
                     {ui::kIdCancel, Kind::Button, {236, 237, 40, 14}, texts::kCancel},
                 }),
          kTitlesLabel, kMaxTextBytes) {}

// Keys typed on past the limit, also while the message is up, are one burst: it is told once, and again only
// after the text has taken a change.
void CImportDataDlg::OnInitDialog() {
  auto& edit = Item<ui::Edit>(kTextEdit);
  edit.onChange = [this] { limitTold_ = false; };
  edit.onLimitReached = [this] {
    // exchange sets the flag and hands back its old value: the first hit reads false and shows the
    // message, later ones read true and return. The flag must be set before the message opens, or
    // a hit while it is up would open another.
    if (std::exchange(limitTold_, true)) return;
    // The message names the limit in megabytes: 10'000'000 / 1'000'000 gives 10.
    ui::ShowMessage(this,
                    fmt::sprintf(CTextTable::GetText(texts::kImportTextTooLong), kMaxTextBytes / kMegabyte));
  };
}

// An empty answer means Cancel or an OK on an empty box; the caller cannot tell them apart.
std::string HistoryTextDialogs::AskImportText(ui::Window& owner, std::string_view titles) {
  CImportDataDlg dialog;
  dialog.label = titles;
  return dialog.DoModal(&owner) == ui::kIdOk ? std::move(dialog.text) : std::string();
}

void HistoryTextDialogs::ShowExportText(ui::Window& owner, std::string_view titles, std::string_view text) {
  CExportDataDlg dialog;
  dialog.label = titles;
  dialog.text = text;
  dialog.DoModal(&owner);
}

}  // namespace zorvane
