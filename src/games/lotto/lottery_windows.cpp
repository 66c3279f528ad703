/*
 * Shows the four lottery windows and links them to the server messages. Each window lives in a
 * global pointer that its Open function fills on demand; HandleLotteryWords reads a message, opens
 * the window it concerns and passes the data in, while clicks are checked here and sent out
 * through GameSender. Prompt callbacks go back through the global and test it, because a window
 * may be gone by the time the answer comes. BallCardMode decides whether an arriving word list
 * feeds the gift exchange or the word trade, so it has to be set before the list is requested.
 */
#include "games/lotto/lottery_windows.h"

#include "games/lotto/lotto_prize.h"
#include "games/lotto/lotto_purchase.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/table_file.h"
#include "stage/message_reader.h"
#include "text/character_form.h"
#include "ui/b_combobox.h"
#include "ui/form_closing.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_label.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

LotteryTexts LotteryWordTexts;
// Null means there is no such window. The number lottery, king card and word trade windows are
// released when closed; the gift exchange is merely hidden, so its counts, allocation and page
// last until the next word list or FreeLotteryWindows.
VRN_LotteryHandle* NumberLotteryWindow = nullptr;
TB_ChangeGiftForm* GiftExchangeWindow = nullptr;
TB_ChooseWordForm* KingCardWindow = nullptr;
TB_ChangeWordForm* WordTradeWindow = nullptr;

namespace {

// The position is the tool number: ToolChosen adds it to 100 for the tag, and ExchangeData turns
// the tag into code 10 plus the position. Reordering the names would request a different tool.
constexpr const char* kTools[6] = {"黄金钓竿", "黄金十字镐", "黄金斧头", "黄金锄头", "黄金锅子", "黄金梭子"};
// The exchange code of each prize (prize 3 adds the tool, 0..5).
constexpr uint8_t kPrizeCodes[19] = {1, 2, 3, 10, 4, 5, 6, 7, 24, 8, 9, 16, 17, 18, 19, 20, 21, 22, 23};

void LotNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Builds the string by length, so a zero byte is kept as well. The cast drops all but the low 8
// bits.
std::string LotByte(int v) { return std::string(1, static_cast<char>(static_cast<uint8_t>(v))); }

void LotText(Surface& t, int32_t x, int32_t y, const std::string& text, int32_t color, int32_t back = 0,
          int32_t width = 300, int32_t line = 16) {
  DrawWidgetText(t, {0, x, y, 0, color, back, width, line, text, back == 0});
}

void LotPic(Surface& t, const char* name, int32_t x, int32_t y) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(WidgetPicIndex(name), t, x, y, true);
}

Tgk_Button* LotButton(Tgk_Form* parent, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPicture(picture);
  return b;
}

// Frees a window held in a global: out of the window manager (the modal
// state with it) and freed after the frame's handlers, or at once without a
// window manager.
template <class F>
void LotRelease(F*& global) {
  F* form = global;
  if (form == nullptr) return;
  // Cleared before the calls below, so anything that looks at the global from here on finds no
  // window, and a new one can be opened while the old one still waits to be freed.
  global = nullptr;
  if (GameMenuHandler != nullptr) {
    if (GameMenuHandler->ModalForm == form) GameMenuHandler->SetModal(false, form);
    GameMenuHandler->ShowForm(form, false);
    GameMenuHandler->RemoveForm(form);
    // Close is run from the click handlers of the form's own buttons, so the form has to outlive
    // the current handler.
    GameMenuHandler->QueueFree(form);
  } else {
    delete form;
  }
}

// Creates the window on first use and registers it once with the menu handler. It does not show
// it, which lets callers fill in the data first.
template <class F>
F* LotEnsure(F*& global) {
  if (global == nullptr) {
    global = new F();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(global);
  }
  return global;
}

void LotShowModal(Tgk_Form* form) {
  form->SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(form, true);
    GameMenuHandler->SetFocus(form);
    GameMenuHandler->SetModal(true, form);
  }
}

bool LotHovered(const Tgk_MenuHandler& h, const Tgk_GrBasic& w) {
  return h.MouseX >= w.Left && h.MouseX < w.Left + w.Width && h.MouseY >= w.Top && h.MouseY < w.Top + w.Height;
}

// A whole number of at most nine digits, -1 otherwise.
int64_t LotNumber(const std::string& text) {
  // Nine digits at most keep the value below 1000000000, so the conversion cannot overflow.
  // Leading zeros are accepted: "07" gives 7.
  if (text.empty() || text.size() > 9) return -1;
  for (char c : text)
    if (c < '0' || c > '9') return -1;
  return std::stoll(text);
}

// Word lists: word (1..22), count (16-bit); other numbers skipped.
template <class Put>
void LotReadWords(const std::string& data, Put put) {
  MessageReader r(data);
  // An entry takes three bytes, so one or two left over at the end are ignored. If a word is
  // listed twice, the later count wins, since the callers assign rather than add.
  while (r.Has(3)) {
    const uint8_t word = r.U8();
    const uint16_t count = r.U16();
    // The message numbers words from 1 and the arrays from 0, so word 5 arrives in put as index 4.
    if (word >= 1 && word <= 22) put(word - 1, count);
  }
}

const Tgk_Man* LotOnMap(int32_t id) { return MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr; }

}  // namespace

// ---- texts ----

LotteryTexts::LotteryTexts() {
  // Words 1..14 and the hints come from the texts file; without it their
  // rows stay hidden.
  static constexpr const char* kWeaponWords[8] = {"刀", "剑", "爪", "枪", "鞭", "杖", "隐", "千"};
  static constexpr const char* kPrizes[19] = {
      "《durid》",       "《脱胎换骨丹》", "《负重袋》",     "《黄金工具组》", "《头极明符x5》",
      "《腊八粥x3》",     "《生生造化丹x3》", "《典藏百宝卷》", "《大狂暴丹x3》", "《rirx5》",
      "《vurx5》",       "《游龙刀》",     "《游龙剑》",     "《游龙爪》",     "《游龙枪》",
      "《游龙鞭》",       "《游龙杖》",     "《隐身丹》",     "《千里定位仪》"};
  // These fill indexes 14 to 21, which are words 15 to 22. PrizeMet relies on that order for
  // prizes 11 to 18.
  for (int32_t i = 0; i < 8; ++i) Words[14 + i] = kWeaponWords[i];
  for (int32_t i = 0; i < 19; ++i) Prizes[i] = kPrizes[i];
}

// Reads lines of a key, a number and a text, so "word 3 AB" sets Words[2] to "AB". Lines with
// another key, a number out of range, or a text that is empty or over 64 bytes are skipped and
// leave the present value. Returns how many lines were taken.
int32_t LotteryTexts::Read(const std::string& file) {
  std::istringstream in(file);
  std::string line;
  int32_t taken = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream l(line);
    std::string key;
    int32_t n = 0;
    if (!(l >> key >> n)) continue;
    std::string text;
    std::getline(l, text);
    // The rest of the line still starts with the blank after the number. One blank is removed;
    // further ones belong to the text.
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (text.empty() || text.size() > 64) continue;
    if (key == "word" && n >= 1 && n <= 22) {
      Words[n - 1] = text;
    } else if (key == "prize" && n >= 1 && n <= 19) {
      Prizes[n - 1] = text;
    } else if (key == "hint" && n >= 1 && n <= 19) {
      Hints[n - 1] = text;
    } else {
      continue;
    }
    ++taken;
  }
  return taken;
}

void LoadLotteryTexts() {
  static bool loaded = false;
  if (loaded) return;
  // Set before reading, so a missing file is not looked for again at each opening. The Open
  // functions call this before creating a window, because the constructors already use the words
  // to fill the combo box and to choose the visible buttons.
  loaded = true;
  const auto bytes = table_file::Read("dat\\lottery.txt");
  if (bytes) LotteryWordTexts.Read(std::string(bytes->begin(), bytes->end()));
}

// ---- the number lottery ----

VRN_LotteryHandle::VRN_LotteryHandle() {
  SetBounds(350, 150, 200, 100);
  static constexpr int32_t kX[3] = {33, 78, 122};
  for (int32_t i = 0; i < 3; ++i) {
    Tgk_Editor* e = new Tgk_Editor(this);
    e->SetBounds(kX[i], 32, 30, 20);
    e->SetFontColor(0xFFE0);
    e->SetCaretPicture("crt007");
    e->SetAlignment(0);
    e->SetInputKind(0);
    e->SetMaxLength(2);
    // Enter moves the focus round the three fields, 0 to 1 to 2 and back to 0; it does not submit.
    // The index is captured by value, since the loop variable is gone when the handler runs.
    e->OnEnter = [this, i](uint16_t, uint8_t) {
      if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(Fields[(i + 1) % 3]);
    };
    Fields[i] = e;
  }
  const bool simplified = IsSimplifiedChinese(0);
  OkButton = LotButton(this, simplified ? "flw002s" : "flw002", 39, 70, 48, 20);
  OkButton->OnClick = [this] { Submit(); };
  CancelButton = LotButton(this, simplified ? "flw003s" : "flw003", 95, 70, 48, 20);
  CancelButton->OnClick = [this] { Close(); };
  Prompt = new Tgk_FixedLabel(this);
  Prompt->SetBounds(20, 55, 200, 15);
  Prompt->SetFontColor(0xFFE0);
  Prompt->SetBackColor(0);
  Prompt->SetText("请输入介于0-31数字");
}

// Checks the money and then all three fields before anything is sent, so a refused entry leaves
// the window open with its text. The money is not reduced here.
void VRN_LotteryHandle::Submit() {
  if (OwnRole == nullptr || OwnRole->Money < kTicketPrice) {
    LotNotice("钱不够");
    return;
  }
  int64_t n[3];
  for (int32_t i = 0; i < 3; ++i) {
    n[i] = LotNumber(Fields[i]->Text);
    // An empty or unreadable field is refused like a number out of range.
    if (n[i] < 0 || n[i] > 31) {
      LotNotice("请于每个栏位输入 0 - 31 的数字");
      return;
    }
  }
  if (GameSender != nullptr)
    GameSender->SendLotteryNumbers(static_cast<uint8_t>(n[0]), static_cast<uint8_t>(n[1]), static_cast<uint8_t>(n[2]));
  Close();
}

// The comparison keeps one window from releasing another held in the global. Without a menu
// handler the release deletes the object at once, so callers must not touch a member after Close;
// Submit calls it last.
void VRN_LotteryHandle::Close() {
  if (NumberLotteryWindow == this) {
    LotRelease(NumberLotteryWindow);
  }
}

void VRN_LotteryHandle::Paint(Surface& target) { LotPic(target, "flw001", Left, Top); }

void VRN_LotteryHandle::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  // Asks for the modal state again in any frame where another form holds it, so this window stays
  // in front of input for as long as it is visible.
  if (handler.ModalForm != this) handler.SetModal(true, this);
  if (handler.Target != nullptr) Paint(*handler.Target);
  if (LotHovered(handler, *this)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}

void OpenNumberLottery() {
  // A window already open is left as it is, with the numbers typed so far.
  if (NumberLotteryWindow != nullptr) return;
  LotEnsure(NumberLotteryWindow);
  NumberLotteryWindow->SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(NumberLotteryWindow, true);
    GameMenuHandler->SetFocus(NumberLotteryWindow->Fields[0]);
  }
}

// ---- the gift exchange ----

TB_ChangeGiftForm::TB_ChangeGiftForm() {
  SetBounds(200, 50, 450, 468);
  for (int32_t k = 0; k < kWords; ++k) {
    // Buttons for all 22 words exist at once, and those of different pages lie on top of one
    // another: word index 9 is row 2 of page 1, at the same place as index 2. ShowPage has to keep
    // all but one page hidden.
    const int32_t r = k % 7;
    PlusButtons[k] = LotButton(this, "lottery2", 296, 83 + 37 * r, 11, 11);
    PlusButtons[k]->OnClick = [this, k] { Plus(k); };
    MinusButtons[k] = LotButton(this, "lottery3", 296, 96 + 37 * r, 11, 11);
    MinusButtons[k]->OnClick = [this, k] { Minus(k); };
  }
  ResetButton = LotButton(this, "ctg005", 106, 392, 97, 30);
  ResetButton->SetCaption("重设");
  ResetButton->OnClick = [this] { Reset(); };
  CloseButton = LotButton(this, "cls002", 410, 25, 16, 16);
  CloseButton->SetCursorMode(9);
  CloseButton->OnClick = [this] { Close(); };
  BackButton = LotButton(this, "lottery4", 210, 340, 18, 16);
  BackButton->OnClick = [this] {
    if (Page > 0) ShowPage(Page - 1);
  };
  ForwardButton = LotButton(this, "lottery5", 276, 340, 18, 16);
  ForwardButton->OnClick = [this] {
    // Pages run from 0 to 3: three full pages of seven words and a last one with the single word
    // left over.
    if (Page < 3) ShowPage(Page + 1);
  };
  ShowPage(0);
  SetVisible(false);
}

void TB_ChangeGiftForm::Open() {
  LoadLotteryTexts();
  LotEnsure(GiftExchangeWindow);
}

// The list replaces what was known before. The allocation is cleared too, since the balls in it
// were taken out of the old counts and would otherwise be counted twice.
void TB_ChangeGiftForm::Fill(const std::string& wordList) {
  Counts.fill(0);
  Allocated.fill(0);
  LotReadWords(wordList, [this](int32_t i, uint16_t n) { Counts[i] = n; });
}

void TB_ChangeGiftForm::Show() {
  LotShowModal(this);
  ShowPage(Page);
}

// Raises the count here without asking for a new list. The window may still be hidden at this
// point; the next Fill overwrites the count.
void TB_ChangeGiftForm::AddStoredWord(int32_t row) {
  if (row < 0 || row >= kWords) return;
  ++Counts[row];
  LotNotice("储值成功，您得到一个「" + LotteryWordTexts.Words[row] + "」");
}

// Index 17 is word 18, the word whose arrival in message 12 opens the word choice. The test keeps
// the count from going below zero when no list has been filled in.
void TB_ChangeGiftForm::TakeKingCard() {
  if (Counts[17] > 0) --Counts[17];
}

// Hides the window but keeps the object, so balls still allocated stay allocated until the next
// Fill.
void TB_ChangeGiftForm::Close() {
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, this);
    GameMenuHandler->QueueHide(this);
  } else {
    SetVisible(false);
  }
}

// Plus and Minus move one ball between the two arrays, so Counts[k] + Allocated[k] stays the same:
// 3 and 0 become 2 and 1. An empty side makes the click do nothing.
void TB_ChangeGiftForm::Plus(int32_t k) {
  if (k < 0 || k >= kWords || Counts[k] <= 0) return;
  --Counts[k];
  ++Allocated[k];
}

void TB_ChangeGiftForm::Minus(int32_t k) {
  if (k < 0 || k >= kWords || Allocated[k] <= 0) return;
  --Allocated[k];
  ++Counts[k];
}

void TB_ChangeGiftForm::Reset() {
  for (int32_t k = 0; k < kWords; ++k) {
    Counts[k] += Allocated[k];
    Allocated[k] = 0;
  }
}

void TB_ChangeGiftForm::ShowPage(int32_t page) {
  Page = std::clamp(page, 0, 3);
  for (int32_t k = 0; k < kWords; ++k) {
    // A word without a text gets no buttons, so it cannot be allocated while its name is unknown.
    const bool shown = k / 7 == Page && !LotteryWordTexts.Words[k].empty();
    PlusButtons[k]->SetVisible(shown);
    MinusButtons[k]->SetVisible(shown);
  }
}

namespace {

// Words a..b (1-based) all allocated.
bool LotAll(const std::array<int32_t, 22>& a, int32_t first, int32_t last) {
  for (int32_t w = first; w <= last; ++w)
    if (a[w - 1] <= 0) return false;
  return true;
}

// The first run of five allocated words of 1..14, continuing from 14 into
// 1..4; empty when there is none.
std::vector<int32_t> LotRunOfFive(const std::array<int32_t, 22>& a) {
  // With 12, 13, 14, 1 and 2 allocated, the first loop ends holding 12, 13, 14 and the second adds
  // 1 and 2. At most four words are left after the first loop and at most four are added, so no
  // word comes in twice.
  std::vector<int32_t> run;
  for (int32_t w = 1; w <= 14; ++w) {
    if (a[w - 1] > 0)
      run.push_back(w);
    else
      run.clear();
    if (run.size() == 5) return run;
  }
  if (run.empty()) return {};
  for (int32_t w = 1; w <= 4; ++w) {
    if (a[w - 1] <= 0) return {};
    run.push_back(w);
    if (run.size() == 5) return run;
  }
  return {};
}

}  // namespace

// Tests an allocation against a prize without taking anything. For words 1 to 14, sum is the
// number of balls, kinds the number of different words, and extra the balls beyond the first of
// each word. ExchangeData later picks the actual balls, so a change to a condition here has to be
// matched there.
bool TB_ChangeGiftForm::PrizeMet(const std::array<int32_t, kWords>& a, int32_t prize) {
  int32_t sum = 0, kinds = 0, extra = 0;
  for (int32_t w = 1; w <= 14; ++w) {
    sum += a[w - 1];
    if (a[w - 1] > 0) {
      ++kinds;
      extra += a[w - 1] - 1;
    }
  }
  switch (prize) {
    // One of each of the fourteen words and six more of any of them, 20 balls in all.
    case 0: return LotAll(a, 1, 14) && extra >= 6;
    case 1: return LotAll(a, 1, 14);
    case 2:
    case 3: return a[5] > 0 && a[6] > 0 && a[12] > 0 && a[13] > 0;
    case 4: return LotAll(a, 1, 7);
    case 5: return LotAll(a, 8, 14);
    // Three balls of word 4 and three others meet this, as do six of word 4 alone.
    case 6: return a[3] >= 3 && (a[3] > 5 || sum - a[3] >= 3);
    case 7:
    case 8: return !LotRunOfFive(a).empty();
    case 9: return kinds >= 4;
    case 10: return sum >= 4;
    // These prizes cost one ball of their own word: prize 11 needs index 14, word 15, and prize 18
    // needs index 21, word 22.
    default: return prize >= 11 && prize <= 18 && a[prize + 3] > 0;
  }
}

// Builds the request: a code byte, then groups of a word byte and a 16-bit count. The tag is a
// prize number, or 100 to 105 for a tool; prize 3 itself is refused, because its request has to
// name the tool. With two balls of word 1 and five of word 3, tag 10 gives code 9 and the groups
// (1, 2) and (3, 2). The result is empty when the tag is unknown or the balls do not suffice.
std::string TB_ChangeGiftForm::ExchangeData(const std::array<int32_t, kWords>& alloc, int32_t tag) {
  std::array<int32_t, kWords> a = alloc;
  int32_t code = 0;
  if (tag >= 100 && tag <= 105)
    code = 10 + (tag - 100);
  else if (tag >= 0 && tag <= 18 && tag != 3)
    code = kPrizeCodes[tag];
  else
    return std::string();
  std::string out = LotByte(code);
  const auto group = [&out, &a](int32_t w, int32_t n) {
    out += LotByte(w) + Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(n));
    // Taken from the copy, so a later step sees what is left. A word may therefore appear in two
    // groups, as when code 1 takes one of each word and then fills up with six more.
    a[w - 1] -= n;
  };
  const auto ones = [&](std::initializer_list<int32_t> words) {
    for (int32_t w : words) {
      if (a[w - 1] <= 0) return false;
      group(w, 1);
    }
    return true;
  };
  // Takes `need` more balls from words 1..14 (but `skip`) in word order.
  const auto fill = [&](int32_t need, int32_t skip) {
    for (int32_t w = 1; w <= 14 && need > 0; ++w) {
      if (w == skip || a[w - 1] <= 0) continue;
      const int32_t n = std::min(a[w - 1], need);
      group(w, n);
      need -= n;
    }
    return need == 0;
  };
  bool ok = false;
  switch (code) {
    case 1:
      ok = ones({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) && fill(6, 0);
      break;
    case 2:
      ok = ones({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
      break;
    case 3:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      ok = ones({6, 7, 13, 14});
      break;
    case 4:
      ok = ones({1, 2, 3, 4, 5, 6, 7});
      break;
    case 5:
      ok = ones({8, 9, 10, 11, 12, 13, 14});
      break;
    case 6:
      if (a[3] > 5) {
        group(4, 6);
        ok = true;
      } else if (a[3] > 2) {
        const int32_t n = a[3];
        // Takes all of word 4 and makes up six with other words: four of it leave two to fill.
        // Word 4 is skipped there because none of it remains.
        group(4, n);
        ok = fill(6 - n, 4);
      }
      break;
    case 7:
    case 24: {
      const std::vector<int32_t> run = LotRunOfFive(a);
      for (int32_t w : run) group(w, 1);
      ok = !run.empty();
      break;
    }
    // Takes one ball from each of the first four different words, where code 9 takes any four
    // balls, even of one word.
    case 8: {
      int32_t taken = 0;
      for (int32_t w = 1; w <= 14 && taken < 4; ++w)
        if (a[w - 1] > 0) {
          group(w, 1);
          ++taken;
        }
      ok = taken == 4;
      break;
    }
    case 9:
      ok = fill(4, 0);
      break;
    default:
      if (code >= 16 && code <= 23) ok = ones({code - 1});
      break;
  }
  // A step that fails halfway may already have written groups; they are dropped here, so a partial
  // request cannot go out.
  return ok ? out : std::string();
}

void TB_ChangeGiftForm::ChoosePrize(int32_t prize) {
  if (prize < 0 || prize > 18) return;
  // Only allocated balls count towards a prize, not those still under Counts.
  if (!PrizeMet(Allocated, prize)) {
    LotNotice("兑换球数不足");
    return;
  }
  // This prize needs a second answer first. The chosen name goes through ToolChosen, which asks
  // for confirmation with a tool tag instead of the prize number.
  if (prize == 3) {
    if (LookupPrompt != nullptr) return;
    LookupPrompt = new TMir_TextInputForm(0);
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(LookupPrompt);
    LookupPrompt->LookupList.assign(std::begin(kTools), std::end(kTools));
    if (LookupPrompt->Pop != nullptr) LookupPrompt->Pop->SetItemCount(6);
    LookupPrompt->AskText(
        "黄金工具组",
        [](DialogContext, bool ok, const std::string& text) {
          if (GiftExchangeWindow != nullptr) GiftExchangeWindow->ToolChosen(ok, text);
        },
        this);
    return;
  }
  if (SharedConfirmBox != nullptr)
    SharedConfirmBox->AskWithTag(
        prize, "确定要兑换" + LotteryWordTexts.Prizes[prize],
        [](DialogContext, bool ok, int32_t tag) {
          if (GiftExchangeWindow != nullptr) GiftExchangeWindow->ConfirmExchange(ok, tag);
        },
        this);
}

// The answer is text, so it has to equal one of the tool names exactly; anything else ends here
// without a message. The third tool gives tag 102, which ExchangeData turns into code 12.
void TB_ChangeGiftForm::ToolChosen(bool ok, const std::string& text) {
  if (!ok) return;
  for (int32_t t = 0; t < 6; ++t)
    if (text == kTools[t] && SharedConfirmBox != nullptr)
      SharedConfirmBox->AskWithTag(
          100 + t, std::string("确定要兑换") + kTools[t],
          [](DialogContext, bool yes, int32_t tag) {
            if (GiftExchangeWindow != nullptr) GiftExchangeWindow->ConfirmExchange(yes, tag);
          },
          this);
}

void TB_ChangeGiftForm::ConfirmExchange(bool ok, int32_t tag) {
  if (!ok) return;
  // Built from the allocation as it stands when the answer comes, not when the prize was clicked.
  // If it no longer suffices the data is empty and nothing is sent.
  const std::string data = ExchangeData(Allocated, tag);
  if (data.empty()) return;
  // The balls the request names leave the allocation at once.
  for (size_t i = 1; i + 3 <= data.size(); i += 3) {
    const uint8_t w = static_cast<uint8_t>(data[i]);
    const int32_t n = static_cast<uint8_t>(data[i + 1]) | (static_cast<uint8_t>(data[i + 2]) << 8);
    Allocated[w - 1] -= n;
  }
  if (GameSender != nullptr) GameSender->SendLotteryRequest2(data);
}

void TB_ChangeGiftForm::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  // The prize lines are 20 pixels high from 53 down, so a click at ry 95 chooses prize 2. Render
  // uses the same limits for the highlighted line; both have to change together.
  const int32_t rx = x - Left, ry = y - Top;
  for (int32_t i = 0; i < 19; ++i)
    if (rx >= 305 && rx < 455 && ry >= 53 + 20 * i && ry < 73 + 20 * i) return ChoosePrize(i);
}

void TB_ChangeGiftForm::Paint(Surface& target) {
  LotPic(target, "lottery1", Left, Top);
  LotText(target, Left + 247, Top + 340, std::to_string(Page + 1), 0xFFFF, 0, 20, 20);
}

void TB_ChangeGiftForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  Surface* t = handler.Target;
  if (t != nullptr) {
    Paint(*t);
    LotText(*t, Left + 35, Top + 63, "乐透字种类", 0x07E0, 0, 100);
    LotText(*t, Left + 150, Top + 63, "数目", 0x07E0, 0, 40);
    LotText(*t, Left + 220, Top + 63, "球数分配", 0x07E0, 0, 80);
    // The minimum cuts the last page short: page 3 starts at index 21 and has that one row.
    for (int32_t k = Page * 7; k < std::min(Page * 7 + 7, kWords); ++k) {
      const int32_t r = k % 7;
      LotText(*t, Left + 65, Top + 87 + 37 * r, LotteryWordTexts.Words[k], 0x001F, 0, 20);
      LotText(*t, Left + 155, Top + 87 + 37 * r, std::to_string(Counts[k]), 0x001F, 0, 40);
      LotText(*t, Left + 245, Top + 87 + 37 * r, std::to_string(Allocated[k]), 0x001F, 0, 40);
    }
  }
  if (LotHovered(handler, *this)) handler.SetHover(this);
  Tgk_Form::Render(handler);
  if (t == nullptr) return;
  const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
  for (int32_t i = 0; i < 19; ++i)
    LotText(*t, Left + 305, Top + 53 + 20 * i, LotteryWordTexts.Prizes[i], 0x07E0, 0, 150, 20);
  // A second loop, so that the highlighted name and its hint are drawn after all the plain names
  // and are not covered by lines further down.
  for (int32_t i = 0; i < 19; ++i) {
    if (mx < 305 || mx >= 455 || my < 53 + 20 * i || my >= 73 + 20 * i) continue;
    LotText(*t, Left + 305, Top + 53 + 20 * i, LotteryWordTexts.Prizes[i], 0x0540, 0xFFFF, 150, 20);
    LotText(*t, handler.MouseX + 10, handler.MouseY - 20, LotteryWordTexts.Hints[i], 0x0841, 0xFFE0, 150, 16);
    break;
  }
}

// ---- the king card ----

TB_ChooseWordForm::TB_ChooseWordForm() {
  SetBounds(300, 170, 254, 240);
  Words = new TB_ComboBox(this);
  Words->MoveBy(50, 70);
  for (int32_t w = 0; w < 21; ++w) Words->AddItem(LotteryWordTexts.Words[w]);
  OkButton = LotButton(this, "yes001", 50, 149, 48, 20);
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = LotButton(this, "yes002", 150, 149, 48, 20);
  CancelButton->OnClick = [this] { Close(); };
}

void TB_ChooseWordForm::Open() {
  if (KingCardWindow != nullptr) return;
  LoadLotteryTexts();
  LotShowModal(LotEnsure(KingCardWindow));
}

// Finds the word by comparing the chosen text with the table and sends its number from 1. The test
// for an empty text matters because words without a text are empty too, and no choice would match
// the first of them.
void TB_ChooseWordForm::Confirm() {
  const std::string text = Words->GetText();
  for (int32_t w = 0; w < 22; ++w) {
    if (text.empty() || text != LotteryWordTexts.Words[w]) continue;
    if (GameSender != nullptr) GameSender->SendLotteryWordChoice(static_cast<uint8_t>(w + 1));
    // Lowers the count here at once, without waiting for a new list.
    if (GiftExchangeWindow != nullptr) GiftExchangeWindow->TakeKingCard();
    Close();
    return;
  }
  LotNotice("请选择所要的字");
}

void TB_ChooseWordForm::Close() {
  if (KingCardWindow == this) LotRelease(KingCardWindow);
}

void TB_ChooseWordForm::Paint(Surface& target) { LotPic(target, "ash002", Left, Top); }

void TB_ChooseWordForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (handler.Target != nullptr) {
    Paint(*handler.Target);
    LotText(*handler.Target, Left + 50, Top + 25, "《请选择所要的字》", 0x001F, 0, 180);
  }
  if (LotHovered(handler, *this)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}

// ---- the word trade ----

TB_ChangeWordForm::TB_ChangeWordForm() {
  SetBounds(150, 50, 500, 399);
  CloseButton = LotButton(this, "cls002", 480, 5, 16, 16);
  CloseButton->SetCursorMode(9);
  CloseButton->OnClick = [this] { CloseClick(); };
  // Side 0 is the player in all the two-element arrays, side 1 the partner. The name stays blank
  // if the player's figure is not on the map.
  if (OwnRole != nullptr && MapCharacters != nullptr)
    if (const Tgk_Man* own = MapCharacters->GetById(OwnRole->Id)) Names[0] = own->GetName();
}

void TB_ChangeWordForm::Open() {
  LoadLotteryTexts();
  LotEnsure(WordTradeWindow);
}
void TB_ChangeWordForm::Show() { LotShowModal(this); }

void TB_ChangeWordForm::Close() {
  if (WordTradeWindow == this) LotRelease(WordTradeWindow);
}

// These counts are the upper limit for what WordCountEntered accepts. An offer already made is
// left as it is.
void TB_ChangeWordForm::SetOwnCounts(const std::string& wordList) {
  OwnCounts.fill(0);
  LotReadWords(wordList, [this](int32_t i, uint16_t n) { OwnCounts[i] = n; });
}

void TB_ChangeWordForm::SetOtherName(int32_t id) {
  if (const Tgk_Man* m = LotOnMap(id)) Names[1] = m->GetName();
}

// Called before a new offer is read, because the list leaves out words with a count of zero;
// without it a withdrawn word would stay on show.
void TB_ChangeWordForm::ClearOtherOffer() { OtherOffer.fill(0); }

void TB_ChangeWordForm::SetOtherOfferLine(int32_t word, uint16_t count) {
  if (word >= 0 && word < kWords) OtherOffer[word] = count;
}

void TB_ChangeWordForm::SetOtherMoney(uint32_t amount) { Money[1] = amount; }
// The mask keeps the index at 0 or 1 whatever is passed in.
void TB_ChangeWordForm::MarkConfirmed(int32_t side) { Confirmed[side & 1] = 1; }
void TB_ChangeWordForm::MarkTraded(int32_t side) { Traded[side & 1] = 1; }

std::string TB_ChangeWordForm::Line(int32_t side, int32_t word) const {
  const uint16_t n = side == 0 ? OwnOffer[word] : OtherOffer[word];
  return LotteryWordTexts.Words[word] + "x " + std::to_string(n);
}

void TB_ChangeWordForm::AskWordCount(int32_t word) {
  if (OfferFrozen != 0 || word < 0 || word >= kWords || SharedTextPrompt == nullptr) return;
  // The prompt returns just a number, so the word it was asked for is kept here until the answer
  // comes.
  AskedWord = word;
  SharedTextPrompt->AskNumber(
      "请输入《" + LotteryWordTexts.Words[word] + "》字的数量(0~" + std::to_string(OwnCounts[word]) + ")", 0,
      [](DialogContext, bool ok, int32_t n) {
        if (WordTradeWindow != nullptr) WordTradeWindow->WordCountEntered(ok, n);
      },
      this);
}

void TB_ChangeWordForm::WordCountEntered(bool ok, int32_t n) {
  // OfferFrozen is tested again, since the offer may have been confirmed while the prompt was
  // open.
  if (!ok || n < 0 || AskedWord < 0 || AskedWord >= kWords || OfferFrozen != 0) return;
  if (n > OwnCounts[AskedWord]) {
    LotNotice("数字已超过上限");
    return;
  }
  OwnOffer[AskedWord] = static_cast<uint16_t>(n);
  // Sends the whole offer and not just the changed word. Words at zero are left out, so entering 0
  // withdraws one: three of word 2 and one of word 5 go out as two groups.
  std::string offer;
  for (int32_t w = 0; w < kWords; ++w)
    if (OwnOffer[w] != 0) offer += LotByte(w + 1) + Tgk_MsgSender::WordToBytes(OwnOffer[w]);
  if (GameSender != nullptr) GameSender->SendLotteryRequest6(offer);
}

void TB_ChangeWordForm::AskMoney() {
  if (OfferFrozen != 0 || SharedTextPrompt == nullptr) return;
  const uint32_t money = OwnRole != nullptr ? OwnRole->Money : 0;
  SharedTextPrompt->AskNumber(
      "请输入金钱(0~" + std::to_string(money) + ")", 0,
      [](DialogContext, bool ok, int32_t n) {
        if (WordTradeWindow != nullptr) WordTradeWindow->MoneyEntered(ok, n);
      },
      this);
}

void TB_ChangeWordForm::MoneyEntered(bool ok, int32_t n) {
  if (!ok || n < 0 || OfferFrozen != 0) return;
  // Read again at the time of the answer, because the money may have changed since the prompt
  // named its limit.
  const uint32_t money = OwnRole != nullptr ? OwnRole->Money : 0;
  if (static_cast<uint32_t>(n) > money) {
    LotNotice("数字已超过上限");
    return;
  }
  Money[0] = static_cast<uint32_t>(n);
  if (GameSender != nullptr) GameSender->SendLotteryNumber(n);
}

// First of two steps. It freezes words and money for good, as nothing in this window lifts
// OfferFrozen, and enables the trade button; a second click does nothing.
void TB_ChangeWordForm::ConfirmClick() {
  if (Confirmed[0] != 0) return;
  Confirmed[0] = 1;
  OfferFrozen = 1;
  TradeEnabled[0] = 1;
  if (GameSender != nullptr) GameSender->SendLotteryKind(7);
}

// Second step, possible once and after the player's own confirmation. The button is disabled
// again, so the message goes out a single time.
void TB_ChangeWordForm::TradeClick() {
  if (TradeEnabled[0] == 0 || Traded[0] != 0) return;
  Traded[0] = 1;
  TradeEnabled[0] = 0;
  if (GameSender != nullptr) GameSender->SendLotteryKind(8);
}

// Tells the server before the window goes. Message 19 calls Close directly, since there the trade
// is already over and nothing is to be sent.
void TB_ChangeWordForm::CloseClick() {
  if (GameSender != nullptr) GameSender->SendLotteryKind(9);
  Close();
}

void TB_ChangeWordForm::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  const int32_t rx = x - Left, ry = y - Top;
  // Side 0: its word list (ten 20-pixel lines), the money caption, the
  // confirm and trade buttons.
  if (rx >= 39 && rx < 220 && ry >= 37 && ry < 237) return AskWordCount(TopLine + (ry - 37) / 20);
  if (rx >= 48 && rx < 225 && ry >= 284 && ry < 308) return AskMoney();
  if (rx >= 50 && rx < 120 && ry >= 332 && ry < 362) return ConfirmClick();
  if (rx >= 140 && rx < 210 && ry >= 332 && ry < 362) return TradeClick();
}

void TB_ChangeWordForm::Paint(Surface& target) {
  LotPic(target, "clrball3", Left, Top);
  LotPic(target, "clrball5", Left + 42, Top + 284);
  LotPic(target, "clrball5", Left + 268, Top + 284);
}

void TB_ChangeWordForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (Surface* t = handler.Target) {
    Paint(*t);
    const bool simplified = IsSimplifiedChinese(0);
    for (int32_t side = 0; side < 2; ++side) {
      const int32_t b = 226 * side;
      LotText(*t, Left + 20 + 250 * side, Top + 20, Names[side], 0x0841, 0, 160);
      if (WidgetPics != nullptr) WidgetPics->DrawPicRect(WidgetPicIndex("clrball4"), *t, Left + 39 + b, Top + 37, Rect{0, 0, 181, 201}, true);
      for (int32_t i = 0; i < 10 && TopLine + i < kWords; ++i)
        LotText(*t, Left + 45 + b, Top + 40 + 20 * i, Line(side, TopLine + i), 0x0841, 0, 170);
      LotText(*t, Left + 48 + b, Top + 284, "金钱", 0x0841, 0, 177);
      LotText(*t, Left + 100 + b, Top + 285, std::to_string(Money[side]), 0x0841, 0, 160);
      if (WidgetPics != nullptr) {
        const int32_t confirm = WidgetPicIndex(simplified ? "clrball7" : "clrball6");
        const int32_t trade = WidgetPicIndex(simplified ? "clrball2" : "clrball1");
        // Both states lie side by side in one picture, 70 pixels each; the right half is drawn
        // once that side has confirmed or traded.
        WidgetPics->DrawPicRect(confirm, *t, Left + 50 + b, Top + 332,
                                Confirmed[side] ? Rect{70, 0, 140, 30} : Rect{0, 0, 70, 30}, true);
        WidgetPics->DrawPicRect(trade, *t, Left + 140 + b, Top + 332,
                                Traded[side] ? Rect{70, 0, 140, 30} : Rect{0, 0, 70, 30}, true);
      }
    }
  }
  if (LotHovered(handler, *this)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}

// ---- the messages ----

void HandleLotteryWords(uint8_t sub, const std::string& data) {
  MessageReader r(data);
  switch (sub) {
    case 11:
      // The same list serves both windows. Open comes first because it creates the window that the
      // next two calls use, and the counts go in before it is shown.
      if (BallCardMode == 0) {
        TB_ChangeGiftForm::Open();
        GiftExchangeWindow->Fill(data);
        GiftExchangeWindow->Show();
      } else {
        TB_ChangeWordForm::Open();
        WordTradeWindow->SetOwnCounts(data);
        WordTradeWindow->Show();
      }
      return;
    case 12: {
      const uint8_t result = r.U8();
      if (result == 1) {
        const uint8_t word = r.U8();
        // Creates the window, possibly still hidden, so that the new ball has a place to be
        // counted. Word 18 is not counted but opens the choice of a word.
        TB_ChangeGiftForm::Open();
        if (word >= 1 && word <= 17) GiftExchangeWindow->AddStoredWord(word - 1);
        if (word == 18) TB_ChooseWordForm::Open();
      } else if (result == 2) {
        LotNotice("彩球卡储值失败");
      }
      return;
    }
    case 14: {
      const uint8_t result = r.U8();
      if (result == 1) LotNotice("兑奖成功");
      if (result == 2) {
        LotNotice("兑奖失败");
        // The refused exchange's balls come back with a fresh word list.
        BallCardMode = 0;
        if (GameSender != nullptr) GameSender->SendLotteryCardRequest();
      }
      return;
    }
    case 15: {
      const int32_t id = r.I32();
      const Tgk_Man* m = LotOnMap(id);
      // The question needs the asker's name, so a request from someone not on the map is dropped.
      // The id travels as the tag, so the answer can say whom it is for.
      if (m == nullptr || SharedConfirmBox == nullptr) return;
      SharedConfirmBox->AskWithTag(id, m->GetName() + "想与你换彩球卡，是否同意？", &Tgk_Role::OnCardExchangeAnswered,
                                   OwnRole);
      return;
    }
    case 16: {
      const int32_t id = r.I32();
      const uint8_t answer = r.U8();
      if (LotOnMap(id) == nullptr) return;
      if (answer == 1) {
        // Set before the request, so that the list which comes back as message 11 goes to the
        // trade window. That message also shows the window; here it is just created and given the
        // partner's name.
        BallCardMode = 1;
        TB_ChangeWordForm::Open();
        WordTradeWindow->SetOtherName(id);
        if (GameSender != nullptr) GameSender->SendLotteryCardRequest();
      } else if (answer == 2) {
        LotNotice("拒绝与你换彩球卡");
      }
      return;
    }
    case 17:
      TB_ChangeWordForm::Open();
      WordTradeWindow->Show();
      WordTradeWindow->ClearOtherOffer();
      LotReadWords(data, [](int32_t i, uint16_t n) { WordTradeWindow->SetOtherOfferLine(i, n); });
      return;
    case 18:
      if (WordTradeWindow == nullptr) return;
      LotNotice("对方已经再度确认了");
      WordTradeWindow->MarkTraded(1);
      return;
    case 19: {
      const uint8_t result = r.U8();
      // The window closes whatever the result. The test covers a player who has already closed it
      // and so released it.
      if (WordTradeWindow != nullptr) WordTradeWindow->Close();
      if (result == 1) LotNotice("交易成功");
      if (result == 0 || result == 2) LotNotice("交易取消");
      return;
    }
    case 20: {
      const int32_t id = r.I32();
      if (WordTradeWindow == nullptr || LotOnMap(id) == nullptr) return;
      // The message names who confirmed, and both sides arrive here: the own id marks side 0, any
      // other side 1.
      if (OwnRole != nullptr && id == OwnRole->Id) {
        WordTradeWindow->MarkConfirmed(0);
      } else {
        WordTradeWindow->MarkConfirmed(1);
        LotNotice("对方已经确认了");
      }
      return;
    }
    case 22: {
      // Read as a signed number and cast back, so amounts above 2147483647 keep their value.
      const uint32_t amount = static_cast<uint32_t>(r.I32());
      TB_ChangeWordForm::Open();
      WordTradeWindow->Show();
      WordTradeWindow->SetOtherMoney(amount);
      return;
    }
    default:
      return;
  }
}

// Unlike closing, this also frees the gift exchange window, which Close keeps.
void FreeLotteryWindows() {
  FreeHeldForms(NumberLotteryWindow, GiftExchangeWindow, KingCardWindow, WordTradeWindow);
  FreeLottoPrizeWindows();
  FreeLottoPurchaseWindow();
}
