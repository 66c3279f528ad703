#include "widget_pictures.h"

#include <cmath>
#include <cstdio>

#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "platform/surface.h"

namespace databuilder {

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

std::vector<NamedPicture> WidgetPictures() {
  std::vector<NamedPicture> out;
  // The archive's first entry (names sort "add000" first) is picture id 0,
  // which an item grid draws under its cells when its window gives it no
  // picture of its own (the inlay's and the upgrade window's slots): one
  // transparent pixel, so that no other window's panel shows there.
  out.push_back(Filled("add000", 1, 1, 0));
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
  // Three grip lines across it: a thumb, not a blank square.
  for (int32_t y : {6, 9, 12}) Box(thumb, 6, y, 18, y + 1, Rgb(170, 190, 230));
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

namespace {

const uint16_t kNearBlackList = Rgb(10, 12, 18);

// A 2-frame button strip (normal, pressed), 48x20 a frame, with a mark in
// the middle of each frame.
NamedPicture ButtonStrip(std::string name, uint16_t face, uint16_t pressedFace, int mark) {
  auto b = Filled(std::move(name), 96, 20, 0);
  Bevel(b, 0, 0, 48, 20, face, false);
  Bevel(b, 48, 0, 96, 20, pressedFace, true);
  const uint16_t ink = Rgb(250, 240, 210);
  for (int f = 0; f < 2; ++f) {
    const int32_t cx = f * 48 + 24 + f, cy = 10 + f;
    switch (mark) {
      case 0:  // a right-pointing triangle
        for (int32_t i = 0; i < 6; ++i) Box(b, cx - 3 + i, cy - 5 + i, cx - 2 + i, cy + 5 - i, ink);
        break;
      case 1:  // a hollow square
        Box(b, cx - 5, cy - 5, cx + 5, cy + 5, ink);
        Box(b, cx - 3, cy - 3, cx + 3, cy + 3, f == 0 ? face : pressedFace);
        break;
      default:  // a cross
        for (int32_t i = -4; i <= 4; ++i) {
          Box(b, cx + i, cy + i, cx + i + 2, cy + i + 1, ink);
          Box(b, cx + i, cy - i, cx + i + 2, cy - i + 1, ink);
        }
        break;
    }
  }
  return b;
}

// A window panel: bevelled edge, a title band with studs, and a sunken well
// for each editor and each button.
NamedPicture Panel(std::string name, int32_t w, int32_t h, uint16_t face, uint16_t band,
                   const std::vector<Rect>& wells) {
  auto p = Filled(std::move(name), w, h, face);
  Bevel(p, 0, 0, w, h, face, false);
  Box(p, 10, 10, w - 10, 34, band);
  for (int32_t x = 20; x + 6 < w - 20; x += 40) Box(p, x, 19, x + 6, 25, Rgb(230, 200, 120));
  for (const Rect& r : wells) Bevel(p, r.left - 3, r.top - 3, r.right + 3, r.bottom + 3, Rgb(60, 50, 40), true);
  return p;
}

Rect At(int32_t x, int32_t y, int32_t w, int32_t h) { return Rect{x, y, x + w, y + h}; }

// A strip of frames, each w x h: bevelled faces, the second frame sunken,
// a third (when asked) greyed out; a mark in each frame's middle.
NamedPicture Strip(std::string name, int32_t w, int32_t h, int frames, uint16_t face, int mark) {
  auto b = Filled(std::move(name), w * frames, h, 0);
  const uint16_t ink = Rgb(250, 240, 210);
  for (int f = 0; f < frames; ++f) {
    const uint16_t fill = f == 2 ? Rgb(120, 120, 120) : face;
    Bevel(b, f * w, 0, f * w + w, h, fill, f == 1);
    const int32_t cx = f * w + w / 2, cy = h / 2;
    switch (mark) {
      case 0:  // plus
        Box(b, cx - 4, cy - 1, cx + 4, cy + 1, ink);
        Box(b, cx - 1, cy - 4, cx + 1, cy + 4, ink);
        break;
      case 1:  // minus
        Box(b, cx - 4, cy - 1, cx + 4, cy + 1, ink);
        break;
      case 2:  // left arrow
        for (int32_t i = 0; i < 5; ++i) Box(b, cx - 3 + i, cy - i, cx - 2 + i, cy + i + 1, ink);
        break;
      case 3:  // right arrow
        for (int32_t i = 0; i < 5; ++i) Box(b, cx + 2 - i, cy - i, cx + 3 - i, cy + i + 1, ink);
        break;
      default:  // a dot
        Box(b, cx - 3, cy - 3, cx + 3, cy + 3, ink);
        break;
    }
  }
  return b;
}

// A ring (the rest transparent) inside a w x h picture.
NamedPicture Ring(std::string name, int32_t w, int32_t h, uint16_t color) {
  auto p = Filled(std::move(name), w, h, 0);
  const double rx = w / 2.0, ry = h / 2.0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const double dx = (x + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
      const double d = dx * dx + dy * dy;
      if (d <= 1.0 && d >= 0.7) p.pixels[static_cast<size_t>(y) * w + x] = color;
    }
  return p;
}

// A 64x80 portrait on the colour key: an oval head with a hair cap (long
// hair for the female looks) over the shoulders of a robe.
NamedPicture Portrait(std::string name, uint16_t hair, uint16_t robe, bool longHair) {
  constexpr int32_t w = 64, h = 80;
  auto p = Filled(std::move(name), w, h, 0);
  const uint16_t skin = Rgb(230, 190, 150);
  auto put = [&p](int32_t x, int32_t y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) p.pixels[static_cast<size_t>(y) * w + x] = c;
  };
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const double hx = (x + 0.5 - 32) / 15.0, hy = (y + 0.5 - 30) / 19.0;
      const bool head = hx * hx + hy * hy <= 1.0;
      const bool shoulders = y >= 56 && std::abs(x + 0.5 - 32) <= 12 + (y - 56) * 0.9;
      if (shoulders) put(x, y, robe);
      if (longHair && y >= 14 && y < 62 && std::abs(x + 0.5 - 32) <= 19) put(x, y, hair);
      if (head) put(x, y, y < 22 ? hair : skin);
    }
  return p;
}

}  // namespace

std::vector<NamedPicture> CreationWindowPictures() {
  std::vector<NamedPicture> out;
  auto both = [&out](NamedPicture p, const char* second) {
    out.push_back(p);
    p.name = second;
    out.push_back(std::move(p));
  };
  // The birthplace map: land, sea and the four places as disks.
  auto map = Filled("map006", 800, 600, Rgb(70, 110, 170));
  Box(map, 60, 40, 760, 560, Rgb(150, 170, 100));
  const struct {
    int32_t cx, cy, r;
    const char* ring;
    int32_t hx, hy;
  } places[4] = {{125, 121, 30, "map008", 94, 100},
                 {120, 522, 30, "map009", 86, 502},
                 {742, 87, 50, "map007", 679, 44},
                 {747, 457, 50, "home18", 685, 428}};
  for (const auto& c : places) {
    for (int32_t y = c.cy - c.r; y < c.cy + c.r; ++y)
      for (int32_t x = c.cx - c.r; x < c.cx + c.r; ++x)
        if ((x - c.cx) * (x - c.cx) + (y - c.cy) * (y - c.cy) < c.r * c.r && x >= 0 && y >= 0 && x < 800 &&
            y < 600)
          map.pixels[static_cast<size_t>(y) * 800 + x] = Rgb(200, 150, 80);
    // The highlight is centred on the place from where it is drawn.
    out.push_back(Ring(c.ring, 2 * (c.cx - c.hx), 2 * (c.cy - c.hy), Rgb(250, 230, 60)));
  }
  both(std::move(map), "map006s");

  std::vector<Rect> wells = {At(177, 85, 150, 20), At(177, 119, 150, 20), At(150, 157, 40, 20),
                             At(269, 157, 40, 20), At(499, 373, 76, 20), At(338, 342, 76, 20),
                             At(504, 214, 60, 110)};  // the figure preview, standing at screen (580, 310)
  for (int32_t i = 0; i < 7; ++i) wells.push_back(At(180, 188 + 34 * i, 30, 20));
  both(Panel("frm016", 707, 579, Rgb(185, 165, 125), Rgb(110, 70, 40), wells), "frm016s");

  both(Strip("add021", 40, 40, 2, Rgb(60, 90, 170), 4), "new001s");    // male
  both(Strip("add022", 40, 40, 2, Rgb(180, 70, 110), 4), "new002s");   // female
  both(Strip("add023", 52, 28, 2, Rgb(120, 120, 60), 3), "new003s");   // switch
  both(Strip("add024", 80, 28, 2, Rgb(60, 140, 60), 3), "new004s");    // create
  out.push_back(Strip("new005", 15, 15, 3, Rgb(60, 140, 60), 0));
  out.push_back(Strip("new006", 15, 15, 3, Rgb(170, 60, 40), 1));
  out.push_back(Strip("new007", 20, 18, 2, Rgb(90, 90, 140), 2));
  out.push_back(Strip("new008", 20, 18, 2, Rgb(90, 90, 140), 3));
  out.push_back(Strip("new009", 24, 20, 1, Rgb(60, 90, 160), 4));
  out.push_back(Strip("new010", 18, 20, 2, Rgb(90, 90, 140), 3));
  // The portraits of the two sexes' first looks: a head over shoulders, the
  // hair and robe colours telling the looks apart.
  for (int32_t n = 1; n <= 5; ++n) {
    const uint16_t hair = Rgb(40 + 30 * n, 30 + 10 * n, 20);
    const uint16_t robe = Rgb(50 + 25 * n, 90, 160 - 20 * n);
    for (const char* prefix : {"hbd00", "hgd00"}) {
      out.push_back(Portrait(prefix + std::to_string(n), hair, robe, prefix[1] == 'g'));
    }
  }
  return out;
}

std::vector<NamedPicture> LoginWindowPictures() {
  std::vector<NamedPicture> out;
  auto both = [&out](const NamedPicture& p, const std::string& simplified) {
    out.push_back(p);
    NamedPicture s = p;
    s.name = simplified;
    out.push_back(std::move(s));
  };
  const std::vector<Rect> loginWells = {At(274, 92, 130, 26), At(274, 152, 130, 26), At(159, 215, 48, 20),
                                        At(285, 215, 48, 20), At(409, 215, 48, 20)};
  const NamedPicture login = Panel("log010", 591, 284, Rgb(190, 165, 120), Rgb(120, 60, 30), loginWells);
  both(login, "log010s");
  both(ButtonStrip("log011", Rgb(60, 140, 60), Rgb(40, 100, 40), 0), "log011s");
  both(ButtonStrip("log012", Rgb(60, 90, 160), Rgb(40, 60, 120), 1), "log012s");
  both(ButtonStrip("log013", Rgb(170, 60, 40), Rgb(130, 40, 30), 2), "log013s");

  std::vector<Rect> darkWells;
  for (int32_t i = 0; i < 4; ++i) darkWells.push_back(At(260, 95 + 60 * i, 146, 26));
  darkWells.push_back(At(482, 507, 48, 20));
  both(Panel("xchgps", 591, 588, Rgb(175, 170, 140), Rgb(60, 80, 110), darkWells), "xchgpss");
  const uint16_t errorFaces[4] = {Rgb(200, 80, 60), Rgb(200, 120, 40), Rgb(170, 70, 120), Rgb(150, 90, 160)};
  const char* const errors[4][2] = {
      {"pserr", "pserrs"}, {"dpserr", "dpserrs"}, {"psscope", "psscopes"}, {"dpsscope", "dpsscops"}};
  for (int i = 0; i < 4; ++i) {
    NamedPicture e = Panel(errors[i][0], 400, 110, errorFaces[i], Rgb(90, 30, 20), {});
    // As many dots as the error's number tell the panels apart.
    for (int32_t d = 0; d <= i; ++d) Box(e, 180 + d * 12, 60, 188 + d * 12, 68, Rgb(250, 240, 210));
    both(e, errors[i][1]);
  }

  for (const char* name : {"crt003", "crt007"}) out.push_back(Filled(name, 2, 32, Rgb(250, 250, 250)));
  for (auto& p : CreationWindowPictures()) out.push_back(std::move(p));
  out.push_back(Panel("add004", 196, 144, Rgb(200, 180, 140), Rgb(120, 60, 30), {}));
  // The small option lists' panel (the nursery, the resource targets, the
  // combat aids): pale paper under their blue rows and coloured titles.
  NamedPicture smallList = Filled("add003", 238, 200, Rgb(244, 234, 210));
  Bevel(smallList, 0, 0, 238, 200, Rgb(244, 234, 210), false);
  out.push_back(std::move(smallList));
  out.push_back(ButtonStrip("yes001", Rgb(60, 140, 60), Rgb(40, 100, 40), 0));
  return out;
}

std::vector<NamedPicture> GameStageButtonPictures() {
  std::vector<NamedPicture> out;
  // The side buttons: nine frames, the pressed one sunken, the hover frames
  // lighter, the animation frames with a dot that walks down the button.
  auto side = [&out](std::string name, int32_t w, int32_t h, int frames, uint16_t face) {
    auto b = Filled(std::move(name), w * frames, h, 0);
    for (int f = 0; f < frames; ++f) {
      const uint16_t fill = f == 0 ? face : Rgb(230, 200, 120);
      Bevel(b, f * w, 0, f * w + w, h, fill, f == 2);
      const int32_t cx = f * w + w / 2;
      const int32_t cy = f >= 3 ? 6 + (f - 3) * (h - 12) / 5 : h / 2;
      Box(b, cx - 3, cy - 3, cx + 3, cy + 3, Rgb(250, 240, 210));
    }
    out.push_back(std::move(b));
  };
  const uint16_t faces[5] = {Rgb(170, 60, 40), Rgb(60, 90, 160), Rgb(60, 140, 60), Rgb(150, 120, 40),
                             Rgb(110, 70, 140)};
  for (int i = 0; i < 5; ++i) {
    const int32_t h = i == 4 ? 65 : 61;
    side("xq03" + std::to_string(1 + i), 44, h, 9, faces[i]);
    side(i == 4 ? "xq040" : "xq03" + std::to_string(6 + i), 44, h, 9, faces[i]);
  }
  side("xq013", 24, 24, 3, Rgb(120, 120, 120));
  auto tab = Filled("xq012", 42, 44, 0);
  Bevel(tab, 0, 0, 42, 44, Rgb(100, 80, 50), false);
  out.push_back(std::move(tab));
  out.push_back(Strip("Btn211", 44, 44, 2, Rgb(200, 160, 40), 4));
  out.push_back(Strip("Btn212", 44, 44, 2, Rgb(60, 150, 150), 0));
  out.push_back(Strip("ctg006", 36, 36, 2, Rgb(120, 90, 60), 3));
  out.push_back(Strip("ctg007", 36, 36, 2, Rgb(170, 60, 40), 2));
  return out;
}

std::vector<NamedPicture> ToolkitWindowPictures() {
  std::vector<NamedPicture> out;
  const uint16_t paper = Rgb(200, 180, 140), band = Rgb(120, 60, 30);
  std::vector<Rect> labels;
  for (int32_t i = 0; i < 5; ++i) {
    labels.push_back(At(77, 132 + 28 * i, 144, 20));
    labels.push_back(At(297, 132 + 28 * i, 144, 20));
  }
  labels.push_back(At(170, 88, 167, 20));  // the title
  out.push_back(Panel("ten001", 735, 407, paper, band, labels));
  // The tall list sheet under the timetable's yellow and cyan texts, the
  // option lists' white rows and the billboard: near black, for the
  // timetable writes the player's own station in red 0xF800 (2.75 on navy).
  out.push_back(Panel("add010", 260, 350, kNearBlackList, band, {}));
  // The small list of two dates (the pregnancy's start and due date): without
  // it the list's rows would stand on the map with nothing behind them.
  out.push_back(Panel("cwugon7", 264, 180, paper, band, {}));
  out.push_back(Strip("cls002", 16, 16, 2, Rgb(170, 60, 40), 1));
  // The tall list frame of the choosers and the prize box: its band is
  // plain and dark, for the prize box writes its title orange 0xFC00 across
  // it (the band's beads ran through the title's letters).
  {
    NamedPicture frame = Panel("child02", 290, 340, paper, band, {});
    Box(frame, 10, 10, 290 - 10, 34, Rgb(60, 24, 12));
    out.push_back(std::move(frame));
  }
  // The small chooser and question sheet (the ship choice, the option
  // questions, the event lists and prompts): its windows write their dark
  // titles, questions and rows from 20 pixels down, so it is pale paper
  // without a title band.
  {
    NamedPicture sheet = Filled("ash002", 254, 240, Rgb(245, 238, 220));
    Bevel(sheet, 0, 0, 254, 240, Rgb(245, 238, 220), false);
    out.push_back(std::move(sheet));
  }
  out.push_back(Strip("ivt005", 17, 20, 2, Rgb(90, 90, 140), 3));
  // The small chooser frame (the composing kind chooser, the whisper
  // target) with the well of its name line, and the unfolded list's sheet.
  out.push_back(Panel("ivt002", 205, 142, paper, band, {At(44, 51, 98, 18)}));
  // The sheet is bare, without a title band: the rows it stands under start
  // at its top (the kind list's red rows 15 pixels down, the whisper list's
  // dark ones 12), and it is nearly white, for the red letters.
  const uint16_t sheetFace = Rgb(252, 248, 236);
  auto sheet = Filled("ivt006", 98, 100, sheetFace);
  Bevel(sheet, 0, 0, 98, 100, sheetFace, false);
  out.push_back(std::move(sheet));
  // The list sheet is bare too: the lists drawn on it (the timetable's
  // lines, the friend and name lists) write dark blue rows from its top.
  {
    const uint16_t listFace = Rgb(230, 220, 190);
    auto list = Filled("qel001", 140, 199, listFace);
    Bevel(list, 0, 0, 140, 199, listFace, false);
    out.push_back(std::move(list));
  }
  out.push_back(Filled("ash011", 10, 296, Rgb(150, 130, 100)));
  out.push_back(Strip("npg001", 15, 15, 2, Rgb(90, 90, 140), 2));
  out.push_back(Strip("npg002", 15, 15, 2, Rgb(90, 90, 140), 3));
  for (const char* suffix : {"", "s"}) {
    for (int i = 1; i <= 4; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "tab00%d%s", i, suffix);
      out.push_back(Strip(name, 56, 20, 2, Rgb(110 + 20 * i, 90, 60), 4));
    }
  }
  out.push_back(Filled("vscrBG1", 26, 112, Rgb(240, 230, 120)));
  return out;
}

void WriteWidgetPictureArchive(const std::filesystem::path& path, bool loginWindows,
                               const std::function<void(std::vector<NamedPicture>&)>& finish) {
  MrgWriter mrg;
  std::vector<NamedPicture> pictures = WidgetPictures();
  if (loginWindows) {
    for (auto& p : LoginWindowPictures()) pictures.push_back(std::move(p));
    for (auto& p : GameStageButtonPictures()) pictures.push_back(std::move(p));
    for (auto& p : ToolkitWindowPictures()) pictures.push_back(std::move(p));
  }
  if (finish) finish(pictures);
  for (const auto& p : pictures) mrg.Add(p.name, MenuPicEntry(p.width, p.height, p.pixels));
  // Through the archive writer: in a demo writing, the interface samples
  // put into the same archive before are kept.
  WriteGameArchive(path.parent_path(), path.filename().string(), mrg);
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
