// The stage's test of the special staff characters.
#include <algorithm>
#include <array>

#include "chars/gk_role.h"
#include "stage/gk_stagectrl.h"

namespace {

constexpr std::array<int32_t, 4> kGmSpecialIds = {1050, 1051, 1052, 1069};

}  // namespace

bool Tgk_StageCtrl::IsGmSpecialKind(int32_t id) const {
  if (GameMasterMode == 0) return false;
  if (id == 0) id = OwnRole != nullptr ? OwnRole->Id : 0;
  return std::find(kGmSpecialIds.begin(), kGmSpecialIds.end(), id) != kGmSpecialIds.end();
}
