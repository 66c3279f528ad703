#include "demo_puzzle_games.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "demo_games.h"
#include "demo_labels.h"
#include "glyph_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "platform/errors.h"
#include "widget_pictures.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

namespace {

// A painting surface over a named picture; 0 stays transparent in sheets.
struct Paint {
  Paint(int32_t w, int32_t h, uint16_t fill = 0) : pic(Filled("puzzle", w, h, fill)) {}
  void Put(int32_t x, int32_t y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < pic.width && y < pic.height) pic.pixels[static_cast<size_t>(y) * pic.width + x] = c;
  }
  uint16_t At(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= pic.width || y >= pic.height) return 0;
    return pic.pixels[static_cast<size_t>(y) * pic.width + x];
  }
  void Rect_(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c) { Box(pic, l, t, r, b, c); }
  void Frame(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, uint16_t c) {
    Rect_(l, t, r, t + w, c);
    Rect_(l, b - w, r, b, c);
    Rect_(l, t, l + w, b, c);
    Rect_(r - w, t, r, b, c);
  }
  void Disc(double cx, double cy, double rx, double ry, uint16_t c) {
    for (int32_t y = static_cast<int32_t>(cy - ry) - 1; y <= static_cast<int32_t>(cy + ry) + 1; ++y)
      for (int32_t x = static_cast<int32_t>(cx - rx) - 1; x <= static_cast<int32_t>(cx + rx) + 1; ++x) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) Put(x, y, c);
      }
  }
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t w, uint16_t c) {
    const int32_t n = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
    for (int32_t i = 0; i <= n; ++i) {
      const int32_t x = x0 + (x1 - x0) * i / n, y = y0 + (y1 - y0) * i / n;
      Rect_(x - w / 2, y - w / 2, x + (w + 1) / 2, y + (w + 1) / 2, c);
    }
  }
  NamedPicture pic;
};

std::vector<uint8_t> Sheet(const Paint& p) {
  return PaletteSheetEntry(p.pic.width, p.pic.height, p.pic.pixels, "puzzle game sheet");
}

std::vector<uint8_t> Jpeg(const Paint& p) {
  std::vector<uint8_t> bgr(p.pic.pixels.size() * 3);
  for (size_t i = 0; i < p.pic.pixels.size(); ++i) {
    const uint16_t c = p.pic.pixels[i];
    bgr[3 * i] = static_cast<uint8_t>((c & 0x1F) << 3);
    bgr[3 * i + 1] = static_cast<uint8_t>(((c >> 5) & 0x3F) << 2);
    bgr[3 * i + 2] = static_cast<uint8_t>((c >> 11) << 3);
  }
  return EncodeJpeg(p.pic.width, p.pic.height, 3, bgr, 90);
}

// Entries the other games of the archive may have added already (the
// play-area frame is shared by the whole family) are kept once.
void AddOnce(MrgWriter& archive, const std::string& name, std::vector<uint8_t> bytes) {
  try {
    archive.Add(name, std::move(bytes));
  } catch (const DuplicateError&) {
  }
}

// Words in the game's own font, each glyph pixel scale x scale, centred in
// the box. The demo font when it is installed, else the pattern glyphs.
void Words(Paint& p, int32_t cx, int32_t cy, const std::string& gbk, int32_t scale, uint16_t ink) {
  std::unique_ptr<GlyphSource> glyphs;
  try {
    if (std::filesystem::exists(DefaultCjkFontFile())) glyphs = std::make_unique<FreeTypeGlyphSource>(DefaultCjkFontFile(), 0);
  } catch (const std::exception&) {
    glyphs.reset();
  }
  if (glyphs == nullptr) glyphs = std::make_unique<PatternGlyphSource>(0);
  const LabelPainter painter(*glyphs);
  const int32_t w = LabelPainter::Width(gbk), h = 16;
  NamedPicture text = Filled("words", w, h, 0);
  painter.Draw(text, 0, 0, gbk, ink);
  const int32_t left = cx - w * scale / 2, top = cy - h * scale / 2;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const uint16_t c = text.pixels[static_cast<size_t>(y) * w + x];
      if (c != 0) p.Rect_(left + x * scale, top + y * scale, left + (x + 1) * scale, top + (y + 1) * scale, c);
    }
}

constexpr uint16_t kPuzzleInk = Rgb(30, 20, 10);

// ---- paper cutting ----

Paint CutPaperBackground() {
  Paint p(640, 480, Rgb(120, 80, 50));
  p.Rect_(0, 0, 640, 60, Rgb(80, 50, 30));
  p.Rect_(210, 140, 600, 440, Rgb(160, 110, 70));  // the table
  for (int32_t k = 0; k < 10; ++k) p.Rect_(240 + 3 * k, 300 - 3 * k, 560 + 3 * k, 420 - 3 * k, Rgb(200, 30 + 8 * k, 40));
  return p;
}

Paint Gauge() {
  Paint p(70, 236);
  p.Rect_(2, 0, 42, 236, Rgb(60, 40, 30));
  p.Frame(2, 0, 42, 236, 3, Rgb(230, 200, 120));
  p.Rect_(43, 0, 70, 236, Rgb(60, 200, 80));  // the zone column
  p.Frame(43, 0, 70, 236, 2, Rgb(20, 120, 40));
  return p;
}

Paint Marker() {
  Paint p(37, 13);
  for (int32_t y = 0; y < 13; ++y) p.Rect_(0, y, 37 - std::abs(6 - y) * 2, y + 1, Rgb(250, 230, 40));
  return p;
}

// A figure with raised scissors, its arms up by frame.
Paint Waiting() {
  Paint p(1560, 260);
  for (int32_t f = 0; f < 4; ++f) {
    const int32_t x = 390 * f;
    p.Disc(x + 195, 60, 30, 34, Rgb(214, 170, 120));
    p.Rect_(x + 160, 95, x + 230, 250, Rgb(150, 40, 40));
    const int32_t lift = 10 * (f % 2 == 0 ? f : 4 - f);
    p.Line(x + 230, 120, x + 290, 100 - lift, 8, Rgb(214, 170, 120));
    p.Line(x + 290, 100 - lift, x + 340, 70 - lift, 4, Rgb(200, 200, 210));
    p.Line(x + 290, 100 - lift, x + 345, 90 - lift, 4, Rgb(200, 200, 210));
  }
  return p;
}

Paint Blade() {
  Paint p(1080, 300);
  for (int32_t f = 0; f < 3; ++f) {
    const int32_t x = 360 * f;
    p.Line(x + 30, 270, x + 330 - 60 * f, 40 + 50 * f, 14, Rgb(220, 220, 235));
    p.Line(x + 30, 270, x + 120, 200, 22, Rgb(120, 60, 30));
  }
  return p;
}

Paint PaperPieces() {
  Paint p(768, 212);
  for (int32_t f = 0; f < 4; ++f)
    for (int32_t k = 0; k < 6 + 2 * f; ++k) {
      const int32_t x = 192 * f + (37 * k + 11 * f) % 170, y = (53 * k + 29 * f) % 190;
      p.Rect_(x, y, x + 16, y + 12, Rgb(220, 40 + 20 * (k % 4), 50));
    }
  return p;
}

Paint WordPanel(const std::string& gbk, uint16_t face) {
  Paint p(300, 120, face);
  p.Frame(0, 0, 300, 120, 4, Rgb(250, 220, 120));
  Words(p, 150, 60, gbk, 3, Rgb(255, 255, 255));
  return p;
}

Paint FrameSides(bool leftRight) {
  Paint p(leftRight ? 22 : 618, leftRight ? 480 : 22);
  const uint16_t wood = Rgb(140, 90, 40), light = Rgb(210, 160, 90);
  p.Rect_(0, 0, p.pic.width, p.pic.height, wood);
  if (leftRight) {
    p.Rect_(4, 0, 7, 480, light);
    p.Rect_(15, 0, 18, 480, light);
  } else {
    p.Rect_(0, 4, 618, 7, light);
    p.Rect_(0, 15, 618, 18, light);
  }
  return p;
}

// ---- poison creatures ----

Paint PoisonYard() {
  Paint p(640, 480, Rgb(150, 140, 110));
  for (int32_t k = 0; k < 30; ++k) p.Disc((k * 97) % 640, (k * 61) % 480, 12, 6, Rgb(130, 120, 95));
  static constexpr int32_t kHoles[5][2] = {{103, 155}, {508, 23}, {293, 225}, {132, 405}, {580, 317}};
  for (const auto& h : kHoles) p.Disc(h[0], h[1] + 10, 40, 18, Rgb(50, 40, 30));
  return p;
}

// Rows of 60: creature 1 (0 left, 60 right), 0 (120, 180), 3 (240, 300),
// 2 (360, 420), 4 (480, 540); four frames of 92.
Paint PoisonCreatures() {
  Paint p(368, 600);
  struct Look {
    int32_t row;
    uint16_t body;
    int32_t legs;
  };
  const Look looks[5] = {{120, Rgb(80, 170, 60), 4},   // toad
                         {0, Rgb(200, 60, 40), 8},     // scorpion
                         {360, Rgb(60, 60, 60), 8},    // spider
                         {240, Rgb(120, 200, 40), 0},  // snake
                         {480, Rgb(170, 90, 30), 20}}; // centipede
  for (const Look& l : looks)
    for (int32_t facing = 0; facing < 2; ++facing)
      for (int32_t f = 0; f < 4; ++f) {
        const int32_t x = 92 * f, y = l.row + 60 * facing;
        const int32_t head = facing == 0 ? x + 18 : x + 74;
        if (l.legs == 0) {
          for (int32_t k = 0; k < 6; ++k) p.Disc(x + 16 + 12 * k, y + 34 + ((k + f) % 2) * 5, 7, 6, l.body);
        } else {
          p.Disc(x + 46, y + 32, 26, 14, l.body);
          for (int32_t k = 0; k < std::min(l.legs, 8); ++k) {
            const int32_t lx = x + 26 + 6 * k;
            p.Line(lx, y + 36, lx + ((k + f) % 2 == 0 ? -4 : 4), y + 52, 2, Rgb(30, 20, 10));
          }
        }
        p.Disc(head, y + 30, 9, 8, l.body);
        p.Disc(head, y + 27, 2, 2, Rgb(255, 255, 255));
      }
  return p;
}

Paint PoisonForeground() {
  Paint p(1135, 252);
  for (int32_t k = 0; k < 5; ++k)
    for (int32_t b = 0; b < 4; ++b) p.Disc(227 * k + 40 + 48 * b, 220, 28, 22, Rgb(40, 110 + 10 * b, 40));
  return p;
}

Paint PoisonJar() {
  Paint p(605, 94);
  for (int32_t f = 0; f < 5; ++f) {
    const int32_t x = 105 * f;
    p.Disc(x + 52, 55, 40, 36, Rgb(120, 80, 50));
    p.Rect_(x + 30, 8, x + 75, 22, Rgb(90, 60, 40));
    p.Disc(x + 52, 18, 20, 6 + f * 2, Rgb(60, 200 - 20 * f, 60));
  }
  p.Rect_(525, 0, 605, 80, Rgb(230, 210, 150));  // the wanted board
  p.Frame(525, 0, 605, 80, 3, Rgb(120, 60, 20));
  return p;
}

Paint PoisonHand() {
  Paint p(448, 64);
  for (int32_t f = 0; f < 7; ++f) {
    const int32_t x = 64 * f, spread = f == 6 ? 12 : 12 - 2 * std::min(f, 5);
    p.Disc(x + 30, 40, 14, 14, Rgb(230, 190, 150));
    for (int32_t k = 0; k < 4; ++k) p.Line(x + 20 + 6 * k, 30, x + 16 + 9 * k - spread / 2, 30 - spread - 4, 4, Rgb(230, 190, 150));
  }
  return p;
}

// ---- eagle flight ----

Paint Cliff(int32_t kind) {
  const uint16_t sky = kind == 3 ? Rgb(150, 200, 250) : Rgb(90 + 20 * kind, 120 + 20 * kind, 160);
  Paint p(640, 480, sky);
  for (int32_t y = 0; y < 480; ++y) {
    const int32_t w = 80 + static_cast<int32_t>(30 * std::sin((y + 100 * kind) / 40.0));
    p.Rect_(0, y, w, y + 1, Rgb(100, 80, 60));
    p.Rect_(640 - w + 20, y, 640, y + 1, Rgb(110, 90, 70));
  }
  if (kind == 3) p.Rect_(0, 440, 640, 480, Rgb(60, 150, 60));
  return p;
}

Paint EagleSheet() {
  Paint p(1280, 320);
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t f = 0; f < 8; ++f) {
      const int32_t x = 160 * f, y = 160 * row;
      const int32_t flap = static_cast<int32_t>(30 * std::sin(f * 3.1416 / 4));
      p.Disc(x + 80, y + 90, 45, 16, Rgb(110, 70, 30));
      p.Line(x + 40, y + 85, x + 5, y + 80 - flap, 10, Rgb(90, 60, 25));
      p.Line(x + 120, y + 85, x + 155, y + 80 - flap, 10, Rgb(90, 60, 25));
      p.Disc(row == 0 ? x + 128 : x + 32, y + 84, 12, 10, Rgb(240, 240, 230));
      p.Rect_(x + 60, y + 60, x + 95, y + 66, Rgb(130, 90, 40));  // the back the man lands on
    }
  return p;
}

Paint EagleMan() {
  Paint p(248, 186);
  const uint16_t robe = Rgb(40, 80, 160), skin = Rgb(214, 170, 120);
  auto man = [&](int32_t x, int32_t y, bool left, int32_t arms) {
    p.Disc(x + 31, y + 12, 8, 9, skin);
    p.Rect_(x + 22, y + 21, x + 40, y + 46, robe);
    p.Line(x + 25, y + 46, x + (left ? 18 : 22), y + 60, 4, robe);
    p.Line(x + 37, y + 46, x + (left ? 40 : 44), y + 60, 4, robe);
    p.Line(x + 22, y + 25, x + 12, y + 25 - arms, 3, skin);
    p.Line(x + 40, y + 25, x + 50, y + 25 - arms, 3, skin);
  };
  man(0, 0, false, 0);
  man(62, 0, true, 0);
  man(124, 0, false, -8);
  man(186, 0, true, -8);
  man(0, 62, false, 14);
  man(62, 62, true, 14);
  for (int32_t a = 0; a < 4; ++a) man(62 * a, 124, a % 2 == 1, 20 - 10 * a);
  p.Rect_(138, 98, 155, 120, 0);
  p.Disc(146, 109, 8, 10, Rgb(230, 40, 40));  // the life icon
  return p;
}

// ---- jigsaw ----

// A 320 x 480 picture with a distinct look per name: bands, a sun, hills
// and the picture's name in large dots, so pieces can be told apart.
Paint JigsawPicture(int32_t series, int32_t number) {
  const uint16_t skies[3] = {Rgb(120, 180, 240), Rgb(250, 190, 120), Rgb(60, 60, 120)};
  Paint p(320, 480, skies[(series - 1) % 3]);
  for (int32_t y = 0; y < 480; y += 24) p.Rect_(0, y, 320, y + 2, Rgb(255, 255, 255));
  p.Disc(80 + 40 * number, 90, 40, 40, Rgb(250, 230, 60));
  for (int32_t k = 0; k < 4; ++k)
    p.Disc(40 + 90 * k, 420, 70, 40 + 10 * ((k + number) % 3), Rgb(40 + 30 * k, 140 + 15 * series, 50));
  p.Rect_(150, 200, 170, 400, Rgb(110, 70, 30));
  p.Disc(160, 200, 60 + 5 * number, 50, Rgb(30, 120 + 20 * series, 40));
  for (int32_t k = 0; k < 10; ++k) p.Rect_(32 * k, 470, 32 * k + 16, 480, Rgb(200, 20 * k, 100));
  return p;
}

Paint Preview(int32_t series, int32_t number) {
  const Paint full = JigsawPicture(series, number);
  Paint p(80, 120);
  for (int32_t y = 0; y < 120; ++y)
    for (int32_t x = 0; x < 80; ++x) p.Put(x, y, full.At(4 * x, 4 * y) == 0 ? 0x0841 : full.At(4 * x, 4 * y));
  p.Frame(0, 0, 80, 120, 2, Rgb(250, 250, 250));
  return p;
}

// ---- spot the difference ----

// The puzzle picture: patterned so that a patch shows what changed.
constexpr int32_t kPuzzleW = 280, kPuzzleH = 400;
uint16_t PuzzleColour(int32_t p, int32_t x, int32_t y) {
  static const uint16_t kColours[6] = {Rgb(240, 220, 180), Rgb(140, 200, 120), Rgb(120, 160, 230),
                                       Rgb(230, 150, 120), Rgb(200, 200, 200), Rgb(180, 140, 200)};
  const int32_t band = ((x / 40) + (y / 50) * (p % 3 + 1) + p) % 6;
  const int32_t dx = x % 40 - 20, dy = y % 50 - 25;
  if (dx * dx + dy * dy < 64) return Rgb(60, 40 + 10 * (p % 5), 30);
  return kColours[band];
}

Paint PuzzlePicture(int32_t p) {
  Paint pic(kPuzzleW, kPuzzleH);
  for (int32_t y = 0; y < kPuzzleH; ++y)
    for (int32_t x = 0; x < kPuzzleW; ++x) pic.Put(x, y, PuzzleColour(p, x, y));
  return pic;
}

// A patch: the picture under it with a change painted on (a shape in a
// colour of its own).
Paint Patch(int32_t p, int32_t d, const DifferencePoint& at) {
  Paint patch(kDemoPatchSize, kDemoPatchSize);
  // The right copy's top-left corner in play-area coordinates.
  const int32_t ox = at.X - (414 - 74), oy = at.Y - (55 - 4);
  for (int32_t y = 0; y < kDemoPatchSize; ++y)
    for (int32_t x = 0; x < kDemoPatchSize; ++x) patch.Put(x, y, PuzzleColour(p, ox + x, oy + y));
  const uint16_t mark[4] = {Rgb(220, 30, 30), Rgb(30, 30, 220), Rgb(250, 220, 0), Rgb(20, 20, 20)};
  if (d % 2 == 0)
    patch.Disc(11, 11, 7, 7, mark[d % 4]);
  else
    patch.Rect_(4, 4, 18, 18, mark[d % 4]);
  return patch;
}

Paint Token(uint16_t face, const char* gbk) {
  Paint p(30, 30);
  p.Disc(15, 15, 14, 14, face);
  Words(p, 15, 15, gbk, 1, Rgb(255, 255, 255));
  return p;
}

}  // namespace

void AddPuzzleGameBackgrounds(MrgWriter& backgrounds) {
  AddOnce(backgrounds, "CutPaper", Jpeg(CutPaperBackground()));
  AddOnce(backgrounds, "PoisonBG", Jpeg(PoisonYard()));
}

void AddPuzzleGameSheets(MrgWriter& sheets) {
  AddOnce(sheets, "UDframe", Sheet(FrameSides(false)));
  AddOnce(sheets, "LRframe", Sheet(FrameSides(true)));
  AddOnce(sheets, "Cut01", Sheet(WordPanel("失败", Rgb(160, 30, 30))));
  AddOnce(sheets, "Cut02", Sheet(WordPanel("失敗", Rgb(160, 30, 30))));
  AddOnce(sheets, "Cut04", Sheet(WordPanel("成功", Rgb(30, 130, 50))));
  AddOnce(sheets, "Cut03", Sheet(Gauge()));
  AddOnce(sheets, "Cut06", Sheet(Marker()));
  AddOnce(sheets, "WaitCut", Sheet(Waiting()));
  AddOnce(sheets, "BigCut", Sheet(Blade()));
  AddOnce(sheets, "Cut05", Sheet(PaperPieces()));
  AddOnce(sheets, "Poison01", Sheet(PoisonCreatures()));
  AddOnce(sheets, "Poison02", Sheet(PoisonForeground()));
  AddOnce(sheets, "Poison03", Sheet(PoisonJar()));
  AddOnce(sheets, "Poison04", Sheet(PoisonHand()));
}

void WritePuzzleGames(const std::filesystem::path& dir) {
  MrgWriter cliffs;
  cliffs.Add("m1", Jpeg(Cliff(1)));
  cliffs.Add("m2", Jpeg(Cliff(2)));
  cliffs.Add("m3", Jpeg(Cliff(3)));
  WriteGameArchive(dir, "pic\\MirGB2.mrg", cliffs);
  MrgWriter eagles;
  eagles.Add("Eagle", Sheet(EagleSheet()));
  eagles.Add("EagleMan", Sheet(EagleMan()));
  WriteGameArchive(dir, "pic\\MirGame2.mrg", eagles);

  MrgWriter large;
  MrgWriter small;
  for (int32_t series = 1; series <= 3; ++series)
    for (int32_t number = 1; number <= 5; ++number) {
      const std::string s = std::to_string(series), n = std::to_string(number);
      large.Add(s + "Y" + n, Jpeg(JigsawPicture(series, number)));
      small.Add(s + "S" + n, Sheet(Preview(series, number)));
    }
  Paint hospital(640, 480, Rgb(230, 230, 220));
  hospital.Rect_(0, 320, 640, 480, Rgb(180, 160, 130));
  for (int32_t k = 0; k < 4; ++k) hospital.Rect_(100 + 150 * k, 300, 200 + 150 * k, 330, Rgb(250, 250, 250));
  large.Add("HosBack", Jpeg(hospital));
  Paint mist(640, 480, Rgb(200, 190, 160));
  // The two pictures' frames; inside them the light ground stays, where the
  // blue instructions stand before the first click.
  for (const int32_t left : {54, 340}) {
    mist.Rect_(left, 51, left + kPuzzleW + 6, 51 + kPuzzleH + 6, Rgb(90, 60, 30));
    mist.Rect_(left + 3, 54, left + kPuzzleW + 3, 54 + kPuzzleH, Rgb(200, 190, 160));
  }
  large.Add("GMIST", Jpeg(mist));
  WriteGameArchive(dir, "pic\\MirGB3.mrg", large);

  const DifferenceTable& table = GameDifferenceTable();
  for (int32_t p = 0; p < 15; ++p) {
    small.Add("GB" + std::to_string(p + 1), Sheet(PuzzlePicture(p)));
    for (int32_t d = 0; d < 20; ++d) {
      const std::string name = "G" + std::to_string(p + 1) + (d + 1 < 10 ? "0" : "") + std::to_string(d + 1);
      small.Add(name, Sheet(Patch(p, d, table[static_cast<size_t>(p)][static_cast<size_t>(d)])));
    }
  }
  small.Add("GCH", Sheet(Token(Rgb(200, 40, 40), "命")));
  small.Add("GDO", Sheet(Token(Rgb(40, 120, 200), "令")));
  small.Add("GQU", Sheet(Token(Rgb(120, 120, 120), "?")));
  Paint circle(40, 40);
  circle.Disc(20, 20, 19, 19, Rgb(250, 30, 30));
  circle.Disc(20, 20, 15, 15, 0);
  small.Add("GOO", Sheet(circle));
  Paint cross(30, 30);
  cross.Line(3, 3, 26, 26, 5, Rgb(250, 30, 30));
  cross.Line(26, 3, 3, 26, 5, Rgb(250, 30, 30));
  small.Add("GXX", Sheet(cross));
  WriteGameArchive(dir, "pic\\MirGame4.mrg", small);

  MrgWriter ward;
  const uint16_t robes[3] = {Rgb(230, 230, 250), Rgb(200, 230, 200), Rgb(240, 220, 200)};
  const char* patients[3] = {"PMLeft", "PMMid", "PMMRight"};
  const char* dead[3] = {"SKL", "SKM", "SKR"};
  for (int32_t k = 0; k < 3; ++k) {
    Paint man(90, 540);
    for (int32_t f = 0; f < 6; ++f) {
      man.Rect_(5, 90 * f + 40, 85, 90 * f + 80, robes[k]);
      man.Disc(20, 90 * f + 45 - (f % 2) * 2, 12, 12, Rgb(214, 170, 120));
    }
    ward.Add(patients[k], Sheet(man));
    Paint bones(80, 80);
    bones.Disc(40, 30, 18, 16, Rgb(240, 240, 230));
    bones.Rect_(20, 50, 60, 58, Rgb(240, 240, 230));
    ward.Add(dead[k], Sheet(bones));
  }
  Paint angel(75, 630);
  for (int32_t f = 0; f < 7; ++f) {
    angel.Disc(37, 90 * f + 50, 16, 28, Rgb(250, 250, 255));
    angel.Disc(37, 90 * f + 18, 9, 9, Rgb(240, 200, 160));
    angel.Line(20, 90 * f + 45, 2, 90 * f + 30 + 4 * (f % 3), 6, Rgb(230, 230, 250));
    angel.Line(54, 90 * f + 45, 72, 90 * f + 30 + 4 * (f % 3), 6, Rgb(230, 230, 250));
    angel.Disc(37, 90 * f + 6, 10, 3, Rgb(250, 220, 60));
  }
  ward.Add("Angel", Sheet(angel));
  Paint ghost(60, 540);
  for (int32_t f = 0; f < 6; ++f) ghost.Disc(30, 90 * f + 45, 20, 30 + f, Rgb(200, 210, 230));
  ward.Add("Ghost", Sheet(ghost));
  Paint jar(50, 280);
  for (int32_t f = 0; f < 4; ++f) {
    jar.Disc(25, 70 * f + 42, 20, 24, Rgb(60, 160, 90));
    jar.Rect_(17, 70 * f + 8, 33, 70 * f + 20, Rgb(150, 100, 60));
    jar.Disc(25, 70 * f + 6, 4 + f, 3, Rgb(200, 255, 200));
  }
  ward.Add("PosCan", Sheet(jar));
  Paint needle(20, 100);
  for (int32_t f = 0; f < 2; ++f) {
    needle.Rect_(9, 50 * f + 2, 11, 50 * f + 44, Rgb(220, 220, 235));
    needle.Rect_(6, 50 * f + 36, 14, 50 * f + 48, Rgb(150 + 80 * f, 60, 60));
  }
  ward.Add("Sword", Sheet(needle));
  Paint bar(50, 5, Rgb(220, 30, 30));
  ward.Add("LifeBar", Sheet(bar));
  WriteGameArchive(dir, "pic\\MirGame3.mrg", ward);
}

void AddDemoPuzzleGames(EventPackSpec& pack, std::vector<std::pair<int32_t, std::string>>& texts) {
  PadDemoEvents(pack, kDemoPuzzleGamesEvent);
  static const char* const kNames[6] = {"拼图", "剪纸", "找不同", "毒物", "飞鹰", "救人"};
  TTev_Effect question;
  question.Type = 9;
  question.Code = kDemoPuzzleGamesText + 1;
  for (int32_t k = 0; k < 6; ++k) question.Pairs.push_back({kDemoPuzzleGamesText + 2 + k, kDemoPuzzleGamesEvent + 1 + k});
  AddDemoEffectEvent(pack, question);
  for (int32_t selector : kDemoPuzzleSelectors) {
    TTev_Effect game;
    game.Type = 26;
    game.Code = selector;
    // The keeper's own sayings after a won and a lost game.
    game.War.WinEvent = kDemoGamesKeeperEvent + 4;
    game.War.LoseEvent = kDemoGamesKeeperEvent + 5;
    AddDemoEffectEvent(pack, game);
  }
  texts.push_back({kDemoPuzzleGamesText, "益智游戏"});
  texts.push_back({kDemoPuzzleGamesText + 1, "游戏总管：要玩哪个益智游戏？"});
  for (int32_t k = 0; k < 6; ++k) texts.push_back({kDemoPuzzleGamesText + 2 + k, kNames[k]});
}


}  // namespace databuilder
