#include "controls/view/view.h"

#include <charconv>

#include "foundation/esxml.h"

namespace zorvane {
namespace {

IMainView* MainViewOf(CEsXmlDocument* document) {
  if (!document) return nullptr;
  const std::string_view text = document->Text("imainview");
  std::uintptr_t address = 0;
  std::from_chars(text.data(), text.data() + text.size(), address, 16);
  return reinterpret_cast<IMainView*>(address);
}

}  // namespace

bool IView::SetValue2(int value) {
  if (value != 0) value2_ = value;
  return value != 0;
}

bool IView::AttachMainView() {
  IMainView* mainView = MainViewOf(hostDocument_);
  IMainView::Frame* frame = mainView ? mainView->RegisterView(*this, 0) : nullptr;
  if (frame) frame->Activate();
  return frame != nullptr;
}

}  // namespace zorvane
