#pragma once

#include <string>
#include <string_view>

#include "foundation/core_item.h"

namespace zorvane {

// An item that its collection finds by a code and that the user sees under a name.
class CodedItem : public CCoreItem {
 public:
  CodedItem(int id, std::string_view code) : CCoreItem(id, code) {}

  const std::string& GetCode() const { return CCoreItem::GetName(); }
  const std::string& GetName() const { return displayName_; }
  void SetName(std::string_view name) { displayName_ = name; }

 private:
  std::string displayName_;
};

// Whether a code may become part of a table, column or file name: ASCII letters, digits and "_" only.
bool IsSafeCode(std::string_view code);

}  // namespace zorvane
