// The mahjong table's messages (184/51..65) fed to a running table that is
// drawn between them: the input is a run of payloads (two length bytes, then
// the payload whose first byte is taken modulo 15 as the sub-code), and the
// table draws a frame after each, so the hand, the exposed lists and the
// discard table the messages leave are laid out and clicked on.
#include <string>

#include "games/dov_mj.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "stage_harness.h"
#include "world/gk_scenectrl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  static Tgk_PlainPic frame;
  if (frame.Pixels == nullptr) frame.SetSize(800, 600);
  h.ResetInGame();
  if (GameScene == nullptr) return 0;
  // The own character (1001) at the second seat of a full table.
  GameScene->TableSeatIds = {2002, 1001, 3003, 4004};
  GameScene->TableNumber = 1;
  if (GameScene->ActivityNumber != 38 || GameScene->ActivityGame == nullptr) GameScene->StartActivity(38);
  size_t at = 0;
  while (at + 3 <= size) {
    auto* mj = dynamic_cast<TDOV_Mj*>(GameScene->ActivityGame.get());
    if (mj == nullptr) break;
    size_t len = data[at] | (static_cast<size_t>(data[at + 1]) << 8);
    at += 2;
    if (len > size - at) len = size - at;
    if (len == 0) continue;
    std::string payload(reinterpret_cast<const char*>(data) + at, len);
    at += len;
    payload[0] = static_cast<char>(51 + static_cast<uint8_t>(payload[0]) % 15);
    if (mj->State == 1) mj->State = 0;
    h.Dispatch(184, payload);
    mj = dynamic_cast<TDOV_Mj*>(GameScene->ActivityGame.get());
    if (mj == nullptr) break;
    FrameNow += 20;
    mj->Draw(frame);
    // A click where the hand and the buttons lie.
    mj->MouseMove(384 + static_cast<int32_t>(len % 17) * 21, len % 2 == 0 ? 420 : 460);
    mj->MouseDown(0, 0, 0);
  }
  return 0;
}
