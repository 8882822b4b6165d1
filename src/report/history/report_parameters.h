#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

#include "model/range/range_value_list.h"
#include "report/history/report_kind.h"
#include "report/history/report_settings.h"
#include "zorvane/report.h"

namespace zorvane {

class CBallGroup;
class CLotteryBall;

enum class Parameter { HID, HCount, RCount, SMode, SCount, BallGroup, ResultBall, BallRegions, BallRegion };

inline constexpr std::array kParameterNames{"HID",       "HCount",     "RCount",      "SMode",     "SCount",
                                            "BallGroup", "ResultBall", "BallRegions", "BallRegion"};

// The item lists and values of the nine parameters, as a report of that kind offers them.
class ReportParameters {
 public:
  // `groups` must outlive the parameters.
  ReportParameters(ReportKind kind, const CLotteryBall& groups);

  CRangeValueList& operator[](Parameter parameter) { return *lists_[static_cast<int>(parameter)]; }
  const std::string& Value(Parameter parameter) const {
    return lists_[static_cast<int>(parameter)]->currentValue;
  }
  // The list itself, for a script or library that may keep it.
  const RefPtr<CRangeValueList>& Shared(Parameter parameter) const {
    return lists_[static_cast<int>(parameter)];
  }
  ReportSettings Settings() const;

  // A script report takes a negative count for "not wanted", and disables its control.
  bool negativeCountDisables = false;

  // Takes the controls' values. A parameter that the kind has no use for is empty.
  void ReadValues(IReportHost& host);
  // A report shows at most kMaxReportDraws rows: a larger count is held to that, in its control too, so that
  // the field shows the count that the rows follow.
  void HoldRowCount(IReportHost& host);
  // Builds every list, and gives a default to each value that its list does not permit.
  void BuildLists(IReportDataSource& source);
  void SendAll(IReportHost& host) const;
  // A new group or region set starts the lists that depend on it afresh, in the controls too.
  void Change(std::string_view name, std::string_view value, IReportHost& host);
  // Hands the list and the value to the control, which is enabled when there is something to choose.
  void Send(Parameter parameter, IReportHost& host) const;

 private:
  bool Uses(Parameter parameter) const;
  const CBallGroup* ChosenGroup() const;
  void BuildList(Parameter parameter);
  void ListDraws(IReportDataSource& source);
  void Restart(std::initializer_list<Parameter> parameters, IReportHost& host);

  ReportKind kind_;
  const CLotteryBall& groups_;
  std::array<RefPtr<CRangeValueList>, kParameterNames.size()> lists_;
};

}  // namespace zorvane
