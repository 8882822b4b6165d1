// zorvane-icon FOLDER SIDE...: draws the program's window icon at each side, as FOLDER/SIDE.png, for the
// desktop's icon theme. Run it on the offscreen platform, at a scale of 1.
#include <cstdio>
#include <string>

#include "ui/application.h"
#include "ui/icons.h"
#include "ui/image.h"

int main(int argc, char** argv) {
  using namespace zorvane;
  if (argc < 3) {
    std::fputs("usage: zorvane-icon FOLDER SIDE...\n", stderr);
    return 2;
  }
  const ui::Application application;
  const std::filesystem::path folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    const int side = std::stoi(argv[i]);
    if (!ui::SavePng(ui::IconImage(ui::Icon::Application, {side, side}),
                     folder / (std::string(argv[i]) + ".png"))) {
      std::fprintf(stderr, "zorvane-icon: cannot write %s.png\n", argv[i]);
      return 1;
    }
  }
  return 0;
}
