// The campfire pictures of the demo, in pic\ItemNpc1.mrg: the fires
// "bfire" (four 96 x 96 frames side by side), "mfire" and "sfire" (four
// 96 x 48 frames), and the food on the grill "gempty", "gother", "gfish",
// "gchick", "gpig" (six 144 x 144 frames side by side).
#pragma once

#include "mrg_writer.h"

namespace databuilder {

void AddDemoCampfirePictures(MrgWriter& archive);

}  // namespace databuilder
