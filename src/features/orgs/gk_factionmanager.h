// The factions (schools) and their contest switch.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One faction: its id, name (at most 8 bytes) and five (character id, duty)
// places.
struct FactionRecord {
  int32_t Id = 0;
  std::string Name;
  std::array<std::array<int32_t, 2>, 5> Duties{};
  // The entry's switch, set and cleared by the server.
  bool Switch = false;
  // The faction's 47-byte member records as the server last sent them
  // (their fields are read by the faction windows).
  std::vector<std::string> MemberRecords;
};

class Tgk_FactionManager {
 public:
  static constexpr size_t kMemberRecordSize = 47;
  // Replaces the faction's member records with the whole 47-byte records of
  // the data (the faction is added when missing); a cut tail is dropped.
  // The number of records read.
  size_t LoadRecords(int32_t factionId, const std::string& data) {
    int i = IndexOfId(factionId);
    if (i < 0) {
      Records.push_back(FactionRecord{});
      Records.back().Id = factionId;
      i = static_cast<int>(Records.size() - 1);
    }
    FactionRecord& f = Records[static_cast<size_t>(i)];
    f.MemberRecords.clear();
    for (size_t at = 0; at + kMemberRecordSize <= data.size(); at += kMemberRecordSize)
      f.MemberRecords.push_back(data.substr(at, kMemberRecordSize));
    return f.MemberRecords.size();
  }
  // On while the school contests are open.
  bool SchoolContestOpen = true;
  // The sect value a faction change waits on; cleared when the server
  // settles it.
  int32_t PendingSectValue = 0;
  // The list's main switch, set and cleared by the server.
  bool MainSwitch = false;
  // The entries whose switch the server sets: the first twelve.
  static constexpr size_t SwitchedEntries = 12;
  std::vector<FactionRecord> Records;
  // The rank text of a character in its faction, worded for the figure's
  // sex; empty while the faction's duty titles are not known.
  std::string GetRankTitle(int32_t /*characterId*/, int32_t /*factionId*/, uint8_t /*figure*/) const {
    return std::string();
  }
  // The masters and the rights of faction members as the faction messages
  // give them (right 0 stands for the master).
  struct Grant {
    int32_t FactionId = 0;
    int32_t CharacterId = 0;
    int32_t Right = 0;
  };
  std::vector<Grant> Grants;
  bool IsMaster(int32_t factionId, int32_t characterId) const {
    return HasRight(factionId, characterId, 0) || (characterId != 0 && MasterOf(factionId) == characterId);
  }
  bool HasRight(int32_t factionId, int32_t characterId, int32_t right) const {
    for (const Grant& g : Grants)
      if (g.FactionId == factionId && g.CharacterId == characterId && g.Right == right) return true;
    return false;
  }
  // Whether the character is the school's recorded master (its first
  // place), and whether the school's record keeps the character in that
  // place whatever the post asked (the school keeps no other posts yet).
  bool IsSchoolMaster(int32_t school, int32_t characterId) const {
    const int i = IndexOfId(school);
    return i >= 0 && characterId != 0 && Records[static_cast<size_t>(i)].Duties[0][0] == characterId;
  }
  bool HoldsSchoolPost(int32_t school, int32_t characterId, int32_t /*post*/) const {
    return IsSchoolMaster(school, characterId);
  }
  // ---- player-made factions ----
  // The own character's trainee flag (set while not yet a formal member),
  // founded-before flag and third state byte.
  uint8_t TraineeFlag = 0;
  uint8_t FoundedBefore = 0;
  uint8_t ThirdState = 0;
  // The names of the built-in factions, in table order; a player-made
  // faction may not take one of the first 32.
  std::vector<std::string> BuiltInNames;
  bool IsBuiltInName(const std::string& name) const {
    for (size_t i = 0; i < BuiltInNames.size() && i < 32; ++i)
      if (BuiltInNames[i] == name) return true;
    return false;
  }
  // The faction with the id gets the name and the master (created when
  // missing).
  FactionRecord& DefineFaction(int32_t masterId, int32_t factionId, const std::string& name) {
    int i = IndexOfId(factionId);
    if (i < 0) {
      Records.push_back(FactionRecord{});
      Records.back().Id = factionId;
      i = static_cast<int>(Records.size() - 1);
    }
    FactionRecord& f = Records[static_cast<size_t>(i)];
    f.Name = name.substr(0, 8);
    f.Duties[0][0] = masterId;
    return f;
  }
  FactionRecord* Find(int32_t id) {
    const int i = IndexOfId(id);
    return i < 0 ? nullptr : &Records[static_cast<size_t>(i)];
  }
  // The master's id, -1 for an unknown faction.
  int32_t MasterOf(int32_t id) const {
    const int i = IndexOfId(id);
    return i < 0 ? -1 : Records[static_cast<size_t>(i)].Duties[0][0];
  }
  void SetMaster(int32_t id, int32_t masterId) {
    if (FactionRecord* f = Find(id)) f->Duties[0][0] = masterId;
  }
  void ClearMaster(int32_t id) { SetMaster(id, 0); }
  void RemoveFaction(int32_t id) {
    const int i = IndexOfId(id);
    if (i >= 0) Records.erase(Records.begin() + i);
  }
  // Officer slots 1..4 of the faction (the places after the master's); a
  // slot outside them changes nothing.
  void SetOfficer(int32_t factionId, size_t slot, int32_t characterId) {
    FactionRecord* f = Find(factionId);
    if (f == nullptr || slot < 1 || slot >= f->Duties.size()) return;
    f->Duties[slot][0] = characterId;
  }
  // The index of the faction with the id, -1 when absent.
  int IndexOfId(int32_t id) const {
    for (size_t i = 0; i < Records.size(); ++i)
      if (Records[i].Id == id) return static_cast<int>(i);
    return -1;
  }
};

// The factions; created by the world set-up.
extern Tgk_FactionManager* Factions;
