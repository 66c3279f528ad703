// Writers of the picture records kept inside archive entries: plain RGB565
// pictures, palette pictures with packed rows, and JPEG files.
#pragma once

#include <cstdint>
#include <vector>

#include "databuilder.h"

namespace databuilder {

// int32 width, int32 height, then the pixels row by row (little-endian).
std::vector<uint8_t> PlainPicEntry(int32_t width, int32_t height,
                                   const std::vector<uint16_t>& pixels);

// An interface picture record: int32 width, int32 height, int32 byte count
// (width x height x 2), then the pixels. byteCount overrides the count field,
// for records outside the format.
std::vector<uint8_t> MenuPicEntry(int32_t width, int32_t height,
                                  const std::vector<uint16_t>& pixels, int64_t byteCount = -1);

// Packs width x height index bytes, row by row: runs (count byte, index byte)
// where they pay, and a 0 count byte followed by the rest of the row where
// literal bytes are shorter. A row that ends on a run has no end byte.
std::vector<uint8_t> PackRows(const std::vector<uint8_t>& indexes, int32_t width, int32_t height);

// A palette picture record. packed defaults to PackRows of the indexes.
std::vector<uint8_t> PalettePicEntry(int32_t width, int32_t height, int32_t hotX, int32_t hotY,
                                     const std::vector<uint16_t>& palette,
                                     const std::vector<uint8_t>& indexes);
// The same with the raw fields as given, for records outside the format.
std::vector<uint8_t> RawPalettePicEntry(int32_t width, int32_t height, int32_t hotX, int32_t hotY,
                                        int32_t paletteBytes, const std::vector<uint8_t>& palette,
                                        int32_t packedBytes, const std::vector<uint8_t>& packed);

// A baseline JPEG of width x height pixels. components is 1 (grey bytes), 3
// (blue, green, red bytes) or 4 (CMYK bytes); pixels are packed rows.
// progressive writes several scans instead of one.
std::vector<uint8_t> EncodeJpeg(int32_t width, int32_t height, int components,
                                const std::vector<uint8_t>& pixels, int quality = 95,
                                bool progressive = false);

// The tool's commands for these formats.
Command PlainPicCommand();
Command PalettePicCommand();
Command JpegCommand();

}  // namespace databuilder
