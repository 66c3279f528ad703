// The demo's gift, safe-box, cabinet and mercenary windows: the flower
// window "lvr001" with its buttons and phrase list, the sky-lantern window
// "tnd001" with its overlays and arrows, the code and mode-chooser panel
// "add006", the cabinets "home14" and "home15" with "pad020"/"pad021", the
// house stalls "home10" .. "home12", "home19", "home20" with the buy and
// leave buttons "pad015"/"pad016", the
// house picture sheet "home07" (one labelled cell a style); and the world
// texts of a few demo phrases, subjects, wishes and mercenaries.
#pragma once

#include <string>
#include <vector>

#include "tables.h"
#include "widget_pictures.h"

namespace databuilder {

void AddGiftWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);
std::vector<WorldTextEntry> GiftWorldTexts();

}  // namespace databuilder
