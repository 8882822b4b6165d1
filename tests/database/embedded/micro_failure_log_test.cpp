#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>

#include "engine_fixture.h"
#include "support/failure_log.h"

namespace zorvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MicroFailureLog : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Execute({"create table t (id integer(10) not null, name varchar(20), primary key(id));",
             "insert into t (id,name) values ('5','a')"});
  }
};

TEST_F(MicroFailureLog, ARefusedStatementSaysWhyInOneLineOnlyWhenAsked) {
  const struct {
    const char* statement;
    const char* why;
  } cases[] = {
      {"insert into t (id,name) values ('05','again')",
       "zorvane: database: insert into t: a row with its key exists"},
      {"insert into u (id) values ('1')", "zorvane: database: there is no table u"},
      {"insert into t (id,z) values ('1','1')",
       "zorvane: database: insert into t: an unknown column or a key that cannot be stored"},
      {"inserts into t (id) values ('1')",
       "zorvane: database: cannot read the statement: inserts into t (id) values ('1')"},
      {"create table t (a varchar(1), primary key(a))", "zorvane: database: the table t exists"},
  };
  for (const auto& [statement, why] : cases) {
    {
      test::CapturedFailureLog log(true);
      EXPECT_FALSE(database_.Execute(statement));
      EXPECT_THAT(log.Lines(), ElementsAre(why)) << statement;
    }
    test::CapturedFailureLog log(false);
    EXPECT_FALSE(database_.Execute(statement));
    EXPECT_THAT(log.Lines(), IsEmpty()) << statement;
  }
  EXPECT_EQ(Select("select * from t"), "5,a");
}

TEST_F(MicroFailureLog, ADatabaseThatDoesNotOpenSaysWhyOnlyWhenAsked) {
  ASSERT_TRUE(database_.Close());
  const std::filesystem::path notAStore = folder_ / "dlt.dat";
  std::ofstream(notAStore) << "not a database";
  const struct {
    std::filesystem::path path;
    const char* kind;
    const char* why;
  } cases[] = {
      {notAStore, "dlt", "it cannot be read as a database"},
      {path_, "dlt", "it holds another lottery kind"},
  };
  for (const auto& [path, kind, why] : cases) {
    {
      test::CapturedFailureLog log(true);
      EXPECT_FALSE(database_.Open(path, kind));
      EXPECT_THAT(log.Lines(),
                  ElementsAre(fmt::format("zorvane: database: opening {}: {}", path.string(), why)));
    }
    test::CapturedFailureLog log(false);
    EXPECT_FALSE(database_.Open(path, kind));
    EXPECT_THAT(log.Lines(), IsEmpty());
  }
  test::CapturedFailureLog log(true);
  EXPECT_TRUE(database_.Open(path_, "ssq"));
  EXPECT_THAT(log.Lines(), IsEmpty());
}

}  // namespace
}  // namespace zorvane
