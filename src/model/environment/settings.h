#pragma once

#include <string>
#include <string_view>

namespace zorvane {

class EsXmlNode;

inline constexpr std::string_view kDefaultLotteryCode = "ssq";

struct ConnectionSettings {
  std::string connectionString{};
  std::string user{};
  std::string password{};
  // How long the program waits for a server to let it in, and for the answer to each statement.
  int loginSeconds = 5;       // "databaselogintimeout"
  int statementSeconds = 60;  // "databasestatementtimeout"

  // An ODBC data source is used only when all three are given.
  bool IsComplete() const { return !connectionString.empty() && !user.empty() && !password.empty(); }
  friend bool operator==(const ConnectionSettings&, const ConnectionSettings&) = default;
};

// Steers the annealing search of a pick run.
struct AnnealSettings {
  double startTemperature = 50000.0;  // "annealit"
  int coolingInterval = 20;           // "annealic": steps between two coolings
  double coolingFactor = 0.8;         // "annealdk"
  int rejectionLimit = 200;           // "annealtc": rejected candidates in a row
  int timeLimit = 200000;             // "annealtm": milliseconds
  int candidateLimit = 20000;         // "annealct"
};

// The "application" element of the configuration.
struct Settings {
  ConnectionSettings connection;
  std::string activeLotteryCode;
  std::string activeReport;
  int maxChooseCount = 6;   // Runs kept in the single-period pick list.
  int maxChoose2Count = 6;  // The same for the multi-period list.
  AnnealSettings anneal;
};

// What is missing or is no number takes its default, and numbers are clamped into their ranges.
Settings ReadApplicationSettings(const EsXmlNode& application);

}  // namespace zorvane
