// Links: database
// The two kinds of file inside a store's database, as a damaged store or backup may hold them. The input is a
// table's dictionary, a zero byte and one stored row. What reads writes back to what reads the same.
#include <cstdint>
#include <cstdlib>

#include "database/embedded/micro_files.h"
#include "database/embedded/micro_table.h"

namespace zorvane {
namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void TryRow(const CMicroTable& table, std::string_view bytes) {
  const std::optional<CDataRow> row = DecodeRow(table, bytes);
  if (!row) return;
  const std::string encoded = EncodeRow(table, *row);
  const std::optional<CDataRow> again = DecodeRow(table, encoded);
  Require(again && EncodeRow(table, *again) == encoded);
}

}  // namespace
}  // namespace zorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = input.find('\0');
  const std::string_view row = end == input.npos ? std::string_view() : input.substr(end + 1);
  const std::optional<CMicroTable> table = ReadDictionary(input.substr(0, end), "t");
  if (!table) return 0;
  const std::string written = WriteDictionary(*table);
  const std::optional<CMicroTable> again = ReadDictionary(written, "t");
  Require(again && WriteDictionary(*again) == written);
  TryRow(*table, row);
  return 0;
}
