#pragma once

#include "report/items/report_item.h"
#include "report/script/control_access.h"
#include "report/script/report_environment.h"
#include "report/script/script_report_table.h"
#include "script/classes/script_classes.h"
#include "script/engine/script_session.h"

// The classes that only report scripts see. docs/extensions.md lists their members.
namespace zorvane {

const ScriptClassOf<CReportEnvironment>& ClassEnvironment();
const ScriptClassOf<ControlAccess>& ClassControl();
const ScriptClassOf<ScriptReportTable>& ClassLotteryReport();
const ScriptClassOf<CReportItem>& ClassReportItem();

// What a report's script sees. Everything is borrowed and must outlive the session; `history` and `help`
// may be null, which the script then sees.
struct ReportScriptObjects {
  CReportEnvironment& environment;
  ControlAccess& control;
  const CLotteryBall& balls;
  ScriptReportTable& report;
  IHistoryAccess* history;
  CFunctionHost* help;
};
ScriptScope ReportScriptScope(const ReportScriptObjects& objects);

}  // namespace zorvane
