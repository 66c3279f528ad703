// A hostile server over loopback sends 10,000 bad messages of one family
// (type 188, each with another sub-code, length and bytes): every one is
// dropped and logged, and the error log folds them by their pattern, so it
// grows by a few lines per kind of fault, not by a line per message.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "res/filelog.h"
#include "stage/scene_loopback_fixture.h"

namespace {

class ErrorLogFloodTest : public SceneLoopbackTest {
 protected:
  ~ErrorLogFloodTest() override { FreeGameLogs(); }
  TempDir logs;
};

TEST_F(ErrorLogFloodTest, TenThousandVariedBad188MessagesGrowTheErrorLogByLessThan50KB) {
  CreateGameLogs((logs.path() / "log").string());
  Enter();
  ASSERT_TRUE(RunUntil([&] { return owned->Stage == Tgk_StageCtrl::StageGame; }));
  const std::string errorFile = ErrorLog->FileName();
  const auto before = std::filesystem::file_size(errorFile);

  // Sub-codes the family handles, each cut short at a random length with
  // random bytes: most end inside a record, some fail a check of their own.
  std::vector<uint8_t> subs;
  for (const auto& row : Tgk_StageCtrl::SubCodeTable(188))
    if (row.Handler != nullptr)
      for (int s = row.First; s <= row.Last; ++s) subs.push_back(static_cast<uint8_t>(s));
  ASSERT_FALSE(subs.empty());
  std::mt19937 random(188);
  constexpr int kMessages = 10000;
  constexpr int kPerFrame = 200;
  const size_t handledBefore = owned->UnhandledCounts[188];
  for (int sent = 0; sent < kMessages; sent += kPerFrame) {
    for (int i = 0; i < kPerFrame; ++i) {
      std::string payload(1, static_cast<char>(subs[random() % subs.size()]));
      const size_t length = random() % 12;
      for (size_t k = 0; k < length; ++k) payload += static_cast<char>(random());
      server.Send(188, payload);
    }
    Frame();
  }
  // Every message arrives and is handled (or dropped) before the logs close.
  ASSERT_TRUE(RunUntil([&] { return link->ReceivedTypes.empty(); }, 200));
  EXPECT_EQ(owned->UnhandledCounts[188], handledBefore) << "all sub-codes are handled ones";
  FreeGameLogs();  // writes the counts of what was folded

  const auto grown = std::filesystem::file_size(errorFile) - before;
  std::ifstream in(errorFile, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  RecordProperty("error_log_bytes", static_cast<int>(grown));
  std::printf("error log grew by %ju bytes (%zu lines) for %d bad messages\n", static_cast<uintmax_t>(grown),
              static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), kMessages);
  EXPECT_LT(grown, 50u * 1024u) << text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
  // The folded lines are counted, not lost.
  EXPECT_NE(text.find("more times in the last minute) Tgk_StageCtrl.DispatchMessage(type=#, length=#)"),
            std::string::npos)
      << text.substr(0, 4000);
}

}  // namespace
