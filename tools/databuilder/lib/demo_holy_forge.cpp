/*
 * Builds the data and artwork for the altar, its beast, the guardian god and the skill eraser. The
 * district gets the eraser and the altar door from AddDemoHolyForge, while the altar map has its
 * own objects and event pack, tied together by the shared event and text numbers. Window pictures
 * are composed from bevelled panels and two-frame buttons, then filed through HfAdd. The beast is
 * computed pixel by pixel from ovals and a ring, and one encoded entry serves both of its sprite
 * files.
 */
#include "demo_holy_forge.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "building_files.h"
#include "demo_labels.h"
#include "glyph_writer.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "role_sprites.h"

namespace databuilder {

namespace {

constexpr uint16_t kHfInk = Rgb(250, 240, 210);
constexpr uint16_t kHfPanel = Rgb(60, 46, 40);
constexpr uint16_t kHfWell = Rgb(28, 22, 20);
constexpr uint16_t kHfFace = Rgb(120, 84, 48);

// The first picture of a name wins and a later one is dropped silently, including when the
// caller's vector already held that name. Names are matched with the archive's own comparison
// rather than by plain equality.
void HfAdd(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

// A button of two frames side by side (normal, pressed), its word centred.
NamedPicture HfButton(const std::string& name, int32_t w, int32_t h, const std::string& word,
                      const LabelPainter& painter) {
  // The strip is twice the button's width, with frame f starting at f * w: a 70 x 30 button gives
  // a 140 x 30 picture whose pressed frame begins at x 70.
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, f == 0 ? kHfFace : kHfWell, f == 1);
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kHfInk);
  }
  return p;
}

// The title takes rows 6 to 26, so wells that callers add afterwards have to start below that.
NamedPicture HfPanel(const std::string& name, int32_t w, int32_t h, const std::string& title,
                     const LabelPainter& painter) {
  NamedPicture p = Filled(name, w, h, 0);
  Bevel(p, 0, 0, w, h, kHfPanel, false);
  painter.DrawCentred(p, Rect{0, 6, w, 26}, title, kHfInk);
  return p;
}

void AddAllHolyForge(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  // The beast window: the beast stands at the left, the texts at the right,
  // the feeding bar and its button below them.
  NamedPicture beast = HfPanel("market01", 522, 397, "圣兽养成", painter);
  // The beast's well ends left of the feed bar's frame (at 240, 280).
  Bevel(beast, 40, 60, 232, 330, kHfWell, true);
  painter.Draw(beast, 240, 266, "喂养值", kHfInk);
  // The city, the beast and its level are red (0xF800), which reads only on
  // near black; the hawking window's editors cover this part of the sheet.
  Bevel(beast, 274, 64, 494, 160, Rgb(8, 8, 8), true);
  // The picture is moved away here, so all drawing on it must be finished first.
  HfAdd(out, std::move(beast));
  NamedPicture frame = Filled("gstove1", 240, 38, 0);
  Bevel(frame, 0, 0, 240, 38, kHfWell, true);
  HfAdd(out, std::move(frame));
  // The fill is 11 columns narrower and 12 rows lower than the 240 x 38 frame, which leaves the
  // frame's rim visible around it.
  HfAdd(out, Filled("gstove2", 229, 26, Rgb(230, 140, 30)));
  HfAdd(out, HfButton("advskl01", 70, 30, "取消", painter));
  // The guardian god window and its point window.
  NamedPicture god = HfPanel("m9_005", 445, 410, "守护神", painter);
  Bevel(god, 30, 40, 200, 270, kHfWell, true);
  HfAdd(out, std::move(god));
  // Widths are for one frame; HfButton doubles them. Several names carry the same word because
  // each name needs a picture of its own.
  const struct {
    const char* name;
    int32_t w;
    const char* word;
  } godButtons[] = {{"m9_006", 77, "供奉"},     {"m9_007", 77, "献花"},     {"m9_008", 77, "跟随"},
                    {"m9_009", 77, "解除跟随"}, {"m9_010", 77, "解除跟随"}, {"m9_011", 77, "附身"},
                    {"m9_012", 77, "附身"},     {"m9_013", 77, "解除附身"}, {"m9_014", 50, "加点"},
                    {"m9_015", 50, "加点"}};
  for (const auto& b : godButtons) HfAdd(out, HfButton(b.name, b.w, 29, b.word, painter));
  HfAdd(out, HfPanel("m9_022", 298, 354, "分配点数", painter));
  // The skill deletion window: the list's well, the tabs and the buttons.
  for (const char* name : {"skl001", "skl001s"}) {
    NamedPicture del = HfPanel(name, 400, 350, "删除技能", painter);
    Bevel(del, 36, 110, 378, 308, kHfWell, true);
    HfAdd(out, std::move(del));
  }
  for (const char* name : {"skl002", "skl002s"}) HfAdd(out, HfButton(name, 80, 20, "生活技能", painter));
  for (const char* name : {"Skl003", "Skl003s"}) HfAdd(out, HfButton(name, 80, 20, "武功", painter));
  for (const char* name : {"Skl004", "Skl004s"}) HfAdd(out, HfButton(name, 48, 20, "确定", painter));
  HfAdd(out, HfButton("flw003s", 48, 20, "取消", painter));
  // The tick of a chosen row.
  NamedPicture tick = Filled("Skl007", 12, 12, 0);
  const uint16_t green = Rgb(60, 220, 80);
  // The short stroke falls from (1, 6) and the long one climbs to the right edge at x 12, each in
  // 2 x 2 dots shifted by one pixel.
  for (int32_t i = 0; i < 4; ++i) Box(tick, 1 + i, 6 + i, 3 + i, 8 + i, green);
  for (int32_t i = 0; i < 6; ++i) Box(tick, 5 + i, 8 - i, 7 + i, 10 - i, green);
  HfAdd(out, std::move(tick));
}

// Packs 5 bits of red, 6 of green and 5 of blue; the channels must lie within 0 to 255. The eye's
// (240, 200, 40) becomes 30, 50 and 5, which is 0xF645.
constexpr uint16_t BeastRgb(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Tests the pixel's centre, hence the 0.5, against an oval whose border counts as inside. Both
// radii must be non-zero.
bool InBeastOval(int c, int r, double cx, double cy, double rx, double ry) {
  const double dx = (c + 0.5 - cx) / rx, dy = (r + 0.5 - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// The black tortoise: a dark shell with a lighter rim, a head that bobs out
// and back over the ten frames, four legs and a snake's coil above it.
std::vector<uint8_t> TortoiseEntry() {
  // Colours start at 1 because the shape function returns 0 for pixels that no part covers.
  enum : uint8_t { kShell = 1, kRim, kSkin, kSnake, kEye };
  Palette256 p{};
  p[kShell] = BeastRgb(40, 50, 60);
  p[kRim] = BeastRgb(110, 130, 120);
  p[kSkin] = BeastRgb(90, 120, 80);
  p[kSnake] = BeastRgb(30, 110, 90);
  p[kEye] = BeastRgb(240, 200, 40);
  std::vector<SpriteFrame> frames;
  // Frames are stored direction by direction, 80 in all. The shape does not use d, so the beast
  // looks the same in each direction.
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < 10; ++f) {
      // The factor is about a tenth of a full turn, so the ten frames give 0, 3, 5, 5, 3, 0, -3,
      // -5, -5, -3 and the loop closes smoothly. At 5 the head's oval ends at column 119, just
      // inside the 120.
      const int reach = static_cast<int>(std::lround(5 * std::sin(f * 0.628)));
      frames.push_back(ShapeFrame(-60, 52 - 90, 120, 90, [reach](int c, int r) -> uint8_t {
        const int headX = 104 + reach, headY = 62;
        // The first matching part wins, so the order of tests is the stacking order: head over
        // shell, shell over legs and coil.
        if (InBeastOval(c, r, headX, headY, 10, 8)) return c == headX + 3 && r == headY - 2 ? kEye : kSkin;
        // The smaller oval is the shell's face; what lies between the two is the rim, 6 pixels
        // wide at the sides and 5 at top and bottom.
        if (InBeastOval(c, r, 56, 60, 44, 24)) return InBeastOval(c, r, 56, 60, 38, 19) ? kShell : kRim;
        if (r >= 76 && r < 88 && (std::abs(c - 26) < 6 || std::abs(c - 86) < 6)) return kSkin;
        // The coil: a ring above the shell with the snake's head at its end.
        const double ring = std::hypot(c + 0.5 - 56, (r + 0.5 - 26) * 1.6);
        // Scaling the rows by 1.6 flattens the ring: it reaches 20 columns to the side but only
        // 12.5 rows up and down.
        if (ring >= 14 && ring <= 20 && r < 40) return kSnake;
        // The snake's head moves against the tortoise's, since reach is subtracted here.
        if (InBeastOval(c, r, 78 - reach, 18, 6, 5)) return kSnake;
        return 0;
      }));
    }
  return BuildSpriteFrameEntry(p, frames);
}

}  // namespace

void AddHolyForgeItems(std::vector<ItemRecord>& items) {
  const auto item = [](uint16_t id, const char* name, uint8_t kind, const char* text) {
    ItemRecord r{};
    r.SetId(id);
    r.SetName(name);
    r.SetKind(kind);
    r.SetWeight(0);
    r.SetFullValue(1);
    r.SetPrice(100);
    r.SetDescription(text);
    return r;
  };
  ItemRecord food = item(kDemoBeastFood, "神兽饲料", 34, "在总坛喂养圣兽，各系圣兽皆可食用");
  food.SetEffect(0, 8004, kDemoFeedPerFood);
  items.push_back(food);
  items.push_back(item(kDemoAltarNecklace, "玄武项链", 10, "在玄武总坛提升属性的项链"));
  items.push_back(item(kDemoAltarStone, "玄武属性石", 34, "提升玄武项链属性所用"));
  items.push_back(item(kDemoGodStatue, "二郎神像", 20, "使用后打开二郎神的守护神视窗"));
  items.push_back(item(kDemoGodOffering, "供品", 21, "供奉守护神的供品"));
}

void AddHolyForgeCarried(std::vector<DemoCarried>& carried) {
  // Each piece is an entry of its own, three in all, not one entry with a count.
  for (int32_t i = 0; i < kDemoBeastFoodCarried; ++i) carried.push_back({kDemoBeastFood, 0, 1});
  carried.push_back({kDemoAltarNecklace, 1, 100});
  carried.push_back({kDemoAltarStone, 0, 1});
  carried.push_back({kDemoGodStatue, 0, 1});
  carried.push_back({kDemoGodOffering, 0, 1});
}

NpcRecord DemoEraserRecord() {
  NpcRecord r;
  r.SetId(kDemoEraserId);
  r.SetName("技能删除师");
  r.SetFigure(10001);
  return r;
}

void AddDemoHolyForge(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                      std::vector<std::pair<int32_t, std::string>>& texts) {
  // The effect event added below takes no number and lands on the next free one, so the padding
  // must end right before 770. A pack already filled beyond that would give the eraser the wrong
  // event.
  PadDemoEvents(pack, kDemoEraserEvent);
  TTev_Effect erase;
  erase.Type = 19;
  erase.Code = kSkillEraserService;
  AddDemoEffectEvent(pack, erase);
  objects.push_back(DemoDistrictObject(kDemoEraserSlot, MapNpcObject, kDemoEraserId, "技能删除师",
                               {kDemoEraserEvent}));
  AddDemoServerEvent(pack, kDemoAltarDoorEvent, kDemoAltarDoorText);
  objects.push_back(DemoDistrictObject(kDemoAltarDoorSlot, MapTriggerArea, 1, "圣兽坛",
                               {kDemoAltarDoorEvent}));
  texts.push_back({kDemoAltarDoorText, "圣兽坛：玄武总坛到了，点一下玄武像可以喂养圣兽。"});
  // This line belongs to the altar map's event 772, but AltarEventPack has no text list to add it
  // to, so it is registered here.
  texts.push_back({kDemoAltarBackText, "回村：回到演武村。"});
}

std::vector<TTev_Object> AltarMapObjects() {
  int32_t x = 0, y = 0;
  // The layout cell is first turned into a point, and dividing by 48 then gives the coordinates
  // DemoObject is called with.
  AltarCellPoint(kAltarBackA, kAltarBackB, x, y);
  return {DemoObject(0, MapTriggerArea, x / 48, y / 48, 1, "回村", {kDemoAltarBackEvent})};
}

EventPackSpec AltarEventPack() {
  EventPackSpec pack;
  AddDemoServerEvent(pack, kDemoAltarBackEvent, kDemoAltarBackText);
  return pack;
}

void AddHolyBeastSprites(MrgWriter& sprites) {
  const std::vector<uint8_t> tortoise = TortoiseEntry();
  // Both the standing and the acting file get the same bytes, role\44001s.cp and role\44001a.cp.
  for (const char* suffix : {"s", "a"}) sprites.Add("role\\" + std::to_string(kDemoBeastSprite) + suffix + ".cp", tortoise);
}

// An empty font file name selects the built-in pattern glyphs, so the pictures can be made without
// a font. The glyph source is a local that outlives the painter using it.
void AddHolyForgeWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddAllHolyForge(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddAllHolyForge(pictures, LabelPainter(glyphs));
  }
}

}  // namespace databuilder
