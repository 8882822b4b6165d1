#pragma once

#include <gtest/gtest.h>

#include <string>

#include "database/embedded/micro_database.h"
#include "database/embedded/micro_recordset.h"
#include "foundation/store/file_store.h"
#include "platform/text.h"
#include "support/paths.h"

namespace zorvane::test {

// The result of a select as "a,b|c,d", or "failed".
inline std::string SelectText(CMicroDatabase& database, std::string_view select) {
  CMicroRecordset recordset(database);
  if (!recordset.Open(select)) return "failed";
  std::vector<std::string> lines;
  for (const CDataRow& row : recordset.TakeRows()) lines.push_back(Join(row.values, ","));
  return Join(lines, "|");
}

// An empty embedded database, and a way to look at its file from below.
class EngineTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(database_.Create(path_, "ssq")); }

  void Execute(std::initializer_list<std::string_view> statements) {
    for (const std::string_view statement : statements)
      EXPECT_TRUE(database_.Execute(statement)) << statement;
  }
  std::string Select(std::string_view select) { return SelectText(database_, select); }

  // Closes the database, lets `work` at its store, and answers whether the database opens again.
  bool WithStore(const std::function<void(FileStore&)>& work) {
    EXPECT_TRUE(database_.Close());
    FileStore store(kSmallBlocks);
    EXPECT_EQ(store.Open(path_, "ZARIVAZ"), StoreResult::Ok);
    work(store);
    store.Close();
    return database_.Open(path_, "ssq");
  }
  bool Overwrite(std::string_view folder, std::string_view name, std::string_view bytes) {
    return WithStore(
        [&](FileStore& store) { EXPECT_TRUE(store.PutFile(folder, name, bytes, IfExists::Replace)); });
  }

  ScratchFolder folder_;
  const std::filesystem::path path_ = folder_ / "ssq.dat";
  CMicroDatabase database_;
};

}  // namespace zorvane::test
