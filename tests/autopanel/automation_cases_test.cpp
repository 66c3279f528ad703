// Cases for the automation panel read from how the panel must behave: its
// texts and number boxes, when its settings are read and written, the item
// rules and rest, composing and donations, and the battle hot keys.
#include "panel_compose_fixture.h"
#include "panel_fixture.h"

#include <utility>

#include "chars/gk_player.h"

namespace automation_cases {

// Bit flags for the held modifiers, joined with | when several are down. Both BindingKeyDown and
// HandleHotKey take them in this form.
constexpr uint8_t kShift = 1, kAlt = 2, kCtrl = 4;

using AutomationWindowCases = PanelTest;

// The expected values are the ones shown before this test types or ticks anything, so a changed
// default such as the "60" of Edit11 fails here as well as a changed caption.
TEST_F(AutomationWindowCases, TextsOfTheVisibleTabs) {
  EXPECT_EQ((std::vector<std::string>(panel->TabCaptions, panel->TabCaptions + 6)),
            (std::vector<std::string>{"自动加药", "移动地图", "自动合成", "战斗一", "热键一", "小游戏/自修/猜谜"}));
  const std::pair<const PanelControl*, const char*> texts[] = {
      {&panel->GroupBox1, "战斗内自动"},
      {&panel->Label1, "设定侦测速度"},
      {&panel->Label2, "毫秒(1秒=1000毫秒，请勿设太低，以免影响游戏逻辑效率)"},
      {&panel->CheckBox1, "自动休"},
      {&panel->Label3, "血低于"},
      {&panel->Label5, "直到血多于"},
      {&panel->Edit2, "0"},
      {&panel->Edit3, "0"},
      {&panel->CheckBox2, "自动使用"},
      {&panel->lbl1, "数量:0"},
      {&panel->Label13, "内低于"},
      {&panel->Label14, "杀气低于"},
      {&panel->Label15, "精低于"},
      {&panel->Label16, "神低于"},
      {&panel->Label12, "使用"},
      {&panel->CheckBox7, "自动逃离"},
      {&panel->Label18, "逃离"},
      {&panel->CheckBox8, "每隔几秒自动使用物品"},
      {&panel->Edit11, "60"},
      {&panel->Label20, "秒"},
      {&panel->lbl7, "数量:0"},
      {&panel->Button2, "使用物品"},
      {&panel->Label21, "可使用的物品有:宝典,秘本,残张，XX之心，正露丸，寒冰丹....."},
      {&panel->Label23, "目前场景:"},
      {&panel->Label22, "1111"},
      {&panel->Label27, "1111"},
      {&panel->Edit12, "地点说明"},
      {&panel->Button3, "记录此地点"},
      {&panel->Button4, "移动"},
      {&panel->Edit13, "0"},
      {&panel->Edit15, "0"},
      {&panel->Button5, "直接飞"},
      {&panel->grp1, "总坛合成物品"},
      {&panel->chk1, "开始自动合成"},
      {&panel->lbl8, "合成速度："},
      {&panel->edt1, ""},
      {&panel->lbl9, "毫秒"},
      {&panel->lbl10, "成功：0"},
      {&panel->lbl11, "失败：0"},
      {&panel->grp2, "捐物资"},
      {&panel->lbl12, "数量"},
      {&panel->btn1, "捐"},
      {&panel->grp3, "捐钱给组织"},
      {&panel->btn2, "捐钱"},
      {&panel->btn3, "领钱"},
      {&panel->edt2, ""},
  };
  for (const auto& [control, text] : texts) EXPECT_EQ(control->Text, text) << control->Name;
  // CheckBox7, Label18 and Button4 also stand in the table above: a hidden control keeps its text,
  // and both facts are checked.
  for (const PanelControl* hidden : {&panel->CheckBox7, &panel->Label17, &panel->Edit9, &panel->Label18, &panel->Button4}) {
    EXPECT_FALSE(hidden->Visible) << hidden->Name;
  }
}

TEST_F(AutomationWindowCases, OnlyTheNumberBoxesTakeDigitsOnly) {
  const PanelControl* digits[] = {&panel->Edit1,  &panel->Edit2,  &panel->Edit3, &panel->Edit4, &panel->Edit5,
                                  &panel->Edit6,  &panel->Edit7,  &panel->Edit8, &panel->Edit9, &panel->Edit10,
                                  &panel->Edit11, &panel->Edit16, &panel->edt1,  &panel->edt2};
  for (const PanelControl* box : digits) EXPECT_TRUE(box->DigitsOnly) << box->Name;
  // Edit13 and Edit15 start as "0" and look like number boxes, yet they must go on accepting other
  // characters, as must the free text of Edit12.
  for (const PanelControl* box : {&panel->Edit12, &panel->Edit13, &panel->Edit14, &panel->Edit15}) {
    EXPECT_FALSE(box->DigitsOnly) << box->Name;
  }
}

// The close button writes every key of the section, in order.
TEST_F(AutomationWindowCases, TheCloseButtonWritesEveryKeyInOrder) {
  panel->TogglePanel(true);
  // The edits follow TogglePanel because the first showing loads the settings, which could
  // overwrite values typed earlier.
  panel->Edit1.Text = "450";
  panel->CheckBox1.Checked = true;
  panel->FormClose();
  EXPECT_FALSE(panel->Visible);
  ASSERT_TRUE(std::filesystem::exists(SettingsPath()));
  const IniFile ini(SettingsPath());
  // Comparing the whole vector fixes the order and also rejects a missing, extra or duplicate key.
  EXPECT_EQ(ini.ReadSection("AutoUse"),
            (std::vector<std::string>{
                "RunTime_Medicine", "Check_Rest",        "Value_Rest_Low",  "Value_Rest_High", "Check_Life",
                "Item_Life",        "Value_Life_Low",    "Check_InPower",   "Item_InPower",    "Value_InPower_Low",
                "Check_Kill",       "Item_Kill",         "Value_Kill_Low",  "Check_Spirit",    "Item_Spirit",
                "Value_Spirit_Low", "Check_God",         "Item_God",        "Value_God_Low",   "Check_Escape",
                "Value_Escape_Low", "Check_UseItm1",     "Time_UseItm1",    "Item_UseItm1",    "Check_UseItm2",
                "Time_UseItm2",     "Item_UseItm2"}));
  EXPECT_EQ(ini.ReadInteger("AutoUse", "RunTime_Medicine", 0), 450);
  EXPECT_EQ(ini.ReadInteger("AutoUse", "Check_Rest", 0), 1);
  // The fallback of -1 tells a stored 0 from an absent key. With a fallback of 0 an unwritten
  // Check_Life would pass unnoticed.
  EXPECT_EQ(ini.ReadInteger("AutoUse", "Check_Life", -1), 0);
  // The test never touches this interval, so 60 shows that untouched boxes are written too, with
  // their current text.
  EXPECT_EQ(ini.ReadInteger("AutoUse", "Time_UseItm2", 0), 60);
}

TEST_F(AutomationWindowCases, TheFirstLoadRecountsRulesAndTheMaterial) {
  // The file and the carried items must be in place before TogglePanel, which reads both.
  // Item_Kill is a position in the list counted from 0: 2 selects the third entry of ComboBox3,
  // item 31124.
  WriteSettings("[AutoUse]\r\nCheck_Life=1\r\nCheck_Kill=1\r\nItem_Kill=2\r\nCheck_UseItm2=1\r\n");
  Carry(31124, 2);  // killing-spirit list entry 2
  Carry(37155, 4);  // the first material
  panel->TogglePanel(false);
  EXPECT_FALSE(panel->CheckBox2.Checked) << "a rule whose item is not carried is unticked";
  EXPECT_TRUE(panel->lbl1.Red);
  EXPECT_TRUE(panel->CheckBox4.Checked);
  EXPECT_EQ(panel->lbl3.Text, "数量:2");
  // Check_UseItm2=1 ticked this rule, but neither 28254 nor 28196 is carried, so the recount takes
  // the tick away again.
  EXPECT_FALSE(panel->CheckBox9.Checked);
  EXPECT_EQ(panel->lbl12.Text, "数量:4");
  EXPECT_FALSE(panel->lbl12.Red);
  EXPECT_TRUE(Drain().empty()) << "the recount uses nothing";
}

class AutomationRuleCases : public PanelTest {
 protected:
  // Life, inner force, essence and spirit start high, so a rule fires when a test lowers one value
  // and not because of a zero left in the role. The panel is shown first, which gets the settings
  // load out of the way before a test sets its own boxes.
  AutomationRuleCases() {
    panel->TogglePanel(false);
    role.QiMax = 1000;
    role.Qi = 1000;
    role.InnerForce = 1000;
    role.EssenceMax = 100;
    role.Essence = 100;
    role.SpiritMax = 100;
    role.Spirit = 100;
  }
};

TEST_F(AutomationRuleCases, TheItemListsHoldTheirItems) {
  const std::pair<const PanelControl*, std::vector<int32_t>> lists[] = {
      {&panel->ComboBox1, {31011, 31165, 31906, 31908, 31909}},
      {&panel->ComboBox2, {31094, 31165, 31032, 31035, 31037, 31039, 31158, 31159, 31160, 31101}},
      {&panel->ComboBox3, {31122, 31123, 31124, 31139, 31140, 58400}},
      {&panel->ComboBox4, {31165, 31909, 31101}},
      {&panel->ComboBox5, {31165, 31909}},
      {&panel->ComboBox6, {28254, 28196}},
      {&panel->ComboBox7, {28254, 28196}},
  };
  // ItemIds and Items are parallel: the position chosen in the visible list indexes the ids. An
  // entry added to one of them alone would shift the items behind it, hence the size check. Item
  // 31165 belongs to four of these lists, so an id does not identify a rule.
  for (const auto& [list, ids] : lists) {
    EXPECT_EQ(list->ItemIds, ids) << list->Name;
    EXPECT_EQ(list->ItemIds.size(), list->Items.size()) << list->Name;
  }
  // An index of -1 means that nothing is chosen. ItemIdOf must answer 0 then and not index the
  // vector with it.
  PanelControl none;
  none.ItemIds = {31011};
  none.ItemIndex = -1;
  EXPECT_EQ(TForm3::ItemIdOf(none), 0);
}

// The three rules compare strictly: with a threshold of 10, a value of 9 uses one item and 10 uses
// none. Killing spirit is signed and may be negative, so -5 counts as below as well. The items in
// the table are the first entries of their lists, which lets the cases run without choosing an
// entry.
TEST_F(AutomationRuleCases, KillingSpiritSpiritAndGodRules) {
  Fight();
  struct Case {
    const char* what;
    PanelControl* check;
    PanelControl* threshold;
    void (TForm3::*recount)(bool);
    uint16_t item;
    int32_t kill;
    uint16_t spirit, god;
    int uses;
  } cases[] = {
      {"killing spirit below", &panel->CheckBox4, &panel->Edit6, &TForm3::UseKillItem, 31122, 9, 100, 100, 1},
      {"killing spirit below 0", &panel->CheckBox4, &panel->Edit6, &TForm3::UseKillItem, 31122, -5, 100, 100, 1},
      {"killing spirit equal", &panel->CheckBox4, &panel->Edit6, &TForm3::UseKillItem, 31122, 10, 100, 100, 0},
      {"spirit below", &panel->CheckBox5, &panel->Edit7, &TForm3::UseSpiritItem, 31165, 100, 9, 100, 1},
      {"spirit equal", &panel->CheckBox5, &panel->Edit7, &TForm3::UseSpiritItem, 31165, 100, 10, 100, 0},
      {"god below", &panel->CheckBox6, &panel->Edit8, &TForm3::UseGodItem, 31165, 100, 100, 9, 1},
      {"god equal", &panel->CheckBox6, &panel->Edit8, &TForm3::UseGodItem, 31165, 100, 100, 10, 0},
  };
  for (const Case& c : cases) {
    // The item is carried and recounted before the box is ticked, because a recount that finds no
    // item unticks the rule. Passing false makes it count without using anything.
    Carry(c.item, 1);
    (panel.get()->*c.recount)(false);
    c.check->Checked = true;
    c.threshold->Text = "10";
    role.KillingAura = c.kill;
    // The names cross over here: the rule called spirit reads role.Essence, and the rule called
    // god reads role.Spirit. Swapping these two lines would test the wrong rule.
    role.Essence = c.spirit;
    role.Spirit = c.god;
    TickAfter(300);
    EXPECT_EQ(Sent(11), c.uses) << c.what;
    // The box, the threshold and the values go back to neutral, so that this rule cannot add a use
    // to the next case's count.
    c.check->Checked = false;
    c.threshold->Text.clear();
    role.KillingAura = role.Essence = role.Spirit = 100;
  }
}

TEST_F(AutomationRuleCases, OneItemInTwoListsIsUsedByBothRules) {
  Fight();
  Carry(31165, 1);
  // Position 1 is item 31165 in both lists. Setting ItemIndex from code is followed by
  // ItemListChanged, whose argument picks the rule (0 for life, 1 for inner force), so that the
  // count belongs to the new choice.
  panel->ComboBox1.ItemIndex = 1;
  panel->ComboBox2.ItemIndex = 1;
  panel->ItemListChanged(0);
  panel->ItemListChanged(1);
  panel->CheckBox2.Checked = panel->CheckBox3.Checked = true;
  panel->Edit4.Text = "500";
  panel->Edit5.Text = "500";
  role.Qi = 10;
  role.InnerForce = 10;
  TickAfter(300);
  EXPECT_EQ(Sent(11), 2) << "each rule counts the same carried entry";
  // Both rules started from a count of 1, and one use brings each count to 0, which unticks its
  // box.
  EXPECT_FALSE(panel->CheckBox2.Checked);
  EXPECT_FALSE(panel->CheckBox3.Checked);
}

// Resting needs life strictly below the first box, a value in the second, and both spirit and god
// at no less than a fifth of their maximum. With a maximum of 100 the line is at 20: 20 still
// rests, while 19 does not and also unticks the box. The other refusals leave the box ticked, so
// resting can start later.
TEST_F(AutomationRuleCases, RestNeedsBothBoxesLowLifeAndSpiritAndGod) {
  TBX_Fight& f = Fight();
  struct Case {
    const char* what;
    const char* below;
    const char* until;
    int32_t life;
    uint16_t spirit, god;
    bool rests, staysOn;
  } cases[] = {
      {"low life", "300", "900", 299, 100, 100, true, true},
      {"life equal to the limit", "300", "900", 300, 100, 100, false, true},
      {"no until value", "300", "", 10, 100, 100, false, true},
      {"no limit", "", "900", 10, 100, 100, false, true},
      {"spirit at exactly a fifth", "300", "900", 10, 20, 100, true, true},
      {"god nearly exhausted", "300", "900", 10, 100, 19, false, false},
  };
  for (const Case& c : cases) {
    panel->CheckBox1.Checked = true;
    panel->Edit2.Text = c.below;
    panel->Edit3.Text = c.until;
    role.Qi = c.life;
    role.Essence = c.spirit;
    role.Spirit = c.god;
    // The command stays set once chosen, so it is cleared for each case. Otherwise the 9 from the
    // first row would look like a rest in the second.
    f.CommandState.ChosenCommand = 0;
    TickAfter(600);
    EXPECT_EQ(f.CommandState.ChosenCommand == 9, c.rests) << c.what;
    EXPECT_EQ(panel->CheckBox1.Checked, c.staysOn) << c.what;
  }
}

// The timed rule's stopwatch restarts at every interval, ticked or not, so
// a rule ticked mid-interval waits for the end of the running interval.
TEST_F(AutomationRuleCases, TheTimedStopwatchRunsWhetherTheRuleIsOnOrNot) {
  Carry(28254, 5);
  panel->UseTimedItem1(false);
  panel->Edit10.Text = "2";
  // Edit10 is in seconds and TickAfter in milliseconds, so "2" is reached exactly here. The rule
  // is off and sends nothing, but the stopwatch starts again from this moment.
  TickAfter(2000);
  EXPECT_EQ(Sent(11), 0) << "off";
  TickAfter(1000);
  // Ticked 3000 ms into the test, halfway through the interval that began at 2000. Nothing is due
  // at 3500, and the use comes at 4000. Had ticking restarted the stopwatch, the use would wait
  // until 5000.
  panel->CheckBox8.Checked = true;
  TickAfter(500);
  EXPECT_EQ(Sent(11), 0);
  TickAfter(500);
  EXPECT_EQ(Sent(11), 1);
  EXPECT_EQ(panel->lbl6.Text, "数量:4");
}

// The button acts at once, without a tick of the clock and without its rule being ticked. Sent
// empties the queue it counts, so the second count covers the second click alone.
TEST_F(AutomationRuleCases, TheSecondUseButtonUsesOnceAndNeedsAChoice) {
  panel->ComboBox7.ItemIndex = 1;
  Carry(28196, 3, 3);
  panel->Button2Click();
  EXPECT_EQ(Sent(11), 1);
  EXPECT_EQ(panel->lbl7.Text, "数量:2");
  panel->ComboBox7.ItemIndex = -1;
  panel->Button2Click();
  EXPECT_EQ(Sent(11), 0) << "no entry chosen";
}

class AutomationComposeCases : public ComposeTabTest {
 protected:
  // The pairs are product and rank needed. Requests name a recipe by its place in this table
  // counted from 1, so reordering the pairs changes the expected numbers.
  AutomationComposeCases() : ComposeTabTest({{49009, 0}, {49010, 3}, {49011, 5}}) {}
};

TEST_F(AutomationComposeCases, TheListsHoldTheirItems) {
  // The order matters as much as the content: 49053 to 49063 are the first eleven entries, which
  // are never requested. The numbers 49023 and 49024 are left out of the list on purpose of this
  // check, so the ranges cannot be merged.
  std::vector<int32_t> ids;
  for (int32_t id = 49053; id <= 49063; ++id) ids.push_back(id);
  for (int32_t id = 49009; id <= 49022; ++id) ids.push_back(id);
  ids.push_back(49025);
  ids.push_back(49026);
  for (int32_t id = 49064; id <= 49070; ++id) ids.push_back(id);
  EXPECT_EQ(panel->cbb1.ItemIds, ids);
  EXPECT_EQ(panel->cbb1.ItemIndex, 0);
  EXPECT_EQ(panel->cbb2.Items, (std::vector<std::string>{"木材", "石头", "钢铁", "炭火"}));
  // A copy is changed, so the panel's own material choice stays as it was.
  PanelControl none = panel->cbb2;
  none.ItemIndex = -1;
  EXPECT_EQ(TForm3::MaterialIdOf(none), 0);
}

TEST_F(AutomationComposeCases, TheRankWithAnOrganisation) {
  const int index = orgs.AddOrg(55);
  ASSERT_GE(index, 0);
  // The membership is set up in three places that must agree on the id 55: the organisation table,
  // the role, and the player's entry in the roster.
  role.SetOrganisationId(55);
  Tgk_PlayerManager players;
  PlayerRoster = &players;
  players.GetByIndex(players.AddPlayer(kOwnId))->OrgId = 55;
  struct Case {
    // A slot is a seat in the member array and not a rank; SlotRank converts it. Slot 4 gives rank
    // 3 and slot 8 gives rank 4. A smaller rank stands higher, so a recipe needing 3 accepts slot
    // 4 and refuses slot 8.
    size_t slot;  // 0: not listed
    int32_t item;
    bool sent;
  } cases[] = {
      {1, 49010, true},   // the leader, rank 3 needed
      {4, 49010, true},   // rank 3 itself
      {8, 49010, false},  // rank 4
      {0, 49010, false},  // a plain member counts as without organisation
      {0, 49011, true},
      {8, 49009, true},   // no requirement
  };
  for (const Case& c : cases) {
    Tgk_Organization* org = orgs.Find(55);
    ASSERT_NE(org, nullptr);
    // The seats are emptied first, or the player would keep the seat of the previous case and the
    // rows with slot 0 would find a rank.
    org->Members = {};
    if (c.slot != 0) org->Members[c.slot] = {kOwnId, Tgk_Organization::SlotRank(c.slot)};
    Compose(c.item, "1000");
    TickAfter(1000);
    EXPECT_EQ(Requests().size(), c.sent ? 1u : 0u) << "slot " << c.slot << " item " << c.item;
    EXPECT_EQ(Notices(), c.sent ? std::vector<std::string>{} : std::vector<std::string>{"组织位阶不够"})
        << "slot " << c.slot << " item " << c.item;
  }
  // PlayerRoster points at the local players, which ends with this test, so the pointer is cleared
  // for the tests that follow.
  PlayerRoster = nullptr;
}

// The interval is reached at exactly 1000 ms, not after it: 999 sends nothing and one more
// millisecond sends recipe 1. A speed of 1000 is accepted, whereas PanelComposeTest shows that 999
// never composes.
TEST_F(AutomationComposeCases, ASpeedOfExactlyOneSecondComposes) {
  Compose(49009, "1000");
  TickAfter(999);
  EXPECT_TRUE(Requests().empty());
  TickAfter(1);
  EXPECT_EQ(Requests(), std::vector<int>{1});
}

TEST_F(AutomationComposeCases, RefusalNoticesAndCountingAfterTheStop) {
  // Before composing ever ran: the notices show, the box stays ticked.
  const std::pair<uint8_t, const char*> refusals[] = {{41, "等级或原料不够,无法合成"}, {68, "组织钱不够"}};
  for (const auto& [code, text] : refusals) {
    panel->chk1.Checked = true;
    // The first byte of the message is the code. Codes 41 and 68 arrive without a text here, so
    // the panel's side supplies the notice, while 105 and 104 below bring their own.
    stage.HandleResultNotice(std::string{static_cast<char>(code)});
    EXPECT_EQ(Notices(), std::vector<std::string>{text}) << int(code);
    EXPECT_TRUE(panel->chk1.Checked) << int(code);
  }
  stage.HandleResultNotice(std::string{105} + "原料不足");
  EXPECT_EQ(Notices(), std::vector<std::string>{"原料不足"});

  // One real request has to go out first, because results are not counted until composing has run.
  Compose(49009, "1000");
  TickAfter(1000);
  Drain();
  panel->chk1.Checked = false;  // the player stops
  // The answer to a request may arrive after the player stops, so unticking the box must not end
  // the counting.
  stage.HandleResultNotice(std::string{104} + "合成成功");
  EXPECT_EQ(Notices(), std::vector<std::string>{"合成成功"});
  stage.HandleResultNotice(std::string{104} + "合成成功");
  // Called for its side effect: it takes the second success notice off the queue, which would
  // otherwise appear before the failure notice expected below.
  Notices();
  EXPECT_EQ(panel->ComposeSuccesses, 2);
  EXPECT_EQ(panel->lbl10.Text, "成功：2");
  stage.HandleWorkResult(std::string(9, '\0'));
  EXPECT_EQ(Notices(), std::vector<std::string>{"工作失败"});
  EXPECT_EQ(panel->lbl11.Text, "失败：1");

  panel->ComposeItemId = 0;
  panel->chk1.Checked = true;
  panel->ComposeOnce();
  EXPECT_FALSE(panel->chk1.Checked) << "no item: composing stops";
  EXPECT_TRUE(Requests().empty());
}

// The rows share one carried stack of 3. Giving sends requests but does not lower the stack
// itself, and the button counts afresh on each click. So after "2" has left the label at 1, "5"
// still sends 3, the smaller of 5 and 3, and the label falls to 0 and turns red.
TEST_F(AutomationComposeCases, GivingFewerThanCarried) {
  Carry(37155, 3);
  struct Case {
    const char* amount;
    int uses;
    const char* label;
    bool red;
  } cases[] = {{"0", 0, "数量:3", false}, {"2", 2, "数量:1", false}, {"5", 3, "数量:0", true}};
  panel->RefreshMaterialCount();
  for (const Case& c : cases) {
    panel->Edit16.Text = c.amount;
    panel->btn1Click();
    EXPECT_EQ(Sent(11), c.uses) << c.amount;
    EXPECT_EQ(panel->lbl12.Text, c.label) << c.amount;
    EXPECT_EQ(panel->lbl12.Red, c.red) << c.amount;
  }
}

class AutomationHotKeyCases : public PanelTest {
 protected:
  // Presses the keys in order and lets go once at the end. The shift state of a modifier key
  // includes that modifier itself, as in {17, kCtrl}.
  std::string Type(PanelControl& box, std::initializer_list<std::pair<uint16_t, uint8_t>> keys) {
    for (const auto& [key, shift] : keys) panel->BindingKeyDown(box, key, shift);
    panel->BindingKeyUp();
    return box.Text;
  }
  // HandleHotKey searches the boxes in turn, so a binding left in another box could take the key
  // or overwrite the command.
  void Unbind() {
    for (PanelControl* b : panel->BindingBoxes) b->Text.clear();
  }
};

// The keys are Windows virtual key codes: 16 Shift, 17 Ctrl, 18 Alt, 115 F4 and 116 F5. Two
// modifiers pressed alone make a binding in the order pressed, but once a letter follows with both
// held, Alt is the one kept. Ctrl with F4 is refused and leaves the box empty.
TEST_F(AutomationHotKeyCases, MoreBindingTexts) {
  struct Case {
    const char* what;
    std::initializer_list<std::pair<uint16_t, uint8_t>> keys;
    const char* text;
  } cases[] = {
      {"Ctrl then F5", {{17, kCtrl}, {116, kCtrl}}, "Ctrl + F5"},
      {"Ctrl then 0", {{17, kCtrl}, {'0', kCtrl}}, "Ctrl + 0"},
      {"Ctrl then Alt", {{17, kCtrl}, {18, kCtrl | kAlt}}, "Ctrl + Alt"},
      {"Shift then Ctrl", {{16, kShift}, {17, kShift | kCtrl}}, "Shift + Ctrl"},
      {"Alt then Shift", {{18, kAlt}, {16, kAlt | kShift}}, "Alt + Shift"},
      {"Alt wins over Ctrl", {{17, kCtrl}, {18, kCtrl | kAlt}, {'B', kCtrl | kAlt}}, "Alt + B"},
      {"Ctrl then F4", {{17, kCtrl}, {115, kCtrl}}, ""},
  };
  for (const Case& c : cases) {
    panel->Edit19.Text.clear();
    EXPECT_EQ(Type(panel->Edit19, c.keys), c.text) << c.what;
  }
}

TEST_F(AutomationHotKeyCases, EachBoxIssuesItsBattleCommand) {
  TBX_Fight& f = Fight();
  const std::pair<PanelControl*, int> boxes[] = {
      {&panel->Edit17, 1},  {&panel->Edit18, 3},  {&panel->Edit19, 27}, {&panel->Edit20, 10},
      {&panel->Edit21, 7},  {&panel->Edit22, 18}, {&panel->Edit23, 5},  {&panel->Edit24, 19},
      {&panel->Edit25, 17}, {&panel->Edit26, 6},  {&panel->Edit27, 9},  {&panel->Edit31, 4},
  };
  for (const auto& [box, command] : boxes) {
    Unbind();
    box->Text = "Ctrl + K";
    f.CommandState.ChosenCommand = 0;
    EXPECT_TRUE(panel->HandleHotKey('K', kCtrl)) << box->Name;
    EXPECT_EQ(f.CommandState.ChosenCommand, command) << box->Name;
    // On the arena map the risky boxes end the search before matching.
    const bool risky = command == 10 || command == 5 || command == 6 || command == 9 || command == 4;
    // On this map a risky box ends the search, so the key is reported as not taken and the command
    // stays 0. The other boxes work as before.
    scene.MapNumber = 2807;
    f.CommandState.ChosenCommand = 0;
    EXPECT_EQ(panel->HandleHotKey('K', kCtrl), !risky) << box->Name;
    EXPECT_EQ(f.CommandState.ChosenCommand, risky ? 0 : command) << box->Name;
    // Back to an ordinary map, or the first check of the next risky box would fail.
    scene.MapNumber = 1000;
  }
}

// A name is matched first, then the key of the binding; after firing, a box
// stops the search or goes on to the next box.
TEST_F(AutomationHotKeyCases, NameMatchesAndGoingOn) {
  // The final command shows how far the search went, because a later box overwrites an earlier
  // one. Edit21 and Edit22 both bound to "Ctrl + K" end at 18, so the search went on after Edit21
  // issued 7. Bound to "Ctrl + Alt" they end at 7: the same box stops after a name match. In the
  // second row '1' is the last character of "Ctrl + F1", so the wrong modifier alone must refuse
  // it.
  TBX_Fight& f = Fight();
  struct Case {
    const char* what;
    std::vector<std::pair<PanelControl*, const char*>> bound;
    uint16_t key;
    uint8_t shift;
    bool taken;
    int command;
  } cases[] = {
      {"function key by name", {{&panel->Edit17, "Ctrl + F1"}}, 112, kCtrl, true, 1},
      {"the modifier must be held", {{&panel->Edit17, "Ctrl + F1"}}, '1', kAlt, false, 0},
      {"shift pair by name", {{&panel->Edit22, "Shift + Ctrl"}}, 17, kShift, true, 18},
      {"alt pair by name", {{&panel->Edit24, "Alt + Shift"}}, 16, kAlt, true, 19},
      {"a pair's name needs its own modifier", {{&panel->Edit24, "Alt + Shift"}}, 16, kCtrl, false, 0},
      {"last character goes on", {{&panel->Edit21, "Ctrl + K"}, {&panel->Edit22, "Ctrl + K"}}, 'K', kCtrl, true, 18},
      {"last character stops", {{&panel->Edit17, "Ctrl + K"}, {&panel->Edit18, "Ctrl + K"}}, 'K', kCtrl, true, 1},
      {"name match stops", {{&panel->Edit21, "Ctrl + Alt"}, {&panel->Edit22, "Ctrl + Alt"}}, 18, kCtrl, true, 7},
      {"poison goes on after a name", {{&panel->Edit23, "Ctrl + Alt"}, {&panel->Edit24, "Ctrl + Alt"}}, 18, kCtrl,
       true, 19},
  };
  for (const Case& c : cases) {
    Unbind();
    for (const auto& [box, text] : c.bound) box->Text = text;
    f.CommandState.ChosenCommand = 0;
    EXPECT_EQ(panel->HandleHotKey(c.key, c.shift), c.taken) << c.what;
    EXPECT_EQ(f.CommandState.ChosenCommand, c.command) << c.what;
  }
}

}  // namespace automation_cases
