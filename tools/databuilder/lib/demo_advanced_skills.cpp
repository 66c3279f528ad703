#include "demo_advanced_skills.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "pictures.h"
#include "res/gk_file.h"

namespace databuilder {

namespace {

const uint16_t kFurnaceInk = Rgb(250, 240, 210);
const uint16_t kFurnacePanel = Rgb(90, 50, 36);
const uint16_t kFurnaceWell = Rgb(30, 20, 18);
const uint16_t kFurnaceFace = Rgb(170, 80, 40);

ItemRecord AdvancedItem(uint16_t id, const char* name, const char* description) {
  ItemRecord r{};
  r.SetPrice(2000);
  r.SetName(name);
  r.SetId(id);
  // Kind 26: the item use leaves them to their own rows.
  r.SetKind(26);
  r.SetWeight(1);
  r.SetFullValue(1);
  r.SetDescription(description);
  return r;
}

void AddFurnacePicture(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

// The furnace window: the item area's well on the left, the three slot
// captions and the furnace's mouth where the fire burns.
NamedPicture FurnacePanel(const LabelPainter& painter) {
  NamedPicture p = Filled("MDan1", 516, 326, 0);
  Bevel(p, 0, 0, 516, 326, kFurnacePanel, false);
  painter.Draw(p, 230, 14, "晶炼炉", kFurnaceInk);
  Bevel(p, 20, 44, 260, 220, kFurnaceWell, true);
  painter.Draw(p, 24, 228, "把晶石拖进右边的格子", kFurnaceInk);
  painter.Draw(p, 279, 112, "日晶石", kFurnaceInk);
  painter.Draw(p, 352, 112, "月晶石", kFurnaceInk);
  painter.Draw(p, 427, 112, "添加物", kFurnaceInk);
  return p;
}

NamedPicture FurnaceButton(const char* name, const LabelPainter& painter) {
  NamedPicture p = Filled(name, 2 * 112, 36, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(p, f * 112, 0, f * 112 + 112, 36, f == 0 ? kFurnaceFace : kFurnaceWell, f == 1);
    painter.DrawCentred(p, Rect{f * 112, 0, f * 112 + 112, 36}, "开始晶炼", kFurnaceInk);
  }
  return p;
}

void AddAllFurnace(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  AddFurnacePicture(out, FurnacePanel(painter));
  AddFurnacePicture(out, FurnaceButton("MDanB", painter));
  AddFurnacePicture(out, FurnaceButton("MDanB_s", painter));
  NamedPicture cell = Filled("itmcell", 44, 44, 0);
  Bevel(cell, 0, 0, 44, 44, kFurnaceWell, true);
  AddFurnacePicture(out, cell);
}

// The prospecting radar (101 x 102, its two buttons below it): a round
// screen, the arrow strip "radar01" (frame 0 the centre mark, frames 1..8
// an arrow pointing north, north-east, ... north-west), the sweep strips of
// the distance classes (six frames of 93 x 94, a beam turning through the
// circle: green far off, yellow nearer, red at the area) and the faces of
// the apply and cancel buttons, greyed while they cannot be pressed.
void AddAllRadar(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  const uint16_t rim = Rgb(60, 70, 60), screen = Rgb(10, 40, 20), ring = Rgb(40, 110, 60);
  NamedPicture back = Filled("radar", 101, 102, 0);
  for (int32_t y = 0; y < 102; ++y)
    for (int32_t x = 0; x < 101; ++x) {
      const int32_t dx = x - 50, dy = y - 51, d2 = dx * dx + dy * dy;
      uint16_t c = 0;
      if (d2 <= 50 * 50) c = rim;
      if (d2 <= 46 * 46) c = screen;
      if (std::abs(d2 - 30 * 30) < 40 || std::abs(d2 - 15 * 15) < 20 || dx == 0 || dy == 0)
        c = d2 <= 46 * 46 ? ring : c;
      back.pixels[static_cast<size_t>(y) * 101 + x] = c;
    }
  AddFurnacePicture(out, back);
  // Arrow frames: frame 0 a dot; frame k a triangle pointing (k - 1) * 45
  // degrees clockwise from north.
  NamedPicture arrows = Filled("radar01", 41 * 9, 41, 0);
  const uint16_t mark = Rgb(250, 250, 120);
  for (int32_t y = 16; y < 25; ++y)
    for (int32_t x = 16; x < 25; ++x)
      if ((x - 20) * (x - 20) + (y - 20) * (y - 20) <= 16) arrows.pixels[static_cast<size_t>(y) * 41 * 9 + x] = mark;
  for (int32_t k = 1; k <= 8; ++k) {
    const double a = (k - 1) * 3.14159265358979 / 4;
    const double ux = std::sin(a), uy = -std::cos(a);
    for (int32_t y = 0; y < 41; ++y)
      for (int32_t x = 0; x < 41; ++x) {
        // Along the direction t from -12 (the base) to 12 (the tip); the
        // half width narrows toward the tip.
        const double px = x - 20, py = y - 20;
        const double t = px * ux + py * uy, side = std::abs(px * uy - py * ux);
        if (t >= -12 && t <= 12 && side <= (12 - t) / 2.4)
          arrows.pixels[static_cast<size_t>(y) * 41 * 9 + 41 * k + x] = mark;
      }
  }
  AddFurnacePicture(out, arrows);
  const std::tuple<const char*, uint16_t> beams[] = {
      {"radarG", Rgb(80, 230, 90)}, {"radarY", Rgb(250, 220, 40)}, {"radarR", Rgb(250, 60, 40)}};
  for (const auto& [name, colour] : beams) {
    NamedPicture strip = Filled(name, 93 * 6, 94, 0);
    for (int32_t f = 0; f < 6; ++f) {
      const double a = f * 3.14159265358979 / 3;
      for (int32_t y = 0; y < 94; ++y)
        for (int32_t x = 0; x < 93; ++x) {
          const double px = x - 46, py = y - 47;
          const double r = std::sqrt(px * px + py * py);
          if (r > 44 || r < 3) continue;
          // The beam and the fading trail behind it, 40 degrees wide.
          double behind = std::fmod(a - std::atan2(px, -py), 2 * 3.14159265358979);
          if (behind < 0) behind += 2 * 3.14159265358979;
          if (behind < 0.7 && static_cast<int32_t>(behind * 10) % 2 == 0)
            strip.pixels[static_cast<size_t>(y) * 93 * 6 + 93 * f + x] = colour;
        }
    }
    AddFurnacePicture(out, strip);
  }
  const uint16_t ink = Rgb(250, 240, 210), grey = Rgb(110, 110, 110), greyInk = Rgb(200, 200, 200);
  for (const auto& [face, word] : {std::tuple{"UnApp", "申请"}, std::tuple{"UnCan", "取消"}}) {
    NamedPicture p = Filled(face, 40, 20, 0);
    Bevel(p, 0, 0, 40, 20, grey, false);
    painter.DrawCentred(p, Rect{0, 0, 40, 20}, word, greyInk);
    AddFurnacePicture(out, p);
  }
  for (const auto& [name, word] : {std::tuple{"AppRes", "申请"}, std::tuple{"AppRes_s", "申请"},
                                   std::tuple{"CanSer", "取消"}, std::tuple{"CanSer_s", "取消"}}) {
    NamedPicture p = Filled(name, 80, 20, 0);
    for (int f = 0; f < 2; ++f) {
      Bevel(p, f * 40, 0, f * 40 + 40, 20, f == 0 ? Rgb(40, 120, 60) : Rgb(20, 70, 30), f == 1);
      painter.DrawCentred(p, Rect{f * 40, 0, f * 40 + 40, 20}, word, ink);
    }
    AddFurnacePicture(out, p);
  }
  // The workers' window's button, which starts the choice of a worker.
  for (const char* name : {"home03", "home03s"}) {
    NamedPicture p = Filled(name, 96, 20, 0);
    for (int f = 0; f < 2; ++f) {
      Bevel(p, f * 48, 0, f * 48 + 48, 20, f == 0 ? Rgb(150, 90, 40) : Rgb(100, 60, 30), f == 1);
      painter.DrawCentred(p, Rect{f * 48, 0, f * 48 + 48, 20}, "授权", ink);
    }
    AddFurnacePicture(out, p);
  }
}

// The repair window's crystal grid (3 columns x 4 rows of cells at a
// 42-pixel pitch), its money box (yellow digits) and the money button.
void AddAllRepair(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  NamedPicture crystals = Filled("advskl03", 126, 168, 0);
  Bevel(crystals, 0, 0, 126, 168, kFurnacePanel, true);
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 3; ++c) Bevel(crystals, 42 * c + 2, 42 * r + 2, 42 * c + 40, 42 * r + 40, kFurnaceWell, true);
  AddFurnacePicture(out, crystals);
  NamedPicture money = Filled("seaf18", 102, 23, kFurnaceWell);
  Bevel(money, 0, 0, 102, 23, kFurnaceWell, true);
  AddFurnacePicture(out, money);
  NamedPicture pay = Filled("seaf46", 70, 17, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(pay, f * 35, 0, f * 35 + 35, 17, f == 0 ? kFurnaceFace : kFurnaceWell, f == 1);
    painter.DrawCentred(pay, Rect{f * 35, 0, f * 35 + 35, 17}, "付钱", kFurnaceInk);
  }
  AddFurnacePicture(out, pay);
}

// A strip of frames stacked vertically: flames (or smoke puffs) that rise
// and sway with the frame; colour 0 is the key.
std::vector<uint8_t> FlameStrip(int32_t w, int32_t h, int32_t frames, int32_t tongues) {
  std::vector<uint8_t> pix(static_cast<size_t>(w * h * frames), 0);
  for (int32_t f = 0; f < frames; ++f)
    for (int32_t t = 0; t < tongues; ++t) {
      const int32_t cx = w * (2 * t + 1) / (2 * tongues) + ((f + t) % 3 - 1) * 3;
      const int32_t top = h / 4 + ((f * 7 + t * 5) % (h / 4));
      for (int32_t y = top; y < h; ++y) {
        const int32_t half = (y - top) * (w / (2 * tongues)) / (h - top + 1) + 1;
        for (int32_t x = cx - half; x <= cx + half; ++x) {
          if (x < 0 || x >= w) continue;
          const int32_t d = std::abs(x - cx) * 3 / (half + 1);
          pix[static_cast<size_t>((f * h + y) * w + x)] = static_cast<uint8_t>(1 + std::min(d, 2));
        }
      }
    }
  return pix;
}

}  // namespace

void AddAdvancedSkillItems(std::vector<ItemRecord>& items) {
  // The book first: tests take it by its place.
  ItemRecord book = AdvancedItem(DemoSmeltingBook, "日系炼铁修练书", "进阶炼铁(日系)31~40级可用的修练书");
  items.push_back(book);
  items.push_back(AdvancedItem(DemoFurnaceItem, "晶炼炉", "放入日晶石、月晶石与添加物后开始晶炼"));
  items.push_back(AdvancedItem(DemoSunCrystal, "日晶石", "晶炼炉第一格的晶石"));
  items.push_back(AdvancedItem(DemoMoonCrystal, "月晶石", "晶炼炉第二格的晶石"));
  items.push_back(AdvancedItem(DemoFurnaceAdditive, "晶炼粉", "晶炼炉第三格的添加物"));
  items.push_back(AdvancedItem(DemoAlchemyTool, "炼金炉", "学过炼金术的人可用来炼制虚拟宝物"));
  items.push_back(AdvancedItem(DemoAlchemyProduct, "虚拟宝物", "炼金炉炼出的宝物"));
  items.push_back(AdvancedItem(DemoAlchemyFirstProduct, "粗炼宝物", "炼金炉第一级炼出的宝物"));
  items.push_back(AdvancedItem(DemoAlchemySecondProduct, "精炼宝物", "炼金炉第二级炼出的宝物"));
  // The stone and its material lie on the fourth page (kind 34).
  ItemRecord stone = AdvancedItem(DemoSuitStone, "攻击石", "可在石头强化中升级的镶嵌石");
  stone.SetKind(34);
  stone.SetWeight(0);
  items.push_back(stone);
  ItemRecord material = AdvancedItem(DemoStrengtheningMaterial, "初级强化石", "石头强化0至2级所用的材料");
  material.SetKind(34);
  material.SetWeight(0);
  items.push_back(material);
  // The repair tool, the worn sword, its crystal, the musket and its
  // bullets weigh nothing, so the bag stays within its load.
  for (auto [id, name, kind, description] :
       {std::tuple{DemoRepairTool, "进阶修复工具", 26, "对人使用，打开进阶装备的修复"},
        std::tuple{DemoRepairCrystal, "日系3级修复晶", 34, "每一颗能修复日系进阶装备1成耐久"},
        std::tuple{DemoBullet, "火枪子弹", 26, "装进火枪的子弹"}}) {
    ItemRecord r = AdvancedItem(id, name, description);
    r.SetKind(static_cast<uint8_t>(kind));
    r.SetWeight(0);
    items.push_back(r);
  }
  ItemRecord sword = AdvancedItem(DemoWornAdvancedSword, "日冰剑", "日系进阶武器，损坏后可用修复晶修复");
  sword.SetKind(1);
  sword.SetWeight(0);
  sword.SetFullValue(DemoAdvancedSwordDurability);
  sword.SetTradeClass(11);
  items.push_back(sword);
  ItemRecord musket = AdvancedItem(DemoMusket, "火枪", "可装三发子弹的火枪");
  musket.SetKind(1);
  musket.SetWeight(0);
  musket.SetFullValue(100);
  items.push_back(musket);
}

SuitStoneRecord DemoSuitStoneRecord() {
  SuitStoneRecord s{};
  s.SetKey(DemoSuitStone);
  s.SetAttributeKind(1);
  s.SetHighestLevel(10);
  for (int n = 1; n <= 15; ++n) s.SetLevelValue(n, 5 * n);
  return s;
}

void AddAdvancedSkillCarried(std::vector<DemoCarried>& carried) {
  for (uint16_t id : {DemoSmeltingBook, DemoFurnaceItem, DemoSunCrystal, DemoMoonCrystal, DemoFurnaceAdditive})
    carried.push_back({id, 0, 1});
  carried.push_back({DemoAlchemyTool, 0, 1});
  carried.push_back({DemoSuitStone, DemoSuitStoneLevel, 1});
  carried.push_back({DemoStrengtheningMaterial, 0, 1});
  carried.push_back({DemoRepairTool, 0, 1});
  carried.push_back({DemoWornAdvancedSword, 0, DemoAdvancedSwordWorn});
  carried.push_back({DemoRepairCrystal, 0, 1});
  carried.push_back({DemoMusket, DemoMusketKey, 100});
  for (int i = 0; i < DemoBulletsCarried; ++i) carried.push_back({DemoBullet, 0, 200});
}

void AddAdvancedSkillWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddAllFurnace(pictures, LabelPainter(glyphs));
    AddAllRadar(pictures, LabelPainter(glyphs));
    AddAllRepair(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddAllFurnace(pictures, LabelPainter(glyphs));
    AddAllRadar(pictures, LabelPainter(glyphs));
    AddAllRepair(pictures, LabelPainter(glyphs));
  }
}

void AddFurnaceFramePictures(MrgWriter& archive) {
  const std::vector<uint16_t> fire = {0, Rgb(255, 230, 80), Rgb(250, 140, 30), Rgb(200, 50, 20)};
  archive.Add("DanFire", PalettePicEntry(120, 92 * 10, 0, 0, fire, FlameStrip(120, 92, 10, 3)));
  const std::vector<uint16_t> smoke = {0, Rgb(235, 235, 235), Rgb(190, 190, 195), Rgb(140, 140, 150)};
  archive.Add("DanSmoke", PalettePicEntry(320, 240 * 14, 0, 0, smoke, FlameStrip(320, 240, 14, 4)));
}

}  // namespace databuilder
