#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/item_set.h"
#include "model/lottery/coded_item.h"
#include "zorvane/es_object.h"
#include "zorvane/lottery_ball.h"

// The numbers of a lottery kind: groups own balls and region sets, and region sets own regions. Nothing here
// takes a lock. The model changes only on the UI thread while no pick or tally runs.
//
// Every Add answers the item in its place, or null, dropping the item, when its id or code is taken.
// The interfaces count no references: AddRef and Release answer 0, and the owner alone deletes.
namespace zorvane {

// A group's code and a two-digit position, as in "red01": how tables, rules, picks and scripts name that
// position of the group. Position 0 is the group's own cell.
std::string BallColumnName(std::string_view groupCode, int position);

// Colours have red in the low byte.
inline constexpr std::uint32_t kDefaultBackground = 0xFFFFFF;

// What groups, region sets and regions share: a code, a name and a background, also through `Interface`.
template <class Interface>
class BallModelItem : public CodedItem, public UncountedObject<Interface> {
 public:
  using CodedItem::CodedItem;
  using CodedItem::GetCode;
  using CodedItem::GetName;

  bool GetCode(char** out) const final { return GiveText(GetCode(), out); }
  bool GetName(char** out) const final { return GiveText(GetName(), out); }
  std::uint32_t GetBackgroundColour() const final { return background_; }
  void SetBackgroundColour(std::uint32_t colour) { background_ = colour; }

 private:
  std::uint32_t background_ = kDefaultBackground;
};

class CBall final : public CCoreItem, public UncountedObject<IBall> {
 public:
  CBall(int number, std::string_view name) : CCoreItem(number, name) {}
  using CCoreItem::GetName;

  int GetNumber() const override { return GetId(); }
  bool GetName(char** out) const override { return GiveText(GetName(), out); }
  std::uint32_t GetBackgroundColour() const override { return background_; }
  void SetBackgroundColour(std::uint32_t colour) { background_ = colour; }

 private:
  std::uint32_t background_ = kDefaultBackground;
};

class CBallRegion final : public BallModelItem<IBallRegion> {
 public:
  using BallModelItem::BallModelItem;

  // Ascending.
  const std::vector<int>& Numbers() const { return numbers_; }
  int GetBallCount() const override { return static_cast<int>(numbers_.size()); }
  int GetBallAt(int position) const override {
    return position >= 1 && position <= GetBallCount() ? numbers_[position - 1] : -1;
  }
  int HasBall(int number) const override {
    const auto found = std::lower_bound(numbers_.begin(), numbers_.end(), number);
    return found != numbers_.end() && *found == number ? static_cast<int>(found - numbers_.begin()) + 1 : 0;
  }

  // False for a negative number and for one that is already there.
  bool AddBall(int number);

 private:
  std::vector<int> numbers_;
};

// A region set.
class CBallRegions final : public BallModelItem<IBallRegions> {
 public:
  using BallModelItem::BallModelItem;

  bool IsUserDefined() const override { return userDefined_; }
  void SetUserDefined(bool userDefined) { userDefined_ = userDefined; }

  const CCoreItemSet<CBallRegion>& Regions() const { return regions_; }
  int GetRegionCount() const override { return regions_.GetCount(); }
  CBallRegion* GetRegionAt(int position) const override { return regions_.GetAt(position); }
  CBallRegion* FindRegionByCode(std::string_view code) const override { return regions_.FindByName(code); }

  CBallRegion* AddRegion(std::unique_ptr<CBallRegion> region) { return regions_.Add(std::move(region)); }

 private:
  CCoreItemSet<CBallRegion> regions_;
  bool userDefined_ = false;
};

struct BallColours {
  std::uint32_t ball = 0xFFFFFF;
  std::uint32_t text = 0;
};

// A group's display mode, as its definition numbers it.
struct BallDisplayMode {
  int content = 0;         // 1 the name, 2 number and name, anything else the number
  int contentArrange = 0;  // 1 the name first
  int shape = 1;           // 0 plain text, 2 framed text, 3 framed ball, anything else a ball
  int shapeArrange = 0;    // 1 the name goes into the ball
  std::string shapeText{};
};

class CBallGroup final : public BallModelItem<IBallGroup> {
 public:
  using BallModelItem::BallModelItem;

  int GetOrder(int* orderEx = nullptr) const override {
    if (orderEx) *orderEx = orderEx_;
    return order_;
  }
  int GetOrderEx() const { return orderEx_; }
  int GetRepeat() const override { return repeat_; }
  int GetResultBallCount() const override { return resultCount_; }
  int GetChooseBallCount() const override { return chooseCount_; }
  const std::string& GetResultName() const { return resultName_; }
  bool GetResultName(char** out) const override { return GiveText(resultName_, out); }
  std::string GetColumnName(int position) const { return BallColumnName(GetCode(), position); }

  void SetOrder(int order, int orderEx);
  void SetRepeat(int repeat) { repeat_ = repeat; }
  void SetResultCount(int count) { resultCount_ = count; }
  void SetChooseCount(int count) { chooseCount_ = count; }
  void SetResultName(std::string_view name) { resultName_ = name; }

  const BallColours& GetColours() const { return colours_; }
  const BallDisplayMode& GetShape() const { return displayMode_; }
  std::uint32_t GetBallColour() const override { return colours_.ball; }
  std::uint32_t GetTextColour() const override { return colours_.text; }
  int GetBallContent() const override { return displayMode_.content; }
  int GetBallContentArrange() const override { return displayMode_.contentArrange; }
  int GetBallShape() const override { return displayMode_.shape; }
  int GetBallShapeArrange() const override { return displayMode_.shapeArrange; }
  void SetColours(BallColours colours) { colours_ = colours; }
  void SetShape(BallDisplayMode mode) { displayMode_ = std::move(mode); }

  // Both ascend by number.
  const CCoreItemSet<CBall>& Balls() const { return balls_; }
  const std::vector<int>& Numbers() const { return numbers_; }
  int GetBallCount() const override { return balls_.GetCount(); }
  CBall* GetBallAt(int position) const override { return balls_.GetAt(position); }
  // The position of that number among the balls; 0 when the group lacks it.
  int PositionOfBall(int number) const {
    if (numbers_.empty() || number < numbers_.front()) return 0;
    const std::size_t index = number - numbers_.front();  // Right for a group without gaps.
    if (index < numbers_.size() && numbers_[index] == number) return static_cast<int>(index) + 1;
    return balls_.FindById(number) ? balls_.PositionOfId(number) : 0;
  }
  CBall* FindBallByNumber(int number) const override { return balls_.GetAt(PositionOfBall(number)); }
  CBall* FindBallByName(std::string_view name) const override { return balls_.FindByName(name); }
  // 0 without balls.
  int GetLastBallNumber() const { return balls_.GetLastId(); }
  // Also refuses a negative number.
  CBall* AddBall(std::unique_ptr<CBall> ball);

  const CCoreItemSet<CBallRegions>& RegionSets() const { return regionSets_; }
  int GetRegionSetCount() const override { return regionSets_.GetCount(); }
  CBallRegions* GetRegionSetAt(int position) const override { return regionSets_.GetAt(position); }
  CBallRegions* FindRegionSetById(int id) const { return regionSets_.FindById(id); }
  CBallRegions* FindRegionSetByCode(std::string_view code) const override {
    return regionSets_.FindByName(code);
  }
  CBallRegions* AddRegionSet(std::unique_ptr<CBallRegions> set) { return regionSets_.Add(std::move(set)); }
  bool DeleteRegionSet(const CBallRegions* set) { return regionSets_.Delete(set); }

 private:
  int order_ = 0;
  int orderEx_ = 0;
  int repeat_ = 0;
  int resultCount_ = 0;
  int chooseCount_ = 0;
  std::string resultName_;
  BallColours colours_;
  BallDisplayMode displayMode_;
  CCoreItemSet<CBall> balls_;
  std::vector<int> numbers_;
  CCoreItemSet<CBallRegions> regionSets_;
};

class CLotteryBall final : public UncountedObject<ILotteryBall> {
 public:
  // `for (const auto& group : balls.Groups()) group->...`
  const CCoreItemSet<CBallGroup>& Groups() const { return groups_; }
  int GetGroupCount() const override { return groups_.GetCount(); }
  CBallGroup* GetGroupAt(int position) const override { return groups_.GetAt(position); }
  CBallGroup* FindGroupByCode(std::string_view code) const override { return groups_.FindByName(code); }

  CBallGroup* AddGroup(std::unique_ptr<CBallGroup> group) { return groups_.Add(std::move(group)); }
  void RemoveAllGroups() { groups_.RemoveAll(); }

 private:
  CCoreItemSet<CBallGroup> groups_;
};

}  // namespace zorvane
