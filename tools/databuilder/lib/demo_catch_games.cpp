/*
 * Paints the pictures of several small games from plain shapes and adds the games to the keeper's
 * dialogue. WriteDemoCatchGames collects entries in CgArchive objects, backgrounds as JPEG and
 * sprites as palette sheets, and CgAddToArchive merges them with what the archive on disk already
 * holds. AddDemoCatchGamesKeeper links a second question to the keeper's first one and adds an
 * event per game, so the keeper has to be in the pack before it runs. WithCatchGamesTexts supplies
 * the words for the text numbers used there; both count from kCgQuestionText and have to change
 * together.
 */
#include "demo_catch_games.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <memory>
#include <stdexcept>

#include "demo_games.h"
#include "demo_labels.h"
#include "games/vrn_firetoadhandle.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "widget_pictures.h"

namespace databuilder {

namespace {

// ---- painting -------------------------------------------------------------------

void CgDisc(NamedPicture& p, double cx, double cy, double rx, double ry, uint16_t c) {
  // The casts cut toward zero, so the scan is widened by one pixel on each side to miss no edge
  // pixel. Nothing is clipped here, and callers do go past an edge: the last cloud of CgCatchField
  // reaches x 650 in a 640 wide picture. The bounds are left to Box.
  for (int32_t y = static_cast<int32_t>(cy - ry) - 1; y <= static_cast<int32_t>(cy + ry) + 1; ++y)
    for (int32_t x = static_cast<int32_t>(cx - rx) - 1; x <= static_cast<int32_t>(cx + rx) + 1; ++x) {
      // Testing pixel centres keeps small discs even. With centre 25 and radius 1.2, the centres
      // 24.5 and 25.5 give 0.42 and pass while 26.5 gives 1.25 and fails, so a bat's eye comes out
      // two pixels square.
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Box(p, x, y, x + 1, y + 1, c);
    }
}

void CgFrame(NamedPicture& p, int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c) {
  Box(p, l, t, r, t + 2, c);
  Box(p, l, b - 2, r, b, c);
  Box(p, l, t, l + 2, b, c);
  Box(p, r - 2, t, r, b, c);
}

// A palette picture of the picture's colours (0 stays transparent).
std::vector<uint8_t> CgSheet(const NamedPicture& p) {
  return PaletteSheetEntry(p.width, p.height, p.pixels, "catch game sheet " + p.name);
}

// JPEG has no transparent colour, so this suits full backgrounds; a 0 pixel comes out black.
std::vector<uint8_t> CgJpeg(const NamedPicture& p) {
  std::vector<uint8_t> bgr(p.pixels.size() * 3);
  for (size_t i = 0; i < p.pixels.size(); ++i) {
    const uint16_t c = p.pixels[i];
    // The 16-bit colour holds five bits of red at the top, then six of green and five of blue, and
    // the bytes go out blue first. The shifts leave the low bits 0, so white 0xFFFF becomes 248,
    // 252, 248.
    bgr[3 * i] = static_cast<uint8_t>((c & 0x1F) << 3);
    bgr[3 * i + 1] = static_cast<uint8_t>(((c >> 5) & 0x3F) << 2);
    bgr[3 * i + 2] = static_cast<uint8_t>((c >> 11) << 3);
  }
  return EncodeJpeg(p.width, p.height, 3, bgr, 85);
}

// A small figure in a 'cell' of the picture: head, robe, legs apart by the
// stride, arms raised or not.
void CgFigure(NamedPicture& p, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t robe, int32_t stride,
              bool armsUp) {
  const uint16_t skin = Rgb(225, 180, 130), hair = Rgb(40, 30, 20);
  const double cx = x + w / 2.0;
  CgDisc(p, cx, y + h * 0.16, w * 0.14, h * 0.11, skin);
  Box(p, static_cast<int32_t>(cx - w * 0.14), y + static_cast<int32_t>(h * 0.04), static_cast<int32_t>(cx + w * 0.14),
      y + static_cast<int32_t>(h * 0.09), hair);
  Box(p, static_cast<int32_t>(cx - w * 0.18), y + static_cast<int32_t>(h * 0.28), static_cast<int32_t>(cx + w * 0.18),
      y + static_cast<int32_t>(h * 0.68), robe);
  const int32_t legTop = y + static_cast<int32_t>(h * 0.68), legBottom = y + h - 2;
  // The legs move by the stride in opposite directions. In an 80 pixel wide cell at x 0 the left
  // leg covers 28 to 38; stride 8 puts it at 20 to 30, and stride -8 at 36 to 46, where it crosses
  // the right one at 33 to 43.
  Box(p, static_cast<int32_t>(cx - w * 0.14) - stride, legTop, static_cast<int32_t>(cx - w * 0.02) - stride, legBottom, hair);
  Box(p, static_cast<int32_t>(cx + w * 0.02) + stride, legTop, static_cast<int32_t>(cx + w * 0.14) + stride, legBottom, hair);
  const int32_t armTop = armsUp ? y + static_cast<int32_t>(h * 0.08) : y + static_cast<int32_t>(h * 0.3);
  const int32_t armBottom = armsUp ? y + static_cast<int32_t>(h * 0.34) : y + static_cast<int32_t>(h * 0.58);
  Box(p, static_cast<int32_t>(cx - w * 0.28), armTop, static_cast<int32_t>(cx - w * 0.18), armBottom, skin);
  Box(p, static_cast<int32_t>(cx + w * 0.18), armTop, static_cast<int32_t>(cx + w * 0.28), armBottom, skin);
}

std::unique_ptr<GlyphSource> CgGlyphs(const std::string& fontFile) {
  if (fontFile.empty()) return std::make_unique<PatternGlyphSource>(0);
  return std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
}

// Adds the entries to the archive at gamePath, keeping the entries a writer
// put there before (our own archives: count, names length, 13-byte records,
// the names, the data).
void CgAddToArchive(const std::filesystem::path& dir, const std::string& gamePath, MrgWriter& added,
                    const std::vector<std::string>& addedNames) {
  // Only this copy gets forward slashes, so the lookup also works on systems where a backslash is
  // an ordinary character; gamePath goes to WriteGameArchive unchanged.
  std::string rel = gamePath;
  for (char& c : rel)
    if (c == '\\') c = '/';
  const std::filesystem::path path = dir / rel;
  // A missing archive is no error: just the new entries are written. An existing one is read whole
  // into memory first, because the same game path is written at the end. Its kept entries are
  // appended to added, which then holds more than addedNames lists.
  if (std::filesystem::exists(path)) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    auto i32 = [&bytes, &path](size_t at) {
      if (at + 4 > bytes.size()) throw FileError("damaged archive " + path.string());
      // The top byte is widened to uint32_t because shifting it by 24 as an int could overflow. A
      // value with its top bit set turns negative, which the checks below reject.
      return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                  static_cast<uint32_t>(bytes[at + 3]) << 24);
    };
    const int32_t n = i32(0), namesLength = i32(4);
    // Two entries with 12 bytes of names put the names at 8 + 26 = 34 and the data at 46. A
    // negative n wraps to a huge value here, but the next check throws before it is used.
    const size_t namesAt = 8 + 13 * static_cast<size_t>(n);
    if (n < 0 || namesLength < 0 || namesAt + static_cast<size_t>(namesLength) > bytes.size())
      throw FileError("damaged archive " + path.string());
    const std::string names(bytes.begin() + static_cast<std::ptrdiff_t>(namesAt),
                            bytes.begin() + static_cast<std::ptrdiff_t>(namesAt + static_cast<size_t>(namesLength)));
    const size_t dataAt = namesAt + static_cast<size_t>(namesLength);
    size_t from = 0;
    // Record k and name k belong together and names are found only by counting line ends, so from
    // has to advance even for an entry that is then dropped.
    for (int32_t k = 0; k < n; ++k) {
      const size_t end = names.find("\r\n", from);
      if (end == std::string::npos) throw FileError("damaged archive " + path.string());
      const std::string name = names.substr(from, end - from);
      from = end + 2;
      // Size and offset are the first eight bytes of a record; the other five are not read.
      // Offsets count from the start of the data, not of the file.
      const int32_t size = i32(8 + 13 * static_cast<size_t>(k)), offset = i32(12 + 13 * static_cast<size_t>(k));
      if (size < 0 || offset < 0 || dataAt + static_cast<size_t>(offset) + static_cast<size_t>(size) > bytes.size())
        throw FileError("damaged archive " + path.string());
      bool replaced = false;
      // A new entry wins over an old one of the same name, so a second run in the same directory
      // replaces the entries instead of doubling them. MrgNameCompare decides which names are
      // equal.
      for (const std::string& a : addedNames) replaced = replaced || MrgNameCompare(a, name) == 0;
      if (!replaced)
        added.Add(name, std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(dataAt + offset),
                                             bytes.begin() + static_cast<std::ptrdiff_t>(dataAt + offset + size)));
    }
  }
  WriteGameArchive(dir, gamePath, added);
}

// An archive writer that remembers its names, for CgAddToArchive.
struct CgArchive {
  // The names have to match what the writer was given, because CgAddToArchive checks old entries
  // against them. An entry added to the writer directly would be missed, and an old one of that
  // name carried over beside it.
  MrgWriter writer;
  std::vector<std::string> names;
  void Add(const std::string& name, std::vector<uint8_t> bytes) {
    writer.Add(name, std::move(bytes));
    names.push_back(name);
  }
  void AddSheet(const NamedPicture& p) { Add(p.name, CgSheet(p)); }
};

// ---- falling objects --------------------------------------------------------------

NamedPicture CgCatchField() {
  NamedPicture p = Filled("CatchMan", 640, 480, Rgb(130, 180, 235));
  for (int32_t y = 0; y < 330; ++y) Box(p, 0, y, 640, y + 1, Rgb(130 + y / 6, 180 + y / 10, 235));
  Box(p, 0, 330, 640, 480, Rgb(96, 150, 64));
  Box(p, 0, 330, 640, 334, Rgb(70, 120, 50));
  for (int32_t k = 0; k < 5; ++k) {
    CgDisc(p, 70 + 130 * k, 60 + 25 * (k % 2), 40, 16, Rgb(245, 245, 250));
    CgDisc(p, 100 + 130 * k, 50 + 25 * (k % 2), 30, 14, Rgb(250, 250, 255));
  }
  // The five columns the objects fall in.
  for (int32_t c = 1; c <= 5; ++c) Box(p, c * 100 - 80 + 18, 334, c * 100 - 80 + 22, 340, Rgb(60, 100, 40));
  return p;
}

// Catcher 1..11 (80 x 90): standing 1-2, walking right 3-6, walking left
// 7-10, catching 11; it holds a basket over its head.
NamedPicture CgCatcher(int32_t number) {
  char name[8];
  std::snprintf(name, sizeof name, "%03d", number);
  NamedPicture p = Filled(name, 80, 90, 0);
  const int32_t i = number - 1;
  // A walk cycles through feet together, stride 4, together, stride -4. Number 4 has i 3 and phase
  // 1, hence 4; number 10 has i 9 and phase 3, hence -4. Standing and catching keep 0.
  const int32_t stride = i >= 2 && i <= 9 ? ((i - 2) % 4 == 1 ? 4 : (i - 2) % 4 == 3 ? -4 : 0) : 0;
  const int32_t lean = i >= 2 && i <= 5 ? 3 : i >= 6 && i <= 9 ? -3 : 0;
  CgFigure(p, 10 + lean, 22, 60, 68, Rgb(60, 90, 170), stride, true);
  const uint16_t basket = i == 10 ? Rgb(255, 220, 60) : Rgb(170, 110, 50);
  Box(p, 6 + lean, 8 + (i == 1 ? 1 : 0), 74 + lean, 24, basket);
  Box(p, 6 + lean, 8, 74 + lean, 11, Rgb(120, 70, 30));
  return p;
}

// A falling object's frames: four turning frames, caught and landed.
void CgObjectFrames(CgArchive& a, const char* const names[6], uint16_t body, uint16_t mark, int32_t size) {
  // Frames that share an entry are written once.
  std::set<std::string> added;
  for (int32_t f = 0; f < 4; ++f) {
    NamedPicture p = Filled(names[f], size, size, 0);
    CgDisc(p, size / 2.0, size / 2.0, size * 0.42, size * 0.42, body);
    // A quarter turn a frame moves the mark around the body. At size 40 it sits 8.8 pixels from
    // the centre with a radius of 4, inside the body's 16.8.
    const double turn = f * 3.14159 / 2;
    CgDisc(p, size / 2.0 + std::cos(turn) * size * 0.22, size / 2.0 + std::sin(turn) * size * 0.22, size * 0.1,
           size * 0.1, mark);
    // With "sdown" given four times only frame 0, its mark on the right, is stored. The set covers
    // just the turning frames, so names[4] and names[5] must differ from those and from each
    // other.
    if (added.insert(names[f]).second) a.AddSheet(p);
  }
  NamedPicture caught = Filled(names[4], size, size, 0);
  CgDisc(caught, size / 2.0, size / 2.0, size * 0.48, size * 0.48, Rgb(120, 230, 120));
  CgDisc(caught, size / 2.0, size / 2.0, size * 0.36, size * 0.36, body);
  a.AddSheet(caught);
  NamedPicture landed = Filled(names[5], size, size, 0);
  CgDisc(landed, size / 2.0, size * 0.8, size * 0.48, size * 0.16, Rgb(150, 40, 30));
  CgDisc(landed, size * 0.3, size * 0.7, size * 0.12, size * 0.1, body);
  CgDisc(landed, size * 0.7, size * 0.72, size * 0.12, size * 0.1, body);
  a.AddSheet(landed);
}

// ---- waterfall fishing -------------------------------------------------------------

NamedPicture CgFishField() {
  NamedPicture p = Filled("FishBG", 800, 600, Rgb(70, 110, 60));
  for (int32_t y = 0; y < 280; ++y) Box(p, 0, y, 800, y + 1, Rgb(110 - y / 8, 100 - y / 10, 90 - y / 12));  // cliff
  Box(p, 220, 0, 460, 280, Rgb(150, 190, 230));  // behind the fall
  Box(p, 234, 277, 576, 320, Rgb(70, 130, 200));  // the pool under the fall
  Box(p, 40, 320, 782, 500, Rgb(50, 105, 180));  // the water
  // The step of 37 and the remainder by 150 scatter the ripples without random numbers, so the
  // picture is the same on each run. They stay in the water: x ends at 757 and y at 491 at most.
  for (int32_t k = 0; k < 30; ++k) Box(p, 60 + 23 * k, 340 + (k * 37) % 150, 90 + 23 * k, 342 + (k * 37) % 150, Rgb(120, 170, 230));
  Box(p, 0, 500, 800, 600, Rgb(150, 130, 90));  // the bank
  return p;
}

NamedPicture CgStack(const char* name, int32_t w, int32_t h, int32_t step, int32_t frames,
                     const std::function<void(NamedPicture&, int32_t top, int32_t frame)>& paint) {
  // The last frame adds its own height, not a full step: 7 frames of 169 at step 171 give 1195
  // rows. A step larger than the frame leaves blank rows between frames. The paint function has to
  // add top itself, and nothing here keeps it from drawing into the next frame.
  NamedPicture p = Filled(name, w, step * (frames - 1) + h, 0);
  for (int32_t f = 0; f < frames; ++f) paint(p, step * f, f);
  return p;
}

NamedPicture CgSwimmers(const char* name, uint16_t body, uint16_t fin) {
  NamedPicture p = Filled(name, 119 * 11, 65 * 4, 0);
  for (int32_t d = 0; d < 4; ++d)
    for (int32_t f = 0; f < 11; ++f) {
      const int32_t x = 119 * f, y = 65 * d;
      const int32_t wag = (f % 4) - 2;
      // The eye marks the front. In row 0 it is right of the body's centre and the tail is left,
      // so the fish heads right; row 2 mirrors that, row 1 heads down and row 3 up.
      if (d == 0 || d == 2) {
        // Across: the body over the hit box's band, the tail behind.
        CgDisc(p, x + 60, y + 30, 32, 12, body);
        const int32_t tail = d == 0 ? x + 22 : x + 98;
        CgDisc(p, tail, y + 30 + wag, 9, 10, fin);
        CgDisc(p, d == 0 ? x + 80 : x + 40, y + 26, 3, 3, Rgb(20, 20, 20));
      } else {
        CgDisc(p, x + 55, y + 29, 12, 22, body);
        CgDisc(p, x + 55 + wag, d == 1 ? y + 8 : y + 54, 9, 7, fin);
        CgDisc(p, x + 55, d == 1 ? y + 44 : y + 14, 3, 3, Rgb(20, 20, 20));
      }
    }
  return p;
}

void CgFishPictures(CgArchive& a) {
  a.AddSheet(CgStack("WaterFall", 238, 410, 410, 4, [](NamedPicture& p, int32_t top, int32_t f) {
    Box(p, 0, top, 238, top + 410, Rgb(200, 225, 250));
    for (int32_t k = 0; k < 24; ++k) {
      // From frame to frame a streak drops 40 rows and wraps at 380. Being 30 rows tall, it ends
      // at row 409 at most, inside its 410 row frame.
      const int32_t x = 5 + 10 * k, y = top + (k * 53 + f * 40) % 380;
      Box(p, x, y, x + 3, y + 30, Rgb(250, 250, 255));
    }
  }));
  a.AddSheet(CgStack("FishFar", 44, 66, 66, 10, [](NamedPicture& p, int32_t top, int32_t f) {
    CgDisc(p, 22, top + 30, 9, 22, Rgb(200, 120, 60));
    CgDisc(p, 22 + (f % 2 ? 4 : -4), top + 58, 8, 6, Rgb(160, 80, 40));
  }));
  a.AddSheet(CgSwimmers("FishNear", Rgb(210, 130, 60), Rgb(170, 90, 40)));
  a.AddSheet(CgSwimmers("NearFish2", Rgb(240, 200, 40), Rgb(230, 60, 50)));
  a.AddSheet(CgStack("FishHand", 620, 200, 200, 6, [](NamedPicture& p, int32_t top, int32_t f) {
    const int32_t reach = 80 * f;
    Box(p, 560 - reach, top + 120, 620, top + 150, Rgb(225, 180, 130));
    CgDisc(p, 560 - reach, top + 135, 22, 20, Rgb(225, 180, 130));
  }));
  a.AddSheet(CgStack("FishKF", 306, 169, 171, 7, [](NamedPicture& p, int32_t top, int32_t f) {
    // The radius grows from 30 to 120, and the halved height makes the 16 dots a flat ellipse. In
    // the last frame it spans 60 rows either side of row 84, still within the 169.
    const double r = 30 + 15 * f;
    for (int32_t k = 0; k < 16; ++k) {
      const double t = k * 3.14159 / 8;
      Box(p, static_cast<int32_t>(153 + std::cos(t) * r), static_cast<int32_t>(top + 84 + std::sin(t) * r * 0.5),
          static_cast<int32_t>(153 + std::cos(t) * r) + 3, static_cast<int32_t>(top + 84 + std::sin(t) * r * 0.5) + 3,
          Rgb(240, 240, 220));
    }
  }));
  // The lambda takes c = colour because a structured binding could not be captured by name before
  // C++20.
  for (const auto& [name, colour] : {std::pair{"FishCol", Rgb(255, 230, 80)}, {"EmptyCol", Rgb(210, 230, 255)}})
    a.AddSheet(CgStack(name, 200, 302, 302, 6, [c = colour](NamedPicture& p, int32_t top, int32_t f) {
      for (int32_t k = 0; k < 7; ++k) {
        const int32_t x = 20 + 26 * k, h = 40 + ((k * 37 + f * 23) % 80);
        Box(p, x, top + 290 - h - 10 * f, x + 8, top + 290, c);
      }
    }));
  for (const auto& [name, colour] : {std::pair{"Cursor", Rgb(250, 250, 250)}, {"Cursor2", Rgb(90, 240, 90)}})
    a.AddSheet(CgStack(name, 32, 32, 32, 5, [c = colour](NamedPicture& p, int32_t top, int32_t f) {
      CgFrame(p, 2 + f, top + 2 + f, 30 - f, top + 30 - f, c);
      Box(p, 15, top + 8, 17, top + 24, c);
      Box(p, 8, top + 15, 24, top + 17, c);
    }));
  a.AddSheet(CgStack("snow", 800, 525, 525, 3, [](NamedPicture& p, int32_t top, int32_t f) {
    for (int32_t k = 0; k < 90; ++k) {
      // A flake moves 7 pixels right and 13 down per frame. The wrap at 520 keeps its two rows
      // inside the 525 row frame, so none spills into the next one.
      const int32_t x = (k * 97 + f * 7) % 800, y = top + (k * 61 + f * 13) % 520;
      Box(p, x, y, x + 2, y + 2, Rgb(255, 255, 255));
    }
  }));
  NamedPicture back = Filled("TableBG", 230, 24, Rgb(40, 30, 20));
  a.AddSheet(back);
  NamedPicture front = Filled("Table", 236, 32, 0);
  CgFrame(front, 0, 0, 236, 32, Rgb(220, 180, 90));
  a.AddSheet(front);
  a.AddSheet(Filled("FishRed", 8, 16, Rgb(220, 40, 30)));
  a.AddSheet(Filled("Yellow", 8, 16, Rgb(240, 220, 40)));
  a.AddSheet(Filled("green", 8, 16, Rgb(40, 220, 60)));
  NamedPicture left = Filled("FishLeft", 36, 30, 0);
  CgDisc(left, 18, 15, 16, 8, Rgb(210, 130, 60));
  a.AddSheet(left);
  NamedPicture left2 = Filled("FishLeft2", 36, 30, 0);
  CgDisc(left2, 18, 15, 16, 8, Rgb(240, 200, 40));
  a.AddSheet(left2);
}

// ---- fruit catching ----------------------------------------------------------------

NamedPicture CgFruitField() {
  NamedPicture p = Filled("fruit", 640, 480, Rgb(150, 210, 240));
  Box(p, 0, 360, 640, 480, Rgb(110, 170, 70));
  for (int32_t k = 0; k < 6; ++k) {
    Box(p, 40 + 110 * k, 100, 56 + 110 * k, 360, Rgb(110, 75, 40));
    CgDisc(p, 48 + 110 * k, 90, 60, 50, Rgb(60, 140, 60));
  }
  return p;
}

NamedPicture CgFruitSheet() {
  NamedPicture p = Filled("fruit", 480, 410, 0);
  const uint16_t kinds[5] = {Rgb(230, 40, 40), Rgb(250, 160, 30), Rgb(250, 230, 60), Rgb(150, 60, 170),
                             Rgb(120, 200, 60)};
  for (int32_t k = 0; k < 5; ++k) {
    CgDisc(p, 40 * k + 20, 22, 15, 15, kinds[k]);
    Box(p, 40 * k + 19, 3, 40 * k + 22, 9, Rgb(90, 60, 20));
  }
  // The bad kind: a black bomb with its fuse.
  CgDisc(p, 220, 23, 14, 14, Rgb(40, 40, 40));
  Box(p, 220, 4, 223, 10, Rgb(250, 120, 0));
  // The splash.
  for (int32_t k = 0; k < 8; ++k) {
    const double t = k * 3.14159 / 4;
    CgDisc(p, 20 + std::cos(t) * 12, 60 + std::sin(t) * 8, 4, 3, Rgb(230, 60, 40));
  }
  // The two walking rows hold the same figures. Rows are 110 apart, at 80, 190 and 300, so a 108
  // tall figure fits and the last ends at 408 of 410. The hat is painted after the figure to cover
  // its hair.
  for (int32_t s = 0; s < 4; ++s) {
    const int32_t stride = s % 2 == 0 ? 0 : (s == 1 ? 8 : -8);
    CgFigure(p, 120 * s + 20, 80, 80, 108, Rgb(200, 90, 40), stride, false);
    Box(p, 120 * s + 44, 84, 120 * s + 76, 96, Rgb(170, 110, 50));  // hat
    CgFigure(p, 120 * s + 20, 190, 80, 108, Rgb(200, 90, 40), stride, false);
    Box(p, 120 * s + 44, 194, 120 * s + 76, 206, Rgb(170, 110, 50));
  }
  CgFigure(p, 20, 300, 80, 108, Rgb(200, 90, 40), 0, true);
  Box(p, 44, 304, 76, 316, Rgb(170, 110, 50));
  return p;
}

// ---- fire toad -----------------------------------------------------------------------

NamedPicture CgToadField(int32_t index) {
  NamedPicture p = Filled("BG0" + std::to_string(index + 1), 640, 480, 0);
  for (int32_t c = 0; c < VRN_FireToadHandle::GridColumns; ++c)
    for (int32_t r = 0; r < VRN_FireToadHandle::GridRows; ++r) {
      // HazardMap is laid out column by column, so a cell is found at c * GridRows + r. Reading
      // the handler's own table keeps the painted fire on the cells that it marks.
      const bool fire = VRN_FireToadHandle::HazardMap[static_cast<size_t>(c * VRN_FireToadHandle::GridRows + r)] != 0;
      // The index shifts the remainder by 0, 2 or 1, so a fire cell has a different colour in each
      // of the three pictures: where 7c + 13r divides by 3 it runs 0, 2, 1. Ground cells ignore it
      // and stay the same.
      const int32_t flicker = (c * 7 + r * 13 + index * 5) % 3;
      const uint16_t colour = fire ? (flicker == 0   ? Rgb(200, 50, 20)
                                      : flicker == 1 ? Rgb(230, 100, 20)
                                                     : Rgb(170, 30, 20))
                                   : Rgb(205, 185, 135);
      Box(p, 10 * c, 10 * r, 10 * c + 10, 10 * r + 10, colour);
      if (fire && (c + r + index) % 5 == 0) Box(p, 10 * c + 3, 10 * r + 2, 10 * c + 6, 10 * r + 6, Rgb(255, 220, 60));
    }
  return p;
}

void CgToadPictures(CgArchive& a) {
  for (int32_t f = 0; f < 4; ++f) {
    NamedPicture toad = Filled("Toad0" + std::to_string(f), 40, 30, 0);
    CgDisc(toad, 20, 18, 17 + (f % 2), 11 - (f % 2), Rgb(200, 60, 30));
    CgDisc(toad, 12, 8, 4, 4, Rgb(250, 220, 60));
    CgDisc(toad, 28, 8, 4, 4, Rgb(250, 220, 60));
    for (int32_t k = 0; k < 4; ++k) CgDisc(toad, 10 + 7 * k, 20 + (k + f) % 3, 2, 2, Rgb(250, 150, 40));
    a.AddSheet(toad);
  }
  NamedPicture walk = Filled("ManWalk", 180, 180, 0);
  // Columns are the steps of the walk and rows the headings, told apart only by the dot on the
  // face: row 0 up, 1 left, 2 down, 3 right.
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t col = 0; col < 4; ++col) {
      const int32_t stride = col % 2 == 0 ? 0 : (col == 1 ? 3 : -3);
      CgFigure(walk, 45 * col + 7, 45 * row + 2, 30, 38, Rgb(40, 90, 160), stride, false);
      // The face looks where the figure goes: a dot by the heading.
      const int32_t dx = row == 1 ? -4 : row == 3 ? 4 : 0, dy = row == 0 ? -2 : row == 2 ? 2 : 0;
      CgDisc(walk, 45 * col + 22 + dx, 45 * row + 9 + dy, 1.5, 1.5, Rgb(20, 20, 20));
    }
  a.AddSheet(walk);
  NamedPicture squat = Filled("ManSquat", 45, 180, 0);
  for (int32_t row = 0; row < 4; ++row) {
    CgDisc(squat, 22, 45 * row + 22, 6, 6, Rgb(225, 180, 130));
    CgDisc(squat, 22, 45 * row + 34, 13, 9, Rgb(40, 90, 160));
  }
  a.AddSheet(squat);
  NamedPicture fall = Filled("Fall", 40, 40, 0);
  CgDisc(fall, 20, 28, 18, 8, Rgb(60, 60, 60));
  CgDisc(fall, 8, 26, 5, 5, Rgb(225, 180, 130));
  for (int32_t k = 0; k < 4; ++k) CgDisc(fall, 12 + 6 * k, 14 - (k % 2) * 4, 3, 5, Rgb(250, 120, 20));
  a.AddSheet(fall);
  NamedPicture bat = Filled("bat", 240, 35, 0);
  for (int32_t w = 0; w < 4; ++w) {
    // The wings go level, up, level, down. A lift of -6 is the most that fits: centre 10 less 6
    // less the radius 4 reaches y 0.
    const int32_t x = 60 * w, lift = w == 1 ? -6 : w == 3 ? 6 : 0;
    CgDisc(bat, x + 27, 11, 6, 7, Rgb(60, 40, 70));
    CgDisc(bat, x + 14, 10 + lift, 12, 4, Rgb(90, 60, 100));
    CgDisc(bat, x + 40, 10 + lift, 12, 4, Rgb(90, 60, 100));
    CgDisc(bat, x + 25, 8, 1.2, 1.2, Rgb(250, 40, 40));
    CgDisc(bat, x + 29, 8, 1.2, 1.2, Rgb(250, 40, 40));
  }
  a.AddSheet(bat);
}

// ---- find the cake --------------------------------------------------------------------

NamedPicture CgCakeBoard() {
  NamedPicture p = Filled("cakebg", 640, 480, Rgb(170, 120, 70));
  for (int32_t y = 0; y < 480; y += 24) Box(p, 0, y, 640, y + 2, Rgb(150, 100, 60));  // the table's planks
  // The 24 plates under the boxes (the background stands at x 100).
  for (int32_t t = 0; t < 6; ++t)
    for (int32_t r = 0; r < 4; ++r) {
      // The first plate has its centre at 35 + 32.5 = 67.5 in this picture. A cake picture drawn
      // at x 10 has its cake at 10 + 157.5 = 167.5, and less the background's 100 that is the same
      // 67.5, so these offsets and those of CgCake change together.
      const int32_t l = 35 + 100 * t, top = 85 + 100 * r;
      CgDisc(p, l + 32.5, top + 30, 44, 20, Rgb(240, 240, 235));
      CgDisc(p, l + 32.5, top + 30, 36, 15, Rgb(220, 220, 215));
    }
  return p;
}

// Cake k: drawn at (10 + 100 i, 100 j - 50), so the cake stands at
// (125, 135) of its picture, on its box.
NamedPicture CgCake(int32_t k) {
  NamedPicture p = Filled("cake" + std::to_string(k), 200, 185, 0);
  const uint16_t tops[6] = {Rgb(230, 190, 110), Rgb(220, 170, 90), Rgb(240, 200, 120),
                            Rgb(210, 160, 80),  Rgb(235, 185, 100), Rgb(225, 180, 105)};
  // The brown disc comes first and the top lies five rows higher, so the lower edge shows as a
  // rim. As the top's colour is tops[k - 1], k has to be 1 to 6.
  CgDisc(p, 157.5, 160, 30, 18, Rgb(170, 110, 50));
  CgDisc(p, 157.5, 155, 30, 16, tops[k - 1]);
  for (int32_t s = 0; s < 5; ++s) CgDisc(p, 140 + 8 * s, 150 + (s * k) % 9, 1.5, 1.5, Rgb(250, 250, 240));  // sesame
  return p;
}

NamedPicture CgWordPicture(const char* name, int32_t w, int32_t h, uint16_t face, const char* words, uint16_t ink,
                           const LabelPainter& painter) {
  NamedPicture p = Filled(name, w, h, 0);
  CgDisc(p, w / 2.0, h / 2.0, w / 2.0 - 1, h / 2.0 - 1, face);
  painter.DrawCentred(p, Rect{0, 0, w, h}, words, ink);
  return p;
}

void CgCakePictures(CgArchive& a, const LabelPainter& painter) {
  for (int32_t k = 1; k <= 6; ++k) a.AddSheet(CgCake(k));
  NamedPicture open = Filled("cakeopen", 120, 60, 0);
  CgDisc(open, 60, 40, 55, 18, Rgb(240, 240, 235));
  CgDisc(open, 60, 22, 40, 14, Rgb(190, 130, 60));
  a.AddSheet(open);
  a.AddSheet(CgWordPicture("miss", 120, 44, Rgb(120, 120, 130), "落空了", Rgb(255, 255, 255), painter));
  a.AddSheet(CgWordPicture("start", 140, 56, Rgb(200, 40, 30), "开始找", Rgb(255, 240, 120), painter));
  for (const char* name : {"token", "tokenGB"})
    a.AddSheet(CgWordPicture(name, 80, 80, Rgb(240, 200, 40), "烧饼令", Rgb(150, 40, 20), painter));
}

// ---- the keeper ---------------------------------------------------------------------------

constexpr int32_t kCgQuestionText = 910;  // and 911..916 its answers, 917 the first question's answer

}  // namespace

void WriteDemoCatchGames(const std::filesystem::path& dir, const std::string& fontFile) {
  // Locals are destroyed in reverse order, so the glyph source, declared first, outlives the
  // painter built on it.
  const auto glyphs = CgGlyphs(fontFile);
  const LabelPainter painter(*glyphs);

  CgArchive field;
  field.Add("CatchMan", CgJpeg(CgCatchField()));
  CgAddToArchive(dir, "pic\\CatchMan.mrg", field.writer, field.names);
  CgArchive catcher;
  for (int32_t n = 1; n <= 11; ++n) catcher.AddSheet(CgCatcher(n));
  static const char* const kPeople[6] = {"00", "01", "02", "03", "Safe", "Dead"};
  CgObjectFrames(catcher, kPeople, Rgb(240, 200, 150), Rgb(60, 60, 160), 40);
  CgAddToArchive(dir, "pic\\CatchMp.mrg", catcher.writer, catcher.names);
  CgArchive snow;
  static const char* const kSnowballs[6] = {"sdown", "sdown", "sdown", "sdown", "sbubble", "sbroken1"};
  CgObjectFrames(snow, kSnowballs, Rgb(245, 250, 255), Rgb(150, 190, 230), 36);
  CgAddToArchive(dir, "pic\\ItemNpc1.mrg", snow.writer, snow.names);
  CgArchive ice;
  static const char* const kIce[6] = {"sdown2", "sdown2", "sdown2", "sdown2", "sbubble", "kbroken1"};
  CgObjectFrames(ice, kIce, Rgb(160, 220, 250), Rgb(40, 120, 200), 36);
  CgAddToArchive(dir, "pic\\ItemNpc2.mrg", ice.writer, ice.names);
  CgArchive arts;
  static const char* const kBlades[6] = {"951", "951", "951", "951", "952", "953"};
  CgObjectFrames(arts, kBlades, Rgb(200, 200, 210), Rgb(230, 60, 40), 40);
  CgAddToArchive(dir, "pic\\KongFu9.mrg", arts.writer, arts.names);

  CgArchive fishField;
  fishField.Add("FishBG", CgJpeg(CgFishField()));
  CgAddToArchive(dir, "pic\\CatchBG.mrg", fishField.writer, fishField.names);
  CgArchive fish;
  CgFishPictures(fish);
  CgAddToArchive(dir, "pic\\CatchPic.mrg", fish.writer, fish.names);

  CgArchive fruitField;
  // The background and the sprite sheet are both named "fruit"; they do not replace each other
  // because they go to different archives.
  fruitField.Add("fruit", CgJpeg(CgFruitField()));
  CgAddToArchive(dir, "pic\\jm_jpg.mrg", fruitField.writer, fruitField.names);
  CgArchive fruitSheet;
  fruitSheet.AddSheet(CgFruitSheet());
  CgAddToArchive(dir, "pic\\jm_bmp.mrg", fruitSheet.writer, fruitSheet.names);

  CgArchive toadFields;
  for (int32_t i = 0; i < 3; ++i) {
    const NamedPicture p = CgToadField(i);
    toadFields.Add(p.name, CgJpeg(p));
  }
  CgAddToArchive(dir, "pic\\ToadBG.mrg", toadFields.writer, toadFields.names);
  CgArchive toad;
  CgToadPictures(toad);
  CgAddToArchive(dir, "pic\\ToadPic.mrg", toad.writer, toad.names);

  CgArchive board;
  board.Add("cakebg", CgJpeg(CgCakeBoard()));
  CgAddToArchive(dir, "pic\\MirGB3.mrg", board.writer, board.names);
  CgArchive cakes;
  CgCakePictures(cakes, painter);
  CgAddToArchive(dir, "pic\\MirGame4.mrg", cakes.writer, cakes.names);
}

void AddDemoCatchGamesKeeper(EventPackSpec& pack) {
  if (pack.Events.size() <= static_cast<size_t>(kDemoGamesKeeperEvent))
    throw std::runtime_error("the games keeper must be added before his second question");
  // The padding comes before the reference below is taken, since growing a vector can move its
  // elements and leave a reference dangling. For the same reason first is not used once further
  // events are added.
  PadDemoEvents(pack, kDemoCatchGamesEvent);
  // The keeper's first question leads to the second.
  const TTev_Event& first = pack.Events[static_cast<size_t>(kDemoGamesKeeperEvent)];
  // The cast turns a negative index into a huge number, so one comparison rejects both ends of the
  // range.
  if (first.Effects.empty() || static_cast<size_t>(first.Effects[0]) >= pack.Effects.size())
    throw std::runtime_error("the games keeper has no question");
  pack.Effects[static_cast<size_t>(first.Effects[0])].Pairs.push_back({kCgQuestionText + 7, kDemoCatchGamesEvent});
  TTev_Effect question;
  question.Type = 9;
  question.Code = kCgQuestionText;
  // Answer k pairs text 911 + k with event kDemoCatchGamesEvent + 1 + k; for k 2 that is text 913
  // and the third game. The numbers are worked out, not looked up, so the question has to be added
  // first and the games right after it, with kDemoCatchGameSelectors in the order of the answers.
  for (int32_t k = 0; k < 6; ++k) question.Pairs.push_back({kCgQuestionText + 1 + k, kDemoCatchGamesEvent + 1 + k});
  AddDemoEffectEvent(pack, question);
  // Each game answers its outcome with the keeper's sayings after a won
  // and a lost game.
  for (int32_t selector : kDemoCatchGameSelectors) {
    TTev_Effect game;
    game.Type = 26;
    game.Code = selector;
    game.War.WinEvent = kDemoGamesKeeperEvent + 4;
    game.War.LoseEvent = kDemoGamesKeeperEvent + 5;
    AddDemoEffectEvent(pack, game);
  }
}

// The list is taken by value and handed back longer. Numbers 910 to 917 are appended without a
// search for duplicates, so they have to be free in the list passed in.
std::vector<std::pair<int32_t, std::string>> WithCatchGamesTexts(std::vector<std::pair<int32_t, std::string>> texts) {
  texts.push_back({kCgQuestionText, "游戏总管：这些是眼疾手快的游戏，少侠选哪个？"});
  texts.push_back({kCgQuestionText + 1, "接物"});
  texts.push_back({kCgQuestionText + 2, "接物(负重)"});
  texts.push_back({kCgQuestionText + 3, "捕鱼"});
  texts.push_back({kCgQuestionText + 4, "接果"});
  texts.push_back({kCgQuestionText + 5, "火蟾"});
  texts.push_back({kCgQuestionText + 6, "找烧饼"});
  texts.push_back({kCgQuestionText + 7, "接物捕鱼等"});
  return texts;
}

}  // namespace databuilder
