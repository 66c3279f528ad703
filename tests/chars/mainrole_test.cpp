// The sprite engine's files and caches: entry names, palettes, part codes,
// loading one direction of an entry, cyclic replacement and trimming, and the
// entries it refuses.
#include "chars/mainrole.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "platform/errors.h"
#include "res/filelog.h"
#include "support/temp_dir.h"
#include "sprite_fixture.h"

namespace {

TEST(SpriteEntryNames, FollowTheFigureAndSpriteRules) {
  struct Case {
    std::string got, expected;
  } cases[] = {
      {Tmainrole::BodyEntryName(3, 2, false), "role\\m30000.cp2"},
      {Tmainrole::BodyEntryName(3, 2, true), "role\\b30s.cp2"},
      {Tmainrole::BodyEntryName(21, 1, false), "role\\b20000.cp1"},
      {Tmainrole::BodyEntryName(21, 1, true), "role\\b100s.cp1"},
      {Tmainrole::BodyEntryName(148, 4, true), "role\\b100s.cp4"},
      {Tmainrole::BodyEntryName(130, 5, false), "role\\g30000.cp5"},
      {Tmainrole::BodyEntryName(130, 5, true), "role\\g30s.cp5"},
      {Tmainrole::BodyEntryName(150, 1, false), "role\\f50000.cp1"},
      {Tmainrole::BodyEntryName(151, 1, false), "role\\f70000.cp1"},
      {Tmainrole::BodyEntryName(10, 1, false), ""},
      {Tmainrole::PartEntryName(2, "MA01", 1), "role\\m2MA01.cp1"},
      {Tmainrole::PartPaletteName(2, "MA01"), "M2MA01"},
      {Tmainrole::PartEntryName(22, "PA01", 3), "role\\B3PA01.cp3"},
      {Tmainrole::PartEntryName(129, "WA02", 2), "role\\g2WA02.cp2"},
      {Tmainrole::PartPaletteName(129, "WA02"), "G2WA02"},
      {Tmainrole::PartEntryName(151, "MA01", 1), "role\\F7MA01.cp1"},
      {Tmainrole::PartPaletteName(151, "MA01"), "F7MA01"},
      {Tmainrole::SpriteEntryName(10023, 2), "role\\10023s.cp"},
      {Tmainrole::SpriteEntryName(41400, 4), "role\\41400.cp"},
      {Tmainrole::SpriteEntryName(7, 1), "role\\0007w.cp"},
      {Tmainrole::SpriteEntryName(99, 5), "role\\0099w-s.cp"},
      {Tmainrole::SpriteEntryName(100, 6), "role\\0100s-s.cp"},
      {Tmainrole::SpriteEntryName(1000, 3), "role\\1000a.cp"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(SpriteArchives, ByFigureAndAction) {
  const auto& names = Tmainrole::ArchiveNames();
  auto archiveOf = [&](uint8_t figure, int action) -> std::string {
    const int32_t i = Tmainrole::FigureArchiveIndex(figure, action);
    return i < 0 ? "" : names[static_cast<size_t>(i)];
  };
  EXPECT_EQ(archiveOf(1, 1), "role\\boy01.mrg");
  EXPECT_EQ(archiveOf(9, 8), "role\\boy09.mrg");  // riding from Horse.mrg only for 1..5
  EXPECT_EQ(archiveOf(5, 9), "role\\Horse.mrg");
  EXPECT_EQ(archiveOf(20, 1), "role\\boy10.mrg");
  EXPECT_EQ(archiveOf(25, 1), "role\\boy15.mrg");
  EXPECT_EQ(archiveOf(128, 1), "role\\girl.mrg");
  EXPECT_EQ(archiveOf(129, 1), "role\\girl02.mrg");
  EXPECT_EQ(archiveOf(131, 8), "role\\Horse.mrg");
  EXPECT_EQ(archiveOf(135, 1), "role\\girl08.mrg");
  EXPECT_EQ(archiveOf(146, 1), "role\\girl09.mrg");
  EXPECT_EQ(archiveOf(151, 1), "role\\girl14.mrg");
  for (uint8_t f : {10, 19, 136, 137}) EXPECT_EQ(archiveOf(f, 1), "") << int(f);
  EXPECT_EQ(names.size(), 65u);
  EXPECT_STREQ(names[42], "pic\\npc14.mrg");
}

TEST(PartCodes, DefaultCodeOfEachGroup) {
  struct Case {
    const char* code;
    const char* expected;
  } cases[] = {{"MA0203", "MA0100"}, {"MC0402", "MA0100"}, {"PD0101", "PA0100"}, {"WC0305", "WC0100"},
               {"WF01", "WF0100"},   {"WG0101", "WG0101"}, {"ma0203", "ma0203"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(DefaultPartCode(c.code), c.expected) << c.code;
}

TEST(PartCodes, FromTheItemTable) {
  SpriteFolder folder;
  folder.AddItem(100, "", "PB0203");
  folder.AddItem(101, "MC0402", "MC0402");
  folder.AddItem(102, "pa0101", "wa01");
  folder.AddItem(103, "MA0107", "MA0107");
  folder.AddItem(65535, "PA0101", "PA0101");  // the default clothing stays
  folder.AddItem(104, "MA0201", "");
  folder.AddItem(104, "MB0302", "");  // a later record wins
  Tmainrole& e = folder.Create();
  struct Case {
    uint16_t item;
    uint8_t figure;
    const char* prefix;
    int variant;
  } cases[] = {
      {100, 128, "PB02", 3},   // female without a code takes the male one
      {100, 1, "PB02", 3},
      {101, 5, "MA01", 0},     // figure 5 shows only the default part
      {101, 131, "MA01", 0},
      {101, 3, "MC04", 2},
      {102, 130, "PA01", 1},   // stored upper-cased
      {102, 2, "WA01", 0},     // a short code has variant 0
      {102, 22, "WA01", 0},    // WA01 -> WA0100
      {103, 1, "MA01", 7},     // the layer is refused later
      {65535, 1, "MA01", 1},
      {65535, 128, "MA01", 1},
      {104, 128, "MB03", 2},
      {999, 1, "", 0},
  };
  for (const Case& c : cases) {
    std::string prefix = "?";
    int32_t variant = -1;
    e.PartCodeOf(c.item, c.figure, prefix, variant);
    EXPECT_EQ(prefix, c.prefix) << c.item << " on " << int(c.figure);
    EXPECT_EQ(variant, c.variant) << c.item << " on " << int(c.figure);
  }
}

TEST(PartCodes, WithoutTheItemFileTheTableStaysEmpty) {
  SpriteFolder folder;
  folder.AddItem(100, "MA0101", "MA0101");
  Tmainrole& e = folder.Create(false);
  std::string prefix;
  int32_t variant = 0;
  e.PartCodeOf(65535, 1, prefix, variant);
  EXPECT_EQ(prefix, "");
  EXPECT_EQ(e.FirstPartCode(100), "");
}

TEST(RolePalettes, LoadInOrderAndRefuseBeyondTheTable) {
  SpriteFolder folder;
  folder.AddPaletteRecord("role\\girl.pal", "g1ma01", 1);
  folder.AddPaletteRecord("role\\boy01.pal", "M1MA01", 10);
  folder.AddPaletteRecord("role\\boy03.pal", "M3MA01", 20);
  Tmainrole& e = folder.Create();
  ASSERT_EQ(e.PaletteCount(), 3);
  EXPECT_EQ(e.Palette(0).Name, "G1MA01");  // upper-cased
  EXPECT_EQ(e.Palette(1).Name, "M1MA01");  // boy01 comes before boy03
  EXPECT_EQ(e.Palette(2).Colours[5][1], TagColour(25, 0, 0));

  // A file with a remainder gives only its whole records.
  std::vector<uint8_t> bytes = databuilder::BuildRolePaletteFile({{"AAAAAA", {}}, {"BBBBBB", {}}});
  bytes.resize(bytes.size() + 100);
  Tmainrole more;
  EXPECT_EQ(more.AddPaletteFile(bytes, "x"), 2);
  // 561 records at most: the rest of a file is refused.
  std::vector<databuilder::RolePalette> many(300);
  const std::vector<uint8_t> big = databuilder::BuildRolePaletteFile(many);
  EXPECT_EQ(more.AddPaletteFile(big, "big"), 300);
  EXPECT_EQ(more.AddPaletteFile(big, "big2"), 561 - 302);
  EXPECT_EQ(more.PaletteCount(), 561);
  EXPECT_EQ(more.AddPaletteFile(big, "big3"), 0);
}

TEST(RolePalettes, ARequiredFileMissingStopsTheEngine) {
  TempDir dir;
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  std::filesystem::create_directories(dir.path() / "role");
  databuilder::WriteFileBytes(dir.path() / "role" / "girl.pal", {});
  databuilder::WriteFileBytes(dir.path() / "role" / "boy01.pal", {});
  EXPECT_THROW(Tmainrole::Create(), FileError);  // boy02.pal missing
  databuilder::WriteFileBytes(dir.path() / "role" / "boy02.pal", {});
  EXPECT_NO_THROW(Tmainrole::Create());
  DataDir = saved;
}

class SpriteCaches : public ::testing::Test {
 protected:
  SpriteFolder folder;
};

TEST_F(SpriteCaches, LoadOneDirectionFromTheNamedEntry) {
  folder.AddTagged("role\\boy03.mrg", "role\\m30000.cp2", 1, {3, 2, 2, -1, -2});
  folder.AddTagged("role\\boy03.mrg", "role\\b30s.cp2", 2);
  folder.AddTagged("role\\boy02.mrg", "role\\m2MA01.cp1", 3);
  folder.AddPaletteRecord("role\\boy02.pal", "M2XX01", 40);
  folder.AddPaletteRecord("role\\boy02.pal", "M2MA01", 50);
  folder.AddTagged("role\\NPC02.mrg", "role\\10023s.cp", 4);
  folder.AddTagged("role\\npc33.mrg", "role\\41400.cp", 5);
  folder.AddTagged("role\\npc11.mrg", "role\\10024w.cp", 6);
  folder.AddTagged("role\\NPC.mrg", "role\\10024w.cp", 7);  // npc11 is searched first
  folder.AddItem(500, "MA0102", "MA0102");
  Tmainrole& e = folder.Create();

  const int32_t body = e.GetBodyFrames(3, 2, 5, 0);
  ASSERT_GE(body, 0);
  const BodySlot& b = e.Bodies().Slots[static_cast<size_t>(body)];
  EXPECT_EQ(b.FrameCount, 3);
  EXPECT_EQ(b.Frames[2].X, -1);
  EXPECT_EQ(b.Frames[2].Y, -2);
  EXPECT_EQ(b.Palette[b.FramePixels[2][0]], TagColour(1, 5, 2));
  EXPECT_EQ(e.GetBodyFrames(3, 2, 5, 0), body);  // a hit loads nothing
  EXPECT_EQ(e.Bodies().Total, 3 * 4);
  const int32_t shadow = e.GetBodyFrames(3, 2, 5, 1);
  ASSERT_GE(shadow, 0);
  EXPECT_NE(shadow, body);
  EXPECT_EQ(e.Bodies().Slots[static_cast<size_t>(shadow)].Palette[1 + 5 * 20], TagColour(2, 5, 0));

  int32_t variant = -1;
  const int32_t part = e.GetPartFrames(2, 1, 500, 0, variant);
  ASSERT_GE(part, 0);
  EXPECT_EQ(variant, 2);
  EXPECT_EQ(e.Parts().Slots[static_cast<size_t>(part)].Prefix, "MA01");
  EXPECT_EQ(e.Palette(e.Parts().Slots[static_cast<size_t>(part)].PaletteIndex).Name, "M2MA01");

  for (auto [id, action, tag] : {std::tuple{10023, 2, 4}, {41400, 4, 5}, {10024, 1, 6}}) {
    const int32_t s = e.GetSpriteFrames(id, action, 0);
    ASSERT_GE(s, 0) << id;
    EXPECT_EQ(e.Sprites().Slots[static_cast<size_t>(s)].Palette[1], TagColour(tag, 0, 0)) << id;
  }
  // Missing entries, figures without an archive, a bad direction.
  EXPECT_EQ(e.GetBodyFrames(3, 3, 0, 0), -1);
  EXPECT_EQ(e.GetBodyFrames(10, 1, 0, 0), -1);
  EXPECT_EQ(e.GetBodyFrames(3, 2, 8, 0), -1);
  EXPECT_EQ(e.GetSpriteFrames(10023, 1, 0), -1);
  EXPECT_EQ(e.GetPartFrames(2, 1, 501, 0, variant), -1);
}

TEST_F(SpriteCaches, FigureFourSwapsWalkAndAttackOfMbParts) {
  folder.AddTagged("role\\boy04.mrg", "role\\m4MB01.cp3", 1);
  folder.AddTagged("role\\boy04.mrg", "role\\m4MA01.cp2", 2);
  folder.AddItem(10, "", "MB0100");
  folder.AddItem(11, "", "MA0100");
  Tmainrole& e = folder.Create();
  int32_t v = 0;
  const int32_t mb = e.GetPartFrames(4, 2, 10, 0, v);
  ASSERT_GE(mb, 0);
  EXPECT_EQ(e.Parts().Slots[static_cast<size_t>(mb)].Action, 3);
  EXPECT_GE(e.GetPartFrames(4, 2, 11, 0, v), 0);
  EXPECT_EQ(e.GetPartFrames(3, 2, 10, 0, v), -1);
}

TEST_F(SpriteCaches, AFullSpriteCacheReplacesTheSlotAfterTheCursor) {
  for (int id = 10001; id <= 10302; ++id) folder.AddTagged("role\\NPC.mrg", "role\\" + std::to_string(id) + "w.cp", 1);
  Tmainrole& e = folder.Create();
  for (int id = 10001; id <= 10300; ++id) ASSERT_EQ(e.GetSpriteFrames(id, 1, 0), id - 10001);
  EXPECT_EQ(e.Sprites().Cursor, 299);
  EXPECT_EQ(e.GetSpriteFrames(10301, 1, 0), 0);  // (299 + 1) mod 300
  EXPECT_EQ(e.Sprites().Cursor, 0);
  EXPECT_EQ(e.GetSpriteFrames(10302, 1, 0), 1);
  EXPECT_EQ(e.Sprites().Slots[1].Id, 10302);
  EXPECT_EQ(e.Sprites().Total, 300 * 4);
  // A missing entry moves the cursor but keeps the slot.
  EXPECT_EQ(e.GetSpriteFrames(19999, 1, 0), -1);
  EXPECT_EQ(e.Sprites().Slots[2].Id, 10003);
  EXPECT_EQ(e.Sprites().Cursor, 2);
}

TEST_F(SpriteCaches, TrimFreesBehindTheNewestFirst) {
  // Each entry's direction holds 100 bytes.
  for (int id = 10001; id <= 10010; ++id)
    folder.AddTagged("role\\NPC.mrg", "role\\" + std::to_string(id) + "w.cp", id - 10000, {1, 10, 10});
  Tmainrole& e = folder.Create();
  e.FrameCacheBudgets[Tmainrole::kSpriteCache] = 350;
  auto ids = [&] {
    std::vector<int32_t> out;
    for (const SpriteSlot& s : e.Sprites().Slots)
      if (s.Id != 0) out.push_back(s.Id);
    return out;
  };
  for (int id = 10001; id <= 10003; ++id) e.GetSpriteFrames(id, 1, 0);
  // The fourth exceeds the budget: the oldest goes, the rest move down.
  EXPECT_EQ(e.GetSpriteFrames(10004, 1, 0), 2);
  EXPECT_EQ(ids(), (std::vector<int32_t>{10002, 10003, 10004}));
  EXPECT_EQ(e.Sprites().Total, 300);
  EXPECT_EQ(e.Sprites().Cursor, 2);
  // Budget of one entry: only the newest stays, in slot 0.
  e.FrameCacheBudgets[Tmainrole::kSpriteCache] = 100;
  EXPECT_EQ(e.GetSpriteFrames(10005, 1, 0), 0);
  EXPECT_EQ(ids(), (std::vector<int32_t>{10005}));
  // An entry larger than the budget stays alone.
  e.FrameCacheBudgets[Tmainrole::kSpriteCache] = 50;
  EXPECT_EQ(e.GetSpriteFrames(10006, 1, 0), 0);
  EXPECT_EQ(ids(), (std::vector<int32_t>{10006}));
  EXPECT_EQ(e.Sprites().Total, 100);
  const SpriteSlot& kept = e.Sprites().Slots[0];
  EXPECT_EQ(kept.Palette[kept.FramePixels[0][99]], TagColour(6, 0, 0));  // the frames moved along
}

TEST_F(SpriteCaches, TrimAfterAReplacementInTheMiddle) {
  for (int id = 10001; id <= 10010; ++id)
    folder.AddTagged("role\\NPC.mrg", "role\\" + std::to_string(id) + "w.cp", id - 10000, {1, 10, 10});
  Tmainrole& e = folder.Create();
  for (int id = 10001; id <= 10004; ++id) e.GetSpriteFrames(id, 1, 0);
  e.FrameCacheBudgets[Tmainrole::kSpriteCache] = 300;
  // Slots 0..3 hold 10001..10004; the next miss goes to the first empty slot 4
  // and trims from slot 5 on (all empty), then from slot 0 until it fits.
  EXPECT_EQ(e.GetSpriteFrames(10005, 1, 0), 2);
  std::vector<int32_t> held;
  for (const SpriteSlot& s : e.Sprites().Slots)
    if (s.Id != 0) held.push_back(s.Id);
  EXPECT_EQ(held, (std::vector<int32_t>{10003, 10004, 10005}));
}

// A figure asks for the same frames every frame, and the engine remembers
// where it found them: after any change of the slots (a load, a slot freed
// leaving a hole, the cyclic replacement, a trim moving slots down) a look-up
// must still give what the search from slot 0 gives: the first matching slot
// before any empty one, else the first empty slot (or the one after the
// cursor) loaded. Sprites without frames (10013, 10014) give -1 and leave
// the cursor where a load would have gone.
TEST_F(SpriteCaches, ALookUpFindsWhatTheSearchFindsAfterEveryChange) {
  for (int id = 10001; id <= 10012; ++id)
    folder.AddTagged("role\\NPC.mrg", "role\\" + std::to_string(id) + "w.cp", id - 10000, {1, 10, 10});
  Tmainrole& e = folder.Create();
  const auto& cache = e.Sprites();
  // What the search from slot 0 gives: a hit, or where a miss loads.
  auto search = [&](int32_t id, int32_t direction, bool& hit) {
    for (int32_t i = 0; i < cache.Used; ++i) {
      const SpriteSlot& s = cache.Slots[static_cast<size_t>(i)];
      hit = s.Id != 0;
      if (!hit) return i;
      if (s.Id == id && s.Action == 1 && s.Direction == direction) return i;
    }
    hit = false;
    return (cache.Cursor + 1) % cache.Used;
  };
  uint32_t seed = 12345;
  auto next = [&](uint32_t below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  // Without trims every answer is known; with a budget of three entries the
  // hits are, and a miss gives a slot holding what was asked.
  for (int32_t budget : {1 << 30, 350, 1 << 30})
    for (int step = 0; step < 400; ++step) {
      e.FrameCacheBudgets[Tmainrole::kSpriteCache] = budget;
      if (next(4) == 0) {
        e.FreeSpriteSlot(static_cast<int32_t>(next(8)));
        continue;
      }
      const int32_t id = 10001 + static_cast<int32_t>(next(14)), direction = static_cast<int32_t>(next(2));
      bool hit = false;
      const int32_t want = search(id, direction, hit);
      // Over the budget already (it was just lowered), a hit still answers
      // with its own slot; a miss trims, and its slot holds what was asked.
      const int32_t got = e.GetSpriteFrames(id, 1, direction);
      if (id > 10012) {
        EXPECT_EQ(got, -1) << step;
        EXPECT_EQ(cache.Cursor, want) << "budget " << budget << " step " << step << " without frames";
        continue;
      }
      ASSERT_GE(got, 0) << step;
      const SpriteSlot& s = cache.Slots[static_cast<size_t>(got)];
      EXPECT_TRUE(s.Id == id && s.Direction == direction) << "budget " << budget << " step " << step;
      if (hit || budget > 1000) {
        EXPECT_EQ(got, want) << "budget " << budget << " step " << step << (hit ? " hit" : " miss");
      }
    }
}

// The kept copies of drawn frames count in a cache's total without a load,
// so a hit can find the total over the budget: it answers with its own slot
// and frees nothing; the next load trims. Each cache alike.
TEST_F(SpriteCaches, AHitOverTheBudgetAnswersWithItsOwnSlot) {
  for (int id = 10001; id <= 10004; ++id)
    folder.AddTagged("role\\NPC.mrg", "role\\" + std::to_string(id) + "w.cp", id - 10000, {1, 10, 10});
  for (int figure : {1, 2}) {
    folder.AddTagged("role\\boy0" + std::to_string(figure) + ".mrg", "role\\m" + std::to_string(figure) + "0000.cp2",
                     figure, {1, 10, 10});
    folder.AddTagged("role\\boy0" + std::to_string(figure) + ".mrg",
                     "role\\m" + std::to_string(figure) + "MA01.cp2", figure, {1, 10, 10});
  }
  folder.AddItem(500, "MA0101", "MA0101");
  Tmainrole& e = folder.Create();
  for (int id = 10001; id <= 10003; ++id) ASSERT_EQ(e.GetSpriteFrames(id, 1, 0), id - 10001);
  e.FrameCacheBudgets[Tmainrole::kSpriteCache] = 150;
  EXPECT_EQ(e.GetSpriteFrames(10001, 1, 0), 0);
  EXPECT_EQ(e.Sprites().Slots[0].Id, 10001);
  EXPECT_EQ(e.Sprites().Total, 300);
  EXPECT_EQ(e.GetSpriteFrames(10004, 1, 0), 0);  // a miss trims: it alone fits
  EXPECT_EQ(e.Sprites().Slots[0].Id, 10004);
  EXPECT_EQ(e.Sprites().Total, 100);

  const int32_t body1 = e.GetBodyFrames(1, 2, 0, 0), body2 = e.GetBodyFrames(2, 2, 0, 0);
  ASSERT_EQ(body1, 0);
  ASSERT_EQ(body2, 1);
  int32_t variant = 0;
  const int32_t part1 = e.GetPartFrames(1, 2, 500, 0, variant), part2 = e.GetPartFrames(2, 2, 500, 0, variant);
  ASSERT_EQ(part1, 0);
  ASSERT_EQ(part2, 1);
  e.FrameCacheBudgets[Tmainrole::kBodyCache] = e.FrameCacheBudgets[Tmainrole::kPartCache] = 150;
  EXPECT_EQ(e.GetBodyFrames(1, 2, 0, 0), body1);
  EXPECT_EQ(e.Bodies().Slots[0].Figure, 1);
  EXPECT_EQ(e.GetPartFrames(1, 2, 500, 0, variant), part1);
  EXPECT_EQ(e.Parts().Slots[0].Figure, 1);
  EXPECT_EQ(e.Bodies().Total, 200);
  EXPECT_EQ(e.Parts().Total, 200);
}

// Entries the engine refuses: each is drawn as missing.
TEST_F(SpriteCaches, RefusesEntriesBeyondTheLimits) {
  auto header = [](int32_t n) {
    std::vector<uint8_t> b(4 + 512 + static_cast<size_t>(std::max(n, 0)) * 12);
    std::memcpy(b.data(), &n, 4);
    return b;
  };
  folder.Add("role\\NPC.mrg", "role\\10001w.cp", header(202));                      // N above 201
  folder.AddTagged("role\\NPC.mrg", "role\\10002w.cp", 1, {21});                      // 21 frames a direction
  folder.AddTagged("role\\boy01.mrg", "role\\m10000.cp1", 1, {16});                   // 16 for a body
  folder.AddTagged("role\\NPC.mrg", "role\\10003w.cp", 1, {1, 701, 1});               // wider than 700
  folder.Add("role\\NPC.mrg", "role\\10004w.cp", header(-8));                        // negative N
  std::vector<uint8_t> cut = TagEntry(1, {1, 4, 4});
  cut.resize(cut.size() - 3);
  folder.Add("role\\NPC.mrg", "role\\10005w.cp", cut);                               // cut short
  std::vector<uint8_t> wrong = TagEntry(1, {1, 4, 4});
  wrong[4 + 512 + 4] = 2;                                                             // claims 2 x 4
  folder.Add("role\\NPC.mrg", "role\\10006w.cp", wrong);                             // unpacks past it
  std::vector<uint8_t> backwards = TagEntry(1, {2, 4, 4});
  std::fill_n(backwards.begin() + 4 + 512 + 12 * 1 + 8, 4, uint8_t{0});              // end before start
  folder.Add("role\\NPC.mrg", "role\\10007w.cp", backwards);
  folder.AddTagged("role\\NPC.mrg", "role\\10008w.cp", 9, {20, 700, 1});            // at the limits
  folder.AddTagged("role\\NPC.mrg", "role\\10009w.cp", 9, {0});                       // no frames
  std::vector<uint8_t> fewer = TagEntry(1, {1, 4, 4});
  fewer[4 + 512 + 4] = 8;                                                             // claims 8 x 4
  folder.Add("role\\NPC.mrg", "role\\10010w.cp", fewer);                             // unpacks short of it
  TempDir logs;
  TFileLog errors;
  errors.SetFileName((logs.path() / "err").string(), "log");
  errors.Open();
  ErrorLog = &errors;
  Tmainrole& e = folder.Create();
  // Each at the direction whose frames show the fault; asked twice, as a
  // figure asks every frame.
  for (int pass = 0; pass < 2; ++pass)
    for (auto [id, direction] : {std::pair{10001, 0}, {10002, 0}, {10003, 0}, {10004, 0}, {10005, 7}, {10006, 0},
                                 {10007, 0}})
      EXPECT_EQ(e.GetSpriteFrames(id, 1, direction), -1) << id;
  // Each refused entry is named once in the error log, with what is wrong.
  ErrorLog = nullptr;
  errors.Close();
  std::ifstream in(errors.FileName(), std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (auto [name, what] : {std::pair{"10001w.cp", "its frame count is out of range"},
                            {"10002w.cp", "more frames a direction than a figure has"},
                            {"10003w.cp", "a frame is larger than a frame can be"},
                            {"10004w.cp", "its frame count is out of range"},
                            {"10005w.cp", "its frames end past the entry"},
                            {"10006w.cp", "a frame unpacks to more pixels than it has"},
                            {"10007w.cp", "its frames' ends run backwards"}}) {
    const std::string line = std::string(name) + ") is damaged: " + what;
    size_t lines = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << line << "\n" << log;
  }
  EXPECT_GE(e.GetSpriteFrames(10005, 1, 0), 0);  // the cut lies in the last direction
  EXPECT_EQ(e.GetBodyFrames(1, 1, 0, 0), -1);
  EXPECT_EQ(e.Sprites().Slots[1].Id, 0);  // nothing stored for the refused
  EXPECT_GE(e.GetSpriteFrames(10008, 1, 7), 0);
  EXPECT_GE(e.GetSpriteFrames(10009, 1, 7), 0);
  // A frame that unpacks to fewer pixels than it has is drawn as it comes,
  // and named.
  ErrorLog = &errors;
  errors.Open();
  EXPECT_GE(e.GetSpriteFrames(10010, 1, 0), 0);
  ErrorLog = nullptr;
  errors.Close();
  std::ifstream again(errors.FileName(), std::ios::binary);
  const std::string later((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  const std::string line = "10010w.cp) is damaged: a frame unpacks to fewer pixels than it has";
  size_t lines = 0;
  for (size_t at = later.find(line); at != std::string::npos; at = later.find(line, at + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << later;
}

// A spoilt name text (bytes no entry name has): the archive is named once,
// at the start of the engine, and the entries that keep their names load.
TEST_F(SpriteCaches, AnArchiveWithSpoiltEntryNamesIsNamedOnce) {
  folder.AddTagged("role\\NPC.mrg", "role\\10001w.cp", 1);
  folder.AddTagged("role\\NPC.mrg", std::string("role\\1\xCF\xCE\xCFw.cp"), 2);
  folder.AddTagged("role\\NPC.mrg", std::string("role\\1\x01" "002w.cp"), 3);
  folder.AddTagged("role\\boy01.mrg", "role\\m10000.cp1", 4);
  TempDir logs;
  TFileLog errors;
  errors.SetFileName((logs.path() / "err").string(), "log");
  errors.Open();
  ErrorLog = &errors;
  Tmainrole& e = folder.Create();
  EXPECT_GE(e.GetSpriteFrames(10001, 1, 0), 0);
  EXPECT_EQ(e.GetSpriteFrames(10002, 1, 0), -1);
  ErrorLog = nullptr;
  errors.Close();
  std::ifstream in(errors.FileName(), std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string line = "sprite archive role\\NPC.mrg is damaged: entry names with bytes no entry name has: 2";
  size_t lines = 0;
  for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << log;
  EXPECT_EQ(log.find("boy01"), std::string::npos) << log;
}

}  // namespace
