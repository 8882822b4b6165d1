/*
 * Starts the JavaScript engine once for the process and makes one context for a thread that asks,
 * then compiles script text in it. OfThisThread makes the engine and Start readies it. While a
 * script runs, the watchdog's own thread requests interrupts; the engine then calls MayContinue on
 * the script's thread, which asks the watchdog whether the script must end.
 */
#include "script/engine/thread_engine.h"

#include <js/CompilationAndEvaluation.h>
#include <js/ContextOptions.h>
#include <js/Initialization.h>
#include <js/SourceText.h>

namespace zorvane {
namespace {

constexpr std::uint32_t kHeapLimit = 256 << 20;
constexpr std::size_t kStackLimit = 2 << 20;  // Of the 8 MiB that a thread has.

constexpr JSClass kAnchorClass{"anchor", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps};

// The engine starts once for the process. The main thread's context ends before this does.
struct Process {
  ~Process() {
    if (started) JS_ShutDown();
  }

  const bool started = JS_Init();
  std::mutex startLock;  // Contexts must be made one at a time.
};

// A script is over with its last statement, so what a promise would do later is dropped.
class NoJobs final : public JS::JobQueue {
 public:
  JSObject* getIncumbentGlobal(JSContext* context) override { return JS::CurrentGlobalOrNull(context); }
  bool enqueuePromiseJob(JSContext*, JS::HandleObject, JS::HandleObject, JS::HandleObject,
                         JS::HandleObject) override {
    return true;
  }
  void runJobs(JSContext*) override {}
  bool empty() const override { return true; }

 private:
  js::UniquePtr<SavedJobQueue> saveJobQueue(JSContext*) override { return nullptr; }
};

// False ends the script without an exception that it could catch.
bool MayContinue(JSContext* context) {
  return !static_cast<ThreadEngine*>(JS_GetContextPrivate(context))->GetWatchdog().MustStop();
}

}  // namespace

std::shared_ptr<ThreadEngine> ThreadEngine::OfThisThread() {
  static Process process;
  thread_local std::shared_ptr<ThreadEngine> engine;
  if (!engine && process.started) {
    const std::lock_guard lock(process.startLock);
    engine = std::make_shared<ThreadEngine>();
    // A context that failed to start is destroyed here, and the thread's next call tries again.
    if (!engine->Start()) engine.reset();
  }
  return engine;
}

ThreadEngine::ThreadEngine() : context_(JS_NewContext(kHeapLimit)), jobs_(std::make_unique<NoJobs>()) {}

// The watchdog's thread must be joined while the context still exists, because its nudge uses it.
// The stencils and the anchor's root must go before the context too, while jobs_, a member,
// outlives it.
ThreadEngine::~ThreadEngine() {
  if (!context_) return;
  JS_DisableInterruptCallback(context_);
  watchdog_.reset();
  compiled_.Clear();
  anchor_.reset();
  JS_DestroyContext(context_);
}

bool ThreadEngine::Start() {
  if (!context_) return false;
  JS_SetContextPrivate(context_, this);
  JS_SetNativeStackQuota(context_, kStackLimit);
  // By default a nearly full heap is collected over and over instead of failing the script.
  JS_SetGCParameter(context_, JSGC_LARGE_HEAP_INCREMENTAL_LIMIT, 100);
  JS::ContextOptionsRef(context_).setAsmJS(false).setWasm(false);
  JS::SetJobQueue(context_, jobs_.get());
  // The nudge runs on the watchdog's thread, from which little else than this request may be made
  // on a context.
  watchdog_.emplace([context = context_] { JS_RequestInterruptCallback(context); });
  if (!JS::InitSelfHostedCode(context_) || !JS_AddInterruptCallback(context_, MayContinue)) return false;
  anchor_.init(context_, JS_NewGlobalObject(context_, &kAnchorClass, nullptr, JS::DontFireOnNewGlobalHook,
                                            JS::RealmOptions()));
  return anchor_.get() != nullptr;
}

void ThreadEngine::CollectIfNearlyFull() {
  if (JS_GetGCParameter(context_, JSGC_BYTES) < kHeapLimit / 2) return;
  JS::PrepareForFullGC(context_);
  JS::NonIncrementalGC(context_, JS::GCOptions::Shrink, JS::GCReason::API);
}

::RefPtr<JS::Stencil> ThreadEngine::Compile(std::string_view source) {
  // A syntax error gives null, which the cache does not keep, so the same text is compiled again
  // and leaves its exception pending again.
  return compiled_.Get(source, [this](std::string_view bytes) -> ::RefPtr<JS::Stencil> {
    std::u16string characters;
    // Unsigned matters: the byte 0xD6 becomes U+00D6, where a signed char would be widened to
    // U+FFD6.
    for (const unsigned char byte : bytes) characters += byte;
    JS::CompileOptions options(context_);
    options.setForceFullParse();
    JS::SourceText<char16_t> text;
    if (!text.init(context_, characters.data(), characters.size(), JS::SourceOwnership::Borrowed)) return {};
    return JS::CompileGlobalScriptToStencil(context_, options, text);
  });
}

}  // namespace zorvane

extern "C" [[gnu::visibility("default")]] void ZorvaneThreadEngine(
    std::shared_ptr<zorvane::ThreadEngine>& engine) {
  engine = zorvane::ThreadEngine::OfThisThread();
}
