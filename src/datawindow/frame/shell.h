#pragma once

#include <array>
#include <memory>

#include "controls/view/view.h"
#include "datawindow/frame/data_window.h"
#include "datawindow/frame/splitter.h"

namespace zorvane {

// The root of a data window: one pane, or two with a splitter between them, each with an optional header and
// footer. It passes application commands on to its parent.
class CIDataWindowShell : public SplitWindow<IDataWindowShell> {
 public:
  // Deletes the children in the order of their slots.
  ~CIDataWindowShell() override;

  void Relayout() override;
  // Gives the child a window here if the shell has one.
  void SetChild(ShellSlot slot, std::unique_ptr<IDataWindow> child) override;
  IDataWindow* GetChild(ShellSlot slot) const override;

 protected:
  bool OnCreate() override;
  std::optional<Splitter> HitTestSplitter(ui::Point point) override;
  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

 private:
  static constexpr int kSlotCount = 6;

  void FitBothPanes(const ui::Rect& room);
  void PlacePane(ui::Rect pane, ShellSlot main, ShellSlot header, ShellSlot footer);

  std::array<std::unique_ptr<IDataWindow>, kSlotCount> children_;
  ui::Rect leftPane_;
  ui::Rect rightPane_;
};

// The root of the main window's pages.
class CIDataWindowShell2 : public CIDataWindowShell {};

// A shell that shows itself as a view only.
class CIDataWindowShell0 : public ViewOf<CIDataWindowShell> {
 public:
  QueryResult QueryInterface(const Guid& iid, void** out) override {
    return out && iid == IDataWindowShell::kIid ? NotFound(out) : ViewOf::QueryInterface(iid, out);
  }
  ui::Size GetMinSize() const override { return CIDataWindowShell::GetMinSize(); }
  ui::Size GetPreferredSize() const override { return CIDataWindowShell::GetPreferredSize(); }
};

}  // namespace zorvane
