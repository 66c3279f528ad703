// The keep-alive clock: while enabled, one one-byte message 170 is queued on
// the game link every KeepAliveInterval milliseconds of the platform's tick
// count. Enabled by the login answer; never disabled.
#pragma once

#include <cstdint>

class TPing {
 public:
  static constexpr uint32_t KeepAliveInterval = 30000;
  static constexpr uint8_t KeepAliveType = 170;

  bool Enabled = false;
  uint32_t LastTick = 0;

  // The last keep-alive tick := the tick count now.
  void Reset();
  // Once a frame: when enabled and at least KeepAliveInterval ms passed since
  // the last keep-alive, queues message 170 on GameLink (when it exists),
  // ahead of the requests waiting in its queue (one waiting at most), and
  // takes the tick count as the last tick. True when a message was queued.
  bool Tick();

  // The platform tick count the clock measures with (32-bit milliseconds).
  static uint32_t TickCount();
};

// Created disabled at program start.
extern TPing* KeepAlive;
