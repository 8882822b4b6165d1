// Links: exchange
// The draws read from a text, written out as the program exports them, read back as the same draws.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "exchange/files/history_text.h"
#include "foundation/esxml.h"
#include "model/table/data_row.h"

namespace zorvane {
namespace {

constexpr std::string_view kColumns = "id, d1, d2 d3";
constexpr std::string_view kNames[] = {"id", "d1", "d2", "d3"};

// The values of each record in column order; `stopAt` is the question after which the user stops.
std::vector<CDataRow> Read(std::string_view text, int stopAt, bool* finished) {
  std::vector<CDataRow> rows;
  int questions = 0;
  *finished = ReadHistoryText(
      kColumns, text,
      [&](const EsXmlNode& record) {
        std::vector<std::string> values;
        for (const std::string_view name : kNames) values.emplace_back(record.Text(name));
        rows.emplace_back(std::move(values));
        return true;
      },
      [&](LineFault, int line) { return line > 0 && ++questions != stopAt; });
  return rows;
}

}  // namespace
}  // namespace zorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  if (size == 0) return 0;
  bool finished = false;
  const std::vector<CDataRow> rows =
      Read({reinterpret_cast<const char*>(data + 1), size - 1}, data[0] % 4, &finished);
  if (!finished && !rows.empty()) std::abort();
  if (rows.empty()) return 0;
  const int columns[] = {1, 2, 3, 4};
  const std::string written = WriteHistoryText(rows, columns);
  const std::vector<CDataRow> again = Read(written, 0, &finished);
  if (!finished || again.size() != rows.size()) std::abort();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (again[i].values != rows[i].values) std::abort();
  }
  return 0;
}
