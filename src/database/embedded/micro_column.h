#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/table/value_class.h"

namespace zorvane {

// One column of an embedded table. Its values are texts, whatever its class.
struct CMicroColumn {
  // The text that is stored for a value. An empty or blank number, date or time stays empty.
  std::string NormalizeValue(std::string_view text) const;

  // The number of bytes that the column has in a row key: 0 outside the primary key, and for a text or an
  // integer declared without a length.
  int KeyWidth() const;
  // Exactly KeyWidth bytes, of which a longer text keeps the first. None for a number or a year that does
  // not fit: cut short, it would pass for another one.
  std::optional<std::string> EncodeKeyPart(std::string_view text) const;
  // `part` must be KeyWidth bytes long.
  std::string DecodeKeyPart(std::string_view part) const;

  std::string name;
  ValueClass valueClass = ValueClass::Text;
  int length = 0;      // As declared. It limits no value.
  bool nullOk = true;  // Kept in the dictionary, but not enforced.
  std::optional<std::string> defaultText;
  bool key = false;
  int keyLength = 0;
};

}  // namespace zorvane
