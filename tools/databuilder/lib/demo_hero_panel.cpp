/*
 * Paints the pictures of the hero battle's panel out of flat boxes and short labels, and packs the
 * skill tips into a file of fixed-size records. AddHeroPanelPictures picks a glyph source and
 * hands a painter to AddHeroPanelParts, which appends finished pictures to the caller's vector.
 * The tips take a separate path: DemoVexaTips builds the groups, VexaTipFile turns them into bytes
 * and WriteDemoVexaTips stores them. The two paths share no state, so either can run first.
 */
#include "demo_hero_panel.h"

#include <stdexcept>

#include "demo_labels.h"
#include "features/events/vexa_war.h"
#include "glyph_writer.h"
#include "tables.h"

namespace databuilder {

namespace {

const uint16_t kPanelInk = Rgb(250, 240, 210);
const uint16_t kPanelEdge = Rgb(200, 160, 60);

// The one-pixel edge is painted inside the w x h area, over the fill, so the picture keeps the
// size asked for. Content drawn later has to stay within 1 to w - 1 and 1 to h - 1 or it covers
// the edge.
NamedPicture Framed(const std::string& name, int32_t w, int32_t h, uint16_t fill) {
  NamedPicture p = Filled(name, w, h, fill);
  Box(p, 0, 0, w, 1, kPanelEdge);
  Box(p, 0, h - 1, w, h, kPanelEdge);
  Box(p, 0, 0, 1, h, kPanelEdge);
  Box(p, w - 1, 0, w, h, kPanelEdge);
  return p;
}

NamedPicture Labelled(const LabelPainter& painter, const std::string& name, int32_t w, int32_t h, uint16_t fill,
                      const std::string& text) {
  NamedPicture p = Framed(name, w, h, fill);
  painter.DrawCentred(p, Rect{1, 1, w - 1, h - 1}, text, kPanelInk);
  return p;
}

// Pictures are appended without a check for equal names, so the numbers must stay apart: skills
// take 1 to 48, status icons 64 to 111, and the single pictures 49 to 58, 112 to 114 and 116.
void AddHeroPanelParts(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  // The panel: 800 x 156 with the hero, command and chat areas.
  NamedPicture panel = Framed("war19_01", 800, 156, Rgb(40, 32, 28));
  Box(panel, 14, 64, 210, 144, Rgb(20, 16, 14));
  Box(panel, 246, 18, 470, 150, Rgb(56, 44, 36));
  Box(panel, 514, 38, 628, 128, Rgb(24, 20, 18));
  Box(panel, 640, 34, 798, 128, Rgb(24, 20, 18));
  Box(panel, 504, 134, 798, 156, Rgb(16, 12, 10));
  painter.Draw(panel, 18, 40, "金", Rgb(250, 210, 60));
  out.push_back(panel);
  out.push_back(Filled("war19_02", 185, 17, Rgb(200, 180, 40)));
  out.push_back(Filled("war19_03", 185, 17, Rgb(40, 80, 220)));
  out.push_back(Filled("war19_04", 185, 17, Rgb(200, 40, 40)));
  out.push_back(Framed("war19_05", 82, 130, Rgb(60, 48, 30)));
  // The lane map: three lanes between two bases.
  NamedPicture minimap = Filled("Vexa112", 64, 100, Rgb(40, 90, 40));
  for (int32_t lane : {8, 28, 48}) Box(minimap, lane, 4, lane + 8, 96, Rgb(150, 130, 90));
  // The bases come after the lanes, which run from y 4 to 96, and so cover the lanes' ends.
  Box(minimap, 4, 2, 60, 10, Rgb(60, 60, 160));
  Box(minimap, 4, 90, 60, 98, Rgb(160, 60, 60));
  out.push_back(minimap);
  // Seven marker cells of 12 x 12, one colour each.
  NamedPicture group = Filled("VexaGroup", 84, 12, 0);
  const uint16_t kMarks[7] = {Rgb(255, 255, 0), Rgb(0, 255, 255), Rgb(255, 0, 255), Rgb(255, 128, 0),
                              Rgb(128, 255, 0), Rgb(255, 255, 255), Rgb(0, 128, 255)};
  // Each mark is 8 x 8 with a margin of 2 in its cell; the last, i = 6, spans x 74 to 82 of the
  // 84.
  for (int32_t i = 0; i < 7; ++i) Box(group, 12 * i + 2, 2, 12 * i + 10, 10, kMarks[i]);
  out.push_back(group);
  out.push_back(Labelled(painter, "Vexa54", 32, 32, Rgb(120, 40, 40), "力"));
  out.push_back(Labelled(painter, "Vexa55", 32, 32, Rgb(40, 120, 40), "敏"));
  out.push_back(Labelled(painter, "Vexa56", 32, 32, Rgb(40, 40, 120), "智"));
  out.push_back(Labelled(painter, "Vexa57", 30, 30, Rgb(140, 60, 30), "攻"));
  out.push_back(Labelled(painter, "Vexa58", 30, 30, Rgb(80, 80, 90), "甲"));
  static const std::pair<const char*, const char*> kButtons[] = {{"Vexa50", "攻击"}, {"Vexa114", "移动"}, {"Vexa53", "停止"},
                                                                 {"Vexa51", "能力"}, {"Vexa52", "全能"}, {"Vexa113", "取消"}};
  for (const auto& [name, text] : kButtons) out.push_back(Labelled(painter, name, 36, 36, Rgb(70, 50, 30), text));
  // The cooldown strip: 17 frames stepping by 32 pixels, each darker part
  // shrinking as the time runs out.
  NamedPicture strip = Filled("Vexa49", 32 * 16 + 36, 36, 0);
  // Frame 0 is dark over all 36 rows and each later one loses two, so frame 16, at x 512, still
  // has 4 dark rows.
  for (int32_t f = 0; f <= 16; ++f) Box(strip, 32 * f, 0, 32 * f + 32, 36 - 2 * f, Rgb(8, 8, 8));
  out.push_back(strip);
  NamedPicture ready = Filled("Vexa116", 36, 36, 0);
  Box(ready, 0, 0, 36, 2, Rgb(250, 220, 80));
  Box(ready, 0, 34, 36, 36, Rgb(250, 220, 80));
  out.push_back(ready);
  // Skill icons and status icons of the first group: the skill's place
  // number on a coloured tile.
  for (int32_t i = 1; i <= 48; ++i) {
    // The remainders spread the colours while keeping each channel within a byte: red 60 to 219,
    // green 40 to 179, blue 60 to 209. Skill 1 gets (97, 93, 89).
    const uint16_t fill = Rgb(60 + (i * 37) % 160, 40 + (i * 53) % 140, 60 + (i * 29) % 150);
    out.push_back(Labelled(painter, "Vexa" + std::to_string(i), 36, 36, fill, std::to_string(i)));
    out.push_back(Labelled(painter, "Vexa" + std::to_string(i + 63), 14, 14, fill, ""));
  }
  // The maze room map: 4 x 3 rooms, and the mark of each room.
  NamedPicture rooms = Framed("Vexa_Jm", 190, 120, Rgb(30, 30, 40));
  out.push_back(rooms);
  for (int32_t j = 1; j <= 11; ++j) out.push_back(Labelled(painter, "Vexa_J" + std::to_string(j), 30, 30, Rgb(150, 40, 40), std::to_string(j)));
}

}  // namespace

// The result has the full file size whatever is passed in; missing groups and tips stay zero. Too
// many groups or tips throw, while an overlong tip is cut.
std::vector<uint8_t> VexaTipFile(const std::vector<std::vector<std::string>>& groups) {
  if (groups.size() > 4) throw std::invalid_argument("more than four tip groups");
  std::vector<uint8_t> bytes(kVexaTipFileSize, 0);
  for (size_t g = 0; g < groups.size(); ++g) {
    // Group numbers start at 1, hence g + 1 here and below. Checking before the copy keeps a long
    // group from running into the next one's records.
    if (groups[g].size() > kVexaTipGroupSizes[g + 1]) throw std::invalid_argument("too many tips in a group");
    const size_t start = VexaSkillTips::GroupStart(static_cast<int32_t>(g + 1));
    for (size_t n = 0; n < groups[g].size(); ++n) {
      uint8_t* r = bytes.data() + (start + n) * kVexaNoteRecordSize;
      const std::string& t = groups[g][n];
      // The limit counts bytes, not characters, and lets the length fit the record's first byte;
      // the text follows from byte 1.
      const size_t len = std::min<size_t>(t.size(), 100);
      r[0] = static_cast<uint8_t>(len);
      std::copy(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(len), r + 1);
    }
  }
  return bytes;
}

std::vector<std::vector<std::string>> DemoVexaTips() {
  std::vector<std::vector<std::string>> groups(4);
  std::vector<std::string>& lanes = groups[0];
  // The lines must exist before put runs, since it indexes without a check: ids 4079 to 4126 are
  // valid, and 4083 lands at index 4.
  lanes.resize(48);
  // Skill id = 4078 + n + 1.
  const auto put = [&lanes](int32_t id, const char* text) { lanes[static_cast<size_t>(id - 4079)] = text; };
  put(4083, "重拳打向一名敌人。");
  put(4086, "火雨落在一片地上，烧伤其中的敌人。");
  put(4093, "浓雾遮住四周，敌人难以命中。");
  put(4090, "筋骨如铁，受到的伤害减少。");
  put(4100, "一道惊雷劈下，击伤范围内的敌人。");
  put(4102, "寒气凝成冰阵，敌人脚步变慢。");
  put(4118, "身轻如燕，更容易闪开攻击。");
  return groups;
}

void WriteDemoVexaTips(const std::filesystem::path& folder) {
  WriteTableFile(folder, "dat\\Vexa_Tips.dat", VexaTipFile(DemoVexaTips()));
}

void AddHeroPanelPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddHeroPanelParts(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddHeroPanelParts(pictures, LabelPainter(glyphs));
  }
}

}  // namespace databuilder
