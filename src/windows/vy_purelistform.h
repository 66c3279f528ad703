// The plain two-column list window of the jail list (prisoner names and
// release times), and the jail-map tests that other windows use to refuse
// actions in jail.
//
// What callers rely on:
// - The opener sets Mode (0 rescue list, 2 view), the title, the jail map
//   (JailMapOfFaction) and sends the list request; the list handler fills
//   Prisoners and calls ShowList.
// - A list that arrives shorter than the last one brings the scroll offset
//   and the selection back within it.
// - In mode 0 a press on a row asks whether to pay for the rescue; OK sends
//   the rescue request for that prisoner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"
#include "ui/gk_scrollbar.h"

// True for the 17 jail maps.
bool IsJailMap(int32_t map);

struct PrisonerEntry {
  int32_t Id = 0;
  std::string Name;
  uint32_t ReleaseTime = 0;
};

class Tvy_PureListForm : public Tgk_Form {
 public:
  static constexpr int32_t kPageRows = 10;
  static constexpr int32_t kTrackStart = 78;
  static constexpr int32_t kTrackEnd = 250;

  // At (290, 85), 260 x 300, hidden.
  Tvy_PureListForm();

  int32_t Background = -1;
  uint8_t Mode = 0;
  int32_t FirstSlot = 0;
  int32_t VisibleRows = 0;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  int32_t TrackPicture = -1;
  int32_t ItemCount = 0;
  int32_t PageRows = kPageRows;
  int32_t Selected = -1;
  int32_t ScrollOffset = 0;
  std::vector<PrisonerEntry> Prisoners;
  std::vector<std::string> Names;
  std::vector<std::string> ReleaseTimes;
  std::string Title;
  std::string RescuedName;
  int32_t JailMap = 0;
  Tgk_ScrollButton* Thumb = nullptr;

  // The jail of a faction: 0 for none known, -1 for a faction without a jail.
  static int32_t JailMapOfFaction(uint8_t faction);

  // Asks the server for the prisoners of the jail map; a faction without a
  // jail (-1) goes out as its low 16 bits.
  void RequestList();
  void ShowList(uint8_t mode);
  void ScrollDown();
  void ScrollUp();
  void ThumbMoved();
  void UpdateThumb();
  // The screen rectangle of row slot i (0..9).
  Rect SlotRect(int32_t i) const;
  // The answer of the rescue question.
  void ConfirmRescue(bool ok);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The jail list; made by the first opener.
extern Tvy_PureListForm* PureListWindow;

// The NPC services' opener: makes and registers the list when absent, titles
// it "狱中玩家名单" and keeps the mode (0 rescue, 2 view) and the jail map
// (0: none named) for the list the server sends.
void OpenJailList(uint8_t mode, int32_t jailMap);
