// The chess table under arbitrary server messages (184/70..78 and the leave
// notice 198) mixed with the player's presses, drags and frames. Each
// chunk of the input: a selector byte, then a length (two bytes) and the
// payload. The selector's low nibble picks the sub-code (70..78, 198) or,
// above that, a press and release at the payload's first bytes, a frame
// some seconds later, or a new game; the table is started again when a
// chunk left it.
#include <iterator>

#include "games/qel_chessman.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "stage_harness.h"
#include "world/gk_scenectrl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr uint8_t kSubs[] = {70, 71, 72, 73, 74, 75, 76, 77, 78, 198};
  static fuzzharness::StageHarness h;
  static Tgk_PlainPic frame;
  if (frame.Pixels == nullptr) frame.SetSize(800, 600);
  h.ResetInGame();
  if (GameScene == nullptr) return 0;
  fuzzharness::ChunkReader chunks(data, size);
  while (h.InGame() && GameScene != nullptr && chunks.Next()) {
    const uint8_t selector = chunks.Selector;
    const std::string& payload = chunks.Payload;
    if (GameScene->ActivityGame == nullptr || GameScene->ActivityNumber != 37) {
      // The own character (1001) at the first or the second seat.
      GameScene->TableSeatIds = (selector & 0x80) != 0 ? std::vector<int32_t>{1001, 2002} : std::vector<int32_t>{2002, 1001};
      GameScene->TableNumber = 1;
      GameScene->TableTimeSetting = selector & 0x0F;
      GameScene->StartActivity(37);
    }
    auto* chess = dynamic_cast<Tqel_ChessMan*>(GameScene->ActivityGame.get());
    if (chess == nullptr) break;
    const uint8_t pick = selector & 0x0F;
    if (pick < std::size(kSubs)) {
      h.Dispatch(184, std::string(1, static_cast<char>(kSubs[pick])) + payload);
    } else if (pick == 10 || pick == 11) {
      // Through the host, as the window passes them (y before x).
      GameScene->ActivityMouseDown(0, 0, fuzzharness::Coordinate(payload, 2, 600), fuzzharness::Coordinate(payload, 0, 800));
      GameScene->ActivityMouseMove(0, fuzzharness::Coordinate(payload, 6, 600), fuzzharness::Coordinate(payload, 4, 800));
      GameScene->ActivityMouseUp(0, 0, fuzzharness::Coordinate(payload, 6, 600), fuzzharness::Coordinate(payload, 4, 800));
    } else {
      FrameNow += static_cast<uint32_t>(fuzzharness::Coordinate(payload, 0, 700000));
      GameScene->DrawActivity(frame);
    }
  }
  return 0;
}
