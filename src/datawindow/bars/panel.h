#pragma once

#include "controls/pictures/background_set.h"
#include "datawindow/frame/data_window.h"
#include "ui/canvas.h"

namespace zorvane {

// A window beside or below a grid, on the page's background.
class Panel : public DataWindow {
 public:
  IDataWindow* GetComponent() { return this; }

 protected:
  // `background` is borrowed and may be null.
  Panel(const Guid& kindIid, const CBackgroundSet* background)
      : DataWindow(kindIid), backgroundSource_(background) {}

  // With that variant of the background, or else with the colour.
  void Fill(ui::Canvas& canvas, const ui::Rect& area, int variant = kPanelBackground,
            ui::Color colour = ui::kButtonFace) const;

 private:
  const CBackgroundSet* backgroundSource_;
};

// A panel of a fixed height.
class Strip : public Panel {
 public:
  ui::Size GetMinSize() const override { return {0, height_}; }
  ui::Size GetMaxSize() const override { return {kUnlimitedSize, height_}; }
  ui::Size GetPreferredSize() const override { return {Panel::GetPreferredSize().width, height_}; }

 protected:
  Strip(const Guid& kindIid, const CBackgroundSet* background, int height)
      : Panel(kindIid, background), height_(height) {}

 private:
  int height_;
};

}  // namespace zorvane
