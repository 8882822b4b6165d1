/*
 * Pins down the text form of a report item: sections end with byte 0x02 and their fields are
 * parted by 0x01, in the order type, layout, canvas, title, ball, value, chart. Coded and Readable
 * translate between those bytes and printable marks, so that expected texts can be plain literals.
 * The tests fill an item, write it with Text, read it into a second item and compare, or feed in
 * damaged texts and look at what is left. Others work directly on the chart's entries, the value's
 * two number kinds and the reference-counted interfaces.
 */
#include "report/items/report_item.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

namespace zorvane {
namespace {

// "|" stands for 0x01 and ";" for 0x02.
std::string Coded(std::string text) {
  // Both marks are translated wherever they stand, so a field whose own text holds '|' or ';' has
  // to be set on the item and cannot be spelled in a coded literal.
  for (char& c : text) {
    if (c == '|') c = '\x01';
    if (c == ';') c = '\x02';
  }
  return text;
}

// The result is ambiguous where a title itself holds ';', since that prints like a section end.
// EveryFieldSurvivesItsText therefore compares the raw texts too.
std::string Readable(std::string text) {
  for (char& c : text) {
    if (c == '\x01') c = '|';
    if (c == '\x02') c = ';';
  }
  return text;
}

// Type 0, five layout numbers, three canvas numbers with the background at 16777215 (0xFFFFFF), a
// title and a ball with empty texts, five value fields, and the chart's seven leading fields. The
// chart's count is 0, so no entries follow.
constexpr char kResetText[] = "0;0|0|0|0|0;16777215|0|0;0|0|;0||0|0|0;0|0|0|0|0;0|0|0|0|0|0|0;";

TEST(ReportItem, WritesAResetItemAndReadsItBack) {
  CReportItem item;
  EXPECT_EQ(Readable(item.Text()), kResetText);

  item.layout.title2ball2value1 = 4;
  item.canvas.border = 0x11;
  item.Reset();
  EXPECT_EQ(Readable(item.Text()), kResetText);
  // The empty title and ball code do not count as missing, so this text is a whole one.
  EXPECT_TRUE(item.ReadText(Coded(kResetText)));
  EXPECT_EQ(Readable(item.Text()), kResetText);
}

TEST(ReportItem, EveryFieldSurvivesItsText) {
  CReportItem item;
  item.layout.SetTitleBallValueToValue2(2);
  item.layout.SetTitle2Ball2Value0(1);
  item.layout.SetTitle2Ball2Value1(5);
  item.layout.SetTitle(1);
  item.layout.SetValue2(1);
  item.canvas.SetBackground(0x123456);
  item.canvas.SetBorder(0xF0);
  item.canvas.SetFixedHead(40);
  item.title.SetExist(1);
  item.title.SetColor(0xFF);
  // Comma, ';' and line break are ordinary characters in a text field, because only the bytes 0x01
  // and 0x02 separate.
  item.title.SetText("a,b;c\r\nd");
  item.ball.SetExist(1);
  item.ball.SetBallGroupCode("r,;");
  item.ball.SetResultBallReport(1);
  item.ball.SetBall(-3);
  item.ball.SetBallCount(2);
  item.value.SetExist(1);
  item.value.SetClass(1);
  item.value.SetValue(-2.5);
  item.value2.SetExist(1);
  item.value2.SetCount(2);
  item.value2.SetMainIndex(2);
  // With correlation 3 each entry carries a before and an after figure behind its average. Entry 1
  // is written 7|10|3.5|0|9 and entry 2 8|12|1|6|0, with 0 for the side that was not set.
  item.value2.SetCorrelation(3);
  item.value2.SetValueInt(1, 7, 10, 3.5);
  item.value2.SetValueInt(2, 8, 12, 1);
  item.value2.SetBeforeInt(2, 6);
  item.value2.SetAfterInt(1, 9);

  const std::string text = item.Text();
  EXPECT_EQ(Readable(text),
            "0;2|1|5|1|1;1193046|240|40;1|255|a,b;c\r\nd;1|r,;|1|-3|2;1|0|0|1|-2.500000;"
            "1|0|0|0|2|2|3|7|10|3.500000|0|9|8|12|1.000000|6|0;");
  CReportItem copy;
  EXPECT_TRUE(copy.ReadText(text));
  EXPECT_EQ(copy.Text(), text);
  EXPECT_EQ(copy.title.text, "a,b;c\r\nd");
  EXPECT_EQ(copy.ball.ballgroupcode, "r,;");
  EXPECT_EQ(copy.value.GetValue(), -2.5);
  EXPECT_EQ(copy.value.GetValueInt(), 0) << "the text holds only the real number";
}

// Separator bytes are written unescaped and so cut the title short on reading. 0x01 adds a surplus
// field to the title section, which is ignored, and the value further on still reads. 0x02 ends
// the section early and leaves an empty one where the ball is expected, which makes the read fail.
TEST(ReportItem, ControlBytesInsideTextsSpoilWhatFollows) {
  CReportItem item;
  // The literal is split because \x takes in every hex digit that follows, and c and d are hex
  // digits.
  item.title.text =
      "ab\x01"
      "cd";
  item.value.SetValueInt(5);
  CReportItem copy;
  EXPECT_TRUE(copy.ReadText(item.Text()));
  EXPECT_EQ(copy.title.text, "ab");
  EXPECT_EQ(copy.value.GetValueInt(), 5);

  item.title.text = "ab\x02";
  EXPECT_FALSE(copy.ReadText(item.Text()));
  EXPECT_EQ(copy.title.text, "ab");
}

// Reading stops at the first missing part and keeps what came before it; a type other than 0
// leaves the reset state. An unreadable number becomes 0 and reading goes on, so 2|x|3|4|5 gives
// 2|0|3|4|5, while an empty one ends the section's numbers, so 2||3|4|5 gives 2|0|0|0|0. The last
// section needs no end mark, and surplus fields or trailing text are dropped.
TEST(ReportItem, AShortOrForeignTextLeavesWhatWasReadAndDefaults) {
  const struct {
    const char* text;
    bool whole;
    const char* after;
  } cases[] = {
      {"", false, kResetText},
      {"plain text", false, kResetText},
      {"1;2|1|5|1|1;", false, kResetText},
      {";2|1|5|1|1;", false, kResetText},
      {"|;2|1|5|1|1;", false, kResetText},
      {"0;2|1|5|1|1;99|3|4;1|7|hi;", false, "0;2|1|5|1|1;99|3|4;1|7|hi;0||0|0|0;0|0|0|0|0;0|0|0|0|0|0|0;"},
      {"0;2|1;", false, "0;2|1|0|0|0;16777215|0|0;0|0|;0||0|0|0;0|0|0|0|0;0|0|0|0|0|0|0;"},
      {"0;2|x|3|4|5;", false, "0;2|0|3|4|5;16777215|0|0;0|0|;0||0|0|0;0|0|0|0|0;0|0|0|0|0|0|0;"},
      {"0;2||3|4|5;", false, "0;2|0|0|0|0;16777215|0|0;0|0|;0||0|0|0;0|0|0|0|0;0|0|0|0|0|0|0;"},
      {"0;0|0|0|0|0;;0|0|;", false, kResetText},
      {"0;0|0|0|0|0;1|2|3;0|0|;0||0|0|0;0|0|0|0|0;0|0|0|0|0|0|0", true,
       "0;0|0|0|0|0;1|2|3;0|0|;0||0|0|0;0|0|0|0|0;0|0|0|0|0|0|0;"},
      {"0;0|0|0|0|0;1|2|3|extra;0|0;0|g|1|2|3|4;0|0|0|0|0;0|0|0|0|0|0|0;trailing", true,
       "0;0|0|0|0|0;1|2|3;0|0|;0|g|1|2|3;0|0|0|0|0;0|0|0|0|0|0|0;"},
      {"0;0|0|0|0|0;16777215|0|0;0|0|;0|g|1|2;", false,
       "0;0|0|0|0|0;16777215|0|0;0|0|;0|g|1|2|0;0|0|0|0|0;0|0|0|0|0|0|0;"},
  };
  for (const auto& [text, whole, after] : cases) {
    CReportItem item;
    // No expected text contains this title, which shows that even a refused text clears what the
    // item held.
    item.title.text = "before";
    EXPECT_EQ(item.ReadText(Coded(text)), whole) << text;
    EXPECT_EQ(Readable(item.Text()), after) << text;
  }
}

TEST(ReportItem, ChartEntriesKeepTheFormOfTheirClass) {
  CReportItem item;
  // Class 0 writes an entry's value and maximum as integers, class 1 as reals with six decimals;
  // the average is real in both. Entries set before a change of class keep their figures, so 7 is
  // later written as 7.000000.
  CReportItemValue2& chart = item.value2;
  chart.count = 3;
  EXPECT_TRUE(chart.SetValueInt(1, 7, 10, 3.5));
  int value = -1;
  int maximum = -1;
  double average = -1;
  EXPECT_TRUE(chart.GetValueInt(1, &value, &maximum, &average));
  EXPECT_EQ(std::tuple(value, maximum, average), std::tuple(7, 10, 3.5));
  // The sections before the chart take 2 + 10 + 13 + 5 + 9 + 10 = 49 characters while they are at
  // their reset values.
  EXPECT_EQ(Readable(item.Text()).substr(49), "0|0|0|0|3|0|0|7|10|3.500000|0|0|0.000000|0|0|0.000000;");

  chart.valueClass = 1;
  EXPECT_TRUE(chart.SetEntryValue(1, 7));
  EXPECT_TRUE(chart.SetEntryMax(2, 0.123456789));
  EXPECT_EQ(
      Readable(item.Text()).substr(49),
      "0|0|0|1|3|0|0|7.000000|10.000000|3.500000|0.000000|0.123457|0.000000|0.000000|0.000000|0.000000;");
  // 0.123456789 comes back as the float nearest to 0.123457, rounded to six decimals as well as to
  // single precision.
  EXPECT_EQ(chart.GetEntryMax(2), static_cast<double>(0.123457f));
  EXPECT_EQ(chart.GetEntryMaxInt(1), 10);

  chart.valueClass = 0;
  // 16777217 is 2^24 + 1, the first positive integer that a float cannot hold.
  chart.SetEntryValueInt(3, 16777217);
  EXPECT_EQ(chart.GetEntryValueInt(3), 16777216) << "entries pass through single precision";
  chart.SetEntryAverage(3, 2.25);
  EXPECT_EQ(chart.GetEntryAverage(3), 2.25);
  EXPECT_EQ(chart.GetEntryValueInt(3), 16777216);
}

// Entries are numbered from 1 to count. Outside that range the getters set their outputs to zero
// and return false. SetEntryValue returns true there although it stores nothing, so its result
// does not tell whether the index was in range.
TEST(ReportItem, EntriesOutsideTheCountReadZerosAndStoreNothing) {
  CReportItemValue2 chart;
  chart.count = 2;
  for (const int index : {0, 3, -1}) {
    EXPECT_FALSE(chart.SetValueInt(index, 1, 2, 3)) << index;
    EXPECT_FALSE(chart.SetBefore(index, 1)) << index;
    EXPECT_FALSE(chart.SetAfterInt(index, 1)) << index;
    EXPECT_TRUE(chart.SetEntryValue(index, 4)) << index;
    double value = 9;
    double maximum = 9;
    double average = 9;
    EXPECT_FALSE(chart.GetValue(index, &value, &maximum, &average)) << index;
    EXPECT_EQ(std::tuple(value, maximum, average), std::tuple(0.0, 0.0, 0.0)) << index;
    int neighbour = 9;
    EXPECT_FALSE(chart.GetAfterInt(index, &neighbour)) << index;
    EXPECT_EQ(neighbour, 0);
  }
  // Raising the count brings index 3 into range, where a figure kept from the calls above would
  // show.
  chart.count = 4;
  for (int index = 1; index <= 4; ++index) EXPECT_EQ(chart.GetEntryValue(index), 0) << index;
  EXPECT_EQ(chart.GetEntryValueInt(3), 0);
}

// The chart's class is its fourth field, the count its fifth, the main index its sixth and the
// correlation its seventh. In these cases correlation 0 adds nothing to an entry's three figures,
// 3 adds two, and 4 or 5 adds one. Figures cut off by the end of the text stay zero and make the
// read return false. A negative count is kept and asks for no entries.
TEST(ReportItem, ReadsEntriesUntilTheChartEnds) {
  const struct {
    const char* chart;
    bool whole;
    const char* written;
  } cases[] = {
      {"1|0|0|0|3|1|0|7|10|3.5|8|10|4", false, "1|0|0|0|3|1|0|7|10|3.500000|8|10|4.000000|0|0|0.000000"},
      {"1|0|0|0|2|1|3|7|10|3.5|6|8|8|10|4|7|9", true, "1|0|0|0|2|1|3|7|10|3.500000|6|8|8|10|4.000000|7|9"},
      {"1|0|0|0|1|1|5|7|10|3.5", false, "1|0|0|0|1|1|5|7|10|3.500000|0"},
      {"1|0|0|1|1|1|4|0.25|1.5|x|2", true, "1|0|0|1|1|1|4|0.250000|1.500000|0.000000|2.000000"},
      {"1|0|0|0|-4|1|0", true, "1|0|0|0|-4|1|0"},
      {"1|0|0|0|2000000000|1|0|5|6|7", false, nullptr},
  };
  for (const auto& [chart, whole, written] : cases) {
    CReportItem item;
    const std::string head = "0;0|0|0|0|0;16777215|0|0;0|0|;0||0|0|0;0|0|0|0|0;";
    EXPECT_EQ(item.ReadText(Coded(head + chart + ";")), whole) << chart;
    if (written) {
      EXPECT_EQ(Readable(item.Text()), head + written + ";") << chart;
    }
  }
  CReportItem item;
  item.ReadText(Coded("0;0|0|0|0|0;16777215|0|0;0|0|;0||0|0|0;0|0|0|0|0;1|0|0|0|2000000000|1|0|5|6|7;"));
  EXPECT_EQ(item.value2.GetEntryValueInt(1), 5);
  EXPECT_EQ(item.value2.GetEntryMaxInt(2000000000), 0);
}

// Text writes at most kMostWrittenEntries entries but leaves the count as it is, so a chart above
// the limit reads back as incomplete.
TEST(ReportItem, AHugeCountWritesABoundedText) {
  constexpr int kMost = CReportItemValue2::kMostWrittenEntries;
  const struct {
    int count;
    bool whole;
  } cases[] = {{kMost, true}, {2000000000, false}};
  for (const auto& [count, whole] : cases) {
    CReportItem item;
    item.value2.count = count;
    item.value2.SetValueInt(1, 4, 9, 2);
    item.value2.SetValueInt(count, 5, 9, 2);
    const std::string text = item.Text();
    // An entry of zeros takes 13 characters, |0|0|0.000000, so 14 for each entry and 128 for
    // everything else leave some room.
    EXPECT_LE(text.size(), 128u + 14u * kMost) << count;
    CReportItem copy;
    EXPECT_EQ(copy.ReadText(text), whole) << count;
    EXPECT_EQ(copy.value2.count, count);
    EXPECT_EQ(copy.value2.GetEntryValueInt(1), 4) << count;
    // At the limit the last entry is written and read as 5. Above it the 5 sits at index two
    // billion, beyond what is written, and entry kMost was never set.
    EXPECT_EQ(copy.value2.GetEntryValueInt(kMost), whole ? 5 : 0) << count;
    EXPECT_EQ(copy.Text(), text) << "what was read writes the same text";
  }
}

// Setting either kind sets the other too. A real loses its fraction toward zero, so -2.9 gives -2
// and not -3.
TEST(ReportItem, TheValueIsHeldAsBothKinds) {
  CReportItemValue value;
  value.SetValue(2.9);
  EXPECT_EQ(value.GetValueInt(), 2);
  value.SetValue(-2.9);
  EXPECT_EQ(value.GetValueInt(), -2);
  value.SetValueInt(-4);
  EXPECT_EQ(value.GetValue(), -4.0);
  // What an int cannot hold is the nearest one, in the value and in a chart's integer entries.
  const struct {
    double real;
    int whole;
  } cases[] = {{3e9, 2147483647}, {-1e20, -2147483647 - 1}, {std::nan(""), 0}};
  // NaN has no nearest integer and becomes 0.
  for (const auto& [real, whole] : cases) {
    value.SetValue(real);
    EXPECT_EQ(value.GetValueInt(), whole) << real;
    CReportItemValue2 chart;
    chart.count = 1;
    chart.SetEntryValue(1, real);
    EXPECT_EQ(chart.GetEntryValueInt(1), whole) << real;
  }
}

TEST(ReportItem, PartsAnswerTheirInterfacesAndLiveWithTheirItem) {
  RefPtr<IEsObject> made = MakeReportItem(static_cast<int>(ReportItemType::Item));
  RefPtr<IReportItem> item = Query<IReportItem>(made.get());
  ASSERT_TRUE(item);
  // Query gave item a reference of its own, so the object outlives the pointer it was made with.
  made = nullptr;

  void* out = nullptr;
  // Parts are reached through the item's getters: asking the item itself for the title's interface
  // fails and sets the output to null.
  EXPECT_EQ(item->QueryInterface(IReportItemTitle::kIid, &out), QueryResult::NoInterface);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(item->QueryInterface(IReportItem::kIid, nullptr), QueryResult::NullOut);

  // Adopt takes over the reference that the getter returns and does not count a second one.
  RefPtr<IReportItemTitle> title = RefPtr<IReportItemTitle>::Adopt(item->GetTitleItem());
  RefPtr<IReportItemValue2> chart = RefPtr<IReportItemValue2>::Adopt(item->GetValue2Item());
  ASSERT_TRUE(title && chart);
  EXPECT_TRUE(Query<IEsObject>(title.get()));
  EXPECT_FALSE(Query<IReportItemBall>(title.get()));
  item = nullptr;  // The parts keep the item.
  EXPECT_TRUE(title->SetText("标题"));
  ReceivedText text;
  EXPECT_TRUE(title->GetText(text.Out()));
  EXPECT_EQ(text.View(), "标题");
  EXPECT_FALSE(title->GetText(nullptr));
  EXPECT_TRUE(chart->SetCount(1));
  EXPECT_TRUE(chart->SetEntryMaxInt(1, 9));
  EXPECT_EQ(chart->GetEntryMax(1), 9);

  // The temporary from MakeReportItem lives until the end of this statement, and layout then holds
  // its own reference.
  RefPtr<IReportItemLayout> layout =
      Query<IReportItemLayout>(MakeReportItem(static_cast<int>(ReportItemType::Layout)).get());
  ASSERT_TRUE(layout);
  EXPECT_TRUE(layout->SetValue2(1));
  EXPECT_EQ(layout->GetValue2(), 1);
  EXPECT_FALSE(MakeReportItem(1011));
  EXPECT_FALSE(MakeReportItem(1019));
}

TEST(ReportItem, TheInterfaceReadsAndHandsOutTheText) {
  RefPtr<CReportItem> item = MakeRef<CReportItem>();
  IReportItem& face = *item;
  EXPECT_FALSE(face.ReadText(nullptr));
  EXPECT_TRUE(
      face.ReadText(Coded("0;0|0|0|0|0;16777215|0|0;1|0|x;0||0|0|0;0|0|0|0|0;0|0|0|0|0|0|0;").c_str()));
  EXPECT_EQ(item->title.text, "x");
  ReceivedText text;
  EXPECT_TRUE(face.ToText(text.Out()));
  EXPECT_TRUE(face.ToText(text.Out())) << "frees the first block";
  EXPECT_EQ(text.View(), item->Text());
  EXPECT_FALSE(face.ToText(nullptr));
  EXPECT_TRUE(face.Reset());
  EXPECT_EQ(Readable(item->Text()), kResetText);
}

TEST(ReportItem, ALongTitleIsWrittenWhole) {
  CReportItem item;
  // The last two bytes are not valid UTF-8 and have to come through unchanged.
  item.title.text = std::string(5000, 'x') + "\xb1\xea";
  CReportItem copy;
  EXPECT_TRUE(copy.ReadText(item.Text()));
  EXPECT_EQ(copy.title.text, item.title.text);
  item.value.valueClass = 1;
  item.value.SetValue(1e300);
  EXPECT_TRUE(copy.ReadText(item.Text()));
  // A double could hold 1e300, but the value does not survive the text: it reads back as infinity,
  // and the read still counts as whole.
  EXPECT_EQ(copy.value.GetValue(), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace zorvane
