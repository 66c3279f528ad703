// The ticker's standing notice and the wishing lights over loopback, with
// the demo server's answers: the lights and their wishes arrive, a press on a
// free light asks for it, the grant opens the editor, the written wish goes
// out and comes back as the own wish, after which a free light refuses.
#include <gtest/gtest.h>

#include "demo_wishes.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_memo.h"
#include "windows/gk_noteform.h"
#include "world/overlays/qel_importantmes.h"
#include "world/overlays/qel_wishlight.h"

namespace {

class WishLoopbackTest : public SceneLoopbackTest {
 protected:
  WishLoopbackTest() { GameMenuHandler = &menu; }
  ~WishLoopbackTest() override {
    if (owned) {
      owned->NextStage = Tgk_StageCtrl::StageQuit;
      owned->LeaveStage();
    }
    owned.reset();
    menu.ApplyDeferred();
    GameMenuHandler = nullptr;
  }
  // Answers the client's wish requests as the demo server does.
  bool AnswerWishes() {
    while (auto r = server.TakeRequest()) {
      if (r->type != 158) continue;
      const std::string m = r->message;
      requests.push_back(m);
      for (const auto& [type, payload] : testserver::DemoWishAnswer(m, kOwnId)) server.Send(type, payload);
    }
    return false;
  }
  Tgk_MenuHandler menu;
  std::vector<std::string> requests;
};

TEST_F(WishLoopbackTest, StandingNoticeLightsGrantAndOwnWish) {
  Enter();
  ASSERT_NE(ImportantNotice, nullptr) << "made with the in-game windows";
  for (const auto& [type, payload] : testserver::DemoTickerMessages()) server.Send(type, payload);
  ASSERT_TRUE(RunUntil([&] { return ImportantNotice->StandingText == testserver::DemoStandingNotice; }));

  for (const auto& [type, payload] : testserver::DemoWishLightMessages()) server.Send(type, payload);
  ASSERT_TRUE(RunUntil([&] { return WishLights != nullptr && WishLights->Light(8)->HasWish != 0; }));
  EXPECT_EQ(WishLights->Light(5)->Wish, "愿早日练成绝世武功，行侠仗义。");
  EXPECT_EQ(WishLights->Light(5)->Wisher, "不在线上");

  WishLights->Light(12)->Click();
  ASSERT_TRUE(RunUntil([&] { return AnswerWishes() || WishEditor != nullptr; }));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], std::string("\x9e\x3f\x0c", 3));
  EXPECT_EQ(WishLights->ChosenLight, 12);

  WishEditor->Memo->Lines = {"平安"};
  WishEditor->Memo->LineIndex = 0;
  WishEditor->Memo->CurrentText = "平安";
  WishEditor->Send();
  ASSERT_TRUE(RunUntil([&] { return AnswerWishes() || WishLights->Light(12)->HasWish != 0; }));
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1], std::string("\x9e\x3e\x0c", 3) + "平安");
  EXPECT_EQ(WishLights->Light(12)->Wish, "平安");
  EXPECT_EQ(WishLights->WishedToday, 1);

  WishLights->Light(13)->Click();
  for (int i = 0; i < 5; ++i) Frame();
  AnswerWishes();
  EXPECT_EQ(requests.size(), 2u) << "a second wish of the day asks for nothing";
}

}  // namespace
