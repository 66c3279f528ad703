// The server's answers to gathering work: a work step's result (100) and
// the resources left in the work zones (101, 109). A zone running dry ends
// the work in hand.
#include <string>

#include "chars/gk_role.h"
#include "features/housing/tev_work.h"
#include "platform/errors.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_cursor.h"
#include "windows/gk_noteform.h"

namespace {

void WorkNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The catches a work step's answer leaves alone.
bool IsIgnoredCatch(uint16_t id) {
  constexpr uint16_t kFirsts[] = {11180, 12181, 13105, 14095, 15119, 18120};
  for (uint16_t first : kFirsts)
    if (id >= first && id <= first + 4) return true;
  return false;
}

// The step's skill values: the level byte and experience of the life skill.
void StoreWorkSkill(uint8_t index, uint8_t level, int32_t exp) {
  if (OwnRole == nullptr || index >= std::size(OwnRole->CommonSkills)) return;
  OwnRole->CommonSkills[index] = CommonSkillEntry{level, exp};
}

// A zone ran dry: the cursor lets go of the work and no step is pending.
void EndWorkInHand() {
  if (GameCursor != nullptr) GameCursor->SetMode(0);
  if (OwnRole != nullptr) OwnRole->RunningWorkKind = 0;
}

}  // namespace

void Tgk_StageCtrl::HandleWorkResult(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t item = r.U16();
  const uint8_t count = r.U8(), skill = r.U8(), level = r.U8();
  const int32_t exp = r.I32();
  if (IsIgnoredCatch(item)) return;
  if (count != 0) {
    const uint16_t index = ItemIndexOfId(item);
    const std::string name = index != 0 && index <= 30000 ? ItemTable[index].Name() : std::string();
    WorkNotice(("得到 " + name).substr(0, 69));
    if (OwnRole != nullptr) {
      for (uint8_t i = 0; i < count; ++i) OwnRole->AddItem(item, 0, index != 0 && index <= 30000 ? ItemTable[index].FullValue() : 0, 0);
      StoreWorkSkill(skill, level, exp);
      if (GameCursor != nullptr && GameCursor->Mode == 0) OwnRole->RefreshQuickSlot(GameCursor->QuickSlot);
      if (OwnRole->AutoWorkMode == 1 && OwnRole->RunningWorkKind == 0) OwnRole->StartAutoWork(1);
    }
    return;
  }
  const int32_t kind = GatheringWork != nullptr ? GatheringWork->WorkKind : 0;
  switch (kind) {
    case 1:
      WorkNotice("好硬的木头,手都长水泡了...");
      break;
    case 2:
      WorkNotice("鱼都不吃饵,等到快睡着...");
      break;
    case 3:
      WorkNotice("好难挖,手都长水泡了...");
      break;
    case 4:
      if (GatheringWork->TargetKind == 4) {
        WorkNotice("采集种子失败");
      } else {
        WorkNotice("耕种失败");
        if (OwnRole != nullptr) {
          if (item == 44201)
            OwnRole->ContinueAutoWork(1);
          else
            OwnRole->StartAutoWork(1);
        }
      }
      break;
    default:
      WorkNotice("工作失败");
      break;
  }
  StoreWorkSkill(skill, level, exp);
}

void Tgk_StageCtrl::HandleZoneAmounts(const std::string& payload) {
  MessageReader r(payload);
  while (!r.AtEnd()) {
    const uint8_t kind = r.U8(), zone = r.U8();
    const int32_t amount = r.I32();
    if (amount < 0 || amount > 65535) throw RangeError("zone amount out of range");
    if (GatheringWork != nullptr) GatheringWork->SetZoneAmount(kind, zone, amount);
    if (amount != 0) continue;
    EndWorkInHand();
    if (OwnRole != nullptr) {
      if (OwnRole->AutoWorkMode != 0) OwnRole->ContinueAutoWork(1);
      if (GameCursor != nullptr) OwnRole->RefreshQuickSlot(GameCursor->QuickSlot);
    }
  }
}

void Tgk_StageCtrl::HandleZoneGroups(const std::string& payload) {
  MessageReader r(payload);
  while (!r.AtEnd()) {
    const uint8_t kind = r.U8(), n = r.U8();
    for (uint8_t i = 0; i < n; ++i) {
      const uint8_t zone = r.U8(), amount = r.U8();
      if (GatheringWork != nullptr) GatheringWork->SetZoneAmount(kind, zone, amount);
      if (amount == 0) EndWorkInHand();
    }
  }
}

void Tgk_StageCtrl::HandlePlotStates(const std::string& payload) {
  MessageReader r(payload);
  while (!r.AtEnd()) {
    const uint8_t plot = r.U8(), state = r.U8();
    if (GatheringWork != nullptr && !GatheringWork->SetPlotState(plot, state))
      throw RangeError("farm plot out of range");
  }
}

void Tgk_StageCtrl::HandlePlotInfo(const std::string& payload) {
  MessageReader r(payload);
  for (size_t plot = 1; !r.AtEnd(); ++plot) {
    if (plot > 20) throw RangeError("more than 20 farm plots");
    const uint8_t state = r.U8();
    const uint16_t seed = r.U16();
    const uint8_t seconds = r.U8();
    if (GatheringWork == nullptr) continue;
    // A child's plot keeps the seed it has.
    if (GatheringWork->PlotOwner[plot] > TTev_Work::KidIdOffset && GatheringWork->PlotSeed[plot] != 0) continue;
    GatheringWork->PlotState[plot] = state;
    GatheringWork->PlotSeed[plot] = seed;
    GatheringWork->PlotGrowthMs[plot] = seconds * 1000u;
  }
}
