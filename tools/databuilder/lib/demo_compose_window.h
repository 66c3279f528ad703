// The demo's pictures of the composing window, drawn with the demo glyphs:
// the buttons "ivt003"/"ivt003s" ("确定"), "ato001"/"ato001s" ("自动") and
// "ivt004"/"ivt004s" ("取消"), 48 x 20 in two frames. The window stands on
// the list panel "Get003" that it shares with the bank's and the option
// lists (the bank's pictures). Names the list already holds in any case
// are left alone.
#pragma once

#include <string>
#include <vector>

#include "widget_pictures.h"

namespace databuilder {

void AddComposeWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
