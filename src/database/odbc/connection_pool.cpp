/*
 * Lends connections to at most capacity_ holders and keeps returned ones open. Acquire counts the
 * caller in under the lock but tests and opens connections outside it, and Release ends the
 * transaction before the place is freed.
 */
#include "database/odbc/connection_pool.h"

#include <algorithm>
#include <utility>

namespace zorvane {

CConnectionPool::CConnectionPool(int capacity) : capacity_(std::max(capacity, kLeastCapacity)) {}

CConnectionPool::Lease CConnectionPool::Acquire(const ConnectionSettings& settings, ServerTrouble* trouble) {
  if (trouble) *trouble = ServerTrouble::None;
  std::unique_ptr<CDatabaseConnection> connection = TakePlace(settings);
  // A server closes connections that idle for long, and all of them when it restarts.
  if (!connection || connection->GetSettings() != settings || !connection->IsAlive()) {
    // The old connection closes before the new one opens, so replacing never takes the total above
    // the capacity.
    connection.reset();
    connection = CDatabaseConnection::Connect(settings, trouble);
  }
  // The place was counted already and must be given back, or waiting callers and CloseAll would
  // wait for it forever.
  if (!connection) FreePlace(nullptr);
  return {*this, std::move(connection)};
}

void CConnectionPool::CloseAll() {
  std::unique_lock lock(lock_);
  released_.wait(lock, [this] { return leased_ == 0; });
  idle_.clear();
}

int CConnectionPool::GetConnectionCount() const {
  const std::lock_guard guard(lock_);
  return leased_ + static_cast<int>(idle_.size());
}

// Counts the caller in. It gets an idle connection with its settings, else any idle one to replace, else
// none.
std::unique_ptr<CDatabaseConnection> CConnectionPool::TakePlace(const ConnectionSettings& settings) {
  std::unique_lock lock(lock_);
  released_.wait(lock, [this] { return leased_ < capacity_; });
  // Leased and idle together stay within capacity_: with 5 leased and 15 idle, the next caller
  // makes it 6 and 14.
  ++leased_;
  if (idle_.empty()) return nullptr;
  auto chosen = std::ranges::find(idle_, settings, &CDatabaseConnection::GetSettings);
  if (chosen == idle_.end()) --chosen;
  std::unique_ptr<CDatabaseConnection> connection = std::move(*chosen);
  idle_.erase(chosen);
  return connection;
}

void CConnectionPool::FreePlace(std::unique_ptr<CDatabaseConnection> toKeep) {
  const std::lock_guard guard(lock_);
  if (toKeep) idle_.push_back(std::move(toKeep));
  --leased_;
  released_.notify_all();
}

bool CConnectionPool::Release(std::unique_ptr<CDatabaseConnection> connection, bool commit,
                              ServerTrouble* trouble) {
  const bool ended = connection->EndTransaction(commit);
  if (!ended && trouble) *trouble = connection->GetTrouble();
  // The error state is never cleared, so even a connection whose commit succeeded goes if a
  // statement failed on it.
  if (connection->HasFailed()) connection.reset();
  FreePlace(std::move(connection));
  return ended;
}

}  // namespace zorvane
