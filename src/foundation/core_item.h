#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

// A number as ten digits whose byte order is the numbers' order, negatives first.
std::string ItemKey(int number);
// The inverse. A text that starts with no digit gives the lowest int.
int ItemKeyNumber(std::string_view key);

// A record that a collection indexes. Its id and name are fixed, so reading them needs no lock.
class CCoreItem {
 public:
  CCoreItem(int id, std::string_view name);
  // The name is the item key of `number`.
  CCoreItem(int id, int number) : id_(id), name_(ItemKey(number)), nameNumber_(number) {}

  int GetId() const { return id_; }
  const std::string& GetName() const { return name_; }
  int GetNameNumber() const { return nameNumber_ ? *nameNumber_ : ItemKeyNumber(name_); }
  // How often an item of this name was offered to the collection that holds this one.
  int GetUseCount() const { return useCount_; }

  // Compares the name with the item key of `number`: negative, zero or positive.
  int CompareName(int number) const {
    return nameNumber_ ? (*nameNumber_ > number) - (*nameNumber_ < number) : name_.compare(ItemKey(number));
  }

 private:
  template <class Item>
  friend class ItemIndex;

  int id_;
  std::string name_;
  std::optional<int> nameNumber_;  // Set when the name is an item key.
  int useCount_ = 0;
};

}  // namespace zorvane
