/*
 * Brings up a lottery environment in a fixed order: configuration, settings, an extra kind if
 * asked for, then activation. Group and Table look things up in the result and throw on an unknown
 * name, so tests need no null checks.
 */
#include "support/test_lottery.h"

#include <stdexcept>

#include "crypto/sealed_text.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/settings.h"

namespace zorvane::test {
namespace {

template <class T>
const T& Require(const T* found, std::string_view name) {
  if (!found) throw std::invalid_argument("the lottery kind has no " + std::string(name));
  return *found;
}

}  // namespace

TestLottery::TestLottery(std::string_view code) {
  if (!environment_.LoadConfig() || !environment_.ReadSettings())
    throw std::runtime_error("no configuration");
  // This kind must be in the configuration before Activate looks for its code.
  if (code == kDigits) Install(code, DigitsDefinition());
  if (!Activate(code)) throw std::runtime_error("cannot activate " + std::string(code));
  // The file that LoadConfig wrote already names the shipped kind.
  if (code != kSsq && !environment_.SaveConfig()) throw std::runtime_error("cannot save the configuration");
}

const CBallGroup& TestLottery::Group(std::string_view code) const {
  return Require(Context().balls.FindGroupByCode(code), code);
}

const CTableSchema& TestLottery::Table(std::string_view key) const {
  return Require(Context().schemas.FindTable(key), key);
}

void TestLottery::Install(std::string_view code, std::string_view definition) {
  CConfigDocument& config = environment_.Config();
  // Any entry with this code goes first, so installing a kind twice leaves one.
  config.RemoveNode(config.FindLotteryEntry(code));
  CLotteryDefinition plain;
  // The definition is loaded here just to learn its name; the entry stores the text itself in
  // protected form.
  plain.Load(definition);
  EsXmlNode& lotteries = *config.FindProductElement()->FindNode("lottery", 2);
  lotteries.AppendChild("lotteryrule")
      .SetAttribute("code", code)
      .SetAttribute("name", plain.GetName())
      .SetAttribute("data", ProtectText(definition, settings::kEntryKeyText).value());
  // Counted after the append, so the new entry is included.
  lotteries.SetAttribute("count", std::ssize(lotteries.Children()));
}

bool TestLottery::Activate(std::string_view code, const ConditionParser& parser) {
  environment_.SetActiveLotteryCode(code);
  // The chain stops at the first step that fails, leaving the later ones undone.
  return environment_.ActivateLottery(code) && environment_.BuildLotteryObjects() &&
         environment_.BuildPrizeModel(parser) && environment_.BuildTableSchemas({});
}

std::string DigitsDefinition() { return Utf8ToGbk(ReadWholeFile(FixturePath("digits.esxml")).value()); }

}  // namespace zorvane::test
