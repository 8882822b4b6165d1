#pragma once

#include <string>
#include <string_view>

#include "model/environment/core_environment.h"
#include "support/paths.h"

namespace zorvane::test {

// The shipped kind: "red" is 6 of 1 to 33 with the region sets parity (odd, even), size (small, big) and
// zone (z1 to z3); "blue" is 1 of 1 to 16 with parity and size. Game class "std" has the prizes p1 to p6.
inline constexpr std::string_view kSsq = "ssq";
// The fixture kind: "d" is 3 of 0 to 9, ordered, repeat 3, with parity (odd, even) and size (small 0 to 4,
// big). Game class "direct" has the prize "exact"; "group" has "three" (a pair in the digits) and "six".
inline constexpr std::string_view kDigits = "digits";

// An installation in a scratch folder, with that kind activated and no functions loaded:
//   test::TestLottery lottery;  or  test::TestLottery lottery(test::kDigits);
// The kind is the active one in the saved configuration, so a program started on Root() opens it too.
class TestLottery {
 public:
  // Throws when the kind does not activate.
  explicit TestLottery(std::string_view code = kSsq);

  const std::filesystem::path& Root() const { return root_.Path(); }
  CCoreEnvironment& Environment() { return environment_; }
  const LotteryContext& Context() const { return environment_.Context(); }
  FeatureCatalog& Features() { return environment_.Features(); }
  // Both throw when there is no such thing.
  const CBallGroup& Group(std::string_view code) const;
  const CTableSchema& Table(std::string_view key) const;

  // Enters a plain GBK definition in the configuration under that code, in place of any earlier one.
  void Install(std::string_view code, std::string_view definition);
  // Runs the steps of an activation.
  bool Activate(std::string_view code, const ConditionParser& parser = {});

 private:
  ScratchFolder root_;
  CCoreEnvironment environment_{root_.Path()};
};

// The fixture kind's plain definition, in GBK.
std::string DigitsDefinition();

}  // namespace zorvane::test
