/*
 * Checks the SQL of the embedded database: which statements it accepts, what they do to the rows,
 * how values are normalised and how a recordset walks through an answer. The fixture fills one
 * small table before each test, and the tests compare the text that Select makes of an answer,
 * columns joined by commas and rows by bars, or "failed" for a refused select. The last test
 * compares random conditions with an equivalent form that cannot use the key.
 */
#include <fmt/format.h>

#include <random>

#include "database/statement.h"
#include "engine_fixture.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

// The rows of the table t that the tests start from. The statements that make them also cover
// spellings that must be accepted: capitals, missing or extra blanks, line breaks and a closing
// semicolon.
class MicroStatement : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // In the last insert name is given twice and the later value counts. Leaving name out gives
    // its default x, while n has none and stays empty.
    Execute(
        {"create table t (id integer(10) not null, name varchar(20) default 'x', n integer, primary "
         "key(id));",
         "INSERT INTO T (Id, NAME ,n) VALUES ('10', 'Ab' ,'2');", "insert into t(id,n)values('5','10')",
         " \r\n insert into t (id,name,name) values ('-3','lost','ab') ; "});
  }

  // In key order, which for integers is the order of the numbers: -3 is stored as 0999999997,
  // before 1000000005 for 5.
  static constexpr std::string_view kAllRows = "-3,ab,|5,x,10|10,Ab,2";
};

TEST_F(MicroStatement, AFailedStatementChangesNothing) {
  // Many of these differ from an accepted statement in one detail only, such as a value without
  // quotes. The key '05' is the 5 that is there already, and an update may not set a key column.
  // Groups must be joined by the other word than the one used inside them.
  for (const char* statement : {"",
                                "inserts into t (id) values ('1')",
                                "select * from t",
                                "insert into t (id) values (1)",
                                "insert into t (id,n) values ('1')",
                                "insert into t (id) values ('1','2')",
                                "insert into t () values ()",
                                "insert into t (id) values ('1'",
                                "insert into t (id) values ('1\\",
                                "insert into t (id) values ('1');;",
                                "insert into t (id,name) values ('05','again')",
                                "insert into t (id,z) values ('1','1')",
                                "insert into u (id) values ('1')",
                                "update t set n=1",
                                "update t set n='1', id='7'",
                                "update t set z='1'",
                                "update t set n='1' where z='1'",
                                "update t set n='1',",
                                "delete from t where",
                                "delete from t x",
                                "delete from t where id='5' and n='10' or n='2'",
                                "delete from t where (id='5' or n='1') or (n='2')",
                                "delete from t where (id='5'",
                                "delete from t where id='5')",
                                "delete from t where id='5' or (n='2')",
                                "delete from t where (id='5') or n='2'",
                                "delete from t where id<>'5'",
                                "delete from t where id='5' and id='10'",
                                "delete from t where (id='5' order by id",
                                "delete from t where id='5'; delete from t",
                                "truncate t",
                                "truncate table u",
                                "drop table u",
                                "drop table t x",
                                "create table t (a varchar(1), primary key(a))",
                                "create table u (a varchar(1))",
                                "create table u (a integer null, primary key(a))",
                                "create table u (a blob, primary key(a))",
                                "create table u (a integer default '0' not null, primary key(a))",
                                "create table u (primary key(a))",
                                "create table u (a date, a time, primary key(a))",
                                "create table u (a date, primary key(a), b time)",
                                "create table u (a varchar(-1), primary key(a))"}) {
    EXPECT_FALSE(database_.Execute(statement)) << statement;
  }
  // The statement is valid by itself; it is refused because the caller allows inserts only.
  EXPECT_FALSE(database_.Execute("delete from t", StatementKind::Insert));
  EXPECT_FALSE(database_.HasTable("u"));
  // The proof for the whole list: a statement with a good beginning, such as a delete followed by
  // a second one, must not have carried out that part.
  EXPECT_EQ(Select("select * from t"), kAllRows);
}

TEST_F(MicroStatement, Selects) {
  // Numbers are compared as numbers, so 2 comes before 10 and the empty value before both. The
  // spelling of the operator matters: LIKE in capitals tells upper from lower case, any other
  // spelling does not. A value too wide for the key finds nothing but is no error, and a complete
  // key does not spare a row the remaining conditions.
  const std::pair<const char*, const char*> cases[] = {
      {"select n,id from t", ",-3|2,10|10,5"},
      {"select name from t;", "Ab|ab|x"},
      {"select 'k', id from t order by id desc", "k,10|k,5|k,-3"},
      {"select id,name from t order by name desc, id desc, name", "10,Ab|-3,ab|5,x"},
      {"select id from t where id>'3' and name!='x'", "10"},
      {"select id from t where id=='5' or name='ab'", "-3|5"},
      {"select id from t where(id>='5' and n<'3')or(id<='-3')", "-3|10"},
      {"select id from t where (id='5' or id='10') and (n='2')", "10"},
      {"select id from t where (id>'0' order by id desc", "10|5"},
      {"select id from t where name Like 'a%'", "-3|10"},
      {"select id from t where name LIKE 'a%'", "-3"},
      {"select id from t where id like '1%'", "10"},
      {"select id from t where id='5' and id='5'", "5"},
      {"select id from t where id='99999999999'", ""},
      {"select COUNT(*) from t", "3"},
      {"select count(id) from t where n>'1'", "2"},
      {"select count(*) from t where id='5' and name='x'", "1"},
      {"select count(*) from t where id='5' and name='y'", "0"},
      {"select count(*) from t where id='6' and name='x'", "0"}};
  for (const auto& [select, rows] : cases) EXPECT_EQ(Select(select), rows) << select;

  // A select may not name a column twice, mix the star or a count with other columns, or order by
  // a column that it does not select. Two different values for the key column fail, while the same
  // value twice was accepted above.
  for (const char* select :
       {"select", "select *", "select * from u", "select z from t", "select *, id from t",
        "select id, id from t", "select count(*), id from t", "select count(*) from t order by count(*)",
        "select name from t order by id", "select * from t order by id asc", "select * from t where z='1'",
        "select * from t where id='5' and id='6'"}) {
    EXPECT_EQ(Select(select), "failed") << select;
  }
}

TEST_F(MicroStatement, UpdatesDeletesAndDrops) {
  // Of the two values for n the last counts, and ' 07x' is read as 7. Changing or deleting a row
  // that does not exist succeeds.
  Execute({"update t set n='1', n=' 07x' where name like 'AB'",
           "update t set name='no' where id='6' and n='1'", "delete from t where id='6'"});
  EXPECT_EQ(Select("select * from t"), "-3,ab,7|5,x,10|10,Ab,7");
  // Row 5 stays because its n is 10. Text keeps its blanks, unlike the number above.
  Execute({"delete from t where id<'6' and n='7'", "update t set name = ' y '"});
  EXPECT_EQ(Select("select * from t"), "5, y ,10|10, y ,7");
  for (const char* emptying : {"delete from t;", "truncate table t"}) {
    // Each way of emptying gets a row of its own to remove, otherwise the second would run on an
    // empty table.
    Execute({"insert into t (id) values ('1')", emptying});
    EXPECT_EQ(Select("select count(*) from t"), "0");
  }
  // Outside a literal, Chinese text is blank.
  Execute({"drop table t表"_gbk});
  // Opened again, so that the answer comes from the store.
  ASSERT_TRUE(database_.Open(path_, "ssq"));
  EXPECT_FALSE(database_.HasTable("t"));
}

// Padded to its width, an empty key part would still make a key, and every later such row would clash with
// it.
TEST_F(MicroStatement, RefusesARowWhoseKeyColumnIsLeftOutOrEmptyOnEveryWay) {
  Execute({"create table k (a varchar(8) not null, b integer(4), v varchar(8), primary key(a,b))"});
  for (const char* insert : {"insert into k (v) values ('x')", "insert into k (a,v) values ('a','x')",
                             "insert into k (a,b,v) values ('','1','x')",
                             "insert into k (b,a) values ('1','')", "insert into k (a,b) values ('a','')"}) {
    EXPECT_FALSE(database_.Execute(insert)) << insert;
  }
  // The second row lacks b. The answer 1 counts the row before it, and the third is not stored
  // although it is complete: the work ends at the first refused row, and what went in before
  // stays.
  const std::vector<CMicroValueList> rows = {
      {{"a", "a"}, {"b", "1"}}, {{"a", "b"}}, {{"a", "c"}, {"b", "3"}}};
  EXPECT_EQ(database_.InsertRows("k", rows), 1u);
  CMicroTable definition("m");
  ASSERT_TRUE(definition.AddColumn(CMicroColumn{.name = "a", .length = 8, .keyLength = 8}) &&
              definition.SetKey("a"));
  // Initial rows are treated differently: the one with the empty key is left out and the table is
  // still made.
  ASSERT_TRUE(database_.CreateTable(definition, std::vector<CMicroValueList>{{{"a", "x"}}, {{"a", ""}}}));
  EXPECT_EQ(Select("select * from k"), "a,1,");
  EXPECT_EQ(Select("select * from m"), "x");
}

TEST_F(MicroStatement, NormalisesAllButText) {
  // A quote, a backslash, a character whose second byte is a backslash, and a length far beyond
  // the varchar(1) of the column, which must all come back unchanged.
  const std::string text = "O'a\\b錦"_gbk + std::string(100'000, 'r');
  // Each part of a date or time is moved into its range by itself: 1850-13-40 becomes 1900-12-31
  // and 25:61:-4 becomes 23:59:00. An integer without digits becomes 0, but a blank one stays
  // empty. In SQL a backslash stands for the character after it, so \n is the letter n.
  Execute(
      {"create table v (k varchar(4), i integer, dt datetime, d date, t time, s varchar(1), primary key(k))",
       "insert into v (k,i,dt,d,t) values ('abcdef','x','2005-2-3 4','1850-13-40','25:61:-4')",
       "insert into v (k,i,dt,d,t,s) values ('b',' ',' ','','','\\n')"});
  EXPECT_EQ(Select("select * from v"), "abcdef,0,2005-02-03 04:00:00,1900-12-31,23:59:00,|b,,,,,n");
  // The literal is normalised like the stored value, to 09:00:00. Compared as it is written,
  // '9:0:0' would come after 23:59:00 and find nothing.
  EXPECT_EQ(Select("select k from v where t>'9:0:0'"), "abcdef");
  Execute({"update v set s=" + QuoteSqlValue(text) + " where k='abcdef' and i='0'"});
  EXPECT_EQ(Select("select s from v where dt='2005-02-03 4:0:0'"), text);
}

TEST_F(MicroStatement, ARecordsetWalksForwardAndRunsAgain) {
  CMicroRecordset recordset(database_);
  // There is no earlier select yet that an empty text could run again.
  EXPECT_FALSE(recordset.Open("", CMicroRecordset::OpenMode::Run));
  // Compiling settles the columns but reads no rows, hence the recordset is at its end at once.
  ASSERT_TRUE(recordset.Open("select 'k', ID from t", CMicroRecordset::OpenMode::Compile));
  EXPECT_EQ(recordset.ColumnNames(), (std::vector<std::string>{"1\x01", "id"}));
  EXPECT_EQ(recordset.GetColumnInfo(2), "");
  EXPECT_TRUE(recordset.IsEOF());

  // Deleted between compiling and running: the run must read the rows anew and no longer find 5.
  Execute({"delete from t where id='5'"});
  ASSERT_TRUE(recordset.Open("", CMicroRecordset::OpenMode::Run));
  // Columns count from 0 here, so 1 is the id and 2 lies past the end, which gives an empty text.
  EXPECT_EQ(recordset.GetValue(1), "-3");
  EXPECT_EQ(recordset.GetValue(2), "");
  recordset.MoveNext();
  EXPECT_EQ(recordset.GetRow()->values, (std::vector<std::string>{"k", "10"}));
  recordset.MoveNext();
  // One step past the end, which must do no harm.
  recordset.MoveNext();
  EXPECT_FALSE(recordset.GetRow());
  EXPECT_TRUE(recordset.TakeRows().empty());

  // The compiled select refers to a column that the new table lacks, so it may not run on it. The
  // failed open then leaves no columns of the earlier select behind.
  Execute({"drop table t", "create table t (other date, primary key(other))"});
  EXPECT_FALSE(recordset.Run());
  EXPECT_FALSE(recordset.Open("select id from t"));
  EXPECT_EQ(recordset.GetColumnCount(), 0);
}

// A clause of two groups is always decided from the rows, so the same group twice is the plain answer.
TEST_F(MicroStatement, TheKeyShortcutsAgreeWithReadingEveryRow) {
  // The key clause lists the columns in another order than the table does, and v stands between
  // them without belonging to the key.
  Execute({"create table p (a varchar(3), v integer, b integer(2), c integer(2), primary key(c,b,a))"});
  // 1 and 01 are the same number in b and c but different texts in a. 100 does not fit integer(2),
  // whose highest value is 89, and the empty value makes no key.
  const char* const values[] = {"", "-1", "1", "01", "10", "11", "100"};
  std::mt19937 random(7);
  const auto any = [&](const auto& choices) { return choices[random() % std::size(choices)]; };
  for (int i = 0; i < 200; ++i) {
    // Refusals are expected, for duplicate keys as well as for values that make no key; the rows
    // that go in are enough.
    std::ignore = database_.InsertRow(
        "p", {{"a", any(values)}, {"b", any(values)}, {"c", any(values)}, {"v", any(values)}});
  }
  // Equality is repeated so that complete keys, the case the shortcuts are for, come up often.
  const char* const relations[] = {"=", "=", "=", "=", "!=", "<", ">="};
  int answered = 0;
  for (int i = 0; i < 500; ++i) {
    std::vector<std::string> conditions{fmt::format("a{}'{}'", any(relations), any(values))};
    for (const char* column : {"b", "c", "v"}) {
      if (random() % 3 != 0)
        conditions.push_back(fmt::format("{}{}'{}'", column, any(relations), any(values)));
    }
    // The order of the conditions must not matter to how a key is recognised.
    std::shuffle(conditions.begin(), conditions.end(), random);
    const bool joinedByAnd = i % 4 != 0;
    const std::string group = Join(conditions, joinedByAnd ? " and " : " or ");
    // The outer word is the opposite of the inner one, as the same word in both places would be
    // refused.
    const std::string expected =
        Select(fmt::format("select * from p where ({0}) {1} ({0})", group, joinedByAnd ? "or" : "and"));
    ASSERT_NE(expected, "failed");
    ASSERT_EQ(Select("select * from p where " + group), expected) << group;
    answered += !expected.empty();
  }
  // Guards against a test that passes because nearly every answer is empty.
  EXPECT_GT(answered, 200);
}

}  // namespace
}  // namespace zorvane
