#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/canvas.h"
#include "ui/icons.h"
#include "ui/window.h"

// The ordinary controls. A dialog makes them from its table; any window can also hold one as a member and
// `Create` it. Handlers report what the user does: setting a text, a tick or a choice calls none of them.
namespace zorvane::ui {

using Handler = std::function<void()>;

class Control : public Window {
 public:
  void SetFont(const Font& font);
  void SetTextColor(Color color);
  // The ground of an edit; set it after SetReadOnly. Labels and check boxes are transparent.
  void SetFieldColor(Color color);

  Handler onSetFocus;
  Handler onKillFocus;

 protected:
  void OnSetFocus() override;
  void OnKillFocus() override;
};

// One line is centred vertically; a text in a taller label wraps and starts at the top.
class Label : public Control {
 public:
  explicit Label(Align align = Align::Left) : align_(align) {}

  std::string Text() const override;
  void SetText(std::string_view text) override;
  // Blue, red under the pointer, with the hand cursor.
  void MakeLink(Handler onClick);

 private:
  void BuildWidgets(Peer& peer) override;

  Align align_;
};

// A titled frame. The controls inside it are its siblings.
class GroupBox : public Control {
 public:
  std::string Text() const override;
  void SetText(std::string_view text) override;

 private:
  void BuildWidgets(Peer& peer) override;
};

class Button : public Control {
 public:
  std::string Text() const override;
  void SetText(std::string_view text) override;
  // Makes it a picture button.
  void SetIcon(Icon icon);
  // Marks it as the button that Enter presses.
  void SetDefault();
  // Acts as a click, unless the button is disabled.
  void Press();

  Handler onClick;

 private:
  void BuildWidgets(Peer& peer) override;
};

class CheckBox : public Control {
 public:
  std::string Text() const override;
  void SetText(std::string_view text) override;
  bool IsChecked() const;
  void SetChecked(bool checked);

  Handler onClick;

 private:
  void BuildWidgets(Peer& peer) override;
};

struct EditStyle {
  bool multiLine = false;
  bool wantsEnter = false;  // Enter starts a new line instead of pressing the default button.
  bool noWrap = false;      // Long lines scroll sideways.
  bool digitsOnly = false;
  bool password = false;
  bool frameless = false;  // For an editor that lies over a cell.
};

// Refuses characters that GBK lacks. Lines end in CR LF. Positions and lengths count the bytes of Text().
// Its bodies are in qt/edit.cpp; those of the other controls here in qt/stock_controls.cpp.
class Edit : public Control {
 public:
  static constexpr std::size_t kEnd = std::string::npos;

  struct Range {
    std::size_t start = 0;
    std::size_t end = 0;

    friend bool operator==(Range, Range) = default;
  };

  explicit Edit(EditStyle style = {}) : style_(style) {}

  std::string Text() const override;
  // Not held to the limit or to digits. The caret goes to the start.
  void SetText(std::string_view text) override;
  // What the user can type or paste; kEnd for no limit. What goes past it is left out before it reaches the
  // edit, so that even a very large paste takes only what fits.
  void SetLimit(std::size_t maxBytes) { limit_ = maxBytes; }
  void SetReadOnly(bool readOnly);
  bool IsReadOnly() const;
  bool IsMultiLine() const { return style_.multiLine; }
  // For a single line.
  void SetAlign(Align align);

  Range Selection() const;
  // The caret goes to `end` and into view. A position inside a character or a line end means its start.
  void Select(std::size_t start, std::size_t end);
  void SelectAll() { Select(0, kEnd); }
  void MoveCaretToEnd() { Select(kEnd, kEnd); }
  void PlaceCaretAt(Point client);
  // These two act as the user's typing does, limit and onChange included.
  void ReplaceSelection(std::string_view text);
  void Backspace();

  Handler onChange;
  // After typing or pasting that the limit cut short, once the edit holds what fitted.
  Handler onLimitReached;

 private:
  void BuildWidgets(Peer& peer) override;

  struct Field;

  EditStyle style_;
  std::shared_ptr<Field> field_;
  std::size_t limit_ = kEnd;
};

// A list that drops down and cannot be typed into. Lines count from 0, and -1 is none.
class DropList : public Control {
 public:
  static constexpr int kHeight = 20;

  // The chosen line's text.
  std::string Text() const override { return TextAt(Selection()); }

  // Gives the new line's index, and does not choose it.
  int Add(std::string_view text, std::any data = {});
  void Clear();
  int Count() const;
  std::string TextAt(int index) const;
  // `T{}` when there is no such line or it carries something else.
  template <typename T>
  T DataAt(int index) const {
    const T* data = index >= 0 && index < Count() ? std::any_cast<T>(&data_[index]) : nullptr;
    return data ? *data : T{};
  }
  // The first line with exactly that text.
  int Find(std::string_view text) const;

  int Selection() const;
  // An index that the list lacks chooses nothing.
  void Select(int index);

  Handler onSelect;

 private:
  void BuildWidgets(Peer& peer) override;

  std::vector<std::any> data_;
};

}  // namespace zorvane::ui
