// Type 184, the table games: the lobby's answers, Chinese chess, Go and
// five-in-a-row, chess-mahjong and the card game, and mahjong. A game's
// messages do nothing while that game is not the running activity.
#include <algorithm>
#include <climits>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/games/mir_casino.h"
#include "games/dov_mj.h"
#include "games/qel_chessman.h"
#include "games/table_games.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

void Notice184g(const std::string& text, int kind = 0) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

int32_t OwnId184() { return OwnRole != nullptr ? OwnRole->Id : 0; }

// The running game of the class, null while another or none runs.
template <class G>
G* Running() {
  return GameScene != nullptr ? dynamic_cast<G*>(GameScene->ActivityGame.get()) : nullptr;
}

const std::vector<int32_t>& SeatIds() {
  static const std::vector<int32_t> none;
  return GameScene != nullptr ? GameScene->TableSeatIds : none;
}

// The absolute seat 1..4 of a character at the table; 0 when it has none.
uint8_t SeatOfId(int32_t id) {
  const auto& seats = SeatIds();
  for (size_t i = 0; i < seats.size() && i < 4; ++i)
    if (seats[i] == id) return static_cast<uint8_t>(i + 1);
  return 0;
}

// The character at an absolute seat; a seat outside the list ends the
// handling of the message.
int32_t IdAtSeat(uint8_t seat) {
  const auto& seats = SeatIds();
  if (seat < 1 || seat > 4 || seat > seats.size()) throw RangeError("mahjong seat " + std::to_string(seat));
  return seats[seat - 1];
}

// A score as the tables send it: 60,000 above its signed value.
int32_t TableScore(MessageReader& r) {
  const int32_t v = r.I32();
  if (v < INT32_MIN + 60000) throw RangeError("table score out of range");
  return v - 60000;
}

void MahjongCommand(const TDOV_Mj& mj, int command, const std::string& data) {
  if (GameSender != nullptr) GameSender->SendMahjongCommand(command, mj.TableByte, data);
}

std::string Bytes184(std::initializer_list<uint8_t> bytes) {
  std::string s;
  for (const uint8_t b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// Merges a tile into the own hand through the bounded scratch.
void MergeTile(TDOV_Mj& mj, uint8_t tile) {
  if (!mj.AddScratch(tile)) throw RangeError("mahjong scratch full");
  mj.AddTilesToHand();
}

// Removes a tile from the own hand; one not there that was just drawn
// clears the drawn tile instead.
void RemoveOrUndraw(TDOV_Mj& mj, uint8_t tile) {
  if (!mj.HandHolds(tile) && tile == mj.DrawnTile) {
    mj.DrawnTile = 0;
    return;
  }
  mj.RemoveFromHand(tile);
}

constexpr const char* kChessMjOps[] = {"SetPlayers",   "StartDeal",   "SetCurrentPlayer", "SetChips",
                                       "SetTiles",     "SetActivePlayer", "ApplyScores", "MarkPlayers",
                                       "DrawTile",     "PlayerAction", "RevealTiles",     "ShowFeelings"};
constexpr const char* kPokerOps[] = {"SetPlayers", "SetDealState", "SetChips",  "DealCards",
                                     "SetCurrentPlayer", "ShowWinner", "PlayCards", "ShowFeelings"};

}  // namespace

// ---- the lobby ----

void Tgk_StageCtrl::HandleCasinoMessage(uint8_t sub, const std::string& body) {
  if (sub == 32) {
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
    if (result != 1) {
      if (CasinoLobby != nullptr) CasinoLobby->LobbyFree = 1;
      Notice184g("此桌已经有人开局");
      return;
    }
    if (id == OwnId184()) OpenCasinoMenu(2);
    return;
  }
  if (sub == 35) {
    if (r.U8() != 1) {
      if (CasinoLobby != nullptr) CasinoLobby->LobbyFree = 1;
      Notice184g("开桌失败");
      return;
    }
    if (CasinoLobby != nullptr) CasinoLobby->TableOpened(r.Rest());
    return;
  }
  if (sub == 38) {
    // The leaving player's id follows the kind and table bytes.
    r.Skip(2);
    const int32_t id = r.I32();
    if (CasinoLobby != nullptr) CasinoLobby->PlayerUnseated(body);
    if (GameScene == nullptr || GameScene->ActivityGame == nullptr) return;
    const int32_t n = GameScene->ActivityNumber;
    if (!((n >= 36 && n <= 39) || n == 55)) return;
    if (SeatIds().empty() || id == OwnId184() || SeatOfId(id) == 0) return;
    Notice184g("对方已离开此局");
    GameScene->EndActivity();
    return;
  }
  if (CasinoLobby == nullptr) return;
  TMir_Casino& lobby = *CasinoLobby;
  switch (sub) {
    case 36: {
      const uint8_t result = r.U8();
      if (result != 0) {
        Notice184g("加入成功");
        lobby.SetSitDownActive(false);
      } else {
        Notice184g("加入失败");
        lobby.LobbyFree = 1;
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
      const uint8_t taken = r.Has(1) ? r.U8() : 0;
      if (!g.OpponentMove(piece, from, to, taken)) throw RangeError("chess move outside the board");
      return;
    }
    case 71:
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

// The moves and clocks both stone games share (Go 100.., five 110..).
void StoneGameMessage(StoneGame& g, uint8_t step, const std::string& body) {
  MessageReader r(body);
  switch (step) {
    case 0: {
      const uint8_t first = r.U8();
      const int32_t a = r.NonNegative(), b = r.NonNegative();
      g.NewGame(first, a, b);
      return;
    }
    case 1: {
      const uint8_t player = r.U8();
      if (player == 0) throw RangeError("stone move without a player");
      const uint8_t b1 = r.U8(), b2 = r.U8(), b3 = r.U8();
      const uint16_t seconds = r.U16();
      g.PlaceStone(static_cast<uint8_t>(player - 1), b2, b1, b3);
      g.SetClock(static_cast<uint8_t>(player - 1), seconds);
      return;
    }
    default:
      return;
  }
}

}  // namespace

void Tgk_StageCtrl::HandleGoMessage(uint8_t sub, const std::string& body) {
  TB_GoGame* game = Running<TB_GoGame>();
  if (game == nullptr) return;
  switch (sub) {
    case 100:
    case 101:
      StoneGameMessage(*game, static_cast<uint8_t>(sub - 100), body);
      return;
    case 102:
      game->RemoveStones(body);
      return;
    case 103: {
      MessageReader r(body);
      game->PassTurn(r.U8());
      return;
    }
    case 104:
      game->HandleRequest(body);
      return;
    case 105:
      game->ShowResult();
      return;
    case 106:
      game->MarkPoint(body);
      return;
    default:
      return;
  }
}

void Tgk_StageCtrl::HandleFiveInRowMessage(uint8_t sub, const std::string& body) {
  TB_GoBang* game = Running<TB_GoBang>();
  if (game == nullptr) return;
  switch (sub) {
    case 110:
    case 111:
      StoneGameMessage(*game, static_cast<uint8_t>(sub - 110), body);
      return;
    case 112: {
      MessageReader r(body);
      const uint8_t player = r.U8();
      if (player == 0) throw RangeError("five-in-a-row end without a player");
      game->EndGame(static_cast<uint8_t>(player - 1));
      return;
    }
    case 113:
      game->HandleRequest(body);
      return;
    case 114:
      game->ShowResult();
      return;
    default:
      return;
  }
}

// ---- chess-mahjong, the card game, out of chips ----

void Tgk_StageCtrl::HandleCardGameMessage(uint8_t sub, const std::string& body) {
  if (sub >= 186 && sub <= 197) {
    if (TWyl_ChessMJ* g = Running<TWyl_ChessMJ>()) g->Apply(kChessMjOps[sub - 186], body);
    return;
  }
  if (sub >= 199 && sub <= 206) {
    if (TWyl_Poker* g = Running<TWyl_Poker>()) g->Apply(kPokerOps[sub - 199], body);
  }
}

void Tgk_StageCtrl::HandleOutOfChips(uint8_t, const std::string& body) {
  MessageReader r(body);
  switch (r.U8()) {
    case 1:
      if (auto* g = Running<TB_GoGame>()) g->OutOfChips(body);
      return;
    case 2: {
      const int32_t player = r.I32();
      const uint8_t reason = r.U8();
      // The game is left (and freed) by the call: nothing follows it.
      if (auto* g = Running<Tqel_ChessMan>()) return g->PlayerLeft(player, reason);
      std::string name;
      if (PlayerRoster != nullptr)
        if (const Tgk_Player* p = PlayerRoster->GetById(player)) name = p->GetName();
      Notice184g(Tqel_ChessMan::LeaveText(name, reason));
      return;
    }
    case 4:
      if (auto* g = Running<TB_GoBang>()) g->OutOfChips(body);
      return;
    case 5:
      if (auto* g = Running<TWyl_ChessMJ>()) g->OutOfChips(body);
      return;
    case 6:
      if (auto* g = Running<TWyl_Poker>()) g->OutOfChips(body);
      return;
    default:
      return;
  }
}

// ---- mahjong ----

void Tgk_StageCtrl::HandleMahjongMessage(uint8_t sub, const std::string& body) {
  TDOV_Mj* game = Running<TDOV_Mj>();
  if (game == nullptr) return;
  TDOV_Mj& mj = *game;
  if (mj.TableByte == 0 && GameScene != nullptr) mj.TableByte = GameScene->TableNumber;
  MessageReader r(body);
  const int32_t own = OwnId184();
  // The claims, the draw and the discard carry a leading 1.
  if (sub >= 55 && sub <= 60 && r.U8() != 1) return;
  if ((sub == 58 || sub == 59 || sub == 63) && mj.HandOver == 2) return;
  switch (sub) {
    case 51:
      mj.Dice[0] = r.U8();
      mj.Dice[1] = r.U8();
      mj.Dice[2] = r.U8();
      mj.DiceRolling = 0;
      return;
    case 52: {
      if (mj.NewGamePending != 0) {
        mj.NewGamePending = 0;
        mj.ResetTable();
        mj.HandOver = 0;
        mj.HandTimerStart = FrameNow;
      }
      const int32_t dealer = r.I32();
      const uint8_t seat = SeatOfId(dealer);
      if (seat == 0) throw RangeError("the dealer has no seat");
      mj.DealerId = dealer;
      mj.CurrentSeat = mj.DealerSeat = seat;
      mj.HandByte = r.U8();
      mj.HandValue = r.NonNegative();
      for (int32_t& s : mj.StartScores) s = TableScore(r);
      mj.SetupSeats(SeatIds(), own);
      std::string tiles = r.Rest();
      std::sort(tiles.begin(), tiles.end(), [](char a, char b) { return uint8_t(a) < uint8_t(b); });
      for (const char t : tiles) mj.Hands[0].push_back(TDOV_Mj::TileText(static_cast<uint8_t>(t)));
      mj.ClaimFlag = 0;
      mj.LastTile = 0;
      mj.DrawCount = 0;
      mj.PungCount = 0;
      if (dealer == own) mj.CheckActions(1);
      mj.Refresh();
      return;
    }
    case 53: {
      const uint8_t seat = r.U8();
      const bool ownSeat = IdAtSeat(seat) == own;
      const uint8_t n = r.U8();
      if (n > 0) {
        const std::string replacements = r.Bytes(n), shown = r.Bytes(n);
        if (ownSeat) {
          // A flower among the own replacements is exchanged in turn, as a
          // drawn flower is: reported with command 43 and never held.
          for (const char c : replacements) {
            const auto t = static_cast<uint8_t>(c);
            if (TDOV_Mj::IsFlower(t))
              MahjongCommand(mj, 43, Bytes184({seat, t}));
            else if (!mj.AddScratch(t))
              throw RangeError("mahjong scratch full");
          }
          mj.AddTilesToHand();
        }
        auto& melds = mj.Melds[mj.ToRelativeSeat(seat) - 1];
        for (const char t : shown) melds.push_back(TDOV_Mj::TileText(static_cast<uint8_t>(t)));
      }
      mj.ClaimFlag = 0;
      mj.LastTile = 0;
      mj.CheckActions(3);
      mj.Refresh();
      return;
    }
    case 54: {
      const uint8_t winner = r.U8(), tai = r.U8();
      mj.ResultList.clear();
      mj.ClearActionFlags();
      mj.ActionState = 5;
      mj.ActionMarker = 1;
      if (winner == 0) {
        mj.ResultList.push_back("37");
        Notice184g("流  局", 2);
        mj.HandOver = 2;
        return;
      }
      const uint8_t n = r.U8();
      for (uint8_t i = 0; i < n; ++i) mj.ResultList.push_back(TDOV_Mj::TileText(r.U8()));
      for (uint8_t seat = 1; seat <= 4; ++seat) {
        mj.Scratch.clear();
        const uint8_t p = r.U8();
        for (uint8_t i = 0; i < p; ++i) {
          const uint8_t t = r.U8();
          for (int k = 0; k < 3; ++k)
            if (!mj.AddScratch(t)) throw RangeError("mahjong scratch full");
        }
        const uint8_t q = r.U8();
        for (uint8_t i = 0; i < q; ++i)
          if (!mj.AddScratch(r.U8())) throw RangeError("mahjong scratch full");
        mj.RevealHand(mj.ToRelativeSeat(seat));
      }
      const auto& seats = SeatIds();
      if (winner <= seats.size() && winner <= 4 && MapCharacters != nullptr)
        if (const Tgk_Man* man = MapCharacters->GetById(seats[winner - 1]))
          Notice184g(man->GetName() + "胡牌,合计台数" + std::to_string(tai) + "台", 2);
      mj.HandOver = 2;
      return;
    }
    case 55:
    case 56: {
      const uint8_t seat = r.U8(), tile = r.U8(), replacement = r.U8();
      const uint8_t rel = mj.ToRelativeSeat(seat);
      mj.ActionState = 2;
      mj.ActionMarker = rel;
      const std::string text = TDOV_Mj::TileText(tile);
      if (sub == 55) {
        if (rel == 1) {
          mj.ClearActionFlags();
          if (!mj.RecordMeld(tile, 4)) return;
          mj.Melds[0].insert(mj.Melds[0].end(), {text, TDOV_Mj::TileText(50 + rel), text});
          for (int i = 0; i < 3; ++i) mj.RemoveFromHand(tile);
          MergeTile(mj, replacement);
        } else {
          mj.Melds[rel - 1].insert(mj.Melds[rel - 1].end(), {text, TDOV_Mj::TileText(50 + rel), text});
        }
        mj.TakeOffDiscards(tile);
      } else if (rel != 1) {
        mj.Concealed[rel - 1].push_back(text);
      } else {
        mj.Concealed[0].push_back(text);
        if (!mj.RecordMeld(tile, 5)) return;
        for (int i = 0; i < 4; ++i) RemoveOrUndraw(mj, tile);
        MergeTile(mj, replacement);
      }
      mj.CloseAction();
      return;
    }
    case 57: {
      const uint8_t seat = r.U8(), tile = r.U8();
      const uint8_t rel = mj.ToRelativeSeat(seat);
      ++mj.PungCount;
      mj.ActionState = 1;
      mj.ActionMarker = rel;
      const std::string text = TDOV_Mj::TileText(tile);
      mj.Melds[rel - 1].insert(mj.Melds[rel - 1].end(), {text, text, text});
      if (rel == 1) {
        mj.RemoveFromHand(tile);
        mj.RemoveFromHand(tile);
        mj.RecordMeld(tile, 2);
        mj.ClearActionFlags();
      }
      mj.TakeOffDiscards(tile);
      mj.CloseAction();
      return;
    }
    case 58: {
      const uint8_t seat = r.U8(), tile = r.U8();
      ++mj.DrawCount;
      mj.ClearActionFlags();
      if (mj.ToRelativeSeat(seat) != 1) {
        mj.DrawnTile = 0;
        mj.DrawMark = 0;
      } else {
        mj.DrawFlag = 1;
        if (TDOV_Mj::IsFlower(tile))
          MahjongCommand(mj, 43, Bytes184({seat, tile}));
        else
          mj.DrawnTile = tile;
        mj.ClaimFlag = 0;
        mj.LastTile = 0;
        mj.CheckActions(3);
        mj.Refresh();
        Notice184g("已摸牌", 2);
      }
      mj.ActionList.clear();
      mj.ActionOptions = {};
      return;
    }
    case 59: {
      const uint8_t seat = r.U8(), tile = r.U8();
      const uint8_t rel = mj.ToRelativeSeat(seat);
      mj.TimeLeft = mj.TurnTime;
      mj.ActionState = 255;
      mj.LastDiscardSeat = mj.LastDiscardSeat2 = rel;
      if (rel == 1) {
        mj.LastDiscardTile = tile;
        if (tile == mj.DrawnTile) {
          mj.DrawnTile = 0;
        } else {
          if (mj.DrawnTile != 0) MergeTile(mj, mj.DrawnTile);
          mj.DrawnTile = 0;
          mj.RemoveFromHand(tile);
        }
        mj.ActionList.clear();
        mj.ActionOptions = {};
      }
      if (!mj.AddDiscard(tile)) throw RangeError("mahjong discard pile full");
      mj.ActionList.clear();
      if (rel == 1)
        mj.ClearActionFlags();
      else
        mj.OwnTurnFlag = 0;
      mj.LastTile = tile;
      if (rel != 1) {
        mj.LastDiscardTile = 0;
        mj.ClaimFlag = 1;
        mj.CheckActions(2);
        mj.Refresh();
        // Nothing to claim: the turn passes at once.
        if (!mj.AnyAction()) MahjongCommand(mj, 52, Bytes184({mj.OwnSeat}));
      }
      return;
    }
    case 60: {
      const uint8_t seat = r.U8(), a = r.U8(), b = r.U8(), c = r.U8();
      const uint8_t rel = mj.ToRelativeSeat(seat);
      mj.ActionState = 0;
      mj.ActionMarker = rel;
      if (rel == 1) {
        mj.RecordMeld(std::min({a, b, c}), 3);
        mj.RemoveFromHand(b);
        mj.RemoveFromHand(c);
      }
      auto& melds = mj.Melds[rel - 1];
      melds.insert(melds.end(), {TDOV_Mj::TileText(b), TDOV_Mj::TileText(a), TDOV_Mj::TileText(c)});
      mj.TakeOffDiscards(a);
      mj.CloseAction();
      return;
    }
    case 61: {
      const uint8_t seat = r.U8();
      const int32_t id = IdAtSeat(seat);
      const uint8_t left = r.U8();
      mj.CurrentSeat = seat;
      mj.OwnTurnFlag = 1;
      mj.ClearActionFlags();
      if (id != own) {
        mj.OwnTurnFlag = 0;
        mj.OwnTurnFlag2 = 0;
      }
      mj.TilesLeft = left;
      return;
    }
    case 62: {
      const uint8_t kind = r.U8();
      if (kind == 1) {
        mj.NewGamePending = 1;
        MahjongCommand(mj, 51, Bytes184({mj.OwnSeat, 1}));
      } else if ((kind == 2 || kind == 3) && GameScene != nullptr) {
        // The game object goes with the activity: nothing of it is used
        // after this.
        ActivityScore = 0;
        GameScene->EndActivity();
      }
      return;
    }
    case 63: {
      const uint8_t seat = r.U8(), tile = r.U8(), replacement = r.U8();
      const uint8_t rel = mj.ToRelativeSeat(seat);
      if (rel == 1) {
        RemoveOrUndraw(mj, tile);
        MergeTile(mj, replacement);
        if (TDOV_Mj::IsFlower(replacement)) MahjongCommand(mj, 43, Bytes184({seat, replacement}));
      }
      auto& melds = mj.Melds[rel - 1];
      const std::string text = TDOV_Mj::TileText(tile);
      for (size_t i = 0; i + 1 < melds.size(); ++i)
        if (melds[i] == text && melds[i + 1] == text) {
          melds[i + 1] = TDOV_Mj::TileText(50 + rel);
          break;
        }
      mj.ClearActionFlags();
      if (rel == 1) mj.CheckActions(3);
      mj.Refresh();
      return;
    }
    case 64:
      for (int32_t& s : mj.HandScores) s = TableScore(r);
      mj.SetupSeats(SeatIds(), own);
      return;
    case 65:
      if (mj.HandOver != 2) MahjongCommand(mj, 52, Bytes184({mj.OwnSeat}));
      return;
    default:
      return;
  }
}
