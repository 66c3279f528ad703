/*
 * Shows a timed draw as a band on the screen. Start sets a tick mark, and Render moves the draw
 * on: after StepMs it calls Reveal, and after another StepMs it calls Close. A mark of 0 means
 * that its stage is not running. These steps do not depend on the band being visible.
 */
#include "games/wyl_ballform.h"

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "world/overlays/b_weathermanager.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "windows/gk_noteform.h"

TWyl_BallForm* ZodiacDraw = nullptr;

namespace {

constexpr uint16_t kPrizeItem = 37915;

void BallNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Missing settings count as animation switched on.
bool DrawAnimated() { return GameSettings == nullptr || GameSettings->LottoAnimation != 0; }

}  // namespace

TWyl_BallForm::TWyl_BallForm() {
  SetBounds(0, 0, 800, 101);
  PicId = WidgetPicIndex("Band");
  LuckyBall = WidgetPicIndex("Ball_Luc");
  BallBack = WidgetPicIndex("Ball_Bac");
  SetVisible(false);
}

void TWyl_BallForm::Start(uint8_t sign) {
  if (sign < 1 || sign > 12) return;
  // Clearing RevealMark stops a draw still on show from closing the new one.
  SignPicture = -1;
  RevealMark = 0;
  ShownBall = LuckyBall;
  // A tick of 0 means "not running": the mark is at least 1.
  StartMark = FrameNow != 0 ? FrameNow : 1;
  Sign = sign;
  StartBallDrawWeather();
  // The queue is used only for a form the menu handler lists; otherwise the form is shown
  // directly.
  if (GameMenuHandler != nullptr && GameMenuHandler->Forms.IndexOf(this) >= 0)
    GameMenuHandler->QueueShow(this);
  else
    SetVisible(true);
}

void TWyl_BallForm::Reveal() {
  ShownBall = BallBack;
  SignPicture = WidgetPicIndex("Year_" + std::to_string(Sign));
  RevealMark = FrameNow != 0 ? FrameNow : 1;
  // Animated: a burst of the falling pieces; otherwise the sign in words.
  if (DrawAnimated())
    BallDrawn();
  else if (Sign >= 1 && Sign <= 12)
    BallNotice(std::string("元宵生肖猜猜乐:【") + ZodiacSigns[Sign - 1] + "】！");
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr && (MapCharacters->OwnCharacter().EventBits & 1)) {
    const ItemRecord* prize = RoleItemRecord(kPrizeItem);
    BallNotice("恭喜获得" + (prize != nullptr ? prize->Name() : std::string()));
    // Clears bit 0 and keeps the other seven, so the prize is announced once.
    MapCharacters->OwnCharacter().EventBits &= static_cast<uint8_t>(0xFE);
  }
}

void TWyl_BallForm::Close() {
  StartMark = RevealMark = 0;
  EndBallDrawWeather();
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, this);
    GameMenuHandler->QueueHide(this);
  } else {
    SetVisible(false);
  }
}

void TWyl_BallForm::Paint(Surface& target) {
  // Without the animation nothing of the band is drawn.
  if (!DrawAnimated()) return;
  // Without the band picture a plain filled rectangle stands in for it.
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x8000);
  if (WidgetPics != nullptr) {
    if (ShownBall >= 0) WidgetPics->DrawPic(ShownBall, target, 223, 50, true);
    if (SignPicture >= 0) WidgetPics->DrawPic(SignPicture, target, 331, 115, true);
  }
}

void TWyl_BallForm::Render(Tgk_MenuHandler& handler) {
  if (Visible) RenderSelfAndChildren(handler);
  if (!DrawAnimated()) EndBallDrawWeather();
  if (StartMark != 0 && FrameNow - StartMark > StepMs) {
    Reveal();
    StartMark = 0;
  }
  // Reveal sets its own mark, so the sign gets a StepMs of its own before the band closes.
  if (RevealMark != 0 && FrameNow - RevealMark > StepMs) {
    RevealMark = 0;
    Close();
  }
}
