/*
 * Reads the attributes of the "application" element into a Settings value. The struct starts with
 * its member defaults, and each number passes through ReadClamped, which keeps the default where
 * the text is no number and then forces the result into its range. A faulty entry therefore never
 * makes the reading fail.
 */
#include "model/environment/settings.h"

#include <algorithm>

#include "foundation/esxml.h"
#include "platform/number_text.h"

namespace zorvane {
namespace {

constexpr int kMostKeptRuns = 12;
constexpr int kMostSeconds = 3600;

// `value` is both the default and the result. With a default of 6 and the range 1 to 12, "99"
// gives 12, "0" gives 1 and "abc" leaves 6.
void ReadClamped(std::string_view text, int lowest, int highest, int& value) {
  value = std::clamp(ScanInt(text).value_or(value), lowest, highest);
}

void ReadClamped(std::string_view text, double lowest, double highest, double& value) {
  value = std::clamp(ScanDouble(text).value_or(value), lowest, highest);
}

}  // namespace

Settings ReadApplicationSettings(const EsXmlNode& application) {
  Settings settings;
  settings.connection.connectionString = application.Text("databaseconnectionstring");
  settings.connection.user = application.Text("databaseuser");
  settings.connection.password = application.Text("databasepassword");
  ReadClamped(application.Text("databaselogintimeout"), 1, kMostSeconds, settings.connection.loginSeconds);
  ReadClamped(application.Text("databasestatementtimeout"), 1, kMostSeconds,
              settings.connection.statementSeconds);
  // Only a missing attribute takes the default kind; one that is present but empty stays empty.
  settings.activeLotteryCode = application.GetAttribute("activelotteryrule").value_or(kDefaultLotteryCode);
  settings.activeReport = application.Text("activereport");
  ReadClamped(application.Text("maxchoosecount"), 1, kMostKeptRuns, settings.maxChooseCount);
  ReadClamped(application.Text("maxchoose2count"), 1, kMostKeptRuns, settings.maxChoose2Count);

  // A reference, so the clamped values land in the settings that are returned.
  AnnealSettings& anneal = settings.anneal;
  ReadClamped(application.Text("annealit"), 10'000.0, 90'000.0, anneal.startTemperature);
  ReadClamped(application.Text("annealic"), 10, 90, anneal.coolingInterval);
  ReadClamped(application.Text("annealdk"), 0.7, 0.9, anneal.coolingFactor);
  ReadClamped(application.Text("annealtc"), 100, 900, anneal.rejectionLimit);
  ReadClamped(application.Text("annealtm"), 100'000, 900'000, anneal.timeLimit);
  ReadClamped(application.Text("annealct"), 10'000, 90'000, anneal.candidateLimit);
  return settings;
}

}  // namespace zorvane
