// The advanced-skill work and training of the own role.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class Tqel_HighLevelSkill {
 public:
  // The running work's start tick and state (0 none).
  uint32_t WorkStart = 0;
  int32_t WorkState = 0;
  void StopWork() {
    WorkStart = 0;
    WorkState = 0;
  }
};

// The advanced-skill state; created by the world set-up.
extern Tqel_HighLevelSkill* AdvancedSkillState;
