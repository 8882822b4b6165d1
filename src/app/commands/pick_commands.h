#pragma once

#include "app/commands/command_context.h"

// The commands that make picks, tally them and move them in and out as text. Each expects the queues that it
// depends on to be idle.
namespace zorvane {

void OnPickByRule(const CommandContext& context, PickPageKind page);
// Does nothing without a scheme page.
void OnPickByScheme(const CommandContext& context, PickPageKind page);
// Checks the shown run against the draws of the history page.
void OnTallyPrizes(const CommandContext& context, PickPageKind page);

void ExportPicks(const CommandContext& context, PickPageKind page);
void ImportPicks(const CommandContext& context, PickPageKind page);

}  // namespace zorvane
