// The martial-arts window: every art the own character knows, sorted into
// 17 categories by its attribute record. One category shows at a time with
// a column of category cards on the left; the ticked row is the active art
// of the category, and clicking a row chooses or drops it (request 97). The
// server's answer changes the role, after which RebuildLists runs again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "ui/gk_label.h"

// A category card: a press calls OnClickTag with the card's tag; its hint
// is the category name on a yellow box.
class Tgk_CardButton : public Tgk_Button {
 public:
  using Tgk_Button::Tgk_Button;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void ShowHint(Surface& target) override;
};

// An art row: the art's name and level, ticked when it is the active art.
class Tgk_WugonLabel : public Tgk_Label {
 public:
  explicit Tgk_WugonLabel(Tgk_GrBasic* parent = nullptr);
  int32_t TextChars = 16;
  uint8_t Ticked = 0;
  uint16_t NormalColor = 0x0841;
  uint16_t TickedColor = 0xF800;
  uint16_t HoverTextColor = 0xFFFF;
  uint16_t HoverBackColor = 0xF800;
  uint8_t BackPainted = 0;
  TagEvent OnClickTag;
  int32_t TickPicture = -1;
  std::string Text;
  void SetTicked(bool flag);
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

class Tgk_WugonForm : public Tgk_Form {
 public:
  Tgk_WugonForm();

  std::array<std::array<uint16_t, 50>, 17> ArtLists{};
  std::array<uint8_t, 17> ArtCounts{};
  std::array<uint8_t, 17> Categories{};
  int32_t CategoryCount = 0;
  int32_t SelectedCategory = 0;  // index into Categories
  int32_t FirstCard = 0;         // index into Categories
  std::array<uint8_t, 17> ListScroll{};
  std::array<uint16_t, 17> EquippedArts{};
  std::array<uint8_t, 17> EquippedRow{};
  // The battle's function-key hot keys, kept for the whole run (the window
  // may not exist while a fight runs): per weapon class 0..50 fifty slots of
  // art ids for Ctrl+F1..F12, and the fifty slots of the ultimate arts for
  // Alt+F1..F12 and the automation panel (0 an empty slot).
  static std::array<std::array<uint16_t, 50>, 51> WeaponHotKeys;
  static std::array<uint16_t, 50> UltimateHotKeys;
  std::array<std::string, 50> RowTexts{};
  std::vector<uint16_t> InnerArtMarkers;
  int32_t PagePicture = -1;
  int32_t FramePicture = -1;

  std::array<Tgk_CardButton*, 10> Cards{};
  std::array<Tgk_WugonLabel*, 5> Rows{};
  Tgk_Button* CardsUpButton = nullptr;
  Tgk_Button* CardsDownButton = nullptr;
  Tgk_Button* PrevCategoryButton = nullptr;
  Tgk_Button* NextCategoryButton = nullptr;
  Tgk_Button* ArtsUpButton = nullptr;
  Tgk_Button* ArtsDownButton = nullptr;
  Tgk_Button* CloseButton = nullptr;

  void RebuildLists();
  // The list of the worn weapon's arts (their rows show the battle hot keys).
  static int32_t BattleWeaponList();
  void SelectCategoryCard(int32_t tag);
  void ScrollCardsUp();
  void ScrollCardsDown();
  void PrevCategory();
  void NextCategory();
  void ScrollArtsUp();
  void ScrollArtsDown();
  void SelectArtRow(int32_t tag);
  void CloseClick();
  // The weapon slot an inner art occupies; -1 for none.
  static int32_t InnerArtSlot(uint16_t art);
  // The category shown (a list number 0..16); -1 without categories.
  int32_t SelectedList() const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  std::array<int32_t, 17> pagePics_{};
  std::array<int32_t, 17> cardPics_{};
  void RefreshCards();
  void UpdateCategoryButtons();
  void UpdateArtScrollButtons();
  void BuildInnerArtMarkers();
  void UpdateEquippedRows();
  void BuildRowTexts();
  void ShowArtRows();
  void ShowSelectedPage();
};

extern Tgk_WugonForm* WugonWindow;

// The side button's action: refuses merchants, else shows the window in
// front and rebuilds it.
void OpenMartialArtsWindow();
