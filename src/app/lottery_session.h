#pragma once

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/open_database.h"
#include "foundation/task_list.h"
#include "model/environment/core_environment.h"
#include "package/package_installer.h"
#include "pick/page_state.h"
#include "report/draw_snapshot.h"
#include "script/host/feature_bridge.h"

namespace zorvane {

// The background work of one picks page.
struct PickWork {
  explicit PickWork(PickPageKind kind);

  bool IsPicking() const { return pickQueue.GetPendingCount() > 0; }
  bool IsTallying() const { return tallyQueue.GetPendingCount() > 0; }

  PickPageState state;
  CTaskList pickQueue;
  CTaskList tallyQueue;
};

inline constexpr PickPageKind kPickPages[] = {PickPageKind::SinglePeriod, PickPageKind::MultiPeriod};

struct InstalledKind {
  std::string code;
  std::string name;
};

// A kind of the configuration that the menu leaves out: the `entry`th of its list, from 1.
struct LeftOutKind {
  int entry = 0;
  InstalledKind kind;
  KindRefusal refusal;
};

// All that the running program holds apart from its windows: the settings, the open lottery kind, its
// database and the queues that work on it. UI thread only.
class LotterySession {
 public:
  enum class OpenResult {
    Opened,
    OpenedWithoutData,  // The database cannot be reached; everything else works.
    DataHeldByAnother,  // As OpenedWithoutData, because another running program has the kind's file open.
    NoDefinition,
    BadDefinition,
    LeftOut,  // When the configuration was read, and the user was told then.
  };

  explicit LotterySession(const std::filesystem::path& installRoot) : environment_(installRoot) {}

  CCoreEnvironment& Environment() { return environment_; }
  const LotteryContext& Lottery() const { return environment_.Context(); }
  const std::filesystem::path& Root() const { return environment_.GetInstallRoot(); }
  const FeatureBridge& Bridge() const { return bridge_; }
  DrawSnapshot& ReportDraws() { return reportDraws_; }

  // Appends the kinds of the configuration. Without any, and at the first entry that is none, it stops and
  // says why, in a failure-log line too; a fault of kind None when it listed every entry. A kind that the
  // installer would refuse, or whose code differs only in letter case from that of a kind listed before it,
  // is left out, with a failure-log line that says why; Open refuses it.
  ConfigFault ListInstalledKinds(std::vector<InstalledKind>& kinds);
  const std::vector<LeftOutKind>& LeftOutKinds() const { return leftOut_; }
  // Whether the kind that Open would activate for that code is left out.
  bool IsLeftOut(std::string_view code);

  // Runs a step that may take long and returns once it has ended, as ui::RunAwayFromWindow does.
  using LongStep = std::function<void(const std::function<void()>&)>;

  // Closes any open kind first, so whatever uses that one's database or queues must be gone. Opening the
  // database reads all of its index, which takes long for a large history: that part goes through
  // `runLong`, and touches nothing of the windows.
  OpenResult Open(std::string_view code, const LongStep& runLong);
  // Stops the running jobs and drops the waiting ones.
  void StopWork();
  void Close();

  // The rest needs an open kind.
  bool IsOpen() const { return database_ != nullptr; }
  Database& GetDatabase() { return *database_; }
  // Where the last Open moved the kind's file, whose tables did not fit the kind; empty when it did not.
  const std::filesystem::path& SetAsideData() const { return setAsideData_; }
  // The tables that the last Open found on a server without transactions, with their engines.
  const TableEngines& TablesWithoutTransactions() const { return withoutTransactions_; }
  const CTableSchema& Table(std::string_view key) const { return *Lottery().schemas.FindTable(key); }
  PickWork& Work(PickPageKind page) { return *work_[static_cast<int>(page)]; }
  // The id of the text that refuses a change to what a running pick or tally reads; 0 when none runs.
  int BusyText() const;

 private:
  bool BuildLotteryModel();
  KindRefusal WhyLeftOut(const EsXmlNode& entry, const std::vector<InstalledKind>& listed);

  // `reportDraws_` and `bridge_` are made from the members above them, so the order matters.
  CCoreEnvironment environment_;
  DrawSnapshot reportDraws_{environment_};
  const FeatureBridge bridge_{environment_.Context(), [this] { return reportDraws_.DefinitionText(); },
                              &reportDraws_};
  CConnectionPool pool_;
  std::unique_ptr<Database> database_;
  std::filesystem::path setAsideData_;
  TableEngines withoutTransactions_;
  std::vector<LeftOutKind> leftOut_;  // Their codes as the configuration writes them, each once.
  std::unique_ptr<PickWork> work_[std::size(kPickPages)];
};

}  // namespace zorvane
