#include "foundation/unique_key.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "platform/clock.h"
#include "platform/guid.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

struct Tick {
  std::int64_t second = 0;
  int count = 0;
};

// One reading of the clock serves both stamp and counter, or a key made as the second turns could repeat.
Tick NextTick(int highestCount = 0x7FFFFFFF) {
  static std::mutex mutex;
  static Tick last;
  const std::lock_guard lock(mutex);
  const std::int64_t now = CalendarSeconds();
  if (now != last.second) last = {now, 0};
  last.count = std::min(last.count, highestCount - 1) + 1;
  return last;
}

// Fourteen digits that sort as times.
std::string TimeStamp(std::int64_t second) {
  const LocalTime t = ClampedTime(ToLocalTime(second));
  return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

constexpr std::size_t kTimeStampLength = 14;

}  // namespace

std::string MakeUniqueKey(UniqueKeyKind kind) {
  switch (kind) {
    case UniqueKeyKind::Guid:
      return GuidText(NewGuid());
    case UniqueKeyKind::TimeStamp:
      return TimeStamp(CalendarSeconds());
    case UniqueKeyKind::CountedStamp: {
      const Tick tick = NextTick(99999);
      return fmt::format("{}{:05}", TimeStamp(tick.second), tick.count);
    }
    case UniqueKeyKind::OrderedGuid: {
      const Tick tick = NextTick();
      return fmt::format("{}{:010}{}", TimeStamp(tick.second), tick.count, GuidText(NewGuid()));
    }
    case UniqueKeyKind::Hex: {
      const Tick tick = NextTick();
      return fmt::format("{:08X}{:08X}{}", static_cast<std::uint32_t>(tick.second), tick.count,
                         GuidText(NewGuid()));
    }
  }
  return {};
}

std::optional<std::string> NextTimeStamp(std::string_view stamp) {
  if (stamp.size() != kTimeStampLength || !std::ranges::all_of(stamp, IsAsciiDigit)) return std::nullopt;
  using namespace std::chrono;
  const auto field = [&](std::size_t at, std::size_t length) { return ToInt(stamp.substr(at, length)); };
  const int monthsFromJanuary = field(4, 2) - 1;
  const int year = field(0, 4) + (monthsFromJanuary < 0 ? -1 : monthsFromJanuary / 12);
  const auto month = static_cast<unsigned>((monthsFromJanuary + 12) % 12 + 1);
  const sys_seconds moment = sys_days{std::chrono::year{year} / std::chrono::month{month} / 1} +
                             days{field(6, 2) - 1} + hours{field(8, 2)} + minutes{field(10, 2)} +
                             seconds{field(12, 2) + 1};
  const sys_days day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss time{moment - day};
  return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     time.hours().count(), time.minutes().count(), time.seconds().count());
}

}  // namespace zorvane
