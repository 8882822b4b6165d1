#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "pick/search/annealer.h"
#include "pick/search/group_picker.h"

namespace zorvane {

enum class SearchResult { Picked, Stopped, Failed };

// Makes the picks of a rule for one target. Each candidate is a fresh result of the rule's steps, and the
// annealer chooses among them; a grouped pick is taken as it comes.
class CChooseEngine {
 public:
  // All must outlive the engine. The host's pick result, which gets the numbers, is prepared for the rule.
  CChooseEngine(CRule& rule, const CNumberStatisticList& statistics, CFunctionHost& host,
                const AnnealSettings& settings);

  // Leaves the last accepted candidate in the pick result, whether or not it meets the filters.
  SearchResult Search(const std::stop_token& stop);
  // What the filters said about that pick; empty when there are none.
  std::string FilterTrace() const;
  // Whether a strict filter item refused that pick.
  bool PickFailsStrictFilters() const { return annealer_ && annealer_->KeptFailsStrictItems(); }

 private:
  enum class Step { Accepted, TryAgain, GiveUp };

  bool PickRandom();
  Step AnnealStep();

  const CRule& rule_;
  CFunctionHost& host_;
  const AnnealSettings settings_;
  std::vector<GroupPicker> pickers_;
  std::optional<Annealer> annealer_;
  CLotteryChoose kept_;
};

}  // namespace zorvane
