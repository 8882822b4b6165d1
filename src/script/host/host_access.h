#pragma once

#include <memory>

#include "script/host/function_host.h"

// The host's further interfaces. Their operations share names, so each is an object of its own that reads the
// host's current references at every call.
namespace zorvane {

template <class Interface>
class HostAccess : public Interface {
 public:
  // A member of `host`, which owns it.
  explicit HostAccess(CFunctionHost& host) : host_(host) {}

  QueryResult QueryInterface(const Guid& iid, void** out) final { return host_.QueryInterface(iid, out); }
  std::uint32_t AddRef() final { return host_.AddRef(); }
  std::uint32_t Release() final { return host_.Release(); }

 protected:
  CFunctionHost& host_;
};

// The first three are in row_access.cpp, the others in choose_access.cpp.
std::unique_ptr<IHistoryAccess> MakeHistoryAccess(CFunctionHost& host);
std::unique_ptr<ITargetAccess> MakeTargetAccess(CFunctionHost& host);
std::unique_ptr<ITargetChooseAccess> MakeTargetChooseAccess(CFunctionHost& host);
std::unique_ptr<IChooseAccess> MakeChooseAccess(CFunctionHost& host);
std::unique_ptr<IChooseSourceAccess> MakeChooseSourceAccess(CFunctionHost& host);
std::unique_ptr<IRuleChooseSourceAccess> MakeRuleChooseSourceAccess(CFunctionHost& host);

}  // namespace zorvane
