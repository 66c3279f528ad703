/*
 * Drives three windows of a cross-server battle: a lobby of open games, a board where seated
 * players pick camps and confirm, and a ranking window that also lists and searches results. The
 * windows draw from the record tables in GameStage and from the characters on the map, and they do
 * not write to those records. A click that changes a game goes through SendPXQRequest, and the new
 * state shows once the records hold it. Each window has one global pointer, which its Close clears
 * before DropForm hands the window over for freeing.
 */
#include "features/events/dov_pxq.h"

#include <algorithm>
#include <fstream>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/events/pxq_tables.h"
#include "net/gk_commute.h"
#include "platform/data_path.h"
#include "res/gk_file.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

namespace {

// Returns void so that a caller can report and leave in one statement, as in "return
// PXQNotice(...)". Without a message log the text is dropped.
void PXQNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// A back of 0 stands for no backing colour: it also sets the last field of the widget text to
// true, while any other colour sets it to false. Callers therefore pass 0 for plain rows and a
// real colour for highlighted ones.
void PXQText(Surface& target, int32_t x, int32_t y, const std::string& text, int32_t colour, uint8_t style = 0,
             int32_t back = 0, int32_t width = 192, int32_t lineHeight = 20) {
  DrawWidgetText(target, {0, x, y, style, colour, back, width, lineHeight, text, back == 0});
}

void PXQBigText(Surface& target, int32_t x, int32_t y, const std::string& text, int32_t colour) {
  DrawWidgetText(target, {2, x, y, 0, colour, 0, 300, 24, text, true});
}

// Digits drawn so that they end at x (8 pixels a character).
void PXQNumberTo(Surface& target, int32_t endX, int32_t y, int32_t value, int32_t colour) {
  // Each character, a minus sign included, moves the start 8 pixels left: 12 ending at 420 starts
  // at 404.
  const std::string text = std::to_string(value);
  PXQText(target, endX - 8 * static_cast<int32_t>(text.size()), y, text, colour);
}

Tgk_Button* PXQButton(Tgk_Form* parent, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& pic) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPicture(pic);
  b->SetVisible(true);
  return b;
}

// The thumb keeps its own copy of the track ends. The window's PlaceThumb and ThumbMoved calculate
// with the window's values, so both must agree; a window that changes its track must also update
// the thumb.
Tgk_ScrollButton* PXQThumb(Tgk_Form* parent, int32_t x, int32_t y, int32_t trackEnd) {
  auto* t = new Tgk_ScrollButton(parent);
  t->Orientation = 1;
  t->SetBounds(x, y, 15, 27);
  t->PicId = WidgetPicIndex("cser_2");
  t->TrackStart = y;
  t->TrackEnd = trackEnd;
  t->SetVisible(true);
  return t;
}

std::string TrimBlanks(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  // A text of blanks only must leave here, because substr with npos as its start would throw. Past
  // this test the last non-blank is certain to exist.
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Both edges count as inside, so a span of 27 to 46 covers 20 pixels.
bool Inside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

// Forgets a window: out of the window manager, freed after the frame.
void DropForm(Tgk_Form* form) {
  if (GameCursor != nullptr) GameCursor->CancelHeld();
  form->SetVisible(false);
  // With no window manager there is no queue to take the form, so it is deleted on the spot.
  // Callers must make DropForm their last step and touch no member afterwards.
  if (GameMenuHandler == nullptr) {
    delete form;
    return;
  }
  // The modal hold is given up while the form is still registered, so the manager is not left with
  // a modal form that is about to be freed.
  if (GameMenuHandler->ModalForm == form) GameMenuHandler->SetModal(false, form);
  GameMenuHandler->RemoveForm(form);
  // Close usually runs inside the click handler of one of the form's own buttons. Deleting the
  // form here would destroy that button while its handler is still running, so the free is queued.
  GameMenuHandler->QueueFree(form);
}

// Id 0 marks an empty seat or game slot, so callers can pass record ids unchecked and get null for
// the empty ones.
Tgk_Man* MapCharacter(int32_t id) {
  if (MapCharacters == nullptr || id == 0) return nullptr;
  return MapCharacters->GetById(id);
}

bool ShortNames() { return GameStage == nullptr || GameStage->ShortServerNames != 0; }

// Scroll arithmetic shared by the lobby and the ranking window: the top row
// within 0..rows - page.
int32_t ClampTop(int32_t top, int32_t rows, int32_t page) { return std::clamp(top, 0, std::max(rows - page, 0)); }

}  // namespace

// The message is the character 1, the request byte, then the raw data. Leaving seat 3, for
// example, sends 1, the Leave byte and a byte of value 3. Numbers travel as bytes, not digits, and
// the request is dropped when there is no link.
void SendPXQRequest(uint8_t sub, const std::string& data) {
  if (GameLink == nullptr) return;
  std::string message = "1";
  message += static_cast<char>(sub);
  message += data;
  GameLink->QueueMessage(message);
}

// Gives a pointer into the stage's table, not a copy, so the caller sees later changes and must
// not free it. Usable indexes are 1 to 500; 0 means the player is in no game.
PXQGameRecord* OwnPXQGame() {
  if (GameStage == nullptr || MapCharacters == nullptr || MapCharacters->OwnMan == nullptr) return nullptr;
  const uint16_t index = MapCharacters->OwnCharacter().PXQGameIndex;
  if (index < 1 || index > 500) return nullptr;
  return &GameStage->PXQGameTable[index];
}

// ---- the lobby ----

TDov_PXQForm::TDov_PXQForm() {
  SetBounds(280, 40, 500, 450);
  SetBorderWidth(8);
  UseBorderSet2();
  background_ = WidgetPicIndex("cser_1");
  listBack_ = WidgetPicIndex("cser_3");
  const bool simplified = IsSimplifiedChinese(0);
  JoinButton = PXQButton(this, 38, 390, 95, 32, simplified ? "cser_15" : "cser_9");
  JoinButton->OnClick = [this] { Join(); };
  CreateButton = PXQButton(this, 202, 390, 95, 32, simplified ? "cser_16" : "cser_10");
  CreateButton->OnClick = [this] { AskGameName(); };
  CloseButton = PXQButton(this, 365, 390, 95, 32, simplified ? "cser_17" : "cser_11");
  CloseButton->OnClick = [this] { Close(); };
  UpButton = PXQButton(this, 455, 32, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = PXQButton(this, 455, 370, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = PXQThumb(this, 453, TrackStart, TrackEnd);
  Thumb->OnMove = [this] { ThumbMoved(); };
  // Stays hidden until Open has filled the rows.
  SetVisible(false);
}

// Compares before clearing, because the free is delayed: by the time it happens a new lobby may
// already be held in the global, and that pointer must survive.
TDov_PXQForm::~TDov_PXQForm() {
  if (PXQLobby == this) PXQLobby = nullptr;
}

void TDov_PXQForm::Open() {
  Refill();
  SetVisible(true);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
}

// Rebuilds the rows from the game table and then repairs the view. The scroll position is kept
// where possible, but pulled back if the list has shrunk, and a selection beyond the new end is
// dropped.
void TDov_PXQForm::Refill() {
  Rows.clear();
  if (GameStage != nullptr)
    for (size_t i = 1; i < GameStage->PXQGameTable.size(); ++i) {
      const PXQGameRecord& g = GameStage->PXQGameTable[i];
      // The game id is the character id of the host, and 0 marks a free slot. That is why the same
      // number can look up the host's character below.
      if (g.GameId() == 0) continue;
      Row row;
      const std::string server = g.HostServerName();
      const Tgk_Man* host = MapCharacter(g.GameId());
      // The host's name is known only while that character is on this map; otherwise the server
      // text from the record stands in.
      row.Player = TrimBlanks(host != nullptr ? host->GetName() : server);
      const size_t paren = server.find('(');
      // Cuts the server text at the first bracket, so "Alpha(2)" becomes "Alpha". Without a
      // bracket the first 9 bytes are kept; the limit counts bytes, not characters.
      row.Server = TrimBlanks(paren != std::string::npos ? server.substr(0, paren) : server.substr(0, 9));
      row.Game = TrimBlanks(g.GameName());
      row.Current = g.CurrentPlayers();
      row.Maximum = g.MaximumPlayers();
      row.GameId = g.GameId();
      Rows.push_back(std::move(row));
    }
  const auto count = static_cast<int32_t>(Rows.size());
  TopRow = ClampTop(TopRow, count, PageRows);
  VisibleRows = std::min(PageRows, count - TopRow);
  if (Selected >= count) Selected = -1;
  PlaceThumb();
}

// Join needs a listed and selected row. The game is named to the server by its id in four bytes,
// not by its row number, since row numbers depend on this client's list.
void TDov_PXQForm::Join() {
  if (Rows.empty()) return PXQNotice("请创立新游戏...");
  if (Selected < 0 || Selected >= static_cast<int32_t>(Rows.size())) return PXQNotice("请选择欲加入的战役");
  const Row& row = Rows[static_cast<size_t>(Selected)];
  if (row.Current > row.Maximum) return PXQNotice("此战役上限人数已满");
  Selected = -1;
  std::string id(4, '\0');
  pxq_bytes::PutI32(reinterpret_cast<uint8_t*>(id.data()), row.GameId);
  SendPXQRequest(pxq_requests::Join, id);
}

void TDov_PXQForm::AskGameName() {
  if (SharedTextPrompt == nullptr) return;
  // The answer may come after the lobby has closed, so the callback goes through the global
  // pointer and tests it instead of capturing this.
  SharedTextPrompt->AskText(
      "请输入游戏名称",
      [](DialogContext, bool ok, const std::string& text) {
        if (PXQLobby != nullptr) PXQLobby->GameNameEntered(ok, text);
      },
      this);
}

void TDov_PXQForm::GameNameEntered(bool ok, const std::string& text) {
  if (!ok) return;
  const std::string name = Tgk_ControlForm::FilterDirtyWords(text, Tgk_ControlForm::UpperAscii(text));
  // The length is tested after the word filter and counts bytes, so multi-byte characters use up
  // the 16 sooner. An empty or longer name ends the dialogue with the lobby still visible and
  // nothing sent.
  if (name.empty() || name.size() > 16) return;
  // The lobby is hidden while the question is open. ConfirmCreate shows it again for either
  // answer, so every way on from here has to reach that method; a missing confirm box counts as a
  // no for this reason.
  SetVisible(false);
  if (SharedConfirmBox == nullptr) return ConfirmCreate(false, name);
  // The name travels with the question as its data and comes back in the callback, so the lobby
  // needs no field for a pending name.
  SharedConfirmBox->AskWithData(
      name, "确定将游戏名称设定为: 「" + name + "」？",
      [](DialogContext, bool yes, const std::string& data) {
        if (PXQLobby != nullptr) PXQLobby->ConfirmCreate(yes, data);
      },
      this);
}

void TDov_PXQForm::ConfirmCreate(bool ok, const std::string& name) {
  SetVisible(true);
  Selected = -1;
  if (ok) SendPXQRequest(pxq_requests::Create, name);
}

void TDov_PXQForm::Close() {
  Rows.clear();
  if (GameCursor != nullptr) GameCursor->CancelHeld();
  // Cleared before the delayed free, so that a prompt answered in the meantime finds no lobby and
  // a new one can be opened at once.
  if (PXQLobby == this) PXQLobby = nullptr;
  DropForm(this);
}

void TDov_PXQForm::ScrollUp() {
  if (TopRow > 0) --TopRow;
  VisibleRows = std::min(PageRows, static_cast<int32_t>(Rows.size()) - TopRow);
  PlaceThumb();
}

// Stops when the last page is full: with three rows more than a page, the top row goes no further
// than 3.
void TDov_PXQForm::ScrollDown() {
  if (TopRow < static_cast<int32_t>(Rows.size()) - PageRows) ++TopRow;
  VisibleRows = std::min(PageRows, static_cast<int32_t>(Rows.size()) - TopRow);
  PlaceThumb();
}

// Spreads the possible top rows evenly over the track. With four rows more than a page, top row 1
// puts the thumb a quarter of the way down. When all rows fit, the divisor would be zero or
// negative, so the thumb rests at the start.
void TDov_PXQForm::PlaceThumb() {
  const auto rows = static_cast<int32_t>(Rows.size());
  Thumb->Top = rows > PageRows ? TrackStart + (TrackEnd - TrackStart) * TopRow / (rows - PageRows) : TrackStart;
}

// The reverse of PlaceThumb, multiplying before dividing to keep the precision. It does not call
// PlaceThumb, which would pull the thumb away from the position it was dragged to.
void TDov_PXQForm::ThumbMoved() {
  const auto rows = static_cast<int32_t>(Rows.size());
  if (rows <= PageRows) return;
  TopRow = ClampTop((rows - PageRows) * (Thumb->Top - TrackStart) / (TrackEnd - TrackStart), rows, PageRows);
  VisibleRows = std::min(PageRows, rows - TopRow);
}

// Takes screen coordinates and returns the line on the page, so callers add TopRow to get the row.
// Lines are 21 pixels apart but only 17 react, which leaves a gap of 4 that hits nothing. With Top
// at 40, slot 2 covers y 162 to 178.
int32_t TDov_PXQForm::SlotAt(int32_t x, int32_t y) const {
  for (int32_t s = 0; s < VisibleRows; ++s) {
    const int32_t top = Top + 80 + 21 * s;
    if (Inside(x, y, Left + 45, top, Left + 450, top + 16)) return s;
  }
  return -1;
}

void TDov_PXQForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  // Dropped first, so that a press beside the rows deselects.
  Selected = -1;
  const int32_t slot = SlotAt(x, y);
  if (slot >= 0) Selected = TopRow + slot;
  Tgk_Form::MouseDown(shift, x, y);
}

void TDov_PXQForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    if (background_ >= 0) WidgetPics->DrawPic(background_, target, Left, Top, true);
    if (listBack_ >= 0) WidgetPics->DrawPic(listBack_, target, Left + 24, Top + 40, true);
  }
  const int32_t top = Top;
  PXQBigText(target, Left + 150, top + 15, "跨伺服器对战选单", 0x07FF);
  if (Rows.empty()) {
    PXQText(target, Left + 180, top + 130, "请创立新游戏...", 0xF81F, 1);
    return;
  }
  PXQText(target, Left + 45, top + 55, "伺服器", 0xFE04, 1);
  PXQText(target, Left + 135, top + 55, "玩家名称", 0xFE04, 1);
  PXQText(target, Left + 280, top + 55, "游戏名称", 0xFE04, 1);
  PXQText(target, Left + 405, top + 55, "人数", 0xFE04, 1);
  // For simplified Chinese the server column moves 10 pixels left and the player column 10 right,
  // which widens the gap between them from 70 to 90.
  const int32_t d = IsSimplifiedChinese(0) ? 10 : 0;
  for (int32_t s = 0; s < VisibleRows; ++s) {
    const int32_t index = TopRow + s;
    if (index >= static_cast<int32_t>(Rows.size())) break;
    const Row& row = Rows[static_cast<size_t>(index)];
    const int32_t y = top + 80 + 21 * s;
    const bool hovered = s == hoveredSlot_;
    const int32_t colour = hovered || index == Selected ? 0xFFE0 : 0xFFFF;
    const int32_t back = hovered ? 0xF800 : 0;
    PXQText(target, Left + 45 - d, y, row.Server, colour, 0, back);
    PXQText(target, Left + 115 + d, y, row.Player, colour, 0, back);
    PXQText(target, Left + 260, y, row.Game, colour, 0, back);
    PXQNumberTo(target, Left + 420, y, row.Current, colour);
    PXQText(target, Left + 420, y, "/", colour);
    PXQNumberTo(target, Left + 445, y, row.Maximum, colour);
  }
}

void TDov_PXQForm::Render(Tgk_MenuHandler& h) {
  // Must be worked out before drawing, because Paint reads it to highlight the row under the
  // mouse.
  hoveredSlot_ = Visible ? SlotAt(h.MouseX, h.MouseY) : -1;
  RenderSelfAndChildren(h);
}

// Does nothing while the lobby is visible or one of the other two windows exists. A lobby that is
// merely hidden, as during the name question, is refilled and shown again instead of being created
// twice.
void OpenPXQLobby() {
  if (PXQLobby != nullptr && PXQLobby->Visible) return;
  if (PXQSidesWindow != nullptr || PXQRankWindow != nullptr) return;
  if (PXQLobby == nullptr) {
    PXQLobby = new TDov_PXQForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(PXQLobby);
  }
  PXQLobby->Open();
}

// ---- the side selection ----

namespace {

// The order must match kSidePics below: the constructor loads the pictures by position and Paint
// picks them by these names. A new picture needs its entry at the same place in both.
enum SidePic { BackPic, BarPic, CampBoxPic, Camp1Pic, Camp2Pic, OptionsPic, OwnPic, HoverPic, ClosedPic, OffPic, OnPic };
constexpr const char* kSidePics[] = {"cser_1",  "cser_4",  "cser_8",  "color_b1", "color_y2", "cser_6",
                                     "wcsel_r", "wcsel_b", "wcsel_c", "ash009",   "ash010"};
constexpr const char* kMapSizeNames[] = {"地图:大", "地图:中", "地图:小"};

const char* MapSizeName(int32_t size) { return kMapSizeNames[std::clamp(size, 0, 2)]; }

// Row E = 0..7 holds seat E + 1 on the left and E + 9 on the right.
int32_t SeatRowTop(int32_t seat) { return 55 + 40 * ((seat - 1) % 8); }
// Seats from 9 up stand in the right column, level with the seat eight lower: seat 10 has the top
// 55 + 40 * 1 = 95, the same as seat 2.
bool LeftColumn(int32_t seat) { return seat <= 8; }

// 0 means there is no own character. Callers must rule it out before comparing, because empty
// seats and free game slots hold 0 as well and would match.
int32_t OwnCharacterId() {
  return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnCharacter().Id : 0;
}

}  // namespace

TDov_PXQSelParty::TDov_PXQSelParty() {
  SetBounds(280, 40, 500, 450);
  SetBorderWidth(8);
  for (size_t i = 0; i < std::size(kSidePics); ++i) pics_[i] = WidgetPicIndex(kSidePics[i]);
  const bool simplified = IsSimplifiedChinese(0);
  // The first child is drawn and pressed on top: for players who are not
  // the host the leave button covers the start button.
  LeaveButton = PXQButton(this, 310, 390, 95, 32, simplified ? "cser_17" : "cser_11");
  LeaveButton->OnClick = [this] { LeaveOrDisband(); };
  StartButton = PXQButton(this, 310, 390, 95, 32, simplified ? "cser_20" : "cser_12");
  StartButton->OnClick = [this] { StartBattle(); };
  MapSizeButton = PXQButton(this, 96, 398, 18, 18, "cser_7");
  MapSizeButton->OnClick = [this] { CycleMapSize(); };
}

// Looked up on each call instead of being stored, so that every use reads the record as it is now.
// Null leaves the board drawn without seat marks, and clicks on it send nothing.
const PXQGameRecord* TDov_PXQSelParty::Record() const {
  if (GameStage == nullptr || RecordIndex < 1 || RecordIndex > 500) return nullptr;
  return &GameStage->PXQGameTable[static_cast<size_t>(RecordIndex)];
}

void TDov_PXQSelParty::Setup() {
  RecordIndex = MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnCharacter().PXQGameIndex : 0;
  const PXQGameRecord* g = Record();
  // The player whose character id is the game id is the host. Only then do the two overlapping
  // buttons move apart, start to 240 and leave to 365, which uncovers the start button.
  if (g != nullptr && g->GameId() != 0 && g->GameId() == OwnCharacterId()) {
    Host = 1;
    StartButton->SetBounds(240, 390, 95, 32);
    LeaveButton->SetBounds(365, 390, 95, 32);
  }
  SetVisible(true);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
}

// Copies names, scores and closed marks for Paint and DrawHover, so it has to run after a record
// change for these to show. Camps and confirmations are not copied; they are drawn straight from
// the record each frame.
void TDov_PXQSelParty::RefreshSeats() {
  const PXQGameRecord* g = Record();
  if (g == nullptr) return;
  for (int32_t s = 1; s <= PXQGameRecord::Seats; ++s) {
    const Tgk_Man* m = MapCharacter(g->SeatId(s));
    if (m == nullptr) continue;
    PXQSeatInfo& info = Seats[static_cast<size_t>(s)];
    info.Name = m->GetName();
    info.Wins = m->PXQWins;
    info.Losses = m->PXQLosses;
    info.Rank = m->PXQRank;
    info.Server = Tgk_StageCtrl::ShortenName(m->ServerName, ShortNames());
    info.Closed = g->SeatClosed(s);
  }
  OptionsByte = g->Options();
}

int32_t TDov_PXQSelParty::OwnSeat() const {
  const PXQGameRecord* g = Record();
  const int32_t own = OwnCharacterId();
  if (g == nullptr || own == 0) return 0;
  for (int32_t s = 1; s <= PXQGameRecord::Seats; ++s)
    if (g->SeatId(s) == own) return s;
  return 0;
}

// The host gives up the whole game and sends no data. Another player leaves with the seat number
// as one byte, and without a seat nothing is sent.
void TDov_PXQSelParty::LeaveOrDisband() {
  if (Host != 0) return SendPXQRequest(pxq_requests::GiveUp);
  const int32_t seat = OwnSeat();
  if (seat != 0) SendPXQRequest(pxq_requests::Leave, std::string(1, static_cast<char>(seat)));
}

void TDov_PXQSelParty::StartBattle() {
  // The start button also exists for other players, beneath the leave button, so the role is
  // tested again here.
  if (Host == 0) return;
  const PXQGameRecord* g = Record();
  if (g == nullptr) return;
  int32_t camp1 = 0, camp2 = 0;
  bool unconfirmed = false;
  for (int32_t s = 1; s <= PXQGameRecord::Seats; ++s) {
    if (g->SeatId(s) == 0) continue;
    if (g->SeatCamp(s) == 1) ++camp1;
    if (g->SeatCamp(s) == 2) ++camp2;
    // Only occupied seats reach this test, so empty ones cannot block the start. The host's own
    // seat is not exempt.
    if (g->SeatConfirmed(s) == 0) unconfirmed = true;
  }
  // Names the camp that lacks players. With players in camp two only, camp one is reported; if
  // both camps are empty, the message is about camp two.
  if (camp1 == 0 || camp2 == 0) return PXQNotice(camp2 > 0 ? "《阵营一》尚未有玩家加入.." : "《阵营二》尚未有玩家加入..");
  if (unconfirmed) return PXQNotice("尚有人未确认,无法开启战役");
  SendPXQRequest(pxq_requests::Start);
}

void TDov_PXQSelParty::CycleMapSize() {
  if (Host == 0) return;
  const PXQGameRecord* g = Record();
  if (g == nullptr) return;
  // The options byte holds two settings: the units digit is the map size, 0 to 2, and an added 10
  // is the status exemption. The size steps round while the 10 is kept, so 1 becomes 2 and 12
  // becomes 10.
  const uint8_t o = g->Options();
  const int32_t m = o % 10;
  const int32_t next = (m < 2 ? m + 1 : 0) + (o >= 10 ? 10 : 0);
  SendPXQRequest(pxq_requests::Options, std::string(1, static_cast<char>(next)));
}

// Tests the camp boxes first, then the confirm marks, then the options text. A hit ends the search
// even if the player may not change that seat; only a miss on all of them goes on to the base
// class. With the window at (280, 40), the camp box of seat 10 starts at (730, 140).
void TDov_PXQSelParty::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  const PXQGameRecord* g = Record();
  if (g == nullptr) return Tgk_Form::MouseDown(shift, x, y);
  const int32_t own = OwnSeat();
  const int32_t top = Top;
  for (int32_t s = 1; s <= PXQGameRecord::Seats; ++s) {
    const int32_t y0 = top + SeatRowTop(s);
    const int32_t bx = Left + (LeftColumn(s) ? 213 : 450);
    if (!Inside(x, y, bx, y0 + 5, bx + 23, y0 + 28)) continue;
    if (s == own)
      SendPXQRequest(pxq_requests::Camp, std::string{static_cast<char>(g->SeatCamp(s) == 1 ? 2 : 1), static_cast<char>(s)});
    if (Host != 0 && s >= 2) {
      std::string data;
      // An open, occupied seat has its player removed, sent as the character id in four bytes
      // followed by the seat. Otherwise the seat is switched: 2 closes an open one and 1 opens a
      // closed one.
      if (g->SeatClosed(s) == 0 && g->SeatId(s) != 0) {
        data.assign(4, '\0');
        pxq_bytes::PutI32(reinterpret_cast<uint8_t*>(data.data()), g->SeatId(s));
        data += static_cast<char>(s);
        SendPXQRequest(pxq_requests::RemovePlayer, data);
      } else {
        SendPXQRequest(pxq_requests::SeatOpenClose,
                       std::string{static_cast<char>(g->SeatClosed(s) == 0 ? 2 : 1), static_cast<char>(s)});
      }
    }
    return;
  }
  for (int32_t s = 1; s <= PXQGameRecord::Seats; ++s) {
    const int32_t y0 = top + SeatRowTop(s);
    const int32_t bx = Left + (LeftColumn(s) ? 27 : 264);
    if (!Inside(x, y, bx, y0 + 3, bx + 19, y0 + 22)) continue;
    if (s == own)
      SendPXQRequest(g->SeatConfirmed(s) == 0 ? pxq_requests::Confirm : pxq_requests::Unconfirm,
                     std::string(1, static_cast<char>(s)));
    return;
  }
  if (Host != 0 && Inside(x, y, Left + 138, top + 408, Left + 234, top + 424)) {
    const uint8_t o = g->Options();
    // Switches the exemption and keeps the map size: 1 becomes 11, and 11 becomes 1 again.
    SendPXQRequest(pxq_requests::Options, std::string(1, static_cast<char>(o < 10 ? o + 10 : o - 10)));
    return;
  }
  Tgk_Form::MouseDown(shift, x, y);
}

void TDov_PXQSelParty::Paint(Surface& target) {
  const int32_t top = Top;
  const auto pic = [&](int32_t which, int32_t x, int32_t y) {
    if (WidgetPics != nullptr && pics_[static_cast<size_t>(which)] >= 0)
      WidgetPics->DrawPic(pics_[static_cast<size_t>(which)], target, Left + x, top + y, true);
  };
  const auto picPart = [&](int32_t which, int32_t x, int32_t y, const Rect& part) {
    if (WidgetPics != nullptr && pics_[static_cast<size_t>(which)] >= 0)
      WidgetPics->DrawPicRect(pics_[static_cast<size_t>(which)], target, Left + x, top + y, part, true);
  };
  pic(BackPic, 0, 0);
  pic(OptionsPic, 32, 396);
  for (int32_t x : {96, 337}) PXQText(target, Left + x, top + 30, "玩家名称", 0x07E0, 1);
  for (int32_t x : {206, 447}) PXQText(target, Left + x, top + 30, "阵营", 0x07E0, 1);
  for (int32_t x : {30, 265}) {
    PXQText(target, Left + x, top + 17, "确", 0xFFE0, 1);
    PXQText(target, Left + x, top + 38, "认", 0xFFE0, 1);
  }
  const PXQGameRecord* g = Record();
  const int32_t own = OwnSeat();
  for (int32_t s = 1; s <= PXQGameRecord::Seats; ++s) {
    const int32_t y0 = SeatRowTop(s);
    const bool left = LeftColumn(s);
    const int32_t bar = left ? 54 : 291;
    picPart(BarPic, bar, y0, Rect{0, 0, 120, 35});
    // The name bar is joined from two parts of one picture. The second, 60 wide, starts at 91 and
    // overlaps the first by 29, which gives 151 pixels: exactly the width that DrawHover tests.
    picPart(BarPic, bar + 91, y0, Rect{120, 0, 180, 35});
    pic(CampBoxPic, left ? 213 : 450, y0 + 5);
    if (g != nullptr && g->SeatId(s) != 0)
      pic(g->SeatCamp(s) == 2 ? Camp2Pic : Camp1Pic, left ? 215 : 452, y0 + 7);
    pic(g != nullptr && g->SeatConfirmed(s) != 0 ? OnPic : OffPic, left ? 29 : 266, y0 + 5);
    const PXQSeatInfo& info = Seats[static_cast<size_t>(s)];
    if (!info.Name.empty()) {
      if (s == own) pic(OwnPic, bar, y0);
      PXQText(target, Left + (left ? 64 : 304), top + y0 + 11, info.Name, 0xFFFF);
    }
    if (info.Closed != 0) {
      pic(ClosedPic, left ? 59 : 296, y0 + 5);
      PXQText(target, Left + (left ? 210 : 448), top + y0 + 9, "关闭", 0x07E0);
    }
  }
  PXQText(target, Left + 25, top + 375, "《 ◎确认选择；■选择阵营 》", 0xFFFF, 0, 0, 400);
  // This is the copy made by RefreshSeats, whereas the click handlers read the record itself.
  const uint8_t o = OptionsByte;
  if (o < 10) {
    PXQText(target, Left + 40, top + 408, MapSizeName(o), 0xFFE0, 1);
    PXQText(target, Left + 138, top + 408, "『一般状态』", 0x001F, 0, 0x07E0);
  } else {
    PXQText(target, Left + 40, top + 408, MapSizeName(o - 10), 0xFFE0, 1);
    PXQText(target, Left + 138, top + 408, "『状态免除』", 0xFFE0);
  }
  if (Host != 0) PXQText(target, Left + 254, top + 375, "※点选其他■即关闭该阵营栏位", 0xFC00, 0, 0, 240);
}

// Draws over the finished board, so it has to follow Paint. Each highlight repeats or covers what
// lies beneath it, and nothing is stored, so it vanishes on the next frame once the mouse has
// moved on.
void TDov_PXQSelParty::DrawHover(Surface& target, int32_t mx, int32_t my) {
  const int32_t top = Top;
  const PXQGameRecord* g = Record();
  const int32_t own = OwnSeat();
  const int32_t hover = WidgetPics != nullptr ? pics_[HoverPic] : -1;
  for (int32_t s = 1; s <= PXQGameRecord::Seats; ++s) {
    const int32_t y0 = top + SeatRowTop(s);
    const bool left = LeftColumn(s);
    const int32_t bar = Left + (left ? 54 : 291);
    const PXQSeatInfo& info = Seats[static_cast<size_t>(s)];
    if (!info.Name.empty() && Inside(mx, my, bar, y0, bar + 150, y0 + 35)) {
      // The own seat already carries its own marker from Paint, so the hover picture is left out
      // there.
      if (s != own && hover >= 0) WidgetPics->DrawPic(hover, target, bar, y0, true);
      const std::string text = "『" + info.Server + "  " + "胜_" + std::to_string(info.Wins) + " " + "败_" +
                               std::to_string(info.Losses) + " " + "名次：" + std::to_string(info.Rank) + "』";
      PXQText(target, Left + (left ? 154 : 200), y0, text, 0x001F, 0, left ? 0x07E0 : 0xFFFF, 200, 16);
    }
    const int32_t bx = Left + (left ? 27 : 264);
    if (g != nullptr && g->SeatId(s) != 0 && Inside(mx, my, bx, y0 + 3, bx + 19, y0 + 22)) {
      const bool confirmed = g->SeatConfirmed(s) != 0;
      PXQText(target, Left + (left ? 22 : 259), y0 + 15, confirmed ? "已确认" : "未确认", 0, 0,
              confirmed ? 0xFFE0 : 0xF800);
    }
  }
  if (Host != 0 && Inside(mx, my, Left + 138, top + 408, Left + 234, top + 424))
    PXQText(target, Left + 138, top + 408, OptionsByte < 10 ? "『一般状态』" : "『状态免除』", 0xFFE0, 0, 0xF800);
}

void TDov_PXQSelParty::Render(Tgk_MenuHandler& h) {
  if (Visible && h.Target != nullptr) {
    // Board and highlights are drawn here, ahead of the base class, so that the hover layer lies
    // directly on the board. The other two windows use RenderSelfAndChildren instead.
    Paint(*h.Target);
    DrawHover(*h.Target, h.MouseX, h.MouseY);
    if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top &&
        h.MouseY < Top + Height)
      h.SetHover(this);
  }
  Tgk_Form::Render(h);
}

void TDov_PXQSelParty::Close() {
  if (PXQSidesWindow == this) PXQSidesWindow = nullptr;
  DropForm(this);
}

// ---- the ranking, list and search ----

namespace {

const char* const kRankTitles[] = {"【武林风云榜】", "【个人战绩】", "【个人战绩】"};

// The short server name of a ranking entry: five bytes, as the server list
// cuts its names, so a search can match them.
std::string RankServerName(const std::string& name) { return Tgk_StageCtrl::ShortenName(name, true); }

// A ranking or list entry as the record holds it.
TDov_PXQHistoryForm::Entry RankEntryOf(const PXQRankRecord& r) {
  TDov_PXQHistoryForm::Entry e;
  e.PlayerName = r.PlayerName();
  // Shortened in the same way as the names in LoadServerNames. Search compares the two for
  // equality, so changing only one of them would make every search fail.
  e.Server = RankServerName(r.ServerName());
  e.Row = e.Server + "  " + e.PlayerName;
  e.Wins = r.Wins();
  e.Losses = r.Losses();
  e.Rank = r.Rank();
  return e;
}

}  // namespace

TDov_PXQHistoryForm::TDov_PXQHistoryForm() {
  SetBounds(280, 80, 300, 400);
  SetBorderWidth(8);
  UseBorderSet2();
  background_ = WidgetPicIndex("ash004");
  ghost_ = WidgetPicIndex("sghost03");
  UpButton = PXQButton(this, 300, 72, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = PXQButton(this, 300, 350, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(300, 6, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Close(); };
  SearchButton = PXQButton(this, 120, 160, 70, 30, IsSimplifiedChinese(0) ? "clrball7" : "clrball6");
  SearchButton->OnClick = [this] { Search(); };
  Thumb = PXQThumb(this, 298, 84, TrackEnd);
  Thumb->OnMove = [this] { ThumbMoved(); };
  NameEditor = new Tgk_Editor(this);
  NameEditor->SetBounds(40, 116, 150, 32);
  NameEditor->SetMaxLength(16);
  NameEditor->SetFontColor(0xFFE0);
  NameEditor->SetVisible(true);
  SetVisible(false);
}

void TDov_PXQHistoryForm::ClearLists() {
  Entries.clear();
  Servers.clear();
  SelectedServer = -1;
}

// Takes the search controls away by giving them an empty rectangle; the lists without a search
// call it.
void TDov_PXQHistoryForm::HideSearch() {
  SearchButton->SetBounds(0, 0, 0, 0);
  NameEditor->SetBounds(0, 0, 0, 0);
}

// The last step of each fill. Mode, RowCount and RowsPerPage must be set before it, since the
// scroll limits and the focus depend on them. In search mode the name box gets the focus, so
// typing works at once; the cast gives both branches a common pointer type.
void TDov_PXQHistoryForm::AfterFill() {
  TopRow = ClampTop(TopRow, RowCount, RowsPerPage);
  VisibleRows = std::min(RowsPerPage, RowCount - TopRow);
  PlaceThumb();
  SetVisible(true);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(Mode == 1 ? static_cast<Tgk_GrBasic*>(NameEditor) : this);
}

// Mode 0 shows the first entries, up to the limit. Mode 1 ignores the limit and loads every
// present entry for Search to look through, while the scrolled rows are the server names; RowCount
// therefore counts servers there and entries otherwise.
void TDov_PXQHistoryForm::ShowRanking(int32_t mode, int32_t limit) {
  ClearLists();
  Mode = mode == 1 ? 1 : 0;
  if (GameStage != nullptr)
    for (size_t i = 1; i < GameStage->PXQRankTable.size(); ++i) {
      const PXQRankRecord& r = GameStage->PXQRankTable[i];
      if (!r.Present()) continue;
      if (Mode == 0 && static_cast<int32_t>(Entries.size()) >= limit) break;
      Entry e = RankEntryOf(r);
      // Ranks are renumbered in table order, counting only present records, so gaps in the table
      // leave no gaps in the list. Mode 1 keeps the rank from the record, where a value below 1 is
      // shown as unranked.
      if (Mode == 0) e.Rank = static_cast<int32_t>(Entries.size()) + 1;
      Entries.push_back(std::move(e));
    }
  if (Mode == 0) {
    HideSearch();
    RowCount = static_cast<int32_t>(Entries.size());
  } else {
    RowsPerPage = 8;
    TrackEnd = 204;
    // The server list is shorter than the ranking, so the thumb's own copy of the track end has to
    // follow.
    Thumb->TrackEnd = TrackEnd;
    DownButton->SetBounds(300, 230, 12, 12);
    LoadServerNames();
    RowCount = static_cast<int32_t>(Servers.size());
  }
  AfterFill();
}

void TDov_PXQHistoryForm::ShowList(int32_t count, const std::string& records) {
  ClearLists();
  Mode = 2;
  // The count is not relied on alone: a record is read only if all its bytes are there. A count of
  // 5 with data for three and a half records gives 3 entries.
  for (int32_t i = 0; i < count && (static_cast<size_t>(i) + 1) * PXQRankRecord::Size <= records.size(); ++i) {
    PXQRankRecord r;
    std::copy_n(records.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(i) * PXQRankRecord::Size),
                PXQRankRecord::Size, r.Bytes.begin());
    Entries.push_back(RankEntryOf(r));
  }
  HideSearch();
  RowCount = static_cast<int32_t>(Entries.size());
  AfterFill();
}

void TDov_PXQHistoryForm::LoadServerNames() {
  Servers.clear();
  const auto path = DataPath::Find(ProgramDir.empty() ? "." : ProgramDir, "server.ini");
  if (!path) return;
  std::ifstream in(*path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // The file is read in binary mode, so a Windows line end leaves a carriage return that would
    // otherwise become part of the name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string name = line;
    // The name is the text between the first two asterisks: "1*Alpha*x" gives "Alpha", before
    // shortening. With one asterisk it is the rest of the line, and with none the whole line.
    const size_t star = line.find('*');
    if (star != std::string::npos) {
      name = line.substr(star + 1);
      const size_t star2 = name.find('*');
      if (star2 != std::string::npos) name.resize(star2);
    }
    Servers.push_back(Tgk_StageCtrl::ShortenName(name, true));
  }
}

void TDov_PXQHistoryForm::Search() {
  // -2 means there is nothing to report, -1 that no player was found, and 0 or more is an index
  // into Entries. It is reset first, so an incomplete query also removes the previous result from
  // view.
  SearchResult = -2;
  if (SelectedServer < 0 || SelectedServer >= static_cast<int32_t>(Servers.size())) return PXQNotice("请选择伺服器");
  const std::string name = NameEditor->Text;
  if (name.empty()) return PXQNotice("请输入正确名称");
  SearchResult = -1;
  const std::string& server = Servers[static_cast<size_t>(SelectedServer)];
  // Name and server must both match exactly, and the first match wins. Found or not, the selection
  // and the name box are then cleared for the next query.
  for (size_t i = 0; i < Entries.size(); ++i)
    if (Entries[i].PlayerName == name && Entries[i].Server == server) {
      SearchResult = static_cast<int32_t>(i);
      break;
    }
  SelectedServer = -1;
  NameEditor->SetText("");
}

void TDov_PXQHistoryForm::ScrollUp() {
  if (TopRow > 0) --TopRow;
  VisibleRows = std::min(RowsPerPage, RowCount - TopRow);
  PlaceThumb();
}

void TDov_PXQHistoryForm::ScrollDown() {
  if (TopRow < RowCount - RowsPerPage) ++TopRow;
  VisibleRows = std::min(RowsPerPage, RowCount - TopRow);
  PlaceThumb();
}

// The track starts at 84. With 12 rows, 8 to a page and the end at 204, top row 1 puts the thumb
// at 84 + 120 * 1 / 4 = 114.
void TDov_PXQHistoryForm::PlaceThumb() {
  Thumb->Top = RowCount > RowsPerPage ? 84 + (TrackEnd - 84) * TopRow / (RowCount - RowsPerPage) : 84;
}

void TDov_PXQHistoryForm::ThumbMoved() {
  if (RowCount <= RowsPerPage || TrackEnd <= 84) return;
  // The division rounds down, so a row is reached only when the thumb has covered its full share:
  // with 12 rows, 8 to a page and the end at 204, position 113 still gives row 0 and 114 gives row
  // 1.
  TopRow = ClampTop((RowCount - RowsPerPage) * (Thumb->Top - 84) / (TrackEnd - 84), RowCount, RowsPerPage);
  VisibleRows = std::min(RowsPerPage, RowCount - TopRow);
}

int32_t TDov_PXQHistoryForm::ServerSlotAt(int32_t x, int32_t y) const {
  if (Mode != 1) return -1;
  for (int32_t s = 0; s < VisibleRows; ++s)
    if (Inside(x, y, Left + 240, Top + 80 + 21 * s, Left + 300, Top + 96 + 21 * s)) return s;
  return -1;
}

void TDov_PXQHistoryForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  if (Mode == 1) {
    SelectedServer = -1;
    const int32_t slot = ServerSlotAt(x, y);
    if (slot >= 0 && TopRow + slot < static_cast<int32_t>(Servers.size()))
      SelectedServer = TopRow + slot;
  }
  Tgk_Form::MouseDown(shift, x, y);
}

void TDov_PXQHistoryForm::Paint(Surface& target) {
  const int32_t top = Top;
  if (WidgetPics != nullptr && background_ >= 0) {
    WidgetPics->DrawPic(background_, target, Left, top, true);
    // Repeats the right-hand 100 pixels of the picture from 240 on, so the background reaches 340
    // and lies behind the scroll bar and close button at about 300.
    WidgetPics->DrawPicRect(background_, target, Left + 240, top, Rect{200, 0, 300, 400}, true);
  }
  PXQBigText(target, Left + 82 + 10 * Mode, top + 20, kRankTitles[std::clamp(Mode, 0, 2)], 0xF800);
  if (Mode == 1) {
    if (WidgetPics != nullptr && ghost_ >= 0)
      WidgetPics->DrawPicRect(ghost_, target, Left + 35, top + 120, Rect{0, 0, 175, 34}, true);
    PXQText(target, Left + 36, top + 100, "请输入欲查询的玩家名称", 0x0841, 0, 0, 200);
    PXQText(target, Left + 220, top + 56, "请选择伺服器", 0x0841, 0, 0, 120);
    if (SearchResult == -1) PXQBigText(target, Left + 70, top + 220, "查无此玩家", 0x001F);
    if (SearchResult >= 0 && SearchResult < static_cast<int32_t>(Entries.size())) {
      const Entry& e = Entries[static_cast<size_t>(SearchResult)];
      PXQBigText(target, Left + 30, top + 255, e.PlayerName, 0x001F);
      PXQBigText(target, Left + 30, top + 285, "胜利场数：" + std::to_string(e.Wins), 0x001F);
      PXQBigText(target, Left + 30, top + 315, "败战场数：" + std::to_string(e.Losses), 0x001F);
      if (e.Rank < 1)
        PXQBigText(target, Left + 30, top + 345, "并未排上名次", 0xF800);
      else
        PXQBigText(target, Left + 30, top + 345, "名次：" + std::to_string(e.Rank), 0x001F);
    }
    return;
  }
  PXQText(target, Left + 16, top + 56, "名次", 0x0540, 1);
  PXQText(target, Left + 60, top + 56, "伺服器", 0x0540, 1);
  PXQText(target, Left + 140, top + 56, "玩家名称", 0x0540, 1);
  PXQText(target, Left + 254, top + 56, "胜利场数", 0x0540, 1);
}

void TDov_PXQHistoryForm::Render(Tgk_MenuHandler& h) {
  // The background has to be drawn first, because the rows below are painted straight onto the
  // target and would be covered by it.
  RenderSelfAndChildren(h);
  if (!Visible || h.Target == nullptr) return;
  Surface& target = *h.Target;
  const int32_t top = Top;
  if (Mode == 1) {
    const int32_t hovered = ServerSlotAt(h.MouseX, h.MouseY);
    for (int32_t s = 0; s < VisibleRows; ++s) {
      const int32_t index = TopRow + s;
      if (index >= static_cast<int32_t>(Servers.size())) break;
      const int32_t y = top + 80 + 21 * s;
      const std::string& name = Servers[static_cast<size_t>(index)];
      // Selection is tested before hover, so a selected server keeps its look under the mouse.
      if (index == SelectedServer)
        PXQText(target, Left + 240, y, name, 0xFFE0, 1, 0, 100);
      else if (s == hovered)
        PXQText(target, Left + 240, y, name, 0xFFE0, 0, 0xF800, 100);
      else
        PXQText(target, Left + 240, y, name, 0x001F, 0, 0, 100);
    }
    return;
  }
  for (int32_t s = 0; s < VisibleRows; ++s) {
    const int32_t index = TopRow + s;
    if (index >= static_cast<int32_t>(Entries.size())) break;
    const Entry& e = Entries[static_cast<size_t>(index)];
    const int32_t y = top + 80 + 21 * s;
    PXQNumberTo(target, Left + 40, y, e.Rank, 0x001F);
    PXQText(target, Left + 60, y, e.Row, 0x001F);
    PXQNumberTo(target, Left + 290, y, e.Wins, 0x001F);
  }
}

void TDov_PXQHistoryForm::Close() {
  ClearLists();
  if (PXQRankWindow == this) PXQRankWindow = nullptr;
  DropForm(this);
}
