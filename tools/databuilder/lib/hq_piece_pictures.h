// The demo's pictures of the headquarters' pieces (the part pictures
// 600 + t of templates 1..162 in pic\KComMrg3.Mrg): each drawn as what its
// group in the hall, outer or altar lists names, from shaded blocks on its
// cell: beds with their quilts and pillows, cabinets, tables on legs,
// chairs with backs, carpets, hanging scrolls, screens, banners, vases,
// candlesticks, walls, towers, gates, pillars, weapon racks and traps; the
// guardian statues' places a stone plinth (their templates stand as the
// beasts' figures instead, pictures 1001..1008); templates no list names a
// plain crate. 98 pixels wide (centred on the cell) and as high as the
// piece, colour 0 around it.
#pragma once

#include <cstdint>
#include <vector>

namespace databuilder {

struct HqPiecePicture {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint16_t> Pixels;  // RGB565, row by row; 0 is transparent
};

// The picture of template t (1..162).
HqPiecePicture HqPiecePictureOf(int32_t t);

}  // namespace databuilder
