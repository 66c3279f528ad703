#include "demo_families.h"

#include "demo_npcs.h"

namespace databuilder {

namespace {

TTev_Effect Effect(uint8_t type, int32_t code, int32_t arg = 0) {
  TTev_Effect e;
  e.Type = type;
  e.Code = code;
  e.Arg = arg;
  return e;
}

}  // namespace

std::vector<NpcRecord> DemoFamilyNpcRecords() {
  NpcRecord merchant;
  merchant.SetId(kDemoMercenaryMerchantId);
  merchant.SetName("佣兵商人");
  merchant.SetFigure(kDemoMerchantSprite);
  NpcRecord herald;
  herald.SetId(kDemoHeraldId);
  herald.SetName("比武传令官");
  herald.SetFigure(10001);
  return {merchant, herald};
}

void AddDemoFamilyEvents(std::vector<TTev_Object>& objects, EventPackSpec& pack) {
  // Both stand in districts (DemoDistricts gives them their stands).
  objects.push_back(DemoDistrictObject(kDemoMercenaryMerchantSlot, MapNpcObject, kDemoMercenaryMerchantId, "佣兵商人",
                               {kDemoMercenaryEvent}));
  objects.push_back(DemoDistrictObject(kDemoHeraldSlot, MapNpcObject, kDemoHeraldId, "比武传令官", {kDemoHeraldEvent}));
  // The events before them stay unused and off.
  PadDemoEvents(pack, kDemoMercenaryEvent);
  const auto add = [&pack](const TTev_Effect& e) { AddDemoEffectEvent(pack, e); };
  // 82: the merchant's question (type 9: the question text, then answer
  // text and event pairs).
  TTev_Effect question = Effect(9, 820);
  question.Pairs = {{821, kDemoMercenaryEvent + 1}, {822, kDemoMercenaryEvent + 2}};
  add(question);
  add(Effect(27, 1));   // 83: the hire catalogue (service 1)
  add(Effect(19, 24));  // 84: the stored mercenaries (service 24)
  add(Effect(19, 49));  // 85: the tournament sign-up (service 49)
}

std::vector<std::pair<int32_t, std::string>> WithDemoFamilyTexts(std::vector<std::pair<int32_t, std::string>> texts) {
  texts.insert(texts.end(), {{820, "佣兵商人：少侠需要帮手吗？"}, {821, "雇用佣兵"}, {822, "领取佣兵"}});
  return texts;
}

std::vector<WorldTextEntry> DemoFamilyWorldTexts() {
  // Invented heroes of the demo and the arts they are known for.
  static const char* const kHeroes[36][2] = {
      {"云中鹤", "踏云步"},   {"铁臂翁", "开山掌"}, {"白衣秀", "流风剑"}, {"青竹叟", "竹影棍"},
      {"赤霞女", "霞光针"},   {"石敢当", "金刚拳"}, {"风无影", "追风腿"}, {"月下客", "寒月刀"},
      {"霜天雁", "落雁枪"},   {"山中樵", "断木斧"}, {"江上渔", "翻江网"}, {"雪里梅", "梅花镖"},
      {"柳如烟", "拂柳手"},   {"狂沙客", "飞沙掌"}, {"飞虹子", "长虹剑"}, {"醉书生", "醉墨笔"},
      {"孤峰僧", "孤峰禅"},   {"碧波仙", "碧波掌"}, {"红尘侠", "红尘刀"}, {"北斗星", "七星剑"},
      {"南山虎", "猛虎拳"},   {"东海龙", "游龙掌"}, {"西岭鹰", "鹰爪功"}, {"紫电翁", "紫电鞭"},
      {"金算盘", "算珠指"},   {"玉笛郎", "玉笛音"}, {"黑旋风", "旋风斧"}, {"小神童", "神童拳"},
      {"老渔夫", "钓月竿"},   {"铁面判", "判官笔"}, {"流星客", "流星锤"}, {"百花娘", "百花掌"},
      {"冷面君", "冰心诀"},   {"笑面佛", "弥勒掌"}, {"神行者", "神行步"}, {"无名剑", "无名剑法"},
  };
  std::vector<WorldTextEntry> out;
  for (int i = 0; i < 36; ++i) {
    out.push_back({"HeroTableNames", i, kHeroes[i][0]});
    out.push_back({"HeroTableArts", i, kHeroes[i][1]});
  }
  return out;
}

}  // namespace databuilder
