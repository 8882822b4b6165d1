#include "exchange/server/history_download.h"

#include <set>

#include "expression/rule/draw_check.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::string_view kUserAgent = "UpdateHistoryCHZR{F758EAD2-B644-49d7-99BE-DB2AE9DF6E5B}";
constexpr int kSecondsBetweenRequests = 30;

bool IsWholeDraw(const EsXmlNode& record, const LotteryContext& lottery) {
  const CTableSchema* table = lottery.schemas.FindTable(table_key::kHistory);
  if (!table) return false;
  CDataRow row;
  for (const CFieldSchema& field : table->Fields()) row.values.emplace_back(record.Text(field.name));
  return ValidateDrawNumbers(lottery, row);
}

// The valid draws of a reply that the store lacks, each period once.
std::vector<EsXmlNode> NewDraws(const EsXmlNode& reply, const LotteryContext& lottery, IDrawStore& store) {
  std::vector<EsXmlNode> draws;
  std::set<std::int64_t> taken;
  for (const EsXmlNode* record : reply.ChildrenNamed("record")) {
    const std::int64_t period = ParseInt64(Trim(record->Text("id"))).value_or(0);
    if (period < 1 || !IsWholeDraw(*record, lottery) || store.HoldsPeriod(std::to_string(period))) continue;
    if (taken.insert(period).second) draws.push_back(*record);
  }
  return draws;
}

}  // namespace

void HistoryDownload::Start() {
  Stop();
  reply_.clear();
  countdown_ = 0;
  running_ = true;
  queue_.Start();
}

void HistoryDownload::Stop() {
  running_ = false;
  queue_.Stop();
  queue_.Clear();
}

void HistoryDownload::Tick(const LotteryContext& lottery, IDrawStore& store) {
  if (!running_ || !link_.IsConfigured() || IsBusy()) return;
  if (!reply_.empty()) {
    if (store.GetNextPeriod().empty()) return;  // Which periods are held is not known yet.
    ImportReply(lottery, store);
  }
  countdown_ = std::max(countdown_ - 1, 0);
  if (countdown_ == 0) RequestDraws(lottery.definition.GetCode(), Trim(store.GetNextPeriod()));
}

void HistoryDownload::ImportReply(const LotteryContext& lottery, IDrawStore& store) {
  CEsXmlDocument reply;
  if (!reply.ParseUnique(std::exchange(reply_, {}))) return;
  const std::vector<EsXmlNode> draws = NewDraws(reply, lottery, store);
  if (!draws.empty() && store.StoreDraws(draws) > 0) countdown_ = 0;
}

void HistoryDownload::RequestDraws(std::string_view lotteryCode, std::string_view firstPeriod) {
  if (lotteryCode.empty() || firstPeriod.empty()) return;
  const std::string url = link_.Url(
      "history.php", {{"lotterycode", lotteryCode}, {"historyid", firstPeriod}, {"historycount", "0"}});
  queue_.Post(
      {.work = [this, url](const std::stop_token& stop) { reply_ = link_.Fetch(url, kUserAgent, stop); }});
  countdown_ = kSecondsBetweenRequests;
}

}  // namespace zorvane
