// The following pet's status window ("Q宝"), its growth-point window, the
// item cell every pet window lists items with, and the animated pet figure
// four pet windows draw.
//
// The server owns the pet: the window copies the values of the role's pet
// record before each drawing, and every action is a request of type 151;
// the answers change the role and thereby the window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/gk_form.h"
#include "ui/gk_image.h"

class Surface;
class Tgk_Button;
class Tgk_CloseButton;
class Tgk_ScrollButton;

// The four windows that draw a pet figure, by their column of offsets.
enum PetFigureWindow : int32_t { PetFigureInPetWindow = 0, PetFigureInTrade = 1, PetFigureInStore = 2, PetFigureInBoardedList = 3 };

// A pet's figure standing (action 2, direction 5), stepping through frames
// 0..7 at the pace of its state and mood.
class PetFigureView {
 public:
  uint8_t Direction = 5;
  uint32_t LastStep = 0;
  uint16_t Interval = 150;
  int32_t SpriteId = 0;
  uint8_t Frame = 0;

  // Direction 5, last step now, interval 150, no sprite, frame 0.
  void Reset();
  // 400 ms for a sick pet, else by mood code: 100 happy (2), 50 angry (3),
  // 300 sad (4), 150 otherwise.
  static uint16_t IntervalOf(uint8_t state, uint8_t moodCode);
  // Steps the frame when more than the interval has passed (the store
  // passes fixedPace: always 150 ms) and draws the sprite at the window's
  // origin plus the sprite's offset in that window; a sprite id of 0 or
  // below draws nothing.
  void Draw(Surface& target, int32_t originX, int32_t originY, PetFigureWindow window, uint8_t state,
            uint8_t moodCode, bool fixedPace = false);
};

// One entry of an owner's list as a cell shows it.
struct PetCellEntry {
  uint16_t ItemId = 0;
  int16_t SecondKey = 0;
  uint8_t Extra = 0;
  int32_t Value = 0;
};

// The 36 x 36 item cell of the pet windows. It holds no item of its own:
// each frame it reads, by its mode, column and row and its owner's scroll
// position, the entry of its owner's list and draws that item's icon; after
// the mouse has rested on a filled cell for more than 400 ms it opens the
// item's description once. Modes: 0 pet store goods (5 columns), 1 the pet
// window's food list (4), 2 the pet trade's items (2; pet kinds are not
// drawn), 3 an inventory page of the own role (5; the page is the owner's
// tab), 4 the trade choice's chosen list (entry column x 6 + row), 5 the
// pet bank's bags (bag = column, 25 entries each), 6 and 7 the pet
// life-skill window's left and right grids (3 columns; 80 or 34 entries a
// column by the owner's page). Modes 3..7 can be dragged out (the release
// fires the owner's OnDrop); their drag lock is Tgk_Image::Empty.
class Tvy_PetItemImage : public Tgk_Image {
 public:
  Tvy_PetItemImage(Tgk_GrBasic* owner, int32_t column, int32_t row, uint8_t mode);

  int32_t Column = 0;
  int32_t Row = 0;
  uint8_t Mode = 0;
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;
  // The entry last drawn, for the pop-up.
  int16_t ShownKey = 0;
  int32_t ShownValue = 0;

  // What the owner tells the cell: its top row (the scroll position of the
  // cell's grid), its page (mode 3: the inventory page 1..4 of its tab;
  // modes 6 and 7: the life-skill window's page) and the entry at an index
  // (an index past its list gives an empty entry).
  std::function<int32_t()> OwnerTopRow;
  std::function<int32_t()> OwnerPage;
  std::function<PetCellEntry(int32_t index)> OwnerEntry;
  // Mode 0: the press selects the goods entry.
  std::function<void(int32_t index)> OwnerSelect;
  // Modes 1 and 2: the right press (feed, take the item back). Mode 2 asks
  // OwnerAcceptsRightPress first (the trade's editable flag).
  std::function<void(int32_t index)> OwnerRightPress;
  std::function<bool()> OwnerAcceptsRightPress;

  // The entry index by the mode; -1 where the mode shows nothing.
  int32_t EntryIndex() const;
  // The entry the cell shows now (empty where it shows nothing).
  PetCellEntry CurrentEntry() const;

  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// One carried food item of the pet window's list.
struct FeedEntry {
  uint16_t ItemId = 0;
  int16_t SecondKey = 0;
  uint8_t Extra = 0;
  int32_t Value = 0;
};

class Tvy_PetPointForm;

class Tvy_PetForm : public Tgk_Form {
 public:
  static constexpr int32_t MaxFeeds = 350;
  static constexpr int32_t FoodTrackTop = 250, FoodTrackBottom = 308;
  static constexpr int32_t PageTrackLeft = 293, PageTrackRight = 448;

  // Tvy_PetForm.Create: at (135, 58), 535 x 421, visible, background
  // "pad001", its buttons, scroll thumbs and twelve food cells.
  Tvy_PetForm();
  ~Tvy_PetForm() override;

  PetFigureView Figure;
  // The copy of the following pet, refreshed before each drawing.
  std::string Name;
  uint8_t Learning = 0, Stamina = 0, Strength = 0, Speed = 0, Tameness = 0;
  int32_t Growth = 0;
  uint8_t Satiety = 0, Fatigue = 0, Mood = 0, State = 0, GrowthPoints = 0;
  std::array<int32_t, 7> LifeSkills{};
  uint8_t Page = 1;
  uint8_t PageCount = 1;
  Tvy_PetPointForm* PointWindow = nullptr;
  std::array<Tvy_PetItemImage*, 12> FoodCells{};
  int32_t TopRow = 0;
  int32_t TotalRows = 0;
  uint8_t VisibleRows = 3;
  int32_t FeedCount = 0;
  std::array<FeedEntry, MaxFeeds> Feeds{};

  Tgk_Button* ScoldButton = nullptr;
  Tgk_Button* PunishButton = nullptr;
  Tgk_Button* AbandonButton = nullptr;
  Tgk_Button* RenameButton = nullptr;
  Tgk_Button* SkillsButton = nullptr;
  Tgk_Button* PointsButton = nullptr;
  Tgk_Button* BankButton = nullptr;
  Tgk_Button* ErrandButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* FoodUpButton = nullptr;
  Tgk_Button* FoodDownButton = nullptr;
  Tgk_ScrollButton* FoodThumb = nullptr;
  Tgk_Button* PreviousPageButton = nullptr;
  Tgk_Button* NextPageButton = nullptr;
  Tgk_ScrollButton* PageThumb = nullptr;

  void ResetState();
  // Refreshes the copy and the food list, focuses the window, makes it
  // modal, and warns when the pet's mood value is below 50.
  void Show();
  // Modal off and hidden at the next deferred step; the window stays.
  void Close();
  // Nothing unless the own character shows its pet: then the sprite from
  // the pet figure and the rest from the role's accessors.
  void RefreshFromRole();
  // The food items (54001..54017) of inventory page 3, at most 350; total
  // rows = ceil(count / 4) + 2; the top row stays.
  void RefillFeedList();
  // Entry i (0..349): when the food fits the pet's kind, its request; else
  // "你喂错饲料啦....". An empty entry does nothing.
  void FeedFromSlot(int32_t index);
  void Scold();
  void Punish();
  void Abandon();
  void Rename();
  void OpenSkills();
  void OpenPoints();
  void OpenPetBank();
  void SendOnErrand();
  void ScrollFoodUp();
  void ScrollFoodDown();
  void PreviousPage();
  void NextPage();
  void SyncFoodThumb();
  void SyncPageThumb();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

  // The text colours of the status rows: tameness red to 40, yellow to 50,
  // white to 100, colour 0 above; satiety red to 30, yellow to 50, else
  // white; fatigue by its share of 200: white to 60 %, yellow to 90 %, red
  // to 100 %, white above.
  static uint16_t TamenessColour(int32_t tameness);
  static uint16_t SatietyColour(int32_t satiety);
  static uint16_t FatigueColour(int32_t fatigue);
  // Whether food item id fits pet kind.
  static bool FoodFits(uint16_t food, int32_t kind);
  // The answer of the rename prompt (ok, text); public for the prompt's
  // callback.
  void RenameAnswered(bool ok, const std::string& text);

 private:
  // Skills, bank and errand take the window out: removed from the window
  // manager, hidden, freed at the next deferred step (never inside its own
  // button handler) and the global cleared.
  void TakeOut();
  void PaintStatus(Surface& target);
};

// The growth points of the following pet over learning (code 1), strength
// (2), stamina (3) and speed (4); OK sends them in one request.
class Tvy_PetPointForm : public Tgk_Form {
 public:
  // At (250, 150), 254 x 240, visible, background "ash002".
  Tvy_PetPointForm();

  Tgk_CloseButton* CloseButton = nullptr;
  std::array<Tgk_Button*, 4> PlusButtons{};
  std::array<Tgk_Button*, 4> MinusButtons{};
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  uint8_t Pool = 0;
  std::array<uint8_t, 4> Base{};
  std::array<uint8_t, 4> Values{};
  std::array<uint8_t, 4> Ceilings{200, 200, 200, 200};

  // Pool and values from the role's following pet (all 0 without one).
  void Reset();
  void Open();
  // Value i (0 learning .. 3 speed): one point from the pool to it, within
  // its ceiling.
  void Raise(int32_t i);
  // One point back to the pool, never below the value it opened with.
  void Lower(int32_t i);
  // The (code, points) pairs of the changed values, learning first.
  std::string Distribution() const;
  // Sends the distribution (nothing when empty), stores the pool as the
  // pet's growth points, closes.
  void Confirm();
  void Cancel();
  void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// Null while the window does not exist.
extern Tvy_PetForm* PetWindow;

// The command bar's pet command: refuses without a following pet or while
// it is away, else creates the window (registered) when missing, asks the
// server for the pet's values (151/25) and shows it.
void OpenPetWindow();
// Leaving the game: the window (and its growth-point window) goes.
void FreePetWindow();
