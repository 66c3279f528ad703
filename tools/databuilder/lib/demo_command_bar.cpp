#include "demo_command_bar.h"

#include <set>
#include <string_view>
#include <utility>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "windows/command_tables.h"

namespace databuilder {

namespace {

constexpr uint16_t kFace = Rgb(70, 60, 45);
constexpr uint16_t kLight = Rgb(230, 215, 170);
constexpr uint16_t kWell = Rgb(40, 34, 26);

// At most `bytes` bytes of a GBK text, never half a character.
std::string_view FirstBytes(std::string_view gbk, size_t bytes) {
  size_t i = 0;
  while (i < gbk.size()) {
    const size_t step = (static_cast<uint8_t>(gbk[i]) & 0x80) != 0 ? 2 : 1;
    if (i + step > bytes) break;
    i += step;
  }
  return gbk.substr(0, i);
}

NamedPicture BarPanel(const char* name, int32_t w, int32_t h, uint16_t face) {
  NamedPicture p = Filled(name, w, h, face);
  Bevel(p, 0, 0, w, h, face, false);
  return p;
}

// The two lines (two characters each) of the commands whose hint does not
// fit them whole or whose picture serves commands of different words: words
// of every hint the picture serves, chosen so that they read as it. The
// pictures that serve commands with no word in common carry a sign instead.
struct ShortLabel {
  const char* picture;
  const char* line1;
  const char* line2;
};
constexpr ShortLabel kShortLabels[] = {
    {"btn121", "拒", "名单"},   {"btn127", "设定", "好友"}, {"btn128", "线上", "好友"}, {"btn148", "设定", "频道"},
    {"btn137", "小队", "康乐"}, {"btn185", "雇用", "脚夫"}, {"btn186", "取消", "脚夫"}, {"btn192", "取消", "书僮"},
    {"btn032", "内力", "成数"}, {"btn155", "制作", "符咒"}, {"btn156", "解除", "符咒"}, {"btn070", "订立", "规定"},
    {"btn071", "让位", ""},     {"btn126", "寄信", "组织"}, {"btn086", "罢免", "帮主"}, {"btn087", "取消", "罢免"},
    {"btn088", "上线", "人员"}, {"btnN153", "所有", "名单"}, {"btn089", "组织", "干部"}, {"btn149", "总坛", "物品"},
    {"ptbm", "收购", "金额"},   {"btn110", "捡取", "尸体"}, {"btn168", "死亡", "公告"}, {"btn079", "拍卖", "物品"},
    {"btn178", "寄信", "客服"}, {"ExBonus", "娱乐", "兑换"}, {"move457", "简繁", "转换"}, {"btn145", "", ""},
    {"btn167", "", ""}};

// A box with its lid (the picture of the goods commands) and a lamp with
// its light (the picture of the shown-effects commands).
void DrawSign(NamedPicture& p, std::string_view picture, int32_t x, int32_t y) {
  if (picture == "btn145") {
    Box(p, x + 8, y + 14, x + 28, y + 30, Rgb(150, 100, 50));
    Box(p, x + 7, y + 10, x + 29, y + 14, Rgb(190, 140, 70));
    Box(p, x + 16, y + 12, x + 20, y + 19, Rgb(240, 210, 90));
  } else {
    Box(p, x + 14, y + 8, x + 22, y + 22, Rgb(250, 230, 120));
    Box(p, x + 12, y + 12, x + 24, y + 18, Rgb(250, 240, 170));
    Box(p, x + 15, y + 24, x + 21, y + 29, Rgb(120, 110, 100));
  }
}

// A 36x36 two-frame command picture with up to two lines of its hint.
NamedPicture CommandPicture(const char* name, std::string_view hint, const LabelPainter& painter, uint16_t tint) {
  NamedPicture p = Filled(name, 72, 36, 0);
  const std::vector<std::string> lines = CommandPictureLines(name, hint);
  for (int32_t f = 0; f < 2; ++f) {
    Bevel(p, f * 36, 0, f * 36 + 36, 36, tint, f == 1);
    if (lines.empty()) DrawSign(p, name, f * 36 + f, f);
    for (size_t l = 0; l < lines.size(); ++l) {
      const int32_t top = 2 + 16 * static_cast<int32_t>(l) + f;
      painter.DrawCentred(p, Rect{f * 36 + f, top, f * 36 + 36 + f, top + 16}, lines[l], 0xFFFF);
    }
  }
  return p;
}

NamedPicture WordButton(const char* name, int32_t w, int32_t h, std::string_view word, const LabelPainter& painter,
                        uint16_t face) {
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int32_t f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, face, f == 1);
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, f == 1 ? Rgb(255, 240, 120) : 0xFFFF);
  }
  return p;
}

void AddCommandBarParts(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  // The bar: a frame with the tab row and the button area sunk in.
  NamedPicture bar = BarPanel("frm001", 523, 458, kFace);
  Box(bar, 70, 60, 460, 360, Rgb(55, 47, 35));
  Bevel(bar, 80, 172, 400, 340, kWell, true);
  // The rows' scroll bar right of the grid (406, 173, 26 x 166): its track
  // and its two arrows are the frame's, the toolkit draws its thumb over
  // them (and a pressed arrow), so the thumb reads as a scroll bar's.
  Bevel(bar, 406, 173, 432, 339, kWell, true);
  for (int32_t y : {177, 315}) {
    Bevel(bar, 410, y, 428, y + 20, Rgb(150, 150, 150), false);
    const bool up = y == 177;
    for (int32_t i = 0; i < 5; ++i)
      Box(bar, 419 - i, up ? y + 7 + i : y + 12 - i, 420 + i, up ? y + 8 + i : y + 13 - i, Rgb(40, 34, 26));
  }
  painter.Draw(bar, 90, 75, "指令", kLight);
  out.push_back(std::move(bar));
  const uint16_t tabTints[6] = {Rgb(60, 110, 160), Rgb(160, 70, 60), Rgb(90, 130, 70),
                                Rgb(170, 120, 50), Rgb(110, 80, 150), Rgb(80, 100, 110)};
  std::set<std::string> done;
  for (int32_t tab = 1; tab <= command_tables::kTabs; ++tab) {
    const size_t t = static_cast<size_t>(tab - 1);
    const char* word = command_tables::kTabWords[t];
    out.push_back(WordButton(command_tables::kTabPictures[t], 56, 20, word, painter, tabTints[t]));
    out.push_back(WordButton(command_tables::kTabPicturesSimplified[t], 56, 20, word, painter, tabTints[t]));
    int32_t count = 0;
    const command_tables::Entry* entries = command_tables::TabEntries(tab, count);
    for (int32_t p = 0; p < count; ++p) {
      const command_tables::Entry& e = entries[p];
      if (e.picture == nullptr || !done.insert(e.picture).second) continue;
      out.push_back(CommandPicture(e.picture, e.hint, painter, tabTints[t]));
    }
  }

  // The dialogue: portrait box, name line, text area and answer area.
  NamedPicture talk = BarPanel("tlk002", 591, 339, Rgb(50, 45, 60));
  Bevel(talk, 48, 56, 172, 180, kWell, true);
  Box(talk, 200, 40, 560, 220, Rgb(40, 36, 50));
  Box(talk, 200, 226, 525, 330, Rgb(36, 32, 46));
  out.push_back(std::move(talk));
  NamedPicture arrow = Filled("arr202", 72, 20, 0);
  for (int32_t f = 0; f < 2; ++f) {
    Bevel(arrow, f * 36, 0, f * 36 + 36, 20, Rgb(90, 80, 110), f == 1);
    for (int32_t i = 0; i < 5; ++i) Box(arrow, f * 36 + 14 + i, 5 + i, f * 36 + 15 + i, 15 - i, kLight);
  }
  out.push_back(std::move(arrow));

  // The jail list, the appearance chooser and the list backgrounds. The
  // list panel is wider and taller than the windows that stand on it: the
  // jail list (260 wide) keeps its close button and scroll track at 261..280
  // on the panel, the practice and effect lists (290 x 300) and the colour
  // window (260 x 350, close button at 264) take their parts of it. The
  // rows' well runs as far as the widest rows: the practice list's
  // proficiency column ends at 282.
  NamedPicture jail = BarPanel("add011", 290, 350, Rgb(45, 50, 60));
  Box(jail, 8, 76, 284, 296, Rgb(35, 38, 48));
  out.push_back(std::move(jail));
  NamedPicture chooser = BarPanel("cfc001", 410, 476, Rgb(60, 50, 40));
  Bevel(chooser, 60, 138, 190, 268, kWell, true);
  Bevel(chooser, 220, 110, 350, 268, kWell, true);
  painter.Draw(chooser, 95, 262, "脸型", kLight);
  painter.Draw(chooser, 262, 294, "发型", kLight);
  out.push_back(std::move(chooser));
  // The stall style chooser's ten carpets, each named with its number.
  for (int32_t n = 1; n <= 10; ++n) {
    const std::string name = "Venda" + std::to_string(n);
    NamedPicture carpet = BarPanel(name.c_str(), 120, 100, Rgb(90 + 15 * n, 40, 160 - 10 * n));
    Bevel(carpet, 8, 8, 112, 92, Rgb(200, 170, 90), true);
    painter.Draw(carpet, 36, 42, "地毯" + std::to_string(n), kLight);
    out.push_back(std::move(carpet));
  }
  out.push_back(WordButton("Saf001", 56, 30, "确定", painter, Rgb(60, 120, 60)));
  out.push_back(WordButton("Saf002", 56, 30, "取消", painter, Rgb(130, 60, 50)));
  // The option list's panel, 295 x 326 as its lists and the music menu
  // stand on it (their close buttons at 268..288 from its left edge).
  out.push_back(BarPanel("cwugon2", 295, 326, Rgb(225, 215, 185)));
  out.push_back(BarPanel("cwugon1", 274, 184, Rgb(225, 215, 185)));
  // A plain panel: the child view writes its ten labels across it and the
  // alchemy furnace repeats strips of it.
  out.push_back(BarPanel("lote02", 263, 312, Rgb(230, 220, 160)));
  out.push_back(BarPanel("add007", 254, 300, Rgb(225, 215, 185)));

  // The tournament prize choice (511x413, both variants): sunken slots under
  // its 18 candidates and three places, their headings, and its send and
  // close buttons (2 frames of 97x30).
  for (const char* name : {"gif001", "gif001s"}) {
    NamedPicture prize = BarPanel(name, 511, 413, kFace);
    painter.DrawCentred(prize, Rect{0, 20, 511, 40}, "比赛奖品", kLight);
    painter.Draw(prize, 128, 68, "可选奖品", kLight);
    for (int32_t c = 0; c < 6; ++c)
      for (int32_t r = 0; r < 3; ++r) Bevel(prize, 126 + 40 * c, 89 + 40 * r, 166 + 40 * c, 129 + 40 * r, kWell, true);
    painter.Draw(prize, 118, 252, "第一  第二  第三", kLight);
    for (int32_t p = 0; p < 3; ++p) Bevel(prize, 116 + 40 * p, 273, 156 + 40 * p, 313, kWell, true);
    out.push_back(std::move(prize));
  }
  // The organisation's invitation (610x450, both variants): wells where
  // the client writes the rank holders (screen 229..479 x 145..301 with the
  // window at 109, 49), the three numbers, the rule and the question; its
  // accept and refuse buttons (2 frames of 59x28) and the rule arrows
  // (12x12).
  for (const char* name : {"org017", "org017s"}) {
    NamedPicture invite = BarPanel(name, 610, 450, kFace);
    painter.DrawCentred(invite, Rect{0, 12, 610, 30}, "组织邀请", kLight);
    Bevel(invite, 112, 90, 380, 258, kWell, true);
    painter.Draw(invite, 112, 70, "职位", kLight);
    Bevel(invite, 450, 90, 548, 156, kWell, true);
    painter.Draw(invite, 450, 70, "人数 资金 等级", kLight);
    Bevel(invite, 50, 280, 560, 310, kWell, true);
    painter.Draw(invite, 50, 262, "帮规", kLight);
    out.push_back(std::move(invite));
  }
  // The organisation's rank view (692x500, both variants): a well under its
  // name, a pale box for its three numbers (the client writes them dark at
  // the right edge of 460..630), and a well at each of the fifteen places
  // of the rank holders' names (white, 140 wide) in the chart's tiers; its
  // rules and ranks buttons (2 frames of 148x28).
  static const int32_t kRankPlaces[15][2] = {{266, 128}, {194, 198}, {346, 198}, {194, 268}, {346, 268},
                                             {194, 294}, {346, 294}, {42, 366},  {194, 366}, {346, 366},
                                             {498, 366}, {42, 392},  {194, 392}, {346, 392}, {498, 392}};
  for (const char* name : {"org004", "org004s"}) {
    NamedPicture ranks = BarPanel(name, 692, 500, kFace);
    painter.DrawCentred(ranks, Rect{0, 8, 692, 30}, "组织位阶", kLight);
    Bevel(ranks, 262, 36, 414, 58, kWell, true);
    Box(ranks, 470, 58, 630, 118, kLight);
    Bevel(ranks, 470, 58, 630, 118, kLight, true);
    painter.Draw(ranks, 476, 61, "人数", Rgb(40, 34, 26));
    painter.Draw(ranks, 476, 78, "资金", Rgb(40, 34, 26));
    painter.Draw(ranks, 476, 95, "等级", Rgb(40, 34, 26));
    for (const auto& [x, y] : kRankPlaces) Bevel(ranks, x - 4, y - 2, x + 144, y + 20, kWell, true);
    out.push_back(std::move(ranks));
  }
  // The rule window's ranks and edit buttons.
  for (const char* name : {"org002", "org002s"}) out.push_back(WordButton(name, 148, 28, "组织位阶", painter, Rgb(60, 90, 140)));
  for (const char* name : {"org003", "org003s"}) out.push_back(WordButton(name, 148, 28, "修改规章", painter, Rgb(60, 90, 140)));
  for (const char* name : {"org005", "org005s"}) out.push_back(WordButton(name, 148, 28, "组织规章", painter, Rgb(60, 90, 140)));
  for (const char* name : {"org006", "org006s"}) out.push_back(WordButton(name, 148, 28, "设定位阶", painter, Rgb(60, 90, 140)));
  for (const char* name : {"org018", "org018s"}) out.push_back(WordButton(name, 59, 28, "同意", painter, Rgb(60, 120, 60)));
  for (const char* name : {"org019", "org019s"}) out.push_back(WordButton(name, 59, 28, "拒绝", painter, Rgb(130, 60, 50)));
  for (const char* name : {"org020", "org021"}) {
    NamedPicture arrow = Filled(name, 12, 12, 0);
    Bevel(arrow, 0, 0, 12, 12, Rgb(90, 80, 110), false);
    const bool up = name[5] == '0';
    for (int32_t i = 0; i < 4; ++i)
      Box(arrow, 6 - i, up ? 3 + i : 8 - i, 6 + i + 1, up ? 4 + i : 9 - i, kLight);
    out.push_back(std::move(arrow));
  }
  // The inner elixir panels' six buttons (2 frames of 77x29), each with the
  // word of its action.
  const std::pair<const char*, const char*> elixirButtons[] = {{"Btn201", "修炼"}, {"Btn202", "存蓄"},
                                                               {"Btn203", "聚劲"}, {"Btn204", "卸劲"},
                                                               {"Btn209", "定性珠"}, {"Btn210", "菩提珠"}};
  for (const auto& [name, word] : elixirButtons) out.push_back(WordButton(name, 77, 29, word, painter, Rgb(60, 90, 140)));
  // The alchemy furnace's grade button (2 frames of 90x40, both variants).
  for (const char* name : {"gstove4", "gstove4s"}) out.push_back(WordButton(name, 90, 40, "选择等级", painter, Rgb(120, 80, 40)));
  out.push_back(WordButton("gif002", 97, 30, "送出", painter, Rgb(60, 120, 60)));
  out.push_back(WordButton("gif003", 97, 30, "关闭", painter, Rgb(130, 60, 50)));

  // Portraits: a face in a frame, one colour each.
  const uint16_t skins[3] = {Rgb(220, 180, 140), Rgb(200, 160, 120), Rgb(230, 200, 170)};
  for (int32_t i = 0; i < 3; ++i) {
    NamedPicture s = BarPanel(("s" + std::to_string(i + 1)).c_str(), 120, 120, Rgb(60, 70, 90));
    Box(s, 35, 20, 85, 80, skins[i]);
    Box(s, 25, 80, 95, 120, Rgb(90 + 40 * i, 60, 50));
    Box(s, 48, 45, 54, 50, kWell);
    Box(s, 66, 45, 72, 50, kWell);
    out.push_back(std::move(s));
  }
}

}  // namespace

std::vector<std::string> CommandPictureLines(std::string_view picture, std::string_view hint) {
  for (const ShortLabel& l : kShortLabels) {
    if (picture != l.picture) continue;
    std::vector<std::string> lines;
    for (const char* line : {l.line1, l.line2})
      if (*line != 0) lines.emplace_back(line);
    return lines;
  }
  const std::string_view line1 = FirstBytes(hint, 4);
  const std::string_view line2 = FirstBytes(hint.substr(line1.size()), 4);
  std::vector<std::string> lines{std::string(line1)};
  if (!line2.empty()) lines.emplace_back(line2);
  return lines;
}

void AddCommandBarPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddCommandBarParts(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddCommandBarParts(pictures, LabelPainter(glyphs));
  }
}

}  // namespace databuilder
