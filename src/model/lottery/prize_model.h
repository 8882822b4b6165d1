#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/item_set.h"
#include "model/lottery/coded_item.h"

// The prize rules of a lottery kind. They are read-only between activations and take no lock.
// Every Add answers the item in its place, or null, dropping the item, when its id or code is taken.
namespace zorvane {

class CExpression;

// One ball group's numbers in a pick and in the draw it is compared with, each in column order.
struct PickAgainstDraw {
  std::string_view groupCode;
  std::span<const int> pick;
  std::span<const int> draw;
};

// Says whether a condition's expression is true of the pick. An empty test lets every expression pass.
using ExpressionTest = std::function<bool(const CExpression&)>;

// What a condition asks of one ball group, whose code is this item's code.
class CPrizeBallGroupRange : public CodedItem {
 public:
  using CodedItem::CodedItem;

  // Whether exactly `matchCount` of the selected pick numbers match selected draw numbers. Both selections
  // go by ascending position, however the lists are ordered. A position that is repeated or lies outside
  // the numbers fails the range, and so does an empty pick or draw.
  bool Holds(std::span<const int> pick, std::span<const int> draw) const;

  std::vector<int> from;   // Positions in the pick.
  std::vector<int> to;     // Positions in the draw.
  int fromValueCount = 0;  // When positive, how many distinct values the pick has at its positions.
  int toValueCount = 0;    // The same for the draw.
  bool ordered = false;    // Compares position by position.
  int matchCount = 0;
};

// The levels of the prize model above the ranges carry a description.
class DescribedItem : public CodedItem {
 public:
  using CodedItem::CodedItem;

  const std::string& GetText() const { return description_; }
  void SetText(std::string_view description) { description_ = description; }

 private:
  std::string description_;
};

class CPrizeCondition : public DescribedItem {
 public:
  using DescribedItem::DescribedItem;

  bool Holds(std::span<const PickAgainstDraw> groups, const ExpressionTest& test) const;

  // Null when the condition has none.
  const CExpression* GetExpression() const { return expression_.get(); }
  void SetExpression(std::shared_ptr<const CExpression> expression) { expression_ = std::move(expression); }

  const COrderedCollection<CPrizeBallGroupRange>& Ranges() const { return ranges_; }
  // Several ranges may name the same group.
  CPrizeBallGroupRange* AddRange(std::unique_ptr<CPrizeBallGroupRange> range) {
    return ranges_.InsertAt(std::move(range));
  }

 private:
  std::shared_ptr<const CExpression> expression_;
  COrderedCollection<CPrizeBallGroupRange> ranges_;
};

// Won when any one of its conditions holds.
class CPrize : public DescribedItem {
 public:
  using DescribedItem::DescribedItem;

  const CCoreItemSet<CPrizeCondition>& Conditions() const { return conditions_; }
  CPrizeCondition* AddCondition(std::unique_ptr<CPrizeCondition> condition) {
    return conditions_.Add(std::move(condition));
  }

  double money = 0;
  std::string moneyDescription;

 private:
  CCoreItemSet<CPrizeCondition> conditions_;
};

class CGameClass : public DescribedItem {
 public:
  using DescribedItem::DescribedItem;

  // The first prize that the pick wins against the draw; null when it wins none.
  const CPrize* FindWonPrize(std::span<const PickAgainstDraw> groups, const ExpressionTest& test = {}) const;

  int GetPrizeCount() const { return prizes_.GetCount(); }
  const CPrize* GetPrizeAt(int position) const { return prizes_.GetAt(position); }
  CPrize* AddPrize(std::unique_ptr<CPrize> prize) { return prizes_.Add(std::move(prize)); }

 private:
  CCoreItemSet<CPrize> prizes_;
};

class CLotteryPrize {
 public:
  const CCoreItemSet<CGameClass>& GameClasses() const { return classes_; }
  int GetGameClassCount() const { return classes_.GetCount(); }
  const CGameClass* GetGameClassAt(int position) const { return classes_.GetAt(position); }
  CGameClass* AddGameClass(std::unique_ptr<CGameClass> gameClass) {
    return classes_.Add(std::move(gameClass));
  }
  void Clear() { classes_.RemoveAll(); }

 private:
  CCoreItemSet<CGameClass> classes_;
};

}  // namespace zorvane
