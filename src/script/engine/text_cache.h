#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zorvane {

// Remembers what was made from a text. It starts afresh when full, so `Made` is a shared pointer.
template <class Made>
class TextCache {
 public:
  // `make` takes the text. A null result is not remembered.
  template <class Make>
  Made Get(std::string_view text, Make make) {
    if (const auto found = made_.find(text); found != made_.end()) return found->second;
    Made made = make(text);
    if (made_.size() >= kCapacity) Clear();
    if (made) made_.emplace(text, made);
    return made;
  }
  void Clear() { made_.clear(); }

 private:
  static constexpr std::size_t kCapacity = 256;

  std::map<std::string, Made, std::less<>> made_;
};

}  // namespace zorvane
