// The factions (schools): a fixed table of 700 slots with a high-water and a
// live count, the duty holders of the built-in schools, the switches the
// server sets and the own character's standing in a player-founded faction.
// Created by the scene controller's world set-up, freed with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One faction: id, name (at most 20 bytes), master (0 none) and the holders
// of its four duties, two slots each (slots 1..8 in the order duty 1 first
// holder, duty 1 second holder, duty 2 first holder, ...; 0 empty).
class Tgk_Faction {
 public:
  static constexpr size_t NameLength = 20;
  static constexpr size_t HolderSlots = 8;
  uint16_t Id = 0;
  std::string Name;
  int32_t Master = 0;
  std::array<int32_t, HolderSlots> Holders{};
  void SetName(const std::string& text) { Name = text.substr(0, NameLength); }
};

class Tgk_FactionManager {
 public:
  static constexpr size_t Capacity = 700;
  // The factions that exist from the start: ids 1..42 in slots 0..41.
  static constexpr int32_t StartFactions = 42;
  // The built-in school names name factions 10..37 (entries 0..27).
  static constexpr int32_t FirstNamedFaction = 10;
  static constexpr size_t NamedFactions = 28;
  // The 47-byte faction record of the faction list.
  static constexpr size_t ListRecordSize = 47;
  static constexpr size_t DutyRows = 17;
  static constexpr size_t DutySlots = 7;
  static constexpr size_t SwitchCount = 12;

  // Fills the start-up factions, naming them from the school name table of
  // the setting's texts.
  Tgk_FactionManager();
  Tgk_FactionManager(const Tgk_FactionManager&) = delete;
  Tgk_FactionManager& operator=(const Tgk_FactionManager&) = delete;

  // ---- the slot table ----
  std::array<std::unique_ptr<Tgk_Faction>, Capacity> Slots;
  int32_t HighWater = 0;
  int32_t LiveCount = 0;
  // The first occupied slot below the high-water count holding the id, -1.
  int IndexOfId(int32_t id) const;
  Tgk_Faction* GetByIndex(int index) const;
  Tgk_Faction* Find(int32_t id) const { return GetByIndex(IndexOfId(id)); }
  // A fresh record with the id; a record already holding the id is replaced
  // in its slot, so a look-up never finds a stale copy. -1 when full.
  int AddFaction(int32_t id);
  // Frees the faction, trims the high-water count and clears the faction
  // from every known player. Unknown ids: nothing.
  void RemoveFaction(int32_t id);
  // A player founded a faction: the record gets the id, name and master.
  int FoundFaction(int32_t masterId, int32_t factionId, const std::string& name);
  // The faction's name, empty when unknown.
  std::string NameOf(int32_t id) const;

  // ---- masters and duties ----
  int32_t GetMaster(int32_t factionId) const;
  bool IsMaster(int32_t factionId, int32_t characterId) const;
  void SetMaster(int32_t factionId, int32_t masterId);
  void ClearMaster(int32_t factionId);
  // Either holder slot of the duty (1..4) holds the character; a duty
  // outside 1..4 ends the handling of the message (RangeError).
  bool HoldsDuty(int32_t factionId, int32_t characterId, int32_t duty) const;
  // Holder slot 1..8 of the character's own faction (by the player roster)
  // becomes the character; other slots change nothing.
  void SetDutyHolder(int32_t slot, int32_t characterId);

  // ---- the built-in schools' duties ----
  // Row r (0..16) belongs to the faction DutyRowFactions[r]; slot d (0..6)
  // holds the holder of duty d + 1.
  static const std::array<int32_t, DutyRows> DutyRowFactions;
  std::array<std::array<int32_t, DutySlots>, DutyRows> DutyTable{};
  // The row 1..17 of a faction, 0 for a faction without duties.
  static int DutyRowOf(int32_t factionId);
  bool IsDutyHolder(int32_t factionId, int32_t characterId, int32_t duty) const;
  // The title of the school duty the character holds (female figures, 128
  // and above, take the second half of the tables of 19, 33 and 36); empty
  // when none or hidden by the stage.
  std::string GetDutyTitle(int32_t characterId, int32_t figure) const;

  // ---- messages ----
  // The faction list (type 67): count 47-byte records (master, id, name of
  // at most 8 bytes, eight holders). A count the data cannot hold ends the
  // message before anything is stored.
  void ReadFactionList(int32_t count, const std::string& data);
  // The duty holders (type 47 sub-code 5): N groups of a faction byte F, a
  // count K and K holder ids for slots 1..K of F's row; F above 100 carries
  // one champion id and ends the list; K above 7, a negative id or a faction
  // without a row ends the handling of the message.
  void ReadDutyHolders(const std::string& data);

  // ---- switches and the own standing ----
  // While set, the faction-contest NPC and menu entries are not offered.
  uint8_t FactionContestOff = 0;
  struct FactionSwitch {
    uint16_t FactionId = 0;
    bool On = false;
  };
  std::array<FactionSwitch, SwitchCount> FactionSwitches{};
  // The switch of the faction, null when it has none.
  const FactionSwitch* SwitchOf(int32_t factionId) const;
  void SetSwitch(int32_t factionId, bool on);
  // The own character is a trainee of a player-founded faction, has founded
  // one before, and a third byte kept as received.
  uint8_t OwnTrainee = 0;
  uint8_t OwnHasFounded = 0;
  uint8_t ThirdState = 0;
  // The sect value a faction change waits on; cleared when the server
  // settles it.
  int32_t PendingSectValue = 0;
  // The school names of the setting (entry i names faction 10 + i); a
  // player-made faction may not take one of the first 32.
  std::vector<std::string> SchoolNames;
  bool IsBuiltInName(const std::string& name) const;
};

// The factions; created by the world set-up.
extern Tgk_FactionManager* FactionTable;
