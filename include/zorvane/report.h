#pragma once

#include <string>

#include "zorvane/object.h"

// A statistics report, and the two things that it is lent: the draws and the dialog's parameter controls.
// None of these objects counts references. An operation with `char**` hands its text out as GiveText does.
namespace zorvane {

// The active lottery kind and its draws, which count from 1, the newest first. An operation that finds
// nothing answers false, empties a string and leaves a block as it was.
class IReportDataSource : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("F3C1E8E9-1854-4725-9E21-942440401D47");

  // A definition with the kind's ball groups, the user's region sets included.
  virtual bool GetLotteryText(char** out) = 0;
  virtual bool GetLotteryTextStr(std::string& out) = 0;
  // The number of draws, with the periods of the newest and the oldest.
  virtual int GetDrawRange(char** newest, char** oldest) = 0;
  virtual int GetDrawRangeStr(std::string& newest, std::string& oldest) = 0;
  virtual bool GetDrawId(int position, char** out) = 0;
  virtual bool GetDrawIdStr(int position, std::string& out) = 0;
  // The position of the draw of that period; 0 when there is none.
  virtual int FindDrawNumber(const char* id) = 0;
  virtual bool GetDrawBall(int position, const char* group, int index, char** out) = 0;
  virtual bool GetDrawCell(int position, const char* column, char** out) = 0;
  virtual bool GetDrawBallStr(int position, const char* group, int index, std::string& out) = 0;
  virtual bool GetDrawCellStr(int position, const char* column, std::string& out) = 0;
};

// The controls are the edit boxes "HCount" and "RCount" and the drop-down lists "HID", "SMode", "SCount",
// "BallGroup", "ResultBall", "BallRegions" and "BallRegion". Any other name answers false. They keep their
// items and values from one report to the next.
class IReportHost : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("C080546D-27B6-455F-AFD9-758FDD96DB25");

  virtual bool ShowControl(const char* name, bool show) = 0;
  virtual bool IsControlVisible(const char* name) = 0;
  virtual bool EnableControl(const char* name, bool enable) = 0;
  virtual bool IsControlEnabled(const char* name) = 0;
  // The items are a "datarange" document: an enumeration for a list, what is permitted for an edit box.
  virtual bool SetControlItems(const char* name, const char* items) = 0;
  virtual bool GetControlItemsGlobal(const char* name, char** out) = 0;
  virtual bool GetControlItems(const char* name, std::string& out) = 0;
  // Refuses a value that the items do not permit. The report is told when an edit box's text changes.
  virtual bool SetControlValue(const char* name, const char* value) = 0;
  virtual bool GetControlValueGlobal(const char* name, char** value, char** title) = 0;
  // An edit box gives its normalised text, permitted or not, and leaves the title alone.
  virtual bool GetControlValue(const char* name, std::string& value, std::string& title) = 0;
};

// A report answers IDataWindowShell too. It is made twice: once to be asked whether it fits, and once to be
// shown. Then it gets its data source, host and name, and fills the controls and itself when its window is
// created. UI thread only.
class IReport : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("DC314B2C-4685-435D-B8EC-DEB1F5D530F3");

  // How many ball groups are ordered, and repeat: 0 none, 1 all, 2 some; -1 without groups.
  virtual bool CheckApplicability(int orderSummary, int repeatSummary) = 0;
  virtual void Reset() = 0;
  virtual void DeleteSelf() = 0;
  virtual bool SetName(const char* name) = 0;
  virtual bool GetName(std::string& out) = 0;
  // For the report that runs an installed script.
  virtual bool SetScript(const char* /*script*/, bool /*load*/) { return false; }
  virtual bool GetScript(std::string& /*out*/) { return false; }
  // Both are borrowed, and outlive the report.
  virtual bool SetDataSource(IReportDataSource* source) = 0;
  virtual IReportDataSource* GetDataSource() = 0;
  virtual bool SetHost(IReportHost* host) = 0;
  virtual IReportHost* GetHost() = 0;
  // A control has changed. The report may refill those that depend on it.
  virtual bool ChangeControlData(const char* name, const char* value, const char* title) = 0;
  // Computes the report anew from the values of the controls.
  virtual bool DataFillReport() = 0;
  // For the report that leaves its work to an installed library, which stays loaded while the report lives.
  virtual bool SetPlugin(const char* /*path*/, void* /*library*/, void* /*entry*/, bool /*load*/) {
    return false;
  }
  virtual bool GetPlugin(std::string* /*path*/, void** /*library*/, void** /*entry*/) { return false; }
};

// The caller owns the report, which may be null.
using ReportFactory = IReport* (*)();

// The entry point of a library whose report has a window of its own.
extern "C" [[gnu::visibility("default")]] IReport* ZorvaneCreateReport();
inline constexpr char kReportEntryPoint[] = "ZorvaneCreateReport";

}  // namespace zorvane

// The same entry point at global scope, where a library may define it as well; it is exported either way.
extern "C" [[gnu::visibility("default")]] zorvane::IReport* ZorvaneCreateReport();
