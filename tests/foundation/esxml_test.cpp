/*
 * Pins down how CEsXmlDocument reads, edits, searches and writes its markup, down to the exact
 * bytes. Parse keeps repeated attributes and ParseUnique merges them, which the tests compare
 * through WriteText and lookups. A lookup by name must give the first attribute of that name in
 * list order, whatever edits or copies came before. Quoted text between tags ends up in the
 * attribute esproperty.
 */
#include "foundation/esxml.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gbk.h"

namespace zorvane {
namespace {

TEST(EsXml, ReportsWhereParsingStopped) {
  // The field consumed counts the bytes read, including a single byte that is at fault: in <?xml
  // the question mark is the second, so it is 2. A wrong end tag gives 11 inside a child but 12 at
  // the root. In the last row reading ends with the root's closing bracket, byte 22, and the rest
  // is left alone.
  const struct {
    const char* text;
    int code;
    std::size_t consumed;
  } cases[] = {{"", 1, 0},
               {"\xEF\xBB\xBF<esxml/>", 1, 1},
               {"<?xml", 2, 2},
               {"<esxml ", 3, 7},
               {"<esxml a>", 4, 9},
               {"<esxml a=1", 5, 10},
               {"<esxml a=\"1\\", 7, 12},
               {"<esxml>text", 8, 11},
               {"<esxml>\"x", 10, 9},
               {"<esxml><a></b></esxml>", 11, 13},
               {"<esxml><!-- -->", 11, 11},
               {"<esxml></other>", 12, 14},
               {"<esxml/", 13, 7},
               {" < esxml\r\n>< / esxml >rest", 0, 22}};
  for (const auto& [text, code, consumed] : cases) {
    const auto result = CEsXmlDocument().Parse(text);
    EXPECT_EQ(result.code, code) << text;
    EXPECT_EQ(result.consumed, consumed) << text;
  }
}

TEST(EsXml, RefusesBottomlessNesting) {
  // The tags are never closed and lie 200000 deep, so a reader that recursed without a limit would
  // run out of stack. The expected 11 is also the code for a wrong end tag in a child.
  std::string text = "<esxml>";
  for (int i = 0; i < 200000; ++i) text += "<a>";
  EXPECT_EQ(CEsXmlDocument().Parse(text).code, 11);
}

TEST(EsXml, WritesIndentedTextThatReadsBack) {
  CEsXmlDocument document;
  // The second GBK byte of the character here is 0x5C, the backslash. The writer escapes byte by
  // byte and doubles it, while CR and LF go out unchanged. An empty child name is written as
  // esclass.
  document.AppendChild("a").SetAttribute("k", "x\"錦\r\n"_gbk).AppendChild("");
  const std::string text = document.WriteText(1);
  EXPECT_EQ(
      text,
      "<esxml>\r\n    <a k=\"x\\\"\xE5\\\\\r\n\">\r\n        <esclass>\r\n        </esclass>\r\n    </a>\r\n"
      "</esxml>\r\n");

  CEsXmlDocument read;
  ASSERT_TRUE(read.Parse(text));
  // Indentation lies outside quotes and is not kept as text, so without it both trees write alike.
  EXPECT_EQ(read.WriteText(), document.WriteText());
}

TEST(EsXml, TheTwoReadersDifferInRepeatedAttributes) {
  constexpr std::string_view kText = R"(<esxml a="1" b="2" a="3">"x" "\y"</esxml>)";
  CEsXmlDocument all, unique;
  ASSERT_TRUE(all.Parse(kText));
  ASSERT_TRUE(unique.ParseUnique(kText));
  // Parse puts a newer attribute in front, so the last a leads and the first stays behind it.
  // ParseUnique overwrites the value where the name first stood. The two texts are joined, and an
  // escaped y is a plain y.
  EXPECT_EQ(all.WriteText(), "<esxml a=\"3\" b=\"2\" a=\"1\" esproperty=\"xy\">\r\n</esxml>\r\n");
  EXPECT_EQ(unique.WriteText(), "<esxml a=\"3\" b=\"2\" esproperty=\"xy\">\r\n</esxml>\r\n");
}

TEST(EsXml, SetsAppendsAndAddsAttributesByExactName) {
  CEsXmlDocument document;
  EsXmlNode& node = document.AppendChild("a");
  node.SetAttribute("k", "1");
  node.AppendToAttribute("k", "2");
  node.SetAttribute("e", "");
  // This puts a second k in front, which hides the 12 without removing it. The empty name below is
  // ignored.
  node.AddAttribute("k", "3");
  node.SetAttribute("", "lost");
  EXPECT_EQ(node.GetAttribute("k"), "3");
  EXPECT_EQ(node.GetAttribute("e"), "");
  EXPECT_EQ(node.GetAttribute("K"), std::nullopt);
  EXPECT_EQ(node.WriteText(), "<a k=\"3\" k=\"12\" e=\"\">\r\n</a>\r\n");
  // A document without children has only the root to write, and the root is not indented.
  EXPECT_EQ(CEsXmlDocument().WriteText(1), CEsXmlDocument().WriteText(0));
}

// Every name looks up the first of its attributes, as a search from the start of the list finds it.
void ExpectFirstValues(const EsXmlNode& node, const std::string& context) {
  for (const EsXmlAttribute& attribute : node.Attributes()) {
    // This search cannot fail, since attribute itself is in the list.
    const auto first = std::ranges::find(node.Attributes(), attribute.name, &EsXmlAttribute::name);
    EXPECT_EQ(node.GetAttribute(attribute.name), first->value) << context << " " << attribute.name;
  }
  EXPECT_EQ(node.GetAttribute("absent"), std::nullopt) << context;
}

TEST(EsXml, ManyAttributesKeepTheirOrderAndFirstValues) {
  std::string text = "<esxml";
  // The 60 attributes share 25 names, so with esproperty there are 61 or 26. The name n3 comes at
  // 3, 28 and 53, and both readers answer 53, as the newest is either in front or written over the
  // older ones. The last attribute, 59, is an n9.
  for (int i = 0; i < 60; ++i) text += fmt::format(" n{}=\"{}\"", i % 25, i);
  text += ">\"x\" \"y\"</esxml>";
  for (const bool unique : {false, true}) {
    CEsXmlDocument document;
    ASSERT_TRUE(unique ? document.ParseUnique(text) : document.Parse(text));
    EXPECT_EQ(document.Attributes().size(), unique ? 26u : 61u);
    EXPECT_EQ(document.Attributes().front().name, unique ? "n0" : "n9");
    EXPECT_EQ(document.Text("n3"), "53");
    EXPECT_EQ(document.Text("esproperty"), "xy");
    ExpectFirstValues(document, unique ? "unique" : "all");

    document.AddAttribute("n7", "front");
    document.SetAttribute("n8", "set");
    document.AppendToAttribute("new", "1");
    document.AppendToAttribute("new", "2");
    EXPECT_EQ(document.Attributes().front().name, "n7");
    EXPECT_EQ(document.Text("n7"), "front");
    EXPECT_EQ(document.Text("new"), "12");
    ExpectFirstValues(document, "changed");

    CEsXmlDocument copy;
    copy.CopyTree(document);
    const CEsXmlDocument copied = document;
    // Equal text shows only that the lists agree, so lookups by name are checked on both copies
    // too.
    EXPECT_EQ(copy.WriteText(), document.WriteText());
    ExpectFirstValues(copy, "moved");
    ExpectFirstValues(copied, "copied");
  }
}

TEST(EsXml, SearchesInPreOrderToADepth) {
  CEsXmlDocument document;
  ASSERT_TRUE(document.Parse(R"(<esxml><a><k n="1" c="x"/></a><k n="2" c="x"/><k n="3"/></esxml>)"));
  // Pre-order meets the k inside a first. Depth 2 covers the root and its children, which passes
  // over that k and finds number 2.
  EXPECT_EQ(document.FindNode("k")->Int("n"), 1);
  EXPECT_EQ(document.FindNode("k", 2)->Int("n"), 2);
  EXPECT_EQ(document.FindNode("k", -1), nullptr);
  // Only the third k lacks c. It matches nullopt here, and below it counts as differing from x.
  EXPECT_EQ(document.FindNodeByAttribute("k", "c", std::nullopt)->Int("n"), 3);
  EXPECT_EQ(document.FindNodeByAttribute("k", "c", "x", 0, AttributeTest::Differs)->Int("n"), 3);
}

TEST(EsXml, PlacesCopiesAndRemovesChildren) {
  CEsXmlDocument document;
  EsXmlNode& a = document.AppendChild("a");
  const EsXmlNode& grandchild = a.AppendChild("g");
  // Passing the parent itself inserts in front of all its children; b then serves as the place
  // after which c goes.
  document.InsertChild(document.InsertChild(&document, "b"), "c");
  // The place must be a direct child of the node, and g lies one level deeper.
  EXPECT_EQ(document.InsertChild(&grandchild, "d"), nullptr);
  // CopyTree takes over the name as well, so e becomes a second a. Its g is a node of its own and
  // outlives the removal below.
  document.AppendChild("e").CopyTree(a);
  EXPECT_TRUE(document.RemoveNode(&grandchild));
  EXPECT_EQ(
      document.WriteText(),
      "<esxml>\r\n<b>\r\n</b>\r\n<c>\r\n</c>\r\n<a>\r\n</a>\r\n<a>\r\n<g>\r\n</g>\r\n</a>\r\n</esxml>\r\n");
}

}  // namespace
}  // namespace zorvane
