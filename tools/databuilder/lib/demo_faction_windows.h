// The demo's pictures of the player-made faction windows: plain bevelled
// panels and cells under the keys the windows draw (only keys no other demo
// writer made).
#pragma once

#include <vector>

#include "widget_pictures.h"

namespace databuilder {

void AddFactionWindowPictures(std::vector<NamedPicture>& pictures);

}  // namespace databuilder
