#pragma once

#include "app/commands/command_context.h"

// The commands of the options menu that run a dialog on the open lottery kind.
namespace zorvane {

void OnBackupRestore(const CommandContext& context);
// Refused while a pick or tally runs, because those read the region sets.
void OnUserRegions(const CommandContext& context);

}  // namespace zorvane
