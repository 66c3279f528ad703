// The organisations and the headquarters they hold.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One organisation: its id and name (at most 20 bytes), and its member
// slots 1..15 (index 0 unused), each a character id (0 empty) and a rank;
// slot 1 holds the leader with rank 1.
struct OrgMemberSlot {
  int32_t Id = 0;
  int32_t Rank = 0;
};
struct OrgRecord {
  static constexpr size_t NameLength = 20;
  static constexpr size_t MemberSlots = 15;
  int32_t Id = 0;
  std::string Name;
  std::array<OrgMemberSlot, MemberSlots + 1> Members{};
  void SetName(const std::string& text) { Name = text.substr(0, NameLength); }
};

class Tgk_OrgManager {
 public:
  // The organisation holding each headquarters slot 1..8 and the sea base
  // (slot 9); index 0 unused.
  uint16_t HqOwner[10] = {};
  // The nine title places: the organisation holding each (0 empty) and the
  // interface picture id of its badge (-1 none); the first organisation.
  std::array<uint16_t, 9> TitlePlaces{};
  std::array<int32_t, 9> BadgePics{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  uint16_t FirstOrgId = 0;
  std::vector<OrgRecord> Records;
  // A 16-bit value of the organisation list the server sets.
  uint16_t ListValue = 0;
  // The own character's rank in its organisation (1 the head), -1 when it
  // is in no member slot of it.
  int32_t GetOwnRank() const;
  // The answers of the command bar's organisation prompts (cancel: nothing).
  void NominateNamed(bool ok, const std::string& name);
  void CreateNamed(bool ok, const std::string& name);
  void AbdicateNamed(bool ok, const std::string& name);
  void RecruitNamed(bool ok, const std::string& name);
  void TakeOrgMoney(bool ok, int32_t amount);
  void DonateOrgMoney(bool ok, int32_t amount);
  // The organisation's name of an id ("" unknown).
  std::string NameOf(int32_t id) const;
  // The organisations the client keeps at most.
  static constexpr size_t MaxOrganisations = 700;
  // Creates the organisation with the id in the first free place (an
  // existing one with the id is used again); its index, -1 when the table is
  // full.
  int AddOrganisation(int32_t id) {
    const int at = IndexOfId(id);
    if (at >= 0) return at;
    if (Records.size() >= MaxOrganisations) return -1;
    Records.push_back(OrgRecord{});
    Records.back().Id = id;
    return static_cast<int>(Records.size() - 1);
  }
  // Reads one organisation record at `at` into the organisation of the
  // index and moves `at` past it: the name (a length byte and at most 20
  // bytes) and the 15 member ids (4 bytes each, slots 1..15). The rest of
  // the record comes with the organisation windows. False (nothing
  // changed) when the record is cut short.
  bool LoadRecord(int index, const std::string& message, size_t& at) {
    if (index < 0 || static_cast<size_t>(index) >= Records.size() || at >= message.size()) return false;
    const size_t n = static_cast<uint8_t>(message[at]);
    if (n > OrgRecord::NameLength || message.size() - at < 1 + n + 4 * OrgRecord::MemberSlots) return false;
    OrgRecord& o = Records[static_cast<size_t>(index)];
    o.SetName(message.substr(at + 1, n));
    size_t p = at + 1 + n;
    for (size_t slot = 1; slot <= OrgRecord::MemberSlots; ++slot, p += 4) {
      uint32_t v = 0;
      for (size_t b = 0; b < 4; ++b) v |= static_cast<uint32_t>(static_cast<uint8_t>(message[p + b])) << (8 * b);
      o.Members[slot].Id = static_cast<int32_t>(v);
    }
    at = p;
    return true;
  }
  OrgRecord* Find(int32_t id) {
    const int at = IndexOfId(id);
    return at < 0 ? nullptr : &Records[static_cast<size_t>(at)];
  }
  // The rank of the character in the organisation's member slots, 0 when it
  // holds none.
  int32_t RankOf(int32_t orgId, int32_t characterId) const {
    const int at = IndexOfId(orgId);
    if (at < 0 || characterId == 0) return 0;
    for (size_t i = 1; i <= OrgRecord::MemberSlots; ++i)
      if (Records[static_cast<size_t>(at)].Members[i].Id == characterId)
        return Records[static_cast<size_t>(at)].Members[i].Rank;
    return 0;
  }
  // The index of the organisation with the id, -1 when absent.
  int IndexOfId(int32_t id) const {
    for (size_t i = 0; i < Records.size(); ++i)
      if (Records[i].Id == id) return static_cast<int>(i);
    return -1;
  }
};

// The organisations; created by the world set-up.
extern Tgk_OrgManager* OrgTable;
