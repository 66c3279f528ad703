#include "demo_choices.h"

namespace databuilder {

namespace {

ItemRecord ChoiceItem(uint16_t id, const char* name, uint8_t kind, uint8_t slot, const char* description) {
  ItemRecord r{};
  r.SetPrice(1000);
  r.SetName(name);
  r.SetId(id);
  r.SetKind(kind);
  r.SetEquipSlot(slot);
  r.SetWeight(1);
  r.SetFullValue(kind == 1 ? 100 : 1);
  r.SetDescription(description);
  return r;
}

}  // namespace

void AddChoiceItems(std::vector<ItemRecord>& items) {
  // Kind 26: the item use leaves them to their own rows.
  items.push_back(ChoiceItem(DemoLifeSkillBook, "生活技能书", 26, 0, "选一项生活技能修练"));
  items.push_back(ChoiceItem(DemoUpgradeStone, "神兵升级石", 26, 0, "选一把神兵升级"));
  items.push_back(ChoiceItem(DemoUpgradeWeapon, "神兵剑", 1, 6, "可用升级石升级的神兵"));
  items.push_back(ChoiceItem(DemoWorkKindBook, "职业手册", 26, 0, "选一种职业与工具开始工作"));
  items.push_back(ChoiceItem(DemoBindingThread, "装订线", 26, 0, "把秘本或宝典装订成册"));
  items.push_back(ChoiceItem(DemoEnhanceStone, "强化石", 26, 0, "选一件装备强化"));
  items.push_back(ChoiceItem(DemoProspectingHoe, "伐木探勘锄", 26, 0, "选一种木材探勘"));
  // The first four woods of the sun list, as the prospecting list names them.
  const char* const woods[] = {"日杨木", "垂日木", "埠日木", "噬日硬木"};
  for (uint16_t i = 0; i < 4; ++i)
    items.push_back(ChoiceItem(static_cast<uint16_t>(DemoFirstResource + i), woods[i], 26, 0, "探勘可得的木材"));
}

void AddChoiceCarried(std::vector<DemoCarried>& carried) {
  for (uint16_t id : {DemoLifeSkillBook, DemoUpgradeStone, DemoWorkKindBook, DemoBindingThread, DemoEnhanceStone,
                      DemoProspectingHoe})
    carried.push_back({id, 0, 1});
  // Second key 17: one upgrade still goes.
  carried.push_back({DemoUpgradeWeapon, 17, 100});
}

}  // namespace databuilder
