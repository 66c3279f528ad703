#include "battle_field_files.h"
#include "le_bytes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "battle_marks.h"
#include "battle_panels.h"
#include "battle_overlay_pictures.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "scene_map.h"
#include "tables.h"
#include "widget_pictures.h"

namespace fs = std::filesystem;

namespace databuilder {

std::vector<uint8_t> RandomTableFile(uint32_t seed) {
  std::vector<uint8_t> out(65536);
  uint32_t s = seed;
  for (uint8_t& b : out) {
    s = s * 1103515245u + 12345u;
    b = static_cast<uint8_t>(s >> 16);
  }
  return out;
}


std::vector<uint8_t> PresetRecords(const BattleSetSpec& set) {
  std::vector<uint8_t> out;
  for (const PresetFighterSpec& p : set.Presets) {
    out.push_back(p.Row);
    out.push_back(p.Column);
    PutU16(out, static_cast<uint16_t>(p.PresetId));
    out.push_back(p.Value);
    out.insert(out.end(), 3, 0);
  }
  return out;
}

std::vector<uint8_t> TalkRecords(const BattleSetSpec& set) {
  std::vector<uint8_t> out;
  for (const TalkSpec& t : set.Talks) {
    PutU16(out, t.Speaker);
    PutI32(out, t.TalkId);
    out.insert(out.end(), 2, 0);
  }
  return out;
}

std::vector<uint8_t> SceneRecord(const BattleSetSpec& set) {
  std::vector<uint8_t> out(12, 0);
  const size_t n = std::min<size_t>(set.SceneName.size(), 10);
  out[0] = static_cast<uint8_t>(n);
  for (size_t i = 0; i < n; ++i) out[1 + i] = static_cast<uint8_t>(set.SceneName[i]);
  out[11] = set.Area;
  return out;
}

std::vector<uint8_t> BehaviourRecords(const BattleSetSpec& set) {
  std::vector<uint8_t> out;
  for (const auto& b : set.Behaviours) out.insert(out.end(), b.begin(), b.end());
  return out;
}

void WriteBattleSetArchives(const fs::path& dir, const std::vector<BattleSetSpec>& sets) {
  MrgWriter rol, tlk, sce, beh;
  for (const BattleSetSpec& s : sets) {
    const std::string name = std::to_string(s.Battle);
    rol.Add(name, PresetRecords(s));
    tlk.Add(name, TalkRecords(s));
    sce.Add(name, SceneRecord(s));
    beh.Add(name, BehaviourRecords(s));
  }
  WriteGameArchive(dir, "rol\\Rol.mrg", rol);
  WriteGameArchive(dir, "rol\\Tlk.mrg", tlk);
  WriteGameArchive(dir, "rol\\Sce.mrg", sce);
  WriteGameArchive(dir, "rol\\Beh.mrg", beh);
}

// ---- the pictures ----

namespace {

BattlePictureFile Blank(const std::string& archive, const std::string& name, int32_t w, int32_t h) {
  BattlePictureFile p;
  p.Archive = archive;
  p.Name = name;
  p.Width = w;
  p.Height = h;
  p.Pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  return p;
}

void Fill(BattlePictureFile& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) {
  for (int32_t y = std::max(0, y0); y < std::min(p.Height, y1); ++y)
    for (int32_t x = std::max(0, x0); x < std::min(p.Width, x1); ++x)
      p.Pixels[static_cast<size_t>(y) * static_cast<size_t>(p.Width) + static_cast<size_t>(x)] = c;
}

// The outline of a 96 x 33 cell diamond whose box starts at (x0, y0).
void Diamond(BattlePictureFile& p, int32_t x0, int32_t y0, uint16_t c) {
  for (int32_t dy = 0; dy <= 32; ++dy) {
    const int32_t half = 48 - std::abs(dy - 16) * 3;
    for (int32_t w = 0; w < 2; ++w) {
      Fill(p, x0 + 48 - half + w, y0 + dy, x0 + 48 - half + w + 1, y0 + dy + 1, c);
      Fill(p, x0 + 47 + half - w, y0 + dy, x0 + 48 + half - w, y0 + dy + 1, c);
    }
  }
}

// A cell-sized diamond filled in one colour inside a darker ring, on the
// key colour (the cells a fighter may walk to).
BattlePictureFile FilledDiamond(const std::string& archive, const std::string& name, uint16_t c, uint16_t ring) {
  BattlePictureFile p = Blank(archive, name, 96, 33);
  for (int32_t dy = 0; dy <= 32; ++dy) {
    const int32_t half = 48 - std::abs(dy - 16) * 3;
    Fill(p, 48 - half, dy, 48 + half, dy + 1, c);
  }
  Diamond(p, 0, 0, ring);
  return p;
}

// A plain framed tile in one colour for the pictures the panels draw.
BattlePictureFile Tile(const std::string& archive, const std::string& name, int32_t w, int32_t h, uint16_t c) {
  BattlePictureFile p = Blank(archive, name, w, h);
  Fill(p, 0, 0, w, h, Rgb(40, 30, 20));
  Fill(p, 2, 2, w - 2, h - 2, c);
  return p;
}

}  // namespace

std::vector<BattlePictureFile> BattlePictures(GlyphSource* glyphs) {
  std::vector<BattlePictureFile> all;
  // FightPic.mrg belongs to the interface pictures (its "bone" strip); the
  // battle's own pictures go into FightP2, which the look-up asks first.
  const std::string fightPic = "FightPic\\FightP2.mrg";
  // The cell marks (one 96 x 33 ring per column: camp 1 blue, camp 2 red,
  // others, then the move, target and area marks) and the two small bars at
  // x 799 of the gauges.
  // Columns 0..9 of row 0 are the cell marks (4 range, 5 the hovered cell's
  // frame, 7 the area, 9 a flight cell); the lower grid at y 49 holds the
  // Ctrl grid (4) and the waiting move (5..).
  BattlePictureFile chip = Blank(fightPic, "Chip2", 960, 83);
  const uint16_t marks[10] = {Rgb(80, 160, 255), Rgb(255, 80, 60),  Rgb(230, 230, 90), Rgb(90, 230, 120),
                              Rgb(250, 150, 40), Rgb(200, 90, 220), Rgb(240, 240, 240), Rgb(250, 60, 60),
                              Rgb(120, 120, 120), Rgb(60, 220, 250)};
  for (int32_t i = 0; i < 10; ++i) {
    Diamond(chip, i * 96, 0, marks[i]);
    Diamond(chip, i * 96, 49, marks[i]);
  }
  Fill(chip, 799, 11, 835, 14, Rgb(240, 60, 40));
  Fill(chip, 799, 15, 835, 18, Rgb(60, 120, 250));
  all.push_back(chip);
  // The framed life bar: the bar at (5, 0), the frame at (0, 9).
  BattlePictureFile bar = Blank(fightPic, "Bar1", 46, 19);
  Fill(bar, 5, 0, 42, 6, Rgb(220, 40, 30));
  Fill(bar, 0, 9, 46, 19, Rgb(30, 20, 10));
  Fill(bar, 1, 10, 45, 18, Rgb(90, 70, 40));
  Fill(bar, 4, 11, 42, 17, Rgb(10, 10, 10));
  all.push_back(bar);
  // Remains and objects.
  all.push_back(Tile(fightPic, "aBone", 48, 24, Rgb(200, 195, 180)));
  BattlePictureFile obj = Blank(fightPic, "Obj0", 600, 850);
  for (int32_t i = 0; i < 4; ++i) {
    Fill(obj, i * 150 + 40, 380, i * 150 + 110, 440, Rgb(110, 90, 60));
    Fill(obj, i * 100 + 30, 700, i * 100 + 70, 840, Rgb(90, 120, 70));
  }
  all.push_back(obj);
  // The marks over fighters, the arrows and the tallies (with words when
  // there are glyphs).
  for (BattlePictureFile& m : BattleMarkPictures(glyphs)) all.push_back(std::move(m));
  // The remains of fallen fighters, with their word.
  for (BattlePictureFile& m : BattleOverlayPictures(glyphs)) all.push_back(std::move(m));
  // Panels and buttons.
  const std::string fightP2 = "FightPic\\FightP2.mrg";
  for (const char* name : {"LifeBtn1", "Life05", "Life06", "Life07", "KBut28", "cwugon29"})
    all.push_back(Tile(fightP2, name, 64, 32, Rgb(150, 110, 60)));
  // The command panel's buttons with their words, the sub-menu, the banner
  // bar and the win board.
  for (BattlePictureFile& p : BattlePanelPictures(glyphs)) all.push_back(std::move(p));
  all.push_back(FilledDiamond("FightPic\\Chip2g.mrg", "Chip2g", Rgb(90, 160, 90), Rgb(40, 100, 40)));
  all.push_back(Tile("FightPic\\Fight3t.mrg", "t00923", 190, 96, Rgb(120, 110, 100)));
  for (int k = 1; k <= 6; ++k)
    all.push_back(Tile("FightPic\\FightP3.mrg", "nBArt" + std::to_string(k), 48, 48, Rgb(200, 60 + 25 * k, 60)));
  const std::string fightN = "pic\\FightN.mrg";
  all.push_back(Tile(fightN, "Bk916", 64, 64, Rgb(80, 80, 120)));
  for (int k : {1, 2, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})
    all.push_back(Tile("pic\\Twelve.mrg", "Twelve" + std::to_string(k), 48, 48, Rgb(60, 100 + 5 * k, 180)));
  const std::string fightM = "FightPic\\FightM.mrg";
  for (const char* name : {"Dinosaur", "Taco", "Taco1", "Taco2", "Taco3", "Lizard", "Wood", "Smoke", "Fire"})
    all.push_back(Tile(fightM, name, 128, 128, Rgb(100, 140, 100)));
  return all;
}

// The archives go into the "pic" folder the other pictures use: the game
// finds names case-insensitively, and a second folder "Pic" beside "pic"
// would hide one of them.
void WriteBattlePictureArchives(const fs::path& dir, GlyphSource* glyphs) {
  std::map<std::string, MrgWriter> archives;
  for (const char* a : {"FightPic\\FightP2.mrg", "FightPic\\Chip2g.mrg",
                        "FightPic\\Fight3t.mrg", "FightPic\\FightP3.mrg", "FightPic\\FightM.mrg", "pic\\Tenth.mrg",
                        "pic\\FightN.mrg", "pic\\Twelve.mrg", "pic\\FightO.mrg"})
    archives[a];
  for (const BattlePictureFile& p : BattlePictures(glyphs)) {
    NamedPicture n{p.Name, p.Width, p.Height, p.Pixels};
    archives[p.Archive].Add(p.Name, ScenePictureEntry(n));
  }
  for (const auto& [path, archive] : archives) WriteGameArchive(dir, path, archive);
}

// ---- the demo's battle ----

BattleSetSpec DemoBattleSet() {
  BattleSetSpec s;
  s.Battle = kDemoBattle;
  s.SceneName = kDemoBattleScene;
  s.Area = 0;
  // Two sparring partners on cells of the second camp's area.
  s.Presets = {{12, 18, static_cast<int16_t>(kDemoDummyKind), 2}, {11, 19, static_cast<int16_t>(kDemoSparrerKind), 2}};
  s.Talks = {};
  // Both see the whole ground, pick a target, walk up and strike it from
  // the next cell (bytes: 0 sight, 1 roams, 2 reach, 8 picks targets, 10
  // chase limit).
  std::array<uint8_t, 32> fighter{};
  fighter[0] = 30;
  fighter[1] = 1;
  fighter[2] = 1;
  fighter[8] = 1;
  fighter[10] = 30;
  s.Behaviours = {fighter, fighter};
  return s;
}

SceneBattleFieldSpec DemoBattleGroundField() {
  // The field is 800 x 500 pixels (the area plus 100): rows and columns
  // 0..31. Cells on the screen of the unmoved view are walkable; the first
  // camp starts in the middle, the second on the right. A field no wider
  // than the screen does not scroll, so the view cannot centre the own
  // fighter: the first camp's cells (screen x 304..496) stand clear of the
  // message log that lies over the screen's left 280 pixels. The first
  // camp's starting cells are flee cells, so a player who wants out of the
  // sparring can flee from where the battle starts.
  SceneBattleFieldSpec field;
  field.Left = 100;
  field.Top = 100;
  field.Right = 800;
  field.Bottom = 500;
  field.GridSize = 32;
  field.Cells.assign(32 * 32, {0, 0, 0, 0});
  for (int32_t r = 0; r < 32; ++r)
    for (int32_t c = 0; c < 32; ++c) {
      const int32_t sum = r + c, diff = c - r;
      if (sum < 20 || sum > 40 || diff < -6 || diff > 8) continue;
      uint8_t camp = 0;
      if (sum >= 27 && sum <= 33 && diff >= 0 && diff <= 2) camp = 1;
      if (sum >= 27 && sum <= 33 && diff >= 6) camp = 2;
      // Stored with rows and columns exchanged: cell (a, b) is walk cell (b, a).
      const uint8_t flee = camp == 1 ? 1 : 0;
      field.Cells[static_cast<size_t>(c) * 32 + static_cast<size_t>(r)] = {1, camp, flee, 0};
    }
  return field;
}

void WriteDemoBattleField(const fs::path& dir, const std::string& fontFile) {
  WriteTableFile(dir, "FightDat\\RandomTab.Dat", RandomTableFile(static_cast<uint32_t>(kDemoBattle)));
  // The marks carry words in the game's font when there is one.
  std::unique_ptr<GlyphSource> glyphs;
  if (!fontFile.empty()) glyphs = std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
  WriteBattlePictureArchives(dir, glyphs.get());
  WriteBattleSetArchives(dir, {DemoBattleSet()});
}

Command RandomTableCommand() {
  return {"randomtab", "randomtab OUTDIR [SEED]  (FightDat\\RandomTab.Dat, 65,536 bytes of a fixed sequence)",
          [](int argc, char** argv) {
            if (argc < 1) {
              std::fputs("usage: databuilder randomtab OUTDIR [SEED]\n", stderr);
              return 2;
            }
            const uint32_t seed = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 5609u;
            WriteTableFile(argv[0], "FightDat\\RandomTab.Dat", RandomTableFile(seed));
            return 0;
          }};
}

Command BattlePicturesCommand() {
  return {"battlepics", "battlepics OUTDIR  (the ten battle picture archives)", [](int argc, char** argv) {
            if (argc < 1) {
              std::fputs("usage: databuilder battlepics OUTDIR\n", stderr);
              return 2;
            }
            WriteBattlePictureArchives(argv[0]);
            return 0;
          }};
}

Command BattleSetCommand() {
  return {"battleset",
          "battleset OUTDIR BATTLE SCENE AREA [ROW COLUMN KIND CAMP]...  (rol\\Rol, Tlk, Sce, Beh.mrg of one battle)",
          [](int argc, char** argv) {
            if (argc < 4 || (argc - 4) % 4 != 0) {
              std::fputs("usage: databuilder battleset OUTDIR BATTLE SCENE AREA [ROW COLUMN KIND CAMP]...\n", stderr);
              return 2;
            }
            BattleSetSpec s;
            s.Battle = std::atoi(argv[1]);
            s.SceneName = argv[2];
            const long area = std::strtol(argv[3], nullptr, 10);
            if (s.SceneName.size() > 10 || area < 0 || area > 9) {
              std::fputs("battleset: scene name of at most 10 bytes and area 0..9\n", stderr);
              return 2;
            }
            s.Area = static_cast<uint8_t>(area);
            for (int i = 4; i + 3 < argc; i += 4) {
              const long r = std::strtol(argv[i], nullptr, 10), c = std::strtol(argv[i + 1], nullptr, 10);
              const long kind = std::strtol(argv[i + 2], nullptr, 10), camp = std::strtol(argv[i + 3], nullptr, 10);
              if (r < 0 || r > 250 || c < 0 || c > 250 || kind < 1 || kind > 32767 || camp < 0 || camp > 254) {
                std::fputs("battleset: row and column 0..250, kind 1..32767, camp 0..254\n", stderr);
                return 2;
              }
              s.Presets.push_back({static_cast<uint8_t>(r), static_cast<uint8_t>(c), static_cast<int16_t>(kind),
                                   static_cast<uint8_t>(camp)});
              s.Behaviours.push_back({});
            }
            WriteBattleSetArchives(argv[0], {s});
            return 0;
          }};
}

}  // namespace databuilder
