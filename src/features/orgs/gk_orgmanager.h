// The organisations: a fixed table of 700 slots with a high-water and a live
// count, the owners of the headquarters with their emblems, the organisation
// heading the ranking and the headquarters selected at an NPC; and the
// answers of the organisation prompts.
// Created by the scene controller's world set-up, freed with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// One member slot: character id (0 empty) and rank.
struct OrgMemberSlot {
  int32_t Id = 0;
  int32_t Rank = 0;
};

// One organisation: id, name (at most 20 bytes) and its 15 rank holders in
// member slots 1..15 (index 0 unused): slot 1 the leader (rank 1), 2..3
// rank 2, 4..7 rank 3, 8..15 rank 4. Plain members (rank 5) are not listed.
class Tgk_Organization {
 public:
  static constexpr size_t NameLength = 20;
  static constexpr size_t MemberSlots = 15;
  uint16_t Id = 0;
  std::string Name;
  std::array<OrgMemberSlot, MemberSlots + 1> Members{};
  void SetName(const std::string& text) { Name = text.substr(0, NameLength); }
  // The rank of the slot (1..15) by its position.
  static int32_t SlotRank(size_t slot);
  // The rank of the first slot holding the member, -1 when none.
  int32_t GetMemberRank(int32_t memberId) const;
  // Titles are not kept in the table: always empty.
  std::string GetMemberTitle(int32_t /*memberId*/) const { return std::string(); }
  // Reads the organisation message's record (15 member ids, a length byte
  // and the name) from the front of the data and removes the 61 + L bytes it
  // used; a record cut short changes nothing and ends the message
  // (RangeError).
  void ReadFromMessage(std::string& data);
};

class Tgk_OrgManager {
 public:
  static constexpr size_t Capacity = 700;
  static constexpr size_t HqCount = 8;

  Tgk_OrgManager();
  Tgk_OrgManager(const Tgk_OrgManager&) = delete;
  Tgk_OrgManager& operator=(const Tgk_OrgManager&) = delete;

  // ---- the slot table ----
  std::array<std::unique_ptr<Tgk_Organization>, Capacity> Slots;
  int32_t HighWater = 0;
  int32_t LiveCount = 0;
  int IndexOfId(int32_t id) const;
  Tgk_Organization* GetByIndex(int index) const;
  Tgk_Organization* Find(int32_t id) const { return GetByIndex(IndexOfId(id)); }
  // A fresh record with the id; a record already holding the id is replaced
  // in its slot. -1 when the table is full.
  int AddOrg(int32_t id);
  // Frees the organisation; the high-water count drops past empty slots.
  void RemoveOrganization(int32_t id);
  std::string NameOf(int32_t id) const;
  // The rank of the character in the organisation's member slots, -1 when it
  // holds none or the organisation is unknown.
  int32_t RankOf(int32_t orgId, int32_t characterId) const;
  // The own character's rank in its own organisation, -1 outside the slots.
  int32_t GetOwnRank() const;

  // ---- headquarters ----
  // The headquarters (1..8) chosen at an NPC.
  uint8_t SelectedHq = 0;
  // Entry k (1..8) is the organisation owning headquarters k, entry 9 the
  // sea headquarters; 0 none; index 0 unused. An organisation id of 0 never
  // owns one.
  std::array<uint16_t, HqCount + 2> HqOwnerIds{};
  bool OwnsHq(size_t entry, int32_t orgId) const {
    return entry >= 1 && entry <= HqCount + 1 && orgId != 0 && HqOwnerIds[entry] == orgId;
  }
  // The emblem picture id (-1 none) drawn over the members of entry k.
  std::array<int32_t, HqCount + 2> Emblems{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // The organisation heading the ranking (0 none).
  uint16_t TopOrgId = 0;
  // The headquarters owners message (type 157 sub-code 6): a count n (at
  // most 9, the ninth the sea headquarters) and n 16-bit ids for entries
  // 1..n; a longer list ends the message.
  void ReadHolders(const std::string& data);

  // ---- the organisation prompts' answers (cancel: nothing) ----
  void OnRecommendName(bool ok, const std::string& name);
  void OnFoundName(bool ok, const std::string& name);
  void OnHandOverName(bool ok, const std::string& name);
  // The automation panel's money buttons call these two as well (its
  // TakeOrgMoney and DonateOrgMoney).
  void OnWithdrawAmount(bool ok, int32_t amount);
  void OnDonateAmount(bool ok, int32_t amount);
  void OnRecruitName(bool ok, const std::string& name);
  // The invitation window's answer, to the inviter id of the invitation
  // (not a name look-up, which a same-named player could take).
  void OnInvitationAnswer(bool ok, int32_t inviterId);
  void OnAppointRank(bool ok, const std::string& rankFormText);
  void OnGiveTitle(bool ok, const std::string& rankFormText);
  void OnRuleWindowResult(bool ok, const std::string& text);
  void OnRankViewResult(bool ok, const std::string& text);
  // The bid prompt of a headquarters guard: 92 02 slot amount.
  void OnBidAmount(bool ok, int32_t amount);
};

// The organisations; created by the world set-up.
extern Tgk_OrgManager* OrgTable;

// The names of the headquarters 1..8 (index 0 empty), the cities they stand
// in; shared by the headquarters windows and messages.
extern const std::array<const char*, Tgk_OrgManager::HqCount + 1> HqNames;
// HqNames[k]; "" outside 1..8.
std::string HqName(int32_t k);
