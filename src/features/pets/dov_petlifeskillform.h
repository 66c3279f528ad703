// The pet's life skills: the trainer's choice of the skill to develop, the
// errand window (sell, buy, deposit, repair, send to a friend, find a
// friend), the friend list pop under its name field, and the pet's skill
// levels window that opens the errand window.
//
// Skill order (the pet's errand flags, life-skill values 2..7): 0 sell,
// 1 buy, 2 deposit, 3 repair, 4 send, 5 find. The errand window's pages put
// buy first: page 0 buy, 1 sell, then as the skill order.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/pets/vy_petforms.h"
#include "ui/gk_form.h"
#include "ui/mir_popform.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_Editor;
class Tgk_ScrollBar;
class Tvy_Pet;

// The skill of an errand page and back (the two are their own inverse).
int32_t ErrandSkillOfPage(int32_t page);
// Whole money: price x 1.1 and price x 0.7, each rounded to the nearest
// integer, ties to even.
int32_t ErrandPurchasePrice(int32_t price);
int32_t ErrandSaleProceeds(int32_t price);
// Whether the pet may buy the item on its errand (the buy catalogue's ids).
bool InErrandCatalogue(uint16_t itemId);

// The friend names of the per-character settings under the errand window's
// name field; a press on a name puts it into the field.
class Tqel_SearchFriPop : public TMir_PopForm {
 public:
  // At (90, 50), 140 x 199 (eight rows), background "qel001".
  Tqel_SearchFriPop();
  // The shown row under a screen point, -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void Paint(Surface& target) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

class Tdov_PetLifeSkillForm : public Tgk_Form {
 public:
  static constexpr int32_t Columns = 3, ItemRows = 34, CatalogueRows = 80, ShownRows = 6;
  static constexpr int32_t MaxChosen = 100;
  static constexpr int32_t PetMoneyLimit = 1000000;
  // A grid [row][column], filled row by row, left to right.
  template <int32_t R>
  using Grid = std::array<std::array<Rvy_ItemType, Columns>, R>;

  // At (130, 10), 469 x 465, background "pad027", its buttons, the name
  // field, the scroll bars and the 36 cells; not yet open.
  Tdov_PetLifeSkillForm();
  ~Tdov_PetLifeSkillForm() override;

  // Set from Open until the window goes.
  uint8_t Open = 0;
  int32_t Page = 0;
  // In page order.
  std::array<uint8_t, 6> HasSkill{};
  Grid<ItemRows> PetItems{};
  int32_t PetItemCount = 0;
  Grid<CatalogueRows> Catalogue{};
  Grid<ItemRows> Chosen{};
  int32_t ChosenCount = 0;
  // The pet's load with the choices made so far.
  int32_t Load = 0;
  int32_t PetMoney = 0;
  // The price of the chosen purchases (page 0) or the proceeds of the
  // chosen sales (page 1).
  int32_t ErrandMoney = 0;
  int32_t LeftTop = 0, RightTop = 0;

  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_Button* PreviousButton = nullptr;
  Tgk_Button* NextButton = nullptr;
  Tgk_Button* FriendButton = nullptr;
  Tgk_Editor* NameEditor = nullptr;
  Tgk_ScrollBar* LeftBar = nullptr;
  Tgk_ScrollBar* RightBar = nullptr;
  // The pop made last by the friend button.
  Tqel_SearchFriPop* FriendPop = nullptr;

  // Lists emptied, the skills and the page from the own pet, the page set
  // up; focused and modal.
  void OpenWindow();
  void SetupPage();
  // Page - 1 or + 1 (wrapping over 0..5), choices dropped, page set up.
  void PreviousPage();
  void NextPage();
  void ClearChoice();
  // A drag from a filled cell released: side 0 left, 1 right; the cell's
  // column and shown row.
  void CellClicked(int32_t side, int32_t column, int32_t row);
  // OK or Enter.
  void SendErrand();
  void OpenFriendPop();
  void PickFriend(int32_t index);
  // Cancel: the friend pop goes, then Close.
  void Cancel();
  // Lists and the pet's errand flags cleared; the window goes and its global
  // is cleared.
  void Close();
  // The pet's errand flags kept to the first set one in page order.
  static void ReduceErrandFlags(Tvy_Pet& pet);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  void ClearLists();
  void LoadPetItems();
  void FillCatalogue();
  void SetScrollRanges();
  // The item entries of the right list, row by row.
  std::string ChosenEntries() const;
  void FreeFriendPop();
  Rvy_ItemType* FirstFree(Grid<ItemRows>& grid);
};

// The pet trainer's list of the six life skills to develop.
class Tqel_SelSkillForm : public Tgk_Form {
 public:
  // At (300, 200), 254 x 240, background "add002", one closing button.
  Tqel_SelSkillForm();
  Tgk_Button* CloseButton = nullptr;
  // The skill row (0..5) under a screen point, -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void Open();
  void Close();
  void Paint(Surface& target) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The following pet's skill levels: its job skill and its six life skills.
// A press on a life skill the pet has opens that errand.
class Tqel_PetSkillForm : public Tgk_Form {
 public:
  // At (290, 85), 290 x 300, background "add007".
  Tqel_PetSkillForm();
  Tgk_CloseButton* CloseButton = nullptr;
  uint8_t Open = 0;
  int32_t JobSkill = 0;
  std::string JobSkillName;
  int32_t JobValue = 0;
  uint8_t JobLevel = 0;
  std::array<int32_t, 6> Values{};
  std::array<uint8_t, 6> Levels{};

  // The values from the own role; focused and modal.
  void OpenWindow();
  // The row (0..5) under a screen point, -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void ChooseSkill(int32_t skill);
  void Close();
  void Paint(Surface& target) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// Null while the window does not exist.
extern Tdov_PetLifeSkillForm* PetLifeSkillWindow;
extern Tqel_PetSkillForm* PetSkillWindow;
extern Tqel_SelSkillForm* SelSkillWindow;

// Creates the trainer's list when missing and opens it.
void OpenSelSkillWindow();
// The pet window's skills button.
void OpenPetSkillWindow();
// Creates the errand window when missing, registers and opens it.
void OpenPetLifeSkillWindow();
// Leaving the game: the three windows go at once.
void FreePetSkillWindows();
