#pragma once

#include <memory>

#include "zorvane/object.h"

// The interfaces through which a parent holds and measures a window whose class it does not know.
namespace zorvane {

namespace ui {
class Window;
struct Size;
}  // namespace ui

// A child window with one owner. References are not counted: AddRef and Release answer 0. UI thread only.
class IComponent : public IEsObject {
 public:
  // Visible, with an empty rectangle until the parent places it. True at once when the window exists.
  virtual bool Create(ui::Window* parent) = 0;
  virtual void Destroy() = 0;
  // For an owner that holds a bare pointer, such as one that came from a plug-in.
  virtual void DeleteSelf() = 0;
  // Null while the window does not exist.
  virtual ui::Window* GetHwnd() = 0;
  virtual void Invalidate() = 0;
  virtual ui::Size GetMinSize() const = 0;
  virtual ui::Size GetPreferredSize() const = 0;
};

// A piece of a data window. Grids, panels and the title strip answer this identifier; containers, shells and
// the tab strip answer only their own.
class IDataWindow : public IComponent {
 public:
  static constexpr Guid kIid = MakeGuid("F7E93186-E896-4171-AF59-46BB619E37F9");

  virtual void Reset() {}
  virtual ui::Size GetMaxSize() const = 0;
};

enum class ShellSlot {
  Left = 1,
  Right = 2,
  LeftHeader = 3,
  LeftFooter = 4,
  RightHeader = 5,
  RightFooter = 6
};

// The root of a data window, and the window of a report.
class IDataWindowShell : public IDataWindow {
 public:
  static constexpr Guid kIid = MakeGuid("232A916D-8D72-43BE-9879-7F8BD07CCCFD");

  // Sizes and places the children.
  virtual void Relayout() {}
  // Takes the child over. A shell that has no such slot drops it.
  virtual void SetChild(ShellSlot /*slot*/, std::unique_ptr<IDataWindow> /*child*/) {}
  virtual IDataWindow* GetChild(ShellSlot /*slot*/) const { return nullptr; }
};

}  // namespace zorvane
