// The world map's tables: the origins of the large ground maps on the world
// picture, the point tables that place the markers of the other maps, and
// the place labels. The game gives the origins, the region tables and some
// rows of the exact tables; those are the client's own (Given). A file of
// ours, dat\WorldMap.dat, may add origins, rows and the labels, whose texts
// are ours.
//
// File layout (little-endian):
//   "QZWM"
//   u16 origin count, then per origin: map u16, x0 i32, y0 i32
//   three marker sets (own marker, marker list, trace point), each:
//     u16 row count, then per row: stage u8, first u16, last u16, x i16, y i16
//     stage 0 is the region table (first..last are map numbers div 100);
//     stages 1..4 are the exact tables (first..last are map numbers), looked
//     at in stage order, a later hit replacing an earlier one
//   u16 label count, then per label: x i16, y i16, colour u16, length u8,
//     the GBK text
// Nothing may follow the labels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct WorldMapPoint {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const WorldMapPoint&) const = default;
};

class WorldMapTable {
 public:
  static constexpr char kFileName[] = "dat\\WorldMap.dat";
  static constexpr uint8_t kStages = 5;
  // Which marker's tables a look-up uses.
  enum Set : uint8_t { OwnMarker = 0, MarkerList = 1, TracePoint = 2 };

  struct Origin {
    uint16_t Map = 0;
    int32_t X0 = 0;
    int32_t Y0 = 0;
  };
  struct Row {
    uint8_t Stage = 0;
    uint16_t First = 0;
    uint16_t Last = 0;
    int16_t X = 0;
    int16_t Y = 0;
  };
  struct Label {
    std::string Text;  // GBK
    int16_t X = 0;
    int16_t Y = 0;
    uint16_t Colour = 0xFFFF;
  };

  std::vector<Origin> Origins;
  std::array<std::vector<Row>, 3> Rows;
  std::vector<Label> Labels;

  // The origin of a ground map in ground-map pixels; (0, 0) for a map
  // without a row.
  WorldMapPoint OriginOf(uint16_t map) const;
  // The point the set's tables give a map: the region table first, then the
  // exact tables from stage 1 up to lastStage, a later hit replacing an
  // earlier one; nothing when no row names the map.
  std::optional<WorldMapPoint> TablePoint(Set set, uint16_t map, uint8_t lastStage = kStages - 1) const;
  // The rows of one stage only (for the trace point's last table).
  std::optional<WorldMapPoint> StagePoint(Set set, uint16_t map, uint8_t stage) const;

  // The tables the game gives, without labels.
  static WorldMapTable Given();
  // Appends the origins, rows and labels of more (a later row wins).
  void Add(const WorldMapTable& more);

  // Parses the file's bytes; throws ReadError naming fileName on a wrong
  // mark, a short record, a stage above 4, a range whose last map is below
  // its first, or bytes after the labels.
  static WorldMapTable Parse(std::string_view bytes, std::string_view fileName = kFileName);
  // The file's bytes (the writer of the data builder and tests).
  std::string Serialize() const;
};

// The tables the world map draws with: the given ones until
// LoadWorldMapTable.
extern WorldMapTable WorldMapData;
// The given tables with those of dat\WorldMap.dat under the data folder
// added into WorldMapData; a missing file leaves the given tables alone (no
// labels). Throws ReadError for a damaged file.
void LoadWorldMapTable();
