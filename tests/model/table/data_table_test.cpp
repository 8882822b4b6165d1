/*
 * Checks CDataTable from single edits through sorting and loading to paging. Rows have an integer
 * key and a text, and tests read the resulting order from the ids that Column lists. Loads take
 * their rows from a ScriptedSource, whose read function runs on another thread than the test;
 * latches hold that thread where timing matters, and results are checked after WaitUntilLoaded.
 * The paging tests share the PagedTable fixture, which puts a file store behind the table and
 * keeps a window of the rows in memory.
 */
#include "model/table/data_table.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <latch>
#include <random>
#include <span>

#include "foundation/store/file_store.h"
#include "model/table/row_sort.h"
#include "platform/gbk.h"
#include "support/paths.h"

namespace zorvane {
namespace {

constexpr int kAppend = CDataTable::kAppend;

void AddColumns(CDataTable& table) {
  table.AddColumn("id", true, 8, ValueClass::Integer);
  table.AddColumn("text");
}

CDataRow Row(int id, const std::string& text = "") { return CDataRow({std::to_string(id), text}); }
// The class and the width have to match the key column that AddColumns makes, or no lookup by this
// key would find its row.
std::string Key(int id) { return KeyPart(std::to_string(id), ValueClass::Integer, 8); }

std::string Column(const CDataTable& table, int column) {
  std::string text;
  for (const CDataRow& row : table.CopyRows()) text += row.GetValue(column) + " ";
  return text;
}

TEST(DataTable, InsertsByPositionOrKeyAndRefusesBadRows) {
  CDataTable table;
  AddColumns(table);
  EXPECT_TRUE(table.InsertRow(kAppend, Row(1)));
  EXPECT_TRUE(table.InsertRow(0, Row(2)));
  EXPECT_TRUE(table.InsertRow(1000, Row(3)));
  // The rows are now 2 1 3, since a position past the end appends. Row 4 goes in behind row 2;
  // after that an empty key means the front and a missing key the end, which gives 5 2 4 1 3 6.
  EXPECT_TRUE(table.InsertRowAfterKey(Key(2), Row(4)));
  EXPECT_TRUE(table.InsertRowAfterKey("", Row(5)));
  EXPECT_TRUE(table.InsertRowAfterKey(std::nullopt, Row(6)));

  EXPECT_FALSE(table.InsertRowAfterKey(Key(99), Row(7)));
  // "01" and "1" are the same key in an integer column.
  EXPECT_FALSE(table.InsertRow(0, CDataRow({"01", "the key of row 1"})));
  // A row needs a value for each of the two columns.
  EXPECT_FALSE(table.InsertRow(0, CDataRow({"8"})));
  EXPECT_FALSE(table.SetCellByName(1, "absent", "x"));
  EXPECT_FALSE(table.DeleteRowAt(7));
  EXPECT_FALSE(table.GetCell(1, 3));
  // None of the refused calls has left a trace.
  EXPECT_EQ(Column(table, 1), "5 2 4 1 3 6 ");
}

TEST(DataTable, SortsByTheChosenThenTheDefaultDirections) {
  CDataTable table;
  AddColumns(table);
  for (const CDataRow& row : {Row(9, "b"), Row(10, "c"), Row(2, "a")}) table.InsertRow(kAppend, row);
  CDataColumn id{.ordinal = 1, .valueKind = DataKind::Integer};
  CDataColumn text{.ordinal = 2};
  // The null entry has to be passed over.
  const CDataColumn* columns[] = {&id, nullptr, &text};
  const auto sorted = [&](bool useAll) {
    return table.SortRows(columns, useAll) ? Column(table, 1) : "refused";
  };

  // No column has a direction yet, so nothing is sorted. With true the id sorts upwards all the
  // same, and as a number: as text, 10 would come before 2.
  EXPECT_EQ(sorted(false), "9 10 2 ");
  EXPECT_EQ(sorted(true), "2 9 10 ");
  id.defaultSort = SortDirection::Descending;
  EXPECT_EQ(sorted(true), "10 9 2 ");
  text.sortDirection = SortDirection::Ascending;
  // The direction chosen for the text goes before the descending default of the id, and a, b, c
  // belong to rows 2, 9 and 10.
  EXPECT_EQ(sorted(false), "2 9 10 ");
  // The index of keys has to follow the rows to their new places.
  EXPECT_EQ(table.FindRowNumber(Key(10)), 3);
}

TEST(DataTable, PutsEqualRowsWhereBinaryInsertionMeetsThem) {
  CDataTable table;
  AddColumns(table);
  int id = 0;
  for (const char* text : {"a", "b", "b", "b", "c", "b", "a"}) table.InsertRow(kAppend, Row(++id, text));
  const CDataColumn text{.ordinal = 2};
  const CDataColumn* columns[] = {&text};
  ASSERT_TRUE(table.SortRows(columns, true));
  // Rows 2, 3, 4 and 6 hold "b" and end up as 3 6 4 2: row 3 went in front of row 2, row 4 between
  // them and row 6 in front of row 4. Equal rows thus keep neither their order of arrival nor its
  // reverse, and a stable sort would give another result.
  EXPECT_EQ(Column(table, 1), "7 1 3 6 4 2 5 ");
}

TEST(DataTable, SortsRowsThatComeInOrderOrNearlySo) {
  // Input that is already sorted cannot simply be left alone when it holds equal rows: a b b c d
  // has to come out as 1 3 2 4 5. In falling input, d c b b a, plain reversal gives the right
  // order.
  const struct {
    std::vector<const char*> texts;
    const char* ids;
  } cases[] = {{{"a", "b", "c"}, "1 2 3 "},
               {{"c", "b", "a"}, "3 2 1 "},
               {{"a", "b", "b", "c", "d"}, "1 3 2 4 5 "},
               {{"d", "c", "b", "b", "a"}, "5 4 3 2 1 "},
               {{"a", "c", "b", "d"}, "1 3 2 4 "}};
  // Columns count from 1 here, so column 2 is values[1], the text.
  const SortKey byText[] = {{2, ValueClass::Text}};
  for (const auto& [texts, ids] : cases) {
    std::vector<CDataRow> rows;
    for (const char* text : texts) rows.push_back(Row(static_cast<int>(rows.size()) + 1, text));
    SortDataRows(rows, byText);
    std::string sorted;
    for (const CDataRow& row : rows) sorted += row.values[0] + " ";
    EXPECT_EQ(sorted, ids) << texts.size();
  }
}

// Rows watched as they are gathered end up as SortDataRows leaves them, whatever the keys' classes and
// directions make of the texts.
TEST(DataTable, AnOrderWatchedWhileGatheringSortsAsSortingAfterwards) {
  const SortKey byText[] = {{2, ValueClass::Text}};
  const SortKey byNumber[] = {{2, ValueClass::Integer}};
  const SortKey byNumberDown[] = {{2, ValueClass::Integer, true}};
  // Whether rows rise or fall depends on the key: 3, 20, 100 falls as text, rises as a number and
  // falls again when the number is descending.
  const struct {
    std::vector<const char*> texts;
    std::span<const SortKey> keys;
  } cases[] = {{{"3", "20", "100"}, byText},
               {{"3", "20", "100"}, byNumber},
               {{"3", "20", "100"}, byNumberDown},
               {{"9", "10", "11"}, byText},
               {{"9", "10", "11"}, byNumberDown},
               {{"11", "10", "9"}, byText},
               {{"11", "10", "9"}, byNumberDown},
               {{"a", "b", "b", "c"}, byText},
               {{"c", "b", "b", "a"}, byText},
               {{"b", "a", "c"}, byText},
               {{"x"}, byText},
               {{}, byText}};
  for (const auto& [texts, keys] : cases) {
    std::vector<CDataRow> gathered;
    RowOrderWatch order(keys);
    for (const char* text : texts) {
      gathered.push_back(Row(static_cast<int>(gathered.size()) + 1, text));
      // Follow gets each pair of neighbours once, from the second row on. The references are taken
      // anew each time because push_back may move the rows.
      if (gathered.size() > 1) order.Follow(gathered.end()[-2], gathered.back());
    }
    std::vector<CDataRow> sorted = gathered;
    SortDataRows(sorted, keys);
    // The watch knows only the pairs it was shown, so the rows must be the same and in the same
    // order as when they were gathered.
    order.Sort(gathered);
    const auto ids = [](const std::vector<CDataRow>& rows) {
      std::string text;
      for (const CDataRow& row : rows) text += row.values[0] + " ";
      return text;
    };
    EXPECT_EQ(ids(gathered), ids(sorted)) << texts.size() << " " << keys.front().descending;
  }
}

// Distinct cells have one order, however much of their start they share, whatever bytes they hold and in
// whichever direction; it is the order of their bytes, or of their numbers.
TEST(DataTable, SortsDistinctCellsByTheirWholeValue) {
  // Several texts agree in their first eight bytes, so comparing a fixed-size start is not enough.
  // The bytes 0x7F and 0xB0 tell an unsigned comparison from a signed one, and "a" followed by a
  // zero byte must not equal "a".
  const std::vector<std::string> texts{"12345678b",
                                       "12345678a",
                                       "12345678",
                                       "1234567",
                                       "",
                                       "2",
                                       "12",
                                       "\xB0\xA1",
                                       "\xB0",
                                       "\x7F",
                                       std::string("a\0b", 3),
                                       "a",
                                       "abcdefghij"};
  // The two largest magnitudes rule out comparing by subtraction, which would overflow.
  const std::vector<std::string> numbers{"-5", "3",  "-9223372036854775807", "9223372036854775807", "0", "-1",
                                         "20", "100"};
  const auto number = [](const std::string& text) { return std::stoll(text); };
  for (const bool descending : {false, true}) {
    const auto ordered = [&](const std::vector<std::string>& cells, ValueClass valueClass, auto less) {
      std::vector<CDataRow> rows;
      for (const std::string& cell : cells) rows.push_back(Row(static_cast<int>(rows.size()), cell));
      const SortKey keys[] = {{2, valueClass, descending}};
      SortDataRows(rows, keys);
      std::vector<std::string> got, wanted = cells;
      for (const CDataRow& row : rows) got.push_back(row.values[1]);
      // All cells differ, so an unstable sort has only one possible result and can serve as the
      // measure.
      std::ranges::sort(wanted,
                        [&](const auto& a, const auto& b) { return descending ? less(b, a) : less(a, b); });
      EXPECT_EQ(got, wanted) << descending;
    };
    ordered(texts, ValueClass::Text, std::less<std::string_view>());
    ordered(numbers, ValueClass::Integer,
            [&](const auto& a, const auto& b) { return number(a) < number(b); });
  }
}

TEST(DataTable, SortsManyEqualRowsAsOneInsertionAfterAnotherWould) {
  constexpr int kRows = 3000;
  std::vector<CDataRow> rows;
  for (int id = 0; id < kRows; ++id) rows.push_back(Row(id, "same"));
  // Each row equals the first one placed, and goes in front of it.
  const SortKey byText[] = {{2, ValueClass::Text}};
  SortDataRows(rows, byText);
  for (int place = 0; place < kRows; ++place)
    ASSERT_EQ(rows[place].values[0], std::to_string(kRows - 1 - place));

  std::mt19937 random(7);
  // With 50 numbers for 3000 rows, about 60 rows share each number.
  for (CDataRow& row : rows) row.values[1] = std::to_string(random() % 50);
  const SortKey byNumber[] = {{2, ValueClass::Integer}};
  SortDataRows(rows, byNumber);
  EXPECT_TRUE(std::ranges::is_sorted(rows, {}, [](const CDataRow& row) { return std::stoi(row.values[1]); }));
  std::vector<int> ids;
  for (const CDataRow& row : rows) ids.push_back(std::stoi(row.values[0]));
  // Sorted ids that run from 0 without a gap prove that no row was lost or doubled.
  std::ranges::sort(ids);
  for (int id = 0; id < kRows; ++id) ASSERT_EQ(ids[id], id);
}

TEST(DataTable, LoadsPairs) {
  // In the first case blanks and stray words between pairs are skipped, and a backslash makes the
  // next quote or backslash part of the value. In GBK the second byte of 錦 is 0x5C, the backslash,
  // so reading single bytes would miss the quote that closes it. The value that is left open is
  // dropped, and a pair without a name ends the reading, so c is not loaded in the last case.
  const struct {
    const char* text;
    const char* names;
    const char* values;
  } cases[] = {{R"( a = '1', b = 'x\'y' junk, c='\\')", "a b c ", R"(1 x'y \ )"},
               {"a='錦',b='',c='open", "a b ", "錦  "},
               {"a='1', ='2', c='3'", "a ", "1 "}};
  CDataTable table;
  table.AddColumn("code", true, 16);
  table.AddColumn("title");
  for (const auto& [text, names, values] : cases) {
    EXPECT_TRUE(table.LoadBySelect(Utf8ToGbk(text)));
    EXPECT_EQ(Column(table, 1), names);
    EXPECT_EQ(Column(table, 2), Utf8ToGbk(values));
  }
  // With false the table keeps the row it had and does not take in z.
  EXPECT_TRUE(table.LoadBySelect("z='1'", false));
  EXPECT_EQ(Column(table, 1), "a ");
}

struct ScriptedSource : RowSource {
  // read has to be set before a load starts, as calling an empty std::function throws.
  ReadResult ReadRows(std::string_view select, const RowSink& sink) override { return read(select, sink); }
  std::function<ReadResult(std::string_view, const RowSink&)> read;
};

TEST(DataTable, LoadsFilteredRowsAndAnnouncesTheOutcome) {
  const struct {
    ReadResult result;
    const char* status;
  } cases[] = {{ReadResult::Done, "OK!"},
               {ReadResult::Failed, "ERROR!"},
               {ReadResult::NotConfigured, "Config Error!"},
               {ReadResult::Unreachable, "DataBaseConnection Error!"}};
  ScriptedSource source;
  CDataTable table({.source = &source});
  AddColumns(table);
  CConditionTable filter(AndOr::AndOfOrs);
  // The filter compares numbers, so 9 is left out and 10 stays; as text, "10" would not be greater
  // than "9".
  filter.AddGroup().FindOrAddCondition("id", ">", "9");
  ASSERT_TRUE(table.PrepareConditions(filter));
  table.SetFilter(filter);
  std::string announced;
  table.SetLoadedHandler([&] { announced = table.IsLoading() ? "too early" : table.GetLoadStatus().text; });

  for (const auto& outcome : cases) {
    // read may be replaced here because the load before has ended, through WaitUntilLoaded, and
    // nothing else is calling it.
    source.read = [&](std::string_view select, const RowSink& sink) {
      // The leading blanks and the capitals must not hide that this is a query and not a list of
      // pairs, and they reach the source unchanged.
      EXPECT_EQ(select, "  SELECT x");
      EXPECT_EQ(table.GetLoadStatus().state, JobState::Busy);
      // A row that the filter drops still counts as accepted, so the source goes on. The second 10
      // repeats a key and is refused.
      EXPECT_TRUE(sink(Row(9)) && sink(Row(10)));
      EXPECT_FALSE(sink(Row(10)));
      return outcome.result;
    };
    ASSERT_TRUE(table.LoadBySelect("  SELECT x"));
    table.WaitUntilLoaded();
    EXPECT_EQ(announced, outcome.status);
    EXPECT_EQ(table.GetLoadStatus().error, outcome.result != ReadResult::Done);
    // The row that did arrive is kept when a load fails, and each load replaces the rows of the
    // one before.
    EXPECT_EQ(Column(table, 1), "10 ");
  }
}

TEST(DataTable, ShowsOnlyTheNewestLoad) {
  // started tells that the first load has reached the source, and replaced holds it there until
  // two more loads have been asked for.
  std::latch started(1), replaced(1);
  std::string asked;
  ScriptedSource source;
  source.read = [&](std::string_view select, const RowSink& sink) {
    // The string has no lock: the loads run one after another, and the test reads it only after
    // the wait.
    asked += select.back();
    if (select == "select 1") {
      started.count_down();
      replaced.wait();
    }
    return sink(Row(select.back() - '0')) ? ReadResult::Done : ReadResult::Failed;
  };
  CDataTable table({.source = &source});
  AddColumns(table);
  int announcements = 0;
  table.SetLoadedHandler([&] { ++announcements; });

  table.LoadBySelect("select 1");
  started.wait();
  const CDataColumn id{.ordinal = 1};
  const CDataColumn* columns[] = {&id};
  // Sorting is refused while a load is running.
  EXPECT_FALSE(table.SortRows(columns, true));
  table.LoadBySelect("select 2");
  table.LoadBySelect("select 3");
  replaced.count_down();
  table.WaitUntilLoaded();
  // Load 2 was overtaken by load 3 while it waited and never reached the source. Load 1 did, but
  // its row is not shown and its end is not announced.
  EXPECT_EQ(asked, "13");
  EXPECT_EQ(Column(table, 1), "3 ");
  EXPECT_EQ(announcements, 1);
}

// A load puts its rows in the order it was given before it ends, as SortRows would, so that the UI thread
// has nothing left to sort; a change of a row makes SortRows sort again.
TEST(DataTable, SortsALoadInItsLoadOrderBeforeItEnds) {
  ScriptedSource source;
  std::function<void()> midway = [] {};
  source.read = [&](std::string_view, const RowSink& sink) {
    for (const int id : {3, 10, 12, 1, 7}) {
      if (!sink(Row(id))) return ReadResult::Failed;
      // At this point the filter has dropped 12, and rows 3 and 10 are in the table.
      if (id == 12) midway();
    }
    return ReadResult::Done;
  };
  CDataTable table({.source = &source});
  AddColumns(table);
  CConditionTable filter(AndOr::AndOfOrs);
  filter.AddGroup().FindOrAddCondition("id", "<", "12");
  ASSERT_TRUE(table.PrepareConditions(filter));
  table.SetFilter(filter);
  std::string whenLoaded;
  table.SetLoadedHandler([&] { whenLoaded = Column(table, 1); });
  const CDataColumn id{
      .ordinal = 1, .valueKind = DataKind::Integer, .defaultSort = SortDirection::Descending};
  const CDataColumn* columns[] = {&id};
  const auto load = [&] {
    table.LoadBySelect("select");
    table.WaitUntilLoaded();
    return whenLoaded;
  };

  EXPECT_EQ(load(), "3 10 1 7 ");
  // With false it is enough that the id has a default direction, and the load then sorts by it,
  // downwards.
  table.SetLoadOrder(ChooseSortKeys(columns, false));
  EXPECT_EQ(load(), "10 7 3 1 ");

  // Row 4 is the one with id 1. Changing it to 8 puts it out of order, and the sort has to notice
  // that.
  ASSERT_TRUE(table.SetCell(4, 1, "8"));
  ASSERT_TRUE(table.SortRows(columns));
  EXPECT_EQ(Column(table, 1), "10 8 7 3 ");

  // A row changed by someone else while the rows come leaves them as they came, for SortRows to sort.
  midway = [&] { ASSERT_TRUE(table.SetCell(1, 1, "11")); };
  // The change turned row 1 from 3 into 11 in the middle of the load, so the rows stay as they
  // arrived.
  EXPECT_EQ(load(), "11 10 1 7 ");
  ASSERT_TRUE(table.SortRows(columns));
  EXPECT_EQ(Column(table, 1), "11 10 7 1 ");
  // Without this, the last load would change its first row again.
  midway = [] {};

  table.SetLoadOrder({});
  EXPECT_EQ(load(), "3 10 1 7 ");
}

TEST(DataTable, EndsAnEndlessLoadWhenDestroyed) {
  std::latch started(1);
  // The source is declared before the table and so is destroyed after it. The table's destructor
  // therefore has to end the load, which the sink does by returning false, while the source can
  // still be called.
  ScriptedSource source;
  source.read = [&](std::string_view, const RowSink& sink) {
    started.count_down();
    for (int id = 0; sink(Row(id)); ++id) std::this_thread::yield();
    return ReadResult::Failed;
  };
  CDataTable table({.source = &source});
  AddColumns(table);
  table.SetLoadedHandler([] { ADD_FAILURE(); });
  table.LoadBySelect("select");
  // Without this wait the table could be destroyed before the load had begun, and the test would
  // prove nothing.
  started.wait();
}

class PagedTable : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(store.Create(folder / "pages", "pages", 64, 4096), StoreResult::Ok); }

  CDataTable& Filled(PagingMode mode, int rows) {
    // emplace destroys any table left from an earlier call before it builds the new one.
    AddColumns(table.emplace(DataTableOptions{.pagingMode = mode, .pagingStore = &store, .name = "t"}));
    // Each text is the negated id, so that a cell shows which row it came from.
    for (int id = 1; id <= rows; ++id) EXPECT_TRUE(table->InsertRow(kAppend, Row(id, std::to_string(-id))));
    return *table;
  }

  void MoveWindow(int first, int last) {
    // RequestWindow only starts the move, so a test has to wait before it looks at the window.
    ASSERT_TRUE(table->RequestWindow(first, last));
    table->WaitForWindow();
  }

  // Members are destroyed in reverse order, so the table goes before the store that it pages to,
  // and the folder goes last.
  test::ScratchFolder folder;
  FileStore store{kSmallBlocks};
  std::optional<CDataTable> table;
};

TEST_F(PagedTable, KeepsOneWindowInMemoryAndReadsEveryRowBack) {
  CDataTable& rows = Filled(PagingMode::AtOnce, 10000);
  EXPECT_EQ(rows.GetWindow(), (RowRange{1, 2048}));
  for (int id = 1; id <= 10000; ++id) ASSERT_EQ(rows.GetCell(id, 2), std::to_string(-id));
  // Reading all 10000 rows has not moved the window, and row 2049 is still outside it.
  EXPECT_FALSE(rows.GetCell(2049, 2, Reach::ResidentOnly));
  // A repeated key is refused even when the row that has it is not in memory.
  EXPECT_FALSE(rows.InsertRow(0, Row(9000)));
  std::string read;
  const std::function<void(const CDataRow&)> note = [&](const CDataRow& row) {
    read += fmt::format("{}:{} ", row.rowNumber, row.GetValue(2));
  };
  EXPECT_TRUE(rows.ReadRowAt(2, note));     // Resident.
  EXPECT_TRUE(rows.ReadRowAt(5000, note));  // Paged out.
  EXPECT_FALSE(rows.ReadRowAt(10001, note));
  EXPECT_EQ(read, "2:-2 5000:-5000 ");

  // A window that runs backwards or past the last row is refused outright.
  EXPECT_FALSE(rows.RequestWindow(10, 5));
  EXPECT_FALSE(rows.RequestWindow(1, 10001));
  MoveWindow(2001, 4000);
  EXPECT_EQ(rows.GetWindow(), (RowRange{2001, 4000}));
  EXPECT_EQ(rows.GetCellByKey(Key(4000), "text", Reach::ResidentOnly), "-4000");
  EXPECT_FALSE(rows.GetRowAt(2000, Reach::ResidentOnly));

  rows.ClearRows();
  EXPECT_FALSE(rows.IsPaged());
  // The pages lay under the table's name, and clearing the rows must leave nothing there.
  EXPECT_FALSE(store.GetChildAt("\\t", 0));
}

TEST_F(PagedTable, StaysInStepWithAPlainListUnderRandomEdits) {
  // With a few more rows than the 2048 of a first window, rows at its edge and outside it are hit
  // as well. Inserts and deletes are about equally many, so the size hardly changes.
  constexpr int kRows = 2100;
  CDataTable& rows = Filled(PagingMode::AtOnce, kRows);
  std::vector<CDataRow> expected = rows.CopyRows();
  std::mt19937 random(1);
  for (int step = 0; step < 2000; ++step) {
    // number counts from 1 as the table does, so the same row in expected is at number - 1.
    const int number = std::uniform_int_distribution<int>(1, expected.size())(random);
    const std::string key = rows.MakeRowKey(expected[number - 1]);
    ASSERT_EQ(rows.FindRowNumber(key), number);
    ASSERT_EQ(rows.GetRowKey(number), key);
    ASSERT_EQ(rows.GetRowAt(number)->values, expected[number - 1].values);
    if (step % 100 == 99) {
      // The window reaches 0, 700 or 1400 rows beyond its first one, cut off at the last row.
      MoveWindow(number, std::min<int>(number + random() % 3 * 700, expected.size()));
    } else if (step % 3 == 0) {
      // Ids of 0 and below cannot meet the ids 1 to 2100, and step differs each time, so the key
      // is always new.
      ASSERT_TRUE(rows.InsertRowAfterKey(key, *expected.insert(expected.begin() + number, Row(-step))));
    } else if (step % 3 == 1) {
      ASSERT_TRUE(rows.DeleteRowByKey(key));
      expected.erase(expected.begin() + number - 1);
    } else {
      // The text grows with step up to 1997 letters, so changed rows soon outgrow the space they
      // had. The assignment updates expected and passes the same text to the table.
      ASSERT_TRUE(rows.SetCellByKey(key, "text", expected[number - 1].values[1] = std::string(step, 'x')));
    }
    // An insert inside a full window has to push a row out, or the window would exceed its limit.
    ASSERT_LT(rows.GetWindow().last - rows.GetWindow().first, CDataTable::kWindowRows);
  }
  EXPECT_TRUE(std::ranges::equal(rows.CopyRows(), expected, {}, &CDataRow::values, &CDataRow::values));
}

TEST_F(PagedTable, StartsPagingOnlyOnceItIsLarge) {
  CDataTable& rows = Filled(PagingMode::WhenLarge, 4096);
  EXPECT_FALSE(rows.IsPaged());
  // A table that may page keeps its order, paged or not yet.
  const CDataColumn id{
      .ordinal = 1, .valueKind = DataKind::Integer, .sortDirection = SortDirection::Descending};
  const CDataColumn* columns[] = {&id};
  EXPECT_FALSE(rows.SortRows(columns));
  // Row 4097 is the one that starts the paging.
  EXPECT_TRUE(rows.InsertRow(kAppend, Row(0)));
  EXPECT_TRUE(rows.IsPaged());
  EXPECT_FALSE(rows.SortRows(columns));
  EXPECT_EQ(rows.GetCell(1, 1), "1");
}

TEST_F(PagedTable, ChangesNothingWhenTheStoreFails) {
  CDataTable& rows = Filled(PagingMode::AtOnce, 3);
  // Row 3 is now outside the window and can be had only from the store.
  MoveWindow(1, 2);
  store.Close();
  EXPECT_FALSE(rows.InsertRow(0, Row(0)));
  EXPECT_FALSE(rows.SetCell(1, 2, "lost"));
  EXPECT_FALSE(rows.DeleteRowAt(1));
  // The request itself is accepted, and the failure to read row 3 shows only in the status.
  MoveWindow(1, 3);
  EXPECT_EQ(rows.GetWindowStatus().text, "MIL Error!");
  EXPECT_EQ(rows.GetRowCount(), 3);
  // Row 1 was in memory all along, so the refused edit can be seen to have left it alone.
  EXPECT_EQ(rows.GetCell(1, 2), "-1");

  // The table behind rows is gone from here on. The new one finds the store closed, gives up
  // paging and keeps all its rows in memory.
  CDataTable& unpaged = Filled(PagingMode::AtOnce, 3);
  EXPECT_EQ(unpaged.GetPagingMode(), PagingMode::Never);
  EXPECT_EQ(Column(unpaged, 1), "1 2 3 ");
}

}  // namespace
}  // namespace zorvane
