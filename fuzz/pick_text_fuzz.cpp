// Links: exchange
// Every pick read from a text is valid, and its numbers, written as the program shows them, read back alike.
#include <cstdint>
#include <cstdlib>

#include "exchange/picks/pick_text.h"
#include "pick/rows/detail_layout.h"
#include "shipped_kind.h"

namespace zorvane {
namespace {

using fuzz::ShippedKind;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The layout is built from the context that kind holds, so kind has to be declared first.
struct Scene {
  ShippedKind kind{"picks"};
  DetailLayout layout{kind.Context()};
};

void Check(const DetailLayout& layout, std::string_view text, PickPageKind page) {
  const ParsedPickText parsed = ParsePickText(layout, text, page);
  // A fault line of 0 means no fault, so a fault must come with a line of 1 or more.
  Require((parsed.fault == PickTextFault::None) == (parsed.faultLine == 0) && parsed.faultLine >= 0);
  for (const CImportEntry& entry : parsed.list.entries) {
    Require(!entry.rows.empty());
    std::string again = entry.targetPeriod + ":\n";
    for (const CDataRow& row : entry.rows) {
      Require(layout.CheckPickRow(row) > 0);
      again += layout.FormatPickNumbers(row) + '\n';
    }
    // The rebuilt text holds one period heading and its rows, so it is read as a single period
    // even when the entry came from a text with several.
    const ParsedPickText reread = ParsePickText(layout, again, PickPageKind::SinglePeriod);
    Require(reread.fault == PickTextFault::None && reread.list.entries.size() == 1);
    const CImportEntry& copy = reread.list.entries.front();
    Require(copy.rows.size() == entry.rows.size());
    for (std::size_t i = 0; i < copy.rows.size(); ++i) {
      // Rows are compared as formatted text, so a difference that the formatting doesn't show
      // passes.
      Require(layout.FormatPickNumbers(copy.rows[i]) == layout.FormatPickNumbers(entry.rows[i]));
    }
  }
}

}  // namespace
}  // namespace zorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  // Built on the first input and kept for the run, since each construction sets up an installation
  // on disk.
  static const Scene scene;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(scene.layout, text, PickPageKind::SinglePeriod);
  Check(scene.layout, text, PickPageKind::MultiPeriod);
  return 0;
}
