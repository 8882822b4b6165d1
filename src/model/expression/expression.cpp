/*
 * Gives numbered access, counting from 1, to the tokens of an expression and the arguments of a
 * call, and carries values across the plug-in interface. The Add methods wrap what they get in a
 * FilterValue and end in AddArgument; ReadValue goes the other way and builds a value from an
 * argument's getters. Tokens and arguments belong to the expression or call that holds them,
 * except for the node from MakeCountedCallNode, which lives by its references.
 */
#include "model/expression/expression.h"

#include <iterator>

namespace zorvane {
namespace {

class CountedCallNode final : public CExpressionNode {
 public:
  CountedCallNode() : CExpressionNode(FilterTokenKind::Call) {}

  // Unlike the parser's nodes, one made for a plug-in counts its references, so its base's own count is used.
  std::uint32_t AddRef() override { return CEsObject::AddRef(); }    // NOLINT(bugprone-parent-virtual-call)
  std::uint32_t Release() override { return CEsObject::Release(); }  // NOLINT(bugprone-parent-virtual-call)
};

}  // namespace

CExpression::CExpression(FilterValue argument) { SetValue(std::move(argument)); }
CExpression::CExpression() = default;
CExpression::CExpression(const CExpression&) = default;
CExpression::CExpression(CExpression&&) noexcept = default;
CExpression& CExpression::operator=(const CExpression&) = default;
CExpression& CExpression::operator=(CExpression&&) noexcept = default;
CExpression::~CExpression() = default;

int CExpression::GetTokenCount() { return static_cast<int>(tokens.size()); }

IExpressionToken* CExpression::GetTokenAt(int index) {
  // With three tokens, index 3 gives tokens[2], while 0 and 4 give null. The pointer leads into a
  // vector, so adding tokens may leave it dangling.
  return index >= 1 && index <= GetTokenCount() ? &tokens[index - 1] : nullptr;
}

QueryResult CExpressionNode::QueryInterface(const Guid& iid, void** out) {
  if (out && GetSelf<IValueList>(this, iid, out)) return QueryResult::Found;
  return ValueHolder::QueryInterface(iid, out);
}

bool CExpressionNode::AddStringArgument(const char* argument) {
  // Null becomes the empty string, as a std::string must not be built from null.
  return AddArgument(FilterValue::OfString(argument ? argument : ""));
}

bool CExpressionNode::AddObjectArgument(IFilterObject* argument) {
  return AddArgument(FilterValue::OfObject(RefPtr<IFilterObject>(argument)));
}

bool CExpressionNode::RemoveArgumentAt(int index) {
  // Also guards the erase: stepping past the end of the list would be undefined.
  if (!GetArgumentAt(index)) return false;
  arguments.erase(std::next(arguments.begin(), index - 1));
  return true;
}

bool CExpressionNode::AddArgument(FilterValue argument) {
  // Builds a CExpression that has a type and a value but neither tokens nor steps.
  arguments.emplace_back(std::move(argument));
  return true;
}

CExpression* CExpressionNode::GetArgumentAt(int index) {
  return index >= 1 && index <= GetArgumentCount() ? &*std::next(arguments.begin(), index - 1) : nullptr;
}

RefPtr<IValueList> MakeCountedCallNode() { return MakeRef<CountedCallNode>(); }

FilterValue ReadValue(IExpressionValue& argument) {
  // The type can be known before there is a value. Without this check such an Int argument would
  // read as the constant 0.
  if (!argument.GetValuePresent()) return {};
  switch (argument.GetValueType()) {
    case FilterValueType::Bool:
      return FilterValue::OfBool(argument.GetBoolValue());
    case FilterValueType::Int:
      return FilterValue::OfInt(argument.GetIntValue());
    case FilterValueType::Float:
      return FilterValue::OfFloat(argument.GetFloatValue());
    case FilterValueType::String: {
      ReceivedText text;
      argument.GetStringValue(text.Out());
      return FilterValue::OfString(std::string(text.View()));
    }
    case FilterValueType::Object:
      return FilterValue::OfObject(RefPtr<IFilterObject>(argument.GetObjectValue()));
    default:
      return {};
  }
}

}  // namespace zorvane
