// The item uses that ask an amount or a pick before their request: feeding,
// the ancient weapon's attributes, bag items, the command bar's item
// removal, the weapon upgrade and inlay menu, book binding, work kinds and
// tools, prospecting and restoring.
#include <gtest/gtest.h>


#include "chars/role_items_fixture.h"
#include "features/arts/qel_highlevelskill.h"
#include "res/choice_tables.h"
#include "res/const_texts.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "windows/choice_answers.h"
#include "windows/compose_kind_form.h"
#include "windows/compose_window_form.h"
#include "windows/enhance_lists.h"
#include "windows/gk_iteminfoform.h"
#include "windows/item_use.h"
#include "windows/named_windows.h"
#include "windows/tev_comchooseform2.h"
#include "windows/tev_compos.h"
#include "windows/wyl_inlay.h"

namespace {

class ItemChoicesTest : public RoleItemsTest {
 protected:
  ItemChoicesTest() {
    GameMenuHandler = &handler;
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
    OptionListForm = &list;
    ItemInfoPopup = &popup;
    AdvancedSkillState = &skills;
    ItemUseState = ItemUseStateRecord{};
    ItemUseHooks = ItemUseServices{};
    Drain();
  }
  ~ItemChoicesTest() override {
    // A chooser that read the recipe table leaves it loaded, as the game
    // does; the next test starts without it.
    FreeComposeTable();
    for (Tgk_Form* f : {static_cast<Tgk_Form*>(InlayWindow), static_cast<Tgk_Form*>(ComposeKindForm),
                        static_cast<Tgk_Form*>(ComposeWindowForm)}) {
      if (f == nullptr) continue;
      handler.RemoveForm(f);
      delete f;
    }
    InlayWindow = nullptr;
    ComposeKindForm = nullptr;
    ComposeWindowForm = nullptr;
    for (uint16_t id : added_) {
      ItemTable[ItemIdIndex[id]] = ItemRecord{};
      ItemIdIndex[id] = 0;
    }
    ItemUseHooks = ItemUseServices{};
    ItemUseState = ItemUseStateRecord{};
    AdvancedSkillState = nullptr;
    ItemInfoPopup = nullptr;
    OptionListForm = nullptr;
    SharedTextPrompt = nullptr;
    SharedConfirmBox = nullptr;
    GameMenuHandler = nullptr;
  }
  // A record of the kind (which page) with a name and a full value.
  void Item(uint16_t id, uint8_t kind, const char* name, uint8_t full = 100) {
    if (ItemIdIndex[id] == 0) {
      ItemIdIndex[id] = static_cast<uint16_t>(29600 + added_.size());
      added_.push_back(id);
    }
    ItemRecord& r = ItemTable[ItemIdIndex[id]];
    r = ItemRecord{};
    r.SetId(id);
    r.SetKind(kind);
    r.SetName(name);
    r.SetFullValue(full);
  }
  // `n` entries of the item on its page.
  void Hold(uint16_t id, int32_t n, uint16_t key = 1, uint8_t extra = 50) {
    InventoryPage& p = role.Pages[ItemPage(id) - 1];
    for (int32_t i = 0; i < n; ++i) p.Entries[p.Length++] = InventoryEntry{id, key, extra};
    p.Count = p.Length;
  }
  // Right-clicks a fresh entry of the item on its page.
  void Use(uint16_t id) {
    const int32_t i = Give(id, 0, 1);
    UseInventoryEntry(ItemPage(id), i, 10, 20);
  }
  void Choose(int32_t row) { list.OnChoose(list.ChooseContext, row); }
  void Amount(bool ok, int32_t n) { prompt.NumberCallback(prompt.Context, ok, n); }
  int32_t EditorLimit() const { return prompt.TextEditor->MaxLength; }
  static std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
  }
  static std::string L(int32_t v) { return W(static_cast<uint16_t>(v & 0xFFFF)) + W(static_cast<uint16_t>(v >> 16)); }

  Tgk_MenuHandler handler;
  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;
  TMir_Form list;
  Tgk_ItemInfoForm popup;
  Tqel_HighLevelSkill skills;
  std::vector<uint16_t> added_;
};

// 300 matching items offer 1..250; 251, 0 and an empty answer (-1) are
// refused; a cancel sends nothing.
TEST_F(ItemChoicesTest, FeedingOffersAtMost250) {
  Item(40788, 21, "饲料");
  Hold(40788, 300);
  ItemUseState.FeedingEvent = 1;
  UseInventoryEntry(3, 0, 10, 20);
  EXPECT_EQ(prompt.Prompt, "请输入『饲料』的喂养数量 1..250");
  struct Case {
    bool ok;
    int32_t n;
    bool sent;
  } cases[] = {{true, 251, false}, {true, 0, false}, {true, -1, false}, {false, 5, false}, {true, 250, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    log.Notices.clear();
    Amount(c.ok, c.n);
    const auto sent = Drain();
    if (c.sent) {
      EXPECT_EQ(sent, std::vector<std::string>{B({155, 64}) + W(40788) + W(250)});
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(Noticed("请输入正确数字"), c.ok);
    }
  }
}

// Row 2 at level 10 is refused and the list stays open; row 1 sends the
// kind; without a record of the worn weapon nothing goes out.
TEST_F(ItemChoicesTest, AncientWeaponAttributesRefuseFullLevels) {
  Item(44097, 21, "属性石");
  auto& r = stage.WeaponAttributes[4];
  r.ItemId = 11180;
  r.Key = 31;
  r.Pairs = {{{12, 3}, {14, 10}}};
  Wear(6, 11180, 31);
  Use(44097);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "上古武器属性");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"1.回 等级:3", "2.补 等级:10"}));
  Drain();
  Choose(2);
  EXPECT_TRUE(Noticed("该属性等级已达上限"));
  EXPECT_TRUE(list.Showing);
  EXPECT_TRUE(Drain().empty());
  Choose(1);
  EXPECT_EQ(Drain(), std::vector<std::string>{B({49, 114}) + W(31) + W(44097) + Bt(12)});
  EXPECT_FALSE(list.Showing);

  Wear(6, 11180, 32);
  Use(44097);
  Drain();
  Choose(1);
  Choose(3);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(ItemChoicesTest, BagItemsWithSlotWord1000CannotBeChosen) {
  list.HoverSlots[0] = RowItemSlot{11001, 1000, 5};
  list.HoverSlots[1] = RowItemSlot{11002, 7, 6};
  OnBagItemChosen(&list, 1);
  OnBagItemChosen(&list, 301);
  EXPECT_TRUE(Drain().empty());
  OnBagItemChosen(&list, 2);
  EXPECT_EQ(Drain(), std::vector<std::string>{B({159, 54}) + W(11002) + W(7) + Bt(6)});
  // The hover waits 400 ms before the pop-up; the same row does not restart.
  OnBagItemHover(&list, 1);
  EXPECT_TRUE(list.ItemHoverPending);
  EXPECT_EQ(list.ItemHoverRow, 1);
}

// Command 8026: an item held twice offers 1..1 and refuses 2; one held once
// cannot be chosen.
TEST_F(ItemChoicesTest, ItemRemovalKeepsOnePiece) {
  Hold(40002, 2);
  Hold(40001, 1);
  command.ExecuteCommand(8026);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "物品消除");
  ASSERT_EQ(list.Rows.size(), 1u);
  EXPECT_EQ(list.RowValues2, std::vector<int32_t>{40002});
  Choose(1);
  EXPECT_EQ(prompt.Prompt, "确定选择「信物」？    请输入数量 1..1");
  EXPECT_EQ(EditorLimit(), 3);
  Amount(true, 2);
  EXPECT_TRUE(Noticed("请输入正确数量"));
  EXPECT_EQ(EditorLimit(), 16);
  EXPECT_TRUE(Drain().empty());
  Amount(true, 1);
  EXPECT_EQ(Drain(), std::vector<std::string>{B({49, 93}) + W(40002) + W(1)});
  EXPECT_TRUE(list.RowValues.empty());

  EXPECT_FALSE(DiscardableItem(40001));
  EXPECT_TRUE(DiscardableItem(63550));
  Item(40003, 21, "旧信");
  Hold(40003, 1);
  // The list and the prompt were answered without their buttons: nothing
  // modal stays behind in play.
  list.CloseList();
  handler.Reset();
  command.ExecuteCommand(8026);
  ASSERT_EQ(list.Rows.size(), 2u);
  Choose(2);
  EXPECT_EQ(Notices().back(), "身上物品数量不可小于1");
}

// Items 37512..37515 list the pieces of their upgrade kind: second key 17
// upgrades, 18 is refused. The NPC repair choice shows the caption alone.
TEST_F(ItemChoicesTest, WeaponUpgradeStopsAtSecondKey18) {
  Item(37512, 21, "升级石");
  Item(25086, 1, "神兵");
  Item(26103, 1, "宝刀");
  const int32_t at = Give(25086, 17, 60);
  Give(26103, 1, 60);
  Use(37512);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "请选择武器装备");
  EXPECT_EQ(list.Rows, std::vector<std::string>{"神兵"});
  Drain();
  Choose(1);
  EXPECT_EQ(Drain(), std::vector<std::string>{B({49, 191}) + W(37512) + W(25086) + W(17) + Bt(60)});
  Entry(1, at).SecondKey = 18;
  Use(37512);
  Drain();
  Choose(1);
  EXPECT_TRUE(Noticed("已达上限"));
  EXPECT_TRUE(Drain().empty());

  // The NPC repair service reaches the choice by its name.
  ASSERT_TRUE(OpenNamedService("TMir_Form.ShowEquipChoice", 1));
  EXPECT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "请选择武器装备");
  EXPECT_TRUE(list.Rows.empty());
  list.CloseList();
  ShowEquipChoice(5);
  EXPECT_FALSE(list.Showing);
}

TEST_F(ItemChoicesTest, InlayMenuReplacesAnOpenInlayWindow) {
  OnInlayMenuChosen(nullptr, 1);
  ASSERT_NE(InlayWindow, nullptr);
  EXPECT_EQ(InlayWindow->Mode, 3);
  EXPECT_TRUE(InlayWindow->Visible);
  OnInlayMenuChosen(nullptr, 2);
  ASSERT_NE(InlayWindow, nullptr);
  EXPECT_EQ(InlayWindow->Mode, 4);
  EXPECT_EQ(handler.Forms.IndexOf(InlayWindow) >= 0, true);
  OnInlayMenuChosen(nullptr, 3);
  EXPECT_EQ(InlayWindow->Mode, 4);
}

// A manual needs 15 fragments and five of its secret book: four give the
// notice with the book's name, five send the composition.
TEST_F(ItemChoicesTest, ManualsNeedFiveOfTheirSecretBook) {
  Item(48024, 21, "装订线");
  Item(56000, 21, "残章");
  Item(57001, 21, "秘本甲");
  Item(57701, 21, "宝典甲");
  Hold(56000, 15);
  Hold(57001, 4);
  Use(48024);
  EXPECT_EQ(list.Caption, "请选择要装订的书类");
  Choose(2);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "选 择 欲 合 定 的 宝 典");
  EXPECT_EQ(list.Rows.size(), 243u);
  Drain();
  Choose(1);
  EXPECT_TRUE(Noticed("需要5本以上的[秘本甲],才可以制作!"));
  EXPECT_TRUE(Drain().empty());
  Hold(57001, 1);
  Choose(1);
  EXPECT_EQ(Drain(), std::vector<std::string>{B({163, 19, 2}) + L(57701)});

  // Secret books need 20 fragments.
  Use(48024);
  Choose(1);
  EXPECT_EQ(list.Rows.size(), 245u);
  EXPECT_EQ(skills.BookTable[2], 57007);
  Drain();
  Choose(1);
  EXPECT_TRUE(Noticed("你身上要有20本以上的残章才能换秘本"));
  EXPECT_TRUE(Drain().empty());
}

// The tailor's only tool opens the kind chooser of tool 45006; the work
// item is used once, when the kind is chosen. The lumberjack's axe arms
// the work cursor.
TEST_F(ItemChoicesTest, WorkKindsAndTheirTools) {
  Item(48033, 21, "职业书");
  Use(48033);
  ASSERT_EQ(list.Caption, "职业种类");
  EXPECT_EQ(list.Rows.size(), 11u);
  Drain();
  Choose(4);
  EXPECT_EQ(Drain().size(), 1u);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "工具种类");
  EXPECT_EQ(list.Rows, std::vector<std::string>{"1.针线包"});
  Choose(1);
  EXPECT_EQ(Drain(), std::vector<std::string>{B({95}) + W(45006) + W(0) + Bt(60)});
  EXPECT_EQ(role.TargetItemId, 45006);
  EXPECT_NE(ComposeKindForm, nullptr);

  Use(48033);
  Choose(1);
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"1.斧头", "2.烧炭炉"}));
  Drain();
  Choose(2);
  EXPECT_TRUE(Drain().empty());
  Choose(1);
  EXPECT_EQ(role.WorkItemId, 45010);
  EXPECT_EQ(WorkToolNames(12), std::vector<std::string>{});
}

TEST_F(ItemChoicesTest, ProspectingAndRestoringSendTheirChoice) {
  struct Case {
    uint16_t tool;
    int32_t row;
    std::string data;
  } cases[] = {
      {45206, 3, W(45206) + W(2) + Bt(9) + W(59303)},
      {45330, 1, W(45330) + W(2) + Bt(9) + W(59667)},
      {45204, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    ItemUseState.PendingItem = PendingItemRecord{c.tool, 2, 9};
    OnProspectChosen(nullptr, c.row);
    EXPECT_EQ(Drain(), std::vector<std::string>{B({160, 1}) + c.data});
  }
  // Past the 33 resources of a family nothing goes out.
  ItemUseState.PendingItem = PendingItemRecord{45206, 2, 9};
  OnProspectChosen(nullptr, 34);
  EXPECT_TRUE(Drain().empty());
  skills.RestoreCandidates = {{50001, 2, 50002, 7, 0, "还原物"}};
  ShowRestoreCandidates();
  EXPECT_EQ(list.Caption, "请选择要还原的物品");
  OnRestoreChosen(nullptr, 2);
  EXPECT_TRUE(Drain().empty());
  OnRestoreChosen(nullptr, 1);
  EXPECT_EQ(skills.ChosenCandidate, 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{B({160, 8}) + W(50001) + W(2) + Bt(7) + W(50002)});
}

// A prospecting tool lists the first resources of its skill and system's
// list, as many as the entry's grade reaches; without the entry, or at level
// 0, only the grade notice.
TEST_F(ItemChoicesTest, ProspectingListsTheResourcesOfTheGrade) {
  Item(45206, 21, "伐木探勘锄");
  Item(45210, 21, "捕鱼探勘竿");
  struct Case {
    const char* what;
    uint16_t tool;
    CraftSkillEntry entry;
    size_t rows;
    const char* first;  // the first row of the skill and system's list
  } cases[] = {
      {"no entry", 45206, {}, 0, ""},
      {"level 0", 45206, {1, 1, 0, 0}, 0, ""},
      {"level 1", 45206, {1, 1, 1, 0}, 1, "日杨木"},
      {"level 29", 45206, {1, 1, 29, 0}, 6, "日杨木"},
      {"level 30", 45206, {1, 1, 30, 0}, 7, "日杨木"},
      {"another system", 45206, {2, 1, 100, 0}, 0, ""},
      {"level 96", 45206, {1, 1, 96, 0}, 29, "日杨木"},
      {"level 100", 45206, {1, 1, 100, 0}, 30, "日杨木"},
      {"fishing, no system", 45210, {0, 10, 5, 0}, 2, "巨鳞甲鱼"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    role.CraftSkills[0] = c.entry;
    list.CloseList();
    const size_t before = Notices().size();
    Use(c.tool);
    if (c.rows == 0) {
      EXPECT_FALSE(list.Showing);
      ASSERT_EQ(Notices().size(), before + 1);
      EXPECT_EQ(Notices().back(), "此进阶技能等级不足 无法探勘");
      continue;
    }
    ASSERT_TRUE(list.Showing);
    EXPECT_EQ(list.Caption, "请选择欲探勘的资源");
    EXPECT_EQ(list.Rows.size(), c.rows);
    EXPECT_EQ(list.Rows[0], c.first);
  }
  Drain();
  role.CraftSkills[0] = {1, 1, 100, 0};
  Use(45206);
  Drain();
  Choose(3);
  EXPECT_EQ(Drain(), std::vector<std::string>{B({160, 1}) + W(45206) + W(0) + Bt(1) + W(59303)});
}

// A powder of a grade offers the weapons and armour of its grade's numbers
// (501..530, 601..630, 701..730) that the role's smelting (weapons) or
// weaving (armour) entry of that system is high enough for; the restore key
// is the composing record's number.
TEST_F(ItemChoicesTest, RestoreListFollowsThePowderGrade) {
  Item(45228, 21, "还原粉");
  Item(45227, 21, "还原粉一");
  Item(12601, 1, "月剑");
  Item(12531, 1, "过号剑");
  Item(12501, 1, "日剑");
  // Armour is of a kind 10..17: it lies on the second page.
  Item(20630, 10, "月衣");
  Item(20610, 10, "高月衣");
  Item(30601, 1, "非兵器");
  TTev_ComPos table;
  std::string bytes;
  for (auto [product, level] : {std::pair{12601, 20}, std::pair{20630, 30}, std::pair{20610, 90},
                                std::pair{12501, 1}, std::pair{30601, 1}}) {
    ComposeRecipe r;
    r.Product = static_cast<uint16_t>(product);
    r.Materials[0] = {1, 1};
    r.Skills[0] = {0, static_cast<uint16_t>(level)};
    bytes += r.Bytes();
  }
  table.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  ComposeTable = &table;
  Hold(12601, 1, 3, 4);
  Hold(12531, 1);
  Hold(12501, 1);
  Hold(30601, 1);
  Hold(20630, 1, 7, 9);
  Hold(20610, 1);
  // Nobody high enough: only the notice.
  role.CraftSkills[0] = {2, 7, 19, 0};
  Use(45228);
  EXPECT_FALSE(list.Showing);
  ASSERT_FALSE(Notices().empty());
  EXPECT_EQ(Notices().back(), "根据你的等级目前无适合物品可还原");
  // Smelting moon 20 and weaving moon 50; a sun entry offers nothing here.
  role.CraftSkills[0] = {2, 7, 20, 0};
  role.CraftSkills[1] = {2, 3, 50, 0};
  role.CraftSkills[2] = {1, 7, 100, 0};
  skills.ChosenCandidate = 5;
  Use(45228);
  ComposeTable = nullptr;
  EXPECT_EQ(ItemUseState.PendingItem.ItemId, 45228);
  ASSERT_EQ(skills.RestoreCandidates.size(), 2u);
  EXPECT_EQ(skills.ChosenCandidate, -1);
  EXPECT_EQ(skills.RestoreCandidates[0].RestoreKey, 1);
  EXPECT_EQ(skills.RestoreCandidates[1].RestoreKey, 2);
  EXPECT_EQ(skills.RestoreCandidates[1].RequiredLevel, 30);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "请选择要还原的物品");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"月剑", "月衣"}));
  Drain();  // the powder's use
  Choose(2);
  EXPECT_EQ(skills.ChosenCandidate, 1);
  EXPECT_EQ(Drain(), std::vector<std::string>{B({160, 8}) + W(20630) + W(7) + Bt(9) + W(2)});
}

// The composing window's equipment choice lists its pieces; hovering a row
// shows that piece's item pop-up once, and a pick composes with the piece.
TEST_F(ItemChoicesTest, ComposingPieceChoiceShowsAndComposesThePiece) {
  TTev_ComPos table;
  ComposeRecipe r;
  r.Product = 12205;
  r.Materials[0] = {12525, 1};
  const std::string bytes = r.Bytes();
  table.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  ComposeTable = &table;
  TTev_ComChooseForm2& w = ComposeWindow();
  w.Product = 12205;
  w.Pieces = {{12525, 7, 1, "铁剑"}, {12525, 9, 3, "铁剑"}};
  ComposeHooks = ComposeSeams{};
  InstallComposeOpeners();
  ASSERT_TRUE(ComposeHooks.ShowPieceChoice);
  ComposeHooks.ShowPieceChoice({"铁剑", "铁剑"});
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "选择装备");
  EXPECT_EQ(list.PictureKey, "add005");
  EXPECT_EQ(list.Rows.size(), 2u);
  list.OnHover(list.HoverContext, 1);
  EXPECT_EQ(popup.ItemId, 12525);
  EXPECT_EQ(popup.SlotWord, 9);
  EXPECT_EQ(popup.SlotByte, 3);
  // Already shown for the hovered row: left alone.
  list.HoverRow = 1;
  popup.Visible = true;
  popup.ItemId = 0;
  list.OnHover(list.HoverContext, 1);
  EXPECT_EQ(popup.ItemId, 0);
  list.OnHover(list.HoverContext, 2);  // no such piece
  EXPECT_EQ(popup.ItemId, 0);
  Choose(2);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 27);
  EXPECT_EQ(sent[0].substr(sent[0].size() - 5), W(12525) + W(9) + Bt(3));
  ComposeTable = nullptr;
  w = TTev_ComChooseForm2{};
  ComposeHooks = ComposeSeams{};
}

}  // namespace
