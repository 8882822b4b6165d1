/*
 * Checks the access to a database server over ODBC, from the connection text through the
 * connection pool to the database object that stores work and names what went wrong. Most tests
 * get a database of their own from ServerDatabase and use AskClient as a second, independent view
 * of what the server holds. Helper classes provide what a shared server cannot: a port that never
 * answers, a user with few rights, and a server that may be stopped or run out of disk space. The
 * tests with failures usually end by checking that the same object works again afterwards.
 */
#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <future>
#include <list>
#include <optional>
#include <set>
#include <stdexcept>

#include "database/odbc/odbc_database.h"
#include "database/sql_builders.h"
#include "foundation/unique_key.h"
#include "model/environment/core_environment.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "support/failure_log.h"
#include "support/small_disk.h"
#include "support/test_database.h"

namespace zorvane {
namespace {

using namespace std::chrono_literals;
using testing::Each;

TEST(OdbcConnection, QuotesTheUserAndThePassword) {
  // The leading mark that selects ODBC is recognised in any case and removed, as the driver does
  // not know it.
  EXPECT_EQ(ConnectionText({"oDbC;DSN=lotto", "u", "p"}), "DSN=lotto;UID=u;PWD=p");

  const test::ServerDatabase server;
  // A semicolon ends a setting in a connection text and a closing brace ends a quoted one. Put in
  // as they are, these two would turn into settings of their own, here a different user.
  server.AskClient("create or replace user 'odd;user'@localhost identified by 'a};UID=root;{b'");
  ConnectionSettings settings = server.Settings();
  // The new user has no rights on the test's database, so the connection must not ask for it.
  settings.connectionString.erase(settings.connectionString.find(";DATABASE"));
  settings.user = "odd;user";
  // The password is still that of the other user. The refusal shows that the success below depends
  // on the right password.
  EXPECT_FALSE(CDatabaseConnection::Connect(settings));
  settings.password = "a};UID=root;{b";
  EXPECT_TRUE(CDatabaseConnection::Connect(settings));
}

TEST(OdbcConnection, AsksTheDriverOnlyWhatTheSettingsLeaveOpen) {
  // A default is added only for an option that the text does not set itself, whatever its case and
  // the blanks around the equals sign. In the last case the word "option" occurs only inside
  // values, which must not count.
  const struct {
    const char* source;
    const char* options;
  } cases[] = {
      {"DSN=lotto", ";OPTION=2;CONN_TIMEOUT=5;READ_TIMEOUT=60;WRITE_TIMEOUT=60"},
      {"DSN=lotto;option = 3; Read_Timeout=9", ";CONN_TIMEOUT=5;WRITE_TIMEOUT=60"},
      {"DSN=myoption;SERVER=options", ";OPTION=2;CONN_TIMEOUT=5;READ_TIMEOUT=60;WRITE_TIMEOUT=60"},
  };
  for (const auto& [source, options] : cases) EXPECT_EQ(DriverOptions({source, "u", "p"}), options) << source;
}

TEST(OdbcConnection, TellsTheFailureLogWhatTheDriverRefusedButNeverThePassword) {
  using testing::AllOf;
  using testing::ElementsAre;
  using testing::HasSubstr;
  using testing::Not;
  using testing::StartsWith;
  const test::ServerDatabase server;
  ConnectionSettings settings = server.Settings();
  settings.password = "wrong-secret-4711";
  {
    // 28000 and 42S02 are the standard SQL states for a refused login and a missing table. The log
    // carries the driver's words too, so the password must be shown not to be among them.
    test::CapturedFailureLog log(true);
    EXPECT_FALSE(CDatabaseConnection::Connect(settings));
    EXPECT_THAT(log.Lines(), ElementsAre(AllOf(StartsWith("zorvane: odbc: connecting: 28000: "),
                                               HasSubstr("denied"), Not(HasSubstr("wrong-secret-4711")))));
  }
  const auto connection = CDatabaseConnection::Connect(server.Settings());
  ASSERT_TRUE(connection);
  {
    test::CapturedFailureLog log(true);
    EXPECT_FALSE(connection->Execute({"select * from no_such_table"}));
    EXPECT_THAT(log.Lines(),
                ElementsAre(AllOf(StartsWith("zorvane: odbc: 42S02: "), HasSubstr("no_such_table"))));
  }
  // With the capture made with false, the same failure has to leave no line.
  test::CapturedFailureLog log(false);
  EXPECT_FALSE(CDatabaseConnection::Connect(settings));
  EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

TEST(OdbcConnection, TalksUtf8WhateverTheDataSourceNames) {
  const test::ServerDatabase server;
  server.AskClient("create table t (a text) charset utf8mb4");
  ConnectionSettings settings = server.Settings();
  // Names another character set on purpose. The text has to reach the server intact all the same:
  // the client reads it as UTF-8, and the query gives it back in GBK.
  settings.connectionString += ";CHARSET=gbk";
  CConnectionPool pool;
  OdbcDatabase database(pool, settings);
  ASSERT_TRUE(database.Execute(InsertStatement("t", {{"a", "錦'"_gbk}})));
  EXPECT_EQ(server.AskClient("select a from t"), "錦'\n");
  EXPECT_EQ(database.Query(Statement("select a from t")).value().rows.at(0).GetValue(1), "錦'"_gbk);
}

// Tells connections apart by the number that the server gives them, so that a test can see whether
// a lease got an old connection or a new one.
class ConnectionPool : public testing::Test {
 protected:
  // The server's number for the connection.
  static std::string Id(CDatabaseConnection& connection) {
    std::string id;
    std::vector<ResultColumn> columns;
    // Takes the value of the first column; in a CDataRow columns count from 1.
    const auto keep = [&id](const CDataRow& row) { return !(id = row.GetValue(1)).empty(); };
    EXPECT_TRUE(connection.Select({"select connection_id()"}, columns, keep));
    return id;
  }
  // The lease is a temporary that ends with this statement, so the connection is back in the pool
  // before the caller goes on.
  std::string NextId() { return Id(*pool.Acquire(server.Settings())); }

  // Declared before the pool and therefore destroyed after it, so the pool's connections end while
  // their database is still there.
  test::ServerDatabase server;
  CConnectionPool pool;
};

TEST_F(ConnectionPool, ReusesAConnectionUntilItFails) {
  const std::string first = NextId();
  EXPECT_EQ(NextId(), first);
  // After a failed statement the connection is not kept, as the count of 0 shows.
  EXPECT_FALSE(pool.Acquire(server.Settings())->Execute({"nonsense"}));
  EXPECT_EQ(pool.GetConnectionCount(), 0);

  const std::string second = NextId();
  EXPECT_NE(second, first);
  // Asking for another database drops the idle connection to the first: the count stays at 1
  // instead of rising to 2. Settings that reach no server drop the idle one as well.
  const test::ServerDatabase other;
  EXPECT_NE(Id(*pool.Acquire(other.Settings())), second);
  EXPECT_EQ(pool.GetConnectionCount(), 1);
  EXPECT_FALSE(pool.Acquire({"DSN=absent", "u", "p"}));
  EXPECT_EQ(pool.GetConnectionCount(), 0);
}

TEST_F(ConnectionPool, MakesCallersWaitWhileAllAreLeased) {
  std::list<CConnectionPool::Lease> leases;
  // A pool of the default size grants 20 leases at once, and the next caller has to wait.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(leases.emplace_back(pool.Acquire(server.Settings())));
  const std::string released = Id(*leases.front());
  auto waiter = std::async(std::launch::async, [this] { return NextId(); });
  // A timeout here means that the caller is still waiting. After the release it must get the very
  // connection that was given back.
  EXPECT_EQ(waiter.wait_for(50ms), std::future_status::timeout);
  leases.pop_front();
  EXPECT_EQ(waiter.get(), released);

  // Closing waits for the leases too, so no connection is closed while somebody works with it.
  auto closer = std::async(std::launch::async, [this] { pool.CloseAll(); });
  EXPECT_EQ(closer.wait_for(50ms), std::future_status::timeout);
  leases.clear();
  closer.get();
  EXPECT_EQ(pool.GetConnectionCount(), 0);
}

TEST_F(ConnectionPool, HoldsSixteenConnectionsAtLeast) {
  // The 5 asked for is raised to 16, so sixteen leases are granted without waiting and the
  // seventeenth waits.
  CConnectionPool small(5);
  std::list<CConnectionPool::Lease> leases;
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(leases.emplace_back(small.Acquire(server.Settings())));
  auto waiter = std::async(std::launch::async, [&] { return bool(small.Acquire(server.Settings())); });
  EXPECT_EQ(waiter.wait_for(50ms), std::future_status::timeout);
  leases.pop_back();
  EXPECT_TRUE(waiter.get());
  EXPECT_EQ(small.GetConnectionCount(), 16);
}

TEST_F(ConnectionPool, ReportsWhatALostConnectionDidNotCommit) {
  server.AskClient("create table t (a integer)");
  auto lease = pool.Acquire(server.Settings());
  ASSERT_TRUE(lease->Execute({"insert into t values (1)"}));
  // The insert has succeeded but is not committed. When the server ends the connection it undoes
  // it, and the commit must say so.
  server.AskClient("kill " + Id(*lease));
  EXPECT_FALSE(lease.Commit());

  const Statement insert = InsertStatement("t", {{"a", "1"}});
  // The second statement ends its own connection. The insert before it is lost with the
  // transaction and the one after it is not stored either, so all three must be reported as
  // failed.
  const std::vector batch{insert, Statement("kill connection_id()"), insert};
  EXPECT_THAT(OdbcDatabase(pool, server.Settings()).ExecuteBatch(batch), Each(false));
  EXPECT_EQ(server.AskClient("select count(*) from t"), "0\n");
}

// The loser of a deadlock loses the whole transaction, so a batch reports its earlier statements as
// failed too; the statements after it run anew.
TEST_F(ConnectionPool, CountsTheWholeTransactionOfADeadlockLoserAsFailed) {
  // The table w serves only to give the other transaction more changed rows.
  server.AskClient(
      "create table t (k integer primary key, v integer); insert into t values (1,0),(2,0);"
      "create table w (n integer)");
  auto holder = pool.Acquire(server.Settings());
  ASSERT_TRUE(holder->Execute({"update t set v=1 where k=1"}));
  // The server undoes the transaction that changed fewer rows.
  ASSERT_TRUE(
      holder->Execute({"insert into w with recursive s(n) as (select 1 union all select n+1 from s where "
                       "n<100) select n from s"}));

  // The first update locks row 2, the second then waits for row 1, which the other transaction
  // holds.
  const std::vector batch{UpdateStatement("t", {{"v", "2"}}, {{"k", "2"}}),
                          UpdateStatement("t", {{"v", "2"}}, {{"k", "1"}}),
                          InsertStatement("t", {{"k", "3"}})};
  auto results = std::async(std::launch::async,
                            [&] { return OdbcDatabase(pool, server.Settings()).ExecuteBatch(batch); });
  // The deadlock must not be closed before the batch is really waiting, and only the server knows
  // when it is. If the batch ends early, the check inside stops the loop.
  while (server.AskClient("select count(*) from information_schema.innodb_trx where trx_state='LOCK WAIT'") !=
         "1\n") {
    ASSERT_EQ(results.wait_for(1ms), std::future_status::timeout);
  }
  // Closes the circle, as the batch holds row 2. The batch has changed one row against 101 here,
  // so it is the one that is undone.
  ASSERT_TRUE(holder->Execute({"update t set v=1 where k=2"}));
  ASSERT_TRUE(holder.Commit());

  // The first update had succeeded but is undone with the second. The insert runs in a new
  // transaction, and rows 1 and 2 keep the values of the other one.
  EXPECT_EQ(results.get(), (std::vector{false, false, true}));
  EXPECT_EQ(server.AskClient("select k, v from t order by k"), "1\t1\n2\t1\n3\tNULL\n");
}

// A row that was to be found counts as found also when the update leaves its values as they were.
TEST(OdbcDatabase, AStatementThatRequiresARowFailsWithoutOne) {
  const test::ServerDatabase server;
  server.AskClient("create table t (k integer primary key, v integer); insert into t values (1,1)");
  CConnectionPool pool;
  OdbcDatabase database(pool, server.Settings());
  // The row with key 1 already has this value, so its update finds a row but changes nothing,
  // while key 2 finds none.
  const auto update = [](const char* key) { return UpdateStatement("t", {{"v", "1"}}, {{"k", key}}); };
  EXPECT_TRUE(database.Execute(update("1").RequireRow()));
  EXPECT_FALSE(database.Execute(update("2").RequireRow()));
  // Without the requirement, finding no row is a success.
  EXPECT_TRUE(database.Execute(update("2")));
  bool foundNoRow = false;
  // The first removal takes the only row, so the second finds none. The answer counts the
  // statements done before the one that stopped the series, and the flag tells why it stopped.
  const Statement remove = DeleteStatement("t", {{"k", "1"}}).RequireRow();
  EXPECT_EQ(database.ExecuteInOrder(std::vector{remove, remove}, &foundNoRow), 1u);
  EXPECT_TRUE(foundNoRow);
}

// A listener on the loopback that takes every connection and never says a word.
class SilentListener {
 public:
  SilentListener() {
    // Port 0 lets the system choose a free one; getsockname then tells which it was.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    const auto* any = reinterpret_cast<sockaddr*>(&address);
    // Nothing ever accepts: the system completes the connections by itself as long as there is
    // room for 16 in the queue, and the client then waits for a greeting that does not come.
    if (socket_ < 0 || bind(socket_, any, length) != 0 || listen(socket_, 16) != 0 ||
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("No listener on the loopback");
    }
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() { close(socket_); }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  int Port() const { return port_; }

 private:
  // Initialised before the body of the constructor, which relies on it.
  int socket_ = socket(AF_INET, SOCK_STREAM, 0);
  int port_ = 0;
};

// A user of the server who may use one database only, until the end of the scope.
class RestrictedUser {
 public:
  // `server` must outlive it.
  explicit RestrictedUser(const test::ServerDatabase& server)
      : server_(server), name_("u" + MakeUniqueKey(UniqueKeyKind::Guid).substr(0, 12)) {
    // The name of the database is what follows the last equals sign, so DATABASE has to be the
    // last setting of the connection text. The tests that append "_none" to the text depend on the
    // same order.
    const ConnectionSettings settings = server.Settings();
    const std::string database = settings.connectionString.substr(settings.connectionString.rfind('=') + 1);
    server.AskClient("create user " + name_ + "@localhost identified by 'secret'; grant all on " + database +
                     ".* to " + name_ + "@localhost");
  }
  ~RestrictedUser() { server_.AskClient("drop user " + name_ + "@localhost"); }
  RestrictedUser(const RestrictedUser&) = delete;
  RestrictedUser& operator=(const RestrictedUser&) = delete;

  // `sql` names the user's database's tables, then the user, as "{}".
  void Grant(std::string_view sql) const {
    const std::string database = server_.Settings().connectionString;
    // Placeholders may carry numbers, so a statement can name the user alone with {1} or use the
    // two in any order.
    server_.AskClient(fmt::format(fmt::runtime(sql), database.substr(database.rfind('=') + 1) + ".*",
                                  name_ + "@localhost"));
  }

  // The same server and database with this user's login in place of the original one.
  ConnectionSettings Settings() const {
    ConnectionSettings settings = server_.Settings();
    settings.user = name_;
    settings.password = "secret";
    return settings;
  }

 private:
  const test::ServerDatabase& server_;
  // Part of a unique key, since users belong to the whole server and not to the test's database.
  const std::string name_;
};

// Each wrong setting is named, so that the user knows which of the three to mend; a server that does not
// answer is given up after the time limit of the settings.
TEST(OdbcDatabase, SaysWhyTheSettingsReachNoServer) {
  const test::ServerDatabase server;
  const RestrictedUser restricted(server);
  // A user who may hold one connection, and holds it.
  const RestrictedUser busy(server);
  busy.Grant("alter user {1} with max_user_connections 1");
  // Must stay open through all the cases, as it uses up the only connection this user may have.
  const auto held = CDatabaseConnection::Connect(busy.Settings());
  ASSERT_TRUE(held);
  const SilentListener silent;
  const ConnectionSettings good = server.Settings();
  // Each case starts from a copy of the good settings and changes one thing. The change is applied
  // while the table is being built.
  const auto with = [&good](const std::function<void(ConnectionSettings&)>& change) {
    ConnectionSettings settings = good;
    change(settings);
    return settings;
  };
  // The tail from ";DATABASE" on, which is added to the texts that replace the driver or the
  // server.
  const std::string database = good.connectionString.substr(good.connectionString.find(";DATABASE"));
  const struct {
    const char* what;
    ConnectionSettings settings;
    ServerTrouble trouble;
  } cases[] = {
      {"password", with([](ConnectionSettings& s) { s.password = "wrong"; }), ServerTrouble::LoginRefused},
      {"user", with([](ConnectionSettings& s) { s.user = "nobody"; }), ServerTrouble::LoginRefused},
      {"database", with([](ConnectionSettings& s) { s.connectionString += "_none"; }),
       ServerTrouble::NoSuchDatabase},
      // The server tells a user who may not use a database nothing of whether it is there.
      {"database of another", with([&](ConnectionSettings& s) {
         s = restricted.Settings();
         s.connectionString += "_none";
       }),
       ServerTrouble::DatabaseNotAllowed},
      {"own database", restricted.Settings(), ServerTrouble::None},
      {"connections spent", busy.Settings(), ServerTrouble::TooManyConnections},
      {"driver",
       with([&](ConnectionSettings& s) { s.connectionString = "DRIVER={No Such Driver 9}" + database; }),
       ServerTrouble::NoSuchDriver},
      {"silent server", with([&](ConnectionSettings& s) {
         s.connectionString =
             "DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=" + std::to_string(silent.Port()) + database;
         // Shortens the wait for the listener, which would otherwise last as long as the usual
         // time limit.
         s.loginSeconds = 1;
       }),
       ServerTrouble::NoAnswer},
      {"no server", with([&](ConnectionSettings& s) {
         s.connectionString = test::ServerSettings("/none").connectionString;
       }),
       ServerTrouble::NoAnswer},
      {"good", good, ServerTrouble::None},
  };
  // Collects the texts shown to the user, to prove that no two troubles share one.
  std::set<int> texts;
  for (const auto& [what, settings, trouble] : cases) {
    // A new pool for each case, so that no connection from an earlier one can answer.
    CConnectionPool pool;
    OdbcDatabase tried(pool, settings);
    EXPECT_EQ(tried.IsReachable(), trouble == ServerTrouble::None) << what;
    EXPECT_EQ(tried.GetServerTrouble(), trouble) << what;
    texts.insert(DataAccessFailedText(trouble));
    // An import that the server let down names the server rather than the text.
    EXPECT_EQ(ServerTroubleTextOr(&tried, texts::kImportIncomplete),
              trouble == ServerTrouble::None ? texts::kImportIncomplete : DataAccessFailedText(trouble))
        << what;
  }
  // Six troubles and the case without any, from ten cases; the repeated ones, such as a wrong
  // password and a wrong user, share a text.
  EXPECT_EQ(texts.size(), 7u);
}

// A statement whose answer does not come within the time limit fails as a server that went away does.
TEST(OdbcDatabase, GivesUpAStatementThatGetsNoAnswer) {
  const test::ServerDatabase server;
  ConnectionSettings settings = server.Settings();
  // One second against a sleep of 30, so an answer in time is impossible.
  settings.statementSeconds = 1;
  CConnectionPool pool;
  OdbcDatabase database(pool, settings);
  ASSERT_TRUE(database.IsReachable());
  EXPECT_FALSE(database.Query(Statement("select sleep(30)")));
  EXPECT_EQ(database.GetServerTrouble(), ServerTrouble::NoAnswer);
  // The next statement must not suffer from the one given up, and its success clears the reported
  // trouble.
  EXPECT_TRUE(database.Query(Statement("select 1")));
  EXPECT_EQ(database.GetServerTrouble(), ServerTrouble::None);
}

// A server that one test may stop and start as it likes.
class PrivateServer {
 public:
  // Returns only once the server accepts connections, and throws if it does not get that far.
  PrivateServer() { Start(); }
  // With its data on a small disk of that size, which the test may fill.
  explicit PrivateServer(std::string diskSize) : disk_(std::in_place, folder_.Path(), std::move(diskSize)) {
    Start();
  }
  ~PrivateServer() { Stop(); }

  std::filesystem::path Socket() const { return folder_ / "socket"; }
  test::SmallDisk& Disk() { return disk_.value(); }

  void Start() {
    // Made before the fork, so the child has nothing left to do but start the script.
    const std::string script = test::SourceFolder() / "scripts" / "mariadb-server";
    if ((process_ = fork()) == 0) {
      // Has the system end the child when its parent ends, so that no server outlives a test that
      // crashed. The setting stays in force across the exec.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      // execl comes back only if it failed, and then the child has to leave at once without
      // running the rest of the test.
      _exit(execl(script.c_str(), script.c_str(), folder_.Path().c_str(), nullptr));
    }
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    // Being able to connect is the only sign of readiness used. Each round also looks whether the
    // process has ended, so a server that fails to start is reported at once and not after 120
    // seconds.
    while (!CDatabaseConnection::Connect(test::ServerSettings(Socket()))) {
      // The process has been collected here, so its number may be given to another one and must
      // not be killed later.
      if (waitpid(process_, nullptr, WNOHANG) != 0) process_ = 0;
      if (process_ == 0 || std::chrono::steady_clock::now() > deadline) {
        Stop();
        // The server's own log goes into the message, as the folder disappears with this object.
        throw std::runtime_error("The server did not start: " + ReadWholeFile(folder_ / "log").value_or(""));
      }
      std::this_thread::sleep_for(20ms);
    }
  }

  void Stop() {
    // Makes a second call harmless, for instance when a test has stopped the server before the
    // destructor does.
    if (process_ <= 0) return;
    // Gives the server no chance to shut down in order, so the next start has to recover from the
    // data left in the folder.
    kill(process_, SIGKILL);
    waitpid(std::exchange(process_, 0), nullptr, 0);
  }

 private:
  // Comes before the disk that lies on it, so it is made first and removed last. The destructor
  // stops the server before either goes.
  test::ScratchFolder folder_;
  std::optional<test::SmallDisk> disk_;
  pid_t process_ = 0;
};

// An open looks for each table before it makes it: one that is not there yet is no failure.
TEST(OdbcDatabase, AFirstOpenLogsNoFailureAndKeepsItsConnection) {
  const test::ServerDatabase server;
  test::TestLottery lottery;
  server.Configure(lottery);
  CConnectionPool pool;
  // The first round makes the tables and the second finds them.
  for (int open = 1; open <= 2; ++open) {
    test::CapturedFailureLog log(true);
    EXPECT_TRUE(OpenDatabase(lottery.Environment(), pool).ready) << open;
    EXPECT_THAT(log.Lines(), testing::IsEmpty()) << open;
    // A failed statement would have cost the connection, so the count confirms that looking for a
    // table is not done by letting a statement fail.
    EXPECT_EQ(pool.GetConnectionCount(), 1) << open;
  }
  EXPECT_EQ(
      server.AskClient("select count(*) from information_schema.tables where table_schema = database()"),
      "6\n");
}

// The kind's tables keep transactions whatever the server's default engine. Tables found without them, made
// earlier or by hand, are named at the open, and work of several rows is not stored onto them, as the server
// would store it row by row and could leave part of it; a single row still goes, and so does work onto the
// other tables. Once a table is mended, the work goes in.
TEST(OdbcDatabase, StoresWorkOfSeveralRowsOnlyOnTablesThatKeepTransactions) {
  const test::ServerDatabase server;
  test::TestLottery lottery;
  server.Configure(lottery);
  CCoreEnvironment& environment = lottery.Environment();
  // As on a host whose default engine keeps none.
  environment.Config()
      .FindNode("application")
      ->SetAttribute("databaseconnectionstring", server.Settings().connectionString +
                                                     ";INITSTMT={set session default_storage_engine=MyISAM}");
  // The changed connection text takes effect only after it has been saved and read again.
  ASSERT_TRUE(environment.SaveConfig() && environment.ReadSettings());
  const auto engines = [&] {
    return server.AskClient(
        "select lower(table_name), engine from information_schema.tables where table_schema = database() "
        "order by 1");
  };
  // One insert for each aid, so the length of the list decides whether the work has one row or
  // several.
  const auto rows = [](const char* table, std::initializer_list<const char*> aids) {
    std::vector<Statement> inserts;
    for (const char* aid : aids) inserts.push_back(InsertStatement(table, {{"aid", aid}, {"id", "1"}}));
    return inserts;
  };
  CConnectionPool pool;
  const OpenedDatabase first = OpenDatabase(environment, pool);
  ASSERT_TRUE(first.ready);
  EXPECT_THAT(first.withoutTransactions, testing::IsEmpty());
  // Names no engine and so gets the default. That it comes out as MyISAM shows that the setting
  // above was in force when the other tables became InnoDB.
  ASSERT_TRUE(first.database->ExecuteSql("create table probe (k integer)"));
  EXPECT_EQ(engines(),
            "probe\tMyISAM\nssq_choose\tInnoDB\nssq_choose_detail\tInnoDB\nssq_history\tInnoDB\n"
            "ssq_rule\tInnoDB\nssq_scheme\tInnoDB\nssq_serial\tInnoDB\n");

  // Altered while a program has the kind open: its next work of several rows finds it out.
  server.AskClient("alter table ssq_choose engine=MyISAM; alter table ssq_choose_detail engine=Aria");
  // The database object was opened while the tables were still in order, so what it learned then
  // is not enough. The count of 0 shows that not even the first row was stored.
  EXPECT_FALSE(first.database->ExecuteTransaction(rows("ssq_choose", {"x", "y"})));
  EXPECT_EQ(first.database->GetServerTrouble(), ServerTrouble::NoTransactions);
  EXPECT_EQ(server.AskClient("select count(*) from ssq_choose"), "0\n");

  const OpenedDatabase opened = OpenDatabase(environment, pool);
  ASSERT_TRUE(opened.ready);
  EXPECT_EQ(opened.withoutTransactions,
            (TableEngines{{"ssq_choose", "MyISAM"}, {"ssq_choose_detail", "Aria"}}));
  Database& database = *opened.database;
  {
    test::CapturedFailureLog log(true);
    EXPECT_FALSE(database.ExecuteTransaction(rows("ssq_choose", {"a", "b"})));
    EXPECT_THAT(log.Lines(), testing::ElementsAre(testing::HasSubstr("no transactions in ssq_choose")));
  }
  EXPECT_EQ(database.GetServerTrouble(), ServerTrouble::NoTransactions);
  EXPECT_THAT(CTextTable::GetText(DataAccessFailedText(ServerTrouble::NoTransactions)),
              testing::HasSubstr("ENGINE=InnoDB"));
  // One row for each table, but two together, and one of the tables keeps no transactions. Neither
  // row may be stored, not even the one for the table that is in order.
  std::vector<Database::InsertRun> runs{rows("ssq_history", {"h"}), rows("ssq_choose_detail", {"d"})};
  EXPECT_FALSE(database.ExecuteTransactionWithRuns({}, runs));
  EXPECT_EQ(server.AskClient("select count(*) from ssq_choose"), "0\n");
  EXPECT_EQ(server.AskClient("select count(*) from ssq_choose_detail"), "0\n");

  // A single row cannot be left half done, so it is allowed on the same table that refused two.
  EXPECT_TRUE(database.ExecuteTransaction(rows("ssq_choose", {"c"})));
  EXPECT_TRUE(database.ExecuteTransaction(rows("ssq_history", {"h1", "h2"})));
  server.AskClient("alter table ssq_choose engine=InnoDB");
  EXPECT_TRUE(database.ExecuteTransaction(rows("ssq_choose", {"d", "e"})));
  // c is the single row and d and e came after the repair. None of the refused rows turns up.
  EXPECT_EQ(server.AskClient("select aid from ssq_choose order by aid"), "c\nd\ne\n");
  // Only one of the two tables was repaired, so the work that touches the other is still refused.
  EXPECT_FALSE(database.ExecuteTransactionWithRuns({}, runs));
}

TEST(OdbcDatabase, FailsWhileTheServerIsStoppedAndWorksOnceItIsBack) {
  PrivateServer server;
  // Works on the private server, since stopping the shared one would disturb other tests.
  const test::ServerDatabase onServer(server.Socket());
  test::TestLottery lottery;
  onServer.Configure(lottery);
  CConnectionPool pool;
  const OpenedDatabase opened = OpenDatabase(lottery.Environment(), pool);
  ASSERT_TRUE(opened.ready);
  const auto& database = opened.database;
  const auto draw = [](const char* aid) { return InsertStatement("ssq_history", {{"aid", aid}}); };
  ASSERT_TRUE(database->Execute(draw("before")));
  {
    // Enough idle connections that some are still in the pool, dead, when the server is back.
    std::list<CConnectionPool::Lease> leases;
    // Held together, the ten leases force ten separate connections, which all go back to the pool
    // at the end of the block.
    for (int i = 0; i < 10; ++i) leases.push_back(pool.Acquire(onServer.Settings()));
  }

  server.Stop();
  EXPECT_FALSE(database->Execute(draw("during")));
  // Tells an unreachable server from an empty answer, which a caller could take for a table
  // without rows.
  EXPECT_EQ(database->ReadRows("select aid from ssq_history", {}), ReadResult::Unreachable);
  EXPECT_FALSE(OpenDatabase(lottery.Environment(), pool).ready);
  // The failed open must not have fallen back on making an embedded database file.
  EXPECT_TRUE(IsMissing(DatabaseFilePath(lottery.Root(), "ssq")));

  server.Start();
  // The first attempt after the restart has to succeed, although the pool may hand out a
  // connection that died with the old process.
  EXPECT_TRUE(database->Execute(draw("later")));
  // The row "during" was reported as failed and must not show up later.
  EXPECT_EQ(onServer.AskClient("select aid from ssq_history order by aid"), "before\nlater\n");
}

// A server that takes no writes, or has no room for them, says so, and the failure log keeps its words. Once
// the server takes writes again, so does the program, and the trouble is gone.
TEST(OdbcDatabase, SaysWhyTheServerStoredNothing) {
  PrivateServer server("100m");
  const test::ServerDatabase onServer(server.Socket());
  // The program logs in with few rights here because a read-only server still takes writes from
  // privileged accounts.
  const RestrictedUser restricted(onServer);
  // The limit of 16384 bytes applies to the table made right after it in the same session, so that
  // it is soon full.
  onServer.AskClient(
      "create table t (k integer primary key, v longtext);"
      "set session max_heap_table_size=16384; create table small (k integer, v varchar(200)) engine=memory");
  CConnectionPool pool;
  OdbcDatabase database(pool, restricted.Settings());
  int key = 0;
  // Whether every row went in.
  const auto insertsInto = [&](const char* table, int rows, std::size_t length) {
    for (int row = 0; row < rows; ++row) {
      const std::string value(length, 'x');
      // The key grows across all calls, so a failure can never be a duplicate key left by an
      // earlier case.
      if (!database.Execute(InsertStatement(table, {{"k", std::to_string(++key)}, {"v", value}})))
        return false;
    }
    return true;
  };
  // One that the server turned read-only while it waited for a lock that another connection held: its
  // statements went in, and the commit is refused.
  const auto commitsAcrossTheChange = [&] {
    // A pool of its own keeps the holder of the lock apart from the connection under test.
    CConnectionPool others;
    auto holder = others.Acquire(onServer.Settings());
    // True means that the write went through, which the caller takes for a failed test. It is
    // therefore the right answer when the lock could not be taken.
    if (!holder || !holder->Execute({"select get_lock('commit', 0)"})) return true;
    // The insert is done first; the second statement then keeps the transaction open until the
    // lock is released.
    const std::vector statements{InsertStatement("t", {{"k", std::to_string(++key)}, {"v", "x"}}),
                                 Statement("select get_lock('commit', 60)")};
    auto committed = std::async(std::launch::async, [&] { return database.ExecuteTransaction(statements); });
    // Waits until the server shows the transaction at the lock. It also ends if the transaction
    // finishes too early, so it cannot run forever.
    while (committed.wait_for(1ms) == std::future_status::timeout &&
           onServer.AskClient(
               "select count(*) from information_schema.processlist where state='User lock'") != "1\n") {
    }
    // The order matters: the server has to be read-only before the release lets the transaction go
    // on to its commit.
    onServer.AskClient("set global read_only=1");
    return holder->Execute({"select release_lock('commit')"}) && committed.get();
  };
  // Each case brings the server into trouble, tries a write that must fail, and puts things right
  // again. The steps are functions, so they run when their case comes up and not while the table
  // is built.
  const struct {
    const char* what;
    std::function<void()> before;
    std::function<bool()> write;
    const char* serverSays;
    ServerTrouble trouble;
    std::string userIsTold;
    std::function<void()> after;
  } cases[] = {
      {"read-only server", [&] { onServer.AskClient("set global read_only=1"); },
       [&] { return insertsInto("t", 1, 1); }, "read-only", ServerTrouble::ReadOnly, "只读"_gbk,
       [&] { onServer.AskClient("set global read_only=0"); }},
      {"read-only by the commit", [] {}, commitsAcrossTheChange, "read-only", ServerTrouble::ReadOnly,
       "只读"_gbk, [&] { onServer.AskClient("set global read_only=0"); }},
      {"full table", [] {}, [&] { return insertsInto("small", 1000, 200); }, "is full", ServerTrouble::Full,
       "已满"_gbk, [] {}},
      {"full disk", [&] { server.Disk().Fill(1 << 20); }, [&] { return insertsInto("t", 20000, 500); },
       "is full", ServerTrouble::Full, "已满"_gbk, [&] { server.Disk().Empty(); }},
      // A session keeps the rights on its database that it started with, so the program's is ended.
      {"no right to write", [&] { restricted.Grant("revoke insert on {0} from {1}; kill user {1}"); },
       [&] { return insertsInto("t", 1, 1); }, "INSERT command denied", ServerTrouble::TableNotAllowed,
       "权限"_gbk, [&] { restricted.Grant("grant insert on {} to {}"); }},
  };
  for (const auto& [what, before, write, serverSays, trouble, userIsTold, after] : cases) {
    SCOPED_TRACE(what);
    // Shows that writing works before the trouble begins, so that the failure below can be put
    // down to it.
    ASSERT_TRUE(insertsInto("t", 1, 1));
    before();
    {
      // Opened only now, so that the lines it catches come from the failing write.
      test::CapturedFailureLog log(true);
      EXPECT_FALSE(write());
      EXPECT_THAT(log.Lines(), testing::Contains(testing::HasSubstr(serverSays)));
    }
    EXPECT_EQ(database.GetServerTrouble(), trouble);
    EXPECT_THAT(CTextTable::GetText(DataAccessFailedText(trouble)), testing::HasSubstr(userIsTold));
    after();
    // The same database object goes on without being opened again, and the successful write clears
    // the trouble. For the full table nothing needs mending, as this row goes to the other one.
    EXPECT_TRUE(insertsInto("t", 1, 1));
    EXPECT_EQ(database.GetServerTrouble(), ServerTrouble::None);
  }
}

}  // namespace
}  // namespace zorvane
