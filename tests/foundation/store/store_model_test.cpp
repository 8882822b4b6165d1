#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "store_image.h"

namespace zorvane::test {
namespace {

struct ModelEntry {
  bool isFile = false;
  std::string name;
  std::string bytes;
  std::vector<ModelEntry> children;

  std::vector<ModelEntry>::iterator Find(bool file, const std::string& wanted) {
    return std::find_if(children.begin(), children.end(), [&](const ModelEntry& child) {
      return child.isFile == file && child.name == wanted;
    });
  }
  bool Has(bool file, const std::string& wanted) { return Find(file, wanted) != children.end(); }
  void Insert(std::size_t index, ModelEntry entry) {
    children.insert(children.begin() + std::min(index, children.size()), std::move(entry));
  }
};

// Does the same random things to a store and to a plain tree.
class RandomWalk {
 public:
  RandomWalk(const StoreLayout& layout, bool journaled, unsigned seed)
      : layout_(layout), memory_(layout, NewStoreImage(layout, 0, 5), journaled), random_(seed) {}

  void Step() {
    auto [directory, path] = PickDirectory();
    const int action = Below(20);
    if (action < 8 || directory->children.empty()) return Add(*directory, path);
    const std::size_t index = Below(directory->children.size());
    ModelEntry& child = directory->children[index];
    const std::string childPath = path + child.name;
    if (action < 10) {
      ASSERT_TRUE(child.isFile ? store_.DeleteFile(childPath) : store_.RemoveDirectory(childPath));
      directory->children.erase(directory->children.begin() + index);
    } else if (action < 12) {
      const std::string name = Name();
      const bool allowed = name == child.name || !directory->Has(child.isFile, name);
      ASSERT_EQ(child.isFile ? store_.RenameFile(childPath, name) : store_.RenameDirectory(childPath, name),
                allowed);
      if (allowed) child.name = name;
    } else if (action < 15) {
      Move(*directory, index, childPath);
    } else if (child.isFile) {
      Edit(child.bytes, childPath);
    }
  }

  // Looks at one child only, so that the store's views of a directory are left half built.
  void Probe() {
    const auto [directory, path] = PickDirectory();
    if (directory->children.empty()) return;
    const std::size_t index = Below(directory->children.size());
    const ModelEntry& child = directory->children[index];
    EXPECT_EQ(
        store_.GetEntryPosition(child.isFile ? EntryKind::File : EntryKind::Directory, path + child.name),
        index + 1);
  }

  void CompareAll(bool reopen) {
    ASSERT_TRUE(!reopen || memory_.Reopen());
    StoreContents expected;
    Compare(root_, "\\", expected);
    EXPECT_TRUE(AuditImage(layout_, memory_.disk.bytes) == expected);
  }

 private:
  std::size_t Below(std::size_t limit) { return random_() % limit; }
  std::string Name() { return {static_cast<char>('a' + Below(3)), static_cast<char>('a' + Below(4))}; }
  std::string Bytes() {
    const std::size_t length =
        Below(4) * layout_.PayloadSize() + (Below(3) ? Below(layout_.PayloadSize()) : 0);
    return Pattern(length, random_());
  }

  std::pair<ModelEntry*, std::string> PickDirectory() {
    std::pair<ModelEntry*, std::string> picked{&root_, "\\"};
    while (!picked.first->children.empty()) {
      ModelEntry& child = picked.first->children[Below(picked.first->children.size())];
      if (child.isFile) break;
      picked = {&child, picked.second + child.name + "\\"};
    }
    return picked;
  }

  void Add(ModelEntry& directory, const std::string& path) {
    const ModelEntry entry{.isFile = Below(4) != 0, .name = Name(), .bytes = Bytes()};
    const std::size_t index = Below(directory.children.size() + 3);
    const bool exists = directory.Has(entry.isFile, entry.name);
    if (entry.isFile) {
      const IfExists ifExists = Below(2) ? IfExists::Replace : IfExists::Fail;
      ASSERT_EQ(store_.PutFile(path, entry.name, entry.bytes, ifExists, Placement::AtIndex(index)),
                !exists || ifExists == IfExists::Replace);
      if (exists && ifExists == IfExists::Replace) directory.Find(true, entry.name)->bytes = entry.bytes;
    } else {
      ASSERT_TRUE(store_.MakeDirectory(path, entry.name, Placement::AtIndex(index)));
    }
    if (!exists) directory.Insert(index, entry);
  }

  void Move(ModelEntry& from, std::size_t index, const std::string& source) {
    const auto [to, path] = PickDirectory();
    const ModelEntry moved = from.children[index];
    const std::size_t place = Below(to->children.size() + 1);
    const bool allowed = to == &from ? place != index && place != index + 1
                                     : !to->Has(moved.isFile, moved.name) &&
                                           (moved.isFile || !path.starts_with(source + "\\"));
    const Placement placement = Placement::AtIndex(place);
    ASSERT_EQ(moved.isFile ? store_.MoveFile(source, path, placement)
                           : store_.MoveDirectory(source, path, placement),
              allowed);
    if (!allowed) return;
    // Inserting may move `from`, so the old entry is only marked now.
    from.children[index] = {};
    to->Insert(place, moved);
    DropMarked(root_);
  }

  static void DropMarked(ModelEntry& directory) {
    std::erase_if(directory.children, [](const ModelEntry& child) { return child.name.empty(); });
    for (ModelEntry& child : directory.children) DropMarked(child);
  }

  void Edit(std::string& bytes, const std::string& path) {
    FileStoreHandle* file = store_.OpenFile(path, "rw");
    for (int i = 0; i < 6; ++i) {
      const std::size_t position = Below(bytes.size() + 1);
      store_.SetFilePosition(file, position);
      EditAt(file, bytes, position);
      ASSERT_EQ(store_.GetFileSize(file), bytes.size());
    }
    ASSERT_TRUE(store_.CloseFile(file));
  }

  void EditAt(FileStoreHandle* file, std::string& bytes, std::size_t position) {
    const std::size_t payload = layout_.PayloadSize();
    const std::size_t blockStart = position - position % payload;
    std::string data = Bytes();
    switch (Below(6)) {
      case 0:
        data.resize(store_.Read(file, data));
        EXPECT_TRUE(data == bytes.substr(position, data.size()));
        break;
      case 1:
        store_.SetFileSize(file, position);
        bytes.resize(position);
        break;
      case 2:
        data.resize(2 * payload, 'i');
        EXPECT_EQ(store_.EditBlocks(file, {EditKind::Insert, Alignment::Down, data}), data.size());
        bytes.insert(blockStart, data);
        break;
      case 3:
        store_.EditBlocks(file, {EditKind::Remove, Alignment::Down, {}, payload + 1});
        bytes.erase(blockStart, 2 * payload);
        break;
      default:
        EXPECT_EQ(store_.Write(file, data, Below(2) * payload), data.size());
        bytes.replace(position, data.size(), data);
    }
  }

  void Compare(const ModelEntry& directory, const std::string& path, StoreContents& contents) {
    std::vector<std::string> withPrefix;
    std::vector<std::pair<bool, std::string>> sorted;
    for (const ModelEntry& child : directory.children) {
      EXPECT_EQ(store_.GetChildAt(path, sorted.size()).value_or(EntryRecord{}).name, child.name);
      sorted.emplace_back(child.isFile, child.name);
      if (child.isFile) {
        EXPECT_TRUE(store_.GetFile(path, child.name) == child.bytes) << path << child.name;
        contents[path + child.name] = child.bytes;
        if (child.name.starts_with('b')) withPrefix.push_back(child.name);
      } else {
        contents[path + child.name + "\\"];
        Compare(child, path + child.name + "\\", contents);
      }
    }
    EXPECT_FALSE(store_.GetChildAt(path, sorted.size()));
    EXPECT_EQ(store_.ListFiles(path, "b"), withPrefix);
    CompareWalk(directory, path, "");
    CompareWalk(directory, path, "b");
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i)
      EXPECT_EQ(store_.GetSortedChildName(path, i), sorted[i].second);
  }

  // A walk shows the files of a directory from the last to the first, each with its contents.
  void CompareWalk(const ModelEntry& directory, const std::string& path, std::string_view prefix) {
    std::vector<std::pair<std::string, std::string>> expected;
    for (const ModelEntry& child : directory.children) {
      if (child.isFile && child.name.starts_with(prefix)) expected.emplace_back(child.name, child.bytes);
    }
    std::ranges::reverse(expected);
    std::vector<std::pair<std::string, std::string>> walked;
    EXPECT_TRUE(store_.WalkFilesBackward(path, prefix, [&](WalkedFile& file) {
      walked.emplace_back(file.Name(), file.Read().value_or("(unreadable)"));
      return true;
    }));
    EXPECT_EQ(walked, expected) << path << " " << prefix;
  }

  const StoreLayout layout_;
  MemoryStore memory_;
  FileStore& store_ = memory_.store;
  std::mt19937 random_;
  ModelEntry root_;
};

TEST(StoreModel, RandomOperationsAgreeWithAPlainTree) {
  for (unsigned seed = 0; seed < 6; ++seed) {
    RandomWalk walk(seed % 2 ? kLargeBlocks : kSmallBlocks, /*journaled=*/seed < 4, seed);
    for (int step = 1; step <= 1200; ++step) {
      walk.Step();
      walk.Probe();
      if (step % 40 == 0) walk.CompareAll(/*reopen=*/step % 120 == 0);
      ASSERT_FALSE(HasFailure()) << "seed " << seed << ", step " << step;
    }
  }
}

}  // namespace
}  // namespace zorvane::test
