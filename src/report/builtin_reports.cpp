#include "report/builtin_reports.h"

#include "model/texts/text_ids.h"
#include "platform/gbk.h"
#include "report/window/report_shell.h"

namespace zorvane {
namespace {

using enum ReportLayout;
using enum ReportVariant;

using CIDataWindowCntCoreHistoryReport02 = HistoryReportGrid<Balls, Frequency>;
using CIDataWindowCntCoreHistoryReport03 = HistoryReportGrid<Balls, Ranked>;
using CIDataWindowCntCoreHistoryReport04 = HistoryReportGrid<Regions, Frequency>;
using CIDataWindowCntCoreHistoryReport05 = HistoryReportGrid<BallsByRegion, Hits>;
using CIDataWindowCntCoreHistoryReport06 = HistoryReportGrid<BallsByRegion, Frequency>;
using CIDataWindowCntCoreHistoryReport07 = HistoryReportGrid<BallsByRegion, Ranked>;
using CIDataWindowCntCoreHistoryReport08 = HistoryReportGrid<Balls, ByPosition>;
using CIDataWindowCntCoreHistoryReport09 = HistoryReportGrid<Balls, ByPositionRanked>;
using CIDataWindowCntCoreHistoryReport10 = HistoryReportGrid<Regions, ByPosition>;
using CIDataWindowCntCoreHistoryReport11 = HistoryReportGrid<BallsByRegion, ByPosition>;
using CIDataWindowCntCoreHistoryReport12 = HistoryReportGrid<BallsByRegion, ByPositionRanked>;
using CIDataWindowCntCoreHistoryReport13 = HistoryReportGrid<Regions, Ranked>;
using CIDataWindowCntCoreHistoryReport14 = HistoryReportGrid<Regions, ByPositionRanked>;

using CIDataWindowShellZorvaneReport2 = HistoryReportShell<CIDataWindowCntCoreHistoryReport02>;
using CIDataWindowShellZorvaneReport3 = HistoryReportShell<CIDataWindowCntCoreHistoryReport03>;
using CIDataWindowShellZorvaneReport4 = HistoryReportShell<CIDataWindowCntCoreHistoryReport04>;
using CIDataWindowShellZorvaneReport5 = HistoryReportShell<CIDataWindowCntCoreHistoryReport05>;
using CIDataWindowShellZorvaneReport6 = HistoryReportShell<CIDataWindowCntCoreHistoryReport06>;
using CIDataWindowShellZorvaneReport7 = HistoryReportShell<CIDataWindowCntCoreHistoryReport07>;
using CIDataWindowShellZorvaneReport8 = HistoryReportShell<CIDataWindowCntCoreHistoryReport08>;
using CIDataWindowShellZorvaneReport9 = HistoryReportShell<CIDataWindowCntCoreHistoryReport09>;
using CIDataWindowShellZorvaneReport10 = HistoryReportShell<CIDataWindowCntCoreHistoryReport10>;
using CIDataWindowShellZorvaneReport11 = HistoryReportShell<CIDataWindowCntCoreHistoryReport11>;
using CIDataWindowShellZorvaneReport12 = HistoryReportShell<CIDataWindowCntCoreHistoryReport12>;
using CIDataWindowShellZorvaneReport13 = HistoryReportShell<CIDataWindowCntCoreHistoryReport13>;
using CIDataWindowShellZorvaneReport14 = HistoryReportShell<CIDataWindowCntCoreHistoryReport14>;

// The caption holds until the report is given a name.
template <class Shell>
IReport* Make(const std::string& caption) {
  auto shell = std::make_unique<Shell>();
  shell->SetName(caption.c_str());
  return shell.release()->GetReportInterface();
}

IReport* CreateZorvaneReport() { return Make<CIDataWindowShellZorvaneReport>("中奖号码分布图"_gbk); }
IReport* CreateZorvaneReport2() { return Make<CIDataWindowShellZorvaneReport2>("当期历史统计图"_gbk); }
IReport* CreateZorvaneReport3() { return Make<CIDataWindowShellZorvaneReport3>("当期历史统计排序图"_gbk); }
IReport* CreateZorvaneReport4() { return Make<CIDataWindowShellZorvaneReport4>("当期历史区位统计图"_gbk); }
IReport* CreateZorvaneReport5() { return Make<CIDataWindowShellZorvaneReport5>("中奖号码区位分布图"_gbk); }
IReport* CreateZorvaneReport6() { return Make<CIDataWindowShellZorvaneReport6>("当期历史统计区位图"_gbk); }
IReport* CreateZorvaneReport7() {
  return Make<CIDataWindowShellZorvaneReport7>("当期历史统计区位排序图"_gbk);
}
IReport* CreateZorvaneReport8() { return Make<CIDataWindowShellZorvaneReport8>("当期历史统计图2"_gbk); }
IReport* CreateZorvaneReport9() { return Make<CIDataWindowShellZorvaneReport9>("当期历史统计排序图2"_gbk); }
IReport* CreateZorvaneReport10() { return Make<CIDataWindowShellZorvaneReport10>("当期历史区位统计图2"_gbk); }
IReport* CreateZorvaneReport11() { return Make<CIDataWindowShellZorvaneReport11>("当期历史统计区位图2"_gbk); }
IReport* CreateZorvaneReport12() {
  return Make<CIDataWindowShellZorvaneReport12>("当期历史统计区位排序图2"_gbk);
}
IReport* CreateZorvaneReport13() {
  return Make<CIDataWindowShellZorvaneReport13>("当期历史区位统计排序图"_gbk);
}
IReport* CreateZorvaneReport14() {
  return Make<CIDataWindowShellZorvaneReport14>("当期历史区位统计排序图2"_gbk);
}

constexpr ReportRegistryEntry kRegistry[] = {
    {"BaseReport01", texts::kDrawDistributionReport, CreateZorvaneReport},
    {"BaseReport02", texts::kFrequencyReport, CreateZorvaneReport2},
    {"BaseReport03", texts::kSortedFrequencyReport, CreateZorvaneReport3},
    {"BaseReport04", texts::kPositionFrequencyReport, CreateZorvaneReport4},
    {"BaseReport13", texts::kSortedPositionFrequencyReport, CreateZorvaneReport13},
    {"BaseReport05", texts::kDrawByPositionReport, CreateZorvaneReport5},
    {"BaseReport06", texts::kFrequencyByPositionReport, CreateZorvaneReport6},
    {"BaseReport07", texts::kSortedFrequencyByPositionReport, CreateZorvaneReport7},
    {"BaseReport08", texts::kExtendedFrequencyReport, CreateZorvaneReport8},
    {"BaseReport09", texts::kExtendedSortedFrequencyReport, CreateZorvaneReport9},
    {"BaseReport10", texts::kExtendedPositionFrequencyReport, CreateZorvaneReport10},
    {"BaseReport14", texts::kExtendedSortedPositionFrequencyReport, CreateZorvaneReport14},
    {"BaseReport11", texts::kExtendedFrequencyByPositionReport, CreateZorvaneReport11},
    {"BaseReport12", texts::kExtendedSortedFrequencyByPositionReport, CreateZorvaneReport12},
};

}  // namespace

std::span<const ReportRegistryEntry> BuiltinReportRegistry() { return kRegistry; }

}  // namespace zorvane
