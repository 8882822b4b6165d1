#pragma once

#include <js/Promise.h>
#include <js/experimental/JSStencil.h>
#include <jsapi.h>

#include <memory>
#include <optional>
#include <string_view>

#include "script/engine/text_cache.h"
#include "script/engine/watchdog.h"

// Private to this folder: nothing outside it may see the engine's headers.
namespace zorvane {

// The one JavaScript context that a thread may have. Its sessions each make a global object in it.
class ThreadEngine {
 public:
  // Made when first needed, and kept until the thread ends. Null when the engine cannot start.
  static std::shared_ptr<ThreadEngine> OfThisThread();

  ThreadEngine();
  ~ThreadEngine();

  JSContext* Context() const { return context_; }
  Watchdog& GetWatchdog() { return *watchdog_; }

  // In the compartment that all globals share.
  JSObject* NewGlobal(const JSClass& globalClass) {
    JS::RealmOptions options;
    options.creationOptions().setExistingCompartment(anchor_).setToSourceEnabled(true);
    return JS_NewGlobalObject(context_, &globalClass, nullptr, JS::DontFireOnNewGlobalHook, options);
  }
  // For the end of a session, so that a script that filled the heap does not fail the next one.
  void CollectIfNearlyFull();
  // Null for a syntax error, which is left pending. A realm must be entered.
  ::RefPtr<JS::Stencil> Compile(std::string_view source);

 private:
  bool Start();

  JSContext* context_ = nullptr;
  std::unique_ptr<JS::JobQueue> jobs_;
  JS::PersistentRootedObject anchor_;  // Keeps alive the compartment that all globals share.
  TextCache<::RefPtr<JS::Stencil>> compiled_;
  std::optional<Watchdog> watchdog_;
};

// The engine of this thread as the engine's module made it, for code outside the module: a benchmark that
// measures the engine itself. Null when the module or the engine cannot be started.
std::shared_ptr<ThreadEngine> ModuleThreadEngine();

}  // namespace zorvane
