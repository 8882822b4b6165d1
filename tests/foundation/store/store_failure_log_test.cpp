#include <gmock/gmock.h>

#include <set>
#include <string>

#include "store_image.h"
#include "support/failure_log.h"

namespace zorvane::test {
namespace {

// Each write of one change fails in turn: a change that is refused says in one line which of its writes it
// was.
TEST(StoreFailureLog, SaysWhichWriteOfAChangeTheDiskRefused) {
  std::set<std::string> seen;
  for (std::uint64_t write = 1;; ++write) {
    MemoryStore memory(kSmallBlocks, NewStoreImage(kSmallBlocks, 9, 0));
    memory.disk.Inject(MemoryDisk::Fault::Fail, write);
    CapturedFailureLog log(true);
    const bool stored = memory.store.PutFile("\\", "f", "bytes", IfExists::Replace);
    const auto lines = log.Lines();
    if (!memory.disk.FaultHappened()) {
      EXPECT_TRUE(stored);
      EXPECT_THAT(lines, testing::IsEmpty());
      break;
    }
    EXPECT_THAT(lines, testing::SizeIs(1)) << write;
    seen.insert(lines.begin(), lines.end());
  }
  EXPECT_THAT(seen, testing::UnorderedElementsAre(
                        "zorvane: store: writing the 5 bytes of f was refused",
                        "zorvane: store: writing and sealing the journal was refused",
                        "zorvane: store: copying the sealed journal to its places was refused",
                        "zorvane: store: clearing the journal's seal was refused"));
}

}  // namespace
}  // namespace zorvane::test
