/*
 * Lets the player choose lotto numbers in one of five modes, lists the groups a choice stands for
 * and sends the purchase to the server. A press on a slot stores its tag in EditSlot and opens the
 * number pop-up, whose choice returns through SetSlotNumber into NumList1 or NumList2. Listing
 * turns these into groups, at once or, for large counts, on a worker thread whose batches Render
 * moves into Groups, the source of the list box's lines. Buying reads the number lists, not
 * Groups. Stop the worker before emptying Groups, or its later batches would land in the new list.
 */
#include "games/lotto/lotto_purchase.h"

#include <algorithm>
#include <limits>

#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "res/text_helpers.h"
#include "stage/message_reader.h"
#include "text/character_form.h"
#include "ui/b_combobox.h"
#include "ui/b_image.h"
#include "ui/b_label.h"
#include "ui/b_listbox.h"
#include "ui/form_closing.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

TB_SelectNumForm* LottoPurchaseWindow = nullptr;
TB_SelectNumPop* LottoNumberPopup = nullptr;

namespace {

// Wheels listed at once below this many groups (the smart wheel up to it).
constexpr uint32_t kLottoDirectLimit = 1000;
// The most groups one computer pick may ask for (the period's limit).
constexpr int32_t kLottoComputerPickLimit = 1000;
// Set on a group's first number to choose the line style in GroupList. Numbers end at 49, so the
// high bit is free: 3 is stored as 0x83, and LineSource strips the bit again before printing.
constexpr uint8_t kLottoOwnPickMark = 0x80;

// Without a role nothing is affordable, not even a cost of 0, so the purchase paths stop here
// before they send.
bool LottoMoneyCovers(uint64_t cost) { return OwnRole != nullptr && cost <= OwnRole->Money; }

// Every k-subset of v by positions, lexicographic, the last index fastest;
// k = 0 gives one empty subset. Stops when each answers false.
bool EachSubset(const std::vector<uint8_t>& v, size_t k, uint8_t* out,
                const std::function<bool()>& each) {
  // With n = 4 and k = 2 the positions run 01, 02, 03, 12, 13, 23. The subset is written to out
  // before each is called, so the callback reads it from the buffer it shares with the caller.
  const size_t n = v.size();
  if (k > n) return true;
  std::vector<size_t> idx(k);
  for (size_t i = 0; i < k; ++i) idx[i] = i;
  while (true) {
    for (size_t i = 0; i < k; ++i) out[i] = v[idx[i]];
    if (!each()) return false;
    // Finds the rightmost position that can still move up, skipping those already at their highest
    // value. For 03 of n = 4, position 1 is at its end (3), so position 0 goes to 1 and the loop
    // below restarts position 1 at 2, giving 12. If none can move, i reaches 0 and that was the
    // last subset.
    size_t i = k;
    while (i > 0 && idx[i - 1] == n - k + (i - 1)) --i;
    if (i == 0) return true;
    ++idx[i - 1];
    for (size_t j = i; j < k; ++j) idx[j] = idx[j - 1] + 1;
  }
}

// Fixed-size request field: one byte a number, then zero bytes up to size. Numbers past size are
// cut, so callers pass a size that holds their longest list.
std::string PaddedNumbers(const std::vector<uint8_t>& v, size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < v.size() && i < size; ++i) s[i] = static_cast<char>(v[i]);
  return s;
}

// Slots start hidden, and SetMode decides which appear. The tag carries both the slot set and the
// position: 0 to 48 first set, 50 to 98 second, 100 to 104 priority; SetSlotNumber takes it apart
// again.
TB_Image* LottoSlot(Tgk_Form* parent, int32_t tag, const std::function<void(int32_t)>& click) {
  auto* slot = new TB_Image(parent);
  slot->SetPicture("lote_k1");
  slot->SetBounds(0, 0, 25, 24);
  slot->Tag = tag;
  slot->OnPress = [click](int32_t t, int32_t) { click(t); };
  slot->SetVisible(false);
  return slot;
}

TB_Label* LottoLabel(Tgk_Form* parent, const char* text, int32_t x, int32_t y) {
  auto* label = new TB_Label(parent);
  label->SetText(text);
  label->MoveTo(x, y);
  return label;
}

Tgk_Button* LottoButton(Tgk_Form* parent, const char* picture, int32_t x, int32_t y) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, 86, 30);
  b->SetPicture(IsSimplifiedChinese(0) ? std::string(picture) + "s" : std::string(picture));
  return b;
}

}  // namespace

void LottoNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string LottoTwoDigits(uint8_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Multiplies up over the smaller of k and n - k. For 49 and 6, r goes 44, 990, 15180, 178365,
// 1712304, 13983816. A zero n or k gives 0, although EachSubset yields one empty subset for k = 0,
// so the counts agree with the enumeration only for k of at least 1.
uint32_t Combinations(uint8_t n, uint8_t k) {
  if (n == 0 || k == 0 || k > n) return 0;
  if (k == n) return 1;
  const uint32_t m = std::min<uint32_t>(k, n - k);
  // Each step stays whole: r x (n - m + i) is divisible by i.
  uint64_t r = 1;
  for (uint32_t i = 1; i <= m; ++i) {
    r = r * (n - m + i) / i;
    // Tested at every step: r is then below 2^32 before the next multiplication by at most 255, so
    // the 64-bit product cannot overflow. Too large a result comes back as the 32-bit maximum.
    if (r > std::numeric_limits<uint32_t>::max()) return std::numeric_limits<uint32_t>::max();
  }
  return static_cast<uint32_t>(r);
}

// Two digits a number: 3, 7, 12, 25, 31, 49 becomes "03 ,07 ,12 ,25 ,31 ,49". LottoPickLine writes
// the same group as "3, 7, 12, 25, 31, 49".
std::string LottoGroupLine(const LottoGroup& group) {
  std::string s;
  for (size_t i = 0; i < group.size(); ++i) s += (i != 0 ? " ," : "") + LottoTwoDigits(group[i]);
  return s;
}

std::string LottoPickLine(const LottoGroup& group) {
  std::string s;
  for (size_t i = 0; i < group.size(); ++i) s += (i != 0 ? ", " : "") + std::to_string(group[i]);
  return s;
}

// Calls emit once a group, with g reused between calls, so emit must copy what it keeps; false
// from emit ends the enumeration. It runs on the UI thread for short wheels and on the worker for
// long ones, and touches only its arguments and locals.
void EnumerateWheel(uint8_t mode, const std::vector<uint8_t>& numbers, const std::vector<uint8_t>& others,
                    uint8_t useCount, const std::function<bool(const LottoGroup&)>& emit) {
  LottoGroup g{};
  if (mode == 2) {
    EachSubset(numbers, 6, g.data(), [&] { return emit(g); });
  } else if (mode == 3) {
    // The priority numbers fill the first p places of each group and only the rest varies. With 2
    // priority numbers and 10 others, 4 of the 10 are chosen, which makes 210 groups. Groups are
    // not sorted as a whole.
    const size_t p = numbers.size();
    if (p < 1 || p > 5) return;
    std::copy(numbers.begin(), numbers.end(), g.begin());
    EachSubset(others, 6 - p, g.data() + p, [&] { return emit(g); });
  } else if (mode == 4) {
    if (useCount < 1 || useCount > 6) return;
    // Nested subsets: for each choice from the first group, all choices from the second. The inner
    // result is passed on, so a false from emit ends the outer loop too. 2 of 4 with 4 of 6 gives
    // 6 x 15 = 90 groups.
    EachSubset(numbers, useCount, g.data(), [&] {
      return EachSubset(others, 6u - useCount, g.data() + useCount, [&] { return emit(g); });
    });
  }
}

// ---- the worker ----

TB_AddComposeNums::~TB_AddComposeNums() { Stop(); }

// Mode, Numbers, Others and UseCount must be set before this call, because the thread reads them
// without the lock. The thread holds this, so the object has to outlive it; the destructor's Stop
// sees to that.
void TB_AddComposeNums::Start() {
  thread_ = std::jthread([this](std::stop_token stop) { Execute(stop); });
}

void TB_AddComposeNums::Execute(std::stop_token stop) {
  // Groups go over in chunks, so the lock is taken once per chunk.
  std::vector<LottoGroup> chunk;
  const auto handOver = [&] {
    std::unique_lock guard(lock_);
    // Blocks while the window has not emptied the batch, which bounds the memory held here. The
    // test comes before the insert, so the batch can pass BatchLimit by less than one chunk. A
    // stop request also ends the wait; without the stop token, Stop would hang in join on a full
    // batch.
    room_.wait(guard, stop, [&] { return batch_.size() < BatchLimit; });
    if (stop.stop_requested()) return false;
    batch_.insert(batch_.end(), chunk.begin(), chunk.end());
    chunk.clear();
    return true;
  };
  EnumerateWheel(Mode, Numbers, Others, UseCount, [&](const LottoGroup& g) {
    if (stop.stop_requested()) return false;
    chunk.push_back(g);
    return chunk.size() < 4096 || handOver();
  });
  // The last chunk is usually short of 4096 and was not handed over by the callback. Of 10000
  // groups, 8192 go in two full chunks and 1808 here.
  if (!chunk.empty() && !stop.stop_requested()) handOver();
  std::lock_guard guard(lock_);
  // Set after the last hand-over, so a Drain that sees it has also taken the final groups.
  ended_ = true;
}

// Appends the waiting groups to out, wakes a worker waiting for room and returns true once the
// enumeration is over. Batch and flag are read under one lock, so true means that nothing more
// will follow.
bool TB_AddComposeNums::Drain(std::vector<LottoGroup>& out) {
  std::lock_guard guard(lock_);
  out.insert(out.end(), batch_.begin(), batch_.end());
  batch_.clear();
  room_.notify_all();
  return ended_;
}

// Blocks until the thread has ended, then drops the groups not yet drained. Calling it again, or
// without a Start, does no harm: the thread is then not joinable.
void TB_AddComposeNums::Stop() {
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
  std::lock_guard guard(lock_);
  batch_.clear();
}

// ---- the purchase window ----

TB_SelectNumForm::TB_SelectNumForm() {
  SetBounds(150, 50, 570, 449);
  PicId = WidgetPicIndex("lote06");
  // Indexed by mode, not by place on screen: from left to right the tabs are modes 3, 2, 4, 1 and
  // 0. The mode is also the tab's Tag.
  static constexpr int32_t kTabX[5] = {460, 351, 133, 24, 242};
  static constexpr const char* kTabCaptions[5] = {"自选号码", "电脑选号", "连碰包牌", "聪明包牌", "组合包牌"};
  for (uint8_t m = 0; m < 5; ++m) {
    auto* tab = new TB_Image(this);
    tab->SetPicture("lote01");
    tab->SetBounds(kTabX[m], 25, 86, 30);
    tab->SetCaption(kTabCaptions[m]);
    tab->Tag = m;
    tab->OnPress = [this](int32_t t, int32_t) {
      if (t == ComputerPick)
        ComputerPickClick();
      else
        TabClick(static_cast<uint8_t>(t));
    };
    Tabs[m] = tab;
  }
  ListButton = LottoButton(this, "lote15", 28, 354);
  ListButton->OnClick = [this] { ListClick(); };
  // Shares its place with ListButton, so at most one of the two should be visible; HandOver,
  // StopClick and DrainWorker swap them.
  StopButton = LottoButton(this, "lote14", 28, 354);
  StopButton->OnClick = [this] { StopClick(); };
  ReselectButton = LottoButton(this, "lote13", 177, 354);
  ReselectButton->OnClick = [this] { ReselectClick(); };
  BuyButton = LottoButton(this, "lote16", 436, 400);
  BuyButton->OnClick = [this] { BuyClick(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(545, 9, 16, 16);
  CloseButton->OnClick = [this] { CloseClick(); };
  GroupList = new TB_ListBox(this);
  GroupList->MoveTo(280, 75);
  // Lines are made on demand from Groups rather than stored as text, which matters for wheels of
  // millions of groups. Indexes past the end give an empty line, since ResetCapacity may announce
  // more groups than the worker has delivered.
  GroupList->LineSource = [this](int64_t i) -> std::string {
    if (i < 0 || static_cast<size_t>(i) >= Groups.size()) return std::string();
    LottoGroup g = Groups[static_cast<size_t>(i)];
    if ((g[0] & kLottoOwnPickMark) == 0) return LottoGroupLine(g);
    g[0] &= static_cast<uint8_t>(~kLottoOwnPickMark);
    return LottoPickLine(g);
  };
  AllLabel = LottoLabel(this, "全部", 20, 300);
  AllLabel->OnClick = [this](int32_t) { SelectAll(); };
  PriorityLabel = LottoLabel(this, "优先使用号码", 20, 75);
  ExcludedLabel = LottoLabel(this, "不使用号码", 20, 135);
  Group1Label = LottoLabel(this, "第一组号码", 20, 110);
  Group2Label = LottoLabel(this, "第二组号码", 20, 160);
  UseCountLabel = LottoLabel(this, "第一组使用数", 15, 75);
  UseCountBox = new TB_ComboBox(this);
  for (int i = 1; i <= 5; ++i) UseCountBox->AddItem(std::to_string(i));
  UseCountBox->SetText("1");
  UseCountBox->MoveBy(120, 70);
  const auto click = [this](int32_t tag) { SlotClick(tag); };
  for (int32_t i = 0; i < 49; ++i) {
    FirstSlots[static_cast<size_t>(i)] = LottoSlot(this, i, click);
    SecondSlots[static_cast<size_t>(i)] = LottoSlot(this, 50 + i, click);
  }
  for (int32_t i = 0; i < 5; ++i) PrioritySlots[static_cast<size_t>(i)] = LottoSlot(this, 100 + i, click);
  SetVisible(false);
}

// The worker is joined before the members go. Clearing the global lets the pop-up and the number
// prompt's late answer see that the window is gone.
TB_SelectNumForm::~TB_SelectNumForm() {
  StopWorker();
  if (LottoPurchaseWindow == this) LottoPurchaseWindow = nullptr;
}

// Cell 0 of the picture strip is the blank and cell n shows number n, each 25 wide: 12 uses x 300
// to 325. Numbers above 49 show the blank.
void TB_SelectNumForm::ShowNumber(TB_Image* slot, uint8_t number) {
  if (slot == nullptr) return;
  const int32_t cell = number <= 49 ? number : 0;
  slot->SourceRect = Rect{25 * cell, 0, 25 * cell + 25, 24};
}

void TB_SelectNumForm::ShowForm() {
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(this, true);
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
  SetMode(OwnPick);
}

void TB_SelectNumForm::CloseForm() {
  // The seller's effect waits for this window only while it is shown; a
  // window the messages made hidden has no effect to end.
  if (Visible && GameScene != nullptr) GameScene->EffectDone();
  // The pop-up is modal over this window, so it gives up its modal state first.
  if (LottoNumberPopup != nullptr && LottoNumberPopup->Visible) LottoNumberPopup->CloseForm();
  if (GameMenuHandler == nullptr) {
    SetVisible(false);
    return;
  }
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->QueueHide(this);
}

void TB_SelectNumForm::CloseClick() {
  // The close ends the seller's effect once (in CloseForm): ending it here
  // as well would drop the effect queued behind it before it ran.
  StopWorker();
  CloseForm();
}

// Resets the choice, the shown count and the layout, but leaves Groups and the worker alone;
// callers that want an empty list call ClearList and StopWorker first. An unknown mode falls back
// to OwnPick.
void TB_SelectNumForm::SetMode(uint8_t mode) {
  Mode = mode <= ComboWheel ? mode : static_cast<uint8_t>(OwnPick);
  NumList1.clear();
  NumList2.clear();
  // The tab picture holds two states side by side: the left 86 pixels are the normal one, the
  // right 86 the chosen one.
  for (uint8_t m = 0; m < 5; ++m)
    Tabs[m]->SourceRect = m == Mode ? Rect{86, 0, 172, 30} : Rect{0, 0, 86, 30};
  ListButton->SetVisible(false);
  StopButton->SetVisible(false);
  ReselectButton->SetVisible(Mode != ComputerPick);
  BuyButton->SetVisible(Mode != ComputerPick);
  ShownCount = 0;
  for (TB_Image* s : FirstSlots) s->SetVisible(false);
  for (TB_Image* s : SecondSlots) s->SetVisible(false);
  for (TB_Image* s : PrioritySlots) s->SetVisible(false);
  AllLabel->SetVisible(Mode == FullWheel);
  PriorityLabel->SetVisible(Mode == SmartWheel);
  ExcludedLabel->SetVisible(Mode == SmartWheel);
  for (Tgk_GrBasic* w : std::initializer_list<Tgk_GrBasic*>{Group1Label, Group2Label, UseCountLabel, UseCountBox})
    w->SetVisible(Mode == ComboWheel);
  UseCountBox->SetShown(Mode == ComboWheel);
  // Lays a slot set out in rows of 7, so slot 9 (row 1, column 2) with top 80 and gap 34 lands at
  // 98, 114. Only slot 0 is shown, as the blank "add" slot. From then on the visible slots are the
  // list's numbers plus one blank, until the list is full.
  const auto layOut = [](std::array<TB_Image*, 49>& slots, int32_t top, int32_t rowGap) {
    for (size_t i = 0; i < slots.size(); ++i) {
      slots[i]->SetBounds(28 + 35 * static_cast<int32_t>(i % 7), top + rowGap * static_cast<int32_t>(i / 7), 25, 24);
      ShowNumber(slots[i], 0);
    }
    slots[0]->SetVisible(true);
  };
  switch (Mode) {
    case OwnPick:
      // Own pick is the exception to the growing lists: six places from the start, where 0 means
      // not chosen yet.
      NumList1.assign(6, 0);
      for (size_t i = 0; i < 6; ++i) {
        FirstSlots[i]->SetBounds(28 + 35 * static_cast<int32_t>(i), 80, 25, 24);
        ShowNumber(FirstSlots[i], 0);
        FirstSlots[i]->SetVisible(true);
      }
      break;
    case FullWheel:
      layOut(FirstSlots, 80, 34);
      ListButton->SetVisible(true);
      break;
    case SmartWheel:
      for (size_t i = 0; i < PrioritySlots.size(); ++i) {
        PrioritySlots[i]->SetBounds(28 + 35 * static_cast<int32_t>(i), 100, 25, 24);
        ShowNumber(PrioritySlots[i], 0);
      }
      PrioritySlots[0]->SetVisible(true);
      layOut(FirstSlots, 160, 34);
      ListButton->SetVisible(true);
      break;
    case ComboWheel:
      layOut(FirstSlots, 130, 27);
      // LayOutSecondGroup may have moved the label during an earlier choice, so it goes back
      // before the second slots are placed below it.
      Group2Label->Top = 160;
      layOut(SecondSlots, Group2Label->Top + 25, 27);
      ListButton->SetVisible(true);
      break;
    default:
      break;
  }
}

void TB_SelectNumForm::ClearList() {
  Groups.clear();
  GroupList->ResetCapacity(0);
}

void TB_SelectNumForm::TabClick(uint8_t mode) {
  // A running wheel stops first: none of its lines may follow the reset.
  StopWorker();
  ClearList();
  SetMode(mode);
}

// While sales are closed the mode, the list and a running wheel stay as they are.
void TB_SelectNumForm::ComputerPickClick() {
  if (SalesClosed != 0) return LottoNotice("目前尚不能购买");
  StopWorker();
  ClearList();
  if (SharedTextPrompt != nullptr)
    SharedTextPrompt->AskNumber("请输入要购买的张数(一张2000元),每一期上限为1000组", 0,
                                [](DialogContext, bool ok, int32_t n) {
                                  // Goes through the global instead of a captured this: the window
                                  // may be freed before the prompt is answered.
                                  if (LottoPurchaseWindow != nullptr) LottoPurchaseWindow->ComputerPickAnswer(ok, n);
                                },
                                this);
  SetMode(ComputerPick);
}

void TB_SelectNumForm::ComputerPickAnswer(bool ok, int32_t count) {
  if (!ok || count < 1) return;
  // More than the period allows, or a count the 16-bit field cannot carry,
  // is refused like a cost above the money.
  const uint64_t cost = static_cast<uint64_t>(count) * LottoTicketPrice;
  if (count > kLottoComputerPickLimit || !LottoMoneyCovers(cost)) return LottoNotice("钱不够");
  if (GameSender != nullptr) GameSender->SendLotteryRequest22(count);
}

// EditSlot is what NumberClick later hands to SetSlotNumber, so it is set before the pop-up opens.
void TB_SelectNumForm::SlotClick(int32_t tag) {
  EditSlot = tag;
  if (LottoNumberPopup == nullptr) return;
  LottoNumberPopup->Left = Left + 200;
  LottoNumberPopup->Top = Top + 50;
  LottoNumberPopup->ShowModal();
}

// Takes one number out, closes the gap and restores the single blank slot. Removing 9 from 5, 9,
// 14 redraws slot 1 as 14, hides the old blank slot 3 and makes slot 2 the blank. A full list has
// no blank slot, so there its last slot becomes one.
void TB_SelectNumForm::RemoveAt(std::vector<uint8_t>& list, int32_t base, size_t position) {
  if (position >= list.size()) return;
  const size_t oldSize = list.size();
  // Must match the limits in SetSlotNumber; they tell whether a blank slot stood behind the last
  // number.
  const size_t limit = base == 100 ? 5 : (Mode == ComboWheel ? 21 : 49);
  TB_Image* const* slots = base == 100 ? PrioritySlots.data() : SlotsOf(base).data();
  const size_t slotCount = base == 100 ? PrioritySlots.size() : 49;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
  for (size_t i = position; i < list.size(); ++i) ShowNumber(slots[i], list[i]);
  // The add slot moves up by one.
  if (oldSize < limit && oldSize < slotCount) slots[oldSize]->SetVisible(false);
  ShowNumber(slots[list.size()], 0);
  slots[list.size()]->SetVisible(true);
}

void TB_SelectNumForm::LayOutSecondGroup() {
  if (Mode != ComboWheel) return;
  // The label sits 30 below the row of the first group's blank slot. With 7 numbers that slot is
  // at 130 + 27 = 157, the label at 187 and the second group's first row at 212. A full group of
  // 21 has no blank slot and leaves the label where 20 numbers put it.
  if (NumList1.size() <= 20) Group2Label->Top = FirstSlots[NumList1.size()]->Top + 30;
  // Hidden slots keep an outdated Top. The edits that reveal another one end with this method, so
  // it is placed then.
  for (size_t j = 0; j < SecondSlots.size(); ++j)
    if (SecondSlots[j]->Visible) SecondSlots[j]->Top = Group2Label->Top + 25 + 27 * static_cast<int32_t>(j / 7);
}

// Stores the pop-up's choice for one slot; value 0 removes the number there. A number already in
// the same list is refused, while one in the other list is moved: storing 12 in the first group
// takes it out of the second. So no number stands in both lists, and combined groups hold no
// duplicates.
void TB_SelectNumForm::SetSlotNumber(int32_t tag, uint8_t value) {
  if (value > 49 || tag < 0) return;
  const int32_t base = tag >= 100 ? 100 : tag >= 50 ? 50 : 0;
  const auto position = static_cast<size_t>(tag - base);
  if (Mode == OwnPick) {
    if (base != 0 || position >= 6) return;
    for (size_t i = 0; i < 6; ++i)
      if (value != 0 && i != position && NumList1[i] == value) return LottoNotice("这个数字你已经选了");
    NumList1[position] = value;
    ShowNumber(FirstSlots[position], value);
    return;
  }
  // Which list the slot set holds, how many it takes, and the other list a
  // stored number leaves.
  std::vector<uint8_t>* list = nullptr;
  std::vector<uint8_t>* other = nullptr;
  int32_t otherBase = -1;
  size_t limit = 0;
  if (Mode == FullWheel && base == 0) {
    list = &NumList1, limit = 49;
  } else if (Mode == SmartWheel && base == 0) {
    list = &NumList2, limit = 49, other = &NumList1, otherBase = 100;
  } else if (Mode == SmartWheel && base == 100) {
    list = &NumList1, limit = 5, other = &NumList2, otherBase = 0;
  } else if (Mode == ComboWheel && base == 0) {
    list = &NumList1, limit = 21, other = &NumList2, otherBase = 50;
  } else if (Mode == ComboWheel && base == 50) {
    list = &NumList2, limit = 21, other = &NumList1, otherBase = 0;
  }
  if (list == nullptr || position >= limit) return;
  TB_Image* const* slots = base == 100 ? PrioritySlots.data() : SlotsOf(base).data();
  if (value == 0) {
    RemoveAt(*list, base, position);
    LayOutSecondGroup();
    return;
  }
  for (size_t i = 0; i < list->size(); ++i)
    if (i != position && (*list)[i] == value) return LottoNotice("这个数字你已经选了");
  // A press on the blank slot gives a position at the list's end, so the number is appended; any
  // earlier position is overwritten in place.
  size_t at = position;
  if (at >= list->size()) {
    list->push_back(value);
    at = list->size() - 1;
    // At the limit no blank slot is shown. For 49 first slots or 5 priority slots, the next index
    // would lie past the array.
    if (list->size() < limit) {
      ShowNumber(slots[list->size()], 0);
      slots[list->size()]->SetVisible(true);
    }
  } else {
    (*list)[at] = value;
  }
  ShowNumber(slots[at], value);
  if (Mode == ComboWheel && base == 50) slots[at]->Top = Group2Label->Top + 25 + 27 * static_cast<int32_t>(at / 7);
  if (other != nullptr) {
    const auto found = std::find(other->begin(), other->end(), value);
    if (found != other->end()) RemoveAt(*other, otherBase, static_cast<size_t>(found - other->begin()));
  }
  LayOutSecondGroup();
}

// Fills all 49 places in order, which leaves no blank slot and replaces any earlier choice.
void TB_SelectNumForm::SelectAll() {
  if (Mode != FullWheel) return;
  NumList1.clear();
  for (uint8_t n = 1; n <= 49; ++n) {
    NumList1.push_back(n);
    ShowNumber(FirstSlots[n - 1u], n);
    FirstSlots[n - 1u]->SetVisible(true);
  }
}

// Tells the player what is missing and returns false, or returns true when the wheel can be listed
// or bought. useCount is written only for a combo wheel that passes; otherwise the caller's value
// stays.
bool TB_SelectNumForm::WheelChecks(uint8_t& useCount) {
  if (Mode == FullWheel) {
    if (NumList1.size() < 6) return LottoNotice("数字要六个以上"), false;
    return true;
  }
  if (Mode == SmartWheel) {
    if (NumList2.size() > 36) return LottoNotice("可用的数字不足六个"), false;
    if (NumList1.empty()) return LottoNotice("至少要选一个优先使用的号码"), false;
    return true;
  }
  if (Mode != ComboWheel) return false;
  const std::string text = UseCountBox->GetText();
  if (UseCountBox->IndexOf(text) < 0) return LottoNotice("请选择选项"), false;
  if (NumList1.empty() || NumList2.empty()) return LottoNotice("第一、二组号码至少各一个"), false;
  // The digit and length tests come before std::stoi, which throws on text it cannot convert.
  if (!IsAllDigits(text) || text.size() > 2 || std::stoi(text) > 6 || std::stoi(text) < 1)
    return LottoNotice("请选择选项"), false;
  size_t u = static_cast<size_t>(std::stoi(text));
  // No more numbers can be used than the first group has. With 2 numbers and 4 in the box, the box
  // is changed to 2, and the second group must then supply at least 4.
  if (NumList1.size() < u) {
    u = NumList1.size();
    UseCountBox->SetText(std::to_string(u));
  }
  if (NumList2.size() + u < 6) return LottoNotice("可用的数字不足六个"), false;
  useCount = static_cast<uint8_t>(u);
  return true;
}

// The numbers 1 to 49 in neither list, ascending. BuyClick prices and sends exactly these, so the
// result must agree with the same selection in BuildSmartWheel.
std::vector<uint8_t> TB_SelectNumForm::SmartOthers() const {
  std::vector<uint8_t> others;
  for (uint8_t n = 1; n <= 49; ++n)
    if (std::find(NumList1.begin(), NumList1.end(), n) == NumList1.end() &&
        std::find(NumList2.begin(), NumList2.end(), n) == NumList2.end())
      others.push_back(n);
  return others;
}

void TB_SelectNumForm::ListClick() {
  if (Mode == OwnPick) {
    if (std::count(NumList1.begin(), NumList1.end(), 0) != 0) return LottoNotice("请选择六个数字");
    LottoGroup g{};
    std::copy_n(NumList1.begin(), 6, g.begin());
    g[0] |= kLottoOwnPickMark;
    AddGroup(g);
    return;
  }
  uint8_t u = 0;
  // The checks run before anything is cleared, so a refused choice keeps the old list and a
  // running wheel.
  if (Mode == ComputerPick || !WheelChecks(u)) return;
  StopWorker();
  ClearList();
  if (Mode == FullWheel) BuildFullWheel(NumList1);
  if (Mode == SmartWheel) BuildSmartWheel(NumList1, NumList2);
  if (Mode == ComboWheel) BuildComboWheel(NumList1, NumList2, u);
}

void TB_SelectNumForm::BuyClick() {
  if (SalesClosed != 0) return LottoNotice("目前尚不能购买");
  if (Mode == ComputerPick) return;
  // Kept in 64 bits: all 49 numbers make 13983816 groups, and at the 2000 named in the prompt that
  // is 27967632000, beyond 32 bits. The cost follows from the chosen numbers, so a wheel can be
  // bought without listing it.
  uint64_t cost = 0;
  std::string request;
  uint8_t u = 0;
  if (Mode == OwnPick) {
    if (std::count(NumList1.begin(), NumList1.end(), 0) != 0) return LottoNotice("请选择六个数字");
    cost = LottoTicketPrice;
    request = PaddedNumbers(NumList1, 6);
  } else {
    if (!WheelChecks(u)) return;
    if (Mode == FullWheel) {
      cost = static_cast<uint64_t>(Combinations(static_cast<uint8_t>(NumList1.size()), 6)) * LottoTicketPrice;
      request = PaddedNumbers(NumList1, 49);
    } else if (Mode == SmartWheel) {
      const std::vector<uint8_t> others = SmartOthers();
      cost = static_cast<uint64_t>(Combinations(static_cast<uint8_t>(others.size()),
                                                static_cast<uint8_t>(6 - NumList1.size()))) *
             LottoTicketPrice;
      // Five priority bytes, then 48 for the others. WheelChecks requires at least one priority
      // number, so at most 48 others remain and none is cut.
      request = PaddedNumbers(NumList1, 5) + PaddedNumbers(others, 48);
    } else {
      cost = static_cast<uint64_t>(Combinations(static_cast<uint8_t>(NumList1.size()), u)) *
             Combinations(static_cast<uint8_t>(NumList2.size()), static_cast<uint8_t>(6 - u)) * LottoTicketPrice;
      // The layout is the use count, 48 bytes of the first group, the count taken from the second,
      // then 48 bytes of the second group. With u = 2 the count bytes are 2 and 4.
      request = std::string(1, static_cast<char>(u)) + PaddedNumbers(NumList1, 48) +
                std::string(1, static_cast<char>(6 - u)) + PaddedNumbers(NumList2, 48);
    }
  }
  if (!LottoMoneyCovers(cost)) return LottoNotice("钱不够");
  if (GameSender == nullptr) return;
  if (Mode == OwnPick) GameSender->SendLotteryRequest21(request);
  if (Mode == FullWheel) GameSender->SendLotteryRequest23(request);
  if (Mode == SmartWheel) GameSender->SendLotteryRequest24(request);
  if (Mode == ComboWheel) GameSender->SendLotteryRequest25(request);
}

// Keeps the groups listed so far; only those the worker had not yet delivered are lost.
void TB_SelectNumForm::StopClick() {
  StopWorker();
  ListButton->SetVisible(true);
  StopButton->SetVisible(false);
}

void TB_SelectNumForm::ReselectClick() {
  StopWorker();
  SetMode(Mode);
}

void TB_SelectNumForm::AddGroup(const LottoGroup& group) {
  Groups.push_back(group);
  GroupList->SetSourceCount(static_cast<int64_t>(Groups.size()));
  ShownCount = static_cast<int64_t>(Groups.size());
}

// Starts a worker for a wheel too long to list at once. count must be the exact or highest number
// of groups: it sizes the list box and reserves Groups, so draining does not reallocate.
// ShownCount starts as this total and turns into the running count with the first groups drained.
void TB_SelectNumForm::HandOver(uint8_t mode, const std::vector<uint8_t>& numbers, const std::vector<uint8_t>& others,
                                uint8_t u, uint32_t count) {
  StopWorker();
  Worker = std::make_unique<TB_AddComposeNums>();
  Worker->Numbers = numbers;
  Worker->Others = others;
  Worker->UseCount = u;
  Worker->Mode = mode;
  Groups.clear();
  // Gives the old block back before the new one is reserved, so two large blocks are not held
  // together.
  Groups.shrink_to_fit();
  Groups.reserve(count);
  GroupList->ResetCapacity(count);
  ShownCount = count;
  Worker->Start();
  ListButton->SetVisible(false);
  StopButton->SetVisible(true);
}

void TB_SelectNumForm::BuildFullWheel(const std::vector<uint8_t>& numbers) {
  if (numbers.size() < 6) return;
  // Sorted so that each group reads ascending, whatever order the numbers were picked in.
  std::vector<uint8_t> sorted = numbers;
  std::sort(sorted.begin(), sorted.end());
  const uint32_t n = Combinations(static_cast<uint8_t>(sorted.size()), 6);
  ShownCount = n;
  // 12 numbers make 924 groups and are listed here; 13 make 1716 and go to the worker.
  if (n >= kLottoDirectLimit) return HandOver(FullWheel, sorted, {}, 0, n);
  EnumerateWheel(FullWheel, sorted, {}, 0, [this](const LottoGroup& g) {
    AddGroup(g);
    return true;
  });
}

void TB_SelectNumForm::BuildSmartWheel(const std::vector<uint8_t>& priority, const std::vector<uint8_t>& excluded) {
  std::vector<uint8_t> others;
  for (uint8_t v = 1; v <= 49; ++v)
    if (std::find(priority.begin(), priority.end(), v) == priority.end() &&
        std::find(excluded.begin(), excluded.end(), v) == excluded.end())
      others.push_back(v);
  // With no priority number the smart wheel is a full wheel over the numbers not excluded.
  if (priority.empty()) return BuildFullWheel(others);
  if (priority.size() > 5) return;
  std::vector<uint8_t> sorted = priority;
  std::sort(sorted.begin(), sorted.end());
  const uint32_t n = Combinations(static_cast<uint8_t>(others.size()), static_cast<uint8_t>(6 - sorted.size()));
  ShownCount = n;
  if (n > kLottoDirectLimit) return HandOver(SmartWheel, sorted, others, 0, n);
  EnumerateWheel(SmartWheel, sorted, others, 0, [this](const LottoGroup& g) {
    AddGroup(g);
    return true;
  });
}

// The groups keep the order in which numbers were picked, as neither list is sorted. The count is
// the product of both choices: 3 of 21 with 3 of 21 gives 1330 x 1330 = 1768900.
void TB_SelectNumForm::BuildComboWheel(const std::vector<uint8_t>& group1, const std::vector<uint8_t>& group2,
                                       uint8_t useCount) {
  if (useCount < 1 || useCount > group1.size() || group2.size() + useCount < 6) return;
  const uint64_t n = static_cast<uint64_t>(Combinations(static_cast<uint8_t>(group1.size()), useCount)) *
                     Combinations(static_cast<uint8_t>(group2.size()), static_cast<uint8_t>(6 - useCount));
  ShownCount = static_cast<int64_t>(n);
  if (n >= kLottoDirectLimit)
    return HandOver(ComboWheel, group1, group2, useCount, static_cast<uint32_t>(std::min<uint64_t>(n, 13983816)));
  EnumerateWheel(ComboWheel, group1, group2, useCount, [this](const LottoGroup& g) {
    AddGroup(g);
    return true;
  });
}

// Waits for the thread to end and frees the worker, with any undrained groups. Groups already in
// the list stay. Without a worker it does nothing, so repeated calls are fine.
void TB_SelectNumForm::StopWorker() {
  if (Worker == nullptr) return;
  Worker->Stop();
  Worker.reset();
}

void TB_SelectNumForm::DrainWorker() {
  if (Worker == nullptr) return;
  const size_t before = Groups.size();
  const bool ended = Worker->Drain(Groups);
  if (Groups.size() != before) {
    GroupList->SetSourceCount(static_cast<int64_t>(Groups.size()));
    ShownCount = static_cast<int64_t>(Groups.size());
  }
  // A finished worker stays until StopWorker, so later frames come here again with ended true; the
  // visibility test limits the button swap to the first time.
  if (ended && StopButton->Visible) {
    ListButton->SetVisible(true);
    StopButton->SetVisible(false);
  }
}

// Validates all six numbers before changing anything: one outside 1 to 49 leaves count, money and
// list untouched. The group is added without the own-pick mark, so it shows two-digit numbers.
void TB_SelectNumForm::OwnPickBought(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t count = r.U16();
  const auto money = static_cast<uint32_t>(r.I32());
  const std::string numbers = r.Bytes(6);
  LottoGroup g{};
  for (size_t i = 0; i < 6; ++i) {
    g[i] = static_cast<uint8_t>(numbers[i]);
    if (g[i] < 1 || g[i] > 49) {
      WriteErrorLog("lotto own pick bought with number " + std::to_string(g[i]) + ": dropped");
      return;
    }
  }
  OwnPickCount = count;
  if (OwnRole != nullptr) OwnRole->Money = money;
  LottoNotice("购买玩家选号成功");
  LottoNotice("您的玩家选号已有" + std::to_string(count) + "组");
  AddGroup(g);
}

void TB_SelectNumForm::ComputerPickBought(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t count = r.U16();
  const auto money = static_cast<uint32_t>(r.I32());
  r.Skip(2);
  // A remainder is only logged and the whole groups still count: 20 bytes give 3 groups and 2
  // bytes left over.
  if (r.Left() % 6 != 0) WriteErrorLog("lotto computer pick: " + std::to_string(r.Left() % 6) + " bytes past the groups");
  // Collected first and applied after the loop, so one bad number drops the whole message instead
  // of leaving half its groups in the list.
  std::vector<LottoGroup> groups;
  while (r.Has(6)) {
    const std::string numbers = r.Bytes(6);
    LottoGroup g{};
    for (size_t i = 0; i < 6; ++i) g[i] = static_cast<uint8_t>(numbers[i]);
    if (std::any_of(g.begin(), g.end(), [](uint8_t n) { return n < 1 || n > 49; })) {
      WriteErrorLog("lotto computer pick with a number outside 1..49: dropped");
      return;
    }
    groups.push_back(g);
  }
  ComputerPickCount = count;
  if (OwnRole != nullptr) OwnRole->Money = money;
  LottoNotice("购买电脑选号成功");
  LottoNotice("您的电脑选号已有" + std::to_string(count) + "组");
  for (const LottoGroup& g : groups) AddGroup(g);
}

// Sub-codes 33 to 35 index the wheel names, 34 being 聪明包牌; others are refused before the lookup.
// The money is taken over whether or not the purchase succeeded.
void TB_SelectNumForm::WheelBought(uint8_t sub, const std::string& payload) {
  static constexpr const char* kWheelNames[3] = {"连碰包牌", "聪明包牌", "组合包牌"};
  if (sub < 33 || sub > 35) return;
  MessageReader r(payload);
  const uint8_t result = r.U8();
  const auto money = static_cast<uint32_t>(r.I32());
  if (OwnRole != nullptr) OwnRole->Money = money;
  LottoNotice(std::string("购买") + kWheelNames[sub - 33] + (result == 1 ? "成功" : "失败"));
}

void TB_SelectNumForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
    const int32_t box = WidgetPicIndex("lote03");
    WidgetPics->DrawPic(box, target, Left + 68, Top + 404, true);
    WidgetPics->DrawPic(box, target, Left + 250, Top + 404, true);
  }
  DrawWidgetText(target, {0, Left + 15, Top + 405, 0, 0xFFFF, 0, 60, 16, "总组数", true});
  DrawWidgetText(target, {0, Left + 70, Top + 405, 0, 0xFFFF, 0, 120, 16, CountText(), true});
  DrawWidgetText(target, {0, Left + 200, Top + 405, 0, 0xFFFF, 0, 60, 16, "总金额", true});
  DrawWidgetText(target, {0, Left + 255, Top + 405, 0, 0xFFFF, 0, 160, 16, TotalText(), true});
}

void TB_SelectNumForm::Render(Tgk_MenuHandler& handler) {
  // Runs before the visibility test, so a Render call on a hidden window still empties the batch
  // and lets the worker go on.
  DrainWorker();
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}

// ---- the number pop-up ----

TB_SelectNumPop::TB_SelectNumPop() {
  SetBounds(0, 0, 238, 210);
  PicId = WidgetPicIndex("add005");
  for (int32_t i = 0; i < 50; ++i) {
    auto* cell = new TB_Image(this);
    cell->SetPicture("lote_k1");
    cell->SetBounds(20 + 27 * (i % 7), 12 + 27 * (i / 7), 25, 25);
    // Cells 0 to 48 show 1 to 49; the last one, index 49, is blank and clears the slot.
    // NumberClick uses the same mapping, so both must change together.
    TB_SelectNumForm::ShowNumber(cell, static_cast<uint8_t>(i < 49 ? i + 1 : 0));
    cell->Tag = i;
    cell->OnPress = [this](int32_t t, int32_t) { NumberClick(t); };
    Cells[static_cast<size_t>(i)] = cell;
  }
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(215, 8, 16, 16);
  CloseButton->OnClick = [this] { CloseForm(); };
  SetVisible(false);
}

void TB_SelectNumPop::ShowModal() {
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->ShowForm(this, true);
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void TB_SelectNumPop::NumberClick(int32_t index) {
  if (index < 0 || index > 49) return;
  if (LottoPurchaseWindow != nullptr)
    LottoPurchaseWindow->SetSlotNumber(LottoPurchaseWindow->EditSlot, static_cast<uint8_t>(index < 49 ? index + 1 : 0));
  // Closes even when SetSlotNumber refused the number; the player presses the slot again to choose
  // another.
  CloseForm();
}

void TB_SelectNumPop::CloseForm() {
  if (GameMenuHandler == nullptr) {
    SetVisible(false);
    return;
  }
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->QueueHide(this);
}

void TB_SelectNumPop::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
}

// Returns the existing window or makes it hidden, together with its pop-up. ShowForm is a separate
// step, so a caller can have the window without opening it for the player.
TB_SelectNumForm* OpenLottoPurchase() {
  if (LottoPurchaseWindow != nullptr) return LottoPurchaseWindow;
  LottoPurchaseWindow = new TB_SelectNumForm();
  if (LottoNumberPopup == nullptr) LottoNumberPopup = new TB_SelectNumPop();
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->AddForm(LottoPurchaseWindow);
    GameMenuHandler->AddForm(LottoNumberPopup);
  }
  return LottoPurchaseWindow;
}

void ShowLottoPurchase() { OpenLottoPurchase()->ShowForm(); }

void FreeLottoPurchaseWindow() { FreeHeldForms(LottoPurchaseWindow, LottoNumberPopup); }
