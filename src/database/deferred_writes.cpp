#include "database/deferred_writes.h"

#include <utility>

namespace zorvane {

bool DeferredWrites::Commit() {
  std::vector<Statement> held;
  {
    const std::lock_guard guard(lock_);
    held.swap(held_);
  }
  return held.empty() || database_.ExecuteTransaction(held);
}

void DeferredWrites::Discard() {
  const std::lock_guard guard(lock_);
  held_.clear();
}

bool DeferredWrites::Execute(const Statement& statement) {
  Hold({&statement, 1});
  return true;
}

std::size_t DeferredWrites::ExecuteInOrder(std::span<const Statement> statements, bool* foundNoRow) {
  if (foundNoRow) *foundNoRow = false;
  Hold(statements);
  return statements.size();
}

// Nothing fails until the writes go in, so `goOn` is never asked.
std::vector<bool> DeferredWrites::ExecuteBatch(std::span<const Statement> statements, const BatchGoOn&) {
  Hold(statements);
  return std::vector<bool>(statements.size(), true);
}

bool DeferredWrites::Transact(std::span<const Statement> statements, StatementCount* carriedOut) {
  Hold(statements);
  if (carriedOut) *carriedOut += statements.size();
  return true;
}

ReadResult DeferredWrites::Read(const Statement& select, std::vector<std::string>& columnNames,
                                const RowSink& sink) {
  const std::optional<SelectResult> result = database_.Query(select);
  if (!result) return ReadResult::Failed;
  columnNames = result->columnNames;
  for (const CDataRow& row : result->rows) {
    if (!sink(row)) return ReadResult::Failed;
  }
  return ReadResult::Done;
}

void DeferredWrites::Hold(std::span<const Statement> statements) {
  const std::lock_guard guard(lock_);
  held_.insert(held_.end(), statements.begin(), statements.end());
}

}  // namespace zorvane
