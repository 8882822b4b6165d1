#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace zorvane {

// Makes the installation root and the folders below it that the program writes into at once, when they are
// missing, and checks that this user may write in them. When one cannot be made or written, the program has
// nowhere to keep anything: the answer is what the user is told, naming the folder and why, and the failure
// log gets one line with the cause. None when all is well.
std::optional<std::string> MakeInstallRoot(const std::filesystem::path& root);

// The same for `folder`, the root or one below it, that turned out unusable with `error` once the program had
// started to write there, as a full disk does: the answer is what the user is told, and the failure log gets
// the line.
std::string TellUnusableRoot(const std::filesystem::path& root, const std::filesystem::path& folder,
                             std::error_code error);

}  // namespace zorvane
