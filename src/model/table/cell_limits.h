#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/table/data_table_schema.h"

namespace zorvane {

// Any other value counts as text.
enum class CellKind { Text = 0, Integer = 1, DateTime = 2 };

// What a cell may hold.
struct CellLimits {
  // For CellKind::DateTime the minimum chooses the form; any other is a date with a time.
  static constexpr std::int64_t kDateOnly = 1;
  static constexpr std::int64_t kTimeOnly = 2;

  bool Accepts(std::string_view text) const;
  // The text in its normal form, or the nearest that is accepted: a number is clamped, a text is cut or
  // padded with "0", and a bad date or time becomes the present one. None when the limits allow nothing.
  std::optional<std::string> Repair(std::string_view text) const;
  // Whether Repair leaves what the text says and changes only its form: a number without leading zeros, a
  // plus sign or blanks, a date or a time in its normal layout. False where it would put another value in
  // its place, as a number clamped to a limit or read only up to a character that is no digit.
  bool RepairKeepsValue(std::string_view text) const;

  CellKind kind = CellKind::Text;
  // Inclusive: an integer's value, or a text's length in bytes.
  std::int64_t minimum = 0;
  std::int64_t maximum = 255;
};

// What a cell of that column may hold.
CellLimits ColumnLimits(const CDataColumn& column);

}  // namespace zorvane
