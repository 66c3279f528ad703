// The inventory window: the first four inventory pages of the own role as
// four tabs of twenty slots (five by four, with a scroll bar), the worn
// equipment, and the waist-pack pockets while the waist pack is carried.
// Items are dragged between the slots and onto the ground; the window also
// holds the checks and answers the item-use routines call.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_TabButton;
class Tgk_ItemImage;
class Tgk_EquipImage;
class TMir_PocketImage;
class Tgk_ScrollBar;
class Tgk_CloseButton;
class Tgk_Button;
class Tgk_Image;
class HoverObject;

class TMir_Form;
class Tgk_ItemForm : public Tgk_Form {
 public:
  Tgk_ItemForm();

  // 1 while the window serves a battle (item use on a fighter).
  uint8_t Mode = 0;
  // The item chosen by a double click: id, second key, extra byte, page and
  // how many units may be handled at once.
  uint16_t SelectedItemId = 0;
  uint16_t SelectedSecondKey = 0;
  uint8_t SelectedExtra = 0;
  uint8_t SelectedPage = 0;
  int32_t SelectedCount = 0;
  int16_t RememberedItemId = 0;
  // The background picture and the layout: 1 with the waist-pack slots
  // (item 40943 carried), 2 without them. The children start at the places
  // of layout 2; the stored layout is set whenever the window is opened
  // (UpdateWaistPackLayout) or the waist pack comes or goes.
  int32_t BackgroundPic = -1;
  uint8_t Layout = 1;
  int32_t TabRowTop = 139;
  // -1 while the mouse is on the bag button, else 0.
  int32_t BagHint = 0;
  uint8_t Item62803Flag = 0;
  // Per tab 1..4 (index 0..3): the first shown row and the highest allowed.
  std::array<int32_t, 4> FirstRow{};
  std::array<int32_t, 4> LastRow{};

  // The shown tab 1..4 (the window's tag, which the tab buttons set).
  int32_t CurrentTab() const { return Tag >= 1 && Tag <= 4 ? Tag : 1; }

  std::array<Tgk_TabButton*, 4> Tabs{};
  std::array<Tgk_ItemImage*, 20> Slots{};
  std::array<Tgk_EquipImage*, 8> EquipSlots{};
  std::array<TMir_PocketImage*, 7> Pockets{};
  Tgk_ScrollBar* ScrollBar = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* SortButton = nullptr;
  Tgk_Button* BagButton = nullptr;

  // Places the children for layout 1 or 2 (other values do nothing).
  void SetLayout(uint8_t layout);
  void UpdateWaistPackLayout();
  void UpdateItem62803Flag();
  void RefreshScroll();
  void TabClick();
  void ScrollChange();
  void RememberItem(int32_t tag);
  // Drops of a dragged slot onto target (null: the world).
  void ItemDropped(Tgk_Image* slot, HoverObject* target);
  void EquipDropped(Tgk_Image* slot, HoverObject* target);
  void PocketDropped(Tgk_Image* slot, HoverObject* target);
  void BagClick();
  void BagEnter();
  void BagLeave();
  void CloseClick();
  // Whether n more items may be dropped on the ground here.
  static bool GroundHasRoom(int32_t n);
  // A reason code why the character is busy for the kind (0 free).
  static int32_t GetBusyState(int32_t kind);
  // The manual checks: the sect manual sends the study request or refuses;
  // the study manual of grade 0..2 answers whether the player may go on.
  static void CheckSectManual(uint16_t itemId);
  static bool CheckStudyManual(int32_t grade);
  // The master and lifetime-member manuals of the art: true when the player
  // may read it (jing and shen are then spent).
  static bool CheckMasterManual(uint16_t art);
  static bool CheckLifetimeManual(uint16_t art);
  // Set while the player agreed to use the essential oil with a master
  // manual: it stands in for the learning points.
  static uint8_t ManualOilOffered;
  // The OK answers of item use's questions (context, ok flag, tag; the tag
  // is the page-3 entry unless noted). Each uses the entry and mirrors the
  // change the server is asked for; cancel does nothing.
  static void ConfirmStoreAura(void* context, bool ok, int32_t tag);
  static void ConfirmTakeAura(void* context, bool ok, int32_t tag);
  // The entry item use kept (the tag is not used).
  static void ConfirmUseHeldItem(void* context, bool ok, int32_t tag);
  // The chest picture viewer: tag 0 mode 0, tag 1 mode 2; the ultimate
  // chest mode 1; the golden chest mode 3 (and the key item 37333).
  static void ConfirmOpenChestClassic(void* context, bool ok, int32_t tag);
  static void ConfirmOpenChestUltimate(void* context, bool ok, int32_t tag);
  static void ConfirmOpenChestGolden(void* context, bool ok, int32_t tag);
  // 0 learning points become 65,200, 65,200 and more become 0.
  static void ConfirmToggleLearnPoints(void* context, bool ok, int32_t tag);
  static void ConfirmStoreLearnPoints10k(void* context, bool ok, int32_t tag);
  static void ConfirmTakeLearnPoints10k(void* context, bool ok, int32_t tag);
  static void ConfirmStoreLearnPoints25k(void* context, bool ok, int32_t tag);
  static void ConfirmTakeLearnPoints25k(void* context, bool ok, int32_t tag);
  static void ConfirmUseItem(void* context, bool ok, int32_t tag);
  // The exchange answer: item id and the chosen row.
  static void ExchangeChosen(uint16_t itemId, uint8_t row);
  // Fills the option list with the exchange choices of the item ("%sx%d":
  // name and count, up to the first empty id of 15), remembers the item in
  // the list's context and shows the list in the mode.
  static void FillExchangeList(TMir_Form& list, uint8_t mode, uint16_t itemId);
  // The world-object kind of a stall: nothing is dropped on one.
  static constexpr int32_t kStallObjectKind = 22;
  // The quick-action chooser's quantity: puts up to count units of the
  // selected item on the quick bar.
  void PutOnQuickBar(bool ok, int32_t count);
  // The eight equipment slot numbers in widget order and the nine slot
  // names by slot number 1..9.
  static const std::array<int32_t, 8> EquipSlotNumbers;
  static const std::array<const char*, 9> EquipSlotNames;

  void SetVisible(bool flag) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  void ForceTabOneOnShopMaps();
};

// The window; made with the other game windows.
extern Tgk_ItemForm* InventoryWindow;

// The maze map item: a press on its slot shows the maze map viewer.
inline constexpr uint16_t kMazeMapItemId = 41004;
// The quick-action chooser's text of an inventory item: its name, "#@#"
// (cut to 67 bytes), "(1.." (cut to 71 bytes), the count and ")"; cuts
// never split a double-byte character.
std::string QuickActionText(uint16_t itemId, int32_t count);
// Side button 2's guards: not while a move animation plays on the own
// character, the command bar forbids the inventory, in scene kind 9 or
// while an advanced-skill operation waits.
bool InventoryMayOpen();

// The side buttons' action for the inventory: compacts the inventory,
// refreshes the window and shows it in front of the other main windows.
void OpenInventoryWindow();
