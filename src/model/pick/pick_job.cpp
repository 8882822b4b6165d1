/*
 * Keeps a pick task's reference draws findable by key, admits tasks to a job and counts the rows
 * of an import.
 */
#include "model/pick/pick_job.h"

#include <algorithm>

#include "model/pick/number_list.h"

namespace zorvane {

bool CPickTask::AddReference(CPickRowItem draw) {
  if (draw.key.empty() || FindReference(draw.key) != 0) return false;
  // Must run before the push, while back() is still the previous draw. Once a key breaks the
  // falling order the flag stays false, and FindReference searches from the front instead.
  descending_ = descending_ && (references_.empty() || draw.key < references_.back().key);
  references_.push_back(std::move(draw));
  return true;
}

const CPickRowItem* CPickTask::GetReferenceAt(int number) const { return ElementAt(references_, number); }

int CPickTask::FindReference(std::string_view periodKey) const {
  // With the keys 30, 20, 10 a bisecting search for 20 stops at the second and gives 2; one for 15
  // stops at 10, which the comparison below turns into 0.
  const auto found =
      descending_ ? std::ranges::lower_bound(references_, periodKey, std::greater(), &CPickRowItem::key)
                  : std::ranges::find(references_, periodKey, &CPickRowItem::key);
  if (found == references_.end() || found->key != periodKey) return 0;
  return static_cast<int>(found - references_.begin()) + 1;
}

bool CPickJob::AddTask(CPickTask task) {
  if (task.key.empty() || std::ranges::find(tasks, task.key, &CPickTask::key) != tasks.end()) return false;
  tasks.push_back(std::move(task));
  return true;
}

int CImportList::CommonRowCount() const {
  if (entries.empty()) return 0;
  const std::size_t count = entries.front().rows.size();
  const bool same = std::ranges::all_of(entries, [count](auto& entry) { return entry.rows.size() == count; });
  return same ? static_cast<int>(count) : 0;
}

int CImportList::TotalRowCount() const {
  std::size_t total = 0;
  for (const CImportEntry& entry : entries) total += entry.rows.size();
  return static_cast<int>(total);
}

}  // namespace zorvane
