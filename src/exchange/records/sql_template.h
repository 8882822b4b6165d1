#pragma once

#include <string>
#include <string_view>

namespace zorvane {

// Puts `value` in the place of every `placeholder` so that it can only ever be a value: escaped where the
// placeholder stands between apostrophes, and quoted as well where it does not.
std::string FillSqlTemplate(std::string_view sql, std::string_view placeholder, std::string_view value);

}  // namespace zorvane
