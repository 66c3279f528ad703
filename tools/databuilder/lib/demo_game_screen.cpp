#include "demo_game_screen.h"
#include "demo_districts.h"

#include <string>

#include "art_sound_texts.h"
#include "demo_cart_windows.h"
#include "demo_contest.h"
#include "demo_families.h"
#include "demo_costumes.h"
#include "demo_gift_windows.h"
#include "demo_labels.h"
#include "demo_pets.h"
#include "glyph_writer.h"
#include "tables.h"
#include "vexa_files.h"

namespace databuilder {

namespace {

const uint16_t kScreenInk = Rgb(250, 240, 210);
const uint16_t kPanel = Rgb(120, 90, 55);
const uint16_t kScreenDark = Rgb(60, 45, 30);

// A bevelled panel, optionally with a sunken well.
NamedPicture PanelPic(const char* name, int32_t w, int32_t h, uint16_t face) {
  NamedPicture p = Filled(name, w, h, face);
  Bevel(p, 0, 0, w, h, face, false);
  return p;
}

// A 2-frame button strip (normal, pressed), each w x h, with a mark.
NamedPicture ButtonPic(const char* name, int32_t w, int32_t h, uint16_t face, int mark) {
  NamedPicture b = Filled(name, 2 * w, h, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(b, f * w, 0, f * w + w, h, face, f == 1);
    const int32_t cx = f * w + w / 2 + f, cy = h / 2 + f;
    switch (mark) {
      case 0:  // up
        for (int32_t i = 0; i < 4; ++i) Box(b, cx - i, cy - 2 + i, cx + i + 1, cy - 1 + i, kScreenInk);
        break;
      case 1:  // down
        for (int32_t i = 0; i < 4; ++i) Box(b, cx - i, cy + 2 - i, cx + i + 1, cy + 3 - i, kScreenInk);
        break;
      case 2:  // left
        for (int32_t i = 0; i < 4; ++i) Box(b, cx - 2 + i, cy - i, cx - 1 + i, cy + i + 1, kScreenInk);
        break;
      case 3:  // right
        for (int32_t i = 0; i < 4; ++i) Box(b, cx + 2 - i, cy - i, cx + 3 - i, cy + i + 1, kScreenInk);
        break;
      case 5:  // none: the window writes its own letter beside it
        break;
      default:  // a dot
        Box(b, cx - 2, cy - 2, cx + 2, cy + 2, kScreenInk);
        break;
    }
  }
  return b;
}

// A gauge fill: a bar whose right part is brightest (the bar draws the last
// columns of the picture).
NamedPicture FillPic(const char* name, int32_t w, int32_t h, int r, int g, int b) {
  NamedPicture p = Filled(name, w, h, 0);
  for (int32_t x = 0; x < w; ++x) {
    const int shade = 60 + 140 * x / (w > 1 ? w - 1 : 1);
    Box(p, x, 1, x + 1, h - 1, Rgb(r * shade / 200, g * shade / 200, b * shade / 200));
  }
  return p;
}

// The mail bird: frames of 132 x 158, the bird flying in from the right and
// settling on its branch at the last frame.
NamedPicture BirdPic(const char* name, int frames, bool letter) {
  constexpr int32_t w = 132, h = 158;
  NamedPicture p = Filled(name, w * frames, h, 0);
  for (int f = 0; f < frames; ++f) {
    const int32_t x0 = f * w;
    Box(p, x0 + 10, 140, x0 + 70, 144, Rgb(110, 80, 40));  // the branch
    const int32_t bx = x0 + 20 + (frames - 1 - f) * 80 / (frames > 1 ? frames - 1 : 1);
    const int32_t by = 122 - (frames - 1 - f) * 90 / (frames > 1 ? frames - 1 : 1);
    Box(p, bx, by, bx + 22, by + 14, Rgb(230, 230, 240));     // body
    Box(p, bx + 16, by - 6, bx + 26, by + 4, Rgb(230, 230, 240));  // head
    Box(p, bx + 26, by - 3, bx + 30, by, Rgb(240, 180, 40));  // beak
    const bool up = f % 2 == 0 && f + 1 < frames;
    Box(p, bx + 4, up ? by - 10 : by + 4, bx + 14, up ? by : by + 12, Rgb(180, 180, 200));  // wing
    if (letter && f == frames - 1) Box(p, bx - 4, by + 8, bx + 8, by + 18, Rgb(250, 250, 230));
  }
  return p;
}

void AddPictures(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  // The side buttons: their words in every frame.
  const char* const sideWords[5] = {"武功", "属性", "物品", "指令", "系统"};
  for (NamedPicture& p : out) {
    for (int i = 0; i < 5; ++i) {
      const std::string simplified = i == 4 ? "xq040" : "xq03" + std::to_string(6 + i);
      const std::string traditional = "xq03" + std::to_string(1 + i);
      if (p.name != simplified && p.name != traditional) continue;
      for (int32_t f = 0; f < p.width / 44; ++f) painter.Draw(p, f * 44 + 6, p.height / 2 + 6, sideWords[i], 0xFFFF);
    }
  }

  // The message log.
  NamedPicture log = Filled("add015", 280, 368, Rgb(20, 30, 50));
  Bevel(log, 0, 0, 280, 368, Rgb(20, 30, 50), false);
  Box(log, 16, 6, 272, 28, Rgb(40, 55, 85));  // the notice line's band
  out.push_back(std::move(log));
  // The second message window: dark under its light lines, pale behind its
  // clear button, over whose top the window writes its grey letter "c".
  NamedPicture second = Filled("xq005", 252, 108, Rgb(20, 30, 50));
  Bevel(second, 0, 0, 252, 108, Rgb(20, 30, 50), false);
  Box(second, 228, 9, 245, 30, Rgb(240, 236, 224));
  out.push_back(std::move(second));
  NamedPicture track = Filled("scr004", 10, 296, Rgb(70, 80, 100));
  Box(track, 4, 0, 6, 288, Rgb(120, 130, 150));
  Box(track, 0, 288, 10, 296, Rgb(50, 60, 80));
  out.push_back(std::move(track));
  NamedPicture thumb = Filled("scr005", 10, 10, 0);
  Bevel(thumb, 0, 0, 10, 10, Rgb(150, 160, 190), false);
  out.push_back(std::move(thumb));
  out.push_back(ButtonPic("scr007", 12, 12, Rgb(80, 90, 120), 0));
  out.push_back(ButtonPic("scr008", 12, 12, Rgb(80, 90, 120), 1));
  // The message windows' mode and clear buttons: the grey letter "c" the
  // windows write over the clear button reads on a pale face.
  out.push_back(ButtonPic("scr009", 12, 12, Rgb(240, 236, 224), 5));

  // The status panel: the upper part with the icons, the lower part with
  // the gauges; the folded form is the upper part alone. Above the icons
  // the upper part is only a tab round the fold button: the hosted games
  // write their time and scores on the open ground right of it.
  NamedPicture upper = Filled("xq010", 162, 66, 0);
  Bevel(upper, 0, 42, 162, 66, kPanel, false);
  Bevel(upper, 0, 0, 46, 44, kPanel, false);
  Box(upper, 2, 42, 44, 44, kPanel);
  out.push_back(std::move(upper));
  out.push_back(PanelPic("xq009", 162, 108, kPanel));
  NamedPicture frame = Filled("xq022", 146, 21, 0);
  Bevel(frame, 0, 0, 146, 21, kScreenDark, true);
  out.push_back(std::move(frame));
  NamedPicture small = Filled("xq023", 37, 24, 0);
  Bevel(small, 0, 0, 37, 24, kScreenDark, true);
  out.push_back(std::move(small));
  out.push_back(FillPic("xq016", 136, 15, 240, 200, 60));  // energy
  out.push_back(FillPic("xq017", 136, 15, 230, 60, 50));   // breath
  out.push_back(FillPic("xq014", 136, 15, 70, 200, 90));   // spirit
  out.push_back(FillPic("xq015", 136, 15, 70, 110, 240));  // inner power
  out.push_back(FillPic("xq020", 31, 18, 240, 200, 60));
  out.push_back(FillPic("xq021", 31, 18, 230, 60, 50));
  out.push_back(FillPic("xq018", 31, 18, 70, 200, 90));
  out.push_back(FillPic("xq019", 31, 18, 70, 110, 240));
  // The breath gauge in special states ("xq048" counter 23, "xq055"
  // counter 27) and the other fills of the series.
  for (int n = 48; n <= 57; ++n) {
    const std::string name = "xq0" + std::to_string(n);
    if (n == 48)
      out.push_back(FillPic(name.c_str(), 136, 18, 160, 60, 220));
    else
      out.push_back(FillPic(name.c_str(), 136, 18, 90, 200, 200));
  }
  // The seven status icons, each with its word.
  const char* const iconWords[7] = {"食", "水", "钱", "状", "善", "学", "战"};
  for (int i = 0; i < 7; ++i) {
    NamedPicture icon = Filled("xq04" + std::to_string(1 + i), 18, 18, Rgb(90, 60, 40));
    painter.Draw(icon, 1, 2, iconWords[i], kScreenInk);
    out.push_back(std::move(icon));
  }

  // The shortcut row's backgrounds and the clock panel.
  // The row's top band starts just above the bar's text line (map name,
  // position, date), leaving the rows above it to the games' texts.
  // Its top edge is plain: the light bevel line would lie under the tops of
  // the line's white letters.
  NamedPicture rowTop = Filled("xq002", 386, 31, 0);
  Bevel(rowTop, 0, 8, 386, 31, kPanel, false);
  Box(rowTop, 2, 8, 384, 10, kPanel);
  out.push_back(std::move(rowTop));
  NamedPicture rowMiddle = PanelPic("xq003", 386, 86, kPanel);
  for (int32_t i = 0; i < 8; ++i) {
    Bevel(rowMiddle, 26 + 42 * i, 4, 64 + 42 * i, 42, kScreenDark, true);
    Bevel(rowMiddle, 26 + 42 * i, 44, 64 + 42 * i, 82, kScreenDark, true);
  }
  out.push_back(std::move(rowMiddle));
  NamedPicture rowBottom = PanelPic("xq001", 386, 22, kPanel);
  // The channel button's well (the button has no picture; its name is
  // written yellow) and the chat line's well.
  Bevel(rowBottom, 20, 1, 96, 21, kScreenDark, true);
  Bevel(rowBottom, 96, 2, 376, 20, kScreenDark, true);
  out.push_back(std::move(rowBottom));
  // The clock panel carries the clock's well and, over its right part, the
  // bird and second-window buttons; left of them it is open, so that the
  // help lines and scores the hosted games write there stay in sight.
  NamedPicture clock = Filled("xq008", 252, 66, 0);
  Bevel(clock, 130, 0, 252, 66, kPanel, false);
  Bevel(clock, 136, 20, 192, 44, kScreenDark, true);
  out.push_back(std::move(clock));

  // The bar's buttons.
  out.push_back(ButtonPic("xq011", 19, 19, Rgb(150, 110, 60), 1));  // fold
  out.push_back(ButtonPic("xq004", 21, 31, Rgb(150, 110, 60), 4));  // row
  out.push_back(ButtonPic("xq007", 19, 19, Rgb(150, 110, 60), 0));  // second window
  out.push_back(ButtonPic("xq006", 18, 19, Rgb(150, 110, 60), 4));  // bird
  out.push_back(ButtonPic("xq026", 18, 18, Rgb(150, 110, 60), 1));  // channels
  out.push_back(ButtonPic("xq024", 17, 18, Rgb(150, 110, 60), 0));
  out.push_back(ButtonPic("xq025", 17, 18, Rgb(150, 110, 60), 1));
  out.push_back(ButtonPic("xq027", 13, 11, Rgb(150, 110, 60), 2));
  out.push_back(ButtonPic("xq028", 13, 11, Rgb(150, 110, 60), 3));
  // The mail bird: flying in (13 frames), the short loop (8) and the rest
  // with a letter.
  out.push_back(BirdPic("xq029", 13, false));
  out.push_back(BirdPic("xq030", 8, false));
  out.push_back(BirdPic("xq058", 1, true));
}

}  // namespace

void AddGameScreenPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddPictures(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddPictures(pictures, LabelPainter(glyphs));
  }
}

const std::vector<DemoPlaceName>& DemoPlaceNames() {
  static const std::vector<DemoPlaceName> names = {
      {2808, 19, "灯会"}, {21000, 20, "房屋区"}, {9606, 21, "玄武总坛"},
      // The sea zone, the harbour of the own ship, the sea base, the
      // organisation's hall and the battle server's lobby: the band named
      // none of them.
      {9801, 22, "东海"}, {9853, 23, "演武港"}, {9857, 24, "海上基地"}, {9701, 25, "演武堂总坛"},
      {15044, 26, "跨服战场"}};
  return names;
}

std::vector<uint8_t> DemoWorldTextFile() {
  std::vector<WorldTextEntry> entries = {
      {"MapNames", 12, "演武村"},
      {"MapNames", 13, "演武农场"},
      {"EraWord", 0, "江湖"},
      {"CampNames", 0, "青龙"},
      {"CampNames", 1, "白虎"},
      {"CampNames", 2, "朱雀"},
      {"SectNames", 15, "武当派"},  // the sect of the demo's fighter (sect title 25)
  };
  const char* const conditions[28] = {"",     "醉",   "内伤",   "麻痹", "走火入魔", "中毒",     "封穴",
                                      "气血失调", "流血", "昏迷",   "混乱", "",       "",         "毒量",
                                      "毒等级", "无力", "",       "",     "",       "寒冰毒",   "",
                                      "冻伤",   "烧伤", "重创",   "呕血", "血流不止", "毒气攻心", "寒毒"};
  for (int i = 1; i < 28; ++i)
    if (conditions[i][0] != '\0') entries.push_back({"ConditionNames", i, conditions[i]});
  for (const DemoDistrict& d : DemoDistricts()) entries.push_back({"MapNames", d.NameEntry, d.Name});
  for (const DemoPlaceName& p : DemoPlaceNames()) entries.push_back({"MapNames", p.Entry, p.Name});
  entries.push_back({"MapNames", kDemoHomeNameEntry, kDemoHomeName});
  for (WorldTextEntry& e : TravelDestinationPlaceholders()) entries.push_back(std::move(e));
  // The four islands the island ticket (海岛船票) lists.
  const char* const islands[4] = {"东岛", "西岛", "南岛", "北岛"};
  for (int i = 0; i < 4; ++i) entries.push_back({"IslandNames", i, islands[i]});
  // The demo's captions over a teleporting character, by effect kind.
  const char* const captions[4] = {"传送术", "回城术", "传送仪", "回城术"};
  for (int i = 0; i < 4; ++i) entries.push_back({"TeleportCaptions", i, captions[i]});
  for (WorldTextEntry& e : CartWorldTexts()) entries.push_back(std::move(e));
  for (WorldTextEntry& e : GiftWorldTexts()) entries.push_back(std::move(e));
  for (WorldTextEntry& e : DemoFamilyWorldTexts()) entries.push_back(std::move(e));
  for (WorldTextEntry& e : DemoPetWorldTexts()) entries.push_back(std::move(e));
  for (WorldTextEntry& e : DemoContestWorldTexts()) entries.push_back(std::move(e));
  for (WorldTextEntry& e : DemoCostumeWorldTexts()) entries.push_back(std::move(e));
  for (WorldTextEntry& e : ArtSoundTitleWorldTexts()) entries.push_back(std::move(e));
  for (WorldTextEntry& e : DemoVexaWorldTexts()) entries.push_back(std::move(e));
  return WorldTextFile(entries);
}

}  // namespace databuilder
