// The constant vocabularies the game shows, read by index by the code that
// names them (skill numbers, map numbers, sect numbers and so on). Entries are
// the exact GBK texts that are drawn, blanks and numbering prefixes included.
//
// Two kinds of tables:
// - fixed tables (const): their texts are part of the program;
// - world-text tables: names and lines of the game's world. Their sizes are
//   fixed; some rows are part of the program (listed with each table), the
//   rest are filled at start-up by LoadWorldTexts from the world-text file and
//   stay empty without it.
// Several tables hold the same or nearly the same texts on purpose: each user
// reads its own. An index outside a table is the caller's fault; use .at()
// where the index comes from outside.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

template <size_t N>
using TextTable = std::array<std::string, N>;

// ---- Fixed tables ----
extern const TextTable<11> SkillMasterNames;  // the skill masters' refusal (169/52)
extern const TextTable<11> LifeSkillNames;   // by life-skill number
extern const TextTable<11> LifeSkillNames2;  // "打铁" in place of "炼铁"
extern const TextTable<11> LifeSkillNames3;  // the same as LifeSkillNames2
extern const TextTable<26> BasicSkillAndAttributeNames;
extern const TextTable<15> BasicSkillNames;
extern const TextTable<5> SiegeTimeSlots;  // separator: the degree sign
extern const TextTable<8> ShipClassNames;
extern const TextTable<5> ResistanceNames;
extern const TextTable<11> SkillMarks;
extern const TextTable<10> SkillRankTitles;
extern const TextTable<5> BonusLabels;
extern const TextTable<2> TokenNames;
extern const TextTable<6> ExperienceTierTexts;
extern const TextTable<4> MonsterKindNames;
extern const TextTable<12> DoubleHourNames;
extern const TextTable<10> ChineseNumerals;
extern const TextTable<10> ChineseNumerals2;
extern const TextTable<5> TimeUnitWords;
extern const TextTable<22> SymbolCharacters;
extern const TextTable<2> CurrencyNames;
extern const TextTable<8> ChatChannelNames;
extern const TextTable<4> SectManagementOptions;
extern const TextTable<5> SectRuleNames;
extern const TextTable<12> ChildMenuOptions;
extern const TextTable<6> PetErrandSkillNames;
extern const TextTable<3> StorageBoxNames;
extern const TextTable<6> WeaponCraftOptions;
extern const TextTable<2> HousePriceLabels;
extern const TextTable<4> OfflinePracticeLabels;
extern const TextTable<3> AncientWeaponNotices;
extern const TextTable<2> KillNoticeNames;
extern const TextTable<1> PastResultsQuery;
extern const TextTable<2> RewardWords;  // the reward notice: word 0, item, word 1
extern const TextTable<4> ConfessionResults;
// The pet's errands 1..6, three texts each: under way, done, failed.
extern const TextTable<18> PetErrandTexts;
// What the pet does while its owner works: row (work kind 0..9) x 11 + text
// number 0..10; shown after the pet's name. Empty cells stay empty.
extern const TextTable<110> PetWorkReactionTable;
// The resources a prospecting list offers, 30 per list in row order, ten
// lists one after the other: ores sun, moon, star; woods sun, moon, star;
// fish; seeds sun, moon, star (ProspectListIndex).
extern const TextTable<300> ProspectResourceNames;

// One house style (style numbers 1..20, in order).
struct Rqel_HomeStyle {
  std::string Name;
  uint8_t StyleNumber;
  uint8_t SizeClass;  // 2 large, 1 small (the number of floors)
  int32_t DownPayment;
  int32_t TotalPrice;
  int32_t HouseTax;
  int32_t LoanInstalment;
};
extern const std::array<Rqel_HomeStyle, 20> HomeStyleTable;

// ---- World-text tables (rows given by the program in brackets) ----
extern TextTable<51> RegionNames;
extern TextTable<16> VillageNames;
extern TextTable<462> MapNames;
extern TextTable<75> TravelDestinationNames;
// The captions over a teleporting character by effect kind 0..3: the arts
// of kinds 0, 1 and 3, the device of kind 2.
extern TextTable<4> TeleportCaptions;
extern TextTable<9> CaveNames;
extern TextTable<4> IslandNames;
extern TextTable<32> SectNames;  // [31] "江湖武学": no sect
extern TextTable<8> HeadquartersNames;
extern TextTable<8> HeadquartersShortNames;
extern TextTable<19> StationNames;
// The stops of each line in travel order, the first stop repeated at the end.
extern TextTable<10> LineStopNames1;
extern TextTable<10> LineStopNames2;
extern TextTable<12> LineStopNames3;
extern TextTable<12> LineStopNames4;
extern TextTable<3> LineStopNames5;
extern TextTable<3> LineStopNames6;
extern TextTable<6> LineNames;
// The short names of lines 1 and 2 in the timetable's run titles.
extern TextTable<2> CartLineShortNames;
extern TextTable<52> HeroNames;        // [0] "随机英雄"
extern TextTable<28> ConditionNames;   // [0] empty
extern TextTable<6> GuardianGodNames;
extern TextTable<13> ChatMenuEntries;  // [0..6] the chat channels, [7..11] menu entries
extern TextTable<29> OrganisationCommands;  // [0, 1, 27, 28]
// The place names of the 17 plot maps: villages 21000..21009 at 0..9,
// towns 22000..22006 at 10..16.
extern TextTable<17> PlotPlaceNames;
extern TextTable<6> PetShopOptions;         // [0, 5]
extern TextTable<13> SignboardNames;        // [0, 5, 6, 7, 12]
extern TextTable<4> FoodEffectNotices;
extern TextTable<17> EffectEndNotices;  // [15, 16] empty
extern TextTable<2> CareerPathOptions;
extern TextTable<120> MoveCodes;
// The names of the special moves, numbered group by group (see the
// martial-arts data's special-name rule).
extern TextTable<138> SpecialMoveNames;
// The item pop-up's poisons: [0] "物品毒" and seven poisons by number 1..8;
// the names of the five poison attributes 6211, 6212, 6216, 6218, 6220; the
// six attribute-weapon names by index 1..6.
extern TextTable<8> PoisonNames;
extern TextTable<5> PoisonAttributeNames;
extern TextTable<6> AttributeWeaponNames;
extern TextTable<12> ZodiacBlessings;  // [0] "『鼠』来珍宝", from the rat on
extern TextTable<22> LotteryWordCharacters;
extern TextTable<3> ConfessionNotices;
extern TextTable<3> CampNames;  // the three camps of the camp battles
extern TextTable<1> EraWord;    // the era's word before the world year
// The sect names by sect code 1..17 (SectNameOfCode).
extern TextTable<17> SectCodeNames;
// The verses shown character by character in the scored escort battle: one
// row per verse number, 15 characters.
extern TextTable<8> VerseLines;
// The sect's name of a sect code byte; empty for codes outside 1..17.
std::string SectNameOfCode(uint8_t code);
// The sect names of the ranking boards, written with spaced characters.
extern TextTable<16> SpacedSectNames;
// The places of the travel look-up list by category (the last category, all
// places, is TravelDestinationNames).
extern TextTable<21> PlaceTownNames;
extern TextTable<20> PlaceSectSeatNames;
extern TextTable<7> PlaceHeadquartersNames;
extern TextTable<8> PlaceCaveNames;
extern TextTable<14> PlaceFamousNames;
// The gift windows' samples: the flower's love phrases, the sky lantern's
// subjects and wishes.
extern TextTable<53> FlowerPhrases;
extern TextTable<26> LanternSubjects;
extern TextTable<102> LanternWishes;
// The hireable mercenaries' display names and explanations, by catalogue
// entry (kinds 43001..43010).
extern TextTable<10> MercenaryNames;
extern TextTable<10> MercenaryKindTexts;
// HeroTable: the hero NPCs 1..36 of the NPC-team tournament (index n - 1),
// each hero's name and the name of the hero's signature art.
extern TextTable<36> HeroTableNames;
extern TextTable<36> HeroTableArts;
// The event fights: the names of the 23 martial arts a poison mark of
// 169/43 names (index n - 1; all from the world-text file), the 19 effect
// texts of the battle kind 28 event and the 8 state labels over fighters
// (both given rows).
extern TextTable<23> ArtNameTable;
extern TextTable<19> EffectTexts;
extern TextTable<8> StateLabels;
// The titles of the 120 sounds of own martial arts (index n - 1), four
// double-byte characters each; all from the world-text file.
extern TextTable<120> ArtSoundTitles;
// The board event's boss announcements, by sub-code 133, 135, 136, 140,
// 141 (a boss casting an art), then 181 and 182 (a boss's invincibility
// starts and ends).
extern TextTable<7> BossAnnouncements;
// The header of the storage-box list by box number 0..2.
extern TextTable<3> StorageBoxHeaders;
// What follows the rescued player's name in a rescue's success notice (the
// jail keeper's place).
extern TextTable<1> JailRescueTexts;
// The refusals that name the sect begging (26) and asking alms (10) need.
extern TextTable<2> SectSkillRefusals;
// The costume list's figure names of categories 1..5 (6, 12, 13, 13 and 9
// entries), one category after the other: entry i of category c is at
// CostumeNameOffsets[c - 1] + i - 1.
extern TextTable<53> CostumeNames;
inline constexpr size_t CostumeNameOffsets[5] = {0, 6, 18, 31, 44};

// A world-text table as the loader sees it.
struct WorldTextTable {
  std::string_view Name;
  std::string* Entries;
  size_t Size;
  std::vector<size_t> FixedRows;  // rows the program gives; the file cannot change them
};
const std::vector<WorldTextTable>& WorldTextTables();

// The world-text file: text lines "TableName|index|text" (index from 0),
// scrambled as table_file::ScrambledLines with scramble::kWorldTextKey.
inline constexpr const char* kWorldTextFile = "dat\\WorldText.dat";

struct WorldTextLoadResult {
  bool Found = false;
  int Applied = 0;  // lines that set an entry
  int Skipped = 0;  // lines naming no table, a bad index or a fixed row, or malformed
};

// Empties every world-text entry that the program does not give, then fills
// entries from the file. A missing file leaves them empty (Found false). A
// file that exists but cannot be read throws FileError.
WorldTextLoadResult LoadWorldTexts(std::string_view fileName = kWorldTextFile);
// The same from the file's bytes (Found is set).
WorldTextLoadResult LoadWorldTextsFromBytes(const std::vector<uint8_t>& bytes);
