// The corpses and skeletons lying on the current map. The server reports
// them among the ground items (an entry whose second key is 1). A corpse is
// drawn as a mark on the ground below every object and as a skeleton icon
// in depth order, and is picked up like a ground item by dragging it onto
// the own character; no weight is checked before the request, and the
// server's refusal is explained by whose corpse it is.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "res/hover_slot.h"

class Surface;

class Tgk_Body : public HoverObject {
 public:
  // The dead character's id, or 0.
  int32_t Owner = 0;
  std::string Name;
  uint16_t X = 0;
  uint16_t Y = 0;
  // The server's item id of the corpse; its low two bits choose the mark.
  uint16_t ItemId = 0;
  uint16_t Key2 = 0;
  // 1 after the own pick-up request until the server answers.
  uint8_t Pending = 0;
  // 1 while the corpse hangs on the mouse cursor.
  uint8_t Held = 0;

  void MouseDown();
  void MouseUp();
  void ReleaseHeld() override { MouseUp(); }
  // The mark under the corpse, before every object of the frame.
  void DrawGroundMark(int32_t viewLeft, int32_t viewTop) const;
  // The skeleton icon; the mouse on it makes it the hovered object.
  void Draw(int32_t viewLeft, int32_t viewTop);
  void DrawHoverName(Surface& back) const;

  // The item whose icon shows a skeleton.
  static constexpr uint16_t SkeletonItem = 40193;
};

class Tgk_BodyManager {
 public:
  static constexpr int32_t Capacity = 2800;

  Tgk_BodyManager();
  ~Tgk_BodyManager();
  Tgk_BodyManager(const Tgk_BodyManager&) = delete;
  Tgk_BodyManager& operator=(const Tgk_BodyManager&) = delete;

  int32_t LiveCount = 0;
  // Empty slots hold null.
  std::array<std::unique_ptr<Tgk_Body>, Capacity> Bodies;
  // One past the last slot used.
  int32_t HighWater = 0;

  // Before the server's full corpse list: frees every corpse (one on the
  // cursor is let go first).
  void ClearAll();
  // A new corpse named after its owner; null when the list is full.
  Tgk_Body* AddBody(int32_t owner, uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y);
  // The server removes a corpse: a lying one, else one being picked up.
  void RemoveByServer(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y);
  // The server refused the pick-up of the first corpse with these keys: it
  // lies again, and the notice says why.
  void RefusePickUp(uint16_t itemId, uint16_t key2);
  // Frees the corpse of the slot; one on the cursor is let go with the
  // notice that someone else took it.
  void RemoveAt(int32_t index);
  void MarkPending(Tgk_Body* body);
  void CollectForDrawing(int32_t viewLeft, int32_t viewTop);
  // The frame's passes over the corpses of the draw list: their ground
  // marks before every object, and, with the corpses-on-top option, the
  // corpses themselves after every object.
  void DrawGroundMarks(int32_t viewLeft, int32_t viewTop) const;
  void DrawAllOnTop(int32_t viewLeft, int32_t viewTop);

  int32_t FindBody(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t pending) const;
  int32_t IndexOf(const Tgk_Body* body) const;
  Tgk_Body* GetByIndex(int32_t index) const;

 private:
  void Drop(int32_t index);
};

// The corpses; created by the world set-up.
extern Tgk_BodyManager* GroundBodies;
