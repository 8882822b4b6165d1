/*
 * Gives a test a database on either back end behind the same Database interface. For the server, a
 * ServerDatabase creates a uniquely named database and writes its connection settings into the
 * lottery's configuration, from which OpenDatabase then connects. The embedded back end skips that
 * step and opens with the configuration as it is.
 */
#include "support/test_database.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "foundation/unique_key.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zorvane::test {
namespace {

std::filesystem::path SharedServerSocket() {
  const char* socket = std::getenv("ZORVANE_TEST_MARIADB");
  if (!socket) throw std::runtime_error("No database server: run this test through scripts/with-mariadb");
  return socket;
}

}  // namespace

// The header's example takes test names from this text, so it must stay free of blanks and
// punctuation.
std::ostream& operator<<(std::ostream& out, Backend backend) {
  return out << (backend == Backend::Embedded ? "Embedded" : "MariaDb");
}

ConnectionSettings ServerSettings(const std::filesystem::path& socket, std::string_view databaseName) {
  std::string source = "DRIVER={MariaDB Unicode};SOCKET=" + socket.string();
  // Without a name the connection selects no database, which creating one needs, as it does not
  // exist yet.
  if (!databaseName.empty()) source += ";DATABASE=" + std::string(databaseName);
  return {source, "zorvane", "test"};
}

ServerDatabase::ServerDatabase() : ServerDatabase(SharedServerSocket()) {}

ServerDatabase::ServerDatabase(std::filesystem::path socket)
    : socket_(std::move(socket)), name_("test_" + MakeUniqueKey(UniqueKeyKind::Guid)) {
  // When this throws, the destructor does not run, so nothing is dropped that was not created.
  if (!ExecuteOnServer("create database " + name_)) {
    throw std::runtime_error("No database server answers at " + socket_.string());
  }
}

ServerDatabase::~ServerDatabase() { ExecuteOnServer("drop database " + name_); }

void ServerDatabase::Configure(TestLottery& lottery) const {
  CCoreEnvironment& environment = lottery.Environment();
  const ConnectionSettings settings = Settings();
  environment.Config()
      .FindNode("application")
      ->SetAttribute("databaseconnectionstring", settings.connectionString)
      .SetAttribute("databaseuser", settings.user)
      .SetAttribute("databasepassword", settings.password);
  // Saving serves programs started later; reading again brings the changed document into this
  // environment's own settings.
  if (!environment.SaveConfig() || !environment.ReadSettings()) {
    throw std::runtime_error("The connection settings could not be saved");
  }
}

std::string ServerDatabase::AskClient(std::string_view sql) const {
  const ScratchFolder folder;
  const ConnectionSettings settings = Settings();
  // The SQL travels through a file, so quotes or line breaks in it never meet the shell. The
  // client needs the password joined to -p without a blank.
  const std::string command = "mariadb --no-defaults --default-character-set=utf8mb4 -N --raw -S '" +
                              socket_.string() + "' -u" + settings.user + " -p" + settings.password + " " +
                              name_ + " <'" + (folder / "in").string() + "' >'" + (folder / "out").string() +
                              "'";
  if (!ReplaceFile(folder / "in", sql) || std::system(command.c_str()) != 0) {
    throw std::runtime_error("The client refused: " + std::string(sql));
  }
  return ReadWholeFile(folder / "out").value();
}

bool ServerDatabase::ExecuteOnServer(std::string_view sql) const {
  const auto connection = CDatabaseConnection::Connect(ServerSettings(socket_));
  return connection && connection->Execute({std::string(sql)});
}

TestDatabase::TestDatabase(TestLottery& lottery, Backend backend) : lottery_(lottery) {
  // The settings must be in place before Reopen connects. Members die in reverse order, so
  // database_ is gone before server_ drops what it was using.
  if (backend == Backend::MariaDb) server_.emplace().Configure(lottery);
  Reopen();
}

void TestDatabase::Reopen() {
  // The old database is released before the new one opens. If opening throws, database_ stays null
  // and must not be used until a later Reopen succeeds.
  Close();
  OpenedDatabase opened = OpenDatabase(lottery_.Environment(), pool_);
  if (!opened.ready) throw std::runtime_error("The lottery's database did not open");
  database_ = std::move(opened.database);
}

std::vector<std::string> TestDatabase::Lines(std::string_view select) const {
  const std::optional<SelectResult> result = database_->Query(Statement(select));
  if (!result) throw std::runtime_error("Failed: " + std::string(select));
  std::vector<std::string> lines;
  for (const CDataRow& row : result->rows) lines.push_back(Join(row.values, "|"));
  return lines;
}

}  // namespace zorvane::test
