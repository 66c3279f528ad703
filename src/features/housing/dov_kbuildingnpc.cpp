/*
 * Keeps the furniture entries of each house and of the layout being edited, and has the engine
 * draw them and rebuild its block map. LoadEditFromHouse replays a stored layout through the
 * engine's placing, and SaveEditToHouse copies the edited one back. A key of 0 marks a free entry.
 * An object's index also goes with its pictures and its module, so freeing an entry leaves a gap
 * instead of shifting the rest. Some methods work on the slot of the own character's map, others
 * on CurrentSlot, which no method here sets.
 */
#include "features/housing/dov_kbuildingnpc.h"

#include "features/housing/building/work_windows.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/dov_kdraw.h"
#include "platform/errors.h"
#include "windows/gk_noteform.h"

TDOV_KBuildingNPC* HomeObjects = nullptr;

namespace {

bool IsCarpet(int32_t key) { return key >= 69 && key <= 74; }

void WriteEntry(PlacedObject& e, int32_t key, int32_t a, int32_t b, int32_t blockKind, int32_t extentA,
                int32_t extentB) {
  // Resetting the whole entry first drops what an earlier object left in fields that have no
  // parameter here, such as State.
  e = PlacedObject{};
  e.Key = static_cast<uint16_t>(key);
  e.AnchorA = static_cast<uint16_t>(a);
  e.AnchorB = static_cast<uint16_t>(b);
  e.BlockKind = static_cast<uint8_t>(blockKind);
  e.ExtentA = extentA;
  e.ExtentB = extentB;
}

}  // namespace

TDOV_KBuildingNPC::TDOV_KBuildingNPC(TDOV_KDraw* engine) : engine_(engine) {
  for (size_t i = 0; i < MaxObjects; ++i) Modules[i].Index = static_cast<uint16_t>(i);
}

// The integer division leaves the thousands: 23017 gives 23, so the slot is 23017, while 9606
// gives 9 and falls to slot 0.
int32_t TDOV_KBuildingNPC::SlotOfMap(int32_t map) { return map / 1000 == 23 || map / 1000 == 24 ? map : 0; }

// Without a character list or an own character the result is slot 0, the mirror.
int32_t TDOV_KBuildingNPC::OwnSlot() {
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  return own != nullptr ? SlotOfMap(own->MapNumber) : 0;
}

// Uses find, because operator[] as in Slot would create an empty slot for a house that is only
// being asked about.
const TDOV_KBuildingNPC::HouseSlot* TDOV_KBuildingNPC::FindSlot(int32_t slot) const {
  const auto it = HouseSlots.find(slot);
  return it != HouseSlots.end() ? &it->second : nullptr;
}

int32_t TDOV_KBuildingNPC::AddToHouse(int32_t key, int32_t a, int32_t b, int32_t blockKind, int32_t extentA,
                                      int32_t extentB) {
  const int32_t s = OwnSlot();
  HouseSlot& slot = Slot(s);
  for (size_t i = 0; i < MaxObjects; ++i) {
    // The first gap is reused, so a new object can land at a lower index than older ones.
    if (slot.Objects[i].Key != 0) continue;
    WriteEntry(slot.Objects[i], key, a, b, blockKind, extentA, extentB);
    ++slot.Count;
    // Slot 0 mirrors the layout; as the current slot it counts once.
    if (s != 0) {
      // Creating slot 0 here leaves the reference to the house's slot valid, since a std::map
      // insertion moves no elements. The mirror takes the object at the same index i, not at its
      // own first gap.
      HouseSlot& mirror = Slot(0);
      WriteEntry(mirror.Objects[i], key, a, b, blockKind, extentA, extentB);
      ++mirror.Count;
    }
    return static_cast<int32_t>(i);
  }
  return -1;
}

bool TDOV_KBuildingNPC::EditTableFull() const {
  for (const PlacedObject& o : EditTable)
    if (o.Key == 0) return false;
  return true;
}

// The block kind passed in is ignored: the key alone decides, 0 for a carpet and 1 for anything
// else.
int32_t TDOV_KBuildingNPC::AddToEdit(int32_t key, int32_t a, int32_t b, int32_t, int32_t extentA, int32_t extentB) {
  for (size_t i = 0; i < MaxObjects; ++i) {
    if (EditTable[i].Key != 0) continue;
    WriteEntry(EditTable[i], key, a, b, IsCarpet(key) ? 0 : 1, extentA, extentB);
    ++EditCount;
    return static_cast<int32_t>(i);
  }
  LogNotice("布置物不能超过120件物品");
  return -1;
}

void TDOV_KBuildingNPC::RemoveFromEdit(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(MaxObjects)) return;
  PlacedObject& e = EditTable[static_cast<size_t>(index)];
  // The stall counts and the group lookup need the key, so they come before it is zeroed. Keys 17
  // to 20 lower the buy count and 21 to 24 the sell count, neither below 0.
  if (e.Key >= 17 && e.Key <= 20 && engine_->BuyStallCount > 0) --engine_->BuyStallCount;
  if (e.Key >= 21 && e.Key <= 24 && engine_->SellStallCount > 0) --engine_->SellStallCount;
  if (HomeWork != nullptr) HomeWork->ReturnToGroup(engine_->GroupOfTemplate(e.Key));
  if (e.Key != 0) {
    // Clearing the key is enough to free the entry; WriteEntry resets the other fields when it is
    // used again.
    e.Key = 0;
    --EditCount;
  }
}

// The engine places its current template, so the key has to be selected before the call; a key
// already in hand is not selected again.
void TDOV_KBuildingNPC::PlaceObject(uint8_t key, uint8_t a, uint8_t b) {
  if (key != engine_->CurrentTemplate) engine_->SelectTemplate(key);
  engine_->PlaceInHouseSlot(a, b);
}

void TDOV_KBuildingNPC::PlaceEditedObject(uint8_t key, uint8_t a, uint8_t b) {
  if (key != engine_->CurrentTemplate) engine_->SelectTemplate(key);
  engine_->PlaceAt(a, b);
}

void TDOV_KBuildingNPC::LoadEditFromHouse() {
  // Works on a copy, so nothing the engine does to the slot while placing can disturb the loop.
  const Layout stored = Slot(OwnSlot()).Objects;
  EditCount = 0;
  EditTable = Layout{};
  for (const PlacedObject& o : stored)
    if (o.Key != 0)
      PlaceEditedObject(static_cast<uint8_t>(o.Key), static_cast<uint8_t>(o.AnchorA), static_cast<uint8_t>(o.AnchorB));
  RedrawFromEdit();
}

void TDOV_KBuildingNPC::SaveEditToHouse() {
  HouseSlot& slot = Slot(CurrentSlot);
  // Emptying the slot first drops furniture removed while editing. Objects keep their edit index,
  // gaps included, so entry 5 is stored as entry 5.
  slot = HouseSlot{};
  for (size_t i = 0; i < MaxObjects; ++i) {
    const PlacedObject& e = EditTable[i];
    if (e.Key == 0) continue;
    // The whole entry: with its block kind and extents the saved furniture
    // keeps blocking the cells it stands on.
    slot.Objects[i] = e;
    slot.Objects[i].State = 0;
    ++slot.Count;
  }
}

void TDOV_KBuildingNPC::RedrawFromHouse() {
  engine_->ClearDrawTables();
  const int32_t s = OwnSlot();
  HouseSlot& slot = Slot(s);
  HouseSlot& mirror = Slot(0);
  slot.Count = 0;
  mirror.Count = 0;
  for (size_t i = 0; i < MaxObjects; ++i) {
    const PlacedObject& o = slot.Objects[i];
    if (o.Key == 0) continue;
    engine_->SelectTemplate(o.Key);
    engine_->AddTemplatePictures(o.AnchorA, o.AnchorB, static_cast<int32_t>(i));
    ++slot.Count;
    // With s at 0 both references name the same slot, and counting here as well would count each
    // object twice.
    if (s != 0) ++mirror.Count;
  }
  engine_->RebuildBlockMap();
}

// Rebuilds pictures and EditCount from the table alone, so it can follow any change to the
// entries. The edit block map comes last, once every picture is added.
void TDOV_KBuildingNPC::RedrawFromEdit() {
  engine_->ClearDrawTables();
  EditCount = 0;
  for (size_t i = 0; i < MaxObjects; ++i) {
    const PlacedObject& o = EditTable[i];
    if (o.Key == 0) continue;
    engine_->SelectTemplate(o.Key);
    engine_->AddTemplatePictures(o.AnchorA, o.AnchorB, static_cast<int32_t>(i));
    ++EditCount;
  }
  engine_->RebuildEditBlockMap();
}

void TDOV_KBuildingNPC::ClearHouse() {
  engine_->ClearDrawTables();
  const int32_t s = OwnSlot();
  // When the own slot is 0 the same slot is simply cleared twice.
  for (int32_t k : {s, 0}) {
    HouseSlot& slot = Slot(k);
    for (PlacedObject& o : slot.Objects) o.Key = 0;
    slot.Count = 0;
  }
}

void TDOV_KBuildingNPC::StoreHouseSlot() {
  const int32_t s = OwnSlot();
  Slot(s).Count = Slot(0).Count;
}

void TDOV_KBuildingNPC::SnapshotHouse() {
  // Packed from entry 0: a slot with gaps (an edit that removed objects)
  // restores every object, not the first few positions.
  const HouseSlot& slot = Slot(CurrentSlot);
  // Objects at entries 0, 3 and 7 end up at 0, 1 and 2, so SnapshotCount is also the next free
  // position.
  SnapshotTable = Layout{};
  SnapshotCount = 0;
  for (const PlacedObject& o : slot.Objects) {
    if (o.Key == 0) continue;
    PlacedObject& e = SnapshotTable[static_cast<size_t>(SnapshotCount++)];
    e.Key = o.Key;
    e.AnchorA = o.AnchorA;
    e.AnchorB = o.AnchorB;
  }
}

void TDOV_KBuildingNPC::UpdateModuleFlags() {
  // For a house with no slot yet every key reads as 0, which makes all modules unclickable.
  const HouseSlot* slot = FindSlot(CurrentSlot);
  for (size_t i = 0; i < MaxObjects; ++i) {
    const int32_t key = slot != nullptr ? slot->Objects[i].Key : 0;
    Modules[i].Clickable = key != 0 && !IsCarpet(key) ? 1 : 0;
  }
}

void TDOV_KBuildingNPC::CountHouseGroups() {
  FurnitureGroupTable& groups = engine_->FurnitureGroups;
  // Zeroing comes before the slot check, so an unknown house leaves every group at 0 instead of
  // the previous house's counts.
  for (TemplateGroup& g : groups) g.Available = 0;
  const HouseSlot* slot = FindSlot(CurrentSlot);
  if (slot == nullptr) return;
  for (const PlacedObject& o : slot->Objects) {
    if (o.Key < 1 || o.Key > 77) continue;
    const int32_t g = GroupIndexOf(groups, o.Key);
    if (g >= 0) ++groups[static_cast<size_t>(g)].Available;
  }
}

uint8_t TDOV_KBuildingNPC::TemplateOfSlot(int32_t slot) const {
  // Slot 1 reads entry 0 and slot 120 reads entry 119. A free entry and a house without a slot
  // both give 0.
  if (slot < 1 || slot > static_cast<int32_t>(MaxObjects)) throw RangeError("an object slot outside 1..120");
  const HouseSlot* s = FindSlot(CurrentSlot);
  return s != nullptr ? static_cast<uint8_t>(s->Objects[static_cast<size_t>(slot - 1)].Key) : 0;
}

// Table and count are copied together so that the backup's count matches its entries.
void BackupHomeLayout() {
  if (HomeObjects == nullptr) return;
  HomeObjects->BackupTable = HomeObjects->EditTable;
  HomeObjects->BackupCount = HomeObjects->EditCount;
}
