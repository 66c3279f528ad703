// The whisper partners, the channel button's steps and the whisper-target
// entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat_fixture.h"
#include "features/events/dov_warkind19form.h"
#include "features/ships/mir_buildstock.h"
#include "features/ships/sea_chat_widgets.h"
#include "features/ships/mir_ctrlboat.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "windows/gk_dlgbutton.h"
#include "windows/gk_selecttalkerform.h"
#include "windows/gk_talkerpop.h"

namespace {

class WhisperPartnersTest : public ChatWorld {
 protected:
  WhisperPartnersTest() {
    // The code under test finds both windows through these globals, which point at members of the
    // fixture.
    WhisperPartnersPop = &pop;
    WhisperTargetWindow = &entry;
    bar->Visible = 1;
  }
  // The channel test changes the global switches, so they return to the values of its start-up
  // case. This body runs before pop and entry are destroyed, so the window globals are already
  // null by then.
  ~WhisperPartnersTest() override {
    RegionSwitches = {1, 1, 0};
    WhisperPartnersPop = nullptr;
    WhisperTargetWindow = nullptr;
  }
  // Entries from Count on are not partners, so the copy stops there.
  std::vector<int32_t> Ids() const { return {pop.Ids.begin(), pop.Ids.begin() + pop.Count}; }
  // The captions met by stepping the button from channel 0 until it wraps.
  std::vector<std::string> Cycle() {
    Tgk_DlgButton button;
    button.SetChannel(0);
    std::vector<std::string> seen{button.Caption};
    // The limit ends the loop even if the button does not return to channel 0. The longest cycle
    // expected below has nine captions, so 12 steps are enough.
    for (int i = 0; i < 12; ++i) {
      button.StepChannel();
      // Leaves before the caption is stored, so channel 0 is not listed twice.
      if (button.Channel == 0) break;
      seen.push_back(button.Caption);
    }
    return seen;
  }
  Tgk_TalkerPop pop;
  Tgk_SelectTalkerForm entry;
};

// The list holds ten partners, oldest first, and tells them apart by id. A repeat neither moves
// the entry nor updates its name.
TEST_F(WhisperPartnersTest, TheEleventhPartnerDropsTheOldestAndRepeatsChangeNothing) {
  for (int32_t id = 1; id <= 10; ++id) pop.AddTalker(id, "p" + std::to_string(id));
  EXPECT_EQ(pop.Count, 10);
  // A repeat from entry 0, even under another name, leaves it there.
  pop.AddTalker(1, "renamed");
  EXPECT_EQ(pop.Names[0], "p1");
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  pop.AddTalker(11, "p11");
  EXPECT_EQ(Ids(), (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(pop.Names[0], "p2");
  EXPECT_EQ(pop.Names[9], "p11");
  // Id 1 was dropped by the eleventh partner, so it now counts as new: it goes to the end and
  // pushes out id 2.
  pop.AddTalker(1, "p1");
  EXPECT_EQ(Ids(), (std::vector<int32_t>{3, 4, 5, 6, 7, 8, 9, 10, 11, 1}));
}

// The limit is 11 bytes, or 10 when the 11th byte would be the first half of a two-byte character.
// Six such characters make 12 bytes; the 11th begins the sixth, so five remain.
TEST_F(WhisperPartnersTest, LongNamesAreCutWithoutSplittingACharacter) {
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"", ""},
      {"abcdefghijk", "abcdefghijk"},                          // 11 bytes: whole
      {"abcdefghijkl", "abcdefghijk"},                         // 12 plain bytes: 11
      {"abcdefghij\xD5\xC5", "abcdefghij"},                    // the 11th leads a pair: 10
      {"\xD5\xC5\xC8\xFD\xC0\xEE\xCB\xC4\xCD\xF5\xCE\xE5", "\xD5\xC5\xC8\xFD\xC0\xEE\xCB\xC4\xCD\xF5"},
      {"abcdefghijklmnop", "abcdefghijk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Tgk_TalkerPop::ShownName(c.name), c.shown);
  }
}

TEST_F(WhisperPartnersTest, APressOnARowPutsTheWholeNameIntoTheEntry) {
  // These 12 bytes would be shown cut to 10, so the check below tells the stored name from the
  // shown one.
  const std::string longName = "abcdefghij\xD5\xC5";
  pop.AddTalker(7, "Pal");
  pop.AddTalker(8, longName);
  entry.Editor->SetText("old");
  pop.MouseDown(0, pop.Left + 8, pop.Top + 12 + 18 + 15);
  EXPECT_EQ(entry.Editor->Text, longName);
  // Past the row's right edge, below the last entry, and between rows.
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
           {pop.Left + 96, pop.Top + 12}, {pop.Left + 8, pop.Top + 12 + 36}, {pop.Left + 8, pop.Top + 12 + 16}}) {
    pop.MouseDown(0, x, y);
    EXPECT_EQ(entry.Editor->Text, longName);
  }
  // The last column that still hits, one left of the miss at 96. The changed text also shows that
  // a hit on the first row would have been noticed in the loop above.
  pop.MouseDown(0, pop.Left + 95, pop.Top + 12);
  EXPECT_EQ(entry.Editor->Text, "Pal");
}

// One switch that is on is enough to limit the button to seven channels, even for a game master.
// With none on there are eight, and a game master gets a ninth. The second server has three,
// unless it is also the contest server, which gives eight again.
TEST_F(WhisperPartnersTest, TheButtonStepsWithinTheChannelsOfTheConnectionAndRole) {
  const std::vector<std::string> firstSeven = {"千里传音", "传音入密", "轻声细语", "门派交谈",
                                               "组织交谈", "队伍交谈", "好友交谈"};
  std::vector<std::string> firstEight = firstSeven;
  firstEight.push_back("客服中心");
  std::vector<std::string> all = firstEight;
  all.push_back("仙界传音");
  const struct {
    const char* what;
    bool gm, second, contest;
    std::array<uint8_t, 3> region;
    std::vector<std::string> cycle;
  } cases[] = {
      {"start-up switches", false, false, false, {1, 1, 0}, firstSeven},
      {"a game master under the switches", true, false, false, {1, 1, 0}, firstSeven},
      {"the third switch alone", false, false, false, {0, 0, 1}, firstSeven},
      {"no switch", false, false, false, {0, 0, 0}, firstEight},
      {"a game master, no switch", true, false, false, {0, 0, 0}, all},
      {"second server", false, true, false, {0, 0, 0}, {"千里传音", "桌频交谈", "队伍交谈"}},
      {"contest server", false, true, true, {0, 0, 0}, firstEight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameMasterMode = c.gm ? 1 : 0;
    link.OnSecondServer = c.second;
    link.ContestServerFlag = c.contest;
    RegionSwitches = c.region;
    EXPECT_EQ(Cycle(), c.cycle);
  }
  // The last case already leaves 0; this keeps the global clean if the cases are reordered.
  GameMasterMode = 0;
}

TEST_F(WhisperPartnersTest, ThePressStepsAndFocusesTheChatLine) {
  Tgk_DlgButton& button = *bar->ChannelButton;
  // Channel 6 is the last of the seven under the start-up switches, so one step wraps to 0.
  button.SetChannel(6);
  // Focus is taken away first, so that finding it on the chat line proves the press put it there.
  handler.SetFocus(nullptr);
  button.MouseDown(0, 0, 0);
  EXPECT_EQ(button.Channel, 0);
  EXPECT_EQ(button.Caption, "千里传音");
  EXPECT_EQ(handler.Focus, bar->ChatEditor);
}

// Confirm tries the shipyard window, then a visible ship panel, then the war screen if the bar is
// hidden, then the bar. The war screen receives the name, the panel and the bar the player's id,
// which is why Pal is added first.
TEST_F(WhisperPartnersTest, ConfirmGoesToTheFirstWindowThatTakesTheName) {
  AddPlayer(7001, "Pal");
  TMir_CtrlBoat panel;
  Tdov_Warkind_19_Form war;
  ShipPanel = &panel;
  WarKindWindow = &war;
  const struct {
    const char* what;
    bool panelShown, warShown, barShown;
    int32_t panelTarget;
    const char* warName;
    int32_t barTarget;
  } cases[] = {
      // The panel's partner is the bar's too.
      {"ship panel first", true, true, true, 7001, "", 7001},
      {"war screen while the bar is hidden", false, true, false, 0, "Pal", 0},
      {"the bar when shown", false, true, true, 0, "", 7001},
      {"nobody", false, false, false, 0, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The targets are cleared for each case, since a value left by the case before could pass for
    // a new one.
    panel.TalkTarget = 0;
    war.TalkTargetName.clear();
    bar->WhisperTarget = 0;
    panel.Visible = c.panelShown;
    war.Visible = c.warShown;
    bar->Visible = c.barShown;
    entry.Editor->SetText("Pal");
    entry.Confirm();
    EXPECT_EQ(panel.TalkTarget, c.panelTarget);
    EXPECT_EQ(war.TalkTargetName, c.warName);
    EXPECT_EQ(bar->WhisperTarget, c.barTarget);
  }
  // An unknown name on the bar gives its notice.
  bar->Visible = 1;
  // The last case left the panel and the war screen hidden, so this name reaches the bar.
  entry.Editor->SetText("nobody");
  entry.Confirm();
  EXPECT_EQ(Notices(), std::vector<std::string>{"nobody 不在游戏中"});
  // The shipyard stock window comes first whenever it exists.
  TMir_BuildStock stock;
  // The stock window is not made visible here; being set is enough to come before the visible
  // panel, whose target stays 0.
  ShipyardBar = &stock;
  panel.Visible = 1;
  panel.TalkTarget = 0;
  entry.Editor->SetText("Pal");
  entry.Confirm();
  EXPECT_EQ(stock.ChannelButton->Channel, 1) << "the bar whispers to Pal";
  EXPECT_EQ(bar->WhisperTarget, 7001);
  EXPECT_EQ(panel.TalkTarget, 0);
  // The three windows are locals of this test, so the globals are cleared before they are
  // destroyed.
  ShipyardBar = nullptr;
  ShipPanel = nullptr;
  WarKindWindow = nullptr;
}

TEST_F(WhisperPartnersTest, EnterPressesOkAndTheListButtonPopsThePartnersUp) {
  AddPlayer(7001, "Pal");
  handler.AddForm(&entry);
  entry.ResetInput();
  EXPECT_TRUE(entry.Visible);
  EXPECT_EQ(handler.Focus, entry.Editor);
  entry.Editor->SetText("Pal");
  // Enter has the same effect as the OK button: the name is resolved to id 7001 and the bar
  // switches to channel 1, the whisper channel.
  entry.OnEnter();
  EXPECT_EQ(bar->WhisperTarget, 7001);
  EXPECT_EQ(bar->ChatChannel(), 1);
  EXPECT_TRUE(entry.OkButton->Pressed) << "the window hides 250 ms after the press";
  entry.OpenPartnerList();
  EXPECT_EQ(handler.Popup, &pop);
  EXPECT_EQ(pop.Left, 341);
  EXPECT_EQ(pop.Top, 222);
  // The entry window is destroyed before the ChatWorld base, so the handler must drop it here.
  handler.RemoveForm(&entry);
}

}  // namespace
