// The own character's walks after its group leader, by map kind, and its
// reach of another character.
#include "chars/gk_manmanager.h"

#include <cstdlib>

#include "world/map/gk_mapctrl.h"

namespace {

// Walks the own character straight to a point, with no route planned and PathState set to -1, and
// tests by distance alone whether another character is near enough.
void WalkOwnStraight(Tgk_ManManager& roster, int32_t x, int32_t y) {
  if (roster.OwnMan == nullptr) return;
  roster.PathState = -1;
  roster.PathTargetX = x;
  roster.PathTargetY = y;
  roster.OwnMan->WalkTo(x, y);
}

}  // namespace

void Tgk_ManManager::WalkToGroundMap(int32_t x, int32_t y) { WalkOwnStraight(*this, x, y); }
void Tgk_ManManager::WalkToSceneMap(int32_t x, int32_t y) { WalkOwnStraight(*this, x, y); }
void Tgk_ManManager::WalkToLayoutMap(int32_t x, int32_t y) { WalkOwnStraight(*this, x, y); }

bool Tgk_ManManager::CanReachMan(int32_t id) {
  const Tgk_Man* own = OwnMan;
  const Tgk_Man* other = GetById(id);
  if (own == nullptr || other == nullptr || own->MapNumber != other->MapNumber) return false;
  // A cell size of zero or less falls back to 16, which also keeps the divisions below valid.
  const int32_t cell = Tgk_MapCtrl::CellSize() > 0 ? Tgk_MapCtrl::CellSize() : 16;
  const int64_t dx = std::llabs(static_cast<int64_t>(own->X) - other->X) / cell;
  const int64_t dy = std::llabs(static_cast<int64_t>(own->Y) - other->Y) / cell;
  // With 16-pixel cells, 703 pixels across is 43 cells and passes; 704 is 44 and fails.
  return dx <= 43 && dy <= 32;
}
