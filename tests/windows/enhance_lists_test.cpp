// The option lists that enhancement, socket, doubling and book items open
// from the inventory, and their answers: which entries each list names, and
// what a chosen row sends or refuses.
#include <gtest/gtest.h>


#include "chars/role_items_fixture.h"
#include "res/choice_tables.h"
#include "res/item_groups.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "ui/widget_text.h"
#include "platform/surface.h"
#include "windows/enhance_lists.h"
#include "windows/gk_iteminfoform.h"
#include "windows/item_use.h"

namespace {

class EnhanceListsTest : public RoleItemsTest {
 protected:
  EnhanceListsTest() {
    GameMenuHandler = &handler;
    SharedConfirmBox = &confirm;
    OptionListForm = &list;
    ItemInfoPopup = &popup;
    ItemUseState = ItemUseStateRecord{};
    ItemUseHooks = ItemUseServices{};
    Drain();
  }
  ~EnhanceListsTest() override {
    for (uint16_t id : added_) {
      ItemTable[ItemIdIndex[id]] = ItemRecord{};
      ItemIdIndex[id] = 0;
    }
    ItemUseHooks = ItemUseServices{};
    ItemUseState = ItemUseStateRecord{};
    ItemInfoPopup = nullptr;
    OptionListForm = nullptr;
    SharedConfirmBox = nullptr;
    GameMenuHandler = nullptr;
  }
  // A record: kind (which page), trade class, socket maximum, full value.
  void Item(uint16_t id, uint8_t kind, const char* name, uint8_t tradeClass = 0, int32_t sockets = 0,
            uint8_t full = 100) {
    if (ItemIdIndex[id] == 0) {
      ItemIdIndex[id] = static_cast<uint16_t>(29500 + added_.size());
      added_.push_back(id);
    }
    ItemRecord& r = ItemTable[ItemIdIndex[id]];
    r = ItemRecord{};
    r.SetId(id);
    r.SetKind(kind);
    r.SetName(name);
    r.SetTradeClass(tradeClass);
    r.SetLevelValue(sockets);
    r.SetFullValue(full);
  }
  // Right-clicks a fresh entry of the item on its page.
  void Use(uint16_t id) {
    const int32_t i = Give(id, 0, 1);
    UseInventoryEntry(ItemPage(id), i, 10, 20);
  }
  void Choose(int32_t row) { list.OnChoose(list.ChooseContext, row); }
  static std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
  }

  Tgk_MenuHandler handler;
  Tgk_OKCancelForm confirm;
  TMir_Form list;
  Tgk_ItemInfoForm popup;
  std::vector<uint16_t> added_;
};

// Items 37159..37161 list the pieces whose nibble of the second key the
// item selects; the question names the piece and OK sends 163/21.
TEST_F(EnhanceListsTest, EnhancementItemsListPiecesByTheirKeyNibble) {
  Item(37160, 26, "强化石");
  Item(34362, 1, "龙剑");          // page-1 id group
  Item(34363, 1, "凤剑");
  Item(11500, 1, "镶嵌刀", 11, 2);  // socketable, page 1
  Item(11501, 1, "普通刀");         // neither
  Item(34482, 10, "龙盔");          // page-2 id group
  Give(34362, 0x0100, 90);          // bits 8..11 set: listed
  Give(34363, 0x0010, 90);          // bits 4..7 only: not for 37160
  Give(11500, 0x0200, 80);
  Give(11501, 0x0F00, 80);
  Give(34482, 0x0300, 70);
  Use(37160);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "请选择武器装备");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"龙剑", "镶嵌刀", "龙盔"}));
  EXPECT_EQ(list.RowLeft, 50);
  EXPECT_EQ(list.Context, 37160);
  EXPECT_EQ(list.RowSlots[2].ItemId, 34482);
  EXPECT_EQ(list.RowSlots[2].SlotWord, 0x0300);
  EXPECT_EQ(list.RowSlots[2].SlotByte, 70);

  // The hover shows the piece's pop-up at (210, 80).
  list.OnHover(list.HoverContext, 1);
  EXPECT_EQ(popup.ItemId, 11500);

  Choose(2);
  EXPECT_EQ(confirm.Question, "确定选择「镶嵌刀」？");
  confirm.OkClick();
  EXPECT_EQ(Drain(), (std::vector<std::string>{B({163, 21}) + W(37160) + W(11500) + W(0x0200) + Bt(80)}));
  // Cancel sends nothing.
  Choose(1);
  confirm.CancelClick();
  EXPECT_TRUE(Drain().empty());
}

// Grade items list the pieces of their grade; the exchange refuses a worn
// piece; the socket items list graded or socketable pieces and stop at the
// maximum.
TEST_F(EnhanceListsTest, GradeAndSocketListsAndTheirAnswers) {
  Item(37395, 26, "一级置换石");
  Item(37402, 26, "加洞石");
  Item(58513, 26, "打洞钻");
  Item(34481, 1, "一级剑", 0, 0, 100);  // grade 1, class 1
  Item(34541, 1, "二级剑", 0, 0, 100);  // grade 2
  Item(11500, 1, "镶嵌刀", 11, 2);
  const int32_t worn = Give(34481, 0, 60);
  (void)worn;
  Give(34541, 0, 100);
  Give(11500, 0x0004, 100);  // one socket of two

  struct Case {
    uint16_t item;
    const char* caption;
    std::vector<std::string> rows;
  } cases[] = {
      {37395, "请选择武器装备", {"一级剑"}},
      {37402, "请选择要加洞装备", {"一级剑", "二级剑"}},
      {58513, "请选择要加洞装备", {"镶嵌刀"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Use(c.item);
    ASSERT_TRUE(list.Showing);
    EXPECT_EQ(list.Caption, c.caption);
    EXPECT_EQ(list.Rows, c.rows);
    EXPECT_EQ(list.CaptionTop, 42);
    list.CloseList();
  }

  // Exchange: a piece below its full value is refused.
  Use(37395);
  Choose(1);
  EXPECT_EQ(Notices().back(), "完整物品方可置换");
  EXPECT_TRUE(Drain().empty());
  Entry(1, 0).Extra = 100;
  Use(37395);
  Choose(1);
  EXPECT_EQ(Drain(), (std::vector<std::string>{B({49, 185, 1}) + W(34481) + W(0) + Bt(100)}));

  // Graded socket: class 1 with no socket yet goes; with one it is refused.
  Use(37402);
  Choose(1);
  EXPECT_EQ(Drain(), (std::vector<std::string>{B({49, 184}) + W(34481) + W(0) + Bt(100)}));
  Entry(1, 0).SecondKey = 0x0004;
  Use(37402);
  Choose(1);
  EXPECT_EQ(Notices().back(), "已经到该物品最大上限无法使用");
  EXPECT_TRUE(Drain().empty());

  // Socketable piece: one of two sockets goes out as 158/81.
  Use(58513);
  Choose(1);
  EXPECT_EQ(Drain(), (std::vector<std::string>{B({158, 81}) + W(11500) + W(0x0004) + Bt(100)}));
}

TEST_F(EnhanceListsTest, SocketHoverLinesFollowTheMaximum) {
  Item(12500, 10, "镶嵌甲", 11, 2);
  EXPECT_EQ(SocketHoverLines(12500, 8), (std::vector<std::string>{"已经到该物品最大上限无法使用"}));
  EXPECT_EQ(SocketHoverLines(12500, 4),
            (std::vector<std::string>{"目前该装备打洞数: 1", "该装备洞数上限: 2"}));
  // A graded piece's maximum is its class.
  Item(34661, 1, "四级剑");
  EXPECT_EQ(SocketHoverLines(34661, 4), (std::vector<std::string>{"目前该装备打洞数: 1", "该装备洞数上限: 2"}));
}

// Resting on a row draws both counts beside the list, each on one line of
// the hint panel's width (they ran down out of the panel, a character a line).
TEST_F(EnhanceListsTest, SocketHoverDrawsTheCountsInThePanelsWidth) {
  Item(58513, 26, "打洞钻");
  Item(11500, 1, "镶嵌刀", 11, 2);
  Give(11500, 0x0004, 100);
  Use(58513);
  ASSERT_TRUE(list.Showing);
  Surface back(800, 600);
  handler.Target = &back;
  std::vector<WidgetTextDraw> draws;
  WidgetTextObserver = [&draws](const WidgetTextDraw& d) { draws.push_back(d); };
  list.OnHover(list.HoverContext, 0);
  WidgetTextObserver = nullptr;
  handler.Target = nullptr;
  ASSERT_EQ(draws.size(), 2u);
  for (const WidgetTextDraw& d : draws) {
    EXPECT_EQ(d.X, list.Left + 312);
    EXPECT_GE(d.Width, MeasureWidgetText(d.Text, 0, 0)) << d.Text;
  }
  EXPECT_EQ(draws[1].Y - draws[0].Y, 30);
}

// The doubling list names each material of kind 34 once; OK sends 158/79.
TEST_F(EnhanceListsTest, DoublingListsDistinctMaterialsAndAsksBeforeSending) {
  Item(58535, 26, "加倍符");
  Item(34901, 34, "铁矿石");
  Item(34902, 34, "木材");
  Item(34903, 45, "丝绸");
  Give(34901, 0, 1);
  Give(34901, 0, 1);
  Give(34902, 0, 1);
  Give(34903, 0, 1);
  Use(58535);
  EXPECT_EQ(list.Caption, "请选择加倍原料");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"铁矿石", "木材"}));
  Choose(2);
  EXPECT_EQ(confirm.Question, "确定要加倍吗?(木材)");
  confirm.OkClick();
  EXPECT_EQ(Drain(), (std::vector<std::string>{B({158, 79}) + W(34902)}));
}

// The manual exchange needs twenty secret books; a chosen manual without a
// book to make it from is refused; the restore list takes books and manuals
// by their extra byte.
TEST_F(EnhanceListsTest, ManualMergeAndRestoreLists) {
  Item(58520, 26, "宝典换取令");
  Item(58522, 26, "还原令");
  Item(57001, 25, "秘本");
  Item(57701, 25, "宝典甲");
  Item(57702, 25, "宝典乙");
  Use(58520);
  EXPECT_EQ(Notices().back(), "你身上要有20本以上的秘本才能换宝典");
  EXPECT_FALSE(list.Showing);
  for (int i = 0; i < 20; ++i) Give(57001, 0, 1);
  EXPECT_TRUE(HasTwentyManuals());
  const int32_t token = Give(58520, 7, 9);
  UseInventoryEntry(3, token, 10, 20);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "选 择 欲 合 定 的 宝 典");
  EXPECT_EQ(list.Rows.size(), ManualBookList().size());
  EXPECT_EQ(list.RowItemIds[0], 57701);
  ASSERT_NE(RequiredSecretBook(57701), 0);
  Choose(1);
  EXPECT_EQ(Drain(), (std::vector<std::string>{B({158, 83}) + W(57701) + W(58520) + W(7) + Bt(9)}));
  // Past the books that make manuals nothing can be made.
  Choose(static_cast<int32_t>(ManualBookList().size()));
  EXPECT_EQ(Notices().back(), "无法合成此宝典");

  list.CloseList();
  Give(57702, 0, 5);   // a manual at 5: listed
  Give(57701, 0, 4);   // a manual at 4: not
  Give(57001, 0, 3);   // a book at 3: listed (the first twenty are at 1)
  const int32_t restore = Give(58522, 2, 3);
  UseInventoryEntry(3, restore, 10, 20);
  EXPECT_EQ(list.Caption, "选择欲还原的宝典或秘本");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"宝典乙", "秘本"}));
  Choose(1);
  EXPECT_EQ(Drain(), (std::vector<std::string>{B({158, 84}) + W(57702) + W(58522) + W(2) + Bt(3)}));
}

}  // namespace
