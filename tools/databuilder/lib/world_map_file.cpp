/*
 * Draws the world map's pictures into a caller's list and serializes the table of place labels to
 * a file. The terrain colour is computed from world coordinates alone, so pieces drawn one by one
 * meet without a seam. AddWorldMapPictures picks the glyph source for the land names and then has
 * the pieces, icon, markers and arrows appended in that order. Markers the caller wants to keep
 * must already be in the list at that point. Both ways of writing the table serialize
 * DemoWorldMapTable.
 */
#include "world_map_file.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "tables.h"

namespace databuilder {

namespace {

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlue = 0x001F;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kOrange = 0xFC00;

// The lands of the mosaic and the word painted on each piece.
struct Piece {
  const char* name;
  int32_t x, y, w, h;
  const char* word;
};
// Positions are world coordinates and can be negative. The rectangles touch without overlapping:
// Map027 covers x from -400 up to 0, where Map031 begins.
constexpr Piece kPieces[] = {
    {"Map027", -400, 0, 400, 600, "西域"},   {"Map025", 0, -300, 800, 300, "北疆"},
    {"Map031", 0, 0, 800, 600, "中原"},      {"Map028", 0, 600, 800, 300, "南海"},
    {"Map029", 800, -600, 800, 300, "极北"}, {"Map026", 800, -300, 800, 300, "关外"},
    {"Map030", 800, 0, 800, 600, "东土"},    {"Map032", 800, 600, 800, 300, "东南海"},
    {"Map024", 1600, 0, 400, 900, "东瀛"},
};

// Land or sea at a world-map point: a coast that winds around the middle.
uint16_t Terrain(int32_t x, int32_t y) {
  // An ellipse around (700, 250) whose limit is bent by the two waves. At the centre d is about
  // 0.03, which is land; at (-400, 0) cx alone gives about 4.5, which is sea.
  const double cx = (x - 700) / 520.0, cy = (y - 250) / 420.0;
  const double wave = 0.12 * std::sin(x / 90.0) + 0.1 * std::cos(y / 70.0);
  const double d = cx * cx + cy * cy + wave;
  if (d > 1.15) return Rgb(40, 80, 150);  // sea
  if (d > 1.05) return Rgb(200, 190, 140);  // shore
  // The value stays within -30..30. Past 24 either way becomes hills, so the green below shifts by
  // at most 24 and each channel stays within 0..255.
  const int shade = static_cast<int>(30 * std::sin(x / 55.0) * std::cos(y / 45.0));
  if (std::abs(shade) > 24) return Rgb(120, 100, 70);  // hills
  return Rgb(70 + shade, 130 + shade, 60);
}

NamedPicture MapPiece(const Piece& p, const LabelPainter& painter) {
  NamedPicture pic = Filled(p.name, p.w, p.h, 0);
  for (int32_t y = 0; y < p.h; ++y)
    for (int32_t x = 0; x < p.w; ++x) {
      // The grid is tested in world coordinates too, so its lines run on across pieces. Darkening
      // halves each RGB565 channel at once: the mask 0x7BEF clears the bits that the shift moved
      // into the neighbouring channel, so 0xFFFF becomes 0x7BEF.
      uint16_t c = Terrain(p.x + x, p.y + y);
      // A faint grid every 100 world pixels helps to read the pages.
      if ((p.x + x) % 100 == 0 || (p.y + y) % 100 == 0) c = static_cast<uint16_t>((c >> 1) & 0x7BEF);
      // Zero would make the pixel transparent, so black is stored as 1.
      pic.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.w) + static_cast<size_t>(x)] = c ? c : 1;
    }
  // The land's name, large enough to read under the place labels.
  painter.DrawCentred(pic, Rect{0, p.h / 2 - 40, p.w, p.h / 2 - 20}, p.word, Rgb(250, 240, 200));
  return pic;
}

NamedPicture Marker(const char* name, bool rightHalf, uint16_t ink) {
  NamedPicture p = Filled(name, 24, 12, 0);
  const int32_t ox = rightHalf ? 12 : 0;
  for (int32_t y = 0; y < 12; ++y)
    for (int32_t x = 0; x < 12; ++x) {
      // Doubled coordinates put the centre between pixels 5 and 6. The disc has a radius of 5.5
      // pixels with a dark rim outside radius 4: pixel (5, 5) gives 2 and takes the ink, (1, 5)
      // gives 82 and is rim, (0, 5) gives 122 and stays transparent.
      const int32_t dx = 2 * x - 11, dy = 2 * y - 11;
      const int32_t r2 = dx * dx + dy * dy;
      if (r2 <= 121) p.pixels[static_cast<size_t>(y * 24 + ox + x)] = r2 > 64 ? Rgb(16, 16, 16) : ink;
    }
  return p;
}

// Adds a picture unless the list holds one of its name already.
void AddMissingMarker(std::vector<NamedPicture>& out, NamedPicture marker) {
  // Only the name is compared, so a picture already there wins whatever its size.
  for (const NamedPicture& p : out)
    if (p.name == marker.name) return;
  out.push_back(std::move(marker));
}

// A 2-frame 25 x 25 arrow button; dir 0 left, 1 right, 2 up, 3 down.
NamedPicture Arrow(const char* name, int dir) {
  NamedPicture p = Filled(name, 50, 25, 0);
  for (int32_t f = 0; f < 2; ++f) {
    Bevel(p, f * 25, 0, f * 25 + 25, 25, Rgb(150, 120, 70), f == 1);
    // Row i, counted from the tip, is 2i + 1 pixels wide.
    for (int32_t i = 0; i < 8; ++i)
      for (int32_t j = -i; j <= i; ++j) {
        int32_t x = 0, y = 0;
        if (dir == 0) x = 8 + i, y = 12 + j;
        if (dir == 1) x = 16 - i, y = 12 + j;
        if (dir == 2) x = 12 + j, y = 8 + i;
        if (dir == 3) x = 12 + j, y = 16 - i;
        // Adding f moves the pressed frame's arrow one pixel right and down. Coordinates reach at
        // most 20 with the shift, so no pixel leaves its 25 x 25 frame.
        p.pixels[static_cast<size_t>((y + f) * 50 + f * 25 + x + f)] = Rgb(255, 235, 150);
      }
  }
  return p;
}

// Only the markers are checked against names in the list; a second call would append everything
// else again.
void AddAllWorldMapPictures(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  for (const Piece& p : kPieces) out.push_back(MapPiece(p, painter));
  NamedPicture icon = Filled("Map018", 16, 16, 0);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x)
      if (std::abs(x - 8) + std::abs(y - 8) <= 7) icon.pixels[static_cast<size_t>(y * 16 + x)] = Rgb(220, 40, 40);
  out.push_back(std::move(icon));
  // "inf005" and "inf006" are also the attribute window's two-frame figure
  // strips, whose right frame is the map's marker: those stay as they are.
  for (NamedPicture marker : {Marker("inf005", true, Rgb(255, 230, 0)), Marker("inf006", true, Rgb(255, 40, 40)),
                              Marker("fpoint", false, Rgb(40, 255, 60))})
    AddMissingMarker(out, std::move(marker));
  out.push_back(Arrow("map011", 0));
  out.push_back(Arrow("map012", 1));
  out.push_back(Arrow("map013", 2));
  out.push_back(Arrow("map014", 3));
}

}  // namespace

WorldMapTable DemoWorldMapTable() {
  // The place labels are ours; the origins and point tables are the
  // client's own.
  WorldMapTable t;
  t.Labels = {{"临安", 34, 27, kWhite},       {"西域", -365, 42, kWhite},     {"东瀛", 1380, -190, kBlue},
              {"蓬莱", 1400, -532, kBlue},    {"流求", 1221, -451, kBlue},    {"汴京", 190, 100, kWhite},
              {"洛阳", 400, 60, kWhite},      {"少林寺", 414, 222, kYellow}, {"武当山", 1009, 213, kYellow},
              {"峨眉山", 533, 324, kYellow},  {"华山", 1081, 431, kOrange},   {"江南", 600, 500, kWhite},
              {"大都", 760, 14, kWhite},      {"泉州", 1313, 246, kWhite},    {"扬州", 951, 329, kWhite},
              {"苏州", 1004, 394, kWhite},    {"天山", -250, 150, kWhite},    {"大漠", 1100, -250, kWhite}};
  return t;
}

void WriteDemoWorldMap(const std::filesystem::path& dir) {
  const std::string bytes = DemoWorldMapTable().Serialize();
  WriteTableFile(dir, WorldMapTable::kFileName, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// An empty font name selects the pattern glyphs, which take no file.
void AddWorldMapPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddAllWorldMapPictures(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddAllWorldMapPictures(pictures, LabelPainter(glyphs));
  }
}

Command WorldMapCommand() {
  // The arguments start after the command's name, so argv[0] is FILE.
  return {"worldmap", "worldmap FILE  (the demo's world-map tables dat\\WorldMap.dat at FILE)", [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder worldmap FILE\n", stderr);
              return 2;
            }
            const std::string bytes = DemoWorldMapTable().Serialize();
            std::ofstream out(argv[0], std::ios::binary);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // A failed open leaves the stream failed through the write, so this one test covers
            // both.
            if (!out) {
              std::fprintf(stderr, "cannot write %s\n", argv[0]);
              return 1;
            }
            return 0;
          }};
}

}  // namespace databuilder
