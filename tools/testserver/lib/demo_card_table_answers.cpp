/*
 * Plays the other seats of the demo's chess mahjong (kind 5) and card game (kind 6) from a fixed
 * script. DemoAnswerCardTables takes type 152 requests: 22 shows the hall or leaves the table, 26
 * seats the player and starts a deal, and the later codes go to AnswerChess or AnswerCards by the
 * kind that Sit stored. DemoCardTableState carries the hand, the pending answers and the count of
 * plays between requests. Apart from the hall's people (message 64), replies are message 184 with
 * a sub-code, sent through CtTable.
 */
#include "demo_card_table_answers.h"
#include "demo_answers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "demo_life.h"
#include "demo_mahjong_table.h"
#include "script.h"
#include "games/wyl_chessmj.h"
#include "games/wyl_poker.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

std::string CtPlayerInfo(int32_t id, const std::string& name, int figure) {
  return Le(id, 4) + B(static_cast<int>(name.size())) + name + B(0) + B(1) + B(figure) + std::string(6, '\0');
}

void CtLine(TestServer& server, const std::string& text) {
  if (server.OnLine) server.OnLine(text);
}

void CtTable(TestServer& server, int sub, const std::string& data) { server.Send(184, B(sub) + data); }

// The table's four: 柳青 hosts, 石磊 and 白鹤, then the player.
std::string TableIds(int32_t ownId) {
  return Le(DemoWalkerA, 4) + Le(DemoWalkerB, 4) + Le(DemoMahjongPlayer, 4) + Le(ownId, 4);
}

std::string Chips(int32_t ownId, int64_t own) {
  return Le(DemoWalkerA, 4) + Le(20000, 4) + Le(DemoWalkerB, 4) + Le(20000, 4) + Le(DemoMahjongPlayer, 4) +
         Le(20000, 4) + Le(ownId, 4) + Le(own, 4);
}

void EnterHall(TestServer& server, int kind) {
  server.Send(64, CtPlayerInfo(DemoWalkerA, "柳青", 2) + CtPlayerInfo(DemoWalkerB, "石磊", 3) +
                      CtPlayerInfo(DemoMahjongPlayer, "白鹤", 129));
  const std::string message = kind == 5 ? "象棋麻将三缺一" : "步步高升三缺一";
  // Table 1: open, 20 s a turn, game coins, the first stake, three seated.
  const std::string table = B(1) + B(2) + B(20) + B(1) + B(1) + B(static_cast<int>(message.size())) +
                            message + Le(DemoWalkerA, 4) + Le(DemoWalkerB, 4) + Le(DemoMahjongPlayer, 4) +
                            Le(0, 4);
  CtTable(server, 32, table);
  CtTable(server, 41, B(kind) + Le(DemoWalkerA, 4) + Le(DemoWalkerB, 4) + Le(DemoMahjongPlayer, 4));
}

// State is cleared before 187 goes out. A LastOther left from the deal before could be eaten as
// this deal's discard, and a leftover PendingAcks could hand over the turn too soon.
void NewChessDeal(TestServer& server, DemoCardTableState& ct) {
  ct.Hand.assign(std::begin(kDemoMahjongPieces), std::end(kDemoMahjongPieces));
  ct.Drawn = 0;
  ct.LastOther = 0;
  ct.PendingAcks = 0;
  CtTable(server, 187, "");
}

void NewCardDeal(TestServer& server, DemoCardTableState& ct) {
  ct.Plays = 0;
  CtTable(server, 200, B(1));
}

void Sit(TestServer& server, DemoCardTableState& ct, int kind, int32_t ownId) {
  CtTable(server, 36, B(1));
  CtTable(server, 37, B(kind) + B(1) + Le(ownId, 4));
  CtTable(server, 39, B(kind) + B(1));
  // The whole state is replaced before Kind is set; the other way round the kind would be wiped
  // and the moves no longer routed.
  ct = DemoCardTableState{};
  ct.Kind = kind;
  CtLine(server, kind == 5 ? "chess mahjong seated" : "card table seated");
  if (kind == 5) {
    CtTable(server, 186, TableIds(ownId) + Le(20, 4) + B(1) + Le(5000, 4) + Le(1000, 4) + B(kDemoCardTableToken));
    CtTable(server, 189, Chips(ownId, 20000));
    NewChessDeal(server, ct);
  } else {
    CtTable(server, 199, TableIds(ownId) + Le(20, 4) + B(1) + Le(100, 4) + B(kDemoCardTableToken));
    CtTable(server, 201, Chips(ownId, 20000));
    NewCardDeal(server, ct);
  }
}

// The piece that completes the player's four, 7 when none does.
uint8_t WinningPiece(const DemoCardTableState& ct) {
  // The check takes four held pieces plus a candidate, so any other hand size falls back to 7.
  // Candidates run upward and the lowest winner is taken.
  if (ct.Hand.size() != 4) return 7;
  const std::array<uint8_t, 4> hand{ct.Hand[0], ct.Hand[1], ct.Hand[2], ct.Hand[3]};
  for (uint8_t p = 1; p <= 14; ++p)
    if (TWyl_ChessMJ::IsWinningHand(hand, p)) return p;
  return 7;
}

// Code 5 wins on the player's own drawn piece, code 4 on 柳青's discard, so only 4 names a
// discarder. The chips are set to 27000 or 26000, not added up from deal to deal.
void Settle(TestServer& server, const DemoCardTableState& ct, int32_t ownId, int code) {
  const uint8_t last = code == 5 ? ct.Drawn : ct.LastOther;
  std::string reveal = Le(ownId, 4);
  for (size_t i = 0; i < 4; ++i) reveal += B(i < ct.Hand.size() ? ct.Hand[i] : 0);
  reveal += B(last) + Le(DemoWalkerA, 4) + B(1) + B(2) + B(11) + B(12) + B(0);
  CtTable(server, 196, reveal);
  const int32_t discarder = code == 4 ? DemoWalkerA : 0;
  CtTable(server, 192, Le(ownId, 4) + Le(discarder, 4) + B(code == 5 ? 0x40 : 0) + B(code == 5 ? 2 : 1));
  CtTable(server, 189, Chips(ownId, code == 5 ? 27000 : 26000));
}

bool AnswerChess(TestServer& server, DemoCardTableState& ct, const std::string& m, int32_t ownId) {
  const int sub = static_cast<uint8_t>(m[1]);
  // The argument is the fourth byte; -1 stands for a message too short to have one and matches no
  // action below.
  const int arg = m.size() > 3 ? static_cast<uint8_t>(m[3]) : -1;
  switch (sub) {
    case 183:
      CtLine(server, "chess mahjong dealt");
      CtTable(server, 188, Le(ownId, 4));
      CtTable(server, 190, std::string(std::begin(kDemoMahjongPieces), std::end(kDemoMahjongPieces)));
      CtTable(server, 191, Le(ownId, 4));
      return true;
    case 184:
      if (arg == 1 || arg == 2) {
        // Drawing gives the same piece each time; eating takes 柳青's last discard, which is 0 until
        // she has thrown in this deal, and then nothing is sent.
        const uint8_t piece = arg == 2 ? kDemoMahjongDrawn : ct.LastOther;
        if (piece == 0) return true;
        CtLine(server, arg == 2 ? "chess mahjong draw" : "chess mahjong eat");
        CtTable(server, 193, Le(ownId, 4) + B(arg));
        ct.Drawn = piece;
        CtTable(server, 194, B(piece));
      } else if (arg == 3) {
        CtLine(server, "chess mahjong leave");
      } else if (arg == 4 || arg == 5) {
        CtLine(server, "chess mahjong win claim " + std::to_string(arg));
        ct.PendingAcks = 0;
        Settle(server, ct, ownId, arg);
      } else if (arg == 6 && ct.PendingAcks > 0 && --ct.PendingAcks == 0) {
        // 柳青's discard was not claimed: the player's turn again.
        CtTable(server, 191, Le(ownId, 4));
      }
      return true;
    case 185: {
      if (arg < 0) return true;
      const auto piece = static_cast<uint8_t>(arg);
      CtLine(server, "chess mahjong discard " + std::to_string(arg));
      // The drawn piece joins the hand first, so the player may throw that one as well as a held
      // one. One match is erased, which leaves duplicates in hand.
      ct.Hand.push_back(ct.Drawn);
      const auto at = std::find(ct.Hand.begin(), ct.Hand.end(), piece);
      if (at != ct.Hand.end()) ct.Hand.erase(at);
      ct.Drawn = 0;
      CtTable(server, 195, Le(ownId, 4) + B(piece));
      // 柳青 draws and throws.
      ct.LastOther = WinningPiece(ct);
      // Two answers of 6 must come in before the turn returns: the first takes 2 to 1 and sends
      // nothing, the second reaches 0 and sends 191. The count is tested before it is lowered, so
      // extra answers do nothing.
      ct.PendingAcks = 2;
      CtTable(server, 191, Le(DemoWalkerA, 4));
      CtTable(server, 193, Le(DemoWalkerA, 4) + B(2));
      CtTable(server, 195, Le(DemoWalkerA, 4) + B(ct.LastOther));
      return true;
    }
    case 186:
      CtLine(server, arg == 2 ? "chess mahjong again" : "chess mahjong over");
      if (arg == 2) NewChessDeal(server, ct);
      return true;
    case 187:
      CtLine(server, "table emotion " + std::to_string(arg));
      CtTable(server, 197, Le(DemoWalkerA, 4) + B(4));
      return true;
    default:
      return false;
  }
}

void CtPlay(TestServer& server, int32_t id, const std::vector<uint8_t>& cards, uint8_t banner) {
  TWyl_Poker::Combination c;
  if (!TWyl_Poker::Classify(cards, c)) return;
  CtTable(server, 205,
          Le(id, 4) + B(c.Kind) + B(banner) + B(c.Order) + B(c.Suit) + std::string(cards.begin(), cards.end()));
}

void CtPass(TestServer& server, int32_t id) { CtTable(server, 205, Le(id, 4) + B(7) + B(0) + B(0) + B(0)); }

// The three seats after the player's play or pass.
void OthersAnswer(TestServer& server, const DemoCardTableState& ct, int32_t ownId) {
  // Plays was already raised for the play being answered, so the first two plays are passed round
  // and the third brings the ending. A pass by the player does not count.
  if (ct.Plays < 3) {
    for (const int32_t id : {DemoWalkerA, DemoWalkerB, DemoMahjongPlayer}) CtPass(server, id);
    CtTable(server, 203, Le(ownId, 4));
    return;
  }
  // 柳青 lays four kings and, all passing, her last card: she wins.
  CtTable(server, 203, Le(DemoWalkerA, 4));
  CtPlay(server, DemoWalkerA, {13, 26, 39, 52, 2}, 1);
  for (const int32_t id : {DemoWalkerB, DemoMahjongPlayer, ownId}) {
    CtTable(server, 203, Le(id, 4));
    if (id != ownId) CtPass(server, id);
  }
  CtTable(server, 203, Le(DemoWalkerA, 4));
  CtPlay(server, DemoWalkerA, {15}, 0);
  // Takes each play as two of the 13 cards: after three plays 7 are left, which costs 200 * 7 =
  // 1400 and leaves 18600 chips. The floor of 1 matters from the seventh play of a deal, where the
  // count would be -1.
  const int ownLeft = 13 - 2 * ct.Plays;
  std::string result = Le(DemoWalkerA, 4) + Le(3700, 4);
  result += Le(ownId, 4) + B(std::max(ownLeft, 1)) + B(2) + Le(200 * std::max(ownLeft, 1), 4);
  result += Le(DemoWalkerB, 4) + B(13) + B(4) + Le(2600, 4) + Le(DemoMahjongPlayer, 4) + B(9) + B(1) +
            Le(900, 4);
  CtTable(server, 204, result);
  CtTable(server, 201, Chips(ownId, 20000 - 200 * std::max(ownLeft, 1)));
  CtLine(server, "card deal won by 柳青");
}

bool AnswerCards(TestServer& server, DemoCardTableState& ct, const std::string& m, int32_t ownId) {
  const int sub = static_cast<uint8_t>(m[1]);
  const int arg = m.size() > 3 ? static_cast<uint8_t>(m[3]) : -1;
  switch (sub) {
    case 189:
      if (arg == 1) {
        CtLine(server, "card shuffled");
        CtTable(server, 202, B(kDemoCutCard) + std::string(std::begin(kDemoCardHand), std::end(kDemoCardHand)));
      } else if (arg == 2) {
        CtLine(server, "card dealt");
        CtTable(server, 200, B(2));
        CtTable(server, 203, Le(ownId, 4));
      }
      return true;
    case 190:
      if (arg == 1 && m.size() > 5) {
        const std::vector<uint8_t> cards(m.begin() + 5, m.end());
        std::string line = "card play";
        for (const uint8_t c : cards) line += " " + std::to_string(c);
        CtLine(server, line);
        CtPlay(server, ownId, cards, 0);
        ++ct.Plays;
        OthersAnswer(server, ct, ownId);
      } else if (arg == 2) {
        CtLine(server, "card pass");
        CtPass(server, ownId);
        OthersAnswer(server, ct, ownId);
      } else if (arg == 3) {
        CtLine(server, "card leave");
      }
      return true;
    case 191:
      CtLine(server, arg == 2 ? "card again" : "card over");
      if (arg == 2) NewCardDeal(server, ct);
      return true;
    case 192:
      CtLine(server, "table emotion " + std::to_string(arg));
      CtTable(server, 206, Le(DemoWalkerA, 4) + B(4));
      return true;
    default:
      return false;
  }
}

}  // namespace

bool DemoAnswerCardTables(TestServer& server, const std::string& m, int32_t ownId) {
  return DemoAnswerCardTables(server, DemoStateOf(server).CardTable, m, ownId);
}

bool DemoAnswerCardTables(TestServer& server, DemoCardTableState& ct, const std::string& m, int32_t ownId) {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 152) return false;
  const int sub = static_cast<uint8_t>(m[1]);
  // A missing byte reads as 0: without a kind no hall or seat branch matches, and kind 5 without a
  // table counts as table 0, which leaves.
  const int kind = m.size() > 2 ? static_cast<uint8_t>(m[2]) : 0;
  const int table = m.size() > 3 ? static_cast<uint8_t>(m[3]) : 0;
  // Leaving is asked with kind 5 whichever of the two games is open. Clearing Kind is enough: the
  // game's moves are then no longer routed, and Sit rebuilds the rest.
  if (sub == 22 && ct.Kind != 0 && kind == 5 && table == 0) {
    CtLine(server, "table left");
    ct.Kind = 0;
    return true;
  }
  if (sub == 22 && (kind == 5 || kind == 6) && table != 0) {
    EnterHall(server, kind);
    return true;
  }
  if (sub == 26 && (kind == 5 || kind == 6) && table == 1) {
    Sit(server, ct, kind, ownId);
    return true;
  }
  // Moves of the game not being played fall through to false, as do all moves before a seat is
  // taken.
  if (ct.Kind == 5 && sub >= 183 && sub <= 187) return AnswerChess(server, ct, m, ownId);
  if (ct.Kind == 6 && sub >= 189 && sub <= 192) return AnswerCards(server, ct, m, ownId);
  return false;
}

DemoAnswerSet DemoCardTableAnswersRows() {
  DemoAnswerSet set{"demo_card_table_answers.cpp", {}};
  const auto cardTables = +[](DemoCall& c) {
    return DemoAnswerCardTables(c.server, c.state.CardTable, c.Message(), c.OwnId());
  };
  // The hall and the seat, then the chess and the card games' moves.
  set.AddSubs("card tables", 152, {22, 26}, DemoWhen::InGame, cardTables);
  // These ranges repeat the tests in DemoAnswerCardTables; widening one means widening the other.
  set.Add("card tables", 152, 183, 187, DemoWhen::InGame, cardTables);
  set.Add("card tables", 152, 189, 192, DemoWhen::InGame, cardTables);
  return set;
}

}  // namespace testserver
