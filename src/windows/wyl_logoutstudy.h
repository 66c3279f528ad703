// The logout-study window: the player picks the one martial art his
// character keeps practising while he is logged out. The window checks
// whether the art may be studied that way (own-faction arts, level caps,
// attribute and experience requirements, the art's basic art) and sends
// the choice; the server answers with its result notice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/growth/dov_drillwugon.h"
#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;

// One faction's study item and the four arts its members may choose here
// when they are arts of kind 1.
struct FactionStudyRow {
  uint16_t FactionId;
  uint16_t StudyItem;
  uint16_t Arts[4];
};
extern const FactionStudyRow FactionStudyTable[16];

class TWyl_LogoutStudy : public Tgk_Form {
 public:
  static constexpr int32_t kRows = 9;
  static constexpr uint16_t kStudyItem = 37368;
  // At (230, 85), 290 x 300; nothing chosen.
  TWyl_LogoutStudy();

  // The caps the server lists for the open window.
  ArtCapTable ArtCaps{};
  // One entry per listed art, in slot order.
  std::vector<std::string> Names;
  std::vector<uint16_t> ArtIds;
  std::vector<uint16_t> Levels;
  std::vector<int32_t> Proficiencies;
  int32_t Chosen = -1;
  int32_t Scroll = 0;
  int32_t ScrollMax = 0;
  // The close, study and scroll buttons are children: the close button lies
  // beyond the window's right edge, where no press on the window reaches.
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* StudyButton = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;

  // Refills the lists from the role's art slots (empty slots and the pair
  // practice art left out); focused and modal.
  void ShowArtList();
  // A press at (x, y) relative to the window: a row, which is chosen only
  // when the art may be studied.
  void ClickAt(int32_t x, int32_t y);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  bool CanStudy(uint16_t artId, uint16_t level);
  bool IsOwnFactionArt(uint16_t artId);
  bool CheckKindRequirements(uint8_t kind, uint16_t artId);
  bool CheckLevelCap(uint16_t artId, uint16_t level);
  void StudyClick();
  void CloseClick();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
};

// Creates the window (registered with the window manager) unless it exists,
// and lists the role's arts.
TWyl_LogoutStudy* OpenLogoutStudyWindow();

// The window while it exists; null otherwise.
extern TWyl_LogoutStudy* LogoutStudyWindow;
