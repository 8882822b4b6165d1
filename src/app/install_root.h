#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zorvane {

// Makes the installation root and the folders below it that the program writes into at once, when they are
// missing, and checks that this user may write in them. When one cannot be made or written, the program has
// nowhere to keep anything: the answer is what the user is told, naming the folder and why, and the failure
// log gets one line with the cause. None when all is well.
std::optional<std::string> MakeInstallRoot(const std::filesystem::path& root);

}  // namespace zorvane
