#include "demo_games.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "cursor_writer.h"
#include "databuilder.h"
#include "demo_puzzle_games.h"
#include "games/hitlight.h"
#include "picture_archives.h"
#include "pictures.h"
#include "wav_writer.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

namespace {

constexpr uint16_t Rgb565(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A painting canvas of RGB565 pixels; 0 stays transparent in the sheets.
struct Canvas {
  Canvas(int32_t w, int32_t h, uint16_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  void Put(int32_t x, int32_t y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = c;
  }
  void Box(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c) {
    for (int32_t y = t; y < b; ++y)
      for (int32_t x = l; x < r; ++x) Put(x, y, c);
  }
  void Frame(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c) {
    Box(l, t, r, t + 2, c);
    Box(l, b - 2, r, b, c);
    Box(l, t, l + 2, b, c);
    Box(r - 2, t, r, b, c);
  }
  void Disc(double cx, double cy, double rx, double ry, uint16_t c) {
    for (int32_t y = static_cast<int32_t>(cy - ry); y <= static_cast<int32_t>(cy + ry) + 1; ++y)
      for (int32_t x = static_cast<int32_t>(cx - rx); x <= static_cast<int32_t>(cx + rx) + 1; ++x) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) Put(x, y, c);
      }
  }
  // A digit of a 3 x 5 dot font, each dot scale x scale pixels.
  void Digit(int32_t x, int32_t y, int32_t d, int32_t scale, uint16_t c) {
    static const char* const kDots[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                          "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                          "111101111101111", "111101111001111"};
    if (d < 0 || d > 9) return;
    for (int32_t r = 0; r < 5; ++r)
      for (int32_t k = 0; k < 3; ++k)
        if (kDots[d][r * 3 + k] == '1') Box(x + k * scale, y + r * scale, x + (k + 1) * scale, y + (r + 1) * scale, c);
  }
  int32_t width, height;
  std::vector<uint16_t> pixels;
};

// A palette picture of the canvas's colours (at most 255 besides 0).
std::vector<uint8_t> Sheet(const Canvas& c) {
  return PaletteSheetEntry(c.width, c.height, c.pixels, "demo game sheet");
}

std::vector<uint8_t> Jpeg(const Canvas& c) {
  std::vector<uint8_t> bgr(c.pixels.size() * 3);
  for (size_t i = 0; i < c.pixels.size(); ++i) {
    const uint16_t p = c.pixels[i];
    bgr[3 * i] = static_cast<uint8_t>((p & 0x1F) << 3);
    bgr[3 * i + 1] = static_cast<uint8_t>(((p >> 5) & 0x3F) << 2);
    bgr[3 * i + 2] = static_cast<uint8_t>((p >> 11) << 3);
  }
  return EncodeJpeg(c.width, c.height, 3, bgr, 90);
}

// The light-hitting figure: a seated figure with its twenty acupoints marked
// as rings where the game lights them.
Canvas HitBackground() {
  Canvas c(640, 480, Rgb565(236, 222, 190));
  const uint16_t skin = Rgb565(214, 170, 120), robe = Rgb565(120, 70, 40);
  c.Disc(318, 50, 34, 40, skin);           // head
  c.Box(285, 90, 352, 300, skin);          // body
  c.Box(178, 150, 285, 185, skin);         // arms
  c.Box(352, 150, 470, 185, skin);
  c.Box(250, 300, 290, 440, robe);         // legs
  c.Box(345, 300, 390, 440, robe);
  for (const auto& p : THitLight::PointTable) {
    c.Disc(p[0] + 9, p[1] + 9, 10, 10, Rgb565(90, 40, 20));
    c.Disc(p[0] + 9, p[1] + 9, 7, 7, Rgb565(250, 240, 210));
  }
  return c;
}

// Hit01: six frames of 22 pixels in three rows: lighting (yellow), hit
// (green), miss (red), the disc growing with the frame.
Canvas HitLights() {
  Canvas c(132, 66);
  const uint16_t colours[3] = {Rgb565(255, 230, 40), Rgb565(40, 220, 60), Rgb565(230, 30, 30)};
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t f = 0; f < 6; ++f) c.Disc(22 * f + 11, 22 * row + 11, 4 + f, 4 + f, colours[row]);
  return c;
}

// Hit02: the numbers 1..11 in cells of 18, plain and highlighted.
Canvas HitNumbers() {
  Canvas c(198, 36);
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t k = 1; k <= 11; ++k) {
      const int32_t x = 18 * (k - 1), y = 18 * row;
      c.Box(x + 1, y + 1, x + 17, y + 17, row == 0 ? Rgb565(250, 250, 250) : Rgb565(255, 200, 0));
      const uint16_t ink = Rgb565(20, 20, 20);
      if (k < 10) {
        c.Digit(x + 6, y + 4, k, 2, ink);
      } else {
        c.Digit(x + 2, y + 4, 1, 2, ink);
        c.Digit(x + 10, y + 4, k - 10, 2, ink);
      }
    }
  return c;
}

void Figure(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t robe, int32_t armLift) {
  const uint16_t skin = Rgb565(214, 170, 120);
  c.Disc(x + w / 2.0, y + h * 0.15, w * 0.18, h * 0.12, skin);
  c.Box(x + w / 4, y + h / 4, x + 3 * w / 4, y + h, robe);
  c.Box(x + 3 * w / 4, y + h / 3 - armLift, x + 3 * w / 4 + 10, y + h / 2, skin);
}

// Drink01, the opponent: three drinking frames, the idle figure, the table
// and the cup column. The opponent sits on the left, by the left gauge, in
// red; the player, on the right by the right gauge, wears the blue of the
// demo character's clothes, so that the screen reads which side is whose.
Canvas DrinkOpponent() {
  Canvas c(557, 297);
  const uint16_t robe = Rgb565(150, 40, 40);
  for (int32_t f = 0; f < 3; ++f) Figure(c, 119 * f + 5, 5, 109, 135, robe, 20 * (f + 1));
  Figure(c, 150, 150, 135, 135, robe, 0);
  c.Box(292, 150, 555, 190, Rgb565(130, 80, 40));  // table top
  c.Box(300, 190, 320, 295, Rgb565(100, 60, 30));
  c.Box(527, 190, 547, 295, Rgb565(100, 60, 30));
  c.Box(111, 0, 144, 290, Rgb565(200, 120, 30));   // the cup's wine column
  return c;
}

// Drink02, the player: three drinking frames, the empty-cup frame, the idle
// figure, the cup, its content and two spill frames.
Canvas DrinkPlayer() {
  Canvas c(1012, 289);
  const uint16_t robe = Rgb565(40, 60, 150);
  for (int32_t f = 0; f < 3; ++f) Figure(c, 193 * f + 10, 10, 173, 279, robe, 30 * (f + 1));
  Figure(c, 589, 10, 173, 279, robe, 90);
  Figure(c, 782, 10, 152, 279, robe, 0);
  c.Frame(944, 53, 1005, 106, Rgb565(220, 220, 230));                 // the cup
  c.Box(946, 0, 1003, 53, Rgb565(200, 120, 30));                       // its content
  c.Frame(944, 106, 1012, 174, Rgb565(220, 220, 230));                 // spilling
  c.Box(950, 110, 1008, 130, Rgb565(200, 120, 30));
  c.Frame(944, 174, 1012, 242, Rgb565(220, 220, 230));
  c.Box(946, 215, 1010, 240, Rgb565(200, 120, 30));
  return c;
}

// WineQty: the gauge frame and its fill column.
Canvas WineGauge() {
  Canvas c(69, 236);
  c.Frame(0, 0, 40, 236, Rgb565(240, 220, 120));
  c.Box(42, 0, 69, 228, Rgb565(210, 30, 60));
  return c;
}

Canvas NumberStrip(int32_t cell, int32_t first, int32_t count) {
  Canvas c(cell * count, 48);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t scale = cell == 24 ? 6 : 8;
    c.Digit(cell * i + (cell - 3 * scale) / 2, (48 - 5 * scale) / 2, first + i, scale, Rgb565(255, 240, 80));
  }
  return c;
}

Canvas BeeMeadow() {
  Canvas c(640, 480, Rgb565(120, 190, 90));
  c.Box(0, 0, 640, 150, Rgb565(150, 200, 240));
  for (int32_t i = 0; i < 40; ++i) c.Disc(17 * i % 640, 160 + 37 * i % 320, 4, 4, Rgb565(240, 240, 120));
  return c;
}

// "bee": hive 80 x 100, two marked-hive frames below it, the bee facing
// left and right, the count icon.
Canvas BeeSheet() {
  Canvas c(320, 200);
  auto hive = [&c](int32_t x, int32_t y, uint16_t body) {
    c.Disc(x + 40, y + 55, 36, 42, body);
    c.Box(x + 34, y + 70, x + 46, y + 84, Rgb565(40, 20, 10));
  };
  hive(0, 0, Rgb565(170, 120, 50));
  hive(0, 100, Rgb565(250, 200, 40));
  hive(80, 100, Rgb565(255, 240, 120));
  for (int32_t d = 0; d < 2; ++d) {
    const int32_t y = 25 * d;
    c.Disc(292, y + 13, 9, 6, Rgb565(250, 210, 0));
    c.Box(289, y + 8, 292, y + 19, Rgb565(20, 20, 20));
    c.Box(295, y + 8, 297, y + 19, Rgb565(20, 20, 20));
    c.Disc(d == 0 ? 284 : 301, y + 12, 3, 3, Rgb565(20, 20, 20));  // the head leads
    c.Disc(292, y + 5, 5, 3, Rgb565(230, 240, 255));
  }
  c.Disc(300, 140, 18, 18, Rgb565(250, 200, 40));
  c.Disc(300, 140, 8, 8, Rgb565(170, 120, 50));
  return c;
}

CursorPicture Net(uint32_t rim, bool withBee) {
  CursorPicture p;
  p.pixels.assign(32 * 32, 0);
  auto put = [&p](int32_t x, int32_t y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < 32 && y < 32) p.pixels[static_cast<size_t>(y) * 32 + x] = c;
  };
  for (int32_t a = 0; a < 64; ++a) {
    const double t = a * 6.2832 / 64;
    put(static_cast<int32_t>(10 + 9 * std::cos(t)), static_cast<int32_t>(10 + 9 * std::sin(t)), rim);
  }
  for (int32_t i = 0; i < 12; ++i) put(17 + i, 17 + i, 0xFF804020u);
  if (withBee)
    for (int32_t y = 7; y < 13; ++y)
      for (int32_t x = 7; x < 13; ++x) put(x, y, (x % 3 == 0) ? 0xFF000000u : 0xFFFFD000u);
  p.hotX = 10;
  p.hotY = 10;
  return p;
}

// The keeper's texts: the question, the three answers, the sayings.
constexpr int32_t kQuestionText = 900;
constexpr int32_t kWonText = 904;
constexpr int32_t kLostText = 905;

}  // namespace

void WriteDemoGames(const std::filesystem::path& dir) {
  MrgWriter backgrounds;
  backgrounds.Add("HitBG", Jpeg(HitBackground()));
  Canvas tavern(640, 480, Rgb565(90, 60, 40));
  tavern.Box(0, 300, 640, 480, Rgb565(130, 90, 50));
  backgrounds.Add("DrinkBG", Jpeg(tavern));
  AddPuzzleGameBackgrounds(backgrounds);
  WriteGameArchive(dir, "pic\\MirGB.mrg", backgrounds);

  MrgWriter sheets;
  sheets.Add("Hit01", Sheet(HitLights()));
  sheets.Add("Hit02", Sheet(HitNumbers()));
  sheets.Add("Drink01", Sheet(DrinkOpponent()));
  sheets.Add("Drink02", Sheet(DrinkPlayer()));
  sheets.Add("WineQty", Sheet(WineGauge()));
  sheets.Add("Number", Sheet(NumberStrip(24, 0, 10)));
  sheets.Add("Number01", Sheet(NumberStrip(48, 1, 9)));
  Canvas board(60, 60);
  board.Box(0, 0, 60, 60, Rgb565(60, 40, 20));
  board.Frame(0, 0, 60, 60, Rgb565(220, 180, 80));
  sheets.Add("NumBoard", Sheet(board));
  AddPuzzleGameSheets(sheets);
  WriteGameArchive(dir, "pic\\MirGame.mrg", sheets);

  MrgWriter meadow;
  meadow.Add("bee", Jpeg(BeeMeadow()));
  WriteGameArchive(dir, "pic\\jm_jpg.mrg", meadow);
  MrgWriter bees;
  bees.Add("bee", Sheet(BeeSheet()));
  WriteGameArchive(dir, "pic\\jm_bmp.mrg", bees);

  std::filesystem::create_directories(dir / "cursor");
  WriteFileBytes(dir / "cursor" / "Cur82_01.ani", AniFile({Net(0xFFFFFFFFu, false), Net(0xFFE0E0E0u, false)}, 10));
  WriteFileBytes(dir / "cursor" / "Cur82_02.ani", AniFile({Net(0xFFFF4040u, false), Net(0xFFFFFFFFu, false)}, 5));
  WriteFileBytes(dir / "cursor" / "Cur82_03.ani", AniFile({Net(0xFFFFFFFFu, true), Net(0xFFE0E0E0u, true)}, 10));
}

void AddDemoGameSounds(MrgWriter& archive) {
  for (int32_t i = 1; i <= 19; ++i) {
    const std::string name = std::string("sg") + (i < 10 ? "0" : "") + std::to_string(i);
    archive.Add(name, ToneWav(120 + 10 * static_cast<uint32_t>(i), 300 + 40 * static_cast<uint32_t>(i), 22050));
  }
}

void AddDemoGamesKeeper(std::vector<TTev_Object>& objects, EventPackSpec& pack) {
  PadDemoEvents(pack, kDemoGamesKeeperEvent);
  const int32_t first = kDemoGamesKeeperEvent;
  // Events: first the question; +1..+3 the three games; +4 and +5 the
  // sayings after a won and a lost game.
  TTev_Effect question;
  question.Type = 9;
  question.Code = kQuestionText;
  for (int32_t k = 0; k < 3; ++k) question.Pairs.push_back({kQuestionText + 1 + k, first + 1 + k});
  question.Pairs.push_back({kDemoPuzzleGamesText, kDemoPuzzleGamesEvent});
  AddDemoEffectEvent(pack, question);
  for (int32_t selector : kDemoGameSelectors) {
    TTev_Effect game;
    game.Type = 26;
    game.Code = selector;
    game.War.WinEvent = first + 4;
    game.War.LoseEvent = first + 5;
    AddDemoEffectEvent(pack, game);
  }
  for (int32_t text : {kWonText, kLostText}) {
    TTev_Effect say;
    say.Type = 1;
    say.Numbers = {-1, text};  // the keeper's line, on the NPC's page
    AddDemoEffectEvent(pack, say);
  }
  objects.push_back(DemoDistrictObject(kDemoGamesKeeperSlot, MapNpcObject, kDemoGamesKeeperId, "游戏总管", {first}));
}

std::vector<std::pair<int32_t, std::string>> WithGamesKeeperTexts(std::vector<std::pair<int32_t, std::string>> texts) {
  texts.push_back({kQuestionText, "游戏总管：少侠想玩哪个游戏？"});
  texts.push_back({kQuestionText + 1, "喝酒"});
  texts.push_back({kQuestionText + 2, "拍灯"});
  texts.push_back({kQuestionText + 3, "捉蜜蜂"});
  texts.push_back({kWonText, "过关"});
  texts.push_back({kLostText, "再接再厉"});
  return texts;
}

}  // namespace databuilder
