// The pet imp's window: growth stages, the hunger bar and the imp's death,
// naming through the prompt, feeding from the inventory, discarding, and the
// imp item's opening.
#include <gtest/gtest.h>

#include "chars/role_items_fixture.h"
#include "features/pets/tb_devilform.h"
#include "ui/b_itemgrid.h"
#include "ui/mir_scrollbar.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"

namespace {

class PetImpWindowTest : public RoleItemsTest {
 protected:
  static constexpr uint16_t kFood[] = {46012, 46011, 46010};
  PetImpWindowTest() {
    for (size_t i = 0; i < std::size(kFood); ++i) {
      const uint16_t index = static_cast<uint16_t>(100 + i);
      saved_.push_back(ItemTable[index]);
      ItemRecord& r = ItemTable[index];
      r = ItemRecord{};
      r.SetId(kFood[i]);
      r.SetKind(9);  // the first page, where the imp's food is looked for
      r.SetWeight(1);
      ItemIdIndex[kFood[i]] = index;
    }
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
  }
  ~PetImpWindowTest() override {
    TB_DevilForm::CloseForm();
    for (size_t i = 0; i < std::size(kFood); ++i) {
      ItemTable[100 + i] = saved_[i];
      ItemIdIndex[kFood[i]] = 0;
    }
    SharedTextPrompt = nullptr;
    SharedConfirmBox = nullptr;
  }
  // Answers the open name prompt.
  void Answer(bool ok, const std::string& text) {
    ASSERT_TRUE(prompt.TextCallback);
    prompt.TextCallback(prompt.Context, ok, text);
  }
  // A window whose imp has its name.
  TB_DevilForm& NamedImp() {
    TB_DevilForm& w = TB_DevilForm::OpenForm();
    w.SetName("imp");
    return w;
  }
  std::vector<ItemRecord> saved_;
  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
};

TEST_F(PetImpWindowTest, GrowthStages) {
  const struct {
    uint16_t growth;
    uint8_t stage;
    const char* text;
  } cases[] = {{0, 0, "魂胎期"}, {143, 0, "魂胎期"}, {144, 1, "成长期"}, {431, 1, "成长期"}, {432, 2, "成熟期"}};
  TB_DevilForm& w = TB_DevilForm::OpenForm();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.growth);
    w.SetGrowth(c.growth);
    EXPECT_EQ(w.Stage, c.stage);
    EXPECT_EQ(w.Sprite, 10550 + c.stage);
    EXPECT_EQ(w.StageText, c.text);
  }
  // Past the last stage only the animation restarts.
  w.SetSkill(2);
  w.Frame = 5;
  w.SetGrowth(606);
  EXPECT_EQ(w.Stage, 2);
  EXPECT_EQ(w.Frame, 0);
  EXPECT_EQ(w.SkillText, "特殊技能:恶鬼噬人");
  EXPECT_EQ(w.AttackText, "特殊攻击:小鬼噬人");
}

TEST_F(PetImpWindowTest, HungerBarAndDeath) {
  const struct {
    uint8_t hunger;
    int32_t width;
    bool complains;
  } cases[] = {{24, 167, false}, {7, 49, false}, {6, 42, true}, {1, 7, true}, {9, 63, false},
                 // 83.5 pixels: the half goes to the even neighbour.
                 {12, 84, false}};
  TB_DevilForm& w = NamedImp();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.hunger));
    log.Notices.clear();
    w.SetHunger(c.hunger);
    EXPECT_EQ(w.HungerWidth, c.width);
    ASSERT_EQ(log.Notices.size(), c.complains ? 1u : 0u);
    if (c.complains) { EXPECT_EQ(log.Notices.back().Text, "imp\xBB\xA1_我饿扁了，快给我东西吃"); }
  }
  Drain();
  w.SetHunger(0);
  EXPECT_EQ(log.Notices.back().Text, "饥饿度已达零，小鬼死亡");
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(151) + Bt(41)});
  EXPECT_EQ(PetImpWindow, nullptr);
  // Health 0 ends it too, without a request.
  TB_DevilForm::OpenForm().SetMaxHealth(50);
  PetImpWindow->SetHealth(20);
  EXPECT_EQ(PetImpWindow->HealthText, "HP:20/50");
  PetImpWindow->SetHealth(0);
  EXPECT_EQ(PetImpWindow, nullptr);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(PetImpWindowTest, NamingThroughThePrompt) {
  role.BasicSkills[8].Level = 20;
  const struct {
    std::string text;
    const char* notice;
    bool sent;
  } cases[] = {{"", "请输入文字", false},
               {"abcdefghijk", "文字长度超出限制", false},
               {"a\x01", "名字含有不当文字", false},
               {"五个字名字", "", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    log.Notices.clear();
    TB_DevilForm::UseImpItem();
    ASSERT_NE(PetImpWindow, nullptr);
    EXPECT_EQ(prompt.Prompt, "请输入小鬼的名称(最大五个中文字或十个英文字)");
    Answer(true, c.text);
    EXPECT_EQ(log.Notices.empty() ? "" : log.Notices.back().Text, std::string(c.notice));
    const auto sent = Drain();
    // An unnamed imp's window goes with a refused name.
    EXPECT_EQ(PetImpWindow != nullptr, c.sent);
    EXPECT_EQ(sent, c.sent ? std::vector<std::string>{Bt(151) + Bt(40) + c.text} : std::vector<std::string>{});
  }
  // The server's name confirms the pending one.
  PetImpWindow->SetName("五个字名字");
  EXPECT_EQ(PetImpWindow->NameX, 350);
  EXPECT_EQ(log.Notices.back().Text, "设定小鬼名字成功");
  // Renaming a named imp asks with 42; cancelling leaves the window open.
  PetImpWindow->AskName();
  Answer(true, "new");
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(151) + Bt(42) + "new"});
  PetImpWindow->AskName();
  Answer(false, "");
  EXPECT_NE(PetImpWindow, nullptr);
}

TEST_F(PetImpWindowTest, ItemOpening) {
  // A new imp needs basic poison 20.
  role.BasicSkills[8].Level = 19;
  TB_DevilForm::UseImpItem();
  EXPECT_EQ(PetImpWindow, nullptr);
  EXPECT_EQ(log.Notices.back().Text, "基毒等级未达二十级，不能饲养小鬼");
  // A named imp's window opens with its stage's food.
  TB_DevilForm& w = NamedImp();
  w.SetGrowth(200);
  Give(46011, 3, 9);
  Give(46012, 4, 9);
  Give(46011, 5, 9);
  TB_DevilForm::UseImpItem();
  EXPECT_EQ(w.Visible, 1);
  EXPECT_EQ(w.FoodGrid->ItemCount(), 2);
  EXPECT_EQ(w.ScrollBar->ItemCount, 1);
}

TEST_F(PetImpWindowTest, FeedingAndDiscarding) {
  TB_DevilForm& w = NamedImp();
  const int32_t onBar = Give(46012, 3, 9, 20);
  Give(46012, 4, 9);
  w.FillFeedGrid();
  ASSERT_EQ(w.FoodGrid->ItemCount(), 2);
  // The entry on the quick bar is fed when no free one is left.
  w.Feed(0);
  EXPECT_EQ(Entry(1, onBar).ItemId, 0);
  EXPECT_EQ(w.FoodGrid->ItemCount(), 1);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(151) + Bt(43) + W(46012) + W(3) + Bt(9)});
  // An item already gone sends nothing.
  w.FoodGrid->AddItem(GridItem{46012, 77, 9});
  w.Feed(1);
  EXPECT_TRUE(Drain().empty());
  w.Feed(9);
  EXPECT_TRUE(Drain().empty());

  w.AskDiscard();
  EXPECT_EQ(confirm.Question, "确定要丢弃小鬼？");
  confirm.CancelClick();
  EXPECT_NE(PetImpWindow, nullptr);
  w.AskDiscard();
  confirm.OkClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(151) + Bt(41)});
  EXPECT_EQ(PetImpWindow, nullptr);
}

}  // namespace
