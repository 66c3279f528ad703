// Timed snow over loopback: the server's weather switch on a map with timed
// weather in a weather hour makes the scene draw snow; when the hour turns
// the snow ends.
#include <gtest/gtest.h>

#include "platform/surface.h"
#include "res/gk_memsur.h"
#include "stage/scene_loopback_fixture.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/b_weathermanager.h"

namespace {

// The frames here also draw the scene, as the main window does.
class WeatherLoopbackTest : public SceneLoopbackTest {
 protected:
  WeatherLoopbackTest() : back(800, 600) { CreateFramePictures(); }
  ~WeatherLoopbackTest() override { FreeFramePictures(); }
  bool Drawn(bool done) {
    if (GameStage != nullptr) GameStage->DrawFrame(back);
    return done;
  }
  Surface back;
};

TEST_F(WeatherLoopbackTest, TheSwitchMakesSnowFallOnMap1000UntilTheHourTurns) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene != nullptr && GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  GameScene->SetWorldClock(96 * 10 + 6 * 8);
  server.Send(184, std::string(1, static_cast<char>(164)));
  const bool snowing =
      RunUntil([&] { return Drawn(SeasonWeather != nullptr && !SeasonWeather->Elements.empty()); });
  ASSERT_NE(SeasonWeather, nullptr);
  ASSERT_TRUE(snowing) << int(SeasonWeather->MapMark) << " " << int(SeasonWeather->Kind) << " "
                       << int(GameScene->WeatherSwitch) << " " << int(GameScene->ClockHour) << " "
                       << GameScene->SceneKind << " " << GameScene->MapNumber;
  EXPECT_EQ(GameScene->WeatherSwitch, 1);
  EXPECT_EQ(SeasonWeather->Kind, 1);
  EXPECT_EQ(SeasonWeather->Elements.size(), 400u);  // map 1000: amount 2
  // Hour 2 is no weather hour: the next frame ends the snow.
  GameScene->SetWorldClock(96 * 10 + 2 * 8);
  ASSERT_TRUE(RunUntil([&] { return Drawn(SeasonWeather->Elements.empty()); }, 5));
  EXPECT_EQ(SeasonWeather->Kind, 0);
}

}  // namespace
