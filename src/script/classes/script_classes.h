#pragma once

#include <vector>

#include "model/lottery/ball_model.h"
#include "model/range/range_value_list.h"
#include "script/engine/script_class.h"
#include "script/host/function_host.h"

// The classes that feature scripts see, some of which report scripts see too. docs/extensions.md lists their
// members. The bodies are in this folder by subject: call_classes.cpp (ClassValue and the calls through the
// host), lottery_classes.cpp (balls and parameter ranges), number_set_classes.cpp, row_classes.cpp (draws,
// target and picks) and source_classes.cpp.
namespace zorvane {

using HostClass = ScriptClassOf<CFunctionHost>;

// ClassValue and the four classes below `lotteryball`, which every script can name.
std::vector<const ScriptClass*> CommonScriptConstructors();

const ScriptClassOf<ScriptValueObject>& ClassValue();
const ScriptClassOf<CLotteryBall>& ClassLotteryBall();
// The object `lotteryball`. The class only reads.
ScriptValue BorrowLotteryBall(const CLotteryBall& balls);

const ScriptClassOf<CRangeValueList>& ClassControlItemRangeValue();
const ScriptClassOf<CRangeValueLists>& ClassControlItemRangeValues();

// `lotteryhistory` of a report.
const ScriptClassOf<IHistoryAccess>& ClassLotteryHistory();

// `environment` of a feature, over its host. It cannot stand for the host in `environment.execute`.
const HostClass& ClassEnvironment2();
const HostClass& ClassHelp();
const HostClass& ClassLotteryHistory2();
const HostClass& ClassLotteryTarget();
const HostClass& ClassLotteryTargetChoose();
const HostClass& ClassLotteryChoose();
const HostClass& ClassMMLEParameters();
const HostClass& ClassChooseSource();
const HostClass& ClassRuleChooseSource();

const ScriptClassOf<IBallSet>& ClassFilterBalls();
const ScriptClassOf<IStatisticBallSet>& ClassFilterStatisticBalls();
const ScriptClassOf<IOrderRepeatableBallSet>& ClassFilterOrderRepeatableBalls();

// A number set is shared, not copied. No value, and an object of no known kind, give null.
ScriptValue ToScriptValue(const FilterValue& value);
// No value for undefined, and for an object that is no number set.
FilterValue ToFilterValue(const ScriptValue& value);

}  // namespace zorvane
