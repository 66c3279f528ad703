// The demo's pictures of the NPC shop window, drawn with the demo glyphs:
// the frame "buy001"/"buy001s" (737 x 408, with the wells of the three grids
// at the window's cell places, the scroll tracks and the words "商店",
// "身上物品", "商品", "购物篮", "总价", "金钱"), the tabs "Buy004"/"Buy004s"
// ("买入") and "Buy005"/"Buy005s" ("卖出"), the trade button "Buy002"
// ("交易") and the clear button "Buy003" ("清除"). Names the list already
// holds are left alone.
#pragma once

#include <string>
#include <vector>

#include "widget_pictures.h"

namespace databuilder {

void AddShopWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
