// Chess mahjong and the card game under arbitrary server messages
// (184/186..197 and 199..206, 198 into both) mixed with presses, mouse moves
// and frames. Each chunk of the input: a selector byte, then a length (two
// bytes) and the payload. Bit 7 of the selector picks the table (chess
// mahjong or the card game); the low nibble the message, a press, a move or
// a frame some time later. A table a chunk ended is started again.
#include "games/wyl_chessmj.h"
#include "games/wyl_poker.h"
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
  fuzzharness::ChunkReader chunks(data, size);
  while (h.InGame() && GameScene != nullptr && chunks.Next()) {
    const uint8_t selector = chunks.Selector;
    const std::string& payload = chunks.Payload;
    const bool cards = (selector & 0x80) != 0;
    const int32_t number = cards ? 56 : 55;
    const uint8_t pick = selector & 0x1F;
    if (GameScene->ActivityGame == nullptr || GameScene->ActivityNumber != number) {
      if (GameScene->ActivityGame != nullptr) GameScene->AbortActivity();
      GameScene->StartActivity(number);
    }
    if (GameScene->ActivityGame == nullptr) break;
    if (pick < 13) {
      // 186..197 and 198, or 199..206 and 198.
      const uint8_t sub = pick == 12 ? 198 : static_cast<uint8_t>(cards ? 199 + pick % 8 : 186 + pick);
      h.Dispatch(184, std::string(1, static_cast<char>(sub)) + payload);
    } else if (pick < 20) {
      const int32_t x = fuzzharness::Coordinate(payload, 0, 800), y = fuzzharness::Coordinate(payload, 2, 600);
      GameScene->ActivityMouseMove(0, y, x);
      GameScene->ActivityMouseDown(0, 0, y, x);
    } else {
      FrameNow += static_cast<uint32_t>(fuzzharness::Coordinate(payload, 0, 40000));
      GameScene->UpdateActivity();
      GameScene->DrawActivity(frame);
    }
  }
  return 0;
}
