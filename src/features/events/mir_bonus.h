// The small chooser whose mode selects what it offers: the referral and
// rebate-bonus menus (1, 2), a registration code (3), the quick actions on
// an inventory item (4: put on the shortcut bar, discard, system recycle,
// count) and three reward-package choosers opened by items (5..7). A click
// on an option line runs the mode's option, which opens prompts and
// confirmations whose answers build the requests. One chooser at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_GrBasic;

class TMir_Bonus : public Tgk_Form {
 public:
  TMir_Bonus();
  Tgk_GrBasic* CloseButton = nullptr;
  int32_t Mode = 0;
  // The data the chooser was opened with (mode 4: "name#@#(1..count)").
  std::string Text;
  int32_t Chosen = 0;
  std::vector<std::string> Lines;
  // Mode 3: the registration code and pass phrase (never logged).
  std::string Code, Phrase;
  // Mode 4: the item name, the three count prompts and the count text.
  std::string ItemName, CountText;
  std::string Prompts[4];

  // Applies the mode's geometry and lines and shows the chooser modal.
  void OpenMode(int32_t mode, const std::string& text);
  // The 1-based option line under the window point (rx, ry), 0 for none.
  int32_t OptionAt(int32_t rx, int32_t ry) const;
  void ChooseOption(int32_t option);
  // The count prompt's answer (option 2 discard, 3 recycle).
  void CountEntered(int32_t option, bool ok, int32_t count);
  // The discard request payload (after 0D) for count units of the item.
  static std::string DiscardEntries(uint16_t item, uint16_t key, uint8_t extra, uint8_t page, int32_t count);
  // The recycle groups (after 99 '#'): the "%.5d%.5d%.3d" keys of the
  // qualifying entries, sorted, the first count of them in runs; each run's
  // entries leave the own role.
  static std::string RecycleGroups(uint16_t item, uint16_t key, uint8_t extra, uint8_t page, int32_t count);
  // The referral answers; the prompts' context is this chooser.
  void AccountEntered(bool ok, const std::string& text);
  void NameEntered(bool ok, const std::string& name);
  void AskReferrerName();
  // 174/20 (account) and 174/21 (name): a hidden mode-1 chooser holds the
  // prompt.
  static void AskReferral(uint8_t sub);
  void Close();
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }
};

// The chooser while one exists.
extern TMir_Bonus* BonusChooser;
// Creates, registers and opens a chooser when none exists; false (nothing
// done) while one exists.
bool OpenBonusChooser(int32_t mode, const std::string& text);
