#pragma once

#include <atomic>

#include "zorvane/object.h"

// The implementing side of IEsObject, for the program and for plug-ins alike.
namespace zorvane {

// Counts references, from 0, on any thread. A copy is a new object with a count of its own.
class CEsObject : public IEsObject {
 public:
  CEsObject() = default;
  CEsObject(const CEsObject&) {}
  CEsObject& operator=(const CEsObject&) { return *this; }

  QueryResult QueryInterface(const Guid& iid, void** out) override {
    if (!out) return QueryResult::NullOutOfBase;
    *out = nullptr;
    return GetSelf<IEsObject>(this, iid, out) ? QueryResult::Found : QueryResult::NoInterface;
  }

  std::uint32_t AddRef() override { return ++references_; }

  std::uint32_t Release() override {
    if (const std::uint32_t left = --references_; left != 0) return left;
    references_ = 1;  // A destructor may take and drop a reference without deleting the object again.
    delete this;
    return 0;
  }

 protected:
  // How many references there are. Only a holder of one that no other thread can reach may act on it.
  std::uint32_t ReferenceCount() const { return references_.load(std::memory_order_acquire); }

  // Hands `self` out with a reference when `iid` names its interface.
  template <class Interface>
  static bool GetSelf(Interface* self, const Guid& iid, void** out) {
    if (iid != Interface::kIid) return false;
    *out = self;
    self->AddRef();
    return true;
  }

 private:
  std::atomic<std::uint32_t> references_ = 0;
};

// A counted object that answers the given interfaces: `class CDiskFile : public EsObject<IDiskFile>`.
// A class that answers further ids overrides QueryInterface and falls back on this one.
template <class... Interfaces>
class EsObject : public CEsObject, public Interfaces... {
 public:
  QueryResult QueryInterface(const Guid& iid, void** out) override {
    if (!out) return QueryResult::NullOut;
    if ((GetSelf<Interfaces>(this, iid, out) || ...)) return QueryResult::Found;
    return CEsObject::QueryInterface(iid, out);
  }
  std::uint32_t AddRef() override { return CEsObject::AddRef(); }
  std::uint32_t Release() override { return CEsObject::Release(); }
};

// The same for an object that lives as long as its owner, whatever references are taken and dropped:
// AddRef and Release answer 0.
template <class... Interfaces>
class UncountedObject : public EsObject<Interfaces...> {
 public:
  std::uint32_t AddRef() override { return 0; }
  std::uint32_t Release() override { return 0; }
};

template <class T, class... Arguments>
RefPtr<T> MakeRef(Arguments&&... arguments) {
  return RefPtr<T>(new T(std::forward<Arguments>(arguments)...));
}

}  // namespace zorvane
