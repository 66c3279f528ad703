// The server's answers to gathering work: a work step's result (100), the
// resources left in the work zones (101, 109), sowing (102), the farm plots
// (103, 108) and a tool's wear (105). A zone running dry or a tool breaking
// ends the work in hand.
#include <string>

#include "chars/gk_man.h"
#include "autopanel/tform3.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/family/mir_kidmanager.h"
#include "features/housing/tev_work.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_cursor.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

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

// A zone ran dry: the cursor lets go of the work and no step is pending.
void EndWorkInHand() {
  if (GameCursor != nullptr) GameCursor->SetMode(0);
  if (OwnRole != nullptr) OwnRole->RunningWorkKind = 0;
}

// The work in hand stops altogether: no target, the cursor free, the scene
// not working and no step pending.
void StopWorkInHand() {
  if (GatheringWork != nullptr) GatheringWork->CurrentZone = 0;
  if (GameCursor != nullptr) GameCursor->SetMode(0);
  if (GameScene != nullptr) GameScene->WorkRunning = 0;
  if (OwnRole != nullptr) OwnRole->RunningWorkKind = 0;
}

std::string WorkItemName(uint16_t id) {
  const uint16_t index = ItemIndexOfId(id);
  return index != 0 && index <= 30000 ? ItemTable[index].Name() : std::string();
}

// The advanced tools: one breaking hands the work to another carried one.
constexpr uint16_t kAdvancedTools[] = {45204, 45211, 45251, 45259, 45266, 45302, 45311, 45318, 45354};

bool IsAdvancedTool(uint16_t id) {
  for (uint16_t t : kAdvancedTools)
    if (t == id) return true;
  return false;
}

// The first advanced tool the role still carries free; 0 for none.
uint16_t FindCarriedAdvancedTool(const Tgk_Role& role) {
  for (uint16_t t : kAdvancedTools)
    if (role.CountFreeItem(t) > 0) return t;
  return 0;
}

// The entry of the worn tool: the one in use (state 4) first, else any other
// holding the item with its old extra byte.
InventoryEntry* FindWornTool(Tgk_Role& role, uint16_t id, uint16_t key, uint8_t extra) {
  const int page = ItemPage(id);
  if (page < 1 || page > 5) return nullptr;
  InventoryPage& p = role.Pages[page - 1];
  InventoryEntry* other = nullptr;
  for (int32_t i = 0; i < p.Length && i < InventoryPage::Capacity; ++i) {
    InventoryEntry& e = p.Entries[i];
    if (e.ItemId != id || e.SecondKey != key || e.Extra != extra) continue;
    if ((e.State & 0x7F) == 4) return &e;
    if (other == nullptr) other = &e;
  }
  return other;
}

// Whether any inventory entry holds the item, whatever its state.
bool CarriesItem(const Tgk_Role& role, uint16_t id) {
  for (const InventoryPage& p : role.Pages)
    for (int32_t i = 0; i < p.Length && i < InventoryPage::Capacity; ++i)
      if (p.Entries[i].ItemId == id) return true;
  return false;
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
    TTev_Work::WorkResult(item, count, exp, level, skill);
    if (OwnRole != nullptr) {
      if (GameCursor != nullptr && GameCursor->Mode == 0) OwnRole->RefreshQuickSlot(GameCursor->QuickSlot);
      if (OwnRole->AutoWorkMode == 1 && OwnRole->RunningWorkKind == 0) OwnRole->StartAutoWork(1);
    }
    return;
  }
  const int32_t kind = GatheringWork != nullptr ? GatheringWork->ShownKind : 0;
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
      if (AutoPanel != nullptr) AutoPanel->ComposeFailed();
      break;
  }
  TTev_Work::WorkResult(0, 0, exp, level, skill);
}

void Tgk_StageCtrl::HandleZoneAmounts(const std::string& payload) {
  MessageReader r(payload);
  while (!r.AtEnd()) {
    const uint8_t kind = r.U8(), zone = r.U8();
    const int32_t amount = r.I32();
    if (amount < 0 || amount > 65535) throw RangeError("zone amount out of range");
    if (GatheringWork != nullptr) GatheringWork->SetZoneOpen(kind, zone, static_cast<uint16_t>(amount));
    if (amount != 0) continue;
    // A zone running dry ends the work in hand, whatever zone it was.
    if (GatheringWork != nullptr) GatheringWork->StopWork();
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
      if (GatheringWork != nullptr) GatheringWork->SetZoneOpen(kind, zone, amount);
      if (amount == 0) EndWorkInHand();
    }
  }
}

void Tgk_StageCtrl::HandlePlotStates(const std::string& payload) {
  MessageReader r(payload);
  while (!r.AtEnd()) {
    const uint8_t plot = r.U8(), state = r.U8();
    if (!TTev_Work::ValidPlot(plot)) throw RangeError("farm plot out of range");
    if (GatheringWork != nullptr) GatheringWork->SetPlotState(plot, state);
  }
}

void Tgk_StageCtrl::HandlePlotInfo(const std::string& payload) {
  MessageReader r(payload);
  for (size_t plot = 1; !r.AtEnd(); ++plot) {
    if (plot > 20) throw RangeError("more than 20 farm plots");
    const uint8_t state = r.U8();
    const uint16_t seed = r.U16();
    const uint8_t seconds = r.U8();
    // A child's sown plot keeps what it has.
    if (GatheringWork != nullptr) GatheringWork->SetPlotInfo(static_cast<int32_t>(plot), state, seed, seconds);
  }
}

void Tgk_StageCtrl::HandleSowResult(const std::string& payload) {
  MessageReader r(payload);
  const int32_t owner = r.I32();
  const uint8_t plot = r.U8();
  const uint16_t seed = r.U16();
  const uint8_t result = r.U8();
  switch (result) {
    case 1: {
      if (!TTev_Work::ValidPlot(plot)) throw RangeError("farm plot out of range");
      // The own sown seed leaves the inventory with the plot's sowing.
      if (GatheringWork != nullptr) GatheringWork->SetPlotSeed(static_cast<uint32_t>(owner), plot, seed);
      if (OwnRole == nullptr || owner != OwnRole->Id) return;
      OwnRole->StartAutoWork(2);
      WorkNotice(("种下" + WorkItemName(seed)).substr(0, 68));
      return;
    }
    case 3:
      if (!TTev_Work::ValidPlot(plot)) throw RangeError("farm plot out of range");
      if (GatheringWork != nullptr) GatheringWork->MarkPlotRipe(plot);
      return;
    default:
      WorkNotice("播种失败!");
      return;
  }
}

void Tgk_StageCtrl::HandleToolWear(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t id = r.U16(), key = r.U16();
  const uint8_t oldExtra = r.U8(), newExtra = r.U8();
  if (OwnRole == nullptr) return;
  Tgk_Role& role = *OwnRole;
  const uint8_t heldSlot = GameCursor != nullptr ? GameCursor->QuickSlot : 255;
  if (newExtra != 0) {
    if (InventoryEntry* e = FindWornTool(role, id, key, oldExtra)) {
      // The tool in use returns to free, keeping its price mark.
      if ((e->State & 0x7F) == 4) e->State &= 0x80;
      e->Extra = newExtra;
    }
    if (heldSlot < 8) {
      QuickItemSlot& q = role.QuickSlots[heldSlot];
      if (q.ItemId == id && q.SecondKey == key && q.Extra == oldExtra) q.Extra = newExtra;
      if (GameSettings != nullptr) {
        const int page = GameSettings->ShortcutPageNumber;
        if (page >= 1 && page <= Tgk_GameSet::ShortcutPageCount) {
          QuickItemSlot& kept = GameSettings->ShortcutPageTable[static_cast<size_t>(page - 1)][heldSlot];
          if (kept.ItemId == id && kept.SecondKey == key && kept.Extra == oldExtra) kept.Extra = newExtra;
        }
      }
    }
    return;
  }
  const auto letGo = [] {
    if (GameCursor == nullptr) return;
    GameCursor->CancelHeld();
    GameCursor->QuickSlot = 255;
  };
  if (id == 48036) {
    role.RemoveItem(id, key, heldSlot == 255 ? 0 : 20, oldExtra);
    letGo();
    return;
  }
  WorkNotice((WorkItemName(id) + " 坏掉了!").substr(0, 72));
  if (!role.RemoveItem(id, key, 4, oldExtra) && !role.RemoveItem(id, key, 0, oldExtra)) role.RemoveItem(id, key, 20, oldExtra);
  role.RunningWorkKind = 0;
  const uint16_t index = ItemIndexOfId(id);
  const bool toolKind = index != 0 && index <= 30000 && ItemTable[index].Kind() == 35;
  // With the automatic tool work on, the cursor keeps the tool slot for the
  // next tool.
  const bool autoToolWork = GameCursor != nullptr && GameCursor->AutoToolWork != 0;
  if (toolKind && id != 45005 && !autoToolWork) letGo();
  if (IsAdvancedTool(id)) {
    if (const uint16_t next = FindCarriedAdvancedTool(role)) {
      if (GameCursor != nullptr) GameCursor->SetMode(63);
      if (GameScene != nullptr) {
        GameScene->WorkStart = FrameNow;
        GameScene->WorkRunning = 1;
      }
      if (AdvancedSkillState != nullptr)
        AdvancedSkillState->RestartWork(next, AdvancedSkillState->WorkMode, FrameNow);
      return;
    }
    // The gathering is over: the advanced-skill work state idle and the
    // role's automatic-work flag off.
    StopWorkInHand();
    if (AdvancedSkillState != nullptr) AdvancedSkillState->SetWorkState(1);
    role.AutoWorkState = 0;
    return;
  }
  if (!role.StartAutoWork(2)) StopWorkInHand();
}

void Tgk_StageCtrl::PutItemOnShortcuts(uint16_t itemId, int32_t count) {
  if (OwnRole == nullptr || count < 1) return;
  const int page = ItemPage(itemId);
  if (page < 1 || page > 4) return;
  const int16_t shownPage = GameSettings != nullptr ? GameSettings->ShortcutPageNumber : 1;
  const InventoryPage& p = OwnRole->Pages[page - 1];
  for (int32_t i = 0; i < p.Length && i < InventoryPage::Capacity && count > 0; ++i) {
    const InventoryEntry& e = p.Entries[i];
    // A free entry; on the third page one laid out for use (state 4) too.
    const bool free = (e.State & 0x7F) == 0 || (page == 3 && e.State == 4);
    if (e.ItemId != itemId || !free) continue;
    OwnRole->PutOnQuickSlot(page, i);
    --count;
  }
  // Placing may have turned the bar: the page is kept and the one shown
  // before comes back.
  if (ControlBar != nullptr) ControlBar->SaveShortcutPage();
  if (GameSettings != nullptr) GameSettings->ShortcutPageNumber = shownPage;
  if (ControlBar != nullptr) ControlBar->LoadShortcutPage();
}

void Tgk_StageCtrl::CheckGatheringTools(uint16_t itemId) {
  constexpr uint16_t kGatherTools[] = {45001, 45007, 45010, 45401, 45403, 45421, 45423};
  bool gatherTool = false;
  for (uint16_t t : kGatherTools) gatherTool = gatherTool || t == itemId;
  AskGatheringTools(gatherTool);
}

void Tgk_StageCtrl::AskGatheringTools(bool toolRequests) {
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  if (own == nullptr || OwnRole == nullptr || AdvancedSkillState == nullptr || AdvancedSkillState->GatherKind == 0)
    return;
  const uint8_t state = own->ActionState;
  if (state < 3 || state > 5) return;
  constexpr uint16_t kBait = 28007;
  bool onBar = false;
  for (const QuickItemSlot& q : OwnRole->QuickSlots) onBar = onBar || q.ItemId == kBait;
  if (!onBar) {
    if (CarriesItem(*OwnRole, kBait))
      PutItemOnShortcuts(kBait, 400);
    else if (GameSender != nullptr)
      GameSender->SendGatherToolRequest(4);
  }
  if (!toolRequests || GameSender == nullptr) return;
  // The tool each action needs and the request that asks for it.
  struct NeededTool {
    uint8_t state;
    uint16_t tool;
    uint8_t request;
  };
  constexpr NeededTool kNeeded[] = {{3, 45010, 2}, {4, 45001, 3}, {5, 45007, 1}};
  for (const NeededTool& n : kNeeded)
    if (n.state == state && !CarriesItem(*OwnRole, n.tool)) GameSender->SendGatherToolRequest(n.request);
}
