#pragma once

#include "app/commands/command_context.h"
#include "datawindow/frame/messages.h"

namespace zorvane {

// Runs what a grid's button asks for, or tells the user which job has to end first.
void OnAppCommand(const CommandContext& context, AppCommand command);

}  // namespace zorvane
