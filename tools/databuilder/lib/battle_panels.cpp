#include "battle_panels.h"

#include <cmath>
#include <memory>
#include <string>

#include "demo_labels.h"
#include "widget_pictures.h"

namespace databuilder {

namespace {

constexpr uint16_t kFace = Rgb(150, 110, 60);
constexpr uint16_t kPressedFace = Rgb(210, 160, 70);
constexpr uint16_t kRim = Rgb(60, 40, 20);

NamedPicture PanelBlank(const char* name, int32_t w, int32_t h) {
  NamedPicture p;
  p.name = name;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  return p;
}

void PanelFill(NamedPicture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) {
  for (int32_t y = std::max(0, y0); y < std::min(p.height, y1); ++y)
    for (int32_t x = std::max(0, x0); x < std::min(p.width, x1); ++x) p.pixels[static_cast<size_t>(y) * p.width + x] = c;
}

// A round button of the cell size w x h at (x0, y0): a rim, its face and
// its word (up to two characters) in the middle.
void RoundButton(NamedPicture& p, const LabelPainter* painter, int32_t x0, int32_t y0, int32_t w, int32_t h,
                 const char* word, bool pressed) {
  const double cx = x0 + w / 2.0 - 0.5, cy = y0 + h / 2.0 - 0.5, r = std::min(w, h) / 2.0 - 1;
  for (int32_t y = y0; y < y0 + h; ++y)
    for (int32_t x = x0; x < x0 + w; ++x) {
      const double d = std::hypot(x - cx, y - cy);
      if (d <= r) PanelFill(p, x, y, x + 1, y + 1, d > r - 2 ? kRim : (pressed ? kPressedFace : kFace));
    }
  if (painter != nullptr)
    painter->DrawCentred(p, Rect{x0, y0 + h / 2 - 8 + (pressed ? 1 : 0), x0 + w, y0 + h / 2 + 8 + (pressed ? 1 : 0)},
                         word, pressed ? Rgb(255, 255, 255) : Rgb(255, 240, 160));
}

BattlePictureFile PanelFile(const std::string& archive, NamedPicture&& p) {
  BattlePictureFile f;
  f.Archive = archive;
  f.Name = p.name;
  f.Width = p.width;
  f.Height = p.height;
  f.Pixels = std::move(p.pixels);
  return f;
}

// The short word of each command's button.
const char* ButtonWord(int32_t i) {
  static const char* const kWords[35] = {"",     "移动", "攻击", "特攻", "暗器", "毒术", "医疗", "防御", "闪躲",
                                         "休息", "逃跑", "自动", "装备", "武功", "系统", "属性", "阵法", "内功",
                                         "轻功", "封穴", "驯服", "佣兵", "",     "",     "",     "",     "人斩",
                                         "绝学", "人斩", "",     "跌",   "留",   "召",   "酬",   "和平"};
  return i >= 0 && i < 35 ? kWords[i] : "";
}

}  // namespace

uint16_t DemoButtonFace() { return kFace; }
uint16_t DemoButtonPressedFace() { return kPressedFace; }

std::vector<BattlePictureFile> BattlePanelPictures(GlyphSource* glyphs) {
  std::unique_ptr<LabelPainter> owned = glyphs != nullptr ? std::make_unique<LabelPainter>(*glyphs) : nullptr;
  const LabelPainter* painter = owned.get();
  const std::string archive = "FightPic\\FightP2.mrg";
  std::vector<BattlePictureFile> all;
  // "Table2": commands 1..14 and 26 at x 48 (i - 1), rows 1 (y 48) and 2
  // (y 96); the simplified 6 and 8 at 720 and 672.
  {
    NamedPicture p = PanelBlank("Table2", 48 * 33 + 50, 144);
    const auto both = [&](int32_t left, const char* word) {
      RoundButton(p, painter, left, 48, 48, 48, word, false);
      RoundButton(p, painter, left, 96, 48, 48, word, true);
    };
    for (int32_t i = 1; i <= 14; ++i) both(48 * (i - 1), ButtonWord(i));
    both(48 * 25, ButtonWord(26));
    both(720, ButtonWord(6));
    both(672, ButtonWord(8));
    all.push_back(PanelFile(archive, std::move(p)));
  }
  // The pictures of two or three buttons, both variants side by side; the
  // pressed grid one pixel lower.
  struct Pair {
    const char* name;
    int32_t count;
    int32_t first;
  };
  for (const Pair& s : {Pair{"Table4", 2, 15}, Pair{"Table7", 3, 17}, Pair{"Table8", 1, 20}, Pair{"Table9", 1, 21},
                        Pair{"Table10", 1, 27}}) {
    NamedPicture p = PanelBlank(s.name, 96 * s.count, 146);
    for (int32_t k = 0; k < s.count; ++k)
      for (int32_t variant = 0; variant < 2; ++variant) {
        RoundButton(p, painter, 96 * k + 48 * variant, 48, 48, 48, ButtonWord(s.first + k), false);
        RoundButton(p, painter, 96 * k + 48 * variant, 97, 48, 48, ButtonWord(s.first + k), true);
      }
    all.push_back(PanelFile(archive, std::move(p)));
  }
  // "Table30s": the seat commands, 42 x 40 cells: row 0 pressed, row 1 the
  // simplified normal look, and the traditional normal look in 40 x 40
  // cells from column 1 of row 0's grid.
  {
    NamedPicture p = PanelBlank("Table30s", 40 * 5 + 2, 82);
    for (int32_t k = 0; k < 4; ++k) {
      RoundButton(p, painter, 40 * k, 1, 40, 40, ButtonWord(30 + k), true);
      RoundButton(p, painter, 40 * k, 41, 40, 40, ButtonWord(30 + k), false);
    }
    all.push_back(PanelFile(archive, std::move(p)));
  }
  // "m9_004": command 34 in the command bar's three modes.
  {
    NamedPicture p = PanelBlank("m9_004", 82, 99);
    const char* const modes[3] = {"和平", "服务", "全体"};
    for (int32_t m = 0; m < 3; ++m) {
      PanelFill(p, 0, 33 * m, 82, 33 * m + 33, kRim);
      PanelFill(p, 2, 33 * m + 2, 80, 33 * m + 31, kFace);
      if (painter != nullptr) painter->DrawCentred(p, Rect{0, 33 * m + 8, 82, 33 * m + 24}, modes[m], Rgb(255, 240, 160));
    }
    all.push_back(PanelFile("pic\\Tenth.mrg", std::move(p)));
  }
  // "TalkWin2": the sub-menu's background (its 178 x 227 top-left part).
  {
    NamedPicture p = PanelBlank("TalkWin2", 400, 240);
    PanelFill(p, 0, 0, 178, 227, kRim);
    PanelFill(p, 3, 3, 175, 224, Rgb(40, 30, 25));
    all.push_back(PanelFile(archive, std::move(p)));
  }
  // "Table5a": the bar behind the top banner; "Table6a": the win board.
  {
    NamedPicture p = PanelBlank("Table5a", 226, 22);
    PanelFill(p, 0, 0, 226, 22, Rgb(90, 60, 30));
    PanelFill(p, 2, 2, 224, 20, Rgb(160, 120, 60));
    all.push_back(PanelFile(archive, std::move(p)));
  }
  {
    NamedPicture p = PanelBlank("Table6a", 188, 108);
    PanelFill(p, 0, 0, 188, 108, kRim);
    PanelFill(p, 3, 3, 185, 105, Rgb(50, 40, 30));
    if (painter != nullptr) painter->DrawCentred(p, Rect{0, 6, 188, 22}, "胜利", Rgb(255, 220, 80));
    all.push_back(PanelFile(archive, std::move(p)));
  }
  return all;
}

}  // namespace databuilder
