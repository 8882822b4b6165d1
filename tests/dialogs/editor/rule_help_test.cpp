#include "expression/filter/parser.h"
#include "platform/files.h"
#include "platform/text.h"
#include "rule_editor_fixture.h"

namespace zorvane {
namespace {

class RuleHelpTest : public test::RuleEditorFixture {
 protected:
  // The texts of the page's code elements of that class; there must be some.
  std::vector<std::string> Examples(const std::string& kind) const {
    const std::string tag = "<code class=\"" + kind + "\">";
    std::vector<std::string> examples;
    for (auto at = page_.find(tag); at != std::string::npos; at = page_.find(tag, at)) {
      at += tag.size();
      const std::string markup = page_.substr(at, page_.find('<', at) - at);
      examples.push_back(ReplaceAll(ReplaceAll(ReplaceAll(markup, "&lt;", "<"), "&gt;", ">"), "&amp;", "&"));
    }
    EXPECT_FALSE(examples.empty()) << kind;
    return examples;
  }

  const std::string page_ = ReadWholeFile(test::SourceFolder() / "resources/help/Zorvane_rule.htm").value();
};

TEST_F(RuleHelpTest, EveryExampleParses) {
  for (const auto& [kind, column] : {std::pair{"item", "red01"}, {"ra", "ra"}, {"filters", "filters"}}) {
    for (const std::string& code : Examples(kind)) {
      CRule rule;
      EXPECT_TRUE(LoadRule(RuleCodeContext(lottery_.Context()), RowWith({{column, code}}), rule)) << code;
    }
  }
  const FilterLanguage language = Context().Language();
  for (const std::string& text : Examples("expression")) {
    CExpression expression;
    EXPECT_EQ(ParseFilterExpression(language, text, &expression, {FilterValueType::Bool}), text.size())
        << text;
  }
  for (const std::string& text : Examples("source")) {
    CExpressionNode call;
    EXPECT_EQ(ParseFunctionCall(language, text, &call, FunctionListKind::RuleSource), text.size()) << text;
  }
}

TEST_F(RuleHelpTest, HasEveryBuiltInFunctionAndTheTopicsOfTheTips) {
  for (const auto list : {FunctionListKind::Filter, FunctionListKind::RuleSource}) {
    for (const auto& function : lottery_.Features().Functions(list)) {
      EXPECT_NE(page_.find("<dt>" + GbkToUtf8(function->syntax)), std::string::npos) << function->GetCode();
    }
  }
  for (const std::string anchor : {"source", "filter", "choose", "adjust", "repeat"}) {
    EXPECT_NE(page_.find("id=\"" + anchor + '"'), std::string::npos) << anchor;
  }
}

}  // namespace
}  // namespace zorvane
