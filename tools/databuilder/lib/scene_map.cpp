/*
 * Describes a scene map in memory and serialises it: background name, sizes, blocked cells,
 * element layers and battle fields, in that order. A SceneMapSpec is sized first, then cells are
 * blocked and layers and fields added, and SceneMapFile turns the result into bytes. Scene
 * pictures and remapping rows have writers of their own, and two commands write the demo scene and
 * a small seed file.
 */
#include "scene_map.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "res/scramble_keys.h"
#include "res/table_file.h"
#include "le_bytes.h"

namespace databuilder {

namespace {

// A name field: length byte, then 50 bytes (longer names are cut).
void PutName(std::vector<uint8_t>& out, const std::string& name) {
  // The field is 51 bytes whatever the name's length, so the fields after it keep their distance.
  const size_t n = std::min<size_t>(name.size(), 50);
  out.push_back(static_cast<uint8_t>(n));
  for (size_t i = 0; i < 50; ++i) out.push_back(i < n ? static_cast<uint8_t>(name[i]) : 0);
}

}  // namespace

SceneMapSpec::SceneMapSpec(uint16_t pixelWidth, uint16_t pixelHeight)
    : PixelWidth(pixelWidth), PixelHeight(pixelHeight), RowCount(0), ColumnCount(0) {
  // A cell is 20 x 20 pixels, and the grid stops at 350 rows and 343 columns. A 200 x 100 map gets
  // 5 rows and 10 columns; pixels left over by the division have no cell.
  SetGrid(static_cast<uint16_t>(std::min(pixelHeight / 20, 350)), static_cast<uint16_t>(std::min(pixelWidth / 20, 343)));
}

void SceneMapSpec::SetGrid(uint16_t rows, uint16_t columns) {
  RowCount = rows;
  ColumnCount = columns;
  // Resizing clears every blocked cell, so the grid has to be set before anything is blocked.
  Blocked.assign(static_cast<size_t>(rows) * columns, 0);
}

void SceneMapSpec::Block(int32_t row, int32_t column, bool blocked) {
  // Cells outside the grid are ignored, which lets BlockPixels take rectangles reaching past the
  // right or bottom edge.
  if (row < 0 || column < 0 || row >= RowCount || column >= ColumnCount) return;
  Blocked[static_cast<size_t>(row) * ColumnCount + static_cast<size_t>(column)] = blocked ? 1 : 0;
}

void SceneMapSpec::BlockPixels(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The right and bottom edges are exclusive: pixels 0 to 40 cover columns 0 and 1, and a right
  // edge of 41 adds column 2.
  for (int32_t r = top / 20; r <= (bottom - 1) / 20; ++r)
    for (int32_t c = left / 20; c <= (right - 1) / 20; ++c) Block(r, c);
}

std::vector<uint8_t> SceneMapFile(const SceneMapSpec& map) {
  std::vector<uint8_t> out;
  PutName(out, map.Background);
  PutU16(out, map.PixelWidth);
  PutU16(out, map.PixelHeight);
  PutU16(out, map.RowCount);
  PutU16(out, map.ColumnCount);
  // There is always one byte beyond the full eights: 10 columns take 2 bytes, and 16 take 3.
  const size_t rowBytes = map.ColumnCount / 8 + 1;
  for (int32_t r = 0; r < map.RowCount; ++r) {
    std::vector<uint8_t> row(rowBytes, 0);
    // The lowest bit is the leftmost column of its byte: column 10 sets bit 2 of byte 1.
    for (int32_t c = 0; c < map.ColumnCount; ++c)
      if (map.Blocked[static_cast<size_t>(r) * map.ColumnCount + static_cast<size_t>(c)] != 0)
        row[static_cast<size_t>(c / 8)] = static_cast<uint8_t>(row[static_cast<size_t>(c / 8)] | (1 << (c % 8)));
    out.insert(out.end(), row.begin(), row.end());
  }
  // The counts of all layers come first, then the elements layer by layer, so a layer without
  // elements still writes its count of 0.
  for (const auto& layer : map.Layers) PutU16(out, static_cast<uint16_t>(layer.size()));
  for (const auto& layer : map.Layers)
    for (const SceneElementSpec& e : layer) {
      PutU16(out, e.Interval);
      PutName(out, e.Name);
      PutU16(out, e.FrameWidth);
      PutU16(out, e.FrameHeight);
      PutU16(out, e.X);
      PutU16(out, e.Y);
      PutU16(out, 0);
      PutU16(out, static_cast<uint16_t>(e.BaseRow));
      out.push_back(e.AnimationMode);
      out.push_back(e.FrameCount);
      out.push_back(e.MaskWidth);
      out.push_back(e.MaskHeight);
      // The mask is all zeros, one byte a cell. With it an element takes 69 bytes plus MaskWidth x
      // MaskHeight, so a 2 x 2 mask makes 73.
      out.insert(out.end(), static_cast<size_t>(e.MaskWidth) * e.MaskHeight, 0);
    }
  out.push_back(0);
  out.push_back(static_cast<uint8_t>(map.Fields.size()));
  for (const SceneBattleFieldSpec& f : map.Fields) {
    for (int16_t v : {f.Left, f.Top, f.Right, f.Bottom}) PutU16(out, static_cast<uint16_t>(v));
    out.push_back(f.GridSize);
    const size_t cells = static_cast<size_t>(f.GridSize) * f.GridSize;
    // The grid size alone decides how many cells are written: missing ones become four zero bytes
    // and surplus ones are dropped.
    for (size_t i = 0; i < cells; ++i) {
      const std::array<uint8_t, 4> c = i < f.Cells.size() ? f.Cells[i] : std::array<uint8_t, 4>{};
      out.insert(out.end(), c.begin(), c.end());
    }
  }
  return out;
}

std::vector<uint8_t> ScenePictureEntry(const NamedPicture& picture) {
  return PaletteSheetEntry(picture.width, picture.height, picture.pixels, "scene picture " + picture.name);
}

std::vector<uint8_t> SceneRemapFile(const std::vector<SceneRemapRow>& rows) {
  std::vector<std::string> lines;
  for (const SceneRemapRow& r : rows)
    lines.push_back(std::to_string(r.First) + "," + std::to_string(r.Last) + "," + std::to_string(r.Scene));
  const std::string text = table_file::WriteScrambledLines(lines, scramble::kSceneRemapKey);
  return std::vector<uint8_t>(text.begin(), text.end());
}

void WriteSceneMapSeeds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  // Small, but it puts something in each section: a 5 x 10 grid with one blocked cell, one element
  // in layer 1, and a battle field whose 4 cells match its grid size of 2.
  SceneMapSpec small(200, 100);
  small.Background = "bg";
  small.Block(1, 2);
  small.Layers[1].push_back({100, "lamp", 8, 8, 40, 20, 2, 1, 4, 2, 2});
  SceneBattleFieldSpec field;
  field.GridSize = 2;
  field.Cells.assign(4, {1, 2, 3, 4});
  small.Fields.push_back(field);
  const auto bytes = SceneMapFile(small);
  std::ofstream(dir / "small_scene", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Command SceneMapCommand() {
  return {"scenemap", "scenemap OUTDIR [FONTFILE]  (the demo scene map 1305 with its pictures and remapping rows)",
          [](int argc, char** argv) {
            if (argc < 1 || argc > 2) {
              std::fputs("usage: databuilder scenemap OUTDIR [FONTFILE]\n", stderr);
              return 2;
            }
            // Without a FONTFILE the demo writer gets an empty name.
            WriteDemoSceneMap(argv[0], argc == 2 ? argv[1] : "");
            return 0;
          }};
}

Command SceneSeedsCommand() {
  return {"scene-seeds", "scene-seeds DIR  (seeds of the scene-map fuzz target)", [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder scene-seeds DIR\n", stderr);
              return 2;
            }
            WriteSceneMapSeeds(argv[0]);
            return 0;
          }};
}

}  // namespace databuilder
