/*
 * Runs the two windows of the shark race from server messages and turns clicks into requests.
 * HandleMessage on the hall is the entry for both windows: it fills the hall's list, makes and
 * fills the room window, and closes either one. Payloads are decoded into fixed-layout records
 * first, and those records feed the text cells that Paint draws. Clicks change only local
 * selection state or send a command byte with little-endian arguments; rooms and ready marks
 * change when the server reports back. One window is shown at a time, so each hand-over also moves
 * the modal state.
 */
#include "games/casino/wyl_sharkracemenu.h"

#include <cstring>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "text/character_form.h"
#include "ui/form_closing.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "ui/wyl_selectform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

TWyl_SharkRaceMenu* SharkRaceMenu = nullptr;
TWyl_SmallMenu* SharkSmallMenu = nullptr;

namespace {

// Copies the bytes in host order, so it yields little-endian values on a little-endian machine,
// and memcpy allows the unaligned offsets of the packed records. There is no bounds check: callers
// test the size first.
template <typename T>
T RhReadLe(std::string_view d, size_t at) {
  T v{};
  std::memcpy(&v, d.data() + at, sizeof v);
  return v;
}

void RhNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void RhSend(const std::string& payload) {
  if (GameSender != nullptr) GameSender->SendArcadeCommand(payload);
}

// Low byte first: 500 (0x01F4) becomes F4 01. RhLe32 builds on this with the low half first,
// giving F4 01 00 00.
std::string RhLe16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string RhLe32(uint32_t v) { return RhLe16(static_cast<uint16_t>(v)) + RhLe16(static_cast<uint16_t>(v >> 16)); }
std::string RhCode(uint8_t c) { return std::string(1, static_cast<char>(c)); }

std::string RhNumeral(int32_t n) { return n >= 1 && n <= 10 ? ChineseNumerals[static_cast<size_t>(n - 1)] : std::to_string(n); }

// An empty result covers id 0, no roster and a player the roster doesn't hold; FillRow relies on
// it to show its placeholder.
std::string RhRosterName(int32_t id) {
  if (id == 0 || PlayerRoster == nullptr) return {};
  const Tgk_Player* p = PlayerRoster->GetById(id);
  return p != nullptr ? p->Name : std::string();
}

bool RhKnownPlayer(int32_t id) { return id != 0 && PlayerRoster != nullptr && PlayerRoster->GetById(id) != nullptr; }

// Without an own role the balance counts as 0, so only a stake of 0 passes the money checks.
int64_t RhRoleMoney() {
  return OwnRole == nullptr ? 0 : OwnRole->TotalMoney();
}
int64_t RhRoleGameCoins() { return OwnRole == nullptr ? 0 : OwnRole->EntertainmentCoins; }
int32_t RhOwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

void RhDrawPicture(Surface& target, const char* name, int32_t x, int32_t y) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(WidgetPicIndex(name), target, x, y, true);
}

void RhText(Surface& target, int32_t size, int32_t x, int32_t y, int32_t colour, const std::string& text,
          int32_t back = 0) {
  DrawWidgetText(target, {size, x, y, 0, colour, back, 600, size == 2 ? 24 : 16, text, back == 0});
}

// The right and bottom edges are excluded, so a point on the border of two stacked rows belongs to
// the lower one only.
bool RhInside(int32_t x, int32_t y, int32_t l, int32_t t, int32_t w, int32_t h) {
  return x >= l && x < l + w && y >= t && y < t + h;
}

// The hall's cell columns and where their texts end (8 pixels a byte).
constexpr int32_t kRhHeaderX[4] = {20, 112, 244, 344};
constexpr int32_t kRhCellX[4] = {28, 120, 268, 408};
constexpr int32_t kRhCellEnd[4] = {0, 16, 0, 8};

}  // namespace

// ---- records ----

RaceRoomEntry RaceRoomEntry::Read(std::string_view d) {
  // The fields are packed without padding, hence the odd offsets: owner at 3, stake at 10. A short
  // input gives a default entry with Number 0, which UpdateRoom and FillRow ignore.
  RaceRoomEntry e;
  if (d.size() < kSize) return e;
  e.Number = RhReadLe<uint16_t>(d, 0);
  e.Racing = static_cast<uint8_t>(d[2]);
  e.OwnerId = RhReadLe<int32_t>(d, 3);
  e.Players = static_cast<uint8_t>(d[7]);
  e.MaxPlayers = static_cast<uint8_t>(d[8]);
  e.Currency = static_cast<uint8_t>(d[9]);
  e.Stake = RhReadLe<uint32_t>(d, 10);
  return e;
}

// The size is 14 header bytes plus 5 * 26 player bytes, 144 in all; slot 2, for example, starts at
// 14 + 52 = 66. The check up front covers every read below.
bool RaceRoomRecord::Read(std::string_view d) {
  if (d.size() < kSize) return false;
  Number = RhReadLe<uint16_t>(d, 0);
  Players = static_cast<uint8_t>(d[8]);
  Currency = static_cast<uint8_t>(d[9]);
  Stake = RhReadLe<uint32_t>(d, 10);
  for (size_t i = 0; i < Slots.size(); ++i) {
    const std::string_view p = d.substr(14 + kPlayerSize * i, kPlayerSize);
    Player& s = Slots[i];
    s.Id = RhReadLe<int32_t>(p, 0);
    // The name has a length byte and a field of 16 bytes (5..20). Capping the length keeps a
    // larger value from pulling the win and loss bytes into the name.
    const size_t len = std::min<size_t>(static_cast<uint8_t>(p[4]), 16);
    s.SharkName.assign(p.data() + 5, len);
    s.Wins = RhReadLe<uint16_t>(p, 21);
    s.Losses = RhReadLe<uint16_t>(p, 23);
    s.Ready = static_cast<uint8_t>(p[25]);
  }
  return true;
}

std::string RaceCurrencyName(uint8_t currency) {
  return currency == 1 ? "Quenkar币" : currency == 2 ? "娱乐币" : "";
}

// Empty slots hold id 0, so the extra test keeps a lookup of 0 from matching one. Close leaves
// Room filled, so names can still be found while the window is hidden.
std::string RoomSharkName(int32_t playerId) {
  if (SharkSmallMenu == nullptr) return {};
  for (const auto& p : SharkSmallMenu->Room.Slots)
    if (p.Id == playerId && p.Id != 0) return p.SharkName;
  return {};
}

bool SharkRaceMenusShown() {
  return (SharkRaceMenu != nullptr && SharkRaceMenu->Visible != 0) ||
         (SharkSmallMenu != nullptr && SharkSmallMenu->Visible != 0);
}

void FreeSharkRaceMenus() { FreeHeldForms(SharkSmallMenu, SharkRaceMenu); }

// ---- the hall ----

TWyl_SharkRaceMenu::TWyl_SharkRaceMenu() {
  SetBounds(150, 35, 500, 400);
  Visible = 0;
  ResetCells();
}

TWyl_SharkRaceMenu* TWyl_SharkRaceMenu::Create() { return EnsureHeldForm(SharkRaceMenu); }

// Gives each row the look of a free room. FillRow later replaces columns 1 to 3 but never the
// numeral in column 0.
void TWyl_SharkRaceMenu::ResetCells() {
  Cells[0] = {"场次", "桌长", "赌注大小", "目前人数/人数上限"};
  for (int32_t row = 1; row <= 5; ++row) Cells[static_cast<size_t>(row)] = {RhNumeral(row), "无", "无", "/"};
}

// Rooms is kept in list order, not by number: with rooms 2 and 5 listed, number 5 is found at
// index 1. Callers must not use a row number as an index.
int32_t TWyl_SharkRaceMenu::FindRoom(uint16_t number) const {
  for (int32_t i = 0; i < RoomCount && i < 5; ++i)
    if (Rooms[static_cast<size_t>(i)].Number == number && Rooms[static_cast<size_t>(i)].OwnerId != 0) return i;
  return -1;
}

// The room number is the row, and row 0 is the header, so numbers outside 1..5 are dropped. An
// owner unknown to the roster shows as "无" although the room is open; whether a room is free is
// decided by FindRoom, not by this text.
void TWyl_SharkRaceMenu::FillRow(const RaceRoomEntry& e) {
  if (e.Number < 1 || e.Number > 5) return;
  auto& row = Cells[e.Number];
  const std::string owner = RhRosterName(e.OwnerId);
  row[1] = e.OwnerId != 0 && !owner.empty() ? owner : "无";
  row[2] = e.Currency != 0 ? RaceCurrencyName(e.Currency) + std::to_string(e.Stake) : "无";
  row[3] = e.Players != 0 ? std::to_string(e.Players) + "/" + std::to_string(e.MaxPlayers) : "/";
}

void TWyl_SharkRaceMenu::ShowRooms(std::string_view payload) {
  SetFormShown(this, true);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, this);
  HoverRow = SelectedRow = 0;
  Armed = 0;
  JoinPicture = "amuse04";
  ResetCells();
  // Cleared on each showing, so that the next CloseMenu sends the leave request again after an
  // earlier close by the server.
  RoomLeft = 0;
  Rooms = {};
  RoomCount = 0;
  if (payload.size() < 2) return;
  const size_t listed = RhReadLe<uint16_t>(payload, 0);
  // The announced count is limited by the array and by the whole entries present: 5 announced in a
  // payload of 30 bytes gives (30 - 2) / 14 = 2. The size test above keeps the unsigned
  // subtraction from wrapping.
  const size_t count = std::min<size_t>({listed, 5, (payload.size() - 2) / RaceRoomEntry::kSize});
  RoomCount = static_cast<int32_t>(count);
  for (size_t i = 0; i < count; ++i) {
    Rooms[i] = RaceRoomEntry::Read(payload.substr(2 + RaceRoomEntry::kSize * i));
    FillRow(Rooms[i]);
  }
}

void TWyl_SharkRaceMenu::UpdateRoom(const RaceRoomEntry& entry) {
  if (entry.Number == 0) return;
  int32_t at = -1;
  for (int32_t i = 0; i < RoomCount; ++i)
    if (Rooms[static_cast<size_t>(i)].Number == entry.Number) at = i;
  if (at < 0) {
    // A closed room that isn't listed, or a new one when the list is full, changes only the row's
    // text. Any other unlisted room is appended.
    if (entry.OwnerId == 0 || RoomCount >= 5) {
      FillRow(entry);
      return;
    }
    at = RoomCount++;
  }
  Rooms[static_cast<size_t>(at)] = entry;
  if (entry.OwnerId == 0) {
    // The room is closed: taken off the list, the rest moves up.
    for (int32_t i = at; i + 1 < RoomCount; ++i) Rooms[static_cast<size_t>(i)] = Rooms[static_cast<size_t>(i + 1)];
    --RoomCount;
    Rooms[static_cast<size_t>(RoomCount)] = RaceRoomEntry{};
  }
  // Draws from the entry passed in, because after a removal the slot at that index may already
  // hold the next room.
  FillRow(entry);
}

// Disarms first, so a row that is racing or full leaves the join button dead. For a free row
// SelectedIndex stays -1 with the button armed, which JoinClick reads as opening a new room.
void TWyl_SharkRaceMenu::SelectRow(int32_t row) {
  Armed = 0;
  SelectedIndex = -1;
  if (row < 1 || row > 5) return;
  const int32_t i = FindRoom(static_cast<uint16_t>(row));
  if (i < 0) {
    Armed = 1;  // a free row: a room can be opened there
    return;
  }
  const RaceRoomEntry& e = Rooms[static_cast<size_t>(i)];
  if (e.Racing != 0) {
    RhNotice("比赛尚在进行中，无法加入...");
    return;
  }
  // A room at 3/5 can be joined; one at 5/5 is passed over without a notice.
  if (e.Players < e.MaxPlayers) {
    SelectedIndex = i;
    Armed = 1;
  }
}

// First of three chained prompts: players, currency, stake. Each answer is stored in a New...
// field and starts the next prompt, an invalid one repeats its own, and a cancel ends the chain
// with nothing sent. The callbacks look the hall up again through SharkRaceMenu because it may be
// gone when the answer comes.
void TWyl_SharkRaceMenu::AskMaxPlayers() {
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber("请输入人数上限(2~5人)", 0, [](DialogContext, bool ok, int32_t n) {
    TWyl_SharkRaceMenu* m = SharkRaceMenu;
    if (!ok || m == nullptr) return;
    if (n < 2 || n > 5) return m->AskMaxPlayers();
    m->NewMaxPlayers = static_cast<uint8_t>(n);
    m->AskCurrency();
  }, nullptr);
}

void TWyl_SharkRaceMenu::AskCurrency() {
  if (SharedLineChooser == nullptr) return;
  SharedLineChooser->ShowChoices({"选择筹码类型", "Quenkar币", "娱乐币"}, [](DialogContext, bool ok, int32_t c) {
    TWyl_SharkRaceMenu* m = SharkRaceMenu;
    if (!ok || m == nullptr) return;
    if (c != 1 && c != 2) return m->AskCurrency();
    m->NewCurrency = static_cast<uint8_t>(c);
    m->AskStake();
  }, nullptr);
}

void TWyl_SharkRaceMenu::AskStake() {
  if (SharedTextPrompt == nullptr) return;
  const char* prompt = NewCurrency == 1 ? "  请输入此局筹码      0~6000000两" : "  请输入此局筹码       0~6000两";
  SharedTextPrompt->AskNumber(prompt, 0, [](DialogContext, bool ok, int32_t n) {
    TWyl_SharkRaceMenu* m = SharkRaceMenu;
    if (!ok || m == nullptr) return;
    // A negative number counts as 0. The 64-bit type matches the balances it is compared with.
    const int64_t stake = n < 0 ? 0 : n;
    // The stake must fit both the fixed cap and the player's own money; failing either gives the
    // same notice and asks again.
    if (m->NewCurrency == 1 && (stake > 6000000 || stake > RhRoleMoney())) {
      RhNotice("金钱不足！");
      return m->AskStake();
    }
    if (m->NewCurrency == 2 && (stake > 6000 || stake > RhRoleGameCoins())) {
      RhNotice("你没这么多娱乐币喔!");
      return m->AskStake();
    }
    m->NewStake = static_cast<uint32_t>(stake);
    // Nine bytes: command, room, players, currency, stake. Room 3 for 4 players with currency 2
    // and stake 500 is sent as 15 03 00 04 02 F4 01 00 00.
    RhSend(RhCode(0x15) + RhLe16(m->NewRoomNumber) + RhCode(m->NewMaxPlayers) + RhCode(m->NewCurrency) + RhLe32(m->NewStake));
  }, nullptr);
}

void TWyl_SharkRaceMenu::JoinClick() {
  if (Armed == 0) return;
  // Disarmed before anything else, so a second click does nothing until a row is selected again.
  Armed = 0;
  if (SelectedIndex < 0) {
    // The row must be saved here, as the selection is cleared next and the request goes out only
    // after the last prompt.
    NewRoomNumber = static_cast<uint16_t>(SelectedRow);
    SelectedRow = 0;
    JoinPicture = "amuse04";
    AskMaxPlayers();
    return;
  }
  const RaceRoomEntry& e = Rooms[static_cast<size_t>(SelectedIndex)];
  if (e.Currency == 1 && RhRoleMoney() < e.Stake) return RhNotice("Quenkar币筹码不足，无法加入游戏");
  if (e.Currency == 2 && RhRoleGameCoins() < e.Stake) return RhNotice("娱乐币筹码不足，无法加入游戏");
  RhSend(RhCode(0x19) + RhLe16(e.Number));
}

void TWyl_SharkRaceMenu::CloseMenu() {
  TWyl_SharkRaceMenu* m = SharkRaceMenu;
  // Must come before the hall is hidden: the room window's Close shows the hall again and makes it
  // modal.
  if (SharkSmallMenu != nullptr && SharkSmallMenu->Visible != 0) SharkSmallMenu->Close();
  if (SharedLineChooser != nullptr && SharedLineChooser->Shown != 0) {
    SharedLineChooser->Shown = 0;
    SetFormShown(SharedLineChooser, false);
  }
  if (SharedTextPrompt != nullptr && SharedTextPrompt->Visible != 0 && GameMenuHandler != nullptr)
    GameMenuHandler->QueueHide(SharedTextPrompt);
  if (m == nullptr) return;
  SetFormShown(m, false);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, nullptr);
  if (m->RoomLeft == 0) RhSend(RhCode(0x14));
}

void TWyl_SharkRaceMenu::HandleMessage(uint8_t sub, std::string_view data) {
  switch (sub) {
    case 23: return ShowRooms(data);
    case 24:
      if (Visible != 0) {
        // Set before CloseMenu, which would otherwise send the hall's leave request back to the
        // server.
        RoomLeft = 1;
        CloseMenu();
      }
      return;
    case 25:
      if (data.size() >= RaceRoomEntry::kSize) UpdateRoom(RaceRoomEntry::Read(data));
      return;
    case 26:
    case 30:
      // Sub-code 30 closes the room window even when it is hidden, which brings the hall back; 26
      // acts only while it is shown. Silent must be set first so that Close sends nothing.
      if (SharkSmallMenu != nullptr && (sub == 30 || SharkSmallMenu->Visible != 0)) {
        SharkSmallMenu->Silent = 1;
        SharkSmallMenu->Close();
      }
      return;
    case 29: {
      RaceRoomRecord record;
      // A short record is dropped before the room window is made or the hall hidden, so the screen
      // stays as it was.
      if (!record.Read(data)) return;
      TWyl_SmallMenu* room = EnsureHeldForm(SharkSmallMenu);
      room->ShowRoom(record);
      SetFormShown(this, false);
      if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, room);
      return;
    }
    case 34:
      if (data.size() >= 2 && RhReadLe<uint16_t>(data, 0) != 0)
        RhNotice("你成功开启第" + RhNumeral(RhReadLe<uint16_t>(data, 0)) + "桌");
      return;
    case 35:
      // Only the room now shown is closed; a message about another room number is ignored.
      if (data.size() >= 2 && SharkSmallMenu != nullptr && SharkSmallMenu->Visible != 0 &&
          SharkSmallMenu->Room.Number == RhReadLe<uint16_t>(data, 0)) {
        SharkSmallMenu->Silent = 1;
        SharkSmallMenu->Close();
      }
      return;
    default: return;
  }
}

void TWyl_SharkRaceMenu::Paint(Surface& target) {
  RhDrawPicture(target, "ash005", Left, Top);
  DrawButtonFace(target, "cls002", Left + 470, Top + 13, 16, 16);
  RhDrawPicture(target, JoinPicture, Left + 192, Top + 340);
  RhDrawPicture(target, "amuse06", Left + 260, Top + 340);
  RhText(target, 2, Left + 190, Top + 45, 0x001F, "斗鱼场比赛");
  for (int32_t c = 0; c < 4; ++c) RhText(target, 0, Left + kRhHeaderX[c], Top + 100, 0x0841, Cells[0][static_cast<size_t>(c)]);
  for (int32_t row = 1; row <= 5; ++row) {
    const int32_t y = Top + 100 + 20 * row;
    const bool hover = row == HoverRow, selected = row == SelectedRow;
    for (int32_t c = 0; c < 4; ++c) {
      const std::string& t = Cells[static_cast<size_t>(row)][static_cast<size_t>(c)];
      // Columns 1 to 3 are right-aligned at 8 pixels a byte: "2/5" in column 3 starts at 408 + 8 -
      // 24 = 392 and ends at 416.
      const int32_t x = Left + kRhCellX[c] + (c == 0 ? 0 : kRhCellEnd[c] - 8 * static_cast<int32_t>(t.size()));
      RhText(target, 0, x, y, selected ? 0xF800 : hover ? 0x07E0 : 0x0841, t, hover && !selected ? 0xF800 : 0);
    }
  }
}

void TWyl_SharkRaceMenu::Render(Tgk_MenuHandler& handler) {
  HoverRow = 0;
  for (int32_t row = 1; row <= 5 && HoverRow == 0; ++row)
    if (RhInside(handler.MouseX, handler.MouseY, Left + 20, Top + 100 + 20 * row, 500, 20)) HoverRow = row;
  // The picture flips every 250 units of FrameNow while armed, so a full cycle takes 500.
  if (Armed != 0 && FrameNow - BlinkTick >= 250) {
    BlinkTick = FrameNow;
    BlinkState ^= 1;
    JoinPicture = BlinkState != 0 ? "amuse05" : "amuse04";
  }
  RenderSelfAndChildren(handler);
}

void TWyl_SharkRaceMenu::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t rx = x - Left, ry = y - Top;
  if (RhInside(rx, ry, 470, 13, 16, 16) || RhInside(rx, ry, 260, 340, 48, 20)) return CloseMenu();
  if (RhInside(rx, ry, 192, 340, 48, 20)) return JoinClick();
  int32_t row = 0;
  // Row r covers 20 pixels from 100 + 20 * r: a click at height 165 hits row 3 (160..179). A click
  // outside the rows keeps the selection.
  for (int32_t r = 1; r <= 5 && row == 0; ++r)
    if (RhInside(rx, ry, 20, 100 + 20 * r, 500, 20)) row = r;
  if (row == 0) return;
  SelectedRow = row;
  SelectRow(SelectedRow);
}

// ---- the room ----

TWyl_SmallMenu::TWyl_SmallMenu() {
  SetBounds(250, 35, 300, 400);
  Visible = 0;
  ResetCells();
}

void TWyl_SmallMenu::ResetCells() {
  for (int32_t row = 0; row < 5; ++row) Cells[static_cast<size_t>(row)] = {RhNumeral(row + 1), "无", "无"};
}

// Looks at the first Room.Players slots, the owner's included; a single Ready of 0 among them
// blocks the start.
void TWyl_SmallMenu::CheckAllReady() {
  AllReady = 1;
  for (size_t i = 0; i < Room.Players && i < Room.Slots.size(); ++i)
    if (Room.Slots[i].Ready == 0) AllReady = 0;
}

void TWyl_SmallMenu::ShowRoom(const RaceRoomRecord& record) {
  SetFormShown(this, true);
  AllReady = 0;
  ResetCells();
  Room = record;
  if (GameScene != nullptr) {
    GameScene->RaceStakeCurrency = record.Currency;
    GameScene->RaceStake = record.Stake;
  }
  if (record.Number == 0) return;
  for (size_t i = 0; i < Room.Slots.size(); ++i) {
    const RaceRoomRecord::Player& p = Room.Slots[i];
    // A player missing from the roster keeps the placeholder texts, but the slot still counts
    // towards PlayerRows below.
    if (!RhKnownPlayer(p.Id)) continue;
    Cells[i] = {RhRosterName(p.Id), p.SharkName, std::to_string(p.Wins) + "胜" + std::to_string(p.Losses) + "负"};
  }
  // Added after the loop, which would otherwise overwrite it.
  Cells[0][0] += "(桌长)";
  IsOwner = Room.Slots[0].Id == RhOwnId() ? 1 : 0;
  if (IsOwner != 0) {
    CheckAllReady();
  } else {
    // A guest's state comes from their own slot. The test for id 0 keeps empty slots from matching
    // when there is no own role.
    for (size_t i = 1; i < Room.Slots.size(); ++i)
      if (Room.Slots[i].Id == RhOwnId() && RhOwnId() != 0) IAmUnready = Room.Slots[i].Ready != 0 ? 0 : 1;
  }
  // The last occupied slot decides the number of rows, so gaps stay visible: slots 0 and 3
  // occupied give 4 rows.
  PlayerRows = 0;
  for (size_t i = 0; i < Room.Slots.size(); ++i)
    if (Room.Slots[i].Id != 0) PlayerRows = static_cast<int32_t>(i + 1);
  BlinkState = 0;
}

std::string TWyl_SmallMenu::StartPicture() const {
  const bool simplified = IsSimplifiedChinese(0);
  if (IsOwner != 0) return BlinkState != 0 ? (simplified ? "amuse10" : "amuse08") : (simplified ? "amuse09" : "amuse07");
  return BlinkState != 0 ? (simplified ? "WylCk2s" : "WylCk2") : (simplified ? "WylCk1s" : "WylCk1");
}

void TWyl_SmallMenu::StartOrReady() {
  if (IsOwner == 0) {
    // Asks for the opposite of the present state: 1 to become ready, 2 to withdraw. IAmUnready is
    // not changed here; it follows with the next room record in ShowRoom.
    RhSend(RhCode(0x17) + RhLe16(Room.Number) + RhCode(IAmUnready != 0 ? 1 : 2));
  } else if (AllReady != 0) {
    RhSend(RhCode(0x18) + RhLe16(Room.Number));
  }
}

void TWyl_SmallMenu::Kick(int32_t row) {
  // Row 0 is the owner and can't be removed.
  if (IsOwner == 0 || row < 1 || row > 4) return;
  KickTarget = row + 1;
  const int32_t id = Room.Slots[static_cast<size_t>(row)].Id;
  if (!RhKnownPlayer(id) || SharedConfirmBox == nullptr) return;
  // The player's id travels as the tag, so the answer applies to the player who was asked about
  // even if the slots have changed meanwhile.
  SharedConfirmBox->AskWithTag(id, "确定是踢除" + RhRosterName(id) + "?", [](DialogContext, bool ok, int32_t tag) {
    TWyl_SmallMenu* m = SharkSmallMenu;
    if (m == nullptr) return;
    if (GameMenuHandler != nullptr && m->Visible != 0) GameMenuHandler->SetModal(true, m);
    if (ok) RhSend(RhCode(0x1B) + RhLe16(m->Room.Number) + RhLe32(static_cast<uint32_t>(tag)));
  }, nullptr);
}

void TWyl_SmallMenu::Close() {
  SetFormShown(this, false);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, nullptr);
  if (SharkRaceMenu != nullptr) {
    SharkRaceMenu->JoinPicture = "amuse04";
    SetFormShown(SharkRaceMenu, true);
    if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, SharkRaceMenu);
  }
  // Silent works for one close only; it is reset here so that the next close by the player sends
  // its request.
  if (Silent != 0) {
    Silent = 0;
    return;
  }
  RhSend(IsOwner != 0 ? RhCode(0x16) + RhLe16(Room.Number) : RhCode(0x1A));
}

void TWyl_SmallMenu::Paint(Surface& target) {
  RhDrawPicture(target, "ash004", Left, Top);
  DrawButtonFace(target, "cls002", Left + 265, Top + 13, 16, 16);
  RhDrawPicture(target, StartPicture().c_str(), Left + 92, Top + 340);
  RhDrawPicture(target, "amuse06", Left + 160, Top + 340);
  RhText(target, 2, Left + 114, Top + 40, 0x001F, "第" + RhNumeral(Room.Number) + "桌");
  for (int32_t row = 0; row < PlayerRows && row < 5; ++row) {
    const auto& c = Cells[static_cast<size_t>(row)];
    const bool hover = row == HoverRow;
    const int32_t colour = hover ? 0x07E0 : 0x0841, back = hover ? 0xF800 : 0;
    RhText(target, 0, Left + 50, Top + 80 + 40 * row, colour, c[0], back);
    RhText(target, 0, Left + 50, Top + 100 + 40 * row, colour, c[1], back);
    RhText(target, 0, Left + 198, Top + 100 + 40 * row, colour, c[2], back);
    // The owner's row never carries a ready mark.
    if (row >= 1 && Room.Slots[static_cast<size_t>(row)].Ready != 0)
      RhText(target, 0, Left + 25, Top + 90 + 40 * row, 0xFFE0, "?", 0xF800);
  }
}

void TWyl_SmallMenu::Render(Tgk_MenuHandler& handler) {
  // The search starts at row 1, so the owner's row is never highlighted and a right click can't
  // pick it.
  HoverRow = -1;
  for (int32_t row = 1; row < PlayerRows && HoverRow < 0; ++row)
    if (RhInside(handler.MouseX, handler.MouseY, Left + 50, Top + 80 + 40 * row, 500, 40)) HoverRow = row;
  // Blinks while this player's own action is possible or awaited: the owner once all are ready, a
  // guest until ready. Otherwise the state returns to 0, so the picture doesn't stay lit.
  const bool blink = (IsOwner != 0 && AllReady != 0) || (IsOwner == 0 && IAmUnready != 0);
  if (blink && FrameNow - BlinkTick >= 250) {
    BlinkTick = FrameNow;
    BlinkState ^= 1;
  } else if (!blink) {
    BlinkState = 0;
  }
  RenderSelfAndChildren(handler);
}

void TWyl_SmallMenu::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t rx = x - Left, ry = y - Top;
  if (RhInside(rx, ry, 265, 13, 16, 16) || RhInside(rx, ry, 160, 340, 48, 20)) return Close();
  if (RhInside(rx, ry, 92, 340, 48, 20)) StartOrReady();
}

void TWyl_SmallMenu::RightMouseDown(uint8_t, int32_t, int32_t) {
  // Uses the row found by the last Render, not the click's coordinates; Kick checks ownership and
  // the row range itself.
  if (HoverRow >= 1) Kick(HoverRow);
}
