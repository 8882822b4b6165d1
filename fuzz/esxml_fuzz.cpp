// Links: foundation
// Whatever was read, written out, must read back to the same text.
#include <cstdint>
#include <cstdlib>

#include "foundation/esxml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  zorvane::CEsXmlDocument any, unique, again;
  if (any.Parse(text).consumed > size) std::abort();
  if (!unique.ParseUnique(text)) return 0;
  if (!again.ParseUnique(unique.WriteText(1)) || again.WriteText() != unique.WriteText()) std::abort();
  return 0;
}
