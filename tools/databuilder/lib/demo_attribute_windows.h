// The demo's pictures of the two attribute windows, drawn with the demo
// glyphs: the frame "inf007" (titled "属性", with the portrait well and the
// page area), the health maps "inf001" (hurt, labelled "受伤"), "inf002"
// (unwell, "不适"), "inf003" (healthy, "健康") and "inf008" ("自宫"), the
// wandering figures "inf004", "inf005", "inf006", "inf009" (two 12 x 12
// step frames side by side) and the special-point button "lottery3" (three
// 11 x 11 frames: normal, pressed, disabled) and the portraits of the first
// head, "hbd101" and "hgd101". Names the list already holds are left alone.
#pragma once

#include <string>
#include <vector>

#include "widget_pictures.h"

namespace databuilder {

void AddAttributeWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
