// The treasure box: up to 30 kinds of treasure items kept on the server, at
// most 5 units of each. The window shows the treasure items carried (a right
// click deposits a kind) and a list of the box's contents (a click takes
// units out). Each action is one request; the server's answer closes the
// window.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_ScrollButton;
class TMir_Grid;

// Treasure items: ids 59201..59300 and 61766..61810 (inventory page 4).
bool IsTreasureItem(uint16_t itemId);

class Tqel_JewelBox : public Tgk_Form {
 public:
  static constexpr int32_t kEntries = 30;
  static constexpr int32_t kUnitLimit = 5;
  static constexpr int32_t kShownRows = 6;
  static constexpr int32_t kTrackStart = 280;
  static constexpr int32_t kTrackEnd = 412;

  // The window (visible), the grid of the treasure items carried, the
  // role's table emptied.
  Tqel_JewelBox();

  int32_t AdvancedPicture = -1;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  int32_t EntryCount = 0;
  int32_t FirstRow = 0;
  int32_t ShownRows = 0;
  Tgk_ScrollButton* Thumb = nullptr;
  TMir_Grid* Grid = nullptr;
  uint8_t ChosenCount = 0;
  uint8_t ChosenEntry = 0;

  void FillGrid();
  // Reads the 3-byte records (item id low byte first, stored count); at most
  // 30, the rest of the payload is ignored. Returns their number.
  int32_t ReadContents(const std::string& payload);
  void ShowContents(const std::string& payload);
  void AskDeposit(uint16_t itemId);
  void DepositEntered(bool ok, int32_t number);
  // A press on list row (0-based): the withdrawal prompt.
  void AskWithdraw(int32_t row);
  void WithdrawEntered(bool ok, int32_t number);
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  void CloseForm();
  // The list row under a screen point; -1 for none.
  int32_t RowAt(int32_t x, int32_t y) const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

extern Tqel_JewelBox* JewelBoxWindow;

// The treasure-box message's open case: a window when none is open, filled
// with the contents (ignored while one is open).
void OpenJewelBox(const std::string& payload);
// The deposit and withdrawal answers: the window goes.
void CloseJewelBox();
