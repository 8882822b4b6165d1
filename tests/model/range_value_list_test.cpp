/*
 * Checks how a list of permitted values normalises a text, tests it against ranges or choices, and
 * travels through XML. Document wraps attributes and child elements in the markup that
 * FromDataRangeXml expects, so that a test spells out only what matters to it. The last test works
 * through the interfaces of a collection of lists, where reference counts decide how long a list
 * lives.
 */
#include "model/range/range_value_list.h"

#include <gtest/gtest.h>

#include "foundation/esxml.h"

namespace zorvane {
namespace {

std::string Document(const std::string& attributes, const std::string& children) {
  return "<esxml><datarange " + attributes + ">" + children + "</datarange></esxml>";
}

TEST(RangeValueList, NormalisesByDataClass) {
  // Parts of a date or time that are too large are cut to their limit one by one, so month 13
  // becomes 12 and hour 25 becomes 23. The day is not measured against its month: 31 February
  // stays.
  const struct {
    ValueClass dataClass;
    const char* text;
    const char* normal;
  } cases[] = {{ValueClass::Text, " 12 ", " 12 "},
               {ValueClass::Integer, " 012 ", "12"},
               {ValueClass::Integer, " ", ""},
               {ValueClass::DateTime, "2024-13-40 25:61:61", "2024-12-31 23:59:59"},
               {ValueClass::DateTime, "1850-1-1", "1900-01-01 00:00:00"},
               {ValueClass::Date, " 2024-2-31 ", "2024-02-31"},
               {ValueClass::Time, "7:5", "07:05:00"},
               {kNoDataClass, " 07", " 07"}};
  for (const auto& [dataClass, text, normal] : cases) {
    EXPECT_EQ(CRangeValueList("", dataClass, RangeClass::Any).NormalizeValue(text), normal);
  }
}

TEST(RangeValueList, ChecksAgainstRangesAndChoices) {
  const std::string children =
      R"(<range from="1" to="5"/><range from="010" to="20"/><enumerate value="9"/><enumerate value="02"/>)";
  CRangeValueList read, list;
  ASSERT_TRUE(read.FromDataRangeXml(Document(R"(dataclass="1" rangeclass="1" value="3")", children)));
  // The list is filled from what read wrote, so the checks below also cover the writing.
  ASSERT_TRUE(list.FromDataRangeXml(read.ToDataRangeXml()));
  EXPECT_EQ(list.currentValue, "3");
  EXPECT_EQ(list.CheckValue("20"), 1);
  EXPECT_EQ(list.CheckValue("7"), 0);
  // Compared as text, "100" would lie between "1" and "5" and pass.
  EXPECT_EQ(list.CheckValue("100"), 0);
  list.ClearValues();
  EXPECT_EQ(list.CheckValue("7"), 1);

  ASSERT_TRUE(list.FromDataRangeXml(Document(R"(dataclass="1" rangeclass="2")", children)));
  // The answer is the place of the choice, and " 2" equals "02" as an integer. 1 lies in a range,
  // but ranges do not count under range class 2.
  EXPECT_EQ(list.CheckValue(" 2"), 2);
  EXPECT_EQ(list.CheckValue("1"), 0);

  // Times and dates compare as moments, not as texts.
  ASSERT_TRUE(list.FromDataRangeXml(
      Document(R"(dataclass="4" rangeclass="1")", R"(<range from="8:0" to="12:00:00"/>)")));
  // As text, "9:30" would come after "12:00:00" and be refused.
  EXPECT_EQ(list.CheckValue("9:30"), 1);
  EXPECT_EQ(list.CheckValue("13:00:00"), 0);
  ASSERT_TRUE(list.FromDataRangeXml(
      Document(R"(dataclass="3" rangeclass="1")", R"(<range from="2024-9-1" to="2024-10-1"/>)")));
  EXPECT_EQ(list.CheckValue("2024-9-15"), 1);
  EXPECT_EQ(list.CheckValue("2024-10-2"), 0);
}

TEST(RangeValueList, RefusesBadDocuments) {
  // The last document fails because "1" and "01" are the same integer and so the same choice.
  for (const std::string& text :
       {std::string(), std::string("<esxml/>"), Document(R"(dataclass="5" rangeclass="0")", ""),
        Document(R"(dataclass="0" rangeclass="3")", ""), Document(R"(rangeclass="0")", ""),
        Document(R"(dataclass="1" rangeclass="2")", R"(<enumerate value="1"/><enumerate value="01"/>)")}) {
    EXPECT_FALSE(CRangeValueList().FromDataRangeXml(text)) << text;
  }
}

TEST(RangeValueLists, ServeAPlugInThroughTheirInterfaces) {
  const auto lists = MakeRef<CRangeValueLists>();
  // Adopt takes over the reference that AddList returns, so the list is released once and not
  // twice.
  const auto colours = RefPtr<IRangeValueList>::Adopt(lists->AddList("colour", 0, 2));
  EXPECT_EQ(lists->AddList("colour", 0, 2), nullptr);
  EXPECT_TRUE(colours->AddValue("r", "red"));
  EXPECT_TRUE(colours->AddValue("b", "blue"));
  EXPECT_FALSE(colours->AddValue("r", "rose"));
  // "r" was added first and still stands at 2, so a place does not tell the order of adding.
  EXPECT_EQ(colours->FindValue("r"), 2);
  EXPECT_TRUE(colours->DeleteValue("r"));

  CEsXmlDocument document;
  ASSERT_TRUE(document.ParseUnique(lists->ToCollectionXml()));
  CRangeValueList written;
  // Each list lies in the collection as a document of its own, held as text in its "data", and
  // needs a second parse.
  ASSERT_TRUE(written.FromDataRangeXml(
      document.FindNodeByAttribute("rangevaluecollection", "code", "colour")->Text("data")));
  EXPECT_EQ(written.CheckValue("b"), 1);

  // A list that was handed out outlives its removal.
  EXPECT_TRUE(lists->DeleteList("colour"));
  ReceivedText title;
  // With "r" deleted, "blue" has moved up to place 1.
  ASSERT_TRUE(colours->GetTitle(1, title.Out()));
  EXPECT_EQ(title.View(), "blue");
}

}  // namespace
}  // namespace zorvane
