/*
 * Checks that the built-in texts ascend by id, which rules out duplicates, and survive the way
 * into GBK and back.
 */
#include "model/texts/text_table.h"

#include <gtest/gtest.h>

#include "model/texts/built_in_texts.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

TEST(TextTable, EveryTextHasItsOwnIdAndAGbkForm) {
  int previous = 0;
  for (const auto& [id, utf8] : BuiltInTexts()) {
    EXPECT_GT(id, previous);
    EXPECT_EQ(GbkToUtf8(CTextTable::GetText(id)), utf8) << id;
    previous = id;
  }
  EXPECT_EQ(BuiltInTexts().size(), 668u);
  EXPECT_EQ(CTextTable::GetText(10021370), "选号... "_gbk);
  // An id without a text gives an empty string.
  EXPECT_EQ(CTextTable::GetText(99999999), "");
}

}  // namespace
}  // namespace zorvane
