// The holy-beast window of an organisation's headquarters (maps
// 9601..9613): the headquarters' city, the beast's name and level, its feed
// value with a bar towards the next level, the animated beast and a feed
// button that opens the feeding window. It copies the beast of the current
// headquarters from the stage's table; the feeding messages write the new
// feed value into the open window.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"

class Tdov_NewHoly : public Tgk_Form {
 public:
  // The full bar and the feed value a level-5 beast always shows.
  static constexpr int32_t kFullBar = 229;
  static constexpr int32_t kTopFeedValue = 375000;

  // At (160, 60), 522 x 397, hidden; the copies of headquarters index
  // (0 on a map without a headquarters) from the stage's beast table.
  explicit Tdov_NewHoly(int32_t headquartersIndex);

  Tgk_CloseButton* CloseButton = nullptr;
  uint32_t LastFrameTick = 0;
  uint16_t FrameInterval = 100;
  int32_t BarFramePic = -1, BarPic = -1, ButtonPic = -1;
  uint8_t Frame = 0;
  uint8_t Line = 0;   // 0 before the first upgrade
  uint8_t Level = 0;  // 1..5
  int32_t FeedValue = 0;
  uint32_t SpriteId = 0;
  uint8_t HeadquartersIndex = 0;

  // Focus and the modal state.
  void Activate();
  // Ends the modal state, clears the global and frees the window (between
  // frames when a window manager is there, so a click on its own close
  // button is safe).
  void Close();

  // The bar's width in pixels for the window's level and feed value (level
  // 5 also sets the shown feed value to the top one).
  int32_t BarWidth();
  // The texts: city, beast name, level line, "Exp:" line, and the threshold
  // of the level shown while the mouse is on the bar.
  std::string CityText() const;
  std::string BeastName() const;
  std::string LevelText() const;
  std::string FeedText() const { return "Exp:" + std::to_string(FeedValue); }
  std::string ThresholdText() const;
  // The screen position of the beast's sprite.
  static void BeastPosition(uint32_t spriteId, int32_t& x, int32_t& y);

  // Steps the animation on the frame clock, then draws the bar, the texts,
  // the feed button and the beast.
  void DrawBody(Surface& target);
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  // The feed button (400, 400)-(486, 430): opens the feeding window and
  // closes this one.
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t barWidth_ = 0;
};

// The headquarters index of a map: 9601..9605 and 9606..9610 give 1..5,
// 9611..9613 give 6..8; 0 elsewhere.
int32_t HeadquartersIndex(int32_t map);
// The own character's map (0 without characters).
int32_t OwnCharacterMap();

// The open window; null while none.
extern Tdov_NewHoly* HolyBeastWindow;
