// What the fuzz targets of the message handlers share: a connection whose
// sockets never touch the network, the main window and a stage machine in
// their globals, and a data folder of the run's own (entering the game
// writes the drag buttons' file when it is missing, and it must not land in
// the folder the fuzzer runs in).
#pragma once

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "app/gk_game.h"
#include "net/gk_commute.h"
#include "platform/client_socket.h"
#include "res/gk_file.h"
#include "stage/game_hooks.h"
#include "stage/gk_stagectrl.h"

namespace fuzzharness {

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

// Points DataDir at a fresh temporary folder, removed when the run ends.
inline void UseOwnDataFolder() {
  char folder[] = "/tmp/qz_fuzz_dataXXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  DataDir = std::string(folder) + "/";
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(DataDir, ec);
  });
}

// One input's world: the link, the main window and the stage machine, in
// their globals while it lives; a stage machine that entered the game frees
// the world it built.
class StageHarness {
 public:
  StageHarness() {
    InstallGameHooks();
    GameLink = &link_;
    Form1 = &form_;
    stage_ = std::make_unique<Tgk_StageCtrl>();
    GameStage = stage_.get();
  }
  ~StageHarness() {
    if (stage_->Stage == Tgk_StageCtrl::StageGame) stage_->FreeGameStageObjects();
    stage_.reset();
    GameStage = nullptr;
    Form1 = nullptr;
    GameLink = nullptr;
    RemoveGameHooks();
  }
  Tgk_StageCtrl& Stage() { return *stage_; }
  // A malformed message is dropped, as the frame's guard does.
  void Dispatch(uint32_t type, const std::string& payload) {
    try {
      stage_->DispatchMessage(type, payload);
    } catch (const std::exception&) {
    }
  }

 private:
  Tgk_Commute link_{std::make_unique<QuietSocket>(), std::make_unique<QuietSocket>()};
  TForm1 form_;
  std::unique_ptr<Tgk_StageCtrl> stage_;
};

}  // namespace fuzzharness
