/*
 * Opens script reports through the real report dialog and checks what their scripts, or a library
 * in a script's place, do to the grid, the environment and the messages. A test writes a package
 * of named scripts; the fixture offers it to the catalogue, opens it from the dialog's tree and
 * passes the dialog, shell and grid to the test's check, which runs while the dialog is open.
 * Inside a check, scripts run either as a new fill in a new session or as an answer to a control
 * change in the session that is already there. Failures show in the load status of the grid's
 * table, in the script result or in the messages and the log.
 */
#include "report/script/script_report_shell.h"

#include <fmt/format.h>
#include <fmt/printf.h>
#include <gmock/gmock.h>
#include <future>

#include "driver/driver.h"
#include "foundation/esxml.h"
#include "functions/builtin_functions.h"
#include "model/lottery/group_summary.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "report/items/report_item.h"
#include "report/report_dialog.h"
#include "report/report_launcher.h"
#include "script/host/feature_bridge.h"
#include "support/failure_log.h"
#include "support/paths.h"
#include "support/report_scene.h"

namespace zorvane {
namespace {

namespace driver = ui::driver;
using Shell = CIDataWindowShellZorvaneReportScript;

using Scripts = std::vector<std::pair<std::string_view, std::string>>;

// Writes one element for each pair, in the given order. A name may come twice, which a test below
// uses to show which of two fills runs.
std::string Package(const Scripts& scripts) {
  CEsXmlDocument document;
  for (const auto& [name, data] : scripts)
    document.AppendChild("script").SetAttribute("name", name).SetAttribute("data", data);
  return document.WriteText();
}

// Two text columns, which every case below starts from.
constexpr std::string_view kColumns =
    "lotteryreport.clearfield(); lotteryreport.addfield('a', 'A', 50); "
    "lotteryreport.addfield('b', 'B', 60);";
// The change script resets columns and rows before it evaluates the control's value, so each
// evaluated script starts from the key, a and b and from no rows. The "=" in front of the result
// marks an evaluation that reached its end, since an error inside eval skips the assignment. There
// is no fill script, so the fill at opening fails.
const std::string kBasePackage =
    Package({{"CheckApplicability", "environment.scriptresult = 'TRUE';"},
             {"ChangeControlData",
              std::string(kColumns) +
                  " lotteryreport.cleardata(); "
                  "environment.scriptresult = '=' + String(eval(environment.controlitemcurrentvalue));"},
             {"ConstructReport", std::string(kColumns)}});

// Holds references to the open dialog and its parts, so it must not be kept beyond the check that
// receives it.
struct Opened {
  ReportSelectDialog& dialog;
  Shell& shell;
  CIDataWindowCntCore& grid;

  // A cell that the table does not have reads "none", which keeps it apart from a cell with empty
  // text.
  std::string Cell(int row, std::string_view column) const {
    return grid.dataSet.table.GetCellByName(row, column).value_or("none");
  }
  bool Failed() const { return grid.dataSet.table.GetLoadStatus().text == "ERROR!"; }
  // Runs the script as the report's fill, in a session of its own: its verdict, or "failed".
  std::string Fill(const std::string& script) const {
    // The new package carries the fill alone, so the columns are those made when the report was
    // opened. The failure is asked for first, because a script may have set its result before it
    // broke down.
    shell.SetScript(Package({{"DataFillReport", script}}).c_str(), true);
    shell.DataFillReport();
    return Failed() ? "failed" : shell.Environment()->scriptResult;
  }
  // Runs the script in the report's session, as its answer to a change of the control "case": the value of
  // its last statement, or "failed".
  std::string Evaluate(const std::string& script) const {
    // The code "case" and the title "title" are read back by one of the cases below, which expects
    // "casetitle".
    shell.ChangeControlData("case", script.c_str(), "title");
    const std::string& result = shell.Environment()->scriptResult;
    return result.starts_with("=") ? result.substr(1) : "failed";
  }
};

class ScriptReport : public testing::Test {
 protected:
  // The scripts' help.execute finds its functions by name, so they are installed before any report
  // opens.
  ScriptReport() { InstallBuiltinFunctions(scene_.lottery.Features()); }

  // Offers the package as the one installed report, opens it and hands it to `check`. False when the
  // catalogue does not take it.
  bool Open(const std::string& package, const std::function<void(const Opened&)>& check) {
    // Set while the catalogue is being filled and read by the dialog's handler, which captures it
    // by reference.
    bool offered = false;
    // The handler is in place before the call that brings up the dialog, and does its work while
    // that call is still running.
    driver::OnNextDialog([&](ui::Dialog& dialog) {
      auto& tree = dialog.Item<ui::TreeView>(ReportSelectDialog::kTree);
      const auto branches = tree.ChildrenOf(ui::TreeItem::None);
      // A refused package ends here, before `check` is touched, so a caller that expects a refusal
      // may pass an empty function.
      if (!offered) return;
      // The installed reports hang under the last of the top branches. The double click on the
      // single entry there creates the shell that is looked up next.
      const auto installed = tree.ChildrenOf(branches.back());
      ASSERT_EQ(installed.size(), 1u);
      driver::DoubleClick(tree, tree.Reveal(installed[0]).Center());
      Shell* shell = driver::Find<Shell>(&dialog);
      ASSERT_TRUE(shell && shell->Grid());
      check({dynamic_cast<ReportSelectDialog&>(dialog), *shell, *shell->Grid()});
    });
    OpenStatisticsReport(
        nullptr, scene_.lottery.Environment(), scene_.draws, scene_.page.table, [&](ReportCatalog& catalog) {
          offered =
              catalog.AddModule({.name = "ScriptReport",
                                 .title = "脚本报表"_gbk,
                                 .factory = [this] { return Shell::CreateReport(&bridge_, "ScriptReport"); },
                                 .script = package});
        });
    return offered;
  }

  // The bridge refers to the scene's lottery and draws, so the scene is declared first and
  // destroyed last.
  test::ReportScene scene_{test::kSsq, 40};
  const FeatureBridge bridge_{scene_.lottery.Context(), {}, &scene_.draws};
};

TEST_F(ScriptReport, TheFixtureDrawsABallAndAChartInEachCell) {
  // The fixture is stored as UTF-8, while the report's texts are GBK, like the literals with the
  // _gbk suffix.
  const std::string package = Utf8ToGbk(ReadWholeFile(test::FixturePath("packages/report.esxml")).value());
  ASSERT_TRUE(Open(package, [&](const Opened& report) {
    EXPECT_FALSE(report.Failed());
    // The hidden key, the period and a column for each of the 33 red balls: 35 in all.
    EXPECT_EQ(report.grid.ColumnCount(), 1 + 1 + 33);
    EXPECT_EQ(report.grid.rowHeight, 150);
    ASSERT_EQ(report.grid.rowCount, 36);
    // The key of a row is its number as text, so the last of the 36 rows has "36".
    EXPECT_EQ(report.Cell(36,
                          "\x01"
                          "aid\x01"),
              "36");

    CReportItem item;
    ASSERT_TRUE(item.ReadText(report.Cell(1, "period")));
    EXPECT_EQ(item.title.text, "1020");
    ASSERT_TRUE(item.ReadText(report.Cell(1, "b7")));
    EXPECT_EQ(item.ball.ballgroupcode, "red");
    EXPECT_EQ(item.ball.ball, 7);
    EXPECT_EQ(item.value2.count, 1);
    EXPECT_EQ(item.value2.GetEntryMaxInt(1), 10);
    // The 3 joins two links: 1 to the left neighbour and 2 to the right one. The first ball's
    // column has no chart on its left, so it is left with 2.
    EXPECT_EQ(item.value2.correlation, 3) << "both neighbours link back";
    ASSERT_TRUE(item.ReadText(report.Cell(1, "b1")));
    EXPECT_EQ(item.value2.correlation, 2) << "the period has no chart";
    driver::SavePicture(report.dialog, "script_report");
  }));
}

// Runs small scripts against each class that a report script can reach and compares the value of
// the last statement as text. Most cases join several answers into one list, so a single line
// covers a whole object. "failed" stands for a script that ended in an error.
TEST_F(ScriptReport, EveryMemberOfTheReportClassesAnswersAScript) {
  const CLotteryBall& balls = scene_.Balls();
  // Taken from the same ball definition that the report uses, so the cases on order and repeat
  // hold without fixed numbers.
  const std::string order = std::to_string(SummarizeOrder(balls));
  const std::string repeat = std::to_string(SummarizeRepeat(balls));
  // Some rules that the cases pin down: assigning to a plain property of the environment or the
  // control is ignored without an error, while assigning to a range list fails. Indexes count from
  // 1, and a search that finds nothing gives 0. A row height is held between 26 and 1560. After
  // row "2" is deleted, the next row gets the key "2" again. Changing a row that does not exist
  // answers true but adds nothing, whereas the key column cannot be changed.
  const struct {
    // Held as UTF-8 and converted to GBK just before it runs.
    std::string script;
    // Compared byte for byte with what the script gives back, so expected texts with Chinese
    // characters carry the _gbk suffix. Numbers appear as the script engine prints them: a chart
    // maximum of 0.1 comes back as 0.10000000149011612, because it passes through a float, and a
    // value of 2.75 reads 2 until its class is set to 1.
    std::string result;
  } cases[] = {
      // environment
      {"[environment.version, environment.versionscript].join()", "1.01,1.6"},
      {"environment.lotterycode = 'x'; environment.lotterycode + environment.lotteryname", "ssq双色球"_gbk},
      {"environment.lotteryorder + ',' + environment.lotteryrepeat", order + "," + repeat},
      {"environment.controlitemcode + environment.controlitemcurrenttitle", "casetitle"},
      {"environment[10]", "failed"},
      // control
      {"control.currentvalueofhistoryid = '1000'; control.currentvalueofhistoryid", "1020"},
      {"[control.currentvalueofhistorycount, control.currentvalueofreferencecount, "
       "control.currentvalueofstatisticmode, control.currentvalueofstatisticcount].join()",
       fmt::format("36,{},1,1", std::min(40, GetMaxCycle(balls)))},
      {"[control.currentvalueofballgroup, control.currentvalueofballnumber, "
       "control.currentvalueofballregions, "
       "control.currentvalueofballregion].join()",
       "redblue,,,"},
      {"[control.rangevalueofhistoryid.getvaluecount(), control.rangevalueofhistorycount.getvaluecount(), "
       "control.rangevalueofreferencecount.getvaluecount(), "
       "control.rangevalueofstatisticmode.getvaluecount(), "
       "control.rangevalueofstatisticcount.getvaluecount(), control.rangevalueofballgroup.getvaluecount(), "
       "control.rangevalueofballnumber.getvaluecount(), control.rangevalueofballregions.getvaluecount(), "
       "control.rangevalueofballregion.getvaluecount()].join()",
       "41,0,0,9,3,3,0,0,0"},
      {"control.rangevalueofhistoryid = 1", "failed"},
      {"var r = control.rangevalueofballregion; r.addvalue('2', 'two'); r.addvalue('10', 'ten'); "
       "[r.addvalue('2', 'x'), control.rangevalueofballregion.getvaluecount(), r.findvaluewithindex(1), "
       "r.findtitlewithindex(2), r.findvalueindex('2'), r.findvalueindex('5'), r.delvalue('10'), "
       "r.delvalue('10'), r.setcurrentvalue('2'), r.getcurrentvalue(), r.clearvalue(), "
       "r.getvaluecount()].join()",
       "false,2,2,ten,2,0,true,false,true,2,true,0"},
      {"new ClassControlItemRangeValue().getvaluecount()", "failed"},
      // lotteryreport: columns
      {"[lotteryreport.getfieldcount(), lotteryreport.findfieldindexwithname('b'), "
       "lotteryreport.checkfieldname(1) == '\\x01aid\\x01', lotteryreport.checkfieldname(9), "
       "lotteryreport.checkfieldtitle(2), lotteryreport.getfieldtitle(3), "
       "lotteryreport.getfieldwidth(3)].join()",
       "3,3,true,,A,B,60"},
      {"[lotteryreport.setfieldtitle(2, 'AA'), lotteryreport.getfieldtitle(2), "
       "lotteryreport.setfieldwidth(2, 70), "
       "lotteryreport.getfieldwidth(2), lotteryreport.setfieldtitle(9, 'x'), lotteryreport.setfieldwidth(9, "
       "1)]"
       ".join()",
       "true,AA,true,70,false,false"},
      {"[lotteryreport.delfield('\\x01aid\\x01'), lotteryreport.delfield('b'), lotteryreport.delfield('b'), "
       "lotteryreport.getfieldcount(), lotteryreport.clearfield(), lotteryreport.getfieldcount()].join()",
       "false,true,false,2,true,0"},
      {"lotteryreport.addfield('a', 'again', 10)", "failed"},
      // lotteryreport: rows
      {"[lotteryreport.adddatarow(), lotteryreport.adddatarow(), lotteryreport.deldatarow('2'), "
       "lotteryreport.deldatarow('2'), lotteryreport.adddatarow(), lotteryreport.getrowcount()].join()",
       "1,2,true,false,2,2"},
      {"var k = lotteryreport.adddatarow(); [lotteryreport.modrowdata(k, 'a', 'x'), "
       "lotteryreport.getrowdata(k, "
       "'a'), lotteryreport.modrowdata('9', 'a', 'y'), lotteryreport.modrowdata(k, '\\x01aid\\x01', '5'), "
       "lotteryreport.modrowdata(k, '', 'y'), lotteryreport.getrowdata('9', 'a'), "
       "lotteryreport.getrowcount()]"
       ".join()",
       "true,x,true,false,false,,1"},
      {"var k = lotteryreport.adddatarow(); [lotteryreport.modrowdata(k, 'zz', 'y'), "
       "lotteryreport.getrowdata(k, 'zz'), lotteryreport.getrowdata(k, 'a'), "
       "lotteryreport.getrowdata(k, '\\x01aid\\x01')].join()",
       "true,,,1"},
      {"var k = lotteryreport.adddatarow(); lotteryreport.cleardata(); lotteryreport.getrowcount()", "0"},
      {"lotteryreport.clearfield(); lotteryreport.addfield('a', 'A', 50); lotteryreport.delfield('a'); "
       "[lotteryreport.adddatarow(), lotteryreport.deldatarow('1')].join()",
       ",false"},
      {"[lotteryreport.setrowheight(10), lotteryreport.getrowheight(), lotteryreport.setrowheight(5000), "
       "lotteryreport.getrowheight()].join()",
       "true,26,true,1560"},
      {"[lotteryreport.checkballitemheight('red', 0), lotteryreport.checkballitemwidth('red', 99), "
       "lotteryreport.checkballitemwidthall('red', -1), lotteryreport.checkballitemheightall('red', -1), "
       "lotteryreport.checkballitemwidth('red', 7) > 26].join()",
       "30,26,26,26,true"},
      {"lotteryreport.checkballitemwidth('green', 1)", "failed"},
      {"lotteryreport.getfieldwidth({valueOf: function() { throw 1; }})", "failed"},
      {"lotteryreport.findfieldindexwithname(Symbol())", "failed"},
      {"lotteryreport.findfieldindexwithname({toString: function() { return 'b'; }})", "3"},
      // report items
      {"var k = lotteryreport.adddatarow(); var item = new ClassReportItem(); item.title.exist = 1; "
       "item.title.text = '总'; item.title.color = 'FF0000'; lotteryreport.modrowdataex(k, 'b', item); "
       "var back = lotteryreport.getrowdataex(k, 'b'); [back.title.exist, back.title.text, back.title.color, "
       "lotteryreport.getrowdataex(k, 'a').title.exist].join()",
       "1,总,FF0000,0"_gbk},
      {"var k = lotteryreport.adddatarow(); lotteryreport.modrowdataex(k, 'b', new ClassValue())", "failed"},
      {"var l = new ClassReportItem().layout; l.titleballvaluetovalue2 = 3; l.title2ball2value0 = 1; "
       "l.title2ball2value1 = 5; l.title = 1; l.value2 = 1; [l.titleballvaluetovalue2, l.title2ball2value0, "
       "l.title2ball2value1, l.title, l.value2].join()",
       "3,1,5,1,1"},
      {"var c = new ClassReportItem().canvas; var d = c.background; c.background = 'FF'; c.border = 17.9; "
       "c.fixedhead = 40; [d, c.background, c.border, c.fixedhead].join()",
       "FFFFFF,0000FF,17,40"},
      {"var b = new ClassReportItem().ball; b.exist = 1; b.ballgroupcode = 'blue'; b.resultballreport = 1; "
       "b.ball = -2; b.ballcount = 3; [b.exist, b.ballgroupcode, b.resultballreport, b.ball, "
       "b.ballcount].join()",
       "1,blue,1,-2,3"},
      {"var v = new ClassReportItem().value; v.exist = 1; v.color = '00FF00'; v.box = 1; v.value = 2.75; "
       "var whole = v.value; v['class'] = 1; [v.exist, v.color, v.box, whole, v.value].join()",
       "1,00FF00,1,2,2.75"},
      {"var c = new ClassReportItem().value2; c.exist = 1; c.color = '123456'; c.box = 2; c.count = 2; "
       "c.mainindex = 2; c.correlation = 3; var empty = c.getvalue(1); c.setvalue(2, 4.5); c.setvaluemax(2, "
       "9); "
       "c.setvalueav(2, 1.25); c.setvalue(3, 7); [c.exist, c.color, c.box, c['class'], c.count, c.mainindex, "
       "c.correlation, empty, c.getvalue(2), c.getvaluemax(2), c.getvalueav(2), c.getvalue(3)].join()",
       "1,123456,2,0,2,2,3,0,4,9,1.25,0"},
      {"var c = new ClassReportItem().value2; c['class'] = 1; c.count = 1; c.setvalue(1, 4.5); c.getvalue(1)",
       "4.5"},
      {"var c = new ClassReportItem().value2; c['class'] = 1; c.count = 1; c.setvaluemax(1, 0.1); "
       "c.getvaluemax(1)",
       "0.10000000149011612"},
      {"var c = new ClassReportItem().canvas; c.background = 'zz'; c.background", "000000"},
      {"var t = new ClassReportItem().title; t[2] = 'x'; [t.text, t[0]].join()", "x,0"},
      {"new ClassReportItem().title[3]", "failed"},
      {"var item = new ClassReportItem(); var b = item.ball; b.ball = 5; var again = item.ball.ball; "
       "item.value.exist = 1; item.defaultvalue(); [again, item.ball.ball, item.value.exist].join()",
       "5,0,0"},
      {"var t = (function() { return new ClassReportItem().title; })(); t.text = 'kept'; t.text", "kept"},
      {"new ClassReportItemBall().ball", "failed"},
      {"new ClassReportItem().layout = 1", "failed"},
      {"ClassReportItem.prototype.layout", "failed"},
      {"Object.create(new ClassReportItem()).layout", "failed"},
      {"var o = new ClassReportItem(); o.note = 'own'; o.note", "own"},
      {"lotteryreport.getfieldcount.call(environment)", "failed"},
      {"new ClassReportItem().defaultvalue.call(new ClassReportItem().title)", "failed"},
      {"new ClassReportItem().value2.getvalue.call(new ClassReportItem().value, 1)", "failed"},
      {"lotteryreport.modrowdataex(lotteryreport.adddatarow(), 'b', new ClassReportItem().title)", "failed"},
      {"lotteryreport.modrowdataex(lotteryreport.adddatarow(), 'b', {})", "failed"},
      {"lotteryreport.modrowdataex(lotteryreport.adddatarow(), 'b', null)", "failed"},
      // Texts go into a cell as they are: a separator of the item's text form cuts the title short.
      {"var k = lotteryreport.adddatarow(); var item = new ClassReportItem(); item.title.text = 'a\\x01b'; "
       "lotteryreport.modrowdataex(k, 'b', item); "
       "[lotteryreport.getrowdata(k, 'b').indexOf('a\\x01b') > 0, lotteryreport.getrowdataex(k, "
       "'b').title.text]"
       ".join()",
       "true,a"},
      // Each method declares the arguments that it names.
      {"var c = new ClassReportItem().value2; [lotteryreport.addfield.length, "
       "lotteryreport.modrowdataex.length, "
       "lotteryreport.clearfield.length, lotteryreport.checkfieldname.length, "
       "lotteryreport.adddatarow.length, "
       "lotteryreport.checkballitemwidthall.length, c.setvalue.length, c.getvalueav.length, "
       "new ClassReportItem().defaultvalue.length, help.execute.length].join()",
       "3,3,0,1,0,2,2,1,0,2"},
      // the rest of the report's globals
      {"[lotteryhistory.checkhistoryrecordcount(), lotteryhistory.checkhistoryrecordid(1), "
       "lotteryball.getballgroupcount()].join()",
       "40,1020,2"},
      {"var n = help.execute('FunHistoryGetOneNumber', 0, 1, 'red', 1); "
       "[n > 0, n == parseInt(lotteryhistory.checkhistoryrecorddataex(1, 'red', 1))].join()",
       "true,true"},
      {"help.execute('NoSuchFunction', 0)", "failed"},
  };
  // All cases share one open report and one session. Columns and rows are made anew for each case,
  // but global variables and the control's range lists carry over, so a case that fills a list
  // also empties it.
  ASSERT_TRUE(Open(kBasePackage, [&](const Opened& report) {
    for (const auto& [script, result] : cases) {
      EXPECT_EQ(report.Evaluate(Utf8ToGbk(script)), result) << script;
    }

    // A colour keeps red in its low byte.
    EXPECT_EQ(report.Evaluate("var item = new ClassReportItem(); item.canvas.background = 'FF0080'; "
                              "lotteryreport.modrowdataex(lotteryreport.adddatarow(), 'a', item)"),
              "true");
    CReportItem item;
    ASSERT_TRUE(item.ReadText(report.Cell(1, "a")));
    // FF0080 has red FF, green 00 and blue 80; with red lowest and blue highest that gives
    // 0x8000FF.
    EXPECT_EQ(item.canvas.background, 0x8000FF);

    // A name that is taken empties the columns, for the script and for a library alike.
    ILotteryReportAccess& table = report.shell.ReportTable();
    EXPECT_EQ(report.Evaluate("lotteryreport.addfield('b', 'again', 10)"), "failed");
    EXPECT_EQ(table.GetFieldCount(), 0);
    EXPECT_TRUE(table.AddField("a", "A", 50));
    EXPECT_FALSE(table.AddField("a", "again", 10));
    // The first AddField made two fields, the key and "a". The refused second one drops both, not
    // just the new name.
    EXPECT_EQ(table.GetFieldCount(), 0);
    EXPECT_TRUE(table.AddField("a", "A", 50));
    EXPECT_TRUE(table.DelField("a"));
    EXPECT_EQ(table.GetFieldCount(), 1) << "the key alone";
    EXPECT_TRUE(table.AddField("c", "C", 50));
    EXPECT_EQ(table.FindFieldIndexWithName("c"), 2) << "behind a key made anew";
    // Field 1 is the key, which has a width of its own, 80, and not the 50 given to the others.
    EXPECT_EQ(table.GetFieldWidth(1), 80);
  }));
}

// The result has to match in case, and an error after it was set still counts as a refusal. The
// last script would answer TRUE for an order of -1 or for a ball group count above zero; neither
// is met during this check, though the open report counts two groups.
TEST_F(ScriptReport, ApplicabilityIsAnExactTRUE) {
  const struct {
    std::string script;
    bool fits;
  } cases[] = {{"environment.scriptresult = 'TRUE';", true},
               {"environment.scriptresult = 'true';", false},
               {"environment.scriptresult = 'TRUE'; throw 1;", false},
               {"if (environment.lotteryorder == -1 || lotteryball.getballgroupcount() > 0) "
                "environment.scriptresult = 'TRUE';",
                false}};
  for (const auto& [script, fits] : cases) {
    // A new catalogue for each case, so that the same module name can be offered again.
    ReportCatalog catalog(scene_.draws, scene_.Balls());
    EXPECT_EQ(catalog.AddModule({.name = "s",
                                 .factory = [this] { return Shell::CreateReport(&bridge_, "s"); },
                                 .script = Package({{"CheckApplicability", script}})}),
              fits)
        << script;
  }
  // A package without an applicability script is refused, so the empty check is never called.
  EXPECT_FALSE(Open(Package({{"DataFillReport", "1"}}), {}));

  // A library answers for itself, with what it returns, and knows which kind it is asked about.
  const ReportRequestEntry fitting = [](const char* definition, const char* text, char** reply) {
    CEsXmlDocument request;
    request.Parse(text);
    // The request carries the address of the report's host as text under "ioi"; the library turns
    // it back into a pointer to ask about the lottery.
    auto* report = AddressFromText<IReportFunctionHost>(request.Text("ioi"));
    GiveText("<esxml/>", reply);
    // Answers 7 and not 1 to show that any such non-zero number means yes. The order it looks for,
    // 0, is the first argument of the CheckApplicability call below.
    return request.Text("code") == "CheckApplicability" && report->GetEnvironment()->GetLotteryOrder() == 0 &&
                   std::string_view(definition).starts_with("<esxml")
               ? 7
               : 0;
  };
  const ReportRequestEntry refusing = [](const char*, const char*, char**) { return 0; };
  for (const auto& [entry, fits] : {std::pair(fitting, true), {refusing, false}}) {
    Shell shell(&bridge_);
    shell.SetDataSource(&scene_.draws);
    shell.SetPlugin("in memory", nullptr, reinterpret_cast<void*>(entry), true);
    EXPECT_EQ(shell.CheckApplicability(0, 1), fits);
  }
}

// Both scripts count their own runs in global variables, and the fill writes the two counts into
// the row, so one cell pair tells how often each has run in the session.
TEST_F(ScriptReport, KeepsItsGlobalsAndRebuildsTheColumnsForNewValuesOnly) {
  // Of the two fills the first is used: had the second run as well, the fill count would jump to
  // 101 on the next run.
  const std::string package = Package(
      {{"CheckApplicability", "environment.scriptresult = 'TRUE';"},
       {"ConstructReport", "built = (typeof built == 'undefined' ? 0 : built) + 1; " + std::string(kColumns)},
       {"DataFillReport",
        "fills = (typeof fills == 'undefined' ? 0 : fills) + 1; "
        "var k = lotteryreport.adddatarow(); lotteryreport.modrowdata(k, 'a', built); "
        "lotteryreport.modrowdata(k, 'b', fills);"},
       {"DataFillReport", "fills = 100;"}});
  ASSERT_TRUE(Open(package, [](const Opened& report) {
    const auto built = [&] { return report.Cell(1, "a") + "," + report.Cell(1, "b"); };
    EXPECT_EQ(built(), "1,1");
    driver::Click(report.dialog.Item(ReportSelectDialog::kRun));
    // A run with unchanged values fills again but keeps the columns: "1,1" becomes "1,2".
    EXPECT_EQ(built(), "1,2");
    // Each fill adds a row, so a count of 1 after two fills shows that the old row was removed
    // first.
    EXPECT_EQ(report.grid.rowCount, 1);
    constexpr int kRowCount = 1034;
    driver::Retype(report.dialog.Item<ui::Edit>(kRowCount), "5");
    driver::Click(report.dialog.Item(ReportSelectDialog::kRun));
    // The changed row count runs the construction a second time. The fill count goes on to 3, so
    // the session was not replaced.
    EXPECT_EQ(built(), "2,3");
  }));
}

// The same digits lottery is installed twice, differing in its repeat value alone. The package is
// accepted both times; with a repeat of 1 the grid simply stays without columns.
TEST_F(ScriptReport, AKindWhoseNumbersCannotBeCountedGetsNoColumns) {
  for (const auto& [repeat, counted] : {std::pair{"3", true}, {"1", false}}) {
    std::string definition = test::DigitsDefinition();
    // The replaced piece, repeat="3", is 10 characters long: six for the name, one for the equals
    // sign and three for the quoted digit.
    definition.replace(definition.find(R"(repeat="3")"), 10, fmt::format(R"(repeat="{}")", repeat));
    scene_.lottery.Install(test::kDigits, definition);
    ASSERT_TRUE(scene_.lottery.Activate(test::kDigits));
    ASSERT_TRUE(Open(kBasePackage, [&](const Opened& report) {
      EXPECT_EQ(report.grid.ColumnCount() > 0, counted) << repeat;
    }));
  }
}

TEST_F(ScriptReport, AFillThatFailsOrRunsOnEndsWithAnErrorAndKeepsItsRows) {
  ASSERT_TRUE(Open(kBasePackage, [](const Opened& report) {
    // Without a limit the endless loop below would never give control back to the test.
    report.shell.SetTimeLimit(std::chrono::milliseconds(300));
    // Comes first in each script, so a row is already there when the script breaks off and its
    // survival can be checked.
    const std::string adds = "lotteryreport.modrowdata(lotteryreport.adddatarow(), 'a', 'kept'); ";
    for (const std::string& script :
         {adds + "while (true) {}", adds + "lotteryreport.addfield('a', 'A', 1);"}) {
      // The first script is stopped by the time limit, the second by the error that a column name
      // already in use raises.
      EXPECT_EQ(report.Fill(script), "failed") << script;
      EXPECT_EQ(report.Cell(1, "a"), "kept");
    }
    EXPECT_EQ(report.Fill(adds + "if ("), "failed") << "a fill that does not compile";
    EXPECT_EQ(report.Fill(adds + "environment.scriptresult = 'done';"), "done");
    // The new package has no fill script, so the next fill has nothing to run and must fail,
    // although the one before it succeeded.
    report.shell.SetScript(Package({{"ConstructReport", "1"}}).c_str(), true);
    report.shell.DataFillReport();
    EXPECT_TRUE(report.Failed()) << "the old fill is gone with the old session";
  }));
}

// A report that could not be filled would otherwise look like one that found nothing.
TEST_F(ScriptReport, AFillThatFailsIsToldAndItsErrorLogged) {
  // The message is a printf format that takes the report's title, the one the fixture gave the
  // module.
  const std::string told = fmt::sprintf(CTextTable::GetText(texts::kReportNotFilled), "脚本报表"_gbk);
  ASSERT_TRUE(Open(kBasePackage, [&](const Opened& report) {
    driver::Settle();
    // The failed fill at opening has already put up a message; left in place, it would be counted
    // for the first case.
    driver::TakeMessages();  // The package has no fill of its own.
    const struct {
      std::string script;
      const char* logged;  // Empty for a fill that works.
    } cases[] = {{"throw 1;", "zorvane: script: DataFillReport of the report ScriptReport: it threw 1"},
                 {"if (", "zorvane: script: DataFillReport of the report ScriptReport: line 1: SyntaxError"},
                 {"environment.scriptresult = 'done';", ""}};
    // Each case has its own log, so the lines counted belong to that script alone. A failure must
    // give exactly one message and one line, a success none.
    for (const auto& [script, logged] : cases) {
      test::CapturedFailureLog log(true);
      report.Fill(script);
      driver::Settle();
      const bool fails = *logged != '\0';
      EXPECT_EQ(report.Failed(), fails) << script;
      EXPECT_EQ(driver::TakeMessages(), fails ? std::vector{told} : std::vector<std::string>()) << script;
      const auto lines = log.Lines();
      EXPECT_EQ(lines.size(), fails ? 1u : 0u) << script;
      // Compared by its beginning, since the engine's own wording follows "SyntaxError". The
      // streamed text is evaluated only when the check fails, which needs at least one line, so
      // front() is not called on an empty list.
      EXPECT_TRUE(lines.empty() || lines.front().starts_with(logged)) << lines.front();
    }
  }));
}

// Holds a load open on purpose, calls the fill in the middle of it and then once more after it has
// ended.
TEST_F(ScriptReport, AFillWhileTheGridLoadsLeavesItsRowsAndStatusAlone) {
  ASSERT_TRUE(Open(kBasePackage, [](const Opened& report) {
    const std::string adds = "lotteryreport.modrowdata(lotteryreport.adddatarow(), 'a', 'ran'); ";
    ASSERT_EQ(report.Fill(adds + "environment.scriptresult = 'ran';"), "ran");
    CDataTable& table = report.grid.dataSet.table;
    std::promise<void> release;
    // The handler waits until the test lets it go, which keeps the table loading for as long as
    // needed. It captures a shared future because a std::function must be copyable and a plain
    // future is not.
    table.SetResetHandler([&table, &report, loaded = release.get_future().share()] {
      loaded.wait();
      table.ClearRows();
      report.grid.dataSet.journal.Clear();
    });
    ASSERT_TRUE(table.LoadBySelect("SELECT a, b FROM elsewhere"));
    EXPECT_TRUE(report.grid.IsLoading());
    const JobStatus loading = table.GetLoadStatus();
    // A marker: had the script run during the load, it would have put "ran" here.
    report.shell.Environment()->scriptResult = "untouched";

    // The call reports success although it ran nothing, so a fill during a load is skipped and not
    // treated as an error.
    EXPECT_TRUE(report.shell.DataFillReport());
    EXPECT_EQ(table.GetRowCount(), 0) << "the script added no row";
    EXPECT_EQ(report.shell.Environment()->scriptResult, "untouched");
    EXPECT_EQ(std::tuple(table.GetLoadStatus().state, table.GetLoadStatus().text),
              std::tuple(loading.state, loading.text));
    // Lets the waiting handler go on. The fill is tried again only after WaitUntilLoaded, as it
    // would be skipped before that.
    release.set_value();
    table.WaitUntilLoaded();
    EXPECT_TRUE(report.shell.DataFillReport());
    EXPECT_EQ(report.Cell(1, "a"), "ran") << "the fill after the load runs again";
  }));
}

// A library that answers requests: it fills one cell with what it was told.
int AnswerRequest(const char* definition, const char* text, char** reply) {
  CEsXmlDocument request;
  request.Parse(text);
  auto* report = AddressFromText<IReportFunctionHost>(request.Text("ioi"));
  GiveText("<esxml code=\"reply\"/>", reply);
  if (request.Text("code") != "DataFillReport") return 1;
  ILotteryReportAccess& table = *report->GetLotteryReportAccess();
  ReceivedText key, hid;
  table.AddDataRow(key.Out());
  report->GetControlAccess()->GetHID(hid.Out());
  // Objects that the host hands out as new references are adopted, so each is released when its
  // pointer goes out of scope. The table, the control and the environment are used through plain
  // pointers and not released.
  const RefPtr<IRangeValueList> draws =
      RefPtr<IRangeValueList>::Adopt(report->GetControlAccess()->GetHIDRange());
  const auto item = RefPtr<IReportItem>::Adopt(report->NewReportItem());
  const auto title = RefPtr<IReportItemTitle>::Adopt(item->GetTitleItem());
  // Puts three things into one text: the first six characters of the definition, the current
  // history id and the number of ids on offer.
  title->SetText(
      fmt::format("{} {} {}", std::string_view(definition).substr(0, 6), hid.View(), draws->GetValueCount())
          .c_str());
  table.ModRowDataEx(key.View().data(), "a", item.get());
  report->GetEnvironment()->SetScriptResult("seen");
  // Zero means failure, given after the cell and the result were written, so that the test can see
  // both outlast a refusal.
  return 0;
}

TEST_F(ScriptReport, ALibraryWorksOnTheReportThroughItsHost) {
  ASSERT_TRUE(Open(kBasePackage, [](const Opened& report) {
    report.shell.SetScript("", false);
    report.shell.SetPlugin("in memory", nullptr, reinterpret_cast<void*>(&AnswerRequest), true);
    report.shell.DataFillReport();
    EXPECT_TRUE(report.Failed()) << "the library said no";
    CReportItem item;
    ASSERT_TRUE(item.ReadText(report.Cell(1, "a")));
    // The definition starts with "<esxml", the current draw is 1020, and the list holds 41 ids,
    // the same count that a script reads above.
    EXPECT_EQ(item.title.text, "<esxml 1020 41");
    EXPECT_EQ(report.shell.Environment()->scriptResult, "seen");

    ILotteryReportAccess& table = report.shell.ReportTable();
    // Asked heights of 10 and 2000 are brought to the limits 26 and 1560. The text tops agree with
    // half of the height less 16, rounded down: 10 / 2 = 5, 15 / 2 = 7 and 1544 / 2 = 772.
    for (const auto& [asked, height, textTop] : {std::tuple{10, 26, 5}, {31, 31, 7}, {2000, 1560, 772}}) {
      EXPECT_TRUE(table.SetRowHeight(asked));
      EXPECT_EQ(std::pair(report.grid.rowHeight, report.grid.textTop), std::pair(height, textTop)) << asked;
    }
  }));
}

}  // namespace
}  // namespace zorvane
