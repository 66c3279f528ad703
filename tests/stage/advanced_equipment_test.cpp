// The advanced equipment windows: the ancient weapon upgrade, the repair
// of advanced items, the alchemy furnace, the gun magazine, the radar, the
// worker permits and the inlay window in its four modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "features/arts/qel_goldstoveform.h"
#include "features/arts/qel_gunbulletloaded.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/arts/qel_highlevelskillrepair.h"
#include "features/arts/qel_permitworkerform.h"
#include "features/arts/qel_radar.h"
#include "features/growth/dov_weappoweradd.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/gk_groupmanager.h"
#include "platform/surface.h"
#include "service_message_fixture.h"
#include "support/bytes.h"
#include "stage/main_window.h"
#include "ui/form_closing.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_grid.h"
#include "windows/tev_compos.h"
#include "windows/wyl_inlay.h"

namespace {

// One item record to plant in ItemTable. The defaults let a row give only an id and a kind; the
// name defaults to an empty text rather than null because it is passed to SetName for every row.
struct ExtraItem {
  uint16_t id;
  uint8_t kind;
  uint8_t full = 0;
  uint8_t tradeClass = 0;
  const char* name = "";
};

// Adds the items and global objects these windows need to the service message fixture, and takes
// them away again. The constructor points the globals at members of the fixture, so everything
// opened in a test must be closed before those members die; the destructor sees to that first and
// then puts the tables back.
class AdvancedEquipmentTest : public ServiceMessageTest {
 protected:
  using Extra = ExtraItem;
  // Items beyond the shared small table, at record indexes of their own.
  static constexpr uint16_t kFirstIndex = 29700;
  // A row's position decides its record: entry 8, item 34481, lands at 29700 + 8 = 29708. Adding
  // rows at the end leaves the others where they are. Ids must not repeat, since ItemIdIndex holds
  // one record index per id.
  static constexpr Extra kExtras[] = {
      {11181, 1},         {11182, 1},         {12183, 1},         {18122, 1},         {11179, 1},
      {44076, 34},        {44086, 34},        {44075, 34},        {34481, 1, 90, 11}, {34483, 1, 90, 11},
      {34471, 1, 90, 11}, {61003, 34},        {61004, 34},        {61811, 34},        {44119, 34},
      {44120, 34},        {44121, 34},        {58214, 26},        {61540, 26, 0, 0, "丹"}, {50001, 26},
      {50002, 26},        {37297, 26},
  };
  AdvancedEquipmentTest() {
    AdvancedSkillState = &skill;
    GameCursor = &cursor;
    SharedTextPrompt = &prompt;
    GroupTable = &groups;
    for (size_t i = 0; i < std::size(kExtras); ++i) {
      const auto index = static_cast<uint16_t>(kFirstIndex + i);
      // The old record is kept before it is overwritten, in the order of kExtras, so that saved[i]
      // and kExtras[i] speak of the same slot when the destructor runs.
      saved.push_back(ItemTable[index]);
      ItemRecord& r = ItemTable[index];
      r = ItemRecord{};
      r.SetId(kExtras[i].id);
      r.SetKind(kExtras[i].kind);
      r.SetFullValue(kExtras[i].full);
      r.SetTradeClass(kExtras[i].tradeClass);
      r.SetName(kExtras[i].name);
      r.SetWeight(0);
      // Without this entry the record would be in the table but could not be found by its id.
      ItemIdIndex[kExtras[i].id] = index;
    }
    savedCompose = ComposeTable;
    ComposeTable = &compose;
  }
  ~AdvancedEquipmentTest() override {
    // Windows are closed while the globals, the recipes and the planted records are still in
    // place, so closing code can still use them. Only after that are the pointers cleared.
    Tgk_StageCtrl::FreeLifeSkillAndEstateWindows();
    Tqel_GoldStoveForm::CloseForm();
    TWyl_Inlay::CloseForm();
    if (WeaponAttributeWindow != nullptr) WeaponAttributeWindow->CloseForm();
    handler.ApplyDeferred();
    for (size_t i = 0; i < std::size(kExtras); ++i) {
      ItemTable[kFirstIndex + i] = saved[i];
      // The index goes back to 0, not to a saved value, so an id listed in kExtras must not also
      // belong to the shared table.
      ItemIdIndex[kExtras[i].id] = 0;
    }
    ComposeTable = savedCompose;
    AdvancedSkillState = nullptr;
    GameCursor = nullptr;
    SharedTextPrompt = nullptr;
    GroupTable = nullptr;
    SpecialServerFlag = 0;
    TestServerFlag = 0;
    SuitStoneCount = savedStones;
    SuitStoneTable[1] = savedStone;
  }
  // The composing table made of these recipes.
  void Recipes(const std::vector<ComposeRecipe>& recipes) {
    // The recipes are turned into their byte form and loaded from there, so the tests go through
    // the same table loader as file data would. Each call passes a complete set of recipes.
    std::string bytes;
    for (const ComposeRecipe& r : recipes) bytes += r.Bytes();
    compose.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  // Fills only the first skill entry. The tests use its first value as the item's series and its
  // second as the skill level that a repair demands; with the defaults a recipe has neither.
  static ComposeRecipe Recipe(uint16_t product, uint8_t crystalLevel = 0, int32_t series = 0, uint16_t skill = 0) {
    ComposeRecipe r;
    r.Product = product;
    r.Level = crystalLevel;
    r.Skills[0] = {series, skill};
    return r;
  }
  // The requests of a type (and sub-code) queued since the last look.
  std::vector<std::string> Requests(uint8_t type, int sub = -1) {
    std::vector<std::string> out;
    // Drain takes the whole queue, so requests of other types are discarded by this call too. A
    // test that wants two types from one action has to look at Drain itself. A one-byte message
    // never matches when a sub-code is asked for.
    for (const std::string& m : Drain())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == type && (sub < 0 || (m.size() > 1 && static_cast<uint8_t>(m[1]) == sub)))
        out.push_back(m);
    return out;
  }
  // A drop as the grid makes it: the drop test, then the cell.
  static bool Drop(TMir_Grid& g, uint16_t id, uint16_t key = 0, uint8_t extra = 0) {
    // The window's own handler may refuse the item, and then the cell stays as it was. A grid
    // without a handler takes anything.
    if (g.OnItemDropIn && !g.OnItemDropIn(id, key, extra, 0, 0, std::string())) return false;
    g.PutItemAt(id, key, extra, 0, 1, 0, 0);
    return true;
  }
  // Sets up the only stone record, at index 1. Level n has the value 10 * n, so a text showing 10
  // must come from level 1. All fifteen values are filled whatever the highest level says, which
  // lets a test claim a limit beyond them.
  void Stone(uint16_t id, uint8_t kind, uint8_t highest) {
    SuitStoneRecord& s = SuitStoneTable[1];
    s = SuitStoneRecord{};
    s.SetKey(id);
    s.SetAttributeKind(kind);
    s.SetHighestLevel(highest);
    for (int n = 1; n <= 15; ++n) s.SetLevelValue(n, 10 * n);
    SuitStoneCount = 1;
  }

  Tqel_HighLevelSkill skill;
  Tgk_Cursor cursor;
  Tgk_TextInputForm prompt;
  Tgk_GroupManager groups;
  TTev_ComPos compose;
  TTev_ComPos* savedCompose = nullptr;
  std::vector<ItemRecord> saved;
  // These two initialisers run before any test body can call Stone, so they hold the state that
  // the destructor has to restore.
  uint16_t savedStones = SuitStoneCount;
  SuitStoneRecord savedStone = SuitStoneTable[1];
};

// ---- the ancient weapon upgrade -------------------------------------------------------------

TEST_F(AdvancedEquipmentTest, UpgradeListsTheMapsWeaponsAndSendsWeaponKeyAndCrystal) {
  for (uint16_t id : {11181, 11182, 12183, 18122, 44076, 40001}) Give(id, 5, 1);
  // The map decides which weapons are offered: on 9606 the bag's 11181 is left out, while 11182,
  // 12183 and 18122 are listed. It is set before the window opens.
  Own().SetMap(9606);
  OpenWeaponAttributeUpgrade();
  Tdov_WeapPowerAdd& w = *WeaponAttributeWindow;
  std::vector<int16_t> listed;
  for (int32_t i = 0; i < w.ItemGrid->CellCount(0); ++i)
    if (const GridCell* c = w.ItemGrid->CellAt(0, i); c != nullptr && c->ItemId != 0) listed.push_back(int16_t{c->ItemId});
  EXPECT_EQ(listed, (std::vector<int16_t>{11182, 12183, 18122}));
  EXPECT_EQ(static_cast<uint16_t>(w.ItemGrid->CellAt(3, 0)->ItemId), 44076);

  // Two conditions are tried apart. A wrong weapon is refused with a notice even when its
  // attribute record is there. A right one, 11182, also needs a stage record with the same key and
  // id; without it the refusal is silent.
  const struct {
    uint16_t id;
    bool record;
    bool taken;
    const char* notice;
  } weapons[] = {{11179, true, false, "请挑选上古武器"}, {11185, true, false, "请挑选上古武器"},
                 {11182, false, false, ""}, {11182, true, true, ""}};
  for (const auto& c : weapons) {
    log.Notices.clear();
    stage.WeaponAttributes[3] = {};
    if (c.record) {
      stage.WeaponAttributes[3].Key = 5;
      stage.WeaponAttributes[3].ItemId = c.id;
    }
    EXPECT_EQ(w.AcceptWeapon(c.id, 5, 1), c.taken) << c.id;
    EXPECT_EQ(LastNotice(), c.notice) << c.id;
  }
  EXPECT_FALSE(w.AcceptCrystal(44075, 1, 0));
  EXPECT_EQ(LastNotice(), "请放入属性水晶");
  ASSERT_TRUE(Drop(*w.CrystalCell, 44086, 2));
  EXPECT_EQ(w.Crystal.ItemId, 44086);
  EXPECT_TRUE(w.ItemTaken(44076)) << "taking another crystal out empties the cell";
  EXPECT_EQ(w.Crystal.ItemId, 0);
  EXPECT_EQ(+w.CrystalCell->CellAt(0, 0)->ItemId, 0);
  ASSERT_TRUE(w.AcceptCrystal(44076, 3, 0));
  Drain();
  // The weapon is the one taken in the last row above, 11182 with key 5. The request carries that
  // key as a word, low byte first, and then the crystal's id; the crystal's own key, 3, is not
  // sent.
  w.Confirm();
  EXPECT_EQ(Drain(), std::vector<std::string>{B({49, 0x72, 5, 0}) + W(44076)});
  EXPECT_EQ(WeaponAttributeWindow, nullptr);
}

// ---- the repair -------------------------------------------------------------------------------

TEST_F(AdvancedEquipmentTest, RepairSlotChecksClassDamageAndSeries) {
  Recipes({Recipe(34481, 3, 210001, 40), Recipe(34471, 0, 0), Recipe(11001, 0, 220001)});
  Tqel_HighLevelSkillRepair* w = EnsureHeldForm(RepairWindow);
  EXPECT_EQ(w->MoneyEditor->FontColor, 0xFFE0) << "the sum is typed in yellow";
  // Each refusal comes from a different check. 34483 at 90 still has its full value and is stopped
  // before a recipe is loaded. The other two do load one: 34471 then fails because its series is
  // 0, and 11001, which has a series, fails on its class.
  const struct {
    uint16_t id;
    uint8_t extra;
    bool taken;
    const char* notice;
    bool recipe;
  } cases[] = {
      {34483, 90, false, "此物品尚未损害 无法修复", false},
      {34471, 10, false, "此物品非进阶物品 无法修复", true},
      {11001, 10, false, "此物品非进阶武器防具饰品工具 无法修复", true},
      {34483, 10, true, "", true},
  };
  for (const auto& c : cases) {
    // Cleared in each round, so that a non-zero product proves that this very drop loaded a
    // recipe.
    w->RecipeBlock.fill(0);
    log.Notices.clear();
    Drain();
    EXPECT_EQ(w->DropRepairItem(c.id, 7, c.extra), c.taken) << c.id;
    EXPECT_EQ(LastNotice(), c.notice) << c.id;
    EXPECT_EQ(w->RecipeProduct() != 0, c.recipe) << c.id;
    EXPECT_EQ(Requests(160, 12).size(), c.taken ? 1u : 0u) << c.id;
  }
  EXPECT_EQ(w->RecipeProduct(), 34481) << "34483 is repaired by the recipe of its group's first item";
  // The rows probe the edges of the groups: 34488 still belongs to 34481, while 34489 is already
  // outside and stands for itself.
  const struct {
    uint16_t item, product;
  } groups[] = {{34483, 34481}, {34488, 34481}, {34489, 34489}, {34471, 34471}, {34887, 34881}, {34901, 34901}};
  for (const auto& g : groups) EXPECT_EQ(Tqel_HighLevelSkillRepair::RecipeProductOf(g.item), g.product) << g.item;
}

TEST_F(AdvancedEquipmentTest, RepairCrystalsMatchTheRecipeAndStopPastTwelve) {
  Recipes({Recipe(34481, 3, 210001), Recipe(34101, 0, 250001), Recipe(11001, 0, 210001)});
  Tqel_HighLevelSkillRepair* w = EnsureHeldForm(RepairWindow);
  EXPECT_FALSE(w->DropCrystal(61003, 0, 0));
  EXPECT_EQ(LastNotice(), "尚未放入所要修的物品");
  // Level and series choose the crystal together. Products 34481 and 11001 share the series
  // 210001, but level 3 asks for 61003 and level 0 for 50001.
  const struct {
    uint16_t product;
    uint16_t crystal;
    bool matches;
  } cases[] = {{34481, 61003, true},  {34481, 61004, false}, {34481, 61013, false}, {11001, 50001, true},
               {34101, 16307, true},  {34101, 16308, false}};
  for (const auto& c : cases) {
    w->TakeRecipe(c.product);
    EXPECT_EQ(w->CrystalMatches(c.crystal), c.matches) << c.product << "/" << c.crystal;
  }
  w->TakeRecipe(34481);
  // The share restored by one crystal also follows the recipe: a tenth for this one of level 3,
  // and 2% for 34101, which has level 0.
  EXPECT_EQ(w->RepairHint(), "每一颗修复晶能修复1成 修复此物品需日系3级修复晶");
  w->TakeRecipe(34101);
  EXPECT_EQ(w->RepairHint(), "每一颗修复晶能修复2% 修复此物品需冰系武器修复晶");

  w->TakeRecipe(34481);
  // The test fills the grid by hand, also after the accepted drop. The limit looks at what already
  // lies there: with 12 crystals one more is accepted, with 13 it is refused. The single request
  // counted at the end belongs to the accepted drop.
  for (int i = 0; i < 12; ++i) w->CrystalGrid->AddItemToPage(1, 61003, static_cast<uint16_t>(i), 0, 1);
  Drain();
  EXPECT_TRUE(w->DropCrystal(61003, 20, 0)) << "the thirteenth crystal";
  w->CrystalGrid->AddItemToPage(1, 61003, 20, 0, 1);
  EXPECT_FALSE(w->DropCrystal(61003, 21, 0)) << "past thirteen";
  EXPECT_EQ(LastNotice(), "修复晶已经足够");
  EXPECT_EQ(Requests(160, 13).size(), 1u);
}

TEST_F(AdvancedEquipmentTest, RepairConfirmChecksTheSkillOnlyForTheToolOnOneself) {
  Recipes({Recipe(34481, 3, 210001, 40)});
  // The recipe asks for skill 40. That matters only when both flags are set: 39 is refused and 40
  // passes, while with either flag at 0 even level 0 is enough.
  const struct {
    uint8_t tool, self;
    uint8_t level;
    bool sent;
  } cases[] = {{1, 1, 39, false}, {1, 1, 40, true}, {0, 1, 0, true}, {1, 0, 0, true}};
  for (const auto& c : cases) {
    // The window is fetched anew in each round because a Confirm that sends closes it; after a
    // refusal it stays open and is closed at the end of the round.
    Tqel_HighLevelSkillRepair* w = EnsureHeldForm(RepairWindow);
    w->TakeRecipe(34481);
    w->RepairSlot->AddItemToPage(1, 34483, 1, 10, 0);
    command.RepairSkillCheck = c.tool;
    skill.SelfRepair = c.self;
    role.CommonSkills[3].Level = c.level;
    log.Notices.clear();
    Drain();
    w->Confirm();
    EXPECT_EQ(Requests(160, 17).size(), c.sent ? 1u : 0u) << int(c.level);
    EXPECT_EQ(RepairWindow == nullptr, c.sent);
    EXPECT_EQ(LastNotice(), c.sent ? "" : "技能等级不足..");
    Tqel_HighLevelSkillRepair::CloseForm();
  }
  EnsureHeldForm(RepairWindow)->Confirm();
  EXPECT_EQ(LastNotice(), "你尚未放入要修复的物品");
}

// ---- the alchemy furnace ----------------------------------------------------------------------

class FurnaceTest : public AdvancedEquipmentTest {
 protected:
  // The base constructor has already set ComposeTable and the item records, so the recipe can be
  // loaded here. One product takes two of 50001 and five of 50002. Kind and level are set before
  // the window opens.
  FurnaceTest() {
    ComposeRecipe r = Recipe(61540);
    r.Materials[0] = {50001, 2};
    r.Materials[1] = {50002, 5};
    Recipes({r});
    role.AlchemyKind = 1;
    role.AlchemyLevel = 30;
    Tqel_GoldStoveForm::Open();
  }
  Tqel_GoldStoveForm& Stove() { return *FurnaceWindow; }
};

TEST_F(FurnaceTest, GradeNeedsItsLevelAndAServantItsMoney) {
  // The rows step through the checks for grade 3: level 25 is too low, while 26 passes and then
  // stops at the missing materials. With a servant hired, grade 5 is refused however much money
  // there is, and at grade 3 a sum of 319 is not enough.
  const struct {
    uint16_t level;
    uint8_t servant;
    uint32_t money;
    int32_t grade;
    const char* notice;
  } cases[] = {
      {25, 0, 0, 3, "等级不足"},
      {26, 0, 0, 3, "原料不够"},
      {100, 1, 100000, 5, "请先取消雇用仆人才能练制5级以上虚拟宝物"},
      {100, 1, 319, 3, "雇用仆人状态下 金钱不足"},
  };
  for (const auto& c : cases) {
    role.AlchemyLevel = c.level;
    skill.ServantHired = c.servant;
    role.Money = c.money;
    log.Notices.clear();
    Stove().ChooseGrade(c.grade);
    EXPECT_EQ(LastNotice(), c.notice) << c.level << "/" << c.grade;
    // The chosen row is remembered even though each of these choices ended in a refusal.
    EXPECT_EQ(skill.CraftRow, c.grade);
  }
}

TEST_F(FurnaceTest, MaterialsBoundTheCountAndEachItemWaitsItsTime) {
  // Seven of 50001 would do for three products (7 / 2) and twelve of 50002 for two (12 / 5). The
  // scarcer material decides, so the most that can be made is 2.
  for (int i = 0; i < 7; ++i) Give(50001, static_cast<uint16_t>(i + 1), 0);
  for (int i = 0; i < 12; ++i) Give(50002, static_cast<uint16_t>(i + 1), 0);
  Stove().ChooseGrade(3);
  EXPECT_EQ(Stove().MaxCount, 2);
  EXPECT_EQ(skill.CraftProduct, 61540);
  EXPECT_EQ(prompt.Prompt, "目前身上有2份原料可以合成「丹」，你要系统自动帮你合成吗？");
  for (const char* bad : {"0", "", "2a", "-1"}) {
    log.Notices.clear();
    Stove().AnswerCount(true, bad);
    EXPECT_EQ(LastNotice(), "请输入正确数字") << bad;
  }
  log.Notices.clear();
  Stove().AnswerCount(false, "2a");
  EXPECT_EQ(LastNotice(), "请输入正确数字") << "a cancelled prompt's text is checked too";
  log.Notices.clear();
  Stove().AnswerCount(false, "2");
  EXPECT_EQ(LastNotice(), "");
  Stove().AnswerCount(true, "3");
  EXPECT_EQ(LastNotice(), "超过可合成数量数量");
  Drain();
  Stove().AnswerCount(true, "2");
  EXPECT_EQ(Requests(160, 29), std::vector<std::string>{B({160, 29, 1, 0})});
  EXPECT_EQ(cursor.Mode, Tqel_GoldStoveForm::CursorShape);

  ASSERT_TRUE(Send(189, B({35})));
  const uint32_t start = FrameNow;
  // An item takes 300000 ms, or 1000 ms with the test server flag set. The bound is inclusive:
  // nothing is asked at 299999, and the request goes out at 300000.
  const struct {
    uint8_t testServer;
    uint32_t after;
    size_t asks;
  } ticks[] = {{0, 299999, 0}, {0, 300000, 1}, {1, 999, 0}, {1, 1000, 1}};
  for (const auto& t : ticks) {
    TestServerFlag = t.testServer;
    Stove().CraftStart = start;
    // An ask uses up the ready state, so it is set again in each round; otherwise the fourth row
    // would stay silent after the second had asked.
    Stove().Ready = 1;
    Stove().Tick(start + t.after);
    EXPECT_EQ(Requests(160, 30).size(), t.asks) << t.after;
  }
  Stove().Tick(start + 5000000);
  EXPECT_TRUE(Requests(160, 30).empty()) << "one ask per result";

  // Each result lowers the remaining count by one. The first leaves 1 and starts the next item;
  // the second leaves 0, which clears the start time and sends no further request.
  ASSERT_TRUE(Send(189, B({36}) + W(61540) + W(0) + Bt(0) + Bt(1)));
  EXPECT_EQ(skill.CraftCount, 1);
  EXPECT_EQ(LastNotice(), "得到丹");
  EXPECT_EQ(Requests(160, 29).size(), 1u) << "the next item starts";
  ASSERT_TRUE(Send(189, B({36}) + W(61540) + W(0) + Bt(0) + Bt(1)));
  EXPECT_EQ(skill.CraftCount, 0);
  EXPECT_EQ(Stove().CraftStart, 0u);
  EXPECT_TRUE(Requests(160, 29).empty()) << "the run is over";
}

TEST_F(FurnaceTest, AssistantRunsAndOverloadAndAClosedWindow) {
  role.AssistantInUse = 1;
  Stove().ChooseGrade(3);
  EXPECT_EQ(skill.CraftCount, 144) << "no materials asked";
  EXPECT_EQ(Requests(160, 29).size(), 1u);

  Give(11001);
  // The added items weigh 0, so 11001 is given and the attributes behind the load limit are
  // lowered. The assertion guards this setup: without an overload the refusal below would prove
  // nothing.
  role.Strength = 0;
  role.Constitution = 0;
  ASSERT_GE(role.GetCarriedWeight(), role.GetMaxLoad());
  log.Notices.clear();
  Stove().StartCraft();
  EXPECT_EQ(LastNotice(), "负重超载,无法合成");
  EXPECT_EQ(skill.CraftCount, 0);

  // Stands for a run with five items to go, so the drop to 0 shows that a result arriving without
  // the window ends the whole run instead of counting down to 4.
  skill.CraftCount = 5;
  Tqel_GoldStoveForm::CloseForm();
  ASSERT_TRUE(Send(189, B({36}) + W(61540) + W(0) + Bt(0) + Bt(2)));
  EXPECT_EQ(Count(61540), 2) << "the items still come";
  EXPECT_EQ(skill.CraftCount, 0) << "and the run ends without its window";
}

// A run interrupted by leaving the game comes back on re-entry with its
// product and the items it still had to make, and asks for its recipe.
TEST_F(FurnaceTest, AnInterruptedRunResumesWithItsProductAndCount) {
  Tqel_GoldStoveForm::CloseForm();
  skill.CraftCount = 0;
  skill.CraftProduct = 0;
  Drain();
  stage.ClearPendingAction();
  // Kind 7 leads the resume to the furnace, SkillValue becomes the product and RunningWork the
  // number of items left. Window, product and count were cleared above, so whatever is found
  // afterwards must come from here.
  stage.PendingAction.Kind = 7;
  stage.PendingAction.SkillValue = 61540;
  stage.PendingAction.RunningWork = 4;
  stage.ResumePendingAction();
  ASSERT_NE(FurnaceWindow, nullptr);
  EXPECT_EQ(Stove().Product, 61540);
  EXPECT_EQ(skill.CraftProduct, 61540);
  EXPECT_EQ(skill.CraftCount, 4);
  EXPECT_EQ(Requests(160, 29), std::vector<std::string>{B({160, 29, 1, 0})}) << "the product's recipe number";
  EXPECT_EQ(cursor.Mode, Tqel_GoldStoveForm::CursorShape);
}

// ---- the gun, the radar and the worker permits ------------------------------------------------

TEST_F(AdvancedEquipmentTest, GunMagazineMovesBulletsAndCountsItsPlaces) {
  for (int i = 0; i < 3; ++i) Give(58214, static_cast<uint16_t>(i + 1), 0);
  // Loaded and Free are then set by hand: three bullets and one free place give four rows, the
  // smallest magazine with a scroll bar. The row has to be in GunRows before the window is built
  // from it.
  Rqel_GunInfo gun = GunInfoOf(14902, 0, 0);
  gun.Loaded = 3;
  gun.Free = 1;
  command.GunRows = {gun};
  GunLoadWindow = new Tqel_GunBulletLoaded(1);
  Tqel_GunBulletLoaded& w = *GunLoadWindow;
  ASSERT_NE(w.Magazine, nullptr);
  EXPECT_EQ(w.Magazine->Rows, 4);
  EXPECT_NE(w.Magazine->ScrollBar, nullptr) << "four places or more come with a scroll bar";
  EXPECT_EQ(w.BagBullets, 3);
  int32_t filled = 0;
  for (int32_t i = 0; i < w.Magazine->CellCount(0); ++i) filled += w.Magazine->CellAt(0, i)->ItemId != 0;
  EXPECT_EQ(filled, 3);

  Drain();
  // Both calls see the same FrameNow, so the second falls to the time limit. Moving the clock 600
  // ms on rules that limit out, and the next refusal can only come from the full magazine.
  w.LoadOne(1, 0);
  w.LoadOne(2, 0);
  EXPECT_EQ(Requests(163).size(), 1u) << "two presses within 500 ms move one bullet";
  EXPECT_EQ(w.FreeSpace, 0);
  FrameNow += 600;
  w.LoadOne(2, 0);
  EXPECT_EQ(LastNotice(), "你的枪枝已无法再装填子弹了") << "the magazine is full now";
  EXPECT_TRUE(Requests(163).empty());

  // A bag bullet dropped on a loaded cell: the displaced one out first.
  const int32_t bag = w.BagBullets;
  ASSERT_TRUE(w.Magazine->OnItemDisplaced(58214, 0, 200, 1, 0, ""));
  ASSERT_TRUE(w.Magazine->OnItemDropIn(58214, 2, 0, 1, 0, ""));
  const std::vector<std::string> moves = Requests(163);
  ASSERT_EQ(moves.size(), 2u);
  // Sub-code 8 takes the old bullet out and 7 puts the new one in. The magazine is full, so the
  // order matters: a place is free only after the first request. One bullet comes back for the one
  // that leaves, and the bag count stays the same.
  EXPECT_EQ(static_cast<uint8_t>(moves[0][1]), 8);
  EXPECT_EQ(static_cast<uint8_t>(moves[1][1]), 7);
  EXPECT_EQ(w.BagBullets, bag);
  delete GunLoadWindow;
  GunLoadWindow = nullptr;
}

// Each gun's row is built as the command bar builds it, from the gun's id
// and its second key (bullets in bits 2..7, places used from bit 10), so the
// magazine has that gun's own capacity: a full gun of 8, 12 or 24 must bring
// each of its places past the fourth row into the last row in turn.
TEST_F(AdvancedEquipmentTest, EveryPlaceOfALongMagazineScrollsIntoView) {
  // A place can be used without holding a bullet, so loaded and used differ in some rows. Free
  // places are capacity less used: gun 14902 with 5 places and 4 used has one left.
  const struct {
    uint16_t gun;
    uint8_t capacity, loaded, used;
    int32_t rows;
    bool bar;
  } cases[] = {
      {14901, 3, 2, 2, 3, false}, {14902, 5, 3, 4, 4, true},   {14903, 8, 8, 8, 4, true},
      {14904, 12, 10, 10, 4, true}, {14905, 24, 20, 20, 4, true}, {14904, 12, 12, 12, 4, true},
      {14905, 24, 24, 24, 4, true}, {14906, 8, 8, 8, 4, true},   {14907, 8, 8, 8, 4, true},
      {14908, 8, 8, 8, 4, true},  {14906, 8, 5, 6, 4, true},
  };
  Surface target(800, 600);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "gun " << c.gun << ", loaded " << int{c.loaded} << ", used " << int{c.used});
    // For 14902 the key is 4 << 10 | 3 << 2, which is 4096 + 12 = 4108.
    const Rqel_GunInfo gun = GunInfoOf(c.gun, static_cast<uint16_t>(c.used << 10 | c.loaded << 2), 0);
    ASSERT_EQ(gun.Capacity, c.capacity);
    ASSERT_EQ(gun.Loaded, c.loaded);
    ASSERT_EQ(gun.Free, c.capacity - c.used);
    command.GunRows = {gun};
    GunLoadWindow = new Tqel_GunBulletLoaded(1);
    Tqel_GunBulletLoaded& w = *GunLoadWindow;
    ASSERT_NE(w.Magazine, nullptr);
    EXPECT_EQ(w.Magazine->Rows, c.rows);
    ASSERT_EQ(w.Magazine->ScrollBar != nullptr, c.bar);
    // The down button pressed once per place past the fourth row: each
    // press brings the next bullet into the last row.
    for (int32_t place = 4; place < c.loaded; ++place) {
      w.Magazine->ScrollBar->DownButton->OnClick();
      w.Paint(target);
      // Images is indexed by column and then row, so this is the fourth and last row in view. It
      // starts on cell 3 and each press moves it on by one; a full gun of 24 needs 20 presses to
      // reach cell 23.
      const int32_t last = w.Magazine->Images[0][3]->CellIndex();
      EXPECT_EQ(last, place) << "after " << place - 3 << " presses";
      ASSERT_NE(w.Magazine->CellAt(0, last), nullptr) << place;
      EXPECT_EQ(static_cast<uint16_t>(w.Magazine->CellAt(0, last)->ItemId), Tqel_GunBulletLoaded::Bullet) << place;
    }
    // The global pointer is the only owner. It has to be cleared as well, or later code would find
    // a window that is gone.
    delete GunLoadWindow;
    GunLoadWindow = nullptr;
  }
}

TEST_F(AdvancedEquipmentTest, BulletsPastTheTwentiethScrollIntoTheBag) {
  // Keys start at 1 while cells start at 0, so cell 23 is expected to hold key 24. With five
  // columns and four rows in view, bullets 21 to 24 lie in the hidden fifth row.
  for (uint16_t key = 1; key <= 24; ++key) Give(58214, key, 0);
  command.GunRows = {GunInfoOf(14903, 0, 0)};
  GunLoadWindow = new Tqel_GunBulletLoaded(1);
  Tqel_GunBulletLoaded& w = *GunLoadWindow;
  ASSERT_EQ(w.BagBullets, 24);
  ASSERT_NE(w.BagGrid->ScrollBar, nullptr);
  Surface target(800, 600);
  w.BagGrid->ScrollBar->DownButton->OnClick();
  w.Paint(target);
  // The fifth row of five now stands in the last row: bullet 24 in column 3.
  const int32_t last = w.BagGrid->Images[3][3]->CellIndex();
  EXPECT_EQ(last, 23);
  ASSERT_NE(w.BagGrid->CellAt(0, last), nullptr);
  EXPECT_EQ(w.BagGrid->CellAt(0, last)->SecondKey, 24);
  delete GunLoadWindow;
  GunLoadWindow = nullptr;
}

TEST_F(AdvancedEquipmentTest, RadarButtonsFollowDistanceAndTime) {
  // At distance 0 both buttons show at once. Farther away there is no apply button, and cancel
  // appears only after more than 300000 ms; unlike the furnace's wait, this bound is exclusive.
  const struct {
    uint8_t level;
    uint32_t after;
    bool apply, cancel;
  } cases[] = {{0, 0, true, true}, {3, 0, false, false}, {3, 300000, false, false}, {3, 300001, false, true}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Send(189, B({1, 1, c.level, 2}) + W(33)));
    ASSERT_NE(RadarWindow, nullptr);
    RadarWindow->Step(FrameNow + c.after);
    EXPECT_EQ(RadarWindow->ApplyButton->Visible != 0, c.apply) << int(c.level) << "/" << c.after;
    EXPECT_EQ(RadarWindow->CancelButton->Visible != 0, c.cancel) << int(c.level) << "/" << c.after;
    Tqel_Radar::CloseForm();
  }
  ASSERT_TRUE(Send(189, B({1, 1, 2, 9}) + W(33)));
  EXPECT_EQ(RadarWindow, nullptr) << "a direction outside 1..8 is no answer";
  ASSERT_TRUE(Send(189, B({1, 1, 0, 8}) + W(33)));
  Drain();
  RadarWindow->ApplyArea();
  EXPECT_EQ(Drain(), std::vector<std::string>{B({160, 2, 33, 0, 1})});
}

TEST_F(AdvancedEquipmentTest, PermitWorkerIsRefusedInAGroup) {
  Tgk_Group group;
  // Picking closes the window in both rounds. The difference lies in what follows: in a group
  // there is a notice and the cursor keeps mode 0, otherwise the cursor goes to mode 6 without a
  // notice.
  for (bool grouped : {true, false}) {
    groups.OwnGroup = grouped ? &group : nullptr;
    ASSERT_TRUE(Send(189, B({9}) + W(12) + I(kFriendId)));
    ASSERT_NE(PermitWindow, nullptr);
    EXPECT_EQ(PermitWindow->WorkerNames, std::vector<std::string>{"friend"});
    log.Notices.clear();
    cursor.Mode = 0;
    PermitWindow->PickWorker();
    EXPECT_EQ(PermitWindow, nullptr);
    EXPECT_EQ(LastNotice(), grouped ? "组队中 无法授权" : "");
    EXPECT_EQ(cursor.Mode, grouped ? 0 : 6);
  }
  // The group is a local of this test, so the table must not keep its address.
  groups.OwnGroup = nullptr;
}

// ---- the inlay window ---------------------------------------------------------------------------

TEST_F(AdvancedEquipmentTest, InlayItemSlotRulesByMode) {
  TWyl_Inlay::Open(1);
  // The key holds two inlay fields, tried here in bits 12 to 15 and 5 to 8. An item is refused
  // only when both are in use: 0x1020 has a 1 in each, whereas 0xF000 leaves the lower one free.
  const struct {
    uint16_t key;
    bool taken;
  } keys[] = {{0xF000, true}, {0x01E0, true}, {0x1020, false}, {0xF1E0, false}, {0x0000, true}};
  for (const auto& k : keys) {
    log.Notices.clear();
    EXPECT_EQ(InlayWindow->CanDropOnItemSlot(11001, k.key), k.taken) << k.key;
    EXPECT_EQ(LastNotice(), k.taken ? "" : "镶嵌格数已满") << k.key;
  }
  EXPECT_FALSE(InlayWindow->CanDropOnItemSlot(44119, 0)) << "a page-4 item is no weapon";

  TWyl_Inlay::Open(3);
  EXPECT_FALSE(InlayWindow->CanDropOnItemSlot(11001, 0));
  EXPECT_FALSE(InlayWindow->CanDropOnStoneSlot(44119));
  EXPECT_EQ(LastNotice(), "未放入武器防具,或武器防具不符");
  Drain();
  InlayWindow->ConfirmClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{B({159, 0x37}) + W(0) + W(0) + Bt(0) + W(0) + W(0) + Bt(0)})
      << "the empty slots go as zeros";
  EXPECT_EQ(InlayWindow, nullptr);

  // Both hammer flags are raised so that the zeros checked after the confirm show that it used
  // them up.
  role.FateHammerActive = role.GoldHammerActive = 1;
  TWyl_Inlay::Open(2);
  ASSERT_TRUE(Drop(*InlayWindow->ItemSlot, 11001, 3, 4));
  ASSERT_TRUE(Drop(*InlayWindow->StoneSlot, 37297));
  InlayWindow->ConfirmClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{B({159, 0x35}) + W(11001) + W(3) + Bt(4) + W(37297)});
  EXPECT_EQ(role.FateHammerActive, 0);
  EXPECT_EQ(role.GoldHammerActive, 0);
  EXPECT_EQ(InlayWindow, nullptr);
}

TEST_F(AdvancedEquipmentTest, StoneStrengtheningTakesItsMaterialAndShowsLevels) {
  Stone(61811, 1, 12);
  TWyl_Inlay::Open(4);
  TWyl_Inlay& w = *InlayWindow;
  // The item's key is its level, and the level chooses the material: 44119 at 2, 44120 at 3, 44121
  // at 10 and 50001 at 11. Pairs such as 2 and 3 mark where one stone gives way to the next.
  const struct {
    uint16_t level;
    uint16_t material;
    bool taken;
  } cases[] = {{2, 44119, true},  {2, 44120, false}, {3, 44120, true}, {3, 44119, false},
               {10, 44121, true}, {10, 44120, false}, {11, 50001, true}};
  for (const auto& c : cases) {
    // The slot is emptied by hand, so each round starts without the item of the round before.
    w.ItemSlot->Cells[0][0] = GridCell{};
    ASSERT_TRUE(Drop(*w.ItemSlot, 61811, c.level));
    log.Notices.clear();
    EXPECT_EQ(w.CanDropOnStoneSlot(c.material), c.taken) << c.level << "/" << c.material;
    EXPECT_EQ(LastNotice(), c.taken ? "" : "请放入强化石");
  }
  w.ItemSlot->Cells[0][0] = GridCell{};
  ASSERT_TRUE(Drop(*w.ItemSlot, 61811, 0));
  EXPECT_EQ(w.HighestLevel, 12);
  EXPECT_EQ(w.LeftText, "0级:效果无");
  EXPECT_EQ(w.RightText, "1级:攻加10");
  // At the highest level there is no next one to describe, so the right text gives the limit
  // instead of a value.
  w.UpdateLevelTexts(12);
  EXPECT_EQ(w.RightText, "已达上限");

  ASSERT_TRUE(Drop(*w.StoneSlot, 44119));
  Drain();
  w.ConfirmClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{B({159, 0x38}) + W(61811) + W(0) + Bt(0) + W(44119) + W(0) + Bt(0)});
  // The answer carries success and the new level, 3, which is written into the item's key while
  // the stone is used up. In this mode the window stays open after the confirm to receive it.
  ASSERT_TRUE(Send(169, B({210, 1, 3})));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"强化成功", "物品升级"}));
  EXPECT_EQ(+w.ItemSlot->CellAt(0, 0)->SecondKey, 3);
  EXPECT_EQ(+w.StoneSlot->CellAt(0, 0)->ItemId, 0);

  // Level 12 is this stone's highest, so the confirm is refused in the window and no request goes
  // out, even with an accepted material in place.
  w.ItemSlot->CellAt(0, 0)->SecondKey = 12;
  ASSERT_TRUE(Drop(*w.StoneSlot, 50001));
  log.Notices.clear();
  w.ConfirmClick();
  EXPECT_EQ(LastNotice(), "已达强化上限");
  EXPECT_TRUE(Drain().empty());

  log.Notices.clear();
  // A zero after 210 means failure, and the item is lost: its slot must be empty afterwards.
  ASSERT_TRUE(Send(169, B({210, 0, 0})));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"强化失败", "物品损毁"}));
  EXPECT_EQ(+w.ItemSlot->CellAt(0, 0)->ItemId, 0);

  // A record claiming more than its fifteen levels is read as fifteen.
  Stone(61811, 2, 40);
  ASSERT_TRUE(Drop(*w.ItemSlot, 61811, 15));
  EXPECT_EQ(w.HighestLevel, 15);
  EXPECT_EQ(w.RightText, "已达上限");
}

}  // namespace
