// Feeds a run of arbitrary server messages to a stage machine that has just
// entered the game, so that the handlers of the game stage (scene change,
// scene ready, clock, prompts, ...) meet them with the world built. The input
// is a list of messages: type byte, 16-bit little-endian length, payload.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "app/gk_game.h"
#include "net/gk_commute.h"
#include "platform/client_socket.h"
#include "res/gk_file.h"
#include "stage/gk_stagectrl.h"

namespace {

class QuietSocket : public ClientSocket {
 public:
  void Open() override { active_ = true; }
  void Close() override {
    if (!active_) return;
    active_ = false;
    if (OnDisconnect) OnDisconnect(*this);
  }
  bool Active() const override { return active_; }
  bool IsConnected() const override { return false; }
  void Poll(int) override {}

 private:
  bool active_ = false;
};

std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// The enter-game message for a character on a ground map.
std::string EnterGame() {
  std::string p = Le(0, 4) + Le(0, 2);
  p.resize(51, '\0');
  std::string record(50, '\0');
  record.replace(1, 4, Le(1001, 4));
  record[5] = 4;
  record.replace(6, 4, "hero");
  record.replace(39, 2, Le(1000, 2));
  record.replace(43, 2, Le(480, 2));
  record.replace(47, 2, Le(480, 2));
  return p + record;
}

void Dispatch(Tgk_StageCtrl& stage, uint32_t type, const std::string& payload) {
  try {
    stage.DispatchMessage(type, payload);
  } catch (const std::exception&) {
    // A malformed message is dropped by the caller's guard.
  }
}

}  // namespace

// Entering the game writes the drag buttons' file when it is missing: it goes
// to a folder of the run's own, never into the folder the fuzzer runs in.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/qz_fuzz_dataXXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  DataDir = std::string(folder) + "/";
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(DataDir, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tgk_Commute link(std::make_unique<QuietSocket>(), std::make_unique<QuietSocket>());
  GameLink = &link;
  TForm1 form;
  Form1 = &form;
  {
    Tgk_StageCtrl stage;
    GameStage = &stage;
    Dispatch(stage, 30, EnterGame());
    size_t at = 0;
    while (at + 3 <= size && stage.Stage == Tgk_StageCtrl::StageGame) {
      const uint32_t type = data[at];
      size_t len = data[at + 1] | (static_cast<size_t>(data[at + 2]) << 8);
      at += 3;
      if (len > size - at) len = size - at;
      Dispatch(stage, type, std::string(reinterpret_cast<const char*>(data) + at, len));
      at += len;
    }
    if (stage.Stage == Tgk_StageCtrl::StageGame) stage.FreeGameStageObjects();
    GameStage = nullptr;
  }
  Form1 = nullptr;
  GameLink = nullptr;
  return 0;
}
