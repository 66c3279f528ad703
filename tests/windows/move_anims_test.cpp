// Move animations: the picture cache, the light of a combined attack, the
// state show, loading a move's animation into its slot and playing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>

#include "mrg_writer.h"
#include "pictures.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/show_message.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/text_helpers.h"
#include "stage/gk_gameset.h"
#include "support/temp_dir.h"
#include "windows/gk_cachepictures.h"
#include "windows/vrn_kfhandle.h"
#include "windows/vrn_kflight.h"
#include "windows/vrn_kfmanager.h"
#include "move_anim_fixture.h"

namespace {

// A w x h palette picture of one colour.
std::vector<uint8_t> MovePicture(int32_t w, int32_t h) {
  // Every pixel is palette index 1, which is 0xFFFF, so a drawn picture shows up as white.
  return databuilder::PalettePicEntry(w, h, 0, 0, {0, 0xFFFF}, std::vector<uint8_t>(static_cast<size_t>(w * h), 1));
}

// A script of `pages` pages, one picture reference each named `picture`.
MoveScript Script(uint8_t kind, uint8_t leadIn, int pages, const std::string& picture = "500") {
  // Needs at least one page: LastPage is pages - 1 in a byte, and 0 pages would store 255. The 4 x
  // 4 source rect fits the "500" picture that WriteMoves stores.
  MoveScript s;
  s.Kind = kind;
  s.LeadIn = leadIn;
  s.Pages.resize(static_cast<size_t>(pages));
  for (MovePage& p : s.Pages) {
    MovePictureRef r;
    r.Name = picture;
    r.Right = 4;
    r.Bottom = 4;
    p.Pictures.push_back(r);
  }
  s.LastPage = static_cast<uint8_t>(pages - 1);
  s.FrameTime = 30;
  return s;
}

class MoveAnimTest : public MoveArchiveWorld {
 protected:
  // KKF.dat with entry "0" (kind 6) and the given scripts; KongFu.mrg with
  // picture "500".
  void WriteMoves(std::vector<std::pair<std::string, std::vector<uint8_t>>> scripts = {}) {
    // Entry "0" is what a move without a script of its own falls back to. Its kind 6 lets a test
    // recognise the fallback.
    scripts.push_back({"0", WriteMoveScript(Script(6, 0, 3))});
    WriteArchive("dat/KKF.dat", scripts);
    WriteArchive("pic/KongFu.mrg", {{"500", MovePicture(4, 4)}, {"160", MovePicture(4, 4)}});
    // Opened last, because both archives must be complete on disk by then.
    kf.OpenMoveArchives();
  }
  int32_t Load(int32_t move, int32_t fighter = 0) {
    // No test expects -7 as a kind, so an output that was never written would stand out. This
    // helper drops the value; tests that check it call LoadMoveAnim themselves.
    int32_t kind = -7;
    return kf.LoadMoveAnim(move, kind, fighter, 0);
  }
};

// ---- small pieces ----

TEST(LastCharPosTest, FindsTheLastOccurrenceWithinTheFirst255Bytes) {
  struct Case {
    char c;
    std::string text;
    int32_t want;
  };
  // Positions count from 1, so 0 can mean not found. A dot after 254 letters is at 255 and is
  // found; after 255 letters it is at 256, beyond the searched range, and gives 0.
  const Case cases[] = {{'.', "a\\b.c", 4}, {'\\', "a\\b.c", 2}, {'c', "a\\b.c", 5}, {'x', "a\\b.c", 0},
                        {'.', "", 0},       {'.', std::string(254, 'a') + ".", 255},
                        {'.', std::string(255, 'a') + ".", 0}};
  for (const Case& k : cases) EXPECT_EQ(LastCharPos(k.c, k.text), k.want) << k.text.size();
}

// ---- the cache ----

class MoveCacheTest : public MoveAnimTest {
 protected:
  // An archive of n 2x2 pictures named "1".."n" and their records.
  void Pictures(int n) {
    // Names and record indexes agree, so Get(i) asks for the picture named i. The three-byte "bad"
    // entry is too short to be a picture.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> e;
    for (int i = 1; i <= n; ++i) e.push_back({std::to_string(i), MovePicture(2, 2)});
    e.push_back({"bad", {1, 2, 3}});
    WriteArchive("pic/cache.mrg", e);
    archive = std::make_unique<Tgk_MrgFile>("pic\\cache.mrg");
    // One more than n, because record 0 is left empty to keep the numbering from 1.
    records.resize(static_cast<size_t>(n) + 1);
    // The fourth field is the cache slot; 0 stands for no slot, as it does for Head in an empty
    // cache.
    for (int i = 1; i <= n; ++i) records[static_cast<size_t>(i)] = {i, archive.get(), archive->IndexOf(std::to_string(i)), 0, 2};
  }
  // Passes the stored record itself and not a copy, because the cache writes the slot it used back
  // into it.
  Tgk_Mem8bit* Get(int i) { return cache.GetPicture(records[static_cast<size_t>(i)]); }
  bool Cached(int i) const {
    // Looks through the entries directly, since asking GetPicture would load the picture and
    // change the order of use.
    for (const auto& e : cache.Entries)
      if (e.Picture != nullptr && e.Number == i) return true;
    return false;
  }
  std::unique_ptr<Tgk_MrgFile> archive;
  std::vector<MovePictureRecord> records;
};

TEST_F(MoveCacheTest, AFullCacheWithinBudgetReusesTheLeastRecentEntry) {
  // One picture more than the cache has entries, so the last request must reuse one.
  Pictures(301);
  for (int i = 1; i <= 300; ++i) ASSERT_NE(Get(i), nullptr);
  EXPECT_EQ(cache.CachedCount(), 300);
  // A 2 x 2 picture counts 8 bytes, two for each pixel, so 300 of them use 2400, within the
  // budget. Here the number of entries is the limit, not the bytes.
  EXPECT_EQ(cache.Used, 300 * 8);
  Tgk_Mem8bit* first = Get(1);  // 1 becomes the most recent; 2 the least
  EXPECT_EQ(Get(1), first);
  ASSERT_NE(Get(301), nullptr);
  EXPECT_EQ(cache.CachedCount(), 300);
  EXPECT_FALSE(Cached(2));
  EXPECT_TRUE(Cached(1));
  EXPECT_TRUE(Cached(301));
  // The newest picture is at the head, and its record knows the entry it went into.
  EXPECT_EQ(cache.Head, records[301].CacheSlot);
}

TEST_F(MoveCacheTest, TheBudgetEvictsTheLeastRecentAndABigPictureStaysAlone) {
  Pictures(4);
  // Room for two pictures of 8 bytes. The second Get(1) makes picture 2 the oldest, so it has to
  // go when picture 3 brings the total to 24.
  cache.SetBudget(16);
  Get(1);
  Get(2);
  Get(1);
  Get(3);  // 24 bytes: the least recent (2) goes
  EXPECT_TRUE(Cached(1));
  EXPECT_FALSE(Cached(2));
  EXPECT_TRUE(Cached(3));
  EXPECT_EQ(cache.Used, 16);
  cache.SetBudget(4);  // smaller than any picture: the most recent stays
  EXPECT_EQ(cache.CachedCount(), 1);
  EXPECT_TRUE(Cached(3));
  // Picture 4 replaces picture 3 and stays although its 8 bytes exceed the budget of 4; the
  // picture just asked for is never evicted for its own size.
  ASSERT_NE(Get(4), nullptr);
  EXPECT_EQ(cache.CachedCount(), 1);
  EXPECT_TRUE(Cached(4));
  // With a single entry, both ends of the list must name it.
  EXPECT_EQ(cache.Head, cache.Tail);
  cache.Clear();
  EXPECT_EQ(cache.CachedCount(), 0);
  EXPECT_EQ(cache.Used, 0);
  EXPECT_EQ(cache.Head, 0);
}

TEST_F(MoveCacheTest, EmptyRecordsAndDamagedEntriesGiveNoPicture) {
  Pictures(1);
  MovePictureRecord empty;
  EXPECT_EQ(cache.GetPicture(empty), nullptr);
  MovePictureRecord bad{9, archive.get(), archive->IndexOf("bad"), 0, 0};
  EXPECT_EQ(cache.GetPicture(bad), nullptr);
  // A failed load must not take an entry or touch the list, or a later eviction would meet an
  // entry without a picture.
  EXPECT_EQ(cache.CachedCount(), 0);
  EXPECT_EQ(cache.Head, 0);
  // A remembered entry that now holds another picture is not trusted.
  Get(1);
  // The copy points at the entry that holds picture 1 but asks for number 77. The numbers differ,
  // so the cache must load again into a second entry, which makes the count 2.
  MovePictureRecord other = records[1];
  other.Number = 77;
  other.CacheSlot = records[1].CacheSlot;
  ASSERT_NE(cache.GetPicture(other), nullptr);
  EXPECT_EQ(cache.CachedCount(), 2);
}

// ---- light and state show ----

TEST_F(MoveAnimTest, AKindOneLightShowsEightFramesThenGoes) {
  // The 80 x 640 strip holds eight square frames, 640 / 80 = 8, which is where the frame count
  // comes from.
  WriteArchive("pic/KongFu7.mrg", {{"399", MovePicture(80, 640)}});
  StartCooperationLight(1);
  TDOV_CooperateLight* light = CooperationLight;
  ASSERT_NE(light, nullptr);
  StartCooperationLight(0);
  EXPECT_EQ(CooperationLight, light);  // no second light while one runs
  std::vector<int32_t> frames;
  int calls = 0;
  // The call limit turns a light that never ends into a failed check instead of a hang.
  while (CooperationLight != nullptr && calls < 100) {
    // Read before drawing, because the draw call that ends the light also sets CooperationLight to
    // null.
    const int32_t before = CooperationLight->Counter;
    DrawCooperationLight();
    ++calls;
    if (CooperationLight != nullptr && (frames.empty() || frames.back() != before)) frames.push_back(before);
    clock.Advance(50);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(CooperationLight, nullptr);
  // Eight frames at two calls of 50 ms each make 16 calls.
  EXPECT_EQ(calls, 16);
}

TEST_F(MoveAnimTest, ALoopingLightStaysAndAMissingPictureEndsAtOnce) {
  // A strip of 17 frames, 180 pixels each. The 60 calls below cover 3000 ms, and the counter has
  // to stay under 17.
  WriteArchive("pic/KongFu6.mrg", {{"383", MovePicture(180, 180 * 17)}});
  StartCooperationLight(2);
  for (int i = 0; i < 60; ++i) {
    DrawCooperationLight();
    clock.Advance(50);
  }
  ASSERT_NE(CooperationLight, nullptr);
  EXPECT_LT(CooperationLight->Counter, 17);
  // A looping light does not end by itself, and no other light starts while it exists, so it is
  // removed by hand before the next start.
  delete CooperationLight;
  CooperationLight = nullptr;
  StartCooperationLight(1);  // KongFu7.mrg is missing
  DrawCooperationLight();
  EXPECT_EQ(CooperationLight, nullptr);
}

TEST_F(MoveAnimTest, StateNamesBlinkAndTheTableHolds500Fighters) {
  // These fighters all leave remainder 1 when divided by 4, and that remainder gives colour 0 in
  // both modes.
  for (int32_t f : {1, 5, 9, 13, 17}) {
    EXPECT_EQ(TDOV_PureShow::NameColor(2, f), 0) << f;
    EXPECT_EQ(TDOV_PureShow::NameColor(3, f), 0) << f;
  }
  // Remainders 2, 3 and 0 give the other colours, in 16-bit 5-6-5 form: white, yellow and red.
  // Mode 3 has a darker yellow for fighter 3.
  EXPECT_EQ(TDOV_PureShow::NameColor(2, 2), 0xFFFF);
  EXPECT_EQ(TDOV_PureShow::NameColor(2, 3), 0xFFE0);
  EXPECT_EQ(TDOV_PureShow::NameColor(2, 4), 0xF800);
  EXPECT_EQ(TDOV_PureShow::NameColor(3, 3), 0xAD60);
  const std::pair<uint8_t, int> special[] = {{17, 0}, {31, 14}, {32, 15}, {33, 16}, {59, 18}, {60, 17}, {61, 19}, {62, 20}};
  for (const auto& [state, entry] : special)
    EXPECT_EQ(TDOV_PureShow::GetStateText(state), SpecialArtStateNames[static_cast<size_t>(entry)]) << int(state);
  // State 34 comes right after the special states 31 to 33 and has no text.
  EXPECT_EQ(TDOV_PureShow::GetStateText(20 + 14), "");
  EXPECT_EQ(TDOV_PureShow::GetInnerStateText(73), InnerForceStateNames[11]);
  EXPECT_EQ(TDOV_PureShow::GetInnerStateText(44), "");
  // Fills the table exactly. The 501st fighter is refused, and the index IsListed returns counts
  // from 0, so fighter 500 is at 499.
  for (int32_t k = 1; k <= 500; ++k) ASSERT_TRUE(TDOV_PureShow::AddListed(k));
  EXPECT_FALSE(TDOV_PureShow::AddListed(501));
  EXPECT_EQ(TDOV_PureShow::IsListed(500), 499);
  EXPECT_EQ(TDOV_PureShow::IsListed(0), -1);
}

TEST_F(MoveAnimTest, AStateShowEndsAfterItsEighteenthFrameAndClearsTheStates) {
  StateShow = new TDOV_PureShow();
  // The show gets the addresses of these states and sets them to 0 when it ends, so a doubles as
  // the end signal of the loop below.
  uint8_t a = 17, b = 5, c = 0;
  int calls = 0;
  while (a != 0 && calls < 100) {
    StateShow->Draw(2, 400, 300, StateShowFighter{&a, &b, &c, 42});
    clock.Advance(20);
    ++calls;
  }
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(TDOV_PureShow::IsListed(42), -1);
  // State 5 is not a special one, so drawing must leave fighter 43 out of the table.
  uint8_t none = 5;
  StateShow->Draw(2, 400, 300, StateShowFighter{&none, &b, &c, 43});
  EXPECT_EQ(TDOV_PureShow::IsListed(43), -1);  // no special state: not listed
}

// ---- loading ----

TEST_F(MoveAnimTest, AliasesAndMissingScriptsPickTheirScript) {
  // The scripts are stored under the names the aliases lead to: 132101 plays 102703, and 110803
  // plays 110705. Their kinds differ from the 6 of entry "0", so the kind shows which script was
  // loaded.
  WriteMoves({{"102703", WriteMoveScript(Script(1, 0, 2))}, {"110705", WriteMoveScript(Script(3, 0, 2))}});
  int32_t kind = -7;
  const int32_t s1 = kf.LoadMoveAnim(132101, kind, 0, 0);
  ASSERT_NE(kf.MoveAnim(s1), nullptr);
  EXPECT_EQ(kf.MoveAnim(s1)->Script.Kind, 1);
  // The value handed back is not always the script's kind: kinds 1, 3 and 6 give 1, 2 and 5 in
  // this test.
  EXPECT_EQ(kind, 1);
  const int32_t s2 = kf.LoadMoveAnim(110803, kind, 0, 0);
  EXPECT_EQ(kf.MoveAnim(s2)->Script.Kind, 3);
  EXPECT_EQ(kind, 2);
  const int32_t s3 = kf.LoadMoveAnim(123456, kind, 0, 0);  // in no archive: entry 0
  EXPECT_EQ(kf.MoveAnim(s3)->Script.Kind, 6);
  EXPECT_EQ(kind, 5);
  // Loading the same move for the same fighter again returns the slot it already has and creates
  // no handle. The count of 4 is the base of 1 plus the three moves.
  EXPECT_EQ(kf.LoadMoveAnim(132101, kind, 0, 0), s1);
  EXPECT_EQ(kf.HandleCount, 4);
  EXPECT_NE(StateShow, nullptr);
}

TEST_F(MoveAnimTest, TheSlotSearchComparesTheMoveAloneAfter250Slots) {
  WriteMoves();
  const int32_t a = Load(200001, 1);
  EXPECT_NE(Load(200001, 2), a);  // few slots: the fighter key counts
  // Slots 0 and 1 hold move 200001 for two fighters, so 300000 lands in slot 2. Loading goes on
  // until the write position passes 250, where the search stops comparing fighters.
  for (int32_t m = 300000; kf.MoveAnimWritePos <= 250; ++m) Load(m);
  // Fighter 99 never loaded this move, yet the search now returns the first slot that holds it.
  EXPECT_EQ(Load(200001, 99), a);
  EXPECT_EQ(Load(300000, 5), 2);
}

TEST_F(MoveAnimTest, The2001stNewLoadReplacesSlotZero) {
  WriteMoves();
  Load(400000);
  const VRN_KFHandle* first = kf.MoveAnim(0);
  // Together with 400000 this makes 2000 different moves, which fill the table and bring the write
  // position back to 0.
  for (int32_t m = 400001; m < 402000; ++m) Load(m);
  EXPECT_EQ(kf.MoveAnimWritePos, 0);
  EXPECT_EQ(Load(402000), 0);
  EXPECT_NE(kf.MoveAnim(0), first);
  EXPECT_EQ(kf.MoveAnims[0].MoveId, 402000);
  // Clearing empties the slots and resets their move ids to -1, so that no later search can match
  // one. The handle count goes back to its base of 1.
  kf.ClearMoveAnims();
  EXPECT_EQ(kf.MoveAnim(0), nullptr);
  EXPECT_EQ(kf.MoveAnims[0].MoveId, -1);
  EXPECT_EQ(kf.HandleCount, 1);
}

TEST_F(MoveAnimTest, ASelfMadeArtTakesSixAndTwelveFramesOfItsParts) {
  WriteMoves();
  SelfMadeArtRecord r;
  r.ArtId = 10001;
  // Part 1 gives 6 frames and part 81 gives 12, so the move has 18; the two zero parts add none.
  r.Parts = {1, 81, 0, 0};
  r.Sound = 3;
  kf.SelfMadeArts.push_back(r);
  int32_t kind = -7;
  // The move id is the art id times 100 plus a two-digit rest: 1000105 belongs to art 10001.
  const int32_t slot = kf.LoadMoveAnim(1000105, kind, 0, 0);
  const VRN_KFHandle* h = kf.MoveAnim(slot);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->FrameSum, 18);
  EXPECT_EQ(h->PageCount(), 18);
  // The lead-in is as long as the whole animation, 18 frames.
  EXPECT_EQ(h->Script.LeadIn, 18);
  EXPECT_EQ(h->Script.Pages[5].Pictures[0].Name, "1001");
  // Frames are stacked 350 pixels apart in a part's picture, so the sixth one starts at 1750. Page
  // 6 begins the second part and starts again from 0.
  EXPECT_EQ(h->Script.Pages[5].Pictures[0].Top, 5 * 350);
  EXPECT_EQ(h->Script.Pages[6].Pictures[0].Name, "1081");
  EXPECT_EQ(h->Script.Pages[6].Pictures[0].Top, 0);
  EXPECT_EQ(h->Script.Sound1, "100603B");  // sound 3 of 1..120
  EXPECT_EQ(h->Script.Kind, 98);
  EXPECT_EQ(kind, 5);
}

// The move pictures follow special option 12 of the character's settings
// (on without a settings object, and in a fresh one until a load).
TEST_F(MoveAnimTest, MovePicturesFollowTheSettingsSwitch) {
  EXPECT_TRUE(kf.MoveEffectsOn());
  Tgk_GameSet settings;
  GameSettings = &settings;
  EXPECT_TRUE(kf.MoveEffectsOn());
  settings.SpecialOptions[Tgk_GameSet::MoveLightsOption] = 0;
  EXPECT_FALSE(kf.MoveEffectsOn());
  settings.SetDefaults();
  EXPECT_TRUE(kf.MoveEffectsOn());
  // The settings object is local to this test, so the global pointer must not outlive it.
  GameSettings = nullptr;
}

TEST_F(MoveAnimTest, MissingArchivesAreReportedOnlyToPrivilegedAccounts) {
  std::vector<std::string> shown;
  ScopedMessageSink sink([&shown](const std::string& t) { shown.push_back(t); });
  // Only the first script archive exists, so the other script archives and all the picture
  // archives have to be reported.
  WriteArchive("dat/KKF.dat", {{"0", WriteMoveScript(Script(6, 0, 3))}});
  kf.OpenMoveArchives();
  EXPECT_TRUE(shown.empty());
  // The flag is global and is set only around the second opening.
  PrivilegedAccount = 1;
  kf.OpenMoveArchives();
  PrivilegedAccount = 0;
  // Nine script archives come first, at 0 to 8, and nine picture archives follow, at 9 to 17.
  ASSERT_EQ(shown.size(), 18u);
  EXPECT_EQ(shown.front(), "No KKF2.dat");
  EXPECT_EQ(shown[9], "No Kongfu.mrg");
  EXPECT_EQ(shown.back(), "No Kongfu9.mrg");
  // The one archive that was found is open in place 1; places count from 1 here.
  EXPECT_NE(kf.ScriptArchives[1], nullptr);
}

TEST_F(MoveAnimTest, AttackKindsAndAnimationIds) {
  // The last two pairs have no alias and must come back unchanged.
  const std::pair<int32_t, int32_t> ids[] = {{110800, 110705}, {360905, 360800}, {190500, 801001}, {382910, 801001},
                                             {151106, 151107}, {330700, 800901}, {999999, 999999}, {110811, 110811}};
  for (const auto& [in, out] : ids) EXPECT_EQ(VRN_KFManager::GetAnimMoveId(in), out) << in;
  const std::pair<int32_t, int32_t> adjusted[] = {{133401, 10}, {151105, 5}, {223001, 4}, {394201, 1}, {552701, 3}, {100101, 3}};
  // Every call passes 3 as the kind. Move 100101 has no rule and keeps it, while 133401 turns it
  // into 10.
  for (const auto& [move, want] : adjusted) EXPECT_EQ(VRN_KFManager::AdjustAttackKind(move, 3), want) << move;
}

TEST_F(MoveAnimTest, PicturesResolveOnceAndAMissingOneStaysEmpty) {
  MoveScript s = Script(0, 0, 2);
  // Page 0 now names "500" twice and page 1 names a picture that is in no archive. The list gets
  // one entry for each name, two in all, and the pages refer to them by index.
  s.Pages[0].Pictures.push_back(s.Pages[0].Pictures[0]);
  s.Pages[1].Pictures[0].Name = "777";
  WriteMoves({{"100101", WriteMoveScript(s)}});
  const VRN_KFHandle* h = kf.MoveAnim(Load(100101));
  ASSERT_EQ(h->PictureList.size(), 2u);
  EXPECT_EQ(h->PictureList[0].Number, 500);
  EXPECT_EQ(h->PictureList[0].Width, 4);
  // A missing picture keeps its place in the list with number 0, so the indexes after it do not
  // shift.
  EXPECT_EQ(h->PictureList[1].Number, 0);
  EXPECT_EQ(h->Script.Pages[0].Pictures[1].Index, 0);
  EXPECT_EQ(h->Script.Pages[1].Pictures[0].Index, 1);
}

TEST_F(MoveAnimTest, ScriptsCutShortAreRefusedAndPlayNothing) {
  const std::vector<uint8_t> whole = WriteMoveScript(Script(1, 0, 2));
  // The cuts range from an empty buffer to a script that lacks only its last byte, and each has to
  // throw instead of giving a partial script.
  for (size_t n : {size_t{0}, size_t{5}, size_t{100}, whole.size() - 1})
    EXPECT_THROW(ReadMoveScript(whole.data(), n, "9"), ReadError) << n;
  EXPECT_EQ(ReadMoveScript(whole.data(), whole.size(), "9").Pages.size(), 2u);
  // Loading such an entry does not throw: the slot gets a handle without pages, and playing it
  // reports the end on the first call.
  WriteMoves({{"100101", std::vector<uint8_t>(whole.begin(), whole.begin() + 90)}});
  const int32_t slot = Load(100101);
  ASSERT_NE(kf.MoveAnim(slot), nullptr);
  EXPECT_EQ(kf.MoveAnim(slot)->PageCount(), 0);
  kf.SpeedFactor = 0;
  EXPECT_TRUE(kf.PlayMoveAnim(0, 0, 100, 0, slot));
}

// ---- playback ----

// Plays until the animation ends; the number of calls, or -1 after `cap`.
int PlayToEnd(VRN_KFManager& kf, int32_t slot, int cap = 400, int32_t tx = 500, int32_t ty = 0) {
  // SpeedFactor must be 0 before this runs. The fake clock stands still here, so at any other
  // speed the frame would wait for time that never passes and the result would be -1.
  for (int i = 1; i <= cap; ++i)
    if (kf.PlayMoveAnim(0, 0, tx, ty, slot)) return i;
  return -1;
}

TEST_F(MoveAnimTest, ALeadInPastTheLastPagePlaysOnceAtTheSource) {
  // The lead-in of 9 lies beyond the last page, 3, so the animation finishes before any flight and
  // no path is built.
  WriteMoves({{"100101", WriteMoveScript(Script(1, 9, 4))}});
  const int32_t slot = Load(100101);
  kf.SpeedFactor = 0;
  EXPECT_EQ(PlayToEnd(kf, slot), 3);
  EXPECT_TRUE(kf.MoveAnim(slot)->PathX.empty());
  EXPECT_EQ(kf.MoveAnim(slot)->Frame, 0);  // rewound
}

TEST_F(MoveAnimTest, KindSevenNeverEndsAndOtherKindsEndWithinTheirPath) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> scripts;
  // Kind k is stored as move 100100 + k, all with a lead-in of 1 and five pages, so the kind is
  // the only difference between the runs.
  for (uint8_t k = 0; k <= 13; ++k) scripts.push_back({std::to_string(100100 + k), WriteMoveScript(Script(k, 1, 5))});
  WriteMoves(scripts);
  kf.SpeedFactor = 0;
  for (uint8_t k = 0; k <= 13; ++k) {
    SCOPED_TRACE(int(k));
    const int32_t slot = Load(100100 + k);
    const int calls = PlayToEnd(kf, slot);
    // Kinds 12 and 13 reach the limit of 400 calls just as 7 does.
    if (k == 7 || k == 12 || k == 13) {
      EXPECT_EQ(calls, -1);
    } else {
      EXPECT_GT(calls, 0);
    }
    // A short flight (fewer than two path points) ends too.
    kf.MoveAnim(slot)->Rewind();
    if (k != 7 && k < 12) {
      EXPECT_GT(PlayToEnd(kf, slot, 400, 30, 0), 0);
    }
  }
}

TEST_F(MoveAnimTest, KindElevenDrawsAtTheTargetFromItsFirstCall) {
  WriteMoves({{"100111", WriteMoveScript(Script(11, 2, 5, "160"))}, {"100100", WriteMoveScript(Script(0, 2, 5))}});
  // The light serves as a probe: while it runs, PlayMoveAnim moves it to the point where the
  // pictures are drawn, so X and Y show which end was used.
  CooperationLight = new TDOV_CooperateLight();
  CooperationLight->Running = 1;
  kf.PlayMoveAnim(10, 20, 300, 200, Load(100111));
  EXPECT_EQ(CooperationLight->X, 300);
  EXPECT_EQ(CooperationLight->Y, 200);
  kf.PlayMoveAnim(10, 20, 300, 200, Load(100100));  // a lead-in draws at the source
  EXPECT_EQ(CooperationLight->X, 10);
  EXPECT_EQ(CooperationLight->Y, 20);
}

TEST_F(MoveAnimTest, SpeedZeroStepsEveryFrameAndTheTestSpeedOverridesUnlessOutOfRange) {
  WriteMoves({{"100101", WriteMoveScript(Script(0, 0, 8))}});
  const int32_t slot = Load(100101);
  VRN_KFHandle* h = kf.MoveAnim(slot);
  // Without the settings file the flights take the test speed 0; a value
  // out of range leaves them the status speed.
  EXPECT_EQ(kf.TestSpeed, 0);
  // Out of range on purpose, so that the SpeedFactor set below is what counts.
  kf.TestSpeed = -1;
  kf.SpeedFactor = 10;
  kf.PlayMoveAnim(0, 0, 9, 9, slot);
  kf.PlayMoveAnim(0, 0, 9, 9, slot);
  EXPECT_EQ(h->Frame, 0);  // no time passed
  // Half of the step. The frame must wait for the full 30 ms, which the second advance completes.
  clock.Advance(15);  // the lead-in step is 3 x 10 = 30 ms
  kf.PlayMoveAnim(0, 0, 9, 9, slot);
  EXPECT_EQ(h->Frame, 0);
  clock.Advance(15);
  kf.PlayMoveAnim(0, 0, 9, 9, slot);
  EXPECT_EQ(h->Frame, 1);
  // From here the clock no longer moves, yet each call steps one frame.
  kf.SpeedFactor = 0;
  for (int i = 2; i <= 5; ++i) {
    kf.PlayMoveAnim(0, 0, 9, 9, slot);
    EXPECT_EQ(h->Frame, i);
  }
  std::filesystem::create_directories(dir_.path() / "setting");
  // The unnamed stream is closed at the end of the statement, so the file is complete before
  // OpenMoveArchives reads the speed from it.
  std::ofstream(dir_.path() / "setting" / "Setting.ini") << "[KongFuFSPLV]\r\nTest_KongFuFSPLV=0\r\n";
  kf.OpenMoveArchives();
  // The test speed 0 from the file has to win over this 10.
  kf.SpeedFactor = 10;
  EXPECT_EQ(kf.EffectiveSpeed(), 0);
  // A value the flights cannot take leaves the status speed; a missing key
  // reads as 0.
  std::ofstream(dir_.path() / "setting" / "Setting.ini") << "[KongFuFSPLV]\r\nTest_KongFuFSPLV=300\r\n";
  kf.OpenMoveArchives();
  EXPECT_EQ(kf.EffectiveSpeed(), 10);
  std::ofstream(dir_.path() / "setting" / "Setting.ini") << "[KongFuFSPLV]\r\nOther=1\r\n";
  kf.OpenMoveArchives();
  EXPECT_EQ(kf.EffectiveSpeed(), 0);
}

TEST_F(MoveAnimTest, TheSpeedFollowsTheFightersStatus) {
  kf.StatusFighterId = 12;
  // The factor falls in steps as the value rises: 19 still gives 10 and 20 gives 9, and from 300
  // up to 600 it is 0, a frame on every call.
  const std::pair<int16_t, int32_t> cases[] = {{0, 10}, {19, 10}, {20, 9}, {40, 8}, {60, 6}, {80, 4}, {100, 2}, {300, 0}, {600, 0}};
  for (const auto& [value, factor] : cases) {
    // Two decoys come before the wanted entry: another fighter's 3004 and this fighter's 3005.
    // Only an entry that matches in both may set the speed.
    kf.StatusList = {{5, 3004, 500}, {12, 3005, 0}, {12, 3004, value}};
    kf.SetSpeedFromStatus(12);
    EXPECT_EQ(kf.SpeedFactor, factor) << value;
  }
  kf.StatusList = {{12, 3004, 700}};
  // A factor that no reset would give, so the check can tell that nothing changed.
  kf.SpeedFactor = 6;
  kf.SetSpeedFromStatus(12);
  EXPECT_EQ(kf.SpeedFactor, 6);  // above 600 nothing changes
  // The list holds nothing for fighter 13, so the speed returns to the normal 10 instead of
  // keeping the 6.
  kf.SetSpeedFromStatus(13);
  EXPECT_EQ(kf.SpeedFactor, 10);
}

TEST_F(MoveAnimTest, PicturesAreDrawnAdditivelyIntoTheFrame) {
  Tgk_PlainPic frame;
  frame.SetSize(800, 600);
  // On a black frame the added colour is the picture's own, so white stays 0xFFFF.
  std::fill(frame.Pixels, frame.Pixels + 800 * 600, uint16_t{0});
  Tgk_PlainPic* saved = FramePic;
  FramePic = &frame;
  // A lead-in of 5 makes the first call draw at the source point, 100, 100.
  WriteMoves({{"100101", WriteMoveScript(Script(0, 5, 8))}});
  kf.PlayMoveAnim(100, 100, 300, 300, Load(100101));
  FramePic = saved;
  // A 4 x 4 white picture centred on the source point.
  EXPECT_EQ(frame.Pixels[99 * 800 + 99], 0xFFFF);
  // Nothing may appear at the target while the lead-in runs.
  EXPECT_EQ(frame.Pixels[300 * 800 + 300], 0);
  EXPECT_EQ(cache.CachedCount(), 1);
}

TEST_F(MoveAnimTest, APictureRectOutsideAnyPictureIsNotDrawn) {
  // The limits of int32_t, used for rects whose width or height does not fit the type.
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  const struct {
    int32_t left, top, right, bottom;
    bool drawn;
  } cases[] = {
      {0, 0, 4, 4, true},
      {0, kMin, 4, kMax, false},  // the rect's height overflows
      {0, kMax, 4, kMin, false},
      {kMin, 0, kMax, 4, false},
      {0, 0, 4, 65536, false},
  };
  Tgk_PlainPic frame;
  frame.SetSize(800, 600);
  Tgk_PlainPic* saved = FramePic;
  FramePic = &frame;
  int32_t fighter = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << ", " << c.top << ", " << c.right << ", " << c.bottom);
    // Cleared for each case, or the white pixels of the first one would count as drawn in the
    // others.
    std::fill(frame.Pixels, frame.Pixels + 800 * 600, uint16_t{0});
    MoveScript script = Script(0, 5, 8);
    // Every page gets the rect under test, so the result does not depend on which page the first
    // call shows.
    for (MovePage& page : script.Pages) page.Pictures[0] = {0, 0, 0, "500", 0, 0, c.left, c.top, c.right, c.bottom};
    WriteMoves({{"100101", WriteMoveScript(script)}});
    kf.PlayMoveAnim(100, 100, 300, 300, Load(100101, ++fighter));  // a slot of its own
    EXPECT_EQ(std::count(frame.Pixels, frame.Pixels + 800 * 600, uint16_t{0xFFFF}) != 0, c.drawn);
  }
  FramePic = saved;
}

}  // namespace
