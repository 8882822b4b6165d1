#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datawindow/frame/data_window.h"
#include "datawindow/frame/messages.h"

namespace zorvane {

struct TabPage {
  std::unique_ptr<IDataWindow> component;
  std::string caption;
  // Of the tab.
  int x = 0;
  int width = 0;
};

// The operations that name a page are false for a component that is none.
class IDataWindowSecondaryTab : public IDataWindow {
 public:
  static constexpr Guid kIid = MakeGuid("EC929497-C6C6-43B2-9351-CC2CA5217D6E");

  // Measures the tabs and places the active page.
  virtual void Relayout() = 0;
  virtual int GetPageCount() const = 0;
  // Counts from 1; null when there is no such page. Good until a page is added or removed.
  virtual const TabPage* GetPage(int index) const = 0;
  virtual const TabPage* GetActivePage() const = 0;
  // Takes the component over, and gives it a window here if the strip has one. The first page becomes active.
  virtual bool AddPage(std::unique_ptr<IDataWindow> component, std::string_view caption) = 0;
  // Deletes the component.
  virtual bool RemovePage(const IDataWindow* component) = 0;
  // Also gives it the focus.
  virtual bool ActivatePage(const IDataWindow* component) = 0;
};

// Shows one page at a time under a row of tabs, and puts one page's notices and questions to all of them.
class CIDataWindowSecondaryTab : public DataWindowOf<IDataWindowSecondaryTab> {
 public:
  ~CIDataWindowSecondaryTab() override;

  // Deletes the pages, from the last to the first.
  void Reset() final;
  ui::Size GetMinSize() const override { return {160, 60}; }

  void Relayout() override;
  int GetPageCount() const override { return static_cast<int>(pages_.size()); }
  const TabPage* GetPage(int index) const override;
  const TabPage* GetActivePage() const override;
  bool AddPage(std::unique_ptr<IDataWindow> component, std::string_view caption) override;
  bool RemovePage(const IDataWindow* component) override;
  bool ActivatePage(const IDataWindow* component) override;
  bool RenamePage(const IDataWindow* component, std::string_view caption);

  // Tab comes to the strip as well, where Left and Right, Home and End choose the page.
  bool Create(ui::Window* parent) override;

 protected:
  bool OnCreate() override;
  // Ctrl+Tab and Ctrl+PgDown go to the next page, with Shift or PgUp to the one before, from anywhere on
  // the pages.
  bool OnPreviewKey(const ui::KeyEvent& event) override;
  bool OnKeyDown(const ui::KeyEvent& event) override;
  void OnSetFocus() override;
  void OnKillFocus() override;
  void OnSize(ui::Size client) override;
  void OnPaint(ui::Canvas& canvas) override;
  void OnMouseDown(const ui::MouseEvent& event) override;
  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

 private:
  std::vector<TabPage>::iterator FindPage(const IDataWindow* component);
  // From the active page, `step` pages on; past either end it goes round when `wrap`, else stops there.
  void StepPage(int step, bool wrap);
  void SendToPages(unsigned message, ui::WParam wParam, ui::LParam lParam);
  void AskPages(PrivateMessage<KeyQuestion&> message, KeyQuestion& question, bool (*objects)(int answer));

  std::vector<TabPage> pages_;
  const IDataWindow* active_ = nullptr;  // The component of one of `pages_`, or null.
};

}  // namespace zorvane
