// The small chooser windows: the costume list, the castration warning, the
// child's look chooser and the stall style chooser: what their arrows,
// thumbs and picks select, the requests OK sends, what Cancel leaves, and
// the figures they draw.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "chat_fixture.h"
#include "chars/mainrole.h"
#include "features/family/mir_childmanager.h"
#include "net/key_schedule.h"
#include "res/const_texts.h"
#include "res/item_table.h"
#include "ui/game_tick.h"
#include "ui/gk_button.h"
#include "ui/gk_scrollbar.h"
#include "windows/dov_faceoffform.h"
#include "windows/dov_faceoffform2.h"
#include "windows/gk_deleteroleform.h"
#include "windows/item_use.h"
#include "windows/named_windows.h"
#include "windows/qel_castrateinfo.h"
#include "windows/qel_cutbbinfoform.h"

namespace {

// Records the figures and sprites a window asks the sprite engine to draw.
class ChooserFigureRecorder : public Tmainrole {
 public:
  struct Call {
    int32_t figure, action, frame;
  };
  std::vector<Call> calls;
  // Replaces the real drawing, so no picture data is needed. Only the three values the tests
  // compare are kept.
  void DrawFigureOnSurface(int32_t, int32_t, uint8_t, int32_t, const Rect&, Surface&, std::array<uint16_t, 3>&,
                           int32_t frame, int32_t, int32_t action, uint8_t figure, HoverObject*) override {
    // The braces fill Call by position, so the order must follow the struct (figure, action,
    // frame) and not the parameter list, where frame comes first.
    calls.push_back({figure, action, frame});
  }
};

// Builds an expected message from plain numbers. Bytes above 127 and zero bytes are both kept,
// because each value is appended as one char and no C string is involved.
std::string ChooserBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

// Points the program's globals at members of the fixture, and puts back or clears the key state,
// item records, costume names and forms afterwards, so that one test's window or pick does not
// reach the next.
class ChooserWindowsTest : public ChatWorld {
 protected:
  ChooserWindowsTest() : target(800, 600) {
    savedKey = KeyScheduleOutputs;
    const uint8_t seed[4] = {11, 22, 33, 44};
    KeySchedule(seed);
    SpriteEngine = &figures;
    GameCursor = &cursor;
    ChildTable = &children;
    handler.Target = &target;
    // Fills table positions 1 to 3 and leaves position 0 alone. The position is taken before the
    // old record is pushed, so 58012 lands at 1, 58014 at 2 and 48018 at 3. The destructor relies
    // on the same rule: saved_[i] belongs to position i + 1.
    for (const auto& [id, kind] : {std::pair{58012, 26}, std::pair{58014, 26}, std::pair{48018, 26}}) {
      const size_t at = 1 + saved_.size();
      saved_.push_back(ItemTable[at]);
      ItemTable[at] = ItemRecord{};
      ItemTable[at].SetId(static_cast<uint16_t>(id));
      ItemTable[at].SetKind(static_cast<uint8_t>(kind));
      ItemIdIndex[id] = static_cast<uint16_t>(at);
      ids_.push_back(static_cast<uint16_t>(id));
    }
    // Both names matter to the hit boxes. The two bytes of "AA" give entry 1 of category 1 its
    // width, and the other name is entry 9 of category 3, which the second-column checks look for.
    CostumeNames[0] = "AA";
    CostumeNames[CostumeNameOffsets[2] + 8] = "Ninth";
    ItemUseState = ItemUseStateRecord{};
  }
  ~ChooserWindowsTest() override {
    for (size_t i = 0; i < saved_.size(); ++i) {
      ItemTable[i + 1] = saved_[i];
      ItemIdIndex[ids_[i]] = 0;
    }
    CostumeNames[0].clear();
    CostumeNames[CostumeNameOffsets[2] + 8].clear();
    ItemUseState = ItemUseStateRecord{};
    // Work that a test left deferred runs first. The loop below then deals only with the forms the
    // globals still hold.
    handler.ApplyDeferred();
    for (Tgk_Form** f : {reinterpret_cast<Tgk_Form**>(&CostumeListForm), reinterpret_cast<Tgk_Form**>(&CastrationWarning),
                         reinterpret_cast<Tgk_Form**>(&ChildLookChooser), reinterpret_cast<Tgk_Form**>(&StallStyleChooser),
                         reinterpret_cast<Tgk_Form**>(&ConfirmWindow)}) {
      if (*f == nullptr) continue;
      // The form leaves the handler's list before it is deleted, otherwise the list would keep a
      // pointer to freed memory.
      handler.RemoveForm(*f);
      delete *f;
      *f = nullptr;
    }
    ChildTable = nullptr;
    SpriteEngine = nullptr;
    handler.Target = nullptr;
    KeyScheduleOutputs = savedKey;
  }
  // One frame of the handler's forms at the given game time.
  void FrameAt(uint32_t now) {
    // The forms' clock is this global, so a test alone decides how much time passes between two
    // frames.
    FrameNow = now;
    for (int32_t i = 0; i < handler.Forms.Count(); ++i)
      if (Tgk_GrBasic* f = handler.Forms.Items(i)) f->Render(handler);
  }
  // Counts entries over all pages, not pieces: one entry holding a stack of an item counts as 1.
  int EntryCount(uint16_t id) {
    int n = 0;
    for (const InventoryPage& p : role.Pages)
      for (const InventoryEntry& e : p.Entries) n += e.ItemId == id ? 1 : 0;
    return n;
  }

  KeyScheduleState savedKey;
  Surface target;
  ChooserFigureRecorder figures;
  Tgk_Cursor cursor;
  TMir_ChildManager children;
  // saved_ and ids_ run in parallel and must be filled together, one element of each per test
  // item.
  std::vector<ItemRecord> saved_;
  std::vector<uint16_t> ids_;
};

// ---- costume list ----

TEST_F(ChooserWindowsTest, CostumePicksGoOutAsTheirCategoryAndEntry) {
  struct Case {
    const char* what;
    int32_t code;   // as the item use passes it
    int32_t entry;  // picked, 1-based
    uint16_t item;  // the item taken out
    // The third byte is the category plus one (3 gives 4), but 7 for both figure categories. There
    // the fourth byte runs on from the male figures to the female ones: male 7 goes out as 7,
    // female 3 as 7 + 3 = 10. The last byte is the pending item's Extra.
    std::string sent;
  };
  const Case cases[] = {
      {"female figure 3", 200, 3, 48018, ChooserBytes({152, 150, 7, 10, 9})},
      {"male figure 7", 100, 7, 48018, ChooserBytes({152, 150, 7, 7, 9})},
      {"costume category 3, second column", 3, 9, 58014, ChooserBytes({152, 150, 4, 9, 9})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    role.AddItem(c.item, 0, c.item == 48018 ? 9 : 200, 0);
    ItemUseState.PendingItem.Extra = 9;
    OpenNamedService("Tqel_CutBBInfoForm", c.code);
    ASSERT_NE(CostumeListForm, nullptr);
    Tqel_CutBBInfoForm& list = *CostumeListForm;
    EXPECT_EQ(list.OkButton->Enabled, 0) << "nothing picked yet";
    // Calling the handler directly gets past the disabled button, so this shows that OkClick
    // itself refuses when there is no pick and leaves the item where it is.
    list.OkClick();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(EntryCount(c.item), 1);
    // Pick the entry where it is drawn.
    list.SelectedEntry = 0;
    int32_t x = 0, y = 0;
    // Scans the window row by row for the first point that belongs to the entry; x stays 0 while
    // nothing is found. The break leaves only the inner loop, so y is still raised once before the
    // outer condition sees x. That is why the press below uses y - 1.
    for (y = list.Top; y < list.Top + list.Height && x == 0; ++y)
      for (int32_t tx = list.Left; tx < list.Left + list.Width; ++tx)
        if (list.EntryAt(tx, y) == c.entry) {
          x = tx;
          break;
        }
    ASSERT_NE(x, 0);
    list.MouseDown(0, x, y - 1);
    EXPECT_EQ(list.SelectedEntry, c.entry);
    EXPECT_EQ(list.OkButton->Enabled, 1);
    list.OkClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{c.sent});
    EXPECT_EQ(EntryCount(c.item), 0) << "the used item leaves the mirror";
    EXPECT_EQ(CostumeListForm, nullptr);
    // The list closed itself on OK. Its deferred work is done before the next case opens a new
    // list.
    handler.ApplyDeferred();
  }
}

TEST_F(ChooserWindowsTest, CostumeLayoutNamesAndHitBoxes) {
  OpenCostumeList(1, 0);
  Tqel_CutBBInfoForm& list = *CostumeListForm;
  const int32_t l = list.Left, t = list.Top;
  // Entry 1 of category 1: 12 pixels per byte of "AA", 16 high.
  EXPECT_EQ(list.EntryAt(l + 80, t + 120), 1);
  // Two bytes of 12 pixels make 24, so the box covers x 80 to 103 and y 120 to 135. These are its
  // last points; the next two checks are one pixel outside.
  EXPECT_EQ(list.EntryAt(l + 103, t + 135), 1);
  EXPECT_EQ(list.EntryAt(l + 104, t + 120), 0);
  EXPECT_EQ(list.EntryAt(l + 80, t + 136), 0);
  // A press on no entry keeps the pick.
  list.MouseDown(0, l + 80, t + 120);
  list.MouseDown(0, l + 5, t + 5);
  EXPECT_EQ(list.SelectedEntry, 1);
  // Category 3 puts entry 9 in the second column; category 5 starts higher.
  list.ShowCategory(3, 0);
  EXPECT_EQ(list.EntryAt(l + 190, t + 120), 9);
  list.ShowCategory(5, 0);
  EXPECT_EQ(Tqel_CutBBInfoForm::EntryName(6, 7), "男主角7");
  EXPECT_EQ(Tqel_CutBBInfoForm::EntryName(7, 6), "女主角6");
  // Category 7 ends at entry 6. An entry past the end gives an empty name rather than one of
  // another category.
  EXPECT_EQ(Tqel_CutBBInfoForm::EntryName(7, 7), "");
  EXPECT_EQ(Tqel_CutBBInfoForm::FigureCode(5, 9), 10367);
  // Figure codes are not simply a base plus the entry: entry 4 is 132, while the preview test sees
  // 129 for entry 2, so one number between them is left out.
  EXPECT_EQ(Tqel_CutBBInfoForm::FigureCode(7, 4), 132);
}

TEST_F(ChooserWindowsTest, ReopeningKeepsThePickTheNewCategoryHas) {
  OpenCostumeList(3, 0);
  CostumeListForm->SelectedEntry = 5;
  // Code 200 becomes category 7. It has six entries, so the earlier pick 5 still exists there and
  // OK stays enabled.
  OpenCostumeList(200, 10);
  EXPECT_EQ(CostumeListForm->Category, 7);
  EXPECT_EQ(CostumeListForm->UseMode, 10);
  EXPECT_EQ(CostumeListForm->SelectedEntry, 5);
  EXPECT_EQ(CostumeListForm->OkButton->Enabled, 1);
  // Set directly to get a pick beyond the end of category 1, which reopening must drop.
  CostumeListForm->SelectedEntry = 13;
  OpenCostumeList(1, 0);
  EXPECT_EQ(CostumeListForm->SelectedEntry, 0) << "category 1 has six entries";
  EXPECT_EQ(CostumeListForm->OkButton->Enabled, 0);
}

TEST_F(ChooserWindowsTest, ThePreviewStepsSevenFramesOnePer150MsOnlyWhilePicked) {
  OpenCostumeList(200, 0);
  FrameAt(200000);
  FrameAt(200200);
  EXPECT_TRUE(figures.calls.empty()) << "no pick, no preview";
  EXPECT_EQ(CostumeListForm->PreviewFrame, 0);
  CostumeListForm->SelectedEntry = 2;
  std::vector<int32_t> frames;
  // Nine rounds of two frames give 18 calls. The clock moves 151 ms from round to round, just
  // enough for one step, while the frame 100 ms into a round repeats the picture. The first round
  // already shows 1, and after 6 the count wraps to 0.
  for (uint32_t now = 200300; now <= 200300 + 151 * 8; now += 151) {
    FrameAt(now);
    FrameAt(now + 100);  // within 150 ms: the same frame
  }
  for (const auto& c : figures.calls) {
    EXPECT_EQ(c.figure, 129);
    EXPECT_EQ(c.action, 1);
    frames.push_back(c.frame);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 0, 0, 1, 1, 2, 2}));
}

TEST_F(ChooserWindowsTest, TheChildsCostumeGoesToTheChildAndLeavesItsBag) {
  const int bag = TMir_ChildManager::BagOfItem(58012);
  // The bag number is used as an array index below, so a negative answer must stop the test here.
  ASSERT_GE(bag, 0);
  children.Bags[static_cast<size_t>(bag)][0] = {58012, 3, 200, 0};
  ItemUseState.PendingItem = {58012, 3, 200, 0};
  // The player owns the same item as well. This shows that mode 10 takes the piece from the
  // child's bag only.
  role.AddItem(58012, 0, 200, 0);
  OpenCostumeList(1, 10);
  CostumeListForm->SelectedEntry = 4;
  CostumeListForm->OkClick();
  // Category 1 goes out as 2, then entry 4 and Extra 200. The second byte is 176 instead of the
  // 150 of the player's own costume.
  EXPECT_EQ(Sent(), std::vector<std::string>{ChooserBytes({152, 176, 2, 4, 200})});
  EXPECT_EQ(children.Bags[static_cast<size_t>(bag)][0].ItemId, 0);
  EXPECT_EQ(EntryCount(58012), 1) << "the own inventory keeps its piece";
}

TEST_F(ChooserWindowsTest, ACostumeUsedFromAQuickSlotEmptiesTheSlot) {
  role.AddItem(58012, 0, 200, 0);
  role.QuickSlots[2].ItemId = 58012;
  role.QuickSlots[2].Extra = 200;
  // Tells the list that the use began in quick slot 2. The slot and the inventory entry must then
  // both be emptied.
  cursor.QuickSlot = 2;
  OpenCostumeList(1, 0);
  CostumeListForm->SelectedEntry = 1;
  CostumeListForm->OkClick();
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(role.QuickSlots[2].ItemId, 0);
  EXPECT_EQ(EntryCount(58012), 0);
}

TEST_F(ChooserWindowsTest, CancelClosesTheCostumeListWithoutARequest) {
  OpenCostumeList(2, 0);
  CostumeListForm->SelectedEntry = 1;
  CostumeListForm->CancelButton->OnClick();
  EXPECT_EQ(CostumeListForm, nullptr);
  EXPECT_TRUE(Sent().empty());
  handler.ApplyDeferred();
}

// ---- castration warning ----

TEST_F(ChooserWindowsTest, TheCastrationWarningHandsOverToThePasswordConfirmation) {
  EXPECT_TRUE(OpenNamedWindow("Tqel_CastrateInfo"));
  ASSERT_NE(CastrationWarning, nullptr);
  EXPECT_TRUE(CastrationWarning->Visible);
  CastrationWarning->CancelButton->OnClick();
  EXPECT_EQ(CastrationWarning, nullptr);
  EXPECT_EQ(ConfirmWindow, nullptr);
  handler.ApplyDeferred();
  OpenCastrationWarning();
  CastrationWarning->OkButton->OnClick();
  EXPECT_EQ(CastrationWarning, nullptr);
  ASSERT_NE(ConfirmWindow, nullptr);
  // The warning's OK only opens the confirmation, with kind 4, and the request is left to that
  // window.
  EXPECT_EQ(ConfirmWindow->Kind, 4);
  EXPECT_TRUE(Sent().empty()) << "the confirmation sends, not the warning";
}

// ---- child's look chooser ----

TEST_F(ChooserWindowsTest, ChildLookStepsSkipTheUnusedFiguresAndStayInTheirRange) {
  struct Case {
    uint8_t figure;
    bool next;
    uint8_t expected;
  };
  // Boys' figures run from 1 to 8 without 5, girls' from 128 to 134 without 131. The first four
  // cases step over the gap in both directions; the last four press against an end and must not
  // move.
  const Case cases[] = {{4, true, 6}, {130, true, 132}, {6, false, 4}, {132, false, 130},
                        {8, true, 8}, {128, false, 128}, {134, true, 134}, {1, false, 1}};
  OpenChildLookChooser(1, 1, 2);
  TDov_FaceOffForm& c = *ChildLookChooser;
  for (const Case& k : cases) {
    c.ShowChooser(1, k.figure, 2);
    k.next ? c.NextFigure() : c.PrevFigure();
    EXPECT_EQ(c.Figure, k.expected) << int(k.figure) << (k.next ? " next" : " previous");
  }
  // A girl's face at its end: next off, previous on.
  c.ShowChooser(132, 128, 2);
  EXPECT_EQ(c.FaceSelector.Next->Enabled, 0);
  EXPECT_EQ(c.FaceSelector.Prev->Enabled, 1);
  c.PrevFace();
  EXPECT_EQ(c.Face, 131);
  EXPECT_EQ(c.FaceSelector.Next->Enabled, 1);
  // The thumb at the place of 5 gives 4, of 131 gives 130; the ends give
  // the range's ends.
  c.ShowChooser(1, 1, 2);
  // The track runs from 248 to 299. At 280 the thumb is 32 of 51 pixels along; over the boys'
  // seven steps that is 4.39, so four whole steps from 1 give 5, which is skipped down to 4.
  c.FigureSelector.Thumb->Left = 280;
  c.FigureThumbMoved();
  EXPECT_EQ(c.Figure, 4);
  c.FigureSelector.Thumb->Left = 299;
  c.FigureThumbMoved();
  EXPECT_EQ(c.Figure, 8);
  EXPECT_EQ(c.FigureSelector.Next->Enabled, 0);
  c.ShowChooser(1, 128, 2);
  c.FigureSelector.Thumb->Left = 280;
  c.FigureThumbMoved();
  EXPECT_EQ(c.Figure, 130);
  // Moves the thumb from where it was dropped to the exact place of figure 130, two of the girls'
  // six steps from 128: 248 + 17 = 265.
  c.PlaceFigureThumb();
  EXPECT_EQ(c.FigureSelector.Thumb->Left, 248 + 51 * 2 / 6);
  // A damaged value opens at its range's end.
  c.ShowChooser(9, 5, 2);
  EXPECT_EQ(c.Face, 4);
  // 5 lies inside the range but is the skipped figure, so it falls back to 4 just as the thumb
  // does.
  EXPECT_EQ(c.Figure, 4);
}

TEST_F(ChooserWindowsTest, ChildLookOkSendsFigureFaceAndKindTwoCancelNothing) {
  OpenChildLookChooser(2, 6, 2);
  ChildLookChooser->CancelButton->OnClick();
  EXPECT_TRUE(Sent().empty());
  handler.ApplyDeferred();
  // Unlike the costume list, this window outlives its closing: the pointer stays valid and
  // ShowChooser brings the same form back.
  EXPECT_FALSE(ChildLookChooser->Visible) << "hidden, kept";
  ChildLookChooser->ShowChooser(2, 6, 2);
  ChildLookChooser->NextFace();
  ChildLookChooser->OkButton->OnClick();
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 3), ChooserBytes({145, 6, 3}));
  // Only the length of the five bytes before the last is checked; the last byte is the kind given
  // to ShowChooser.
  ASSERT_EQ(sent[0].size(), 3u + 4u + 1u + 1u);
  EXPECT_EQ(sent[0].back(), 2);
}

TEST_F(ChooserWindowsTest, ChildLookFiguresActAfterTheirPause) {
  OpenChildLookChooser(1, 3, 2);
  uint32_t now = 300000;
  std::vector<int32_t> actions;
  for (int step = 0; step < 24; ++step) {
    // One frame every 101 ms, so the indexes below count frames from 0: the sixth frame still
    // stands and the seventh is the first to act.
    now += 101;
    FrameAt(now);
    actions.push_back(figures.calls.back().action);
  }
  // Figure 3: stand 2 for 7 steps, act 4, settle 3, stand 2.
  EXPECT_EQ(actions[5], 2);
  EXPECT_EQ(actions[6], 4);
  EXPECT_EQ(actions[13], 3);
  EXPECT_EQ(actions[20], 2);
  EXPECT_EQ(figures.calls.back().figure, 3);
}

// ---- stall style chooser ----

TEST_F(ChooserWindowsTest, StallStylesOpenOnTheirEndsAndOkSendsBoth) {
  OpenStallStyleChooser(1, 1);
  // The reference is used after OK and again after reopening, which works because the form is
  // hidden and reused, not deleted.
  TDov_FaceOffForm2& c = *StallStyleChooser;
  EXPECT_EQ(c.CarpetSelector.Prev->Enabled, 0);
  EXPECT_EQ(c.FigureSelector.Prev->Enabled, 0);
  EXPECT_EQ(c.CarpetSelector.Next->Enabled, 1);
  EXPECT_EQ(c.FigureSelector.Next->Enabled, 1);
  c.OkButton->OnClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{ChooserBytes({160, 45, 1, 1})});
  handler.ApplyDeferred();
  EXPECT_FALSE(c.Visible);
  OpenStallStyleChooser(1, 1);
  c.CancelButton->OnClick();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ChooserWindowsTest, StallCarpetArrowsDisableOnlyWhenPressedAtTheEnd) {
  OpenStallStyleChooser(1, 1);
  TDov_FaceOffForm2& c = *StallStyleChooser;
  // Nine steps lead from 1 to the last style, 10. Next is still enabled then; only the tenth
  // press, which cannot move, switches it off.
  for (int i = 0; i < 9; ++i) c.NextCarpet();
  EXPECT_EQ(c.CarpetStyle, 10);
  EXPECT_EQ(c.CarpetSelector.Next->Enabled, 1);
  c.NextCarpet();
  EXPECT_EQ(c.CarpetStyle, 10);
  EXPECT_EQ(c.CarpetSelector.Next->Enabled, 0);
  EXPECT_EQ(c.CarpetSelector.Thumb->Left, 138);
  c.PrevCarpet();
  EXPECT_EQ(c.CarpetStyle, 9);
  EXPECT_EQ(c.CarpetSelector.Next->Enabled, 1);
  // Thumb places: the track end gives 10, x 112 gives 5, the start 1.
  for (const auto& [x, style] : {std::pair{138, 10}, std::pair{112, 5}, std::pair{87, 1}}) {
    c.CarpetSelector.Thumb->Left = x;
    c.CarpetThumbMoved();
    EXPECT_EQ(c.CarpetStyle, style) << x;
  }
  EXPECT_EQ(c.CarpetSelector.Prev->Enabled, 0);
  c.FigureSelector.Thumb->Left = 299;
  c.FigureThumbMoved();
  EXPECT_EQ(c.FigureStyle, 16);
  EXPECT_EQ(c.FigureSelector.Next->Enabled, 0);
}

TEST_F(ChooserWindowsTest, StallChooserDrawsOnlyTheChosenFigureCyclingItsActions) {
  OpenStallStyleChooser(1, 9);
  uint32_t now = 400000;
  std::vector<int32_t> changes;
  for (int step = 0; step < 28; ++step) {
    now += 101;
    figures.calls.clear();
    FrameAt(now);
    ASSERT_EQ(figures.calls.size(), 1u) << "one figure a frame";
    EXPECT_EQ(figures.calls[0].figure, 138);
    // Notes an action only when it differs from the one before, so the list holds the order of the
    // actions and not their length.
    if (changes.empty() || changes.back() != figures.calls[0].action) changes.push_back(figures.calls[0].action);
  }
  EXPECT_EQ(changes, (std::vector<int32_t>{2, 4, 3, 2, 4}));
  StallStyleChooser->FigureStyle = 8;
  // Only 50 ms later, the new style is already drawn: the figure follows the style at once and
  // does not wait for the next action step.
  FrameAt(now + 50);
  EXPECT_EQ(figures.calls.back().figure, 18);
}

}  // namespace
