// Small messages of no larger family (an item's effect over a character,
// customer-service chat, three groups of message 190) and the stage
// machine's small helpers.
#include <fstream>
#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "net/gk_commute.h"
#include "platform/data_path.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/color_markup.h"
#include "windows/gk_noteform.h"
#include "windows/wyl_store.h"

namespace {

// Handles short server messages that change one field or call one object and often add a notice,
// and holds a few lookups and text helpers for the stage. The handlers share no state with each
// other; they reach the role, the skill state, the fight and the message log through global
// pointers that may be null. A notice does not depend on the role or skill state being there.
void SmallNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

}  // namespace

void Tgk_StageCtrl::HandleItemEffect(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t item = r.U16();
  r.Skip(3);
  const int32_t id = r.I32();
  if (MapCharacters == nullptr) return;
  if (Tgk_Man* m = MapCharacters->GetById(id)) m->ShowItemEffect(item);
}

void Tgk_StageCtrl::HandleServiceChat(const std::string& payload) {
  MessageReader r(payload);
  r.Skip(1);
  const int32_t sender = r.I32();
  // Another player's words: drawn without colour markup or broken bytes.
  const std::string text = PlainPlayerText(r.Rest());
  // Sender 0 is the system and gets a fixed label; sender 123 gives "<客>123: " before the text.
  const std::string line = sender != 0 ? "<客>" + std::to_string(sender) + ": " + text : "<客>系统: " + text;
  if (MessageLog != nullptr) MessageLog->AddChatLine(line, 7, sender);
}

void Tgk_StageCtrl::HandleNpcSectFlag(uint8_t sub, const std::string& rest) {
  if (sub == 20) {
    if (rest.empty()) return;
    const auto result = static_cast<uint8_t>(rest[0]);
    if (result == 1) {
      if (OwnRole != nullptr) OwnRole->LifelongNpcSect = 1;
      SmallNotice("设定终身NPC门派成功");
    } else if (result == 2) {
      SmallNotice("设定终身NPC门派失败");
    }
    return;
  }
  // Sub 21 sets the mark and 52 clears it, both without a notice; other codes change nothing.
  if (OwnRole != nullptr && (sub == 21 || sub == 52)) OwnRole->LifelongNpcSect = sub == 21 ? 1 : 0;
}

void Tgk_StageCtrl::HandleBuffEnded(uint8_t sub) {
  Tqel_HighLevelSkill* skill = AdvancedSkillState;
  switch (sub) {
    // Four codes end the same bonus, so they share one branch.
    case 24:
    case 25:
    case 26:
    case 29:
      if (skill != nullptr) skill->DoubleProficiency = 0;
      SmallNotice("你的熟练度加倍加成状态 已经结束了");
      return;
    case 27:
      SmallNotice("法国面包饱食度时效已过");
      if (skill != nullptr) skill->KeepFedSatiety = 0;
      return;
    case 28:
      SmallNotice("矿泉水饮水度时效已过");
      if (skill != nullptr) skill->KeepFedWater = 0;
      return;
    default: return;
  }
}

void Tgk_StageCtrl::HandleInlayDone(const std::string& rest) {
  MessageReader r(rest);
  const uint16_t item = r.U16();
  const uint16_t key = r.U16();
  const uint8_t extra = r.U8();
  if (OwnRole != nullptr) OwnRole->AddItem(item, key, extra, 0);
  SmallNotice("武防镶嵌成功");
}

void Tgk_StageCtrl::MarkEscortRobbery() {
  if (CurrentFight != nullptr) CurrentFight->RobberyMark = 1;
}

bool Tgk_StageCtrl::CheckServerListFile() {
  // An empty program directory would give no place to search, so the current directory is used.
  if (DataPath::Find(ProgramDir.empty() ? "." : ProgramDir, "server.ini")) return true;
  if (WarningLog != nullptr) WarningLog->WriteLog("server.ini not found: the server list is empty", true);
  return false;
}

bool Tgk_StageCtrl::IsInEventIds(int32_t id) const {
  for (int32_t e : EventIds)
    if (e == id) return true;
  return false;
}

Tgk_StageCtrl::CardReward Tgk_StageCtrl::FindCardReward(uint8_t key) const {
  // Entries 1 to 5 are searched and entry 0 is not. The first match is returned as a copy, and a
  // default CardReward stands for no match.
  for (size_t i = 1; i <= 5; ++i)
    if (CardRewards[i].Kind == key) return CardRewards[i];
  return {};
}

void Tgk_StageCtrl::OnMoneyButtonClick(int32_t tag) {
  if (tag == 0) GetMallStore()->OpenStore();
}

std::string Tgk_StageCtrl::ShortenName(const std::string& text, bool shorter) {
  const size_t most = shorter ? 5 : 6;
  size_t at = 0;
  while (at < text.size()) {
    // A byte from 0x81 up leads a two-byte character, which is kept or dropped whole. With three
    // such characters and a limit of 5, the cut falls after 4 bytes, since 4 + 2 exceeds 5; with a
    // limit of 6 all three stay. A lead byte at the very end counts as one byte.
    const size_t step = static_cast<uint8_t>(text[at]) >= 0x81 && at + 1 < text.size() ? 2 : 1;
    if (at + step > most) break;
    at += step;
  }
  return text.substr(0, at);
}
