#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/expression/filter_value.h"

namespace zorvane {

struct CResultCacheEntry {
  FilterValue value;
  bool reliantOnChoose = false;
  bool reliantOnHistory = false;
  // The object texts of the cached sets that the value was computed from.
  std::vector<std::string> dependsOn;
};

// The results of function calls by call key, for one job and its thread. A cached set defines its object
// text; when the last entry that defines a text goes, so does everything that was computed from it.
class CResultCache {
 public:
  // An invalidation that finds more entries than this clears the cache.
  static constexpr std::size_t kMaxEntries = 16384;

  CResultCache() = default;
  CResultCache(const CResultCache&) = delete;
  CResultCache& operator=(const CResultCache&) = delete;

  std::size_t GetCount() const { return entries_.size(); }
  // Good until the next invalidation.
  const FilterValue* Find(const std::string& key) const;
  // Refuses a key that is cached and an entry that depends on a text that no entry defines.
  bool Add(std::string key, CResultCacheEntry entry);

  void Clear();
  // For when the candidate pick changes.
  void InvalidateFirstKind() {
    ++candidateChanges_;
    Invalidate(reliantOnChoose_);
  }
  // How often the candidate has changed, so that a reader may keep what it read of it until the next change.
  std::uint64_t CandidateChanges() const { return candidateChanges_; }
  // For when the target period, and with it the history, changes.
  void InvalidateSecondKind() { Invalidate(reliantOnHistory_); }

 private:
  struct Stored {
    CResultCacheEntry entry;
    std::string objectText;  // As it was when the entry was added; empty unless the value is a set.
  };
  using Keys = std::unordered_set<const std::string*>;  // Point into entries_.
  struct Definition {
    int useCount = 0;
    Keys dependants;
  };

  void Invalidate(const Keys& reliant);
  // Adds to `doomed` what depended on a text that is no longer defined.
  void Remove(const std::string* key, Keys& doomed);

  std::unordered_map<std::string, Stored> entries_;
  std::unordered_map<std::string, Definition> definedNames_;
  // An invalidation costs what it removes, however much stays.
  Keys reliantOnChoose_;
  Keys reliantOnHistory_;
  std::uint64_t candidateChanges_ = 0;
};

}  // namespace zorvane
