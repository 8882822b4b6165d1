#pragma once

#include <array>
#include <memory>

#include "controls/view/view.h"
#include "datawindow/frame/container_layout.h"
#include "datawindow/frame/data_window.h"

namespace zorvane {

class IDataWindowContainer : public IDataWindow {
 public:
  static constexpr Guid kIid = MakeGuid("05AB9A5B-5DD8-416A-AB61-3E9AC2AF6A56");

  // Sizes and places the children; false without a window or a centre.
  virtual bool Relayout() = 0;
  // Takes the child over, shows it, and gives it a window here if the container has one.
  virtual void SetChild(ContainerSlot slot, std::unique_ptr<IDataWindow> child) = 0;
  virtual IDataWindow* GetChild(ContainerSlot slot) const = 0;
  // Takes effect at the next Relayout. The centre is always shown.
  virtual void SetChildShown(ContainerSlot slot, bool shown) = 0;
  virtual bool GetChildShown(ContainerSlot slot) const = 0;
};

// One page: a grid in the centre, panels around it and splitters between them. It passes the panels' commands
// to the grid, and the grid's notices to a panel or to its own parent.
class CIDataWindowContainer : public SplitWindow<IDataWindowContainer> {
 public:
  using SplitWindow::SplitWindow;
  // Deletes the children in the order of their slots.
  ~CIDataWindowContainer() override;

  bool Relayout() override;
  void SetChild(ContainerSlot slot, std::unique_ptr<IDataWindow> child) override;
  IDataWindow* GetChild(ContainerSlot slot) const override;
  void SetChildShown(ContainerSlot slot, bool shown) override;
  bool GetChildShown(ContainerSlot slot) const override { return layout_[slot].shown; }
  // From now on the message strip shows only while it has a text.
  void ShowStripOnDemand();

 protected:
  bool OnCreate() override;
  std::optional<Splitter> HitTestSplitter(ui::Point point) override;
  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

 private:
  IDataWindow* ShownChild(ContainerSlot slot) const;
  ui::LResult ShowMessage(ui::WParam wParam, ui::LParam lParam);

  std::array<std::unique_ptr<IDataWindow>, ContainerLayout::kSlotCount> children_;
  ContainerLayout layout_;
  bool stripOnDemand_ = false;
};

// A container that is seated in a shell or a tab strip, and keeps some room there.
class NestedContainer : public CIDataWindowContainer {
 public:
  using CIDataWindowContainer::CIDataWindowContainer;

  ui::Size GetMinSize() const override { return {32, 24}; }
};

// The body of a report.
class CIDataWindowContainer1 : public NestedContainer {
 public:
  CIDataWindowContainer1() : NestedContainer(MakeGuid("07BA5602-1CED-469A-8471-2F674EFF8DA9")) {}
};

// A page of the main window.
class CIDataWindowContainer2 : public NestedContainer {
 public:
  CIDataWindowContainer2() : NestedContainer(MakeGuid("9EC19A6B-6BA2-43FE-B563-7A115A7F1839")) {}
};

class CIDataWindowContainer3 : public NestedContainer {
 public:
  CIDataWindowContainer3() : NestedContainer(MakeGuid("B7539F8E-17F9-4F42-9AF4-70524BAB7E2A")) {}
};

// A container that is a view as well.
class CIDataWindowContainer0 : public ViewOf<CIDataWindowContainer> {
 public:
  ui::Size GetMinSize() const override { return CIDataWindowContainer::GetMinSize(); }
  ui::Size GetPreferredSize() const override { return CIDataWindowContainer::GetPreferredSize(); }
};

}  // namespace zorvane
