/*
 * Shows tournament queries, their answers, a prize choice and a role choice as windows, and sends
 * the player's questions to the server. A press on a query item sends a contest command, either at
 * once or after the shared text prompt returns a name or number; the answer comes back later as
 * raw bytes to a Show method, which decodes them with AnswerReader into Lines for the next Paint.
 * The prize and role windows keep their own state and send the result themselves. The global
 * window pointers are the shared state: opening goes through them, and CloseRaceWindows releases
 * them together. Decoding stops at the first field that is cut off, so a short answer yields fewer
 * lines.
 */
#include "features/orgs/race_windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "text/gbbig5_convert.h"
#include "text/character_form.h"
#include "ui/form_closing.h"
#include "ui/game_tick.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "ui/item_info_hook.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/school_texts.h"

// These pointers start null. OpenRaceWindow and OpenPrizeWindow pass them to EnsureHeldForm,
// except RoleChoiceWindow, which has no opener here but is compared in Tdov_SelectNpcRole::Leave
// and released with the rest.
Tgk_WugonRaceForm* WugonRaceWindow = nullptr;
Tgk_WugonHistoryForm* WugonHistoryWindow = nullptr;
Tgk_PrizeForm* PrizeWindow = nullptr;
Tgk_FactionRaceForm* FactionRaceWindow = nullptr;
Tgk_FactionHistoryForm* FactionHistoryWindow = nullptr;
Tdov_NpcRaceForm* NpcRaceWindow = nullptr;
Tdov_SelectNpcRole* RoleChoiceWindow = nullptr;

namespace {

constexpr const char* kPickItem = "请点选查询项目";
constexpr const char* kAskPlayer = "请输入玩家姓名";
constexpr const char* kAskEdition = "请输入查询届数";
constexpr const char* kNoMoreMatches = "已无赛程";
constexpr const char* kFactionNoMoreMatches = "比赛正在进行或已无赛程";

// Without a MessageLog the notice is dropped silently.
void RaceNotice(const std::string& text, int kind = 0) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

// All commands of these windows pass through here. sub selects the question and data is its
// payload, built from Byte, Word and raw names; without a sender nothing goes out.
void SendContest(uint8_t sub, const std::string& data) {
  if (GameSender != nullptr) GameSender->SendContestCommand(sub, data);
}

// Keeps the low 8 bits. The count-and-character constructor is needed so that a value of 0 still
// gives a string of length 1 rather than an empty one.
std::string Byte(int32_t v) { return std::string(1, static_cast<char>(static_cast<uint8_t>(v))); }
// Low byte first, the order AnswerReader::U16 reads: 300 is 0x012C and becomes 2C 01. Bits above
// the sixteenth are dropped.
std::string Word(uint32_t v) { return Byte(static_cast<int32_t>(v & 0xFF)) + Byte(static_cast<int32_t>((v >> 8) & 0xFF)); }

// Takes screen coordinates and counts all four edges as inside, so the hover areas match the
// inclusive tests in ItemAt and RoleAt.
bool MouseIn(int32_t l, int32_t t, int32_t r, int32_t b) {
  if (GameMenuHandler == nullptr) return false;
  const int32_t x = GameMenuHandler->MouseX, y = GameMenuHandler->MouseY;
  return x >= l && x <= r && y >= t && y <= b;
}

// The player-name prompt: a non-empty name confirmed is sent.
void AskPlayerName(std::function<void(const std::string&)> send) {
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskText(
      kAskPlayer,
      [send = std::move(send)](DialogContext, bool ok, const std::string& name) {
        // The prompt answers later, so send is moved into the callback and must not refer to
        // locals of the caller. Cancelling and confirming an empty name both end without a
        // command.
        if (ok && !name.empty()) send(name);
      },
      nullptr);
}

// The edition prompt (no maximum): a number above 0 confirmed is sent.
void AskEdition(std::function<void(int32_t)> send) {
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      kAskEdition, 0,
      [send = std::move(send)](DialogContext, bool ok, int32_t edition) {
        if (ok && edition > 0) send(edition);
      },
      nullptr);
}

// Reads the answers' fields without ever reading past the end: a field that
// is not there ends the lines where it is.
struct AnswerReader {
  // A view, not a copy: the string handed to the reader must outlive it. The Show methods meet
  // this by reading from their own parameter.
  std::string_view Data;
  size_t At = 0;
  // At moves forward only after a length check, so it stays at or below Data.size() and this
  // unsigned subtraction cannot wrap.
  size_t Left() const { return Data.size() - At; }
  // One length byte, then that many bytes of text: 03 61 62 63 gives "abc" and moves At by 4. A
  // length of 0 is a valid empty name, different from nullopt. On failure At stays put, so another
  // kind of field can still be tried.
  std::optional<std::string> Name() {
    if (Left() < 1) return std::nullopt;
    // The cast to uint8_t keeps lengths from 128 up positive where char is signed.
    const size_t n = static_cast<uint8_t>(Data[At]);
    if (Left() < 1 + n) return std::nullopt;
    std::string s(Data.substr(At + 1, n));
    At += 1 + n;
    return s;
  }
  std::optional<double> Time() {
    if (Left() < 8) return std::nullopt;
    double v = 0;
    // Copied rather than cast, because the field can start at any offset and a double read through
    // a misaligned pointer is undefined. The bytes are taken in the machine's own order.
    std::memcpy(&v, Data.data() + At, sizeof v);
    At += 8;
    return v;
  }
  std::optional<uint8_t> U8() {
    if (Left() < 1) return std::nullopt;
    return static_cast<uint8_t>(Data[At++]);
  }
  std::optional<uint16_t> U16() {
    if (Left() < 2) return std::nullopt;
    // Low byte first: 2C 01 reads as 300. Both bytes are made unsigned before they are joined, or
    // a low byte from 0x80 up could fill the high half with ones.
    const auto v = static_cast<uint16_t>(static_cast<uint8_t>(Data[At]) | static_cast<uint8_t>(Data[At + 1]) << 8);
    At += 2;
    return v;
  }
  // For trailing fields that carry no length byte. It empties the reader, so reads after it find
  // nothing.
  std::string Rest() {
    std::string s(Data.substr(At));
    At = Data.size();
    return s;
  }
};

std::string TimeText(double t) { return "  " + DateTimeToText(t); }

std::string WinLoss(int32_t wins, int32_t losses) {
  return "  " + std::to_string(wins) + " 胜 " + std::to_string(losses) + " 负";
}

// The schedule lines after the heading: "对手 " + name, then every time.
// The faction window counts a negative time as none, too.
void ScheduleLines(std::vector<std::string>& lines, const std::string& data, bool faction) {
  AnswerReader r{data};
  const auto name = r.Name();
  if (!name) return;
  lines.push_back("对手 " + *name);
  // Each successful read consumes eight bytes, so the loop ends once fewer than eight are left. A
  // time that counts as none adds its line and the loop goes on to the next one.
  while (const auto t = r.Time()) {
    if (*t == 0 || (faction && *t < 0)) {
      lines.emplace_back(faction ? kFactionNoMoreMatches : kNoMoreMatches);
      continue;
    }
    lines.emplace_back("预计比赛时间");
    lines.push_back(TimeText(*t));
  }
}

// The layout is the player's name with a length byte, a time, then the opponent's name without a
// length byte, running to the end. The opponent is therefore read by Rest, and only when the time
// announces a match.
void PlayerScheduleLines(std::vector<std::string>& lines, const std::string& data, bool faction) {
  AnswerReader r{data};
  const auto name = r.Name();
  if (!name) return;
  lines.push_back("选手 " + *name);
  const auto t = r.Time();
  if (!t) return;
  if (faction ? *t > 0 : *t != 0) {
    lines.push_back("对手 " + r.Rest());
    lines.emplace_back("预计比赛时间");
    lines.push_back(TimeText(*t));
  } else {
    lines.emplace_back(faction ? kFactionNoMoreMatches : kNoMoreMatches);
  }
}

// "  " + each name to the end.
void NameLines(std::vector<std::string>& lines, AnswerReader& r, const char* prefix) {
  while (const auto name = r.Name()) lines.push_back(prefix + *name);
}

// The heading, "比赛成绩"-style: first round from bytes 1 and 2; when exactly
// four bytes follow the name, the final from bytes 3 and 4.
void RoundResultLines(std::vector<std::string>& lines, AnswerReader& r) {
  const std::string rest = r.Rest();
  if (rest.size() < 2) return;
  lines.emplace_back("初赛");
  // For the bytes 03 01 02 02 this line shows 3 wins and 1 loss, and the final below shows 2 and
  // 2.
  lines.push_back(WinLoss(static_cast<uint8_t>(rest[0]), static_cast<uint8_t>(rest[1])));
  if (rest.size() != 4) return;
  lines.emplace_back("决赛");
  lines.push_back(WinLoss(static_cast<uint8_t>(rest[2]), static_cast<uint8_t>(rest[3])));
}

// names is a run of length-prefixed names in rank order; the rank shown is the position in that
// run. At most the first most names are listed.
void EditionLines(std::vector<std::string>& lines, uint16_t held, uint16_t edition, const std::string& names,
                  size_t most) {
  lines.clear();
  lines.push_back("比赛已举办 " + std::to_string(held) + " 届");
  lines.push_back(" 第 " + std::to_string(edition) + " 届 比赛成绩");
  AnswerReader r{names};
  // With SIZE_MAX as the limit the condition holds for every n, and the loop ends through the
  // break when the names run out.
  for (size_t n = 1; n <= most; ++n) {
    const auto name = r.Name();
    if (!name) break;
    lines.push_back("   " + std::to_string(n) + " " + *name);
  }
}

void StopOwnCharacter() {
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) MapCharacters->OwnMan->StopHere();
}

}  // namespace

// ---- the shared query window ----------------------------------------------

RaceQueryForm::RaceQueryForm(std::vector<std::string> items, int32_t itemsTop, int32_t linesTop)
    : Items(std::move(items)), ItemsTop(itemsTop), LinesTop(linesTop) {
  // Every query window shares this frame; subclasses supply just the items, the two vertical
  // offsets and the titles.
  SetBounds(250, 80, 300, 400);
  PicId = WidgetPicIndex("ash004");
  Enabled = 1;
  auto* close = new Tgk_CloseButton(this);
  close->SetBounds(264, 16, 16, 16);
  close->PicId = WidgetPicIndex("cls002");
  close->OnClick = [this] {
    // The click acts only while the handler holds this window as its ModalForm, so it cannot end
    // the modal state of another window.
    if (GameMenuHandler != nullptr && GameMenuHandler->ModalForm == this) GameMenuHandler->SetModal(false, this);
  };
  // Starts hidden; Focus is what brings the window up.
  SetVisible(false);
}

// Rows are 20 px apart but 16 px high with both edges included, so a press in the gap between two
// rows hits nothing. With ItemsTop at 80, item 1 covers 100 to 116 below the window's top.
int32_t RaceQueryForm::ItemAt(int32_t x, int32_t y) const {
  const int32_t rx = x - Left, ry = y - Top;
  for (size_t i = 0; i < Items.size(); ++i) {
    const int32_t top = ItemsTop + 20 * static_cast<int32_t>(i);
    // 8 px per byte of the item text plus 2, measured from x 60. Paint computes the same width for
    // the hover colour; change both together, or the highlighted area and the pressed area drift
    // apart.
    const int32_t right = 62 + 8 * static_cast<int32_t>(Items[i].size());
    if (rx >= 60 && rx <= right && ry >= top && ry <= top + 16) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t RaceQueryForm::LineAdvance(const std::string& line) {
  // Rounds up by integer division: 26 bytes give 51 / 26 = 1 row or 18 px, 27 bytes give 52 / 26 =
  // 2 rows or 36 px. An empty line gives 0, so the next line is drawn at the same height.
  return 18 * ((static_cast<int32_t>(line.size()) + 25) / 26);
}

void RaceQueryForm::Focus() {
  Visible = 1;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
}

// The base class handles the press first, then a hit item goes to the subclass through PressItem
// with its index in Items. The order of Items in each constructor is thus tied to the cases of its
// PressItem.
void RaceQueryForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Form::MouseDown(shift, x, y);
  const int32_t item = ItemAt(x, y);
  if (item >= 0) PressItem(item);
}

bool RaceQueryForm::HitTest(int32_t mx, int32_t my) {
  // Without a picture there are no pixels to ask, so the base class decides.
  if (PicId < 0 || WidgetPics == nullptr) return Tgk_Form::HitTest(mx, my);
  return WidgetPics->IsOpaqueAt(PicId, mx - Left, my - Top);
}

void RaceQueryForm::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  for (const TitleLine& t : Titles())
    DrawWidgetText(target, {2, Left + t.X, Top + t.Y, 0, 0xF800, 0, 192, 18, t.Text, true});
  for (size_t i = 0; i < Items.size(); ++i) {
    const int32_t top = Top + ItemsTop + 20 * static_cast<int32_t>(i);
    const int32_t width = 8 * static_cast<int32_t>(Items[i].size()) + 2;
    // Hover is worked out afresh from the mouse position on each paint; no state is kept for it.
    const bool hovered = MouseIn(Left + 60, top, Left + 60 + width, top + 16);
    DrawWidgetText(target, {0, Left + 60, top, 0, hovered ? 31 : 0x0841, hovered ? 0x07E0 : 0, width, 18, Items[i],
                            !hovered});
  }
  int32_t y = Top + LinesTop;
  for (const std::string& line : Lines) {
    DrawWidgetText(target, {0, Left + 60, y, 0, 31, 0, 256, 18, line, true});
    // Lines can take several rows, so y is summed up instead of being computed from the line's
    // index.
    y += LineAdvance(line);
  }
}

// ---- martial-arts tournament ------------------------------------------------

Tgk_WugonRaceForm::Tgk_WugonRaceForm()
    : RaceQueryForm({"本身赛程预定时间", "玩家下一场比赛对手及时间", "玩家比赛成绩", "晋级前八强名单"}, 80, 170) {}

std::vector<RaceQueryForm::TitleLine> Tgk_WugonRaceForm::Titles() const { return {{kPickItem, 40, 40}}; }

void Tgk_WugonRaceForm::Open(uint8_t kind) {
  RaceKind = kind;
  // Clears the answer of the previously chosen kind, which would otherwise stand under the new one
  // until a reply arrives.
  Lines.clear();
  Focus();
}

void Tgk_WugonRaceForm::PressItem(int32_t item) {
  // Taken by value now, because the prompt callbacks below run later, when RaceKind may have
  // changed. The captured copy also keeps them independent of the window itself.
  const std::string kind = Byte(RaceKind);
  // The question codes do not follow the item order: item 2 sends code 4 and item 3 sends code 3.
  switch (item) {
    case 0: SendContest(3, kind + Byte(1)); return;
    case 1: AskPlayerName([kind](const std::string& n) { SendContest(3, kind + Byte(2) + n); }); return;
    case 2: AskPlayerName([kind](const std::string& n) { SendContest(3, kind + Byte(4) + n); }); return;
    case 3: SendContest(3, kind + Byte(3)); return;
    default: return;
  }
}

// Like the other Show methods of this class, it replaces the lines without focusing the window. If
// the name is cut off, the heading stands alone.
void Tgk_WugonRaceForm::ShowOwnSchedule(const std::string& data) {
  Lines = {"个人预定赛程"};
  ScheduleLines(Lines, data, false);
}

void Tgk_WugonRaceForm::ShowPlayerSchedule(const std::string& data) {
  Lines = {"玩家赛程"};
  PlayerScheduleLines(Lines, data, false);
}

void Tgk_WugonRaceForm::ShowTopEight(const std::string& data) {
  Lines = {"前八强名单"};
  AnswerReader r{data};
  NameLines(Lines, r, "  ");
}

void Tgk_WugonRaceForm::ShowResults(const std::string& data) {
  Lines = {"比赛成绩"};
  AnswerReader r{data};
  const auto name = r.Name();
  if (!name) return;
  Lines.push_back("选手 " + *name);
  RoundResultLines(Lines, r);
}

Tgk_WugonHistoryForm::Tgk_WugonHistoryForm() : RaceQueryForm({"查询历届成绩"}, 80, 170) {}

std::vector<RaceQueryForm::TitleLine> Tgk_WugonHistoryForm::Titles() const { return {{kPickItem, 40, 40}}; }

void Tgk_WugonHistoryForm::PressItem(int32_t item) {
  if (item != 0) return;
  AskEdition([](int32_t edition) {
    // Read when the number is confirmed, not when the item is pressed. A HeroBoard other than 0
    // adds a third byte; with 0 or no OwnRole the payload is just the two bytes of the edition.
    const uint8_t last = OwnRole != nullptr ? OwnRole->HeroBoard : 0;
    SendContest(4, Word(static_cast<uint32_t>(edition)) + (last != 0 ? Byte(last) : std::string()));
  });
}

void Tgk_WugonHistoryForm::ShowEdition(uint16_t held, uint16_t edition, const std::string& names) {
  EditionLines(Lines, held, edition, names, SIZE_MAX);
  // The answer itself brings the window to the front, unlike the schedule and result answers of
  // the race windows.
  Focus();
}

// ---- faction tournament -----------------------------------------------------

Tgk_FactionRaceForm::Tgk_FactionRaceForm()
    : RaceQueryForm({"本身赛程预定时间", "玩家下一场比赛对手及时间", "玩家比赛成绩"}, 110, 200) {}

std::vector<RaceQueryForm::TitleLine> Tgk_FactionRaceForm::Titles() const {
  return {{FactionName + "门派竞技", 40, 40}, {kPickItem, 40, 70}};
}

void Tgk_FactionRaceForm::Open(uint16_t factionId) {
  FactionId = factionId;
  // Looked up once and kept, since Titles needs the name on every paint.
  FactionName = school_texts::FactionName(factionId);
  Lines.clear();
  Focus();
}

void Tgk_FactionRaceForm::PressItem(int32_t item) {
  // A copy for the prompt callbacks, which may run after the window has moved on to another
  // faction.
  const std::string faction = Word(FactionId);
  switch (item) {
    case 0:
      // The own schedule exists only for the player's own faction, so a mismatch is answered
      // locally and nothing is sent. The other two items ask about a named player and are open to
      // every faction.
      if (OwnRole == nullptr || OwnRole->GetFactionId() != FactionId) {
        RaceNotice("门派不符合");
        return;
      }
      SendContest(7, faction + Byte(1));
      return;
    case 1: AskPlayerName([faction](const std::string& n) { SendContest(7, faction + Byte(2) + n); }); return;
    case 2: AskPlayerName([faction](const std::string& n) { SendContest(7, faction + Byte(3) + n); }); return;
    default: return;
  }
}

void Tgk_FactionRaceForm::ShowOwnSchedule(const std::string& data) {
  Lines = {"个人预定赛程"};
  ScheduleLines(Lines, data, true);
}

void Tgk_FactionRaceForm::ShowPlayerSchedule(const std::string& data) {
  Lines = {"玩家赛程"};
  PlayerScheduleLines(Lines, data, true);
}

void Tgk_FactionRaceForm::ShowResults(const std::string& data) {
  Lines = {"比赛成绩"};
  AnswerReader r{data};
  const auto name = r.Name();
  if (!name) return;
  Lines.push_back("选手 " + *name);
  const std::string rest = r.Rest();
  if (rest.size() < 2) return;
  // Reads a missing byte as 0, so a three-byte answer adds 0 to the losses.
  const auto b = [&rest](size_t i) { return i < rest.size() ? static_cast<uint8_t>(rest[i]) : uint8_t{0}; };
  // Both rounds summed, each sum kept within a byte.
  const bool oneRound = rest.size() == 2;
  // For 03 01 02 02 the single line shows 3 + 2 = 5 wins and 1 + 2 = 3 losses. The cast wraps at
  // 256, so 200 + 100 would show as 44.
  const auto wins = static_cast<uint8_t>(oneRound ? b(0) : b(0) + b(2));
  const auto losses = static_cast<uint8_t>(oneRound ? b(1) : b(1) + b(3));
  Lines.push_back(WinLoss(wins, losses));
}

Tgk_FactionHistoryForm::Tgk_FactionHistoryForm() : RaceQueryForm({"查询历届成绩"}, 110, 200) {}

std::vector<RaceQueryForm::TitleLine> Tgk_FactionHistoryForm::Titles() const {
  return {{FactionName + "英雄榜", 40, 40}, {kPickItem, 40, 70}};
}

void Tgk_FactionHistoryForm::PressItem(int32_t item) {
  if (item != 0) return;
  const uint16_t faction = FactionId;
  AskEdition([faction](int32_t edition) { SendContest(8, Word(faction) + Word(static_cast<uint32_t>(edition))); });
}

void Tgk_FactionHistoryForm::ShowEdition(uint16_t factionId, uint16_t held, uint16_t edition,
                                         const std::string& names) {
  // Stored for the next question: PressItem sends this id along with the edition asked for.
  FactionId = factionId;
  FactionName = school_texts::FactionName(factionId);
  EditionLines(Lines, held, edition, names, factionId == 23 ? 7 : 1);
  Focus();
}

// ---- NPC-team tournament queries --------------------------------------------

Tdov_NpcRaceForm::Tdov_NpcRaceForm() : RaceQueryForm({"查询自己团队的比赛成员", "查询其他团队的比赛成员"}, 80, 170) {}

std::vector<RaceQueryForm::TitleLine> Tdov_NpcRaceForm::Titles() const { return {{kPickItem, 50, 40}}; }

// Unlike the Open of the other query windows, this one also makes the window modal and halts the
// player's character.
void Tdov_NpcRaceForm::Open() {
  Lines.clear();
  StopOwnCharacter();
  Focus();
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, this);
}

void Tdov_NpcRaceForm::PressItem(int32_t item) {
  if (item == 0) {
    SendContest(13, Byte(5));
    return;
  }
  if (item != 1 || SharedTextPrompt == nullptr) return;
  // Does not go through AskPlayerName, because its callback has work to do even when the prompt is
  // cancelled.
  SharedTextPrompt->AskText(
      kAskPlayer,
      [](DialogContext, bool ok, const std::string& name) {
        // Placed before the check, so the character stops whether the prompt was confirmed or
        // cancelled.
        StopOwnCharacter();
        if (ok && !name.empty()) SendContest(13, Byte(6) + name);
      },
      nullptr);
}

namespace {

// "比赛队伍" + team, one time when bytes remain, then the members.
void TeamScheduleLines(std::vector<std::string>& lines, const std::string& data, bool other) {
  AnswerReader r{data};
  const auto team = r.Name();
  if (!team) return;
  lines.push_back("比赛队伍" + *team);
  // Eight or more bytes after the team name are taken as a time. With fewer, the failed read
  // leaves the position unchanged and NameLines below reads them as members.
  if (const auto t = r.Time()) {
    if (*t == 0) {
      lines.emplace_back(kNoMoreMatches);
    } else {
      lines.emplace_back("预计比赛时间");
      lines.push_back(TimeText(*t));
      if (other) lines.emplace_back(" ");
    }
  }
  NameLines(lines, r, "队员: ");
}

}  // namespace

void Tdov_NpcRaceForm::ShowOwnSchedule(const std::string& data) {
  Lines = {"个人预定赛程"};
  TeamScheduleLines(Lines, data, false);
}

void Tdov_NpcRaceForm::ShowOtherSchedule(const std::string& data) {
  Lines = {"其他玩家赛程"};
  TeamScheduleLines(Lines, data, true);
}

void Tdov_NpcRaceForm::ShowTopEight(const std::string& data) {
  Lines = {"前八强名单"};
  AnswerReader r{data};
  NameLines(Lines, r, "  ");
}

void Tdov_NpcRaceForm::ShowResults(const std::string& data) {
  Lines = {"比赛成绩"};
  AnswerReader r{data};
  const auto team = r.Name();
  if (!team) return;
  Lines.push_back("队伍名称" + *team);
  RoundResultLines(Lines, r);
}

void Tdov_NpcRaceForm::ShowMembers(const std::string& data) {
  Lines = {"团队的成员"};
  AnswerReader r{data};
  NameLines(Lines, r, "队员: ");
}

void Tdov_NpcRaceForm::ShowTeam(const std::string& data) {
  Lines = {"队伍名称"};
  AnswerReader r{data};
  NameLines(Lines, r, "队员: ");
}

void Tdov_NpcRaceForm::ShowEditions(const std::string& data) {
  AnswerReader r{data};
  const auto held = r.U16();
  const auto second = r.U16();
  // Both numbers are checked before Lines is touched, so a cut-off answer leaves the previous
  // lines standing. The other Show methods replace the lines first.
  if (!held || !second) return;
  // The second number is the edition the list below belongs to.
  Lines = {"已经办 " + std::to_string(*held) + "几届", "  第" + std::to_string(*second) + "几届"};
  // Without names the list heading is left out as well.
  if (r.Left() == 0) return;
  Lines.emplace_back("前八强名单");
  NameLines(Lines, r, "队员: ");
}

// ---- prizes ------------------------------------------------------------------

const std::array<std::array<uint16_t, 30>, 3> TournamentPrizeItems{{
    {12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031, 13061, 11197, 11198, 18136, 18137},
    {12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135},
    {12169, 11172, 12171, 14089, 15113, 12173, 11174, 12175, 27171, 18110, 13099, 11193, 11194, 18132, 18133,
     14830, 15830, 12844, 18836, 12845, 12846, 11835, 27845, 13830, 11836, 11837, 11838, 18837, 18838, 12847},
}};

bool IsTournamentPrizeItem(uint16_t itemId) {
  // Unfilled slots of the table hold 0, so without this check an id of 0 would be found in the
  // first two grades.
  if (itemId == 0) return false;
  // Searches all 30 slots of each grade, also those past the first 15 that FillPrizes does not
  // offer.
  for (const auto& grade : TournamentPrizeItems)
    if (std::find(grade.begin(), grade.end(), itemId) != grade.end()) return true;
  return false;
}

void Tgk_PrizeImage::SetItem(uint16_t item) {
  PicId = item;
  // Empty must change together with PicId: SendChoice tests this flag, not the id.
  Empty = item == 0 ? 1 : 0;
}

void Tgk_PrizeImage::Paint(Surface& target) {
  if (Item() == 0 || Dragging) return;
  const WidgetPoint p = ScreenPos();
  if (WidgetPics != nullptr) WidgetPics->DrawIcon(target, p.x, p.y, Item(), 0, true);
  // The rest time is checked while painting, so the information opens on the first frame after
  // more than 400 ms.
  if (!Hovered || TicksSince(HoverStart) <= 400) return;
  // Cleared before the hook runs, so one hover opens the information once instead of on each
  // frame; the next MouseEnter starts a new wait.
  Hovered = false;
  uint16_t index = 0;
  const uint8_t durability = GetItemRecord(Item(), index).FullValue();
  if (ShowItemInfoHook) ShowItemInfoHook(Item(), 0, durability, p.x, p.y);
}

void Tgk_PrizeImage::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  // A repeated enter during a hover must not restart the clock, or the 400 ms might never be
  // reached.
  if (Hovered) return;
  HoverStart = FrameNow;
  Hovered = true;
}

void Tgk_PrizeImage::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  Hovered = false;
  if (HideItemInfoHook) HideItemInfoHook();
}

void Tgk_PrizeImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Image::MouseDown(shift, x, y);
  // A press ends the wait, so the information does not pop up in the middle of a click or drag.
  Hovered = false;
}

Tgk_PrizeForm::Tgk_PrizeForm() {
  SetBounds(140, 60, 511, 413);
  PicId = WidgetPicIndex(IsSimplifiedChinese(0) ? "gif001s" : "gif001");
  Enabled = 1;
  // All icons share this handler, so an item can be dropped between candidates and places in
  // either direction, or within one group.
  const auto drop = [this](Tgk_Image* dragged, HoverObject* target) { SwapImages(dragged, target); };
  for (int32_t c = 0; c < 6; ++c)
    for (int32_t r = 0; r < 3; ++r) {
      auto* img = new Tgk_PrizeImage(this);
      img->SetBounds(128 + 40 * c, 91 + 40 * r, 36, 36);
      // Images are numbered down the columns: column 2, row 1 is number 7 and stands at (208,
      // 131). The places continue the tags with 18 to 20.
      img->Tag = 3 * c + r;
      img->OnDrop = drop;
      CandidateImages[static_cast<size_t>(3 * c + r)] = img;
    }
  for (int32_t p = 0; p < 3; ++p) {
    auto* img = new Tgk_PrizeImage(this);
    img->SetBounds(118 + 40 * p, 275, 36, 36);
    img->Tag = 18 + p;
    img->OnDrop = drop;
    PlaceImages[static_cast<size_t>(p)] = img;
  }
  SendButton = new Tgk_Button(this);
  SendButton->SetBounds(102, 337, 97, 30);
  SendButton->SetPicture("gif002");
  SendButton->OnClick = [this] { SendChoice(); };
  CloseButton = new Tgk_ModalButton(this);
  CloseButton->SetBounds(316, 337, 97, 30);
  CloseButton->SetPicture("gif003");
  // Puts every new icon into the empty, locked state before the window can be shown.
  ClearImages();
  SetVisible(false);
}

void Tgk_PrizeForm::ClearImages() {
  for (Tgk_PrizeImage* img : CandidateImages) img->SetItem(0);
  for (Tgk_PrizeImage* img : PlaceImages) img->SetItem(0);
}

// Writes just the images it has an item for and leaves the others as they were, so a refill needs
// ClearImages first. With grade 1 and no ids, the places get 12020, 11025 and 12021, and the other
// twelve prizes fill two candidate rows starting with 14013.
void Tgk_PrizeForm::FillPrizes(uint8_t grade, const std::vector<uint16_t>& ids) {
  if (grade < 1 || grade > 3) return;
  const auto& table = TournamentPrizeItems[grade - 1];
  constexpr size_t kUsed = 15;
  std::array<bool, kUsed> placed{};
  if (ids.empty()) {
    for (size_t p = 0; p < 3; ++p) {
      PlaceImages[p]->SetItem(table[p]);
      placed[p] = true;
    }
  } else {
    size_t place = 0;
    // place advances only on a match, so an id outside the grade leaves no gap. With grade 1 and
    // the ids 11025, 9, 12020, the first place gets 11025, the second 12020, and the third is not
    // written.
    for (uint16_t id : ids) {
      if (place == 3) break;
      for (size_t k = 0; k < kUsed; ++k)
        if (!placed[k] && table[k] == id && id != 0) {
          placed[k] = true;
          PlaceImages[place++]->SetItem(id);
          break;
        }
    }
  }
  // The rest in table order, row by row, six to a row.
  size_t next = 0;
  for (size_t k = 0; k < kUsed && next < Candidates; ++k) {
    if (placed[k] || table[k] == 0) continue;
    // Filled along the rows although the images are numbered down the columns: next = 7 gives row
    // 1, column 1, which Candidate turns into image 4.
    const auto row = static_cast<int32_t>(next / 6), column = static_cast<int32_t>(next % 6);
    Candidate(column, row)->SetItem(table[k]);
    ++next;
  }
}

void Tgk_PrizeForm::SwapImages(Tgk_Image* dragged, HoverObject* target) {
  auto* a = dynamic_cast<Tgk_PrizeImage*>(dragged);
  auto* b = dynamic_cast<Tgk_PrizeImage*>(target);
  // The casts give null when the drop lands on something other than a prize icon, and such a drop
  // changes nothing.
  if (a == nullptr || b == nullptr || a == b) return;
  // Item and lock change sides as a pair. Dropping onto an empty icon is therefore a move: the
  // source becomes empty and locked.
  std::swap(a->PicId, b->PicId);
  std::swap(a->Empty, b->Empty);
}

void Tgk_PrizeForm::SendChoice() {
  // Nothing is sent until all three places are filled; the window stays open so the player can go
  // on arranging.
  for (const Tgk_PrizeImage* img : PlaceImages)
    if (img->Empty) {
      RaceNotice("请设定前三顺位奖品");
      return;
    }
  std::string data;
  // Six bytes, first place first, each id with its low byte in front: 12020 is 0x2EF4 and goes out
  // as F4 2E.
  for (const Tgk_PrizeImage* img : PlaceImages) data += Word(img->Item());
  SendContest(6, data);
  if (GameMenuHandler != nullptr)
    GameMenuHandler->QueueHide(this);
  else
    SetVisible(false);
}


void Tgk_PrizeForm::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, false);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x4208);
}

Tgk_PrizeForm* OpenPrizeWindow() { return EnsureHeldForm(PrizeWindow); }

// ---- NPC-team role choice ------------------------------------------------------

const std::array<uint16_t, 36> NpcRoleSprites{
    10178, 10369, 10534, 10177, 10071, 10101, 10328, 10515, 10114, 10330, 10366, 10021,
    10390, 10533, 10102, 10009, 10086, 10532, 10233, 10506, 10241, 10066, 10398, 10066,
    10140, 10416, 10240, 10216, 10217, 10171, 10359, 10155, 10411, 10134, 10157, 10358};

namespace {

// Roles count from 1 and the table from 0. A role outside 1 to 36 gives an empty name, so callers
// need no range check of their own.
std::string RoleName(int32_t role) {
  if (role < 1 || role > Tdov_SelectNpcRole::Roles) return {};
  return HeroTableNames[static_cast<size_t>(role - 1)];
}

std::string RoleSkill(int32_t role) {
  if (role < 1 || role > Tdov_SelectNpcRole::Roles) return {};
  return HeroTableArts[static_cast<size_t>(role - 1)];
}

// The page arrows stand at fixed screen positions.
constexpr Rect kUpArrow{640, 140, 665, 165};
constexpr Rect kDownArrow{640, 380, 665, 405};
bool InRect(const Rect& r, int32_t x, int32_t y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

}  // namespace

Tdov_SelectNpcRole::Tdov_SelectNpcRole() {
  SetBounds(100, 60, 599, 422);
  PicId = WidgetPicIndex("merc02");
  Enabled = 1;
  // The countdown runs from construction, not from ShowChoice, so a window created early has
  // already used up part of its time.
  OpenTick = FrameNow;
  FigureTick = FrameNow;
  const std::array<std::pair<const char*, int32_t>, 2> buttons{{{"saf001", 165}, {"saf002", 365}}};
  for (const auto& [pic, x] : buttons) {
    auto* b = new Tgk_Button(this);
    b->SetBounds(x, 350, 56, 30);
    b->SetPicture(pic);
    // Both buttons do the same: they leave. The role itself is reported by each press in
    // MouseDown.
    b->OnClick = [this] { Leave(); };
  }
  SetVisible(false);
}

void Tdov_SelectNpcRole::ShowChoice() {
  Visible = 1;
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

// The command goes out first, while the window certainly still exists. When the global points
// here, CloseModalHeldForm may free the object, so no member may be used after it; otherwise just
// the modal state is ended.
void Tdov_SelectNpcRole::Leave() {
  SendContest(19, std::string());
  Tdov_SelectNpcRole* self = this;
  if (RoleChoiceWindow == self) {
    CloseModalHeldForm(RoleChoiceWindow);
    return;
  }
  if (GameMenuHandler != nullptr && GameMenuHandler->ModalForm == self) GameMenuHandler->SetModal(false, self);
}

int32_t Tdov_SelectNpcRole::SecondsLeft() const {
  // Whole seconds are cut off, so at 44,999 ms one second is still left and at 45,000 ms none.
  const auto s = static_cast<int32_t>(TicksSince(OpenTick) / 1000);
  return s >= 45 ? 0 : 45 - s;
}

int32_t Tdov_SelectNpcRole::RoleAt(int32_t x, int32_t y) const {
  const int32_t rx = x - Left, ry = y - Top;
  for (int32_t i = 1; i <= RolesPerPage; ++i) {
    // Row 3 on page 2 is role 9 * 1 + 3 = 12 and covers 155 to 171 below the window's top. Rows
    // are 25 px apart and 16 px high, and the width is 16 px per byte of the name.
    const int32_t role = RolesPerPage * (Page - 1) + i;
    const auto width = static_cast<int32_t>(RoleName(role).size());
    if (rx >= 80 && rx <= 80 + 16 * width && ry >= 80 + 25 * i && ry <= 96 + 25 * i) return role;
  }
  return 0;
}

void Tdov_SelectNpcRole::RebuildTakenRoles() {
  TakenRoles.clear();
  if (GameScene == nullptr || MapCharacters == nullptr) return;
  for (size_t e = 0; e < 5; ++e) {
    const auto& entry = GameScene->TeamRoleTable[e];
    if (entry.Role == 0 || entry.Id == 0) continue;
    const Tgk_Man* man = MapCharacters->GetById(entry.Id);
    // Team mates who are not on this map are skipped, as is the player, whose own choice must not
    // count as taken.
    if (man == nullptr || man == MapCharacters->OwnMan) continue;
    // Kept as decimal text, so MouseDown converts Chosen the same way before it searches the list.
    TakenRoles.push_back(std::to_string(entry.Role));
  }
}

void Tdov_SelectNpcRole::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Form::MouseDown(shift, x, y);
  // The arrows are tested in plain screen coordinates, while RoleAt subtracts the window's
  // position. Moving the window would shift the role rows but not the arrows.
  if (InRect(kDownArrow, x, y)) {
    // Wraps around in both directions: page 4 gives 4 % 4 + 1 = 1, and going up from page 1 leads
    // to page 4.
    Page = Page % Pages + 1;
  } else if (InRect(kUpArrow, x, y)) {
    Page = Page == 1 ? Pages : Page - 1;
  } else if (const int32_t role = RoleAt(x, y); role != 0) {
    Chosen = role;
  }
  // Every press reports the choice, 0 while nothing is chosen.
  if (Solo && Chosen >= 34 && Chosen <= 36) {
    RaceNotice("个人赛不能使用此角色");
    return;
  }
  SendContest(15, Byte(Chosen));
  const std::string chosen = std::to_string(Chosen);
  // The list dates from the last Paint. The notice merely informs: the choice has already been
  // sent above, and the server's view may be newer.
  if (std::find(TakenRoles.begin(), TakenRoles.end(), chosen) != TakenRoles.end()) RaceNotice("此角色已有人使用");
}

void Tdov_SelectNpcRole::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  const int32_t upPic = WidgetPicIndex("map013"), downPic = WidgetPicIndex("map014");
  if (WidgetPics != nullptr) {
    if (upPic >= 0) WidgetPics->DrawPic(upPic, target, kUpArrow.left, kUpArrow.top, true);
    if (downPic >= 0) WidgetPics->DrawPic(downPic, target, kDownArrow.left, kDownArrow.top, true);
  }
  DrawWidgetText(target, {0, 586, 155, 0, 0xFFFF, 0, 40, 12, std::to_string(Page) + "/4", true});
  DrawWidgetText(target, {2, Left + 240, Top + 50, 0, 0xFFE0, 0, 168, 20, "QuenkarOstrel大对决", true});
  if (Chosen != 0) {
    DrawWidgetText(target, {2, 390, 170, 0, 0x07E0, 0, 200, 24, RoleName(Chosen), true});
    DrawWidgetText(target, {2, 460, 340, 0, 0xFD55, 0, 200, 24, RoleSkill(Chosen), true});
    DrawWidgetText(target, {0, 400, 320, 0, 0xFD55, 0, 80, 16, "比武特技", true});
  }
  const int32_t left = SecondsLeft();
  char seconds[8];
  std::snprintf(seconds, sizeof seconds, "%02d", static_cast<int>(left));
  DrawWidgetText(target, {0, 570, 410, 0, 0xFFE0, 0, 120, 16, std::string("剩余: ") + seconds + "秒", true});
  // Refreshed on each paint because the team table and the characters on the map can change while
  // the window is open.
  RebuildTakenRoles();
  if (GameScene != nullptr && MapCharacters != nullptr)
    for (size_t e = 0; e < 5; ++e) {
      const auto& entry = GameScene->TeamRoleTable[e];
      // Turns the role into its row on the current page: on page 2, role 12 gives 12 - 9 = 3.
      // Results outside 1 to 9 belong to another page and are skipped.
      const int32_t row = entry.Role - RolesPerPage * (Page - 1);
      if (entry.Role == 0 || row < 1 || row > RolesPerPage) continue;
      const Tgk_Man* man = MapCharacters->GetById(entry.Id);
      if (man == nullptr || man == MapCharacters->OwnMan) continue;
      DrawWidgetText(target, {0, 250, Top + 80 + 25 * row, 0, 31, 0xFFFF, 120, 12, man->GetName(), false});
    }
  for (int32_t i = 1; i <= RolesPerPage; ++i) {
    const int32_t role = RolesPerPage * (Page - 1) + i;
    const std::string name = RoleName(role);
    const int32_t y = Top + 80 + 25 * i;
    // The same area as in RoleAt, so a name turns red exactly where a press would select it.
    const bool hovered = MouseIn(Left + 80, y, Left + 80 + 16 * static_cast<int32_t>(name.size()), y + 16);
    const bool red = hovered || role == Chosen;
    DrawWidgetText(target, {0, Left + 80, y, 0, red ? 0xF800 : 0xFFE0, 0, 16 * static_cast<int32_t>(name.size()) + 2,
                            12, name, true});
  }
  // The frame advances at most once per paint and only with a role chosen. The tick restarts from
  // the current time, so a long pause is not made up for by skipped frames.
  if (Chosen != 0 && TicksSince(FigureTick) > 150) {
    FigureFrame = (FigureFrame + 1) % 7;  // frames 0..6
    FigureTick = FrameNow;
  }
}

void Tdov_SelectNpcRole::Render(Tgk_MenuHandler& handler) {
  // The display reaches 0 at 45 seconds and stays there for about one more second before the
  // window closes.
  if (Visible && TicksSince(OpenTick) / 1000 >= 46) {
    // The last use of this window: Leave may free it.
    Leave();
    return;
  }
  RenderSelfAndChildren(handler);
}

// ---- opening and closing ---------------------------------------------------------

void OpenWugonRace(uint8_t kind) { EnsureHeldForm(WugonRaceWindow)->Open(kind); }

bool OpenRaceWindow(const std::string& name, int32_t a) {
  if (name == "Tgk_WugonRaceForm") {
    // Falls back to kind 1 when there is no OwnRole or its HeroBoard is 0.
    OpenWugonRace(OwnRole != nullptr && OwnRole->HeroBoard != 0 ? OwnRole->HeroBoard : 1);
    return true;
  }
  if (name == "Tgk_FactionRaceForm") {
    // The faction id travels in two bytes, so a is cut to its low 16 bits.
    EnsureHeldForm(FactionRaceWindow)->Open(static_cast<uint16_t>(a));
    return true;
  }
  if (name == "Tdov_NpcRaceForm") {
    EnsureHeldForm(NpcRaceWindow)->Open();
    return true;
  }
  if (name == "Tgk_WugonHistoryForm") {
    // Shown without clearing, so the lines of the last edition received are still there.
    EnsureHeldForm(WugonHistoryWindow)->Focus();
    return true;
  }
  if (name == "Tgk_FactionHistoryForm") {
    EnsureHeldForm(FactionHistoryWindow)->Focus();
    return true;
  }
  if (name == "Tgk_PrizeForm") {
    OpenPrizeWindow();
    return true;
  }
  return false;
}

void CloseRaceWindows() {
  // Every window pointer declared at the top has to be listed here; a new window needs its own
  // entry, or it would outlive this call.
  FreeHeldForms(WugonRaceWindow, WugonHistoryWindow, PrizeWindow, FactionRaceWindow, FactionHistoryWindow,
                NpcRaceWindow, RoleChoiceWindow);
}
