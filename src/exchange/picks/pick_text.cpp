/*
 * Converts between picks and plain text. The parser cuts the text into lines and the lines into
 * tokens, each helper removing what it read from the front of the view. Numbers gather until a
 * line is complete and becomes a pick row of the current entry, while a token with a colon starts
 * the next entry. Faulty lines do not stop the parsing; only the first fault is kept. The
 * formatter goes the other way, from detail rows to period lines and lines of numbers.
 */
#include "exchange/picks/pick_text.h"

#include <fmt/printf.h>

#include <algorithm>
#include <charconv>
#include <optional>

#include "pick/rows/row_builder.h"
#include "platform/number_text.h"

namespace zorvane {
namespace {

// The result of CheckPickRow for a pick that one line of numbers can hold. Higher results are
// compound picks.
constexpr int kSimplePick = 1;

// As a signed char, every byte from 0x80 up is negative and so counts as blank, whether or not
// plain char is signed.
bool IsBlank(char c) { return static_cast<signed char>(c) <= ' '; }

// Chinese characters separate like blanks, also those whose second byte looks like a letter.
void SkipBlanks(std::string_view& line) {
  while (!line.empty() && IsBlank(line.front())) {
    const auto byte = [line](std::size_t at) { return static_cast<unsigned char>(line[at]); };
    // The second byte goes too when it is '@' or above, or a letter would be left behind as a
    // token. Digits lie below '@', so a digit after a high byte is kept.
    const bool twoBytes = line.size() > 1 && byte(0) > 0x80 && byte(1) >= '@';
    line.remove_prefix(twoBytes ? 2 : 1);
  }
}

// Leaves the blank, comma or colon that ended the token in the line, since ReadLine decides by it.
// A line that starts with a comma or colon gives an empty token.
std::string_view TakeToken(std::string_view& line) {
  const auto end = std::ranges::find_if(line, [](char c) { return IsBlank(c) || c == ',' || c == ':'; });
  const std::string_view token(line.begin(), end);
  line.remove_prefix(token.size());
  return token;
}

// CR LF and LF CR are one line end each.
std::string_view TakeLine(std::string_view& text) {
  const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
  text.remove_prefix(line.size());
  const bool pair = text.starts_with("\r\n") || text.starts_with("\n\r");
  // The last line may have no line end, and then there is nothing more to remove.
  text.remove_prefix(std::min<std::size_t>(pair ? 2 : 1, text.size()));
  return line;
}

// 0 for a token that is no number, which is no period; none for a number that no period can be.
std::optional<std::int64_t> ReadPeriod(std::string_view token) {
  // from_chars takes no plus sign, so it is removed, but "+-5" keeps it and stays no number. Of
  // "12a" the leading 12 is read.
  if (token.starts_with('+') && !token.starts_with("+-")) token.remove_prefix(1);
  std::int64_t period = 0;
  const std::errc error = std::from_chars(token.data(), token.data() + token.size(), period).ec;
  if (error == std::errc::result_out_of_range) return std::nullopt;
  return error == std::errc() ? period : 0;
}

class PickTextParser {
 public:
  PickTextParser(const DetailLayout& layout, PickPageKind page) : layout_(layout), page_(page) {
    for (const GroupColumns& group : layout.groups) {
      for (const int column : group.PickColumns()) columns_.push_back(column);
    }
  }

  // Moves the result out, so a parser serves for one text. An entry is open from the start for
  // picks that come before any period line.
  ParsedPickText Parse(std::string_view text) && {
    entries_.emplace_back().iid = kTargetBlocks + 1;
    for (; !text.empty(); ++lineNumber_) ReadLine(TakeLine(text));
    // Only the last entry can be empty, because a new one is opened only after one with rows.
    if (entries_.back().rows.empty()) entries_.pop_back();
    return std::move(result_);
  }

 private:
  void ReadLine(std::string_view line) {
    std::vector<int> numbers;
    for (SkipBlanks(line); !line.empty(); SkipBlanks(line)) {
      const std::string_view token = TakeToken(line);
      // The colon must follow the token directly. What comes after it in the line is ignored.
      if (line.starts_with(':')) {
        const std::optional<std::int64_t> period = ReadPeriod(token);
        if (!period) Report(PickTextFault::BadLine);
        BeginPeriod(period.value_or(0));
        break;
      }
      // A comma stands where a number should be, as in "1,,2". A single comma at the end of a line
      // is no fault.
      if (token.empty()) {
        Report(PickTextFault::BadLine);
        break;
      }
      if (numbers.size() == columns_.size()) return Report(PickTextFault::TooManyNumbers);
      numbers.push_back(ToInt(token));
      SkipBlanks(line);
      if (line.starts_with(',')) line.remove_prefix(1);
    }
    if (numbers.size() == columns_.size()) return AddPick(numbers);
    // Blank lines and plain period lines have no numbers and pass without a fault.
    if (!numbers.empty()) Report(PickTextFault::TooFewNumbers);
  }

  void BeginPeriod(std::int64_t period) {
    // An entry without picks is used again, so of two period lines in a row the second counts. On
    // the multi-period page the entries share a run and need block numbers of their own; on the
    // other page each is a run and keeps the same number.
    if (!entries_.back().rows.empty()) {
      const int iid = entries_.back().iid + (page_ == PickPageKind::MultiPeriod ? 1 : 0);
      entries_.emplace_back().iid = iid;
    }
    entries_.back().targetPeriod = period > 0 ? std::to_string(period) : "";
  }

  void AddPick(const std::vector<int>& numbers) {
    CImportEntry& entry = entries_.back();
    // Picks are numbered on from the statistics line. A refused pick is not added, so it leaves no
    // gap.
    const int oid = kStatisticsLine + 1 + static_cast<int>(entry.rows.size());
    CDataRow row = rows_.MakeChooseDetailRow({entry.iid, oid, DetailRowClass::Pick});
    row.SetValue(layout_.tid, entry.targetPeriod);
    for (std::size_t i = 0; i < numbers.size(); ++i) row.SetValue(columns_[i], std::to_string(numbers[i]));
    if (layout_.CheckPickRow(row) == kSimplePick) {
      entry.rows.push_back(std::move(row));
    } else {
      Report(PickTextFault::BadLine);
    }
  }

  void Report(PickTextFault fault) {
    if (result_.fault != PickTextFault::None) return;
    result_.fault = fault;
    result_.faultLine = lineNumber_;
  }

  const DetailLayout& layout_;
  const PickPageKind page_;
  // `rows_` and `entries_` are made from members above them, so the order matters.
  const RowBuilder rows_{layout_, {}};
  std::vector<int> columns_;  // Where the numbers of a line go.
  ParsedPickText result_;
  std::vector<CImportEntry>& entries_ = result_.list.entries;
  int lineNumber_ = 1;
};

}  // namespace

std::string ParsedPickText::FaultQuestion() const {
  return fmt::sprintf(CTextTable::GetText(static_cast<int>(fault)), faultLine);
}

ParsedPickText ParsePickText(const DetailLayout& layout, std::string_view text, PickPageKind page) {
  return PickTextParser(layout, page).Parse(text);
}

std::string FormatPickText(const DetailLayout& layout, std::span<const CDataRow> rows,
                           const std::set<std::string>& markedKeys, LeftOutPicks* leftOut) {
  if (leftOut) *leftOut = {};
  std::string text;
  std::optional<int> block;
  for (const CDataRow& row : rows) {
    const DetailPlace place = layout.PlaceOf(row);
    // A block is entered only at its target line. Until one comes `block` stays empty, so rows of
    // blocks without a target line end up here each time and write nothing.
    if (place.iid != block) {
      block = place.IsTargetLine() ? std::optional(place.iid) : std::nullopt;
      if (block) text += layout.GetRowHeadCell(row) + ":\r\n";
      continue;
    }
    // Without marks all picks are wanted, and a row without a key is written even when there are
    // marks.
    const bool wanted = markedKeys.empty() || row.key.empty() || markedKeys.contains(row.key);
    if (!place.IsPick() || !wanted) continue;
    const int check = layout.CheckPickRow(row);
    if (check == kSimplePick) text += '\t' + layout.FormatPickNumbers(row) + "\r\n";
    if (check > kSimplePick && leftOut && leftOut->count++ == 0) {
      for (const GroupColumns& group : layout.groups)
        leftOut->first += (leftOut->first.empty() ? "" : ", ") + row.GetValue(group.groupCell);
    }
  }
  return text;
}

}  // namespace zorvane
