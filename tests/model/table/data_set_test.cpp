/*
 * Checks the journal of row changes, the validity rules of a table schema, and a data set shaped
 * after a database table. JournalAfter turns short texts into journal entries and the resulting
 * journal back into text, so that folding can be read off one line. CountedMemory stands in for
 * the default memory resource while a journal is built, which lets a test see how many bytes the
 * journal holds at any moment.
 */
#include "model/table/data_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory_resource>

#include "support/test_lottery.h"

namespace zorvane {
namespace {

// Changes are written "old>new", with one letter for a row's key and none for a missing row.
std::string JournalAfter(const std::vector<std::string>& changes, bool collapse = true) {
  const auto row = [](char key) -> std::optional<CDataRow> {
    // The ">" itself is met as the first letter of ">X" and as the last of "X>", which is how a
    // missing row is recognised.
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
  // GetChange gives nothing for an index past the last entry, and that ends the loop.
  for (int i = 0; const auto entry = journal.GetChange(i); ++i) {
    text += (entry->oldRow ? entry->oldRow->key : "") + ">" + (entry->newRow ? entry->newRow->key : "") + " ";
  }
  return text;
}

TEST(ChangeJournal, FoldsTheChangesOfOneRow) {
  // A change is matched by its old key against the new key of an earlier one. A>B and B>C become
  // A>C, which moves to the end, whereas an update of an inserted row leaves the insert in its
  // place, as ">Y A>A" shows. Deleting an inserted row removes both entries. An insert after a
  // delete of the same key stays apart, because the stored row has to go first.
  EXPECT_EQ(JournalAfter({"A>B", "X>X", "B>C"}), "X>X A>C ");
  EXPECT_EQ(JournalAfter({">X", "A>A", "X>Y"}), ">Y A>A ");
  EXPECT_EQ(JournalAfter({">X", "A>A", "X>Y", "Y>"}), "A>A ");
  EXPECT_EQ(JournalAfter({"A>B", "B>"}), "A> ");
  EXPECT_EQ(JournalAfter({"A>", ">A", "A>A"}), "A> >A ");
  EXPECT_EQ(JournalAfter({">X", "X>"}, false), ">X X> ");
}

TEST(ChangeJournal, RefusesIncompleteChangesAndBadIndexes) {
  CChangeJournal journal;
  // An insert needs the new row, a delete the old one and an update both; each of these calls
  // lacks one that its kind needs.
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

TEST(ChangeJournal, GivesRowsBackAsTheyCame) {
  // These values break careless packing: an empty one, a quote, a zero byte in the middle and a
  // length that does not fit in one byte.
  CDataRow row({"", "a'b", std::string("x\0y", 3), std::string(300, 'z')});
  row.key = std::string("\x01k\0", 3);
  row.rowNumber = 42;
  CChangeJournal journal;
  ASSERT_TRUE(journal.AddChange(ChangeKind::Update, CDataRow(), row));
  // Folding is turned off here, since the key of the deleted row is the new key of the update and
  // the two would become one entry.
  ASSERT_TRUE(journal.AddChange(ChangeKind::Delete, row, std::nullopt, false));
  const std::optional<CChangeEntry> update = journal.GetChange(0);
  EXPECT_TRUE(update->oldRow->values.empty());
  EXPECT_EQ(update->newRow->key, row.key);
  EXPECT_EQ(update->newRow->values, row.values);
  EXPECT_EQ(update->newRow->rowNumber, 42);
  const std::optional<CChangeEntry> removal = journal.GetChange(1);
  EXPECT_EQ(removal->oldRow->values, row.values);
  EXPECT_FALSE(removal->newRow);
}

// Counts what is taken from it and not yet given back.
class CountedMemory : public std::pmr::memory_resource {
 public:
  std::size_t held = 0;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    held += bytes;
    // The memory comes from new_delete_resource by name: asking the default resource would lead
    // back here while this object is the default.
    return std::pmr::new_delete_resource()->allocate(bytes, alignment);
  }
  void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
    held -= bytes;
    std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

// The rows that a journal holds lie among those of its table, which are made at the same moments; were they
// given back one by one, each would leave a hole between rows that stay, and the process could not give the
// memory back to the system after a save of a large import.
TEST(ChangeJournal, GivesItsMemoryBackWholeOnceItHoldsNoChange) {
  constexpr int kChanges = 10'000;
  const std::function<void(CChangeJournal&)> emptyings[] = {
      [](CChangeJournal& journal) {  // As a save does.
        while (journal.GetChangeCount() > 0) journal.RemoveChange(0);
      },
      [](CChangeJournal& journal) {  // As a revert does.
        while (journal.GetChangeCount() > 0) journal.RemoveChange(journal.GetChangeCount() - 1);
      },
      [](CChangeJournal& journal) { journal.Clear(); },
      [](CChangeJournal& journal) {  // Deleting rows that were never saved, the newest first.
        // Each delete meets the insert with its key and cancels it, so the journal shrinks by one
        // entry per turn and never holds a delete.
        for (int key = kChanges - 1; key >= 0; --key) {
          CDataRow row;
          row.key = std::to_string(key);
          journal.AddChange(ChangeKind::Delete, row, std::nullopt);
        }
      }};
  for (const auto& empty : emptyings) {
    CountedMemory memory;
    // A polymorphic container takes the default resource when it is constructed, so the swap has
    // to surround the construction of the journal and nothing else. The object is built in place
    // in the optional, so no copy or move can change its resource.
    std::pmr::memory_resource* const before = std::pmr::set_default_resource(&memory);
    std::optional<CChangeJournal> journal(std::in_place);
    std::pmr::set_default_resource(before);
    // An empty journal may already hold some memory; this amount, not zero, is what emptying has
    // to return to.
    const std::size_t unused = memory.held;
    for (int key = 0; key < kChanges; ++key) {
      CDataRow row(std::vector<std::string>(9, "2026-01-01"));
      row.key = std::to_string(key);
      journal->AddChange(ChangeKind::Insert, std::nullopt, std::move(row));
    }
    // The size of the literal is 11 with its closing zero, so the journal must hold more than
    // 990000 bytes. The pointer difference printed on failure is the index of the emptying.
    EXPECT_GT(memory.held, kChanges * 9 * std::size("2026-01-01")) << &empty - emptyings;
    empty(*journal);
    EXPECT_EQ(journal->GetChangeCount(), 0);
    EXPECT_EQ(memory.held, unused) << &empty - emptyings;
    journal.reset();
    EXPECT_EQ(memory.held, 0) << &empty - emptyings;
  }
}

TEST(DataTableSchema, IsValidOnlyWhenColumnsAndKeysFit) {
  CDataTableSchema valid{.name = "select", .canUpdate = true};
  // The blank column name in the key and the blanks around " id " must not matter, or this schema
  // would fail.
  valid.AddKey("t", {"id", ""});
  valid.AddColumn({.name = " id ", .tableName = "t", .sourceName = " id"});
  valid.AddColumn({.name = "note", .tableName = "t", .sourceName = "note", .editable = true});
  // A column that is not stored needs neither a table nor a source name.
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
    // Each fault is applied to a fresh copy, so that it alone can make the schema invalid.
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
  // The second call has to replace the first shape: both tables have the columns aid and id, and
  // leftovers would appear as duplicate names.
  dataSet.Describe(details, "select");
  EXPECT_TRUE(dataSet.schema.ValidateSchema());
  ASSERT_TRUE(dataSet.table.InsertRow(CDataTable::kAppend, details.NewDefaultRow()));
  EXPECT_EQ(dataSet.table.GetRowKey(1)->size(), 71u);
}

}  // namespace
}  // namespace zorvane
