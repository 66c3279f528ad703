/*
 * Encodes the flash-picture table and makes the demo's pictures that go with it.
 * SingleFlashPicFile lays each entry into a fixed-size record; WriteDemoGroundDressing draws a
 * ring animation, stores it in an archive, and writes a table whose one entry names that archive
 * and picture. A generated JPEG becomes the scene background. The seed command reuses the same
 * encoder for a small sample table.
 */
#include "flash_pics.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "ground_map.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "tables.h"
#include "widget_pictures.h"
#include "platform/record_bytes.h"

namespace fs = std::filesystem;

namespace databuilder {

namespace {

// Writes a length byte and then the text, so a field takes room + 1 bytes. The check comes before
// any write: a longer text would run into the next field of the record.
void PutText(std::vector<uint8_t>& out, size_t at, const std::string& text, size_t room) {
  if (text.size() > room) throw std::invalid_argument("flash picture text too long: " + text);
  out[at] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

}  // namespace

std::vector<uint8_t> SingleFlashPicFile(const std::vector<FlashPicEntry>& entries) {
  constexpr size_t kRecord = 283;
  std::vector<uint8_t> out(4 + entries.size() * kRecord, 0);
  recbytes::PutI32(&out[0], static_cast<int32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const FlashPicEntry& e = entries[i];
    // The offsets below are relative to r and fill the record exactly: the last field starts at
    // 154 and takes 1 + 128 bytes, which ends at 283.
    const size_t r = 4 + i * kRecord;
    recbytes::PutI32(&out[r], e.Key);
    out[r + 4] = e.Enabled;
    PutText(out, r + 5, e.Archive, 50);
    PutText(out, r + 56, e.Entry, 50);
    out[r + 107] = e.Kind;
    // Bytes 108 to 113 are not written and keep the zeros the buffer was created with.
    recbytes::PutU16(&out[r + 114], e.LoopStart);
    recbytes::PutU16(&out[r + 116], e.IntervalMs);
    out[r + 118] = e.SizeSource;
    recbytes::PutI32(&out[r + 119], e.FrameWidth);
    recbytes::PutI32(&out[r + 123], e.FrameHeight);
    out[r + 127] = e.Anchor;
    recbytes::PutI32(&out[r + 128], e.OffsetX);
    recbytes::PutI32(&out[r + 132], e.OffsetY);
    out[r + 136] = e.OverrideMode2;
    recbytes::PutI32(&out[r + 137], e.OverrideX2);
    recbytes::PutI32(&out[r + 141], e.OverrideY2);
    out[r + 145] = e.OverrideMode0;
    recbytes::PutI32(&out[r + 146], e.OverrideX0);
    recbytes::PutI32(&out[r + 150], e.OverrideY0);
    PutText(out, r + 154, e.Name, 128);
  }
  return out;
}

std::vector<uint8_t> SceneBackgroundJpeg(int32_t width, int32_t height) {
  std::vector<uint8_t> bgr(static_cast<size_t>(width) * height * 3);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      uint8_t* p = &bgr[(static_cast<size_t>(y) * width + x) * 3];
      const bool line = x % 64 == 0 || y % 64 == 0;
      // Runs from 0 at the top to 199 at the bottom of a 700-pixel picture, which takes blue from
      // 230 to 31, green from 150 to 199 and red from 80 to 179.
      const int shade = height > 0 ? 200 * y / height : 0;
      p[0] = static_cast<uint8_t>(line ? 40 : 230 - shade);  // blue
      p[1] = static_cast<uint8_t>(line ? 40 : 150 + shade / 4);
      p[2] = static_cast<uint8_t>(line ? 40 : 80 + shade / 2);
    }
  }
  return EncodeJpeg(width, height, 3, bgr, 90);
}

void WriteDemoGroundDressing(const fs::path& dir) {
  // A golden ring of four frames side by side, 48 x 48 each.
  std::vector<uint8_t> idx(static_cast<size_t>(192) * 48, 0);
  for (int32_t f = 0; f < 4; ++f)
    for (int32_t y = 0; y < 48; ++y)
      for (int32_t x = 0; x < 48; ++x) {
        const int dx = x - 24, dy = y - 24, r2 = dx * dx + dy * dy;
        // The inner radius grows 8, 11, 14, 17 over the frames. The band is a fixed 60 in squared
        // distance, so the ring gets thinner as it widens, from about 3 pixels to under 2, and
        // stays inside its 48-pixel frame.
        const int inner = (8 + 3 * f) * (8 + 3 * f);
        if (r2 >= inner && r2 < inner + 60) idx[static_cast<size_t>(y) * 192 + f * 48 + x] = 1;
      }
  MrgWriter effects;
  effects.Add("Ring", PalettePicEntry(192, 48, 48, 48, {0, Rgb(120, 100, 20)}, idx));
  WriteGameArchive(dir, "pic\\FlashPic.mrg", effects);
  // The values go by position in FlashPicEntry, so a field added in the middle shifts them: 120 is
  // IntervalMs, 2 is Anchor and -40 is OffsetY. Archive and entry name must match the archive
  // written just above.
  WriteTableFile(dir, "dat\\SingleFlashPic.dat",
                 SingleFlashPicFile({{1, 1, "pic\\FlashPic.mrg", "Ring", 1, 0, 120, 0, 0, 0, 2, 0, -40,
                                      0, 0, 0, 0, 0, 0, "金环"}}));
  MrgWriter backgrounds;
  backgrounds.Add("DemoBG", SceneBackgroundJpeg(1000, 700));
  WriteGameArchive(dir, "pic\\SceneBG.mrg", backgrounds);  // beside the other pictures: one "pic" folder
}

void WriteFlashPicSeeds(const fs::path& dir) {
  fs::create_directories(dir);
  // One enabled and one disabled record of different kinds, 4 + 2 * 283 = 570 bytes; the fields
  // not named keep their defaults.
  const auto bytes = SingleFlashPicFile(
      {{.Key = 1, .Enabled = 1, .Archive = "pic\\FlashPic.mrg", .Entry = "Ring", .Name = {}},
       {.Key = 2, .Enabled = 0, .Archive = "x.mrg", .Entry = "y", .Kind = 2, .Name = {}}});
  std::ofstream(dir / "two_records", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Command FlashSeedsCommand() {
  return {"flash-seeds", "flash-seeds DIR  (seeds of the flash-picture table fuzz target)", [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder flash-seeds DIR\n", stderr);
              return 2;
            }
            WriteFlashPicSeeds(argv[0]);
            return 0;
          }};
}

}  // namespace databuilder
