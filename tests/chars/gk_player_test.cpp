// The known players: places and the high-water count, look-ups, the player
// entry of server messages, factions, titles and marks.
#include "chars_fixture.h"
#include "features/orgs/gk_factionmanager.h"
#include "platform/errors.h"

namespace {

class PlayersTest : public CharsTest {
 protected:
  // Places counted from 0: the own character's record leaves.
  PlayersTest() { players.RemovePlayer(kOwnId); }
};

// A player entry: name, second name, profession, figure, faction,
// organisation and party.
std::string Entry(const std::string& name, const std::string& second, uint16_t faction) {
  std::string e(1, static_cast<char>(name.size()));
  e += name;
  e += static_cast<char>(second.size());
  e += second;
  e += "\x03\x85";
  e += std::string{static_cast<char>(faction & 0xFF), static_cast<char>(faction >> 8)};
  e += std::string("\x22\x00\xFF\xFF", 4);
  return e;
}

TEST(KnownPlayers, PlacesAreReusedAndTheHighWaterCountTrimmed) {
  Tgk_PlayerManager p;
  EXPECT_EQ(p.AddPlayer(1), 0);
  EXPECT_EQ(p.AddPlayer(2), 1);
  p.RemovePlayer(1);
  EXPECT_EQ(p.AddPlayer(3), 0) << "the first place is reused";
  EXPECT_EQ(p.Count(), 2);
  EXPECT_EQ(p.AddPlayer(4), 2);
  p.RemovePlayer(3);
  p.RemovePlayer(2);
  p.RemovePlayer(4);  // the last lowers the count past every free place
  EXPECT_EQ(p.Count(), 0);
  EXPECT_EQ(p.LiveCount(), 0);
}

TEST(KnownPlayers, AFullTableRefusesANewPlayer) {
  Tgk_PlayerManager p;
  for (int32_t id = 0; id < Tgk_PlayerManager::Capacity; ++id) ASSERT_EQ(p.AddPlayer(id), id);
  EXPECT_EQ(p.AddPlayer(5000), -1);
  EXPECT_EQ(p.Count(), Tgk_PlayerManager::Capacity);
  EXPECT_EQ(p.GetByIndex(Tgk_PlayerManager::Capacity), nullptr);
}

TEST(KnownPlayers, NamesAreFoundWithoutRegardToLatinCase) {
  Tgk_PlayerManager p;
  p.GetByIndex(p.AddPlayer(5))->SetName("ann Lee");
  EXPECT_EQ(p.IndexOfName("ANN LEE"), 0);
  EXPECT_EQ(p.IndexOfName("ann"), -1);
  Tgk_Player shown(6, "\xA1\x40x\xA1\x40");
  EXPECT_EQ(shown.GetShownName(), "\xA1\xB7x\xA1\xB7");
  shown.Name = "ab\xA1";
  EXPECT_EQ(shown.GetShownName(), "");
}

TEST_F(PlayersTest, ReadInfoAtTakesOneEntryOffTheText) {
  FactionTable = new Tgk_FactionManager();
  FactionTable->GetByIndex(FactionTable->AddFaction(0x41))->SetName("north");
  const int i = players.AddPlayer(9);
  std::string text = Entry("a b", "second name longer than 16", 0x41) + "next";
  players.ReadInfoAt(i, text);
  EXPECT_EQ(text, "next");
  const Tgk_Player& p = *players.GetByIndex(i);
  EXPECT_EQ(p.Name, "a$b");
  EXPECT_EQ(p.SecondName, "second name long");
  EXPECT_EQ(p.Profession, 3);
  EXPECT_EQ(p.Figure, 0x85);
  EXPECT_EQ(p.FactionId, 0x41);
  EXPECT_EQ(p.FactionName, "north");
  EXPECT_EQ(p.OrgId, 0x22);
  EXPECT_EQ(p.PartyId, -1);
  // A name of blank double-byte codes is stored as their stand-ins.
  text = Entry("\xA1\x40\xA1\x40", "", 0);
  players.ReadInfoAt(i, text);
  EXPECT_EQ(players.GetByIndex(i)->Name, "!&!&");
  // An empty place reads nothing; a cut entry keeps what was read.
  text = Entry("zed", "", 0);
  players.ReadInfoAt(7, text);
  EXPECT_EQ(text.size(), Entry("zed", "", 0).size());
  text = Entry("zed", "", 0).substr(0, 7);
  EXPECT_THROW(players.ReadInfoAt(i, text), RangeError);
  EXPECT_EQ(players.GetByIndex(i)->Name, "zed");
  delete FactionTable;
  FactionTable = nullptr;
}

TEST_F(PlayersTest, FactionsTitlesOrganisationsAndMarks) {
  for (int32_t id : {1, 2, 3}) players.GetByIndex(players.AddPlayer(id))->FactionId = id == 3 ? 9 : 8;
  players.GetByIndex(0)->SetFactionTitle("chief");
  players.ClearFaction(0, 8);
  EXPECT_EQ(players.GetByIndex(0)->FactionId, 0);
  EXPECT_EQ(players.GetByIndex(0)->FactionTitle, "");
  EXPECT_EQ(players.GetByIndex(1)->FactionId, 0);
  EXPECT_EQ(players.GetByIndex(2)->FactionId, 9) << "another faction stays";
  players.ClearFaction(3, 0);
  EXPECT_EQ(players.GetByIndex(2)->FactionId, 0);

  std::string titles("\x00\x00", 2);
  titles += std::string("\x02\x00\x00\x00\x05" "elder\0\0\0", 13);
  titles += std::string("\x63\x00\x00\x00\x02" "xx\0\0\0\0\0\0", 13);  // unknown id
  titles += std::string("\x03\x00\x00\x00\x09", 5);                     // cut record: ignored
  players.SetFactionTitles(titles);
  EXPECT_EQ(players.GetByIndex(1)->FactionTitle, "elder");
  EXPECT_EQ(players.GetByIndex(2)->FactionTitle, "");

  players.GetByIndex(0)->OrgId = 4;
  players.ReplaceOrg(4, 6);
  EXPECT_EQ(players.GetByIndex(0)->OrgId, 6);
  players.ClearOrg(6);
  EXPECT_EQ(players.GetByIndex(0)->OrgId, 0);

  Man(2);
  players.MarkPlayers({2, 3, 77});
  EXPECT_EQ(players.GetByIndex(1)->MarkFlag, 1);
  EXPECT_EQ(players.GetByIndex(2)->MarkFlag, 1) << "not on the map: only the flag";
  EXPECT_EQ(roster.GetById(2)->EffectBits & 4, 4);
  players.UnmarkPlayers({2});
  EXPECT_EQ(players.GetByIndex(1)->MarkFlag, 0);
  EXPECT_EQ(roster.GetById(2)->EffectBits & 4, 0);
  // A marked player coming onto the map gets its mark at once.
  Man(3);
  EXPECT_EQ(roster.GetById(3)->EffectBits & 4, 4);
}

}  // namespace
