// The master and apprentice family (185): teaching lists, answers and
// warning letters, the expelled apprentice, state flags; the memory points;
// the safe box and the porter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows/qel_wugontrain.h"
#include "windows/qel_wugontraininfo.h"
#include "features/orgs/gk_factionmanager.h"
#include "service_message_fixture.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "ui/mir_scrollbar.h"
#include "windows/mir_studywugon.h"
#include "windows/qel_strongbox.h"
#include "windows/vrn_bankhandle.h"
#include "windows/vrn_kfmanager.h"

namespace {

// Sends server messages of type 185 through the message fixture and checks what they change:
// notices, windows, role fields and the requests queued in return, which Drain hands back and
// empties. The constructor points several global pointers at members of this class, so the
// handlers write into objects a test can read directly. Windows the handlers create on demand live
// in globals of their own, so the destructor takes them down before it clears those pointers. A
// test often sends several messages in a row, and the later ones build on the state the earlier
// ones left.
class MasterFamilyTest : public ServiceMessageTest {
 protected:
  MasterFamilyTest() {
    SharedConfirmBox = &confirm;
    KFData = &kf;
    FactionTable = &factions;
    OptionListForm = &list;
    SafeBoxItems = SafeBoxContents{};
  }
  ~MasterFamilyTest() override {
    for (Tgk_Form** w : {reinterpret_cast<Tgk_Form**>(&StudyWugonForm), reinterpret_cast<Tgk_Form**>(&StrongBoxCodeWindow),
                         reinterpret_cast<Tgk_Form**>(&SafeBoxStoreWindow)}) {
      if (*w == nullptr) continue;
      // The handler lets go of the form before the delete; the other order would leave it holding
      // a pointer to freed memory.
      handler.RemoveForm(*w);
      handler.Forget(*w);
      // The global is cleared before the delete, so code running during destruction finds no
      // window there instead of a half-destroyed one.
      Tgk_Form* f = *w;
      *w = nullptr;
      delete f;
    }
    // Entries still queued here could name windows deleted just above, so both queues are emptied
    // without being run.
    handler.HideQueue.clear();
    handler.FreeQueue.clear();
    for (Tgk_Form** w : {reinterpret_cast<Tgk_Form**>(&TeachingWindow), reinterpret_cast<Tgk_Form**>(&ApprenticeOfferWindow)}) {
      if (*w == nullptr) continue;
      handler.RemoveForm(*w);
      handler.Forget(*w);
      Tgk_Form* f = *w;
      *w = nullptr;
      delete f;
    }
    // The box contents are a global value, not a fixture member, so they are reset on the way out
    // as well as on the way in.
    SafeBoxItems = SafeBoxContents{};
    OptionListForm = nullptr;
    FactionTable = nullptr;
    KFData = nullptr;
    SharedConfirmBox = nullptr;
  }
  static std::string Sub(int sub, const std::string& body = {}) { return Bt(185) + Bt(sub) + body; }
  // Puts the subtype byte in front of the body. The result tells a message that was accepted from
  // one that broke off, and a false result does not mean that nothing was changed.
  bool Send185(int sub, const std::string& body = {}) { return Send(185, Bt(sub) + body); }
  // One safe box entry as it is sent: item id, key, extra byte and count, 7 bytes with no padding.
  static std::string Box(uint16_t id, uint16_t key, uint8_t extra, uint16_t count) {
    return W(id) + W(key) + Bt(extra) + W(count);
  }

  Tgk_OKCancelForm confirm;
  VRN_KFManager kf;
  Tgk_FactionManager factions;
  TMir_Form list;
};

// ---- master and apprentice ----

TEST_F(MasterFamilyTest, ALearningListLeavesOutLimitedFactionArtsForATraineeOnly) {
  command.StudyFromMasterActive = 1;
  // The record sits in slot 3, so the art has to be found by its id and not by its place in the
  // table.
  kf.SelfMadeArtPowers[3] = {10001, 32};
  role.SetFactionId(12);
  const std::string arts = W(10001) + W(3) + W(2001) + W(5);
  for (const uint8_t trainee : {1, 0}) {
    // The cast makes the trace print 1 or 0; a uint8_t would be streamed as a character.
    SCOPED_TRACE(int(trainee));
    factions.OwnTrainee = trainee;
    ASSERT_TRUE(Send185(12, arts));
    ASSERT_NE(StudyWugonForm, nullptr);
    std::vector<uint16_t> offered;
    for (const auto& o : StudyWugonForm->Offers) offered.push_back(o.Art);
    EXPECT_EQ(offered, (trainee ? std::vector<uint16_t>{2001} : std::vector<uint16_t>{10001, 2001}));
    EXPECT_EQ(StudyWugonForm->Mode, 1);
    EXPECT_EQ(Drain(), std::vector<std::string>{Bt(36) + Bt(5) + Bt(2)});
  }
  // A limit of 31 holds nothing back.
  kf.SelfMadeArtPowers[3].Power = 31;
  factions.OwnTrainee = 1;
  // The player is still a trainee, yet both arts are offered again, so the cut lies between 31 and
  // 32.
  ASSERT_TRUE(Send185(12, arts));
  EXPECT_EQ(StudyWugonForm->Offers.size(), 2u);
}

// With neither the study flag nor the offer flag set, subtype 12 fills the master's own
// TeachingList. Pairs are stored as they are read, so a bad message still changes the list; Count
// and the bar follow the pairs that were kept, and Loaded tells whether the list was read to its
// end.
TEST_F(MasterFamilyTest, TheTeachingListFillsTheMastersWindowAndABadEntryKeepsThoseBefore) {
  std::string arts;
  for (int i = 0; i < 3; ++i) arts += W(static_cast<uint16_t>(2001 + i)) + W(static_cast<uint16_t>(10 + i));
  ASSERT_TRUE(Send185(12, arts));
  ASSERT_NE(TeachingWindow, nullptr);
  EXPECT_FALSE(TeachingWindow->Visible) << "made, not shown";
  EXPECT_EQ(kf.TeachingList.Count, 3);
  EXPECT_EQ(TeachingWindow->RightBar->ItemCount, 3);
  EXPECT_EQ(kf.TeachingList.Entries[2].ArtId, 2003);
  EXPECT_EQ(kf.TeachingList.Entries[2].SavedLevel, 12);
  EXPECT_EQ(kf.TeachingList.Loaded, 1);
  std::string many;
  for (int i = 0; i < 66; ++i) many += W(3000) + W(1);
  // Lowered by hand, so that the 0 checked below can only mean that the failed message did not
  // raise it.
  kf.TeachingList.Loaded = 0;
  EXPECT_FALSE(Send185(12, many)) << "a 66th pair";
  EXPECT_EQ(kf.TeachingList.Count, 65);
  // The table takes 65 pairs, indices 0 to 64; the 66th is refused after these have been stored.
  EXPECT_EQ(kf.TeachingList.Entries[64].ArtId, 3000);
  EXPECT_EQ(TeachingWindow->RightBar->ItemCount, 65);
  EXPECT_EQ(kf.TeachingList.Loaded, 0) << "the list did not end";
  // One whole pair of 4 bytes and one byte over. The count goes from 65 to 1, so a new message
  // starts the list afresh instead of adding to it.
  EXPECT_FALSE(Send185(12, W(3001) + W(1) + Bt(1))) << "a pair cut short";
  EXPECT_EQ(kf.TeachingList.Count, 1);
  EXPECT_EQ(kf.TeachingList.Entries[0].ArtId, 3001);
  EXPECT_EQ(TeachingWindow->RightBar->ItemCount, 1);
  // A master's offer cut short keeps its first pairs, and the offer
  // window's bar counts them.
  command.MasterOfferRequested = 1;
  // With the offer flag set the same subtype fills MasterOffer. 2001/5 and 2002/6 are whole, while
  // 2003 lacks its level, so two pairs stay.
  EXPECT_FALSE(Send185(12, W(2001) + W(5) + W(2002) + W(6) + W(2003)));
  EXPECT_EQ(kf.MasterOffer.Count, 2);
  EXPECT_EQ(kf.MasterOffer.Entries[1].ArtId, 2002);
  ASSERT_NE(ApprenticeOfferWindow, nullptr);
  EXPECT_EQ(ApprenticeOfferWindow->OfferItemCount, 2);
  command.MasterOfferRequested = 0;
}

// The new level is four fifths of the old one, rounded to the nearest: 75 gives 60, 13 gives 10
// (from 10.4) and 7 gives 6 (from 5.6). Cutting off the fraction would make the last one 5, and
// taking 13/5 = 2 from 13 would leave 11.
TEST_F(MasterFamilyTest, ExpellingLowersAFullMembersLevelsByAFifth) {
  struct Case {
    uint16_t faction;
    uint8_t trainee;
    std::vector<uint16_t> after;
  };
  // Only a member of a faction who is no trainee loses levels. The master is cleared and the
  // notice shown in all three cases.
  const Case cases[] = {{12, 0, {60, 10, 6}}, {12, 1, {75, 13, 7}}, {0, 0, {75, 13, 7}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faction * 10 + c.trainee);
    role.SetFactionId(c.faction);
    factions.OwnTrainee = c.trainee;
    role.MasterPlayer = 99;
    role.BasicSkills[0].Level = 75;
    role.MartialArts[4].Level = 13;
    role.MartialArts[49].Level = 7;
    ASSERT_TRUE(Send185(19));
    EXPECT_EQ((std::vector<uint16_t>{role.BasicSkills[0].Level, role.MartialArts[4].Level, role.MartialArts[49].Level}),
              c.after);
    EXPECT_EQ(role.MasterPlayer, 0);
    EXPECT_EQ(LastNotice(), "你的师父已经把你开除了");
  }
}

// A result value without a text is still a handled message: the send succeeds and no notice
// appears. Only a missing result byte makes it fail.
TEST_F(MasterFamilyTest, ResultBytesShowTheirTextsAndOthersNothing) {
  const struct {
    int sub;
    int result;
    const char* text;
  } cases[] = {
      {13, 1, "对方愿意收你为徒"},
      {13, 5, "对方已经达到收徒上限"},
      {14, 4, "对方已经有门派或师承"},
      {18, 2, "寄给该徒弟的警告函未达3封,开除徒弟失败"},
      {20, 3, "你今天已经寄过3封警告函了,寄发警告函失败"},
      {20, 5, "对方物品已满 寄发警告函失败"},
      {21, 2, "你的师父寄警告函给你  目前你已经收到2封警告函了"},
      {13, 6, nullptr},
      {20, 0, nullptr},
  };
  for (const auto& c : cases) {
    // LastNotice gives an empty string when there is none, so the log has to be empty before each
    // case or a silent one would see the text of the case before.
    log.Notices.clear();
    ASSERT_TRUE(Send185(c.sub, Bt(c.result))) << c.sub;
    EXPECT_EQ(LastNotice(), c.text != nullptr ? c.text : "") << c.sub << "/" << c.result;
  }
  EXPECT_FALSE(Send185(20)) << "a result byte is needed";
}

// The answer repeats the requester's id and ends with 1 for yes or 2 for no.
TEST_F(MasterFamilyTest, AnApprenticeRequestIsAskedAndAnsweredWithTheRequestersId) {
  ASSERT_TRUE(Send185(16, I(kFriendId)));
  EXPECT_EQ(stage.PartnerId, kFriendId);
  EXPECT_EQ(confirm.Question, "friend要拜你为师");
  confirm.OkClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(153) + Bt(16) + I(kFriendId) + Bt(1)});
  ASSERT_TRUE(Send185(16, I(kFriendId)));
  confirm.CancelClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(153) + Bt(16) + I(kFriendId) + Bt(2)});
  // An unknown player is not asked about.
  confirm.Question.clear();
  ASSERT_TRUE(Send185(16, I(4242)));
  EXPECT_EQ(confirm.Question, "");
  EXPECT_EQ(stage.PartnerId, 4242);
  // A second request arriving under the open question: the answer still
  // goes to the first requester.
  ASSERT_TRUE(Send185(16, I(kFriendId)));
  ASSERT_TRUE(Send185(16, I(4242)));
  // stage.PartnerId cannot supply the id here, as a request from an unknown player moves it too
  // (checked above). The id has to be kept with the question.
  confirm.OkClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(153) + Bt(16) + I(kFriendId) + Bt(1)});
}

TEST_F(MasterFamilyTest, ATeachingTextLosesItsMarkupAndBrokenCharacters) {
  // The last byte, 0x81, opens a double-byte character whose second byte never comes, so it is
  // dropped while the whole characters before it stay.
  ASSERT_TRUE(Send185(15, "[[[FontColor=Red]]]好好学\x81"));
  EXPECT_EQ(kf.TeachingList.TeachingIntro, "好好学");
  EXPECT_EQ(kf.TeachingList.Loaded, 1);
  command.MasterInvitePending = 1;
  // With an invitation pending the same subtype goes to the offer window and shows it, instead of
  // filling TeachingIntro.
  ASSERT_TRUE(Send185(15, "[[[BackColor=Blue]]]来"));
  ASSERT_NE(ApprenticeOfferWindow, nullptr);
  EXPECT_EQ(ApprenticeOfferWindow->Introduction, "来");
  EXPECT_TRUE(ApprenticeOfferWindow->Visible);
}

TEST_F(MasterFamilyTest, MasterApprenticesLimitsConditionsAndFeatures) {
  // Ten characters of two bytes each are sent. The cut at 16 bytes falls between characters and
  // leaves eight of them.
  ASSERT_TRUE(Send185(25, I(555) + "白鹤白鹤白鹤白鹤白鹤"));
  EXPECT_EQ(role.MasterPlayer, 555);
  EXPECT_EQ(role.MasterName, "白鹤白鹤白鹤白鹤") << "16 bytes";
  // Each apprentice is an id, a length byte and that many bytes of name, so records of different
  // length follow each other directly.
  ASSERT_TRUE(Send185(26, I(1) + Bt(2) + "ab" + I(2) + Bt(1) + "c"));
  ASSERT_EQ(role.ApprenticeList.size(), 2u);
  EXPECT_EQ(role.ApprenticeList[1].Name, "c");
  EXPECT_FALSE(Send185(26, I(0xFFFFFFFF) + Bt(0)));
  EXPECT_TRUE(role.ApprenticeList.empty()) << "the list is cleared before the bad entry";
  ASSERT_TRUE(Send185(27, W(10001) + Bt(40) + W(10002) + Bt(9)));
  EXPECT_EQ(kf.SelfMadeArtPowers[1].Power, 9);
  std::string seventeen;
  for (int i = 0; i < 17; ++i) seventeen += W(1) + Bt(1);
  EXPECT_FALSE(Send185(27, seventeen));
  // Feature bytes are sent with 100 added so that they can go below zero: 105 stands for 5 and 90
  // for -10.
  ASSERT_TRUE(Send185(28, Bt(105) + Bt(90)));
  EXPECT_EQ(stage.FactionFeaturesKnown, 1);
  EXPECT_EQ(stage.FactionFeatures[1], -10);
  // Eleven features: the ten before the eleventh stay.
  stage.FactionFeaturesKnown = 0;
  EXPECT_FALSE(Send185(28, std::string(10, static_cast<char>(101)) + Bt(102)));
  // The flag was lowered before the send and is up again although the message failed, so it does
  // not show that all features were read.
  EXPECT_EQ(stage.FactionFeaturesKnown, 1);
  EXPECT_EQ(stage.FactionFeatures[9], 1);
  // Conditions: the first free record; with all taken, record 0 keeps its
  // art and takes the values.
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(Send185(24, W(static_cast<uint16_t>(100 + i)) + Bt(2) + I(7)));
  // The sixteen sends used arts 100 to 115, one per record in order, which leaves no free record
  // for the next one.
  EXPECT_EQ(kf.LearnConditions[3].ArtId, 103);
  EXPECT_EQ(kf.LearnConditions[15].ArtId, 115);
  ASSERT_TRUE(Send185(24, W(999) + Bt(2) + I(8)));
  EXPECT_EQ(kf.LearnConditions[0].ArtId, 100);
  EXPECT_EQ(kf.LearnConditions[0].Values[2], 8);
  EXPECT_FALSE(Send185(24, W(1) + Bt(26) + I(1))) << "condition index 26";
}

TEST_F(MasterFamilyTest, StateFlagsGoToCharactersOnTheMapAndTheOwnStateThreeOnlyToTheFight) {
  Tgk_Man& other = Man(kFriendId);
  // Records of 6 bytes: id, state number from 1, value. State 4 goes to CharacterFlags[3]. Player
  // 4343 is not on the map, and the record is passed over without failing the message.
  ASSERT_TRUE(Send185(29, I(kFriendId) + Bt(4) + Bt(1) + I(kOwnId) + Bt(3) + Bt(1) + I(kOwnId) + Bt(1) + Bt(1) +
                              I(4343) + Bt(2) + Bt(1)));
  EXPECT_EQ(other.CharacterFlags[3], 1);
  EXPECT_EQ(Own().CharacterFlags[2], 0);
  EXPECT_EQ(Own().CharacterFlags[0], 1);
  EXPECT_EQ(stage.UnhandledCounts[185], 0u) << "handled once, never recorded";
  ASSERT_TRUE(Send185(30, W(2001) + W(3) + I(450) + W(7) + W(80)));  // no study window: nothing
}

// ---- memory points ----

TEST_F(MasterFamilyTest, TeleportQuestionsAndTheOwnTeleportsHold) {
  ASSERT_TRUE(Send185(32, W(0) + I(0)));
  EXPECT_EQ(LastNotice(), "无记忆任何点");
  EXPECT_EQ(confirm.Question, "");
  ASSERT_TRUE(Send185(33, I(kOwnId) + Bt(1) + Bt(0)));  // 6 bytes: nothing
  EXPECT_EQ(handler.ModalActive, 0);
  ASSERT_TRUE(Send185(33, I(kOwnId) + Bt(1)));
  EXPECT_EQ(handler.ModalActive, 1);
  At(FrameNow + 9999);
  stage.UpdateOwnTeleportHold();
  EXPECT_EQ(handler.ModalActive, 1);
  // The two steps add up to 10000 ms. At 9999 the hold is still on, so 10000 is the first moment
  // that releases it.
  At(FrameNow + 1);
  stage.UpdateOwnTeleportHold();
  EXPECT_EQ(handler.ModalActive, 0) << "an effect that never ends holds input 10 s at most";
}

// ---- the safe box and the porter ----

TEST_F(MasterFamilyTest, TheApplicationNeedsThreeMillion) {
  for (const uint32_t money : {2999999u, 3000000u}) {
    role.Money = money;
    log.Notices.clear();
    ASSERT_TRUE(Send185(34));
    EXPECT_EQ(StrongBoxCodeWindow != nullptr, money == 3000000u) << money;
    EXPECT_EQ(LastNotice(), money == 3000000u ? "" : "你的金钱不足 申请保险箱需要300万");
  }
  EXPECT_EQ(StrongBoxCodeWindow->Mode, 0);
}

// All entries sent are stored, but only those with a count get a row, so row and entry numbers
// drift apart: row 2 stands for entry 3. RowValues2 keeps the entry number, counted from 1.
TEST_F(MasterFamilyTest, TheContentsListRowsOfStoredItemsOnly) {
  ASSERT_TRUE(Send185(36, Box(40001, 1, 5, 9) + Box(11001, 2, 0, 0) + Box(11001, 3, 0, 2)));
  ASSERT_EQ(SafeBoxItems.Entries.size(), 3u);
  EXPECT_EQ(SafeBoxItems.Entries[1].Name, "长剑") << "a count-0 entry is stored";
  ASSERT_EQ(list.Rows.size(), 2u);
  // The name is padded to 24 bytes so that the counts line up: 2 bytes and 22 spaces here, 4 and
  // 20 in the next row.
  EXPECT_EQ(list.Rows[0], "药" + std::string(22, ' ') + "x 9");
  EXPECT_EQ(list.Rows[1], "长剑" + std::string(20, ' ') + "x 2");
  // Each row carries its item for the hover and its entry for the take.
  EXPECT_EQ(list.RowValues, (std::vector<int32_t>{40001, 11001}));
  EXPECT_EQ(list.RowValues2, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(list.RowLeft, 45);
  EXPECT_EQ(list.Mode, 2);
  EXPECT_EQ(list.Caption, "请选择欲提领物品");
  EXPECT_FALSE(list.CloseOnChoose);
  // An item the table does not know stops the list.
  list.ClearRows();
  EXPECT_FALSE(Send185(36, Box(40001, 1, 5, 4) + Box(9999, 1, 0, 1)));
  EXPECT_EQ(SafeBoxItems.Entries[0].Count, 4);
  EXPECT_TRUE(list.Rows.empty());
}

TEST_F(MasterFamilyTest, TakingOutAddsTheItemsAndLowersOrClearsTheRowsEntry) {
  // The first entry has count 0 and gets no row, which makes the only row stand for the second
  // entry.
  ASSERT_TRUE(Send185(36, Box(40001, 1, 5, 0) + Box(40001, 1, 5, 3)));
  OnSafeBoxTakeOne(&list, 1);
  EXPECT_EQ(SafeBoxItems.PendingEntry, 2) << "row 1 stands for entry 2";
  const int32_t before = Count(40001);
  ASSERT_TRUE(Send185(38, Box(40001, 1, 5, 1)));
  EXPECT_EQ(Count(40001), before + 1);
  EXPECT_EQ(SafeBoxItems.Entries[1].Count, 2);
  EXPECT_EQ(list.Rows[0], "药" + std::string(22, ' ') + "x 2");
  // No new choice is made: the pending entry outlives a partial take. 3 - 1 left 2, so taking 2
  // empties it, which also hides the list.
  ASSERT_TRUE(Send185(38, Box(40001, 1, 5, 2)));
  EXPECT_EQ(Count(40001), before + 3);
  EXPECT_EQ(SafeBoxItems.Entries[1].ItemId, 0) << "the whole row taken clears its entry";
  EXPECT_EQ(list.Visible, 0);
}

// Choosing a row only opens the code window, and Confirm only sends the request. The notice waits
// for subtype 38 and is used up by the first such answer, though the entry still holds units for a
// second.
TEST_F(MasterFamilyTest, AOneUnitTakeTellsWhatWasTakenOnceTheServerAnswers) {
  ASSERT_TRUE(Send185(36, Box(40001, 1, 5, 3)));
  OnSafeBoxTakeOne(&list, 1);
  ASSERT_NE(StrongBoxCodeWindow, nullptr);
  StrongBoxCodeWindow->CodeEditor->Text = "ab";
  log.Notices.clear();
  StrongBoxCodeWindow->Confirm();
  handler.ApplyDeferred();
  EXPECT_EQ(Drain().size(), 1u);
  EXPECT_TRUE(log.Notices.empty()) << "the server has not judged the code yet";
  ASSERT_TRUE(Send185(38, Box(40001, 1, 5, 1)));
  EXPECT_EQ(LastNotice(), "已成功提领出:药");
  log.Notices.clear();
  ASSERT_TRUE(Send185(38, Box(40001, 1, 5, 1)));
  EXPECT_TRUE(log.Notices.empty()) << "one notice for one take";
}

// OK sends the payment only when the money covers the rent, with equality enough. The same
// question is sent again for the second press, as the first press has already answered it.
TEST_F(MasterFamilyTest, TheRentQuestionSendsOnlyWithEnoughMoney) {
  ASSERT_TRUE(Send185(39, I(10000)));
  EXPECT_EQ(confirm.Question, "保险箱的月租费将到期 你是否要续缴月租费10000元");
  role.Money = 9999;
  confirm.OkClick();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(LastNotice(), "你的金钱不足 缴月租费失败");
  role.Money = 10000;
  ASSERT_TRUE(Send185(39, I(10000)));
  confirm.OkClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(153) + Bt(40) + Bt(1)});
}

TEST_F(MasterFamilyTest, ThePorterStoresItemsAndAsksItsFee) {
  Give(40001);
  Give(40001);
  role.Money = 5;
  // The leading 777 is the new total and replaces the 5 the player had; it is not a fee to
  // subtract. One of the two items leaves the bag.
  ASSERT_TRUE(Send185(35, I(777) + Box(40001, 1, 50, 1)));
  EXPECT_EQ(role.Money, 777u);
  EXPECT_EQ(Count(40001), 1);
  EXPECT_FALSE(Send185(35, I(0xFFFFFFFF)));
  ASSERT_TRUE(Send185(40));
  ASSERT_NE(SafeBoxStoreWindow, nullptr);
  EXPECT_EQ(SafeBoxStoreWindow->Mode, 0);
  StorageSingleMode = 1;
  // In single mode the fee reply raises the question at once, for one unit: 1 x 20. The mode is a
  // global outside the fixture, so it is put back afterwards.
  ASSERT_TRUE(Send185(37, W(40001) + I(20)));
  EXPECT_EQ(SafeBoxStoreWindow->FeePerUnit, 20);
  EXPECT_EQ(confirm.Question, "药 此物品储存的费用共要20元请问您愿意储存吗");
  StorageSingleMode = 0;
}

}  // namespace
