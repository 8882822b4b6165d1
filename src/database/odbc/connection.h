#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/database.h"
#include "model/environment/settings.h"
#include "model/table/row_source.h"

namespace zorvane {

// SQL with a "?" for each parameter, as the server reads it: in UTF-8. A missing parameter is NULL.
struct BoundStatement {
  std::string sql;
  std::vector<std::optional<std::string>> parameters{};
  bool requiresRow = false;  // Finding no row to update or delete is then a failure.
};

struct ResultColumn {
  std::string name;
  bool isInteger = false;
};

// What the driver manager is given, in UTF-8. It holds the password: never show or log it.
std::string ConnectionText(const ConnectionSettings& settings);
// What the program asks of a MariaDB driver besides, unless the settings ask it themselves: the time limits,
// and that an update counts the rows it found rather than those whose values it changed. Other drivers
// pass over these keys.
std::string DriverOptions(const ConnectionSettings& settings);

// One open ODBC connection, always inside a transaction when the driver has them. One thread uses it at a
// time.
class CDatabaseConnection {
 public:
  // Null when the data source cannot be reached, and then `trouble`, when given, says why. Never prompts.
  static std::unique_ptr<CDatabaseConnection> Connect(const ConnectionSettings& settings,
                                                      ServerTrouble* trouble = nullptr);
  explicit CDatabaseConnection(ConnectionSettings settings);
  ~CDatabaseConnection();

  const ConnectionSettings& GetSettings() const { return settings_; }

  [[nodiscard]] bool Execute(const BoundStatement& statement);
  // Names and cells come as GBK, and NULL as the empty text. False also when the sink stops the reading.
  [[nodiscard]] bool Select(const BoundStatement& statement, std::vector<ResultColumn>& columns,
                            const RowSink& sink);
  [[nodiscard]] bool EndTransaction(bool commit);
  // The columns of a table; none when it is not there, which is no failure of the connection, and none on a
  // failure.
  std::optional<std::vector<ResultColumn>> DescribeTable(const std::string& table);

  // What the last error says of the server; None when it said nothing of it.
  ServerTrouble GetTrouble() const { return trouble_; }
  // Whether the driver has ever reported an error.
  bool HasFailed() const { return !lastState_.empty(); }
  // Whether the last Execute failed because its statement requires a row and found none.
  bool FoundNoRow() const { return foundNoRow_; }
  // Whether the server answered the last error by rolling back the whole transaction.
  bool WasRolledBack() const { return lastState_.starts_with("40"); }
  // Whether the last error was about what the statement said: a value that its column cannot hold, a key
  // that is taken, a column that the table lacks. Such a failure undoes that statement alone.
  bool WasRefused() const;
  bool IsAlive() const;

 private:
  class Handle;

  bool Open();
  bool Run(const Handle& cursor, const BoundStatement& statement);
  bool DescribeColumns(const Handle& cursor, std::vector<ResultColumn>& columns);
  bool ReadCell(const Handle& cursor, int column, std::string& cell);
  bool Check(short result, const Handle& handle);
  bool IsMissingTable(short result, const Handle& handle) const;

  const ConnectionSettings settings_;
  std::unique_ptr<Handle> environment_;
  std::unique_ptr<Handle> link_;
  bool connected_ = false;
  bool transactional_ = false;
  std::string lastState_;  // The SQLSTATE of the last error.
  bool foundNoRow_ = false;
  ServerTrouble trouble_ = ServerTrouble::None;
};

}  // namespace zorvane
