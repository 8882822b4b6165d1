#include "dialogs/choosers/lottery_encoding_dlg.h"

#include "controls/tree/ball_rows.h"
#include "controls/tree/tree_images.h"
#include "model/lottery/ball_model.h"

namespace zorvane {
namespace {

constexpr int kTextTitle = 10011156;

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

CLotteryEncodingDlg::CLotteryEncodingDlg(const CLotteryBall& balls)
    : Dialog({.width = 368, .height = 302, .title = kTextTitle}) {
  tree_.Root().SetImageList(RegionTreeImages());
  for (const auto& group : balls.Groups()) {
    auto& node = DialogTree::AppendRow(tree_.Root(),
                                       MakeRow<CTreeListRegionGroupItem>(group.get(), kImageBall, ui::kBlue));
    for (const auto& set : group->RegionSets()) AppendRegionSet(node, *set);
  }
}

void CLotteryEncodingDlg::OnInitDialog() { tree_.Seat(*this, {6, 8, 356, 286}); }

}  // namespace zorvane
