// The scene's per-frame logic step.
#include "features/arts/mir_buildlight.h"
#include <algorithm>

#include "battle/battle_test_settings.h"
#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/gk_huntermanager.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "features/arts/qel_goldstoveform.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/family/mir_childmanager.h"
#include "features/dov_kdraw.h"
#include "features/fireworks/particlesystem.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/tev_kdraw.h"
#include "features/housing/tev_work.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/ships/mir_ammumanager.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_buildship.h"
#include "features/ships/mir_cartmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "windows/mir_drillwugon.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_objarray.h"

uint8_t RestFlags[2] = {0, 0};

namespace {

constexpr uint32_t kRestMs = 15000;

// The share of a gauge's maximum that elapsed ms of d pay out.
int64_t Share(int64_t max, uint32_t elapsed, uint32_t d) { return d == 0 ? max : max * elapsed / d; }

// Adds the gain between two elapsed times to a gauge, capped at its maximum.
template <class T>
void Gain(T& current, T max, uint32_t paid, uint32_t elapsed, uint32_t d) {
  if (current >= max) {
    current = max;
    return;
  }
  const int64_t gain = Share(max, elapsed, d) - Share(max, paid, d);
  current = static_cast<T>(std::min<int64_t>(static_cast<int64_t>(current) + std::max<int64_t>(gain, 0), max));
}

void GainAll(uint32_t paid, uint32_t elapsed, uint32_t d) {
  if (OwnRole == nullptr) return;
  // The four vitality gauges: essence and spirit (16-bit), qi and inner
  // force (32-bit).
  Tgk_Role& r = *OwnRole;
  Gain(r.Essence, r.EssenceMax, paid, elapsed, d);
  Gain(r.Spirit, r.SpiritMax, paid, elapsed, d);
  Gain(r.Qi, r.QiMax, paid, elapsed, d);
  Gain(r.InnerForce, r.InnerForceMax, paid, elapsed, d);
}

}  // namespace

bool Tgk_SceneCtrl::IsWorkTool(int32_t kind, uint16_t item) {
  static const std::vector<uint16_t> kTools[4] = {
      {45010, 45023, 45035, 45039, 45403, 45423},
      {45001, 45002, 45018, 45033, 45037, 45405, 45425},
      {45007, 45021, 45034, 45038, 45401, 45421},
      {45014, 45026, 45214, 45269, 45321, 45036, 45040, 45408, 45428},
  };
  if (kind < 1 || kind > 4) return false;
  const auto& tools = kTools[kind - 1];
  return std::find(tools.begin(), tools.end(), item) != tools.end();
}

uint32_t Tgk_SceneCtrl::TimedWorkDuration() const {
  const int32_t mode = GameCursor ? GameCursor->Mode : 0;
  const bool variant1 = GameStage != nullptr && GameStage->ServerVariant[1];
  // The battle test settings' custom length replaces the long ones.
  const auto custom = [](uint32_t ms) { return SpWugonOpen ? SpWugonTimeMs : ms; };
  switch (mode) {
    case 22:
      return GameCursor->SubKind == 2 ? 8000 : 5000;
    case 47:
      return custom(variant1 ? 180000 : 360000);
    case 48:
      return 2500;
    case 49:
      return 1500;
    case 53:
      return GameCursor->WorkDuration;
    case 55:
    case 60:
      return 15000;
    case 63:
    case 78:
      return 8000;
    case 65:
      if (variant1) return custom(600000);
      return custom(SharedConfirmBox != nullptr && SharedConfirmBox->Visible ? 120000 : 1200000);
    case 66:
      return 18000;
    case 67:
      return custom(variant1 ? 450000 : 900000);
    case 102:
      return 10000;
    default:
      return 5000;
  }
}

void Tgk_SceneCtrl::Rest() {
  if (!RestFlags[0] || !RestFlags[1]) return;
  if (restPaidStart_ != RestStart) {
    restPaidStart_ = RestStart;
    restPaidMs_ = 0;
  }
  const uint32_t e = FrameNow - RestStart;
  GainAll(restPaidMs_, std::min(e, kRestMs), kRestMs);
  restPaidMs_ = std::min(e, kRestMs);
  if (e <= kRestMs) return;
  RestFlags[1] = 0;
  // A group member who does not lead leaves the report to the leader.
  const Tgk_Man* own = MapCharacters ? &MapCharacters->OwnCharacter() : nullptr;
  const bool follower = GroupTable && GroupTable->OwnGroup && own && GroupTable->OwnGroup->LeaderId != own->Id;
  if (!follower && GameSender) GameSender->SendEventStep2();
}

void Tgk_SceneCtrl::RestTick(uint32_t start, uint32_t d) {
  if (workPaidStart_ != start) {
    workPaidStart_ = start;
    workPaidMs_ = 0;
  }
  const uint32_t e = std::min(FrameNow - start, d);
  GainAll(workPaidMs_, e, d);
  workPaidMs_ = e;
}

void Tgk_SceneCtrl::TimedWork() {
  if (!WorkRunning || GameCursor == nullptr) return;
  const uint32_t d = TimedWorkDuration();
  const bool over = FrameNow - WorkStart > d;
  if (over) {
    WorkRestarted = 0;
    GameCursor->FinishTimedWork();
  } else {
    GameCursor->TimedWorkProgress();
  }
  if (WorkRunning && !over && GameCursor->Mode == 60) RestTick(WorkStart, d);
}


// Whether the speaker's speech bubble still shows (a map character by id,
// else an NPC by number).
bool Tgk_SceneCtrl::SpeakerTalking(int32_t who) const {
  if (MapCharacters != nullptr)
    if (const Tgk_Man* man = MapCharacters->GetById(who)) return man->BubbleShown != 0;
  if (NpcList != nullptr)
    if (const Tgk_NPC* npc = NpcList->FindByNumber(who)) return npc->Speaking != 0;
  return false;
}

void Tgk_SceneCtrl::UpdateFrame() {
  if (Fireworks) Fireworks->Update();
  if (ChangePending && FrameNow - PendingSince > SceneWaitMs) RechangeScene();
  if (AwaitSceneReady && FrameNow - SceneChangeTick > SceneWaitMs && GameStage) GameStage->HandleSceneReady({});
  if (AwaitSceneReady || ChangePending) return;
  if (FightPending && CurrentFight == nullptr && FrameNow - FightPendingSince > SceneWaitMs) {
    FightPending = 0;
    // A fight the server never started ends its effect, so the queue goes
    // on.
    if (EffectRunning && !Effects.empty() && Effects.front().Type == 2) EffectDone();
  }
  if (MapObjects) MapObjects->Events.CheckWaits(FrameNow);
  if (GameMasterMode == 0) CheckHqAccess();
  UpdateClock();
  UpdateLight();
  Rest();
  TimedWork();
  // The lobby over a running practice: the window's 5-second guard paces
  // the presses.
  if (GameCursor && GameCursor->ActionKind == 1 && DrillWugonForm && DrillWugonForm->Idle == 0)
    DrillWugonForm->MouseDown(1, DrillWugonForm->LastClickX, DrillWugonForm->LastClickY);
  if (!EffectRunning && !Effects.empty()) RunEffect();
  if ((SpeechTurn == 1 && Speaker1 != 0) || (SpeechTurn == 2 && Speaker2 != 0))
    if (!SpeakerTalking(SpeechTurn == 1 ? Speaker1 : Speaker2)) ShowNextSpeech();
  switch (SceneKind) {
    case 0:
    case 1:
    case 6:
    case 8:
      MapSteps();
      break;
    case 2:
      if (BattleScreen != nullptr) BattleScreen->BattleFrame();
      break;
    case 5:
      if (ShipyardModel != nullptr) ShipyardModel->Tick();
      break;
    case 7:
      // Building: the work window's mode at the mouse cell while the button
      // is held.
      if (HqLayout != nullptr) HqLayout->EditStep();
      break;
    case 9:
      if (HomeLayout != nullptr) HomeLayout->EditStep();
      break;
    case 11:
      if (LightChoiceData != nullptr) LightChoiceData->Animate(FrameNow);
      break;
    case 3:
      UpdateActivity();
      if (FurnaceWindow != nullptr) FurnaceWindow->Tick(FrameNow);
      if (GameCursor != nullptr && GameCursor->ActionKind == 3 && AdvancedSkillState != nullptr)
        AdvancedSkillState->Update(FrameNow);
      ActivityWorkSteps();
      break;
    default:
      break;
  }
}

void Tgk_SceneCtrl::ActivityWorkSteps() {
  // A gathering work begun before the activity goes on under it; automatic
  // farming steps its plot directly.
  if (GatheringWork == nullptr || OwnRole == nullptr || GameCursor == nullptr) return;
  if (GameCursor->ActionKind != 2 || OwnRole->WorkRunning != 5) return;
  const auto tool = static_cast<uint16_t>(OwnRole->WorkItemId);
  if (OwnRole->AutoWorkMode == 1) {
    GatheringWork->ShownKind = 4;
    GatheringWork->FarmTick(tool, OwnRole->WorkItemKey, OwnRole->WorkItemExtra);
  } else {
    GatheringWork->WorkTick(tool, OwnRole->WorkItemKey, OwnRole->WorkItemExtra);
  }
  if (MapNumber >= 9500 && MapNumber <= 9599) GatheringWork->AgePlots();
}

void Tgk_SceneCtrl::MapSteps() {
  if (MapCharacters == nullptr) return;
  MapCharacters->Update();
  if (ChildTable != nullptr) ChildTable->Update(FrameNow);
  if (NpcList) NpcList->UpdateAll();
  if (CreatureList) CreatureList->UpdateAll();
  if (SeaShips) SeaShips->Update();
  if (ShotManager) ShotManager->UpdateShots();
  if (CartLines) CartLines->UpdateAll();
  // The advanced skills and the furnace step on the map scenes (and in an
  // activity), not while a battle or an editor runs.
  if (AdvancedSkillState != nullptr) AdvancedSkillState->Update(FrameNow);
  if (FurnaceWindow != nullptr) FurnaceWindow->Tick(FrameNow);
  if (WorldObjectList) WorldObjectList->Update(FrameNow);
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  // Gathering steps while the own role works, then the farm plots grow.
  if (GatheringWork != nullptr && OwnRole != nullptr) {
    if (OwnRole->WorkRunning == 5)
      GatheringWork->WorkTick(static_cast<uint16_t>(OwnRole->WorkItemId), OwnRole->WorkItemKey, OwnRole->WorkItemExtra);
    if (MapNumber >= 9500 && MapNumber <= 9599) GatheringWork->AgePlots();
  }
  if (MapView) {
    // With the ship panel open the camera may stay with the ship instead.
    if (ShipPanel == nullptr || SeaShips == nullptr || (SeaShips->CurrentShip == own.Id && !SeaShips->SeaFlag))
      MapView->Follow(own.X, own.Y, MapCharacters->GetOwnWalkDirection());
    else if (SeaShips->ShipView)
      MapView->Follow(own.SeaX, own.SeaY);
    else
      MapView->Follow(SeaShips->ShipX, SeaShips->ShipY);
  }
  // In a party only the leader's client fires the map's events and hovers.
  if (own.PartyId != 0 && !own.PartyLeader) return;
  TouchMapObjects();
  if (GroundMap == nullptr || GameCursor == nullptr) return;
  const int32_t kind = GroundMap->WorkKindUnderMouse;
  if (kind == -1) {
    if (GameCursor->Mode == 21) GameCursor->SetMode(20);
  } else if (kind >= 1 && kind <= 4) {
    const uint16_t tool = OwnRole ? OwnRole->ToolItem : 0;
    if (GameCursor->Mode == 20 && IsWorkTool(kind, tool)) GameCursor->SetMode(21);
  }
}
