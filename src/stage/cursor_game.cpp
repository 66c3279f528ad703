/*
 * Gives the cursor its effects on the rest of the game through a table of callbacks.
 * InstallCursorGameHooks writes these functions into the static Tgk_Cursor::Game; the rows for
 * cancelling, restoring and ending a busy action then pick by mode number which window, role or
 * server command to act on. They share state through global objects that are tested for null, and
 * a missing one usually just drops its part of the effect.
 */
#include "stage/cursor_game.h"

#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "requests/gk_msgsender.h"
#include "ui/game_tick.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "windows/gk_commandform.h"
#include "windows/gk_itemform.h"
#include "windows/gk_noteform.h"
#include "windows/item_use.h"
#include "windows/mir_drillwugon.h"
#include "windows/tev_comchooseform2.h"
#include "world/gk_scenectrl.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/crew_windows.h"
#include "features/ships/sea_objects.h"
#include "stage/gk_gameset.h"
#include "world/ground/tev_draw.h"

namespace {

void CursorGameNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Overwrites the whole record with a default one, so no field of an earlier use is left behind.
void CursorClearPendingUse() { ItemUseState.PendingItem = PendingItemRecord{}; }

void CursorReleaseQuickSlot(uint8_t slot) {
  if (OwnRole == nullptr || slot >= 8 || OwnRole->QuickSlots[slot].ItemId == 0) return;
  OwnRole->ClearQuickSlot(slot);
}

// A slot of the shortcut page shown is emptied when the armed mode comes
// back; one of another page is left alone.
void CursorEmptyQuickSlot(uint8_t slot) {
  if (OwnRole == nullptr || slot >= 8) return;
  // Page 1 stands in when there are no settings. A slot holding page 2 is therefore kept while
  // page 1 is shown.
  const int32_t page = GameSettings != nullptr ? GameSettings->ShortcutPageNumber : 1;
  if (OwnRole->QuickSlots[slot].Page != page) return;
  OwnRole->ResetQuickSlot(slot);
}

// Both start times take the same frame time, so the action and the work count from one moment.
// CursorEndAction later clears ActionFlag and WorkRunning but leaves the times and WorkRestarted
// as they are.
void CursorStampAction() {
  if (GameScene == nullptr) return;
  GameScene->ActionTick = FrameNow;
  GameScene->ActionFlag = 1;
  GameScene->WorkStart = FrameNow;
  GameScene->WorkRunning = 1;
  GameScene->WorkRestarted = 1;
}

void CursorEndAction() {
  if (GameScene == nullptr) return;
  GameScene->ActionFlag = 0;
  GameScene->WorkRunning = 0;
}

// The practice window goes on with its next round when it is open and not
// stopping.
void PressPracticeAgain() {
  if (DrillWugonForm != nullptr && DrillWugonForm->Visible != 0 && DrillWugonForm->Idle == 0)
    DrillWugonForm->MouseDown(1, DrillWugonForm->LastClickX, DrillWugonForm->LastClickY);
}

void SendNpcRow(int sub) {
  if (GameSender != nullptr) GameSender->SendNpcCommand(sub, 0, std::string(), 0);
}

// The combined art of the martial-art window asks for its partner.
void AskCombinedArtPartner() {
  if (SharedConfirmBox == nullptr) return;
  // Later wave (subsystem 17): the martial-art window's combined art takes
  // the answer; until then the question only shows.
  SharedConfirmBox->AskWithTag(0, "请邀请合体技对象", nullptr, nullptr);
}

}  // namespace

void CursorCancelRow(int32_t mode) {
  switch (mode) {
    case 20:
    case 21:
      if (OwnRole != nullptr) OwnRole->EndWorkTargeting();
      break;
    case 23:
    case 24:
      if (OwnRole != nullptr) OwnRole->EndComposeTargeting();
      break;
    case 6:
      // The boarding invitation shows again.
      if (InviteAboardWindow != nullptr && GameMenuHandler != nullptr) GameMenuHandler->QueueShow(InviteAboardWindow);
      break;
    case 44:
      if (CommandBar != nullptr && GameCursor != nullptr)
        CommandBar->LaunchFirework(static_cast<uint16_t>(GameCursor->CommandArg1), static_cast<uint16_t>(GameCursor->CommandArg2),
                                  GameCursor->CommandArg3);
      break;
    case 50: AskCombinedArtPartner(); break;
    case 61:
      if (GameSender != nullptr) GameSender->SendRoleCommand(11, std::string());
      break;
    case 64:
      // Only the found target is dropped here; a click in mode 64 (FireModeClickAction) also
      // clears ChildTargeting and ChildWorkKind.
      if (GroundMap != nullptr) GroundMap->ChildTargetFound = 0;
      break;
    default: break;
  }
}

void CursorRestoreRow(int32_t mode) {
  if (mode == 20 && GroundMap != nullptr) GroundMap->WorkTargeting = 1;
  // Puts the role's work item back in its hand; mode 63 is left out and keeps the tool it holds.
  if (mode != 63 && OwnRole != nullptr) OwnRole->SetHeldTool(OwnRole->WorkItemId);
}

bool CursorStartWork(bool flag) {
  if (GameCursor == nullptr || OwnRole == nullptr) return false;
  Tgk_Cursor& cursor = *GameCursor;
  if (GameScene != nullptr) GameScene->ActionTick = FrameNow;
  // Work needs the advanced skill's energy before it looks for a target.
  const bool energy = AdvancedSkillState == nullptr || AdvancedSkillState->HasWorkEnergy();
  uint8_t kind = 0, value = 0;
  // Without energy the search is not run at all and even a pending action of kind 4 is refused.
  // With energy the search goes first, so a kind it finds wins, and the pending action only fills
  // in when kind is still 0.
  const bool target = energy && (OwnRole->FindWorkTarget(kind, value) || cursor.PendingActionKind == 4);
  if (target) {
    if (cursor.PendingActionKind == 4 && kind == 0) {
      kind = 4;
      value = cursor.PendingActionArg;
    }
    cursor.WorkKind = kind;
    cursor.WorkValue = value;
    // With flag set, command 1 goes out and the cursor enters mode 22, where FireModeClickAction
    // passes presses to the world object under the mouse. Without it, only command 2 is sent and
    // the cursor's mode stays.
    if (flag) {
      OwnRole->SendWorkCommand(1);
      if (GameScene != nullptr) {
        GameScene->ActionFlag = 1;
        GameScene->ActionTick = FrameNow;
      }
      cursor.SetMode(22);
      cursor.WorkStart = 1;
    } else {
      OwnRole->SendWorkCommand(2);
    }
    return true;
  }
  // No target and no energy both end here and differ only in the notice. Command 3 goes out, and
  // the held tool and cursor are given up so that no half-started work remains.
  CursorGameNotice(energy ? "取消做技能" : "(精力不足)无法工作");
  OwnRole->SendWorkCommand(3);
  cursor.WorkStart = 0;
  OwnRole->HeldToolKind = 0;
  cursor.CancelHeld();
  return false;
}

// The answer is true only for mode 63 while its work goes on; every other path answers false,
// including those that have sent a command.
bool CursorEndBusyRow(int32_t mode) {
  if (GameCursor == nullptr) return false;
  Tgk_Cursor& cursor = *GameCursor;
  switch (mode) {
    case 15:
      if (InventoryWindow != nullptr && GameMenuHandler != nullptr) GameMenuHandler->QueueHide(InventoryWindow);
      return false;
    case 40: SendNpcRow(11); return false;
    case 41: SendNpcRow(22); return false;
    case 60: SendNpcRow(7); return false;
    case 66: SendNpcRow(5); return false;
    case 45: PressPracticeAgain(); return false;
    case 47:
    case 65:
    case 67:
      // The stage text and the cursor's values are the cursor's own.
      if (GameSender != nullptr) GameSender->SendGameTableCommand(6, std::string());
      return false;
    case 48: {
      TTev_ComChooseForm2& window = ComposeWindow();
      if (window.AutoOn != 0) {
        // The chosen option is used before ActionEnded, which may switch automatic composing off;
        // that is why AutoOn is read again afterwards.
        if (OptionListForm != nullptr && OptionListForm->PendingChoice != 0 && OwnRole != nullptr)
          OwnRole->UseItem(3, OptionListForm->PendingChoice, 0);
        window.ActionEnded();
        // A refused step ends automatic composing; the cursor's composing
        // action ends with it rather than staying busy with no time left.
        if (window.AutoOn != 0) return false;
      }
      CursorEndAction();
      cursor.SetBusy(false);
      return false;
    }
    case 63:
      // A missing skill state counts as having energy, so the code after this block runs only with
      // a valid AdvancedSkillState and can use it without a null test.
      if (AdvancedSkillState == nullptr || AdvancedSkillState->HasWorkEnergy()) {
        if (GameScene != nullptr) GameScene->ActionTick = FrameNow;
        if (AdvancedSkillState != nullptr) AdvancedSkillState->ContinueAreaWork();
        return true;
      }
      AdvancedSkillState->StopAreaWork();
      AdvancedSkillState->SetWorkState(1);
      cursor.SetMode(0);
      cursor.ClickPending = 0;
      if (GameScene != nullptr) GameScene->ActionFlag = 0;
      CursorGameNotice("(精力不足)好..累..喔....");
      return false;
    case 78:
      if (CommandBar != nullptr) {
        if (GameSender != nullptr) GameSender->SendNpcCommand(3, CommandBar->PendingValue, std::string(), 0);
        // Cleared even when there is no sender, so a value is sent at most once and never carried
        // over to a later action.
        CommandBar->PendingValue = 0;
      }
      return false;
    default:
      // Looks at the cursor's current mode, not the mode passed in: practice goes on only when the
      // cursor is neither busy nor armed.
      if (cursor.BusyKind == 0 && cursor.Mode == 0) PressPracticeAgain();
      return false;
  }
}

void InstallCursorGameHooks() {
  Tgk_Cursor::GameHooks& g = Tgk_Cursor::Game;
  g.Notice = CursorGameNotice;
  g.ClearPendingUse = CursorClearPendingUse;
  g.ReleaseQuickSlot = CursorReleaseQuickSlot;
  g.EmptyQuickSlotOfPage = CursorEmptyQuickSlot;
  g.CancelRow = CursorCancelRow;
  g.RestoreRow = CursorRestoreRow;
  g.StartWork = CursorStartWork;
  g.EndBusyRow = CursorEndBusyRow;
  g.EndAction = CursorEndAction;
  g.StampAction = CursorStampAction;
}

// Assigning a default-built table replaces all the hooks together, so none of the functions above
// stays installed alone.
void RemoveCursorGameHooks() { Tgk_Cursor::Game = Tgk_Cursor::GameHooks{}; }
