#include "world/effectmanager.h"

#include <algorithm>

TEffectManager* ItemEffects = nullptr;

void TEffectManager::StartEffect(int32_t id, const EffectRecord* record, int32_t v1, int32_t v2, int32_t v3,
                                 int64_t remainingMs) {
  RunningItemEffect e;
  e.Id = id;
  e.Record = record;
  e.Values[0] = v1;
  e.Values[1] = v2;
  e.Values[2] = v3;
  e.RemainingMs = remainingMs;
  for (auto& r : running_)
    if (r.Id == id) {
      r = e;
      return;
    }
  running_.push_back(e);
}

bool TEffectManager::StopEffect(int32_t id) {
  const auto it = std::find_if(running_.begin(), running_.end(), [id](const RunningItemEffect& r) { return r.Id == id; });
  if (it == running_.end()) return false;
  running_.erase(it);
  return true;
}

const RunningItemEffect* TEffectManager::FindRunning(int32_t id) const {
  for (const auto& r : running_)
    if (r.Id == id) return &r;
  return nullptr;
}

std::string TEffectManager::OnlineTimeRefusal(uint8_t kind, int32_t value) {
  if (kind == 27) return value <= 0 ? "上线时间不足" : "上线时间不足，需要" + std::to_string(value) + "小时";
  if (kind == 28) return value <= 0 ? "上线时间过高" : "上线时间高于" + std::to_string(value) + "小时,不可使用";
  return std::string();
}
