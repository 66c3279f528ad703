#include "ui/game_tick.h"

#include "platform/clock.h"

namespace {
uint64_t gameStartMs = 0;
bool started = false;
}  // namespace

void ResetGameStart() {
  gameStartMs = CurrentClock().MonotonicMs();
  started = true;
}

uint32_t GetGameTick() {
  const uint64_t now = CurrentClock().MonotonicMs();
  if (!started) {
    gameStartMs = now;
    started = true;
  }
  // A clock that is installed later may read less than the start: count from
  // the start again rather than going back.
  if (now < gameStartMs) gameStartMs = now;
  return static_cast<uint32_t>(now - gameStartMs + kGameTickStart);
}
