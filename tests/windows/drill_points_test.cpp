// The point distribution of the books and pills: the arts a book lists, the
// amount each art may take under its cap, the refusals, the prompt's
// answers, the request's layout by book and the give-up question.
#include "features/growth/dov_drillwugon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_fixture.h"
#include "world/gk_scenectrl.h"

namespace {

// Drives the distribution window through the fixture's fake role, prompt and confirm box, then
// compares the bytes sent with expected strings. A test calls Open for a book, presses a row,
// answers the number prompt and ends with OkClick or Close. Points is the pool still to give, and
// Allocations, indexed by list row, holds what each art has received. Opening itself sends a
// request, so tests call Drain first when they want only what a later step sends.
class DrillPointsTest : public ItemServicesTest {
 protected:
  DrillPointsTest() {
    // Art 1102 (level 195 of cap 196, proficiency 1,000 of 1,250), art 1001,
    // art 2202 at its cap, art 3000 the caps do not list.
    role.MartialArts[0] = MartialArtSlot{0, 195, 1000, 1102};
    // Slot 2 stays empty on purpose: the list skips it, so art 2202 in slot 3 appears at row 2.
    // Row numbers are therefore not slot numbers.
    role.MartialArts[1] = MartialArtSlot{0, 40, 500, 1001};
    role.MartialArts[3] = MartialArtSlot{0, 60, 0, 2202};
    role.MartialArts[4] = MartialArtSlot{0, 10, 0, 3000};
    // 22 covers slots 0 to 21, the last one the scrolling test fills.
    role.MartialArtCount = 22;
  }
  ~DrillPointsTest() override {
    if (DrillPointsForm != nullptr) DrillPointsForm->Close();
    // Runs even when no window is open, because a window closed by OkClick clears DrillPointsForm
    // at once and may still have deferred work.
    handler.ApplyDeferred();
  }
  Tdov_DrillWugon& Open(uint8_t book) {
    OpenDrillPoints(book);
    EXPECT_NE(DrillPointsForm, nullptr);
    Tdov_DrillWugon& w = *DrillPointsForm;
    // The caps are written straight into the window after opening, in place of an answer to its
    // request. Each entry holds the level cap, the proficiency cap and the art.
    w.ArtCaps[0] = ArtCapEntry{196, 1250, 1102};
    w.ArtCaps[1] = ArtCapEntry{120, 90000, 1001};
    w.ArtCaps[2] = ArtCapEntry{60, 9000, 2202};
    return w;
  }
  // Presses list row r.
  static void Press(Tdov_DrillWugon& w, int32_t r) { w.MouseDown(1, w.Left + 20, w.Top + 85 + 21 * r); }
  // Presses the row and answers the prompt with n.
  void Give(Tdov_DrillWugon& w, int32_t r, int32_t n) {
    Press(w, r);
    AnswerNumber(true, n);
  }
  // Looks the row up by art because the position depends on what the book lists. A missing art
  // fails the test without stopping it and yields -1.
  int32_t Row(const Tdov_DrillWugon& w, uint16_t art) const {
    for (size_t i = 0; i < w.ArtIds.size(); ++i)
      if (w.ArtIds[i] == art) return static_cast<int32_t>(i);
    ADD_FAILURE() << art << " not listed";
    return -1;
  }
};

TEST_F(DrillPointsTest, TheBookAsksForTheCapsAndListsTheArtsItAccepts) {
  const struct {
    uint8_t book;
    int32_t points;
    std::vector<uint16_t> arts;
  } cases[] = {{0, 10000, {1102, 1001, 2202, 3000}},
               {3, 50000, {1102, 1001, 2202, 3000}},
               {9, 2000000, {2202}},
               {10, 5000000, {1102, 1001, 2202}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.book));
    Drain();
    Tdov_DrillWugon& w = Open(c.book);
    EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0x31) + Bt(0x10)});
    EXPECT_EQ(w.Points, c.points);
    EXPECT_EQ(w.ArtIds, c.arts);
    EXPECT_EQ(handler.ModalForm, &w);
    w.Close();
    handler.ApplyDeferred();
  }
  // A type above 10 changes nothing and asks nothing.
  Tdov_DrillWugon& w = Open(3);
  // Discards the request from opening, so the empty check below concerns SetBookType alone.
  Drain();
  w.SetBookType(11);
  EXPECT_EQ(w.Points, 50000);
  EXPECT_EQ(w.Book, 3);
  EXPECT_TRUE(Drain().empty());
}

// Art 1102 lacks 250 proficiency, and the maximum is one more: 1250 - 1000 + 1 = 251. Book 0
// counts in larger units, so the same gap takes only 3. Book 10 ignores the gap and offers its
// whole pool.
TEST_F(DrillPointsTest, OneLevelBelowItsCapAnArtTakesWhatReachesTheProficiencyCap) {
  const struct {
    uint8_t book;
    const char* prompt;
  } cases[] = {{3, "    请输入熟练度    可输入点数:0..251"},
               {0, "    请输入武技值    可输入点数:0..3"},
               {9, ""},  // art 1102 is not listed
               {10, "    请输入熟练度    可输入点数:0..5000000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.book));
    Tdov_DrillWugon& w = Open(c.book);
    if (*c.prompt != '\0') {
      Press(w, Row(w, 1102));
      EXPECT_EQ(prompt.Prompt, c.prompt);
      EXPECT_FALSE(w.Visible) << "hidden while the prompt asks";
      AnswerNumber(false, -1);
      EXPECT_TRUE(w.Visible);
    }
    w.Close();
    handler.ApplyDeferred();
  }
  // Far from the cap an art may take every point left.
  Tdov_DrillWugon& w = Open(3);
  Press(w, Row(w, 1001));
  EXPECT_EQ(w.InputMaximum, 50000);
}

TEST_F(DrillPointsTest, RefusalsKeepTheWindowAndSendNothing) {
  Tdov_DrillWugon& w = Open(3);
  // Clears old notices and prompt text first, so a leftover from an earlier refusal cannot satisfy
  // the checks.
  const auto refused = [&](const char* notice, auto&& act) {
    log.Notices.clear();
    prompt.Prompt.clear();
    act();
    EXPECT_TRUE(Noticed(notice)) << notice;
    EXPECT_TRUE(prompt.Prompt.empty()) << notice;
    EXPECT_EQ(DrillPointsForm, &w);
  };
  // Art 2202 stands at level 60 of 60. Art 3000 has no cap entry, which is refused with the same
  // notice.
  refused("该武功等级已达上限..", [&] { Press(w, Row(w, 2202)); });
  refused("该武功等级已达上限..", [&] { Press(w, Row(w, 3000)); });
  role.Castrated = 1;
  refused("自宫者不能再自修此武功", [&] { Press(w, Row(w, 1001)); });
  // Each condition is reset before the next one is set, so every refusal has a single cause.
  role.Castrated = 0;
  role.StatusCounters[9] = 31;
  refused("昏迷中......", [&] { Press(w, Row(w, 1001)); });
  role.StatusCounters[9] = 0;
  scene.SceneKind = 2;
  refused("战斗中不得执行本指令", [&] { Press(w, Row(w, 1001)); });
  scene.SceneKind = 0;
  // An amount outside 1..maximum is refused and nothing is given.
  for (const int32_t n : {252, 0}) {
    log.Notices.clear();
    // 252 is one above the maximum of 251. 0 is refused although the prompt's text shows a range
    // starting at 0.
    Give(w, Row(w, 1102), n);
    EXPECT_TRUE(Noticed("请输入正确数量")) << n;
    EXPECT_TRUE(w.Visible);
  }
  EXPECT_EQ(w.Points, 50000);
  // With every point given, the next art has none to take.
  Give(w, Row(w, 1001), 50000);
  // Art 1102 still has room for 251 here, so the refusal can only come from the empty pool.
  refused("已无剩余点数！", [&] { Press(w, Row(w, 1102)); });
  Drain();
  w.OkClick();
  EXPECT_EQ(Sent(0x31, 2), std::vector<std::string>{Bt(0x31) + Bt(0x9E)}) << "nothing was left: sent at once";
}

TEST_F(DrillPointsTest, PressingAGivenArtReturnsItsPointsFirst) {
  Tdov_DrillWugon& w = Open(3);
  const int32_t row = Row(w, 1001);
  Give(w, row, 300);
  EXPECT_EQ(w.Points, 49700);
  EXPECT_EQ(w.Allocations[static_cast<size_t>(row)].Points, 300);
  // The 300 points must return before the maximum is worked out; otherwise it would be 49700
  // instead of 50000.
  Press(w, row);
  EXPECT_EQ(w.Points, 50000) << "back in the pool before the prompt";
  EXPECT_EQ(w.InputMaximum, 50000);
  log.Notices.clear();
  AnswerNumber(false, -1);
  EXPECT_TRUE(Noticed("请输入正确数量")) << "a cancel is outside the range too";
  // Cancelling does not bring the earlier 300 back: the row was already cleared by the press.
  EXPECT_EQ(w.Allocations[static_cast<size_t>(row)].ArtId, 0) << "cancelled: no allocation";
  EXPECT_EQ(w.Allocations[static_cast<size_t>(row)].Points, 0);
}

TEST_F(DrillPointsTest, TheRequestCarriesTwoBytesAnAmountForTheFirstBookAndFourForTheOthers) {
  const struct {
    uint8_t book;
    // Layout: 0x31, a code chosen by the book, then art and amount pairs. Only the amount's width
    // differs.
    std::string expected;
  } cases[] = {{0, Bt(0x31) + Bt(0x0E) + W(1102) + W(2) + W(1001) + W(300)},
               {3, Bt(0x31) + Bt(0x9E) + W(1102) + I(2) + W(1001) + I(300)},
               {6, Bt(0x31) + Bt(0xA1) + W(1102) + I(2) + W(1001) + I(300)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.book));
    Tdov_DrillWugon& w = Open(c.book);
    // Nothing given: OK does nothing.
    Drain();
    w.OkClick();
    EXPECT_TRUE(Drain().empty());
    // Art 1001 is given first although it sits below 1102, so the expected bytes prove that row
    // order, not giving order, decides. The 2 for art 1102 fits book 0's maximum of 3.
    Give(w, Row(w, 1001), 300);
    Give(w, Row(w, 1102), 2);
    // Points left: asked first; cancel keeps the window.
    w.OkClick();
    EXPECT_EQ(confirm.Question, c.book == 0 ? "确定要放弃剩余武技值？" : "确定要放弃剩余熟练度？");
    EXPECT_FALSE(w.Visible);
    // The test calls the callback itself instead of pressing a button, so it releases the confirm
    // box's modal hold by hand beforehand.
    handler.SetModal(false, &confirm);
    confirm.DataCallback(confirm.Context, false, confirm.AnswerData);
    EXPECT_TRUE(w.Visible);
    EXPECT_TRUE(Drain().empty());
    // The cancelled question left the allocations in place, so OK asks again without giving
    // anything anew.
    w.OkClick();
    handler.SetModal(false, &confirm);
    log.Notices.clear();
    confirm.DataCallback(confirm.Context, true, confirm.AnswerData);
    EXPECT_EQ(Drain(), std::vector<std::string>{c.expected}) << "in row order";
    EXPECT_TRUE(Noticed(BookTypes[c.book].UsedNotice));
    EXPECT_EQ(DrillPointsForm, nullptr) << "closed after the request";
    handler.ApplyDeferred();
  }
}

TEST_F(DrillPointsTest, InABattleTheDistributionClosesUnsent) {
  Tdov_DrillWugon& w = Open(3);
  // Giving the whole pool avoids the give-up question, so OkClick reaches the battle check
  // directly.
  Give(w, Row(w, 1001), 50000);
  TBX_Fight fight;
  CurrentFight = &fight;
  Drain();
  w.OkClick();
  EXPECT_TRUE(Noticed("战斗中不能使用"));
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(DrillPointsForm, nullptr);
}

TEST_F(DrillPointsTest, TwelveArtsScrollThreeRows) {
  for (uint16_t i = 0; i < 12; ++i) role.MartialArts[10 + i] = MartialArtSlot{0, 5, 0, static_cast<uint16_t>(5000 + i)};
  // Blanks the constructor's four arts so that exactly the twelve new ones are listed.
  role.MartialArts[0] = role.MartialArts[1] = role.MartialArts[3] = role.MartialArts[4] = MartialArtSlot{};
  Tdov_DrillWugon& w = Open(3);
  ASSERT_EQ(w.ArtCount, 12);
  EXPECT_EQ(w.VisibleRows, 9);
  // Five clicks against a limit of 12 - 9 = 3 show that the offset stops at the end.
  for (int i = 0; i < 5; ++i) w.DownButton->OnClick();
  EXPECT_EQ(w.ScrollOffset, 3);
  EXPECT_EQ(w.Thumb->Top, w.Thumb->TrackEnd);
  // The first visible row is now list entry 3.
  w.ArtCaps[3] = ArtCapEntry{9, 0, 5003};
  Press(w, 0);
  EXPECT_EQ(w.Selected, 3);
  AnswerNumber(false, -1);
  for (int i = 0; i < 5; ++i) w.UpButton->OnClick();
  EXPECT_EQ(w.ScrollOffset, 0);
  EXPECT_EQ(w.Thumb->Top, Tdov_DrillWugon::kThumbTop);
}

}  // namespace
