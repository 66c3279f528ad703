/*
 * Feeds framed server bytes into a link through fake sockets and checks which messages the receive
 * side cuts out of them, during the handshake and in the normal state after it. A test builds
 * bodies with the wire helpers, hands them to Deliver as read events and takes the results out
 * with Drain. HandshakePending, JunkDrops and the two byte buffers belong to the link and outlast
 * a table case, so loops put back by hand what the next case depends on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "net/gk_commute.h"
#include "net/key_schedule.h"
#include "res/filelog.h"
#include "support/temp_dir.h"
#include "support/fake_link.h"
#include "support/wire_helpers.h"

using wire::Bytes;
using wire::Frame;
using wire::LongMsg;
using wire::SeededMsg;
using wire::ShortMsg;

namespace {

class ReceivePathTest : public ::testing::Test, protected FakeLink {
 protected:
  ReceivePathTest() {
    saved = KeyScheduleOutputs;
    link->Connect("127.0.0.1", 5000);
    normal->Connect();
  }
  ~ReceivePathTest() override { KeyScheduleOutputs = saved; }

  // Ends the handshake with a plain login answer.
  void LogIn() {
    // Type 1 with a leading payload byte of 1 is the success answer; with a leading 0 it would be
    // a refusal and leave the handshake pending.
    normal->Deliver(Frame(ShortMsg(1, Bytes({1, 9, 9, 9, 9}))));
    // A failed ASSERT returns from LogIn only, so the calling test would still run on.
    ASSERT_FALSE(link->HandshakePending);
    // The answer is queued like other messages; taking it out here keeps it out of the test's
    // first result.
    Drain();
  }
  std::vector<std::pair<int, std::string>> Drain() {
    std::vector<std::pair<int, std::string>> out;
    int type;
    std::string payload;
    while (link->TakeMessage(type, payload)) out.emplace_back(type, payload);
    return out;
  }

  // Filled before anything is delivered, and written back at the end, because a received re-key
  // message changes the global schedule.
  KeyScheduleState saved;
};

using Messages = std::vector<std::pair<int, std::string>>;

}  // namespace

// In this state only the first message of a body is kept, while two frames in one read give two
// messages. The total counts the header, 4 bytes in the short form and 5 in the long one, so
// totals of 4 and 5 mean an empty payload. A message may go on in the next frame: 5 header bytes
// and 295 payload bytes make 300, sent as 200 and 100.
TEST_F(ReceivePathTest, FramesAndMessagesInTheNormalState) {
  struct Case {
    const char* name;
    std::vector<std::string> reads;  // one read event each
    Messages expected;
  } cases[] = {
      {"two frames in one read",
       {Frame(ShortMsg(40, "ab")) + Frame(ShortMsg(41, "cd"))},
       {{40, "ab"}, {41, "cd"}}},
      {"one body with two messages keeps the first",
       {Frame(ShortMsg(40, "ab") + ShortMsg(41, "cd"))},
       {{40, "ab"}}},
      {"total 4 gives an empty payload", {Frame(ShortMsg(77, ""))}, {{77, ""}}},
      {"long header", {Frame(LongMsg(30, std::string(400, 'x')))}, {{30, std::string(400, 'x')}}},
      {"long total 5 gives an empty payload", {Frame(LongMsg(31, ""))}, {{31, ""}}},
      {"a long message split 200/100 over two frames",
       {Frame(LongMsg(30, std::string(295, 'q')).substr(0, 200)),
        Frame(LongMsg(30, std::string(295, 'q')).substr(200))},
       {{30, std::string(295, 'q')}}},
      {"a message split inside its header",
       {Frame(ShortMsg(50, "hello").substr(0, 2)), Frame(ShortMsg(50, "hello").substr(2))},
       {{50, "hello"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogIn();
    Messages got;
    for (size_t i = 0; i < c.reads.size(); ++i) {
      normal->Deliver(c.reads[i]);
      const Messages now = Drain();
      if (i + 1 < c.reads.size()) {
        EXPECT_TRUE(now.empty()) << "queued before the last frame";
      }
      got.insert(got.end(), now.begin(), now.end());
    }
    EXPECT_EQ(got, c.expected);
    // Also holds for the case that loses its second message: those bytes must not stay behind and
    // be joined to the next body.
    EXPECT_TRUE(link->PlainBuffer.empty());
    EXPECT_TRUE(link->RawBuffer.empty());
    // The cases share one link, and LogIn needs a pending handshake for its answer to count as
    // one.
    link->HandshakePending = true;
  }
}

TEST_F(ReceivePathTest, OneByteReadsCutNothingUntilTheFrameIsWhole) {
  LogIn();
  const std::string f = Frame(ShortMsg(60, "payload"));
  // Stops one byte short of the end, so each incomplete beginning of the frame is shown to queue
  // nothing.
  for (size_t i = 0; i + 1 < f.size(); ++i) {
    normal->Deliver(f.substr(i, 1));
    EXPECT_TRUE(link->ReceivedTypes.empty()) << i;
  }
  normal->Deliver(f.substr(f.size() - 1));
  EXPECT_EQ(Drain(), (Messages{{60, "payload"}}));
}

// Each body breaks one header rule. The first ends after 4 bytes, so the long form's type byte at
// offset 4 does not exist. The next two have totals smaller than their own header, 2 against 5 and
// 3 against 4, and the last starts with neither marker. A bad body counts as one drop and is
// cleared whole, so that no remains get in front of the next message.
TEST_F(ReceivePathTest, MalformedHeadersAreDroppedWithoutReadingPast) {
  struct Case {
    const char* name;
    std::string plain;
  } cases[] = {
      {"long header shorter than five bytes", Bytes({0xFB, 0x93, 0x04, 0x00})},
      {"long total below its header", Bytes({0xFB, 0x93, 0x02, 0x00, 0x11, 0x22})},
      {"short total below its header", Bytes({0x8E, 0x63, 0x03, 0x10, 0x20})},
      {"header-less", Bytes({0x01, 0x02, 0x03, 0x04, 0x05})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogIn();
    const int drops = link->JunkDrops;
    std::string exact = c.plain;  // an exact-size heap copy lets ASan catch over-reads
    // Called directly, without a frame around the body, so the splitter works on this very string
    // and empties it in place.
    link->SplitMessages(exact);
    EXPECT_TRUE(exact.empty());
    EXPECT_TRUE(link->ReceivedTypes.empty());
    EXPECT_EQ(link->JunkDrops, drops + 1);
    // The next message is handled normally.
    normal->Deliver(Frame(ShortMsg(42, "ok")));
    EXPECT_EQ(Drain(), (Messages{{42, "ok"}}));
    link->HandshakePending = true;
  }
}

// The three long bodies have the same length, so the single 0x44 or 0xB3 byte is what turns the
// report off. Reported or not, the body is dropped and the connection takes the next message.
TEST_F(ReceivePathTest, HeaderlessPlaintextIsDroppedAndReportedWhenLarge) {
  struct Case {
    const char* name;
    std::string plain;
    bool reported;
  } cases[] = {
      {"10,001 bytes without a marker", std::string(10001, '\x01'), true},
      {"10,001 bytes with one 0x44", std::string(5000, '\x01') + "D" + std::string(5000, '\x01'), false},
      {"10,001 bytes with one 0xB3", std::string(10000, '\x01') + "\xB3", false},
      {"a short junk body", std::string(20, '\x07'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogIn();
    std::vector<std::string> reports;
    // Set again in each pass because the callback writes into that pass's own vector.
    link->OnReceiveError = [&](const std::string& t) { reports.push_back(t); };
    normal->Deliver(Frame(c.plain));
    EXPECT_TRUE(link->PlainBuffer.empty());
    EXPECT_EQ(reports.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(reports[0], "网路资料接收错误！！");
    }
    normal->Deliver(Frame(ShortMsg(42, "ok")));
    EXPECT_EQ(Drain(), (Messages{{42, "ok"}}));
    link->HandshakePending = true;
    // Drops add up over a connection and close it past a limit, so the next case starts again from
    // zero.
    link->JunkDrops = 0;
  }
}

// The loop bound is inclusive, so JunkDropLimit + 4 junk frames come first, with a good message
// behind them in the same read. That message must not be queued: cutting has to stop once the
// connection is closed, even with whole frames still waiting.
TEST_F(ReceivePathTest, TooMuchJunkClosesTheConnection) {
  LogIn();
  bool disconnected = false;
  link->SetOnDisconnect([&](ClientSocket&) { disconnected = true; });
  std::string reads;
  for (int i = 0; i <= Tgk_Commute::JunkDropLimit + 3; ++i) reads += Frame(std::string(8, '\x01'));
  reads += Frame(ShortMsg(42, "late"));
  normal->Deliver(reads);
  EXPECT_TRUE(disconnected);
  EXPECT_FALSE(normal->Active());
  EXPECT_TRUE(link->ReceivedTypes.empty());
}

// The link that closes the connection itself says so in the error log: the
// player only learns that the connection broke.
TEST_F(ReceivePathTest, ClosingForJunkIsLogged) {
  TempDir logs;
  CreateGameLogs((logs.path() / "log").string());
  const std::string errorFile = ErrorLog->FileName();
  LogIn();
  // Opens the file afresh on each call, so it sees what the log has written up to that moment.
  const auto logged = [&errorFile] {
    std::ifstream in(errorFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("malformed messages on this connection: it is closed") != std::string::npos;
  };
  normal->Deliver(Frame(std::string(8, '\x01')));
  EXPECT_TRUE(normal->Active());
  EXPECT_FALSE(logged()) << "one drop closes nothing";
  std::string reads;
  // With the single drop above this makes JunkDropLimit + 2, enough to pass the limit.
  for (int i = 0; i <= Tgk_Commute::JunkDropLimit; ++i) reads += Frame(std::string(8, '\x01'));
  normal->Deliver(reads);
  EXPECT_FALSE(normal->Active());
  EXPECT_TRUE(logged());
  FreeGameLogs();
}

// A type 153 message re-keys only if its first payload byte is 4 and four seed bytes follow. The
// schedule is replaced during receipt, so it is already the new one when the message is taken from
// the queue.
TEST_F(ReceivePathTest, ReKeyRunsTheScheduleAtReceipt) {
  LogIn();
  const uint8_t seed[4] = {0x11, 0x22, 0x33, 0x44};
  normal->Deliver(Frame(ShortMsg(153, Bytes({4, 0x11, 0x22, 0x33, 0x44}))));
  EXPECT_EQ(KeyScheduleOutputs, ComputeKeySchedule(seed));  // before any dispatch
  EXPECT_EQ(Drain(), (Messages{{153, Bytes({4, 0x11, 0x22, 0x33, 0x44})}}));

  // Fewer than four seed bytes: queued, reported, schedule untouched.
  const KeyScheduleState before = KeyScheduleOutputs;
  normal->Deliver(Frame(ShortMsg(153, Bytes({4, 0x55, 0x66}))));
  EXPECT_EQ(KeyScheduleOutputs, before);
  EXPECT_EQ(Drain(), (Messages{{153, Bytes({4, 0x55, 0x66})}}));
  EXPECT_EQ(link->LastReceiveError, "re-key message without four seed bytes");

  // Other sub-codes of 153 do not re-key.
  normal->Deliver(Frame(ShortMsg(153, Bytes({5, 1, 2, 3, 4}))));
  EXPECT_EQ(KeyScheduleOutputs, before);
}

// The short type 1 answer ends the handshake only with a leading 1, but the long form ends it
// whatever its type or payload. Here a body is split into all its messages, unlike in the normal
// state. The long form carries a seed from which the type is drawn: 32 gives type 1, and 7 gives
// 56, the top byte of 7 * 134775813 + 1 = 943430692.
TEST_F(ReceivePathTest, HandshakeAnswers) {
  struct Case {
    const char* name;
    std::vector<std::string> reads;
    Messages expected;
    bool stillPending;
  } cases[] = {
      {"refusal keeps the handshake", {Frame(ShortMsg(1, Bytes({0, 8})))}, {{1, Bytes({0, 8})}}, true},
      {"account notice keeps the handshake", {Frame(ShortMsg(5, "bye now"))}, {{5, "bye now"}}, true},
      {"success ends it", {Frame(ShortMsg(1, Bytes({1, 1, 2, 3, 4})))}, {{1, Bytes({1, 1, 2, 3, 4})}}, false},
      {"refusal then success on the same connection",
       {Frame(ShortMsg(1, Bytes({0, 2, 0}))), Frame(ShortMsg(1, Bytes({1, 5, 6, 7, 8})))},
       {{1, Bytes({0, 2, 0})}, {1, Bytes({1, 5, 6, 7, 8})}},
       false},
      {"long form with a type seed", {Frame(SeededMsg(32, Bytes({1, 4, 3, 2, 1})))}, {{1, Bytes({1, 4, 3, 2, 1})}}, false},
      {"long form ends the handshake whatever its type", {Frame(SeededMsg(7, Bytes({0, 0})))},
       {{Tgk_Commute::ScrambledTypeByte(7), Bytes({0, 0})}}, false},
      {"a second message after the answer in the same body",
       {Frame(ShortMsg(1, Bytes({1, 1, 1, 1, 1})) + ShortMsg(49, "go"))},
       {{1, Bytes({1, 1, 1, 1, 1})}, {49, "go"}},
       false},
      {"frames behind the answer are cut in the same read",
       {Frame(ShortMsg(1, Bytes({1, 1, 1, 1, 1}))) + Frame(ShortMsg(30, "role")) + Frame(ShortMsg(49, ""))},
       {{1, Bytes({1, 1, 1, 1, 1})}, {30, "role"}, {49, ""}},
       false},
      {"an answer split over two frames",
       {Frame(ShortMsg(1, Bytes({1, 1, 2, 3, 4, 5, 6, 7})).substr(0, 8)),
        Frame(ShortMsg(1, Bytes({1, 1, 2, 3, 4, 5, 6, 7})).substr(8))},
       {{1, Bytes({1, 1, 2, 3, 4, 5, 6, 7})}},
       false},
      {"a six-byte body is split without ending the handshake",
       {Frame(ShortMsg(170, "zz"))},
       {{170, "zz"}},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // These cases test the answer itself, so the state is set directly instead of through LogIn.
    link->HandshakePending = true;
    link->PlainBuffer.clear();
    Messages got;
    for (const auto& r : c.reads) {
      normal->Deliver(r);
      const Messages now = Drain();
      got.insert(got.end(), now.begin(), now.end());
    }
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(link->HandshakePending, c.stillPending);
  }
}

// The bodies are 8 bytes long and fail on their header alone: no marker, a short total of 2 where
// the header takes 4, or a long total of 5 that leaves no room for the seed. The handshake stays
// pending, so the real answer can still follow on the same connection.
TEST_F(ReceivePathTest, MalformedHandshakeFramesAreRefused) {
  struct Case {
    const char* name;
    std::string plain;
  } cases[] = {
      {"neither header", Bytes({1, 2, 3, 4, 5, 6, 7, 8})},
      {"short total below the header", Bytes({0x8E, 0x63, 0x02, 1, 0, 0, 0, 0})},
      {"long total without the seed bytes", Bytes({0xFB, 0x93, 0x05, 0x00, 0x20, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    link->HandshakePending = true;
    std::vector<std::string> reports;
    link->OnReceiveError = [&](const std::string& t) { reports.push_back(t); };
    normal->Deliver(Frame(c.plain));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "message receive error !");
    EXPECT_TRUE(link->HandshakePending);
    EXPECT_TRUE(link->PlainBuffer.empty());
    EXPECT_TRUE(Drain().empty());
    // A proper answer still gets through.
    normal->Deliver(Frame(ShortMsg(1, Bytes({1, 1, 2, 3, 4}))));
    EXPECT_EQ(Drain().size(), 1u);
    link->JunkDrops = 0;
  }
}

TEST_F(ReceivePathTest, TypeSeedDraw) {
  // One draw of the generator below 256: the top byte of seed * 134775813 + 1.
  for (uint32_t seed : {0u, 1u, 32u, 255u, 1000u, 65535u}) {
    // Unsigned arithmetic wraps at 32 bits. For seed 32 the sum 4312826017 becomes 17858721, and
    // shifting that right by 24 bits leaves 1.
    const uint32_t state = seed * 134775813u + 1u;
    EXPECT_EQ(Tgk_Commute::ScrambledTypeByte(static_cast<uint16_t>(seed)), state >> 24) << seed;
  }
  EXPECT_EQ(Tgk_Commute::ScrambledTypeByte(32), 1);
}

// Cut-off frames are left in RawBuffer on purpose. If they survived the switch, they would be
// joined to the first bytes from the second server and spoil the cutting of its frames.
TEST_F(ReceivePathTest, ResetForSwitchForgetsTheOldServersBytes) {
  LogIn();
  normal->Deliver(Frame(ShortMsg(40, "abc")).substr(0, 4));
  normal->Deliver(Frame(LongMsg(30, std::string(100, 'r'))).substr(0, 50));
  EXPECT_FALSE(link->RawBuffer.empty());
  link->ResetForSwitch();
  EXPECT_TRUE(link->RawBuffer.empty());
  EXPECT_TRUE(link->HandshakePending);
  EXPECT_FALSE(link->Connected);
  link->OnSecondServer = true;
  link->Connect("127.0.0.2", 5000);
  EXPECT_EQ(second->opens, 1);
  // This one open is from the fixture's constructor; the switch must not reopen the old socket.
  EXPECT_EQ(normal->opens, 1);
  second->Connect();
  second->Deliver(Frame(ShortMsg(1, Bytes({0, 3}))));
  EXPECT_EQ(Drain(), (Messages{{1, Bytes({0, 3})}}));
  EXPECT_TRUE(link->HandshakePending);
}
