/*
 * Reads a map's object record into a fixed table of slots and lets a slot answer hit tests,
 * attribute requirements and event firing. LoadMap drives the work: it empties the slots and event
 * tables, rebuilds the derived lists, hands the archive entry to ReadObjects and loads the map's
 * events only when that read came back whole. The constructor publishes its own event pack through
 * the global MapEvents, which Contains and FireEvents look up and check for null.
 */
#include "world/map/tev_objarray.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/housing/qel_homehandle.h"
#include "res/filelog.h"
#include "res/gk_file.h"

TTev_objArray* MapObjects = nullptr;

namespace {

// Items 23045 and 23046 in worn slot 8, or a special figure: a disguise
// that keeps encounters, NPCs and creatures from noticing the character.
bool OwnDisguised() {
  if (OwnRole != nullptr) {
    const uint16_t item = OwnRole->WornSlots[7].ItemId;
    if (item == 23045 || item == 23046) return true;
  }
  return MapCharacters != nullptr && MapCharacters->OwnCharacter().SpecialFigure != 0;
}

void LogObjectError(const std::string& text) { WriteErrorLog("map objects: " + text); }

}  // namespace

std::string MapEntryName(int32_t map) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d", map);
  return name;
}

TTev_Object::TTev_Object() {
  Looks1.fill(255);
  Looks2.fill(255);
}

bool TTev_Object::Contains(int32_t x, int32_t y) const {
  if (X == -1) return false;
  const int32_t u = MapEvents != nullptr ? MapEvents->CellSize() : 48;
  // Widening comes before the multiplication, so a large cell number from the file cannot overflow
  // 32 bits.
  const int64_t dx = static_cast<int64_t>(x) - static_cast<int64_t>(X) * u;
  const int64_t dy = static_cast<int64_t>(y) - static_cast<int64_t>(Y) * u;
  if (ObjType == MapTriggerArea) {
    // The left and top edges hit, the right and bottom edges do not: with cells of 48, X 10 and
    // Width 96, pixels 480 to 575 are inside.
    if (dx < 0 || dx >= Width || dy < 0 || dy >= Height) return false;
    if (MapEvents == nullptr || !MapEvents->SceneUnits || MapCharacters == nullptr) return true;
    const int32_t home = MapCharacters->OwnCharacter().MapNumber / 1000;
    if (home != 21 && home != 22) return true;
    // A door of a home map: without an event it leads nowhere.
    if (Events.empty()) return false;
    const int32_t m = MapEvents->DoorTargetMap(Events.front());
    // The hover is noted before the entry test below, so a door that then refuses the hit is still
    // reported.
    if (HouseState != nullptr) {
      HouseState->DoorHovered = true;
      HouseState->HoveredHouseMap = static_cast<uint16_t>(m);
    }
    // Targets 23000 to 24999 need a house there unless the number is a multiple of 100: 23100
    // passes, 23101 is refused without one. A null HouseState counts as having no house.
    if (m % 100 != 0 && m >= 23000 && m <= 24999 && !(HouseState != nullptr && HouseState->HasHouseAtMap(static_cast<uint16_t>(m))))
      return false;
    return true;
  }
  if (OwnDisguised()) return false;
  // The test is strict: Width 96 hits from -47 to 47, and a Width of 0 or 1 never hits.
  return std::llabs(dx) < Width / 2 && std::llabs(dy) < Height / 2;
}

bool TTev_Object::FireEvents(const TTev_Context& context) const {
  if (MapEvents == nullptr) return false;
  TTev_EventPack& pack = *MapEvents;
  // The loop runs over the pack's copy of the list, with ObjectEventPosition telling which entry
  // is being tried.
  pack.ObjectEvents = Events;
  for (size_t j = 0; j < pack.ObjectEvents.size(); ++j) {
    pack.ObjectEventPosition = static_cast<int32_t>(j);
    if (pack.Happen1(pack.ObjectEvents[j], context) || pack.Happened) return true;
  }
  return false;
}

bool TTev_Object::MeetsRequirements() const {
  if (MapCharacters != nullptr) {
    const int32_t id = MapCharacters->OwnCharacter().Id;
    if (id >= 90 && id <= 400) return false;
  }
  if (OwnDisguised()) return false;
  // Code 0 means no test, so without an own role only an object with both codes 0 passes.
  if (OwnRole == nullptr) return Req1Code == 0 && Req2Code == 0;
  if (Req1Code != 0 && !OwnRole->CheckAttribute(Req1Code, Req1Op, Req1Value)) return false;
  if (Req2Code == 0) return true;
  return OwnRole->CheckAttribute(Req2Code, Req2Op, Req2Value);
}

TTev_objArray::TTev_objArray() : Slots(SlotCount) {
  Events.Owner = this;
  MapEvents = &Events;
  archive2_ = OpenOptionalArchive("pic\\NpcMrg2.mrg", "map objects");
  archive3_ = OpenOptionalArchive("pic\\NpcMrg3.mrg", "map objects");
}

TTev_objArray::~TTev_objArray() {
  // Another owner may have replaced the global meanwhile; only our own pointer is withdrawn.
  if (MapEvents == &Events) MapEvents = nullptr;
}

// Sizes, looks, pose, tag and the like keep their old values, because ReadObjects overwrites them
// in each record. The requirements must be reset here, since only creature records carry them.
void TTev_objArray::Clear() {
  for (TTev_Object& o : Slots) {
    o.Id = -1;
    o.X = o.Y = 0;
    o.Dir = 0;
    o.Index = 0;
    o.ObjType = 0;
    o.Name.clear();
    o.Events.clear();
    o.Req1Code = o.Req1Op = o.Req2Code = o.Req2Op = 0;
    o.Req1Value = o.Req2Value = 0;
  }
  usedSlots_.clear();
  Count = 0;
}

void TTev_objArray::MarkUsed(int32_t slot) {
  const TTev_Object* o = Slot(slot);
  if (o == nullptr || !o->Used()) return;
  // The binary search keeps the list ascending and lets a slot be marked twice without a second
  // entry.
  const auto at = std::lower_bound(usedSlots_.begin(), usedSlots_.end(), slot);
  if (at == usedSlots_.end() || *at != slot) usedSlots_.insert(at, slot);
}

int32_t TTev_objArray::FindFreeSlot() const {
  for (int32_t i = 0; i < SlotCount; ++i)
    if (!Slots[static_cast<size_t>(i)].Used()) return i;
  return -1;
}

std::string TTev_objArray::ReadObjects(const uint8_t* data, size_t size) {
  Clear();
  TTev_ByteReader r(data, size);
  const std::string head = r.Bytes(30);
  if (r.Failed()) return "header cut off";
  const size_t nameLength = std::min<size_t>(static_cast<uint8_t>(head[0]), 29);
  const std::string name = head.substr(1, nameLength);
  const std::string tail = name.size() >= 3 ? name.substr(name.size() - 3) : std::string();
  Events.SceneUnits = !(tail == "Map" || tail == "map");
  const int32_t n = r.Count(0);
  if (n < 0) return "object count out of range";
  for (int32_t i = 0; i < n; ++i) {
    const uint16_t slot = r.U16();
    if (r.Failed()) return "object " + std::to_string(i) + " cut off";
    if (slot >= SlotCount) return "object " + std::to_string(i) + " names slot " + std::to_string(slot);
    // The record is built in a copy, so one that is cut off leaves its slot as it was.
    TTev_Object o = Slots[slot];
    o.Index = slot;
    r.I32s({&o.X, &o.Y});
    o.Dir = r.U8();
    o.Id = r.U16();
    const std::string nameField = r.Bytes(20);
    if (!nameField.empty())
      o.Name = nameField.substr(1, std::min<size_t>(static_cast<uint8_t>(nameField[0]), 19));
    o.Tag = r.U16();
    o.ObjType = r.U8();
    r.I32s({&o.Width, &o.Height});
    o.Pose = r.U8();
    r.I32s({&o.Point2X, &o.Point2Y});
    o.EncounterRate = r.U8();
    o.Extra = r.I32();
    for (auto& b : o.Looks1) b = r.U8();
    for (auto& b : o.Looks2) b = r.U8();
    o.Flag = r.U8() == 1 ? 1 : 0;
    const int32_t k = r.Count(4);
    o.Events.clear();
    for (int32_t j = 0; j < k; ++j) o.Events.push_back(r.I32());
    // Only creature records hold these fields; reading them for another kind would shift
    // everything after it.
    if (o.ObjType == MapCreatureObject) {
      o.Req1Code = r.U8();
      o.Req1Op = r.U8();
      o.Req1Value = r.I32();
      o.Req2Code = r.U8();
      o.Req2Op = r.U8();
      o.Req2Value = r.I32();
    }
    if (r.Failed()) return "object " + std::to_string(i) + " cut off";
    Slots[slot] = std::move(o);
    MarkUsed(slot);
    Count = i + 1;
  }
  return {};
}

void TTev_objArray::LoadMap(int32_t map) {
  LoadedMap = map;
  const std::string name = MapEntryName(map);
  Clear();
  Events.ClearTables();
  // The last map's NPCs and creatures go with its objects, whatever follows.
  Events.BuildObjectLists();
  std::vector<uint8_t> bytes;
  const std::string problem = ReadEventEntry({archive3_.get(), archive2_.get()}, name, "NpC express error", bytes);
  // A map without objects is normal and is not logged.
  if (problem == kEntryAbsent) return;
  if (!problem.empty()) {
    LogObjectError(name + ": " + problem);
    // A reported problem can still come with bytes; those are read as far as they go.
    if (bytes.empty()) return;
  }
  const std::string error = ReadObjects(bytes.data(), bytes.size());
  if (!error.empty()) {
    // A damaged object file ends the load: the map's events stay unloaded.
    LogObjectError(name + ": " + error);
    return;
  }
  Events.LoadMap(name);
}
