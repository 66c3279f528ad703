// The game-master panel. Grown as the panel is built; for now the text its
// name prompts keep, which every game-master command carries while set.
#pragma once

#include <cstdint>
#include <string>

class VRN_GMForm {
 public:
  std::string CommandText;
  // The character the panel's jump command aims at (0 none); Alt+T jumps
  // there again.
  int32_t JumpTargetId = 0;
  // The player the monitor mode watches (0 none: the monitor file is
  // emptied instead of written).
  int32_t MonitoredId = 0;
};

// The panel; null until it is first opened and after it is freed.
extern VRN_GMForm* GmPanel;
