// NPC services: the money thresholds and refusals of the pet, divorce,
// lottery-word, organisation and mercenary services, and the raw requests
// of the services that only send.
#include <gtest/gtest.h>

#include "chars/gk_player.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "chars/gk_horse.h"
#include "chars/gk_role.h"
#include "chars/vy_pet.h"
#include "world/map/event_scene_fixture.h"
#include "world/npc_services.h"

namespace {

std::string Raw(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(static_cast<uint8_t>(v));
  return s;
}

class ServiceCasesTest : public EventSceneTest {
 protected:
  ServiceCasesTest() {
    savedBattle = BattleScreen;
    BattleScreen = &battle;
    Own().Id = 5000;
    PlayerRoster->AddPlayer(5000);
    Own().MapNumber = 1000;
    GameScene->MapNumber = 1000;
    OpenServiceWindow = [this](const std::string& w, int32_t a, int32_t b) {
      windows.push_back(w + "/" + std::to_string(a) + "/" + std::to_string(b));
    };
    Drain();
  }
  ~ServiceCasesTest() override {
    OpenServiceWindow = nullptr;
    BattleScreen = savedBattle;
  }
  int Run(uint8_t kind, int32_t code, int32_t arg = 0) {
    GameScene->ClearEffectQueue();
    TTev_Effect* e = GameScene->AddEffect(At(1));
    e->Type = kind;
    e->Code = code;
    e->Arg = arg;
    TTev_Effect* marker = GameScene->AddEffect(At(1));
    marker->Type = 14;
    GameScene->RunEffect();
    const int ended = 2 - GameScene->EffectCount();
    GameScene->ClearEffectQueue();
    return ended;
  }
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const NoticeEntry& n : log.Notices) texts.push_back(n.Text);
    log.Notices.clear();
    return texts;
  }
  void FollowingPet() {
    OwnRole->Pets[0].Used = 1;
    OwnRole->Pets[0].Kind = 52001;
    OwnRole->PetSelector = 1;
    Own().ShowPet(52001, "");
  }

  TBX battle;
  TBX* savedBattle = nullptr;
  std::vector<std::string> windows;
};

constexpr const char* kNoPet = "目前无Q宝跟随,无法使用此指令";
constexpr const char* kShort = "银两不足,无法使用此功能";
constexpr const char* kUnfit = "Q宝成长值不足或修行学费不足也有可能太疲劳或情绪不好 无法修行";

// The pet services at their money and value edges: one below the limit is
// refused with its notice and sends nothing; at the limit something is sent
// (or the window opens) and no notice shows.
TEST_F(ServiceCasesTest, PetServicesAtTheirLimits) {
  struct Case {
    const char* name;
    int32_t service;
    bool pet;
    uint32_t money;
    std::function<void(Tgk_Role&)> set;
    const char* notice;  // null: accepted
  };
  const auto fit = [](int32_t growth, uint8_t condition, uint8_t fatigue) {
    return [=](Tgk_Role& r) {
      r.SetPetGrowth(growth);
      r.SetPetCondition(condition);
      r.SetPetFatigue(fatigue);
    };
  };
  const auto none = [](Tgk_Role&) {};
  const std::vector<Case> cases = {
      {"deposit no pet", 42, false, 5000, none, kNoPet},
      {"deposit 999", 42, true, 999, none, kShort},
      {"deposit 1000", 42, true, 1000, none, nullptr},
      {"deposit pet money", 42, true, 5000, [](Tgk_Role& r) { r.SetPetMoney(1); },
       "目前Q宝还有金钱或物品,无法寄养"},
      {"heal no pet", 45, false, 5000, none, kNoPet},
      {"heal 499", 45, true, 499, none, kShort},
      {"heal 500", 45, true, 500, none, nullptr},
      {"rest no pet", 46, false, 5000, none, kNoPet},
      {"rest 99", 46, true, 99, none, kShort},
      {"rest 100", 46, true, 100, none, nullptr},
      {"profession owl", 79, true, 40000,
       [&](Tgk_Role& r) {
         fit(40000, 60, 0)(r);
         r.Pets[0].Kind = 52009;
       },
       "猫头鹰和蝙蝠不能开发职业技能"},
      {"profession growth 29999", 79, true, 40000, fit(29999, 60, 0), kUnfit},
      {"profession money 29999", 79, true, 29999, fit(40000, 60, 0), kUnfit},
      {"profession condition 49", 79, true, 40000, fit(40000, 49, 0), kUnfit},
      {"profession fatigue 200", 79, true, 40000, fit(40000, 60, 200), kUnfit},
      {"profession at the limits", 79, true, 30000, fit(30000, 50, 199), nullptr},
      {"skill choice no pet", 80, false, 5000, none, kNoPet},
      {"skill choice growth 4999", 80, true, 5000, fit(4999, 60, 0), kUnfit},
      {"skill choice money 2999", 80, true, 2999, fit(6000, 60, 0), kUnfit},
      {"skill choice condition 49", 80, true, 5000, fit(6000, 49, 0), kUnfit},
      {"skill choice fatigue 200", 80, true, 5000, fit(6000, 60, 200), kUnfit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& p : OwnRole->Pets) p = Tgk_Role::PetRecord{};
    OwnRole->PetSelector = 0;
    Own().HidePet();
    if (c.pet) {
      FollowingPet();
    }
    OwnRole->Money = c.money;
    c.set(*OwnRole);
    windows.clear();
    Notices();
    Drain();
    EXPECT_EQ(Run(19, c.service), 1);
    const auto sent = Drain();
    if (c.notice != nullptr) {
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(windows.empty());
    } else {
      EXPECT_TRUE(Notices().empty());
      EXPECT_EQ(sent.size() + windows.size(), 1u);
    }
  }
}

// The services that only send, or refuse with one notice when the player
// lacks what they need.
TEST_F(ServiceCasesTest, PlainRequestsAndTheirRefusals) {
  struct Case {
    const char* name;
    int32_t service;
    std::function<void()> set;
    std::vector<std::string> notices, sent;
  };
  const auto none = [] {};
  const std::vector<Case> cases = {
      {"notice board", 1, none, {}, {Raw({86, 1})}},
      {"post-office jobs", 3, none, {}, {Raw({59})}},
      {"board choice", 13, none, {}, {Raw({86, 9})}},
      {"lottery words without the item", 25, none, {"您的身上没有字花"}, {}},
      {"lottery words", 25, [] { OwnRole->AppendItem(1, 40322, 0, 0); }, {}, {Raw({133})}},
      {"lottery words on another page", 25, [] { OwnRole->AppendItem(2, 40322, 0, 0); },
       {"您的身上没有字花"}, {}},
      {"mercenary order without one", 23, none, {"目前无佣兵跟随,无法使用此指令"}, {}},
      {"stable take", 67, none, {}, {Raw({159, 3})}},
      {"mercenary 33", 81, none, {}, {Raw({151, 33})}},
      {"paid divorce short", 83, [] { OwnRole->Money = 2999999; }, {"身上钱不够"}, {}},
      {"organisation store outsider", 84, none, {"你不是组织成员"}, {}},
      {"divorce unmarried", 21, none, {"你不是已婚者"}, {}},
      {"wedding booking poor", 28, [] { OwnRole->Money = 1999; }, {"钱不够"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnRole->ClearInventory();
    OwnRole->Money = 0;
    c.set();
    windows.clear();
    Notices();
    Drain();
    EXPECT_EQ(Run(19, c.service), 1);
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(Drain(), c.sent);
  }
}

// The paid divorce asks its question only from 3,000,000 on.
TEST_F(ServiceCasesTest, PaidDivorceAsksAtItsPrice) {
  OwnRole->Money = 3000000;
  EXPECT_EQ(Run(19, 83), 1);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Drain().empty());
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_NE(windows[0].find("你确定要离婚吗？"), std::string::npos) << windows[0];
}

}  // namespace
