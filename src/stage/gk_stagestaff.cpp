// The stage's test of the special staff characters.
#include <algorithm>

#include "chars/gk_role.h"
#include "stage/gk_stagectrl.h"

bool Tgk_StageCtrl::IsGmSpecialKind(int32_t id) const {
  if (GameMasterMode == 0) return false;
  if (id == 0) id = OwnRole != nullptr ? OwnRole->Id : 0;
  return id != 0 && std::find(GmSpecialIds.begin(), GmSpecialIds.end(), id) != GmSpecialIds.end();
}
