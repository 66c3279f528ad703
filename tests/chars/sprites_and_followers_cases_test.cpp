// Cases for the sprite engine's files, caches and part codes, the figure
// draws and the eight-bit frame picture, and for the followers of a map
// character.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "chars/follower_texts.h"
#include "chars/gk_car.h"
#include "chars/gk_horse.h"
#include "chars/mainrole.h"
#include "chars/vy_airlightmanager.h"
#include "chars/vy_pet.h"
#include "chars/npc_fixture.h"
#include "chars/tsabmem8bit.h"
#include "res/gk_memsur.h"
#include "chars_fixture.h"
#include "creature_fixture.h"
#include "scoped_items.h"
#include "sprite_fixture.h"
#include "stage/gk_gameset.h"
#include "support/bytes.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Pins down exact limits and table values of the sprite engine, the creatures, the carts, mounts
// and pets that follow a character, and the sky lanterns. The sprite tests write a small data
// folder, create the engine on it and read back colours whose high byte is a tag, so a pixel tells
// which archive entry or palette was used. The creature and follower tests set the shared clock
// and the owner's state, run an update or ask for the draw style, and compare the fields. Many
// tests are tables whose neighbouring rows lie on both sides of a limit. Rows often run on the
// same objects, so state left by one row is reset or overwritten before the next.
constexpr uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>(r * 2048 + g * 32 + b); }

// ---- palette files ----

TEST(SpriteEngineFilesCases, PaletteFilesLoadInTheirFixedOrder) {
  SpriteFolder folder;
  // Added out of order; girl02.pal is not a name the engine reads.
  for (auto [file, name] : {std::tuple{"role\\girl14.pal", "F14"}, {"role\\boy15.pal", "D15"},
                            {"role\\girl09.pal", "E09"}, {"role\\boy03.pal", "C03"},
                            {"role\\boy02.pal", "R02"}, {"role\\girl08.pal", "B08"},
                            {"role\\girl04.pal", "A04"}, {"role\\girl3.pal", "A3"},
                            {"role\\girl2.pal", "A2"}, {"role\\girl.pal", "G0"},
                            {"role\\girl02.pal", "XX"}, {"role\\boy01.pal", "R01"}})
    folder.AddPaletteRecord(file, name, 1);
  // Create writes the files from a map sorted by name, so neither the order of adding nor that of
  // writing can produce the order expected below.
  Tmainrole& e = folder.Create();
  std::vector<std::string> names;
  for (int32_t i = 0; i < e.PaletteCount(); ++i) names.push_back(e.Palette(i).Name);
  // The order is neither by name nor by number: girl, girl2, girl3, girl04 and girl08 come first,
  // then the boy files, and girl09 and girl14 last. Palette indices follow from it, and so does
  // which record wins when a name occurs twice.
  EXPECT_EQ(names, (std::vector<std::string>{"G0", "A2", "A3", "A04", "B08", "R01", "R02", "C03", "D15", "E09",
                                             "F14"}));
}

TEST(SpriteEngineFilesCases, ARemainderIsOverwrittenByTheNextFile) {
  SpriteFolder folder;
  std::vector<uint8_t> first = databuilder::BuildRolePaletteFile({{"AAAAAA", {}}});
  // 100 bytes are too few for a further record. They must neither count as a palette nor shift the
  // records of the file read next.
  first.resize(first.size() + 100, 0xEE);
  folder.Write("role\\girl2.pal", first);
  databuilder::RolePalette second;
  second.name = "BBBBBB";
  // One colour deep inside the record shows that the second file was read from its right start,
  // which the name alone would show less surely.
  second.colours[0][7] = 0x1234;
  folder.Write("role\\girl3.pal", databuilder::BuildRolePaletteFile({second}));
  Tmainrole& e = folder.Create();
  // Create adds girl.pal, boy01.pal and boy02.pal as files without records, so the two written by
  // hand are the only palettes.
  ASSERT_EQ(e.PaletteCount(), 2);
  EXPECT_EQ(e.Palette(0).Name, "AAAAAA");
  EXPECT_EQ(e.Palette(1).Name, "BBBBBB");
  EXPECT_EQ(e.Palette(1).Colours[0][7], 0x1234);
}

// ---- entries and archives ----

class SpriteEngineCacheCases : public ::testing::Test {
 protected:
  SpriteFolder folder;
  // The tag of the frames loaded for a sprite, or -1 if no archive has them. Palette entry 1 is
  // the colour of direction 0, frame 0, and carries the tag in its high byte.
  int32_t SpriteTag(int32_t id, int32_t action) {
    const int32_t s = folder.engine->GetSpriteFrames(id, action, 0);
    if (s < 0) return -1;
    return TagOf(folder.engine->Sprites().Slots[static_cast<size_t>(s)].Palette[1]);
  }
};

TEST_F(SpriteEngineCacheCases, EntryNamesAreFoundWhateverTheirCase) {
  folder.AddTagged("role\\boy03.mrg", "ROLE\\M30000.CP2", 1);
  folder.AddTagged("role\\NPC.mrg", "Role\\10023S.Cp", 2);
  Tmainrole& e = folder.Create();
  // Figure 3 with action 2 asks for m30000.cp2, and sprite 10023 with action 2 for 10023s.cp; the
  // entries were stored in other letter case.
  EXPECT_GE(e.GetBodyFrames(3, 2, 0, 0), 0);
  EXPECT_EQ(SpriteTag(10023, 2), 2);
}

TEST_F(SpriteEngineCacheCases, SpriteArchivesAreSearchedInTheirOrder) {
  // Each pair holds the same entry; the first archive of the search wins.
  const std::vector<std::pair<const char*, const char*>> pairs = {
      {"role\\npc11.mrg", "role\\NPC08.mrg"},  {"role\\NPC08.mrg", "role\\NPC06.mrg"},
      {"role\\NPC06.mrg", "role\\npc09.mrg"},  {"role\\npc09.mrg", "role\\npc07.mrg"},
      {"role\\npc07.mrg", "role\\NPC05.mrg"},  {"role\\NPC03.mrg", "role\\NPC02.mrg"},
      {"role\\NPC02.mrg", "role\\NPC.mrg"},    {"role\\NPC.mrg", "role\\npc12.mrg"},
      {"role\\npc12.mrg", "role\\npc10.mrg"},  {"role\\npc10.mrg", "role\\npc13.mrg"},
      {"role\\npc13.mrg", "pic\\npc14.mrg"},   {"pic\\npc14.mrg", "role\\npc15.mrg"},
      {"role\\npc21.mrg", "role\\npc22.mrg"},  {"role\\npc22.mrg", "role\\npc101.mrg"},
      {"role\\npc101.mrg", "role\\npc102.mrg"}, {"role\\npc102.mrg", "role\\npc23.mrg"},
      {"role\\npc32.mrg", "role\\npc33.mrg"},
  };
  // Each pair has an id of its own, so no other archive can answer for it. The archive that should
  // win gives tag 1 and the one searched later tag 2.
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::string name = "role\\" + std::to_string(20000 + i) + "w.cp";
    folder.AddTagged(pairs[i].second, name, 2);
    folder.AddTagged(pairs[i].first, name, 1);
  }
  // Figure and mount archives hold no numbered sprites.
  folder.AddTagged("role\\Horse.mrg", "role\\30000w.cp", 3);
  // These two archives do hold an entry of the right name, so the -1 below means that they are not
  // searched for numbered sprites.
  folder.AddTagged("role\\boy01.mrg", "role\\30001w.cp", 3);
  folder.Create();
  for (size_t i = 0; i < pairs.size(); ++i)
    EXPECT_EQ(SpriteTag(static_cast<int32_t>(20000 + i), 1), 1) << pairs[i].first << " before " << pairs[i].second;
  EXPECT_EQ(SpriteTag(30000, 1), -1);
  EXPECT_EQ(SpriteTag(30001, 1), -1);
}

TEST_F(SpriteEngineCacheCases, RidingActionsOfTheFirstFiguresComeFromTheMountArchive) {
  folder.AddTagged("role\\Horse.mrg", "role\\m10000.cp8", 1);
  folder.AddTagged("role\\boy01.mrg", "role\\m10000.cp8", 2);
  folder.AddTagged("role\\Horse.mrg", "role\\g20000.cp9", 3);
  folder.AddTagged("role\\Horse.mrg", "role\\m60000.cp8", 4);
  folder.AddTagged("role\\boy06.mrg", "role\\m60000.cp8", 5);
  Tmainrole& e = folder.Create();
  // The tag of the body frames found, or -1. Figures from 128 on use the g entries: 129 is g20000,
  // as 129 - 127 = 2.
  auto tag = [&](uint8_t figure, int32_t action) {
    const int32_t s = e.GetBodyFrames(figure, action, 0, 0);
    return s < 0 ? -1 : TagOf(e.Bodies().Slots[static_cast<size_t>(s)].Palette[1]);
  };
  // Both archives hold m10000.cp8; tag 1 is the mount archive's and tag 2 the figure's own.
  EXPECT_EQ(tag(1, 8), 1);
  EXPECT_EQ(tag(129, 9), 3);
  EXPECT_EQ(tag(6, 8), 5);  // figure 6 keeps its own archive
}

TEST_F(SpriteEngineCacheCases, PartPaletteIsTheFirstRecordOfItsName) {
  folder.AddTagged("role\\boy02.mrg", "role\\m2MA01.cp1", 3);
  folder.AddTagged("role\\boy02.mrg", "role\\m2PA01.cp1", 3);
  // Takes palette index 0, since boy01.pal is read before boy02.pal. Index 0 can then be told from
  // the index of a record that was really found.
  folder.AddPaletteRecord("role\\boy01.pal", "ZZZZZZ", 10);
  folder.AddPaletteRecord("role\\boy02.pal", "M2MA01", 40);
  // The same name again in a file read later: its tag 50 must not appear.
  folder.AddPaletteRecord("role\\boy03.pal", "M2MA01", 50);
  folder.AddItem(500, "MA0100", "MA0100");
  folder.AddItem(501, "PA0100", "PA0100");
  Tmainrole& e = folder.Create();
  int32_t variant = -1;
  // Code MA0100 on figure 2 gives the entry m2MA01 and the palette record M2MA01 with variant 0.
  const int32_t ma = e.GetPartFrames(2, 1, 500, 0, variant);
  ASSERT_GE(ma, 0);
  EXPECT_EQ(e.Palette(e.Parts().Slots[static_cast<size_t>(ma)].PaletteIndex).Colours[0][1], TagColour(40, 0, 0));
  const int32_t pa = e.GetPartFrames(2, 1, 501, 0, variant);
  ASSERT_GE(pa, 0);
  EXPECT_EQ(e.Parts().Slots[static_cast<size_t>(pa)].PaletteIndex, 0);  // no record of that name
  // The search can be repeated for a loaded slot under another name; it writes the index it finds
  // into that slot.
  e.FindPartPalette(pa, "M2MA01");
  EXPECT_EQ(e.Palette(e.Parts().Slots[static_cast<size_t>(pa)].PaletteIndex).Colours[0][1], TagColour(40, 0, 0));
}

TEST_F(SpriteEngineCacheCases, FigureFourLoadsWalkForAttackOfMbParts) {
  folder.AddTagged("role\\boy04.mrg", "role\\m4MB01.cp2", 1);
  folder.AddTagged("role\\boy04.mrg", "role\\m4MA01.cp3", 2);
  folder.AddItem(10, "", "MB0100");
  folder.AddItem(11, "", "MA0100");
  Tmainrole& e = folder.Create();
  int32_t v = 0;
  const int32_t mb = e.GetPartFrames(4, 3, 10, 0, v);
  ASSERT_GE(mb, 0);
  // Action 3 was asked for, but the slot records the action whose file was loaded, and for MB that
  // is m4MB01.cp2.
  EXPECT_EQ(e.Parts().Slots[static_cast<size_t>(mb)].Action, 2);
  EXPECT_GE(e.GetPartFrames(4, 3, 11, 0, v), 0);  // MA keeps its action
}

TEST_F(SpriteEngineCacheCases, FreeingASlotReturnsItsBytes) {
  folder.AddTagged("role\\NPC.mrg", "role\\10001w.cp", 1, {1, 10, 10});
  folder.AddTagged("role\\NPC.mrg", "role\\10002w.cp", 2, {1, 5, 4});
  Tmainrole& e = folder.Create();
  const int32_t a = e.GetSpriteFrames(10001, 1, 0);
  const int32_t b = e.GetSpriteFrames(10002, 1, 0);
  // Slots are filled one after the other, so freeing the second leaves the first in place.
  ASSERT_EQ(b, a + 1);
  const int32_t before = e.Sprites().Total;
  e.FreeSpriteSlot(b);
  EXPECT_EQ(e.Sprites().Slots[static_cast<size_t>(b)].Id, 0);
  EXPECT_EQ(e.Sprites().Slots[static_cast<size_t>(b)].Size, 0);
  // 20 is one frame of 5 x 4 at a byte per pixel. The entry holds eight directions, but the slot
  // is charged for one.
  EXPECT_EQ(e.Sprites().Total, before - 20);
  e.FreeSpriteSlot(b);  // an empty slot changes nothing
  EXPECT_EQ(e.Sprites().Total, before - 20);
}

// ---- part codes ----

TEST(PartCodeCases, FallBackToTheOtherCodeAndDefaults) {
  // A code is a prefix of four characters and a variant of two digits: MC0402 is MC04, variant 2.
  // AddItem takes the female code first, then the male one.
  SpriteFolder folder;
  folder.AddItem(200, "MC0402", "");      // female only
  folder.AddItem(201, "", "PB0203");      // male only
  folder.AddItem(202, "PC0203", "WB0304");
  folder.AddItem(203, "WE0405", "MB0301");
  Tmainrole& e = folder.Create();
  // Figures from 128 on read the female code and lower ones the male code. The default rule turns
  // the number in the prefix into 01 and the variant into 0: PC0203 becomes PA01 on figure 146,
  // while figure 135 keeps PC02 with variant 3. If the figure's own code is empty, the other one
  // is taken unchanged, even on figures that have a default.
  struct Case {
    uint16_t item;
    uint8_t figure;
    const char* prefix;
    int variant;
  } cases[] = {
      {200, 5, "MC04", 2},    // the other code is taken without the default rule
      {200, 1, "MC04", 2},
      {201, 146, "PB02", 3},
      {201, 131, "PB02", 3},
      {202, 146, "PA01", 0},  // defaults on 146..151, 20..25, 5, 131
      {202, 151, "PA01", 0},
      {202, 20, "WB01", 0},
      {202, 25, "WB01", 0},
      {202, 135, "PC02", 3},
      {202, 9, "WB03", 4},
      {203, 131, "WE01", 0},
      {203, 5, "MA01", 0},
      {203, 24, "MA01", 0},
      {203, 150, "WE01", 0},
      {203, 128, "WE04", 5},
  };
  for (const Case& c : cases) {
    // Start values that no case expects, so a call that leaves either output untouched fails.
    std::string prefix = "?";
    int32_t variant = -1;
    e.PartCodeOf(c.item, c.figure, prefix, variant);
    EXPECT_EQ(prefix, c.prefix) << c.item << " on " << int(c.figure);
    EXPECT_EQ(variant, c.variant) << c.item << " on " << int(c.figure);
  }
}

// ---- figure draws ----

class FigureDrawCases : public ::testing::Test {
 protected:
  static constexpr int kSize = 400;
  FigureDrawCases() { target.SetSize(kSize, kSize); }
  // Colour 0 counts as not drawn when the picture is read back, so clearing to 0 removes the
  // traces of the draw before.
  void Clear() { std::fill(target.Pixels, target.Pixels + kSize * kSize, uint16_t{0}); }
  std::map<uint16_t, DrawnArea> Drawn() const {
    return DrawnAreas([this](int x, int y) { return target.Pixels[y * kSize + x]; }, kSize, kSize);
  }
  // Takes the first colour with the tag, which is enough because one draw shows a single frame of
  // an entry.
  DrawnArea AreaOfTag(int tag) const {
    for (const auto& [c, a] : Drawn())
      if (TagOf(c) == tag) return a;
    // A tag that was not drawn gives the default area with left and top at 1 << 30, so a
    // comparison of positions fails instead of passing by chance.
    return {};
  }
  SpriteFolder folder;
  Tgk_PlainPic target;
};

TEST_F(FigureDrawCases, LiftOfEachFigureAtBothSizes) {
  folder.AddTagged("role\\boy01.mrg", "role\\m10000.cp1", 1, {1, 8, 8});
  folder.AddTagged("role\\boy03.mrg", "role\\m30000.cp1", 3, {1, 8, 8});
  folder.AddTagged("role\\boy04.mrg", "role\\m40000.cp1", 4, {1, 8, 8});
  folder.AddTagged("role\\girl02.mrg", "role\\g20000.cp1", 5, {1, 8, 8});
  folder.AddTagged("role\\girl03.mrg", "role\\g30000.cp1", 6, {1, 8, 8});
  folder.AddTagged("role\\girl04.mrg", "role\\g40000.cp1", 7, {1, 8, 8});
  folder.Create();
  struct Case {
    uint8_t figure;
    // full is the lowering in pixels at full size and small the one at 3/4, cut to a whole number:
    // 6 gives 4, 9 gives 6 and 10 gives 7.
    int tag, full, small;
  } cases[] = {{1, 1, 0, 0}, {3, 3, 6, 4}, {4, 4, 9, 6}, {129, 5, 9, 6}, {130, 6, 10, 7}, {131, 7, 0, 0}};
  for (const Case& c : cases) {
    // 65534 in the first place draws the bare body entry, so no items or part palettes are needed.
    std::array<uint16_t, 3> worn{65534, 0, 0};
    Clear();
    folder.engine->DrawBattleFigure(200, 200, 0, 0, 1, 0, 0, 0, target, worn, 0, 4, 1, c.figure, nullptr);
    // A figure stands 56 px above its point at full size and 42 at 3/4. Figure 3 is therefore at
    // 200 - 56 + 6 = 150 here and at 200 - 42 + 4 = 162 on the map.
    EXPECT_EQ(AreaOfTag(c.tag).top, 200 - 56 + c.full) << int(c.figure);
    Clear();
    folder.engine->DrawMapFigure(200, 200, 0, 0, 1, 0, 0, 0, target, worn, 0, 4, 1, c.figure, nullptr);
    EXPECT_EQ(AreaOfTag(c.tag).top, 200 - 42 + c.small) << int(c.figure) << " at 3/4";
  }
}

TEST_F(FigureDrawCases, DirectionOutsideTheEightIsFour) {
  folder.AddTagged("role\\boy01.mrg", "role\\m10000.cp1", 1);
  folder.Create();
  for (int32_t direction : {8, 9, -1, 100}) {
    std::array<uint16_t, 3> worn{65534, 0, 0};
    Clear();
    folder.engine->DrawBattleFigure(200, 200, 0, 0, 1, 0, 0, 0, target, worn, 0, direction, 1, 1, nullptr);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u) << direction;
    // The colour itself holds the direction, so this reads which of the entry's eight was drawn.
    EXPECT_EQ(DirectionOf(drawn.begin()->first), 4) << direction;
  }
}

TEST_F(FigureDrawCases, AVariantAboveFiveDrawsNoLayer) {
  // The entry's own palette has tag 0. The expected 105 can therefore come only from the palette
  // record, which gives 100 + variant.
  folder.AddTagged("role\\boy01.mrg", "role\\m1MA01.cp1", 0, {1, 4, 4});
  folder.AddPaletteRecord("role\\boy01.pal", "M1MA01", 100);
  folder.AddItem(1, "MA0106", "MA0106");
  folder.AddItem(2, "MA0105", "MA0105");
  folder.Create();
  // A record has the variants 0 to 5. Item 2 asks for 5 and gets tag 105; item 1 asks for 6, and
  // -1 stands for an empty picture.
  for (auto [item, tag] : {std::pair{uint16_t{1}, -1}, {uint16_t{2}, 105}}) {
    std::array<uint16_t, 3> worn{item, 0, 0};
    Clear();
    folder.engine->DrawBattleFigure(200, 200, 0, 0, 1, 0, 1, 0, target, worn, 0, 4, 1, 1, nullptr);
    const auto drawn = Drawn();
    if (tag < 0) {
      EXPECT_TRUE(drawn.empty()) << item;
    } else {
      ASSERT_EQ(drawn.size(), 1u);
      EXPECT_EQ(TagOf(drawn.begin()->first), tag);
    }
  }
}

TEST(FigureTablesCases, MerchantSpritesAndLayerOrder) {
  const std::pair<int, int> merchants[] = {
      {11, 10598},  {12, 10599},  {13, 10602},  {14, 10603},  {15, 10604},  {16, 10605},
      {17, 10606},  {18, 10607},  {138, 10600}, {139, 10601}, {140, 10608}, {141, 10609},
      {142, 10610}, {143, 10611}, {144, 10612}, {145, 10613}, {250, 10571}, {1, 1},
  };
  // The last row is a figure without a merchant sprite: it gets its own number back.
  for (auto [figure, sprite] : merchants) EXPECT_EQ(Tmainrole::MerchantSpriteId(figure), sprite) << figure;
  // These figures swap the two middle layers. The facing makes no difference in either group.
  for (uint8_t f : {3, 9, 128, 135})
    for (int32_t d : {0, 7}) EXPECT_EQ(Tmainrole::FigureLayerOrder(f, d), (std::array<int32_t, 4>{0, 2, 1, 3}));
  for (uint8_t f : {1, 2, 20, 146, 151})
    for (int32_t d : {0, 5}) EXPECT_EQ(Tmainrole::FigureLayerOrder(f, d), (std::array<int32_t, 4>{0, 1, 2, 3}));
}

// ---- tint tables and tint numbers ----

TEST(TintTableCases, EveryTableOnWhiteAndOnAMidColour) {
  // The tables have to be filled before they are read.
  TintTables.Fill();
  // White: L = 93, R = 31, G = 63. Mid colour (10, 20, 5): L = 25, R = 8, G = 17.
  const uint16_t white = Rgb(31, 63, 31), mid = Rgb(10, 20, 5);
  // A tint depends on the brightness L, which adds red, half of green and blue: 10 + 20 / 2 + 5 =
  // 25, and a third of it is the R of 8. Many tables use whole parts or two thirds of R and G: 42
  // is 63 * 2 / 3 and 11 is 17 * 2 / 3.
  struct Case {
    int table;
    uint16_t onWhite, onMid;
  } cases[] = {
      {1, Rgb(31, 0, 0), Rgb(8, 0, 0)},     {2, Rgb(0, 63, 0), Rgb(0, 17, 0)},
      {3, Rgb(0, 42, 31), Rgb(0, 11, 8)},   {4, Rgb(31, 63, 0), Rgb(8, 17, 0)},
      {5, Rgb(31, 0, 31), Rgb(8, 0, 8)},    {6, Rgb(0, 63, 31), Rgb(0, 17, 8)},
      {7, Rgb(31, 63, 31), Rgb(8, 17, 8)},  {8, Rgb(31, 42, 21), Rgb(8, 11, 5)},
      {9, Rgb(31, 42, 0), Rgb(8, 11, 0)},   {21, Rgb(31, 27, 26), Rgb(10, 7, 6)},
      {22, Rgb(31, 63, 20), Rgb(8, 17, 5)}, {23, Rgb(0, 42, 20), Rgb(0, 11, 5)},
      {24, Rgb(31, 27, 0), Rgb(8, 7, 0)},   {25, Rgb(0, 42, 13), Rgb(0, 11, 3)},
      {26, Rgb(21, 0, 0), Rgb(5, 0, 0)},    {27, Rgb(0, 42, 0), Rgb(0, 11, 0)},
      {28, Rgb(0, 63, 31), Rgb(0, 17, 8)},
  };
  for (const Case& c : cases) {
    ASSERT_NE(TintTables.Table(c.table), nullptr);
    EXPECT_EQ(TintTables.Table(c.table)[white], c.onWhite) << "table " << c.table;
    EXPECT_EQ(TintTables.Table(c.table)[mid], c.onMid) << "table " << c.table;
  }
  // These numbers have a table, so a caller gets no null pointer, but it turns white into 0, which
  // is the colour of an empty pixel.
  for (int t : {10, 11, 15, 20, 29, 30, 40}) {
    ASSERT_NE(TintTables.Table(t), nullptr) << t;
    EXPECT_EQ(TintTables.Table(t)[white], 0) << t;
  }
}

TEST(TintTableCases, FullSizeTintNumbers) {
  TintTables.Fill();
  Tsabmem8bit pic;
  pic.SetCapacity(16, 16);
  uint16_t palette[256] = {};
  palette[1] = Rgb(31, 63, 31);
  // All 16 pixels use palette entry 1, so whatever is visible has one single colour and the count
  // shows the pattern.
  const std::vector<uint8_t> f(16, 1);
  // Checkered tints use the table ten below their number: 15 takes 5 and 31 takes 21. Tint 20 is
  // checkered in the plain colour. 30 and 39 leave nothing visible, as tables 30 and 29 turn the
  // white to 0.
  struct Case {
    int tint;
    bool checker;
    int table;  // 0: plain colour; -1: nothing visible
  } cases[] = {
      {5, false, 5},  {9, false, 9},   {15, true, 5},  {19, true, 9},  {20, true, 0},
      {22, false, 22}, {30, false, -1}, {31, true, 21}, {38, true, 28}, {39, true, -1},
  };
  for (const Case& c : cases) {
    pic.Expand(0, 0, c.tint, palette, f.data(), 4, 4, 0);
    int visible = 0;
    uint16_t colour = 0;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        if (pic.Pixel(x, y) != 0) {
          ++visible;
          colour = pic.Pixel(x, y);
        }
    if (c.table < 0) {
      EXPECT_EQ(visible, 0) << "tint " << c.tint;
      continue;
    }
    // The checker pattern leaves out every second pixel: 8 of the 16 stay.
    EXPECT_EQ(visible, c.checker ? 8 : 16) << "tint " << c.tint;
    EXPECT_EQ(colour, c.table == 0 ? palette[1] : TintTables.Table(c.table)[palette[1]]) << "tint " << c.tint;
  }
}

// ---- numbered sprites ----

class SpriteDrawCases : public FigureDrawCases {
 protected:
  // The order of the arguments differs from DrawSprite, which takes the drop before the shadow
  // kind.
  void Sprite(int32_t id, int32_t direction, uint8_t shadowKind, uint8_t drop = 0, int32_t y = 200) {
    Clear();
    folder.engine->DrawSprite(200, y, drop, shadowKind, 1, 1, 0, 0, target, 0, direction, 1, id, nullptr);
  }
};

TEST_F(SpriteDrawCases, GroundShadowsByKindAndId) {
  // The tag is id % 100 + 1, so 20707 gives 8 and 41192 gives 93. Ids 20001 and 20701 share tag 2,
  // which does no harm as they are never drawn together.
  for (int id : {20001, 20701, 20706, 20707, 42021, 41192, 41193, 41194})
    folder.AddTagged("role\\NPC.mrg", "role\\" + std::to_string(id) + "w.cp", id % 100 + 1);
  // The common shadow has tag 90, and the figure shadows 66002 to 66004 have tags 75 to 77.
  folder.AddTagged("role\\NPC.mrg", "role\\65005.cp", 90);
  for (int k = 0; k < 3; ++k) folder.AddTagged("role\\NPC.mrg", "role\\6600" + std::to_string(2 + k) + ".cp", 75 + k);
  folder.Create();
  struct Place {
    int tag, left, top;
  };
  const struct {
    int32_t id, direction;
    uint8_t shadowKind, drop;
    std::vector<Place> expected;
    // Only 42021 needs another y: it is drawn 288 px above its point, so from y 200 it would lie
    // at -88, outside the picture. From 390 it lies at 102.
    int32_t y = 200;
  } cases[] = {
      // Figure shadows 66002 and 66004 at y - 52 + 70 and + 72.
      {20001, 4, 1, 0, {{75, 200, 218}, {2, 200, 148}}},
      {20001, 4, 3, 0, {{77, 200, 220}, {2, 200, 148}}},
      // Remainders 1..6 of 20700 take the common shadow; 7 does not.
      {20701, 4, 0, 3, {{90, 196, 135}, {2, 200, 148}}},
      {20706, 4, 0, 0, {{90, 196, 132}, {7, 200, 148}}},
      {20707, 4, 0, 0, {{8, 200, 132}}},
      {42021, 4, 0, 0, {{22, 200, 390 - 288}}, 390},
      {41192, 4, 0, 0, {{93, 200, 160}}},
      {41193, 4, 0, 0, {{94, 200, 186}}},
      {41194, 4, 0, 0, {{95, 200, 192}}},
  };
  // The two rows with the common shadow also show what the drop does: with 3 the shadow is at 135
  // instead of 132, while the sprite stays at 148.
  for (const auto& c : cases) {
    Sprite(c.id, c.direction, c.shadowKind, c.drop, c.y);
    for (const Place& p : c.expected) {
      const DrawnArea a = AreaOfTag(p.tag);
      EXPECT_EQ(a.left, p.left) << c.id << " dir " << c.direction << " tag " << p.tag;
      EXPECT_EQ(a.top, p.top) << c.id << " dir " << c.direction << " tag " << p.tag;
    }
    // One colour per expected place, so a shadow that should not be there fails the row even
    // though no place is listed for it.
    EXPECT_EQ(Drawn().size(), c.expected.size()) << c.id << " dir " << c.direction;
  }
}

// ---- creatures ----

using CreatureCases = CreatureWorldTest;

TEST_F(CreatureCases, ServerCodesOnTheOwnCharacterRestartTheEngagePause) {
  Tgk_Hunter& h = Creature(0);
  Tgk_Man& other = *MapCharacters->GetByIndex(MapCharacters->AddMan(4321));
  other.SetPosition(h.X + 200, h.Y);
  // A value the clock does not have, so any restart of the pause would show.
  h.EngageTick = 5;
  // The clock moves before the codes are sent, so a tick set by this call differs from one left by
  // an earlier call.
  FrameNow += 100;
  h.SetState(1, 4321);  // another character: the pause stays
  EXPECT_EQ(h.Target, &other);
  EXPECT_EQ(h.EngageTick, 5u);
  // Giving up a target other than the own character clears Target but leaves the pause alone as
  // well.
  h.SetState(3, 0);
  EXPECT_EQ(h.EngageTick, 5u);
  EXPECT_EQ(h.Target, nullptr);

  Own().SetPosition(h.X + 200, h.Y);
  FrameNow += 100;
  // The same code aimed at the own character starts the pause and shortens the animation interval
  // from 120 to 90.
  h.SetState(1, Own().Id);
  EXPECT_EQ(h.State, Tgk_Hunter::Chasing);
  EXPECT_EQ(h.Target, &Own());
  EXPECT_EQ(h.FrameInterval, 90);
  EXPECT_EQ(h.EngageTick, FrameNow);
  FrameNow += 100;
  // Code 3 ends the chase: it restarts the pause again and brings the slow interval back.
  h.SetState(3, 0);
  EXPECT_EQ(h.EngageTick, FrameNow);
  EXPECT_EQ(h.Target, nullptr);
  EXPECT_EQ(h.FrameInterval, 120);
  EXPECT_EQ(h.State, Tgk_Hunter::Idle);

  h.SetState(1, Own().Id);
  // Moved off its home by hand, so the check can see that code 4 puts the creature back there.
  h.X += 40;
  FrameNow += 100;
  h.SetState(4, 0);
  EXPECT_EQ(h.X, h.HomeX);
  // The walking target returns together with the place; otherwise the creature would set off again
  // at once.
  EXPECT_EQ(h.TargetX, h.HomeX);
  EXPECT_EQ(h.EngageTick, FrameNow);
  EXPECT_EQ(h.Target, nullptr);
  EXPECT_EQ(h.State, Tgk_Hunter::Idle);

  h.SetState(1, Own().Id);
  // Code 0 takes the creature out of play. The target has to go with it, so that no inactive
  // creature keeps pointing at a character.
  h.SetState(0, 0);
  EXPECT_EQ(h.Target, nullptr);
  EXPECT_EQ(h.Active, 0);
}

TEST_F(CreatureCases, CatchAndLossDistancesAreStrict) {
  // Each axis is measured alone. A chaser catches below 60 (59 does, 60 does not) and lets go
  // above 800 (801 does, 800 does not).
  const struct {
    int32_t dx, dy;
    uint8_t state;
  } cases[] = {{60, 0, Tgk_Hunter::Chasing}, {0, -59, Tgk_Hunter::Caught}, {800, 0, Tgk_Hunter::Chasing},
               {0, -801, Tgk_Hunter::Released}, {-3001, 0, Tgk_Hunter::Released}};
  for (const auto& c : cases) {
    Tgk_Hunter& h = Creature(0);
    // Sends the creature home and out of the state the row before ended in, so every row starts
    // the chase from the same place.
    h.SetState(4, 0);
    Own().SetPosition(h.X + c.dx, h.Y + c.dy);
    h.SetState(1, Own().Id);
    FrameNow += 1;
    CreatureList->UpdateAll();
    EXPECT_EQ(h.State, c.state) << c.dx << "," << c.dy;
    // Throws away what this row sent, so it does not pile up for the next one.
    Drain();
  }
}

TEST_F(CreatureCases, AttackIsRefusedOnceCaughtFightingOrGone) {
  // The attacks are made in cursor mode 2.
  cursor.Mode = 2;
  Tgk_Hunter& h = Creature(1);
  for (uint8_t state : {Tgk_Hunter::Caught, Tgk_Hunter::Fighting, Tgk_Hunter::Gone}) {
    h.State = state;
    h.Attack();
    EXPECT_EQ(h.State, state);
  }
  // Three refused attacks report nothing, so the single line counted below belongs to the accepted
  // one.
  EXPECT_EQ(HappenLines(7), 0);
  h.State = Tgk_Hunter::Chasing;
  h.Attack();
  EXPECT_EQ(h.State, Tgk_Hunter::Caught);
  EXPECT_EQ(HappenLines(7), 1);
}

TEST_F(CreatureCases, TheFullResetOfAChaserKeepsItWhereItStands) {
  Tgk_Hunter& h = Creature(0);
  Own().SetPosition(h.X + 300, h.Y);
  h.SetState(1, Own().Id);
  // Away from home, to tell this reset from state code 4, which would move the creature back.
  h.X += 20;
  FrameNow += 50;
  CreatureList->ResetAll();
  EXPECT_EQ(h.State, Tgk_Hunter::Idle);
  EXPECT_EQ(h.X, h.HomeX + 20);
  // The target is set to the present place, so the idle creature does not walk on to where it was
  // heading.
  EXPECT_EQ(h.TargetX, h.X);
  EXPECT_EQ(h.Target, nullptr);
  EXPECT_EQ(h.FrameInterval, 120);
  EXPECT_EQ(h.EngageTick, FrameNow);
}

TEST_F(CreatureCases, TheAnimationStepsAfterItsIntervalAndWraps) {
  Tgk_Hunter& h = Creature(0);
  h.SetState(2, 0);  // fighting: nothing but the animation moves
  h.Frame = 7;
  h.FrameTick = FrameNow;
  // Exactly one interval is not enough; the step needs more than 120 ms.
  Step(120);
  EXPECT_EQ(h.Frame, 7);
  Step(5);
  EXPECT_EQ(h.Frame, 0);
  // The tick moves on by the interval and not to the present time. Of the 125 ms that passed, 5
  // are left over and count towards the next step, so the speed does not drift with the frame
  // rate.
  EXPECT_EQ(h.FrameTick, FrameNow - 5);
}

TEST_F(CreatureCases, ListCapacityAndLookUps) {
  EXPECT_EQ(CreatureList->IndexOfId(1), 1);
  EXPECT_EQ(CreatureList->IndexOfId(77), -1);
  EXPECT_EQ(CreatureList->GetByIndex(-1), nullptr);
  EXPECT_EQ(CreatureList->GetByIndex(CreatureList->Count), nullptr);
  // Count serves as the next id, so the added ids do not collide with each other. Every Add has to
  // succeed until the list is full.
  while (CreatureList->Count < Tgk_HunterManager::Capacity)
    ASSERT_GE(CreatureList->Add(static_cast<uint16_t>(CreatureList->Count), 6, 0), 0);
  EXPECT_EQ(CreatureList->Add(9999, 6, 0), -1);
  EXPECT_EQ(CreatureList->Count, 3200);
}

TEST_F(CreatureCases, CollectionEdgesOfTheView) {
  // Leaves creature 0 as the only one that can be collected, so the draw count is 1 or 0.
  Creature(1).Active = 0;
  const int32_t x = Creature(0).X, y = Creature(0).Y;
  // Measured from the view's corner, a creature is collected on ground maps from -45 to 844 across
  // and from 0 to 629 down. In scene kind 1 the limits are -60 to 859 and 0 to 659. At vx = x + 45
  // the creature lies at -45 and is in; at x + 46 it is out.
  const struct {
    uint8_t kind;
    int32_t vx, vy;
    bool in;
  } cases[] = {
      {0, x + 45, y, true},      {0, x + 46, y, false},      {0, x - 844, y, true},  {0, x - 845, y, false},
      {0, x, y + 1, false},      {0, x, y - 629, true},      {0, x, y - 630, false}, {1, x + 60, y, true},
      {1, x + 61, y, false},     {1, x - 859, y, true},      {1, x - 860, y, false}, {1, x, y - 659, true},
      {1, x, y - 660, false},    {1, x, y + 1, false},
  };
  for (const auto& c : cases) {
    GameScene->SceneKind = c.kind;
    // The count goes up with each collected creature, so it has to start at 0 for every row.
    MapView->ClearDrawList();
    CreatureList->CollectForDrawing(c.vx, c.vy);
    EXPECT_EQ(MapView->DrawCount, c.in ? 1 : 0) << int(c.kind) << " at " << c.vx - x << "," << c.vy - y;
  }
  GameScene->SceneKind = 0;
}

// ---- carts and followers ----

TEST(FollowerKindCases, TypeOfEachKindRange) {
  // Most rows are the first or last kind of a range or its neighbour outside, where the type is
  // -1. From 51019 the types rise from 3 to 6, and from 51283 they fall from 6 back to 3. Kind
  // 51501 stands alone.
  const std::pair<int32_t, int32_t> cases[] = {
      {10119, 8}, {27018, 8}, {38041, 8}, {38050, 8}, {38083, 8}, {38374, 8}, {38458, 8}, {38554, 8},
      {56011, 8}, {56323, 8}, {56410, 8}, {56322, -1}, {43000, -1}, {43001, 7}, {43010, 7}, {43011, -1},
      {47036, -1}, {47037, 1}, {47060, 1}, {47061, 2}, {47072, 2}, {47073, -1}, {47084, -1}, {47085, 0},
      {47090, 0}, {47091, -1}, {47114, -1}, {47115, 1}, {47130, 1}, {47131, 2}, {47138, 2}, {47139, -1},
      {47146, -1}, {47147, 0}, {47160, 0}, {47161, 2}, {47162, -1}, {51018, -1}, {51019, 3}, {51030, 3},
      {51031, 4}, {51042, 4}, {51043, 5}, {51054, 5}, {51055, -1}, {51203, -1}, {51204, 6}, {51209, 6},
      {51210, -1}, {51282, -1}, {51283, 6}, {51296, 6}, {51297, 5}, {51304, 5}, {51305, 4}, {51312, 4},
      {51313, 3}, {51320, 3}, {51321, -1}, {51501, 5}, {51500, -1}, {58999, -1}, {59000, 9}, {59100, 9},
      {59101, -1},
  };
  for (auto [kind, type] : cases) EXPECT_EQ(Tgk_Car::CartTypeOf(kind), type) << kind;
}

class FollowerCases : public CharsTest {
 protected:
  FollowerCases() {
    // The texts are shared by the whole program, so they are reset before and after each test.
    // Each text set here names its table and index: a follower called B24 shows which row was
    // read.
    ResetGameFollowerTexts();
    FollowerTexts& t = GameFollowerTexts();
    for (int32_t i = 0; i < 36; ++i) t.SetText(FollowerTexts::EscortNamesB, i, "B" + std::to_string(i));
    for (int32_t i = 0; i < 24; ++i) t.SetText(FollowerTexts::EscortNamesC, i, "C" + std::to_string(i));
    for (int32_t i = 0; i < 20; ++i) t.SetText(FollowerTexts::EscortNamesA, i, "A" + std::to_string(i));
    for (int32_t i = 0; i < 4; ++i) t.SetText(FollowerTexts::PassengerTitles, i, "T" + std::to_string(i));
    // Random values queued by another test would be taken by the first follower that asks for one.
    FollowerRandom().Queued.clear();
    Own().SetPosition(1000, 1000);
    Own().MapNumber = 1000;
    scene.MapNumber = 1000;
  }
  ~FollowerCases() override {
    FollowerRandom().Queued.clear();
    ResetGameFollowerTexts();
  }
};

TEST_F(FollowerCases, NamesComeFromTheTableOfTheKind) {
  // Convoy names count from the first kind of their range: 47061 - 47037 = 24 gives B24. The
  // second A range goes on after the first, so 47147 is A6; 47161 takes C21 outside any count.
  // Passengers take their type less 3: kind 51054 has type 5 and is T2.
  const std::pair<int32_t, const char*> cases[] = {
      {47037, "B0"},  {47060, "B23"}, {47061, "B24"}, {47072, "B35"}, {47115, "C0"},  {47130, "C15"},
      {47131, "C16"}, {47138, "C23"}, {47161, "C21"}, {47085, "A0"},  {47090, "A5"},  {47147, "A6"},
      {47160, "A19"}, {51019, "T0"},  {51313, "T0"},  {51031, "T1"},  {51312, "T1"},  {51054, "T2"},
      {51297, "T2"},  {51501, "T2"},  {51204, "T3"},  {51296, "T3"},  {43005, ""},
  };
  for (auto [kind, name] : cases) {
    Tgk_Car car(&Own());
    car.SetKind(kind);
    EXPECT_EQ(car.Name, name) << kind;
  }
  // The ten kinds 43001 to 43010 take their sprites from the table in order.
  for (int32_t k = 0; k < 10; ++k) {
    Tgk_Car car(&Own());
    car.SetKind(43001 + k);
    EXPECT_EQ(car.SpriteId, kMercenarySprites[k]) << k;
  }
  // The sprite follows the type, not the single kind. Types 0 and 1 share 42101, and types 5 and 6
  // share 10398.
  const std::pair<int32_t, int32_t> sprites[] = {{47130, 42101}, {47131, 42102}, {47090, 42101}, {51019, 10517},
                                                 {51031, 10382}, {51043, 10398}, {51204, 10398}};
  for (auto [kind, sprite] : sprites) {
    Tgk_Car car(&Own());
    car.SetKind(kind);
    EXPECT_EQ(car.SpriteId, sprite) << kind;
  }
}

TEST_F(FollowerCases, ValuableEscortKinds) {
  // The type is not enough to decide this: 51204 and 51283 both have type 6, but only the second
  // is valuable. 51051 is the one valuable kind among its neighbours.
  const std::pair<int32_t, bool> cases[] = {
      {47084, false}, {47085, true},  {47090, true},  {47091, false}, {47146, false}, {47147, true},
      {47161, true},  {47162, false}, {51050, false}, {51051, true},  {51052, false}, {51501, false},
      {51204, false}, {51282, false}, {51283, true},  {51296, true},  {51297, false}, {47037, false},
  };
  for (auto [kind, valuable] : cases) {
    Tgk_Car car(&Own());
    car.SetKind(kind);
    EXPECT_EQ(car.IsValuableEscort(), valuable) << kind;
  }
}

TEST_F(FollowerCases, TheBubbleLastsTwoSeconds) {
  Tgk_Car car(&Own());
  car.SetKind(51019);
  car.PlaceAt(100, 100);
  car.Say("line");
  EXPECT_EQ(car.BubbleOffsetX, -83);
  EXPECT_EQ(car.BubbleOffsetY, -118);
  EXPECT_EQ(car.BubbleShown, 1);
  EXPECT_EQ(car.BubbleStartTick, FrameNow);
  const uint32_t t0 = FrameNow;
  // At exactly 2000 ms the line still stands; the first update after that clears both the flag and
  // the text.
  At(t0 + 2000);
  car.Update();
  EXPECT_EQ(car.BubbleText, "line");
  At(t0 + 2001);
  car.Update();
  EXPECT_EQ(car.BubbleShown, 0);
  EXPECT_EQ(car.BubbleText, "");
}

TEST_F(FollowerCases, FollowersHideForTheirOwnersState) {
  Tgk_Man& other = Man(40);
  other.MapNumber = 1000;
  other.AttachCart(51019);
  other.AttachEscort(43001, "m");
  other.AttachThird(59000);
  Tgk_Car& passenger = *other.Cart;
  Tgk_Car& merc = *other.Escort;
  Tgk_Car& companion = *other.Third;
  // The starting point: with nothing set on the owner the follower is drawn, so each DrawNone
  // below has just one cause.
  ASSERT_EQ(passenger.DrawStyle(), Tgk_Car::DrawSmall);
  // Just came into view: shown 2000 ms after the hold-off tick.
  other.HoldOff = 1;
  other.HoldOffTick = FrameNow - 1999;
  EXPECT_EQ(passenger.DrawStyle(), Tgk_Car::DrawNone);
  // The limit itself counts as over: 1999 ms hides the follower and 2000 ms shows it.
  other.HoldOffTick = FrameNow - 2000;
  EXPECT_EQ(passenger.DrawStyle(), Tgk_Car::DrawSmall);
  other.HoldOff = 0;
  other.StatusCode = 10;
  EXPECT_EQ(passenger.DrawStyle(), Tgk_Car::DrawNone);
  other.StatusCode = 0;
  // The own character's map decides here, not the owner's, which stays at 1000 throughout. The
  // first and last map of the range hide the follower; 17091 no longer does.
  for (uint16_t map : {17011, 17090}) {
    Own().MapNumber = map;
    EXPECT_EQ(passenger.DrawStyle(), Tgk_Car::DrawNone) << map;
  }
  Own().MapNumber = 17091;
  EXPECT_EQ(passenger.DrawStyle(), Tgk_Car::DrawSmall);
  Own().MapNumber = 1000;
  // An owner in a carriage hides the escort and the third follower but not the cart.
  other.CarriageId = 2;
  EXPECT_EQ(merc.DrawStyle(), Tgk_Car::DrawNone);
  EXPECT_EQ(companion.DrawStyle(), Tgk_Car::DrawNone);
  EXPECT_EQ(passenger.DrawStyle(), Tgk_Car::DrawSmall);
  other.CarriageId = 0;
  EXPECT_EQ(merc.DrawStyle(), Tgk_Car::DrawSmall);
  // Other scene kinds draw nothing.
  scene.SceneKind = 2;
  EXPECT_EQ(passenger.DrawStyle(), Tgk_Car::DrawNone);
  scene.SceneKind = 0;
}

TEST_F(FollowerCases, ValuableConvoysAndCarriagesBlinkOnGroundMaps) {
  Tgk_Man& other = Man(41);
  other.MapNumber = 1000;
  // IsValuableEscort does not decide the blinking alone: it is false for 51204, which blinks all
  // the same.
  for (int32_t kind : {47085, 51204}) {
    other.AttachCart(kind);
    // Taken anew for each kind, because AttachCart may put another object in Cart.
    Tgk_Car& car = *other.Cart;
    // The whole seconds decide: 101000 / 1000 = 101 is odd and drawn solid, while 102000 to 102999
    // give 102, which is even and see-through.
    At(101000);
    EXPECT_EQ(car.DrawStyle(), Tgk_Car::DrawSmall) << kind << " odd second";
    At(102000);
    EXPECT_EQ(car.DrawStyle(), Tgk_Car::DrawSmallSeeThrough) << kind << " even second";
    At(102999);
    EXPECT_EQ(car.DrawStyle(), Tgk_Car::DrawSmallSeeThrough) << kind;
  }
  // On scene maps the valuable carriage is drawn, the valuable convoy is not.
  scene.SceneKind = 1;
  other.AttachCart(51204);
  // The clock still stands in an even second, so the solid style shows that nothing blinks on
  // scene maps.
  EXPECT_EQ(other.Cart->DrawStyle(), Tgk_Car::DrawFull);
  other.AttachCart(47085);
  EXPECT_EQ(other.Cart->DrawStyle(), Tgk_Car::DrawNone);
  scene.SceneKind = 0;
}

TEST_F(FollowerCases, TheLabelColourFollowsTheEscortCondition) {
  // A full value of 100 makes the carried item's extra byte a percentage.
  ScopedItems items({{47037, 40, 1, 100}});
  // Above two thirds the label is green, above one third yellow and below that red: 67 and 66 lie
  // around the first limit, 34 and 33 around the second. White means that the role carries no such
  // item.
  const struct {
    int extra;  // -1: the item is not carried
    uint16_t colour;
  } cases[] = {{-1, 0xFFFF}, {90, 0x07E0}, {67, 0x07E0}, {66, 0xFFE0}, {34, 0xFFE0}, {33, 0xF800}, {0, 0xF800}};
  for (const auto& c : cases) {
    InventoryPage& p = role.Pages[4];
    if (c.extra < 0) {
      // An empty page is the case without the item. The entry written by another row may stay in
      // the array, as Length ends the search before it.
      p.Length = p.Count = 0;
    } else {
      p.Entries[0] = InventoryEntry{47037, 1, static_cast<uint8_t>(c.extra), 1, 0, 0};
      p.Length = p.Count = 1;
    }
    // Attached again for each row, so the colour is worked out on a new follower and not left from
    // the row before.
    Own().AttachCart(47037);
    Own().Cart->DrawLabel();
    EXPECT_EQ(Own().Cart->NameColour, c.colour) << c.extra;
  }
}

// ---- mounts ----

TEST_F(FollowerCases, EachMountKindTakesItsRow) {
  const struct {
    int32_t kind;
    const char* name;
    int32_t food, speed, sprite;
  } cases[] = {{0, "汗血宝马", 1400, 55, 20581}, {1, "流云马", 800, 50, 20582},  {2, "乌孙马", 1000, 45, 20583},
               {3, "黄鬃马", 1200, 35, 20584},   {4, "飞影马", 1400, 40, 20585}, {5, "大宛马", 1600, 30, 20586}};
  for (const auto& c : cases) {
    // Figure 1 rides the plain sprite, 20581 + kind, so the shift tested further down does not mix
    // in.
    Own().SetFigure(1);
    Own().Mount(c.kind);
    ASSERT_NE(Own().Horse, nullptr);
    const Tgk_Horse& h = *Own().Horse;
    EXPECT_EQ(h.Name, c.name) << c.kind;
    EXPECT_EQ(h.Food, c.food) << c.kind;
    // A new mount starts fully fed.
    EXPECT_EQ(h.FoodMax, c.food) << c.kind;
    EXPECT_EQ(h.TableSpeed, c.speed) << c.kind;
    EXPECT_EQ(h.SpriteId, c.sprite) << c.kind;
    EXPECT_EQ(h.NameColour, 0xFFFF);
    EXPECT_EQ(h.X, Own().X);
  }
  // Figures 6..8 and 132..134 ride the sprite six ids further.
  const std::pair<uint8_t, int32_t> figures[] = {{5, 20583}, {6, 20589}, {8, 20589}, {9, 20583},
                                                 {131, 20583}, {132, 20589}, {134, 20589}, {135, 20583}};
  // All rows use mount kind 2, so 20583 is the plain sprite and 20583 + 6 = 20589 the shifted one.
  // Figures 5, 9, 131 and 135 lie just outside the two ranges.
  for (auto [figure, sprite] : figures) {
    Own().SetFigure(figure);
    Own().Mount(2);
    EXPECT_EQ(Own().Horse->SpriteId, sprite) << int(figure);
  }
}

TEST_F(FollowerCases, MountsHideForTheirOwnersState) {
  Tgk_Man& other = Man(42);
  other.MapNumber = 1000;
  other.SetFigure(146);
  other.Mount(1);
  Tgk_Horse& h = *other.Horse;
  EXPECT_TRUE(h.Shown()) << "led, the horse is drawn for every figure";
  // Figure 146 hides the horse only while riding, so Riding has to be set before the figure
  // matters.
  other.Riding = 1;
  EXPECT_FALSE(h.Shown()) << "figure 146 carries its horse";
  // A figure whose horse is drawn apart is needed for the rest; with 146 the checks below would be
  // false for the wrong reason.
  other.SetFigure(2);
  EXPECT_TRUE(h.Shown());
  other.StatusCode = 10;
  EXPECT_FALSE(h.Shown());
  other.StatusCode = 0;
  other.CarriageId = 1;
  EXPECT_FALSE(h.Shown());
  other.CarriageId = 0;
  // The horse is hidden in these scene kinds even though its owner rides on the same map.
  for (int32_t kind : {1, 6, 8}) {
    scene.SceneKind = kind;
    EXPECT_FALSE(h.Shown()) << kind;
  }
  scene.SceneKind = 0;
  EXPECT_TRUE(h.Shown());
}

TEST_F(FollowerCases, ARiddenMountStaysUnderItsRider) {
  Own().Mount(3);
  Tgk_Horse& h = *Own().Horse;
  Own().RideOn();
  ASSERT_EQ(h.State, 3);
  // The rider is moved without telling the horse. Its place and facing have to come from the owner
  // in the next update.
  Own().SetPosition(1234, 800);
  Own().Direction = 6;
  At(FrameNow + 20);
  h.Update();
  EXPECT_EQ(h.X, 1234);
  EXPECT_EQ(h.Y, 800);
  EXPECT_EQ(h.Direction, 6);
  Own().RideOff();
  EXPECT_EQ(h.State, 0);
  // After the dismount the target is the horse's own place, so it stays where it was left instead
  // of walking off to an old target.
  EXPECT_EQ(h.TargetX, h.X);
}

TEST_F(FollowerCases, TheDismountRequestAndTheMountRequestBytes) {
  Own().Mount(0);
  Tgk_Horse& h = *Own().Horse;
  // Takes away what was sent so far, so the lists below hold just the requests under test.
  Drain();
  h.SendDismount();
  EXPECT_EQ(Drain(), std::vector<std::string>{B({159, 2, 2})});
  // Standing on the owner already: the request goes at once, and once.
  h.PlaceAt(Own().X, Own().Y);
  h.WalkToOwner();
  EXPECT_EQ(h.State, 2);
  At(FrameNow + 20);
  h.Update();
  // The second update finds the horse still beside its owner and must stay silent, or the request
  // would go out in every frame.
  At(FrameNow + 20);
  h.Update();
  EXPECT_EQ(Drain(), std::vector<std::string>{B({159, 2, 1})});
  // A new approach clears the flag.
  h.WalkToOwner();
  EXPECT_EQ(h.RideRequestSent, 0);
  At(FrameNow + 20);
  h.Update();
  EXPECT_EQ(Drain(), std::vector<std::string>{B({159, 2, 1})});
}

// ---- pets ----

TEST(PetKindCases, SpriteBubbleAndSidesOfTheKindTable) {
  const struct {
    int32_t kind, sprite, bubbleY;
  } rows[] = {{52001, 20504, -110}, {52002, 20502, -108}, {52003, 20500, -88},  {52004, 20501, -55},
              {52005, 20503, -108}, {52006, 20505, -98},  {52007, 20506, -78},  {52008, 20511, -110},
              {52009, 20507, -110}, {52010, 20508, -110}, {52011, 20509, -130}, {52012, 20510, -110},
              {52013, 20512, -110}, {52014, 20513, -88},  {52015, 20514, -110}, {52016, 20515, -110},
              {52017, 20516, -110}, {52018, 20517, -110}, {52019, 20518, -78}};
  for (const auto& r : rows) {
    // Zeroed in every pass, so a value from the row before can't stand in for one that was not
    // written.
    int32_t sprite = 0, ox = 0, oy = 0, oz = 0, by = 0;
    ASSERT_TRUE(Tvy_Pet::KindPlace(r.kind, 0, 0, sprite, ox, oy, oz, by)) << r.kind;
    EXPECT_EQ(sprite, r.sprite) << r.kind;
    EXPECT_EQ(by, r.bubbleY) << r.kind;
  }
  // The scene kind changes the height: on side 1 kind 52006 stands at -60 on ground maps and at
  // -20 in kind 1. The side mostly turns the sign of ox, but not always with the same size: 52013
  // has 23 on one side and -25 on the other.
  const struct {
    int32_t kind, sceneKind, side, ox, oy, oz;
  } sides[] = {
      {52001, 2, 1, -20, -45, 10},  // kinds other than 1, 6, 8 count as ground
      {52001, 8, 1, -20, -17, 10},  {52006, 0, 0, 25, 15, 25},    {52006, 1, 1, -25, -20, 25},
      {52006, 0, 1, -25, -60, 25},  {52007, 0, 0, 15, -26, 40},   {52007, 8, 0, 15, 5, 25},
      {52007, 0, 1, -15, -80, 40},  {52009, 6, 1, -20, -17, 10},  {52009, 8, 1, -20, -50, 10},
      {52009, 0, 0, 20, 5, 10},     {52012, 1, 1, -25, -17, -10}, {52012, 0, 0, 30, -30, -10},
      {52013, 0, 0, 23, -35, 20},   {52013, 1, 1, -20, -35, 20},  {52013, 0, 1, -25, -35, 20},
      {52015, 0, 1, -20, -18, 10},  {52017, 0, 1, -20, -58, 10},  {52017, 1, 1, -20, -30, 10},
      {52017, 8, 1, -20, -45, 10},  {52019, 6, 0, 30, 20, 25},    {52019, 0, 0, 15, -25, 40},
      {52003, 1, 1, -15, -15, 15},  {52003, 0, 1, -15, -50, 15},
  };
  for (const auto& c : sides) {
    int32_t sprite = 0, ox = 0, oy = 0, oz = 0, by = 0;
    ASSERT_TRUE(Tvy_Pet::KindPlace(c.kind, c.sceneKind, c.side, sprite, ox, oy, oz, by)) << c.kind;
    EXPECT_EQ(ox, c.ox) << c.kind << "/" << c.sceneKind << "/" << c.side;
    EXPECT_EQ(oy, c.oy) << c.kind << "/" << c.sceneKind << "/" << c.side;
    EXPECT_EQ(oz, c.oz) << c.kind << "/" << c.sceneKind << "/" << c.side;
  }
  int32_t sprite = 0, ox = 0, oy = 0, oz = 0, by = 0;
  // The kind just below the table is refused through the return value.
  EXPECT_FALSE(Tvy_Pet::KindPlace(52000, 0, 0, sprite, ox, oy, oz, by));
}

TEST(PetKindCases, MoodOfTheCondition) {
  // The steps are 0 to 24, 25 to 49, 50 to 75 and 76 to 100. Above 100 the second argument comes
  // back, so the 9 passed here stands for the mood the pet already had.
  const std::pair<int32_t, int32_t> cases[] = {{0, 3},  {24, 3},  {25, 4},  {49, 4},  {50, 0},
                                               {75, 0}, {76, 2},  {100, 2}, {101, 9}, {255, 9}};
  for (auto [condition, mood] : cases) EXPECT_EQ(Tvy_Pet::MoodOfCondition(condition, 9), mood) << condition;
}

TEST_F(FollowerCases, APetStandsBesideItsOwnerByDirectionOnGroundMaps) {
  Own().ShowPet(52001, "");
  Tvy_Pet& pet = *Own().Pet;
  // Values unlike those of the kind table, so that the offsets below can be traced to the fields:
  // facing 0 gives -2 * 20 across and -(3 * 20 / 2) = -30 down, facing 4 gives -40 and -20.
  pet.SideX = 20;
  pet.SideY = 10;
  pet.SideZ = 20;
  const struct {
    uint8_t direction;
    int32_t dx, dy;
  } cases[] = {{0, -40, -30}, {1, -20, 10}, {5, -20, 10}, {2, 0, 10},  {6, 0, 10},
               {3, 20, 10},   {7, 20, 10},  {4, -40, -20}};
  for (const auto& c : cases) {
    Own().Direction = c.direction;
    pet.WalkBehind(1000, 1000);
    // The place is then moved onto a free cell by the map view's search.
    int32_t x = 1000 + c.dx, y = 1000 + c.dy;
    // The same search is run on the expected place, so the comparison holds whatever the map has
    // there.
    MapView->MoveToFreeCellNear(x, y, 50);
    EXPECT_EQ(pet.TargetX, x) << int(c.direction);
    EXPECT_EQ(pet.TargetY, y) << int(c.direction);
  }
  // (3 x oz) div 2 truncates toward zero.
  pet.SideZ = -5;
  Own().Direction = 0;
  pet.WalkBehind(1000, 1000);
  // 3 * -5 = -15, halved to -7 and not -8, and taken away from 1000 this gives 1007. Rounding down
  // would put the pet at 1008.
  int32_t x = 960, y = 1007;
  MapView->MoveToFreeCellNear(x, y, 50);
  EXPECT_EQ(pet.TargetY, y);
}

TEST_F(FollowerCases, PetTalkAndLabelColour) {
  FollowerTexts& t = GameFollowerTexts();
  // Each line names its index, so the text spoken shows which table and row were used.
  for (int32_t i = 0; i < 49; ++i) t.SetText(FollowerTexts::PetMoodLines, i, "M" + std::to_string(i));
  for (int32_t i = 0; i < 9; ++i) t.SetText(FollowerTexts::PetSounds, i, "S" + std::to_string(i));
  Tgk_Man& other = Man(43);
  // Pets of other characters use a fixed line: 52001 to 52007 take M42 to M48 and 52011 to 52019
  // take S0 to S8. The kinds between them say nothing.
  const std::pair<int32_t, const char*> sounds[] = {{52001, "M42"}, {52007, "M48"}, {52008, ""}, {52010, ""},
                                                    {52011, "S0"},  {52019, "S8"}};
  for (auto [kind, line] : sounds) {
    other.ShowPet(kind, "");
    EXPECT_EQ(other.Pet->TalkLine(), line) << kind;
  }
  other.ShowPet(52001, "");
  other.CarriageId = 4;
  other.Pet->Talk();
  EXPECT_EQ(other.Pet->BubbleText, "") << "silent while the owner rides a carriage";
  other.CarriageId = 0;
  other.Pet->Talk();
  EXPECT_EQ(other.Pet->BubbleText, "M42");
  EXPECT_EQ(other.Pet->BubbleOffsetX, -53);
  EXPECT_EQ(other.Pet->BubbleOffsetY, -110);
  other.Pet->DrawLabel();
  EXPECT_EQ(other.Pet->LabelColour, 0x07E0) << "other pets count as fed";

  // The own pet's line by mood, satiety 50 not counting as hungry.
  Own().ShowPet(52003, "");
  Tvy_Pet& pet = *Own().Pet;
  pet.Satiety = 50;
  // An own pet's line is a start index for its mood plus a random number. The queued 1 gives M1,
  // M8, M15 and M22, so the groups start at 0, 7, 14 and 21.
  const std::pair<uint8_t, const char*> moods[] = {{2, "M1"}, {3, "M22"}, {4, "M15"}, {0, "M8"}};
  for (auto [mood, line] : moods) {
    pet.Mood = mood;
    // Set again for each mood, because a spoken line uses up the queued number.
    FollowerRandom().Queued = {1};
    EXPECT_EQ(pet.TalkLine(), line) << int(mood);
  }
  // Up to 30 the label is red, up to 50 yellow and above that green.
  const std::pair<uint8_t, uint16_t> colours[] = {{0, 0xF800}, {30, 0xF800}, {31, 0xFFE0}, {50, 0xFFE0}, {51, 0x07E0}};
  for (auto [satiety, colour] : colours) {
    pet.Satiety = satiety;
    pet.DrawLabel();
    EXPECT_EQ(pet.LabelColour, colour) << int(satiety);
  }
}

// ---- sky lanterns ----

class LanternCases : public CharsTest {
 protected:
  LanternCases() {
    settings.SpecialOptions[13] = 1;
    GameSettings = &settings;
    Own().MapNumber = 1000;
    scene.MapNumber = 1000;
  }
  ~LanternCases() override { GameSettings = nullptr; }
  // One map frame: the clock moves first, then the lanterns are updated with the new time.
  void Frame(uint32_t ms = 20) {
    At(FrameNow + ms);
    lanterns.UpdateAll(0, 0);
  }
  Tgk_GameSet settings;
  Tvy_AirLightManager lanterns;
};

TEST_F(LanternCases, TheSetValuesBySceneKind) {
  // Only scene kind 0 has the shorter life. The slower animation of 160 ms holds for kinds 0, 1, 6
  // and 8, so the two values have to be looked at separately.
  const struct {
    int32_t sceneKind;
    uint32_t lifetime, interval;
  } cases[] = {{0, 50000, 160}, {1, 60000, 160}, {6, 60000, 160}, {8, 60000, 160}, {2, 60000, 80}, {12, 60000, 80}};
  for (const auto& c : cases) {
    scene.SceneKind = c.sceneKind;
    Tvy_AirLight a;
    a.Set(40498, 1000, 5, 10, 20, "t", 0xF800, "n", 0xFFE0);
    EXPECT_EQ(a.Lifetime, c.lifetime) << c.sceneKind;
    EXPECT_EQ(a.FrameInterval, c.interval) << c.sceneKind;
    EXPECT_EQ(a.BaseOffset, 90);
    EXPECT_EQ(a.RiseLimit, 250);
    EXPECT_EQ(a.LightKind, 1);
    EXPECT_EQ(a.Phase, 1);
    // The start is the tick passed in, while the animation counts from the present frame. A
    // message that arrives late shortens the life but does not skip frames.
    EXPECT_EQ(a.StartTick, 5u);
    EXPECT_EQ(a.FrameTick, FrameNow);
    EXPECT_EQ(a.HoverStartTick, 0u);
    EXPECT_EQ(a.Alive, 1);
  }
  scene.SceneKind = 0;
}

TEST_F(LanternCases, TheLifetimeCountsFromTheMessagesTick) {
  // Released 49 980 ms ago, so the first frame brings it to exactly 50 000 ms and a single further
  // millisecond ends it.
  lanterns.Add("n", 40497, 1000, FrameNow - 49980, 500, 500, "t");
  Frame(20);  // exactly 50000 ms: still alive
  ASSERT_TRUE(lanterns.Slots[0]);
  Frame(1);
  EXPECT_FALSE(lanterns.Slots[0]) << "freed in the pass that ends it";
  // A lantern on another map ages all the same.
  lanterns.Add("n", 40497, 2000, FrameNow, 500, 500, "t");
  // 2500 frames of 20 ms are the full 50 000 ms; the frame after them frees the slot, although the
  // lantern's map 2000 is not the one shown.
  for (int i = 0; i < 2500; ++i) Frame();
  EXPECT_TRUE(lanterns.Slots[0]);
  Frame();
  EXPECT_FALSE(lanterns.Slots[0]);
}

TEST_F(LanternCases, FramesStepEvery160MsAndWrapAfterSix) {
  lanterns.Add("n", 40498, 1000, FrameNow, 500, 500, "t");
  Tvy_AirLight& a = *lanterns.Slots[0];
  // Exactly one interval does not step the animation, as the time has to exceed 160 ms.
  Frame(160);
  EXPECT_EQ(a.Frame, 0);
  for (int f = 1; f <= 6; ++f) {
    Frame(161);
    EXPECT_EQ(a.Frame, f);
  }
  // The frames run from 0 to 6, so the seventh step starts again at 0.
  Frame(161);
  EXPECT_EQ(a.Frame, 0);
  // Sprite 42005 lights 86 px above the lantern.
  EXPECT_EQ(a.LightY, a.LanternY - 86);
  EXPECT_EQ(a.LightX, a.LanternX);
}

TEST_F(LanternCases, TheCountGrowsOnlyWhenTheTopSlotIsTaken) {
  for (int i = 0; i < 4; ++i) lanterns.Add("n", 40497, 1000, FrameNow, i, 0, "");
  // Count is one past the highest slot taken. Filling the gap at slot 1 leaves it at 4, and the
  // next lantern goes to slot 4 and raises it to 5.
  EXPECT_EQ(lanterns.Count, 4);
  lanterns.Slots[1].reset();
  lanterns.Add("again", 40497, 1000, FrameNow, 0, 0, "");
  EXPECT_EQ(lanterns.Slots[1]->Name, "again");
  EXPECT_EQ(lanterns.Count, 4);
  lanterns.Add("top", 40497, 1000, FrameNow, 0, 0, "");
  EXPECT_EQ(lanterns.Slots[4]->Name, "top");
  EXPECT_EQ(lanterns.Count, 5);
}

}  // namespace
