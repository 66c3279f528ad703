// The house services over loopback with the demo server's answers: the
// logistics centre beside the bank lists the bank items to store and a
// store lowers the row; the home's bed asks its fee and the paid rest
// starts with its cursor and its rest request; the thunderstorm flashes
// over map 1000 and the sky clears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_districts.h"
#include "chars/gk_role.h"
#include "demo_house_services.h"
#include "demo_events.h"
#include "demo_logistics.h"
#include "event_files.h"
#include "features/arts/qel_highlevelskill.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/b_weathermanager.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_objarray.h"
#include "world/overlays/b_weathermanager.h"

namespace {

// The demo map the service of this test stands on (the village or one of
// its districts).
uint16_t HouseServicesServiceMap() { return databuilder::DemoMapOfSlot(databuilder::kDemoLogisticsSlot); }

class HouseServicesLoopbackTest : public SceneLoopbackTest {
 protected:
  HouseServicesLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    OptionListForm = &list;
    SharedConfirmBox = &confirm;
    GameCursor = &cursor;
  }
  ~HouseServicesLoopbackTest() override {
    RestFlags[0] = RestFlags[1] = 0;
    GameCursor = nullptr;
    SharedConfirmBox = nullptr;
    OptionListForm = nullptr;
    ServerWeather = {};
  }
  // Answers the requests as the demo server does; the requests are kept.
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) {
        sent.push_back(r->message);
        testserver::DemoAnswerHouseServices(server, r->message, OwnRole != nullptr ? OwnRole->Money : 0, moneyDelta);
      }
      return pred();
    });
  }
  void OnMap1000() {
    Enter();
    server.Send(8, SceneChange(HouseServicesServiceMap(), 480, 480, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == HouseServicesServiceMap(); }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
  }

  TMir_Form list;
  Tgk_OKCancelForm confirm;
  Tgk_Cursor cursor;
  std::vector<std::string> sent;
  int64_t moneyDelta = 0;
};

TEST_F(HouseServicesLoopbackTest, TheLogisticsCentreListsBankItemsAndAStoreLowersTheRow) {
  OnMap1000();
  TTev_Context spot;
  spot.Slot = databuilder::kDemoLogisticsSlot;
  ASSERT_TRUE(MapObjects->Events.Happen(spot.Slot, spot));
  ASSERT_TRUE(Serve([&] { return list.Rows.size() == 2; }));
  EXPECT_EQ(list.Caption, "请选择欲存放物品");
  ASSERT_NE(AdvancedSkillState, nullptr);
  ASSERT_EQ(AdvancedSkillState->BankItems.size(), 2u);
  EXPECT_EQ(AdvancedSkillState->BankItems[0].ItemId, 28901);
  EXPECT_EQ(AdvancedSkillState->BankItems[0].Count, 5);

  // Two of the first row, asked, confirmed and stored.
  OwnRole->Money = 20000;
  GameStage->PendingBoxRow = 1;
  AdvancedSkillState->AskBankDeposit(true, 2);
  ASSERT_FALSE(confirm.Question.empty());
  AdvancedSkillState->ConfirmBankDeposit(true);
  ASSERT_TRUE(Serve([&] { return AdvancedSkillState->BankItems[0].Count == 3; }));
  EXPECT_EQ(list.Rows[0].substr(list.Rows[0].size() - 3), "x 3");
  bool stored = false;
  for (const std::string& m : sent)
    stored = stored || m == std::string{static_cast<char>(158), 41} + Tgk_MsgSender::WordToBytes(28901) +
                                Tgk_MsgSender::WordToBytes(0) + Tgk_MsgSender::WordToBytes(2);
  EXPECT_TRUE(stored);
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(HouseServicesLoopbackTest, TheBedAsksItsFeeAndTheRestStartsWithItsCursor) {
  OnMap1000();
  OwnRole->Money = 1000;
  // The bed's press as a visitor sends the rest request.
  ASSERT_TRUE(GameSender->SendRestRequest());
  ASSERT_TRUE(Serve([&] { return !confirm.Question.empty(); }));
  EXPECT_EQ(confirm.Question, "休息要花银两 200 两是否要休息？");
  confirm.OkClick();
  ASSERT_TRUE(Serve([&] { return RestFlags[0] == 1 && RestFlags[1] == 1; }));
  EXPECT_EQ(OwnRole->Money, 800u);
  EXPECT_EQ(cursor.Mode, 15);
  EXPECT_EQ(cursor.LastShapeFile, "cursor\\cur40_02.ani");
  ASSERT_TRUE(Serve([&] {
    for (const std::string& m : sent)
      if (m.size() == 6 && static_cast<uint8_t>(m[0]) == 87) return true;
    return false;
  })) << "the rest request (87 with the serial)";
}

TEST_F(HouseServicesLoopbackTest, TheThunderstormFlashesAndClears) {
  // The flashes come at random moments: the draws start from a seed of the
  // test's own, and no season's weather an earlier test left stands over the
  // server's, so that what ran before cannot change what this test sees.
  struct SkyOfItsOwn {
    TB_WeatherManager* weather = SeasonWeather;
    uint32_t seed = RandSeed;
    SkyOfItsOwn() {
      SeasonWeather = nullptr;
      RandSeed = 20261217;
    }
    ~SkyOfItsOwn() {
      delete SeasonWeather;
      SeasonWeather = weather;
      RandSeed = seed;
    }
  } sky;
  OnMap1000();
  const auto beats = testserver::DemoSkyBeats();
  ASSERT_EQ(beats.size(), 3u);
  server.Send(beats[0].Type, beats[0].Payload);
  server.Send(beats[1].Type, beats[1].Payload);
  ASSERT_TRUE(RunUntil([&] { return GameScene->ThunderOn == 1 && ServerWeather.Kind == 2; }));
  EXPECT_EQ(beats[0].AtMs, testserver::DemoThunderAtMs);
  // The flash brightens the scene at times while the storm lasts.
  bool flashed = RunUntil([&] { return GameScene->Brightness == 78; }, 200);
  EXPECT_TRUE(flashed);
  server.Send(beats[2].Type, beats[2].Payload);
  ASSERT_TRUE(RunUntil([&] { return GameScene->ThunderOn == 0; }));
  EXPECT_EQ(ServerWeather.Kind, 0);
  EXPECT_EQ(beats[2].AtMs, testserver::DemoClearSkyAtMs);
}

}  // namespace
