/*
 * Applies the cross-server battle messages to the stage's tables, the characters on the map and
 * the open windows. DispatchCrossServerMessage picks a handler by the first payload byte and hands
 * it a reader placed just after that byte. EnterGame stores the own game's table index in the own
 * character and LeaveGame sets it back to 0; seat messages that find no own game raise RangeError.
 * Handlers read and check their fields before they write, and nothing here catches the error, so
 * it reaches the caller with the tables unchanged.
 */
#include "features/events/pxq_messages.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/events/dov_pxq.h"
#include "features/events/pxq_tables.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_talkerpop.h"

// ---- record bytes ----

namespace pxq_bytes {

int32_t I32At(const uint8_t* p) {
  // Low byte first: 01 02 00 00 gives 513. Each byte is widened to uint32_t before its shift,
  // because a top byte of 0x80 or more shifted by 24 would not fit a signed int.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void PutI32(uint8_t* p, int32_t v) {
  // Shifting the unsigned copy makes negative values well defined: -1 is stored as four FF bytes,
  // and I32At reads it back as -1.
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

std::string PascalAt(const uint8_t* p, size_t capacity) {
  // The length byte comes from the server and may exceed the field. With capacity 15, a length of
  // 200 yields 15 characters instead of reading into the next field.
  const size_t n = std::min<size_t>(p[0], capacity);
  return std::string(reinterpret_cast<const char*>(p + 1), n);
}

void PutPascal(uint8_t* p, size_t capacity, const std::string& text) {
  const std::string cut = CutGbk(text, capacity);
  // Clears the length byte and the whole text area, so a shorter name leaves no tail of the
  // earlier one in the record. The field must therefore be capacity + 1 bytes long.
  std::fill(p, p + capacity + 1, 0);
  p[0] = static_cast<uint8_t>(cut.size());
  std::copy(cut.begin(), cut.end(), p + 1);
}

}  // namespace pxq_bytes

namespace {

void Notice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Id 0 stands for an empty seat or a free record, so it is answered with null before the map is
// searched.
Tgk_Man* OnMap(int32_t id) {
  if (MapCharacters == nullptr || id == 0) return nullptr;
  return MapCharacters->GetById(id);
}

Tgk_Man* OwnMan() {
  // OwnCharacter is called only after OwnMan is known to be set, so callers get null, not a
  // reference to nothing, while no own character exists.
  return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
}

bool ShortNames() { return GameStage == nullptr || GameStage->ShortServerNames != 0; }

// The seat byte of a seat message; a seat outside 1..16 drops the message.
int32_t ReadSeat(MessageReader& r) {
  const uint8_t seat = r.U8();
  // The seat feeds straight into byte offsets. Seat 16 starts at 41 + 7 * 15 = 146 and ends with
  // the record at byte 152; seat 17 would lie outside it, and seat 0 would wrap around in size_t.
  if (seat < 1 || seat > PXQGameRecord::Seats) throw RangeError("cross-server seat outside 1..16");
  return seat;
}

// The own game for a seat message; none drops the message.
PXQGameRecord& OwnGame() {
  PXQGameRecord* g = OwnPXQGame();
  if (g == nullptr) throw RangeError("cross-server seat message outside a game");
  return *g;
}

// Null while the side window is closed. The seat must already have passed ReadSeat, as it is used
// as an index unchecked.
PXQSeatInfo* SideSeat(int32_t seat) {
  return PXQSidesWindow != nullptr ? &PXQSidesWindow->Seats[static_cast<size_t>(seat)] : nullptr;
}

// Shared by leaving, being removed and the game closing. The table has to be updated before this
// call, because the lobby is refilled here from what the table then holds.
void LeaveGame() {
  if (PXQSidesWindow != nullptr) PXQSidesWindow->Close();
  if (Tgk_Man* own = OwnMan()) own->PXQGameIndex = 0;
  if (PXQLobby != nullptr) {
    PXQLobby->SetVisible(true);
    PXQLobby->Refill();
  }
}

void RefillShownLobby() {
  if (PXQLobby != nullptr && PXQLobby->Visible) PXQLobby->Refill();
}

void EnterGame(MessageReader& r) {
  std::string bytes = r.Rest();
  // A short record is padded with zeros and a long one cut, so the copy below fills exactly 153
  // bytes. If the game id bytes are missing altogether, the id reads 0 and the message is dropped.
  bytes.resize(PXQGameRecord::Size, '\0');
  PXQGameRecord incoming;
  std::copy(bytes.begin(), bytes.end(), incoming.Bytes.begin());
  if (GameStage == nullptr || incoming.GameId() == 0) return;
  auto& table = GameStage->PXQGameTable;
  size_t index = 0;
  for (size_t i = 1; i < table.size() && index == 0; ++i)
    if (table[i].GameId() == incoming.GameId()) index = i;
  // Index 0 means not found, which works because the search starts at 1. A game must already be
  // listed, by GameList or CreatedLocally, before it can be entered.
  if (index == 0) return;
  Tgk_Man* own = OwnMan();
  if (own == nullptr) return;
  own->PXQGameIndex = static_cast<uint16_t>(index);
  // The whole record is replaced, seats and options included, so nothing of the listed version
  // survives.
  table[index] = incoming;
  if (PXQSidesWindow != nullptr)
    for (int32_t s = 1; s <= PXQGameRecord::Seats; ++s) PXQSidesWindow->Seats[static_cast<size_t>(s)].Closed = incoming.SeatClosed(s);
  if (PXQLobby != nullptr) PXQLobby->SetVisible(false);
  if (PXQSidesWindow == nullptr) {
    if (GameCursor != nullptr) GameCursor->CancelHeld();
    PXQSidesWindow = new TDov_PXQSelParty();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(PXQSidesWindow);
    // The loop above reached only a window that was already open; a new one needs its Closed flags
    // copied here, before Setup and RefreshSeats run.
    for (int32_t s = 1; s <= PXQGameRecord::Seats; ++s) PXQSidesWindow->Seats[static_cast<size_t>(s)].Closed = incoming.SeatClosed(s);
  }
  PXQSidesWindow->Setup();
  PXQSidesWindow->RefreshSeats();
}

void TakeSeat(MessageReader& r) {
  const int32_t id = r.Id();
  const int32_t seat = ReadSeat(r);
  PXQGameRecord& g = OwnGame();
  g.SetSeatId(seat, id);
  // Whoever sits down starts in camp 1; sub-code 50 changes the camp later.
  g.SeatCamp(seat) = 1;
  const Tgk_Man* m = OnMap(id);
  PXQSeatInfo* info = SideSeat(seat);
  // The seat is recorded even if the player is not on the map or the window is closed; then just
  // the notice and the window's details are left out.
  if (m == nullptr || info == nullptr) return;
  Notice(m->GetName() + "加入了此桌");
  info->Name = m->GetName();
  info->Wins = m->PXQWins;
  info->Losses = m->PXQLosses;
  info->Rank = m->PXQRank;
  info->Server = Tgk_StageCtrl::ShortenName(m->ServerName, ShortNames());
}

// 49 (left) and 52 (removed by the host).
void FreeSeat(MessageReader& r, const char* what, bool removed) {
  const int32_t id = r.Id();
  const int32_t seat = ReadSeat(r);
  PXQGameRecord& g = OwnGame();
  // Without the side window this is false, so no close request is sent in that case.
  const bool wasOpen = PXQSidesWindow != nullptr && PXQSidesWindow->Seats[static_cast<size_t>(seat)].Closed == 0;
  g.SetSeatId(seat, 0);
  g.SeatCamp(seat) = 1;
  g.SeatConfirmed(seat) = 0;
  if (PXQSeatInfo* info = SideSeat(seat)) {
    // The notice needs the name, so it comes before the seat is blanked. Closed is carried over
    // because it describes the seat and not the player who left it.
    Notice(info->Name + what);
    const uint8_t closed = info->Closed;
    *info = PXQSeatInfo{};
    info->Closed = closed;
  }
  const Tgk_Man* own = OwnMan();
  // The host closes the seat the server emptied, so nobody takes it at once.
  if (removed && own != nullptr && g.GameId() == own->Id && wasOpen)
    SendPXQRequest(pxq_requests::SeatOpenClose, std::string{static_cast<char>(2), static_cast<char>(seat)});
  // Comes last: the record and the seat details above must be finished before the window is closed
  // and the own index reset.
  if (own != nullptr && id == own->Id) LeaveGame();
}

// Lists a newly created game in the first free record, with the host in seat 1. The host must be
// on the map, since the server name is taken from that character. If no record is free, nothing is
// listed.
void CreatedLocally(MessageReader& r) {
  const int32_t host = r.Id();
  const uint8_t result = r.U8();
  const std::string name = r.Rest();
  if (result == 2) return Notice("创立游戏失败...");
  if (result != 1 || GameStage == nullptr) return;
  const Tgk_Man* h = OnMap(host);
  if (h == nullptr) return;
  for (size_t i = 1; i < GameStage->PXQGameTable.size(); ++i) {
    PXQGameRecord& g = GameStage->PXQGameTable[i];
    if (g.GameId() != 0) continue;
    g.Clear();
    g.SetGameId(host);
    g.SetGameName(name);
    g.MaximumPlayers() = 16;
    g.CurrentPlayers() = 1;
    g.SetHostServerName(h->ServerName);
    g.SetSeatId(1, host);
    g.SeatCamp(1) = 1;
    RefillShownLobby();
    return;
  }
}

void CloseGame(MessageReader& r) {
  const int32_t id = r.I32();
  // Free records have id 0, so searching for 0 would match one of them and could close the wrong
  // entry.
  if (id == 0 || GameStage == nullptr) return;
  for (size_t i = 1; i < GameStage->PXQGameTable.size(); ++i) {
    PXQGameRecord& g = GameStage->PXQGameTable[i];
    if (g.GameId() != id) continue;
    const Tgk_Man* own = OwnMan();
    if (own != nullptr && own->PXQGameIndex == i) {
      const Tgk_Man* host = OnMap(id);
      // The text is built from the record, so it must come before Clear. The game id also serves
      // to find the host on the map; without the host a plainer notice is shown.
      Notice(host != nullptr ? g.HostServerName() + "-" + host->GetName() + "关闭了此桌或战役已开始" : "此战役已关闭");
      g.Clear();
      LeaveGame();
    } else {
      g.Clear();
    }
    return;
  }
}

void PlayerStats(MessageReader& r) {
  const uint16_t count = r.U16();
  // 34 bytes a player: four 4-byte numbers, a 2-byte server number and a 16-byte name field.
  // Checking the whole list first means a cut message changes no player.
  if (!r.Has(static_cast<size_t>(count) * 34)) throw RangeError("cross-server stats cut short");
  for (uint16_t k = 0; k < count; ++k) {
    const int32_t id = r.I32();
    const int32_t wins = r.I32();
    const int32_t losses = r.I32();
    const int32_t rank = r.I32();
    const uint16_t server = r.U16();
    const std::string raw = r.Bytes(16);
    Tgk_Man* m = OnMap(id);
    // Skipped only after all six fields are read, so the reader stands at the next player's entry.
    if (m == nullptr) continue;
    m->PXQWins = wins;
    m->PXQLosses = losses;
    m->PXQRank = rank;
    // A number outside 1..200 leaves the earlier server number in place, while the name is still
    // taken over.
    if (server >= 1 && server <= 200) m->ServerNumber = server;
    m->ServerName = pxq_bytes::PascalAt(reinterpret_cast<const uint8_t*>(raw.data()), 15);
  }
}

void GameList(MessageReader& r) {
  const uint16_t count = r.U16();
  // 39 bytes a game: id 4, server name 16, game name 17 and two player counts.
  if (!r.Has(static_cast<size_t>(count) * 39)) throw RangeError("cross-server game list cut short");
  if (GameStage == nullptr) return;
  auto& table = GameStage->PXQGameTable;
  for (uint16_t k = 0; k < count; ++k) {
    const int32_t id = r.I32();
    const std::string server = r.Bytes(16);
    const std::string name = r.Bytes(17);
    const uint8_t current = r.U8();
    const uint8_t maximum = r.U8();
    if (id == 0) continue;
    // A game already listed is updated, so a repeated list adds no copies.
    PXQGameRecord* slot = nullptr;
    // The whole table is searched for the id before a free record is taken. With a single pass, a
    // gap at 3 would be filled although the game already stands at 8, and it would be listed
    // twice. An updated game keeps its seats, as Clear runs just for a new one.
    for (size_t i = 1; i < table.size() && slot == nullptr; ++i)
      if (table[i].GameId() == id) slot = &table[i];
    for (size_t i = 1; i < table.size() && slot == nullptr; ++i)
      if (table[i].GameId() == 0) {
        slot = &table[i];
        slot->Clear();
      }
    // A full table ends this entry but not the loop, because a later entry may still update a
    // listed game.
    if (slot == nullptr) continue;
    slot->SetGameId(id);
    slot->SetHostServerName(pxq_bytes::PascalAt(reinterpret_cast<const uint8_t*>(server.data()), 15));
    slot->SetGameName(pxq_bytes::PascalAt(reinterpret_cast<const uint8_t*>(name.data()), 16));
    slot->CurrentPlayers() = current;
    slot->MaximumPlayers() = maximum;
  }
}

void ShortStats(MessageReader& r) {
  // Here no count is sent; the number of records follows from the length, 14 bytes each (4 + 4 + 4
  // + 2). The test ensures the loop ends exactly on a record's edge. An empty message is valid and
  // changes nothing.
  if (r.Left() % 14 != 0) throw RangeError("cross-server records not of 14 bytes");
  while (!r.AtEnd()) {
    const int32_t id = r.I32();
    const int32_t wins = r.I32();
    const int32_t losses = r.I32();
    const uint16_t rank = r.U16();
    if (Tgk_Man* m = OnMap(id)) {
      m->PXQWins = wins;
      m->PXQLosses = losses;
      m->PXQRank = rank;
    }
  }
}

// Creates the window on first use and registers it with the menu handler; while the pointer is
// set, the same window serves both Ranking and RankList.
TDov_PXQHistoryForm& RankWindow() {
  if (PXQRankWindow == nullptr) {
    PXQRankWindow = new TDov_PXQHistoryForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(PXQRankWindow);
  }
  return *PXQRankWindow;
}

void Ranking(MessageReader& r) {
  const uint16_t count = r.U16();
  // Past 1000 the table is full: the first 1000 are kept, the rest of the
  // message is ignored and no ranking is shown.
  const size_t kept = std::min<size_t>(count, 1000);
  if (!r.Has(kept * PXQRankRecord::Size)) throw RangeError("cross-server ranking cut short");
  if (GameStage == nullptr) return;
  auto& table = GameStage->PXQRankTable;
  // A shorter ranking must not leave old records behind its end, so the table is zeroed first.
  for (auto& rec : table) rec.Bytes.fill(0);
  for (size_t k = 1; k <= kept; ++k) {
    const std::string raw = r.Bytes(PXQRankRecord::Size);
    std::copy(raw.begin(), raw.end(), table[k].Bytes.begin());
  }
  if (count > 1000) return;
  // 200 to 1000 records take the first form, up to 199 the second.
  if (count > 199)
    RankWindow().ShowRanking(1, 1000);
  else
    RankWindow().ShowRanking(0, 100);
}

// Unlike Ranking, this leaves the stage's rank table alone and passes the raw records straight to
// the window. Extra bytes at the end are accepted; only a shorter list is refused.
void RankList(MessageReader& r) {
  const uint16_t count = r.U16();
  const std::string rest = r.Rest();
  if (rest.size() < static_cast<size_t>(count) * PXQRankRecord::Size) throw RangeError("cross-server list cut short");
  RankWindow().ShowList(count, rest);
}

void GameChat(MessageReader& r) {
  const int32_t sender = r.Id();
  const uint8_t channel = r.U8();
  std::string text = r.Rest();
  const Tgk_Man* own = OwnMan();
  // The server's echo of the own line is dropped.
  if (own != nullptr && sender == own->Id) return;
  // Senders 1..400 are game masters: they need no entry in the roster or on the map, and the block
  // list is not applied to them.
  const bool master = sender >= 1 && sender <= 400;
  std::string name;
  if (master) {
    name = "GM" + std::to_string(sender);
  } else {
    const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(sender) : nullptr;
    if (p == nullptr) return;
    if (GameSettings != nullptr) {
      const std::string idText = std::to_string(sender);
      for (const std::string& b : GameSettings->BlockList)
        if (b == idText) return;
    }
    name = p->GetShownName();
  }
  name = Tgk_StageCtrl::SanitizeName(name);
  // Players at the battle server stay anonymous; game masters see ids.
  std::string shown;
  // Outside game master mode the shown name stays empty. In that mode, with an own id up to 1100,
  // sender 5000 named abc appears as "5000 abc"; with a higher own id as "abc".
  if (GameMasterMode != 0)
    shown = GameStage != nullptr && GameStage->OwnId <= 1100 ? std::to_string(sender) + " " + name : name;
  text = Tgk_ControlForm::FilterDirtyWords(text, Tgk_ControlForm::UpperAscii(text));
  static constexpr const char* kTags[] = {"<全>", "<桌>", "<队>", "<密>"};
  static constexpr int kKinds[] = {1, 7, 5, 3};
  if (channel < 1 || channel > 4) {
    // An unknown channel still adds an empty line of kind 1. The check also keeps the index into
    // kTags and kKinds within 0..3.
    if (MessageLog != nullptr) MessageLog->AddChatLine("", 1, sender, true);
    return;
  }
  const size_t c = channel - 1u;
  std::string line;
  if (master) {
    line = std::string(kTags[c]) + "GM:" + shown + ": " + text;
  } else {
    const Tgk_Man* m = OnMap(sender);
    if (m == nullptr) return;
    line = std::string(kTags[c]) + Tgk_StageCtrl::ShortenName(m->ServerName, ShortNames()) + " " + shown + ": " + text;
  }
  // Channel 4 is the private one. The talker is entered under the real name, even when the line
  // itself hides it.
  if (channel == 4 && WhisperPartnersPop != nullptr) WhisperPartnersPop->AddTalker(sender, name);
  if (MessageLog != nullptr) MessageLog->AddChatLine(line, kKinds[c], sender, true);
}

}  // namespace

bool DispatchCrossServerMessage(const std::string& payload) {
  if (payload.empty()) return false;
  const auto sub = static_cast<uint8_t>(payload[0]);
  // Tested before anything is read, so the caller can offer other sub-codes elsewhere. Within the
  // family the answer is true even if a handler ignored the message.
  if (!((sub >= 47 && sub <= 62) || sub == 65 || sub == 68)) return false;
  MessageReader r(payload, 1);
  switch (sub) {
    case 47: EnterGame(r); break;
    case 48: TakeSeat(r); break;
    case 49: FreeSeat(r, "已离开此桌", false); break;
    case 50: {
      // The id is not used, but must be read to bring the reader to the seat byte.
      r.I32();
      const int32_t seat = ReadSeat(r);
      const uint8_t camp = r.U8();
      OwnGame().SeatCamp(seat) = camp;
      break;
    }
    case 51: {
      const int32_t seat = ReadSeat(r);
      const uint8_t value = r.U8();
      // 1 opens the seat and 2 closes it. The flag is kept twice, in the record and in the side
      // window, and both must change together.
      if (value != 1 && value != 2) break;
      OwnGame().SeatClosed(seat) = value == 2 ? 1 : 0;
      if (PXQSeatInfo* info = SideSeat(seat)) info->Closed = value == 2 ? 1 : 0;
      break;
    }
    case 52: FreeSeat(r, "已被逐出此桌", true); break;
    case 53: {
      // Read into a local first, so an empty message raises before the record is touched.
      const uint8_t options = r.U8();
      OwnGame().Options() = options;
      if (PXQSidesWindow != nullptr) PXQSidesWindow->OptionsByte = options;
      break;
    }
    case 54: CreatedLocally(r); break;
    case 55: CloseGame(r); break;
    case 56: PlayerStats(r); break;
    case 57: GameList(r); break;
    case 58: ShortStats(r); break;
    case 59: Ranking(r); break;
    case 60:
    case 61: {
      r.I32();
      const int32_t seat = ReadSeat(r);
      // Both sub-codes have the same layout: 60 confirms the seat, 61 takes that back.
      OwnGame().SeatConfirmed(seat) = sub == 60 ? 1 : 0;
      break;
    }
    case 62: GameChat(r); break;
    case 65: {
      const int32_t id = r.I32();
      const uint8_t current = r.U8();
      const uint8_t maximum = r.U8();
      if (GameStage == nullptr || id == 0) break;
      for (size_t i = 1; i < GameStage->PXQGameTable.size(); ++i)
        if (GameStage->PXQGameTable[i].GameId() == id) {
          GameStage->PXQGameTable[i].CurrentPlayers() = current;
          GameStage->PXQGameTable[i].MaximumPlayers() = maximum;
          break;
        }
      if (PXQLobby != nullptr && PXQLobby->Visible) PXQLobby->Refill();
      break;
    }
    case 68: RankList(r); break;
  }
  return true;
}
