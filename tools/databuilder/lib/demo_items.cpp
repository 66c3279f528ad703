#include "demo_items.h"

#include "items.h"

namespace databuilder {

std::vector<ItemRecord> DemoItemRecords() {
  ItemRecord weapon;
  weapon.SetId(kDemoWeaponItem);
  weapon.SetName("木剑");
  weapon.SetKind(1);       // a sword: inventory page 1
  weapon.SetEquipSlot(6);  // worn in the weapon slot
  weapon.SetWeight(5);
  weapon.SetFullValue(100);
  weapon.SetDescription("练武用的木剑");
  ItemRecord potion;
  potion.SetId(kDemoPotionItem);
  potion.SetName("金创药");
  potion.SetKind(21);  // inventory page 3
  potion.SetWeight(1);
  potion.SetFullValue(1);
  potion.SetDescription("治伤的药");
  return {weapon, potion};
}

void WriteDemoItemTables(const std::filesystem::path& dir) {
  WriteEmptyItemTables(dir);
  const std::vector<ItemRecord> items = DemoItemRecords();
  // The second item file: the first holds the demo's clothing pieces.
  WriteItemTableFile(dir, "Dat\\Item4.dat", BuildItem4File(items));
}

}  // namespace databuilder
