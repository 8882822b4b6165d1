#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/store/block_pool.h"
#include "foundation/store/store_format.h"

namespace zorvane {

struct FileStoreNode;

// A name in a directory's index, with its first bytes beside it as one number, which decides nearly every
// comparison: a search through a large directory then reads the index's own nodes, and not also each name's
// letters elsewhere in memory. The order is that of the names' bytes.
struct IndexedName {
  static constexpr std::size_t kHeadBytes = sizeof(std::uint64_t);

  explicit IndexedName(std::string_view text) : head(HeadOf(text)), name(text) {}

  // The first bytes, the earliest highest, and zero for those past the end.
  static std::uint64_t HeadOf(std::string_view text) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < kHeadBytes; ++i)
      head = head << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0U);
    return head;
  }

  std::uint64_t head;
  std::string name;
};

// What a search looks for: a name or the start of names.
struct NameProbe {
  explicit NameProbe(std::string_view text) : head(IndexedName::HeadOf(text)), name(text) {}

  std::uint64_t head;
  std::string_view name;
};

struct NameOrder {
  using is_transparent = void;

  template <typename A, typename B>
  bool operator()(const A& a, const B& b) const {
    return a.head != b.head ? a.head < b.head : std::string_view(a.name) < std::string_view(b.name);
  }
};

using NameIndex = std::map<IndexedName, FileStoreNode*, NameOrder,
                           PoolAllocator<std::pair<const IndexedName, FileStoreNode*>>>;

// The ways to a directory's children. Their own order is that of the sibling links in their records; the
// views of it below are rebuilt only when asked for, so adding and removing never walks the directory.
struct ChildIndex {
  BlockPool nodes;  // Of both indexes, which it outlives.
  NameIndex directories = NameIndex(NameIndex::allocator_type(nodes));
  NameIndex files = NameIndex(NameIndex::allocator_type(nodes));
  std::vector<FileStoreNode*> leading;  // The first children in order, as far as they are known.
  std::vector<FileStoreNode*> sorted;   // Empty when out of date.
  std::uint64_t lastRank = 0;
  bool ranked = true;  // Whether the children's ranks rise along the list.

  NameIndex& Names(EntryKind kind) { return kind == EntryKind::Directory ? directories : files; }
};

struct FileStoreNode {
  EntryRecord record;  // Always what the file holds.
  FileStoreNode* parent = nullptr;
  std::unique_ptr<ChildIndex> children;  // Null for a file.
  std::uint64_t openCount = 0;           // The handles on this file, or on the files below this directory.

  // The tree's own bookkeeping.
  NameIndex::iterator key;
  std::size_t position = 0;
  std::uint64_t rank = 0;

  // Null when this directory has no such child.
  FileStoreNode* FindChild(EntryKind kind, std::string_view name) const;
  // The same, and where the name would go in the index when it is free, which StoreTree::Add takes as a hint.
  FileStoreNode* FindChild(EntryKind kind, std::string_view name, NameIndex::const_iterator& place) const;
};

// Every entry of an open store, in memory. Nodes keep their addresses, and nothing here recurses, however
// deep the directories nest. The root is a directory node at offset 0.
class StoreTree {
 public:
  // Entries lie at multiples of the block size.
  explicit StoreTree(std::uint64_t blockSize);

  FileStoreNode& Root() { return At(0); }
  FileStoreNode& At(BlockOffset offset);
  FileStoreNode* Find(BlockOffset offset);

  // These follow a change that the sibling links in the records already show. Add answers null when the
  // block or the name is taken. A `place` from FindChild spares it a search of the directory's names.
  FileStoreNode* Add(FileStoreNode& parent, EntryRecord record);
  FileStoreNode* Add(FileStoreNode& parent, EntryRecord record, NameIndex::const_iterator place);
  // A directory's children as they are read, in the order of their sibling links: as Add of one after the
  // other, but their names go into the index in their order first, so that a large directory costs no
  // search of its index for each of them. False when Add would answer null for one; those before it stay.
  bool AddChildren(FileStoreNode& parent, std::vector<EntryRecord> records);
  void Remove(FileStoreNode& node);
  // After a move or a new name.
  void Refile(FileStoreNode& node, FileStoreNode& parent);

  // Indexes count from 0 and answer null past the end; positions count from 1.
  FileStoreNode* ChildAt(FileStoreNode& directory, std::uint64_t index);
  FileStoreNode* SortedChildAt(FileStoreNode& directory, std::uint64_t index);
  std::uint64_t PositionOf(FileStoreNode& node);
  // In the directory's own order. Without a prefix the sibling links are followed, which looks up no name.
  std::vector<FileStoreNode*> Files(FileStoreNode& directory, std::string_view prefix);
  std::vector<std::string> FileNames(FileStoreNode& directory, std::string_view prefix);
  // The distinct first `width` bytes of the files' names, in the order of names; a shorter name is one of
  // them whole. It jumps from each to the next in the index, so it costs time for the answers only.
  std::vector<std::string> FileNameBeginnings(FileStoreNode& directory, std::size_t width);
  // The files of Files from the last to the first, each shown to `visit` as it is met, until one answers
  // false; false then. Without a prefix the children are taken from the list that ChildAt keeps, which
  // lets the nodes ahead be fetched from memory while a file is visited.
  bool VisitFilesBackward(FileStoreNode& directory, std::string_view prefix,
                          const std::function<bool(const FileStoreNode&)>& visit);

 private:
  void Attach(FileStoreNode& node, FileStoreNode& parent);
  void Attach(FileStoreNode& node, FileStoreNode& parent, NameIndex::iterator key);
  void Detach(FileStoreNode& node);
  void RankChildren(FileStoreNode& directory);

  FileStoreNode& NewNode(BlockOffset offset);

  // The nodes lie side by side in the order in which they came, not each in a block of its own among the
  // rest of the heap: a walk through a large directory then reads far fewer pages of memory. The place of a
  // removed node goes to the next one made.
  std::vector<std::vector<FileStoreNode>> pool_;
  std::vector<FileStoreNode*> freed_;
  // By the number of their block, up to the last block that holds an entry: a pointer for each block, which
  // is little beside the block itself, and a large store never has to be hashed again as it grows.
  std::uint64_t blockSize_;
  std::vector<FileStoreNode*> nodes_;
};

}  // namespace zorvane
