// The request builder: serials, encoders, the server table, and every
// distinct request layout of the login, chat and movement families, built
// against a link whose queues the test reads.
#include "support/chat_line.h"
#include <cmath>
#include <fstream>

#include "msg_sender_fixture.h"
#include "net/race_course_table.h"
#include "tables.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "res/text_helpers.h"
#include "support/temp_dir.h"

namespace {


using MsgSenderLayoutTest = MsgSenderTest;

}  // namespace

// ---- core ------------------------------------------------------------------

TEST_F(MsgSenderTest, SerialStartsLowAndRisesByOneToFive) {
  // A new builder holds serial 0, so the first draw is itself the step, between 1 and 5.
  const int32_t first = sender->NextSerial();
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 5);
  int32_t last = first;
  // Ten draws make a step outside 1 to 5 likely to show; the steps are random, so no exact values
  // are compared.
  for (int i = 0; i < 10; ++i) {
    const int32_t next = sender->NextSerial();
    EXPECT_GE(next - last, 1);
    EXPECT_LE(next - last, 5);
    last = next;
  }
  // Reading the serial must not advance it, because other tests read it after a send to rebuild
  // the message.
  EXPECT_EQ(sender->GetSerial(), last);
}

// On the second server the serial is pinned to 1. The 77 set beforehand shows that the old value
// is dropped and not counted on from.
TEST_F(MsgSenderTest, SerialIsOneOnTheSecondServer) {
  sender->SetSerial(77);
  link.OnSecondServer = true;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sender->NextSerial(), 1);
  EXPECT_EQ(sender->GetSerial(), 1);
}

// The serial must neither wrap to a negative number nor change when it cannot rise. Starting one
// below the maximum, a step of 2 or more fails at once; a step of 1 reaches INT32_MAX and the next
// draw must fail, so three passes are more than enough.
TEST_F(MsgSenderTest, SerialOverflowIsAnErrorAndKeepsTheSerial) {
  sender->SetSerial(INT32_MAX - 1);
  RandSeed = 0;  // any draw: the smallest step 1 still fits, a larger may not
  bool threw = false;
  for (int i = 0; i < 3 && !threw; ++i) {
    const int32_t before = sender->GetSerial();
    try {
      sender->NextSerial();
    } catch (const OverflowError&) {
      threw = true;
      // The sum has to be checked before it is stored, or the failed draw would leave a broken
      // serial behind.
      EXPECT_EQ(sender->GetSerial(), before);
    }
  }
  EXPECT_TRUE(threw);
}

// Lowest byte first: 4660 is 0x1234 and gives 0x34, 0x12; 16909060 is 0x01020304 and gives 4, 3,
// 2, 1. The four-byte encoder accepts 0 to 4294967295, which is why it takes a type wider than 32
// bits and can refuse the values on either side.
TEST_F(MsgSenderTest, Encoders) {
  EXPECT_EQ(Tgk_MsgSender::WordToBytes(4660), Bt(0x34) + Bt(0x12));
  EXPECT_EQ(Tgk_MsgSender::IntToBytes(16909060), Bt(4) + Bt(3) + Bt(2) + Bt(1));
  EXPECT_EQ(Tgk_MsgSender::IntToBytes(4294967295LL), std::string(4, '\xFF'));
  EXPECT_THROW(Tgk_MsgSender::IntToBytes(-1), RangeError);
  EXPECT_THROW(Tgk_MsgSender::IntToBytes(4294967296LL), RangeError);
}

// Corners count as inside. The outside points lie one step beyond each of the four sides, so a
// strict comparison or a swapped x and y shows.
TEST_F(MsgSenderTest, InRectIncludesItsBorders) {
  struct Case {
    int32_t x, y;
    bool in;
  } cases[] = {{10, 20, true}, {30, 40, true}, {10, 40, true}, {30, 20, true}, {20, 30, true},
               {9, 30, false}, {31, 30, false}, {20, 19, false}, {20, 41, false}};
  for (const Case& c : cases) EXPECT_EQ(Tgk_MsgSender::InRect(10, 20, 30, 40, c.x, c.y), c.in) << c.x << "," << c.y;
}

// A new builder has its last target at 0, but a reset sets it to -1. The two differ on purpose in
// the walk tests: after a reset, a target that was just sent goes out again.
TEST_F(MsgSenderTest, CreationAndResetOfTheTargets) {
  EXPECT_EQ(sender->GetSerial(), 0);
  EXPECT_EQ(sender->SceneMark, 432000u);
  EXPECT_EQ(sender->LastTargetX, 0);
  EXPECT_EQ(sender->WalkCount, 0);
  sender->ResetLastTarget();
  EXPECT_EQ(sender->LastTargetX, -1);
  EXPECT_EQ(sender->LastTargetY, -1);
}

// Lines are kept whole: just the line ending is removed, while blanks and the '*' stay, and a last
// line without an ending counts too. ProgramDir is global, so it is aimed at the temporary
// directory and put back at the end.
TEST_F(MsgSenderTest, ReadsServerLinesWhole) {
  TempDir dir;
  const std::string savedDir = ProgramDir;
  ProgramDir = dir.path().string() + "/";
  struct Case {
    const char* name;
    std::string content;
    int count;
  } cases[] = {
      {"three lines", "Server A*10.0.0.1\r\n  Two  * 10.0.0.2 *x\r\nthird", 3},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // reading starts. Binary mode keeps the "\r\n" exactly as written.
    std::ofstream(dir.path() / "server.ini", std::ios::binary) << c.content;
    sender->ReadServerNames();
    EXPECT_EQ(ServerNameCount, c.count);
  }
  std::ofstream(dir.path() / "server.ini", std::ios::binary) << "a\r\n b *c\r\nthird";
  sender->ReadServerNames();
  EXPECT_EQ(sender->ServerNames[0], "a");
  // Neither the leading blank nor the part after the '*' is split off at this stage.
  EXPECT_EQ(sender->ServerNames[1], " b *c");
  EXPECT_EQ(sender->ServerNames[2], "third");

  {
    // The block closes the file before it is read. It holds 10002 lines: line10000 is still stored
    // at index 10000, and the one after it raises the range error.
    std::ofstream out(dir.path() / "server.ini", std::ios::binary);
    for (int i = 0; i < 10002; ++i) out << "line" << i << "\n";
  }
  EXPECT_THROW(sender->ReadServerNames(), RangeError);
  // The count is written only after a complete reading, so it keeps the 3 of the reading before,
  // although the names themselves have already been overwritten.
  EXPECT_EQ(ServerNameCount, 3) << "a reading cut by the range error stores no count";
  EXPECT_EQ(sender->ServerNames[10000], "line10000");

  // A missing file is an error, unlike an empty one, which gives a count of 0.
  std::filesystem::remove(dir.path() / "server.ini");
  EXPECT_THROW(sender->ReadServerNames(), FileError);
  ProgramDir = savedDir;
}

// ---- login, account and character ------------------------------------------

TEST_F(MsgSenderLayoutTest, AccountRequestLayouts) {
  // The version is global and goes into the login message, so it is replaced by a known one for
  // this test and restored after it.
  const std::string savedVersion = ClientVersion.FileVersion;
  ClientVersion.FileVersion = "1.0 B";
  form.AccountPrefix = "qz";
  form.ServerSwitchValue = 384679;
  const std::string longText(300, 'p');
  // Login, dark code and change password drop blanks and turn letters to lower case: "Ab Cd"
  // becomes "abcd" and version "1.0 B" becomes "1.0b". An account made of digits is filled up to
  // eight and given the prefix: "123" becomes "qz00000123", ten characters. Delete role and
  // confirmed action keep the case of their texts and use a one-byte length instead of a word; the
  // dark code that ends a delete role message has no length.
  RunLayouts({
      {"login mixed case with blanks", [](auto& s) { return s.SendLogin("Ab Cd", "P w"); },
       [](auto&) { return Bt(1) + Bt(0) + W(4) + "abcd" + W(2) + "pw" + W(4) + "1.0b"; }},
      {"login numeric account, empty password", [](auto& s) { return s.SendLogin("123", ""); },
       [](auto&) { return Bt(1) + Bt(0) + W(10) + "qz00000123" + W(0) + W(4) + "1.0b"; }},
      {"dark code", [](auto& s) { return s.SendDarkCode("A b", "cD"); },
       [](auto&) { return Bt(88) + W(2) + "ab" + W(2) + "cd"; }},
      {"change password", [](auto& s) { return s.SendChangePassword("O", "N n", ""); },
       [](auto&) { return Bt(20) + W(1) + "o" + W(2) + "nn" + W(0); }},
      {"create role", [](auto& s) { return s.SendCreateRole(2, "rec"); }, [](auto&) { return Bt(32) + Bt(2) + "rec"; }},
      {"role entry check",
       [](auto& s) { return s.SendRoleEntryCheck(); },
       [](auto&) {
         // Repeats the calculation behind one byte of the message from the current key schedule,
         // since that value is not a constant of this test.
         const double b = KeyScheduleOutputs.ScheduleValueB;
         double r = std::fmod(std::trunc(b), double(protocol_profile::RoleEntryKeyModulus));
         // fmod keeps the sign of its first argument, so a negative schedule value leaves a
         // negative remainder; adding the modulus once brings it back to the range from 0 to the
         // modulus less 1.
         if (r < 0) r += protocol_profile::RoleEntryKeyModulus;
         return Bt(24) + I(protocol_profile::RoleEntryFixedA) + Bt(int(r)) + I(protocol_profile::RoleEntryFixedB) +
                Bt(0xA7) + Bt(0xDE) + Bt(0x05) + Bt(0);
       }},
      {"choose role, empty record", [](auto& s) { return s.SendChooseRole(1, ""); }, [](auto&) { return Bt(25) + Bt(1); }},
      {"delete role", [](auto& s) { return s.SendDeleteRole("PW", "DARK"); },
       [](auto&) { return Bt(51) + Bt(1) + Bt(2) + "PW" + "DARK"; }},
      {"confirmed action", [](auto& s) { return s.SendConfirmedAction("PW", "DK"); },
       [](auto& s) { return Bt(103) + I(s.GetSerial()) + Bt(2) + "PW" + Bt(2) + "DK"; }},
      {"delete skill", [](auto& s) { return s.SendSkillDeletion("P", "D", 7, "name"); },
       [](auto&) { return Bt(106) + Bt(7) + Bt(1) + "P" + Bt(1) + "D" + "name"; }},
      {"nickname", [](auto& s) { return s.SendNickname("nick"); }, [](auto&) { return Bt(19) + "nick"; }},
      {"address report, not connected", [](auto& s) { return s.SendAddressReport(); },
       [](auto&) { return Bt(2) + Bt(255); }},
      {"logout", [](auto& s) { return s.SendLogout(); }, [](auto&) { return Bt(5); }},
      {"echo value", [](auto& s) { return s.SendEchoValue(0x01020304); }, [](auto&) { return Bt(26) + I(0x01020304); }},
      {"introducer", [](auto& s) { return s.SendIntroducer(7, 10); },
       [](auto&) { return std::string("\x79\x07\x00\x00\x00\x0F\x00\x00\x00", 9); }},
  });
  // Put back so that later tests see the real version.
  ClientVersion.FileVersion = savedVersion;
}

TEST_F(MsgSenderTest, IntroducerBytesExactly) {
  ASSERT_TRUE(sender->SendIntroducer(7, 10));
  // The explicit length of 9 is needed because the literal contains zero bytes and would otherwise
  // end at the first one. The second number goes out five higher than passed: 10 becomes 0x0F.
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\x79\x07\x00\x00\x00\x0F\x00\x00\x00", 9)});
}

// Refused requests must leave both the queue and the serial as they were. That matters most for
// the confirmed action, which carries a serial: its texts have to be checked before the draw.
TEST_F(MsgSenderTest, AccountRequestsRefusedQueueNothing) {
  const std::string tooLong(256, 'x');
  // The limit applies to the value that is sent: -6 plus the added 5 is -1 and is refused.
  struct Case {
    const char* name;
    Op op;
  } cases[] = {
      {"introducer id negative", [](auto& s) { return s.SendIntroducer(-1, 10); }},
      {"introducer value negative after adding five", [](auto& s) { return s.SendIntroducer(7, -6); }},
      {"echo value negative", [](auto& s) { return s.SendEchoValue(-1); }},
      {"delete role password over 255", [&](auto& s) { return s.SendDeleteRole(tooLong, "d"); }},
      {"confirmed action password over 255", [&](auto& s) { return s.SendConfirmedAction(tooLong, "d"); }},
      {"confirmed action dark code over 255", [&](auto& s) { return s.SendConfirmedAction("p", tooLong); }},
      {"delete skill dark code over 255", [&](auto& s) { return s.SendSkillDeletion("p", tooLong, 1, ""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(c.op(*sender), RangeError);
    EXPECT_EQ(QueuedCount(), 0u);
    EXPECT_EQ(sender->GetSerial(), 0);
  }
  // A 255-byte text is the longest a 1-byte count carries.
  EXPECT_TRUE(sender->SendDeleteRole(std::string(255, 'x'), ""));
  // Type byte, the fixed 1 and the length byte make 3, and the text adds 255; the empty dark code
  // adds nothing, not even a length.
  EXPECT_EQ(Drain()[0].size(), 2u + 1 + 255);
}

// One message sits in each queue beforehand. The call reports success but must not add to, remove
// from or empty either of them.
TEST_F(MsgSenderTest, NothingLeavesTheQueuesAlone) {
  link.QueueMessage("\x02\x01");
  link.QueueMessage("\x05");
  EXPECT_TRUE(sender->SendNothing());
  EXPECT_EQ(link.UrgentQueue.size(), 1u);
  EXPECT_EQ(link.NormalQueue.size(), 1u);
}

// ---- chat, mail and switches -------------------------------------------------

TEST_F(MsgSenderLayoutTest, ChatAndSwitchLayouts) {
  // Type 36 is shared by several switches: a state byte follows it, then usually a value, while
  // close auction ends after its 2. For the interaction, closed sends 1 and opened sends 2. Chat
  // messages carry a link count before the text, 0 here because the input line holds no links. A
  // mail selection has no count, so an empty one is the type byte alone.
  RunLayouts({
      {"channel chat, no links", [](auto& s) { return s.SendChannelChat(1, "hi"); },
       [](auto&) { return std::string("\x02\x01\x00\x68\x69", 5); }},
      {"private chat", [](auto& s) { return s.SendPrivateChat(258, "yo"); },
       [](auto&) { return std::string("\x03\x02\x01\x00\x00\x00", 6) + "yo"; }},
      {"list chat", [](auto& s) { return s.SendListChat(Bt(1) + I(9) + "t"); },
       [](auto&) { return Bt(4) + Bt(0) + Bt(1) + I(9) + "t"; }},
      {"channel switches", [](auto& s) { return s.SendChannelSwitches("\x01\x00"); },
       [](auto&) { return Bt(42) + Bt(1); }},
      {"special switches", [](auto& s) { return s.SendSpecialSwitches("\x07\x01"); },
       [](auto&) { return Bt(36) + Bt(7) + Bt(1); }},
      {"interaction state", [](auto& s) { return s.SendInteractionState(2); },
       [](auto&) { return Bt(36) + Bt(5) + Bt(2); }},
      {"interaction closed", [](auto& s) { return s.SendInteractionClosed(5); },
       [](auto&) { return Bt(36) + Bt(5) + Bt(1); }},
      {"interaction opened", [](auto& s) { return s.SendInteractionOpened(5); },
       [](auto&) { return Bt(36) + Bt(5) + Bt(2); }},
      {"state flag", [](auto& s) { return s.SendStateFlag(5, 1); }, [](auto&) { return Bt(36) + Bt(5) + Bt(1); }},
      {"close auction", [](auto& s) { return s.SendCloseAuction(); }, [](auto&) { return Bt(36) + Bt(2); }},
      {"value list", [](auto& s) { return s.SendValueList(Bt(1) + I(5)); },
       [](auto&) { return Bt(109) + Bt(1) + I(5); }},
      {"mail check", [](auto& s) { return s.RequestMailList(); }, [](auto&) { return Bt(56); }},
      {"list choice", [](auto& s) { return s.RequestMailRead({3}); }, [](auto&) { return Bt(58) + Bt(3); }},
      {"mail selection", [](auto& s) { return s.DeleteMails({1, 4, 9}); },
       [](auto&) { return Bt(66) + Bt(1) + Bt(4) + Bt(9); }},
      {"mail selection, empty", [](auto& s) { return s.DeleteMails({}); }, [](auto&) { return Bt(66); }},
      {"archived mail", [](auto& s) { return s.SendMail("hd", "body"); },
       [](auto&) { return Bt(55) + Bt(255) + "hd" + "body"; }},
  });
}

// Links come from the input line and not from an argument. They are placed between a count byte
// and the text.
TEST_F(MsgSenderTest, ChatCarriesTheInputLinesLinks) {
  const std::string link1 = "\x11\x22\x33\x44\x55";
  SetChatLineLinks(bar, {link1});
  ASSERT_TRUE(sender->SendChannelChat(1, "hi"));
  // Sending does not use the links up, so the second message must equal the first.
  ASSERT_TRUE(sender->SendChannelChat(1, "hi"));  // the same links again
  for (const std::string& m : Drain()) EXPECT_EQ(m, std::string("\x02\x01\x01", 3) + link1 + "hi");
  // Seven links are offered and five are taken. With five bytes each that makes 25, after 5 bytes
  // of type and id and 1 of count.
  SetChatLineLinks(bar, std::vector<std::string>(7, link1));  // never more than five
  ASSERT_TRUE(sender->SendPrivateChat(1, ""));
  const std::string m = Drain()[0];
  EXPECT_EQ(m.size(), 5u + 1 + 25);
  // The count must tell how many links were really sent, 5 and not 7, or the text would be read
  // from the wrong place.
  EXPECT_EQ(m[5], 5);
  // The id is checked before anything is queued, also when links are waiting.
  EXPECT_THROW(sender->SendPrivateChat(-1, "x"), RangeError);
  EXPECT_EQ(QueuedCount(), 0u);
}

// ---- movement, scene and group --------------------------------------------------

TEST_F(MsgSenderLayoutTest, SceneAndGroupLayouts) {
  const std::vector<GroupMember> six = {{1, 10, 11}, {2, 20, 21}, {3, 30, 31}, {4, 40, 41}, {5, 50, 51}, {6, 60, 61}};
  // Writes the first n members as they stand in a message, eight bytes each: a four-byte id and
  // two words.
  auto list = [&](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += I(six[i].Id) + W(six[i].X) + W(six[i].Y);
    return out;
  };
  // The two ways to enter a scene carry the same fields, but one puts the serial before them and
  // the other after. Group enter has its check before the member list, so the list is not covered
  // by it. Group move sends no count, and action to viewers takes the first 2 of the 3 ids
  // offered. Notice 86 and the board choice share a type, and the notice is the same as a choice
  // of 1.
  RunLayouts({
      {"position", [](auto& s) { return s.SendPosition(300, 400, 3); },
       [](auto&) { return Bt(7) + Bt(1) + W(300) + W(400) + Bt(3) + Check(7, {300, 400}); }},
      {"group positions", [&](auto& s) { return s.SendGroupPositions(5, 6, 1, six, 2); },
       [&](auto&) { return Bt(7) + Bt(2) + W(5) + W(6) + Bt(1) + list(2); }},
      {"enter scene, no marker yet", [](auto& s) { return s.SendEnterSceneAlt(1234, 50, 60, 2); },
       [](auto& s) {
         return Bt(8) + I(s.GetSerial()) + W(1234) + W(50) + W(60) + Bt(2) + Check(8, {50, 60}, s.GetSerial());
       }},
      {"enter scene by the other path", [](auto& s) { return s.SendEnterScene(1234, 50, 60, 2); },
       [](auto& s) {
         return Bt(93) + W(1234) + W(50) + W(60) + Bt(2) + I(s.GetSerial()) + Check(93, {50, 60}, s.GetSerial());
       }},
      {"group move", [&](auto& s) { return s.SendGroupMove(3, six); }, [&](auto&) { return Bt(46) + list(3); }},
      {"group enter", [&](auto& s) { return s.SendGroupEnter(77, 4, six, 6); },
       [&](auto& s) {
         return Bt(47) + I(s.GetSerial()) + W(77) + Bt(4) + Check(47, {77, 4}, s.GetSerial()) + list(6);
       }},
      {"group follow", [](auto& s) { return s.SendGroupFollow(3); }, [](auto&) { return Bt(18) + Bt(3); }},
      {"action to viewers", [](auto& s) { return s.SendActionToViewers(9, 2, {100, 200, 300}, 2); },
       [](auto&) { return Bt(17) + I(9) + Bt(2) + I(100) + I(200); }},
      {"placed", [](auto& s) { return s.SendPlaced(); }, [](auto&) { return Bt(114); }},
      {"notice 43", [](auto& s) { return s.SendSceneNotice43(); }, [](auto&) { return Bt(43); }},
      {"notice 59", [](auto& s) { return s.SendSceneNotice59(); }, [](auto&) { return Bt(59); }},
      {"notice 86", [](auto& s) { return s.SendSceneNotice86(); }, [](auto&) { return Bt(86) + Bt(1); }},
      {"board choice", [](auto& s) { return s.SendBoardChoice(9); }, [](auto&) { return Bt(86) + Bt(9); }},
      {"notice 133", [](auto& s) { return s.SendSceneNotice133(); }, [](auto&) { return Bt(133); }},
  });
}

// The count comes apart from the list, so both have to be tested: at most six members or 255
// viewers, and never more than the list holds. Group move also refuses a count of 0.
TEST_F(MsgSenderTest, GroupAndViewerCountsAreChecked) {
  // Seven members really exist, so the refusal at 7 comes from the limit of six and not from a
  // list that is too short.
  const std::vector<GroupMember> seven(7);
  const std::vector<int32_t> many(256, 1);
  struct Case {
    const char* name;
    Op op;
  } cases[] = {
      {"positions over six", [&](auto& s) { return s.SendGroupPositions(0, 0, 0, seven, 7); }},
      {"positions beyond the list", [&](auto& s) { return s.SendGroupPositions(0, 0, 0, {}, 1); }},
      {"move of none", [&](auto& s) { return s.SendGroupMove(0, seven); }},
      {"move over six", [&](auto& s) { return s.SendGroupMove(7, seven); }},
      {"enter over six", [&](auto& s) { return s.SendGroupEnter(1, 1, seven, 7); }},
      {"viewers over 255", [&](auto& s) { return s.SendActionToViewers(1, 1, many, 256); }},
      {"negative target", [&](auto& s) { return s.SendActionToViewers(-1, 1, many, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(c.op(*sender), RangeError);
    EXPECT_EQ(QueuedCount(), 0u);
    // Group enter draws a serial when it is sent, so its refusal has to come before the draw.
    EXPECT_EQ(sender->GetSerial(), 0);
  }
}

// Requests that carry a check depend on the key schedule. With an empty one they are refused
// before any state changes, so the same request can be made again once a key is there.
TEST_F(MsgSenderTest, GuardedRequestsBeforeAnyKeyQueueNothing) {
  KeyScheduleOutputs = KeyScheduleState{};
  EXPECT_THROW(sender->SendEnterScene(1, 2, 3, 4), RangeError);
  EXPECT_THROW(sender->SendEnterSceneAlt(1, 2, 3, 4), RangeError);
  EXPECT_THROW(sender->SendWalk(1, 2, 3, 4), RangeError);
  EXPECT_EQ(QueuedCount(), 0u);
  EXPECT_EQ(sender->GetSerial(), 0);
  // A walk that stored its target before failing would be dropped as a repeat when tried again.
  EXPECT_EQ(sender->LastTargetX, 0);  // the walk changed nothing
  EXPECT_EQ(sender->WalkCount, 0);
}

// An extra byte 1 ends the message when more than 1,800,000 ms have passed since the last mark.
// Exactly 1,800,000 is not enough, and one more is. The span runs from the last mark and not from
// the last entry: the unmarked entry at 1,800,000 does not start it anew.
TEST_F(MsgSenderTest, SceneMarkerAtMostOncePerHalfHour) {
  struct Step {
    uint64_t advance;
    bool marked;
  } steps[] = {{0, false}, {1800000, false}, {1, true}, {1000, false}, {1800001, true}};
  for (const Step& st : steps) {
    clock.Advance(st.advance);
    ASSERT_TRUE(sender->SendEnterSceneAlt(5, 6, 7, 0));
    const std::string m = Drain()[0];
    // 13 bytes without the marker: type 1, serial 4, three words 6, one byte, and the check 1.
    EXPECT_EQ(m.size(), st.marked ? 14u : 13u) << st.advance;
    if (st.marked) {
      EXPECT_EQ(m.back(), 1);
    }
  }
}

namespace {

// The parts of a walk message that the tests compare: both points, the distance moved and whether
// the mark byte is there.
struct WalkMessage {
  uint16_t cur[2], tgt[2], distance;
  bool marked;
};

// Reads the words at fixed places: current point at 1 and 3, target at 5 and 7, distance at 9. The
// check stands at 11, and a mark makes a 13th byte.
WalkMessage ParseWalk(const std::string& m) {
  // Each byte is made unsigned before it is combined. Where char is signed, the low byte 0x90 of
  // 400 (0x0190) would become negative and fill the high byte with ones.
  auto w = [&](size_t at) { return static_cast<uint16_t>(static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8); };
  return {{w(1), w(3)}, {w(5), w(7)}, w(9), m.size() == 13};
}

}  // namespace

// The rows run in order on one builder, each starting from the position, target and count left by
// the one before. The distance runs from the own position at the last walk sent to the present one
// and has nothing to do with the target: from (0, 0) to (30, 40) it is 50.
TEST_F(MsgSenderTest, WalkRules) {
  PlaceOwn(0, 0);
  struct Step {
    const char* name;
    int32_t ownX, ownY, tgtX, tgtY;
    bool reset;          // ResetLastTarget first
    bool sent;
    uint16_t distance;
    bool marked;
  } steps[] = {
      {"first walk of a new builder measures from (0, 0)", 30, 40, 100, 100, false, true, 50, false},
      {"same target again is dropped", 30, 40, 100, 100, false, false, 0, false},
      {"after a reset the same target goes out with distance 0", 31, 40, 100, 100, true, true, 0, false},
      {"a jump of 70,000 pixels", 70031, 40, 200, 100, false, true, 20000, false},
      {"the fourth walk is marked", 70031, 40, 300, 100, false, true, 0, true},
      {"the count starts again", 70031, 43, 400, 100, false, true, 3, false},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    PlaceOwn(st.ownX, st.ownY);
    // A reset forgets the reference position as well as the target: the move from x 30 to 31 is
    // reported as 0.
    if (st.reset) sender->ResetLastTarget();
    EXPECT_EQ(sender->SendWalk(5, 6, st.tgtX, st.tgtY), st.sent);
    const std::vector<std::string> got = Drain();
    if (!st.sent) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    const WalkMessage w = ParseWalk(got[0]);
    EXPECT_EQ(got[0][0], 6);
    EXPECT_EQ(w.cur[0], 5);
    EXPECT_EQ(w.tgt[0], st.tgtX);
    EXPECT_EQ(w.distance, st.distance);
    EXPECT_EQ(w.marked, st.marked);
    // The check covers the target alone and uses no serial.
    EXPECT_EQ(got[0][11], Check(6, {uint16_t(st.tgtX), uint16_t(st.tgtY)})[0]);
    if (st.marked) {
      // The mark byte is 2 here, where the scene marker uses 1.
      EXPECT_EQ(got[0][12], 2);
    }
  }
}

// Every target differs from the one before, so none is dropped as a repeat and each pass counts.
// Starting at 1 also keeps clear of the 0 that a new builder holds as its last target.
TEST_F(MsgSenderTest, FourthEighthAndTwelfthWalksAreMarked) {
  PlaceOwn(0, 0);
  for (int i = 1; i <= 12; ++i) {
    ASSERT_TRUE(sender->SendWalk(0, 0, i, i));
    EXPECT_EQ(ParseWalk(Drain()[0]).marked, i % 4 == 0) << i;
  }
}

// A position report also takes over the part of a walk: it clears the pending walk and stores its
// point as last position and last target.
TEST_F(MsgSenderTest, PositionReportRules) {
  stage.WalkPending = true;
  stage.PendingWalkX = 9;
  ASSERT_TRUE(sender->SendPosition(10, 20, 1));
  EXPECT_FALSE(stage.WalkPending);
  EXPECT_EQ(sender->LastWalkX, 10);
  EXPECT_EQ(sender->LastTargetY, 20);
  Drain();
  // A walk to the reported point is not sent again.
  PlaceOwn(10, 20);
  // The stored target makes this walk a repeat, so the point is not sent twice.
  EXPECT_FALSE(sender->SendWalk(0, 0, 10, 20));
  // A report equal to the last target is not sent and keeps the pending walk.
  stage.WalkPending = true;
  // A repeated report returns false before it touches the stage; clearing the flag here would lose
  // a walk that was never sent.
  EXPECT_FALSE(sender->SendPosition(10, 20, 1));
  EXPECT_TRUE(stage.WalkPending);
  EXPECT_EQ(QueuedCount(), 0u);
}

// On the race map a walk uses a layout of its own, with no distance, check or mark, and also tests
// the own position against the next point of the course.
TEST_F(MsgSenderTest, RaceMapWalks) {
  const RaceCourseTable savedCourses = RaceCourses;
  // Starts from the built-in points, as the rows rely on their coordinates and a table loaded
  // earlier could differ.
  RaceCourses = RaceCourseTable();
  const uint16_t race = Tgk_MsgSender::RaceMap;
  // Type 155 with sub-code 45, then the current point and the target as four words.
  auto raceWalk = [&](int cx, int cy, int tx, int ty) {
    return Bt(155) + Bt(45) + W(cx) + W(cy) + W(tx) + W(ty);
  };
  struct Case {
    const char* name;
    int course, point;
    int32_t ownX, ownY;
    bool armed;
    // A point that is reached adds two messages to the walk: a second walk with the own position
    // as current point, then sub-code 44 with the number of the point passed, or 43 without a
    // number at the finish.
    std::vector<std::string> expected;
    int nextPoint;
    bool armedAfter;
    std::vector<std::string> notices;
  } cases[] = {
      {"not racing: the race walk only", 0, 0, 7392, 2352, false, {raceWalk(1, 2, 3, 4)}, 0, false, {}},
      {"checkpoint reached", 1, 1, 7392 + 182, 2352 - 60, false,
       {raceWalk(1, 2, 3, 4), raceWalk(7392 + 182, 2352 - 60, 3, 4), Bt(155) + Bt(44) + W(1)}, 2, false,
       {"请前往下一点"}},
      {"just outside the checkpoint", 1, 1, 7392 + 183, 2352, false, {raceWalk(1, 2, 3, 4)}, 1, false, {}},
      {"finish reached, armed", 2, 28, 7248 + 242, 2928 + 155, true,
       {raceWalk(1, 2, 3, 4), raceWalk(7248 + 242, 2928 + 155, 3, 4), Bt(155) + Bt(43)}, 28, false,
       {"已到达终点"}},
      {"finish reached, not armed", 2, 28, 7248, 2928, false, {raceWalk(1, 2, 3, 4)}, 28, false, {}},
      {"a point with no data", 1, 2, 0, 0, true, {raceWalk(1, 2, 3, 4)}, 2, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Notices.clear();
    role.RaceRoute = c.course;
    role.RaceCheckpoint = c.point;
    role.RaceFinishArmed = c.armed;
    PlaceOwn(c.ownX, c.ownY, race);
    // Each row walks to the same target (3, 4), which would be dropped as a repeat without the
    // reset.
    sender->ResetLastTarget();
    const int32_t before = sender->WalkCount;
    ASSERT_TRUE(sender->SendWalk(1, 2, 3, 4));
    EXPECT_EQ(Drain(), c.expected);
    // Race walks move the same count as normal walks, which runs from 0 to 3 and begins again,
    // although their message shows no mark.
    EXPECT_EQ(sender->WalkCount, (before + 1) % 4);
    EXPECT_EQ(role.RaceCheckpoint, c.nextPoint);
    EXPECT_EQ(role.RaceFinishArmed, c.armedAfter);
    ASSERT_EQ(log.Notices.size(), c.notices.size());
    for (size_t i = 0; i < c.notices.size(); ++i) EXPECT_EQ(log.Notices[i].Text, c.notices[i]);
  }
  // The table is global, so the one found at the start is put back.
  RaceCourses = savedCourses;
}

TEST_F(MsgSenderTest, RaceCoursesHoldTheGivenPointsAndAFileReplacesThem) {
  // The given points, without a file.
  RaceCourseTable t;
  // Point 25 of course 4 still has data, but 26 does not: an unused place reads as 0, 0 with kind
  // 255 and raises no error.
  struct Row {
    int course, point;
    int32_t x, y;
    int kind;
  } rows[] = {{1, 1, 7392, 2352, 3}, {1, 75, 7104, 2448, 0}, {2, 28, 7248, 2928, 0},
              {4, 25, 7104, 2448, 0}, {4, 26, 0, 0, 255}};
  for (const Row& r : rows) {
    EXPECT_EQ(t.At(r.course, r.point).X, r.x);
    EXPECT_EQ(t.At(r.course, r.point).Y, r.y);
    EXPECT_EQ(t.At(r.course, r.point).Kind, r.kind);
  }
  // A file of ours puts its table in their place; one of another size is
  // refused and changes nothing.
  RaceCourseTable own;
  // Just this one point is changed, so the file holds the given points with a single difference.
  own.Set(1, 2, {100, 200, 0});
  const std::vector<uint8_t> bytes = databuilder::RaceCourseFile(own);
  ASSERT_EQ(bytes.size(), RaceCourseTable::FileSize);
  RaceCourseTable loaded;
  loaded.LoadFromBytes(bytes, "race");
  EXPECT_EQ(loaded.At(1, 2).X, 100);
  EXPECT_EQ(loaded.At(1, 2).Kind, 0);
  // Point 1 still has its given kind 3, which shows that loading reads each entry from its own
  // place and does not shift its neighbours.
  EXPECT_EQ(loaded.At(1, 1).Kind, 3);
  // Empty, one byte short and one byte long: the size must match exactly, and it must be tested
  // before the first entry is written, as point 2 has to keep its given kind 11.
  for (size_t size : {size_t(0), bytes.size() - 1, bytes.size() + 1}) {
    RaceCourseTable u;
    EXPECT_THROW(u.LoadFromBytes(std::vector<uint8_t>(size), "race"), ReadError) << size;
    EXPECT_EQ(u.At(1, 2).Kind, 11);
  }
  // Courses run from 1 to 4 and points end at 75, so both numbers count from 1 and the values just
  // outside are refused.
  EXPECT_THROW(t.At(0, 1), RangeError);
  EXPECT_THROW(t.At(1, 76), RangeError);
  EXPECT_THROW(t.At(5, 1), RangeError);
}
