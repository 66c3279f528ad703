/*
 * Keeps two fixed slot tables, one of shots in flight and one of explosions, and turns snowball
 * messages into entries in them. A throw message passes through ThrowElevation, which reads the
 * range table, into LaunchShot; an impact message goes to StartExplosion. UpdateShots and
 * UpdateExplosions then advance the entries and free the finished ones, while DrawShots only
 * draws. Both tables are scanned up to a high-water mark, so code that fills a slot must raise the
 * mark and the count along with it.
 */
#include "features/ships/mir_ammumanager.h"

#include <cmath>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/ships/mir_boat.h"
#include "features/ships/sea_geometry.h"
#include "res/byte_helpers.h"
#include "res/gk_memsur.h"
#include "res/table_file.h"
#include "stage/message_reader.h"
#include "world/map/gk_mapctrl.h"

TMir_AmmuManager* ShotManager = nullptr;

TMir_AmmuManager::TMir_AmmuManager() {
  LoadRangeTable();
  SineTable();
}

TMir_AmmuManager::~TMir_AmmuManager() {
  // An instance other than the program-wide one must leave the global pointer alone, hence the
  // comparison.
  if (ShotManager == this) ShotManager = nullptr;
}

// ---- the throw-range table --------------------------------------------------------------

void TMir_AmmuManager::ParseRangeTable(const std::vector<uint8_t>& bytes, RangeTable& table) {
  for (auto& row : table) row.fill(0);
  // The division drops a trailing partial record, so the last field, which ends at byte 123 of its
  // record, never reads past the buffer.
  const size_t records = std::min<size_t>(bytes.size() / RangeRecordSize, RangeRows);
  for (size_t r = 0; r < records; ++r) {
    const uint8_t* rec = bytes.data() + r * RangeRecordSize;
    for (size_t j = 0; j < RangeColumns; ++j) {
      // Characters 4j + 1 .. 4j + 3 after the length byte; blanks pad.
      int32_t value = 0;
      bool number = false, bad = false;
      for (size_t k = 0; k < 3; ++k) {
        const char c = static_cast<char>(rec[1 + 4 * j + k]);
        if (c == ' ') continue;
        if (c < '0' || c > '9') {
          bad = true;
          break;
        }
        value = value * 10 + (c - '0');
        number = true;
      }
      // Blanks are skipped wherever they stand, so " 85" gives 85 and an all-blank field gives 0.
      // One other non-digit makes the whole field 0, even after digits were read.
      table[r][j] = bad || !number ? 0 : static_cast<uint16_t>(value);
    }
  }
}

// A failed read clears the rows, so no earlier table survives. With an all-zero row ThrowElevation
// answers 45, since every distance is then at or past the last field.
void TMir_AmmuManager::LoadRangeTable(std::string_view fileName) {
  const auto bytes = table_file::Read(fileName);
  if (bytes)
    ParseRangeTable(*bytes, Range);
  else
    for (auto& row : Range) row.fill(0);
}

// ---- the tables -------------------------------------------------------------------------

int32_t TMir_AmmuManager::LaunchShot(uint32_t serial, uint8_t kind, int32_t elevation, int32_t sx, int32_t sy,
                                     int32_t tx, int32_t ty, uint8_t reportFlag, uint8_t npcShooter,
                                     int32_t speedClass, uint8_t ownThrow) {
  // Takes the lowest empty slot and returns its index, or -1 with nothing created when all are
  // taken. Serials are not checked for duplicates, so several shots may share one and are later
  // freed together.
  int32_t slot = -1;
  for (int32_t i = 0; i < Slots && slot < 0; ++i)
    if (!Shots[static_cast<size_t>(i)]) slot = i;
  if (slot < 0) return -1;
  auto shot = std::make_unique<TMir_Ammunition>(kind, elevation, sx, sy, tx, ty, speedClass);
  shot->Serial = serial;
  shot->State = TMir_Ammunition::Flying;
  shot->ReportFlag = reportFlag;
  shot->NpcShooter = npcShooter;
  shot->OwnThrow = ownThrow;
  Shots[static_cast<size_t>(slot)] = std::move(shot);
  ++ShotCount;
  if (slot >= ShotHighWater) ShotHighWater = slot + 1;
  return slot;
}

void TMir_AmmuManager::LaunchFacilityShot(uint32_t serial, uint8_t kind, int32_t elevation, int32_t sx, int32_t sy,
                                          int32_t tx, int32_t ty, uint8_t reportFlag, uint8_t npcShooter,
                                          int32_t speedClass) {
  const int32_t slot = LaunchShot(serial, kind, elevation, sx, sy, tx, ty, reportFlag, npcShooter, speedClass, 0);
  // LaunchShot leaves the shot in Flying, so the state is replaced here, before any update can
  // run. With no free slot the shot is silently dropped.
  if (slot >= 0) Shots[static_cast<size_t>(slot)]->State = TMir_Ammunition::Arc;
}

int32_t TMir_AmmuManager::StartExplosion(uint32_t serial, uint8_t kind, int32_t x, int32_t y, int32_t characterId,
                                         int32_t subKind) {
  int32_t slot = -1;
  for (int32_t i = 0; i < Slots && slot < 0; ++i)
    if (!Explosions[static_cast<size_t>(i)]) slot = i;
  if (slot < 0) return -1;
  auto fire = std::make_unique<TMir_AmmuFire>(kind);
  fire->Serial = serial;
  fire->X = x;
  fire->Y = y;
  fire->OwnerSlot = -1;
  if (characterId != 0 && MapCharacters != nullptr) {
    const int index = MapCharacters->IndexOfId(characterId);
    if (const Tgk_Man* m = MapCharacters->GetByIndex(index)) {
      // The owner is kept as an index in the character list, not as an id, with its distance from
      // the effect's corner. If the character is not found, OwnerSlot stays -1 and the explosion
      // still starts at the given point.
      fire->OwnerSlot = index;
      fire->OwnerOffsetX = m->X - x;
      fire->OwnerOffsetY = m->Y - y;
      MapCharacters->HitEffectVariant = subKind;
    }
  }
  Explosions[static_cast<size_t>(slot)] = std::move(fire);
  ++ExplosionCount;
  if (slot >= ExplosionHighWater) ExplosionHighWater = slot + 1;
  // UpdateExplosions returns at once while this flag is 0, so each start has to set it.
  ExplosionsActive = 1;
  return slot;
}

void TMir_AmmuManager::RecountShots() {
  int32_t mark = 0;
  for (int32_t i = 0; i < ShotHighWater; ++i)
    if (Shots[static_cast<size_t>(i)]) mark = i + 1;
  // When no shot is left the mark keeps its old value; the scans skip empty slots, and FreeAll
  // sets it back to 0.
  if (mark != 0) ShotHighWater = mark;
}

void TMir_AmmuManager::RecountExplosions() {
  int32_t mark = 0;
  for (int32_t i = 0; i < ExplosionHighWater; ++i)
    if (Explosions[static_cast<size_t>(i)]) mark = i + 1;
  if (mark != 0) ExplosionHighWater = mark;
}

void TMir_AmmuManager::FreeShotsByKey(uint32_t serial) {
  for (int32_t i = 0; i < ShotHighWater; ++i) {
    auto& s = Shots[static_cast<size_t>(i)];
    if (s && s->Serial == serial) {
      s.reset();
      --ShotCount;
    }
  }
  RecountShots();
}

void TMir_AmmuManager::FreeExplosionsByKey(uint32_t serial) {
  for (int32_t i = 0; i < ExplosionHighWater; ++i) {
    auto& e = Explosions[static_cast<size_t>(i)];
    if (e && e->Serial == serial) {
      e.reset();
      --ExplosionCount;
    }
  }
  RecountExplosions();
}

void TMir_AmmuManager::FreeAll() {
  for (auto& s : Shots) s.reset();
  for (auto& e : Explosions) e.reset();
  ShotCount = ShotHighWater = ExplosionCount = ExplosionHighWater = 0;
  ExplosionsActive = 0;
  // Must stay the last statement, because the object is gone afterwards. Callers must not use the
  // program-wide instance after this call; the destructor clears ShotManager.
  if (ShotManager == this) delete this;
}

std::string TMir_AmmuManager::FindCharacterNear(int32_t x, int32_t y) const {
  if (MapCharacters == nullptr) return std::string(4, '\0');
  std::vector<int32_t> ids;
  MapCharacters->CollectNearbyIds(ids);
  if (ids.size() > 255) ids.resize(255);
  for (int32_t id : ids) {
    const Tgk_Man* m = MapCharacters->GetById(id);
    if (m == nullptr) continue;
    const int64_t px = static_cast<int64_t>(m->X) + 5, py = static_cast<int64_t>(m->Y) - 40;
    // The area is a square, not a circle, and its upper edges are excluded: for x = 500, px may
    // run from 400 to 599.
    if (px >= x - 100 && px < x + 100 && py >= y - 100 && py < y + 100) return IntToBytes(static_cast<uint32_t>(id));
  }
  return std::string(4, '\0');
}

// ---- throwing ---------------------------------------------------------------------------

int32_t TMir_AmmuManager::ThrowAngle(int32_t direction, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  // The two y values are passed swapped, which reverses the sign of the vertical difference that
  // HeadingDegrees works on.
  return TMir_Boat::HeadingDegrees(direction, x0, y1, x1, y0);
}

int32_t TMir_AmmuManager::ThrowSector(int32_t direction, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const int32_t angle = ThrowAngle(direction, x0, y0, x1, y1);
  if (angle < 16 || angle > 345) return 0;
  // For example 45 gives 29 / 30 + 1 = 1, 46 gives 2 and 345 gives 11.
  return (angle - 16) / 30 + 1;
}

int32_t TMir_AmmuManager::ThrowElevation(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
  // The direction comes from the unshifted start. It selects the offset of the release point, and
  // both distance and bearing are then measured from that moved point.
  const int32_t c = DirectionToward(x0, y0, x1, y1);
  switch (c) {
    case 0: y0 -= 50; break;
    case 1: case 2: case 3: x0 -= 30, y0 -= 25; break;
    case 4: y0 += 10; break;
    default: x0 += 30, y0 -= 25; break;
  }
  const double dx = static_cast<double>(x0) - x1, dy = static_cast<double>(y0) - y1;
  const int64_t d = std::llrint(std::sqrt(dx * dx + dy * dy));
  const int32_t angle = ThrowAngle(c, x0, y0, x1, y1);
  const auto& row = Range[static_cast<size_t>(angle >= 0 && angle < RangeRows ? angle : 0)];
  int32_t result = -1;
  // Finds the first pair of neighbouring fields that encloses the distance: with fields 100, 110,
  // 120 and a distance of 115, i is 1 and the elevation 16. The two tests below cover distances
  // outside the row's ends. Together they always give 15 to 45, because a row that starts at or
  // below the distance and ends above it must cross it somewhere, even when unordered.
  for (int32_t i = 0; i < RangeColumns - 1 && result < 0; ++i)
    if (row[static_cast<size_t>(i)] <= d && d < row[static_cast<size_t>(i + 1)]) result = 15 + i;
  if (d >= row[RangeColumns - 1]) result = 45;
  if (d < row[0]) result = 15;
  return result;
}

// ---- the frame ----------------------------------------------------------------------------

void TMir_AmmuManager::UpdateShots() {
  for (int32_t i = 0; i < ShotHighWater; ++i) {
    TMir_Ammunition* s = Shots[static_cast<size_t>(i)].get();
    if (s == nullptr) continue;
    s->Update();
    // Snowballs and headquarters shots leave with their serial once down.
    if (s->State == TMir_Ammunition::Ended) FreeShotsByKey(s->Serial);
  }
}

void TMir_AmmuManager::UpdateExplosions(int32_t viewX, int32_t viewY) {
  if (ExplosionsActive == 0) return;
  bool any = false;
  for (int32_t i = 0; i < ExplosionHighWater; ++i) {
    auto& e = Explosions[static_cast<size_t>(i)];
    if (!e) continue;
    // Without frame pixels the effect is advanced instead of drawn, and its Finished flag is
    // checked either way.
    if (FramePic != nullptr && FramePic->Pixels != nullptr)
      e->DrawToScreen(viewX, viewY, FramePic->Pixels, FramePic->Pitch);
    else
      e->Advance();
    if (e && e->Finished != 0) {
      e.reset();
      --ExplosionCount;
    }
    if (e) any = true;
  }
  RecountExplosions();
  if (!any) ExplosionsActive = 0;
}

void TMir_AmmuManager::DrawShots(int32_t viewX, int32_t viewY) {
  for (int32_t i = 0; i < ShotHighWater; ++i)
    if (TMir_Ammunition* s = Shots[static_cast<size_t>(i)].get()) s->Draw(viewX, viewY);
}

// ---- the snowball messages ------------------------------------------------------------------

void TMir_AmmuManager::LaunchSnowball(const std::string& payload) {
  MessageReader r(payload);
  const int32_t thrower = r.I32();
  const uint16_t serial = r.U16();
  const uint16_t tx = r.U16();
  const uint16_t ty = r.U16();
  LastKind = 1;
  const int32_t own = MapCharacters != nullptr ? MapCharacters->OwnId() : (OwnRole != nullptr ? OwnRole->Id : 0);
  uint8_t ownThrow = 0;
  if (thrower == own) {
    // The item is taken before the thrower is looked up, so it is removed even when the character
    // is not on the map and no shot is launched.
    if (OwnRole != nullptr) OwnRole->RemoveItem(SnowballItem, 0, 0, 200);
    ownThrow = 1;
  }
  Tgk_Man* m = MapCharacters != nullptr ? MapCharacters->GetById(thrower) : nullptr;
  if (m == nullptr) return;
  if (m->Disguised == 0) m->PlayThrowAction(tx, ty);
  const int32_t sx = m->X - 5, sy = m->Y - 40;
  const int32_t elevation = ThrowElevation(sx, sy, tx, ty);
  // An unordered range row gives no elevation; the throw is then drawn at
  // the highest one.
  LaunchShot(serial, 11, elevation < 15 ? 45 : elevation, sx, sy, tx, ty, 0, 0, 4, ownThrow);
}

void TMir_AmmuManager::SnowballImpact(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t serial = r.U16();
  // The bias lets unsigned fields carry negative coordinates: 29900 becomes -100.
  const int32_t x = r.U16() - 30000;
  const int32_t y = r.U16() - 30000;
  const int32_t hit = r.I32();
  if (hit != 0)
    StartExplosion(serial, 12, x - 30, y - 30, hit, 0);
  else
    StartExplosion(serial, 11, x - 50, y - 50, 0, 0);
}
