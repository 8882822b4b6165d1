/*
 * Drives the function host from both sides. A call sends a plug-in object an XML request whose ioi
 * attribute holds the host's address in hex; the plug-in turns that back into a pointer, reads or
 * changes the run through the host's interfaces and answers with XML, which the host converts to
 * the function's type. Plugin and Install wrap a lambda as such a function, so that a test states
 * just the reply. The later tests call the access interfaces directly, after setting on host_ the
 * task, rows, pick or sources that these act on.
 */
#include "script/host/function_host.h"

#include <gtest/gtest.h>

#include "expression/filter/evaluator.h"
#include "expression/filter/result_cache.h"
#include "model/pick/choose_source.h"
#include "model/pick/pick_job.h"
#include "model/pick/rule_choose_source.h"
#include "script/host/feature_bridge.h"
#include "script/host/feature_request.h"
#include "script_scene.h"

namespace zorvane {
namespace {

// A plug-in function that takes any arguments. Its body gives the reply to "Execute".
class Plugin final : public EsObject<IFunctionObject> {
 public:
  using Body = std::function<std::string(IFunctionHost&)>;
  explicit Plugin(Body body) : body_(std::move(body)) {}

  // A request other than Execute, such as the check before a call, is accepted without a reply.
  // That return has to come before ioi is read, because a check does not carry the host's address.
  // For Execute the text that body_ returns becomes the reply.
  bool Request(const char*, const char* text, char** reply) override {
    CEsXmlDocument request;
    request.Parse(text);
    if (request.Text("code") != kExecute) return true;
    return GiveText(body_(*AddressFromText<IFunctionHost>(request.Text("ioi"))), reply);
  }
  bool GetSyntax(char**) override { return false; }

 private:
  Body body_;
};

// The value goes into the attribute unescaped, so it must not contain quotes or markup.
std::string Reply(const std::string& value) {
  return R"(<esxml code="Execute"><result value=")" + value + "\"/></esxml>";
}

class FunctionHostTest : public test::ScriptScene {
 protected:
  // A name that is already installed is replaced, which lets a test reuse F with another type and
  // body.
  void Install(const char* name, FilterValueType type, Plugin::Body body) {
    CFunctionEntry& entry = *scene_.Features().Functions(FunctionListKind::Filter).AddOrReplace(name);
    entry.returnClass = type;
    entry.functionObject = MakeRef<Plugin>(std::move(body));
  }
};

TEST_F(FunctionHostTest, ConvertsRepliesByTheFunctionsType) {
  using enum FilterValueType;
  // Blanks around a reply are dropped, so " TRUE " is true. A Bool that is neither truth value
  // fails, whereas an Int that is no number reads as 0. For an Object, 0 is the null address. A
  // reply to another operation, or one without a result element, fails whatever the type.
  const struct {
    FilterValueType type;
    std::string reply;
    const char* value;
  } cases[] = {{Bool, Reply(" TRUE "), "TRUE"},
               {Bool, Reply("0"), "FALSE"},
               {Bool, Reply("yes"), "failed"},
               {Int, Reply("none"), "0"},
               {Float, Reply("2.5"), "2.500000"},
               {Object, Reply("0"), "NULL"},
               {Int, R"(<esxml code="Other"><result value="1"/></esxml>)", "failed"},
               {Int, R"(<esxml code="Execute"/>)", "failed"}};
  for (const auto& each : cases) {
    // The body refers to the loop's case, so it must be evaluated within the same iteration.
    Install("F", each.type, [&each](IFunctionHost&) { return each.reply; });
    EXPECT_EQ(Evaluate(":F()"), each.value) << each.reply;
  }
  Install("F", Int, [](IFunctionHost&) -> std::string { throw std::runtime_error("broken"); });
  EXPECT_EQ(Evaluate(":F()"), "failed");
  // An int is not a std::exception, so this passes just if the host catches whatever is thrown.
  // The return type has to be spelled out because a body that only throws would deduce void.
  Install("F", Int, [](IFunctionHost&) -> std::string { throw 1; });
  EXPECT_EQ(Evaluate(":F()"), "failed");

  // A set's reference goes with the reply; one that is no address is no set.
  Install("F", Object, [](IFunctionHost& host) {
    // The body fills the new set through its IBallSet interface and sends the address as the
    // value, from which the host gets the set back.
    IFilterObject* set = host.CreateObject("MMLE_Balls");
    Query<IBallSet>(set)->AddBall(5);
    return Reply(AddressText(set));
  });
  EXPECT_EQ(Evaluate(":F()"), "{5}");
  Install("F", Object, [](IFunctionHost&) { return Reply("12zz"); });
  // Although 12zz begins with hex digits, the whole text must be an address; the call still
  // succeeds, with a null set.
  EXPECT_EQ(Evaluate(":F()"), "NULL");
}

TEST_F(FunctionHostTest, ARequestCarriesTheWholeAddressOfItsHost) {
  std::vector<std::string> requests;
  Install("F", FilterValueType::Int, [&](IFunctionHost& host) {
    EXPECT_EQ(&host, host_.GetHostInterface());
    return Reply("1");
  });
  auto& entry = *scene_.Features().Functions(FunctionListKind::Filter).FindByCode("F");
  const auto plugin = entry.functionObject;
  // Keeps the request texts on their way to the function.
  class Recorder final : public EsObject<IFunctionObject> {
   public:
    Recorder(RefPtr<IFunctionObject> inner, std::vector<std::string>& texts) : inner_(inner), texts_(texts) {}
    bool Request(const char* definition, const char* text, char** reply) override {
      texts_.emplace_back(text);
      return inner_->Request(definition, text, reply);
    }
    bool GetSyntax(char**) override { return false; }

   private:
    // Holds the plug-in itself, since the entry lets go of it when the recorder takes its place.
    RefPtr<IFunctionObject> inner_;
    std::vector<std::string>& texts_;
  };
  entry.functionObject = MakeRef<Recorder>(plugin, requests);
  EXPECT_EQ(Evaluate(":F()+:F()"), "2");

  const std::string ioi = AddressText(host_.GetHostInterface());
  ASSERT_EQ(requests.size(), 4u);  // Each call is checked, then executed.
  for (const std::string& text : requests) {
    CEsXmlDocument request;
    ASSERT_TRUE(request.Parse(text));
    // A request is just its code and ioi, in that order. The arguments are not in it; a function
    // reads them through the host.
    ASSERT_EQ(request.Attributes().size(), 2u) << text;
    EXPECT_LT(text.find(" code="), text.find(" ioi=")) << text;
    EXPECT_TRUE(request.Children().empty());
    const bool executes = request.Text("code") == kExecute;
    // Both directions are checked: an Execute request carries this host's address, and a check
    // must not.
    EXPECT_EQ(request.Text("ioi") == ioi, executes) << text;
  }

  // Addresses above 4 GiB are written and read whole; what is no address gives null.
  const auto high = reinterpret_cast<IFunctionHost*>(std::uintptr_t{0x7ffd'1234'5678});
  // The text is plain lower-case hex without a prefix. Cut to 32 bits it would be 12345678. The
  // pointer is compared but not followed, as no object lies there.
  EXPECT_EQ(AddressText(high), "7ffd12345678");
  EXPECT_EQ(AddressFromText<IFunctionHost>("7ffd12345678"), high);
  for (const char* text : {"", "0", "12zz", "-1", "0x12"}) {
    EXPECT_EQ(AddressFromText<IFunctionHost>(text), nullptr) << text;
  }
}

TEST_F(FunctionHostTest, PlugInsTellWhetherTheyApply) {
  // These are static because the callback has no captures and so could not reach ordinary locals.
  // The loops set them before each request.
  static std::string reply;
  static bool answer;
  const ChooserRequestProc chooser = [](const char* definition, const char* text, char** out) {
    CEsXmlDocument request;
    EXPECT_TRUE(*definition && request.Parse(text));
    EXPECT_EQ(request.Text("code"), kCheckApplicability);
    IScriptEnvironment& environment = *AddressFromText<IFunctionHost>(request.Text("ioi"))->GetEnvironment();
    ReceivedText code;
    EXPECT_TRUE(environment.GetLotteryCode(code.Out()) && code.View() == "ssq");
    EXPECT_EQ(environment.GetRuleClass(), 0);
    environment.SetReturnClass(4);
    environment.SetSyntax(":F()");
    GiveText(reply, out);
    return answer;
  };
  // An empty ruleclass reads as 0. A reply without a result element, or one to another operation,
  // still applies, with rule class 0 and empty texts. The last case returns false and so does not
  // apply, although its reply is complete.
  const struct {
    const char* reply;
    bool answer;
    const char* chooser;  // Its rule class, description and rule; "-" when it does not apply.
    const char* description;
  } cases[] = {
      {R"(<esxml code="CheckApplicability"><result ruleclass="2" description="d" rule="r"/></esxml>)", true,
       "2 d r", "d"},
      {R"(<esxml code="CheckApplicability"><result ruleclass="" description="d"/></esxml>)", true, "0 d ",
       "d"},
      {R"(<esxml code="CheckApplicability"/>)", true, "0  ", ""},
      {R"(<esxml code="Execute"><result ruleclass="2" description="d" rule="r"/></esxml>)", true, "0  ", ""},
      {R"(<esxml code="CheckApplicability"><result ruleclass="2" description="d" rule="r"/></esxml>)", false,
       "-", ""}};
  for (const auto& each : cases) {
    reply = each.reply;
    answer = each.answer;
    const std::optional<ChooserTraits> traits = bridge_.CheckPluginChooser(chooser);
    const std::string seen =
        traits ? std::to_string(traits->ruleClass) + " " + traits->description + " " + traits->rule : "-";
    EXPECT_EQ(seen, each.chooser) << each.reply << each.answer;
  }
  EXPECT_FALSE(bridge_.CheckPluginChooser(nullptr));

  // A function's own answers come through the environment, even when its reply is to another operation.
  class Function final : public EsObject<IFunctionObject> {
   public:
    bool Request(const char* definition, const char* text, char** out) override {
      return chooser(definition, text, out);
    }
    bool GetSyntax(char**) override { return false; }
    ChooserRequestProc chooser;
  };
  const auto function = MakeRef<Function>();
  function->chooser = chooser;
  for (const auto& each : cases) {
    reply = each.reply;
    answer = each.answer;
    const std::optional<FunctionTraits> traits = bridge_.CheckPluginFunction(*function);
    ASSERT_EQ(traits.has_value(), each.answer);
    if (!traits) continue;
    EXPECT_EQ(traits->description, each.description) << each.reply;
    EXPECT_EQ(traits->returnClass, FilterValueType::Object);
    EXPECT_EQ(traits->syntax, ":F()");
    // The callback sets none of these three, so they show the values that stand for unset: 2, 2
    // and -3.
    EXPECT_EQ(std::tuple(traits->reliantOnChoose, traits->reliantOnHistory, traits->functionClass),
              std::tuple(2, 2, -3));
  }
}

TEST_F(FunctionHostTest, ANestedCallLeavesTheOuterCallAsItWas) {
  Install("Inner", FilterValueType::String, [](IFunctionHost& host) {
    host.GetEnvironment()->SetScriptResult("inner");
    return Reply("text");
  });
  Install("Outer", FilterValueType::Int, [](IFunctionHost& host) {
    host.GetEnvironment()->SetScriptResult("outer");
    FilterValueType type;
    ReceivedText text, result;
    // Inner overwrites the script result and has another return class. Outer must afterwards read
    // its own "outer" and Int again, so the host has to put the environment back when a nested
    // call ends.
    EXPECT_TRUE(
        host.CallFunction("Inner", nullptr, &type, nullptr, nullptr, nullptr, text.Out(), nullptr, true));
    EXPECT_EQ(text.View(), "text");
    host.GetEnvironment()->GetScriptResult(result.Out());
    EXPECT_EQ(result.View(), "outer");
    EXPECT_EQ(host.GetEnvironment()->GetReturnClass(), static_cast<int>(FilterValueType::Int));

    int count = 0;
    // Passes Outer's own arguments on unchanged, so the built-in counts the set {4,5,6} and gives
    // 3.
    host.CallFunction("FunCheckCount", host.GetCallArguments(), &type, nullptr, &count, nullptr, nullptr,
                      nullptr, true);
    return Reply(std::to_string(count));
  });
  EXPECT_EQ(Evaluate(":Outer({4,5,6})"), "3");
}

// At some depth the host declines the next call, and the level that asked then replies with empty
// text. That is no valid reply, so its call fails too, and the failure travels outwards to the
// first one. Without such a limit the recursion would use up the stack.
TEST_F(FunctionHostTest, EndlessRecursionFails) {
  Install("Again", FilterValueType::Bool, [](IFunctionHost& host) {
    FilterValueType type;
    const bool called =
        host.CallFunction("Again", nullptr, &type, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    return called ? Reply("1") : "";
  });
  EXPECT_EQ(Evaluate(":Again()"), "failed");
}

TEST_F(FunctionHostTest, ShowsRowsToPlugInsAndToBuiltIns) {
  CPickTask task;
  task.AddReference({"0001000", Row("history", {{"id", "1000"}, {"red02", "7"}})});
  task.AddReference({"0000999", Row("history", {{"id", "999"}, {"blue01", "09"}})});
  const auto target = Row("history", {{"id", "1001"}, {"red06", "33"}});
  const auto pick = Row("choose_detail", {{"red01", "05"}});
  // There is no target access until a target row is set.
  EXPECT_EQ(host_.GetTargetAccess(), nullptr);
  host_.SetTask(&task);
  host_.SetTargetRow(target.get());
  host_.SetCheckedPickRow(pick.get());

  IHistoryAccess& history = *host_.GetHistoryAccess();
  ReceivedText text;
  // Records count from 1 in the order they were added, and 0 means not found. The number matches
  // with its leading zero, and the target 1001 is not among the references.
  EXPECT_EQ(history.CheckHistoryRecordNumber("0999"), 2);
  EXPECT_EQ(history.CheckHistoryRecordNumber("1001"), 0);
  // As plain text "1000" would sort below "999"; the smallest id has to come out by number.
  EXPECT_TRUE(history.CheckMinHistoryRecordId(text.Out()) && text.View() == "999");
  EXPECT_TRUE(history.CheckHistoryRecordDataEx(2, "blue", 1, text.Out()) && text.View() == "09");
  EXPECT_FALSE(history.CheckHistoryRecordData(3, "id", text.Out()));
  EXPECT_FALSE(history.CheckHistoryRecordData(1, "colour", text.Out()));
  EXPECT_TRUE(host_.GetTargetAccess()->CheckTargetRecordId(text.Out()) && text.View() == "1001");
  EXPECT_TRUE(host_.GetTargetChooseAccess()->CheckChooseRecordDataEx("red", 1, text.Out()) &&
              text.View() == "05");
  EXPECT_EQ(Query<IFunctionHost>(&history).get(), host_.GetHostInterface());

  const char* const kSum =
      ":FunHistoryGetOneNumber(1,'red',2)+:FunTargetGetOneNumber('red',6)+"
      ":FunTargetChooseGetOneNumber('red',1)";
  // red02 of record 1, red06 of the target and red01 of the checked pick: 7 + 33 + 5, where the
  // stored text 05 counts as 5.
  EXPECT_EQ(Evaluate(kSum), "45");

  // Outside a pick run the draws are the open report's.
  const FeatureBridge withReport(scene_.Context(), {}, &history);
  // This new host has no task, so the 9 of record 2 can come just from the history handed to the
  // bridge.
  EXPECT_EQ(CFunctionHost(withReport).GetHistoryNumbers(2, *scene_.Context().balls.GetGroupAt(2)),
            std::vector{9});
}

TEST_F(FunctionHostTest, LetsAChooserBuildAPick) {
  IChooseAccess& choose = *host_.GetChooseAccess();
  // The interface is there without a pick, but a change is refused until SetPickResult names one.
  EXPECT_FALSE(choose.AddBall("red", 0, 1, 8));
  CLotteryChoose pick;
  pick.AddGroup("red", PickClass{0}, 6);
  host_.SetPickResult(&pick);

  for (const int number : {8, 3, 8}) EXPECT_TRUE(choose.AddBall("red", 0, 1, number));
  // Places follow the order of adding: 8, 3, 8. There is no fifth 8 beyond the first, so the
  // request is clamped to the last one, at place 3.
  EXPECT_EQ(choose.GetBallIndex("red", 0, 1, 8, 5), 3);
  EXPECT_FALSE(choose.ModBall("red", 0, 1, 3, -1));
  EXPECT_TRUE(choose.ModBall("red", 0, 1, 3, 1));
  // Place 3 is now 1, so the balls are 8, 3, 1. GetBallEx counts by value instead, and its first
  // is 1.
  EXPECT_EQ(choose.GetBallEx("red", 0, 1, 1), 1);
  EXPECT_EQ(choose.GetBall("red", 0, 0, 1), -1);
  EXPECT_EQ(Evaluate(":FunGetAllNumber('red')"), "[1,3,8]");
}

// The filters of a search read one candidate many times; what they read holds only until it changes.
TEST_F(FunctionHostTest, ReadsTheCandidateAfreshOnceItChanges) {
  CResultCache cache;
  host_.cache = &cache;
  CLotteryChoose pick;
  pick.AddGroup("red", PickClass{0}, 6);
  host_.SetPickResult(&pick);
  IChooseAccess& choose = *host_.GetChooseAccess();
  // The second and third reading can come from the cache and must equal the first.
  const auto readThrice = [this] {
    const std::string first = Evaluate(":FunGetAllNumber('red')");
    for (int read = 2; read <= 3; ++read) {
      if (Evaluate(":FunGetAllNumber('red')") != first) return std::string("changed");
    }
    return first;
  };
  const auto readUncached = [this] {
    return test::Describe(
        CallFunction("FunGetAllNumber", std::vector{FilterValue::OfString("red")}, host_, UseCache::No));
  };

  EXPECT_TRUE(choose.AddBall("red", 0, 1, 5));
  EXPECT_EQ(readThrice(), "[5]");
  EXPECT_TRUE(choose.AddBall("red", 0, 1, 2));
  EXPECT_EQ(readThrice(), "[2,5]");
  EXPECT_TRUE(choose.ModBall("red", 0, 1, 1, 7));
  EXPECT_EQ(readThrice(), "[2,7]");

  pick.groups.front().resultSets.front().balls.Append(9);  // Behind the cache's back.
  EXPECT_EQ(readUncached(), "[2,7,9]");
  // The direct append told nobody, so the cached text may still be the old one. Reading past the
  // cache shows the 9 at once; cached readings may be relied on again after this call.
  cache.InvalidateFirstKind();
  EXPECT_EQ(readThrice(), "[2,7,9]");
  EXPECT_TRUE(choose.DelBall("red", 0, 1, 1));
  EXPECT_EQ(readThrice(), "[2,9]");
  EXPECT_TRUE(choose.ClearBall("red", 0, 1));
  EXPECT_EQ(readThrice(), "[]");
}

TEST_F(FunctionHostTest, LetsAFilterChangeTheSources) {
  EXPECT_FALSE(Query<IChooseSourceAccess>(host_.GetHostInterface())->AddSourceBall(1, 1, 0, 0, 0));
  CChooseSource ofScheme{.positions = {5, 2}, .balls = {{9, 1}, {4, 2}}};
  CRuleChooseSource ofRule;
  ofRule.upperSourceBalls = {7, 2};
  host_.schemeSource = &ofScheme;
  host_.ruleSource = &ofRule;

  IChooseSourceAccess& scheme = *host_.GetChooseSourceAccess();
  // The Ex members count by value: of the positions 5, 2 the first is 2. A place past the end
  // gives 0.
  EXPECT_EQ(scheme.GetTargetOrderEx(1), 2);
  EXPECT_EQ(scheme.GetTargetOrder(3), 0);
  // The first ball by value is the 4, which becomes a second 9, with weight 6. Among equal balls
  // the one added earlier comes first, so place 2 by value is the changed one. Null may be passed
  // for numbers that are not wanted.
  EXPECT_TRUE(scheme.ModSourceBallEx(1, 9, 6, 0, 0, 0));
  int weight = 0;
  EXPECT_EQ(scheme.GetSourceBallEx(2, &weight, nullptr, nullptr, nullptr), 9);
  EXPECT_EQ(weight, 6);
  // A plug-in's number below 0 is no ball, as a script's is not.
  EXPECT_FALSE(scheme.AddSourceBall(-5, 1, 0, 0, 0));
  EXPECT_FALSE(scheme.ModSourceBall(1, -4, 1, 0, 0, 0));
  EXPECT_EQ(scheme.GetSourceBallCount(), 2);
  EXPECT_EQ(scheme.GetSourceBall(1, nullptr, nullptr, nullptr, nullptr), 9);

  IRuleChooseSourceAccess& rule = *host_.GetRuleChooseSourceAccess();
  EXPECT_FALSE(rule.AddSourceBall(-1));
  EXPECT_TRUE(rule.AddUpperSourceBall(5));
  // The upper balls are 7, 2, 5, and the first by value is the 2. That leaves 7, 5, where 5 has
  // place 2 in order and place 1 by value.
  EXPECT_TRUE(rule.DelUpperSourceBallEx(1));
  int place = 0, rank = 0;
  EXPECT_TRUE(rule.FindUpperSourceBall(5, &place, &rank));
  EXPECT_EQ(std::pair(place, rank), std::pair(2, 1));
  // The upper balls are a list of their own, so the changes above add nothing to the ordinary one.
  EXPECT_EQ(rule.GetSourceBallCount(), 0);
}

}  // namespace
}  // namespace zorvane
