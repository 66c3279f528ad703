// The odd-job and escort-agency messages (71..77): job items, rewards,
// goods consigned between players and the job lists. The two job models are
// made by the NPC menus before the server is asked; a message whose model is
// gone skips the steps that need it.
#include <string>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/housing/trade/vrn_bodygaurdhandle.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "windows/gk_noteform.h"
#include "windows/gk_talkform.h"
#include "windows/vrn_postofficehandle.h"

namespace {

void JobNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string JobItemText(uint16_t itemId) {
  const ItemRecord* r = RoleItemRecord(itemId);
  return r != nullptr ? r->Description() : std::string();
}

void HideJobTalk() {
  if (TalkWindow != nullptr) TalkWindow->SetVisible(false);
}

void AddJobItem(uint16_t itemId, uint16_t key, uint8_t extra) {
  if (OwnRole != nullptr) OwnRole->AddItem(itemId, key, extra, 0);
}

// The 4-byte rewards to the end; a trailing part shorter than 4 is ignored.
std::vector<int32_t> ReadRewards(MessageReader& r) {
  std::vector<int32_t> out;
  while (r.Has(4)) out.push_back(r.I32());
  return out;
}

std::string SignedDelta(uint32_t now, uint32_t before) {
  return std::to_string(static_cast<int64_t>(now) - static_cast<int64_t>(before));
}

}  // namespace

void Tgk_StageCtrl::HandleJobItem(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t id = r.U16(), key = r.U16();
  const uint8_t extra = r.U8();
  AddJobItem(id, key, extra);
  JobNotice("获得打工物品" + JobItemText(id));
}

void Tgk_StageCtrl::HandleJobReward(const std::string& payload) {
  MessageReader r(payload);
  const auto money = static_cast<uint32_t>(r.I32());
  const auto experience = static_cast<uint32_t>(r.I32());
  const auto fame = static_cast<uint32_t>(r.I32());
  HideJobTalk();
  if (CurrentEscort != nullptr) {
    if (OwnRole != nullptr)
      OwnRole->RemoveItem(CurrentEscort->WorkItem.ItemId, CurrentEscort->WorkItem.SecondKey, 0, CurrentEscort->WorkItem.Extra);
    FreeCurrentEscort();
  }
  if (PostOfficeService != nullptr) {
    if (OwnRole != nullptr)
      OwnRole->RemoveItem(PostOfficeService->JobItemId, PostOfficeService->JobItemKey, 0, PostOfficeService->JobItemExtra);
    EndPostOfficeVisit();
  }
  if (OwnRole == nullptr) return;
  JobNotice("获得金钱" + SignedDelta(money, OwnRole->Money));
  JobNotice("获得江湖历练" + SignedDelta(experience, OwnRole->WorldExperience));
  JobNotice("获得名声" + SignedDelta(fame, OwnRole->Fame));
  OwnRole->Money = money;
  OwnRole->Fame = fame;
  OwnRole->WorldExperience = experience;
}

void Tgk_StageCtrl::HandleConsignedGoods(const std::string& payload) {
  std::vector<VRN_BodyGaurdSelfBoj> goods;
  MessageReader r(payload);
  while (!r.AtEnd()) {
    // A record cut short ends the handling: the window is not shown.
    VRN_BodyGaurdSelfBoj g;
    g.Sender = r.Bytes(r.U8());
    g.ItemId = r.U16();
    g.SecondKey = r.U16();
    g.Extra = r.U8();
    goods.push_back(g);
  }
  ShowEscortGoods(goods);
}

void Tgk_StageCtrl::HandleConsignmentSent(const std::string& payload) {
  MessageReader r(payload);
  const int32_t sender = r.I32();
  const uint16_t notify = r.U16();
  r.Skip(3);
  const auto money = static_cast<uint32_t>(r.I32());
  if (OwnRole != nullptr) OwnRole->Money = money;
  if (notify == 0) return;
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(sender) : nullptr;
  // A sender the roster does not know has no name to show.
  if (p == nullptr) return;
  const std::string own = MapCharacters != nullptr ? MapCharacters->OwnCharacter().GetName() : std::string();
  if (p->Name == own || (OwnRole != nullptr && sender == OwnRole->Id)) return;
  JobNotice(p->Name + "托镖给您");
}

void Tgk_StageCtrl::HandleGoodsReceived(const std::string& payload) {
  MessageReader r(payload);
  while (r.Has(5)) {
    const uint16_t id = r.U16(), key = r.U16();
    const uint8_t extra = r.U8();
    AddJobItem(id, key, extra);
  }
  JobNotice("您已成功领取物品");
}

void Tgk_StageCtrl::HandleEscortJobItem(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t id = r.U16(), key = r.U16();
  const uint8_t extra = r.U8();
  const auto money = static_cast<uint32_t>(r.I32());
  AddJobItem(id, key, extra);
  if (OwnRole != nullptr) OwnRole->Money = money;
  FreeCurrentEscort();
  JobNotice("获得打工物品" + JobItemText(id));
}

void Tgk_StageCtrl::HandleJobList(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t kind = r.U8();
  if (kind == 1) {
    if (PostOfficeService == nullptr) return;
    PostOfficeService->Rewards = ReadRewards(r);
    PostOfficeService->ShowJobs();
  } else if (kind >= 2 && kind <= 6) {
    // A job list without a job action running makes one.
    VRN_BodyGaurdHandle* escort = EscortOrNew(VRN_BodyGaurdHandle::ModeJob);
    escort->Rewards = ReadRewards(r);
    escort->ShowJobList();
  }
}
