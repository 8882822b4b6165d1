// Links: exchange
// A history script as the history page runs it on the shipped kind's tables, which hold a rule, a pick run
// and draws. Whatever the script holds, no table but the history changes, no table is made or dropped, and
// the history holds only whole draws, each period once.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/embedded_database.h"
#include "database/open_database.h"
#include "database/sql_builders.h"
#include "exchange/files/sql_script.h"
#include "exchange/records/draw_admission.h"
#include "model/schema/table_schema.h"
#include "shipped_kind.h"

namespace zorvane {
namespace {

using fuzz::ShippedKind;

void Require(bool condition) {
  if (!condition) std::abort();
}

// Every row of every table but the history.
std::vector<std::vector<std::vector<std::string>>> OtherTables(Database& database,
                                                               const LotteryContext& lottery) {
  std::vector<std::vector<std::vector<std::string>>> tables;
  for (const CTableSchema& table : lottery.schemas.Tables()) {
    if (table.GetKey() == table_key::kHistory) continue;
    auto rows = database.Query(BuildSelectSql(table));
    Require(rows.has_value());
    auto& cells = tables.emplace_back();
    for (CDataRow& row : rows->rows) cells.push_back(std::move(row.values));
  }
  return tables;
}

struct Scene {
  Scene() {
    Require(database.OpenOrCreate(kind.Root() / "fuzz.db", ShippedKind::kCode) &&
            CreateMissingTables(database, kind.Context()));
    for (const char* insert :
         {"insert into ssq_rule (aid,id,name) VALUES('r','1','rule');",
          "insert into ssq_choose (aid,id,description) VALUES('c','1','run');",
          "insert into ssq_choose_detail (aid,id,iid,oid,class) VALUES('d','1','1','1','1000');"})
      Require(database.ExecuteSql(insert));
    others = OtherTables(database, kind.Context());
  }

  ShippedKind kind{"script"};
  EmbeddedDatabase database;
  const CTableSchema& history = *kind.Context().schemas.FindTable(table_key::kHistory);
  const std::filesystem::path file = kind.Root() / "draws.sql";
  std::vector<std::vector<std::vector<std::string>>> others;
};

}  // namespace
}  // namespace zorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  static Scene scene;
  std::ofstream(scene.file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), size);
  DrawAdmission draws(scene.kind.Context(), HeldDraws());
  [[maybe_unused]] const ScriptOutcome outcome =
      RunSqlScript(scene.file, scene.history, scene.database, draws);
  Require(OtherTables(scene.database, scene.kind.Context()) == scene.others);
  const auto stored = scene.database.Query(BuildSelectSql(scene.history));
  Require(stored.has_value() && scene.database.CountUnreadableRows() == 0);
  DrawAdmission again(scene.kind.Context(), HeldDraws());
  for (const CDataRow& row : stored->rows) {
    std::vector<ColumnValue> values;
    for (const CFieldSchema& field : scene.history.Fields())
      values.push_back({field.name, row.GetValue(scene.history.PositionOfField(field.name))});
    Require(!row.GetValue(1).empty() && again.Admit(values) == DrawAdmission::Verdict::Admitted);
  }
  Require(scene.database.GetMicroDatabase().HasTable("ssq_history"));
  Require(scene.database.ExecuteSql("delete from ssq_history;"));
  return 0;
}
