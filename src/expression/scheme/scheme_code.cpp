/*
 * Turns a row of the scheme table into a CScheme, and the number sources of one group back into
 * text. Both reading functions build a SchemeReader for a single use and differ in the sink: the
 * pick run passes none, the editor passes one that collects hints and errors. The reader hands a
 * group's column to ParseNumberSources, and WriteNumberSources is the way back.
 */
#include "expression/scheme/scheme_code.h"

#include <fmt/format.h>

#include "expression/filter/printer.h"
#include "expression/rule/column_reader.h"
#include "expression/scheme/source_parser.h"
#include "platform/text.h"

namespace zorvane {
namespace {

class SchemeReader : public ColumnReader {
 public:
  SchemeReader(const SchemeCodeContext& context, CDataRow& row, CScheme& scheme, std::string_view column,
               CodeSink* sink)
      : ColumnReader(context.language, context.table, row, scheme, column, sink), scheme_(scheme) {}

  bool Parse() {
    if (ReadsAll()) {
      // ReadGroups appends one entry for each group on a whole read, so entries left from before
      // would stand twice.
      scheme_.requirements.clear();
      scheme_.sourceSettings.clear();
      scheme_.filters = {};
    }
    // A pick run's load reads the groups before the filters, so that what it keeps after an error is what
    // stood before it in that order.
    if (!ReadNameAndDescription() || !ReadRequirements()) return false;
    return sink_ ? ReadFilters() && ReadGroups() : ReadGroups() && ReadFilters();
  }

 private:
  bool ReadGroups() {
    for (const auto& group : language_.lottery.Groups()) {
      if (IsFinished()) break;
      if (ReadsAll())
        scheme_.sourceSettings.push_back({.code = group->GetCode(), .groupName = group->GetName()});
      // On a single-column read this entry comes from an earlier whole read. The lambda below
      // dereferences the pointer, which holds because the null test comes before ReadColumn.
      CNumberSourceSettings* settings = scheme_.FindSourceSettings(group->GetCode());
      bool refused = false;
      const auto read = [&](const std::string& cell) {
        const SourceParse parse = ParseNumberSources(language_, *group, Trim(cell), *settings, sink_);
        refused = parse == SourceParse::Refused;
        return parse == SourceParse::Read;
      };
      // A refusal without an error text ends even an editor's parse.
      if (!settings || !ReadColumn(group->GetColumnName(0), read) || refused) return false;
    }
    return true;
  }

  CScheme& scheme_;
};

// A weight of 1 without a change is left out, since reading a bare number gives it back. Ball 4
// with p0 = 5 and p1 = 2 becomes 4(5+2) when a is set, 4(5-2) when s is set and 4(5+-2) when both
// are.
std::string WriteSourceBall(const CSourceBall& ball, SourceKind kind) {
  if (kind == SourceKind::Fixed || ball == CSourceBall{.number = ball.number, .p0 = 1})
    return std::to_string(ball.number);
  const std::string signs = std::string(ball.a ? "+" : "") + (ball.s ? "-" : "");
  return fmt::format("{}({}{})", ball.number, ball.p0, signs.empty() ? "" : signs + std::to_string(ball.p1));
}

}  // namespace

SchemeCodeContext::SchemeCodeContext(const LotteryContext& lottery,
                                     const IParameterChecker* installedFunctions)
    : language{lottery.balls, lottery.features, installedFunctions},
      table(*lottery.schemas.FindTable(table_key::kScheme)) {}

bool LoadScheme(const SchemeCodeContext& context, const CDataRow& row, CScheme& scheme) {
  // The reader takes a mutable row, so it gets a copy and the caller's row stays as it was.
  CDataRow scratch = row;
  SchemeReader reader(context, scratch, scheme, {}, nullptr);
  return reader.ReadIdentity() && reader.Parse();
}

CodeReport ParseSchemeCodeSection(const SchemeCodeContext& context, CDataRow& row, CScheme& scheme,
                                  std::string_view column, int caret) {
  CodeSink sink(column, caret);
  // Parse can fail with no error given to the sink, as for a number limited twice; the sink learns
  // of it here.
  if (!SchemeReader(context, row, scheme, column, &sink).Parse()) sink.FailSilently();
  return sink.Report();
}

std::string WriteNumberSources(const CNumberSourceSettings& settings) {
  std::vector<std::string> limits;
  for (const auto& [number, limit] : settings.repeatLimits)
    limits.push_back(fmt::format("{}({})", number, limit));
  std::string text = limits.empty() ? "" : "R{" + Join(limits, ",") + "}";
  for (const CChooseSource& source : settings.sources) text += WriteNumberSource(source);
  return text;
}

std::string WriteNumberSource(const CChooseSource& source, bool withoutHead) {
  std::string text;
  if (!withoutHead) {
    // After a complete read the positions are filled in, so T[2]{1} can come back as T[2;1,2]{1}.
    text = fmt::format("{}[{}{}{}]", source.kind == SourceKind::Fixed ? 'D' : 'T', source.count,
                       source.positions.IsEmpty() ? "" : ";", fmt::join(source.positions.Entries(), ","));
  }
  std::vector<std::string> balls;
  for (const CSourceBall& ball : source.balls) balls.push_back(WriteSourceBall(ball, source.kind));
  text += "{" + Join(balls, ",") + "}";
  for (const CExpressionNode& call : source.sourceFilters) text += ">>" + FormatFunctionCall(call);
  // The text at which the parser stopped goes back unchanged behind the filters, so writing does
  // not lose it.
  return text + source.unreadCode;
}

int HighestRepeatLimit(const CBallGroup& group) {
  // Not negative, because ReadRepeatLimit passes the result to std::clamp as the upper bound above
  // 0.
  const int picked = std::max(group.GetChooseBallCount(), 0);
  // A repeat of 1 gives the full number of picks. With 5 picks, a repeat of 3 gives 3, 0 gives 1
  // and 8 gives 5.
  return group.GetRepeat() == 1 ? picked : std::min(std::max(group.GetRepeat(), 1), picked);
}

}  // namespace zorvane
