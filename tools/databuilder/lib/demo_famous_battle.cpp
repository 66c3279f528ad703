/*
 * Builds the demo content of a battle event: the cast's names and arts, two NPCs whose questions
 * lead to service events, shop items and labelled pictures. Pictures and items are added only when
 * their name or id is not in the list yet, so entries made by earlier builders win and the order
 * of the builders matters. Both NPCs' events are added in one run after a single padding, which
 * ties their numbers to the order of the additions. The cast goes to a table file of its own.
 */
#include "demo_famous_battle.h"

#include <algorithm>
#include <tuple>

#include "demo_labels.h"
#include "features/events/famous_spoils.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "res/gk_file.h"
#include "tables.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

namespace {

const uint16_t kFamousInk = Rgb(255, 245, 210);
const uint16_t kFamousRed = Rgb(150, 30, 30);
const uint16_t kFamousDark = Rgb(40, 30, 30);

NamedPicture FamousPanel(const std::string& name, int32_t w, int32_t h, uint16_t face) {
  NamedPicture p = Filled(name, w, h, face);
  Bevel(p, 0, 0, w, h, face, false);
  return p;
}

// Names count as equal when MrgNameCompare returns 0, not by plain string comparison. The picture
// already in the list stays and the new one is dropped.
void AddFamousPicture(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

void AddAllFamousPictures(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  AddFamousPicture(out, FamousPanel("market06", 170, 34, Rgb(60, 50, 40)));
  static const char* const kCamps[3] = {"一", "二", "三"};
  for (int i = 0; i < 3; ++i) {
    // Each camp gets its own colour: red runs 90, 140, 190 and blue 140, 100, 60, for god001 to
    // god003.
    NamedPicture god = FamousPanel("god00" + std::to_string(i + 1), 30, 60, Rgb(90 + 50 * i, 60, 140 - 40 * i));
    painter.DrawCentred(god, Rect{0, 0, 30, 60}, kCamps[i], kFamousInk);
    AddFamousPicture(out, std::move(god));
  }
  // std::tuple turns the literals into const char*, giving both entries the same type, which a
  // loop over a braced list needs.
  for (const auto& [name, word, face] : {std::tuple{"Scene1750", "三叉林", Rgb(40, 110, 50)},
                                         std::tuple{"Scene1751", "冰 原", Rgb(150, 190, 220)}}) {
    NamedPicture field = FamousPanel(name, 90, 60, face);
    painter.DrawCentred(field, Rect{0, 0, 90, 60}, word, kFamousDark);
    AddFamousPicture(out, std::move(field));
  }
  static const char* const kTitle[4] = {"名", "门", "之", "战"};
  for (int i = 0; i < 4; ++i)
    for (const char* form : {"", "s"}) {
      // Four characters in two forms make eight pictures, Famous1 and Famous1s up to Famous4 and
      // Famous4s; both forms of a character look the same.
      NamedPicture t = FamousPanel("Famous" + std::to_string(i + 1) + form, 60, 60, kFamousRed);
      painter.DrawCentred(t, Rect{0, 0, 60, 60}, kTitle[i], kFamousInk);
      AddFamousPicture(out, std::move(t));
    }
  NamedPicture camp = FamousPanel("seaf74", 29, 29, Rgb(190, 150, 40));
  painter.DrawCentred(camp, Rect{0, 0, 29, 29}, "选", kFamousDark);
  AddFamousPicture(out, std::move(camp));
}

}  // namespace

// The rows are copied by index, so a row's position is its identity in the cast. The loop counts
// repeat the array sizes: a row dropped from an initialiser would still compile and leave null
// pointers in the last one.
FamousCastTexts DemoFamousCast() {
  FamousCastTexts t;
  static const char* const kFamous[20][2] = {
      {"铁臂翁", "开山掌"},   {"白眉客", "回风剑"}, {"青衣娘", "流云袖"}, {"赤发僧", "伏虎拳"},
      {"墨书生", "点星笔"},   {"紫竹叟", "听竹杖"}, {"雪刀客", "寒江刀"}, {"金镖王", "追魂镖"},
      {"石敢当", "金钟罩"},   {"柳飞絮", "踏雪步"}, {"花影娘", "百花针"}, {"毒蝎子", "蝎尾钩"},
      {"醉道人", "醉八仙"},   {"铁塔汉", "排山掌"}, {"孤雁生", "断雁剑"}, {"云中鹤", "鹤翔功"},
      {"黑旋风", "旋风斧"},   {"老渔翁", "钓月竿"}, {"武林盟主", "天罡掌"}, {"妙手医", "回春手"}};
  for (size_t i = 0; i < 20; ++i) t.Famous[i] = {kFamous[i][0], kFamous[i][1]};
  // Rows are grouped by side: 0 to 8 are the 北岳 fighters, 9 to 20 the 南海 ones, 21 and 22 the two
  // arena hosts. Inserting a row shifts all those after it.
  static const char* const kRoles[23][2] = {
      {"北岳刀客", "裂石刀"}, {"北岳剑侠", "飞霜剑"}, {"北岳拳师", "崩山拳"}, {"北岳枪将", "穿云枪"},
      {"北岳棍僧", "降魔棍"}, {"北岳刀王", "断岳刀"}, {"北岳戟士", "破阵戟"}, {"北岳盾卫", "铁壁功"},
      {"北岳铁卫", "不动身"}, {"南海镖客", "满天星"}, {"南海医师", "续命针"}, {"南海药师", "百草散"},
      {"南海剑客", "潮生剑"}, {"南海刀客", "浪涌刀"}, {"南海枪客", "怒涛枪"}, {"南海拳师", "碎浪拳"},
      {"南海鞭客", "海蛇鞭"}, {"南海守卫", "磐石功"}, {"南海剑圣", "归海剑"}, {"南海毒娘", "青蛇针"},
      {"南海毒叟", "蝎尾针"}, {"擂台东主", "东岳拳"}, {"擂台西主", "西华剑"}};
  for (size_t i = 0; i < 23; ++i) t.Roles[i] = {kRoles[i][0], kRoles[i][1]};
  t.Groups = {"北岳盟", "南海帮"};
  t.ContestTitle = "群英擂台赛";
  return t;
}

void WriteDemoFamousCast(const std::filesystem::path& dir) {
  const std::vector<uint8_t> bytes = WriteFamousCast(DemoFamousCast());
  WriteTableFile(dir, kFamousCastFile, bytes);
}

void AddDemoFamousEnvoy(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                        std::vector<std::pair<int32_t, std::string>>& texts) {
  const int32_t t = kDemoFamousText;
  PadDemoEvents(pack, kDemoFamousEnvoyEvent);
  TTev_Effect ask;
  ask.Type = 9;
  ask.Code = t;
  // Answers 1 to 3 lead to the three events after the question; the farewell has -1 instead of an
  // event.
  ask.Pairs = {{t + 1, kDemoFamousEnvoyEvent + 1}, {t + 2, kDemoFamousEnvoyEvent + 2},
               {t + 3, kDemoFamousEnvoyEvent + 3}, {t + 4, -1}};
  AddDemoEffectEvent(pack, ask);
  // The envoy's service: 1 asks for the match list, 2 the shop, 3 the
  // characters.
  for (int32_t choice = 1; choice <= 3; ++choice) {
    TTev_Effect e;
    e.Type = 27;
    e.Code = 37;
    // Only the argument tells the three events apart: the second answer runs the second event with
    // argument 2, the shop.
    e.Arg = choice;
    AddDemoEffectEvent(pack, e);
  }
  TTev_Effect side;
  side.Type = 9;
  // The envoy uses texts t to t + 4, so the herald's begin at t + 5.
  side.Code = t + 5;
  side.Pairs = {{t + 6, kDemoRoleHeraldEvent + 1}, {t + 7, kDemoRoleHeraldEvent + 2}, {t + 8, -1}};
  // No padding comes before the herald's question, so it directly follows the envoy's four events.
  // kDemoRoleHeraldEvent therefore has to be kDemoFamousEnvoyEvent + 4, and another event added
  // above would break the herald's answers.
  AddDemoEffectEvent(pack, side);
  for (int32_t s = 1; s <= 2; ++s) {
    TTev_Effect e;
    e.Type = 27;
    e.Code = 38;
    // Side 1 is 北岳盟 and side 2 is 南海帮, the same order as the answer texts and as Groups in
    // DemoFamousCast.
    e.Arg = s;
    AddDemoEffectEvent(pack, e);
  }
  objects.push_back(DemoDistrictObject(kDemoFamousEnvoySlot, MapNpcObject, kDemoFamousEnvoyId, "名门之战使者", {kDemoFamousEnvoyEvent}));
  objects.push_back(DemoDistrictObject(kDemoRoleHeraldSlot, MapNpcObject, kDemoRoleHeraldId, "群英会使者", {kDemoRoleHeraldEvent}));
  texts.push_back({t, "名门之战使者：三大阵营，各八名好手，一决高下！"});
  texts.push_back({t + 1, "开启或加入名门之战"});
  texts.push_back({t + 2, "战利金商店"});
  texts.push_back({t + 3, "名门人物"});
  texts.push_back({t + 4, "告辞"});
  texts.push_back({t + 5, "群英会使者：北岳盟与南海帮正在交战，你站哪一边？"});
  texts.push_back({t + 6, "北岳盟"});
  texts.push_back({t + 7, "南海帮"});
  texts.push_back({t + 8, "告辞"});
}

std::vector<NpcRecord> DemoFamousNpcRecords() {
  std::vector<NpcRecord> out;
  for (const auto& [id, name] : {std::pair{kDemoFamousEnvoyId, "名门之战使者"}, std::pair{kDemoRoleHeraldId, "群英会使者"}}) {
    NpcRecord r;
    r.SetId(id);
    r.SetName(name);
    r.SetFigure(10001);
    out.push_back(r);
  }
  return out;
}

void AddFamousShopItems(std::vector<ItemRecord>& items) {
  // Names are matched to FamousShopTable by position, so the two must keep the same order, and the
  // table may not have more than these eight rows.
  static const char* const kNames[8] = {"翡翠玉", "玛瑙珠", "大还丹", "小还丹", "金疮药", "名门令", "护心丹", "红宝石"};
  for (size_t i = 0; i < FamousShopTable.size(); ++i) {
    const uint16_t id = FamousShopTable[i].ItemId;
    // An id already present keeps its existing record. As new records join the same list, an id
    // repeated in the table is also added just once.
    if (std::any_of(items.begin(), items.end(), [id](const ItemRecord& r) { return r.Id() == id; })) continue;
    ItemRecord r{};
    r.SetPrice(0);
    r.SetName(kNames[i]);
    r.SetId(id);
    r.SetKind(20);
    r.SetWeight(1);
    r.SetFullValue(1);
    r.SetDescription("名门之战的战利品");
    items.push_back(r);
  }
}

void AddFamousBattlePictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  // An empty font name selects the pattern glyphs, which need no font file. Each branch paints
  // within its own scope because the glyph source has to outlive the painter that uses it.
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddAllFamousPictures(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddAllFamousPictures(pictures, LabelPainter(glyphs));
  }
}

}  // namespace databuilder
