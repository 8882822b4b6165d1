#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/range/range_value_list.h"
#include "ui/stock_controls.h"
#include "zorvane/es_object.h"
#include "zorvane/report.h"

namespace zorvane {

// The report dialog's parameter controls with their item lists, as a report sees them.
class ParameterControls final : public UncountedObject<IReportHost> {
 public:
  // `control` is an edit box or a drop-down list, and is borrowed until Clear.
  void Add(const char* name, ui::Control& control);
  void Clear() { slots_.clear(); }
  void EnableAll();

  // Told of each text of an edit box, but only of the user's choices in a list: filling one list would
  // otherwise wipe the next.
  std::function<void(const char* name, const char* value, const char* title)> onChange;

  bool ShowControl(const char* name, bool show) override;
  bool IsControlVisible(const char* name) override;
  bool EnableControl(const char* name, bool enable) override;
  bool IsControlEnabled(const char* name) override;
  bool SetControlItems(const char* name, const char* items) override;
  bool GetControlItemsGlobal(const char* name, char** out) override;
  bool GetControlItems(const char* name, std::string& out) override;
  bool SetControlValue(const char* name, const char* value) override;
  bool GetControlValueGlobal(const char* name, char** value, char** title) override;
  bool GetControlValue(const char* name, std::string& value, std::string& title) override;

 private:
  struct Slot {
    const char* name;
    ui::Control* control;
    ui::DropList* list;  // The control, unless that is an edit box.
    CRangeValueList items;
  };

  Slot* Find(const char* name);
  void NotifyChange(const char* name);

  std::vector<Slot> slots_;
};

}  // namespace zorvane
