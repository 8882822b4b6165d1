#include "report/builtin_reports.h"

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
    {"BaseReport01", 10010931, CreateZorvaneReport},   {"BaseReport02", 10010932, CreateZorvaneReport2},
    {"BaseReport03", 10010933, CreateZorvaneReport3},  {"BaseReport04", 10010934, CreateZorvaneReport4},
    {"BaseReport13", 10010935, CreateZorvaneReport13}, {"BaseReport05", 10010936, CreateZorvaneReport5},
    {"BaseReport06", 10010937, CreateZorvaneReport6},  {"BaseReport07", 10010938, CreateZorvaneReport7},
    {"BaseReport08", 10010939, CreateZorvaneReport8},  {"BaseReport09", 10010940, CreateZorvaneReport9},
    {"BaseReport10", 10010941, CreateZorvaneReport10}, {"BaseReport14", 10010942, CreateZorvaneReport14},
    {"BaseReport11", 10010943, CreateZorvaneReport11}, {"BaseReport12", 10010944, CreateZorvaneReport12},
};

}  // namespace

std::span<const ReportRegistryEntry> BuiltinReportRegistry() { return kRegistry; }

}  // namespace zorvane
