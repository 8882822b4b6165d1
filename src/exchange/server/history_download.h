#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/server/server_link.h"
#include "foundation/task_list.h"
#include "model/lottery/lottery_context.h"

namespace zorvane {

// Where downloaded draws go.
class IDrawStore {
 public:
  virtual ~IDrawStore() = default;
  // One more than the newest period; empty while the draws are being loaded.
  virtual std::string GetNextPeriod() = 0;
  virtual bool HoldsPeriod(std::string_view period) = 0;
  // Each record has one attribute per column. Answers how many reached the database.
  virtual int StoreDraws(const std::vector<EsXmlNode>& records) = 0;
};

// Asks the server for the draws after the newest one: again at once while that brings new draws, else after
// thirty seconds. One thread uses it; the requests run on another, which also reads the reply, so that the
// calling thread gets only the records, each with the history's columns.
class HistoryDownload {
 public:
  explicit HistoryDownload(ServerLink link) : link_(std::move(link)) {}

  // Starts afresh, without what an earlier request brought.
  void Start();
  void Stop();
  bool IsRunning() const { return running_; }
  bool IsBusy() const { return queue_.GetPendingCount() > 0; }

  // To be called once a second: stores what has arrived, and asks again when it is time.
  void Tick(const LotteryContext& lottery, IDrawStore& store);

 private:
  void ImportDraws(const LotteryContext& lottery, IDrawStore& store);
  void RequestDraws(const LotteryContext& lottery, std::string_view firstPeriod);

  const ServerLink link_;
  bool running_ = false;
  int countdown_ = 0;
  // The worker's while the queue is busy. None until a reply came, and for one that does not read.
  std::optional<std::vector<EsXmlNode>> records_;
  CTaskList queue_;
};

}  // namespace zorvane
