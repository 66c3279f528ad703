// Cases of the champion-king registration and prize box, and of the slot
// machines: refusals, prompt limits, scrolling bounds and request bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "champion_king_fixture.h"
#include "features/events/qz_kingbox.h"
#include "features/events/qz_kingform.h"
#include "features/events/mir_laba.h"
#include "features/events/dov_laba.h"
#include "features/events/flt_laba.h"
#include "features/events/item_exchange.h"
#include "features/events/day_login.h"
#include "platform/clock.h"
#include "res/day_login_items.h"
#include "net/key_schedule.h"
#include "features/events/slot_machine_messages.h"
#include "platform/random.h"
#include "res/item_table.h"
#include "support/bytes.h"
#include "features/orgs/gk_group.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "windows/chat_fixture.h"

namespace {

// Puts the low byte first: 2000 is 0x07D0 and becomes D0 07. The braces matter, because with
// parentheses the two chars would be taken as a repeat count and a fill character.
std::string PmWord(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// The party is a member of the fixture and the own character keeps a raw pointer to it. Members
// are destroyed after the destructor body, so clearing Group there comes early enough.
class PrizeMachinesCases : public KingWindowsWorld {
 protected:
  // The own character lets go of the party before the party is freed.
  ~PrizeMachinesCases() override { men.OwnCharacter().Group = nullptr; }
  // The size includes the leader, who is not put into Members: LeadPartyOf(4) lists 7001, 7002 and
  // 7003. It also makes the own character the leader, so a test that wants a plain member must
  // reset GroupLeader afterwards.
  void LeadPartyOf(int members) {
    party.LeaderId = kOwnId;
    party.Members.clear();
    for (int i = 1; i < members; ++i) {
      party.Members.push_back(7000 + i);
    }
    men.OwnCharacter().Group = &party;
    men.OwnCharacter().GroupLeader = 1;
  }
  Tgk_Group party;
};

// Walks the refusals in the order FormTeam meets them, with each step removing the reason for the
// refusal before it. Reading Notices() or Sent() also empties it, so each check sees just what
// happened since the last read.
TEST_F(PrizeMachinesCases, RegistrationRefusals) {
  // All twenty places in use: refused before the party is looked at.
  Teams({}, TeamRecord(false, {"Someone"}));
  ASSERT_NE(KingTeamWindow, nullptr);
  KingTeamWindow->FormTeam();
  EXPECT_EQ(Notices(), std::vector<std::string>{"队伍已满"});
  EXPECT_NE(handler.ModalForm, &prompt);

  // A party member who is not the leader: nothing at all.
  Teams({{7, TeamRecord(false, {"Me"})}});
  LeadPartyOf(4);
  // Has to follow LeadPartyOf, which sets this flag to 1.
  men.OwnCharacter().GroupLeader = 0;
  KingTeamWindow->FormTeam();
  EXPECT_TRUE(Notices().empty());
  EXPECT_NE(handler.ModalForm, &prompt);
  EXPECT_TRUE(Sent().empty());

  // The leader already captains place 7.
  men.OwnCharacter().GroupLeader = 1;
  KingTeamWindow->FormTeam();
  EXPECT_EQ(Notices(), std::vector<std::string>{"已报名过.."});
  EXPECT_NE(handler.ModalForm, &prompt);
}

TEST_F(PrizeMachinesCases, RegistrationPasswordLimitsAndCancel) {
  Teams({{1, TeamRecord(false, {"Cap"})}});
  LeadPartyOf(4);
  TQZ_KingForm& w = *KingTeamWindow;
  w.FormTeam();
  ASSERT_EQ(handler.ModalForm, &prompt);
  EXPECT_EQ(prompt.Prompt, "请输入密码,(空白将不设定密码)");
  EXPECT_EQ(prompt.TextEditor->MaxLength, 8);
  // One byte over the limit of 8. Neither a request, a notice nor the confirmation may follow, so
  // the length is checked before the question is asked.
  Answer("123456789");  // nine bytes: dropped silently
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
  EXPECT_NE(handler.ModalForm, &confirm);
  // The prompt form is shared with other questions. A limit left at 8 would carry over to the next
  // user of the form, such as the captain's name, which may take 16 bytes.
  EXPECT_EQ(prompt.TextEditor->MaxLength, 16) << "restored after the prompt";

  // Exactly eight bytes asks for confirmation; cancelling sends nothing and
  // shows the window again.
  w.FormTeam();
  Answer("12345678");
  EXPECT_EQ(confirm.Question, "确定将密码设定为: 「12345678」？");
  EXPECT_EQ(w.Visible, 0) << "hidden while confirming";
  confirm.CancelClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(w.Visible, 1);
  w.FormTeam();
  Answer("12345678");
  confirm.OkClick();
  // The request is the two characters 1f followed by the bare password, with no length byte and no
  // terminator.
  EXPECT_EQ(Sent(), std::vector<std::string>{"1f12345678"});
  EXPECT_EQ(w.Visible, 1);
}

// A join request is 1g, one byte for the place and then the password, if there is one. Asking for
// place 0 starts the search by captain's name instead.
TEST_F(PrizeMachinesCases, JoinPromptsAndLimits) {
  Teams({{4, TeamRecord(true, {"Cap", "x"})}, {9, TeamRecord(false, {"Solo"})}});
  TQZ_KingForm& w = *KingTeamWindow;
  w.JoinTeam(4);
  ASSERT_EQ(handler.ModalForm, &prompt);
  EXPECT_EQ(prompt.Prompt, "请输入密码");
  EXPECT_EQ(prompt.TextEditor->MaxLength, 8);
  Answer("123456789");
  EXPECT_TRUE(Sent().empty()) << "a nine-byte password is dropped";
  w.JoinTeam(4);
  Answer("12345678");
  // The literal is split on purpose. A hex escape takes every hex digit that follows, so the
  // digits of the password would otherwise become part of \x04. Further down \x04pw needs no
  // split, as p is not a hex digit.
  EXPECT_EQ(Sent(), std::vector<std::string>{"1g\x04" "12345678"});
  // No password: joined at once, without a prompt.
  w.JoinTeam(9);
  EXPECT_EQ(Sent(), std::vector<std::string>{"1g\x09"});
  // By captain's name: a 16-byte prompt; a team with a password still asks.
  w.JoinTeam(0);
  ASSERT_EQ(handler.ModalForm, &prompt);
  EXPECT_EQ(prompt.Prompt, "请输入队长名称");
  EXPECT_EQ(prompt.TextEditor->MaxLength, 16);
  Answer("Cap");
  // The name was found at place 4, which has a password, so the same form is reused at once for
  // the second question. The second answer then completes the request for the place found by the
  // first.
  EXPECT_EQ(prompt.Prompt, "请输入密码");
  Answer("pw");
  EXPECT_EQ(Sent(), std::vector<std::string>{"1g\x04pw"});
  // Names compare byte for byte.
  w.JoinTeam(0);
  Answer("cap");
  EXPECT_EQ(Notices(), std::vector<std::string>{"无此队伍,请输入正确的队长名称"});
  EXPECT_TRUE(Sent().empty());
}

// With 20 places and 14 rows shown the offset runs from 0 to 6, and the thumb travels 303 pixels
// from 42 to 345. Scrolling past either end must leave both where they are.
TEST_F(PrizeMachinesCases, RegistrationScrollBounds) {
  Teams({});
  TQZ_KingForm& w = *KingTeamWindow;
  EXPECT_EQ(w.Places, 20);
  EXPECT_EQ(w.RowsShown, 14);
  w.ScrollUp();
  EXPECT_EQ(w.Offset, 0);
  EXPECT_EQ(w.Thumb->Top, 42);
  w.ScrollDown();
  EXPECT_EQ(w.Offset, 1);
  // Integer arithmetic, multiplied before it is divided: 303 * 1 / 6 is 50, so the thumb stands at
  // 92.
  EXPECT_EQ(w.Thumb->Top, 42 + 303 * 1 / 6);
  for (int i = 0; i < 10; ++i) {
    w.ScrollDown();
  }
  // One step before the loop and ten in it ask for offset 11, which is held at 20 - 14 = 6.
  EXPECT_EQ(w.Offset, 6);
  EXPECT_EQ(w.Thumb->Top, 345);
}

TEST_F(PrizeMachinesCases, ClearedPlaceIsNoLongerATeam) {
  Teams({{4, TeamRecord(true, {"Cap", "Me"})}});
  // Command byte 172 followed by the place number. The braces make a string of these two bytes.
  std::string clear{static_cast<char>(172), '\x04'};
  stage->DispatchMessage(169, clear);
  EXPECT_EQ(stage->ChampionKingTeams[4].HasPassword, 0);
  EXPECT_TRUE(stage->ChampionKingTeams[4].Members[0].empty());
  EXPECT_TRUE(stage->ChampionKingTeams[4].Members[1].empty());
  // The own name stood in place 4 until it was cleared. Leaving must find no team now, and joining
  // the empty place must stay silent too.
  KingTeamWindow->LeaveTeam();
  EXPECT_TRUE(Sent().empty());
  KingTeamWindow->JoinTeam(4);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PrizeMachinesCases, PrizeBoxPromptAndShortLists) {
  // An empty list opens nothing.
  stage->DispatchMessage(169, std::string(1, static_cast<char>(175)));
  EXPECT_EQ(KingPrizeBox, nullptr);

  // The box shows at most 10 rows, and the largest offset is entries minus rows. So 12 entries
  // give offset 2, while 3 and 10 entries cannot scroll at all.
  const struct {
    int entries;
    int rowsShown;
    int maxOffset;
  } cases[] = {{3, 3, 0}, {10, 10, 0}, {12, 10, 2}};
  for (const auto& c : cases) {
    std::string m(1, static_cast<char>(175));
    for (int i = 0; i < c.entries; ++i) {
      // Each entry is two words, the item id and then its count. The count of 5 returns below as
      // the upper limit in the quantity prompt.
      m += PmWord(static_cast<uint16_t>(2000 + i)) + PmWord(5);
    }
    stage->DispatchMessage(169, m);
    ASSERT_NE(KingPrizeBox, nullptr) << c.entries;
    TQZ_KingBox& box = *KingPrizeBox;
    EXPECT_EQ(box.PrizeCount, c.entries);
    EXPECT_EQ(box.RowsShown, c.rowsShown) << c.entries;
    // Five steps are more than the largest offset in the table, so each case runs into its lower
    // bound.
    for (int i = 0; i < 5; ++i) {
      box.ScrollDown();
    }
    EXPECT_EQ(box.Offset, c.maxOffset) << c.entries;
    EXPECT_EQ(box.Thumb->Top, c.maxOffset == 0 ? 42 : 264) << c.entries;
    box.RowClick(0);
    // The clicked row counts from the first visible one. With 12 entries scrolled to offset 2, row
    // 0 is item 2002.
    EXPECT_EQ(box.ChosenItem, 2000 + c.maxOffset) << c.entries;
    EXPECT_EQ(prompt.Prompt, "  请输入数量 1..5") << c.entries;
    box.QuantityAnswer(true, 5);
    EXPECT_EQ(Sent(), std::vector<std::string>{"1j\x01" + PmWord(static_cast<uint16_t>(2000 + c.maxOffset)) + PmWord(5)});
    // The next case needs a box built from its own list, so this one is closed and the handler's
    // deferred work is run before the loop goes on.
    TQZ_KingBox::CloseBox();
    handler.ApplyDeferred();
  }
}

// ---- the three-reel machine ----

class ReelMachineCases : public ChatWorld {
 protected:
  // The fixed seed makes the random draws repeatable. Item 28313 borrows slot 29990 of the global
  // item table, whose record is saved first because the destructor has to put it back.
  ReelMachineCases() {
    RandSeed = 4242;
    saved = ItemTable[kIndex];
    ItemTable[kIndex].SetName("bonus");
    ItemTable[kIndex].SetKind(20);
    ItemIdIndex[28313] = kIndex;
  }
  // The windows go first, while the borrowed item still has its name. The index entry is set to 0,
  // not to a saved value.
  ~ReelMachineCases() override {
    FreeSlotMachineWindows();
    ItemTable[kIndex] = saved;
    ItemIdIndex[28313] = 0;
  }
  static constexpr uint16_t kIndex = 29990;
  ItemRecord saved;
  // Runs the reels in 20 ms frames until the result is announced.
  static void RunToAnnouncement(TMir_Laba& m) {
    // Time is passed in as a parameter, so no real waiting takes place. A reel moves only when its
    // tick is more than 40 ms old, which with 20 ms frames is every third frame. The limit of
    // 120000 ms ends the loop even if no result is ever announced.
    for (uint32_t t = FrameNow; m.Announced == 0 && t < FrameNow + 120000; t += 20) {
      m.StepReels(t);
    }
  }
  // Position indexes Order, and Order holds the symbol number. Equal symbols fall together in the
  // set, so a set of one id proves that all three reels stopped on the same symbol.
  static std::set<uint16_t> Shown(const TMir_Laba& m) {
    std::set<uint16_t> shown;
    for (const TMir_Laba::Reel& r : m.Reels) {
      shown.insert(m.Symbols[r.Order[r.Position]].ItemId);
    }
    return shown;
  }
};

// Speed by the symbols passed: fast in the middle, slowing at both ends.
TEST_F(ReelMachineCases, SpeedFollowsTheStepsPassed) {
  OpenSlotMachine(1);
  ASSERT_NE(SlotMachineWindow, nullptr);
  TMir_Laba& m = *SlotMachineWindow;
  // Set by hand instead of through StartSpin, so that each case can give the reel its own state
  // without a prize deciding the stop.
  m.Spinning = 1;
  // Most rows sit on the edges of a speed band: step 3 still gives 10 and step 4 gives 20, step 41
  // still gives 50 and step 42 drops to 40. Step 55 lies past the slow end and is back at 50.
  const struct {
    uint16_t steps;
    uint8_t speed;
  } cases[] = {{2, 10},  {3, 10},  {4, 20},  {6, 20},  {7, 30},  {9, 30},  {10, 40}, {12, 40},
               {13, 50}, {41, 50}, {42, 40}, {44, 40}, {45, 30}, {47, 30}, {48, 20}, {50, 20},
               {51, 10}, {54, 10}, {55, 50}};
  for (const auto& c : cases) {
    TMir_Laba::Reel& r = m.Reels[0];
    r.Stopped = 0;
    r.StopAt = 200;
    r.Steps = static_cast<uint16_t>(c.steps - 1);
    // Offset 120 plus speed 5 is 125, which is over 120, so this one call passes a symbol. Steps
    // goes up by one, Offset returns to 0 and Position wraps from 8 to 0. StopAt 200 is far enough
    // away to keep the reel running.
    r.Offset = 120;
    r.Speed = 5;
    r.Position = 8;
    r.ReelTick = 1000;
    m.StepReels(1041);
    EXPECT_EQ(r.Steps, c.steps);
    EXPECT_EQ(r.Offset, 0) << c.steps;
    EXPECT_EQ(r.Position, 0) << c.steps;
    EXPECT_EQ(r.Speed, c.speed) << c.steps;
    EXPECT_EQ(r.ReelTick, 1041u);
  }
  // Offset exactly 120 after a step does not yet pass the symbol; a tick
  // only 40 ms old moves nothing.
  TMir_Laba::Reel& r = m.Reels[1];
  r.Stopped = 0;
  r.StopAt = 200;
  r.Steps = 20;
  r.Offset = 110;
  r.Speed = 10;
  r.ReelTick = 1000;
  m.StepReels(1040);
  EXPECT_EQ(r.Offset, 110);
  m.StepReels(1041);
  EXPECT_EQ(r.Offset, 120);
  EXPECT_EQ(r.Steps, 20);
  // A reel stops when its steps reach StopAt.
  r.StopAt = 21;
  // 1082 is 41 ms after the last move at 1041. Offset 120 plus 10 passes the symbol, and Steps
  // goes from 20 to 21, which is StopAt.
  m.StepReels(1082);
  EXPECT_EQ(r.Steps, 21);
  EXPECT_EQ(r.Offset, 0);
  EXPECT_EQ(r.Stopped, 1);
}

TEST_F(ReelMachineCases, StopPlacesAndTheKindFivePrizeMap) {
  OpenSlotMachine(1);
  TMir_Laba& m = *SlotMachineWindow;
  for (int reel = 0; reel < 3; ++reel) {
    const auto& order = m.Reels[reel].Order;
    const auto at = std::find(order.begin(), order.end(), 4);  // symbol 4 is 58118
    // The stop place counts from 1: a symbol at index 2 of the order gives 3. Each reel has its
    // own order, so the expected place is looked up reel by reel.
    EXPECT_EQ(m.ReelStopIndex(reel, 58118), at - order.begin() + 1) << reel;
    EXPECT_EQ(m.ReelStopIndex(reel, 40332), TMir_Laba::NoPlace) << "a consolation item has no symbol";
  }
  EXPECT_TRUE(m.IsMissItem(40759));
  EXPECT_FALSE(m.IsMissItem(0)) << "empty consolation slots hold 0, not an item";
  EXPECT_FALSE(m.IsMissItem(48015));
  m.Close();

  // Kind 5: 58643 stands for symbol 0 (37269) on every reel; a prize off the
  // map (a symbol itself) is shown as itself, also right after a mapped one.
  OpenSlotMachine(5);
  TMir_Laba& k5 = *SlotMachineWindow;
  for (int reel = 0; reel < 3; ++reel) {
    const auto& order = k5.Reels[reel].Order;
    const auto at = std::find(order.begin(), order.end(), 0);
    EXPECT_EQ(k5.ReelStopIndex(reel, 58643), at - order.begin() + 1) << reel;
  }
  k5.StartSpin(58643);
  RunToAnnouncement(k5);
  EXPECT_EQ(Shown(k5), std::set<uint16_t>{37269});
  SlotMachineWindow->Close();
  OpenSlotMachine(5);
  TMir_Laba& again = *SlotMachineWindow;
  // Two starts with no frame between them. If the symbol picked for 40774 stayed set, the reels
  // would stop on it instead of on 37272.
  again.StartSpin(40774);
  again.StartSpin(37272);
  RunToAnnouncement(again);
  EXPECT_EQ(Shown(again), std::set<uint16_t>{37272}) << "the symbol chosen for the earlier prize is cleared";
}

TEST_F(ReelMachineCases, AfterTheAnnouncementTheLeverIsDead) {
  OpenSlotMachine(4);
  TMir_Laba& m = *SlotMachineWindow;
  // The point lies 10 to the right of the window's edge and 40 down, which is on the lever. The
  // refusals below therefore come from the state of the machine and not from a missed press.
  const int32_t lx = m.Left + m.Width + 10, ly = m.Top + 40;
  m.StartSpin(28283);
  // While spinning the lever takes no press.
  m.LeverPress(lx, ly);
  EXPECT_TRUE(Sent().empty());
  RunToAnnouncement(m);
  EXPECT_EQ(m.Announced, 1);
  // Four bytes match two Chinese characters only when narrow strings hold two bytes per character,
  // as GBK does. In UTF-8 the same two characters take six bytes.
  EXPECT_EQ(m.ResultText.substr(0, 4), "获得");
  // Spinning stays 1 and Ready stays 0 after the announcement, so the machine does not return to
  // its idle state until it is closed and opened again.
  EXPECT_EQ(m.Spinning, 1);
  EXPECT_EQ(m.Ready, 0);
  m.LeverPress(lx, ly);
  EXPECT_TRUE(Sent().empty()) << "no pending prize: no more requests";
  // A bonus granted now does not re-arm the lever; closing announces it and
  // adds it to the inventory mirror.
  Notices();
  // The bonus is just stored in BonusPending here. Its notice and its entry in the inventory wait
  // for Close.
  m.SetBonusPrize(28313);
  m.LeverPress(lx, ly);
  EXPECT_EQ(m.BonusPending, 28313);
  EXPECT_TRUE(Sent().empty());
  const int32_t before = role.CountItem(28313);
  // The window is gone after this call and m must not be used again, so the checks below read the
  // notices, the role and the global pointer.
  m.Close();
  EXPECT_EQ(Notices(), std::vector<std::string>{"获得bonus"});
  EXPECT_EQ(role.CountItem(28313), before + 1);
  EXPECT_EQ(SlotMachineWindow, nullptr);
}

TEST_F(ReelMachineCases, LeverAreaAndFrames) {
  OpenSlotMachine(4);
  TMir_Laba& m = *SlotMachineWindow;
  // The lever stands outside the window, so its area is measured from the right edge and a point
  // inside the window is off it.
  const int32_t x0 = m.Left + m.Width, y0 = m.Top;
  // Points 5 to 47 across and 31 to 69 down are on the lever, while 2 and 50 across and 28 and 72
  // down are off. The exact border between these values is left open.
  const struct {
    int32_t dx, dy;
    bool on;
  } points[] = {{10, 40, true}, {47, 69, true}, {5, 31, true}, {2, 40, false}, {50, 40, false},
                {10, 28, false}, {10, 72, false}, {-10, 40, false}};
  for (const auto& p : points) {
    EXPECT_EQ(m.OnLever(x0 + p.dx, y0 + p.dy), p.on) << p.dx << "," << p.dy;
  }
  // Idle: blinks between frames 0 and 4.
  uint32_t t = FrameNow;
  m.LeverTick = t;
  std::vector<int32_t> blink;
  for (int i = 0; i < 4; ++i) {
    t += 151;
    blink.push_back(m.StepLever(t));
  }
  EXPECT_EQ(blink, (std::vector<int32_t>{4, 0, 4, 0}));
  // Pulled: 1, 2, 3, 3, 2, 1, 0, then frame 0.
  m.Ready = 0;
  m.LeverFrame = 0;
  // This state of a pull is set by hand, without a press and its request.
  m.LeverCountdown = 4;
  m.LeverDone = 0;
  std::vector<int32_t> pull;
  for (int i = 0; i < 9; ++i) {
    t += 151;
    pull.push_back(m.StepLever(t));
  }
  // The last two calls stay at 0. With Ready at 0 the lever must not fall back into the idle
  // change between 0 and 4.
  EXPECT_EQ(pull, (std::vector<int32_t>{1, 2, 3, 3, 2, 1, 0, 0, 0}));
  EXPECT_EQ(m.LeverDone, 1);
}


// ---- the lamp-ring machines ----

class LampRingCases : public ChatWorld {
 protected:
  // Random seed, key schedule and item table are global. The seeds are fixed for repeatable runs,
  // and the key state is copied before KeySchedule replaces it. Five item ids borrow the slots
  // 29991 to 29995 and get names of the form item60010.
  LampRingCases() {
    RandSeed = 777;
    savedKey = KeyScheduleOutputs;
    const uint8_t seed[4] = {11, 22, 33, 44};
    KeySchedule(seed);
    for (const auto& [id, index] : {std::pair<uint16_t, uint16_t>{45425, 29991}, {4, 29992}, {60010, 29993}, {37199, 29994}, {37197, 29995}}) {
      saved.push_back(ItemTable[index]);
      ItemTable[index].SetName("item" + std::to_string(id));
      ItemTable[index].SetKind(20);
      ItemIdIndex[id] = index;
      items.emplace_back(id, index);
    }
  }
  ~LampRingCases() override {
    FreeSlotMachineWindows();
    KeyScheduleOutputs = savedKey;
    // Undoes the borrowing from last to first, with saved and items matched by position. The index
    // is tested before it is lowered, so the unsigned counter still reaches 0 and then ends the
    // loop.
    for (size_t i = items.size(); i-- > 0;) {
      ItemTable[items[i].second] = saved[i];
      ItemIdIndex[items[i].first] = 0;
    }
  }
  // The first payload byte selects the action and the rest are its arguments, so the tests can
  // drive the lamp machines just as the server would.
  void Event(const std::string& payload) { stage->DispatchMessage(50, payload); }
  // Takes ints because values over 127, such as 0xA3, would be a narrowing error in a list of char
  // where char is signed.
  static std::string B(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) {
      s.push_back(static_cast<char>(b));
    }
    return s;
  }
  // State 1 means that the lamp is running, so this does nothing when no result has started it. It
  // steps simulated time by 5 ms and gives up after 60000 ms, which is why callers check for State
  // 2 afterwards.
  static void RunToStop(TLampRingForm& w) {
    for (uint32_t t = w.StartTick; w.State == 1 && t < w.StartTick + 60000; t += 5) {
      w.RunLamp(t);
    }
  }
  KeyScheduleState savedKey;
  std::vector<std::pair<uint16_t, uint16_t>> items;
  std::vector<ItemRecord> saved;
};

// A result must neither open a window nor start a lamp on its own. It needs an open machine and a
// cell that holds the prize.
TEST_F(LampRingCases, ResultsWithoutAWindowOrACellAreIgnored) {
  Event(B({97}) + Le16(60010));
  Event(B({98}) + Le16(0) + B({1}));
  Event(B({113, 1}) + Le16(60010) + B({1}));
  EXPECT_EQ(ChosenPrizeMachine, nullptr);
  EXPECT_EQ(OnlinePrizeMachine, nullptr);
  EXPECT_TRUE(Notices().empty());

  for (int i = 46; i <= 67; ++i) {
    // The 22 counters from 46 to 67 are the cells of the ring. They are signed, so 60010 is stored
    // as -5526 and has to be read back as unsigned to match the id in a result.
    role.StatusCounters[i] = static_cast<int16_t>(60010);
  }
  Event(B({96, 1}));
  ASSERT_NE(ChosenPrizeMachine, nullptr);
  TDov_Laba& w = *ChosenPrizeMachine;
  Event(B({97}) + Le16(45425));  // on no cell
  EXPECT_EQ(w.State, 0);
  EXPECT_EQ(w.Target, 0);
  // Presses on the bet buttons count only while a prize is shown.
  w.MouseDown(0, 400, 150);
  EXPECT_EQ(w.BetChoice, 0);
  w.MouseDown(0, 460, 300);
  EXPECT_TRUE(Sent().empty()) << "no collect before a prize";
  // A counter above 32767 is read unsigned.
  w.Close();
  Sent();
  role.StatusCounters[60] = static_cast<int16_t>(60010);
  role.StatusCounters[46] = static_cast<int16_t>(45425);
  Event(B({96, 1}));
  EXPECT_EQ(ChosenPrizeMachine->CellValues[0], 45425);
  Event(B({97}) + Le16(60010));
  // Target counts from 1 and 0 means none. Counter 46 is the first cell and now holds 45425, so
  // the first cell with 60010 is the second one.
  EXPECT_EQ(ChosenPrizeMachine->Target, 2);
}

TEST_F(LampRingCases, DoubleStepWaitsForABet) {
  for (int i = 46; i <= 67; ++i) {
    role.StatusCounters[i] = static_cast<int16_t>(60010);
  }
  Event(B({96, 1}));
  TDov_Laba& w = *ChosenPrizeMachine;
  Event(B({97}) + Le16(60010));
  RunToStop(w);
  ASSERT_EQ(w.State, 2);
  Event(B({98}) + Le16(0) + B({1}));
  ASSERT_EQ(w.State, 3);
  // 8000 ms of simulated time in steps of 10 ms. Without a chosen side the step may neither finish
  // nor change the multiplier.
  for (uint32_t t = w.StartTick; t < w.StartTick + 8000; t += 10) {
    w.RunDouble(t);
  }
  EXPECT_EQ(w.State, 3) << "no side chosen: the step goes on";
  EXPECT_EQ(w.Multiplier, 1);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(LampRingCases, PrizeTexts) {
  // The hover text and the result line can name one value differently. Value 4 has a fixed hover
  // text but takes its table name in the line, and 45425 shows its 5个 only in the line.
  const struct {
    uint16_t value;
    const char* hover;
    const char* line;
  } cases[] = {
      {1, "娱乐币20 两", "娱乐币20 两 X 1"},
      {4, "记忆天书(空)6本", "item4 X 1"},
      {45425, "item45425", "item45425" "5个" " X 1"},
      {60010, "item60010", "item60010 X 1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TDov_Laba::PrizeName(c.value), c.hover) << c.value;
    for (int i = 46; i <= 67; ++i) {
      // With the same value in each of the 22 cells the first one matches, so Target is 1 in every
      // case.
      role.StatusCounters[i] = static_cast<int16_t>(c.value);
    }
    Event(B({96, 1}));
    ASSERT_NE(ChosenPrizeMachine, nullptr);
    Event(B({97}) + Le16(c.value));
    ASSERT_EQ(ChosenPrizeMachine->Target, 1) << c.value;
    EXPECT_EQ(ChosenPrizeMachine->PrizeLine(), c.line) << c.value;
    ChosenPrizeMachine->Close();
    Sent();
  }
}

TEST_F(LampRingCases, OnlineMachineRefillKeepsItsStateAndCloseWantsAPrize) {
  // After the command come the number of records and then, for each, an item id word and a count
  // byte. A single record fills one cell and leaves the others at 0.
  Event(B({112, 1}) + Le16(60010) + B({7}));
  ASSERT_NE(OnlinePrizeMachine, nullptr);
  TPW_Online_Laba& w = *OnlinePrizeMachine;
  int filled = 0;
  for (const PrizeRingEntry& e : role.PrizeRing) {
    if (e.ItemId != 0) {
      ++filled;
    }
  }
  EXPECT_EQ(filled, 1) << "missing records leave empty cells";
  // The close rectangle does nothing before a prize stands.
  w.MouseDown(0, 440, 330);
  EXPECT_NE(OnlinePrizeMachine, nullptr);
  EXPECT_TRUE(Sent().empty());
  Event(B({113, 1}) + Le16(60010) + B({7}));
  RunToStop(w);
  ASSERT_EQ(w.State, 2);
  EXPECT_EQ(w.PrizeLine(), "item60010 X 7");
  // A new list while open: shown again, state kept.
  Event(B({112, 1}) + Le16(60010) + B({7}));
  // The same object is kept, so w stays valid, and the finished spin is still there to be
  // collected.
  EXPECT_EQ(OnlinePrizeMachine.get(), &w);
  EXPECT_EQ(w.State, 2);
  EXPECT_EQ(w.SpinCount, 1);
}


TEST_F(LampRingCases, ChooserScrollsGroupAAndLaysOutAfreshEachTime) {
  OpenPrizeGroupChooser();
  ASSERT_NE(PrizeGroupChooser, nullptr);
  TDov_Laba_Select2& c = *PrizeGroupChooser;
  // The group has 24 rows with 14 visible, so its last top row is 10. Fifteen steps go past that
  // and must stop there.
  for (int i = 0; i < 15; ++i) {
    c.ScrollDown(0);
  }
  EXPECT_EQ(c.TopRow[0], 24 - 14);
  EXPECT_EQ(c.ThumbY[0], c.ThumbMax());
  c.ScrollUp(0);
  EXPECT_EQ(c.TopRow[0], 9);
  EXPECT_EQ(c.ThumbY[0], 78 + (c.ThumbMax() - 78) * 9 / 10);
  // The close button sends nothing.
  c.Close();
  EXPECT_EQ(PrizeGroupChooser, nullptr);
  EXPECT_TRUE(Sent().empty());

  // Pairs of group and entry: one from the first group, three from the second and five from the
  // third.
  const std::pair<int, int> picks[] = {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};
  std::array<std::array<int16_t, 22>, 2> layouts{};
  for (auto& layout : layouts) {
    OpenPrizeGroupChooser();
    ASSERT_NE(PrizeGroupChooser, nullptr);
    for (const auto& [g, i] : picks) {
      PrizeGroupChooser->Toggle(g, i);
    }
    PrizeGroupChooser->Confirm();
    EXPECT_EQ(Sent().size(), 1u);
    std::copy(role.StatusCounters + 46, role.StatusCounters + 68, layout.begin());
  }
  // Both rounds make the same picks, so a difference can come only from the random draw. The seed
  // is fixed by the fixture, so the outcome does not vary between runs.
  EXPECT_NE(layouts[0], layouts[1]) << "each confirmation draws a new order";
}

TEST_F(LampRingCases, ChestButtonsAndAutomaticOpeningNotices) {
  const auto ring = [](uint8_t kind, uint16_t item, uint8_t count) { return B({kind}) + Le16(item) + B({count}); };
  role.HeldChestKey = 0;
  InventoryPage& page = role.Pages[2];
  page.Entries[0] = InventoryEntry{37199, 7, 3, 1, 0, 0};  // one silver key, no chest
  page.Length = page.Count = 1;
  Event(B({115}) + ring(1, 60010, 1));
  ASSERT_NE(ChestMachine, nullptr);
  TFLT_Laba& w = *ChestMachine;
  EXPECT_EQ(w.SilverKeys, 1);
  w.StartClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({0x31, 0xA3})});
  EXPECT_EQ(w.ButtonLit[TFLT_Laba::Start], 1);
  w.StartClick();
  EXPECT_TRUE(Sent().empty()) << "a lit button refuses a second start";
  // Puts out the Start button lit by the click above, so the automatic part begins with all six
  // buttons dark.
  w.SetButtonStates(0, 0, 0, 0, 0, 0);
  w.AutoClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"「开启自动开宝盒，将优先使用究极银钥，用毕银钥后自动使用究极金钥」"});
  w.AutoClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"取消自动开启"});
  EXPECT_EQ(w.ButtonLit[TFLT_Laba::Auto], 0);
  // A third click lights Auto again, which the collect further down relies on. Its notice is read
  // and thrown away.
  w.AutoClick();
  Notices();
  Event(B({119}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"加码成功.."});
  // Keys but no chest: automatic opening stops after the collect.
  Event(B({116}) + ring(1, 60010, 1));
  RunToStop(w);
  ASSERT_EQ(w.State, 2);
  // The prize is collected first. Only then does the search for another chest fail, which puts out
  // all buttons but leaves the window open.
  w.TakeClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({0x31, 0x9C})});
  EXPECT_EQ(Notices(), std::vector<std::string>{"没有足够的宝盒,取消自动开启"});
  EXPECT_EQ(w.ButtonLit, (std::array<uint8_t, 6>{}));
  EXPECT_NE(ChestMachine, nullptr);
  // A result matching no cell (another count) is ignored.
  Event(B({115}) + ring(1, 60010, 1));
  // The ring holds 60010 with count 1. A cell has to match in count as well as in item, so a count
  // of 2 finds none.
  Event(B({116}) + ring(1, 60010, 2));
  EXPECT_EQ(w.State, 0);
  EXPECT_EQ(w.Target, 0);
  // Golden key: Take closes even with automatic opening lit, collecting
  // and clearing the held key.
  Event(B({116}) + ring(1, 60010, 1));
  RunToStop(w);
  // Set directly, since AutoClick would add its own notice. The held key 37333 must win over the
  // lit button and close the window.
  w.ButtonLit[TFLT_Laba::Auto] = 1;
  role.HeldChestKey = 37333;
  w.TakeClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({0x31, 0x9C})});
  EXPECT_EQ(ChestMachine, nullptr);
  EXPECT_EQ(role.HeldChestKey, 0);
}

TEST_F(LampRingCases, RankingKeepsTheOwnCountOfItsCreation) {
  // One record is 42 bytes: three 32-bit numbers, then a length byte with a text padded to 16
  // bytes, then a length byte with a text padded to 12.
  const std::string rec = Le32(1) + Le32(2) + Le32(3) + B({1}) + "a" + std::string(15, '\0') + B({1}) + "s" +
                          std::string(11, '\0');
  Event(B({120}) + Le16(7) + rec);
  ASSERT_NE(ChestRanking, nullptr);
  EXPECT_EQ(ChestRanking->OwnCount, 7u);
  Event(B({120}) + Le16(9) + rec);
  EXPECT_EQ(ChestRanking->OwnCount, 7u) << "only the creating ranking sets the own count";
  ChestRanking->Close();
  EXPECT_EQ(ChestRanking, nullptr);
  EXPECT_TRUE(Sent().empty());
}


// ---- exchange by recipe ----

using RewardWindowCases = LampRingCases;

TEST_F(RewardWindowCases, ExchangeFilterTabsAndMoney) {
  ExchangeRecipe dear;
  dear.Id = 1;
  dear.Tab = 1;
  dear.RewardId = 60010;
  dear.RewardCount = 1;
  dear.Price = 100;
  ExchangeRecipe free = dear;
  free.Id = 2;
  free.Price = 0;
  free.Conditions[0] = {9, 12345};  // an unknown kind passes
  free.Conditions[1] = {5, 0};      // no task asked
  ExchangeRecipe other = free;
  other.Id = 3;
  other.Tab = 2;
  role.Money = 50;
  EXPECT_TRUE(TItem_Exchange::ConditionHolds({0, 99}));
  EXPECT_TRUE(TItem_Exchange::ConditionHolds({9, 99}));
  EXPECT_TRUE(TItem_Exchange::ConditionHolds({5, 0}));
  EXPECT_FALSE(TItem_Exchange::CanExchangeOnce(dear));
  EXPECT_TRUE(TItem_Exchange::CanExchangeOnce(free));
  // CheckExchange returns 0 when the exchange may go ahead and 1 when it is refused, the same
  // codes that ResultText turns into words.
  EXPECT_EQ(TItem_Exchange::CheckExchange(dear, 1), 1);
  role.Money = 250;
  // Two units cost 200 of the 250 held. Three would cost 300 and are refused.
  EXPECT_EQ(TItem_Exchange::CheckExchange(dear, 2), 0);
  EXPECT_EQ(TItem_Exchange::CheckExchange(dear, 3), 1) << "the price counts per unit";
  // Back to 50 before the window is built, so that the filter has a recipe to drop: dear costs
  // 100.
  role.Money = 50;

  TItem_Exchange w({dear, free, other});
  w.RebuildList();
  // List holds positions in the recipe vector and not recipe ids. Position 0 is dear and 1 is
  // free, while other belongs to tab 2.
  EXPECT_EQ(w.List, (std::vector<size_t>{0, 1}));
  // The filter caption: only what one unit can pay; the tab is kept.
  w.MouseDown(0, w.Left + 40, w.Top + 20);
  EXPECT_TRUE(w.AutoFilter);
  EXPECT_EQ(w.CurrentTab, 1);
  EXPECT_EQ(w.List, (std::vector<size_t>{1}));
  // Tab 2.
  w.MouseDown(0, w.Left + 130 + 10, w.Top + 60);
  EXPECT_EQ(w.CurrentTab, 2);
  EXPECT_EQ(w.List, (std::vector<size_t>{2}));
  // A press elsewhere rebuilds the same list.
  w.MouseDown(0, w.Left + 300, w.Top + 300);
  EXPECT_EQ(w.CurrentTab, 2);
  EXPECT_EQ(w.List, (std::vector<size_t>{2}));
  EXPECT_STREQ(TItem_Exchange::ResultText(0), "兑换成功");
  EXPECT_STREQ(TItem_Exchange::ResultText(1), "条件不符，无法兑换");
}


// ---- the daily login window ----

TEST_F(RewardWindowCases, DailyLoginOpensOnceAndClaimsByTheStoredDay) {
  // A fixed clock keeps the day number the same throughout the test, so a change of date at
  // midnight cannot disturb the comparisons with the stored day.
  FakeClock clock(0, LocalDateTime{2026, 12, 16, 10, 0, 0, 0});
  ScopedClock scoped(clock);
  const auto today = static_cast<uint16_t>(clock.Local().DayNumber());
  // The table starts with its record count as four bytes, low byte first, followed by records of
  // 16 bytes. In the record 6A EA is 0xEA6A, which is 60010, and the bytes not listed are zero.
  std::vector<uint8_t> table = {1, 0, 0, 0};
  const uint8_t rec[16] = {1, 0, 0, 0, 0x6A, 0xEA, 1, 0};  // day 1: item 60010 x1
  table.insert(table.end(), rec, rec + 16);
  TDayLoginItemTBManager days;
  days.LoadFromBytes(table, "DayLoginItem.dat");
  // The global points at a local object, so it is set back to null before the test ends.
  DayLoginItems = &days;
  role.Strength = 20;  // carrying capacity 100
  role.Constitution = 0;
  role.LoadBonus = 0;
  role.PetSelector = 0;
  ASSERT_EQ(role.GetMaxLoad(), 100);
  // The word keeps the day in its low byte and the claimed mark in its high byte: 0x0101 is day 1
  // already claimed, 0x0001 is day 1 still open.
  const auto login = [&](uint16_t word) {
    stage->DispatchMessage(93, B({4, 1}) + Le16(word) + Le16(today));
  };
  // Already claimed: no window, but the first message was seen.
  login(0x0101);
  EXPECT_EQ(DailyLoginWindow, nullptr);
  EXPECT_TRUE(role.DailyLoginShown);
  EXPECT_EQ(role.DailyLoginState, 0x0101);
  EXPECT_EQ(role.LastLoginDay, today);
  login(0x0001);
  EXPECT_EQ(DailyLoginWindow, nullptr) << "only the first message since entering opens it";
  // Stands for entering the game anew, so that the next message counts as the first again.
  role.DailyLoginShown = false;
  login(0x0001);
  ASSERT_NE(DailyLoginWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, DailyLoginWindow);

  // Claimed on an earlier day: the claim goes out.
  role.DailyLoginState = 0x0101;
  // The same word 0x0101 kept the window shut when its day was today. With yesterday's date the
  // claimed mark no longer holds.
  role.LastLoginDay = static_cast<uint16_t>(today - 1);
  DailyLoginWindow->Claim();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({0xC1, 0x04, 0x02})});
  EXPECT_NE(DailyLoginWindow, nullptr) << "stays open";
  // A day the table lacks.
  role.DailyLoginState = 0x0003;
  // The low byte asks for day 3 but the table holds just day 1. The failure uses the notice about
  // space and load, although there is no item to weigh.
  DailyLoginWindow->Claim();
  EXPECT_EQ(Notices(), std::vector<std::string>{"领取失败，请确认空间负重。"});
  EXPECT_TRUE(Sent().empty());
  DailyLoginWindow->Close();
  // Close alone does not remove the window. The pointer becomes null once the handler has run its
  // deferred work.
  handler.ApplyDeferred();
  EXPECT_EQ(DailyLoginWindow, nullptr);
  DayLoginItems = nullptr;
}

}  // namespace
