#include "battle/bx.h"

#include <exception>
#include <initializer_list>
#include <new>

#include "battle/bx_fight.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_role_tables.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "platform/errors.h"
#include "platform/system_info.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "features/events/dov_pxq.h"
#include "features/orgs/race_windows.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "ui/form_closing.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_wugonform.h"
#include "windows/spar_request.h"
#include "windows/tev_comchooseform1.h"
#include "windows/tev_comchooseform2.h"
#include "windows/tev_compos.h"
#include "windows/tev_store.h"
#include "windows/vrn_backhandle.h"
#include "windows/vrn_bankhandle.h"
#include "windows/vrn_kflight.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/qel_movingpics.h"

TBX* BattleScreen = nullptr;

TBX::TBX() = default;
TBX::~TBX() = default;

std::string BattleEntryName(const std::string& battleFile) {
  const size_t slash = battleFile.find_last_of("\\/");
  const size_t from = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = battleFile.find('.', from);
  return battleFile.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
}

bool TBX::IsMemoryLow(int32_t notify) const {
  if (CurrentFight != nullptr) return false;
  const bool low = MemoryLow || AvailableMemoryBytes() < 4000000;
  if (low && notify == 1 && MessageLog != nullptr) MessageLog->ShowNotice(" 所剩记忆体不足", 0);
  return low;
}

void TBX::ResetEventCounters() {
  EscortedCount = 0;
  VillagersKilled = 0;
  KillCount = 0;
  EventScores = {};
}

void TBX::CloseWindowsForBattle() {
  // Each step is guarded: one window that fails to close does not keep the
  // others open.
  const auto guarded = [](auto&& step) {
    try {
      step();
    } catch (const std::exception& e) {
      WriteErrorLog(std::string("closing a window for the battle: ") + e.what());
    }
  };
  // The message log leaves its panel mode.
  guarded([] {
    if (MessageLog != nullptr && MessageLog->Mode == 2) MessageLog->PanelFlag = 0;
  });
  // The tournament query windows and their histories leave at the next
  // frame.
  guarded([] {
    for (Tgk_Form* form : std::initializer_list<Tgk_Form*>{FactionHistoryWindow, FactionRaceWindow,
                                                            WugonHistoryWindow, WugonRaceWindow}) {
      if (form == nullptr) continue;
      if (GameMenuHandler != nullptr)
        GameMenuHandler->QueueHide(form);
      else
        form->SetVisible(false);
    }
  });
  // The bank and its loot bag close.
  guarded([] {
    if (BankHandle != nullptr) CloseBank();
  });
  guarded([] {
    if (LootBag != nullptr) LootBag->CloseLootBag();
  });
  // The NPC shop goes without a request and its map effect ends.
  guarded([] { CloseShopForBattle(); });
  // On the cross-server battle server the game's table and the lobby go.
  guarded([] {
    if (GameLink == nullptr || !GameLink->OnSecondServer) return;
    if (PXQSidesWindow != nullptr) PXQSidesWindow->Close();
    if (PXQLobby != nullptr) PXQLobby->Close();
  });
  // The composing table and both composing windows go; the quick slot the
  // cursor named shows its item again.
  guarded([] {
    if (ComposeTable == nullptr) return;
    FreeComposeTable();
    ComposeKindWindow().Visible = false;
    const uint8_t slot = GameCursor != nullptr ? GameCursor->QuickSlot : 255;
    if (OwnRole != nullptr) OwnRole->RefreshQuickSlot(slot);
    ComposeWindow().Visible = false;
    if (OwnRole != nullptr) OwnRole->RefreshQuickSlot(slot);
  });
}

void TBX::StartBattle() {
  // A spar request still waiting for its answer ends with a spar battle.
  if (BattleKind == 12) EndSparWait();
  // The own character's teleport effect ends (and with it the modal state
  // it holds).
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) {
    Tgk_Man& own = MapCharacters->OwnCharacter();
    if (own.Teleport.Active != 0) own.StartTeleportEffect(0, own.Teleport.Kind);
  }
  EffectCounter = 0;
  CloseWindowsForBattle();
  InputHoldBytes[0] = InputHoldBytes[1] = 0;
  // At sea the control bar takes the ship panel's place for the fight.
  if (SeaShips != nullptr && SeaShips->SeaFlag != 0) {
    SetFormShown(ShipPanel, false);
    SetFormShown(ControlBar, true);
  }
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr && MapCharacters->OwnCharacter().Riding != 0 &&
      GameSender != nullptr)
    GameSender->SendHorseCommand(2);
  if (WugonWindow != nullptr) WugonWindow->RebuildLists();
  if (CurrentFight == nullptr) {
    // Without its record there is no fight: the start ends here and the
    // scene stays on the map.
    try {
      CurrentFight = TBX_Fight::Create();
    } catch (const std::bad_alloc&) {
      throw GameError("not enough memory for the battle record");
    }
  }
  TBX_Fight& f = *CurrentFight;
  StoryShowing = 0;
  BattleStarted = 0;
  FightersArrived = 0;
  NewBattle = 1;
  ObjectStepDone = 0;
  LoadThirteen();
  ResetEventCounters();
  f.RoleChanged = 1;
  f.WatchCentreDone = 0;
  f.TargetIdFilter = 0;
  f.AutoActionOn = 0;
  f.SpecialItemCount = 0;
  OwnLandedWaiting = 0;
  f.GuardSummoned = 0;
  f.FleeResult = 0;
  f.GridItemsShown = 0;
  f.PendingAttackArt = 0;
  f.PendingUltimateArt = 0;
  ScoreA = ScoreB = 0;
  f.HighestCamp = 0;
  EventCount = 0;
  StatusScratch = {};
  const int32_t k = BattleKind;
  f.FighterLimit = (k == 5 || (k >= 11 && k <= 15) || k == 28 || k == 29) ? 250 : 50;
  if (k == 3) {
    if (RequestNumber == 21208) f.FighterLimit = 55;
    else if ((RequestNumber >= 5601 && RequestNumber <= 5603) || (RequestNumber >= 16015 && RequestNumber <= 16017))
      f.FighterLimit = 250;
  }
  // A faction contest lets the prepared arts of other factions go.
  if (k == 10 && OwnRole != nullptr) OwnRole->DropForeignPreparedArts();
  for (int i = 1; i <= 7; ++i) WorkValues[static_cast<size_t>(i)] = -1;
  // The results panel shows what the fight added to these two.
  if (OwnRole != nullptr) {
    f.LearnPointsAtStart = static_cast<uint16_t>(OwnRole->LearningPoints);
    f.RoleTotalAtStart = OwnRole->GetCombatExperience();
  }
  f.MouseX = 400;
  f.MouseY = 300;
  f.Frozen = 0;
  f.ResetView();
  f.CountdownRunning = 0;
  f.HolyBeastDestroyed = 0;
  for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i) {
    Human& p = f.People[i];
    p.StatusMark = 0;
    p.LinkedSlot = p.FollowerSlot = p.MasterSlot = -1;
    Human& n = f.Npcs[i];
    n.LinkedSlot = n.FollowerSlot = n.MasterSlot = -1;
    n.OwnerId = 0;
    n.AiStep = 0;
  }
  f.RebuildFighterIndex();
}

void TBX::EndBattle() {
  if (GameScene != nullptr) GameScene->ShowHudAfterBattle();
  if (SeaShips != nullptr && SeaShips->SeaFlag != 0) {
    SetFormShown(ShipPanel, true);
    SetFormShown(ControlBar, false);
  }
  if (GameScene != nullptr) GameScene->FightPending = 0;
  // The pointer's rest starts now, so no hint pops up at once over the map.
  if (GameMenuHandler != nullptr) GameMenuHandler->RestStart = FrameNow;
  if (OwnRole != nullptr) {
    OwnRole->BattleBusy = 0;
    OwnRole->BattleSelectionPending = 0;
  }
  InputHoldWords[0] = InputHoldWords[1] = 0;
  InputHoldBytes[0] = InputHoldBytes[1] = 0;
  // The role tables of the role battles go with the battle; the next
  // contest answers fill them again.
  if (GameScene != nullptr) GameScene->TeamRoleTable = {};
  SceneRoleTableB = {};
  MovingPicOwned = 0;
  FogShown = 0;
  // The fog of the special battle goes with the battle.
  delete BattleFog;
  BattleFog = nullptr;
  ScreenActive = 0;
  if (CurrentFight != nullptr) {
    TBX_Fight* fight = CurrentFight;
    CurrentFight = nullptr;
    TBX_Fight::Destroy(fight);
  }
  // The battle's move animations and decoded move pictures go with it.
  if (KFData != nullptr) KFData->ClearMoveAnims();
  TDOV_PureShow::FreeShow();
  FreeThirteen();
  ClearMapMarkers();
  if (GameScene != nullptr && !GameScene->Effects.empty()) GameScene->EffectDone();
}

void TBX::BattleFrame() {
  // A command the step cannot build (a slot or value out of range) ends that
  // step only; the battle goes on with the next frame.
  try {
    SetUpBattleField();
    if (CurrentFight != nullptr) CurrentFight->BattleTick();
  } catch (const GameError& e) {
    if (WarningLog != nullptr) WarningLog->WriteLog(std::string("battle step stopped: ") + e.what(), true);
  }
  SeedMarkers();
}

void TBX::LoadBattleEndRules(const std::string& battleFile) {
  if (CurrentFight == nullptr) return;
  std::unique_ptr<Tgk_MrgFile> archive;
  try {
    archive = std::make_unique<Tgk_MrgFile>("rol\\Lim.mrg");
  } catch (const GameError&) {
    return;  // a battle without an end-rule archive keeps its records
  }
  const int32_t index = archive->IndexOf(BattleEntryName(battleFile));
  if (index < 0 || archive->EntrySize(index) < static_cast<int32_t>(2 * EndRules::Size)) return;
  uint8_t bytes[2 * EndRules::Size];
  if (archive->ReadAt(index, bytes, sizeof bytes, 0) != static_cast<int32_t>(sizeof bytes)) return;
  std::memcpy(CurrentFight->LoseRules.Raw, bytes, EndRules::Size);
  std::memcpy(CurrentFight->WinRules.Raw, bytes + EndRules::Size, EndRules::Size);
}
