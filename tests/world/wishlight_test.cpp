// The wishing lights of map 2808: the server's messages that fill, grant and
// reset them, the press on a light, the wish windows and the draw-list test.
#include <gtest/gtest.h>

#include "chars/gk_player.h"
#include "scene_fixture.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_memo.h"
#include "world/map/gk_mapctrl.h"
#include "world/overlays/qel_wishlight.h"

namespace {

std::string WishIdBytes(int32_t id) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(id) >> (8 * i)) & 0xFF));
  return s;
}

class WishLightTest : public SceneTest {
 protected:
  WishLightTest() {
    GameMenuHandler = &menu;
    Own().Id = 5000;
    GameScene->MapNumber = kWishLightMap;
  }
  ~WishLightTest() override {
    FreeWishLights();
    GameMenuHandler = nullptr;
  }
  void Send188(uint8_t sub, const std::string& body) {
    stage.HandleEstateMessage(std::string(1, static_cast<char>(sub)) + body);
  }
  static std::string Record(int32_t id, uint8_t light, const std::string& text) {
    return WishIdBytes(id) + std::string(1, static_cast<char>(light)) + std::string(1, static_cast<char>(text.size())) + text;
  }
  std::string LastNotice() const { return log.Notices.empty() ? std::string() : log.Notices.back().Text; }
  Tgk_MenuHandler menu;
};

TEST_F(WishLightTest, ServerMessagesMakeFillAndResetTheLights) {
  Send188(74, WishIdBytes(9) + std::string(1, 3) + "早日康复");
  EXPECT_EQ(WishLights, nullptr) << "no lights before the server makes them";
  Send188(77, std::string(1, 1));
  ASSERT_NE(WishLights, nullptr);
  Tqel_WhishLightHandler* first = WishLights;
  EXPECT_EQ(WishLights->Light(36)->X, 1582);
  EXPECT_EQ(WishLights->Light(36)->Y, 656);
  EXPECT_EQ(WishLights->Light(0), nullptr);

  // A wisher not in the roster; then the own character's wish.
  Send188(74, WishIdBytes(9) + std::string(1, 3) + "早日康复");
  EXPECT_EQ(WishLights->Light(3)->Wisher, "不在线上");
  EXPECT_EQ(WishLights->Light(3)->Wish, "早日康复");
  EXPECT_EQ(WishLights->Light(3)->HasWish, 1);
  EXPECT_EQ(WishLights->WishedToday, 0);
  Send188(74, WishIdBytes(5000) + std::string(1, 4) + "x");
  EXPECT_EQ(WishLights->WishedToday, 1);
  // Numbers outside 1..36 name no light.
  Send188(74, WishIdBytes(9) + std::string(1, 37) + "y");
  Send188(74, WishIdBytes(9) + std::string(1, 0) + "y");
  int withWish = 0;
  for (int n = 1; n <= 36; ++n) withWish += WishLights->Light(n)->HasWish;
  EXPECT_EQ(withWish, 2);

  // Another player's text is kept without markup runs or broken characters.
  Send188(74, WishIdBytes(9) + std::string(1, 5) + "[[[FontColor=Red]]]平安\x81");
  EXPECT_EQ(WishLights->Light(5)->Wish, "平安");
  WishLights->Light(5)->HasWish = 0;

  // Several: the record with light 40 ends the message, the two before stay.
  Send188(75, Record(9, 10, "aa") + Record(9, 11, "bbb") + Record(9, 40, "c") + Record(9, 12, "d"));
  EXPECT_EQ(WishLights->Light(10)->Wish, "aa");
  EXPECT_EQ(WishLights->Light(11)->Wish, "bbb");
  EXPECT_EQ(WishLights->Light(12)->HasWish, 0);
  // A text shorter than its length takes what is there; a cut record throws.
  Send188(75, WishIdBytes(9) + std::string(1, 13) + std::string(1, 9) + "ab");
  EXPECT_EQ(WishLights->Light(13)->Wish, "ab");
  EXPECT_THROW(Send188(75, WishIdBytes(9) + std::string(1, 14)), RangeError);

  // Code 1 again changes nothing; code 2 is the riddle lanterns'; others reset.
  Send188(77, std::string(1, 1));
  Send188(77, std::string(1, 2));
  EXPECT_EQ(WishLights, first);
  EXPECT_EQ(WishLights->Light(3)->HasWish, 1);
  Send188(77, std::string(1, 0));
  ASSERT_NE(WishLights, nullptr);
  EXPECT_EQ(WishLights->Light(3)->HasWish, 0);
  EXPECT_EQ(WishLights->WishedToday, 0);
}

// A reset closes an open editor: with a window manager it is queued to go
// at the next frame, with none it goes at once (nothing else holds it).
TEST_F(WishLightTest, ResetWithTheEditorOpenFreesIt) {
  for (const bool withManager : {true, false}) {
    SCOPED_TRACE(withManager);
    GameMenuHandler = withManager ? &menu : nullptr;
    Send188(77, std::string(1, 1));
    Send188(76, std::string(1, 5));
    ASSERT_NE(WishEditor, nullptr);
    Send188(77, std::string(1, 0));
    EXPECT_EQ(WishEditor, nullptr);
    if (withManager) menu.ApplyDeferred();
    FreeWishLights();
  }
  GameMenuHandler = &menu;
}

TEST_F(WishLightTest, PressOnALightReadsAsksOrRefuses) {
  Send188(77, std::string(1, 1));
  Drain();
  WishLights->Light(5)->Click();
  auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x9e\x3f\x05", 3));

  Send188(74, WishIdBytes(5000) + std::string(1, 6) + "平安");
  WishLights->Light(5)->Click();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(LastNotice(), "你今天许过愿了");

  WishLights->Light(6)->Click();
  ASSERT_NE(WishReader, nullptr);
  EXPECT_EQ(WishReader->LightNumber, 6);
  EXPECT_EQ(menu.ModalForm, WishReader);
  WishReader->MouseDown(0, 300, 200);
  EXPECT_EQ(WishReader, nullptr);
  EXPECT_EQ(menu.ModalActive, 0);
  menu.ApplyDeferred();
}

TEST_F(WishLightTest, GrantOpensTheEditorWhoseTextGoesOutAfterTheLightNumber) {
  Send188(77, std::string(1, 1));
  Send188(76, std::string(1, 8));
  ASSERT_NE(WishEditor, nullptr);
  EXPECT_EQ(WishLights->ChosenLight, 8);
  EXPECT_EQ(menu.ModalForm, WishEditor);
  EXPECT_EQ(menu.Focus, WishEditor->Memo);

  // Only empty lines: nothing goes out, the window stays.
  WishEditor->Memo->Lines = {"", ""};
  WishEditor->Memo->CurrentText.clear();
  Drain();
  WishEditor->Send();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(LastNotice(), "你还没许愿啊");
  ASSERT_NE(WishEditor, nullptr);

  // 100 bytes of wish in four lines: 102 bytes after the type.
  const std::string wish(100, 'w');
  WishEditor->Memo->Lines = {wish.substr(0, 30), wish.substr(30, 30), wish.substr(60, 30), wish.substr(90)};
  WishEditor->Memo->LineIndex = 3;
  WishEditor->Memo->CurrentText = wish.substr(90);
  WishEditor->Send();
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 103u);
  EXPECT_EQ(sent[0].substr(0, 3), std::string("\x9e\x3e\x08", 3));
  EXPECT_EQ(sent[0].substr(3), wish);
  EXPECT_EQ(WishEditor, nullptr);
  menu.ApplyDeferred();
}

TEST_F(WishLightTest, OnlyLightsInsideTheViewOfMap2808GoIntoTheDrawList) {
  Send188(77, std::string(1, 1));
  auto listed = [](int32_t number) {
    for (int32_t i = 0; i < MapView->DrawCount; ++i)
      if (MapView->DrawList[static_cast<size_t>(i)].Object == WishLights->Light(number)) return true;
    return false;
  };
  const struct {
    int32_t map, left, top;
    bool light36;
  } cases[] = {
      {2808, 1677, 400, true},   // left edge at most 1677
      {2808, 1678, 400, false},
      {2808, 687, 400, true},    // right edge (left + 800) at least 1487
      {2808, 686, 400, false},
      {2807, 1500, 400, false},  // another map: no light at all
  };
  for (const auto& c : cases) {
    GameScene->MapNumber = c.map;
    MapView->ClearDrawList();
    WishLights->AddToDrawList(c.left, c.top);
    EXPECT_EQ(listed(36), c.light36) << c.map << " " << c.left;
    if (c.map != kWishLightMap) { EXPECT_EQ(MapView->DrawCount, 0); }
  }
}

}  // namespace
