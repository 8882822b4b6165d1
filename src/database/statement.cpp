#include "database/statement.h"

namespace zorvane {

std::string QuoteSqlValue(std::string_view value) { return Statement().AppendValue(value).Text(); }

Statement& Statement::Append(std::string_view sql) {
  text_ += sql;
  return *this;
}

// Bytes are escaped, not characters: the second byte of a Chinese character may get a backslash, which every
// reader of the text takes off again before the value goes anywhere else.
Statement& Statement::AppendValue(std::string_view value) {
  text_ += '\'';
  for (const char byte : value) {
    if (byte == '\\' || byte == '\'') text_ += '\\';
    text_ += byte;
  }
  text_ += '\'';
  return *this;
}

std::optional<Statement::Parts> Statement::Split() const {
  Parts parts;
  std::string_view rest = text_;
  for (;;) {
    std::size_t at = rest.find('\'');
    parts.sql.push_back(rest.substr(0, at));
    if (at == std::string_view::npos) return parts;
    std::string& value = parts.values.emplace_back();
    for (++at; at < rest.size() && rest[at] != '\''; ++at) {
      if (rest[at] == '\\' && at + 1 < rest.size()) ++at;
      value += rest[at];
    }
    if (at == rest.size()) return std::nullopt;
    rest.remove_prefix(at + 1);
  }
}

}  // namespace zorvane
