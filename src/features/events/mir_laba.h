// The three-reel ticket slot machine: nine prize symbols of a machine kind
// in a 3 x 3 legend, a lever that pays with a ticket (or a request of its
// own for kinds 4 and 9), and three reels that spin onto the prize the
// server picked: three equal symbols for a symbol prize, three different
// ones for a consolation prize. Kinds 1..9 are rows of the slot machine
// tables (res/slot_machine_table.h); kind 10 takes its
// symbols from the ticket item's record. A modal singleton held in
// SlotMachineWindow.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/gk_form.h"

class Tgk_Button;
namespace laba {
class BigPictures;
}

class TMir_Laba : public Tgk_Form {
 public:
  static constexpr int32_t SymbolCount = 9;
  static constexpr int32_t ReelCount = 3;
  static constexpr int32_t LeverWidth = 49;
  static constexpr uint16_t NoPlace = 255;

  struct Symbol {
    uint16_t ItemId = 0;
    uint16_t Second = 0;
    uint8_t SlotByte = 0;
    std::string Name;
  };
  struct Reel {
    std::array<uint8_t, SymbolCount> Order{};
    uint8_t Offset = 5;
    uint16_t Steps = 1;
    uint8_t Interval = 40;
    uint8_t Position = 0;
    uint16_t StopAt = 0;
    uint8_t Speed = 5;
    uint8_t Stopped = 0;
    uint32_t ReelTick = 0;
  };
  // At (75, 50), 622 x 450, background "Laba01", lever "Laba02".
  TMir_Laba();
  ~TMir_Laba() override;

  uint8_t Kind = 0;
  uint16_t Ticket = 0;
  std::array<Symbol, SymbolCount> Symbols{};
  uint16_t MissId = 0;
  std::string Title;
  std::string ResultText;
  std::string PrizeName;
  std::string Background = "Laba01";
  std::string LeverPicture = "Laba02";
  uint8_t Spinning = 0;
  uint8_t Ready = 1;
  uint8_t Announced = 0;
  uint16_t BonusPending = 0;
  uint16_t KindPending = 0;
  uint16_t Kind5Symbol = 0;
  uint8_t LeverFrame = 0;
  uint8_t LeverCountdown = 4;
  uint8_t LeverDone = 0;
  uint32_t LeverTick = 0;
  int32_t HoveredSymbol = -1;
  std::array<Reel, ReelCount> Reels{};
  Tgk_Button* CloseKey = nullptr;

  // 1..9 a fixed kind; any other value a ticket item (kind 10).
  void OpenMachine(uint16_t value);
  void SetKind(uint8_t kind);
  void LoadSymbols();
  void ShuffleReels();
  bool IsMissItem(uint16_t id) const;
  // The 1-based place of the prize's symbol in the reel's order, NoPlace
  // when no symbol shows it (kind 5: the symbol its prize map chooses).
  uint16_t ReelStopIndex(int32_t reel, uint16_t prize);
  // The server's prize: the reels start for it. A prize the machine cannot
  // show only has its name taken (and joins the inventory mirror below kind
  // 10); the spin is abandoned and no reel moves.
  void StartSpin(uint16_t itemId);
  void SetBonusPrize(uint16_t itemId) { BonusPending = itemId; }
  // One evaluation of the reels (every frame while spinning).
  void StepReels(uint32_t now);
  void PrepareNextRound();
  // The lever (or, with a prize pending on kind 10, any press).
  void LeverPress(int32_t x, int32_t y);
  bool OnLever(int32_t x, int32_t y) const;
  // The lever picture's frame shown now, after the ticks that passed.
  int32_t StepLever(uint32_t now);
  // Announces a pending prize and closes.
  void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 protected:
  bool HitTest(int32_t x, int32_t y) override;

 private:
  void Announce();
  void AddToInventory(uint16_t itemId);
  void SendLeverRequest();
  std::unique_ptr<laba::BigPictures> pictures_;
  int32_t mouseX_ = -1, mouseY_ = -1;
};

// The open slot machine; null while none.
extern std::unique_ptr<TMir_Laba> SlotMachineWindow;

// Opens the machine for a kind 1..9 or a ticket item; nothing while one is
// open.
void OpenSlotMachine(uint16_t value);
