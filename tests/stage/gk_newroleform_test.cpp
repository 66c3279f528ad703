// The character-creation window's rules: free points, attributes, the
// birthplace map, sex and appearance, and the local checks of create.
#include "stage/gk_newroleform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/gk_commute.h"
#include "net/gk_msgsender.h"
#include "platform/clock.h"
#include "stage/gk_stagectrl.h"
#include "support/fake_socket.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"

namespace {

class NewRoleFormTest : public ::testing::Test {
 protected:
  NewRoleFormTest() : clock(432000), scoped(clock) {
    link = std::make_unique<Tgk_Commute>(std::make_unique<FakeSocket>(), std::make_unique<FakeSocket>());
    GameLink = link.get();
    GameSender = new Tgk_MsgSender();
    GameMenuHandler = new Tgk_MenuHandler();
    SharedMessageBox = new Tgk_MessageForm();
    stage = std::make_unique<Tgk_StageCtrl>();
    GameStage = stage.get();
    stage->InitialAttributes = {3, 3, 3, 3, 3, 3, 29};
  }
  ~NewRoleFormTest() override {
    stage.reset();
    GameStage = nullptr;
    delete SharedMessageBox;
    SharedMessageBox = nullptr;
    delete GameMenuHandler;
    GameMenuHandler = nullptr;
    delete GameSender;
    GameSender = nullptr;
    GameLink = nullptr;
  }
  FakeClock clock;
  ScopedClock scoped;
  std::unique_ptr<Tgk_Commute> link;
  std::unique_ptr<Tgk_StageCtrl> stage;
};

TEST_F(NewRoleFormTest, FreePointsFollowTheServerVariant) {
  const struct {
    int variant;
    int32_t points;
  } cases[] = {{0, 5}, {1, 12}, {2, 12}, {3, 32}, {4, 15}};
  for (const auto& c : cases) {
    stage->ServerVariant = {};
    if (c.variant) stage->ServerVariant[c.variant] = true;
    Tgk_NewRoleForm w;
    EXPECT_EQ(w.FreePoints, c.points) << c.variant;
    EXPECT_EQ(w.Attributes, stage->InitialAttributes);
  }
}

TEST_F(NewRoleFormTest, PlusStopsAtZeroPointsAndAtThirtyAndMinusAtTheBase) {
  Tgk_NewRoleForm w;  // 5 points
  w.AddPoint(6);      // 29 -> 30
  EXPECT_EQ(w.Attributes[6], 30);
  EXPECT_FALSE(w.PlusEnabled[6]);
  EXPECT_TRUE(w.MinusEnabled[6]);
  w.AddPoint(6);  // disabled: nothing
  EXPECT_EQ(w.Attributes[6], 30);
  EXPECT_EQ(w.FreePoints, 4);
  for (int i = 0; i < 4; ++i) w.AddPoint(0);
  EXPECT_EQ(w.FreePoints, 0);
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(w.PlusEnabled[i]) << i;
  w.AddPoint(1);
  EXPECT_EQ(w.Attributes[1], 3);
  w.RemovePoint(0);
  EXPECT_EQ(w.FreePoints, 1);
  EXPECT_TRUE(w.PlusEnabled[1]);
  EXPECT_FALSE(w.PlusEnabled[6]) << "still at 30";
  w.RemovePoint(2);  // at its base: disabled
  EXPECT_EQ(w.Attributes[2], 3);
  for (int i = 0; i < 3; ++i) w.RemovePoint(0);
  EXPECT_FALSE(w.MinusEnabled[0]);
  EXPECT_EQ(w.Attributes[0], 3);
}

TEST_F(NewRoleFormTest, BirthplaceByCircle) {
  const struct {
    int32_t x, y, birthplace;
  } cases[] = {
      {125, 121, 1305}, {120, 522, 3304}, {742, 87, 2802}, {747, 457, 8105},
      {155, 121, 1305},  // on the rim: outside, the default stays
      {400, 300, 1305},  {120, 495, 3304}, {792, 457, 8105}, {797, 457, 1305},
  };
  for (const auto& c : cases) {
    Tgk_NewRoleForm w;
    w.Birthplace = 1305;
    w.MapPress(c.x, c.y);
    EXPECT_EQ(w.MapMode, 0);
    EXPECT_EQ(w.Birthplace, c.birthplace) << c.x << "," << c.y;
  }
}

TEST_F(NewRoleFormTest, FigureBNeverTakesFiveOr131) {
  Tgk_NewRoleForm w;
  for (int i = 0; i < 10; ++i) {
    w.StepFigureB(+1);
    EXPECT_NE(w.FigureB, 5);
  }
  EXPECT_EQ(w.FigureB, 8);
  EXPECT_FALSE(w.BPlusEnabled);
  w.StepFigureB(-1);
  w.StepFigureB(-1);
  EXPECT_EQ(w.FigureB, 6);
  w.StepFigureB(-1);
  EXPECT_EQ(w.FigureB, 4);
  for (int x = Tgk_NewRoleForm::TrackB0 - 5; x <= Tgk_NewRoleForm::TrackB1 + 5; ++x) {
    w.DragThumb(true, x);
    EXPECT_NE(w.FigureB, 5) << x;
  }
  w.ChooseFemale();
  for (int i = 0; i < 10; ++i) {
    w.StepFigureB(+1);
    EXPECT_NE(w.FigureB, 131);
  }
  EXPECT_EQ(w.FigureB, 134);
  for (int i = 0; i < 10; ++i) {
    w.StepFigureB(-1);
    EXPECT_NE(w.FigureB, 131);
  }
  EXPECT_EQ(w.FigureB, 128);
  for (int x = Tgk_NewRoleForm::TrackB0; x <= Tgk_NewRoleForm::TrackB1; ++x) {
    w.DragThumb(true, x);
    EXPECT_NE(w.FigureB, 131) << x;
  }
}

TEST_F(NewRoleFormTest, SwitchingSexAndBackRestoresTheAppearance) {
  Tgk_NewRoleForm w;
  w.StepFigureA(+1);
  w.StepFigureB(+1);
  w.ChooseMale();  // already male: nothing
  EXPECT_EQ(w.FigureA, 2);
  w.ChooseFemale();
  EXPECT_EQ(w.FigureA, 128);
  EXPECT_EQ(w.FigureB, 128);
  EXPECT_FALSE(w.AMinusEnabled);
  w.StepFigureA(+1);
  w.ChooseMale();
  EXPECT_EQ(w.FigureA, 2);
  EXPECT_EQ(w.FigureB, 2);
  w.ChooseFemale();
  EXPECT_EQ(w.FigureA, 129);
  EXPECT_EQ(w.ThumbX(false), Tgk_NewRoleForm::TrackA0 + 13);
}

TEST_F(NewRoleFormTest, CreateChecksLocallyBeforeTheNameCheck) {
  const char* kBadName = "请输入正确玩家姓名及外号";
  const char* kPoints = "创建角色前,需要把属性点全部分配！";
  const struct {
    std::string name, nickname;
    int spend;
    const char* refusal;
  } cases[] = {
      {"", "nick", 5, kBadName},
      {"hero", "", 5, kBadName},
      {"he ro", "nick", 5, kBadName},
      {"系统", "nick", 5, kBadName},
      {"hero", "nick", 4, kPoints},
      {"hero", "nick", 5, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + "/" + c.nickname);
    link->NormalQueue.clear();
    Tgk_NewRoleForm w;
    w.Name = c.name;
    w.Nickname = c.nickname;
    for (int i = 0; i < c.spend; ++i) w.AddPoint(i % 6);
    w.Submit();
    if (c.refusal) {
      EXPECT_EQ(w.LastRefusal, c.refusal);
      EXPECT_EQ(SharedMessageBox->Caption, c.refusal);
      EXPECT_EQ(w.Busy, 0);
      EXPECT_TRUE(link->NormalQueue.empty());
    } else {
      EXPECT_EQ(w.Busy, 1);
      ASSERT_EQ(link->NormalQueue.size(), 1u);
      EXPECT_EQ(link->NormalQueue.front(), std::string("\x20\x01" "hero", 6));
      EXPECT_EQ(GameMenuHandler->ModalActive, 1);
      EXPECT_EQ(GameMenuHandler->ModalForm, nullptr);
      w.Submit();  // busy
      EXPECT_EQ(link->NormalQueue.size(), 1u);
    }
    GameMenuHandler->SetModal(false, nullptr);
  }
}

}  // namespace
