/*
 * Keeps one slot per named control, pairing the control with the values it permits, and lets a
 * report read and change both by name. Add fills the slots and hooks the control's event; the
 * getters and setters answer false for an unknown name. Items come before values, because
 * SetControlValue and GetControlValue check against the list that SetControlItems fills. Changes
 * leave through NotifyChange to onChange.
 */
#include "report/parameter_controls.h"

#include <algorithm>
#include <utility>

namespace zorvane {

void ParameterControls::Add(const char* name, ui::Control& control) {
  auto* list = dynamic_cast<ui::DropList*>(&control);
  // A control that is neither a drop list nor an edit box makes the reference cast throw
  // std::bad_cast before a slot is added.
  ui::Handler& handler = list ? list->onSelect : dynamic_cast<ui::Edit&>(control).onChange;
  // Only the pointer is captured and stored, so the name's characters must outlive the slot.
  handler = [this, name] { NotifyChange(name); };
  slots_.push_back({name, &control, list, {}});
}

void ParameterControls::EnableAll() {
  for (Slot& slot : slots_) slot.control->Enable();
}

bool ParameterControls::ShowControl(const char* name, bool show) {
  Slot* slot = Find(name);
  if (slot) slot->control->Show(show);
  return slot != nullptr;
}

bool ParameterControls::IsControlVisible(const char* name) {
  const Slot* slot = Find(name);
  return slot && slot->control->IsVisible();
}

bool ParameterControls::EnableControl(const char* name, bool enable) {
  Slot* slot = Find(name);
  if (slot) slot->control->Enable(enable);
  return slot != nullptr;
}

bool ParameterControls::IsControlEnabled(const char* name) {
  const Slot* slot = Find(name);
  return slot && slot->control->IsEnabled();
}

bool ParameterControls::SetControlItems(const char* name, const char* items) {
  Slot* slot = Find(name);
  if (!slot || !slot->items.FromDataRangeXml(TextOf(items))) return false;
  if (!slot->list) return true;
  // Emptied before the class check, so a list given anything but an enumeration ends up blank and
  // the call returns false.
  slot->list->Clear();
  if (slot->items.rangeClass != RangeClass::Enumeration) return false;
  for (const CRangeValue& entry : slot->items.Values()) slot->list->Add(entry.second);
  return true;
}

bool ParameterControls::GetControlItemsGlobal(const char* name, char** out) {
  std::string items;
  return GetControlItems(name, items) && GiveText(items, out);
}

bool ParameterControls::GetControlItems(const char* name, std::string& out) {
  const Slot* slot = Find(name);
  if (slot) out = slot->items.ToDataRangeXml();
  return slot != nullptr;
}

bool ParameterControls::SetControlValue(const char* name, const char* value) {
  Slot* slot = Find(name);
  const int place = slot ? slot->items.CheckValue(TextOf(value)) : 0;
  if (place == 0) return false;
  if (slot->list) {
    if (slot->items.rangeClass != RangeClass::Enumeration) return false;
    slot->list->Select(place - 1);
  } else if (const std::string text = slot->items.NormalizeValue(TextOf(value));
             text != slot->control->Text()) {
    // Written and announced only when the normalised text differs, so setting the same value again
    // notifies nobody.
    slot->control->SetText(text);
    NotifyChange(slot->name);
  }
  return true;
}

// An edit box whose text is not permitted still hands out that text, as GetControlValue does.
bool ParameterControls::GetControlValueGlobal(const char* name, char** value, char** title) {
  if (!value || !title || !Find(name)) return false;
  std::string valueText, titleText;
  const bool permitted = GetControlValue(name, valueText, titleText);
  if (!GiveText(valueText, value)) return false;
  if (!GiveText(titleText, title)) {
    // The caller gets both texts or neither.
    GlobalFree(std::exchange(*value, nullptr));
    return false;
  }
  return permitted;
}

bool ParameterControls::GetControlValue(const char* name, std::string& value, std::string& title) {
  const Slot* slot = Find(name);
  if (!slot) return false;
  if (!slot->list) {
    value = slot->items.NormalizeValue(slot->control->Text());
    return slot->items.CheckValue(value) != 0;
  }
  const std::vector<CRangeValue>& entries = slot->items.Values();
  const int line = slot->list->Selection();
  const bool chosen =
      slot->items.rangeClass == RangeClass::Enumeration && line >= 0 && line < std::ssize(entries);
  value = chosen ? entries[line].first : "";
  title = chosen ? entries[line].second : "";
  return chosen;
}

// Compares characters, not pointers, and the first of equal names wins. The result lasts until
// slots_ changes.
ParameterControls::Slot* ParameterControls::Find(const char* name) {
  const auto found = std::ranges::find(slots_, TextOf(name), &Slot::name);
  return found != slots_.end() ? &*found : nullptr;
}

void ParameterControls::NotifyChange(const char* name) {
  std::string value, title;
  if (const Slot* slot = Find(name); slot->list) {
    GetControlValue(name, value, title);
  } else {
    // An edit box reports its raw text as both value and title, without the normalising that
    // GetControlValue does.
    value = title = slot->control->Text();
  }
  if (onChange) onChange(name, value.c_str(), title.c_str());
}

}  // namespace zorvane
