// Further cases of the own role's rules: attribute codes at their edges, the
// faction weapons on entering a map, the remembered place, the race course,
// travel items and the portable stall.
#include <gtest/gtest.h>

#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "chars/role/role_predicates.h"
#include "demo.h"
#include "features/orgs/gk_factionmanager.h"
#include "net/race_course_table.h"
#include "own_player_scope.h"
#include "platform/errors.h"
#include "recording_blitter.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "res/gk_file.h"
#include "role_items_fixture.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

namespace {

// ---- attribute codes ----

TEST(RoleRulesCases, ConditionsReadEachFieldWithItsSignAndWidth) {
  // The values sit where a wrong type would show. Read as signed 16 bits, 65535 would be -1; read
  // as signed 32 bits, 3000000000 would be -1294967296 and so fall below -1. Operator 0 means at
  // least, 1 less than and 2 equal.
  Tgk_Role role;
  role.EssenceMax = 65535;
  role.Morality = -5;
  role.Attr80 = -3;
  role.Qi = -1;
  role.Experience = 3000000000u;
  // Basic skill codes do not rise evenly: from skill 5 to 8 the level code moves by 10, from 8 to
  // 10 by 14. A code therefore cannot be worked out from the index by one fixed step.
  role.BasicSkills[8].Level = 21;
  role.BasicSkills[10].Level = 33;
  role.BasicSkills[14].Exp = 77;
  role.BasicSkills[5].Level = 5;
  role.CommonSkills[1].Exp = 4444;
  role.CommonSkills[10].Level = 200;
  role.PreparedArts[14] = 1906;
  // The last row shows that a missing field is not read as zero, because 0 < 100 would hold. An
  // unknown operator likewise gives false, even when field and value could be compared.
  const struct {
    const char* name;
    uint16_t code;
    uint8_t op;
    int64_t value;
    bool result;
  } cases[] = {
      {"16-bit read unsigned", 21, 0, 65535, true},
      {"signed morality", 69, 1, 0, true},
      {"signed attribute 80", 80, 2, -3, true},
      {"32-bit field widened, not the value cut", 24, 2, 4294967295LL, false},
      {"32-bit field below a large value", 24, 1, 4294967295LL, true},
      {"experience unsigned against -1", 43, 0, -1, true},
      {"experience unsigned not below -1", 43, 1, -1, false},
      {"130 is the level of basic skill 8", 130, 2, 21, true},
      {"144 is the level of basic skill 10", 144, 2, 33, true},
      {"120 stays on basic skill 5, not 10", 120, 2, 5, true},
      {"162 is the experience of basic skill 14", 162, 2, 77, true},
      {"193 is the experience of common skill 1", 193, 2, 4444, true},
      {"210 is the level of common skill 10", 210, 2, 200, true},
      {"99 is prepared art 14", 99, 2, 1906, true},
      {"operator 4 on a field", 21, 4, 0, false},
      {"a code without a field, operator 1", 1, 1, 100, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(role.CheckAttribute(c.code, c.op, c.value), c.result);
  }
}

TEST(RoleRulesCases, SettersAcceptTheirRangesAndRefuseOneBeyond) {
  OwnPlayerScope own;  // the group ids live in the own player record
  enum Kind { Attr, Status, Skill };
  // Each bound is tried at its last accepted value or one step beyond. Unknown codes, kinds,
  // groups and selectors are accepted without a range check: code 29 takes a value far above 32
  // bits, and status kind 63 takes index 200.
  const struct {
    const char* name;
    Kind kind;
    uint16_t a;  // code, kind or group
    uint8_t index, selector;
    int64_t value;
    bool accepted;
  } cases[] = {
      {"qi max above 32 bits signed", Attr, 23, 0, 0, 2147483648LL, false},
      {"teacher votes signed", Attr, 246, 0, 0, -1, true},
      {"unsigned attribute 247 refuses -1", Attr, 247, 0, 0, -1, false},
      {"unsigned attribute 255 takes the top", Attr, 255, 0, 0, 4294967295LL, true},
      {"byte attribute 250", Attr, 250, 0, 0, 256, false},
      {"morality bottom", Attr, 69, 0, 0, -32768, true},
      {"morality below", Attr, 69, 0, 0, -32769, false},
      {"attribute 80 signed", Attr, 80, 0, 0, -1, true},
      {"organisation id top", Attr, 70, 0, 0, 65535, true},
      {"third group id beyond", Attr, 75, 0, 0, 65536, false},
      {"unknown code ignored", Attr, 29, 0, 0, 99999999999LL, true},
      {"counter 27 bottom", Status, 62, 27, 0, -32768, true},
      {"counter value beyond", Status, 62, 0, 0, 32768, false},
      {"counter value below", Status, 62, 0, 0, -32769, false},
      {"prepared art top", Status, 85, 14, 0, 65535, true},
      {"prepared art negative", Status, 85, 0, 0, -1, false},
      {"other status kind", Status, 63, 200, 0, 1, true},
      {"basic skill index 15", Skill, 100, 15, 1, 1, false},
      {"basic skill experience negative", Skill, 100, 0, 2, -1, true},
      {"art slot flag 256", Skill, 181, 0, 1, 256, false},
      {"art slot value negative", Skill, 181, 49, 3, -5, true},
      {"art slot id beyond", Skill, 181, 0, 4, 65536, false},
      {"common skill index 11", Skill, 190, 11, 1, 1, false},
      {"common skill experience", Skill, 190, 0, 2, 2147483647LL, true},
      {"other selector", Skill, 100, 0, 3, 1, true},
      {"other group", Skill, 182, 0, 1, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh role for each row keeps an accepted value from reaching the next one.
    Tgk_Role role;
    // The call is wrapped so that the same code can run under either expectation. The branches
    // exclude each other, so one row makes exactly one setter call.
    auto call = [&] {
      if (c.kind == Attr) role.SetAttribute(c.a, c.value);
      if (c.kind == Status) role.SetStatusValue(c.a, c.index, c.value);
      if (c.kind == Skill) role.SetSkillValue(c.a, c.index, c.selector, c.value);
    };
    if (c.accepted) {
      EXPECT_NO_THROW(call());
    } else {
      EXPECT_THROW(call(), RangeError);
    }
  }
  Tgk_Role role;
  // Not throwing does not prove that a value was stored, so the two ids are read back through
  // CheckAttribute. 65535 must return as itself and not as -1.
  role.SetAttribute(70, 300);
  EXPECT_TRUE(role.CheckAttribute(70, 2, 300));
  role.SetAttribute(75, 65535);
  EXPECT_TRUE(role.CheckAttribute(75, 2, 65535));
  role.SetSkillValue(181, 49, 3, -5);
  EXPECT_EQ(role.MartialArts[49].Value, -5);
  // Selector 3 of a basic skill and group 182 are accepted but must leave the neighbouring fields
  // untouched.
  role.SetSkillValue(100, 0, 3, 9);
  role.SetSkillValue(182, 0, 1, 9);
  EXPECT_EQ(role.BasicSkills[0].Level, 0);
  EXPECT_EQ(role.MartialArts[0].Flag, 0);
}

TEST(RoleRulesCases, MartialArtLevelOfAHeldArtByOperator) {
  Tgk_Role role;
  role.MartialArts[1] = {0, 12, 0, 501};
  role.MartialArts[2] = {0, 40, 0, 501};  // a second slot of the art: the first counts
  // The count covers slots 0 to 2, and slot 0 stays empty, so the search has to pass an entry that
  // does not match before it reaches the art.
  role.MartialArtCount = 3;
  // The level compared is 12, from slot 1. Equality with 40 would hold if slot 2 were consulted.
  // Operator 4 is unknown and gives false even for a value at which operators 0 and 2 are true.
  const struct {
    uint8_t op;
    int32_t value;
    bool result;
  } cases[] = {{0, 12, true}, {0, 13, false}, {1, 13, true}, {1, 12, false},
               {2, 12, true}, {2, 40, false}, {3, 40, true}, {4, 12, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(role.CompareMartialArtLevel(501, c.op, c.value), c.result) << int{c.op} << " " << c.value;
  }
}

// ---- map entry, remembered place, travel items, stall ----

class RoleRulesCasesTest : public RoleItemsTest {
 protected:
  RoleRulesCasesTest() {
    // The faction id is kept in the own player's record, so that player must exist before a test
    // calls SetFactionId.
    players.AddPlayer(kOwnId);
    FactionTable = &factions;
    // With every faction switched on, the map, the faction and the weapon decide the results
    // below, not a switch.
    for (auto& s : factions.FactionSwitches) s.On = true;
    Drain();
  }
  // The global points at a member of this fixture and must not outlive it.
  ~RoleRulesCasesTest() override { FactionTable = nullptr; }
  void OnMap(uint16_t map) { scene.MapNumber = map; }
  // Takes a page counted from 1 and appends at its current length without a bounds check, so tests
  // start from an emptied page.
  void PutOnPage(int page, uint16_t id) {
    InventoryPage& p = role.Pages[page - 1];
    p.Entries[p.Length++] = InventoryEntry{id, 1, 0, 1, 0, 0};
  }
  // An entry past the page's length: not held.
  void PutPastEnd(int page, uint16_t id) {
    // Length stays as it is, so the entry lies in the array where code that ignores the length
    // would find it by mistake.
    InventoryPage& p = role.Pages[page - 1];
    p.Entries[p.Length] = InventoryEntry{id, 1, 0, 1, 0, 0};
  }
  Tgk_Role::StallEntry Goods(uint16_t id, uint16_t key, uint16_t count, uint32_t money = 0) {
    // Value initialisation zeroes the fields not set here, so a test can rely on them.
    Tgk_Role::StallEntry e{};
    e.ItemId = id;
    e.SecondKey = key;
    e.Count = count;
    e.MoneyPerUnit = money;
    return e;
  }

  Tgk_FactionManager factions;
};

// Two requests are told apart by their second byte. 9 goes out on a home map when no faction
// weapon is held, 10 on a return map when one is held. The faction id follows, low byte first: 300
// is 44 + 1 * 256, hence 44, 1.
TEST_F(RoleRulesCasesTest, FactionWeaponsOnEnteringMoreMaps) {
  struct Case {
    const char* name;
    int32_t faction;
    uint16_t map;
    int32_t items;
    int weapon;  // 0 none, 1 on page 1, 2 past page 1's length
    uint16_t weaponId;
    std::vector<std::string> notices;
    std::vector<std::string> sent;
  };
  const std::string tooMany = "身上物品太多，门派装备可能放不下";
  // Whether a map is a return map depends on the kind of faction: 2000 counts for player factions
  // such as 300 but not for faction 15, and 4000 is the reverse case for faction 120. The last row
  // gets the warning although nothing is requested, so the item count is judged before the weapon
  // is looked for.
  const Case cases[] = {
      {"weapon past the page length is not held", 15, 1713, 10, 2, 11128, {}, {B({155, 9, 15, 0})}},
      {"faction 10 at home", 10, 1710, 10, 0, 0, {}, {B({155, 9, 10, 0})}},
      {"385 items is not too many", 36, 1720, 385, 0, 0, {}, {B({155, 9, 36, 0})}},
      {"faction map that is nobody's home for 10", 10, 1706, 390, 0, 0, {}, {}},
      {"faction not among the six at home of 10", 11, 1710, 390, 0, 0, {}, {}},
      {"return map 5101 with the sixth weapon", 36, 5101, 10, 1, 18057, {}, {B({155, 10, 36, 0})}},
      {"return map 2100", 23, 2100, 10, 1, 14050, {}, {B({155, 10, 23, 0})}},
      {"return map without a weapon", 23, 2100, 10, 0, 0, {}, {}},
      {"return map, faction not among the six", 11, 2100, 10, 1, 11128, {}, {}},
      {"faction 15 on 2000 is no return map", 15, 2000, 10, 1, 11128, {}, {}},
      {"player faction on 2000 without a weapon", 120, 2000, 10, 0, 0, {}, {}},
      {"player faction on a return map of the six", 120, 4000, 10, 1, 11128, {}, {}},
      {"player faction id above one byte", 300, 2000, 10, 1, 13062, {}, {B({155, 10, 44, 1})}},
      {"player faction on 1744 already armed", 120, 1744, 390, 1, 12122, {tooMany}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role.SetFactionId(static_cast<uint16_t>(c.faction));
    role.Pages[0] = InventoryPage{};
    if (c.weapon == 1) PutOnPage(1, c.weaponId);
    if (c.weapon == 2) PutPastEnd(1, c.weaponId);
    // The count is a field of its own and is set directly, so 390 items need no 390 entries. It is
    // set after the page is filled so that the row's number stands.
    role.ItemCount = c.items;
    OnMap(c.map);
    log.Notices.clear();
    role.ApplyMapEntryRules();
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(Drain(), c.sent);
  }
}

// Rows are tried in a fixed order, and the first one with enough points and a held item wins. The
// row's threshold is also its price: 65535 - 10000 = 55535 for the first row and 65535 - 65200 =
// 335 for the third.
TEST_F(RoleRulesCasesTest, LearningPointItemsByRowOrder) {
  const uint16_t ids[] = {58264, 63523, 58181, 48026};
  std::vector<ItemRecord> kept;
  // Borrows table rows 40 to 43 for the four items. The old records are kept and put back at the
  // end, because the item table is global and other tests read it.
  for (size_t i = 0; i < 4; ++i) {
    const uint16_t index = static_cast<uint16_t>(40 + i);
    kept.push_back(ItemTable[index]);
    ItemTable[index] = ItemRecord{};
    ItemTable[index].SetId(ids[i]);
    ItemTable[index].SetKind(34);  // page 4
    // Lookups by id go through this index, so the record alone would not be found.
    ItemIdIndex[ids[i]] = index;
  }
  Tgk_GameSet settings;
  settings.SpecialOptions[Tgk_GameSet::AutoLearningOption] = 1;
  GameSettings = &settings;
  StartFight(1);
  const struct {
    const char* name;
    uint16_t points;
    std::vector<uint16_t> held;
    uint16_t used;  // 0: none
    uint16_t left;
  } cases[] = {
      {"first row at its threshold", 10000, {58264}, 58264, 0},
      {"below every threshold", 9999, {58264, 63523}, 0, 9999},
      {"second row short of its threshold", 24999, {63523}, 0, 24999},
      {"first row before later ones", 65535, {58264, 58181}, 58264, 55535},
      {"third row", 65535, {58181, 48026}, 58181, 335},
      {"fourth row when the third item is missing", 65200, {48026}, 48026, 0},
      {"no item of any row", 65535, {}, 0, 65535},
  };
  // Time moves on by 10,000 for each row and the last use is reset to 0, so no row is held back by
  // the use before it.
  uint32_t now = 100000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    role.Pages[3] = InventoryPage{};
    for (uint16_t id : c.held) role.AppendItem(4, id, 1, 0);
    role.LearningPoints = c.points;
    role.LastAutoUseTick = 0;
    Drain();
    now += 10000;
    role.UseLearningPointItem(now);
    EXPECT_EQ(role.LearningPoints, c.left);
    EXPECT_EQ(Drain().size(), c.used != 0 ? 1u : 0u);
    for (int32_t i = 0; i < role.Pages[3].Length; ++i) {
      const InventoryEntry& e = role.Pages[3].Entries[i];
      // Using an item does not remove its entry; it marks the low seven bits of State with 17. The
      // top bit is masked out of the comparison. Items that were held but not chosen must stay at
      // 0.
      EXPECT_EQ(e.State & 0x7F, e.ItemId == c.used ? 17 : 0) << e.ItemId;
    }
    // The tick is stamped on a real use alone, so a failed attempt does not delay the next one.
    EXPECT_EQ(role.LastAutoUseTick, c.used != 0 ? now : 0u);
  }
  // The globals are reset before the local settings go out of scope. The checks above are EXPECTs,
  // so this cleanup also runs after one of them fails.
  CurrentFight = nullptr;
  GameSettings = nullptr;
  for (size_t i = 0; i < 4; ++i) {
    ItemTable[40 + i] = kept[i];
    ItemIdIndex[ids[i]] = 0;
  }
}

TEST_F(RoleRulesCasesTest, InnerPracticePillTextsAndThePageSearchWrapping) {
  Tgk_GameSet settings;
  GameSettings = &settings;
  // The only pill lies on page 2, slot 6. Starting from page 49, the search has to pass page 50
  // and wrap to reach it.
  settings.ShortcutPageTable[1][6] = QuickItemSlot{28204, 3, 9, 1, 0, 0, 2};
  settings.ShortcutPageNumber = 49;
  bar.LoadShortcutPage();
  Drain();
  role.InnerPillAutoUse = 1;
  role.AutoUseInnerPracticePill();
  EXPECT_EQ(settings.ShortcutPageNumber, 2) << "past page 50 the search goes on from page 1";
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 11);
  EXPECT_EQ(sent[0].substr(1, 2), Le16(28204));
  EXPECT_EQ(Notices(), std::vector<std::string>{"「内力练功丹」药效开始"});
  EXPECT_EQ(role.InnerPillTimer.Running, 1);
  EXPECT_EQ(role.InnerPillTimer.Duration, 7200);
  // The two pills have separate timers, and starting one must not start the other.
  EXPECT_EQ(role.PracticePillTimer.Running, 0);
  // The search left page 2 on the bar, so its slot 6 is the one just emptied.
  EXPECT_EQ(role.QuickSlots[6].ItemId, 0);
  log.Notices.clear();
  // The single pill is used up by now. The second call switches the automatic use off and says so,
  // without sending a request.
  role.AutoUseInnerPracticePill();
  EXPECT_EQ(role.InnerPillAutoUse, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"停止,自动使用「内力练功丹」"});
  EXPECT_TRUE(Drain().empty());
  GameSettings = nullptr;
}

// Both rules apply on map 1744, and their order matters: the worn equipment in slot 6 comes off
// first, then the faction weapon is requested. With 390 items the warning appears, but the request
// is still sent, so the warning does not block it.
TEST_F(RoleRulesCasesTest, TheTournamentHallThenThePlayerFactionWeapons) {
  role.SetFactionId(120);
  Wear(6, 11023);
  role.ItemCount = 390;
  OnMap(1744);
  role.ApplyMapEntryRules();
  EXPECT_EQ(Notices(), (std::vector<std::string>{"进入武林大会会场，卸下总坛装备", "身上物品太多，门派装备可能放不下"}));
  EXPECT_EQ(Drain(), (std::vector<std::string>{B({22, 6}), B({155, 9, 120, 0})}));
}

TEST_F(RoleRulesCasesTest, TheMemorySlotRidesOnlyOnRecall) {
  // With a slot pending only recall and the effect's end carry it:
  // remembering sends nothing and keeps the slot.
  role.PendingMemoryPoint = 4;
  // The callback is static and receives the role as its first argument, then the answer and the
  // number of the question. 1 asks about remembering the place, 2 about recalling it.
  Tgk_Role::OnPlaceMemoryConfirmed(&role, true, 1);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(role.PendingMemoryPoint, 4);
  // A refusal of either question clears the slot: the next recall goes
  // without it.
  Tgk_Role::OnPlaceMemoryConfirmed(&role, false, 1);
  EXPECT_EQ(role.PendingMemoryPoint, 0);
  Tgk_Role::OnPlaceMemoryConfirmed(&role, true, 2);
  EXPECT_EQ(Drain(), std::vector<std::string>{B({153, 34, 2})});
  // The refusal here comes with 7, which is neither of the two questions above, and it clears the
  // slot as well.
  role.PendingMemoryPoint = 6;
  Tgk_Role::OnPlaceMemoryConfirmed(&role, false, 7);
  EXPECT_EQ(role.PendingMemoryPoint, 0);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(RoleRulesCasesTest, TravelItemsAtTheEdgesOfTheirLists) {
  struct Case {
    const char* name;
    uint16_t map;
    uint16_t goods;
    bool pastEnd;
    const char* notice;
  };
  // Rows with goods use map 1000, which is not refused, so the goods decide. Rows without goods
  // test the map list at its edges: 15949 is the last refused number of its range and 15950 is
  // free again.
  const Case cases[] = {
      {"first refused map", 2, 0, false, "此场景无法使用此物品"},
      {"between refused maps", 66, 0, false, nullptr},
      {"last refused range", 15949, 0, false, "此场景无法使用此物品"},
      {"after the last refused range", 15950, 0, false, nullptr},
      {"goods past the page length", 1000, 47001, true, nullptr},
      {"first goods id", 1000, 47001, false, "运镖时无法使用此物品"},
      {"last goods id", 1000, 51320, false, "运镖时无法使用此物品"},
      {"between goods ranges", 1000, 51055, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnMap(c.map);
    // Clears every page, since goods left over from the row before would refuse the item again.
    for (InventoryPage& p : role.Pages) p = InventoryPage{};
    if (c.goods != 0) {
      if (c.pastEnd) {
        PutPastEnd(4, c.goods);
      } else {
        PutOnPage(4, c.goods);
      }
    }
    log.Notices.clear();
    // A refusal comes with exactly one notice and a permission with none, so both are derived from
    // the same field of the row.
    EXPECT_EQ(role.CanUseTravelItemHere(), c.notice == nullptr);
    EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
  }
  // The check answers locally and must not queue a request.
  EXPECT_TRUE(Drain().empty());
}

TEST_F(RoleRulesCasesTest, PlaceBoundItemsAtTheEdgesOfTheAllowedMaps) {
  // Here the list names the maps that are allowed, the reverse of the travel items. Map 1000
  // stands alone between two refused neighbours, while 10701 to 10704 is tested at both ends.
  const std::pair<uint16_t, bool> maps[] = {{999, false},  {1000, true},   {1001, false},  {10701, true},
                                            {10704, true}, {10705, false}, {17107, false}, {17108, true},
                                            {6459, false}, {6462, true},   {9151, true},   {9152, false}};
  for (const auto& [map, ok] : maps) {
    OnMap(map);
    log.Notices.clear();
    EXPECT_EQ(role.CanUseItemHere(), ok) << map;
    EXPECT_EQ(Notices().size(), ok ? 0u : 1u) << map;
  }
}

TEST_F(RoleRulesCasesTest, StallAddsKeepTheEntryAndRemovesFreeIt) {
  // An item id together with its second key makes a kind. The second add finds the same kind, so
  // the counts join to 15 and its price of 9 is dropped.
  role.AddStallItem(Goods(40001, 1, 10, 500));
  role.AddStallItem(Goods(40001, 1, 5, 9));
  ASSERT_TRUE(role.StallEntries[0].has_value());
  EXPECT_EQ(role.StallEntries[0]->Count, 15);
  EXPECT_EQ(role.StallEntries[0]->MoneyPerUnit, 500u) << "more of a kind keeps its price";
  // A freed entry remains present with item id 0; the optional itself is not emptied. The counts
  // therefore have to skip such entries.
  role.RemoveStallItem(40001, 1, 0, 15, 1);
  EXPECT_EQ(role.StallEntries[0]->ItemId, 0) << "removing exactly the count frees the entry";
  EXPECT_EQ(role.CountStallItems(), 0);
  EXPECT_EQ(role.CountPricedStallItems(), 0);
  // The new kind takes over entry 0. Its price must be 0 and not the 500 left by the earlier
  // goods, and without a price it is not counted as priced.
  role.AddStallItem(Goods(40002, 3, 2));
  EXPECT_EQ(role.FindStallItem(40002, 3), 0);
  EXPECT_EQ(role.StallEntries[0]->MoneyPerUnit, 0u) << "a new kind copies every field";
  EXPECT_EQ(role.CountPricedStallItems(), 0);
  role.RemoveStallItem(40002, 3, 0, 1, 0);
  EXPECT_EQ(role.StallEntries[0]->Count, 1);
  // The same id with another second key is a different kind, so the search answers -1.
  EXPECT_EQ(role.FindStallItem(40002, 4), -1);
}

// ---- the race course ----

TEST(RoleRulesCases, TheRaceCourseHoldsItsFixedRows) {
  const RaceCourseTable t;
  // Routes and points count from 1. Each route ends at a goal of kind 0, at point 75, 28, 27 and
  // 25 in turn. The points behind a shorter route's goal can still be read and hold 0, 0 with kind
  // 255.
  const struct {
    int route, point;
    int32_t x, y;
    int kind;
  } rows[] = {
      {1, 1, 7392, 2352, 3},  {1, 2, 8688, 2064, 11}, {1, 3, 8208, 1680, 1}, {1, 74, 4560, 1536, 4},
      {1, 75, 7104, 2448, 0}, {2, 1, 6816, 2352, 9},  {2, 27, 6240, 4704, 1}, {2, 28, 7248, 2928, 0},
      {2, 29, 0, 0, 255},     {3, 1, 7728, 2448, 7},  {3, 27, 7248, 2928, 0}, {3, 28, 0, 0, 255},
      {4, 1, 7728, 2448, 7},  {4, 25, 7104, 2448, 0}, {4, 26, 0, 0, 255},     {4, 75, 0, 0, 255},
  };
  for (const auto& r : rows) {
    const RacePoint& p = t.At(r.route, r.point);
    EXPECT_EQ(p.X, r.x) << r.route << "/" << r.point;
    EXPECT_EQ(p.Y, r.y) << r.route << "/" << r.point;
    EXPECT_EQ(p.Kind, r.kind) << r.route << "/" << r.point;
  }
  // Route 0 and point 76 lie outside the table and throw instead of returning a filler row.
  EXPECT_THROW(t.At(0, 1), RangeError);
  EXPECT_THROW(t.At(1, 76), RangeError);
}

class RaceMarkerCasesTest : public RoleItemsTest {
 protected:
  static void SetUpTestSuite() {
    // The effect archives are written once per suite because the tests merely read them. A suite
    // derived from this class runs the same setup and gets a directory of its own.
    effectDir = new TempDir();
    databuilder::WriteEffectArchives(effectDir->path());
  }
  static void TearDownTestSuite() {
    delete effectDir;
    effectDir = nullptr;
  }
  RaceMarkerCasesTest() {
    savedDir = DataDir;
    // The separator is added here because DataDir is used as a prefix for file names.
    DataDir = effectDir->path().string() + "/";
  }
  ~RaceMarkerCasesTest() override {
    DataDir = savedDir;
    // The course table is global as well, so a fresh one undoes whatever a test loaded.
    RaceCourses = RaceCourseTable();
  }
  // The source rectangle's left of one marker drawing, -1 when nothing.
  int DrawnFrameLeft(int32_t vx, int32_t vy) {
    // The recorder takes the draw calls for as long as it lives, so it has to exist before the
    // marker is drawn.
    RecordingBlitter rec;
    role.DrawRaceMarker(vx, vy);
    if (rec.Calls.size() != 1) return -1;
    return rec.Calls[0].Source.left;
  }
  static TempDir* effectDir;
  std::string savedDir;
};
TempDir* RaceMarkerCasesTest::effectDir = nullptr;

TEST_F(RaceMarkerCasesTest, MarkerFramesStepAfterMoreThan100Ms) {
  At(50000);
  role.LoadRaceMarkers();
  EXPECT_EQ(role.RaceCheckpoint, 1);
  EXPECT_EQ(role.RaceFrameTick, 50000u);
  role.RaceRoute = 1;  // checkpoint 1: picture 3 at (7392, 2352), four frames
  // Places the view 100 to the left of and above the marker, which keeps it on the screen.
  const int32_t vx = 7392 - 100, vy = 2352 - 100;
  // A step needs more than 100 ms and restarts the wait at the time of the drawing. 50101 steps to
  // the second frame, so 50201 is exactly 100 ms later and changes nothing, and 50202 steps again.
  // Frames are 102 wide, and after the fourth at 306 the count returns to 0.
  const struct {
    uint32_t at;
    int left;
  } steps[] = {{50100, 0}, {50101, 102}, {50201, 102}, {50202, 204}, {50303, 306}, {50404, 0}};
  for (const auto& s : steps) {
    At(s.at);
    EXPECT_EQ(DrawnFrameLeft(vx, vy), s.left) << s.at;
  }
  // The goal has two frames of 162.
  role.RaceFrameB = 1;
  // Setting the tick to the present keeps the drawing from stepping first, so frame 1 is shown at
  // 1 * 162.
  role.RaceFrameTick = FrameNow;
  role.RaceCheckpoint = 75;
  EXPECT_EQ(DrawnFrameLeft(7104 - 10, 2448 - 10), 162);
  // A route or checkpoint beyond the table draws nothing. The drawing must check both itself,
  // because a lookup with them would throw.
  role.RaceRoute = 5;
  EXPECT_EQ(DrawnFrameLeft(7104 - 10, 2448 - 10), -1);
  role.RaceRoute = 1;
  role.RaceCheckpoint = 76;
  EXPECT_EQ(DrawnFrameLeft(7104 - 10, 2448 - 10), -1);
}


// ---- map characters: marks, glow, stall signs, overlays, teleport ----

class ManLooksCasesTest : public RaceMarkerCasesTest {
 protected:
  // Builds on the race fixture for its effect archives. Character 50 stands at (1000, 800), and
  // with a view at (0, 0) these are also its screen coordinates, so the tests state sprite places
  // as offsets from them.
  ManLooksCasesTest() {
    man.X = 1000;
    man.Y = 800;
    Drain();
  }
  Tgk_Man& man = Man(50);
};

TEST_F(ManLooksCasesTest, MarkAndSideSpritesByKindAndDirection) {
  // Kinds 1 and 2 are shifted by (-50, -25), while 13 to 15 are drawn at the character's own
  // place. 0 and 16 are kinds without a sprite and draw nothing.
  const struct {
    uint8_t kind;
    int32_t sprite, dx, dy;  // sprite 0: nothing
  } marks[] = {{1, 10697, -50, -25}, {2, 10696, -50, -25}, {13, 10692, 0, 0}, {14, 10694, 0, 0},
               {15, 10695, 0, 0},    {0, 0, 0, 0},         {16, 0, 0, 0}};
  for (const auto& m : marks) {
    RecordingBlitter rec;
    man.DrawMarkSprite(0, 0, 7, 0, m.kind);
    if (m.sprite == 0) {
      EXPECT_TRUE(rec.Calls.empty()) << int{m.kind};
      continue;
    }
    ASSERT_EQ(rec.Calls.size(), 1u) << int{m.kind};
    EXPECT_EQ(rec.Calls[0].Id, m.sprite);
    EXPECT_EQ(rec.Calls[0].X, 1000 + m.dx) << int{m.kind};
    EXPECT_EQ(rec.Calls[0].Y, 800 + m.dy) << int{m.kind};
    EXPECT_FALSE(rec.Calls[0].Small);
  }
  // The sprite numbers follow no order by kind, so they have to come from a table and cannot be
  // calculated.
  const int32_t sides[] = {10786, 10789, 10792, 10787, 10785, 10793};
  man.Direction = 0;
  for (uint8_t kind = 1; kind <= 6; ++kind) {
    RecordingBlitter rec;
    man.DrawSideSprite(0, 0, 7, 0, kind);
    ASSERT_EQ(rec.Calls.size(), 1u) << int{kind};
    EXPECT_EQ(rec.Calls[0].Id, sides[kind - 1]) << int{kind};
  }
  // The offset depends on the direction, so all eight are tried with kind 1. Direction 0 gives
  // (950, 775) and direction 1 gives (1065, 825).
  const int32_t dx[] = {-50, 65, 60, 60, 50, -50, -50, -65};
  const int32_t dy[] = {-25, 25, 0, -25, -25, -25, 0, 25};
  for (uint8_t d = 0; d < 8; ++d) {
    man.Direction = d;
    RecordingBlitter rec;
    man.DrawSideSprite(0, 0, 7, 0, 1);
    ASSERT_EQ(rec.Calls.size(), 1u) << int{d};
    EXPECT_EQ(rec.Calls[0].X, 1000 + dx[d]) << int{d};
    EXPECT_EQ(rec.Calls[0].Y, 800 + dy[d]) << int{d};
  }
  RecordingBlitter rec;
  man.DrawSideSprite(0, 0, 7, 0, 0);
  EXPECT_TRUE(rec.Calls.empty());
}

TEST_F(ManLooksCasesTest, GlowEquipmentListsAndFrameLimits) {
  // Pairs such as 11023 and 11022, 11077 and 11078 or 27125 and 27126 test both sides of a list's
  // edge. Id 0 is an empty slot and must not glow.
  const std::pair<uint16_t, bool> ids[] = {{11023, true},  {11022, false}, {11068, true}, {11077, true},
                                           {11078, false}, {27125, true},  {27126, false}, {12020, true},
                                           {12847, true},  {18133, true},  {0, false},    {20827, true}};
  for (const auto& [id, glow] : ids) EXPECT_EQ(IsGlowEquipment(id), glow) << id;
  man.Worn = {};
  man.Worn[0].ItemId = 12847;  // the thirtieth of the third list
  EXPECT_TRUE(man.WearsGlowWeapon());
  man.Worn[0].ItemId = 0;
  man.Worn[1].ItemId = 11068;  // special equipment, no glow weapon
  EXPECT_FALSE(man.WearsGlowWeapon());

  man.Worn[2].ItemId = 12020;
  At(200000);
  man.GlowTick = 200000;
  man.GlowA = 9;
  // 28 is the last frame of the second counter, so the next step takes it to 0, while the first
  // one just moves from 9 to 10.
  man.GlowB = 28;
  At(200080);
  man.StepItemGlow();
  EXPECT_EQ(man.GlowA, 9) << "80 ms is not more than 80";
  At(200081);
  man.StepItemGlow();
  EXPECT_EQ(man.GlowA, 10);
  EXPECT_EQ(man.GlowB, 0);

  // The aura level is read from the player record, so character 50 needs one before it can have an
  // aura.
  players.AddPlayer(50);
  Tgk_Player* p = man.Player();
  ASSERT_NE(p, nullptr);
  p->AuraLevel = 4;
  EXPECT_TRUE(man.HasAura());
  p->AuraLevel = 11;
  EXPECT_FALSE(man.HasAura());
  p->AuraLevel = 7;
  // Each limit is itself a valid frame. A counter standing on it returns to 0 with the next step,
  // and one below moves onto it: with 14, 13 becomes 14 and 14 becomes 0.
  const std::array<int16_t, 7> limits = {14, 16, 17, 13, 27, 16, 15};
  man.AuraFrames = limits;
  man.AuraTick = 0;
  At(300000);
  man.StepItemGlow();
  EXPECT_EQ(man.AuraFrames, (std::array<int16_t, 7>{}));
  for (size_t i = 0; i < 7; ++i) man.AuraFrames[i] = static_cast<int16_t>(limits[i] - 1);
  // 81 ms after the previous step, just over the wait of 80.
  At(300081);
  man.StepItemGlow();
  EXPECT_EQ(man.AuraFrames, limits);
}

TEST_F(ManLooksCasesTest, StallSignLinesTurnToTheNextFilledOne) {
  man.StateFlags = 0x08;
  man.StallSignPresent = 1;
  // Empty lines are passed over. From "A" the turn goes to "C", then past the two empty lines at
  // the end back to "A".
  man.StallLines = {"A", "", "C", "", ""};
  man.StallLine = 0;
  man.StallX = 300;
  man.StallY = 500;
  // The bubble's height depends on the kind of scene: 500 - 140 = 360 in kind 0, 500 - 155 = 345
  // in kind 1 and no shift in kind 2. The text is always expected 15 below the bubble's top.
  const struct {
    uint8_t sceneKind;
    const char* line;
    int32_t bubbleY;
  } steps[] = {{0, "C", 360}, {1, "A", 345}, {2, "C", 500}};
  for (const auto& s : steps) {
    scene.SceneKind = s.sceneKind;
    At(FrameNow + 3001);
    RecordingBlitter rec;
    man.DrawStallSign(0, 0);
    ASSERT_EQ(rec.Calls.size(), 2u) << int{s.sceneKind};
    EXPECT_EQ(rec.Calls[0].Y, s.bubbleY) << int{s.sceneKind};
    EXPECT_EQ(rec.Calls[1].Text, s.line) << int{s.sceneKind};
    EXPECT_EQ(rec.Calls[1].Y, s.bubbleY + 15);
  }
  {
    At(FrameNow + 3000);  // not more than 3,000 ms: the line stays
    RecordingBlitter rec;
    man.DrawStallSign(0, 0);
    ASSERT_EQ(rec.Calls.size(), 2u);
    EXPECT_EQ(rec.Calls[1].Text, "C");
  }
  scene.SceneKind = 0;
  // Tests the edges outside which the sign is left out: x of -200 is still drawn and -201 is not,
  // and y may run from -120 to 720.
  const struct {
    int32_t x, y;
    bool drawn;
  } places[] = {{-200, 500, true}, {-201, 500, false}, {1000, 500, true}, {300, -120, true},
                {300, -121, false}, {300, 720, true},   {300, 721, false}};
  for (const auto& p : places) {
    man.StallX = p.x;
    man.StallY = p.y;
    RecordingBlitter rec;
    man.DrawStallSign(0, 0);
    EXPECT_EQ(!rec.Calls.empty(), p.drawn) << p.x << "," << p.y;
  }
  man.StateFlags = 0;
  man.StallX = 300;
  man.StallY = 500;
  RecordingBlitter rec;
  man.DrawStallSign(0, 0);
  EXPECT_TRUE(rec.Calls.empty()) << "no stall bit, no sign";
}

TEST_F(ManLooksCasesTest, OverlaysWithANegativeFrameTimeStepEveryCall) {
  auto& kind = roster.OverlayKinds[1];
  kind.Picture = std::make_unique<Tgk_Mem8bit>();
  kind.FrameCount = 3;
  kind.Layout = 0;
  kind.Width = 40;
  kind.Height = 20;
  // The elapsed time is compared with this value, and even 0 ms is more than -1. The overlay
  // therefore steps on every call although the clock stands still.
  kind.FrameTime = -1;
  man.Overlays = {};
  man.Overlays[1] = {1, 0, 0, FrameNow};
  std::vector<int> frames;
  for (int i = 0; i < 4; ++i) {
    man.AdvanceOverlays();
    frames.push_back(man.Overlays[1].Frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(man.Overlays[1].Active, 1) << "a looping overlay stays";
  scene.SceneKind = 1;
  RecordingBlitter rec;
  man.DrawOverlays(300, 200);
  ASSERT_EQ(rec.Calls.size(), 1u);
  // The last step left frame 1. Its source starts one frame height down, at 1 * 20, and ends at
  // 40.
  EXPECT_EQ(rec.Calls[0].Source.top, 20);  // stacked frames
  EXPECT_EQ(rec.Calls[0].Source.bottom, 40);
  EXPECT_EQ(rec.Calls[0].Y, 200 - 10 - 54 - 18);
  // The kinds belong to the roster and not to the character, so the changed one is reset, which
  // also frees its picture.
  roster.OverlayKinds[1] = {};
}

TEST_F(ManLooksCasesTest, TheTripleEffectDrawsWithoutTheColourKey) {
  man.TripleActive = 1;
  At(100000);
  man.StartTripleEffect();
  At(100201);
  RecordingBlitter rec;
  man.DrawTripleEffect(0, 0);
  ASSERT_FALSE(rec.Calls.empty());
  // Each recorded call must be of the additive kind; one drawn with a colour key would carry
  // another name.
  for (const auto& c : rec.Calls) EXPECT_EQ(c.What, "add");
  EXPECT_EQ(rec.Calls[0].X, 1000 - 100);
  EXPECT_EQ(rec.Calls[0].Y, 800 - 150);
  EXPECT_EQ(rec.Calls[0].Source.top, 200);
}

TEST_F(ManLooksCasesTest, TeleportFigureOfADisguiseAndTheRingFrameLimit) {
  // Codes below 10000 are drawn as a figure with the code cut to one byte, so 9999 becomes 15.
  // From 10000 on, the whole code is the sprite number.
  const struct {
    uint16_t code;
    const char* what;
    int32_t id;
  } disguises[] = {{31, "figure", 31}, {9999, "figure", 9999 & 0xFF}, {10000, "sprite", 10000},
                   {41500, "sprite", 41500}};
  for (const auto& d : disguises) {
    SCOPED_TRACE(d.code);
    man.Disguised = 1;
    man.DisguiseCode = d.code;
    At(100000);
    man.StartTeleportEffect(1, 0);
    At(100500);
    man.UpdateTeleportEffect();
    RecordingBlitter rec;
    std::array<uint16_t, 3> worn{};
    man.DrawTeleportEffect(0, 0, 7, worn, 0);
    const auto shown = rec.Of(d.what);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Id, d.id);
    EXPECT_FALSE(shown[0].Small);
  }
  man.Disguised = 0;
  At(100000);
  man.StartTeleportEffect(1, 2);
  // The clock is set 1 ms before the start. Unsigned subtraction would turn that into a huge
  // elapsed time, so the update has to notice it and leave the frame at 0.
  At(99999);
  man.UpdateTeleportEffect();  // before the start: nothing
  EXPECT_EQ(man.Teleport.RingFrame, 0);
  // The frame comes from the elapsed time and not from the number of updates: the first update
  // after the start already finds 14. One millisecond later it is 3, and at 16640 it is 0 again.
  const std::pair<uint32_t, int> frames[] = {{16574, 14}, {16575, 3}, {16640, 0}};
  for (const auto& [elapsed, frame] : frames) {
    At(100000 + elapsed);
    man.UpdateTeleportEffect();
    EXPECT_EQ(man.Teleport.RingFrame, frame) << elapsed;
  }
}

}  // namespace
