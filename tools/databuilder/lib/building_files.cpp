#include "building_files.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "demo_districts.h"
#include "demo_holy_forge.h"
#include "features/dov_kdraw.h"
#include "hq_piece_pictures.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "scene_map.h"

namespace databuilder {

namespace {

struct HomeShape {
  uint8_t ExtentA, ExtentB, Kind;
  int32_t Rise;  // pixels above the footprint
  uint16_t Colour;
};

// The footprint and look of home template t.
HomeShape HomeShapeOf(int32_t t) {
  if (t >= 69 && t <= 74) return {3, 3, 7, 2, 0x8A22};           // carpets: floor pieces
  if (t >= 1 && t <= 16) return {2, 1, 1, 56, 0x9B07};           // cabinets, bookcases
  if (t >= 17 && t <= 24) return {2, 2, 1, 24, 0xC618};          // stalls
  if (t >= 25 && t <= 32) return {2, 2, 1, 16, 0xB5B6};          // beds
  if (t >= 33 && t <= 40) return {1, 2, 1, 48, 0x7A69};          // display cabinets
  if (t >= 41 && t <= 48) return {1, 2, 1, 40, 0xA2CA};          // screens
  if (t >= 49 && t <= 56) return {2, 2, 1, 20, 0x8266};          // tables
  if (t >= 57 && t <= 68) return {1, 1, 1, 28, 0x6204};          // chairs, mirrors
  if (t >= 75 && t <= 77) return {1, 1, 1, 24, 0x3D8F};          // vase, painting, board
  return {1, 1, 1, 16, 0x8410};
}

std::string PartName(int32_t key) {
  char name[8];
  std::snprintf(name, sizeof name, "t%05d", key);
  return name;
}

// A shaded box: lighter on the left face, darker on the right, a dark rim.
std::vector<uint8_t> ShadedBox(int32_t width, int32_t height, uint16_t colour) {
  std::vector<uint16_t> px(static_cast<size_t>(width * height), colour);
  const uint16_t light = static_cast<uint16_t>(colour | 0x2104), dark = static_cast<uint16_t>((colour >> 1) & 0x7BEF);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      uint16_t& p = px[static_cast<size_t>(y * width + x)];
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
        p = 0x2104;
      else if (x < width / 2)
        p = light;
      else
        p = dark;
    }
  return PaletteSheetEntry(width, height, px);
}

// Mark12: 96-pixel strips, rows 33..65 the grid mark, 66..98 the delete
// cursor, 99..131 the pick-up cursor; each a diamond outline.
std::vector<uint8_t> MarkEntry() {
  constexpr int32_t w = 96, h = 132;
  std::vector<uint16_t> px(static_cast<size_t>(w * h), 0);
  const uint16_t colours[3] = {0x07E0, 0xF800, 0x001F};
  for (int32_t s = 0; s < 3; ++s) {
    const int32_t top = 33 * (s + 1);
    for (int32_t x = 0; x < w; ++x) {
      const int32_t d = (x < 48 ? x : 95 - x) / 3;  // half-height of the diamond at x
      for (int32_t y : {16 - d, 16 + d})
        if (y >= 0 && y < 33) px[static_cast<size_t>((top + y) * w + x)] = colours[s];
    }
  }
  return PaletteSheetEntry(w, h, px);
}

// The one part picture of template t: firstPicture + t, except that a
// headquarters guardian stands as its statue, the beast's sprite the
// client draws for pictures 1001..1008 (in the order 93, 96, 94, 95, 97,
// 160, 161, 162).
uint16_t PictureOfTemplate(int32_t t, int32_t firstPicture, bool home) {
  if (!home) {
    constexpr int32_t kStatueKeys[8] = {93, 96, 94, 95, 97, 160, 161, 162};
    for (int32_t i = 0; i < 8; ++i)
      if (kStatueKeys[i] == t) return static_cast<uint16_t>(1001 + i);
  }
  return static_cast<uint16_t>(firstPicture + t);
}

std::vector<TemplateRecord> OneTemplateEach(int32_t count, int32_t firstPicture, bool home) {
  std::vector<TemplateRecord> out;
  for (int32_t t = 0; t < count; ++t) {
    TemplateRecord r;
    const HomeShape s = home ? HomeShapeOf(t) : HomeShape{1, 1, 1, 32, 0x8410};
    r.Kind = s.Kind;
    r.Name = "t" + std::to_string(t);
    r.Value1 = t;
    r.Value2 = -t;
    r.ExtentA = s.ExtentA;
    r.ExtentB = s.ExtentB;
    if (t != 0) r.Parts.push_back({PictureOfTemplate(t, firstPicture, home), 0, 0, 0});
    out.push_back(std::move(r));
  }
  return out;
}

// A home map and style that lead to each interior scene.
struct InteriorOf {
  int32_t Map;
  int32_t Style;
};
constexpr InteriorOf kInteriors[] = {{23001, 1}, {23001, 4}, {23002, 1}, {23037, 1}, {23037, 4}, {23038, 1},
                                     {24001, 1}, {24001, 7}, {24002, 1}, {24025, 1}, {24025, 7}, {24026, 1}};

// The room: planks on the cells of the rectangle, the cells along its two
// far sides raised as walls, dark beyond.
std::vector<uint8_t> InteriorBackgroundJpeg(const CellRect& room, int32_t width = kInteriorWidth,
                                            int32_t height = kInteriorHeight) {
  LayoutGrid grid;
  grid.GridWidth = width / 96 * 96;
  grid.GridHeight = height / 32 * 32;
  std::vector<uint8_t> bgr(static_cast<size_t>(width) * height * 3);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      int32_t a = 0, b = 0;
      grid.PixelToCell(x, y, a, b);
      const bool inA = a >= room.Left && a <= room.Right, inB = b >= room.Top && b <= room.Bottom;
      uint8_t* p = &bgr[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 3];
      if (inA && inB) {  // floor planks, a seam every 12 pixels
        const bool seam = (x + 2 * y) % 24 < 2;
        p[0] = seam ? 40 : 70;
        p[1] = seam ? 80 : 120;
        p[2] = seam ? 120 : 170;
      } else if ((inA && b >= room.Top - 3 && b < room.Top) || (inB && a >= room.Left - 3 && a < room.Left)) {
        p[0] = 150;  // plastered walls
        p[1] = 190;
        p[2] = 210;
      } else {
        p[0] = 30;
        p[1] = 24;
        p[2] = 20;
      }
    }
  return EncodeJpeg(width, height, 3, bgr, 85);
}

constexpr CellRect kHqHallFloor{62, 60, 79, 81};

// The part of the altar map 9606 the demo shows: the peace cells, the
// altar and the floor around it, where a player arrives.
constexpr CellRect kAltarShown{66, 92, 92, 106};

// The altar map's floor as its fixed cells free it: stone on the free
// cells, the altar block in red brown, dark elsewhere.
std::vector<uint8_t> AltarBackgroundJpeg(int32_t width, int32_t height) {
  LayoutGrid grid;
  grid.GridWidth = width;
  grid.GridHeight = height;
  grid.BlockAll();
  grid.ApplyFixedCells(kDemoAltarMap);
  grid.ApplyPeaceCells(kDemoAltarMap);
  std::vector<uint8_t> bgr(static_cast<size_t>(width) * height * 3);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      int32_t a = 0, b = 0;
      grid.PixelToCell(x, y, a, b);
      uint8_t* p = &bgr[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 3];
      const bool altar = a >= 81 && a <= 88 && b >= 100 && b <= 106;
      if (altar) {
        p[0] = 40;
        p[1] = 60;
        p[2] = 130;
      } else if (!grid.IsCellBlocked(a, b)) {  // flagstones, a joint along every cell edge
        int32_t cx = 0, cy = 0;
        grid.CellToPixel(a, b, cx, cy);
        const bool joint = std::abs(x - cx) * 16 + std::abs(y - cy) * 48 > 48 * 16 - 40;
        p[0] = joint ? 90 : 140;
        p[1] = joint ? 95 : 150;
        p[2] = joint ? 100 : 155;
      } else {
        p[0] = 30;
        p[1] = 40;
        p[2] = 25;
      }
    }
  return EncodeJpeg(width, height, 3, bgr, 85);
}

// The smallest size (whole cells) whose grid puts every cell of the rect,
// with a cell around it, inside the picture.
void FitCells(const CellRect& r, int32_t& width, int32_t& height) {
  for (int32_t h = 32; h <= 6400; h += 32)
    for (int32_t w = 96; w <= 9600; w += 96) {
      LayoutGrid grid;
      grid.GridWidth = w;
      grid.GridHeight = h;
      bool fits = true;
      for (int32_t a = r.Left - 1; a <= r.Right + 1 && fits; ++a)
        for (int32_t b = r.Top - 1; b <= r.Bottom + 1 && fits; ++b) {
          int32_t x = 0, y = 0;
          grid.CellToPixel(a, b, x, y);
          fits = x >= 48 && x + 48 <= w && y >= 16 && y + 16 <= h;
        }
      if (fits) {
        width = w;
        height = h;
        return;
      }
    }
  width = 9600;
  height = 6400;
}

}  // namespace

void AltarSceneSize(int32_t& width, int32_t& height) { FitCells(kAltarShown, width, height); }

void AltarCellPoint(int32_t a, int32_t b, int32_t& x, int32_t& y) {
  LayoutGrid grid;
  AltarSceneSize(grid.GridWidth, grid.GridHeight);
  grid.CellToPixel(a, b, x, y);
}

void AltarBackBoardPoint(int32_t& x, int32_t& y) {
  int32_t cx = 0, cy = 0;
  AltarCellPoint(kAltarBackA, kAltarBackB, cx, cy);
  // The way back's step-on cell is the 48-pixel cell of that point (its
  // map object's cell); the board's posts stand on its top edge.
  x = cx / 48 * 48 + 24 - kDemoWayBackBoardWidth / 2;
  y = cy / 48 * 48 - kDemoWayBackBoardHeight;
}

void HqHallSize(int32_t& width, int32_t& height) {
  // The smallest size (whole cells) whose grid puts every floor cell, with
  // two cells around it, inside the picture.
  for (int32_t h = 32; h <= 6400; h += 32)
    for (int32_t w = 96; w <= 9600; w += 96) {
      LayoutGrid grid;
      grid.GridWidth = w;
      grid.GridHeight = h;
      bool fits = true;
      for (int32_t a = kHqHallFloor.Left - 2; a <= kHqHallFloor.Right + 2 && fits; ++a)
        for (int32_t b = kHqHallFloor.Top - 2; b <= kHqHallFloor.Bottom + 2 && fits; ++b) {
          int32_t x = 0, y = 0;
          grid.CellToPixel(a, b, x, y);
          fits = x >= 48 && x + 48 <= w && y >= 16 && y + 16 <= h;
        }
      if (fits) {
        width = w;
        height = h;
        return;
      }
    }
  width = 9600;
  height = 6400;
}

void HqEntryPoint(int32_t& x, int32_t& y) {
  LayoutGrid grid;
  HqHallSize(grid.GridWidth, grid.GridHeight);
  grid.CellToPixel(79, 70, x, y);
}

void HomeCellPoint(int32_t a, int32_t b, int32_t& x, int32_t& y) {
  LayoutGrid grid;
  grid.GridWidth = kInteriorWidth / 96 * 96;
  grid.GridHeight = kInteriorHeight / 32 * 32;
  grid.CellToPixel(a, b, x, y);
}

void HomeEntryPoint(int32_t& x, int32_t& y) { HomeCellPoint(20, 21, x, y); }

void WriteInteriorScenes(const std::filesystem::path& dir) {
  MrgWriter maps, backgrounds;
  for (const InteriorOf& i : kInteriors) {
    CellRect room;
    const std::string name = TDOV_KDraw::InteriorSceneOf(i.Map, i.Style, room);
    SceneMapSpec scene(kInteriorWidth, kInteriorHeight);
    scene.Background = name + "bg";
    maps.Add(name, SceneMapFile(scene));
    backgrounds.Add(scene.Background, InteriorBackgroundJpeg(room));
  }
  int32_t w = 0, h = 0;
  HqHallSize(w, h);
  SceneMapSpec hall(w, h);
  hall.Background = "1235bg";
  maps.Add("1235", SceneMapFile(hall));
  backgrounds.Add(hall.Background, InteriorBackgroundJpeg(kHqHallFloor, w, h));
  AltarSceneSize(w, h);
  SceneMapSpec altar(w, h);
  altar.Background = "9606bg";
  // The way back 回村 is marked as every district's is: its board stands
  // just above its cell.
  int32_t boardX = 0, boardY = 0;
  AltarBackBoardPoint(boardX, boardY);
  altar.Layers[0].push_back({0, kDemoWayBackBoardPicture, kDemoWayBackBoardWidth, kDemoWayBackBoardHeight,
                             static_cast<uint16_t>(boardX), static_cast<uint16_t>(boardY), 0, 0, 1});
  maps.Add("9606", SceneMapFile(altar));
  backgrounds.Add(altar.Background, AltarBackgroundJpeg(w, h));
  WriteGameArchive(dir, "dat\\WSG2.dat", maps);
  WriteGameArchive(dir, "pic\\SceneBG3.mrg", backgrounds);
}

std::vector<TemplateRecord> HomeTemplateRecords() { return OneTemplateEach(78, 500, true); }
std::vector<TemplateRecord> HqTemplateRecords() { return OneTemplateEach(163, 600, false); }

std::vector<PartPictureRecord> HomePartPictureRecords() {
  std::vector<PartPictureRecord> out;
  // Record 0 stands for every picture not listed.
  out.push_back({0, 1, 1, 0, 0});
  for (int32_t t = 1; t <= 77; ++t) out.push_back({static_cast<uint16_t>(500 + t), 1, 1, 0, 0});
  return out;
}

std::vector<PartPictureRecord> HqPartPictureRecords() {
  std::vector<PartPictureRecord> out;
  out.push_back({0, 1, 1, 0, 0});
  for (int32_t t = 1; t <= 162; ++t) out.push_back({static_cast<uint16_t>(600 + t), 1, 1, 0, 0});
  return out;
}

bool LoadHomeTemplates(BuildingTemplateFiles& files) {
  std::string error;
  return files.Load(WritePartPictureFile(HomePartPictureRecords()),
                    WriteTemplateFile(HomeTemplateRecords(), kHomeTemplateStyle), error);
}

bool LoadHqTemplates(BuildingTemplateFiles& files) {
  std::string error;
  return files.Load(WritePartPictureFile(HqPartPictureRecords()), WriteTemplateFile(HqTemplateRecords(), kHqTemplateStyle),
                    error);
}

std::vector<uint8_t> HomePartPictureEntry(int32_t t) {
  const HomeShape s = HomeShapeOf(t);
  // Wide enough that its centre stands over the anchor (from 97 pixels the
  // picture is centred on the cell).
  const int32_t span = s.ExtentA > s.ExtentB ? s.ExtentA : s.ExtentB;
  const int32_t width = 96 * span + 2;
  const int32_t height = 16 * (s.ExtentA + s.ExtentB) + s.Rise;
  return ShadedBox(width, height, s.Colour);
}

void WriteBuildingFiles(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "pic");
  WriteFileBytes(dir / "pic" / "Dov_Kbjs.pkb", WritePartPictureFile(HomePartPictureRecords()));
  WriteFileBytes(dir / "pic" / "Dov_Kcbs.pkb", WriteTemplateFile(HomeTemplateRecords(), kHomeTemplateStyle));
  WriteFileBytes(dir / "pic" / "tev_Kbjs.pkb", WritePartPictureFile(HqPartPictureRecords()));
  WriteFileBytes(dir / "pic" / "tev_Kcbs.pkb", WriteTemplateFile(HqTemplateRecords(), kHqTemplateStyle));
  MrgWriter home;
  for (int32_t t = 1; t <= 77; ++t) home.Add(PartName(500 + t), HomePartPictureEntry(t));
  home.Add("Mark12", MarkEntry());
  WriteGameArchive(dir, "pic\\HomeObj.mrg", home);
  MrgWriter hq;
  for (int32_t t = 1; t <= 162; ++t) {
    const HqPiecePicture piece = HqPiecePictureOf(t);
    hq.Add(PartName(600 + t), PaletteSheetEntry(piece.Width, piece.Height, piece.Pixels));
  }
  // KComMrg.mrg holds interface pictures too; the third archive is ours.
  WriteGameArchive(dir, "pic\\KComMrg3.Mrg", hq);
  // The closed upper doors drawn over the ground floors.
  MrgWriter doors;
  for (const char* name : {"210902", "210903", "210906", "210904"}) doors.Add(name, ShadedBox(96, 120, 0x6180));
  WriteGameArchive(dir, "pic\\Scene6.mrg", doors);
  WriteInteriorScenes(dir);
}

Command BuildingFilesCommand() {
  return {"buildingfiles",
          "buildingfiles OUTDIR  (home and headquarters templates pic\\*_Kbjs.pkb, pic\\*_Kcbs.pkb and their pictures)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder buildingfiles OUTDIR\n", stderr);
              return 2;
            }
            try {
              WriteBuildingFiles(argv[0]);
            } catch (const std::exception& e) {
              std::fprintf(stderr, "buildingfiles: %s\n", e.what());
              return 1;
            }
            return 0;
          }};
}

}  // namespace databuilder
