#include "battle/bx.h"
#include "battle/bx_commands.h"
#include "battle/bx_fight.h"

namespace {

void SeeInput(TBX::InputSeen& seen, char kind, int32_t x, int32_t y, uint16_t key, uint8_t extra) {
  seen.Kind = kind;
  seen.X = x;
  seen.Y = y;
  seen.Key = key;
  seen.Extra = extra;
  ++seen.Count;
}

}  // namespace

void TBX::KeyDown(uint16_t key, uint8_t shiftA) { SeeInput(LastInput, 'k', 0, 0, key, shiftA); }
void TBX::KeyUp(uint16_t key) { SeeInput(LastInput, 'u', 0, 0, key, 0); }
void TBX::PressAt(int32_t x, int32_t y, uint8_t button) {
  SeeInput(LastInput, 'p', x, y, 0, button);
  if (CurrentFight != nullptr && button <= 1) SelectBattleTarget(*CurrentFight, x, y, button);
}
void TBX::ReleaseAt(int32_t x, int32_t y, uint8_t button) {
  SeeInput(LastInput, 'r', x, y, 0, button);
  if (CurrentFight != nullptr) EndPointerPress(*CurrentFight);
}
void TBX::MoveTo(int32_t x, int32_t y) {
  SeeInput(LastInput, 'm', x, y, 0, 0);
  if (CurrentFight != nullptr) PointerMoved(*CurrentFight, x, y);
}
void TBX::DblClick() { SeeInput(LastInput, 'd', 0, 0, 0, 0); }
void TBX::ArtHotKey(uint16_t key) { SeeInput(LastInput, 'a', 0, 0, key, 0); }
void TBX::SecondHotKey(uint16_t key) { SeeInput(LastInput, 'c', 0, 0, key, 0); }
