#pragma once

#include <filesystem>
#include <string>

#include "updater/update_store.h"

namespace zorvane {

struct MainProgram {
  std::filesystem::path path;
  std::string name;  // Its id in a manifest, whatever its file is called.
};

// Whether a file of the installed set differs from the one on disk. A verified copy staged beside it counts
// as the new file, and is renamed into its place.
bool IsUpdateDue(UpdateStore& store, const MainProgram& program);

// Renames a verified copy over each such file, which keeps its permissions. So at any moment every file is
// whole, old or new. True when all are new; a set that turns out to be damaged is dropped.
bool ApplyUpdate(UpdateStore& store, const MainProgram& program);

}  // namespace zorvane
