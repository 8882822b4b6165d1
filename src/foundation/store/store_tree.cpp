#include "foundation/store/store_tree.h"

#include <algorithm>
#include <stdexcept>

namespace zorvane {
namespace {

// A walk through a large directory waits mostly for its nodes to come from memory; it asks for them this
// many children ahead.
constexpr std::uint64_t kNodesAhead = 8;
// The nodes are kept in pieces that double in size up to this many, so that a small store takes little.
constexpr std::size_t kFirstPiece = 16;
constexpr std::size_t kLargestPiece = 4096;

bool HasKnownPosition(const FileStoreNode& node) {
  const auto& leading = node.parent->children->leading;
  return node.position != 0 && node.position <= leading.size() && leading[node.position - 1] == &node;
}

}  // namespace

FileStoreNode* FileStoreNode::FindChild(EntryKind kind, std::string_view name) const {
  NameIndex::const_iterator place;
  return FindChild(kind, name, place);
}

FileStoreNode* FileStoreNode::FindChild(EntryKind kind, std::string_view name,
                                        NameIndex::const_iterator& place) const {
  const NameIndex& names = children->Names(kind);
  const NameProbe probe(name);
  place = names.lower_bound(probe);
  // The first bytes nearly always tell a free name, without the letters that lie elsewhere in memory.
  const bool found = place != names.end() && place->first.head == probe.head && place->first.name == name;
  return found ? place->second : nullptr;
}

StoreTree::StoreTree(std::uint64_t blockSize) : blockSize_(blockSize) {
  NewNode(0).children = std::make_unique<ChildIndex>();
}

FileStoreNode& StoreTree::At(BlockOffset offset) {
  FileStoreNode* node = Find(offset);
  if (!node) throw std::out_of_range("no entry at that block");
  return *node;
}

FileStoreNode& StoreTree::NewNode(BlockOffset offset) {
  FileStoreNode* node = nullptr;
  if (!freed_.empty()) {
    node = freed_.back();
    freed_.pop_back();
  } else {
    // A piece never grows past what it reserved, so its nodes keep their addresses, and the memory that it
    // reserved is taken only as nodes come.
    if (pool_.empty() || pool_.back().size() == pool_.back().capacity()) {
      const std::size_t size =
          pool_.empty() ? kFirstPiece : std::min(pool_.back().capacity() * 2, kLargestPiece);
      pool_.emplace_back().reserve(size);
    }
    node = &pool_.back().emplace_back();
  }
  const std::uint64_t block = offset / blockSize_;
  if (block >= nodes_.size()) nodes_.resize(block + 1);
  nodes_[block] = node;
  return *node;
}

FileStoreNode* StoreTree::Find(BlockOffset offset) {
  const std::uint64_t block = offset / blockSize_;
  return offset % blockSize_ == 0 && block < nodes_.size() ? nodes_[block] : nullptr;
}

FileStoreNode* StoreTree::Add(FileStoreNode& parent, EntryRecord record) {
  const auto place = parent.children->Names(record.entryKind).end();
  return Add(parent, std::move(record), place);
}

// One search of the names, or none with a right hint: in a large directory each costs a walk through memory
// that is no longer cached.
FileStoreNode* StoreTree::Add(FileStoreNode& parent, EntryRecord record, NameIndex::const_iterator place) {
  if (record.selfOffset % blockSize_ != 0 || Find(record.selfOffset)) return nullptr;
  NameIndex& names = parent.children->Names(record.entryKind);
  const auto key = names.emplace_hint(place, IndexedName(record.name), nullptr);
  if (key->second) return nullptr;
  FileStoreNode& node = NewNode(record.selfOffset);
  key->second = &node;
  if (record.entryKind == EntryKind::Directory) node.children = std::make_unique<ChildIndex>();
  node.record = std::move(record);
  Attach(node, parent, key);
  return &node;
}

bool StoreTree::AddChildren(FileStoreNode& parent, std::vector<EntryRecord> records) {
  // Sorted as a list of small keys, which nearly always differ in their first bytes, rather than through
  // the records, which lie apart in memory.
  struct SortKey {
    EntryKind kind;
    std::uint64_t head;
    std::size_t child;
  };
  std::vector<SortKey> keys;
  keys.reserve(records.size());
  for (std::size_t child = 0; child < records.size(); ++child)
    keys.push_back({records[child].entryKind, IndexedName::HeadOf(records[child].name), child});
  std::ranges::sort(keys, [&](const SortKey& a, const SortKey& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.head != b.head ? a.head < b.head : records[a.child].name < records[b.child].name;
  });
  std::vector<NameIndex::iterator> places(records.size());
  for (const SortKey& key : keys) {
    NameIndex& index = parent.children->Names(key.kind);
    places[key.child] = index.emplace_hint(index.end(), IndexedName(records[key.child].name), nullptr);
  }
  for (std::size_t child = 0; child < records.size(); ++child) {
    if (Add(parent, std::move(records[child]), places[child])) continue;
    // The names of the children that did not come stay out of the index.
    for (NameIndex* index : {&parent.children->files, &parent.children->directories})
      std::erase_if(*index, [](const auto& entry) { return entry.second == nullptr; });
    return false;
  }
  return true;
}

void StoreTree::Remove(FileStoreNode& node) {
  const BlockOffset offset = node.record.selfOffset;
  Detach(node);
  nodes_[offset / blockSize_] = nullptr;
  node = FileStoreNode();
  freed_.push_back(&node);
}

void StoreTree::Refile(FileStoreNode& node, FileStoreNode& parent) {
  Detach(node);
  Attach(node, parent);
}

void StoreTree::Attach(FileStoreNode& node, FileStoreNode& parent) {
  Attach(node, parent,
         parent.children->Names(node.record.entryKind).emplace(IndexedName(node.record.name), &node).first);
}

void StoreTree::Attach(FileStoreNode& node, FileStoreNode& parent, NameIndex::iterator key) {
  ChildIndex& index = *parent.children;
  node.parent = &parent;
  node.key = key;
  index.sorted.clear();

  node.rank = ++index.lastRank;
  if (node.record.nextSibling == 0) return;
  index.ranked = false;
  if (node.record.prevSibling == 0) {
    index.leading.clear();
  } else if (const FileStoreNode& prev = At(node.record.prevSibling); HasKnownPosition(prev)) {
    index.leading.resize(prev.position);
  }
}

void StoreTree::Detach(FileStoreNode& node) {
  ChildIndex& index = *node.parent->children;
  index.Names(node.record.entryKind).erase(node.key);
  index.sorted.clear();
  if (HasKnownPosition(node)) index.leading.resize(node.position - 1);
}

FileStoreNode* StoreTree::ChildAt(FileStoreNode& directory, std::uint64_t index) {
  if (index >= directory.record.blocks.count) return nullptr;
  auto& leading = directory.children->leading;
  while (leading.size() <= index) {
    leading.push_back(
        &At(leading.empty() ? directory.record.blocks.first : leading.back()->record.nextSibling));
    leading.back()->position = leading.size();
  }
  return leading[index];
}

FileStoreNode* StoreTree::SortedChildAt(FileStoreNode& directory, std::uint64_t index) {
  ChildIndex& children = *directory.children;
  if (children.sorted.empty()) {
    for (const NameIndex* names : {&children.directories, &children.files}) {
      for (const auto& [name, child] : *names) children.sorted.push_back(child);
    }
  }
  return index < children.sorted.size() ? children.sorted[index] : nullptr;
}

std::uint64_t StoreTree::PositionOf(FileStoreNode& node) {
  while (!HasKnownPosition(node)) ChildAt(*node.parent, node.parent->children->leading.size());
  return node.position;
}

void StoreTree::RankChildren(FileStoreNode& directory) {
  ChildIndex& index = *directory.children;
  for (BlockOffset offset = directory.record.blocks.first; offset != 0;) {
    FileStoreNode& child = At(offset);
    child.rank = ++index.lastRank;
    offset = child.record.nextSibling;
  }
  index.ranked = true;
}

std::vector<FileStoreNode*> StoreTree::Files(FileStoreNode& directory, std::string_view prefix) {
  const NameIndex& names = directory.children->files;
  std::vector<FileStoreNode*> files;
  if (prefix.empty()) {
    files.reserve(names.size());
    for (BlockOffset offset = directory.record.blocks.first; offset != 0;) {
      FileStoreNode& child = At(offset);
      if (child.record.entryKind == EntryKind::File) files.push_back(&child);
      offset = child.record.nextSibling;
    }
    return files;
  }
  if (!directory.children->ranked) RankChildren(directory);
  for (auto file = names.lower_bound(NameProbe(prefix));
       file != names.end() && file->first.name.starts_with(prefix); ++file) {
    files.push_back(file->second);
  }
  const auto byRank = [](const FileStoreNode* a, const FileStoreNode* b) { return a->rank < b->rank; };
  if (!std::ranges::is_sorted(files, byRank)) std::ranges::sort(files, byRank);
  return files;
}

std::vector<std::string> StoreTree::FileNames(FileStoreNode& directory, std::string_view prefix) {
  std::vector<std::string> names;
  for (const FileStoreNode* file : Files(directory, prefix)) names.push_back(file->record.name);
  return names;
}

std::vector<std::string> StoreTree::FileNameBeginnings(FileStoreNode& directory, std::size_t width) {
  const NameIndex& names = directory.children->files;
  std::vector<std::string> beginnings;
  for (auto file = names.begin(); file != names.end();) {
    const std::string& name = file->first.name;
    if (name.size() < width) {
      beginnings.push_back(name);
      ++file;
      continue;
    }
    beginnings.push_back(name.substr(0, width));
    // The least name past every name with this beginning; none past one of bytes 0xff only.
    std::string past = beginnings.back();
    while (!past.empty() && static_cast<unsigned char>(past.back()) == 0xff) past.pop_back();
    if (past.empty()) break;
    past.back() = static_cast<char>(static_cast<unsigned char>(past.back()) + 1);
    file = names.lower_bound(NameProbe(past));
  }
  return beginnings;
}

bool StoreTree::VisitFilesBackward(FileStoreNode& directory, std::string_view prefix,
                                   const std::function<bool(const FileStoreNode&)>& visit) {
  if (!prefix.empty()) {
    const std::vector<FileStoreNode*> files = Files(directory, prefix);
    return std::all_of(files.rbegin(), files.rend(), [&](const FileStoreNode* file) { return visit(*file); });
  }
  const std::uint64_t count = directory.record.blocks.count;
  if (count == 0) return true;
  ChildAt(directory, count - 1);
  const std::vector<FileStoreNode*>& children = directory.children->leading;
  for (std::uint64_t index = count; index-- > 0;) {
    if (index >= kNodesAhead) {
      // A node spans several cache lines, and a walk reads its kind, its size and its chain: all of those
      // lines are asked for, not only the first. The letters of its name lie elsewhere and are left alone:
      // most visitors look only at the name's length.
      const FileStoreNode* ahead = children[index - kNodesAhead];
      __builtin_prefetch(&ahead->record.entryKind);
      __builtin_prefetch(&ahead->record.size);
      __builtin_prefetch(&ahead->record.blocks.last);
    }
    const FileStoreNode& child = *children[index];
    if (child.record.entryKind == EntryKind::File && !visit(child)) return false;
  }
  return true;
}

}  // namespace zorvane
