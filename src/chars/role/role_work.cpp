// Work and compose tools used on the map: the cursor targets a point or a
// station, a work click the work engine accepts starts a work step, and a
// tool's steps repeat at the same point (automatic work) until the items
// run out or the player cancels.
#include <algorithm>
#include <initializer_list>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/housing/mir_itemnpc.h"
#include "features/housing/tev_work.h"
#include "features/ships/mir_boatmanager.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "windows/compose_window_form.h"
#include "windows/tev_comchooseform1.h"
#include "windows/tev_comchooseform2.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"

namespace {

bool WorkIdIn(int32_t id, std::initializer_list<int32_t> ids) {
  for (int32_t i : ids)
    if (i == id) return true;
  return false;
}

struct HeldToolRow {
  uint8_t kind;
  std::initializer_list<int32_t> ids;
};

// An id found in no row gives 0, which SetHeldTool takes as no tool. For example 45022 gives 3 and
// 45403 gives 201.
uint8_t HeldToolKindOf(int32_t id) {
  static const HeldToolRow kRows[] = {
      {1, {45010, 45023, 45035, 45039}}, {2, {45011, 45012, 45024}}, {3, {45009, 45022}},
      {4, {45006, 45020}},               {5, {45008}},               {6, {45007, 45021, 45034, 45038}},
      {7, {45013, 45025}},               {9, {45014, 45015, 45026, 45027, 45036, 45040}},
      {10, {45001, 45002, 45018, 45033, 45037}}, {11, {45003, 45004, 45019}},
      {201, {45403, 45423}},             {206, {45401, 45421}},      {209, {45408, 45428}},
      {210, {45405, 45425}},
  };
  for (const HeldToolRow& r : kRows)
    if (WorkIdIn(id, r.ids)) return r.kind;
  return 0;
}

// The automatic-work mode a tool starts; 0 leaves the mode as it was.
uint8_t AutoWorkModeOf(int32_t id) {
  // Mode 1 is handled apart in ContinueAutoWork, which needs both a stored material and a stored
  // tool for it. Modes 2 to 4 repeat the current work item alone.
  if (WorkIdIn(id, {45014, 45026, 45036, 45040, 45214, 45269, 45321, 45408, 45428})) return 1;
  if (WorkIdIn(id, {45001, 45002, 45018, 45033, 45037, 45405, 45425})) return 2;
  if (WorkIdIn(id, {45007, 45021, 45034, 45038, 45401, 45421})) return 3;
  if (WorkIdIn(id, {45010, 45023, 45035, 45039, 45403, 45423})) return 4;
  return 0;
}

bool IsHoe(int32_t id) { return WorkIdIn(id, {45014, 45026, 45214, 45269, 45321, 45408, 45428}); }

// The tools automatic work of start kind 2 keeps as its tool.
bool IsRepeatTool(int32_t id) {
  return WorkIdIn(id, {45001, 45002, 45007, 45010, 45014, 45018, 45021, 45023, 45026, 45214, 45269, 45321, 45401,
                       45403, 45405, 45408, 45421, 45423, 45425, 45428}) ||
         (id >= 45033 && id <= 45040);
}

void WorkCursorMode(int32_t mode) {
  if (GameCursor != nullptr) GameCursor->SetMode(mode);
}

// Without a cursor the mode reads as 0, which none of the click and step handlers accept as ready
// for work.
int32_t WorkCursorModeNow() { return GameCursor != nullptr ? GameCursor->Mode : 0; }

// The pointer in screen and in map coordinates.
void WorkPointer(int32_t& sx, int32_t& sy, int32_t& mx, int32_t& my) {
  // Map coordinates are the screen ones plus the view's origin: a mouse x of 300 with an origin of
  // 1200 gives 1500. A missing handler or view counts as 0.
  sx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : 0;
  sy = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0;
  mx = sx + (MapView != nullptr ? MapView->OriginX : 0);
  my = sy + (MapView != nullptr ? MapView->OriginY : 0);
}

const Tgk_Man* WorkOwnMan() { return MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr; }

bool AboardOnDeck() { return SeaShips != nullptr && SeaShips->OnBoardMode != 0 && SeaShips->DeckView != 0; }

}  // namespace

void Tgk_Role::SetHeldTool(uint16_t toolId) {
  HeldToolKind = HeldToolKindOf(toolId);
  HeldToolId = HeldToolKind != 0 ? toolId : 0;
}

// Shared by the first targeting and by each automatic repeat. Id, second key and extra byte
// together name the one entry that StartWork and the later release refer to, so they are set as a
// group. The cursor is left in mode 20; StartAutoWork has to raise it to 21 afterwards.
void Tgk_Role::RearmWorkTarget(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  SetHeldTool(itemId);
  WorkItemId = itemId;
  WorkItemKey = secondKey;
  WorkItemExtra = extra;
  ToolItem = itemId;  // the reach test reads it
  WorkCursorMode(20);
  if (GroundMap != nullptr) GroundMap->WorkTargeting = 1;
}

void Tgk_Role::BeginWorkTargeting(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  RearmWorkTarget(itemId, secondKey, extra);
  if (GameCursor == nullptr) return;
  GameCursor->LoadToolShapes(itemId);
  GameCursor->SetMode(20);
  // The action captures this role, so the role must outlive the armed click.
  GameCursor->ArmClickAction([this](uint8_t, uint8_t) { OnWorkClick(); });
}

// Composing keeps its item in the Target fields, apart from the work item, and uses cursor mode 23
// where work uses 20. OnComposeClick goes on only when the mode has become 24.
void Tgk_Role::BeginComposeTargeting(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  TargetItemId = itemId;
  TargetItemKey = secondKey;
  TargetItemExtra = extra;
  ComposeToolItem = itemId;  // the reach test reads it
  if (GameCursor == nullptr) return;
  GameCursor->LoadSecondToolShapes(itemId);
  GameCursor->SetMode(23);
  GameCursor->ArmClickAction([this](uint8_t, uint8_t) { OnComposeClick(); });
}

namespace {

// The work item goes back to free from its held state.
void ReleaseWorkItem(Tgk_Role& r) {
  // The last argument is the state the item is held in: 17 for crop items, the value FindWorkItem
  // sets on page 4, and 4 for the others.
  r.ReleaseItemState(static_cast<uint16_t>(r.WorkItemId), r.WorkItemKey, r.WorkItemExtra,
                     IsCropItem(static_cast<uint16_t>(r.WorkItemId)) ? 17 : 4);
}

}  // namespace

// The click goes through the hoe, scene, cursor, reach and running tests before StartWork is
// asked. Once a tool other than a crop item is accepted, the point and the zone are recorded, so
// that AutoWorkStep can repeat the work without the pointer.
void Tgk_Role::OnWorkClick() {
  // A world object under the pointer takes the press itself (the cursor's
  // click action hands it over); the work item stays held.
  if (GameMenuHandler != nullptr && dynamic_cast<TMir_ItemNpc*>(GameMenuHandler->Hover()) != nullptr) return;
  int32_t sx = 0, sy = 0, px = 0, py = 0;
  WorkPointer(sx, sy, px, py);
  const uint16_t id = static_cast<uint16_t>(WorkItemId);
  if (IsHoe(id) && GatheringWork != nullptr && AdvancedSkillState != nullptr) {
    const int32_t plot = GatheringWork->FindWorkZone(px, py, 4);
    // A point outside the plots is no sown plot.
    const bool sown = plot >= 1 && plot <= 20 && GatheringWork->Plots[static_cast<size_t>(plot)].Seed != 0;
    // The advanced-skill work state: 3 while an ordinary seed is taken up,
    // 2 after an advanced seed.
    if (sown && AdvancedSkillState->AreaWorkState == 3) {
      // For 45408 and 45428 the refusal also calls SetWorkState(1). Other hoes are refused with
      // the notice alone, and in each case the tool stays held.
      if (id == 45408 || id == 45428) AdvancedSkillState->SetWorkState(1);
      return LogNotice("锄头工具不符");
    }
    // In state 2 only 45214, 45269 and 45321 pass, whether or not the point lies on a sown plot.
    if (AdvancedSkillState->AreaWorkState == 2 && id != 45214 && id != 45269 && id != 45321)
      return LogNotice("锄头工具不符");
  }
  if (GameScene == nullptr || GameScene->SceneKind != 0) return ReleaseWorkItem(*this);
  const int32_t mode = WorkCursorModeNow();
  // Mode 20 gives the item back, and 21 lets the work go on. Other modes are ignored, among them
  // 22, which is set below while a step runs.
  if (mode == 20) {
    ReleaseWorkItem(*this);
    WorkRunning = 0;
    return;
  }
  if (mode != 21) return;
  const Tgk_Man* own = WorkOwnMan();
  // The reach test takes screen coordinates, while StartWork gets map coordinates. On a ship's
  // deck the reach is not tested.
  if (!AboardOnDeck() && (own == nullptr || !own->IsInToolReach(sx, sy))) {
    LogNotice("距离太远，无法工作");
    WorkRunning = 0;
    return ReleaseWorkItem(*this);
  }
  // The value 5 marks a step in progress. A further click must not start a second one, and it
  // leaves the item held.
  if (WorkRunning == 5) return;
  if (GatheringWork == nullptr || !GatheringWork->StartWork(px, py, id, WorkItemKey, WorkItemExtra)) {
    ReleaseWorkItem(*this);
    WorkRunning = 0;
    return;
  }
  // A crop item does not count as a running step: it is only remembered as the material that
  // StartAutoWork(1) takes up again. The cursor and WorkRunning stay as they were.
  if (IsCropItem(id)) {
    StoredMaterialId = id;
    if (GameStage != nullptr) GameStage->PendingAction.Material = id;
    return;
  }
  WorkRunning = 5;
  WorkCursorMode(22);
  if (const uint8_t m = AutoWorkModeOf(id)) AutoWorkMode = m;
  // The point is stored in 16 bits, where 65536 would turn into 0.
  if (px < 0 || py < 0 || px > 65535 || py > 65535) throw RangeError("work point out of range");
  WorkPointX = static_cast<uint16_t>(px);
  WorkPointY = static_cast<uint16_t>(py);
  AutoWorkTarget = GroundMap != nullptr ? static_cast<uint8_t>(GroundMap->WorkZoneByte) : 0;
  AutoWorkValue = GroundMap != nullptr ? GroundMap->WorkZoneValue : 0;
  AutoWorkState = 2;
  // The stage holds a second copy of the automatic work, which ContinueAutoWork clears together
  // with the role's own fields. A change to one set has to be made in the other.
  if (GameStage != nullptr) {
    auto& p = GameStage->PendingAction;
    p.AutoWorkMode = AutoWorkMode;
    p.AutoWorkValue1 = WorkPointX;
    p.AutoWorkValue2 = WorkPointY;
    p.AutoWorkMode2 = AutoWorkTarget;
    p.AutoWorkValue32 = AutoWorkValue;
    p.AutoWorkState = AutoWorkState;
    p.HeldTool = id;
  }
  LogNotice("自动做技能启动");
}

// Kind 1 takes up the stored material and kind 2 the stored tool. True means that a step was
// attempted, not that StartWork accepted it.
bool Tgk_Role::StartAutoWork(uint8_t kind) {
  if (AutoWorkMode < 1 || AutoWorkMode > 4) return false;
  uint16_t key = 0;
  uint8_t extra = 0;
  if (kind == 1) {
    // The tool in use must be saved before RearmWorkTarget puts the material in its place; a later
    // start of kind 2 brings it back.
    StoredToolId = static_cast<uint16_t>(WorkItemId);
    if (!FindWorkItem(StoredMaterialId, key, extra)) {
      // Flag 0 ends the automatic work and never starts a step, so the two methods cannot keep
      // calling each other.
      ContinueAutoWork(0);
      return false;
    }
    RearmWorkTarget(StoredMaterialId, key, extra);
  } else if (kind == 2) {
    // After a start of kind 1 the work item is the material. An id outside the tool list leaves
    // StoredToolId with the tool saved then.
    if (IsRepeatTool(WorkItemId)) StoredToolId = static_cast<uint16_t>(WorkItemId);
    if (!FindWorkItem(StoredToolId, key, extra)) {
      ContinueAutoWork(0);
      return false;
    }
    // A 5 left from the step before would make AutoWorkStep return at once.
    WorkRunning = 0;
    RearmWorkTarget(StoredToolId, key, extra);
  } else {
    return false;
  }
  if (GroundMap != nullptr) GroundMap->WorkZoneByte = AutoWorkTarget;
  // This has to follow RearmWorkTarget, which leaves mode 20. AutoWorkStep would take that as a
  // cancelled target and release the item.
  WorkCursorMode(21);
  AutoWorkStep();
  return true;
}

// Repeats the work at the recorded point, without the hoe and reach tests of a click. Scene kind 3
// is accepted here besides 0.
void Tgk_Role::AutoWorkStep() {
  if (GameScene == nullptr || (GameScene->SceneKind != 0 && GameScene->SceneKind != 3)) return ReleaseWorkItem(*this);
  const int32_t mode = WorkCursorModeNow();
  if (mode == 20) {
    ReleaseWorkItem(*this);
    WorkRunning = 0;
    return;
  }
  if (mode != 21 || WorkRunning == 5) return;
  const uint16_t id = static_cast<uint16_t>(WorkItemId);
  if (GatheringWork == nullptr || !GatheringWork->StartWork(WorkPointX, WorkPointY, id, WorkItemKey, WorkItemExtra)) {
    ReleaseWorkItem(*this);
    WorkRunning = 0;
    return;
  }
  // After a crop item the cursor stays at 21 and WorkRunning is not set to 5.
  if (IsCropItem(id)) return;
  WorkCursorMode(22);
  WorkRunning = 5;
}

// Flag 0 cancels; another flag tries the next step and falls through to the reset when the items
// are missing. With the mode already 0 nothing happens, so a repeated cancel shows no second
// notice.
void Tgk_Role::ContinueAutoWork(uint8_t flag) {
  if (AutoWorkMode == 0) return;
  // The notice is for a cancel, and for mode 1 when the material is there but the tool is not.
  // Running out of the material, or of the item in modes 2 to 4, ends the work silently.
  bool notice = flag == 0;
  if (flag != 0) {
    if (AutoWorkMode == 1) {
      if (StoredMaterialId != 0 && CountItem(StoredMaterialId) > 0) {
        if (StoredToolId != 0 && CountItem(StoredToolId) > 0) {
          StartAutoWork(1);
          return;
        }
        notice = true;
      }
    } else if (WorkItemId != 0 && CountItem(static_cast<uint16_t>(WorkItemId)) >= 1) {
      StartAutoWork(2);
      return;
    }
  }
  if (notice) LogNotice("取消自动");
  AutoWorkMode = 0;
  WorkPointX = WorkPointY = 0;
  StoredMaterialId = StoredToolId = 0;
  AutoWorkValue = 0;
  AutoWorkState = 0;
  // The work a scene change recorded is over: the next scene-ready message
  // must not start it again.
  if (GameStage != nullptr) GameStage->ClearPendingAction();
  HeldToolKind = 0;
  // A work command still open on the server is stopped.
  if (GameCursor != nullptr && (GameCursor->WorkKind == 1 || GameCursor->WorkKind == 2)) {
    GameCursor->WorkKind = 0;
    SendWorkCommand(3);
  }
}

void Tgk_Role::SendWorkCommand(uint8_t command) {
  if (GameCursor == nullptr) return;
  const uint8_t kind = GameCursor->WorkKind;
  const uint8_t value = GameCursor->WorkValue;
  if (GameSender != nullptr) {
    // Kind 4 sends zeros in place of the item's key, id and extra byte, so the range check on the
    // work item is needed only in the other branch.
    if (kind == 4) {
      GameSender->SendSkillPractice(command, 4, 32, 0, 0, 0, value);
    } else {
      if (WorkItemId < 0 || WorkItemId > 65535) throw RangeError("work item id out of range");
      GameSender->SendSkillPractice(command, kind, 32, WorkItemExtra, WorkItemKey, WorkItemId, value);
    }
  }
  // Command 3 resets the cursor's work fields even when there is no sender to carry the message.
  if (command == 3) {
    GameCursor->WorkKind = 0;
    GameCursor->WorkValue = 0;
    // The stop ends the pending action the report belonged to.
    GameCursor->PendingActionKind = 0;
    GameCursor->PendingActionArg = 0;
  }
}

bool Tgk_Role::FindWorkTarget(uint8_t& kind, uint8_t& value) const {
  const auto* object = GameMenuHandler != nullptr ? dynamic_cast<const TMir_ItemNpc*>(GameMenuHandler->Hover()) : nullptr;
  if (object == nullptr) return false;
  kind = static_cast<uint8_t>(object->Kind);
  // Only the low byte of the id is passed on: 300 becomes 44. Both outputs keep their old values
  // when no object is under the pointer.
  value = static_cast<uint8_t>(object->Id & 0xFF);
  return true;
}

// Searches page 3 before page 4 and takes the first match, so of several entries with the same id
// only one is used. This is more than a lookup: a match on page 4 is also put into state 17.
bool Tgk_Role::FindWorkItem(uint16_t itemId, uint16_t& secondKey, uint8_t& extra) {
  // Empty entries carry id 0, so a search for 0 would find one of them.
  if (itemId == 0) return false;
  for (int page = 3; page <= 4; ++page) {
    InventoryPage& p = Pages[page - 1];
    for (int32_t i = 0; i < std::min(p.Length, InventoryPage::Capacity); ++i) {
      InventoryEntry& e = p.Entries[i];
      if (e.ItemId != itemId) continue;
      secondKey = e.SecondKey;
      extra = e.Extra;
      // The top bit survives the change: 0x80 becomes 0x91.
      if (page == 4) e.State = static_cast<uint8_t>((e.State & 0x80) | 17);
      return true;
    }
  }
  return false;
}

// Clears the held kind but leaves HeldToolId, and passes on the result of the release.
int Tgk_Role::EndWorkTargeting() {
  const int released = ReleaseItemState(static_cast<uint16_t>(WorkItemId), WorkItemKey, WorkItemExtra,
                                        IsCropItem(static_cast<uint16_t>(WorkItemId)) ? 17 : 4);
  HeldToolKind = 0;
  return released;
}

int Tgk_Role::EndComposeTargeting() {
  return ReleaseItemState(static_cast<uint16_t>(TargetItemId), TargetItemKey, TargetItemExtra, 4);
}

void Tgk_Role::OnComposeClick() {
  const auto release = [this] { ReleaseItemState(static_cast<uint16_t>(TargetItemId), TargetItemKey, TargetItemExtra, 4); };
  if (WorkCursorModeNow() != 24) return release();
  int32_t sx = 0, sy = 0, px = 0, py = 0;
  WorkPointer(sx, sy, px, py);
  const Tgk_Man* own = WorkOwnMan();
  // Composing has no exception for a ship's deck: the own character must exist and be in reach.
  if (own == nullptr || !own->IsInComposeReach(sx, sy)) {
    release();
    return LogNotice("距离太远，无法合成物品");
  }
  const int32_t tool = TargetItemId;
  // The kind of the station under the pointer.
  const Tgk_NPC* hovered = NpcList != nullptr ? npcworld::HoveredIn(NpcList->Slots, NpcList->Count) : nullptr;
  const uint16_t station = hovered != nullptr ? hovered->NpcId : 0;
  // Each of the three stations opens the same group, 41002, with first argument 1. Elsewhere these
  // two tools get group 41001 with first argument 2.
  if ((tool == 45013 || tool == 45025) && (station == 41002 || station == 41008 || station == 41026)) {
    OpenComposing(1, static_cast<uint16_t>(tool), 41002);
    return;
  }
  // The group depends on the tool alone from here on: 45004 gives 41010 and 45012 gives 41037.
  uint16_t group = 0;
  if (tool == 45013 || tool == 45025) group = 41001;
  else if (tool == 45003 || tool == 45004 || tool == 45019) group = 41010;
  else if (tool == 45009 || tool == 45022) group = 41011;
  else if (tool == 45012) group = 41037;
  else return;  // the compose item stays held
  OpenComposing(2, static_cast<uint16_t>(tool), group);
}
