#include "app/main_window_fixture.h"
#include "support/small_disk.h"

namespace zorvane::test {
namespace {

namespace driver = ui::driver;
using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(MainWindowTest, ARootThatCannotBeWrittenRefusesASaveAndKeepsTheSavedDraws) {
  Run([this] { ImportAndSave(DrawLines(1, 5)); });
  {
    SmallDisk disk(lottery_.Root());
    disk.SetReadOnly(true);
    Run([this] {
      AwaitRows(Pages().History(), 5);
      EXPECT_THAT(driver::TakeMessages(), IsEmpty());
      ImportAndSave(DrawLines(6, 3));
      EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(10011607)));
    });
  }
  Run([this] {
    AwaitRows(Pages().History(), 5);
    EXPECT_EQ(StoredRows(table_key::kHistory), 5);
  });
}

// The first write since the start has to widen the file's access. A file that refuses it, as an immutable one
// does, fails that save; once it can be written, the same save goes through without a restart.
TEST_F(MainWindowTest, ASaveThatTheFileRefusedGoesThroughOnceTheFileCanBeWritten) {
  Run([this] { ImportAndSave(DrawLines(1, 5)); });
  SmallDisk disk(lottery_.Root());
  disk.SetReadOnly(true);
  Run([&] {
    AwaitRows(Pages().History(), 5);
    ImportAndSave(DrawLines(6, 3));
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(10011607)));
    disk.SetReadOnly(false);
    Press(NavigatorButton::Save);
    EXPECT_THAT(driver::TakeMessages(), IsEmpty());
    EXPECT_EQ(StoredRows(table_key::kHistory), 8);
  });
  Run([this] { AwaitRows(Pages().History(), 8); });
}

// A fresh database has room for about a thousand draws before its file must grow.
TEST_F(MainWindowTest, AFullDiskRefusesASaveAndSavesItWhenThereIsRoomAgain) {
  Run([this] { ImportAndSave(DrawLines(1, 5)); });
  SmallDisk disk(lottery_.Root());
  disk.Fill(0);
  Run([&] {
    AwaitRows(Pages().History(), 5);
    ImportAndSave(DrawLines(6, 1500));
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(10011607)));
    EXPECT_LT(StoredRows(table_key::kHistory), 1505);
    disk.Empty();
    Press(NavigatorButton::Save);
    EXPECT_THAT(driver::TakeMessages(), IsEmpty());
  });
  Run([this] { AwaitRows(Pages().History(), 1505); });
}

}  // namespace
}  // namespace zorvane::test
