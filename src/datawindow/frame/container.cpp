#include "datawindow/frame/container.h"

#include "datawindow/frame/children.h"
#include "datawindow/frame/messages.h"

namespace zorvane {
namespace {

using enum ContainerSlot;

constexpr ContainerSlot kSlots[] = {Top, SecondTop, Side, Centre, Navigator, MessageStrip, Bottom};

constexpr unsigned kForTheGrid[] = {msg::kButton,
                                    msg::kSetFilter,
                                    msg::kListEntries,
                                    msg::kGetNavigatorState,
                                    msg::kReload,
                                    msg::kShowEntry,
                                    msg::kMoveRow,
                                    msg::kAddRow,
                                    msg::kDeleteRows,
                                    msg::kEditRow,
                                    msg::kSave,
                                    msg::kCancel,
                                    msg::kSort,
                                    msg::kFind,
                                    msg::kSetLogFilter,
                                    msg::kBarReload,
                                    msg::kBarAdd,
                                    msg::kBarDelete,
                                    msg::kBarSave,
                                    msg::kBarCancel,
                                    msg::kBarButton5,
                                    msg::kBarButton6,
                                    msg::kMasterRecord,
                                    msg::kReloadForKey,
                                    msg::kCollectKeys,
                                    msg::kGetKeys,
                                    msg::kCountReferences,
                                    msg::kDeleteDependents,
                                    msg::kReloadById,
                                    msg::kTableCommand};

constexpr std::size_t IndexOf(ContainerSlot slot) { return static_cast<std::size_t>(slot) - 1; }

}  // namespace

CIDataWindowContainer::~CIDataWindowContainer() {
  for (auto& child : children_) child.reset();
}

bool CIDataWindowContainer::Relayout() {
  if (!Exists() || !GetChild(Centre)) return false;
  for (const ContainerSlot slot : kSlots) {
    if (const IDataWindow* child = GetChild(slot)) {
      layout_[slot].minimum = child->GetMinSize();
      layout_[slot].maximum = child->GetMaxSize();
      layout_[slot].preferred = child->GetPreferredSize();
    }
  }
  layout_.Fit(ClientRect().Extent());
  for (const ContainerSlot slot : kSlots) PlaceChild(GetChild(slot), layout_.BoundsOf(slot));
  return true;
}

void CIDataWindowContainer::SetChild(ContainerSlot slot, std::unique_ptr<IDataWindow> child) {
  layout_[slot] = {.shown = child != nullptr};
  children_[IndexOf(slot)] = std::move(child);
  AdoptChild(*this, GetChild(slot));
  Relayout();
}

IDataWindow* CIDataWindowContainer::GetChild(ContainerSlot slot) const {
  return children_[IndexOf(slot)].get();
}

IDataWindow* CIDataWindowContainer::ShownChild(ContainerSlot slot) const {
  return GetChildShown(slot) ? GetChild(slot) : nullptr;
}

void CIDataWindowContainer::SetChildShown(ContainerSlot slot, bool shown) {
  if (slot != Centre && GetChild(slot)) layout_[slot].shown = shown;
}

bool CIDataWindowContainer::OnCreate() {
  for (const auto& child : children_) AdoptChild(*this, child.get());
  return true;
}

void CIDataWindowContainer::ShowStripOnDemand() {
  stripOnDemand_ = true;
  SetChildShown(MessageStrip, false);
  Relayout();
}

ui::LResult CIDataWindowContainer::ShowMessage(ui::WParam wParam, ui::LParam lParam) {
  const bool wanted = stripOnDemand_ && lParam && !msg::kShowMessage.From(wParam, lParam).empty();
  const auto show = [this](bool shown) {
    if (!GetChild(MessageStrip) || GetChildShown(MessageStrip) == shown) return;
    SetChildShown(MessageStrip, shown);
    Relayout();
  };
  if (wanted) show(true);
  const ui::LResult result = SendToChild(ShownChild(MessageStrip), msg::kShowMessage, wParam, lParam);
  if (stripOnDemand_ && !wanted) show(false);
  return result;
}

std::optional<Splitter> CIDataWindowContainer::HitTestSplitter(ui::Point point) {
  return layout_.SplitterAt(point);
}

ui::LResult CIDataWindowContainer::OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) {
  switch (message) {
    case msg::kCurrentRecord:
    case msg::kAskReferences:
    case msg::kAskDeleteDependents:
      return SendToParent(message, wParam, lParam).value_or(kNoReceiver);
    case msg::kReloadWanted:
      return SendToParent(message, wParam, lParam).value_or(0);
    case msg::kAppCommand:
      SendToParent(message, wParam, lParam);
      return 0;
    case msg::kShowMessage:
      return ShowMessage(wParam, lParam);
    case msg::kRowsChanged:
      if (IDataWindow* navigator = ShownChild(Navigator)) navigator->Invalidate();
      return 0;
    default:
      if (std::ranges::find(kForTheGrid, message) == std::end(kForTheGrid)) return 0;
      return SendToChild(GetChild(Centre), message, wParam, lParam);
  }
}

}  // namespace zorvane
