/*
 * Shows lottery results in two ways: a prize window for querying and claiming past periods, and an
 * animated draw with the player's purchase record beside it. The prize window asks for the recent
 * draws when it is built; a query then brings purchase records, which are listed and summed, and a
 * prize pool, which is turned into the player's winnings from those sums, so the records must be
 * handled before the pool. The draw runs on animation callbacks that chain one ball to the next
 * until seven numbers are out, and Render then ends it. Each window is held in one global pointer
 * that its destructor clears.
 */
#include "games/lotto/lotto_prize.h"

#include <algorithm>
#include <limits>

#include "battle/bx_fight.h"
#include "features/events/dov_lotto2.h"
#include "features/events/laba_common.h"
#include "games/lotto/lotto_purchase.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "text/character_form.h"
#include "ui/b_animation.h"
#include "ui/b_combobox.h"
#include "ui/b_label.h"
#include "ui/b_listbox.h"
#include "ui/form_closing.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

TB_Num_Gift_Form* LottoPrizeWindow = nullptr;
TB_DataForm* LottoRecordWindow = nullptr;
TB_LotteryAnim* LottoDrawWindow = nullptr;

namespace {

// Byte sizes of the packed blocks: 32 is eight 32-bit counts, 56 is a 64-bit total plus four
// grades of 12 bytes (64-bit pool, 32-bit winners), and 19 is a length byte, 16 name bytes and a
// 16-bit group count.
constexpr size_t kLottoCountsSize = 32;
constexpr size_t kLottoPoolSize = 56;
constexpr size_t kLottoWinnerSize = 19;

// Reads little-endian, so bytes 2C 01 00 00 give 300. The inner cast to uint8_t keeps bytes of
// 0x80 and above from being sign-extended into the higher bits. The caller must have checked that
// four bytes exist at the offset.
uint32_t LottoLe32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(s[at + i])) << (8 * i);
  return v;
}

int64_t LottoLe64(const std::string& s, size_t at) {
  uint64_t v = 0;
  for (size_t i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(s[at + i])) << (8 * i);
  return static_cast<int64_t>(v);
}

LottoPrizeCounts ReadLottoCounts(const std::string& s, size_t at) {
  LottoPrizeCounts c;
  for (size_t i = 0; i < 8; ++i) c.Count[i] = LottoLe32(s, at + 4 * i);
  return c;
}

// The numbers of bytes [from, from + size) up to the first zero.
std::vector<uint8_t> LottoNumbersToZero(const std::string& s, size_t from, size_t size) {
  std::vector<uint8_t> v;
  // The size test comes before s[i], so a short string ends the list early instead of being read
  // past its end.
  for (size_t i = from; i < from + size && i < s.size() && s[i] != 0; ++i) v.push_back(static_cast<uint8_t>(s[i]));
  return v;
}

// The non-zero numbers of bytes [from, from + size).
std::vector<uint8_t> LottoNonZero(const std::string& s, size_t from, size_t size) {
  std::vector<uint8_t> v;
  // A zero is just an unused slot here: 5, 0, 7 gives 5 and 7, where LottoNumbersToZero would stop
  // after the 5.
  for (size_t i = from; i < from + size && i < s.size(); ++i)
    if (s[i] != 0) v.push_back(static_cast<uint8_t>(s[i]));
  return v;
}

void AddLottoLines(TB_ListBox& list, const std::vector<std::string>& lines) {
  for (const std::string& l : lines) list.AddItem(l);
}

constexpr const char* kLottoRecordHeads[6] = {"", "您所购买的玩家选号共有", "您所购买的电脑选号共有", "您所购买的连碰包牌共有",
                                         "您所购买的聪明包牌共有", "您所购买的组合包牌共有"};
constexpr const char* kLottoPrizeHeads[6] = {"", "您所购买的玩家选号中奖情形：", "您所购买的电脑选号中奖情形：",
                                        "您所购买的连碰包牌中奖情形：", "您所购买的聪明包牌中奖情形：",
                                        "您所购买的组合包牌中奖情形："};
// Record size by kind, with index 0 unused: kinds 1 and 2 hold six numbers; kind 3 up to 49
// numbers; kind 4 has 5 + 48 slots; kind 5 has 2 leading bytes and two groups of 48.
// AppendLottoRecordLines cuts records at these offsets, so sizes and offsets must change together.
constexpr size_t kLottoRecordSizes[6] = {0, 6, 6, 49, 53, 98};

}  // namespace

void LottoPrizeCounts::Add(const LottoPrizeCounts& other) {
  for (size_t i = 0; i < Count.size(); ++i) Count[i] += other.Count[i];
}

std::string LottoResultLine(const LottoDraw& draw) {
  std::string line;
  for (size_t i = 0; i < 6; ++i) line += std::to_string(draw[i]) + ",";
  return line + "特别号:" + std::to_string(draw[6]);
}

// Eight numbers go on a line. Ten numbers give a first line of eight that keeps its trailing
// comma, and a second line of two whose last comma is removed. An empty input still gives one
// empty line, so most callers test for empty first.
std::vector<std::string> LottoWheelLines(const std::vector<uint8_t>& numbers) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < numbers.size(); ++i) {
    line += LottoTwoDigits(numbers[i]) + ",";
    if ((i + 1) % 8 == 0) {
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) line.pop_back();
  lines.push_back(line);
  return lines;
}

// Lists count records of one kind and, in the Claim style, the prize counts that follow them.
// Those counts are added to sums only when every record was present and the 32-byte block is
// complete, so a damaged message never adds to the player's totals.
void AppendLottoRecordLines(TB_ListBox& list, LottoRecordStyle style, uint8_t kind, const std::string& records,
                            uint16_t count, LottoPrizeCounts* sums) {
  // The kind indexes the heading and size tables below, so anything outside 1..5 has to stop here.
  if (kind < 1 || kind > 5) return;
  const bool claim = style == LottoRecordStyle::Claim;
  list.AddItem(std::string(kLottoRecordHeads[kind]) + std::to_string(count) + "组_");
  if (count == 0) {
    list.AddItem("");
    return;
  }
  const size_t size = kLottoRecordSizes[kind];
  size_t at = 0;
  uint16_t shown = 0;
  // at grows only after a full record was seen to fit, so it never passes records.size() and the
  // unsigned subtraction cannot wrap. With kind 1, count 3 and 14 bytes, two records are shown, at
  // ends at 12 and the list counts as cut short.
  for (; shown < count && records.size() - at >= size; ++shown, at += size) {
    const std::string r = records.substr(at, size);
    const std::string number = std::to_string(shown + 1);
    if (kind <= 2) {
      std::string line;
      for (size_t i = 0; i < 6; ++i) line += LottoTwoDigits(static_cast<uint8_t>(r[i])) + (i < 5 ? "," : "");
      list.AddItem(line);
    } else if (kind == 3) {
      const std::vector<uint8_t> v = LottoNumbersToZero(r, 0, 49);
      list.AddItem("第" + number + "组有" + std::to_string(v.size()) + "个数字：");
      AddLottoLines(list, LottoWheelLines(v));
    } else if (kind == 4) {
      // The first five slots are the numbers to use first and the other 48 the remaining choices;
      // both may have gaps, hence LottoNonZero.
      const std::vector<uint8_t> p = LottoNonZero(r, 0, 5);
      const std::vector<uint8_t> k = LottoNonZero(r, 5, 48);
      list.AddItem("第" + number + "组号码：");
      list.AddItem("优先使用的号码数：" + std::to_string(p.size()));
      if (!p.empty()) AddLottoLines(list, LottoWheelLines(p));
      list.AddItem("其他可使用的号码数：" + std::to_string(k.size()));
      if (!k.empty()) AddLottoLines(list, LottoWheelLines(k));
      list.AddItem("");
    } else {
      // The groups start at bytes 2 and 50 and end at their first zero. Byte 0 is printed below as
      // how many numbers of the first group are used.
      const std::vector<uint8_t> g1 = LottoNumbersToZero(r, 2, 48);
      const std::vector<uint8_t> g2 = LottoNumbersToZero(r, 50, 48);
      list.AddItem("第" + number + "组号码：");
      list.AddItem("第一组数字数:" + std::to_string(g1.size()) + "个:");
      list.AddItem("第一组数字使用数:" + std::to_string(static_cast<uint8_t>(r[0])));
      if (!g1.empty()) AddLottoLines(list, LottoWheelLines(g1));
      list.AddItem("第二组数字数:" + std::to_string(g2.size()) + "个:");
      if (!g2.empty()) AddLottoLines(list, LottoWheelLines(g2));
      list.AddItem("");
    }
  }
  const bool whole = shown == count;
  if (!claim) {
    // The record beside the draw: no prize block; kinds 1 and 2 end with an
    // empty line also when cut short, the wheels with one after the last.
    if (kind <= 2 || whole) list.AddItem("");
    return;
  }
  // A list cut short shows what was whole and no prize block.
  if (!whole || records.size() - at < kLottoCountsSize) return;
  // The slots are not in prize order: first prize is Count[6], second Count[7], third Count[5],
  // fourth Count[4] and the ordinary prize Count[3]. ShowDrawNumbers and ShowPrizePool rely on the
  // same mapping.
  const LottoPrizeCounts won = ReadLottoCounts(records, at);
  list.AddItem(kLottoPrizeHeads[kind]);
  list.AddItem("头奖 x" + std::to_string(won.Count[6]));
  list.AddItem("二奖 x" + std::to_string(won.Count[7]));
  list.AddItem("三奖 x" + std::to_string(won.Count[5]));
  list.AddItem("四奖 x" + std::to_string(won.Count[4]));
  list.AddItem("普奖 x" + std::to_string(won.Count[3]));
  if (sums != nullptr) sums->Add(won);
  list.AddItem("");
}

// ---- the prize-claim window ----

TB_Num_Gift_Form::TB_Num_Gift_Form() {
  SetBounds(300, 50, 317, 449);
  PicId = WidgetPicIndex("lote04");
  PeriodLabel = new TB_Label(this);
  PeriodLabel->SetText("期数");
  PeriodLabel->SetBounds(55, 25, 40, 20);
  PeriodLabel->SetFontColor(0x0841);
  PeriodLabel->Transparent = 1;
  PeriodBox = new TB_ComboBox(this);
  PeriodBox->MoveBy(100, 20);
  const bool simplified = IsSimplifiedChinese(0);
  QueryButton = new Tgk_Button(this);
  QueryButton->SetBounds(40, 63, 86, 30);
  QueryButton->SetPicture(simplified ? "lote12s" : "lote12");
  QueryButton->OnClick = [this] { QueryClick(); };
  ClaimButton = new Tgk_Button(this);
  ClaimButton->SetBounds(190, 63, 86, 30);
  ClaimButton->SetPicture(simplified ? "lote11s" : "lote11");
  ClaimButton->OnClick = [this] { ClaimClick(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(292, 9, 16, 16);
  CloseButton->OnClick = [this] { CloseForm(); };
  List = new TB_ListBox(this);
  List->MoveTo(29, 103);

  // The range: the last four periods; the current one has draw results
  // only once its sales are closed.
  const TB_SelectNumForm& purchase = *OpenLottoPurchase();
  // With no current period the box offers just "1", nothing is requested and DrawNumbers stays
  // empty.
  const uint16_t c = purchase.CurrentPeriod;
  if (c == 0) {
    PeriodBox->AddItem("1");
  } else {
    // Period 10 gives 7..10, while period 2 gives 1..2 because the start never goes below 1. The
    // loop variable is 32 bits wide so that p <= c also ends when c is 65535.
    const uint16_t first = c > 3 ? static_cast<uint16_t>(c - 3) : 1;
    for (uint32_t p = first; p <= c; ++p) PeriodBox->AddItem(std::to_string(p));
    // With period 10 still on sale, last is 9 and three draws are expected; once sales are closed
    // it is four. In period 1 with sales open, last is 0 and none are expected.
    const uint16_t last = purchase.SalesClosed != 0 ? c : static_cast<uint16_t>(c - 1);
    const size_t drawn = last >= first ? static_cast<size_t>(last - first + 1) : 0;
    // The tables are sized before the request goes out, because SetDrawResults accepts only a
    // reply with exactly this many periods. Entry i belongs to item i of the period box; the open
    // period is the last item and has no entry.
    DrawNumbers.resize(drawn);
    WinnerCounts.resize(drawn);
    if (GameSender != nullptr) GameSender->SendLotteryRange(first, last);
  }
  SetVisible(false);
}

TB_Num_Gift_Form::~TB_Num_Gift_Form() {
  // Clears the global only if it still points here, so destroying an older window does not lose a
  // newer one.
  if (LottoPrizeWindow == this) LottoPrizeWindow = nullptr;
}

void TB_Num_Gift_Form::ShowForm() { ShowModalForm(this); }

void TB_Num_Gift_Form::CloseForm() {
  if (GameScene != nullptr) GameScene->EffectDone();
  if (LottoPrizeWindow == this) CloseModalHeldForm(LottoPrizeWindow);
}

void TB_Num_Gift_Form::Add(const std::string& line) { List->AddItem(line); }

// The box's text must match one of its items, otherwise the player is told to choose and -1 is
// returned. The items are decimal numbers put in by the constructor, so std::stoi has digits to
// read.
int32_t TB_Num_Gift_Form::ChosenPeriod() {
  const int32_t index = PeriodBox->IndexOf(PeriodBox->GetText());
  if (index < 0) {
    LottoNotice("请选择期数");
    return -1;
  }
  return std::stoi(PeriodBox->GetItem(index));
}

void TB_Num_Gift_Form::QueryClick() {
  const int32_t period = ChosenPeriod();
  if (period < 0) return;
  // The sums must start from zero for each query, since every record reply adds to them; otherwise
  // a second query would count the first one's prizes again.
  PrizeCounts = LottoPrizeCounts{};
  // The index is kept because the replies come later, when the player may already have changed the
  // box. ShowDrawNumbers uses this index and not the current text.
  PeriodIndex = PeriodBox->IndexOf(PeriodBox->GetText());
  List->Clear();
  if (GameSender == nullptr) return;
  // The records first: the pool's prize lines read what they summed.
  GameSender->SendLotteryPeriod(period);
  const TB_SelectNumForm* purchase = LottoPurchaseWindow;
  // When the current period is 0 the box still offers 1, and the pool is then requested only if
  // sales are marked closed.
  if (purchase == nullptr || period <= purchase->CurrentPeriod || purchase->SalesClosed != 0)
    GameSender->SendLotteryRequest29(period);
}

void TB_Num_Gift_Form::ClaimClick() {
  const int32_t period = ChosenPeriod();
  if (period < 0) return;
  const TB_SelectNumForm* purchase = LottoPurchaseWindow;
  if (purchase != nullptr && period == purchase->CurrentPeriod && purchase->SalesClosed == 0) {
    LottoNotice("本期尚未开奖");
    return;
  }
  TB_ChooseForm::EnsureCreated();
  TB_ChooseForm::Ask(
      "请选择兑奖项目",
      [](int32_t, int32_t ok, int32_t index) {
        // The window is looked up again through the global when the answer comes, as it may have
        // been closed while the chooser was open.
        if (LottoPrizeWindow != nullptr) LottoPrizeWindow->ClaimKindChosen(ok != 0, index);
      },
      0);
  // The order is significant: ClaimKindChosen turns the item's position into the claim kind.
  for (const char* item : {"仅兑换自选号码", "仅兑换电脑选号", "仅兑换连碰包牌", "仅兑换聪明包牌", "仅兑换组合包牌",
                           "全部兑换"})
    TB_ChooseForm::AddItem(item);
}

void TB_Num_Gift_Form::ClaimKindChosen(bool ok, int32_t index) {
  if (!ok) return;
  if (index < 0 || index > 5) {
    LottoNotice("请选择选项");
    return;
  }
  // Items 0..4 become record kinds 1..5, so item 2 gives kind 3, and item 5 becomes 6, which means
  // all kinds.
  ClaimKind = static_cast<uint8_t>(index + 1);
  OpenLottoExchange()->ShowPrizeLists();
}

// The reply is a skipped 16-bit value, a 16-bit count, then 7 bytes of numbers for every period,
// followed by 32 bytes of counts for every period. Three periods need 4 + 3 * 39 = 121 bytes. A
// wrong count or short data leaves both tables untouched.
void TB_Num_Gift_Form::SetDrawResults(const std::string& data) {
  MessageReader r(data);
  if (!r.Has(4)) return;
  r.U16();
  const uint16_t count = r.U16();
  if (count != DrawNumbers.size() || !r.Has(static_cast<size_t>(count) * (7 + kLottoCountsSize))) return;
  for (auto& d : DrawNumbers) {
    const std::string b = r.Bytes(7);
    std::copy(b.begin(), b.end(), d.begin());
  }
  for (auto& w : WinnerCounts) w = ReadLottoCounts(r.Bytes(kLottoCountsSize), 0);
}

// Kinds 1..5 are the player's own records and add to PrizeCounts. Kind 6 carries the first-prize
// winners instead and, once they are stored, prints the draw of the queried period.
void TB_Num_Gift_Form::ShowRecord(uint16_t /*period*/, uint8_t kind, const std::string& records, uint16_t count) {
  if (kind != 6) {
    AppendLottoRecordLines(*List, LottoRecordStyle::Claim, kind, records, count, &PrizeCounts);
    return;
  }
  if (records.size() < TopWinners.size() * kLottoWinnerSize) return;
  for (size_t i = 0; i < TopWinners.size(); ++i) {
    const size_t at = i * kLottoWinnerSize;
    // The name field holds 16 bytes, so a larger length byte is capped to keep the name from
    // running into the group count.
    const size_t len = std::min<size_t>(static_cast<uint8_t>(records[at]), 16);
    TopWinners[i].Name = records.substr(at + 1, len);
    TopWinners[i].Groups = static_cast<uint16_t>(static_cast<uint8_t>(records[at + 17]) |
                                                 static_cast<uint8_t>(records[at + 18]) << 8);
  }
  ShowDrawNumbers();
}

void TB_Num_Gift_Form::ShowDrawNumbers() {
  // The period still on sale has a box item but no draw entry, and nothing is printed for it.
  if (PeriodIndex < 0 || static_cast<size_t>(PeriodIndex) >= DrawNumbers.size()) return;
  const std::string p = PeriodBox->GetItem(PeriodIndex);
  const LottoDraw& d = DrawNumbers[static_cast<size_t>(PeriodIndex)];
  const LottoPrizeCounts& w = WinnerCounts[static_cast<size_t>(PeriodIndex)];
  Add("第" + p + "期的开奖号码：");
  std::string line;
  for (size_t i = 0; i < 6; ++i) line += LottoTwoDigits(d[i]) + ",";
  Add(line + "特别号:" + LottoTwoDigits(d[6]));
  Add("");
  Add("第" + p + "期所有玩家中奖总组数：");
  Add("头奖：共" + std::to_string(w.Count[6]) + "组_");
  for (const LottoTopWinner& t : TopWinners)
    if (!t.Name.empty()) Add("由" + t.Name + "获得" + std::to_string(t.Groups) + "组_");
  Add("二奖：共" + std::to_string(w.Count[7]) + "组_");
  Add("三奖：共" + std::to_string(w.Count[5]) + "组_");
  Add("四奖：共" + std::to_string(w.Count[4]) + "组_");
  Add("普奖：共" + std::to_string(w.Count[3]) + "组_");
  Add("");
}

// A positive total prints the pools carried over from the previous period and stops. Otherwise the
// pools of this period are printed, followed by the player's own winnings worked out from
// PrizeCounts, which the record replies must already have filled.
void TB_Num_Gift_Form::ShowPrizePool(uint16_t period, const std::string& pool) {
  if (pool.size() < kLottoPoolSize) return;
  const int64_t total = LottoLe64(pool, 0);
  struct Grade {
    int64_t Pool;
    uint32_t Winners;
  };
  const Grade g[4] = {{LottoLe64(pool, 8), LottoLe32(pool, 16)},
                      {LottoLe64(pool, 20), LottoLe32(pool, 28)},
                      {LottoLe64(pool, 32), LottoLe32(pool, 40)},
                      {LottoLe64(pool, 44), LottoLe32(pool, 52)}};
  if (total > 0) {
    Add("总奖金：" + std::to_string(total));
    Add("上期累积奖金如下：");
    Add("头奖：共：" + std::to_string(g[0].Pool));
    Add("二奖：共：" + std::to_string(g[1].Pool));
    Add("三奖：共：" + std::to_string(g[2].Pool));
    Add("四奖：共：" + std::to_string(g[3].Pool));
    return;
  }
  Add("本期乐透总彩金分布:");
  static constexpr const char* kGradeNames[4] = {"头奖:", "二奖:", "三奖:", "四奖:"};
  for (size_t i = 0; i < 4; ++i) Add(kGradeNames[i] + std::to_string(g[i].Pool) + "元");
  Add("");
  Add("您各奖所中的数量：");
  // The player's groups of the first, second, third and fourth prize.
  const uint32_t own[4] = {PrizeCounts.Count[6], PrizeCounts.Count[7], PrizeCounts.Count[5], PrizeCounts.Count[4]};
  int64_t share[4];
  // A share past the 64-bit range (only a damaged record gives one) is held
  // at its limit instead of wrapping.
  for (size_t i = 0; i < 4; ++i) {
    // The division comes first and drops the remainder: a pool of 1000 with 3 winners pays 333 a
    // group, so 2 groups get 666. No winners gives 0 and avoids dividing by zero. The 128-bit
    // product holds any 64-bit share times a 32-bit count.
    const __int128 v = g[i].Winners == 0 ? 0 : static_cast<__int128>(g[i].Pool / g[i].Winners) * own[i];
    share[i] = static_cast<int64_t>(std::clamp<__int128>(v, std::numeric_limits<int64_t>::min(),
                                                         std::numeric_limits<int64_t>::max()));
  }
  // The stage can mark one period whose goods differ from the usual ones; 0 means that no period
  // is marked.
  const bool special = GameStage != nullptr && GameStage->CurrentLottoPeriod != 0 &&
                       period == GameStage->CurrentLottoPeriod;
  // Multiplies in 64 bits, so that a large count times 6 does not wrap at 32 bits.
  const auto n = [](uint32_t v, uint32_t times) { return std::to_string(static_cast<uint64_t>(v) * times); };
  const auto money = [](int64_t v) { return std::to_string(v) + "元"; };
  if (own[0] != 0) {
    Add("头奖：");
    if (special) {
      Add(laba::ItemName(58513) + "X" + n(own[0], 1) + " 个");
      Add(money(share[0]));
    } else {
      Add("晶化钻X" + n(own[0], 1) + " 个" + money(share[0]));
    }
    Add("");
  }
  if (own[1] != 0) {
    Add("二奖：");
    if (special) {
      Add("乾坤丹X" + n(own[1], 4) + "或小孩书包");
      Add("+乾坤丹X" + n(own[1], 2) + " 个" + money(share[1]));
    } else {
      Add("神威钻X" + n(own[1], 2) + " 个" + money(share[1]));
    }
    Add("");
  }
  if (own[2] != 0) {
    Add("三奖：");
    if (special) {
      Add("替身娃娃X" + n(own[2], 6) + " 个");
      Add(money(share[2]));
    } else {
      Add("替身娃娃X" + n(own[2], 3) + " 个" + money(share[2]));
    }
    Add("");
  }
  if (own[3] != 0) {
    Add("四奖：");
    Add(money(share[3]));
    Add("");
  }
  if (PrizeCounts.Count[3] != 0) {
    Add("普奖：");
    // The ordinary prize takes no share of a pool: each winning group pays the ticket price.
    Add(money(static_cast<int64_t>(PrizeCounts.Count[3]) * LottoTicketPrice));
    Add("");
  }
}

void TB_Num_Gift_Form::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
}

void TB_Num_Gift_Form::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}

// Reuses the held window if there is one, so the period list and draw request of the constructor
// are not repeated until it has been destroyed.
TB_Num_Gift_Form* OpenLottoPrize() {
  if (LottoPrizeWindow != nullptr) return LottoPrizeWindow;
  LottoPrizeWindow = new TB_Num_Gift_Form();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(LottoPrizeWindow);
  return LottoPrizeWindow;
}

void ShowLottoPrize() { OpenLottoPrize()->ShowForm(); }

// ---- the purchase record beside the draw ----

TB_DataForm::TB_DataForm() {
  SetBounds(520, 120, 200, 200);
  PicId = -1;
  List = new TB_ListBox(this);
  List->MoveTo(0, 0);
  SetVisible(false);
}

TB_DataForm::~TB_DataForm() {
  if (LottoRecordWindow == this) LottoRecordWindow = nullptr;
}

void TB_DataForm::ShowRecord(uint16_t /*period*/, uint8_t kind, const std::string& records, uint16_t count) {
  // No sums are passed, since the DrawRecord style returns before any prize counts are read.
  AppendLottoRecordLines(*List, LottoRecordStyle::DrawRecord, kind, records, count, nullptr);
}

void TB_DataForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}

void OpenLottoRecord() {
  // The old window goes first, so the new list starts empty and records of an earlier draw are not
  // mixed in.
  CloseLottoRecord();
  LottoRecordWindow = new TB_DataForm();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(LottoRecordWindow);
}

void CloseLottoRecord() { CloseModalHeldForm(LottoRecordWindow); }

// Hides the record but keeps the window and its list, unlike CloseLottoRecord. With a menu handler
// the modal state is dropped and the hide is queued; without one the form is hidden directly.
void HideLottoRecord() {
  if (LottoRecordWindow == nullptr) return;
  if (GameMenuHandler == nullptr) {
    LottoRecordWindow->SetVisible(false);
    return;
  }
  GameMenuHandler->SetModal(false, LottoRecordWindow);
  GameMenuHandler->QueueHide(LottoRecordWindow);
}

// ---- the draw animation ----

namespace {
// Seven waypoints, numbered 0 to 6. BallAtPoint tests these numbers, so adding or removing a point
// means changing its conditions too.
const std::vector<WidgetPoint> kLottoBallPath = {{49, 1}, {22, 3}, {20, 31}, {143, 54}, {142, 83}, {80, 95}, {8, 97}};
}  // namespace

// The callbacks drive the draw: the machine's end calls MachineDone, the ball's waypoints call
// BallAtPoint, and the end of the ball's resting picture calls BallArrived. Ball->Tag counts which
// of the seven numbers is being drawn.
TB_LotteryAnim::TB_LotteryAnim() {
  SetBounds(320, 170, 199, 172);
  PicId = WidgetPicIndex("lote10");
  Machine = new TB_Animation(this);
  Machine->SetBounds(0, 0, 84, 63);
  Machine->SetFrames(1, 10, 150, {WidgetPicIndex("lote07")});
  Machine->OnFramesEnd = [this](int32_t) { MachineDone(); };
  Ball = new TB_Animation(this);
  Ball->SetBounds(0, 0, 35, 35);
  Ball->SetSpeed(130);
  Ball->Tag = 0;
  Ball->OnWaypoint = [this](int32_t, int32_t point) { BallAtPoint(point); };
  Ball->OnFramesEnd = [this](int32_t) { BallArrived(); };
  Ball->SetVisible(false);
  SetVisible(false);
}

TB_LotteryAnim::~TB_LotteryAnim() {
  if (LottoDrawWindow == this) LottoDrawWindow = nullptr;
}

// Begins with the first ball and also shows the record window if there is one. SetResult has to be
// called before the first ball comes to rest, as the numbers are read at that moment.
void TB_LotteryAnim::Start() {
  SetVisible(true);
  if (GameMenuHandler != nullptr) GameMenuHandler->ShowForm(this, true);
  NextBall();
  if (LottoRecordWindow != nullptr) {
    LottoRecordWindow->SetVisible(true);
    if (GameMenuHandler != nullptr) GameMenuHandler->ShowForm(LottoRecordWindow, true);
  }
}

void TB_LotteryAnim::SetResult(uint16_t period, const LottoDraw& numbers) {
  DrawPeriod = period;
  DrawnNumbers = numbers;
}

// Puts the ball away and plays the machine's sequence through once; its end starts the ball in
// MachineDone. The five closing zeros hold frame 0 for a while before the ball appears.
void TB_LotteryAnim::NextBall() {
  Ball->SetVisible(false);
  Ball->SetBounds(Ball->Left, Ball->Top, 35, 35);
  Ball->Stop();
  Ball->StopMoving();
  Machine->Loop = 0;
  Machine->SetFrameSequence({3, 4, 5, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0});
  Machine->FramePos = 0;
  Machine->Play();
}

void TB_LotteryAnim::MachineDone() {
  // The size is set back to 35 x 35 because the resting picture of the previous ball made it 37 x
  // 24.
  Ball->SetBounds(Ball->Left, Ball->Top, 35, 35);
  Ball->SetFrames(1, 8, 40, {WidgetPicIndex("lote09")});
  Ball->Loop = 1;
  Ball->Backward = 0;
  // The ball starts above the window, straight over the first waypoint at x 49, and so drops into
  // view.
  Ball->SetX(49);
  Ball->SetY(-30);
  Ball->SetPath(kLottoBallPath);
  Ball->SetSpeed(130);
  Ball->StartMoving();
  Ball->SetVisible(true);
  // While the ball travels the machine repeats a shorter sequence, until NextBall sets the full
  // one again.
  Machine->SetFrameSequence({3, 4, 5, 6, 7, 8, 9});
  Machine->Loop = 1;
  Machine->FramePos = 0;
  Machine->Play();
}

// The ball starts rolling at point 0 and changes its rolling direction at points 2 and 4. Point 6
// is the end of the path, where its number is revealed.
void TB_LotteryAnim::BallAtPoint(int32_t point) {
  if (point == 0) Ball->Play();
  if (point == 0 || point == 4) Ball->Backward = 1;
  if (point == 2) Ball->Backward = 0;
  if (point != 6) return;
  // The ball rests: its number shows while the arrival picture is held.
  Ball->SetBounds(Ball->Left, Ball->Top, 37, 24);
  // A single frame with a long delay: when it runs out, BallArrived moves on to the next ball.
  Ball->SetFrames(1, 1, 1000, {WidgetPicIndex("lote08")});
  Ball->Loop = 0;
  Ball->Backward = 0;
  Ball->Play();
  Ball->StopMoving();
  // The clamp keeps the index within the seven numbers whatever Tag holds.
  const auto tag = static_cast<size_t>(std::clamp(Ball->Tag, 0, 6));
  ShownNumbers[tag] = DrawnNumbers[tag];
}

void TB_LotteryAnim::BallArrived() {
  Ball->SetVisible(false);
  // Tags 0..5 are the ordinary numbers and 6 the special one. After tag 5 the count becomes 6 and
  // one more ball runs; after tag 6 the time is noted and Finished becomes 1, which starts the
  // hold in Render.
  if (Ball->Tag < 6) {
    ++Ball->Tag;
    NextBall();
    return;
  }
  FinishTime = FrameNow;
  Finished = 1;
}

void TB_LotteryAnim::PrintResult() const {
  if (MessageLog == nullptr) return;
  MessageLog->AddChatLine("乐透讯息:第" + std::to_string(DrawPeriod) + "期乐透彩开奖结果", 12, -1);
  MessageLog->AddChatLine(LottoResultLine(DrawnNumbers), 12, -1);
}

// Runs from Render, so the hide is queued with the handler instead of destroying the form there.
// The printed result comes from DrawnNumbers and is complete even if a fight ended the animation
// early.
void TB_LotteryAnim::Finish() {
  PrintResult();
  Machine->Stop();
  Ball->Stop();
  Ball->StopMoving();
  // Printed once: a hidden window keeps its numbers until the next draw.
  Finished = 2;
  if (GameMenuHandler == nullptr) {
    SetVisible(false);
  } else {
    GameMenuHandler->SetModal(false, this);
    GameMenuHandler->QueueHide(this);
  }
  HideLottoRecord();
}

void TB_LotteryAnim::Paint(Surface& target) {
  if (WidgetPics == nullptr) return;
  WidgetPics->DrawPic(PicId, target, Left, Top, true);
  const int32_t cells = WidgetPicIndex("lote_k1");
  for (size_t i = 0; i < ShownNumbers.size(); ++i) {
    // Zero means not drawn yet. Otherwise the number picks a cell 25 pixels wide, so 7 takes the
    // strip from 175 to 200. The third number lands at x 60, and the special one stands apart at
    // 165.
    const int32_t n = ShownNumbers[i];
    if (n == 0) continue;
    const int32_t x = i < 6 ? 10 + 25 * static_cast<int32_t>(i) : 165;
    WidgetPics->DrawPicRect(cells, target, Left + x, Top + 135, Rect{25 * n, 0, 25 * n + 25, 24}, true);
  }
}

void TB_LotteryAnim::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
  // Finished is 2 once the result is printed. Without this return Finish would run again, and
  // print again, on every frame until the queued hide takes effect.
  if (Finished == 2) return;
  // A fight ends the draw at once; otherwise the full result stays up for HoldTime. The unsigned
  // difference still gives the elapsed time when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32.
  if (CurrentFight != nullptr || (Finished == 1 && static_cast<uint32_t>(FrameNow - FinishTime) > HoldTime))
    Finish();
}

// A click skips the rest of the animation, printing the result unless that was already done.
// Finished is set before the close, because no member may be used once the window is given up.
void TB_LotteryAnim::MouseDown(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {
  if (Finished != 2) PrintResult();
  Finished = 2;
  CloseLottoDraw();
}

// Replaces any earlier draw and its record with new hidden windows. The caller then hands over the
// numbers with SetResult and begins with Start.
TB_LotteryAnim* OpenLottoDraw() {
  CloseLottoDraw();
  LottoDrawWindow = new TB_LotteryAnim();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(LottoDrawWindow);
  OpenLottoRecord();
  return LottoDrawWindow;
}

void CloseLottoDraw() {
  CloseLottoRecord();
  CloseModalHeldForm(LottoDrawWindow);
}

// A finished draw is only hidden and its pointer stays set, so visibility has to be tested as well
// as the pointer.
bool LottoDrawShown() { return LottoDrawWindow != nullptr && LottoDrawWindow->Visible != 0; }

void FreeLottoPrizeWindows() {
  FreeHeldForms(LottoDrawWindow, LottoRecordWindow, LottoPrizeWindow, LottoExchangeWindow);
}
