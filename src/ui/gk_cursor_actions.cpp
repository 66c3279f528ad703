// The cursor's armed one-shot actions (fired, cancelled, restored) and the
// end of its timed actions. The game's own rows (requests, windows, the
// role's quick slots) come through Tgk_Cursor::Game.
#include <algorithm>

#include "ui/game_tick.h"
#include "ui/gk_cursor.h"
#include "ui/mir_form.h"

Tgk_Cursor::GameHooks Tgk_Cursor::Game;

namespace {

bool OptionChoicePending() { return OptionListForm != nullptr && OptionListForm->PendingChoice != 0; }

void CursorNotice(const char* text) {
  if (Tgk_Cursor::Game.Notice) Tgk_Cursor::Game.Notice(text);
}

void ClearPendingUse() {
  if (Tgk_Cursor::Game.ClearPendingUse) Tgk_Cursor::Game.ClearPendingUse();
}

void ReleaseSlot(uint8_t slot) {
  if (slot != 255 && Tgk_Cursor::Game.ReleaseQuickSlot) Tgk_Cursor::Game.ReleaseQuickSlot(slot);
}

const char* const kPracticeStages[6] = {"收敛心神，研读秘笈...", "凝神静气，依法施为...", "大道无形，一气流行...",
                                        "心息相依，随心使力...", "周而复始，万法自然...", "元神归一，大功告成..."};

}  // namespace

void Tgk_Cursor::FireClickAction(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  // A copy: the action may end the cursor's hold, which drops ClickAction.
  if (ClickCallback action = ClickAction) action(button, shift);
  const int32_t mode = Mode;
  RememberedMode = (mode >= 20 && mode <= 22) ? 20 : (mode == 24 ? 23 : mode);
  if (ModeClickAction && ModeClickAction(mode, button, shift, x, y)) return;
  // The final step: the pending use of the modes that used it ends, and
  // their quick slot is given back.
  if (mode != 22 && mode != 24 && mode != 63) ClearPendingUse();
  if (mode != 22 && mode != 63) {
    SetMode(0);
    ReleaseSlot(QuickSlot);
  }
  if (OptionChoicePending()) RememberedMode = 0;
}

void Tgk_Cursor::CancelClickAction() {
  const int32_t mode = Mode;
  RememberedMode = mode;
  ReleaseSlot(QuickSlot);
  switch (mode) {
    case 44:
    case 46:
    case 61:
    case 64:
    case 101: RememberedMode = 0; break;
    default: break;
  }
  if (Game.CancelRow) Game.CancelRow(mode);
  SetMode(0);
  ClearPendingUse();
  if (OptionChoicePending()) RememberedMode = 0;
}

void Tgk_Cursor::RestoreMode() {
  if (RememberedMode == 0) return;
  SetMode(RememberedMode);
  ClickPending = 1;
  if (QuickSlot != 255 && Game.EmptyQuickSlotOfPage) Game.EmptyQuickSlotOfPage(QuickSlot);
  if (Game.RestoreRow) Game.RestoreRow(RememberedMode);
}

bool Tgk_Cursor::StartWork(bool flag) { return Game.StartWork ? Game.StartWork(flag) : false; }

namespace {

// The busy state ends, or the work restarts, after a timed action.
void FinishBusy(Tgk_Cursor& cursor) {
  if (cursor.WorkStart == 2) {
    cursor.StartWork(false);
    return;
  }
  if (cursor.WorkStart == 1 || cursor.Mode == 48) return;
  if (Tgk_Cursor::Game.EndAction) Tgk_Cursor::Game.EndAction();
  cursor.SetBusy(false);
}

}  // namespace

void Tgk_Cursor::EndBusyRefused(int32_t reason) {
  if (reason == 1 && (Mode == 47 || Mode == 65 || Mode == 67)) {
    CursorNotice("黄金PK时间不能使用");
    Countdown = 0;
    PracticeActive = 0;
  } else if (reason == 2) {
    CursorNotice("条件不符，使用失败");
  }
  FinishBusy(*this);
}

void Tgk_Cursor::EndBusy() {
  if (Mode == 47 || Mode == 65 || Mode == 67) {
    CursorNotice(kPracticeStages[5]);
    Countdown = 0;
    PracticeActive = 0;
  }
  if (Game.EndBusyRow && Game.EndBusyRow(Mode)) return;
  FinishBusy(*this);
}

const char* Tgk_Cursor::PracticeStageText(int32_t stage) {
  return stage >= 1 && stage <= 6 ? kPracticeStages[stage - 1] : "";
}

int32_t Tgk_Cursor::PracticeStageOfStep(int32_t mode, int32_t step) {
  const int32_t every = mode == 47 ? 4 : 12;
  if (step <= 0 || step % every != 0) return 0;
  const int32_t d = step / 12;
  int32_t stage = 0;
  switch (mode) {
    case 47:
      // Steps 4 and 8 show nothing; past the table the last stage stays.
      if (d == 0) return -1;
      stage = std::min(d, 6);
      break;
    case 65: stage = std::min((d - 1) / 4 + 1, 5); break;
    case 67: stage = std::min((d - 1) / 3 + 1, 5); break;
    default: return -1;
  }
  return std::max(stage, 1);
}

void Tgk_Cursor::PracticeNotice() {
  if (Mode != 47 && Mode != 65 && Mode != 67) return;
  if (TicksSince(LastNoticeTime) <= 5000) return;
  ++Countdown;
  const int32_t stage = PracticeStageOfStep(Mode, Countdown);
  if (stage == 0)
    CursorNotice("修练中........");
  else if (stage > 0)
    CursorNotice(PracticeStageText(stage));
  LastNoticeTime = FrameNow;
}
