// Cases for the account, chat and movement requests: texts sent as typed,
// the address report, chat channels and links, the walk's distance limits
// and the race checkpoints' rectangles.
#include <memory>
#include <string>
#include <vector>

#include "msg_sender_fixture.h"
#include "net/race_course_table.h"
#include "platform/errors.h"
#include "res/text_helpers.h"
#include "support/chat_line.h"
#include "support/fake_socket.h"

namespace {

using LoginChatMoveCases = MsgSenderTest;

// Reads a little-endian word. The casts to uint8_t come first because char may be signed, and a
// byte such as 0xFF would otherwise spread its sign over the high half. The caller makes sure that
// at + 1 is inside the message.
uint16_t WordAt(const std::string& m, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8);
}

}  // namespace

// ---- login, account and character ------------------------------------------

TEST_F(LoginChatMoveCases, AccountRowsSendTheirTextsAsGiven) {
  // The explicit length keeps the zero byte and the "c" behind it, which a plain literal would
  // lose.
  const std::string rec = std::string("r\0c", 3);
  // Each row pairs a request with the bytes it must produce. In the delete-role rows the first
  // text alone has a length byte; the second runs to the end of the message, so 300 characters fit
  // although one byte could not count them. The introducer value is sent with 5 added, so -5
  // arrives as 0.
  RunLayouts({
      {"nickname keeps blanks and case", [](auto& s) { return s.SendNickname("A b"); },
       [](auto&) { return Bt(19) + "A b"; }},
      {"delete role keeps blanks and case", [](auto& s) { return s.SendDeleteRole("P w", "D k"); },
       [](auto&) { return Bt(51) + Bt(1) + Bt(3) + "P w" + "D k"; }},
      {"choose role 2 with a record holding a zero byte", [&](auto& s) { return s.SendChooseRole(2, rec); },
       [&](auto&) { return Bt(25) + Bt(2) + rec; }},
      {"create role 1 with a record holding a zero byte", [&](auto& s) { return s.SendCreateRole(1, rec); },
       [&](auto&) { return Bt(32) + Bt(1) + rec; }},
      {"introducer value -5 becomes 0", [](auto& s) { return s.SendIntroducer(7, -5); },
       [](auto&) { return Bt(121) + I(7) + I(0); }},
      {"echo value at the top of the unsigned range", [](auto& s) { return s.SendEchoValue(4294967295LL); },
       [](auto&) { return Bt(26) + Bt(0xFF) + Bt(0xFF) + Bt(0xFF) + Bt(0xFF); }},
      {"delete role with a dark code over 255 bytes", [](auto& s) { return s.SendDeleteRole("p", std::string(300, 'd')); },
       [](auto&) { return Bt(51) + Bt(1) + Bt(1) + "p" + std::string(300, 'd'); }},
      {"confirmed action with empty texts", [](auto& s) { return s.SendConfirmedAction("", ""); },
       [](auto& s) { return Bt(103) + I(s.GetSerial()) + Bt(0) + Bt(0); }},
  });
}

TEST_F(LoginChatMoveCases, FourByteFieldsBeyondTheUnsignedRangeQueueNothing) {
  // The limit applies to the number actually sent: 4294967291 is in range by itself, but adding 5
  // makes it 2^32, one past the largest four-byte value.
  struct Case {
    const char* name;
    Op op;
  } cases[] = {
      {"echo value 2^32", [](auto& s) { return s.SendEchoValue(4294967296LL); }},
      {"introducer id 2^32", [](auto& s) { return s.SendIntroducer(4294967296LL, 0); }},
      {"introducer value past the range after adding five", [](auto& s) { return s.SendIntroducer(1, 4294967291LL); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(c.op(*sender), RangeError);
    // The error has to come before anything is queued, so that no half-built message goes out.
    EXPECT_EQ(QueuedCount(), 0u);
  }
}

TEST_F(LoginChatMoveCases, AddressReportCarriesTheServerEndInTheUrgentQueue) {
  auto n = std::make_unique<FakeSocket>();
  // Ownership of the fake socket moves into the link below, so a plain pointer is kept for driving
  // it. It is valid as long as the link lives.
  FakeSocket* socket = n.get();
  Tgk_Commute connected(std::move(n), std::make_unique<FakeSocket>());
  connected.Connect("10.1.2.3", 7000);
  socket->Connect();
  GameLink = &connected;
  const bool sent = sender->SendAddressReport();
  // The global link is put back before the first ASSERT, since a failing ASSERT leaves the test at
  // once and would leave GameLink pointing at a destroyed local.
  GameLink = &link;
  ASSERT_TRUE(sent);
  ASSERT_EQ(connected.UrgentQueue.size(), 1u);
  EXPECT_TRUE(connected.NormalQueue.empty());
  // The report has the shape of a channel chat, request 2, with 255 where the channel stands. The
  // address follows as text, without a length or the port.
  EXPECT_EQ(connected.UrgentQueue.front(), Bt(2) + Bt(255) + "10.1.2.3");
}

// ---- chat, mail and switches -------------------------------------------------

TEST_F(LoginChatMoveCases, ChatRowsChannelsLinksAndRawTexts) {
  const std::string key = "\x01\x02\x03\x04\x05";
  const std::string zeroText = std::string("a\0b", 3);
  // The number of links stands in a different place in each request: after the channel in channel
  // chat, right after the request byte in list chat, and after the receiver's id in private chat.
  // Without a link it is a zero byte and no key follows.
  struct Case {
    const char* name;
    bool withLink;
    Op op;
    std::string expected;
  } cases[] = {
      {"channel 2", false, [](auto& s) { return s.SendChannelChat(2, "x"); }, Bt(2) + Bt(2) + Bt(0) + "x"},
      {"channel 6", false, [](auto& s) { return s.SendChannelChat(6, "x"); }, Bt(2) + Bt(6) + Bt(0) + "x"},
      {"channel 13", false, [](auto& s) { return s.SendChannelChat(13, "x"); }, Bt(2) + Bt(13) + Bt(0) + "x"},
      {"a zero byte inside the text", false, [&](auto& s) { return s.SendChannelChat(1, zeroText); },
       Bt(2) + Bt(1) + Bt(0) + zeroText},
      {"an empty text", false, [](auto& s) { return s.SendChannelChat(4, ""); }, Bt(2) + Bt(4) + Bt(0)},
      {"list chat with a link", true, [](auto& s) { return s.SendListChat(Bt(1) + I(9) + "t"); },
       Bt(4) + Bt(1) + key + Bt(1) + I(9) + "t"},
      {"private chat with a link", true, [](auto& s) { return s.SendPrivateChat(258, "hi"); },
       Bt(3) + I(258) + Bt(1) + key + "hi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetChatLineLinks(bar, c.withLink ? std::vector<std::string>{key} : std::vector<std::string>{});
    // Empties the queues left by the previous row, so that the size check below counts this
    // request alone.
    Drain();
    ASSERT_TRUE(c.op(*sender));
    // Chat travels in the urgent queue.
    ASSERT_EQ(link.UrgentQueue.size(), 1u);
    EXPECT_TRUE(link.NormalQueue.empty());
    EXPECT_EQ(link.UrgentQueue.front(), c.expected);
  }
}

TEST_F(LoginChatMoveCases, InteractionStatesCarryTheGivenKind) {
  // The four state requests share one form: 36, the kind, then 1 for closed or 2 for opened.
  // SendInteractionState takes just the state and fills in kind 5.
  RunLayouts({
      {"closed, kind 7", [](auto& s) { return s.SendInteractionClosed(7); },
       [](auto&) { return Bt(36) + Bt(7) + Bt(1); }},
      {"opened, kind 7", [](auto& s) { return s.SendInteractionOpened(7); },
       [](auto&) { return Bt(36) + Bt(7) + Bt(2); }},
      {"state flag opened", [](auto& s) { return s.SendStateFlag(5, 2); },
       [](auto&) { return Bt(36) + Bt(5) + Bt(2); }},
      {"interaction ends", [](auto& s) { return s.SendInteractionState(1); },
       [](auto&) { return Bt(36) + Bt(5) + Bt(1); }},
      {"list choice of several bytes", [](auto& s) { return s.RequestMailRead({0, 7, 255}); },
       [](auto&) { return Bt(58) + Bt(0) + Bt(7) + Bt(255); }},
  });
}

// ---- movement, scene and group --------------------------------------------------

TEST_F(LoginChatMoveCases, WalkDistanceAtTheLimitsOfSignedArithmetic) {
  // The steps build on each other: a distance runs from the position of the step before. 46340
  // squared is 2147395600 and fits a signed 32-bit number, 46341 squared is 2147488281 and does
  // not, so 20000 is sent instead. In the fifth step the move is 46340 by 400; both squares fit,
  // but their sum, 2147555600, does not. The last goes from (1, 400) to (4, 404), which is 3 by 4
  // and gives 5.
  struct Step {
    const char* name;
    int32_t ownX, ownY;
    uint16_t distance;
  } steps[] = {
      {"after a reset: 0", 0, 0, 0},
      {"the largest square that fits", 46340, 0, 46340},
      {"backwards, the same", 0, 0, 46340},
      {"a square that overflows", 46341, 0, 20000},
      {"a sum that overflows", 46341 - 46340, 400, 20000},
      {"a plain 3-4-5", 4, 404, 5},
  };
  // Forgets the point of any earlier walk, so the first step reports 0.
  sender->ResetLastTarget();
  int target = 1;
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    PlaceOwn(st.ownX, st.ownY);
    ASSERT_TRUE(sender->SendWalk(1, 2, target, target));
    const auto got = Drain();
    ASSERT_EQ(got.size(), 1u);
    // Guards the read of bytes 9 and 10, where the distance stands.
    ASSERT_GE(got[0].size(), 12u);
    EXPECT_EQ(WordAt(got[0], 9), st.distance);
    EXPECT_EQ(sender->LastWalkX, st.ownX);
    EXPECT_EQ(sender->LastWalkY, st.ownY);
    EXPECT_EQ(sender->LastTargetX, target);
    // A new target for each step keeps the LastTargetX check from passing on the value of the step
    // before.
    ++target;
  }
}

TEST_F(LoginChatMoveCases, WalkAfterAPositionReportMeasuresFromTheReportedPoint) {
  ASSERT_TRUE(sender->SendPosition(100, 100, 1));
  Drain();
  // From the reported (100, 100) this is 30 across and 40 down, so the walk must carry a distance
  // of 50.
  PlaceOwn(130, 140);
  ASSERT_TRUE(sender->SendWalk(1, 1, 500, 500));
  const auto got = Drain();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(WordAt(got[0], 9), 50);
}

TEST_F(LoginChatMoveCases, RaceRectanglesAndStatesOutOfRange) {
  // The course table is global. The test works on a freshly made one and puts the saved copy back
  // at the end.
  const RaceCourseTable savedCourses = RaceCourses;
  RaceCourses = RaceCourseTable();
  const uint16_t race = Tgk_MsgSender::RaceMap;
  // A race walk is 155, 45 and four words: the current point, then the target.
  auto raceWalk = [&](int cx, int cy, int tx, int ty) { return Bt(155) + Bt(45) + W(cx) + W(cy) + W(tx) + W(ty); };
  const std::string checkpoint1 = Bt(155) + Bt(44) + W(1);
  const std::string finish = Bt(155) + Bt(43);
  // The rows probe rectangles around a course point. For the checkpoint at (7392, 2352), 80 to the
  // left and 128 below still count, while 81 left, 129 below or 61 above do not. A finish reaches
  // further down: 150 below is a hit, 156 is not. Courses and points outside the table, such as
  // course 5 or points 0 and 76, must produce the plain walk alone and no exception.
  struct Case {
    const char* name;
    int course, point;
    int32_t ownX, ownY;
    bool armed;
    std::vector<std::string> tail;  // after the first race walk
    int nextPoint;
    const char* notice;
  } cases[] = {
      {"checkpoint, lower left corner", 1, 1, 7392 - 80, 2352 + 128, false,
       {raceWalk(7392 - 80, 2352 + 128, 3, 4), checkpoint1}, 2, "请前往下一点"},
      {"checkpoint, one left of it", 1, 1, 7392 - 81, 2352, false, {}, 1, nullptr},
      {"checkpoint, one below it", 1, 1, 7392, 2352 + 129, false, {}, 1, nullptr},
      {"checkpoint, one above it", 1, 1, 7392, 2352 - 61, false, {}, 1, nullptr},
      {"course 3 first point", 3, 1, 7728, 2448, false, {raceWalk(7728, 2448, 3, 4), checkpoint1}, 2,
       "请前往下一点"},
      {"course 4 finish, upper left corner", 4, 25, 7104 - 80, 2448 - 60, true,
       {raceWalk(7104 - 80, 2448 - 60, 3, 4), finish}, 25, "已到达终点"},
      {"course 2 finish, beyond a checkpoint's rectangle", 2, 28, 7248 + 200, 2928 + 150, true,
       {raceWalk(7248 + 200, 2928 + 150, 3, 4), finish}, 28, "已到达终点"},
      {"course 1 finish, one right of it", 1, 75, 7104 + 243, 2448, true, {}, 75, nullptr},
      {"course 1 finish, one below it", 1, 75, 7104, 2448 + 156, true, {}, 75, nullptr},
      {"the slot after a finish", 4, 26, 7104, 2448, true, {}, 26, nullptr},
      {"course 5", 5, 1, 7392, 2352, true, {}, 1, nullptr},
      {"point 76", 1, 76, 7104, 2448, true, {}, 76, nullptr},
      {"point 0", 1, 0, 7392, 2352, true, {}, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is shared by the rows, so an earlier notice would upset the count below.
    log.Notices.clear();
    role.RaceRoute = c.course;
    role.RaceCheckpoint = c.point;
    role.RaceFinishArmed = c.armed;
    PlaceOwn(c.ownX, c.ownY, race);
    // The rows walk to the same target, (3, 4); forgetting the last one lets each row start alike.
    sender->ResetLastTarget();
    bool sent = false;
    EXPECT_NO_THROW(sent = sender->SendWalk(1, 2, 3, 4));
    EXPECT_TRUE(sent);
    // The ordinary race walk comes first and carries the point passed to SendWalk. On a hit a
    // second one follows with the player's own position, and after it the checkpoint or finish
    // message.
    std::vector<std::string> expected = {raceWalk(1, 2, 3, 4)};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(Drain(), expected);
    // Passing a checkpoint moves on to the next point; a finish leaves the number as it was.
    EXPECT_EQ(role.RaceCheckpoint, c.nextPoint);
    // The test for an empty list must come first, because back() on an empty vector is undefined.
    const bool finished = !c.tail.empty() && c.tail.back() == finish;
    // Reaching the finish clears the flag, so the same arrival is not left armed; in the other
    // rows it keeps its value.
    EXPECT_EQ(role.RaceFinishArmed, c.armed && !finished);
    if (c.notice) {
      ASSERT_EQ(log.Notices.size(), 1u);
      EXPECT_EQ(log.Notices[0].Text, c.notice);
      EXPECT_EQ(log.Notices[0].Kind, 0);
    } else {
      EXPECT_TRUE(log.Notices.empty());
    }
  }
  RaceCourses = savedCourses;
}

TEST_F(LoginChatMoveCases, GroupAndViewerListsAtTheirBounds) {
  const std::vector<GroupMember> six = {{1, 10, 11}, {2, 20, 21}, {3, 30, 31}, {4, 40, 41}, {5, 50, 51}, {6, 60, 61}};
  // Builds the expected bytes for the first n members: the id, then x and y as words.
  auto list = [&](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += I(six[i].Id) + W(six[i].X) + W(six[i].Y);
    return out;
  };
  const std::vector<int32_t> viewers(255, 0x0102);
  std::string all;
  for (int i = 0; i < 255; ++i) all += I(0x0102);
  // The number passed in decides how many entries are sent, not the length of the list: one member
  // goes out of a list of six, and none out of 255 viewers. These messages contain no count of
  // their entries.
  RunLayouts({
      {"group move of one", [&](auto& s) { return s.SendGroupMove(1, six); }, [&](auto&) { return Bt(46) + list(1); }},
      {"group move of six", [&](auto& s) { return s.SendGroupMove(6, six); }, [&](auto&) { return Bt(46) + list(6); }},
      {"positions of nobody", [&](auto& s) { return s.SendGroupPositions(5, 6, 1, six, 0); },
       [](auto&) { return Bt(7) + Bt(2) + W(5) + W(6) + Bt(1); }},
      {"no viewers", [&](auto& s) { return s.SendActionToViewers(9, 2, viewers, 0); },
       [](auto&) { return Bt(17) + I(9) + Bt(2); }},
      {"255 viewers", [&](auto& s) { return s.SendActionToViewers(9, 2, viewers, 255); },
       [&](auto&) { return Bt(17) + I(9) + Bt(2) + all; }},
  });
}

TEST_F(LoginChatMoveCases, LoginNormalisesTheAccountBeforeStrippingIt) {
  const std::string savedVersion = ClientVersion.FileVersion;
  // The blank and the capital are there to be removed: the version goes out as "2a".
  ClientVersion.FileVersion = "2 A";
  form.AccountPrefix = "qz";
  // Nine digits get the prefix in front, ten stay as they are. Shorter numbers are padded to eight
  // digits: 00042 is 42 and becomes qz00000042. Letters followed by a number keep their letters in
  // place of the prefix, so "Ab 12" gives ab00000012, while "A1 b2" just loses its blank and
  // capital.
  struct Case {
    const char* account;
    std::string sent;
  } cases[] = {
      {" 999999999 ", "qz999999999"},
      {"1000000000", "1000000000"},
      {"00042", "qz00000042"},
      {"Ab 12", "ab00000012"},
      {"abcdefgh12", "abcdefgh12"},
      {"A1 b2", "a1b2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    Drain();
    ASSERT_TRUE(sender->SendLogin(c.account, "Pw"));
    const auto got = Drain();
    ASSERT_EQ(got.size(), 1u);
    // The account, password and version each follow a two-byte length, which counts the text as
    // sent, after blanks were removed: "2 A" has length 2, not 3.
    EXPECT_EQ(got[0], Bt(1) + Bt(0) + W(static_cast<uint16_t>(c.sent.size())) + c.sent + W(2) + "pw" + W(2) + "2a");
  }
  // The version is global, so its old value is restored for the tests that follow.
  ClientVersion.FileVersion = savedVersion;
}
