// Scene elements: animation by the system tick, draw modes and tints, the
// drawing passes over the layers, the element states and the contest slots.
#include <gtest/gtest.h>

#include "chars/gk_manmanager.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "platform/clock.h"
#include "res/gk_memsur.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "windows/gk_controlform.h"
#include "world/map/vrn_scenehandle.h"

namespace {

// RGB565 values. The grey is 8, 16 and 8 in its three channels, which leaves room to add a tint
// without one channel running into the next.
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kGreen = 0x07E0;
constexpr uint16_t kGrey = 0x4208;

// A picture of w x h in one colour, or in four horizontal bands of the
// colours (frames or parts stacked top to bottom).
std::vector<uint8_t> Bands(int32_t w, int32_t h, std::vector<uint16_t> colours) {
  std::vector<uint8_t> idx(static_cast<size_t>(w) * h);
  // The height should be a multiple of the number of colours. With 40 rows and four colours a band
  // is 10 rows, so row 25 gets index 1 + 25 / 10 = 3, the third colour. Fewer rows than colours
  // would make the band 0 and the division below invalid.
  const int32_t band = h / static_cast<int32_t>(colours.size());
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) idx[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(1 + y / band);
  // Pixel indices start at 1, so a filler goes in front of the palette and the first colour lands
  // at index 1.
  colours.insert(colours.begin(), 0);
  return databuilder::PalettePicEntry(w, h, 0, 0, colours, idx);
}

class SceneElementTest : public ::testing::Test {
 protected:
  // The picture archives are written before the scene object is made, so they are in place
  // whenever it opens them. The globals then point at members of the fixture, which is why the
  // destructor has to clear them.
  SceneElementTest() : clock(5000), scopedClock(clock), scopedData(data.path()) {
    if (FramePic == nullptr) CreateFramePictures();
    databuilder::MrgWriter pics;
    pics.Add("one", Bands(10, 10, {kRed}));
    pics.Add("four", Bands(10, 40, {kRed, kGreen, kGrey, 0x001F}));
    pics.Add("2100608", Bands(10, 10, {kGreen}));
    pics.Add("grey", Bands(10, 10, {kGrey}));
    databuilder::WriteGameArchive(data.path(), "pic\\Scene3.mrg", pics);
    databuilder::MrgWriter fallback;
    fallback.Add("one", Bands(10, 10, {kGreen}));  // Scene3 is searched first
    fallback.Add("only", Bands(10, 10, {kGreen}));
    databuilder::WriteGameArchive(data.path(), "pic\\ScenePic.mrg", fallback);
    scene = std::make_unique<VRN_SceneHandle>();
    SceneMap = scene.get();
    roster.AddMan(7);
    roster.OwnMan = roster.GetByIndex(0);
    MapCharacters = &roster;
    ControlBar = &bar;
    Clear();
  }
  // The body of a destructor runs before the members are destroyed, so the three globals are null
  // by the time the objects they pointed at go away.
  ~SceneElementTest() override {
    ControlBar = nullptr;
    MapCharacters = nullptr;
    SceneMap = nullptr;
  }
  static void Clear() { std::fill_n(FramePic->Pixels, 800 * 600, uint16_t{0}); }
  static uint16_t At(int32_t x, int32_t y) { return FramePic->Pixels[y * 800 + x]; }
  // Puts an element into a layer slot and counts it.
  TElmHandle& Put(int32_t layer, int32_t index, const std::string& name, uint16_t x, uint16_t y, uint8_t mode = 0,
                  uint8_t frames = 1, uint16_t h = 10) {
    // Layers are numbered 2 to 5 here, while LayerCounts starts at 0, hence the layer - 2 below.
    // The name and the picture are set separately, so a test can later give an element a name that
    // differs from what it draws.
    TElmHandle& e = scene->Element(layer, index);
    e.Name = name;
    e.X = x;
    e.Y = y;
    e.FrameWidth = 10;
    e.FrameHeight = h;
    e.AnimationMode = mode;
    e.FrameCount = frames;
    e.LoadPicture(name);
    auto& count = scene->LayerCounts[static_cast<size_t>(layer - 2)];
    // The count only grows. Putting index 45 gives 46, which also takes in the untouched elements
    // in front of it.
    count = std::max<uint16_t>(count, static_cast<uint16_t>(index + 1));
    return e;
  }

  // The order matters: the clock and the folder are built before the scoped objects that use them,
  // and are destroyed after them.
  FakeClock clock;
  ScopedClock scopedClock;
  TempDir data;
  ScopedDataDir scopedData;
  std::unique_ptr<VRN_SceneHandle> scene;
  Tgk_ManManager roster;
  Tgk_ControlForm bar;
};

TEST_F(SceneElementTest, PicturesComeFromTheFirstArchiveHoldingThem) {
  TElmHandle& e = Put(3, 0, "one", 0, 0);
  e.Draw(0, 0);
  EXPECT_EQ(At(0, 0), kRed);
  e.LoadPicture("only");
  e.Draw(0, 0);
  EXPECT_EQ(At(0, 0), kGreen);
  e.LoadPicture("nowhere");  // the picture stays
  Clear();
  e.Draw(0, 0);
  EXPECT_EQ(At(0, 0), kGreen);
  e.ClearPicture();
  Clear();
  e.Draw(0, 0);
  EXPECT_EQ(At(0, 0), 0);
}

// A frame lasts interval / 20 + 1 draws. With 100 ms the draws at 0, 20, 40, 60, 80 and 100 ms
// show frame 0 and the one at 120 ms shows frame 1. With interval 0 each draw shows the next
// frame, and after frame 3 comes frame 0.
TEST_F(SceneElementTest, AnimationShowsEachFrameForTheIntervalRoundedUpToDraws) {
  const struct {
    uint16_t interval;
    std::vector<int32_t> frames;  // the frame shown by each draw, 20 ms apart
  } cases[] = {
      {100, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 0}},
      {0, {0, 1, 2, 3, 0, 1}},
      {40, {0, 0, 0, 1, 1, 1, 2}},
  };
  for (const auto& c : cases) {
    TElmHandle& e = Put(3, 0, "four", 0, 0, 1, 4, 10);
    e.Interval = c.interval;
    e.Frame = 0;
    // The cases share one element and Put leaves its frame and timer alone, so both are reset to
    // let the interval begin with the first draw.
    e.Timer = VRNTime{};
    std::vector<int32_t> shown;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      Clear();
      e.Draw(0, 0);
      const uint16_t colour = At(0, 0);
      shown.push_back(colour == kRed ? 0 : colour == kGreen ? 1 : colour == kGrey ? 2 : colour == 0x001F ? 3 : -1);
      clock.Advance(20);
    }
    EXPECT_EQ(shown, c.frames) << c.interval;
  }
}

// The still element is cut into parts of 10 rows. Mode 0 shows the whole picture, mode 1 the first
// part and mode 3 the third. Mode 7 starts with the second part and runs on into the third, so
// rows 0 and 10 are green and grey. The animated element shows its frame whatever the mode.
TEST_F(SceneElementTest, DrawModesPickPartsOfStillElementsOnly) {
  TElmHandle& still = Put(3, 0, "four", 0, 0, 0, 1, 40);
  still.PartHeight = 10;
  TElmHandle& moving = Put(3, 1, "four", 20, 0, 1, 4, 10);
  // The clock stands still in this test and the interval is long, so the animated element stays on
  // its red first frame.
  moving.Interval = 60000;
  const struct {
    uint8_t mode;
    uint16_t top, second;  // pixels at rows 0 and 10 of the still element
    uint16_t animated;
  } cases[] = {{0, kRed, kGreen, kRed}, {1, kRed, 0, kRed},   {3, kGrey, 0, kRed}, {5, 0, 0, kRed},
               {6, kRed, 0, kRed},      {7, kGreen, kGrey, kRed}, {9, 0, 0, kRed}};
  for (const auto& c : cases) {
    Clear();
    scene->DrawLayer3Element(0, 0, 0, c.mode, 0);
    scene->DrawLayer3Element(0, 0, 1, c.mode, 0);
    EXPECT_EQ(At(0, 0), c.top) << int(c.mode);
    EXPECT_EQ(At(0, 10), c.second) << int(c.mode);
    EXPECT_EQ(At(20, 0), c.animated) << int(c.mode);
  }
  // A hidden still element shows in a part mode but not whole.
  still.State = 5;
  Clear();
  scene->DrawLayer3Element(0, 0, 0, 0, 0);
  EXPECT_EQ(At(0, 0), 0);
  scene->DrawLayer3Element(0, 0, 0, 1, 0);
  EXPECT_EQ(At(0, 0), kRed);
}

// DrawLayer3Element leaves its tint in the scene, and DrawUpperLayers uses what it finds there.
// Tint 3 adds 20 to the blue channel: 8 + 20 = 28 stays below 31, so a plain addition gives the
// expected colour.
TEST_F(SceneElementTest, TintsAddTheirColourAndCarryIntoTheUpperLayers) {
  Put(2, 0, "grey", 0, 0);
  Put(3, 0, "grey", 20, 0);
  Put(4, 0, "grey", 40, 0);
  Put(5, 0, "grey", 60, 0);
  scene->Loaded = 1;
  scene->DrawLayer3Element(0, 0, 0, 0, 3);
  scene->DrawUpperLayers(0, 0);
  const uint16_t tinted = kGrey + 0x0014;
  EXPECT_EQ(At(20, 0), tinted);
  EXPECT_EQ(At(40, 0), tinted);
  EXPECT_EQ(At(60, 0), tinted);
  // A layer-2 draw in between sets them back.
  Clear();
  scene->DrawGroundLayer(0, 0);
  scene->DrawUpperLayers(0, 0);
  EXPECT_EQ(At(0, 0), kGrey);
  EXPECT_EQ(At(40, 0), kGrey);
  // Tints above 9 draw nothing; SortLayer3 off leaves layer 4 out.
  Clear();
  scene->DrawLayer3Element(0, 0, 0, 0, 10);
  EXPECT_EQ(At(20, 0), 0);
  // The tint is shared state, so it goes back to 0 before the upper layers are drawn again.
  scene->ElementTint = 0;
  scene->SortLayer3 = 0;
  scene->DrawUpperLayers(0, 0);
  EXPECT_EQ(At(40, 0), 0);
  EXPECT_EQ(At(60, 0), kGrey);
}

// With the view at (1000, 1000) an element is collected up to x 1810 and y 1610, that is 810 and
// 610 past the origin. One at (0, 0) is still taken. Each entry pairs the element index with
// BaseRow * 20 + 20, so row 3 gives 80.
TEST_F(SceneElementTest, TheGroundLayerCollectsLayerThreeNearTheView) {
  const struct {
    uint16_t x, y;
    int16_t row;
    bool collected;
  } elements[] = {{0, 0, 3, true},      {1000, 1000, 4, true}, {999, 1000, 5, true},  {1000, 999, 6, true},
                  {1810, 1610, 7, true}, {1811, 1000, 8, false}, {1000, 1611, 9, false}};
  for (size_t i = 0; i < std::size(elements); ++i)
    Put(3, static_cast<int32_t>(i), "one", elements[i].x, elements[i].y).BaseRow = elements[i].row;
  const auto& list = scene->DrawGroundLayer(1000, 1000);
  std::vector<std::pair<int32_t, int32_t>> want;
  for (size_t i = 0; i < std::size(elements); ++i)
    if (elements[i].collected) want.emplace_back(static_cast<int32_t>(i), elements[i].row * 20 + 20);
  EXPECT_EQ(list, want);
  scene->SortLayer3 = 0;
  EXPECT_TRUE(scene->DrawGroundLayer(1000, 1000).empty());
  // The offset is relative to the view: element 2 has x 999, and 999 - 1000 is -1. The look-up
  // works although SortLayer3 is off.
  EXPECT_EQ(scene->GetLayer3Element(1000, 1000, 2).OffsetX, -1);
  scene->Element(3, 2).Name.clear();
  const auto info = scene->GetLayer3Element(1000, 1000, 2);
  EXPECT_EQ(info.Name, "0");
  EXPECT_EQ(info.Count, 7);
}

TEST_F(SceneElementTest, ElementStatesSetPicturesPositionsAndHiding) {
  // Each value belongs to the layer 3 element of the same index. A 2 shows the element under its
  // own name, a number in the picture range names a new picture, and others such as 7 hide it with
  // state 5.
  std::vector<int32_t> values(60, 7);
  values[0] = 2;
  values[1] = 2100608;
  values[55] = 2100608;
  values[17] = 2200607;
  values[45] = 21001;  // below the range: hidden
  Put(3, 0, "grey", 1, 1);
  Put(3, 45, "grey", 1, 1);
  // The picture is emptied first, so a width of 10 afterwards can only come from loading it again.
  scene->Element(3, 0).ClearPicture();
  scene->ApplyElementStates(values);
  EXPECT_EQ(scene->Element(3, 0).State, 1);
  EXPECT_EQ(scene->Element(3, 0).Picture->Width, 10);  // its own name loaded again
  EXPECT_EQ(scene->Element(3, 1).Name, "2100608");
  EXPECT_EQ(scene->Element(3, 1).Picture->Width, 10);
  EXPECT_EQ(scene->Element(3, 1).X, 0);  // no position row for entry 1
  const TElmHandle& e55 = scene->Element(3, 55);
  EXPECT_EQ(e55.X, 250);
  EXPECT_EQ(e55.Y, 1192);
  EXPECT_EQ(e55.State, 1);
  EXPECT_EQ(scene->Element(3, 17).X, 108);
  EXPECT_EQ(scene->Element(3, 17).Y, 460);
  EXPECT_EQ(scene->Element(3, 45).State, 5);
  EXPECT_EQ(scene->Element(3, 45).Picture->Width, 0);
  EXPECT_EQ(scene->Element(3, 59).State, 5);
  EXPECT_EQ(scene->Element(3, 60).State, 0);
  // A short list reads no entry beyond it; a long one stops at 200.
  scene->ApplyElementStates({2, 2});
  EXPECT_EQ(scene->Element(3, 2).State, 5);
  scene->ApplyElementStates(std::vector<int32_t>(500, 2));
  EXPECT_EQ(scene->Element(3, 199).State, 1);
}

TEST_F(SceneElementTest, ContestSlotsMoveAndShowNumberedElements) {
  roster.OwnCharacter().MapNumber = 17200;
  TElmHandle& e = Put(3, 0, "171530512", 5, 5);
  // The number is no picture in the archives, so a known one is loaded while the name keeps the
  // number. The digits after 17153 are slot 05 and variant 12.
  e.LoadPicture("grey");
  bar.ContestSlotFlags[5] = 0;
  Clear();
  scene->DrawLayer3Element(0, 0, 0, 0, 0);
  EXPECT_EQ(e.X, 836);
  EXPECT_EQ(e.Y, 901);
  EXPECT_EQ(e.BaseRow, 79);
  EXPECT_EQ(At(836 - 800, 0), 0);
  bar.ContestSlotFlags[5] = 1;
  // The element has moved to (836, 901), so with the view at (800, 900) it starts at pixel (36,
  // 1). The move happened in the first draw, although the slot flag was 0 then.
  scene->DrawLayer3Element(800, 900, 0, 0, 0);
  EXPECT_EQ(At(36, 1), kGrey);
  const struct {
    int32_t map;
    int64_t number;
    bool shown;
  } cases[] = {{17200, 171530100, true},  // below the family's range
               {17200, 171530612, false}, {17153, 171530512, true}, {17152, 17152051, true},
               {17152, 17152061, false},  {17300, 17158111, false}, {17000, 171530612, true}};
  // Flag 5 is still 1 from above, so numbers of slot 05 are shown while slots 06 and 11 are not.
  // On map 17000 the same slot 06 number is shown, because no flag is asked there.
  for (const auto& c : cases) {
    roster.OwnCharacter().MapNumber = static_cast<uint16_t>(c.map);
    EXPECT_EQ(scene->IsSlotElementShown(1, c.number), c.shown) << c.map << " " << c.number;
  }
}

}  // namespace
