// The players the client has heard of: the characters on the map, the
// members of the own party, organisation and faction, and the players of
// chat lines, trades and rankings. A map character links to its record and
// reads its name, profession and figure there. At most 2800 records; scans
// run only to the high-water count.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Tgk_Player {
 public:
  static constexpr size_t NameLength = 16;
  static constexpr size_t FactionNameLength = 8;
  static constexpr size_t OrgNameLength = 20;

  Tgk_Player() = default;
  Tgk_Player(int32_t id, std::string name) : Id(id) { SetName(name); }
  int32_t Id = 0;
  std::string Name;  // GBK, cleaned
  std::string SecondName;
  // The mark an event gave the player (event messages 109, 110).
  uint8_t EventMark = 0;
  // The title an event gave the player (169/193), cleaned of markup.
  std::string EventTitle;
  uint16_t FactionId = 0;
  std::string FactionName;
  std::string FactionTitle;
  uint16_t OrgId = 0;
  std::string OrgName;
  // The third group the player belongs to (0 none).
  uint16_t ThirdGroupId = 0;
  int16_t PartyId = 0;
  uint8_t Profession = 0;
  uint8_t Figure = 0;
  uint32_t Value32 = 100;  // other players' attribute 23
  uint8_t MarkFlag = 0;
  uint8_t HasChild = 0;
  // The player took the third turn (188/96).
  uint8_t ThirdRebirthDone = 0;
  // The player's meridians are eased (188/63); nothing clears it.
  uint8_t MeridiansEased = 0;
  // Set while the player is pregnant (the map character shows it).
  uint8_t PregnancyFlag = 0;
  uint8_t TitleGrade = 0;
  // The aura level byte: 4..10 show an aura around the character.
  uint8_t AuraLevel = 0;
  // The two name-background flags of the label.
  std::array<uint8_t, 2> NameBackground{};
  std::string Tag;
  std::array<uint8_t, 2> ContestFlags{};
  // The own character's current mercenary, as the role's records give it.
  uint16_t MercenaryLevel = 0;
  int32_t MercenaryExp = 0;
  int32_t MercenaryQi = 0;
  int32_t MercenaryMaxQi = 0;
  uint8_t MercenaryMode = 0;
  // The server the player comes from where players of several servers meet
  // (empty: the own server).
  std::string ServerText;

  // Setters cut the text to the field's length.
  const std::string& GetName() const { return Name; }
  void SetName(const std::string& text) { Name = text.substr(0, NameLength); }
  void SetSecondName(const std::string& text) { SecondName = text.substr(0, NameLength); }
  const std::string& GetFactionName() const { return FactionName; }
  void SetFactionName(const std::string& text) { FactionName = text.substr(0, FactionNameLength); }
  const std::string& GetFactionTitle() const { return FactionTitle; }
  void SetFactionTitle(const std::string& text) { FactionTitle = text.substr(0, FactionNameLength); }
  void SetOrgName(const std::string& text) { OrgName = text.substr(0, OrgNameLength); }
  // The name with every double-byte A1 40 shown as A1 B7; empty for a name
  // that ends inside a double-byte character.
  std::string GetShownName() const;
};

class Tgk_PlayerManager {
 public:
  static constexpr int32_t Capacity = 2800;

  Tgk_PlayerManager();
  ~Tgk_PlayerManager();

  // The highlighted contestant (0 none) and the three title holders.
  int32_t HighlightedId = 0;
  std::array<int32_t, 3> TitleHolderIds{};
  // The three crowned ids (their titles in order: "武林盟主", "武林霸主",
  // "武林少主"; the server's honour list A), the four champions (its list
  // C), the costume wearer, the self-made art champion, the war god and the
  // honour list (derived from the value lists D and E); 0 = none.
  std::array<int32_t, 3> CrownedIds{};
  std::array<int32_t, 4> ChampionIds{};
  int32_t CostumeId = 0;
  // Where the event messages put the event NPCs (EventNpcPlacement): 19
  // records for 59000..59004 and 59011..59024; two more for 60234..60235;
  // and the shown flags of 59005..59010 (index 1..6).
  struct TrackedNpc {
    uint16_t NpcId = 0;
    int32_t Map = 0;
    int32_t X = 0;
    int32_t Y = 0;
  };
  std::array<TrackedNpc, 19> EventNpcPlacement{};
  // The two treasure NPCs (kinds 60234 and 60235) where the server put them.
  std::array<TrackedNpc, 2> EventNpcSlots{};
  // The event title the server gave last (169/193).
  std::string LastEventTitle;
  std::array<uint8_t, 7> EventNpcShownFlags{};
  int32_t SelfMadeChampionId = 0;
  int32_t WarGodId = 0;
  std::vector<int32_t> HonourListIds;
  bool IsCrownedId(int32_t id) const {
    return id != 0 && std::find(CrownedIds.begin(), CrownedIds.end(), id) != CrownedIds.end();
  }
  bool IsTitleHolderId(int32_t id) const {
    return id != 0 && std::find(TitleHolderIds.begin(), TitleHolderIds.end(), id) != TitleHolderIds.end();
  }
  bool IsHonourListId(int32_t id) const {
    return id != 0 && std::find(HonourListIds.begin(), HonourListIds.end(), id) != HonourListIds.end();
  }
  // The server's other honour lists: B of three ids, and the two value
  // lists D and E from which the honour list is rebuilt.
  std::array<int32_t, 3> HonourB{};
  std::vector<uint32_t> HonourD;
  std::vector<uint32_t> HonourE;
  // The honour list becomes the ids of D followed by those of E (0 and
  // values beyond the id range are no ids).
  void RebuildHonourList() {
    HonourListIds.clear();
    for (const auto* list : {&HonourD, &HonourE})
      for (uint32_t v : *list)
        if (v != 0 && v <= 0x7FFFFFFFu) HonourListIds.push_back(static_cast<int32_t>(v));
  }
  // The figure swap: the player whose figure is swapped and its own figure
  // byte, kept while SwapSaved is set.
  int32_t SwappedPlayerId = 0;
  uint8_t SwappedFigure = 0;
  bool SwapSaved = false;

  // The first record with the id below the high-water count, -1.
  int IndexOfId(int32_t id) const;
  // Compared with ASCII letters upper-cased; -1 when absent.
  int IndexOfName(const std::string& name) const;
  // Null outside 0..high-water count - 1 and for a free place.
  Tgk_Player* GetByIndex(int index) const;
  // The record of the id; null when no record holds it.
  Tgk_Player* GetById(int32_t id) const { return GetByIndex(IndexOfId(id)); }
  // A new record for the id in the first free place (callers look for an
  // existing one first); -1, with nothing added, when all 2800 are in use.
  int AddPlayer(int32_t id);
  void RemovePlayer(int32_t id);
  int Count() const { return highWater_; }
  int LiveCount() const { return liveCount_; }
  // Reads one player entry from the front of the text into the record at
  // the index and takes it off the text; an empty place reads nothing. A
  // cut entry raises RangeError with the fields read so far kept.
  void ReadInfoAt(int index, std::string& text);
  void ClearOrg(uint16_t orgId);
  void ReplaceOrg(uint16_t oldId, uint16_t newId);
  // Player p (non-zero) and every member of faction f (non-zero) lose their
  // faction id, name and title.
  void ClearFaction(int32_t p, uint16_t f);
  // Two bytes, then 13-byte records: id (4) and a title with its length byte.
  void SetFactionTitles(const std::string& text);
  void MarkPlayers(const std::vector<int32_t>& ids);
  void UnmarkPlayers(const std::vector<int32_t>& ids);
  void MarkIfFlagged(int32_t id);

 private:
  std::array<std::unique_ptr<Tgk_Player>, Capacity> records_;
  int liveCount_ = 0;
  int highWater_ = 0;
};

// The known players; null outside the game.
extern Tgk_PlayerManager* PlayerRoster;
