/*
 * Queues client messages on a link over a fake socket and a fake clock, runs the pump, and decodes
 * the written bytes back into messages. Urgent and normal messages wait in separate queues; the
 * pump wraps and enciphers them under the global key schedule and keeps in PartialSend what the
 * socket did not take. Frame plays one turn of the game loop and then moves the clock, which is
 * what lets the send budget drain. Other tests call the wrapping, pumping and closing steps
 * directly to check framing and waiting data.
 */
#include <gtest/gtest.h>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "net/gk_commute.h"
#include "net/key_schedule.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "support/fake_link.h"
#include "support/wire_helpers.h"

namespace pp = protocol_profile;
using wire::Bytes;

namespace {

class SendPathTest : public ::testing::Test, protected FakeLink {
 protected:
  SendPathTest() : clock(432000), scoped(clock) {
    saved = KeyScheduleOutputs;
    // A fresh state makes the prefixes come from row 0, column 0 until a test picks another place.
    KeyScheduleOutputs = KeyScheduleState{};
    link->Connect("127.0.0.1", 5000);
    normal->Connect();
  }
  ~SendPathTest() override {
    KeyScheduleOutputs = saved;
    // Tests point these globals at objects on their own stack, so they must not stay set for the
    // next test.
    CurrentFight = nullptr;
    MapCharacters = nullptr;
  }

  // Runs one 20 ms frame: pump and flush, then returns the messages written.
  std::vector<std::string> Frame() {
    // Remembering the old size limits the decoding to what this turn writes.
    const size_t before = normal->sent.size();
    link->PumpSendQueues();
    link->FlushPending();
    std::vector<std::string> out;
    for (const auto& d : wire::DecodeClientFrames(normal->sent.substr(before), KeyScheduleOutputs))
      out.push_back(d.message);
    clock.Advance(20);
    return out;
  }

  // Must stay declared before scoped, which is built from it, since members are initialised in
  // declaration order.
  FakeClock clock;
  ScopedClock scoped;
  KeyScheduleState saved;
};

// The times (ms from the first frame) at which each queued message left.
std::vector<int> LeaveTimes(SendPathTest& t, std::function<std::vector<std::string>()> frame, int frames) {
  // The turn comes in as a callable because Frame is protected and a free function cannot call it.
  // Messages that leave in the same turn each add the same time.
  std::vector<int> times;
  for (int f = 0; f < frames; ++f)
    for (size_t i = 0, n = frame().size(); i < n; ++i) times.push_back(f * 20);
  return times;
}

}  // namespace

// The expected times fit a bucket of 1000 that drains one unit a millisecond, with type 10 costing
// 180. The sixth send, at 100 ms, brings it to 980. At 240 ms 840 are left and 180 more do not
// fit; at 260 ms 820 are left and the seventh just fits, and from then on one leaves every 180 ms.
// Messages that cost little or nothing still leave one per turn.
TEST_F(SendPathTest, BudgetPacesNormalMessages) {
  struct Case {
    const char* name;
    std::vector<std::string> messages;
    std::vector<int> times;
  } cases[] = {
      {"ten of type 10", std::vector<std::string>(10, Bytes({10, 1})),
       {0, 20, 40, 60, 80, 100, 260, 440, 620, 800}},
      {"twenty of type 210 at cost 60", std::vector<std::string>(20, Bytes({210})),
       {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300, 320, 340, 360, 380}},
      {"free types one per frame", {Bytes({7}), Bytes({26}), Bytes({36}), Bytes({46}), Bytes({47}), Bytes({114}), Bytes({21, 55})},
       {0, 20, 40, 60, 80, 100, 120}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clock.Advance(5000);  // an empty bucket
    for (const auto& m : c.messages) link->QueueMessage(m);
    EXPECT_EQ(LeaveTimes(*this, [this] { return Frame(); }, 50), c.times);
  }
}

TEST_F(SendPathTest, FreeTypesLeaveWhateverTheBucketHolds) {
  // A full bucket stamped with the current time has nothing to drain yet. One turn later about 980
  // units remain, too many for a message that costs 180.
  link->BudgetUsed = 1000;
  link->BudgetStamp = static_cast<uint32_t>(clock.MonotonicMs());
  link->QueueMessage(Bytes({21, 55, 1}));
  EXPECT_EQ(Frame().size(), 1u);
  EXPECT_EQ(link->BudgetUsed, 1000u);
  link->QueueMessage(Bytes({21, 54, 1}));  // another sub-code costs 180
  EXPECT_EQ(Frame().size(), 0u);
}

// Requests queued faster than the budget lets them out must not hold back
// the messages that cost nothing (an echo the server times, a position): one
// queued behind them leaves in the next frame, while the others keep their
// order and their pace.
TEST_F(SendPathTest, AFreeMessageDoesNotWaitBehindRequestsHeldByTheBudget) {
  for (int i = 0; i < 10; ++i) link->QueueMessage(Bytes({10, i}));
  std::vector<std::string> sent;
  for (int f = 0; f < 7; ++f)
    for (auto& m : Frame()) sent.push_back(m);
  ASSERT_EQ(sent.size(), 6u);  // the burst; the seventh waits for the bucket
  const uint32_t used = link->BudgetUsed;
  // The seventh request is not due before 260 ms, so in the turns at 140 and 160 ms only the free
  // messages can leave.
  link->QueueMessage(Bytes({26, 1, 2, 3, 4}));
  link->QueueMessage(Bytes({7, 9}));
  EXPECT_EQ(Frame(), std::vector<std::string>{Bytes({26, 1, 2, 3, 4})});
  EXPECT_EQ(Frame(), std::vector<std::string>{Bytes({7, 9})});
  EXPECT_LE(link->BudgetUsed, used);
  for (int f = 0; f < 50; ++f)
    for (auto& m : Frame()) sent.push_back(m);
  ASSERT_EQ(sent.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(sent[static_cast<size_t>(i)], Bytes({10, i}));
}

// After eight turns the burst is spent and the next type 10 message has to wait. Type 3 goes into
// the urgent queue, so it leaves in the very next turn, ahead of requests queued long before it.
TEST_F(SendPathTest, ChatBypassesTheBudget) {
  for (int i = 0; i < 20; ++i) link->QueueMessage(Bytes({10}));
  for (int i = 0; i < 8; ++i) Frame();
  link->QueueMessage(Bytes({3, 'h', 'i'}));
  const auto sent = Frame();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], Bytes({3, 'h', 'i'}));
}

// In a fight or aboard a ship the pump sends the whole normal queue in one turn, in order, and
// charges nothing. Each pass sets just one of the two conditions, to show that either is enough
// alone.
TEST_F(SendPathTest, BattleAndShipEmptyTheNormalQueueEachFrame) {
  TBX_Fight fight;
  Tgk_ManManager roster;
  for (int mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode == 0 ? "battle" : "aboard");
    CurrentFight = mode == 0 ? &fight : nullptr;
    MapCharacters = &roster;
    roster.OwnCharacter().AboardShip = mode == 1;
    const uint32_t used = link->BudgetUsed;
    for (int i = 0; i < 5; ++i) link->QueueMessage(Bytes({10, i}));
    const auto sent = Frame();
    ASSERT_EQ(sent.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sent[i], Bytes({10, i}));
    EXPECT_EQ(link->BudgetUsed, used);
  }
}

TEST_F(SendPathTest, ShortAndLongForms) {
  // A place in the tables whose prefix is 6 bytes long.
  int row = -1, col = -1;
  for (int r = 0; r < pp::PrefixRows && row < 0; ++r)
    for (int c = 0; c < pp::PrefixColumns; ++c)
      if (pp::ShortFramePrefixTable[r][c].length == 6) {
        row = r;
        col = c;
        break;
      }
  ASSERT_GE(row, 0);
  // The length field holds prefix + 1 + message in the short form and prefix + 2 + message in the
  // long one. The switch between forms does not come where the one-byte field overflows: 250 bytes
  // already overflow it and stay short, and one byte more gives the long form with 259.
  struct Case {
    size_t size;
    int row, col;
    bool longForm;
    int lengthField;
  } cases[] = {
      {1, 0, 0, false, static_cast<int>(pp::ShortFramePrefixTable[0][0].length + 2)},
      {250, row, col, false, 1},  // 6 + 1 + 250 = 257, modulo 256
      {251, row, col, true, 6 + 2 + 251},
      {5000, 0, 0, true, static_cast<int>(pp::LongFramePrefixTable[0][0].length + 2 + 5000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    KeyScheduleOutputs.PrefixRow = c.row;
    KeyScheduleOutputs.PrefixColumn = c.col;
    std::string m(c.size, 'm');
    m[0] = 9;
    std::string wrapped = m;
    link->WrapMessage(wrapped);
    link->EncipherFrame(wrapped);
    const auto d = wire::DecodeClientFrames(wrapped, KeyScheduleOutputs);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].longForm, c.longForm);
    EXPECT_EQ(d[0].lengthField, c.lengthField);
    EXPECT_EQ(d[0].message, m);
    const auto& table = c.longForm ? pp::LongFramePrefixTable : pp::ShortFramePrefixTable;
    EXPECT_EQ(d[0].prefix, std::string(reinterpret_cast<const char*>(table[c.row][c.col].bytes.data()),
                                       table[c.row][c.col].length));
  }
}

TEST_F(SendPathTest, TypeSubstitution) {
  for (int t : {0, 1, 10, 170, 255}) {
    std::string m = Bytes({t, 0x42});
    link->WrapMessage(m);
    // The prefix and the length byte take up p + 1 bytes before enciphering, which puts the type
    // byte at index p + 1.
    const size_t p = pp::ShortFramePrefixTable[0][0].length;
    EXPECT_EQ(static_cast<uint8_t>(m[p + 1]), pp::TypeSubstitutionTable[t]) << t;
  }
  EXPECT_EQ(pp::TypeSubstitutionTable[0], 0);
}

// A place outside the prefix tables must throw. The row goes back to 0 before the column is
// changed, so the second throw is due to the column alone.
TEST_F(SendPathTest, PrefixFollowsTheSchedule) {
  KeyScheduleOutputs.PrefixRow = 10;
  std::string m = Bytes({10});
  EXPECT_THROW(link->WrapMessage(m), RangeError);
  KeyScheduleOutputs.PrefixRow = 0;
  KeyScheduleOutputs.PrefixColumn = 110;
  EXPECT_THROW(link->WrapMessage(m), RangeError);
}

// A refused message leaves the queue as it was, and an accepted one returns its length. Types 2, 3
// and 4 are urgent; adding c.urgent and its negation as 0 or 1 checks that exactly one queue grew.
TEST_F(SendPathTest, QueueRefusesEmptyAndOverlongMessages) {
  EXPECT_THROW(link->QueueMessage(""), RangeError);
  EXPECT_THROW(link->QueueMessage(std::string(Tgk_Commute::MaxMessageLength + 1, 'x')), RangeError);
  EXPECT_TRUE(link->NormalQueue.empty());
  EXPECT_EQ(link->QueueMessage(std::string(Tgk_Commute::MaxMessageLength, 'x')), Tgk_Commute::MaxMessageLength);
  struct Case {
    int type;
    bool urgent;
  } cases[] = {{2, true}, {3, true}, {4, true}, {1, false}, {5, false}, {0, false}, {255, false}};
  for (const auto& c : cases) {
    const size_t u = link->UrgentQueue.size(), n = link->NormalQueue.size();
    EXPECT_EQ(link->QueueMessage(Bytes({c.type, 1})), 2u);
    EXPECT_EQ(link->UrgentQueue.size(), u + c.urgent) << c.type;
    EXPECT_EQ(link->NormalQueue.size(), n + !c.urgent) << c.type;
  }
}

TEST_F(SendPathTest, ClearSendQueuesEmptiesBoth) {
  link->QueueMessage(Bytes({3, 'a'}));
  link->QueueMessage(Bytes({1, 'p', 'w'}));
  link->ClearSendQueues();
  EXPECT_TRUE(link->UrgentQueue.empty());
  EXPECT_TRUE(link->NormalQueue.empty());
}

TEST_F(SendPathTest, PartialWritesResumeWhereTheyStopped) {
  // Sized so that the frame is 30 bytes: the prefix, 3 more framing bytes and the message. The
  // socket takes 10, refuses once with -1, and takes everything when its list is used up.
  link->QueueMessage(std::string(30 - 2 - 1 - pp::ShortFramePrefixTable[0][0].length, '\x0A'));
  normal->accepts = {10, -1};
  link->PumpSendQueues();  // accepts 10 of 30
  ASSERT_EQ(normal->sent.size(), 10u);
  EXPECT_EQ(link->PartialSend.size(), 20u);
  const std::string rest = link->PartialSend;
  link->FlushPending();  // -1: unchanged
  EXPECT_EQ(link->PartialSend, rest);
  link->FlushPending();
  EXPECT_TRUE(link->PartialSend.empty());
  EXPECT_EQ(normal->sent.substr(10), rest);
  // Decoding both writes together as one frame shows that no byte was lost or sent twice.
  EXPECT_EQ(wire::DecodeClientFrames(normal->sent, KeyScheduleOutputs).size(), 1u);
}

// The urgent message is framed first although it was queued second. While its bytes wait in
// PartialSend the normal message stays unframed in its queue, because the refused frame has to go
// out first.
TEST_F(SendPathTest, UrgentWriteRefusedHoldsTheNormalQueue) {
  link->QueueMessage(Bytes({10}));
  link->QueueMessage(Bytes({3, 'x'}));
  normal->accepts = {-1};
  link->PumpSendQueues();
  EXPECT_EQ(link->NormalQueue.size(), 1u);
  EXPECT_FALSE(link->PartialSend.empty());
}

// Messages queued without a connection stay in their queues, unframed and not charged to the
// budget.
TEST_F(SendPathTest, NothingIsPumpedBeforeTheConnectionIsUp) {
  normal->Close();
  EXPECT_FALSE(link->Connected);
  link->QueueMessage(Bytes({10}));
  link->QueueMessage(Bytes({3}));
  link->PumpSendQueues();
  EXPECT_EQ(link->NormalQueue.size(), 1u);
  EXPECT_EQ(link->UrgentQueue.size(), 1u);
  EXPECT_TRUE(link->PartialSend.empty());
  EXPECT_EQ(link->BudgetUsed, 0u);
}

TEST_F(SendPathTest, ConnectEmptiesStaleFramedBytes) {
  // The rest of a frame from an earlier connection would throw off the framing of a new one from
  // its first byte.
  link->PartialSend = "stale";
  normal->Close();
  normal->Connect();
  EXPECT_TRUE(link->PartialSend.empty());
}

TEST_F(SendPathTest, DisconnectDeliversTheLogoutBeforeClosing) {
  std::string atClose;
  // Copies what has been written at the moment of closing, which proves that the data went out
  // first. One Disconnect sends everything, urgent before normal, without the pump's pacing.
  link->SetOnDisconnect([&](ClientSocket&) { atClose = normal->sent; });
  link->QueueMessage(Bytes({3, 'c'}));
  link->QueueMessage(Bytes({10}));
  link->QueueMessage(Bytes({5}));
  link->Disconnect();
  const auto d = wire::DecodeClientFrames(atClose, KeyScheduleOutputs);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].message, Bytes({3, 'c'}));
  EXPECT_EQ(d[1].message, Bytes({10}));
  EXPECT_EQ(d[2].message, Bytes({5}));
  EXPECT_FALSE(normal->Active());
  EXPECT_TRUE(link->NormalQueue.empty());
}

// Closing has to end even if the socket takes nothing. Without room it waits at most once; with
// room reported but writes refused, at most CloseWaitSlices times; a write that takes 0 bytes ends
// it without a wait. The long lists keep the fake from falling back to accepting.
TEST_F(SendPathTest, DisconnectWaitsForAFullSocketBoundedly) {
  struct Case {
    const char* name;
    std::deque<int> accepts;
    bool writable;
    bool delivered;
    int maxWaits;
  } cases[] = {
      {"full once, then room", {-1}, true, true, 1},
      {"never room", std::deque<int>(100, -1), false, false, 1},
      {"room reported but no progress", std::deque<int>(100, -1), true, false, Tgk_Commute::CloseWaitSlices},
      {"accepts nothing", std::deque<int>(100, 0), true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The pass before ended in Disconnect, which closed the socket.
    if (!normal->IsConnected()) normal->Connect();
    normal->sent.clear();
    normal->waits = 0;
    normal->accepts = c.accepts;
    normal->writable = c.writable;
    link->QueueMessage(Bytes({5}));
    link->Disconnect();
    EXPECT_EQ(!normal->sent.empty(), c.delivered);
    EXPECT_LE(normal->waits, c.maxWaits);
    EXPECT_FALSE(normal->Active());
  }
}

// Nothing can be written, so the message stays queued, whereas a Disconnect on a live connection
// empties the queue.
TEST_F(SendPathTest, DisconnectWithoutConnectionOnlyCloses) {
  normal->Close();
  link->QueueMessage(Bytes({5}));
  link->Disconnect();
  EXPECT_TRUE(normal->sent.empty());
  EXPECT_EQ(link->NormalQueue.size(), 1u);
}
