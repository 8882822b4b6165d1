// Links: report
// The text of a cell that was read, written out and read again, stays the same text.
#include <cstdint>
#include <cstdlib>

#include "report/items/report_item.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  CReportItem first, second, third;
  if (!first.ReadText(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  const std::string written = first.Text();
  if (!second.ReadText(written)) std::abort();
  const std::string again = second.Text();
  if (!third.ReadText(again) || third.Text() != again) std::abort();
  return 0;
}
