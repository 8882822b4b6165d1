#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "expression/rule/code_scanner.h"
#include "model/lottery/ball_model.h"

namespace zorvane {

// The hints and errors of a list of balls, which differ with the place where it stands.
struct BallListTexts {
  std::string_view numberHint;
  std::string_view numberError;
  std::string_view separatorHint;
  std::string_view separatorError;
};

// Reads "1,2,3}", the rest of a list whose "{" is taken; it may be empty or end in ",". Repeats and numbers
// that are no balls of the group are dropped.
bool ReadBallList(CodeScanner& in, const CBallGroup& group, const BallListTexts& texts,
                  std::vector<int>& balls);

// "{1,2,3}", each number padded with zeros to that many digits.
std::string WriteBallList(const std::vector<int>& balls, int digits = 1);

}  // namespace zorvane
