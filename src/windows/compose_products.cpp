// The product lists of the composing window: a list key (a tool's item id,
// an equipment kind of the kind chooser, or an opener's special key) turns
// into rows of products. The rules are fixed game data.
#include <algorithm>
#include <initializer_list>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/role/role_predicates.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "windows/gk_controlform.h"
#include "windows/tev_comchooseform2.h"

namespace {

// Up to three keys share one range, and a 0 fills an unused key slot. Lo and Hi are compared with
// the last three digits of the product id and are themselves left out: 100 and 131 admit 101 to
// 130.
struct KeyRange {
  uint16_t Keys[3];
  int32_t Lo, Hi;
};
// The tool keys that scan a range of products.
constexpr KeyRange kToolRanges[] = {
    {{45205, 45260, 45312}, 100, 131}, {{45209, 45264, 45316}, 400, 431}, {{45212, 45267, 45319}, 566, 597},
    {{45213, 45268, 45320}, 533, 564}, {{45215, 45270, 45322}, 166, 200}, {{45216, 45271, 45323}, 133, 164},
    {{45217, 45272, 45324}, 230, 261}, {{45218, 45273, 45325}, 900, 932}, {{45219, 45274, 45326}, 933, 965},
    {{45220, 45275, 45327}, 966, 998}, {{45224, 45279, 45331}, 200, 232}, {{45225, 45280, 45332}, 233, 265},
    {{45226, 45281, 45333}, 266, 298}, {{45239, 45294, 45346}, 800, 831}, {{45240, 45295, 45347}, 833, 864},
    {{45241, 45296, 45348}, 866, 897}, {{45242, 45297, 45349}, 600, 634}, {{45243, 45298, 45350}, 500, 537},
    {{45244, 0, 0}, 200, 362},          {{45252, 45303, 45355}, 133, 164}, {{45253, 45304, 45356}, 166, 197},
    {{45254, 45305, 45357}, 433, 464}, {{45255, 45306, 45358}, 466, 497}};

// Unlike KeyRange, both ends belong to the span; a single key is written with Lo equal to Hi.
struct Span {
  uint16_t Lo, Hi;
};
// The list's backing array lives as long as the table because the rows are aggregate-initialised
// at namespace scope. A copy of a row would not extend that life.
struct CursorRow {
  const char* File;
  std::initializer_list<Span> Keys;
};
// Also holds keys that have no row in kToolRanges, such as 45402 and 45422; their products come
// from kPaired.
const CursorRow kToolCursors[] = {
    {"cur09_02", {{45205, 45205}, {45252, 45253}, {45260, 45260}, {45303, 45304}, {45312, 45312}, {45355, 45356},
                  {45402, 45402}, {45422, 45422}}},
    {"cur03_02", {{45209, 45209}, {45254, 45255}, {45264, 45264}, {45305, 45306}, {45316, 45316}, {45357, 45358},
                  {45404, 45404}, {45424, 45424}}},
    {"cur02_02", {{45212, 45213}, {45215, 45217}, {45267, 45268}, {45270, 45272}, {45319, 45320}, {45322, 45324},
                  {45406, 45407}, {45409, 45410}, {45426, 45427}, {45429, 45430}}},
    {"cur04_02", {{45218, 45220}, {45239, 45241}, {45273, 45275}, {45294, 45296}, {45325, 45327}, {45346, 45348},
                  {45412, 45413}, {45432, 45433}}},
    {"cur10_02", {{45224, 45226}, {45244, 45244}, {45279, 45281}, {45331, 45333}, {45414, 45414}, {45419, 45419},
                  {45434, 45434}, {45439, 45439}}},
    {"cur15_02", {{45242, 45243}, {45297, 45298}, {45349, 45350}, {45418, 45418}, {45438, 45438}}},
};

bool ProdIn(uint32_t v, uint32_t lo, uint32_t hi) { return v >= lo && v <= hi; }
bool InSpans(uint32_t v, std::initializer_list<Span> spans) {
  for (const Span& s : spans)
    if (ProdIn(v, s.Lo, s.Hi)) return true;
  return false;
}

std::string CursorPath(const char* name) { return DataDir + "cursor\\" + name + ".ani"; }

// A recipe with a first material and no list key. Recipes with a list key are left to the branches
// that ask for that key, such as 25000 + c.
bool IsPlain(const ComposeRecipe& r) { return r.Materials[0].Id != 0 && r.ListKey == 0; }

// The own role has a craft entry of the tier's category and the skill
// number with at least the level.
bool HasCraftLevel(int32_t tier, int32_t skill, int32_t level) {
  // Without an own role no level can be met, so each list filtered by CraftOk stays empty.
  if (OwnRole == nullptr) return false;
  for (const CraftSkillEntry& c : OwnRole->CraftSkills) {
    // Entries with skill 0 are passed over first, so a requested skill 0 cannot match them.
    if (c.Skill == 0 || c.Skill != skill) continue;
    // Tiers 20 and 24 accept the skill in any category, while 21 to 23 stand for categories 1 to
    // 3: tier 22 looks for category 2. Other tiers are compared unchanged.
    const bool anyCategory = tier == 20 || tier == 24;
    const int32_t category = tier >= 21 && tier <= 23 ? tier - 20 : tier;
    if ((anyCategory || c.Category == category) && c.Level >= level) return true;
  }
  return false;
}

// Splits the first skill id into tier and skill number. 210050 gives tier 210050 / 10000 = 21 and
// skill 50 / 10 + 1 = 6, which HasCraftLevel then looks for in category 1. Further skills of the
// recipe are not asked for.
bool CraftOk(const ComposeRecipe& r) {
  const int32_t s = r.Skills[0].Id;
  return HasCraftLevel(s / 10000, (s % 1000) / 10 + 1, r.Skills[0].Level);
}

// Five neighbouring record bytes must read 2, 1, 0, 0, 0. The mask keeps the id subscript at or
// below 65535.
bool IsSpecialItem(uint32_t p) {
  const ItemRecord& rec = ItemTable[ItemIdIndex[p & 0xFFFF]];
  return rec.bytes[467] == 2 && rec.bytes[468] == 1 && rec.bytes[469] == 0 && rec.bytes[470] == 0 &&
         rec.bytes[471] == 0;
}

// A kind key is the thousands part of its product ids, so key 11 takes 11000 to 11999. Keys 45011
// and 45024 take both 23000 and 24000 series. Other keys, 41001 among them, get false, and
// IsEligible then falls back on IsPlain.
bool ProductFitsKey(uint16_t key, uint32_t p) {
  const bool kind = (key >= 11 && key <= 15) || key == 18 || key == 20 || key == 22 || (key >= 23 && key <= 27);
  if (kind) return p / 1000 == key;
  if (key == 45011 || key == 45024) return p / 1000 == 23 || p / 1000 == 24;
  return false;
}

// The skill limits come first and bind special products too; a special product that fits the key
// is merely excused from being plain. The index here is one below the skill number of CraftOk:
// index 6 is skill 7.
bool IsEligible(uint16_t key, const ComposeRecipe& r) {
  const int32_t index = (r.Skills[0].Id % 1000) / 10;
  const int32_t tier = TTev_ComChooseForm2::SkillTier(r);
  if (key == 41001) {
    if (index != 6 || tier > 2) return false;
  } else if (key == 45011 || key == 45024) {
    if (index != 1 || tier > 1) return false;
  } else if (tier > 1) {
    return false;
  }
  if (IsSpecialItem(r.Product) && ProductFitsKey(key, r.Product)) return true;
  return IsPlain(r);
}

// Gives 0 without an own role. That equals none of the tool ids compared below, so the callers
// take their path for no matching tool.
uint16_t CurrentTool() { return OwnRole != nullptr ? OwnRole->ComposeToolItem : 0; }

// The event products of key 41267 by event group 1..7.
constexpr Span kEvent41267[8] = {{0, 0},         {63714, 63733}, {63930, 63949}, {41070, 41089},
                                 {63624, 63643}, {63910, 63929}, {63694, 63713}, {41201, 41220}};

struct Practice {
  uint16_t Key;
  uint8_t Category, Skill;
};
// Each key is also the first product id of a run of 30, so 61262 covers 61262 to 61291. Keys must
// stay at least 30 apart or the runs overlap.
constexpr Practice kPractice[] = {{61262, 1, 8}, {61292, 2, 8}, {61322, 3, 8}, {61352, 1, 4}, {61382, 2, 4},
                                  {61412, 3, 4}, {61442, 1, 2}, {61472, 2, 2}, {61502, 3, 2}, {61544, 1, 7},
                                  {61574, 2, 7}, {61604, 3, 7}, {61634, 1, 3}, {61664, 2, 3}, {61694, 3, 3}};

// Either key opens the same products, Lo to Hi with both ends included.
struct PairedRange {
  uint16_t A, B;
  uint16_t Lo, Hi;
};
constexpr PairedRange kPaired[] = {{45402, 45422, 16171, 16175}, {45404, 45424, 16111, 16115},
                                   {45406, 45426, 16221, 16225}, {45407, 45427, 16211, 16215},
                                   {45409, 45429, 16261, 16265}, {45410, 45430, 16241, 16245},
                                   {45411, 45431, 16271, 16275}, {45412, 45432, 16151, 16155},
                                   {45413, 45433, 16141, 16145}, {45414, 45434, 16181, 16185},
                                   {45418, 45438, 31701, 31708}, {45419, 45439, 45401, 45440}};

struct KindRange {
  uint16_t Lo, Hi;
  uint16_t Singles[3];
};
// Indexed by key - 101, so the order of the rows carries meaning. They are not in ascending id
// order after the seventh, and sorting them would give keys the wrong products.
constexpr KindRange kKindRanges[13] = {
    {34101, 34110, {34361, 34362, 34363}}, {34121, 34130, {34381, 34382, 34383}},
    {34141, 34150, {34401, 34402, 34403}}, {34161, 34170, {34421, 34422, 34423}},
    {34181, 34190, {34441, 34442, 34443}}, {34201, 34210, {34461, 34462, 34463}},
    {34301, 34310, {34721, 34741, 34761}}, {34341, 34350, {34841, 34861, 34881}},
    {34221, 34230, {34481, 34501, 34521}}, {34241, 34250, {34541, 34561, 34581}},
    {34321, 34330, {34781, 34801, 34821}}, {34261, 34270, {34601, 34621, 34641}},
    {34281, 34290, {34661, 34681, 34701}}};

// A row with its display name given here, for lists that do not go through AddItemRow.
struct FixedRow {
  const char* Name;
  uint16_t Id;
};

}  // namespace

// Empties the rows, notes the tool range and cursor for the key, then walks a chain of key
// branches of which the first match fills the list and returns. Tool keys without a branch of
// their own reach the range scan at the end, and an unknown key leaves the list empty. CursorFile
// and ShownSkill are not reset here: they keep their former values unless the key sets them.
void TTev_ComChooseForm2::FillProducts(uint16_t k) {
  ProductIds.clear();
  RowNames.clear();
  FreeMaterials = 0;
  Page = 0;
  SelectedRow = 255;
  int32_t lo = 0, hi = 0;
  // The test for 0 keeps a key of 0 from matching the filler slots of the 45244 row.
  for (const KeyRange& r : kToolRanges)
    for (uint16_t key : r.Keys)
      if (key != 0 && key == k) {
        lo = r.Lo;
        hi = r.Hi;
      }
  // Set before the branches, so a branch with its own cursor overrides this one.
  for (const CursorRow& c : kToolCursors)
    if (InSpans(k, c.Keys)) CursorFile = CursorPath(c.File);

  const TTev_ComPos* table = ComposeTable;
  const auto full = [this] { return static_cast<int32_t>(ProductIds.size()) >= kMaxRows; };
  // Walks the records from number 1 up to the smaller of Count and ScanLimit and stops once the
  // rows are full, so rows follow record order. Records with product 0 are dropped before match is
  // called. Without a table nothing is added.
  const auto scan = [&](const auto& match) {
    if (table == nullptr) return;
    for (int32_t n = 1; n <= std::min(table->Count, TTev_ComPos::ScanLimit) && !full(); ++n) {
      const ComposeRecipe* r = table->Recipe(n);
      if (r->Product != 0 && match(*r)) AddItemRow(r->Product);
    }
  };
  // Writes ids and names in step, so that index i means the same product in both. It needs no
  // recipe table and does not ask whether the list is full.
  const auto fixed = [this](std::initializer_list<FixedRow> rows) {
    for (const FixedRow& f : rows) {
      ProductIds.push_back(f.Id);
      RowNames.push_back(f.Name);
    }
  };
  const auto d = [](uint32_t p) { return static_cast<int32_t>(p % 1000); };

  const bool weaponKind = (k >= 11 && k <= 15) || k == 18;
  const bool armourKind = k == 20 || k == 22 || k == 25 || k == 26 || k == 27;
  if (weaponKind || armourKind) {
    // The other two ids of each tool are folded onto the first, so that a subtraction gives its
    // step: 45338 becomes 45231, and w is then 1.
    uint16_t t = CurrentTool();
    if (t == 45285 || t == 45337) t = 45230;
    if (t == 45286 || t == 45338) t = 45231;
    if (t == 45287 || t == 45339) t = 45232;
    if (t == 45291 || t == 45343) t = 45236;
    if (t == 45292 || t == 45344) t = 45237;
    if (t == 45293 || t == 45345) t = 45238;
    CursorFile = CursorPath(weaponKind ? "cur11_02" : "cur04_02");
    if (ProdIn(t, 45230, 45232)) {
      // Each step has its own band of product numbers, with both ends left out: w = 1 admits 601
      // to 699. Numbers above 800 are open to all three tools. The role also needs the craft
      // level.
      const int32_t w = t - 45230;
      scan([&](const ComposeRecipe& r) {
        const int32_t e = d(r.Product);
        return r.Product / 1000 == k && ((e > 500 + 100 * w && e < 600 + 100 * w) || e > 800) && IsPlain(r) &&
               CraftOk(r);
      });
      CursorFile = CursorPath("cur04_02");
    } else if (ProdIn(t, 45236, 45238)) {
      // Here the upper end counts: w = 1 admits 601 to 700 and, as before, all above 800. These
      // pass without the IsPlain test.
      const int32_t w = t - 45236;
      scan([&](const ComposeRecipe& r) {
        const int32_t e = d(r.Product);
        if (r.Product / 1000 != k || !CraftOk(r)) return false;
        if ((e > 500 + 100 * w && e <= 600 + 100 * w) || e > 800) return true;
        // A second, lower band, 301 to 400 for w = 1. It does need a first material, and it
        // accepts list key 24000 besides 0.
        return e > 200 + 100 * w && e <= 300 + 100 * w && r.Materials[0].Id != 0 &&
               (r.ListKey == 0 || r.ListKey == 24000);
      });
      CursorFile = CursorPath("cur11_02");
    } else {
      // With no such tool the role's own craft level is not asked; IsEligible limits the recipes
      // by tier instead. Skill id 190011 is kept out by name.
      scan([&](const ComposeRecipe& r) {
        return r.Product / 1000 == k && r.Skills[0].Id != 190011 && IsEligible(k, r);
      });
    }
    return;
  }
  if (k == 23 || k == 24) {
    uint16_t t = CurrentTool();
    if (t == 45299 || t == 45351) t = 45245;
    if (t == 45300 || t == 45352) t = 45246;
    if (t == 45301 || t == 45353) t = 45247;
    CursorFile = CursorPath("cur11_02");
    // These two kinds have no general list: without one of the three tools the window stays empty,
    // though the cursor is already set.
    if (!ProdIn(t, 45245, 45247)) return;
    const int32_t w = t - 45245;
    scan([&](const ComposeRecipe& r) {
      const int32_t e = d(r.Product);
      if (!CraftOk(r)) return false;
      if (r.Product / 1000 == k && e > 500 + 100 * w && e < 600 + 100 * w) return true;
      // These four products appear under both keys, 23 and 24, and with any of the three tools.
      return ProdIn(r.Product, 23047, 23050) && IsPlain(r);
    });
    return;
  }
  if (ProdIn(k, 93, 97) || ProdIn(k, 160, 162)) {
    uint16_t key = k;
    // Has to be one else-if chain: separate tests would turn 96 into 97 and straight back. Keys 93
    // to 95 stay, so c runs from 1 to 5; key 96 becomes 97 and reads list key 25005.
    if (key == 96 || key == 160) key = 97;
    else if (key == 97 || key == 162) key = 96;
    else if (key == 161) key = 95;
    const int32_t c = key - 92;
    scan([&](const ComposeRecipe& r) {
      return r.ListKey == 25000 + c && r.Materials[0].Id != 0 && r.Skills[0].Id <= 200000;
    });
    // Folds the map number into a record number: map 9607 leaves 7, and 7 - 5 = 2. Without
    // characters it stays 0, which the test for 1 to 8 turns away.
    int32_t hq = MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber % 9600 : 0;
    if (hq > 5) hq -= 5;
    uint8_t a = 0, b = 0;
    // Both values start at 0, so a missing hook or a number out of range ends the branch with just
    // the basic rows.
    if (ComposeHooks.HqRecord && hq >= 1 && hq <= 8) ComposeHooks.HqRecord(hq, a, b);
    if (a == 0) return;
    // One pass for each n up to b, so the rows come grouped by n. With n = 2, a = 3 and c = 1 the
    // list key is 25000 + 200 + 30 + 1 = 25231.
    for (int32_t n = 1; n <= b; ++n)
      scan([&](const ComposeRecipe& r) {
        return r.ListKey == 25000 + 100 * n + 10 * a + c && r.Materials[0].Id != 0;
      });
    return;
  }
  if (k == 99) {
    scan([&](const ComposeRecipe& r) { return ProdIn(r.Product, 49053, 49063) && IsPlain(r); });
    FreeMaterials = 1;
    return;
  }
  if (ProdIn(k, 101, 113)) {
    // The key test above keeps the index within the 13 rows. Key 107 takes row 6: 34301 to 34310
    // plus 34721, 34741 and 34761.
    const KindRange& kr = kKindRanges[k - 101];
    scan([&](const ComposeRecipe& r) {
      return ProdIn(r.Product, kr.Lo, kr.Hi) || r.Product == kr.Singles[0] || r.Product == kr.Singles[1] ||
             r.Product == kr.Singles[2];
    });
    CursorFile = CursorPath(k <= 106 ? "cur11_02" : "cur04_02");
    return;
  }
  if (k == 201) {
    scan([&](const ComposeRecipe& r) {
      return r.ListKey == 27001 && r.Materials[0].Id != 0 && r.Skills[0].Id <= 200000;
    });
    return;
  }
  if (k == 40145) {
    // Only the 43000 series has to be plain; the other products are listed whatever their list
    // key.
    scan([&](const ComposeRecipe& r) {
      const uint32_t p = r.Product;
      return ProdIn(p, 28045, 28051) || ProdIn(p, 28100, 28142) || p / 1000 == 42 || p / 1000 == 46 ||
             (p / 1000 == 43 && IsPlain(r));
    });
    CursorFile = CursorPath("cur51_02");
    return;
  }
  if (k == 41001) {
    scan([&](const ComposeRecipe& r) { return IsEligible(41001, r) && !IsSpecialRangeItem(r.Product); });
    CursorFile = CursorPath("cur10_02");
    return;
  }
  if (k == 41003 || k == 41006 || k == 41027) {
    fixed({{"麻线线轴", 44314}, {"棉线线轴", 44315}, {"羊毛线线轴", 44316}, {"五行草纤维线轴", 44334},
           {"格纹地毯", 49510}, {"熊皮地毯", 49511}});
    CursorFile = CursorPath("cur04_02");
    ShownSkill = 3;
    return;
  }
  if (k == 41010 || k == 41055) {
    // Two passes put the whole 31000 series before the 32000 series and let it fill the row limit
    // first; a single scan would mix them in record order.
    for (uint32_t series : {31u, 32u})
      scan([&](const ComposeRecipe& r) {
        return r.Product / 1000 == series && r.Materials[0].Id != 0 && r.ListKey == 0 && r.Skills[0].Id <= 200000;
      });
    // The cursor follows the tool in use, and a tool not named here leaves CursorFile alone.
    const uint16_t t = CurrentTool();
    if (t == 45003 || t == 45019) CursorFile = CursorPath("cur15_02");
    if (t == 45004) CursorFile = CursorPath("cur16_02");
    if (t == 45009 || t == 45022) CursorFile = CursorPath("cur04_02");
    if (t == 45012) CursorFile = CursorPath("cur02_02");
    return;
  }
  if (k == 41011) {
    fixed({{"棉布", 44329}, {"麻布", 44330}, {"羊毛布", 44331}, {"五行天丝绸缎", 44335}});
    CursorFile = CursorPath("cur04_02");
    ShownSkill = 3;
    return;
  }
  if (k == 41037) {
    // Products 49053 to 49063 are left out here because key 99 lists them.
    scan([&](const ComposeRecipe& r) {
      const uint32_t p = r.Product;
      return ProdIn(p, 49000, 49499) && IsPlain(r) && !ProdIn(p, 49001, 49006) && p != 49008 &&
             !ProdIn(p, 49053, 49063);
    });
    CursorFile = CursorPath("cur10_02");
    FreeMaterials = 1;
    return;
  }
  if (ProdIn(k, 41262, 41267)) {
    // Only the last event key has a product table of its own; the others
    // list nothing until their events are given products.
    const int32_t group = ControlBar != nullptr ? ControlBar->StatueStage : 0;
    // Guards the subscript as well: row 0 of the table is a filler. Group 3, for example, lists
    // 41070 to 41089.
    if (k != 41267 || group < 1 || group > 7) return;
    const Span s = kEvent41267[group];
    scan([&](const ComposeRecipe& r) { return ProdIn(r.Product, s.Lo, s.Hi); });
    return;
  }
  if (k == 42001) {
    fixed({{"木炭", 44157}, {"焦炭", 44158}, {"黑炭", 44159}, {"无烟炭", 44160}, {"白炭", 44161}, {"赤炭", 44168},
           {"千年桃花木炭", 44170}});
    CursorFile = CursorPath("cur03_02");
    ShownSkill = 1;
    return;
  }
  if (k == 42002) {
    fixed({{"兔皮皮革", 44317}, {"鹿皮皮革", 44318}, {"貂皮皮革", 44319}, {"鳄鱼皮皮革", 44320},
           {"蛇皮皮革", 44321}, {"狼皮皮革", 44322}, {"豹皮皮革", 44323}, {"虎皮皮革", 44324},
           {"熊皮皮革", 44325}, {"狐皮皮革", 44326}, {"羊皮皮革", 44327}, {"牛皮皮革", 44328},
           {"千年蛇皮皮革", 44333}});
    CursorFile = CursorPath("cur03_02");
    ShownSkill = 5;
    return;
  }
  if (k == 42003) {
    fixed({{"玄铁矿", 44008}, {"乌金矿", 44009}, {"白金矿", 44010}, {"红石矿", 44011}, {"紫石矿", 44012},
           {"绿石矿", 44013}, {"青铜矿", 44014}, {"玄冰离火矿", 44024}});
    CursorFile = CursorPath("cur09_02");
    ShownSkill = 6;
    return;
  }
  if (k == 42115 || k == 42116) {
    const uint16_t base = k == 42115 ? 59001 : 59301;
    // Three runs of seven ids, for 42115 these are 59001 to 59007, 59034 to 59040 and 59067 to
    // 59073. They are added directly, without a recipe test. The casts are needed because base +
    // 33 is an int and the braced list must have one type.
    for (uint16_t start : {base, static_cast<uint16_t>(base + 33), static_cast<uint16_t>(base + 66)})
      for (uint16_t id = start; id < start + 7; ++id) AddItemRow(id);
    CursorFile = CursorPath(k == 42115 ? "cur09_02" : "cur03_02");
    ShownSkill = k == 42115 ? 6 : 1;
    return;
  }
  if (k == 45011 || k == 45024) {
    // Passing 45011 for either key is enough, since IsEligible and ProductFitsKey treat the two
    // alike. Kind 39 counts from product 49500 up.
    scan([&](const ComposeRecipe& r) {
      const uint32_t p = r.Product;
      const uint8_t kind = ItemTable[ItemIdIndex[p]].Kind();
      return IsEligible(45011, r) && p != 48024 && !IsSpecialRangeItem(static_cast<uint16_t>(p)) &&
             (kind != 39 || p > 49499);
    });
    CursorFile = CursorPath("cur02_02");
    return;
  }
  if (k == 45017) {
    scan([&](const ComposeRecipe& r) { return ProdIn(r.Product, 28063, 28098) || ProdIn(r.Product, 29008, 29016); });
    CursorFile = CursorPath("cur51_02");
    return;
  }
  if (k == 45031) {
    scan([&](const ComposeRecipe& r) { return ProdIn(r.Product, 58027, 58031); });
    CursorFile = CursorPath("cur51_02");
    return;
  }
  if (k == 58098) {
    scan([&](const ComposeRecipe& r) {
      const uint32_t p = r.Product;
      return p == 28005 || p == 28007 || p == 28027 || p == 28048 || p == 28256 || ProdIn(p, 28144, 28154) ||
             ProdIn(p, 58032, 58097);
    });
    CursorFile = CursorPath("cur51_02");
    return;
  }
  for (const PairedRange& pr : kPaired) {
    if (k != pr.A && k != pr.B) continue;
    scan([&](const ComposeRecipe& r) { return ProdIn(r.Product, pr.Lo, pr.Hi); });
    // This pair has no row in kToolCursors, so its cursor is set here.
    if (pr.A == 45411) {
      CursorFile = CursorPath("cur03_02");
      ShownSkill = 5;
    }
    return;
  }
  for (const Practice& pr : kPractice) {
    if (k != pr.Key) continue;
    const int32_t level = OwnRole != nullptr ? OwnRole->GetCraftLevel(pr.Category, pr.Skill) : 0;
    // Looks up each id of the run through RecordOf instead of scanning, so the rows follow product
    // ids. Products whose first skill asks for more than the role's level are skipped; without a
    // role that level is 0.
    for (uint32_t p = k; p < k + 30u && !full(); ++p) {
      const ComposeRecipe* r = table != nullptr ? table->Recipe(table->RecordOf(p)) : nullptr;
      if (r != nullptr && level >= r->Skills[0].Level) AddItemRow(static_cast<uint16_t>(p));
    }
    return;
  }
  // Reached with both at 0 when the key has no row in kToolRanges, and the list then stays empty.
  if (lo == 0 && hi == 0) return;
  if (k == 45244) {
    // The range admits plain products 45201 to 45361. The extra ids need not be plain, but CraftOk
    // applies to them as well.
    scan([&](const ComposeRecipe& r) {
      const uint32_t p = r.Product;
      const int32_t e = static_cast<int32_t>(p) - 45000;
      const bool in = (p / 1000 == 45 && e > lo && e < hi && IsPlain(r)) || p == 58214 || ProdIn(p, 58535, 58538) ||
                      ProdIn(p, 45033, 45040);
      return in && CraftOk(r);
    });
    return;
  }
  const bool series61 = InSpans(k, {{45215, 45217}, {45270, 45272}, {45322, 45324}});
  const bool series31 = InSpans(k, {{45242, 45243}, {45297, 45298}, {45349, 45350}});
  // The tool decides which thousand its range is counted from: 45215 with 166 and 200 lists 61167
  // to 61199, while 45205 with 100 and 131 lists 59101 to 59130.
  const uint32_t series = series61 ? 61 : series31 ? 31 : 59;
  scan([&](const ComposeRecipe& r) {
    const uint32_t p = r.Product;
    if (p / 1000 != series || !IsPlain(r) || !CraftOk(r)) return false;
    const int32_t e = static_cast<int32_t>(p - series * 1000);
    // The 31000 tools share the products above 31900 on top of their own range.
    return (e > lo && e < hi) || (series31 && p > 31900);
  });
}
