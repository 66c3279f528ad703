// The organisations and the headquarters they hold.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Tgk_OrgManager {
 public:
  // The organisations' names in table order.
  std::vector<std::string> Names;
  // The organisation holding each headquarters slot 1..8 (index 0 unused).
  uint16_t HqOwner[9] = {};
};

// The organisations; created by the world set-up.
extern Tgk_OrgManager* OrgTable;
