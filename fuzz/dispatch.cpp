// Routes arbitrary server messages: the first byte is the type, the rest the
// payload. Drives the switch family with fake sockets, so nothing connects.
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

// A socket that never touches the network.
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
  if (size == 0) return 0;
  Tgk_Commute link(std::make_unique<QuietSocket>(), std::make_unique<QuietSocket>());
  GameLink = &link;
  TForm1 form;
  Form1 = &form;
  {
    Tgk_StageCtrl stage;
    GameStage = &stage;
    const std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
      stage.DispatchMessage(data[0], payload);
    } catch (const std::exception&) {
      // A malformed message is dropped by the caller's guard.
    }
    // An entry message took the stage machine into the game: free the world.
    if (stage.Stage == Tgk_StageCtrl::StageGame) stage.FreeGameStageObjects();
    GameStage = nullptr;
  }
  Form1 = nullptr;
  GameLink = nullptr;
  return 0;
}
