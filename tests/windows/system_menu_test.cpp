// The system menu, the system and organisation commands of the command bar,
// the tips file and the command-bar lists, the name entry and the
// organisation member list.
#include <gtest/gtest.h>

#include "autopanel/tform3.h"

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <fstream>

#include "bank_fixture.h"
#include "battle/ktime.h"
#include "chars/gk_player.h"
#include "games/wyl_normalform.h"
#include "features/orgs/gk_orgmanager.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_messageform.h"
#include "ui/mir_form.h"
#include "ui/vy_textinputform.h"
#include "windows/command_lists.h"
#include "windows/gk_sysbutton.h"
#include "windows/gk_sysform.h"
#include "windows/named_windows.h"
#include "windows/world_click_callbacks.h"
#include "features/housing/mail/tev_mail.h"
#include "ui/tev_editor.h"
#include "features/housing/trade/vrn_bodygaurdhandle.h"
#include "res/item_table.h"
#include "ui/mir_textinputform.h"
#include "windows/org_name_entry.h"
#include "windows/tip_file.h"
#include "windows/wyl_store.h"

namespace {

// Each test calls a window or command directly and then checks the requests caught by Sent, the
// texts seen by Noticed, or the state left behind. The constructor points the global forms, the
// organisation table and DataDir at this object's own members. The destructor has to undo that,
// because those members die right after it.
class SystemMenuTest : public ItemServicesTest {
 protected:
  // JoinOrg writes this one id to the player, the role and the organisation table, so the three
  // agree on membership.
  static constexpr uint16_t kOwnOrg = 5;
  SystemMenuTest() {
    OptionListForm = &list;
    SharedMessageBox = &box;
    NameEntryPrompt = &entry;
    OrgTable = &orgs;
    savedDataDir_ = DataDir;
    DataDir = dir_.path().string() + "/";
    players.AddPlayer(kOwnId);
    OwnPlayer().SetName("ME");
  }
  ~SystemMenuTest() override {
    // Windows are closed and deferred work is applied while the global pointers are still set.
    // Only then are the pointers cleared.
    FreeOrgMemberList();
    if (SmallWindow != nullptr) SmallWindow->CloseForm();
    handler.ApplyDeferred();
    DataDir = savedDataDir_;
    OrgTable = nullptr;
    NameEntryPrompt = nullptr;
    SharedMessageBox = nullptr;
    OptionListForm = nullptr;
  }
  Tgk_Player& OwnPlayer() { return *players.GetById(kOwnId); }
  Tgk_Player& Player(int32_t id, const std::string& name) {
    players.AddPlayer(id);
    Tgk_Player& p = *players.GetById(id);
    p.SetName(name);
    return p;
  }
  // The own organisation "青龙" with the own character at the rank.
  void JoinOrg(int32_t rank) {
    // Membership is kept in three places: the player, the role and the organisation's member
    // entry. Rank 1 passes as head in the dissolve test, while rank 2 is refused.
    OwnPlayer().OrgId = kOwnOrg;
    role.SetOrganisationId(kOwnOrg);
    // AddOrg returns a position in the table, not the id 5, so the entry is reached through
    // GetByIndex.
    const int at = orgs.AddOrg(kOwnOrg);
    orgs.GetByIndex(at)->SetName("青龙");
    orgs.GetByIndex(at)->Members[1] = {kOwnId, rank};
  }
  void WriteData(const std::string& gamePath, const std::string& bytes) {
    const std::filesystem::path p = dir_.path() / gamePath;
    // The game paths carry a subdirectory such as dat or prlfile, and an ofstream does not create
    // one. Binary mode keeps the record bytes from being changed by newline translation.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // Runs a command of the bar after the pacing of requests let it.
  void Run(int32_t code) {
    Later(1000);
    command.ExecuteCommand(code);
  }

  TMir_Form list;
  Tgk_MessageForm box;
  Tvy_TextInputForm entry;
  Tgk_OrgManager orgs;
  TempDir dir_;
  std::string savedDataDir_;
};

// ---- the system menu ----

TEST_F(SystemMenuTest, OnlineTimeIsCountedInUnitsOf75Seconds) {
  // 49 units of 75 seconds are 3675 seconds: 1 hour, 1 minute and 15 seconds, and the seconds are
  // dropped.
  EXPECT_EQ(OnlineTimeText(49), "累计上线时间：1小时1分");
  EXPECT_EQ(OnlineTimeText(0), "累计上线时间：0小时0分");
  Tgk_SysForm menu;
  stage.OnlineTime = 49;
  menu.ShowOnlineTime();
  EXPECT_EQ(handler.ModalForm, &box);
}

TEST_F(SystemMenuTest, ThePasswordCommandIsRefusedInJail) {
  Tgk_SysForm menu;
  Own().MapNumber = 1802;
  menu.OpenPasswordChange();
  EXPECT_TRUE(Noticed("狱中不能使用任何指令"));
}

TEST_F(SystemMenuTest, TheMenuButtonsHideTheMenuFirst) {
  Tgk_SysForm menu;
  ASSERT_EQ(menu.Buttons[9]->Tag, 9);
  // The positions fit two columns of five buttons, 57 pixels a row. Button 9 is the fifth in the
  // right column, so its top is 103 + 228 = 331, and button 4 stands in the left column at 100.
  EXPECT_EQ(menu.Buttons[9]->Left, 282);
  EXPECT_EQ(menu.Buttons[9]->Top, 103 + 57 * 4);
  EXPECT_EQ(menu.Buttons[4]->Left, 100);
}

TEST_F(SystemMenuTest, LeavingAsksAndCancelKeepsEverything) {
  Tgk_SysForm menu;
  menu.AskLeaveGame();
  ASSERT_EQ(confirm.Question, "确定要离开游戏？");
  // A declined question must leave no trace: no leaving flag, no closed client and no request. The
  // second round shows that declining does not block a later attempt.
  AnswerTag(false, 0);
  EXPECT_EQ(stage.Leaving, 0);
  EXPECT_FALSE(stage.ClientClosed);
  EXPECT_TRUE(Sent(5, 1).empty());
  menu.AskLeaveGame();
  AnswerTag(true, 0);
  EXPECT_EQ(stage.Leaving, 1);
  EXPECT_TRUE(stage.ClientClosed);
  EXPECT_EQ(Sent(5, 1), (std::vector<std::string>{Bt(5)}));
}

TEST_F(SystemMenuTest, SideButtonsAreNotOfferedInBattle) {
  EXPECT_TRUE(Tgk_SysButton::Offered());
  StartFight(1);
  EXPECT_FALSE(Tgk_SysButton::Offered());
}

// ---- the tips and the lists ----

TEST(TipFileTest, TheCountIsBoundByTheRecordsPresent) {
  // The second record uses long values of 5, 40 and 255 bytes. 255 is the most a single length
  // byte can count.
  const std::vector<TipRecord> tips = {{"1", "标题", "正文"}, {"12345", std::string(40, 'a'), std::string(255, 'b')}};
  std::string bytes = TipFileBytes(tips);
  ASSERT_EQ(bytes.size(), 4 + 2 * TipRecord::kSize);
  const std::vector<TipRecord> back = ReadTipFile(bytes);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].Title, std::string(40, 'a'));
  EXPECT_EQ(back[1].Text, std::string(255, 'b'));
  // A count of 9 with two records present reads two; a cut record is left.
  bytes[2] = 9;
  EXPECT_EQ(ReadTipFile(bytes).size(), 2u);
  // One byte less leaves the second record incomplete, so only the first is read. Three bytes are
  // less than the 4-byte header and give no record at all.
  EXPECT_EQ(ReadTipFile(bytes.substr(0, bytes.size() - 1)).size(), 1u);
  EXPECT_TRUE(ReadTipFile(bytes.substr(0, 3)).empty());
  // A length byte beyond its field is cut to the field.
  bytes[4] = static_cast<char>(200);
  // Offset 4 is the first byte after the header, which is the length of the first record's Number.
  // The claimed 200 is read as 5.
  EXPECT_EQ(ReadTipFile(bytes)[0].Number.size(), 5u);
}

TEST_F(SystemMenuTest, TipsAreReadUntilTheyAreThereAndListed) {
  WriteData("dat/tip.dat", TipFileBytes({}));
  EXPECT_EQ(command.LoadTips(), 0);
  WriteData("dat/tip.dat", TipFileBytes({{"1", "系统选单", "第五个按钮"}, {"2", "空", ""}}));
  EXPECT_EQ(command.LoadTips(), 2) << "an empty tip list is read again";
  command.ShowTipsList();
  ASSERT_EQ(list.Rows.size(), 2u);
  char row[64];
  // The width 35 in the format counts bytes, not characters, so a Chinese title gets fewer blanks
  // than its visible length suggests.
  std::snprintf(row, sizeof row, "%s.%-35s", "1", "系统选单");
  EXPECT_EQ(list.Rows[0], row);
  EXPECT_FALSE(list.CloseOnChoose);
  command.ShowTip(1);
  ASSERT_NE(SmallWindow, nullptr);
  EXPECT_EQ(SmallWindow->Text, "第五个按钮");
  // A tip without text closes the open one and opens nothing.
  command.ShowTip(2);
  // The global pointer must be null at once; the test runs no ApplyDeferred in between.
  EXPECT_EQ(SmallWindow, nullptr);
}

TEST_F(SystemMenuTest, TimedEffectRowsArePaddedAndPillsCounted) {
  struct Case {
    size_t nameBytes;
    bool listed;
    size_t blanks;
  };
  // A name of 14 bytes is filled up to 16, names of 15 and 20 get no blanks, and 21 is refused.
  // The return value tells whether a row was added.
  for (const Case c : {Case{14, true, 2}, Case{15, true, 0}, Case{20, true, 0}, Case{21, false, 0}}) {
    SCOPED_TRACE(c.nameBytes);
    list.ClearRows();
    EXPECT_EQ(AddTimedEffectRow(list, std::string(c.nameBytes, 'x'), 1000), c.listed);
    if (!c.listed) continue;
    ASSERT_EQ(list.Rows.size(), 1u);
    EXPECT_EQ(list.Rows[0], std::string(c.nameBytes, 'x') + std::string(c.blanks, ' ') + "1秒");
  }
  KTime& pill = role.KillPillTimer;
  pill.Running = 1;
  pill.StartDate = KTime::NowDate();
  Later(1199000);
  // 1200 seconds are 1,200,000 ms, so after 1,199,000 ms one second is left. At exactly 1,200,000
  // the result is -1, not 0, so zero never stands for a pill that has just run out.
  EXPECT_EQ(PillRemainingMs(pill, 1200), 1000);
  Later(1000);
  EXPECT_EQ(PillRemainingMs(pill, 1200), -1);
  pill.Running = 0;
}

// ---- system commands ----

TEST_F(SystemMenuTest, TheMallBeforeItsCatalogueOnlyAsksForIt) {
  role.SyncInfo.Reset();
  Run(8014);
  EXPECT_EQ(Sent(193, 3), (std::vector<std::string>{Bt(193) + Bt(6) + Bt(2)}));
  EXPECT_EQ(MallStore, nullptr);
}

TEST_F(SystemMenuTest, AuthorisingOneselfWithdrawsTheAuthorisation) {
  Player(500, "FRIEND");
  command.AuthorizeCorpseNamed(true, "  ");
  EXPECT_TRUE(Noticed("姓名不能空白"));
  command.AuthorizeCorpseNamed(true, "NOBODY");
  EXPECT_TRUE(Noticed("此人目前不在线上"));
  command.AuthorizeCorpseNamed(true, "FRIEND");
  command.AuthorizeCorpseNamed(true, "me");
  // "me" matches the own name "ME" regardless of case and sends id 0 in place of a player id. The
  // blank and the unknown name sent nothing.
  EXPECT_EQ(Sent(37, 5), (std::vector<std::string>{Bt(37) + I(500), Bt(37) + I(0)}));
}

TEST_F(SystemMenuTest, NicknamesMustBePrintable) {
  // The blank inside the name is enough to have it refused, and no request goes out.
  command.OnNewNicknameEntered(true, "a b");
  EXPECT_TRUE(Noticed("不正确的新外号"));
  EXPECT_TRUE(Sent(16, 1).empty());
}

TEST_F(SystemMenuTest, CommandsOpenOtherWindowsByName) {
  InstallNamedWindowHooks();
  AwaitedWindows.clear();
  // The auction look-up (position 11): money above 9,999 asks by a prompt
  // of its own; "0" ends the watch, unknown names are refused.
  role.Money = 9999;
  Run(8011);
  EXPECT_TRUE(Noticed("钱不够"));
  EXPECT_EQ(LookupPrompt, nullptr);
  role.Money = 10000;
  Run(8011);
  ASSERT_NE(LookupPrompt, nullptr);
  EXPECT_EQ(LookupPrompt->ListKind, 4);
  LookupPrompt->Close();
  handler.ApplyDeferred();
  // Requests sent so far are discarded, so the check on type 148 below sees only what the watch
  // entries send.
  Drain();
  AuctionWatchEntered(true, " 0 ");
  AuctionWatchEntered(true, "NO SUCH THING");
  EXPECT_TRUE(Noticed("无此物品"));
  AuctionWatchEntered(false, "0");
  // Names are looked up among the loaded records.
  const uint16_t savedCount = ItemCount;
  ItemCount = std::max<uint16_t>(ItemCount, 20);
  AuctionWatchEntered(true, "信物");
  EXPECT_TRUE(Noticed("所查询的物品是不可拍卖的")) << "trade class 4";
  AuctionWatchEntered(true, "药");
  // Exactly two requests: word 0 from the trimmed " 0 " and 40001 from the last name. The unknown
  // name, the cancelled entry and the item that cannot be auctioned added none.
  EXPECT_EQ(Sent(148, 4), (std::vector<std::string>{Bt(148) + Bt(17) + W(0), Bt(148) + Bt(17) + W(40001)}));
  ItemCount = savedCount;
  // Customer mail (position 12): the receiver is fixed.
  Run(8012);
  {
    TTev_EditMailForm* w = EditMailWindow(MailKind::Ordinary);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ReceiverEditor->Text, "客服中心");
    EXPECT_EQ(w->ReceiverEditor->InputEnabled, 0);
    EXPECT_EQ(w->ServiceMail, 1);
    // The receiver cannot be typed into, so the focus starts at the title.
    EXPECT_EQ(handler.Focus, w->TitleEditor);
  }
  FreeMailObjects();
  // The automation panel (position 23): without the server's permission a
  // notice.
  {
    TForm3 panel;
    // The panel lives only in this block, so the global pointer must be put back before the block
    // ends or it would dangle.
    TForm3* saved = AutoPanel;
    AutoPanel = &panel;
    Run(8023);
    EXPECT_FALSE(panel.Visible);
    AutoPanel = saved;
  }
  // The portable escort menu's names reach the agency's handler.
  EXPECT_TRUE(OpenEscortService("VRN_BodyGaurdHandle.RequestJobs", 2));
  EXPECT_EQ(Sent(62, 1), (std::vector<std::string>{Bt(62)}));
  EXPECT_TRUE(OpenEscortService("VRN_BodyGaurdHandle.OpenConsignForm", 1));
  ASSERT_NE(ConsignWindow, nullptr);
  EXPECT_TRUE(ConsignWindow->Visible);
  EXPECT_FALSE(OpenEscortService("VRN_BodyGaurdHandle.Other", 1));
  FreeBodyGuardObjects();
  RemoveNamedWindowHooks();
  AwaitedWindows.clear();
}

// ---- organisation commands ----

TEST_F(SystemMenuTest, FoundingNeedsFameAndRecommendation) {
  role.Fame = 150;
  role.RecommendValue = 25;
  Run(5001);
  // The notice names the shortfall: 30 needed less 25 held is 5. At exactly 30 the name prompt
  // opens.
  EXPECT_TRUE(Noticed("举荐值尚少5"));
  role.RecommendValue = 30;
  Run(5001);
  EXPECT_EQ(prompt.Prompt, "请输入组织的名称");
}

TEST_F(SystemMenuTest, OrganisationRequestsSharePacing) {
  JoinOrg(2);
  Later(1000);
  At(200000);
  command.ExecuteCommand(5022);
  EXPECT_EQ(Sent(140, 1).size(), 1u);
  Later(1000);
  // At comes after Later and sets the tick outright, so the gap to the first request at 200000 is
  // exactly 999 ms.
  At(200999);
  command.ExecuteCommand(5021);
  EXPECT_TRUE(Sent(81, 2).empty()) << "999 ms after the last organisation request";
  Later(1000);
  // This is 1000 ms after the accepted request but only 1 ms after the refused one, so a refused
  // attempt must not restart the wait.
  At(201000);
  command.ExecuteCommand(5021);
  EXPECT_EQ(Sent(81, 2), (std::vector<std::string>{Bt(81) + Bt(2)}));
}

TEST_F(SystemMenuTest, ArrangingTheHeadquartersArmsTheWaitingCursorAndAsks) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  JoinOrg(2);
  scene.SceneKind = 6;
  Own().MapNumber = 9601;
  Later(1000);
  At(300000);
  command.ExecuteCommand(5024);
  EXPECT_EQ(cursor.Mode, 65);
  EXPECT_EQ(cursor.ClickPending, 1);
  EXPECT_EQ(Sent(147, 4), (std::vector<std::string>{Bt(147) + Bt(4) + W(9601)}));
  // The cursor is a local object, so the global pointer is cleared before it goes out of scope.
  GameCursor = nullptr;
}

TEST_F(SystemMenuTest, TheBeastFeeOpensOnlyForAnUpgradedBeast) {
  // This local stage hides the one the other tests use under the same name. GameStage points to it
  // and is cleared at the end.
  Tgk_StageCtrl stage;
  GameStage = &stage;
  const auto savedOpen = CommandHooks.OpenWindow;
  std::vector<std::string> opened;
  // The hook captures a local list by reference, so the saved hook must be restored before the
  // test returns.
  CommandHooks.OpenWindow = [&](const std::string& name) { opened.push_back(name); };
  JoinOrg(1);
  orgs.HqOwnerIds[3] = kOwnOrg;
  Run(5028);
  EXPECT_TRUE(opened.empty()) << "the beast of headquarters 3 was never upgraded";
  EXPECT_FALSE(Noticed("未拥有总坛,或未升级,不能使用此指令"));
  // The owner table and the beast table share the index 3, and the same number follows the colon
  // in the opened window's name.
  stage.HolyBeastTable[3].Line = 1;
  Run(5028);
  EXPECT_EQ(opened, std::vector<std::string>{"TInputEditForm:3"});
  CommandHooks.OpenWindow = savedOpen;
  GameStage = nullptr;
}

TEST_F(SystemMenuTest, DiplomacyComparesTrimmedAndSendsAsTyped) {
  JoinOrg(1);
  command.DeclareWarNamed(true, "   ");
  EXPECT_TRUE(Noticed("组织名字不能空白"));
  command.DeclareWarNamed(true, " 青龙 ");
  EXPECT_TRUE(Noticed("不能跟自己宣战"));
  command.DeclareWarNamed(true, "  白虎");
  // The two leading blanks travel in the request, although the comparison with the own name
  // ignores blanks around it.
  EXPECT_EQ(Sent(136, 8), (std::vector<std::string>{Bt(136) + Bt(1) + "  白虎"}));
  EXPECT_EQ(command.DiplomacyPending, 1);
  command.EndAllianceNamed(true, "青龙");
  EXPECT_TRUE(Sent(136, 8).empty());
}

TEST_F(SystemMenuTest, MergingAndDissolving) {
  JoinOrg(1);
  OrgMergeNameEntered(nullptr, true, "青龙");
  EXPECT_TRUE(Noticed("你耍我呀,自己的组织怎么合并?!"));
  EXPECT_TRUE(Sent(79, 8).empty());
  OrgMergeNameEntered(nullptr, true, "白虎");
  // Merging and dissolving share type 79; the second byte tells them apart, 4 for a merge and 2
  // for a dissolution.
  EXPECT_EQ(Sent(79, 8), (std::vector<std::string>{Bt(79) + Bt(4) + "白虎"}));
  // The dissolve password is typed masked and the editor wiped after.
  Run(5027);
  ASSERT_TRUE(prompt.PasswordEditor->Visible);
  EXPECT_FALSE(prompt.TextEditor->Visible);
  prompt.PasswordEditor->SetText("s3cret");
  prompt.OkClick();
  EXPECT_EQ(Sent(79, 8), (std::vector<std::string>{Bt(79) + Bt(2) + "s3cret"}));
  EXPECT_TRUE(prompt.PasswordEditor->Text.empty());
  // A member without the head's rank.
  orgs.GetByIndex(0)->Members[1].Rank = 2;
  // The command that just opened the password prompt is now refused, so the rank is read from the
  // organisation table on each run.
  Run(5027);
  EXPECT_TRUE(Noticed("非帮主无法使用此指令"));
}

// ---- name entry and member list ----

TEST_F(SystemMenuTest, ThePromptIsCentredByItsLength) {
  entry.ShowInput("123456789012", 0, nullptr, nullptr);
  EXPECT_EQ(entry.PromptX, 50);
  entry.ShowInput(std::string(24, 'x'), 0, nullptr, nullptr);
  // Twelve more characters move the start 32 pixels to the left, from 50 to 18.
  EXPECT_EQ(entry.PromptX, 18);
}

TEST_F(SystemMenuTest, FriendNamesAreMarkedOrLeftOut) {
  // The file opens with the count 3, low byte first. Records of 45 bytes follow, each with the
  // name's length at offset 3 and the name from offset 4.
  std::string frd = Bt(3) + Bt(0);
  for (const char* name : {"ALICE", "BOB", "CAROL"}) {
    std::string record(45, '\0');
    record[3] = static_cast<char>(std::strlen(name));
    record.replace(4, std::strlen(name), name);
    frd += record;
  }
  WriteData("prlfile/qz00000000007.frd", frd);
  Player(250, "BOB");
  Player(500, "CAROL");
  std::vector<std::string> answers;
  entry.ShowInput("名字", 0, [&](void*, bool ok, const std::string& n) { answers.push_back(ok ? n : "-"); }, nullptr);
  entry.ToggleDropDown();
  ASSERT_NE(entry.DropDown, nullptr);
  // BOB and CAROL are both among the players, but BOB with id 250 is left out and CAROL with id
  // 500 is marked. ALICE is not among them and stays unmarked. Second runs parallel to Lines.
  EXPECT_EQ(entry.DropDown->Lines, (std::vector<std::string>{"ALICE", "CAROL"}));
  EXPECT_EQ(entry.DropDown->Second, (std::vector<std::string>{"", "[上线中]"}));
  // Picking a line puts it into the editor; Enter answers as OK does.
  entry.NamePicked(1);
  entry.EnterPressed();
  entry.Cancel();
  // The picked index 1 counts in the shortened list, so it gives CAROL and not BOB, who is second
  // in the file. The "-" comes from Cancel, which also calls the callback.
  EXPECT_EQ(answers, (std::vector<std::string>{"CAROL", "-"}));
  // The handler must drop the list before it is deleted, or it would keep a pointer to freed
  // memory. The member is cleared because entry outlives this test body.
  handler.Forget(entry.DropDown);
  delete entry.DropDown;
  entry.DropDown = nullptr;
}

TEST_F(SystemMenuTest, TheMemberListShowsFourteenRows) {
  std::string payload;
  for (int i = 0; i < 20; ++i) {
    const std::string name = "M" + std::to_string(i);
    // Each record is a rank byte, a length byte and the name. M0 and M1 get rank 3, the other
    // eighteen rank 1.
    payload += Bt(i < 2 ? 3 : 1) + Bt(static_cast<int>(name.size())) + name;
  }
  // The last record claims 9 bytes of name but only 3 follow.
  ReceiveOrgMemberList(payload + Bt(2) + Bt(9) + "CUT");
  ASSERT_NE(OrgMemberListWindow, nullptr);
  Tvy_OrgMemberForm& w = *OrgMemberListWindow;
  EXPECT_EQ(w.Lines.size(), 20u) << "a cut record is left out";
  EXPECT_EQ(w.Lines[0], "第1位阶  M2") << "ordered by rank";
  EXPECT_EQ(w.Lines[19], "第3位阶  M1");
  EXPECT_EQ(w.RowsShown, 14);
  EXPECT_EQ(w.Left, 90);
  w.Thumb->Top = w.Thumb->TrackEnd;
  w.ThumbMoved();
  // With 20 lines and 14 shown, the last possible first line is 20 - 14 = 6, counted from 0.
  // Scrolling down from there must not go past it.
  EXPECT_EQ(w.FirstLine, 6) << "members 7 to 20";
  w.ScrollDown();
  EXPECT_EQ(w.FirstLine, 6);
}

}  // namespace
