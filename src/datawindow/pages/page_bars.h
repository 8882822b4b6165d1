#pragma once

#include <memory>

#include "datawindow/bars/button_bar.h"

// The button bars of the main window's pages, ready to be seated. `background` is borrowed and may be null.
namespace zorvane {

// `withHelp` is for a lottery kind that has a help page.
std::unique_ptr<CIDataWindowCntInformationEx> MakeHistoryBar(const CBackgroundSet* background, bool withHelp);
std::unique_ptr<CIDataWindowCntInformationEx> MakeRuleBar(const CBackgroundSet* background);
std::unique_ptr<CIDataWindowCntInformationEx> MakePicksBar(const CBackgroundSet* background,
                                                           bool multiPeriod);

}  // namespace zorvane
