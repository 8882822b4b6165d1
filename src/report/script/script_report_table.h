#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/schema/table_schema.h"
#include "zorvane/report_script.h"

namespace zorvane {

class CIDataWindowCntCore;
class CLotteryBall;

// The key of every row of a script report.
inline constexpr std::string_view kReportKeyField =
    "\x01"
    "aid\x01";

// Where the report table lives: the grid whose rows it fills, and what the report has loaded.
class ReportSurface {
 public:
  // Null while the report has no data source, host or window.
  virtual CIDataWindowCntCore* ReadyGrid() = 0;
  virtual const CLotteryBall& Balls() const = 0;

 protected:
  ~ReportSurface() = default;
};

// The columns and rows of a script report: the table "historyreport", whose first field is the key, and the
// grid's rows. Its script sees it as `lotteryreport`, its library as ILotteryReportAccess. It lives as long
// as the report, which it answers QueryInterface for.
class ScriptReportTable final : public ILotteryReportAccess {
 public:
  ScriptReportTable(IEsObject& report, ReportSurface& surface) : report_(report), surface_(surface) {}

  // None before the first field, and after ClearField.
  const std::optional<CTableSchema>& Table() const { return table_; }
  bool IsReady() const { return surface_.ReadyGrid() != nullptr; }

  QueryResult QueryInterface(const Guid& iid, void** out) override {
    return report_.QueryInterface(iid, out);
  }
  std::uint32_t AddRef() override { return 0; }
  std::uint32_t Release() override { return 0; }

  bool ClearField() override;
  int GetFieldCount() override;
  bool AddField(const char* name, const char* title, int width) override;
  bool DelField(const char* name) override;
  int FindFieldIndexWithName(const char* name) override;
  bool CheckFieldName(int index, char** out) override;
  bool CheckFieldTitle(int index, char** out) override;
  bool GetFieldTitle(int index, char** out) override { return CheckFieldTitle(index, out); }
  bool SetFieldTitle(int index, const char* title) override;
  int GetFieldWidth(int index) override;
  bool SetFieldWidth(int index, int width) override;
  int GetRowHeight() override;
  bool SetRowHeight(int height) override;
  bool ClearData() override;
  int GetRowCount() override;
  bool AddDataRow(char** key) override;
  bool DelDataRow(const char* key) override;
  bool GetRowData(const char* key, const char* field, char** out) override;
  bool ModRowData(const char* key, const char* field, const char* value) override;
  IReportItem* GetRowDataEx(const char* key, const char* field) override;
  bool ModRowDataEx(const char* key, const char* field, IReportItem* item) override;
  bool CheckBallItemSize(const char* group, int number, int* width, int* height, int* widestWidth,
                         int* tallestHeight) override;

  // The text of a cell; empty when there is none.
  std::string CellText(std::string_view key, std::string_view field);

 private:
  // A field that the script may write: any but the key.
  bool HasDataFields() const { return table_ && table_->GetFieldCount() >= 2; }
  CFieldSchema* FieldAt(int index);
  // The new row's key, or none when the last row's key does not read.
  std::optional<std::string> NextKey(const CIDataWindowCntCore& grid) const;

  IEsObject& report_;
  ReportSurface& surface_;
  std::optional<CTableSchema> table_;
};

}  // namespace zorvane
