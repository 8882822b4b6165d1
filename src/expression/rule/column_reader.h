#pragma once

#include <string>
#include <string_view>

#include "expression/filter/language.h"
#include "expression/rule/code_sink.h"
#include "model/rule/pick_plan.h"
#include "model/schema/table_schema.h"

namespace zorvane {

// Walks over the columns of one rule or scheme row, and reads those that both have. Each step answers whether
// to go on: a loader, which has no sink, stops at any error, an editor's parse only when the row cannot be
// read.
class ColumnReader {
 public:
  // Reads every column, or just `wanted`. Everything is borrowed.
  ColumnReader(const FilterLanguage& language, const CTableSchema& table, CDataRow& row, PickPlan& plan,
               std::string_view wanted, CodeSink* sink)
      : language_(language), sink_(sink), table_(table), row_(row), plan_(plan), wanted_(wanted) {}

  bool ReadIdentity();

 protected:
  bool ReadsAll() const { return wanted_.empty(); }
  // Whether the one column that was asked for is done.
  bool IsFinished() const { return finished_; }
  void Hint(std::string_view text) const;

  bool ReadNameAndDescription();
  bool ReadRequirements();
  bool ReadFilters();

  // `read` gets the cell, which it may tidy, and says whether the text was good.
  template <class Read>
  bool ReadColumn(std::string_view column, Read read) {
    if (!ReadsAll() && column != wanted_) return true;
    const int position = table_.PositionOfField(column);
    if (position == 0) return false;
    if (sink_) sink_->EnterColumn(column);
    std::string cell = row_.GetValue(position);
    const bool good = read(cell);
    row_.SetValue(position, cell);
    finished_ = !ReadsAll();
    if (!good && sink_) sink_->FailSilently();
    return good || sink_;
  }

  const FilterLanguage& language_;
  CodeSink* const sink_;

 private:
  bool ReadText(std::string_view column, std::string& field, std::string_view hint);

  const CTableSchema& table_;
  CDataRow& row_;
  PickPlan& plan_;
  const std::string_view wanted_;
  bool finished_ = false;
};

}  // namespace zorvane
