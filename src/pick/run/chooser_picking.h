#pragma once

namespace zorvane {

class CChooserEntry;
class TargetPicking;

// Has an installed chooser, script or library, make and commit the picks of one target. How that went is left
// in the run's outcome.
void PickByChooser(const CChooserEntry& chooser, TargetPicking& target);

}  // namespace zorvane
