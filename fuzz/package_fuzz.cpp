// Links: crypto
#include <cstdint>
#include <cstdlib>

#include "crypto/package.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  // The private half signed the seed and was thrown away, so no other file may ever come out.
  const PublicKey key{
      "C5EECA7EB62D01F2D187431E545B00E9CB37F430AED88E734A3D7476831A2685"
      "E9E0748C9CD38CE6256010C034A241A1347BEF09E2970340E73530BBB944C7DD",
      "3"};
  const auto file = OpenPackage({reinterpret_cast<const char*>(data), size}, key);
  if (file && file != "The file in the seed package.") std::abort();
  return 0;
}
