#include "model/table/data_set.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/test_lottery.h"

namespace zorvane {
namespace {

// Changes are written "old>new", with one letter for a row's key and none for a missing row.
std::string JournalAfter(const std::vector<std::string>& changes, bool collapse = true) {
  const auto row = [](char key) -> std::optional<CDataRow> {
    if (key == '>') return std::nullopt;
    CDataRow made;
    made.key = std::string(1, key);
    return made;
  };
  CChangeJournal journal;
  for (const std::string& change : changes) {
    const auto oldRow = row(change.front());
    const auto newRow = row(change.back());
    const auto kind = !oldRow ? ChangeKind::Insert : newRow ? ChangeKind::Update : ChangeKind::Delete;
    EXPECT_TRUE(journal.AddChange(kind, oldRow, newRow, collapse));
  }
  std::string text;
  for (int i = 0; const auto entry = journal.GetChange(i); ++i) {
    text += (entry->oldRow ? entry->oldRow->key : "") + ">" + (entry->newRow ? entry->newRow->key : "") + " ";
  }
  return text;
}

TEST(ChangeJournal, FoldsTheChangesOfOneRow) {
  EXPECT_EQ(JournalAfter({"A>B", "X>X", "B>C"}), "X>X A>C ");
  EXPECT_EQ(JournalAfter({">X", "A>A", "X>Y"}), ">Y A>A ");
  EXPECT_EQ(JournalAfter({">X", "A>A", "X>Y", "Y>"}), "A>A ");
  EXPECT_EQ(JournalAfter({"A>B", "B>"}), "A> ");
  EXPECT_EQ(JournalAfter({"A>", ">A", "A>A"}), "A> >A ");
  EXPECT_EQ(JournalAfter({">X", "X>"}, false), ">X X> ");
}

TEST(ChangeJournal, RefusesIncompleteChangesAndBadIndexes) {
  CChangeJournal journal;
  EXPECT_FALSE(journal.AddChange(ChangeKind::Insert, CDataRow(), std::nullopt));
  EXPECT_FALSE(journal.AddChange(ChangeKind::Update, std::nullopt, CDataRow()));
  EXPECT_FALSE(journal.AddChange(ChangeKind::Delete, std::nullopt, CDataRow()));
  ASSERT_TRUE(journal.AddChange(ChangeKind::Insert, std::nullopt, CDataRow(), true, 7));
  EXPECT_FALSE(journal.RemoveChange(1));
  EXPECT_TRUE(journal.SetChangeFlag(0, true));
  EXPECT_TRUE(journal.GetChange(0)->failed);
  EXPECT_EQ(journal.GetChange(0)->tag, 7);
  EXPECT_TRUE(journal.RemoveChange(0));
  EXPECT_EQ(journal.GetChangeCount(), 0);
}

TEST(DataTableSchema, IsValidOnlyWhenColumnsAndKeysFit) {
  CDataTableSchema valid{.name = "select", .canUpdate = true};
  valid.AddKey("t", {"id", ""});
  valid.AddColumn({.name = " id ", .tableName = "t", .sourceName = " id"});
  valid.AddColumn({.name = "note", .tableName = "t", .sourceName = "note", .editable = true});
  valid.AddColumn({.name = "own", .notStored = true});
  EXPECT_TRUE(valid.ValidateSchema());

  const std::function<void(CDataTableSchema&)> faults[] = {
      [](auto& schema) { schema.name.clear(); },
      [](auto& schema) { schema.columns[2].name = "id"; },
      [](auto& schema) { schema.columns[2].notStored = false; },
      [](auto& schema) { schema.columns[2].hasValueList = true; },
      [](auto& schema) { schema.columns[0].editable = true; },
      [](auto& schema) { schema.columns[1].tableName = "keyless"; },
      [](auto& schema) { schema.keys[0].columnNames.push_back("absent"); },
      [](auto& schema) { schema.keys.insert(schema.keys.begin(), CKeyDef{"empty"}); }};
  for (const auto& fault : faults) {
    CDataTableSchema schema = valid;
    fault(schema);
    EXPECT_FALSE(schema.ValidateSchema()) << &fault - faults;
  }
}

TEST(DataSet, TakesItsShapeFromADatabaseTable) {
  const test::TestLottery lottery;
  const CTableSchema& details = lottery.Table(table_key::kChooseDetail);
  CDataSet dataSet;
  dataSet.Describe(lottery.Table(table_key::kHistory), "select");
  dataSet.Describe(details, "select");
  EXPECT_TRUE(dataSet.schema.ValidateSchema());
  ASSERT_TRUE(dataSet.table.InsertRow(CDataTable::kAppend, details.NewDefaultRow()));
  EXPECT_EQ(dataSet.table.GetRowKey(1)->size(), 71u);
}

}  // namespace
}  // namespace zorvane
