/*
 * Checks the server's side of the wire: the messages it builds and the reader that takes client
 * frames apart. Frames are made with the client's own code at a chosen key, fed to a
 * ClientFrameReader as bytes and fetched with Next, which gives a message or an error text. The
 * key used for wrapping is the process-wide KeyScheduleOutputs, so the fixture saves it first and
 * puts it back at the end.
 */
#include "server_wire.h"

#include <gtest/gtest.h>

#include "net/gk_commute.h"
#include "net/key_schedule.h"
#include "net/protocol_profile.h"
#include "platform/errors.h"
#include "support/wire_helpers.h"

namespace pp = protocol_profile;
using testserver::ClientFrame;
using testserver::ClientFrameReader;

namespace {

// Client frames made by the client's own wrap and encipher at a given key.
class ServerWireTest : public ::testing::Test {
 protected:
  ServerWireTest() : saved(KeyScheduleOutputs) {}
  ~ServerWireTest() override { KeyScheduleOutputs = saved; }

  // The key must be in place before WrapMessage, and wrapping comes before EncipherFrame; both
  // work on m in place. The key stays set until the next call or the end of the test.
  std::string ClientFrameAt(const KeyScheduleState& key, std::string m) {
    KeyScheduleOutputs = key;
    link.WrapMessage(m);
    Tgk_Commute::EncipherFrame(m);
    return m;
  }
  static KeyScheduleState Key(uint8_t a) {
    const uint8_t seed[4] = {a, static_cast<uint8_t>(a + 1), static_cast<uint8_t>(a * 3), 7};
    return ComputeKeySchedule(seed);
  }

  KeyScheduleState saved;
  Tgk_Commute link;
};

ClientFrame Read(ClientFrameReader& r, const std::string& bytes) {
  r.Feed(bytes);
  ClientFrame f;
  // ASSERT_TRUE cannot stand here because it needs a function returning void; a missing frame is
  // reported and f is returned as it is.
  EXPECT_TRUE(r.Next(f));
  return f;
}

}  // namespace

TEST_F(ServerWireTest, ServerMessagesInTheirForms) {
  EXPECT_EQ(testserver::ShortMessage(49, ""), wire::ShortMsg(49, ""));
  EXPECT_EQ(testserver::LongMessage(30, "abc"), wire::LongMsg(30, "abc"));
  // 251 payload bytes are the most the short form takes.
  EXPECT_THROW(testserver::ShortMessage(1, std::string(252, 'x')), RangeError);
  EXPECT_NO_THROW(testserver::ShortMessage(1, std::string(251, 'x')));
  for (int type : {0, 1, 30, 255}) {
    const std::string m = testserver::SeededMessage(type, "p");
    ASSERT_EQ(m.size(), 7u);
    // The type is checked through the seed in bytes 4 and 5, low byte first: unscrambling it must
    // give the type back.
    const uint16_t seed = static_cast<uint8_t>(m[4]) | (static_cast<uint8_t>(m[5]) << 8);
    EXPECT_EQ(Tgk_Commute::ScrambledTypeByte(seed), type);
  }
  EXPECT_EQ(testserver::WireFrame("\x8E\x63\x04\x31"), wire::Frame("\x8E\x63\x04\x31"));
}

TEST_F(ServerWireTest, ChecksEveryClientFrame) {
  const KeyScheduleState key = Key(5);
  const KeyScheduleState other = Key(77);
  // If both keys had the same prefix, the wrong-prefix row below could not give its error.
  ASSERT_NE(pp::ShortFramePrefixTable[key.PrefixRow][key.PrefixColumn].bytes,
            pp::ShortFramePrefixTable[other.PrefixRow][other.PrefixColumn].bytes);
  const size_t p = pp::ShortFramePrefixTable[key.PrefixRow][key.PrefixColumn].length;

  // A good short frame with its length byte corrupted, made by hand.
  std::string badLength = std::string(reinterpret_cast<const char*>(
                              pp::ShortFramePrefixTable[key.PrefixRow][key.PrefixColumn].bytes.data()), p) +
                          std::string(1, static_cast<char>(p + 3)) + std::string(1, '\x01');
  // Between the forms: p + 252 bytes.
  std::string between(p + 252, '\x01');
  // badLength holds p + 2 bytes, but its length byte says p + 3.
  struct Case {
    const char* name;
    std::string frame;
    std::string error;
    std::string message;
  } cases[] = {
      {"short form", ClientFrameAt(key, "\x0A\x01"), "", "\x0A\x01"},
      {"long form", ClientFrameAt(key, std::string(300, '\x19')), "", std::string(300, '\x19')},
      {"another key's prefix", ClientFrameAt(other, "\x0A\x01\x02\x03\x04\x05\x06"), "wrong frame prefix", ""},
      {"length byte off", wire::Frame(badLength), "length byte does not match", ""},
      {"between the forms", wire::Frame(between), "frame length between the two forms", ""},
      {"too short", wire::Frame("ab"), "frame body shorter than prefix, length and type", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClientFrameReader r;
    // With the same key passed twice, the reader has no second key under which the other key's
    // frame could be accepted.
    r.SetKeys(key, key);
    const ClientFrame f = Read(r, c.frame);
    EXPECT_EQ(f.error, c.error);
    if (c.error.empty()) {
      EXPECT_EQ(f.message, c.message);
    }
  }
}

TEST_F(ServerWireTest, PreviousKeyAcceptedUntilTheNewOneIsSeen) {
  const KeyScheduleState oldKey = Key(1), newKey = Key(2);
  ClientFrameReader r;
  r.SetKeys(oldKey, KeyScheduleState{});
  r.NewKey(newKey);
  ClientFrame f = Read(r, ClientFrameAt(oldKey, "\x0A"));
  EXPECT_EQ(f.error, "");
  EXPECT_TRUE(f.usedPreviousKey);
  f = Read(r, ClientFrameAt(newKey, "\x0A"));
  EXPECT_EQ(f.error, "");
  EXPECT_FALSE(f.usedPreviousKey);
  // Reading a frame in the new key has ended the acceptance of the old one, so its prefix is now
  // wrong.
  f = Read(r, ClientFrameAt(oldKey, "\x0A"));
  EXPECT_EQ(f.error, "wrong frame prefix");
}

TEST_F(ServerWireTest, WaitsForWholeFrames) {
  const KeyScheduleState key = Key(3);
  ClientFrameReader r;
  r.SetKeys(key, key);
  const std::string frame = ClientFrameAt(key, "\x0B\x02\x03");
  ClientFrame f;
  // Next must not use up a partial frame, or the last byte fed below could not complete it.
  for (size_t i = 0; i + 1 < frame.size(); ++i) {
    r.Feed(frame.substr(i, 1));
    EXPECT_FALSE(r.Next(f));
  }
  r.Feed(frame.substr(frame.size() - 1));
  ASSERT_TRUE(r.Next(f));
  EXPECT_EQ(f.message, "\x0B\x02\x03");
}
