#include "foundation/store/store_entries.h"

#include <algorithm>
#include <set>
#include <vector>

#include "foundation/store/store_transaction.h"
#include "platform/failure_log.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::uint64_t kMaxChildren = 0x1000000;

bool FitsNameField(const StoreLayout& layout, std::string_view name) {
  return !name.empty() && name.size() <= layout.MaxNameLength() && name.find('\0') == name.npos &&
         FindText(name, "\\") == name.npos;
}

// A name that no path could reach is refused. Half a character at the end of a directory's name would
// swallow the backslash after it.
bool IsAllowedName(const StoreLayout& layout, EntryKind kind, std::string_view name) {
  if (!FitsNameField(layout, name) || name == "." || name == "..") return false;
  return kind == EntryKind::File || FindText(std::string(name) + '\\', "\\") == name.size();
}

// The sibling that the place follows, or 0 for the front. None when the named sibling is missing.
std::optional<BlockOffset> ChoosePlace(StoreTree& tree, FileStoreNode& directory, const Placement& place) {
  if (place.text.empty()) return 0;
  if (place.mode == PlaceMode::AfterDirectory || place.mode == PlaceMode::AfterFile) {
    const EntryKind kind = place.mode == PlaceMode::AfterFile ? EntryKind::File : EntryKind::Directory;
    const FileStoreNode* named = directory.FindChild(kind, place.text);
    return named ? std::optional(named->record.selfOffset) : std::nullopt;
  }
  // A negative index counts as a large one.
  const auto index = static_cast<std::uint32_t>(ToInt(place.text));
  const BlockChain& children = directory.record.blocks;
  if (place.mode != PlaceMode::Index || index >= children.count) return children.last;
  return index == 0 ? 0 : tree.ChildAt(directory, index - 1)->record.selfOffset;
}

bool HasRoomFor(const FileStoreNode& directory, const EntryRecord& entry) {
  return directory.record.blocks.count < kMaxChildren && !directory.FindChild(entry.entryKind, entry.name);
}

// The contents go to blocks that stay free until the commit, so nobody can see half of them.
bool StageContents(StoreVolume& volume, StoreTransaction& change, EntryRecord& file,
                   std::span<const LinkedBlock> blocks, std::string_view contents) {
  change.FreeBlocks(std::exchange(file.blocks, {}));
  change.InsertData(file, blocks, 0, 0);
  file.size = contents.size();
  FailureCauses causes;
  if (volume.WriteContents(blocks, contents)) return true;
  causes.Report("store", "writing the {} bytes of {} was refused", contents.size(), file.name);
  return false;
}

bool EmptyFile(StoreVolume& volume, FileStoreNode& file) {
  if (file.openCount != 0) return false;
  return (file.record.size == 0 && file.record.blocks.count == 0) || ReplaceContents(volume, file, {});
}

// Their entries are a chain already, which goes to the free list whole in one commit.
bool RemoveEmptyChildren(StoreVolume& volume, FileStoreNode& directory) {
  const BlockChain children = directory.record.blocks;
  if (children.count == 0) return true;
  std::vector<FileStoreNode*> nodes;
  for (const ChildIndex& index = *directory.children;
       const NameIndex* names : {&index.directories, &index.files}) {
    for (const auto& [name, node] : *names) nodes.push_back(node);
  }
  StoreTransaction change(volume);
  EntryRecord& emptied = change.EditEntry(directory.record.selfOffset);
  emptied.subdirectoryCount = emptied.fileCount = emptied.size = 0;
  emptied.blocks = {};
  change.FreeBlocks(children);
  if (!change.Commit()) return false;
  for (FileStoreNode* node : nodes) volume.Tree().Remove(*node);
  return true;
}

}  // namespace

FileStoreNode* AddEntry(StoreVolume& volume, FileStoreNode& directory, const EntryRecord& entry,
                        const Placement& place, std::string_view contents) {
  if (!IsAllowedName(volume.Layout(), entry.entryKind, entry.name) || !HasRoomFor(directory, entry)) {
    return nullptr;
  }
  const auto prev = ChoosePlace(volume.Tree(), directory, place);
  if (!prev) return nullptr;

  StoreTransaction change(volume);
  const auto blocks = change.AllocateBlocks(1 + volume.Layout().BlocksFor(contents.size()));
  if (blocks.empty()) return nullptr;
  EntryRecord& added = change.NewEntry(blocks.front().offset);
  added.entryKind = entry.entryKind;
  added.name = entry.name;
  added.values = entry.values;
  change.LinkEntry(added, directory.record.selfOffset, *prev);
  if (!StageContents(volume, change, added, std::span(blocks).subspan(1), contents) || !change.Commit()) {
    return nullptr;
  }
  return volume.Tree().Add(directory, std::move(added));
}

namespace {

// Journal entries that a commit of new files at a directory's end needs besides their own: the header, the
// directory, the entry that was last and the free list's new head.
constexpr std::size_t kSharedJournalEntries = 4;

// A file's entry, and the links of its first and last data block.
std::size_t JournalEntriesFor(const StoreLayout& layout, const NewFile& file) {
  return 1 + std::min<std::uint64_t>(layout.BlocksFor(file.contents.size()), 2);
}

std::uint64_t BlocksWith(const StoreLayout& layout, const NewFile& file) {
  return 1 + layout.BlocksFor(file.contents.size());
}

// How many of the files from the front can share a commit: their names must be free and allowed, their
// records must fit the journal and their blocks the free ones. Growing the store is left to a commit of one
// file, so that the store grows, and a full disk stops the adding, where it would for files added one by one.
// `places` gets where each name goes among the directory's.
std::size_t FilesForOneCommit(StoreVolume& volume, const FileStoreNode& directory,
                              std::span<const NewFile> files,
                              std::vector<NameIndex::const_iterator>& places) {
  const StoreLayout& layout = volume.Layout();
  const StoreHeader& header = volume.Header();
  const std::uint64_t room = header.free.count + header.pending.count;
  std::size_t entries = kSharedJournalEntries;
  std::uint64_t blocks = 0;
  std::set<std::string_view, std::less<>> names;
  std::size_t count = 0;
  places.clear();
  for (const NewFile& file : files) {
    NameIndex::const_iterator place;
    if (!IsAllowedName(layout, EntryKind::File, file.name) ||
        directory.record.blocks.count + count >= kMaxChildren ||
        directory.FindChild(EntryKind::File, file.name, place) || !names.insert(file.name).second) {
      break;
    }
    entries += JournalEntriesFor(layout, file);
    blocks += BlocksWith(layout, file);
    if (count > 0 && (entries > layout.journalSlots || blocks > room)) break;
    places.push_back(place);
    ++count;
  }
  return count;
}

bool AddFilesAtOnce(StoreVolume& volume, FileStoreNode& directory, std::span<const NewFile> files,
                    std::span<const NameIndex::const_iterator> places) {
  const StoreLayout& layout = volume.Layout();
  std::uint64_t total = 0;
  for (const NewFile& file : files) total += BlocksWith(layout, file);
  StoreTransaction change(volume);
  const std::vector<LinkedBlock> blocks = change.AllocateBlocks(total);
  if (blocks.empty()) return false;
  std::vector<EntryRecord*> added;
  std::span<const LinkedBlock> left = blocks;
  BlockOffset prev = directory.record.blocks.last;
  for (const NewFile& file : files) {
    const std::span<const LinkedBlock> own = left.first(BlocksWith(layout, file));
    left = left.subspan(own.size());
    EntryRecord& entry = change.NewEntry(own.front().offset);
    entry.entryKind = EntryKind::File;
    entry.name = file.name;
    change.LinkEntry(entry, directory.record.selfOffset, prev);
    if (!StageContents(volume, change, entry, own.subspan(1), file.contents)) return false;
    added.push_back(&entry);
    prev = entry.selfOffset;
  }
  if (!change.Commit()) return false;
  for (std::size_t i = 0; i < added.size(); ++i)
    volume.Tree().Add(directory, std::move(*added[i]), places[i]);
  return true;
}

}  // namespace

std::size_t AddFiles(StoreVolume& volume, FileStoreNode& directory, std::span<const NewFile> files) {
  std::size_t done = 0;
  std::vector<NameIndex::const_iterator> places;
  while (done < files.size()) {
    const std::size_t count = FilesForOneCommit(volume, directory, files.subspan(done), places);
    if (count == 0 || !AddFilesAtOnce(volume, directory, files.subspan(done, count), places)) break;
    done += count;
  }
  return done;
}

bool ReplaceContents(StoreVolume& volume, FileStoreNode& file, std::string_view contents) {
  if (file.openCount != 0) return false;
  StoreTransaction change(volume);
  std::vector<LinkedBlock> blocks;
  if (!contents.empty()) {
    blocks = change.AllocateBlocks(volume.Layout().BlocksFor(contents.size()), file.record.blocks.count);
  }
  return StageContents(volume, change, change.EditEntry(file.record.selfOffset), blocks, contents) &&
         change.Commit();
}

bool RemoveEntry(StoreVolume& volume, FileStoreNode& node) {
  if (node.openCount != 0) return false;
  const EntryRecord& entry = node.record;
  StoreTransaction change(volume);
  change.UnlinkEntry(entry, node.parent->record.selfOffset);
  change.FreeBlocks(entry.blocks);
  change.FreeBlocks({1, entry.selfOffset, entry.selfOffset});
  if (!change.Commit()) return false;
  volume.Tree().Remove(node);
  return true;
}

// Depth first. Each file is emptied as it is met, and a directory loses its children, all empty by then, when
// its walk is done. So an open file that stops the walk leaves every entry in its place.
bool RemoveChildren(StoreVolume& volume, FileStoreNode& directory) {
  StoreTree& tree = volume.Tree();
  FileStoreNode* current = &directory;
  BlockOffset next = current->record.blocks.first;
  while (true) {
    if (next != 0) {
      FileStoreNode& child = tree.At(next);
      next = child.children ? child.record.blocks.first : child.record.nextSibling;
      if (child.children) {
        current = &child;
      } else if (!EmptyFile(volume, child)) {
        return false;
      }
      continue;
    }
    if (!RemoveEmptyChildren(volume, *current)) return false;
    if (current == &directory) return true;
    next = current->record.nextSibling;
    current = current->parent;
  }
}

bool MoveEntry(StoreVolume& volume, FileStoreNode& node, FileStoreNode& destination, const Placement& place) {
  if (node.openCount != 0) return false;
  for (const FileStoreNode* above = &destination; above; above = above->parent) {
    if (above == &node) return false;
  }
  const auto prev = ChoosePlace(volume.Tree(), destination, place);
  if (!prev) return false;
  if (node.parent == &destination) {
    if (*prev == node.record.selfOffset || *prev == node.record.prevSibling) return false;
  } else if (!HasRoomFor(destination, node.record)) {
    return false;
  }

  StoreTransaction change(volume);
  change.UnlinkEntry(node.record, node.parent->record.selfOffset);
  change.LinkEntry(change.EditEntry(node.record.selfOffset), destination.record.selfOffset, *prev);
  if (!change.Commit()) return false;
  volume.Tree().Refile(node, destination);
  return true;
}

bool RenameEntry(StoreVolume& volume, FileStoreNode& node, std::string_view name) {
  StoreTransaction change(volume);
  if (!node.parent) {
    change.EditHeader().description = name;
    return FitsNameField(volume.Layout(), name) && change.Commit();
  }
  if (name == node.record.name) return true;
  const EntryKind kind = node.record.entryKind;
  if (node.openCount != 0 || !IsAllowedName(volume.Layout(), kind, name) ||
      node.parent->FindChild(kind, name)) {
    return false;
  }
  change.EditEntry(node.record.selfOffset).name = name;
  if (!change.Commit()) return false;
  volume.Tree().Refile(node, *node.parent);
  return true;
}

}  // namespace zorvane
