// The demo's firework and cash-gift pictures (pic\menu.mrg), drawn here:
// the spark sheets of the bursts (20 columns of a spark's life by 13 rows),
// the burst flash, the map firework strips of kinds 1..5 (16 frames, the
// last one burnt out), the text firework's spark cells (12 colour rows of 4
// frames) and the falling gifts' strips (5 frames) with the three-fortune
// picture.
#pragma once

#include <vector>

#include "widget_pictures.h"

namespace databuilder {

void AddFireworkPictures(std::vector<NamedPicture>& pictures);

}  // namespace databuilder
