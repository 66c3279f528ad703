// The table of known children (KidInfoTable): every child the server has
// described, also while it is not on the current map — its looks, name,
// state, where it stands, and for a travelling child the place of its
// journey and how long it has been under way. From it a child is put on the
// map when its parent comes into view or when the player enters a map that a
// travelling child is crossing. A child's id is its parent's character id +
// KidIdOffset.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A traveller of the traveller list (family sub-code 101), 35 bytes.
struct KidTravelRecord {
  static constexpr size_t Size = 35;
  int32_t Id = 0;
  uint8_t Face = 0;
  uint8_t Look = 0;
  std::array<int16_t, 3> Worn{};
  std::string Name;  // at most 16 bytes
  uint8_t State = 0;
  uint16_t Place = 0;
  uint8_t Seconds = 0;
  int16_t TransformSprite = 0;
  // Reads the record at `at`; the caller has checked that Size bytes lie
  // there. The name length is clamped to 16.
  static KidTravelRecord Read(const std::string& bytes, size_t at);
};

// A child of the child list (family sub-code 82), 39 bytes; also built from
// a kid entry.
struct ChildRecord {
  static constexpr size_t Size = 39;
  int32_t Id = 0;
  uint8_t Face = 0;
  uint8_t Look = 0;
  std::array<int16_t, 3> Worn{};
  std::string Name;
  uint8_t State = 0;
  int16_t WorkItem = 0;
  uint8_t Plot = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  // Non-zero: the child is shown in the shape of that NPC.
  uint16_t TransformNpc = 0;
  static ChildRecord Read(const std::string& bytes, size_t at);
};

// One entry of the table; a free entry has id 0.
struct KidRecord {
  int32_t Id = 0;
  uint8_t Face = 0;
  uint8_t Look = 0;
  std::array<int16_t, 3> Worn{};
  std::string Name;
  uint8_t State = 0;
  int16_t WorkItem = 0;
  int16_t X = 0;
  int16_t Y = 0;
  // The place of a travelling child: a city code or a route code.
  uint16_t Place = 0;
  uint8_t Seconds = 0;
  uint8_t Plot = 0;
  uint32_t UpdateTick = 0;
  int16_t TransformSprite = 0;
};

class TMir_KidManager {
 public:
  static constexpr int32_t KidIdOffset = 30000000;
  static constexpr int MaxKids = 2800;
  // A traveller not reported for longer than this is forgotten.
  static constexpr uint32_t TravelReportMs = 155000;

  // Index of the entry with the id among entries 0..Count()-1, or -1.
  int IndexOfId(int32_t id) const;
  // Store a record in the entry of its id, else the first free one, else a
  // new last one; -1 (logged, nothing stored) when the table is full.
  int StoreTraveller(const KidTravelRecord& record);
  int StoreChild(const ChildRecord& record);
  // Frees the id's entry; the count drops past free entries at its end.
  void Remove(int32_t id);
  void SetState(int32_t id, uint8_t state);
  // The entry as a child record (plot and transform 0); its index or -1.
  int GetChildRecord(int32_t id, ChildRecord& out) const;
  // Whether the current map is the map of a point of city list row.
  bool IsOnCityList(int row) const;
  // Family sub-code 101: the 35-byte records after the count, whole records
  // only (a partial tail is logged and dropped).
  void LoadTravellers(const std::string& data);
  // Message 0x61: a character (map index, or -1 to look it up) came into
  // view; its child in state 0 appears beside it.
  void PlaceChildOf(int32_t characterId, int mapIndex);
  // After a map change: the travellers crossing this city appear.
  void PlaceTravellersHere();
  // Family sub-code 83: a travelling child moved on to a place.
  void TravelTo(int32_t id, uint16_t place);
  // Every frame: travellers not reported for TravelReportMs go.
  void ExpireTravellers();

  int Count() const { return static_cast<int>(entries_.size()); }
  const KidRecord* Entry(int index) const;

  // The city list row (0..4) of a city number, -1 for a city without a walk.
  static int CityListRow(int32_t city);
  // The five city codes whose walks are point lists.
  static bool IsCityCode(uint16_t place);
  // The cities of route lines (numbered up to 12, or 98).
  static bool IsRouteCity(int32_t city) { return (city >= 0 && city <= 12) || city == 98; }

 private:
  int EntryFor(int32_t id);
  void StoreCommon(KidRecord& e, int32_t id, uint8_t face, uint8_t look, const std::array<int16_t, 3>& worn,
                   const std::string& name, uint8_t state);
  void PlaceTraveller(int index, int32_t city);
  void StartTravelHere(int slot, int32_t city, uint16_t place);
  std::vector<KidRecord> entries_;
};

// A child's id is its parent's character id plus 30,000,000. The sums are
// taken modulo 2^32, so an id from a message never overflows: an id out of
// range names nobody.
inline int32_t ChildIdOf(int32_t parentId) {
  return static_cast<int32_t>(static_cast<uint32_t>(parentId) + static_cast<uint32_t>(TMir_KidManager::KidIdOffset));
}
inline int32_t ParentIdOfChild(int32_t childId) {
  return static_cast<int32_t>(static_cast<uint32_t>(childId) - static_cast<uint32_t>(TMir_KidManager::KidIdOffset));
}

// The table; created by the world set-up after PlayerRoster.
extern TMir_KidManager* KidInfoTable;
