#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "ui/window.h"

namespace zorvane {

// A coloured bracket beside a section of a page. It names the section in a tooltip, and a double click opens
// the section's help.
class CWndTip : public ui::Window {
 public:
  // An empty text shows no tooltip, and an empty topic or root opens no help.
  CWndTip(ui::Color frameColour, std::string_view tipText, std::string_view helpTopic,
          std::filesystem::path installRoot);

 protected:
  bool OnCreate() override;
  void OnPaint(ui::Canvas& canvas) override;
  void OnDoubleClick(const ui::MouseEvent& event) override;

 private:
  ui::Color frameColour_;
  std::string tipText_;
  std::string helpTopic_;
  std::filesystem::path installRoot_;
};

}  // namespace zorvane
