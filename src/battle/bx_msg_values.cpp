// Single values of fighters: the action mode (222), the points of scoring
// battles (224) and entries of the status table (225).
#include "battle/bx_fight.h"
#include "battle/bx_messages.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_sender.h"
#include "chars/gk_role.h"

namespace {

constexpr int32_t kValueGuardianKind = 38179;

void ActionMode(TBX_Fight& f, MessageReader& r) {
  const int32_t id = r.I32();
  const uint8_t mode = r.U8();
  // An id that matches no fighter is ignored. FlightResult later reads the mode stored here to
  // decide whether to send 222.
  if (Human* h = BattleFighterOf(f, id)) h->ActionResult = mode;
}

void Points(TBX_Fight& f, MessageReader& r) {
  // The record count comes from the payload size: 20 bytes hold two records of 8, and the last 4
  // bytes are not read.
  const size_t n = r.Left() / 8;
  for (size_t u = 0; u < n; ++u) {
    const int32_t id = r.I32();
    const int32_t value = r.I32();
    if (Human* h = BattleFighterOf(f, id)) h->StatusMark = value;
  }
}

// Status 10 ended while the own fighter acts automatically through its
// guardian: it gets its camp back.
void CampBackAfterStatus10(TBX_Fight& f) {
  Human& own = f.People[0];
  // LinkedSlot is checked against the table here because the next line indexes Npcs with it.
  if (f.AutoActionOn == 0 || own.LinkedSlot < 0 || own.LinkedSlot >= TBX_Fight::SlotCount) return;
  if (f.Npcs[own.LinkedSlot].Number != kValueGuardianKind) return;
  own.Camp = own.SavedCamp;
  SendBattleCommand(214, 0, 0);
  f.AutoActionOn = 0;
}

void StatusEntries(TBX_Fight& f, MessageReader& r) {
  const size_t n = r.Left() / 7;
  for (size_t u = 0; u < n; ++u) {
    const int32_t id = r.I32();
    const uint8_t k = r.U8();
    // Values travel with 30000 added, so 30005 means 5 and 29990 means -10. The lowest result,
    // -30000, fits 16 bits, but the highest, 35535, does not, hence the upper check below.
    const int32_t v = static_cast<int32_t>(r.U16()) - 30000;
    // The throw ends the whole message, while entries handled before it stay applied.
    if (k > 27 || v > 32767) throw RangeError("status entry out of range");
    if (IsNpcFighterId(id)) {
      const int32_t slot = BattleNpcSlot(f, id);
      if (slot < 0) continue;
      Human& h = f.Npcs[slot];
      if (f.BattleKind == 9 || (h.Number >= 57000 && h.Number <= 57038)) continue;
      h.StatusValues[k] = static_cast<int16_t>(v);
      continue;
    }
    const int32_t slot = BattlePersonSlot(f, id);
    if (slot < 0) continue;
    f.People[slot].StatusValues[k] = static_cast<int16_t>(v);
    if (k == 10 && v == 0) CampBackAfterStatus10(f);
    // The own role keeps a copy of the same value, so both are written together.
    if (id == BattleOwnCharId() && OwnRole != nullptr) OwnRole->StatusCounters[k] = static_cast<int16_t>(v);
    f.RoleChanged = 1;
  }
}

}  // namespace

void HandleFighterValues(TBX_Fight& f, uint8_t type, MessageReader& r) {
  switch (type) {
    case 222: ActionMode(f, r); break;
    case 224: Points(f, r); break;
    case 225: StatusEntries(f, r); break;
    default: break;
  }
}
