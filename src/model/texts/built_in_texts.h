#pragma once

#include <span>

namespace zorvane {

struct CTextTableEntry {
  int id;
  const char* utf8;
};

// What CTextTable is filled from, by ascending id.
std::span<const CTextTableEntry> BuiltInTexts();

}  // namespace zorvane
