// The shot manager: projectiles that fly across a map and the explosions
// where they land, outside the ship manager's own tables. The program-wide
// instance (ShotManager) carries the winter event's snowballs and the sea
// headquarters' shots; it is made on first need and freed on every scene
// change. Every sea-zone battery owns one more instance of its own.
//
// dat\snowlen.dat, the throw-range table: one 124-byte record per whole
// degree of throw bearing (rows 0..359): a length byte (123), then 31
// fields of 3 characters separated by one character. Field i is the
// shortest distance in pixels that elevation 15 + i reaches.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/ships/mir_ammunition.h"

class TMir_AmmuManager {
 public:
  static constexpr int32_t Slots = 1000;
  static constexpr int32_t RangeRows = 360;
  static constexpr int32_t RangeColumns = 31;
  static constexpr size_t RangeRecordSize = 124;
  static constexpr uint16_t SnowballItem = 58107;
  using RangeTable = std::array<std::array<uint16_t, RangeColumns>, RangeRows>;

  // Empty tables; reads dat\snowlen.dat (a missing file leaves it zero).
  TMir_AmmuManager();
  ~TMir_AmmuManager();
  TMir_AmmuManager(const TMir_AmmuManager&) = delete;
  TMir_AmmuManager& operator=(const TMir_AmmuManager&) = delete;

  std::array<std::unique_ptr<TMir_Ammunition>, Slots> Shots;
  int32_t ShotHighWater = 0;
  int32_t ShotCount = 0;
  std::array<std::unique_ptr<TMir_AmmuFire>, Slots> Explosions;
  int32_t ExplosionHighWater = 0;
  int32_t ExplosionCount = 0;
  uint8_t ExplosionsActive = 0;
  RangeTable Range{};
  uint8_t LastKind = 0;

  // The table from the file's bytes: whole records only, rows past 360
  // ignored, a field that is not a number reads 0.
  static void ParseRangeTable(const std::vector<uint8_t>& bytes, RangeTable& table);
  void LoadRangeTable(std::string_view fileName = "dat\\snowlen.dat");

  int32_t LaunchShot(uint32_t serial, uint8_t kind, int32_t elevation, int32_t sx, int32_t sy, int32_t tx, int32_t ty,
                     uint8_t reportFlag, uint8_t npcShooter, int32_t speedClass, uint8_t ownThrow);
  void LaunchFacilityShot(uint32_t serial, uint8_t kind, int32_t elevation, int32_t sx, int32_t sy, int32_t tx,
                          int32_t ty, uint8_t reportFlag, uint8_t npcShooter, int32_t speedClass);
  int32_t StartExplosion(uint32_t serial, uint8_t kind, int32_t x, int32_t y, int32_t characterId, int32_t subKind);
  void FreeShotsByKey(uint32_t serial);
  void FreeExplosionsByKey(uint32_t serial);
  // Frees every shot and explosion, then the program-wide instance
  // (deletes this when it is ShotManager).
  void FreeAll();
  // The 4-byte id of the first character whose body point (x + 5, y - 40)
  // lies within 100 pixels of the point, four zero bytes when none.
  std::string FindCharacterNear(int32_t x, int32_t y) const;

  // The bearing 0..359 of the target, clockwise from up, read through the
  // arctangent table by the thrower's direction.
  static int32_t ThrowAngle(int32_t direction, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  // The bearing in 30-degree windows: 16..45 is sector 1, 316..345 sector
  // 11, anything else 0.
  static int32_t ThrowSector(int32_t direction, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  // The elevation 15..45 that reaches the target (-1 when the row is not
  // ordered and no rule applies).
  int32_t ThrowElevation(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const;

  void UpdateShots();
  void UpdateExplosions(int32_t viewX, int32_t viewY);
  void DrawShots(int32_t viewX, int32_t viewY);
  // A finished effect of kind 13 or 21 ends its serial's shots.
  void SerialEnded(uint32_t serial) { FreeShotsByKey(serial); }

  // 184/160: thrower id (4), shot serial (2), target x (2), target y (2).
  void LaunchSnowball(const std::string& payload);
  // 184/161: shot serial (2), x + 30000 (2), y + 30000 (2), hit id (4).
  void SnowballImpact(const std::string& payload);

 private:
  void RecountShots();
  void RecountExplosions();
};

extern TMir_AmmuManager* ShotManager;
