#pragma once

#include "app/commands/command_context.h"

// The stored runs of a picks page.
namespace zorvane {

// Lets the user choose the one to show.
void OnPastRuns(const CommandContext& context, PickPageKind page);
// Neither asks first. Runs that will not go stay, and the user is told why.
void DeleteCurrentRun(const CommandContext& context, PickPageKind page);
void DeleteAllRuns(const CommandContext& context, PickPageKind page);

}  // namespace zorvane
