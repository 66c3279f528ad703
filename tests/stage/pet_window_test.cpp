// The following pet's window (its food cells, feeding, the status colours,
// the actions and their refusals), the growth-point window and the
// boarded-pet list with its fee, as the player meets them.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "chars/vy_pet.h"
#include "features/pets/dov_petbankform.h"
#include "features/pets/vy_petforms.h"
#include "features/pets/vy_petwindow.h"
#include "res/item_table.h"
#include "service_message_fixture.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_text.h"
#include "windows/gk_iteminfoform.h"

namespace {

// The fixture owns one of each shared form and points the program's globals at them, so code that
// shows a message, a prompt, a question or an item pop-up writes into members the tests can read
// back.
class PetWindowTest : public ServiceMessageTest {
 protected:
  PetWindowTest() {
    SharedMessageBox = &box;
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
    ItemInfoPopup = &info;
    scene.SetWorldClockExact(0);
  }
  // This body runs before the members are destroyed, so the windows go first, while the shared
  // forms still exist, and the globals are cleared before the forms they point at die.
  ~PetWindowTest() override {
    FreePetWindow();
    if (BoardedPetWindow != nullptr) {
      // The handler keeps its own list of forms, so the window has to leave that list before it is
      // deleted.
      handler.RemoveForm(BoardedPetWindow);
      delete BoardedPetWindow;
      BoardedPetWindow = nullptr;
    }
    FreePetBankWindows();
    ItemInfoPopup = nullptr;
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
    SharedMessageBox = nullptr;
    // Tests install observers that capture a local vector by reference. That vector is gone by
    // now, so a later draw must not reach the observer.
    WidgetTextObserver = nullptr;
    // This is a static member and would otherwise carry over into the next test.
    Tvy_Pet::OutingStartTick = 0;
  }
  // The following pet of a kind with its figure, and the window open.
  Tvy_PetForm& OpenWith(int32_t kind) {
    // Clearing the whole record lets a test open the window several times without leftovers such
    // as money or skills from the previous pass.
    role.Pets[0] = {};
    role.Pets[0].Used = 1;
    role.Pets[0].Kind = kind;
    role.Pets[0].Name = "bao";
    role.Pets[0].Condition = 70;
    // The selector counts from one, so 1 means Pets[0].
    role.PetSelector = 1;
    Own().ShowPet(kind, "bao");
    OpenPetWindow();
    EXPECT_NE(PetWindow, nullptr);
    // Opening the window sends a request of its own. It is discarded here so that a test's next
    // Drain shows just what its own actions sent.
    Drain();
    return *PetWindow;
  }
  // Foods on inventory page 3, as the server lists them.
  void Carry(std::initializer_list<uint16_t> foods) {
    // Pages count from zero, so page 3 is index 2. Foods are appended after what the page already
    // holds, and a test that calls this repeatedly resets the page first.
    InventoryPage& p = role.Pages[2];
    for (uint16_t id : foods) {
      InventoryEntry& e = p.Entries[p.Length++];
      e.ItemId = id;
      e.SecondKey = 0;
      e.Extra = 1;
      e.Filled = 1;
      ++p.Count;
    }
  }
  // Builds an expected pet request: the byte 151, the sub-command byte, then its data. Feeding
  // 54002, for example, is Pet(13, W(54002)).
  static std::string Pet(int sub, const std::string& data = {}) { return Bt(151) + Bt(sub) + data; }

  Tgk_MessageForm box;
  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
  Tgk_ItemInfoForm info;
};

// ---- the cells ----

TEST_F(PetWindowTest, ACellPastTheListIsEmptyAndItsRightPressSendsNothing) {
  Carry({54002, 54002, 54008, 54010, 54001});
  Tvy_PetForm& w = OpenWith(52009);
  ASSERT_EQ(w.FeedCount, 5);
  Tvy_PetItemImage& last = *w.FoodCells[4];   // entry 4: the fifth food
  Tvy_PetItemImage& past = *w.FoodCells[5];   // entry 5: past the list
  EXPECT_EQ(last.CurrentEntry().ItemId, 54001);
  EXPECT_EQ(past.CurrentEntry().ItemId, 0);
  past.RightMouseDown(0, 0, 0);
  EXPECT_TRUE(Drain().empty());
  // Scrolled one row down, cell 0 shows entry 4.
  w.ScrollFoodDown();
  // The food cells stand four to a row, so one row down moves cell 0 from entry 0 to entry 4, the
  // fifth food.
  EXPECT_EQ(w.FoodCells[0]->CurrentEntry().ItemId, 54001);
}

TEST_F(PetWindowTest, ThePopUpOpensOnceAfterMoreThan400Ms) {
  Carry({54002});
  Tvy_PetForm& w = OpenWith(52009);
  Tvy_PetItemImage& cell = *w.FoodCells[0];
  Surface target(800, 600);
  At(200000);
  cell.MouseEnter(0, 0);
  // Exactly 400 ms after the mouse entered is still too early; the pop-up needs 401.
  At(200400);
  cell.Paint(target);
  EXPECT_EQ(info.ItemId, 0);
  At(200401);
  cell.Paint(target);
  EXPECT_EQ(info.ItemId, 54002);
  // Clearing the id makes a second opening visible: if the next paint opened the pop-up again, the
  // id would come back.
  info.ItemId = 0;
  At(201000);
  cell.Paint(target);
  EXPECT_EQ(info.ItemId, 0);  // once, until the mouse leaves and comes back
  cell.MouseLeave(0, 0);
  cell.MouseEnter(0, 0);
  // The mouse came back at 201000, so the wait starts afresh from there and 402 ms have passed.
  At(201402);
  cell.Paint(target);
  EXPECT_EQ(info.ItemId, 54002);
}

TEST_F(PetWindowTest, ARightPressOnAFoodCellEndsTheModalStateEvenForAWrongFood) {
  Carry({54008});
  Tvy_PetForm& w = OpenWith(52009);
  ASSERT_EQ(handler.ModalForm, &w);
  w.FoodCells[0]->RightMouseDown(0, 0, 0);
  EXPECT_EQ(handler.ModalActive, 0);
  // The food is refused and nothing is sent, yet the modal state has already ended: releasing it
  // does not depend on the feeding being accepted.
  EXPECT_TRUE(Noticed("你喂错饲料啦...."));
  EXPECT_TRUE(Drain().empty());
}

TEST_F(PetWindowTest, AnInventoryCellHidesAReservedEntryAndLocksIt) {
  Give(40001);
  const int32_t reserved = Give(40010, 2, 50, 21);
  Tvy_PetItemImage cell(nullptr, 0, 0, 3);
  // The cell has no owning form here, so these two callbacks supply the page and the scroll
  // position it would otherwise get from one.
  cell.OwnerPage = [] { return 3; };
  cell.OwnerTopRow = [] { return 0; };
  Surface target(800, 600);
  cell.Paint(target);
  EXPECT_EQ(cell.CurrentEntry().ItemId, 40001);
  EXPECT_EQ(cell.Empty, 0);
  // With the top row at 0, the index returned by Give can serve as the column, which points the
  // same cell at the reserved entry.
  cell.Column = reserved;
  cell.Paint(target);
  EXPECT_EQ(cell.CurrentEntry().ItemId, 0);
  EXPECT_EQ(cell.Empty, 1);  // locked: it cannot be dragged
  cell.MouseDown(0, 0, 0);
  EXPECT_EQ(cell.Dragging, 0);
}

// ---- feeding and the list ----

TEST_F(PetWindowTest, FoodsFitTheirKinds) {
  struct Case {
    uint16_t food;
    int32_t kind;
    std::string sent;  // empty: refused
  };
  // The same food can be right for one kind and wrong for another: 54002 is accepted by 52009 and
  // refused by 52001. The sub-command depends on the food, and 14 goes out without an item id.
  const Case cases[] = {
      {54002, 52009, Pet(13, W(54002))},
      {54002, 52001, ""},
      {54008, 52001, Pet(13, W(54008))},
      {54010, 52001, Pet(14)},
      {54010, 52014, Pet(14)},
      {54009, 52017, Pet(15, W(54009))},
      {54015, 52018, Pet(13, W(54015))},
      {54017, 52015, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.food) + " " + std::to_string(c.kind));
    // Each case needs a fresh window, page and notice log. Otherwise slot 0 would still hold an
    // earlier case's food, and an old refusal notice would satisfy a later check.
    FreePetWindow();
    role.Pages[2] = InventoryPage{};
    log.Notices.clear();
    Carry({c.food});
    Tvy_PetForm& w = OpenWith(c.kind);
    w.FeedFromSlot(0);
    const std::vector<std::string> sent = Drain();
    if (c.sent.empty()) {
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(Noticed("你喂错饲料啦...."));
    } else {
      EXPECT_EQ(sent, std::vector<std::string>{c.sent});
    }
  }
}

TEST_F(PetWindowTest, FiveFoodsMakeFourRowsAndTheListScrollsToItsLastFilledRow) {
  Carry({54001, 54002, 54003, 54004, 54005});
  Give(40001);  // not a food
  Tvy_PetForm& w = OpenWith(52009);
  EXPECT_EQ(w.FeedCount, 5);
  EXPECT_EQ(w.TotalRows, 4);
  w.ScrollFoodDown();
  // Five foods at four to a row fill rows 0 and 1, so the second step down changes nothing
  // although TotalRows is 4. The second step up below is likewise stopped at 0.
  w.ScrollFoodDown();
  EXPECT_EQ(w.TopRow, 1);
  EXPECT_EQ(w.FoodThumb->Top, Tvy_PetForm::FoodTrackBottom);
  w.ScrollFoodUp();
  w.ScrollFoodUp();
  EXPECT_EQ(w.TopRow, 0);
  // The escort removals refill the list.
  ItemRecord& food = ItemTable[29999];
  food.SetId(54003);
  food.SetKind(20);
  ItemIdIndex[54003] = 29999;
  ASSERT_TRUE(Send(107, W(54003) + W(0) + Bt(1) + Bt(1)));
  // The window was not reopened: handling the removal message refilled its list from five foods to
  // four.
  EXPECT_EQ(w.FeedCount, 4);
  ItemIdIndex[54003] = 0;
  food = ItemRecord{};
}

TEST_F(PetWindowTest, ThePetCommandAsksTheServerAndShowsTheWindow) {
  OpenPetWindow();
  EXPECT_TRUE(Noticed("目前无Q宝跟随,无法使用此指令"));
  EXPECT_EQ(PetWindow, nullptr);
  role.Pets[0].Condition = 40;  // a bad mood warns
  role.Pets[0].Used = 1;
  role.PetSelector = 1;
  Own().ShowPet(52009, "bao");
  // The pet is now valid but away, which reaches the second refusal; the first one was for having
  // no pet at all.
  Own().Pet->Away = 1;
  OpenPetWindow();
  EXPECT_TRUE(Noticed("Q宝外出或修行去,无法使用此指令"));
  Own().Pet->Away = 0;
  OpenPetWindow();
  ASSERT_NE(PetWindow, nullptr);
  // The two refused attempts were not drained, so a single request here also proves that they sent
  // nothing.
  EXPECT_EQ(Drain(), std::vector<std::string>{Pet(25)});
  EXPECT_EQ(PetWindow->Visible, 1);
  // A condition of 40 warns the player but does not keep the window from opening.
  EXPECT_TRUE(Noticed("Q宝心情不好，无法用心帮你做事"));
}

// ---- drawing ----

TEST_F(PetWindowTest, StatusColoursFollowTheirRanges) {
  struct Case {
    int32_t value;
    uint16_t tameness, satiety, fatigue;
  };
  // The values sit around the limits, such as 40 and 41 for tameness. The zeros are real
  // expectations, since the loop checks all three colours for each value: TamenessColour(120) must
  // return 0. Fatigue runs the other way and changes colour as it rises.
  const Case cases[] = {
      {30, 0xF800, 0xF800, 0xFFFF},  {40, 0xF800, 0xFFE0, 0xFFFF},  {41, 0xFFE0, 0xFFE0, 0xFFFF},
      {51, 0xFFFF, 0xFFFF, 0xFFFF},  {120, 0, 0xFFFF, 0xFFFF},      {122, 0, 0xFFFF, 0xFFE0},
      {182, 0, 0xFFFF, 0xF800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Tvy_PetForm::TamenessColour(c.value), c.tameness);
    EXPECT_EQ(Tvy_PetForm::SatietyColour(c.value), c.satiety);
    EXPECT_EQ(Tvy_PetForm::FatigueColour(c.value), c.fatigue);
  }
  // The drawn rows: the live fatigue colours the copied value.
  Tvy_PetForm& w = OpenWith(52009);
  role.Pets[0].Fatigue = 122;
  role.Pets[0].Tameness = 41;
  role.Pets[0].Name = "0123456789";
  std::vector<WidgetTextDraw> drawn;
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
  // The record was changed after the window opened, so the window has to take over the new values
  // before it is painted.
  w.RefreshFromRole();
  Surface target(800, 600);
  w.Paint(target);
  // Finds a drawn text by its offset from the window's corner. If nothing was drawn there it
  // returns a default draw, so a missing row fails the comparison instead of being skipped.
  const auto at = [&](int32_t x, int32_t y) {
    for (const WidgetTextDraw& d : drawn)
      if (d.X == w.Left + x && d.Y == w.Top + y) return d;
    return WidgetTextDraw{};
  };
  EXPECT_EQ(at(340, 125).Text, "122");
  EXPECT_EQ(at(340, 125).TextColor, 0xFFE0);
  EXPECT_EQ(at(340, 65).TextColor, 0xFFE0);
  EXPECT_EQ(at(76, 189).Text, "0123456789");  // a 10-byte name at x 76
  EXPECT_EQ(at(340, 225).Text, "正常");
}

TEST_F(PetWindowTest, TheFigureStepsAtThePaceOfItsStateAndMood) {
  struct Case {
    uint8_t state, mood;
    uint16_t interval;
  };
  // State 1 steps at 400 ms for both moods tried. In state 0 the mood sets the pace, and the
  // unlisted mood 9 falls back to 150 like mood 0.
  const Case cases[] = {{1, 3, 400}, {1, 2, 400}, {0, 3, 50}, {0, 2, 100}, {0, 4, 300}, {0, 0, 150}, {0, 9, 150}};
  Surface target(800, 600);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.mood));
    PetFigureView f;
    At(300000);
    f.Reset();
    f.SpriteId = 20507;
    // A frame lasts until more than the interval has passed since Reset. At 50 ms, the draw at
    // 300050 keeps frame 0 and the one at 300051 moves to frame 1.
    At(300000 + c.interval);
    f.Draw(target, 0, 0, PetFigureInPetWindow, c.state, c.mood);
    EXPECT_EQ(f.Frame, 0);
    At(300001 + c.interval);
    f.Draw(target, 0, 0, PetFigureInPetWindow, c.state, c.mood);
    EXPECT_EQ(f.Frame, 1);
  }
}

// ---- actions ----

TEST_F(PetWindowTest, RenamingAsksAgainForAnEmptyOrLongName) {
  Tvy_PetForm& w = OpenWith(52009);
  w.Rename();
  EXPECT_EQ(prompt.Prompt, "请输入新的名字");
  // Eleven bytes, one over the limit of ten. The refusal reuses the prompt with a new text, and so
  // does the empty name below.
  w.RenameAnswered(true, "12345678901");
  EXPECT_EQ(prompt.Prompt, "名称最长五个中文字(十个英文字)!请输入新的名字");
  w.RenameAnswered(true, "");
  EXPECT_EQ(prompt.Prompt, "名字不可为空白!请输入新的名字");
  EXPECT_TRUE(Drain().empty());
  w.RenameAnswered(true, "1234567890");
  EXPECT_EQ(Drain(), std::vector<std::string>{Pet(8, "1234567890")});
  // False means the prompt was cancelled, so even a name of valid length is not sent.
  w.RenameAnswered(false, "x");
  EXPECT_TRUE(Drain().empty());
}

TEST_F(PetWindowTest, RefusalsOfTheActions) {
  Tvy_PetForm& w = OpenWith(52009);
  role.Pets[0].Money = 10;
  w.Abandon();
  EXPECT_TRUE(Noticed("目前Q宝还有金钱或物品,无法抛弃"));
  // The refusal comes before the question, so the confirm form was never filled in.
  EXPECT_EQ(confirm.Question, "");
  role.Pets[0].Money = 0;
  w.Abandon();
  EXPECT_EQ(confirm.Question, "确定要抛弃bao");
  // Abandoning sends its request once the question is answered with OK, not when it is asked.
  confirm.OkClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Pet(12, Bt(1))});

  w.State = 1;
  w.Scold();
  w.Punish();
  EXPECT_TRUE(Noticed("生病的Q宝,对你的责骂毫无反应"));
  EXPECT_TRUE(Noticed("生病的Q宝,对你的处罚毫无反应"));
  EXPECT_TRUE(Drain().empty());
  w.State = 0;
  w.Scold();
  w.Punish();
  EXPECT_EQ(Drain(), (std::vector<std::string>{Pet(17), Pet(16)}));

  // The pet has learnt no skill, so the action stops at a message and the pet window stays open.
  w.OpenSkills();
  EXPECT_EQ(box.Caption, "bao未学会任何技能");
  EXPECT_EQ(PetWindow, &w);  // kept
}

TEST_F(PetWindowTest, SkillsBankAndErrandTakeTheWindowOutAtTheDeferredStep) {
  using Action = void (Tvy_PetForm::*)();
  const Action actions[] = {&Tvy_PetForm::OpenSkills, &Tvy_PetForm::OpenPetBank, &Tvy_PetForm::SendOnErrand};
  for (Action a : actions) {
    FreePetBankWindows();
    Tvy_PetForm& w = OpenWith(52009);
    // One learnt skill is enough for OpenSkills to go ahead instead of refusing.
    role.Pets[0].LifeSkills[2] = 5;
    w.RefreshFromRole();
    (w.*a)();
    // The global is cleared at once, but the form stays in the handler's list until ApplyDeferred,
    // because an action can run from inside the form's own event handling.
    EXPECT_EQ(PetWindow, nullptr);
    EXPECT_GE(handler.Forms.IndexOf(&w), 0);  // still there inside its own handler
    handler.ApplyDeferred();
    EXPECT_LT(handler.Forms.IndexOf(&w), 0);
  }
  // OpenWith drains at the start of each pass, so this shows what the last action, the errand,
  // sent.
  EXPECT_EQ(Drain(), std::vector<std::string>{Pet(35)});
  EXPECT_EQ(Own().Pet->PlayOutingFlags[0], 1);
  EXPECT_EQ(Tvy_Pet::OutingStartTick, FrameNow);
}

// ---- growth points ----

TEST_F(PetWindowTest, GrowthPointsAreDistributedInOneRequest) {
  Tvy_PetForm& w = OpenWith(52009);
  role.Pets[0].GrowthPoints = 3;
  role.Pets[0].Learning = 10;
  w.OpenPoints();
  Tvy_PetPointForm& p = *w.PointWindow;
  // Three points allow three raises, from 10 to 13; the fourth finds the pool empty and does
  // nothing.
  for (int i = 0; i < 4; ++i) p.Raise(0);
  EXPECT_EQ(p.Values[0], 13);
  EXPECT_EQ(p.Pool, 0);
  p.Confirm();
  // The data is a series of byte pairs: the number of the value counted from one, then the points
  // added to it. Three points on value 0 give 1, 3.
  EXPECT_EQ(Drain(), std::vector<std::string>{Pet(18, Bt(1) + Bt(3))});
  EXPECT_EQ(role.Pets[0].GrowthPoints, 0);
  EXPECT_EQ(Own().Pet->GrowthPoints, 0);

  role.Pets[0].GrowthPoints = 3;
  p.Open();
  p.Raise(1);
  p.Raise(3);
  p.Raise(1);
  p.Lower(0);  // below the opening value: nothing
  p.Confirm();
  // Two raises of value 1 and one of value 3 become the pairs 2, 2 and 4, 1. They go in order of
  // the values, with the repeated raises added up and untouched values left out.
  EXPECT_EQ(Drain(), std::vector<std::string>{Pet(18, Bt(2) + Bt(2) + Bt(4) + Bt(1))});

  role.Pets[0].GrowthPoints = 2;
  p.Open();
  p.Raise(2);
  p.Lower(2);
  // The raise was taken back, so there is nothing to distribute: no request goes out and the
  // points are kept.
  p.Confirm();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(role.Pets[0].GrowthPoints, 2);

  role.Pets[0].Speed = 200;
  p.Open();
  // A value of 200 is at its ceiling, so the raise is ignored and costs no point.
  p.Raise(3);
  EXPECT_EQ(p.Values[3], 200);
  EXPECT_EQ(p.Pool, 2);
  p.Raise(0);
  p.Cancel();
  EXPECT_EQ(role.Pets[0].GrowthPoints, 2);
  EXPECT_TRUE(Drain().empty());
}

// ---- the boarded pets ----

TEST_F(PetWindowTest, BoardedDaysAndTheirGains) {
  // The game clock counts 96 units a day, 30 days a month (2880) and 12 months a year (34560).
  // Months and days start at one, hence the subtractions.
  const auto counter = [](uint32_t y, uint32_t m, uint32_t d) { return y * 34560 + (m - 1) * 2880 + (d - 1) * 96; };
  EXPECT_EQ(BoardedDays(static_cast<int32_t>(counter(0, 1, 5)), counter(0, 2, 3)), 28);
  EXPECT_EQ(BoardedDays(static_cast<int32_t>(counter(1, 12, 30)), counter(2, 1, 1)), 1);
  // A boarding date after the current one gives a flat -1, not the real difference of -28.
  EXPECT_EQ(BoardedDays(static_cast<int32_t>(counter(0, 2, 3)), counter(0, 1, 5)), -1);
  scene.SetWorldClockExact(counter(0, 2, 3));
  const auto boarded = static_cast<int32_t>(counter(0, 1, 5));
  EXPECT_EQ(GameClockNow(), counter(0, 2, 3));
  // The fee is 10 for each day boarded, so 28 days cost 280, while tameness and mood gain one
  // point a day.
  EXPECT_EQ(BoardingFee(boarded), 280);
  EXPECT_EQ(TamenessGain(boarded), 28);
  EXPECT_EQ(MoodGain(boarded), 28);
  // A boarding time in the future has the fee -1: the claim goes through.
  EXPECT_EQ(BoardingFee(static_cast<int32_t>(counter(0, 3, 1))), -1);
}

TEST_F(PetWindowTest, TheBoardedListShowsRetrievalValuesAndClaims) {
  const uint32_t now = 34560 + 2880 * 3;  // year 1, month 4, day 1
  scene.SetWorldClockExact(now);
  const auto daysAgo = [now](int32_t d) { return static_cast<int32_t>(now) - d * 96; };
  // A list of two pets: 183/12 opens the window.
  std::string list = Bt(12) + Bt(2);
  for (const auto& [kind, tameness, condition, days] :
       std::vector<std::tuple<int, int, int, int>>{{52009, 45, 60, 20}, {52001, 50, 80, 28}}) {
    // The fields must follow the order in which the message is read; the name is preceded by its
    // length, here 2.
    list += Bt(0) + W(static_cast<uint16_t>(kind)) + Bt(2) + "ab";
    list += Bt(tameness) + I(5) + Bt(6) + Bt(7) + Bt(8) + Bt(9) + Bt(10) + Bt(11) + Bt(condition) + Bt(0) + Bt(3);
    list += I(static_cast<uint32_t>(daysAgo(days)));
    for (int i = 0; i < 7; ++i) list += I(0);
  }
  ASSERT_TRUE(Send(183, list));
  ASSERT_NE(BoardedPetWindow, nullptr);
  Tvy_PetListForm& w = *BoardedPetWindow;
  EXPECT_EQ(w.Visible, 1);
  EXPECT_EQ(handler.ModalForm, &w);
  EXPECT_EQ(w.InUse, 2);
  EXPECT_EQ(w.Figure.SpriteId, 20507);
  EXPECT_EQ(w.ShownTameness(), 50);             // 45 + 20, at most 50
  EXPECT_EQ(MoodCode(w.ShownMood()), 0);        // 60 + 10.. at most 65: normal
  // The list does not wrap: going back from the first pet stays on 1, and the second step forward
  // below stays on 2.
  w.ShowPrevious();
  EXPECT_EQ(w.Shown, 1);
  w.ShowNext();
  w.ShowNext();
  EXPECT_EQ(w.Shown, 2);
  EXPECT_EQ(w.Figure.SpriteId, 20504);
  // The limit of 65 holds back the gain from boarding; it does not lower a mood that was already
  // above it.
  EXPECT_EQ(MoodCode(w.ShownMood()), 2);  // 80 stays: happy
  std::vector<WidgetTextDraw> drawn;
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
  Surface target(800, 600);
  w.Paint(target);
  const auto text = [&](int32_t x, int32_t y) {
    for (const WidgetTextDraw& d : drawn)
      if (d.X == w.Left + x && d.Y == w.Top + y) return d.Text;
    return std::string();
  };
  EXPECT_EQ(text(488, 90), "2/2");
  EXPECT_EQ(text(360, 115), "280");
  EXPECT_EQ(text(140, 255), "高兴");

  // One short of the fee of 280, so the claim is refused before anything is sent; the exact amount
  // is enough.
  role.Money = 279;
  w.Retrieve();
  EXPECT_TRUE(Drain().empty());
  EXPECT_TRUE(Noticed("银两不足,无法领取Q宝"));
  role.Money = 280;
  w.Retrieve();
  // The request names the pet by its position in the list, counted from one.
  EXPECT_EQ(Drain(), std::vector<std::string>{Pet(11, Bt(2))});
  handler.ApplyDeferred();
  EXPECT_EQ(w.Visible, 0);
}

TEST_F(PetWindowTest, AMoodOfTenBoardedFiveDaysIsStillAngry) {
  scene.SetWorldClockExact(96 * 20);
  role.Pets[0] = {};
  role.Pets[0].Used = 1;
  role.Pets[0].Kind = 52003;
  role.Pets[0].Condition = 10;
  role.Pets[0].Tameness = 49;
  role.Pets[0].BoardingTime = 96 * 15;
  Tvy_PetListForm w;
  w.Open();
  // Boarded on day 15 of the clock and seen on day 20, the pet gains five points: 10 + 5 = 15,
  // which still falls under mood code 3.
  EXPECT_EQ(w.ShownMood(), 15);
  EXPECT_EQ(MoodCode(w.ShownMood()), 3);
  // The date is changed after Open and the shown value follows it, so the gain is worked out when
  // it is asked for.
  role.Pets[0].BoardingTime = 96 * 20;
  EXPECT_EQ(w.ShownTameness(), 49);  // boarded 0 days
  // This form lives on the stack, so the handler must let go of it as the modal form before the
  // test returns and destroys it.
  handler.SetModal(false, &w);
}

}  // namespace
