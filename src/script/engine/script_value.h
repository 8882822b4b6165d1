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

// Thrown by a native: the script ends at once, cannot catch it, and its run fails.
struct ScriptFailure {};

inline void FailScriptUnless(bool condition) {
  if (!condition) throw ScriptFailure{};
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

// Toward zero. What an int cannot hold becomes the lowest int, which is no position, id or number.
int TruncateScriptNumber(double number);

// Scripts write a colour as "RRGGBB"; the program keeps red in the low byte. Other text is black.
std::string ScriptColourText(std::uint32_t colour);
std::uint32_t ScriptColourOf(std::string_view text);

}  // namespace zorvane
