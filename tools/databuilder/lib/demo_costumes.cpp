/*
 * Describes four costume and god items in two separate lists, their records and their carried
 * entries, which are joined by the id constants of the header. The names for their windows come
 * back as rows keyed by table name and index.
 */
#include "demo_costumes.h"

namespace databuilder {

namespace {

// Holds the values the four items share, so that callers give just the id, name and description.
ItemRecord CostumeItem(uint16_t id, const char* name, const char* description) {
  ItemRecord r{};
  r.SetPrice(500);
  r.SetName(name);
  r.SetId(id);
  // Kind 26: the item use leaves them to their own rows.
  r.SetKind(26);
  r.SetWeight(0);
  r.SetFullValue(1);
  r.SetDescription(description);
  return r;
}

}  // namespace

void AddCostumeItems(std::vector<ItemRecord>& items) {
  items.push_back(CostumeItem(DemoCostumeScroll, "宗师变装卷", "变成一位宗师的模样"));
  items.push_back(CostumeItem(DemoFaceMask, "易容面具", "变成另一位主角的模样"));
  items.push_back(CostumeItem(DemoPietyIncense, "虔诚香", "提升守护神的虔诚度"));
  items.push_back(CostumeItem(DemoGodLevelPill, "神格丹", "提升守护神的等级"));
}

void AddCostumeCarried(std::vector<DemoCarried>& carried) {
  // The scroll alone has DemoCostumeExtra (200) in the last field; the other three have 1.
  carried.push_back({DemoCostumeScroll, 0, DemoCostumeExtra});
  carried.push_back({DemoFaceMask, 0, 1});
  carried.push_back({DemoPietyIncense, 0, 1});
  carried.push_back({DemoGodLevelPill, 0, 1});
}

std::vector<WorldTextEntry> DemoCostumeWorldTexts() {
  // Grand masters, heroes, sect masters, villains and town folk, all made
  // up for the demo.
  const char* const names[53] = {
      "青松老人", "白鹤真人", "铁掌神翁", "无尘大师", "紫阳道长", "寒江钓叟",
      "游侠少年", "红衣女侠", "飞刀客",   "白马书生", "青萍剑女", "黑衣刀客",
      "采药少女", "长枪将军", "月下琴师", "江南侠女", "流浪剑客", "北地猎人",
      "云峰掌门", "落霞宗主", "铁剑门主", "碧水宫主", "苍狼帮主", "金刀门主", "白石掌门",
      "紫竹庵主", "赤焰教主", "玄冰谷主", "长风堂主", "青石寨主", "灵药谷主",
      "黑风老怪", "血手魔君", "毒蝎娘子", "鬼影刀",   "阴山老妖", "独眼狼",   "夺命书生",
      "千面人",   "断魂剑",   "铁爪鹰",   "噬骨婆婆", "赤发鬼",   "黑沙盗首",
      "客栈掌柜", "药铺郎中", "巡城捕快", "驿站站长", "杂货商人", "城门守卫",
      "老村长",   "铁匠师傅", "说书先生"};
  std::vector<WorldTextEntry> out;
  // The index is the position in the array, 0..52, so a name inserted in the middle renumbers
  // those after it. The bound has to follow the array's size.
  for (int i = 0; i < 53; ++i) out.push_back({"CostumeNames", i, names[i]});
  // The two spaces inside a two-character name bring it to the width of a three-character one.
  const char* const gods[6] = {"二郎神", "水  神", "哪  咤", "雷震子", "花  神", "土地公"};
  for (int i = 0; i < 6; ++i) out.push_back({"GuardianGodNames", i, gods[i]});
  return out;
}

}  // namespace databuilder
