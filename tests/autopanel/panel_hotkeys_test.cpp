// The hidden tabs: binding texts typed into the boxes, exact matching of a
// binding against a key press, the arena's stop, and the self-study list.
#include "panel_fixture.h"

namespace {

// Types key presses into the panel's binding boxes and then offers presses to HandleHotKey, which
// compares them with the box texts. A taken press may leave a command number in the current
// fight's ChosenCommand, so the tests reset and read that field. A fight has to exist before a
// binding can match. The three constants are bits of one shift state and can be combined, so 7
// means all three held.
constexpr uint8_t kShift = 1, kAlt = 2, kCtrl = 4;

class PanelHotKeysTest : public PanelTest {
 protected:
  // Presses the keys in a box in turn (each with its shift state), then
  // releases them.
  std::string Type(PanelControl& box, std::initializer_list<std::pair<uint16_t, uint8_t>> keys) {
    for (const auto& [key, shift] : keys) panel->BindingKeyDown(box, key, shift);
    // The release ends the entry; without it the first modifier would still be remembered when the
    // next sequence starts.
    panel->BindingKeyUp();
    return box.Text;
  }
};

TEST_F(PanelHotKeysTest, BindingTexts) {
  struct Case {
    const char* what;
    std::initializer_list<std::pair<uint16_t, uint8_t>> keys;
    const char* text;
  } cases[] = {
      {"Ctrl then A", {{17, kCtrl}, {'A', kCtrl}}, "Ctrl + A"},
      {"Alt then 7", {{18, kAlt}, {'7', kAlt}}, "Alt + 7"},
      {"Alt then F12", {{18, kAlt}, {123, kAlt}}, "Alt + F12"},
      {"Alt then Ctrl", {{18, kAlt}, {17, kAlt | kCtrl}}, "Alt + Ctrl"},
      {"Ctrl then Shift", {{17, kCtrl}, {16, kCtrl | kShift}}, "Ctrl + Shift"},
      {"Shift then Alt", {{16, kShift}, {18, kShift | kAlt}}, "Shift + Alt"},
      {"Alt then F4", {{18, kAlt}, {115, kAlt}}, ""},
      {"Ctrl then an arrow", {{17, kCtrl}, {37, kCtrl}}, ""},
      {"a plain letter", {{'A', 0}}, ""},
  };
  for (const Case& c : cases) {
    // Emptied for each case because a refused combination such as Alt + F4 leaves the old text
    // standing, which would hide a wrong result.
    panel->Edit17.Text.clear();
    EXPECT_EQ(Type(panel->Edit17, c.keys), c.text) << c.what;
  }
  panel->Edit17.Text = "Ctrl + A";
  EXPECT_EQ(Type(panel->Edit17, {{16, kShift}}), "") << "Shift alone empties the box";
  panel->Edit17.Text = "Ctrl + A";
  EXPECT_EQ(Type(panel->Edit17, {{18, kAlt}, {115, kAlt}}), "Ctrl + A") << "F4 leaves the box as it was";
}

TEST_F(PanelHotKeysTest, ABindingTakenByAnotherBoxLeavesThatBox) {
  // Both duplicates are written straight into Text, since typing them would already empty one box.
  panel->Edit21.Text = "Alt + D";
  panel->Edit25.Text = "Alt + D";
  Type(panel->Edit18, {{18, kAlt}, {'D', kAlt}});
  EXPECT_EQ(panel->Edit18.Text, "Alt + D");
  EXPECT_EQ(panel->Edit21.Text, "") << "the first other box with the text is emptied";
  EXPECT_EQ(panel->Edit25.Text, "Alt + D");
}

TEST_F(PanelHotKeysTest, NothingBoundTakesNoKey) {
  // With a battle running, a refusal can come only from the empty boxes and not from the missing
  // fight.
  Fight();
  for (uint16_t key : {16, 17, 18, 65, 49, 112, 123})
    for (uint8_t shift : {0, 1, 2, 4, 7}) EXPECT_FALSE(panel->HandleHotKey(key, shift)) << key << "/" << int(shift);
}

TEST_F(PanelHotKeysTest, BindingsMatchExactly) {
  panel->Edit28.Text = "Alt + F1";  // martial-art slot type 1
  panel->Edit21.Text = "Ctrl + Alt";  // defence
  panel->Edit17.Text = "Ctrl + M";  // move
  EXPECT_FALSE(panel->HandleHotKey(112, kAlt)) << "no battle, no hot keys";
  TBX_Fight& f = Fight();
  struct Case {
    uint16_t key;
    uint8_t shift;
    bool taken;
    int command;
  } cases[] = {
      {'1', kAlt, false, 0},   {112, kAlt, true, 0},    {112, 0, false, 0},      {'T', kCtrl, false, 0},
      {18, kCtrl, true, 7},    {'M', kCtrl, true, 1},   {'M', kAlt, false, 0},   {'M', 0, false, 0},
  };
  for (const Case& c : cases) {
    // The Ctrl + Alt case leaves 7 here, which the next case would otherwise read as its own.
    f.CommandState.ChosenCommand = 0;
    EXPECT_EQ(panel->HandleHotKey(c.key, c.shift), c.taken) << c.key << "/" << int(c.shift);
    EXPECT_EQ(f.CommandState.ChosenCommand, c.command) << c.key << "/" << int(c.shift);
  }
}

TEST_F(PanelHotKeysTest, OnTheArenaMapTheRiskyBindingsEndTheSearch) {
  TBX_Fight& f = Fight();
  panel->Edit20.Text = "Alt + Q";  // flee: ends the search on map 2807
  panel->Edit21.Text = "Alt + W";  // defence, after it
  scene.MapNumber = 2807;
  // The search meets the bound flee box first and stops there, although the pressed key belongs to
  // the defence box behind it.
  EXPECT_FALSE(panel->HandleHotKey('W', kAlt));
  EXPECT_EQ(f.CommandState.ChosenCommand, 0);
  scene.MapNumber = 1000;
  EXPECT_TRUE(panel->HandleHotKey('W', kAlt));
  EXPECT_EQ(f.CommandState.ChosenCommand, 7);
}

TEST_F(PanelHotKeysTest, HiddenOptionsKeepTheirStateAndSendNothing) {
  panel->CheckBox14.Checked = true;
  panel->CheckBox14Click();
  EXPECT_TRUE(Drain().empty()) << "no fast-walk request";
  EXPECT_EQ(panel->CheckBox17.Text, "GM看世界");
  panel->CheckBox12.Checked = panel->CheckBox24.Checked = true;
  panel->Button6Click();
  EXPECT_FALSE(panel->CheckBox12.Checked);
  EXPECT_FALSE(panel->CheckBox14.Checked);
  EXPECT_FALSE(panel->CheckBox24.Checked);
}

TEST_F(PanelHotKeysTest, TheSelfStudyListIsRefilledNotDoubled) {
  role.MartialArts[0].ArtId = 1001;
  // Slots 0 and 7 are filled with empty ones between them, so the list has to skip gaps; a doubled
  // refill would give four entries.
  role.MartialArts[7].ArtId = 1002;
  panel->TogglePanel(false);
  panel->TogglePanel(false);
  EXPECT_EQ(panel->ComboBox16.ItemIds, (std::vector<int32_t>{1001, 1002}));
  EXPECT_EQ(panel->ComboBox16.ItemIndex, 0);
  panel->CheckBox51.Checked = true;
  panel->ComboBox16Change();
  EXPECT_FALSE(panel->CheckBox51.Checked);
  EXPECT_EQ(panel->ComboBox16.Items.size(), 2u);
}

}  // namespace
