// The shark window and the attribute window of the own shark.
//
// The shark window shows the shark's name, picture and seven values and
// offers six actions: train (the training game), feed, play (the catching
// game), the attribute window, rename and abandon; it lists the shark items
// of the bag (ids 54101..54106) and uses one on a click. The server owns
// the shark: every change is a request (type 159), and the shark comes
// back through message 172 into OwnShark.
//
// The attribute window distributes free points (mode 0), or, opened by an
// item, moves points between attributes (mode 1, item 54106, a number of
// moves) or reshapes them within 0.8..1.2 of their opening values (0.6..1.4
// for values of 30 or less; mode 2, item 54102). No attribute goes above
// 100 or down to 20 or below in this window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class TWyl_Ani;
class TWyl_ItemImage;
class TWyl_Scroll;

class TWyl_SharkMenu : public Tgk_Form {
 public:
  TWyl_SharkMenu();
  ~TWyl_SharkMenu() override;

  // The captions of ValueTexts, in their order.
  static const std::array<const char*, 7> kCaptions;
  enum ValueSlot { Strength, Speed, Stamina, Burst, Training, Fullness, Points };
  std::array<std::string, 7> ValueTexts;

  struct ItemEntry {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
    uint8_t State = 0;
    int32_t Page = 0;   // inventory page 0..4
    int32_t Index = 0;  // entry of that page
  };
  static constexpr size_t kMaxItems = 100;
  std::vector<ItemEntry> ItemEntries;
  int32_t ItemCount = 0;
  // The item list's scroller: its position is the first row of 4 shown.
  TWyl_Scroll* ItemScroll = nullptr;
  // The 12 item cells (3 rows of 4, tags 1..12).
  std::array<TWyl_ItemImage*, 12> ItemImages{};
  // The entry whose use is pending, -1 none.
  int32_t Selected = -1;
  std::unique_ptr<TWyl_Ani> FeedAnim;
  std::string SharkPicture;

  // Makes and registers the window when missing, fills it and shows it
  // (modal and focused).
  static void Open();
  // Hides the window (it stays made).
  static void CloseMenu();
  void Close();
  void Fill();
  // Strength, speed, stamina, burst and points from OwnShark.
  void RefreshAttributes();
  void ScanItems();
  // Which entry each of the 12 item cells shows (-1 none).
  std::array<int32_t, 12> ShownItems() const;
  // Puts the shown entries into the item cells (also the scroller's change).
  void ShowItems();
  // Message 172 sub-codes 38 (an item's result), 39 and 40 (the record's
  // doubles), payload after the sub-code.
  void HandleMessage(uint8_t sub, const std::string& data);

  // The six actions.
  void Train();
  void Feed();
  void Play();
  void OpenPoints();
  void Rename();
  void Abandon();
  // A click on the item cell with tag 1..12.
  void UseItem(int32_t tag);
  // The pending item's state (23 while its use is pending, 0 when free),
  // in its entry, its inventory entry and its cell.
  void SetPendingState(uint8_t state);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void StartGame(int32_t activity, uint8_t request, uint8_t playedToday, const char* tired);
};
extern TWyl_SharkMenu* SharkMenu;

class TWyl_SharkPoint : public Tgk_Form {
 public:
  TWyl_SharkPoint();

  int32_t PointsLeft = 0;
  // Strength, speed, stamina, burst and free points: as opened and edited.
  std::array<uint8_t, 5> Orig{};
  std::array<uint8_t, 5> Work{};
  // 0 distribute, 1 item 54106, 2 item 54102.
  uint8_t PointMode = 0;
  uint8_t MaxMoves = 0;
  std::string Title;
  std::string ItemPayload;
  uint8_t Confirmed = 0;

  void Open(uint8_t mode, uint8_t value, const std::string& itemPayload);
  void Plus(int32_t i);
  void Minus(int32_t i);
  void Confirm();
  void Cancel();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};
extern TWyl_SharkPoint* SharkPoint;

void FreeSharkMenu();
