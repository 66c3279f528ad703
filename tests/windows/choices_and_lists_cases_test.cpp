// Reward, travel, guardian-god, item-use and storage-box choices: the
// refusals, the cancels and the edge values of their answers.
#include <gtest/gtest.h>

#include <cstring>

#include "choice_lists_fixture.h"
#include "res/choice_tables.h"
#include "ui/choice_popup.h"
#include "games/dov_mj.h"
#include "net/key_schedule.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "stage/service_message_fixture.h"
#include "ui/gk_cursor.h"
#include "windows/box_withdrawal.h"
#include "windows/dov_faceoffform2.h"
#include "windows/enhance_lists.h"
#include "windows/list_popups.h"
#include "windows/option_list_answers.h"
#include "ui/gk_button.h"
#include "ui/gk_scrollbar.h"
#include "windows/choice_answers.h"
#include "windows/choice_kinds.h"
#include "windows/choice_kinds_rows.h"
#include "windows/gk_iteminfoform.h"
#include "windows/vy_faceoffform.h"
#include "world/gk_scenectrl.h"

namespace {

// Most cases here follow one path: a list is opened by kind or code, a line is clicked or its
// handler is called directly, the shared box or prompt is answered, and then the notices and sent
// bytes are compared. Clicks count screen lines from 0 while the choose handlers count rows from
// 1, so Click(1) reaches a handler as row 2.
class ChoicesAndListsCases : public ChoiceListWorld {
 protected:
  // The face chooser is a global that outlives the test that opened it. It leaves the handler
  // before it is deleted, so the handler keeps no dangling pointer, and the global is reset
  // because a later test asserts that it starts null.
  ~ChoicesAndListsCases() override {
    if (FaceChooserWindow != nullptr) {
      handler.RemoveForm(FaceChooserWindow);
      delete FaceChooserWindow;
      FaceChooserWindow = nullptr;
    }
  }
  // A guardian-god slot as the stage keeps it (24 bytes).
  static std::string GodSlot(int kind, int level, int piety, int flower, double worship) {
    // Bytes not written below stay zero. The double takes bytes 12 to 19 and is copied with
    // memcpy, since offset 12 of a string need not be aligned for a double.
    std::string r(24, '\0');
    r[0] = static_cast<char>(kind);
    r[1] = static_cast<char>(level);
    r[9] = static_cast<char>(piety);
    r[11] = static_cast<char>(flower);
    std::memcpy(&r[12], &worship, sizeof worship);
    return r;
  }
  // Gives the role the three arts under which the third turn goes through. The test that skips
  // this call, with the same two role flags, gets the refusal instead.
  void ArtsForThirdTurn() {
    role.MartialArts[0] = MartialArtSlot{};
    role.MartialArts[0].ArtId = 2202;
    role.MartialArts[0].Level = 138;
    role.MartialArts[1].ArtId = 5500;
    role.MartialArts[1].Level = 342;
    role.MartialArts[2].ArtId = 3827;
    role.MartialArts[2].Level = 270;
  }
  // Appends one entry to the stage's box contents. The take handlers count these entries from 1,
  // so the first call in a test creates row 1; the hover handler counts them from 0.
  void Box(uint16_t id, uint16_t word, uint8_t byte, uint16_t count, const std::string& name) {
    Tgk_StageCtrl::BoxContentRecord r;
    r.ItemId = id;
    r.SlotWord = word;
    r.SlotByte = byte;
    r.Count = count;
    r.Name = name;
    stage->BoxContents.push_back(r);
  }
};

// ---- third turn ----

TEST_F(ChoicesAndListsCases, ThirdTurnWithoutTheConditionsSaysSoAndSendsNothing) {
  // Both flags hold the same values as in the successful case below, so the missing arts alone
  // account for the refusal.
  role.MeridiansOpened = 1;
  role.ThirdRebirthDone = 0;
  ShowChoicePopupByKind(0, 15, B({0, 1, 0, 1}));
  Click(0);
  // The question is asked before the conditions are checked: the box appears as usual, and the
  // refusal comes only after OK.
  EXPECT_EQ(Answer(true), "确定选择「人物三转」");
  EXPECT_EQ(Notices(), std::vector<std::string>{"条件不足"});
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(FaceChooserWindow, nullptr);
  // The row names are dropped even though the choice was refused.
  EXPECT_TRUE(list.RowNames.empty());
}

TEST_F(ChoicesAndListsCases, FirstThirdTurnSetsTheFlagAndOpensANewChooser) {
  role.MeridiansOpened = 1;
  ArtsForThirdTurn();
  // Starting from null makes the later non-null check prove that this very answer opened the
  // chooser.
  ASSERT_EQ(FaceChooserWindow, nullptr);
  ShowChoicePopupByKind(0, 15, B({0, 1, 0, 1}));
  Click(0);
  Answer(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({155, 56, 7})});
  // The flag changes in the role as soon as the answer is given; no reply is fed in by this test.
  EXPECT_EQ(role.ThirdRebirthDone, 1);
  ASSERT_NE(FaceChooserWindow, nullptr);
  EXPECT_TRUE(FaceChooserWindow->Visible);
  EXPECT_TRUE(Notices().empty());
}

// ---- cancelled confirmations of the reward and travel lists ----

TEST_F(ChoicesAndListsCases, CancelledRewardAndTravelQuestionsSendNothing) {
  // The island names are global, so they are kept here and put back at the end for the tests that
  // follow.
  const auto savedIslands = IslandNames;
  IslandNames = {"East", "West", "North", "South"};
  scene.MapNumber = 1000;  // a map where a place may be remembered
  struct Case {
    const char* what;
    int kind;
    std::string data;
    int line;
  };
  // Each entry gives the kind, its opening data and the line to click. Words are written low byte
  // first, so W(11176), which is 0x2BA8, becomes the bytes 168 and 43.
  const Case cases[] = {
      {"treasure", 1, B({0, 1, 0, 1, 0, 1, 0, 1, 0, 1}), 0},
      {"turn reward", 15, B({0, 1, 0, 1}), 1},
      {"puppet", 2, "", 0},
      {"poke prize", 16, W(11176) + W(5), 0},
      {"island", 17, "x", 0},
      {"remember a place", 9, B({2}) + W(1000) + W(5) + W(6), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowChoicePopupByKind(0, c.kind, c.data);
    ASSERT_TRUE(list.Showing);
    Click(c.line);
    // Without this check the two below would also pass if the click had missed the list and no
    // question had been asked.
    EXPECT_FALSE(Answer(false).empty()) << "a question was asked";
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Notices().empty());
    // Closing here keeps the Showing check of the next pass honest: a list left over from this
    // kind could not satisfy it.
    list.CloseList();
  }
  IslandNames = savedIslands;
}

// ---- puppets ----

TEST_F(ChoicesAndListsCases, PuppetWithoutItsItemIndexDoesNotFight) {
  ShowChoicePopupByKind(0, 2, "");
  // The context is overwritten after the list is shown, so the value set by the opening cannot
  // hide the missing index.
  list.Context = -1;
  Click(2);
  // The tag is 14 although the third line was clicked. The place and god lists differ here, as
  // they use the row number itself as the tag.
  EXPECT_EQ(confirm.AnswerTag, 14);
  EXPECT_EQ(Answer(true), "确定选择「三级练功木偶」");
  EXPECT_TRUE(Sent().empty());
  // An accepted answer that cannot be carried out still clears the row names, and it gives no
  // request.
  EXPECT_TRUE(list.RowNames.empty());
}

// ---- memory points ----

TEST_F(ChoicesAndListsCases, RememberingAPlaceAsksOnlyWhereThePlaceMayBeRemembered) {
  struct Case {
    int32_t map;
    bool asks;
  };
  for (const Case& c : {Case{1000, true}, Case{1301, true}, Case{1100, false}, Case{2220, false}}) {
    SCOPED_TRACE(c.map);
    scene.MapNumber = c.map;
    // The leading 2 is not a count of points: the same byte opens the one-point list in the cancel
    // test above.
    ShowChoicePopupByKind(0, 9, B({2}) + W(1000) + W(5) + W(6) + W(2000) + W(7) + W(8));
    ASSERT_TRUE(list.Showing);
    // The list opens with its caption on all four maps. The map is only tested when a line is
    // chosen, which is why the refusal shows up after the click.
    EXPECT_EQ(list.Caption, "记忆此地");
    Click(1);
    if (c.asks) {
      EXPECT_EQ(confirm.AnswerTag, 2);
      EXPECT_EQ(Answer(true), "您想记忆这个地点吗？");
      EXPECT_EQ(Sent(), std::vector<std::string>{B({153, 31, 2})});
    } else {
      // The question is read straight from the box here, because there is nothing to answer.
      EXPECT_TRUE(confirm.Question.empty());
      EXPECT_EQ(Notices(), std::vector<std::string>{"无法记忆这个地点"});
      EXPECT_TRUE(Sent().empty());
    }
    list.CloseList();
  }
}

// The handlers are called directly, so the list cannot filter the row first and their own range
// check is what gets tested. Rows 0 and 11 lie just outside the two ends of the range.
TEST_F(ChoicesAndListsCases, MemoryPointRowsOutsideOneToTenDoNothing) {
  scene.MapNumber = 1000;
  role.PendingMemoryPoint = 0;
  for (int32_t row : {0, 11, -1}) {
    SCOPED_TRACE(row);
    choicekinds::OnRememberPointChosen(&list, row);
    choicekinds::OnTravelPointChosen(&list, row);
    EXPECT_TRUE(confirm.Question.empty());
    EXPECT_TRUE(Notices().empty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(role.PendingMemoryPoint, 0);
  }
  // Row 10, the last point, travels without a question.
  choicekinds::OnTravelPointChosen(&list, 10);
  EXPECT_TRUE(confirm.Question.empty());
  // The chosen point is kept in the role as well as sent. Travelling uses request byte 32, where
  // remembering uses 31.
  EXPECT_EQ(role.PendingMemoryPoint, 10);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({153, 32, 10})});
}

TEST_F(ChoicesAndListsCases, MovementArtRowOneSpeedsTheWalkWhateverArtIsPrepared) {
  // The request carries check bytes, which need a key.
  const auto savedKey = KeyScheduleOutputs;
  const uint8_t seed[4] = {3, 5, 7, 9};
  // This overwrites the global key outputs, which is why they were copied first and are restored
  // after the loop.
  KeySchedule(seed);
  for (uint16_t art : {uint16_t{1305}, uint16_t{1304}}) {
    SCOPED_TRACE(art);
    role.PreparedArts[2] = art;
    ShowChoicePopupByKind(0, 8, W(1000) + W(5) + W(6));
    Click(0);
    const auto sent = Sent();
    EXPECT_EQ(sent.size(), 1u) << "the inner-force request goes out";
    // Only the first two bytes are compared, since the check bytes further on depend on the key.
    // The size check above does not stop the test, so the guard is needed before sent[0] is read.
    if (!sent.empty()) { EXPECT_EQ(sent[0].substr(0, 2), B({98, 5})); }
    EXPECT_FALSE(list.Showing);
  }
  KeyScheduleOutputs = savedKey;
}

// ---- guardian gods ----

TEST_F(ChoicesAndListsCases, GodListsAreLaidOutOnTheirOwnPicture) {
  // One god of kind 3 at level 4 with piety 60, followed by a slot of kind 0. The empty slot gives
  // no row, so both lists below hold a single line.
  stage->EventRecords = GodSlot(3, 4, 60, 1, 0) + GodSlot(0, 0, 0, 0, 0);
  struct Case {
    void (*show)();
    const char* header;
    const char* row;
  };
  // Both lists are built from the same slot and differ only in the header and the figure: piety is
  // shown out of 100, level out of 10.
  for (const Case& c : {Case{&ShowGodPietyList, " 守护神    虔诚度", "哪  咤    60/100"},
                        Case{&ShowGodLevelList, " 守护神    等级", "哪  咤    4/10"}}) {
    SCOPED_TRACE(c.header);
    c.show();
    ASSERT_TRUE(list.Showing);
    EXPECT_EQ(list.PictureKey, "cwugon1");
    EXPECT_EQ(list.Left, 290);
    EXPECT_EQ(list.Top, 115);
    EXPECT_EQ(list.Width, 274);
    EXPECT_EQ(list.Height, 184);
    EXPECT_EQ(list.Caption, "请选择守护神");
    EXPECT_EQ(list.Header1, c.header);
    EXPECT_EQ(list.CaptionColor, 31);
    EXPECT_EQ(list.RowColor, 2113);
    EXPECT_EQ(list.RowLeft, 72);
    EXPECT_EQ(list.Header1Left, 64);
    EXPECT_EQ(list.Rows, std::vector<std::string>{c.row});
    // The value behind a row is the slot number counted from 1. It is the last byte of the request
    // sent below.
    EXPECT_EQ(list.RowValues, std::vector<int32_t>{1});
    list.CloseList();
  }
  // The piety item asks nothing; the level item below 10 neither.
  ShowGodPietyList();
  Click(0);
  EXPECT_TRUE(confirm.Question.empty());
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 172}) + W(37284) + B({1})});
}

TEST_F(ChoicesAndListsCases, CancelledGodQuestionsSendNothing) {
  // Only the second god has a worship value above zero, which puts it away from home. The entrust
  // and dismiss lists therefore hold just slot 1 and the recall list just slot 2, one row each.
  stage->EventRecords = GodSlot(2, 3, 50, 4, 0) + GodSlot(6, 10, 80, 9, 900.5);
  for (int kind : {34, 35, 36}) {
    SCOPED_TRACE(kind);
    ShowChoicePopupByKind(0, kind, "");
    ASSERT_EQ(list.Rows.size(), 1u);
    Click(0);
    // The tag is the row and not the slot: the only row of the recall list stands for slot 2 and
    // is still tagged 1.
    EXPECT_EQ(confirm.AnswerTag, 1);
    EXPECT_FALSE(Answer(false).empty());
    EXPECT_TRUE(Sent().empty());
    list.CloseList();
  }
  // Both gods at home: the entrust and dismiss lists hold both, the recall
  // list none; the second row carries slot 2.
  stage->EventRecords = GodSlot(2, 3, 50, 4, 0) + GodSlot(6, 10, 80, 9, 0);
  struct Case {
    int kind;
    size_t rows;
    std::string sent;
  };
  for (const Case& c : {Case{34, 2, B({49, 148, 1, 2})}, Case{36, 2, B({49, 149, 2})}, Case{35, 0, ""}}) {
    SCOPED_TRACE(c.kind);
    ShowChoicePopupByKind(0, c.kind, "");
    ASSERT_EQ(list.Rows.size(), c.rows);
    // The recall list has no line to click when both gods are at home, so the pass ends here.
    if (c.rows == 0) {
      list.CloseList();
      continue;
    }
    Click(1);
    EXPECT_EQ(confirm.AnswerTag, 2);
    EXPECT_EQ(Answer(true), "确定选择「土地公」？");
    EXPECT_EQ(Sent(), std::vector<std::string>{c.sent});
  }
}

// ---- ancient-weapon attributes and the restoration doll ----

TEST_F(ChoicesAndListsCases, AnUnsetAttributeIsRefusedAndTheListStaysOpen) {
  // The record at index 7 belongs to the worn weapon because its item id and key, 12181 and 44,
  // match those in the worn slot. Its first attribute, 12, is at level 0, meaning unset; its
  // second, 14, is at level 9.
  auto& r = stage->WeaponAttributes[7];
  r.ItemId = 12181;
  r.Key = 44;
  r.Pairs = {{{12, 0}, {14, 9}}};
  role.WornSlots[5] = WornItemSlot{12181, 44, 0, 0};
  ShowWeaponAttributeList();
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "上古武器属性");
  EXPECT_EQ(list.PictureKey, "add005");
  // The list does not close by itself on a choice. The handler decides: it leaves the list open
  // after a refusal and closes it once a request has gone out.
  EXPECT_FALSE(list.CloseOnChoose);
  // Calling through OnChoose with the stored context runs the handler that the opening installed.
  // Row -1 must not be used as an index into the pairs.
  list.OnChoose(list.ChooseContext, -1);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Sent().empty());
  list.OnChoose(list.ChooseContext, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"尚未设定武器属性"});
  EXPECT_TRUE(list.Showing);
  EXPECT_TRUE(Sent().empty());
  // Level 9 is still raised.
  list.OnChoose(list.ChooseContext, 2);
  // The request names the weapon by its key, 44, and ends with the attribute number 14 taken from
  // the second pair, not with row 2.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 114}) + W(44) + W(44097) + B({14})});
  EXPECT_FALSE(list.Showing);
}

TEST_F(ChoicesAndListsCases, DollFromAnEmptiedShortcutOnlyClearsTheSlot) {
  role.QuickSlots[3] = QuickItemSlot{37114, 0, 200, 1, 0, 0, 3};
  // The cancel has to come first, because the OK that follows wipes the slot. The last argument is
  // the index of the quick slot.
  OnRestoreDollSlotConfirmed(&list, false, 3);
  EXPECT_EQ(role.QuickSlots[3].ItemId, 37114) << "a cancel changes nothing";
  OnRestoreDollSlotConfirmed(&list, true, 3);
  EXPECT_EQ(role.QuickSlots[3].ItemId, 0);
  EXPECT_EQ(role.QuickSlots[3].SecondKey, 0);
  EXPECT_EQ(role.QuickSlots[3].Extra, 0);
  EXPECT_EQ(role.QuickSlots[3].Active, 0);
  EXPECT_TRUE(Sent().empty());
}

// ---- storage-box withdrawal ----

TEST_F(ChoicesAndListsCases, AnEmptyBoxEntryIgnoresClicksButStillAsksHowMany) {
  // A count of 0 leaves the entry in place with nothing in it. Taking one piece then does nothing
  // at all, without even a notice.
  Box(11176, 4, 2, 0, "Spear");
  list.Context = 1;
  OnBoxTakeOne(&list, 1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
  OnBoxTakeMany(&list, 1);
  EXPECT_EQ(stage->PendingBoxRow, 1);
  // The upper end of the range is the count of the entry, so an empty entry gives 1..0. The row is
  // stored beforehand because the answer handler is not passed it.
  EXPECT_EQ(prompt.Prompt, "您将提领Spear  请输入数量 1..0");
  // Asking for a quantity switches the list's hover highlight off.
  EXPECT_FALSE(list.HoverHighlight);
}

TEST_F(ChoicesAndListsCases, BoxWithdrawalsCheckTheWeightAtItsLimit) {
  // A reference into the global table, so each new weight is seen at once by the code under test.
  ItemRecord& spear = ItemTable[ItemIdIndex[11176]];
  const int32_t spare = role.GetMaxLoad() - role.GetCarriedWeight();
  ASSERT_GE(spare, 0);
  // The weight is set through a uint8_t, and spare + 1 has to fit: a spare of 254 gives 255, the
  // largest value it can hold.
  ASSERT_LT(spare, 255);
  Box(11176, 4, 2, 9, "Spear");
  list.Context = 2;
  // One piece as heavy as the spare weight is taken; one more unit is not.
  spear.SetWeight(static_cast<uint8_t>(spare + 1));
  OnBoxTakeOne(&list, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"空间或负重不足"});
  EXPECT_TRUE(Sent().empty());
  spear.SetWeight(static_cast<uint8_t>(spare));
  OnBoxTakeOne(&list, 1);
  // The third byte is the list's context, then come the item id, slot word and slot byte. A single
  // piece ends in the one byte 1, while a typed quantity, tested further down, ends in a two-byte
  // word.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 120, 2}) + W(11176) + W(4) + B({2, 1})});
  EXPECT_EQ(stage->PendingBoxRow, 1);
  // A typed quantity weighs n pieces.
  if (spare > 0) {
    spear.SetWeight(1);
    // OnBoxTakeAmount finds the entry through the pending row, so the row must be set before each
    // call.
    stage->PendingBoxRow = 1;
    // At weight 1, n pieces weigh n, so spare + 1 is one unit too heavy. The amount is capped at
    // the 9 pieces in the box: a spare of 5 gives 6 pieces and a refusal, while a spare of 20
    // gives 9 pieces, for which nothing is checked.
    OnBoxTakeAmount(&list, true, spare + 1 > 9 ? 9 : spare + 1);
    if (spare + 1 <= 9) {
      EXPECT_EQ(Notices(), std::vector<std::string>{"空间或负重不足"});
      EXPECT_TRUE(Sent().empty());
    }
  }
  spear.SetWeight(0);
}

TEST_F(ChoicesAndListsCases, ATypedWithdrawalCountsTheNewPiecesAgainstThreeHundred) {
  Box(11176, 4, 2, 200, "Spear");
  list.Context = 0;
  // Counted before the page is changed, so that adding 290 - carried brings the total to exactly
  // 290.
  const int32_t carried = role.CountAllItems();
  role.Pages[4].Count = 290 - carried;  // 290 carried in all
  struct Case {
    int32_t n;
    bool sent;
  };
  // With 290 carried, 11 more make 301 and are refused, while 10 more make exactly 300 and go
  // through.
  for (const Case& c : {Case{11, false}, Case{10, true}}) {
    SCOPED_TRACE(c.n);
    stage->PendingBoxRow = 1;
    OnBoxTakeAmount(&list, true, c.n);
    if (c.sent) {
      EXPECT_TRUE(log->Notices.empty());
      EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 120, 0}) + W(11176) + W(4) + B({2}) + W(10)});
      EXPECT_EQ(stage->PendingBoxQuantity, 10);
    } else {
      // The log is read directly because the notice's kind is checked along with its text. The
      // size is asserted first, since indexing an empty log would be invalid, and the entry is
      // cleared by hand for the next pass.
      ASSERT_EQ(log->Notices.size(), 1u);
      EXPECT_EQ(log->Notices[0].Text, "空间不足");
      EXPECT_EQ(log->Notices[0].Kind, 2);
      log->Notices.clear();
      EXPECT_TRUE(Sent().empty());
    }
  }
  // Puts the page back to empty, so the made-up count does not stay in the role.
  role.Pages[4].Count = 0;
}

TEST_F(ChoicesAndListsCases, BoxHoverShowsTheEntryOnceBesideTheList) {
  Box(11176, 4, 2, 3, "Spear");
  Box(58591, 7, 1, 3, "Jade");
  list.Left = 300;
  list.Top = 150;
  Tgk_ItemInfoForm popup;
  // The global points at a local form, so it must be set back to null before the test ends and the
  // form is destroyed.
  ItemInfoPopup = &popup;
  popup.Visible = false;
  // Hover rows count from 0, so row 1 is the second entry, Jade. The take handlers would reach the
  // same entry as row 2.
  OnBoxRowHover(&list, 1);
  EXPECT_EQ(popup.ItemId, 58591);
  EXPECT_EQ(popup.SlotWord, 7);
  EXPECT_EQ(popup.SlotByte, 1);
  EXPECT_EQ(popup.Price, -1);
  // The same row while the pop-up shows it: nothing new.
  list.HoverRow = 1;
  popup.Visible = true;
  // Zero serves as a marker: had the handler filled the pop-up again, the id would be 58591.
  popup.ItemId = 0;
  OnBoxRowHover(&list, 1);
  EXPECT_EQ(popup.ItemId, 0);
  // Past the hundred entries: nothing.
  popup.Visible = false;
  OnBoxRowHover(&list, 150);
  EXPECT_EQ(popup.ItemId, 0);
  ItemInfoPopup = nullptr;
}

// ---- enhancement targets ----

TEST_F(ChoicesAndListsCases, EnhancementTargetsAskByTheRowsItemAndSendItsSlot) {
  // The list is filled by hand, which fixes the item behind each row. RowSlots counts from 0 and
  // the choose handler from 1, so row 2 reads RowSlots[1], the Jade.
  list.SetBounds(200, 100, 300, 300);
  list.Caption = "请选择武器装备";
  list.AddRow("a");
  list.AddRow("b");
  list.Context = 37160;
  list.RowSlots[0] = RowItemSlot{11176, 9, 3};
  list.RowSlots[1] = RowItemSlot{58591, 0x1234, 200};
  list.OnChoose = OnEnhanceTargetChosen;
  list.ShowList(2);
  OnEnhanceTargetChosen(&list, 2);
  // The tag is 1 for row 2, unlike in the god lists, where tag and row are equal.
  EXPECT_EQ(confirm.AnswerTag, 1);
  EXPECT_EQ(Answer(false), "确定选择「Jade」？");
  EXPECT_TRUE(Sent().empty());
  OnEnhanceTargetChosen(&list, 2);
  Answer(true);
  // The list's context goes out first, then the item id, slot word and slot byte of the row. The
  // word 0x1234 is sent as the bytes 52 and 18, and 200 shows that the slot byte is carried
  // unsigned.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({163, 21}) + W(37160) + W(58591) + W(0x1234) + B({200})});

  Tgk_ItemInfoForm popup;
  ItemInfoPopup = &popup;
  popup.Visible = false;
  // Like the box hover, this one counts from 0, so row 0 reads RowSlots[0].
  OnEnhanceRowHover(&list, 0);
  EXPECT_EQ(popup.ItemId, 11176);
  EXPECT_EQ(popup.SlotWord, 9);
  EXPECT_EQ(popup.SlotByte, 3);
  EXPECT_EQ(popup.Price, -1);
  list.HoverRow = 0;
  popup.Visible = true;
  // The same marker as in the box hover test: a refill would bring back 11176.
  popup.ItemId = 0;
  OnEnhanceRowHover(&list, 0);
  EXPECT_EQ(popup.ItemId, 0) << "the row already shown is not shown again";
  ItemInfoPopup = nullptr;
}

// ---- play-time queries and death notices ----

TEST_F(ChoicesAndListsCases, PlayTimeQueriesSendTheirOwnRequest) {
  struct Case {
    int line;
    std::vector<std::string> sent;
  };
  for (const Case& c : {Case{0, {B({49, 133})}}, Case{1, {B({49, 181})}}}) {
    SCOPED_TRACE(c.line);
    // Opened anew in each pass, because choosing a line closes the list.
    ShowListPopupByCode(255, 138, "");
    ASSERT_TRUE(list.Showing);
    EXPECT_EQ(list.PictureKey, "add004");
    EXPECT_EQ(list.Left, 302);
    EXPECT_EQ(list.Top, 228);
    ASSERT_EQ(list.Rows.size(), 2u);
    EXPECT_EQ(list.Rows[0], "查询防沉迷系统累积时间");
    EXPECT_EQ(list.Rows[1], "查询离线自修剩余时间  ");
    Click(c.line);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_FALSE(list.Showing);
  }
}

TEST_F(ChoicesAndListsCases, DeathNoticesListTheNotesOfTheChosenKind) {
  settings.DeathNotes = {"killed by A", "killed by B"};
  settings.KillerNotes = {"killed C"};
  struct Case {
    int line;
    const char* caption;
    std::vector<std::string> rows;
  };
  for (const Case& c : {Case{0, "死亡公告查询-被杀公告", {"killed by A", "killed by B"}},
                        Case{1, "死亡公告查询-杀人公告", {"killed C"}}}) {
    SCOPED_TRACE(c.caption);
    ShowListPopupByCode(255, 100, "");
    ASSERT_TRUE(list.Showing);
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    ASSERT_EQ(list.Rows, (std::vector<std::string>{"被杀公告", "杀人公告"}));
    Click(c.line);
    // The answer appears in the same list form, which now shows the chosen notes in place of the
    // two kinds.
    ASSERT_TRUE(list.Showing);
    EXPECT_EQ(list.Caption, c.caption);
    EXPECT_EQ(list.Rows, c.rows);
    EXPECT_EQ(list.Header1, "注:此公告只纪录最近期死亡资讯");
    EXPECT_EQ(list.PictureKey, "ash005");
    EXPECT_EQ(list.Left, 150);
    EXPECT_EQ(list.Top, 120);
    EXPECT_EQ(list.Width, 500);
    EXPECT_EQ(list.Height, 400);
    EXPECT_EQ(list.CaptionColor, 0xF800);
    EXPECT_EQ(list.Header1Color, 0xF800);
    EXPECT_FALSE(list.HoverHighlight);
    // The notes come from the local settings, so neither step asks the server for anything.
    EXPECT_TRUE(Sent().empty());
    list.CloseList();
  }
}

// ---- coin prizes ----

TEST_F(ChoicesAndListsCases, CoinPrizesWithoutATableOrAnItemRecordSendNothing) {
  CoinPrizeTable.clear();
  role.EntertainmentCoins = 1000;
  // With an empty table, row 1 has no prize behind it. Neither the choice nor the typed amount may
  // read the table, and both end without a prompt or notice.
  OnCoinPrizeChosen(&command, 1);
  OnCoinPrizeAmount(&command, true, 1, 1);
  EXPECT_TRUE(prompt.Prompt.empty());
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Sent().empty());
  // A prize whose item the table does not know.
  CoinPrizeTable = {{59999, 10}};
  // Two pieces at 10 coins cost 20 against a balance of 1000, so the refusal can only come from
  // the unknown item.
  OnCoinPrizeAmount(&command, true, 2, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"物品信息有误"});
  EXPECT_TRUE(Sent().empty());
  // Exactly the balance is enough.
  CoinPrizeTable = {{601, 500}};
  // Two pieces at 500 cost exactly the 1000 coins held. The arguments are the amount and then the
  // row, while the request carries the row first and the amount second.
  OnCoinPrizeAmount(&command, true, 2, 1);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 197}) + W(1) + W(2)});
  CoinPrizeTable.clear();
}

// ---- stall style chooser ----

TEST_F(ChoicesAndListsCases, StallChooserOpensOnAnyStylesWithItsThumbsInPlace) {
  struct Case {
    uint8_t carpet, figure;
    int32_t carpetThumb, figureThumb;
    int prevCarpet, nextCarpet, prevFigure, nextFigure;
  };
  // Carpets run from 1 to 10 and figures from 1 to 16, each over a track of 51 pixels. The thumb
  // stands at start + 51 * (style - 1) / (styles - 1) in whole numbers: carpet 5 gives 87 + 22 =
  // 109 and figure 8 gives 248 + 23 = 271. An arrow is disabled at its own end of the range.
  const Case cases[] = {
      {10, 16, 138, 299, 1, 0, 1, 0},
      {5, 8, 87 + 51 * 4 / 9, 248 + 51 * 7 / 15, 1, 1, 1, 1},
      {1, 16, 87, 299, 0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    // Folds both styles into one number for the trace, so 10 and 16 read as 1016.
    SCOPED_TRACE(int(c.carpet) * 100 + c.figure);
    OpenStallStyleChooser(c.carpet, c.figure);
    ASSERT_NE(StallStyleChooser, nullptr);
    TDov_FaceOffForm2& f = *StallStyleChooser;
    EXPECT_TRUE(f.Visible);
    EXPECT_EQ(f.CarpetStyle, c.carpet);
    EXPECT_EQ(f.FigureStyle, c.figure);
    EXPECT_EQ(f.CarpetSelector.Thumb->Left, c.carpetThumb);
    EXPECT_EQ(f.FigureSelector.Thumb->Left, c.figureThumb);
    EXPECT_EQ(f.CarpetSelector.Prev->Enabled, c.prevCarpet);
    EXPECT_EQ(f.CarpetSelector.Next->Enabled, c.nextCarpet);
    EXPECT_EQ(f.FigureSelector.Prev->Enabled, c.prevFigure);
    EXPECT_EQ(f.FigureSelector.Next->Enabled, c.nextFigure);
    f.OkButton->OnClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{B({160, 45, c.carpet, c.figure})});
    // Carries out the work put off by the button's click before the chooser is opened again.
    handler.ApplyDeferred();
  }
  // Figure steps: the previous arrow at style 1 only disables itself.
  OpenStallStyleChooser(2, 2);
  TDov_FaceOffForm2& f = *StallStyleChooser;
  // Stepping from 2 down to 1 leaves the arrow enabled, and only the next press, which cannot
  // move, disables it. Opening on an end style, as the carpet 1 case shows, has the arrow disabled
  // from the start.
  f.PrevFigure();
  EXPECT_EQ(f.FigureStyle, 1);
  EXPECT_EQ(f.FigureSelector.Prev->Enabled, 1);
  f.PrevFigure();
  EXPECT_EQ(f.FigureStyle, 1);
  EXPECT_EQ(f.FigureSelector.Prev->Enabled, 0);
  EXPECT_EQ(f.FigureSelector.Next->Enabled, 1);
  EXPECT_EQ(f.FigureSelector.Thumb->Left, 248);
  // The thumb is moved by hand, so the style must be worked out from its position alone. By this
  // formula the offsets 24 to 27 all give style 8.
  f.FigureSelector.Thumb->Left = 273;  // (25 x 15) div 51 + 1 = 8
  f.FigureThumbMoved();
  EXPECT_EQ(f.FigureStyle, 8);
  EXPECT_EQ(f.FigureSelector.Prev->Enabled, 1);
  f.CancelButton->OnClick();
  handler.ApplyDeferred();
  // Cancelling hides the form without deleting it, so it can still be read here. The test takes it
  // off the handler, deletes it and clears the global itself.
  EXPECT_FALSE(f.Visible);
  EXPECT_TRUE(Sent().empty());
  handler.RemoveForm(StallStyleChooser);
  delete StallStyleChooser;
  StallStyleChooser = nullptr;
}

// ---- own-state messages ----

class OwnStateMessageCases : public ServiceMessageTest {
 protected:
  // The cursor is a member, so the global must let go of it before the fixture is destroyed.
  OwnStateMessageCases() { GameCursor = &cursor; }
  ~OwnStateMessageCases() override { GameCursor = nullptr; }
  // Puts the sub-code byte in front of the body; the message number, 184, is passed to Send
  // separately.
  static std::string Sub(int sub, const std::string& body = {}) { return Bt(sub) + body; }
  Tgk_Cursor cursor;
};

TEST_F(OwnStateMessageCases, ResultAndWarningNotices) {
  struct Case {
    int sub;
    std::string body;
    const char* notice;
  };
  // For sub-code 6 only the value 1 reports success here; 0 and 2 both give the failure text.
  const Case cases[] = {
      {6, Bt(1), "武功记录成功"},
      {6, Bt(0), "武功记录失败"},
      {6, Bt(2), "武功记录失败"},
      {8, "", "修练武学秘笈时，被PK走火入魔"},
      {210, Bt(2), "条件不符，使用失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub);
    log.Notices.clear();
    ASSERT_TRUE(Send(184, Sub(c.sub, c.body)));
    ASSERT_EQ(log.Notices.size(), 1u);
    EXPECT_EQ(log.Notices[0].Text, c.notice);
    EXPECT_EQ(log.Notices[0].Kind, 0);
  }
  // The golden fighting time refuses only in its own modes.
  cursor.Mode = 47;
  log.Notices.clear();
  ASSERT_TRUE(Send(184, Sub(210, Bt(1))));
  EXPECT_EQ(LastNotice(), "黄金PK时间不能使用");
  cursor.Mode = 0;
  log.Notices.clear();
  ASSERT_TRUE(Send(184, Sub(210, Bt(1))));
  EXPECT_TRUE(log.Notices.empty());
}

TEST_F(OwnStateMessageCases, ArtProgressIsStoredAndToldOrLeftWhenTheMessageIsShort) {
  role.MartialArts[2].ArtId = 301;
  role.MartialArts[2].Level = 3;
  role.MartialArts[2].Value = 40;
  // The body is the art id and level as two-byte words and then a four-byte proficiency. The slot
  // is found by the art id, not by its position.
  ASSERT_TRUE(Send(184, Sub(9, W(301) + W(12) + I(3456))));
  EXPECT_EQ(role.MartialArts[2].Level, 12);
  EXPECT_EQ(role.MartialArts[2].Value, 3456);
  const std::string n = LastNotice();
  // Only the two ends of the notice are compared, so the art's name in between is left open.
  EXPECT_EQ(n.substr(0, std::string("修练「").size()), "修练「");
  const std::string tail = "」，等级：12，熟练度：3456";
  // Stops the test if the notice is shorter than the tail; otherwise the unsigned subtraction
  // below would wrap and substr would throw.
  ASSERT_GE(n.size(), tail.size());
  EXPECT_EQ(n.substr(n.size() - tail.size()), tail);
  // Two bytes short of the proficiency: nothing changes, nothing is told.
  log.Notices.clear();
  // Level 13 arrives complete, so a level still at 12 shows that nothing is stored until the whole
  // body has been read.
  EXPECT_FALSE(Send(184, Sub(9, W(301) + W(13) + W(1))));
  EXPECT_EQ(role.MartialArts[2].Level, 12);
  EXPECT_TRUE(log.Notices.empty());
  // An art the role does not know changes no slot.
  ASSERT_TRUE(Send(184, Sub(9, W(999) + W(5) + I(1))));
  EXPECT_EQ(role.MartialArts[2].ArtId, 301);
  EXPECT_EQ(role.MartialArts[2].Level, 12);
}

TEST_F(OwnStateMessageCases, WaitingWaistSlotsAndReservedEntriesAreFreed) {
  // Both slots wait in state 22 and differ only in item id, so the message must match the id as
  // well as the word and byte to free the right one.
  role.SetWaistSlot(47001, 1, 0, 22, 2);
  role.SetWaistSlot(47002, 1, 0, 22, 3);
  ASSERT_TRUE(Send(184, Sub(18, W(47002) + W(1) + Bt(0))));
  EXPECT_EQ(role.WaistPack[3].State, 0);
  EXPECT_EQ(role.WaistPack[2].State, 22) << "only the named triple";

  // Two entries that differ only in the byte, 9 and 8, both in state 5.
  Give(40001, 4, 9, 5);
  Give(40001, 4, 8, 5);
  // A trailing piece shorter than a record ends the list after the first.
  Send(184, Sub(19, W(40001) + W(4) + Bt(9) + W(40001)));
  EXPECT_EQ(CountInState(40001, 0), 1);
  EXPECT_EQ(CountInState(40001, 5), 1);
}

TEST_F(OwnStateMessageCases, StudyStartArmsTheWaitCursorAtTheFrameTick) {
  FrameNow = 123456;
  ASSERT_TRUE(Send(184, Sub(171)));
  // The start time is the global frame tick, so setting FrameNow by hand fixes the expected value
  // exactly.
  EXPECT_EQ(command.StudyStartTick, 123456u);
  EXPECT_EQ(cursor.Mode, 11);
}

// ---- mahjong table messages ----

class MahjongMessageCases : public ServiceMessageTest {
 protected:
  // The scene takes ownership of the game, and mj stays a plain pointer into it for the checks.
  // Seats count from 1: the player's id is second in TableSeatIds, which matches OwnSeat 2.
  MahjongMessageCases() {
    auto game = std::make_unique<TDOV_Mj>();
    mj = game.get();
    scene.ActivityGame = std::move(game);
    scene.ActivityNumber = 38;
    scene.TableSeatIds = {kFriendId, kOwnId, 70002, 70003};
    scene.TableNumber = 6;
    mj->OwnSeat = 2;
    mj->TableNumber = 6;
    mj->State = 0;
  }
  ~MahjongMessageCases() override {
    // Destroys the game, so mj must not be used after this point.
    scene.ActivityGame.reset();
    scene.ActivityNumber = 0;
    RandSeed = savedSeed_;
  }
  bool Send184(int sub, const std::string& body = {}) { return Send(184, Bt(sub) + body); }
  // Builds the bytes expected for a table command. The 6 is the table number set up in the
  // constructor.
  static std::string Command(uint8_t command, const std::string& data) {
    return Bt(152) + Bt(command) + Bt(3) + Bt(6) + data;
  }
  // Index 0 of the per-seat lists is the player's own seat, whatever its number. Tiles are kept as
  // text, so 25 is stored as "25".
  void Hand(std::initializer_list<int> tiles) {
    mj->Hands[0].clear();
    for (const int t : tiles) mj->Hands[0].push_back(TDOV_Mj::TileText(t));
  }
  TDOV_Mj* mj = nullptr;
  // Initialised before the constructor body creates the game, so the seed is saved before that
  // step can change it.
  uint32_t savedSeed_ = RandSeed;
};

TEST_F(MahjongMessageCases, HandScoresAreStoredWithoutTheOffsetAndRefuseAnOverflow) {
  ASSERT_TRUE(Send184(64, I(60000) + I(60500) + I(59000) + I(0x7FFFFFFF)));
  // Scores arrive with 60000 added: 60500 is stored as 500 and 59000 as -1000.
  EXPECT_EQ(mj->HandScores, (std::array<int32_t, 4>{0, 500, -1000, 0x7FFFFFFF - 60000}));
  EXPECT_FALSE(Send184(64, I(static_cast<int32_t>(0x80000000)) + I(0) + I(0) + I(0)))
      << "subtracting the offset would overflow";
  EXPECT_FALSE(Send184(64, I(60000) + I(60000))) << "two scores short";
}

TEST_F(MahjongMessageCases, PassAndNextGameCommands) {
  // The automatic pass answers with the own seat, 2, as its only data.
  ASSERT_TRUE(Send184(65));
  EXPECT_EQ(Drain(), std::vector<std::string>{Command(52, Bt(2))});
  mj->State = 2;  // the hand is over
  // Once the hand is over the same message is still accepted, but no pass goes out.
  ASSERT_TRUE(Send184(65));
  EXPECT_TRUE(Drain().empty());
  ASSERT_TRUE(Send184(62, Bt(1)));
  EXPECT_EQ(Drain(), std::vector<std::string>{Command(51, Bt(2) + Bt(1))});
}

TEST_F(MahjongMessageCases, DiceAndTurns) {
  ASSERT_TRUE(Send184(51, Bt(3) + Bt(5) + Bt(6)));
  EXPECT_EQ(mj->Dice, (std::array<uint8_t, 3>{3, 5, 6}));
  ASSERT_TRUE(Send184(61, Bt(3) + Bt(42)));
  EXPECT_EQ(mj->TurnSeat, 3);
  EXPECT_EQ(mj->RemainingTiles, 42);
  EXPECT_FALSE(Send184(61, Bt(2))) << "the tiles-left byte is missing";
}

TEST_F(MahjongMessageCases, AFinishedHandIgnoresDrawsDiscardsAndAddedKongs) {
  // All three messages name the own seat and would show if they were carried out: tile 33 would be
  // drawn, the 11 would leave the hand, and the three 25s would grow into a kong with 18 as the
  // new tile. They are accepted and change nothing.
  mj->State = 2;
  Hand({11, 15, 25, 25, 25});
  mj->DrawnTile = 17;
  ASSERT_TRUE(Send184(58, Bt(1) + Bt(2) + Bt(33)));
  ASSERT_TRUE(Send184(59, Bt(1) + Bt(2) + Bt(11)));
  ASSERT_TRUE(Send184(63, Bt(2) + Bt(25) + Bt(18)));
  EXPECT_EQ(mj->DrawnTile, 17);
  EXPECT_EQ(mj->Hands[0], (std::vector<std::string>{"11", "15", "25", "25", "25"}));
  EXPECT_EQ(mj->Discards[0].Code(), 0);
  EXPECT_EQ(mj->DrawCount, 0);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(MahjongMessageCases, ConcealedKongsOfTheOwnAndAnotherSeat) {
  Hand({12, 31, 31, 31, 31});
  // The four 31s leave the hand and the last byte, 17, joins it as the replacement tile, so 12 and
  // 17 remain.
  ASSERT_TRUE(Send184(56, Bt(1) + Bt(2) + Bt(31) + Bt(17)));
  EXPECT_EQ(mj->ConcealedKongs[0], std::vector<std::string>{"31"});
  EXPECT_EQ(mj->Hands[0], (std::vector<std::string>{"12", "17"}));
  EXPECT_EQ(mj->MeldCount, 1);
  EXPECT_EQ(mj->MeldTiles[0], 31);
  EXPECT_EQ(mj->MeldKinds[0], TDOV_Mj::SetConcealedKong);
  // Seat 3 is one place after own seat 2, so its kong is kept at index 1. The own hand and meld
  // count stay as they were.
  ASSERT_TRUE(Send184(56, Bt(1) + Bt(3) + Bt(22) + Bt(0)));
  EXPECT_EQ(mj->ConcealedKongs[1], std::vector<std::string>{"22"});
  EXPECT_EQ(mj->Hands[0], (std::vector<std::string>{"12", "17"}));
  EXPECT_EQ(mj->MeldCount, 1);
  ASSERT_TRUE(Send184(56, Bt(0) + Bt(3) + Bt(23) + Bt(0))) << "no leading 1: nothing";
  EXPECT_EQ(mj->ConcealedKongs[1], std::vector<std::string>{"22"});
}

TEST_F(MahjongMessageCases, AnotherSeatsDrawForgetsTheOwnDrawnTile) {
  // The tile of another seat's draw is hidden from the player: any value.
  for (int tile : {33, 0}) {
    SCOPED_TRACE(tile);
    // Set again in each pass, because the draw before it has reset the tile to 0.
    mj->DrawnTile = 17;
    const int32_t before = mj->DrawCount;
    EXPECT_TRUE(Send184(58, Bt(1) + Bt(3) + Bt(tile)));
    EXPECT_EQ(mj->DrawnTile, 0);
    // Another seat's draw still counts as a draw, even though the tile itself is not kept.
    EXPECT_EQ(mj->DrawCount, before + 1);
    EXPECT_TRUE(Drain().empty());
  }
}

}  // namespace
