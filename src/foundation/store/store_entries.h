#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "foundation/store/store_types.h"
#include "foundation/store/store_volume.h"

// The changes to a store's tree, on nodes that the caller has looked up and with names that it has trimmed.
// Each is one commit unless it says otherwise, and each refuses a node with open handles on or below it.
namespace zorvane {

// `entry` gives the kind, the name and the values. Null for a name that is taken or not allowed.
FileStoreNode* AddEntry(StoreVolume& volume, FileStoreNode& directory, const EntryRecord& entry,
                        const Placement& place, std::string_view contents = {});
// Adds them in order after the directory's last entry, as AddEntry would one by one, and stops at the first
// that it cannot add. Those that fit the journal and the free blocks share one commit, which lays the blocks
// out exactly as separate commits would. Answers how many were added; a commit that fails adds none of its
// files.
std::size_t AddFiles(StoreVolume& volume, FileStoreNode& directory, std::span<const NewFile> files);
[[nodiscard]] bool ReplaceContents(StoreVolume& volume, FileStoreNode& file, std::string_view contents);
// A directory must be empty.
[[nodiscard]] bool RemoveEntry(StoreVolume& volume, FileStoreNode& node);
// One commit for each file below the directory, and one for each directory's children.
[[nodiscard]] bool RemoveChildren(StoreVolume& volume, FileStoreNode& directory);
[[nodiscard]] bool MoveEntry(StoreVolume& volume, FileStoreNode& node, FileStoreNode& destination,
                             const Placement& place);
// The root's name is the store's description.
[[nodiscard]] bool RenameEntry(StoreVolume& volume, FileStoreNode& node, std::string_view name);

}  // namespace zorvane
