#include "report/items/report_item.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/number_text.h"

namespace zorvane {
namespace {

constexpr char kFieldEnd = '\x01';
constexpr char kSectionEnd = '\x02';

// A number of the item text, read as "%f" reads it: into single precision.
std::optional<double> ScanSingle(std::string_view text) {
  const std::optional<double> number = ScanDouble(text);
  if (!number) return std::nullopt;
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (*number > kLargest || *number < -kLargest) return *number * std::numeric_limits<float>::infinity();
  return static_cast<double>(static_cast<float>(*number));
}

// A value, toward zero; one that an int cannot hold is the nearest int, and NaN is 0.
int Truncate(double number) {
  using Limits = std::numeric_limits<int>;
  if (std::isnan(number)) return 0;
  return static_cast<int>(std::clamp(std::trunc(number), double{Limits::min()}, double{Limits::max()}));
}

std::string IntText(int number) { return std::to_string(number); }
std::string RealText(double number) { return FormatFixed(number, 6); }

// Walks the sections and fields of an item text. A read answers false where the text ends the parse.
class ItemTextReader {
 public:
  explicit ItemTextReader(std::string_view text) : text_(text) {}

  // False when no section begins before the end of the text, or when it is empty.
  bool NextSection() {
    if (next_ >= text_.size()) return false;
    const std::size_t end = text_.find(kSectionEnd, next_);
    section_ = text_.substr(next_, end == std::string_view::npos ? std::string_view::npos : end - next_);
    next_ = end == std::string_view::npos ? text_.size() : end + 1;
    field_ = 0;
    return !section_.empty();
  }

  // A field that would begin at the end of the section is missing. One without a number keeps `target`.
  bool Int(int& target) {
    const std::optional<std::string_view> field = Field();
    if (!field || field->empty()) return false;
    if (const std::optional<int> number = ScanInt(*field)) target = *number;
    return true;
  }
  bool Real(double& target) {
    const std::optional<std::string_view> field = Field();
    if (!field || field->empty()) return false;
    if (const std::optional<double> number = ScanSingle(*field)) target = *number;
    return true;
  }
  // May be empty, or missing, which reads as empty.
  std::string Text() { return std::string(Field().value_or(std::string_view())); }

  template <class... Targets>
  bool Ints(Targets&... targets) {
    return (Int(targets) && ...);
  }

 private:
  std::optional<std::string_view> Field() {
    if (field_ >= section_.size()) return std::nullopt;
    const std::size_t end = section_.find(kFieldEnd, field_);
    const std::string_view field =
        section_.substr(field_, end == std::string_view::npos ? end : end - field_);
    field_ = end == std::string_view::npos ? section_.size() : end + 1;
    return field;
  }

  const std::string_view text_;
  std::size_t next_ = 0;
  std::string_view section_;
  std::size_t field_ = 0;
};

// Writes fields separated by 0x01 and sections ended by 0x02, without any limit on their length.
class ItemTextWriter {
 public:
  explicit ItemTextWriter(std::string& out) : out_(out) {}

  template <class... Fields>
  void Section(const Fields&... fields) {
    bool first = true;
    const auto field = [&](const auto& value) {
      if (!std::exchange(first, false)) out_.push_back(kFieldEnd);
      Append(value);
    };
    (field(fields), ...);
    out_.push_back(kSectionEnd);
  }
  // Fields that follow the head of a section, each after its own 0x01.
  template <class... Fields>
  void Further(const Fields&... fields) {
    ((out_.push_back(kFieldEnd), Append(fields)), ...);
  }
  void EndSection() { out_.push_back(kSectionEnd); }

 private:
  void Append(int number) { out_ += IntText(number); }
  void Append(double number) { out_ += RealText(number); }
  void Append(const std::string& text) { out_ += text; }

  std::string& out_;
};

}  // namespace

void CReportItemValue::Reset() {
  static_cast<ReportValueFields&>(*this) = {};
  intValue_ = 0;
  realValue_ = 0;
}

bool CReportItemValue::SetValueInt(int number) {
  intValue_ = number;
  realValue_ = number;
  return true;
}

bool CReportItemValue::SetValue(double number) {
  realValue_ = number;
  intValue_ = Truncate(number);
  return true;
}

void CReportItemValue2::Reset() {
  static_cast<ReportValue2Fields&>(*this) = {};
  for (EntryTexts* list : {&valuelist_, &maxlist_, &averagelist_, &beforelist_, &afterlist_}) list->clear();
}

bool CReportItemValue2::HasBefore() const {
  return correlation == 1 || correlation == 3 || correlation == 4 || correlation == 6;
}

bool CReportItemValue2::HasAfter() const {
  return correlation == 2 || correlation == 3 || correlation == 5 || correlation == 6;
}

double CReportItemValue2::ReadEntry(const EntryTexts& list, int index) {
  const auto found = list.find(index);
  return found == list.end() ? 0 : ScanSingle(found->second).value_or(0);
}

bool CReportItemValue2::GetValueInt(int index, int* number, int* maximum, double* average) const {
  double real = 0;
  double realMaximum = 0;
  const bool found = GetValue(index, &real, &realMaximum, average);
  if (number) *number = Truncate(real);
  if (maximum) *maximum = Truncate(realMaximum);
  return found;
}

bool CReportItemValue2::GetValue(int index, double* number, double* maximum, double* average) const {
  for (double* out : {number, maximum, average}) {
    if (out) *out = 0;
  }
  if (!InRange(index)) return false;
  if (number) *number = ReadEntry(valuelist_, index);
  if (maximum) *maximum = ReadEntry(maxlist_, index);
  if (average) *average = ReadEntry(averagelist_, index);
  return true;
}

bool CReportItemValue2::SetValueInt(int index, int number, int maximum, double average) {
  if (!InRange(index)) return false;
  valuelist_[index] = IntText(number);
  maxlist_[index] = IntText(maximum);
  averagelist_[index] = RealText(average);
  return true;
}

bool CReportItemValue2::SetValue(int index, double number, double maximum, double average) {
  if (!InRange(index)) return false;
  valuelist_[index] = RealText(number);
  maxlist_[index] = RealText(maximum);
  averagelist_[index] = RealText(average);
  return true;
}

template <class Number>
bool CReportItemValue2::GetNeighbour(const EntryTexts& list, int index, Number* number) const {
  if (number) *number = 0;
  if (!InRange(index)) return false;
  if (number) {
    const double read = ReadEntry(list, index);
    if constexpr (std::is_same_v<Number, int>) {
      *number = Truncate(read);
    } else {
      *number = read;
    }
  }
  return true;
}

bool CReportItemValue2::SetNeighbour(EntryTexts& list, int index, std::string text) {
  if (!InRange(index)) return false;
  list[index] = std::move(text);
  return true;
}

bool CReportItemValue2::GetBeforeInt(int index, int* number) const {
  return GetNeighbour(beforelist_, index, number);
}
bool CReportItemValue2::GetAfterInt(int index, int* number) const {
  return GetNeighbour(afterlist_, index, number);
}
bool CReportItemValue2::GetBefore(int index, double* number) const {
  return GetNeighbour(beforelist_, index, number);
}
bool CReportItemValue2::GetAfter(int index, double* number) const {
  return GetNeighbour(afterlist_, index, number);
}
bool CReportItemValue2::SetBeforeInt(int index, int number) {
  return SetNeighbour(beforelist_, index, IntText(number));
}
bool CReportItemValue2::SetAfterInt(int index, int number) {
  return SetNeighbour(afterlist_, index, IntText(number));
}
bool CReportItemValue2::SetBefore(int index, double number) {
  return SetNeighbour(beforelist_, index, RealText(number));
}
bool CReportItemValue2::SetAfter(int index, double number) {
  return SetNeighbour(afterlist_, index, RealText(number));
}

ChartEntry CReportItemValue2::Entry(int index) const {
  ChartEntry entry;
  if (IsReal()) {
    GetValue(index, &entry.value, &entry.maximum, &entry.average);
  } else {
    int number = 0;
    int maximum = 0;
    GetValueInt(index, &number, &maximum, &entry.average);
    entry.value = number;
    entry.maximum = maximum;
  }
  return entry;
}

void CReportItemValue2::StoreEntry(int index, const ChartEntry& entry) {
  if (IsReal()) {
    SetValue(index, entry.value, entry.maximum, entry.average);
  } else {
    SetValueInt(index, Truncate(entry.value), Truncate(entry.maximum), entry.average);
  }
}

double CReportItemValue2::Before(int index) const {
  double number = 0;
  if (IsReal()) {
    GetBefore(index, &number);
    return number;
  }
  int whole = 0;
  GetBeforeInt(index, &whole);
  return whole;
}

double CReportItemValue2::After(int index) const {
  double number = 0;
  if (IsReal()) {
    GetAfter(index, &number);
    return number;
  }
  int whole = 0;
  GetAfterInt(index, &whole);
  return whole;
}

void CReportItemValue2::CopyNeighbourValues(const CReportItemValue2& neighbour, bool before) {
  EntryTexts& list = before ? beforelist_ : afterlist_;
  list.clear();
  for (const auto& [index, text] : neighbour.valuelist_) {
    if (!InRange(index)) continue;
    const double number = ScanSingle(text).value_or(0);
    list[index] = IsReal() ? RealText(number) : IntText(Truncate(number));
  }
}

int CReportItemValue2::GetEntryValueInt(int index) { return Truncate(Entry(index).value); }
int CReportItemValue2::GetEntryMaxInt(int index) { return Truncate(Entry(index).maximum); }

bool CReportItemValue2::SetEntryValue(int index, double number) {
  ChartEntry entry = Entry(index);
  entry.value = number;
  StoreEntry(index, entry);
  return true;
}

bool CReportItemValue2::SetEntryMax(int index, double maximum) {
  ChartEntry entry = Entry(index);
  entry.maximum = maximum;
  StoreEntry(index, entry);
  return true;
}

bool CReportItemValue2::SetEntryAverage(int index, double average) {
  ChartEntry entry = Entry(index);
  entry.average = average;
  StoreEntry(index, entry);
  return true;
}

CReportItem::CReportItem() {
  IEsObject* const self = static_cast<IReportItem*>(this);
  layout.owner_ = canvas.owner_ = title.owner_ = ball.owner_ = value.owner_ = value2.owner_ = self;
}

bool CReportItem::Reset() {
  layout.Reset();
  canvas.Reset();
  title.Reset();
  ball.Reset();
  value.Reset();
  value2.Reset();
  return true;
}

std::string CReportItem::Text() const {
  std::string text;
  WriteText(text);
  return text;
}

void CReportItem::WriteText(std::string& out) const {
  ItemTextWriter writer(out);
  writer.Section(version);
  writer.Section(layout.titleballvaluetovalue2, layout.title2ball2value0, layout.title2ball2value1,
                 layout.title, layout.value2);
  writer.Section(canvas.background, canvas.border, canvas.fixedhead);
  writer.Section(title.exist, title.color, title.text);
  writer.Section(ball.exist, ball.ballgroupcode, ball.resultballreport, ball.ball, ball.ballcount);
  if (value.valueClass != 0) {
    writer.Section(value.exist, value.color, value.box, value.valueClass, value.realValue_);
  } else {
    writer.Section(value.exist, value.color, value.box, value.valueClass, value.intValue_);
  }

  const CReportItemValue2& chart = value2;
  out += IntText(chart.exist);
  writer.Further(chart.color, chart.box, chart.valueClass, chart.count, chart.mainindex, chart.correlation);
  const int written = std::min(chart.count, CReportItemValue2::kMostWrittenEntries);
  for (int index = 1; index <= written; ++index) {
    if (chart.IsReal()) {
      double number = 0;
      double maximum = 0;
      double average = 0;
      chart.GetValue(index, &number, &maximum, &average);
      writer.Further(number, maximum, average);
      if (chart.HasBefore()) writer.Further(chart.Before(index));
      if (chart.HasAfter()) writer.Further(chart.After(index));
    } else {
      int number = 0;
      int maximum = 0;
      double average = 0;
      chart.GetValueInt(index, &number, &maximum, &average);
      writer.Further(number, maximum, average);
      if (chart.HasBefore()) writer.Further(Truncate(chart.Before(index)));
      if (chart.HasAfter()) writer.Further(Truncate(chart.After(index)));
    }
  }
  writer.EndSection();
}

bool CReportItem::ReadText(std::string_view text) {
  Reset();
  ItemTextReader reader(text);
  // Only version 0 exists, and the item stays at it.
  int textVersion = 0;
  if (!reader.NextSection() || !reader.Int(textVersion) || textVersion != version) return false;

  if (!reader.NextSection() || !reader.Ints(layout.titleballvaluetovalue2, layout.title2ball2value0,
                                            layout.title2ball2value1, layout.title, layout.value2)) {
    return false;
  }
  if (!reader.NextSection() || !reader.Ints(canvas.background, canvas.border, canvas.fixedhead)) return false;
  if (!reader.NextSection() || !reader.Ints(title.exist, title.color)) return false;
  title.text = reader.Text();
  if (!reader.NextSection() || !reader.Int(ball.exist)) return false;
  ball.ballgroupcode = reader.Text();
  if (!reader.Ints(ball.resultballreport, ball.ball, ball.ballcount)) return false;
  if (!reader.NextSection() || !reader.Ints(value.exist, value.color, value.box, value.valueClass)) {
    return false;
  }
  if (!(value.valueClass != 0 ? reader.Real(value.realValue_) : reader.Int(value.intValue_))) return false;

  CReportItemValue2& chart = value2;
  if (!reader.NextSection() || !reader.Ints(chart.exist, chart.color, chart.box, chart.valueClass,
                                            chart.count, chart.mainindex, chart.correlation)) {
    return false;
  }
  // The entries stop the parse at the end of the section, so a large count reads no more than the text holds.
  for (int index = 1; index <= chart.count; ++index) {
    if (chart.IsReal()) {
      double number = 0;
      double maximum = 0;
      double average = 0;
      if (!reader.Real(number) || !reader.Real(maximum) || !reader.Real(average)) return false;
      chart.SetValue(index, number, maximum, average);
      double neighbour = 0;
      if (chart.HasBefore() && !(reader.Real(neighbour) && chart.SetBefore(index, neighbour))) return false;
      neighbour = 0;
      if (chart.HasAfter() && !(reader.Real(neighbour) && chart.SetAfter(index, neighbour))) return false;
    } else {
      int number = 0;
      int maximum = 0;
      double average = 0;
      if (!reader.Int(number) || !reader.Int(maximum) || !reader.Real(average)) return false;
      chart.SetValueInt(index, number, maximum, average);
      int neighbour = 0;
      if (chart.HasBefore() && !(reader.Int(neighbour) && chart.SetBeforeInt(index, neighbour))) return false;
      neighbour = 0;
      if (chart.HasAfter() && !(reader.Int(neighbour) && chart.SetAfterInt(index, neighbour))) return false;
    }
  }
  return true;
}

namespace {

template <class Item>
RefPtr<IEsObject> MakeItem() {
  return RefPtr<IEsObject>::Adopt(MakeRef<Item>()->GetItemInterface());
}

}  // namespace

RefPtr<IEsObject> MakeReportItem(int typeCode) {
  switch (static_cast<ReportItemType>(typeCode)) {
    case ReportItemType::Layout:
      return MakeItem<CReportItemLayout>();
    case ReportItemType::Canvas:
      return MakeItem<CReportItemCanvas>();
    case ReportItemType::Title:
      return MakeItem<CReportItemTitle>();
    case ReportItemType::Ball:
      return MakeItem<CReportItemBall>();
    case ReportItemType::Value:
      return MakeItem<CReportItemValue>();
    case ReportItemType::Value2:
      return MakeItem<CReportItemValue2>();
    case ReportItemType::Item:
      return MakeItem<CReportItem>();
  }
  return nullptr;
}

}  // namespace zorvane
