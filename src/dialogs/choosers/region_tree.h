#pragma once

namespace zorvane {

class CLotteryBall;
class CTreeListRoot;

// Replaces the tree by four levels: ball groups, region sets, regions, and their numbers, which start hidden.
// The rows point into `balls`.
void FillRegionTree(CTreeListRoot& root, const CLotteryBall& balls);

}  // namespace zorvane
