#pragma once

#include <functional>
#include <optional>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "script/engine/script_value.h"
#include "zorvane/object.h"

// A script class is a table of members over one C++ type, its native:
//
//   const ScriptClassOf<Lamp>& LampClass() {
//     static const ScriptClassOf<Lamp> type(
//         "ClassLamp",
//         {{"watts", &Lamp::watts},                    // A field can be read and written.
//          {"name", &Lamp::GetName, kIgnoreWrites},    // Or: a getter, and a setter, kIgnoreWrites or
//          {"room", &RoomOf, kRefuseWrites}},          // kRefuseWrites, which fails the script.
//         {{"dim", &Lamp::Dim}, {"ison", [](Lamp& lamp, int hour) { return lamp.IsOn(hour); }}},
//         {.construct = std::make_shared<Lamp>});
//     return type;
//   }
//
// A routine is a member function, or a function or lambda that takes the native first. Its further parameters
// are converted from the script's arguments, in order and before it runs: int (a place, an id, a ball or a
// kind: what an int cannot hold picks nothing), ScriptWhole (a value: clamped, and NaN fails), double, bool
// (a flag: a number that is not cut to 0; false when not passed, and NaN fails), std::string,
// std::string_view, const char*, std::optional of one of these (none when not passed), ScriptValue, or `const
// ScriptArguments&` for all of them. A field that is an int keeps a value. It answers void, bool, int,
// double, text or a ScriptValue; when its last parameter is a `char**`, the text that it puts there, or else
// an empty one, is the answer.
namespace zorvane {

// The engine runs a routine only on an object of its own class that has a native.
struct ScriptClass {
  using Routine = std::function<ScriptValue(void* native, const ScriptArguments&)>;
  struct Property {
    std::string_view name;
    Routine get;
    Routine set;
  };
  struct Method {
    std::string_view name;
    Routine call;
    unsigned arity;  // The count that the script sees as the method's `length`.
  };

  const char* name;
  const std::type_info& nativeType;
  std::vector<Property> properties;
  std::vector<Method> methods;
  std::function<std::shared_ptr<void>()> construct;  // Without it, `new` makes an object without a native.
  std::function<bool(void* native)> isUsable;        // While it answers false, every member fails.
};

enum ScriptWriteRule { kIgnoreWrites, kRefuseWrites };

namespace script_binding {

template <class... Parameters>
struct List {};

// The parameters that follow the native.
template <class Result, class Native, class... Parameters>
List<Parameters...> ParametersOf(Result (*)(Native&, Parameters...));
template <class Result, class Native, class... Parameters>
List<Parameters...> ParametersOf(Result (Native::*)(Parameters...));
template <class Result, class Native, class... Parameters>
List<Parameters...> ParametersOf(Result (Native::*)(Parameters...) const);
template <class Field, class Native>
requires(!std::is_function_v<Field>) List<> ParametersOf(Field Native::*);
template <class Lambda>
requires std::is_class_v<Lambda>
auto ParametersOf(Lambda lambda) -> decltype(ParametersOf(+lambda));

template <class T>
constexpr bool kIsOptional = false;
template <class T>
constexpr bool kIsOptional<std::optional<T>> = true;

// Holds one converted argument for the time of the call.
template <class T>
struct Argument {
  Argument(const ScriptArguments& from, int index) : value(Convert(from, index)) {}
  T Get() { return std::move(value); }

  static T Convert(const ScriptArguments& from, int index) {
    if constexpr (std::is_same_v<T, std::string>) {
      return from.Text(index);
    } else if constexpr (std::is_same_v<T, ScriptValue>) {
      return from.Value(index);
    } else if constexpr (std::is_same_v<T, double>) {
      return from.Number(index);
    } else if constexpr (std::is_same_v<T, bool>) {
      return index < from.Count() && ClampScriptNumber(from.Number(index), index + 1) != 0;
    } else if constexpr (kIsOptional<T>) {
      return index < from.Count() ? T(Argument<typename T::value_type>::Convert(from, index)) : std::nullopt;
    } else if constexpr (std::is_same_v<T, ScriptWhole>) {
      return ClampScriptNumber(from.Number(index), index + 1);
    } else {
      return static_cast<T>(TruncateScriptNumber(from.Number(index)));
    }
  }

  T value;
};
template <>
struct Argument<const char*> : Argument<std::string> {
  using Argument<std::string>::Argument;
  const char* Get() const { return value.c_str(); }
};
template <>
struct Argument<std::string_view> : Argument<std::string> {
  using Argument<std::string>::Argument;
  std::string_view Get() const { return value; }
};
template <>
struct Argument<ScriptArguments> {
  Argument(const ScriptArguments& from, int) : all(from) {}
  const ScriptArguments& Get() const { return all; }
  const ScriptArguments& all;
};
template <>
struct Argument<char**> {
  Argument(const ScriptArguments&, int) {}
  char** Get() const { return text->Out(); }
  std::unique_ptr<ReceivedText> text = std::make_unique<ReceivedText>();
};

template <class T>
ScriptValue ToValue(T result) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<int>(result);
  } else if constexpr (std::is_same_v<T, std::string_view>) {
    return std::string(result);
  } else {
    return result;
  }
}

template <class Native, class Function, class... Parameters, std::size_t... kIndex>
ScriptValue Call(Function function, Native& native, [[maybe_unused]] const ScriptArguments& from,
                 List<Parameters...>, std::index_sequence<kIndex...>) {
  [[maybe_unused]] std::tuple<Argument<std::remove_cvref_t<Parameters>>...> arguments{
      Argument<std::remove_cvref_t<Parameters>>(from, kIndex)...};
  const auto run = [&] { return std::invoke(function, native, std::get<kIndex>(arguments).Get()...); };
  if constexpr ((std::is_same_v<Parameters, char**> || ...)) {
    run();
    return std::string(std::get<sizeof...(Parameters) - 1>(arguments).text->View());
  } else if constexpr (std::is_void_v<decltype(run())>) {
    run();
    return {};
  } else {
    return ToValue(run());
  }
}

template <class Native, class Function, class... Parameters>
ScriptClass::Routine Bind(Function function, List<Parameters...>) {
  return [function](void* native, const ScriptArguments& from) {
    return Call(function, *static_cast<Native*>(native), from, List<Parameters...>{},
                std::index_sequence_for<Parameters...>{});
  };
}

// The script's arguments that a routine names; a text that it hands out is none of them.
template <class... Parameters>
constexpr unsigned ArityOf(List<Parameters...>) {
  return (0u + ... +
          unsigned(!std::is_same_v<std::remove_cvref_t<Parameters>, char**> &&
                   !std::is_same_v<std::remove_cvref_t<Parameters>, ScriptArguments>));
}

template <class Native, class Function>
ScriptClass::Routine Bind(Function function) {
  if constexpr (std::is_same_v<Function, ScriptWriteRule>) {
    return [function](void*, const ScriptArguments&) {
      FailScriptUnless(function == kIgnoreWrites, "the property cannot be written");
      return ScriptValue();
    };
  } else {
    return Bind<Native>(function, decltype(ParametersOf(function)){});
  }
}

}  // namespace script_binding

// Lambdas in the tables capture nothing. A class must outlive its sessions: make it a static.
template <class Native>
class ScriptClassOf : public ScriptClass {
 public:
  // What a script writes into a field is a value.
  template <class Field>
  using Written = std::conditional_t<std::is_same_v<Field, int>, ScriptWhole, Field>;

  struct PropertyRow : Property {
    template <class Getter, class Setter>
    PropertyRow(std::string_view property, Getter getter, Setter setter)
        : Property{property, script_binding::Bind<Native>(getter), script_binding::Bind<Native>(setter)} {}
    template <class Field, class Owner>
    PropertyRow(std::string_view property, Field Owner::*field)
        : Property{property, script_binding::Bind<Native>(field),
                   script_binding::Bind<Native>(
                       [field](Native& native, Written<Field> value) { native.*field = value; },
                       script_binding::List<Written<Field>>{})} {}
  };
  // A routine that takes all the arguments declares how many it names.
  struct MethodRow : Method {
    template <class Function>
    MethodRow(std::string_view method, Function function)
        : Method{method, script_binding::Bind<Native>(function),
                 script_binding::ArityOf(decltype(script_binding::ParametersOf(function)){})} {}
    template <class Function>
    MethodRow(std::string_view method, Function function, unsigned declared)
        : Method{method, script_binding::Bind<Native>(function), declared} {}
  };
  struct Options {
    std::shared_ptr<Native> (*construct)() = nullptr;
    bool (*isUsable)(Native&) = nullptr;
  };

  ScriptClassOf(const char* className, const std::vector<PropertyRow>& propertyRows,
                const std::vector<MethodRow>& methodRows, Options options = {})
      : ScriptClass{className,
                    typeid(Native),
                    {propertyRows.begin(), propertyRows.end()},
                    {methodRows.begin(), methodRows.end()},
                    options.construct} {
    if (!options.isUsable) return;
    isUsable = [test = options.isUsable](void* native) { return test(*static_cast<Native*>(native)); };
  }

  // Each of these gives a new object, or null for no native. The object keeps a shared native alive until it
  // is collected or its session ends; a part of a native is shared as `std::shared_ptr<Part>(whole, &part)`.
  ScriptValue Share(std::shared_ptr<Native> native) const {
    if (!native) return nullptr;
    return ScriptObject{this, std::move(native)};
  }
  ScriptValue Share(RefPtr<Native> native) const { return Share(SharedFromCounted(std::move(native))); }
  // The native must outlive the session.
  ScriptValue Borrow(Native* native) const {
    return Share(std::shared_ptr<Native>(std::shared_ptr<void>(), native));
  }

  static std::shared_ptr<Native> SharedFromCounted(RefPtr<Native> native) {
    if (!native) return nullptr;
    return {native.Detach(), [](Native* counted) { counted->Release(); }};
  }
};

// The native of an object whose class is over exactly that type; null for any other value.
template <class Native>
Native* NativeOf(const ScriptValue& value) {
  const auto* object = std::get_if<ScriptObject>(&value);
  const bool fits = object && object->type && object->type->nativeType == typeid(Native);
  return fits ? static_cast<Native*>(object->native.get()) : nullptr;
}

}  // namespace zorvane
