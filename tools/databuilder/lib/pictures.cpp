/*
 * Turns pixel arrays into the byte records stored as archive entries: plain and interface pictures
 * with raw RGB565 pixels, palette pictures with packed rows, and JPEGs made in memory with
 * libjpeg. Palette pictures pass from PalettePicEntry through PackRows to RawPalettePicEntry,
 * which lays out the bytes. The encoders share no state and return their bytes; only the three
 * commands at the end touch the disk, each drawing a test pattern, encoding it and writing one
 * file.
 */
#include "pictures.h"
#include "le_bytes.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace databuilder {

namespace {

// A failed open leaves the stream in a failed state that the write does not clear, so the one
// check after it covers both.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path);
}

// Base 0 accepts "0xF800" as well as decimal, and reads a leading 0 as octal, so "010" is 8. Both
// bounds are inclusive, and trailing characters are refused.
int ParseInt(const char* text, int lo, int hi, const char* what) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 0);
  if (!end || *end || v < lo || v > hi) throw std::runtime_error(std::string("bad ") + what);
  return static_cast<int>(v);
}

// A test pattern of RGB565 colours: red across, green down, blue diagonal.
uint16_t Pattern565(int x, int y, int w, int h) {
  // Dividing by w - 1 lets the last column reach the full 31; a picture one pixel wide would
  // divide by zero, hence the test. Green does the same with 63 down the rows.
  const int r = w > 1 ? x * 31 / (w - 1) : 0;
  const int g = h > 1 ? y * 63 / (h - 1) : 0;
  const int b = (x + y) & 31;
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

}  // namespace

// The record holds no pixel count, so pixels has to hold exactly width * height values. A 36x36
// icon takes 8 + 2592 = 2600 bytes.
std::vector<uint8_t> PlainPicEntry(int32_t width, int32_t height,
                                   const std::vector<uint16_t>& pixels) {
  std::vector<uint8_t> out;
  PutI32(out, width);
  PutI32(out, height);
  for (uint16_t p : pixels) PutU16(out, p);
  return out;
}

// A negative byteCount means the real size, 48000 for 200x120 pixels. Any other value is stored as
// given, even if it disagrees with the pixels that follow.
std::vector<uint8_t> MenuPicEntry(int32_t width, int32_t height,
                                  const std::vector<uint16_t>& pixels, int64_t byteCount) {
  std::vector<uint8_t> out;
  PutI32(out, width);
  PutI32(out, height);
  PutI32(out, static_cast<int32_t>(byteCount >= 0 ? byteCount
                                                    : static_cast<int64_t>(pixels.size()) * 2));
  for (uint16_t p : pixels) PutU16(out, p);
  return out;
}

// Each row is a series of pairs, run length 1..255 and value, optionally ended by a 0 and the rest
// of the row unpacked. The row 5 5 5 7 becomes 3 5 0 7. Rows have no end mark, so a reader needs
// the width, and runs must not cross into the next row.
std::vector<uint8_t> PackRows(const std::vector<uint8_t>& indexes, int32_t width, int32_t height) {
  std::vector<uint8_t> out;
  // best[c]: the fewest bytes that encode the row from column c on; run[c]:
  // the length of the run of equal bytes from c, at most 255, taken from the
  // run at c + 1 so that wide plain rows cost one pass.
  std::vector<int> best(static_cast<size_t>(width) + 1, 0);
  std::vector<int> run(static_cast<size_t>(width), 0);
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* p = indexes.data() + static_cast<size_t>(row) * width;
    best[width] = 0;
    // Goes from right to left because both tables at c build on entries further right. The tables
    // are reused between rows, but every entry read here was already set for this row.
    for (int32_t c = width - 1; c >= 0; --c) {
      const int n = c + 1 < width && p[c + 1] == p[c] ? std::min(255, run[c + 1] + 1) : 1;
      run[c] = n;
      // Either a 0 and all remaining bytes, or one pair and the best encoding after the run. In 5
      // 5 5 7, column 0 compares 1 + 4 with 2 + 2 and takes the run.
      best[c] = std::min(1 + (width - c), 2 + best[c + n]);
    }
    int32_t c = 0;
    while (c < width) {
      // The choice is not stored but recognised by its cost; on a tie the unpacked rest wins and
      // ends the row.
      if (best[c] == 1 + (width - c)) {
        out.push_back(0);
        out.insert(out.end(), p + c, p + width);
        break;
      }
      out.push_back(static_cast<uint8_t>(run[c]));
      out.push_back(p[c]);
      // The cap of 255 splits long runs: 300 equal bytes become a run of 255 and one of 45, four
      // bytes in all.
      c += run[c];
    }
  }
  return out;
}

// Writes both lengths as given instead of taking them from the vectors, so the caller answers for
// their agreement. paletteBytes counts bytes, not colours: 34 for 17 colours.
std::vector<uint8_t> RawPalettePicEntry(int32_t width, int32_t height, int32_t hotX, int32_t hotY,
                                        int32_t paletteBytes, const std::vector<uint8_t>& palette,
                                        int32_t packedBytes, const std::vector<uint8_t>& packed) {
  std::vector<uint8_t> out;
  PutI32(out, width);
  PutI32(out, height);
  PutI32(out, hotX);
  PutI32(out, hotY);
  PutI32(out, paletteBytes);
  out.insert(out.end(), palette.begin(), palette.end());
  PutI32(out, packedBytes);
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

std::vector<uint8_t> PalettePicEntry(int32_t width, int32_t height, int32_t hotX, int32_t hotY,
                                     const std::vector<uint16_t>& palette,
                                     const std::vector<uint8_t>& indexes) {
  // An index is one byte, so more colours could not be addressed. The indexes have to number width
  // * height, each below the palette's size.
  if (palette.size() > 256) throw std::runtime_error("more than 256 palette colours");
  std::vector<uint8_t> pal;
  for (uint16_t c : palette) PutU16(pal, c);
  const std::vector<uint8_t> packed = PackRows(indexes, width, height);
  return RawPalettePicEntry(width, height, hotX, hotY, static_cast<int32_t>(pal.size()), pal,
                            static_cast<int32_t>(packed.size()), packed);
}

std::vector<uint8_t> EncodeJpeg(int32_t width, int32_t height, int components,
                                const std::vector<uint8_t>& pixels, int quality,
                                bool progressive) {
  if (components != 1 && components != 3 && components != 4) {
    throw std::runtime_error("JPEG needs 1, 3 or 4 components");
  }
  // libjpeg gets bare row pointers and cannot notice a short buffer, so the size is checked here,
  // where an exception is still possible: the standard error handler set below ends the process on
  // a fatal error.
  if (pixels.size() < static_cast<size_t>(width) * height * components) {
    throw std::runtime_error("too few JPEG pixels");
  }
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  // With mem null the library allocates the buffer itself and may move it as it grows; mem and
  // memSize are final only after jpeg_finish_compress.
  jpeg_mem_dest(&cinfo, &mem, &memSize);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_EXT_BGR : JCS_CMYK;
  // Picks its settings from in_color_space, so that has to be set before; quality and progression
  // come after, or the defaults would overwrite them.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  const size_t stride = static_cast<size_t>(width) * components;
  while (cinfo.next_scanline < cinfo.image_height) {
    // The cast only satisfies the library's non-const row type; the compressor reads the row and
    // does not change it.
    JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  // Copied before the buffer is released. jpeg_destroy_compress does not free it, so the free
  // below is needed.
  std::vector<uint8_t> out(mem, mem + memSize);
  jpeg_destroy_compress(&cinfo);
  std::free(mem);
  return out;
}

Command PlainPicCommand() {
  return {"plainpic", "plainpic OUT WIDTH HEIGHT [RGB565]  plain picture record (pattern or one colour)",
          [](int argc, char** argv) {
            if (argc < 3) throw std::runtime_error("usage: plainpic OUT WIDTH HEIGHT [RGB565]");
            const int w = ParseInt(argv[1], 0, 4096, "width");
            const int h = ParseInt(argv[2], 0, 4096, "height");
            // -1 stands for no colour given and cannot clash with an argument, whose range starts
            // at 0.
            const int colour = argc > 3 ? ParseInt(argv[3], 0, 0xFFFF, "colour") : -1;
            std::vector<uint16_t> px(static_cast<size_t>(w) * h);
            for (int y = 0; y < h; ++y) {
              for (int x = 0; x < w; ++x) {
                px[static_cast<size_t>(y) * w + x] =
                    colour >= 0 ? static_cast<uint16_t>(colour) : Pattern565(x, y, w, h);
              }
            }
            WriteFile(argv[0], PlainPicEntry(w, h, px));
            return 0;
          }};
}

Command PalettePicCommand() {
  return {"palettepic", "palettepic OUT WIDTH HEIGHT  palette picture record (disc on key colour)",
          [](int argc, char** argv) {
            if (argc < 3) throw std::runtime_error("usage: palettepic OUT WIDTH HEIGHT");
            const int w = ParseInt(argv[1], 0, 4096, "width");
            const int h = ParseInt(argv[2], 0, 4096, "height");
            // Index 0 is the key colour around a disc shaded in 16 rings.
            std::vector<uint16_t> palette(17, 0);
            // Sixteen steps from dark to bright with no blue: red runs over 1, 3 .. 31 and green
            // over 3, 7 .. 63.
            for (int i = 1; i <= 16; ++i) palette[i] = static_cast<uint16_t>((i * 2 - 1) << 11 | (i * 4 - 1) << 5);
            std::vector<uint8_t> idx(static_cast<size_t>(w) * h, 0);
            // The radius is at least 1 because its square is a divisor below; a 1x1 picture still
            // gets its one disc pixel.
            const int cx = w / 2, cy = h / 2, rad = std::max(1, std::min(w, h) / 2);
            for (int y = 0; y < h; ++y) {
              for (int x = 0; x < w; ++x) {
                const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                // Gives 16 at the centre and 1 at the rim, never the key index 0 inside the disc.
                // With radius 32, a squared distance of 512 gives 16 - 8 = 8.
                if (d2 < rad * rad) idx[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(16 - d2 * 16 / (rad * rad));
              }
            }
            WriteFile(argv[0], PalettePicEntry(w, h, -cx, -h, palette, idx));
            return 0;
          }};
}

Command JpegCommand() {
  return {"jpeg", "jpeg OUT WIDTH HEIGHT [grey]  JPEG entry with a colour pattern",
          [](int argc, char** argv) {
            if (argc < 3) throw std::runtime_error("usage: jpeg OUT WIDTH HEIGHT [grey]");
            // Sizes start at 1, unlike in the two commands above: the pattern divides by them and
            // libjpeg refuses an empty image.
            const int w = ParseInt(argv[1], 1, 8192, "width");
            const int h = ParseInt(argv[2], 1, 8192, "height");
            const int comps = argc > 3 && std::string(argv[3]) == "grey" ? 1 : 3;
            std::vector<uint8_t> px(static_cast<size_t>(w) * h * comps);
            for (int y = 0; y < h; ++y) {
              for (int x = 0; x < w; ++x) {
                uint8_t* p = px.data() + (static_cast<size_t>(y) * w + x) * comps;
                if (comps == 1) {
                  p[0] = static_cast<uint8_t>((x + y) * 255 / (w + h));
                } else {
                  // Blue rises to the right, green rises downwards and red falls to the right, in
                  // the byte order EncodeJpeg expects. Dividing by w rather than w - 1 keeps a
                  // width of 1 valid, at the cost of stopping just short of 255.
                  p[0] = static_cast<uint8_t>(x * 255 / w);
                  p[1] = static_cast<uint8_t>(y * 255 / h);
                  p[2] = static_cast<uint8_t>(255 - x * 255 / w);
                }
              }
            }
            WriteFile(argv[0], EncodeJpeg(w, h, comps, px));
            return 0;
          }};
}

}  // namespace databuilder
