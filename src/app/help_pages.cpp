/*
 * Writes the two embedded help pages into the help folder, passing over a page it fails to write.
 */
#include "app/help_pages.h"

#include <tuple>

#include "platform/files.h"
#include "ui/help.h"

namespace zorvane {

// Embedded by the build.
std::string_view MainHelpPage();
std::string_view RuleHelpPage();

void InstallHelpPages(const std::filesystem::path& installRoot) {
  const std::filesystem::path folder = ui::HelpFolder(installRoot);
  // An empty root is refused before the folder is made, so nothing gets created for it.
  if (installRoot.empty() || !MakeFolders(folder)) return;
  for (const auto& [name, page] :
       {std::pair{"Zorvane.htm", MainHelpPage()}, {"Zorvane_rule.htm", RuleHelpPage()}}) {
    if (ReadWholeFile(folder / name) != page) std::ignore = ReplaceFile(folder / name, page);
  }
}

}  // namespace zorvane
