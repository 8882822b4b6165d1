#pragma once

#include "zorvane/object.h"

// What a function or chooser library offers. Requests and replies are attribute documents in text form, and
// `definition` describes the active lottery kind. A reply is handed over as GiveText does it.
namespace zorvane {

class IFunctionObject : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("E65C6164-D233-4C5C-948F-C6D9B3D79349");

  // Carries out "CheckApplicability", "CheckParameters" or "Execute".
  virtual bool Request(const char* definition, const char* request, char** reply) = 0;
  // How a call is written: a colon, the name, and the parameters in parentheses.
  virtual bool GetSyntax(char** out) = 0;
};

// The entry point of a function library. The object comes with one reference for the caller.
using FunctionObjectFactory = IFunctionObject* (*)();
extern "C" [[gnu::visibility("default")]] IFunctionObject* ZorvaneCreateFunction();
inline constexpr char kFunctionEntryPoint[] = "ZorvaneCreateFunction";

// The entry point of a chooser library, which carries out "CheckApplicability", "ChooseOptions" and "Choose".
using ChooserRequestProc = bool (*)(const char* definition, const char* request, char** reply);
extern "C" [[gnu::visibility("default")]] bool ZorvaneChooserRequest(const char* definition,
                                                                     const char* request, char** reply);
inline constexpr char kChooserEntryPoint[] = "ZorvaneChooserRequest";

}  // namespace zorvane

// The same entry points at global scope: a C function has one name in every namespace, so a library may
// define one here or inside the namespace, and it is exported even when the library hides everything else.
extern "C" [[gnu::visibility("default")]] zorvane::IFunctionObject* ZorvaneCreateFunction();
extern "C" [[gnu::visibility("default")]] bool ZorvaneChooserRequest(const char* definition,
                                                                     const char* request, char** reply);
