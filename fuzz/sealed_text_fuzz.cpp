// Links: crypto
#include <cstdint>
#include <cstdlib>

#include "crypto/cipher.h"
#include "crypto/hex.h"
#include "crypto/scrambler.h"
#include "crypto/sealed_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  OpenProtectedText(input, "k");
  UnhexUnscramble(input);
  // Enciphered here, the input gets past the cipher to the checks behind it.
  OpenSealedText(BytesToHex(EncryptBuffer(input, "k")), "k");
  if (const auto text = ProtectText(input, "k"); text && OpenProtectedText(*text, "k") != input) std::abort();
  return 0;
}
