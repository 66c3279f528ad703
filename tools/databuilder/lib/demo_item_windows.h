// The demo's pictures of the inventory window, the item pop-up and the
// martial-arts window, drawn with the demo glyphs: "frm004"/"Nfrm004" the
// inventory frame without and with the waist-pack row, the four tabs in both
// scripts, "tab001".."tab004" and "tab001s".."tab004s", labelled "武器",
// "防具", "其他", "原料" (they replace the widget set's plain strips), the
// bag button "btn176", the pop-up's "add014", the martial-arts frame
// "frm002s", its page pictures (one per category, titled with the category's
// name), its cards (2-frame strips with the category's first character),
// arrows and the tick "wug041". Other names the list already holds are left
// alone.
#pragma once

#include <string>
#include <vector>

#include "widget_pictures.h"

namespace databuilder {

void AddItemWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
