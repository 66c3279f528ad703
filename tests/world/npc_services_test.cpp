// The NPC services of the map events (kinds 19 and 27): every number ends
// its effect once, who may use which service, the refusal notices and the
// exact requests of the services that send.
#include <gtest/gtest.h>

#include "chars/gk_player.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "chars/gk_horse.h"
#include "chars/vy_pet.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/orgs/org_windows.h"
#include "features/ships/mir_ctrlboat.h"
#include "games/casino/mir_casino.h"
#include "stage/guardian_gods.h"
#include "windows/gk_controlform.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "features/housing/mail/tev_mail.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/houses/house_plot_table.h"
#include "text/character_form.h"
#include "ui/mir_billboard.h"
#include "ui/mir_form.h"
#include "windows/gk_noteform.h"
#include "windows/vy_purelistform.h"
#include "world/map/event_scene_fixture.h"
#include "world/npc_services.h"

namespace {

std::string SvcBytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(static_cast<uint8_t>(v));
  return s;
}

class ServiceTest : public EventSceneTest {
 protected:
  ServiceTest() {
    savedBattle = BattleScreen;
    BattleScreen = &battle;
    Own().Id = 5000;
    PlayerRoster->AddPlayer(5000);
    Own().MapNumber = 1000;
    GameScene->MapNumber = 1000;
    OpenServiceWindow = [this](const std::string& w, int32_t a, int32_t b) {
      windows.push_back(w + "/" + std::to_string(a) + "/" + std::to_string(b));
    };
    GameScene->Random = [](uint32_t n) { return n - 1; };
    Drain();
  }
  ~ServiceTest() override {
    OpenServiceWindow = nullptr;
    BattleScreen = savedBattle;
  }
  // Queues the service's effect and a notice behind it, runs the head and
  // answers how many effects it ended (the notice is never run here).
  int Run(uint8_t kind, int32_t code, int32_t arg = 0) {
    GameScene->ClearEffectQueue();
    TTev_Effect* e = GameScene->AddEffect(At(1));
    e->Type = kind;
    e->Code = code;
    e->Arg = arg;
    TTev_Effect* marker = GameScene->AddEffect(At(1));
    marker->Type = 14;
    GameScene->RunEffect();
    const int left = GameScene->EffectCount();
    const int ended = 2 - left;
    GameScene->ClearEffectQueue();
    return ended;
  }
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const NoticeEntry& n : log.Notices) texts.push_back(n.Text);
    log.Notices.clear();
    return texts;
  }

  TBX battle;
  TBX* savedBattle = nullptr;
  std::vector<std::string> windows;
};

TEST_F(ServiceTest, EveryNumberEndsItsEffectOnce) {
  // The services that stay running until their window or the server ends
  // them; every other number (listed or not) ends exactly once.
  const std::vector<int> staysRunning = {0, 37, 99, 100};
  for (int n = 0; n <= 240; ++n) {
    const bool stays = std::find(staysRunning.begin(), staysRunning.end(), n) != staysRunning.end();
    EXPECT_EQ(Run(19, n), stays ? 0 : 1) << "service " << n;
  }
  for (int n = 0; n <= 55; ++n)
    for (int p = 0; p <= 7; ++p) {
      // Service 12 is the timed practice: the work's end ends it.
      EXPECT_EQ(Run(27, n, p), n == 12 ? 0 : 1) << "service " << n << " with " << p;
    }
}

// Services 131 and 198 read the trigger NPC: its first list byte and its
// instance number (the slot it stands for).
TEST_F(ServiceTest, ServicesReadingTheTriggerNpc) {
  struct Case {
    uint16_t slot;
    uint16_t kind;
    uint8_t firstByte;
    uint16_t map;
    int32_t service;
    std::string sent;
  };
  const std::vector<Case> cases = {
      {1, 56660, 4, 1000, 131, SvcBytes({49, 13, 4})},
      {1, 56665, 200, 1000, 131, SvcBytes({49, 13, 200})},
      {1, 56662, 0, 1000, 131, ""},     // no byte: nothing
      {1, 56666, 4, 1000, 131, ""},     // another kind
      {2, 60918, 0, 1000, 198, SvcBytes({49, 138, 2})},
      {0, 60918, 0, 15935, 198, SvcBytes({49, 180, 3, 0})},
      {3, 60918, 0, 1000, 198, ""},     // instance 3 and above: nothing
      {1, 60917, 0, 1000, 198, ""},
  };
  for (const Case& c : cases) {
    NpcList->Clear();
    const int32_t slot = NpcList->Add(c.slot, c.kind, "");
    ASSERT_GE(slot, 0);
    NpcList->At(slot)->Looks1[0] = c.firstByte;
    GameScene->MapNumber = c.map;
    GameScene->ClearEffectQueue();
    TTev_Effect* e = GameScene->AddEffect(At(c.slot));
    e->Type = 19;
    e->Code = c.service;
    GameScene->RunEffect();
    const auto sent = Drain();
    if (c.sent.empty())
      EXPECT_TRUE(sent.empty()) << c.kind << " " << c.service;
    else
      EXPECT_EQ(sent, std::vector<std::string>{c.sent}) << c.kind << " " << c.service;
    EXPECT_EQ(GameScene->EffectCount(), 0);
  }
  NpcList->Clear();
  GameScene->MapNumber = 1000;
}

// Services 32 and 34 open the jail list; a trigger NPC names the jail by
// its jail kind (the sect of its record) and the list is asked for with it.
TEST_F(ServiceTest, TheJailListAsksForTheKeepersJail) {
  struct Case {
    int32_t service;
    bool keeper;
    uint8_t sect;
    std::string window;
    std::vector<std::string> sent;
  };
  const std::vector<Case> cases = {
      {32, true, 10, "Tvy_PureListForm:狱中玩家名单/0/2446", {SvcBytes({139, 1, 0x8E, 0x09})}},
      {34, true, 33, "Tvy_PureListForm:狱中玩家名单/2/1206", {SvcBytes({139, 1, 0xB6, 0x04})}},
      // A sect without a jail goes out as the low 16 bits of -1.
      {32, true, 13, "Tvy_PureListForm:狱中玩家名单/0/-1", {SvcBytes({139, 1, 0xFF, 0xFF})}},
      {32, false, 0, "Tvy_PureListForm:狱中玩家名单/0/0", {}},
  };
  for (const Case& c : cases) {
    NpcList->Clear();
    if (c.keeper) {
      const int32_t slot = NpcList->Add(1, 41000, "");
      ASSERT_GE(slot, 0);
      NpcList->At(slot)->SectTitle = c.sect;
    }
    windows.clear();
    Drain();
    EXPECT_EQ(Run(19, c.service), 1);
    EXPECT_EQ(windows, std::vector<std::string>{c.window}) << c.service << " " << int(c.sect);
    EXPECT_EQ(Drain(), c.sent) << c.service << " " << int(c.sect);
  }
  NpcList->Clear();
  // The opener keeps the mode and the jail for the list that arrives.
  ASSERT_TRUE(OpenWorldServiceWindow("Tvy_PureListForm:狱中玩家名单", 2, 2446));
  ASSERT_NE(PureListWindow, nullptr);
  EXPECT_EQ(PureListWindow->Title, "狱中玩家名单");
  EXPECT_EQ(PureListWindow->Mode, 2);
  EXPECT_EQ(PureListWindow->JailMap, 2446);
  delete PureListWindow;
  PureListWindow = nullptr;
}

TEST_F(ServiceTest, BuiltWindowsOpenThroughTheSeam) {
  // Services 14, 18 and 19 name the top-ten board menu with their board.
  ASSERT_EQ(BoardMenuWindow, nullptr);
  EXPECT_TRUE(OpenWorldServiceWindow("TMir_billboard", 2, 0));
  ASSERT_NE(BoardMenuWindow, nullptr);
  EXPECT_EQ(BoardMenuWindow->Group, 2);
  TMir_billboard* first = BoardMenuWindow;
  EXPECT_TRUE(OpenWorldServiceWindow("TMir_billboard", 3, 0));
  EXPECT_EQ(BoardMenuWindow, first) << "an open board menu stays as it is";
  EXPECT_EQ(first->Group, 2);
  delete BoardMenuWindow;
  BoardMenuWindow = nullptr;
  // Windows still to come fall through.
  EXPECT_FALSE(OpenWorldServiceWindow("Tvy_MercenaryForm", 1, 0));
  EXPECT_FALSE(OpenWorldServiceWindow("", 0, 0));
}

TEST_F(ServiceTest, TheConfessionBoardAsksForItsListsAndItsPublishRowChecksThePlayer) {
  TMir_Form list;
  OptionListForm = &list;
  EXPECT_EQ(Run(19, 208), 1);
  EXPECT_EQ(Drain(), (std::vector<std::string>{SvcBytes({49, 170, 1}), SvcBytes({49, 170, 3})}));
  ASSERT_TRUE(list.OnChoose);
  Notices();
  list.OnChoose(nullptr, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"目前没有任何告白"}) << "the lists were emptied on opening";
  EXPECT_EQ(Drain(), std::vector<std::string>{SvcBytes({49, 170, 1})});
  // Without the token and the fee: refused, no window.
  list.OnChoose(nullptr, 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"您的条件不符合，请参考月老的刊登告白教学。"});
  EXPECT_EQ(EditMailWindow(MailKind::Confession), nullptr);
  OptionListForm = nullptr;
}

TEST_F(ServiceTest, ReservedCharactersGetOnlyTheirServices) {
  Own().Id = 250;
  EXPECT_EQ(Run(19, 13), 1);
  EXPECT_EQ(Drain(), std::vector<std::string>{SvcBytes({86, 9})});
  Run(19, 1);
  EXPECT_TRUE(Drain().empty());
  Run(27, 10, 3);
  EXPECT_TRUE(Drain().empty());
  Own().Id = 5000;
  Run(19, 1);
  EXPECT_EQ(Drain(), std::vector<std::string>{SvcBytes({86, 1})});
}

TEST_F(ServiceTest, MerchantsAreRefusedSilently) {
  Own().SetFigure(12);
  for (int n : {20, 28, 128, 130, 131}) {
    Run(19, n);
    EXPECT_TRUE(Drain().empty()) << n;
    EXPECT_TRUE(windows.empty()) << n;
  }
  Run(27, 4, 1);
  Run(27, 39, 2);
  EXPECT_TRUE(Drain().empty());
  EXPECT_TRUE(Notices().empty());
}

TEST_F(ServiceTest, RecordingFeeByReadingLevel) {
  OwnRole->AppendItem(1, 40787, 0, 0);
  const struct {
    int32_t level;
    uint32_t money;
    std::string window, notice;
  } cases[] = {
      {25, 25000, "ConfirmBox:记录武功要花银两25000，要记录吗？/0/0", ""},
      {0, 49999, "", "钱不够，纪录费用：50000"},
      {99, 6000, "ConfirmBox:记录武功要花银两6000，要记录吗？/0/0", ""},
      // Beyond the table the last fee holds.
      {110, 5000, "ConfirmBox:记录武功要花银两5000，要记录吗？/0/0", ""},
      {500, 4999, "", "钱不够，纪录费用：5000"},
  };
  for (const auto& c : cases) {
    OwnRole->Skill15Level = static_cast<uint16_t>(c.level);
    OwnRole->Money = c.money;
    windows.clear();
    EXPECT_EQ(Run(19, 57), 1);
    EXPECT_EQ(windows, c.window.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.window})
        << c.level;
    EXPECT_EQ(Notices(), c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
  }
  OwnRole->AppendItem(1, 40787, 1, 0);  // two notebooks are not exactly one
  Run(19, 57);
  EXPECT_EQ(Notices(), std::vector<std::string>{"身上无武功手札"});
}

TEST_F(ServiceTest, StableTakesTheRiderDownFirst) {
  Run(19, 68);
  EXPECT_EQ(Notices(), std::vector<std::string>{"无马匹跟随"});
  Own().Horse = std::make_unique<Tgk_Horse>(&Own());
  Own().Riding = 1;
  Run(19, 68);
  EXPECT_EQ(Drain(), (std::vector<std::string>{SvcBytes({159, 2, 2}), SvcBytes({159, 4})}));
  Own().Riding = 0;
  Run(19, 68);
  EXPECT_EQ(Drain(), std::vector<std::string>{SvcBytes({159, 4})});
  Run(19, 67);
  EXPECT_EQ(Notices(), std::vector<std::string>{"已有马匹跟随"});
  EXPECT_TRUE(Drain().empty());
}

TEST_F(ServiceTest, CampaignsWaitOnlineAndStart) {
  GameStage->OnlineTime = 1200;
  OwnRole->AppendItem(5, 51869, 0, 3);
  Run(19, 124);
  ASSERT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(log.Notices[0].Text, "已开启过此战役,尚需等待 15分,方可在启动");
  EXPECT_EQ(log.Notices[0].Kind, 2);
  log.Notices.clear();
  EXPECT_TRUE(Drain().empty());
  // Without the wait, online long enough: the campaign's attack request.
  OwnRole->ClearInventory();
  Run(19, 124);
  auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 48);
  // Kind 1, flag 1, target kind 0, fight kind 14, styles 0, number, seed.
  EXPECT_EQ(sent[0].substr(5, 6), SvcBytes({1, 1, 0, 14, 0, 0}));
  EXPECT_EQ(sent[0].substr(11, 4), Tgk_MsgSender::IntToBytes(819100));
  EXPECT_EQ(sent[0].substr(15, 4), Tgk_MsgSender::IntToBytes(113465535));
  GameStage->OnlineTime = 1199;
  Run(19, 124);
  EXPECT_EQ(Notices(), std::vector<std::string>{"上线时数,需大于25小时才能开启此战役"});
  EXPECT_TRUE(Drain().empty());
}

TEST_F(ServiceTest, PartyAndConditionRules) {
  GameStage->OnlineTime = 2000;
  OwnRole->Experience = 5000000;
  OwnRole->Fame = 50000;
  OwnRole->WorldExperience = 50000;
  OwnRole->Money = 250000;
  Run(19, 176);
  EXPECT_EQ(Drain(), std::vector<std::string>{SvcBytes({49, 95})});
  Own().PartyId = 9;
  Run(19, 176);
  EXPECT_EQ(Notices(), std::vector<std::string>{"不可组队"});
  EXPECT_TRUE(Drain().empty());
  // 86 by a member who does not lead: nothing sent (the contests live in
  // the traditional-character mode only).
  const int savedForm = ChineseTypeSetting;
  ChineseTypeSetting = 0;
  Run(19, 86);
  EXPECT_TRUE(Notices().empty());
  ChineseTypeSetting = 1;
  Run(19, 86);
  EXPECT_EQ(Notices(), std::vector<std::string>{"你不是队长"});
  Own().PartyLeader = 1;
  Run(19, 86);
  EXPECT_EQ(Drain(), std::vector<std::string>{SvcBytes({155, 11})});
  ChineseTypeSetting = savedForm;
  // 222: the waiting item is tested before the party.
  OwnRole->AppendItem(5, 64637, 0, 1);
  Run(19, 222);
  EXPECT_EQ(Drain(), std::vector<std::string>{SvcBytes({49, 182, 1})});
  Own().PartyId = 0;
  Run(19, 232);
  EXPECT_EQ(Notices(), std::vector<std::string>{"实战经验不足"});
  OwnRole->Experience = 50000000;
  Run(19, 232);
  EXPECT_EQ(Notices(), std::vector<std::string>{"没有组织不能使用"});
}

TEST_F(ServiceTest, ParameterServices) {
  // 33: the request carries the tool group's code; the effect is ended
  // before it is sent.
  EXPECT_EQ(Run(27, 33, 4), 1);
  auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], SvcBytes({163, 18}) + Tgk_MsgSender::WordToBytes(58239) + SvcBytes({0, 0, 200, 30}));
  Run(27, 33, 9);
  EXPECT_EQ(Drain(), std::vector<std::string>{SvcBytes({163, 18})});
  Run(27, 37, 1);
  Run(27, 37, 5);
  Run(27, 39, 1);
  EXPECT_EQ(Drain(), std::vector<std::string>{SvcBytes({49, 28, 1})});
  Run(27, 49, 1);
  EXPECT_EQ(Drain(), std::vector<std::string>{SvcBytes({49, 174, 3}) + Tgk_MsgSender::IntToBytes(5000) +
                                              Tgk_MsgSender::IntToBytes(600) + SvcBytes({1, 0})});
  Run(27, 52, 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"身上无聚宝盒"});
  OwnRole->AppendItem(1, 33250, 0, 0);
  OwnRole->Money = 400000;
  Run(27, 52, 2);
  EXPECT_EQ(Drain(), std::vector<std::string>{SvcBytes({49, 193, 2})});
  Run(27, 52, 3);
  EXPECT_EQ(Notices(), std::vector<std::string>{"金钱不足"});
}

TEST_F(ServiceTest, TimedPracticeRunsUntilTheWorkEnds) {
  EXPECT_EQ(Run(27, 12, 30), 0);
  EXPECT_EQ(cursor.WorkDuration, 30000u);
  EXPECT_EQ(GameScene->WorkRunning, 1);
  EXPECT_EQ(GameScene->WorkStart, FrameNow);
}

// Both practices (kind 20 and the timed practice 27/12) hold the effect
// queue while the cursor's timed work runs, and its end lets the next
// effect run: the queue stayed held for good, and every later event of the
// map waited behind it.
TEST_F(ServiceTest, ThePracticesEndTheirEffectWithTheTimedWork) {
  const struct {
    uint8_t kind;
    int32_t code, arg;
    uint32_t ms;
  } cases[] = {{27, 12, 10, 10000}, {20, 0, 0, 5000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    GameScene->ClearEffectQueue();
    TTev_Effect* e = GameScene->AddEffect(At(1));
    e->Type = c.kind;
    e->Code = c.code;
    e->Arg = c.arg;
    TTev_Effect* next = GameScene->AddEffect(At(1));
    next->Type = 14;
    GameScene->RunEffect();
    ASSERT_EQ(GameScene->EffectCount(), 2);
    FrameNow += c.ms - 20;
    GameScene->UpdateFrame();
    EXPECT_EQ(GameScene->EffectCount(), 2) << "ended before its time";
    EXPECT_TRUE(GameScene->EffectRunning);
    FrameNow += 40;
    GameScene->UpdateFrame();
    // The notice behind it has run too.
    EXPECT_EQ(GameScene->EffectCount(), 0) << "the practice holds the queue";
    EXPECT_EQ(GameScene->WorkRunning, 0);
  }
  GameScene->ClearEffectQueue();
}

// The services whose conditions live with their owners: the role's skills,
// chosen inner art, merchant level, total, pets and mercenaries, the worn
// weapon and the stage's weapon and guardian records, the own character's
// pill marks and pet, the formation, the command bar's prepared request,
// the casino lobby, the talk window, the ship panel and the battle screen.
// Every one of these read a value nothing wrote, so each answered as if the
// player had nothing (no skills, no pet, no money, no lobby, no records).
TEST_F(ServiceTest, ServicesReadTheirConditionsFromTheirOwners) {
  const uint8_t figure = Own().GetFigure();
  TMir_Casino lobby;
  TMir_CtrlBoat panel;
  Tgk_Group formation;
  formation.LeaderId = 5000;
  Tgk_Role& role = *OwnRole;
  Tgk_StageCtrl& st = *GameStage;
  const auto reset = [&] {
    role.ClearInventory();
    role.Money = 0;
    role.Experience = 0;
    role.Fame = 0;
    role.WorldExperience = 0;
    role.MeridiansOpened = 0;
    for (auto& b : role.BasicSkills) b = BasicSkillEntry{};
    for (auto& a : role.PreparedArts) a = 0;
    role.MerchantLevel = 0;
    for (auto& m : role.Mercenaries) m = Tgk_Role::MercenaryRecord{};
    for (auto& p : role.Pets) p = Tgk_Role::PetRecord{};
    role.PetSelector = 0;
    for (auto& w : role.WornSlots) w = WornItemSlot{};
    Own().SetFigure(figure);
    Own().HidePet();
    Own().InnerPillMarks = {};
    Own().PartyId = 0;
    Own().PartyLeader = 0;
    st.PetBagSlots = Tgk_StageCtrl::PetBagTables{};
    st.OwnWeaponAttributes = {};
    st.WeaponAttributes = {};
    st.EventRecords.clear();
    st.OnlineTime = 0;
    bar.PendingContestRequest.clear();
    battle.HqSiegeState = 0;
    CasinoLobby = nullptr;
    ShipPanel = nullptr;
    panel.ReturnRequested = 0;
    OrgTalkWindow.reset();
    if (GroupTable != nullptr) GroupTable->OwnGroup = nullptr;
    formation.Members.clear();
  };
  const auto meridianReady = [&] {
    role.Experience = 20000000;
    role.Fame = 500;
    role.WorldExperience = 500;
    for (int k : {5, 7, 12, 13}) role.BasicSkills[k].Level = 120;
  };
  const auto followingPet = [&] {
    role.Pets[0].Used = 1;
    role.Pets[0].Kind = 52001;
    role.PetSelector = 1;
    Own().ShowPet(52001, "");
  };
  const auto allPets = [&] {
    for (auto& p : role.Pets) p.Used = 1;
  };
  const auto leadFormationOf = [&](int members) {
    st.OnlineTime = 576;
    Own().PartyId = 9;
    Own().PartyLeader = 1;
    for (int i = 0; i < members; ++i) formation.Members.push_back(6000 + i);
    ASSERT_NE(GroupTable, nullptr);
    GroupTable->OwnGroup = &formation;
    role.AppendItem(5, 58940, 0, 0);
  };
  const auto wornWeapon = [&](uint16_t item, uint16_t key) {
    role.WornSlots[5].ItemId = item;
    role.WornSlots[5].SecondKey = key;
  };
  struct Case {
    const char* name;
    int32_t service;
    std::function<void()> set;
    std::vector<std::string> notices, sent, windows;
    uint8_t kind = 19;
    int32_t arg = 0;
  };
  const std::vector<Case> cases = {
      // The meridian service: the basic skills inner force, body movement,
      // parrying and dodging, and the inner art on the lantern.
      {"meridians eased", 118, meridianReady, {}, {SvcBytes({158, 56})}, {}},
      {"body movement low", 118, [&] { meridianReady(); role.BasicSkills[7].Level = 119; },
       {"基本身法等级不足 无法舒精活脉"}, {}, {}},
      {"dodging low", 118, [&] { meridianReady(); role.BasicSkills[12].Level = 119; },
       {"基本内功等级不足 无法舒精活脉"}, {}, {}},
      {"inner art chosen", 118, [&] { meridianReady(); role.PreparedArts[5] = 3843; },
       {"勾选影响精气神的内功,无法舒精活脉"}, {}, {}},
      // The owl: the merchant's level.
      {"owl bought", 114, [&] { Own().SetFigure(12); role.MerchantLevel = 76; }, {}, {SvcBytes({158, 50})}, {}},
      {"owl level low", 114, [&] { Own().SetFigure(12); role.MerchantLevel = 75; }, {"等级过低 无法购买枭"}, {}, {}},
      // The campaign sign-up tests the 64-bit total of combat experience.
      {"total enough", 222, [&] { role.Experience = 5000000; role.Money = 50000; st.OnlineTime = 1200; }, {},
       {SvcBytes({49, 182, 1})}, {}},
      {"total short", 222, [&] { role.Experience = 4999999; role.Money = 50000; st.OnlineTime = 1200; },
       {"实战不足500万"}, {}, {}},
      // Mercenaries and pets: the role's records.
      {"mercenaries full", 1, [&] { for (auto& m : role.Mercenaries) m.Used = 1; },
       {"你目前拥有的佣兵人数已达最大数量,无法再雇用佣兵!"}, {}, {}, 27, 1},
      {"pet shop full", 38, allPets, {"你目前拥有的Q宝已达最大数量,无法再雇用!"}, {}, {}},
      {"pet buy full", 44, allPets, {"你目前拥有的Q宝已达最大数量,无法再雇用!"}, {}, {}},
      {"boarded pet taken out", 43, [&] { role.Pets[2].Used = 1; }, {}, {SvcBytes({151, 9})}, {}},
      {"no pet to take", 43, [] {}, {"目前无Q宝可供领取"}, {}, {}},
      {"pet bags hold items", 42, [&] { followingPet(); st.PetBagSlots.Bags[1][3].ItemId = 41001; },
       {"目前Q宝还有金钱或物品,无法寄养"}, {}, {}},
      {"pet away", 45, [&] { followingPet(); role.Money = 500; Own().Pet->Away = 1; }, {"目前Q宝外出,无法治疗"}, {},
       {}},
      {"pet in training", 79, [&] { followingPet(); Own().Pet->Training = 1; }, {"Q宝外出或修行去,无法使用此指令"},
       {}, {}},
      {"no pet object", 79, [&] { role.Pets[0].Used = 1; role.PetSelector = 1; }, {"目前无Q宝跟随,无法使用此指令"},
       {}, {}},
      // The own character's pill marks 2..6 hold the conversion.
      {"force gathered", 216, [&] { Own().InnerPillMarks[4] = 1; }, {"请先卸劲"}, {}, {}},
      // The formation the own character leads: six members beside it.
      {"formation of seven", 217, [&] { leadFormationOf(6); }, {}, {SvcBytes({49, 176})}, {}},
      {"formation of six", 217, [&] { leadFormationOf(5); }, {"组队人数未满七人"}, {}, {}},
      // The command bar's request of the last event NPC clicked.
      {"prepared request", 223,
       [&] { bar.PendingContestRequest = SvcBytes({49, 186, 0xD9, 0xD6, 10, 0, 20, 0}); }, {},
       {SvcBytes({49, 186, 0xD9, 0xD6, 10, 0, 20, 0})}, {}},
      // The casino lobby, the talk window, the battle screen's siege state
      // and the ship panel's flag.
      {"in the casino", 63, [&] { CasinoLobby = &lobby; }, {"请先离开娱乐场"}, {}, {}},
      {"siege talk", 47, [&] { battle.HqSiegeState = 1; }, {}, {}, {"TMir_NpcTalk/3/0"}},
      {"talk open", 47, [&] {
         battle.HqSiegeState = 1;
         OrgTalkWindow = std::make_unique<TMir_NpcTalk>(3);
       }, {}, {}, {}},
      {"return asked", 62, [&] { ShipPanel = &panel; panel.ReturnRequested = 1; }, {}, {}, {}},
      // The weapon services read the worn weapon (slot 6) and the stage's
      // records of it.
      {"cultivated places taken", 142, [&] {
         st.OnlineTime = 1200;
         st.OwnWeaponAttributes[1].Key = 31;
         st.OwnWeaponAttributes[2].Key = 32;
       }, {"养成武器数量上限已满"}, {}, {}},
      {"attribute weapon", 143, [&] {
         wornWeapon(15901, 77);
         role.Money = 300000;
         role.AppendItem(3, 44015, 0, 0);
         st.OwnWeaponAttributes[3].Key = 77;
         st.OwnWeaponAttributes[3].OwnerId = 9;
       }, {}, {SvcBytes({49, 57, 77, 0})}, {}},
      {"ancient weapon", 183, [&] {
         wornWeapon(11180, 88);
         auto& r = st.WeaponAttributes[4];
         r.Key = 88;
         r.ItemId = 11180;
       }, {}, {SvcBytes({49, 117, 88, 0})}, {}},
      {"other ancient weapon", 183, [&] {
         wornWeapon(11181, 88);
         auto& r = st.WeaponAttributes[4];
         r.Key = 88;
         r.ItemId = 11180;
       }, {"请先装备上古武器"}, {}, {}},
      // The guardian god of record 2 is fostered.
      {"guardian fostered", 202, [&] {
         std::string records(2 * GuardianGodRecord::Size, '\0');
         records[GuardianGodRecord::Size] = 3;
         const double time = 2.0;
         std::memcpy(&records[GuardianGodRecord::Size + 12], &time, sizeof time);
         st.EventRecords = records;
       }, {}, {}, {"ChoicePopup/0/35"}},
      {"guardian at home", 202, [&] {
         std::string records(2 * GuardianGodRecord::Size, '\0');
         records[0] = 3;
         st.EventRecords = records;
       }, {"没有寄祀的守护神"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    c.set();
    windows.clear();
    Notices();
    Drain();
    EXPECT_EQ(Run(c.kind, c.service, c.arg), 1);
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(Drain(), c.sent);
    EXPECT_EQ(windows, c.windows);
  }
  reset();
  // The ship panel's flag is set by the request it holds back.
  ShipPanel = &panel;
  Run(19, 62);
  EXPECT_EQ(Drain(), std::vector<std::string>{SvcBytes({156, 19})});
  EXPECT_EQ(panel.ReturnRequested, 1);
  Run(19, 62);
  EXPECT_TRUE(Drain().empty());
  reset();
}

// The harbour NPCs open the shipyard (63), the dock (64, with consignment on
// map 66) and the supply point (69); the shipyard and the dock wait until the
// player has left the casino, the supply point does not.
TEST_F(ServiceTest, HarbourMenusOpenByTheirNpcsOutsideTheCasino) {
  TMir_Casino lobby;
  const struct {
    const char* name;
    int32_t service;
    uint16_t map;
    bool casino, party;
    std::vector<std::string> notices, windows;
  } cases[] = {
      {"shipyard", 63, 1000, false, false, {}, {"TMir_MainSelForm/1/2"}},
      {"dock", 64, 1000, false, false, {}, {"TMir_MainSelForm/2/3"}},
      {"dock on map 66", 64, 66, false, false, {}, {"TMir_MainSelForm/2/5"}},
      {"supply point", 69, 1000, false, false, {}, {"TMir_MainSelForm/2/4"}},
      {"shipyard in the casino", 63, 1000, true, false, {"请先离开娱乐场"}, {}},
      {"dock in the casino", 64, 1000, true, false, {"请先离开娱乐场"}, {}},
      {"dock on map 66 in the casino", 64, 66, true, false, {"请先离开娱乐场"}, {}},
      {"supply point in the casino", 69, 1000, true, false, {}, {"TMir_MainSelForm/2/4"}},
      {"dock in a party", 64, 1000, false, true, {}, {}},
      {"supply point in a party", 69, 1000, false, true, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameScene->MapNumber = c.map;
    CasinoLobby = c.casino ? &lobby : nullptr;
    Own().PartyId = c.party ? 9 : 0;
    windows.clear();
    Notices();
    EXPECT_EQ(Run(19, c.service), 1);
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(windows, c.windows);
  }
  CasinoLobby = nullptr;
  Own().PartyId = 0;
  GameScene->MapNumber = 1000;
}

// Service 58 takes the player out of his house to the door of its plot: the
// street map, the door point and the kind's style group as the facing byte
// of the scene request.
TEST_F(ServiceTest, LeavingTheHouseGoesOutToItsPlotsDoor) {
  ASSERT_NE(HouseState, nullptr);
  Tqel_homeHandle& houses = *HouseState;
  Tqel_homeHandle::SetPlotAddressTable(GameHousePlotRows());
  Rqel_EmptySpace house;
  house.Map = 21003;
  house.PlotNo = 5;
  house.Kind = 9;  // style group 4, variant 2
  houses.Houses = {house};
  const auto word = [](const std::string& m, size_t at) {
    return static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8;
  };
  struct Case {
    const char* name;
    uint16_t map;
    bool party;
    int streetMap, x, y, facing;  // streetMap 0: nothing is sent
  };
  const std::vector<Case> cases = {
      {"village house of plot 5", 23309, false, 21003, 2280, 731, 4},
      // No house record for the plot: the style stays what it was.
      {"town house of plot 1", 24001, false, 22000, 2274, 385, 4},
      {"in a party", 23309, true, 0, 0, 0, 0},
      {"not in a house", 1000, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameScene->MapNumber = c.map;
    GameScene->ChangePending = 0;
    Own().PartyId = c.party ? 9 : 0;
    Drain();
    EXPECT_EQ(Run(19, 58), 1);
    const std::vector<std::string> sent = Drain();
    if (c.streetMap == 0) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(GameScene->ChangePending, 0);
      continue;
    }
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], SvcBytes({36, 5, 2}));
    const std::string& enter = sent[1];
    ASSERT_GE(enter.size(), 12u);
    EXPECT_EQ(static_cast<uint8_t>(enter[0]), 8);
    EXPECT_EQ(word(enter, 5), c.streetMap);
    EXPECT_EQ(word(enter, 7), c.x);
    EXPECT_EQ(word(enter, 9), c.y);
    EXPECT_EQ(static_cast<uint8_t>(enter[11]), c.facing);
    EXPECT_EQ(GameScene->ChangePending, 1);
  }
  Own().PartyId = 0;
  GameScene->ChangePending = 0;
  GameScene->MapNumber = 1000;
  houses.Houses.clear();
}

}  // namespace
