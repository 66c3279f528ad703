/*
 * Draws the shark pictures from plain boxes and bevels, without any source images. One path adds
 * the window's pictures to the caller's interface list, with captions in the given font; the other
 * builds the game sprites in memory and merges them into pic\WylGame.mrg. Animations are strips
 * whose frames lie side by side, so frame f starts at x = f * width. Both paths share the colour
 * table and the strip painters, and a change to either shows in the window and in the games.
 */
#include "demo_shark_pictures.h"

#include <algorithm>
#include <memory>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "res/gk_file.h"

namespace databuilder {

namespace {

constexpr uint16_t kShInk = Rgb(250, 240, 210);
constexpr uint16_t kShWater = Rgb(30, 90, 160);
constexpr uint16_t kShDeep = Rgb(20, 50, 110);
constexpr uint16_t kShSand = Rgb(200, 180, 120);
constexpr uint16_t kShWood = Rgb(120, 80, 40);
constexpr uint16_t kShRed = Rgb(190, 40, 40);
constexpr uint16_t kShDark = Rgb(20, 20, 24);
// Black, blue, green, red: BuildSharkSprites names its strips in this order, while the window's
// portraits pick from it in another.
constexpr uint16_t kSharkColours[4] = {Rgb(50, 50, 60), Rgb(60, 110, 220), Rgb(60, 170, 80), Rgb(210, 60, 50)};

void ShAdd(std::vector<NamedPicture>& out, NamedPicture p) {
  // The search must finish before the move, because the lambda reads the name of p by reference.
  const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

// A strip of frames, each a body of the colour that moves a little from
// frame to frame (a tail beat), on a transparent ground.
NamedPicture FishStrip(const std::string& name, int32_t frames, int32_t w, int32_t h, uint16_t body) {
  NamedPicture p = Filled(name, w * frames, h, 0);
  for (int32_t f = 0; f < frames; ++f) {
    // The beat shifts the tail right by 0, 2, 4 and 6 pixels, then repeats. At w = 123 the tail
    // starts at 0 to 20 and reaches 6 to 26, sliding into the body, which starts at 20, so it
    // never leaves its frame.
    const int32_t x = f * w, beat = (f % 4) * 2;
    Box(p, x + w / 6, h / 4, x + w - w / 6, h - h / 4, body);
    Box(p, x + beat, h / 3, x + w / 6 + beat, h - h / 3, body);  // the tail
    Box(p, x + w - w / 4, h / 3, x + w - w / 4 + 4, h / 3 + 4, kShInk);  // the eye
  }
  return p;
}

NamedPicture Pulse(const std::string& name, int32_t frames, int32_t w, int32_t h, uint16_t colour) {
  NamedPicture p = Filled(name, w * frames, h, 0);
  for (int32_t f = 0; f < frames; ++f) {
    // The inset grows for four frames and then starts again. For 62 x 61 it is 0, 6, 12 and 18
    // pixels; a strip of one frame has inset 0 and is a full rectangle.
    const int32_t in = (f % 4) * std::min(w, h) / 10;
    Box(p, f * w + in, in, (f + 1) * w - in, h - in, colour);
  }
  return p;
}

// The feeding's frames: six pellets sinking a little further each frame
// towards a shark that waits with its mouth open near the bottom.
NamedPicture FeedingFrames(const std::string& name, int32_t frames, int32_t w, int32_t h) {
  NamedPicture p = Filled(name, w * frames, h, 0);
  const uint16_t pellet = Rgb(230, 160, 60), shark = kSharkColours[1];
  for (int32_t f = 0; f < frames; ++f) {
    const int32_t x0 = f * w;
    for (int32_t k = 0; k < 6; ++k) {
      // Pellets start 23 rows apart, sink 9 rows a frame and wrap after 150. Pellet 5 is at y 145
      // in frame 0, 172 in frame 3 and back at 31 in frame 4. The top edge stays at 179 or less,
      // so a pellet ends above the shark at 200.
      const int32_t x = x0 + 45 + 48 * k, y = 30 + (f * 9 + k * 23) % 150;
      Box(p, x, y, x + 8, y + 8, pellet);
    }
    // The gap between the jaws is centred on y 220 and alternates between 6 rows (217 to 223) and
    // 12 rows (214 to 226).
    const int32_t mouth = f % 2 == 0 ? 6 : 12;
    Box(p, x0 + 100, 200, x0 + 240, 240, shark);
    Box(p, x0 + 60, 208, x0 + 100, 232, shark);  // the tail
    Box(p, x0 + 240, 200, x0 + 256, 220 - mouth / 2, shark);
    Box(p, x0 + 240, 220 + mouth / 2, x0 + 256, 240, shark);
    Box(p, x0 + 222, 208, x0 + 228, 214, kShInk);  // the eye
  }
  return p;
}

NamedPicture WaterStrip(const std::string& name, uint16_t water, uint16_t floor) {
  constexpr int32_t kW = 630, kH = 470;
  NamedPicture p = Filled(name, kW * 3, kH, water);
  for (int32_t f = 0; f < 3; ++f) {
    Box(p, f * kW, kH - 60, (f + 1) * kW, kH, floor);
    // Six short wave lines step down to the right, and each frame moves them 6 pixels on. The last
    // one ends at x 592 in frame 2, inside the 630 of its frame.
    for (int32_t i = 0; i < 6; ++i) Box(p, f * kW + 40 + 100 * i + 6 * f, 80 + 50 * i, f * kW + 80 + 100 * i + 6 * f, 82 + 50 * i, kShInk);
  }
  return p;
}

// The writer and the list of names must stay in step, so pictures go in through Sheet: a name
// missing from the list would be missing from the merge and from DemoSharkPictureNames.
struct ShArchive {
  MrgWriter writer;
  std::vector<std::string> names;
  void Sheet(const NamedPicture& p) {
    names.push_back(p.name);
    writer.Add(p.name, PaletteSheetEntry(p.width, p.height, p.pixels));
  }
};

ShArchive BuildSharkSprites() {
  ShArchive a;
  const char* const sharks[4] = {"A_S_Black", "A_S_Blue", "A_S_Green", "A_S_Red"};
  for (int i = 0; i < 4; ++i) {
    a.Sheet(FishStrip(sharks[i], 8, 123, 50, kSharkColours[i]));
    // Each colour has a second strip under the same name with "J" added, twice as many frames and
    // a larger size.
    a.Sheet(FishStrip(std::string(sharks[i]) + "J", 16, 140, 70, kSharkColours[i]));
  }
  a.Sheet(FishStrip("A_S_Get", 8, 116, 136, kSharkColours[1]));
  // The frame round the play box, open in the middle.
  NamedPicture frame = Filled("F_S_BF", 630, 470, kShWood);
  Box(frame, 12, 12, 618, 458, 0);
  a.Sheet(frame);
  a.Sheet(WaterStrip("F_S_Shoal", kShWater, kShSand));
  // Water and floor share one colour here, so no floor shows in the deep strip.
  a.Sheet(WaterStrip("F_S_Deep", kShDeep, kShDeep));
  a.Sheet(WaterStrip("F_S_Threshold", kShWater, kShWood));
  a.Sheet(WaterStrip("F_S_destination", kShWater, kShRed));
  NamedPicture back = Filled("F_S_GetBack", 630, 470, kShWater);
  Box(back, 0, 400, 630, 470, kShSand);
  a.Sheet(back);
  a.Sheet(Pulse("f_S_Bomb", 1, 28, 25, kShDark));
  a.Sheet(Pulse("F_S_BombB", 1, 42, 37, kShDark));
  a.Sheet(Pulse("F_S_Leg", 1, 43, 95, Rgb(220, 150, 120)));
  a.Sheet(Pulse("F_S_Fish", 1, 26, 73, Rgb(200, 200, 220)));
  a.Sheet(Pulse("F_S_Meet", 1, 40, 40, kShRed));
  a.Sheet(Pulse("F_S_Branch1", 1, 113, 40, kShWood));
  a.Sheet(Pulse("F_S_Branch2", 1, 113, 40, kShWood));
  a.Sheet(Pulse("F_S_Branch3", 1, 40, 113, kShWood));
  a.Sheet(Pulse("A_S_Paling", 8, 148, 296, kShWood));
  a.Sheet(Pulse("A_S_EndBall", 8, 62, 61, Rgb(240, 200, 60)));
  a.Sheet(Pulse("A_S_Atk", 16, 120, 90, kShRed));
  a.Sheet(Pulse("F_S_AniF", 1, 120, 90, Rgb(250, 220, 60)));
  a.Sheet(Pulse("A_S_Win", 8, 234, 88, Rgb(240, 200, 60)));
  a.Sheet(Pulse("A_S_Lost", 1, 234, 88, Rgb(120, 120, 140)));
  return a;
}

NamedPicture ShPanel(const std::string& name, int32_t w, int32_t h, uint16_t face) {
  NamedPicture p = Filled(name, w, h, 0);
  Bevel(p, 0, 0, w, h, face, false);
  return p;
}

void AddAllWindows(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  NamedPicture window = ShPanel("WylF005", 534, 420, Rgb(40, 70, 110));
  Bevel(window, 60, 215, 240, 350, Rgb(60, 90, 130), true);
  ShAdd(out, std::move(window));
  const char* const words[6] = {"训练", "喂食", "游戏", "属性", "改名", "抛弃"};
  for (int i = 0; i < 6; ++i) {
    NamedPicture b = ShPanel("WylB01" + std::to_string(i + 1), 72, 28, kShWood);
    painter.DrawCentred(b, Rect{0, 0, 72, 28}, words[i], kShInk);
    ShAdd(out, std::move(b));
  }
  // The portraits by the window's picture names: 1 green, 2 black, 3 blue, 4 red.
  const uint16_t portraits[4] = {kSharkColours[2], kSharkColours[0], kSharkColours[1], kSharkColours[3]};
  for (int i = 0; i < 4; ++i) ShAdd(out, FishStrip("WylS" + std::to_string(i + 1), 1, 140, 110, portraits[i]));
  // The feeding: the pond's water with its caption, and over it sixteen
  // frames of food pellets sinking to the shark at the bottom.
  NamedPicture feed = ShPanel("WylSF1", 350, 270, kShWater);
  painter.DrawCentred(feed, Rect{0, 6, 350, 26}, "喂食中……", kShInk);
  ShAdd(out, std::move(feed));
  ShAdd(out, FeedingFrames("WylSAni1", 16, 340, 260));
  for (const char* name : {"WylCk1", "WylCk2", "WylCk1s", "WylCk2s"}) {
    // The character at index 5 is the digit after "WylCk", so "WylCk2" and "WylCk2s" are red and
    // the other two wooden; the "s" forms look like their plain ones.
    const bool lit = name[5] == '2';
    NamedPicture b = ShPanel(name, 48, 20, lit ? kShRed : kShWood);
    painter.DrawCentred(b, Rect{0, 0, 48, 20}, "准备", kShInk);
    ShAdd(out, std::move(b));
  }
}

}  // namespace

void AddSharkWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddAllWindows(pictures, LabelPainter(glyphs));
  } else {
    // The glyph source is a named local so that it outlives the painter that draws with it.
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddAllWindows(pictures, LabelPainter(glyphs));
  }
}

// Builds all the sprites just to read their names, which keeps the list equal to what
// WriteDemoSharkPictures merges.
std::vector<std::string> DemoSharkPictureNames() { return BuildSharkSprites().names; }

void WriteDemoSharkPictures(const std::filesystem::path& dir) {
  ShArchive a = BuildSharkSprites();
  MergeGameArchive(dir, "pic\\WylGame.mrg", a.writer, a.names);
}

}  // namespace databuilder
