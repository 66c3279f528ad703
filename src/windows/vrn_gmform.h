// The game-master panel. Grown as the panel is built; for now the text its
// name prompts keep, which every game-master command carries while set.
#pragma once

#include <string>

class VRN_GMForm {
 public:
  std::string CommandText;
};

// The panel; null until it is first opened and after it is freed.
extern VRN_GMForm* GmPanel;
