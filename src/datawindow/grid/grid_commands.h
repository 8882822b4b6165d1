#pragma once

#include "ui/window.h"

namespace zorvane {

class CIDataWindowCntCore;

// Carries out a message from a panel, the cell editor or a linked grid. The answer is 0, or 1 for a link
// message that this grid cannot serve.
ui::LResult HandleGridMessage(CIDataWindowCntCore& grid, unsigned message, ui::WParam wParam,
                              ui::LParam lParam);

// Saves every pending change as it is, without the question that the save button may ask first, once a load
// under way has ended, and tells the user when the database refuses one. False then.
bool SaveChangesOrTell(CIDataWindowCntCore& grid);

}  // namespace zorvane
