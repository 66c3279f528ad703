// The items lying on the ground of the current map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>
#include <vector>

class Tgk_GdItemManager {
 public:
  // One item on the ground. Kind 16: laid down by the own character and not
  // yet confirmed by the server.
  struct GroundItem {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Owner = 0;
    uint8_t Kind = 0;
  };
  std::vector<GroundItem> Items;
  int32_t Count = 0;
  // Places an item at once; owner -1 is the own drop (kind 16).
  void AddItem(uint16_t itemId, uint16_t secondKey, int32_t x, int32_t y, uint8_t extra, int32_t owner,
               uint8_t flag);
  // Frees the first own laid item (kind 16) with these values; false when
  // none lies there.
  bool RemoveLaidItem(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  // Adds the items near the view to the map view's draw list, and draws
  // every item once more with its name while Ctrl is held (least forms).
  void CollectForDrawing(int32_t, int32_t) {}
  void DrawWithNames(int32_t, int32_t) {}
};

// The ground items; created by the world set-up.
extern Tgk_GdItemManager* GroundItems;
