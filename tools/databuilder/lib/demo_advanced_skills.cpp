#include "demo_advanced_skills.h"

namespace databuilder {

void AddAdvancedSkillItems(std::vector<ItemRecord>& items) {
  ItemRecord r{};
  r.SetPrice(2000);
  r.SetName("日系炼铁修练书");
  r.SetId(DemoSmeltingBook);
  // Kind 26: the item use leaves it to its own row (practice books).
  r.SetKind(26);
  r.SetWeight(1);
  r.SetFullValue(1);
  r.SetDescription("进阶炼铁(日系)31~40级可用的修练书");
  items.push_back(r);
}

void AddAdvancedSkillCarried(std::vector<DemoCarried>& carried) { carried.push_back({DemoSmeltingBook, 0, 1}); }

}  // namespace databuilder
