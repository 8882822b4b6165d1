#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "database/open_database.h"
#include "support/test_lottery.h"

// Tests on a server run under scripts/with-mariadb, as scripts/test runs them; without it they fail.
namespace zorvane::test {

enum class Backend { Embedded, MariaDb };
inline constexpr Backend kBackends[] = {Backend::Embedded, Backend::MariaDb};
std::ostream& operator<<(std::ostream& out, Backend backend);

// How the tests' user reaches the server behind that socket.
ConnectionSettings ServerSettings(const std::filesystem::path& socket, std::string_view databaseName = {});

// An empty database of its own on a test server, dropped at the end of the scope.
class ServerDatabase {
 public:
  // On the server of scripts/with-mariadb. Both throw when the server does not answer.
  ServerDatabase();
  explicit ServerDatabase(std::filesystem::path socket);
  ~ServerDatabase();
  ServerDatabase(const ServerDatabase&) = delete;
  ServerDatabase& operator=(const ServerDatabase&) = delete;

  ConnectionSettings Settings() const { return ServerSettings(socket_, name_); }
  // Saves the settings in the installation's configuration, so that a program started on it uses them too.
  void Configure(TestLottery& lottery) const;
  // What the server's own command-line client prints for this SQL, in UTF-8: cells parted by tabs.
  std::string AskClient(std::string_view sql) const;

 private:
  bool ExecuteOnServer(std::string_view sql) const;

  std::filesystem::path socket_;
  std::string name_;
};

// The lottery's database, newly opened on either back end, with its tables and initial rows:
//   class MyTest : public testing::TestWithParam<test::Backend> {
//     test::TestLottery lottery;
//     test::TestDatabase database{lottery, GetParam()};
//   };
//   INSTANTIATE_TEST_SUITE_P(Both, MyTest, testing::ValuesIn(test::kBackends),
//   testing::PrintToStringParamName());
class TestDatabase {
 public:
  // Throws when it does not open. `lottery` must outlive it.
  explicit TestDatabase(TestLottery& lottery, Backend backend = Backend::Embedded);

  Database& operator*() const { return *database_; }
  Database* operator->() const { return database_.get(); }
  // Null for the embedded back end.
  const ServerDatabase* Server() const { return server_ ? &*server_ : nullptr; }

  // Lets go of the file or server, so that another program can use it, and takes it up again.
  void Close() { database_.reset(); }
  void Reopen();

  // The rows of a select, each with its cells joined by "|". Throws when the select fails.
  std::vector<std::string> Lines(std::string_view select) const;

 private:
  TestLottery& lottery_;
  std::optional<ServerDatabase> server_;
  CConnectionPool pool_;
  std::unique_ptr<Database> database_;
};

}  // namespace zorvane::test
