#include "report/history/cell_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <type_traits>

#include "platform/text.h"

namespace zorvane {
namespace {

constexpr int kHundred = 100;
// An average such as 0.29 lies just below its value in binary, which must not cost it a hundredth.
constexpr double kRoundingSlack = 1e-6;

std::int64_t WholeHundredths(double value) {
  return static_cast<std::int64_t>(value * kHundred + kRoundingSlack);
}

// The reader and the writer take the same calls, so that each form is described once. `after` is the
// character that ends a field, if any.
class FieldWriter {
 public:
  FieldWriter() = default;
  FieldWriter(const FieldWriter&) = delete;
  FieldWriter& operator=(const FieldWriter&) = delete;

  void Field(std::int64_t value, char after = 0) {
    constexpr std::size_t kLongest = 21;  // A sign, nineteen digits and `after`.
    char* next = Room(kLongest);
    next = std::to_chars(next, next + kLongest, value).ptr;
    if (after) *next++ = after;
    length_ = static_cast<std::size_t>(next - data_);
  }
  void Decimal(double value, char after) {
    const std::int64_t hundredths = WholeHundredths(value + 0.5 / kHundred);
    Field(hundredths / kHundred, '.');
    if (hundredths % kHundred < 10) Field(0);
    Field(hundredths % kHundred, after);
  }
  void Hundredths(double value, char after) { Field(WholeHundredths(value), after); }
  void Reserved(char after) { Field(0, after); }

  // The text takes no more room than its characters need, as a report keeps many thousands of them.
  std::string Take() && {
    if (data_ == local_.data()) return std::string(data_, length_);
    longer_.resize(length_);
    return std::move(longer_);
  }

 private:
  // Where the next `length` characters go. A text is written on the stack until it outgrows it.
  char* Room(std::size_t length) {
    if (length_ + length > capacity_) {
      if (data_ == local_.data()) longer_.assign(data_, length_);
      longer_.resize(std::max(2 * capacity_, length_ + length));
      data_ = longer_.data();
      capacity_ = longer_.size();
    }
    return data_ + length_;
  }

  std::array<char, 128> local_;
  std::string longer_;
  char* data_ = local_.data();
  std::size_t capacity_ = local_.size();
  std::size_t length_ = 0;
};

class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : rest_(text) {}

  template <class Number>
  void Field(Number& value, char after = 0) {
    SkipSpaces();
    const char* const end = rest_.data() + rest_.size();
    const char* const stop = Scan(rest_.data(), end, value);
    rest_ = stop && stop != end && *stop == after ? std::string_view(stop + 1, end) : "";
  }
  // A decimal as the writer writes it, with two digits after the point, is the quotient of two whole numbers
  // that a double holds exactly, and that quotient is the double nearest to it, as the general reading
  // gives, only sooner.
  void Decimal(double& value, char after) {
    constexpr std::int64_t kExactWholes = 90'000'000'000'000;
    SkipSpaces();
    const char* const end = rest_.data() + rest_.size();
    std::int64_t whole = 0;
    const char* const point =
        rest_.empty() || rest_.front() == '-' ? nullptr : Scan(rest_.data(), end, whole);
    if (point && whole < kExactWholes && end - point >= 4 && point[0] == '.' && IsAsciiDigit(point[1]) &&
        IsAsciiDigit(point[2]) && point[3] == after) {
      const int hundredths = 10 * (point[1] - '0') + (point[2] - '0');
      value = static_cast<double>(whole * kHundred + hundredths) / kHundred;
      rest_ = std::string_view(point + 4, end);
      return;
    }
    Field(value, after);
  }
  void Hundredths(double& value, char after) {
    int hundredths = 0;
    Field(hundredths, after);
    value = static_cast<double>(hundredths) / kHundred;
  }
  void Reserved(char after) {
    int unused = 0;
    Field(unused, after);
  }

 private:
  // As std::from_chars, which it answers for anything but a whole number: where the number ends, or none
  // when there is none or it does not fit, with `value` unchanged. Written out for whole numbers, which
  // are short here, for speed.
  template <class Number>
  static const char* Scan(const char* next, const char* end, Number& value) {
    if constexpr (!std::is_integral_v<Number>) {
      const auto [stop, error] = std::from_chars(next, end, value);
      return error == std::errc() ? stop : nullptr;
    } else {
      const bool negative = std::is_signed_v<Number> && next != end && *next == '-';
      if (negative) ++next;
      using Magnitude = std::make_unsigned_t<Number>;
      const Magnitude limit =
          negative ? Magnitude(std::numeric_limits<Number>::max()) + 1 : std::numeric_limits<Number>::max();
      const char* const digits = next;
      Magnitude magnitude = 0;
      bool fits = true;
      for (; next != end && IsAsciiDigit(*next); ++next) {
        const auto digit = static_cast<Magnitude>(*next - '0');
        fits = fits && magnitude <= (limit - digit) / 10;
        if (fits) magnitude = static_cast<Magnitude>(10 * magnitude + digit);
      }
      if (next == digits || !fits) return nullptr;
      value = negative ? static_cast<Number>(Magnitude(0) - magnitude) : static_cast<Number>(magnitude);
      return next;
    }
  }

  void SkipSpaces() {
    if (!rest_.empty() && IsSpace(rest_.front())) rest_ = TrimLeft(rest_);
  }

  std::string_view rest_;
};

void HeadFields(auto& io, auto& cell) {
  io.Field(cell.period, ',');
  io.Field(cell.referenceCount, ',');
  io.Field(cell.statistic.method, ',');
  io.Field(cell.statistic.passes);
}

void LeadFields(auto& io, auto& cell, bool withRepeat) {
  io.Field(cell.order, ',');
  if (withRepeat) io.Field(cell.repeat, ',');
  io.Field(cell.position, ',');
}

void ScaleFields(auto& io, auto& figure) {
  io.Field(figure.value, '/');
  io.Field(figure.maximum, ':');
}

bool ShowsBall(CellForm form) { return form == CellForm::Ball || form == CellForm::Statistic; }

void TailFields(auto& io, auto& cell, CellForm form) {
  if (form == CellForm::LabelledRegion) {
    io.Field(cell.region.group, ',');
    io.Field(cell.region.set, ',');
    io.Field(cell.region.region, ',');
  }
  if (ShowsBall(form)) {
    io.Field(cell.number, ',');
  } else {
    io.Reserved(',');
  }
  io.Field(cell.hits);
}

void PlainFields(auto& io, auto& cell, CellForm form) {
  LeadFields(io, cell, ShowsBall(form));
  if (form != CellForm::Ball) {
    for (auto* figure : {&cell.overall, &cell.atPosition}) {
      ScaleFields(io, *figure);
      io.Decimal(figure->average, ',');
    }
  }
  TailFields(io, cell, form);
}

void ListHeaderFields(auto& io, auto& cell) {
  LeadFields(io, cell, /*withRepeat=*/true);
  io.Field(cell.lastPosition, ';');
}

void ListEntryFields(auto& io, auto& figure) {
  ScaleFields(io, figure);
  io.Hundredths(figure.average, ';');
}

// The header, the entries and the tail are read apart, so that a fault in one does not hide the others.
void ReadList(const std::vector<std::string_view>& pieces, CellForm form, ReportCell& cell) {
  cell.isList = true;
  FieldReader header(pieces.front());
  ListHeaderFields(header, cell);
  for (auto piece = pieces.begin() + 1; piece + 1 != pieces.end(); ++piece) {
    if (piece->empty() || std::ssize(cell.list) > cell.lastPosition) break;
    FieldReader entry(*piece);
    ListEntryFields(entry, cell.list.emplace_back());
  }
  FieldReader tail(pieces.back());
  TailFields(tail, cell, form);
}

}  // namespace

std::string WriteHeadCell(const HeadCell& cell) {
  FieldWriter writer;
  HeadFields(writer, cell);
  return std::move(writer).Take();
}

HeadCell ReadHeadCell(std::string_view text) {
  HeadCell cell;
  FieldReader reader(text);
  HeadFields(reader, cell);
  return cell;
}

std::string WriteCell(CellForm form, const ReportCell& cell) {
  FieldWriter writer;
  if (cell.isList) {
    ListHeaderFields(writer, cell);
    for (const Figure& figure : cell.list) ListEntryFields(writer, figure);
    TailFields(writer, cell, form);
  } else {
    PlainFields(writer, cell, form);
  }
  return std::move(writer).Take();
}

int BarCount(ReportKind kind, const ReportCell& cell) {
  if (!kind.IsByPosition()) return 1;
  if (cell.isList) return std::clamp(cell.lastPosition, 0, CNumberStatistic::kMaxValueCount) + 1;
  return cell.order != 0 ? 2 : 1;
}

void ChartLabels::Add(std::size_t index, ReportKind kind, const ReportCell& cell) {
  if (index >= columns_.size()) columns_.resize(index + 1);
  std::vector<Bars>& column = columns_[index];
  const int count = BarCount(kind, cell);
  auto bars = std::ranges::find(column, count, &Bars::count);
  if (bars == column.end()) bars = column.insert(bars, Bars{.count = count});
  ForEachLabel(cell, [&](int value) {
    if (value < 0 || value >= kUsual) return bars->others.push_back(value);
    const auto at = static_cast<std::size_t>(value);
    if (at >= bars->usual.size()) bars->usual.resize(at + 1);
    bars->usual[at] = true;
  });
}

std::span<const ChartLabels::Bars> ChartLabels::Column(std::size_t index) const {
  if (index >= columns_.size()) return {};
  return columns_[index];
}

ReportCell ReadCell(CellForm form, std::string_view text) {
  ReportCell cell;
  if (const std::size_t mark = text.find(';'); mark != 0 && mark != text.npos) {
    ReadList(Split(text, ';'), form, cell);
  } else {
    FieldReader reader(text);
    PlainFields(reader, cell, form);
  }
  cell.hits = std::max(cell.hits, 0);
  return cell;
}

}  // namespace zorvane
