#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "ui/window.h"

// The bodies are in help.cpp, and OpenUrl in qt/application.cpp.
namespace zorvane::ui {

// The folder "Help" under the installation root, where the pages are.
std::filesystem::path HelpFolder(const std::filesystem::path& installRoot);

// A topic names a page in the help folder, with an optional anchor:
// "Zorvane_rule.htm#filter". The ".htm" may be left out, so a lottery's or a report's code is a topic.
// A name that would lead out of the folder has no page.
bool HasHelp(const std::filesystem::path& installRoot, std::string_view topic);
// Why the desktop could not show an address.
struct Refusal {
  std::string why;         // The cause as far as it is known, for the failure log.
  bool noProgram = false;  // No program that opens such an address was found: the user can install one.
};
// Runs when the desktop could not show an address.
using Refused = std::function<void(const Refusal& refusal)>;

// Shows the topic in the desktop's browser; false without a page. The rest is as for OpenUrl.
bool OpenHelp(const std::filesystem::path& installRoot, std::string_view topic, const Poster& poster = {},
              Refused refused = {});
// Shows the topic as OpenHelp does, and when the desktop could not show it, says so as TellHelpNotOpened
// does, through the owner's poster. Without a page it says so at once, and gives false.
bool ShowHelp(Window* owner, const std::filesystem::path& installRoot, std::string_view topic);
// Tells the user over `owner` that the help file could not be opened, naming it, and what to install when
// no program opens it, and writes the cause to the failure log.
void TellHelpNotOpened(Window* owner, const std::filesystem::path& page, const Refusal& refusal);
// The same for a web or "mailto:" address; `message` is the text that names it.
void TellAddressNotOpened(Window* owner, std::string_view url, std::string message, const Refusal& refusal);

// Hands a web or "mailto:" address to the desktop. The desktop's program may tell only later that it could
// not open it: then, and when it cannot be handed over at all, `refused` runs through `poster`. False when
// it cannot be handed over.
bool OpenUrl(std::string_view url, const Poster& poster = {}, Refused refused = {});

}  // namespace zorvane::ui
