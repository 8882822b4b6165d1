#pragma once

#include "dialogs/editor/editor_context.h"

// The commands of the rule page that open the editor. What the user confirms becomes a pending change of the
// grid, which has the rule table's columns. A grid that does not allow the change is left alone, silently.
namespace zorvane {

class CIDataWindowCntCore;

void OnNewRule(const EditorContext& context, CIDataWindowCntCore& grid);
// The current row, starting at the current column.
void OnEditRule(const EditorContext& context, CIDataWindowCntCore& grid);

}  // namespace zorvane
