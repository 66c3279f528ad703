// A request builder with everything it reads: a link that is never
// connected (messages stay in its queues), a key, the own character and role,
// the stage machine, the message log, the control bar and the main window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "net/check_byte.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "net/key_schedule.h"
#include "net/protocol_profile.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "support/link_queues.h"

class MsgSenderTest : public ::testing::Test {
 protected:
  using Op = std::function<bool(Tgk_MsgSender&)>;
  // A request and the bytes it must queue, read after the operation (guarded
  // requests read the serial it took).
  struct LayoutCase {
    const char* name;
    Op op;
    std::function<std::string(const Tgk_MsgSender&)> expected;
  };

  MsgSenderTest() : clock(432000), scoped(clock) {
    savedKey = KeyScheduleOutputs;
    const uint8_t seed[4] = {11, 22, 33, 44};
    KeySchedule(seed);
    savedSeed = RandSeed;
    RandSeed = 12345;
    GameLink = &link;
    MapCharacters = &roster;
    OwnRole = &role;
    GameStage = &stage;
    MessageLog = &log;
    ControlBar = &bar;
    Form1 = &form;
    sender = std::make_unique<Tgk_MsgSender>();
    GameSender = sender.get();
  }
  ~MsgSenderTest() override {
    GameSender = nullptr;
    GameLink = nullptr;
    MapCharacters = nullptr;
    OwnRole = nullptr;
    GameStage = nullptr;
    MessageLog = nullptr;
    ControlBar = nullptr;
    Form1 = nullptr;
    RandSeed = savedSeed;
    KeyScheduleOutputs = savedKey;
  }

  // Every queued message, urgent queue first, and empties both queues.
  std::vector<std::string> Drain() {
    return DrainQueues(link);
  }
  size_t QueuedCount() const { return link.UrgentQueue.size() + link.NormalQueue.size(); }

  // The check byte a guarded request carries now.
  static std::string Check(uint8_t type, std::initializer_list<uint32_t> fields, uint32_t serial = 0) {
    return std::string(1, static_cast<char>(CheckByte(CheckVariantIndex(protocol_profile::CheckSelector(type, fields, serial)))));
  }
  static std::string W(uint16_t v) { return Tgk_MsgSender::WordToBytes(v); }
  static std::string I(uint32_t v) { return Tgk_MsgSender::IntToBytes(v); }
  static std::string Bt(int v) { return std::string(1, static_cast<char>(v)); }
  // The serial a guarded request took.
  static std::string S(const Tgk_MsgSender& s) { return I(s.GetSerial()); }

  // Runs each operation and checks it queued exactly its expected message.
  void RunLayouts(const std::vector<LayoutCase>& cases) {
    for (const LayoutCase& c : cases) {
      SCOPED_TRACE(c.name);
      Drain();
      ASSERT_TRUE(c.op(*sender));
      const std::vector<std::string> got = Drain();
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0], c.expected(*sender));
    }
  }

  void PlaceOwn(int32_t x, int32_t y, uint16_t map = 100) {
    roster.OwnCharacter().X = x;
    roster.OwnCharacter().Y = y;
    roster.OwnCharacter().MapNumber = map;
  }

  FakeClock clock;
  ScopedClock scoped;
  KeyScheduleState savedKey;
  uint32_t savedSeed = 0;
  Tgk_Commute link;
  Tgk_ManManager roster;
  Tgk_Role role;
  Tgk_StageCtrl stage;
  Tgk_NoteForm log;
  Tgk_ControlForm bar;
  TForm1 form;
  std::unique_ptr<Tgk_MsgSender> sender;
};
