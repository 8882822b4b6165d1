/*
 * Reads and writes a list of balls in braces, with hints and errors worded by the caller.
 */
#include "expression/rule/ball_list.h"

#include <fmt/format.h>

#include "model/pick/number_list.h"

namespace zorvane {

bool ReadBallList(CodeScanner& in, const CBallGroup& group, const BallListTexts& texts,
                  std::vector<int>& balls) {
  do {
    const std::size_t start = in.Offset();
    in.Hint(texts.numberHint);
    // Ends an empty list at once, and also "1,2,}" after its last comma.
    if (in.At('}')) break;
    const std::optional<int> number = in.TakeNumber();
    if (!number) return in.Fail(texts.numberError);
    if (group.FindBallByNumber(*number)) AppendDistinct(balls, *number);
    in.HintAt(start, texts.separatorHint);
  } while (in.Take(','));
  return in.Expect('}', texts.separatorError);
}

std::string WriteBallList(const std::vector<int>& balls, int digits) {
  // With 2 digits, 1 and 12 give "{01,12}". The doubled braces stand for literal ones.
  return fmt::format("{{{:0{}}}}", fmt::join(balls, ","), digits);
}

}  // namespace zorvane
