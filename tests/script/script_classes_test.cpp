/*
 * Evaluates short scripts against the script classes and compares the outcome as text. The fixture
 * fills a host with a task, rows, a call and a pick, and Scope wraps these as the named objects
 * and constructors that a script sees. The table kCases feeds one test, which runs a new session
 * for each case and joins the values of its expressions. Two further tests check the message that
 * a session keeps when its script fails, and where the choose counts go when the host has a rule.
 * Sessions act on the fixture's real objects, so what a script changes outlives its session.
 */
#include "script/classes/script_classes.h"

#include "model/expression/number_sets.h"
#include "model/pick/choose_source.h"
#include "model/pick/pick_job.h"
#include "model/pick/rule_choose_source.h"
#include "model/rule/rule.h"
#include "platform/gbk.h"
#include "script/engine/script_session.h"
#include "script_scene.h"

namespace zorvane {
namespace {

// A case evaluates its list of expressions with the members of `object` in scope, and joins the values.
struct Case {
  // Script text for the object in scope. It is placed to the right of an assignment, so it may
  // itself be an assignment, and expressions can also name the whole object as `object`.
  std::string object;
  // The elements of an array literal, evaluated from left to right, so that a later one sees what
  // an earlier one changed. A pair in brackets, such as (integervalue = 2.5, stringvalue), is one
  // element: it writes, then gives the second value, here 2.
  std::string expressions;
  // The values as String prints them, with one blank between. An empty text thus leaves a blank at
  // the start or two in a row, and these blanks count. The word failed stands for a script that
  // ended without a value.
  std::string values;
};

const std::string kRed = "lotteryball.findballgroupwithcode('red')";
// The global name keeps the collection within reach when a case has just one of its items in
// scope.
const std::string kItems = "items = new ClassControlItemRangeValues()";
// Shared by lotteryhistory and reporthistory, which must answer alike. An unknown number gives 0,
// while a record past the end or an unknown column gives empty text: checkhistoryrecordid(3)
// leaves the two blanks between 999 and 7.
const std::string kHistory =
    "checkhistoryrecordcount(), checkmaxhistoryrecordid(), checkminhistoryrecordid(), "
    "checkhistoryrecordnumber('0999'), checkhistoryrecordnumber(5), checkhistoryrecordid(2), "
    "checkhistoryrecordid(3), "
    "checkhistoryrecorddata(1, 'red02'), checkhistoryrecorddata(1, 'no'), checkhistoryrecorddataex(2, "
    "'blue', 1)";

// The cases run from top to bottom on one host, pick and call, so a case finds what earlier ones
// left; hence the clearball that opens the case on kinds. In picks and sources a plain place
// follows the order of adding and an ex place the order of value: after 8, 3, 8, getball gives 8
// first and getballex 3. In getballindex the last argument counts equal balls from 0 and is
// clamped: the 8s stand at places 1 and 3, so 5 gives 3 and -1 gives 1.
const Case kCases[] = {
    {"new ClassValue()",
     "stringvalue, (integervalue = 2.5, stringvalue), (doublevalue = 2.5, stringvalue), "
     "integervalue, (stringvalue = 0.1, doublevalue == Math.fround(0.1)), (stringvalue = 2e9, integervalue)",
     " 2 2.500000 2 true 2000000000"},
    {"environment",
     "(version = 9, version), versionscript, lotterycode, lotteryname, lotteryorder, lotteryrepeat, "
     "activeballgroup, activetargetorder, activesourceorder, choosecount, referencecount, (interrupt = 1, "
     "interrupt)",
     "1.01 1.6 ssq 双色球 0 0 blue 3 4 5 6 0"_gbk},
    {"environment",
     "(rule = 1, chooseoptions = 2, ruleclass = 3.9, ruledescription = 4, returnclass = 5, "
     "reliantonchoose = 6, reliantonhistory = 7, ffclass = 8, usage = 9, syntax = 10, scriptresult = 11, "
     "error = 12, "
     "rule), chooseoptions, ruleclass, ruledescription, returnclass, reliantonchoose, reliantonhistory, "
     "ffclass, "
     "usage, syntax, scriptresult, error, (environment.own = 13, own), environment[3]",
     "1 2 3 4 5 6 7 8 9 10 11 12 13 ssq"},
    {"environment",
     "checkchooseoptions('x'), checkchooseoptionsex(new ClassControlItemRangeValues()), "
     "execute(help, 'Types', 0, true, 1, 1.5, 'a', null, new ClassFilterBalls())",
     "  0,1,2,3,4,4"},
    {"help", "execute('Types', 1, 4 / 2), execute('FunGetAllNumber', 0, 'red').classname",
     "1 MMLE_OrderRepeatableBalls"},
    // A value that an int cannot hold is the nearest int, as its text reads; NaN is no value.
    {"new ClassValue()",
     "(integervalue = 3e9, stringvalue), (integervalue = -1e20, integervalue), "
     "(stringvalue = '3000000000', integervalue), (integervalue = -2.9, integervalue)",
     "2147483647 -2147483648 2147483647 -2"},
    {"new ClassValue()", "integervalue = 'abc'", "failed"},
    {"environment", "ruleclass = NaN", "failed"},
    {"environment", "environment[99]", "failed"},
    {"environment", "environment[-1], environment[20], environment[23] = 0", "undefined 5 0"},
    {"environment", "execute(lotteryball, 'Types', 0)", "failed"},
    {"environment", "execute(environment, 'Types', 0)", "failed"},
    {"environment", "checkchooseoptionsex(new ClassValue())", "failed"},
    {"help", "execute('Missing', 0)", "failed"},
    {"help", "execute('', 0)", "failed"},
    {"environment", "execute(null, 'Types', 0)", "failed"},
    {"environment", "execute(new ClassFilterBalls(), 'Types', 0)", "failed"},
    {"help", "execute('Types', 0, {})", "failed"},
    // The cache flag is a value: when it is there it must be a number.
    {"help", "execute('Types') + '|', execute('Types', 3e9, 1), environment.execute(help, 'Types', -1e20, 2)",
     "| 1 1"},
    {"help", "execute('Types', NaN)", "failed"},
    {"help", "execute('Types', 'abc', 1)", "failed"},
    {"environment", "execute(help, 'Types', undefined, 1)", "failed"},
    {"help", "execute.call(lotteryhistory, 'Types', 0)", "failed"},

    {"lotteryball",
     "getballgroupcount(), findballgroupwithindex(2).code, findballgroupwithindex(0), "
     "findballgroupwithindex(), findballgroupwithcode('x'), findballgroupwithindex(1) instanceof "
     "ClassBallGroup, findballgroupwithcode('red') === findballgroupwithcode('red'), "
     "(findballgroupwithcode('red').mark = 1, findballgroupwithcode('red').mark)",
     "2 blue null null null true false undefined"},
    {kRed,
     "code, (name = 1, name), order, repeat, resultballcount, resultballname, chooseballcount, colorball, "
     "colortext, ballcontent, ballcontentarrange, ballshape, ballshapearrange, colorbackground",
     "red 红球 0 0 6 红球 6 FF0000 00FF01 2 1 3 0 332211"_gbk},
    {kRed,
     "getballcount(), findballwithindex(2).number, findballwithnumber(34), "
     "findballwithname(findballwithnumber(7).name).number, findballwithindex(1).colorbackground, "
     "getballregionscount(), findballregionswithindex(2).code, findballregionswithcode('x')",
     "33 2 null 7 0000FF 3 size null"},
    {kRed + ".findballregionswithcode('parity')",
     "code, name, userdefined, colorbackground, getballregioncount(), "
     "findballregionwithindex(2).code, findballregionwithcode('x')",
     "parity 奇偶 0 FFFFFF 2 even null"_gbk},
    {kRed + ".findballregionswithindex(1).findballregionwithcode('odd')",
     "code, name, colorbackground.length, "
     "getballcount(), findballwithindex(2), findballwithindex(18), checkballindex(5), checkballindex(4), "
     "checkballindex(-1), findballwithindex(0)",
     "odd 奇数 6 17 3 -1 3 0 0 -1"_gbk},
    {"new ClassBall()", "number", "failed"},

    {"lotteryhistory", kHistory, "2 1000 999 2 0 999  7  09"},
    {"reporthistory", kHistory, "2 1000 999 2 0 999  7  09"},
    {"lotterytarget",
     "checktargetrecordid(), checktargetrecorddata('red03'), checktargetrecorddataex('red', 3)",
     "1001 12 12"},
    {"lotterytargetchoose", "checkchooserecorddata('red01'), checkchooserecorddataex('red', 1)", "05 05"},

    {"lotterychoose",
     "addball('red', 0, 1, 8), addball('red', 0, 2, 3), addball('red', 0, 1, 8), "
     "addball('red', 1, 1, 8), checkballcount('red', 0, 1), checkballcount('red', 0, 0), getball('red', 0, "
     "1, 1), "
     "getballex('red', 0, 1, 1), getball('red', 0, 1, 4), getballex('x', 0, 1, 1), getballcount('red', 0, 1, "
     "8), "
     "getballindex('red', 0, 1, 8, 5), getballindex('red', 0, 1, 8, 1), getballindex('red', 0, 1, 8, 0), "
     "getballindex('red', 0, 1, 8, -1), getballindex('red', 0, 1, 4, 0), modball('red', 0, 1, 3, 1), "
     "getballex('red', 0, 1, 1), "
     "delball('red', 0, 1, 1), getball('red', 0, 1, 1), clearball('red', 0, 1), checkballcount('red', 0, 1), "
     "setchooseballcount('red', 0, 4), getchooseballcount('red', 0), commitchoose()",
     "true true true false 3 0 8 3 0 0 2 3 3 1 1 0 true 1 true 3 true 0 true 4 OK"},
    {"lotterychoose",
     "setchooseballcount('red', 0, 3e9), getchooseballcount('red', 0), getball('red', 0, 1, 1e20)",
     "true 2147483647 0"},
    // A number below 0 is no ball; which of the equal balls is a value, clamped to them.
    {"lotterychoose",
     "addball('red', 0, 1, -5), addball('red', 0, 1, 'abc'), addball('red', 0, 1, -1e20), "
     "checkballcount('red', 0, 1), addball('red', 0, 1, 8), addball('red', 0, 1, 3), addball('red', 0, 1, "
     "8), "
     "getballindex('red', 0, 1, 8, 3e9), getballindex('red', 0, 1, 8, -3e9), getballindex('red', 0, 1, 8)",
     "false false false 0 true true true 3 1 1"},
    {"lotterychoose", "addball('red', 0, 1, 8), getballindex('red', 0, 1, 8, NaN)", "failed"},
    // A kind that is no number names no set, though any other kind but 0 names the result.
    {"lotterychoose",
     "clearball('red', 0, 1), addball('red', 0, NaN, 4), addball('red', 0, 3e9, 5), addball('red', 0, 'x', "
     "6), "
     "clearball('red', 0, undefined), checkballcount('red', 0, 1), addball('red', 0, 2, 7), "
     "checkballcount('red', 0, NaN), getball('red', 0, NaN, 1), getballex('red', 0, 1e10, 1), "
     "getballcount('red', 0, NaN, 7), getballindex('red', 0, NaN, 7), modball('red', 0, NaN, 1, 8), "
     "delball('red', 0, NaN, 1), getball('red', 0, -3, 1)",
     "true false false false false 0 true 0 0 0 0 0 false false 7"},

    {kItems,
     "additem('a', 0, 2).addvalue(1, 2), additem('a', 0, 2), additem('b', 0, 2) && getitemcount(), "
     "(item = finditemwithindex(1), delitem('a')), delitem('a'), item.getvaluecount(), "
     "finditemwithcode('a'), "
     "finditemwithindex(2), clearitem(), getitemcount()",
     "true null 2 true false 1 null null true 0"},
    {"(" + kItems + ").additem('a', 1, 2)",
     "addvalue(2, 'two'), addvalue(10, 'ten'), addvalue(2, 'x'), "
     "findvaluewithindex(1), findtitlewithindex(1), findtitlewithindex(3), findvalueindex(2), delvalue(2), "
     "getvaluecount(), clearvalue(), getvaluecount(), setcurrentvalue(), getcurrentvalue()",
     "true true false 2 two  2 true 1 true 0 true undefined"},
    {"new ClassControlItemRangeValue()", "getvaluecount()", "failed"},

    {"choosesource",
     "getdt(), getcc(), gettargetordercount(), gettargetorder(1), gettargetorderex(1), "
     "gettargetorder(0), gettargetorderindex(5), gettargetorderexindex(5)",
     "2 3 2 5 2 0 1 2"},
    {"choosesource",
     "addsourceball(9, 2, 3, 4, 5), addsourceball(7), getsourceballcount(), getsourceball(1), "
     "getsourceballp0(1), getsourceballa(1), getsourceballs(1), getsourceballp1(1), getsourceballex(1), "
     "getsourceballexp0(1), getsourceballexa(2), getsourceballexs(2), getsourceballexp1(2), "
     "getsourceballp0(3), "
     "findsourceball(7), findsourceballex(7), delsourceballex(1), getsourceball(1), delsourceball(2), "
     "clearsourceball(), getsourceballcount()",
     "true true 2 9 2 3 4 5 7 1 3 4 5 -1 2 1 true 9 false true 0"},
    {"choosesource",
     "addsourceball(9), addsourceball(7), modsourceballp0(1, 11), modsourceballa(1, 12), "
     "modsourceballs(1, 13), modsourceballp1(1, 14), modsourceballexp0(1, 21), modsourceballexa(1, 22), "
     "modsourceballexs(1, 23), modsourceballexp1(1, 24), modsourceballex(1, 30), modsourceball(1, 30), "
     "modsourceballa(3, 1), getsourceballexp0(1), getsourceballexa(1), getsourceballexs(1), "
     "getsourceballexp1(1), "
     "getsourceballp0(1), getsourceballa(1), getsourceballs(1), getsourceballp1(1)",
     "true true true true true true true true true true true true false 21 22 23 24 11 12 13 14"},
    // A number that is no ball is refused, as the rule's source and the number sets refuse it; a place that
    // an int cannot hold is no place.
    {"choosesource",
     "addsourceball(-5), addsourceball(), addsourceball('abc'), addsourceball(1e20), addsourceball(9), "
     "modsourceball(1, -4), modsourceballex(1, NaN), modsourceball(1, 4294967305), getsourceball(1), "
     "getsourceballcount(), getsourceball(4294967297), getsourceball(NaN), modsourceballp0(4294967297, 2)",
     "false false false false true false false false 9 1 -1 -1 false"},
    {"choosesource",
     "addsourceball(9, 3e9, 1, 0, -1e20), getsourceballp0(1), getsourceballp1(1), modsourceballp0(1, -1e10), "
     "modsourceballexs(1, 1e20), getsourceballexp0(1), getsourceballs(1)",
     "true 2147483647 -2147483648 true true -2147483648 2147483647"},
    {"choosesource", "addsourceball(9, NaN)", "failed"},
    {"choosesource", "addsourceball(9), modsourceballa(1, 'x')", "failed"},
    {"rulechoosesource",
     "addsourceball(9), addsourceball(7), addsourceball(-1), getsourceball(1), getsourceballex(1), "
     "findsourceball(7), findsourceballex(7), modsourceballex(1, 3), modsourceball(1, 8), "
     "delsourceballex(1), "
     "getsourceball(1), delsourceball(2), getsourceballcount(), getuppersourceballcount(), "
     "clearsourceball(), "
     "getsourceball(1)",
     "true true false 9 7 2 1 true true true 8 false 1 0 true -1"},
    {"rulechoosesource",
     "adduppersourceball(9), adduppersourceball(7), getuppersourceball(1), "
     "getuppersourceballex(1), finduppersourceball(7), finduppersourceballex(7), moduppersourceballex(1, 3), "
     "moduppersourceball(1, 8), deluppersourceballex(1), getuppersourceball(1), deluppersourceball(2), "
     "getsourceballcount(), clearuppersourceball(), getuppersourceballcount()",
     "true true 9 7 2 1 true true true 8 false 0 true 0"},

    {"mmleparameters",
     "(parametercount = 5, parametercount), getparametercount(), getparameterclass(2), "
     "getparameterclass(3), getparametervalid(1), getparametervalid(3), getparametervalue(1), "
     "getparametervalue(3), "
     "getparametervalue(2).addball(4), getparametervalue(2).getball(1)",
     "2 2 4 -1 true false 2.5 null true 4"},
    {"new ClassFilterBalls()",
     "(classname = 1, classname), (objectcode = 1, objectname = 2, objectcode), objectname, "
     "objectid != new ClassFilterBalls().objectid, addball(5), addball(2), addball(5), addball(NaN), "
     "getball(1), "
     "getball(3), findball(5), delball(2), delball(2), getballcount(), clearball(), getballcount()",
     "MMLE_Balls 1 2 true true true false false 2 -1 2 true false 1 true 0"},
    {"new ClassFilterStatisticBalls()",
     "addballstatistic(1, 30), addballstatistic(2, 10), addball(3), "
     "modballstatistic(3, 20), getballwithstatisticorder(1, 0), getballwithstatisticorder(1, 1), "
     "findballstatisticorder(2, 1), getballstatisticwithstatisticorder(2, 0), getballstatistic(1), "
     "getballstatistic(4), clearballstatistic(), getballwithstatisticorder(1)",
     "true true true true 2 1 3 20 30 0 true 1"},
    {"new ClassFilterStatisticBalls()",
     "addballstatistic(1, 1e20), addballstatistic(2, 5), modballstatistic(2, -3e9), "
     "getballwithstatisticorder(1, 0), getballstatisticwithstatisticorder(1, 0), "
     "getballwithstatisticorder(1, 1), "
     "getballstatisticwithstatisticorder(1, 1), addballstatistic(1e20, 1), getballcount()",
     "true true true 2 -2147483648 1 2147483647 false 2"},
    {"new ClassFilterStatisticBalls()", "addballstatistic(3, undefined)", "failed"},
    // A flag is a value too: left out it is 0, and NaN is refused.
    {"new ClassFilterStatisticBalls()",
     "addballstatistic(1, 5), addballstatistic(2, 7), getballwithstatisticorder(1, 3e9), "
     "findballstatisticorder(1, -0.5), getballwithstatisticorder(1)",
     "true true 2 1 1"},
    {"new ClassFilterStatisticBalls()", "addballstatistic(1, 5), getballwithstatisticorder(1, NaN)",
     "failed"},
    {"new ClassFilterStatisticBalls()", "addballstatistic(1, 5), findballstatisticorder(1, 'x')", "failed"},
    {"new ClassFilterOrderRepeatableBalls()",
     "[4, 1, 4, 4, 6].map(addrepeatableball, object), getballatorder(1), "
     "getball(1), deloneball(4), getballatorder(1), delballatorder(4), delball(4), getballcount()",
     "true,true,true,true,true 4 1 true 1 true true 1"}};

// Gives scripts a host on which nearly everything is set, so that a refusal in a case comes from
// the script's own request. The sources and the rule are left to the tests, since their absence or
// presence is part of what is tested.
class ScriptClassesTest : public test::ScriptScene {
 protected:
  ScriptClassesTest() {
    // Returns the class number of its own parameters, which shows how script values turn into
    // arguments: true, 1, 1.5, 'a', null and a set give 0,1,2,3,4,4. The whole number 4 / 2 counts
    // as an Int, class 1, and without arguments the text is empty.
    InstallScript("Types", FilterValueType::String, R"(
        var types = [];
        while (types.length < mmleparameters.parametercount)
          types.push(mmleparameters.getparameterclass(types.length + 1));
        types.join())");
    CBallGroup& red = *scene_.Context().balls.GetGroupAt(1);
    // A colour number holds its bytes in the reverse of the order in which a script reads them:
    // 0x0000FF prints as FF0000, 0x01FF00 as 00FF01, and the background 0x112233 as 332211.
    red.SetColours({.ball = 0x0000FF, .text = 0x01FF00});
    // The fourth value, the arrangement of the shape, is left at its default, which the case
    // expects to be 0.
    red.SetShape({.content = 2, .contentArrange = 1, .shape = 3});
    red.SetBackgroundColour(0x112233);
    // ScriptColourOf reads the colour in the script's own order, so the text comes back as 0000FF,
    // in capitals.
    red.GetBallAt(1)->SetBackgroundColour(ScriptColourOf("0000ff"));

    // The order of adding gives the record numbers: 1000 is record 1 and 999 is record 2.
    task_.AddReference({"0001000", Row("history", {{"id", "1000"}, {"red02", "7"}})});
    task_.AddReference({"0000999", Row("history", {{"id", "999"}, {"blue01", "09"}})});
    call_.AddFloatArgument(2.5);
    // An empty set as parameter 2, of class 4. The mmleparameters case adds 4 to it through one
    // getparametervalue call and reads it back through another, so both must give the same set and
    // not a copy.
    call_.AddObjectArgument(CMMLEFactoryTable::CreateObject(kBallsKind).get());
    // The pick has one group of red, so a group number of 1 or an unknown code finds no set:
    // adding there gives false and reading gives 0.
    pick_.AddGroup("red", PickClass::Combined, 6);
    host_.SetTask(&task_);
    host_.SetTargetRow(target_.get());
    host_.SetCheckedPickRow(checkedPick_.get());
    host_.SetPickResult(&pick_);
    // The parameters are read from this call directly, so mmleparameters works although no
    // expression is being evaluated.
    host_.currentCall = &call_;
    // What commitchoose() returns to the script is the text that this callback gives.
    host_.commit = [](std::string_view) { return "OK"; };
    // Begin comes before the values below, which then belong to the run that it starts. The
    // environment case reads them back as blue 3 4 5 6.
    host_.environment.Begin(scene_.Context());
    host_.environment.activeBallGroup = "blue";
    host_.environment.activeTargetOrder = 3;
    host_.environment.activeSourceOrder = 4;
    host_.environment.chooseCount = 5;
    host_.environment.referenceCount = 6;
  }

  // Everything that any kind of script sees.
  ScriptScope Scope() {
    // Builds a new scope for each session around the addresses of fixture objects, so these must
    // outlive the session. The two histories go different ways to the same records: reporthistory
    // wraps the access interface and lotteryhistory the host.
    ScriptScope scope{CommonScriptConstructors(),
                      {{"lotteryball", BorrowLotteryBall(scene_.Context().balls)},
                       {"reporthistory", ClassLotteryHistory().Borrow(host_.GetHistoryAccess())},
                       {"environment", ClassEnvironment2().Borrow(&host_)},
                       {"help", ClassHelp().Borrow(&host_)},
                       {"lotteryhistory", ClassLotteryHistory2().Borrow(&host_)},
                       {"lotterytarget", ClassLotteryTarget().Borrow(&host_)},
                       {"lotterytargetchoose", ClassLotteryTargetChoose().Borrow(&host_)},
                       {"lotterychoose", ClassLotteryChoose().Borrow(&host_)},
                       {"mmleparameters", ClassMMLEParameters().Borrow(&host_)},
                       {"choosesource", ClassChooseSource().Borrow(&host_)},
                       {"rulechoosesource", ClassRuleChooseSource().Borrow(&host_)}}};
    // These constructors are not among the common ones. Without them a script that says new
    // ClassFilterBalls() would meet an undefined name.
    scope.constructors.insert(
        scope.constructors.end(),
        {&ClassControlItemRangeValue(), &ClassControlItemRangeValues(), &ClassFilterBalls(),
         &ClassFilterStatisticBalls(), &ClassFilterOrderRepeatableBalls()});
    return scope;
  }

  CPickTask task_;
  // Used by the test of failures; EveryMemberAnswers makes a source of its own for each case.
  CChooseSource schemeSource_;
  CExpressionNode call_;
  CLotteryChoose pick_;
  // The row is made before the constructor's body runs, so target_.get() is valid there, and the
  // member keeps it alive while the host has its bare address. The same holds for checkedPick_.
  const std::shared_ptr<CDataRow> target_ = Row("history", {{"id", "1001"}, {"red03", "12"}});
  const std::shared_ptr<CDataRow> checkedPick_ = Row("choose_detail", {{"red01", "05"}});
};

TEST_F(ScriptClassesTest, EveryMemberAnswers) {
  for (const auto& [object, expressions, values] : kCases) {
    // New sources for each case, so balls added in one do not show up in the next. Positions 5, 2
    // make gettargetorder(1) give 5 and gettargetorderex(1) give 2, while the 5 has index 1 in
    // order and 2 by value.
    CChooseSource schemeSource{.kind = SourceKind::Weighted, .count = 3, .positions = {5, 2}};
    CRuleChooseSource ruleSource;
    host_.schemeSource = &schemeSource;
    host_.ruleSource = &ruleSource;
    // For the object X and the expressions a, b the source reads: with (object = X) [a,
    // b].map(String).join(' '). The script's value is therefore one text, in which null and
    // undefined appear as words.
    const auto result = ScriptSession(Scope()).Run("with (object = " + object + ") [" + expressions +
                                                   "].map(String).join(' ')");
    // A run without a value is read as the text failed, so that expected failures can stand in the
    // table beside ordinary values.
    EXPECT_EQ(std::get<std::string>(result.value_or("failed")), values) << object << ": " << expressions;
  }
}

// The failure log says which member ended a script and why; only a script that nothing refused was stopped.
TEST_F(ScriptClassesTest, AFailureNamesTheMemberThatRefused) {
  // A message names the class, the member and whether a property was read or written, then the
  // reason. Arguments count from 1, so the NaN in addsourceball(9, 1, NaN) is argument 3. In the
  // last source the write to classname is ignored and not refused, so the endless loop is what
  // ends the script, and the message names no member.
  const struct {
    const char* source;
    const char* failure;
  } cases[] = {
      {"new ClassBall().number",
       "ClassBall.number (read) refused: its object stands for nothing: such objects come only from the "
       "methods that give them"},
      {"help.execute('Missing', 0)", "ClassHelp.execute() refused: no function Missing took the call"},
      {"help.execute('Types', 0, {})",
       "ClassHelp.execute() refused: a function takes no argument of such a kind: undefined, or an object "
       "that "
       "is no number set"},
      {"lotteryhistory.checkhistoryrecordcount.call(lotterychoose)",
       "ClassLotteryHistory2.checkhistoryrecordcount() refused: it was called on an object of another class"},
      {"choosesource.getdt()", "ClassChooseSource.getdt() refused: this run gives it nothing to act on"},
      {"new ClassValue().integervalue = NaN",
       "ClassValue.integervalue (write) refused: argument 1 is not a number"},
      {"choosesource.addsourceball(9, 1, NaN)",
       "ClassChooseSource.addsourceball() refused: argument 3 is not a number"},
      {"environment[99]", "ClassEnvironment2[99] refused: no property has that index"},
      {"ClassBall()", "ClassBall refused: it was called without new"},
      {"new ClassFilterBalls().classname = 1; for (;;);",
       "it was stopped: by its time limit, by a stop or for want of memory"}};
  for (const auto& [source, failure] : cases) {
    // The getdt case needs a host without a source, because that is the refusal it expects. The
    // addsourceball case needs one, or it would be refused for the missing source before its
    // arguments mattered.
    host_.schemeSource =
        std::string_view(source).starts_with("choosesource.getdt") ? nullptr : &schemeSource_;
    // The short limit is what ends the endless loop in the last case; the other scripts are
    // refused at once.
    ScriptSession session(Scope(), {.time = std::chrono::milliseconds(50)});
    EXPECT_FALSE(session.Run(source)) << source;
    // The message stays with the session after Run, so it is read from the same object.
    EXPECT_EQ(session.Failure(), failure) << source;
  }
}

// Picking by rule, the counts of a grouped pick are the rule's.
TEST_F(ScriptClassesTest, APickByRuleCountsInItsRule) {
  CRule rule;
  rule.ballGroups.push_back({.code = "red", .items = {{.code = "red01"}, {.code = "red02"}}});
  // With a rule set on the host, the choose counts of a grouped pick are read from and written to
  // the rule's items.
  host_.rule = &rule;
  // Items count from 1, so number 2 is red02: it takes the 4 and gives it back. The rule has no
  // third item and no item 0, so both writes are refused. Reading blue, a group that the rule
  // lacks, gives 0 and does not end the script.
  const auto result = ScriptSession(Scope()).Run(
      "with (lotterychoose) [setchooseballcount('red', 2, 4), getchooseballcount('red', 2), "
      "setchooseballcount('red', 3, 1), setchooseballcount('red', 0, 1), getchooseballcount('blue', "
      "1)].join()");
  EXPECT_EQ(std::get<std::string>(result.value_or("failed")), "true,4,false,false,0");
  EXPECT_EQ(rule.ballGroups[0].items[1].outputCount, 4);
  // The pick's own count is untouched. Without a rule, setchooseballcount('red', 0, 4) is
  // accepted, as the first lotterychoose case shows; here even the write to number 0 is judged by
  // the rule.
  EXPECT_EQ(pick_.FindSet("red", 0, BallSetKind::Result)->chooseCount, 0);
}

}  // namespace
}  // namespace zorvane
