// Cases for the link's connection state, its receive path, its send pump and
// check-byte choice, written from the protocol's rules with scripted sockets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/check_byte.h"
#include "net/gk_commute.h"
#include "net/key_schedule.h"
#include "net/protocol_profile.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "support/fake_link.h"
#include "support/wire_helpers.h"

namespace pp = protocol_profile;
using wire::Bytes;
using wire::Frame;
using wire::LongMsg;
using wire::SeededMsg;
using wire::ShortMsg;

namespace {

using Messages = std::vector<std::pair<int, std::string>>;

// The key schedule's outputs are shared by the whole process, so the fixture saves them, starts
// each test from a zero key and puts the old ones back at the end. The sockets, named normal and
// second, are scripted and the clock is fake, so a test sets by hand how many bytes a write takes
// and how much time passes.
class ConnectionCases : public ::testing::Test, protected FakeLink {
 protected:
  ConnectionCases() : clock(432000), scoped(clock) {
    saved = KeyScheduleOutputs;
    KeyScheduleOutputs = KeyScheduleState{};
  }
  ~ConnectionCases() override { KeyScheduleOutputs = saved; }

  void ConnectNormal() {
    link->Connect("127.0.0.1", 5000);
    normal->Connect();
  }
  // Delivers a type 1 answer whose first payload byte is not 0, which ends the handshake, then
  // empties the receive queue so that a later Drain returns just what the test itself delivered.
  // It does not call KeySchedule, so a test that needs a certain key has to run the schedule
  // itself.
  void LogIn() {
    normal->Deliver(Frame(ShortMsg(1, Bytes({1, 9, 9, 9, 9}))));
    ASSERT_FALSE(link->HandshakePending);
    Drain();
  }
  Messages Drain() {
    Messages out;
    int type;
    std::string payload;
    while (link->TakeMessage(type, payload)) out.emplace_back(type, payload);
    return out;
  }
  // The messages in the bytes a socket took.
  std::vector<std::string> Decoded(const std::string& bytes) {
    std::vector<std::string> out;
    // Decodes with the key in force now, not the one in force when the bytes were sent, so call it
    // before anything changes KeyScheduleOutputs.
    for (const auto& d : wire::DecodeClientFrames(bytes, KeyScheduleOutputs)) out.push_back(d.message);
    return out;
  }
  // One frame of the send path: pump then flush; the messages written.
  std::vector<std::string> SendFrame(FakeSocket& socket) {
    // Remembers where this frame's bytes begin, because sent keeps growing over the test. Decoding
    // from here works only if earlier frames went out whole. The clock moves after the flush, so
    // the next call finds the budget drained by 20 more.
    const size_t before = socket.sent.size();
    link->PumpSendQueues();
    link->FlushPending();
    clock.Advance(20);
    return Decoded(socket.sent.substr(before));
  }
  // Cut to 32 bits to match BudgetStamp, which the budget cases compare with it.
  uint32_t Now() { return static_cast<uint32_t>(clock.MonotonicMs()); }

  FakeClock clock;
  // Declared after clock, so it is built from a finished clock and destroyed before it.
  ScopedClock scoped;
  KeyScheduleState saved;
};

}  // namespace

// ---- connection state -------------------------------------------------------

TEST_F(ConnectionCases, CreatedWithEmptyStateAndZeroBudget) {
  EXPECT_FALSE(link->SwitchPending);
  EXPECT_FALSE(link->SecondServerEntered);
  EXPECT_EQ(link->BudgetUsed, 0u);
  EXPECT_EQ(link->BudgetStamp, 0u);
  EXPECT_TRUE(link->RawBuffer.empty());
  EXPECT_TRUE(link->PlainBuffer.empty());
  EXPECT_TRUE(link->PartialSend.empty());
  EXPECT_TRUE(link->UrgentQueue.empty());
  EXPECT_TRUE(link->NormalQueue.empty());
  EXPECT_TRUE(link->ReceivedTypes.empty());
  EXPECT_TRUE(link->ReceivedPayloads.empty());
}

// What belongs to the old connection goes (buffers, half-sent bytes, flags), while what belongs to
// the session stays: unread messages, both send queues, the budget and the key.
TEST_F(ConnectionCases, ResetForSwitchClearsTheConnectionAndKeepsQueuesBudgetAndKey) {
  ConnectNormal();
  LogIn();
  const uint8_t seed[4] = {7, 8, 9, 10};
  KeySchedule(seed);
  const KeyScheduleState key = KeyScheduleOutputs;
  normal->Deliver(Frame(ShortMsg(40, "kept")));  // waits in the receive queue
  link->PlainBuffer = Bytes({0x8E, 0x63, 0x20});
  link->PartialSend = "half-sent";
  link->SecondServerEntered = true;
  // Type 3 goes to the urgent queue and type 10 to the normal one, so each queue holds one message
  // when the sizes are checked after the reset.
  link->QueueMessage(Bytes({3, 'x'}));
  link->QueueMessage(Bytes({10, 1}));
  link->BudgetUsed = 540;
  link->BudgetStamp = 1234;

  link->ResetForSwitch();

  EXPECT_FALSE(link->Connected);
  EXPECT_TRUE(link->HandshakePending);
  EXPECT_FALSE(link->SecondServerEntered);
  EXPECT_TRUE(link->RawBuffer.empty());
  EXPECT_TRUE(link->PlainBuffer.empty());
  EXPECT_TRUE(link->PartialSend.empty());
  EXPECT_EQ(link->UrgentQueue.size(), 1u);
  EXPECT_EQ(link->NormalQueue.size(), 1u);
  EXPECT_EQ(link->BudgetUsed, 540u);
  EXPECT_EQ(link->BudgetStamp, 1234u);
  // The key has to outlive the switch, since the frames to the next server start out with the last
  // key of the old one.
  EXPECT_EQ(KeyScheduleOutputs, key);
  EXPECT_EQ(Drain(), (Messages{{40, "kept"}}));
}

TEST_F(ConnectionCases, OnTheSecondServerEverySocketOperationUsesTheSecondSocket) {
  ConnectNormal();
  normal->PeerClose();
  // Set before the reset and the connect, because this flag picks the socket that each later call
  // works on.
  link->OnSecondServer = true;
  link->ResetForSwitch();
  link->Connect("10.9.9.9", 6000);
  EXPECT_EQ(second->Address, "10.9.9.9");
  EXPECT_EQ(second->Port, 6000);
  EXPECT_EQ(normal->opens, 1);
  second->Connect();
  EXPECT_TRUE(link->Connected);
  // The scripted socket reports this fixed address once connected. It is not the address given to
  // Connect.
  EXPECT_EQ(link->RemoteAddress(), "10.1.2.3");

  link->QueueMessage(Bytes({10, 2}));
  EXPECT_EQ(SendFrame(*second), std::vector<std::string>{Bytes({10, 2})});
  EXPECT_TRUE(normal->sent.empty());

  link->QueueMessage(Bytes({5}));
  link->Disconnect();
  EXPECT_FALSE(second->Active());
  // The second socket's bytes still include the earlier type 10 message, so just the last decoded
  // one is compared.
  EXPECT_EQ(Decoded(second->sent).back(), Bytes({5}));
  EXPECT_TRUE(normal->sent.empty());
  EXPECT_EQ(normal->closes, 1);
}

// Disconnect empties everything in a fixed order: the rest of a half-sent frame, then the urgent
// queue, then the normal queue, each in the order queued. Any other start would put new bytes in
// the middle of the half-sent frame and make the stream unreadable.
TEST_F(ConnectionCases, DisconnectSendsUrgentFirstThenNormalAfterWhatWasHalfSent) {
  ConnectNormal();
  std::string atClose;
  // Copies the sent bytes at the moment of the disconnect event, which shows that they were
  // written before the socket closed and not after.
  link->SetOnDisconnect([&](ClientSocket&) { atClose = normal->sent; });
  // A frame the socket took only partly in an earlier frame goes out first.
  link->QueueMessage(Bytes({11, 1, 2, 3}));
  // The first write takes 4 bytes, so the rest of the type 11 frame is left in PartialSend.
  normal->accepts = {4};
  link->PumpSendQueues();
  ASSERT_FALSE(link->PartialSend.empty());
  clock.Advance(5000);
  // Queued: normal, urgent, normal, urgent; more than the budget allows.
  link->QueueMessage(Bytes({10, 1}));
  link->QueueMessage(Bytes({3, 'a'}));
  link->QueueMessage(Bytes({10, 2}));
  link->QueueMessage(Bytes({2, 1, 0}));
  // With the two of type 10 and the final type 5 this makes 13 normal messages. At 180 each, five
  // would fill 900 of the 1000 budget and a sixth would not fit, so a Disconnect that kept to the
  // budget would lose most of them.
  for (int i = 0; i < 10; ++i) link->QueueMessage(Bytes({12, i}));
  link->QueueMessage(Bytes({5}));
  link->Disconnect();
  std::vector<std::string> expected = {Bytes({11, 1, 2, 3}), Bytes({3, 'a'}), Bytes({2, 1, 0}),
                                       Bytes({10, 1}), Bytes({10, 2})};
  for (int i = 0; i < 10; ++i) expected.push_back(Bytes({12, i}));
  expected.push_back(Bytes({5}));
  EXPECT_EQ(Decoded(atClose), expected);
  EXPECT_TRUE(link->UrgentQueue.empty());
  EXPECT_TRUE(link->NormalQueue.empty());
  EXPECT_TRUE(link->PartialSend.empty());
  EXPECT_FALSE(normal->Active());
}

TEST_F(ConnectionCases, TheReceiveQueueSurvivesDisconnect) {
  ConnectNormal();
  LogIn();
  normal->Deliver(Frame(ShortMsg(40, "a")) + Frame(ShortMsg(41, "b")));
  link->Disconnect();
  EXPECT_EQ(Drain(), (Messages{{40, "a"}, {41, "b"}}));
}

// A socket that is still connecting is active but can't carry data yet, so the queued message is
// not written and the socket is just closed.
TEST_F(ConnectionCases, DisconnectWhileStillConnectingOnlyCloses) {
  link->Connect("127.0.0.1", 5000);
  ASSERT_TRUE(normal->Active());
  link->QueueMessage(Bytes({5}));
  link->Disconnect();
  EXPECT_FALSE(normal->Active());
  EXPECT_EQ(normal->writes, 0);
  EXPECT_FALSE(link->Connected);
}

// ---- receive path -----------------------------------------------------------

TEST_F(ConnectionCases, TheLongestFrameWaitsUntilWholeAndIsCutOnce) {
  ConnectNormal();
  LogIn();
  // The body is 65535 bytes, the most a two-byte length can state: 5 bytes of long-form header and
  // 65530 of payload. With the length bytes in front, the frame is 65537 bytes.
  const std::string payload(65535 - 5, 'L');
  const std::string f = Frame(LongMsg(60, payload));
  ASSERT_EQ(f.size(), 65537u);
  // The length is known from the first piece, but 40000 bytes are not the whole frame, so nothing
  // may reach the receive queue yet.
  normal->Deliver(f.substr(0, 40000));
  EXPECT_TRUE(link->ReceivedTypes.empty());
  normal->Deliver(f.substr(40000));
  EXPECT_EQ(Drain(), (Messages{{60, payload}}));
  EXPECT_TRUE(link->RawBuffer.empty());
}


// A type 153 message runs the key schedule only in the short form and with a payload. In the
// re-key row the leading 4 is skipped, 0x21 0x43 0x65 0x07 become the seed and the trailing 0x99
// is ignored. In every row the message still reaches the receive queue, re-key or not.
TEST_F(ConnectionCases, NormalStateFramesAndReKeyForms) {
  const uint8_t seedA[4] = {0x21, 0x43, 0x65, 0x07};
  struct Case {
    const char* name;
    std::string read;
    Messages expected;
    bool rekeyed;  // the schedule now holds seedA's outputs
  } cases[] = {
      {"an empty frame before a message", Bytes({0, 0}) + Frame(ShortMsg(44, "q")), {{44, "q"}}, false},
      {"153 without a payload is no re-key", Frame(ShortMsg(153, "")), {{153, ""}}, false},
      {"153 in the long form is no re-key", Frame(LongMsg(153, Bytes({4, 0x21, 0x43, 0x65, 0x07}))),
       {{153, Bytes({4, 0x21, 0x43, 0x65, 0x07})}}, false},
      {"re-key takes the four bytes after the 4",
       Frame(ShortMsg(153, Bytes({4, 0x21, 0x43, 0x65, 0x07, 0x99}))),
       {{153, Bytes({4, 0x21, 0x43, 0x65, 0x07, 0x99})}}, true},
      {"a message split in three frames", Frame(ShortMsg(45, "abcdef").substr(0, 3)) +
       Frame(ShortMsg(45, "abcdef").substr(3, 3)) + Frame(ShortMsg(45, "abcdef").substr(6)),
       {{45, "abcdef"}}, false},
  };
  ConnectNormal();
  LogIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to the zero key before each row, so that the key from the re-key row can't be taken for
    // the result of a later one.
    KeyScheduleOutputs = KeyScheduleState{};
    normal->Deliver(c.read);
    EXPECT_EQ(Drain(), c.expected);
    if (c.rekeyed) {
      EXPECT_EQ(KeyScheduleOutputs, ComputeKeySchedule(seedA));
    } else {
      EXPECT_EQ(KeyScheduleOutputs, KeyScheduleState{});
    }
    // Empty buffers show that the row was used up to its last byte. Anything left over would be
    // read as the start of the next row's message.
    EXPECT_TRUE(link->RawBuffer.empty());
    EXPECT_TRUE(link->PlainBuffer.empty());
  }
}

TEST_F(ConnectionCases, HandshakeLongFormAnswers) {
  // The rows send type byte 32 and expect type 1, so this mapping is checked first. If it changed,
  // every row would fail for a reason that has nothing to do with the handshake.
  ASSERT_EQ(Tgk_Commute::ScrambledTypeByte(32), 1);
  struct Case {
    const char* name;
    std::string read;
    Messages expected;
  } cases[] = {
      // The long form has no refusal test: a first payload byte 0 still ends it.
      {"a type-1 answer with first byte 0", Frame(SeededMsg(32, Bytes({0, 5, 6}))), {{1, Bytes({0, 5, 6})}}},
      {"an answer followed by a message in the same body",
       Frame(SeededMsg(32, Bytes({1, 2, 3, 4, 5})) + ShortMsg(49, "go")),
       {{1, Bytes({1, 2, 3, 4, 5})}, {49, "go"}}},
      {"an answer with an empty payload", Frame(SeededMsg(32, "") + Bytes({0, 0})), {{1, ""}}},
  };
  ConnectNormal();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row ends the handshake, so the state is put back by hand, and plain bytes left by the
    // row before are dropped so they can't run into the next answer.
    link->HandshakePending = true;
    link->PlainBuffer.clear();
    normal->Deliver(c.read);
    EXPECT_EQ(Drain(), c.expected);
    EXPECT_FALSE(link->HandshakePending);
  }
}

// Rekey takes the bare seed, without the leading 4 that a type 153 message carries. Three bytes
// are refused before the outputs are touched, so the old key stays usable.
TEST_F(ConnectionCases, RekeyNeedsFourSeedBytes) {
  const uint8_t seed[4] = {1, 2, 3, 4};
  link->Rekey(Bytes({1, 2, 3, 4}));
  EXPECT_EQ(KeyScheduleOutputs, ComputeKeySchedule(seed));
  const KeyScheduleState before = KeyScheduleOutputs;
  EXPECT_THROW(link->Rekey(Bytes({9, 9, 9})), RangeError);
  EXPECT_EQ(KeyScheduleOutputs, before);
}

// ---- send pump ----------------------------------------------------------------

TEST_F(ConnectionCases, BudgetEdgesAndCosts) {
  // The budget is a bucket that drains by 1 per millisecond, not below 0, and a normal message
  // leaves if the drained value plus its cost is at most 1000. For example, 1000 used and 180 ms
  // idle gives 820 + 180 = 1000, which leaves; 179 ms gives 1001, which waits.
  struct Case {
    const char* name;
    uint32_t used;
    uint32_t elapsed;
    std::string message;
    bool leaves;
    // For a message that leaves, this is the drained value plus the cost, as in 900 - 100 + 180 =
    // 980. For one that waits, it is the old value unchanged.
    uint32_t usedAfter;
  } cases[] = {
      {"cost 180 fits exactly", 1000, 180, Bytes({10, 1}), true, 1000},
      {"cost 180 one millisecond short", 1000, 179, Bytes({10, 1}), false, 1000},
      {"type 201 costs 60", 1000, 60, Bytes({201}), true, 1000},
      {"type 201 one millisecond short", 1000, 59, Bytes({201}), false, 1000},
      {"type 200 costs 180", 1000, 60, Bytes({200}), false, 1000},
      {"type 255 costs 60", 940, 0, Bytes({255}), true, 1000},
      {"a long idle bucket drains to zero", 100, 5000, Bytes({10}), true, 180},
      {"type 21 without a second byte costs 180", 1000, 0, Bytes({21}), false, 1000},
      {"type 0 costs 180", 1000, 0, Bytes({0, 1}), false, 1000},
      {"type 114 costs nothing", 1000, 0, Bytes({114}), true, 1000},
      {"a partly drained bucket", 900, 100, Bytes({10}), true, 980},
  };
  ConnectNormal();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A row whose message had to wait leaves it in the queue, where it would go out ahead of the
    // next row's message.
    link->NormalQueue.clear();
    clock.Advance(10000);
    link->BudgetUsed = c.used;
    link->BudgetStamp = Now() - c.elapsed;
    const uint32_t stampBefore = link->BudgetStamp;
    // Read before SendFrame, which moves the clock on by 20 when it is done.
    const uint32_t now = Now();
    link->QueueMessage(c.message);
    const auto sent = SendFrame(*normal);
    EXPECT_EQ(sent.size(), c.leaves ? 1u : 0u);
    if (c.leaves) {
      // Stops the test here if nothing was sent, since the next line reads the first element.
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], c.message);
    }
    EXPECT_EQ(link->BudgetUsed, c.usedAfter);
    if (c.leaves) {
      EXPECT_EQ(link->BudgetStamp, now);
    } else {
      // The stamp moves only together with the stored value. If a refused try moved the stamp
      // alone, the idle time so far would be lost and the message would wait longer than its cost.
      EXPECT_EQ(link->BudgetStamp, stampBefore);
      EXPECT_EQ(link->NormalQueue.size(), 1u);
    }
  }
}

TEST_F(ConnectionCases, OneUrgentMessagePerFrameAheadOfTheNormalOne) {
  ConnectNormal();
  // The two normal messages cost 360 together, well under 1000, so it is the limit of one per
  // frame and not the budget that spreads them over two frames.
  clock.Advance(5000);
  link->QueueMessage(Bytes({10, 1}));
  link->QueueMessage(Bytes({10, 2}));
  link->QueueMessage(Bytes({3, 'a'}));
  link->QueueMessage(Bytes({4, 'b'}));
  link->QueueMessage(Bytes({2, 1, 'c'}));
  EXPECT_EQ(SendFrame(*normal), (std::vector<std::string>{Bytes({3, 'a'}), Bytes({10, 1})}));
  EXPECT_EQ(SendFrame(*normal), (std::vector<std::string>{Bytes({4, 'b'}), Bytes({10, 2})}));
  EXPECT_EQ(SendFrame(*normal), (std::vector<std::string>{Bytes({2, 1, 'c'})}));
  EXPECT_TRUE(SendFrame(*normal).empty());
}

// Only a refused write (-1) holds the normal queue back; a partly taken
// urgent frame lets the normal message follow in the same frame.
TEST_F(ConnectionCases, APartlyTakenUrgentFrameDoesNotHoldTheNormalQueue) {
  ConnectNormal();
  link->QueueMessage(Bytes({10, 7}));
  link->QueueMessage(Bytes({3, 'h', 'i'}));
  // The first write takes 5 bytes of the urgent frame. Its remainder has to stay ahead of the
  // normal frame, or the decoding at the end would not find two whole messages.
  normal->accepts = {5};
  link->PumpSendQueues();
  EXPECT_TRUE(link->UrgentQueue.empty());
  EXPECT_TRUE(link->NormalQueue.empty());
  link->FlushPending();
  EXPECT_TRUE(link->PartialSend.empty());
  EXPECT_EQ(Decoded(normal->sent), (std::vector<std::string>{Bytes({3, 'h', 'i'}), Bytes({10, 7})}));
}

TEST_F(ConnectionCases, FlushKeepsWhatTheSocketDidNotTake) {
  struct Case {
    const char* name;
    bool connected;
    int accepts;
    size_t left;  // of 30 framed bytes
  } cases[] = {
      {"refused now", true, -1, 30},
      {"took nothing", true, 0, 30},
      {"took a third", true, 10, 20},
      {"took all", true, 30, 0},
      {"not connected", false, 30, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings the socket to the state the row wants; the connection made for the first row serves
    // the other connected ones.
    if (c.connected && !normal->IsConnected()) ConnectNormal();
    if (!c.connected && normal->IsConnected()) normal->PeerClose();
    std::string framed(30, '\x5A');
    // Every byte is different, so a cut at the wrong place or a repeated byte shows up in the
    // comparison.
    for (int i = 0; i < 30; ++i) framed[static_cast<size_t>(i)] = static_cast<char>(i);
    link->PartialSend = framed;
    normal->sent.clear();
    normal->accepts = {c.accepts};
    link->FlushPending();
    // What stays is the tail of the frame: with 10 of 30 bytes taken, 20 are left and they start
    // at index 10.
    EXPECT_EQ(link->PartialSend, framed.substr(30 - c.left));
    EXPECT_EQ(normal->sent, c.connected && c.accepts > 0 ? framed.substr(0, static_cast<size_t>(c.accepts)) : "");
    normal->accepts.clear();
  }
}

TEST_F(ConnectionCases, WrapRefusesATotalAboveSixtyFiveThousand) {
  // The fixture's zero key means row 0 and column 0, so this is the prefix length WrapMessage will
  // use. Prefix, two length bytes and message add up to the total, and the length field holds that
  // total: 65535 is 0xFF 0xFF, and one byte more no longer fits.
  const size_t p = pp::LongFramePrefixTable[0][0].length;
  std::string fits(65535 - 2 - p, 'f');
  fits[0] = 9;
  link->WrapMessage(fits);
  ASSERT_EQ(fits.size(), 65535u);
  EXPECT_EQ(static_cast<uint8_t>(fits[p]), 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(fits[p + 1]), 0xFF);
  std::string over(65535 - 2 - p + 1, 'o');
  EXPECT_THROW(link->WrapMessage(over), RangeError);
}

TEST_F(ConnectionCases, GetFramePrefixReadsTheTableOfItsForm) {
  const uint8_t seed[4] = {0x33, 0x77, 0x11, 0xEE};
  KeySchedule(seed);
  const int r = KeyScheduleOutputs.PrefixRow, c = KeyScheduleOutputs.PrefixColumn;
  for (bool longForm : {false, true}) {
    SCOPED_TRACE(longForm);
    const auto& want = (longForm ? pp::LongFramePrefixTable : pp::ShortFramePrefixTable)[r][c];
    const auto& got = link->GetFramePrefix(longForm);
    EXPECT_EQ(got.length, want.length);
    // Both tables have equal lengths at the same place, so it is the bytes that tell the short
    // form from the long one.
    EXPECT_EQ(got.bytes, want.bytes);
  }
}

// ---- check-byte choice ---------------------------------------------------------

TEST_F(ConnectionCases, VariantIndexIsTheSelectorModuloTheCount) {
  const uint8_t seed[4] = {5, 6, 7, 8};
  KeySchedule(seed);
  const uint32_t n = static_cast<uint32_t>(KeyScheduleOutputs.CheckVariantCount);
  // A count of at least 1 keeps the modulo below from dividing by zero.
  ASSERT_GE(n, 1u);
  ASSERT_LE(n, 12u);
  // The values with the top bit set need unsigned arithmetic. With a count of 12, 0xFFFFFFFF gives
  // 3, while a signed remainder would give -1, which is no valid index.
  for (uint32_t sel : {0u, 1u, 11u, 12u, 1000003u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(CheckVariantIndex(sel), static_cast<int>(sel % n)) << sel;
    // OwnRoleMonthByte may be unset, and the expected value is then computed with 0 in its place.
    EXPECT_EQ(CheckByte(CheckVariantIndex(sel)), CheckByteOf(KeyScheduleOutputs, OwnRoleMonthByte ? OwnRoleMonthByte() : 0,
                                                             static_cast<int>(sel % n)));
  }
}

TEST_F(ConnectionCases, AReKeyMessageChangesTheCheckBytes) {
  ConnectNormal();
  LogIn();
  const uint8_t first[4] = {1, 1, 1, 1};
  KeySchedule(first);
  std::vector<int> before;
  for (int v = 0; v < 12; ++v) before.push_back(CheckByte(v));
  normal->Deliver(Frame(ShortMsg(153, Bytes({4, 0xA0, 0xB1, 0xC2, 0xD3}))));
  int changed = 0;
  for (int v = 0; v < 12; ++v) changed += CheckByte(v) != before[static_cast<size_t>(v)];
  // Two keys can give the same byte for some variant by chance, so one changed value out of the
  // twelve is enough.
  EXPECT_GT(changed, 0);
}
