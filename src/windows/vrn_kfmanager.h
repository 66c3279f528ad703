// The martial-arts data: the names of the standard arts (dat\KFName.dat),
// their learn requirements (dat\KFLearn.dat), their attribute records
// (dat\KFAtr.dat), the special move names, the own self-made arts the server
// describes, and the rules that turn an art and a level into an animation
// grade. Nothing here talks to the server.
//
// Art ids by digit count: 4 a standard art, 6 a move of it (art x 100 +
// grade), 5 a self-made art, 7 a move of it; 550001..552915 special moves.
// Look-ups of 6- and 7-digit ids use id div 100.
#pragma once

#include "chars/gk_role.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kKFNameFile = "dat\\KFName.dat";
inline constexpr const char* kKFLearnFile = "dat\\KFLearn.dat";
inline constexpr const char* kKFAtrFile = "dat\\KFAtr.dat";

// One name record (35 bytes): art id, name (length byte + 30 bytes).
struct KFNameRecord {
  static constexpr size_t Size = 35;
  int32_t Id = 0;
  std::string Name;
};

// One learn-requirement record (86 bytes); see CheckLearnRequirements.
struct KFLearnRecord {
  static constexpr size_t Size = 86;
  uint16_t ArtId = 0;
  int16_t Sect = 0;         // 0 any sect
  uint8_t GenderRule = 0;   // 0 male, 1 female, 2 any (castration list), 3 castrated only, else none
  int16_t MinMorality = 0;  // good/evil range, attribute 69
  int16_t MaxMorality = 0;
  uint8_t ForbiddenSkill = 0;  // 73, 170 or 172 that must be 0; 0 none
  std::array<uint8_t, 3> SkillCodes{};
  std::array<uint8_t, 3> SkillLevels{};
  std::array<uint8_t, 2> BasicSkillCodes{};  // 1..15
  std::array<uint16_t, 2> BasicSkillLevels{};
  std::array<uint16_t, 3> RequiredArts{};
  std::array<uint16_t, 3> RequiredArtLevels{};
  std::array<uint8_t, 8> AttributeCodes{};
  std::array<int32_t, 8> AttributeValues{};
  int32_t ItemLow = 0;  // 0 no item required
  int32_t ItemHigh = 0;
};

// One attribute record (77 bytes); the battle rules, the battle screen, the
// map characters and the windows read the table by FindKFAtr's index.
struct KFAtrRecord {
  static constexpr size_t Size = 77;
  int32_t Id = 0;
  float GrowthA = 0;  // rounded: the walking-speed class of a light-foot art
  float GrowthB = 0;
  float GrowthC = 0;
  uint8_t Kind = 0;
  uint8_t Category1 = 0;  // 1..17; 0 none
  uint8_t Category2 = 0;
  uint8_t Category3 = 0;
  int16_t BattleCondition = 0;
  uint8_t WindowKind = 0;
  uint8_t StudyKind = 0;
  uint8_t ListFlag = 0;
};

// A self-made art as the server describes it (24 bytes).
struct SelfMadeArtRecord {
  static constexpr size_t Size = 24;
  uint16_t ArtId = 0;
  std::array<uint8_t, 4> Parts{};  // picture-part numbers
  uint8_t Base = 0;                // FindKFAtr's answer; the category is Base + 1
  uint8_t Sound = 0;               // 1..120
  std::string Name;                // up to 14 bytes
};

// The file images and readers. A reader throws ReadError naming the file for
// a short file (fewer whole records than its count).
namespace kfdata {
std::vector<uint8_t> NameFile(const std::vector<KFNameRecord>& records);
std::vector<uint8_t> LearnFile(const std::vector<KFLearnRecord>& records);
std::vector<uint8_t> AtrFile(const std::vector<KFAtrRecord>& records);
std::vector<KFNameRecord> ReadNames(const std::vector<uint8_t>& bytes, std::string_view fileName);
std::vector<KFLearnRecord> ReadLearn(const std::vector<uint8_t>& bytes, std::string_view fileName);
std::vector<KFAtrRecord> ReadAtr(const std::vector<uint8_t>& bytes, std::string_view fileName);
SelfMadeArtRecord ReadSelfMadeArt(const uint8_t* p);
}  // namespace kfdata

// The names of the 17 art categories (list index = category number - 1;
// 15 the special techniques, 16 the unique arts).
extern const std::array<const char*, 17> ArtCategoryNames;

// The animation grade rule of a standard art.
enum class ArtGradeRule : uint8_t { One, ThreeSteps, FiveSteps, Level50, Upto18, Upto8, Upto7, Art2618, Art2709, Art4071 };
ArtGradeRule GradeRuleOf(int32_t artId, bool own);

// The decimal digits of a non-negative id (0 has one).
int ArtIdDigits(int64_t id);

class Tgk_MrgFile;
class VRN_KFHandle;

// One slot of the move-animation table.
struct MoveAnimEntry {
  int32_t MoveId = -1;
  int32_t FighterKey = 0;
  int32_t Kind = -1;
  int32_t OwnerKey = 0;
};

// One entry of the state-show table: fighter key (0 free) and frame.
struct StateShowEntry {
  int32_t Key = 0;
  int32_t Frame = 0;
};

// One status of a battle fighter the stage machine lists.
struct FighterStatus {
  int32_t FighterId = 0;
  int16_t Kind = 0;
  int16_t Value = 0;
};

class VRN_KFManager {
 public:
  VRN_KFManager();
  ~VRN_KFManager();
  VRN_KFManager(const VRN_KFManager&) = delete;
  VRN_KFManager& operator=(const VRN_KFManager&) = delete;

  std::vector<KFNameRecord> Names;
  std::vector<KFLearnRecord> Learn;
  std::vector<KFAtrRecord> Records;  // the program-wide attribute table
  // The own self-made arts in the order the server sent them; the stage
  // machine keeps their count.
  std::vector<SelfMadeArtRecord> SelfMadeArts;
  // Other players' self-made arts by owner key 1..200 (index 0 unused),
  // filled by the stage machine; slots 10001..12400 of each owner.
  std::array<std::vector<SelfMadeArtRecord>, 201> OwnerSelfMadeArts;
  // Each owner's 140 short texts (at most 8 bytes; index 0 is entry 1),
  // made on the first text the server sends for the owner.
  static constexpr size_t OwnerArtTextCount = 140;
  std::array<std::vector<std::string>, 201> OwnerArtTexts;
  // Set by the command bar while a player teaches an art: the client then
  // checks no learn requirement.
  uint8_t LearningFromPlayer = 0;

  // Reads the three files under the data folder in the order names, learn
  // records, attribute records. A missing name file is silent; a missing
  // learn file shows "no KFLearn.dat" and every learn check passes; a
  // missing or short attribute file throws FileError naming it, which stops
  // start-up.
  void LoadFiles();

  // The display name of an art, a move or a special move; empty for an id
  // without one. An owner key in 1..200 selects another player's self-made
  // arts (the stage machine's table), any other value the own ones.
  std::string GetKFName(int32_t id, int32_t ownerKey = 0) const;
  static std::string GetSpecialMoveName(int32_t id);
  // The special-name number of a special move id, -1 for none.
  static int SpecialMoveNameIndex(int32_t id);
  bool IsKnownArtName(std::string_view name) const;
  int FindKFAtr(int32_t id) const;
  const KFAtrRecord* FindAtrRecord(int32_t id) const;
  double GetGrowthValue(int32_t artId, int32_t level) const;
  uint8_t GetAtrWindowKind(int32_t id) const;
  uint8_t GetAtrStudyKind(int32_t id) const;
  uint8_t GetAtrListFlag(int32_t id) const;
  static int32_t GetOwnArtLevel(int32_t artId);
  int32_t GetSelfMadeCategory(int32_t id) const;
  // The animation grade of the id at the level; level 0 is given back as 1.
  static int32_t GetMoveGrade(int32_t id, int32_t& level);
  static int32_t GetOwnMoveGrade(int32_t artId);
  // Empty when the own role may learn the art, else why not.
  std::string CheckLearnRequirements(int32_t artId) const;

  // ---- teaching between master and apprentice ----
  // The data below lives for the whole run and is never cleared: the
  // teaching windows and the master and apprentice messages share it.
  static constexpr size_t TeachCapacity = 65;
  // The teaching window edits only the first entries; the rest come only
  // from the server's list.
  static constexpr size_t TeachWindowEntries = 31;
  // One row of the master's teaching list: the working values and the
  // state at the last Confirm or server list.
  struct TeachingEntry {
    uint16_t ArtId = 0;
    uint16_t Level = 0;
    std::string Name;  // at most 18 bytes
    uint8_t Changed = 0;
    uint8_t Selected = 0;
    uint16_t SavedArtId = 0;
    uint16_t SavedLevel = 0;
    std::string SavedName;
    uint8_t SavedChanged = 0;
    uint8_t SavedSelected = 0;
    // An entry holding an art is taken even when its level fell to 0 and the
    // server sent no name with it.
    bool IsFree() const { return ArtId == 0 && Name.empty() && Level == 0; }
  };
  struct TeachingTable {
    // 0 until the server sent the list or introduction, or the window built
    // the default list.
    uint8_t Loaded = 0;
    std::string TeachingIntro;  // at most 100 bytes
    std::array<TeachingEntry, TeachCapacity> Entries{};
    uint8_t Count = 0;
  };
  TeachingTable TeachingList;
  // One art a master offers, as the apprentice sees it; the study window
  // of the own master reads the same entries.
  struct TeachEntry {
    uint16_t ArtId = 0;
    uint16_t Level = 0;
    std::string Name;  // at most 18 bytes
  };
  struct OfferTable {
    std::array<TeachEntry, TeachCapacity> Entries{};
    int32_t Count = 0;
  };
  OfferTable MasterOffer;
  // The own self-made arts' powers.
  struct SelfMadeArtPower {
    uint16_t ArtId = 0;
    uint8_t Power = 0;
  };
  std::array<SelfMadeArtPower, 16> SelfMadeArtPowers{};
  // The conditions an apprentice must meet to learn one taught art (art id
  // 0: the record is free); the field order is the conditions window's.
  static constexpr size_t ConditionFields = 26;
  struct LearnConditionsRecord {
    uint16_t ArtId = 0;
    std::array<int32_t, ConditionFields> Values{};
  };
  std::array<LearnConditionsRecord, 16> LearnConditions{};

  // The fill operations of the master and apprentice messages. Each stores
  // entry by entry and throws RangeError at the first bad one (a field cut
  // short, an entry past its table, a negative value): the message is then
  // logged and dropped, and the entries before it stay.
  // Pairs of art id and level (16-bit each) as the master's own list: pair
  // j becomes entry j, working and saved, and the count j + 1; a 66th pair
  // stops the list. The loaded flag is set after the last pair.
  void FillTeachingList(std::string_view body);
  // The master's own introduction (at most 100 bytes); the loaded flag is
  // set.
  void FillTeachingIntro(std::string_view text);
  // Pairs of art id and level as a master's offer, from entry 0; the count
  // is the number stored so far; a 66th pair stops the list.
  void FillMasterOffer(std::string_view body);
  // Art id, then pairs of field index (0..25) and 32-bit value (not
  // negative); stored in the first free record, which takes the art, or,
  // with none free, in record 0 under its own art.
  void FillLearnConditions(std::string_view body);
  // Records of art id (16-bit) and power byte, from the first; a
  // seventeenth stops the list.
  void FillSelfMadeArtPowers(std::string_view body);
  // The power of a self-made art, -1 when the server gave none.
  int32_t PowerOfSelfMadeArt(uint16_t artId) const;
  // Basic-art index 0..14 to art id: 8001 + index, but 13 is 8015 and 14
  // is 8014; and back (-1 for an id that is no basic art).
  static uint16_t BasicArtId(int32_t index);
  static int32_t BasicArtIndex(int32_t artId);

  // ---- move animations ----
  static constexpr int32_t MoveAnimSlots = 2000;
  // The move-script archives dat\KKF.dat (1), dat\KKF2.dat .. dat\KKF10.dat
  // (2..10) and the move-picture archives pic\KongFu.mrg (1), pic\KongFu2.mrg
  // .. pic\KongFu9.mrg (2..9); null where the file is missing.
  std::array<std::unique_ptr<Tgk_MrgFile>, 11> ScriptArchives;
  std::array<std::unique_ptr<Tgk_MrgFile>, 10> PictureArchives;
  std::array<MoveAnimEntry, MoveAnimSlots> MoveAnims{};
  int32_t MoveAnimWritePos = 0;
  int32_t HandleCount = 1;
  std::vector<std::unique_ptr<VRN_KFHandle>> Handles;  // slot i plays Handles[i]
  std::array<StateShowEntry, 500> StateShowEntries{};
  // Playback: the speed factor (10 normal, smaller faster), the fighters'
  // statuses and the fighter whose status applies.
  int32_t SpeedFactor = 10;
  std::vector<FighterStatus> StatusList;
  int32_t StatusFighterId = 0;
  // The test speed of setting\Setting.ini ([KongFuFSPLV] Test_KongFuFSPLV),
  // taken when the archives open: 0 without the file, -1 (the status speed
  // stays in force) for a value outside 0..255 and before the archives open.
  int32_t TestSpeed = -1;
  // Move pictures shown: the per-character move-effects switch, special
  // option 12 ("武功光影") of the settings; on without a settings object.
  // Off, only animations whose first picture is "160" and the always-shown
  // moves draw.
  bool MoveEffectsOn() const;

  // Opens the archives under the data folder and reads the test speed.
  void OpenMoveArchives();
  // The picture archives in look-up order: KongFu2, 9, 8, 7, 6, 5, 4, 3, KongFu.
  std::vector<Tgk_MrgFile*> PictureSearchOrder() const;
  static int32_t GetAnimMoveId(int32_t moveId);
  static int32_t AdjustAttackKind(int32_t moveId, int32_t attackKind);
  // The slot of the keys, or -1 after storing them at the write position.
  int32_t FindMoveAnimSlot(int32_t moveId, int32_t fighterKey, int32_t ownerKey);
  std::array<std::string, 4> GetSelfMadePictureNames(int32_t artId, int32_t ownerKey) const;
  // Loads (or finds) the animation of the move; the slot 0..1999, and the
  // attack kind the move's kind gives (other kinds leave it unchanged).
  int32_t LoadMoveAnim(int32_t moveId, int32_t& attackKind, int32_t fighterKey, int32_t ownerKey);
  // Battle end: every slot and handle forgotten, the picture cache cleared.
  void ClearMoveAnims();
  VRN_KFHandle* MoveAnim(int32_t slot) const;
  // One step of the slot's animation from source to target; true when it
  // ended (the slot is then rewound).
  bool PlayMoveAnim(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t slot);
  bool PlayMoveAnimOnMap(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t slot, int32_t unused = 0);
  void SetSpeedFromStatus(int32_t fighterId);
  static bool IsOnScreen(int32_t x, int32_t y) { return x >= -200 && x <= 800 && y >= -200 && y <= 600; }
  // The speed factor a frame step uses: the test speed when set, else the
  // status speed.
  int32_t EffectiveSpeed() const { return TestSpeed >= 0 ? TestSpeed : SpeedFactor; }

 private:
  const KFAtrRecord* StandardAtr(int32_t id) const;
};

// Made at the first initialisation of the drawing device; null before.
extern VRN_KFManager* KFData;
// PrivilegedAccount (the own role's, chars/gk_role.h): missing move archives
// are reported when they are opened.
