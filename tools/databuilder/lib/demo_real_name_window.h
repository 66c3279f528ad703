// The demo's pictures of the real-name registration window, drawn with the
// demo glyphs: the panel "add002" (254 x 240, with the wells of the two
// editors), the editor back "cwugon26" and the buttons "m9_001" ("重填")
// and "m9_002" ("确定"). Names the list already holds are left alone.
#pragma once

#include <string>
#include <vector>

#include "widget_pictures.h"

namespace databuilder {

void AddRealNameWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
