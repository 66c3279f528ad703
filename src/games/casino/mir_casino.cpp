/*
 * Runs the lobby for the table games and the chain of pop-ups in which a player picks a game and
 * sets up a table. Incoming messages are byte strings that MessageReader unpacks into Tables;
 * Slots mirrors the eight tables of the current page and feeds the drawing and the clicks. Clicks
 * send numbered commands through HallCommand, and LobbyFree stays 0 while a request or a seat is
 * held. The pop-up writes its answers into the lobby's Settings, and each step frees itself before
 * the next one opens. SetGameKind has to run before table records are read, because the game kind
 * decides their layout.
 */
#include "games/casino/mir_casino.h"

#include "games/casino/wyl_sharkmenu.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "ui/form_closing.h"

#include <algorithm>
#include <cstdio>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "games/lotto/lottery_windows.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "stage/message_reader.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_memo.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/mir_drillwugon.h"
#include "world/gk_scenectrl.h"

// The two open windows, null while closed. Dialog callbacks read these again when they run instead
// of keeping a pointer, since the window may have gone while the dialog stood open.
TMir_Casino* CasinoLobby = nullptr;
TMir_CasinoMenu* CasinoMenu = nullptr;

namespace {

// Indexed by game kind 1..6, the same numbering that MiniGameOfKind and the pop-up's kKinds use;
// entry 0 stands for no game.
constexpr const char* kKindNames[7] = {"", "围棋", "象棋", "麻将", "五子棋", "象棋麻将", "步步高升"};
constexpr const char* kChipsNames[3] = {"", "Quenkar币", "娱乐币"};
// Indexed by [kind - 5][chips kind 2 ? 1 : 0][entry - 1]: kind 6 with chips kind 1 and entry 3
// gives the 6000 line.
constexpr const char* kStakeLists[2][2][4] = {
    {{"底   5000 - 台  1000", "底  10000 - 台  2000", "底  50000 - 台 10000", "底 100000 - 台 20000"},
     {"底   5 - 台  1", "底  10 - 台  2", "底  50 - 台 10", "底 100 - 台 20"}},
    {{"一张牌 2000", "一张牌 4000", "一张牌 6000", "一张牌 8000"},
     {"一张牌 2", "一张牌 4", "一张牌 6", "一张牌 8"}}};

void HallNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Gives 0 before the own role exists. An empty seat also holds 0, so comparisons with seat ids
// must rule out 0 separately.
int32_t HallOwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

void HallLog(const std::string& text) {
  if (ErrorLog != nullptr) ErrorLog->WriteError("TMir_Casino: " + text);
}

// Without a sender the command is dropped silently, yet callers still change their own state as if
// it had gone out.
void HallCommand(int sub, const std::string& data) {
  if (GameSender != nullptr) GameSender->SendGameTableCommand(sub, data);
}

// Keeps the low eight bits, so 300 would go out as 44. A zero value still yields a one-byte
// string, which the fixed command layouts depend on.
std::string HallByte(int v) { return std::string(1, static_cast<char>(static_cast<uint8_t>(v))); }

// "%-6s" cut to six bytes.
std::string HallPassCode(const std::string& text) {
  // The fixed width matters: command 25 puts the time and the message straight behind the code
  // with no length byte, so "abc" has to take up six bytes too.
  std::string s = text.substr(0, 6);
  s.resize(6, ' ');
  return s;
}

// Pads the stake text so that the host's message behind it starts at byte 22; longer text is left
// whole.
std::string HallPad22(std::string s) {
  if (s.size() < 22) s.resize(22, ' ');
  return s;
}

// The limit counts bytes, not characters, so a Chinese character uses up more than one of them.
std::string HallCut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

std::string HallTrim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  // Text made of spaces alone has to be caught here, because npos as a start position would make
  // substr throw.
  if (a == std::string::npos) return std::string();
  const size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// Null means there is no player data to show, be it an empty seat or a missing roster; callers
// then leave out the name and the figure.
const Tgk_Player* HallKnown(int32_t id) {
  return PlayerRoster != nullptr && id != 0 ? PlayerRoster->GetById(id) : nullptr;
}

// Merchant codes draw as their base figure.
uint8_t HallFigure(const Tgk_Player& p) {
  // Codes 11..18 become 1..8 and 138..145 become 128..135. Paint has pictures for 1..4 and
  // 128..132, so a merchant code 12 draws as 2.
  uint8_t code = p.Figure;
  if ((code >= 11 && code <= 18) || (code >= 138 && code <= 145)) code = static_cast<uint8_t>(code - 10);
  return code;
}

void HallText(Surface& t, int32_t x, int32_t y, const std::string& text, int32_t color, int32_t back = 0,
          int32_t width = 400, int32_t size = 0) {
  // A back of 0 doubles as "no background colour": it sets the last flag of the request, so
  // callers pass a colour just for highlighted text.
  DrawWidgetText(t, {size, x, y, 0, color, back, width, 16, text, back == 0});
}

void HallPic(Surface& t, const char* name, int32_t x, int32_t y) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(WidgetPicIndex(name), t, x, y, true);
}

// Callers often run inside a handler of the form itself, so with a window manager the form is
// hidden, removed and queued for freeing. Without one it is deleted at once; treat the form as
// gone after this call in both cases.
void HallFree(Tgk_Form* form) {
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(form, false);
    GameMenuHandler->RemoveForm(form);
    GameMenuHandler->QueueFree(form);
  } else {
    delete form;
  }
}

Tgk_Button* HallButton(Tgk_Form* parent, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPicture(picture);
  return b;
}

// Both edges belong to the box. The player rows, 335..351 and then 355..371, therefore leave a gap
// of three pixels in which a press hits no row.
bool HallInside(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) {
  return x >= l && x <= r && y >= t && y <= b;
}

}  // namespace

// ---- the lobby ----

TMir_Casino::TMir_Casino() {
  SetBounds(263, 0, 538, 507);
  CloseButton->SetBounds(479, 20, 16, 16);
  LineUpButton->SetBounds(475, 317, 15, 15);
  LineUpButton->SetPicture("cwugon22");
  LineDownButton->SetBounds(475, 434, 15, 15);
  LineDownButton->SetPicture("cwugon23");
  Thumb->SetBounds(476, 317, 13, 13);
  Thumb->PicId = WidgetPicIndex("cwugon24");
  // The thumb is 13 high, so at its end position 418 it reaches 431 and stays clear of the lower
  // arrow at 434.
  Thumb->TrackStart = 335;
  Thumb->TrackEnd = 418;
  PageLines = 6;
  PrevButton = HallButton(this, "cwugon8", 495, 109, 21, 31);
  PrevButton->OnClick = [this] { PrevPageClick(); };
  NextButton = HallButton(this, "cwugon9", 495, 186, 21, 31);
  NextButton->OnClick = [this] { NextPageClick(); };
  SitButton = HallButton(this, "amuse04", 54, 428, 48, 20);
  SitButton->OnClick = [this] { SitDownClick(); };
  LeaveButton = HallButton(this, "amuse06", 122, 428, 48, 20);
  LeaveButton->OnClick = [this] { LeaveClick(); };
  // Simplified Chinese has its own pair of start pictures; SetStartActive and Animate must choose
  // from the same pair as this line.
  StartButton = HallButton(this, IsSimplifiedChinese(0) ? "amuse09" : "amuse07", 190, 428, 48, 20);
  StartButton->OnClick = [this] { StartClick(); };
}

std::string TMir_Casino::StakeListEntry(int32_t kind, int32_t chips, int32_t entry) {
  // Kinds other than 5 and 6 have no fixed stakes and get an empty text, as does an entry outside
  // 1..4, so the table lookup below stays in range.
  if ((kind != 5 && kind != 6) || entry < 1 || entry > 4) return std::string();
  return kStakeLists[kind - 5][chips == 2 ? 1 : 0][entry - 1];
}

int32_t TMir_Casino::MiniGameOfKind(int32_t kind) {
  static constexpr int32_t kGames[7] = {0, 36, 37, 38, 39, 55, 56};
  // 0 means that no mini game belongs to the kind; StartTableGame tests for it before it starts
  // one.
  return kind >= 1 && kind <= 6 ? kGames[kind] : 0;
}

// The seat count of the kind decides both the table count and the picture: four seats give 40 and
// amuse03, otherwise 16 and amuse02. A kind outside 1..6 leaves the name empty.
void TMir_Casino::SetKind(int32_t kind) {
  GameKind = kind;
  KindName = kind >= 1 && kind <= 6 ? kKindNames[kind] : "";
  TableCount = SeatsOfKind(kind) == 4 ? 40 : 16;
  TablePicture = SeatsOfKind(kind) == 4 ? "amuse03" : "amuse02";
}

void TMir_Casino::SetGameKind() {
  int32_t kind = 0;
  if (CommandBar != nullptr) {
    // The pop-up's Choose left the kind in PendingValue. It is taken once and reset, so that a
    // later reader does not find an old choice.
    kind = CommandBar->PendingValue;
    CommandBar->PendingValue = 0;
  }
  SetKind(kind);
  ScrollPlayersToTop();
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
}

// Seat 0 is the host's. The test for id 0 keeps an empty table from counting as the player's own
// while no own role exists.
bool TMir_Casino::OwnIsHostOf(int32_t table) const {
  return table >= 1 && table <= kTables && HallOwnId() != 0 && Tables[table].SeatIds[0] == HallOwnId();
}

// The id is stored even when the player is not known, so the seat counts as taken; name, figure
// and blink timing are filled in just for a known player.
void TMir_Casino::FillSeat(LobbySeat& seat, int32_t id, uint32_t now) {
  seat.Id = id;
  if (const Tgk_Player* p = HallKnown(id)) {
    seat.Name = p->GetName();
    seat.Profession = HallFigure(*p);
    seat.Frame = 0;
    // A random first pause of about three to six seconds keeps the figures from blinking in step.
    seat.Delay = static_cast<uint16_t>(3000 + RandomBelow(3000));
    seat.LastChange = now;
  }
}

// One record of 184/32 or 35; false when the data end inside it. A record
// naming no table of the lobby or a stake outside the list is read past,
// logged and dropped.
namespace {
// Values as they came in, not range checked. Callers must check Table and Stake before
// HallApplyRecord uses them as indexes. Seats that were not sent stay 0.
struct HallTableRecord {
  int32_t Table = 0;
  uint8_t Status = 0, Time = 0, Chips = 0;
  int32_t Stake = 0;
  std::string Message;
  std::array<int32_t, 4> Seats{};
};

// Reads the fields in their sending order: table, status, time, chips and stake (not for kind 3),
// the message behind its length byte, then the seat ids. A wrong kind would shift every field
// after the time.
bool HallReadRecord(MessageReader& r, int32_t kind, bool hostOnly, HallTableRecord& rec) {
  try {
    rec.Table = r.U8();
    rec.Status = r.U8();
    rec.Time = r.U8();
    if (kind != 3) {
      rec.Chips = r.U8();
      // Kinds 5 and 6 send the stake as a one-byte entry of the stake list, the others as a
      // four-byte amount.
      rec.Stake = kind == 5 || kind == 6 ? r.U8() : r.I32();
    }
    rec.Message = r.Bytes(r.U8());
    const int32_t seats = hostOnly ? 1 : TMir_Casino::SeatsOfKind(kind);
    for (int32_t i = 0; i < seats; ++i) rec.Seats[i] = r.I32();
  } catch (const RangeError&) {
    // The record may be half filled at this point, so callers must not use it after false.
    return false;
  }
  return true;
}

// Writes a listed or opened table's record into the lobby: its state, time,
// the stake line before the host's message, the seats and the host's name.
// A record's chips kind becomes the lobby's (Chinese chess sends none). An
// opened table's record holds only the host; the other seats read as empty.
void HallApplyRecord(TMir_Casino& lobby, const HallTableRecord& rec) {
  const int32_t kind = lobby.GameKind;
  LobbyTable& t = lobby.Tables[rec.Table];
  t.Status = rec.Status;
  t.TimeSetting = rec.Time;
  // This has to come before the description is built, because the stake text is looked up with the
  // lobby's chips kind.
  if (kind != 3) lobby.ChipsKind = rec.Chips;
  if (kind == 5 || kind == 6)
    t.Description = HallPad22(TMir_Casino::StakeListEntry(kind, lobby.ChipsKind, rec.Stake));
  else if (kind != 3)
    t.Description = HallPad22(std::to_string(rec.Stake));
  else
    t.Description.clear();
  // The limit of 100 bytes includes the padded stake, so a 22-byte stake part leaves 78 bytes for
  // the host's message.
  t.Description = HallCut(t.Description + rec.Message, 100);
  t.SeatCount = static_cast<uint8_t>(TMir_Casino::SeatsOfKind(kind));
  t.SeatIds = rec.Seats;
  if (const Tgk_Player* p = HallKnown(t.SeatIds[0])) t.HostName = p->GetName();
  t.ChipsKind = lobby.ChipsKind;
}
}  // namespace

// Fills Tables from any number of records laid end to end and then rebuilds the page once. Tables
// that the list does not name keep their contents, which is why ChangePage clears the page before
// it asks for a new list.
void TMir_Casino::LoadTableList(const std::string& data) {
  MessageReader r(data);
  while (!r.AtEnd()) {
    HallTableRecord rec;
    if (!HallReadRecord(r, GameKind, false, rec)) {
      HallLog("table list cut short");
      // After a cut record there is no known start for the next one, so reading stops; the records
      // applied before it stay.
      break;
    }
    // Since the whole record has been read by now, a bad one can be skipped and the next still
    // starts at the right byte.
    if (rec.Table < 1 || rec.Table > kTables) {
      HallLog("table " + std::to_string(rec.Table) + " outside 1..96 dropped");
      continue;
    }
    if ((GameKind == 5 || GameKind == 6) && (rec.Stake < 1 || rec.Stake > 4)) {
      HallLog("stake entry " + std::to_string(rec.Stake) + " outside 1..4 dropped");
      continue;
    }
    HallApplyRecord(*this, rec);
  }
  BuildPageView();
}

// Copies the tables of the current page into the slots: page 3, slot 2 shows table (3 - 1) * 8 + 2
// = 18. Call it after changing Page or several tables at once.
void TMir_Casino::BuildPageView() {
  for (int32_t s = 1; s <= 8; ++s) {
    LobbyPageSlot& slot = Slots[s - 1];
    slot = LobbyPageSlot{};
    const int32_t t = (Page - 1) * 8 + s;
    // Slots that would lie past the last table keep the empty state just given to them.
    if (t < 1 || t > kTables) continue;
    const LobbyTable& table = Tables[t];
    slot.Status = table.Status;
    slot.SeatCount = table.SeatCount;
    for (int32_t k = 0; k < table.SeatCount && k < 4; ++k) {
      // The id is copied even without player data, because SelectSlot takes a slot seat with id 0
      // for a free one.
      slot.Seats[k].Id = table.SeatIds[k];
      if (HallKnown(table.SeatIds[k]) != nullptr) FillSeat(slot.Seats[k], table.SeatIds[k], FrameNow);
    }
  }
}

// Takes a single record that carries just the host. Unlike the list, which logs and skips bad
// records, a cut or out-of-range record here ends in a RangeError for the caller to handle.
void TMir_Casino::TableOpened(const std::string& data) {
  MessageReader r(data);
  // The kind has to match before the rest is parsed, since the record layout depends on it.
  if (r.AtEnd() || r.U8() != GameKind) return;
  HallTableRecord rec;
  if (!HallReadRecord(r, GameKind, true, rec)) throw RangeError("opened table cut short");
  if (rec.Table < 1 || rec.Table > kTables) throw RangeError("opened table outside 1..96");
  if ((GameKind == 5 || GameKind == 6) && (rec.Stake < 1 || rec.Stake > 4))
    throw RangeError("opened table's stake entry outside 1..4");
  HallApplyRecord(*this, rec);
  const LobbyTable& t = Tables[rec.Table];
  // Page and slot follow from the table number: table 18 gives page (18 - 1) / 8 + 1 = 3 and slot
  // index 17 % 8 = 1.
  if ((rec.Table - 1) / 8 + 1 == Page) {
    LobbyPageSlot& slot = Slots[(rec.Table - 1) % 8];
    slot = LobbyPageSlot{};
    slot.Status = t.Status;
    slot.SeatCount = t.SeatCount;
    FillSeat(slot.Seats[0], rec.Seats[0], FrameNow);
  }
  // The player's own request to open a table is confirmed by this message; only then does the
  // table become the joined one.
  if (rec.Seats[0] == HallOwnId() && HallOwnId() != 0) BecomeHost(rec.Table);
}

// JoinedTable is what StartTableGame later compares with, so without this step the host's own game
// would not start.
void TMir_Casino::BecomeHost(int32_t table) {
  SelectedTable = table;
  JoinedTable = table;
  OwnSeatNames = {};
}

// A closed table has a seat count of 0, and 0 < 0 is false, so it offers no free seat.
bool TMir_Casino::HasFreeSeat(int32_t table) const {
  if (table < 1 || table > kTables) return false;
  const LobbyTable& t = Tables[table];
  int32_t taken = 0;
  for (int32_t k = 0; k < t.SeatCount && k < 4; ++k)
    if (t.SeatIds[k] != 0) ++taken;
  return taken < t.SeatCount;
}

// Switching off restores the plain picture, because Animate may have stopped on the lit one. The
// fresh tick gives the first blink its full interval.
void TMir_Casino::SetSitDownActive(bool on) {
  SitDownActive = on ? 1 : 0;
  if (!on) SitButton->SetPicture("amuse04");
  SitBlinkTick = FrameNow;
}

void TMir_Casino::SetStartActive(bool on) {
  StartActive = on ? 1 : 0;
  if (!on) StartButton->SetPicture(IsSimplifiedChinese(0) ? "amuse09" : "amuse07");
  StartBlinkTick = FrameNow;
}

// Expects a slot of 1..8. It copies the names of seats 1..3 for the list under the tables and lets
// the sit button blink if a seat is free; MouseDown has switched the button off before.
void TMir_Casino::SelectSlot(int32_t slot) {
  const LobbyPageSlot& s = Slots[slot - 1];
  if (s.Status == 0) return;
  for (int32_t k = 1; k < 4; ++k) OwnSeatNames[k - 1] = s.Seats[k].Name;
  bool free = false;
  for (int32_t k = 0; k < s.SeatCount && k < 4; ++k)
    if (s.Seats[k].Id == 0) free = true;
  if (free) SetSitDownActive(true);
}

// Lets the host's start button blink once every guest seat is taken. Seat 0 needs no test, since
// OwnIsHostOf has just shown that the player sits there.
void TMir_Casino::CheckTableFull(int32_t table) {
  if (!OwnIsHostOf(table)) return;
  const LobbyTable& t = Tables[table];
  for (int32_t k = 1; k < t.SeatCount && k < 4; ++k)
    if (t.SeatIds[k] == 0) return;
  // A button that already blinks is left alone, as setting it again would restart its interval.
  if (StartActive == 0) SetStartActive(true);
}

void TMir_Casino::PlayerSeated(const std::string& data) {
  MessageReader r(data);
  const uint8_t kind = r.U8();
  const int32_t table = r.U8();
  const int32_t id = r.I32();
  if (kind != GameKind || table < 1 || table > kTables) return;
  LobbyTable& t = Tables[table];
  const bool onPage = (table - 1) / 8 + 1 == Page;
  // Tables that are neither shown nor selected are not tracked; turning to their page fetches a
  // new list.
  if (!onPage && table != SelectedTable) return;
  // A repeated message must not seat the same player twice, but the full-table check still runs.
  for (int32_t k = 1; k < t.SeatCount && k < 4; ++k)
    if (t.SeatIds[k] == id) {
      CheckTableFull(table);
      return;
    }
  // The message names no seat, so the player gets the first free guest seat; at a full table
  // nothing changes.
  for (int32_t k = 1; k < t.SeatCount && k < 4; ++k) {
    if (t.SeatIds[k] != 0) continue;
    t.SeatIds[k] = id;
    const Tgk_Player* p = HallKnown(id);
    if (onPage) FillSeat(Slots[(table - 1) % 8].Seats[k], id, FrameNow);
    if (table == SelectedTable && p != nullptr) OwnSeatNames[k - 1] = p->GetName();
    // The player's own seat is confirmed. LobbyFree keeps the 0 that the sit request set, so no
    // other table can be picked while sitting here.
    if (onPage && id == HallOwnId()) {
      SetSitDownActive(false);
      SelectedTable = table;
    }
    break;
  }
  CheckTableFull(table);
}

void TMir_Casino::PlayerUnseated(const std::string& data) {
  MessageReader r(data);
  const uint8_t kind = r.U8();
  const int32_t table = r.U8();
  const int32_t id = r.I32();
  if (table < 1 || table > kTables) return;
  if (kind == GameKind) {
    LobbyTable& t = Tables[table];
    const bool onPage = (table - 1) / 8 + 1 == Page;
    if (onPage || table == SelectedTable) {
      for (int32_t k = 1; k < t.SeatCount && k < 4; ++k) {
        if (t.SeatIds[k] != id) continue;
        t.SeatIds[k] = 0;
        // The whole slot seat is reset, not just its id, so that the figure and the name go with
        // it.
        if (onPage) Slots[(table - 1) % 8].Seats[k] = LobbySeat{};
        if (table == SelectedTable) OwnSeatNames[k - 1].clear();
        break;
      }
    }
  }
  // With a guest gone the table is no longer full, so the host must not be able to start it.
  if (OwnIsHostOf(table)) SetStartActive(false);
  // Once the player's own seat is given up, the selection is dropped and the tables react to
  // presses again.
  if (id == HallOwnId() && id != 0) {
    SelectedTable = 0;
    LobbyFree = 1;
  }
}

// Hands the table over to the scene and starts the mini game. A start message for a table other
// than the joined one is ignored.
void TMir_Casino::StartTableGame(const std::string& data) {
  MessageReader r(data);
  const uint8_t kind = r.U8();
  const int32_t table = r.U8();
  if (kind != GameKind || table == 0 || table != JoinedTable || table > kTables) return;
  const LobbyTable& t = Tables[table];
  if (GameScene != nullptr) {
    GameScene->TableNumber = static_cast<uint8_t>(table);
    // Passes on as many ids as the table has seats, at most four, with the host first.
    GameScene->TableSeatIds.assign(t.SeatIds.begin(), t.SeatIds.begin() + std::min<int32_t>(t.SeatCount, 4));
    GameScene->TableTimeSetting = t.TimeSetting;
    GameScene->TableChipsKind = t.ChipsKind;
  }
  // Worked out before Dispose, because GameKind belongs to the lobby, which must be treated as
  // gone after it. The same holds for the table data copied above.
  const int32_t game = MiniGameOfKind(GameKind);
  if (DrillWugonForm != nullptr) DrillWugonForm->SetVisible(false);
  Dispose();
  if (GameScene != nullptr && game != 0) GameScene->StartActivity(game);
}

void TMir_Casino::TableClosed(const std::string& data) {
  MessageReader r(data);
  const uint8_t kind = r.U8();
  const int32_t table = r.U8();
  if (kind != GameKind || table < 1 || table > kTables) return;
  LobbyTable& t = Tables[table];
  // The host of a closed table leaves the player list; the scroll state is reset as the list gets
  // shorter.
  const auto listed = std::find(Players.begin(), Players.end(), t.HostName);
  if (!t.HostName.empty() && listed != Players.end()) {
    Players.erase(listed);
    ScrollPlayersToTop();
  }
  // This must run before the table is wiped, because OwnIsHostOf reads its host seat. For the
  // player's own table SettingsStored goes back to 0, so the next opening asks for all settings
  // again; for another host's selected table the page is requested anew.
  if (OwnIsHostOf(table))
    SettingsStored = 0;
  else if (table == SelectedTable)
    HallCommand(22, HallByte(GameKind) + HallByte(Page));
  // The chips kind is carried over the wipe, as ClearPageTables does too.
  const uint8_t chips = t.ChipsKind;
  t = LobbyTable{};
  t.ChipsKind = chips;
  if ((table - 1) / 8 + 1 == Page) Slots[(table - 1) % 8] = LobbyPageSlot{};
  // The selection pointed at the closed table, so the names, both blinking buttons and the block
  // on table presses are all undone.
  if (table == SelectedTable) {
    OwnSeatNames = {};
    SelectedTable = 0;
    SetSitDownActive(false);
    SetStartActive(false);
    LobbyFree = 1;
  }
}

// TotalLines is derived from Players, so this has to follow each change of the list; otherwise the
// thumb and the scroll range would no longer fit it.
void TMir_Casino::ScrollPlayersToTop() {
  TopLine = 0;
  TotalLines = static_cast<int32_t>(Players.size());
  PageLines = 6;
  PlaceThumb();
}

// The list holds names, so a player without roster data cannot be added. The player's own id and
// names already listed are skipped.
void TMir_Casino::AddPlayerById(int32_t id) {
  if (id == HallOwnId()) return;
  const Tgk_Player* p = HallKnown(id);
  if (p == nullptr) return;
  if (std::find(Players.begin(), Players.end(), p->GetName()) == Players.end()) Players.push_back(p->GetName());
}

void TMir_Casino::AddLobbyPlayers(const std::string& data) {
  MessageReader r(data);
  // The ids follow with no count: they are read while four bytes remain, and a shorter rest is
  // ignored.
  if (r.U8() != GameKind) return;
  while (r.Has(4)) AddPlayerById(r.I32());
  ScrollPlayersToTop();
}

void TMir_Casino::LobbyPlayerChanged(const std::string& data) {
  MessageReader r(data);
  if (r.U8() != GameKind) return;
  const int32_t id = r.I32();
  const uint8_t flag = r.U8();
  // Flag 1 adds the player, any other value removes them. Removal needs the roster to turn the id
  // into the listed name.
  if (flag == 1) {
    AddPlayerById(id);
  } else if (const Tgk_Player* p = HallKnown(id)) {
    const auto it = std::find(Players.begin(), Players.end(), p->GetName());
    if (it != Players.end()) Players.erase(it);
  }
  ScrollPlayersToTop();
}

// Opens the selected table with the settings kept from an earlier pass through the pop-ups. A
// public table (access 1) sends six spaces as its pass code.
void TMir_Casino::SendOpenTable() {
  if (Settings.Access == 1) Settings.PassCode = "      ";
  HallCommand(25, HallByte(GameKind) + HallByte(SelectedTable) + HallPassCode(Settings.PassCode) + HallByte(Settings.TimeSetting) +
                       HallCut(Settings.Message, 100));
  // Blocks further table presses while the request is under way.
  LobbyFree = 0;
}

// Tests the press from the name lines to the player list to the tables. A hit in the player list
// ends the handling there.
void TMir_Casino::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  const int32_t rx = x - Left, ry = y - Top;
  if (SelectedTable >= 1 && SelectedTable <= kTables) {
    const LobbyPageSlot& s = Slots[(SelectedTable - 1) % 8];
    if (HallInside(rx, ry, 90, 349, 218, 365) && s.Seats[0].Id != 0) {
      if (ControlBar != nullptr) ControlBar->SetWhisperTarget(s.Seats[0].Id);
    }
    // Seats 2..4 lie 20 pixels apart below the host's line: seat 2 covers y 369..385 and seat 4
    // covers 409..425.
    for (int32_t k = 2; k <= s.SeatCount && k <= 4; ++k)
      if (HallInside(rx, ry, 42, 349 + 20 * (k - 1), 170, 365 + 20 * (k - 1)) && s.Seats[k - 1].Id != 0 &&
          ControlBar != nullptr)
        ControlBar->SetWhisperTarget(s.Seats[k - 1].Id);
  }
  for (int32_t i = 0; i < PageLines; ++i) {
    if (!HallInside(rx, ry, 276, 335 + 20 * i, 496, 351 + 20 * i)) continue;
    const int32_t row = TopLine + i;
    // A press on an empty row below the last name ends here and changes no selection.
    if (row >= static_cast<int32_t>(Players.size())) return;
    // Stored as a row of the whole list, not of the visible part, so the highlight moves along
    // when the list scrolls.
    SelectedLine = row;
    if (PlayerRoster != nullptr && ControlBar != nullptr) {
      if (const Tgk_Player* p = PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(Players[row])))
        ControlBar->SetWhisperTarget(p->Id);
    }
    return;
  }
  // Names above can be pressed at any time, but a table can be picked just while no request is
  // pending and no seat is held.
  if (LobbyFree != 1) return;
  for (int32_t s = 1; s <= 8; ++s) {
    const int32_t c = (s - 1) % 4, r = (s - 1) / 4;
    // The tables stand in two rows of four: slot 6 is column 1, row 1, and covers x 161..263 and y
    // 189..295.
    if (!HallInside(rx, ry, 44 + 117 * c, 53 + 136 * r, 146 + 117 * c, 159 + 136 * r)) continue;
    // Stops the blinking left over from the table picked before; SelectSlot starts it again if the
    // new table has a free seat.
    SetSitDownActive(false);
    const int32_t t = (Page - 1) * 8 + s;
    SelectedTable = t;
    if (Tables[t].Status == 0) {
      // With settings from an earlier table one confirmation is enough; otherwise the pop-up chain
      // starts at mode 2, public or private.
      if (SettingsStored != 0) {
        if (SharedConfirmBox != nullptr)
          SharedConfirmBox->AskWithTag(
              0, "确定要开第" + std::to_string(t) + "桌？",
              [](DialogContext, bool ok, int32_t) {
                // The lobby is looked up again, because it may have been closed while the question
                // stood open.
                if (ok && CasinoLobby != nullptr) CasinoLobby->SendOpenTable();
              },
              this);
      } else {
        OpenCasinoMenu(2);
      }
    } else if (HasFreeSeat(t)) {
      SelectSlot(s);
    }
    return;
  }
}

// What happens depends on the table's status: 3 asks for the pass code first, 2 asks for a seat at
// once, and 1 means the host is still setting the table up.
void TMir_Casino::SitDownClick() {
  if (SitDownActive == 0 || SelectedTable < 1 || SelectedTable > kTables) return;
  switch (Tables[SelectedTable].Status) {
    case 3:
      if (SharedTextPrompt == nullptr) return;
      SharedTextPrompt->AskText(
          "请输入该桌通行密码",
          [](DialogContext, bool ok, const std::string& text) {
            // The prompt is shared with other callers, so its plain editor must come back after a
            // cancel as well.
            if (SharedTextPrompt != nullptr) {
              SharedTextPrompt->TextEditor->SetVisible(true);
              SharedTextPrompt->PasswordEditor->SetVisible(false);
            }
            if (CasinoLobby != nullptr) CasinoLobby->PassCodeEntered(ok, text);
          },
          this);
      // The pass code is typed masked.
      SharedTextPrompt->TextEditor->SetVisible(false);
      SharedTextPrompt->PasswordEditor->SetVisible(true);
      // The focus goes to the masked editor, because the plain one has just been hidden.
      if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(SharedTextPrompt->PasswordEditor);
      return;
    case 2:
      HallCommand(26, HallByte(GameKind) + HallByte(SelectedTable));
      LobbyFree = 0;
      // Noted with the request, not with the answer; StartTableGame accepts just this table.
      JoinedTable = SelectedTable;
      return;
    case 1:
      HallNotice("开桌设定中...");
      return;
    default:
      return;
  }
}

void TMir_Casino::PassCodeEntered(bool ok, const std::string& text) {
  if (!ok || SelectedTable < 1) return;
  // The same command 26 as for a public table, with the six-byte code added.
  HallCommand(26, HallByte(GameKind) + HallByte(SelectedTable) + HallPassCode(text));
  LobbyFree = 0;
  JoinedTable = SelectedTable;
}

// Clears the guest seat at once without waiting for a message. The loop starts at seat 1, so a
// host's seat is not touched here. A PlayerUnseated that follows finds no seat left to clear.
void TMir_Casino::VacateOwnSeat() {
  if (JoinedTable >= 1 && JoinedTable <= kTables) {
    LobbyTable& t = Tables[JoinedTable];
    for (int32_t k = 1; k < t.SeatCount && k < 4; ++k) {
      if (t.SeatIds[k] != HallOwnId()) continue;
      t.SeatIds[k] = 0;
      if ((JoinedTable - 1) / 8 + 1 == Page) Slots[(JoinedTable - 1) % 8].Seats[k] = LobbySeat{};
      OwnSeatNames[k - 1].clear();
    }
  }
  SelectedTable = 0;
  JoinedTable = 0;
  LobbyFree = 1;
}

void TMir_Casino::LeaveClick() {
  // While the sit button blinks the player has just picked a table and holds no seat, so there is
  // nothing to leave.
  if (SelectedTable < 1 || SelectedTable > kTables || SitDownActive != 0) return;
  if (OwnIsHostOf(SelectedTable)) {
    HallCommand(28, HallByte(GameKind) + HallByte(SelectedTable));
    // The host sends 28 and leaves the table itself to TableClosed; clearing JoinedTable already
    // makes a late start message miss.
    JoinedTable = 0;
    return;
  }
  const LobbyTable& t = Tables[SelectedTable];
  for (int32_t k = 1; k < t.SeatCount && k < 4; ++k)
    if (t.SeatIds[k] == HallOwnId() && HallOwnId() != 0) {
      HallCommand(24, HallByte(GameKind) + HallByte(SelectedTable));
      VacateOwnSeat();
      return;
    }
}

void TMir_Casino::StartClick() {
  if (StartActive == 0 || !OwnIsHostOf(SelectedTable)) return;
  HallCommand(27, HallByte(GameKind) + HallByte(SelectedTable));
  // Switched off right away, so that a second press does not send the command again.
  SetStartActive(false);
}

// Empties the tables of the current page, so that old contents do not show until the new list
// arrives.
void TMir_Casino::ClearPageTables() {
  for (int32_t s = 1; s <= 8; ++s) {
    const int32_t t = (Page - 1) * 8 + s;
    if (t > kTables) break;
    const uint8_t chips = Tables[t].ChipsKind;
    Tables[t] = LobbyTable{};
    Tables[t].ChipsKind = chips;
  }
}

// Page has to be set first, because the clearing, the view and the request all work with it.
// LoadTableList fills the page in later.
void TMir_Casino::ChangePage(int32_t page) {
  Page = page;
  ClearPageTables();
  BuildPageView();
  HallCommand(22, HallByte(GameKind) + HallByte(Page));
  SelectedLine = -1;
}

void TMir_Casino::PrevPageClick() {
  if (Page > 1) ChangePage(Page - 1);
}

void TMir_Casino::NextPageClick() {
  if (Page < PageCount()) ChangePage(Page + 1);
}

// The global is cleared before the form is freed, so that code reached from there finds no lobby
// instead of one about to go.
void TMir_Casino::Dispose() {
  TMir_Casino* lobby = CasinoLobby;
  if (lobby == nullptr) return;
  CasinoLobby = nullptr;
  HallFree(lobby);
}

void TMir_Casino::CloseClick() {
  // A host closes the table with 28. Anyone else sends 22 with page 0; shown pages count from 1.
  if (SelectedTable != 0 && OwnIsHostOf(SelectedTable))
    HallCommand(28, HallByte(GameKind) + HallByte(SelectedTable));
  else
    HallCommand(22, HallByte(GameKind) + HallByte(0));
  ActResumeInterruptedAction(ResumeFrom::GameHall);
  // Dispose frees the window held in the global, so any other instance has to free itself.
  if (CasinoLobby == this) {
    Dispose();
  } else {
    HallFree(this);
  }
}

void TMir_Casino::Animate(uint32_t now) {
  const bool simplified = IsSimplifiedChinese(0);
  // The unsigned difference stays right when the tick counter wraps around.
  if (StartActive != 0 && now - StartBlinkTick > static_cast<uint32_t>(kBlinkMs)) {
    BlinkPhase ^= 1;
    StartBlinkTick = now;
    StartButton->SetPicture(BlinkPhase ? (simplified ? "amuse10" : "amuse08") : (simplified ? "amuse09" : "amuse07"));
  }
  if (SitDownActive != 0 && now - SitBlinkTick > static_cast<uint32_t>(kBlinkMs)) {
    BlinkPhase ^= 1;
    SitBlinkTick = now;
    SitButton->SetPicture(BlinkPhase ? "amuse05" : "amuse04");
  }
  for (LobbyPageSlot& slot : Slots) {
    for (LobbySeat& seat : slot.Seats) {
      if (seat.Id == 0) continue;
      // Frame 1 shows for a little over 80 ms, then frame 0 returns. The next pause, about three
      // to eight seconds, is drawn when frame 1 begins.
      if (seat.Frame == 0 && now - seat.LastChange > seat.Delay) {
        seat.Frame = 1;
        seat.Delay = static_cast<uint16_t>(3000 + RandomBelow(5000));
        seat.LastChange = now;
      } else if (seat.Frame == 1 && now - seat.LastChange > 80) {
        seat.Frame = 0;
        seat.LastChange = now;
      }
    }
  }
}

void TMir_Casino::Paint(Surface& target) {
  HallPic(target, "amuse01", Left, Top);
  if (WidgetPics != nullptr) {
    const int32_t track = WidgetPicIndex("cwugon21");
    // The scroll track is put together from two parts of one picture, rows 0..40 and 142..200,
    // giving 98 pixels from y 342 to 440.
    WidgetPics->DrawPicRect(track, target, Left + 483, Top + 342, Rect{0, 0, 15, 40}, true);
    WidgetPics->DrawPicRect(track, target, Left + 483, Top + 382, Rect{0, 142, 15, 200}, true);
  }
  // Seat positions at the first table; the other tables add 117 per column and 136 per row.
  static constexpr int32_t kSeatX[4] = {50, 111, 92, 67}, kSeatY[4] = {79, 98, 65, 112};
  for (int32_t s = 0; s < 8; ++s) {
    const int32_t c = s % 4, r = s / 4;
    HallPic(target, TablePicture.c_str(), Left + 44 + 117 * c, Top + 53 + 136 * r);
    const LobbyPageSlot& slot = Slots[s];
    for (int32_t k = 0; k < slot.SeatCount && k < 4; ++k) {
      const LobbySeat& seat = slot.Seats[k];
      const uint8_t code = seat.Profession;
      const char* strip = nullptr;
      static constexpr const char* kPlain[4] = {"amuse17", "amuse18", "amuse19", "amuse20"};
      static constexpr const char* kHigh[5] = {"amuse12", "amuse13", "amuse14", "amuse15", "amuse16"};
      // A figure code outside both ranges leaves strip null, and that seat is drawn without a
      // figure.
      if (code >= 1 && code <= 4) strip = kPlain[code - 1];
      if (code >= 128 && code <= 132) strip = kHigh[code - 128];
      if (seat.Id == 0 || strip == nullptr || WidgetPics == nullptr) continue;
      // Each strip holds two frames of 26 pixels side by side, so frame 1 takes x 26..52.
      WidgetPics->DrawPicRect(WidgetPicIndex(strip), target, Left + kSeatX[k] + 117 * c, Top + kSeatY[k] + 136 * r,
                              Rect{26 * seat.Frame, 0, 26 * seat.Frame + 26, 26}, true);
    }
  }
  HallText(target, Left + 240, Top + 20, KindName, 0x0841, 0, 200, 2);
  HallText(target, Left + 492, Top + 164, std::to_string(Page) + "/" + std::to_string(PageCount()), 0x0841);
}

// Draws the details of the table under the pointer; s counts from 0, unlike the slots in
// MouseDown. The panel stands left of its table: with the window at x 263, column 0 puts it at 263
// - 159 = 104.
void TMir_Casino::DrawTableInfo(Surface& target, int32_t s) {
  const int32_t c = s % 4, r = s / 4;
  const int32_t t = (Page - 1) * 8 + s + 1;
  const LobbyTable& table = Tables[t];
  const int32_t px = Left + 117 * c - 159, py = Top + 30 + 136 * r;
  HallPic(target, "add013", px, py);
  HallText(target, px + 10, py + 10, "桌号:" + std::to_string(t), 0xFFE0);
  static constexpr const char* kStatus[4] = {"", "欠脚中", "公开桌", "私人桌"};
  // The status comes from a message and is not range checked there, so the lookup is guarded here.
  if (table.Status <= 3) HallText(target, px + 106, py + 10, kStatus[table.Status], 0xFFE0);
  HallText(target, px + 10, py + 30, "桌长:" + table.HostName, 0xFFFF);
  const LobbyPageSlot& slot = Slots[s];
  for (int32_t k = 1; k < 4; ++k) HallText(target, px + 10, py + 30 + 20 * k, "玩家：" + slot.Seats[k].Name, 0xFFFF);
  if (table.TimeSetting != 0) {
    const std::string n = std::to_string(table.TimeSetting);
    // The setting has two units: kind 1 reads it as minutes for 25 moves, kind 2 as minutes for 10
    // moves, the rest as seconds. Modes 5 to 8, 10 and 12 of the pop-up ask for it in the same
    // units.
    const std::string time = GameKind == 1   ? "出手时间：25手," + n + "分"
                             : GameKind == 2 ? "出手时间：10手," + n + "分"
                                             : "出手时间：" + n + "秒";
    HallText(target, px + 10, py + 110, time, 0xFFFF);
    HallText(target, px + 14, py + 130, "---", 0xFFFF);
    if (ChipsKind == 1 || ChipsKind == 2)
      HallText(target, px + 38, py + 130, std::string("台桌讯息(") + kChipsNames[ChipsKind] + ")", 0xFFE0);
    HallText(target, px + 166, py + 130, "---", 0xFFFF);
  } else {
    HallText(target, px + 10, py + 110, "出手时间：", 0xFFFF);
    HallText(target, px + 14, py + 130, "-------", 0xFFFF);
    HallText(target, px + 70, py + 130, "台桌讯息", 0xFFE0);
    HallText(target, px + 134, py + 130, "-------", 0xFFFF);
  }
  HallText(target, px + 10, py + 150, table.Description, 0xFFFF, 0, 176);
}

void TMir_Casino::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  Animate(FrameNow);
  Surface* target = handler.Target;
  if (target != nullptr) {
    Paint(*target);
    const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
    // A table whose record has been cleared shows nothing here, even if it is still selected.
    if (SelectedTable >= 1 && SelectedTable <= kTables && Tables[SelectedTable].Status != 0) {
      const LobbyTable& t = Tables[SelectedTable];
      if (!t.HostName.empty()) {
        HallText(*target, Left + 42, Top + 327, "桌号:" + std::to_string(SelectedTable), 0x0841);
        HallText(*target, Left + 42, Top + 349, "桌长:", 0x0841);
        const bool over = HallInside(mx, my, 90, 349, 218, 365);
        HallText(*target, Left + 90, Top + 349, t.HostName, over ? 0xFFFF : 0x0841, over ? 0x0841 : 0);
      }
      for (int32_t k = 0; k < 3; ++k) {
        if (OwnSeatNames[k].empty()) continue;
        const bool over = HallInside(mx, my, 42, 369 + 20 * k, 170, 385 + 20 * k);
        HallText(*target, Left + 42, Top + 369 + 20 * k, OwnSeatNames[k], over ? 0xFFFF : 0x0841, over ? 0x0841 : 0);
        HallText(*target, Left + 218, Top + 369 + 20 * k, "准备中", 0xF800);
      }
    }
    for (int32_t i = 0; i < PageLines; ++i) {
      const int32_t row = TopLine + i;
      if (row >= static_cast<int32_t>(Players.size())) break;
      // The same box as in MouseDown; the two must change together, or the highlight would show a
      // different row from the one a press takes.
      const bool over = HallInside(mx, my, 276, 335 + 20 * i, 496, 351 + 20 * i);
      const int32_t color = over ? 0x07E0 : row == SelectedLine ? 0xFFFF : 0x001F;
      const int32_t back = over ? 0xF800 : row == SelectedLine ? 0x001F : 0;
      HallText(*target, Left + 276, Top + 335 + 20 * i, Players[row], color, back);
      HallText(*target, Left + 420, Top + 335 + 20 * i, "未加入", color, back);
    }
    // Marks the selected table while a request is pending or a seat is held, provided its page is
    // shown.
    if (LobbyFree == 0 && SelectedTable >= 1 && (SelectedTable - 1) / 8 + 1 == Page) {
      const int32_t s = (SelectedTable - 1) % 8;
      HallPic(*target, "amuse23", Left + 42 + 117 * (s % 4), Top + 50 + 136 * (s / 4));
    }
    // The hover panel is left out while a pop-up is open.
    if (CasinoMenu == nullptr) {
      for (int32_t s = 0; s < 8; ++s) {
        const int32_t c = s % 4, r = s / 4;
        if (!HallInside(mx, my, 44 + 117 * c, 53 + 136 * r, 146 + 117 * c, 159 + 136 * r)) continue;
        HallPic(*target, "amuse11", Left + 42 + 117 * c, Top + 50 + 136 * r);
        DrawTableInfo(*target, s);
        break;
      }
    }
  }
  if (HitTest(handler.MouseX, handler.MouseY)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}

// ---- the pop-up ----

TMir_CasinoMenu::TMir_CasinoMenu(uint8_t mode) : Mode(mode) { BuildLayout(); }

// Gives the allowed range for a number step and false for the other modes. The limits also stand
// in the prompts of BuildLayout, so both must change together.
bool TMir_CasinoMenu::Bounds(uint8_t mode, uint8_t chips, int64_t& low, int64_t& high) {
  switch (mode) {
    case 5: low = 1, high = 15; return true;
    case 6: low = 1, high = 10; return true;
    case 7:
    case 8: low = 5, high = 60; return true;
    case 10: low = 5, high = 10; return true;
    case 12: low = 10, high = 20; return true;
    case 13: low = 0, high = chips == 1 ? 6000000 : 6000; return true;
    default: return false;
  }
}

// Builds one of three shapes: a large scroll list (modes 1, 9, 11), the memo (4) or a small
// window, which holds an input line in every mode but 2.
void TMir_CasinoMenu::BuildLayout() {
  const bool bigList = Mode == 1 || Mode == 9 || Mode == 11;
  const bool memo = Mode == 4;
  if (bigList) {
    SetBounds(300, 110, 295, 326);
    Background = WidgetPicIndex("cwugon2");
    CloseButton->SetBounds(250, 13, 16, 16);
    LineUpButton->SetBounds(250, 60, 15, 15);
    LineUpButton->SetPicture("cwugon22");
    LineDownButton->SetBounds(250, Height - 46, 15, 15);
    LineDownButton->SetPicture("cwugon23");
    Thumb->SetBounds(251, 78, 13, 13);
    Thumb->PicId = WidgetPicIndex("cwugon24");
    Thumb->TrackStart = 78;
    Thumb->TrackEnd = Height - 65;
  } else if (memo) {
    SetBounds(380, 150, 353, 217);
    Background = WidgetPicIndex("amuse21");
  } else {
    SetBounds(400, 160, 274, 184);
    Background = WidgetPicIndex("cwugon1");
    CloseButton->SetBounds(230, 10, 16, 16);
  }
  // Without a lobby chips kind 1 is assumed; this decides the prompt and the input length of the
  // stake step.
  const uint8_t chips = CasinoLobby != nullptr ? CasinoLobby->ChipsKind : 1;
  switch (Mode) {
    case 1: Prompt = "请选择游戏类别"; break;
    case 3: Prompt = "请输入该桌通行密码"; break;
    case 4: Prompt = "请输入桌长说明"; break;
    case 9: Prompt = "请选择筹码为何？"; break;
    case 11: Prompt = "请选择该桌下注大小"; break;
    case 13: Prompt = chips == 1 ? "  请输入此局筹码      0~6000000两" : "  请输入此局筹码       0~6000两"; break;
    case 5: Prompt = "请输入下25手的总时间范围1分~15分"; break;
    case 6: Prompt = "请输入下10手的总时间范围1分~10分"; break;
    case 7:
    case 8: Prompt = "请输入此局出手秒数范围5秒~60秒"; break;
    case 10: Prompt = "请输入此局出手秒数范围5秒~10秒"; break;
    case 12: Prompt = "请输入此局出手秒数范围10秒~20秒"; break;
    default: break;
  }
  if (memo) {
    Memo = new TMir_Memo(this);
    Memo->SetBounds(43, 56, 252, 100);
    Memo->SetMaxLength(100);
    OkButton = HallButton(this, "yes001", 110, 164, 48, 20);
    CancelButton = HallButton(this, "yes002", 179, 164, 48, 20);
  } else if (Mode == 3 || (Mode >= 5 && Mode <= 8) || Mode == 10 || Mode == 12 || Mode == 13) {
    // The pass code is typed masked (and wiped when the pop-up goes).
    Editor = Mode == 3 ? new Tgk_PasswdEditor(this) : new Tgk_Editor(this);
    Editor->SetBounds(60, 78, 136, 20);
    Editor->SetFontColor(0xFFE0);
    Editor->SetCaretPicture("crt007");
    Editor->SetInputKind(Mode == 3 ? 0 : 1);
    // The length follows the largest entry: six characters for a pass code, seven digits for
    // 6000000, four for 6000 and two for a time up to 60.
    Editor->SetMaxLength(Mode == 3 ? 6 : Mode == 13 ? (chips == 1 ? 7 : 4) : 2);
    Editor->OnEnter = [this](uint16_t, uint8_t) { OkClick(); };
    OkButton = HallButton(this, "yes001", 67, 127, 48, 20);
    CancelButton = HallButton(this, "yes002", 157, 127, 48, 20);
  }
  // List steps have neither button, hence the null tests.
  if (OkButton != nullptr) OkButton->OnClick = [this] { OkClick(); };
  if (CancelButton != nullptr) CancelButton->OnClick = [this] { CancelClick(); };
}

void TMir_CasinoMenu::ShowMenu() {
  Entries.clear();
  switch (Mode) {
    case 1: Entries = {"围棋", "象棋", "五子棋", "象棋麻将", "步步高升"}; break;
    case 2: Entries = {"设定为公开台桌", "设定为私人台桌"}; break;
    case 9: Entries = {kChipsNames[1], kChipsNames[2]}; break;
    case 11: {
      const int32_t kind = CasinoLobby != nullptr ? CasinoLobby->GameKind : 0;
      const int32_t chips = CasinoLobby != nullptr ? CasinoLobby->ChipsKind : 1;
      for (int32_t e = 1; e <= 4; ++e) Entries.push_back(TMir_Casino::StakeListEntry(kind, chips, e));
      break;
    }
    default: break;
  }
  TopLine = 0;
  TotalLines = static_cast<int32_t>(Entries.size());
  PageLines = std::min<int32_t>(TotalLines, 8);
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    // Typing should work at once, so the focus goes to the editor or the memo if there is one,
    // else to the window.
    GameMenuHandler->SetFocus(Editor != nullptr ? static_cast<Tgk_GrBasic*>(Editor)
                              : Memo != nullptr ? static_cast<Tgk_GrBasic*>(Memo)
                                                : static_cast<Tgk_GrBasic*>(this));
    GameMenuHandler->SetModal(true, this);
  }
}

// Showing a window shows all its children, and the window manager shows the
// pop-up again whenever a press focuses one of its parts: the controls a step
// does not use are hidden each time (the unplaced scroll thumb drew the
// archive's first picture over the step's rows).
void TMir_CasinoMenu::SetVisible(bool flag) {
  TMir_ScrollForm::SetVisible(flag);
  if (!flag) return;
  // Steps with OK and Cancel hide the close button, so they are left through CancelClick, which
  // also drops the selected table.
  if (Editor != nullptr || Memo != nullptr) CloseButton->SetVisible(false);
  if (Mode != 1 && Mode != 9 && Mode != 11) {
    LineUpButton->SetVisible(false);
    LineDownButton->SetVisible(false);
    Thumb->SetVisible(false);
  }
}

void TMir_CasinoMenu::CloseClick() {
  // Read before the pop-up is freed. Only a game choice closed without a pick resumes the
  // interrupted action at the end.
  const bool choiceLeft = Mode == 1 && Chosen < 0;
  // Clears the typed pass code before the window goes; for a plain or missing editor the cast
  // gives null.
  if (auto* pass = dynamic_cast<Tgk_PasswdEditor*>(Editor)) pass->Wipe();
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  if (CasinoMenu == this) CasinoMenu = nullptr;
  // Callers must not touch the pop-up after this, so OkClick and Choose work on with local copies
  // such as the lobby pointer.
  HallFree(this);
  if (choiceLeft) ActResumeInterruptedAction(ResumeFrom::GameHallChoice);
}

void TMir_CasinoMenu::CancelClick() {
  // Gives up the table the player was about to open.
  if (CasinoLobby != nullptr) CasinoLobby->SelectedTable = 0;
  CloseClick();
}

// Handles line e, counted from 1, and moves on to the next step. Chosen is set first because
// CloseClick reads it.
void TMir_CasinoMenu::Choose(int32_t e) {
  Chosen = e;
  TMir_Casino* lobby = CasinoLobby;
  switch (Mode) {
    case 1: {
      static constexpr int32_t kKinds[6] = {0, 1, 2, 4, 5, 6};
      if (e < 1 || e > 5) return;
      HallCommand(22, HallByte(kKinds[e]) + HallByte(1));
      // SetGameKind picks the kind up from here once the lobby takes over.
      if (CommandBar != nullptr) CommandBar->PendingValue = kKinds[e];
      CloseClick();
      return;
    }
    case 2:
      if (e != 1 && e != 2) return;
      if (lobby != nullptr) lobby->Settings.Access = static_cast<uint8_t>(e);
      CloseClick();
      // A private table (2) goes to the pass code step 3, a public one straight to the message
      // step 4.
      OpenCasinoMenu(e == 2 ? 3 : 4);
      return;
    case 9:
      // The second chips kind just shows a notice, and the pop-up stays open for another choice.
      if (e == 2) {
        HallNotice("此功能尚未开放");
        return;
      }
      if (e != 1) return;
      if (CommandBar != nullptr) CommandBar->PendingValue = 0;
      if (lobby == nullptr) return;
      lobby->ChipsKind = 1;
      CloseClick();
      // Kinds 5 and 6 choose from the fixed stakes in step 11; the others type an amount in step
      // 13.
      OpenCasinoMenu(lobby->GameKind == 5 || lobby->GameKind == 6 ? 11 : 13);
      return;
    case 11:
      if (e < 1 || e > 4) return;
      if (CommandBar != nullptr) CommandBar->PendingValue = 0;
      if (lobby == nullptr) return;
      lobby->Settings.Stake = e;
      CloseClick();
      OpenCasinoMenu(lobby->GameKind == 5 ? 10 : 12);
      return;
    default:
      return;
  }
}

void TMir_CasinoMenu::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  // A press that hits no line leaves -1, which CloseClick takes as no choice made.
  Chosen = -1;
  const int32_t rx = x - Left, ry = y - Top;
  if (Mode == 1 || Mode == 9 || Mode == 11) {
    // Lines lie 25 pixels apart. Choose may free this pop-up, so the loop returns at once and
    // reads no more members.
    for (int32_t i = 0; i < PageLines; ++i)
      if (HallInside(rx, ry, 100, 90 + 25 * i, 200, 105 + 25 * i) && TopLine + i < TotalLines)
        return Choose(TopLine + i + 1);
  } else if (Mode == 2) {
    for (int32_t i = 0; i < 2; ++i)
      if (HallInside(rx, ry, 81, 65 + 35 * i, 200, 81 + 35 * i)) return Choose(i + 1);
  }
}

// Last step of the chain: sends the stake, then opens the table with command 25, as SendOpenTable
// does. The value has passed Bounds and is at most 60, so it fits the byte.
void TMir_CasinoMenu::SendTable(int32_t v) {
  TMir_Casino* lobby = CasinoLobby;
  if (lobby == nullptr) return;
  TableSettings& s = lobby->Settings;
  s.TimeSetting = static_cast<uint8_t>(v);
  if (s.Access == 1) s.PassCode = "      ";
  const int32_t t = lobby->SelectedTable;
  const uint8_t chips = lobby->ChipsKind;
  // The stake command depends on the step: mode 10 sends 182 and also 193, mode 12 just 188, and
  // the remaining time steps just 193.
  if (Mode == 10) HallCommand(182, HallByte(t) + HallByte(s.Stake) + HallByte(chips));
  if (Mode == 12) HallCommand(188, HallByte(t) + HallByte(s.Stake) + HallByte(chips));
  if (Mode != 12)
    HallCommand(193, HallByte(lobby->GameKind) + HallByte(t) + HallByte(chips) + Tgk_MsgSender::IntToBytes(static_cast<uint32_t>(s.Stake)));
  HallCommand(25, HallByte(lobby->GameKind) + HallByte(t) + HallPassCode(s.PassCode) + HallByte(s.TimeSetting) + HallCut(s.Message, 100));
  // From now on a press on an empty table offers to reuse these settings, until TableClosed
  // reports the player's own table.
  lobby->SettingsStored = 1;
  lobby->LobbyFree = 0;
  CloseClick();
}

void TMir_CasinoMenu::OkClick() {
  TMir_Casino* lobby = CasinoLobby;
  if (Mode == 4) {
    std::string text;
    if (Memo != nullptr) {
      std::vector<std::string> lines = Memo->Lines;
      // The line being typed stands in CurrentText, so it is put into the copied lines first;
      // otherwise the latest input would be lost.
      if (Memo->LineIndex >= 0 && Memo->LineIndex < static_cast<int32_t>(lines.size()))
        lines[Memo->LineIndex] = Memo->CurrentText;
      for (const std::string& line : lines) text += HallTrim(line);
    }
    text = HallCut(text, 100);
    // A message of spaces alone is replaced with a stock text.
    if (HallTrim(text).empty()) text = "桌长无讯息留言";
    if (lobby == nullptr) return;
    lobby->Settings.Message = text;
    const int32_t kind = lobby->GameKind;
    CloseClick();
    // Kind 3 has no chips step and goes straight to its time step 7.
    OpenCasinoMenu(kind == 3 ? 7 : 9);
    return;
  }
  if (Editor == nullptr) return;
  const std::string text = HallTrim(Editor->Text);
  if (text.empty()) return;
  if (Mode == 3) {
    // Uses the untrimmed text, so leading spaces belong to the code, while input of spaces alone
    // was refused above.
    const std::string code = HallPassCode(Editor->Text);
    if (lobby != nullptr) lobby->Settings.PassCode = code;
    CloseClick();
    OpenCasinoMenu(4);
    return;
  }
  int64_t low = 0, high = 0;
  if (!Bounds(Mode, lobby != nullptr ? lobby->ChipsKind : 1, low, high)) return;
  // At most nine digits keep stoll in range. Anything else, such as "12a", becomes -1, which lies
  // below every lower limit, so the input is cleared and the step stays open.
  bool digits = text.size() <= 9;
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  const int64_t v = digits ? std::stoll(text) : -1;
  if (v < low || v > high) {
    Editor->Clear();
    return;
  }
  if (Mode == 13) {
    if (lobby == nullptr) return;
    lobby->Settings.Stake = static_cast<int32_t>(v);
    const int32_t kind = lobby->GameKind;
    CloseClick();
    // Kinds 1 to 4 map to the time steps 5 to 8: kind 2 opens step 6, minutes for 10 moves.
    OpenCasinoMenu(static_cast<uint8_t>(kind + 4));
    return;
  }
  SendTable(static_cast<int32_t>(v));
}

void TMir_CasinoMenu::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
  if (Editor != nullptr) HallPic(target, "yes003", Left + 60, Top + 80);
  if (Memo != nullptr) HallPic(target, "amuse22", Left + 46, Top + 56);
  if (Mode == 1 || Mode == 9 || Mode == 11) HallPic(target, "cwugon21", Left + 258, Top + 85);
  if (!Prompt.empty()) {
    const bool list = Mode == 1 || Mode == 9 || Mode == 11;
    const int32_t px = Mode == 1 ? 84 : Mode == 4 ? 120 : 64;
    const int32_t py = Mode == 1 ? 45 : Mode == 4 ? 30 : (Mode == 3 || Mode == 9 || Mode == 11) ? 50 : 30;
    HallText(target, Left + px, Top + py, Prompt, list ? 0x0540 : 0x001F, 0, Mode == 1 ? 116 : 148);
  }
}

void TMir_CasinoMenu::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (Surface* target = handler.Target) {
    Paint(*target);
    const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
    for (int32_t i = 0; i < PageLines && TopLine + i < TotalLines; ++i) {
      const std::string& e = Entries[TopLine + i];
      int32_t x = 0, y = 0;
      bool over = false;
      // These boxes repeat those in MouseDown and must stay the same, or the highlighted line
      // would not be the one chosen.
      if (Mode == 2) {
        x = 81, y = 65 + 35 * i;
        over = HallInside(mx, my, 81, y, 200, 81 + 35 * i);
      } else {
        // Centres the text at 8 pixels per byte: ten bytes in the 295 wide window give (295 - 80 -
        // 16) / 2 = 99.
        x = (Width - 8 * static_cast<int32_t>(e.size()) - 16) / 2, y = 90 + 25 * i;
        over = HallInside(mx, my, 100, y, 200, 105 + 25 * i);
      }
      HallText(*target, Left + x, Top + y, e, over ? 0x07E0 : 0x001F, over ? 0xF800 : 0, Mode == 1 || Mode == 2 ? 116 : 232);
    }
  }
  if (HitTest(handler.MouseX, handler.MouseY)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}

void OpenCasinoMenu(uint8_t mode) {
  // There is one pop-up at a time. A leftover one is freed without its CloseClick, so no
  // interrupted action resumes, but its modal hold has to be released here.
  if (CasinoMenu != nullptr) {
    TMir_CasinoMenu* old = CasinoMenu;
    CasinoMenu = nullptr;
    if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, old);
    HallFree(old);
  }
  CasinoMenu = new TMir_CasinoMenu(mode);
  // The pop-up joins the window manager before ShowMenu asks the manager for focus and modal
  // state.
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(CasinoMenu);
  CasinoMenu->ShowMenu();
}

// False means that the name belongs to no window opened here.
bool OpenGameHallWindow(const std::string& name) {
  if (name == "TMir_CasinoMenu") {
    OpenCasinoMenu(1);
    return true;
  }
  if (name == "VRN_LotteryHandle") {
    OpenNumberLottery();
    return true;
  }
  return false;
}

void FreeGameHallWindows() {
  // Deletes both windows at once instead of queuing them, and sends no leave commands. Each global
  // is cleared first, and the form is taken from the window manager before it is deleted.
  for (Tgk_Form** w : {reinterpret_cast<Tgk_Form**>(&CasinoMenu), reinterpret_cast<Tgk_Form**>(&CasinoLobby)}) {
    Tgk_Form* f = *w;
    if (f == nullptr) continue;
    *w = nullptr;
    if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(f);
    delete f;
  }
  FreeLotteryWindows();
  FreeSharkMenu();
  FreeSharkRaceMenus();
}
