#include "demo_notices.h"

#include <string>

namespace testserver {

namespace {

std::string NoticeLe(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// Case 7, kind 3 (a system line), the text key, no values.
std::string SystemNotice(uint16_t key) { return std::string("\x07\x03", 2) + NoticeLe(key, 2) + std::string(1, '\0'); }

}  // namespace

std::vector<DemoBeat> DemoNoticeBeats() {
  return {
      {4000, 93, SystemNotice(27)},
      {6500, 93, std::string(1, '\x06') + NoticeLe(DemoProficiencyArt, 4) + NoticeLe(3, 4)},
      {11000, 93, SystemNotice(28)},
  };
}

}  // namespace testserver
