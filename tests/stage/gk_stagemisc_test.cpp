/*
 * Sends messages 181, 182 and 190, whose first byte is a sub-code choosing the action, and checks
 * what they leave behind. Results show up in the last notice, the own role, fields of the stage
 * machine, global tables such as KFData and RankEntry, and the windows that open. Several tests
 * send a series of messages in which later expectations build on the state left by earlier ones,
 * so the order of the sends matters. Values just inside and just outside a limit are paired, the
 * latter mostly ending in RangeError.
 */
#include <gtest/gtest.h>

#include <memory>

#include "chars/gk_npcmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "platform/errors.h"
#include "res/const_texts.h"
#include "stage/gk_rankunion.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/mir_mainwugon.h"
#include "windows/mir_studywugon.h"
#include "windows/vrn_kfmanager.h"
#include "world_message_fixture.h"

namespace {

class MiscMessageTest : public WorldMessageTest {
 protected:
  MiscMessageTest() {
    SharedTextPrompt = &prompt;
    CommandBar = &commands;
    // A manager is made only when none exists. A filled arts then tells the destructor that KFData
    // is this fixture's own and must be cleared; one that was there before stays untouched.
    if (KFData == nullptr) {
      arts = std::make_unique<VRN_KFManager>();
      KFData = arts.get();
    }
  }
  ~MiscMessageTest() override {
    if (arts) KFData = nullptr;
    SharedTextPrompt = nullptr;
    CommandBar = nullptr;
    delete StudyWugonForm;
    StudyWugonForm = nullptr;
    RankEntry = Tgk_RankUnion{};
  }
  static std::string Sub(int sub, const std::string& data = std::string()) { return Byte(sub) + data; }
  // A role that meets every requirement of art set 3.
  void MeetAllArtSets() {
    OwnRole->Experience = 20000000;
    OwnRole->BasicSkills[5].Level = 100;
    OwnRole->Fame = 10000;
    OwnRole->WorldExperience = 10000;
    // Exactly the limit for set 3. One case lowers it to 54 with one set made, and set 2 still
    // starts because it does not ask for that much.
    OwnRole->Insight = 55;
    OwnRole->LearningPoints = 65200;
  }

  Tgk_TextInputForm prompt;
  Tgk_CommandForm commands;
  std::unique_ptr<VRN_KFManager> arts;
};

TEST_F(MiscMessageTest, NewArtSetNamesTheFirstFailingRequirement) {
  struct Case {
    const char* what;
    uint8_t made;
    // Applied after MeetAllArtSets, so a case breaks at most one requirement and the notice can be
    // tied to it.
    void (*weaken)(Tgk_Role&);
    const char* notice;  // null: the creation starts
    uint8_t setNumber;
  };
  const Case cases[] = {
      {"set 2 fails on fame with one set made", 1, [](Tgk_Role& r) { r.Fame = 4999; }, "名声不足", 0},
      {"set 1 fails on battle experience", 0, [](Tgk_Role& r) { r.Experience = 4999999; }, "实战经验不足", 0},
      {"set 3 fails on comprehension with one made: set 2 starts", 1, [](Tgk_Role& r) { r.Insight = 54; },
       nullptr, 2},
      {"all met with two made", 2, [](Tgk_Role&) {}, nullptr, 3},
      {"three made", 3, [](Tgk_Role&) {}, "自创武功套数已满，每个人最多3套", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeetAllArtSets();
    c.weaken(*OwnRole);
    CommandBar->OwnArtTier = 0;
    log.Notices.clear();
    // The byte is the number of sets already made. Where creation starts, the new set is that
    // number plus one: 1 gives set 2, 2 gives set 3.
    Send(182, Sub(18, Byte(c.made)));
    EXPECT_EQ(LastNotice(), c.notice != nullptr ? c.notice : "");
    EXPECT_EQ(CommandBar->OwnArtTier, c.setNumber);
    // A tier reached opens the category choice.
    EXPECT_EQ(CreateWugonWindow != nullptr, c.setNumber != 0);
    if (CreateWugonWindow != nullptr) {
      EXPECT_EQ(CreateWugonWindow->Mode, 1);
      // Closed so that the next case's check for a window is not met by this one.
      CreateWugonWindow->CloseForm();
    }
  }
}

TEST_F(MiscMessageTest, ArtRecordPagesAndUpdates) {
  // Builds a record of fixed size: the id in bytes 0 and 1, low byte first, the name's length in
  // byte 9 and the name from byte 10, with zeros elsewhere.
  auto record = [](uint16_t id, const std::string& name) {
    std::string r(SelfMadeArtRecord::Size, '\0');
    r[0] = static_cast<char>(id & 0xFF);
    r[1] = static_cast<char>(id >> 8);
    r[9] = static_cast<char>(name.size());
    r.replace(10, name.size(), name);
    return r;
  };
  std::string page;
  for (uint16_t i = 0; i < 10; ++i) page += record(static_cast<uint16_t>(20000 + i), "a");
  // Page 2 before page 1: the first 2700 records stay empty.
  Send(182, Sub(21, page));
  // The second page starts at record 2700, so ten records give 2700 + 10 = 2710.
  EXPECT_EQ(stage.SelfMadeArtCount, 2710);
  ASSERT_EQ(KFData->SelfMadeArts.size(), 2710u);
  EXPECT_EQ(KFData->SelfMadeArts[0].ArtId, 0);
  EXPECT_EQ(KFData->SelfMadeArts[2700].ArtId, 20000);
  Send(182, Sub(3, record(30000, "b") + record(30001, "c")));
  // Sub-code 3 starts the list anew: the count drops from 2710 to 2 instead of growing.
  EXPECT_EQ(stage.SelfMadeArtCount, 2);
  // One record: an unknown art is appended, a known one overwritten.
  auto update = [](uint16_t id, const std::string& name) {
    // The same layout as a full record, but ending with the name: 2 + 1 + 1 + 4 bytes, the sound
    // in byte 8, the length in byte 9, then the text.
    return W(id) + Byte(1) + Byte(0) + std::string(4, '\1') + Byte(7) + Byte(static_cast<int>(name.size())) + name;
  };
  Send(182, Sub(16, update(30002, "new")));
  EXPECT_EQ(stage.SelfMadeArtCount, 3);
  EXPECT_EQ(KFData->SelfMadeArts[2].Name, "new");
  Send(182, Sub(16, update(30000, "renamed")));
  EXPECT_EQ(stage.SelfMadeArtCount, 3);
  EXPECT_EQ(KFData->SelfMadeArts[0].Name, "renamed");
  EXPECT_EQ(KFData->SelfMadeArts[0].Sound, 7);
}

TEST_F(MiscMessageTest, ArtStateValues) {
  OwnRole->LearningPoints = 9999;
  OwnRole->Essence = 50;
  Send(182, Sub(13, Byte(1)));
  EXPECT_EQ(OwnRole->LearningPoints, 0);
  EXPECT_EQ(OwnRole->Essence, 0);
  EXPECT_EQ(LastNotice(), "修改光影成功");
  // War flags: a byte above 8 names no headquarters and is passed over.
  Send(182, Sub(1, Byte(3) + Byte(200) + Byte(8)));
  EXPECT_EQ(stage.HqWarFlags[3], 1);
  EXPECT_EQ(stage.HqWarFlags[8], 1);
  EXPECT_EQ(stage.HqWarFlags[0], 0);
  // An empty list clears the flags set before, so each message replaces the whole set.
  Send(182, Sub(1));
  EXPECT_EQ(stage.HqWarFlags[3], 0);
  // The battle art list stops growing at its byte-sized count.
  std::string entries;
  // Each entry is 8 bytes long. The surplus of the 300 is dropped without an error.
  for (int i = 0; i < 300; ++i) entries += Le32(5) + W(20000) + W(1);
  Send(182, Sub(19, entries));
  EXPECT_EQ(stage.BattleArts.size(), Tgk_StageCtrl::MaxBattleArts);
  EXPECT_THROW(Send(182, Sub(19, Le32(0xFFFFFFFF) + W(1) + W(1))), RangeError);
}

TEST_F(MiscMessageTest, ReservationSlotsAndRename) {
  struct Case {
    uint8_t code;
    uint8_t result;
    const char* notice;
  };
  // The codes do not follow the clock: 3 stands for 18:00 but 7 for 16:00. Only result 1 is a
  // success here; 0 and 2 both refuse.
  const Case cases[] = {
      {7, 1, "16:00°17:30  预定成功"},
      {1, 2, "00:00°01:30  不能预定"},
      {10, 1, "22:00°23:30  预定成功"},
      {3, 0, "18:00°19:30  不能预定"},
  };
  for (const Case& c : cases) {
    Send(181, Sub(12, Byte(c.code) + Byte(c.result)));
    EXPECT_EQ(LastNotice(), c.notice);
  }
  // The cases above accept 1 and 10, so 0 and 11 are the nearest values outside the range.
  EXPECT_THROW(Send(181, Sub(12, Byte(0) + Byte(1))), RangeError);
  EXPECT_THROW(Send(181, Sub(12, Byte(11) + Byte(1))), RangeError);

  Send(181, Sub(29));
  EXPECT_EQ(prompt.Prompt, "您的姓名跟其他的玩家重复，必须更名");
  // This rename is compulsory, so the shared prompt loses its cancel button until a valid name is
  // entered; later users of the prompt need it back.
  EXPECT_FALSE(prompt.CancelButton->Visible);
  for (const char* bad : {"系统", "a b", ""}) {
    // Emptied first, so that the check below proves this refused name sent nothing.
    Drain();
    stage.OnRenameEntered(true, bad);
    EXPECT_EQ(LastNotice(), "请输入正确玩家姓名");
    EXPECT_TRUE(Drain().empty());
  }
  stage.OnRenameEntered(true, "newname");
  EXPECT_EQ(DrainTypes(), std::vector<int>{148});
  EXPECT_TRUE(prompt.CancelButton->Visible);
}

TEST_F(MiscMessageTest, RestEndNotices) {
  auto rest = [&](uint16_t poison, uint16_t coma) {
    // The poison word is sent with 20000 added: 20000 means none and 20005 means 5.
    return Sub(6, W(10) + Le32(20) + W(30) + W(poison) + W(coma));
  };
  log.Notices.clear();
  Send(181, rest(20000, 0));
  ASSERT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(LastNotice(), "休息结束，目前的精：10  气：20  神：30");
  Send(181, rest(20005, 0));
  EXPECT_EQ(LastNotice(), "因为被小毒虫咬到以致中毒");
  EXPECT_EQ(OwnRole->StatusCounters[5], 5);
  // 52768 - 20000 = 32768, one more than a signed 16-bit value can hold.
  EXPECT_THROW(Send(181, rest(52768, 0)), RangeError);
}

TEST_F(MiscMessageTest, CopyBookGunsAndPetSearchMark) {
  Send(190, Sub(1));
  EXPECT_EQ(LastNotice(), "未记录武功无法开启抄本");
  EXPECT_EQ(StudyWugonForm, nullptr);
  Drain();
  Send(190, Sub(1, W(1001) + W(1002)));
  ASSERT_NE(StudyWugonForm, nullptr);
  EXPECT_EQ(StudyWugonForm->Offers.size(), 2u);
  EXPECT_EQ(StudyWugonForm->Mode, 2);
  EXPECT_EQ(DrainTypes().size(), 1u);

  Send(190, Sub(9, W(50000) + W(0x1414) + Byte(0)));
  EXPECT_EQ(LastNotice(), "装弹成功 目前剩余弹发5 已装过弹发5");
  // The word packs two counts in units of a quarter: low byte 8 / 4 = 2 left, high byte 12 / 4 = 3
  // loaded. The earlier 0x1414 gives 5 for both and could not show which byte is which.
  Send(190, Sub(10, W(50000) + W(0x0C08) + Byte(0)));
  EXPECT_EQ(LastNotice(), "取弹成功 目前剩余弹发2 已装过弹发3");

  Send(190, Sub(17, Le32(0)));
  EXPECT_EQ(LastNotice(), "搜寻不到此人的下落");
  AddPlayer(55, "wife");
  Send(190, Sub(17, Le32(55) + W(10101) + Le32(300) + Le32(400)));
  EXPECT_EQ(stage.PetSearchMark.Map, 10101);
  // For a map overseas the map number is kept, but the position sent, 300 and 400, is replaced by
  // a point outside the map so that no mark is drawn.
  EXPECT_EQ(stage.PetSearchMark.X, -2000);
  EXPECT_EQ(stage.PetSearchMark.Y, -2000);
  EXPECT_EQ(LastNotice(), "你已成功找到wife行踪  但此人正在海外 位置将不会显示于地图");
  Send(190, Sub(17, Le32(55) + W(1000) + Le32(300) + Le32(400)));
  EXPECT_EQ(stage.PetSearchMark.X, 300);
  EXPECT_EQ(stage.PetSearchMark.Y, 400);
  // A farm map names its village.
  const std::string saved = VillageNames[11];
  VillageNames[11] = "farmtown";
  Send(190, Sub(17, Le32(55) + W(9520) + Le32(30) + Le32(40)));
  EXPECT_EQ(LastNotice(), "你已成功找到wife行踪  此人正在farmtown的耕种区");
  EXPECT_EQ(stage.PetSearchMark.X, 30);
  // The table is global, so the name is put back for other tests.
  VillageNames[11] = saved;
  // A point off every map (map pixels are 0..65535) ends the message; the
  // mark stays where it was.
  for (const auto& [x, y] : {std::pair<uint32_t, uint32_t>{0x80000000u, 400}, {300, 0x7FFFFFFFu}, {65536, 400},
                             {300, 0xFFFFFFFFu}}) {
    EXPECT_THROW(Send(190, Sub(17, Le32(55) + W(1000) + Le32(x) + Le32(y))), RangeError) << x << ", " << y;
    EXPECT_EQ(stage.PetSearchMark.X, 30);
  }
  Send(190, Sub(17, Le32(55) + W(1000) + Le32(65535) + Le32(0)));
  EXPECT_EQ(stage.PetSearchMark.X, 65535);
}

TEST_F(MiscMessageTest, RankingEntryPicksTheStatueFigure) {
  auto entry = [&](int32_t id, int32_t second, uint8_t kind) {
    // The 4 is the length of "head"; change both together.
    return Le32(static_cast<uint32_t>(id)) + Le32(static_cast<uint32_t>(second)) + Byte(kind) + W(4) + "head";
  };
  OrgTable->AddOrg(12);
  OrgTable->Find(12)->SetName("iron");
  ASSERT_NE(NpcList, nullptr);
  Tgk_NPC& statue = *NpcList->At(NpcList->Add(37, 41288, "statue"));
  Send(181, Sub(35, entry(12, 0, 1)));
  EXPECT_EQ(RankEntry.FlagPicture, 41387);
  EXPECT_EQ(statue.DisplaySprite, 41387);
  EXPECT_EQ(RankEntry.Name, "head");
  EXPECT_EQ(RankEntry.OrgName, "");
  Send(181, Sub(35, entry(12, 1, 2)));
  EXPECT_EQ(RankEntry.FlagPicture, 41390);
  // Only organisation 12 is in the table, so the name comes from the entry's first id. The entry
  // before had the same id with second 0 and kind 1 and left the name empty.
  EXPECT_EQ(RankEntry.OrgName, "iron");
  Send(181, Sub(35, Le32(0)));
  EXPECT_EQ(RankEntry.FlagPicture, 0);
  // Id 0 empties the entry, yet the statue falls back to a figure of its own instead of taking
  // picture 0.
  EXPECT_EQ(statue.DisplaySprite, 41378);
  EXPECT_EQ(RankEntry.State, 0);
  EXPECT_EQ(RankEntry.Name, "");
  // A short entry reads zeros for what is missing.
  Send(181, Sub(35, Le32(12)));
  EXPECT_EQ(RankEntry.State, 0);
}

}  // namespace
