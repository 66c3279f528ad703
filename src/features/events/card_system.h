// The card collection: card sets with fourteen positions each
// (dat\Qzcard1.dat) and milestone bonuses for the number of completed sets
// (dat\Qzcard2.dat). Card items (16101..16500) are carried on the third
// inventory page; a double click puts one into the selected set (0C 05),
// the claim button takes a complete set's reward (0C 04). Which cards are in
// and which rewards were taken is the server's, kept by the stage machine's
// bit sets; the window reads them every frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "res/reward_files.h"
#include "ui/gk_form.h"
#include "windows/gk_itemimage.h"

class TScrollListBox;
class Tgk_Editor;

// A card picture of the window: shows a card, never picked up or used.
class TCard_ItemImage : public Tgk_ItemImage {
 public:
  using Tgk_ItemImage::Tgk_ItemImage;
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t ExtraByte = 0;
  int32_t EntryIndex = -1;
  bool OwnedCard = false;
  void Paint(Surface& target) override;
  void DblClick() override;
  void MouseDown(uint8_t, int32_t, int32_t) override {}
  void RightMouseDown(uint8_t, int32_t, int32_t) override {}
};

class TCard_System : public Tgk_Form {
 public:
  // At (65, 37), 700 x 500, "Card_BG"; reads both files and fills the lists.
  TCard_System();
  std::vector<CardSet> Sets;
  std::vector<CardMilestone> Milestones;
  std::vector<int32_t> LineToSet;
  uint8_t Page = 2;
  std::array<TCard_ItemImage*, 300> OwnedImages{};
  std::array<TCard_ItemImage*, 15> SetImages{};  // 1..14
  TCard_ItemImage* LastClicked = nullptr;
  TScrollListBox* SetList = nullptr;
  TScrollListBox* MilestoneList = nullptr;
  Tgk_Editor* SearchEditor = nullptr;
  // The card pictures in the order the sort button gave (page order first).
  std::vector<TCard_ItemImage*> OwnedOrder;
  bool SortedOwned = false;

  // The card number p x 16 + k of position k of the set at position p, and
  // the claim's (set id - 1) x 16 + k.
  static int32_t CardNumberAt(size_t setPosition, int k) { return static_cast<int32_t>(setPosition) * 16 + k; }
  static int32_t ClaimCardNumber(const CardSet& s, int k) { return (static_cast<int32_t>(s.Id) - 1) * 16 + k; }
  // Positions with a card, and those collected (by the set's position).
  int32_t TotalCards(size_t setPosition) const;
  int32_t CollectedCards(size_t setPosition) const;
  bool IsComplete(size_t setPosition) const { return CollectedCards(setPosition) == TotalCards(setPosition); }
  int32_t CompletedSets() const;
  std::string SetLine(size_t setPosition) const;
  std::string MilestoneLine(const CardMilestone& m) const;
  // The selected set; null with an empty list.
  const CardSet* SelectedSet() const;
  void FillSetList();
  void ClaimClick();
  // Puts a carried card into the selected set (the confirmation first).
  void AddCard(TCard_ItemImage* image);
  void AddConfirmed(int32_t position);
  void SearchClick();
  void SortClick();
  // Refills the owned cards from the third page (first 300 entries).
  void RefillOwned();
  void ShowPage(uint8_t page);
  void Popup();
  void Close();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

extern TCard_System* CardWindow;

void OpenCardSystem();
