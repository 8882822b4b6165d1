#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "zorvane/es_object.h"
#include "zorvane/report_item.h"

// The drawing recipe of one cell of a script report, and its text. The fields are public: a setter of the
// interfaces does no more than store its value. Items are counted objects (make them with MakeRef); an item
// that lives on the stack must not hand out its interfaces.
namespace zorvane {

// The numbers by which scripts tell the natives apart.
enum class ReportItemType {
  Layout = 1012,
  Canvas = 1013,
  Title = 1014,
  Ball = 1015,
  Value = 1016,
  Value2 = 1017,
  Item = 1018,
};

// A part either stands alone, counted by itself, or belongs to a CReportItem, whose count it then shares.
template <class Interface, ReportItemType Type>
class ReportItemPart : public EsObject<Interface> {
 public:
  static constexpr ReportItemType kType = Type;

  ReportItemPart() = default;
  ReportItemPart(const ReportItemPart&) = delete;
  ReportItemPart& operator=(const ReportItemPart&) = delete;

  ReportItemType TypeCode() const { return kType; }
  // The part's interface, with a reference for the caller.
  Interface* GetItemInterface() { return RefPtr<Interface>(this).Detach(); }

  std::uint32_t AddRef() override { return owner_ ? owner_->AddRef() : EsObject<Interface>::AddRef(); }
  std::uint32_t Release() override { return owner_ ? owner_->Release() : EsObject<Interface>::Release(); }

 private:
  friend class CReportItem;
  IEsObject* owner_ = nullptr;
};

struct ReportLayoutFields {
  int titleballvaluetovalue2 = 0;
  int title2ball2value0 = 0;
  int title2ball2value1 = 0;
  int title = 0;
  int value2 = 0;
};

class CReportItemLayout final : public ReportItemPart<IReportItemLayout, ReportItemType::Layout>,
                                public ReportLayoutFields {
 public:
  void Reset() { static_cast<ReportLayoutFields&>(*this) = {}; }

  int GetTitleBallValueToValue2() override { return titleballvaluetovalue2; }
  bool SetTitleBallValueToValue2(int value) override { return Store(titleballvaluetovalue2, value); }
  int GetTitle2Ball2Value0() override { return title2ball2value0; }
  bool SetTitle2Ball2Value0(int value) override { return Store(title2ball2value0, value); }
  int GetTitle2Ball2Value1() override { return title2ball2value1; }
  bool SetTitle2Ball2Value1(int value) override { return Store(title2ball2value1, value); }
  int GetTitle() override { return title; }
  bool SetTitle(int value) override { return Store(title, value); }
  int GetValue2() override { return value2; }
  bool SetValue2(int value) override { return Store(value2, value); }

 private:
  static bool Store(int& field, int value) { return field = value, true; }
};

struct ReportCanvasFields {
  static constexpr int kWhite = 0xFFFFFF;

  int background = kWhite;
  int border = 0;
  int fixedhead = 0;
};

class CReportItemCanvas final : public ReportItemPart<IReportItemCanvas, ReportItemType::Canvas>,
                                public ReportCanvasFields {
 public:
  void Reset() { static_cast<ReportCanvasFields&>(*this) = {}; }

  int GetBackground() override { return background; }
  bool SetBackground(int colour) override { return background = colour, true; }
  int GetBorder() override { return border; }
  bool SetBorder(int mask) override { return border = mask, true; }
  int GetFixedHead() override { return fixedhead; }
  bool SetFixedHead(int pixels) override { return fixedhead = pixels, true; }
};

struct ReportTitleFields {
  int exist = 0;
  int color = 0;
  std::string text;
};

class CReportItemTitle final : public ReportItemPart<IReportItemTitle, ReportItemType::Title>,
                               public ReportTitleFields {
 public:
  void Reset() { static_cast<ReportTitleFields&>(*this) = {}; }

  int GetExist() override { return exist; }
  bool SetExist(int value) override { return exist = value, true; }
  int GetColor() override { return color; }
  bool SetColor(int colour) override { return color = colour, true; }
  bool SetText(const char* value) override { return text = TextOf(value), true; }
  bool GetText(char** out) override { return GiveText(text, out); }
};

struct ReportBallFields {
  int exist = 0;
  std::string ballgroupcode;
  int resultballreport = 0;
  int ball = 0;
  int ballcount = 0;
};

class CReportItemBall final : public ReportItemPart<IReportItemBall, ReportItemType::Ball>,
                              public ReportBallFields {
 public:
  void Reset() { static_cast<ReportBallFields&>(*this) = {}; }

  int GetExist() override { return exist; }
  bool SetExist(int value) override { return exist = value, true; }
  bool SetBallGroupCode(const char* code) override { return ballgroupcode = TextOf(code), true; }
  bool GetBallGroupCode(char** out) override { return GiveText(ballgroupcode, out); }
  int GetResultBallReport() override { return resultballreport; }
  bool SetResultBallReport(int value) override { return resultballreport = value, true; }
  int GetBall() override { return ball; }
  bool SetBall(int number) override { return ball = number, true; }
  int GetBallCount() override { return ballcount; }
  bool SetBallCount(int count) override { return ballcount = count, true; }
};

struct ReportValueFields {
  int exist = 0;
  int color = 0;
  int box = 0;
  int valueClass = 0;  // 0 shows the integer, else the real number.
};

class CReportItemValue final : public ReportItemPart<IReportItemValue, ReportItemType::Value>,
                               public ReportValueFields {
 public:
  void Reset();

  int GetExist() override { return exist; }
  bool SetExist(int value) override { return exist = value, true; }
  int GetColor() override { return color; }
  bool SetColor(int colour) override { return color = colour, true; }
  int GetBox() override { return box; }
  bool SetBox(int value) override { return box = value, true; }
  int GetClass() override { return valueClass; }
  bool SetClass(int value) override { return valueClass = value, true; }
  int IntValue() const { return intValue_; }
  double RealValue() const { return realValue_; }

  int GetValueInt() override { return intValue_; }
  bool SetValueInt(int value) override;
  double GetValue() override { return realValue_; }
  bool SetValue(double value) override;

 private:
  friend class CReportItem;  // Its text sets one of the two alone.
  int intValue_ = 0;
  double realValue_ = 0;
};

// One entry of a chart, read from its texts.
struct ChartEntry {
  double value = 0;
  double maximum = 0;
  double average = 0;
};

struct ReportValue2Fields {
  int exist = 0;
  int color = 0;
  int box = 0;
  int valueClass = 0;  // 0 integer entries, else real ones.
  int count = 0;
  int mainindex = 0;
  int correlation = 0;
};

// The entries are texts in the form of the class: "%d" for integer values, maxima and neighbours, "%.6f" for
// averages and for everything of the real class. Only the entries that were set take room, so a large count
// costs nothing until entries are written.
class CReportItemValue2 final : public ReportItemPart<IReportItemValue2, ReportItemType::Value2>,
                                public ReportValue2Fields {
 public:
  // The most entries that a chart's text carries. No chart that a cell can show comes near it; a larger
  // count, which only a faulty script sets, is written whole but its entries stop there, so that its text
  // cannot take all memory. Such a text reads back as a chart cut short.
  static constexpr int kMostWrittenEntries = 1 << 16;

  void Reset();

  bool InRange(int index) const { return index >= 1 && index <= count; }
  bool IsReal() const { return valueClass != 0; }
  // Whether the chart asks for the neighbour before (left or above) or after (right or below).
  bool HasBefore() const;
  bool HasAfter() const;

  // Every number passes through single precision; the integer forms are truncated toward zero. Outputs are
  // zeroed first and may be null.
  bool GetValueInt(int index, int* value, int* maximum, double* average) const;
  bool GetValue(int index, double* value, double* maximum, double* average) const;
  bool SetValueInt(int index, int value, int maximum, double average);
  bool SetValue(int index, double value, double maximum, double average);
  bool GetBeforeInt(int index, int* value) const;
  bool GetAfterInt(int index, int* value) const;
  bool GetBefore(int index, double* value) const;
  bool GetAfter(int index, double* value) const;
  bool SetBeforeInt(int index, int value);
  bool SetAfterInt(int index, int value);
  bool SetBefore(int index, double value);
  bool SetAfter(int index, double value);

  // An entry as the class reads it: through the integer getter for class 0.
  ChartEntry Entry(int index) const;
  // Stores an entry in the form of the class.
  void StoreEntry(int index, const ChartEntry& entry);
  // The neighbour value as the class reads it.
  double Before(int index) const;
  double After(int index) const;
  // Makes every neighbour value before or after that of the neighbour's entry of the same index, in this
  // chart's form. Only the entries that the neighbour holds are copied; the others read as 0 anyway.
  void CopyNeighbourValues(const CReportItemValue2& neighbour, bool before);

  int GetExist() override { return exist; }
  bool SetExist(int value) override { return exist = value, true; }
  int GetColor() override { return color; }
  bool SetColor(int colour) override { return color = colour, true; }
  int GetBox() override { return box; }
  bool SetBox(int value) override { return box = value, true; }
  int GetClass() override { return valueClass; }
  bool SetClass(int value) override { return valueClass = value, true; }
  int GetCount() override { return count; }
  bool SetCount(int value) override { return count = value, true; }
  int GetMainIndex() override { return mainindex; }
  bool SetMainIndex(int index) override { return mainindex = index, true; }
  int GetCorrelation() override { return correlation; }
  bool SetCorrelation(int value) override { return correlation = value, true; }
  int GetEntryValueInt(int index) override;
  bool SetEntryValueInt(int index, int value) override { return SetEntryValue(index, value); }
  double GetEntryValue(int index) override { return Entry(index).value; }
  bool SetEntryValue(int index, double value) override;
  int GetEntryMaxInt(int index) override;
  bool SetEntryMaxInt(int index, int maximum) override { return SetEntryMax(index, maximum); }
  double GetEntryMax(int index) override { return Entry(index).maximum; }
  bool SetEntryMax(int index, double maximum) override;
  double GetEntryAverage(int index) override { return Entry(index).average; }
  bool SetEntryAverage(int index, double average) override;

 private:
  using EntryTexts = std::map<int, std::string>;  // By index; a missing entry reads as "0".

  static double ReadEntry(const EntryTexts& list, int index);
  template <class Number>
  bool GetNeighbour(const EntryTexts& list, int index, Number* value) const;
  bool SetNeighbour(EntryTexts& list, int index, std::string text);

  EntryTexts valuelist_;
  EntryTexts maxlist_;
  EntryTexts averagelist_;
  EntryTexts beforelist_;
  EntryTexts afterlist_;
};

// A whole cell: a version, which is always 0, and the six parts, which belong to it alone.
class CReportItem final : public EsObject<IReportItem> {
 public:
  static constexpr ReportItemType kType = ReportItemType::Item;

  CReportItem();
  CReportItem(const CReportItem&) = delete;
  CReportItem& operator=(const CReportItem&) = delete;

  ReportItemType TypeCode() const { return kType; }
  IReportItem* GetItemInterface() { return RefPtr<IReportItem>(this).Detach(); }

  // Appends the item's text: seven sections, each ended by 0x02, their fields separated by 0x01. Texts are
  // written as they are, so a title that holds either byte spoils the text.
  void WriteText(std::string& out) const;
  std::string Text() const;
  // False unless the whole item was read; what was read before the text failed stays.
  bool ReadText(std::string_view text);

  bool Reset() override;
  IReportItemLayout* GetLayoutItem() override { return layout.GetItemInterface(); }
  IReportItemCanvas* GetCanvasItem() override { return canvas.GetItemInterface(); }
  IReportItemTitle* GetTitleItem() override { return title.GetItemInterface(); }
  IReportItemBall* GetBallItem() override { return ball.GetItemInterface(); }
  IReportItemValue* GetValueItem() override { return value.GetItemInterface(); }
  IReportItemValue2* GetValue2Item() override { return value2.GetItemInterface(); }
  bool ReadText(const char* text) override { return ReadText(TextOf(text)); }
  bool ToText(char** out) override { return GiveText(Text(), out); }

  int version = 0;
  CReportItemLayout layout;
  CReportItemCanvas canvas;
  CReportItemTitle title;
  CReportItemBall ball;
  CReportItemValue value;
  CReportItemValue2 value2;
};

// A new item or part of that type, with one reference; null for any other number.
RefPtr<IEsObject> MakeReportItem(int typeCode);

}  // namespace zorvane
