#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Whatever fails here throws a std::runtime_error whose text is shown to the user.
namespace zorvane::pack {

using Arguments = std::vector<std::string>;

std::string ReadInput(const std::filesystem::path& path);
// Reads an attribute document in UTF-8, with or without a byte order mark, as GBK that reads back to the
// same characters.
std::string ReadInputAsGbk(const std::filesystem::path& path);
void WriteOutput(const std::filesystem::path& path, std::string_view bytes);

void Protect(const Arguments& arguments);
void Sign(const Arguments& arguments);
void Scramble(const Arguments& arguments);
void Package(const Arguments& arguments);
void Release(const Arguments& arguments);

}  // namespace zorvane::pack
