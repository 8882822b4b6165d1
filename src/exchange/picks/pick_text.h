#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>

#include "model/pick/pick_job.h"
#include "model/texts/text_ids.h"
#include "pick/page_state.h"
#include "pick/rows/detail_layout.h"

// Picks as plain text: a line "period:" for each target, and a line of numbers for each pick.
namespace zorvane {

// The values are the ids of the questions that report them.
enum class PickTextFault {
  None = 0,
  TooManyNumbers = texts::kLineTooManyFields,
  // An empty field, numbers that are no pick of the kind, or a period that no number can hold.
  BadLine = texts::kLineBadField,
  TooFewNumbers = texts::kLineTooFewFields
};

struct ParsedPickText {
  // Asks whether to go on without the faulty lines.
  std::string FaultQuestion() const;

  CImportList list;  // Every entry has rows. Neither they nor the entries have a run key yet.
  PickTextFault fault = PickTextFault::None;  // The first.
  int faultLine = 0;
};

// A faulty line gives no pick. A period line that cannot be read starts a block without a target.
ParsedPickText ParsePickText(const DetailLayout& layout, std::string_view text, PickPageKind page);

// The compound picks that a text of picks leaves out: how many, and the first as the grid shows it, its
// groups' cells joined as a simple pick's groups are.
struct LeftOutPicks {
  int count = 0;
  std::string first;
};

// The targets of a run's detail rows with their simple picks; with `markedKeys`, only the marked picks.
// A compound pick, such as a grouped rule gives ("[2](01,09)[4](02,03,04,05,06)"), has no line in that text,
// which the import could not read back: `leftOut`, when given, tells of those left out.
std::string FormatPickText(const DetailLayout& layout, std::span<const CDataRow> rows,
                           const std::set<std::string>& markedKeys = {}, LeftOutPicks* leftOut = nullptr);

}  // namespace zorvane
