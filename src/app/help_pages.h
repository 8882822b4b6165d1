#pragma once

#include <filesystem>

namespace zorvane {

// The desktop's browser shows the help, so the pages that the program carries are written to the help
// folder. A page is rewritten only when it differs; one that cannot be written is simply not available.
void InstallHelpPages(const std::filesystem::path& installRoot);

}  // namespace zorvane
