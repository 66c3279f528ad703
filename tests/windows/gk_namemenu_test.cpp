// The channel settings window, the name menu with the refused-listener and
// friend list files, friend presence, and spar invitations with their
// waiting box.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <iterator>

#include "chat_fixture.h"
#include "games/casino/mir_casino.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "ui/gk_editor.h"
#include "ui/mir_textinputform.h"
#include "platform/input_map.h"
#include "windows/gk_channelform.h"
#include "windows/mir_notepop.h"
#include "windows/spar_request.h"

namespace {

namespace fs = std::filesystem;

// Reads the bytes untranslated, so line ends and zero bytes compare exactly. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// Replaces the whole file. The temporary stream closes at the end of the statement, so the bytes
// are on hand for the code under test right after the call.
void WriteFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// ---- channel settings window ----

class ChannelFormTest : public ChatWorld {};

// Open copies the settings into the form's own switches, clicks change that copy, and OK writes it
// back and sends it. Cancel needs no undo, as the next Open copies the settings again.
TEST_F(ChannelFormTest, OkStoresAndSendsCancelDropsTheChanges) {
  settings.ChannelSwitches.fill(1);
  Tgk_ChannelForm form;
  form.Open();
  form.OkClick();
  std::string expected("\x2A");
  // The braces build a string of two characters, the switch number and the state 1. The whole
  // message is the leading byte and 13 such pairs, 27 bytes.
  for (int n = 1; n <= 13; ++n) expected += std::string{static_cast<char>(n), 1};
  // Sent hands over the messages gathered since its last call, which is why it can be expected to
  // be empty further down.
  EXPECT_EQ(Sent(), std::vector<std::string>{expected});

  // A flip left with Cancel changes neither the settings nor the server.
  form.MouseDown(0, form.Left + 20, form.Top + 25);
  EXPECT_EQ(form.Switches[0], 0);
  form.CancelButton->MouseDown(0, 0, 0);
  form.Open();
  EXPECT_EQ(form.Switches[0], 1);
  EXPECT_EQ(settings.ChannelSwitches[0], 1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ChannelFormTest, ClickBoxesFlipTheirSwitches) {
  // Two columns, with rows 20 pixels apart. The left boxes take x 20 to 115 and the right ones 130
  // to 225; 19 and 116 fall outside. The row at 105 starts with switch 10, not 9, so a number
  // cannot be worked out from row and column alone.
  const struct {
    int32_t x, y;
    int switchNumber;  // 0: none
  } cases[] = {
      {20, 25, 1},  {115, 40, 1},  {116, 25, 0},  {19, 25, 0},   {130, 25, 2}, {20, 45, 3},
      {20, 105, 9 + 1}, {130, 105, 11}, {130, 125, 13}, {225, 125, 13}, {20, 145, 0},
  };
  for (const auto& c : cases) {
    // A new form for each point, with all switches on, so that exactly one zero may appear and
    // flips do not add up.
    Tgk_ChannelForm form;
    form.Switches.fill(1);
    form.MouseDown(0, form.Left + c.x, form.Top + c.y);
    for (int n = 1; n <= 13; ++n)
      EXPECT_EQ(form.Switches[static_cast<size_t>(n - 1)], n == c.switchNumber ? 0 : 1) << c.x << "," << c.y;
  }
  EXPECT_EQ(Tgk_ChannelForm::ItemLabel(10, false), "情话绵绵 关");
  EXPECT_EQ(Tgk_ChannelForm::ItemLabel(10, true), "情话绵绵 开");
  EXPECT_EQ(Tgk_ChannelForm::ItemLabel(1, false), "千里传音 关");
}

// ---- name menu and list files ----

class NameMenuTest : public ChatWorld {
 protected:
  // The ids lie on both sides of 300, the limit for befriending: 250 is refused there, 7001 and
  // 7002 are accepted.
  NameMenuTest() {
    AddPlayer(250, "Low");
    AddPlayer(7001, "Pal");
    AddPlayer(7002, "Bob");
  }
  // The name menu as opened on a row of the sender.
  void OpenOn(int32_t sender) {
    // The text names Pal whatever the sender. The menu goes by the sender id set below, so opening
    // it on 250 refuses Low and not Pal.
    log->AddChatLine("Pal: hello", 1, sender);
    log->MenuRow = log->RowCount() - 1;
    log->MenuSenderId = sender;
  }
  // The refused list pads the own id to ten digits, the friend list to eleven. The old text files
  // follow the same pattern, so the number of zeros tells which list a .txt belongs to.
  fs::path Stp() const { return Prl("qz0000005000.stp"); }
  fs::path Frd() const { return Prl("qz00000005000.frd"); }
};

TEST_F(NameMenuTest, RefusingWritesTheRecordsAndMigratesTheOldText) {
  OpenOn(250);
  log->NameMenu->RunEntry(1);
  const std::string first = ReadFile(Stp());
  ASSERT_EQ(first.size(), 23u) << "count and one 21-byte record";
  // Count 1 in two bytes, id 250 (0xFA) in four bytes with the low byte first, then the name's
  // length 3 and the name. The length 10 is given because the literal contains zero bytes.
  EXPECT_EQ(first.substr(0, 10), std::string("\x01\x00\xFA\x00\x00\x00\x03Low", 10));
  EXPECT_EQ(settings.BlockList, std::vector<std::string>{"250"});
  // Refusing the same player again gives a notice and adds no second entry.
  log->NameMenu->RunEntry(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"已经设定过"});

  // Two old text entries and a third refusal: three records, text deleted.
  fs::remove(Stp());
  // The old format has one id*name per line. The empty line and the spaces around the second entry
  // must not count as damage.
  WriteFile(Prl("qz0000005000.txt"), "11*one\r\n\r\n 12*two \r\n");
  OpenOn(7002);
  log->NameMenu->RunEntry(1);
  std::vector<Tgk_GameSet::RefusedEntry> list;
  ASSERT_TRUE(Tgk_GameSet::DecodeRefusedList(ReadFile(Stp()), list));
  // Player 250, refused earlier, is not among the three: the list is rebuilt from the file on
  // disk, not from what the session held.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Id, 11);
  EXPECT_EQ(list[1].Name, "two");
  EXPECT_EQ(list[2].Name, "Bob");
  EXPECT_FALSE(fs::exists(Prl("qz0000005000.txt")));

  // A damaged old text: the notice, the entries before the damage kept.
  fs::remove(Stp());
  WriteFile(Prl("qz0000005000.txt"), "11*one\r\nnot a number*x\r\n");
  OpenOn(7001);
  log->NameMenu->RunEntry(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"读档不完整"});
  // The entry before the damaged line survives and the new refusal is added after it.
  EXPECT_EQ(settings.BlockList, (std::vector<std::string>{"11", "7001"}));
}

TEST_F(NameMenuTest, BefriendingWritesTheFriendFile) {
  OpenOn(250);
  log->NameMenu->RunEntry(2);
  EXPECT_FALSE(fs::exists(Frd())) << "ids up to 300 are not befriended";
  // An old friend text is deleted once the new file is written. Its line is not taken over: the
  // count read below is 1.
  WriteFile(Prl("qz00000005000.txt"), "old\r\n");
  OpenOn(7001);
  log->NameMenu->RunEntry(2);
  EXPECT_FALSE(fs::exists(Prl("qz00000005000.txt")));
  const std::string b = ReadFile(Frd());
  // Two bytes of count and one record of 45: a three-byte group field, a 17-byte name field, the
  // id and 21 further bytes.
  ASSERT_EQ(b.size(), 47u);
  EXPECT_EQ(b.substr(0, 9), std::string("\x01\x00\x02__\x03Pal", 9));
  // The id in four bytes, low byte first: 0x1B59 is 7001.
  EXPECT_EQ(b.substr(22, 4), std::string("\x59\x1B\x00\x00", 4));
  EXPECT_EQ(b.substr(26), std::string(21, '\0'));
  log->NameMenu->RunEntry(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"已经设定过"});
  // Read back at the next login.
  Tgk_GameSet again;
  // A fresh settings object, so the names can come from nowhere but the file.
  again.LoadFriendList(kOwnId);
  EXPECT_EQ(again.FriendNames, std::vector<std::string>{"Pal"});
  EXPECT_EQ(again.FriendIds, std::vector<std::string>{"7001"});
}

TEST_F(NameMenuTest, AFailedWriteIsNotToldAndTheListHoldsForTheSession) {
  // A folder cannot be opened as a file for writing, so both saves fail without changing any
  // access rights.
  fs::create_directories(Stp());  // a folder where the file should go
  fs::create_directories(Frd());
  OpenOn(7001);
  log->NameMenu->RunEntry(1);
  log->NameMenu->RunEntry(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{});
  EXPECT_EQ(settings.BlockList, std::vector<std::string>{"7001"}) << "kept for this session";
  EXPECT_EQ(settings.FriendNames, std::vector<std::string>{"Pal"});
}

TEST_F(NameMenuTest, CursorModesAndSendersLimitTheEntries) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  cursor.Mode = 1;
  // SDL's clipboard functions need the video subsystem, which this test starts and shuts down
  // itself.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  ASSERT_TRUE(SetClipboardTextGbk("before"));
  OpenOn(7001);
  log->NameMenu->RunEntry(5);
  EXPECT_EQ(ClipboardTextGbk(), "before") << "copy does nothing in a cursor mode";
  // The cursor mode blocks copying but not befriending, so entry 2 still works here.
  log->NameMenu->RunEntry(2);
  EXPECT_EQ(settings.FriendNames, std::vector<std::string>{"Pal"});
  cursor.Mode = 0;
  log->NameMenu->RunEntry(5);
  EXPECT_EQ(ClipboardTextGbk(), "Pal: hello");
  SetClipboardTextGbk("");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  OpenOn(-1);
  log->NameMenu->RunEntry(1);
  EXPECT_FALSE(fs::exists(Stp())) << "system rows have no sender";
  // The entries are picked by their rectangles.
  TMir_NotePop& menu = *log->NameMenu;
  // The entries are 18 pixels apart: the point for entry 5 lies at 90 + 11 = 101. Horizontally 7
  // and 86 still hit, 87 gives 0 for no entry.
  EXPECT_EQ(menu.EntryAt(menu.Left + 7, menu.Top + 12), 1);
  EXPECT_EQ(menu.EntryAt(menu.Left + 86, menu.Top + 18 * 5 + 11), 5);
  EXPECT_EQ(menu.EntryAt(menu.Left + 87, menu.Top + 12), 0);
}

TEST_F(NameMenuTest, FriendPresenceNotices) {
  AddPlayer(150, "Old");
  // Friends are known by name: the id from the server is looked up among the known players and
  // that name is searched here. Old is listed too, so its silence comes from its id, 150.
  settings.FriendNames = {"Pal", "Old"};
  log->NotifyFriendOnline(7001, 1);
  log->NotifyFriendOnline(7001, 2);
  log->NotifyFriendOnline(150, 1);   // ids 100..300 are ignored
  log->NotifyFriendOnline(7002, 1);  // not a friend
  log->NotifyFriendOnline(9999, 1);  // unknown
  EXPECT_EQ(Notices(), (std::vector<std::string>{"好友：Pal  上线罗！", "好友：Pal  下线罗！"}));
}

TEST_F(NameMenuTest, AFriendLeavingTheKnownPlayersIsToldOffline) {
  settings.FriendNames = {"Pal"};
  roster.RemovePlayer(7002);  // not a friend
  // Removal itself gives the offline notice, so the name has to be taken before the player is
  // gone. The second removal finds nobody and stays silent.
  roster.RemovePlayer(7001);
  roster.RemovePlayer(7001);  // no longer known: nothing
  EXPECT_EQ(Notices(), std::vector<std::string>{"好友：Pal  下线罗！"});
  EXPECT_EQ(roster.IndexOfId(7001), -1);
}

// ---- spar ----

class SparTest : public NameMenuTest {};

TEST_F(SparTest, InvitationByNameChecksInOrder) {
  Tgk_Man* merchant = AddPlayer(7100, "Shop", true);
  // Profession 140 counts as a merchant, and so does 12 in the cursor test below.
  merchant->SetProfession(140);
  const struct {
    std::string name;
    std::vector<std::string> notices;
  } cases[] = {
      {"", {"姓名不可为空白"}},
      {"ghost", {"输入名称错误或玩家不在线上"}},
      {"ME", {"切磋对象不能是自己"}},
      {"Shop", {"无法与商人进行切磋"}},
  };
  for (const auto& c : cases) {
    SparInviteByName(nullptr, true, c.name);
    EXPECT_EQ(Notices(), c.notices) << c.name;
  }
  // The false answer stands for a prompt closed without OK: even a valid name sends nothing.
  SparInviteByName(nullptr, false, "pal");
  EXPECT_TRUE(Sent().empty());
  // Another case finds the player; the single request and its box.
  SparInviteByName(nullptr, true, "pAL");
  // Bytes 155 and 20, then the id 7001 with its low byte first. A group request has 23 as its
  // second byte, and the withdrawals have 22 for one player and 25 for a group.
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x14\x59\x1B\x00\x00", 6)});
  EXPECT_TRUE(stage->AwaitingSparringReply);
  // The tag decides which withdrawal the box sends when it closes: 0 for a single request, 1 for a
  // group, 2 for the card duel.
  EXPECT_EQ(box->AnswerTag, 0);
  EXPECT_EQ(box->Seconds, 60);
  EXPECT_EQ(box->Question, "等待对方回应中");
  EXPECT_FALSE(box->OkButton->Visible);
  EXPECT_EQ(box->CancelButton->Left, 70);
}

TEST_F(SparTest, GroupLeadersInviteAsAGroup) {
  // Slots owns the group and OwnGroup merely points into it.
  groups.Slots[0] = std::make_unique<Tgk_Group>();
  groups.OwnGroup = groups.Slots[0].get();
  groups.OwnGroup->LeaderId = 1;
  SparInviteByName(nullptr, true, "Pal");
  EXPECT_EQ(Notices(), std::vector<std::string>{"你不是队长"});
  groups.OwnGroup->LeaderId = kOwnId;
  SparInviteByName(nullptr, true, "Pal");
  // Leadership is checked before the head count. A leader with an empty member list is still
  // refused; one member is enough.
  EXPECT_EQ(Notices(), std::vector<std::string>{"人数不对"});
  EXPECT_TRUE(Sent().empty());
  groups.OwnGroup->Members = {5001};
  SparInviteByName(nullptr, true, "Pal");
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x17\x59\x1B\x00\x00", 6)});
  EXPECT_EQ(box->AnswerTag, 1);
  EXPECT_EQ(box->CancelButton->Left, 100);
  box->CancelClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x19", 2)});
}

// Two maps refuse with different notices and send nothing. Map 2807 lets the request through and
// changes the question to mention the card it costs.
TEST_F(SparTest, TheNameMenuInvitationRefusesSpecialMaps) {
  OpenOn(7001);
  scene.MapNumber = 1742;
  log->NameMenu->RunEntry(4);
  EXPECT_EQ(Notices(), std::vector<std::string>{"特殊场景不能使用此指令"});
  scene.MapNumber = 6461;
  log->NameMenu->RunEntry(4);
  EXPECT_EQ(Notices(), std::vector<std::string>{"此场景不能使用此指令"});
  EXPECT_TRUE(Sent().empty());
  scene.MapNumber = 2807;
  log->NameMenu->RunEntry(4);
  EXPECT_EQ(box->Question, "等待对方回应中，需扣除一张生死帖");
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x14\x59\x1B\x00\x00", 6)});
}

TEST_F(SparTest, EveryCloseOfTheWaitingBoxWithdrawsTheRequest) {
  // Cancel and time-out send the withdrawal of the box's tag.
  SparInviteByName(nullptr, true, "Pal");
  // Drops the request itself, so that the next check sees the withdrawal alone.
  Sent();
  box->CancelClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x16", 2)});
  EXPECT_FALSE(stage->AwaitingSparringReply);

  SparInviteByName(nullptr, true, "Pal");
  Sent();
  box->Visible = 1;
  // Just past the box's 60 seconds. The many frames drawn below also show that the time-out sends
  // its withdrawal once and not again on later frames.
  FrameNow += 61000;
  Surface screen(800, 600);
  handler.Target = &screen;
  for (int frame = 0; frame < 70; ++frame) {
    box->Render(handler);
    FrameNow += 20;
  }
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x16", 2)}) << "the 60 seconds ran out";

  // The answer arriving (or the spar battle starting) presses Cancel, which
  // withdraws too: a group request with 155/25.
  groups.Slots[0] = std::make_unique<Tgk_Group>();
  groups.OwnGroup = groups.Slots[0].get();
  groups.OwnGroup->LeaderId = kOwnId;
  groups.OwnGroup->Members = {5001};
  SparInviteByName(nullptr, true, "Pal");
  Sent();
  box->Visible = 1;
  EndSparWait();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x19", 2)});
  EXPECT_FALSE(stage->AwaitingSparringReply);
  // Leaving the group makes the following requests single ones again.
  groups.OwnGroup = nullptr;

  // The box that says the life-and-death card is missing sent nothing, but
  // it is a solo box: its close sends the solo withdrawal.
  scene.MapNumber = 2807;
  SparTargetPicked(*men.GetByIndex(men.AddMan(7001)));
  EXPECT_EQ(box->Question, "没有生死帖，无法进行生死擂台赛");
  EXPECT_TRUE(Sent().empty());
  box->CancelClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x16", 2)});

  // The card duel's box withdraws with the duel answer.
  SparWaitReply(nullptr, false, 2);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // A char may be signed, so the byte is converted before it is compared with 193.
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 193);
  // A true answer closes the wait without a withdrawal.
  SparWaitReply(nullptr, true, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SparTest, TheModeChoiceArmsTheCursorOrAsksTheName) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  // A tag left over from a card duel; choosing a mode has to reset it to 0, or the next request
  // would be taken for a duel.
  command.PendingTag = 2;
  SparModeChosen(nullptr, 1);
  EXPECT_EQ(cursor.Mode, 1);
  EXPECT_EQ(command.PendingTag, 0);
  EXPECT_TRUE(static_cast<bool>(cursor.ClickAction));
  cursor.FireClickAction(0, 0, 0, 0);  // a click on no character sends nothing
  EXPECT_TRUE(Sent().empty());

  // Row 2: the friend look-up prompt, 16 bytes at most and no half
  // character at its end.
  SparModeChosen(nullptr, 2);
  ASSERT_NE(LookupPrompt, nullptr);
  EXPECT_EQ(LookupPrompt->ListKind, 2);
  EXPECT_EQ(LookupPrompt->Prompt, "请输入对方姓名");
  Tgk_Editor& editor = *LookupPrompt->Editor;
  // Fifteen bytes, one short of the limit. The next two form a single GBK character that would
  // need bytes 16 and 17, so neither of them may stay in the text.
  for (char c : std::string("abcdefghijklmno")) editor.CharInput(static_cast<uint8_t>(c));
  editor.CharInput(0xD6);
  editor.CharInput(0xD0);
  EXPECT_EQ(editor.Text, "abcdefghijklmno");
  editor.SetText("pAL");
  LookupPrompt->OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x14\x59\x1B\x00\x00", 6)});
  // Closing the prompt is deferred, so LookupPrompt is checked after the handler has carried out
  // the waiting work.
  handler.ApplyDeferred();
  EXPECT_EQ(LookupPrompt, nullptr);
}

TEST_F(SparTest, TheCursorPickTakesTheClickedCharacter) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  Tgk_Man* pal = AddPlayer(7001, "Pal", true);
  Tgk_Man* shop = AddPlayer(7100, "Shop", true);
  shop->SetProfession(12);

  // Clicking oneself is ignored without a notice: the one notice below comes from the merchant.
  SparTargetPicked(men.OwnCharacter());
  SparTargetPicked(*shop);
  EXPECT_EQ(Notices(), std::vector<std::string>{"无法与商人进行切磋"});
  EXPECT_TRUE(Sent().empty());

  SparTargetPicked(*pal);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x14\x59\x1B\x00\x00", 6)});
  EXPECT_EQ(box->Question, "等待对方回应中");
  EXPECT_TRUE(stage->AwaitingSparringReply);
  // Reset by hand, so that the later check on this flag shows that the refusal did not set it.
  stage->AwaitingSparringReply = 0;

  // Map 2807 alone: the life-and-death card on page 3 pays for it.
  scene.MapNumber = 2807;
  SparTargetPicked(*pal);
  EXPECT_EQ(box->Question, "没有生死帖，无法进行生死擂台赛");
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(stage->AwaitingSparringReply);
  // Index 2 is page 3. Length has to cover the entry as well, otherwise the page would still count
  // as empty.
  role.Pages[2].Entries[0].ItemId = 37840;
  role.Pages[2].Length = 1;
  SparTargetPicked(*pal);
  EXPECT_EQ(box->Question, "等待对方回应中，需扣除一张生死帖");
  EXPECT_EQ(Sent().size(), 1u);

  // The spar card (cursor mode 105): the card challenge with box tag 2,
  // refused for a group.
  cursor.Mode = 105;
  SparTargetPicked(*pal);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 193);
  EXPECT_EQ(box->AnswerTag, 2);
  EXPECT_EQ(command.PendingTag, 2);
  groups.Slots[0] = std::make_unique<Tgk_Group>();
  groups.OwnGroup = groups.Slots[0].get();
  // Belonging to a group is enough for the refusal, even one without members; no duel message goes
  // out.
  SparTargetPicked(*pal);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SparTest, TheNameMenuInvitationWaitsForTheLobbyAndTheRaceMenu) {
  OpenOn(7001);
  TMir_Casino lobby;
  // The lobby blocks the invitation by existing, the small race menu by being visible. Both do so
  // without a notice.
  CasinoLobby = &lobby;
  log->NameMenu->RunEntry(4);
  CasinoLobby = nullptr;
  EXPECT_TRUE(Sent().empty());
  TWyl_SmallMenu small;
  small.Visible = 1;
  SharkSmallMenu = &small;
  log->NameMenu->RunEntry(4);
  SharkSmallMenu = nullptr;
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
  // The same row and the same entry work once both are gone, so nothing but the two menus held the
  // request back.
  log->NameMenu->RunEntry(4);
  EXPECT_EQ(Sent().size(), 1u);
}

}  // namespace
