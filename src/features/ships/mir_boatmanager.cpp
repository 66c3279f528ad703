/*
 * Holds the sea map's ships, shots, fires, sea-zone facilities and rain in slot tables, applies
 * the server's records to them and runs them once a frame. Ships are looked up by id, and a
 * high-water count bounds the scans, so a slot below it may be empty and is tested before use.
 * OwnShip points into the ship table and must be cleared or moved whenever its slot is freed.
 * Update moves things and frees finished ones; the drawing calls come separately and take the view
 * origin. On the captain's client Update also tells the server which NPC ships start or stop
 * hunting.
 */
#include "features/ships/mir_boatmanager.h"

#include <algorithm>
#include <cmath>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/ships/mir_ammumanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/sea_geometry.h"
#include "features/ships/sea_objects.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/byte_helpers.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/soundform.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "world/ground/tev_draw.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

TMir_BoatManager* SeaShips = nullptr;

void ShowShipNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

namespace {

// Unsigned subtraction gives the right span even when the tick counter has wrapped past zero.
uint32_t ElapsedSince(uint32_t tick) { return FrameNow - tick; }

// The map character is preferred; the role serves while no character list exists, and 0 means
// neither is there.
int32_t OwnId() {
  if (MapCharacters != nullptr) return MapCharacters->OwnCharacter().Id;
  return OwnRole != nullptr ? OwnRole->Id : 0;
}

// A ship's id is the character id of its captain, so this value is also the key of the ship the
// player is aboard; 0 means ashore.
int32_t AboardId() { return OwnRole != nullptr ? OwnRole->ShipOwnerId : 0; }

// Sets the aboard-ship id of the map character with the character id.
void SetCharacterShip(int32_t characterId, int32_t shipId) {
  if (MapCharacters == nullptr) return;
  if (Tgk_Man* m = MapCharacters->GetById(characterId)) m->ShipId = shipId;
}

// Reads two bytes, low byte first: 0x10 0x27 gives 10000. The casts to unsigned keep a byte above
// 127 from turning negative. The caller must have checked the record's length.
int32_t Word(const std::string& r, size_t at) {
  return static_cast<uint8_t>(r[at]) | static_cast<uint8_t>(r[at + 1]) << 8;
}

// The bytes are gathered in an unsigned value so that shifting the top byte cannot overflow a
// signed one.
int32_t Int(const std::string& r, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(r[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

void SendShip(int kind, const std::string& data) {
  if (GameSender != nullptr) GameSender->SendShipCommand(kind, data);
}

// Runs one element's step; a failing element is logged and skipped.
template <class F>
void Guarded(const char* what, F&& step) {
  // One broken ship or shot therefore costs its own step and not the rest of the frame. Exceptions
  // not derived from std::exception still pass through.
  try {
    step();
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("TMir_BoatManager.Update(") + what + ")! " + e.what());
  }
}

// A box of 500 x 400 around the point, cut at the sea map's edges: x 100 gives 0..350, and x 12600
// gives 12350..12750.
Rect HomeAreaOf(int32_t x, int32_t y) {
  return Rect{std::max(x - 250, 0), std::max(y - 200, 0), x + 250 >= 12800 ? 12750 : x + 250,
              y + 200 >= 9600 ? 9550 : y + 200};
}

// The wider box, 1700 x 1200, that decides when an NPC ship takes up or gives up a hunt. Near x
// 12500 the right edge becomes 12750.
Rect PatrolAreaAround(int32_t x, int32_t y) {
  return Rect{std::max(x - 850, 0), std::max(y - 600, 0), x + 850 > 12799 ? 12750 : x + 850,
              y + 600 > 9599 ? 9550 : y + 600};
}

}  // namespace

// ---- life ------------------------------------------------------------------------

TMir_BoatManager::TMir_BoatManager() {
  // A table that cannot be loaded is logged and construction goes on without it.
  try {
    ShipItems = LoadShipItemTable();
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("dat\\ShipItem.dat: ") + e.what());
  }
  SerShips.Load();
  // The order of the names fixes the indices: the deck fire's glow uses entries 0 and 1. A name
  // not found leaves its entry null while the others still load.
  try {
    Tgk_MrgFile lights("pic\\BWFire.mrg");
    static constexpr const char* kNames[6] = {"AFire1", "AFire2", "BFire1", "BFire2", "CFire1", "CFire2"};
    for (size_t i = 0; i < 6; ++i) {
      const int32_t index = lights.IndexOf(kNames[i]);
      if (index < 0) continue;
      auto pic = std::make_unique<Tgk_PlainPic>();
      pic->LoadFromMrg(lights, index);
      LightPictures[i] = std::move(pic);
    }
  } catch (const std::exception&) {
    // Without the archive the ships carry no lights.
  }
  // Index 0 is the archive from which the deck fires and the rain take their pictures, so the
  // order matters here too.
  static constexpr const char* kArchives[2] = {"pic\\MirShip.mrg", "pic\\MirShip01.mrg"};
  for (size_t i = 0; i < 2; ++i) {
    try {
      ShipArchives[i] = std::make_unique<Tgk_MrgFile>(kArchives[i]);
    } catch (const std::exception&) {
      // The effects of a missing archive draw nothing.
    }
  }
  ZoneMark = std::make_unique<Tqel_SeaZoneMark>();
}

TMir_BoatManager::~TMir_BoatManager() {
  ClearDeckFires();
  // The global is cleared only while it still points here, so destroying an old manager does not
  // cut off one that has replaced it.
  if (SeaShips == this) SeaShips = nullptr;
}

// ---- look-ups --------------------------------------------------------------------

template <class Slots>
int32_t TMir_BoatManager::FreeSlot(const Slots& slots, int32_t capacity) {
  // Answers the lowest empty slot, or -1 when the table is full; the Add methods then create
  // nothing.
  for (int32_t i = 0; i < capacity; ++i)
    if (!slots[static_cast<size_t>(i)]) return i;
  return -1;
}

// Answers -1 for an unknown id. ShipAt turns that into null, so the two calls can be nested
// without a test between them.
int32_t TMir_BoatManager::IndexOfShip(int32_t id) const {
  for (int32_t i = 0; i < ShipHighWater; ++i)
    if (Ships[static_cast<size_t>(i)] && Ships[static_cast<size_t>(i)]->Id == id) return i;
  return -1;
}

int32_t TMir_BoatManager::IndexOfNpcShip(int32_t id) const {
  for (int32_t i = 0; i < NpcHighWater; ++i)
    if (NpcShips[static_cast<size_t>(i)] && NpcShips[static_cast<size_t>(i)]->Id == id) return i;
  return -1;
}

TMir_Boat* TMir_BoatManager::ShipAt(int32_t slot) const {
  if (slot < 0 || slot >= PlayerShipSlots) return nullptr;
  return Ships[static_cast<size_t>(slot)].get();
}

TMir_NpcBoat* TMir_BoatManager::NpcShipAt(int32_t slot) const {
  if (slot < 0 || slot >= NpcShipSlots) return nullptr;
  return NpcShips[static_cast<size_t>(slot)].get();
}

// When a part id occurs more than once, the last entry wins, because the scan does not stop at a
// match.
int32_t TMir_BoatManager::IndexOfShipItem(int32_t partId) const {
  int32_t found = -1;
  for (size_t i = 0; i < ShipItems.size(); ++i)
    if (ShipItems[i].PartId == partId) found = static_cast<int32_t>(i);
  return found;
}

// One nonzero velocity component is enough, so a ship sailing straight up counts as moving.
bool TMir_BoatManager::IsOwnShipMoving() const {
  return OwnShip != nullptr && (OwnShip->VelX != 0 || OwnShip->VelY != 0);
}

// The box is measured from the view's top left corner, reaching 800 left, 1200 right and 600 up
// and down. Without a map view the corner is taken as 0, 0.
bool TMir_BoatManager::IsNearView(int32_t x, int32_t y) {
  const int32_t cx = MapView != nullptr ? MapView->OriginX : 0, cy = MapView != nullptr ? MapView->OriginY : 0;
  return Rect{cx - 800, cy - 600, cx + 1200, cy + 600}.Contains(x, y);
}

// The id alone decides which table is searched. On false, x and y keep what the caller put in
// them.
bool TMir_BoatManager::ShipPosition(int32_t id, int32_t& x, int32_t& y) const {
  if (IsNpcShipId(id)) {
    const TMir_NpcBoat* n = NpcShipAt(IndexOfNpcShip(id));
    if (n == nullptr) return false;
    x = n->X;
    y = n->Y;
    return true;
  }
  const TMir_Boat* s = ShipAt(IndexOfShip(id));
  if (s == nullptr) return false;
  x = s->X;
  y = s->Y;
  return true;
}

// The panel's ship kind stands in while the own ship is not in the table; 0 means that neither
// knows the hull.
uint8_t TMir_BoatManager::OwnHullKind() const {
  if (OwnShip != nullptr) return OwnShip->HullKind;
  return ShipPanel != nullptr ? ShipPanel->ShipKind : 0;
}

// Walks back from the end of the table to the last used slot. With ships in slots 0 and 5 the
// count is 6; once slot 5 is freed it becomes 1.
void TMir_BoatManager::RecountShips() {
  int32_t hw = PlayerShipSlots;
  while (hw > 0 && !Ships[static_cast<size_t>(hw - 1)]) --hw;
  ShipHighWater = hw;
}

void TMir_BoatManager::RecountNpcShips() {
  int32_t hw = NpcShipSlots;
  while (hw > 0 && !NpcShips[static_cast<size_t>(hw - 1)]) --hw;
  NpcHighWater = hw;
}

// ---- ships -------------------------------------------------------------------------

int32_t TMir_BoatManager::AddShip(int32_t id, uint8_t kind, const std::string& name, int32_t x, int32_t y,
                                  int32_t current, int32_t maximum) {
  // A ship already held is not made again and keeps its position. For the current ship OwnShip and
  // the durability are renewed; for another one the captain's character is tied to the ship once
  // more.
  const int32_t held = IndexOfShip(id);
  if (held >= 0) {
    TMir_Boat& s = *Ships[static_cast<size_t>(held)];
    if (id == CurrentShip) {
      OwnShip = &s;
      s.Durability = static_cast<int16_t>(current);
      s.MaxDurability = static_cast<int16_t>(maximum);
    } else {
      SetCharacterShip(id, id);
    }
    return held;
  }
  const int32_t slot = FreeSlot(Ships, PlayerShipSlots);
  if (slot < 0) return -1;
  // The constructor throws for a kind outside 1..8. It runs before the table is touched, so a bad
  // kind leaves no half-made slot.
  auto ship = std::make_unique<TMir_Boat>(kind);
  ship->Id = id;
  ship->Name = name;
  // Position, interpolated position and destination start at the same point, so the new ship has
  // no way to cover until a move arrives.
  ship->X = ship->SubX = ship->DestX = x;
  ship->Y = ship->SubY = ship->DestY = y;
  ship->Durability = static_cast<int16_t>(current);
  ship->MaxDurability = static_cast<int16_t>(maximum);
  ship->Visible = 1;
  ship->MoveTick = ship->AnimTick = ship->LightTick = FrameNow;
  Ships[static_cast<size_t>(slot)] = std::move(ship);
  if (slot >= ShipHighWater) ShipHighWater = slot + 1;
  TMir_Boat& s = *Ships[static_cast<size_t>(slot)];
  // This runs before OwnShip is set. The id test in UpdateShipPicture still recognises the own
  // ship, so one that arrives damaged raises DamagedFlag at once.
  UpdateShipPicture(s, current, maximum);
  SetCharacterShip(id, id);
  if (id == CurrentShip) OwnShip = &s;
  return slot;
}

namespace {

// 500 points per hull kind: kind 4 has 2000. Other kinds give 0, which the picture update treats
// as no known maximum.
int32_t NpcMaxDurability(uint8_t kind) { return kind >= 1 && kind <= 6 ? 500 * kind : 0; }
uint8_t NpcGuns(uint8_t kind) { return kind <= 2 ? 1 : (kind <= 4 ? 2 : 3); }

}  // namespace

int32_t TMir_BoatManager::AddNpcShipAt(const std::string& record) {
  // The record holds the id at 0, durability at 4, x at 6, y at 8 and the target at 10, which
  // makes 14 bytes. A longer record is accepted and the rest ignored.
  if (record.size() < 14) return -1;
  const int32_t id = Int(record, 0);
  // The last digit names the hull; NPC ships have only hulls 1..6, so an
  // id ending in another digit names no ship that can be made.
  const int32_t digit = id % 10;
  // Negative ids fail here as well, since their remainder is zero or negative.
  if (digit < 1 || digit > 6) return -1;
  const auto kind = static_cast<uint8_t>(digit);
  const int32_t slot = FreeSlot(NpcShips, NpcShipSlots);
  if (slot < 0) return -1;
  auto n = std::make_unique<TMir_NpcBoat>(kind);
  const int32_t home = SerShips.IndexOf(id);
  n->Id = id;
  n->Name = SerShips.NameAt(home);
  n->MaxDurability = static_cast<int16_t>(NpcMaxDurability(kind));
  n->Durability = static_cast<int16_t>(Word(record, 4));
  n->X = n->StartX = n->DestX = Word(record, 6);
  n->Y = n->StartY = n->DestY = Word(record, 8);
  n->Target = Int(record, 10);
  n->Guns = NpcGuns(kind);
  n->MoveTick = n->AnimTick = n->LightTick = n->WanderTick = FrameNow;
  // The patrol area lies around the listed home of the ship, or around the reported position when
  // the id is not listed. The home area always lies around the reported position.
  n->PatrolArea = home >= 0 ? PatrolAreaAround(SerShips.HomeX(home), SerShips.HomeY(home)) : PatrolAreaAround(n->X, n->Y);
  n->HomeArea = HomeAreaOf(n->X, n->Y);
  // The cells are cut out of HomeArea, so that must be set first.
  n->BuildWanderCells();
  // A ship that arrives with a target is already hunting and starts in motion; one without waits
  // idle.
  n->State = n->Target != 0 ? TMir_Boat::Moving : TMir_Boat::Idle;
  NpcShips[static_cast<size_t>(slot)] = std::move(n);
  if (slot >= NpcHighWater) NpcHighWater = slot + 1;
  TMir_NpcBoat& s = *NpcShips[static_cast<size_t>(slot)];
  UpdateNpcShipPicture(s, s.Durability, s.MaxDurability);
  return slot;
}

// Builds the 14-byte record of AddNpcShipAt from the id alone: full durability, the listed home
// position and no target. An id ending in 3 therefore starts idle with 1500 points.
int32_t TMir_BoatManager::AddNpcShipAtHome(const std::string& record) {
  if (record.size() < 4) return -1;
  const int32_t id = Int(record, 0);
  const int32_t home = SerShips.IndexOf(id);
  const uint8_t kind = static_cast<uint8_t>(id % 10);
  const int32_t full = NpcMaxDurability(kind);
  std::string r = record.substr(0, 4) + WordToBytes(static_cast<uint16_t>(full)) +
                  WordToBytes(static_cast<uint16_t>(SerShips.HomeX(home))) +
                  WordToBytes(static_cast<uint16_t>(SerShips.HomeY(home))) + IntToBytes(0);
  return AddNpcShipAt(r);
}

bool TMir_BoatManager::MoveShip(const std::string& record) {
  // False means just that the record is too short. An unknown or sinking ship answers true, the
  // record being handled though nothing moved.
  if (record.size() < 19) return false;
  const int32_t id = Int(record, 0);
  // Velocities travel as unsigned words raised by 30000, so that both signs fit: 29990 means -10
  // and 30010 means 10.
  const int32_t vx = Word(record, 4) - 30000, vy = Word(record, 6) - 30000;
  const int32_t x = Word(record, 10), y = Word(record, 12);
  const int32_t dx = Word(record, 14), dy = Word(record, 16);
  // The mask keeps the direction in 0..7, as the frame table below needs.
  const uint8_t direction = static_cast<uint8_t>(record[18]) & 7;
  if (IsNpcShipId(id)) {
    TMir_NpcBoat* n = NpcShipAt(IndexOfNpcShip(id));
    // A late move record must not set a sinking ship sailing again.
    if (n == nullptr || n->State == TMir_Boat::Sinking) return true;
    n->VelX = vx;
    n->VelY = vy;
    n->X = x;
    n->Y = y;
    n->DestX = dx;
    n->DestY = dy;
    n->State = TMir_Boat::Moving;
    // The 100 ms steps are counted from this moment, so time that passed before the record does
    // not move the ship.
    n->MoveTick = FrameNow;
    n->Direction = direction;
    return true;
  }
  TMir_Boat* s = ShipAt(IndexOfShip(id));
  if (s == nullptr || s->State == TMir_Boat::Sinking) return true;
  s->VelX = vx;
  s->VelY = vy;
  // The interpolated position is reset together with the real one; otherwise the ship would go on
  // from its old place.
  s->X = s->SubX = x;
  s->Y = s->SubY = y;
  s->DestX = dx;
  s->DestY = dy;
  s->State = TMir_Boat::Moving;
  s->MoveTick = FrameNow;
  s->Direction = direction;
  if (id == CurrentShip && ShipPanel != nullptr) {
    // The panel's frames run the opposite way round to the directions: direction 0 shows frame 1,
    // direction 1 frame 8 and direction 7 frame 2.
    static constexpr uint8_t kFrames[8] = {1, 8, 7, 6, 5, 4, 3, 2};
    ShipPanel->DirectionFrame = kFrames[direction];
  }
  // A destination with a zero coordinate gives no course, and the ship keeps its last heading.
  if (dx != 0 && dy != 0) s->Heading = static_cast<int16_t>(TMir_Boat::HeadingDegrees(direction, x, dy, dx, y));
  return true;
}

// Marks the ship as sinking and leaves it in its slot, so it can still be drawn; removal is a
// separate step. The wreck is placed 70 pixels below the reported point.
void TMir_BoatManager::SinkShip(int32_t id, int32_t x, int32_t y) {
  if (IsNpcShipId(id)) {
    TMir_NpcBoat* n = NpcShipAt(IndexOfNpcShip(id));
    if (n == nullptr) return;
    n->X = x;
    n->Y = y + 70;
    n->Frame = 0;
    n->FrameCount = 1;
    n->State = TMir_Boat::Sinking;
    n->MoveTick = n->SinkingTick = FrameNow;
    // The value -1 asks for the sinking picture. This call also resets direction, frame and frame
    // count, unless the ship's sprite is one of the two fixed ones or its maximum is 0.
    UpdateNpcShipPicture(*n, -1, n->MaxDurability);
    return;
  }
  TMir_Boat* s = ShipAt(IndexOfShip(id));
  if (s == nullptr) return;
  s->X = x;
  s->Y = y + 70;
  s->Frame = 0;
  s->FrameCount = 1;
  s->State = TMir_Boat::Sinking;
  s->MoveTick = FrameNow;
  UpdateShipPicture(*s, -1, s->MaxDurability);
  // The hunter of a player ship is released, since its prey is gone. The branch for NPC ships has
  // no need of this.
  DropNpcTargetOf(id);
}

// Releases the first NPC ship in slot order that hunts this id, then stops. In message 63 the last
// byte 2 gives a hunt up, and 1 takes one up.
void TMir_BoatManager::DropNpcTargetOf(int32_t id) {
  for (int32_t i = 0; i < NpcHighWater; ++i) {
    TMir_NpcBoat* n = NpcShipAt(i);
    if (n == nullptr || n->Target != id) continue;
    SendShip(63, IntToBytes(static_cast<uint32_t>(n->Id)) + std::string(1, 2));
    n->Target = 0;
    return;
  }
}

// Flag 1 sets the ship moving; other values make it idle.
void TMir_BoatManager::SetShipMoving(int32_t id, uint8_t flag) {
  const uint8_t state = flag == 1 ? TMir_Boat::Moving : TMir_Boat::Idle;
  if (IsNpcShipId(id)) {
    if (TMir_NpcBoat* n = NpcShipAt(IndexOfNpcShip(id))) n->State = state;
  } else if (TMir_Boat* s = ShipAt(IndexOfShip(id))) {
    s->State = state;
  }
}

// Stores the value and picks the matching picture, so a ship crossing the damage limit changes its
// look at once. For the current ship the panel's copy is kept in step.
void TMir_BoatManager::SetShipDurability(int32_t id, int32_t value) {
  if (IsNpcShipId(id)) {
    if (TMir_NpcBoat* n = NpcShipAt(IndexOfNpcShip(id))) {
      n->Durability = static_cast<int16_t>(value);
      UpdateNpcShipPicture(*n, value, n->MaxDurability);
    }
    return;
  }
  TMir_Boat* s = ShipAt(IndexOfShip(id));
  if (s == nullptr) return;
  s->Durability = static_cast<int16_t>(value);
  UpdateShipPicture(*s, value, s->MaxDurability);
  if (id == CurrentShip && ShipPanel != nullptr) ShipPanel->Durability = value;
}

// The state becomes Moving even for target 0. A sinking ship accepts no new target.
void TMir_BoatManager::SetNpcTarget(int32_t npcId, int32_t target) {
  TMir_NpcBoat* n = NpcShipAt(IndexOfNpcShip(npcId));
  if (n == nullptr || n->State == TMir_Boat::Sinking) return;
  n->Target = target;
  n->State = TMir_Boat::Moving;
}

// Searches the player ships first and the NPC ships after them; an unknown id does nothing.
void TMir_BoatManager::RemoveShip(int32_t id) {
  const int32_t slot = IndexOfShip(id);
  if (slot >= 0) {
    // OwnShip must be cleared before the slot is freed, or it would point to a destroyed ship.
    if (OwnShip == Ships[static_cast<size_t>(slot)].get()) OwnShip = nullptr;
    Ships[static_cast<size_t>(slot)].reset();
    RecountShips();
    return;
  }
  const int32_t npc = IndexOfNpcShip(id);
  if (npc < 0) return;
  NpcShips[static_cast<size_t>(npc)].reset();
  RecountNpcShips();
}

// Empties both tables except for the ship the player is aboard. With nobody aboard that ship goes
// as well, and OwnShip with it.
void TMir_BoatManager::ClearOtherShips() {
  const int32_t aboard = AboardId();
  for (int32_t i = 0; i < ShipHighWater; ++i) {
    auto& s = Ships[static_cast<size_t>(i)];
    if (!s || (aboard != 0 && s->Id == aboard)) continue;
    if (OwnShip == s.get()) OwnShip = nullptr;
    s.reset();
  }
  RecountShips();
  if (aboard != 0) {
    // The kept ship becomes OwnShip again, and the sailed distance starts anew from zero.
    if (TMir_Boat* s = ShipAt(IndexOfShip(aboard))) OwnShip = s;
    SailedDistance = 0;
    if (OnBoardMode != 0 && GameStage != nullptr) GameStage->LeaveDeckView();
  }
  for (auto& n : NpcShips) n.reset();
  NpcHighWater = 0;
}

void TMir_BoatManager::BoardOwnShip() {
  // The ship is found by the role's ship owner id and put where the own character stands, so the
  // two share one position from here on. Without such a ship just the panel's flag below is reset.
  if (TMir_Boat* s = ShipAt(IndexOfShip(AboardId())); s != nullptr && MapCharacters != nullptr) {
    Tgk_Man& own = MapCharacters->OwnCharacter();
    s->State = TMir_Boat::Moving;
    s->X = s->SubX = own.X;
    s->Y = s->SubY = own.Y;
    own.ShipId = CurrentShip;
    ZoneName = SeaZoneName(GameScene != nullptr ? GameScene->MapNumber : 0);
  }
  if (ShipPanel != nullptr) ShipPanel->ReloadFlag = 0;
}

// Undoes boarding in order: the deck view is left first, then the crew is untied while the panel
// still lists it. CurrentShip is zeroed after RemoveShip, which needs it to find the ship.
void TMir_BoatManager::LeaveShip() {
  if (OnBoardMode != 0 && GameStage != nullptr) GameStage->LeaveDeckView();
  SeaFlag = 0;
  if (ShipPanel != nullptr) {
    for (int32_t id : ShipPanel->Crew) SetCharacterShip(id, 0);
    TMir_CtrlBoat::ClosePanel();
  }
  RemoveShip(CurrentShip);
  CurrentShip = 0;
  if (OwnRole != nullptr) OwnRole->ShipOwnerId = 0;
  if (MapCharacters != nullptr) MapCharacters->OwnCharacter().ShipId = 0;
}

void TMir_BoatManager::SteerOwnShip(int32_t x, int32_t y) {
  // Only the captain steers: the current ship's id must equal the own character's id. Crew members
  // stop here.
  if (OwnShip == nullptr || CurrentShip != OwnId()) return;
  OwnShip->SteerToward(x, y);
  if (ShipPanel == nullptr) return;
  ShipPanel->ReturnRequested = 0;
  // Adds up the straight distances between successive steering points and stops at 800. From 1000,
  // 1000 to 1300, 1400 adds 500; a second leg of that length ends at 800, not 1000. Past the limit
  // the root is no longer worked out.
  if (SailedDistance < 800) {
    const double dx = static_cast<double>(x) - ShipPanel->SteerPointX, dy = static_cast<double>(y) - ShipPanel->SteerPointY;
    SailedDistance = static_cast<float>(std::min(800.0, SailedDistance + std::sqrt(dx * dx + dy * dy)));
  }
  ShipPanel->SteerPointX = x;
  ShipPanel->SteerPointY = y;
}

void TMir_BoatManager::SendWalkTarget(int32_t x, int32_t y) {
  // Sends four bytes, x before y. Both are cut to 16 bits, which is enough for the sea map's
  // 12,800 x 9,600 pixels.
  SendShip(46, WordToBytes(static_cast<uint16_t>(x)) + WordToBytes(static_cast<uint16_t>(y)));
}

// Switches from the sea to the deck scene for hulls 1..7; for other kinds it returns before
// changing anything.
void TMir_BoatManager::EnterDeck() {
  const uint8_t kind = OwnHullKind();
  if (kind < 1 || kind > 7) return;
  if (GameCursor != nullptr) GameCursor->SetMode(11);
  OnBoardMode = 1;
  DeckView = 1;
  ShipView = 1;
  if (ShipPanel != nullptr) ShipPanel->PlaceCrewOnDeck();
  // Hulls 1, 2 and 7 share the small deck, the others the large one. IsDeckSpot and its tables
  // follow the same split.
  if (GameScene != nullptr) GameScene->ChangeScene(kind <= 2 || kind == 7 ? 9903 : 9902);
  // The ride's switch button is the way back from the deck to the sea.
  if (GameStage != nullptr && GameStage->CartButtons[0] != nullptr && GameMenuHandler != nullptr)
    GameMenuHandler->QueueShow(GameStage->CartButtons[0]);
  // DeckFiresLit keeps a second visit to the deck from adding the same fires again.
  if (DamagedFlag != 0 && DeckFiresLit == 0) LightDeckFires();
}

// Tests a point in deck map pixels against the spots of that hull's deck. On the small deck 1100,
// 400 lies in the third box; a hull without a deck has no spots.
bool TMir_BoatManager::IsDeckSpot(uint8_t hullKind, int32_t x, int32_t y) {
  static constexpr Rect kSmall[] = {{423, 818, 572, 890},    {776, 935, 990, 1028}, {1046, 379, 1131, 451},
                                    {1296, 392, 1456, 473},  {1458, 566, 1490, 626}};
  static constexpr Rect kLarge[] = {{1057, 351, 1100, 400}, {1372, 225, 1518, 301}, {1506, 400, 1593, 475},
                                    {1630, 485, 1770, 560}};
  if (hullKind == 1 || hullKind == 2 || hullKind == 7) {
    for (const Rect& r : kSmall)
      if (r.Contains(x, y)) return true;
  } else if (hullKind >= 3 && hullKind <= 6) {
    for (const Rect& r : kLarge)
      if (r.Contains(x, y)) return true;
  }
  return false;
}

bool TMir_BoatManager::IsPointerOnDeckSpot() const {
  if (GameMenuHandler == nullptr || MapView == nullptr) return false;
  // The mouse position is in screen pixels, so the view's origin is added to reach deck map
  // pixels.
  return IsDeckSpot(OwnHullKind(), GameMenuHandler->MouseX + MapView->OriginX,
                    GameMenuHandler->MouseY + MapView->OriginY);
}

void TMir_BoatManager::UpdateShipPicture(TMir_Boat& ship, int32_t current, int32_t maximum) {
  // Ships showing one of these two sprites keep it whatever their durability. A maximum of 0 has
  // to stop here because the ratio below divides by it.
  if (ship.SpriteId == 41094 || ship.SpriteId == 41095 || maximum == 0) return;
  // Hull 7 keeps its sprite in all three conditions, but the damage flags below still follow its
  // durability.
  const bool ghost = ship.HullKind == 7;
  if (current == -1) {
    ship.Direction = ship.Frame = ship.FrameCount = 0;
    if (!ghost) ship.SpriteId = TMir_Boat::SinkingSprite(ship.HullKind);
    return;
  }
  // Single precision against the double 0.3: 3/10 lies just above it.
  const float r = static_cast<float>(current) / static_cast<float>(maximum);
  // With a maximum of 1000, 299 points show the damaged hull and 300 still the normal one.
  const bool damaged = static_cast<double>(r) <= 0.3;
  if (!ghost) ship.SpriteId = damaged ? TMir_Boat::DamagedSprite(ship.HullKind) : TMir_Boat::NormalSprite(ship.HullKind);
  // The rest concerns the deck of the own ship. The id is tested as well because OwnShip may not
  // be set yet while the ship is being added.
  if (&ship != OwnShip && ship.Id != CurrentShip) return;
  if (damaged) {
    DamagedFlag = 1;
  } else if (DamagedFlag != 0) {
    // Back above the limit, the fires go out and DeckFiresLit is cleared, so that later damage can
    // light them again.
    ClearDeckFires();
    DamagedFlag = 0;
    DeckFiresLit = 0;
  }
}

void TMir_BoatManager::UpdateNpcShipPicture(TMir_NpcBoat& ship, int32_t current, int32_t maximum) {
  // The same limits as for player ships, but without the deck flags, which belong to the own ship
  // alone.
  if (ship.SpriteId == 41094 || ship.SpriteId == 41095 || maximum == 0) return;
  if (current == -1) {
    ship.Direction = ship.Frame = ship.FrameCount = 0;
    ship.SpriteId = TMir_Boat::SinkingSprite(ship.HullKind);
    return;
  }
  const float r = static_cast<float>(current) / static_cast<float>(maximum);
  ship.SpriteId = static_cast<double>(r) <= 0.3 ? TMir_Boat::DamagedSprite(ship.HullKind)
                                                : TMir_Boat::NormalSprite(ship.HullKind);
}

void TMir_BoatManager::ConfirmSetSail(void*, bool ok, int32_t) {
  if (ok) {
    // The crew's posts go out before the consent to sail, and an empty list is not sent. In
    // message 18 the byte 1 means yes and 2 means no.
    const std::string posts = ShipPanel != nullptr ? ShipPanel->BuildCaptainPosts() : std::string();
    if (!posts.empty()) SendShip(15, posts);
    SendShip(18, std::string(1, 1));
  } else {
    SendShip(18, std::string(1, 2));
  }
}

// ---- the frame -------------------------------------------------------------------

void TMir_BoatManager::Update() {
  // Player ships move first, then the shots, facilities and NPC ships, so an NPC ship steers by
  // this frame's position of its prey.
  for (int32_t i = 0; i < ShipHighWater; ++i)
    if (TMir_Boat* s = ShipAt(i)) Guarded("ship", [s] { s->Update(); });
  for (auto& shot : Shots) {
    if (!shot) continue;
    TMir_Ammunition* a = shot.get();
    Guarded("shot", [a] { a->Update(); });
    // An ended shot takes along the others with its serial. The call frees the shot behind a, so a
    // must not be used after this line.
    if (a->State == TMir_Ammunition::Ended && a->Kind >= 1 && a->Kind <= 6) RemoveShotsOf(a->Serial);
  }
  UpdateFacilities();
  for (int32_t i = 0; i < NpcHighWater; ++i) {
    TMir_NpcBoat* n = NpcShipAt(i);
    if (n == nullptr) continue;
    // A ship marked for removal is freed here rather than inside its own Update, where it would
    // destroy itself while running. The loop reads the high-water count each turn, so a drop in it
    // is noticed.
    if (n->RemoveFlag != 0)
      RemoveShip(n->Id);
    else
      Guarded("NPC ship", [n] { n->Update(); });
  }
  if (FiresFlag != 0) {
    // Finished fires are freed here, outside the drawing loop that runs them. The high-water count
    // is left as it is.
    for (int32_t i = 0; i < FireHighWater; ++i)
      if (Fires[static_cast<size_t>(i)] && Fires[static_cast<size_t>(i)]->Finished != 0) Fires[static_cast<size_t>(i)].reset();
  }
  // Shifts the view by up to 50 pixels each way at intervals of more than 100 ms. Counting from 0,
  // the shake ends with the eleventh shift, the one made when the count stands at 10.
  if (ShakeFlag != 0 && ElapsedSince(ShakeTick) > 100) {
    const int32_t dx = static_cast<int32_t>(RandomBelow(100)) - 50;
    const int32_t dy = static_cast<int32_t>(RandomBelow(100)) - 50;
    if (MapView != nullptr) {
      MapView->OriginX += dx;
      MapView->OriginY += dy;
    }
    ShakeTick = FrameNow;
    if (ShakeCount == 10) {
      ShakeCount = 0;
      ShakeFlag = 0;
    } else {
      ++ShakeCount;
    }
  }
  // Draw steps the rain too, but Step is bound to the clock, so the second call in a frame does
  // not speed it up.
  if (RainFlag != 0)
    for (auto& drop : Rain)
      if (drop) drop->Step();
  // Modes 20 and 21 are the deck cursor off and on a spot. The change is made only on crossing the
  // edge, and the map's hovered kind is switched along with it.
  if (OnBoardMode != 0 && GameCursor != nullptr) {
    if (GameCursor->Mode == 20 && IsPointerOnDeckSpot()) {
      GameCursor->SetMode(21);
      if (GroundMap != nullptr) GroundMap->HoveredKind = 2;
    } else if (GameCursor->Mode == 21 && !IsPointerOnDeckSpot()) {
      GameCursor->SetMode(20);
      if (GroundMap != nullptr) GroundMap->HoveredKind = -1;
    }
  }
  // Only the captain's client reports hunts; otherwise the whole crew would send the same message.
  // Hull 7 is left out, and the checks run at most once in four seconds.
  if (AboardId() != 0 && CurrentShip == OwnId() && OwnHullKind() != 7 && ElapsedSince(PursuitTick) > 4000) {
    CheckNpcPursuit();
    CheckNpcChase();
    PursuitTick = FrameNow;
  }
}

// An NPC ship without a target takes up the own ship inside its patrol area and drops it outside.
// The local target changes together with the message, so the next check does not send it again.
void TMir_BoatManager::CheckNpcPursuit() {
  if (OwnShip == nullptr) return;
  const int32_t own = OwnId();
  for (int32_t i = 0; i < NpcHighWater; ++i) {
    TMir_NpcBoat* n = NpcShipAt(i);
    if (n == nullptr) continue;
    const bool inside = n->PatrolArea.Contains(OwnShip->X, OwnShip->Y);
    if (n->Target == 0 && inside) {
      SendShip(63, IntToBytes(static_cast<uint32_t>(n->Id)) + std::string(1, 1));
      n->Target = CurrentShip;
    } else if (n->Target == own && !inside) {
      SendShip(63, IntToBytes(static_cast<uint32_t>(n->Id)) + std::string(1, 2));
      n->Target = 0;
    }
  }
}

void TMir_BoatManager::CheckNpcChase() {
  for (int32_t i = 0; i < NpcHighWater; ++i) {
    TMir_NpcBoat* n = NpcShipAt(i);
    int32_t x = 0, y = 0;
    // Raises Chase for a prey inside the patrol area, whichever ship it is. It runs after the
    // pursuit check, so a hunt begun there counts at once; the flag is not lowered here.
    if (n != nullptr && n->Target != 0 && ShipPosition(n->Target, x, y) && n->PatrolArea.Contains(x, y)) n->Chase = 1;
  }
}

void TMir_BoatManager::RegisterForDrawing(int32_t viewX, int32_t viewY) {
  // Ships and facilities are listed in scenes of kind 0 only, so nothing is added while the deck
  // is shown.
  if (MapView == nullptr || GameScene == nullptr || GameScene->SceneKind != 0) return;
  // The area reaches beyond the view to the sides and below, because a ship's picture can still be
  // in sight when its map point is not.
  const Rect area{viewX - 150, viewY, viewX + 950, viewY + 740};
  for (int32_t i = 0; i < ShipHighWater; ++i) {
    TMir_Boat* s = ShipAt(i);
    if (s != nullptr && s->Visible != 0 && area.Contains(s->X, s->Y))
      MapView->AddToDrawList(s, Tgk_MapCtrl::DrawShip, 0, s->X, s->Y);
  }
  for (int32_t i = 0; i < NpcHighWater; ++i) {
    TMir_NpcBoat* n = NpcShipAt(i);
    if (n != nullptr && area.Contains(n->X, n->Y)) MapView->AddToDrawList(n, Tgk_MapCtrl::DrawNpcShip, 0, n->X, n->Y);
  }
  for (uint32_t i = 0; i < FacilityCount && i < Facilities.size(); ++i) {
    Tqel_SeaZoneEqu* f = Facilities[i].get();
    if (f != nullptr && area.Contains(f->X, f->Y))
      MapView->AddToDrawList(f, Tgk_MapCtrl::DrawSeaZoneFacility, 0, f->X, f->Y);
  }
}

// ---- shots and effects -------------------------------------------------------------

void TMir_BoatManager::MuzzleOffset(uint8_t hull, int32_t d, int32_t r, int32_t& dx, int32_t& dy) {
  // Finds where on the hull the shot starts, from the ship's direction d and the shot's direction
  // r. Hull 3 facing 0 and firing toward 2 uses the second pair, -20, -10. Hulls outside 3..6 keep
  // 0, 0.
  dx = dy = 0;
  auto set = [&](int32_t x, int32_t y) {
    dx = x;
    dy = y;
  };
  // The four columns r 0, 1..3, 4, 5..7.
  auto columns = [&](std::array<int32_t, 8> v) {
    if (r == 0)
      set(v[0], v[1]);
    else if (r <= 3)
      set(v[2], v[3]);
    else if (r == 4)
      set(v[4], v[5]);
    else
      set(v[6], v[7]);
  };
  // The side rows: r 0, 1, 7; r 2, 6; r 3..5.
  auto sides = [&](std::array<int32_t, 6> v) {
    if (r == 0 || r == 1 || r == 7)
      set(v[0], v[1]);
    else if (r == 2 || r == 6)
      set(v[2], v[3]);
    else
      set(v[4], v[5]);
  };
  if (hull == 3 || hull == 4) {
    switch (d) {
      case 0:
      case 4: columns({0, -10, -20, -10, 0, -10, 20, -10}); break;
      case 1: columns({-10, -25, -25, 10, -25, 10, -10, -25}); break;
      case 5: columns({15, -10, -10, 15, -10, 15, 15, -10}); break;
      // Facing 2 or 6, the offset varies mainly in height: on hull 3 facing 2, a shot toward 0
      // starts at -25, -15 and one toward 4 at -25, 15.
      case 2: sides({-25, -15, -25, 0, -25, 15}); break;
      case 6: sides({10, -10, 10, 0, 10, 15}); break;
      case 3: r <= 3 ? set(-15, -10) : set(10, 15); break;
      case 7: r <= 3 ? set(0, -20) : set(25, 0); break;
      default: break;
    }
  } else if (hull == 5 || hull == 6) {
    switch (d) {
      case 0:
      case 4: columns({0, -10, -30, -10, 0, -10, 30, -10}); break;
      case 1:
      case 5: columns({0, -10, -20, 15, 0, -10, 20, -15}); break;
      case 3:
      case 7: columns({0, -10, -40, -10, 0, -10, 20, 15}); break;
      case 2:
      case 6: sides({0, -20, 0, 0, 0, 20}); break;
      default: break;
    }
  }
}

// Fires one shot from a ship of either kind: looks up its place and hull, moves the start to the
// gun, then adds the shot and the muzzle fire. An unknown shooter fires nothing.
void TMir_BoatManager::ShootFrom(int32_t shooter, int32_t tx, int32_t ty, uint32_t serial, uint8_t kind,
                                 int32_t elevation, uint8_t reportFlag, int32_t speedClass) {
  int32_t x = 0, y = 0;
  uint8_t hull = 0, direction = 0;
  uint8_t npc = 0;
  if (IsNpcShipId(shooter)) {
    const TMir_NpcBoat* n = NpcShipAt(IndexOfNpcShip(shooter));
    if (n == nullptr) return;
    x = n->X, y = n->Y, hull = n->HullKind, direction = n->Direction, npc = 1;
    // The client that steers an NPC ship must report its hits, whatever flag the caller passed.
    if (n->ControlledHere()) reportFlag = 1;
  } else {
    const TMir_Boat* s = ShipAt(IndexOfShip(shooter));
    if (s == nullptr) return;
    x = s->X, y = s->Y, hull = s->HullKind, direction = s->Direction;
  }
  // The firing direction is taken from the ship's own point before the gun offset is added, since
  // the offset depends on it.
  const int32_t r = DirectionToward(x, y, tx, ty);
  if (hull >= 3 && hull <= 6) {
    int32_t dx = 0, dy = 0;
    MuzzleOffset(hull, direction, r, dx, dy);
    x += dx;
    y += dy;
  }
  AddShot(serial, kind, elevation, x, y, tx, ty, reportFlag, npc, speedClass);
  // Owner 0 leaves the muzzle fire at its place on the map while the ship sails on.
  AddFire(serial, 1, 0, x - 32, y - 40);
}

// Answers the slot, or -1 when the table is full and the shot is dropped. The serial ties the
// shots of one volley together for RemoveShotsOf.
int32_t TMir_BoatManager::AddShot(uint32_t serial, uint8_t kind, int32_t elevation, int32_t sx, int32_t sy, int32_t tx,
                                  int32_t ty, uint8_t reportFlag, uint8_t npcShooter, int32_t speedClass) {
  const int32_t slot = FreeSlot(Shots, ShotSlots);
  if (slot < 0) return -1;
  auto shot = std::make_unique<TMir_Ammunition>(kind, elevation, sx, sy, tx, ty, speedClass);
  shot->Serial = serial;
  shot->State = TMir_Ammunition::Flying;
  shot->ReportFlag = reportFlag;
  shot->NpcShooter = npcShooter;
  Shots[static_cast<size_t>(slot)] = std::move(shot);
  if (slot >= ShotHighWater) ShotHighWater = slot + 1;
  return slot;
}

int32_t TMir_BoatManager::AddFire(uint32_t serial, uint8_t kind, int32_t owner, int32_t x, int32_t y) {
  const int32_t slot = FreeSlot(Fires, FireSlots);
  if (slot < 0) return -1;
  auto fire = std::make_unique<TMir_AmmuFire>(kind);
  fire->Serial = serial;
  fire->X = x;
  fire->Y = y;
  int32_t ox = 0, oy = 0;
  // With an owner that is held, the fire remembers the ship's slot and the distance from itself to
  // the ship. A fire placed at x - 105 stores 105, so its place can be found again after the ship
  // has moved.
  if (owner != 0 && ShipPosition(owner, ox, oy)) {
    fire->OwnerIsNpc = IsNpcShipId(owner) ? 1 : 0;
    fire->OwnerSlot = fire->OwnerIsNpc != 0 ? IndexOfNpcShip(owner) : IndexOfShip(owner);
    fire->OwnerOffsetX = ox - x;
    fire->OwnerOffsetY = oy - y;
  }
  Fires[static_cast<size_t>(slot)] = std::move(fire);
  if (slot >= FireHighWater) FireHighWater = slot + 1;
  // UpdateFires clears this flag when it finds no fire left, so it must be set with each new one.
  FiresFlag = 1;
  return slot;
}

void TMir_BoatManager::AddHitFires(uint32_t serial, uint8_t hull, uint8_t hitKind, int32_t id, int32_t x, int32_t y) {
  // Only hulls 1..6 burn; every hit is heard.
  if (hull >= 1 && hull <= 6) {
    // Hit kind 1 adds the same fire for all burning hulls, kind 0 one chosen by hull size. The
    // larger hulls get a further fire below for either kind: hull 4 with hit kind 0 starts fires 3
    // and 7.
    if (hitKind == 1) {
      AddFire(serial, 10, id, x - 45, y - 65);
    } else if (hitKind == 0) {
      if (hull <= 2) AddFire(serial, 2, id, x - 105, y - 185);
      if (hull == 3 || hull == 4) AddFire(serial, 3, id, x - 105, y - 185);
      if (hull >= 5) AddFire(serial, 9, id, x - 55, y - 140);
    }
    if (hull == 3 || hull == 4) AddFire(serial, 7, id, x - 135, y - 170);
    if (hull == 5 || hull == 6) AddFire(serial, 8, id, x - 155, y - 170);
  }
  if (IsNearView(x, y)) PlayEffectSound(hitKind == 1 ? "Ammu08" : "Ammu01", true);
}

// Frees the shots with this serial and then lowers the high-water count to the last used slot.
void TMir_BoatManager::RemoveShotsOf(uint32_t serial) {
  bool any = false;
  for (auto& s : Shots)
    if (s && s->Serial == serial) s.reset();
  int32_t hw = ShotSlots;
  while (hw > 0 && !Shots[static_cast<size_t>(hw - 1)]) --hw;
  any = hw > 0;
  // An all-empty table keeps its old count (its loops find only free slots).
  if (any) ShotHighWater = hw;
}

// Like the shot count, the count stays unchanged when the table is empty, which costs the loops a
// few empty slots.
void TMir_BoatManager::TrimFireCount() {
  int32_t hw = FireSlots;
  while (hw > 0 && !Fires[static_cast<size_t>(hw - 1)]) --hw;
  if (hw > 0) FireHighWater = hw;
}

void TMir_BoatManager::DrawShots(int32_t viewX, int32_t viewY) {
  for (int32_t i = 0; i < ShotHighWater; ++i)
    if (Shots[static_cast<size_t>(i)]) Shots[static_cast<size_t>(i)]->Draw(viewX, viewY);
  // The batteries' shots fly with the ships'.
  for (uint32_t i = 0; i < FacilityCount && i < Facilities.size(); ++i)
    if (Tqel_SeaZoneEqu* f = Facilities[i].get(); f != nullptr && f->Shots) f->Shots->DrawShots(viewX, viewY);
}

void TMir_BoatManager::UpdateFires(int32_t viewX, int32_t viewY) {
  bool any = false;
  // The high-water count is read each turn: a finishing splash effect adds
  // more fires behind it.
  for (int32_t i = 0; i < FireHighWater; ++i) {
    TMir_AmmuFire* f = Fires[static_cast<size_t>(i)].get();
    if (f == nullptr) continue;
    any = true;
    f->Draw(viewX, viewY);
  }
  // A fire added during this pass into a slot already passed is first drawn next frame. The flag
  // is still set then, because the fire that added it was counted.
  if (!any) FiresFlag = 0;
}

void TMir_BoatManager::DrawEffects(int32_t viewX, int32_t viewY) {
  if (FiresFlag != 0) UpdateFires(viewX, viewY);
  if (RainFlag != 0)
    for (auto& drop : Rain)
      if (drop) drop->Draw();
  DrawFacilityEffects(viewX, viewY);
}

// Lists the other ships in a 1000 x 800 box around the point, four bytes per id, player ships
// before NPC ships. The current ship is left out; an empty string means nobody is near.
std::string TMir_BoatManager::ShipIdsNear(int32_t x, int32_t y) const {
  const Rect r{x - 500, y - 400, x + 500, y + 400};
  std::string ids;
  for (int32_t i = 0; i < ShipHighWater; ++i) {
    const TMir_Boat* s = ShipAt(i);
    if (s != nullptr && s->Id != CurrentShip && r.Contains(s->X, s->Y)) ids += IntToBytes(static_cast<uint32_t>(s->Id));
  }
  for (int32_t i = 0; i < NpcHighWater; ++i) {
    const TMir_NpcBoat* n = NpcShipAt(i);
    if (n != nullptr && r.Contains(n->X, n->Y)) ids += IntToBytes(static_cast<uint32_t>(n->Id));
  }
  return ids;
}

// Unlike ShipIdsNear, this includes the current ship and leaves out the NPC ships.
std::string TMir_BoatManager::PlayerShipIdsNear(int32_t x, int32_t y) const {
  const Rect r{x - 500, y - 400, x + 500, y + 400};
  std::string ids;
  for (int32_t i = 0; i < ShipHighWater; ++i) {
    const TMir_Boat* s = ShipAt(i);
    if (s != nullptr && r.Contains(s->X, s->Y)) ids += IntToBytes(static_cast<uint32_t>(s->Id));
  }
  return ids;
}

// ---- deck fires and rain -------------------------------------------------------------

void TMir_BoatManager::AddDeckFire(int32_t serial, uint8_t kind, int32_t x, int32_t y) {
  // Takes the first free place; when the table is full the fire is dropped without a word.
  for (auto& slot : DeckFires) {
    if (slot) continue;
    slot = std::make_unique<TMir_BoatFire>(kind);
    slot->Serial = serial;
    slot->X = x;
    slot->Y = y;
    return;
  }
}

void TMir_BoatManager::LightDeckFires() {
  static constexpr int16_t kLargeKind1[18][2] = {
      {223, 390},  {380, 330}, {169, 386}, {267, 450}, {313, 630},   {745, 655},  {815, 686},  {825, 630},  {900, 650},
      {907, 528},  {946, 466}, {688, 463}, {752, 515}, {1414, 654}, {1235, 574}, {778, 825}, {1634, 750}, {787, 283}};
  static constexpr int16_t kLargeKind2[10][2] = {{840, 530},  {988, 542},  {757, 444}, {385, 614},  {1173, 579},
                                                 {1308, 603}, {551, 704}, {985, 855}, {1550, 627}, {1107, 480}};
  static constexpr int16_t kSmall[14][2] = {{784, 644},  {822, 667},  {880, 638},  {963, 697}, {1015, 677},
                                            {1055, 720}, {944, 554},  {1005, 558}, {1174, 652}, {1235, 660},
                                            {1350, 709}, {630, 615}, {586, 575},  {885, 372}};
  // The panel's ship kind comes first here; the hull look-up serves when the panel is missing or
  // knows no kind.
  const uint8_t kind = ShipPanel != nullptr && ShipPanel->ShipKind != 0 ? ShipPanel->ShipKind : OwnHullKind();
  if (kind >= 3 && kind <= 6) {
    // The table gives points on the deck, and the subtraction turns them into the picture's top
    // left corner: 223, 390 becomes 98, 195. Kind 2 has a wider picture and its own offset.
    for (const auto& p : kLargeKind1) AddDeckFire(918, 1, p[0] - 125, p[1] - 195);
    for (const auto& p : kLargeKind2) AddDeckFire(918, 2, p[0] - 115, p[1] - 205);
  } else if (kind == 1 || kind == 2) {
    for (const auto& p : kSmall) AddDeckFire(918, 1, p[0] - 125, p[1] - 195);
  }
  // Set even for a hull without fire points, so EnterDeck does not try again on the next visit.
  DeckFiresLit = 1;
}

void TMir_BoatManager::ClearDeckFires() {
  for (auto& f : DeckFires) f.reset();
}

void TMir_BoatManager::DrawDeckFires(int32_t viewX, int32_t viewY) {
  // The fires may still be in their table, but they show only while the own ship counts as
  // damaged.
  if (DamagedFlag == 0) return;
  for (auto& f : DeckFires)
    if (f) f->Draw(viewX, viewY);
}

void TMir_BoatManager::StartRain() {
  const int32_t x = OwnShip != nullptr ? OwnShip->X : 0, y = OwnShip != nullptr ? OwnShip->Y : 0;
  // A square of 2000 pixels around the own ship as it lies now; it does not follow the ship.
  // Without an own ship it lies around 0, 0.
  RainArea = Rect{x - 1000, y - 1000, x + 1000, y + 1000};
  RainFlag = 1;
  StartRainDrops();
}

void TMir_BoatManager::StartRainDrops() {
  // Lays fifteen pictures in three columns, at x 0, 300 and 600 and y 0 to 400 on the screen. Rain
  // must have room for them. Starting again replaces the old ones.
  size_t i = 0;
  for (int32_t j = 0; j < 3; ++j)
    for (int32_t k = 0; k < 5; ++k) {
      auto drop = std::make_unique<TMir_SeaRain>();
      drop->X = 300 * j;
      drop->Y = 100 * k;
      Rain[i++] = std::move(drop);
    }
}

void TMir_BoatManager::StopRain() {
  // Both the pictures and the flag go, so Update and DrawEffects skip the rain from the next call
  // on.
  for (auto& d : Rain) d.reset();
  RainFlag = 0;
}
