#include "dialogs/choosers/region_tree.h"

#include "controls/tree/ball_rows.h"
#include "controls/tree/tree_images.h"
#include "dialogs/choosers/dialog_tree.h"
#include "model/lottery/ball_model.h"

namespace zorvane {
namespace {

void AppendRegionSet(CTreeListNode& groupNode, const CBallRegions& set) {
  const int setImage = set.IsUserDefined() ? kImageUserRegionSet : kImageRegionSet;
  const int regionImage = set.IsUserDefined() ? kImageUserRegion : kImageRegion;
  auto& setNode = DialogTree::AppendRow(groupNode, MakeRow<CTreeListRegionSetItem>(&set, setImage, ui::kRed));
  for (const auto& region : set.Regions()) {
    auto& node = DialogTree::AppendRow(setNode, MakeRow<CTreeListRegionItem>(region.get(), regionImage));
    DialogTree::AppendRow(node, MakeRow<CTreeListRegionBallsItem>(region.get()));
    node.SetExpanded(false);
  }
}

}  // namespace

void FillRegionTree(CTreeListRoot& root, const CLotteryBall& balls) {
  root.RemoveAllChildren();
  root.SetImageList(RegionTreeImages());
  for (const auto& group : balls.Groups()) {
    auto& node =
        DialogTree::AppendRow(root, MakeRow<CTreeListRegionGroupItem>(group.get(), kImageBall, ui::kBlue));
    for (const auto& set : group->RegionSets()) AppendRegionSet(node, *set);
  }
}

}  // namespace zorvane
