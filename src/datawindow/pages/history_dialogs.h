#pragma once

#include <string>
#include <string_view>

#include "ui/window.h"

namespace zorvane {

// The modal dialogs that the history grid opens. `titles` names the columns of the text.
class HistoryDialogs {
 public:
  virtual ~HistoryDialogs() = default;

  // Empty when the user cancels.
  virtual std::string AskImportText(ui::Window& owner, std::string_view titles) = 0;
  virtual void ShowExportText(ui::Window& owner, std::string_view titles, std::string_view text) = 0;
};

}  // namespace zorvane
