// zorvane-pack writes the sealed and signed formats that the programs read.

#include <fmt/core.h>

#include <exception>

#include "commands.h"

namespace zorvane::pack {
namespace {

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

struct Command {
  std::string_view name;
  std::size_t argumentCount;
  std::string_view usage;
  std::string_view summary;
  void (*run)(const Arguments&);
};

constexpr Command kCommands[] = {
    {"protect", 2, "INPUT OUTPUT",
     "turns an attribute document in UTF-8, such as a lottery definition, into protected GBK text", Protect},
    {"sign", 3, "KEY INPUT OUTPUT", "makes a signed package of a file; KEY is an RSA private key in PEM form",
     Sign},
    {"scramble", 2, "INPUT OUTPUT",
     "turns an attribute document in UTF-8 into a scrambled reply of the server", Scramble},
    {"package", 2, "DESCRIPTION OUTPUT",
     "makes a .rfn or .rlt file of a description and the files beside it that it names", Package},
    {"release", 4, "KEY FOLDER SERVER OUTPUT",
     "signs the files of FOLDER as an update, for a web server at SERVER that serves OUTPUT", Release},
};

int Run(std::string_view name, const Arguments& arguments) {
  for (const Command& command : kCommands) {
    if (command.name != name || command.argumentCount != arguments.size()) continue;
    command.run(arguments);
    return 0;
  }
  for (const Command& command : kCommands) {
    fmt::print(stderr, "zorvane-pack {} {}\n    {}\n", command.name, command.usage, command.summary);
  }
  return kBadUsage;
}

}  // namespace
}  // namespace zorvane::pack

int main(int argc, char** argv) {
  using namespace zorvane::pack;
  try {
    return argc < 2 ? Run("", {}) : Run(argv[1], Arguments(argv + 2, argv + argc));
  } catch (const std::exception& failure) {
    fmt::print(stderr, "zorvane-pack: {}\n", failure.what());
    return kFailed;
  }
}
