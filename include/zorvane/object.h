#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

// The contract that every object shared between the program and a plug-in keeps.
namespace zorvane {

struct Guid {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];

  friend constexpr bool operator==(const Guid&, const Guid&) = default;
};

// Reads "1E08ABD7-7D49-47D9-A87B-C0A51855500D" at compile time.
consteval Guid MakeGuid(const char (&text)[37]) {
  const auto hex = [&text](int first, int count) {
    std::uint32_t value = 0;
    for (int i = first; i < first + count; ++i) {
      value = value * 16 + (text[i] <= '9' ? text[i] - '0' : (text[i] | 0x20) - 'a' + 10);
    }
    return value;
  };
  Guid guid{hex(0, 8), static_cast<std::uint16_t>(hex(9, 4)), static_cast<std::uint16_t>(hex(14, 4)), {}};
  for (int i = 0; i < 8; ++i) guid.data4[i] = static_cast<std::uint8_t>(hex(19 + 2 * i + (i >= 2), 2));
  return guid;
}

enum class QueryResult : std::uint32_t {
  Found = 0,
  NoInterface = 2,
  NullOutOfBase = 3,
  NullOut = 0x80004003,
};

// Every interface derives from this one and names itself with a `kIid` of its own. All interfaces of an
// object share one reference count; the Release that brings it to zero deletes the object.
class IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("1E08ABD7-7D49-47D9-A87B-C0A51855500D");

  virtual ~IEsObject() = default;
  // Stores the interface, with a reference for the caller, or null.
  virtual QueryResult QueryInterface(const Guid& iid, void** out) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;
};

// Holds one reference to a counted object.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  // Takes a reference of its own.
  explicit RefPtr(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(other.Detach()) {}
  template <class Derived>
  requires std::is_convertible_v<Derived*, T*> RefPtr(RefPtr<Derived> other) : object_(other.Detach()) {}
  ~RefPtr() {
    if (object_) object_->Release();
  }
  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  // Takes over a reference that the caller already has.
  static RefPtr Adopt(T* object) {
    RefPtr result;
    result.object_ = object;
    return result;
  }
  // Hands the reference to the caller.
  [[nodiscard]] T* Detach() { return std::exchange(object_, nullptr); }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  friend bool operator==(const RefPtr&, const RefPtr&) = default;

 private:
  T* object_ = nullptr;
};

// The interface of that object, or null when it has none or there is no object.
template <class Interface, class Object>
RefPtr<Interface> Query(Object* object) {
  void* found = nullptr;
  if (!object || object->QueryInterface(Interface::kIid, &found) != QueryResult::Found) return nullptr;
  return RefPtr<Interface>::Adopt(static_cast<Interface*>(found));
}

// Text crosses an interface in a zero-filled block that the receiver frees.
inline char* GlobalAlloc(std::size_t size) { return static_cast<char*>(std::calloc(size, 1)); }
inline void GlobalFree(char* block) { std::free(block); }

// Frees the block in `*out` and puts a copy of `text` there.
inline bool GiveText(std::string_view text, char** out) {
  if (!out) return false;
  char* copy = GlobalAlloc(text.size() + 1);
  if (copy) text.copy(copy, text.size());
  GlobalFree(std::exchange(*out, copy));
  return copy != nullptr;
}

// A text that came in through an interface; null counts as empty.
inline std::string_view TextOf(const char* text) { return text ? text : ""; }

// Receives a text through an interface and frees it: `ReceivedText name; ball->GetName(name.Out());`
class ReceivedText {
 public:
  ReceivedText() = default;
  ReceivedText(const ReceivedText&) = delete;
  ReceivedText& operator=(const ReceivedText&) = delete;
  ~ReceivedText() { GlobalFree(block_); }

  char** Out() { return &block_; }
  std::string_view View() const { return TextOf(block_); }

 private:
  char* block_ = nullptr;
};

}  // namespace zorvane
