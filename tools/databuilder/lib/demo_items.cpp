#include "demo_items.h"


namespace databuilder {

namespace {

ItemRecord DemoItem(uint16_t id, const char* name, uint8_t kind, uint8_t slot, uint8_t weight, uint8_t full,
                    const char* description) {
  ItemRecord r{};
  r.SetName(name);
  r.SetId(id);
  r.SetKind(kind);
  r.SetEquipSlot(slot);
  r.SetWeight(weight);
  r.SetFullValue(full);
  r.SetDescription(description);
  return r;
}

}  // namespace

std::vector<ItemRecord> DemoItemRecords() {
  // Kinds: 1 and 2 are carried on the first page, 20 and 25 (books) on the third.
  std::vector<ItemRecord> items;
  items.push_back(DemoItem(DemoSwordItem, "练习木剑", 1, 6, 4, 100, "演示用的木剑"));
  ItemRecord pill = DemoItem(DemoPillItem, "回精丸", 20, 0, 1, 1, "服用后恢复精");
  pill.SetEffect(0, 22, DemoPillEssence);
  items.push_back(pill);
  items.push_back(DemoItem(DemoRobeItem, "粗布长袍", 2, 3, 3, 100, "演示用的布袍"));
  items.push_back(DemoItem(DemoBookItem, "罗汉拳谱", 25, 0, 1, 1, "研读后罗汉拳进一级"));
  return items;
}

}  // namespace databuilder
