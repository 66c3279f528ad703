// The ground messages that need no ground list: a player's rights over the
// own character's picking from its corpse.
#include "chars/gk_player.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "windows/gk_noteform.h"

void Tgk_StageCtrl::HandleCorpseRights(const std::string& payload) {
  MessageReader r(payload);
  const int32_t id = r.Id();
  const uint8_t kind = r.U8();
  if (PlayerRoster == nullptr || MessageLog == nullptr) return;
  const Tgk_Player* p = PlayerRoster->GetByIndex(PlayerRoster->IndexOfId(id));
  if (p == nullptr) return;
  if (kind == 1)
    MessageLog->ShowNotice(p->GetShownName() + "授权你捡取他尸体上的物品", 0);
  else if (kind == 2)
    MessageLog->ShowNotice(p->GetShownName() + "取消授权你捡取他尸体上的物品", 0);
}
