#include "windows/vy_purelistform.h"

#include <algorithm>
#include <array>

bool IsJailMap(int32_t map) {
  static constexpr std::array<int32_t, 17> kJails = {98,   1206, 1802, 2106, 2206, 2446, 2505, 3102, 3207,
                                                     3406, 3504, 4103, 4306, 4385, 4505, 5102, 5202};
  return std::find(kJails.begin(), kJails.end(), map) != kJails.end();
}
