// The slot machines driven through their event messages (type 50), the
// ticket spin (190/16) and the bonus (189/72): the lamp run, the chosen-
// prize machine with its double-or-nothing step, the online machine, the
// prize chooser, the chest machine and ranking, the three reels and the
// poke grid, with the exact requests they queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "features/events/dov_happypoke.h"
#include "features/events/dov_laba.h"
#include "features/events/flt_laba.h"
#include "features/events/mir_laba.h"
#include "features/events/slot_machine_messages.h"
#include "net/key_schedule.h"
#include "support/bytes.h"
#include "platform/random.h"
#include "res/item_table.h"
#include "ui/gk_okcancelform.h"
#include "windows/chat_fixture.h"

namespace {

std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}
std::string Ring(uint8_t kind, uint16_t item, uint8_t count) { return Bytes({kind}) + Le16(item) + Bytes({count}); }

class SlotMachineTest : public ChatWorld {
 protected:
  SlotMachineTest() {
    RandSeed = 12345;
    savedKey = KeyScheduleOutputs;
    const uint8_t seed[4] = {11, 22, 33, 44};
    KeySchedule(seed);
    SharedConfirmBox = &confirm;
    handler.AddForm(&confirm);
    uint16_t index = 29950;
    for (uint16_t id : {uint16_t(48015), uint16_t(28172), uint16_t(40332), uint16_t(58216), uint16_t(37199),
                        uint16_t(37198), uint16_t(37197), uint16_t(37505), uint16_t(37276), uint16_t(60001),
                        uint16_t(60002), uint16_t(28301), uint16_t(2)})
      AddItem(id, index++, "item" + std::to_string(id));
  }
  ~SlotMachineTest() override {
    FreeSlotMachineWindows();
    KeyScheduleOutputs = savedKey;
    handler.RemoveForm(&confirm);
    SharedConfirmBox = nullptr;
    for (size_t i = items.size(); i-- > 0;) {
      ItemTable[items[i].second] = saved[i];
      ItemIdIndex[items[i].first] = 0;
    }
  }
  void AddItem(uint16_t id, uint16_t index, const std::string& name) {
    saved.push_back(ItemTable[index]);
    ItemTable[index].SetName(name);
    ItemTable[index].SetKind(20);
    ItemIdIndex[id] = index;
    items.emplace_back(id, index);
  }
  // Entries of inventory page 3 (state 0 unless given).
  void Carry(std::initializer_list<std::pair<uint16_t, uint8_t>> entries) {
    InventoryPage& p = role.Pages[2];
    int32_t i = 0;
    for (const auto& [id, state] : entries) {
      p.Entries[i] = InventoryEntry{id, 7, 3, 1, state, 0};
      ++i;
    }
    p.Length = p.Count = i;
  }
  void Event(const std::string& payload) { stage->DispatchMessage(50, payload); }
  // Steps the lamp in 5 ms frames until it stops; the elapsed time.
  static uint32_t RunToStop(TLampRingForm& w) {
    const uint32_t start = w.StartTick;
    for (uint32_t t = start; t < start + 60000; t += 5) {
      FrameNow = t;
      w.RunLamp(t);
      if (w.State != 1) return t - start;
    }
    return 0;
  }
  std::string Hex(const std::string& s) {
    std::string out;
    char b[4];
    for (unsigned char c : s) {
      std::snprintf(b, sizeof b, "%02X ", c);
      out += b;
    }
    return out;
  }

  Tgk_OKCancelForm confirm;
  KeyScheduleState savedKey;
  std::vector<std::pair<uint16_t, uint16_t>> items;
  std::vector<ItemRecord> saved;
};

// ---- the lamp run ----

TEST_F(SlotMachineTest, LampSlowsDownAndStopsOnItsTargetAtTheFirstArrivalAfter3400Ms) {
  struct Interval {
    uint32_t elapsed, step;
  };
  for (const Interval& c : {Interval{0, 10}, Interval{1600, 10}, Interval{1601, 50}, Interval{2401, 100},
                            Interval{2801, 150}, Interval{3201, 200}, Interval{3400, 200}, Interval{3401, 400}})
    EXPECT_EQ(TLampRingForm::StepInterval(c.elapsed), c.step) << c.elapsed;

  // Where the lamp stands at 3,400 ms, run once without a reachable stop.
  TDov_Laba probe;
  probe.State = 1;
  probe.StartTick = probe.StepTick = 1000;
  probe.Target = 0;
  uint8_t at3400 = 0;
  for (uint32_t t = 1000; t <= 4400; t += 5) {
    probe.RunLamp(t);
    if (t == 4400) at3400 = probe.LampPos;
  }
  const uint8_t next = at3400 == 22 ? 1 : static_cast<uint8_t>(at3400 + 1);
  const uint8_t missed = at3400 == 1 ? 22 : static_cast<uint8_t>(at3400 - 1);

  struct Case {
    uint8_t target;
    uint32_t from, to;
  };
  // The cell the lamp stands on stops at once; the next one a slow step
  // later; the one just passed a whole slow lap later.
  for (const Case& c : {Case{at3400, 3401, 3406}, Case{next, 3401, 3400 + 405}, Case{missed, 3400 + 20 * 400, 3400 + 22 * 400}}) {
    TDov_Laba w;
    ASSERT_TRUE(w.StartLamp(c.target, 1000));
    const uint32_t stop = RunToStop(w);
    EXPECT_EQ(w.State, 2) << int(c.target);
    EXPECT_EQ(w.LampPos, c.target);
    EXPECT_GE(stop, c.from) << int(c.target);
    EXPECT_LE(stop, c.to) << int(c.target);
  }
  // Targets outside the ring are ignored; the 18-cell ring wraps after 18.
  TDov_Laba w;
  EXPECT_FALSE(w.StartLamp(0, 1000));
  EXPECT_FALSE(w.StartLamp(23, 1000));
  EXPECT_EQ(w.State, 0);
  role.HeldChestKey = 0;
  TFLT_Laba chest;
  chest.LampPos = 18;
  chest.StartLamp(5, 1000);
  chest.RunLamp(1011);
  EXPECT_EQ(chest.LampPos, 1);
}

// ---- the chosen-prize machine ----

TEST_F(SlotMachineTest, ChosenPrizeMachineSpinsCollectsAndIsDeadAfterALostDouble) {
  for (const auto& [result, notice] : std::map<int, std::string>{{2, "点数不足"}, {3, "资格不符"}, {4, "物品种类不对"}}) {
    Event(Bytes({96, result}));
    EXPECT_EQ(Notices(), std::vector<std::string>{notice});
  }
  EXPECT_EQ(ChosenPrizeMachine, nullptr);
  for (int i = 46; i <= 67; ++i) role.StatusCounters[i] = static_cast<int16_t>(60001);
  role.StatusCounters[50] = 28301;
  role.StatusCounters[52] = 28301;
  role.StatusCounters[47] = 2;
  Event(Bytes({96, 1}));
  ASSERT_NE(ChosenPrizeMachine, nullptr);
  TDov_Laba& w = *ChosenPrizeMachine;
  EXPECT_EQ(handler.ModalForm, &w);
  EXPECT_EQ(w.CellPics[4], "Lab28282");
  EXPECT_EQ(w.CellPics[1], "Lab1");
  EXPECT_EQ(TDov_Laba::CellPicture(34462), "Lab34210");
  EXPECT_EQ(TDov_Laba::CellPicture(4), "Lab58181");

  w.StartClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x40})});
  Event(Bytes({97}) + Le16(0));
  EXPECT_EQ(Notices(), std::vector<std::string>{"点数不足"});
  Event(Bytes({97}) + Le16(28301));
  EXPECT_EQ(w.State, 1);
  EXPECT_EQ(w.Target, 5);  // the first of its two cells
  w.StartClick();
  EXPECT_TRUE(Sent().empty());
  RunToStop(w);
  EXPECT_EQ(w.PrizeLine(), "item28301 X 1");

  // Double or nothing, won: the lamp alternates every 200 ms, settles on the
  // chosen side after 3,000 ms.
  w.MouseDown(0, 400, 150);
  EXPECT_EQ(w.BetChoice, 1);
  w.Multiplier = 128;
  FrameNow = 50000;
  Event(Bytes({98}) + Le16(0) + Bytes({1}));
  EXPECT_EQ(w.State, 3);
  std::vector<uint32_t> flips;
  uint8_t lamp = w.DoubleLamp;
  for (uint32_t t = 50000; t <= 50000 + 3000; t += 10) {
    w.RunDouble(t);
    if (w.DoubleLamp != lamp) flips.push_back(t);
    lamp = w.DoubleLamp;
  }
  ASSERT_GE(flips.size(), 13u);
  for (size_t i = 1; i < flips.size(); ++i) EXPECT_EQ(flips[i] - flips[i - 1], 210u);
  EXPECT_EQ(w.State, 3);
  for (uint32_t t = 53010; w.State == 3 && t < 54000; t += 10) w.RunDouble(t);
  EXPECT_EQ(w.State, 2);
  EXPECT_EQ(w.Multiplier, 256);
  EXPECT_EQ(Notices(), std::vector<std::string>{"赌倍成功"});
  EXPECT_EQ(w.PrizeLine(), "item28301 X 256");

  // Lost: the multiplier is 0 and the collect rectangle does nothing.
  w.MouseDown(0, 530, 140);
  Event(Bytes({98}) + Le16(0) + Bytes({0}));
  for (uint32_t t = FrameNow; w.State == 3 && t < FrameNow + 5000; t += 10) w.RunDouble(t);
  EXPECT_EQ(w.Multiplier, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"赌倍失败"});
  w.MouseDown(0, 460, 300);
  EXPECT_TRUE(Sent().empty());
  ASSERT_NE(ChosenPrizeMachine, nullptr);

  // A fresh machine collects: 31 41 03, then the close's 31 42.
  w.Close();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x42})});
  Event(Bytes({96, 1}));
  TDov_Laba& again = *ChosenPrizeMachine;
  Event(Bytes({97}) + Le16(2));
  RunToStop(again);
  // Past the smallest coin prize the prize line names the value from the item table.
  EXPECT_EQ(again.PrizeLine(), "item2 X 1");
  again.MouseDown(0, 460, 300);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({0x31, 0x41, 0x03}), Bytes({0x31, 0x42})}));
  EXPECT_EQ(ChosenPrizeMachine, nullptr);
}

// ---- the online machine ----

TEST_F(SlotMachineTest, OnlineMachineLaysOutItsPrizesAndOffersOneSecondSpin) {
  std::string open = Bytes({112});
  for (uint16_t i = 0; i < 23; ++i) open += Ring(static_cast<uint8_t>(i % 3), static_cast<uint16_t>(60001 + i), 1);
  Event(open);
  ASSERT_NE(OnlinePrizeMachine, nullptr);
  TPW_Online_Laba& w = *OnlinePrizeMachine;
  std::set<uint16_t> laid;
  for (const PrizeRingEntry& e : role.PrizeRing) laid.insert(e.ItemId);
  EXPECT_EQ(laid.size(), 22u);
  EXPECT_EQ(laid.count(60023), 0u);  // the 23rd record is dropped
  w.SpinClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x80})});
  Event(Bytes({113}) + Ring(1, 60002, 1));
  EXPECT_EQ(w.SpinCount, 1);
  EXPECT_EQ(role.PrizeRing[w.Target - 1].ItemId, 60002);
  RunToStop(w);
  w.SpinClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x81})});
  Event(Bytes({113}) + Ring(2, 60002, 1));  // another kind: no cell
  EXPECT_EQ(w.SpinCount, 1);
  Event(Bytes({113}) + Ring(0, 60001, 1));
  RunToStop(w);
  EXPECT_EQ(w.SpinCount, 2);
  w.SpinClick();
  EXPECT_TRUE(Sent().empty());
  w.MouseDown(0, 440, 330);
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x82})});
  EXPECT_EQ(OnlinePrizeMachine, nullptr);
}

// ---- the prize chooser ----

TEST_F(SlotMachineTest, ChooserLimitsItsGroupsAndLaysTheNinePicksOnTheRing) {
  OpenPrizeGroupChooser();
  ASSERT_NE(PrizeGroupChooser, nullptr);
  TDov_Laba_Select2& c = *PrizeGroupChooser;
  EXPECT_EQ(c.Rows[0], 14);
  EXPECT_EQ(c.Rows[1], 14);
  EXPECT_EQ(c.Texts[2][10], "X5");  // 45421 has no name here
  // Group B has exactly 14 items: it never scrolls.
  c.ScrollDown(1);
  EXPECT_EQ(c.TopRow[1], 0);
  EXPECT_EQ(c.ThumbY[1], c.ThumbMin());
  c.ScrollDown(2);
  EXPECT_EQ(c.TopRow[2], 1);
  c.ScrollUp(2);
  c.DragThumb(2, c.ThumbMax());
  EXPECT_EQ(c.TopRow[2], 32 - 14);
  c.DragThumb(2, 0);

  c.Confirm();
  EXPECT_EQ(Notices(), std::vector<std::string>{"尚未完成,各组选项"});
  const std::pair<int, int> picks[] = {{0, 3}, {1, 0}, {1, 5}, {1, 13}, {2, 0}, {2, 1}, {2, 10}, {2, 30}, {2, 31}};
  for (const auto& [g, i] : picks) c.Toggle(g, i);
  struct Full {
    int group, index;
    const char* notice;
  };
  for (const Full& f : {Full{0, 0, "A:组选项上限已满"}, Full{1, 2, "B:组选项上限已满"}, Full{2, 2, "C:组选项上限已满"}}) {
    c.Toggle(f.group, f.index);
    EXPECT_EQ(Notices(), std::vector<std::string>{f.notice});
  }
  // A press on a row toggles its item; a chosen row clears even when full.
  c.MouseDown(0, c.Left + 220, c.Top + 80 + 21 * 5);
  EXPECT_EQ(c.SelectedCount(1), 2);
  c.MouseDown(0, c.Left + 220, c.Top + 80 + 21 * 5);
  EXPECT_EQ(c.SelectedCount(1), 3);
  // Reopening keeps the choice.
  OpenPrizeGroupChooser();
  EXPECT_EQ(c.SelectedCount(2), 5);

  c.Confirm();
  std::string want = Bytes({0x31, 0x3F});
  for (uint16_t id : {34110, 34350, 34290, 28301, 58181, 28170, 45421, 28285, 28173}) want += Le16(id);
  EXPECT_EQ(Sent(), std::vector<std::string>{want});
  EXPECT_EQ(PrizeGroupChooser, nullptr);
  std::map<uint16_t, int> copies;
  for (int i = 46; i <= 67; ++i) ++copies[static_cast<uint16_t>(role.StatusCounters[i])];
  EXPECT_EQ(copies, (std::map<uint16_t, int>{{34110, 1}, {34350, 2}, {34290, 2}, {28301, 2}, {58181, 3},
                                             {28170, 3}, {45421, 3}, {28285, 3}, {28173, 3}}));
}

// ---- the chest machine ----

TEST_F(SlotMachineTest, ChestMachineRaisesTakesAndOpensAutomaticallyWhileKeysLast) {
  std::string open = Bytes({115});
  for (uint16_t i = 0; i < 19; ++i) open += Ring(1, static_cast<uint16_t>(60001 + i % 2), static_cast<uint8_t>(i + 1));
  Event(open);
  ASSERT_NE(ChestMachine, nullptr);
  TFLT_Laba& w = *ChestMachine;
  for (const PrizeRingEntry& e : role.ChestRing) EXPECT_LE(e.Count, 18);  // a 19th record is ignored
  EXPECT_EQ(handler.ModalForm, &w);

  // Raise without keys, then with the golden key.
  w.RaiseClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"没有钥矢可加码"});
  role.HeldChestKey = 37333;
  w.RaiseClick();
  w.AutoClick();
  EXPECT_EQ(Notices(), (std::vector<std::string>{"「黄金钥匙」不能使用此功能!", "「黄金钥匙」不能使用此功能!"}));
  role.HeldChestKey = 0;

  Carry({{37199, 0}, {37197, 0}, {37197, 0}});
  w.CountKeys();
  w.RaiseClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x9D})});
  w.SetButtonStates(0, 0, 0, 0, 0, 0);
  w.OpenClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x9A})});
  w.StartClick();  // a button is lit
  EXPECT_TRUE(Sent().empty());
  w.AutoClick();
  EXPECT_EQ(w.ButtonLit[TFLT_Laba::Auto], 1);
  Notices();

  const PrizeRingEntry prize = role.ChestRing[6];
  Event(Bytes({116}) + Ring(prize.Kind, prize.ItemId, prize.Count));
  EXPECT_EQ(w.SpinCount, 1);
  RunToStop(w);
  w.AgainClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x9B})});
  w.TakeClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({0x31, 0x9C}), Bytes({0x31, 0x99})}));
  EXPECT_EQ(w.ButtonLit, (std::array<uint8_t, 6>{0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(w.Target, 0);
  EXPECT_EQ(w.SpinCount, 0);
  w.AgainClick();
  EXPECT_TRUE(Sent().empty());

  // Take goes by the keys counted at the last opening: a key gone since
  // then does not stop automatic opening yet.
  Event(open);
  Event(Bytes({116}) + Ring(prize.Kind, prize.ItemId, prize.Count));
  RunToStop(w);
  role.Pages[2].Entries[0].ItemId = 0;
  w.TakeClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({0x31, 0x9C}), Bytes({0x31, 0x99})}));
  EXPECT_EQ(w.ButtonLit[TFLT_Laba::Auto], 1);
  // The next opening counts no key left: automatic opening stops.
  Event(open);
  Event(Bytes({116}) + Ring(prize.Kind, prize.ItemId, prize.Count));
  RunToStop(w);
  w.TakeClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x9C})});
  EXPECT_EQ(Notices(), std::vector<std::string>{"没有足够的钥矢,取消自动开启"});
  EXPECT_EQ(w.ButtonLit, (std::array<uint8_t, 6>{}));
  EXPECT_NE(ChestMachine, nullptr);
  // With automatic opening off, Take closes, and the close collects.
  Event(Bytes({116}) + Ring(prize.Kind, prize.ItemId, prize.Count));
  RunToStop(w);
  w.TakeClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x9C})});
  EXPECT_EQ(ChestMachine, nullptr);
}

TEST_F(SlotMachineTest, LuckyBoxShowsTheDisplayItemOfItsCountAndNamesTheBoxPrize) {
  struct Case {
    uint8_t count;
    std::set<uint16_t> items;
  };
  for (const Case& c : {Case{1, {37269, 37271, 37511}}, Case{2, {37272, 37273}}, Case{5, {37274, 37275}},
                        Case{10, {37276}}, Case{26, {37510}}, Case{66, {37270}}, Case{3, {60001}}}) {
    std::set<uint16_t> seen;
    for (int i = 0; i < 60; ++i) seen.insert(LuckyBoxItem(c.count, 60001));
    EXPECT_EQ(seen, c.items) << int(c.count);
  }
  role.HeldChestKey = 37509;
  // Without the window the result is a notice naming the display item of
  // the count, whatever item the server sent.
  Event(Bytes({116}) + Ring(1, 60001, 10));
  EXPECT_EQ(Notices(), std::vector<std::string>{"恭喜获得item37276item3750510个"});
  Event(Bytes({115}) + Ring(1, 37276, 1));
  ASSERT_NE(ChestMachine, nullptr);
  TFLT_Laba& w = *ChestMachine;
  EXPECT_EQ(TFLT_Laba::CurrentKeyMode(), TFLT_Laba::LuckyBox);
  int32_t x = 0, y = 0;
  EXPECT_FALSE(TFLT_Laba::ButtonPlace(TFLT_Laba::LuckyBox, TFLT_Laba::Start, x, y));
  EXPECT_TRUE(TFLT_Laba::ButtonPlace(TFLT_Laba::LuckyBox, TFLT_Laba::Take, x, y));
  EXPECT_EQ(y, 404);
  Event(Bytes({116}) + Ring(1, 60001, 10));
  EXPECT_EQ(w.State, 1);
  EXPECT_EQ(role.ChestRing[w.Target - 1].ItemId, 37276);
  RunToStop(w);
  w.Close();
  EXPECT_TRUE(Sent().empty());  // the lucky box collects nothing
  EXPECT_EQ(Notices(), std::vector<std::string>{"恭喜获得item37276item3750510个"});
  EXPECT_EQ(role.HeldChestKey, 0);
}

TEST_F(SlotMachineTest, ChestRankingKeepsTwentyRecordsAndTheOwnCountOfItsCreation) {
  const auto record = [](uint32_t opened, const std::string& name, const std::string& server) {
    std::string r = Le32(1) + Le32(2) + Le32(opened) + Bytes({static_cast<int>(name.size())}) + name +
                    std::string(16 - name.size(), '\0') + Bytes({static_cast<int>(server.size())}) + server +
                    std::string(12 - server.size(), '\0');
    return r;
  };
  std::string msg = Bytes({120}) + Le16(7);
  for (int i = 0; i < 21; ++i) msg += record(100 - i, "p" + std::to_string(i), "s1");
  Event(msg);
  ASSERT_NE(ChestRanking, nullptr);
  EXPECT_EQ(ChestRanking->OwnCount, 7u);
  EXPECT_EQ(stage->ChestRankingTable[19].Name, "p19");
  EXPECT_EQ(stage->ChestRankingTable[0].Opened, 100u);
  Event(Bytes({120}) + Le16(9) + record(5, "a", "b"));
  EXPECT_EQ(ChestRanking->OwnCount, 7u);  // a refresh keeps the count of the window's creation
  EXPECT_EQ(stage->ChestRankingTable[0].Server, "b");
  EXPECT_TRUE(stage->ChestRankingTable[1].Name.empty());
  ChestRanking->ScrollDown();
  ChestRanking->DragThumb(TFLT_KeyKing::ThumbMax);
  EXPECT_EQ(ChestRanking->TopRow, 6);
  EXPECT_THROW(DispatchSlotMachineMessage(Bytes({120, 1})), RangeError);
}

// ---- the three reels ----

TEST_F(SlotMachineTest, ReelsStopOnTheSymbolOfAPrizeOrOnThreeDifferentOnesForAConsolation) {
  for (uint16_t prize : {uint16_t(28172), uint16_t(40332)}) {
    OpenSlotMachine(1);
    ASSERT_NE(SlotMachineWindow, nullptr);
    TMir_Laba& m = *SlotMachineWindow;
    EXPECT_EQ(m.Title, "欢喜拉霸");
    EXPECT_EQ(m.Symbols[1].ItemId, 28172);
    stage->DispatchMessage(190, Bytes({16}) + Le16(prize));
    EXPECT_EQ(m.Spinning, 1);
    EXPECT_EQ(m.CloseKey->Visible, 0);
    std::array<uint16_t, 3> passes{};
    for (uint32_t t = FrameNow; m.Announced == 0 && t < FrameNow + 120000; t += 20) {
      m.StepReels(t);
      for (int r = 0; r < 3; ++r)
        if (m.Reels[r].Stopped == 0) passes[r] = m.Reels[r].Steps;
    }
    std::set<uint16_t> shown;
    for (const TMir_Laba::Reel& r : m.Reels) {
      EXPECT_EQ(r.Offset, 0);
      EXPECT_GE(r.Steps, 46);
      EXPECT_LE(r.Steps, 54);
      shown.insert(m.Symbols[r.Order[r.Position]].ItemId);
    }
    if (prize == 28172)
      EXPECT_EQ(shown, std::set<uint16_t>{28172});
    else
      EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(Notices(), std::vector<std::string>{"获得item" + std::to_string(prize)});
    EXPECT_EQ(m.CloseKey->Visible, 1);
    // The prize entered the inventory mirror once, also after the close.
    m.Close();
    EXPECT_EQ(role.CountItem(prize), 1);
    role.ClearInventory();
    Notices();
  }
}

TEST_F(SlotMachineTest, LeverAsksByKindAndTheBonusSpinSendsNothing) {
  OpenSlotMachine(4);
  TMir_Laba* m = SlotMachineWindow.get();
  const int32_t lx = m->Left + m->Width + 10, ly = m->Top + 40;
  m->LeverPress(lx, ly);
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x88})});
  m->Close();
  OpenSlotMachine(9);
  SlotMachineWindow->LeverPress(lx, ly);
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0xB7})});
  EXPECT_EQ(SlotMachineWindow->Background, "Laba01n");
  SlotMachineWindow->Close();
  // Kind 1 uses the first ticket entry of page 3, taken off the quick bar.
  Carry({{48015, 0}, {58216, 20}});
  OpenSlotMachine(1);
  SlotMachineWindow->LeverPress(lx, ly);
  const std::vector<std::string> use = Sent();
  ASSERT_EQ(use.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(use[0][0]), 11);
  EXPECT_EQ(use[0].substr(1, 4), Le16(58216) + Le16(7));
  // Flag 0, amount 1, then the entry's extra byte as the optional value.
  EXPECT_EQ(use[0].substr(5, 2), Bytes({0, 1}));
  ASSERT_EQ(use[0].size(), 20u);
  EXPECT_EQ(use[0].substr(12, 4), Le32(3));
  SlotMachineWindow->Close();
  // Kind 10: A2 32 and the ticket, or the refusal.
  ItemRecord& ticket = ItemTable[ItemIdIndex[60002]];
  for (int i = 1; i <= 9; ++i) ticket.SetTicketValue(i, static_cast<uint16_t>(i == 1 ? 48015 : 60000 + i));
  ticket.SetTicketValue(10, 40332);
  OpenSlotMachine(60002);
  EXPECT_EQ(SlotMachineWindow->Kind, 10);
  EXPECT_EQ(SlotMachineWindow->MissId, 40332);
  SlotMachineWindow->LeverPress(lx, ly);
  EXPECT_EQ(Notices(), std::vector<std::string>{"拉霸券不足!"});
  Carry({{60002, 0}});
  SlotMachineWindow->LeverPress(lx, ly);
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0xA2, 0x32}) + Le16(60002)});
  // Closing a kind-10 machine mid-spin announces the prize.
  SlotMachineWindow->StartSpin(48015);
  SlotMachineWindow->Close();
  EXPECT_EQ(Notices(), std::vector<std::string>{"获得item48015"});
  EXPECT_EQ(role.CountItem(48015), 0);  // kind 10 leaves the inventory to the server

  // Kind 4 with a bonus: the lever starts the bonus spin on the bonus symbols.
  OpenSlotMachine(4);
  m = SlotMachineWindow.get();
  stage->DispatchMessage(189, Bytes({72}) + Le16(28313));
  EXPECT_EQ(m->BonusPending, 28313);
  Notices();
  m->StartSpin(28055);
  for (uint32_t t = FrameNow; m->Announced == 0 && m->Ready == 0 && t < FrameNow + 120000; t += 20) m->StepReels(t);
  EXPECT_EQ(m->Title, "拉霸加码送");
  EXPECT_EQ(m->Ready, 1);
  m->LeverPress(lx, ly);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(m->Spinning, 1);
  EXPECT_EQ(m->BonusPending, 0);
  m->Close();
  Notices();

  // Kind 5 with the event flag: the lever closes the machine.
  role.SlotMachineFlag = 1;
  OpenSlotMachine(5);
  SlotMachineWindow->LeverPress(lx, ly);
  EXPECT_EQ(SlotMachineWindow, nullptr);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SlotMachineTest, APrizeTheMachineCannotShowStartsNoSpin) {
  OpenSlotMachine(1);
  TMir_Laba& m = *SlotMachineWindow;
  stage->DispatchMessage(169, Bytes({58}) + Le16(60001));
  // Its name is taken and it is in the inventory; the reels stay and the
  // lever stays ready.
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(m.PrizeName, "item60001");
  EXPECT_EQ(m.Spinning, 0);
  EXPECT_EQ(m.Ready, 1);
  EXPECT_EQ(m.Announced, 0);
  EXPECT_EQ(m.ResultText, "开奖中...");
  EXPECT_EQ(role.CountItem(60001), 1);
  m.Close();
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(role.CountItem(60001), 1);
  // Kind 5: a prize two symbols stand for shows one of them on all reels.
  OpenSlotMachine(5);
  TMir_Laba& k5 = *SlotMachineWindow;
  k5.StartSpin(37125);
  std::set<uint16_t> shown;
  for (int r = 0; r < 3; ++r) shown.insert(k5.Symbols[k5.Reels[r].Order[(k5.Reels[r].StopAt - 46) % 9]].ItemId);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(*shown.begin() == 37270 || *shown.begin() == 37271);
}

// ---- the poke grid ----

TEST_F(SlotMachineTest, PokeGridPicksAfterTheQuestionAndLeavesOnAResultOfAnotherGame) {
  std::string cells(100, '\0');
  cells[0] = 1;  // column 1, row 1 opened
  Event(Bytes({101}) + Le16(0x0203) + Le32(0x11223344) + cells);
  ASSERT_NE(PokeGrid, nullptr);
  TDov_HappyPoke& w = *PokeGrid;
  uint8_t col = 0, row = 0;
  ASSERT_TRUE(TDov_HappyPoke::CellAt(75 + 65 * 2 + 5, 56 + 40 * 3 + 5, col, row));
  EXPECT_EQ(col, 2);
  EXPECT_EQ(row, 3);
  w.MouseDown(0, 75 + 65 + 5, 56 + 40 + 5);  // opened
  EXPECT_EQ(confirm.Visible, 0);
  w.MouseDown(0, 75 + 65 * 2 + 5, 56 + 40 * 3 + 5);
  EXPECT_EQ(confirm.Question, "「戳戳乐」确定使用,游戏点数消费这一格？");
  confirm.CancelClick();
  EXPECT_EQ(w.Enabled, 1);
  EXPECT_TRUE(Sent().empty());
  w.MouseDown(0, 75 + 65 * 2 + 5, 56 + 40 * 3 + 5);
  confirm.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x46, 0x03, 0x02, 0x44, 0x33, 0x22, 0x11, 2, 3})});
  w.MouseDown(0, 75 + 65 * 4 + 5, 56 + 40 * 4 + 5);  // waiting for the result
  EXPECT_TRUE(Sent().empty());
  Event(Bytes({102}) + Le16(0) + Le32(0x11223344) + Bytes({2, 3, 9, 8, 7}));
  EXPECT_EQ(w.CounterA, 7);
  EXPECT_EQ(w.Cells[1][2], 1);
  Event(Bytes({103}) + Le16(0) + Le32(0x11223344) + Bytes({4, 4, 4}) + Le16(60001) + Bytes({3}));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"头奖..", "获得 item60001*3"}));
  EXPECT_EQ(w.Enabled, 1);
  Event(Bytes({103}) + Le16(0) + Le32(1) + Bytes({4, 4, 2, 0, 0, 0}));
  EXPECT_EQ(PokeGrid, nullptr);
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x47})});
  EXPECT_THROW(DispatchSlotMachineMessage(Bytes({101, 1, 2})), RangeError);
  // The loss of the connection leaves a running game.
  Event(Bytes({101}) + Le16(1) + Le32(2) + cells);
  ASSERT_NE(PokeGrid, nullptr);
  stage->OnLinkDisconnect();
  EXPECT_EQ(PokeGrid, nullptr);
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x47})});
  // A connection the server ended leaves the game window as it is.
  Event(Bytes({101}) + Le16(1) + Le32(2) + cells);
  ASSERT_NE(PokeGrid, nullptr);
  stage->EndedByServer = 1;
  stage->OnLinkDisconnect();
  EXPECT_NE(PokeGrid, nullptr);
  EXPECT_TRUE(Sent().empty());
}

// ---- mall answers, a spin nobody can show, a short prize list ----

TEST_F(SlotMachineTest, MallAnswersAnUnknownSpinAndAShortPrizeList) {
  const std::map<int, std::vector<std::string>> answers{
      {1, {"购买成功"}}, {5, {"商城购买人数太拥挤了，请等待"}}, {8, {"物品信息有误"}}, {0, {}}, {9, {}}};
  for (const auto& [result, notices] : answers) {
    Event(Bytes({95, result}));
    EXPECT_EQ(Notices(), notices) << result;
  }
  for (int i = 46; i <= 67; ++i) role.StatusCounters[i] = static_cast<int16_t>(60001);
  Event(Bytes({96, 1}));
  ASSERT_NE(ChosenPrizeMachine, nullptr);
  Event(Bytes({97}) + Le16(60002));
  EXPECT_EQ(ChosenPrizeMachine->State, 0) << "no prize holds the item";
  EXPECT_TRUE(Notices().empty());

  // Five records leave seventeen empty cells, not always the same ones.
  std::set<std::vector<int>> layouts;
  for (uint32_t seed : {1u, 2u, 3u}) {
    RandSeed = seed;
    std::string open = Bytes({112});
    for (uint16_t i = 0; i < 5; ++i) open += Ring(1, static_cast<uint16_t>(60001 + i), 1);
    Event(open);
    std::vector<int> empty;
    for (size_t c = 0; c < role.PrizeRing.size(); ++c)
      if (role.PrizeRing[c].ItemId == 0) empty.push_back(static_cast<int>(c));
    EXPECT_EQ(empty.size(), 17u) << seed;
    layouts.insert(empty);
  }
  EXPECT_GT(layouts.size(), 1u);
}

}  // namespace
