// The exchange window: the player trades required items, money and
// qualifying conditions for a reward item by the recipes of
// dat\Exchange.dat, grouped on seven tabs, optionally filtered to what can
// be exchanged now. The client checks its own copy of the role, asks for a
// count and queues one exchange request (96 0F recipe id) per unit; the
// server carries out the exchange.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "res/reward_files.h"
#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_OrderImage;
class TMir_ScrollBar;

class TItem_Exchange : public Tgk_Form {
 public:
  // At (86, 60), 500 x 399, border 8, "cser_3", with the recipes of the
  // file; lists tab 1.
  explicit TItem_Exchange(std::vector<ExchangeRecipe> recipes);
  std::vector<ExchangeRecipe> Recipes;
  // Indices into Recipes of the current tab's listed recipes.
  std::vector<size_t> List;
  int32_t CurrentTab = 1;
  bool AutoFilter = false;
  int32_t LaidOutPosition = -1;
  std::array<Tgk_Button*, 3> ExchangeButtons{};
  std::array<std::array<Tgk_OrderImage*, 4>, 3> NeedImages{};
  std::array<Tgk_OrderImage*, 3> RewardImages{};
  TMir_ScrollBar* ScrollBar = nullptr;

  // Whether the condition holds for the own role (kinds above 5 pass).
  static bool ConditionHolds(const ExchangeCondition& c);
  // All conditions, one unit of every required item and the price.
  static bool CanExchangeOnce(const ExchangeRecipe& r);
  // 0 allowed, 1 conditions (items, money) not met, 2 space or load.
  static int32_t CheckExchange(const ExchangeRecipe& r, int32_t count);
  // The notice of a check's result; a request sent is shown as sent, not as
  // done (the server decides).
  static const char* ResultText(int32_t result);
  // Queues count x (96 0F id).
  static void SendExchange(const ExchangeRecipe& r, int32_t count);

  void Popup();
  void RebuildList();
  void LayoutRows();
  int32_t ListPosition() const;
  // The press of row's exchange button: the count prompt 1..99.
  void ExchangeClick(int32_t row);
  // The prompt's answer for the row.
  void CountEntered(int32_t row, int32_t count);
  void Close();
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

extern TItem_Exchange* ExchangeWindow;

// The command bar's exchange command.
void OpenItemExchange();
