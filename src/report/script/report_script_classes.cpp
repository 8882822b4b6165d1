/*
 * Describes to the script engine the objects that a report's script works with, and gathers them
 * into one scope. Each class is a table of property and method rows built on first use and kept
 * for the life of the program, so its address can be handed out. Row templates take a field,
 * parameter or member function as a template argument and turn it into an accessor. Item objects
 * are shared with the script and parts keep their item alive, while the report's own objects are
 * only borrowed. Table cells hold items as text, so reading and writing one converts it each way.
 */
#include "report/script/report_script_classes.h"

namespace zorvane {
namespace {

using Environment = CReportEnvironment;
using EnvironmentClass = ScriptClassOf<Environment>;

template <auto kField>
EnvironmentClass::PropertyRow Input(std::string_view name) {
  // The lambda returns by value, so the script gets a copy of the field as it stands at the moment
  // of reading.
  return {name, [](Environment& environment) { return environment.*kField; }, kIgnoreWrites};
}

// Joins one control parameter to a readable and writable property, through ShownValue and
// SetValue.
template <Parameter kParameter>
ScriptClassOf<ControlAccess>::PropertyRow CurrentValue(std::string_view name) {
  return {name,
          [](ControlAccess& control) {
            std::optional<std::string> value = control.ShownValue(kParameter);
            // A control without this value makes the script fail instead of handing it an empty
            // text. The dereference below relies on that call not returning when the value is
            // missing.
            FailScriptUnless(value.has_value(), "the control shows no such value");
            return std::move(*value);
          },
          [](ControlAccess& control, const char* value) { control.SetValue(kParameter, value); }};
}

template <Parameter kParameter>
ScriptClassOf<ControlAccess>::PropertyRow RangeValue(std::string_view name) {
  return {
      name,
      [](ControlAccess& control) { return ClassControlItemRangeValue().Share(control.Range(kParameter)); },
      kRefuseWrites};
}

// `kMeasure` picks one of the four results and must be 0 to 3. The method table gives 0 and 1 to
// the width and height, 2 and 3 to their "all" forms.
template <auto kMeasure>
int BallCellMeasure(ScriptReportTable& report, const char* group, int number) {
  int sizes[4] = {};
  // One call fills all four numbers, of which a single one is returned; if the ball is not found
  // the script fails rather than reading zeros.
  FailScriptUnless(report.CheckBallItemSize(group, number, &sizes[0], &sizes[1], &sizes[2], &sizes[3]),
                   "there is no ball of that group and number");
  return sizes[kMeasure];
}

bool AddField(ScriptReportTable& report, const char* name, const char* title, ScriptWhole width) {
  // A refusal by the table becomes a script failure, so the script's call can only return true.
  FailScriptUnless(report.AddField(name, title, width), "the field cannot be added");
  return true;
}

// A part object keeps its whole item alive.
template <class Part>
std::shared_ptr<Part> HoldPart(CReportItem& item, Part& part) {
  // The part lies inside the item and must not be deleted by itself, so the deleter does nothing.
  // Its capture does the work: the reference on the item is let go only when the pointer's control
  // block goes. A script can thus keep an item's title after dropping the item.
  return std::shared_ptr<Part>(&part, [whole = RefPtr<CReportItem>(&item)](Part*) {});
}

template <class Part, auto kField>
typename ScriptClassOf<Part>::PropertyRow Colour(std::string_view name) {
  // The field is an int, but the script sees a colour as text. Going through an unsigned 32-bit
  // value keeps the bit pattern in both directions.
  return {name, [](Part& part) { return ScriptColourText(static_cast<std::uint32_t>(part.*kField)); },
          [](Part& part, std::string_view text) { part.*kField = static_cast<int>(ScriptColourOf(text)); }};
}

const ScriptClassOf<CReportItemLayout>& ClassReportItemLayout() {
  using Part = CReportItemLayout;
  // Built once, on the first call, as is each class table here. The painter reads these numbers:
  // the first takes 0 to 3 for a head above, below, left or right; title2ball2value0 takes 0 for a
  // row or 1 for a column; title2ball2value1 takes 0 to 5 for the order. For `title`, 0 is stacked
  // lines and 1 upright columns; for `value2`, 0 is upright bars and 1 level ones.
  static const ScriptClassOf<Part> type("ClassReportItemLayout",
                                        {{"titleballvaluetovalue2", &Part::titleballvaluetovalue2},
                                         {"title2ball2value0", &Part::title2ball2value0},
                                         {"title2ball2value1", &Part::title2ball2value1},
                                         {"title", &Part::title},
                                         {"value2", &Part::value2}},
                                        {});
  return type;
}

const ScriptClassOf<CReportItemCanvas>& ClassReportItemCanvas() {
  using Part = CReportItemCanvas;
  // The painter reads `border` as two groups of four bits, one for each line colour, and
  // `fixedhead` as a strip in pixels, where a value below 1 means that the head takes its own
  // size.
  static const ScriptClassOf<Part> type("ClassReportItemCanvas",
                                        {Colour<Part, &Part::background>("background"),
                                         {"border", &Part::border},
                                         {"fixedhead", &Part::fixedhead}},
                                        {});
  return type;
}

const ScriptClassOf<CReportItemTitle>& ClassReportItemTitle() {
  using Part = CReportItemTitle;
  // Line breaks in `text` are "\r\n"; the painter splits there and passes over empty lines.
  static const ScriptClassOf<Part> type(
      "ClassReportItemTitle",
      {{"exist", &Part::exist}, Colour<Part, &Part::color>("color"), {"text", &Part::text}}, {});
  return type;
}

const ScriptClassOf<CReportItemBall>& ClassReportItemBall() {
  using Part = CReportItemBall;
  // A ball is drawn only with `exist` set, a group code that is not empty and a `ball` of 0 or
  // more. Dots need a `ballcount` above 1.
  static const ScriptClassOf<Part> type("ClassReportItemBall",
                                        {{"exist", &Part::exist},
                                         {"ballgroupcode", &Part::ballgroupcode},
                                         {"resultballreport", &Part::resultballreport},
                                         {"ball", &Part::ball},
                                         {"ballcount", &Part::ballcount}},
                                        {});
  return type;
}

ScriptValue ValueOfValue(CReportItemValue& part) {
  // The class decides the type at each read: 0 gives the script a whole number, anything else a
  // real one.
  return part.valueClass != 0 ? ScriptValue(part.GetValue()) : ScriptValue(part.GetValueInt());
}

const ScriptClassOf<CReportItemValue>& ClassReportItemValue() {
  using Part = CReportItemValue;
  // The row `class` goes to `valueClass`, since `class` is a reserved word in C++. Setting it
  // changes how `value` is read from then on.
  static const ScriptClassOf<Part> type("ClassReportItemValue",
                                        {{"exist", &Part::exist},
                                         Colour<Part, &Part::color>("color"),
                                         {"box", &Part::box},
                                         {"class", &Part::valueClass},
                                         {"value", &ValueOfValue, &Part::SetValue}},
                                        {});
  return type;
}

// An entry as its class reads it: an integer for class 0.
template <double (CReportItemValue2::*kReal)(int), int (CReportItemValue2::*kWhole)(int)>
ScriptValue EntryOf(CReportItemValue2& part, int index) {
  // Both getters are template arguments, so one function serves values and maxima alike.
  return part.IsReal() ? ScriptValue((part.*kReal)(index)) : ScriptValue((part.*kWhole)(index));
}

// The setter's bool is dropped, so the script's call has no result. Numbers arrive as doubles for
// either class.
template <bool (CReportItemValue2::*kSet)(int, double)>
void SetEntry(CReportItemValue2& part, int index, double value) {
  (part.*kSet)(index, value);
}

const ScriptClassOf<CReportItemValue2>& ClassReportItemValue2() {
  using Part = CReportItemValue2;
  // Averages have a row of their own beside EntryOf because they are read in the same way for both
  // classes.
  static const ScriptClassOf<Part> type(
      "ClassReportItemValue2",
      {{"exist", &Part::exist},
       Colour<Part, &Part::color>("color"),
       {"box", &Part::box},
       {"class", &Part::valueClass},
       {"count", &Part::count},
       {"mainindex", &Part::mainindex},
       {"correlation", &Part::correlation}},
      {{"getvalue", &EntryOf<&Part::GetEntryValue, &Part::GetEntryValueInt>},
       {"getvaluemax", &EntryOf<&Part::GetEntryMax, &Part::GetEntryMaxInt>},
       {"getvalueav", [](Part& part, int index) { return part.GetEntryAverage(index); }},
       {"setvalue", &SetEntry<&Part::SetEntryValue>},
       {"setvaluemax", &SetEntry<&Part::SetEntryMax>},
       {"setvalueav", &SetEntry<&Part::SetEntryAverage>}});
  return type;
}

// Makes a property for one part of an item. What is shared refers to the part inside the item, not
// a copy, so a script's change to `item.title.text` reaches the item itself. The part as a whole
// cannot be replaced.
template <auto kClass, auto kPart>
ScriptClassOf<CReportItem>::PropertyRow PartProperty(std::string_view name) {
  return {name, [](CReportItem& item) { return kClass().Share(HoldPart(item, item.*kPart)); }, kRefuseWrites};
}

ScriptValue ShareItem(RefPtr<CReportItem> item) { return ClassReportItem().Share(std::move(item)); }

// Builds a new item from the cell's text. The script's changes to it stay in that item and reach
// the table only through `modrowdataex`.
ScriptValue ReadCellItem(ScriptReportTable& report, const char* key, const char* field) {
  RefPtr<CReportItem> item = MakeRef<CReportItem>();
  item->ReadText(report.CellText(TextOf(key), TextOf(field)));
  return ShareItem(std::move(item));
}

bool WriteCellItem(ScriptReportTable& report, const char* key, const char* field, const ScriptValue& object) {
  const CReportItem* item = NativeOf<CReportItem>(object);
  // The test comes before the row is touched, so a wrong argument leaves the table as it was.
  FailScriptUnless(item != nullptr, "its argument is no ClassReportItem");
  // The item goes back as text. The temporary string lives until this call ends, which is as long
  // as its pointer may be used.
  return report.ModRowData(key, field, item->Text().c_str());
}

// In the order in which a report's script may name them.
std::vector<const ScriptClass*> ReportItemConstructors() {
  return {&ClassReportItemLayout(), &ClassReportItemCanvas(), &ClassReportItemTitle(), &ClassReportItemBall(),
          &ClassReportItemValue(),  &ClassReportItemValue2(), &ClassReportItem()};
}

}  // namespace

const ScriptClassOf<CReportItem>& ClassReportItem() {
  // The one table here with a `construct` entry: a new item begins as a counted reference and is
  // turned into the shared form that the script holds. `defaultvalue` resets an existing item in
  // place.
  static const ScriptClassOf<CReportItem> type(
      "ClassReportItem",
      {PartProperty<ClassReportItemLayout, &CReportItem::layout>("layout"),
       PartProperty<ClassReportItemCanvas, &CReportItem::canvas>("canvas"),
       PartProperty<ClassReportItemTitle, &CReportItem::title>("title"),
       PartProperty<ClassReportItemBall, &CReportItem::ball>("ball"),
       PartProperty<ClassReportItemValue, &CReportItem::value>("value"),
       PartProperty<ClassReportItemValue2, &CReportItem::value2>("value2")},
      {{"defaultvalue", [](CReportItem& item) { return item.Reset(); }}},
      {.construct = [] { return ScriptClassOf<CReportItem>::SharedFromCounted(MakeRef<CReportItem>()); }});
  return type;
}

const ScriptClassOf<CReportEnvironment>& ClassEnvironment() {
  // `scriptresult` is bound straight to its field and not through Input, as it is the way for the
  // script to hand back its verdict.
  static const EnvironmentClass type("ClassEnvironment",
                                     {Input<&Environment::version>("version"),
                                      Input<&Environment::versionScript>("versionscript"),
                                      Input<&Environment::lotteryCode>("lotterycode"),
                                      Input<&Environment::lotteryName>("lotteryname"),
                                      Input<&Environment::lotteryOrder>("lotteryorder"),
                                      Input<&Environment::lotteryRepeat>("lotteryrepeat"),
                                      Input<&Environment::controlItemCode>("controlitemcode"),
                                      Input<&Environment::controlItemValue>("controlitemcurrentvalue"),
                                      Input<&Environment::controlItemTitle>("controlitemcurrenttitle"),
                                      {"scriptresult", &Environment::scriptResult}},
                                     {});
  return type;
}

const ScriptClassOf<ControlAccess>& ClassControl() {
  using enum Parameter;
  // Each parameter appears twice, once for its current value and once for its range, so a new one
  // needs both rows.
  static const ScriptClassOf<ControlAccess> type(
      "ClassControl",
      {CurrentValue<HID>("currentvalueofhistoryid"), CurrentValue<HCount>("currentvalueofhistorycount"),
       CurrentValue<RCount>("currentvalueofreferencecount"),
       CurrentValue<SMode>("currentvalueofstatisticmode"),
       CurrentValue<SCount>("currentvalueofstatisticcount"),
       CurrentValue<BallGroup>("currentvalueofballgroup"),
       CurrentValue<ResultBall>("currentvalueofballnumber"),
       CurrentValue<BallRegions>("currentvalueofballregions"),
       CurrentValue<BallRegion>("currentvalueofballregion"), RangeValue<HID>("rangevalueofhistoryid"),
       RangeValue<HCount>("rangevalueofhistorycount"), RangeValue<RCount>("rangevalueofreferencecount"),
       RangeValue<SMode>("rangevalueofstatisticmode"), RangeValue<SCount>("rangevalueofstatisticcount"),
       RangeValue<BallGroup>("rangevalueofballgroup"), RangeValue<ResultBall>("rangevalueofballnumber"),
       RangeValue<BallRegions>("rangevalueofballregions"), RangeValue<BallRegion>("rangevalueofballregion")},
      {});
  return type;
}

const ScriptClassOf<ScriptReportTable>& ClassLotteryReport() {
  using Report = ScriptReportTable;
  // Where a lambda or AddField stands in for a member function, it declares ScriptWhole as the
  // argument type that the script's number is turned into. The `isUsable` entry ties the object to
  // the report's IsReady.
  static const ScriptClassOf<Report> type(
      "ClassLotteryReport", {},
      {{"clearfield", &Report::ClearField},
       {"getfieldcount", &Report::GetFieldCount},
       {"addfield", &AddField},
       {"delfield", &Report::DelField},
       {"findfieldindexwithname", &Report::FindFieldIndexWithName},
       {"checkfieldname", &Report::CheckFieldName},
       {"checkfieldtitle", &Report::CheckFieldTitle},
       {"getfieldtitle", &Report::GetFieldTitle},
       {"setfieldtitle", &Report::SetFieldTitle},
       {"getfieldwidth", &Report::GetFieldWidth},
       {"setfieldwidth",
        [](Report& report, int index, ScriptWhole width) { return report.SetFieldWidth(index, width); }},
       {"getrowheight", &Report::GetRowHeight},
       {"setrowheight", [](Report& report, ScriptWhole height) { return report.SetRowHeight(height); }},
       {"cleardata", &Report::ClearData},
       {"getrowcount", &Report::GetRowCount},
       {"adddatarow", &Report::AddDataRow},
       {"deldatarow", &Report::DelDataRow},
       {"getrowdata", &Report::GetRowData},
       {"modrowdata", &Report::ModRowData},
       {"getrowdataex", &ReadCellItem},
       {"modrowdataex", &WriteCellItem},
       {"checkballitemwidth", &BallCellMeasure<0>},
       {"checkballitemheight", &BallCellMeasure<1>},
       {"checkballitemwidthall", &BallCellMeasure<2>},
       {"checkballitemheightall", &BallCellMeasure<3>}},
      {.isUsable = [](Report& report) { return report.IsReady(); }});
  return type;
}

ScriptScope ReportScriptScope(const ReportScriptObjects& objects) {
  // History and help may be missing; the script then finds null under that name, so the name
  // itself is still defined.
  const auto orNull = [](auto& type, auto* native) {
    return native ? type.Borrow(native) : ScriptValue(nullptr);
  };
  // Borrowed objects are passed by address and stay with their owner, so they must outlive every
  // script that runs in this scope.
  ScriptScope scope{CommonScriptConstructors(),
                    {{"environment", ClassEnvironment().Borrow(&objects.environment)},
                     {"control", ClassControl().Borrow(&objects.control)},
                     {"lotteryball", BorrowLotteryBall(objects.balls)},
                     {"lotteryreport", ClassLotteryReport().Borrow(&objects.report)},
                     {"lotteryhistory", orNull(ClassLotteryHistory(), objects.history)},
                     {"help", orNull(ClassHelp(), objects.help)}}};
  scope.constructors.push_back(&ClassControlItemRangeValue());
  // Appended last and in the order given by ReportItemConstructors, after the common classes and
  // the range class.
  for (const ScriptClass* type : ReportItemConstructors()) scope.constructors.push_back(type);
  return scope;
}

}  // namespace zorvane
