// Links: exchange
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "exchange/files/region_file.h"
#include "model/lottery/ball_model.h"

namespace zorvane {
namespace {

// Group "d" has the numbers 0 to 12 and the built-in set "s".
struct Kind {
  Kind() {
    CBallGroup& group = *balls.AddGroup(std::make_unique<CBallGroup>(1, "d"));
    for (int number = 0; number <= 12; ++number) {
      group.AddBall(std::make_unique<CBall>(number, std::to_string(number)));
    }
    group.AddRegionSet(std::make_unique<CBallRegions>(1, "s"));
  }

  bool Read(std::string_view file) { return ReadRegionFile(file, "k", balls).accepted; }
  std::string Written() const { return WriteRegionFile(balls, "k", "kind"); }

  CLotteryBall balls;
};

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace
}  // namespace zorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  Kind first, second;
  if (first.Read({reinterpret_cast<const char*>(data), size})) Require(second.Read(first.Written()));
  // A refused file has changed nothing, and what was accepted survives another trip through a file.
  Require(first.Written() == second.Written());
  Require(!first.balls.GetGroupAt(1)->GetRegionSetAt(1)->IsUserDefined());
  return 0;
}
