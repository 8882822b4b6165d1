#pragma once

#include "app/lottery_session.h"
#include "app/shell/lottery_pages.h"
#include "dialogs/editor/editor_context.h"
#include "ui/message_box.h"

namespace zorvane {

// What a command of the open lottery kind works on.
struct CommandContext {
  // Shows a numbered text, under the program's name or a numbered title.
  void ShowMessage(int textId, int titleId = 0) const {
    ui::ShowMessage(&owner, CTextTable::GetText(textId), CTextTable::GetText(titleId));
  }
  EditorContext ForEditors() const { return {session.Lottery(), &session.Bridge(), session.Root()}; }

  // The main dialog and what it owns; a command runs inside one of its handlers, so all three outlive it.
  ui::Window& owner;
  LotterySession& session;
  LotteryPages& pages;
};

// A command never works on the half of a table that has arrived so far.
inline const CDataTable& LoadedTable(const CIDataWindowCntCore& grid) {
  grid.dataSet.table.WaitUntilLoaded();
  return grid.dataSet.table;
}

}  // namespace zorvane
