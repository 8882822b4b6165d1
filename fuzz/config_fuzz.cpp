// Links: model
// A configuration file as the program loads it. The user's region sets that it holds, stored again, read back
// as the same sets.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "model/environment/config_document.h"
#include "model/lottery/ball_model.h"

namespace zorvane {
namespace {

// Group "d" has the numbers 0 to 12 and the built-in set "s".
std::unique_ptr<CBallGroup> NewGroup() {
  auto group = std::make_unique<CBallGroup>(1, "d");
  for (int number = 0; number <= 12; ++number) {
    group->AddBall(std::make_unique<CBall>(number, std::to_string(number)));
  }
  group->AddRegionSet(std::make_unique<CBallRegions>(1, "s"));
  return group;
}

std::string Stored(CConfigDocument& document, const CBallGroup& group) {
  if (!document.WriteUserRegionSets("k", group)) return {};
  return document.WriteText();
}

}  // namespace
}  // namespace zorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zorvane-fuzz-config-" + std::to_string(getpid()));
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  CConfigDocument document;
  const bool loaded = document.Load(file);
  std::filesystem::remove(file);
  if (!loaded) return 0;
  document.FindProductElement();
  document.FindLotteryEntry("k");

  const auto first = NewGroup(), second = NewGroup();
  document.ReadUserRegionSets("k", *first);
  const std::string once = Stored(document, *first);
  document.ReadUserRegionSets("k", *second);
  if (Stored(document, *second) != once) std::abort();
  return 0;
}
