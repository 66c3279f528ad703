// What the fuzz targets of the message handlers share: a connection whose
// sockets never touch the network, the main window and a stage machine in
// their globals, and a data folder of the run's own (entering the game
// writes the drag buttons' file when it is missing, and it must not land in
// the folder the fuzzer runs in).
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "fuzz_folder.h"
#include "net/key_schedule.h"
#include "net/gk_commute.h"
#include "platform/client_socket.h"
#include "res/gk_file.h"
#include "stage/game_hooks.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"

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

// A little-endian number of `bytes` bytes.
inline std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// The enter-game message (30) for a character standing on a ground map.
inline std::string EnterGame(uint16_t map = 1000, uint16_t x = 480, uint16_t y = 480) {
  std::string p = Le(0, 4) + Le(0, 2);
  p.resize(51, '\0');
  std::string record(50, '\0');
  record.replace(1, 4, Le(1001, 4));
  record[5] = 4;
  record.replace(6, 4, "hero");
  record.replace(39, 2, Le(map, 2));
  record.replace(43, 2, Le(x, 2));
  record.replace(47, 2, Le(y, 2));
  return p + record;
}

// Points DataDir at the run's own folder, removed when the run ends.
inline void UseOwnDataFolder() { DataDir = fuzzfolder::Folder(); }

// The world the inputs meet: the link, the main window and the stage
// machine, in their globals. Building it costs far more than most inputs
// (the stage machine's tables, the game stage's windows), so one world serves
// the whole run: Reset puts back what an input changes cheaply (the link, the
// key) and rebuilds the stage machine only when the input moved it off the
// stage it is kept on, reusing the storage of its per-login tables. State an
// input leaves in a kept stage carries into the next input.
class StageHarness {
 public:
  StageHarness() {
    InstallGameHooks();
    Build();
  }
  ~StageHarness() {
    TearDown();
    RemoveGameHooks();
  }
  StageHarness(const StageHarness&) = delete;
  StageHarness& operator=(const StageHarness&) = delete;

  Tgk_StageCtrl& Stage() { return *stage_; }
  // A malformed message is dropped, as the frame's guard does.
  void Dispatch(uint32_t type, const std::string& payload) {
    try {
      stage_->DispatchMessage(type, payload);
    } catch (const std::exception&) {
    }
  }
  // Before each input of a target that plays in the game: the world is kept
  // in the game stage, entered again when an input left it.
  void ResetInGame() {
    Reset(Tgk_StageCtrl::StageGame);
    if (!InGame()) Dispatch(30, EnterGame());
  }
  bool InGame() const { return stage_->Stage == Tgk_StageCtrl::StageGame; }
  // After an input: what the next frames would do with its leftovers (free
  // the forms queued for freeing, show and drop the notices waiting on the
  // notice line) is done now, so that an input frees what it took. After an
  // input that took more than it freed, the fuzzer searches the whole kept
  // world for a leak, which costs far more than the input itself.
  void Settle() {
    if (GameMenuHandler != nullptr) GameMenuHandler->ApplyDeferred();
    if (MessageLog != nullptr) {
      MessageLog->Notices.clear();
      MessageLog->NoticeScroll = 0;
    }
  }
  // Before each input: keepStage is the stage the world is kept on; another
  // stage is torn down and built afresh (at stage 0).
  void Reset(int32_t keepStage) {
    KeyScheduleOutputs = KeyScheduleState{};
    if (stage_->Stage != keepStage) {
      TearDown();
      Build();
      return;
    }
    link_->ClearSendQueues();
    link_->ReceivedTypes.clear();
    link_->ReceivedPayloads.clear();
    link_->ResetForSwitch();
    link_->OnSecondServer = false;
    link_->SwitchPending = false;
  }

 private:
  void Build() {
    link_ = std::make_unique<Tgk_Commute>(std::make_unique<QuietSocket>(), std::make_unique<QuietSocket>());
    GameLink = link_.get();
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    stage_ = std::make_unique<Tgk_StageCtrl>();
    GameStage = stage_.get();
  }
  void TearDown() {
    if (!stage_) return;
    if (stage_->Stage == Tgk_StageCtrl::StageGame) stage_->FreeGameStageObjects();
    stage_.reset();
    GameStage = nullptr;
    // The main window frees the globals it finds set: the link is the harness's.
    GameLink = nullptr;
    Form1 = nullptr;
    form_.reset();
    link_.reset();
  }

  std::unique_ptr<Tgk_Commute> link_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<Tgk_StageCtrl> stage_;
};

// Most targets read their input as chunks: a selector byte, a length (two
// bytes, low byte first) and that many bytes of payload, fewer when the
// input ends first.
class ChunkReader {
 public:
  ChunkReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Next() {
    if (at_ + 3 > size_) return false;
    Selector = data_[at_];
    size_t len = data_[at_ + 1] | (static_cast<size_t>(data_[at_ + 2]) << 8);
    at_ += 3;
    if (len > size_ - at_) len = size_ - at_;
    Payload.assign(reinterpret_cast<const char*>(data_) + at_, len);
    at_ += len;
    return true;
  }

  uint8_t Selector = 0;
  std::string Payload;

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// A number below span from the payload's two bytes at i (low byte first),
// 0 when the payload is shorter: a screen point or a time step.
inline int32_t Coordinate(const std::string& p, size_t i, int32_t span) {
  const int32_t v = i + 1 < p.size() ? (static_cast<uint8_t>(p[i]) | static_cast<uint8_t>(p[i + 1]) << 8) : 0;
  return v % span;
}

}  // namespace fuzzharness
