#include "widget_pictures.h"

#include <cstdio>

#include "mrg_writer.h"
#include "pictures.h"

namespace databuilder {

namespace {

constexpr uint16_t Rgb(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

NamedPicture Filled(std::string name, int32_t w, int32_t h, uint16_t color) {
  return {std::move(name), w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, color)};
}

void Box(NamedPicture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t color) {
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x)
      if (x >= 0 && y >= 0 && x < p.width && y < p.height) p.pixels[static_cast<size_t>(y) * p.width + x] = color;
}

// A bevelled rectangle: light top and left edges, dark bottom and right.
void Bevel(NamedPicture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t face, bool sunken) {
  const uint16_t light = Rgb(230, 220, 190), dark = Rgb(90, 70, 40);
  Box(p, x0, y0, x1, y1, face);
  Box(p, x0, y0, x1, y0 + 2, sunken ? dark : light);
  Box(p, x0, y0, x0 + 2, y1, sunken ? dark : light);
  Box(p, x0, y1 - 2, x1, y1, sunken ? light : dark);
  Box(p, x1 - 2, y0, x1, y1, sunken ? light : dark);
}

}  // namespace

std::vector<NamedPicture> WidgetPictures() {
  std::vector<NamedPicture> out;
  auto win = Filled("win001", 320, 220, Rgb(200, 180, 140));
  Bevel(win, 0, 0, 320, 220, Rgb(200, 180, 140), false);
  Box(win, 8, 8, 312, 30, Rgb(120, 60, 30));  // title band
  // The scroll bar's own arrow places and track belong to the background.
  Bevel(win, 270, 40, 296, 206, Rgb(170, 150, 110), true);
  out.push_back(std::move(win));

  auto btn = Filled("btn001", 128, 24, 0);
  Bevel(btn, 0, 0, 64, 24, Rgb(180, 60, 40), false);
  Bevel(btn, 64, 0, 128, 24, Rgb(140, 40, 30), true);
  out.push_back(std::move(btn));

  for (const char* name : {"scr001", "scr002"}) {
    auto arrow = Filled(name, 36, 20, 0);
    Bevel(arrow, 0, 0, 18, 20, Rgb(150, 150, 150), false);
    Bevel(arrow, 18, 0, 36, 20, Rgb(90, 90, 90), true);
    out.push_back(std::move(arrow));
  }
  auto thumb = Filled("scr003", 24, 20, 0);
  Bevel(thumb, 0, 0, 24, 20, Rgb(60, 90, 160), false);
  out.push_back(std::move(thumb));

  auto track = Filled("cwugon21", 15, 200, Rgb(110, 100, 80));
  for (int32_t y = 0; y < 200; y += 10) Box(track, 3, y, 12, y + 1, Rgb(150, 140, 110));
  Box(track, 0, 180, 15, 200, Rgb(80, 70, 50));  // the bottom end piece
  out.push_back(std::move(track));
  for (const char* name : {"cwugon22", "cwugon23"}) {
    auto b = Filled(name, 30, 15, 0);
    Bevel(b, 0, 0, 15, 15, Rgb(160, 160, 160), false);
    Bevel(b, 15, 0, 30, 15, Rgb(100, 100, 100), true);
    out.push_back(std::move(b));
  }
  auto small = Filled("cwugon24", 13, 13, 0);
  Bevel(small, 0, 0, 13, 13, Rgb(60, 90, 160), false);
  out.push_back(std::move(small));
  out.push_back(Filled("vscrBG", 15, 300, Rgb(240, 230, 120)));

  auto icon = Filled("item1", 36, 36, Rgb(40, 160, 60));
  Box(icon, 0, 0, 8, 8, 0);
  Box(icon, 12, 12, 24, 24, Rgb(250, 220, 60));
  out.push_back(std::move(icon));
  return out;
}

void WriteWidgetPictureArchive(const std::filesystem::path& path) {
  MrgWriter mrg;
  for (const auto& p : WidgetPictures()) mrg.Add(p.name, MenuPicEntry(p.width, p.height, p.pixels));
  mrg.Write(path);
}

Command WidgetPicturesCommand() {
  return {"widgetpics", "widgetpics OUTDIR  (pic/menu.mrg with the standard widgets' window, button and scroll-bar pictures)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder widgetpics OUTDIR\n", stderr);
              return 2;
            }
            std::filesystem::create_directories(std::filesystem::path(argv[0]) / "pic");
            WriteWidgetPictureArchive(std::filesystem::path(argv[0]) / "pic" / "menu.mrg");
            return 0;
          }};
}

}  // namespace databuilder
