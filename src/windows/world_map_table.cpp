/*
 * Keeps the tables that place map numbers on the world map: origins, staged rows for three uses,
 * and text labels. Given builds the built-in rows, Parse reads more from a binary file, and
 * LoadWorldMapTable joins the two into WorldMapData. Serialize writes the same layout that Parse
 * reads, so the two must change together. Lookups in the rows let later matches win, which makes
 * the order of appending part of the meaning.
 */
#include "windows/world_map_table.h"

#include <algorithm>

#include "platform/errors.h"
#include "res/table_file.h"

// Filled at program start, so the built-in rows are there before LoadWorldMapTable runs.
WorldMapTable WorldMapData = WorldMapTable::Given();

namespace {

constexpr std::string_view kWorldMapMark = "QZWM";

// Reads little-endian values and checks the remaining length before each one. It holds views only,
// so the bytes and the name must outlive it.
class WorldMapCursor {
 public:
  WorldMapCursor(std::string_view bytes, std::string_view name) : b_(bytes), name_(name) {}
  uint8_t U8() {
    Need(1);
    return static_cast<uint8_t>(b_[at_++]);
  }
  uint16_t U16() {
    Need(2);
    // Going through uint8_t matters: a plain char of 0x80 or more may be negative and would spill
    // ones into the high byte.
    const auto v = static_cast<uint16_t>(static_cast<uint8_t>(b_[at_]) | static_cast<uint8_t>(b_[at_ + 1]) << 8);
    at_ += 2;
    return v;
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() {
    Need(4);
    // Assembled unsigned, so a top byte of 0x80 or more does not shift into a sign bit.
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b_[at_ + i])) << (8 * i);
    at_ += 4;
    return static_cast<int32_t>(v);
  }
  std::string Bytes(size_t n) {
    Need(n);
    std::string s(b_.substr(at_, n));
    at_ += n;
    return s;
  }
  bool AtEnd() const { return at_ == b_.size(); }
  [[noreturn]] void Fail(const std::string& what) const {
    throw ReadError(std::string(name_) + ": " + what + " at byte " + std::to_string(at_));
  }

 private:
  void Need(size_t n) const {
    // at_ never passes the size, so the subtraction cannot wrap; at_ + n could for a huge n.
    if (b_.size() - at_ < n) Fail("the file ends inside a record");
  }
  std::string_view b_;
  std::string_view name_;
  size_t at_ = 0;
};

void PutU16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void PutI32(std::string& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

bool RowNames(const WorldMapTable::Row& r, uint16_t map) {
  // Stage 0 rows hold regions, the map number divided by 100; other stages hold full map numbers.
  // Map 1320 is in region 13, but 13005 gives 130 and so misses region 13.
  const uint16_t key = r.Stage == 0 ? static_cast<uint16_t>(map / 100) : map;
  return key >= r.First && key <= r.Last;
}

}  // namespace

// The first entry wins, so an origin appended by Add does not displace an earlier one for the same
// map.
WorldMapPoint WorldMapTable::OriginOf(uint16_t map) const {
  for (const Origin& o : Origins)
    if (o.Map == map) return {o.X0, o.Y0};
  return {};
}

std::optional<WorldMapPoint> WorldMapTable::StagePoint(Set set, uint16_t map, uint8_t stage) const {
  std::optional<WorldMapPoint> hit;
  // The scan runs to the end on purpose of order: the last matching row wins, so a row added from
  // the file overrides a built-in one of the same stage.
  for (const Row& r : Rows[set])
    if (r.Stage == stage && RowNames(r, map)) hit = WorldMapPoint{r.X, r.Y};
  return hit;
}

// A later stage overrides an earlier one. For the own marker's built-in rows, map 1620 gets (671,
// 209) from region 16 at stage 0, and (655, 289) once lastStage reaches 3.
std::optional<WorldMapPoint> WorldMapTable::TablePoint(Set set, uint16_t map, uint8_t lastStage) const {
  std::optional<WorldMapPoint> hit;
  for (uint8_t stage = 0; stage <= lastStage && stage < kStages; ++stage)
    if (const auto p = StagePoint(set, map, stage)) hit = p;
  return hit;
}

WorldMapTable WorldMapTable::Parse(std::string_view bytes, std::string_view fileName) {
  WorldMapCursor c(bytes, fileName);
  if (c.Bytes(kWorldMapMark.size()) != kWorldMapMark) c.Fail("not a world-map file");
  WorldMapTable t;
  // Counts are 16-bit and each record is read before it is stored, so a
  // large count only reads until the file ends.
  for (uint16_t n = c.U16(); n > 0; --n) {
    Origin o;
    o.Map = c.U16();
    o.X0 = c.I32();
    o.Y0 = c.I32();
    t.Origins.push_back(o);
  }
  // The file stores no number of row sets; the size and order of Rows fix the layout, so changing
  // either makes existing files unreadable.
  for (auto& rows : t.Rows) {
    for (uint16_t n = c.U16(); n > 0; --n) {
      Row r;
      r.Stage = c.U8();
      r.First = c.U16();
      r.Last = c.U16();
      r.X = c.I16();
      r.Y = c.I16();
      // TablePoint never looks at such a stage, so the row would be lost silently if it were let
      // in.
      if (r.Stage >= kStages) c.Fail("a table row of stage " + std::to_string(r.Stage));
      // An inverted range could match no map.
      if (r.Last < r.First) c.Fail("a table row whose range ends before it starts");
      rows.push_back(r);
    }
  }
  for (uint16_t n = c.U16(); n > 0; --n) {
    Label l;
    l.X = c.I16();
    l.Y = c.I16();
    l.Colour = c.U16();
    // One length byte comes before the text, so a label holds at most 255 bytes.
    l.Text = c.Bytes(c.U8());
    t.Labels.push_back(std::move(l));
  }
  // Leftover bytes mean the counts and the contents disagree, so the whole file is rejected.
  if (!c.AtEnd()) c.Fail("bytes after the labels");
  return t;
}

std::string WorldMapTable::Serialize() const {
  std::string out(kWorldMapMark);
  PutU16(out, static_cast<uint16_t>(Origins.size()));
  for (const Origin& o : Origins) {
    PutU16(out, o.Map);
    PutI32(out, o.X0);
    PutI32(out, o.Y0);
  }
  for (const auto& rows : Rows) {
    PutU16(out, static_cast<uint16_t>(rows.size()));
    for (const Row& r : rows) {
      out += static_cast<char>(r.Stage);
      PutU16(out, r.First);
      PutU16(out, r.Last);
      // The cast keeps the bit pattern, and I16 turns it back: -222 is written as 0xFF22 and read
      // as -222.
      PutU16(out, static_cast<uint16_t>(r.X));
      PutU16(out, static_cast<uint16_t>(r.Y));
    }
  }
  PutU16(out, static_cast<uint16_t>(Labels.size()));
  for (const Label& l : Labels) {
    PutU16(out, static_cast<uint16_t>(l.X));
    PutU16(out, static_cast<uint16_t>(l.Y));
    PutU16(out, l.Colour);
    // Cut to what the single length byte can express; a longer text would put the reader out of
    // step.
    const std::string text = l.Text.substr(0, 255);
    out += static_cast<char>(text.size());
    out += text;
  }
  return out;
}


namespace {

using GivenRow = WorldMapTable::Row;

// Each region becomes a stage 0 row whose range starts and ends at that region, so one call can
// give several regions the same point.
void AddRegion(std::vector<GivenRow>& rows, std::initializer_list<uint16_t> regions, int16_t x, int16_t y) {
  for (const uint16_t r : regions) rows.push_back({0, r, r, x, y});
}

void AddExact(std::vector<GivenRow>& rows, uint8_t stage, uint16_t first, uint16_t last, int16_t x, int16_t y) {
  rows.push_back({stage, first, last, x, y});
}

// The region table shared by the own marker and the trace point.
void OwnRegions(std::vector<GivenRow>& rows) {
  AddRegion(rows, {11}, 35, 48);
  AddRegion(rows, {12}, 76, 162);
  AddRegion(rows, {13}, 215, 86);
  AddRegion(rows, {14}, 760, 32);
  AddRegion(rows, {15}, 747, 138);
  AddRegion(rows, {16}, 671, 209);
  AddRegion(rows, {17}, 7, 110);
  AddRegion(rows, {19}, 509, 133);
  AddRegion(rows, {21}, 873, 180);
  AddRegion(rows, {22}, 1117, 205);
  AddRegion(rows, {23}, 1036, 63);
  AddRegion(rows, {24}, 1491, 201);
  AddRegion(rows, {25}, 1313, 264);
  AddRegion(rows, {26}, 981, 60);
  AddRegion(rows, {27}, 1109, 128);
  AddRegion(rows, {28}, 1527, 62);
  AddRegion(rows, {31}, 433, 390);
  AddRegion(rows, {32}, 556, 430);
  AddRegion(rows, {33}, 611, 754);
  AddRegion(rows, {34}, 634, 331);
  AddRegion(rows, {35}, 773, 550);
  AddRegion(rows, {36}, 517, 577);
  AddRegion(rows, {37}, 691, 429);
  AddRegion(rows, {38}, 410, 866);
  AddRegion(rows, {41}, 819, 425);
  AddRegion(rows, {42}, 913, 512);
  AddRegion(rows, {43, 48}, 951, 347);
  AddRegion(rows, {44}, 1004, 412);
  AddRegion(rows, {45}, 1138, 493);
  AddRegion(rows, {47}, 945, 460);
  AddRegion(rows, {49}, 748, 800);
  AddRegion(rows, {51}, 229, 24);
  AddRegion(rows, {52}, 1284, 15);
  AddRegion(rows, {61}, 8, 254);
  AddRegion(rows, {62, 63}, 82, 282);
  AddRegion(rows, {64}, 153, 270);
  AddRegion(rows, {71}, 1372, 517);
  AddRegion(rows, {81, 82}, 1463, 780);
}

// The exact tables of the own marker (and the trace point): small maps and
// headquarters, home maps, scattered maps.
void OwnExactRows(std::vector<GivenRow>& rows) {
  AddExact(rows, 1, 8, 8, 1527, 62);
  for (const uint16_t m : {20, 25, 26, 36, 37, 46, 47, 56, 9601, 9606, 9701}) AddExact(rows, 1, m, m, 438, 240);
  // These maps belong to region 18, which OwnRegions does not list, so this row alone places them
  // for the own marker.
  AddExact(rows, 1, 1870, 1889, 1318, 87);
  AddExact(rows, 1, 14101, 14142, -222, 32);
  AddExact(rows, 2, 21000, 21000, 618, 92);
  AddExact(rows, 2, 23001, 23046, 618, 92);
  AddExact(rows, 2, 21009, 21009, 671, -19);
  AddExact(rows, 2, 23901, 23946, 671, -19);
  for (const uint16_t m : {22000, 15934, 15951}) AddExact(rows, 2, m, m, 628, 749);
  AddExact(rows, 3, 15, 15, 655, 289);
  AddExact(rows, 3, 112, 112, 655, 289);
  AddExact(rows, 3, 1618, 1636, 655, 289);
  AddExact(rows, 3, 13000, 13019, 522, 257);
  AddExact(rows, 3, 13160, 13165, 522, 257);
  AddExact(rows, 3, 16001, 16020, -210, 106);
  AddExact(rows, 3, 17397, 17401, 1302, 261);
}

}  // namespace

WorldMapTable WorldMapTable::Given() {
  WorldMapTable t;
  // Each entry is the map, X0 and Y0. The X0 values are multiples of 12816, and negative origins
  // are valid.
  t.Origins = {{1000, 12816, 0},     {2000, 25632, 0},     {3000, 12816, 9600},  {4000, 25632, 9600},
               {5000, 38448, 0},     {6000, 0, 0},         {7000, 38448, 9600},  {8000, 38448, 19200},
               {9000, 12816, -9600}, {9151, 38448, -9600}, {9350, 38448, -19620}, {9351, 12816, 19200},
               {9352, -12816, 0},    {9802, 51264, 0},     {9803, 51264, 9600},  {9804, 51264, 19200}};
  auto& own = t.Rows[WorldMapTable::OwnMarker];
  OwnRegions(own);
  OwnExactRows(own);

  auto& list = t.Rows[WorldMapTable::MarkerList];
  // The list starts from the shared regions but does not take OwnExactRows; its exact rows are
  // added separately below.
  OwnRegions(list);
  // The list's region table differs in a few regions.
  std::erase_if(list, [](const GivenRow& r) { return r.Stage == 0 && (r.First == 17 || r.First == 48 || r.First == 49 || r.First == 63); });
  // Of the four regions just removed, 17 and 49 return with other points, while 48 and 63 stay
  // without a region row in this list.
  AddRegion(list, {17}, 16, 129);
  AddRegion(list, {18}, 522, 257);
  AddRegion(list, {46}, 951, 347);
  AddRegion(list, {49}, 1011, 565);
  AddRegion(list, {90}, 345, 444);
  AddRegion(list, {91}, 271, 209);
  AddRegion(list, {92}, 360, 32);
  AddExact(list, 1, 13000, 13019, 527, 257);
  AddExact(list, 1, 5301, 5306, 1561, 167);
  // Overrides the region row for these maps: 9112 is in region 91 at (271, 209), but stage 2 moves
  // it to (8, 254).
  AddExact(list, 2, 9111, 9115, 8, 254);
  AddExact(list, 2, 9125, 9129, 1016, 565);
  AddExact(list, 2, 9130, 9133, 427, 544);
  AddExact(list, 2, 9135, 9135, 468, -286);
  AddExact(list, 2, 9301, 9302, 296, 300);

  // The trace point's tables hold mostly the own marker's values.
  auto& trace = t.Rows[WorldMapTable::TracePoint];
  // The trace point gets its own copy of the rows, so a file can extend it without touching the
  // own marker.
  OwnRegions(trace);
  OwnExactRows(trace);

  return t;
}

// Appending gives the added rows precedence in StagePoint, while in OriginOf the earlier entries
// keep it. The argument must be a different table, since a vector cannot insert its own range into
// itself.
void WorldMapTable::Add(const WorldMapTable& more) {
  Origins.insert(Origins.end(), more.Origins.begin(), more.Origins.end());
  for (size_t s = 0; s < Rows.size(); ++s) Rows[s].insert(Rows[s].end(), more.Rows[s].begin(), more.Rows[s].end());
  Labels.insert(Labels.end(), more.Labels.begin(), more.Labels.end());
}

void LoadWorldMapTable() {
  // Starts from the built-in rows each time, so loading twice does not double the file's rows.
  // Work is done on a local table: if Parse throws, WorldMapData keeps its former contents.
  WorldMapTable t = WorldMapTable::Given();
  if (const auto bytes = table_file::Read(WorldMapTable::kFileName))
    t.Add(WorldMapTable::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                               table_file::DisplayName(WorldMapTable::kFileName)));
  WorldMapData = std::move(t);
}
