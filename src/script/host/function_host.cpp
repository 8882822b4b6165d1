/*
 * Implements the host that a running function or chooser talks to: it holds the task, the target
 * and checked rows with their numbers, and the current call, and gives out the access objects made
 * over it. Draws come from the task when there is one; without a task they come from the bridge's
 * report history, if it has one. The count, the numbers and the access object follow this same
 * rule and must stay in step. Calls between installed functions return here through
 * ExecuteInstalledFunction, which saves the outer call's state around the inner one.
 */
#include "script/host/function_host.h"

#include <tuple>

#include "expression/filter/evaluator.h"
#include "model/expression/number_sets.h"
#include "model/pick/pick_job.h"
#include "model/range/range_value_list.h"
#include "platform/number_text.h"
#include "script/host/feature_bridge.h"
#include "script/host/host_access.h"

namespace zorvane {
namespace {

// A cell that holds no number becomes kNoBall instead of being left out, so the later numbers keep
// their positions.
int NumberInCell(std::string_view cell) { return ScanInt(cell).value_or(kNoBall); }

// Reads the ball columns of one table's rows.
class NumberReader {
 public:
  using BallCount = int (CBallGroup::*)() const;

  NumberReader(const LotteryContext& lottery, std::string_view table, BallCount ballCount) {
    const CTableSchema* schema = lottery.schemas.FindTable(table);
    // Without the table there are no columns, and Read then gives a draw with no groups.
    if (!schema) return;
    for (const auto& group : lottery.balls.Groups()) {
      GroupNumbers& columns = columns_.emplace_back(GroupNumbers{group->GetCode(), {}});
      for (int position = 1; position <= ((*group).*ballCount)(); ++position) {
        columns.numbers.push_back(schema->PositionOfField(group->GetColumnName(position)));
      }
    }
  }

  DrawNumbers Read(const CDataRow* row) const {
    if (!row) return {};
    // The copy starts with column places, and each is replaced by the number found there. Columns
    // {3, 4, 5} over cells 7, 12 and 30 become {7, 12, 30}.
    DrawNumbers draw = columns_;
    for (GroupNumbers& group : draw) {
      for (int& place : group.numbers) place = NumberInCell(row->GetValue(place));
    }
    return draw;
  }

 private:
  DrawNumbers columns_;  // A draw with the column of each number in its place.
};

NumberReader DrawReader(const LotteryContext& lottery) {
  return {lottery, "history", &CBallGroup::GetResultBallCount};
}

// What a function call changes in the environment for its own use.
auto CallFields(CScriptEnvironment& environment) {
  // The tuple refers to the environment's own fields, so assigning to it writes them. A field
  // added here also needs its type in the saved copy in ExecuteInstalledFunction.
  return std::tie(environment.scriptResult, environment.returnClass, environment.reliantOnChoose,
                  environment.reliantOnHistory);
}

}  // namespace

CFunctionHost::CFunctionHost(const FeatureBridge& owner)
    : PickContext(owner.Language()),
      owner_(owner),
      history_(MakeHistoryAccess(*this)),
      target_(MakeTargetAccess(*this)),
      targetChoose_(MakeTargetChooseAccess(*this)),
      choose_(MakeChooseAccess(*this)),
      chooseSource_(MakeChooseSourceAccess(*this)),
      ruleChooseSource_(MakeRuleChooseSourceAccess(*this)) {}

CFunctionHost::~CFunctionHost() = default;

void CFunctionHost::SetTask(const CPickTask* task) {
  task_ = task;
  // The old draws go first, so a null task leaves the history empty.
  history.clear();
  if (!task) return;
  // One reader serves all the draws, which saves looking up the columns again for each row.
  const NumberReader reader = DrawReader(owner_.Lottery());
  for (const CPickRowItem& draw : task->References()) history.push_back(reader.Read(draw.row.get()));
}

void CFunctionHost::SetTargetRow(const CDataRow* historyRow) {
  // The row is kept by address while its numbers are read at once. The row must outlive its use
  // here, and a later change to it reaches the numbers only through another call. Null empties the
  // target.
  targetRow_ = historyRow;
  target = DrawReader(owner_.Lottery()).Read(historyRow);
}

void CFunctionHost::SetCheckedPickRow(const CDataRow* detailRow) {
  checkedPickRow_ = detailRow;
  // A pick can have another count of balls than a draw, so this table is read with the choose
  // count and not the result count.
  checkedPick =
      NumberReader(owner_.Lottery(), "choose_detail", &CBallGroup::GetChooseBallCount).Read(detailRow);
}

int CFunctionHost::GetHistoryCount() const {
  // A task rules out the report history, so a pick run sees only the draws of its own task.
  IHistoryAccess* reportDraws = task_ ? nullptr : owner_.ReportDraws();
  return reportDraws ? reportDraws->CheckHistoryRecordCount() : PickContext::GetHistoryCount();
}

std::vector<int> CFunctionHost::GetHistoryNumbers(int draw, const CBallGroup& group) const {
  IHistoryAccess* reportDraws = task_ ? nullptr : owner_.ReportDraws();
  if (!reportDraws) return PickContext::GetHistoryNumbers(draw, group);
  std::vector<int> numbers;
  for (int position = 1; position <= group.GetResultBallCount(); ++position) {
    ReceivedText cell;
    // One cell that cannot be had empties the whole draw: if the fourth of six fails, the answer
    // is no numbers, not three. A cell that arrives without a number is kept as kNoBall.
    if (!reportDraws->CheckHistoryRecordDataEx(draw, group.GetCode().c_str(), position, cell.Out()))
      return {};
    numbers.push_back(NumberInCell(cell.View()));
  }
  return numbers;
}

bool CFunctionHost::KillSourceNumbers(std::span<const int> numbers) {
  // The group is copied just before the call, so that the one last set in the environment applies.
  activeBallGroup = environment.activeBallGroup;
  return PickContext::KillSourceNumbers(numbers);
}

// A function may call others on this host, and must find its own call and answer again afterwards.
std::optional<FilterValue> CFunctionHost::ExecuteInstalledFunction(CExpressionNode& call) {
  // The type is spelled out to copy the values; with auto this would hold references and save
  // nothing. If f calls g, g's "TRUE" would otherwise remain as f's script result and could pass a
  // failed f as successful.
  const std::tuple<std::string, int, int, int> outerFields = CallFields(environment);
  CExpressionNode* const outerCall = std::exchange(currentCall, &call);
  std::optional<FilterValue> result = owner_.Execute(*this);
  currentCall = outerCall;
  CallFields(environment) = outerFields;
  return result;
}

QueryResult CFunctionHost::QueryInterface(const Guid& iid, void** out) {
  // The search stops at the first access object that answers. If none does, or out is null, the
  // base class decides.
  const auto answers = [&](const auto&... access) { return (GetSelf(access.get(), iid, out) || ...); };
  if (out && answers(history_, target_, targetChoose_, choose_, chooseSource_, ruleChooseSource_)) {
    return QueryResult::Found;
  }
  return UncountedObject::QueryInterface(iid, out);
}

// Detach hands the new object's reference to the caller, who has to release it; the two methods
// below do the same.
IScriptValue* CFunctionHost::NewValue() { return MakeRef<ScriptValueObject>().Detach(); }
IRangeValueList* CFunctionHost::NewRangeValueList() { return MakeRef<CRangeValueList>().Detach(); }
IRangeValueLists* CFunctionHost::NewRangeValueLists() { return MakeRef<CRangeValueLists>().Detach(); }

// The interface only reads.
ILotteryBall* CFunctionHost::GetLotteryBall() { return const_cast<CLotteryBall*>(&owner_.Lottery().balls); }

IHistoryAccess* CFunctionHost::GetHistoryAccess() {
  return task_ || !owner_.ReportDraws() ? history_.get() : owner_.ReportDraws();
}

IFilterObject* CFunctionHost::CreateObject(const char* kindName) {
  return CMMLEFactoryTable::CreateObject(TextOf(kindName)).Detach();
}

bool CFunctionHost::CallFunction(const char* name, IValueList* arguments, FilterValueType* type,
                                 bool* boolValue, int* intValue, double* floatValue, char** text,
                                 IFilterObject** object, bool useCache) {
  // The type is the one output that must be given. It is set to Unknown next, so the failures
  // before a result leave it that way.
  if (!type) return false;
  *type = FilterValueType::Unknown;
  const auto values = ReadArguments(arguments);
  if (!values) return false;
  // The qualified name is needed, as the member of the same name would hide the free function.
  const auto result = zorvane::CallFunction(TextOf(name), *values, *this, UseCache{useCache});
  if (!result) return false;

  *type = result->Type();
  if (*type == FilterValueType::Bool && boolValue) *boolValue = result->Bool();
  if (*type == FilterValueType::Int && intValue) *intValue = result->Int();
  if (*type == FilterValueType::Float && floatValue) *floatValue = result->Float();
  // A result whose own pointer is null still succeeds and reports its type. For a string that is
  // asked for, success depends on handing over the text.
  if (*type == FilterValueType::String && text) return GiveText(result->String(), text);
  if (*type == FilterValueType::Object && object) {
    // The slot's earlier reference is taken over and released only after the new set is stored, so
    // the caller must pass in null or a reference that it gives up.
    const auto earlier = RefPtr<IFilterObject>::Adopt(*object);
    *object = RefPtr(result->Object()).Detach();
  }
  return true;
}

std::optional<std::vector<FilterValue>> ReadArguments(IValueList* call) {
  std::vector<FilterValue> values;
  // Arguments count from 1. A null list gives an empty vector, which is a call without arguments
  // and not a failure.
  for (int index = 1; call && index <= call->GetArgumentCount(); ++index) {
    IExpressionValue* argument = call->GetArgument(index);
    // One missing or unreadable argument fails the whole list, so that the others never move into
    // wrong positions.
    if (!argument || !values.emplace_back(ReadValue(*argument)).IsPresent()) return std::nullopt;
  }
  return values;
}

}  // namespace zorvane
