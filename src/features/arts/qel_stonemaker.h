// The crystal refining furnace: two crystals and an additive go into three
// slots, the start button lights the furnace for five seconds of fire and
// smoke, and then the three items go to the server.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "ui/gk_form.h"

class TMir_Grid;
class Tgk_Button;
class Tgk_CloseButton;
class Tgk_Mem8bit;

class Tqel_StoneMaker : public Tgk_Form {
 public:
  // At (140, 100), 516 x 326: the inventory copy, the three slots, the start
  // and close buttons, and the fire and smoke strips of pic\ItemNpc5.mrg.
  Tqel_StoneMaker();
  ~Tqel_StoneMaker() override;

  // A slot's item (0 when empty); the second key finds the item's cell.
  struct Slot {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
  };
  std::array<Slot, 3> Slots{};
  TMir_Grid* ItemArea = nullptr;
  std::array<TMir_Grid*, 3> SlotGrids{};
  Tgk_Button* StartButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  int32_t Background = -1;

  // The animation: 10 fire frames of 120 x 92 and 14 smoke frames of
  // 320 x 240, each strip stacked vertically; the current frames, the tick
  // of the last advance and the refining start tick (0 while idle).
  static constexpr int32_t kFireFrames = 10, kFireWidth = 120, kFireHeight = 92;
  static constexpr int32_t kSmokeFrames = 14, kSmokeWidth = 320, kSmokeHeight = 240;
  static constexpr uint32_t kFrameStep = 60;
  static constexpr uint32_t kRefiningTime = 5000;
  static constexpr int32_t kCursorShape = 15;
  std::unique_ptr<Tgk_Mem8bit> Fire;
  std::unique_ptr<Tgk_Mem8bit> Smoke;
  int32_t FireFrame = 0;
  int32_t SmokeFrame = 0;
  uint32_t FrameTick = 0;
  uint32_t StartTick = 0;

  // Using the furnace item: created and registered unless open, then shown.
  static void Open();
  // Shown focused and modal.
  static void Show();
  // Closes and frees the window. While refining the furnace cursor is
  // disarmed and nothing is sent.
  static void CloseForm();

  // The start button: both crystal slots must be full ("晶炼资料不足喔");
  // then the start request, the button hides, the ticks start and the
  // furnace cursor is armed.
  void Start();
  // The server restarts the animation: both ticks now and the furnace
  // cursor armed.
  void Restart(uint32_t now);
  // The slots' drop tests: an item outside the slot's set is refused with
  // "该栏位无法放置此物品"; a fitting one is kept.
  bool AcceptSlot1(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  bool AcceptSlot2(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  bool AcceptSlot3(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  // An item taken out of a slot goes back to the item area.
  void ReleaseSlot1();
  void ReleaseSlot2();
  void ReleaseSlot3();
  // One refining frame at the tick: after five seconds the three items go
  // to the server and the furnace is idle and empty again (nothing drawn);
  // else the frames advance every 60 ms and are drawn keyed onto the target.
  void Animate(Surface& target, uint32_t now);
  // Whether the slot (1..3) takes the item.
  static bool Fits(int32_t slot, uint16_t itemId);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  bool Accept(int32_t slot, uint16_t itemId, uint16_t secondKey, uint8_t extra);
  void Release(int32_t slot);
  void ArmFurnaceCursor();
};

// The window; null while it is not open.
extern Tqel_StoneMaker* StoneMakerWindow;
