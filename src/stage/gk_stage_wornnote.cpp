// What a worn piece of the own character changes in a running battle.
#include "battle/bx_fight.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_steps.h"
#include "chars/gk_manmanager.h"
#include "stage/gk_stagectrl.h"

namespace {

constexpr uint16_t kHalvingPiece = 27173;

// The pieces whose wearing changes the battle's table records.
constexpr struct {
  uint16_t Low, High;
} kTablePieces[] = {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099},
                    {15119, 15123}, {15901, 15906}, {18120, 18124}};

bool IsTablePiece(uint16_t id) {
  for (const auto& r : kTablePieces)
    if (id >= r.Low && id <= r.High) return true;
  return false;
}

// The own fighter of the running battle, or null.
Human* OwnFighter(TBX_Fight& f) {
  if (MapCharacters == nullptr) return nullptr;
  Human& h = f.People[0];
  return h.CharId != 0 && h.CharId == MapCharacters->OwnId() ? &h : nullptr;
}

}  // namespace

void Tgk_StageCtrl::ApplyWornItemEffect(uint16_t itemId, uint8_t flag, uint8_t /*extra*/) {
  TBX_Fight* f = CurrentFight;
  if (itemId == kHalvingPiece) {
    // The worn flag follows the piece everywhere; the range only in a
    // battle (a battle's speed message halves it again from the flag).
    Human* h = f != nullptr ? OwnFighter(*f) : nullptr;
    if (flag == 0) {
      RangeHalving.On = 1;
      RangeHalving.StateNumber = kHalvingPiece;
      if (h != nullptr) {
        RangeHalving.SavedRange = h->Range;
        if (h->Range > 1) h->Range = static_cast<uint8_t>(h->Range / 2);
      }
    } else if (flag == 1) {
      RangeHalving.On = 0;
      if (h != nullptr) {
        h->Range = static_cast<uint8_t>(RangeHalving.SavedRange);
        RangeHalving.SavedRange = 0;
      }
    }
    return;
  }
  if (flag == 0 && f != nullptr && IsTablePiece(itemId)) InitTables(*f);
}
