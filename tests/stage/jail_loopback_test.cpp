// The jailer, the lotto draw's lines and 白鹤's item effect over loopback:
// the jailer's event brings the list of two prisoners, a rescue comes back
// with its result and a shorter list; the draw's numbers arrive as chat
// lines; the entry's timed lines show the service line and the effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo_districts.h"
#include "demo_events.h"
#include "demo_jail_answers.h"
#include "demo_jailer.h"
#include "demo_life.h"
#include "demo_lotto_answers.h"
#include "event_files.h"
#include "chars/gk_manmanager.h"
#include "res/const_texts.h"
#include "stage/gk_gameset.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_noteform.h"
#include "windows/vy_purelistform.h"
#include "world/map/tev_objarray.h"

namespace {

// The demo map the service of this test stands on (the village or one of
// its districts).
uint16_t JailServiceMap() { return databuilder::DemoMapOfSlot(databuilder::kDemoJailerSlot); }

class JailLoopbackTest : public SceneLoopbackTest {
 protected:
  JailLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    testserver::ResetDemoLotto();
  }
  ~JailLoopbackTest() override { testserver::ResetDemoLotto(); }
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) {
        sent.push_back(r->message);
        if (!testserver::DemoAnswerJail(server, r->message)) testserver::DemoAnswerEventReport(server, r->message);
      }
      return pred();
    });
  }
  void OnVillageMap() {
    Enter();
    server.Send(8, SceneChange(JailServiceMap(), 480, 480, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == JailServiceMap(); }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
    // The walkers and 白鹤 come into view, as the entry's first beat has it.
    for (const testserver::DemoBeat& b : testserver::DemoLifeBeats())
      if (b.Type == 2) {
        server.Send(b.Type, b.Payload, testserver::SendOptions{testserver::Form::Long, {}, true});
        break;
      }
    ASSERT_TRUE(RunUntil([] { return MapCharacters->IndexOfId(testserver::DemoVisitor) >= 0; }));
  }
  bool ChatShows(const std::string& text) const {
    // Whole lines: a long one is wrapped over several rows.
    return std::find(MessageLog->RawLines.begin(), MessageLog->RawLines.end(), text) != MessageLog->RawLines.end();
  }
  std::vector<std::string> sent;
};

TEST_F(JailLoopbackTest, TheJailerListsTwoPrisonersAndARescueShortensTheList) {
  OnVillageMap();
  TTev_Context jailer;
  jailer.Slot = databuilder::kDemoJailerSlot;
  ASSERT_TRUE(MapObjects->Events.Happen(jailer.Slot, jailer));
  ASSERT_TRUE(Serve([] { return PureListWindow != nullptr && PureListWindow->Prisoners.size() == 2; }));
  Tvy_PureListForm& w = *PureListWindow;
  EXPECT_EQ(w.Prisoners[0].Name, "柳青");
  EXPECT_EQ(w.Prisoners[1].Name, "石磊");
  EXPECT_TRUE(w.Visible);
  const uint32_t hisRelease = w.Prisoners[1].ReleaseTime;
  EXPECT_NE(w.Prisoners[0].ReleaseTime, hisRelease);
  // The first prisoner is rescued: the result's notice, then the list again,
  // where 石磊 keeps his own release time.
  w.Selected = 0;
  w.ConfirmRescue(true);
  ASSERT_TRUE(Serve([&] { return w.Prisoners.size() == 1; }));
  EXPECT_EQ(w.Prisoners[0].Name, "石磊");
  EXPECT_EQ(w.Prisoners[0].ReleaseTime, hisRelease);
  EXPECT_TRUE(MessageLog->IsNoticeQueued("救人成功_柳青" + JailRescueTexts[0]));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(JailLoopbackTest, TheDrawsNumbersAndTheEntrysLinesShow) {
  OnVillageMap();
  if (GameSettings != nullptr) GameSettings->LottoAnimation = 0;
  testserver::SendDemoLottoDraw(server);
  // Without the animation the result is printed at once; no number comes
  // on its own before it.
  ASSERT_TRUE(RunUntil([&] { return ChatShows("3,7,12,25,31,49,特别号:18"); }));
  EXPECT_TRUE(ChatShows("乐透讯息:第7期乐透彩即将开奖"));
  EXPECT_TRUE(ChatShows("乐透讯息:第7期乐透彩开奖结果"));
  EXPECT_FALSE(ChatShows("第1个号码为：3"));
  for (const testserver::DemoBeat& b : testserver::DemoSmallBeats()) server.Send(b.Type, b.Payload);
  Tgk_Man* crane = MapCharacters->GetById(testserver::DemoVisitor);
  ASSERT_NE(crane, nullptr);
  ASSERT_TRUE(RunUntil([&] { return crane->MoveEffectOn != 0; }));
  EXPECT_EQ(crane->MoveEffectId, 900001);
  EXPECT_TRUE(ChatShows("<客>系统: 欢迎来到演示地图，有事请找客服。"));
}

}  // namespace
