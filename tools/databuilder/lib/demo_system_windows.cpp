/*
 * Draws the pictures of the system menu and small service windows, and writes the tips file.
 * AddSystemWindowPictures picks a glyph source and hands a painter to AddAllSystem, which builds
 * panels and two-frame strips and passes them through AddSysPicture, so a name already in the list
 * keeps its picture. One button table supplies both the painted words and SystemMenuWord. The
 * demo's tips and the tips command share the same file encoder, TipFileBytes.
 */
#include "demo_system_windows.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "res/gk_file.h"

namespace databuilder {

namespace {

const uint16_t kSysInk = Rgb(250, 240, 210);
const uint16_t kSysPanel = Rgb(40, 52, 80);
const uint16_t kSysWell = Rgb(22, 26, 40);
const uint16_t kSysFace = Rgb(110, 86, 40);

// The first picture of a name wins. Names are matched with the archive's own comparison instead of
// plain string equality, so two names that the archive takes as the same do not both enter the
// list.
void AddSysPicture(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

// A null title leaves the panel blank. The title position is the top left of the text, by default
// near the panel's corner; the system menu passes 240, 60 instead.
NamedPicture SysPanel(const std::string& name, int32_t w, int32_t h, const char* title, const LabelPainter& painter,
                      int32_t titleX = 24, int32_t titleY = 12) {
  NamedPicture p = Filled(name, w, h, 0);
  Bevel(p, 0, 0, w, h, kSysPanel, false);
  if (title != nullptr) painter.Draw(p, titleX, titleY, title, kSysInk);
  return p;
}

// A 2-frame strip (normal, pressed) with a word centred in each frame.
NamedPicture SysStrip(const std::string& name, int32_t w, int32_t h, const std::string& word,
                      const LabelPainter& painter) {
  // The frames lie side by side, so the picture is twice as wide as the button: with w = 140 it is
  // 280 wide and the pressed frame covers x 140 to 280. An empty word gives a bare button.
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, f == 0 ? kSysFace : kSysWell, f == 1);
    if (!word.empty()) painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kSysInk);
  }
  return p;
}

// By tag: the word, the simplified picture and the traditional one.
struct SysButtonSpec {
  const char* word;
  const char* simplified;
  const char* traditional;
};
// The position in this table is the button's tag, which SystemMenuWord uses as its index, so
// reordering the rows changes which word a tag returns.
constexpr SysButtonSpec kSysButtons[10] = {
    {"上线时间", "add031s", "sys002"}, {"更改密码", "add037s", "sys008"}, {"新闻", "add033s", "sys004"},
    {"音乐开关", "add039s", "sys010"}, {"频道设定", "add035s", "sys006"}, {"音效开关", "add036s", "sys007"},
    {"清除对话", "add032s", "sys003"}, {"特殊设定", "add040s", "sys011"}, {"对话开关", "add034s", "sys005"},
    {"离开游戏", "add038s", "sys009"}};

void AddAllSystem(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  NamedPicture menu = SysPanel("sys001", 523, 458, "系统", painter, 240, 60);
  AddSysPicture(out, menu);
  for (const SysButtonSpec& b : kSysButtons) {
    AddSysPicture(out, SysStrip(b.simplified, 140, 30, b.word, painter));
    AddSysPicture(out, SysStrip(b.traditional, 140, 30, b.word, painter));
  }
  // The list pop-ups and the member list, the portable service menus.
  AddSysPicture(out, SysPanel("alf001", 599, 422, nullptr, painter));
  AddSysPicture(out, SysPanel("tnd005", 86, 107, nullptr, painter));
  AddSysPicture(out, SysPanel("tnd006", 474, 107, nullptr, painter));
  AddSysPicture(out, SysStrip("lvr006", 16, 20, "", painter));
  AddSysPicture(out, SysStrip("lvr008", 12, 12, "", painter));
  AddSysPicture(out, SysStrip("lvr009", 12, 12, "", painter));
  // The shared pale sheet of the tips, the choice lists of the first frame,
  // the famous shop and the faction rankings: every one of them writes
  // dark (0x0841 rows, 0x001F titles, 0xF800 headings) on it.
  {
    // Built directly and not with SysPanel, because that paints the dark panel colour on which
    // dark text could not be read.
    NamedPicture sheet = Filled("amuse21", 353, 217, 0);
    Bevel(sheet, 0, 0, 353, 217, Rgb(225, 215, 185), false);
    AddSysPicture(out, sheet);
  }
  // The timed effects' list.
  AddSysPicture(out, SysPanel("add011", 290, 300, nullptr, painter));
  // The stall money window's buttons.
  for (const char* name : {"flw002", "flw002s"}) AddSysPicture(out, SysStrip(name, 48, 20, "确定", painter));
  for (const char* name : {"flw003", "flw003s"}) AddSysPicture(out, SysStrip(name, 48, 20, "取消", painter));
}

}  // namespace

// A tag outside 0 to 9 gives an empty string, never null.
const char* SystemMenuWord(int tag) { return tag >= 0 && tag < 10 ? kSysButtons[tag].word : ""; }

std::vector<TipRecord> DemoTips() {
  return {{"1", "系统选单", "按右边第五个按钮打开系统选单，可看上线时间、更改密码、开关音乐与离开游戏。"},
          {"2", "系统背包", "在指令的系统页按系统背包，可领取背包里的物品；每分钟可刷新一次。"},
          {"3", "快捷键", "按Esc可收起右边的按钮列，再按一次放回。"}};
}

void WriteDemoTips(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "dat");
  std::ofstream out(dir / "dat" / "tip.dat", std::ios::binary);
  out << TipFileBytes(DemoTips());
}

Command TipsCommand() {
  return {"tips", "tips OUTFILE NUMBER TITLE TEXT [NUMBER TITLE TEXT...]  (the tips file dat\\tip.dat; GBK texts)",
          [](int argc, char** argv) {
            // Here argv[0] is the output file, and the rest must be whole groups of three. With
            // argc 4 there is one tip and with 7 there are two; 5 or 6 is refused with exit code 2
            // before the file is opened.
            if (argc < 4 || (argc - 1) % 3 != 0) {
              std::fputs("usage: databuilder tips OUTFILE NUMBER TITLE TEXT [NUMBER TITLE TEXT...]\n", stderr);
              return 2;
            }
            std::vector<TipRecord> tips;
            for (int i = 1; i + 2 < argc; i += 3) tips.push_back({argv[i], argv[i + 1], argv[i + 2]});
            std::ofstream out(argv[0], std::ios::binary);
            out << TipFileBytes(tips);
            if (!out) {
              std::fprintf(stderr, "tips: cannot write %s\n", argv[0]);
              return 1;
            }
            return 0;
          }};
}

void AddSystemWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  // Without a font file the words are drawn from the pattern glyphs. The glyph source is a local
  // in each branch, so it outlives the painter that is built on it.
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddAllSystem(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddAllSystem(pictures, LabelPainter(glyphs));
  }
}

}  // namespace databuilder
