#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "datawindow/frame/shell.h"
#include "datawindow/frame/title_strip.h"
#include "report/history/report_parameters.h"
#include "report/history/report_rows.h"
#include "report/history/report_table.h"
#include "report/window/report_grid.h"
#include "zorvane/report.h"

namespace zorvane {

// The window of a history report: a title strip above a grid. It works on a ball model of its own, read from
// the data source when the window is created. By itself it is the report of the winning numbers.
class CIDataWindowShellZorvaneReport : public CIDataWindowShell, public IReport {
 public:
  using ReportGrid = CIDataWindowCntCoreHistoryReport01;

  explicit CIDataWindowShellZorvaneReport(ReportKind kind = ReportGrid::kKind) : kind_(kind) {}
  ~CIDataWindowShellZorvaneReport() override;

  IReport* GetReportInterface() { return this; }
  // Null while the window does not exist.
  ReportGrid* Grid() const { return grid_; }

  QueryResult QueryInterface(const Guid& iid, void** out) override;
  std::uint32_t AddRef() override { return 0; }
  std::uint32_t Release() override { return 0; }

  bool CheckApplicability(int orderSummary, int repeatSummary) override;
  void Reset() override {}
  void DeleteSelf() override { CIDataWindowShell::DeleteSelf(); }
  bool SetName(const char* name) override;
  bool GetName(std::string& out) override;
  bool SetDataSource(IReportDataSource* source) override;
  IReportDataSource* GetDataSource() override { return dataSource_; }
  bool SetHost(IReportHost* host) override;
  IReportHost* GetHost() override { return host_; }
  bool ChangeControlData(const char* name, const char* value, const char* title) override;
  bool DataFillReport() override;

 protected:
  // A report with a grid class, parameters or columns of its own replaces these.
  virtual std::unique_ptr<ReportGrid> MakeGrid() const { return std::make_unique<ReportGrid>(groups_); }
  virtual void InitControlData();
  // Brings the grid's columns in line with the parameters. After a failure both stay as they were.
  virtual bool Apply(ReportGrid& grid);

  bool LoadLotteryDefinition(std::string_view text);

  bool OnCreate() override;
  void OnDestroy() override {
    grid_ = nullptr;
    title_ = nullptr;
  }

  const ReportKind kind_;
  CLotteryBall groups_;
  std::string lotteryCode_;  // Those of the loaded definition.
  std::string lotteryName_;
  IReportDataSource* dataSource_ = nullptr;
  IReportHost* host_ = nullptr;
  ReportParameters parameters_{kind_, groups_};  // Made from, and so declared after, those two.

 private:
  bool ShowsRepeats() const;
  // Runs `count` away from the window; when that takes a while, the title strip says how far it is.
  void CountShowingProgress(const ReportProgress& progress, const std::function<void()>& count);

  std::string caption_;
  ReportGrid* grid_ = nullptr;
  CIDataWindowCntCmdMsgInf* title_ = nullptr;
  std::optional<ReportTable> table_;
  ColumnChoice applied_;  // What the table was built for.
};

template <class OwnGrid>
class HistoryReportShell : public CIDataWindowShellZorvaneReport {
 public:
  HistoryReportShell() : CIDataWindowShellZorvaneReport(OwnGrid::kKind) {}

 private:
  std::unique_ptr<ReportGrid> MakeGrid() const override { return std::make_unique<OwnGrid>(groups_); }
};

}  // namespace zorvane
