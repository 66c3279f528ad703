#include "demo_notices.h"
#include "wire_bytes.h"

#include <string>

namespace testserver {

namespace {

// Case 7, kind 3 (a system line), the text key, no values.
std::string SystemNotice(uint16_t key) { return std::string("\x07\x03", 2) + Le(key, 2) + std::string(1, '\0'); }

}  // namespace

std::vector<DemoBeat> DemoNoticeBeats() {
  return {
      {4000, 93, SystemNotice(27)},
      {6500, 93, std::string(1, '\x06') + Le(DemoProficiencyArt, 4) + Le(3, 4)},
      {11000, 93, SystemNotice(28)},
  };
}

}  // namespace testserver
