// The sky lanterns: their message, the slots, the rise, hover and second
// rise with the glow by height, the lifetime by scene kind, and the texts'
// places.
#include <gtest/gtest.h>

#include <string>

#include "chars/vy_airlightmanager.h"
#include "chars_fixture.h"
#include "stage/gk_gameset.h"

namespace {

// Feeds lantern messages and direct Add calls to the manager and follows the lanterns through
// timed map frames. The fixture puts the own character and the scene on map 1000, where the tests
// release their lanterns. At moves the clock and UpdateAll then does one pass, so heights, phases
// and lifetimes can be given as exact frame counts of 20 ms. A lantern's slot becomes empty in the
// pass that ends it, which is what FramesUntilGone waits for.
class SkyLanternsTest : public CharsTest {
 protected:
  SkyLanternsTest() {
    settings.SpecialOptions[13] = 1;
    GameSettings = &settings;
    Own().MapNumber = 1000;
    scene.MapNumber = 1000;
  }
  // The settings are a member of the fixture, so the global pointer has to be cleared before they
  // go.
  ~SkyLanternsTest() override { GameSettings = nullptr; }

  // Low byte first: 1000 in two bytes is E8 03. Negative values keep their two's complement bytes.
  static std::string Le(int64_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
  }
  static std::string Body(int kind, int map, int32_t id, int32_t x, int32_t y, const std::string& text,
                          const std::string& name) {
    // The text field has a fixed width of 8 bytes and is filled with blanks; the name takes
    // whatever follows. With the 16 bytes of numbers before it, the shortest body is 24 bytes.
    std::string t = text;
    t.resize(8, ' ');
    return Le(kind, 2) + Le(map, 2) + Le(id, 4) + Le(x, 4) + Le(y, 4) + t + name;
  }
  // Map frames of 20 ms until the lantern in slot 0 is gone; their count.
  int32_t FramesUntilGone() {
    int32_t frames = 0;
    // The frame limit ends the loop with a failing count if a lantern is never freed.
    while (lanterns.Slots[0] && frames < 100000) {
      At(FrameNow + 20);
      lanterns.UpdateAll(0, 0);
      ++frames;
    }
    return frames;
  }

  Tgk_GameSet settings;
  Tvy_AirLightManager lanterns;
};

TEST_F(SkyLanternsTest, TheMessageBodyPlacesALantern) {
  // One byte short of the 24 that the numbers and the text field need.
  EXPECT_FALSE(lanterns.ReadLanternMessage(std::string(23, '\0')));
  EXPECT_FALSE(lanterns.ReadLanternMessage(Body(40498, 1000, 99, INT32_MIN, 400, "", "")));
  // A place outside the range is refused on either axis, here y = 65536 and above x = INT32_MIN,
  // and no slot is taken.
  EXPECT_FALSE(lanterns.ReadLanternMessage(Body(40498, 1000, 99, 300, 65536, "", "")));
  EXPECT_EQ(lanterns.LiveCount(), 0);
  ASSERT_TRUE(lanterns.ReadLanternMessage(Body(40498, 1000, 99, 300, 400, "福", "  远客  ")));
  ASSERT_TRUE(lanterns.Slots[0]);
  const Tvy_AirLight& a = *lanterns.Slots[0];
  EXPECT_EQ(a.LanternSprite, 42005);
  EXPECT_EQ(a.MapNumber, 1000);
  EXPECT_EQ(a.MapX, 300);
  EXPECT_EQ(a.MapY, 400);
  EXPECT_EQ(a.Text, "福");
  EXPECT_EQ(a.Name, "远客") << "blanks trimmed";
  EXPECT_EQ(a.TextColour, 0xF800);
  EXPECT_EQ(a.NameColour, 0xFFE0);
  EXPECT_EQ(a.Lifetime, 50000u);
  // A known releaser's own name wins over the message's.
  Man(99).SetName("石磊");
  ASSERT_TRUE(lanterns.ReadLanternMessage(Body(40497, 1000, 99, 0, 0, "", "x")));
  EXPECT_EQ(lanterns.Slots[1]->Name, "石磊");
  EXPECT_EQ(lanterns.Slots[1]->LanternSprite, 42006);
  ASSERT_TRUE(lanterns.ReadLanternMessage(Body(12345, 1000, 5, 0, 0, "", "")));
  EXPECT_EQ(lanterns.Slots[2]->LanternSprite, 0) << "another kind keeps the default sprite";
}

TEST_F(SkyLanternsTest, ALanternRisesHoversAndRisesAgainWithItsGlow) {
  lanterns.Add("n", 40499, 1000, FrameNow, 500, 500, "t");
  Tvy_AirLight& a = *lanterns.Slots[0];
  struct Mark {
    int32_t frames;  // map frames so far
    int32_t height;
    int32_t glow;
    uint8_t phase;
  };
  // Counts across all calls of runTo, so the marks are frames since the release and not since the
  // mark before.
  int32_t done = 0;
  const auto runTo = [&](int32_t frames) {
    for (; done < frames; ++done) {
      At(FrameNow + 20);
      lanterns.UpdateAll(0, 0);
    }
  };
  // The lantern climbs 1 px per frame. The glow changes on reaching 150, and the hover begins at
  // 251, the first height above the limit of 250; from there to frame 600 the height stands still.
  const Mark marks[] = {{149, 149, 66002, 1}, {150, 150, 66003, 1}, {251, 251, 66003, 2}, {600, 251, 66003, 2}};
  for (const Mark& m : marks) {
    runTo(m.frames);
    EXPECT_EQ(a.Height, m.height) << m.frames;
    EXPECT_EQ(a.GlowSprite, m.glow) << m.frames;
    EXPECT_EQ(a.Phase, m.phase) << m.frames;
  }
  // The hover began at frame 251 and lasts more than 10 000 ms (500 frames).
  runTo(751);
  EXPECT_EQ(a.Phase, 2);
  // Frame 751 is exactly 10 000 ms after 251 and still hovers; 752 is 10 020 ms. This pass changes
  // only the phase, and the climb to 252 comes with the next one.
  runTo(752);
  EXPECT_EQ(a.Phase, 3);
  runTo(753);
  EXPECT_EQ(a.Height, 252);
  EXPECT_EQ(a.GlowSprite, 66004);
  EXPECT_EQ(a.LanternY, 500 - 252);
  EXPECT_EQ(a.BaseY, 500 + 90);
  EXPECT_EQ(a.LightY, a.LanternY - 70);
}

TEST_F(SkyLanternsTest, LanternsLiveFiftySecondsOnGroundMapsAndSixtyOnSceneMaps) {
  struct Case {
    int32_t sceneKind;
    bool lightLayer;
    int32_t frames;
  };
  // Gone in the first frame more than the lifetime after the message.
  const Case cases[] = {{0, true, 2501}, {1, true, 3001}, {8, true, 3001}, {0, false, 2501}};
  for (const Case& c : cases) {
    scene.SceneKind = c.sceneKind;
    settings.SpecialOptions[13] = c.lightLayer ? 1 : 0;
    lanterns.Add("n", 40497, 1000, FrameNow, 500, 500, "t");
    EXPECT_EQ(FramesUntilGone(), c.frames) << c.sceneKind << " " << c.lightLayer;
    EXPECT_EQ(lanterns.LiveCount(), 0);
  }
}

TEST_F(SkyLanternsTest, SlotsFillFromTheFirstEmptyAndAFullTableReplacesSlotZero) {
  for (int i = 0; i < Tvy_AirLightManager::Capacity; ++i) lanterns.Add("n", 40497, 1000, FrameNow, i, 0, "");
  // Count stops one below the capacity although all slots are taken, so LiveCount is the one to
  // ask for the number of lanterns.
  EXPECT_EQ(lanterns.Count, Tvy_AirLightManager::Capacity - 1);
  EXPECT_EQ(lanterns.LiveCount(), Tvy_AirLightManager::Capacity);
  lanterns.Add("last", 40497, 1000, FrameNow, 7, 7, "");
  EXPECT_EQ(lanterns.Slots[0]->Name, "last");
  EXPECT_EQ(lanterns.LiveCount(), Tvy_AirLightManager::Capacity);
  lanterns.Slots[5].reset();
  lanterns.Add("fifth", 40497, 1000, FrameNow, 7, 7, "");
  EXPECT_EQ(lanterns.Slots[5]->Name, "fifth");
}

TEST_F(SkyLanternsTest, TextsAreCentredByTheirLength) {
  // A name moves left by 3 px for each further byte, up to 10 bytes.
  EXPECT_EQ(Tvy_AirLight::NameLeft(400, 9) - Tvy_AirLight::NameLeft(400, 10), 3);
  EXPECT_EQ(Tvy_AirLight::NameLeft(400, 14), Tvy_AirLight::NameLeft(400, 10)) << "clamped to 10";
  // The text starts 6 px left of the centre and 3 px more per byte: 400 - 6 - 8 * 3 = 370, and 394
  // for an empty text.
  EXPECT_EQ(Tvy_AirLight::TextLeft(400, 8), 370);
  EXPECT_EQ(Tvy_AirLight::TextLeft(400, 0), 394);
}

}  // namespace
