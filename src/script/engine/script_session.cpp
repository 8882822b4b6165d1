#include "script/engine/script_session.h"

#include <js/CharacterEncoding.h>
#include <js/CompilationAndEvaluation.h>
#include <js/Conversions.h>
#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/Object.h>
#include <js/String.h>
#include <jsfriendapi.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>

#include "platform/gbk.h"
#include "script/engine/script_class.h"
#include "script/engine/script_realm.h"
#include "script/engine/thread_engine.h"

namespace zorvane {
namespace {

// Every object and function made here keeps the address of what it stands for in its first reserved slot.
// A function keeps its class in the second.
constexpr std::size_t kSubjectSlot = 0;
constexpr std::size_t kClassSlot = 1;

JS::Value AddressValue(const void* address) { return JS::PrivateValue(const_cast<void*>(address)); }

template <class T>
T* SubjectOf(JSObject* object) {
  return JS::GetMaybePtrFromReservedSlot<T>(object, kSubjectSlot);
}

template <class T>
const T& CalleeSlot(const JS::CallArgs& call, std::size_t slot) {
  return *static_cast<const T*>(js::GetFunctionNativeReserved(&call.callee(), slot).toPrivate());
}

constexpr const char* kEngineFailed = "the engine could not make what it needed";

template <class T>
T* Made(T* thing) {
  FailScriptUnless(thing != nullptr, kEngineFailed);
  return thing;
}

// No exception may pass through the engine. False without a pending exception ends the script.
template <class Work>
bool Guarded(Work work) {
  try {
    work();
    return true;
  } catch (const ScriptFailure&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

// The pending exception as the script would print it, after its line when it is an error. Scripts hold bytes,
// one a character, so the text is read back as its bytes.
std::string PendingExceptionText(JSContext* context) {
  JS::RootedValue exception(context);
  if (!JS_GetPendingException(context, &exception)) return "it threw what cannot be read";
  JS_ClearPendingException(context);
  const JSErrorReport* report = nullptr;
  if (exception.isObject()) {
    const JS::RootedObject object(context, &exception.toObject());
    report = JS_ErrorFromException(context, object);
  }
  const JS::RootedString text(context, JS::ToString(context, exception));
  JS_ClearPendingException(context);
  const JS::UniqueChars bytes = text ? JS_EncodeStringToLatin1(context, text) : nullptr;
  const std::string shown = bytes ? GbkToUtf8(bytes.get()) : "what has no text";
  return report ? fmt::format("line {}: {}", report->lineno, shown) : "it threw " + shown;
}

// Why a script that was given to the engine did not end well. `refusal` names the member that ended it.
std::string FailureText(JSContext* context, bool compiled, bool guarded, const std::string& refusal) {
  if (JS_IsExceptionPending(context)) return PendingExceptionText(context);
  if (!compiled) return "it does not compile";
  if (!refusal.empty()) return refusal;
  if (!guarded) return "a call that it made failed, or its value cannot be taken";
  return "it was stopped: by its time limit, by a stop or for want of memory";
}

// What a script object holds. The collector may free it long after its session, so the session empties it.
struct Holder {
  ScriptObject object;
  std::unordered_set<Holder*>* sessionHolders;
};

// The part of a session that the engine's callbacks reach, through the current global object.
class Bindings {
 public:
  Bindings(JSContext* context, ScriptScope scope) : context_(context), scope_(std::move(scope)) {}
  ~Bindings() {
    for (Holder* holder : holders_) *holder = {};
  }

  static Bindings& Current(JSContext* context) {
    return *Made(SubjectOf<Bindings>(JS::CurrentGlobalOrNull(context)));
  }

  // False when the scope has nothing of that name.
  bool DefineGlobal(JS::HandleObject global, JS::HandleId id);
  JS::Value ToEngine(const ScriptValue& value);
  JSObject* NewObject(ScriptObject object);

  // What ended the script that runs: a member and why it refused. The first one counts.
  void Refused(std::string_view member, std::string_view why) {
    if (refusal_.empty()) refusal_ = fmt::format("{} refused: {}", member, why);
  }
  std::string TakeRefusal() { return std::exchange(refusal_, {}); }

 private:
  JS::HandleObject Prototype(const ScriptClass& type);

  JSContext* const context_;
  const ScriptScope scope_;
  std::map<const ScriptClass*, JS::PersistentRootedObject> prototypes_;
  std::unordered_set<Holder*> holders_;
  std::string refusal_;
};

// Tells the session of the current global why a member refused, and answers false, which ends the script.
bool Refuse(JSContext* context, std::string_view member, std::string_view why) {
  if (Bindings* bindings = SubjectOf<Bindings>(JS::CurrentGlobalOrNull(context))) {
    bindings->Refused(member, why);
  }
  return false;
}

// Runs a native's work; false, with the member and the reason told, when it refuses.
template <class Member, class Work>
bool Refusing(JSContext* context, Member member, Work work) {
  try {
    work();
    return true;
  } catch (const ScriptFailure& failure) {
    return Refuse(context, member(), failure.why);
  } catch (const std::exception& failure) {
    return Refuse(context, member(), failure.what());
  }
}

// The name under which a script knows a routine of its class, for the failure log.
std::string MemberName(const ScriptClass& type, const ScriptClass::Routine& routine) {
  for (const ScriptClass::Property& property : type.properties) {
    if (&property.get == &routine) return fmt::format("{}.{} (read)", type.name, property.name);
    if (&property.set == &routine) return fmt::format("{}.{} (write)", type.name, property.name);
  }
  for (const ScriptClass::Method& method : type.methods) {
    if (&method.call == &routine) return fmt::format("{}.{}()", type.name, method.name);
  }
  return type.name;
}

bool ResolveGlobal(JSContext* context, JS::HandleObject global, JS::HandleId id, bool* resolved);
bool ResolveMember(JSContext* context, JS::HandleObject prototype, JS::HandleId id, bool* resolved);

void FinalizeOwnedNative(JS::GCContext*, JSObject* object) {
  const std::unique_ptr<Holder> holder(SubjectOf<Holder>(object));
  if (holder && holder->sessionHolders) holder->sessionHolders->erase(holder.get());
}

constexpr JSClassOps kGlobalOps{.newEnumerate = JS_NewEnumerateStandardClasses,
                                .resolve = ResolveGlobal,
                                .trace = JS_GlobalObjectTraceHook};
constexpr JSClassOps kPrototypeOps{.resolve = ResolveMember};
constexpr JSClassOps kObjectOps{.finalize = FinalizeOwnedNative};
constexpr JSClass kGlobalClass{"global", JSCLASS_GLOBAL_FLAGS, &kGlobalOps};
constexpr JSClass kPrototypeClass{"Prototype", JSCLASS_HAS_RESERVED_SLOTS(1), &kPrototypeOps};
constexpr JSClass kObjectClass{"Native", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE,
                               &kObjectOps};

ScriptObject ObjectIn(JS::HandleValue value) {
  const bool isOurs = value.isObject() && JS::GetClass(&value.toObject()) == &kObjectClass;
  const Holder* holder = isOurs ? SubjectOf<Holder>(&value.toObject()) : nullptr;
  return holder ? holder->object : ScriptObject{};
}

std::string BytesOf(JSContext* context, JSString* text) {
  JSLinearString* linear = Made(JS_EnsureLinearString(context, Made(text)));
  std::string bytes(JS::GetLinearStringLength(linear), '\0');
  JS::LossyCopyLinearStringChars(bytes.data(), linear, bytes.size());
  return bytes;
}

ScriptValue FromEngine(JSContext* context, JS::HandleValue value) {
  if (value.isUndefined()) return {};
  if (value.isNull()) return nullptr;
  if (value.isBoolean()) return value.toBoolean();
  if (value.isString()) return BytesOf(context, value.toString());
  if (!value.isNumber()) return ObjectIn(value);
  const int whole = TruncateScriptNumber(value.toNumber());
  return whole == value.toNumber() ? ScriptValue(whole) : ScriptValue(value.toNumber());
}

class CallArguments final : public ScriptArguments {
 public:
  CallArguments(JSContext* context, const JS::CallArgs& call) : context_(context), call_(call) {}

  int Count() const override { return static_cast<int>(call_.length()); }
  std::string Text(int index) const override {
    return BytesOf(context_, JS::ToString(context_, call_.get(index)));
  }
  double Number(int index) const override {
    double number = 0;
    FailScriptUnless(JS::ToNumber(context_, call_.get(index), &number), "an argument is not a number");
    return number;
  }
  ScriptValue Value(int index) const override { return FromEngine(context_, call_.get(index)); }

 private:
  JSContext* const context_;
  const JS::CallArgs& call_;
};

// Every method, getter and setter.
bool CallRoutine(JSContext* context, unsigned count, JS::Value* values) {
  const JS::CallArgs call = JS::CallArgsFromVp(count, values);
  const auto& type = CalleeSlot<ScriptClass>(call, kClassSlot);
  const auto& routine = CalleeSlot<ScriptClass::Routine>(call, kSubjectSlot);
  return Refusing(
      context, [&] { return MemberName(type, routine); },
      [&] {
        const ScriptObject self = ObjectIn(call.thisv());
        FailScriptUnless(self.type == &type, "it was called on an object of another class");
        FailScriptUnless(
            self.native != nullptr,
            "its object stands for nothing: such objects come only from the methods that give them");
        FailScriptUnless(!type.isUsable || type.isUsable(self.native.get()),
                         "this run gives it nothing to act on");
        const ScriptValue result = routine(self.native.get(), CallArguments(context, call));
        call.rval().set(Bindings::Current(context).ToEngine(result));
      });
}

bool Construct(JSContext* context, unsigned count, JS::Value* values) {
  const JS::CallArgs call = JS::CallArgsFromVp(count, values);
  const auto& type = CalleeSlot<ScriptClass>(call, kClassSlot);
  return Refusing(
      context, [&] { return std::string(type.name); },
      [&] {
        FailScriptUnless(call.isConstructing(), "it was called without new");
        ScriptObject object{&type, type.construct ? type.construct() : nullptr};
        call.rval().setObject(*Bindings::Current(context).NewObject(std::move(object)));
      });
}

// Without a routine it is the class's constructor.
JSObject* NewFunction(JSContext* context, const ScriptClass& type, const ScriptClass::Routine* routine,
                      unsigned arity = 0) {
  JSObject* function = JS_GetFunctionObject(
      Made(routine ? js::NewFunctionWithReserved(context, CallRoutine, arity, 0, nullptr)
                   : js::NewFunctionWithReserved(context, Construct, 0, JSFUN_CONSTRUCTOR, type.name)));
  js::SetFunctionNativeReserved(function, kSubjectSlot, AddressValue(routine));
  js::SetFunctionNativeReserved(function, kClassSlot, AddressValue(&type));
  return function;
}

bool IsNamed(JS::HandleId id, std::string_view name) {
  return id.isString() && JS_LinearStringEqualsAscii(id.toLinearString(), name.data(), name.size());
}

template <class Item>
const Item* FindNamed(const std::vector<Item>& items, JS::HandleId id) {
  const auto found = std::ranges::find_if(items, [id](const Item& item) { return IsNamed(id, item.name); });
  return found == items.end() ? nullptr : &*found;
}

// A property also goes by its index in the table, and an index beyond the table fails the script.
const ScriptClass::Property* FindProperty(const ScriptClass& type, JS::HandleId id) {
  if (!id.isInt() || type.properties.empty()) return FindNamed(type.properties, id);
  FailScriptUnless(id.toInt() < std::ssize(type.properties), "no property has that index");
  return &type.properties[id.toInt()];
}

std::string IndexedName(const ScriptClass& type, JS::HandleId id) {
  return id.isInt() ? fmt::format("{}[{}]", type.name, id.toInt()) : type.name;
}

bool ResolveMember(JSContext* context, JS::HandleObject prototype, JS::HandleId id, bool* resolved) {
  const ScriptClass& type = *SubjectOf<const ScriptClass>(prototype);
  return Refusing(
      context, [&] { return IndexedName(type, id); },
      [&] {
        const ScriptClass::Property* property = FindProperty(type, id);
        const ScriptClass::Method* method = FindNamed(type.methods, id);
        *resolved = property || method;
        if (property) {
          const JS::RootedObject getter(context, NewFunction(context, type, &property->get));
          const JS::RootedObject setter(context, NewFunction(context, type, &property->set));
          FailScriptUnless(JS_DefinePropertyById(context, prototype, id, getter, setter,
                                                 JSPROP_PERMANENT | JSPROP_RESOLVING),
                           kEngineFailed);
        } else if (method) {
          const JS::RootedObject function(context, NewFunction(context, type, &method->call, method->arity));
          FailScriptUnless(JS_DefinePropertyById(context, prototype, id, function, JSPROP_RESOLVING),
                           kEngineFailed);
        }
      });
}

bool ResolveGlobal(JSContext* context, JS::HandleObject global, JS::HandleId id, bool* resolved) {
  if (!JS_ResolveStandardClass(context, global, id, resolved)) return false;
  Bindings* bindings = SubjectOf<Bindings>(global);
  return *resolved || !bindings || Guarded([&] { *resolved = bindings->DefineGlobal(global, id); });
}

bool Bindings::DefineGlobal(JS::HandleObject global, JS::HandleId id) {
  if (const ScriptGlobal* named = FindNamed(scope_.globals, id)) {
    const JS::RootedValue value(context_, ToEngine(named->value));
    FailScriptUnless(JS_DefinePropertyById(context_, global, id, value, JSPROP_PERMANENT | JSPROP_RESOLVING),
                     kEngineFailed);
    return true;
  }
  for (const ScriptClass* type : scope_.constructors) {
    if (!IsNamed(id, type->name)) continue;
    const JS::RootedObject constructor(context_, NewFunction(context_, *type, nullptr));
    FailScriptUnless(JS_LinkConstructorAndPrototype(context_, constructor, Prototype(*type)) &&
                         JS_DefinePropertyById(context_, global, id, constructor, JSPROP_RESOLVING),
                     kEngineFailed);
    return true;
  }
  return false;
}

JS::HandleObject Bindings::Prototype(const ScriptClass& type) {
  JS::PersistentRootedObject& prototype = prototypes_.try_emplace(&type, context_).first->second;
  if (!prototype) {
    prototype = Made(JS_NewObject(context_, &kPrototypeClass));
    JS::SetReservedSlot(prototype, kSubjectSlot, AddressValue(&type));
  }
  return prototype;
}

JSObject* Bindings::NewObject(ScriptObject object) {
  JSObject* made = Made(JS_NewObjectWithGivenProto(context_, &kObjectClass, Prototype(*Made(object.type))));
  auto holder = std::make_unique<Holder>(Holder{std::move(object), &holders_});
  holders_.insert(holder.get());
  JS::SetReservedSlot(made, kSubjectSlot, AddressValue(holder.release()));
  return made;
}

JS::Value Bindings::ToEngine(const ScriptValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return JS::BooleanValue(*flag);
  if (const auto* whole = std::get_if<int>(&value)) return JS::Int32Value(*whole);
  if (const auto* number = std::get_if<double>(&value)) return JS::NumberValue(JS::CanonicalizeNaN(*number));
  if (const auto* object = std::get_if<ScriptObject>(&value)) return JS::ObjectValue(*NewObject(*object));
  if (const auto* text = std::get_if<std::string>(&value)) {
    return JS::StringValue(Made(JS_NewStringCopyN(context_, text->data(), text->size())));
  }
  return std::holds_alternative<std::nullptr_t>(value) ? JS::NullValue() : JS::UndefinedValue();
}

class EngineRealm final : public ScriptRealm {
 public:
  EngineRealm(ScriptScope scope, ScriptLimits limits) : limits_(std::move(limits)) {
    if (!engine_) return;
    bindings_.emplace(engine_->Context(), std::move(scope));
    global_.init(engine_->Context(), engine_->NewGlobal(kGlobalClass));
    if (global_) JS::SetReservedSlot(global_, kSubjectSlot, AddressValue(&*bindings_));
  }
  ~EngineRealm() override {
    if (!bindings_) return;
    if (global_) JS::SetReservedSlot(global_, kSubjectSlot, JS::UndefinedValue());
    global_.reset();
    bindings_.reset();
    engine_->CollectIfNearlyFull();
  }

  bool IsReady() const override { return global_.get() != nullptr; }

  bool Compile(std::string_view source) override {
    return WithCompiled(source, [](JSContext*, JS::Stencil*) { return true; });
  }

  std::optional<ScriptValue> Run(std::string_view source) override {
    std::optional<ScriptValue> result;
    WithCompiled(source, [&result](JSContext* context, JS::Stencil* compiled) {
      const JS::RootedScript script(
          context, Made(JS::InstantiateGlobalStencil(context, JS::InstantiateOptions(), compiled)));
      JS::RootedValue value(context);
      if (!JS_ExecuteScript(context, script, &value)) return false;
      result = FromEngine(context, value);
      return true;
    });
    return result;
  }

  const std::string& Failure() const override { return failure_; }

 private:
  // Calls `use` with the context and the compiled source, inside the realm; `use` answers whether the
  // script ran to its end. False when anything fails, and then Failure() says why.
  template <class Use>
  bool WithCompiled(std::string_view source, Use use) {
    failure_.clear();
    if (!global_) {
      failure_ = "the engine gave no global object";
      return false;
    }
    JSContext* context = engine_->Context();
    const JSAutoRealm entered(context, global_);
    const Watchdog::Watch watch(engine_->GetWatchdog(), limits_);
    const ::RefPtr<JS::Stencil> compiled = engine_->Compile(source);
    bool ran = false;
    const bool guarded = compiled && Guarded([&] { ran = use(context, compiled.get()); });
    const std::string refusal = bindings_->TakeRefusal();
    if (!ran || !guarded) failure_ = FailureText(context, compiled != nullptr, guarded, refusal);
    JS_ClearPendingException(context);
    JS_MaybeGC(context);
    return ran && guarded;
  }

  const std::shared_ptr<ThreadEngine> engine_ = ThreadEngine::OfThisThread();
  const ScriptLimits limits_;
  std::optional<Bindings> bindings_;
  JS::PersistentRootedObject global_;
  std::string failure_;
};

}  // namespace
}  // namespace zorvane

extern "C" [[gnu::visibility("default")]] void ZorvaneOpenScriptRealm(
    zorvane::ScriptScope& scope, zorvane::ScriptLimits& limits,
    std::unique_ptr<zorvane::ScriptRealm>& realm) {
  realm = std::make_unique<zorvane::EngineRealm>(std::move(scope), std::move(limits));
}
