#include "report/history/cell_text.h"

#include <algorithm>
#include <charconv>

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
  void Field(std::int64_t value, char after = 0) {
    char digits[24];
    text.append(digits, std::to_chars(digits, std::end(digits), value).ptr);
    if (after) text += after;
  }
  void Decimal(double value, char after) {
    const std::int64_t hundredths = WholeHundredths(value + 0.5 / kHundred);
    Field(hundredths / kHundred, '.');
    if (hundredths % kHundred < 10) text += '0';
    Field(hundredths % kHundred, after);
  }
  void Hundredths(double value, char after) { Field(WholeHundredths(value), after); }
  void Reserved(char after) { Field(0, after); }

  std::string text;
};

class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : rest_(text) {}

  template <class Number>
  void Field(Number& value, char after = 0) {
    rest_ = TrimLeft(rest_);
    const char* const end = rest_.data() + rest_.size();
    const auto [stop, error] = std::from_chars(rest_.data(), end, value);
    const bool goesOn = error == std::errc() && stop != end && *stop == after;
    rest_ = goesOn ? std::string_view(stop + 1, end) : "";
  }
  void Decimal(double& value, char after) { Field(value, after); }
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
  return std::move(writer.text);
}

HeadCell ReadHeadCell(std::string_view text) {
  HeadCell cell;
  FieldReader reader(text);
  HeadFields(reader, cell);
  return cell;
}

std::string WriteCell(CellForm form, const ReportCell& cell) {
  constexpr std::size_t kUsualLength = 48;
  FieldWriter writer;
  writer.text.reserve(kUsualLength);
  if (cell.isList) {
    ListHeaderFields(writer, cell);
    for (const Figure& figure : cell.list) ListEntryFields(writer, figure);
    TailFields(writer, cell, form);
  } else {
    PlainFields(writer, cell, form);
  }
  return std::move(writer.text);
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
