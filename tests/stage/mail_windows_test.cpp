// The mail windows: the local archive, composing and its routes, the list
// and reading windows, and the friend and archived-mail pick lists.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "features/housing/mail/mail_archive.h"
#include "features/housing/mail/mail_pick_lists.h"
#include "features/housing/mail/tev_mail.h"
#include "platform/clock.h"
#include "res/gk_file.h"
#include "stage/gk_gameset.h"
#include "stage/service_message_fixture.h"
#include "support/failing_file_calls.h"
#include "support/temp_dir.h"
#include "text/gbbig5_convert.h"
#include "ui/gk_label.h"
#include "ui/tev_editor.h"
#include "ui/tev_listbox.h"
#include "ui/tev_memo.h"
#include "windows/confession_service.h"
#include "windows/gk_controlform.h"

namespace {

namespace fs = std::filesystem;

// Runs the mail windows against a temporary data folder, so the archive file is real but belongs
// to the test. Incoming mail is fed in as messages 62 (the list) and 70 (one letter); outgoing
// mail is composed in a window, sent and compared byte by byte. Sending archives the mail first,
// so a failing archive keeps the mail from leaving. There is one composing window per kind, found
// through EditMailWindow, and a sent mail empties its slot. Deferred work is run between rounds so
// that a closed window is gone before the next one opens.
class MailWindowsTest : public ServiceMessageTest {
 protected:
  // DataDir is a global prefix that file names are appended to, hence the slash at its end. Its
  // old value is kept for the destructor.
  MailWindowsTest() {
    savedDataDir = DataDir;
    DataDir = folder.path().string() + "/";
    fs::create_directories(folder.path() / "prlfile");
    GameSettings = &settings;
  }
  // The mail windows go first, while the settings they use are still set. After that the globals
  // must stop pointing at this fixture's members.
  ~MailWindowsTest() override {
    FreeMailObjects();
    handler.ApplyDeferred();
    GameSettings = nullptr;
    DataDir = savedDataDir;
  }
  // The own id 7 is written with ten digits.
  fs::path ArchivePath() const { return folder.path() / "prlfile" / "qz0000000007_mail.lst"; }
  std::string ArchiveBytes() const {
    std::ifstream in(ArchivePath(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Pads to the 30 bytes a title takes in messages and archive. The title must not be longer than
  // 30 bytes, or the subtraction wraps around.
  static std::string Padded(const std::string& title) { return title + std::string(30 - title.size(), ' '); }
  // Converts milliseconds to days, 86400000 to a day, before formatting. It reads the clock when
  // called, so it matches a mail's stamp as long as the clock shows the same time as at sending.
  std::string Stamp() const {
    return DateTimeToText(static_cast<double>(CurrentClock().Local().MsSinceOrigin()) / 86400000.0);
  }
  // A composing window of the kind with its fields typed (the memo ends its
  // last line with its own space, as typing does).
  TTev_EditMailForm* Compose(MailKind kind, const std::string& to, const std::string& title, const std::string& text) {
    TTev_EditMailForm* w = OpenEditMailWindow(kind);
    w->ReceiverEditor->SetText(to);
    w->TitleEditor->SetText(title);
    w->Memo->SetText(text + " ");
    return w;
  }
  // One entry of the mail list: name length, name, read flag, 30-byte title. Entries are joined
  // without a separator, so the length byte is what finds the next one.
  static std::string ListRecord(const std::string& sender, uint8_t read, const std::string& title) {
    return Bt(static_cast<int>(sender.size())) + sender + Bt(read) + Padded(title);
  }
  // The screen point on a row of the mail list: its mark or its text.
  WidgetPoint ListRow(int32_t row, bool mark) const {
    // A press at x + 5 hits the mark and one at x + 45 the text. Rows are 15 high and start 10
    // below the top, so row 3 is pressed at 10 + 45 + 2 = 57.
    const WidgetPoint p = ListMailWindow->MailList->ScreenPos();
    return {p.x + (mark ? 5 : 45), p.y + 10 + row * 15 + 2};
  }

  TempDir folder;
  std::string savedDataDir;
  Tgk_GameSet settings;
};

TEST_F(MailWindowsTest, ArchiveKeepsTheLastTenMailsPrivately) {
  ASSERT_TRUE(MailArchive::Append(kOwnId, Padded("t0"), "text 0"));
  // Two bytes of count and one record of 512 bytes.
  EXPECT_EQ(fs::file_size(ArchivePath()), 514u);
  struct stat st {};
  ASSERT_EQ(::stat(ArchivePath().c_str(), &st), 0);
  // The owner alone may read and write the file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  for (int i = 1; i <= 10; ++i) ASSERT_TRUE(MailArchive::Append(kOwnId, Padded("t" + std::to_string(i)), "text"));
  // Eleven mails were archived but ten are kept: 2 + 10 * 512 = 5122.
  EXPECT_EQ(fs::file_size(ArchivePath()), 5122u);
  ArchivedMails mails;
  ASSERT_TRUE(MailArchive::Load(kOwnId, mails));
  ASSERT_EQ(mails.Titles.size(), 10u);
  EXPECT_EQ(mails.Titles.front(), Padded("t1")) << "the former second mail is first";
  EXPECT_EQ(mails.Titles.back(), Padded("t10"));
  // The texts are not stored plain; they come back with one more space.
  EXPECT_EQ(ArchiveBytes().find("text"), std::string::npos);
  EXPECT_EQ(mails.Texts.back(), "text ");

  // 254 bytes keep their added space (255); a longer text is cut to 255.
  struct Case {
    size_t length;
    std::string loaded;
  } cases[] = {{254, std::string(254, 'a') + " "}, {300, std::string(255, 'a')}};
  for (const Case& c : cases) {
    // The archive is already full, so each of these pushes out the oldest mail and is itself the
    // last one.
    ASSERT_TRUE(MailArchive::Append(kOwnId, Padded("long"), std::string(c.length, 'a')));
    ASSERT_TRUE(MailArchive::Load(kOwnId, mails));
    EXPECT_EQ(mails.Texts.back(), c.loaded) << c.length;
  }
  EXPECT_EQ(MailArchive::FileName(1234), "prlfile\\qz0000001234_mail.lst");
}

TEST_F(MailWindowsTest, ArchivesShorterThanTheirCountAreNotRead) {
  const std::string record(512, '\0');
  // The two-byte count has its low byte first, so \x32\x00 is 50. A count of zero is a valid empty
  // archive, while a file too short for the count is not. Twelve whole records are read, but ten
  // mails come back.
  struct Case {
    std::string bytes;
    bool read;
    size_t mails;
  } cases[] = {
      {"", false, 0},
      {std::string("\x01", 1), false, 0},
      {std::string("\x00\x00", 2), true, 0},
      {std::string("\x32\x00", 2) + record + record + record, false, 0},  // count 50, three records
      {std::string("\x02\x00", 2) + record + record.substr(0, 100), false, 0},
      {std::string("\x02\x00", 2) + record + record, true, 2},
      {std::string("\x0c\x00", 2) + std::string(12 * 512, 'x'), true, 10},
  };
  // When decoding fails the list of mails must stay empty too, even if some whole records were
  // present.
  for (const Case& c : cases) {
    ArchivedMails mails;
    EXPECT_EQ(MailArchive::Decode(c.bytes, mails), c.read) << c.bytes.size();
    EXPECT_EQ(mails.Titles.size(), c.mails) << c.bytes.size();
  }
  // The file of the older eleven-digit name goes at the next archiving.
  const fs::path old = folder.path() / "prlfile" / "qz00000000007_mail.lst";
  std::ofstream(old) << "old";
  ASSERT_TRUE(MailArchive::Append(kOwnId, Padded("t"), "x"));
  EXPECT_FALSE(fs::exists(old));
  // An archive shorter than its count stops the archiving and the sending:
  // the mail stays in its window and the file as it was.
  std::ofstream(ArchivePath(), std::ios::binary | std::ios::trunc) << std::string("\x02\x00", 2) + record;
  const std::string before = ArchiveBytes();
  EXPECT_FALSE(MailArchive::Append(kOwnId, Padded("t"), "x"));
  // Empties the queue, so that the check after SendMail sees nothing but what sending produced.
  Drain();
  TTev_EditMailForm* w = Compose(MailKind::Ordinary, "ann", "t", "x");
  w->SendMail();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(EditMailWindow(MailKind::Ordinary), w);
  EXPECT_EQ(ArchiveBytes(), before);
  ArchivedMails mails;
  EXPECT_FALSE(MailArchive::Load(kOwnId, mails));
  w->ArchiveClick();
  EXPECT_EQ(ArchiveListWindow, nullptr) << "an unreadable archive opens no list";
}

TEST_F(MailWindowsTest, SendingBuildsReceiversAndBodyAndArchivesFirst) {
  settings.FriendNames = {"a", "b"};
  // The receiver block is a count followed by a length and a name for each receiver. In friend
  // mode every comma ends a name: "a,b,c" gives a and b, and "a,,b," gives three names with an
  // empty one in the middle. An empty field gives no receiver there, but one empty name in the
  // ordinary mode.
  struct Case {
    std::string receiver;
    bool friends;
    std::string block;
  } cases[] = {
      {"ann", false, Bt(1) + Bt(3) + "ann"},
      {"", false, Bt(1) + Bt(0)},
      {"a,b,c", true, Bt(2) + Bt(1) + "a" + Bt(1) + "b"},
      {"a,,b,", true, Bt(3) + Bt(1) + "a" + Bt(0) + Bt(1) + "b"},
      {"", true, Bt(0)},
  };
  for (const Case& c : cases) {
    Drain();
    TTev_EditMailForm* w = Compose(MailKind::Ordinary, c.receiver, "hi", "abc");
    w->FriendReceivers = c.friends ? 1 : 0;
    w->SendMail();
    EXPECT_EQ(EditMailWindow(MailKind::Ordinary), nullptr);
    // The message is 55, 255, the receivers, the 30-byte title, the text, three spaces, the time
    // and a last space. The space the memo added to the text is gone.
    EXPECT_EQ(Drain(), std::vector<std::string>{Bt(55) + Bt(255) + c.block + Padded("hi") + "abc" + "   " + Stamp() + " "})
        << c.receiver;
    handler.ApplyDeferred();
  }
  // An empty title is the default title; the memo's own line ends are left out.
  TTev_EditMailForm* w = Compose(MailKind::Ordinary, "ann", "", "");
  // The lines are set directly to control their ends: the space after "abc" and the carriage
  // return after "de" are dropped, and the text is joined to "abcde".
  w->Memo->Lines = {"abc ", "de\r"};
  w->SendMail();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(55) + Bt(255) + Bt(1) + Bt(3) + "ann" + Padded("无标题") + "abcde" + "   " +
                                              Stamp() + " "});
  ArchivedMails mails;
  ASSERT_TRUE(MailArchive::Load(kOwnId, mails));
  EXPECT_EQ(mails.Titles.back(), Padded("无标题"));
  EXPECT_EQ(mails.Texts.back(), "abcde ");

  // A mail that cannot be archived is not sent and stays in its window,
  // with a notice; the archive stays whole.
  const std::string before = ArchiveBytes();
  FailingCalls failing(0);
  // From here on the mail code works with the failing file calls. ArchiveBytes reads with a plain
  // stream, so it can still compare the file.
  SetFileCalls(&failing);
  TTev_EditMailForm* unsent = Compose(MailKind::Ordinary, "ann", "t", "x");
  unsent->SendMail();
  // Taken out again before anything else touches files; the hook points at a local object.
  SetFileCalls(nullptr);
  EXPECT_EQ(LastNotice(), "信件存档失败");
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(EditMailWindow(MailKind::Ordinary), unsent);
  EXPECT_EQ(ArchiveBytes(), before);
  // The unsent mail still holds the ordinary slot and has to be closed before the next one is
  // composed.
  unsent->CloseForm();
  handler.ApplyDeferred();
  // A text outside the GBK range stays in its window, unsent.
  handler.ApplyDeferred();
  // The literal is split because b is a hexadecimal digit: written together, \x01b would be read
  // as one escape.
  Compose(MailKind::Ordinary, "ann", "t", std::string("a\x01" "b"))->SendMail();
  EXPECT_TRUE(Drain().empty());
  EXPECT_NE(EditMailWindow(MailKind::Ordinary), nullptr);
}

TEST_F(MailWindowsTest, EachWindowSendsByItsOwnKind) {
  // Faction, organisation and service mails carry no receiver block, so their title follows the
  // command bytes directly.
  const std::string tail = Padded("t") + "x" + "   ";
  // A faction window open beside an ordinary one does not take its mail.
  TTev_EditMailForm* faction = Compose(MailKind::Faction, "", "t", "x");
  TTev_EditMailForm* ordinary = Compose(MailKind::Ordinary, "ann", "t", "x");
  TTev_EditMailForm* org = Compose(MailKind::Organisation, "", "t", "x");
  Drain();
  // All three windows are open at this point, so each sending shows that the window's own kind
  // picks the route, not the window opened first or last.
  ordinary->SendMail();
  EXPECT_EQ(Drain()[0].substr(0, 2), Bt(55) + Bt(255));
  EXPECT_EQ(EditMailWindow(MailKind::Faction), faction) << "only its own slot empties";
  EXPECT_EQ(EditMailWindow(MailKind::Organisation), org);
  faction->SendMail();
  EXPECT_EQ(Drain()[0].substr(0, 2 + tail.size()), Bt(161) + Bt(14) + tail);
  org->SendMail();
  EXPECT_EQ(Drain()[0].substr(0, 1 + tail.size()), Bt(85) + tail);
  handler.ApplyDeferred();

  // The service route: the service command, or a reply to a sender whose
  // name contains the service's.
  OpenServiceMail()->TitleEditor->SetText("t");
  EditMailWindow(MailKind::Ordinary)->Memo->SetText("x ");
  EditMailWindow(MailKind::Ordinary)->SendMail();
  EXPECT_EQ(Drain()[0].substr(0, 2 + tail.size()), Bt(199) + Bt(3) + tail);
  handler.ApplyDeferred();
  // The service name may stand anywhere in the sender's name, with text before or after it. A
  // shortened form of it does not count.
  struct Case {
    std::string sender;
    bool service;
  } cases[] = {{"客服中心", true},   {"客服中心 GM12", true}, {"我的客服中心", true},
               {"客服中心x", true}, {"客服中", false},       {"ann", false}};
  for (const Case& c : cases) EXPECT_EQ(TTev_EditMailForm::IsServiceSender(c.sender), c.service) << c.sender;
}

TEST_F(MailWindowsTest, ConfessionLettersPayUnlessTheBoardMatches) {
  const uint16_t token = 37280;
  // A new letter without the token or the money: nothing is sent.
  role.Money = 200000;
  TTev_EditMailForm* w = Compose(MailKind::Confession, "her", "情人节告白信", "x");
  w->SendMail();
  EXPECT_EQ(LastNotice(), "您的条件不符合，请参考月老的刊登告白教学。");
  EXPECT_TRUE(Drain().empty());
  handler.ApplyDeferred();
  // Makes the token a known item: slot 30 holds its record and the index leads from the id to that
  // slot. Both tables are global and are cleared at the end of the test.
  ItemTable[30].SetId(token);
  ItemTable[30].SetKind(21);
  ItemIdIndex[token] = 30;
  Give(token, 0, 0);
  // One below the price of 100000, this time with the token held.
  role.Money = 99999;
  Compose(MailKind::Confession, "her", "情人节告白信", "x")->SendMail();
  EXPECT_TRUE(Drain().empty());
  handler.ApplyDeferred();
  role.Money = 100000;
  Compose(MailKind::Confession, "her", "情人节告白信", "x")->SendMail();
  std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  // The payment goes out before the letter; its last byte is 1 for a new letter and 2 for a paid
  // reply.
  EXPECT_EQ(sent[0], Bt(49) + Bt(170) + Bt(2) + Bt(1));
  EXPECT_EQ(sent[1].substr(0, 7), Bt(55) + Bt(255) + Bt(1) + Bt(3) + "her");
  handler.ApplyDeferred();

  // A reply to a confessor whose published letter named the own character
  // goes free; any other reply pays kind 2.
  std::string record(563, '\0');
  // The published letter keeps each name behind a length byte: the confessor at 8 and 9, the
  // person addressed at 272 and 273. Each replacement has the length of what it replaces, so the
  // later offsets stay in place.
  record[8] = 3;
  record.replace(9, 3, "her");
  record[272] = 2;
  record.replace(273, 2, "me");
  record[281] = 1;
  stage.ConfessionRanking = {record};
  // The reply to "her" matches the board and sends the letter alone; the reply to "him" sends the
  // payment and then the letter.
  for (const auto& [to, pays] : {std::pair{std::string("her"), false}, {std::string("him"), true}}) {
    Compose(MailKind::Confession, to, "Re:情人节告白信", "x")->SendMail();
    sent = Drain();
    ASSERT_EQ(sent.size(), pays ? 2u : 1u) << to;
    if (pays) { EXPECT_EQ(sent[0], Bt(49) + Bt(170) + Bt(2) + Bt(2)); }
    EXPECT_EQ(sent.back().substr(0, 2), Bt(55) + Bt(255));
    handler.ApplyDeferred();
  }
  ItemIdIndex[token] = 0;
  ItemTable[30] = ItemRecord{};
}

TEST_F(MailWindowsTest, ConfessionServiceRefusesThenOpensTheLockedConfessionWindow) {
  const uint16_t token = 37280, bar = 64588;
  // The token and the bar item get slots 30 and 31 in the global tables, which are cleared again
  // at the end.
  for (const auto& [index, id] : {std::pair<int, uint16_t>{30, token}, {31, bar}}) {
    ItemTable[index].SetId(id);
    ItemTable[index].SetKind(21);
    ItemIdIndex[id] = static_cast<uint16_t>(index);
  }
  Give(token, 0, 0);
  role.Money = 100000;
  std::string own(28, '\0');
  // A sender record starts with the character's id, low byte first. The other bytes stay zero.
  own[0] = static_cast<char>(role.Id & 0xFF);
  own[1] = static_cast<char>((role.Id >> 8) & 0xFF);
  std::string other(28, '\0');
  other[0] = 99;
  // Each row breaks one condition and keeps the rest: a full board of 999 without the own entry,
  // an own entry on a short board, and money one below the price.
  struct Case {
    std::vector<std::string> list;
    uint32_t money;
    const char* refusal;
  } cases[] = {
      {std::vector<std::string>(999, other), 100000, "『告白名额已满，请等待有空的名额，再告白。』"},
      {{other, own}, 100000, "您已经告白过了"},
      {{other}, 99999, "您的条件不符合，请参考月老的刊登告白教学。"},
  };
  for (const Case& c : cases) {
    stage.ConfessionSenders = c.list;
    role.Money = c.money;
    EXPECT_EQ(ConfessionService(), nullptr) << c.refusal;
    EXPECT_EQ(LastNotice(), c.refusal);
    EXPECT_EQ(EditMailWindow(MailKind::Confession), nullptr) << c.refusal;
  }
  stage.ConfessionSenders = {other};
  role.Money = 100000;
  TTev_EditMailForm* w = ConfessionService();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w, EditMailWindow(MailKind::Confession));
  // The title is filled in and locked, while the receiver is left empty for the player.
  EXPECT_EQ(w->TitleEditor->Text, "情人节告白信");
  EXPECT_EQ(w->TitleEditor->InputEnabled, 0);
  EXPECT_TRUE(w->ReceiverEditor->Text.empty());
  // The bar item refuses as the missing token does.
  Give(bar, 0, 0);
  EXPECT_EQ(ConfessionService(), nullptr);
  EXPECT_EQ(LastNotice(), "您的条件不符合，请参考月老的刊登告白教学。");
  for (const uint16_t id : {token, bar}) ItemIdIndex[id] = 0;
  ItemTable[30] = ItemRecord{};
  ItemTable[31] = ItemRecord{};
}

TEST_F(MailWindowsTest, ListWindowShowsReadStatesDeletesMarkedRowsAndReplies) {
  Send(62, ListRecord("a", 1, "one") + ListRecord("b", 0, "two") + ListRecord("客服中心", 1, "three") +
               ListRecord("d", 1, "four") + ListRecord("e", 1, "five"));
  ASSERT_NE(ListMailWindow, nullptr);
  TTev_ListBox& list = *ListMailWindow->MailList;
  // A row shows the first 22 bytes of the padded title, three spaces and the sender.
  EXPECT_EQ(list.Lines[1], " 未读 " + Padded("two").substr(0, 22) + "   b");
  EXPECT_EQ(list.Lines[0].substr(0, 6), " 已读 ");
  EXPECT_EQ(ListMailWindow->TotalLabel->Caption, "5");
  EXPECT_EQ(ListMailWindow->UnreadLabel->Caption, "1");

  // Nothing marked: the bare request.
  Drain();
  ListMailWindow->DeleteClick();
  // Without marks the request has no row numbers, and the list keeps its five mails.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(66)});
  EXPECT_EQ(MailListHolder->Count, 5);
  // Rows count from 0, so "b" and "d" are marked.
  for (int32_t row : {1, 3}) {
    const WidgetPoint p = ListRow(row, true);
    list.MouseDown(0, p.x, p.y);
  }
  EXPECT_EQ(list.Marks[1], "1");
  ListMailWindow->DeleteClick();
  // The rows are sent with their numbers from before the deletion, 1 and 3. The client removes
  // them itself without waiting for an answer.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(66) + Bt(1) + Bt(3)});
  ASSERT_EQ(MailListHolder->Count, 3);
  EXPECT_EQ(MailListHolder->Senders, (std::vector<std::string>{"a", "客服中心", "e"}));
  EXPECT_EQ(list.Lines.size(), 3u);

  // A press on a row's text asks for the mail; reply answers its sender.
  const WidgetPoint p = ListRow(1, false);
  list.MouseDown(0, p.x, p.y);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(58) + Bt(1)});
  ListMailWindow->ReplyClick();
  TTev_EditMailForm* w = EditMailWindow(MailKind::Ordinary);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ReceiverEditor->Text, "客服中心");
  // "Re:" takes 3 of the 30 bytes of a title, so 27 bytes of the old one remain.
  EXPECT_EQ(w->TitleEditor->Text, "Re:" + Padded("three").substr(0, 27));
  EXPECT_EQ(w->ServiceMail, 1);
}

TEST_F(MailWindowsTest, ReadingWindowCleansSendersAndRepliesToConfessions) {
  // A space becomes a line end at the start or end of a name and stays as it is inside. The pair
  // \xa1\x40 is likewise changed at either end but not in the middle, and a lone lead byte gives
  // an empty name.
  struct Case {
    std::string name;
    std::string shown;
  } cases[] = {
      {" ab", "\nab"},
      {"a b", "a b"},
      {"ab ", "ab\n"},
      {"\xa1\x40xy", "\xa1\xb7xy"},
      {"xy\xa1\x40", "xy\xa1\xb7"},
      {"x\xa1\x40y", "x\xa1\x40y"},
      {"\xb0", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TTev_ReadMailForm::CleanSenderName(c.name), c.shown);

  stage.ConfessionSenders = {std::string(28, 'x')};
  const std::string title = Padded("情人节告白信");
  // The letter message holds the name with its length, then the length of title and text together:
  // 30 + 4 = 34.
  Send(70, Bt(3) + "her" + Bt(34) + title + "love");
  ASSERT_NE(ReadMailWindow, nullptr);
  Drain();
  ReadMailWindow->ReplyClick();
  EXPECT_EQ(ReadMailWindow, nullptr);
  // Replying empties the stored senders and asks for them with 49, 170, 1, so the entry set up
  // above must be gone.
  EXPECT_TRUE(stage.ConfessionSenders.empty());
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(49) + Bt(170) + Bt(1)});
  TTev_EditMailForm* w = EditMailWindow(MailKind::Confession);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->TitleEditor->Text, "Re:" + title.substr(0, 27));
  EXPECT_EQ(w->TitleEditor->Text.size(), 30u);
  EXPECT_EQ(w->ReceiverEditor->Text, "her");
  // The receiver is fixed to the confessor, so the focus goes straight to the text.
  EXPECT_EQ(w->ReceiverEditor->InputEnabled, 0);
  EXPECT_EQ(handler.Focus, w->Memo);
}

// A reply to a sender whose name contains the customer service's goes to
// the customer service, from the reading window as from the list.
TEST_F(MailWindowsTest, RepliesToASenderContainingTheServiceNameGoToTheService) {
  for (const std::string sender : {"我的客服中心", "客服中心x"}) {
    SCOPED_TRACE(sender);
    Send(70, Bt(static_cast<int>(sender.size())) + sender + Bt(34) + Padded("hi") + "text");
    ASSERT_NE(ReadMailWindow, nullptr);
    ReadMailWindow->ReplyClick();
    TTev_EditMailForm* w = EditMailWindow(MailKind::Ordinary);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ServiceMail, 1);
    // Cleared so that the reply from the list below has to set it again; that reply goes into the
    // same window, which is still open.
    w->ServiceMail = 0;
    bar.Bird->ClickState = 0;  // the list opens only while no mail window is
    Send(62, ListRecord(sender, 1, "hi"));
    ASSERT_NE(ListMailWindow, nullptr);
    ListMailWindow->MailList->Selected = 0;
    ListMailWindow->ReplyClick();
    EXPECT_EQ(w->ServiceMail, 1);
    w->ServiceMail = 0;
  }
}

TEST_F(MailWindowsTest, FriendListPicksReceiversAndScrolls) {
  // Names are removed as whole entries between commas: the "ab" inside "xaby" stays.
  EXPECT_EQ(Tqel_FriListForm::RemoveName("xaby,ab,", "ab"), "xaby,");
  EXPECT_EQ(Tqel_FriListForm::RemoveName("A,B,", "A"), "B,");
  EXPECT_EQ(Tqel_FriListForm::RemoveName("", "A"), "");

  settings.FriendNames = {"A", "B"};
  TTev_EditMailForm* w = OpenOrdinaryMail();
  w->FriendsClick();
  ASSERT_NE(FriendListWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, FriendListWindow);
  EXPECT_EQ(w->ReceiverEditor->InputEnabled, 0);
  auto click = [](int32_t row) {
    // The rows start 80 below the window's top and are 21 high; the extra 5 puts the press inside
    // the row.
    FriendListWindow->MouseDown(0, FriendListWindow->Left + 20, FriendListWindow->Top + 80 + 21 * row + 5);
  };
  click(0);
  click(1);
  EXPECT_EQ(w->ReceiverEditor->Text, "A,B,");
  // A second press on a picked friend takes the name out again.
  click(0);
  EXPECT_EQ(w->ReceiverEditor->Text, "B,");
  FriendListWindow->CloseForm();
  EXPECT_EQ(FriendListWindow, nullptr);
  EXPECT_EQ(w->FriendListOpen, 0);
  EXPECT_EQ(w->ReceiverEditor->InputEnabled, 0) << "a receiver text keeps the editor closed";
  handler.ApplyDeferred();

  settings.FriendNames.clear();
  for (int i = 0; i < 30; ++i) settings.FriendNames.push_back("f" + std::to_string(i));
  w->FriendsClick();
  EXPECT_EQ(FriendListWindow->RowsDrawn, 12);
  for (int i = 0; i < 25; ++i) FriendListWindow->ScrollDown();
  // Thirty friends with twelve rows drawn leave 30 - 12 = 18 as the last first row, so the
  // remaining seven of the 25 steps do nothing.
  EXPECT_EQ(FriendListWindow->FirstRow, 18);
  EXPECT_EQ(FriendListWindow->Thumb->Top, FriendListWindow->Thumb->TrackEnd);
}

TEST_F(MailWindowsTest, ArchiveListPutsAnArchivedTextBack) {
  for (int i = 1; i <= 5; ++i) ASSERT_TRUE(MailArchive::Append(kOwnId, Padded("t" + std::to_string(i)), "text" + std::to_string(i)));
  TTev_EditMailForm* w = OpenOrdinaryMail();
  w->ArchiveClick();
  ASSERT_NE(ArchiveListWindow, nullptr);
  EXPECT_EQ(w->ArchivedCount, 5);
  EXPECT_EQ(ArchiveListWindow->RowCount, 5);
  EXPECT_EQ(w->ArchiveListOpen, 1);
  // Rows start 70 below the top and are 20 high, so 70 + 40 + 5 falls in the third row, mail t3.
  ArchiveListWindow->MouseDown(0, ArchiveListWindow->Left + 20, ArchiveListWindow->Top + 70 + 20 * 2 + 5);
  // The text comes back with the space that archiving added.
  EXPECT_EQ(w->Memo->Lines, std::vector<std::string>{"text3 "});
  EXPECT_EQ(PickedArchiveText, "text3 ");
  EXPECT_EQ(PickedArchiveTitle, Padded("t3"));
  ArchiveListWindow->CloseForm();
  // Closing the list clears the flag in the composing window, and the button can then open a list
  // again.
  EXPECT_EQ(w->ArchiveListOpen, 0);
  handler.ApplyDeferred();
  w->ArchiveClick();
  EXPECT_NE(ArchiveListWindow, nullptr) << "the button opens a new list";
}

}  // namespace
