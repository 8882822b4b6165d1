/*
 * Reads which lottery kinds the configuration offers, and opens and closes one kind at a time.
 * Listing records the kinds it leaves out, and Open consults that record before it activates a
 * kind, so the listing has to run first. Open then builds the model, opens the database through
 * the caller's long step and makes the work of each picks page. Close stops the queues before it
 * frees the state and the database that their jobs may use.
 */
#include "app/lottery_session.h"

#include <fmt/format.h>

#include <algorithm>

#include "controls/balls/ball_painter.h"
#include "expression/filter/parser.h"
#include "model/texts/text_ids.h"
#include "package/feature_loader.h"
#include "package/installed_features.h"
#include "package/package_installer.h"
#include "platform/failure_log.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace zorvane {

// The state is declared before the queues, so it exists when they start and outlives them on
// destruction.
PickWork::PickWork(PickPageKind kind) : state(kind) {
  pickQueue.Start();
  tallyQueue.Start();
}

// Kinds appended before a faulty entry stay in `kinds`, so the caller can still offer them.
ConfigFault LotterySession::ListInstalledKinds(std::vector<InstalledKind>& kinds) {
  CConfigDocument& config = environment_.Config();
  const ScopedLock lock(config.GetLock());
  const auto refuse = [&](ConfigFault fault, std::string_view why) {
    LogFailure("config", "{}: {}", environment_.GetConfigPath().string(), why);
    return fault;
  };
  const EsXmlNode* first = config.FindNode("lotteryrule", 4);
  if (!first) return refuse({.kind = ConfigFault::Kind::NoKinds}, "it lists no lottery kind");

  int entries = 0;
  for (const EsXmlNode& entry : config.FindParent(first)->Children()) {
    // Siblings ahead of the first kind are skipped and not counted. After it each element counts:
    // with a heading, kind A and kind B, B is entry 2.
    if (entries == 0 && &entry != first) continue;
    ++entries;
    // Two entries of one code are both listed: either item opens the kind of that code.
    InstalledKind kind{std::string(entry.Text("code")), std::string(entry.Text("name"))};
    if (entry.GetName() != "lotteryrule") {
      return refuse(
          {.kind = ConfigFault::Kind::NotAKind, .entry = entries, .element = entry.GetName()},
          fmt::format("entry {} of its lottery kinds is an element {}", entries, GbkToUtf8(entry.GetName())));
    }
    if (kind.code.empty()) {
      return refuse({.kind = ConfigFault::Kind::KindWithoutCode, .entry = entries},
                    fmt::format("entry {} of its lottery kinds has no code", entries));
    }
    if (kind.name.empty()) {
      return refuse({.kind = ConfigFault::Kind::KindWithoutName, .entry = entries},
                    fmt::format("entry {} of its lottery kinds has no name", entries));
    }
    if (KindRefusal refusal = WhyLeftOut(entry, kinds); refusal.cause != KindRefusal::Cause::None) {
      LogFailure("config", "{}: the kind {} is left out, as {}", environment_.GetConfigPath().string(),
                 GbkToUtf8(kind.code), refusal.why);
      const auto sameCode = [&](const auto& other) { return other.code == kind.code; };
      // IsLeftOut goes by code alone, so recording a code that is already listed would make Open
      // refuse the listed kind too.
      if (std::ranges::none_of(kinds, sameCode) &&
          std::ranges::none_of(leftOut_, sameCode, &LeftOutKind::kind)) {
        leftOut_.push_back({entries, std::move(kind), std::move(refusal)});
      }
      continue;
    }
    kinds.push_back(std::move(kind));
  }
  return {};
}

// A kind that the installer would refuse, or one that would share the tables of a kind listed before it.
// An entry whose definition does not open is listed, and its activation says so.
KindRefusal LotterySession::WhyLeftOut(const EsXmlNode& entry, const std::vector<InstalledKind>& listed) {
  const std::string_view code = entry.Text("code");
  for (const InstalledKind& kind : listed) {
    // Identical codes pass, but with "ssq" listed, "SSQ" is a twin.
    if (kind.code != code && EqualsNoCase(kind.code, code)) {
      return {KindRefusal::Cause::CaseTwin,
              fmt::format("its code differs only in letter case from that of {}", GbkToUtf8(kind.code))};
    }
  }
  CLotteryDefinition definition;
  if (!OpenInstalledDefinition(entry, definition)) return {};
  return WhyKindIsRefused(environment_, *definition.GetRuleElement());
}

// Compares the code as the found entry writes it, since `leftOut_` keeps that spelling. A code
// without an entry is not left out; activation then decides.
bool LotterySession::IsLeftOut(std::string_view code) {
  CConfigDocument& config = environment_.Config();
  const ScopedLock lock(config.GetLock());
  const EsXmlNode* entry = config.FindLotteryEntry(code);
  return entry && std::ranges::any_of(leftOut_, [&](const LeftOutKind& left) {
           return left.kind.code == entry->Text("code");
         });
}

LotterySession::OpenResult LotterySession::Open(std::string_view code, const LongStep& runLong) {
  Close();
  // Cleared ahead of the early returns, so a refused kind does not show the previous one's
  // results.
  setAsideData_.clear();
  withoutTransactions_.clear();
  if (IsLeftOut(code)) return OpenResult::LeftOut;
  if (!environment_.ActivateLottery(code)) return OpenResult::NoDefinition;
  if (!BuildLotteryModel()) return OpenResult::BadDefinition;

  // The step fills this local, and the members are set only after `runLong` has returned.
  OpenedDatabase opened;
  runLong([&] { opened = OpenDatabase(environment_, pool_); });
  database_ = std::move(opened.database);
  setAsideData_ = std::move(opened.setAside);
  withoutTransactions_ = std::move(opened.withoutTransactions);
  // Made even when the data is unavailable, since StopWork dereferences each entry once
  // `database_` is set.
  for (const PickPageKind page : kPickPages) work_[static_cast<int>(page)] = std::make_unique<PickWork>(page);
  if (opened.heldByAnother) return OpenResult::DataHeldByAnother;
  return opened.ready ? OpenResult::Opened : OpenResult::OpenedWithoutData;
}

// Stops the tally queues of both pages before either pick queue. CMainDialog calls it ahead of
// Close, which calls it again, so it must bear repeating.
void LotterySession::StopWork() {
  if (!IsOpen()) return;
  for (const auto queue : {&PickWork::tallyQueue, &PickWork::pickQueue}) {
    for (const auto& work : work_) {
      ((*work).*queue).Stop();
      ((*work).*queue).Clear();
    }
  }
}

void LotterySession::Close() {
  StopWork();
  for (auto& work : work_) work.reset();
  database_.reset();
}

// A pick on either page is reported ahead of a tally.
int LotterySession::BusyText() const {
  if (std::ranges::any_of(work_, &PickWork::IsPicking)) return texts::kPickPending;
  return std::ranges::any_of(work_, &PickWork::IsTallying) ? texts::kTallyPending : 0;
}

// Features are loaded before the prize conditions are parsed, as the parser asks the bridge for
// its language. A failed prize model skips the table schemas, and Open answers BadDefinition.
bool LotterySession::BuildLotteryModel() {
  if (!environment_.BuildLotteryObjects()) return false;
  RemoveStaleLibraries(Root());
  RemoveUnfinishedInstallFiles(environment_);
  LoadFeatures(environment_, bridge_, environment_.Features());
  const auto parse = [this](std::string_view text) { return ParsePrizeCondition(bridge_.Language(), text); };
  const auto measure = [](const CBallGroup& group) { return WidestBallWidth(group); };
  return environment_.BuildPrizeModel(parse) && environment_.BuildTableSchemas(measure);
}

}  // namespace zorvane
