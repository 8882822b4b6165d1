// Links: foundation
//
// A store's first 137 KB are reserved, so the input is not a file: it is a list of damages to a small store
// that crashed with a sealed journal. A store that still opens is then read and changed.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "../tests/support/memory_disk.h"
#include "crypto/md5.h"
#include "foundation/store/file_store.h"
#include "foundation/store/store_volume.h"

namespace zorvane {
namespace {

constexpr const StoreLayout& kLayout = kSmallBlocks;
constexpr std::uint64_t kDataBlocks = 24;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The image of a store that was killed right after the journal of its last change was sealed, so that the
// change is acknowledged though its records never reached their places. It is found by stopping the disk at
// each write in turn: the first stop that the change survives is the first write after the seal.
std::string CrashedStore() {
  for (std::uint64_t write = 1;; ++write) {
    test::MemoryDisk disk("");
    Require(StoreVolume::Format(
        kLayout, disk,
        {.nameTag = "MMIL", .blockCount = kLayout.ReservedBlocks() + kDataBlocks, .growthStep = 4}));
    FileStore store(kLayout, true, disk.Opener());
    Require(store.Open("memory") == StoreResult::Ok);
    for (const char* directory : {"\\", "\\d", "\\d\\e"}) {
      Require(store.PutFile(directory, "f", std::string(600, 'f'), IfExists::Fail) &&
              store.CreateFile(directory, "g"));
    }
    disk.Inject(test::MemoryDisk::Fault::Stop, write);
    const bool acknowledged = store.PutFile("\\d", "h", "h", IfExists::Fail);
    Require(disk.FaultHappened());
    if (!acknowledged) continue;
    test::MemoryDisk reopened(disk.bytes);
    FileStore recovered(kLayout, true, reopened.Opener());
    Require(recovered.Open("memory") == StoreResult::Ok && recovered.GetFile("\\d", "h") == "h");
    return disk.bytes;
  }
}

void Damage(std::string& image, FuzzedDataProvider& input) {
  const std::uint64_t blockSize = kLayout.blockSize;
  const auto dataBlock = [&] {
    return (kLayout.ReservedBlocks() + input.ConsumeIntegralInRange<std::uint64_t>(0, kDataBlocks - 1)) *
           blockSize;
  };
  const BlockOffset journalBlock = kLayout.JournalOffset() + input.ConsumeIntegralInRange(0, 16) * blockSize;
  const BlockOffset block = input.PickValueInArray({BlockOffset{0}, journalBlock, dataBlock()});
  const std::uint64_t value =
      input.PickValueInArray({dataBlock(), std::uint64_t{input.ConsumeIntegral<std::uint8_t>()},
                              input.ConsumeIntegral<std::uint64_t>()});
  StoreU64(value, &image[block + input.ConsumeIntegralInRange<std::uint64_t>(0, blockSize / 8 - 1) * 8]);
}

void Reseal(std::string& image) {
  const auto slots =
      std::min<std::uint64_t>(LoadU64(&image[kLayout.JournalOffset() + 8]), kLayout.journalSlots);
  const Md5Digest digest =
      Md5OfBuffer(image.substr(kLayout.JournalOffset(), (slots + 1) * kLayout.blockSize));
  image.replace(kLayout.CommitOffset() + 16, digest.size(), AsBytes(digest));
}

void Use(FileStore& store) {
  for (const std::string directory : {"\\", "\\d\\", "\\d\\e\\"}) {
    for (const auto& name : store.ListFiles(directory).value_or(std::vector<std::string>())) {
      store.GetFile(directory, name);
      store.GetEntryPosition(EntryKind::File, directory + name);
    }
    FileStoreHandle* file = store.OpenFile(directory + "f", "rw");
    std::string buffer(500, '\0');
    store.Read(file, buffer);
    store.Write(file, buffer);
    store.SetFilePosition(file, 300);
    store.EditBlocks(file, {EditKind::Replace, Alignment::Down, buffer, 400});
    store.CloseFile(file);
    if (store.PutFile(directory, "g", buffer, IfExists::Replace)) store.GetFile(directory, "g");
    store.CreateFile(directory, "new", Placement::AtIndex(1));
  }
  store.MoveDirectory("\\d\\e", "\\");
  store.RemoveDirectory("\\");
}

}  // namespace
}  // namespace zorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  static const std::string crashed = CrashedStore();
  FuzzedDataProvider input(data, size);
  test::MemoryDisk disk(crashed);
  disk.capacity = 1 << 20;
  const bool reseal = input.ConsumeBool();
  while (input.remaining_bytes() != 0) Damage(disk.bytes, input);
  if (reseal) Reseal(disk.bytes);

  FileStore store(kLayout, true, disk.Opener());
  if (store.Open("memory") == StoreResult::Ok) Use(store);
  return 0;
}
