#include <gmock/gmock.h>

#include "app/single_instance.h"
#include "platform/files.h"
#include "support/failure_log.h"
#include "support/paths.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// A root that cannot be made leaves the start to the main window, which tells the user; the failure log
// names the root and the cause.
TEST(SingleInstanceGuard, LogsARootThatCannotBeMadeWithItsPathAndCause) {
  const test::ScratchFolder folder;
  fs::create_symlink(folder / "gone", folder / "dangling");
  ASSERT_TRUE(ReplaceFile(folder / "file", "x"));
  const struct {
    fs::path root;
    const char* cause;
  } cases[] = {{folder / "dangling", "a link to "},
               {folder / "file", "Not a directory"},
               {folder / "file/below", "Not a directory"}};
  for (const auto& [root, cause] : cases) {
    test::CapturedFailureLog log(true);
    EXPECT_TRUE(CSingleInstanceGuard().Acquire(root)) << root;
    EXPECT_THAT(log.Lines(), ElementsAre(AllOf(HasSubstr("zorvane: root: "), HasSubstr(root.string() + ": "),
                                               HasSubstr(cause))))
        << root;
  }
  test::CapturedFailureLog log(true);
  EXPECT_TRUE(CSingleInstanceGuard().Acquire(folder / "new/root"));
  EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

}  // namespace
}  // namespace zorvane
