// The scripted objects of the current map: 3200 numbered slots filled from
// the map's object file (pic\NpcMrg3.mrg, then pic\NpcMrg2.mrg), and the
// event pack of the map. Trigger areas start their events when the own
// character steps into them, encounter areas roll for a random encounter,
// and NPC and creature objects are the source of the map's NPCs and
// creatures and start their events when clicked.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/map/tev_eventpack.h"

class Tgk_MrgFile;

enum MapObjectType : uint8_t {
  MapTriggerArea = 0,
  MapEncounterArea = 1,
  MapNpcObject = 2,
  MapCreatureObject = 3,
};

class TTev_Object {
 public:
  TTev_Object();
  int32_t X = 0;  // cell column; -1: no position, never hit
  int32_t Y = 0;
  uint8_t Dir = 1;
  int32_t Id = -1;  // -1: a free slot
  std::string Name;
  int32_t Index = -1;
  int32_t Tag = -1;
  uint8_t ObjType = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t Pose = 0;
  int32_t Point2X = 0;
  int32_t Point2Y = 0;
  std::array<uint8_t, 5> Looks1{};
  std::array<uint8_t, 5> Looks2{};
  std::vector<int32_t> Events;
  uint8_t Flag = 0;
  uint8_t EncounterRate = 0;
  int32_t Extra = -1;
  uint8_t Req1Code = 0, Req1Op = 0;
  int32_t Req1Value = 0;
  uint8_t Req2Code = 0, Req2Op = 0;
  int32_t Req2Value = 0;

  bool Used() const { return Id != -1; }
  // The hit test at map pixel (x, y): kind 0 a rectangle from the object's
  // cell, the other kinds a rectangle centred on it. On home scene maps a
  // trigger area is a door: the hover marks its target map on the house
  // state, and a house the own role may not enter is not hit.
  bool Contains(int32_t x, int32_t y) const;
  // Tries the object's events in order until one happens.
  bool FireEvents(const TTev_Context& context) const;
  // The creature requirements: own id, disguise and the two attribute tests.
  bool MeetsRequirements() const;
};

class TTev_objArray {
 public:
  static constexpr int32_t SlotCount = 3200;

  // Opens the two object archives; the event pack opens its own.
  TTev_objArray();
  ~TTev_objArray();
  TTev_objArray(const TTev_objArray&) = delete;
  TTev_objArray& operator=(const TTev_objArray&) = delete;

  // The map whose objects were loaded last (0 none).
  int32_t LoadedMap = 0;
  // The number of objects placed.
  int32_t Count = 0;
  std::vector<TTev_Object> Slots;
  // The template that takes objects sent by the server.
  TTev_Object Spare;
  // The event pack of the loaded map.
  TTev_EventPack Events;

  void Clear();
  // The lowest free slot, -1 when all are used.
  int32_t FindFreeSlot() const;
  // Loads the map's objects, then its events. A map without an entry keeps
  // no objects and no events.
  void LoadMap(int32_t map);
  // Reads an unpacked object file into the slots (cleared first): the units
  // flag of the event pack follows the header name. Answers "" when read
  // whole; otherwise the error, and the slots keep the records read whole.
  std::string ReadObjects(const uint8_t* data, size_t size);
  TTev_Object* Slot(int32_t slot) {
    return slot < 0 || slot >= SlotCount ? nullptr : &Slots[static_cast<size_t>(slot)];
  }
  // The used slots in ascending order, so that the per-frame search visits
  // the map's few objects and not all 3200 slots. Whatever gives a slot an
  // object marks it here; only Clear frees slots.
  const std::vector<int32_t>& UsedSlots() const { return usedSlots_; }
  void MarkUsed(int32_t slot);

 private:
  std::vector<int32_t> usedSlots_;
  std::unique_ptr<Tgk_MrgFile> archive2_;
  std::unique_ptr<Tgk_MrgFile> archive3_;
};

// The entry name of a map in the object and event archives: the number,
// zero-padded to four digits.
std::string MapEntryName(int32_t map);

// The map objects; created by the world set-up.
extern TTev_objArray* MapObjects;
