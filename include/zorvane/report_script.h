#pragma once

#include "zorvane/function_host.h"
#include "zorvane/lottery_ball.h"
#include "zorvane/range_values.h"

// What a report library that answers requests works on. Each request carries in "ioi" the address of the
// report's IReportFunctionHost, from which the rest is reached. None of these objects counts references, and
// each is good until the request returns. Texts are handed out as GiveText does.
namespace zorvane {

class IReportItem;
class IReportItemLayout;
class IReportItemCanvas;
class IReportItemTitle;
class IReportItemBall;
class IReportItemValue;
class IReportItemValue2;

// The operation's inputs, and the library's verdict.
class IReportEnvironment : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("A394B066-4583-4538-93DE-FAEE9F164E1A");

  virtual double GetVersion() = 0;
  virtual bool GetLotteryCode(char** out) = 0;
  virtual bool GetLotteryName(char** out) = 0;
  // 0 no ball group is ordered (repeats), 1 all, 2 some; -1 without groups.
  virtual int GetLotteryOrder() = 0;
  virtual int GetLotteryRepeat() = 0;
  // The control that the user has changed, for "ChangeControlData".
  virtual bool GetControlItemCode(char** out) = 0;
  virtual bool GetControlItemCurrentValue(char** out) = 0;
  virtual bool GetControlItemCurrentTitle(char** out) = 0;
  // "TRUE" answers "CheckApplicability" with yes.
  virtual bool SetScriptResult(const char* text) = 0;
  virtual bool GetScriptResult(char** out) = 0;
};

// The nine parameter controls of the report dialog. A setter changes the report's own value, which the dialog
// shows when the report next sends it; a getter reads what the dialog shows now. A range comes with a
// reference for the caller, and what is changed in it reaches the dialog when the report next sends it.
class IControlAccess : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("79F62F36-EB7A-41EA-8E9B-C8CCDB2847F1");

  virtual bool SetHID(const char* value) = 0;
  virtual bool GetHID(char** out) = 0;
  virtual bool SetHCount(const char* value) = 0;
  virtual bool GetHCount(char** out) = 0;
  virtual bool SetRCount(const char* value) = 0;
  virtual bool GetRCount(char** out) = 0;
  virtual bool SetSMode(const char* value) = 0;
  virtual bool GetSMode(char** out) = 0;
  virtual bool SetSCount(const char* value) = 0;
  virtual bool GetSCount(char** out) = 0;
  virtual bool SetBallGroup(const char* value) = 0;
  virtual bool GetBallGroup(char** out) = 0;
  virtual bool SetResultBall(const char* value) = 0;
  virtual bool GetResultBall(char** out) = 0;
  virtual bool SetBallRegions(const char* value) = 0;
  virtual bool GetBallRegions(char** out) = 0;
  virtual bool SetBallRegion(const char* value) = 0;
  virtual bool GetBallRegion(char** out) = 0;
  virtual IRangeValueList* GetHIDRange() = 0;
  virtual IRangeValueList* GetHCountRange() = 0;
  virtual IRangeValueList* GetRCountRange() = 0;
  virtual IRangeValueList* GetSModeRange() = 0;
  virtual IRangeValueList* GetSCountRange() = 0;
  virtual IRangeValueList* GetBallGroupRange() = 0;
  virtual IRangeValueList* GetResultBallRange() = 0;
  virtual IRangeValueList* GetBallRegionsRange() = 0;
  virtual IRangeValueList* GetBallRegionRange() = 0;
};

// The report's columns and rows. Fields count from 1, and the first is the key "\x01aid\x01", which every
// row has; the library's columns are texts. A row is found by its key. Cells hold plain text or the text of
// a report item, which the report draws.
class ILotteryReportAccess : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("47F2A4A8-4D4A-48AD-8903-98E9B3146059");

  virtual bool ClearField() = 0;
  virtual int GetFieldCount() = 0;
  // False, and the table loses all its fields, when the name is taken.
  virtual bool AddField(const char* name, const char* title, int width) = 0;
  virtual bool DelField(const char* name) = 0;
  virtual int FindFieldIndexWithName(const char* name) = 0;
  virtual bool CheckFieldName(int index, char** out) = 0;
  virtual bool CheckFieldTitle(int index, char** out) = 0;
  virtual bool GetFieldTitle(int index, char** out) = 0;
  virtual bool SetFieldTitle(int index, const char* title) = 0;
  virtual int GetFieldWidth(int index) = 0;
  virtual bool SetFieldWidth(int index, int width) = 0;
  virtual int GetRowHeight() = 0;
  // Between 26 and 1560 pixels.
  virtual bool SetRowHeight(int height) = 0;
  virtual bool ClearData() = 0;
  virtual int GetRowCount() = 0;
  // Hands out the new row's key: one above the last row's. An empty key means that no row was added.
  virtual bool AddDataRow(char** key) = 0;
  virtual bool DelDataRow(const char* key) = 0;
  virtual bool GetRowData(const char* key, const char* field, char** out) = 0;
  // True for a key that no row has, or a name that no column has, which changes nothing.
  virtual bool ModRowData(const char* key, const char* field, const char* value) = 0;
  // The cell read into a new item, with a reference for the caller.
  virtual IReportItem* GetRowDataEx(const char* key, const char* field) = 0;
  virtual bool ModRowDataEx(const char* key, const char* field, IReportItem* item) = 0;
  // The room that a cell needs for that ball of the group, and for the group's widest and tallest ball.
  virtual bool CheckBallItemSize(const char* group, int number, int* width, int* height, int* widestWidth,
                                 int* tallestHeight) = 0;
};

// The report, as a library that answers its requests sees it. What a New operation hands out comes with a
// reference for the caller. The last four operations are those of the IFunctionHost of the report.
class IReportFunctionHost : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("B532732C-2D7C-4EF4-8C43-A47BE08F41A6");

  virtual IReportEnvironment* GetEnvironment() = 0;
  virtual IScriptValue* NewValue() = 0;
  virtual IRangeValueList* NewRangeValueList() = 0;
  virtual IRangeValueLists* NewRangeValueLists() = 0;
  virtual IReportItemLayout* NewReportItemLayout() = 0;
  virtual IReportItemCanvas* NewReportItemCanvas() = 0;
  virtual IReportItemTitle* NewReportItemTitle() = 0;
  virtual IReportItemBall* NewReportItemBall() = 0;
  virtual IReportItemValue* NewReportItemValue() = 0;
  virtual IReportItemValue2* NewReportItemValue2() = 0;
  virtual IReportItem* NewReportItem() = 0;
  virtual IControlAccess* GetControlAccess() = 0;
  // The ball groups of the definition that the report has loaded.
  virtual ILotteryBall* GetLotteryBall() = 0;
  // Null without a running program.
  virtual IHistoryAccess* GetHistoryAccess() = 0;
  virtual ILotteryReportAccess* GetLotteryReportAccess() = 0;
  virtual IValueList* GetCallArguments() = 0;
  virtual IValueList* NewCallNode() = 0;
  virtual bool CallFunction(const char* name, IValueList* arguments, FilterValueType* type, bool* boolValue,
                            int* intValue, double* floatValue, char** text, IFilterObject** object,
                            bool useCache) = 0;
  virtual IFilterObject* CreateObject(const char* kindName) = 0;
};

// The entry point of a report library that answers requests: "CheckApplicability", "InitControlData",
// "ChangeControlData", "ConstructReport" and "DataFillReport". Nonzero for success. A reply left in `reply`
// is freed by the program and not read.
using ReportRequestEntry = int (*)(const char* definition, const char* request, char** reply);
extern "C" [[gnu::visibility("default")]] int ZorvaneReportRequest(const char* definition,
                                                                   const char* request, char** reply);
inline constexpr char kReportRequestEntryPoint[] = "ZorvaneReportRequest";

}  // namespace zorvane

// The same entry point at global scope, where a library may define it as well; it is exported either way.
extern "C" [[gnu::visibility("default")]] int ZorvaneReportRequest(const char* definition,
                                                                   const char* request, char** reply);
