/*
 * Checks how the embedded database lays out its dictionary and its rows as files inside one store,
 * and what happens when those files are damaged or a value has no key form. The tests send SQL
 * through the fixture's Execute and Select, and go around the engine with WithStore and Overwrite
 * to look at or replace the stored bytes. Opening the store again after a change or a refusal
 * shows what really reached it, as opposed to what the open database remembers.
 */
#include <gmock/gmock.h>

#include "database/statement.h"
#include "engine_fixture.h"
#include "platform/gbk.h"
#include "support/failure_log.h"

namespace zorvane {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using MicroFile = test::EngineTest;

TEST(MicroColumn, CodesKeyPartsThatFitAndRefusesTheRest) {
  // An integer is shifted by a power of ten so that negative values get digits too: at length 5
  // the shift is 10000, so 0 becomes 10000 and the range is -10000 to 89999. Length 1 has no shift
  // and takes 0 to 9 at most. From length 20 on the shift is 2 to the power 63, padded with zeros
  // on the left. Text is filled up with bytes of value 1. Dates and times keep their own width
  // whatever the length says.
  const struct {
    ValueClass valueClass;
    int length;
    const char* value;
    // Empty where the value has no key form, which must be told apart from a part that is merely
    // wrong.
    std::optional<std::string> part;
  } cases[] = {{ValueClass::Integer, 5, "0", "10000"},
               {ValueClass::Integer, 5, "-10000", "00000"},
               {ValueClass::Integer, 5, "89999", "99999"},
               {ValueClass::Integer, 5, "90000", {}},
               {ValueClass::Integer, 5, "-10001", {}},
               {ValueClass::Integer, 1, "7", "7"},
               {ValueClass::Integer, 1, "12", {}},
               {ValueClass::Integer, 1, "-3", {}},
               {ValueClass::Integer, 19, "8999999999999999999", "9999999999999999999"},
               {ValueClass::Integer, 20, "-9223372036854775808", "00000000000000000000"},
               {ValueClass::Integer, 20, "9223372036854775808", {}},
               {ValueClass::Integer, 22, "-1", "0009223372036854775807"},
               {ValueClass::Text, 4, "\xC7\xF2", "\xC7\xF2\1\1"},
               {ValueClass::Date, 0, "2005-02-03", "2005-02-03"},
               {ValueClass::Date, 10, "12005-02-03", {}},
               {ValueClass::Time, 3, "23:59:00", "23:59:00"}};
  for (const auto& [valueClass, length, value, part] : cases) {
    const CMicroColumn column{.valueClass = valueClass, .key = true, .keyLength = length};
    EXPECT_EQ(column.EncodeKeyPart(value), part) << value;
    if (part) {
      EXPECT_EQ(column.DecodeKeyPart(*part), value);
    }
  }
}

// The key parts follow the order of the columns in the table, id before name, although the primary
// key clause names them the other way round.
TEST_F(MicroFile, HoldsTheDictionaryAndTheRowsInTheirFormat) {
  Execute({"create table T (id integer(10), name varchar(4) not null default 'x', primary key(name,id));",
           "insert into t (id,name) values (' 05','ab')"});
  EXPECT_TRUE(WithStore([](FileStore& store) {
    EXPECT_EQ(store.GetStoreInfo()->description, "ssq");
    EXPECT_EQ(store.GetFile("\\dictionary\\table", "t"),
              "<esxml>\r\n<table name=\"t\">\r\n"
              R"(<field name="id" class="1" length="10" nullok="1" default="0" defaultvalue="" key="1" )"
              "keylength=\"10\">\r\n</field>\r\n"
              R"(<field name="name" class="0" length="4" nullok="0" default="1" defaultvalue="x" key="1" )"
              "keylength=\"4\">\r\n</field>\r\n</table>\r\n</esxml>\r\n");
    // The file name is the key: 5 + 1000000000 for integer(10), then "ab" filled up to four
    // characters. The content is each value after its length in four bytes, lowest byte first. The
    // value holds the normalised "5", not the " 05" of the statement.
    EXPECT_EQ(store.GetFile("\\table\\t", "1000000005ab\1\1"),
              "\1\0\0\0"
              "5"
              "\2\0\0\0"
              "ab"s);
  }));
  // The name is left out here, so its default has to complete the key.
  Execute({"insert into t (id) values ('6')"});
  EXPECT_EQ(Select("select * from t"), "5,ab|6,x");
}

TEST_F(MicroFile, OpensOnlyItsOwnKindWithASoundDictionary) {
  Execute({"create table t (a varchar(1), primary key(a))"});
  // A failed open also gives up the store that was open before: the table is gone and a statement
  // fails until the next successful open.
  EXPECT_FALSE(database_.Open(path_, "other"));
  EXPECT_FALSE(database_.HasTable("t"));
  EXPECT_FALSE(database_.Execute("create table u (a varchar(1), primary key(a))"));
  EXPECT_FALSE(database_.Open(path_, "ssq", "OTHER"));
  EXPECT_FALSE(database_.Open(folder_ / "missing.dat", "ssq"));
  ASSERT_TRUE(database_.Open(path_, "ssq"));
  EXPECT_TRUE(database_.HasTable("t"));

  const auto dictionary = [](const std::string& name, const std::string& fields) {
    return "<esxml><table name=\"" + name + "\">" + fields + "</table></esxml>";
  };
  const std::string field = R"(<any name="a" key="1" keylength="1"/>)";
  // In turn: no text, a cut tag, a table name that differs from the file's, no field, the same
  // field twice, a field of class 5 without key attributes, and a sound text made longer than
  // 1048576 bytes by trailing blanks.
  for (const std::string& text :
       {""s, "<esxml"s, dictionary("t", field), dictionary("u", ""), dictionary("u", field + field),
        dictionary("u", R"(<field name="a" class="5"/>)"),
        dictionary("u", field + std::string(1 << 20, ' '))}) {
    EXPECT_FALSE(Overwrite("\\dictionary\\table", "u", text)) << text.substr(0, 100);
  }
  // The same field as in the oversized text, so there only the length was at fault. It also shows
  // that the element need not be called "field" and may leave out most attributes.
  ASSERT_TRUE(Overwrite("\\dictionary\\table", "u", dictionary("u", field)));
  EXPECT_EQ(Select("select count(*) from u"), "0");
}

TEST_F(MicroFile, RefusesWhatItCouldNotReadBack) {
  // The widths of the key parts add up: 66 + 5 = 71 characters still work, 67 + 5 = 72 do not.
  // Such a table can be created all the same; it is the insert that is refused.
  Execute({"create table t (a varchar(2), primary key(a))",
           "create table longest (a varchar(66), b integer(5), primary key(a,b))",
           "create table too_long (a varchar(67), b integer(5), primary key(a,b))",
           "create table huge (a varchar(9999999999), b varchar(9999999999), primary key(a,b))",
           "insert into longest (a,b) values ('x','0')"});
  // The s suffix matters for the statements with a zero byte, as a plain literal would end there.
  // The other keys and table names would not survive as a file name in the store, 90000 does not
  // fit integer(5), and the last default makes the dictionary itself too long.
  for (const std::string& statement :
       {"insert into too_long (a,b) values ('x','0')"s, "insert into huge (a,b) values ('x','0')"s,
        "insert into longest (a,b) values ('y','90000')"s, "insert into t (a) values (' a')"s,
        "insert into t (a) values ('a ')"s, "insert into t (a) values ('..')"s,
        "insert into t (a) values ('\\\\')"s, "insert into t (a) values ('a\0')"s,
        "create table .. (a varchar(1), primary key(a))"s,
        "create table t\\u (a varchar(1), primary key(a))"s,
        "create table u (a varchar(1) default '\0', primary key(a))"s,
        "create table u (a varchar(1) default '" + std::string(1 << 20, 'x') + "', primary key(a))"}) {
    EXPECT_FALSE(database_.Execute(statement)) << statement.substr(0, 100);
  }
  ASSERT_TRUE(database_.Open(path_, "ssq"));
  EXPECT_EQ(Select("select * from t"), "");
  EXPECT_EQ(Select("select * from longest"), "x,0");
  // Both key columns are given, which would lead to a key of almost 20 billion characters; the
  // answer is no rows, neither a failure nor an attempt to build it.
  EXPECT_EQ(Select("select * from huge where a='1' and b='2'"), "");
}

TEST_F(MicroFile, TakesAKeyWhoseCharacterEndsInTheBackslashByte) {
  const std::string key = QuoteSqlValue("錦"_gbk);
  // In GBK the second byte of this character is the backslash that separates folders in the
  // store's paths, and that also escapes in SQL. The key has to survive quoting, the file name,
  // the lookup and the removal.
  Execute({"create table t (a varchar(4), b varchar(1), primary key(a))",
           "insert into t (a,b) values (" + key + ",'1')", "update t set b='2' where a=" + key});
  ASSERT_TRUE(database_.Open(path_, "ssq"));
  EXPECT_EQ(Select("select * from t"), "錦,2"_gbk);
  Execute({"delete from t where a=" + key});
  EXPECT_EQ(Select("select * from t"), "");
}

// A select leaves out a damaged row and goes on; a change that has to read it fails, and its file stays.
TEST_F(MicroFile, ADamagedRowIsLeftOutOfSelectsAndFailsOnlyTheChangesThatNeedIt) {
  Execute({"create table t (run varchar(1), n integer(2), v varchar, primary key(run,n))",
           "insert into t (run,n,v) values ('a','1','x')", "insert into t (run,n,v) values ('b','1','y')"});
  // The values of run and n only; the third value that the table needs is missing.
  const std::string twoValues =
      "\1\0\0\0b\1\0\0\0"
      "1"s;
  // Besides the empty file and the missing value: a length of 2 with one byte left, a length of
  // 2147483647, and one value more than the table has columns.
  for (const std::string& bytes : {""s, twoValues, twoValues + "\2\0\0\0y"s, twoValues + "\xFF\xFF\xFF\x7Fy",
                                   twoValues + "\0\0\0\0\0\0\0\0"s}) {
    // The name b11 is the key of run 'b' and n '1', as integer(2) stores 1 as 1 + 10.
    ASSERT_TRUE(Overwrite("\\table\\t", "b11", bytes));
    {
      // Three selects come upon the row, yet one line is expected: it is reported once, not at
      // each reading.
      test::CapturedFailureLog log(true);
      EXPECT_EQ(Select("select * from t"), "a,1,x");
      EXPECT_EQ(Select("select * from t where run='b' and n='1'"), "");
      EXPECT_EQ(Select("select count(*) from t where v>'a'"), "1");
      EXPECT_THAT(log.Lines(),
                  ElementsAre("zorvane: database: the row b11 of t cannot be read, and is left out"));
    }
    EXPECT_EQ(database_.CountUnreadableRows(), 1u);
    // The key finds the row, but an update must write back the values it does not change, so it
    // has to read them.
    EXPECT_FALSE(database_.Execute("update t set v='z' where run='b'"));
    EXPECT_FALSE(database_.Execute("delete from t where v='y'"));
    EXPECT_TRUE(WithStore([&](FileStore& store) { EXPECT_EQ(store.GetFile("\\table\\t", "b11"), bytes); }));
  }
  // Conditions on key columns are decided from the file name, so the damaged row is passed over,
  // or counted, without being read. In the two counts it is included, since n='1' and run='b' hold
  // by the key alone.
  EXPECT_EQ(Select("select v from t where run='a'"), "x");
  EXPECT_EQ(Select("select v from t where run<'b' and v='x'"), "x");
  EXPECT_EQ(Select("select count(*) from t where n='1'"), "2");
  EXPECT_EQ(Select("select count(*) from t where run='b' or v='x'"), "2");
  // Needs nothing but the key, which makes this the way to get rid of a damaged row.
  Execute({"delete from t where run='b'"});
  EXPECT_EQ(Select("select * from t"), "a,1,x");
  EXPECT_EQ(database_.CountUnreadableRows(), 0u);
}

TEST_F(MicroFile, ANewTableInheritsNoRowsOfAnInterruptedDrop) {
  constexpr std::string_view kCreate = "create table t (a varchar(1), primary key(a))";
  Execute({kCreate, "insert into t (a) values ('x')"});
  // Leaves what a drop would leave if it ended after the dictionary entry and before the rows.
  ASSERT_TRUE(WithStore([](FileStore& store) { EXPECT_TRUE(store.DeleteFile("\\dictionary\\table", "t")); }));
  Execute({kCreate});
  EXPECT_EQ(Select("select count(*) from t"), "0");
}

}  // namespace
}  // namespace zorvane
