#include "net/ping.h"

#include <string>

#include "net/gk_commute.h"
#include "platform/clock.h"

TPing* KeepAlive = nullptr;

uint32_t TPing::TickCount() { return static_cast<uint32_t>(CurrentClock().MonotonicMs()); }

void TPing::Reset() { LastTick = TickCount(); }

bool TPing::Tick() {
  if (!Enabled) return false;
  const uint32_t now = TickCount();
  if (now - LastTick < KeepAliveInterval) return false;
  LastTick = now;
  if (GameLink == nullptr) return false;
  // Ahead of whatever waits: a queue of requests must not hold it back.
  GameLink->QueueFirst(std::string(1, static_cast<char>(KeepAliveType)));
  return true;
}
