#include "demo_shop_window.h"

#include <algorithm>

#include "demo_labels.h"
#include "glyph_writer.h"

namespace databuilder {

namespace {

const uint16_t kShopInk = Rgb(250, 240, 210);
const uint16_t kShopPanel = Rgb(80, 62, 40);
const uint16_t kShopWell = Rgb(40, 30, 20);
const uint16_t kShopTrack = Rgb(60, 50, 35);

void AddShopPicture(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return q.name == p.name; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

// The frame: the two 5 x 4 grids, the 2 x 6 basket and the scroll tracks at
// the window's child places, each titled.
NamedPicture ShopFrame(const char* name, const LabelPainter& painter) {
  NamedPicture p = Filled(name, 737, 408, 0);
  Bevel(p, 40, 30, 700, 380, kShopPanel, false);
  painter.Draw(p, 60, 40, "商店", kShopInk);
  painter.Draw(p, 72, 106, "身上物品", kShopInk);
  painter.Draw(p, 320, 106, "商品", kShopInk);
  painter.Draw(p, 300, 76, "总价", kShopInk);
  painter.Draw(p, 110, 326, "金钱", kShopInk);
  painter.Draw(p, 600, 48, "购物篮", kShopInk);
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      Bevel(p, 70 + 40 * c, 126 + 40 * r, 110 + 40 * c, 166 + 40 * r, kShopWell, true);
      Bevel(p, 318 + 40 * c, 126 + 40 * r, 358 + 40 * c, 166 + 40 * r, kShopWell, true);
    }
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < 2; ++c) Bevel(p, 570 + 40 * c, 69 + 40 * r, 610 + 40 * c, 109 + 40 * r, kShopWell, true);
  Bevel(p, 276, 149, 294, 268, kShopTrack, true);
  Bevel(p, 524, 149, 542, 268, kShopTrack, true);
  Bevel(p, 150, 320, 258, 342, kShopWell, true);
  Bevel(p, 339, 70, 447, 92, kShopWell, true);
  return p;
}

// A 2-frame strip (normal, pressed) with a word centred in each frame.
NamedPicture ShopWordStrip(const std::string& name, const std::string& word, const LabelPainter& painter) {
  constexpr int32_t w = 56, h = 30;
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, f == 0 ? kShopPanel : kShopWell, f == 1);
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kShopInk);
  }
  return p;
}

void AddShopAll(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  AddShopPicture(out, ShopFrame("buy001", painter));
  AddShopPicture(out, ShopFrame("buy001s", painter));
  for (const char* n : {"Buy004", "Buy004s"}) AddShopPicture(out, ShopWordStrip(n, "买入", painter));
  for (const char* n : {"Buy005", "Buy005s"}) AddShopPicture(out, ShopWordStrip(n, "卖出", painter));
  // The shop's trade and clear buttons are the pictures that the proposal,
  // the lantern quiz, the stall and the wedding windows answer with too:
  // their words fit every one of them.
  AddShopPicture(out, ShopWordStrip("Buy002", "确定", painter));
  AddShopPicture(out, ShopWordStrip("Buy003", "取消", painter));
}

}  // namespace

void AddShopWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddShopAll(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddShopAll(pictures, LabelPainter(glyphs));
  }
}

}  // namespace databuilder
