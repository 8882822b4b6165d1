#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// The value between apostrophes, with a backslash before each backslash and apostrophe byte.
std::string QuoteSqlValue(std::string_view value);

// One SQL statement. Its text is what the embedded engine reads and what script files hold; a server gets
// the values apart from it, as parameters. Every value is quoted, numbers too.
//
//   Statement("delete from ").Append(table).Append(" where aid=").AppendValue(aid)
class Statement {
 public:
  Statement() = default;
  // The start of a statement, or a whole one whose values are quoted already, such as a line of a script.
  explicit Statement(std::string_view text) : text_(text) {}

  // Keywords and names that the program itself chose. Never a value.
  Statement& Append(std::string_view sql);
  Statement& AppendValue(std::string_view value);

  const std::string& Text() const { return text_; }

  // For an update or a delete of a row that this program read: finding no row is then a failure, as the row
  // was changed or deleted by another program in the meantime.
  Statement& RequireRow() {
    requiresRow_ = true;
    return *this;
  }
  bool RequiresRow() const { return requiresRow_; }

  // The values, byte for byte as they were given, and the SQL before, between and after them.
  struct Parts {
    std::vector<std::string_view> sql;  // One more than there are values; points into the statement.
    std::vector<std::string> values;
  };
  // None when a value is not closed.
  std::optional<Parts> Split() const;

 private:
  std::string text_;
  bool requiresRow_ = false;
};

}  // namespace zorvane
