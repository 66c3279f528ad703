/*
 * Builds the item and work tables once and answers lookups over them by linear search. The first
 * caller of GameItemChoiceTables runs GameTables, and later calls get the same object.
 * ProspectBase, DiscardableItem and MemoryWalkRefused scan its rows, while the two book functions
 * hand out references into it. Nothing changes the tables afterwards, so those references hold
 * until the program ends.
 */
#include "res/choice_tables.h"

#include <algorithm>

namespace {

ItemChoiceTables GameTables() {
  ItemChoiceTables t;
  t.ProspectBases = {{{45201, 45256, 45308}, 59000}, {{45202, 45257, 45309}, 59033}, {{45203, 45258, 45310}, 59066},
                     {{45206, 45261, 45313}, 59300}, {{45207, 45262, 45314}, 59333}, {{45208, 45263, 45315}, 59366},
                     {{45210, 45265, 45317}, 59500}, {{45221, 45276, 45328}, 59600}, {{45222, 45277, 45329}, 59633},
                     {{45223, 45278, 45330}, 59666}};
  // The game gives the count of each list and its first three ids; the rest
  // are the ids after them in order (the secret books inside 57001..57499).
  t.SecretBooks = {57001, 57004, 57007};
  // The size test counts the three ids set above, so 242 more are added, 57008..57249. Those three
  // must be in place first.
  for (uint16_t id = 57008; t.SecretBooks.size() < ItemChoiceTables::kSecretBooks; ++id) t.SecretBooks.push_back(id);
  // This list starts empty, so the loop gives 57701..57943.
  for (uint16_t id = 57701; t.Manuals.size() < ItemChoiceTables::kManuals; ++id) t.Manuals.push_back(id);
  // Both ends of a range belong to it; a single id is written with First equal to Last, as 51242
  // is.
  t.Removable = {{35001, 35048}, {40002, 41013}, {50001, 50999}, {51242, 51242}, {51512, 51513}, {53001, 53999},
                 {58001, 58026}, {58100, 58353}, {58374, 58592}, {60001, 60058}, {60102, 60102}, {60114, 60233},
                 {60498, 60840}, {62198, 62548}, {63026, 63181}, {63513, 63550}};
  t.NoMemoryWalkMaps = {
    {2, 2},         {65, 65},       {67, 69},       {74, 74},       {87, 87},       {96, 98},       {101, 108},
    {111, 112},     {117, 119},     {121, 121},     {123, 130},     {141, 162},     {1206, 1206},   {1253, 1273},
    {1326, 1326},   {1332, 1332},   {1344, 1346},   {1348, 1350},   {1362, 1367},   {1405, 1408},   {1504, 1504},
    {1512, 1512},   {1618, 1636},   {1802, 1802},   {1909, 1910},   {1921, 1925},   {2106, 2107},   {2110, 2111},
    {2206, 2206},   {2220, 2221},   {2223, 2244},   {2260, 2263},   {2403, 2403},   {2410, 2410},   {2417, 2446},
    {2450, 2450},   {2455, 2466},   {2481, 2493},   {2505, 2505},   {2508, 2508},   {2510, 2510},   {2701, 2701},
    {2836, 2838},   {2848, 2850},   {2871, 2874},   {2877, 2877},   {2886, 2886},   {3102, 3102},   {3207, 3214},
    {3324, 3324},   {3329, 3332},   {3347, 3356},   {3406, 3409},   {3504, 3505},   {3708, 3708},   {3812, 3812},
    {4103, 4103},   {4110, 4110},   {4115, 4116},   {4203, 4204},   {4301, 4301},   {4306, 4306},   {4309, 4309},
    {4385, 4385},   {4388, 4388},   {4392, 4395},   {4406, 4409},   {4505, 4505},   {4771, 4772},   {4801, 4801},
    {4805, 4829},   {4912, 4912},   {5102, 5102},   {5104, 5105},   {5202, 5206},   {5211, 5216},   {5305, 5306},
    {5401, 5405},   {6117, 6120},   {6305, 6310},   {6401, 6401},   {6452, 6452},   {6458, 6462},   {7110, 7110},
    {7113, 7116},   {7120, 7120},   {8144, 8166},   {8169, 8175},   {8194, 8203},   {9116, 9121},   {9140, 9141},
    {9855, 9856},   {10100, 10103}, {10110, 10111}, {10200, 10201}, {10203, 10230}, {10300, 10326}, {10330, 10331},
    {10400, 10404}, {10500, 10501}, {10508, 10514}, {10644, 10648}, {11000, 11020}, {11200, 11399}, {12000, 12200},
    {17108, 17108}};
  return t;
}

}  // namespace

const ItemChoiceTables& GameItemChoiceTables() {
  static const ItemChoiceTables tables = GameTables();
  return tables;
}

int32_t ProspectBase(uint16_t toolId) {
  // A tool slot left unset in a row would hold 0, so 0 is answered before the search and can't
  // match one.
  if (toolId == 0) return 0;
  // The three tools of a row share its base: 45257 is in the second row and gives 59033.
  for (const ProspectBaseRow& r : GameItemChoiceTables().ProspectBases)
    if (std::find(r.Tools.begin(), r.Tools.end(), toolId) != r.Tools.end()) return r.Base;
  return 0;
}

bool DiscardableItem(uint16_t itemId) {
  const auto& ranges = GameItemChoiceTables().Removable;
  // Both bounds are tested inclusively: 51512 and 51513 match, 51514 does not.
  return std::any_of(ranges.begin(), ranges.end(),
                     [itemId](const ItemIdRange& r) { return itemId >= r.First && itemId <= r.Last; });
}

bool MemoryWalkRefused(int32_t map) {
  const auto& ranges = GameItemChoiceTables().NoMemoryWalkMaps;
  // The bounds widen to int for the comparison, so a negative map or one above 65535 matches no
  // range. Map 11399 is refused, 11400 is not.
  return std::any_of(ranges.begin(), ranges.end(),
                     [map](const MapNumberRange& r) { return map >= r.First && map <= r.Last; });
}

const std::vector<uint16_t>& SecretBookTable() { return GameItemChoiceTables().SecretBooks; }

const std::vector<uint16_t>& ManualBookList() { return GameItemChoiceTables().Manuals; }
