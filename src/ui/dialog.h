#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/item_views.h"
#include "ui/stock_controls.h"
#include "ui/window.h"

namespace zorvane::ui {

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// A place in dialog units, which are a pixel and a half in both directions.
struct Place {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

constexpr int UnitsToPixels(int units) { return units * 3 / 2; }
constexpr Rect ToPixels(const Place& place) {
  return {UnitsToPixels(place.x), UnitsToPixels(place.y), UnitsToPixels(place.x + place.width),
          UnitsToPixels(place.y + place.height)};
}

// The id of a numbered text, or a GBK text itself.
class Caption {
 public:
  Caption() = default;
  Caption(int textId);
  Caption(std::string text) : text_(std::move(text)) {}

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Each makes the control class of its name. A drop-down list has its own height, whatever the table says.
enum class Kind { Label, GroupBox, Button, CheckBox, Edit, DropList, TreeView, ColumnList };

enum ControlFlags : unsigned {
  kHidden = 1 << 0,
  kDisabled = 1 << 1,
  kCentered = 1 << 2,
  kRightAligned = 1 << 3,
  kDefaultButton = 1 << 4,
  kReadOnly = 1 << 5,
  kMultiLine = 1 << 6,
  kWantsEnter = 1 << 7,
  kNoWrap = 1 << 8,
  kDigitsOnly = 1 << 9,
  kPassword = 1 << 10,
};

struct ControlEntry {
  int id = 0;
  Kind kind = Kind::Label;
  Place place;
  Caption text;
  unsigned flags = 0;
};

// {.width = 300, .height = 80, .title = texts::kPastRunsTitle, .controls = {
//     {1016, Kind::DropList, {7, 7, 286, 72}},
//     {kIdOk, Kind::Button, {97, 44, 50, 14}, texts::kOk, kDefaultButton}}}
struct DialogLayout {
  int width = 0;  // In dialog units.
  int height = 0;
  Caption title;
  FrameStyle frame;
  std::vector<ControlEntry> controls;  // In the order of the Tab key.
};

class Dialog;

// Moves values between a dialog's members and its controls. When saving, the first field that is refused
// gets a message and the focus, and the fields after it are left alone. The dialog makes one for a single
// DoDataExchange, and so outlives it.
class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}

  bool IsSaving() const { return saving_; }
  bool Failed() const { return failed_; }

  // Loading also makes `maxBytes` the edit's typing limit.
  void Text(int id, std::string& value, std::size_t maxBytes = Edit::kEnd);
  template <typename Integer>
  void Number(int id, Integer& value, std::int64_t minimum = std::numeric_limits<Integer>::min(),
              std::int64_t maximum = std::numeric_limits<Integer>::max()) {
    value = static_cast<Integer>(ExchangeNumber(id, value, minimum, maximum));
  }
  void Check(int id, bool& value);
  void Selection(int id, int& index);
  // For a check of the dialog's own.
  void Refuse(int id, std::string_view message);

 private:
  std::int64_t ExchangeNumber(int id, std::int64_t value, std::int64_t minimum, std::int64_t maximum);

  Dialog& dialog_;
  bool saving_;
  bool failed_ = false;
};

// A window whose controls come from a table: modal, modeless, or a page inside another window. The controls
// are made anew with each creation, so handlers are attached in OnInitDialog. The buttons kIdOk and
// kIdCancel start with OnOK and OnCancel.
class Dialog : public Window {
 public:
  explicit Dialog(DialogLayout layout);
  ~Dialog() override;

  // Shows the dialog over `owner`, or else over the foremost window, until EndDialog; then destroys its
  // window, so results must be in members by then. Gives EndDialog's result, or kIdCancel.
  int DoModal(Window* owner = nullptr);
  // Hidden until Show. EndDialog only hides it.
  bool CreateModeless(Window* owner);
  // A visible child. Enter and Esc go to the dialog around it unless OnPreviewKey takes them.
  bool CreatePage(Window* parent, const Rect& bounds);
  void EndDialog(int result);
  bool IsModal() const { return modalResult_ != nullptr && Exists(); }

  // The control must be in the table with that class, and the dialog must have been created.
  template <typename T = Control>
  T& Item(int id) const {
    return dynamic_cast<T&>(ControlWithId(id));
  }
  std::string ItemText(int id) const { return Item(id).Text(); }
  void SetItemText(int id, std::string_view text) { Item(id).SetText(text); }
  void OnClick(int buttonId, Handler handler) { Item<Button>(buttonId).onClick = std::move(handler); }

  // Both run DoDataExchange. Saving is false when a field was refused.
  void LoadControls();
  [[nodiscard]] bool SaveControls();

 protected:
  // The controls exist and are loaded; nothing is on the screen yet. OnSize has run once before this.
  virtual void OnInitDialog() {}
  virtual void DoDataExchange(DataExchange& /*exchange*/) {}
  // Ends with kIdOk when the controls can be saved.
  virtual void OnOK();
  virtual void OnCancel() { EndDialog(kIdCancel); }

  void OnClose() override { OnCancel(); }
  void OnDialogKey(Key key) override;

 private:
  Control& ControlWithId(int id) const;
  bool Open(Window* owner);
  bool Initialize();
  void AddControls();
  void AddControl(const ControlEntry& entry);

  DialogLayout layout_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::shared_ptr<std::optional<int>> modalResult_;  // Shared with DoModal, which may outlive the object.
};

}  // namespace zorvane::ui
