// The composing window: the products a tool can make (a list key picks
// them from the composing table), the requirements of the chosen product,
// and the compose, automatic-compose and close actions. Every requirement is
// checked against the own role before anything is sent; the server decides
// the outcome.
//
// What callers rely on:
// - SelectProduct(key) fills the rows (FillProducts) and keeps the key;
//   QueueShow asks for the window to show.
// - A compose within 1,500 ms of one that closed the window is silent.
// - Automatic composing runs one step each time the cursor's composing
//   action (mode 48) ends, until a step is refused (AutoOn back to 0).
// - A recipe skill id whose attribute code lies outside the role's table
//   counts as unmet.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "windows/tev_compos.h"

// An equipment piece an upgrade compose may start from.
struct SpecialArmorType {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  std::string Name;
};

// What the composing window asks of its neighbours; the game stage installs
// them (InstallGameHooks). The headquarters records and the control bar's
// counter groups have no writer in the program, so those two stay unset and
// answer as empty tables do.
struct ComposeSeams {
  // The own rank in the own organisation (1 = leader), -1 when the own
  // character is in none.
  std::function<int32_t()> OwnOrgRank;
  // The material pouch's count of an item (-1 when it holds none).
  std::function<int32_t(uint16_t item)> PouchCount;
  // The headquarters record (A, B) of the map the own character stands on.
  std::function<void(int32_t hq, uint8_t& a, uint8_t& b)> HqRecord;
  // The holy-beast counters of group 1..6 all set, and the holy-beast level.
  std::function<bool(int32_t group)> HolyBeastGroupFull;
  std::function<int32_t()> HolyBeastLevel;
  // The piece choice list (rows of item names) with its answer.
  std::function<void(const std::vector<std::string>& rows)> ShowPieceChoice;
};
extern ComposeSeams ComposeHooks;

class TTev_ComChooseForm2 {
 public:
  static constexpr int32_t kMaxRows = 256;
  static constexpr int32_t RowsPerPage = 14;
  static constexpr uint32_t kComposeGapMs = 1500;
  static constexpr uint32_t kStepMs = 2500;

  // The key the rows were filled from (kept for the stations' tests).
  uint16_t ProductNpc = 0;
  // How often the window was asked to show.
  int32_t ShowCount = 0;
  void QueueShow() { ++ShowCount; Visible = true; }
  bool Visible = false;

  uint8_t AutoOn = 0;
  std::string CursorFile;
  uint8_t CharmAccepted = 0;
  ComposeRecipe Recipe;
  uint16_t ListKey = 0;
  int32_t Page = 0;
  uint32_t Product = 0;
  int32_t SelectedRow = 255;
  uint8_t FreeMaterials = 0;
  // The rows: the product ids and the names shown.
  std::vector<uint16_t> ProductIds;
  std::vector<std::string> RowNames;
  std::vector<uint8_t> RowDetail;
  std::vector<SpecialArmorType> Pieces;
  // The requirement lines of the selected product.
  std::vector<std::string> Requirements;
  // The role's shown skill (the skill whose progress the log shows).
  int32_t ShownSkill = 0;

  void SelectProduct(uint16_t key);
  // The rule of the list key; the rows in file order, at most 256.
  void FillProducts(uint16_t key);
  void FillRowDetails();
  // Adds the item's name as a row.
  void AddItemRow(uint16_t itemId);
  // A row of the list was chosen (row counted from the first of the list).
  void SelectRow(int32_t row);
  void ShowRecipe(uint32_t product);

  void ComposeClick();
  void AutoClick();
  void AutoConfirmed(bool yes);
  void AutoCharmAnswered(bool yes);
  void CharmAnswered(bool yes);
  // One automatic step; false when refused (AutoOn is then 0).
  bool ComposeStep();
  // The cursor's composing action ended: the next step while AutoOn.
  void ActionEnded();
  void CloseClick();
  void PageUp();
  void PageDown();
  // Row i (from 1) of the piece choice.
  void PieceChosen(int32_t row);

  void CollectWeaponPieces(uint16_t base);
  void CollectArmourPieces(uint16_t base);

  // Whether the product is a practice product, and its craft category and
  // skill.
  static bool IsPracticeProduct(uint32_t p, uint8_t* category = nullptr, uint8_t* skill = nullptr);
  static bool IsUpgradeFamily(uint32_t p, int32_t skill1);
  static bool IsAdvancedWeaponFamily(uint32_t p);
  static int32_t SkillTier(const ComposeRecipe& r);

 private:
  int32_t RecipeNumber() const;
  bool RankRefused() const;
  bool MaterialsShort(bool quickCount, bool& instant) const;
  // 0 met, 1 a martial art unmet, 2 an attribute unmet.
  int32_t SkillsUnmet() const;
  bool EnergyFails() const;
  void CloseAfterSending();
  // Step 16 of a compose: the option list's pending choice is dropped.
  void DropPendingChoice();
  void SendComposeOf(uint16_t pieceId = 0, uint16_t pieceKey = 0, uint8_t pieceExtra = 0);
  void ShowPieces();
  bool PracticeMode = false;
};

// The composing window; cleared with Reset.
TTev_ComChooseForm2& ComposeWindow();
// Set while a practice composition waits for its result: the practice
// result reads and clears it.
extern uint8_t ComposePracticePending;
// The tick of the last compose that closed the window (kept with the
// cursor).
extern uint32_t LastComposeTick;
