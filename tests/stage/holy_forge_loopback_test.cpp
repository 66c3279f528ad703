// The altar, the holy beast and the skill eraser over loopback against the
// demo server: the altar door takes the player onto map 9606 with the
// tortoise statue; the forge menu opens the beast's window, the feeding
// sends 0x9B 0x22 with the food and its count and the server's answer
// raises the feed value and the bar; the way back lands on map 1000. The
// skill eraser's window deletes ten levels of a life skill.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "demo_districts.h"
#include "building_files.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "demo_holy_forge.h"
#include "demo_holy_forge_answers.h"
#include "demo_life_skills.h"
#include "demo_events.h"
#include "demo_org_party.h"
#include "event_files.h"
#include "features/growth/dov_holygrowitem.h"
#include "features/growth/dov_zonecompound_pop.h"
#include "features/housing/npc_modules.h"
#include "features/housing/placed_use.h"
#include "features/housing/tev_kbuildingnpc.h"
#include "features/housing/tev_kdraw.h"
#include "features/orgs/gk_orgmanager.h"
#include "ui/gk_menuhandler.h"
#include "features/pets/dov_newholy.h"
#include "res/item_table.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_editor.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_deleteroleform.h"
#include "windows/vrn_delskillform.h"
#include "world/map/tev_objarray.h"

namespace {

// The demo map the service of this test stands on (the village or one of
// its districts).
uint16_t HolyForgeServiceMap() { return databuilder::DemoMapOfSlot(databuilder::kDemoAltarDoorSlot); }

class HolyForgeLoopbackTest : public SceneLoopbackTest {
 protected:
  static constexpr uint16_t kFirstIndex = 29801;
  HolyForgeLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    databuilder::WriteBuildingFiles(data.path());
    SharedTextPrompt = &prompt;
    std::vector<ItemRecord> demo;
    databuilder::AddHolyForgeItems(demo);
    for (size_t i = 0; i < demo.size(); ++i) {
      const auto index = static_cast<uint16_t>(kFirstIndex + i);
      saved.push_back(ItemTable[index]);
      ItemTable[index] = demo[i];
      ItemIdIndex[demo[i].Id()] = index;
    }
  }
  ~HolyForgeLoopbackTest() override {
    if (HolyFeedingWindow != nullptr) HolyFeedingWindow->Close();
    if (HolyBeastWindow != nullptr) HolyBeastWindow->Close();
    if (ForgeMenu != nullptr) ForgeMenu->Close();
    if (ConfirmWindow != nullptr) {
      if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(ConfirmWindow);
      delete ConfirmWindow;
      ConfirmWindow = nullptr;
    }
    if (DeleteSkillWindow != nullptr) DeleteSkillWindow->CloseWindow();
    SharedTextPrompt = nullptr;
    for (size_t i = 0; i < saved.size(); ++i) {
      ItemIdIndex[ItemTable[kFirstIndex + i].Id()] = 0;
      ItemTable[kFirstIndex + i] = saved[i];
    }
  }
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) {
        sent.push_back(r->message);
        if (!testserver::DemoAnswerHolyForge(server, r->message, state)) testserver::DemoAnswerEventReport(server, r->message);
      }
      return pred();
    });
  }
  bool Sent(const std::string& m) const { return std::find(sent.begin(), sent.end(), m) != sent.end(); }
  bool SentType(uint8_t type) const {
    return std::any_of(sent.begin(), sent.end(), [type](const std::string& m) { return static_cast<uint8_t>(m[0]) == type; });
  }
  // The player of 演武堂 (its leader) on map 1000.
  void EnterVillage() {
    Enter();
    server.Send(8, SceneChange(HolyForgeServiceMap(), 480, 480, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == HolyForgeServiceMap(); }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    server.Send(68, testserver::DemoOrgRecordPayload(kOwnId));
    OwnRole->SetOrganisationId(12);
    ASSERT_TRUE(RunUntil([] { return OrgTable->Find(12) != nullptr; }));
    if (Tgk_Player* p = PlayerRoster->GetById(kOwnId)) p->OrgId = 12;
    TakeTypes();
  }
  void Step(int32_t slot) {
    TTev_Context c;
    c.Slot = slot;
    MapObjects->Events.Happen(slot, c);
  }
  Tgk_TextInputForm prompt;
  std::vector<ItemRecord> saved;
  std::vector<std::string> sent;
  testserver::DemoHolyForgeState state;
};

TEST_F(HolyForgeLoopbackTest, TheAltarsForgeOpensTheBeastWhichIsFedAndTheWayBackLeadsHome) {
  EnterVillage();
  ASSERT_EQ(MapObjects->Slots[databuilder::kDemoAltarDoorSlot].Name, "圣兽坛");
  Step(databuilder::kDemoAltarDoorSlot);
  ASSERT_TRUE(Serve([] { return GameScene->MapNumber == databuilder::kDemoAltarMap; }));
  ASSERT_TRUE(Serve([] { return GameStage->HolyBeastTable[1].Line == databuilder::kDemoBeastLine; }));
  EXPECT_EQ(GameStage->HolyBeastTable[1].Level, databuilder::kDemoBeastLevel);
  EXPECT_EQ(GameStage->HolyBeastTable[1].SpriteId, databuilder::kDemoBeastSprite);
  // The statue stands in the altar's layout slot, once: the map's own, the
  // server's layout adds none; the arrival cell is free.
  const auto statues = [] {
    const auto& slot = HqObjects->HqSlots[static_cast<size_t>(TTev_KBuildingNPC::SlotOfMap(databuilder::kDemoAltarMap))];
    std::vector<std::pair<int32_t, int32_t>> at;
    for (const PlacedObject& o : slot)
      if (o.Key == databuilder::kAltarStatueKey) at.emplace_back(o.AnchorA, o.AnchorB);
    return at;
  };
  ASSERT_TRUE(Serve([&] { return !statues().empty(); }));
  EXPECT_EQ(statues(), (std::vector<std::pair<int32_t, int32_t>>{{databuilder::kAltarStatueA, databuilder::kAltarStatueB}}));
  EXPECT_FALSE(HqLayout->IsBlockedAt(MapCharacters->OwnCharacter().X, MapCharacters->OwnCharacter().Y));

  // The statue's click opens the forge menu; 圣兽养成 asks for the beast's
  // state and opens its window.
  TTev_NPCModule statue;
  statue.Key = databuilder::kAltarStatueKey;
  ClickHqObject(statue);
  ASSERT_NE(ForgeMenu, nullptr);
  Tdov_ZoneCompound_Pop::RunOption(ForgeMenu, 3);
  ASSERT_NE(HolyBeastWindow, nullptr);
  EXPECT_EQ(HolyBeastWindow->Line, databuilder::kDemoBeastLine);
  ASSERT_TRUE(Serve([&] { return Sent(std::string("\x9B\x21", 2)); }));

  // Feeding: two of the three pieces of food.
  for (int i = 0; i < databuilder::kDemoBeastFoodCarried; ++i) ASSERT_EQ(OwnRole->AddItem(databuilder::kDemoBeastFood, 0, 1, 0), 1);
  HolyBeastWindow->MouseDown(0, 410, 410);
  ASSERT_NE(HolyFeedingWindow, nullptr);
  EXPECT_TRUE(HolyFeedingWindow->IsFeedItem(databuilder::kDemoBeastFood));
  HolyFeedingWindow->ItemClick(databuilder::kDemoBeastFood, 0);
  ASSERT_TRUE(SharedTextPrompt->NumberCallback);
  SharedTextPrompt->NumberCallback(SharedTextPrompt->Context, true, 2);
  const int32_t fed = 2 * databuilder::kDemoFeedPerFood;
  ASSERT_TRUE(Serve([fed] { return GameStage->HolyBeastTable[1].FeedValue == fed; }));
  EXPECT_TRUE(Sent(std::string("\x9B\x22", 2) + Tgk_MsgSender::WordToBytes(databuilder::kDemoBeastFood) +
                   Tgk_MsgSender::WordToBytes(2)));
  EXPECT_TRUE(Serve([] { return OwnRole->CountItem(databuilder::kDemoBeastFood) == 1; })) << "the food is taken";
  Tdov_NewHoly again(1);
  EXPECT_EQ(again.BarWidth(), 2 * (fed / 13));

  // The way back.
  Step(0);
  ASSERT_TRUE(Serve([] { return GameScene->MapNumber == HolyForgeServiceMap(); }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(HolyForgeLoopbackTest, TheEraserDeletesTenLevelsOfALifeSkill) {
  EnterVillage();
  OwnRole->CommonSkills[2] = CommonSkillEntry{testserver::DemoLifeSkillLevels[2], 0};
  Step(databuilder::kDemoEraserSlot);
  ASSERT_TRUE(RunUntil([] { return DeleteSkillWindow != nullptr; }));
  VRN_DelSKillForm& w = *DeleteSkillWindow;
  const WidgetPoint p = w.List->ScreenPos();
  w.List->MouseDown(1, p.x + 40, p.y + 12 + 15 * 2);
  ASSERT_NE(SkillLevelPicker, nullptr);
  SkillLevelPicker->MouseDown(1, SkillLevelPicker->Left + 20, SkillLevelPicker->Top + 47);
  w.Confirm();
  ASSERT_NE(ConfirmWindow, nullptr);
  ConfirmWindow->Password->SetText("pass12");
  ConfirmWindow->DarkCode->SetText("dark12");
  // Without a window manager the confirmation frees itself nowhere.
  Tgk_DeleteRoleForm* confirm = ConfirmWindow;
  ConfirmWindow->ConfirmClick();
  if (GameMenuHandler == nullptr) delete confirm;
  const uint8_t left = static_cast<uint8_t>(testserver::DemoLifeSkillLevels[2] - 10);
  ASSERT_TRUE(Serve([left] { return OwnRole->CommonSkills[2].Level == left; }));
  EXPECT_TRUE(SentType(106));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
