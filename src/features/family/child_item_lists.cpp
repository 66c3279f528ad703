/*
 * Builds the child menu's fixed id lists and hands them out through one accessor. GameLists fills
 * the built-in set, partly from written ids and partly from AddIdRun ranges, and Get keeps that
 * set for the whole run. A list given to Set is copied and takes its place in Get until Set is
 * called with nullptr.
 */
#include "features/family/child_item_lists.h"

#include <memory>

namespace {

std::unique_ptr<ChildItemLists> childItemListsSet;

// Adds both ends of the range: 36041 to 36050 gives ten ids. The counter is wider than the ids, so
// a run ending at 65535 would still stop; first above last adds nothing.
void AddIdRun(std::vector<uint16_t>& out, uint16_t first, uint16_t last) {
  for (uint32_t id = first; id <= last; ++id) out.push_back(static_cast<uint16_t>(id));
}

ChildItemLists GameLists() {
  ChildItemLists l;
  l.Pickups = {33002, 31002, 27075, 20027, 27072, 24020, 12055, 12050, 12049, 14015, 33001, 31004, 31001, 13001, 29001,
               32002, 31005, 31008, 28006, 28001, 12002, 34001, 32007, 11007, 40001, 24022, 14017, 12003, 11004, 27071,
               11005, 11008, 31004, 11063, 11006, 12001, 22024, 15012, 11003, 11002, 34006, 11001, 23001, 13002, 31006,
               12006, 15017, 12004, 11065, 12005, 11066, 12052, 26033, 27073, 25022, 20026, 28007, 41014, 27070, 12053,
               11067, 32010, 28005, 13023, 13021, 14016, 15019, 12054, 25024, 23027, 22027, 27074, 26031, 26032, 18012,
               23026, 18011, 25023, 27077, 22025, 14018, 15018, 11062, 24021, 13022, 27076, 27077, 28048, 12008, 12054};
  // Woodcutting.
  l.ChildRows[0] = {44151, 44152, 44153, 44154, 44155, 44156, 44169};
  l.OwnRows[0] = l.ChildRows[0];
  AddIdRun(l.Extras[0], 61724, 61744);
  AddIdRun(l.Extras[0], 36041, 36050);
  // Mining.
  l.ChildRows[1] = {44001, 44002, 44003, 44004, 44005, 44006, 44007, 44023, 44026, 44022, 44035};
  l.OwnRows[1] = l.ChildRows[1];
  AddIdRun(l.Extras[1], 61745, 61765);
  AddIdRun(l.Extras[1], 36011, 36020);
  // Farming.
  l.ChildRows[2] = {44206, 44207, 44208, 44209, 44210, 44212, 44213, 44214, 44215, 44216, 44217, 44223, 44224, 44225, 44230};
  AddIdRun(l.ChildRows[2], 55701, 55717);
  // Copied after the run is added, so both rows hold 15 + 17 = 32 ids.
  l.OwnRows[2] = l.ChildRows[2];
  AddIdRun(l.Extras[2], 59601, 59607);
  AddIdRun(l.Extras[2], 59634, 59640);
  AddIdRun(l.Extras[2], 59667, 59673);
  // Fishing: the child's rows leave out 44057..44060 and 58249.
  AddIdRun(l.ChildRows[3], 44051, 44056);
  AddIdRun(l.ChildRows[3], 44061, 44067);
  AddIdRun(l.OwnRows[3], 44051, 44067);
  l.OwnRows[3].push_back(58249);
  for (uint16_t id : {28197, 28198, 40937, 40938, 40939}) {
    l.ChildRows[3].push_back(id);
    l.OwnRows[3].push_back(id);
  }
  AddIdRun(l.Extras[3], 59501, 59507);
  return l;
}

}  // namespace

const ChildItemLists& ChildItemLists::Get() {
  static const ChildItemLists game = GameLists();
  return childItemListsSet ? *childItemListsSet : game;
}

void ChildItemLists::Set(const ChildItemLists* lists) {
  // Either branch destroys the earlier replacement, so a reference that Get returned to it must
  // not be used afterwards.
  if (lists == nullptr)
    childItemListsSet.reset();
  else
    childItemListsSet = std::make_unique<ChildItemLists>(*lists);
}
