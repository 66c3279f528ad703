// Arbitrary payloads of the state family 184 while a table game runs: the
// input's first byte picks the game (Go, Chinese chess, mahjong,
// five-in-a-row, chess-mahjong, the card game), the rest is a run of
// payloads as in the other family targets.
#include <iterator>

#include "stage_harness.h"
#include "world/gk_scenectrl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr int32_t kGames[] = {36, 37, 38, 39, 55, 56};
  static fuzzharness::StageHarness h;
  if (size < 1) return 0;
  h.ResetInGame();
  if (GameScene == nullptr) return 0;
  const int32_t game = kGames[data[0] % std::size(kGames)];
  // The own character (1001) at the second seat of a full table.
  GameScene->TableSeatIds = {2002, 1001, 3003, 4004};
  GameScene->TableNumber = 1;
  if (GameScene->ActivityGame == nullptr || GameScene->ActivityNumber != game) GameScene->StartActivity(game);
  size_t at = 1;
  while (at + 2 <= size && h.InGame()) {
    size_t len = data[at] | (static_cast<size_t>(data[at + 1]) << 8);
    at += 2;
    if (len > size - at) len = size - at;
    h.Dispatch(184, std::string(reinterpret_cast<const char*>(data) + at, len));
    at += len;
  }
  return 0;
}
