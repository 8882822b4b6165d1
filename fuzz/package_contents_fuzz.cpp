// Links: package
// The input is a description, a zero byte and the entries. It is protected here, or nothing would open.
#include <cstdint>
#include <cstdlib>

#include "crypto/sealed_text.h"
#include "package/package_contents.h"
#include "platform/files.h"
#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view header = input.substr(0, input.find('\0'));
  const std::string package = ProtectText(header, settings::kProductKeyText).value_or("") + '\0' +
                              std::string(input.substr(std::min(size, header.size() + 1)));
  for (const std::string_view element : {kFeatureElement, kLotteryElement}) {
    for (const PackageEntry& entry : ReadPackage(package, element)) {
      const auto stored = OpenDescription(ProtectDescription(entry.description), element, entry.Code());
      if (!IsPlainFileName(entry.Code()) || !stored || !ReadPackageEntry(package, *stored)) std::abort();
    }
  }
  return 0;
}
