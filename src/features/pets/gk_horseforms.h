// The two windows of the own horse: the rename-and-discard window that a
// right press on the own mount opens, and the stable that message 172
// (sub-code 8) fills with the horses the player may take out. Both are
// singletons held in a global each, created on first use and never freed
// by themselves: their dialog buttons hide them 250 ms after a press, and
// the next use shows the same window again. They only show what the server
// reported; the server answers the requests with its own messages.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_ModalButton;

class Tgk_HorseNameForm : public Tgk_Form {
 public:
  // The options in their order: 0 rename, 1 discard.
  static constexpr std::array<const char*, 2> OptionTexts{"更改马匹姓名", "丢弃马匹"};
  // The longest name the rename sends, in bytes.
  static constexpr int32_t MaxNameBytes = 16;
  // At (290, 180), 238 x 210, with its OK and cancel buttons.
  Tgk_HorseNameForm();
  // 0 rename, 1 discard; kept from one opening to the next.
  int32_t SelectedOption = 0;
  Tgk_ModalButton* OkButton = nullptr;
  Tgk_ModalButton* CancelButton = nullptr;
  int32_t Background = -1;
  // Focuses the OK button, which shows and raises the window.
  void Open();
  // The option whose text holds the point (window-relative), -1 for none.
  static int32_t OptionAt(int32_t x, int32_t y);
  // A press on an option's text selects it; elsewhere nothing changes.
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  // OK: rename asks for the new name, discard asks to confirm.
  void Confirm();
  // The typed name: sent unchanged (159, 1, name) when confirmed; the prompt
  // holds it to 16 bytes and the server judges it.
  static void NameEntered(bool ok, const std::string& name);
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;

 private:
  int32_t mouseX_ = -1, mouseY_ = -1;
};

// One stabled horse as message 172 sends it (22 bytes).
struct HorseRecord {
  uint8_t Slot = 0;
  uint8_t Kind = 0;  // 1..6
  std::string Name;
  uint16_t Stamina = 0;
  uint16_t StaminaMax = 0;
  uint8_t Tameness = 0;
};

class Tgk_HorseForm : public Tgk_Form {
 public:
  static constexpr size_t RecordSize = 22;
  static constexpr size_t MaxRecords = 4;
  // Milliseconds between two frames of the horse's run.
  static constexpr uint32_t FrameStepMs = 150;
  Tgk_HorseForm();
  int32_t Count = 0;
  std::array<HorseRecord, MaxRecords> Records{};
  std::array<int32_t, MaxRecords> Fees{};
  int32_t ShownIndex = 0;
  int32_t LastIndex = -1;
  // The horse's run: tick of the last step and the frame 0..6.
  uint32_t StepTick = 0;
  int32_t Frame = 0;
  Tgk_ModalButton* RetrieveButton = nullptr;
  Tgk_ModalButton* CancelButton = nullptr;
  Tgk_Button* PreviousButton = nullptr;
  Tgk_Button* NextButton = nullptr;
  int32_t Background = -1;
  // The whole 22-byte records of the payload after the sub-code, at most
  // four (a longer list or a cut record is logged and its tail dropped);
  // the fee of each from its kind's row of the mount table.
  void LoadRecords(std::string_view payload);
  // Shows the first record and focuses the window.
  void Open();
  void PreviousRecord();
  void NextRecord();
  // Takes out the shown horse (159, 6, slot) unless its fee is more than
  // the carried money ("钱不够").
  void Retrieve();
  // The sprite of the shown horse: its kind's, the second set of six for
  // the figures that ride them (6..8, 132..134); 0 for an unknown kind.
  int32_t ShownSprite() const;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
};

// Null until first used.
extern Tgk_HorseNameForm* HorseNameWindow;
extern Tgk_HorseForm* HorseStableWindow;

// Creates and registers the windows when missing, then opens them.
void OpenHorseNameWindow();
void OpenHorseStable(std::string_view records);
// Unregisters and frees both windows (leaving the game).
void FreeHorseWindows();
