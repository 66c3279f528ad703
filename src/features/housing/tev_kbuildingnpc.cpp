/*
 * Keeps the objects placed in a headquarters map: which template key stands on which square, per
 * map and in a separate table for editing. Slot 0 of slots_ is the loaded layout, and the other
 * slots hold one layout per map, found from the map or battle number. Placing goes through the
 * TTev_KDraw engine, which must have the right template selected first. AddToHq writes the current
 * slot and slot 0 at the same index, and later updates by index rely on that. Redraws clear the
 * engine's tables, add pictures again, recount and rebuild the block map last. A Key of 0 marks a
 * free place throughout.
 */
#include "features/housing/tev_kbuildingnpc.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "features/housing/building/work_windows.h"
#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/housing/tev_kdraw.h"
#include "requests/gk_msgsender.h"
#include "windows/gk_noteform.h"

// May be null; the free functions at the end of the file test it before use.
TTev_KBuildingNPC* HqObjects = nullptr;

namespace {

// Gives 0 while the player's own character does not exist. SlotOfMap turns that 0 into slot 0, and
// AltarPieces finds no structures for it.
int32_t HqObjectsOwnMap() {
  return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnMan->MapNumber : 0;
}

void WriteHqEntry(PlacedObject& e, int32_t key, int32_t a, int32_t b, int32_t blockKind, int32_t extentA,
                  int32_t extentB) {
  // Resetting first drops whatever the place held before, State included, so a reused place never
  // inherits old values.
  e = PlacedObject{};
  e.ItemId = TTev_KBuildingNPC::ItemIdOfKey(key);
  e.Key = static_cast<uint16_t>(key);
  e.AnchorA = static_cast<uint16_t>(a);
  e.AnchorB = static_cast<uint16_t>(b);
  e.BlockKind = static_cast<uint8_t>(blockKind);
  e.ExtentA = extentA;
  e.ExtentB = extentB;
  e.HeightRows = TTev_KBuildingNPC::HeightOfKey(key);
}

struct HqFixedPiece {
  uint8_t Key, A, B;
};

// The structures of the altar maps, in placing order.
const std::vector<HqFixedPiece>& AltarPieces(int32_t map) {
  // Returned for maps without structures, so the placing loop can run over the result untested.
  static const std::vector<HqFixedPiece> kNone;
  static const std::vector<HqFixedPiece> k9606{{126, 81, 100}, {93, 83, 102},  {122, 110, 123},
                                              {123, 89, 120},  {124, 78, 106}, {125, 77, 98}};
  static const std::vector<HqFixedPiece> k9607{{127, 82, 101},  {153, 83, 104},  {94, 83, 101}, {128, 146, 121},
                                              {129, 128, 122}, {130, 107, 121}, {131, 86, 121}};
  static const std::vector<HqFixedPiece> k9608{
      {95, 88, 106}, {133, 117, 125}, {134, 104, 128}, {135, 95, 128}, {136, 84, 123}};
  static const std::vector<HqFixedPiece> k9609{{97, 83, 101},   {137, 143, 118}, {138, 130, 117}, {139, 111, 117},
                                              {140, 92, 117},  {141, 86, 107},  {142, 86, 97}};
  static const std::vector<HqFixedPiece> k9610{{96, 83, 101},   {144, 150, 118}, {145, 140, 118}, {147, 129, 117},
                                              {148, 99, 118},  {149, 92, 117},  {150, 76, 118},  {151, 88, 100},
                                              {152, 114, 119}, {154, 84, 108}};
  static const std::vector<HqFixedPiece> k9611 = [] {
    std::vector<HqFixedPiece> v = k9610;
    // Same structures as map 9610 apart from the statue, which must stay at index 0 of k9610 for
    // this replacement to hit it.
    v[0].Key = 160;
    return v;
  }();
  static const std::vector<HqFixedPiece> k9612{
      {161, 88, 106}, {133, 117, 125}, {134, 104, 128}, {135, 161, 128}, {136, 84, 123}};
  static const std::vector<HqFixedPiece> k9613 = [] {
    std::vector<HqFixedPiece> v = k9609;
    // Relies in the same way on the statue, key 97, being first in k9609.
    v[0].Key = 162;
    return v;
  }();
  switch (map) {
    case 9606: return k9606;
    case 9607: return k9607;
    case 9608: return k9608;
    case 9609: return k9609;
    case 9610: return k9610;
    case 9611: return k9611;
    case 9612: return k9612;
    case 9613: return k9613;
    default: return kNone;
  }
}

}  // namespace

// Every table gets its full length here, so any index from 0 to MaxObjects - 1 is valid from the
// start. Modules and ClickableKeys are paired by position.
TTev_KBuildingNPC::TTev_KBuildingNPC(TTev_KDraw* engine)
    : slots_(SlotCount, Layout(MaxObjects)),
      EditTable(MaxObjects),
      BackupTable(MaxObjects),
      engine_(engine) {
  for (size_t i = 0; i < Modules.size(); ++i) Modules[i].Key = ClickableKeys[i];
}

// The pointer leads into Modules itself, so changes through it are kept; null means the key is not
// a clickable one.
TTev_NPCModule* TTev_KBuildingNPC::ModuleOfKey(int32_t key) {
  for (TTev_NPCModule& m : Modules)
    if (m.Key == key) return &m;
  return nullptr;
}

// Maps 96xx take the even slots and 97xx the odd ones: 9606 gives 12, 9701 gives 3. A map outside
// both ranges gives 0, the loaded layout, not -1; -1 is only for a number whose slot would lie
// past the table.
int32_t TTev_KBuildingNPC::SlotOfMap(int32_t m) {
  int32_t s = 0;
  if (m / 100 == 96) s = (m % 100) * 2;
  else if (m / 100 == 97) s = (m % 100) * 2 + 1;
  return s >= 0 && s < SlotCount ? s : -1;
}

int32_t TTev_KBuildingNPC::CurrentHqSlot() {
  if (IsHqBattle()) {
    // In a headquarters battle the battle number decides, not the map the player stands on, and
    // the slot is always even: a number ending in 03 gives slot 6.
    const int32_t s = (CurrentFight->BattleNumber % 100) * 2;
    return s >= 0 && s < SlotCount ? s : -1;
  }
  return SlotOfMap(HqObjectsOwnMap());
}

// Several keys can share one item. 0 means the key has no item here, as for the altar structures
// 105 to 154.
uint16_t TTev_KBuildingNPC::ItemIdOfKey(int32_t k) {
  auto in = [k](int32_t lo, int32_t hi) { return k >= lo && k <= hi; };
  if (k == 1) return 45001;
  if (k == 2) return 45002;
  if (k == 3 || k == 35) return 45004;
  if (in(4, 5) || in(29, 30) || in(46, 49)) return 45005;
  if (in(6, 8) || in(38, 39) || in(50, 58) || k == 91) return 45012;
  if (k == 12 || in(31, 32)) return 45006;
  if (k == 13) return 45007;
  if (in(14, 25)) return 45008;
  if (in(26, 28)) return 45009;
  if (in(33, 34)) return 45003;
  if (in(36, 37) || k == 65 || k == 67 || k == 92) return 45015;
  if (in(40, 41) || k == 66 || in(68, 71)) return 45016;
  if (in(42, 43)) return 45010;
  if (in(44, 45)) return 45011;
  if (in(59, 62)) return 45013;
  if (in(63, 64)) return 45014;
  if (k == 72 || k == 80) return 45017;
  if (in(73, 74)) return 45018;
  if (in(75, 76)) return 45019;
  if (in(77, 78)) return 45020;
  if (k == 79) return 46001;
  if (k == 85) return 46002;
  if (k == 87) return 46003;
  // Statue keys run in step with their items: key 95 gives 44005.
  if (in(93, 97)) return static_cast<uint16_t>(44003 + (k - 93));
  if (k == 98 || k == 155) return 45028;
  if (k == 99 || k == 156) return 45029;
  // The tower items do not follow key order, hence the table: key 102 gives 45027, but key 103
  // gives 45023.
  static constexpr uint16_t kTowers[5] = {45025, 45026, 45027, 45023, 45024};
  if (in(100, 104)) return kTowers[k - 100];
  if (in(160, 162)) return static_cast<uint16_t>(41391 + (k - 160));
  return 0;
}

int32_t TTev_KBuildingNPC::HeightOfKey(int32_t k) {
  switch (k) {
    case 1: case 2: return 6;
    case 12: return 9;
    case 13: return 12;
    case 36: case 37: case 42: case 43: return 5;
    case 75: case 76: return 11;
    case 77: case 78: return 15;
    case 93: case 95: case 97: case 161: case 162: return 7;
    case 94: case 96: case 160: return 8;
    // Keys 79 to 86 take one row; all others not listed get 0.
    default: return k >= 79 && k <= 86 ? 1 : 0;
  }
}

// Takes the first free place of the current slot and returns its index, or -1 when there is no
// slot or no room. The index is the same in slot 0, which SetObjectState depends on.
int32_t TTev_KBuildingNPC::AddToHq(int32_t key, int32_t a, int32_t b, int32_t blockKind, int32_t extentA,
                                   int32_t extentB) {
  const int32_t s = CurrentHqSlot();
  if (s < 0) return -1;
  Layout& slot = slots_[static_cast<size_t>(s)];
  for (size_t i = 0; i < slot.size(); ++i) {
    if (slot[i].Key != 0) continue;
    WriteHqEntry(slot[i], key, a, b, blockKind, extentA, extentB);
    ++HqCounts[static_cast<size_t>(s)];
    // LoadedPlace also stretches the loaded span over this index. With s at 0 this is the very
    // entry just written, and writing it twice does no harm.
    PlacedObject& mirror = LoadedPlace(static_cast<int32_t>(i));
    WriteHqEntry(mirror, key, a, b, blockKind, extentA, extentB);
    // Slot 0 as the current slot counts once.
    if (s != 0) ++HqCounts[0];
    // The statues stand on fixed squares in the loaded layout.
    if (key == 93 || key == 95 || key == 97 || key == 161 || key == 162) mirror.ExtentA = 3, mirror.ExtentB = 2;
    if (key == 94) mirror.ExtentA = 1, mirror.ExtentB = 1;
    if (key == 96 || key == 160) mirror.ExtentA = 2, mirror.ExtentB = 2;
    return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t TTev_KBuildingNPC::AddToEdit(int32_t key, int32_t a, int32_t b, int32_t blockKind, int32_t extentA,
                                     int32_t extentB) {
  // The search stops at MaxPlaced, not at the table's end, which is what enforces the limit named
  // in the notice.
  for (size_t i = 0; i < static_cast<size_t>(MaxPlaced); ++i) {
    if (EditTable[i].Key != 0) continue;
    WriteHqEntry(EditTable[i], key, a, b, blockKind, extentA, extentB);
    // Overrides the height WriteHqEntry took from the key; edited entries carry none.
    EditTable[i].HeightRows = 0;
    ++EditCount;
    return static_cast<int32_t>(i);
  }
  LogNotice("布置物不能超过1400个物品");
  return -1;
}

void TTev_KBuildingNPC::RemoveFromEdit(int32_t index) {
  if (index < 0 || index >= MaxObjects) return;
  PlacedObject& e = EditTable[static_cast<size_t>(index)];
  if (e.Key == 0) return;
  // The group is looked up from the key, so this has to come before the key is cleared. EditCount
  // is not touched here; RedrawFromEdit counts afresh.
  if (HqWork != nullptr) HqWork->ReturnToGroup(engine_->GroupStartOf(e.Key));
  e.Key = 0;
}

// The engine places whatever template is current, so the key is selected first, and only when it
// differs.
void TTev_KBuildingNPC::PlaceObject(uint8_t key, uint8_t a, uint8_t b) {
  if (key != engine_->CurrentTemplate) engine_->SelectTemplate(key);
  engine_->PlaceInHqSlot(a, b);
}

void TTev_KBuildingNPC::PlaceEditedObject(uint8_t key, uint8_t a, uint8_t b) {
  if (key != engine_->CurrentTemplate) engine_->SelectTemplate(key);
  engine_->PlaceEditedAt(a, b);
}

void TTev_KBuildingNPC::LoadEditFromHq() {
  const int32_t s = CurrentHqSlot();
  EditCount = 0;
  std::fill(EditTable.begin(), EditTable.end(), PlacedObject{});
  if (s >= 0) {
    // A copy, so nothing written to slots_ during placing can disturb the loop. Keys and anchors
    // pass through uint8_t below and must fit in 0 to 255.
    const Layout stored = slots_[static_cast<size_t>(s)];
    for (const PlacedObject& o : stored)
      if (o.Key != 0)
        PlaceEditedObject(static_cast<uint8_t>(o.Key), static_cast<uint8_t>(o.AnchorA),
                          static_cast<uint8_t>(o.AnchorB));
  }
  // Builds the pictures and the block map from the finished table and sets EditCount from the
  // entries really there.
  RedrawFromEdit();
}

void TTev_KBuildingNPC::RedrawFromHq() {
  engine_->ClearDrawTables();
  HqCounts.fill(0);
  const int32_t s = CurrentHqSlot();
  if (s < 0) {
    // Even without a slot the block map is rebuilt, so it matches the emptied draw tables.
    engine_->RebuildBlockMap();
    return;
  }
  const Layout& slot = slots_[static_cast<size_t>(s)];
  bool fixedPlaced = false;
  for (size_t i = 0; i < slot.size(); ++i) {
    if (slot[i].Key == 0) continue;
    engine_->SelectTemplate(slot[i].Key);
    // The place's index goes along with the pictures, tying them to the entry they were drawn
    // from.
    engine_->AddTemplatePictures(slot[i].AnchorA, slot[i].AnchorB, static_cast<int32_t>(i));
    ++HqCounts[static_cast<size_t>(s)];
    if (s != 0) ++HqCounts[0];
    fixedPlaced = fixedPlaced || IsGuardianKey(slot[i].Key);
  }
  // The fixed structures come back unless the layout already holds them (a
  // guardian statue stands among them on every map that has any): on the
  // altar maps the statue is not the last piece, and adding the structures
  // again at every redraw would pile up copies.
  if (!fixedPlaced) PlaceFixedObjects();
  // Must follow PlaceFixedObjects, or the structures just added would be missing from the map.
  engine_->RebuildBlockMap();
}

void TTev_KBuildingNPC::RedrawFromEdit() {
  engine_->ClearDrawTables();
  EditCount = 0;
  for (size_t i = 0; i < EditTable.size(); ++i) {
    if (EditTable[i].Key == 0) continue;
    engine_->SelectTemplate(EditTable[i].Key);
    engine_->AddTemplatePictures(EditTable[i].AnchorA, EditTable[i].AnchorB, static_cast<int32_t>(i));
    ++EditCount;
  }
  engine_->RebuildEditBlockMap();
}

void TTev_KBuildingNPC::ClearHq() {
  engine_->ClearDrawTables();
  const int32_t s = CurrentHqSlot();
  for (PlacedObject& o : slots_[0]) o.Key = 0;
  // Correct only because every key in slot 0 was cleared just above.
  loadedEnd_ = 0;
  if (s > 0)
    for (PlacedObject& o : slots_[static_cast<size_t>(s)]) o.Key = 0;
  HqCounts.fill(0);
}

void TTev_KBuildingNPC::SetObjectState(int32_t index, uint8_t state) {
  if (index < 0 || index >= MaxObjects) return;
  // Slot 0 is written even when there is no current slot; the stored slot follows only when it is
  // a different one.
  slots_[0][static_cast<size_t>(index)].State = state;
  const int32_t s = CurrentHqSlot();
  if (s > 0) slots_[static_cast<size_t>(s)][static_cast<size_t>(index)].State = state;
}

void TTev_KBuildingNPC::LoadHqCopy(int32_t slot) {
  // Slot 0 is the target of the copy and so is refused as a source.
  if (slot <= 0 || slot >= SlotCount) return;
  slots_[0] = slots_[static_cast<size_t>(slot)];
  // The copy may use any place; the next look-up finds its last one.
  loadedEnd_ = MaxObjects;
}

// Reads the current slot, not the loaded copy. An index out of range gives 0, the same answer as
// an empty place.
int32_t TTev_KBuildingNPC::KeyAt(int32_t index) const {
  const int32_t s = CurrentHqSlot();
  if (s < 0 || index < 0 || index >= MaxObjects) return 0;
  return slots_[static_cast<size_t>(s)][static_cast<size_t>(index)].Key;
}

// One past the last used place of slot 0, so loops can stop there: with index 41 the last one
// filled, it returns 42. Gaps below that remain, so callers still test Key.
int32_t TTev_KBuildingNPC::LoadedSpan() const {
  // Places emptied since the span was last taken are passed over once here.
  while (loadedEnd_ > 0 && slots_[0][static_cast<size_t>(loadedEnd_ - 1)].Key == 0) --loadedEnd_;
  return loadedEnd_;
}

PlacedObject& TTev_KBuildingNPC::LoadedPlace(int32_t index) {
  // at() throws on a bad index, negative ones included, before the span is changed.
  PlacedObject& place = slots_[0].at(static_cast<size_t>(index));
  loadedEnd_ = std::max(loadedEnd_, index + 1);
  return place;
}

TTev_KBuildingNPC::Layout& TTev_KBuildingNPC::StoredSlot(int32_t slot) {
  // Slot 0 is kept out because writing to it directly would bypass the span LoadedPlace maintains.
  if (slot <= 0 || slot >= SlotCount) throw std::out_of_range("not a stored headquarters slot");
  return slots_[static_cast<size_t>(slot)];
}

// Puts back the pieces that belong to the map itself, which IsAltarSavable keeps out of the saved
// layout. RedrawFromHq calls it when no guardian statue is found.
void TTev_KBuildingNPC::PlaceFixedObjects() {
  const int32_t s = CurrentHqSlot();
  if (s < 0) return;
  auto place = [this](int32_t key, int32_t a, int32_t b) {
    if (engine_->CurrentTemplate != key) engine_->SelectTemplate(key);
    engine_->PlaceInHqSlot(a, b);
  };
  if (!IsHqBattle() && s % 2 == 0) {
    int32_t a = 0, first = 0, rows = 0;
    if (s <= 11) a = 90, first = 45, rows = 8;
    else if (s == 12) a = 148, first = 87, rows = 8;
    else if (s == 14) a = 152, first = 96, rows = 5;
    else if (s == 16 || s == 24) a = 150, first = 92, rows = 7;
    else if (s == 18 || s == 26) a = 151, first = 93, rows = 5;
    else if (s == 20 || s == 22) a = 146, first = 96, rows = 5;
    // A row of key 42 pieces, five squares apart: slot 12 gets eight at A 148, with B from 87 to
    // 122. An even slot not listed above leaves rows at 0 and places none.
    for (int32_t r = 0; r < rows; ++r) place(42, a, first + 5 * r);
  }
  const int32_t m = HqObjectsOwnMap();
  if (m >= 9601 && m <= 9605) {
    // Indexed by map, with the last two keys swapped: 9604 gets 97 and 9605 gets 96.
    static constexpr int32_t kGuardians[5] = {93, 94, 95, 97, 96};
    place(kGuardians[m - 9601], 32, 64);
  }
  for (const HqFixedPiece& p : AltarPieces(m)) place(p.Key, p.A, p.B);
  HqCounts[static_cast<size_t>(s)] = HqCounts[0];
}

void BackupHqLayout() {
  if (HqObjects == nullptr) return;
  HqObjects->BackupTable = HqObjects->EditTable;
  HqObjects->BackupCount = HqObjects->EditCount;
}

// Tells whether an edited entry belongs in the layout sent out. Empty places, statues and the
// fixed pieces are left out, since PlaceFixedObjects supplies the latter.
bool IsAltarSavable(int32_t index) {
  if (HqObjects == nullptr || index < 0 || index >= TTev_KBuildingNPC::MaxObjects) return false;
  const PlacedObject& e = HqObjects->EditTable[static_cast<size_t>(index)];
  if (e.Key == 0 || TTev_KBuildingNPC::IsGuardianKey(e.Key)) return false;
  // Matches the fixed row of slots up to 11, which stands at A 90; a key 42 piece elsewhere on
  // those maps is still sent.
  if (e.Key == 42 && e.AnchorA == 90) return false;
  const int32_t m = HqObjectsOwnMap();
  // On the altar maps every key 42 piece counts as fixed, wherever it stands.
  if (m >= 9606 && m <= 9613 && (e.Key == 42 || (e.Key >= 105 && e.Key <= 154))) return false;
  return true;
}

void SendHqLayout() {
  if (HqLayout != nullptr) HqLayout->RebuildEditBlockMap();
  if (HqObjects == nullptr) return;
  std::string bytes;
  for (int32_t i = 0; i < TTev_KBuildingNPC::MaxObjects; ++i) {
    if (!IsAltarSavable(i)) continue;
    const PlacedObject& e = HqObjects->EditTable[static_cast<size_t>(i)];
    // Three bytes per object with no separator or count: key 14 at (70, 50) becomes 14, 70, 50.
    // Only low bytes travel, so all three values must stay below 256.
    bytes += static_cast<char>(e.Key & 0xFF);
    bytes += static_cast<char>(e.AnchorA & 0xFF);
    bytes += static_cast<char>(e.AnchorB & 0xFF);
  }
  // An empty layout is still sent, as an empty string.
  if (GameSender != nullptr) GameSender->SendWorkCommand(5, HqObjectsOwnMap() & 0xFFFF, bytes);
}

void RequestHqBuildMode() {
  const int32_t m = HqObjectsOwnMap();
  // Integer division lets through maps 9600 to 9799; anywhere else only the notice appears and
  // nothing is sent.
  if (m / 100 != 96 && m / 100 != 97) {
    LogNotice("在总坛内才能布置");
    return;
  }
  // Only asks; no local state changes here.
  if (GameSender != nullptr) GameSender->SendWorkCommand(4, m, "");
}
