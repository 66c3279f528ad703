// The messages a link holds in its send queues, for tests that check what a
// request builder queued.
#pragma once

#include <string>
#include <vector>

#include "net/gk_commute.h"

// Every queued message, urgent queue first, and empties both queues.
inline std::vector<std::string> DrainQueues(Tgk_Commute& link) {
  std::vector<std::string> out(link.UrgentQueue.begin(), link.UrgentQueue.end());
  out.insert(out.end(), link.NormalQueue.begin(), link.NormalQueue.end());
  link.UrgentQueue.clear();
  link.NormalQueue.clear();
  return out;
}
