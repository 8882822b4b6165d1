#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialogs/editor/editor_context.h"
#include "expression/rule/code_sink.h"
#include "model/pick/pick_class.h"
#include "model/rule/pick_plan.h"
#include "model/table/data_row.h"

namespace zorvane {

// The columns that rules and schemes share.
namespace plan_column {
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kDescription = "description";
inline constexpr std::string_view kClass = "class";
inline constexpr std::string_view kOrderMode = "om";
inline constexpr std::string_view kRequirements = "ra";
inline constexpr std::string_view kFilters = "filters";
}  // namespace plan_column

// A rule or scheme in an editor: a private copy of its row, and the model that was read from it. The pages
// keep the two in step; only the row's texts are handed back. It has no window.
class EditedPlan {
 public:
  virtual ~EditedPlan() = default;
  EditedPlan(const EditedPlan&) = delete;
  EditedPlan& operator=(const EditedPlan&) = delete;

  const EditorContext& Context() const { return context_; }
  const CDataRow& Row() const { return row_; }

  virtual PickPlan& Plan() = 0;
  // Why a pick run could not use the row as it stands; none when it could, or when nothing checks that.
  virtual std::optional<CodeError> FindFault() const { return std::nullopt; }
  const CTableSchema& Table() const { return table_; }
  // Reads one column into the model anew. What precedes an error counts; the error is not reported.
  virtual void ParseColumn(std::string_view column) = 0;

  // A column that the table lacks reads as empty and is not written.
  const std::string& GetColumn(std::string_view column) const;
  void SetColumn(std::string_view column, std::string_view text);

  // A document whose element "record" has an attribute for each column outside the key.
  std::string WriteRecord() const;

 protected:
  // `table` must outlive the object.
  EditedPlan(EditorContext context, const CTableSchema& table, CDataRow row);

  CDataRow& RowToParse() { return row_; }

 private:
  EditorContext context_;
  const CTableSchema& table_;
  CDataRow row_;
};

// A row with those numbered texts and that class; none when the table lacks one of the columns to fill.
std::optional<CDataRow> NewPlanRow(const CTableSchema& table, int nameText, int descriptionText,
                                   PickClass pickClass);

}  // namespace zorvane
