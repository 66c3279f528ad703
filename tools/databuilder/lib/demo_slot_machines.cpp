#include "demo_slot_machines.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "demo_labels.h"
#include "features/events/dov_laba.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "res/gk_file.h"
#include "res/slot_machine_table.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

namespace {

const uint16_t kSlotInk = Rgb(255, 250, 220);
const uint16_t kSlotRed = Rgb(140, 24, 30);
const uint16_t kSlotGold = Rgb(190, 150, 40);
const uint16_t kSlotWell = Rgb(30, 20, 24);
const uint16_t kSlotBlue = Rgb(30, 50, 110);

void AddSlotPicture(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

NamedPicture SlotPanel(const std::string& name, int32_t w, int32_t h, uint16_t face) {
  NamedPicture p = Filled(name, w, h, face);
  Bevel(p, 0, 0, w, h, face, false);
  return p;
}

// A two-frame button strip: the normal frame, then the pressed one.
NamedPicture SlotStrip(const std::string& name, int32_t w, int32_t h, const std::string& word,
                       const LabelPainter& painter) {
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, f == 0 ? kSlotGold : kSlotWell, f == 1);
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kSlotInk);
  }
  return p;
}

// A lamp: a bright frame with a see-through middle.
NamedPicture SlotLamp(const std::string& name, int32_t w, int32_t h) {
  NamedPicture p = Filled(name, w, h, 0);
  const uint16_t lit = Rgb(255, 230, 60);
  for (int32_t t = 0; t < 3; ++t) {
    Box(p, t, t, w - t, t + 1, lit);
    Box(p, t, h - t - 1, w - t, h - t, lit);
    Box(p, t, t, t + 1, h - t, lit);
    Box(p, w - t - 1, t, w - t, h - t, lit);
  }
  return p;
}

void AddAllSlotPictures(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  // The points lamp machine.
  NamedPicture form = SlotPanel("LabaForm", 522, 480, kSlotRed);
  for (int32_t i = 0; i < TDov_Laba::CellCount; ++i) {
    const int32_t x = TDov_Laba::CellX[i] - 230, y = TDov_Laba::CellY[i] - 14;
    Bevel(form, x, y, x + 64, y + 64, kSlotWell, true);
  }
  AddSlotPicture(out, std::move(form));
  AddSlotPicture(out, SlotStrip("LabaB1", 92, 41, "领奖", painter));
  AddSlotPicture(out, SlotStrip("LabaB2", 92, 41, "押右", painter));
  AddSlotPicture(out, SlotStrip("LabaB3", 92, 41, "押左", painter));
  NamedPicture spin = SlotPanel("LabaB4", 40, 40, kSlotGold);
  painter.DrawCentred(spin, Rect{0, 0, 40, 40}, "转", kSlotInk);
  AddSlotPicture(out, std::move(spin));
  AddSlotPicture(out, SlotLamp("LabaB5", 64, 64));
  AddSlotPicture(out, SlotLamp("LabaB6", 100, 49));
  NamedPicture title = SlotPanel("LabaB8", 140, 30, kSlotGold);
  painter.DrawCentred(title, Rect{0, 0, 140, 30}, "对对碰", kSlotInk);
  AddSlotPicture(out, std::move(title));
  // The prize pictures of the cells, by the value they stand for.
  std::set<std::string> labs;
  labs.insert("Lab1");
  labs.insert("Lab58181");
  const SlotMachineTables& tables = SlotTables();
  const auto picture = [&tables](uint16_t id) {
    for (const SlotPictureAlias& a : tables.Aliases)
      if (id >= a.First && id <= a.Last) return "Lab" + std::to_string(a.Picture);
    return "Lab" + std::to_string(id);
  };
  for (const SlotPrizeGroup& g : tables.Groups)
    for (uint16_t id : g.Items) labs.insert(picture(id));
  // Each picture names its prize as the item table does: the first three
  // characters of a named prize, the group and number of a group's prize.
  std::map<std::string, std::string> words;
  for (const auto& [id, name] : SlotPrizeItems()) words.emplace(picture(id), std::string(name).substr(0, 6));
  static const char* const kGroupWords[3] = {"甲", "乙", "丙"};
  for (size_t g = 0; g < tables.Groups.size() && g < 3; ++g)
    for (size_t i = 0; i < tables.Groups[g].Items.size(); ++i)
      words.emplace(picture(tables.Groups[g].Items[i]), kGroupWords[g] + std::to_string(i + 1));
  for (const std::string& name : labs) {
    const auto n = static_cast<uint32_t>(std::atoi(name.c_str() + 3));
    NamedPicture p = SlotPanel(name, 60, 60, Rgb(60 + (n * 37) % 160, 60 + (n * 53) % 140, 60 + (n * 71) % 150));
    const auto word = words.find(name);
    painter.DrawCentred(p, Rect{0, 0, 60, 60}, n <= 3 ? "币" : word != words.end() ? word->second : "奖", kSlotInk);
    AddSlotPicture(out, std::move(p));
  }
  // The online lamp machine.
  NamedPicture box = SlotPanel("trbox03", 313, 264, kSlotBlue);
  for (int32_t i = 0; i < TPW_Online_Laba::CellCount; ++i) {
    const int32_t x = TPW_Online_Laba::CellX[i] - 310, y = TPW_Online_Laba::CellY[i] - 150;
    Bevel(box, x, y, x + 40, y + 40, kSlotWell, true);
  }
  AddSlotPicture(out, std::move(box));
  NamedPicture go = SlotPanel("trbox04", 24, 24, kSlotGold);
  painter.DrawCentred(go, Rect{0, 0, 24, 24}, "转", kSlotInk);
  AddSlotPicture(out, std::move(go));
  AddSlotPicture(out, SlotLamp("trbox05", 38, 38));
  NamedPicture wait = SlotPanel("trbox06", 70, 30, kSlotWell);
  painter.DrawCentred(wait, Rect{0, 0, 70, 30}, "线上拉霸", kSlotInk);
  AddSlotPicture(out, std::move(wait));
  NamedPicture take = SlotPanel("trbox07", 140, 30, kSlotGold);
  painter.DrawCentred(take, Rect{0, 0, 70, 30}, "领奖", kSlotInk);
  AddSlotPicture(out, std::move(take));
  // The chest machine: its backgrounds, the overlay with the middle panel,
  // the lamp, the six buttons in both forms.
  for (const char* name : {"m10_001", "m10_017"}) {
    NamedPicture bg = SlotPanel(name, 720, 600, name[5] == '1' ? Rgb(70, 40, 20) : Rgb(60, 20, 70));
    // The title stands left of where the prize's name shows after a
    // result (278, 140).
    painter.DrawCentred(bg, Rect{120, 120, 276, 170}, name[5] == '1' ? "宝盒" : "幸运宝盒", kSlotInk);
    AddSlotPicture(out, std::move(bg));
  }
  NamedPicture overlay = Filled("m10_002", 720, 600, 0);
  Bevel(overlay, 150, 330, 570, 470, Rgb(90, 60, 30), false);
  Bevel(overlay, 292, 176, 424, 308, kSlotWell, true);
  AddSlotPicture(out, std::move(overlay));
  AddSlotPicture(out, SlotLamp("m10_015", 120, 120));
  static const char* const kButtons[6] = {"开始", "开启", "再开", "加码", "领取", "自动"};
  for (int b = 0; b < 6; ++b)
    for (int form = 0; form < 2; ++form) {
      char name[16];
      std::snprintf(name, sizeof name, "m10_%03d", (form == 0 ? 3 : 9) + b);
      AddSlotPicture(out, SlotStrip(name, 108, 34, kButtons[b], painter));
    }
  // The chest ranking.
  NamedPicture rank = SlotPanel("cser_1", 500, 450, Rgb(20, 40, 60));
  AddSlotPicture(out, std::move(rank));
  AddSlotPicture(out, SlotPanel("cser_2", 15, 27, kSlotGold));
  // The list panel the ranking, the daily-login and cross-server windows lay
  // at (24, 40) of their 500 x 450 window; the exchange window spreads its
  // corners over its whole area. Near black, for the exchange window's red
  // current tab beside its white words.
  AddSlotPicture(out, SlotPanel("cser_3", 450, 330, Rgb(16, 18, 26)));
  // The three-reel machine and its lever, plain and as the bonus machine.
  for (const char* name : {"Laba01", "Laba01n"}) {
    NamedPicture bg = SlotPanel(name, 622, 450, name[6] == 'n' ? Rgb(30, 60, 40) : kSlotRed);
    for (int r = 0; r < 3; ++r) Bevel(bg, 36 + 210 * r, 76, 164 + 210 * r, 204, kSlotWell, true);
    Bevel(bg, 10, 262, 612, 440, Rgb(50, 20, 20), true);
    AddSlotPicture(out, std::move(bg));
  }
  for (const char* name : {"Laba02", "Laba02n"}) {
    NamedPicture lever = Filled(name, 5 * 49, 257, 0);
    for (int f = 0; f < 5; ++f) {
      const int32_t knob = 20 + 45 * f;
      Box(lever, f * 49 + 20, knob, f * 49 + 28, 240, Rgb(160, 160, 170));
      Box(lever, f * 49 + 12, knob - 12, f * 49 + 36, knob + 12, Rgb(220, 40, 40));
      Box(lever, f * 49 + 8, 236, f * 49 + 41, 256, Rgb(90, 90, 100));
    }
    AddSlotPicture(out, std::move(lever));
  }
  // The poke grid.
  NamedPicture poke = SlotPanel("HaPoke1", 680, 520, Rgb(40, 90, 60));
  for (int32_t i = 1; i <= 10; ++i)
    for (int32_t j = 1; j <= 10; ++j)
      Bevel(poke, 75 + 65 * i - 120, 56 + 40 * j - 10, 130 + 65 * i - 120, 95 + 40 * j - 10, Rgb(200, 170, 60), false);
  // The window lays two parts of the banner, x 200..400 and 400..560, at
  // (14, 24) and (344, 24) and writes the counts after them, from x 200 and
  // 510: the background's two wells hold each part and its count, so that
  // each line stands whole on one ground.
  const uint16_t well = Rgb(30, 60, 40);
  for (const auto& [left, right] : {std::pair{10, 250}, std::pair{340, 560}})
    Bevel(poke, left, 20, right, 78, well, true);
  AddSlotPicture(out, std::move(poke));
  for (const char* name : {"HaPoke2", "HaPoke2s"}) {
    NamedPicture banner = Filled(name, 560, 50, well);
    painter.Draw(banner, 220, 18, "剩余次数", kSlotInk);
    painter.Draw(banner, 410, 18, "头奖", kSlotInk);
    AddSlotPicture(out, std::move(banner));
  }
  for (const char* name : {"HaPoke6", "HaPoke6s"}) {
    NamedPicture open = SlotPanel(name, 55, 39, Rgb(240, 240, 230));
    painter.DrawCentred(open, Rect{0, 0, 55, 39}, "开", Rgb(40, 40, 40));
    AddSlotPicture(out, std::move(open));
  }
  // The prize chooser, a plain sheet: the lotto's prize exchange draws it in
  // two parts (its first 400 columns, then columns 300..550 at 400), so
  // wells laid for three straight columns would stand beside its third one.
  AddSlotPicture(out, SlotPanel("ash005", 600, 400, Rgb(220, 210, 180)));
}

}  // namespace

const std::vector<std::pair<uint16_t, const char*>>& SlotPrizeItems() {
  static const std::vector<std::pair<uint16_t, const char*>> items = {
      {48015, "金元宝"},   {28172, "红宝石"},   {48016, "银元宝"},   {58117, "聚宝盆"},   {58118, "摇钱树"},
      {28055, "翡翠玉"},   {28056, "玛瑙珠"},   {40270, "夜明珠"},   {48008, "金叶子"},   {40332, "铜钱串"},
      {40759, "幸运草"},   {kDemoReelTicket, "欢喜拉霸券"}, {kDemoSilverKey, "究极银钥"}, {kDemoGoldKey, "究极金钥"},
      {kDemoChest, "究极宝盒"}, {37333, "黄金钥匙"}, {37505, "点数"}};
  return items;
}

std::vector<uint16_t> DemoChestPrizes() {
  return {48015, 28172, 48016, 58117, 58118, 28055, 28056, 40270, 48008,
          40332, 40759, 34130, 34150, 34190, 34350, 58181, 28170, 28285};
}

std::vector<uint16_t> DemoOnlinePrizes() {
  std::vector<uint16_t> out = DemoChestPrizes();
  for (uint16_t id : {34110, 34310, 34330, 28173}) out.push_back(id);
  return out;
}

std::vector<uint16_t> DemoPointsLayout() {
  // One of group A, three of B twice, five of C three times.
  std::vector<uint16_t> out = {34110};
  for (uint16_t id : {34350, 34290, 28301}) out.insert(out.end(), 2, id);
  for (uint16_t id : {58181, 28170, 28172, 28285, 28173}) out.insert(out.end(), 3, id);
  return out;
}

void AddSlotMachinePictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddAllSlotPictures(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddAllSlotPictures(pictures, LabelPainter(glyphs));
  }
}

void AddSlotMachineItems(std::vector<ItemRecord>& items) {
  std::set<uint16_t> have;
  for (const ItemRecord& r : items) have.insert(r.Id());
  const auto add = [&](uint16_t id, const std::string& name, const char* description) {
    if (!have.insert(id).second) return;
    ItemRecord r{};
    r.SetPrice(0);
    r.SetName(name);
    r.SetId(id);
    r.SetKind(20);
    r.SetWeight(1);
    r.SetFullValue(1);
    r.SetDescription(description);
    items.push_back(r);
  };
  for (const auto& [id, name] : SlotPrizeItems()) add(id, name, "拉霸机的奖品");
  static const char* const kGroupNames[3] = {"甲组奖品", "乙组奖品", "丙组奖品"};
  const SlotMachineTables& tables = SlotTables();
  for (size_t g = 0; g < tables.Groups.size(); ++g) {
    const auto& ids = tables.Groups[g].Items;
    for (size_t i = 0; i < ids.size(); ++i) add(ids[i], kGroupNames[g] + std::to_string(i + 1), "对对碰的奖品");
  }
}

void AddSlotMachineCarried(std::vector<DemoCarried>& carried) {
  for (int i = 0; i < 3; ++i) carried.push_back({kDemoReelTicket, 0, 1});
  for (int i = 0; i < 3; ++i) carried.push_back({kDemoSilverKey, 0, 1});
  for (int i = 0; i < 2; ++i) carried.push_back({kDemoGoldKey, 0, 1});
  for (int i = 0; i < 5; ++i) carried.push_back({kDemoChest, 0, 1});
}

namespace {

void WriteSlotPrizePicturesWith(const std::filesystem::path& dir, const std::vector<ItemRecord>& items,
                                const LabelPainter& painter) {
  std::set<uint16_t> wanted;
  for (const auto& [id, name] : SlotPrizeItems()) wanted.insert(id);
  const SlotMachineTables& tables = SlotTables();
  for (const SlotPrizeGroup& g : tables.Groups)
    for (uint16_t id : g.Items) wanted.insert(id);
  for (uint16_t id : tables.Kinds[0].Symbols) wanted.insert(id);
  MrgWriter archive;
  for (const ItemRecord& r : items) {
    if (wanted.count(r.Id()) == 0) continue;
    const uint16_t n = r.PictureNumber();
    std::vector<uint16_t> px(120 * 120);
    // The gem in the face of the item's icon, which the legend beside the
    // reels shows.
    const uint16_t face = DemoItemFace(r.Id());
    for (int32_t y = 0; y < 120; ++y)
      for (int32_t x = 0; x < 120; ++x) {
        const int32_t dx = x - 60, dy = y - 60;
        const bool gem = dx * dx + dy * dy < 44 * 44;
        const bool rim = x < 4 || y < 4 || x >= 116 || y >= 116;
        px[static_cast<size_t>(y * 120 + x)] = rim ? Rgb(250, 230, 120) : gem ? face : Rgb(30, 24, 28);
      }
    // The prize's name across the gem, as the machines' legends name it.
    NamedPicture picture{"prize", 120, 120, std::move(px)};
    painter.DrawCentred(picture, Rect{0, 40, 120, 80}, r.Name(), Rgb(255, 255, 255));
    char name[16];
    std::snprintf(name, sizeof name, "jg%05u", static_cast<unsigned>(n));
    archive.Add(name, JpegEntry(120, 120, picture.pixels));
  }
  WriteGameArchive(dir, "pic\\add5.mrg", archive);
}

}  // namespace

void WriteSlotPrizePictures(const std::filesystem::path& dir, const std::vector<ItemRecord>& items,
                            const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    WriteSlotPrizePicturesWith(dir, items, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    WriteSlotPrizePicturesWith(dir, items, LabelPainter(glyphs));
  }
}

void AddDemoSlotAttendant(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                          std::vector<std::pair<int32_t, std::string>>& texts) {
  PadDemoEvents(pack, kDemoSlotEvent);
  const int32_t t = kDemoSlotText;
  TTev_Effect question;
  question.Type = 9;
  question.Code = t;
  for (int32_t k = 0; k < 5; ++k) question.Pairs.push_back({t + 1 + k, kDemoPointsLampEvent + k});
  AddDemoEffectEvent(pack, question);
  for (int32_t k = 0; k < 5; ++k) {
    if (kDemoPointsLampEvent + k == kDemoReelsEvent) {
      // The ticket machine is the map's own service: no server asked.
      TTev_Effect service;
      service.Type = 19;
      service.Code = kReelsKind1Service;
      AddDemoEffectEvent(pack, service);
    } else {
      AddDemoServerEvent(pack, kDemoPointsLampEvent + k, t + 6 + k);
    }
  }
  objects.push_back(DemoDistrictObject(kDemoSlotAttendantSlot, MapNpcObject, kDemoSlotAttendantId, "拉霸机", {kDemoSlotEvent}));
  texts.push_back({t, "拉霸机：想玩哪一台？"});
  texts.push_back({t + 1, "对对碰"});
  texts.push_back({t + 2, "线上拉霸"});
  texts.push_back({t + 3, "宝盒"});
  texts.push_back({t + 4, "欢喜拉霸"});
  texts.push_back({t + 5, "戳戳乐"});
  texts.push_back({t + 6, "拉霸机：对对碰开台了。"});
  texts.push_back({t + 7, "拉霸机：线上拉霸开台了。"});
  texts.push_back({t + 8, "拉霸机：宝盒开台了。"});
  texts.push_back({t + 9, ""});
  texts.push_back({t + 10, "拉霸机：戳戳乐开台了。"});
}

}  // namespace databuilder
