// Fighters join (219 persons, 220 full records).
// Its own part of the battle grows this case; until then 220 only takes the
// own fighter's camp and facing from its record.
#include "battle/bx_messages.h"

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_setup.h"
#include "chars/gk_manmanager.h"

void HandleFightersJoin(TBX_Fight& fight, uint8_t type, MessageReader& r) {
  if (type != 220) return;
  KeepControlBarText(fight);
  // The fighters of the fight have arrived: the field set-up may run.
  if (BattleScreen != nullptr) BattleScreen->FightersArrived = 1;
  const uint16_t n = r.U16();
  if (n == 0) return;
  const size_t size = r.Left() / n;
  if (size < 20) return;
  const int32_t ownId = MapCharacters != nullptr ? MapCharacters->OwnId() : 0;
  for (uint16_t u = 0; u < n && r.Has(size); ++u) {
    const int32_t id = r.I32();
    const uint8_t camp = r.U8();
    r.U8();  // row
    r.U8();  // column
    const uint8_t direction = r.U8();
    if (id == ownId && id != 0) {
      fight.Own().Camp = camp;
      fight.Own().Direction = direction;
      fight.NoteCamp(camp);
    }
    r.Skip(size - 8);
  }
}
