#include "exchange/server/history_download.h"

#include "exchange/records/draw_admission.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::string_view kUserAgent = "UpdateHistoryCHZR{F758EAD2-B644-49d7-99BE-DB2AE9DF6E5B}";
constexpr int kSecondsBetweenRequests = 30;

// The draws that an import would admit and the store lacks, each period once. Held ones, whether as they
// stand or with other balls, are left out without a word, as the history has them already.
std::vector<EsXmlNode> NewDraws(std::vector<EsXmlNode> records, const LotteryContext& lottery,
                                IDrawStore& store) {
  std::vector<EsXmlNode> draws;
  DrawAdmission admission(lottery, HeldDraws());
  for (EsXmlNode& record : records) {
    if (admission.Admit(record) != DrawAdmission::Verdict::Admitted ||
        store.HoldsPeriod(record.Text(kPeriodColumn))) {
      continue;
    }
    draws.push_back(std::move(record));
  }
  return draws;
}

std::vector<std::string> HistoryColumns(const LotteryContext& lottery) {
  std::vector<std::string> names;
  if (const CTableSchema* table = lottery.schemas.FindTable(table_key::kHistory)) {
    for (const CFieldSchema& field : table->Fields()) names.push_back(field.name);
  }
  return names;
}

// The reply's records with only the columns' attributes: all that the draws are judged and stored by.
std::optional<std::vector<EsXmlNode>> ReadRecords(std::string_view reply,
                                                  const std::vector<std::string>& columns) {
  if (reply.empty()) return std::nullopt;
  CEsXmlDocument document;
  if (!document.ParseUnique(reply)) return std::nullopt;
  std::vector<EsXmlNode> records;
  for (const EsXmlNode* found : document.ChildrenNamed("record")) {
    EsXmlNode& record = records.emplace_back("record");
    for (const std::string& column : columns) {
      if (const auto value = found->GetAttribute(column)) record.SetAttribute(column, *value);
    }
  }
  return records;
}

}  // namespace

void HistoryDownload::Start() {
  Stop();
  records_.reset();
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
  if (records_) {
    if (store.GetNextPeriod().empty()) return;  // Which periods are held is not known yet.
    ImportDraws(lottery, store);
  }
  countdown_ = std::max(countdown_ - 1, 0);
  if (countdown_ == 0) RequestDraws(lottery, Trim(store.GetNextPeriod()));
}

void HistoryDownload::ImportDraws(const LotteryContext& lottery, IDrawStore& store) {
  const std::vector<EsXmlNode> draws = NewDraws(*std::exchange(records_, std::nullopt), lottery, store);
  if (!draws.empty() && store.StoreDraws(draws) > 0) countdown_ = 0;
}

void HistoryDownload::RequestDraws(const LotteryContext& lottery, std::string_view firstPeriod) {
  const std::string& lotteryCode = lottery.definition.GetCode();
  if (lotteryCode.empty() || firstPeriod.empty()) return;
  const std::string url = link_.Url(
      "history.php", {{"lotterycode", lotteryCode}, {"historyid", firstPeriod}, {"historycount", "0"}});
  queue_.Post({.work = [this, url, columns = HistoryColumns(lottery)](const std::stop_token& stop) {
    records_ = ReadRecords(link_.Fetch(url, kUserAgent, stop), columns);
  }});
  countdown_ = kSecondsBetweenRequests;
}

}  // namespace zorvane
