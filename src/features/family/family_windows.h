// The child, wedding and social-list windows that the stage's messages and
// the command bar open. Each is a singleton held by its global; null while
// closed. The windows built on Tgk_Form are registered with the window
// manager while open; closing takes them out and frees them.
#pragma once

#include <array>
#include <cstdint>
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

struct TMir_ViewChild : FeatureWindow {};
// Page 3 lists the own child's equipment lines.
struct TMir_ChildMenu : FeatureWindow {
  int32_t Page = 0;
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

// Opens the child menu in a mode while none is open.
void OpenChildMenu(uint8_t mode);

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
