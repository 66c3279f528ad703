// Type 184, the table games: the lobby's answers, Chinese chess, Go and
// five-in-a-row, chess-mahjong and the card game, and mahjong. A game's
// messages do nothing while that game is not the running activity.
#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "games/casino/mir_casino.h"
#include "games/dov_mj.h"
#include "games/qel_chessman.h"
#include "games/wyl_chessmj.h"
#include "games/wyl_poker.h"
#include "games/tb_gobang.h"
#include "games/tb_gogame.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

// Without a message log the text is dropped, so the handlers can report without checking first.
void Notice184g(const std::string& text, int kind = 0) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

// 0 stands for having no own role yet.
int32_t OwnId184() { return OwnRole != nullptr ? OwnRole->Id : 0; }

// The running game of the class, null while another or none runs.
template <class G>
G* Running() {
  // A dynamic_cast of a null pointer is null too, so a scene without any activity gives the same
  // answer as one running another game. The scene keeps ownership: the pointer must not be used
  // once the activity has ended.
  return GameScene != nullptr ? dynamic_cast<G*>(GameScene->ActivityGame.get()) : nullptr;
}

// The static empty list lets this return a reference even without a scene; callers then see a
// table with no seats.
const std::vector<int32_t>& SeatIds() {
  static const std::vector<int32_t> none;
  return GameScene != nullptr ? GameScene->TableSeatIds : none;
}

// The absolute seat 1..4 of a character at the table; 0 when it has none.
uint8_t SeatOfId(int32_t id) {
  // The place in the list is the seat: with ids 10, 20, 30, 40 the id 30 sits at seat 3. Entries
  // past the fourth are ignored, and a repeated id gives its first seat.
  const auto& seats = SeatIds();
  for (size_t i = 0; i < seats.size() && i < 4; ++i)
    if (seats[i] == id) return static_cast<uint8_t>(i + 1);
  return 0;
}

// A score as the tables send it: 60,000 above its signed value.
int32_t TableScore(MessageReader& r) {
  // 61,500 on the wire is 1,500 and 58,000 is -2,000. The bound is tested before the subtraction
  // because signed overflow is undefined in C++.
  const int32_t v = r.I32();
  if (v < INT32_MIN + 60000) throw RangeError("table score out of range");
  return v - 60000;
}

// Builds the body of an outgoing message byte by byte, so a zero byte is kept like any other.
std::string Bytes184(std::initializer_list<uint8_t> bytes) {
  std::string s;
  for (const uint8_t b : bytes) s.push_back(static_cast<char>(b));
  return s;
}


// A table game's message may end the game: it is freed once the handling
// returned, as after a frame's pass through the game.
struct TableMessagePass {
  // The depth counts nested passes. A game that ends inside one waits in EndedGame, and the
  // outermost pass frees it, so code still running in the game's own methods keeps a live object.
  TableMessagePass() {
    if (GameScene != nullptr) ++GameScene->ActivityPassDepth;
  }
  ~TableMessagePass() {
    if (GameScene != nullptr && --GameScene->ActivityPassDepth == 0) GameScene->EndedGame.reset();
  }
  // A copy would lower the depth a second time without having raised it.
  TableMessagePass(const TableMessagePass&) = delete;
  TableMessagePass& operator=(const TableMessagePass&) = delete;
};

std::array<int32_t, 4> TableIds(MessageReader& r) {
  std::array<int32_t, 4> ids{};
  for (int32_t& id : ids) id = r.I32();
  return ids;
}

// A card byte 1..52; another ends the message.
uint8_t CardByte(MessageReader& r) {
  const uint8_t c = r.U8();
  if (c < 1 || c > 52) throw RangeError("card " + std::to_string(c));
  return c;
}

// A piece byte 0..14 (0 none); another ends the message.
uint8_t PieceByte(MessageReader& r) {
  const uint8_t p = r.U8();
  if (p > 14) throw RangeError("chess-mahjong piece " + std::to_string(p));
  return p;
}

// Lists are read record by record, and Has checks for a whole record first, so a cut-off tail is
// ignored. Where a game method returns false, the remaining records are left unread.
void HandleChessMahjong(TWyl_ChessMJ& g, uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 186: {
      const auto ids = TableIds(r);
      const int32_t seconds = r.I32();
      const uint8_t currency = r.U8();
      const int32_t base = r.I32(), tai = r.I32();
      // C++ doesn't fix the order in which call arguments are evaluated. The earlier values
      // therefore go into locals, and a single read is left inside the call.
      g.OnTableSetup(ids, seconds, currency, base, tai, r.U8());
      return;
    }
    case 187:
      g.OnNewDeal();
      return;
    case 188:
      while (r.Has(4)) g.OnDealer(r.I32());
      return;
    case 189:
      while (r.Has(8)) {
        // The id is taken into a local first; with both reads as arguments, id and chips could be
        // swapped.
        const int32_t id = r.I32();
        g.OnChips(id, r.I32());
      }
      return;
    case 190: {
      // The hand is at most five pieces: further bytes stay unread, and an empty body gives an
      // empty hand. It is passed on once complete, so a bad piece leaves the game's hand as it
      // was.
      std::vector<uint8_t> pieces;
      while (r.Has(1) && pieces.size() < 5) pieces.push_back(PieceByte(r));
      g.OnHand(pieces);
      return;
    }
    case 191:
      while (r.Has(4)) g.OnTurn(r.I32());
      return;
    case 192:
      // A record is ten bytes: two ids of four, then the bits and one more byte.
      while (r.Has(10)) {
        const int32_t winner = r.I32(), discarder = r.I32();
        const uint8_t bits = r.U8();
        g.OnResult(winner, discarder, bits, r.U8());
      }
      return;
    case 193:
      // Runs once ahead of the list, even when no record follows.
      g.BeginActions();
      while (r.Has(5)) {
        const int32_t id = r.I32();
        if (!g.OnAction(id, r.U8())) return;
      }
      return;
    case 194:
      g.OnPieceGot(PieceByte(r));
      return;
    case 195:
      g.BeginDiscards();
      while (r.Has(5)) {
        const int32_t id = r.I32();
        if (!g.OnDiscard(id, PieceByte(r))) return;
      }
      return;
    case 196:
      // Nine bytes are an id and five pieces. A bad piece throws before its own record is shown,
      // but records ahead of it have already been applied.
      while (r.Has(9)) {
        const int32_t id = r.I32();
        std::array<uint8_t, 5> pieces{};
        for (uint8_t& p : pieces) p = PieceByte(r);
        if (!g.OnReveal(id, pieces)) return;
      }
      return;
    case 197:
      while (r.Has(5)) {
        const int32_t id = r.I32();
        if (!g.OnEmotion(id, r.U8())) return;
      }
      return;
    default:
      return;
  }
}

// Follows the same reading rules as the chess-mahjong handler: values go into locals in message
// order, and incomplete records at the end are skipped.
void HandleCardTable(TWyl_Poker& g, uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 199: {
      const auto ids = TableIds(r);
      const int32_t seconds = r.I32();
      const uint8_t currency = r.U8();
      const int32_t price = r.I32();
      g.OnTableSetup(ids, seconds, currency, price, r.U8());
      return;
    }
    case 200:
      g.OnDealState(r.U8());
      return;
    case 201:
      while (r.Has(8)) {
        const int32_t id = r.I32();
        g.OnChips(id, r.I32());
      }
      return;
    case 202: {
      // The cut card comes ahead of the hand. All cards are checked before OnDeal, so one bad byte
      // means no part of the deal reaches the game.
      const uint8_t cut = CardByte(r);
      std::vector<uint8_t> cards;
      for (int32_t i = 0; i < TWyl_Poker::HandSize; ++i) cards.push_back(CardByte(r));
      g.OnDeal(cut, cards);
      return;
    }
    case 203:
      while (r.Has(4)) g.OnTurn(r.I32());
      return;
    case 204: {
      CardDealResult result;
      result.Winner = r.I32();
      result.Won = r.I32();
      // Each loser takes ten bytes (4 + 1 + 1 + 4). Three is the most a table of four can have
      // beside the winner; fewer are accepted.
      while (r.Has(10) && result.Losers.size() < 3) {
        CardDealResult::Loser l;
        l.Id = r.I32();
        l.CardsLeft = r.U8();
        l.Doubling = r.U8();
        l.Lost = r.I32();
        result.Losers.push_back(l);
      }
      g.OnResult(result);
      return;
    }
    case 205: {
      const int32_t id = r.I32();
      const uint8_t kind = r.U8(), banner = r.U8(), order = r.U8(), suit = r.U8();
      // Zero to five cards may follow the fixed part; with none, OnPlay gets an empty list.
      std::vector<uint8_t> cards;
      while (r.Has(1) && cards.size() < 5) cards.push_back(CardByte(r));
      g.OnPlay(id, kind, banner, order, suit, cards);
      return;
    }
    case 206:
      while (r.Has(5)) {
        const int32_t id = r.I32();
        if (!g.OnEmotion(id, r.U8())) return;
      }
      return;
    default:
      return;
  }
}

}  // namespace

// ---- the lobby ----

void Tgk_StageCtrl::HandleCasinoMessage(uint8_t sub, const std::string& body) {
  if (sub == 32) {
    // The lobby is made when the first table list arrives and reused for later lists. SetGameKind
    // runs once, before the form gets its first list.
    if (CasinoLobby == nullptr) {
      CasinoLobby = new TMir_Casino();
      if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(CasinoLobby);
      CasinoLobby->SetGameKind();
    }
    CasinoLobby->LoadTableList(body);
    return;
  }
  MessageReader r(body);
  if (sub == 33) {
    r.Skip(2);
    const int32_t id = r.Id();
    const uint8_t result = r.U8();
    // A refusal sets LobbyFree back to 1; success leaves it alone here.
    if (result != 1) {
      if (CasinoLobby != nullptr) CasinoLobby->LobbyFree = 1;
      Notice184g("此桌已经有人开局");
      return;
    }
    // The answer may name another player, for whom nothing opens.
    if (id == OwnId184()) OpenCasinoMenu(2);
    return;
  }
  if (sub == 35) {
    if (r.U8() != 1) {
      if (CasinoLobby != nullptr) CasinoLobby->LobbyFree = 1;
      Notice184g("开桌失败");
      return;
    }
    // The lobby gets what follows the status byte, unlike the calls below that hand over the whole
    // body.
    if (CasinoLobby != nullptr) CasinoLobby->TableOpened(r.Rest());
    return;
  }
  if (sub == 38) {
    // The leaving player's id follows the kind and table bytes.
    r.Skip(2);
    const int32_t id = r.I32();
    // The lobby hears of the leaving before the checks on the running game, so its seats are
    // updated even when no game is running. It gets the whole body, including the bytes skipped
    // here.
    if (CasinoLobby != nullptr) CasinoLobby->PlayerUnseated(body);
    if (GameScene == nullptr || GameScene->ActivityGame == nullptr) return;
    const int32_t n = GameScene->ActivityNumber;
    // Activities 36 to 39 and 55 end when a player leaves; under any other number, such as 40, the
    // activity goes on.
    if (!((n >= 36 && n <= 39) || n == 55)) return;
    // The own leaving and that of someone not seated at this table don't end the game.
    if (SeatIds().empty() || id == OwnId184() || SeatOfId(id) == 0) return;
    Notice184g("对方已离开此局");
    GameScene->EndActivity();
    return;
  }
  // The messages below act on an existing lobby. Those above come first because they create it or
  // have work to do without it.
  if (CasinoLobby == nullptr) return;
  TMir_Casino& lobby = *CasinoLobby;
  switch (sub) {
    case 36: {
      const uint8_t result = r.U8();
      // Any non-zero result counts as joined here, whereas messages 33 and 35 require exactly 1.
      if (result != 0) {
        Notice184g("加入成功");
        lobby.SetSitDownActive(false);
      } else {
        Notice184g("加入失败");
        lobby.LobbyFree = 1;
        // A failed join also forgets the table, so the lobby doesn't go on treating it as joined.
        lobby.JoinedTable = 0;
      }
      return;
    }
    case 37:
      lobby.PlayerSeated(body);
      return;
    case 39:
      lobby.StartTableGame(body);
      return;
    case 40:
      lobby.TableClosed(body);
      return;
    case 41:
      lobby.AddLobbyPlayers(body);
      return;
    case 42:
      lobby.LobbyPlayerChanged(body);
      return;
    default:
      return;
  }
}

// ---- Chinese chess ----

void Tgk_StageCtrl::HandleChessMove(uint8_t sub, const std::string& body) {
  Tqel_ChessMan* game = Running<Tqel_ChessMan>();
  if (game == nullptr) return;
  Tqel_ChessMan& g = *game;
  MessageReader r(body);
  switch (sub) {
    case 70: {
      const uint8_t piece = r.U8(), from = r.U8(), to = r.U8();
      // The captured piece may be absent from the message; 0 then stands for it.
      const uint8_t taken = r.Has(1) ? r.U8() : 0;
      // The game itself judges the move, and its refusal ends the message as an error.
      if (!g.OpponentMove(piece, from, to, taken)) throw RangeError("chess move outside the board");
      return;
    }
    case 71:
      // This message carries no data that is read: it raises a flag on the game, as 72, 77 and 78
      // do.
      g.LostShown = true;
      return;
    case 72:
      g.DrawOfferPending = true;
      return;
    case 73:
      g.DrawAnswer(r.U8());
      return;
    case 74: {
      const int32_t player = r.I32();
      g.SetResult(player, r.U8());
      return;
    }
    case 75: {
      const uint16_t first = r.U16();
      const uint8_t firstMoves = r.U8();
      const uint16_t second = r.U16();
      const uint8_t secondMoves = r.U8();
      g.SetClocks(first, firstMoves, second, secondMoves);
      return;
    }
    case 76: {
      // The message lists the chips by seat. With 500 for seat 1 and 800 for seat 2, a player in
      // the first seat gets NewGame(holder, 800, 500). When the seat list is empty, the own seat
      // counts as the second.
      const int32_t holder = r.I32(), seat1 = r.I32(), seat2 = r.I32();
      // The opponent's chips first, then the own.
      const bool ownFirstSeat = !SeatIds().empty() && SeatIds()[0] == OwnId184();
      if (ownFirstSeat)
        g.NewGame(holder, seat2, seat1);
      else
        g.NewGame(holder, seat1, seat2);
      return;
    }
    case 77:
      g.ContinuePending = true;
      return;
    case 78:
      g.CheckShown = true;
      return;
    default:
      return;
  }
}

// ---- Go and five-in-a-row ----

namespace {

// A seat byte (1 or 2) as the 0-based seat; any other ends the message.
uint8_t BoardSeat(MessageReader& r) {
  // Seat byte 1 becomes 0 and 2 becomes 1; 0 is refused before the subtraction, which would
  // otherwise wrap to 255.
  const uint8_t seat = r.U8();
  if (seat != 1 && seat != 2) throw RangeError("board seat " + std::to_string(seat));
  return static_cast<uint8_t>(seat - 1);
}

// Coordinates run from 0 to 18, the 19 lines of a Go board; five-in-a-row shares the limit.
uint8_t BoardCoordinate(MessageReader& r) {
  const uint8_t v = r.U8();
  if (v > 18) throw RangeError("board point " + std::to_string(v));
  return v;
}

// The start (first mover, the two seats' points; a negative second value
// drops the message) and a move with its clock, as both games send them.
template <class G>
void BoardStart(G& g, const std::string& body) {
  MessageReader r(body);
  const uint8_t first = r.U8();
  const int32_t points0 = r.I32();
  const int32_t points1 = r.NonNegative();
  g.Start(first, points0, points1);
}

// Seat, point and clock are all read before the game is touched, so a bad seat or point changes
// neither board nor clock. The colour is passed on without a check here.
template <class G>
void BoardMove(G& g, const std::string& body) {
  MessageReader r(body);
  const uint8_t seat = BoardSeat(r);
  const uint8_t colour = r.U8();
  const uint8_t x = BoardCoordinate(r);
  const uint8_t y = BoardCoordinate(r);
  const uint16_t used = r.U16();
  g.OnMove(seat, colour, x, y);
  g.SetClock(seat, used);
}

}  // namespace

void Tgk_StageCtrl::HandleGoMessage(uint8_t sub, const std::string& body) {
  TB_GoGame* game = Running<TB_GoGame>();
  if (game == nullptr) return;
  // Messages 100 to 102 don't use this reader: they hand over the whole body, which is read again
  // from its start.
  MessageReader r(body);
  switch (sub) {
    case 100:
      BoardStart(*game, body);
      return;
    case 101:
      BoardMove(*game, body);
      return;
    case 102:
      game->RemoveStones(body);
      return;
    case 103:
      // BoardSeat serves for its check; adding 1 undoes its shift, because OnPass takes the seat
      // as 1 or 2.
      game->OnPass(static_cast<uint8_t>(BoardSeat(r) + 1));
      return;
    case 104: {
      const uint8_t actor = BoardSeat(r);
      const uint8_t kind = r.U8();
      // The answer byte is optional for every kind here; a missing one counts as 0.
      const uint8_t answer = r.Has(1) ? r.U8() : 0;
      // The table action may end the game: nothing follows it.
      game->OnTableAction(actor, kind, answer);
      return;
    }
    case 105:
      game->ShowResult();
      return;
    case 106: {
      // Fewer than two bytes or a point off the board leaves the ko point.
      if (body.size() < 2) return;
      // Read as plain bytes and not through BoardCoordinate, which would throw for a point off the
      // board.
      const uint8_t x = r.U8(), y = r.U8();
      game->SetKoPoint(x, y);
      return;
    }
    default:
      return;
  }
}

void Tgk_StageCtrl::HandleFiveInRowMessage(uint8_t sub, const std::string& body) {
  TB_GoBang* game = Running<TB_GoBang>();
  if (game == nullptr) return;
  MessageReader r(body);
  switch (sub) {
    case 110:
      BoardStart(*game, body);
      return;
    case 111:
      BoardMove(*game, body);
      return;
    case 112:
      // OnWin takes the seat as 1 or 2, so the shift made by BoardSeat is undone.
      game->OnWin(static_cast<uint8_t>(BoardSeat(r) + 1));
      return;
    case 113: {
      const uint8_t actor = BoardSeat(r);
      const uint8_t kind = r.U8();
      // Only kind 5 may come without its answer byte, which then counts as 0; for the other kinds
      // the byte is read without asking.
      const uint8_t answer = kind == 5 ? (r.Has(1) ? r.U8() : 0) : r.U8();
      game->OnTableAction(actor, kind, answer);
      return;
    }
    case 114:
      game->ShowResult();
      return;
    default:
      return;
  }
}

// ---- chess-mahjong, the card game, out of chips ----

void Tgk_StageCtrl::HandleCardGameMessage(uint8_t sub, const std::string& body) {
  // Must stay ahead of the handlers: its destructor runs after they return or throw, and until
  // then a game they ended stays alive.
  TableMessagePass pass;
  // 198 lies between the two ranges and is ignored.
  if (sub >= 186 && sub <= 197) {
    if (TWyl_ChessMJ* g = Running<TWyl_ChessMJ>()) HandleChessMahjong(*g, sub, body);
    return;
  }
  if (sub >= 199 && sub <= 206) {
    if (TWyl_Poker* g = Running<TWyl_Poker>()) HandleCardTable(*g, sub, body);
  }
}

// The first byte names the game: 1 Go, 4 five-in-a-row, 2 Chinese chess, 5 chess-mahjong, 6 the
// card game. When that game is running it handles the departure itself; otherwise a notice is all
// that is shown.
void Tgk_StageCtrl::HandleOutOfChips(uint8_t, const std::string& body) {
  MessageReader r(body);
  switch (r.U8()) {
    case 1:
    case 4: {
      // This is the byte the switch has just read; the reader already stands at the player's id.
      const uint8_t game = static_cast<uint8_t>(body[0]);
      const int32_t player = r.I32();
      const uint8_t reason = r.U8();
      TB_BoardGame* board = nullptr;
      if (game == 1)
        board = Running<TB_GoGame>();
      else
        board = Running<TB_GoBang>();
      // The game is left (and freed) by the call: nothing follows it.
      if (board != nullptr) return board->OnPlayerGone(player, reason);
      Notice184g(TB_BoardGame::GoneTextWithoutGame(player, reason));
      return;
    }
    case 2: {
      const int32_t player = r.I32();
      const uint8_t reason = r.U8();
      // The game is left (and freed) by the call: nothing follows it.
      if (auto* g = Running<Tqel_ChessMan>()) return g->PlayerLeft(player, reason);
      // The name stays empty when the roster doesn't know the player, and LeaveText is called all
      // the same.
      std::string name;
      if (PlayerRoster != nullptr)
        if (const Tgk_Player* p = PlayerRoster->GetById(player)) name = p->GetName();
      Notice184g(Tqel_ChessMan::LeaveText(name, reason));
      return;
    }
    case 5:
    case 6: {
      const int32_t player = r.I32();
      const uint8_t reason = r.U8();
      // The casts give both branches of the conditional one common type, which unrelated pointer
      // types would lack.
      TWyl_TableGame* table = body[0] == 5 ? static_cast<TWyl_TableGame*>(Running<TWyl_ChessMJ>())
                                           : static_cast<TWyl_TableGame*>(Running<TWyl_Poker>());
      if (table != nullptr) return table->OnNoChips(player, reason);
      Notice184g(TWyl_TableGame::NoChipsText(TWyl_TableGame::RosterName(player), reason));
      return;
    }
    default:
      return;
  }
}

// ---- mahjong ----

namespace {

// A tile a message carries; a code that names no tile ends the message.
uint8_t MjTile(MessageReader& r) {
  const uint8_t t = r.U8();
  if (!TDOV_Mj::IsTileCode(t)) throw RangeError("mahjong tile " + std::to_string(t));
  return t;
}

// Seats in messages are absolute, 1 to 4. RelativePos turns them into positions seen from this
// player, where 1 is the own one, and the per-player lists are indexed by position minus 1.
uint8_t MjSeat(MessageReader& r) {
  const uint8_t s = r.U8();
  if (s < 1 || s > 4) throw RangeError("mahjong seat " + std::to_string(s));
  return s;
}

// Merges a tile into the own hand through the bounded scratch.
void MergeTile(TDOV_Mj& mj, uint8_t tile) {
  // CollectHand has to come first, because the scratch is shared with other messages and may hold
  // something else. When the tile doesn't fit, the throw comes before the hand is rebuilt.
  mj.CollectHand();
  if (!mj.AddScratch(tile)) throw RangeError("mahjong scratch full");
  mj.RebuildHand();
}

// A list may not grow past what a table holds (a hand of tiles and its
// flowers).
void PushBounded(std::vector<std::string>& list, std::initializer_list<std::string> items) {
  // All or nothing: 37 entries take three more to reach 40, while 38 refuse all three and stay as
  // they are.
  if (list.size() + items.size() > 40) throw RangeError("mahjong list full");
  list.insert(list.end(), items);
}

}  // namespace

void Tgk_StageCtrl::HandleMahjongMessage(uint8_t sub, const std::string& body) {
  TDOV_Mj* game = Running<TDOV_Mj>();
  if (game == nullptr) return;
  TDOV_Mj& mj = *game;
  MessageReader r(body);
  const int32_t own = OwnId184();
  // The claims, the draw and the discard carry a status that must be 1.
  if (sub >= 55 && sub <= 60 && r.U8() != 1) return;
  // State 2 is set by the result message. A draw, discard or added kong that arrives after it is
  // dropped, so it can't alter the hands on show.
  if ((sub == 58 || sub == 59 || sub == 63) && mj.State == 2) return;
  switch (sub) {
    case 51:
      for (uint8_t& d : mj.Dice) d = r.U8();
      mj.WaitingForDice = false;
      // The dice stay 600 ms from their arrival, however long the
      // count-down ran before.
      if (mj.State == 1) mj.StartTimer = std::make_unique<DOVTime>();
      return;
    case 52: {
      const int32_t dealer = r.I32();
      const uint8_t wind = r.U8();
      const int32_t value = r.I32();
      std::array<int32_t, 4> scores{};
      for (int32_t& s : scores) s = TableScore(r);
      std::string tiles = r.Rest();
      // A deal holds at most 14 tiles. The size, tile and wind checks all come before the first
      // change to the game, so a deal they refuse leaves the table as it was.
      if (tiles.size() > 14) throw RangeError("mahjong deal of " + std::to_string(tiles.size()));
      for (const char t : tiles)
        if (!TDOV_Mj::IsTileCode(static_cast<uint8_t>(t))) throw RangeError("mahjong deal tile");
      if (wind < 1 || wind > 4) throw RangeError("mahjong wind");
      // Clears the previous hand before the new tiles are collected below, so old ones don't mix
      // with them. Leaving state 2 also lets draws and discards through again.
      if (mj.ContinuePressed) {
        mj.ContinuePressed = false;
        mj.ResetHand();
        mj.State = 0;
        mj.MoveClock = std::make_unique<DOVTime>();
      }
      mj.DealerId = dealer;
      const uint8_t seat = SeatOfId(dealer);
      // 5 marks a dealer who isn't in the seat list: it lies outside 1 to 4 and so matches no
      // seat. The turn starts at the same value.
      mj.DealerSeat = seat == 0 ? 5 : seat;
      mj.TurnSeat = mj.DealerSeat;
      mj.Wind = wind;
      mj.DealValue = value;
      mj.ScoresBefore = scores;
      mj.UpdatePlayers();
      mj.CollectHand();
      for (const char t : tiles)
        if (!mj.AddScratch(static_cast<uint8_t>(t))) throw RangeError("mahjong scratch full");
      mj.RebuildHand();
      mj.ClaimPending = false;
      mj.PendingDiscard = 0;
      mj.DrawCount = mj.PungCount = 0;
      // The dealer opens the play, so the buttons are updated now for the dealer alone; the other
      // players get theirs with later messages.
      if (dealer == own) mj.UpdateClaimButtons(1);
      mj.CheckWin();
      return;
    }
    case 53: {
      const uint8_t seat = MjSeat(r);
      const bool ownSeat = mj.RelativePos(seat) == 1;
      const uint8_t n = r.U8();
      std::string replacements, flowers;
      // All n replacements come first, then all n flowers: with n = 2 the order is r1, r2, f1, f2.
      // Another seat's replacements are checked but not used.
      for (uint8_t i = 0; i < n; ++i) replacements.push_back(static_cast<char>(MjTile(r)));
      for (uint8_t i = 0; i < n; ++i) flowers.push_back(static_cast<char>(MjTile(r)));
      std::string again;
      if (ownSeat) {
        // A flower among the own replacements is exchanged in turn, as a
        // drawn flower is: reported with command 43 and never held.
        mj.CollectHand();
        for (const char c : replacements) {
          const auto t = static_cast<uint8_t>(c);
          if (TDOV_Mj::IsFlower(t))
            again.push_back(c);
          else if (!mj.AddScratch(t))
            throw RangeError("mahjong scratch full");
        }
        mj.RebuildHand();
      }
      // The flowers are shown for any seat, the own one included.
      auto& exposed = mj.Exposed[mj.RelativePos(seat) - 1];
      for (const char t : flowers) PushBounded(exposed, {TDOV_Mj::TileText(static_cast<uint8_t>(t))});
      // Several flowers go out in one message: the absolute seat, then their codes. It is sent
      // after the hand and the exposed list are updated, so an error in either stops it.
      if (!again.empty()) mj.Send(43, std::string(1, static_cast<char>(seat)) + again);
      mj.ClaimPending = false;
      mj.PendingDiscard = 0;
      mj.UpdateClaimButtons(3);
      mj.CheckWin();
      return;
    }
    case 54: {
      const uint8_t winner = r.U8();
      mj.TaiList.clear();
      mj.ClearClaims();
      // 255 clears the announcement, as a discard does. The melds set it to 0 for a chow, 1 for a
      // pung and 2 for a kong.
      mj.Announcement = 255;
      // Winner 0 is a drawn hand: nothing more is read, and the single entry in TaiList marks it.
      if (winner == 0) {
        mj.TaiList.push_back("37");
        mj.Notice("流  局");
        mj.State = 2;
        return;
      }
      if (winner > 4) throw RangeError("mahjong winner " + std::to_string(winner));
      const uint8_t total = r.U8();
      const uint8_t n = r.U8();
      std::vector<std::string> ids;
      for (uint8_t i = 0; i < n; ++i) {
        const uint8_t id = r.U8();
        if (id > 38) throw RangeError("mahjong pattern " + std::to_string(id));
        ids.push_back(TDOV_Mj::TileText(id));
      }
      // The four hands are gathered here because mj has one scratch, reused for each seat. An
      // error halfway leaves the displayed hands alone, though TaiList has already been emptied.
      std::array<std::array<uint8_t, TDOV_Mj::ScratchCapacity>, 4> hands{};
      for (uint8_t seat = 1; seat <= 4; ++seat) {
        mj.Scratch = {};
        const uint8_t p = r.U8();
        for (uint8_t i = 0; i < p; ++i) {
          const uint8_t t = MjTile(r);
          // The first list gives one code for each set of three, the second gives single tiles.
          // One code in the first and two in the second make 3 + 2 = 5 tiles.
          for (int k = 0; k < 3; ++k)
            if (!mj.AddScratch(t)) throw RangeError("mahjong scratch full");
        }
        const uint8_t q = r.U8();
        for (uint8_t i = 0; i < q; ++i)
          if (!mj.AddScratch(MjTile(r))) throw RangeError("mahjong scratch full");
        hands[seat - 1] = mj.Scratch;
        mj.Scratch = {};
      }
      // The whole message was sound: show it.
      mj.TaiList = ids;
      for (uint8_t seat = 1; seat <= 4; ++seat) {
        mj.Scratch = hands[seat - 1];
        // SetHandOf works from the scratch, so each hand is loaded first. The message counts
        // absolute seats, the display relative positions.
        mj.SetHandOf(mj.RelativePos(seat));
      }
      const auto& seats = SeatIds();
      // If the winner can't be found the notice is left out, but the hand still ends below.
      if (winner <= seats.size() && MapCharacters != nullptr)
        if (const Tgk_Man* man = MapCharacters->GetById(seats[winner - 1]))
          mj.Notice(man->GetName() + "胡牌,合计台数" + std::to_string(total) + "台");
      mj.State = 2;
      return;
    }
    case 55:
    case 56: {
      const uint8_t seat = MjSeat(r), tile = MjTile(r);
      const uint8_t rel = mj.RelativePos(seat);
      // Only the own replacement is a tile; others may come as 0.
      const uint8_t replacement = rel == 1 ? MjTile(r) : r.U8();
      // Checked before anything is shown, so a full meld table leaves the exposed tiles unchanged.
      if (rel == 1 && mj.MeldCount >= TDOV_Mj::MeldCapacity) throw RangeError("mahjong melds full");
      mj.Announcement = 2;
      mj.AnnouncementPos = rel;
      const std::string text = TDOV_Mj::TileText(tile);
      if (sub == 55) {
        // A kong takes three entries, with the code 50 + position in the middle: the own one is
        // tile, 51, tile.
        PushBounded(mj.Exposed[rel - 1], {text, TDOV_Mj::TileText(50 + rel), text});
        if (rel == 1) {
          if (!mj.RecordMeld(TDOV_Mj::SetKong, tile)) throw RangeError("mahjong melds full");
          // Three copies leave the hand; the fourth is the claimed discard, taken off the table
          // below. The replacement is merged after the removal, which keeps the hand small enough
          // for the scratch.
          for (int i = 0; i < 3; ++i) mj.RemoveFromHand(tile);
          MergeTile(mj, replacement);
        }
        mj.TakeOffDiscards(tile);
        mj.ChowPick.clear();
        mj.ClearClaims();
        return;
      }
      // A concealed kong is kept as one entry in its own list, with four at most per player.
      if (mj.ConcealedKongs[rel - 1].size() >= 4) throw RangeError("mahjong kongs full");
      mj.ConcealedKongs[rel - 1].push_back(text);
      if (rel == 1) {
        mj.ClearClaims();
        if (!mj.RecordMeld(TDOV_Mj::SetConcealedKong, tile)) throw RangeError("mahjong melds full");
        // All four copies are the player's own, and one may still be the separately held drawn
        // tile, which RemoveOrUndraw covers.
        for (int i = 0; i < 4; ++i) mj.RemoveOrUndraw(tile);
        MergeTile(mj, replacement);
      }
      mj.ClearClaims();
      mj.ChowPick.clear();
      return;
    }
    case 57: {
      const uint8_t seat = MjSeat(r), tile = MjTile(r);
      const uint8_t rel = mj.RelativePos(seat);
      // Counts the pungs of every seat; a new deal sets it back to 0 together with DrawCount.
      ++mj.PungCount;
      mj.Announcement = 1;
      mj.AnnouncementPos = rel;
      const std::string text = TDOV_Mj::TileText(tile);
      PushBounded(mj.Exposed[rel - 1], {text, text, text});
      if (rel == 1) {
        // Two copies leave the hand, since the third of the set is the discard.
        mj.RemoveFromHand(tile);
        mj.RemoveFromHand(tile);
        if (!mj.RecordMeld(TDOV_Mj::SetPung, tile)) throw RangeError("mahjong melds full");
      }
      mj.TakeOffDiscards(tile);
      mj.ClearClaims();
      mj.ChowPick.clear();
      return;
    }
    case 58: {
      // Another seat's draw is hidden from this client: its tile byte (often
      // 0) is not read as a tile.
      const uint8_t seat = MjSeat(r);
      const bool own = mj.RelativePos(seat) == 1;
      const uint8_t tile = own ? MjTile(r) : r.U8();
      ++mj.DrawCount;
      mj.ClearClaims();
      if (own) {
        // A drawn flower never becomes DrawnTile: it is reported for exchange, and message 53
        // handles the replacement.
        if (TDOV_Mj::IsFlower(tile))
          mj.Send(43, Bytes184({seat, tile}));
        else
          mj.DrawnTile = tile;
        mj.ClaimPending = false;
        mj.PendingDiscard = 0;
        mj.UpdateClaimButtons(3);
        mj.CheckWin();
        mj.Notice("已摸牌");
      } else {
        // With another seat drawing, the own drawn tile and any earlier win no longer apply.
        mj.DrawnTile = 0;
        mj.WinValid = false;
      }
      mj.ChowPick.clear();
      return;
    }
    case 59: {
      const uint8_t seat = MjSeat(r), tile = MjTile(r);
      const uint8_t rel = mj.RelativePos(seat);
      // Each discard, whoever makes it, restarts the seconds for a move.
      mj.RemainingSeconds = mj.SecondsPerMove;
      mj.Announcement = 255;
      mj.LastDiscarder = rel;
      if (!mj.AddDiscard(tile)) throw RangeError("mahjong discard table full");
      if (rel == 1) {
        mj.OwnLastDiscard = tile;
        // The drawn tile is held apart from the hand. Drawing A and discarding A leaves the hand
        // alone; drawing A and discarding B merges A first and then removes B. DrawnTile ends at 0
        // either way.
        if (tile == mj.DrawnTile) {
          mj.DrawnTile = 0;
        } else {
          if (mj.DrawnTile != 0) MergeTile(mj, mj.DrawnTile);
          mj.DrawnTile = 0;
          mj.RemoveFromHand(tile);
        }
        mj.ChowPick.clear();
        mj.Raised = {};
        mj.ClearClaims();
      }
      mj.PendingDiscard = tile;
      if (rel != 1) {
        mj.OwnLastDiscard = 0;
        mj.ClaimPending = true;
        mj.UpdateClaimButtons(2);
        mj.CheckWin();
        // Examined after UpdateClaimButtons and CheckWin have run for this discard. A single
        // non-zero flag among the five holds back the automatic pass.
        const auto& f = mj.ClaimFlags;
        // Nothing to claim: the turn passes at once.
        if (f[1] == 0 && f[2] == 0 && f[3] == 0 && f[4] == 0 && f[8] == 0) mj.Send(52, Bytes184({mj.OwnSeat}));
      }
      return;
    }
    case 60: {
      const uint8_t seat = MjSeat(r), claimed = MjTile(r), a = MjTile(r), b = MjTile(r);
      const uint8_t rel = mj.RelativePos(seat);
      mj.Announcement = 0;
      mj.AnnouncementPos = rel;
      // The claimed tile is shown between the two from the hand, whatever its rank.
      PushBounded(mj.Exposed[rel - 1], {TDOV_Mj::TileText(a), TDOV_Mj::TileText(claimed), TDOV_Mj::TileText(b)});
      if (rel == 1) {
        // A chow is recorded by its lowest code: claiming 13 with 12 and 14 gives 12. The claimed
        // tile isn't removed from the hand, as it comes from the discards.
        if (!mj.RecordMeld(TDOV_Mj::SetChow, std::min({claimed, a, b}))) throw RangeError("mahjong melds full");
        mj.RemoveFromHand(a);
        mj.RemoveFromHand(b);
      }
      mj.TakeOffDiscards(claimed);
      mj.Raised = {};
      mj.ClearClaims();
      mj.ChowPick.clear();
      return;
    }
    case 61: {
      const uint8_t seat = MjSeat(r);
      const uint8_t left = r.U8();
      mj.TurnSeat = seat;
      mj.ClearClaims();
      mj.RemainingTiles = left;
      return;
    }
    case 62: {
      const uint8_t kind = r.U8();
      // Kind 1 goes on with another hand, while 2 and 3 leave the table, provided the scene is of
      // kind 3. Other kinds do nothing.
      if (kind == 1) {
        mj.SendContinue();
      } else if ((kind == 2 || kind == 3) && GameScene != nullptr && GameScene->SceneKind == 3) {
        // The game object goes with the activity: nothing of it is used
        // after this.
        ActivityScore = 0;
        GameScene->EndActivity();
      }
      return;
    }
    case 63: {
      const uint8_t seat = MjSeat(r), tile = MjTile(r);
      const uint8_t rel = mj.RelativePos(seat);
      const uint8_t replacement = rel == 1 ? MjTile(r) : r.U8();
      if (rel == 1) {
        // The fourth tile of an own pung may be the one just drawn or may have been in the hand
        // longer; RemoveOrUndraw handles both.
        mj.RemoveOrUndraw(tile);
        if (TDOV_Mj::IsFlower(replacement))
          mj.Send(43, Bytes184({seat, replacement}));
        else
          MergeTile(mj, replacement);
      }
      auto& exposed = mj.Exposed[rel - 1];
      const std::string text = TDOV_Mj::TileText(tile);
      // Two equal neighbours mark the pung. The code 50 + position goes in after the first of
      // them, so the own A, A, A becomes A, 51, A, A. Writing i + 1 < size avoids the wrap that
      // size - 1 has on an empty list.
      for (size_t i = 0; i + 1 < exposed.size(); ++i)
        if (exposed[i] == text && exposed[i + 1] == text) {
          if (exposed.size() >= 40) throw RangeError("mahjong list full");
          exposed.insert(exposed.begin() + static_cast<std::ptrdiff_t>(i + 1), TDOV_Mj::TileText(50 + rel));
          break;
        }
      mj.ClearClaims();
      // The replacement may complete the hand, so the buttons and the win check are renewed for
      // the own seat.
      if (rel == 1) {
        mj.UpdateClaimButtons(3);
        mj.CheckWin();
      }
      return;
    }
    case 64:
      // Scores are stored as they are read, so one out of range leaves the earlier ones changed
      // and the players not updated.
      for (int32_t& s : mj.HandScores) s = TableScore(r);
      mj.UpdatePlayers();
      return;
    case 65:
      // Sends the same pass as a discard with nothing to claim; once the hand is over no answer
      // goes out.
      if (mj.State != 2) mj.Send(52, Bytes184({mj.OwnSeat}));
      return;
    default:
      return;
  }
}
