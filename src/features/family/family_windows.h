// The child, wedding and social-list windows that the stage's messages and
// the command bar open. Each is a singleton held by its global; null while
// closed. The windows built on Tgk_Form are registered with the window
// manager while open; closing takes them out and frees them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/feature_window.h"
#include "ui/gk_form.h"
#include "ui/gk_image.h"
#include "ui/mir_popform.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_Editor;
class Tgk_ScrollBar;
class Tgk_ScrollButton;
class Tgk_TabButton;

class TMir_Grid;
class TMir_ScrollBar;
class Tgk_RandomPath;

// The child menu: one window for nine uses chosen by its mode at creation.
// 1 status, 2 status with the skill, kept-resource and pick-up pages,
// 3 equipment, 4 sell, 5 put items on the child, 6 take items from it,
// 7 resources the child keeps, 8 battle drops it picks up, 9 resources the
// player's own gathering keeps. Modal while open; at most one exists.
class TMir_ChildMenu : public Tgk_Form {
 public:
  // Equip and take-off requests closer together than this are ignored.
  static constexpr uint32_t RequestGuardMs = 500;
  // Filter lists: at most this many ticks in modes 7 and 8; rows shown.
  static constexpr int32_t MaxTicks = 10;
  static constexpr int32_t ListRows = 11;

  // Create: the mode's place, size, background and widgets.
  explicit TMir_ChildMenu(uint8_t mode);
  ~TMir_ChildMenu() override;

  uint8_t Mode = 0;
  // Modes 7 and 9: the current tab 1..4.
  uint16_t Tab = 1;
  Tgk_CloseButton* CloseButton = nullptr;
  std::unique_ptr<Tgk_RandomPath> Walker;
  std::string ChildPicture;
  int32_t ChildPicId = -1, WalkerGroundPicId = -1, WalkerPicId = -1;
  TMir_Grid* LeftGrid = nullptr;
  TMir_Grid* RightGrid = nullptr;
  // Mode 3: the cells of worn slots 1, 2, 3, 4, 6, 7, 8, 9.
  std::array<TMir_Grid*, 8> EquipCells{};
  Tgk_Button* ConfirmButton = nullptr;
  Tgk_Button* ReturnAllButton = nullptr;
  Tgk_Button* PrevButton = nullptr;
  Tgk_Button* NextButton = nullptr;
  uint8_t StatusPage = 1;
  TMir_ScrollBar* ListBar = nullptr;
  // Modes 7..9: the names shown (the current tab's rows), the ids and ticks
  // per tab (mode 8 uses tab 1 only).
  std::vector<std::string> Names;
  std::array<std::vector<uint16_t>, 4> TabIds;
  std::array<std::vector<uint8_t>, 4> TabFlags;
  uint8_t SelectedCount = 0;
  // Where the item of the equip request under way lies in the bag view
  // (page 1..4, cell); page 0 none.
  uint8_t PendingEquipPage = 0;
  int32_t PendingEquipCell = 0;
  std::string SexText, BirthdayText, GuardianText, ItemCountText, WeightText;
  bool RequestSent = false;
  uint32_t LastRequestTime = 0;
  // Modes 5 and 6: the side that receives the items.
  int32_t CurrentWeight = 0;
  int32_t CurrentCount = 0;
  std::vector<std::string> KeptNames, PickNames;
  // The item a number prompt moves: key, value, extra byte, page, flags.
  struct Transfer {
    uint16_t Key = 0;
    uint16_t Value = 0;
    uint8_t Extra = 0;
    int32_t Page = 0;
    uint16_t Flags = 0;
  } Pending{};
  int32_t UnitsToChild = -1;
  int32_t UnitsBack = -1;
  uint8_t PromptAnswered = 0;

  // Fills the mode's texts, focuses the menu and makes it modal.
  void ShowPage();
  void Close();
  // The own child's answers 71 and 72 while mode 3 is open (slot index =
  // the slot byte - 1).
  void ChildEquipped(uint16_t key, uint16_t value, int32_t slotIndex, uint8_t extra);
  void ChildUnequipped(int32_t slotIndex);
  // The cell (0..7) of a slot index.
  static int32_t EquipCellOf(int32_t slotIndex);

  // Mode 2's arrows.
  void PreviousPage();
  void NextPage();
  // Right presses: on the left grid (the bag view or the inventory) and on
  // the right grid or, in mode 3, an equipment cell.
  void LeftItemPressed(uint16_t key, uint16_t value, uint8_t extra, int32_t cell);
  void RightItemPressed(uint16_t key, uint16_t value, uint8_t extra, int32_t cell);
  void EquipCellPressed(uint16_t key, uint16_t value, uint8_t extra);
  // The number prompt's answer (modes 5 and 6); toChild: the left grid's item.
  void AmountAnswered(bool toChild, bool ok, int32_t count);
  void Confirm();
  void ReturnAll();

  // Modes 7..9.
  void SelectTab(int32_t tab);
  void TickEntry(int32_t entry);
  void ClearTicks();
  void KeepAllAnswered(bool ok);
  void NameTyped(bool ok, const std::string& text);
  // The list entry of a visible row (row + scroll position).
  int32_t EntryOfRow(int32_t row) const;
  // Hit tests in window coordinates: the list row (-1), the tab (0 none,
  // 5 mode 7's "全留"), mode 7's link, mode 8's all text and name entry.
  int32_t RowAt(int32_t x, int32_t y) const;
  int32_t TabAt(int32_t x, int32_t y) const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void BuildStatus();
  void BuildEquipment();
  void BuildItemPages();
  void BuildFilters();
  void FillNames();
  void RecountTicks();
  void DrawTexts(Surface& target);
  void DrawFilters(Surface& target);
  bool WeightFits(int32_t more) const;
  bool PlacesFit(int32_t more) const;
  int32_t RightGridWeight() const;
  int32_t RightGridUnits(uint16_t key, uint8_t extra) const;
  void MoveUnits(TMir_Grid& from, int32_t page, uint16_t key, uint16_t value, uint8_t extra, int32_t count);
  void AskAmount(bool toChild, const std::string& prompt);
  void SendEntries(uint8_t sub);
  void SellConfirm();
  void FilterConfirm();
  int32_t mouseX_ = -1, mouseY_ = -1;
};

// One child of the children list (63 bytes).
struct ChildInfoRecord {
  static constexpr size_t Size = 63;
  uint16_t Key = 0;
  uint8_t GuardianFlag = 0;
  uint8_t Sex = 0;
  uint8_t Stage = 0;
  uint8_t Taken = 0;
  uint32_t Birth = 0;
  std::string Name, FatherName, MotherName;
  uint8_t FatherCloseness = 0;
  uint8_t MotherCloseness = 0;
  static ChildInfoRecord Read(const uint8_t* p);
};

// The parents' last visits of a child (18 bytes; dates as days since
// 1899-12-30, the fraction the time of day).
struct ChildVisitRecord {
  static constexpr size_t Size = 18;
  int16_t Key = 0;
  double FatherVisit = 0;
  double MotherVisit = 0;
};

// The view of the own children: in visit mode one child at a time with its
// data and a small scene in which it plays and talks; in take-back mode it
// hands the grown children to the list window and closes.
class TMir_ViewChild : public Tgk_Form {
 public:
  // At (180, 70), 500 x 399.
  TMir_ViewChild();

  uint8_t Mode = 0;
  std::vector<ChildInfoRecord> Children;
  uint16_t Index = 0;
  std::vector<ChildVisitRecord> Visits;
  std::string SexText, BirthdayText, GuardianText, FatherClosenessText, MotherClosenessText;
  std::string FatherVisitText, MotherVisitText;
  // The scene (positions from the view's origin).
  uint8_t SceneState = 1;
  int32_t Sprite = 0;
  int32_t X = 0, Y = 0, StartX = 0, StartY = 0, TargetX = 0, TargetY = 0;
  uint16_t Speed = 100;
  uint8_t AnimFrame = 0;
  uint32_t AnimTick = 0;
  uint8_t Pose = 0;
  uint32_t PoseTick = 0;
  uint8_t Action = 1;
  uint32_t MoveTick = 0;
  std::array<std::pair<uint16_t, uint16_t>, 10> Points{};  // 1..9 used
  uint8_t LastPoint = 0;
  uint8_t Spins = 0, SpinLimit = 1, SpinsDone = 0;
  uint8_t Wanders = 0, Hops = 0, Throwing = 0, ThrowStep = 0, Hidden = 0;
  uint8_t Asking = 0;
  uint32_t AskTick = 0, RestTick = 0;
  uint8_t Speaking = 0;
  uint32_t SpeechTick = 0;
  std::string Speech;
  int32_t BackPicId = -1, FramePicId = -1, LotPicId = -1;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* PrevButton = nullptr;
  Tgk_Button* NextButton = nullptr;
  // random(k) gives 0..k-1; seeded so a test sees one scene.
  std::function<int32_t(int32_t)> Random;

  // Mode 1 visit, 2 take back; the 67 payload (count, records). A payload
  // that cannot be read closes the view.
  void ShowChildren(uint8_t mode, const std::string& payload);
  // The 84 payload (count, 18-byte records).
  void ShowVisits(const std::string& payload);
  void ShowChild();
  void Previous();
  void Next();
  // One step of the scene at the frame's tick.
  void Animate(uint32_t now);
  void Close();
  // The last-visit text of a date.
  static std::string VisitText(double date);
  // round(value / 16 x 100) and " %".
  static std::string ClosenessText(uint8_t sixteenths);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void Say(const std::string& text, uint32_t now);
  void PickTarget(uint32_t now);
  void AskForSomething(uint32_t now);
  void ChooseFlightPoints();
  void UpdateVisitTexts();
  std::string CallText() const;
};

// The twelve orders the player gives the own child; opened by a right press
// on the own child on the map. Modal while open; any button but the rename
// closes it.
class TMir_KidsMenu : public Tgk_Form {
 public:
  static constexpr int32_t Buttons = 12;
  // The labels in button order: 1..6 the left column, 7..12 the right.
  static const std::array<const char*, Buttons> KidsMenuLabels;
  // At (280, 65), 317 x 449, pictures "lote04", "Life01" and "Child01".
  TMir_KidsMenu();

  int32_t LifePicId = -1;
  int32_t ButtonPicId = -1;
  std::vector<std::string> Labels;
  Tgk_CloseButton* CloseButton = nullptr;

  // Fills the labels, focuses the menu and makes it modal.
  void Show();
  void Close();
  // The button (1..12) under a window point; 0 none.
  static int32_t ButtonAt(int32_t x, int32_t y);
  // A press on button b (1..12): the state checks, then its action.
  void Press(int32_t b);
  // The rename prompt's answer and the picked new guardian.
  void NameAnswered(bool ok, const std::string& text);
  static void GuardianPicked(HoverObject* hit);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t mouseX_ = -1, mouseY_ = -1;
};

// Opens the child menu in a mode while none is open: create, register,
// ShowPage.
void OpenChildMenu(uint8_t mode);
// The family message's children list (sub-code 67) with the choice the
// nursery's list recorded; the view is made while none is open.
void OpenChildView(uint8_t mode, const std::string& payload);

// ---- weddings ----

// A prize of a wedding slot: item id (0 none), second key, extra byte.
struct PrizeRecord {
  static constexpr size_t Size = 5;
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  // Reads 5 bytes at p; writes 5 bytes.
  static PrizeRecord Read(const uint8_t* p);
  void Append(std::string& out) const;
};

// A wedding slot as the server sends it (36 bytes): tick, booker's name
// (length byte and 16 bytes), three prizes. Also the content of a card.
struct WeddingSlotRecord {
  static constexpr size_t Size = 36;
  int32_t Tick = 0;
  std::string Name;
  std::array<PrizeRecord, 3> Prizes{};
  static WeddingSlotRecord Read(const uint8_t* p);
};

// The item-table name of an item id ("" for none or an unknown id).
std::string FamilyItemName(uint16_t itemId);

// The booking table of the next eight game days: 8 columns (days) of 4 rows
// (groups of three double hours). Mode 1 books, mode 2 only shows.
class TMir_BookWedding : public Tgk_Form {
 public:
  static constexpr uint8_t None = 255;
  struct Cell {
    std::string Name;
    std::string Line1, Line2;
    std::array<std::string, 3> PrizeNames;
    std::string PrizeLine;
  };
  // At (30, 100), 739 x 370, picture "mag002" ("mag002s" simplified).
  TMir_BookWedding();

  uint8_t Mode = 1;
  int32_t StartTick = 0;
  std::array<std::string, 8> DateLabels;
  Cell Cells[8][4];
  uint8_t ClickedCol = None, ClickedRow = None;
  uint8_t ChosenCol = None, ChosenRow = None;
  uint8_t KnownCol = None, KnownRow = None;
  bool OwnBooked = false;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  // Mode 1 or 2 and the bytes after the sub-code: int32 start tick, then
  // slot byte (1..32) and a 36-byte slot record each. RangeError for a slot
  // outside 1..32, a negative tick or a cut record.
  void LoadTable(uint8_t mode, const std::string& payload);
  void SetDates(int32_t tick);
  // Line 1 and line 2 of a name, never half a double-byte character.
  static void SplitName(const std::string& name, std::string& line1, std::string& line2);
  // Column and row of a slot number 1..32; false outside.
  static bool SlotCell(int32_t slot, uint8_t& col, uint8_t& row);
  // Whether a free cell may be booked at double hour h (0..11).
  static bool BookingAllowed(uint8_t col, uint8_t row, int32_t h);
  static bool CancelAllowed(uint8_t col, uint8_t row, int32_t h);
  // A press on the cell (mode 1): the refusals, the deposit question, or
  // the cancel question of the own fresh choice.
  void ClickCell(uint8_t col, uint8_t row);
  void DepositAnswered(bool ok);
  void CancelAnswered(bool ok);
  // The cell under a window point; false outside the table.
  static bool CellAt(int32_t x, int32_t y, uint8_t& col, uint8_t& row);
  void OkClick();
  void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t mouseX_ = -1, mouseY_ = -1;
  bool OwnNameAnywhere() const;
};

// One entry of the gift window's copy of the inventory.
struct WeddingGiftEntry {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  uint8_t State = 0;
  // 1 free to choose, 2 taken as a prize, 3 busy.
  uint8_t Availability = 0;
};

class TMir_WedGift;

// A cell of the gift window's grid (column 0..4, row 0..3): shows the entry
// of the current page under it, is dragged onto a prize slot or clicked
// (the first free slot), and opens the item pop-up after 400 ms of hover.
class TMir_WedImage : public Tgk_Image {
 public:
  TMir_WedImage(TMir_WedGift* owner, int32_t column, int32_t row);
  int32_t Column = 0, Row = 0;
  uint8_t Hovering = 0;
  uint32_t HoverSince = 0;
  // The entry index under the cell, -1 when it shows no free item (the
  // cell is then locked: no drag, no pop-up).
  int32_t EntryIndex() const;
  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

 private:
  TMir_WedGift* owner_;
};

// A prize slot (number 1..3): a drop target of the grid; a press and
// release on a filled slot returns the prize to the grid.
class TMir_WedGiftImage : public Tgk_Image {
 public:
  TMir_WedGiftImage(TMir_WedGift* owner, int32_t number);
  int32_t Number = 1;
  uint8_t Hovering = 0;
  uint32_t HoverSince = 0;
  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

 private:
  bool Filled() const;
  TMir_WedGift* owner_;
};

// The lottery prizes of the own wedding: up to three items of inventory
// pages 1..4 put into three slots. Mode 1 chooses after a booking, mode 2
// changes the prizes the server holds.
class TMir_WedGift : public Tgk_Form {
 public:
  // An inventory page holds up to 515 entries; the copy holds them all.
  static constexpr int32_t PageEntries = 515;
  struct Slot {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
    uint8_t Page = 0;
    uint8_t Filled = 0;
  };
  // At (210, 25), 567 x 448, picture "mag001" ("mag001s" simplified).
  TMir_WedGift();

  std::vector<WeddingGiftEntry> Pages[4];
  int32_t PageLengths[4] = {0, 0, 0, 0};
  int32_t ScrollPositions[4] = {0, 0, 0, 0};
  int32_t LargestScroll[4] = {0, 0, 0, 0};
  int32_t CurrentPage = 1;
  uint8_t Mode = 1;
  uint8_t DropTarget = 255;
  std::array<PrizeRecord, 3> PreviousPrizes{};
  std::array<Slot, 3> Slots{};
  std::array<Tgk_TabButton*, 4> Tabs{};
  std::array<TMir_WedImage*, 20> Cells{};
  std::array<TMir_WedGiftImage*, 3> PrizeImages{};
  Tgk_ScrollBar* ScrollBar = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  // Mode 1 (payload ignored) or 2 (up to three 5-byte prizes; RangeError
  // for a fourth or a cut record).
  void Open(uint8_t mode, const std::string& payload);
  // The entry shown in grid cell (column, row) of the current page, -1 none.
  int32_t EntryIndexAt(int32_t column, int32_t row) const;
  // Whether an entry is shown in the grid (free, a state below 16, no
  // escort cargo on page 3).
  bool EntryShown(int32_t page, int32_t index) const;
  // Puts the entry into prize slot 0..2 (refusals: "此物品不能当奖品").
  void PutPrize(int32_t slot, int32_t page, int32_t index);
  // A plain press on an entry: the first free slot.
  void ChooseEntry(int32_t page, int32_t index);
  void ReturnPrize(int32_t slot);
  void SelectPage(int32_t page);
  void OkClick();
  void CancelClick();
  void SendPrizes(bool ok);
  void Close();
  static bool RefusedAsPrize(int32_t page, uint16_t itemId);

  // The drop of a dragged grid cell: a prize slot under the mouse becomes
  // the drop target.
  void DropOnPrizeSlot(HoverObject* target);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  bool AllEmpty() const;
  void SendSlots(uint8_t sub);
};

// The proposal: the proposer's id and the question; answered within
// 300,000 ms or refused.
class TMir_AskMarry : public Tgk_Form {
 public:
  static constexpr uint32_t TimeOut = 300000;
  // At (222, 100), 352 x 255, picture "mag008".
  TMir_AskMarry();

  int32_t ProposerId = 0;
  std::string Question;
  uint32_t OpenTick = 0;
  Tgk_Button* AcceptButton = nullptr;
  Tgk_Button* RefuseButton = nullptr;

  void Open(const std::string& question);
  void Accept();
  void Refuse();
  void LeaveFactionAnswered(bool ok);
  // Refuses once the time is out; true when it did.
  bool CheckTimeOut();
  void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  void Answer(uint8_t answer);
};

// The friend names to pick a recipient from.
class TMir_InvitPop : public TMir_PopForm {
 public:
  TMir_InvitPop();
  // The friend row under a pop point, -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void Paint(Surface& target) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// Sends invitation cards by name or to the friend list.
class TMir_SendInvitation : public Tgk_Form {
 public:
  static constexpr uint16_t InvitationCardItem = 40386;
  // At (300, 170), 254 x 240, picture "ash002".
  TMir_SendInvitation();
  ~TMir_SendInvitation() override;

  Tgk_Editor* NameField = nullptr;
  Tgk_Button* FriendButton = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  TMir_InvitPop* FriendPop = nullptr;

  void Open();
  void SendToName();
  // The name list the friend-list send carries: at most one more than the
  // cards and at most 51 names; blank names and names over 16 bytes skipped.
  static std::string FriendNameList(int32_t cards);
  void SendToFriends();
  void PickFriend(int32_t index);
  static int32_t CardCount();
  void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t mouseX_ = -1, mouseY_ = -1;
};

// Who received a card ("成功") and who did not ("失败").
class TMir_RcvInvit : public Tgk_Form {
 public:
  // At (290, 85), 260 x 350, picture "add010".
  TMir_RcvInvit();

  std::vector<std::string> Names;
  std::vector<std::string> Results;
  // The first item shown.
  int32_t TopItem = 0;
  int32_t ShownRows = 0;
  int32_t Selected = -1;
  Tgk_CloseButton* CloseButton = nullptr;
  // The vertical thumb between y 78 and the height - 50.
  Tgk_ScrollButton* Thumb = nullptr;

  // A name list: length byte and name, to the end (a cut entry ends it).
  static std::vector<std::string> ReadNames(const std::string& data);
  void ShowSent(const std::string& data);
  void AddFailed(const std::string& data);
  void ScrollUp();
  void ScrollDown();
  // The thumb follows the top item; a dragged thumb moves the top item.
  void PlaceThumb();
  void ThumbDragged();
  void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void UpdateCounts();
  int32_t mouseX_ = -1, mouseY_ = -1;
};

// A received card: booker, date, double hours and prizes.
class TMir_ReadInvit : public Tgk_Form {
 public:
  // At (150, 110), 504 x 261, picture "mag011" ("mag011s" simplified).
  TMir_ReadInvit();

  std::string Name;
  int32_t NameOffset = 0;
  std::string MonthText, DayText, FirstHour, LastHour;
  std::array<std::string, 3> PrizeNames;

  // One 36-byte slot record (RangeError when shorter). An empty record
  // closes the card with "婚礼已经结束".
  void Open(const std::string& record);
  void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// ---- the refused-listener, friend and refused-mail lists ----

// One window for three name lists by kind: 1 the refused listeners and 2
// the friends (both from the character's list files, written back at
// close), 3 the refused mail senders (the server's list, changed through
// requests).
class TMir_StopListen : public Tgk_Form {
 public:
  static constexpr int32_t MaxMailNames = 30;
  static constexpr int32_t Rows = 12;
  // At (290, 85), 260 x 350, pictures "add010" and "scr004".
  TMir_StopListen();

  uint8_t Kind = 0;
  int32_t EntryCount = 0;
  int32_t Selected = -1;
  int32_t ShownRows = 0;
  int32_t FirstShown = 0;
  // Kinds 1 and 3: names; kind 1 also ids. Kind 2: friend names, marks, ids.
  std::vector<std::string> Names;
  std::vector<std::string> Ids;
  std::vector<std::string> FriendNames;
  std::vector<std::string> FriendMarks;
  std::vector<std::string> FriendIds;
  // False when a list file could not be read whole: the list is then not
  // written back at close (what was read stays on disk as it was).
  bool LoadedWhole = true;
  // Set when the old text file was read (it is deleted at close).
  bool ReadOldText = false;
  Tgk_CloseButton* CloseButton = nullptr;
  // The vertical thumb between y 78 and the height - 50.
  Tgk_ScrollButton* Thumb = nullptr;

  void ShowList(uint8_t kind, const std::string& data);
  void NameEntered(bool ok, const std::string& text);
  void MailNameEntered(bool ok, const std::string& text);
  void RemoveConfirmed(bool ok);
  void MailRemoveConfirmed(bool ok);
  void MailListAnswer(const std::string& data);
  // A character picked on the map (kind 3 sends the add request).
  void CharacterPicked(int32_t id);
  void ToggleMark(int32_t entry);
  void ResetView();
  void ScrollUp();
  void ScrollDown();
  void ScrollToEnd();
  void PlaceThumb();
  void ThumbDragged();
  void CloseList();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void LoadRefused(int32_t ownId);
  void LoadFriends(int32_t ownId);
  void Count();
  bool Listed(const std::string& name) const;
  const std::vector<std::string>& ShownNames() const { return Kind == 2 ? FriendNames : Names; }
  int32_t mouseX_ = -1, mouseY_ = -1;
};

extern std::unique_ptr<TMir_ViewChild> ChildViewWindow;
extern std::unique_ptr<TMir_ChildMenu> ChildMenuWindow;
extern std::unique_ptr<TMir_KidsMenu> KidsMenuWindow;
extern std::unique_ptr<TMir_BookWedding> WeddingBookWindow;
extern std::unique_ptr<TMir_WedGift> WeddingGiftWindow;
extern std::unique_ptr<TMir_SendInvitation> SendInvitationWindow;
extern std::unique_ptr<TMir_RcvInvit> InvitationWindow;
extern std::unique_ptr<TMir_ReadInvit> InvitationReadWindow;
extern std::unique_ptr<TMir_AskMarry> ProposalWindow;
extern std::unique_ptr<TMir_StopListen> StopListenWindow;

void RegisterFamilyForm(Tgk_Form* form);
// Makes the window into its slot (a window already there is closed first)
// and registers it with the window manager.
template <class W>
W* MakeFamilyWindow(std::unique_ptr<W>& slot);
// Takes the window out of its slot and the window manager and frees it
// (after the frame when a window manager exists).
void CloseFamilyForm(std::unique_ptr<Tgk_Form> form);
template <class W>
void CloseFamilyWindow(std::unique_ptr<W>& slot) {
  CloseFamilyForm(std::unique_ptr<Tgk_Form>(slot.release()));
}
template <class W>
W* MakeFamilyWindow(std::unique_ptr<W>& slot) {
  if (slot) CloseFamilyWindow(slot);
  slot = std::make_unique<W>();
  RegisterFamilyForm(slot.get());
  return slot.get();
}

// The name entry's friend drop-down: the friend list window loads the
// friend list and is hidden at once. A list window already open is left as
// it is (loading again would list every friend twice).
void LoadFriendListHidden();

// Closes every window above (the game stage's teardown).
void CloseFamilyWindows();
