/*
 * Turns one table of ground items into item records and into a picture archive.
 * DemoGroundItemRecords and WriteDemoGroundItems both walk DemoGroundItemRows, so ids and picture
 * names agree between the two, and they may be called in either order.
 */
#include "demo_ground_items.h"

#include <cstdio>
#include <memory>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "items.h"
#include "picture_archives.h"
#include "pictures.h"
#include "widget_pictures.h"

namespace databuilder {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<DemoGroundItemRow>& DemoGroundItemRows() {
  static const std::vector<DemoGroundItemRow> rows = {
      {2101, "短刀", "gd01", Rgb(150, 100, 50)},
      {2102, "布鞋", "gd02", Rgb(60, 110, 170)},
      {2103, "石锁", "gd03", Rgb(120, 120, 120)},
      {40193, "骸骨", "gd04", Rgb(200, 190, 160)},
  };
  return rows;
}

std::vector<ItemRecord> DemoGroundItemRecords() {
  std::vector<ItemRecord> records;
  for (const DemoGroundItemRow& row : DemoGroundItemRows()) {
    ItemRecord r;
    r.SetId(row.id);
    r.SetName(row.name);
    r.SetKind(1);
    r.SetWeight(0);  // the demo role carries nothing and may lift anything
    r.SetPictureNumber(row.id);
    r.SetPictureName(row.picture);
    // The knife and the shoes are worn pieces (the own child puts them on).
    if (row.id == 2101) r.SetEquipSlot(6);
    // Rows with other ids get no equip slot set here.
    if (row.id == 2102) r.SetEquipSlot(4);
    records.push_back(r);
  }
  return records;
}

namespace {

// A 36 x 36 tile of the colour with a dark rim, the name in its middle and
// key-colour corners.
NamedPicture GroundTile(const DemoGroundItemRow& row, LabelPainter& painter) {
  NamedPicture tile = Filled(row.picture, 36, 36, row.color);
  Box(tile, 0, 0, 36, 1, Rgb(30, 30, 30));
  Box(tile, 0, 35, 36, 36, Rgb(30, 30, 30));
  Box(tile, 0, 0, 1, 36, Rgb(30, 30, 30));
  Box(tile, 35, 0, 36, 36, Rgb(30, 30, 30));
  // The corners are cleared after the rim, which would otherwise paint over them.
  for (const auto& [x, y] : {std::pair{0, 0}, {35, 0}, {0, 35}, {35, 35}}) tile.pixels[static_cast<size_t>(y) * 36 + x] = 0;
  painter.DrawCentred(tile, Rect{0, 0, 36, 36}, row.name, Rgb(255, 255, 255));
  return tile;
}

}  // namespace

void WriteDemoGroundItems(const std::filesystem::path& dir, const std::string& fontFile) {
  // Declared before the painter, so the glyphs are destroyed after it.
  std::unique_ptr<GlyphSource> glyphs;
  if (fontFile.empty())
    glyphs = std::make_unique<PatternGlyphSource>(0);
  else
    glyphs = std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
  LabelPainter painter(*glyphs);
  MrgWriter archive;
  for (const DemoGroundItemRow& row : DemoGroundItemRows()) {
    const NamedPicture tile = GroundTile(row, painter);
    // The same pixels go in twice, under the map picture's name and under the icon name.
    archive.Add(row.picture, PlainPicEntry(36, 36, tile.pixels));
    char icon[16];
    // The id is padded to five digits, so 2101 gives "bm02101". A 16-bit id never needs more than
    // five, so the name always fits the buffer.
    std::snprintf(icon, sizeof icon, "bm%05u", static_cast<unsigned>(row.id));
    archive.Add(icon, PlainPicEntry(36, 36, tile.pixels));
  }
  WriteGameArchive(dir, "pic\\add.mrg", archive);
}

}  // namespace databuilder
