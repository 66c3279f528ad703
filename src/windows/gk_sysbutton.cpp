/*
 * Draws, slides and hit-tests the column of side buttons and turns a press into a call with the
 * button's tag. Render moves the slide offset first, then paints and hit-tests with that same
 * offset, so the clickable area follows the picture. A press goes through a chain of refusals
 * before its tag is reported.
 */
#include "windows/gk_sysbutton.h"

#include "features/events/event_windows.h"
#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "ui/game_tick.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

std::array<Tgk_SysButton*, 6> SideButtons{};

void ToggleSideButtons() {
  for (Tgk_SysButton* b : SideButtons)
    if (b != nullptr) b->Toggle();
}

namespace {

bool OnMaps(int32_t map, int32_t first, int32_t last) { return map >= first && map <= last; }

int32_t OwnMap() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }

int32_t SceneMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

}  // namespace

Tgk_SysButton::Tgk_SysButton(Tgk_GrBasic* parent) : Tgk_Button(parent) {}

void Tgk_SysButton::Toggle() {
  SlidAway = SlidAway ? 0 : 1;
  // The speed depends on the time since this stamp, so a reversal halfway starts slowly again from
  // the current offset.
  ToggleTime = FrameNow;
}

bool Tgk_SysButton::Offered() {
  if (CurrentFight != nullptr) return false;
  return !OnMaps(OwnMap(), 17011, 17090);
}

// The step comes from the whole time since the toggle and is applied on each render, which makes
// the slide accelerate: 100 ticks after the toggle a render moves 8 pixels, after 200 ticks 16.
// The cast drops the fraction towards zero, so leaving offset 0 takes a step of at least 1 (13
// ticks give 1.04).
void Tgk_SysButton::Slide() {
  const double step = static_cast<double>(TicksSince(ToggleTime)) * 0.08;
  if (SlidAway) {
    if (SlideOffset < SlideHidden + 1) return;
    const double next = static_cast<double>(SlideOffset) - step;
    SlideOffset = next < SlideHidden ? SlideHidden : static_cast<int32_t>(next);
  } else if (SlideOffset < 0) {
    const double next = static_cast<double>(SlideOffset) + step;
    SlideOffset = next > 0 ? 0 : static_cast<int32_t>(next);
  }
}

void Tgk_SysButton::Paint(Surface& target) {
  // The second paint after a press ends the pressed picture, so it is drawn once.
  if (Frame == 2 && ++PressCount >= 2) {
    Frame = 1;
    PressCount = 0;
  }
  if (Animating) {
    if (Frame < 2) {
      Frame = 3;
      AnimationTime = FrameNow;
    }
    if (TicksSince(AnimationTime) > AnimationStepMs) {
      ++Frame;
      AnimationTime = FrameNow;
    }
    if (Frame > 8) Frame = 3;
  }
  if (WidgetPics == nullptr) return;
  const WidgetPoint p = ScreenPos();
  if (Tag == 5 && TabPic >= 0) WidgetPics->DrawPic(TabPic, target, p.x - 9, p.y + SlideOffset - 10, true);
  if (PicId < 0) return;
  WidgetPics->DrawPicRect(PicId, target, p.x, p.y + SlideOffset,
                          Rect{Frame * Width, 0, Frame * Width + Width, Height}, true);
}

void Tgk_SysButton::Render(Tgk_MenuHandler& h) {
  if (!Offered()) return;
  // Runs before the Visible test, so a hidden button keeps its place in the column.
  Slide();
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
}

bool Tgk_SysButton::HitTest(int32_t mx, int32_t my) {
  if (PicId < 0 || WidgetPics == nullptr) return false;
  const WidgetPoint p = ScreenPos();
  const int32_t rx = mx - p.x, ry = my - (p.y + SlideOffset);
  if (rx < 0 || ry < 0 || rx >= Width || ry >= Height) return false;
  // Transparent pixels of the current frame let the mouse through.
  return WidgetPics->IsOpaqueAt(PicId, rx + Frame * Width, ry);
}

void Tgk_SysButton::MouseEnter(int32_t x, int32_t y) {
  Tgk_Button::MouseEnter(x, y);
  if (Tag == 5) {
    Frame = 1;
    Animating = 0;
  } else {
    Animating = 1;
  }
}

void Tgk_SysButton::MouseLeave(int32_t x, int32_t y) {
  Tgk_Button::MouseLeave(x, y);
  Animating = 0;
  Frame = 0;
}

void Tgk_SysButton::MouseDown(uint8_t, int32_t, int32_t) {
  // Set before the refusals, so a refused press shows the pressed picture too.
  Frame = 2;
  PressCount = 0;
  const bool opensWindow = Tag >= 0 && Tag <= 3;
  const bool challenge = QuizWindow != nullptr || (OwnRole != nullptr && OwnRole->QuizEventFlag == 1);
  if (opensWindow && challenge) {
    LogNotice("「智力大挑战活动尚未结束」");
    return;
  }
  if (opensWindow && SharkRaceMenu != nullptr && SharkRaceMenu->Visible) return;
  const int32_t map = SceneMap();
  // Tags 0..3 have already returned during a challenge; on these four maps it stops tags 4 and 5
  // as well.
  if ((map == 1300 || map == 2800 || map == 3300 || map == 8100) && challenge) {
    LogNotice("「智力大挑战活动尚未结束」");
    return;
  }
  if (opensWindow && (map == 1741 || map == 1742 || map == 1743 || map == 6457)) {
    LogNotice("特殊场景不能使用此指令");
    return;
  }
  // Refuses every tag without a notice, the slide toggle included.
  if (map == 17004 || OnMaps(map, 17011, 17090)) return;
  if (Tag == 0 && MapCharacters != nullptr) {
    const int32_t profession = MapCharacters->OwnCharacter().GetProfession();
    if (OnMaps(profession, 11, 18) || OnMaps(profession, 138, 145)) {
      LogNotice("商人,不能使用此指令");
      return;
    }
  }
  if (Tag == 5) {
    ToggleSideButtons();
    // Replaces the pressed frame set above.
    Frame = 0;
    return;
  }
  if (OnClickTag) OnClickTag(Tag);
}
