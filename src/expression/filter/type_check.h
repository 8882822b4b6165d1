#pragma once

#include "expression/filter/language.h"
#include "model/expression/expression.h"

namespace zorvane {

// Checks that the tokens form an expression of the expected type (Unknown takes any), and records its type
// and its order of evaluation. The tokens stay. The parser has done this for whatever it delivers.
bool TypeCheckExpression(const FilterLanguage& language, CExpression& expression,
                         FilterValueType expectedType = FilterValueType::Unknown);

// Checks the arguments that have no type yet, asks the call's function whether it takes them, and gives the
// call the function's result type.
bool TypeFunctionCall(const FilterLanguage& language, CExpressionNode& call);

}  // namespace zorvane
