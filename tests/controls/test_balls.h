#pragma once

#include <memory>

#include "model/lottery/ball_model.h"
#include "platform/gbk.h"
#include "ui/color.h"

namespace zorvane::test {

inline constexpr ui::Color kBallColour = ui::Rgb(220, 30, 40);

// Red balls from 1 to `count`, at most 12, named after the zodiac. A pick has three of them.
inline std::unique_ptr<CBallGroup> MakeBallGroup(int count) {
  auto group = std::make_unique<CBallGroup>(1, "red");
  group->SetColours({kBallColour, ui::kWhite});
  group->SetChooseCount(3);
  for (int number = 1; number <= count; ++number) {
    group->AddBall(
        std::make_unique<CBall>(number, "鼠牛虎兔龙蛇马羊猴鸡狗猪"_gbk.substr(2 * (number - 1), 2)));
  }
  return group;
}

}  // namespace zorvane::test
