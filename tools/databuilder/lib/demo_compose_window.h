// The demo's pictures of the composing window, drawn with the demo glyphs:
// the frame "Get003" (400 x 360, with the wells of the product list and of
// the requirement list and the words "合成", "产品", "需要"), and the
// buttons "ivt003"/"ivt003s" ("合成"), "ato001"/"ato001s" ("自动") and
// "ivt004"/"ivt004s" ("关闭"), 48 x 20 in two frames. Names the list already
// holds in any case ("get003" of the store) are left alone.
#pragma once

#include <string>
#include <vector>

#include "widget_pictures.h"

namespace databuilder {

void AddComposeWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
