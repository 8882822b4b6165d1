#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

// The values that pass between scripts and the program. Text crosses byte for byte: each byte of a GBK text
// is one script character, and each script character gives its low eight bits.
namespace zorvane {

struct ScriptClass;

// Thrown by a native: the script ends at once, cannot catch it, and its run fails. `why` tells the failure
// log what the native refused, as in "its object has no native".
struct ScriptFailure {
  std::string why;
};

inline void FailScriptUnless(bool condition, const char* why) {
  if (!condition) throw ScriptFailure{why};
}

// An object of a script class; ScriptClassOf makes them. Without `type` it is any other object of a script.
struct ScriptObject {
  const ScriptClass* type = nullptr;
  std::shared_ptr<void> native;
};

// The first alternative is "undefined". A script's number arrives as an int whenever an int can hold it.
using ScriptValue =
    std::variant<std::monostate, std::nullptr_t, bool, int, double, std::string, ScriptObject>;

// The arguments of a native call, counted from 0; one that was not passed is undefined. A conversion may run
// script code, and throws ScriptFailure when that fails.
class ScriptArguments {
 public:
  virtual int Count() const = 0;
  virtual std::string Text(int index) const = 0;
  virtual double Number(int index) const = 0;
  // Converts nothing.
  virtual ScriptValue Value(int index) const = 0;

 protected:
  ~ScriptArguments() = default;
};

// Toward zero. What an int cannot hold, and NaN, become the lowest int, which is no position, id or number:
// the conversion of a plain int parameter, which picks a place, an item, a ball or a kind.
int TruncateScriptNumber(double number);

// A parameter that a routine keeps or counts with: a value, a weight, a statistic, a count or a flag. Toward
// zero, and out of range the nearest int, so that 3e9 is the largest int as the text "3000000000" reads.
// NaN fails the script, as an argument that cannot be converted does.
struct ScriptWhole {
  int value = 0;
  operator int() const { return value; }
};
// `argument` counts from 1, for the failure log.
ScriptWhole ClampScriptNumber(double number, int argument);

// Scripts write a colour as "RRGGBB"; the program keeps red in the low byte. Other text is black.
std::string ScriptColourText(std::uint32_t colour);
std::uint32_t ScriptColourOf(std::string_view text);

}  // namespace zorvane
