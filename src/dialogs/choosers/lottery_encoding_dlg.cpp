#include "dialogs/choosers/lottery_encoding_dlg.h"

#include "dialogs/choosers/region_tree.h"
#include "model/texts/text_ids.h"

namespace zorvane {

CLotteryEncodingDlg::CLotteryEncodingDlg(const CLotteryBall& balls)
    : Dialog({.width = 368, .height = 302, .title = texts::kEncodingTitle}) {
  FillRegionTree(tree_.Root(), balls);
}

void CLotteryEncodingDlg::OnInitDialog() { tree_.Seat(*this, {6, 8, 356, 286}); }

}  // namespace zorvane
