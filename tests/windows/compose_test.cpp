/*
 * Checks composing from the raw bytes of the recipe file up to presses on the drawn windows.
 * Recipes are built in memory, turned into file bytes and loaded into a table, which the windows
 * reach through the global ComposeTable; choosing a key, then a row, then composing ends in a
 * message whose first byte is 27 or in a notice. The plain tests cover the table alone, while
 * those on the ComposeTest fixture add a role, a cursor and a menu handler. Much of the state is
 * global and a successful compose clears ComposeTable, so tests point it back at their table
 * before going on, and step FrameNow past the pause between composes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chat_fixture.h"
#include "features/housing/tev_work.h"
#include "net/key_schedule.h"
#include "platform/show_message.h"
#include "platform/surface.h"
#include "res/item_table.h"
#include "stage/cursor_game.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_label.h"
#include "ui/mir_form.h"
#include "ui/widget_pics.h"
#include "windows/compose_kind_form.h"
#include "windows/compose_window_form.h"
#include "windows/tev_comchooseform1.h"
#include "windows/tev_comchooseform2.h"
#include "windows/tev_compos.h"

namespace {

// Fills only the first material slot and the first skill slot. The defaults ask for one piece of
// 44001, the item the fixture registers, and for no skill, since a skill level of 0 counts as an
// empty entry.
ComposeRecipe MakeRecipe(uint16_t product, uint16_t material = 44001, int32_t count = 1, int32_t skill = 0,
                         uint16_t level = 0) {
  ComposeRecipe r;
  r.Product = product;
  r.Materials[0] = {material, count};
  r.Skills[0] = {skill, level};
  return r;
}

std::string FileOf(const std::vector<ComposeRecipe>& recipes) {
  std::string s;
  for (const ComposeRecipe& r : recipes) s += r.Bytes();
  return s;
}

// The length is passed along because records hold zero bytes, so the data cannot be treated as a C
// string. An empty string is valid and loads a table of no records.
void LoadInto(TTev_ComPos& table, const std::string& bytes) {
  table.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(RecipeTableTest, IndexKeepsTheLastRecordOfAProductAndNeverProductZero) {
  TTev_ComPos table;
  // Three whole records followed by four stray bytes. Record numbers start at 1, so the second
  // recipe for product 100 is record 3 and 0 is free to mean "not found".
  const std::string bytes = FileOf({MakeRecipe(100), MakeRecipe(0), MakeRecipe(100, 44002)}) + "tail";
  LoadInto(table, bytes);
  EXPECT_EQ(table.Count, 3) << "the part record at the end is not counted";
  EXPECT_EQ(table.RecordOf(100), 3);
  EXPECT_EQ(table.Recipe(3)->Materials[0].Id, 44002);
  EXPECT_EQ(table.RecordOf(0), 0);
  EXPECT_EQ(table.RecordOf(101), 0);
  EXPECT_EQ(table.Recipe(0), nullptr);
  EXPECT_EQ(table.Recipe(4), nullptr);

  LoadInto(table, std::string());
  EXPECT_EQ(table.Count, 0);
  EXPECT_EQ(table.RecordOf(100), 0) << "a reload forgets the old index";
}

TEST(RecipeTableTest, FieldsRoundTripAndListsStopAtTheFirstZero) {
  ComposeRecipe r;
  // The highest 16-bit value, here and in the second skill's level, would come back changed if a
  // field were narrowed; the skill id of -5 does the same for the sign.
  r.Product = 65535;
  for (size_t i = 0; i < 5; ++i) r.Materials[i] = {static_cast<uint16_t>(40000 + i), static_cast<int32_t>(i + 1)};
  r.Level = 7;
  r.Skills[0] = {-5, 3};
  r.Skills[1] = {250010, 65535};
  r.ListKey = 25103;
  r.OrgRank = 4;
  r.CharmFlag = 1;
  const std::string bytes = r.Bytes();
  ASSERT_EQ(bytes.size(), ComposeRecipe::Size);
  const ComposeRecipe back = ComposeRecipe::Parse(reinterpret_cast<const uint8_t*>(bytes.data()));
  EXPECT_EQ(back.Bytes(), bytes);
  EXPECT_EQ(back.MaterialCount(), 5);
  EXPECT_EQ(back.SkillCount(), 2);
  EXPECT_EQ(back.Skills[0].Id, -5);
  ComposeRecipe none = r;
  // Only the first entry is zeroed. Its id stays, and the four materials behind it keep their
  // counts, yet the count drops from 5 to 0: the first zero amount ends the list whatever follows.
  none.Materials[0].Count = 0;
  none.Skills[0].Level = 0;
  EXPECT_EQ(none.MaterialCount(), 0);
  EXPECT_EQ(none.SkillCount(), 0);
}

TEST(RecipeTableTest, TheLastOfSeventeenThousandIsFoundByProductOnly) {
  // Element i of the vector becomes record i + 1, so 17,001 elements are one more than the table
  // keeps. The filler product 1 lies outside the range listed below.
  std::vector<ComposeRecipe> recipes(17001, MakeRecipe(1));
  recipes[16998] = MakeRecipe(16172);  // record 16,999
  recipes[16999] = MakeRecipe(16171);  // record 17,000
  recipes[17000] = MakeRecipe(16173);  // beyond the table
  TTev_ComPos table;
  LoadInto(table, FileOf(recipes));
  EXPECT_EQ(table.Count, 17000);
  EXPECT_EQ(table.RecordOf(16171), 17000);
  EXPECT_EQ(table.RecordOf(16173), 0);
  // A product list scan never reaches it.
  ComposeTable = &table;
  TTev_ComChooseForm2 w;
  w.FillProducts(45402);  // lists everything in its range, no other test
  // Record 16,999 is listed while record 17,000 is not, although RecordOf finds it. It is the
  // position 17,000 that the scan leaves out, not whichever record was loaded last: a table of a
  // single recipe does list it.
  EXPECT_EQ(w.ProductIds, (std::vector<uint16_t>{16172}));
  // The table is a local and this test has no fixture to clean up, so the global must let go of it
  // before the test returns.
  ComposeTable = nullptr;
}

TEST(RecipeTableTest, AMissingFileIsToldAndLeavesTheTableEmpty) {
  // A table an earlier test left loaded would be handed back without reading.
  FreeComposeTable();
  TempDir dir;
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  std::vector<std::string> shown;
  {
    // The sink covers both loads. The single message expected at the end therefore also proves
    // that the empty file was loaded without one.
    ScopedMessageSink sink([&](const std::string& text) { shown.push_back(text); });
    TTev_ComPos& table = CreateComposeTable();
    EXPECT_EQ(table.Count, 0);
    // Needed between the two loads, as a table that still exists would be returned without looking
    // at the file created next.
    FreeComposeTable();
    // An empty file is not missing.
    std::filesystem::create_directories(dir.path() / "dat");
    std::ofstream(dir.path() / "dat" / "cmpnent.dat").close();
    EXPECT_EQ(CreateComposeTable().Count, 0);
    FreeComposeTable();
  }
  // Put back before the ASSERT below, which leaves the function when it fails and would otherwise
  // pass the temporary directory on to later tests.
  DataDir = saved;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("dat\\cmpnent.dat not found!"), std::string::npos) << shown[0];
  EXPECT_EQ(ComposeTable, nullptr);
}

// The composing world: a recipe table the test fills, the own role with a
// craft entry, a cursor and the shared question box.
class ComposeTest : public ChatWorld {
 protected:
  // Replaces the global state that composing reads. What other tests may rely on, the key schedule
  // and the two item entries, is saved first so that the destructor can restore it.
  ComposeTest() {
    savedKey = KeyScheduleOutputs;
    const uint8_t seed[4] = {11, 22, 33, 44};
    KeySchedule(seed);
    GameCursor = &cursor;
    confirm = std::make_unique<Tgk_OKCancelForm>();
    SharedConfirmBox = confirm.get();
    // Craft category 1, skill 1 at level 50. Recipes from Craftable ask for level 10 and pass,
    // while one asking for level 60 does not.
    role.CraftSkills[0] = CraftSkillEntry{1, 1, 50};
    role.Spirit = 500;  // energy
    ComposeWindow() = TTev_ComChooseForm2{};
    // A tick left by an earlier test could put the first compose inside the 1,500 ms pause, where
    // it is dropped without a notice.
    LastComposeTick = 0;
    ComposeHooks = ComposeSeams{};
    // The material's record: a raw material (kind 34) carried on page 4.
    savedRecord = ItemTable[kMaterialSlot];
    savedIndex = ItemIdIndex[44001];
    ItemTable[kMaterialSlot].SetId(44001);
    ItemTable[kMaterialSlot].SetKind(34);
    ItemTable[kMaterialSlot].SetName("ore");
    // Lookups by item id go through this index, so the record above is found as 44001 only once
    // the id points at its slot.
    ItemIdIndex[44001] = kMaterialSlot;
  }
  // Restores the saved tables and clears the globals that point at members of this object, which
  // are destroyed right after this body.
  ~ComposeTest() override {
    ItemTable[kMaterialSlot] = savedRecord;
    ItemIdIndex[44001] = savedIndex;
    KeyScheduleOutputs = savedKey;
    ComposeTable = nullptr;
    SharedConfirmBox = nullptr;
    ComposeHooks = ComposeSeams{};
    // The composing windows opened on this world's handler, which does not
    // own its forms.
    for (Tgk_Form* f : {static_cast<Tgk_Form*>(ComposeKindForm), static_cast<Tgk_Form*>(ComposeWindowForm)}) {
      if (f == nullptr) continue;
      // Taken off the handler's list before the delete, so that the list is not left with a
      // pointer to a freed form.
      handler.RemoveForm(f);
      delete f;
    }
    // Without this the next test would find a non-null form, take it for an existing one and use
    // freed memory.
    ComposeKindForm = nullptr;
    ComposeWindowForm = nullptr;
    WidgetPics = nullptr;
  }
  // Replaces all records of the fixture's table and makes it the current one. After a compose or a
  // cancel has cleared ComposeTable, pointing it at the member again is enough; the records need
  // no reload.
  void Use(const std::vector<ComposeRecipe>& recipes) {
    LoadInto(table, FileOf(recipes));
    ComposeTable = &table;
  }
  // Goes through SelectProduct as the window does, so the result also depends on the role's tool,
  // its craft levels and the stage of the event. Set those before calling.
  std::vector<uint16_t> List(uint16_t key) {
    ComposeTable = &table;
    TTev_ComChooseForm2& w = ComposeWindow();
    w.SelectProduct(key);
    return w.ProductIds;
  }
  // A recipe the own role can make: craft category 1 skill 1.
  static ComposeRecipe Craftable(uint16_t product) { return MakeRecipe(product, 44001, 1, 200000, 10); }
  // Appends n separate entries of one item each. AppendItem counts pages from 1 but role.Pages
  // from 0, so page 4 here is the Pages[3] that tests empty to take the materials away.
  void Carry(uint16_t item, int n) {
    for (int i = 0; i < n; ++i) role.AppendItem(4, item, 0, 0);
  }
  // Reading the notices uses them up: the next call sees only newer ones. An empty result means
  // that nothing was said since the last look.
  std::string LastNotice() {
    const auto n = Notices();
    return n.empty() ? std::string() : n.back();
  }
  // Counts the compose messages sent since Sent() was last read, not since the test began. After
  // one compose a first call gives 1 and a second gives 0, so keep the result if it is needed
  // twice.
  int Composes() {
    int n = 0;
    for (const std::string& m : Sent())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 27) ++n;
    return n;
  }

  TTev_ComPos table;
  static constexpr uint16_t kMaterialSlot = 29990;
  ItemRecord savedRecord;
  uint16_t savedIndex = 0;
  KeyScheduleState savedKey;
  Tgk_Cursor cursor;
  std::unique_ptr<Tgk_OKCancelForm> confirm;
};

// Both ends are included. The counter is wider than the product number because a 16-bit one would
// wrap from 65535 to 0 and never end the loop for hi = 65535.
std::vector<uint16_t> Span(uint16_t lo, uint16_t hi) {
  std::vector<uint16_t> v;
  for (uint32_t p = lo; p <= hi; ++p) v.push_back(static_cast<uint16_t>(p));
  return v;
}

// Products 59099 to 59132 are loaded and 59101 to 59130 are expected, so the bounds 59100 and
// 59131 are themselves left out. Product 59110 appears twice in the table but once in the list, as
// its second recipe needs level 60 against the role's 50.
TEST_F(ComposeTest, ToolRangesAreStrict) {
  std::vector<ComposeRecipe> recipes;
  for (uint16_t p = 59099; p <= 59132; ++p) recipes.push_back(Craftable(p));
  recipes.push_back(MakeRecipe(59110, 44001, 1, 210000, 60));  // above the craft level
  recipes.push_back(MakeRecipe(0));
  Use(recipes);
  EXPECT_EQ(List(45205), Span(59101, 59130));
  EXPECT_NE(ComposeWindow().CursorFile.find("cursor\\cur09_02.ani"), std::string::npos);
}

TEST_F(ComposeTest, AnArmourToolListsItsGradeAndTheHighPieces) {
  std::vector<ComposeRecipe> recipes;
  for (uint16_t p : {25500, 25501, 25550, 25599, 25600, 25700, 25800, 25801, 25999, 26501}) recipes.push_back(Craftable(p));
  Use(recipes);
  role.ComposeToolItem = 45285;  // read as 45230
  // 25501 to 25599 and 25801 to 25999 pass. The round numbers 25500, 25600 and 25800 fall on the
  // bounds and drop out, as do 25700 between the two ranges and 26501 beyond them.
  EXPECT_EQ(List(25), (std::vector<uint16_t>{25501, 25550, 25599, 25801, 25999}));
  role.ComposeToolItem = 45236;
  recipes = {Craftable(11501), Craftable(11600), Craftable(11601), Craftable(11201), Craftable(11300),
             MakeRecipe(11250, 0, 0, 210000, 10)};
  recipes.back().ListKey = 0;
  ComposeRecipe keyed = Craftable(11260);
  keyed.ListKey = 24000;
  ComposeRecipe other = Craftable(11270);
  other.ListKey = 5;
  recipes.push_back(keyed);
  recipes.push_back(other);
  Use(recipes);
  // The rows keep the order of the records, which is why 11201 follows 11600. List key 24000 keeps
  // 11260 in the list, while key 5 drops 11270.
  EXPECT_EQ(List(11), (std::vector<uint16_t>{11501, 11600, 11201, 11300, 11260}));
}

TEST_F(ComposeTest, PracticeKeysFollowTheCraftLevel) {
  std::vector<ComposeRecipe> recipes;
  // The first three products ask for level 0, the other 27 for level 20. The role's level 50 in
  // craft skill 1 does not help here; the entry for skill 8 added below does, and a level equal to
  // the demand is enough.
  for (uint16_t p = 61262; p < 61262 + 30; ++p) recipes.push_back(MakeRecipe(p, 44001, 1, 0, p < 61265 ? 0 : 20));
  Use(recipes);
  EXPECT_EQ(List(61262), Span(61262, 61264)) << "level 0 lists only products without a level";
  role.CraftSkills[1] = CraftSkillEntry{1, 8, 20};
  EXPECT_EQ(List(61262).size(), 30u);
}

TEST_F(ComposeTest, TheEventKeyListsTheGroupOfTheMapEventsStage) {
  std::vector<ComposeRecipe> recipes;
  for (uint16_t p = 63700; p < 63950; ++p) recipes.push_back(MakeRecipe(p));
  Use(recipes);
  EXPECT_TRUE(List(41267).empty()) << "no stage yet";
  bar->StatueStage = 2;  // as 169/174 sets it
  // 63949 is also the last product loaded, so this expectation pins the lower bound of the group
  // but not its upper one. For stage 6 both 63713 and the missing 63714 are in the table.
  EXPECT_EQ(List(41267), Span(63930, 63949));
  bar->StatueStage = 6;
  EXPECT_EQ(List(41267), Span(63700, 63713));
}

TEST_F(ComposeTest, FreeMaterialKeysAndTheRowLimit) {
  std::vector<ComposeRecipe> recipes;
  for (uint16_t p = 49000; p < 49400; ++p) recipes.push_back(MakeRecipe(p));
  Use(recipes);
  struct Case {
    uint16_t key;
    size_t rows;
    uint8_t free;
  };
  // The order matters: the tool key 45205 comes after two free keys and must set FreeMaterials
  // back to 0, and it must empty the 256 rows of the key before it.
  for (const Case& c : {Case{99, 11, 1}, Case{41037, 256, 1}, Case{45205, 0, 0}, Case{41262, 0, 0}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(List(c.key).size(), c.rows);
    EXPECT_EQ(ComposeWindow().FreeMaterials, c.free);
  }
  EXPECT_EQ(ComposeWindow().ProductIds.size(), 0u);
  List(41037);
  EXPECT_EQ(ComposeWindow().ProductIds.front(), 49000);
  // 49001..49006, 49008 and 49053..49063 are skipped.
  EXPECT_EQ(ComposeWindow().ProductIds[1], 49007);
  EXPECT_EQ(ComposeWindow().ProductIds[46], 49064);
  // The limit of 256 rows counts listed products only. 6 + 1 + 11 = 18 numbers are skipped, so 256
  // + 18 = 274 numbers are used up, 49000 to 49273.
  EXPECT_EQ(ComposeWindow().ProductIds.back(), 49273);
}

TEST_F(ComposeTest, PagesCountFourteenRows) {
  TTev_ComChooseForm2 w;
  // 28 rows fill exactly two pages, so the last page is 1; one row more opens page 2. Five steps
  // down go past either end and must stop there. Turning a page also drops the chosen row.
  for (int rows : {28, 29}) {
    w.ProductIds.assign(static_cast<size_t>(rows), 1);
    w.Page = 0;
    for (int i = 0; i < 5; ++i) w.PageDown();
    EXPECT_EQ(w.Page, rows == 28 ? 1 : 2) << rows;
    w.PageUp();
    EXPECT_EQ(w.SelectedRow, 255);
  }
}

TEST_F(ComposeTest, ASingleComposeSendsTheRecordNumberAndClosesTheWindow) {
  // 59001 lies outside the range of key 45205, so the only row shown, row 0, is record 2. Row,
  // record number and product all differ, and the byte checked below can only be the record
  // number.
  Use({MakeRecipe(59001), Craftable(59105)});
  Carry(44001, 1);
  TTev_ComChooseForm2& w = ComposeWindow();
  w.SelectProduct(45205);
  w.QueueShow();
  w.SelectRow(0);
  EXPECT_EQ(w.Requirements.front(), "0 级");
  w.ComposeClick();
  // Kept in a variable because reading the sent messages uses them up.
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 27);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 2) << "the record number, not the product";
  EXPECT_FALSE(w.Visible);
  EXPECT_EQ(ComposeTable, nullptr) << "the table is freed after the compose";

  // Opened again at once: a compose within 1,500 ms is silent.
  ComposeTable = &table;
  w.QueueShow();
  w.SelectRow(0);
  // One millisecond short of the pause. The silent attempt does not restart it, since one more
  // millisecond is enough for the next click, and 1,500 ms exactly already counts as over. The one
  // material is still carried: the client does not remove it itself.
  FrameNow += 1499;
  w.ComposeClick();
  EXPECT_EQ(Composes(), 0);
  EXPECT_TRUE(Notices().empty());
  FrameNow += 1;
  w.ComposeClick();
  EXPECT_EQ(Composes(), 1);
}

TEST_F(ComposeTest, EveryComposeOperationEndsTheGatheringKind) {
  TTev_Work work;
  TTev_Work* const saved = GatheringWork;
  GatheringWork = &work;
  TTev_ComChooseForm2& w = ComposeWindow();
  // With no product nothing can be sent, which shows that the gathering kind is reset before the
  // product is looked at.
  w.Product = 0;
  for (int op = 0; op < 3; ++op) {
    SCOPED_TRACE(op);
    work.ShownKind = 2;
    if (op == 0) w.ComposeClick();
    if (op == 1) w.AutoClick();
    if (op == 2) w.ComposeStep();
    EXPECT_EQ(work.ShownKind, 0) << "set to none even without a product";
  }
  EXPECT_TRUE(Sent().empty());
  GatheringWork = saved;
}

TEST_F(ComposeTest, RefusalsOfTheSingleCompose) {
  ComposeRecipe ranked4 = Craftable(59104);
  ranked4.OrgRank = 4;
  ComposeRecipe ranked5 = Craftable(59105);
  ranked5.OrgRank = 5;
  ComposeRecipe attribute = Craftable(59106);
  attribute.Skills[0] = {10000, 1};  // its attribute code lies below the role's table
  ComposeRecipe art = Craftable(59107);
  art.Skills[0] = {1201, 5};
  // Five recipes, each meeting a different test. Rank 4 refuses a role without a rank while rank 5
  // lets it through, so a larger number is not a stricter demand.
  Use({ranked4, ranked5, attribute, art, Craftable(59108)});
  Carry(44001, 3);
  struct Case {
    uint16_t product;
    std::string notice;
  };
  for (const Case& c : {Case{59104, "组织位阶不够"}, Case{59105, ""}, Case{59106, "技能不足"},
                        Case{59107, "技能不足"}}) {
    SCOPED_TRACE(c.product);
    ComposeTable = &table;
    TTev_ComChooseForm2& w = ComposeWindow();
    // Key and product are set directly, which skips the product list and brings each recipe
    // straight to the tests of the compose itself.
    w.ListKey = 45205;
    w.Product = c.product;
    // Keeps every attempt outside the 1,500 ms pause, whose silence would hide the refusal being
    // tested.
    FrameNow += 2000;
    w.ComposeClick();
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(Composes(), c.notice.empty() ? 1 : 0);
  }
  // A member of rank 4 passes rank 4.
  ComposeHooks.OwnOrgRank = [] { return 4; };
  ComposeTable = &table;
  ComposeWindow().Product = 59104;
  FrameNow += 2000;
  ComposeWindow().ComposeClick();
  EXPECT_EQ(Composes(), 1);
  // Twenty own made-by-class weapons on the stage's records: at the limit.
  {
    Tgk_StageCtrl stage;
    // The records are filled from index 1, and twenty of them are already too many for one more
    // weapon.
    for (size_t r = 1; r <= 20; ++r) stage.WeaponAttributes[r].ItemId = 11180;
    Tgk_StageCtrl* const saved = GameStage;
    GameStage = &stage;
    ComposeTable = &table;
    ComposeWindow().Product = 59108;
    FrameNow += 2000;
    ComposeWindow().ComposeClick();
    EXPECT_EQ(LastNotice(), "「超过数量上限」");
    EXPECT_EQ(Composes(), 0);
    GameStage = saved;
  }
  // Without the material at all the quick count refuses at once.
  role.Pages[3] = InventoryPage{};
  ComposeTable = &table;
  ComposeWindow().Product = 59108;
  FrameNow += 2000;
  ComposeWindow().ComposeClick();
  EXPECT_EQ(LastNotice(), "原料不够");
  // A merchant is refused first.
  OwnPlayer().Profession = 11;
  // The materials are still missing here, so getting the merchant's notice instead of "原料不够" shows
  // which of the two is tested first.
  ComposeWindow().ComposeClick();
  EXPECT_EQ(LastNotice(), "商人,不能使用此指令");
}

TEST_F(ComposeTest, UpgradeFamiliesOfferPiecesOfTheirBase) {
  ComposeRecipe s205 = Craftable(12205);
  ComposeRecipe s215 = Craftable(12215);
  Use({s205, s215});
  Carry(44001, 2);
  // The third argument tells equal items apart: it comes back as SecondKey. Product 12205 is made
  // from a 12525 piece and 12215 from a 12205 piece, so the three pieces split into two matches
  // for the first product and one for the second.
  role.AppendItem(1, 12525, 7, 1);
  role.AppendItem(1, 12205, 8, 2);
  role.AppendItem(1, 12525, 9, 3);
  std::vector<std::string> offered;
  ComposeHooks.ShowPieceChoice = [&](const std::vector<std::string>& rows) { offered = rows; };
  TTev_ComChooseForm2& w = ComposeWindow();
  w.Product = 12205;
  // For these products the click only collects the matching pieces and offers them through the
  // hook; the message waits for PieceChosen.
  w.ComposeClick();
  ASSERT_EQ(w.Pieces.size(), 2u);
  EXPECT_EQ(w.Pieces[0].ItemId, 12525);
  EXPECT_EQ(w.Pieces[1].SecondKey, 9);
  EXPECT_EQ(offered.size(), 2u);
  EXPECT_EQ(Composes(), 0);
  // Choices count from 1, so with two rows offered 2 is the last one.
  w.PieceChosen(2);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 27);
  ComposeTable = &table;
  w.Product = 12215;
  FrameNow += 2000;
  w.ComposeClick();
  ASSERT_EQ(w.Pieces.size(), 1u);
  EXPECT_EQ(w.Pieces[0].ItemId, 12205);
  w.AutoClick();
  EXPECT_EQ(LastNotice(), "此装备无法自动合成");
}

TEST_F(ComposeTest, AutomaticComposingStepsUntilARefusal) {
  ComposeRecipe art = Craftable(59110);
  // The first skill stays the craft skill the role has. The unmet demand sits in the second slot,
  // so the test of skills has to go past the first.
  art.Skills[1] = {1201, 5};
  Use({Craftable(59105), art});
  Carry(44001, 2);
  TTev_ComChooseForm2& w = ComposeWindow();
  w.SelectProduct(45205);
  w.SelectRow(0);
  w.AutoClick();
  // Two carried pieces at one per compose make two portions. Nothing is sent until the question is
  // answered with OK, which sends the first compose at once.
  EXPECT_NE(confirm->Question.find("目前身上有2份原料可以合成"), std::string::npos);
  confirm->OkClick();
  EXPECT_EQ(w.AutoOn, 1);
  EXPECT_EQ(Composes(), 1);
  EXPECT_EQ(cursor.Mode, 48);
  role.Pages[3] = InventoryPage{};  // the server took the materials
  // The end of the cursor's action triggers the next step. With the page emptied that step is
  // refused, and the refusal switches automatic composing off.
  w.ActionEnded();
  EXPECT_EQ(w.AutoOn, 0);
  EXPECT_EQ(LastNotice(), "原料不够");
  EXPECT_EQ(Composes(), 0);

  // An unmet art: "技能不足" at the start, silence in a step.
  Carry(44001, 2);
  w.Product = 59110;
  w.AutoClick();
  EXPECT_EQ(LastNotice(), "技能不足");
  // Switched on by hand, because AutoClick has just refused to start and the step is to be tested
  // on its own.
  w.AutoOn = 1;
  EXPECT_FALSE(w.ComposeStep());
  EXPECT_EQ(w.AutoOn, 0);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(ComposeTest, TheScenesTimedActionPacesAutomaticComposing) {
  // Connects the cursor to the scene, so that a step starts timed work and its end leads to the
  // next step. The hooks are global and are removed at the end of the test.
  InstallCursorGameHooks();
  Use({Craftable(59105)});
  Carry(44001, 3);
  TTev_ComChooseForm2& w = ComposeWindow();
  w.SelectProduct(45205);
  w.SelectRow(0);
  w.AutoClick();
  confirm->OkClick();
  EXPECT_EQ(Composes(), 1);
  // The step's cursor action (load kind 2) starts the scene's timed work.
  EXPECT_EQ(scene.WorkRunning, 1);
  EXPECT_EQ(scene.WorkStart, FrameNow);
  EXPECT_EQ(scene.ActionFlag, 1);
  // The scene ends the action once its 2,500 ms are over, as its frame does.
  const auto sceneEndsTheAction = [this] {
    scene.WorkRestarted = 0;
    // Nothing in this test calls ActionEnded. The next compose has to come out of the cursor
    // finishing its work.
    cursor.FinishTimedWork();
  };
  // Just over the action's 2,500 ms, and with that also past the 1,500 ms pause between composes.
  FrameNow += 2501;
  sceneEndsTheAction();
  EXPECT_EQ(Composes(), 1) << "the next step follows the end of the last";
  EXPECT_EQ(scene.WorkRunning, 1) << "and runs its own time";
  EXPECT_EQ(scene.WorkStart, FrameNow);
  EXPECT_EQ(cursor.Mode, 48);
  EXPECT_TRUE(cursor.Busy);
  // A refused step ends automatic composing and the cursor's action.
  role.Pages[3] = InventoryPage{};
  FrameNow += 2501;
  sceneEndsTheAction();
  EXPECT_EQ(Composes(), 0);
  EXPECT_EQ(w.AutoOn, 0);
  EXPECT_EQ(LastNotice(), "原料不够");
  EXPECT_FALSE(cursor.Busy);
  EXPECT_EQ(cursor.Mode, 0);
  EXPECT_EQ(scene.WorkRunning, 0);
  RemoveCursorGameHooks();
}

TEST_F(ComposeTest, AComposeDropsTheOptionListsPendingChoice) {
  TMir_Form list;
  OptionListForm = &list;
  Use({Craftable(59105)});
  Carry(44001, 2);
  TTev_ComChooseForm2& w = ComposeWindow();
  // A compose that never starts keeps it.
  list.PendingChoice = 4;
  // Choosing a key fills the list but picks no row, so the click that follows has no product and
  // must leave the pending choice alone.
  w.SelectProduct(45205);
  w.ComposeClick();
  EXPECT_EQ(list.PendingChoice, 4) << "no product chosen";
  w.SelectRow(0);
  w.ComposeClick();
  EXPECT_EQ(Composes(), 1);
  EXPECT_EQ(list.PendingChoice, 0);
  // The list is a local and the fixture does not reset this global.
  OptionListForm = nullptr;
}

TEST_F(ComposeTest, TheDrawnKindChooserOpensTheComposingWindowWithItsKind) {
  Use({Craftable(22501), Craftable(25501)});
  role.ComposeToolItem = 45230;
  OpenComposing(1, 45230, 45230);
  ASSERT_NE(ComposeKindForm, nullptr);
  ASSERT_NE(ComposeWindowForm, nullptr);
  // The forms take over the state of their windows in Tick, so each change to a window needs a
  // Tick before the form's visibility or captions are checked.
  ComposeKindForm->Tick();
  EXPECT_TRUE(ComposeKindForm->Visible);
  EXPECT_FALSE(ComposeWindow().Visible) << "the chooser waits for its OK";
  EXPECT_EQ(ComposeKindForm->KindList->Lines.size(), 5u);
  // Folded, the list takes no press; the drop button unfolds it.
  const WidgetPoint at = ComposeKindForm->KindList->ScreenPos();
  // Two pixels into the fourth row: 15 pixels to the first row plus three full rows. That row is
  // 护腕, kind 22.
  const int32_t rowY = at.y + 15 + 3 * TTev_ListBox2::kRowPitch + 2;
  // The same press is made twice. Folded, it leaves kind 25 in place; unfolded, it picks 22 and
  // folds the list again.
  ComposeKindForm->KindList->MouseDown(0, at.x + 22, rowY);
  EXPECT_EQ(ComposeKindWindow().Kind, 25);
  ComposeKindForm->DropButton->OnClick();
  EXPECT_EQ(ComposeKindWindow().DropDownOpen, 1);
  EXPECT_EQ(ComposeKindForm->KindList->RowAt(at.x + 10, rowY), -1) << "rows start 20 pixels in";
  ComposeKindForm->KindList->MouseDown(0, at.x + 22, rowY);
  EXPECT_EQ(ComposeKindWindow().Kind, 22);
  EXPECT_EQ(ComposeKindWindow().DropDownOpen, 0);
  ComposeKindForm->Tick();
  EXPECT_EQ(ComposeKindForm->KindLabel->Caption, "护腕");
  ComposeKindForm->OkButton->OnClick();
  ComposeKindForm->Tick();
  ComposeWindowForm->Tick();
  EXPECT_FALSE(ComposeKindForm->Visible);
  EXPECT_TRUE(ComposeWindowForm->Visible);
  EXPECT_EQ(ComposeWindow().ListKey, 22);
  // The drawn product list chooses through the composing window.
  EXPECT_EQ(ComposeWindowForm->ProductList->Lines, ComposeWindow().RowNames);
  EXPECT_FALSE(ComposeWindowForm->RequirementList->Visible);
  ComposeWindowForm->ProductList->OnSelect(0);
  EXPECT_EQ(ComposeWindow().Product, 22501u);
  ComposeWindowForm->Tick();
  EXPECT_TRUE(ComposeWindowForm->RequirementList->Visible);
  EXPECT_EQ(ComposeWindowForm->RequirementList->Lines, ComposeWindow().Requirements);
  EXPECT_EQ(ComposeWindowForm->ProductOfLine(0).ItemId, 22501);
  EXPECT_EQ(ComposeWindowForm->ProductOfLine(1).ItemId, 0) << "past the rows";
  ComposeWindow().CloseClick();
}

// The composing forms belong to their globals: a form made under an earlier
// window manager is registered with the next one when composing opens again,
// once, and no second form replaces it (the first would be lost).
TEST_F(ComposeTest, FormsMadeUnderAnEarlierWindowManagerAreTakenOverNotMadeAgain) {
  Use({Craftable(22501)});
  {
    // Destroyed at the end of this block while the forms made under it live on. The global is
    // turned back to the fixture's handler before that happens.
    Tgk_MenuHandler earlier;
    GameMenuHandler = &earlier;
    OpenComposing(1, 45230, 45230);
    GameMenuHandler = &handler;
  }
  Tgk_Form* const window = ComposeWindowForm;
  Tgk_Form* const kinds = ComposeKindForm;
  ASSERT_NE(window, nullptr);
  ASSERT_NE(kinds, nullptr);
  // A negative index means not listed: the window exists, but the present handler does not know it
  // yet.
  EXPECT_LT(handler.Forms.IndexOf(window), 0);
  const int32_t shown = ComposeWindow().ShowCount;
  OpenComposing(1, 45230, 45230);
  // Opening with 1 brings up the chooser and with 2 the product list directly, so ShowCount rises
  // by 1 over both calls.
  OpenComposing(2, 45230, 45230);
  EXPECT_EQ(ComposeWindowForm, window);
  EXPECT_EQ(ComposeKindForm, kinds);
  EXPECT_EQ(ComposeWindow().ShowCount - shown, 1) << "the product list of the second opening";
  for (Tgk_Form* f : {window, kinds}) {
    int listed = 0;
    // Counted entry by entry, since IndexOf would find a form listed twice just as well as one
    // listed once.
    for (int32_t i = 0; i < handler.Forms.Count(); ++i) listed += handler.Forms.Items(i) == f ? 1 : 0;
    EXPECT_EQ(listed, 1);
  }
  ComposeWindow().CloseClick();
}

// Unfolded, the kind list reaches over the chooser's OK and Cancel buttons:
// it is drawn over them and takes the mouse there, so that a press on a row
// that runs across a button picks the row and does not press the button.
TEST_F(ComposeTest, TheUnfoldedKindListLiesOverTheChoosersButtons) {
  MemoryPicSource pics;
  // The button pictures and the sheet of the list get different colours, so a single pixel tells
  // which of them was drawn last.
  for (const char* name : {"ivt003", "ivt003s", "ivt004", "ivt004s"}) pics.Add(name, 96, 20, std::vector<uint16_t>(96 * 20, 0x4208));
  pics.Add("ivt006", 98, 100, std::vector<uint16_t>(98 * 100, 0xFFDF));
  WidgetPics = &pics;
  Use({Craftable(25501), Craftable(27501)});
  OpenComposing(1, 45006, 45006);
  ASSERT_NE(ComposeKindForm, nullptr);
  ComposeKindForm->Tick();
  ComposeKindForm->DropButton->OnClick();
  const WidgetPoint at = ComposeKindForm->KindList->ScreenPos();
  // The second row, 衣, across the OK button.
  const int32_t x = at.x + 22, y = at.y + 15 + TTev_ListBox2::kRowPitch + 2;
  // The rest of the test means something only if this point lies on the row and on the button at
  // once, so a changed layout stops it here.
  ASSERT_TRUE(ComposeKindForm->OkButton->ScreenRect().Contains(x, y));
  Surface screen(800, 600);
  handler.MouseX = x;
  handler.MouseY = y;
  handler.Target = &screen;
  GameHover.hovered = nullptr;
  // Drawing also decides which widget is under the mouse. The position, the target and the cleared
  // hover therefore have to be set before this call.
  ComposeKindForm->Render(handler);
  // The surface is a local; the handler must not keep drawing to it.
  handler.Target = nullptr;
  ASSERT_EQ(handler.HoverWidget(), ComposeKindForm->KindList) << "the list, not the button under it";
  EXPECT_EQ(screen.Pixel(ComposeKindForm->OkButton->ScreenRect().right - 4, y), 0xFFDF) << "the sheet over the button";
  handler.HoverWidget()->MouseDown(0, x, y);
  EXPECT_EQ(ComposeKindWindow().Kind, 27);
  EXPECT_TRUE(ComposeKindWindow().Visible);
  ComposeKindWindow().CancelClick();
  GameHover.hovered = nullptr;
}

TEST_F(ComposeTest, TheKindChooserHandsItsKindToTheProducts) {
  Use({Craftable(22501)});
  TTev_ComChooseForm1 chooser;
  chooser.FillKindChoices(45006);
  EXPECT_EQ(chooser.Rows.size(), 5u);
  EXPECT_EQ(chooser.Kind, 25);
  chooser.RowChosen(3);
  EXPECT_EQ(chooser.Kind, 22);
  EXPECT_EQ(chooser.KindLabel, "护腕");
  // A tool the chooser has no kinds for empties the rows but leaves the earlier choice, so OK
  // below still hands over 22.
  chooser.FillKindChoices(45001);
  EXPECT_TRUE(chooser.Rows.empty());
  EXPECT_EQ(chooser.Kind, 22) << "an unknown tool keeps the kind";
  role.ComposeToolItem = 45230;
  // Passes the kind on as the list key and fills the products at once. The key is read together
  // with the role's tool, which is why ComposeToolItem is set first.
  chooser.OkClick();
  EXPECT_EQ(ComposeWindow().ListKey, 22);
  EXPECT_EQ(ComposeWindow().ProductIds, (std::vector<uint16_t>{22501}));
  chooser.CancelClick();
  EXPECT_EQ(ComposeTable, nullptr);
}

}  // namespace
