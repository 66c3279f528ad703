#include "windows/world_map_table.h"

#include <algorithm>

#include "platform/errors.h"
#include "res/table_file.h"

WorldMapTable WorldMapData;

namespace {

constexpr std::string_view kWorldMapMark = "QZWM";

class WorldMapCursor {
 public:
  WorldMapCursor(std::string_view bytes, std::string_view name) : b_(bytes), name_(name) {}
  uint8_t U8() {
    Need(1);
    return static_cast<uint8_t>(b_[at_++]);
  }
  uint16_t U16() {
    Need(2);
    const auto v = static_cast<uint16_t>(static_cast<uint8_t>(b_[at_]) | static_cast<uint8_t>(b_[at_ + 1]) << 8);
    at_ += 2;
    return v;
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() {
    Need(4);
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
  const uint16_t key = r.Stage == 0 ? static_cast<uint16_t>(map / 100) : map;
  return key >= r.First && key <= r.Last;
}

}  // namespace

WorldMapPoint WorldMapTable::OriginOf(uint16_t map) const {
  for (const Origin& o : Origins)
    if (o.Map == map) return {o.X0, o.Y0};
  return {};
}

std::optional<WorldMapPoint> WorldMapTable::StagePoint(Set set, uint16_t map, uint8_t stage) const {
  std::optional<WorldMapPoint> hit;
  for (const Row& r : Rows[set])
    if (r.Stage == stage && RowNames(r, map)) hit = WorldMapPoint{r.X, r.Y};
  return hit;
}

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
  for (auto& rows : t.Rows) {
    for (uint16_t n = c.U16(); n > 0; --n) {
      Row r;
      r.Stage = c.U8();
      r.First = c.U16();
      r.Last = c.U16();
      r.X = c.I16();
      r.Y = c.I16();
      if (r.Stage >= kStages) c.Fail("a table row of stage " + std::to_string(r.Stage));
      if (r.Last < r.First) c.Fail("a table row whose range ends before it starts");
      rows.push_back(r);
    }
  }
  for (uint16_t n = c.U16(); n > 0; --n) {
    Label l;
    l.X = c.I16();
    l.Y = c.I16();
    l.Colour = c.U16();
    l.Text = c.Bytes(c.U8());
    t.Labels.push_back(std::move(l));
  }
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
      PutU16(out, static_cast<uint16_t>(r.X));
      PutU16(out, static_cast<uint16_t>(r.Y));
    }
  }
  PutU16(out, static_cast<uint16_t>(Labels.size()));
  for (const Label& l : Labels) {
    PutU16(out, static_cast<uint16_t>(l.X));
    PutU16(out, static_cast<uint16_t>(l.Y));
    PutU16(out, l.Colour);
    const std::string text = l.Text.substr(0, 255);
    out += static_cast<char>(text.size());
    out += text;
  }
  return out;
}

void LoadWorldMapTable() {
  const auto bytes = table_file::Read(WorldMapTable::kFileName);
  if (!bytes) {
    WorldMapData = WorldMapTable();
    return;
  }
  WorldMapData = WorldMapTable::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                      table_file::DisplayName(WorldMapTable::kFileName));
}
