#include "demo_labels.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "text/code_tables.h"
#include "text/glyph_files.h"

namespace databuilder {

namespace {

constexpr uint16_t kDarkInk = Rgb(60, 30, 10);
constexpr uint16_t kLightInk = Rgb(250, 240, 210);
constexpr uint16_t kNumberBox = Rgb(240, 230, 200);

Rect At(int32_t x, int32_t y, int32_t w, int32_t h) { return Rect{x, y, x + w, y + h}; }

uint16_t PixelAt(const NamedPicture& p, int32_t x, int32_t y) {
  return p.pixels[static_cast<size_t>(y) * p.width + x];
}

NamedPicture* Find(std::vector<NamedPicture>& pictures, std::string_view name) {
  for (auto& p : pictures)
    if (p.name == name) return &p;
  return nullptr;
}

// Every picture of the list whose name is one of the names (both variants of
// a window).
template <class F>
void ForEach(std::vector<NamedPicture>& pictures, std::initializer_list<const char*> names, F paint) {
  for (const char* name : names)
    if (NamedPicture* p = Find(pictures, name)) paint(*p);
}

// A title in the band at the top of a panel (y 10..34 of the panels the
// writers make): the band's studs are painted over behind the words.
void Title(const LabelPainter& painter, NamedPicture& p, std::string_view text) {
  const int32_t w = LabelPainter::Width(text);
  const int32_t x = (p.width - w) / 2;
  const uint16_t band = PixelAt(p, 12, 12);
  Box(p, x - 6, 12, x + w + 6, 32, band);
  painter.Draw(p, x, 15, text, kLightInk);
}

// A text that ends 12 pixels left of a well (an editor's sunken box), centred
// on the well's height.
void LeftOf(const LabelPainter& painter, NamedPicture& p, const Rect& well, std::string_view text) {
  const int32_t x = well.left - 12 - LabelPainter::Width(text);
  painter.Draw(p, x, well.top + (well.bottom - well.top - LabelPainter::kCellHeight) / 2, text, kDarkInk);
}

// Light inside of a well, so that the dark numbers the client writes there
// can be read.
void LightWell(NamedPicture& p, const Rect& well) {
  Bevel(p, well.left - 3, well.top - 3, well.right + 3, well.bottom + 3, kNumberBox, true);
}

// The words of a button strip: each frame's face is cleared of its mark and
// carries the words, one pixel lower and to the right when pressed (frame 1).
void ButtonWords(const LabelPainter& painter, NamedPicture& p, int32_t frameWidth, std::string_view text) {
  for (int32_t f = 0; f * frameWidth < p.width; ++f) {
    const int32_t x0 = f * frameWidth;
    Box(p, x0 + 2, 2, x0 + frameWidth - 2, p.height - 2, PixelAt(p, x0 + 3, 3));
    const int32_t shift = f == 1 ? 1 : 0;
    painter.DrawCentred(p, At(x0 + shift, shift, frameWidth, p.height), text, f == 2 ? Rgb(200, 200, 200) : kLightInk);
  }
}

// A dialog panel after the shared dialogs' layout: their text starts
// textTop pixels below the top (24), so the title band ends above it, a row
// of the face between; the buttons stand at their place plus the 8-pixel
// border, each in a sunken well.
NamedPicture DialogPanel(const LabelPainter& painter, std::string name, int32_t w, int32_t h,
                         std::string_view title, const std::vector<Rect>& wells, int32_t textTop = 24,
                         uint16_t face = Rgb(200, 180, 140)) {
  NamedPicture p = Filled(std::move(name), w, h, face);
  Bevel(p, 0, 0, w, h, face, false);
  // The band holds the 16-pixel title with a row above and below it.
  const int32_t bandTop = std::min(3, textTop - 18), bandEnd = std::min(21, textTop - 1);
  Box(p, 4, bandTop, w - 4, bandEnd, Rgb(120, 60, 30));
  painter.Draw(p, (w - LabelPainter::Width(title)) / 2, bandTop + 1, title, kLightInk);
  for (const Rect& r : wells) Bevel(p, r.left + 5, r.top + 5, r.right + 11, r.bottom + 11, Rgb(60, 50, 40), true);
  return p;
}

// A 2-frame button strip with words, 48x20 a frame.
NamedPicture WordButton(const LabelPainter& painter, std::string name, uint16_t face, uint16_t pressed,
                        std::string_view text) {
  NamedPicture b = Filled(std::move(name), 96, 20, 0);
  Bevel(b, 0, 0, 48, 20, face, false);
  Bevel(b, 48, 0, 96, 20, pressed, true);
  ButtonWords(painter, b, 48, text);
  return b;
}

void AddIfMissing(std::vector<NamedPicture>& pictures, NamedPicture p) {
  if (Find(pictures, p.name) == nullptr) pictures.push_back(std::move(p));
}

void LabelLogin(const LabelPainter& painter, std::vector<NamedPicture>& pictures, bool simplified) {
  const char* s = simplified ? "s" : "";
  ForEach(pictures, {simplified ? "log010s" : "log010"}, [&](NamedPicture& p) {
    Title(painter, p, "账号登录");
    for (const PlacedLabel& l : LoginWindowLabels()) painter.Draw(p, l.x, l.y, l.text, l.ink);
  });
  // The login button's picture is the OK button of other windows too (the
  // logout study, the skill book, the dark code, the lotto's and the draw's
  // confirmations), and the logout study shows the traditional one in either
  // script: it says what fits them all, in letters that read in both scripts.
  const struct {
    std::string name;
    const char* words;
  } buttons[] = {{std::string("log011") + s, simplified ? "确定" : "OK"}, {std::string("log012") + s, "重置"},
                 {std::string("log013") + s, "离开"}};
  for (const auto& b : buttons)
    if (NamedPicture* p = Find(pictures, b.name)) ButtonWords(painter, *p, 48, b.words);
}

void LabelSecondPassword(const LabelPainter& painter, std::vector<NamedPicture>& pictures, bool simplified) {
  ForEach(pictures, {simplified ? "xchgpss" : "xchgps"}, [&](NamedPicture& p) {
    Title(painter, p, "设定新密码与二级密码");
    const char* fields[4] = {"新密码", "再输新密码", "二级密码", "再输二级密码"};
    for (int32_t i = 0; i < 4; ++i) LeftOf(painter, p, At(260, 95 + 60 * i, 146, 26), fields[i]);
    const std::string_view hint = "密码与二级密码均为6至10个字符";
    painter.Draw(p, (p.width - LabelPainter::Width(hint)) / 2, 95 + 60 * 4, hint, kDarkInk);
  });
  const struct {
    const char* names[2];
    const char* words;
  } errors[] = {{{"pserr", "pserrs"}, "两次输入的密码不一致"},
                {{"dpserr", "dpserrs"}, "两次输入的二级密码不一致"},
                {{"psscope", "psscopes"}, "密码须为6至10个字符"},
                {{"dpsscope", "dpsscops"}, "二级密码须为6至10个字符"}};
  for (const auto& e : errors) {
    if (NamedPicture* p = Find(pictures, e.names[simplified ? 1 : 0])) {
      Box(*p, 4, 38, p->width - 4, p->height - 4, PixelAt(*p, 4, 38));
      painter.DrawCentred(*p, At(0, 38, p->width, p->height - 42), e.words, kLightInk);
    }
  }
}

void LabelBirthplaces(const LabelPainter& painter, std::vector<NamedPicture>& pictures, bool simplified) {
  ForEach(pictures, {simplified ? "map006s" : "map006"}, [&](NamedPicture& p) {
    const std::string_view title = "请选择出生地";
    painter.Draw(p, (p.width - LabelPainter::Width(title)) / 2, 14, title, kLightInk);
    // Each place's name under its circle, or above it where the land ends.
    const struct {
      int32_t cx, cy, r;
      bool above;
      const char* name;
    } places[4] = {{125, 121, 30, false, "西北村"},
                   {120, 522, 30, true, "西南港"},
                   {742, 87, 50, false, "东北山"},
                   {747, 457, 50, true, "东南城"}};
    for (const auto& c : places) {
      const int32_t w = LabelPainter::Width(c.name);
      const int32_t y = c.above ? c.cy - c.r - 6 - LabelPainter::kCellHeight : c.cy + c.r + 6;
      painter.Draw(p, std::min(c.cx - w / 2, p.width - w - 2), y, c.name, kDarkInk);
    }
  });
}

void LabelCreation(const LabelPainter& painter, std::vector<NamedPicture>& pictures, bool simplified) {
  ForEach(pictures, {simplified ? "frm016s" : "frm016"}, [&](NamedPicture& p) {
    Title(painter, p, "创建角色");
    LeftOf(painter, p, At(177, 85, 150, 20), "姓名");
    LeftOf(painter, p, At(177, 119, 150, 20), "外号");
    // The birthday: the month and day numbers stand in light boxes.
    const Rect month = At(150, 157, 40, 20), day = At(269, 157, 40, 20);
    LightWell(p, month);
    LightWell(p, day);
    LeftOf(painter, p, month, "生日");
    painter.Draw(p, 190 + 18 + 6, 160, "月", kDarkInk);
    painter.Draw(p, 309 + 18 + 6, 160, "日", kDarkInk);
    // The seven attributes and the free points.
    const char* attributes[7] = {"力量", "敏捷", "体质", "悟性", "定力", "根骨", "身法"};
    for (int32_t i = 0; i < 7; ++i) {
      const Rect well = At(180, 188 + 34 * i, 30, 20);
      LightWell(p, well);
      LeftOf(painter, p, well, attributes[i]);
    }
    const Rect points = At(190, 425, 32, 20);
    LightWell(p, points);
    LeftOf(painter, p, points, "剩余点数");
    // The two appearance sliders.
    painter.DrawCentred(p, At(338, 322, 76, 16), "头像", kDarkInk);
    painter.DrawCentred(p, At(499, 353, 76, 16), "造型", kDarkInk);
  });
  const struct {
    const char* name;
    int32_t frameWidth;
    const char* words;
  } buttons[] = {{simplified ? "new001s" : "add021", 40, "男"},
                 {simplified ? "new002s" : "add022", 40, "女"},
                 {simplified ? "new003s" : "add023", 52, "切换"},
                 {simplified ? "new004s" : "add024", 80, "创建角色"}};
  for (const auto& b : buttons)
    if (NamedPicture* p = Find(pictures, b.name)) ButtonWords(painter, *p, b.frameWidth, b.words);
}

// The shared dialogs and the birthday pop-ups (one picture each, no variant).
void LabelSharedDialogs(const LabelPainter& painter, std::vector<NamedPicture>& pictures) {
  // The message box: its text begins at 24, the board games' box writes its
  // first line from 20. No button well: the windows on it put one or two
  // buttons in different places (the message box's OK at (64, 98), the table
  // games' yes and no at 30 and 113, the number prompt's at 30 and 112), and
  // a well where none stands showed between two.
  // Pale enough for the blue 0x001F rows of the small lists on it (the
  // death notices' two rows) to read.
  if (NamedPicture* p = Find(pictures, "add004"))
    *p = DialogPanel(painter, "add004", 196, 144, "提示", {}, 20, Rgb(218, 202, 165));
  // The confirmation box's panel carries no words and no button wells: the
  // option lists of two rows (切磋, book binding, the work tools) stand on
  // it too, with their rows where the boxes put their buttons.
  {
    const uint16_t face = Rgb(200, 180, 140);
    // Its top edge is plain face: the timed question's banner, drawn from
    // it, writes its header line from 2 pixels above its top, and a light
    // line there ran through the letters.
    NamedPicture confirm = Filled("add009", 194, 133, face);
    Bevel(confirm, 0, 0, 194, 133, face, false);
    Box(confirm, 2, 0, 192, 2, face);
    AddIfMissing(pictures, std::move(confirm));
  }
  // The text prompt's panel carries no title and no wells either: its
  // editor and buttons draw their own faces, and lists stand on it too (the
  // owl's 寻找资源, the skill deletion), where an empty input box and the
  // word 输入 showed under their rows.
  {
    const uint16_t face = Rgb(200, 180, 140);
    NamedPicture prompt = Filled("add001", 194, 195, face);
    Bevel(prompt, 0, 0, 194, 195, face, false);
    AddIfMissing(pictures, std::move(prompt));
  }
  if (NamedPicture* p = Find(pictures, "yes001")) ButtonWords(painter, *p, 48, "确定");
  AddIfMissing(pictures, WordButton(painter, "yes002", Rgb(170, 60, 40), Rgb(130, 40, 30), "取消"));
  NamedPicture editor = Filled("yes003", 140, 32, Rgb(60, 50, 40));
  Bevel(editor, 0, 0, 140, 32, Rgb(60, 50, 40), true);
  AddIfMissing(pictures, std::move(editor));
  // The pop-ups on which the client writes the months and days.
  for (const auto& [name, w, h] : {std::tuple{"new011", 40, 220}, std::tuple{"new012", 130, 150}}) {
    NamedPicture pop = Filled(name, w, h, kNumberBox);
    Bevel(pop, 0, 0, w, h, kNumberBox, false);
    AddIfMissing(pictures, std::move(pop));
  }
}

}  // namespace

void LabelPainter::Draw(NamedPicture& picture, int32_t x, int32_t y, std::string_view gbk, uint16_t ink) const {
  for (const auto& [dx, dy] : InkOf(gbk)) {
    const int32_t px = x + dx, py = y + dy;
    if (px >= 0 && py >= 0 && px < picture.width && py < picture.height)
      picture.pixels[static_cast<size_t>(py) * picture.width + px] = ink;
  }
}

void LabelPainter::DrawCentred(NamedPicture& picture, const Rect& box, std::string_view gbk, uint16_t ink) const {
  Draw(picture, box.left + (box.right - box.left - Width(gbk)) / 2,
       box.top + (box.bottom - box.top - kCellHeight) / 2, gbk, ink);
}

std::vector<std::pair<int32_t, int32_t>> LabelPainter::InkOf(std::string_view gbk) const {
  std::vector<std::pair<int32_t, int32_t>> ink;
  int32_t x = 0;
  auto copy = [&](GlyphKind kind, int index, uint16_t big5) {
    uint8_t bits[32] = {};
    glyphs_.Draw(kind, index, big5, bits);
    for (int gy = 0; gy < GlyphHeight(kind); ++gy)
      for (int gx = 0; gx < GlyphWidth(kind); ++gx)
        if (GlyphBit(kind, bits, gx, gy)) ink.emplace_back(x + gx, gy);
  };
  for (size_t i = 0; i < gbk.size();) {
    const auto lead = static_cast<uint8_t>(gbk[i]);
    if (lead < 0x80 || i + 1 == gbk.size()) {
      copy(GlyphKind::SmallHalf, lead, 0);
      x += 8;
      ++i;
      continue;
    }
    // The glyph a pair is drawn with: GB2312 through the built-in table to
    // Big5, whose code orders the glyph files.
    const auto trail = static_cast<uint8_t>(gbk[i + 1]);
    const uint16_t big5 = IsGbChar(lead, trail) ? GbToBig5Table[GbCodeIndex(lead, trail)]
                                                : static_cast<uint16_t>(lead << 8 | trail);
    const uint16_t position = GlyphIndex(static_cast<uint8_t>(big5 >> 8), static_cast<uint8_t>(big5));
    if (big5 != kNoCounterpartCode && position <= glyphs::kHighestGlyph) copy(GlyphKind::SmallDouble, position, big5);
    x += 16;
    i += 2;
  }
  return ink;
}

std::vector<PlacedLabel> LoginWindowLabels() {
  const std::string_view hint = "Tab键换栏，Enter键登录";
  return {{"账号", 274 - 12 - 32, 92 + 5, kDarkInk},
          {"密码", 274 - 12 - 32, 152 + 5, kDarkInk},
          {"Tab键换栏，Enter键登录", (591 - LabelPainter::Width(hint)) / 2, 248, kDarkInk}};
}

void LabelLoginStagePictures(std::vector<NamedPicture>& pictures, GlyphSource& simplified,
                             GlyphSource& traditional) {
  for (const bool s : {true, false}) {
    const LabelPainter painter(s ? simplified : traditional);
    LabelLogin(painter, pictures, s);
    LabelSecondPassword(painter, pictures, s);
    LabelBirthplaces(painter, pictures, s);
    LabelCreation(painter, pictures, s);
  }
  LabelSharedDialogs(LabelPainter(simplified), pictures);
}

void WriteDemoLabels(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource simplified(0), traditional(1);
    LabelLoginStagePictures(pictures, simplified, traditional);
  } else {
    FreeTypeGlyphSource simplified(fontFile, 0), traditional(fontFile, 1);
    LabelLoginStagePictures(pictures, simplified, traditional);
  }
}

}  // namespace databuilder
