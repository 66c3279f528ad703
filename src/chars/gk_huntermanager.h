// The creatures of the current map (CreatureList). The scene change empties
// the list and loads the map's creatures from the creature list of the map
// events; the scene update steps them every frame and the server's creature
// messages set their states.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "chars/gk_hunter.h"

class Tgk_HunterManager {
 public:
  static constexpr int32_t Capacity = 3200;

  Tgk_HunterManager();
  ~Tgk_HunterManager();
  Tgk_HunterManager(const Tgk_HunterManager&) = delete;
  Tgk_HunterManager& operator=(const Tgk_HunterManager&) = delete;

  int32_t Count = 0;
  std::vector<std::unique_ptr<Tgk_Hunter>> Slots;
  // The creature that last caught the player or was attacked: the fight's
  // target in the scene's fight set-up.
  int32_t LastEngagedId = 0;
  std::function<uint32_t(uint32_t)> Random;
  uint32_t Roll(uint32_t below);

  void Clear();
  void LoadMap();
  int32_t Add(uint16_t creatureId, uint16_t objectIndex, uint16_t kind);
  int32_t IndexOfId(int32_t creatureId) const;
  Tgk_Hunter* GetByIndex(int32_t slot) const {
    return slot >= 0 && slot < Count ? Slots[static_cast<size_t>(slot)].get() : nullptr;
  }
  // A server code (message 161 or 162) for one creature; the whole 32-bit
  // character id. Nothing when the creature is absent.
  void SetState(int32_t creatureId, uint8_t code, int32_t characterId);
  // Message 51: every creature back to idle (fighting ones keep their state).
  void ResetAll();
  void UpdateAll();
  void CollectForDrawing(int32_t vx, int32_t vy);
  // The label of the creature under the mouse.
  void DrawHoveredLabel();
  // Every other creature chasing the own character goes home and lets go.
  void ReleaseOthers(int32_t creatureId);
  // The next waypoint of a chase on the ground or scene grid; none when the
  // ends are too far apart or no path exists.
  std::optional<std::pair<int32_t, int32_t>> ChaseStepOnGround(int32_t x, int32_t y, uint16_t kind, int32_t gx,
                                                               int32_t gy);
  std::optional<std::pair<int32_t, int32_t>> ChaseStepOnScene(int32_t x, int32_t y, int32_t gx, int32_t gy);
  // Lure: maps 10611..10643 and the monster-lure effect.
  static bool LureHolds();
};

// The map's creatures; created by the world set-up.
extern Tgk_HunterManager* CreatureList;
