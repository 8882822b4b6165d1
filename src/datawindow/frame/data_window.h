#pragma once

#include <memory>
#include <optional>

#include "controls/view/component.h"

namespace zorvane {

// The maximum of a side that can grow as it likes.
inline constexpr int kUnlimitedSize = 0x7FFF;

// A piece of a data window, with the usual sizes. `Interface` is IDataWindow or extends it.
template <class Interface>
class DataWindowOf : public Component<Interface> {
 public:
  // A kind of component can have an identifier of its own, which it answers with its IDataWindow.
  explicit DataWindowOf(std::optional<Guid> kindIid = std::nullopt) : kindIid_(kindIid) {}

  QueryResult QueryInterface(const Guid& iid, void** out) override {
    if (out && iid == kindIid_) return this->Found(static_cast<IDataWindow*>(this), out);
    return Component<Interface>::QueryInterface(iid, out);
  }

  ui::Size GetMinSize() const override { return {}; }
  ui::Size GetMaxSize() const override { return {kUnlimitedSize, kUnlimitedSize}; }
  ui::Size GetPreferredSize() const override { return {640, 480}; }

 private:
  std::optional<Guid> kindIid_;
};

// The base of grids and panels: `CMyPanel() : DataWindow(kColumnListIid) {}`.
using DataWindow = DataWindowOf<IDataWindow>;

inline constexpr Guid kGridIid = MakeGuid("4B9E15A7-4447-4C06-8D61-9CDE32B49A05");
inline constexpr Guid kColumnListIid = MakeGuid("D3492E71-E5DE-41E3-9A4C-8740F582E7E8");
inline constexpr Guid kCommandToolIid = MakeGuid("045FCC02-E638-4644-AB32-063E3FCCA59F");
inline constexpr Guid kLogFilterBarIid = MakeGuid("DBE598BF-508C-4A53-9331-B5083D3F7FF7");
inline constexpr Guid kNavigatorIid = MakeGuid("1D2199F4-94A9-477C-A408-48615E27FD82");
inline constexpr Guid kButtonBarIid = MakeGuid("4383F5A4-D521-493F-B982-49AC72B3D516");
inline constexpr Guid kMessageStripIid = MakeGuid("E6ECB4CA-B56F-4DF0-9878-90F310D7943C");

// Makes a component, seats it in a shell or a container and lends it back:
// `auto& grid = Seat<CMyGrid>(page, ContainerSlot::Centre, arguments...);`
template <class Child, class Parent, class Slot, class... Arguments>
Child& Seat(Parent& parent, Slot slot, Arguments&&... arguments) {
  auto child = std::make_unique<Child>(std::forward<Arguments>(arguments)...);
  Child& seated = *child;
  parent.SetChild(slot, std::move(child));
  return seated;
}

}  // namespace zorvane
