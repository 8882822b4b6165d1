#pragma once

#include "dialogs/editor/editor_context.h"

// The commands of the rule and scheme pages that open the editor. What the user confirms becomes a pending
// change of the grid, which has that table's columns. A grid that does not allow the change is left alone,
// silently.
namespace zorvane {

class CIDataWindowCntCore;

void OnNewRule(const EditorContext& context, CIDataWindowCntCore& grid);
// The current row, starting at the current column.
void OnEditRule(const EditorContext& context, CIDataWindowCntCore& grid);

void OnNewScheme(const EditorContext& context, CIDataWindowCntCore& grid);
void OnEditScheme(const EditorContext& context, CIDataWindowCntCore& grid);

}  // namespace zorvane
