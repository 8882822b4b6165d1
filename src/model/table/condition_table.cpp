#include "model/table/condition_table.h"

#include <algorithm>
#include <utility>

#include "foundation/esxml.h"

namespace zorvane {
namespace {

constexpr std::pair<std::string_view, Relation> kRelations[] = {
    {"=", Relation::Equal},        {"==", Relation::Equal},          {"!=", Relation::NotEqual},
    {">", Relation::Greater},      {">=", Relation::GreaterOrEqual}, {"<", Relation::Less},
    {"<=", Relation::LessOrEqual}, {"like", Relation::Like},         {"LIKE", Relation::LikeExact}};

bool IsMode(AndOr mode) { return mode == AndOr::AndOfOrs || mode == AndOr::OrOfAnds; }

// The like relations see a date or a time as a whole date-time.
std::string LikeText(std::string_view text, ValueClass valueClass) {
  if (valueClass == ValueClass::Text || valueClass == ValueClass::Integer)
    return NormalForm(text, valueClass);
  return FormatDateTime(ReadMoment(text, valueClass));
}

int CompareCell(const std::string& cell, const CCondition& condition) {
  if (condition.valueClass == ValueClass::Text) return cell.compare(condition.d);
  const std::int64_t number = OrderNumber(cell, condition.valueClass);
  return (number > condition.orderNumber) - (number < condition.orderNumber);
}

bool IsLike(const std::string& cell, const CCondition& condition) {
  if (condition.dc || condition.valueClass == ValueClass::Text) {
    const std::string subject = condition.vc ? condition.v : LikeText(cell, condition.valueClass);
    return MatchWildcard(subject, condition.d, condition.relation == Relation::LikeExact);
  }
  if (condition.vc) return LikeText(condition.d, condition.valueClass) == condition.v;
  return CompareCell(cell, condition) == 0;
}

}  // namespace

std::optional<Relation> ParseRelation(std::string_view text) {
  for (const auto& [name, relation] : kRelations) {
    if (name == text) return relation;
  }
  return std::nullopt;
}

bool CCondition::Holds(const CDataRow& row) const {
  const std::string& cell = row.GetValue(column);
  switch (relation) {
    case Relation::Equal:
      return CompareCell(cell, *this) == 0;
    case Relation::NotEqual:
      return CompareCell(cell, *this) != 0;
    case Relation::Greater:
      return CompareCell(cell, *this) > 0;
    case Relation::GreaterOrEqual:
      return CompareCell(cell, *this) >= 0;
    case Relation::Less:
      return CompareCell(cell, *this) < 0;
    case Relation::LessOrEqual:
      return CompareCell(cell, *this) <= 0;
    case Relation::Like:
    case Relation::LikeExact:
      return IsLike(cell, *this);
    case Relation::Unprepared:
      break;
  }
  return true;
}

CCondition& CConditionGroup::FindOrAddCondition(std::string_view v, std::string_view r, std::string_view d,
                                                bool vc, bool dc) {
  for (CCondition& held : conditions) {
    if (held.v == v && held.r == r && held.d == d && held.vc == vc && held.dc == dc) return held;
  }
  return conditions.emplace_back(CCondition{std::string(v), std::string(r), std::string(d), vc, dc});
}

void CConditionTable::RemoveEmptyGroups() {
  std::erase_if(groups, [](const CConditionGroup& group) { return group.conditions.empty(); });
}

bool CConditionTable::Load(std::string_view text) {
  groups.clear();
  CEsXmlDocument document;
  document.Parse(text);
  if (!document.Text("andor").empty()) andor = static_cast<AndOr>(document.Int("andor"));
  if (!IsMode(andor)) return false;
  for (const EsXmlNode& row : document.Children()) {
    CConditionGroup& group = AddGroup();
    for (const EsXmlNode& col : row.Children()) {
      group.FindOrAddCondition(col.Text("v"), col.Text("r"), col.Text("d"), col.Int("vc") != 0,
                               col.Int("dc") != 0);
    }
  }
  RemoveEmptyGroups();
  return true;
}

std::string CConditionTable::Save() const {
  CEsXmlDocument document;
  document.SetAttribute("andor", static_cast<int>(andor));
  for (const CConditionGroup& group : groups) {
    EsXmlNode& row = document.AppendChild("row");
    for (const CCondition& condition : group.conditions) {
      row.AppendChild("col")
          .SetAttribute("dc", condition.dc)
          .SetAttribute("vc", condition.vc)
          .SetAttribute("d", condition.d)
          .SetAttribute("r", condition.r)
          .SetAttribute("v", condition.v);
    }
  }
  return document.WriteText();
}

bool CConditionTable::Prepare(const ColumnFinder& findColumn) {
  if (groups.empty() || !IsMode(andor)) return false;
  for (CConditionGroup& group : groups) {
    for (CCondition& condition : group.conditions) {
      const std::optional<ColumnBinding> binding = findColumn(condition.v);
      const std::optional<Relation> relation = ParseRelation(condition.r);
      if (!binding || !relation) return false;
      condition.column = binding->column;
      condition.valueClass = binding->valueClass;
      condition.relation = *relation;
      if (binding->valueClass != ValueClass::Text) {
        condition.orderNumber = OrderNumber(condition.d, binding->valueClass);
      }
    }
  }
  return true;
}

bool CConditionTable::Matches(const CDataRow& row) const {
  if (groups.empty() || !IsMode(andor)) return true;
  const auto holds = [&row](const CCondition& condition) { return condition.Holds(row); };
  if (andor == AndOr::AndOfOrs) {
    return std::ranges::all_of(groups, [&](const CConditionGroup& group) {
      return group.conditions.empty() || std::ranges::any_of(group.conditions, holds);
    });
  }
  return std::ranges::any_of(groups, [&](const CConditionGroup& group) {
    return !group.conditions.empty() && std::ranges::all_of(group.conditions, holds);
  });
}

}  // namespace zorvane
