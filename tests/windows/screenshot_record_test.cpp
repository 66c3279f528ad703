// The screenshot's companion record: its size and entries, the scrambling,
// the scenes that leave it empty, battles and the nearby entities.
#include "windows/dov_phcamera.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_player.h"
#include "platform/random.h"
#include "requests/msg_sender_fixture.h"
#include "support/temp_dir.h"
#include "text/character_form.h"
#include "world/gk_scenectrl.h"

namespace {

constexpr LocalDateTime kShotMoment{2026, 12, 15, 9, 5, 7, 0};

// Reads a four-byte little-endian field. Each byte goes through uint8_t first, as a negative char
// would otherwise set all the higher bits. With entries of 37 bytes, field 8 of entry 4 starts at
// byte 4 * 37 + 8 = 156.
int32_t RecField(const std::string& rec, size_t entry, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(rec[entry * DOV_PhCamera::kEntrySize + at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

// The value a scrambled field was made from.
int64_t RecPlain(int32_t stored, const DOV_PhCamera::Scramble& s) {
  // A stored field is the value plus Offset, then XORed with Mask, so the XOR has to be undone
  // first. The subtraction is done in 64 bits and cannot overflow.
  return static_cast<int32_t>(static_cast<uint32_t>(stored) ^ s.Mask) - static_cast<int64_t>(s.Offset);
}

// The text follows three four-byte fields, hence the 12. Its first byte is the length, and the
// characters start one byte later.
std::string RecText(const std::string& rec, size_t entry) {
  const size_t at = entry * DOV_PhCamera::kEntrySize + 12;
  return rec.substr(at + 1, static_cast<uint8_t>(rec[at]));
}

// The fixture publishes its scene, NPC list and player list through globals and clears them in the
// destructor, before those members go. The own character, id 7, stands at x 1000, y 800 on map
// 1000.
class ScreenshotRecordTest : public MsgSenderTest {
 protected:
  static constexpr int32_t kOwn = 7;
  ScreenshotRecordTest() {
    GameScene = &scene;
    NpcList = &npcs;
    PlayerRoster = &players;
    players.AddPlayer(kOwn);
    roster.AddMan(kOwn);
    roster.OwnCharacter().SetName("ME");
    PlaceOwn(1000, 800, 1000);
  }
  ~ScreenshotRecordTest() override {
    CurrentFight = nullptr;
    PlayerRoster = nullptr;
    NpcList = nullptr;
    GameScene = nullptr;
  }
  // Adds a character to both the player list and the character roster, on the same map as the own
  // one.
  Tgk_Man& Other(int32_t id, int32_t x, int32_t y, const std::string& name) {
    players.AddPlayer(id);
    Tgk_Man& m = *roster.GetByIndex(roster.AddMan(id));
    m.MapNumber = 1000;
    m.X = x;
    m.Y = y;
    m.SetName(name);
    return m;
  }
  Tgk_NPC& Npc(uint16_t id, int32_t x, int32_t y) {
    Tgk_NPC& n = *npcs.At(npcs.Add(static_cast<uint16_t>(npcs.Count + 1), id, "NPC"));
    n.X = x;
    n.Y = y;
    n.Shown = 1;
    return n;
  }

  Tgk_SceneCtrl scene;
  Tgk_NPCManager npcs;
  Tgk_PlayerManager players;
};

TEST_F(ScreenshotRecordTest, TheRecordHoldsTheOwnPlaceAndTheNearbyOnes) {
  stage.ServerTimeText = "T";
  Other(20, 1100, 900, "NEAR");
  // The distance in x is 1401 - 1000 = 401, one more than the reach.
  Other(21, 1401, 800, "FAR");
  Npc(300, 900, 700);
  // The value r is mixed into the fields before the fixed scramble, and RecPlain does not remove
  // it. Entry 0 stores r itself; from entry 3 on, the first field is raised by r * r = 25 and the
  // second by r = 5.
  const uint32_t r = 5;
  const std::string rec = DOV_PhCamera::BuildRecord(1, kShotMoment, r);
  ASSERT_EQ(rec.size(), 9472u);
  EXPECT_EQ(RecPlain(RecField(rec, 0, 0), DOV_PhCamera::kEntry0[0]), 5);
  EXPECT_EQ(RecPlain(RecField(rec, 0, 4), DOV_PhCamera::kEntry0[1]), 1);
  EXPECT_EQ(RecField(rec, 0, 8), IsSimplifiedChinese(0) ? 202 : 193) << "not scrambled";
  // Texts are stored back to front: this is "2026/12/15 9:05:07", with an hour that is not padded.
  EXPECT_EQ(RecText(rec, 0), "70:50:9 51/21/6202");
  EXPECT_EQ(RecPlain(RecField(rec, 3, 0), DOV_PhCamera::kEntry3[0]), 1000 + 25);
  EXPECT_EQ(RecPlain(RecField(rec, 3, 4), DOV_PhCamera::kEntry3[1]), 1000 + 5);
  EXPECT_EQ(RecPlain(RecField(rec, 4, 0), DOV_PhCamera::kColumns[0]), kOwn + 25);
  EXPECT_EQ(RecText(rec, 4), "EM");
  // The character in reach, then the NPC; the one 401 pixels away is not.
  EXPECT_EQ(RecPlain(RecField(rec, 5, 0), DOV_PhCamera::kColumns[0]), 20 + 25);
  EXPECT_EQ(RecPlain(RecField(rec, 5, 4), DOV_PhCamera::kColumns[1]), 1100 + 5);
  EXPECT_EQ(RecText(rec, 5), "RAEN");
  // NPC ids are raised by 100,000,000, so NPC 300 cannot be mistaken for character 300.
  EXPECT_EQ(RecPlain(RecField(rec, 6, 0), DOV_PhCamera::kColumns[0]), 100000300 + 25);
  EXPECT_EQ(RecField(rec, 7, 0), 0) << "unused entries stay zero";
}

TEST_F(ScreenshotRecordTest, TwoShotsDifferAndSomeScenesLeaveTheFileEmpty) {
  TempDir dir;
  const auto pic = dir.path() / "shot1.bmp";
  auto read = [&] {
    std::ifstream f(std::filesystem::path(pic).replace_extension(".psf"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  // The seed is set once, before both shots. The second shot draws the next random number and so
  // gets another r.
  RandSeed = 1;
  ASSERT_TRUE(DOV_PhCamera::WriteRecord(pic, 1, kShotMoment));
  const std::string first = read();
  ASSERT_TRUE(DOV_PhCamera::WriteRecord(pic, 1, kShotMoment));
  EXPECT_EQ(first.size(), 9472u);
  EXPECT_NE(read(), first) << "a new r each time";
  // For these scene kinds the call still succeeds and the file still exists, but it has no bytes.
  for (int32_t kind : {6, 8}) {
    scene.SceneKind = kind;
    ASSERT_TRUE(DOV_PhCamera::WriteRecord(pic, 1, kShotMoment));
    EXPECT_TRUE(read().empty()) << kind;
  }
  scene.SceneKind = 1;
  EXPECT_TRUE(DOV_PhCamera::BuildRecord(2, kShotMoment, 0).empty()) << "scene map with a battle mode";
  EXPECT_EQ(DOV_PhCamera::BuildRecord(1, kShotMoment, 0).size(), 9472u);
}

TEST_F(ScreenshotRecordTest, ABattleStoresGridCellsAndTheOwnFighterInEntryFour) {
  auto fight = std::make_unique<TBX_Fight>();
  CurrentFight = fight.get();
  scene.SceneKind = 2;
  Human& own = fight->People[0];
  own.InUse = 1;
  own.CharId = kOwn;
  own.Column = 3;
  own.Row = 4;
  own.ShortName.Set("ME");
  Human& foe = fight->People[1];
  foe.InUse = 1;
  foe.CharId = 99;
  foe.Column = 9;
  foe.Row = 10;
  Human& gone = fight->People[2];
  gone.InUse = 1;
  gone.CharId = 98;
  gone.Hidden = 1;
  // The mark of 3 covers indexes 0 to 2, so the third fighter is inside the range and is left out
  // for being hidden.
  fight->PeopleHighWater = 3;
  const std::string rec = DOV_PhCamera::BuildRecord(2, kShotMoment, 2);
  ASSERT_EQ(rec.size(), 9472u);
  EXPECT_EQ(RecPlain(RecField(rec, 4, 4), DOV_PhCamera::kColumns[1]), 3 + 2);
  EXPECT_EQ(RecPlain(RecField(rec, 4, 8), DOV_PhCamera::kColumns[2]), 4 + 2);
  // Here r is 2, so the id is raised by 4, and column and row by 2.
  EXPECT_EQ(RecPlain(RecField(rec, 5, 0), DOV_PhCamera::kColumns[0]), 99 + 4);
  EXPECT_EQ(RecPlain(RecField(rec, 5, 4), DOV_PhCamera::kColumns[1]), 9 + 2);
  EXPECT_EQ(RecField(rec, 6, 0), 0) << "an excluded fighter is skipped";
  // The global is cleared before the unique_ptr frees the fight at the end of the test.
  CurrentFight = nullptr;
}

TEST_F(ScreenshotRecordTest, LongTextsKeepTheirLastBytesAndNearbyStopsAt250) {
  // Of the 30 characters the last 24 are kept, so "abcdef" is lost, and the rest is reversed. An
  // entry is then at most 12 + 1 + 24 = 37 bytes.
  EXPECT_EQ(DOV_PhCamera::StoredText("abcdefghijklmnopqrstuvwxyz0123"), "3210zyxwvutsrqponmlkjihg");
  EXPECT_EQ(DOV_PhCamera::EntryBytes({1, 2, 3, std::string(30, 'x')}).size(), 37u);
  for (int32_t i = 0; i < 245; ++i) Other(1000 + i, 1000, 800, "P");
  for (uint16_t i = 0; i < 10; ++i) Npc(static_cast<uint16_t>(400 + i), 1000, 800);
  const auto nearby = DOV_PhCamera::CollectNearby(DOV_PhCamera::kNearbyLimit);
  // The 245 characters all fit, which leaves room for five of the ten NPCs. The own character is
  // not in the list: index 244 holds id 1000 + 244.
  ASSERT_EQ(nearby.size(), 250u);
  EXPECT_EQ(nearby[244].Id, 1244);
  EXPECT_EQ(nearby[245].Id, 100000400) << "characters first, then NPCs";
}

}  // namespace
