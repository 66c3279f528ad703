// Server message 209, the start of a battle.
#include <algorithm>
#include <exception>

#include "battle/bx.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_fight.h"
#include "battle/bx_fighter_draw.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/events/dov_pop5.h"
#include "features/events/famous_spoils.h"
#include "features/pets/dov_newholy.h"
#include "features/events/dov_warkind19form.h"
#include "features/ships/mir_ctrlboat.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/form_closing.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/mir_drillwugon.h"
#include "windows/vy_airlightform.h"
#include "windows/vy_faceoffform.h"
#include "windows/vy_giveflowerform.h"
#include "windows/vy_mercenaryform.h"
#include "windows/vy_purelistform.h"
#include "windows/mir_mainwugon.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/qel_movingpics.h"
#include "world/overlays/b_weathermanager.h"

namespace {

constexpr size_t kBattleStartSize = 24;

// A window the fight replaces leaves at the next frame when it shows.
void QueueHideShown(Tgk_Form* form) {
  if (form == nullptr || !form->Visible) return;
  if (GameMenuHandler != nullptr) GameMenuHandler->QueueHide(form);
  else form->SetVisible(false);
}

// The control bar's counters of two event battles of kind 14 start again.
void ResetEventBattleCounters(int32_t number) {
  if (ControlBar == nullptr) return;
  Tgk_ControlForm& bar = *ControlBar;
  if (number == 17133) {
    std::fill(&bar.FlagTable[0][0], &bar.FlagTable[0][0] + sizeof bar.FlagTable, uint8_t{0});
    bar.KillCount = 0;
  } else if (number == 211200) {
    std::fill(&bar.FlagTable[0][0], &bar.FlagTable[0][0] + sizeof bar.FlagTable, uint8_t{0});
    // The cells this battle marks on the bar's battle map start empty.
    ControlBarMarks.Lists[0] = {};
    bar.KillCount = bar.Score = 0;
    bar.ScoreLevel = bar.CountdownStopped = bar.ListFlag = bar.SecondCountdownState = 0;
    bar.CountdownStart = bar.SecondCountdownStart = 0;
    bar.VerseNumber = 0;
  }
}

}  // namespace

void Tgk_StageCtrl::HandleBattleStart(const std::string& payload) {
  // The whole layout is checked first: a short message changes nothing (no
  // page boy dismissed, no spoils cleared).
  if (payload.size() < kBattleStartSize) throw RangeError("battle start shorter than 24 bytes");
  MessageReader r(payload);
  const uint16_t startWord = r.U16();
  const int32_t opponentValue = r.I32();
  const uint8_t thinkerByte = r.U8();
  const uint8_t byteA = r.U8();
  const uint8_t byteB = r.U8();
  const uint8_t kind = r.U8();
  const uint8_t byteC = r.U8();
  const uint8_t fightMode = r.U8();
  const int32_t number = r.I32();
  const int32_t seed = r.I32();
  const uint16_t eventNumber = r.U16();
  const uint16_t opponentNpcId = r.U16();

  StopWorkForBattle();
  // The role battles name their fighters from the role table.
  if (kind == 13 && RoleBattleTable.empty()) FillRoleBattleTable();
  if (OwnRole != nullptr) {
    for (size_t i = 1; i < OwnRole->KillList.size(); ++i) OwnRole->KillList[i] = Tgk_Role::KillEntry{};
    OwnRole->BattleSpoils = 0;
  }
  // An item held on the cursor for a command goes back to the bag.
  if (GameCursor != nullptr && GameCursor->Mode == 47 && OwnRole != nullptr && CommandBar != nullptr)
    OwnRole->ReleaseItemState(CommandBar->LastItemId, CommandBar->LastItemKey, CommandBar->LastItemExtra, 17);
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) {
    Tgk_Man& own = MapCharacters->OwnCharacter();
    const int32_t map = own.MapNumber;
    if ((own.GroupTargetId == 0 || own.PartyLeader != 0) && map != 64 && map != 1744 && map != 1755) own.StopHere();
  }
  if (BattleScreen != nullptr) {
    BattleScreen->StartWord = startWord;
    BattleScreen->BattleKind = kind;
  }
  if (OwnRole != nullptr && OwnRole->LockstepLock == 0)
    OwnRole->LockstepFlag = ((kind == 3 && number >= 5609 && number <= 5708) || kind == 15 || kind == 5 || kind == 19) ? 1 : 0;
  if (kind == 14) ResetEventBattleCounters(number);
  if (kind == 19) {
    SetFormShown(ControlBar, false);
    SetFormShown(EnsureHeldForm(WarKindWindow), true);
  }
  // Battle-ground weather of the prepared fight's ground.
  if (kind == 3 && BattleScreen != nullptr && BattleScreen->RequestNumber >= 5625 &&
      BattleScreen->RequestNumber <= 5640 && GameScene != nullptr) {
    GameScene->ForcedWeather = GameScene->WeatherSwitch != 0 ? 1 : 2;
    if (SeasonWeather == nullptr) SeasonWeather = new TB_WeatherManager();
    SeasonWeather->SetWeather(1, 3);
  }
  if (kind == 8 && GameCursor != nullptr) GameCursor->SetMode(11);
  CloseWindowsForBattle();
  // A target pick for a command ends with the fight.
  if (GameCursor != nullptr && GameCursor->TargetPicking != 0 && CommandBar != nullptr) CommandBar->CancelTargeting();
  // A ship battle: the ship is told, the stage leaves its vehicle.
  if (kind == 8) {
    if (GameSender != nullptr) GameSender->SendShipCommand(40, std::string(1, '\x02'));
    LeaveDeckView();
    if (ShipPanel != nullptr) ShipPanel->Flag = 0;
  }
  if (kind != 9) {
    if (CreateWugonWindow != nullptr) CreateWugonWindow->CloseForm();
    if (GameScene != nullptr && GameScene->SceneKind == 11 && LightChoiceWindow != nullptr)
      LightChoiceWindow->CancelClick();
  }
  if (BattleScreen != nullptr) BattleScreen->StartBattle();
  if (OwnRole != nullptr) std::fill(OwnRole->BattleBlockB.begin(), OwnRole->BattleBlockB.end(), uint8_t{0});
  if (GameScene != nullptr) {
    if (eventNumber == 0)
      GameScene->SetupBattle(opponentValue, thinkerByte != 0, opponentNpcId, seed, number, fightMode, byteC, kind,
                             byteB, byteA);
    else
      GameScene->SetupEventBattle(opponentValue, 0, byteB, fightMode, byteC, kind, number, thinkerByte, byteA, seed,
                                  eventNumber);
    GameScene->SceneKind = 2;
    GameScene->HideHudForBattle();
  }
  if (BattleScreen != nullptr) {
    BattleScreen->ScreenActive = 1;
    BattleScreen->FogShown = 0;
    BattleScreen->BattleStarted = 1;
    BattleScreen->MovingPicOwned = 0;
    if (kind == 14 && number == 645600 && BattleFog == nullptr) {
      BattleScreen->FogShown = 1;
      BattleScreen->MovingPicOwned = 1;
      BattleFog = new Tqel_MovingPic();
    }
  }
}

void Tgk_StageCtrl::StopWorkForBattle() {
  // A practice from a book or with an item ends with the battle; the plain
  // practice runs on.
  if (AdvancedSkillState != nullptr && AdvancedSkillState->TrainingActive != 0 &&
      (AdvancedSkillState->TrainingKind == 0 || AdvancedSkillState->TrainingKind == 2)) {
    AdvancedSkillState->TrainingActive = 0;
    AdvancedSkillState->TrainingKind = 0;
  }
  if (OwnRole != nullptr && OwnRole->PageBoyFlag != 0) {
    if (GameSender != nullptr) GameSender->SendHirePageBoy(2);
    OwnRole->PageBoyFlag = 0;
  }
  if (HolyBeastWindow != nullptr) HolyBeastWindow->Close();
  if (EventListPopup != nullptr && EventListPopup->Visible) Tdov_Pop_5::ClosePopup();
}

// The windows a fight replaces; one that fails to close never stops the
// start of the battle. (The cross-server windows go with the battle
// screen's own closing, TBX::CloseWindowsForBattle.)
void Tgk_StageCtrl::CloseWindowsForBattle() {
  const auto guarded = [](auto&& step) {
    try {
      step();
    } catch (const std::exception&) {
    }
  };
  guarded([] { QueueHideShown(FlowerWindow); });
  guarded([] { QueueHideShown(PureListWindow); });
  guarded([] { QueueHideShown(FaceChooserWindow); });
  guarded([] { QueueHideShown(MercenaryWindow); });
  guarded([] { QueueHideShown(LanternWindow); });
  guarded([this] {
    if (DrillWugonForm == nullptr) return;
    DrillWugonForm->CloseButtonClick();
    // The practice is over: a later re-login does not resume it.
    PendingAction.Kind = 0;
  });
  guarded([this] { CloseAuctionForBattle(); });
  guarded([] {
    if (LookupPrompt != nullptr && LookupPrompt->Visible) LookupPrompt->Close();
  });
}
