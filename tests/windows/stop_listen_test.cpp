// The list window of refused listeners, friends and refused mail senders:
// its files, its additions and removals, the refused-mail requests and
// answers, and scrolling.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "chat_fixture.h"
#include "features/family/family_windows.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends and zero bytes as they are on disk, which the byte comparisons need.
// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// next line runs. An existing file is replaced.
void WriteBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// Writes the low byte first: 4321 is 0x10E1 and becomes E1 10 00 00. The cast to unsigned keeps
// the shifts well defined for a negative id.
std::string Le32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}
// Builds a length byte, the text and zeros up to n, so n + 1 bytes: "Pal" with n = 16 gives 3, the
// letters and 13 zeros. The text must not be longer than n, or the unsigned subtraction wraps
// round and the padding string throws.
std::string Field(const std::string& text, size_t n) {
  return std::string(1, static_cast<char>(text.size())) + text + std::string(n - text.size(), '\0');
}
// A refused record takes 4 + 17 = 21 bytes.
std::string RefusedRecord(int32_t id, const std::string& name) { return Le32(id) + Field(name, 16); }
// A friend record takes 3 + 17 + 4 + 21 = 45 bytes, the size that AddingByName counts with. A mark
// may have at most two bytes.
std::string FriendRecord(const std::string& mark, const std::string& name, int32_t id) {
  return Field(mark, 2) + Field(name, 16) + Le32(id) + std::string(21, '\0');
}
// The names follow each other with a length byte before each and no count in front, so the end of
// the data ends the list.
std::string Names(std::initializer_list<const char*> names) {
  std::string s;
  for (const char* n : names) s += std::string(1, static_cast<char>(std::string(n).size())) + n;
  return s;
}

// The shared confirm box and text prompt point at members here, so tests can answer the window's
// questions directly.
class StopListenTest : public ChatWorld {
 protected:
  StopListenTest() {
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
  }
  // The windows close while the two shared forms still exist. The pointers are then cleared
  // because the members they name are destroyed after this body.
  ~StopListenTest() override {
    CloseFamilyWindows();
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
  }
  // StopListenWindow owns the window and the result is a plain pointer, which must not be used
  // after CloseList has emptied the owner. Kinds 1 and 2 read their list from a file; kind 3 takes
  // it from data.
  TMir_StopListen* Show(uint8_t kind, const std::string& data = std::string()) {
    TMir_StopListen* w = MakeFamilyWindow(StopListenWindow);
    w->ShowList(kind, data);
    return w;
  }
  // This name has ten digits and the friend file's eleven, so the two cannot be built from one
  // pattern.
  std::string Stp() const { return Prl("qz0000005000.stp").string(); }
  std::string Frd() const { return Prl("qz00000005000.frd").string(); }

  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;
};

// An unchanged list must be written back exactly as it was read, including a two-byte mark and
// names in two-byte characters. Ids are numbers in the file but decimal strings in the window and
// the settings.
TEST_F(StopListenTest, ListFilesRoundTripByteForByte) {
  const std::string stp = Le16(2) + RefusedRecord(901, "Rude") + RefusedRecord(902, "粗鲁人");
  const std::string frd = Le16(2) + FriendRecord("__", "Pal", 0) + FriendRecord("“", "老友", 4321);
  WriteBytes(Stp(), stp);
  WriteBytes(Frd(), frd);
  TMir_StopListen* w = Show(1);
  EXPECT_EQ(w->EntryCount, 2);
  EXPECT_EQ(w->Ids, (std::vector<std::string>{"901", "902"}));
  w->CloseList();
  EXPECT_EQ(StopListenWindow, nullptr);
  EXPECT_EQ(ReadBytes(Stp()), stp);
  // Closing also hands the ids to the settings. The friend list does the same below, and an entry
  // with no known id goes in as "0".
  EXPECT_EQ(settings.BlockList, (std::vector<std::string>{"901", "902"}));
  w = Show(2);
  EXPECT_EQ(w->FriendMarks, (std::vector<std::string>{"__", "“"}));
  w->CloseList();
  EXPECT_EQ(ReadBytes(Frd()), frd);
  EXPECT_EQ(settings.FriendIds, (std::vector<std::string>{"0", "4321"}));
}

TEST_F(StopListenTest, AddingByName) {
  AddPlayer(300, "Guide");
  AddPlayer(777, "Rude");
  TMir_StopListen* w = Show(2);
  // Blanks round the name are dropped. A friend who is not online is still accepted, with id 0,
  // whereas the refused list further down turns such a name away.
  w->NameEntered(true, "  Offline  ");
  ASSERT_EQ(w->FriendNames, std::vector<std::string>{"Offline"});
  EXPECT_EQ(w->FriendIds[0], "0");
  EXPECT_EQ(w->FriendMarks[0], "__");
  w->NameEntered(true, "Guide");
  EXPECT_EQ(w->EntryCount, 1) << "an online id of 300 adds nothing";
  EXPECT_TRUE(Notices().empty());
  // Names are compared without regard to case, so this counts as the "Offline" entered before.
  w->NameEntered(true, "OFFLINE");
  w->NameEntered(true, "   ");
  EXPECT_EQ(Notices(), (std::vector<std::string>{"已经设定过", "姓名不能空白"}));
  // Twenty letters are cut to sixteen, the room that the record has for a name.
  w->NameEntered(true, "ThisNameIsFarTooLong");
  EXPECT_EQ(w->FriendNames.back(), "ThisNameIsFarToo");
  // The mark cell toggles; twice is back to "__".
  w->MouseDown(0, w->Left + 5, w->Top + 82);
  EXPECT_EQ(w->FriendMarks[0], "“");
  w->MouseDown(0, w->Left + 5, w->Top + 82);
  EXPECT_EQ(w->FriendMarks[0], "__");
  w->CloseList();
  const std::string frd = ReadBytes(Frd());
  // Two bytes of count and two records of 45 make 92 bytes: "Offline" and the cut name.
  ASSERT_EQ(frd.size(), 2u + 2 * 45);
  EXPECT_EQ(frd.substr(2, 45), FriendRecord("__", "Offline", 0));

  w = Show(1);
  w->NameEntered(true, "Nobody");
  w->NameEntered(true, "Rude");
  w->NameEntered(true, "rUDE");
  EXPECT_EQ(Notices(), (std::vector<std::string>{"此人目前不在线上", "已经设定过"}));
  // The refused list keeps the id of the online player, 777, found through the name.
  EXPECT_EQ(w->Ids, std::vector<std::string>{"777"});
  EXPECT_EQ(settings.BlockList, std::vector<std::string>{"777"}) << "hidden at once";
  // Picking the own character adds nothing.
  AddPlayer(kOwnId, "Me");
  w->CharacterPicked(kOwnId);
  EXPECT_EQ(w->EntryCount, 1);
}

TEST_F(StopListenTest, RemovingAskSelectedAndTheAnswerDeletes) {
  WriteBytes(Stp(), Le16(2) + RefusedRecord(1, "A") + RefusedRecord(2, "B"));
  TMir_StopListen* w = Show(1);
  // Rows start 80 below the top and are 21 high, so this lands 3 pixels inside the second row,
  // index 1.
  w->MouseDown(0, w->Left + 40, w->Top + 80 + 21 + 3);
  EXPECT_EQ(w->Selected, 1);
  EXPECT_EQ(confirm.Question, "确定要移除「B」");
  confirm.OkClick();
  EXPECT_EQ(w->Names, std::vector<std::string>{"A"});
  EXPECT_EQ(handler.ModalForm, w);
}

// The mail list changes on the server's answer, not on the request. In a 190/5 message the next
// byte tells an addition (1) from a removal (2), and the last one is 1 for accepted and 0 for
// refused.
TEST_F(StopListenTest, RefusedMailGoesThroughTheServer) {
  // 190/4 opens the window with the server's two names.
  stage->DispatchMessage(190, std::string(1, '\x04') + Names({"Spam", "Junk"}));
  ASSERT_NE(StopListenWindow, nullptr);
  TMir_StopListen* w = StopListenWindow.get();
  EXPECT_EQ(w->Kind, 3);
  EXPECT_EQ(w->Names, (std::vector<std::string>{"Spam", "Junk"}));
  stage->DispatchMessage(190, std::string(1, '\x04') + Names({"Other"}));
  EXPECT_EQ(w->EntryCount, 2) << "ignored while open";
  w->MailNameEntered(true, "Flood");
  // The literal is split because F is a hex digit and would otherwise be read as part of the \x04
  // escape.
  EXPECT_EQ(Sent(), std::vector<std::string>{"\xA3\x04"
                                             "Flood"});
  EXPECT_EQ(w->EntryCount, 2) << "the list waits for the answer";
  stage->DispatchMessage(190, std::string("\x05\x01\x01", 3));
  EXPECT_EQ(w->Names.back(), "Flood");
  EXPECT_EQ(command.PendingMailName, "");
  // A removal answered with a refusal keeps the entry and says so.
  w->Selected = 0;
  w->MailRemoveConfirmed(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{"\xA3\x05Spam"});
  // The length is passed because the message ends in a zero byte, where a plain literal would stop
  // short.
  stage->DispatchMessage(190, std::string("\x05\x02\x00", 3));
  EXPECT_EQ(Notices(), std::vector<std::string>{"新增失败"}) << "the add's text, for a refused removal too";
  EXPECT_EQ(w->EntryCount, 3);
  // No new request went out after the refusal, so the window must still know which entry the
  // removal was for.
  stage->DispatchMessage(190, std::string("\x05\x02\x01", 3));
  EXPECT_EQ(w->Names, (std::vector<std::string>{"Junk", "Flood"}));
  w->CloseList();
  EXPECT_EQ(command.PendingMailIndex, -1);

  // Thirty names: both labels refuse, no prompt opens.
  std::string thirty;
  for (int i = 0; i < 30; ++i) thirty += Names({"n"});
  w = Show(3, thirty);
  // Cleared first, so that a prompt opened by either label would show up in the last check.
  prompt.Visible = 0;
  w->MouseDown(0, w->Left + 50, w->Top + 55);
  w->MouseDown(0, w->Left + 150, w->Top + 55);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"设定人数已满", "设定人数已满"}));
  EXPECT_FALSE(prompt.Visible);
}

// The old text holds names alone, with either kind of line end. Blank lines are skipped, "Known"
// gets the online id 555 and "Stranger" gets 0. "Staff" with id 12 is left out, and so is a name
// of 17 letters, which is not cut the way a typed one is.
TEST_F(StopListenTest, OldTextIsReadOnceAndDeletedAtClose) {
  AddPlayer(555, "Known");
  AddPlayer(12, "Staff");
  WriteBytes(Prl("qz00000005000.txt"), "Known\r\n\r\nStaff\nStranger\nAnameOfSeventeen1\n");
  TMir_StopListen* w = Show(2);
  EXPECT_EQ(w->FriendNames, (std::vector<std::string>{"Known", "Stranger"}));
  EXPECT_EQ(w->FriendIds, (std::vector<std::string>{"555", "0"}));
  w->CloseList();
  EXPECT_FALSE(fs::exists(Prl("qz00000005000.txt")));
  EXPECT_TRUE(fs::exists(Frd()));
}

// The counts promise 3 and 5 records, but the data ends inside the third and the second. The whole
// records are listed, and LoadedWhole stays false so that closing does not write the shorter list
// over the file.
TEST_F(StopListenTest, ACutListFileKeepsWhatWasReadAndIsNotRewritten) {
  struct Case {
    uint8_t kind;
    std::string path;
    std::string bytes;
  };
  const Case cases[] = {
      {2, Frd(), Le16(3) + FriendRecord("__", "One", 0) + FriendRecord("__", "Two", 0) + std::string(10, 'x')},
      {1, Stp(), Le16(5) + RefusedRecord(1, "One") + std::string(7, 'y')},
  };
  for (const Case& c : cases) {
    WriteBytes(c.path, c.bytes);
    TMir_StopListen* w = Show(c.kind);
    EXPECT_EQ(w->EntryCount, c.kind == 2 ? 2 : 1);
    EXPECT_FALSE(w->LoadedWhole);
    // In the friend list this really adds an entry, so the unchanged bytes show that the write was
    // held back even after an edit.
    w->NameEntered(true, "Extra");
    w->CloseList();
    EXPECT_EQ(ReadBytes(c.path), c.bytes);
  }
}

// Thirteen entries in twelve rows leave 0 and 1 as the possible first rows. The second step in
// either direction must therefore change nothing.
TEST_F(StopListenTest, ThirteenEntriesScrollByOne) {
  std::string stp = Le16(13);
  for (int i = 0; i < 13; ++i) stp += RefusedRecord(i + 1, "p" + std::to_string(i));
  WriteBytes(Stp(), stp);
  TMir_StopListen* w = Show(1);
  EXPECT_EQ(w->ShownRows, 12);
  w->ScrollDown();
  w->ScrollDown();
  EXPECT_EQ(w->FirstShown, 1);
  w->ScrollUp();
  w->ScrollUp();
  EXPECT_EQ(w->FirstShown, 0);
  // The thumb dragged to the track end shows entries 1..12.
  w->Thumb->Top = w->Thumb->TrackEnd;
  w->ThumbDragged();
  EXPECT_EQ(w->FirstShown, 1);
  // One pixel off the start of the track is too little to move the list by a row.
  w->Thumb->Top = w->Thumb->TrackStart + 1;
  w->ThumbDragged();
  EXPECT_EQ(w->FirstShown, 0);
}

}  // namespace

namespace {

// The name entry's friend drop-down loads the friend list window and hides
// it at once; a window already there is not loaded a second time.
TEST_F(StopListenTest, TheNameEntryLoadsTheFriendListHidden) {
  WriteBytes(Frd(), Le16(2) + FriendRecord("__", "Pal", 0) + FriendRecord("“", "老友", 4321));
  LoadFriendListHidden();
  ASSERT_NE(StopListenWindow, nullptr);
  TMir_StopListen* w = StopListenWindow.get();
  EXPECT_EQ(w->Kind, 2);
  EXPECT_EQ(w->EntryCount, 2);
  EXPECT_FALSE(w->Visible);
  // A window loaded for the drop-down must not take the input from the form that asked for it.
  EXPECT_NE(handler.ModalForm, w);
  LoadFriendListHidden();
  EXPECT_EQ(StopListenWindow.get(), w);
  EXPECT_EQ(w->EntryCount, 2) << "not listed twice";
}

}  // namespace
