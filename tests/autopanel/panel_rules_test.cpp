// The potion tab: rules paced by the detection interval, strict thresholds,
// rest in battles, the arena, and the timed items inside and outside battles.
#include "panel_fixture.h"

namespace {

// Runs the panel's automatic rules by moving the fake clock and calling Tick, then counts the
// queued messages of type 11, one for each item used. The constructor loads the settings first and
// then fills the role's values, so nothing is low until a test lowers it. Sent empties the queues,
// so each count covers the time since the previous one. Rest shows up as command 9 in the fight
// instead of a message.
class PanelRulesTest : public PanelTest {
 protected:
  PanelRulesTest() {
    panel->TogglePanel(false);  // the first load starts the stopwatches
    role.QiMax = 1000;
    role.Qi = 1000;
    role.EssenceMax = 100;
    role.Essence = 100;
    role.SpiritMax = 100;
    role.Spirit = 100;
  }
  void LifeRule(const char* threshold, int carried = 5) {
    Carry(31011, carried);
    // Selects and counts the carried item without using one; it comes before the tick because a
    // rule without its item is unticked.
    panel->UseLifeItem(false);
    panel->CheckBox2.Checked = true;
    panel->Edit4.Text = threshold;
  }
};

TEST_F(PanelRulesTest, TheBattlePartRunsAtMostOncePerDetectionInterval) {
  Fight();
  LifeRule("500");
  role.Qi = 100;
  struct Step {
    uint64_t after;
    int uses;
  } steps[] = {{300, 1}, {100, 0}, {100, 0}, {100, 1}, {20, 0}, {280, 1}};
  // With the interval at 300 ms the fourth step completes 100 + 100 + 100 and the last one 20 +
  // 280, so both use an item. The five carried items cover these three uses and the two at 0 ms.
  int i = 0;
  for (const Step& s : steps) {
    TickAfter(s.after);
    EXPECT_EQ(Sent(11), s.uses) << "step " << i++;
  }
  panel->Edit1.Text = "0";
  TickAfter(20);
  TickAfter(20);
  EXPECT_EQ(Sent(11), 2) << "at 0 ms every frame";
}

TEST_F(PanelRulesTest, ThresholdsAreStrictAndSeveralRulesFireInOnePass) {
  Fight();
  LifeRule("500");
  Carry(31094, 2);
  panel->UseInPowerItem(false);
  panel->CheckBox3.Checked = true;
  panel->Edit5.Text = "40";
  // 500 is not below 500, while inner force 39 is below 40, so one rule fires; at 499 both fire in
  // the same pass.
  role.Qi = 500;
  role.InnerForce = 39;
  TickAfter(300);
  EXPECT_EQ(Sent(11), 1) << "life equal to its threshold does not drink";
  role.Qi = 499;
  TickAfter(300);
  EXPECT_EQ(Sent(11), 2);
  panel->Edit4.Text = "";
  TickAfter(300);
  EXPECT_EQ(Sent(11), 1) << "an empty threshold box is off";
}

TEST_F(PanelRulesTest, ARuleUnticksWhenItsItemRunsOut) {
  Fight();
  LifeRule("500", 1);
  role.Qi = 1;
  TickAfter(300);
  EXPECT_EQ(Sent(11), 1);
  EXPECT_EQ(panel->lbl1.Text, "数量:0");
  EXPECT_TRUE(panel->lbl1.Red);
  EXPECT_FALSE(panel->CheckBox2.Checked);
  // Choosing an entry that is not carried unticks too.
  panel->CheckBox3.Checked = true;
  panel->ComboBox2.ItemIndex = 1;
  // Setting ItemIndex runs no handler, so the change is reported by hand.
  panel->ItemListChanged(1);
  EXPECT_FALSE(panel->CheckBox3.Checked);
}

TEST_F(PanelRulesTest, RestAndItsLimits) {
  TBX_Fight& f = Fight();
  panel->CheckBox1.Checked = true;
  panel->Edit2.Text = "300";
  panel->Edit3.Text = "900";
  role.Qi = 200;
  struct Case {
    const char* what;
    uint16_t essence, essenceMax;
    bool rests, staysOn;
  } cases[] = {
      {"enough spirit and god", 100, 100, true, true},
      {"spirit nearly exhausted", 19, 100, false, false},
      {"a maximum of 0 is not exhausted", 0, 0, true, true},
  };
  for (const Case& c : cases) {
    // Ticked again for each case because the exhausted one removes the tick.
    panel->CheckBox1.Checked = true;
    role.Essence = c.essence;
    role.EssenceMax = c.essenceMax;
    f.CommandState.ChosenCommand = 0;
    // 600 ms clears both the 300 ms detection interval and the 500 ms between rest commands.
    TickAfter(600);
    EXPECT_EQ(f.CommandState.ChosenCommand == 9, c.rests) << c.what;
    EXPECT_EQ(panel->CheckBox1.Checked, c.staysOn) << c.what;
  }
  // Rest commands stay 500 ms apart even with a faster detection.
  panel->Edit1.Text = "100";
  f.CommandState.ChosenCommand = 0;
  TickAfter(100);
  EXPECT_EQ(f.CommandState.ChosenCommand, 0);
  // A maximum life below the "until" value erases it, and rest stops.
  role.QiMax = 800;
  // The new maximum of 800 can never reach the 900 at which rest should end.
  TickAfter(500);
  EXPECT_EQ(panel->Edit3.Text, "");
  f.CommandState.ChosenCommand = 0;
  TickAfter(600);
  EXPECT_EQ(f.CommandState.ChosenCommand, 0);
}

TEST_F(PanelRulesTest, InTheArenaRestDoesNothingButPotionsWork) {
  TBX_Fight& f = Fight();
  f.BattleKind = 12;
  f.ViewMode = 3;
  f.BattleNumber = 100;
  scene.MapNumber = 2807;
  EXPECT_FALSE(panel->RestAllowed());
  LifeRule("500");
  panel->CheckBox1.Checked = true;
  panel->Edit2.Text = "300";
  panel->Edit3.Text = "900";
  role.Qi = 200;
  TickAfter(300);
  EXPECT_NE(f.CommandState.ChosenCommand, 9);
  EXPECT_EQ(Sent(11), 1);
  scene.MapNumber = 1000;
  EXPECT_TRUE(panel->RestAllowed()) << "the same battle elsewhere";
}

TEST_F(PanelRulesTest, OutsideBattlesOnlyTheTimedRulesRun) {
  LifeRule("500");
  role.Qi = 1;
  Carry(28254, 3);
  panel->UseTimedItem1(false);
  panel->CheckBox8.Checked = true;
  panel->Edit10.Text = "2";
  TickAfter(1999);
  EXPECT_EQ(Sent(11), 0) << "one full interval after the first load";
  TickAfter(1);
  EXPECT_EQ(Sent(11), 1);
  TickAfter(1000);
  TickAfter(1000);
  EXPECT_EQ(Sent(11), 1);
  EXPECT_EQ(panel->lbl6.Text, "数量:2");
  // A fight without fighters yet runs no battle part either.
  CurrentFight = new TBX_Fight();
  TickAfter(300);
  EXPECT_EQ(Sent(11), 0);
}

TEST_F(PanelRulesTest, TimedIntervalsBelowASecondCountAsOne) {
  Carry(28196, 10);
  panel->ComboBox7.ItemIndex = 1;
  panel->UseTimedItem2(false);
  panel->CheckBox9.Checked = true;
  struct Case {
    const char* text;
    int usesInTwoSeconds;
  } cases[] = {{"0", 2}, {"pasted", 2}, {"", 0}};
  for (const Case& c : cases) {
    panel->Edit11.Text = c.text;
    // Restarted so that each case measures its two seconds, 100 frames of 20 ms, from its own
    // beginning.
    panel->ItemTimer2.Start();
    int uses = 0;
    for (int frame = 0; frame < 100; ++frame) {
      TickAfter(20);
      uses += Sent(11);
    }
    EXPECT_EQ(uses, c.usesInTwoSeconds) << "interval \"" << c.text << "\"";
  }
}

TEST_F(PanelRulesTest, UseButtonsUseOnceAndLeaveTheRuleAlone) {
  panel->Button1Click();
  EXPECT_EQ(Sent(11), 0) << "nothing carried";
  Carry(28254, 2, 4);
  panel->CheckBox8.Checked = true;
  panel->Button1Click();
  EXPECT_EQ(Sent(11), 1) << "page 4 serves the timed items";
  EXPECT_EQ(panel->lbl6.Text, "数量:1");
  EXPECT_TRUE(panel->CheckBox8.Checked);
}

}  // namespace
