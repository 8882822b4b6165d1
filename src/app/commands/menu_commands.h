#pragma once

#include "app/commands/command_context.h"

// The commands of the options menu that run a dialog on the open lottery kind.
namespace zorvane {

// This one also works without an open kind, so that a broken one can be installed again.
void OnInstallPackages(ui::Window& owner, LotterySession& session);
void OnBackupRestore(const CommandContext& context);
// Refused while a pick or tally runs, because those read the region sets.
void OnUserRegions(const CommandContext& context);

}  // namespace zorvane
