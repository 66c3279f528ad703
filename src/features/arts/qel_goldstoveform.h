// The alchemy furnace and its help window. The furnace crafts one of six
// grades of product for the role's alchemy kind (1 tools, 2 pills): the
// grade's level, servant money and materials are checked, the player says
// how many, and each item then takes a fixed crafting time before the
// client asks the server for its result (189/35 starts an item, 189/36
// brings it). The run's counters (CraftCount, CraftProduct, CraftRow) live
// in the advanced-skill state so that they outlive the window.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;

class Tqel_GoldStoveForm : public Tgk_Form {
 public:
  // 236 x 312 at (280, 120); ready, idle.
  Tqel_GoldStoveForm();

  static constexpr uint32_t CraftTime = 300000;
  static constexpr uint32_t TestCraftTime = 1000;
  static constexpr int32_t CursorShape = 89;
  static constexpr int32_t ServantRun = 144;
  // The minimum alchemy level of grades 1..6.
  static constexpr std::array<uint16_t, 6> GradeLevels{1, 6, 26, 51, 76, 100};

  // The chosen grade's product and its composing record (the number the
  // furnace request carries), how many the materials carried make, the
  // tick the current item started (0 none), whether the previous item's
  // result came, the kind's caption and the level text's slide.
  uint16_t Product = 0;
  int32_t Recipe = 0;
  int32_t MaxCount = 0;
  uint32_t CraftStart = 0;
  uint8_t Ready = 1;
  std::string KindText;
  int32_t HoverSlide = 0;
  Tgk_Button* GradeButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;

  // Creates, registers and shows the window (focused, modal) when absent.
  static void Open();
  void ShowForm();
  // Modal off, unregistered, freed, FurnaceWindow cleared; the run's count
  // is kept.
  static void CloseForm();

  // The product of a grade 1..6 for an alchemy kind; 0 for kind 0 or a
  // grade outside 1..6.
  static uint16_t ProductOf(uint8_t kind, int32_t grade);
  // The money a hired servant needs per item of grade 1..4 and kind 1..2;
  // 0 otherwise.
  static int32_t ServantMoney(uint8_t kind, int32_t grade);

  // The grade list (the shared option list, six rows).
  void OpenGradeList();
  // The grade chosen: level, servant and material checks, then the count
  // prompt (or, with an assistant, a run of 144 at once).
  void ChooseGrade(int32_t grade);
  // The count prompt's answer.
  void AnswerCount(bool ok, const std::string& text);
  // Asks the server for the next item when the load allows it (request and
  // the furnace cursor); an overload ends the run with its notice.
  void StartCraft();
  // Ends the current item: idle, the plain cursor.
  void StopComposing();
  // A run taken up again after re-entering the game: the product and the
  // items still to make come from the record of the interrupted run; the
  // product's recipe is asked for at once (the caller arms the cursor).
  void ResumeRun(uint16_t product, int32_t count);
  // Every frame: after the crafting time the result is asked for (once per
  // result) and the item's clock restarts.
  void Tick(uint32_t now);
  // The result of an item (189/36) while the window is open: the next item
  // or the end of the run, the notice and Ready.
  void TakeResult(uint16_t product);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  int32_t Background = -1;
};

// The furnace's help: explains alchemy and opens the furnace.
class Tqel_ExplainForm : public Tgk_Form {
 public:
  // 317 x 449 at (240, 30).
  Tqel_ExplainForm();
  Tgk_Button* OpenButton = nullptr;
  // Using the furnace tool 58256: created when absent, then focused and modal.
  static void Open();
  void ShowForm();
  // The button: the furnace for a role with an alchemy kind, else
  // "无炼金术技能 无法使用此工具"; the help then closes.
  void OpenFurnace();
  static void CloseForm();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  int32_t Background = -1;
};

// The windows; null while not open.
extern Tqel_GoldStoveForm* FurnaceWindow;
extern Tqel_ExplainForm* FurnaceHelpWindow;
