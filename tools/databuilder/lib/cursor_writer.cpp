/*
 * Builds cursor files as byte vectors and writes the game's set of them to disk. WedgeCursor draws
 * a picture, CurFile turns it into a still cursor, and AniFile wraps one such file per frame into
 * an animation. WriteGameCursors runs this path for each name in the list and picks the format by
 * the extension.
 */
#include "cursor_writer.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "le_bytes.h"

namespace databuilder {

namespace {

// Reads exactly four characters, so shorter tags carry their own padding, as "seq " does.
void PutTag(std::vector<uint8_t>& o, const char* tag) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(tag[i]));
}
// The size field counts the body without the pad byte: a 5-byte body is stored as size 5 followed
// by 6 bytes. RIFF chunks start on even offsets, so without the pad a reader would lose the next
// chunk.
void PutChunk(std::vector<uint8_t>& o, const char* tag, const std::vector<uint8_t>& body) {
  PutTag(o, tag);
  PutU32(o, static_cast<uint32_t>(body.size()));
  o.insert(o.end(), body.begin(), body.end());
  if (body.size() & 1) o.push_back(0);
}

}  // namespace

// Pixels outside the wedge stay 0 and so transparent. At size 32 the wedge fills rows 0 to 20 and
// widens by a pixel every two rows, to 11 pixels in row 20. The hot spot keeps its default 0,0,
// which is the tip.
CursorPicture WedgeCursor(uint32_t argb, int32_t size) {
  CursorPicture p;
  p.width = p.height = size;
  p.pixels.assign(static_cast<size_t>(size) * size, 0);
  for (int32_t y = 0; y < size * 2 / 3; ++y)
    for (int32_t x = 0; x <= y / 2; ++x) p.pixels[static_cast<size_t>(y) * size + x] = argb;
  return p;
}

std::vector<uint8_t> CurFile(const CursorPicture& p) {
  // The signs are tested before the cast, and the count must match because the loops below index
  // the pixels unchecked.
  if (p.width <= 0 || p.height <= 0 || p.pixels.size() != static_cast<size_t>(p.width) * p.height)
    throw std::invalid_argument("cursor picture size does not match its pixels");
  // One bit per pixel, with rows rounded up to 4 bytes: width 32 gives 4, width 33 gives 8.
  const uint32_t maskStride = ((static_cast<uint32_t>(p.width) + 31) / 32) * 4;
  std::vector<uint8_t> dib;
  PutU32(dib, 40);
  PutU32(dib, static_cast<uint32_t>(p.width));
  // The height is doubled because it counts the colour rows and the mask rows together.
  PutU32(dib, static_cast<uint32_t>(p.height * 2));
  PutU16(dib, 1);
  PutU16(dib, 32);
  // These six zero fields bring the header to the 40 bytes stated at its start.
  for (int i = 0; i < 6; ++i) PutU32(dib, 0);
  // Bitmap rows are stored bottom first, while the picture holds its top row first.
  for (int32_t y = p.height - 1; y >= 0; --y)
    for (int32_t x = 0; x < p.width; ++x) PutU32(dib, p.pixels[static_cast<size_t>(y) * p.width + x]);
  for (int32_t y = p.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskStride, 0);
    // A set bit marks a transparent pixel, the leftmost in the highest bit: x = 10 sets 0x20 in
    // byte 1.
    for (int32_t x = 0; x < p.width; ++x)
      if ((p.pixels[static_cast<size_t>(y) * p.width + x] >> 24) == 0) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    dib.insert(dib.end(), row.begin(), row.end());
  }
  std::vector<uint8_t> out;
  PutU16(out, 0);
  PutU16(out, 2);
  PutU16(out, 1);
  // The directory has one byte for each side, and 0 stands for 256.
  out.push_back(static_cast<uint8_t>(p.width >= 256 ? 0 : p.width));
  out.push_back(static_cast<uint8_t>(p.height >= 256 ? 0 : p.height));
  out.push_back(0);
  out.push_back(0);
  // In a type 2 directory these two fields hold the hot spot.
  PutU16(out, static_cast<uint32_t>(p.hotX));
  PutU16(out, static_cast<uint32_t>(p.hotY));
  PutU32(out, static_cast<uint32_t>(dib.size()));
  // The bitmap starts after the 6-byte header and one 16-byte entry.
  PutU32(out, 22);
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

std::vector<uint8_t> AniFile(const std::vector<CursorPicture>& frames, uint32_t rateJiffies,
                             const std::vector<uint32_t>& rates, const std::vector<uint32_t>& sequence) {
  // Steps count what is played, not what is stored: 2 frames with the sequence 0, 1, 0 make 3
  // steps.
  const uint32_t steps = static_cast<uint32_t>(sequence.empty() ? frames.size() : sequence.size());
  std::vector<uint8_t> anih;
  PutU32(anih, 36);
  PutU32(anih, static_cast<uint32_t>(frames.size()));
  PutU32(anih, steps);
  PutU32(anih, 0);
  PutU32(anih, 0);
  PutU32(anih, 0);
  PutU32(anih, 0);
  PutU32(anih, rateJiffies);
  PutU32(anih, 1 | (sequence.empty() ? 0 : 2));  // icon frames; a sequence follows
  std::vector<uint8_t> body;
  PutTag(body, "ACON");
  PutChunk(body, "anih", anih);
  if (!rates.empty()) {
    std::vector<uint8_t> r;
    for (uint32_t v : rates) PutU32(r, v);
    PutChunk(body, "rate", r);
  }
  if (!sequence.empty()) {
    std::vector<uint8_t> s;
    for (uint32_t v : sequence) PutU32(s, v);
    PutChunk(body, "seq ", s);
  }
  std::vector<uint8_t> list;
  PutTag(list, "fram");
  // Each frame is a complete .cur file, so a picture that CurFile rejects stops the whole
  // animation with its exception.
  for (const auto& f : frames) PutChunk(list, "icon", CurFile(f));
  PutChunk(body, "LIST", list);
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  // The size covers "ACON" and the chunks but not the 8 bytes of tag and size before them.
  PutU32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The position in this list sets the colour in WriteGameCursors, so inserting a name changes the
// colours after it.
std::vector<std::string> GameCursorNames() {
  return {"18_02.ani", "38_02.ani", "22_02.ani", "19_02.ani", "21_02.ani", "24_02.ani", "25_02.ani",
          "26_02.ani", "41_01.ani", "38_01.cur", "40_02.ani", "47_01.ani", "49_01.ani", "29_02.ani",
          "28_02.ani", "30_02.ani", "31_02.ani", "32_02.ani", "33_02.ani", "34_02.ani", "35_02.ani",
          "36_02.ani", "37_02.ani", "39_02.ani", "45_01.ani", "44_01.ani", "42_02.ani", "42_01.ani",
          "43_01.ani", "14_04.ani", "14_03.ani", "14_02.ani", "08_02.cur", "08_04.ani", "08_03.ani",
          "01_02.cur", "01_04.ani", "01_03.ani", "12_01.cur", "12_04.ani", "12_02.ani", "15_01.cur",
          "15_02.ani", "16_01.cur", "16_02.ani", "04_01.cur", "04_02.ani", "02_01.cur", "02_02.ani",
          "10_01.cur", "10_02.ani", "06_02.cur", "03_02.ani", "09_02.ani", "46_01.ani"};
}

void WriteGameCursors(const std::filesystem::path& folder) {
  const auto dir = folder / "cursor";
  std::filesystem::create_directories(dir);
  uint32_t hue = 0;
  auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream f(dir / name, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Tested after the write, so a file that could not be opened is caught here too.
    if (!f) throw std::runtime_error("cannot write " + (dir / name).string());
  };
  for (const auto& name : GameCursorNames()) {
    // The masks wrap each channel within its byte: the first name gets 0xFF4080C0, the seventh
    // 0xFF1EBEC0.
    const uint32_t a = 0xFF000000u | ((0x40 + 37 * hue) & 0xFF) << 16 | ((0x80 + 53 * hue) & 0xFF) << 8 | 0xC0;
    const uint32_t b = 0xFFFFFFFFu;
    ++hue;
    if (name.ends_with(".cur")) {
      write("cur" + name, CurFile(WedgeCursor(a)));
    } else {
      // A jiffy is 1/60 second, so the colour and white swap every sixth of a second.
      write("cur" + name, AniFile({WedgeCursor(a), WedgeCursor(b)}, 10));
    }
  }
}

Command CursorsCommand() {
  return {"cursors", "cursors OUTDIR  (the cursor folder: every .cur and .ani shape the client loads)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder cursors OUTDIR\n", stderr);
              return 2;
            }
            WriteGameCursors(argv[0]);
            return 0;
          }};
}

}  // namespace databuilder
