// The escort agency ("镖局"): consigning goods to another player against a
// fee, receiving the goods others consigned to the player, taking an escort
// job (parcel, cart, guard, and valuable carts and guards), and handing in
// the work item a job gives. The server keeps goods and jobs; one escort
// action at a time lives in CurrentEscort, from its start to its close or
// refusal, and every start makes a fresh one of its own mode.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gk_form.h"
#include "ui/gk_image.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_ScrollBar;
class Tgk_TabButton;
class VRN_BodyGaurdItemForm;

// One consigned parcel waiting for the player.
struct VRN_BodyGaurdSelfBoj {
  std::string Sender;
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
};

// One unit chosen for a consignment.
struct ConsignUnit {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
};

class VRN_BodyGaurdHandle {
 public:
  // Modes: 1 consign goods, 2 receive goods, 3 take a job, 4 hand in.
  static constexpr uint8_t ModeConsign = 1, ModeReceive = 2, ModeJob = 3, ModeHandIn = 4;
  static constexpr uint32_t MinimumFee = 100;

  explicit VRN_BodyGaurdHandle(uint8_t mode);
  ~VRN_BodyGaurdHandle();

  uint8_t EscortMode = 0;
  uint8_t ChosenCount = 0;
  ConsignUnit Picked;
  ConsignUnit WorkItem;
  // 2 parcel, 3 cart, 4 guard, 5 valuable guard, 6 valuable cart.
  uint8_t EscortJobKind = 0;
  std::vector<VRN_BodyGaurdSelfBoj> Goods;
  std::vector<int32_t> Rewards;

  // The item ids a job gives to carry.
  static bool IsEscortWorkItem(uint16_t itemId);
  // Fee per unit: 5% of the item's price, at least 100.
  static uint32_t FeePerUnit(uint16_t itemId);

  void RequestJobs();
  void OpenConsignForm();
  void HandInWorkItem();
  void ChooseJobKind();
  void ChooseValuableKind();
  void JobKindAnswered(int32_t answer);
  void ValuableKindAnswered(int32_t answer);
  void SendJobKind(uint8_t kind);
  void ShowJobList();
  bool CheckValuableEscort();
  // 1 equal, 2 the own value greater, 0 smaller.
  static uint8_t CompareCombatExp(uint32_t n);
  static uint8_t CompareFame(uint32_t n);
  static uint8_t CompareWorldExp(uint32_t n);
  // Mode 0: 2 for 50522, 1 for 51321 on pages 3 then 5, else 0. Mode 1: 2
  // when the hovered character draws an escort cart.
  static uint8_t FindValuableCargo(uint8_t mode);
  bool FindWorkItem();
  // Picks the goods of an entry; false when refused (with its notice).
  bool PickGoods(int32_t page, uint16_t itemId, uint16_t secondKey, uint8_t extra);
  // Every entry of the page with the item and key into ConsignGoods; their
  // number, at most 255.
  uint8_t CollectGoods(int32_t page, uint16_t itemId, uint16_t secondKey);
  void QuantityAnswered(bool ok, int32_t n);
  void AskFee(uint16_t itemId);
  void FeeAnswered(int32_t answer);
  void RecipientAnswered(bool ok, const std::string& name);
  // Sends the chosen units in runs of one extra byte, then closes.
  void SendConsignment(const std::string& name);

  // Closes the window of the escort's mode and frees CurrentEscort; the
  // inventory may open again.
  static void CloseEscort();
};

// One inventory cell of the consignment window: a press picks one unit, a
// right press asks for a quantity; nothing is dragged.
class VRN_BodyGaurdItemImage : public Tgk_Image {
 public:
  VRN_BodyGaurdItemImage(VRN_BodyGaurdItemForm* owner, int32_t column, int32_t row);
  int32_t Column = 0, Row = 0;
  uint32_t HoverStart = 0;
  uint8_t Hovering = 0;
  // The inventory entry the cell shows (-1 none or not usable).
  int32_t EntryIndex() const;
  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void Pick(uint8_t mode);
  VRN_BodyGaurdItemForm* owner_;
};

class VRN_BodyGaurdItemForm : public Tgk_Form {
 public:
  static constexpr int32_t Columns = 5, Rows = 4;
  // At (150, 30), 523 x 458, with every child.
  VRN_BodyGaurdItemForm();

  int32_t CurrentTab = 1;
  std::array<int32_t, 5> ScrollRows{};
  std::array<int32_t, 5> LastScrollRows{};
  std::array<Tgk_TabButton*, 4> Tabs{};
  std::array<VRN_BodyGaurdItemImage*, Columns * Rows> Cells{};
  Tgk_ScrollBar* ScrollBar = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;

  void RefreshScrollRanges();
  void TabClick();
  void ScrollChange();
  void ItemPicked(VRN_BodyGaurdItemImage* cell);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The multi-select list of the goods and job windows: 14 rows shown, a
// press selects (Shift a run from the anchor, Ctrl one more), a right press
// deselects.
class VRN_BodyGaurdListBox : public Tgk_GrBasic {
 public:
  static constexpr int32_t ShownRows = 14;
  static constexpr int32_t MaxRows = 240;

  explicit VRN_BodyGaurdListBox(Tgk_GrBasic* parent = nullptr);

  std::vector<std::string> Lines;
  int32_t AddedCount = 0;
  int32_t Anchor = -1;
  int32_t FirstRow = 0;
  std::bitset<MaxRows> Selected;
  uint8_t PopupShown = 0;
  int32_t LastHovered = -1;
  int32_t CharWidth = 8;
  int32_t LineHeight = 15;
  std::function<void(int32_t row)> OnSelect;

  void SetFontSize(uint8_t size);
  void AddItem(std::string_view line);
  virtual void ClearItems();
  // The shown row whose text lies under the screen point, -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;

  void Paint(Surface& /*target*/) override {}
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The goods waiting at the agency.
class VRN_BodyGaurdReciveObjForm : public Tgk_Form {
 public:
  VRN_BodyGaurdReciveObjForm();
  uint8_t MultiSelect = 0;
  VRN_BodyGaurdListBox* List = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* AcceptButton = nullptr;

  // The item's name padded to 25 bytes, then the sender (10 bytes and ".."
  // from 11 bytes on, cut on a character).
  static std::string GoodsLine(const std::string& itemName, const std::string& sender);
  void ScrollUp();
  void ScrollDown();
  void AcceptClick();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void RightMouseDown(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) override {}
};

// The escort jobs on offer.
class VRN_BodyGaurdListCanSendForm : public Tgk_Form {
 public:
  VRN_BodyGaurdListCanSendForm();
  VRN_BodyGaurdListBox* List = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  void JobPicked(int32_t row);
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

extern VRN_BodyGaurdHandle* CurrentEscort;
extern std::vector<ConsignUnit> ConsignGoods;
// 1 one unit (left press), 2 ask a quantity (right press).
extern uint8_t PickMode;
extern VRN_BodyGaurdItemForm* ConsignWindow;
extern VRN_BodyGaurdReciveObjForm* GoodsWindow;
// The job list window (JobListWindow in the agency's own terms; that name is
// the post office's).
extern VRN_BodyGaurdListCanSendForm* EscortJobListWindow;

// The escort of the mode, made fresh (an earlier one is closed first).
VRN_BodyGaurdHandle* StartEscort(uint8_t mode);
// The running escort, made with the mode when none runs.
VRN_BodyGaurdHandle* EscortOrNew(uint8_t mode);
// Inserts a unit: appended to empty lists, else before the first unit when
// its extra byte is smaller, otherwise second.
void InsertConsignGoods(uint16_t itemId, uint16_t secondKey, uint8_t extra);
// The goods message: the goods window filled from the records, modal.
void ShowEscortGoods(const std::vector<VRN_BodyGaurdSelfBoj>& goods);
// Frees the escort object without closing windows.
void FreeCurrentEscort();
// Frees the escort and its windows (leaving the game).
void FreeBodyGuardObjects();
