/*
 * Runs small scripts to check what a session isolates, survives, releases and interrupts, and how
 * a script is looked up in a document. Most session tests expose the native Box to scripts through
 * one shared class description and read results back as integers.
 */
#include "script/engine/script_session.h"

#include <gtest/gtest.h>

#include <thread>

#include "script/engine/script_class.h"
#include "script/engine/script_document.h"

namespace zorvane {
namespace {

struct Box {
  int content = 0;
};

const ScriptClassOf<Box>& BoxClass() {
  // Static, because sessions are handed its address. The run method starts a session with no
  // limits of its own, so a loop inside it can end only through the run around it.
  static const ScriptClassOf<Box> type(
      "Box", {{"content", &Box::content}, {"sealed", [](Box&) { return true; }, kRefuseWrites}},
      {{"run", [](Box&, std::string_view source) { return ScriptSession({}).Run(source).has_value(); }}},
      {.construct = std::make_shared<Box>});
  return type;
}

// -1 when the script fails.
int RunForInt(ScriptSession& session, std::string_view source) {
  // A script that succeeds with something other than an int makes std::get throw.
  return std::get<int>(session.Run(source).value_or(-1));
}

TEST(ScriptSession, KeepsItsOwnStateAndNoOthers) {
  ScriptSession first({{&BoxClass()}});
  EXPECT_EQ(RunForInt(first, "var n = 1; Math.n = 2; Box.prototype.n = 4; 0"), 0);
  ScriptSession second({{&BoxClass()}});
  // An undefined property counts as 0 through "| 0", so the first session gives 1 + 2 + 4 = 7.
  const char* sum = "(this.n | 0) + (Math.n | 0) + (new Box().n | 0)";
  EXPECT_EQ(RunForInt(second, sum), 0);
  EXPECT_EQ(RunForInt(first, sum), 7);
}

TEST(ScriptSession, SurvivesWhatScriptsDo) {
  ScriptSession session({{&BoxClass()}});
  EXPECT_FALSE(session.Compile("for each (x in y);"));
  // The write to sealed must fail the run even though the script catches it and has a finally
  // block.
  for (const char* source :
       {"(", "throw 1", "(function f() { f(); })()", "Box()", "Box.prototype.content",
        "try { new Box().sealed = 1 } catch (e) {} finally { 1 }", "new Box().run.call(1)",
        "new Box().content = {valueOf: function() { throw 1 }}"}) {
    EXPECT_FALSE(session.Run(source)) << source;
  }
  EXPECT_EQ(RunForInt(session, "Promise.resolve(1).then(function() {}); 1"), 1);
  // Storing -2.9 in the int field cuts it to -2, and -2 * 1.5 is -3.
  EXPECT_EQ(RunForInt(session, "var b = new Box(); b.content = -2.9; b.content * 1.5"), -3);
}

TEST(ScriptSession, LetsGoOfNativesWhenCollectedAndAtItsEnd) {
  const auto box = std::make_shared<Box>();
  {
    ScriptSession session({{&BoxClass()}, {{"kept", BoxClass().Share(box)}}});
    EXPECT_EQ(RunForInt(session, "kept.content = 5; for (var i = 0; i < 1e6; ++i) new Box(); kept.content"),
              5);
  }
  // Only the local pointer is left once the session has gone.
  EXPECT_EQ(box.use_count(), 1);
}

TEST(ScriptSession, ALoopEndsByTimeOrByStopWithAllThatIsNested) {
  const char* nested = "try { new Box().run('while (1);'); for (;;); } finally { for (;;); }";
  ScriptSession timed({{&BoxClass()}}, {.time = std::chrono::milliseconds(30)});
  EXPECT_FALSE(timed.Run(nested));
  // 59 letters without a b make the pattern backtrack exponentially, so the limit must also work
  // inside a match.
  EXPECT_FALSE(timed.Run("/(a+)+b/.test(Array(60).join('a'))"));
  EXPECT_EQ(RunForInt(timed, "3"), 3);

  // Destroying the vector requests a stop on each jthread and joins it, which is what ends these
  // loops.
  std::vector<std::jthread> workers;
  for (int i = 0; i < 3; ++i) {
    workers.emplace_back(
        [&](std::stop_token stop) { EXPECT_FALSE(ScriptSession({{&BoxClass()}}, {stop}).Run(nested)); });
  }
  // A run without a token of its own, inside a job that can be stopped, ends with the job, not by its time.
  workers.emplace_back([&](std::stop_token stop) {
    {
      const ScriptStopScope job(stop);
      const ScriptStopScope inner(stop);
      EXPECT_FALSE(ScriptSession({{&BoxClass()}}, {.time = std::chrono::hours(1)}).Run(nested));
    }
    EXPECT_FALSE(ScriptStopScope::OfThisThread().stop_possible());
  });
}

TEST(ScriptSession, AFullHeapFailsOnlyTheScriptThatFilledIt) {
  // Nobody requests this stop, so it cannot be what ends the greedy loop.
  const std::stop_source never;
  const char* greedy = "for (var a = null;;) a = {a: a, b: 1, c: 2, d: 3, e: 4, f: 5, g: 6, h: 7}";
  EXPECT_FALSE(ScriptSession({}, {never.get_token()}).Run(greedy));
  EXPECT_TRUE(ScriptSession({}).Run("for (var a = null, i = 0; i < 1e6; ++i) a = {a: a}; 1"));
}

TEST(ScriptDocument, TakesTheFirstScriptBelowTheRoot) {
  const ScriptDocument document(R"(<esxml><a><script name="x" data="0"/></a><script name="X" data="1"/>)"
                                R"(<script name="x" data="2"/><script name="x" data="3"/></esxml>)");
  // The nested x is not directly below the root, X differs in case, and 2 comes before 3.
  EXPECT_EQ(document.Find("x"), "2");
  EXPECT_EQ(ScriptDocument(R"(<esxml><script name="x" data="2"/>)").Find("x"), "");
}

}  // namespace
}  // namespace zorvane
