#include "foundation/unique_key.h"

#include <fmt/core.h>

#include <algorithm>
#include <mutex>

#include "platform/clock.h"
#include "platform/guid.h"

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

}  // namespace zorvane
