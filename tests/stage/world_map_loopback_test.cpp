// The world map over loopback: the demo server's answer to the map query
// (message 149) fills the world map window's marker list, and an event line
// (message 20, sub-code 5) lands in the second message window.
#include <gtest/gtest.h>

#include "demo_world_map.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_noteform2.h"
#include "windows/tev_mapform.h"

namespace {

using WorldMapLoopbackTest = SceneLoopbackTest;

TEST_F(WorldMapLoopbackTest, TheDemoMarkersReachTheWorldMap) {
  Enter();
  ASSERT_NE(WorldMapWindow, nullptr);
  ASSERT_NE(MessageLog2, nullptr);
  server.Send(149, testserver::DemoMapMarkers());
  ASSERT_TRUE(RunUntil([&] { return WorldMapWindow->MarkerCount == 2; }));
  const auto& m = WorldMapWindow->MapMarkerList;
  EXPECT_EQ(m[0].Map, 1000);
  EXPECT_EQ(m[1].Map, 6000);
  // Both stand on the world map's first page.
  for (int i = 0; i < 2; ++i) {
    const auto p = TTev_MapForm::ListMarkerPoint(m[i].Map, m[i].X, m[i].Y);
    ASSERT_TRUE(p) << i;
    EXPECT_GE(p->X, 0);
    EXPECT_LT(p->X, 800);
    EXPECT_GE(p->Y, 0);
    EXPECT_LT(p->Y, 600);
  }
  for (const auto& beat : testserver::DemoWorldMapBeats()) server.Send(beat.Type, beat.Payload);
  ASSERT_TRUE(RunUntil([&] { return MessageLog2->Count() > 0; }));
  EXPECT_EQ(MessageLog2->Records[0].Kind, 21);
}

}  // namespace
