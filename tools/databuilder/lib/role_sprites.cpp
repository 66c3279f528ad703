#include "role_sprites.h"
#include "le_bytes.h"

#include <cstdio>
#include <map>
#include <stdexcept>

#include "demo_sprites.h"
#include "lzss_encoder.h"
#include "platform/record_bytes.h"

namespace databuilder {


std::vector<uint8_t> BuildRolePaletteFile(const std::vector<RolePalette>& records) {
  std::vector<uint8_t> out;
  for (const RolePalette& r : records) {
    if (r.name.size() > 6) throw std::invalid_argument("palette names hold at most 6 characters");
    out.push_back(static_cast<uint8_t>(r.name.size()));
    for (size_t i = 0; i < 6; ++i) out.push_back(i < r.name.size() ? static_cast<uint8_t>(r.name[i]) : 0);
    for (const Palette256& p : r.colours)
      for (uint16_t c : p) PutU16(out, c);
  }
  return out;
}

std::vector<uint8_t> BuildSpriteFrameEntry(const Palette256& palette, const std::vector<SpriteFrame>& frames) {
  std::vector<uint8_t> out;
  PutI32(out, static_cast<int32_t>(frames.size()));
  for (uint16_t c : palette) PutU16(out, c);
  std::vector<uint8_t> packed;
  std::vector<uint8_t> records;
  // Directions often repeat a frame: each distinct picture is packed once.
  std::map<std::vector<uint8_t>, std::vector<uint8_t>> packedOnce;
  for (const SpriteFrame& f : frames) {
    if (f.indexes.size() != static_cast<size_t>(f.width) * f.height)
      throw std::invalid_argument("a frame holds width x height indexes");
    auto [it, fresh] = packedOnce.try_emplace(f.indexes);
    if (fresh) it->second = LzssEncode(f.indexes, false);
    const std::vector<uint8_t>& block = it->second;
    packed.insert(packed.end(), block.begin(), block.end());
    PutU16(records, static_cast<uint16_t>(f.x));
    PutU16(records, static_cast<uint16_t>(f.y));
    PutU16(records, f.width);
    PutU16(records, f.height);
    PutI32(records, static_cast<int32_t>(packed.size()));
  }
  out.insert(out.end(), records.begin(), records.end());
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

std::vector<uint8_t> WithEntryPalette(std::vector<uint8_t> entry, const Palette256& palette) {
  if (entry.size() < 4 + 2 * palette.size()) throw std::invalid_argument("an entry holds its count and palette");
  for (size_t c = 0; c < palette.size(); ++c) {
    entry[4 + 2 * c] = static_cast<uint8_t>(palette[c] & 0xFF);
    entry[5 + 2 * c] = static_cast<uint8_t>(palette[c] >> 8);
  }
  return entry;
}

std::vector<uint8_t> BuildSpritePlacementFile(const std::vector<SpritePlacement::Row>& rows) {
  std::vector<uint8_t> out;
  PutI32(out, static_cast<int32_t>(rows.size()));
  for (const SpritePlacement::Row& r : rows) {
    PutI32(out, r.Id);
    out.push_back(r.TableNo);
    out.push_back(r.Directions);
    out.push_back(r.Actions);
    out.push_back(0);
    PutU16(out, static_cast<uint16_t>(r.Dx));
    PutU16(out, static_cast<uint16_t>(r.Dy));
  }
  return out;
}

namespace {
constexpr uint8_t kAll = 0xFF;
constexpr uint8_t kWalkAndAttack = (1u << 2) | (1u << 3);  // actions 2 and 3
}  // namespace

std::vector<SpritePlacement::Row> KnownSpritePlacementRows() {
  using P = SpritePlacement;
  auto row = [](int32_t id, P::Table t, int dx, int dy, uint8_t dirs = kAll, uint8_t acts = kAll) {
    return P::Row{id, t, dirs, acts, static_cast<int16_t>(dx), static_cast<int16_t>(dy)};
  };
  std::vector<P::Row> rows = {
      // The complete draw at full size.
      row(10052, P::kFullSize, 0, -10), row(10524, P::kFullSize, 0, -20), row(10525, P::kFullSize, 0, -20),
      row(10540, P::kFullSize, 0, 30), row(10594, P::kFullSize, 0, 40), row(10595, P::kFullSize, 0, 40),
      row(10683, P::kFullSize, 0, -80), row(10685, P::kFullSize, 0, -80), row(10698, P::kFullSize, 25, -33),
      row(10716, P::kFullSize, -47, -115), row(10778, P::kFullSize, 10, 0, 0x1F),  // not facing 5..7
      row(20609, P::kFullSize, 0, 70), row(41114, P::kFullSize, 0, -80), row(41116, P::kFullSize, 0, -160),
      row(44092, P::kFullSize, 0, -30), row(44095, P::kFullSize, 0, -30), row(44096, P::kFullSize, 0, -60),
      // The complete draw at 3/4 size.
      row(10052, P::kSmallSize, 0, -10), row(10524, P::kSmallSize, 0, -20), row(10525, P::kSmallSize, 0, -20),
      row(10775, P::kSmallSize, 0, -10), row(10777, P::kSmallSize, 0, -10),
      // Static objects.
      row(41025, P::kStaticObjects, 40, 0), row(41026, P::kStaticObjects, 67, 5),
      row(41040, P::kStaticObjects, 15, -38), row(41093, P::kStaticObjects, 18, 20),
      row(41180, P::kStaticObjects, -18, -26), row(41181, P::kStaticObjects, -18, -26),
      row(41200, P::kStaticObjects, 0, -40),
      // Placed scenery, by action.
      row(41056, P::kPlacedScenery, 6, -34, kAll, kWalkAndAttack),
      row(41056, P::kPlacedScenery, -44, -95, kAll, static_cast<uint8_t>(~kWalkAndAttack)),
      row(41051, P::kPlacedScenery, 2, -10, kAll, kWalkAndAttack),
      row(41051, P::kPlacedScenery, -45, -13, kAll, static_cast<uint8_t>(~kWalkAndAttack)),
      row(41391, P::kPlacedScenery, -165, -240, kAll, 1u << 1),
      row(41391, P::kPlacedScenery, -105, -220, kAll, static_cast<uint8_t>(~(1u << 1))),
      row(44031, P::kPlacedScenery, -30, -80), row(44036, P::kPlacedScenery, -30, -80),
      row(44041, P::kPlacedScenery, -30, -80),
      // Sprites with shadow frames of their own.
      row(20500, P::kShadowFrames, 0, 33), row(20501, P::kShadowFrames, 0, 56), row(20502, P::kShadowFrames, 0, 25),
  };
  return rows;
}

Command SpritesCommand() {
  return {"sprites", "sprites OUTDIR  (role palettes, figure and sprite archives, and dat\\SpritePlace.dat)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder sprites OUTDIR\n", stderr);
              return 2;
            }
            WriteDemoSprites(argv[0]);
            return 0;
          }};
}

}  // namespace databuilder
