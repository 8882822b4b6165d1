#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "foundation/store/kept_room.h"
#include "store_image.h"

namespace zorvane::test {
namespace {

using Fault = MemoryDisk::Fault;

struct Step {
  std::function<bool(FileStore&)> run;
  // The start of the paths that the step changes in several commits.
  std::string gradual;
  bool throughHandle = false;
};

std::vector<Step> MixedWorkload(std::size_t payload) {
  const auto put = [](const char* directory, const char* name, std::size_t length) {
    return Step{
        [=](FileStore& s) { return s.PutFile(directory, name, Pattern(length, length), IfExists::Replace); }};
  };
  const auto append = [payload](FileStore& s) {
    FileStoreHandle* file = s.OpenFile("\\t\\b", "w");
    s.SetFilePosition(file, s.GetFileSize(file));
    const bool written = s.Write(file, Pattern(3 * payload, 5)) == 3 * payload;
    return s.CloseFile(file) && written;
  };
  return {
      {[](FileStore& s) { return s.MakeDirectory("\\t"); }},
      put("\\t", "a", 10),
      put("\\t", "b", payload + 1),
      put("\\", "root", 9 * payload),
      put("\\t", "a", 3 * payload),
      {append, "\\t\\b", true},
      {[](FileStore& s) { return s.DeleteFile("\\root"); }},
      {[](FileStore& s) { return s.MakeDirectory("\\t", "u", Placement::AtIndex(1)); }},
      put("\\t\\u", "c", 12 * payload),
      {[](FileStore& s) { return s.RenameFile("\\t\\a", "z"); }},
      {[](FileStore& s) { return s.MoveFile("\\t\\b", "\\"); }},
      {[](FileStore& s) { return s.TruncateFile("\\b"); }},
      {[](FileStore& s) { return s.RemoveDirectory("\\t"); }, "\\t\\"},
      put("\\", "b", 2 * payload),
  };
}

// Whether `found` can be what the step leaves when it breaks off.
bool IsBetween(const StoreContents& found, const StoreContents& before, const StoreContents& after,
               const Step& step) {
  if (step.gradual.empty()) return found == before || found == after;
  StoreContents expected = before;
  std::erase_if(expected, [&](const auto& entry) {
    return !step.throughHandle && entry.first.starts_with(step.gradual) && !found.contains(entry.first);
  });
  // Emptying a directory leaves the files that it has handled without their data.
  for (auto& [path, bytes] : expected) {
    if (!step.throughHandle && path.starts_with(step.gradual) && found.contains(path) &&
        found.at(path).empty())
      bytes.clear();
  }
  if (step.throughHandle && found.contains(step.gradual)) {
    const std::size_t length = std::max(found.at(step.gradual).size(), before.at(step.gradual).size());
    expected[step.gradual] = after.at(step.gradual).substr(0, length);
  }
  return found == expected;
}

// What the store holds before the first step and after each, and how many writes that took.
struct SoundRun {
  std::vector<StoreContents> states;
  std::uint64_t writes = 0;
};

SoundRun RunSoundly(const StoreLayout& layout, const std::vector<Step>& steps, const std::string& image) {
  SoundRun run{.states = {AuditImage(layout, image)}};
  MemoryStore sound(layout, image);
  for (const Step& step : steps) {
    EXPECT_TRUE(step.run(sound.store));
    run.states.push_back(AuditImage(layout, sound.disk.bytes));
  }
  run.writes = sound.disk.writes;
  return run;
}

// What the store itself answers agrees with what its file holds.
void ExpectStoreAgrees(const FileStore& store, const StoreContents& contents) {
  for (const auto& [path, bytes] : contents) {
    const std::size_t end = path.find_last_of('\\', path.size() - 2);
    const std::string directory = path.substr(0, end + 1);
    const std::string name = path.substr(end + 1);
    if (name.ends_with('\\')) {
      EXPECT_TRUE(store.DirectoryExists(path.substr(0, path.size() - 1))) << path;
    } else {
      EXPECT_EQ(store.GetFile(directory, name), bytes) << path;
    }
  }
}

class StoreCrash : public testing::TestWithParam<std::tuple<std::size_t, Fault>> {};

TEST_P(StoreCrash, AFaultAtAnyWriteLosesNothingAcknowledged) {
  const auto [blockSize, fault] = GetParam();
  const StoreLayout& layout = blockSize == 256 ? kSmallBlocks : kLargeBlocks;
  const auto steps = MixedWorkload(layout.PayloadSize());
  const std::string empty = NewStoreImage(layout, 2, 4);
  const SoundRun sound = RunSoundly(layout, steps, empty);

  for (std::uint64_t write = 1; write <= sound.writes; ++write) {
    SCOPED_TRACE(write);
    MemoryStore faulty(layout, empty);
    faulty.disk.Inject(fault, write);
    // A step that meets the fault fails, unless it had sealed its last change by then.
    std::size_t done = 0;
    bool acknowledged = true;
    while (acknowledged && !faulty.disk.FaultHappened()) {
      acknowledged = steps[done].run(faulty.store);
      done += acknowledged;
    }
    // A store that goes on after the failure must go on soundly, and once the disk takes writes again it
    // must go on without being opened again.
    const bool diskWorks = fault == Fault::Fail || fault == Fault::Refuse;
    if (fault == Fault::Refuse) faulty.disk.Heal();
    const bool wentOn = faulty.store.PutFile("\\", "later", "bytes", IfExists::Fail);
    EXPECT_TRUE(wentOn || !diskWorks) << "after step " << done;

    MemoryStore reopened(layout, faulty.disk.bytes);
    ASSERT_TRUE(reopened.store.IsOpen());
    StoreContents found = AuditImage(layout, reopened.disk.bytes);
    if (wentOn) ExpectStoreAgrees(faulty.store, found);
    EXPECT_EQ(found.erase("\\later"), wentOn);
    if (acknowledged) {
      ASSERT_EQ(found, sound.states[done]) << "after step " << done;
    } else {
      ASSERT_TRUE(IsBetween(found, sound.states[done], sound.states[done + 1], steps[done]))
          << "in step " << done;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Store, StoreCrash,
                         testing::Combine(testing::Values(256, 2048),
                                          testing::Values(Fault::Fail, Fault::Stop, Fault::Tear,
                                                          Fault::Refuse)));

// A change whose journal is sealed is made, though its records never reached their places; whatever opens
// the file finishes it, and may itself be cut short.
TEST(StoreRecovery, CanItselfBeInterrupted) {
  MemoryStore crashed(kSmallBlocks, NewStoreImage(kSmallBlocks, 9, 0));
  crashed.disk.Inject(Fault::Stop, 4);  // After the contents, the journal and its seal.
  ASSERT_TRUE(crashed.store.PutFile("\\", "f", "bytes", IfExists::Fail));
  EXPECT_FALSE(crashed.store.IsOpen());

  for (std::uint64_t write = 1;; ++write) {
    MemoryDisk disk(crashed.disk.bytes);
    disk.Inject(Fault::Tear, write);
    const StoreResult opened = FileStore(kSmallBlocks, true, disk.Opener()).Open("memory");
    EXPECT_EQ(opened == StoreResult::Failed, disk.FaultHappened());
    EXPECT_EQ(MemoryStore(kSmallBlocks, disk.bytes).store.GetFile("\\", "f"), "bytes") << write;
    if (!disk.FaultHappened()) break;
  }
}

TEST(StoreRecovery, AFullStoreOrDiskFailsOnlyThatOperation) {
  for (const std::uint64_t growthStep : {0, 100}) {
    MemoryStore memory(kSmallBlocks, NewStoreImage(kSmallBlocks, 3, growthStep));
    // Room for what a store that may grow keeps beyond its end, and for nothing more.
    memory.disk.capacity = memory.disk.bytes.size() + kKeptRoomBytes;
    ASSERT_TRUE(memory.store.PutFile("\\", "f", "old", IfExists::Fail));
    EXPECT_FALSE(memory.store.PutFile("\\", "f", Pattern(500), IfExists::Replace));
    EXPECT_EQ(memory.store.GetFile("\\", "f"), "old");
    EXPECT_TRUE(memory.store.PutFile("\\", "f", "new", IfExists::Replace));
    EXPECT_EQ(AuditImage(kSmallBlocks, memory.disk.bytes), (StoreContents{{"\\f", "new"}}));
  }
}

// Once the disk is full, the room that the store claimed beyond its end takes a rewrite that needs no more
// blocks than the file had, and what is written under a KeptRoomScope, but nothing else.
TEST(StoreRecovery, AFullDiskStillTakesWhatClosesAJob) {
  MemoryStore memory(kSmallBlocks, NewStoreImage(kSmallBlocks, 2, 100));
  ASSERT_TRUE(memory.store.PutFile("\\", "f", "old", IfExists::Fail));  // Takes both free blocks.
  memory.disk.capacity = memory.disk.bytes.size();
  EXPECT_FALSE(memory.store.PutFile("\\", "g", "new", IfExists::Fail));
  EXPECT_FALSE(memory.store.PutFile("\\", "f", Pattern(300), IfExists::Replace));
  EXPECT_TRUE(memory.store.PutFile("\\", "f", "rewritten", IfExists::Replace));
  {
    const KeptRoomScope closing;
    EXPECT_TRUE(memory.store.PutFile("\\", "g", "closing", IfExists::Fail));
  }
  EXPECT_FALSE(memory.store.PutFile("\\", "h", "new", IfExists::Fail));
  ASSERT_TRUE(memory.Reopen());
  EXPECT_EQ(AuditImage(kSmallBlocks, memory.disk.bytes),
            (StoreContents{{"\\f", "rewritten"}, {"\\g", "closing"}}));
}

// A rewrite on a full disk borrows new blocks from the kept room and gives its old ones back to the free
// list. Those now stand in for the room, also after a reopen: a new file does not get them, what closes a job
// does.
TEST(StoreRecovery, WhatARewriteBorrowedFromTheKeptRoomStaysKept) {
  MemoryStore memory(kSmallBlocks, NewStoreImage(kSmallBlocks, 2, 100));
  ASSERT_TRUE(memory.store.PutFile("\\", "f", "old", IfExists::Fail));
  memory.disk.capacity = memory.disk.bytes.size();
  for (unsigned i = 0; i < 3; ++i) {
    ASSERT_TRUE(memory.store.PutFile("\\", "f", Pattern(10, i), IfExists::Replace));
    EXPECT_FALSE(memory.store.PutFile("\\", "new" + std::to_string(i), "", IfExists::Fail));
    ASSERT_TRUE(memory.Reopen());
  }
  const KeptRoomScope closing;
  std::size_t closed = 0;
  while (memory.store.PutFile("\\", "closing" + std::to_string(closed), "", IfExists::Fail)) ++closed;
  EXPECT_EQ(closed, kKeptRoomBytes / kSmallBlocks.blockSize);  // An empty file takes one block.
}

// A kill at any write of what closes a job on a full disk leaves the store whole, and the kept room neither
// lost nor counted twice: what the change took, if it was made, and what is left add up to the whole room.
TEST(StoreRecovery, AKillWhileAJobClosesOnAFullDiskKeepsTheRestOfTheRoom) {
  constexpr std::size_t kClosingBytes = 2000;
  const std::uint64_t room = kKeptRoomBytes / kSmallBlocks.blockSize;
  for (std::uint64_t write = 1;; ++write) {
    MemoryStore memory(kSmallBlocks, NewStoreImage(kSmallBlocks, 2, 100));
    ASSERT_TRUE(memory.store.PutFile("\\", "f", "old", IfExists::Fail));
    memory.disk.capacity = memory.disk.bytes.size();
    memory.disk.Inject(Fault::Stop, write);
    bool closed = false;
    {
      const KeptRoomScope closing;
      closed = memory.store.PutFile("\\", "g", Pattern(kClosingBytes), IfExists::Fail);
    }
    MemoryStore reopened(kSmallBlocks, memory.disk.bytes);
    reopened.disk.capacity = reopened.disk.bytes.size();
    ASSERT_TRUE(reopened.store.IsOpen()) << write;
    const bool made = AuditImage(kSmallBlocks, reopened.disk.bytes).contains("\\g");
    EXPECT_TRUE(made || !closed) << write;
    EXPECT_FALSE(reopened.store.PutFile("\\", "new", "", IfExists::Fail)) << write;
    const KeptRoomScope closing;
    std::uint64_t left = 0;
    while (reopened.store.PutFile("\\", "closing" + std::to_string(left), "", IfExists::Fail)) ++left;
    EXPECT_EQ(left + (made ? 1 + kSmallBlocks.BlocksFor(kClosingBytes) : 0), room) << write;
    if (!memory.disk.FaultHappened()) break;
  }
}

}  // namespace
}  // namespace zorvane::test
