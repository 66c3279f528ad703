/*
 * Checks the program's global text tables in two ways. The ConstTexts tests read the built-in rows
 * as they stand: sizes, the rows where near-identical tables differ, raw GBK bytes and house
 * prices. The WorldTexts tests write a file into a temporary data folder, call LoadWorldTexts and
 * then look at the same global arrays. What one load puts there stays for the next test, and a
 * later load empties the file's rows again while keeping the rows the program gives itself.
 */
#include "res/const_texts.h"

#include <gtest/gtest.h>

#include "res/scramble_keys.h"
#include "table_fixture.h"

namespace {

// Gives two uppercase digits per byte, high half first, so the byte A1 becomes "A1". The loop
// variable is unsigned because a negative char shifted right would index before the start of
// digits.
std::string Hex(const std::string& s) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

TEST(ConstTexts, Sizes) {
  EXPECT_EQ(DoubleHourNames.size(), 12u);
  EXPECT_EQ(ChineseNumerals.size(), 10u);
  EXPECT_EQ(ChineseNumerals2.size(), 10u);
  EXPECT_EQ(MapNames.size(), 462u);
  EXPECT_EQ(SymbolCharacters.size(), 22u);
  EXPECT_EQ(HomeStyleTable.size(), 20u);
}

TEST(ConstTexts, NearCopiesDifferOnlyWhereTheyShould) {
  for (size_t i = 0; i < LifeSkillNames.size(); ++i) {
    // Equality is expected exactly when i is not 6, so the check fails both when another row
    // drifts apart and when row 6 becomes the same in both tables.
    EXPECT_EQ(LifeSkillNames[i] == LifeSkillNames2[i], i != 6) << i;
    EXPECT_EQ(LifeSkillNames2[i], LifeSkillNames3[i]) << i;
  }
  EXPECT_EQ(LifeSkillNames[6], "炼铁");
  EXPECT_EQ(LifeSkillNames2[6], "打铁");
  // The shorter bound is BasicSkillNames.size(); rows of the combined table beyond it are not
  // compared.
  for (size_t i = 0; i < BasicSkillNames.size(); ++i) {
    EXPECT_EQ(BasicSkillAndAttributeNames[i] == BasicSkillNames[i], i != 12) << i;
  }
  EXPECT_EQ(BasicSkillAndAttributeNames[12], "闪躲踪跃");
  EXPECT_EQ(BasicSkillNames[12], "闪躲纵跃");
  EXPECT_EQ(ChineseNumerals, ChineseNumerals2);
  EXPECT_EQ(ChineseNumerals[9], "十");
}

TEST(ConstTexts, EmptyEntriesWhereGiven) {
  EXPECT_EQ(EffectEndNotices[15], "");
  EXPECT_EQ(EffectEndNotices[16], "");
  EXPECT_EQ(ConditionNames[0], "");
  EXPECT_EQ(SectNames[31], "江湖武学");
  EXPECT_EQ(HeroNames[0], "随机英雄");
}

#if QZ_LITERALS_ARE_GBK
// The expected bytes hold only for GBK literals, hence the guard: 一 is D2 BB in GBK but E4 B8 80
// in UTF-8.
TEST(ConstTexts, GbkBytes) {
  struct Case {
    const std::string& text;
    const char* hex;
  };
  const Case cases[] = {
      {SiegeTimeSlots[0], "30303A3030A1E33031"},  // degree sign A1 E3, not a tilde
      {DoubleHourNames[0], "D7D3"},
      {ChineseNumerals[0], "D2BB"},
      {SymbolCharacters[5], "58"},
      {SymbolCharacters[21], "A1DD"},
      {SectRuleNames[0], "504B20D6B5"},  // the blank belongs to the text
  };
  // Only as many digits as the case gives are compared. The first case has 18 digits, so it covers
  // 9 of the slot's 12 bytes.
  for (const Case& c : cases) EXPECT_EQ(Hex(c.text).substr(0, std::string(c.hex).size()), c.hex);
  for (const auto& slot : SiegeTimeSlots) {
    // Five bytes of start time, two for the degree sign and five of end time make 12, which puts
    // the sign at offset 5.
    EXPECT_EQ(slot.size(), 12u);
    EXPECT_EQ(Hex(slot.substr(5, 2)), "A1E3");
  }
}
#endif

TEST(ConstTexts, HomeStyles) {
  struct Case {
    uint8_t style;
    const char* name;
    uint8_t size;
    int32_t down, total, tax, loan;
  };
  const Case cases[] = {
      {1, "村庄大房子", 2, 4000000, 9000000, 20000, 1000000},
      {6, "村庄小房子", 1, 3600000, 6000000, 12500, 500000},
      {8, "村庄大房子", 2, 4000000, 9000000, 20000, 1000000},
      {11, "村庄小房子", 1, 3600000, 6000000, 12500, 500000},
      {12, "城镇大房子", 2, 6000000, 20000000, 40000, 2600000},
      {16, "城镇小房子", 1, 5000000, 12000000, 25000, 1400000},
      {18, "城镇大房子", 2, 6000000, 20000000, 40000, 2600000},
      {20, "城镇小房子", 1, 5000000, 12000000, 25000, 1400000},
  };
  // Style numbers run from 1 without gaps, which the lookup by style - 1 below relies on: style 1
  // is row 0 and style 20 is row 19.
  for (size_t i = 0; i < HomeStyleTable.size(); ++i) EXPECT_EQ(HomeStyleTable[i].StyleNumber, i + 1);
  for (const Case& c : cases) {
    const auto& h = HomeStyleTable[c.style - 1u];
    // The cast makes a failure print the style as a number; a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(h.Name, c.name) << int(c.style);
    EXPECT_EQ(h.SizeClass, c.size) << int(c.style);
    EXPECT_EQ(h.DownPayment, c.down) << int(c.style);
    EXPECT_EQ(h.TotalPrice, c.total) << int(c.style);
    EXPECT_EQ(h.HouseTax, c.tax) << int(c.style);
    EXPECT_EQ(h.LoanInstalment, c.loan) << int(c.style);
  }
}

TEST(WorldTexts, LoadsEntriesAndKeepsGivenRows) {
  TableFolder folder;
  folder.Write(kWorldTextFile,
               databuilder::WorldTextFile({{"MapNames", 0, "地图0"},
                                           {"MapNames", 461, "地图461"},
                                           {"MapNames", 462, "past the end"},
                                           {"SectNames", 31, "changed"},  // a given row
                                           {"SectNames", 3, "门派3"},
                                           {"NoSuchTable", 0, "x"},
                                           {"ChatMenuEntries", 12, "世界频道"},
                                           {"CaveNames", 2, "a|b"}}));
  const WorldTextLoadResult r = LoadWorldTexts();
  EXPECT_TRUE(r.Found);
  // Applied are MapNames 0 and 461, SectNames 3, ChatMenuEntries 12 and CaveNames 2. Skipped are
  // the row past the end, the given row 31 and the unknown table.
  EXPECT_EQ(r.Applied, 5);
  EXPECT_EQ(r.Skipped, 3);
  EXPECT_EQ(MapNames[0], "地图0");
  EXPECT_EQ(MapNames[461], "地图461");
  EXPECT_EQ(MapNames[1], "");
  EXPECT_EQ(SectNames[31], "江湖武学");
  EXPECT_EQ(SectNames[3], "门派3");
  EXPECT_EQ(ChatMenuEntries[12], "世界频道");
  // Row 0 was not in the file, so the menu still shows the first channel's name.
  EXPECT_EQ(ChatMenuEntries[0], ChatChannelNames[0]);
  EXPECT_EQ(CaveNames[2], "a|b");  // the text may hold the separator

  // Without the file every entry the program does not give is empty again.
  std::filesystem::remove(DataDir + "dat/WorldText.dat");
  const WorldTextLoadResult none = LoadWorldTexts();
  EXPECT_FALSE(none.Found);
  EXPECT_EQ(MapNames[0], "");
  EXPECT_EQ(SectNames[31], "江湖武学");
}

TEST(WorldTexts, MalformedLinesAreSkipped) {
  TableFolder folder;
  const std::vector<std::string> lines = {"MapNames", "MapNames|", "MapNames||x", "MapNames|-1|x",
                                          "MapNames|1x|x", "MapNames|99999999999|x", "", "MapNames|5|"};
  const std::string file = table_file::WriteScrambledLines(lines, scramble::kWorldTextKey);
  folder.Write(kWorldTextFile, {file.begin(), file.end()});
  const WorldTextLoadResult r = LoadWorldTexts();
  // The one applied line is "MapNames|5|", because an empty text is valid. The blank line counts
  // neither as applied nor as skipped, so eight lines give 1 and 6.
  EXPECT_EQ(r.Applied, 1);
  EXPECT_EQ(r.Skipped, 6);
  // The tables outlive this test, so a load of a file that does not exist leaves the file's rows
  // empty for whatever runs next.
  LoadWorldTexts("dat\\none.dat");
}

TEST(WorldTexts, RegistryMatchesTheTables) {
  size_t total = 0;
  for (const auto& t : WorldTextTables()) {
    // A fixed row is an index the loader must leave alone, so it has to lie inside its table.
    for (size_t row : t.FixedRows) EXPECT_LT(row, t.Size) << t.Name;
    total += t.Size;
  }
  // With the gift samples, mercenary names and texts, the sect refusals, the carriage lines' short names and
  // the hero table's names and arts, the plot place names, the boss announcements
  // the storage-box headers, the jail's rescue texts, the costume names and the own arts' sound titles.
  // The pet's errand texts and work reactions and the prospecting resource names are the program's own tables.
  EXPECT_EQ(WorldTextTables().size(), 64u);
  // MapNames alone has 462 entries, so the sum over all tables must be larger.
  EXPECT_GT(total, 462u);
}

}  // namespace
