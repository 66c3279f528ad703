// The steps of the input routing that the window manager asks of the game
// (SceneInput): which of them a key, press, release, move or double click
// reaches, in which order, and what ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/game_hooks.h"
#include "ui_fixture.h"

namespace {

// A world object under the mouse: drawn as a hover-test rectangle.
class WorldThing : public HoverObject {};

// Records every step the routing asks of the game; the answers are set by
// each case.
class RecordingSceneInput : public Tgk_SceneInput {
 public:
  std::vector<std::string> calls;
  bool panelTakes = false, sceneKeyEnds = false, firstPressEnds = false, objectTakes = true, releaseEnds = false;
  bool PanelKey(uint16_t&, uint8_t) override { return Note("panel"), panelTakes; }
  bool SceneKey(uint16_t&, uint8_t) override { return Note("scenekey"), sceneKeyEnds; }
  bool ArrowKey(uint16_t, uint8_t) override { return Note("arrow"), true; }
  bool SceneFirstPress(uint8_t, uint8_t, int32_t, int32_t) override { return Note("first"), firstPressEnds; }
  void PressSeen() override { Note("seen"); }
  bool WorkPress(uint8_t, uint8_t, int32_t, int32_t) override { return Note("work"), false; }
  bool ObjectPress(HoverObject*, uint8_t, int32_t, int32_t) override { return Note("object"), objectTakes; }
  void WorldPress(uint8_t, int32_t x, int32_t y) override { Note("world " + std::to_string(x) + "," + std::to_string(y)); }
  bool ObjectRightPress(HoverObject*, uint8_t, int32_t, int32_t) override { return Note("robject"), true; }
  void LastPress(uint8_t b, uint8_t, int32_t, int32_t, bool hovered, bool) override {
    Note("last " + std::to_string(b) + (hovered ? " hovered" : ""));
  }
  bool SceneRelease(uint8_t, uint8_t, int32_t, int32_t) override { return Note("release"), releaseEnds; }
  void LastRelease(uint8_t b, uint8_t, int32_t, int32_t) override { Note("lastrelease " + std::to_string(b)); }
  void LastMove(uint8_t, int32_t, int32_t) override { Note("move"); }
  void LastDblClick(HoverObject* o) override { Note(o != nullptr ? "dbl object" : "dbl"); }
  void Note(const std::string& s) { calls.push_back(s); }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }
};

using Calls = std::vector<std::string>;

class SceneRoutingTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    saved_ = SceneInput;
    SceneInput = &rec;
    window = AddForm(0, 0, 200, 100, "window");
  }
  void TearDown() override {
    SceneInput = saved_;
    UiFixture::TearDown();
  }
  // Presses at a point after a frame that found the hover; the world thing
  // is hovered when asked.
  void Press(uint8_t button, int32_t x, int32_t y, bool onThing = false) {
    Point(x, y);
    rec.Take();
    if (onThing) M().SetHover(&thing);
    M().MouseDown(button, 0, x, y);
  }
  RecordingSceneInput rec;
  WorldThing thing;
  TestForm* window = nullptr;

 private:
  Tgk_SceneInput* saved_ = nullptr;
};

TEST_F(SceneRoutingTest, PressesReachTheWorldOnlyWhereNoWindowTakesThem) {
  struct Case {
    const char* what;
    uint8_t button;
    int32_t x, y;
    bool onThing, objectTakes, modal;
    Calls expected;
  };
  const std::vector<Case> cases = {
      {"left on the ground", 0, 400, 300, false, true, false, {"first", "seen", "work", "world 400,300", "last 0"}},
      {"left on a world object", 0, 400, 300, true, true, false, {"first", "seen", "work", "object", "last 0 hovered"}},
      {"left on an object the game does not take", 0, 400, 300, true, false, false,
       {"first", "seen", "work", "object", "world 400,300", "last 0 hovered"}},
      {"left on a window", 0, 50, 50, false, true, false, {"first", "seen", "work", "last 0 hovered"}},
      {"left on the ground under a modal window", 0, 400, 300, false, true, true, {"first", "seen", "work", "last 0"}},
      {"right on a world object", 1, 400, 300, true, true, false, {"first", "seen", "work", "robject", "last 1 hovered"}},
      {"right on the ground", 1, 400, 300, false, true, false, {"first", "seen", "work", "last 1"}},
      {"middle", 2, 400, 300, false, true, false, {"first", "seen"}},
  };
  for (const Case& c : cases) {
    rec.objectTakes = c.objectTakes;
    if (c.modal) M().SetModal(true, window);
    Press(c.button, c.x, c.y, c.onThing);
    EXPECT_EQ(rec.Take(), c.expected) << c.what;
    M().MouseUp(c.button, 0, c.x, c.y);
    M().SetModal(false, nullptr);
    M().SetFocus(nullptr);
    M().InputFlags = 0;
    rec.Take();
  }
}

TEST_F(SceneRoutingTest, AScenesOwnPressHandlerEndsThePressBeforeEveryWindow) {
  rec.firstPressEnds = true;
  Press(0, 50, 50);
  EXPECT_EQ(rec.Take(), Calls{"first"});
  EXPECT_EQ(window->presses, 0);
  EXPECT_EQ(M().Focus, nullptr);
}

TEST_F(SceneRoutingTest, AHeldWorldObjectIsPutDownByTheRelease) {
  struct Held : HoverObject {
    int released = 0;
    void ReleaseHeld() override { ++released; }
  } held;
  Press(0, 400, 300, true);
  GameCursor->Holding = 1;
  GameCursor->HeldWorldObject = 1;
  GameCursor->HeldObject = &held;
  rec.Take();
  M().MouseUp(0, 0, 500, 310);
  EXPECT_EQ(held.released, 1);
  EXPECT_EQ(rec.Take(), Calls{"release"}) << "the release ends at the object";
  GameCursor->HeldObject = nullptr;
  GameCursor->Holding = 0;
  // With nothing held and nothing hovered the scene gets the release.
  MoveTo(600, 500);
  Frame();
  rec.Take();
  M().MouseUp(0, 0, 600, 500);
  EXPECT_EQ(rec.Take(), (Calls{"release", "lastrelease 0"}));
}

TEST_F(SceneRoutingTest, KeysPassThePanelAndTheSceneInTheirOrder) {
  uint16_t key = 65;
  M().KeyDown(key, 0);
  EXPECT_EQ(rec.Take(), (Calls{"panel", "scenekey"}));
  rec.panelTakes = true;
  M().KeyDown(key, 0);
  EXPECT_EQ(rec.Take(), Calls{"panel"});
  rec.panelTakes = false;
  // An arrow with no text box focused scrolls; with Ctrl it is the bar's.
  key = 37;
  M().KeyDown(key, 0);
  EXPECT_EQ(rec.Take(), (Calls{"panel", "scenekey", "arrow"}));
  M().KeyDown(key, 4);
  EXPECT_EQ(rec.Take(), (Calls{"panel", "scenekey"}));
}

TEST_F(SceneRoutingTest, TheNextKeyOnlyClosesTheBigMap) {
  TestForm* bigMap = AddForm(100, 100, 300, 300, "bigmap");
  M().BigMapWindow = bigMap;
  M().BigMapOpen = 1;
  uint16_t key = 65;
  M().KeyDown(key, 0);
  EXPECT_EQ(rec.Take(), Calls{});
  EXPECT_EQ(M().BigMapOpen, 0);
  Frame();
  EXPECT_EQ(bigMap->Visible, 0);
  // A press on the open show map closes it too, and nothing else sees it.
  bigMap->SetVisible(true);
  M().ShowMapWindow = bigMap;
  M().ShowMapOpen = 1;
  Press(0, 150, 150);
  EXPECT_EQ(M().ShowMapOpen, 0);
  EXPECT_EQ(rec.Take(), (Calls{"first", "seen", "work"}));
  // A press on the scene map that the big map handed over to closes the big
  // map as well.
  M().ShowMapWindow = nullptr;
  TestForm* sceneMap = AddForm(450, 450, 100, 100, "scenemap");
  M().SceneMapWindow = sceneMap;
  bigMap->SetVisible(true);
  M().BigMapOpen = 1;
  Press(0, 480, 480);
  EXPECT_EQ(M().BigMapOpen, 0);
  EXPECT_EQ(rec.Take(), (Calls{"first", "seen", "work"}));
  Frame();
  EXPECT_EQ(bigMap->Visible, 0);
}

TEST_F(SceneRoutingTest, MovesAndDoubleClicksReachTheSceneAfterTheWindows) {
  MoveTo(300, 300);
  EXPECT_EQ(rec.Take(), Calls{"move"});
  Point(400, 300);
  M().SetHover(&thing);
  M().DblClick();
  EXPECT_EQ(rec.Take(), (Calls{"move", "dbl object"}));
}

}  // namespace
