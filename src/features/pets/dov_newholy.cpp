/*
 * Shows one headquarters' beast from values copied out of the stage's table at construction, so
 * drawing never goes back to the table. Render paints the background, lets DrawBody step the
 * animation and draw the contents, takes focus and the modal state again, and then leaves hover
 * and child controls to the form base. City, beast, level and sprite position come from constant
 * tables looked up by headquarters index, level or sprite id. A press on the feed button opens
 * feeding and closes this window, which clears its global before it is freed.
 */
#include "features/pets/dov_newholy.h"

#include "chars/gk_manmanager.h"
#include "chars/mainrole.h"
#include "features/growth/dov_holygrowitem.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

Tdov_NewHoly* HolyBeastWindow = nullptr;

namespace {

// The cities of the eight headquarters (our own names for the world's
// places).
constexpr const char* kCityNames[9] = {"",       "北岭城", "南屏城", "西凉城", "中原城",
                                       "东海城", "青州城", "雍州城", "荆州城"};
constexpr const char* kBeastNames[9] = {"",         "玄武圣兽", "朱雀圣兽", "白虎圣兽", "麒麟圣兽",
                                        "青龙圣兽", "青龙圣兽", "白虎圣兽", "麒麟圣兽"};
constexpr const char* kLevelNumerals[6] = {"", "一", "二", "三", "四", "五"};
// Feed value divisor of the bar by level 1..4 (level 5 is always full).
constexpr int32_t kBarDivisors[5] = {0, 13, 65, 652, 3260};
// These go with kBarDivisors: each threshold divided by its level's divisor gives 115 (1500 / 13,
// 7500 / 65, 75000 / 652, 375000 / 3260), and twice that, 230, just passes kFullBar. Change one
// table and the bar no longer fills at the shown threshold unless the other follows.
constexpr const char* kThresholds[6] = {"", "1500", "7500", "75000", "375000", "375000"};

// One inclusive range of sprite ids, lo to hi, that shares a screen position.
struct SpriteSpot {
  uint32_t lo, hi;
  int32_t x, y;
};
// Where each beast sprite stands on the screen. The rows for 44016..44021
// and 41397..41399 are ours: the first two lines' young beasts stand with
// the grown ones, the small headquarters' third figures with their second.
constexpr SpriteSpot kSpots[] = {
    {41391, 41391, 320, 340}, {41393, 41394, 320, 340}, {41396, 41396, 320, 340}, {44001, 44004, 320, 340},
    {44006, 44009, 320, 340}, {44012, 44014, 320, 340}, {41392, 41392, 320, 370}, {41395, 41395, 320, 370},
    {44005, 44005, 320, 370}, {44010, 44011, 320, 370}, {44015, 44015, 320, 370}, {44022, 44030, 280, 430},
    {44031, 44031, 320, 400}, {44035, 44036, 320, 400}, {44040, 44041, 320, 400}, {44045, 44046, 320, 400},
    {44048, 44049, 320, 400}, {44051, 44051, 320, 400}, {44053, 44054, 320, 400}, {44056, 44056, 320, 400},
    {44058, 44059, 320, 400}, {44032, 44032, 350, 400}, {44037, 44037, 350, 400}, {44042, 44042, 350, 400},
    {44050, 44050, 350, 400}, {44055, 44055, 350, 400}, {44060, 44075, 350, 400}, {44033, 44033, 340, 420},
    {44038, 44038, 340, 420}, {44043, 44043, 340, 420}, {44034, 44034, 330, 420}, {44039, 44039, 330, 420},
    {44044, 44044, 330, 420}, {44047, 44047, 340, 400}, {44052, 44052, 340, 400}, {44057, 44057, 340, 400},
    {44016, 44021, 320, 400}, {41397, 41399, 320, 370},
};

void BeastText(Surface& t, int32_t size, int32_t x, int32_t y, uint8_t style, int32_t colour, int32_t wrap,
               const std::string& s) {
  DrawWidgetText(t, {size, x, y, style, colour, 0, wrap, 12, s, true});
}

}  // namespace

int32_t HeadquartersIndex(int32_t map) {
  if (map < 9601 || map > 9613) return 0;
  const int32_t r = map % 9600;
  // The remainder runs from 1 to 13. Taking 5 off those above 5 puts 9606 (6) on 1 beside 9601,
  // and 9613 (13) on 8, the last table entry.
  return r > 5 ? r - 5 : r;
}

int32_t OwnCharacterMap() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }

Tdov_NewHoly::Tdov_NewHoly(int32_t headquartersIndex) {
  SetBounds(160, 60, 522, 397);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("market01");
  BarFramePic = WidgetPicIndex("gstove1");
  BarPic = WidgetPicIndex("gstove2");
  ButtonPic = WidgetPicIndex("lote01");
  Enabled = 1;
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(470, 10, 16, 16);
  CloseButton->OnClick = [this] { Close(); };
  // Any other index leaves the copies at their defaults: level 0 gives an empty bar and sprite id
  // 0 draws no beast.
  if (headquartersIndex >= 1 && headquartersIndex <= 8) {
    HeadquartersIndex = static_cast<uint8_t>(headquartersIndex);
    if (GameStage != nullptr) {
      const Tgk_StageCtrl::HolyBeastRecord& beast = GameStage->HolyBeastTable[static_cast<size_t>(headquartersIndex)];
      Line = beast.Line;
      Level = beast.Level;
      FeedValue = beast.FeedValue;
      SpriteId = static_cast<uint32_t>(beast.SpriteId);
    }
  }
  SetVisible(false);
}

// Render calls this on each pass while the window is visible, so focus and the modal state come
// back here even if another form took them.
void Tdov_NewHoly::Activate() {
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void Tdov_NewHoly::Close() {
  if (HolyBeastWindow == this) HolyBeastWindow = nullptr;
  SetVisible(false);
  if (GameMenuHandler == nullptr) {
    // No member may be touched after this, so callers make Close their last step.
    delete this;
    return;
  }
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->ShowForm(this, false);
  GameMenuHandler->QueueFree(this);
}

int32_t Tdov_NewHoly::BarWidth() {
  int32_t q = 0;
  // Integer division, then two pixels per unit: feed value 1000 at level 2 gives 1000 / 65 = 15, a
  // bar of 30 pixels. Level 0 or a feed value of 0 or less gives no bar.
  if (FeedValue > 0 && Level >= 1 && Level <= 4) q = FeedValue / kBarDivisors[Level];
  if (Level == 5) FeedValue = kTopFeedValue;
  // 2 q can pass the int range only for absurd values; the bar is full long
  // before.
  const int64_t width = 2 * static_cast<int64_t>(q);
  return width > kFullBar || Level == 5 ? kFullBar : static_cast<int32_t>(width);
}

// An index above 8 falls back to entry 0, the empty name.
std::string Tdov_NewHoly::CityText() const { return kCityNames[HeadquartersIndex <= 8 ? HeadquartersIndex : 0]; }
std::string Tdov_NewHoly::BeastName() const { return kBeastNames[HeadquartersIndex <= 8 ? HeadquartersIndex : 0]; }

std::string Tdov_NewHoly::LevelText() const {
  return std::string("等级") + "：" + kLevelNumerals[Level <= 5 ? Level : 0] + "级";
}

std::string Tdov_NewHoly::ThresholdText() const {
  if (Level < 1 || Level > 5) return std::string();
  if (Level == 5) return kThresholds[5];
  // "0", blanks, the threshold right-aligned in 26 characters.
  const std::string n = kThresholds[Level];
  // Level 5 has already returned, and the longest number left has 6 digits, so the blank count
  // cannot go below 19; "1500" gets 21.
  return "0" + std::string(25 - n.size(), ' ') + n;
}

// The first matching row wins; an id in no row stands at (320, 400).
void Tdov_NewHoly::BeastPosition(uint32_t spriteId, int32_t& x, int32_t& y) {
  x = 320;
  y = 400;
  for (const SpriteSpot& s : kSpots)
    if (spriteId >= s.lo && spriteId <= s.hi) {
      x = s.x;
      y = s.y;
      return;
    }
}

void Tdov_NewHoly::DrawBody(Surface& t) {
  FrameInterval = SpriteId >= 44016 && SpriteId <= 44030 ? 200 : 100;
  if (FrameNow - LastFrameTick > FrameInterval) {
    // Frames run from 0 to 9 and start over.
    Frame = static_cast<uint8_t>(Frame + 1 > 9 ? 0 : Frame + 1);
    LastFrameTick = FrameNow;
  }
  // Must come before FeedText below, because at level 5 BarWidth also sets the feed value that
  // text shows.
  barWidth_ = BarWidth();
  BeastText(t, 2, Left + 280, Top + 70, 0, 0xF800, 200, CityText());
  BeastText(t, 2, Left + 280, Top + 100, 0, 0xF800, 200, BeastName());
  BeastText(t, 2, Left + 280, Top + 130, 0, 0xF800, 200, LevelText());
  if (WidgetPics != nullptr) {
    // From here on, positions are screen coordinates that fit a window at (160, 60); only the
    // three texts above follow Left and Top.
    WidgetPics->DrawPicRect(ButtonPic, t, 400, 400, Rect{86, 0, 172, 30}, true);
    WidgetPics->DrawPic(BarFramePic, t, 400, 340, true);
    if (barWidth_ > 0) WidgetPics->DrawPicRect(BarPic, t, 406, 346, Rect{0, 0, barWidth_, 26}, true);
  }
  BeastText(t, 2, 410, 402, 1, 0xFE04, 150, "喂 养");
  BeastText(t, 0, 486, 326, 0, 0x07E0, 200, FeedText());
  int32_t x = 0, y = 0;
  BeastPosition(SpriteId, x, y);
  if (SpriteId != 0 && SpriteEngine != nullptr)
    SpriteEngine->DrawSpriteOnSurface(x, y, 0, Rect{}, t, Frame, 4, 3, static_cast<int32_t>(SpriteId), nullptr);
}

void Tdov_NewHoly::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, false);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x2104);
}

void Tdov_NewHoly::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (handler.Target != nullptr) {
    Paint(*handler.Target);
    DrawBody(*handler.Target);
  }
  Activate();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  // The area matches the bar fill drawn at (406, 346): 229 pixels wide, the same as kFullBar, and
  // 26 high.
  if (handler.Target != nullptr && mx >= 406 && mx <= 634 && my >= 346 && my <= 371)
    DrawWidgetText(*handler.Target, {0, 406, 380, 0, 0x001F, 0, 300, 12, ThresholdText(), true});
  // Already painted: the hit test and the children only.
  if (HitTest(mx, my)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}

void Tdov_NewHoly::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (x < 400 || x > 486 || y < 400 || y > 430) return;
  // Feeding is opened first because Close may delete this object.
  OpenHolyFeeding();
  Close();
}
