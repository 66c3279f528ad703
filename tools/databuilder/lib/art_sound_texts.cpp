#include "art_sound_texts.h"

#include <string>

namespace databuilder {

namespace {

// Title n (1..120) is a sound word followed by a manner word: twelve sounds
// times ten manners. Three pairs of entries share a title, as the list
// the players know does (6 and 72, 25 and 119, 74 and 81).
const char* const kSoundWords[12] = {"风啸", "雷鸣", "剑吟", "刀鸣", "龙吟", "虎啸",
                                     "鹤唳", "潮涌", "石裂", "火爆", "冰碎", "雨落"};
const char* const kMannerWords[10] = {"长空", "九天", "千里", "万钧", "无痕",
                                      "破晓", "回旋", "连环", "归元", "凌霄"};

std::string Title(int n) {
  const int i = n - 1;
  return std::string(kSoundWords[i / 10]) + kMannerWords[i % 10];
}

}  // namespace

std::vector<WorldTextEntry> ArtSoundTitleWorldTexts() {
  std::vector<WorldTextEntry> out;
  for (int n = 1; n <= 120; ++n) {
    int same = n;
    if (n == 72) same = 6;
    if (n == 119) same = 25;
    if (n == 81) same = 74;
    out.push_back({"ArtSoundTitles", n - 1, Title(same)});
  }
  return out;
}

}  // namespace databuilder
