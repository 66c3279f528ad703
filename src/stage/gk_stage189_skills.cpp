// Type 189, the life-skill rows: exploring for resource areas with the
// radar, the workers of an area, the craft and life skills of the own role,
// training, restoring items, repairs between two players and composing at
// the alchemy furnace (with or without a hired servant).
#include <algorithm>
#include <iterator>
#include <string>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/arts/qel_goldstoveform.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/arts/qel_highlevelskillrepair.h"
#include "features/arts/qel_permitworkerform.h"
#include "features/arts/qel_radar.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "platform/errors.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/color_markup.h"
#include "ui/form_closing.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_grid.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"

namespace {

// Handles the life-skill rows by reading each body in wire order and applying it to the own role,
// a window or AdvancedSkillState. In a repair between two players, RepairPending tells which side
// this client is on: set on the one who asked to repair, clear on the owner of the item. The
// request sets up the flags and window, the item, crystal and money rows fill the window, and an
// answer or a failed step ends the repair. Composing adds the items first, then settles the
// servant or the remaining count, and then lets the furnace window go on. Lists are read while a
// whole record is left, so a trailing fragment is ignored.
void SkillNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// A known player's name as it may be drawn; empty for one not in the roster.
std::string RosterName(int32_t id) {
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
  return p != nullptr ? PlainPlayerText(p->GetName()) : std::string();
}

// Taken from the array in the role, so the reading loop follows if its size changes.
constexpr size_t kCraftEntries = sizeof(Tgk_Role::CraftSkills) / sizeof(CraftSkillEntry);

// Before the own role exists this is false for every id, so a message is then treated as another
// player's.
bool IsOwnId(int32_t id) { return OwnRole != nullptr && OwnRole->Id == id; }

// The repair ends: both flags cleared, the window freed.
void EndRepair() {
  if (AdvancedSkillState != nullptr) {
    AdvancedSkillState->RepairPending = 0;
    AdvancedSkillState->SelfRepair = 0;
  }
  Tqel_HighLevelSkillRepair::CloseForm();
}

// Used when the ok byte of an item, crystal or payment row is not 1: one failed step ends the
// whole repair.
void CancelRepair() {
  SkillNotice("对方已取消要修复");
  EndRepair();
}

}  // namespace

// Kinds 2 and 3 are refusals decided by the first byte alone. The level, direction and area are
// read only for kind 1, the one answer that opens the radar.
void Tgk_StageCtrl::HandleRadarResult(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t kind = r.U8();
  if (kind == 2) return SkillNotice("已经没有资源可探勘了");
  if (kind == 3) return SkillNotice("你目前的资源区已经有3个了 不能在探勘了");
  if (kind != 1) return;
  const uint8_t level = r.U8();
  const uint8_t direction = r.U8();
  const uint16_t area = r.U16();
  // An answer pointing nowhere is dropped.
  if (!Tqel_Radar::ValidDirection(direction)) return;
  // The window is fetched after the direction check, so a dropped answer does not open the radar.
  Tqel_Radar* radar = EnsureHeldForm(RadarWindow);
  radar->OpenTick = FrameNow;
  radar->StepTick = FrameNow;
  // Levels above 5 count as 5, so 9 is stored as 5.
  radar->Level = level <= 5 ? level : 5;
  radar->AreaId = area;
  radar->SetDirection(direction);
}

void Tgk_StageCtrl::HandleResourceAreaList(uint8_t, const std::string& body) {
  // The manager is created on demand because this list may come before anything else has needed
  // it.
  if (WorldObjectList == nullptr) WorldObjectList = new TMir_ItemNpcManager();
  WorldObjectList->UpdateResourceAreas(body);
}

// The id and area matter only for result 1. The area is stored on the own role when the id is its
// own; for another player there is just a notice, which starts without a name if that player is
// not in the roster.
void Tgk_StageCtrl::HandleWorkerAuthorised(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t id = r.I32();
  const uint8_t result = r.U8();
  const uint16_t area = r.U16();
  switch (result) {
    case 1:
      if (IsOwnId(id)) {
        OwnRole->AuthorisedArea = area;
        SkillNotice("你已被授权在此资源区工作");
      } else {
        SkillNotice(RosterName(id) + "已被授权使用此资源区");
      }
      return;
    case 2: return SkillNotice("人数已满 授权失败");
    case 3: return SkillNotice("被授权人技能不足 授权失败");
    case 4: return SkillNotice("对方在别的资源区已被授权 一个人只能被授权一个工作区");
    default: return;
  }
}

void Tgk_StageCtrl::HandleCraftSkills(uint8_t, const std::string& body) {
  MessageReader r(body);
  // At most the 16 entries the role holds; a longer list keeps its first 16.
  for (size_t i = 0; i < kCraftEntries && r.Has(8); ++i) {
    CraftSkillEntry e;
    e.Category = r.U8();
    e.Skill = r.U8();
    e.Level = r.U16();
    e.Exp = r.I32();
    if (OwnRole != nullptr) OwnRole->CraftSkills[i] = e;
  }
}

// Changes the level of a radar that already exists and does not open one.
void Tgk_StageCtrl::HandleRadarSignal(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t level = r.U8();
  if (RadarWindow != nullptr) RadarWindow->Level = level <= 5 ? level : 5;
}

void Tgk_StageCtrl::HandleAdvancedWork(uint8_t, const std::string& body) {
  if (AdvancedSkillState != nullptr) AdvancedSkillState->ApplyGatherResult(body, FrameNow);
}

void Tgk_StageCtrl::HandleCraftSkillDeleted(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t category = r.U8();
  const uint8_t skill = r.U8();
  if (OwnRole != nullptr) OwnRole->DeleteCraftSkill(category, skill);
}

void Tgk_StageCtrl::HandleSkillTraining(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t category = r.U8();
  const uint8_t skill = r.U8();
  const uint8_t level = r.U8();
  const int32_t exp = r.I32();
  const uint16_t energy = r.U16();
  if (OwnRole == nullptr) return;
  // Category and skill together identify an entry, and the first match ends the search. A skill
  // not in the list changes no entry, but the energy below is still applied.
  for (CraftSkillEntry& c : OwnRole->CraftSkills)
    if (c.Category == category && c.Skill == skill) {
      c.Exp = exp;
      c.Level = level;
      break;
    }
  OwnRole->SetAttribute(22, energy);
  // Training stops below the minimum; energy exactly equal to it goes on.
  if (energy < MinTrainingEnergy) {
    if (AdvancedSkillState != nullptr) AdvancedSkillState->TrainingActive = 0;
    SkillNotice("精不足 无法修炼");
  }
  if (GameCursor != nullptr && GameCursor->Mode != 0) SkillNotice("进阶技能 修练中...");
}

// Fills two places from one list of ids: the names in the permit window and the worker ids of the
// area object. The object may be unknown here, and the names are then still shown.
void Tgk_StageCtrl::HandleAreaWorkers(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t area = r.U16();
  Tqel_PermitWorkerForm* window = EnsureHeldForm(PermitWindow);
  // Each message is the whole list of the area: it replaces the names shown.
  window->WorkerNames.clear();
  TMir_ItemNpc* object = WorldObjectList != nullptr
                             ? WorldObjectList->GetByIndex(WorldObjectList->IndexOfId(area, TMir_ItemNpc::ResourceArea))
                             : nullptr;
  // Cleared first so that a shorter list leaves no worker of the previous one behind.
  if (object != nullptr) object->Workers.fill(0);
  // A worker picked from this window is authorised for this area.
  if (CommandBar != nullptr) CommandBar->WorkersArea = area;
  // The position in the message is the slot in the area. With five ids the fifth gets no slot,
  // though its name is still listed. An id outside the roster takes its slot but adds no name.
  for (size_t i = 0; r.Has(4); ++i) {
    const int32_t id = r.I32();
    // The area keeps four workers.
    if (object != nullptr && i < object->Workers.size()) object->Workers[i] = static_cast<uint32_t>(id);
    const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
    if (p != nullptr) window->WorkerNames.push_back(PlainPlayerText(p->GetName()));
  }
  window->ShowForm();
}

void Tgk_StageCtrl::HandleRestoreResult(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t result = r.U8();
  // The result chooses the notice and nothing else: the removal and the additions below run in
  // either case.
  SkillNotice(result == 1 ? "还原成功" : "还原失败");
  if (OwnRole == nullptr) return;
  // The item of the restore list's chosen row leaves the inventory.
  if (const Tqel_HighLevelSkill::RestoreCandidate* s =
          AdvancedSkillState != nullptr ? AdvancedSkillState->ChosenRestore() : nullptr) {
    // The second call, with 20 in place of 0, is made only if the first removed nothing, so at
    // most one of the two takes an item away.
    if (!OwnRole->RemoveItem(s->ItemId, s->SecondKey, 0, s->Extra)) OwnRole->RemoveItem(s->ItemId, s->SecondKey, 20, s->Extra);
  }
  // Each item takes 5 bytes, so 12 bytes add two items and the last 2 are ignored.
  while (r.Has(5)) {
    const uint16_t item = r.U16();
    const uint16_t key = r.U16();
    const uint8_t extra = r.U8();
    OwnRole->AddItem(item, key, extra, 0);
  }
}

// Opens the repair window on both sides. For the own id the flags are left alone, because
// HandleRepairAnswer later reads RepairPending to know that this side asked.
void Tgk_StageCtrl::HandleRepairRequest(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t id = r.NonNegative();
  r.NonNegative();
  if (!IsOwnId(id)) {
    SkillNotice(RosterName(id) + "要修复你的物品");
    // Another player repairs: this side is the owner whatever an earlier
    // repair of its own left in the flags.
    if (AdvancedSkillState != nullptr) {
      AdvancedSkillState->RepairPending = 0;
      AdvancedSkillState->SelfRepair = 0;
    }
  }
  EnsureHeldForm(RepairWindow)->ShowRepair();
}

void Tgk_StageCtrl::HandleRepairItem(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  const uint16_t item = r.U16();
  const uint16_t key = r.U16();
  const uint8_t extra = r.U8();
  const uint8_t ok = r.U8();
  // Tested before the window, so a cancelled step clears the repair flags even when no window is
  // open.
  if (ok != 1) return CancelRepair();
  if (RepairWindow == nullptr) return;
  // 12 the item to repair (with its recipe), 13 a crystal.
  if (sub == 12) {
    RepairWindow->RepairSlot->AddItemToPage(1, item, key, extra, 0);
    RepairWindow->TakeRecipe(item);
  } else {
    RepairWindow->CrystalGrid->AddItemToPage(1, item, key, extra, 0);
  }
}

// This body has no ok byte, so unlike rows 12, 13 and 15 it cannot cancel the repair.
void Tgk_StageCtrl::HandleRepairMaterialOut(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t item = r.U16();
  const uint16_t key = r.U16();
  const uint8_t extra = r.U8();
  if (RepairWindow != nullptr) RepairWindow->CrystalGrid->RemoveItem(item, key, extra, 1, -1);
}

void Tgk_StageCtrl::HandleRepairCrystal(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t action = r.U8();
  const uint16_t item = r.U16();
  const uint16_t key = r.U16();
  const uint8_t extra = r.U8();
  const uint8_t ok = r.U8();
  if (ok != 1) return CancelRepair();
  if (RepairWindow == nullptr) return;
  // Action 1 puts the item into the payment grid and 2 takes it out; other values change nothing.
  if (action == 1) RepairWindow->PaymentGrid->AddItemToPage(1, item, key, extra, 0);
  if (action == 2) RepairWindow->PaymentGrid->RemoveItem(item, key, extra, 1, -1);
}

void Tgk_StageCtrl::HandleRepairValue(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t value = r.I32();
  if (RepairWindow != nullptr) RepairWindow->MoneyEditor->SetText(std::to_string(value));
}

void Tgk_StageCtrl::HandleRepairAnswer(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t id = r.NonNegative();
  const uint8_t answer = r.U8();
  // Taken once, before any case clears the flag, so that the notices below still know which side
  // this is.
  const bool asked = AdvancedSkillState != nullptr && AdvancedSkillState->RepairPending != 0;
  switch (answer) {
    case 1:
      // While the repair window is open the asking side keeps its flags, since its own agreement
      // is still to come. The owner's side clears them at once. Neither branch closes the window.
      if (asked) {
        SkillNotice("对方已同意要你修复");
        // The own agreement already closed the window: the repair is done
        // on this side too, and the next one starts from clear flags.
        if (RepairWindow == nullptr && AdvancedSkillState != nullptr) {
          AdvancedSkillState->RepairPending = 0;
          AdvancedSkillState->SelfRepair = 0;
        }
      } else {
        SkillNotice("对方已同意要修复");
        if (AdvancedSkillState != nullptr) {
          AdvancedSkillState->RepairPending = 0;
          AdvancedSkillState->SelfRepair = 0;
        }
      }
      return;
    case 2:
      // The owner's side gets the notice whatever the id is. The asking side gets one only when
      // the other player refused; its own refusal coming back ends the repair silently.
      if (!asked)
        SkillNotice("对方已取消要修复");
      else if (!IsOwnId(id))
        SkillNotice("对方已拒绝要你修复");
      return EndRepair();
    case 3:
      if (!IsOwnId(id)) SkillNotice("对方断线 停止修复");
      return EndRepair();
    default:
      return;
  }
}

void Tgk_StageCtrl::HandlePracticeResult(uint8_t, const std::string& body) {
  if (AdvancedSkillState != nullptr) AdvancedSkillState->ApplyPracticeResult(body, FrameNow);
}

void Tgk_StageCtrl::HandleAlchemyState(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t kind = r.U8();
  const uint16_t level = r.U16();
  const int32_t exp = r.I32();
  if (OwnRole == nullptr) return;
  // HandleComposeResult uses this kind to work out the price of the servant.
  OwnRole->AlchemyKind = kind;
  OwnRole->AlchemyLevel = level;
  OwnRole->AlchemyExp = exp;
}

void Tgk_StageCtrl::HandleStoveStarted(uint8_t, const std::string&) {
  // The start is the local frame time on arrival; the body is not read.
  if (FurnaceWindow != nullptr) FurnaceWindow->CraftStart = FrameNow;
}

// The finished items are added before any check, so the player keeps them even if the run stops
// here for lack of money.
void Tgk_StageCtrl::HandleComposeResult(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t item = r.U16();
  const uint16_t key = r.U16();
  const uint8_t extra = r.U8();
  const uint8_t count = r.U8();
  if (OwnRole != nullptr)
    for (uint8_t i = 0; i < count; ++i) OwnRole->AddItem(item, key, extra, 0);
  Tqel_HighLevelSkill* skill = AdvancedSkillState;
  // A run with a servant is limited by money and leaves CraftCount alone. Without one, each result
  // takes one off the count, which does not go below zero.
  if (skill != nullptr && skill->ServantHired != 0) {
    const int32_t money =
        OwnRole != nullptr ? Tqel_GoldStoveForm::ServantMoney(OwnRole->AlchemyKind, skill->CraftRow) : 0;
    // Money is only compared here, not deducted. At a price of 500, having 500 goes on and 499
    // stops the run, and the return then skips TakeResult.
    if (OwnRole != nullptr && OwnRole->Money < static_cast<uint32_t>(money)) {
      if (FurnaceWindow != nullptr) FurnaceWindow->StopComposing();
      return SkillNotice("雇用仆人状态下 金钱不足");
    }
  } else if (skill != nullptr && skill->CraftCount > 0) {
    --skill->CraftCount;
  }
  // Without the window the items are still kept; the run then ends here.
  if (FurnaceWindow != nullptr) {
    FurnaceWindow->TakeResult(item);
    return;
  }
  // Without the window nothing would continue the run, so the remaining count is dropped. The
  // cursor is reset only if it still has the furnace shape, which leaves a cursor in another mode
  // untouched.
  if (skill != nullptr && skill->ServantHired == 0) skill->CraftCount = 0;
  if (GameCursor != nullptr && GameCursor->Mode == Tqel_GoldStoveForm::CursorShape) {
    GameCursor->SetMode(0);
    GameCursor->SetArmed(false);
  }
}

void Tgk_StageCtrl::HandleMasterySkills(uint8_t, const std::string& body) {
  if (OwnRole == nullptr) return;
  MessageReader r(body);
  // All eleven mastery records cleared, then filled from the records sent
  // (at most eleven). The life skills themselves come with the role record
  // and their practice.
  std::fill(std::begin(OwnRole->MasterySkills), std::end(OwnRole->MasterySkills), CommonSkillEntry{});
  for (CommonSkillEntry& e : OwnRole->MasterySkills) {
    // A record is 5 bytes, a level byte and a 32-bit number. Entries not reached stay cleared,
    // unlike the craft skills, where they keep their old values.
    if (!r.Has(5)) break;
    e.Level = r.U8();
    e.Exp = r.I32();
  }
}
