/*
 * Paints the ticket office pictures and builds the table of station, line and stop names.
 * AddCartWindowPictures picks a glyph source, PatternGlyphSource when no font file is given and
 * FreeType otherwise, and AddAllCartPictures appends the finished pictures to the caller's list.
 * CartWorldTexts is independent of that path and takes its stop order from cart_lines::Stops.
 */
#include "demo_cart_windows.h"

#include "demo_labels.h"
#include "glyph_writer.h"
#include "windows/mir_cart_lines.h"

namespace databuilder {

namespace {

constexpr uint16_t kCartFace = Rgb(95, 70, 45);
constexpr uint16_t kCartWell = Rgb(40, 30, 20);

// Indexed by station id minus one, so the order is fixed: id 1 is entry 0 and id 19 is entry 18.
constexpr const char* kStations[19] = {"京城站", "洛阳站", "开封站", "长安站", "成都站", "大理站", "桂林站",
                                       "苏州站", "杭州站", "扬州站", "泉州站", "襄阳站", "太原站", "主港",
                                       "东瀛港", "南洋港", "北市站", "西市站", "南市站"};
constexpr const char* kLines[6] = {"一环线", "一环线逆行", "二环线", "二环线逆行", "南洋航线", "东瀛航线"};
// The timetable's run titles of lines 1 and 2.
constexpr const char* kShortLines[2] = {"一环", "一环逆"};

// Both button states sit side by side in one picture, so a width of 97 gives 194 pixels.
NamedPicture CartWordButton(const char* name, int32_t w, int32_t h, const char* word, const LabelPainter& painter) {
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int32_t f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, kCartFace, f == 1);
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, f == 1 ? Rgb(255, 240, 120) : 0xFFFF);
  }
  return p;
}

void AddAllCartPictures(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  for (const char* name : {"ctg001", "ctg001s"}) {
    NamedPicture office = Filled(name, 738, 351, kCartFace);
    Bevel(office, 0, 0, 738, 351, kCartFace, false);
    painter.DrawCentred(office, Rect{0, 12, 738, 30}, "车船售票处", Rgb(255, 230, 120));
    // The caption field, the three choice wells and the summary and fare.
    Bevel(office, 284, 66, 451, 88, kCartWell, true);
    for (const int32_t x : {70, 294, 505}) Bevel(office, x, 148, x + 160, 173, kCartWell, true);
    painter.Draw(office, 70, 126, "路线", 0xFFFF);
    painter.Draw(office, 294, 126, "讫站", 0xFFFF);
    painter.Draw(office, 505, 126, "人数", 0xFFFF);
    painter.Draw(office, 230, 216, "票价", 0xFFFF);
    Bevel(office, 294, 212, 450, 234, kCartWell, true);
    Bevel(office, 284, 244, 600, 266, kCartWell, true);
    out.push_back(std::move(office));
  }
  NamedPicture pop = Filled("Ctg002", 129, 151, Rgb(230, 220, 190));
  Bevel(pop, 0, 0, 129, 151, Rgb(230, 220, 190), false);
  out.push_back(std::move(pop));
  NamedPicture drop = Filled("Ctg003", 50, 25, 0);
  for (int32_t f = 0; f < 2; ++f) {
    Bevel(drop, f * 25, 0, f * 25 + 25, 25, kCartFace, f == 1);
    // Row i is 2i + 1 pixels wide and lies i rows above the tip, which makes a downward arrow: 11
    // pixels at y 11, one at y 16. The second frame moves it one pixel right and down. The writes
    // go straight to the pixel array, so 50 must match the picture's width.
    for (int32_t i = 0; i < 6; ++i)
      for (int32_t j = -i; j <= i; ++j) drop.pixels[static_cast<size_t>((16 - i + f) * 50 + f * 25 + 12 + j + f)] = 0xFFFF;
  }
  out.push_back(std::move(drop));
  out.push_back(CartWordButton("Ctg004", 97, 30, "购买", painter));
  out.push_back(CartWordButton("Ctg005", 97, 30, "取消", painter));
}

}  // namespace

void AddCartWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddAllCartPictures(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddAllCartPictures(pictures, LabelPainter(glyphs));
  }
}

std::vector<WorldTextEntry> CartWorldTexts() {
  std::vector<WorldTextEntry> out;
  for (int i = 0; i < 19; ++i) out.push_back({"StationNames", i, kStations[i]});
  for (int line = 1; line <= 6; ++line) {
    out.push_back({"LineNames", line - 1, kLines[line - 1]});
    if (line <= 2) out.push_back({"CartLineShortNames", line - 1, kShortLines[line - 1]});
    // Stops are station ids counted from 1, while p is the position along the line; a stop with id
    // 14 takes kStations[13].
    const auto& stops = cart_lines::Stops(line);
    for (size_t p = 0; p < stops.size(); ++p)
      out.push_back({"LineStopNames" + std::to_string(line), static_cast<int>(p), kStations[stops[p] - 1]});
  }
  return out;
}

}  // namespace databuilder
