// The item information pop-up: every window that shows items opens it when
// the mouse rests on one. It shows the item's big picture, name, price,
// attribute bonuses, the special lines of its kind, weight, condition or
// uses, description and use conditions, from the item table and the two
// values every item slot carries (the slot word and the slot byte).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_ItemInfoForm : public Tgk_PopForm {
 public:
  Tgk_ItemInfoForm();

  // The labels, each placed relative to the client origin.
  enum Label : uint8_t {
    NameLabel, PriceLabel, LineA, LineB, LineC, BonusLine, Condition1, Condition2,
    Poison1, Poison2, Poison3, WeightLabel, ConditionLine, Warning1, Warning2,
    Effect1, Effect2, Effect3, Table0, Table1, Table2, Table3, Table4, Table5, Table6, Table7,
    PracticeLine, LabelCount
  };
  struct InfoLabel {
    std::string Text;
    int32_t X = 0, Y = 0, W = 0;
    uint16_t Color = 0xFFFF;
    int32_t Back = -1;  // -1: no background
    bool Centred = false;
    bool Blinking = false;
  };
  std::array<InfoLabel, LabelCount> Labels{};

  int32_t ItemId = 0;
  int32_t SlotWord = 0;
  int32_t SlotByte = 0;
  int32_t Price = -1;  // -1: no price shown
  std::string Description;
  int32_t BackgroundPic = -1;

  // Fills and opens the pop-up for the item near the screen point.
  void ShowItemInfo(int32_t itemId, int32_t slotWord, int32_t slotByte, int32_t x, int32_t y, int32_t price);
  // The display name of an item attribute code and one blank; empty for
  // codes without a name.
  static std::string GetAttributeName(int32_t code);
  static void SplitTicketNumbers(uint16_t word, int32_t& a, int32_t& b, int32_t& c);
  const std::string& Text(Label l) const { return Labels[l].Text; }

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  int32_t leftY_ = 166;
  int32_t rightY_ = 140;
  void Set(Label l, std::string text, uint16_t color);
  void PlaceRight(Label l);
  void PlaceLeft(Label l);
  void ShowUseConditions();
  void OrdinaryBranch(const struct ItemRecord& r);
  void WeaponBranch(const ItemRecord& r, bool ancient);
};

// The item pop-up; null until the game windows exist.
extern Tgk_ItemInfoForm* ItemInfoPopup;
