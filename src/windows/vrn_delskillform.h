// The life-skill deletion window, as far as the password confirmation
// needs it: the deletion mode, the skill text and the extra lines, sent once
// the player confirmed with the password and the dark code. Grown as the
// window is built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VRN_DelSKillForm {
 public:
  uint8_t Mode = 0;
  std::string SkillText;
  std::vector<std::string> ExtraLines;
};

// The window; null when none is open.
extern VRN_DelSKillForm* DeleteSkillWindow;
