#include "dialogs/install/kind_refusal_text.h"

#include <fmt/printf.h>

#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"

namespace zorvane {

std::string ForeignBallText(const ForeignBall& foreign) {
  return fmt::sprintf(CTextTable::GetText(texts::kKindRegionForeignBall), foreign.groupName, foreign.setName,
                      foreign.regionName, foreign.ball);
}

std::string KindRefusalText(const KindRefusal& refusal) {
  using enum KindRefusal::Cause;
  switch (refusal.cause) {
    case None:
    case CaseTwin:
      return {};
    case UnsafeCode:
      return fmt::sprintf(CTextTable::GetText(texts::kKindCodeUnsafe), refusal.code);
    case GroupOverfull: {
      const OverfullGroup& group = *refusal.overfull;
      return fmt::sprintf(CTextTable::GetText(texts::kKindGroupOverfull), group.groupName, group.drawn,
                          group.picked, group.balls, group.room);
    }
    case RegionForeignBall:
      return ForeignBallText(*refusal.foreign);
    case BallGroups:
      return CTextTable::GetText(texts::kKindBallGroupsUnbuilt);
    case Prizes:
      return CTextTable::GetText(texts::kKindPrizesUnread);
    case Tables:
      return CTextTable::GetText(texts::kKindTablesUnlaid);
  }
  return {};
}

}  // namespace zorvane
