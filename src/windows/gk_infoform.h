// The character attribute window: eleven read-only pages about the own
// character (personal data and energies, basic values, relations and sect,
// partnership values, special-skill points, four kinds of skills and the
// status conditions), a portrait, a small map whose picture reflects the
// character's health with a figure wandering over it, and two spending
// actions (giving back special-skill points; a special weapon's points).
// The texts are rebuilt from the own role only when the window opens.
//
// Tgk_InfoForm2 is the merchants' twin with four pages.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/gk_form.h"
#include "windows/gk_randompath.h"

class Tgk_Button;
class Tgk_AddButton;
class Tgk_FixedLabel;
class TMir_ScrollBar;

// The parts the two attribute windows share: frame, arrows, close button,
// name label, health map with the wandering figure, the status list.
class Tgk_AttributeFormBase : public Tgk_Form {
 public:
  Tgk_AttributeFormBase();
  ~Tgk_AttributeFormBase() override;

  int32_t CurrentPage = 0;
  int32_t LastPage = 9;
  std::vector<int32_t> StatusList;
  std::string ExtraStatus1, ExtraStatus2;
  std::unique_ptr<Tgk_RandomPath> Figure;
  int32_t Background = -1;
  // Map pictures inf001, inf002, inf003, inf008 and figure pictures inf004,
  // inf005, inf006, inf009.
  std::array<int32_t, 8> StatePics{};
  Tgk_Button* PrevButton = nullptr;
  Tgk_Button* NextButton = nullptr;
  Tgk_Button* CloseButton = nullptr;
  Tgk_FixedLabel* NameLabel = nullptr;
  // The labels of each page; shown with their page.
  std::vector<std::vector<Tgk_GrBasic*>> PageWidgets;

  // The value label that follows the caption on its page, null when none.
  Tgk_FixedLabel* ValueOf(const std::string& caption) const;
  // The text of an entry of the status list.
  std::string StatusText(int32_t code) const;
  // The status list of the own role (conditions, item poison, poison
  // degree, the extra texts, pregnancy).
  void BuildStatusList();
  // Fills the personal data and the energies (page 0 of both windows).
  void FillPersonalPage();
  void FillOrganisationRows();
  // The health map and figure pictures and the portrait (both windows).
  void PaintCommon(Surface& target);
  void CloseClick();
  void Render(Tgk_MenuHandler& handler) override;

 protected:
  Tgk_FixedLabel* AddLabel(int32_t page, int32_t x, int32_t y, int32_t w, const std::string& text, uint16_t color,
                           uint8_t align = 0);
  Tgk_FixedLabel* Caption(int32_t page, int32_t x, int32_t y, int32_t w, const std::string& text) {
    return AddLabel(page, x, y, w, text, 0xFFE0);
  }
  Tgk_FixedLabel* Value(int32_t page, int32_t x, int32_t y, int32_t w, uint8_t align = 0) {
    return AddLabel(page, x, y, w, "", 0xFFFF, align);
  }
  void SetValue(const std::string& caption, const std::string& text);
  void BuildPersonalPage();
  void BuildBasicRows();
  void BuildOrganisationRows(int32_t page, int32_t firstRow, int32_t top, int32_t captionWidth, int32_t valueX);
  struct CaptionValue {
    Tgk_FixedLabel* caption;
    Tgk_FixedLabel* value;
  };
  std::vector<CaptionValue> pairs_;
};

class Tgk_InfoForm : public Tgk_AttributeFormBase {
 public:
  Tgk_InfoForm();
  ~Tgk_InfoForm() override;

  // The selected entry (-1 none).
  int32_t Selection = -1;
  uint8_t AdvancedPages = 0;
  uint8_t HasThirdTier = 0;
  // Page 6 and 7 rows (1..11) and page 10 rows (0..11): caption, level,
  // proficiency.
  struct SkillRow {
    Tgk_FixedLabel* caption = nullptr;
    Tgk_FixedLabel* level = nullptr;
    Tgk_FixedLabel* proficiency = nullptr;
  };
  std::array<SkillRow, 12> AdvancedRows{};
  std::array<SkillRow, 12> AdvancedRows2{};
  std::array<SkillRow, 12> ThirdTierRows{};
  std::array<SkillRow, 12> CraftRows{};   // page 5 rows 1..11
  std::array<SkillRow, 15> BasicRows{};   // pages 8 and 9
  std::array<Tgk_FixedLabel*, 4> StatusLines{};
  // Page 4's bar beside the point rows (five items, never scrolled).
  TMir_ScrollBar* PointsScrollBar = nullptr;

  void Refresh();
  void ShowPage();
  void PrevPage();
  void NextPage();
  void FillAdvancedSkills();
  void FillAdvancedSkills2();
  void FillThirdTierSkills();
  bool HasThirdTierSkills() const;
  // Rule 1 杀气, 3 PK值, 4 善恶度 of the sect broken by the value.
  static bool IsAgainstSectRule(int32_t sect, int32_t rule, int64_t value);
  // "level %" of a proficiency at a level.
  static std::string ProficiencyPercent(uint32_t proficiency, int32_t level);
  // The cap after the remaining special-skill points: "/250" with the
  // role's cap flag, else "/210".
  static const char* SpecialPointsCap(uint8_t capFlag) { return capFlag != 0 ? "/250" : "/210"; }
  void SpecialPointClick(int32_t entry);
  void SpecialPointConfirm(bool ok, int32_t entry);
  void WeaponPointClick(int32_t weaponKey);
  void DrawSpecialSkillPoints(Surface& target);
  void DrawWeaponPoints(Surface& target);
  void Paint(Surface& target) override;
};

class Tgk_InfoForm2 : public Tgk_AttributeFormBase {
 public:
  Tgk_InfoForm2();
  Tgk_FixedLabel* StatusLine = nullptr;
  void Refresh();
  void ShowPage();
  void PrevPage();
  void NextPage();
  void Paint(Surface& target) override;
};

// The five special-skill point buttons (1..5; 0 unused) and the weapon
// point button; made with the first attribute window.
extern std::array<Tgk_AddButton*, 6> SpecialPointButtons;
extern Tgk_AddButton* WeaponPointButton;

// The windows; null while the game stage has none.
extern Tgk_InfoForm* InfoWindow;
extern Tgk_InfoForm2* InfoWindow2;

// Side button 1: the merchant window for merchants, else the attribute
// window, refreshed and in front; the other main windows hide.
void OpenAttributeWindow();
