/*
 * A strip of fixed height that keeps its own text and colour, and changes the text by SetText or
 * by a message.
 */
#pragma once

#include <string>
#include <string_view>

#include "datawindow/frame/data_window.h"

namespace zorvane {

// The one-line caption above a pane. A notice of the current record replaces its text.
class CIDataWindowCntCmdMsgInf : public DataWindow {
 public:
  static constexpr ui::Color kDefaultTextColor = 0x80FFFF;

  explicit CIDataWindowCntCmdMsgInf(std::string_view text = {}, ui::Color textColor = kDefaultTextColor,
                                    ui::Color background = ui::kGray);

  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override;

  // Both sizes ask for the same height, so only the width can give way, down to 0.
  ui::Size GetMinSize() const override { return {0, kHeight}; }
  ui::Size GetPreferredSize() const override { return {640, kHeight}; }

 protected:
  void OnPaint(ui::Canvas& canvas) override;
  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

 private:
  static constexpr int kHeight = 24;

  // A copy, so the caller's text need not outlive the call that passed it.
  std::string text_;
  ui::Color textColor_;
};

}  // namespace zorvane
