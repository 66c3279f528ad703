/*
 * Encodes the followers' texts as one flat, length-prefixed list and writes the demo's few lines
 * in that form. DemoFollowerTexts fills single places of the tables, and FollowerTextFileBytes
 * then walks all tables in order.
 */
#include "follower_texts.h"

#include <algorithm>

#include "items.h"

namespace databuilder {

std::vector<uint8_t> FollowerTextFileBytes(const FollowerTexts& texts) {
  const auto n = static_cast<uint32_t>(FollowerTexts::TotalTexts());
  std::vector<uint8_t> out = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
                              static_cast<uint8_t>(n >> 24)};
  // No table boundary is stored: a text is known only by its place in the list, so empty texts are
  // written too, as a single 0 byte.
  for (int32_t t = 0; t < FollowerTexts::TableCount; ++t)
    for (int32_t i = 0; i < FollowerTexts::TableSize(t); ++i) {
      const std::string& text = texts.Text(t, i);
      const size_t length = std::min<size_t>(text.size(), 255);
      out.push_back(static_cast<uint8_t>(length));
      out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    }
  return out;
}

FollowerTexts DemoFollowerTexts() {
  FollowerTexts t;
  t.SetText(FollowerTexts::EscortNamesB, 0, "西行镖车");
  t.SetText(FollowerTexts::PassengerTitles, 0, "小姐");
  t.SetText(FollowerTexts::PassengerLines, 25, "今天的天气真好。");
  t.SetText(FollowerTexts::SeasonLines, 0, "春风吹得人好舒服。");
  t.SetText(FollowerTexts::LoreLines, 0, "听说山里住着一位隐世高人。");
  // Gives indexes 0, 7, 14 up to 35 the same sound; index 42, the start of the seventh row of
  // seven, gets another.
  for (int32_t row = 0; row < 6; ++row) t.SetText(FollowerTexts::PetMoodLines, row * 7, "呜呜~");
  t.SetText(FollowerTexts::PetMoodLines, 6 * 7, "汪汪!");
  return t;
}

void WriteDemoFollowerTexts(const std::filesystem::path& dir) {
  WriteItemTableFile(dir, FollowerTexts::kFileName, FollowerTextFileBytes(DemoFollowerTexts()));
}

}  // namespace databuilder
