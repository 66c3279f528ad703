// The ship manager (SeaShips): everything that moves or burns on the current
// sea map. It holds the player ships (2400 slots; a player ship's id is its
// captain's character id, at most 100,000,000), the NPC ships (50 slots; ids
// above 100,000,000 whose last digit is the hull kind 1..6), 1000 shots, 1000
// effects, 28 deck fires and 15 rain drops, and the sea's two data tables.
// Slots are found by a linear search for the first free one; a full table
// creates nothing. Each table keeps a high-water count (1 + the highest slot
// in use) that loops run below.
//
// The ship message (186) handler creates it and calls most operations; the
// scene updates it every frame in scene kinds 0, 1, 6 and 8; the map view
// draws ships through its draw list and then DrawEffects. It lives while the
// player moves between sea maps; leaving the sea frees it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/ships/mir_ammunition.h"
#include "features/ships/mir_boat.h"
#include "features/ships/mir_boatfire.h"
#include "features/ships/ship_tables.h"
#include "platform/surface.h"

class Tgk_MrgFile;
class Tgk_PlainPic;
class Tqel_SeaZoneEqu;
class Tqel_SeaZoneMark;

class TMir_BoatManager {
 public:
  static constexpr int32_t PlayerShipSlots = 2400;
  static constexpr int32_t NpcShipSlots = 50;
  static constexpr int32_t ShotSlots = 1000;
  static constexpr int32_t FireSlots = 1000;
  static constexpr int32_t DeckFireSlots = 28;
  static constexpr int32_t RainDrops = 15;
  static constexpr int32_t LastPlayerShipId = 100000000;
  static bool IsNpcShipId(int32_t id) { return id > LastPlayerShipId; }

  // Loads the two tables, the six ship lights of pic\BWFire.mrg and opens
  // pic\MirShip.mrg and pic\MirShip01.mrg; missing files leave them empty.
  TMir_BoatManager();
  ~TMir_BoatManager();
  TMir_BoatManager(const TMir_BoatManager&) = delete;
  TMir_BoatManager& operator=(const TMir_BoatManager&) = delete;

  // The ship the player is aboard (0 none).
  int32_t CurrentShip = 0;
  // The player is on the deck map of the own ship.
  uint8_t OnBoardMode = 0;
  int32_t NpcHighWater = 0;
  std::array<std::unique_ptr<TMir_Boat>, PlayerShipSlots> Ships;
  std::array<std::unique_ptr<TMir_NpcBoat>, NpcShipSlots> NpcShips;
  SerShipTable SerShips;
  std::array<std::unique_ptr<TMir_AmmuFire>, FireSlots> Fires;
  std::array<std::unique_ptr<TMir_Ammunition>, ShotSlots> Shots;
  std::array<std::unique_ptr<TMir_BoatFire>, DeckFireSlots> DeckFires;
  std::array<std::unique_ptr<TMir_SeaRain>, RainDrops> Rain;
  uint8_t FiresFlag = 0;
  // The player boarded a ship he is not the captain of.
  uint8_t GuestFlag = 0;
  // The own ship has set out (the ship panel's events set and clear it).
  uint8_t SeaFlag = 0;
  std::vector<ShipItemRecord> ShipItems;
  // "AFire1", "AFire2", "BFire1", "BFire2", "CFire1", "CFire2".
  std::array<std::unique_ptr<Tgk_PlainPic>, 6> LightPictures;
  // pic\MirShip.mrg and pic\MirShip01.mrg, kept open for the effects.
  std::array<std::unique_ptr<Tgk_MrgFile>, 2> ShipArchives;
  // The own ship's durability is at most 0.3 of its maximum.
  uint8_t DamagedFlag = 0;
  uint8_t DeckFiresLit = 0;
  uint8_t ShakeCount = 0;
  uint32_t ShakeTick = 0;
  Rect RainArea{};
  std::string ZoneName;
  uint32_t PursuitTick = 0;
  TMir_Boat* OwnShip = nullptr;
  int32_t ShipHighWater = 0;
  int32_t FireHighWater = 0;
  int32_t ShotHighWater = 0;
  std::string CaptainName;
  // Map pixels steered since the last map event, 0..800.
  float SailedDistance = 0;
  uint8_t ShakeFlag = 0;
  uint8_t RainFlag = 0;
  // The sea-zone facilities of the sea base, in the order of the last
  // equipment list (number = index + 1), and the headquarters area.
  static constexpr int32_t FacilitySlots = 1000;
  std::array<std::unique_ptr<Tqel_SeaZoneEqu>, FacilitySlots> Facilities;
  uint32_t FacilityCount = 0;
  std::unique_ptr<Tqel_SeaZoneMark> ZoneMark;

  // Set while the map shows the own ship sailing, and the own ship's
  // position for the view to follow.
  uint8_t ShipView = 0;
  int32_t ShipX = 0;
  int32_t ShipY = 0;
  // Set while the deck view of the own ship is shown.
  uint8_t DeckView = 0;

  // ---- look-ups ----
  int32_t IndexOfShip(int32_t id) const;
  int32_t IndexOfNpcShip(int32_t id) const;
  TMir_Boat* ShipAt(int32_t slot) const;
  TMir_NpcBoat* NpcShipAt(int32_t slot) const;
  // The last record with the part id, -1 when none.
  int32_t IndexOfShipItem(int32_t partId) const;
  bool IsOwnShipMoving() const;
  // The own ship's hull kind (the panel's while the ship is not held; 0
  // none). Kind 7, the ghost ship, has no map events, pursuit or rain, and
  // creatures do not engage its crew.
  uint8_t OwnHullKind() const;
  // The view origin's neighbourhood where shot sounds play.
  static bool IsNearView(int32_t x, int32_t y);
  // The position of a held ship of either kind; false when not held.
  bool ShipPosition(int32_t id, int32_t& x, int32_t& y) const;

  // ---- the ship message's operations ----
  int32_t AddShip(int32_t id, uint8_t kind, const std::string& name, int32_t x, int32_t y, int32_t current,
                  int32_t maximum);
  // A 14-byte record: NPC id, current durability, x, y, target ship id.
  // Returns the slot, -1 when none was taken (short record, bad kind, full).
  int32_t AddNpcShipAt(const std::string& record);
  // A 4-byte NPC id placed at its home point with full durability.
  int32_t AddNpcShipAtHome(const std::string& record);
  // A 19-byte move record; false when it is cut short.
  bool MoveShip(const std::string& record);
  void SinkShip(int32_t id, int32_t x, int32_t y);
  void DropNpcTargetOf(int32_t id);
  void SetShipMoving(int32_t id, uint8_t flag);
  void SetShipDurability(int32_t id, int32_t value);
  void SetNpcTarget(int32_t npcId, int32_t target);
  void RemoveShip(int32_t id);
  void ClearOtherShips();
  void BoardOwnShip();
  void LeaveShip();
  void SteerOwnShip(int32_t x, int32_t y);
  void SendWalkTarget(int32_t x, int32_t y);
  void EnterDeck();
  bool IsPointerOnDeckSpot() const;
  static bool IsDeckSpot(uint8_t hullKind, int32_t x, int32_t y);
  void UpdateShipPicture(TMir_Boat& ship, int32_t current, int32_t maximum);
  void UpdateNpcShipPicture(TMir_NpcBoat& ship, int32_t current, int32_t maximum);
  // The answer to "确定要出海吗？".
  static void ConfirmSetSail(void* context, bool ok, int32_t tag);

  // ---- the frame ----
  void Update();
  void CheckNpcPursuit();
  void CheckNpcChase();
  void RegisterForDrawing(int32_t viewX, int32_t viewY);

  // ---- shots and effects ----
  void ShootFrom(int32_t shooter, int32_t tx, int32_t ty, uint32_t serial, uint8_t kind, int32_t elevation,
                 uint8_t reportFlag, int32_t speedClass);
  static void MuzzleOffset(uint8_t hullKind, int32_t shipDirection, int32_t shotDirection, int32_t& dx,
                           int32_t& dy);
  int32_t AddShot(uint32_t serial, uint8_t kind, int32_t elevation, int32_t sx, int32_t sy, int32_t tx, int32_t ty,
                  uint8_t reportFlag, uint8_t npcShooter, int32_t speedClass);
  int32_t AddFire(uint32_t serial, uint8_t kind, int32_t owner, int32_t x, int32_t y);
  void AddHitFires(uint32_t serial, uint8_t hullKind, uint8_t hitKind, int32_t shipId, int32_t x, int32_t y);
  void RemoveShotsOf(uint32_t serial);
  void TrimFireCount();
  // The ships' shots and the batteries' (the ship panel's drawing).
  void DrawShots(int32_t viewX, int32_t viewY);
  void UpdateFires(int32_t viewX, int32_t viewY);
  // The fires, the rain, the facilities' effects and the hit numbers.
  void DrawEffects(int32_t viewX, int32_t viewY);
  // The ids (4 bytes each) near a landing point: other player ships and NPC
  // ships, or every player ship.
  std::string ShipIdsNear(int32_t x, int32_t y) const;
  std::string PlayerShipIdsNear(int32_t x, int32_t y) const;

  // ---- sea-zone facilities ----
  void ClearFacilities();
  // The facility at table index (number - 1); null when none.
  Tqel_SeaZoneEqu* FacilityAt(int32_t index) const;
  // A battery (kind 40) shoots at the point; other kinds do nothing.
  void FacilityFires(int32_t index, int32_t tx, int32_t ty);
  // A new effect in the facility's slot 0 or 1, replacing the one there.
  void AddFacilityEffect(int32_t index, uint8_t kind, int32_t slot, int32_t x, int32_t y);
  // 5-byte records: ship id, side. The own character's record reads the
  // kept equipment list again.
  void SetShipSides(const std::string& records);
  // 5-byte records: ship id, 1 into a fort, 2 out of it.
  void SetShipsInFort(const std::string& records);
  void UpdateFacilities();
  // The facilities' two effect slots and the sea-zone mark's hit numbers.
  void DrawFacilityEffects(int32_t viewX, int32_t viewY);

  // ---- deck fires and rain ----
  void AddDeckFire(int32_t serial, uint8_t kind, int32_t x, int32_t y);
  void LightDeckFires();
  void ClearDeckFires();
  void DrawDeckFires(int32_t viewX, int32_t viewY);
  void StartRain();
  void StartRainDrops();
  void StopRain();

 private:
  template <class Slots>
  static int32_t FreeSlot(const Slots& slots, int32_t capacity);
  void RecountShips();
  void RecountNpcShips();
};

extern TMir_BoatManager* SeaShips;

// Puts a sea notice on the message log's notice line.
void ShowShipNotice(const std::string& text);
