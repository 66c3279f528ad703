// The panel's window: the permission, showing and hiding, and the settings
// file that follows the character in play.
#include "panel_fixture.h"

#include "platform/save_file.h"
#include "support/failing_file_calls.h"
#include "support/file_bytes.h"

namespace {

using PanelWindowTest = PanelTest;

// Checks the panel's window state and the settings file kept for each character. TogglePanel(true)
// is the player's switch: it loads the settings if they are pending, then shows or hides, and
// hiding saves. TogglePanel(false) stands for a role record and loads without changing the
// visibility. A change of role.Id makes the next call save the old character's values before it
// reads the new file. Files are written before the toggle that should read them.
TEST_F(PanelWindowTest, CreatedHiddenAtItsPlaceWithTheFirstThreeTabsOnly) {
  EXPECT_FALSE(panel->Visible);
  EXPECT_EQ(panel->Caption, "内挂");
  EXPECT_EQ((std::vector<int>{panel->Left, panel->Top, panel->Width, panel->Height}),
            (std::vector<int>{565, 194, 572, 482}));
  EXPECT_EQ(panel->ActiveTab, 0);
  EXPECT_EQ((std::vector<bool>(panel->TabVisible, panel->TabVisible + 6)),
            (std::vector<bool>{true, true, true, false, false, false}));
  EXPECT_TRUE(panel->SettingsPending);
  EXPECT_EQ(panel->Edit1.Text, "300");
  EXPECT_EQ(panel->Edit4.Text, "");
  EXPECT_EQ(panel->Edit10.Text, "60");
  EXPECT_FALSE(panel->CheckBox7.Visible) << "the escape row is stored only";
  EXPECT_FALSE(panel->Button5.Enabled);
  EXPECT_EQ(panel->ComboBox2.ItemIds.size(), 10u);
  EXPECT_EQ(panel->cbb1.ItemIds.size(), 34u);
  EXPECT_EQ(panel->cbb2.ItemIds, (std::vector<int32_t>{37155, 37152, 37154, 37153}));
  EXPECT_EQ(panel->ComboBox1.ItemIndex, 0);
  // Walks the controls of tab 6 and expects them disabled, apart from labels, the self-study pair
  // and two entries known by their text.
  for (const PanelControl* c : panel->Controls)
    if (c->Tab == 6 && c != &panel->CheckBox51 && c != &panel->ComboBox16 && c->Kind != PanelKind::Label &&
        c->Text != "没学点时，自动吃大,中,小记忆\r天书（满）" && c->Text != "每一小时自动雇佣书童") {
      EXPECT_FALSE(c->Enabled) << "tab 6 outside the self-study group: " << c->Text;
    }
}

TEST_F(PanelWindowTest, WithoutPermissionOnlyANoticeAndNothingLoaded) {
  stage.AutoPanelPermission = 0;
  // 900 differs from the built-in 300, so a load that slipped through would show in Edit1.
  WriteSettings("[AutoUse]\r\nRunTime_Medicine=900\r\n");
  panel->TogglePanel(true);
  EXPECT_EQ(Notices(), std::vector<std::string>{"内挂功能暂时未开放"});
  EXPECT_FALSE(panel->Visible);
  EXPECT_TRUE(panel->SettingsPending);
  EXPECT_EQ(panel->Edit1.Text, "300");
  panel->TogglePanel(false);
  EXPECT_TRUE(Notices().empty()) << "a role record shows nothing";
  // Item, tick, threshold, low life and a fight are all in place, which leaves the permission as
  // the one thing that stops the use.
  Carry(31011, 1);
  panel->CheckBox2.Checked = true;
  panel->Edit4.Text = "500";
  role.Qi = 1;
  Fight();
  TickAfter(1000);
  EXPECT_EQ(Sent(11), 0) << "the per-frame work waits for the permission";
}

TEST_F(PanelWindowTest, ARoleRecordLoadsButNeitherShowsNorHides) {
  WriteSettings("[AutoUse]\r\nRunTime_Medicine=900\r\n");
  panel->TogglePanel(false);
  EXPECT_FALSE(panel->SettingsPending);
  EXPECT_FALSE(panel->Visible);
  EXPECT_EQ(panel->Edit1.Text, "900");
  EXPECT_EQ(panel->Edit4.Text, "0") << "after the first load an empty threshold box shows 0";
  panel->TogglePanel(true);
  EXPECT_TRUE(panel->Visible);
  panel->TogglePanel(false);
  EXPECT_TRUE(panel->Visible);
  panel->TogglePanel(true);
  EXPECT_FALSE(panel->Visible);
}

TEST_F(PanelWindowTest, SettingsAreReadOncePerCharacter) {
  WriteSettings("[AutoUse]\r\nRunTime_Medicine=900\r\n");
  panel->TogglePanel(false);
  // Changes the file behind the panel's back; a second read for the same character would bring
  // 700.
  WriteSettings("[AutoUse]\r\nRunTime_Medicine=700\r\n");
  panel->TogglePanel(false);
  panel->TogglePanel(true);
  EXPECT_EQ(panel->Edit1.Text, "900") << "the same character: nothing more is read";

  // Another character comes in: the first keeps what it had, the second
  // gets its own file.
  panel->Edit1.Text = "450";
  WriteSettings("[AutoUse]\r\nRunTime_Medicine=1200\r\n", 7002);
  role.Id = 7002;
  // The new id makes the panel write 450 to the first character's file, over the 700 there, and
  // then load 1200 from the second one.
  panel->TogglePanel(false);
  EXPECT_EQ(panel->Edit1.Text, "1200");
  EXPECT_EQ(IniFile(SettingsPath()).ReadInteger("AutoUse", "RunTime_Medicine", 0), 450);
}

TEST_F(PanelWindowTest, ReadingFollowsEachKindOfControl) {
  // Ticked before the load, so that a key of 0 can be told apart from a key that unticks.
  panel->CheckBox1.Checked = true;
  WriteSettings(
      "[AutoUse]\r\n"
      "Check_Rest=0\r\nCheck_Life=2\r\nCheck_InPower=1\r\n"
      "Value_Life_Low=abc\r\nValue_InPower_Low=250\r\n"
      "Item_Life=3\r\nItem_InPower=99\r\nItem_Kill=-1\r\n"
      "Time_UseItm1=5\r\n");
  // Carried before the load because a rule whose item is missing would lose its tick when the
  // items are counted.
  Carry(31908, 1);  // ComboBox1 entry 3
  Carry(31094, 1);
  panel->TogglePanel(false);
  EXPECT_TRUE(panel->CheckBox1.Checked) << "only 1 ticks; 0 leaves the box as it was";
  EXPECT_FALSE(panel->CheckBox2.Checked) << "2 leaves the box unticked";
  EXPECT_TRUE(panel->CheckBox3.Checked);
  EXPECT_EQ(panel->Edit4.Text, "0") << "a value that is no number gives the box's own";
  EXPECT_EQ(panel->Edit5.Text, "250");
  EXPECT_EQ(panel->ComboBox1.ItemIndex, 3);
  EXPECT_EQ(panel->ComboBox2.ItemIndex, 0) << "an entry the list lacks keeps the selection";
  EXPECT_EQ(panel->ComboBox3.ItemIndex, 0);
  EXPECT_EQ(panel->Edit10.Text, "5");
  EXPECT_EQ(panel->Edit1.Text, "300") << "a missing key gives the box's number";
  EXPECT_EQ(panel->lbl1.Text, "数量:1");
  EXPECT_FALSE(panel->lbl1.Red);
}

TEST_F(PanelWindowTest, HidingSavesEveryKeyAndMakesTheFolder) {
  panel->TogglePanel(true);
  // Showing the panel writes nothing; the file and its folder appear with the hiding.
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
  panel->Edit1.Text = "450";
  panel->CheckBox8.Checked = true;
  panel->Edit5.Text = "pasted";
  panel->ComboBox2.ItemIndex = 4;
  panel->TogglePanel(true);
  ASSERT_TRUE(std::filesystem::exists(SettingsPath()));
  const IniFile ini(SettingsPath());
  EXPECT_EQ(ini.ReadSection("AutoUse").size(), 27u);
  EXPECT_EQ(ini.ReadInteger("AutoUse", "RunTime_Medicine", 0), 450);
  EXPECT_EQ(ini.ReadInteger("AutoUse", "Check_UseItm1", 0), 1);
  EXPECT_EQ(ini.ReadInteger("AutoUse", "Value_InPower_Low", -1), 0) << "text that is no number is 0";
  EXPECT_EQ(ini.ReadInteger("AutoUse", "Item_InPower", 0), 4);

  panel->Edit1.Text = "600";
  // Set directly so that FormClose is tested alone: closing the window has to hide and save just
  // like the toggle.
  panel->Visible = true;
  panel->FormClose();
  EXPECT_FALSE(panel->Visible);
  EXPECT_EQ(IniFile(SettingsPath()).ReadInteger("AutoUse", "RunTime_Medicine", 0), 600);
}

// A save cut off at any of its file calls (as a kill would cut it) leaves
// the old file or the new one, each with all its keys, and no temporary file.
TEST_F(PanelWindowTest, ASaveCutOffAtAnyFileCallLeavesTheOldOrTheNewFileWhole) {
  panel->TogglePanel(false);  // the character's settings are read
  panel->Edit1.Text = "450";
  // Gives the old contents against which every interrupted save is compared.
  ASSERT_TRUE(panel->WriteSettings(kOwnId));
  const std::string before = ReadFileBytes(SettingsPath());
  panel->Edit1.Text = "600";
  panel->CheckBox8.Checked = true;
  panel->ComboBox2.ItemIndex = 4;
  int failures = 0;
  // Lets a later file call fail in each round and has no end condition of its own: the round in
  // which no call failed checks the new file and leaves the loop.
  for (int failAt = 0;; ++failAt) {
    // Put back before the failing calls are installed, so each round starts from the same old
    // file.
    WriteFileBytes(SettingsPath(), before);
    FailingCalls calls(failAt);
    bool saved = false;
    {
      ScopedFileCalls scoped(calls);
      saved = panel->WriteSettings(kOwnId);
    }
    // Read after the inner block has ended, so the failing calls do not touch the check itself.
    const std::string after = ReadFileBytes(SettingsPath());
    if (calls.FailedFile().empty()) {
      // Every call passed: the new file, with all its keys.
      EXPECT_TRUE(saved);
      const IniFile ini(SettingsPath());
      EXPECT_EQ(ini.ReadSection("AutoUse").size(), 27u);
      EXPECT_EQ(ini.ReadInteger("AutoUse", "RunTime_Medicine", 0), 600);
      EXPECT_EQ(ini.ReadInteger("AutoUse", "Check_UseItm1", 0), 1);
      EXPECT_EQ(ini.ReadInteger("AutoUse", "Item_InPower", 0), 4);
      break;
    }
    ++failures;
    EXPECT_FALSE(saved) << "call " << failAt;
    EXPECT_EQ(after, before) << "cut off at call " << failAt;
    EXPECT_FALSE(std::filesystem::exists(SaveTemporaryFor(SettingsPath()))) << failAt;
  }
  // One rewrite: its open, write, sync, close and rename.
  EXPECT_EQ(failures, 5);
}

TEST_F(PanelWindowTest, AFailedWriteLeavesNoFileAndTheProgramGoesOn) {
  // A file where the folder should be.
  std::ofstream(dir.path() / "mainpic") << "x";
  // The first toggle shows and the second hides, which tries to save; the folder cannot be made
  // where a file of that name stands, yet the panel still hides.
  panel->TogglePanel(true);
  panel->TogglePanel(true);
  EXPECT_FALSE(panel->Visible);
  EXPECT_FALSE(panel->WriteSettings(kOwnId));
}

TEST_F(PanelWindowTest, NumberBoxesAndCounts) {
  struct Case {
    std::string text;
    int32_t value;
  } values[] = {{"", 0}, {"0", 0}, {"1500", 1500}, {"12a", 0}, {"-5", 0}, {"99999999999", 0}, {"2147483647", 2147483647}};
  // Anything but plain digits counts as 0, and so does a number too large for 32 bits: 99999999999
  // is not cut down to 2147483647, the largest value accepted.
  for (const Case& c : values) {
    PanelControl box;
    box.Text = c.text;
    EXPECT_EQ(TForm3::EditValue(box), c.value) << c.text;
  }
  // Backspace passes as well, or the player could not delete a digit.
  for (char ch : std::string("0123456789\b")) EXPECT_TRUE(TForm3::DigitsOnly(ch));
  for (char ch : std::string("a-+. \r")) EXPECT_FALSE(TForm3::DigitsOnly(ch));

  struct Count {
    int32_t n;
    const char* text;
    bool red;
  } counts[] = {{0, "数量:0", true}, {3, "数量:3", false}, {-1, "数量:0", true}};
  // A count of -1 is shown as 0, in red, so no negative number reaches the label.
  for (const Count& c : counts) {
    PanelControl label;
    TForm3::ShowCount(label, c.n);
    EXPECT_EQ(label.Text, c.text);
    EXPECT_EQ(label.Red, c.red) << c.n;
  }
}

}  // namespace
