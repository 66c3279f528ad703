/*
 * Plays a timed cutting game: holding the button sweeps a marker, and letting go is judged against
 * a shrinking zone. Mouse events only set the held flag and the sweep's start time; Update moves
 * the marker, counts the clock and calls Judge on its first pass after a release. A miss, a
 * timeout or the last sheet sets the score and end time, and three seconds later Update sends the
 * messages and ends the game. Draw also advances the animation frames.
 */
#include "games/mir_paper.h"

#include <string>

#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/soundform.h"
#include "text/character_form.h"

TMir_Paper::TMir_Paper(int32_t d) : TMiniGame("TMir_Paper", d) {
  const auto backgrounds = OpenGameArchive("pic\\MirGB.mrg");
  LoadGameBackground(backgrounds.get(), "CutPaper", 640, 480, Background);
  Digits = std::make_unique<TMir_Number>();
  Digits->BoardLeft = 364;
  Digits->BoardTop = 24;
  GameDigitBoard = Digits.get();
  const auto sheets = OpenGameArchive("pic\\MirGame.mrg");
  LoadGameSheet(sheets.get(), "UDframe", UDFrame);
  LoadGameSheet(sheets.get(), "LRframe", LRFrame);
  LoadGameSheet(sheets.get(), "Cut03", Gauge);
  LoadGameSheet(sheets.get(), "Cut06", Marker);
  LoadGameSheet(sheets.get(), "WaitCut", Waiting);
  LoadGameSheet(sheets.get(), "BigCut", Blade);
  LoadGameSheet(sheets.get(), "Cut05", Pieces);
  LoadGameSheet(sheets.get(), IsSimplifiedChinese(0) ? "Cut01" : "Cut02", FailPic);
  LoadGameSheet(sheets.get(), "Cut04", WinPic);
  // Height and shrink step belong together: with d 5 the zone is 140 high, 167..307, and loses 12
  // per good cut, so the tenth cut still has 140 - 9 x 12 = 32 to hit.
  ZoneHeight = 190 - 10 * d;
  ZoneTop = static_cast<int16_t>((221 - ZoneHeight) / 2 + 127);
  ZoneBottom = static_cast<int16_t>(ZoneTop + ZoneHeight);
  ZoneRect = Rect{43, 7, 70, 7 + ZoneHeight};
  ShrinkStep = static_cast<int16_t>(17 - d);
  WaitTimer = SecondTick = SweepStart = FrameNow;
}

TMir_Paper::~TMir_Paper() {
  // The pointer may by now name another game's board, so it is cleared only if it is this one's.
  if (GameDigitBoard == Digits.get()) GameDigitBoard = nullptr;
}

// 第 in the font's own code table: its bytes in the other Chinese table
// would draw as 材, which says nothing here.
std::string TMir_Paper::SheetText() const { return "第 " + std::to_string(SheetsLeft) + " 片"; }

void TMir_Paper::MouseDown(uint8_t, int32_t, int32_t) {
  if (Started) ButtonHeld = true;
  SweepStart = FrameNow;
}

void TMir_Paper::MouseUp(uint8_t, int32_t, int32_t) { ButtonHeld = false; }

// Scores the sheets cut so far, 7 when 3 are left, and starts the wait before the end.
void TMir_Paper::Fail(uint32_t now) {
  FailedCut = true;
  PlayEffectSound("sg01", true);
  ActivityScore = 10 - SheetsLeft;
  EndTime = now;
}

void TMir_Paper::SendEndMessages() {
  const bool all = SheetsLeft == 0 && !FailedCut;
  if (GameNumber == 51) {
    const int32_t at = FindPage3Item(58664);
    if (at >= 0 && OwnRole != nullptr) OwnRole->UseItem(3, at, 0);
    if (GameLink != nullptr) GameLink->QueueMessage(std::string{'\x9b', '\x37', all ? '\x01' : '\x02'});
  }
  if (GameNumber == 63) SendContestReport(all);
}

void TMir_Paper::Update(int32_t, int32_t) {
  const uint32_t now = FrameNow;
  if ((FailedCut || SheetsLeft == 0) && now - EndTime > 3000) {
    if (!EndAsked) {
      SendEndMessages();
      End();
    }
    return;
  }
  if (now - SecondTick > 1000 && Seconds >= 0 && !FailedCut && SheetsLeft > 0) {
    --Seconds;
    SecondTick = now;
    // Time out with sheets left ends the game like a missed cut.
    if (Seconds < 0) Fail(now);
  }
  // The clock begins at 62, so play opens after two ticks. LastCut must not be 0 here, or Judge
  // would run before the first press.
  if (Seconds < 61 && !Started) {
    LastCut = 1;
    Started = true;
  }
  if (Seconds < 0 || SheetsLeft <= 0 || FailedCut || !Started) return;
  if (ButtonHeld) {
    // The way follows from the time since the sweep began, not from the number of frames: at 0.56
    // pixels per millisecond the 221 pixels from end to end take about 0.4 seconds.
    const auto v = static_cast<int32_t>(static_cast<float>(now - SweepStart) * static_cast<float>(Speed) * 0.07f);
    if (SweepDown) {
      MarkerY = BaseY + v;
      if (MarkerY > 339) {
        MarkerY = 339;
        SweepDown = false;
        BaseY = 339;
        SweepStart = now;
      }
    } else {
      MarkerY = BaseY - v;
      if (MarkerY < 118) {
        MarkerY = 118;
        SweepDown = true;
        BaseY = 118;
        SweepStart = now;
      }
    }
    // 0 marks a sweep not yet judged. A press and release between two updates never gets here and
    // so makes no cut.
    LastCut = 0;
  } else if (LastCut == 0) {
    Judge(now);
  }
}

void TMir_Paper::Judge(uint32_t now) {
  // Both zone borders count as hits: with the zone 167..307 a marker at 160 gives 167 and holds,
  // one at 159 fails.
  const int32_t c = MarkerY + 7;
  if (c < ZoneTop || c > ZoneBottom) {
    Fail(now);
  } else {
    LastCut = c;
    Cutting = true;
    BladeTimer = PaperTimer = now;
    BladeFrame = PaperFrame = 1;
    ZoneTop = static_cast<int16_t>(ZoneTop + ShrinkStep);
    // The drawn zone shortens by as much as its top moves down, so the picture matches the judged
    // range.
    ZoneRect.bottom -= ShrinkStep;
    if (ZoneTop > c) MarkerY = ZoneTop;
    --SheetsLeft;
    // A last sheet cut as the clock shows 0 still counts.
    if (Seconds >= 0 && SheetsLeft == 0) {
      PlayEffectSound("sg17", true);
      ActivityScore = 10;
      EndTime = now;
    }
  }
  // The next sweep goes on from here, in the direction the last one had.
  BaseY = MarkerY;
  SweepStart = now;
}

void TMir_Paper::AnimateWaiting(Tgk_PlainPic& frame) {
  const uint32_t now = FrameNow;
  if (now - WaitTimer > 220) {
    WaitFrame = static_cast<int16_t>(WaitFrame >= 4 ? 1 : WaitFrame + 1);
    WaitTimer = now;
  }
  frame.DrawRect(313, 213, Waiting, Rect{(WaitFrame - 1) * 390, 0, WaitFrame * 390, 260}, 1);
}

void TMir_Paper::Draw(Tgk_PlainPic& frame) {
  if (frame.Pixels == nullptr) return;
  const uint32_t now = FrameNow;
  frame.Draw(PlayArea.left, PlayArea.top, Background, 0);
  frame.DrawRect(109, 124, Gauge, Rect{2, 0, 42, 236}, 1);
  if (Seconds <= 60 && Digits != nullptr) Digits->Draw(frame, Seconds);
  frame.DrawRect(115, ZoneTop + 4, Gauge, ZoneRect, 1);
  frame.DrawRect(MarkerX + 74, MarkerY + 4, Marker, Rect{0, 0, 37, 13}, 1);
  if (FailedCut || (Seconds < 0 && SheetsLeft > 0))
    frame.Draw(254, 112, FailPic, 1);
  else if (SheetsLeft == 0)
    frame.Draw(254, 112, WinPic, 1);
  if (!Started)
    DrawGameText(frame, 324, 224, 0xFFFF, "狂削十片纸张，预备...", false, 300, 20, 0, 0xF800);
  else
    DrawGameText(frame, 99, 364, 0xFFFF, SheetText(), false, 300, 20, 0, 0xF800);
  if (!Cutting) {
    AnimateWaiting(frame);
  } else {
    if (now - BladeTimer > 100) {
      if (BladeFrame == 1) PlayEffectSound("sg03", true);
      if (BladeFrame < 3) ++BladeFrame;
    }
    static constexpr int32_t kBladeX[3] = {85, 221, 365};
    int32_t bx = kBladeX[BladeFrame - 1], by = 173;
    Rect src{(BladeFrame - 1) * 360, 0, BladeFrame * 360, 300};
    // The third blade frame would reach 365 + 360 = 725, beyond the play area's right edge at 714;
    // the first two fit.
    if (BladeFrame == 3) src = ClipToPlayArea(bx, by, src);
    frame.DrawRect(bx, by, Blade, src, 1);
    if (BladeFrame > 1 && now - PaperTimer > 125) {
      ++PaperFrame;
      PaperTimer = now;
      if (PaperFrame > 4) {
        Cutting = false;
        // Keeps the frame number within the four paper positions until Judge sets it back to 1.
        PaperFrame = 4;
      }
    }
    static constexpr int32_t kPaperX[4] = {313, 419, 493, 511};
    if (Cutting)
      frame.DrawRect(kPaperX[PaperFrame - 1], 63, Pieces, Rect{(PaperFrame - 1) * 192, 0, PaperFrame * 192, 212}, 1);
  }
  // The border comes last so that it covers the edges of the sprites.
  frame.DrawRect(74, 4, LRFrame, Rect{0, 0, 11, 480}, 1);
  frame.DrawRect(703, 4, LRFrame, Rect{11, 0, 22, 480}, 1);
  frame.DrawRect(85, 4, UDFrame, Rect{0, 0, 618, 11}, 1);
  frame.DrawRect(85, 473, UDFrame, Rect{0, 11, 618, 22}, 1);
}
