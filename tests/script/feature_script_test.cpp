/*
 * Runs features written as scripts and checks what a filter expression or the feature bridge gets
 * from them. A test installs a script under a name, sets on host_ what the script is to read or
 * change, and lets Evaluate print the value: failed when the call gives none, refused when the
 * call is not accepted in the first place. The bridge tests instead run a feature's
 * CheckApplicability or options script and read what it left in the environment.
 */
#include "model/pick/choose_source.h"
#include "model/pick/lottery_choose.h"
#include "model/pick/pick_job.h"
#include "model/pick/rule_choose_source.h"
#include "platform/gbk.h"
#include "script_scene.h"

namespace zorvane {
namespace {

using test::kScriptSucceeds;
using test::ScriptsText;
using FeatureScriptTest = test::ScriptScene;
using enum FilterValueType;

// An Int must be whole and in range: 3.5 * 2 passes as 7, while 2.5 and 2 to the 31st, one more
// than an int holds, fail. Script text is bytes, so the two GBK characters have length 4, and a
// wider character keeps its low byte: U+4E2D ends as 0x2D, the minus sign. An object that is no
// number set gives NULL, but a number where a set is due fails.
TEST_F(FeatureScriptTest, TheValueMustSuitTheFunctionsType) {
  const struct {
    FilterValueType type;
    std::string script;
    std::string value;
  } cases[] = {
      {Bool, "1 < 2", "TRUE"},
      {Bool, "1", "failed"},
      {Int, "3.5 * 2", "7"},
      {Int, "2.5", "failed"},
      {Int, "Math.pow(2, 31)", "failed"},
      {Int, "undefined", "failed"},
      {Float, "3", test::Describe(FilterValue::OfFloat(3))},
      {String, "'红球'.length + '红球'"_gbk, "\"4红球\""_gbk},
      {String, "'\\u4e2d\\u00e9'", "\"-\xe9\""},
      {Object, "var s = new ClassFilterOrderRepeatableBalls(); s.addball(9); s.addball(2); s", "[9,2]"},
      {Object, "null", "NULL"},
      {Object, "lotteryball", "NULL"},
      {Object, "1", "failed"},
      {Int, "environment.scriptresult = 'true'; 1", "failed"},
      {Int, "lotterychoose.checkballcount('red', 0, 1)", "failed"},
      {Int, "choosesource.getcc()", "failed"},
      {Int, "rulechoosesource.getsourceballcount()", "failed"},
      {Int, "lotterytarget.checktargetrecordid().length", "failed"},
      {Int, "lotteryhistory.checkhistoryrecordcount()", "0"},
      {Int, "help.execute('F', 0)", "failed"}};
  for (const auto& [type, script, value] : cases) {
    InstallScript("F", type, script);
    EXPECT_EQ(Evaluate(":F()"), value) << script;
  }
}

TEST_F(FeatureScriptTest, AScriptCallsAScriptThatCallsABuiltIn) {
  InstallScript("Count", Int, "help.execute('FunCheckCount', 1, mmleparameters.getparametervalue(1))");
  InstallScript("Outer", Int, R"(var set = mmleparameters.getparametervalue(1);
                                 var count = environment.execute(lotteryhistory, 'Count', 0, set);
                                 count * 100 + mmleparameters.getparametervalue(2))");
  // The set holds the 17 odd numbers from 1 to 33, so the value is 17 * 100 + 5. The 5 is read
  // after the nested call returns, which shows that Outer then has its own parameters back.
  EXPECT_EQ(Evaluate(":Outer(red.parity.odd, 5)"), "1705");
}

TEST_F(FeatureScriptTest, AnExecutingScriptSeesAllOfItsCall) {
  CPickTask task;
  task.AddReference({"0001000", Row("history", {{"id", "1000"}})});
  const auto target = Row("history", {{"id", "1001"}});
  const auto checked = Row("choose_detail", {{"red01", "05"}});
  CLotteryChoose pick;
  pick.AddGroup("red", PickClass::Combined, 6);
  CChooseSource schemeSource{.count = 3};
  CRuleChooseSource ruleSource;
  // host_ is handed addresses, so these locals have to stay in place until Evaluate has returned.
  host_.SetTask(&task);
  host_.SetTargetRow(target.get());
  host_.SetCheckedPickRow(checked.get());
  host_.SetPickResult(&pick);
  host_.schemeSource = &schemeSource;
  host_.ruleSource = &ruleSource;
  // The joined values keep the order of this list: returnclass is 3 for String, and the count of 2
  // belongs to parameter 2, the set {1,2}.
  InstallScript("All", String,
                R"([lotteryhistory.checkmaxhistoryrecordid(), lotterytarget.checktargetrecordid(),
      lotterytargetchoose.checkchooserecorddataex('red', 1), lotterychoose.addball('red', 0, 1, 4),
      choosesource.getcc(), rulechoosesource.addsourceball(8), mmleparameters.getparametervalue(1),
      help.execute('FunCheckCount', 0, mmleparameters.getparametervalue(2)), environment.returnclass,
      new ClassFilterBalls().classname].join())");
  EXPECT_EQ(Evaluate(":All(7, {1,2})"), "\"1000,1001,05,true,3,true,7,2,3,MMLE_Balls\"");
  EXPECT_EQ(pick.FindSet("red", 0, BallSetKind::Result)->balls.GetCount(), 1);
  EXPECT_EQ(ruleSource.sourceBalls.GetCount(), 1);
}

TEST_F(FeatureScriptTest, ParametersAreJudgedByTypeBeforeTheyHaveValues) {
  CFunctionEntry& entry = InstallScript("F", Int, "1");
  // CheckParameters sees the parameters' types but not yet their values: 1 + 2 is an Int, class 1,
  // while 1.5 is class 2, so scriptresult stays unset and the call is refused. The set classes and
  // help do not exist at that stage. CheckApplicability has to be there but is not run for a call,
  // so its x does no harm.
  entry.scriptText = ScriptsText({{"CheckApplicability", "x"},
                                  {"CheckParameters", R"(
      if (typeof ClassFilterBalls + typeof help == 'undefinedundefined' &&
          mmleparameters.getparameterclass(1) == 1) environment.scriptresult = 'TRUE')"},
                                  {"Execute", kScriptSucceeds + std::string("1")}});
  EXPECT_EQ(Evaluate(":F(1 + 2)"), "1");
  EXPECT_EQ(Evaluate(":F(1.5)"), "refused");
  // Without a CheckApplicability script the call is refused, although CheckParameters itself
  // succeeds.
  entry.scriptText = ScriptsText({{"CheckParameters", kScriptSucceeds}, {"Execute", kScriptSucceeds}});
  EXPECT_EQ(Evaluate(":F(1)"), "refused");

  // A call that was accepted fails once the function lacks a script that it does not even run.
  entry.scriptText = test::FunctionText("1");
  CExpression call;
  ASSERT_TRUE(ParseFilterExpression(bridge_.Language(), ":F(1)", &call));
  EXPECT_EQ(test::Describe(EvaluateExpression(call, host_)), "1");
  for (const char* missing : {"CheckApplicability", "CheckParameters"}) {
    CEsXmlDocument document;
    ASSERT_TRUE(document.Parse(test::FunctionText("1")));
    // Blanking the data in a fresh copy leaves one script missing at a time. The call was parsed
    // before, so the failure comes from the evaluation.
    document.FindNodeByAttribute("script", "name", missing)->SetAttribute("data", "");
    entry.scriptText = document.WriteText();
    EXPECT_EQ(test::Describe(EvaluateExpression(call, host_)), "failed") << missing;
  }
}

TEST_F(FeatureScriptTest, AFeatureDescribesItself) {
  const std::string describe = R"(with (environment) {
      ruledescription = 'd'; returnclass = 4; reliantonchoose = 0; reliantonhistory = 1; ffclass = 7;
      usage = 'u'; syntax = 's'; ruleclass = 2; rule = 'r'; scriptresult = lotterycode == 'ssq' ? 'TRUE' : '' })";
  const std::string function =
      ScriptsText({{"CheckApplicability", describe}, {"CheckParameters", "x"}, {"Execute", "x"}});
  const std::string chooser = ScriptsText({{"CheckApplicability", describe}, {"ChooseBall", "x"}});

  const FunctionTraits f = bridge_.CheckScriptFunction(function).value();
  EXPECT_EQ(std::tuple(f.description, f.returnClass, f.reliantOnChoose, f.reliantOnHistory, f.functionClass,
                       f.usage, f.syntax),
            std::tuple("d", Object, 0, 1, 7, "u", "s"));
  const ChooserTraits c = bridge_.CheckScriptChooser(chooser).value();
  EXPECT_EQ(std::tuple(c.ruleClass, c.description, c.rule), std::tuple(2, "d", "r"));

  // Both texts describe themselves with the same script; what tells them apart is which other
  // scripts they hold.
  EXPECT_FALSE(bridge_.CheckScriptFunction(chooser));
  EXPECT_FALSE(bridge_.CheckScriptChooser(function));
  const test::TestLottery digits(test::kDigits);
  const FeatureBridge ofDigits(digits.Context());
  // Under another lottery code the script leaves scriptresult empty, so the chooser does not
  // apply.
  EXPECT_FALSE(ofDigits.CheckScriptChooser(chooser));
  // The summaries of the groups' flags: its one group is ordered and may repeat.
  const std::string kind =
      ScriptsText({{"CheckApplicability",
                    "with (environment) { ruledescription = [lotterycode, lotteryorder, lotteryrepeat, "
                    "version, versionscript]; scriptresult = 'TRUE' }"},
                   {"CheckParameters", "x"},
                   {"Execute", "x"}});
  EXPECT_EQ(ofDigits.CheckScriptFunction(kind).value().description, "digits,1,1,1.01,1.6");
  EXPECT_EQ(bridge_.CheckScriptFunction(kind).value().description, "ssq,0,0,1.01,1.6");
}

TEST_F(FeatureScriptTest, AChooserAsksForItsOptions) {
  CChooserEntry chooser(1, "c");
  chooser.ruleClass = 2;
  EXPECT_EQ(bridge_.ShowChooserOptions(chooser), "");
  // Serves both ways of asking. A request with a rangevaluecollection comes from the script's
  // checkchooseoptionsex and is answered with the item's code; for another request its own code
  // goes to the environment as the options.
  chooser.entryPoint = [](const char*, const char* text, char** reply) {
    CEsXmlDocument request;
    request.Parse(text);
    if (const EsXmlNode* item = request.FindNode("rangevaluecollection"))
      return GiveText(item->Text("code"), reply);
    auto* host = AddressFromText<IFunctionHost>(request.Text("ioi"));
    return host->GetEnvironment()->SetChooseOptions(std::string(request.Text("code")).c_str());
  };
  EXPECT_EQ(bridge_.ShowChooserOptions(chooser), "ChooseOptions");
  chooser.scriptText = ScriptsText({{"ShowUserInterface", R"(
      var items = new ClassControlItemRangeValues(); items.additem('size', 1, 2).addvalue(1, 'one');
      environment.chooseoptions = environment.checkchooseoptionsex(items) + environment.ruleclass)"}});
  // With a script present, the script is run and the entry point answers just for its items: size,
  // followed by the rule class 2.
  EXPECT_EQ(bridge_.ShowChooserOptions(chooser), "size2");
}

}  // namespace
}  // namespace zorvane
