#include "demo_command_bar.h"

#include <set>
#include <string_view>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "windows/command_tables.h"

namespace databuilder {

namespace {

constexpr uint16_t kFace = Rgb(70, 60, 45);
constexpr uint16_t kLight = Rgb(230, 215, 170);
constexpr uint16_t kWell = Rgb(40, 34, 26);

// At most `bytes` bytes of a GBK text, never half a character.
std::string_view FirstBytes(std::string_view gbk, size_t bytes) {
  size_t i = 0;
  while (i < gbk.size()) {
    const size_t step = (static_cast<uint8_t>(gbk[i]) & 0x80) != 0 ? 2 : 1;
    if (i + step > bytes) break;
    i += step;
  }
  return gbk.substr(0, i);
}

NamedPicture BarPanel(const char* name, int32_t w, int32_t h, uint16_t face) {
  NamedPicture p = Filled(name, w, h, face);
  Bevel(p, 0, 0, w, h, face, false);
  return p;
}

// A 36x36 two-frame command picture with up to two lines of its hint.
NamedPicture CommandPicture(const char* name, std::string_view hint, const LabelPainter& painter, uint16_t tint) {
  NamedPicture p = Filled(name, 72, 36, 0);
  const std::string_view line1 = FirstBytes(hint, 4);
  const std::string_view line2 = FirstBytes(hint.substr(line1.size()), 4);
  for (int32_t f = 0; f < 2; ++f) {
    Bevel(p, f * 36, 0, f * 36 + 36, 36, tint, f == 1);
    painter.DrawCentred(p, Rect{f * 36 + f, 2 + f, f * 36 + 36 + f, 18 + f}, line1, 0xFFFF);
    painter.DrawCentred(p, Rect{f * 36 + f, 18 + f, f * 36 + 36 + f, 34 + f}, line2, 0xFFFF);
  }
  return p;
}

NamedPicture WordButton(const char* name, int32_t w, int32_t h, std::string_view word, const LabelPainter& painter,
                        uint16_t face) {
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int32_t f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, face, f == 1);
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, f == 1 ? Rgb(255, 240, 120) : 0xFFFF);
  }
  return p;
}

void AddCommandBarParts(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  // The bar: a frame with the tab row and the button area sunk in.
  NamedPicture bar = BarPanel("frm001", 523, 458, kFace);
  Box(bar, 70, 60, 460, 360, Rgb(55, 47, 35));
  Bevel(bar, 80, 172, 400, 340, kWell, true);
  painter.Draw(bar, 90, 75, "指令", kLight);
  out.push_back(std::move(bar));
  const uint16_t tabTints[6] = {Rgb(60, 110, 160), Rgb(160, 70, 60), Rgb(90, 130, 70),
                                Rgb(170, 120, 50), Rgb(110, 80, 150), Rgb(80, 100, 110)};
  std::set<std::string> done;
  for (int32_t tab = 1; tab <= command_tables::kTabs; ++tab) {
    const size_t t = static_cast<size_t>(tab - 1);
    const char* word = command_tables::kTabWords[t];
    out.push_back(WordButton(command_tables::kTabPictures[t], 56, 20, word, painter, tabTints[t]));
    out.push_back(WordButton(command_tables::kTabPicturesSimplified[t], 56, 20, word, painter, tabTints[t]));
    int32_t count = 0;
    const command_tables::Entry* entries = command_tables::TabEntries(tab, count);
    for (int32_t p = 0; p < count; ++p) {
      const command_tables::Entry& e = entries[p];
      if (e.picture == nullptr || !done.insert(e.picture).second) continue;
      out.push_back(CommandPicture(e.picture, e.hint, painter, tabTints[t]));
    }
  }

  // The dialogue: portrait box, name line, text area and answer area.
  NamedPicture talk = BarPanel("tlk002", 591, 339, Rgb(50, 45, 60));
  Bevel(talk, 48, 56, 172, 180, kWell, true);
  Box(talk, 200, 40, 560, 220, Rgb(40, 36, 50));
  Box(talk, 200, 226, 525, 330, Rgb(36, 32, 46));
  out.push_back(std::move(talk));
  NamedPicture arrow = Filled("arr202", 72, 20, 0);
  for (int32_t f = 0; f < 2; ++f) {
    Bevel(arrow, f * 36, 0, f * 36 + 36, 20, Rgb(90, 80, 110), f == 1);
    for (int32_t i = 0; i < 5; ++i) Box(arrow, f * 36 + 14 + i, 5 + i, f * 36 + 15 + i, 15 - i, kLight);
  }
  out.push_back(std::move(arrow));

  // The jail list, the appearance chooser and the list backgrounds.
  NamedPicture jail = BarPanel("add011", 260, 300, Rgb(45, 50, 60));
  Box(jail, 8, 76, 228, 292, Rgb(35, 38, 48));
  out.push_back(std::move(jail));
  NamedPicture chooser = BarPanel("cfc001", 410, 476, Rgb(60, 50, 40));
  Bevel(chooser, 60, 138, 190, 268, kWell, true);
  Bevel(chooser, 220, 110, 350, 268, kWell, true);
  painter.Draw(chooser, 95, 262, "脸型", kLight);
  painter.Draw(chooser, 262, 294, "发型", kLight);
  out.push_back(std::move(chooser));
  // The stall style chooser's ten carpets, each named with its number.
  for (int32_t n = 1; n <= 10; ++n) {
    const std::string name = "Venda" + std::to_string(n);
    NamedPicture carpet = BarPanel(name.c_str(), 120, 100, Rgb(90 + 15 * n, 40, 160 - 10 * n));
    Bevel(carpet, 8, 8, 112, 92, Rgb(200, 170, 90), true);
    painter.Draw(carpet, 36, 42, "地毯" + std::to_string(n), kLight);
    out.push_back(std::move(carpet));
  }
  out.push_back(WordButton("Saf001", 56, 30, "确定", painter, Rgb(60, 120, 60)));
  out.push_back(WordButton("Saf002", 56, 30, "取消", painter, Rgb(130, 60, 50)));
  out.push_back(BarPanel("cwugon2", 260, 350, Rgb(225, 215, 185)));
  out.push_back(BarPanel("cwugon1", 274, 184, Rgb(225, 215, 185)));
  NamedPicture store = BarPanel("get003", 411, 368, Rgb(50, 45, 40));
  Box(store, 30, 55, 350, 345, Rgb(35, 32, 28));
  out.push_back(std::move(store));
  NamedPicture coins = BarPanel("lote02", 263, 312, Rgb(230, 220, 160));
  Box(coins, 20, 50, 243, 52, Rgb(150, 120, 80));
  out.push_back(std::move(coins));
  out.push_back(BarPanel("add007", 254, 300, Rgb(225, 215, 185)));

  // Portraits: a face in a frame, one colour each.
  const uint16_t skins[3] = {Rgb(220, 180, 140), Rgb(200, 160, 120), Rgb(230, 200, 170)};
  for (int32_t i = 0; i < 3; ++i) {
    NamedPicture s = BarPanel(("s" + std::to_string(i + 1)).c_str(), 120, 120, Rgb(60, 70, 90));
    Box(s, 35, 20, 85, 80, skins[i]);
    Box(s, 25, 80, 95, 120, Rgb(90 + 40 * i, 60, 50));
    Box(s, 48, 45, 54, 50, kWell);
    Box(s, 66, 45, 72, 50, kWell);
    out.push_back(std::move(s));
  }
}

}  // namespace

void AddCommandBarPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddCommandBarParts(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddCommandBarParts(pictures, LabelPainter(glyphs));
  }
}

}  // namespace databuilder
