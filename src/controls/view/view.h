#pragma once

#include <string>

#include "controls/view/component.h"

namespace zorvane {

class CEsXmlDocument;
class IView;

// Keeps track of the view that has the keyboard. A host document names it by its address, in hexadecimal, in
// the root's attribute "imainview".
class IMainView {
 public:
  class Frame {
   public:
    virtual ~Frame() = default;
    virtual void Activate() = 0;
  };

  virtual ~IMainView() = default;
  // Null refuses the view.
  virtual Frame* RegisterView(IView& view, int flags) = 0;
};

// A component that carries a few properties for its owner and reports to the main view when it is entered.
class IView : public IComponent {
 public:
  static constexpr Guid kIid = MakeGuid("1FC3905B-8217-4E2E-9E04-D28B1E66E62E");

  // The document is borrowed, and may be null.
  void SetHostDocument(CEsXmlDocument* document) { hostDocument_ = document; }
  CEsXmlDocument* GetHostDocument() const { return hostDocument_; }

  int GetValue2() const { return value2_; }
  // Refuses 0.
  bool SetValue2(int value);

  // Tells the main view that this view is the active one; false when there is none or it refuses.
  bool AttachMainView();

  virtual bool GetOption1() const { return false; }
  virtual bool GetOption2() const { return true; }
  virtual bool GetOption3() const { return false; }

  ui::Rect rect;
  std::string text1;
  std::string text2;
  int value1 = 0;
  int value3 = 0;

 private:
  CEsXmlDocument* hostDocument_ = nullptr;
  int value2_ = 0;
};

// Makes a view of a window: a click gives it the focus, and the focus makes it the active view.
template <class Base>
class ViewOf : public Component<IView, Base> {
 protected:
  void OnMouseDown(const ui::MouseEvent& event) override {
    if (event.button != ui::MouseButton::Middle) this->SetFocus();
    Base::OnMouseDown(event);
  }
  void OnSetFocus() override { this->AttachMainView(); }
};

class CIView : public ViewOf<ui::Window> {
 public:
  ui::Size GetMinSize() const override { return {}; }
  ui::Size GetPreferredSize() const override { return {}; }
};

// The base of tool panes.
class CViewTool0 : public CIView {
 public:
  static constexpr ui::Color kFace = ui::Rgb(219, 216, 209);

  CViewTool0() { SetBackground(kFace); }

  ui::Size GetMinSize() const override { return {160, 60}; }
  ui::Size GetPreferredSize() const override { return {60, 60}; }
};

}  // namespace zorvane
