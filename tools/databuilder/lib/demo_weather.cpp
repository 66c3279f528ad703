#include "demo_weather.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "demo_advanced_skills.h"
#include "demo_campfires.h"
#include "picture_archives.h"
#include "pictures.h"

namespace databuilder {

namespace {

uint16_t WeatherRgb(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A round flake of the given radius; the landing frames spread and fade it.
std::vector<uint8_t> Flake(int size, int radius, int frame) {
  std::vector<uint8_t> pix(static_cast<size_t>(size * size), 0);
  const int c = size / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int dx = x - c, dy = y - c;
      const int d2 = dx * dx + dy * dy;
      if (frame == 0) {
        if (d2 <= radius * radius) pix[static_cast<size_t>(y * size + x)] = d2 * 2 <= radius * radius ? 1 : 2;
      } else if (d2 <= (radius + frame) * (radius + frame) && (x + y + frame) % (frame + 1) == 0) {
        pix[static_cast<size_t>(y * size + x)] = 2;
      }
    }
  return pix;
}

// A slanted streak of rain, or its splash on the ground.
std::vector<uint8_t> Streak(int w, int h, int frame) {
  std::vector<uint8_t> pix(static_cast<size_t>(w * h), 0);
  if (frame == 0) {
    for (int y = 0; y < h; ++y) pix[static_cast<size_t>(y * w + (w - 1) * y / h)] = y < h / 2 ? 2 : 1;
  } else {
    const int spread = 1 + frame;
    const int y = h - 2;
    for (int x = w / 2 - spread; x <= w / 2 + spread; ++x)
      if (x >= 0 && x < w && (x + frame) % 2 == 0) pix[static_cast<size_t>(y * w + x)] = 1;
  }
  return pix;
}

// A leaf or petal: an oval with a darker middle vein; later frames shrink.
std::vector<uint8_t> Leaf(int size, int frame) {
  std::vector<uint8_t> pix(static_cast<size_t>(size * size), 0);
  const int c = size / 2;
  const int rx = std::max(1, c - frame / 2), ry = std::max(1, c / 2 + 1 - frame / 3);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int dx = x - c, dy = y - c;
      if (dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry)
        pix[static_cast<size_t>(y * size + x)] = dy == 0 ? 2 : 1;
    }
  return pix;
}

void AddPicture(MrgWriter& archive, const std::string& name, int w, int h, const std::vector<uint16_t>& palette,
                const std::vector<uint8_t>& pix) {
  archive.Add(name, PalettePicEntry(w, h, w, h, palette, pix));
}

// A patch of fog: a dotted oval, every other pixel, so the scene shows
// through.
std::vector<uint8_t> FogPatch(int w, int h, int seed) {
  std::vector<uint8_t> pix(static_cast<size_t>(w * h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int64_t dx = x - w / 2, dy = y - h / 2, ww = w, hh = h;
      if (dx * dx * hh * hh + dy * dy * ww * ww > ww * ww * hh * hh / 4) continue;
      if ((x + y + seed) % 2 == 0) pix[static_cast<size_t>(y * w + x)] = (x / 7 + y / 5 + seed) % 3 == 0 ? 2 : 1;
    }
  return pix;
}

// An arrow flying along (dx, dy): a shaft with a head at its front end and
// feathers at its back.
std::vector<uint8_t> Arrow(int size, int dx, int dy) {
  // A volley crosses the view in about a third of a second, so each arrow
  // is long and bold: a dark shaft three pixels thick (1), a bright head
  // (2) and red feathers (3) along its flight.
  std::vector<uint8_t> pix(static_cast<size_t>(size * size), 0);
  const double len = std::sqrt(static_cast<double>(dx * dx + dy * dy));
  const double ux = dx / len, uy = dy / len, px = -uy, py = ux;
  const double c = size / 2.0, half = size / 2.0 - 4;
  auto put = [&](double x, double y, uint8_t v) {
    const int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
    if (ix >= 0 && ix < size && iy >= 0 && iy < size) pix[static_cast<size_t>(iy * size + ix)] = v;
  };
  for (double t = -half; t <= half - 6; t += 0.5)
    for (double w = -1; w <= 1; w += 0.5) put(c + t * ux + w * px, c + t * uy + w * py, 1);
  // The head: a wedge from the shaft's end to the tip.
  for (double t = 0; t <= 8; t += 0.5)
    for (double w = -(8 - t) * 0.6; w <= (8 - t) * 0.6; w += 0.5)
      put(c + (half - 8 + t) * ux + w * px, c + (half - 8 + t) * uy + w * py, 2);
  // The feathers: two short vanes on either side of the tail.
  for (double t = 0; t <= 6; t += 0.5)
    for (double w : {-2.5, -2.0, 2.0, 2.5}) put(c + (-half + t) * ux + w * px, c + (-half + t) * uy + w * py, 3);
  return pix;
}

// A trap's strip: four frames of 38 x h, the blades rising from the ground
// in frames 1..3.
std::vector<uint8_t> TrapStrip(int h) {
  const int w = 38;
  std::vector<uint8_t> pix(static_cast<size_t>(w * h * 4), 0);
  for (int f = 0; f < 4; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int row = f * h + y;
        const int base = h - 6;
        if (y >= base) {
          pix[static_cast<size_t>(row * w + x)] = 3;  // the plate
          continue;
        }
        const int rise = f == 0 ? 4 : f * (h - 10) / 3;
        const int blade = x % 8;
        if (y >= base - rise && blade >= 2 && blade <= 5 && (blade - 2) * 2 >= (base - y) * 4 / std::max(1, rise) - 2)
          pix[static_cast<size_t>(row * w + x)] = blade == 3 ? 2 : 1;
      }
  return pix;
}

}  // namespace

void AddDemoSnowPictures(MrgWriter& archive) {
  const std::vector<uint16_t> palette = {0, WeatherRgb(255, 255, 255), WeatherRgb(200, 215, 240)};
  for (int s = 0; s < 5; ++s) {
    const int size = 6 + 2 * s;
    for (int f = 0; f < 4; ++f)
      AddPicture(archive, "snow" + std::to_string(s + 1) + "_" + std::to_string(f + 1), size, size, palette,
                 Flake(size, 1 + s / 2 + (s == 4 ? 1 : 0), f));
  }
}

void AddDemoFallingPictures(MrgWriter& archive) {
  const std::vector<uint16_t> rain = {0, WeatherRgb(170, 190, 230), WeatherRgb(120, 140, 200)};
  for (int s = 0; s < 5; ++s) {
    const int w = 4 + s, h = 12 + 3 * s;
    AddPicture(archive, "rain" + std::to_string(s + 1), w, h, rain, Streak(w, h, 0));
  }
  for (int f = 1; f <= 3; ++f) AddPicture(archive, "rain" + std::to_string(f + 10), 12, 6, rain, Streak(12, 6, f));
  const struct {
    const char* name;
    uint16_t light, dark;
  } kinds[] = {
      {"leaf", WeatherRgb(110, 170, 60), WeatherRgb(60, 110, 30)},
      {"flower", WeatherRgb(250, 170, 200), WeatherRgb(230, 110, 150)},
      {"maple", WeatherRgb(230, 90, 40), WeatherRgb(170, 50, 20)},
  };
  for (const auto& k : kinds) {
    const std::vector<uint16_t> palette = {0, k.light, k.dark};
    for (int s = 0; s < 5; ++s) {
      const int size = 8 + 2 * s;
      AddPicture(archive, k.name + std::to_string(s + 1), size, size, palette, Leaf(size, 0));
      for (int f = 1; f <= 5; ++f)
        AddPicture(archive, k.name + std::to_string((s + 1) * 10 + f), size, size, palette, Leaf(size, f));
    }
  }
}

void AddDemoFogPictures(MrgWriter& archive) {
  const std::vector<uint16_t> palette = {0, WeatherRgb(200, 205, 215), WeatherRgb(230, 232, 240)};
  archive.Add("BFog1", PalettePicEntry(320, 160, 320, 160, palette, FogPatch(320, 160, 0)));
  archive.Add("BFog2", PalettePicEntry(280, 140, 280, 140, palette, FogPatch(280, 140, 1)));
  archive.Add("SFog1", PalettePicEntry(180, 90, 180, 90, palette, FogPatch(180, 90, 0)));
  archive.Add("SFog2", PalettePicEntry(150, 80, 150, 80, palette, FogPatch(150, 80, 1)));
}

void AddDemoArrowAndTrapPictures(MrgWriter& archive) {
  const std::vector<uint16_t> arrow = {0, WeatherRgb(70, 45, 25), WeatherRgb(240, 240, 245),
                                       WeatherRgb(200, 40, 30)};
  // The four flight directions of the volley: down-right, down-left,
  // up-right, up-left.
  const struct {
    const char* name;
    int dx, dy;
  } arrows[] = {{"FlyEr", 2, 1}, {"FlyEr2", -2, 1}, {"FlyEr3", 2, -1}, {"FlyEr4", -2, -1}};
  for (const auto& a : arrows) archive.Add(a.name, PalettePicEntry(64, 64, 64, 64, arrow, Arrow(64, a.dx, a.dy)));
  const std::vector<uint16_t> trap = {0, WeatherRgb(200, 205, 215), WeatherRgb(255, 255, 255), WeatherRgb(90, 70, 50)};
  const char* names[10] = {"jiguan11", "jiguan1",  "jiguan22", "jiguan2", "jiguan33",
                           "jiguan3",  "jiguan44", "jiguan4",  "jiguan55", "jiguan5"};
  for (int t = 1; t <= 10; ++t) {
    const int h = t == 5 || t == 6 ? 46 : 50;
    archive.Add(names[t - 1], PalettePicEntry(38, h * 4, 38, h * 4, trap, TrapStrip(h)));
  }
}

void WriteDemoWeather(const std::filesystem::path& dir) {
  MrgWriter snow;
  AddDemoSnowPictures(snow);
  AddDemoCampfirePictures(snow);
  WriteGameArchive(dir, "pic\\ItemNpc1.mrg", snow);
  MrgWriter falling;
  AddDemoFallingPictures(falling);
  AddDemoFogPictures(falling);
  WriteGameArchive(dir, "pic\\ItemNpc3.mrg", falling);
  MrgWriter arrows;
  AddDemoArrowAndTrapPictures(arrows);
  AddFurnaceFramePictures(arrows);
  WriteGameArchive(dir, "pic\\ItemNpc5.mrg", arrows);
}

}  // namespace databuilder
