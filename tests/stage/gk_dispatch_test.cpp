#include <exception>
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <string>

#include "games/vrn_dicehandle.h"
#include "net/gk_commute.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_talkform.h"
#include "res/filelog.h"
#include "support/fake_socket.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

uint32_t TotalRecordedOf(const Tgk_StageCtrl& s) {
  uint32_t n = 0;
  for (uint32_t c : s.UnhandledCounts) n += c;
  return n;
}

class DispatchTest : public ::testing::Test {
 protected:
  DispatchTest() : link(std::make_unique<FakeSocket>(), std::make_unique<FakeSocket>()) {
    GameLink = &link;
    owned = std::make_unique<Tgk_StageCtrl>();
    GameStage = owned.get();
  }
  ~DispatchTest() override {
    // A dice table the dispatched messages opened would stay open for the
    // tests that follow (154/1 opens one only while none is).
    FreeDiceTables();
    owned.reset();
    GameStage = nullptr;
    GameLink = nullptr;
  }
  uint32_t TotalRecorded() const { return TotalRecordedOf(stage()); }
  Tgk_StageCtrl& stage() const { return *owned; }
  void Queue(int type, const std::string& payload) {
    link.ReceivedTypes.push_back(type);
    link.ReceivedPayloads.push_back(payload);
  }

  // A clock that stands still: the frame's time budget for messages never
  // runs out on a loaded machine, so every queued message is handled.
  FakeClock clock{1000};
  ScopedClock scoped{clock};
  Tgk_Commute link;
  std::unique_ptr<Tgk_StageCtrl> owned;
};

TEST_F(DispatchTest, EveryRoutedTypeReachesItsHandlerAndNoOtherTypeDoes) {
  const auto routes = Tgk_StageCtrl::MessageRoutes();
  for (uint32_t type = 0; type < 256; ++type) {
    const auto row = std::find_if(routes.begin(), routes.end(), [&](const auto& r) { return r.Type == type; });
    const Tgk_StageCtrl::MessageRoute* route = Tgk_StageCtrl::RouteOf(type);
    EXPECT_EQ(route, row == routes.end() ? nullptr : &*row) << type;
    EXPECT_EQ(Tgk_StageCtrl::HandlerBuilt(type), route != nullptr) << type;
    Tgk_StageCtrl fresh;
    GameStage = &fresh;  // the handlers' view of the stage machine
    // A payload whose first byte a handler may read, or refuse as too short.
    bool threw = false;
    try {
      fresh.DispatchMessage(static_cast<int>(type), std::string(1, '\x01'));
    } catch (const std::exception& e) {
      threw = true;
      // A family whose route names no table would drop all its sub-codes.
      EXPECT_EQ(std::string(e.what()).find("no sub-code table"), std::string::npos) << type;
    }
    if (route == nullptr) {
      EXPECT_FALSE(threw) << type;
      EXPECT_EQ(fresh.LastDispatchOutcome(), Tgk_StageCtrl::DispatchOutcome::Ignored) << type;
      EXPECT_EQ(TotalRecordedOf(fresh), 0u) << type;
      continue;
    }
    // A routed type reaches the recorder only through a row of its family's
    // table that names a handler not built yet.
    if (fresh.UnhandledCounts[type] != 0) {
      EXPECT_EQ(Tgk_StageCtrl::RouteOfSubCode(type, 1), Tgk_StageCtrl::SubCodeRoute::NotBuilt) << type;
      EXPECT_EQ(fresh.LastUnhandled.Type, type);
      EXPECT_EQ(fresh.LastUnhandled.Length, 1u);
    }
  }
  GameStage = owned.get();
}

TEST_F(DispatchTest, TypesAbove255AreIgnored) {
  for (uint32_t type : {256u, 257u, 511u, 0xFFFFFFFFu}) {
    stage().DispatchMessage(static_cast<int>(type), "x");
    EXPECT_EQ(Tgk_StageCtrl::RouteOf(type), nullptr);
    EXPECT_EQ(stage().LastDispatchOutcome(), Tgk_StageCtrl::DispatchOutcome::Ignored);
  }
  EXPECT_EQ(TotalRecorded(), 0u);
}

TEST_F(DispatchTest, SharedFamiliesGoToTheirOwnHandlers) {
  const struct {
    uint32_t type;
    std::string payload;
    const char* handler;  // null: nothing reached
  } cases[] = {
      // Ball-card sub-codes 13 and 30 do nothing.
      {151, "\x0d", nullptr},
      {151, "\x1e", nullptr},
      // A lotto announcement of an unknown kind; 43..50 do nothing.
      {151, "\x25\x09", "HandleLotto"},
      {151, "\x32", nullptr},
      {151, std::string(1, '\0'), nullptr},
      {151, "\x33", nullptr},
      // The battle messages reach the battle message handler: nothing is
      // recorded (HandleBattleStart has its own tests).
      {198, "b", nullptr},
      {210, "b", nullptr},
      {251, "b", nullptr},
      {253, "b", nullptr},
      // The hero battle's handler takes every sub-code; 0 and 55 and
      // above change nothing.
      {252, std::string(1, '\0'), nullptr},
      {252, "w", nullptr},
      {93, "\x01\x01", "ReceiveNoticeMessage"},
      // 50/11 sets a server kind flag (the sect-skill handler's tests).
      {50, "\x0b", nullptr},
      // The headquarters objects without a fight: nothing.
      {169, "\x48", nullptr},
      // 50/41, a famous-clan battle notice, has its handler (every event
      // sub-code has one now): nothing is recorded.
      {50, "\x29", nullptr},
  };
  for (const auto& c : cases) {
    Tgk_StageCtrl fresh;
    GameStage = &fresh;  // the handlers' view of the stage machine
    fresh.DispatchMessage(static_cast<int>(c.type), c.payload);
    if (!c.handler) {
      EXPECT_EQ(TotalRecordedOf(fresh), 0u) << c.type << " " << int(c.payload[0]);
      continue;
    }
    ASSERT_NE(fresh.LastUnhandled.Handler, nullptr) << c.type;
    EXPECT_STREQ(fresh.LastUnhandled.Handler, c.handler) << c.type;
    EXPECT_EQ(fresh.LastUnhandled.Type, c.type);  // forwarded with its own type
  }
  GameStage = owned.get();
}

// The warning log's text after the frame (the logs are closed).
std::string WarningsAfter(const std::function<void()>& frame) {
  TempDir dir;
  CreateGameLogs((dir.path() / "log").string());
  const std::string file = WarningLog->FileName();
  frame();
  FreeGameLogs();
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(DispatchTest, AFailingMessageIsDroppedAndTheNextOneFollowsInArrivalOrder) {
  // Unknown sub-codes of 190 leave one warning line each, in order.
  Queue(190, "\xFA");
  Queue(151, "");  // no selector byte: its handling fails
  Queue(0, "zz");  // ignored
  Queue(3, "");    // ignored
  Queue(50, "");   // no sub-code: fails
  Queue(190, "\xFB" "bb");
  Queue(190, "\xFC" "c");
  const std::string text = WarningsAfter([this] { stage().UpdateFrame(); });
  EXPECT_TRUE(link.ReceivedTypes.empty());
  EXPECT_TRUE(link.ReceivedPayloads.empty());
  const size_t a = text.find("type 190 sub-code 250, 1 bytes");
  const size_t b = text.find("type 190 sub-code 251, 3 bytes");
  const size_t c = text.find("type 190 sub-code 252, 2 bytes");
  ASSERT_NE(a, std::string::npos) << text;
  ASSERT_NE(b, std::string::npos) << text;
  ASSERT_NE(c, std::string::npos) << text;
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_EQ(stage().LastDispatchOutcome(), Tgk_StageCtrl::DispatchOutcome::Unknown);
  EXPECT_EQ(TotalRecorded(), 0u);
}

TEST_F(DispatchTest, IgnoredSubCodesStayQuietAndUnknownOnesAreLoggedOncePerPair) {
  using O = Tgk_StageCtrl::DispatchOutcome;
  const auto sub = [](int b) { return std::string(1, static_cast<char>(b)); };
  const struct {
    uint8_t type;
    int sub;
    O outcome;
  } cases[] = {
      // What the families' rules drop.
      {151, 13, O::Ignored}, {151, 21, O::Ignored}, {151, 23, O::Ignored}, {151, 30, O::Ignored},
      {151, 43, O::Ignored}, {151, 5, O::Ignored},  {190, 0, O::Ignored},  {190, 6, O::Ignored},
      {190, 8, O::Ignored},  {190, 30, O::Ignored}, {190, 49, O::Ignored}, {191, 9, O::Ignored},
      {191, 52, O::Ignored}, {191, 60, O::Ignored}, {191, 88, O::Ignored}, {191, 89, O::Ignored},
      // Numbers no family knows.
      {47, 0, O::Unknown},   {47, 13, O::Unknown},  {47, 255, O::Unknown}, {181, 0, O::Unknown},
      {181, 13, O::Unknown}, {181, 14, O::Unknown}, {181, 33, O::Unknown}, {181, 36, O::Unknown},
      {182, 28, O::Unknown}, {190, 53, O::Unknown}, {191, 0, O::Unknown},  {191, 104, O::Unknown},
  };
  const std::string text = WarningsAfter([&] {
    for (int round = 0; round < 2; ++round)
      for (const auto& c : cases) {
        stage().DispatchMessage(c.type, sub(c.sub) + "xy");
        EXPECT_EQ(stage().LastDispatchOutcome(), c.outcome) << int(c.type) << "/" << c.sub;
      }
  });
  EXPECT_EQ(TotalRecorded(), 0u);
  EXPECT_EQ(text.find("not handled yet"), std::string::npos) << text;
  size_t lines = 0;
  for (size_t at = text.find("unknown message"); at != std::string::npos; at = text.find("unknown message", at + 1))
    ++lines;
  size_t unknown = 0;
  for (const auto& c : cases) {
    const std::string line =
        "unknown message type " + std::to_string(c.type) + " sub-code " + std::to_string(c.sub) + ", 3 bytes";
    const size_t at = text.find(line);
    if (c.outcome == O::Ignored) {
      EXPECT_EQ(at, std::string::npos) << line;
      continue;
    }
    ++unknown;
    ASSERT_NE(at, std::string::npos) << line;
    EXPECT_EQ(text.find(line, at + 1), std::string::npos) << "logged twice: " << line;
    EXPECT_EQ(Tgk_StageCtrl::RouteOfSubCode(c.type, static_cast<uint8_t>(c.sub)), Tgk_StageCtrl::SubCodeRoute::Unknown);
  }
  EXPECT_EQ(lines, unknown);
  // The table families' ignored rows.
  for (const auto& c : cases)
    if (c.type != 151 && c.outcome == O::Ignored) {
      EXPECT_EQ(Tgk_StageCtrl::RouteOfSubCode(c.type, static_cast<uint8_t>(c.sub)), Tgk_StageCtrl::SubCodeRoute::Ignored);
    }
}

TEST_F(DispatchTest, AFailureIsLoggedWithTypeAndLengthButNotItsBytes) {
  TempDir dir;
  CreateGameLogs((dir.path() / "log").string());
  Queue(50, std::string("\x43\x01", 2));  // a switch too short for its fields
  Queue(190, "\xFA" "next");  // an unknown sub-code after it
  stage().UpdateFrame();
  const std::string errorFile = ErrorLog->FileName();
  FreeGameLogs();
  std::ifstream in(errorFile, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("type=50, length=2)"), std::string::npos) << text;
  EXPECT_EQ(text.find("next"), std::string::npos);
  EXPECT_EQ(stage().LastDispatchOutcome(), Tgk_StageCtrl::DispatchOutcome::Unknown);
}

}  // namespace

TEST_F(DispatchTest, TalkTextReplacesTheDialoguesTextWithoutShowingIt) {
  stage().DispatchMessage(94, "ignored without a dialogue");
  Tgk_TalkForm talk;
  TalkWindow = &talk;
  stage().DispatchMessage(94, std::string(260, 't'));
  EXPECT_EQ(talk.Pages[0], std::string(250, 't'));
  EXPECT_FALSE(talk.Visible);
  EXPECT_EQ(TotalRecorded(), 0u);
  TalkWindow = nullptr;
}
