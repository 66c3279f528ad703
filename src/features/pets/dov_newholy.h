// The holy-beast window of an organisation's headquarters (maps 9601..9613):
// the beast's name, its level and its feeding total. Least form: made at its
// place with its close button, copies the beast of the current headquarters
// from the stage's table, takes the feeding totals the server sends while it
// is open and draws them as words; the beast's picture, the progress bar and
// the feed button come with the headquarters windows.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"

class Tdov_NewHoly : public Tgk_Form {
 public:
  // At (160, 60), 522 x 397, hidden; the copies of headquarters index
  // (0 on a map without a headquarters) from the stage's beast table.
  explicit Tdov_NewHoly(int32_t headquartersIndex);

  Tgk_CloseButton* CloseButton = nullptr;
  // The upgrade line (0 before the first upgrade); the table does not
  // carry it yet.
  uint8_t Line = 0;
  uint8_t Level = 0;
  int32_t FeedValue = 0;
  int32_t SpriteId = 0;
  uint8_t HeadquartersIndex = 0;

  // Focus and the modal state.
  void Activate();
  // Ends the modal state, clears the global and frees the window (between
  // frames when a window manager is there, so a click on its own close
  // button is safe).
  void Close();

  // "玄武圣兽  二级" and "喂养值: N" (the name by headquarters index).
  std::string TitleText() const;
  std::string FeedText() const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }
};

// The headquarters index of a map: 9601..9605 and 9606..9610 give 1..5,
// 9611..9613 give 6..8; 0 elsewhere.
int32_t HeadquartersIndex(int32_t map);

// The open window; null while none.
extern Tdov_NewHoly* HolyBeastWindow;
