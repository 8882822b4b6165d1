// The kill soak as a command:
//   zorvane-soak kill [COUNT] [SEED] [SECONDS]   kills the import, pick, tally, restore and initialising work
//                                                COUNT times in all
//   zorvane-soak work NAME ROOT SEED             does that work in ROOT until it is killed
#include <algorithm>
#include <exception>
#include <iostream>
#include <string>

#include "platform/number_text.h"
#include "soak.h"

namespace {

// Exit code 2 marks a wrong command line, apart from the 1 that stands for a fault or an
// exception.
int Usage() {
  std::cerr << "usage: zorvane-soak kill [COUNT] [SEED] [SECONDS] | zorvane-soak work NAME ROOT SEED\n";
  return 2;
}

// Goes on to the next work after a fault, so one run reports on all of them; a single fault is
// enough for exit code 1.
int Soak(int count, std::uint64_t seed, int seconds) {
  using namespace zorvane::soak;
  const int works = std::ssize(kAllWork);
  bool sound = true;
  for (int index = 0; index < works; ++index) {
    // Adding `works - 1 - index` before the division hands the remainder to the first works, so
    // the shares add up to exactly `count`: 7 kills over 5 works are 2, 2, 1, 1 and 1. The time is
    // split evenly, so 1200 seconds over 5 works are 240 each.
    const SoakOptions options{.kills = (count + works - 1 - index) / works,
                              .seed = seed + static_cast<std::uint64_t>(index),
                              .maxDelayMicroseconds = 50000,
                              .timeLimit = std::chrono::seconds(seconds / works),
                              .program = std::filesystem::read_symlink("/proc/self/exe")};
    const std::optional<std::string> fault = KillRepeatedly(kAllWork[index], options, std::cout);
    if (fault) std::cout << "FAULT in " << NameOf(kAllWork[index]) << ": " << *fault << std::endl;
    sound = sound && !fault;
  }
  return sound ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) try {
  using namespace zorvane;
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "work" && argc == 5) {
    const auto work = soak::WorkNamed(argv[2]);
    const auto seed = ParseInt64(argv[4]);
    if (!work || !seed) return Usage();
    // Should this return, control goes on to the check for "kill" below, and the process ends with
    // the usage text.
    soak::DoWork(*work, argv[3], static_cast<std::uint64_t>(*seed), std::cout);
  }
  if (command != "kill" || argc > 5) return Usage();
  const auto count = argc > 2 ? ParseInt(argv[2]) : 200;
  const auto seed = argc > 3 ? ParseInt64(argv[3]) : 1;
  const auto seconds = argc > 4 ? ParseInt(argv[4]) : 1200;
  // Text that is not a number leaves its optional empty and is refused here. A negative seed is
  // accepted and wraps to a large unsigned value.
  if (!count || !seed || !seconds || *count < 1 || *seconds < 1) return Usage();
  return Soak(*count, static_cast<std::uint64_t>(*seed), *seconds);
} catch (const std::exception& error) {
  std::cerr << "zorvane-soak: " << error.what() << "\n";
  return 1;
}
