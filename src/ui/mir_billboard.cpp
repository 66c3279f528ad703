/*
 * Runs two windows that never call each other directly: a press in the menu turns a list position
 * into a byte code for BoardChoiceSender, and a payload handed to ShowRankingBoard later becomes
 * the board. The two open functions create a window, register it with the window manager, store it
 * in its global and only then show it. Each Close hides the window, queues it for freeing and
 * clears the global at once, so the global says whether a window is open, not whether the object
 * still exists.
 */
#include "ui/mir_billboard.h"

#include <algorithm>

#include "res/const_texts.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

std::function<void(uint8_t code)> BoardChoiceSender;
TMir_billboard* BoardMenuWindow = nullptr;
TMir_TenBoard* RankingBoardWindow = nullptr;

namespace {

const char* const kGroupTitles[3] = {"观看十大金榜", "观看十大技能", "各大门派十大高手"};
// CodeOf works from the position in this list and in the trade list below, so reordering or
// inserting a name changes which code a press sends.
const char* const kCommonBoards[10] = {"十大恶人", "十大善人", "十大首富", "十大名人",   "十大高手",
                                       "十大逃犯", "十大组织", "十大历练", "十大金头脑", "十大名官"};
const char* const kSkillBoards[11] = {"十大伐木", "十大工匠", "十大织布", "十大裁缝", "十大猎人", "十大采矿",
                                      "十大打铁", "十大铸剑", "十大农夫", "十大捕鱼", "十大厨师"};
// Indexed by code - 1. It holds one board that the menu lists lack, 十大导师 at code 9, so it can't be
// built by joining the two lists above.
const char* const kTitles1to20[20] = {"十大恶人", "十大善人", "十大首富", "十大名人", "十大高手",
                                      "十大逃犯", "十大组织", "十大历练", "十大导师", "十大伐木",
                                      "十大工匠", "十大织布", "十大裁缝", "十大猎人", "十大采矿",
                                      "十大打铁", "十大铸剑", "十大农夫", "十大捕鱼", "十大厨师"};
// Serves twice: as the last entry of the sect menu and as the title of code 37, right after the
// sect codes 21 to 36.
constexpr const char* kNoSect = "无 门 派";


// Hides a window at once; it is freed between frames.
void HideAndFree(Tgk_Form* form) {
  // Hidden first, so the form is off the screen even when there is no window manager to release
  // it.
  form->SetVisible(false);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetModal(false, form);
  GameMenuHandler->ShowForm(form, false);
  GameMenuHandler->QueueFree(form);
}

// The modal hold taken here is given back in HideAndFree with the same form, so a window shown
// through this must be closed through that.
void FocusModal(Tgk_Form* form) {
  form->SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(form);
  GameMenuHandler->SetModal(true, form);
}

}  // namespace

// ---- the board menu ----

TMir_billboard::TMir_billboard() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  UseBorderSet2();
  PicId = WidgetPicIndex("add010");
  Enabled = 1;
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(223, 5, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] { Close(); };
  SetVisible(false);
}

TMir_billboard::~TMir_billboard() {
  // The global may already hold a newer menu, because Close clears it before the queued object is
  // freed; the test keeps an old menu's destructor from wiping the new pointer.
  if (BoardMenuWindow == this) BoardMenuWindow = nullptr;
}

bool TMir_billboard::OpenGroup(int32_t group) {
  if (group < 1 || group > 3) return false;
  Group = group;
  EntryNames.clear();
  if (group == 1) {
    EntryNames.assign(std::begin(kCommonBoards), std::end(kCommonBoards));
  } else if (group == 2) {
    EntryNames.assign(std::begin(kSkillBoards), std::end(kSkillBoards));
  } else {
    // Sects follow the order of SpacedSectNames, with the no-sect entry behind them. CodeOf
    // accepts positions 0 to 16 for this group, which is 16 sects plus that entry.
    EntryNames.assign(SpacedSectNames.begin(), SpacedSectNames.end());
    EntryNames.emplace_back(kNoSect);
  }
  EntryCount = static_cast<int32_t>(EntryNames.size());
  FirstShown = 0;
  TopEntry = 0;
  ChosenEntry = -1;
  ShownCount = std::min(EntryCount, kMaxShown);
  // Up to 12 entries take the full 222, which also keeps the divisor above zero; 17 entries give
  // 222 / 5 = 44.
  ThumbStep = EntryCount <= 12 ? 222 : 222 / (EntryCount - 12);
  FocusModal(this);
  return true;
}

void TMir_billboard::Close() {
  HideAndFree(this);
  if (BoardMenuWindow == this) BoardMenuWindow = nullptr;
}

// Fills columns of 9 rows, each column 130 pixels wide, and centres a name at 9 pixels per byte.
// An 8-byte name is 72 wide and starts at Left + 29 in column 0; entry 9 is the top of column 1.
// An index past the names gives an empty box. Render and MouseDown both use this box, so what
// lights up is what can be pressed.
Rect TMir_billboard::EntryBox(int32_t i) const {
  const int32_t c = i / kRowsPerColumn, r = i % kRowsPerColumn;
  const size_t n = static_cast<size_t>(FirstShown + i);
  const int32_t w = n < EntryNames.size() ? 9 * static_cast<int32_t>(EntryNames[n].size()) : 0;
  const int32_t x = Left + ((2 * c + 1) * 130 - w) / 2;
  const int32_t y = Top + 55 + 22 * r;
  return Rect{x, y, x + w, y + 16};
}

int32_t TMir_billboard::CodeOf(int32_t group, int32_t entry) {
  if (entry < 0) return -1;
  if (group == 1) {
    // Positions 8 and 9 are moved to 10 and 11 before the tests, so they give 40 and 41, while 0
    // to 6 give 2 to 8 and 7 gives 10.
    if (entry >= 8) entry += 2;
    if (entry <= 6) return entry + 2;
    if (entry == 7) return 10;
    if (entry == 10) return 40;
    if (entry == 11) return 41;
    return -1;
  }
  // Trades give 12 to 22 and sects 23 to 39. These are not the codes that RankingBoardTitle reads:
  // the first trade sends 12, but its title stands under 10.
  if (group == 2) return entry <= 10 ? entry + 12 : -1;
  if (group == 3) return entry <= 16 ? entry + 23 : -1;
  return -1;
}

void TMir_billboard::MouseDown(uint8_t, int32_t x, int32_t y) {
  // Cleared first, so a press off the names reaches CodeOf as -1 and leaves the menu open.
  ChosenEntry = -1;
  for (int32_t i = 0; i < ShownCount; ++i) {
    if (EntryBox(i).Contains(x, y)) {
      ChosenEntry = FirstShown + i + TopEntry;
      break;
    }
  }
  const int32_t code = CodeOf(Group, ChosenEntry);
  if (code < 0) return;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  // The sender runs while BoardMenuWindow is still set, so an OpenBoardMenu call made from inside
  // it returns false. Negative codes have returned above, since the cast would turn -1 into 255.
  if (BoardChoiceSender) BoardChoiceSender(static_cast<uint8_t>(code));
  Close();
}

void TMir_billboard::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  if (Group < 1 || Group > 3) return;
  const bool sects = Group == 3;
  DrawWidgetText(target, {2, Left + (sects ? 32 : 48), Top + 15, 0, 0xFFE0, 0, sects ? 224 : 160, 20,
                          kGroupTitles[Group - 1], true});
}

void TMir_billboard::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) {
    Paint(*h.Target);
    // The names are drawn here and not in Paint because their colours depend on the mouse
    // position, which only the handler carries.
    for (int32_t i = 0; i < ShownCount; ++i) {
      const Rect box = EntryBox(i);
      const bool over = box.Contains(h.MouseX, h.MouseY);
      DrawWidgetText(*h.Target, {0, box.left, box.top, 0, over ? 0xFFE0 : 0x07FF, over ? 0xF800 : 0, 128, 20,
                                 EntryNames[static_cast<size_t>(FirstShown + i)], true});
    }
  }
  if (ScreenRect().Contains(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
}

// ---- the ranking board ----

bool RankingBoardTitle(uint8_t code, std::string& title) {
  // The title is written only for a known code; on false the caller's string is left as it was.
  if (code >= 1 && code <= 20) {
    title = kTitles1to20[code - 1];
  } else if (code >= 21 && code <= 36) {
    title = SpacedSectNames[code - 21];
  } else if (code == 37) {
    title = kNoSect;
  } else if (code == 39) {
    title = "十大金头脑";
  } else if (code == 40) {
    title = "十大名官";
  } else {
    return false;
  }
  return true;
}

TMir_TenBoard::TMir_TenBoard(uint8_t code) {
  SetBounds(220, 85, 735, 407);
  PicId = WidgetPicIndex("ten001");
  Enabled = 1;
  for (int32_t i = 0; i < kEntries; ++i) {
    auto* label = new TMir_Label(this);
    // Two columns of five. The second formula gives the same heights as the first: label 5 is at
    // 28 * 5 - 8 = 132, level with label 0, and label 9 at 244, level with label 4.
    label->SetBounds(i < 5 ? 77 : 297, i < 5 ? 132 + 28 * i : 28 * i - 8, 144, 20);
    label->SetFontColor(0xFFFF);
    label->SetBackColor(0);
    label->SetFontSize(0);
    label->SetShowHint(true);
    label->SetVisible(true);
    Labels[static_cast<size_t>(i)] = label;
  }
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(446, 29, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] { Close(); };
  RankingBoardTitle(code, Title);
  SetVisible(false);
}

TMir_TenBoard::~TMir_TenBoard() {
  if (RankingBoardWindow == this) RankingBoardWindow = nullptr;
}

void TMir_TenBoard::ShowBoard() { FocusModal(this); }

void TMir_TenBoard::Close() {
  HideAndFree(this);
  if (RankingBoardWindow == this) RankingBoardWindow = nullptr;
}

void TMir_TenBoard::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  // Centres the title in a 167 pixel span at 8 pixels per byte: an 8-byte title starts at Left +
  // 170 + 51.
  const int32_t x = Left + 170 + (167 - 8 * static_cast<int32_t>(Title.size())) / 2;
  DrawWidgetText(target, {0, x, Top + 90, 0, 0xFFFF, 0, 145, 20, Title, true});
  for (size_t i = 0; i < Labels.size(); ++i) {
    const RankingEntry& e = Entries[i];
    // The labels are refilled from Entries on each paint, so Entries can be set after
    // construction. A value of 0 shows the name with no hint.
    Labels[i]->SetText(e.Name);
    Labels[i]->SetHint(e.Value != 0 ? std::to_string(e.Value) : std::string());
    Labels[i]->SetShowHint(e.Value != 0);
  }
}

std::array<RankingEntry, TMir_TenBoard::kEntries> ParseRankingEntries(std::string_view payload) {
  std::array<RankingEntry, TMir_TenBoard::kEntries> entries{};
  size_t pos = 0;
  for (RankingEntry& e : entries) {
    if (pos >= payload.size()) break;
    // The cast keeps a length of 128 or more from turning negative where char is signed. The bytes
    // 2, 'A', 'B', 5 and seven zeros give the name "AB" with value 5.
    const size_t length = static_cast<uint8_t>(payload[pos++]);
    const size_t taken = std::min(length, payload.size() - pos);
    e.Name.assign(payload.substr(pos, taken));
    pos += taken;
    if (pos >= payload.size()) break;
    // A value cut short by the end of the payload counts its missing bytes as 0.
    uint64_t v = 0;
    for (size_t b = 0; b < 8 && pos < payload.size(); ++b, ++pos)
      v |= static_cast<uint64_t>(static_cast<uint8_t>(payload[pos])) << (8 * b);
    e.Value = static_cast<int64_t>(v);
  }
  return entries;
}

bool OpenBoardMenu(int32_t group) {
  // The group is checked before anything is created, so the OpenGroup call below can't refuse and
  // leave a hidden menu in the global.
  if (BoardMenuWindow != nullptr || RankingBoardWindow != nullptr || group < 1 || group > 3) return false;
  auto* menu = new TMir_billboard();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(menu);
  BoardMenuWindow = menu;
  menu->OpenGroup(group);
  return true;
}

bool ShowRankingBoard(std::string_view payload) {
  std::string title;
  if (RankingBoardWindow != nullptr || payload.empty()) return false;
  const auto code = static_cast<uint8_t>(payload[0]);
  // Looked up only to reject a bad code before a window exists; the constructor fetches the title
  // again for itself. An open menu does not block a board.
  if (!RankingBoardTitle(code, title)) return false;
  auto* board = new TMir_TenBoard(code);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(board);
  RankingBoardWindow = board;
  // Filled before the board is shown. A payload of the code byte alone gives a board with ten
  // empty entries.
  board->Entries = ParseRankingEntries(payload.substr(1));
  board->ShowBoard();
  return true;
}
