// The cross-server battle: its event messages through the stage's dispatch
// (the open games, the seats of the own game, the records, the ranking, the
// game chat) and the lobby, side and ranking windows with the requests they
// queue.
#include <gtest/gtest.h>

#include <fstream>

#include "features/events/dov_pxq.h"
#include "features/events/pxq_tables.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "support/bytes.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/chat_fixture.h"

namespace {

// A length byte, the text and zeros up to `field` bytes.
std::string Pascal(const std::string& text, size_t field) {
  std::string s = B({static_cast<int>(text.size())}) + text;
  s.resize(field, '\0');
  return s;
}
std::string Request(uint8_t sub, const std::string& data = {}) { return "1" + B({sub}) + data; }

std::string RankRecord(const std::string& server, const std::string& name, int32_t wins, int32_t rank = 0) {
  std::string r = Le32(1) + B({0, 0}) + Pascal(server, 16) + Le32(rank) + Pascal(name, 17) + Le32(wins) + Le32(3);
  r.resize(PXQRankRecord::Size, '\0');
  return r;
}

class CrossServerTest : public ChatWorld {
 protected:
  CrossServerTest() {
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
    savedProgramDir = ProgramDir;
    ProgramDir = dir.path().string() + "/";
  }
  ~CrossServerTest() override {
    if (PXQSidesWindow != nullptr) PXQSidesWindow->Close();
    if (PXQLobby != nullptr) PXQLobby->Close();
    if (PXQRankWindow != nullptr) PXQRankWindow->Close();
    handler.ApplyDeferred();
    SharedTextPrompt = nullptr;
    SharedConfirmBox = nullptr;
    ProgramDir = savedProgramDir;
  }
  void Event(const std::string& payload) { stage->DispatchMessage(50, payload); }
  PXQGameRecord& Game(size_t i) { return stage->PXQGameTable[i]; }
  // A listed game (57) of the id with the counts.
  void ListGames(std::initializer_list<std::tuple<int32_t, std::string, int, int>> games) {
    std::string p = B({57}) + Le16(static_cast<uint16_t>(games.size()));
    for (const auto& [id, name, cur, max] : games)
      p += Le32(id) + Pascal("Demo(1)", 16) + Pascal(name, 17) + B({cur, max});
    Event(p);
  }
  // The full record of a game the own character enters (47).
  std::string FullRecord(int32_t id, std::initializer_list<std::tuple<int, int32_t, int, int>> seats, int options = 0) {
    PXQGameRecord g;
    g.SetGameId(id);
    g.Options() = static_cast<uint8_t>(options);
    g.SetGameName("game");
    for (const auto& [seat, who, camp, confirmed] : seats) {
      g.SetSeatId(seat, who);
      g.SeatCamp(seat) = static_cast<uint8_t>(camp);
      g.SeatConfirmed(seat) = static_cast<uint8_t>(confirmed);
    }
    return B({47}) + std::string(g.Bytes.begin(), g.Bytes.end());
  }
  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
  std::string savedProgramDir;
};

TEST_F(CrossServerTest, GameListUpdatesByIdAndCountsFollow) {
  ListGames({{700, "alpha", 2, 16}, {701, "beta", 16, 16}});
  ListGames({{700, "alpha", 3, 16}});  // a repeated list adds no copy
  EXPECT_EQ(Game(1).GameId(), 700);
  EXPECT_EQ(Game(1).CurrentPlayers(), 3);
  EXPECT_EQ(Game(2).GameName(), "beta");
  EXPECT_EQ(Game(3).GameId(), 0);
  Event(B({65}) + Le32(701) + B({5, 12}));
  EXPECT_EQ(Game(2).CurrentPlayers(), 5);
  EXPECT_EQ(Game(2).MaximumPlayers(), 12);
  // A list cut short is refused whole and changes nothing.
  EXPECT_THROW(Event(B({57}) + Le16(2) + Le32(702)), RangeError);
  EXPECT_EQ(Game(3).GameId(), 0);
  // 55 for a game that is not the own one clears it silently.
  Event(B({55}) + Le32(700));
  EXPECT_EQ(Game(1).GameId(), 0);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(CrossServerTest, LobbyRowsJoinAndCreate) {
  OpenPXQLobby();
  ASSERT_NE(PXQLobby, nullptr);
  EXPECT_TRUE(PXQLobby->Rows.empty());
  PXQLobby->Join();
  EXPECT_EQ(Notices(), std::vector<std::string>{"请创立新游戏..."});
  ListGames({{700, "alpha", 16, 16}, {701, "beta", 17, 16}});
  PXQLobby->Refill();
  ASSERT_EQ(PXQLobby->Rows.size(), 2u);
  // The server is the host's server name up to "(".
  EXPECT_EQ(PXQLobby->Rows[0].Server, "Demo");
  PXQLobby->Join();
  EXPECT_EQ(Notices(), std::vector<std::string>{"请选择欲加入的战役"});
  PXQLobby->Selected = 1;
  PXQLobby->Join();
  EXPECT_EQ(Notices(), std::vector<std::string>{"此战役上限人数已满"});
  // A full game (count equal to the maximum) can still be joined.
  PXQLobby->Selected = 0;
  PXQLobby->Join();
  EXPECT_EQ(Sent(), std::vector<std::string>{Request(0x21, Le32(700))});
  EXPECT_EQ(PXQLobby->Selected, -1);
  // Create: a 17-byte name is ignored; a good one is asked and sent.
  PXQLobby->GameNameEntered(true, std::string(17, 'a'));
  EXPECT_TRUE(PXQLobby->Visible);
  PXQLobby->GameNameEntered(true, "myGame");
  EXPECT_FALSE(PXQLobby->Visible);
  EXPECT_NE(confirm.Question.find("myGame"), std::string::npos);
  PXQLobby->ConfirmCreate(true, "myGame");
  EXPECT_TRUE(PXQLobby->Visible);
  EXPECT_EQ(Sent(), std::vector<std::string>{Request(0x27, "myGame")});
  // Closing lets go of what the cursor holds.
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  cursor.Holding = 1;
  cursor.SetMode(6);
  PXQLobby->Close();
  EXPECT_EQ(cursor.Holding, 0);
  EXPECT_EQ(cursor.Mode, 0);
  GameCursor = nullptr;
}

TEST_F(CrossServerTest, LobbyScrollsAndARefillBringsTheTopBack) {
  OpenPXQLobby();
  for (int32_t i = 0; i < 20; ++i) ListGames({{800 + i, "g" + std::to_string(i), 1, 16}});
  PXQLobby->Refill();
  for (int k = 0; k < 10; ++k) PXQLobby->ScrollDown();
  EXPECT_EQ(PXQLobby->TopRow, 6);
  EXPECT_EQ(PXQLobby->VisibleRows, 14);
  for (int32_t i = 8; i < 20; ++i) Event(B({55}) + Le32(800 + i));
  PXQLobby->Refill();
  EXPECT_EQ(PXQLobby->TopRow, 0);
  EXPECT_EQ(PXQLobby->VisibleRows, 8);
}

TEST_F(CrossServerTest, EnteringAGameOpensTheSidesAndSeatMessagesFollow) {
  Tgk_Man* other = AddPlayer(6001, "Other", true);
  other->ServerName = "Server(9)";
  other->PXQWins = 4;
  ListGames({{kOwnId, "mine", 1, 16}});
  OpenPXQLobby();
  // A record for an unknown game leaves everything as it is.
  Event(FullRecord(9999, {{1, 9999, 1, 0}}));
  EXPECT_EQ(PXQSidesWindow, nullptr);
  Event(FullRecord(kOwnId, {{1, kOwnId, 1, 0}}));
  ASSERT_NE(PXQSidesWindow, nullptr);
  EXPECT_FALSE(PXQLobby->Visible);
  EXPECT_EQ(men.OwnCharacter().PXQGameIndex, 1);
  EXPECT_EQ(PXQSidesWindow->Host, 1);
  Event(B({48}) + Le32(6001) + B({2}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"Other加入了此桌"});
  EXPECT_EQ(PXQSidesWindow->Seats[2].Wins, 4);
  EXPECT_EQ(Game(1).SeatId(2), 6001);
  // Seat bytes outside 1..16 are refused.
  EXPECT_THROW(Event(B({50}) + Le32(0) + B({17, 2})), RangeError);
  Event(B({50}) + Le32(0) + B({2, 2}));
  EXPECT_EQ(Game(1).SeatCamp(2), 2);
  Event(B({60}) + Le32(0) + B({2}));
  EXPECT_EQ(Game(1).SeatConfirmed(2), 1);
  Event(B({53, 11}));
  EXPECT_EQ(PXQSidesWindow->OptionsByte, 11);
  // 52 removes the player; the host closes the emptied open seat.
  Event(B({52}) + Le32(6001) + B({2}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"Other已被逐出此桌"});
  EXPECT_EQ(Sent(), std::vector<std::string>{Request(0x24, B({2, 2}))});
  EXPECT_EQ(Game(1).SeatId(2), 0);
  // 51 closes it; a second 52 on a closed seat sends nothing.
  Event(B({51, 2, 2}));
  EXPECT_EQ(PXQSidesWindow->Seats[2].Closed, 1);
  Event(B({52}) + Le32(6001) + B({2}));
  Notices();
  EXPECT_TRUE(Sent().empty());
  // The own game closing: the notice, the record cleared, the lobby back.
  Event(B({55}) + Le32(kOwnId));
  EXPECT_EQ(PXQSidesWindow, nullptr);
  EXPECT_EQ(men.OwnCharacter().PXQGameIndex, 0);
  EXPECT_TRUE(PXQLobby->Visible);
  EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(CrossServerTest, SideWindowRequestsAndStartChecks) {
  AddPlayer(6001, "Other", true);
  ListGames({{kOwnId, "mine", 2, 16}});
  Event(FullRecord(kOwnId, {{1, kOwnId, 2, 0}, {3, 6001, 2, 1}}));
  ASSERT_NE(PXQSidesWindow, nullptr);
  TDov_PXQSelParty& w = *PXQSidesWindow;
  const auto press = [&](int32_t x, int32_t y) { w.MouseDown(0, w.Left + x, w.Top + y); };
  // Only camp two: camp one is empty.
  w.StartBattle();
  EXPECT_EQ(Notices(), std::vector<std::string>{"《阵营一》尚未有玩家加入.."});
  // The host's own camp box switches his camp and never clears seat 1.
  press(220, 55 + 10);
  EXPECT_EQ(Sent(), std::vector<std::string>{Request(0x23, B({1, 1}))});
  // Seat 3 (row 2, left) holds a player: the host removes him.
  press(220, 55 + 80 + 10);
  EXPECT_EQ(Sent(), std::vector<std::string>{Request(0x25, Le32(6001) + B({3}))});
  // Seat 9 (row 0, right) is empty and open: the host closes it.
  press(455, 55 + 10);
  EXPECT_EQ(Sent(), std::vector<std::string>{Request(0x24, B({2, 9}))});
  // The own confirmation box.
  press(30, 55 + 8);
  EXPECT_EQ(Sent(), std::vector<std::string>{Request(0x2C, B({1}))});
  // Camp one gets a player, but seat 1 is unconfirmed.
  Game(1).SeatCamp(1) = 1;
  w.StartBattle();
  EXPECT_EQ(Notices(), std::vector<std::string>{"尚有人未确认,无法开启战役"});
  Game(1).SeatConfirmed(1) = 1;
  w.StartBattle();
  EXPECT_EQ(Sent(), std::vector<std::string>{Request(0x29)});
  // Map size cycles 0, 1, 2, 0 and keeps the state-exempt rule.
  std::vector<std::string> sizes;
  for (int o : {0, 1, 2, 12}) {
    Game(1).Options() = static_cast<uint8_t>(o);
    w.CycleMapSize();
    const auto s = Sent();
    ASSERT_EQ(s.size(), 1u);
    sizes.push_back(std::to_string(static_cast<uint8_t>(s[0][2])));
  }
  EXPECT_EQ(sizes, (std::vector<std::string>{"1", "2", "0", "10"}));
  w.LeaveOrDisband();
  EXPECT_EQ(Sent(), std::vector<std::string>{Request(0x28)});
}

TEST_F(CrossServerTest, NobodySeatedGivesCampTwoAndGuestsCannotStart) {
  ListGames({{6001, "theirs", 1, 16}});
  AddPlayer(6001, "Host", true);
  Event(FullRecord(6001, {{1, 6001, 1, 1}, {4, kOwnId, 1, 0}}));
  ASSERT_NE(PXQSidesWindow, nullptr);
  EXPECT_EQ(PXQSidesWindow->Host, 0);
  PXQSidesWindow->StartBattle();
  PXQSidesWindow->CycleMapSize();
  EXPECT_TRUE(Sent().empty());
  PXQSidesWindow->LeaveOrDisband();
  EXPECT_EQ(Sent(), std::vector<std::string>{Request(0x22, B({4}))});
  // The host of an empty table is told camp two is empty.
  PXQSidesWindow->Host = 1;
  Game(1).SetSeatId(1, 0);
  Game(1).SetSeatId(4, 0);
  PXQSidesWindow->StartBattle();
  EXPECT_EQ(Notices(), std::vector<std::string>{"《阵营二》尚未有玩家加入.."});
  // 49 for the own character leaves the table.
  Game(1).SetSeatId(4, kOwnId);
  Event(B({49}) + Le32(kOwnId) + B({4}));
  EXPECT_EQ(PXQSidesWindow, nullptr);
  EXPECT_EQ(men.OwnCharacter().PXQGameIndex, 0);
}

TEST_F(CrossServerTest, RankingModesAndSearch) {
  std::string p = B({59}) + Le16(150);
  for (int i = 0; i < 150; ++i) p += RankRecord("S1", "p" + std::to_string(i), 200 - i, 999);
  Event(p);
  ASSERT_NE(PXQRankWindow, nullptr);
  EXPECT_EQ(PXQRankWindow->Mode, 0);
  ASSERT_EQ(PXQRankWindow->Entries.size(), 100u);
  EXPECT_EQ(PXQRankWindow->Entries[0].Rank, 1);
  EXPECT_EQ(PXQRankWindow->Entries[99].Rank, 100);
  // 300 records: the search mode over the servers of server.ini.
  p = B({59}) + Le16(300);
  for (int i = 0; i < 300; ++i) p += RankRecord(i % 2 ? "Alpha" : "Beta", "p" + std::to_string(i), i, i % 7);
  Event(p);
  EXPECT_EQ(PXQRankWindow->Mode, 1);
  EXPECT_EQ(PXQRankWindow->Entries.size(), 300u);
  EXPECT_EQ(PXQRankWindow->RowsPerPage, 8);
  PXQRankWindow->Servers = {"Alpha", "Beta"};
  PXQRankWindow->Search();
  EXPECT_EQ(Notices(), std::vector<std::string>{"请选择伺服器"});
  EXPECT_EQ(PXQRankWindow->SearchResult, -2);
  PXQRankWindow->SelectedServer = 0;
  PXQRankWindow->Search();
  EXPECT_EQ(Notices(), std::vector<std::string>{"请输入正确名称"});
  // p2 plays on Beta only.
  PXQRankWindow->SelectedServer = 0;
  PXQRankWindow->NameEditor->SetText("p2");
  PXQRankWindow->Search();
  EXPECT_EQ(PXQRankWindow->SearchResult, -1);
  PXQRankWindow->SelectedServer = 1;
  PXQRankWindow->NameEditor->SetText("p2");
  PXQRankWindow->Search();
  EXPECT_EQ(PXQRankWindow->SearchResult, 2);
  EXPECT_TRUE(PXQRankWindow->NameEditor->Text.empty());
  // A ranking cut short is refused and leaves the table as it was.
  EXPECT_THROW(Event(B({59}) + Le16(2) + RankRecord("S", "x", 1)), RangeError);
  EXPECT_EQ(PXQRankWindow->Entries.size(), 300u);
}

TEST_F(CrossServerTest, ServerListNamesComeFromBetweenTheStars) {
  {
    std::ofstream ini(std::filesystem::path(ProgramDir) / "server.ini", std::ios::binary);
    ini << "127.0.0.1*LongServerName*x\r\nPlainLineName\r\nA*Bee\r\n";
  }
  TDov_PXQHistoryForm w;
  w.LoadServerNames();
  EXPECT_EQ(w.Servers, (std::vector<std::string>{"LongS", "Plain", "Bee"}));
}

TEST_F(CrossServerTest, GameChatLines) {
  Tgk_Man* m = AddPlayer(6001, "Other", true);
  m->ServerName = "Far(2)";
  AddPlayer(6002, "Away", false);
  const auto chat = [&](int32_t sender, int channel, const std::string& text) {
    Event(B({62}) + Le32(sender) + B({channel}) + text);
  };
  GameMasterMode = 1;
  chat(250, 3, "hello");
  ASSERT_FALSE(log->Rows.empty());
  EXPECT_EQ(LastChatLine(), "<队>GM:250 GM250: hello");
  EXPECT_EQ(log->Rows.back().Kind, 5);
  GameMasterMode = 0;
  chat(6001, 2, "hi");
  EXPECT_EQ(LastChatLine(), "<桌>Far(2) : hi");
  EXPECT_EQ(log->Rows.back().Kind, 7);
  // A known player who is not on the map, the own character and a blocked
  // sender give nothing.
  const size_t lines = log->RawLines.size();
  chat(6002, 1, "x");
  chat(kOwnId, 1, "x");
  settings.BlockList = {"6001"};
  chat(6001, 1, "x");
  EXPECT_EQ(log->RawLines.size(), lines);
}

}  // namespace
