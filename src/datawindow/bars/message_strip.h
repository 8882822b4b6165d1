#pragma once

#include <string>

#include "datawindow/bars/panel.h"

namespace zorvane {

// Shows the text of the last msg::kShowMessage, in red.
class CIDataWindowCntMessage : public Strip {
 public:
  explicit CIDataWindowCntMessage(const CBackgroundSet* background = nullptr);

  std::string Text() const override { return text_; }

 protected:
  void OnPaint(ui::Canvas& canvas) override;
  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

 private:
  std::string text_;
};

}  // namespace zorvane
