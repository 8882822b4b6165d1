#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/color.h"
#include "ui/geometry.h"
#include "ui/image.h"

namespace zorvane::ui {
class Window;
}

namespace zorvane {

enum class ChooserOutcome { Chosen = 0, Cancelled = -1 };
enum class ValueCheck { Valid = 0, Correct = 1, Abandon = 2 };

// What a property row asks of the one who knows its values: how a value looks, whether it may be typed, and
// a popup to choose one from. Deleting the provider closes its popup without calling back.
class IPropertyProvider {
 public:
  // Gets the chosen value, or the one that the popup was opened with. It is called once, when the popup has
  // been destroyed, and may delete the provider.
  using Callback = std::function<void(const std::string& value, ChooserOutcome outcome)>;

  virtual ~IPropertyProvider() = default;

  // Closes the popup, if it is open, without calling back.
  virtual void Destroy() = 0;
  // Whether a value is shown with a picture or a swatch before its text.
  virtual bool GetImageSize() const = 0;
  // Empty when the value has no picture.
  virtual ui::Image GetValueIcon(std::string_view value) const = 0;
  // Asked when there is no picture.
  virtual std::optional<ui::Color> GetValueColor(std::string_view value) const = 0;
  // Whether a value is shown by a text of its own, which DisplayTextOf gives.
  virtual bool UsesDisplayText() const = 0;
  virtual std::optional<std::string> DisplayTextOf(std::string_view value) const = 0;
  // Whether the value may be typed in place.
  virtual bool AcceptsTypedText() const = 0;
  // 0 without a popup. A provider that has two looks for its button answers 2 for the second.
  virtual int HasPopup() const = 0;
  // `cell` and `anchor` are in the owner's client area; without a cell the popup starts at the anchor.
  virtual bool ShowPopup(ui::Window& owner, std::optional<ui::Rect> cell, ui::Point anchor,
                         std::string_view value, Callback callback) = 0;
  // May rewrite `text`. With `ask`, the user says whether to correct or abandon a value that is refused.
  virtual ValueCheck ValidateText(std::string& text, bool ask) = 0;
};

// Makes a new provider for a property row, or none.
using ProviderFactory = std::function<std::unique_ptr<IPropertyProvider>()>;

}  // namespace zorvane
