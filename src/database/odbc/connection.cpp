/*
 * Runs SQL over one ODBC connection and turns a failure into a SQLSTATE, a log line and a
 * ServerTrouble. Connect builds the object and calls Open, which logs in, switches the session to
 * UTF-8 and turns autocommit off where the driver has transactions. Execute and Select then go
 * through Run on a statement handle of their own, and EndTransaction commits or rolls back. Check
 * keeps the last error state, which HasFailed, WasRolledBack and WasRefused read afterwards;
 * nothing here clears it.
 */
#include "database/odbc/connection.h"

#include <fmt/format.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "platform/failure_log.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace zorvane {
namespace {

// Without it an update that leaves a row's values as they were would count no row, and Run would
// fail a statement that requires one.
constexpr int kFoundRowsOption = 2;
constexpr std::size_t kReadChunk = 8192;
constexpr std::size_t kMaxNameLength = 256;
// This holds whatever character set the data source names. The driver refuses the shorter "set names".
constexpr char kTalkUtf8[] =
    "set character_set_client=utf8mb4,character_set_connection=utf8mb4,character_set_results=utf8mb4";

// ODBC takes integer attributes through a pointer argument: the number itself is the pointer's
// value, and nobody reads through it.
SQLPOINTER AsAttribute(std::uintptr_t number) { return reinterpret_cast<SQLPOINTER>(number); }

// The ODBC functions do not write to their input texts, but do not say so.
SQLCHAR* AsInput(const std::string& text) {
  // The pointer is good only while `text` lives unchanged. For a bound parameter that means until
  // SQLExecDirect has returned, so never pass a temporary there.
  return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str()));
}

// Puts a value in braces when it holds a character with a meaning in connection texts, and doubles
// each closing brace: a;b}c becomes {a;b}}c}. Unquoted, the semicolon would end the value and the
// rest would be read as another key.
std::string AttributeValue(std::string_view gbk) {
  std::string value = GbkToUtf8(gbk);
  if (value.find_first_of(";={} \t") == std::string::npos) return value;
  std::string quoted = "{";
  for (const char byte : value) quoted.append(byte == '}' ? 2 : 1, byte);
  return quoted + "}";
}

// MariaDB's own numbers and words for a server that takes no writes, and for one that has no room.
bool SaysReadOnly(long native, std::string_view message) {
  constexpr long kOptionPrevents = 1290;
  constexpr long kTableReadOnly = 1036;
  constexpr long kReadOnlyTransaction = 1792;
  constexpr long kReadOnlyMode = 1836;
  // The first number covers whichever server option prevents a statement, so it needs the words as
  // well; the other three are enough by themselves.
  return (native == kOptionPrevents && message.find("read-only") != std::string_view::npos) ||
         native == kTableReadOnly || native == kReadOnlyTransaction || native == kReadOnlyMode;
}

bool SaysFull(long native, std::string_view message) {
  constexpr long kTableFull = 1114;
  constexpr long kDiskFull = 1021;
  constexpr long kWriteFailed = 3;
  constexpr long kEngineFailed = 1030;
  constexpr std::string_view kNoSpace = "28 \"";  // The system's number for a full disk, then its words.
  // The first two numbers mean a lack of room by themselves. The other two stand for failed writes
  // and engine errors of many causes, so they count only with the system's number in the message.
  return native == kTableFull || native == kDiskFull ||
         ((native == kWriteFailed || native == kEngineFailed) &&
          message.find(kNoSpace) != std::string_view::npos);
}

// By the SQLSTATE of the driver manager or the driver, and MariaDB's own numbers and words.
ServerTrouble TroubleOf(std::string_view state, long native, std::string_view message) {
  constexpr long kTableDenied = 1142;
  constexpr long kColumnDenied = 1143;
  constexpr long kDatabaseDenied = 1044;
  constexpr long kUnknownDatabase = 1049;
  constexpr long kCannotConnectLocally = 2002;
  constexpr long kCannotConnect = 2003;
  constexpr long kServerGone = 2006;
  constexpr long kConnectionLost = 2013;
  constexpr long kTooManyConnections = 1040;
  constexpr long kUserConnectionsSpent = 1226;  // The resource that the user reached is named in the message.
  // The order of the tests matters. The server's own numbers come before the classes of states,
  // since a server that did answer may still report a connection state: 08004 with 1040 gives
  // TooManyConnections, not NoAnswer.
  if (state == "28000") return ServerTrouble::LoginRefused;
  // The server answered at once, although its state for it is that of a failed connection.
  if (native == kTooManyConnections ||
      (native == kUserConnectionsSpent && message.find("max_user_connections") != std::string_view::npos)) {
    return ServerTrouble::TooManyConnections;
  }
  if (native == kUnknownDatabase) return ServerTrouble::NoSuchDatabase;
  if (native == kDatabaseDenied) return ServerTrouble::DatabaseNotAllowed;
  if (native == kTableDenied || native == kColumnDenied) return ServerTrouble::TableNotAllowed;
  if (SaysReadOnly(native, message)) return ServerTrouble::ReadOnly;
  if (SaysFull(native, message)) return ServerTrouble::Full;
  // The driver manager says 01000 when the driver's library is not there.
  if (state == "IM002" || state == "IM003" || state == "01000") return ServerTrouble::NoSuchDriver;
  // The numbers are needed besides the states because a lost link can come under a general state:
  // HY000 with 2013 gives NoAnswer.
  if (state.starts_with("08") || state == "HYT00" || state == "HYT01" || native == kCannotConnectLocally ||
      native == kCannotConnect || native == kServerGone || native == kConnectionLost) {
    return ServerTrouble::NoAnswer;
  }
  // Also reached by 1226 with state 42000 when the message names another resource than
  // max_user_connections.
  return ServerTrouble::Other;
}

// Decimals, floating numbers and bits do not count. The answer travels in ResultColumn::isInteger
// to OdbcDatabase::IntegerColumns.
bool IsIntegerType(SQLSMALLINT type) {
  return type == SQL_TINYINT || type == SQL_SMALLINT || type == SQL_INTEGER || type == SQL_BIGINT;
}

}  // namespace

// Owns an ODBC handle. Every call on one that could not be allocated fails.
class CDatabaseConnection::Handle {
 public:
  // A failure carries on to the children: without an environment the link is null too, and
  // SQLDriverConnect then fails on it. That is why Open tests only the result of the connecting.
  Handle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle_))) handle_ = SQL_NULL_HANDLE;
  }
  ~Handle() {
    if (handle_) SQLFreeHandle(type_, handle_);
  }
  // A copy would free the same handle a second time.
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  SQLHANDLE Get() const { return handle_; }

  // Falls back to the general error HY000 when the driver left no record. The state of a failure
  // is therefore never empty, which HasFailed relies on.
  std::string ErrorState() const {
    std::array<char, SQL_SQLSTATE_SIZE + 1> state{};
    SQLGetDiagField(type_, handle_, 1, SQL_DIAG_SQLSTATE, state.data(), state.size(), nullptr);
    return state.front() ? state.data() : "HY000";
  }

  // Stays 0 without a record, a number that TroubleOf matches with nothing.
  long NativeError() const {
    SQLINTEGER native = 0;
    SQLGetDiagField(type_, handle_, 1, SQL_DIAG_NATIVE, &native, 0, nullptr);
    return native;
  }

  // The driver's own words on the first problem, which name no password.
  std::string ErrorMessage() const {
    std::array<SQLCHAR, SQL_MAX_MESSAGE_LENGTH> message{};
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    // A message too long for the buffer is cut, which still counts as success. Without a record
    // the text is empty.
    const SQLRETURN read =
        SQLGetDiagRec(type_, handle_, 1, state, &native, message.data(), message.size(), &length);
    return SQL_SUCCEEDED(read) ? reinterpret_cast<const char*>(message.data()) : "";
  }

 private:
  SQLSMALLINT type_;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// Drops a leading "ODBC;" in any case of letters and appends the login. "ODBC;DSN=shop" with user
// u1 and password a;b gives DSN=shop;UID=u1;PWD={a;b}.
std::string ConnectionText(const ConnectionSettings& settings) {
  constexpr std::string_view kPrefix = "ODBC;";
  std::string_view source = settings.connectionString;
  if (EqualsNoCase(source.substr(0, kPrefix.size()), kPrefix)) source.remove_prefix(kPrefix.size());
  return GbkToUtf8(source) + ";UID=" + AttributeValue(settings.user) +
         ";PWD=" + AttributeValue(settings.password);
}

// Each option starts with a semicolon, so that the result can be appended to ConnectionText as it
// is.
std::string DriverOptions(const ConnectionSettings& settings) {
  const std::string given = ToLower(GbkToUtf8(settings.connectionString));
  // Whether the settings set `key` themselves: it must start the text or follow a semicolon or
  // space, and an equals sign must come next, spaces aside. In "my_option=1;option = 3" the first
  // hit follows an underscore and is passed over, the second counts. "options" does not match
  // "option", so both are asked for.
  const auto names = [&given](std::string_view key) {
    for (std::size_t at = given.find(key); at != std::string::npos; at = given.find(key, at + 1)) {
      const bool starts = at == 0 || given[at - 1] == ';' || given[at - 1] == ' ';
      const std::size_t after = given.find_first_not_of(' ', at + key.size());
      if (starts && after != std::string::npos && given[after] == '=') return true;
    }
    return false;
  };
  std::string options;
  if (!names("option") && !names("options")) options += fmt::format(";OPTION={}", kFoundRowsOption);
  if (!names("conn_timeout")) options += fmt::format(";CONN_TIMEOUT={}", settings.loginSeconds);
  if (!names("read_timeout")) options += fmt::format(";READ_TIMEOUT={}", settings.statementSeconds);
  if (!names("write_timeout")) options += fmt::format(";WRITE_TIMEOUT={}", settings.statementSeconds);
  return options;
}

std::unique_ptr<CDatabaseConnection> CDatabaseConnection::Connect(const ConnectionSettings& settings,
                                                                  ServerTrouble* trouble) {
  auto connection = std::make_unique<CDatabaseConnection>(settings);
  const bool opened = connection->Open();
  // Read while the connection still lives: on failure it is destroyed on return.
  if (trouble) *trouble = opened ? ServerTrouble::None : connection->GetTrouble();
  return opened ? std::move(connection) : nullptr;
}

CDatabaseConnection::CDatabaseConnection(ConnectionSettings settings) : settings_(std::move(settings)) {}

CDatabaseConnection::~CDatabaseConnection() {
  // Not connected also covers an object whose Open never ran, where link_ is null.
  if (!connected_) return;
  // The driver manager refuses to disconnect while a transaction is open, so the rollback comes
  // first. The handles go afterwards, link_ before environment_, because members are destroyed in
  // reverse order of declaration.
  SQLEndTran(SQL_HANDLE_DBC, link_->Get(), SQL_ROLLBACK);
  SQLDisconnect(link_->Get());
}

bool CDatabaseConnection::Open() {
  environment_ = std::make_unique<Handle>(SQL_HANDLE_ENV, nullptr);
  // The version must be set before a connection handle can be allocated from the environment.
  SQLSetEnvAttr(environment_->Get(), SQL_ATTR_ODBC_VERSION, AsAttribute(SQL_OV_ODBC3), 0);
  link_ = std::make_unique<Handle>(SQL_HANDLE_DBC, environment_->Get());
  const SQLHDBC link = link_->Get();
  // Works only when set before the connecting.
  SQLSetConnectAttr(link, SQL_ATTR_LOGIN_TIMEOUT,
                    AsAttribute(static_cast<std::uintptr_t>(settings_.loginSeconds)), 0);
  const std::string text = ConnectionText(settings_) + DriverOptions(settings_);
  connected_ = SQL_SUCCEEDED(
      SQLDriverConnect(link, nullptr, AsInput(text), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
  // Does the work of Check with a log line of its own. The state is not kept in lastState_, as
  // Connect drops the object.
  if (!connected_) {
    const std::string state = link_->ErrorState();
    const std::string message = link_->ErrorMessage();
    trouble_ = TroubleOf(state, link_->NativeError(), message);
    LogFailure("odbc", "connecting: {}: {}", state, message);
    return false;
  }
  // Run sends UTF-8 and ReadCell expects it, so a session that cannot be switched is given up.
  // Autocommit is still on here.
  if (!Execute({kTalkUtf8})) return false;

  // A driver that does not answer counts as one without transactions: autocommit then stays on.
  SQLUSMALLINT transactions = SQL_TC_NONE;
  SQLGetInfo(link, SQL_TXN_CAPABLE, &transactions, sizeof transactions, nullptr);
  transactional_ = transactions != SQL_TC_NONE;
  // With autocommit off, the next statement after a commit or rollback starts a transaction by
  // itself, so no begin is sent anywhere.
  return !transactional_ ||
         Check(SQLSetConnectAttr(link, SQL_ATTR_AUTOCOMMIT, AsAttribute(SQL_AUTOCOMMIT_OFF), 0), *link_);
}

bool CDatabaseConnection::Execute(const BoundStatement& statement) {
  return Run(Handle(SQL_HANDLE_STMT, link_->Get()), statement);
}

bool CDatabaseConnection::Select(const BoundStatement& statement, std::vector<ResultColumn>& columns,
                                 const RowSink& sink) {
  const Handle cursor(SQL_HANDLE_STMT, link_->Get());
  if (!Run(cursor, statement) || !DescribeColumns(cursor, columns)) return false;
  for (SQLRETURN fetched; (fetched = SQLFetch(cursor.Get())) != SQL_NO_DATA;) {
    if (!Check(fetched, cursor)) return false;
    CDataRow row;
    row.values.resize(columns.size());
    // Columns are numbered from 1 and read in ascending order, since many drivers let SQLGetData
    // go forward only.
    for (int column = 1; column <= row.GetValueCount(); ++column) {
      if (!ReadCell(cursor, column, row.values[column - 1])) return false;
    }
    // A sink that stops leaves lastState_ alone, so the pool may keep the connection. The cursor's
    // destructor discards the rows not yet fetched.
    if (!sink(std::move(row))) return false;
  }
  return true;
}

std::optional<std::vector<ResultColumn>> CDatabaseConnection::DescribeTable(const std::string& table) {
  const Handle cursor(SQL_HANDLE_STMT, link_->Get());
  // The condition is never true, so the server describes the columns without sending a row.
  const std::string probe = "select * from " + table + " where 1=0";
  const SQLRETURN result = SQLExecDirect(cursor.Get(), AsInput(probe), probe.size());
  std::vector<ResultColumn> columns;
  // The missing table is tested before Check, which would record an error and so make the pool
  // close a working connection.
  if (IsMissingTable(result, cursor) || !Check(result, cursor) || !DescribeColumns(cursor, columns)) {
    return std::nullopt;
  }
  return columns;
}

// Without transactions each statement was kept as it ran. Nothing is left to end, and a rollback
// reports true as well.
bool CDatabaseConnection::EndTransaction(bool commit) {
  return !transactional_ ||
         Check(SQLEndTran(SQL_HANDLE_DBC, link_->Get(), commit ? SQL_COMMIT : SQL_ROLLBACK), *link_);
}

// The classes of cardinality, data and integrity constraint violations, and an unknown column. A right that
// the user lacks is no refusal of what the statement says.
bool CDatabaseConnection::WasRefused() const {
  // Compares the start of the state: 23000, a taken key, counts as refused, while 42000 does not.
  return std::ranges::any_of(std::array{"21", "22", "23", "42S22"},
                             [this](const char* type) { return lastState_.starts_with(type); });
}

bool CDatabaseConnection::IsAlive() const {
  // Starts as not dead, so a driver that does not know the attribute counts as alive.
  SQLULEN dead = SQL_CD_FALSE;
  SQLGetConnectAttr(link_->Get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
  return dead == SQL_CD_FALSE;
}

bool CDatabaseConnection::Run(const Handle& cursor, const BoundStatement& statement) {
  // SQLBindParameter only notes addresses, and the driver reads lengths and values in
  // SQLExecDirect. The vector gets its full size here and must not grow, or the noted addresses
  // would dangle. An entry left at SQL_NULL_DATA sends NULL.
  std::vector<SQLLEN> lengths(statement.parameters.size(), SQL_NULL_DATA);
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    const std::optional<std::string>& value = statement.parameters[i];
    const SQLLEN size = value ? std::ssize(*value) : 0;
    if (value) lengths[i] = size;
    // The column size is at least 1 because drivers may refuse 0. An empty text still has length 0
    // and so arrives as empty, not as NULL.
    const SQLRETURN bound =
        SQLBindParameter(cursor.Get(), i + 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                         std::max<SQLLEN>(size, 1), 0, value ? AsInput(*value) : nullptr, size, &lengths[i]);
    if (!Check(bound, cursor)) return false;
  }
  // An update or delete that finds no row has still been carried out, unless it was to find one.
  foundNoRow_ = false;
  const SQLRETURN result = SQLExecDirect(cursor.Get(), AsInput(statement.sql), statement.sql.size());
  if (result != SQL_NO_DATA && !Check(result, cursor)) return false;
  if (!statement.requiresRow) return true;
  // After SQL_NO_DATA the count stays 0 without asking. A missing row makes the call fail but
  // leaves lastState_ alone, so FoundNoRow is what tells it from an error.
  SQLLEN rows = 0;
  if (result != SQL_NO_DATA && !Check(SQLRowCount(cursor.Get(), &rows), cursor)) return false;
  foundNoRow_ = rows == 0;
  return !foundNoRow_;
}

bool CDatabaseConnection::DescribeColumns(const Handle& cursor, std::vector<ResultColumn>& columns) {
  SQLSMALLINT count = 0;
  if (!Check(SQLNumResultCols(cursor.Get(), &count), cursor)) return false;
  columns.clear();
  for (SQLSMALLINT column = 1; column <= count; ++column) {
    std::array<SQLCHAR, kMaxNameLength> name{};
    SQLSMALLINT type = SQL_UNKNOWN_TYPE;
    const SQLRETURN described = SQLDescribeCol(cursor.Get(), column, name.data(), name.size(), nullptr, &type,
                                               nullptr, nullptr, nullptr);
    if (!Check(described, cursor)) return false;
    columns.push_back({Utf8ToGbk(reinterpret_cast<const char*>(name.data())), IsIntegerType(type)});
  }
  // No columns means that the statement gave no result set, and Select then fails without an error
  // state.
  return count > 0;
}

bool CDatabaseConnection::ReadCell(const Handle& cursor, int column, std::string& cell) {
  constexpr SQLLEN kRoom = kReadChunk - 1;  // The driver ends each piece with a zero byte.
  std::array<char, kReadChunk> chunk;
  std::string utf8;
  for (bool more = true; more;) {
    SQLLEN left = 0;
    const SQLRETURN result = SQLGetData(cursor.Get(), column, SQL_C_CHAR, chunk.data(), chunk.size(), &left);
    if (result == SQL_NO_DATA) break;
    if (!Check(result, cursor)) return false;
    if (left == SQL_NULL_DATA) break;
    // `left` is what remained before this call. A cell of 10000 bytes reports 10000, more than the
    // 8191 that fit, so another round follows; that one reports 1809 and is the last.
    more = left == SQL_NO_TOTAL || left > kRoom;
    utf8.append(chunk.data(), more ? kRoom : left);
  }
  // Converted only once the pieces are joined, since a piece may end in the middle of a character.
  cell = Utf8ToGbk(utf8);
  return true;
}

// As ODBC 3 and ODBC 2 drivers say it.
bool CDatabaseConnection::IsMissingTable(short result, const Handle& handle) const {
  if (SQL_SUCCEEDED(result)) return false;
  const std::string state = handle.ErrorState();
  return state == "42S02" || state == "S0002";
}

bool CDatabaseConnection::Check(short result, const Handle& handle) {
  if (SQL_SUCCEEDED(result)) return true;
  // Must follow the failed call directly and use its handle, because the next ODBC call on that
  // handle replaces the diagnostic records.
  lastState_ = handle.ErrorState();
  const std::string message = handle.ErrorMessage();
  trouble_ = TroubleOf(lastState_, handle.NativeError(), message);
  LogFailure("odbc", "{}: {}", lastState_, message);
  return false;
}

}  // namespace zorvane
