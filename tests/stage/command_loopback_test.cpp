// The command bar's PK and the composing window end to end over loopback:
// a Ctrl-press on another character after the PK command and the answer to
// the PK question reach the test server as an attack; the demo's medicine
// bowl lists the demo recipes and a compose reaches the server as a
// compose of the recipe's number, which the demo server answers with the
// product.
#include <gtest/gtest.h>

#include "battle/bx.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "demo_compose.h"
#include "demo_events.h"
#include "demo_items.h"
#include "recipe_file.h"
#include "res/hover_slot.h"
#include "res/item_table.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "windows/compose_window_form.h"
#include "windows/gk_noteform.h"
#include "windows/gk_commandform.h"
#include "windows/tev_comchooseform1.h"
#include "windows/tev_comchooseform2.h"
#include "windows/tev_compos.h"
#include "world/gk_scenectrl.h"

namespace {

// The game's cursor and question box where the stage made none.
class CommandLoopbackTest : public SceneLoopbackTest {
 protected:
  CommandLoopbackTest() {
    savedCursor = GameCursor;
    savedBox = SharedConfirmBox;
  }
  ~CommandLoopbackTest() override {
    // The composing window is a program-wide one: a test that stops early
    // must not leave it shown for the tests after it.
    ComposeWindow() = TTev_ComChooseForm2{};
    GameCursor = savedCursor;
    SharedConfirmBox = savedBox;
    if (BattleScreen == &screen) BattleScreen = nullptr;
    for (size_t i = 0; i < 3; ++i) {
      ItemTable[kSlots[i]] = savedRecords[i];
      ItemIdIndex[kMaterials[i]] = savedIndex[i];
    }
  }
  void Provide() {
    if (GameCursor == nullptr) GameCursor = &cursor;
    if (SharedConfirmBox == nullptr) SharedConfirmBox = &box;
    if (BattleScreen == nullptr) BattleScreen = &screen;
  }
  // The two materials of the salve as raw materials (page 4).
  void MaterialRecords() {
    for (size_t i = 0; i < 3; ++i) {
      savedRecords[i] = ItemTable[kSlots[i]];
      savedIndex[i] = ItemIdIndex[kMaterials[i]];
      ItemTable[kSlots[i]].SetId(kMaterials[i]);
      ItemTable[kSlots[i]].SetKind(34);
      ItemIdIndex[kMaterials[i]] = kSlots[i];
    }
  }
  static constexpr uint16_t kSlots[3] = {29980, 29981, 29982};
  static constexpr uint16_t kMaterials[3] = {34901, 34902, 34903};
  ItemRecord savedRecords[3];
  uint16_t savedIndex[3] = {};
  Tgk_Cursor cursor;
  Tgk_OKCancelForm box;
  TBX screen;
  Tgk_Cursor* savedCursor = nullptr;
  Tgk_OKCancelForm* savedBox = nullptr;
};

TEST_F(CommandLoopbackTest, PkOnACharacterReachesTheServerAsAnAttack) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  TakeTypes();
  Provide();
  ASSERT_NE(CommandBar, nullptr);
  ASSERT_NE(BattleScreen, nullptr);
  Tgk_Man* target = MapCharacters->GetByIndex(MapCharacters->AddMan(5005));
  ASSERT_NE(target, nullptr);
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  target->MapNumber = own.MapNumber;
  target->X = own.X;
  target->Y = own.Y;

  CommandBar->ExecuteCommand(2000);
  ASSERT_EQ(GameCursor->Mode, 10);
  GameHover.hovered = target;
  GameCursor->FireClickAction(0, 4, 0, 0);  // with Ctrl held
  GameHover.hovered = nullptr;
  for (const auto& n : MessageLog->Notices) ADD_FAILURE() << "notice: " << n.Text;
  ASSERT_EQ(SharedConfirmBox->AnswerTag, 5005) << target->GetTargetId() << " " << GameCursor->Mode;
  SharedConfirmBox->OkClick();
  std::string attack;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (r->type == 48) attack = r->message;
    return !attack.empty();
  }));
  EXPECT_EQ(static_cast<uint8_t>(attack[1]), 5005 & 0xFF);
  EXPECT_EQ(testserver::DemoEventRequestLine(attack).rfind("attack (48): kind 1 ", 0), 0u)
      << testserver::DemoEventRequestLine(attack);
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(CommandLoopbackTest, TheMedicineBowlComposesADemoRecipe) {
  databuilder::WriteDemoRecipes(data.path());
  // The recipe table is read once, at its first use: a table an earlier
  // case of this program read from its own folder would hide these recipes.
  FreeComposeTable();
  MaterialRecords();
  Enter();
  TakeTypes();
  Provide();
  for (uint16_t m : {34901, 34902}) OwnRole->AppendItem(4, m, 0, 0);
  OwnRole->Spirit = OwnRole->SpiritMax = 200;
  OpenComposing(2, databuilder::DemoBowlItem, databuilder::DemoBowlItem);
  TTev_ComChooseForm2& w = ComposeWindow();
  ASSERT_EQ(w.ProductIds, (std::vector<uint16_t>{databuilder::DemoSalveItem, databuilder::DemoPowderItem, 28065}));
  EXPECT_TRUE(w.Visible);
  w.SelectRow(0);
  w.ComposeClick();
  for (const auto& n : MessageLog->Notices) ADD_FAILURE() << "notice: " << n.Text;
  std::string compose;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (r->type == 27) compose = r->message;
    return !compose.empty();
  }));
  EXPECT_EQ(testserver::DemoCommandRequestLine(compose), "demo: compose (27): recipe 1, product 28063");
  EXPECT_FALSE(w.Visible) << "a plain compose closes the window";
  EXPECT_TRUE(server.FrameErrors().empty());
  ComposeWindow() = TTev_ComChooseForm2{};
}

}  // namespace
