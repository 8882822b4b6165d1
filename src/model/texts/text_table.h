#pragma once

#include <string>

namespace zorvane {

// The captions, labels and messages of the interface, by eight-digit id.
class CTextTable {
 public:
  // GBK, and good until the program ends; empty for an unknown id. Any thread may ask.
  static const std::string& GetText(int id);
};

}  // namespace zorvane
