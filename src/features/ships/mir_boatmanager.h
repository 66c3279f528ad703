// The ships on the current sea map (may be absent). CurrentShip is the ship
// the own character sails with; FreeOthers keeps only that one. Player ships
// (ids up to 100,000,000) take the 2400 player slots, larger ids are NPC
// ships (50 slots). The ship messages fill it; how the ships are drawn and
// sail is the sea's own (grown in place).
#pragma once

#include <array>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

class TMir_BoatManager {
 public:
  static constexpr size_t PlayerShipSlots = 2400;
  static constexpr size_t NpcShipSlots = 50;
  static constexpr int32_t LastPlayerShipId = 100000000;
  // A player ship: its kind, name, place, durability pair (current -1 =
  // sunk), the damage picture chosen from their ratio (0 whole .. 3 sunk),
  // the flag byte of sub-code 75, and whether it is leaving the map.
  struct ShipRecord {
    int32_t Id = 0;
    uint8_t Kind = 0;
    std::string Name;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Durability = 0;
    int32_t MaxDurability = 0;
    uint8_t DamageState = 0;
    uint8_t Flag = 0;
    bool Leaving = false;
  };
  // An NPC ship: its 14-byte record as the server sent it (its layout is the
  // sea's), the value of sub-code 102 and its state (1 after a value).
  struct NpcShipRecord {
    int32_t Id = 0;
    std::string Record;
    int32_t Value = 0;
    uint8_t State = 0;
    bool Leaving = false;
  };
  // The ship the own character sails with (0 none).
  int32_t CurrentShip = 0;
  // The player ships on the map, in slot order.
  std::vector<ShipRecord> Ships;
  std::vector<NpcShipRecord> NpcShips;
  // The NPC ship list entries of sub-code 101 (4-byte records).
  std::vector<std::string> NpcShipEntries;
  // The current ship's captain (the player whose id it is).
  std::string CaptainName;
  // Set when the current ship was hit while sailing.
  uint8_t HitFlag = 0;
  // The cannon shots fired and landed, and the sea effects shown (the last
  // ones: the sea draws them).
  struct Shot {
    int32_t Ship = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t ShotId = 0;
    uint8_t A = 0;
    uint8_t B = 0;
    uint8_t C = 0;
    bool Released = false;
  };
  std::vector<Shot> Shots;
  int32_t Hits = 0;
  struct Effect {
    int32_t Id = 0;
    uint8_t Kind = 0;
    int32_t X = 0;
    int32_t Y = 0;
  };
  std::vector<Effect> Effects;
  // The ship view: set while the map shows the own ship sailing. ShipX and
  // ShipY: the position of the current ship.
  uint8_t ShipView = 0;
  int32_t ShipX = 0;
  int32_t ShipY = 0;
  // Set while the current ship sails the sea (the sailing flag).
  uint8_t SeaFlag = 0;
  // The distance the current ship sailed since the last encounter roll, and
  // its state (7: no encounters).
  float SailedDistance = 0;
  uint8_t CurrentShipState = 0;
  // Set while the own character is on board (the deck view): characters
  // walk their deck positions.
  uint8_t OnBoardMode = 0;
  // The character ids in the seven crew places of the own ship (0 empty).
  std::array<int32_t, 7> OwnCrew{};
  // Set while the deck view of the own ship is shown.
  uint8_t DeckView = 0;
  // Adds the ships near the view to the map view's draw list; the upper sea
  // layer over the objects and the deck layer of the deck view (least
  // forms).
  void CollectForDrawing(int32_t, int32_t) {}
  void DrawUpperSeaLayer(int32_t, int32_t) {}
  void DrawDeckLayer(int32_t, int32_t) {}
  // How often the arrival step ran.
  int32_t Arrivals = 0;
  // Frees every ship but the own one.
  void FreeOthers();
  // The arrival of the current ship on a ground map that the scene changed
  // to while the own role is aboard.
  void ArriveOnMap() { ++Arrivals; }
  // Sends the own character's walk target on the deck while on board.
  void SendWalkTarget(int32_t x, int32_t y);

  // A press on the sea while the own character is aboard: the ship sails
  // to the map point (kept until the sailing grows here).
  int32_t SailTargetX = 0, SailTargetY = 0;
  int32_t SailOrders = 0;
  void SailTo(int32_t x, int32_t y) {
    SailTargetX = x;
    SailTargetY = y;
    ++SailOrders;
  }

  // The slot of a player ship, -1 when absent.
  int32_t IndexOfShip(int32_t id) const;
  ShipRecord* FindShip(int32_t id);
  // Adds a player ship in the first free slot or updates the one with the
  // id; false when every slot is taken.
  bool AddShip(int32_t id, uint8_t kind, const std::string& name, int32_t x, int32_t y, int32_t durability,
               int32_t maxDurability);
  void RemoveShip(int32_t id);
  // Picks the damage picture from the ratio (current -1 = sunk).
  static void UpdateDamageState(ShipRecord& ship, int32_t durability, int32_t maxDurability);
  void SetDurability(int32_t id, int32_t durability);
  void SetShipFlag(int32_t id, uint8_t flag);
  // Places the ship and lets it leave the map.
  void ShipLeaves(int32_t id, int32_t x, int32_t y);
  // A movement record: id (4), x + 30000 (2), y + 30000 (2), a value not
  // read (2), two values (2 each); false when it is cut short.
  bool MoveShip(const std::string& record);
  // NPC ships: a 14-byte record (id first), a 4-byte list entry, a value.
  bool AddNpcShip(const std::string& record);
  void ReadNpcShipEntry(const std::string& record);
  void SetNpcShipValue(int32_t id, int32_t value);
  void FireShot(int32_t ship, int32_t x, int32_t y, int32_t shotId, uint8_t a, uint8_t b, bool released, uint8_t c);
  void HitShip(int32_t shotId, uint8_t a, int32_t x, int32_t y, int32_t ship, uint8_t b);
  void ShowEffect(int32_t id, uint8_t kind, uint8_t flag, int32_t x, int32_t y);
  // The area around the view: camera x - 800 .. x + 1200, y - 600 .. y + 600.
  static bool IsNearView(int32_t x, int32_t y);
};

extern TMir_BoatManager* SeaShips;
