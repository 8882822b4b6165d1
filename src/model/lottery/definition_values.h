#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/lottery/ball_model.h"

// How attributes of lottery definitions and of the user's region sets spell their values.
namespace zorvane {

// Numbers between commas. Empty pieces are skipped, and one that is no number repeats the value before it.
std::vector<int> ParseNumberList(std::string_view text);
std::string FormatNumberList(const std::vector<int>& numbers);

// The hexadecimal colour, with or without "0x", that the text starts with; `otherwise` when there is none.
std::uint32_t ParseColour(std::string_view text, std::uint32_t otherwise = kDefaultBackground);
// As in "0x00FF8000".
std::string FormatColour(std::uint32_t colour);

// Both keep the defaults of the fields that the text does not reach.
BallColours ParseBallColours(std::string_view text);
BallDisplayMode ParseDisplayMode(std::string_view text);

struct NumberTextList {
  struct Item {
    int number = 0;
    std::string text;
  };

  std::vector<Item> items;
  bool complete = true;  // False when reading stopped at a malformed item or a negative number.
};

// A list such as 1='01',2='it\'s'.
NumberTextList ParseNumberTextList(std::string_view text);

}  // namespace zorvane
