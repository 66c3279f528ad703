// Cases of the move pictures (cache, light, state show), move loading and
// its speed, and the two attribute windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "chars/gk_role.h"
#include "mrg_writer.h"
#include "pictures.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "requests/msg_sender_fixture.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "support/temp_dir.h"
#include "ui/gk_button.h"
#include "ui/gk_label.h"
#include "ui/gk_okcancelform.h"
#include "res/const_texts.h"
#include "windows/gk_cachepictures.h"
#include "windows/gk_infoform.h"
#include "windows/tool_group_exchange.h"
#include "windows/vrn_kfhandle.h"
#include "windows/vrn_kflight.h"
#include "windows/vrn_kfmanager.h"
#include "move_anim_fixture.h"

namespace {

// Each pixel holds index 1, which picks the second palette colour, 0xFFFF, so the picture is one
// flat colour and the tests depend on its size alone.
std::vector<uint8_t> Picture(int32_t w, int32_t h) {
  return databuilder::PalettePicEntry(w, h, 0, 0, {0, 0xFFFF}, std::vector<uint8_t>(static_cast<size_t>(w * h), 1));
}

// Builds the smallest script that still steps from one page to another: two pages, each with the 4
// x 4 picture "500" that WriteMoves stores. LastPage is an index, so two pages give 1. A test that
// resizes Pages must set LastPage again.
MoveScript OneKindScript(uint8_t kind) {
  MoveScript s;
  s.Kind = kind;
  s.Pages.resize(2);
  for (MovePage& p : s.Pages) {
    MovePictureRef r;
    r.Name = "500";
    r.Right = 4;
    r.Bottom = 4;
    p.Pictures.push_back(r);
  }
  s.LastPage = 1;
  s.FrameTime = 30;
  return s;
}

// Holds the archives on disk and the cache records for the move tests. WriteMoves serves the tests
// that load scripts through kf, CachePictures those that use the cache directly; neither needs the
// other to run first.
class MoveCasesTest : public MoveArchiveWorld {
 protected:
  // Both archives must be on disk before OpenMoveArchives runs. Script "0", of kind 6, is added to
  // whatever the caller passes, so a call without arguments leaves it as the sole script, and
  // tests then load ids that have no entry of their own. The list is taken by value, so the
  // caller's copy stays as it was.
  void WriteMoves(std::vector<std::pair<std::string, std::vector<uint8_t>>> scripts = {}) {
    scripts.push_back({"0", WriteMoveScript(OneKindScript(6))});
    WriteArchive("dat/KKF.dat", scripts);
    WriteArchive("pic/KongFu.mrg", {{"500", Picture(4, 4)}});
    kf.OpenMoveArchives();
  }
  // An archive "pic/c.mrg" of pictures "1".."n" of w x h; their records.
  void CachePictures(int n, int32_t w, int32_t h) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> e;
    for (int i = 1; i <= n; ++i) e.push_back({std::to_string(i), Picture(w, h)});
    WriteArchive("pic/c.mrg", e);
    archive = std::make_unique<Tgk_MrgFile>("pic\\c.mrg");
    // One element more than n, so that records[i] belongs to the picture named i; element 0 stays
    // a default record. The records keep a raw pointer to archive, which is why the archive is
    // replaced and the records are filled in the same call.
    records.assign(static_cast<size_t>(n) + 1, MovePictureRecord{});
    for (int i = 1; i <= n; ++i) records[static_cast<size_t>(i)] = {i, archive.get(), archive->IndexOf(std::to_string(i)), 0, w};
  }
  // Passes the fixture's own record, not a copy: GetPicture writes the slot into CacheSlot, and
  // the next Get of the same number starts from it.
  Tgk_Mem8bit* Get(int i) { return cache.GetPicture(records[static_cast<size_t>(i)]); }

  std::unique_ptr<Tgk_MrgFile> archive;
  std::vector<MovePictureRecord> records;
};

// ---- picture cache ----

TEST_F(MoveCasesTest, CacheCountsTwoBytesAPixelAndFindsPicturesAgain) {
  CachePictures(3, 3, 5);
  Tgk_Mem8bit* first = Get(1);
  ASSERT_NE(first, nullptr);
  // 3 * 5 pixels at 2 bytes each make 30; the second picture of the same size brings the sum to
  // 60.
  EXPECT_EQ(cache.Used, 30);
  const int32_t slot = records[1].CacheSlot;
  // Slots count from 1 to 300. 0 means no slot, both in a record and in Head and Tail of an empty
  // cache.
  EXPECT_GE(slot, 1);
  EXPECT_LE(slot, 300);
  EXPECT_EQ(cache.Head, slot);
  ASSERT_NE(Get(2), nullptr);
  EXPECT_EQ(cache.Used, 60);
  // The remembered entry answers the same picture and becomes the head.
  EXPECT_EQ(Get(1), first);
  EXPECT_EQ(cache.Head, slot);
  EXPECT_EQ(cache.Tail, records[2].CacheSlot);
  // A record that has not remembered the entry finds it by the walk.
  MovePictureRecord again = records[1];
  again.CacheSlot = 0;
  EXPECT_EQ(cache.GetPicture(again), first);
  EXPECT_EQ(again.CacheSlot, slot);
  EXPECT_EQ(cache.CachedCount(), 2);
  EXPECT_EQ(cache.Used, 60);
}

TEST_F(MoveCasesTest, ALowerBudgetEvictsTheLeastRecentAndClearEmptiesAll) {
  CachePictures(3, 2, 2);  // 8 bytes each
  for (int i = 1; i <= 3; ++i) ASSERT_NE(Get(i), nullptr);
  Get(1);  // order now 1 (head), 3, 2 (tail)
  // The three pictures take 24 bytes, so one of 8 has to go. Picture 2 is the tail and is dropped,
  // which leaves 3 as the new tail and 1 as the head.
  cache.SetBudget(16);
  EXPECT_EQ(cache.Used, 16);
  EXPECT_EQ(cache.CachedCount(), 2);
  EXPECT_EQ(cache.Tail, records[3].CacheSlot);
  EXPECT_EQ(cache.Head, records[1].CacheSlot);
  cache.Clear();
  EXPECT_EQ(cache.Used, 0);
  EXPECT_EQ(cache.Head, 0);
  EXPECT_EQ(cache.Tail, 0);
  EXPECT_EQ(cache.CachedCount(), 0);
  // After a clear a remembered entry is stale: the picture is read again.
  cache.SetBudget(1000);
  // Clear empties the cache but records[1] still carries its old slot number. GetPicture has to
  // notice that the slot no longer holds this picture; Used going from 0 back to 8 shows that it
  // was loaded anew.
  EXPECT_NE(Get(1), nullptr);
  EXPECT_EQ(cache.Used, 8);
  EXPECT_EQ(cache.CachedCount(), 1);
}

// ---- light ----

TEST_F(MoveCasesTest, AKindZeroLightWalksItsSeventeenFrameRectanglesThenGoes) {
  // The strip is 180 wide and 3060 high: 17 frames of 180 rows, one below the other.
  WriteArchive("pic/KongFu6.mrg", {{"383", Picture(180, 180 * 17)}});
  StartCooperationLight(0);
  ASSERT_NE(CooperationLight, nullptr);
  EXPECT_EQ(CooperationLight->Kind, 0);
  std::vector<int32_t> tops;
  int calls = 0;
  // The draw call itself sets the global pointer to null after the last frame, so the pointer is
  // tested again inside the loop before Source is read. The limit of 200 calls ends the loop if
  // the light does not finish.
  while (CooperationLight != nullptr && calls < 200) {
    DrawCooperationLight();
    ++calls;
    if (CooperationLight != nullptr) {
      const Rect r = CooperationLight->Source;
      // With 25 ms between draws and 50 ms per frame, the same rectangle is seen in more than one
      // draw, so a top is stored only when it differs from the last one.
      if (tops.empty() || tops.back() != r.top) {
        tops.push_back(r.top);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.right, 180);
        EXPECT_EQ(r.bottom, r.top + 180);
      }
    }
    clock.Advance(25);  // a frame step every 50 ms
  }
  EXPECT_EQ(CooperationLight, nullptr);
  ASSERT_EQ(tops.size(), 17u);
  for (size_t f = 0; f < tops.size(); ++f) {
    // Frame f starts at row f * 180: frame 0 at 0, frame 1 at 180, frame 16 at 2880.
    EXPECT_EQ(tops[f], static_cast<int32_t>(f) * 180) << f;
  }
}

// ---- state show ----

TEST_F(MoveCasesTest, OnlyTheListedStatesStartAStateShow) {
  struct Case {
    uint8_t a, c;
    bool shown;
  };
  // Each case sets one of the two states and leaves the other at 0, so a show can come from that
  // state alone. Values that start a show stand beside ones that do not, such as 43 and 44 for c.
  const Case cases[] = {{17, 0, true},  {19, 0, true},  {20, 0, false}, {21, 0, true},  {42, 0, true},
                        {43, 0, false}, {58, 0, false}, {59, 0, true},  {62, 0, true},  {63, 0, false},
                        {0, 34, true},  {0, 43, true},  {0, 73, true},  {0, 44, false}, {0, 33, false}};
  StateShow = new TDOV_PureShow();
  int32_t key = 100;
  for (const Case& k : cases) {
    uint8_t a = k.a, b = 0, c = k.c;
    // A new key per case makes each one a different fighter; with a shared key, a show started by
    // an earlier case would still be listed and hide a wrong answer.
    ++key;
    // Draw gets pointers to the states, since it clears them when a show ends, so the case values
    // are copied into locals first.
    StateShow->Draw(2, 300, 300, StateShowFighter{&a, &b, &c, key});
    // IsListed gives an index from 0 up, or -1 for a key that has no show. The states are cast to
    // int in the message because uint8_t would print as a character.
    EXPECT_EQ(TDOV_PureShow::IsListed(key) >= 0, k.shown) << int(k.a) << "/" << int(k.c);
  }
}

TEST_F(MoveCasesTest, AnInnerForceShowEndsAfterEighteenFramesAndClearsItsStates) {
  StateShow = new TDOV_PureShow();
  uint8_t a = 0, b = 7, c = 43;
  int calls = 0;
  // The loop waits for Draw to write 0 through the pointer to c; the 200 calls are only a stop. At
  // 20 ms a call, 18 to 40 calls mean a show of roughly 360 to 800 ms.
  while (c != 0 && calls < 200) {
    StateShow->Draw(3, 300, 300, StateShowFighter{&a, &b, &c, 77});
    clock.Advance(20);
    ++calls;
  }
  EXPECT_EQ(c, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(TDOV_PureShow::IsListed(77), -1);
  EXPECT_GE(calls, 18);
  EXPECT_LE(calls, 40);
  // An inner-force state the show does not know draws nothing in mode 3.
  uint8_t a2 = 17, b2 = 3, c2 = 44;
  // 60 draws cover 1200 ms, longer than the known show above may last, so the states are unchanged
  // because no show ran and not because it was still running. State 17 in a2 starts a show in mode
  // 2 but has no effect here.
  for (int i = 0; i < 60; ++i) {
    StateShow->Draw(3, 300, 300, StateShowFighter{&a2, &b2, &c2, 78});
    clock.Advance(20);
  }
  EXPECT_EQ(c2, 44);
  EXPECT_EQ(b2, 3);
  EXPECT_EQ(a2, 17);
}

// ---- loading ----

TEST_F(MoveCasesTest, MoveKindsGiveTheirAttackKinds) {
  // Pairs of script kind and expected attack kind. Kind 50 has no attack kind: the load leaves the
  // caller's variable alone, so the starting value -7, which no other row expects, is still there
  // afterwards.
  const std::pair<uint8_t, int32_t> kinds[] = {{0, 4},  {1, 1},  {2, 1},   {3, 2},  {4, 2},  {5, 3},  {6, 5},
                                               {7, 6},  {8, 0},  {9, 5},   {10, 9}, {11, 10}, {12, 11}, {13, 12},
                                               {98, 5}, {99, 8}, {50, -7}};
  std::vector<std::pair<std::string, std::vector<uint8_t>>> scripts;
  for (const auto& [k, want] : kinds) scripts.push_back({std::to_string(100100 + k), WriteMoveScript(OneKindScript(k))});
  WriteMoves(scripts);
  for (const auto& [k, want] : kinds) {
    int32_t kind = -7;
    kf.LoadMoveAnim(100100 + k, kind, 0, 0);
    EXPECT_EQ(kind, want) << int(k);
    // A second load finds the slot and gives the same kind.
    int32_t again = -7;
    kf.LoadMoveAnim(100100 + k, again, 0, 0);
    EXPECT_EQ(again, want) << int(k);
  }
}

TEST_F(MoveCasesTest, AnimationIdsAtTheEdgesOfTheirRanges) {
  // Most mapped ids stand next to one that must come back unchanged: 190510 becomes 801001 while
  // 190511 stays, and 151105 becomes 151107 while 151104 stays.
  const std::pair<int32_t, int32_t> ids[] = {{110810, 110705}, {110799, 110799}, {360900, 360800}, {360911, 360911},
                                             {190510, 801001}, {190511, 190511}, {382900, 801001}, {151105, 151107},
                                             {151104, 151104}, {330710, 800901}, {1000000, 1000000}};
  for (const auto& [in, out] : ids) {
    EXPECT_EQ(VRN_KFManager::GetAnimMoveId(in), out) << in;
  }
  // The kind passed in is 3. The listed moves replace it with 10 or 4, and 133501 shows that
  // another move keeps what it was given.
  const std::pair<int32_t, int32_t> adjusted[] = {{133701, 10}, {133801, 10}, {133901, 10}, {212901, 10},
                                                  {213001, 10}, {221201, 10}, {272701, 10}, {393701, 4},
                                                  {133501, 3}};
  for (const auto& [move, want] : adjusted) {
    EXPECT_EQ(VRN_KFManager::AdjustAttackKind(move, 3), want) << move;
  }
}

TEST_F(MoveCasesTest, Move801401KeepsItsFighterKeyAfter250Slots) {
  WriteMoves();
  int32_t kind = 0;
  const int32_t a = kf.LoadMoveAnim(801401, kind, 1, 0);
  // Each m is a new move id and takes a new slot, which drives the write position past 250 while
  // the first slot has to survive.
  for (int32_t m = 300000; kf.MoveAnimWritePos <= 250; ++m) kf.LoadMoveAnim(m, kind, 0, 0);
  // Key 2 is loaded before key 1 is asked for again. It must get a slot of its own, and the next
  // line shows that it did not take over the slot of key 1.
  EXPECT_NE(kf.LoadMoveAnim(801401, kind, 2, 0), a);
  EXPECT_EQ(kf.LoadMoveAnim(801401, kind, 1, 0), a);
}

TEST_F(MoveCasesTest, SelfMadeFramesByPictureNumberAndTheWideFirstPicture) {
  WriteMoves();
  struct Case {
    std::array<uint8_t, 4> parts;
    int32_t frames;
    int32_t secondRowTop;  // top of page 1's rectangle
    int32_t sound;
    const char* soundName;
  };
  const Case cases[] = {{{16, 0, 0, 0}, 6, 348, 1, "100602A"},
                        {{80, 208, 0, 0}, 18, 350, 120, "100709B"},
                        {{209, 0, 81, 0}, 12, 350, 2, "100603A"}};
  int32_t art = 10001;
  for (const Case& c : cases) {
    SCOPED_TRACE(art);
    SelfMadeArtRecord r;
    r.ArtId = art;
    r.Parts = c.parts;
    r.Sound = c.sound;
    // The record has to be in SelfMadeArts before the load, which finds the art through the move
    // id: art 10001 gives move 1000101.
    kf.SelfMadeArts.push_back(r);
    int32_t kind = -7;
    const VRN_KFHandle* h = kf.MoveAnim(kf.LoadMoveAnim(art * 100 + 1, kind, 0, 0));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->FrameSum, c.frames);
    // Stops the test on a wrong page count, because page 1 is indexed next.
    ASSERT_EQ(h->PageCount(), c.frames);
    const MovePictureRef& p = h->Script.Pages[1].Pictures[0];
    // Page 1 shows the second square of a column. With a side of 348 its rows run from 348 to 695,
    // that is 2 * 348 - 1, while Right is the full 348.
    EXPECT_EQ(p.Top, c.secondRowTop);
    EXPECT_EQ(p.Bottom, 2 * c.secondRowTop - 1);
    EXPECT_EQ(p.Right, c.secondRowTop);
    EXPECT_EQ(p.Dx, -1);
    EXPECT_EQ(p.Dy, 9);
    EXPECT_EQ(h->Script.FrameTime, 25);
    EXPECT_EQ(h->Script.Sound1, c.soundName);
    EXPECT_EQ(h->Script.Sound2, c.soundName);
    ++art;
  }
}

// ---- playback speed ----

TEST_F(MoveCasesTest, TheSpeedFollowsStatus3004OfTheShownFighter) {
  struct Case {
    int16_t value;
    int32_t factor;
  };
  // Both ends of each band are tried: 0 to 19 gives 10, 20 to 39 gives 9, and so on up to 300 to
  // 600, which gives 0. 601 lies above the last band and leaves the factor as it was; 3 marks
  // that, since no band yields it.
  const Case cases[] = {{0, 10},  {19, 10}, {20, 9},  {39, 9},  {40, 8},  {59, 8}, {60, 6},
                        {79, 6},  {80, 4},  {99, 4},  {100, 2}, {299, 2}, {300, 0}, {600, 0}, {601, 3}};
  kf.StatusFighterId = 7;
  for (const Case& c : cases) {
    // The entry for status 3003 comes first and must be passed over, so the search has to match
    // the status number as well as the fighter.
    kf.StatusList = {{7, 3003, 999}, {7, 3004, c.value}};
    kf.SpeedFactor = 3;
    kf.SetSpeedFromStatus(7);
    EXPECT_EQ(kf.SpeedFactor, c.factor) << c.value;
  }
  // Unlike a value above 600, a missing status does not leave the old factor: it goes back to 10.
  // The factor is set to 3 before each call to tell the two apart.
  kf.SpeedFactor = 3;
  kf.SetSpeedFromStatus(8);  // another fighter
  EXPECT_EQ(kf.SpeedFactor, 10);
  kf.StatusList = {{7, 3005, 300}};
  kf.SpeedFactor = 3;
  kf.SetSpeedFromStatus(7);  // no speed status
  EXPECT_EQ(kf.SpeedFactor, 10);
  // Id and list match here and 300 would give factor 0, so the result 10 comes from the id being
  // 0.
  kf.StatusFighterId = 0;
  kf.StatusList = {{0, 3004, 300}};
  kf.SpeedFactor = 3;
  kf.SetSpeedFromStatus(0);  // fighter id 0 never applies
  EXPECT_EQ(kf.SpeedFactor, 10);
}

// ---- wandering figure ----

TEST(WanderingFigureCasesTest, TheGraphHoldsItsPointsAndNeighboursInOrder) {
  // A point and its neighbours in stored order, since they are compared by position. Each link is
  // entered at both ends, for example 7 under 3 and 3 under 7. Point 0 is a dead end with 1 as its
  // only neighbour.
  struct Row {
    int32_t x, y;
    std::vector<int32_t> next;
  };
  const Row rows[16] = {{43, 15, {1}},         {43, 33, {0, 2, 3, 4}}, {23, 39, {1, 6}},      {49, 41, {1, 4, 5, 7}},
                        {63, 37, {1, 3, 8}},   {32, 47, {3, 6}},       {17, 57, {2, 5, 9}},   {44, 58, {3, 9, 10}},
                        {67, 58, {4, 10, 13}}, {28, 64, {6, 7, 11, 12}}, {57, 65, {7, 8, 12}}, {16, 73, {9, 14}},
                        {44, 70, {9, 10}},     {71, 73, {8, 14, 15}},  {44, 85, {11, 13, 15}}, {66, 87, {13, 14}}};
  Tgk_RandomPath path;
  EXPECT_EQ(path.PointCount, 16);
  EXPECT_EQ(path.Speed, 0.0f);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    const PathPoint& p = path.Points[static_cast<size_t>(i)];
    EXPECT_EQ(p.X, rows[i].x);
    EXPECT_EQ(p.Y, rows[i].y);
    // Must hold before the loop, which reads as many neighbours as the expected row has.
    ASSERT_EQ(p.NeighbourCount, static_cast<int32_t>(rows[i].next.size()));
    for (size_t n = 0; n < rows[i].next.size(); ++n) {
      EXPECT_EQ(p.Neighbours[n], rows[i].next[n]);
    }
  }
}

TEST(WanderingFigureCasesTest, StartAndChoicesStayOnTheGraphAndNeverTurnBack) {
  std::set<int32_t> reached;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    // The path draws its choices from the global RandSeed, so each seed gives a repeatable start
    // and choice, and 60 of them give both allowed targets a chance to appear.
    RandSeed = seed;
    Tgk_RandomPath path;
    path.Speed = 0.004f;
    path.Start(5000);
    const PathPoint& from = path.Points[static_cast<size_t>(path.FromPoint)];
    EXPECT_EQ(path.PosX, from.X);
    EXPECT_EQ(path.PosY, from.Y);
    EXPECT_EQ(path.SegmentStart, 5000u);
    EXPECT_EQ(path.LastStepFlip, 5000u);
    bool neighbour = false;
    for (int32_t n = 0; n < from.NeighbourCount; ++n) {
      neighbour = neighbour || from.Neighbours[static_cast<size_t>(n)] == path.ToPoint;
    }
    EXPECT_TRUE(neighbour) << path.FromPoint << "->" << path.ToPoint;
    // Point 4 (neighbours 1, 3, 8) reached from 3: 8 or 1, never 3.
    path.FromPoint = 3;
    path.ToPoint = 4;
    // The point just reached becomes FromPoint and a new ToPoint is drawn from its neighbours,
    // leaving out the point the figure came from.
    path.PickNextTarget(7000);
    EXPECT_EQ(path.FromPoint, 4);
    EXPECT_EQ(path.SegmentStart, 7000u);
    EXPECT_NE(path.ToPoint, 3);
    reached.insert(path.ToPoint);
  }
  // Both remaining neighbours must have turned up over the seeds; a choice that always took the
  // same one would fail here.
  EXPECT_EQ(reached, (std::set<int32_t>{1, 8}));
}

TEST(WanderingFigureCasesTest, PositionsAlongSlantedAndUpwardSegments) {
  struct Case {
    int32_t from, to;
    uint32_t elapsed;
    int32_t x, y;
  };
  // 3 -> 7: (-5, 17), length 17.72: after 1000 ms (-1.13, 3.84).
  // 1 -> 0: (0, -18): after 2000 ms 8 pixels up, still under way.
  const Case cases[] = {{3, 7, 1000, 48, 45}, {1, 0, 2000, 43, 25}, {7, 3, 1000, 45, 54}};
  for (const Case& c : cases) {
    Tgk_RandomPath path;
    path.Speed = 0.004f;
    path.FromPoint = c.from;
    path.ToPoint = c.to;
    path.SegmentStart = 100;
    path.LastStepFlip = 100;
    path.Update(100 + c.elapsed);
    EXPECT_EQ(path.PosX, c.x) << c.from << "->" << c.to;
    EXPECT_EQ(path.PosY, c.y) << c.from << "->" << c.to;
    // Even the longest segment here, 18 pixels, needs 4500 ms, so no end is reached and Update
    // must not pick a new target.
    EXPECT_EQ(path.ToPoint, c.to);
    EXPECT_EQ(path.FromPoint, c.from);
  }
}

// ---- attribute windows ----

class AttributeCasesTest : public MsgSenderTest {
 protected:
  AttributeCasesTest() {
    savedConditions_ = ConditionNames;
    for (size_t n = 1; n < ConditionNames.size(); ++n) ConditionNames[n] = "状态" + std::to_string(n);
  }
  ~AttributeCasesTest() override { ConditionNames = savedConditions_; }
  TextTable<28> savedConditions_;
};

TEST_F(AttributeCasesTest, PersonalAndPartnerTexts) {
  Tgk_InfoForm window;
  role.SetAttribute(64, 1);
  window.Refresh();
  EXPECT_EQ(window.ValueOf("性别")->Caption, "男");
  role.SetAttribute(64, 3);  // unknown: the label keeps its text
  window.Refresh();
  EXPECT_EQ(window.ValueOf("性别")->Caption, "男");
  EXPECT_EQ(window.ValueOf("自宫")->Caption, "无");
  EXPECT_EQ(window.ValueOf("合体对象")->Caption, "无");
  EXPECT_EQ(window.ValueOf("配偶")->Caption, "无");
  role.SetAttribute(37, 1);
  role.PartnerName = "   ";
  // Above the largest signed 32-bit number, 2147483647, so a signed conversion on the way to the
  // label would show a negative value.
  role.EntertainmentCoins = 4000000000u;
  window.Refresh();
  EXPECT_EQ(window.ValueOf("自宫")->Caption, "有");
  EXPECT_EQ(window.ValueOf("合体对象")->Caption, "无");  // blank after trimming
  EXPECT_EQ(window.ValueOf("娱乐币")->Caption, "4000000000");
  role.PartnerName = "阿三";
  role.SpouseName = "小红";
  role.SetAttribute(67, 5);
  window.Refresh();
  EXPECT_EQ(window.ValueOf("合体对象")->Caption, "阿三");
  EXPECT_EQ(window.ValueOf("配偶")->Caption, "小红");
  EXPECT_EQ(window.ValueOf("配偶")->FontColor, 0xFFFF);
}

TEST_F(AttributeCasesTest, TheStatusListEndsWithTheExtraTextsAndPregnancy) {
  Tgk_InfoForm window;
  // Sets index 2 alone, so the list starts with 2. The codes from 101 up are not counters: 101 and
  // 102 are the extra texts, 103 is the pregnancy line and 105 the time of the next possible one.
  role.StatusCounters[2] = 1;
  window.ExtraStatus1 = "额外一";
  window.ExtraStatus2 = "额外二";
  role.PregnancyStart = 45000.5;
  // The value is a day number counted from 1899-12-30, with the time of day as its fraction: 45000
  // is 15 March 2023 and .5 is noon.
  role.NextPregnancy = 45000.5;  // 2023-03-15 12:00
  window.Refresh();
  EXPECT_EQ(window.StatusList, (std::vector<int32_t>{2, 101, 102, 103, 104, 105}));
  EXPECT_EQ(window.StatusLines[0]->Caption, "状态2");
  EXPECT_EQ(window.StatusLines[1]->Caption, "额外一");
  EXPECT_EQ(window.StatusLines[2]->Caption, "额外二");
  EXPECT_EQ(window.StatusLines[3]->Caption, "怀孕中");
  EXPECT_EQ(window.StatusText(105), "(可怀孕时间:2023/3/15,12:00)");
  window.ExtraStatus1.clear();
  window.ExtraStatus2.clear();
  role.PregnancyStart = 0;
  window.Refresh();
  // 103 and 104 go with PregnancyStart; 105 stays because NextPregnancy is still set.
  EXPECT_EQ(window.StatusList, (std::vector<int32_t>{2, 105}));
  // This line held "额外二" before. The list is now two entries long, so Refresh has to blank the
  // labels behind its end as well.
  EXPECT_EQ(window.StatusLines[2]->Caption, "");
}

TEST_F(AttributeCasesTest, SectRuleLimits) {
  struct Case {
    int32_t sect, rule;
    int64_t value;
    bool broken;
  };
  // Values on each side of a limit. Rule 4 is a lower bound that counts as broken once reached:
  // -300 is, -299 is not. Rule 3 is broken from its limit up, 3 for sect 10 and 4 for sect 25,
  // while rule 1 of sect 19 still permits 3000 exactly.
  const Case cases[] = {{10, 3, 3, true},      {10, 3, 2, false},     {10, 4, -300, true},  {10, 4, -299, false},
                        {11, 1, 99999, false}, {11, 3, 99, false},    {11, 4, -99, false},  {12, 4, -300, true},
                        {12, 4, -299, false},  {15, 3, 2, true},      {15, 4, -300, true},  {19, 1, 3000, false},
                        {19, 1, 3001, true},   {19, 3, 2, true},      {19, 3, 1, false},    {23, 3, 10, false},
                        {23, 4, -300, true},   {25, 3, 4, true},      {25, 3, 3, false},    {25, 4, -300, true},
                        {25, 4, -299, false},  {12, 1, 99999, false}, {19, 2, 99999, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Tgk_InfoForm::IsAgainstSectRule(c.sect, c.rule, c.value), c.broken)
        << c.sect << "/" << c.rule << "/" << c.value;
  }
}

TEST_F(AttributeCasesTest, ArrowsOnReopeningAndPagesOutOfRange) {
  Tgk_InfoForm window;
  window.CurrentPage = 9;
  window.Refresh();
  EXPECT_FALSE(window.NextButton->Visible);
  window.NextPage();  // LastPage 9: stays
  EXPECT_EQ(window.CurrentPage, 9);
  window.CurrentPage = 0;
  window.Refresh();
  EXPECT_FALSE(window.PrevButton->Visible);
  EXPECT_TRUE(window.NextButton->Visible);
  window.PrevPage();
  EXPECT_EQ(window.CurrentPage, 0);
  EXPECT_FALSE(window.PrevButton->Visible);
  // Page 1 shown; a page number above 10 changes nothing.
  window.CurrentPage = 1;
  window.ShowPage();
  const bool before = window.ValueOf("金钱")->Visible != 0;
  EXPECT_TRUE(before);
  window.CurrentPage = 11;
  // No page matches 11, so the labels keep the visibility that page 1 gave them: "金钱" still shown
  // and "性别" still hidden.
  window.ShowPage();
  EXPECT_EQ(window.ValueOf("金钱")->Visible != 0, before);
  EXPECT_FALSE(window.ValueOf("性别")->Visible);
}

TEST_F(AttributeCasesTest, GivingBackPointsOfTheFirstAndLastEntrySendsTheirNumber) {
  Tgk_OKCancelForm confirm;
  Tgk_OKCancelForm* saved = SharedConfirmBox;
  // The window asks through this global box, so a local one takes its place to make the question
  // readable. The old pointer is put back at the end because other tests share it.
  SharedConfirmBox = &confirm;
  Tgk_InfoForm window;
  // Entries count from 1 and the arrays from 0, hence entry - 1 in each index. 1 and 5 are the two
  // ends of the range.
  for (int32_t entry : {1, 5}) {
    role.SpecialSkillPoints[static_cast<size_t>(entry - 1)] = 1;
    window.SpecialPointClick(entry);
    EXPECT_EQ(confirm.Question, "确定扣除「" + ResistanceNames[static_cast<size_t>(entry - 1)] + "」属性的点数");
    // Throws away whatever has been sent so far, so that the next Drain returns only what the
    // confirmation sends.
    Drain();
    window.SpecialPointConfirm(true, entry);
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    // The message is three bytes: 0x31, 0x1D and the entry number as a raw byte, not as a digit.
    EXPECT_EQ(sent[0], std::string("\x31\x1D", 2) + static_cast<char>(entry));
    EXPECT_EQ(role.SpecialSkillPoints[static_cast<size_t>(entry - 1)], 1);  // the server's answer changes it
  }
  SharedConfirmBox = saved;
}

TEST_F(AttributeCasesTest, TheMerchantStatusLineIsRebuiltAndItsArrowsStopAtTheEnds) {
  Tgk_InfoForm2 merchant;
  role.StatusCounters[14] = 3;
  role.StatusCounters[13] = 9;
  merchant.Refresh();
  EXPECT_EQ(merchant.LastPage, 3);
  // A single label serves the states here, so the text written last remains. That is the one of
  // counter 13, although counter 14 is set too and has the higher index.
  EXPECT_EQ(merchant.StatusLine->Caption, "中毒程度 9");  // the last entry
  role.StatusCounters[14] = 0;
  role.StatusCounters[13] = 0;
  merchant.Refresh();
  // With no state left the line must become empty, which shows that Refresh starts it afresh
  // instead of keeping the old text.
  EXPECT_EQ(merchant.StatusLine->Caption, "");
  EXPECT_FALSE(merchant.PrevButton->Visible);
  merchant.PrevPage();
  EXPECT_EQ(merchant.CurrentPage, 0);
  EXPECT_FALSE(merchant.PrevButton->Visible);
  EXPECT_TRUE(merchant.NextButton->Visible);
  // Page 3 equals LastPage, so Refresh hides the next arrow, and stepping back to 2 has to bring
  // it back.
  merchant.CurrentPage = 3;
  merchant.Refresh();
  EXPECT_FALSE(merchant.NextButton->Visible);
  merchant.PrevPage();
  EXPECT_EQ(merchant.CurrentPage, 2);
  EXPECT_TRUE(merchant.NextButton->Visible);
  role.SetAttribute(172, 7);
  role.SetAttribute(173, 800);
  role.EntertainmentCoins = 4000000000u;
  merchant.Refresh();
  EXPECT_EQ(merchant.ValueOf("交易之道")->Caption, "7");
  EXPECT_EQ(merchant.ValueOf("娱乐币")->Caption, "4000000000");
}

// ---- tool groups ----

TEST(ToolGroupCasesTest, EveryGroupHoldsItsNameAndTools) {
  // One row per group with up to four tool ids; 0 fills the places a group does not use, so the
  // second group has three tools.
  const std::array<std::array<uint16_t, 4>, 27> tools{{{45317, 45318, 45319, 45320},
                                                       {45322, 45323, 45324, 0},
                                                       {45349, 45350, 0, 0},
                                                       {45321, 45328, 0, 0},
                                                       {45321, 45329, 0, 0},
                                                       {45321, 45330, 0, 0},
                                                       {45351, 45340, 0, 0},
                                                       {45352, 45341, 0, 0},
                                                       {45353, 45342, 0, 0},
                                                       {45337, 45340, 0, 0},
                                                       {45338, 45341, 0, 0},
                                                       {45339, 45342, 0, 0},
                                                       {45343, 45340, 0, 0},
                                                       {45344, 45341, 0, 0},
                                                       {45345, 45342, 0, 0},
                                                       {45331, 45334, 0, 0},
                                                       {45332, 45335, 0, 0},
                                                       {45333, 45336, 0, 0},
                                                       {45325, 45334, 45346, 0},
                                                       {45326, 45335, 45347, 0},
                                                       {45327, 45336, 45348, 0},
                                                       {45308, 45311, 45312, 0},
                                                       {45309, 45311, 45355, 0},
                                                       {45310, 45311, 45356, 0},
                                                       {45313, 45316, 45354, 0},
                                                       {45314, 45357, 45354, 0},
                                                       {45315, 45358, 45354, 0}}};
  const char* names[27] = {"进阶渔夫工具组",     "进阶猎人工具组",     "进阶厨师工具组",     "进阶日系农夫工具组",
                           "进阶月系农夫工具组", "进阶星系农夫工具组", "进阶日系工匠工具组", "进阶月系工匠工具组",
                           "进阶星系工匠工具组", "进阶日系裁缝工具组", "进阶月系裁缝工具组", "进阶星系裁缝工具组",
                           "进阶日系铸剑工具组", "进阶月系铸剑工具组", "进阶星系铸剑工具组", "进阶日系打铁工具组",
                           "进阶月系打铁工具组", "进阶星系打铁工具组", "进阶日系织布工具组", "进阶月系织布工具组",
                           "进阶星系织布工具组", "进阶日系采矿工具组", "进阶月系采矿工具组", "进阶星系采矿工具组",
                           "进阶日系伐木工具组", "进阶月系伐木工具组", "进阶星系伐木工具组"};
  for (size_t row = 0; row < 27; ++row) {
    // The message gives row + 1, the group's number counted from 1.
    EXPECT_EQ(ToolGroupTable[row], tools[row]) << row + 1;
    EXPECT_EQ(std::string(ToolGroupNames[row]), names[row]) << row + 1;
  }
}

// ---- playback sounds ----

TEST_F(MoveCasesTest, SoundsOfOnePassByTheFirstPictureName) {
  struct Case {
    const char* picture;
    const char* sound1;
    int16_t sound1Frame;
    int32_t x;
    std::vector<std::string> want;
  };
  // A four-page script played once as lead-in at the source point.
  const Case cases[] = {{"500", "", -1, 100, {"801201"}},          // no sound names: the default sound
                        {"500", "", -1, -900, {}},                 // off screen: nothing is visible
                        {"1000", "s1", -1, 100, {"s1"}},           // once per pass
                        {"500", "s1", 2, 100, {"s1", "s1"}}};      // a frame early, then at its frame
  int32_t move = 100200;
  for (const Case& c : cases) {
    SCOPED_TRACE(move);
    MoveScript script = OneKindScript(1);
    // The two added pages are copies of the first, so the pages look alike and only the sound
    // settings differ in effect. LastPage has to follow the new length, and LeadIn 9 lies beyond
    // it, so the lead-in covers the whole script.
    script.Pages.resize(4, script.Pages[0]);
    for (MovePage& p : script.Pages) p.Pictures[0].Name = c.picture;
    script.LastPage = 3;
    script.LeadIn = 9;
    script.Sound1 = c.sound1;
    script.Sound1Frame = c.sound1Frame;
    WriteMoves({{std::to_string(move), WriteMoveScript(script)}});
    int32_t kind = 0;
    const int32_t slot = kf.LoadMoveAnim(move, kind, 0, 0);
    std::vector<std::string> played;
    // The hook is static and holds a reference to the local list, so it must be reset before this
    // pass ends and the list is gone.
    VRN_KFHandle::PlaySound = [&played](const std::string& name) { played.push_back(name); };
    // With factor 0 the pages advance without any time passing, which is why the loop below does
    // not move the clock.
    kf.SpeedFactor = 0;
    int calls = 0;
    while (calls < 50 && !kf.PlayMoveAnim(c.x, 100, 500, 100, slot)) ++calls;
    VRN_KFHandle::PlaySound = nullptr;
    EXPECT_LT(calls, 50);
    EXPECT_EQ(played, c.want);
    // A new id for the next case: a load looks for an existing slot first, and the old id would
    // bring back the script of the case before.
    ++move;
  }
}

TEST_F(MoveCasesTest, SelfMadeKindsLeadInAtTheTargetAndTheScreenEdgesCount) {
  WriteMoves({{"100298", WriteMoveScript(OneKindScript(98))}, {"100299", WriteMoveScript(OneKindScript(99))}});
  for (int32_t move : {100298, 100299}) {
    // The light is put in place by hand so that the play call has one to position. It is removed
    // after each move, so the second starts with a fresh light.
    CooperationLight = new TDOV_CooperateLight();
    CooperationLight->Running = 1;
    int32_t kind = 0;
    kf.PlayMoveAnim(10, 20, 300, 200, kf.LoadMoveAnim(move, kind, 0, 0));
    // The source point is (10, 20) and the target (300, 200), so the light's position tells which
    // of the two was used.
    EXPECT_EQ(CooperationLight->X, 300) << move;
    EXPECT_EQ(CooperationLight->Y, 200) << move;
    delete CooperationLight;
    CooperationLight = nullptr;
  }
  // The visible area reaches from -200 to 800 across and from -200 to 600 down, with the edges
  // included; one pixel further is outside.
  const std::tuple<int32_t, int32_t, bool> points[] = {{-200, -200, true}, {800, 600, true}, {-201, 0, false},
                                                       {801, 0, false},    {0, 601, false},  {0, -201, false}};
  for (const auto& [x, y, on] : points) {
    EXPECT_EQ(VRN_KFManager::IsOnScreen(x, y), on) << x << "," << y;
  }
}

TEST_F(AttributeCasesTest, MasterByTheSectAndEnergiesAsValueOverMaximum) {
  Tgk_InfoForm window;
  role.MasterName = "老王";
  struct Case {
    uint16_t sect;
    int32_t masterPlayer;
    const char* want;
  };
  // Without a sect the player master's name, or none.
  const Case cases[] = {{0, 0, "无"}, {0, 3, "老王"}};
  for (const Case& c : cases) {
    role.SetFactionId(c.sect);
    role.MasterPlayer = c.masterPlayer;
    ASSERT_EQ(role.GetFactionId(), c.sect);
    window.Refresh();
    EXPECT_EQ(window.ValueOf("师承")->Caption, c.want) << c.sect << "/" << c.masterPlayer;
  }
  role.SetFactionId(0);
  // For the first three energies the value has the higher code and the maximum the one below it:
  // 22 over 21, 24 over 23, 26 over 25. Inner force is the other way round, 27 over 28. The
  // differing numbers would reveal a swap.
  role.SetAttribute(22, 30);
  role.SetAttribute(21, 50);
  role.SetAttribute(24, 7);
  role.SetAttribute(23, 8);
  role.SetAttribute(26, 1);
  role.SetAttribute(25, 2);
  role.SetAttribute(27, 11);
  role.SetAttribute(28, 12);
  window.Refresh();
  EXPECT_EQ(window.ValueOf("精/精Max")->Caption, "30/50");
  EXPECT_EQ(window.ValueOf("气/气Max")->Caption, "7/8");
  EXPECT_EQ(window.ValueOf("神/神Max")->Caption, "1/2");
  EXPECT_EQ(window.ValueOf("内力/内力Max")->Caption, "11/12");
  EXPECT_EQ(window.ValueOf("门派")->Caption, "无");
  EXPECT_EQ(window.ValueOf("门派位阶")->Caption, "无");
}

TEST_F(AttributeCasesTest, ValuesByAttributeCodeInBothWindows) {
  // Each code gets its own value, so a label reading the wrong code shows a wrong number.
  // 3000000000 does not fit a signed 32-bit integer and checks that the value stays wide up to the
  // caption.
  const std::pair<uint16_t, int64_t> codes[] = {{52, 81}, {54, 62}, {30, 13}, {36, 17}, {82, 44}, {84, 55}, {68, 3000000000}};
  for (const auto& [code, value] : codes) role.SetAttribute(code, value);
  role.TrainingPoints = 65535;
  role.BusinessExp = 1234567;
  role.AlchemyLevel = 9;
  role.AlchemyExp = 77;
  Tgk_InfoForm window;
  window.Refresh();
  Tgk_InfoForm2 merchant;
  merchant.Refresh();
  const std::pair<const char*, const char*> both[] = {{"饱食度", "81"}, {"饮水度", "62"}, {"臂力", "13"},
                                                      {"根骨", "17"},  {"江湖历练", "3000000000"}};
  for (const auto& [caption, want] : both) {
    EXPECT_EQ(window.ValueOf(caption)->Caption, want) << caption;
    EXPECT_EQ(merchant.ValueOf(caption)->Caption, want) << caption;
  }
  EXPECT_EQ(window.ValueOf("配合度")->Caption, "44");
  EXPECT_EQ(window.ValueOf("默契值")->Caption, "55");
  EXPECT_EQ(merchant.ValueOf("修练点数")->Caption, "65535");
  // The label has to exist before its caption is read. It must show the level, 9, and not the
  // experience, 77.
  ASSERT_NE(merchant.ValueOf("炼金术"), nullptr);
  EXPECT_EQ(merchant.ValueOf("炼金术")->Caption, "9");
}

}  // namespace
