#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "database/odbc/connection.h"

namespace zorvane {

// The ODBC connections of the program. They are opened when needed and stay open for the next caller with the
// same settings; one that has reported an error is never handed out again. Any thread may use the pool.
class CConnectionPool {
 public:
  static constexpr int kDefaultCapacity = 20;
  static constexpr int kLeastCapacity = 16;

  // A connection that is the holder's alone. What was not committed is rolled back when the lease ends.
  class Lease {
   public:
    // `pool` must outlive the lease, which gives the connection back to it.
    Lease(CConnectionPool& pool, std::unique_ptr<CDatabaseConnection> connection)
        : pool_(pool), connection_(std::move(connection)) {}
    Lease(Lease&&) = default;
    ~Lease() {
      if (connection_) pool_.Release(std::move(connection_), false);
    }

    // False when the data source could not be reached, and after Commit.
    explicit operator bool() const { return connection_ != nullptr; }
    CDatabaseConnection& operator*() const { return *connection_; }
    CDatabaseConnection* operator->() const { return connection_.get(); }

    // Ends the lease. When the commit fails, `trouble`, when given, says why.
    [[nodiscard]] bool Commit(ServerTrouble* trouble = nullptr) {
      return pool_.Release(std::move(connection_), true, trouble);
    }

   private:
    CConnectionPool& pool_;
    std::unique_ptr<CDatabaseConnection> connection_;
  };

  explicit CConnectionPool(int capacity = kDefaultCapacity);
  ~CConnectionPool() { CloseAll(); }

  // Waits, without a time limit, while all connections are leased. When it gives none, `trouble`, when
  // given, says why.
  Lease Acquire(const ConnectionSettings& settings, ServerTrouble* trouble = nullptr);
  // Waits for the leases to end.
  void CloseAll();

  // Leased and idle ones.
  int GetConnectionCount() const;

 private:
  std::unique_ptr<CDatabaseConnection> TakePlace(const ConnectionSettings& settings);
  void FreePlace(std::unique_ptr<CDatabaseConnection> toKeep);
  bool Release(std::unique_ptr<CDatabaseConnection> connection, bool commit,
               ServerTrouble* trouble = nullptr);

  const int capacity_;
  mutable std::mutex lock_;  // Never held while talking to a server on a caller's behalf.
  std::condition_variable released_;
  std::vector<std::unique_ptr<CDatabaseConnection>> idle_;
  int leased_ = 0;
};

}  // namespace zorvane
