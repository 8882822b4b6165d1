/*
 * Checks how edits to a table are journalled, saved, reverted and auto-filled, and how the pieces
 * beneath them build their SQL. In the fixture, edits made through Records show in the table at
 * once and wait in its journal until SaveChanges writes them through a database whose failures a
 * test can switch on. A tag on the journalled changes lets downloaded draws be saved or reverted
 * apart from the user's own edits. The tests after the fixture's stand alone: one repeats a save
 * with a different disk write failing each time, the others cover draw admission, change
 * statements, SQL templates and key texts.
 */
#include "exchange/records/records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "database/embedded_database.h"
#include "database/open_database.h"
#include "database/sql_builders.h"
#include "exchange/records/change_statements.h"
#include "exchange/records/draw_admission.h"
#include "exchange/records/sql_template.h"
#include "exchange/records/value_format.h"
#include "foundation/esxml.h"
#include "platform/files.h"
#include "support/flaky_database.h"
#include "support/memory_disk.h"
#include "support/test_database.h"

namespace zorvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

// Row and column numbers count from 1 in the table calls: column 2 is id and column 3 is date. The
// list schema.columns counts from 0, so there id is columns[1] and date columns[2].
class RecordsTest : public testing::TestWithParam<test::Backend> {
 protected:
  // The tests need all three rights. AddNewRow, for one, refuses once canInsert is off.
  RecordsTest() {
    dataSet.Describe(history);
    dataSet.schema.canInsert = dataSet.schema.canDelete = dataSet.schema.canUpdate = true;
  }

  // Row 999 lies far past the end, so the record goes last. The tag decides which later
  // SaveChanges or RevertChanges call takes the change along.
  std::optional<int> Append(std::string_view id, std::string_view date, int tag = kUserChange) {
    return records.AddRecord(EsXmlNode("record").SetAttribute("id", id).SetAttribute("date", date), 999, tag);
  }
  // Reads the table in memory, pending edits included, in row order; Stored reads what has reached
  // the database.
  std::vector<std::string> Shown() const {
    std::vector<std::string> lines;
    for (const CDataRow& row : dataSet.table.CopyRows())
      lines.push_back(row.GetValue(2) + "|" + row.GetValue(3));
    return lines;
  }
  // Asks the database itself rather than the flaky wrapper, so a fault set for the save cannot
  // disturb the check.
  std::vector<std::string> Stored() const {
    return database.Lines("select id,date from " + history.GetTableName() + " order by id");
  }

  // The order of these members matters, since C++ constructs them as declared: the database needs
  // the lottery, the flaky wrapper the database, and records both the data set and the wrapper.
  // They are destroyed in reverse, so nothing is pointed at after it has gone.
  test::TestLottery lottery;
  test::TestDatabase database{lottery, GetParam()};
  test::FlakyDatabase flaky{*database};
  const CTableSchema& history = lottery.Table(table_key::kHistory);
  CDataSet dataSet;
  Records records{dataSet, &flaky};
};

INSTANTIATE_TEST_SUITE_P(Both, RecordsTest, testing::ValuesIn(test::kBackends),
                         testing::PrintToStringParamName());

TEST_P(RecordsTest, InsertsUpdatesAndDeletesReachTheDatabaseOnlyWhenSaved) {
  Append("7abc", R"(a'b\c)");
  Append("8", "x");
  EXPECT_THAT(Stored(), IsEmpty());
  EXPECT_EQ(records.SaveChanges(), SaveResult::Saved);
  // The id column holds integers, so 7abc arrives as 7, while the quote and the backslash in the
  // date survive unchanged.
  EXPECT_THAT(Stored(), ElementsAre(R"(7|a'b\c)", "8|x"));

  EXPECT_TRUE(records.SetCell(2, 3, "y"));
  EXPECT_TRUE(records.DeleteRow(1));
  EXPECT_EQ(records.SaveChanges(), SaveResult::Saved);
  // Row 2 was edited before row 1 was deleted. After the deletion the row with id 8 moves up to be
  // row 1, which is why the next edit names row 1.
  EXPECT_THAT(Stored(), ElementsAre("8|y"));
  EXPECT_EQ(dataSet.journal.GetChangeCount(), 0);

  // A sync that fails must make the save report Failed, even though no statement was set to be
  // refused.
  flaky.syncWorks = false;
  records.SetCell(1, 3, "z");
  EXPECT_EQ(records.SaveChanges(), SaveResult::Failed);
}

TEST_P(RecordsTest, AFailedDownloadLeavesTheTableWhileTheUsersChangesStayPending) {
  Append("1", "mine");
  for (const char* id : {"2", "3", "4"}) Append(id, std::string("day") + id, kDownloadedChange);
  // The refusal hits the second of three downloaded draws: 2 is stored before it, 3 fails, and 4
  // must not be tried after it.
  flaky.refuseIfContains = "day3";
  EXPECT_EQ(records.SaveChanges(kDownloadedChange), SaveResult::Failed);
  EXPECT_THAT(Stored(), ElementsAre("2|day2"));
  // Left over are the user's 1, the refused 3 and the waiting 4, in that order, so index 1 is the
  // refused draw and carries the failed flag.
  ASSERT_EQ(dataSet.journal.GetChangeCount(), 3);
  EXPECT_TRUE(dataSet.journal.GetChange(1)->failed);

  // Takes rows 3 and 4 out of the table again. The draw stored before the failure stays, and so
  // does the user's row, which the next untagged save writes.
  records.RevertChanges(kDownloadedChange);
  EXPECT_THAT(Shown(), ElementsAre("1|mine", "2|day2"));
  EXPECT_EQ(records.SaveChanges(), SaveResult::Saved);
  EXPECT_THAT(Stored(), ElementsAre("1|mine", "2|day2"));
}

// Two copies of the program that read the same rows. A change is stored only onto the row as its copy read
// it: one to a row that the other copy has changed since, in any cell, or deleted, is refused as such and
// stays pending until it is dropped. A copy's own successive saves of a row, and a change that leaves the
// row as it was, are stored as ever.
TEST_P(RecordsTest, TwoCopiesNeverStoreOntoARowThatTheyHaveNotSeen) {
  const int date = 3;
  const int red = dataSet.table.FindColumn("red01");
  const int blue = dataSet.table.FindColumn("blue01");
  using Change = std::function<bool(Records&)>;
  // The column and the value are captured by copy because the returned function runs long after
  // this call has ended.
  const auto set = [](int column, std::string value) -> Change {
    return [=](Records& copy) { return copy.SetCell(1, column, value); };
  };
  const Change remove = [](Records& copy) { return copy.DeleteRow(1); };
  const auto stored = [&] {
    return database.Lines("select id,date,red01,blue01 from " + history.GetTableName() + " order by id");
  };
  // The first change is saved by one copy, then the second is tried by the other, and kept is what
  // the database must hold afterwards. The two cases with blue or red going from or to an empty
  // cell show that empty cells are compared as well.
  const struct {
    const char* what;
    Change first;
    Change second;
    std::vector<std::string> kept;
  } cases[] = {
      {"the same cell", set(date, "a2"), set(date, "a3"), {"1|a2|4|"}},
      {"another cell", set(date, "a2"), set(red, "20"), {"1|a2|4|"}},
      {"an empty cell filled", set(blue, "9"), set(red, "20"), {"1|a|4|9"}},
      {"a filled cell emptied", set(red, ""), set(date, "a3"), {"1|a||"}},
      {"a changed row deleted", set(red, "5"), remove, {"1|a|5|"}},
      {"a deleted row changed", remove, set(date, "a3"), {}},
      {"a deleted row deleted", remove, remove, {}},
  };
  for (const auto& [what, first, second, kept] : cases) {
    SCOPED_TRACE(what);
    while (dataSet.table.GetRowCount() > 0) ASSERT_TRUE(records.DeleteRow(1));
    // Rows left by the previous case were deleted just above through Records, so those deletions
    // are pending too and the save below carries them out together with this insert.
    Append("1", "a");
    ASSERT_TRUE(records.SetCell(1, red, "4"));
    ASSERT_EQ(records.SaveChanges(), SaveResult::Saved);
    CDataSet copied;
    copied.Describe(history);
    copied.schema.canDelete = copied.schema.canUpdate = true;
    // The row goes straight into the table, not through Records, so the copy starts with an empty
    // journal, like a program that has just read the row. It must happen before the first change,
    // or the copy would already know of it.
    ASSERT_TRUE(copied.table.InsertRow(0, dataSet.table.CopyRows().front()));
    Records copy(copied, &*database);

    ASSERT_TRUE(first(records));
    ASSERT_EQ(records.SaveChanges(), SaveResult::Saved);
    ASSERT_TRUE(second(copy));
    // RowGone is kept apart from Failed: the database works, but the row is no longer as this copy
    // read it.
    EXPECT_EQ(copy.SaveChanges(), SaveResult::RowGone);
    const std::optional<CChangeEntry> change = copied.journal.GetChange(0);
    EXPECT_TRUE(copied.journal.GetChangeCount() == 1 && change && change->failed);
    // Until the refused change is dropped it stays first in line. Once it is gone nothing is
    // pending, and the next save reports Saved.
    EXPECT_TRUE(copy.DropFailedChange());
    EXPECT_EQ(copy.SaveChanges(), SaveResult::Saved);
    EXPECT_EQ(stored(), kept);
  }

  // A copy goes on from what it stored itself.
  Append("1", "a");
  ASSERT_EQ(records.SaveChanges(), SaveResult::Saved);
  // What a save has stored becomes the basis for comparing in the next one; without that, the
  // second change here would already be refused. Setting red to 21 twice covers a change that
  // alters nothing.
  for (const Change& change : {set(date, "b"), set(red, "21"), set(red, "21"), set(blue, "3"), remove}) {
    ASSERT_TRUE(change(records));
    EXPECT_EQ(records.SaveChanges(), SaveResult::Saved);
  }
  EXPECT_THAT(stored(), IsEmpty());
}

TEST_P(RecordsTest, RevertingRestoresSavedValuesAndPutsADeletedRowFirst) {
  Append("1", "a");
  Append("2", "b");
  records.SaveChanges();
  records.SetCell(1, 3, "changed");
  records.SetCell(2, 3, "changed");
  records.DeleteRow(2);
  records.AddNewRow(1);
  records.RevertChanges();
  // The row added last is gone, and row 2 has lost both its deletion and the edit before it. It
  // comes back at the top, not at its old place below row 1.
  EXPECT_THAT(Shown(), ElementsAre("2|b", "1|a"));
}

TEST_P(RecordsTest, RevertingManyInsertsBringsBackARowReplacedUnderItsKey) {
  Append("1", "a");
  Append("2", "b");
  records.SaveChanges();
  const std::string key = *dataSet.table.GetCellByName(1, "aid");
  ASSERT_TRUE(records.DeleteRow(1));
  // The new row takes the key of the one just deleted, so the journal holds a deletion and an
  // insert under the same key.
  ASSERT_EQ(records.AddRecord(EsXmlNode("record").SetAttribute("aid", key).SetAttribute("id", "1"), 1), 1);
  for (int row = 0; row < 40; ++row) {
    // Odd turns append 20 downloaded rows, even turns put 20 new rows of the user's at row 2, so
    // that the two kinds alternate in the journal.
    ASSERT_TRUE(row % 2 ? Append(std::to_string(100 + row), "new", kDownloadedChange) : records.AddNewRow(2));
  }
  // Row 3 is by now one of the user's new rows. The edit becomes part of its pending insert and
  // adds no entry to the count below.
  records.SetCell(3, 3, "edited");
  records.RevertChanges(kDownloadedChange);
  // Without the downloads there remain the replacement, the row with id 2 and the user's 20 new
  // rows. The journal also has 22 entries: one deletion, the replacement's insert and 20 more.
  EXPECT_EQ(dataSet.table.GetRowCount(), 22);
  EXPECT_EQ(dataSet.journal.GetChangeCount(), 22);
  // The replacement has to leave before the deleted row can return, since both use the same key.
  records.RevertChanges();
  EXPECT_THAT(Shown(), ElementsAre("1|a", "2|b"));
  EXPECT_EQ(dataSet.table.FindRowNumber(key), 1);
}

TEST_P(RecordsTest, TheNextNumberFollowsEveryChangeOfTheColumn) {
  CDataColumn& id = dataSet.schema.columns[1];
  id.hasAutoFill = true;
  id.autoFill = "#";
  // Each call really adds a row at the top, so the number it returns counts for the next call and
  // row 1 is the newest row.
  const auto next = [&] {
    const std::optional<int> row = records.AddNewRow(1);
    return row ? *dataSet.table.GetCell(*row, 2) : "none";
  };
  EXPECT_EQ(next(), "1");
  EXPECT_EQ(next(), "2");
  Append("40", "");
  EXPECT_EQ(next(), "41");
  ASSERT_TRUE(records.SetCell(1, 2, "70"));
  EXPECT_EQ(next(), "71");
  // Removes the row numbered 71, which leaves 70 as the highest, so 71 is given again.
  ASSERT_TRUE(records.DeleteRow(1));
  EXPECT_EQ(next(), "71");
  // This edit and the deletions below bypass Records and its journal, yet must count too. Row 1
  // goes from 71 to 90, so 91 follows; with 91 and 90 deleted, 70 is the highest again.
  ASSERT_TRUE(dataSet.table.SetCell(1, 2, "90"));
  EXPECT_EQ(next(), "91");
  ASSERT_TRUE(dataSet.table.DeleteRowAt(1));
  ASSERT_TRUE(dataSet.table.DeleteRowAt(1));
  EXPECT_EQ(next(), "71");
}

// Asked away from the table, the forecast gives what a new row would get once the records counted in it are
// added, whether they bring the number or take the next one, and whatever the rule puts around it. Rules
// whose values depend on more than the column's own numbers have none.
TEST_P(RecordsTest, AForecastOfNewValuesCountsTheRecordsStillToBeAdded) {
  CDataColumn& id = dataSet.schema.columns[1];
  id.hasAutoFill = true;
  Append("40", "");
  const EsXmlNode unnumbered("record");
  const EsXmlNode numbered = EsXmlNode("record").SetAttribute("id", "95abc");
  // With the rule # and 40 as the highest number, the forecasts run 41, 42, 43, then 96 and 97
  // after the record that brings 95, and 98 at the end. The rows stay for the rules that follow,
  // which start from higher numbers.
  const EsXmlNode* const added[] = {&unnumbered, &unnumbered, &numbered, &unnumbered, &unnumbered};
  for (const char* rule : {"#", "#;id", "1#", "#0", "R#", "-#", "N"}) {
    id.autoFill = rule;
    // The column is found whatever the case of its name.
    std::optional<NewValueForecast> forecast = records.ForecastNewValues("ID");
    ASSERT_TRUE(forecast) << rule;
    for (const EsXmlNode* record : added) {
      EXPECT_EQ(forecast->Next(), records.NewValueOf("id")) << rule;
      forecast->Count(*record);
      ASSERT_TRUE(records.AddRecord(*record, 999)) << rule;
    }
    EXPECT_EQ(forecast->Next(), records.NewValueOf("id")) << rule;
  }
  // A rule that counts over its own column, as #;id does above, can be forecast; one that counts
  // over date, reads a counter or uses a ! part cannot.
  for (const char* rule : {"?;o'k", "N!0", "R!1", "#;date", "#;no column"}) {
    id.autoFill = rule;
    EXPECT_FALSE(records.ForecastNewValues("id")) << rule;
  }
  id.hasAutoFill = false;
  EXPECT_FALSE(records.ForecastNewValues("id"));
  EXPECT_FALSE(records.ForecastNewValues("no column"));
}

TEST_P(RecordsTest, NewRowsAreFilledByTheirColumnsRules) {
  Append("41", "");
  Append("-7", "");
  records.serialTable = lottery.Table(table_key::kSerial).GetTableName();
  // The counter stands at 9, so the first rule that uses it gives N10 and the next 11: taking a
  // value moves the counter on, without any save of the row.
  ASSERT_TRUE(database->Execute(
      InsertStatement(records.serialTable, {{"id", "99"}, {"class", "0"}, {"name", "o'k"}, {"value", "9"}})));
  CDataColumn& column = dataSet.schema.columns[2];
  column.hasAutoFill = true;
  // In #-#;id both signs stand for the same next number of the id column, 41 + 1 = 42. The
  // negative id does not disturb the highest.
  const struct {
    const char* rule;
    const char* pattern;
  } cases[] = {{"#-#;id", "42-42"}, {"N?;o'k", "N10"},      {"?;o'k", "11"},      {"R!1", "R[0-9]{14}"},
               {"!2", "[0-9]{19}"}, {"!0", "[0-9A-F]{32}"}, {"!", "[0-9A-F]{48}"}};
  for (const auto& [rule, pattern] : cases) {
    column.autoFill = rule;
    ASSERT_EQ(records.AddNewRow(0), 1) << rule;
    EXPECT_THAT(*dataSet.table.GetCell(1, 3), MatchesRegex(pattern));
  }
  // A rule that names an unknown counter or column makes the whole addition fail; the counts below
  // show that it leaves no row and no journal entry.
  for (const char* rule : {"?;no counter", "#;no column"}) {
    column.autoFill = rule;
    EXPECT_FALSE(records.AddNewRow(1)) << rule;
  }

  column.hasAutoFill = false;
  column.autoFill = "";
  column.valueKind = DataKind::DateOrTime;
  column.rangeMin = 1;
  records.AddNewRow(1);
  // The id 49 follows from 41, the seven rows of the cases and this one, so the two refused rows
  // used up no number. With no rule of its own, the date column is filled with a date.
  EXPECT_THAT(Shown().front(), MatchesRegex("49\\|[0-9]{4}-[0-9]{2}-[0-9]{2}"));
  dataSet.schema.canInsert = false;
  EXPECT_FALSE(records.AddNewRow(1));
  // Two appended rows, seven from the cases and the one with the date make ten.
  EXPECT_EQ(dataSet.journal.GetChangeCount(), 10);

  CDataSet bare;
  bare.schema.canInsert = true;
  Records withoutColumns(bare, &flaky);
  EXPECT_FALSE(withoutColumns.AddNewRow(1));
  EXPECT_EQ(bare.table.GetRowCount(), 0);
}

std::vector<std::string> Ids(Database& database) {
  const std::optional<SelectResult> result = database.Query(Statement("select id from ssq_history"));
  std::vector<std::string> ids;
  for (const CDataRow& row : result.value().rows) ids.push_back(row.GetValue(1));
  // Sorted as numbers, because as text 10 would come before 2.
  std::ranges::sort(ids, {}, [](const std::string& id) { return std::stoi(id); });
  return ids;
}

// A save of downloaded draws whose disk fails one write, for every write in turn. The draws before the
// failure are stored and out of the journal; the others wait, the first of them flagged, beside the user's
// own change, which the save leaves alone. The next save stores them, each once.
TEST(RecordsSaving, AFailedWriteKeepsTheDrawsAfterItPendingForTheNextSave) {
  test::TestLottery lottery;
  {
    test::TestDatabase created(lottery);
    // Closed before its file is read, so that the image below is taken from a database no longer
    // in use.
    created.Close();
  }
  const std::string image = ReadWholeFile(DatabaseFilePath(lottery.Root(), "ssq")).value();
  constexpr int kDraws = 12;
  std::vector<std::string> all;
  for (int id = 1; id <= kDraws; ++id) all.push_back(std::to_string(id));
  std::set<std::size_t> storedCounts;
  // The loop has no upper bound: it ends when the chosen write lies beyond the last one of the
  // save, so that no fault happens.
  for (std::uint64_t write = 1;; ++write) {
    SCOPED_TRACE(write);
    test::MemoryDisk disk(image);
    EmbeddedDatabase live(disk.Opener());
    ASSERT_TRUE(live.GetMicroDatabase().Open("live", "ssq"));
    CDataSet dataSet;
    dataSet.Describe(lottery.Table(table_key::kHistory));
    dataSet.schema.canInsert = true;
    Records records(dataSet, &live);
    for (const std::string& id : all) {
      ASSERT_TRUE(records.AddRecord(EsXmlNode("record").SetAttribute("id", id), 999, kDownloadedChange));
      // The user's own change sits in the middle of the downloads, so the tagged save has to step
      // over it.
      if (id == "5") {
        ASSERT_TRUE(records.AddRecord(EsXmlNode("record").SetAttribute("id", "500"), 999));
      }
    }
    // Set only after the database is open and the records are added, so that the fault cannot
    // spoil the preparation.
    disk.Inject(test::MemoryDisk::Fault::Fail, write);
    const SaveResult first = records.SaveChanges(kDownloadedChange);
    if (!disk.FaultHappened()) {
      EXPECT_EQ(first, SaveResult::Saved);
      break;
    }
    const std::vector<std::string> stored = Ids(live);
    // What is stored must be an unbroken run from the first draw on, with no gap where the write
    // failed.
    ASSERT_EQ(stored, std::vector(all.begin(), all.begin() + stored.size()));
    storedCounts.insert(stored.size());
    std::vector<std::string> pending;
    for (int index = 0; index < dataSet.journal.GetChangeCount(); ++index) {
      const CChangeEntry change = *dataSet.journal.GetChange(index);
      pending.push_back(change.newRow->GetValue(2) + (change.failed ? "!" : ""));
    }
    const int kept = static_cast<int>(stored.size());
    std::vector<std::string> expected(all.begin() + kept, all.end());
    // The flag is set before 500 is put in, so that it marks the first waiting draw and never the
    // user's change. With 2 draws stored, 500 goes in at 5 - 2 = 3, giving 3!, 4, 5, 500, 6 and so
    // on; with 8 stored it comes first, before 9!.
    if (!expected.empty()) expected.front() += "!";
    expected.insert(expected.begin() + std::max(0, 5 - kept), "500");
    EXPECT_EQ(pending, expected);
    // The result has to agree with the database: Saved exactly when all the draws are in it, even
    // though a write failed.
    EXPECT_EQ(first, stored.size() == all.size() ? SaveResult::Saved : SaveResult::Failed);

    EXPECT_EQ(records.SaveChanges(kDownloadedChange), SaveResult::Saved);
    EXPECT_EQ(Ids(live), all);
    EXPECT_EQ(dataSet.journal.GetChangeCount(), 1);
  }
  // Counts of 0 and 12 alone would also fit a save that is stored whole or not at all. A third
  // count proves that some failure struck between two draws.
  EXPECT_GT(storedCounts.size(), 2u) << "no failure fell between two commits";
}

TEST(DrawAdmission, TakesWholeDrawsOfRealDatesEachPeriodOnce) {
  // An empty date is accepted, and so is a month or day of one digit. A time is optional, with or
  // without seconds.
  for (const char* date :
       {"", "2026-08-20", "2024-02-29", "2026/8/2", "2026-08-20 21:15", "2026-08-20 21:15:09"})
    EXPECT_TRUE(IsDrawDate(date)) << date;
  // Refused are days that the calendar lacks, such as 29 February 2023, mixed separators, an hour
  // without minutes, the hour 24 and blanks at either end.
  for (const char* date : {"notadate", "2023-02-29", "2026-13-01", "2026-8-20x", "20260820", "26-08-20",
                           "2026-08/20", "2026-08-20 24:00", "2026-08-20 21", "2026-08-20 ", " 2026-08-20"})
    EXPECT_FALSE(IsDrawDate(date)) << date;

  test::TestLottery lottery;
  DrawAdmission draws(lottery.Context(), HeldDraws{{2026095, {}}});
  const auto admit = [&](std::string_view period, std::string_view blue = "4") {
    return draws.Admit({{"ID", period},
                        {"date", "2026-08-20"},
                        {"red01", "1"},
                        {"red02", "4"},
                        {"red03", "16"},
                        {"red04", "22"},
                        {"red05", "26"},
                        {"red06", "31"},
                        {"blue01", blue}});
  };
  using enum DrawAdmission::Verdict;
  EXPECT_EQ(admit("2026095"), PeriodHeld);  // Its balls are not known.
  // A refused draw does not occupy its period: the same period is admitted two lines further on.
  EXPECT_EQ(admit("2026096", "17"), Unsound);
  EXPECT_EQ(draws.FaultyField(), "blue01");
  EXPECT_EQ(admit("2026096"), Admitted);
  // The same draw again is a repeat, another one of the same period is not.
  EXPECT_EQ(admit("02026096", "04"), Repeat);
  // Only a draw with the same balls counts as a repeat. The comparison goes by number, so leading
  // zeros make no difference, and this refusal leaves the count at 1.
  EXPECT_EQ(admit("2026096", "5"), PeriodHeld);
  EXPECT_EQ(draws.RepeatCount(), 1);
  for (const char* period : {"0", "-1", "+7", "7a", "", "99999999999999999999"}) {
    EXPECT_EQ(admit(period), Unsound) << period;
    EXPECT_EQ(draws.FaultyField(), "id");
  }
  // The missing date is no fault, so the first missing ball is the one reported.
  EXPECT_EQ(draws.Admit({{"id", "7"}, {"red01", "1"}}), Unsound);
  EXPECT_EQ(draws.FaultyField(), "red02");
}

TEST(ChangeStatements, OneForEachTableAndNoneWithoutAKey) {
  CDataTableSchema schema;
  // Only table t has a key. The inserts reach both tables, but updates and deletes leave out u,
  // whose row could not be singled out. The column marked notStored appears in no statement.
  schema.AddKey("t", {"aid"});
  schema.AddColumn({.tableName = "t", .sourceName = "aid"});
  schema.AddColumn({.tableName = "u", .sourceName = "note", .editable = true});
  schema.AddColumn({.tableName = "t", .sourceName = "name", .editable = true});
  schema.AddColumn({.notStored = true, .tableName = "t", .sourceName = "own", .editable = true});
  const CDataRow before({"k", "m", "w", "p"});
  const CDataRow row({"k", "n", "x", "o"});
  const auto texts = [&](ChangeKind kind, const CDataRow& old) {
    std::vector<std::string> result;
    for (const Statement& statement : BuildChangeStatements({kind, old, row}, schema))
      result.push_back(statement.Text() + (statement.RequiresRow() ? " (a row)" : ""));
    return result;
  };
  EXPECT_THAT(texts(ChangeKind::Insert, row),
              ElementsAre("insert into t (aid,name) VALUES('k','x');", "insert into u (note) VALUES('n');"));
  // The condition holds the old name, w, beside the key. Updates and deletes are marked as
  // requiring a row, inserts are not.
  EXPECT_THAT(texts(ChangeKind::Update, before),
              ElementsAre("update t set name='x' where aid='k' and name='w'; (a row)"));
  EXPECT_THAT(texts(ChangeKind::Delete, row),
              ElementsAre("delete from t where aid='k' and name='x'; (a row)"));
}

// Only what the change altered is written, and only while the row holds, in every cell, what the change
// started from.
TEST(ChangeStatements, AnUpdateWritesWhatChangedWhileTheRowIsAsItWasRead) {
  CDataTableSchema schema;
  schema.AddKey("t", {"aid"});
  schema.AddColumn({.tableName = "t", .sourceName = "aid"});
  schema.AddColumn({.tableName = "t", .sourceName = "name", .editable = true});
  schema.AddColumn({.tableName = "t", .sourceName = "note", .editable = true});
  // The condition uses the old values even of the cells being written, and compares an empty cell
  // as ''. An update that changes nothing yields no statement at all.
  const struct {
    CDataRow before;
    CDataRow after;
    std::vector<std::string> statements;
  } cases[] = {
      {CDataRow({"k", "a", "b"}),
       CDataRow({"k", "a", "c"}),
       {"update t set note='c' where aid='k' and name='a' and note='b';"}},
      {CDataRow({"k", "a", ""}),
       CDataRow({"k", "z", "c"}),
       {"update t set name='z',note='c' where aid='k' and name='a' and note='';"}},
      {CDataRow({"k", "a", "b"}), CDataRow({"k", "a", "b"}), {}},
  };
  for (const auto& [before, after, statements] : cases) {
    std::vector<std::string> texts;
    for (const Statement& statement : BuildChangeStatements({ChangeKind::Update, before, after}, schema))
      texts.push_back(statement.Text());
    EXPECT_EQ(texts, statements) << after.GetValue(2) << after.GetValue(3);
  }
}

TEST(SqlTemplate, AValueCannotLeaveItsPlace) {
  // Inside quotes the value is only escaped; outside them it is given quotes as well. The escaped
  // quote in the template does not end its text, and the question mark within the value is not
  // filled in a second time.
  EXPECT_EQ(FillSqlTemplate(R"(a='\'?' and b=?)", "?", R"(1' or '?\)"),
            R"(a='\'1\' or \'?\\' and b='1\' or \'?\\')");
}

TEST(ValueFormat, KeyTextsNeedAWidthAndPerhapsTheKeyFlag) {
  CDataTable table;
  table.AddColumn("id", false, 20, ValueClass::Integer);
  table.AddColumn("name", true, 4);
  // The number is shifted by 2^63, 9223372036854775808 + 5, and padded with zeros to the width of
  // 20, so that as text negative numbers sort before positive ones.
  EXPECT_EQ(FormatValueByColumnName(table, "5", "id"), "09223372036854775813");
  // With the last argument true only key columns get a text, and id was added as no key. The name
  // column is one, and its text is filled up to width 4 with characters of code 1.
  EXPECT_EQ(FormatValueByColumnName(table, "5", "id", true), "");
  EXPECT_EQ(FormatValueByColumnName(table, "ab", "name", true), "ab\1\1");
  // Here the case of the name matters, and an unknown column gives no value rather than an empty
  // text.
  EXPECT_EQ(FormatValueByColumnName(table, "5", "ID"), std::nullopt);
}

}  // namespace
}  // namespace zorvane
