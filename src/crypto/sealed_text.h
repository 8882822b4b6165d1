#pragma once

#include <optional>
#include <string>
#include <string_view>

// Texts that the configuration keeps enciphered. The built-in key texts are in platform/settings.h.
namespace zorvane {

// Hexadecimal digits, always the same for one text and key text. None when either is empty.
std::optional<std::string> SealText(std::string_view text, std::string_view keyText);
// None for a wrong key text and for a damaged text.
std::optional<std::string> OpenSealedText(std::string_view sealed, std::string_view keyText);

// The form of a "data" attribute: the selector "0", then the text sealed under a working key that is made
// from the key text. None when either is empty.
std::optional<std::string> ProtectText(std::string_view text, std::string_view keyText);
// Also opens a text that was sealed under the key text itself. None for any other selector.
std::optional<std::string> OpenProtectedText(std::string_view protectedText, std::string_view keyText);

}  // namespace zorvane
