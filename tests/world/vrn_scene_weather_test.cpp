// The weather rule of the festival maps: while the own character is on one
// of them with the festival item, a scene load forces light snow and keeps
// the weather switch as it was; the next load elsewhere gives the switch
// back and lets the season decide again.
#include <gtest/gtest.h>

#include "chars/gk_role.h"
#include "scene_fixture.h"
#include "world/map/vrn_scenehandle.h"
#include "world/overlays/b_weathermanager.h"

namespace {

TEST_F(SceneTest, FestivalMapsForceSnowAndGiveTheSwitchBackAfterwards) {
  const struct {
    uint8_t switchOn;
    bool item;
    uint16_t map;
    uint8_t saved, switchAfter, kind, amount;
  } cases[] = {
      {0, true, 10804, 2, 1, 1, 3},   // forced on, the switch was off
      {1, true, 10852, 1, 1, 1, 3},   // forced on, the switch was on
      {0, false, 10804, 0, 0, 0, 0},  // without the item nothing is forced
      {0, true, 10853, 0, 0, 0, 0},   // outside the festival maps
  };
  for (const auto& c : cases) {
    delete SeasonWeather;
    SeasonWeather = nullptr;
    GameScene->ForcedWeather = 0;
    GameScene->WeatherSwitch = c.switchOn;
    OwnRole->Pages[0].Length = 0;
    if (c.item) OwnRole->AppendItem(1, 60547, 0, 0);
    Own().MapNumber = c.map;
    SceneMap->LoadScene(std::to_string(c.map));
    EXPECT_EQ(GameScene->ForcedWeather, c.saved) << c.map;
    EXPECT_EQ(GameScene->WeatherSwitch, c.switchAfter) << c.map << " " << int(c.switchOn);
    EXPECT_EQ(SeasonWeather != nullptr ? SeasonWeather->Kind : 0, c.kind) << c.map;
    EXPECT_EQ(SeasonWeather != nullptr ? SeasonWeather->Amount : 0, c.amount) << c.map;
  }
  // Forced from an off switch, then a map elsewhere: the switch is off again
  // and the season weather ends (the hour or the map shows none).
  delete SeasonWeather;
  SeasonWeather = nullptr;
  GameScene->ForcedWeather = 0;
  GameScene->WeatherSwitch = 0;
  OwnRole->AppendItem(1, 60547, 0, 0);
  Own().MapNumber = 10804;
  SceneMap->LoadScene("10804");
  Own().MapNumber = 1300;
  SceneMap->LoadScene("1300");
  EXPECT_EQ(GameScene->ForcedWeather, 0);
  EXPECT_EQ(GameScene->WeatherSwitch, 0);
  ASSERT_NE(SeasonWeather, nullptr);
  EXPECT_EQ(SeasonWeather->Kind, 0);
  delete SeasonWeather;
  SeasonWeather = nullptr;
}

}  // namespace
