#pragma once

#include <limits>

#include "model/schema/table_schema.h"

namespace zorvane {

// Describes a column in one expression: `FieldBuilder::Integer("id", 20).Key().Hidden(title).Width(80)`.
// A column starts as NOT NULL, hidden and read-only, without default, key or sort order.
class FieldBuilder {
 public:
  static constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

  // `longest` is the most bytes that a value may have, when that is not `length`.
  static FieldBuilder Text(std::string_view name, int length, std::optional<int> longest = std::nullopt);
  static FieldBuilder Integer(std::string_view name, int digits, std::int64_t highest = kNoLimit);
  static FieldBuilder DateTime(std::string_view name);

  // Part of the primary key, at its full length.
  FieldBuilder& Key();
  FieldBuilder& Default(std::string_view value);
  // The three ways in which a grid treats a column.
  FieldBuilder& Hidden(std::string_view title);
  FieldBuilder& Shown(std::string_view title);
  FieldBuilder& Editable(std::string_view title);
  // What a grid puts into a new row: a generated value, or that very text.
  FieldBuilder& AutoFill(std::string_view rule);
  FieldBuilder& Initially(std::string_view value);
  FieldBuilder& Sorted(SortDirection direction);
  FieldBuilder& Width(int pixels);

  operator CFieldSchema() const { return field_; }

 private:
  FieldBuilder(std::string_view name, ValueClass type, int length, DataKind kind, std::int64_t rangeMax);

  CFieldSchema field_;
};

}  // namespace zorvane
