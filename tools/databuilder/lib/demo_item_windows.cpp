#include "demo_item_windows.h"

#include <algorithm>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "windows/vrn_kfmanager.h"

namespace databuilder {

namespace {

const uint16_t kItemInk = Rgb(250, 240, 210);
const uint16_t kItemPanel = Rgb(95, 70, 45);
const uint16_t kItemDark = Rgb(50, 38, 26);

void AddMissing(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return q.name == p.name; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

// Replaces a generic picture of the same name (the widget set's plain tab
// strips) with this one.
void AddOrReplace(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return q.name == p.name; };
  out.erase(std::remove_if(out.begin(), out.end(), same), out.end());
  out.push_back(std::move(p));
}

// The inventory frame: a panel with the slot grid, the equipment wells and
// (with the waist pack) the pocket row, all at the window's child places.
NamedPicture InventoryFrame(const char* name, bool waistPack, const LabelPainter& painter) {
  NamedPicture p = Filled(name, 523, 458, 0);
  Bevel(p, 60, 60, 463, 400, kItemPanel, false);
  // The title right of the advanced statistics' first row, which begins at
  // x 82 and ends near 291.
  painter.Draw(p, 340, 70, "物品", kItemInk);
  // Near black under the attack and defence line (red 0xF800, yellow 0xFFE0
  // at x 320 and 387), pale behind the sort button, over whose top the
  // window writes its near-black "s".
  const int32_t lineTop = waistPack ? 314 : 359;
  Bevel(p, 316, lineTop, 460, lineTop + 20, Rgb(18, 16, 14), true);
  const int32_t sortTop = waistPack ? 130 : 143;
  Box(p, 284, sortTop - 4, 304, sortTop + 22, Rgb(240, 236, 224));
  // Pale behind the sun attack and defence (blue 31 at x 82, rows 82 and
  // 110, or 75 and 103 with the waist pack), which vanished on the panel;
  // the white moon values beside them from x 154 keep the dark panel.
  const int32_t sunTop = waistPack ? 75 : 82;
  Box(p, 80, sunTop - 2, 153, sunTop + 46, Rgb(240, 236, 224));
  const int32_t top = waistPack ? 150 : 163;
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t col = 0; col < 5; ++col)
      Bevel(p, 79 + 40 * col, top - 2 + 40 * row, 119 + 40 * col, top + 38 + 40 * row, kItemDark, true);
  const int32_t equip[8][2] = {{322, 129}, {371, 132}, {379, 220}, {325, 249}, {327, 188}, {399, 177}, {398, 260}, {392, 300}};
  for (const auto& e : equip) {
    const int32_t y = waistPack ? e[1] - 35 : e[1];
    Bevel(p, e[0] - 2, y - 2, e[0] + 38, y + 38, kItemDark, true);
  }
  if (waistPack)
    for (int32_t j = 0; j < 7; ++j) Bevel(p, 117 + 40 * j, 333, 157 + 40 * j, 373, kItemDark, true);
  return p;
}

// A 2-frame strip (normal, pressed) with a word centred in each frame.
NamedPicture WordStrip(const std::string& name, int32_t w, int32_t h, const std::string& word,
                       const LabelPainter& painter) {
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, f == 0 ? kItemPanel : kItemDark, f == 1);
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kItemInk);
  }
  return p;
}

// A 2-frame arrow button: up, down, left or right.
NamedPicture ArrowStrip(const char* name, int32_t w, int32_t h, int direction) {
  NamedPicture b = Filled(name, 2 * w, h, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(b, f * w, 0, f * w + w, h, kItemPanel, f == 1);
    const int32_t cx = f * w + w / 2, cy = h / 2;
    for (int32_t i = 0; i < 4; ++i) {
      switch (direction) {
        case 0: Box(b, cx - i, cy - 2 + i, cx + i + 1, cy - 1 + i, kItemInk); break;
        case 1: Box(b, cx - i, cy + 2 - i, cx + i + 1, cy + 3 - i, kItemInk); break;
        case 2: Box(b, cx - 2 + i, cy - i, cx - 1 + i, cy + i + 1, kItemInk); break;
        default: Box(b, cx + 2 - i, cy - i, cx + 3 - i, cy + i + 1, kItemInk); break;
      }
    }
  }
  return b;
}

void AddItemWindowParts(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  AddMissing(out, InventoryFrame("frm004", false, painter));
  AddMissing(out, InventoryFrame("Nfrm004", true, painter));
  // The inventory pages' tabs in both scripts (the bank's storage window
  // always takes the first set): their words read the same in both.
  const char* const tabWords[4] = {"武器", "防具", "其他", "原料"};
  for (int i = 0; i < 4; ++i)
    for (const char* suffix : {"", "s"})
      AddOrReplace(out, WordStrip("tab00" + std::to_string(i + 1) + suffix, 56, 20, tabWords[i], painter));
  AddMissing(out, WordStrip("btn176", 36, 36, "袋", painter));
  // The pop-up: a dark panel with a well for the big picture.
  NamedPicture pop = Filled("add014", 316, 288, Rgb(25, 30, 45));
  Bevel(pop, 0, 0, 316, 288, Rgb(25, 30, 45), false);
  Bevel(pop, 26, 26, 150, 150, Rgb(15, 18, 28), true);
  AddMissing(out, std::move(pop));
  // The martial-arts window: its frame, and per category a page titled with
  // the category's name.
  const auto page = [&painter](const std::string& name, const std::string& title) {
    NamedPicture p = Filled(name, 523, 458, 0);
    Bevel(p, 80, 60, 463, 400, kItemPanel, false);
    Bevel(p, 120, 96, 440, 390, Rgb(215, 200, 165), true);
    painter.Draw(p, 240, 70, "武功", kItemInk);
    if (!title.empty()) painter.DrawCentred(p, Rect{186, 100, 380, 120}, title, Rgb(90, 20, 20));
    return p;
  };
  AddMissing(out, page("frm002s", ""));
  const char* const pages[17] = {"wug001", "wug002", "wug003", "wug004", "wug005", "wug009", "wug010", "wug011", "wug012",
                                 "wug013", "wug015", "wug006", "wug007", "wug008", "wug014", "wug009", "wug036"};
  const char* const cards[17] = {"wug021s", "wug022s", "wug023s", "wug024s", "wug025s", "wug029s",
                                 "wug030s", "wug031s", "wug032s", "wug033s", "wug035s", "wug026s",
                                 "wug027s", "wug028s", "wug034s", "wuspec",  "wuonly"};
  for (size_t c = 0; c < 17; ++c) {
    // Category 15 shares the inner arts' page; its own title is on its card.
    if (c != 15) AddMissing(out, page(pages[c], ArtCategoryNames[c]));
    const std::string name = ArtCategoryNames[c];
    AddMissing(out, WordStrip(cards[c], 24, 24, name.substr(0, 2), painter));
  }
  AddMissing(out, ArrowStrip("arr003", 24, 16, 0));
  AddMissing(out, ArrowStrip("arr004", 24, 16, 1));
  AddMissing(out, ArrowStrip("arr201", 36, 20, 2));
  AddMissing(out, ArrowStrip("arr202", 36, 20, 3));
  AddMissing(out, ArrowStrip("arr005", 12, 12, 0));
  AddMissing(out, ArrowStrip("arr006", 12, 12, 1));
  NamedPicture tick = Filled("wug041", 10, 10, 0);
  for (int32_t i = 0; i < 4; ++i) Box(tick, 1 + i, 4 + i, 2 + i, 6 + i, Rgb(200, 20, 20));
  for (int32_t i = 0; i < 5; ++i) Box(tick, 5 + i, 6 - i, 6 + i, 8 - i, Rgb(200, 20, 20));
  AddMissing(out, std::move(tick));
}

}  // namespace

void AddItemWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddItemWindowParts(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddItemWindowParts(pictures, LabelPainter(glyphs));
  }
}

}  // namespace databuilder
