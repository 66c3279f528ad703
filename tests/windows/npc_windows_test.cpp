// The NPC dialogue, the jail list and the appearance chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat_fixture.h"
#include "net/key_schedule.h"
#include "ui/calendar_directions.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_talkform.h"
#include "windows/vy_faceoffform.h"
#include "windows/vy_purelistform.h"

namespace {

// These tests build the dialogue, jail and appearance windows directly, call the methods that a
// press or a drag would reach, and then read the windows' fields. What a window does to the
// outside shows in the handler's modal form and hide queue, and in the requests that Sent() hands
// out and removes. The fixture installs a key from a fixed seed and a shared confirm box before
// each test. It puts the old key back and clears the box pointer afterwards, so nothing leaks into
// later tests.
class NpcWindowsTest : public ChatWorld {
 protected:
  NpcWindowsTest() {
    // The key state is global, so it is copied before KeySchedule overwrites it; the destructor
    // puts the copy back.
    savedKey = KeyScheduleOutputs;
    const uint8_t seed[4] = {11, 22, 33, 44};
    KeySchedule(seed);
    SharedConfirmBox = &confirm;
  }
  ~NpcWindowsTest() override {
    // The pointer is cleared in the destructor body, which runs before the member it points to is
    // destroyed.
    SharedConfirmBox = nullptr;
    KeyScheduleOutputs = savedKey;
  }
  KeyScheduleState savedKey;
  Tgk_OKCancelForm confirm;
};

// ---- dialogue ----

TEST_F(NpcWindowsTest, AnswerAreasGrowByFortyByteLines) {
  Tgk_TalkForm talk;
  // Forty bytes just fill one line and 41 need a second, so the heights are 15, 30 and 0. With the
  // 2-pixel gap the second area runs from 347 to 377.
  talk.SetAnswers(3, {std::string(40, 'a'), std::string(41, 'b'), ""});
  const Rect a0 = talk.AnswerAreas[0], a1 = talk.AnswerAreas[1], a2 = talk.AnswerAreas[2];
  EXPECT_EQ(a0.top, 100 + 230);
  EXPECT_EQ(a0.bottom - a0.top, 15);
  EXPECT_EQ(a1.top, a0.bottom + 2);
  EXPECT_EQ(a1.bottom - a1.top, 30);
  EXPECT_EQ(a2.bottom, a2.top);  // an empty answer cannot be hit
  EXPECT_EQ(talk.AnswerCount, 3);
  // More than six answers: the rest are dropped.
  talk.SetAnswers(8, std::vector<std::string>(8, "x"));
  EXPECT_EQ(talk.AnswerCount, 6);
  // The slots are 0 to 5, so index 6 must be ignored and not raise the count.
  talk.SetAnswer(6, "x");
  EXPECT_EQ(talk.AnswerCount, 6);
}

TEST_F(NpcWindowsTest, PressInTheGapKeepsTheDialogue) {
  Tgk_TalkForm talk;
  std::vector<int32_t> answers;
  talk.ClearTalk();
  talk.SetSpeakerName(std::string(10, 'n'));
  EXPECT_EQ(talk.SpeakerX, 100 + 68);
  talk.SetTalkText("question");
  talk.SetAnswers(2, {"yes", "no"});
  talk.ShowTalk([&answers](void*, int32_t i) { answers.push_back(i); }, nullptr);
  const Rect a0 = talk.AnswerAreas[0], a1 = talk.AnswerAreas[1];
  // The second area starts at a0.bottom + 2, so this y lies one pixel above it and belongs to
  // neither answer.
  talk.MouseDown(0, a0.left + 5, a0.bottom + 1);  // the 2-pixel gap
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(handler.ModalForm, &talk);
  // The press is on the top edge itself, which has to count as inside the area.
  talk.MouseDown(0, a1.left + 5, a1.top);
  EXPECT_EQ(answers, std::vector<int32_t>{1});
  // An answer gives up the modal state at once, but the hiding itself is only queued.
  EXPECT_EQ(handler.ModalForm, nullptr);
  ASSERT_EQ(handler.HideQueue.size(), 1u);
  EXPECT_EQ(handler.HideQueue[0], &talk);
}

TEST_F(NpcWindowsTest, PagingSkipsEmptyPages) {
  Tgk_TalkForm talk;
  talk.ShowPages(5, {"", "", "npc line", "", ""});
  talk.FirstPage();
  EXPECT_EQ(talk.CurrentPage, 2);
  EXPECT_TRUE(talk.IsPlayerPage(2));  // even pages are the player's
  // The arrow follows the parity of the page: an even page shows the lower one, an odd page the
  // upper one.
  EXPECT_FALSE(talk.UpperArrow->Visible);
  EXPECT_TRUE(talk.LowerArrow->Visible);
  // A monologue whose first page is empty starts on page 1, an NPC page.
  talk.ShowPages(2, {"", "npc"});
  talk.FirstPage();
  EXPECT_EQ(talk.CurrentPage, 1);
  EXPECT_TRUE(talk.UpperArrow->Visible);
  EXPECT_FALSE(talk.LowerArrow->Visible);
  // Every page empty: the last page shows.
  talk.ShowPages(3, {"", "", ""});
  talk.FirstPage();
  EXPECT_EQ(talk.CurrentPage, 2);
  // With empty trailing pages the press on the last non-empty page closes.
  handler.HideQueue.clear();
  talk.ShowPages(4, {"a", "b", "", ""});
  talk.FirstPage();
  talk.NextPage();
  EXPECT_EQ(talk.CurrentPage, 1);
  EXPECT_TRUE(handler.HideQueue.empty());
  // Only the empty pages 2 and 3 are left, so this step closes the dialogue instead of moving to
  // them.
  talk.NextPage();
  EXPECT_EQ(handler.HideQueue.size(), 1u);
  // More than 64 pages are cut.
  talk.ShowPages(70, std::vector<std::string>(70, "p"));
  EXPECT_EQ(talk.PageCount, 64);
}

TEST_F(NpcWindowsTest, QuestionShowsNoArrows) {
  Tgk_TalkForm talk;
  talk.ClearTalk();
  talk.SetTalkText(std::string(300, 'q'));
  EXPECT_EQ(talk.Pages[0].size(), 250u);
  talk.SetAnswers(1, {"ok"});
  talk.ShowTalk(nullptr, nullptr);
  talk.FirstPage();
  EXPECT_FALSE(talk.UpperArrow->Visible);
  EXPECT_FALSE(talk.LowerArrow->Visible);
}

// ---- jail list ----

TEST(GameTimeTest, Formats) {
  // A day has 12 hours of 8 quarters, which is 96 units; a month has 30 days, or 2880 units, and a
  // year 34560, where the text wraps. Months and days count from 1, quarters from 0.
  EXPECT_EQ(GameTimeText(0, 0), " 1月 1日子时0刻");
  EXPECT_EQ(GameTimeText(34559, 0), "12月30日亥时7刻");
  EXPECT_EQ(GameTimeText(34560, 0), GameTimeText(0, 0));
  // Nine full months and nine full days give month 10 and day 10; three full hours give the fourth
  // hour name, and 2 units remain as quarters.
  EXPECT_EQ(GameTimeText(2880 * 9 + 96 * 9 + 8 * 3 + 2, 0), "10月10日卯时2刻");
}

TEST(JailMapTest, FactionTable) {
  const struct {
    uint8_t faction;
    int32_t map;
  } cases[] = {{10, 2446}, {21, 10333}, {36, 5102}, {13, -1}, {55, -1}, {34, -1}, {0, 0}, {99, 0}};
  // Some factions give -1 and unlisted ones give 0; the two results are distinct, and the -1 is
  // sent as it is in the request test below.
  for (const auto& c : cases) EXPECT_EQ(Tvy_PureListForm::JailMapOfFaction(c.faction), c.map) << int(c.faction);
  EXPECT_TRUE(IsJailMap(98));
  EXPECT_TRUE(IsJailMap(1802));
  EXPECT_FALSE(IsJailMap(1803));
}

TEST_F(NpcWindowsTest, JailRequestsAndRescue) {
  Tvy_PureListForm jail;
  jail.JailMap = Tvy_PureListForm::JailMapOfFaction(13);
  jail.RequestList();
  // The map goes out as 16 bits, so -1 becomes FF FF.
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x8B\x01\xFF\xFF", 4)});
  jail.JailMap = 2446;
  // The second id has four different bytes, so a wrong byte order would show: it is expected as 04
  // 03 02 01, after map 2446 as 8E 09.
  jail.Prisoners = {{7, "Ann", 0}, {0x01020304, "Bob", 34559}};
  jail.ShowList(0);
  const Rect r = jail.SlotRect(1);
  jail.MouseDown(0, r.left + 1, r.top + 1);
  EXPECT_EQ(jail.Selected, 1);
  EXPECT_EQ(confirm.TagCallback != nullptr, true);
  // The callback is run by hand in place of a click on the confirm box, with the list as its
  // context.
  confirm.TagCallback(&jail, true, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x8B\x02\x8E\x09\x04\x03\x02\x01", 8)});
  EXPECT_EQ(jail.RescuedName, "Bob");
  // The view mode selects but asks nothing.
  confirm.TagCallback = nullptr;
  jail.ShowList(2);
  jail.MouseDown(0, r.left + 1, r.top + 1);
  EXPECT_EQ(confirm.TagCallback, nullptr);
}

TEST_F(NpcWindowsTest, JailListScrollsWithinItsRows) {
  Tvy_PureListForm jail;
  for (int i = 0; i < 12; ++i) jail.Prisoners.push_back({i, "p" + std::to_string(i), 0});
  jail.ShowList(0);
  // Twelve rows with ten on screen leave two steps, so the last three of the five calls must
  // change nothing.
  for (int i = 0; i < 5; ++i) jail.ScrollDown();
  EXPECT_EQ(jail.ScrollOffset, 2);
  EXPECT_EQ(jail.Thumb->Top, Tvy_PureListForm::kTrackEnd);
  jail.Thumb->Top = Tvy_PureListForm::kTrackEnd;
  // This is the way back, from thumb position to offset: the end of the track must give the same
  // 2.
  jail.ThumbMoved();
  EXPECT_EQ(jail.ScrollOffset, 2);
  jail.Selected = 11;
  // A shorter list brings scroll and selection back within it.
  jail.Prisoners.resize(3);
  jail.ShowList(0);
  EXPECT_EQ(jail.ScrollOffset, 0);
  EXPECT_EQ(jail.Selected, -1);
  EXPECT_EQ(jail.VisibleRows, 3);
  EXPECT_EQ(jail.Thumb->Top, Tvy_PureListForm::kTrackStart);
  jail.ScrollDown();
  EXPECT_EQ(jail.ScrollOffset, 0);
}

// ---- appearance chooser ----

TEST_F(NpcWindowsTest, HairStepsSkipFiveAndOneThirtyOne) {
  Tvy_FaceOffForm face;
  face.ShowChooser(2, 4, 0);
  // Hair 5 is not offered, so the step from 4 lands on 6 and the step back returns to 4.
  face.HairNext();
  EXPECT_EQ(face.Hair, 6);
  face.HairPrev();
  EXPECT_EQ(face.Hair, 4);
  face.FacePrev();
  EXPECT_EQ(face.Face, 1);
  EXPECT_EQ(face.FaceSelector.Prev->Enabled, 0);
  // Face 4 and hair 8 are the upper ends of the low range; 128 is the lower end of the high range
  // for both.
  face.ShowChooser(4, 8, 0);
  EXPECT_EQ(face.FaceSelector.Next->Enabled, 0);
  EXPECT_EQ(face.HairSelector.Next->Enabled, 0);
  face.ShowChooser(128, 128, 0);
  EXPECT_EQ(face.FaceSelector.Prev->Enabled, 0);
  EXPECT_EQ(face.HairSelector.Prev->Enabled, 0);
  face.ShowChooser(128, 130, 0);
  face.HairNext();
  EXPECT_EQ(face.Hair, 132);
  // Every slider place gives a chooseable hair.
  for (int32_t x = face.HairSelector.TrackStart; x <= face.HairSelector.TrackEnd; ++x) {
    face.HairSelector.Thumb->Left = x;
    face.HairThumbMoved();
    EXPECT_NE(face.Hair, 131);
  }
  face.ShowChooser(1, 1, 0);
  for (int32_t x = face.HairSelector.TrackStart; x <= face.HairSelector.TrackEnd; ++x) {
    face.HairSelector.Thumb->Left = x;
    face.HairThumbMoved();
    EXPECT_NE(face.Hair, 5);
  }
}

TEST_F(NpcWindowsTest, ConfirmSendsTheChoice) {
  // Requests left over from the setup are taken out here, so the later call returns just what
  // Confirm sent.
  Sent();
  auto* face = new Tvy_FaceOffForm();
  handler.AddForm(face);
  FaceChooserWindow = face;
  face->ShowChooser(3, 2, 0);
  const int32_t serial = sender.GetSerial();
  face->Confirm();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The hair byte comes before the face byte, the reverse of the argument order of ShowChooser.
  EXPECT_EQ(sent[0].substr(0, 3), std::string("\x91\x02\x03", 3));
  EXPECT_EQ(sent[0].size(), 3u + 4u + 1u);  // tag 0 ends after the check byte
  EXPECT_NE(sender.GetSerial(), serial);
  EXPECT_EQ(FaceChooserWindow, nullptr);
  handler.ApplyDeferred();
}

TEST_F(NpcWindowsTest, ThirdRebirthHairsAndTags) {
  role.ThirdRebirthDone = 1;
  Tvy_FaceOffForm face;
  face.ShowChooser(1, 22, 3);
  EXPECT_EQ(face.Hair, 1);
  face.Hair = 9;
  // Hair holds the chooser's own number, and SentHair turns it into the one for the server: 9 goes
  // out as 20.
  EXPECT_EQ(face.SentHair(), 20);
  face.Confirm();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 20);
  EXPECT_EQ(static_cast<uint8_t>(sent[0].back()), 1);  // tag 3 goes out as 1
  // Cancelling the rebirth's chooser forgets the rebirth.
  Tvy_FaceOffForm again;
  again.ShowChooser(1, 1, 3);
  again.Cancel();
  EXPECT_EQ(role.ThirdRebirthDone, 0);
  EXPECT_EQ(again.ReplyTag, 1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(NpcWindowsTest, MerchantRanges) {
  // The profession has to be set before the window is built, because its constructor already picks
  // the starting face and hair range from it.
  men.OwnCharacter().SetProfession(12);
  Tvy_FaceOffForm face;
  EXPECT_EQ(face.Face, 11);
  EXPECT_EQ(face.MaleHairMax, 18);
  face.ShowChooser(11, 18, 1);
  EXPECT_EQ(face.FaceSelector.Prev->Enabled, 0);
  EXPECT_EQ(face.HairSelector.Next->Enabled, 0);
  face.ShowChooser(141, 138, 1);
  EXPECT_EQ(face.FaceSelector.Next->Enabled, 0);
  EXPECT_EQ(face.HairSelector.Prev->Enabled, 0);
}

}  // namespace
