// Practice rules as a player meets them (refusals before the row, energy,
// study points, weapon matching, experience, the pair art, scrolling), the
// pet-trade partner pick, the faction art test and the friend pop's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_npc.h"
#include "chars/vy_pet.h"
#include "features/arts/mir_recordwugon.h"
#include "features/growth/dov_threeturnrolewugon.h"
#include "features/growth/mir_useforce.h"
#include "features/pets/dov_newholy.h"
#include "features/pets/dov_petlifeskillform.h"
#include "features/pets/vy_petforms.h"
#include "res/const_texts.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "windows/bank_fixture.h"
#include "windows/mir_drillwugon.h"
#include "windows/mir_studywugon.h"
#include "windows/vrn_kfmanager.h"

namespace {

class PracticeCases : public ItemServicesTest {
 protected:
  PracticeCases() {
    KFData = &arts_;
    SharedMessageBox = &box_;
    GameCursor = &cursor_;
    role.Essence = 100;
    role.EssenceMax = 500;
    role.LearningPoints = 50;
    role.Experience = 1000000;
    players.AddPlayer(kOwnId);
  }
  ~PracticeCases() override {
    if (DrillWugonForm != nullptr) DrillWugonForm->CloseButtonClick();
    handler.ApplyDeferred();
    GameCursor = nullptr;
    SharedMessageBox = nullptr;
    KFData = nullptr;
    for (size_t i = 0; i < held_.size(); ++i) {
      ItemTable[200 + i] = held_[i].Saved;
      ItemIdIndex[held_[i].Id] = 0;
    }
  }
  void Art(uint16_t id, uint16_t level, uint8_t practiceKind, std::vector<uint8_t> basics = {}) {
    KFAtrRecord r;
    r.Id = id;
    r.StudyKind = practiceKind;
    basics.resize(3);
    r.Category1 = basics[0];
    r.Category2 = basics[1];
    r.Category3 = basics[2];
    arts_.Records.push_back(r);
    for (MartialArtSlot& s : role.MartialArts) {
      if (s.ArtId == 0) {
        s = MartialArtSlot{0, level, 10, id};
        return;
      }
    }
  }
  void Hold(uint16_t id) {
    if (ItemIdIndex[id] == 0) {
      const uint16_t index = static_cast<uint16_t>(200 + held_.size());
      held_.push_back({id, ItemTable[index]});
      ItemTable[index] = Record(40001);
      ItemTable[index].SetId(id);
      ItemIdIndex[id] = index;
    }
    Give(id);
  }
  struct HeldItem {
    uint16_t Id;
    ItemRecord Saved;
  };
  std::vector<HeldItem> held_;
  void Basic(int b, uint16_t level) { role.BasicSkills[b - 1] = BasicSkillEntry{level, 1}; }
  TMir_DrillWugon& Open() {
    OpenPracticeWindow();
    EXPECT_NE(DrillWugonForm, nullptr);
    return *DrillWugonForm;
  }
  static void Press(TMir_DrillWugon& w, int32_t i) { w.MouseDown(1, w.Left + 20, w.Top + 85 + 21 * i); }
  std::vector<std::string> Practice() { return Sent(99, 4); }
  static std::string Req(uint16_t art, uint8_t kind) { return Bt(99) + W(art) + Bt(kind); }

  VRN_KFManager arts_;
  Tgk_MessageForm box_;
  Tgk_Cursor cursor_;
};

// Battle, coma and the practice effect refuse a press before any row is
// looked at; nothing is sent.
TEST_F(PracticeCases, RefusalsBeforeTheRow) {
  Art(2101, 10, 0, {6});
  Basic(6, 100);
  role.PreparedArts[5] = 2101;
  TMir_DrillWugon& w = Open();
  Drain();
  scene.SceneKind = 2;
  Press(w, 0);
  EXPECT_TRUE(Noticed("战斗中不得执行本指令"));
  EXPECT_TRUE(Practice().empty());
  scene.SceneKind = 0;
  role.StatusCounters[9] = 31;
  Press(w, 0);
  EXPECT_TRUE(Noticed("昏迷中......"));
  EXPECT_EQ(w.Idle, 1);
  EXPECT_TRUE(Practice().empty());
  // 30 is not yet a coma.
  role.StatusCounters[9] = 30;
  Press(w, 0);
  EXPECT_EQ(Practice(), std::vector<std::string>{Req(2101, 5)});
}

// Energy below 10 refuses; study points 0 with no study item refuses; a
// study item is used and the check goes on.
TEST_F(PracticeCases, EnergyAndStudyPoints) {
  Art(2101, 10, 0, {6});
  Basic(6, 100);
  role.PreparedArts[5] = 2101;
  TMir_DrillWugon& w = Open();
  role.Essence = 9;
  EXPECT_EQ(w.PracticeKind(0), -1);
  EXPECT_TRUE(Noticed("精不足"));
  role.Essence = 10;
  EXPECT_EQ(w.PracticeKind(0), 5);
  role.LearningPoints = 0;
  EXPECT_EQ(w.PracticeKind(0), -1);
  EXPECT_TRUE(Noticed("学习点数不足"));
  log.Notices.clear();
  Hold(48027);
  EXPECT_EQ(w.PracticeKind(0), 5) << "the study item is used and the check goes on";
  EXPECT_FALSE(Noticed("学习点数不足"));
}

// The basic-skill walk: weapon overrides, the weapons that train 7 and 12,
// no matching skill, an empty lantern slot.
TEST_F(PracticeCases, WeaponOverridesAndMatchRefusals) {
  const struct {
    const char* name;
    uint16_t weapon;
    std::vector<uint8_t> basics;
    int32_t kind;
    const char* notice;
  } cases[] = {
      {"15902 trains 1", 15902, {1}, 0, nullptr},
      {"15901 may train 7; 7 unknown, 8 taken", 15901, {7, 8}, 7, nullptr},
      {"18000..18999 may train 12", 18001, {12}, 11, nullptr},
      {"gun (kind 4) trains 2", 14901, {2}, 1, nullptr},
      {"gun with 12 in the list", 14901, {12}, -1, "练习武功必须搭配相对应的武器"},
      {"no weapon, 6 unknown", 0, {9}, -1, "无符合的基本武功"},
      {"no weapon, 10 known but its slot empty", 0, {10}, -1, "必须先装备该武功才可以练习"},
  };
  for (int b : {1, 2, 8, 10, 12}) Basic(b, 100);
  for (int b : {1, 2, 8, 12}) role.PreparedArts[b - 1] = 9;
  uint16_t id = 2200;
  for (const auto& c : cases) Art(++id, 10, 0, c.basics);
  TMir_DrillWugon& w = Open();
  int32_t index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Notices.clear();
    role.WornSlots[5].ItemId = c.weapon;
    EXPECT_EQ(w.PracticeKind(index), c.kind);
    if (c.notice != nullptr) {
      EXPECT_TRUE(Noticed(c.notice));
    }
    ++index;
  }
}

// Combat experience of 5 x level squared, and arts of level 195 or more are
// spared the basic-level test.
TEST_F(PracticeCases, ExperienceAndTheBasicLevelTest) {
  Art(2101, 20, 0, {6});
  Art(2102, 195, 0, {6});
  Art(2103, 194, 0, {6});
  role.PreparedArts[5] = 2101;
  TMir_DrillWugon& w = Open();
  Basic(6, 100);
  role.Experience = 1999;
  EXPECT_EQ(w.PracticeKind(0), -1);
  EXPECT_TRUE(Noticed("实战经验不足"));
  role.Experience = 2000;
  EXPECT_EQ(w.PracticeKind(0), 5);
  Basic(6, 10);
  role.Experience = 5 * 195 * 195;
  EXPECT_EQ(w.PracticeKind(1), 5) << "level 195: no basic-level test";
  log.Notices.clear();
  EXPECT_EQ(w.PracticeKind(2), -1);
  EXPECT_TRUE(Noticed("基本武功等级不足"));
}

// The conditions of the kind-2 arts, first failure first.
TEST_F(PracticeCases, KindTwoConditions) {
  TMir_DrillWugon w;
  EXPECT_TRUE(w.CheckSpecialArtConditions(2, 3862));
  EXPECT_TRUE(w.CheckSpecialArtConditions(2, 3801));
  EXPECT_EQ(w.Idle, 0);
  Basic(6, 100);
  role.Experience = 2000000;
  // Only one of basic skills 13 and 14 is at 100: the other is named.
  const struct {
    const char* notice;
    int known;
  } cases[] = {
      {"拆招卸力等级不足", 13},
      {"闪躲踪跃等级不足", 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice);
    role.BasicSkills[12] = {};
    role.BasicSkills[13] = {};
    Basic(c.known, 100);
    log.Notices.clear();
    EXPECT_FALSE(w.CheckSpecialArtConditions(2, 2203));
    EXPECT_TRUE(Noticed(c.notice));
  }
  role.Composure = 19;
  log.Notices.clear();
  stage.OnlineTime = 0;
  EXPECT_FALSE(w.CheckSpecialArtConditions(2, 3000));
  EXPECT_TRUE(Noticed("定力不足"));
}

// Kind 1 names the missing basic skill by its name.
TEST_F(PracticeCases, KindOneNamesTheMissingBasicSkill) {
  TMir_DrillWugon w;
  role.EssenceMax = 888;
  role.QiMax = 8888;
  role.SpiritMax = 888;
  role.Experience = 10000000;
  role.FactionSkillLevel = 100;
  Basic(6, 100);
  Basic(14, 100);
  Basic(13, 100);
  EXPECT_FALSE(w.CheckSpecialArtConditions(1, 1050));
  EXPECT_TRUE(Noticed(std::string(BasicSkillNames[7]) + "等级不足"));
  Basic(8, 100);
  EXPECT_TRUE(w.CheckSpecialArtConditions(1, 1050));
  role.SpiritMax = 887;
  log.Notices.clear();
  EXPECT_FALSE(w.CheckSpecialArtConditions(1, 1050));
  EXPECT_TRUE(Noticed("神最大值不够喔"));
}

// The pair art: only in the vegetable-garden maps and with the experience
// of its level; then the cursor waits for the partner.
TEST_F(PracticeCases, PairArtNeedsTheGardenMapsAndExperience) {
  Art(2501, 10, 0);
  TMir_DrillWugon& w = Open();
  Drain();
  const struct {
    uint16_t map;
    uint32_t experience;
    const char* notice;
  } cases[] = {
      {9500, 1000000, "在菜园场景内才可以练习"},
      {9523, 1000000, "在菜园场景内才可以练习"},
      {9522, 499, "实战经验不足"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    Own().MapNumber = c.map;
    role.Experience = c.experience;
    log.Notices.clear();
    w.LastRequestTime = 0;
    FrameNow += TMir_DrillWugon::kRepeatMs;
    Press(w, 0);
    EXPECT_TRUE(Noticed(c.notice));
    EXPECT_FALSE(cursor_.ClickAction);
  }
  Own().MapNumber = 9501;
  role.Experience = 500;
  log.Notices.clear();
  FrameNow += TMir_DrillWugon::kRepeatMs;
  Press(w, 0);
  EXPECT_TRUE(cursor_.ClickAction) << "waits for the partner";
  EXPECT_EQ(w.LastRequestTime, FrameNow);
  EXPECT_TRUE(Drain().empty());
}

// Scrolling stops at the ends; with exactly 9 arts the down button does
// nothing.
TEST_F(PracticeCases, ScrollingLimits) {
  for (uint16_t id = 2101; id <= 2109; ++id) Art(id, 10, 0, {6});
  TMir_DrillWugon& w = Open();
  w.ScrollDown();
  EXPECT_EQ(w.ScrollPos, 0);
  w.CloseButtonClick();
  handler.ApplyDeferred();
  Art(2110, 10, 0, {6});
  TMir_DrillWugon& ten = Open();
  EXPECT_EQ(ten.VisibleRows, 9);
  ten.ScrollDown();
  ten.ScrollDown();
  EXPECT_EQ(ten.ScrollPos, 1);
  ten.ScrollUp();
  ten.ScrollUp();
  EXPECT_EQ(ten.ScrollPos, 0);
}

// The pet-trade pick on what lies under the mouse.
TEST_F(PracticeCases, PetTradePartnerPick) {
  constexpr int32_t kOther = 70005;
  Tgk_Man& other = Man(kOther);
  players.AddPlayer(kOther);
  Tgk_NPC npc;
  Drain();
  PickPetTradePartner(nullptr);
  PickPetTradePartner(&Own());
  EXPECT_TRUE(Drain().empty());
  EXPECT_TRUE(log.Notices.empty()) << "the own character: nothing shown";
  // A pet of kind 0 is no pet.
  other.ShowPet(0, "none");
  PickPetTradePartner(&other);
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 6), Bt(151) + Bt(21) + I(kOther));
  other.ShowPet(3, "bao");
  PickPetTradePartner(&other);
  EXPECT_TRUE(Drain().empty());
  EXPECT_TRUE(Noticed("无法与身上已有Q宝的玩家进行交易"));
  other.HidePet();
  log.Notices.clear();
  for (uint8_t state : {2, 3}) {
    other.Action = state;
    PickPetTradePartner(&other);
    EXPECT_TRUE(Drain().empty()) << "action state " << int{state} << " has no click id";
  }
  other.Action = 0;
  PickPetTradePartner(&npc);
  EXPECT_TRUE(Noticed("欲进行Q宝交易请点选玩家"));
  EXPECT_TRUE(Drain().empty());
}

TEST_F(PracticeCases, FactionArtQualification) {
  const struct {
    uint16_t faction, art, level;
    bool qualifies;
  } cases[] = {
      {36, 3616, 50, true}, {36, 3616, 49, false}, {36, 3607, 50, true},
      {36, 3608, 90, false}, {35, 3616, 90, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.faction << " " << c.art << " " << c.level);
    for (MartialArtSlot& s : role.MartialArts) s = MartialArtSlot{};
    role.SetFactionId(c.faction);
    role.SetMartialArt(c.art, c.level, 0);
    EXPECT_EQ(HasFactionArtQualification(), c.qualifies);
  }
}

// The friend pop's rows: 20 pixels apart, 16 high, from x + 4 to x + 132.
TEST_F(PracticeCases, FriendPopRowRectangles) {
  Tqel_SearchFriPop pop;
  pop.SetItemCount(3);
  const int32_t l = pop.Left, t = pop.Top;
  EXPECT_EQ(l, 90);
  EXPECT_EQ(t, 50);
  const struct {
    int32_t x, y, row;
  } cases[] = {
      {l + 4, t + 22, 0},  {l + 131, t + 37, 0}, {l + 3, t + 30, -1}, {l + 133, t + 30, -1},
      {l + 10, t + 40, -1}, {l + 10, t + 42, 1},  {l + 10, t + 62, 2}, {l + 10, t + 82, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pop.RowAt(c.x, c.y), c.row) << c.x - l << "," << c.y - t;
  }
}

// The partner pick of the pair art: another known player gets the
// invitation; the own character and an NPC get nothing.
TEST_F(PracticeCases, PairPartnerPickSendsTheInvitation) {
  constexpr int32_t kPartner = 70007;
  Tgk_Man& partner = Man(kPartner);
  players.AddPlayer(kPartner);
  Tgk_NPC npc;
  Drain();
  for (HoverObject* nobody : {static_cast<HoverObject*>(&Own()), static_cast<HoverObject*>(&npc)}) {
    handler.SetHover(nobody);
    TMir_DrillWugon::PairPartnerPicked();
  }
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(command.PendingPracticePartner, 0);
  handler.SetHover(&partner);
  TMir_DrillWugon::PairPartnerPicked();
  handler.SetHover(nullptr);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0x94) + Bt(1) + I(kPartner)});
  EXPECT_TRUE(Noticed("讯息已送出等待回应"));
  EXPECT_EQ(command.PendingPracticePartner, kPartner);
}

class StudyCases : public ItemServicesTest {
 protected:
  StudyCases() {
    KFData = &arts_;
    role.Essence = 100;
    role.EssenceMax = 500;
    role.LearningPoints = 50;
    role.Insight = 10;
    role.Experience = 1000000;
  }
  ~StudyCases() override {
    if (StudyWugonForm != nullptr) {
      StudyWugonForm->Idle = 1;
      StudyWugonForm->CloseButtonClick();
    }
    handler.ApplyDeferred();
    KFData = nullptr;
  }
  TMir_StudyWugon& Open(uint8_t mode, std::vector<std::pair<uint16_t, int32_t>> offers) {
    StudyWugonForm = new TMir_StudyWugon();
    handler.AddForm(StudyWugonForm);
    for (const auto& [id, max] : offers) StudyWugonForm->AddArt("art" + std::to_string(id), id, max);
    StudyWugonForm->TeacherId = 39001;
    StudyWugonForm->Mode = mode == 2 ? 2 : 0;
    StudyWugonForm->ShowLearned(mode == 1 ? 1 : 0);
    Drain();
    return *StudyWugonForm;
  }
  static void Choose(TMir_StudyWugon& w, int32_t i) { w.MouseDown(1, w.Left + 150, w.Top + 185 + 21 * i); }
  std::vector<std::string> Study() { return Sent(0x5E, 7); }
  static std::string Req(uint16_t skill, uint16_t points) { return Bt(0x5E) + W(39001) + W(skill) + W(points); }
  VRN_KFManager arts_;
};

// The master's mode sends to the command bar's master, or to the window's
// teacher id while the bar has none.
TEST_F(StudyCases, MasterModeRequestBytes) {
  const struct {
    int32_t barMaster;
    int32_t sentTo;
  } cases[] = {{70009, 70009}, {0, 39001}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.barMaster);
    command.MasterStudyId = c.barMaster;
    TMir_StudyWugon& w = Open(1, {{8003, 100}});
    EXPECT_EQ(w.Mode, 1);
    Choose(w, 0);
    At(FrameNow + 1000);
    w.DblClick();
    EXPECT_EQ(Sent(0x99, 10), std::vector<std::string>{Bt(0x99) + Bt(0x12) + I(c.sentTo) + W(8003) + W(1)});
    w.Idle = 1;
    w.CloseButtonClick();
    handler.ApplyDeferred();
  }
}

// A double click goes only after a press in the learning area, more than
// 500 ms after the last request, and closes the window once the own
// character has moved.
TEST_F(StudyCases, DoubleClickGuards) {
  TMir_StudyWugon& w = Open(0, {{8003, 100}});
  Choose(w, 0);
  At(w.LastRequestTime + 500);
  w.DblClick();
  EXPECT_TRUE(Study().empty()) << "500 ms after the last request";
  At(w.LastRequestTime + 501);
  w.DblClick();
  EXPECT_EQ(Study(), std::vector<std::string>{Req(8003, 1)});
  w.Idle = 1;
  // A press on the learnt side leaves the learning area.
  w.MouseDown(1, w.Left + 450, w.Top + 185);
  EXPECT_EQ(w.InLearningArea, 0);
  At(FrameNow + 1000);
  w.DblClick();
  EXPECT_TRUE(Study().empty()) << "outside the learning area";
  Choose(w, 0);
  Own().SetPosition(Own().X + 16, Own().Y);
  At(FrameNow + 1000);
  w.DblClick();
  handler.ApplyDeferred();
  EXPECT_EQ(StudyWugonForm, nullptr) << "moved away: closed";
  EXPECT_TRUE(Study().empty());
}

// Energy: 20 - comprehension div 2 a point, at least 2; a comprehension of
// 38 or more costs 2 a point.
TEST_F(StudyCases, EnergyCostByComprehension) {
  const struct {
    uint8_t insight;
    uint16_t energy;
    int32_t typed;
    int32_t sent;  // -1 refused
  } cases[] = {
      {40, 1, 5, -1}, {40, 2, 5, 1}, {40, 10, 5, 5}, {38, 9, 10, 4},
      {36, 2, 5, 1},  {36, 1, 5, -1}, {0, 19, 3, -1}, {0, 40, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.insight} << " " << c.energy << " " << c.typed);
    role.Insight = c.insight;
    role.Essence = c.energy;
    log.Notices.clear();
    TMir_StudyWugon& w = Open(0, {{8003, 100}});
    w.RightMouseDown(2, w.Left + 150, w.Top + 185);
    AnswerNumber(true, c.typed);
    if (c.sent < 0) {
      EXPECT_TRUE(Study().empty());
      EXPECT_TRUE(Noticed("精不足无法学习"));
    } else {
      EXPECT_EQ(Study(), std::vector<std::string>{Req(8003, static_cast<uint16_t>(c.sent))});
    }
    w.Idle = 1;
    w.CloseButtonClick();
    handler.ApplyDeferred();
  }
}

// The amount prompt names the entry; fewer study points than typed refuse;
// a cancelled prompt changes nothing.
TEST_F(StudyCases, AmountPromptAndItsRefusals) {
  TMir_StudyWugon& w = Open(0, {{8003, 100}, {8004, 100}});
  w.RightMouseDown(2, w.Left + 150, w.Top + 185 + 21);
  EXPECT_EQ(prompt.Prompt, "请输入要学习'art8004'的点数");
  AnswerNumber(true, 51);
  EXPECT_TRUE(Noticed("学习点数不足"));
  EXPECT_TRUE(Study().empty());
  w.RightMouseDown(2, w.Left + 150, w.Top + 185 + 21);
  AnswerNumber(false, -1);
  EXPECT_TRUE(Study().empty());
  EXPECT_EQ(w.Idle, 1);
  w.RightMouseDown(2, w.Left + 150, w.Top + 185 + 21);
  AnswerNumber(true, 2);
  EXPECT_EQ(Study(), std::vector<std::string>{Req(8004, 2)});
}

// A new art of the answer takes the first empty art slot; more than 8
// learnt scroll the list to its end.
TEST_F(StudyCases, AnswerForANewArtTakesTheFirstFreeSlot) {
  for (int b = 1; b <= 9; ++b) role.BasicSkills[b - 1] = BasicSkillEntry{5, 1};
  role.MartialArts[0] = MartialArtSlot{0, 3, 1, 2001};
  TMir_StudyWugon& w = Open(0, {{2002, 100}});
  ASSERT_EQ(w.LearntIds.size(), 10u);
  w.ApplyStudyResult("2002@1@5@40@80@");
  ASSERT_EQ(w.LearntIds.size(), 11u);
  EXPECT_EQ(w.LearntNames.back(), "art2002");
  EXPECT_EQ(role.MartialArts[1].ArtId, 2002);
  EXPECT_EQ(role.MartialArts[1].Level, 1);
  EXPECT_EQ(w.LearntScroll, 3);
  EXPECT_EQ(role.LearningPoints, 40);
  EXPECT_EQ(role.Essence, 80);
}

class InnerForceCases : public PracticeCases {
 protected:
  ~InnerForceCases() override {
    if (InnerForceWindow != nullptr) InnerForceWindow->CloseButtonClick();
    handler.ApplyDeferred();
  }
  TMir_UseForce& Force() {
    // The role keeps its count of learnt arts with its slots.
    role.MartialArtCount = 0;
    for (const MartialArtSlot& s : role.MartialArts) {
      if (s.ArtId != 0) ++role.MartialArtCount;
    }
    if (InnerForceWindow == nullptr) OpenInnerForceWindow();
    EXPECT_NE(InnerForceWindow, nullptr);
    Drain();
    log.Notices.clear();
    return *InnerForceWindow;
  }
  static void Row(TMir_UseForce& w, int32_t row) { w.MouseDown(1, w.Left + 130, w.Top + 85 + 20 * row); }
  std::vector<std::string> Used() { return Sent(0x62, 2); }
};

// The plain rows send their kind; the refusals of rows 3, 4 and 6.
TEST_F(InnerForceCases, RowsAndTheirRefusals) {
  role.InnerForce = 0;
  role.InnerForceMax = 0;
  const struct {
    int32_t row;
    int32_t kind;  // -1 refused
    const char* notice;
  } plain[] = {{0, 2, nullptr}, {1, 3, nullptr}, {2, 4, nullptr}, {5, 7, nullptr}, {6, 8, nullptr},
               {3, -1, "请在武功灯笼先指定使用内功"}};
  for (const auto& c : plain) {
    SCOPED_TRACE(c.row);
    Row(Force(), c.row);
    if (c.kind < 0) {
      EXPECT_TRUE(Used().empty());
      EXPECT_TRUE(Noticed(c.notice));
    } else {
      EXPECT_EQ(Used(), std::vector<std::string>{Bt(0x62) + Bt(c.kind)});
    }
    EXPECT_EQ(InnerForceWindow, nullptr) << "closed after every choice";
  }
  // Heavy cost 10 for row 6.
  role.Attr175 = 3;
  role.InnerForceMax = 1000;
  role.InnerForce = 9;
  Row(Force(), 6);
  EXPECT_TRUE(Noticed("内力不足"));
  EXPECT_TRUE(Used().empty());
  // Light body: a mount first, then no inner force.
  Basic(8, 50);
  Own().Mount(1);
  Row(Force(), 4);
  EXPECT_TRUE(Noticed("带马时无法使用"));
  Own().Dismount();
  Own().Horse.reset();
  role.InnerForce = 0;
  Row(Force(), 4);
  EXPECT_TRUE(Noticed("内力不足"));
  EXPECT_TRUE(Drain().empty());
  // A press beside every row keeps the window.
  TMir_UseForce& w = Force();
  w.MouseDown(1, w.Left + 50, w.Top + 85);
  EXPECT_EQ(InnerForceWindow, &w);
  EXPECT_TRUE(Drain().empty());
}

// Art 1002's row: too little inner force names the cost; not equipped
// names the art.
TEST_F(InnerForceCases, Art1002Refusals) {
  arts_.Names = {{1002, "调息"}};
  Art(1002, 50, 0);
  role.InnerForce = 59;
  role.PreparedArts[5] = 1002;
  Row(Force(), 8);
  EXPECT_TRUE(Noticed("内力需要 60 以上"));
  role.InnerForce = 60;
  role.PreparedArts[5] = 0;
  Row(Force(), 8);
  EXPECT_TRUE(Noticed("尚未装备调息"));
  EXPECT_TRUE(Used().empty());
  EXPECT_EQ(role.InnerForce, 60);
  role.PreparedArts[5] = 1002;
  Row(Force(), 8);
  EXPECT_EQ(Used(), std::vector<std::string>{Bt(0x62) + Bt(11)});
  EXPECT_TRUE(Noticed("使用调息治疗气血失调"));
  EXPECT_EQ(role.InnerForce, 0);
}

// Acupoint healing: row 9 beside art 1002's row, its refusals in order,
// then the pick of the character to heal.
TEST_F(InnerForceCases, AcupointHealing) {
  arts_.Names = {{2708, "点穴"}, {3803, "疗伤"}};
  // Art 3843 at exactly level 10 offers the row.
  Art(3843, 10, 0);
  EXPECT_EQ(Force().AcupointRow, 8) << "art 3843 at level 10";
  InnerForceWindow->CloseButtonClick();
  handler.ApplyDeferred();
  role.SetMartialArt(3843, 20, 0);
  Art(1002, 60, 0);
  TMir_UseForce& both = Force();
  EXPECT_EQ(both.RowCount, 9);
  EXPECT_EQ(both.Art1002Row, 8);
  ASSERT_EQ(both.AcupointRow, 9);
  Row(both, 9);
  EXPECT_TRUE(Noticed("必须搭配「点穴」10级以上"));
  Art(2708, 9, 0);
  Row(Force(), 9);
  EXPECT_TRUE(Noticed("必须搭配「点穴」10级以上")) << "below level 10";
  role.SetMartialArt(2708, 10, 0);
  Row(Force(), 9);
  EXPECT_TRUE(Noticed("尚未装备疗伤"));
  role.PreparedArts[5] = 3843;
  Row(Force(), 9);
  EXPECT_TRUE(Noticed("尚未装备点穴"));
  role.PreparedArts[6] = 2708;
  EXPECT_TRUE(Drain().empty());
  TMir_UseForce& w = Force();
  Row(w, 9);
  EXPECT_TRUE(Noticed("选择需要医治内伤的人"));
  ASSERT_EQ(InnerForceWindow, &w) << "kept, hidden, while the cursor waits";
  EXPECT_FALSE(w.Visible);
  EXPECT_EQ(cursor_.Mode, 6);
  // Empty ground: nothing sent, closed.
  handler.SetHover(nullptr);
  TMir_UseForce::AcupointTargetPicked();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(InnerForceWindow, nullptr);
  handler.ApplyDeferred();
  // A known player gets the healing, by the player's id.
  constexpr int32_t kPatient = 70011;
  Tgk_Man& patient = Man(kPatient);
  players.AddPlayer(kPatient);
  Row(Force(), 9);
  handler.SetHover(&patient);
  TMir_UseForce::AcupointTargetPicked();
  handler.SetHover(nullptr);
  // Kind, serial and check byte, then the target's id.
  const std::vector<std::string> healed = Sent(0x62, 11);
  ASSERT_EQ(healed.size(), 1u);
  EXPECT_EQ(healed[0].substr(0, 2), Bt(0x62) + Bt(10));
  EXPECT_EQ(healed[0].substr(7), I(kPatient));
  EXPECT_EQ(InnerForceWindow, nullptr);
}

// The third-turn lists: a castrated role sees no barred guarding arts; an
// art kept by the command bar is the chosen row; kind A stops at 500.
TEST_F(PracticeCases, ThirdTurnListsAndKeptChoices) {
  role.Castrated = 1;
  Art(3827, 300, 0);   // barred
  Art(4018, 300, 0);   // barred
  Art(4247, 300, 0);   // guarding, not barred
  Art(5509, 349, 0);   // below its 350
  Art(5503, 350, 0);
  Art(5529, 500, 0);   // at the cap
  command.ThirdTurnArts = {5503, 0, 4247};
  OpenThirdTurnWindow();
  ASSERT_NE(ThirdTurnWindow, nullptr);
  TDov_ThreeTurnRoleWugon& w = *ThirdTurnWindow;
  EXPECT_EQ(w.Lists[2].Ids, std::vector<uint16_t>{4247});
  EXPECT_EQ(w.Lists[0].Ids, (std::vector<uint16_t>{5503, 5529}));
  EXPECT_EQ(w.Chosen[0], 0);
  EXPECT_EQ(w.Chosen[2], 0);
  EXPECT_EQ(w.Chosen[1], TDov_ThreeTurnRoleWugon::kNone);
  w.MouseDown(1, w.Left + 25, w.Top + 75 + 20);
  EXPECT_TRUE(Noticed("该武功等级已达上限.."));
  EXPECT_EQ(w.Chosen[0], 0);
  Drain();
  w.CloseButtonClick();
  EXPECT_TRUE(Drain().empty()) << "closing sends nothing";
  EXPECT_EQ(ThirdTurnWindow, nullptr);
  EXPECT_NE(DrillWugonForm, nullptr);
}

// The record list: all known sends nothing; twelve records show ten rows
// and scroll two; a press selects the scrolled row.
TEST_F(PracticeCases, RecordListScrollingAndMissingIds) {
  std::string payload;
  for (uint16_t id = 2101; id <= 2112; ++id) {
    role.SetMartialArt(id, 1, 0);
    payload += W(id) + W(static_cast<uint16_t>(id - 2000));
  }
  Drain();
  TMir_RecordWugon* w = new TMir_RecordWugon();
  ArtRecordWindow = w;
  handler.AddForm(w);
  w->ShowRecords(payload);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(w->VisibleRows, 10);
  ASSERT_EQ(w->Levels.size(), 12u);
  EXPECT_EQ(w->Levels[11], 112) << "the recorded level, not the role's";
  for (int i = 0; i < 4; ++i) w->LineDown();
  EXPECT_EQ(w->TopLine, 2);
  w->MouseDown(1, w->Left + 20, w->Top + 75 + 21 * 3);
  EXPECT_EQ(w->SelectedLine, 5);
  w->CloseClick();
  handler.ApplyDeferred();
  EXPECT_EQ(ArtRecordWindow, nullptr);
  // One unknown art among three: its id goes back once.
  TMir_RecordWugon* second = new TMir_RecordWugon();
  ArtRecordWindow = second;
  handler.AddForm(second);
  second->ShowRecords(W(2101) + W(1) + W(3999) + W(4) + W(2102) + W(2));
  EXPECT_EQ(Sent(0x98, 4), std::vector<std::string>{Bt(0x98) + Bt(0xB5) + W(3999)});
  EXPECT_EQ(second->Names.size(), 2u);
  second->CloseClick();
  handler.ApplyDeferred();
}

// The headquarters index of a map and the beast's name and level text by
// index and level.
TEST_F(PracticeCases, HeadquartersIndexAndBeastTexts) {
  const struct {
    int32_t map, index;
  } maps[] = {{9600, 0}, {9601, 1}, {9605, 5}, {9606, 1}, {9610, 5},
              {9611, 6}, {9613, 8}, {9614, 0}, {1000, 0}};
  for (const auto& m : maps) {
    EXPECT_EQ(HeadquartersIndex(m.map), m.index) << m.map;
  }
  const char* names[] = {"玄武圣兽", "朱雀圣兽", "白虎圣兽", "麒麟圣兽",
                         "青龙圣兽", "青龙圣兽", "白虎圣兽", "麒麟圣兽"};
  const char* numerals[] = {"一", "二", "三", "四", "五"};
  for (int index = 1; index <= 8; ++index) {
    Tdov_NewHoly w(index);
    w.Level = static_cast<uint8_t>((index - 1) % 5 + 1);
    EXPECT_EQ(w.BeastName(), names[index - 1]) << index;
    EXPECT_EQ(w.LevelText(), std::string("等级：") + numerals[w.Level - 1] + "级") << index;
  }
}

}  // namespace
