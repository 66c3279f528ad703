#include "demo_growth.h"

#include <algorithm>
#include <iterator>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "res/gk_file.h"

namespace databuilder {

namespace {

const uint16_t kGrowInk = Rgb(250, 240, 210);
const uint16_t kGrowPanel = Rgb(70, 52, 36);
const uint16_t kGrowWell = Rgb(30, 24, 18);
const uint16_t kGrowFace = Rgb(120, 90, 50);

void AddGrowPicture(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

// Two frames (normal, pressed), a word centred in each.
NamedPicture GrowStrip(const std::string& name, int32_t w, int32_t h, const std::string& word,
                       const LabelPainter& painter) {
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, f == 0 ? kGrowFace : kGrowWell, f == 1);
    if (!word.empty()) painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kGrowInk);
  }
  return p;
}

// The study window: the two lists' wells, the figures' captions beside the
// places the window writes its numbers.
NamedPicture StudyBackground(const std::string& name, const LabelPainter& painter) {
  NamedPicture p = Filled(name, 735, 407, 0);
  Bevel(p, 0, 0, 735, 407, kGrowPanel, false);
  painter.Draw(p, 340, 16, "学习武功", kGrowInk);
  Bevel(p, 87, 150, 334, 350, kGrowWell, true);
  Bevel(p, 362, 150, 668, 350, kGrowWell, true);
  painter.Draw(p, 92, 155, "传授项目", kGrowInk);
  painter.Draw(p, 374, 155, "已学项目", kGrowInk);
  // Pale fields under the values the window writes near black: the sect
  // and the teacher's title, the study points and the three gauges.
  const uint16_t field = Rgb(235, 225, 195);
  Bevel(p, 152, 66, 246, 90, field, true);
  Bevel(p, 337, 66, 433, 90, field, true);
  Bevel(p, 180, 110, 250, 134, field, true);
  for (const int32_t y : {52, 85, 118}) Bevel(p, 547, y, 690, y + 24, field, true);
  painter.Draw(p, 110, 70, "门派", kGrowInk);
  painter.Draw(p, 300, 70, "师父", kGrowInk);
  painter.Draw(p, 100, 114, "学习点数", kGrowInk);
  painter.Draw(p, 520, 56, "精", kGrowInk);
  painter.Draw(p, 520, 89, "气", kGrowInk);
  painter.Draw(p, 520, 122, "神", kGrowInk);
  painter.Draw(p, 92, 365, "双击学一点，右键输入点数", kGrowInk);
  return p;
}

// The repair box: its panel, the list's well under the ten rows, the tick
// and the page arrows.
void AddRepairBoxPictures(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  NamedPicture panel = Filled("market02", 640, 414, 0);
  Bevel(panel, 0, 0, 640, 414, kGrowPanel, false);
  painter.Draw(panel, 400, 80, "修复数量以盒子的剩余次数为限", kGrowInk);
  AddGrowPicture(out, std::move(panel));
  NamedPicture well = Filled("market04", 296, 280, 0);
  Bevel(well, 0, 0, 296, 280, kGrowWell, true);
  AddGrowPicture(out, std::move(well));
  // A tick: two strokes on a key-coloured square.
  NamedPicture tick = Filled("seaf75", 20, 20, 0);
  const uint16_t green = Rgb(60, 220, 80);
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t t = 0; t < 3; ++t) tick.pixels[static_cast<size_t>((9 + i + t) * 20 + 3 + i)] = green;
  for (int32_t i = 0; i < 10; ++i)
    for (int32_t t = 0; t < 3; ++t) tick.pixels[static_cast<size_t>((14 - i + t) * 20 + 8 + i)] = green;
  AddGrowPicture(out, std::move(tick));
  AddGrowPicture(out, GrowStrip("pad018", 17, 20, "上", painter));
  AddGrowPicture(out, GrowStrip("pad019", 17, 20, "下", painter));
}

void AddAllGrowth(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  AddRepairBoxPictures(out, painter);
  for (const char* name : {"lrn004", "lrn004s"}) AddGrowPicture(out, StudyBackground(name, painter));
  AddGrowPicture(out, GrowStrip("lrn001", 20, 18, "上", painter));
  AddGrowPicture(out, GrowStrip("lrn002", 20, 18, "下", painter));
  AddGrowPicture(out, GrowStrip("lrn003", 20, 24, "", painter));
  // The list frame "teach07": the teaching and offer windows put it under
  // their two lists (headings 10 pixels down, seven rows from 41) and the
  // study window under its list; a rim round a see-through middle, so the
  // rows and headings stand on their window's own panel, and no word.
  NamedPicture frame = Filled("teach07", kDemoListFrameWidth, kDemoListFrameHeight, 0);
  for (int32_t k = 0; k < 3; ++k) {
    const uint16_t rim = k == 1 ? kGrowFace : Rgb(30, 24, 18);
    Box(frame, k, k, kDemoListFrameWidth - k, k + 1, rim);
    Box(frame, k, kDemoListFrameHeight - k - 1, kDemoListFrameWidth - k, kDemoListFrameHeight - k, rim);
    Box(frame, k, k, k + 1, kDemoListFrameHeight - k, rim);
    Box(frame, kDemoListFrameWidth - k - 1, k, kDemoListFrameWidth - k, kDemoListFrameHeight - k, rim);
  }
  AddGrowPicture(out, frame);
}

}  // namespace

void AddGrowthWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddAllGrowth(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddAllGrowth(pictures, LabelPainter(glyphs));
  }
}

void AddRepairItems(std::vector<ItemRecord>& items) {
  ItemRecord box{};
  box.SetId(kDemoRepairBox);
  box.SetName("日光宝盒");
  // Kind 26: the item use opens the box by its id.
  box.SetKind(26);
  box.SetWeight(1);
  box.SetFullValue(kDemoRepairBoxUses);
  box.SetPrice(3000);
  box.SetDescription("修复日系装备的耐久度");
  items.push_back(box);
  const char* const names[] = {"破旧钢刀", "缺口钢刀"};
  for (size_t i = 0; i < std::size(kDemoWornBlades); ++i) {
    ItemRecord blade{};
    blade.SetId(kDemoWornBlades[i].Id);
    blade.SetName(names[i]);
    blade.SetKind(1);
    blade.SetEquipSlot(6);
    blade.SetWeight(1);
    blade.SetFullValue(kDemoBladeDurability);
    // The repair class is the third effect code.
    blade.SetEffect(2, kDemoRepairClass, 0);
    blade.SetPrice(800);
    blade.SetDescription("用久了的钢刀，可用日光宝盒修复");
    items.push_back(blade);
  }
}

void AddRepairCarried(std::vector<DemoCarried>& carried) {
  carried.push_back({kDemoRepairBox, 0, kDemoRepairBoxUses});
  for (const DemoWornBlade& b : kDemoWornBlades) carried.push_back({b.Id, b.SecondKey, b.Durability});
}

NpcRecord DemoTeacherRecord() {
  NpcRecord r;
  r.SetId(kDemoTeacherId);
  r.SetName("武馆教头");
  r.SetFigure(10001);
  // Teaching slots start at 3.
  int slot = 3;
  for (const DemoTaught& t : kDemoTeacherOffers) r.SetArt(slot++, t.Skill, t.MaxLevel);
  return r;
}

void AddDemoTeacher(std::vector<TTev_Object>& objects, EventPackSpec& pack) {
  PadDemoEvents(pack, kDemoTeacherEvent);
  TTev_Effect teach;
  teach.Type = 15;
  TTev_Event talk;
  talk.Status = 1;
  talk.Effects = {AddDemoEffect(pack, teach)};
  pack.Events.push_back(talk);
  objects.push_back(DemoDistrictObject(kDemoTeacherSlot, MapNpcObject, kDemoTeacherId,
                               "武馆教头", {kDemoTeacherEvent}));
}

NpcRecord DemoRecordsKeeperRecord() {
  NpcRecord r;
  r.SetId(kDemoRecordsKeeperId);
  r.SetName("武功记录员");
  r.SetFigure(10001);
  return r;
}

void AddDemoRecordsKeeper(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                          std::vector<std::pair<int32_t, std::string>>& texts) {
  AddDemoServerEvent(pack, kDemoRecordsKeeperEvent, kDemoRecordsKeeperText);
  objects.push_back(DemoDistrictObject(kDemoRecordsKeeperSlot, MapNpcObject, kDemoRecordsKeeperId, "武功记录员", {kDemoRecordsKeeperEvent}));
  texts.push_back({kDemoRecordsKeeperText, "武功记录员：少侠的武功记录都在这里。"});
}

}  // namespace databuilder
