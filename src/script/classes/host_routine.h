#pragma once

#include "script/host/function_host.h"

namespace zorvane {

template <auto kAccess, auto kOperation>
struct HostRoutine;

template <auto kAccess, class Result, class Interface, class... Parameters,
          Result (Interface::*kOperation)(Parameters...)>
struct HostRoutine<kAccess, kOperation> {
  static Result Run(CFunctionHost& host, Parameters... parameters) {
    return ((host.*kAccess)()->*kOperation)(parameters...);
  }
};

// A script method that is an operation of one of the host's interfaces, as a plug-in would call it.
template <auto kAccess, auto kOperation>
constexpr auto kThroughHost = &HostRoutine<kAccess, kOperation>::Run;

}  // namespace zorvane
