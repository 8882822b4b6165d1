#pragma once

#include "expression/rule/code_scanner.h"
#include "model/lottery/ball_model.h"
#include "model/rule/pick_step.h"

// The parts of a picking step that name balls. Each reader starts just after the part's opening mark.
namespace zorvane {

// {@zone.z1,odd,{1,2}}: several regions are merged into one.
bool ReadStepRegions(CodeScanner& in, const CBallGroup& group, std::vector<CStepRegion>& regions);

// ${1,2,zone.z3} or $$
bool ReadDirectSource(CodeScanner& in, const CBallGroup& group, std::vector<int>& values);

// <zone,parity.odd,{1,2}>
bool ReadFuzzyPick(CodeScanner& in, const CBallGroup& group, CFuzzyPick& fuzzyPick);

}  // namespace zorvane
