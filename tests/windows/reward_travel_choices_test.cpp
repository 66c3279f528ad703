// The reward, travel, pet-call, rename, migration and expulsion choices:
// what each choice sends under its confirm tag, its refusals, and the
// server list file as the migration list reads it.
#include <gtest/gtest.h>

#include <fstream>

#include "choice_lists_fixture.h"
#include "features/pets/vy_petstoreform.h"
#include "res/choice_tables.h"
#include "ui/choice_popup.h"
#include "windows/choice_kinds.h"
#include "windows/choice_kinds_rows.h"
#include "windows/gk_commandform.h"
#include "windows/gk_deleteroleform.h"
#include "windows/vy_faceoffform.h"
#include "world/gk_scenectrl.h"

namespace {

// Points ProgramDir at a temporary directory, so the server list is read from the file a test
// writes there. Windows opened through the globals are taken off the handler, deleted and cleared
// at the end, so a test may leave them open.
class RewardTravelTest : public ChoiceListWorld {
 protected:
  RewardTravelTest() { ProgramDir = dir.path().string(); }
  ~RewardTravelTest() override {
    ProgramDir = savedProgramDir_;
    for (Tgk_Form* f : {static_cast<Tgk_Form*>(ConfirmWindow), static_cast<Tgk_Form*>(FaceChooserWindow),
                        static_cast<Tgk_Form*>(PetStoreWindow)}) {
      if (f == nullptr) continue;
      handler.RemoveForm(f);
      delete f;
    }
    ConfirmWindow = nullptr;
    FaceChooserWindow = nullptr;
    PetStoreWindow = nullptr;
  }
  // Binary mode keeps the line ends exactly as given, which matters for the cases with a carriage
  // return. The temporary stream closes at the end of the statement, so the file is complete
  // before it is read.
  void ServerIni(const std::string& text) { std::ofstream(dir.path() / "server.ini", std::ios::binary) << text; }
  // This initialiser runs before the constructor body changes ProgramDir, so it holds the earlier
  // value.
  std::string savedProgramDir_ = ProgramDir;
};

TEST_F(RewardTravelTest, TreasureUsesAskUnderTheirTagAndSendTheUse) {
  // Use 2 has 4 of 4 left over: equal counts cannot be chosen; row 6 is
  // never marked.
  const std::string counts = B({1, 3, 4, 4, 0, 2, 2, 9, 9, 9});
  struct Case {
    int line;
    bool asks;
    int use;
  };
  for (const Case& c : {Case{0, true, 1}, Case{1, false, 0}, Case{4, false, 0}, Case{5, true, 6}}) {
    ShowChoicePopupByKind(0, 1, counts);
    Click(c.line);
    if (!c.asks) {
      EXPECT_TRUE(confirm.Question.empty()) << c.line;
      continue;
    }
    // The tag is the use plus 10, so use 6 asks under 16, while the message carries the plain use.
    EXPECT_EQ(confirm.AnswerTag, c.use + 10);
    Answer(true);
    EXPECT_EQ(Sent(), std::vector<std::string>{B({155, 56, c.use})}) << c.line;
    EXPECT_TRUE(list.RowNames.empty());
  }
  ShowChoicePopupByKind(0, 1, counts);
  Click(0);
  Answer(false);
  EXPECT_TRUE(Sent().empty()) << "a cancelled question sends nothing";
}

TEST_F(RewardTravelTest, ThirdTurnWithTheChooserOpenSendsAndShowsItAgainWithoutTheFlag) {
  role.MeridiansOpened = 1;
  role.MartialArts[0] = MartialArtSlot{};
  role.MartialArts[0].ArtId = 2202;
  role.MartialArts[0].Level = 138;
  role.MartialArts[1].ArtId = 5500;
  role.MartialArts[1].Level = 342;
  role.MartialArts[2].ArtId = 3827;
  role.MartialArts[2].Level = 270;
  // Stored in the global, so the choice finds a chooser already open and the fixture's destructor
  // frees it.
  FaceChooserWindow = new Tvy_FaceOffForm();
  handler.AddForm(FaceChooserWindow);
  ShowChoicePopupByKind(0, 15, B({0, 1, 0, 1}));
  Click(0);
  EXPECT_EQ(confirm.AnswerTag, 1);
  Answer(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({155, 56, 7})});
  EXPECT_EQ(role.ThirdRebirthDone, 0) << "a chooser left open does not set the flag";
  EXPECT_TRUE(FaceChooserWindow->Visible);
  // Rows 2 and 3 send 8 and 9 under the tags 2 and 3.
  for (int row : {2, 3}) {
    // The popup is opened again for each row. Rows 1 to 3 send the row plus 6, so row 1 above sent
    // 7.
    ShowChoicePopupByKind(0, 15, B({0, 1, 0, 1}));
    Click(row - 1);
    EXPECT_EQ(confirm.AnswerTag, row);
    Answer(true);
    EXPECT_EQ(Sent(), std::vector<std::string>{B({155, 56, row + 6})});
  }
}

TEST_F(RewardTravelTest, MovementArtTravelsOnlyWithItsArtAndOffTheRefusedMaps) {
  // Two memory points of three words each. The second is all zeros and is the one listed as "无纪录".
  const std::string points = W(1000) + W(5) + W(6) + W(0) + W(0) + W(0);
  struct Case {
    uint16_t art;
    uint16_t map;
    int line;
    const char* notice;
    const char* caption;  // nullptr: no list
  };
  const Case cases[] = {
      {1305, 2000, 2, nullptr, "前往此记忆点"}, {1305, 2220, 2, "此场景无法使用此物品", nullptr},
      {1305, 12100, 2, "此场景无法使用此物品", nullptr}, {1305, 2220, 1, nullptr, "记忆此地"},
      {1304, 2000, 2, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    role.PreparedArts[2] = c.art;
    scene.MapNumber = c.map;
    ShowChoicePopupByKind(0, 8, points);
    Click(c.line);
    EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{}) << c.map;
    EXPECT_EQ(list.Showing, c.caption != nullptr) << c.map;
    if (c.caption != nullptr) { EXPECT_EQ(list.Caption, c.caption); }
  }
  // A row that reads "无纪录" still travels to its point.
  role.PreparedArts[2] = 1305;
  scene.MapNumber = 2000;
  ShowChoicePopupByKind(0, 8, points);
  Click(2);
  ASSERT_EQ(list.Rows.size(), 2u);
  EXPECT_EQ(list.Rows[1], "2.无纪录");
  Click(1);
  EXPECT_EQ(role.PendingMemoryPoint, 2);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({153, 32, 2})});
}

TEST_F(RewardTravelTest, PokePrizeAsksUnderRowPlusTen) {
  ShowChoicePopupByKind(0, 16, W(11176) + W(5) + W(58591) + W(9));
  Click(1);
  EXPECT_EQ(confirm.AnswerTag, 12);
  EXPECT_EQ(Answer(true), "确定选择「Jade」？");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 69}) + W(58591)});
}

TEST_F(RewardTravelTest, PetCallChecksOnTheAnswerAndUsesTheScrollOnlyWhenItGoesAhead) {
  role.Money = 5000;
  ShowChoicePopupByKind(0, 11, "4@17");
  Click(0);
  EXPECT_EQ(confirm.AnswerTag, 31);
  EXPECT_EQ(Answer(true), "确定选择「１.购买Ｑ宝」");
  ASSERT_NE(PetStoreWindow, nullptr) << "no pet follows and a slot is free: the store opens";
  EXPECT_TRUE(PetStoreWindow->Visible);
  // Row 4 with a following pet and none deposited names the missing pet.
  role.PetSelector = 1;
  role.Pets[0].Used = 1;
  // Discards whatever opening the store has sent, so the empty check below covers the refusal
  // alone.
  Sent();
  ShowChoicePopupByKind(0, 11, "4@17");
  Click(3);
  Answer(true);
  EXPECT_EQ(Notices(), std::vector<std::string>{"目前无Q宝可供领取"});
  EXPECT_TRUE(Sent().empty()) << "a refusal neither uses the scroll nor sends";
  ShowChoicePopupByKind(0, 11, "4@17");
  Click(5);
  Answer(false);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty()) << "a cancel does nothing";
}

TEST_F(RewardTravelTest, RenamingTheCharacterIsRefusedAfterAServerSwitch) {
  link.OnSecondServer = true;
  ShowChoicePopupByKind(0, 12, "");
  Click(1);
  // After a switch the choice stops before the name prompt is opened.
  EXPECT_TRUE(prompt.Prompt.empty());
  link.OnSecondServer = false;
  ShowChoicePopupByKind(0, 12, "");
  Click(1);
  EXPECT_FALSE(prompt.Prompt.empty());
  // Accepts the prompt with an empty name, which is refused with a notice and sends nothing.
  prompt.TextCallback(nullptr, true, "");
  EXPECT_EQ(Notices(), std::vector<std::string>{"不正确的新名称"});
  EXPECT_TRUE(Sent().empty());
}

TEST_F(RewardTravelTest, ServerListLinesGiveNameAndAddress) {
  struct Case {
    const char* line;
    const char* name;
    const char* address;
  };
  // The name is the text before the first star and the address runs to the next star or the line's
  // end, port included and carriage return dropped. A line without a star is taken whole as the
  // address.
  const Case cases[] = {
      {"甲*10.0.0.1*x", "甲", "10.0.0.1"},
      {"East*10.0.0.2", "East", "10.0.0.2"},
      {"*10.0.0.3", "", "10.0.0.3"},
      {"10.0.0.4", "", "10.0.0.4"},
      {"West*10.0.0.5:7000*a*b\r", "West", "10.0.0.5:7000"},
  };
  for (const Case& c : cases) {
    ServerIni(std::string(c.line) + "\n");
    choicekinds::ReadServerList(list);
    EXPECT_EQ(list.EntryPairs[0].first, c.name) << c.line;
    EXPECT_EQ(list.EntryPairs[0].second, c.address) << c.line;
    // Each file has one line, so the second pair must be empty.
    EXPECT_EQ(list.EntryPairs[1].second, "");
  }
  // Past 100 lines nothing is read; a missing file is an empty list.
  std::string many;
  // S0 to S99 fill the pairs 0 to 99; the five lines after them have no place in the list.
  for (int i = 0; i < 105; ++i) many += "S" + std::to_string(i) + "*10.1.0." + std::to_string(i) + "\n";
  ServerIni(many);
  choicekinds::ReadServerList(list);
  EXPECT_EQ(list.EntryPairs[99].first, "S99");
  std::filesystem::remove(dir.path() / "server.ini");
  // A read must also drop the pending address, even when there is no file to open.
  list.PendingText = "stale";
  choicekinds::ReadServerList(list);
  EXPECT_EQ(list.EntryPairs[0].first, "");
  EXPECT_TRUE(list.PendingText.empty());
  ShowChoicePopupByKind(0, 18, "");
  EXPECT_TRUE(list.Rows.empty());
}

TEST_F(RewardTravelTest, MigrationSendsTheListedAddressAndForgetsThePassword) {
  // An entry without a name is not a row: row 2 is the third line.
  ServerIni("甲*10.0.0.1*x\r\n*10.0.0.9\r\n乙*10.0.0.2\r\n");
  // Makes the first server the current one, which marks its row and bars it as a target.
  stage->GatewayAddress = "10.0.0.1";
  ShowChoicePopupByKind(0, 18, "");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"甲 (※目前)", "乙"}));
  Click(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"不可「移民」至原伺服器,请重新设定"});
  EXPECT_TRUE(confirm.Question.empty());
  ShowChoicePopupByKind(0, 18, "");
  Click(1);
  EXPECT_EQ(confirm.AnswerTag, 18);
  EXPECT_EQ(Answer(true), "确定选择「乙」？");
  // Agreeing sends nothing yet: the address waits in PendingText until the password window is
  // confirmed.
  EXPECT_EQ(list.PendingText, "10.0.0.2");
  ASSERT_NE(ConfirmWindow, nullptr);
  EXPECT_EQ(ConfirmWindow->Kind, 8);
  ConfirmWindow->Password->SetText("pw");
  ConfirmWindow->DarkCode->SetText("dc");
  // The pointer is kept because the password editor is read again after the confirm.
  Tgk_DeleteRoleForm* window = ConfirmWindow;
  window->ConfirmClick();
  // Password and dark code are upper-cased and each follows its length, 2 here. The address comes
  // last, without a length.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 73, 2}) + "PW" + B({2}) + "DC" + "10.0.0.2"});
  EXPECT_TRUE(list.PendingText.empty());
  EXPECT_NE(window->Password->Text, "pw");
}

TEST_F(RewardTravelTest, MigrationCommandIsRefusedWithAPetOrInJail) {
  ServerIni("甲*10.0.0.1\r\n");
  struct Case {
    uint8_t pet;
    uint16_t map;
    const char* notice;
  };
  // The pet case uses an ordinary map and the jail cases have no pet, so each notice has a single
  // cause. The last case has neither and opens the list.
  for (const Case& c : {Case{1, 1000, "请先寄放宠物"}, Case{0, 1206, "监狱中不能移民"}, Case{0, 5202, "监狱中不能移民"},
                        Case{0, 1000, nullptr}}) {
    // Closes the list of an earlier case, so Showing reflects this command alone.
    list.CloseList();
    role.PetSelector = c.pet;
    scene.MapNumber = c.map;
    command.ExecuteCommand(8025);
    EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{}) << c.map;
    EXPECT_EQ(list.Showing, c.notice == nullptr);
  }
  EXPECT_EQ(list.Caption, "转伺服器");
}

TEST_F(RewardTravelTest, ExpellingTwoMembersSendsIdZeroAndEachName) {
  // Bob is in the scene under id 7001, yet his message below carries id 0 like that of Cid, who
  // was not added.
  AddPlayer(7001, "Bob");
  // Each member is a rank byte, a name length and the name: 3, 3, "Ann" is listed as rank 3.
  ShowChoicePopupByKind(0, 14, B({2, 3}) + "Bob" + B({3, 3}) + "Ann" + B({4, 3}) + "Cid");
  Click(0);
  EXPECT_EQ(confirm.AnswerTag, 1);
  Answer(true);
  EXPECT_EQ(scene.LastExpelledName, "Bob");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"第3位阶  Ann", "第4位阶  Cid"}));
  Click(1);
  Answer(true);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({80}) + L(0) + "Bob", B({80}) + L(0) + "Cid"}));
  EXPECT_EQ(list.Rows, std::vector<std::string>{"第3位阶  Ann"});
  Click(0);
  Answer(false);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(list.Showing) << "the list stays after a cancel";
}

}  // namespace
