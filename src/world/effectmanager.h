// The timed item effects that run on the own character. Grown as the item
// effects are built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "res/effect_table.h"

struct RunningItemEffect {
  int32_t Id = 0;
  const EffectRecord* Record = nullptr;  // null when the effect table lacks it
  int32_t Values[3] = {0, 0, 0};
  int64_t RemainingMs = 0;
};

class TEffectManager : public TEffectBasicManager {
 public:
  // Starts the effect; a running effect of the same id is restarted with the
  // new values and time.
  void StartEffect(int32_t id, const EffectRecord* record, int32_t v1, int32_t v2, int32_t v3, int64_t remainingMs);
  // False when no effect of the id runs.
  bool StopEffect(int32_t id);
  const RunningItemEffect* FindRunning(int32_t id) const;
  const std::vector<RunningItemEffect>& Running() const { return running_; }

  // The online-time refusal of an effect's condition: kind 27 too little,
  // 28 too much online time (value in hours, 0 or less not told); empty for
  // other kinds.
  static std::string OnlineTimeRefusal(uint8_t kind, int32_t value);

 private:
  std::vector<RunningItemEffect> running_;
};

// Made by the main window at start-up and kept to the end; null before.
extern TEffectManager* ItemEffects;
