/*
 * Keeps call results and drops them together with whatever was computed from them. Add links an
 * entry to the texts it depends on and, if its value is a set, to the text it defines. Invalidate
 * starts from the entries of one kind, and Remove hands it further ones until none is left.
 */
#include "expression/filter/result_cache.h"

#include <algorithm>

#include "expression/filter/printer.h"

namespace zorvane {

const FilterValue* CResultCache::Find(const std::string& key) const {
  const auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : &found->second.entry.value;
}

bool CResultCache::Add(std::string key, CResultCacheEntry entry) {
  const auto isDefined = [this](const std::string& name) { return definedNames_.contains(name); };
  if (!std::ranges::all_of(entry.dependsOn, isDefined)) return false;
  const auto [place, isNew] = entries_.try_emplace(std::move(key));
  if (!isNew) return false;

  // The key's address is its handle in the other tables, which works because an unordered_map does
  // not move its elements, even on a rehash.
  auto& [storedKey, stored] = *place;
  if (entry.reliantOnChoose) reliantOnChoose_.insert(&storedKey);
  if (entry.reliantOnHistory) reliantOnHistory_.insert(&storedKey);
  for (const std::string& name : entry.dependsOn) definedNames_[name].dependants.insert(&storedKey);
  if (IFilterObject* object = entry.value.Object()) stored.objectText = GetObjectText(*object);
  if (!stored.objectText.empty()) ++definedNames_[stored.objectText].useCount;
  stored.entry = std::move(entry);
  return true;
}

void CResultCache::Clear() {
  ++candidateChanges_;
  reliantOnChoose_.clear();
  reliantOnHistory_.clear();
  definedNames_.clear();
  entries_.clear();
}

void CResultCache::Invalidate(const Keys& reliant) {
  if (entries_.size() > kMaxEntries) Clear();
  if (reliant.empty()) return;
  // Copied, because Remove erases from the very set that `reliant` refers to.
  Keys doomed(reliant.begin(), reliant.end());
  while (!doomed.empty()) Remove(doomed.extract(doomed.begin()).value(), doomed);
}

void CResultCache::Remove(const std::string* key, Keys& doomed) {
  const auto place = entries_.find(*key);
  const Stored& stored = place->second;
  reliantOnChoose_.erase(key);
  reliantOnHistory_.erase(key);
  // Done before the merge below, so that an entry depending on its own text is not doomed a second
  // time.
  for (const std::string& name : stored.entry.dependsOn) {
    if (const auto source = definedNames_.find(name); source != definedNames_.end()) {
      source->second.dependants.erase(key);
    }
  }
  const auto defined = definedNames_.find(stored.objectText);
  // When two entries define a text, removing the first lowers the count from 2 to 1 and dooms
  // nothing; removing the second dooms the dependants.
  if (defined != definedNames_.end() && --defined->second.useCount == 0) {
    doomed.merge(defined->second.dependants);
    definedNames_.erase(defined);
  }
  // This comes last, since `key` and `stored` point into the element.
  entries_.erase(place);
}

}  // namespace zorvane
