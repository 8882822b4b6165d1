// Links: updater
// No manifest may name a file outside the main program's folder, and no request may upset its reader.
#include <cstdlib>

#include "foundation/update_protocol.h"
#include "updater/manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zorvane::UpdateRequest::Read(bytes);
  for (const auto& entry : zorvane::ValidateManifest(bytes).value_or(zorvane::Manifest())) {
    if (!("/program" / entry.relativePath).lexically_normal().native().starts_with("/program/")) std::abort();
  }
  return 0;
}
