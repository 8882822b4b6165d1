#pragma once

#include <type_traits>

#include "ui/window.h"
#include "zorvane/data_window.h"

namespace zorvane {

// Gives a window the operations of a component interface. `Base` may be a component already, which then
// has two interfaces to the same window.
template <class Interface, class Base = ui::Window>
class Component : public Base, public Interface {
 public:
  using Base::Base;

  QueryResult QueryInterface(const Guid& iid, void** out) override {
    if (!out) return QueryResult::NullOut;
    if (iid == Interface::kIid) return Found(static_cast<Interface*>(this), out);
    if constexpr (std::is_base_of_v<IComponent, Base>) {
      return Base::QueryInterface(iid, out);
    } else {
      if (iid == IEsObject::kIid) return Found(static_cast<IEsObject*>(this), out);
      return NotFound(out);
    }
  }
  std::uint32_t AddRef() override { return 0; }
  std::uint32_t Release() override { return 0; }

  bool Create(ui::Window* parent) override { return ui::Window::Create(parent); }
  void Destroy() override { ui::Window::Destroy(); }
  void DeleteSelf() override { delete this; }
  ui::Window* GetHwnd() override { return this->Exists() ? this : nullptr; }
  void Invalidate() override { ui::Window::Invalidate(); }
  void Invalidate(const ui::Rect& area) { ui::Window::Invalidate(area); }

 protected:
  static QueryResult Found(void* answer, void** out) {
    *out = answer;
    return QueryResult::Found;
  }
  static QueryResult NotFound(void** out) {
    *out = nullptr;
    return QueryResult::NoInterface;
  }
};

}  // namespace zorvane
