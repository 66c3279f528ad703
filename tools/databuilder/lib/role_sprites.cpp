/*
 * Serialises role palettes and sprite frame entries, and can recolour a finished entry in place of
 * building it again. An entry is laid out as frame count, palette, frame records, then packed
 * pictures; WithEntryPalette relies on exactly the positions BuildSpriteFrameEntry gives the first
 * two parts.
 */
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
    // The name is padded to 6 bytes so that records keep one size: 7 + 6 x 512 = 3,079 bytes.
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
    // The cache saves packing time, not space: a repeated picture's block is still appended again
    // below for each frame.
    auto [it, fresh] = packedOnce.try_emplace(f.indexes);
    if (fresh) it->second = LzssEncode(f.indexes, false);
    const std::vector<uint8_t>& block = it->second;
    packed.insert(packed.end(), block.begin(), block.end());
    PutU16(records, static_cast<uint16_t>(f.x));
    PutU16(records, static_cast<uint16_t>(f.y));
    PutU16(records, f.width);
    PutU16(records, f.height);
    // This is where the frame's block ends, counted from the start of the packed data: blocks of
    // 10 and 14 bytes give 10 and 24. It must be taken after the block is appended.
    PutI32(records, static_cast<int32_t>(packed.size()));
  }
  out.insert(out.end(), records.begin(), records.end());
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

std::vector<uint8_t> WithEntryPalette(std::vector<uint8_t> entry, const Palette256& palette) {
  // The count takes 4 bytes and the palette 512, so an entry has at least 516.
  if (entry.size() < 4 + 2 * palette.size()) throw std::invalid_argument("an entry holds its count and palette");
  for (size_t c = 0; c < palette.size(); ++c) {
    // Low byte first, starting behind the 4-byte count.
    entry[4 + 2 * c] = static_cast<uint8_t>(palette[c] & 0xFF);
    entry[5 + 2 * c] = static_cast<uint8_t>(palette[c] >> 8);
  }
  return entry;
}

Command SpritesCommand() {
  return {"sprites", "sprites OUTDIR  (role palettes, figure and sprite archives)",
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
