#pragma once

#include "datawindow/pages/page_grid.h"
#include "expression/rule/code_sink.h"
#include "ui/file_dialog.h"

namespace zorvane {

// Rules or schemes: it has the main window open their editor, and imports and exports them as files.
class PlanGrid : public PageGrid {
 public:
  void OnButton(int code) override;

  // Both ask for the file and report a failure. Imported rows go to the end, unsaved; an export takes the
  // marked rows, or all when none is marked.
  bool ImportRecords();
  bool ExportRecords();

  // Asks before rows that a pick run could not use are stored, naming the first; going back shows its cell.
  bool ConfirmSave() override;

 protected:
  struct Kind {
    AppCommand add;
    AppCommand edit;
    ui::FileType file;
  };

  PlanGrid(Kind kind, const PageServices& services, DataTableOptions options)
      : PageGrid(services, std::move(options)),
        installedFunctions(services.installedFunctions),
        kind_(kind) {}

  // Why a pick run could not use the row; none when it could, or when nothing checks that.
  virtual std::optional<CodeError> FindFault(const CDataRow& /*row*/) const { return std::nullopt; }

  const IParameterChecker* const installedFunctions;

 private:
  struct Faults {
    int count = 0;  // Of rows that a pick run could not use.
    CodeError first;
    CDataRow firstRow;
  };
  // Of these rows, the first being the first in this order.
  Faults FindFaults(const std::vector<CDataRow>& rows) const;
  const CTableSchema& RuleTable() const;
  std::string NameOf(const CDataRow& row) const;
  // Tells how many of the rows from `firstRow` on a pick run could not use, and why the first could not.
  void ReportFaults(int firstRow);

  Kind kind_;
};

class CIDataWindowCntCoreRule : public PlanGrid {
 public:
  explicit CIDataWindowCntCoreRule(const PageServices& services, DataTableOptions options = {})
      : PlanGrid({AppCommand::NewRule, AppCommand::EditRule, ui::FileType::Rules}, services,
                 std::move(options)) {}

 protected:
  std::optional<CodeError> FindFault(const CDataRow& row) const override;
};

class CIDataWindowCntCoreScheme : public PlanGrid {
 public:
  explicit CIDataWindowCntCoreScheme(const PageServices& services, DataTableOptions options = {})
      : PlanGrid({AppCommand::NewScheme, AppCommand::EditScheme, ui::FileType::Schemes}, services,
                 std::move(options)) {}
};

}  // namespace zorvane
