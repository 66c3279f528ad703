/*
 * Builds the game's numbered option lists and turns a picked row into a request to the server.
 * BuildChoiceKind looks a kind up in a table, dresses the shared OptionListForm with that row's
 * frame, texts and click handler, lets the row's filler decode the data string into rows, and
 * shows the list. Click handlers mostly put an OK/cancel question first and pass the row along as
 * the question's tag; the answer function checks the tag again and queues a short byte message.
 * State between these steps lives in the form itself: RowNames, the RowValues vectors and Context,
 * whose meaning changes with the kind. Some choices chain into a second list, with the first
 * choice carried over as decimal text. Kind 44 shows no list and dispatches a random slot machine
 * layout instead.
 */
#include "windows/choice_kinds.h"
#include "windows/named_windows.h"
#include "windows/choice_kinds_rows.h"
#include "windows/choice_answers.h"
#include "windows/enhance_lists.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/event_dispatch.h"
#include "net/gk_commute.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "res/item_table.h"
#include "ui/choice_popup.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"
#include "windows/popup_frames.h"
#include "world/gk_scenectrl.h"
#include "windows/qel_strongbox.h"

namespace choicekinds {

using Frame = PopupFrame;
constexpr Frame F1{280, 150, 353, 217, "amuse21"};
constexpr Frame F2{280, 120, 290, 340, "child02"};
constexpr Frame F3 = kArtListFrame;
constexpr Frame F4 = kArtSmallFrame;

// The index that GetItemRecord hands back is not needed here; the local exists because the call
// takes it.
std::string ItemName(uint16_t id) {
  uint16_t index = 0;
  return GetItemRecord(id, index).Name();
}

// Width counts bytes, not characters, so a Chinese name uses up more than one unit per character.
// A text already at or over the width comes back uncut: Pad("ab", 4) gives "ab" and two spaces,
// Pad("abcde", 4) gives "abcde".
std::string Pad(const std::string& s, size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

// Builds a raw byte string, zeros included. Each number is cut to its low 8 bits, so 300 would go
// out as 44; callers keep row numbers small or mask them first.
std::string Msg(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(static_cast<uint8_t>(b));
  return s;
}

// Two bytes, low byte first: 41051 is 0xA05B and becomes 5B A0. Bits above the sixteenth are lost,
// so item ids and counts must fit 16 bits.
std::string Word(int32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// Reading past the end gives 0 instead of failing, so a short data string shows up as zero fields.
// The cast through uint8_t keeps bytes of 128 and above from turning negative.
uint8_t ByteAt(const std::string& s, size_t at) { return at < s.size() ? static_cast<uint8_t>(s[at]) : 0; }
// The reverse of Word: low byte at `at`, high byte after it. A string that ends between the two
// yields just the low byte.
uint16_t WordAt(const std::string& s, size_t at) {
  return static_cast<uint16_t>(ByteAt(s, at) | (ByteAt(s, at + 1) << 8));
}

// The decimal number of a text, or `fallback` when the text is not a
// number that fits 32 bits.
int32_t Decimal(const std::string& text, int32_t fallback = 0) {
  // Eleven characters is the length of "-2147483648", the longest text that can fit. The cap also
  // keeps the 64-bit sum below from overflowing, so the range test at the end can be trusted to
  // see the true value.
  if (text.empty() || text.size() > 11) return fallback;
  size_t i = 0;
  bool negative = false;
  if (text[0] == '-') {
    negative = true;
    i = 1;
  }
  // A lone "-" has no digits and gives the fallback.
  if (i >= text.size()) return fallback;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return fallback;
    v = v * 10 + (text[i] - '0');
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return fallback;
  return static_cast<int32_t>(v);
}

// Sends one request. Without a link, or when the link throws, the request vanishes silently, so
// callers get no sign of failure and carry on with their clean-up either way.
void Queue(const std::string& message) {
  if (GameLink == nullptr) return;
  try {
    GameLink->QueueMessage(message);
  } catch (const std::exception&) {
    // A request the link refuses is dropped; nothing was sent.
  }
}

// The OK/cancel question; `onOk` runs only on OK.
void Ask(const std::string& question, std::function<void()> onOk) {
  if (SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(
      0, question,
      [onOk = std::move(onOk)](DialogContext, bool ok, int32_t) {
        if (ok) onOk();
      },
      nullptr);
}

// The cast is unchecked: a context handed to the popup or the question box must have been a
// TMir_Form pointer. Null stays null, which is why the answers test the result.
TMir_Form* ListOf(void* context) { return static_cast<TMir_Form*>(context); }

// A request the link refuses is dropped; nothing was sent.
template <typename Send>
void Guarded(Send send) {
  try {
    send();
  } catch (const std::exception&) {
  }
}

// Uses an item by its inventory index, ahead of the request that depends on it. A refused use is
// swallowed and the caller goes on to queue its own message.
void UseInventoryItem(int32_t index) {
  if (OwnRole != nullptr) Guarded([index] { OwnRole->UseItem(3, index, 0); });
}

// The row text (1-based row) of a list, or empty.
std::string RowName(const TMir_Form* list, int32_t row) {
  if (list == nullptr || row < 1 || static_cast<size_t>(row) > list->RowNames.size()) return std::string();
  return list->RowNames[static_cast<size_t>(row - 1)];
}
// Takes a 1-based row and gives 0 outside the values. ChoiceValueAt further down differs in both
// respects: it takes a 0-based tag and gives -1.
int32_t RowValue(const std::vector<int32_t>& values, int32_t row) {
  if (row < 1 || static_cast<size_t>(row) > values.size()) return 0;
  return values[static_cast<size_t>(row - 1)];
}

// ---- the fixed texts of the kinds ----

const char* const kTreasureRows[5] = {"1.任督丹              ", "2.生日祝福            ", "3.属性提升            ",
                                      "4.气血涌现            ", "5.浴火重生            "};
// Indexed by row - 1. It has one entry more than kTreasureRows because the sixth use has no
// counter and gets its row text written out in FillTreasure.
const char* const kTreasureNames[6] = {"任督丹", "生日祝福", "属性提升", "气血涌现", "浴火重生", "随机财富"};
// The order is part of the request: the list shows these items in sequence and the message carries
// the position 1..10, not the item id. Moving an entry changes which number is sent for it.
constexpr uint16_t kPrizeItems[10] = {11176, 14091, 12177, 13101, 18116, 15115, 27173, 25082, 20085, 22093};
// Shared by kinds 4 and 26; here too the message carries the position, 1 or 2.
constexpr uint16_t kPrizePair[2] = {58591, 58592};
const char* const kWeaponClasses[6] = {"制作『爪』类武器", "制作『刀』类武器", "制作『枪』类武器",
                                       "制作『剑』类武器", "制作『鞭』类武器", "制作『棍』类武器"};
struct WildArea {
  int32_t Map;
  const char* Name;
};
constexpr WildArea kWildAreas[13] = {{1000, "野外1"}, {2000, "野外2"},    {3000, "野外3"},    {4000, "野外4"},
                                     {5000, "京城外"}, {6000, "西域"},     {7000, "野外7"},    {8000, "扬州外"},
                                     {9000, "大漠"},   {9151, "东北"},     {9350, "西伯利亚"}, {9351, "云南"},
                                     {9352, "新疆"}};
// Both ends are included, which makes eleven crystals. All these ids have five digits, and the
// crystal source and target steps rely on that when they join and split numbers.
constexpr uint16_t kFirstCrystal = 44076, kLastCrystal = 44086;
const char* const kStorageBoxTitles[3] = {"小型置物箱", "大型置物箱", "特大型置物箱"};
constexpr uint16_t kSlotMachineItems[10] = {37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37510, 37511};
// The poke game's top-prize list is titled with the game's own name.
constexpr const char* kPokePrizeTitle = "戳戳乐头奖";

// ---- row handlers ----

// Kind 1: the question names the use under the tag row + 10; the answer
// sends the use read back from the tag.
constexpr int32_t kTreasureTag = 10;

// Picking row 3 asks under tag 13, and the answer takes 10 off again and sends 155, 56, 3. A row
// outside 1..6 is asked with an empty question, and the answer then rejects its tag.
void OnTreasureUseChosen(void* context, int32_t row) {
  if (SharedConfirmBox == nullptr) return;
  const std::string question =
      row >= 1 && row <= 6 ? std::string("确定选择「") + kTreasureNames[row - 1] + "」" : std::string();
  SharedConfirmBox->AskWithTag(row + kTreasureTag, question, OnTreasureUseConfirmed, ListOf(context));
}

void OnTreasureUseConfirmed(void* context, bool ok, int32_t tag) {
  const int32_t use = tag - kTreasureTag;
  if (!ok || use < 1 || use > 6) return;
  Queue(Msg({155, 56, use}));
  if (TMir_Form* list = ListOf(context)) list->RowNames.clear();
}

// The three prize lists confirm a pick under the tag row + 30; the answer
// reads the row back from the tag.
constexpr int32_t kPrizeTag = 30;

// The question quotes the item name, while the tag carries the row: row 7 travels as tag 37. Each
// answer that receives it has to subtract kPrizeTag and check the range for its own list.
void AskPrize(TMir_Form* list, int32_t row, uint16_t item, void (*answer)(void*, bool, int32_t)) {
  if (SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(row + kPrizeTag, "确定选择「" + ItemName(item) + "」", answer, list);
}

void OnPrizeChosen(void* context, int32_t row) {
  if (row < 1 || row > 10) return;
  AskPrize(ListOf(context), row, kPrizeItems[row - 1], OnPrizeConfirmed);
}

// For most characters the prize number goes out at once. For the marked ones nothing is sent yet:
// prize 7 becomes the text "7" for kind 4, FillPrizePair stores it in Context, and
// OnBonusPrizeConfirmed later sends both picks.
void OnPrizeConfirmed(void*, bool ok, int32_t tag) {
  const int32_t n = tag - kPrizeTag;
  if (!ok || n < 1 || n > 10) return;
  // The three characters the roster marks choose a bonus item as well.
  if (OwnRole != nullptr && IsMarkedPlayerB(OwnRole->Id))
    ShowChoicePopupByKind(0, 4, std::to_string(n));
  else
    Queue(Msg({49, 50, n}));
}

void OnBonusPrizeChosen(void* context, int32_t row) {
  if (row < 1 || row > 2) return;
  AskPrize(ListOf(context), row, kPrizePair[row - 1], OnBonusPrizeConfirmed);
}

void OnBonusPrizeConfirmed(void* context, bool ok, int32_t tag) {
  const int32_t m = tag - kPrizeTag;
  if (!ok || m < 1 || m > 2) return;
  // Context still holds the prize number picked in the list before this one. The prize message is
  // queued first and the bonus message second.
  const int32_t chosen = ListOf(context) != nullptr ? ListOf(context)->Context : 0;
  Queue(Msg({49, 50, chosen & 0xFF}));
  Queue(Msg({49, 52, m}));
}

void OnSpecialPrizeChosen(void* context, int32_t row) {
  if (row < 1 || row > 2) return;
  AskPrize(ListOf(context), row, kPrizePair[row - 1], OnSpecialPrizeConfirmed);
}

// Works like the bonus answer, but there was no earlier prize list to read from, so the first
// message carries the fixed number 1.
void OnSpecialPrizeConfirmed(void*, bool ok, int32_t tag) {
  const int32_t m = tag - kPrizeTag;
  if (!ok || m < 1 || m > 2) return;
  Queue(Msg({49, 50, 1}));
  Queue(Msg({49, 52, m}));
}

// Kind 9: remembering asks under the tag row; travelling asks nothing
// and sends the row even when it holds no record.
void OnRememberPointChosen(void* context, int32_t row) {
  if (row < 1 || row > 10) return;
  // Without a scene the map number is 0. The place is judged when the row is picked; the confirm
  // step checks just the tag range.
  const int32_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
  if (OwnRole == nullptr || !OwnRole->CanRememberPlace(map)) {
    LogNotice("无法记忆这个地点");
    return;
  }
  if (SharedConfirmBox != nullptr)
    SharedConfirmBox->AskWithTag(row, "您想记忆这个地点吗？", OnRememberPointConfirmed, ListOf(context));
}

void OnRememberPointConfirmed(void*, bool ok, int32_t tag) {
  if (ok && tag >= 1 && tag <= 10) Queue(Msg({153, 31, tag}));
}

void OnTravelPointChosen(void*, int32_t row) {
  if (row < 1 || row > 10) return;
  // The chosen point is noted on the role before the request goes out. The range test above keeps
  // the row at 1..10, so the narrowing to one byte loses nothing.
  if (OwnRole != nullptr) OwnRole->PendingMemoryPoint = static_cast<uint8_t>(row);
  Queue(Msg({153, 32, row}));
}

// Kinds 16 and 17 ask under the tag row + 10.
constexpr int32_t kPrizeRowTag = 10;

void OnPokePrizeChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  // The row is checked against RowValues because the answer sends the value, not the row number.
  if (list == nullptr || SharedConfirmBox == nullptr || row < 1 ||
      static_cast<size_t>(row) > list->RowValues.size())
    return;
  SharedConfirmBox->AskWithTag(row + kPrizeRowTag, "确定选择「" + RowName(list, row) + "」？", OnPokePrizeConfirmed,
                               list);
}

void OnPokePrizeConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  const int32_t row = tag - kPrizeRowTag;
  // Bounds are checked a second time because the answer works on the form as it is now, and its
  // vectors may have changed since the question was put.
  if (!ok || list == nullptr || row < 1 || static_cast<size_t>(row) > list->RowValues.size()) return;
  // Sends the item id in two bytes after 49, 69, so the request does not depend on the order of
  // the rows.
  Queue(Msg({49, 69}) + Word(RowValue(list->RowValues, row)));
  list->RowNames.clear();
}

void OnIslandChosen(void* context, int32_t row) {
  if (row < 1 || row > 4 || SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(row + kPrizeRowTag,
                               "确定选择「" + IslandNames[static_cast<size_t>(row - 1)] + "」？", OnIslandConfirmed,
                               ListOf(context));
}

void OnIslandConfirmed(void* context, bool ok, int32_t tag) {
  const int32_t island = tag - kPrizeRowTag;
  if (!ok || island < 1 || island > 4) return;
  Queue(Msg({49, 72, island}));
  if (TMir_Form* list = ListOf(context)) list->RowNames.clear();
}

// Kind 14: the own name is never expelled; the request carries id 0 and
// the name, and the list stays open one row shorter.
void OnExpelMemberChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  const std::string name = RowName(list, row);
  if (name.empty() || SharedConfirmBox == nullptr) return;
  // Members are told apart by name alone here; picking the own name ends without a question.
  if (MapCharacters != nullptr && MapCharacters->OwnCharacter().GetName() == name) return;
  SharedConfirmBox->AskWithTag(row, "确定要开除「" + name + "」", OnExpelMemberConfirmed, list);
}

// On OK this sends the request, then removes the member from the parallel vectors of the still
// open list. The name is copied out first, since erasing the row would otherwise take it away.
void OnExpelMemberConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  if (list == nullptr) return;
  const std::string name = RowName(list, tag);
  if (ok && !name.empty()) {
    if (GameScene != nullptr) GameScene->LastExpelledName = name;
    // Capturing the name by reference holds because Guarded runs the lambda before it returns.
    if (GameSender != nullptr) Guarded([&name] { GameSender->SendExpelOrgMember(0, name); });
    const auto i = static_cast<std::ptrdiff_t>(tag - 1);
    list->RowNames.erase(list->RowNames.begin() + i);
    // RowNames was proven long enough by the non-empty name, but Rows and RowObjects may be
    // shorter, so each gets its own bounds test. All three must lose the same position or later
    // rows would show one member and expel another.
    if (static_cast<size_t>(i) < list->Rows.size()) list->Rows.erase(list->Rows.begin() + i);
    if (static_cast<size_t>(i) < list->RowObjects.size()) list->RowObjects.erase(list->RowObjects.begin() + i);
    // Moves the view back one row, stopping at 0, before the scroll bar learns the smaller count.
    if (list->ScrollBar->Position > 0) --list->ScrollBar->Position;
    list->ScrollBar->SetItemCount(static_cast<int32_t>(list->Rows.size()));
  }
  // Runs after a cancel as well as after an OK, so the list is set modal again whichever button
  // was pressed.
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, list);
}

// ---- row fillers: false shows nothing ----

using Filler = bool (*)(TMir_Form& list, const std::string& data);

// Reads five byte pairs, done and total. The pair 2, 5 shows "2/5" without a mark; 5, 5 shows
// "5/5" and marks the row. Missing data reads as 0/0, which counts as used up and is marked too.
bool FillTreasure(TMir_Form& list, const std::string& data) {
  list.MarkRows = true;
  for (size_t i = 0; i < 5; ++i) {
    const uint8_t a = ByteAt(data, 2 * i), b = ByteAt(data, 2 * i + 1);
    list.AddRow(std::string(kTreasureRows[i]) + std::to_string(a) + "/" + std::to_string(b));
    list.RowMarks[i] = a >= b;
  }
  list.AddRow("6.随机财富           不 限");
  return true;
}

bool FillPrizes(TMir_Form& list, const std::string&) {
  for (uint16_t id : kPrizeItems) list.AddRow(ItemName(id));
  return true;
}

// The data is the prize number from kind 3 as decimal text. It is parked in Context for
// OnBonusPrizeConfirmed; text that is no number leaves 0 there.
bool FillPrizePair(TMir_Form& list, const std::string& data) {
  list.Context = Decimal(data);
  for (uint16_t id : kPrizePair) list.AddRow(ItemName(id));
  return true;
}

bool FillPrizePair2(TMir_Form& list, const std::string&) {
  for (uint16_t id : kPrizePair) list.AddRow(ItemName(id));
  return true;
}

bool FillWeaponClasses(TMir_Form& list, const std::string&) {
  for (int i = 0; i < 6; ++i) list.AddRow(std::to_string(i + 1) + "." + kWeaponClasses[i]);
  return true;
}

// The first byte selects between remembering (2) and travelling (3), and sets the caption and
// click handler to match. The kind's table row has neither, so another mode byte would give a list
// without a title that ignores picks.
bool FillMemoryPoints(TMir_Form& list, const std::string& data) {
  if (data.empty()) return false;
  const uint8_t mode = ByteAt(data, 0);
  if (mode == 2) {
    list.Caption = "记忆此地";
    list.OnChoose = OnRememberPointChosen;
  } else if (mode == 3) {
    list.Caption = "前往此记忆点";
    list.OnChoose = OnTravelPointChosen;
  }
  int32_t n = 0;
  // Records of six bytes follow the mode byte: map, x and y. Thirteen bytes hold two records, at
  // offsets 1 and 7; a broken tail is dropped.
  for (size_t at = 1; at + 6 <= data.size(); at += 6) {
    ++n;
    const uint16_t map = WordAt(data, at), x = WordAt(data, at + 2), y = WordAt(data, at + 4);
    // The wild area names win over the scene's own map names.
    std::string name = WildAreaName(map);
    if (name.empty()) name = Tgk_SceneCtrl::MapName(map);
    const std::string prefix = std::to_string(n) + ".";
    if (name.empty()) {
      list.AddRow(prefix + "无纪录");
      // An empty slot still gets a row and a value of 0, because the row number is what the
      // request sends as the slot number. Skipping it would shift the later slots.
      list.RowValues.push_back(0);
    } else {
      list.AddRow(prefix + Pad(name, 14) + "X:" + Pad(std::to_string(x), 8) + "Y:" + Pad(std::to_string(y), 8));
      list.RowValues.push_back(map);
    }
  }
  return true;
}

// Four bytes per prize: item id, then the points each cell costs. The visible row has a number and
// the points in it, while RowNames keeps the bare item name for the question to quote.
bool FillPokePrizes(TMir_Form& list, const std::string& data) {
  int32_t n = 0;
  for (size_t at = 0; at + 4 <= data.size(); at += 4) {
    const uint16_t id = WordAt(data, at), points = WordAt(data, at + 2);
    const std::string name = ItemName(id);
    list.AddRow(std::to_string(++n) + "." + name + " (" + "「每格」所需点数:" + std::to_string(points) + "点" + ")");
    list.RowNames.push_back(name);
    list.RowValues.push_back(id);
  }
  return true;
}

bool FillIslands(TMir_Form& list, const std::string& data) {
  for (const std::string& island : IslandNames) list.AddRow(island);
  // BuildChoiceKind empties PendingText before it calls the filler, so the text has to be stored
  // here and not earlier.
  list.PendingText = data;
  return true;
}

// Four bytes per item: id, used count, allowed count. An allowed count of 0 is shown as "/N", so 3
// used shows as "3/N" in that case and as "3/5" when 5 are allowed.
bool FillItemRecord(TMir_Form& list, const std::string& data) {
  for (size_t at = 0; at + 4 <= data.size(); at += 4) {
    const std::string name = ItemName(WordAt(data, at));
    const uint8_t used = ByteAt(data, at + 2), allowed = ByteAt(data, at + 3);
    if (allowed == 0)
      list.AddRow("  " + name + std::to_string(used) + "/N");
    else
      list.AddRow("  " + Pad(name, 26) + std::to_string(used) + "/" + std::to_string(allowed));
  }
  return true;
}

// Names sit in fields of 16 bytes, cut at the first zero byte. A name that fills all 16 bytes has
// no terminator and is kept whole.
bool FillTeam(TMir_Form& list, const std::string& data) {
  for (size_t at = 0; at + 16 <= data.size(); at += 16) {
    std::string name = data.substr(at, 16);
    const size_t end = name.find('\0');
    if (end != std::string::npos) name.resize(end);
    list.AddRow(name);
  }
  return true;
}

// The entries of an inventory page whose ids pass `wanted`, one row per id
// in order of first appearance (at most 600) with its free count.
void FillCountedItems(TMir_Form& list, int page, bool (*wanted)(uint16_t)) {
  if (OwnRole == nullptr) return;
  std::vector<uint16_t> ids;
  // The page argument counts from 1, the array from 0.
  const InventoryPage& p = OwnRole->Pages[page - 1];
  // The stored length is capped at the array's capacity so that the loop cannot run past the
  // entries.
  const int32_t length = std::min(p.Length, InventoryPage::Capacity);
  for (int32_t i = 0; i < length && ids.size() < 600; ++i) {
    const uint16_t id = p.Entries[i].ItemId;
    // Skips empty slots, unwanted ids and ids already collected. Three separate stacks of one
    // material therefore give one row, and the count comes from CountFreeItem, not from this loop.
    if (id == 0 || !wanted(id) || std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
    ids.push_back(id);
  }
  for (uint16_t id : ids) {
    const std::string name = ItemName(id);
    const int32_t count = OwnRole->CountFreeItem(id);
    list.AddRow(Pad(name, 18) + "   X" + std::to_string(count));
    list.RowNames.push_back(name);
    list.RowValues.push_back(id);
    // The count is kept beside the id because the deposit prompt uses it as the largest amount it
    // accepts.
    list.RowValues2.push_back(count);
  }
}

bool IsMaterial(uint16_t id) { return (id >= 41051 && id <= 41232) || (id >= 63601 && id <= 64000); }
bool IsCrystal(uint16_t id) { return id >= kFirstCrystal && id <= kLastCrystal; }

bool FillMaterials(TMir_Form& list, const std::string&) {
  FillCountedItems(list, 3, IsMaterial);
  return true;
}

bool FillMaterialBox(TMir_Form& list, const std::string&) {
  list.AddRow("1.存入");
  list.AddRow("2.领取");
  return true;
}

bool FillStorageBox(TMir_Form& list, const std::string& data) {
  // The data is the item id of the box as text: 37122 gives 0 and 37124 gives 2. Empty or bad text
  // becomes -1 and ends up negative, so the list is not shown.
  const int32_t which = Decimal(data, -1) - 37122;
  // Only the three box items have a box.
  if (which < 0 || which > 2) return false;
  // The box number 0..2 stays in Context, and OnStorageBoxChosen sends it or opens the deposit
  // with it.
  list.Context = which;
  list.Caption = kStorageBoxTitles[which];
  list.AddRow("1.领取");
  list.AddRow("2.存入");
  list.AddRow("3.离开");
  return true;
}

bool FillCarriedCrystals(TMir_Form& list, const std::string& data) {
  // Context takes the inventory index of the tool that opened the list; the confirm step of kind
  // 27 uses up that item.
  list.Context = Decimal(data);
  FillCountedItems(list, 4, IsCrystal);
  return true;
}

bool FillAllCrystals(TMir_Form& list, const std::string& data) {
  // Here Context takes the joined number made by OnCrystalSourceConfirmed. Crystal 44076 with
  // inventory index 12 arrives as "4407612". An index of five digits would pass the 32-bit limit,
  // leave 0 in Context and be turned down by the target answer.
  list.Context = Decimal(data);
  for (uint16_t id = kFirstCrystal; id <= kLastCrystal; ++id) {
    const std::string name = ItemName(id);
    list.AddRow(Pad(name, 18));
    list.RowNames.push_back(name);
    list.RowValues.push_back(id);
  }
  return true;
}


// Splits the id into its decimal parts. 11521 gives 11, 5 and 21 and passes; 11531 fails on its
// last two digits, 11821 on the hundreds and 16521 on the thousands.
bool IsCrystallisable(uint16_t id) {
  const int32_t t = id / 1000, h = (id / 100) % 10, n = id % 100;
  return (t == 11 || t == 12 || t == 13 || t == 14 || t == 15 || t == 18) && h >= 5 && h <= 7 && n >= 21 && n <= 30;
}

bool FillCrystallisable(TMir_Form& list, const std::string&) {
  if (OwnRole == nullptr) return true;
  const InventoryPage& p = OwnRole->Pages[0];
  const int32_t length = std::min(p.Length, InventoryPage::Capacity);
  int32_t n = 0;
  // Gives one row per inventory entry, without merging equal ids, because the request names one
  // particular entry by its id, SecondKey and Extra. The three values go into three vectors that
  // must stay the same length.
  for (int32_t i = 0; i < length; ++i) {
    const InventoryEntry& e = p.Entries[i];
    if (!IsCrystallisable(e.ItemId)) continue;
    const std::string name = ItemName(e.ItemId);
    list.AddRow(std::to_string(++n) + "." + name);
    list.RowNames.push_back(name);
    list.RowValues.push_back(e.ItemId);
    list.RowValues2.push_back(e.SecondKey);
    list.RowValues3.push_back(e.Extra);
  }
  list.OnHover = ::OnItemRowHover;
  list.HoverContext = &list;
  return true;
}

bool FillPointsItems(TMir_Form& list, const std::string& data) {
  list.SelectedTab = 1;
  list.TabData = data;
  list.FillTabRows(1);
  list.OnHover = ::OnItemRowHover;
  list.HoverContext = &list;
  return true;
}

void AfterPointsItems(TMir_Form& list) { list.ExtraStyle = 2; }

bool FillExpelMembers(TMir_Form& list, const std::string& data) {
  // BuildChoiceKind has already set the default colours; this kind overrides them, and that works
  // because the filler runs afterwards.
  list.CaptionColor = 0x0841;
  list.CaptionTop = 24;
  list.RowColor = 0x001F;
  // Keeps the list open after a pick, which OnExpelMemberConfirmed counts on when it removes a
  // single row.
  list.CloseOnChoose = false;
  size_t at = 0;
  while (at + 2 <= data.size()) {
    const uint8_t rank = ByteAt(data, at);
    const size_t n = ByteAt(data, at + 1);
    // Each record is a rank byte, a length byte and the name, so a name of 2 bytes moves the
    // offset from 0 to 4. A length that reaches past the data ends the loop, and the broken record
    // is left out.
    if (at + 2 + n > data.size()) break;
    const std::string name = data.substr(at + 2, n);
    at += 2 + n;
    list.AddRow("第" + std::to_string(rank) + "位阶" + "  " + name);
    list.RowNames.push_back(name);
  }
  return true;
}

const char* const kGradeWords[3] = {"日", "月", "星"};

std::string Level(int32_t level) { return " 等级:" + std::to_string(level); }

// Tier 1: the life skills with a level; tier 3: the third-tier skills.
void AddPlainSkills(TMir_Form& list, const CommonSkillEntry* skills, const char* prefix, int32_t tier, bool tiered) {
  for (int32_t i = 0; i < 11; ++i) {
    // A level of 0 leaves the skill out, so row numbers and skill numbers drift apart. The skill
    // number is therefore stored in RowValues, counting from 0 here, while AddCraftSkills stores
    // codes counting from 1.
    if (skills[i].Level == 0) continue;
    const std::string& name = LifeSkillNames2[static_cast<size_t>(i)];
    list.AddRow(prefix + name + Level(skills[i].Level));
    list.RowNames.push_back(name);
    list.RowValues.push_back(i);
    // The second value has two meanings: the tier in the mixed list, the level in a list of one
    // tier. OnLifeSkillConfirmed reads it as a tier just for the books 28302 to 28305.
    list.RowValues2.push_back(tiered ? tier : skills[i].Level);
    list.RowValues3.push_back(0);
  }
}

// Tier 2: the crafts with a skill code 1..11 (a grade outside 1..3 counts
// as 1).
void AddCraftSkills(TMir_Form& list, bool tiered) {
  // Uses OwnRole without a null test; FillSkills has made that test before it calls here.
  for (const CraftSkillEntry& e : OwnRole->CraftSkills) {
    if (e.Skill < 1 || e.Skill > 11) continue;
    const std::string& name = LifeSkillNames2[static_cast<size_t>(e.Skill - 1)];
    const int32_t grade = e.Category >= 1 && e.Category <= 3 ? e.Category : 1;
    const std::string word = std::string("(") + kGradeWords[grade - 1] + ")";
    if (tiered)
      list.AddRow("二阶  " + word + name + Level(e.Level));
    else if (e.Skill == 5 || e.Skill == 10 || e.Skill == 11)
      list.AddRow("    " + name + Level(e.Level));
    else
      list.AddRow(word + name + Level(e.Level));
    list.RowNames.push_back(name);
    list.RowValues.push_back(e.Skill);
    list.RowValues2.push_back(tiered ? 2 : e.Level);
    list.RowValues3.push_back(grade);
  }
}

// Context receives the book's item id, from which the answer works out the tier. Kinds 40 to 43
// all arrive as 40 and get the three tiers in one list, each row with its tier in front.
bool FillSkills(TMir_Form& list, const std::string& data, int kind) {
  list.Context = Decimal(data);
  if (OwnRole == nullptr) return true;
  if (kind == 37) AddPlainSkills(list, OwnRole->CommonSkills, "", 1, false);
  if (kind == 38) AddCraftSkills(list, false);
  if (kind == 39) AddPlainSkills(list, OwnRole->MasterySkills, "", 3, false);
  if (kind >= 40) {
    AddPlainSkills(list, OwnRole->CommonSkills, "一阶  ", 1, true);
    AddCraftSkills(list, true);
    AddPlainSkills(list, OwnRole->MasterySkills, "三阶  ", 3, true);
  }
  return true;
}
bool FillLifeSkills(TMir_Form& list, const std::string& data) { return FillSkills(list, data, 37); }
bool FillCraftSkills(TMir_Form& list, const std::string& data) { return FillSkills(list, data, 38); }
bool FillThirdSkills(TMir_Form& list, const std::string& data) { return FillSkills(list, data, 39); }
bool FillAllSkills(TMir_Form& list, const std::string& data) { return FillSkills(list, data, 40); }

// ---- the table of kinds ----

struct KindRow {
  int Kind;
  const Frame* Box;
  const char* Title;
  bool Big;
  uint8_t RowLeft;
  const char* Heading;  // second heading, in 0xF800
  uint8_t HeadingX;
  // Runs after the form has been reset and before it is shown, so it may override the caption,
  // colours and handlers. Returning false keeps the list from being shown.
  Filler Fill;
  void (*Click)(void*, int32_t);
  // Handed unchanged to ShowList.
  uint8_t Mode;
  // For settings that must be made after ShowList; rows that leave it out get null and the step is
  // skipped.
  void (*After)(TMir_Form&) = nullptr;
};

constexpr Frame kPointsFrame{282, 100, 464, 325, "maze"};
constexpr Frame kExpelFrame{150, 50, 570, 449, "lote06"};

// Rows are found by their kind number, so their order here is free. A null click handler makes a
// list for reading, except for kind 9, whose filler puts a handler in. Several kinds share a
// filler and differ in what a click does, as 27 and 28 do.
const KindRow kKinds[] = {
    {1, &F1, "宝藏      剩余次数/总数", false, 50, nullptr, 0, FillTreasure, OnTreasureUseChosen, 1},
    {3, &F3, "请选择要兑换的奖品", false, 30, nullptr, 0, FillPrizes, OnPrizeChosen, 1},
    {4, &F4, "请选择要兑换的奖品", false, 30, nullptr, 0, FillPrizePair, OnBonusPrizeChosen, 1},
    {2, &F1, "请选择练功木偶", false, 30, nullptr, 0, FillPuppets, OnPuppetChosen, 1},
    {5, &F1, "请选择武器类别", false, 50, nullptr, 0, FillWeaponClasses, ::OnWeaponClassChosen, 1},
    {6, &F2, "请设定武器属性", false, 50, nullptr, 0, FillWeaponAttributes, ::OnWeaponPropertyChosen, 1, AfterWeaponAttributes},
    {7, &F2, "请设定『爆』搭配的武功", false, 50, "  投第10点后将无法更换属性武功！", 30, FillBurstArts, ::OnBurstArtChosen, 2},
    {8, &F4, kSpeedWalkTitle, true, 30, nullptr, 0, FillSpeedWalk, OnMovementArtChosen, 1},
    {9, &F3, "", true, 30, nullptr, 0, FillMemoryPoints, nullptr, 1},
    {10, &F2, "请选择要晶化的武器", false, 50, nullptr, 0, FillCrystallisable, ::OnCrystalWeaponChosen, 2},
    {11, &F3, "Ｑ宝商人呼叫卷", false, 30, nullptr, 0, FillPetServices, OnPetCallChosen, 1},
    {12, &F4, "更改外号及名称", true, 20, nullptr, 0, FillRename, OnRenameChosen, 1},
    {13, &kPointsFrame, "虚拟物品兑换", false, 50, "物品名称             所需点数       剩余数量", 54, FillPointsItems,
     ::OnVirtualItemChosen, 2, AfterPointsItems},
    {14, &kExpelFrame, "请选取所要「开除」的帮众", true, 30, nullptr, 0, FillExpelMembers, OnExpelMemberChosen, 2},
    {15, &F1, "宝藏      使用次数/总数", false, 50, nullptr, 0, FillTreasure2, OnTurnRewardChosen, 1},
    {16, &F1, kPokePrizeTitle, true, 20, "请选择「戳戳乐」的「头奖」物品", 50, FillPokePrizes, OnPokePrizeChosen, 2},
    {17, &F4, "请选择欲前往岛屿", true, 30, nullptr, 0, FillIslands, OnIslandChosen, 1},
    {18, &F2, "转伺服器", true, 20, "请选择即将「移民」到哪台伺服器", 16, FillServers, OnMigrationServerChosen, 2},
    {19, &F1, "特殊物品使用纪录", true, 20, "物品名               已用/可用", 50, FillItemRecord, nullptr, 2},
    {20, &F3, "队伍成员", true, 30, nullptr, 0, FillTeam, nullptr, 1},
    {21, &F2, "请选择要存放的物品", false, 50, nullptr, 0, FillMaterials, ::OnMaterialDepositChosen, 2},
    {22, &F4, "原料储藏箱", true, 20, nullptr, 0, FillMaterialBox, ::OnMaterialBoxChosen, 1},
    {23, &F2, "请设定『爆』搭配的武功", false, 50, nullptr, 0, FillBurstArts2, ::OnAttributeArtChosen, 2},
    {24, &F4, "请选择要遗忘的属性", true, 30, nullptr, 0, FillForgetAttributes, ::OnForgetPropertyChosen, 1},
    {25, &F4, "", true, 20, nullptr, 0, FillStorageBox, ::OnStorageBoxChosen, 1},
    {26, &F4, "请选择要兑换的奖品", false, 30, nullptr, 0, FillPrizePair2, OnSpecialPrizeChosen, 1},
    {27, &F2, "请选择要敲打的水晶", false, 50, nullptr, 0, FillCarriedCrystals, ::OnCrystalKnockChosen, 2},
    {28, &F2, "请选择要敲打的水晶", false, 50, nullptr, 0, FillCarriedCrystals, ::OnCrystalSourceChosen, 2},
    {29, &F2, "请选择要敲打的水晶", false, 50, nullptr, 0, FillAllCrystals, ::OnCrystalTargetChosen, 2},
    {32, &F4, "供奉何物？", true, 30, nullptr, 0, FillOfferings, OnOfferingChosen, 1},
    {33, &F4, "确定供花？", true, 30, nullptr, 0, FillFlowers, OnFlowerOfferChosen, 1},
    {34, &F4, "确定要寄祀守护神？", true, 30, nullptr, 0, FillEntrustGods, OnEntrustGodChosen, 1},
    {35, &F4, "确定要请回守护神？", true, 30, nullptr, 0, FillRecallGods, OnRecallGodChosen, 1},
    {36, &F4, "确定要送走守护神？", true, 30, nullptr, 0, FillDismissGods, OnDismissGodChosen, 1},
    {37, &F2, "请选择技能", false, 50, nullptr, 0, FillLifeSkills, ::OnLifeSkillChosen, 2},
    {38, &F2, "请选择技能", false, 50, nullptr, 0, FillCraftSkills, ::OnLifeSkillChosen, 2},
    {39, &F2, "请选择技能", false, 50, nullptr, 0, FillThirdSkills, ::OnLifeSkillChosen, 2},
    {40, &F2, "请选择技能", false, 50, nullptr, 0, FillAllSkills, ::OnLifeSkillChosen, 2},
    {41, &F2, "请选择技能", false, 50, nullptr, 0, FillAllSkills, ::OnLifeSkillChosen, 2},
    {42, &F2, "请选择技能", false, 50, nullptr, 0, FillAllSkills, ::OnLifeSkillChosen, 2},
    {43, &F2, "请选择技能", false, 50, nullptr, 0, FillAllSkills, ::OnLifeSkillChosen, 2},
    {45, &F1, "真武系统", true, 20, "真武效果            现有值/最大值", 50, FillTrueMartial, nullptr, 2},
    {46, &F1, "特殊物品领取纪录", true, 20, "物品名              已领取/可领取", 50, FillItemRecord, nullptr, 2},
};

// Gives the first row with this number, or null; ChoiceKindBuilt and BuildChoiceKind both rest on
// that null.
const KindRow* FindKind(int kind) {
  for (const KindRow& k : kKinds)
    if (k.Kind == kind) return &k;
  return nullptr;
}

}  // namespace choicekinds


// An unknown map gives an empty string, which FillMemoryPoints takes as the sign to ask the scene
// for a name.
std::string WildAreaName(int32_t map) {
  for (const choicekinds::WildArea& w : choicekinds::kWildAreas)
    if (w.Map == map) return w.Name;
  return std::string();
}

// Lays out 18 cells. The first ten take the numbers 1 to 10, so each item appears at least once,
// and the other eight are drawn at random. Ten random swaps then mix the cells; a swap may hit the
// same cell twice and change nothing.
std::string SlotMachineLayoutMessage() {
  int numbers[18];
  for (int i = 0; i < 10; ++i) numbers[i] = i + 1;
  for (int i = 10; i < 18; ++i) numbers[i] = 1 + static_cast<int>(RandomBelow(10));
  for (int i = 0; i < 10; ++i) {
    const uint32_t a = RandomBelow(18), b = RandomBelow(18);
    std::swap(numbers[a], numbers[b]);
  }
  std::string message = "s";
  // Each cell takes four bytes: a 1, the item id low byte first, and another 1. With the leading
  // "s" the message is 73 bytes long.
  for (int n : numbers) message += choicekinds::Msg({1}) + choicekinds::Word(choicekinds::kSlotMachineItems[n - 1]) + choicekinds::Msg({1});
  return message;
}

// Kind 44 has no table row, so it has to be named here.
bool ChoiceKindBuilt(int kind) { return kind == 44 || choicekinds::FindKind(kind) != nullptr; }

// Fills the one shared form, so whatever a kind relies on must be set here or in its filler. The
// order matters: defaults first, then the filler, then ShowList, then the row's After step.
void BuildChoiceKind(int kind, const std::string& data) {
  if (kind == 44) {
    try {
      // Goes to the event dispatcher inside the client, not into the send queue.
      DispatchEventMessage(SlotMachineLayoutMessage());
    } catch (const std::exception&) {
      // The slot machine refused its layout; nothing starts.
    }
    return;
  }
  const choicekinds::KindRow* k = choicekinds::FindKind(kind);
  TMir_Form* list = OptionListForm;
  if (k == nullptr || list == nullptr) return;
  // While the list is shown its bounds and layout stay: this kind's texts,
  // colours and handlers take over the open list and its rows follow the
  // ones already there.
  PlaceInFrame(*list, *k->Box);
  list->CaptionColor = 0x001F;
  list->RowColor = 0x0841;
  list->Header1Color = 0xF800;
  list->Caption = k->Title;
  list->BigCaption = k->Big;
  list->RowLeft = k->RowLeft;
  // The form is reused from kind to kind, so marks and pending text of the previous list are wiped
  // before the filler runs.
  list->MarkRows = false;
  list->RowMarks.fill(false);
  list->PendingText.clear();
  if (k->Heading != nullptr) {
    list->Header1 = k->Heading;
    list->Header1Left = k->HeadingX;
  }
  // Set before the filler because FillMemoryPoints replaces it with the handler for its mode.
  list->OnChoose = k->Click;
  // The form is its own context; this is the pointer that ListOf turns back into a list in the
  // handlers.
  list->ChooseContext = list;
  if (!k->Fill(*list, data)) return;
  list->ShowList(k->Mode);
  if (k->After != nullptr) k->After(*list);
}

// ---- the answers of the item, crystal, box and skill-book kinds ----

namespace {

using choicekinds::ListOf;
using choicekinds::Msg;
using choicekinds::Queue;
using choicekinds::Word;

using TagAnswerFn = void (*)(void*, bool, int32_t);

// Asks the shared OK/cancel box; the answer gets the list and the tag.
void ChoiceAskTag(TMir_Form* list, int32_t tag, const std::string& question, TagAnswerFn answer) {
  if (list == nullptr || SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(tag, question, answer, list);
}

// The per-row value at a 0-based tag, or -1 outside the values.
int32_t ChoiceValueAt(const std::vector<int32_t>& values, int32_t tag) {
  // The sign is tested before the cast, since a negative tag would turn into a huge index. Failure
  // is -1 and not 0 because 0 is a valid value, such as the first life skill.
  return tag >= 0 && static_cast<size_t>(tag) < values.size() ? values[static_cast<size_t>(tag)] : -1;
}

// The question of a row: "确定选择「" + its name + "」？".
std::string ChooseQuestion(const TMir_Form* list, int32_t row) {
  return "确定选择「" + choicekinds::RowName(list, row) + "」？";
}

// A 1-based row that has a name and a value.
bool ChoiceRowHasValue(const TMir_Form* list, int32_t row) {
  // Covers RowValues and RowNames. Handlers whose answer also needs the second or third vector
  // test that length themselves.
  return list != nullptr && row >= 1 && static_cast<size_t>(row) <= list->RowValues.size() &&
         static_cast<size_t>(row) <= list->RowNames.size();
}

// Empties the parallel vectors together after a request, so a repeated answer finds no value at
// its tag and sends nothing. `third` is for lists that may have filled RowValues3.
void ChoiceClearRowValues(TMir_Form& list, bool third) {
  list.RowNames.clear();
  list.RowValues.clear();
  list.RowValues2.clear();
  if (third) list.RowValues3.clear();
}

// The number prompt's editor keeps at most `bytes` bytes.
void ChoicePromptLimit(int32_t bytes) {
  if (SharedTextPrompt != nullptr && SharedTextPrompt->TextEditor != nullptr)
    SharedTextPrompt->TextEditor->SetMaxLength(bytes);
}

}  // namespace

void OnCrystalWeaponChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (!ChoiceRowHasValue(list, row) || static_cast<size_t>(row) > list->RowValues3.size()) return;
  // From here on most tags are row - 1, ready for ChoiceValueAt, unlike the offset tags of the
  // prize and treasure lists.
  ChoiceAskTag(list, row - 1, ChooseQuestion(list, row), OnCrystalWeaponConfirmed);
}

void OnCrystalWeaponConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  if (!ok || list == nullptr) return;
  const int32_t id = ChoiceValueAt(list->RowValues, tag), key = ChoiceValueAt(list->RowValues2, tag);
  const int32_t extra = ChoiceValueAt(list->RowValues3, tag);
  // One missing part stops the request, since the id, key and extra byte together name the entry.
  if (id < 0 || key < 0 || extra < 0) return;
  // Id 11521 is 0x2D01, so the message starts 155, 62, 1, 45, followed by two bytes of key and one
  // byte of extra.
  Queue(Msg({155, 62}) + Word(id) + Word(key) + Msg({extra}));
  ChoiceClearRowValues(*list, true);
}

void OnVirtualItemChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (!ChoiceRowHasValue(list, row) || OwnRole == nullptr) return;
  const int32_t id = choicekinds::RowValue(list->RowValues, row);
  uint16_t index = 0;
  const uint8_t weight = GetItemRecord(static_cast<uint16_t>(id), index).Weight();
  // The weight is weighed before the carried entries.
  if (OwnRole->GetMaxLoad() < weight + OwnRole->GetCarriedWeight()) {
    LogNotice("空间或负重不足");
    return;
  }
  if (OwnRole->CountCarriedItems(false) >= 300) {
    LogNotice("空间不足");
    return;
  }
  ChoiceAskTag(list, row - 1, "确定购买「" + choicekinds::RowName(list, row) + "」？", OnVirtualItemConfirmed);
}

// Load and space were checked when the row was picked and are not checked again here.
void OnVirtualItemConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  if (!ok || list == nullptr) return;
  const int32_t id = ChoiceValueAt(list->RowValues, tag);
  if (id < 0) return;
  Queue(Msg({49, 62}) + Word(id));
  ChoiceClearRowValues(*list, true);
}

void OnMaterialBoxChosen(void*, int32_t row) {
  // Storing opens the material list as a second popup; taking out is a bare request that needs no
  // list.
  if (row == 1) ShowChoicePopupByKind(0, 21, std::string());
  if (row == 2) Queue(Msg({49, 105}));
}

void OnMaterialDepositChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (!ChoiceRowHasValue(list, row) || static_cast<size_t>(row) > list->RowValues2.size() || SharedTextPrompt == nullptr)
    return;
  // The chosen row waits in Context for the amount.
  list->Context = row - 1;
  // Three bytes allow amounts up to 999, whatever the count shown in the question. The editor
  // belongs to a shared prompt, so the answer has to put the limit back.
  ChoicePromptLimit(3);
  SharedTextPrompt->AskNumber(ChooseQuestion(list, row) + "  请输入数量 1.." +
                                  std::to_string(choicekinds::RowValue(list->RowValues2, row)),
                              0, OnMaterialDepositAmount, list);
}

void OnMaterialDepositAmount(void* context, bool ok, int32_t number) {
  // Comes before the early returns so that a cancel restores the limit as well.
  ChoicePromptLimit(16);
  TMir_Form* list = ListOf(context);
  if (!ok || list == nullptr) return;
  const int32_t i = list->Context;
  const int32_t id = ChoiceValueAt(list->RowValues, i), count = ChoiceValueAt(list->RowValues2, i);
  if (id < 0) return;
  // A missing count is -1, which makes this test refuse whatever number was typed. With 12 in
  // stock, 12 passes and 13 is refused; the row values stay in place after a refusal.
  if (number <= 0 || number > count) {
    LogNotice("请输入正确数字");
    return;
  }
  Queue(Msg({49, 106, 0}) + Word(id) + Word(number));
  ChoiceClearRowValues(*list, false);
}

void OnStorageBoxChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  // Row 3 only leaves.
  if (row == 1 && list != nullptr) Queue(Msg({49, 122, list->Context & 0xFF}));
  if (row == 2 && list != nullptr) OpenStorageBoxDeposit(static_cast<uint8_t>(list->Context & 0xFF));
}

void OnCrystalKnockChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (!ChoiceRowHasValue(list, row)) return;
  ChoiceAskTag(list, row - 1, ChooseQuestion(list, row), OnCrystalKnockConfirmed);
}

void OnCrystalKnockConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  if (!ok || list == nullptr) return;
  const int32_t id = ChoiceValueAt(list->RowValues, tag);
  if (id < 0) return;
  // Context is the tool's inventory index from FillCarriedCrystals. The tool is used first, then
  // the knock request names the crystal.
  choicekinds::UseInventoryItem(list->Context);
  Queue(Msg({49, 125}) + Word(id));
  ChoiceClearRowValues(*list, false);
}

void OnCrystalSourceChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (!ChoiceRowHasValue(list, row)) return;
  ChoiceAskTag(list, row - 1, ChooseQuestion(list, row), OnCrystalSourceConfirmed);
}

void OnCrystalSourceConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  if (!ok || list == nullptr) return;
  const int32_t id = ChoiceValueAt(list->RowValues, tag);
  // A negative Context would put a minus sign in the middle of the joined digits, so it is refused
  // here.
  if (id < 0 || list->Context < 0) return;
  // The five digits of the source crystal, then the tool's inventory index:
  // the next list keeps both in its Context.
  ShowChoicePopupByKind(0, 29, std::to_string(id) + std::to_string(list->Context));
}

void OnCrystalTargetChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (!ChoiceRowHasValue(list, row)) return;
  ChoiceAskTag(list, row - 1, ChooseQuestion(list, row), OnCrystalTargetConfirmed);
}

void OnCrystalTargetConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  if (!ok || list == nullptr) return;
  const int32_t target = ChoiceValueAt(list->RowValues, tag);
  const std::string digits = std::to_string(list->Context);
  // Undoes the joining: "4407612" splits into crystal 44076 and index 12. Five digits or fewer
  // mean that no index was attached.
  if (target < 0 || digits.size() <= 5) return;
  const int32_t source = choicekinds::Decimal(digits.substr(0, 5), -1);
  const int32_t index = choicekinds::Decimal(digits.substr(5), -1);
  if (source < choicekinds::kFirstCrystal || source > choicekinds::kLastCrystal || index < 0) return;
  choicekinds::UseInventoryItem(index);
  Queue(Msg({49, 126}) + Word(source) + Word(target));
  ChoiceClearRowValues(*list, false);
}

void OnLifeSkillChosen(void* context, int32_t row) {
  TMir_Form* list = ListOf(context);
  if (!ChoiceRowHasValue(list, row)) return;
  ChoiceAskTag(list, row - 1, ChooseQuestion(list, row), OnLifeSkillConfirmed);
}

void OnLifeSkillConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* list = ListOf(context);
  if (!ok || list == nullptr) return;
  const int32_t value = ChoiceValueAt(list->RowValues, tag);
  const int32_t book = list->Context;
  if (value < 0) return;
  // The book decides the tier. The three single-tier books fix it, the books 28302 to 28305 take
  // it from the chosen row, and any other id leaves 0.
  int32_t tier = 0;
  if (book == 28299) tier = 1;
  if (book == 28300) tier = 2;
  if (book == 28301) tier = 3;
  if (book >= 28302 && book <= 28305) tier = ChoiceValueAt(list->RowValues2, tag);
  // A first- or third-tier skill has no kind; a second-tier one sends its
  // kind 1..3.
  const int32_t kind = tier == 2 ? std::max(ChoiceValueAt(list->RowValues3, tag), 0) : 0;
  // A tier outside 1..3, including the -1 of a missing row value, sends nothing. The value counts
  // from 0 for tiers 1 and 3 and from 1 for tier 2, as the fillers stored it.
  if (tier >= 1 && tier <= 3) Queue(Msg({49, 162, value, tier, kind}) + Word(book));
  // The third vector is emptied for the books whose rows can hold a craft grade: 28300 and 28302
  // to 28305.
  ChoiceClearRowValues(*list, book >= 28300 && book <= 28305 && book != 28301);
}

void OnWeaponClassChosen(void* context, int32_t row) {
  if (row < 1 || row > 6) return;
  // The tag is the row itself, without an offset, and the answer sends it unchanged as the class
  // number 1..6.
  ChoiceAskTag(ListOf(context), row, std::string("确定选择") + choicekinds::kWeaponClasses[row - 1] + "_",
         OnWeaponClassConfirmed);
}

void OnWeaponClassConfirmed(void*, bool ok, int32_t tag) {
  if (ok && tag >= 1 && tag <= 6) Queue(Msg({49, 53, tag}));
}
