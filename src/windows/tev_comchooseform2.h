// The composing window of the composing NPCs: the products the NPC makes.
// Least form: it records which NPC's products were chosen and that it was
// asked to show; the window itself is drawn once the composing service is
// built.
#pragma once

#include <cstdint>

class TTev_ComChooseForm2 {
 public:
  // The NPC whose products are listed (0 none).
  uint16_t ProductNpc = 0;
  // How often the window was asked to show.
  int32_t ShowCount = 0;
  void SelectProduct(uint16_t npcId) { ProductNpc = npcId; }
  void QueueShow() { ++ShowCount; }
};

// The composing window, made when first asked for.
TTev_ComChooseForm2& ComposeWindow();
