// The demo's pictures of the chat windows: "add005" the channel settings
// window's 238x210 background, "add016" the channel pop-up's 90x170 list
// and "org009" the name menu's 105x109 panel. Their words are drawn by the
// client over them.
#pragma once

#include <vector>

#include "widget_pictures.h"

namespace databuilder {

void AddChatPictures(std::vector<NamedPicture>& pictures);

}  // namespace databuilder
