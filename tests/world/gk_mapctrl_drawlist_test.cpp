// The map view's draw list and the passes of the map frame, watched through
// the view's recording port.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "world/map/gk_bodymanager.h"
#include "world/map/gk_gditemmanager.h"

#include "chars/gk_horse.h"
#include "chars/gk_role.h"
#include "features/dov_kdraw.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_cartmanager.h"
#include "scene_fixture.h"
#include "stage/gk_gameset.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"

namespace {

using Kind = Tgk_MapCtrl::DrawKind;

// Entries sort by Y and then by X: tag 5 at Y 5 leads, tag 3 at (5, 10) comes before those at (10,
// 10), and the two at Y 20 end the list.
TEST(MapDrawList, EqualKeysGoInFrontExceptOfTheFirstEntry) {
  Tgk_MapCtrl view;
  // Gives each entry an address of its own; subtracting the array's start from a stored Object
  // pointer gives the tag back.
  int tags[8] = {};
  const struct {
    int tag;
    int32_t x, y;
  } adds[] = {{0, 10, 10}, {1, 10, 10}, {2, 10, 10}, {3, 5, 10}, {4, 0, 20}, {5, 0, 5}, {6, 0, 20}};
  for (const auto& a : adds) view.AddToDrawList(&tags[a.tag], Kind::DrawCharacter, 0, a.x, a.y);
  std::vector<int> order;
  for (int32_t i = 0; i < view.DrawCount; ++i)
    order.push_back(static_cast<int>(static_cast<int*>(view.DrawList[static_cast<size_t>(i)].Object) - tags));
  // 1 and 2 equal 0, which stays first; the later of equal keys comes first.
  EXPECT_EQ(order, (std::vector<int>{5, 3, 0, 2, 1, 6, 4}));
}

// The last add has Y -1 and would sort to the front, so the checks show that a full list refuses
// even an entry that belongs before all others, instead of pushing one out at the far end.
TEST(MapDrawList, AFullListDropsTheNewEntry) {
  Tgk_MapCtrl view;
  int first = 0, last = 0;
  view.AddToDrawList(&first, Kind::DrawCharacter, 0, 0, 0);
  // Entry i gets Y i, so its sorted place is index i and the Element numbers can be checked by
  // position.
  for (int32_t i = 1; i < Tgk_MapCtrl::DrawListCapacity; ++i) view.AddToDrawList(nullptr, Kind::DrawElement, i, 0, i);
  view.AddToDrawList(&last, Kind::DrawCharacter, 0, 0, -1);
  EXPECT_EQ(view.DrawCount, Tgk_MapCtrl::DrawListCapacity);
  EXPECT_EQ(view.DrawList[0].Object, &first);
  EXPECT_EQ(view.DrawList[1999].Element, 1999);
}

// A collector's batch of adds must leave the list as adding them one by one:
// on lists of every length from empty up to full, with keys drawn from a few
// values so that many are equal to each other and to the list's first entry,
// a new first entry inside the batch and entries equal to it, negative and
// extreme coordinates, batches that overflow the list, and a batch opened
// inside another.
TEST(MapDrawList, ABatchOfAddsEqualsAddingOneByOne) {
  // Compares only the entries below DrawCount; whatever the arrays hold behind it has no say.
  auto same = [](const Tgk_MapCtrl& a, const Tgk_MapCtrl& b) {
    if (a.DrawCount != b.DrawCount) return false;
    for (int32_t i = 0; i < a.DrawCount; ++i) {
      const auto &x = a.DrawList[static_cast<size_t>(i)], &y = b.DrawList[static_cast<size_t>(i)];
      if (x.X != y.X || x.Y != y.Y || x.Object != y.Object || x.Kind != y.Kind || x.Element != y.Element) return false;
    }
    return true;
  };
  // A round draws from the first `spread` values only, so INT32_MIN needs a spread of 5 and
  // INT32_MAX one of 6. Comparing such keys by subtraction would overflow.
  const int32_t xs[] = {0, 1, 2, -1, INT32_MIN, INT32_MAX};
  uint32_t seed = 7;
  // The fixed seed repeats the same sequence on each run. The result comes from the upper half of
  // the seed because the low bits of this kind of generator repeat after short periods. `below`
  // must not be 0.
  auto next = [&](uint32_t below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  for (int round = 0; round < 60; ++round) {
    auto one = std::make_unique<Tgk_MapCtrl>(), batched = std::make_unique<Tgk_MapCtrl>();
    const uint32_t spread = 1 + static_cast<uint32_t>(round % 6);  // few distinct keys in early rounds
    // Rounds ending in 9 use batches of 900, the others 1 to 40. Round 19 has 1 + 19 % 4 = 4
    // batches, so at least 3600 adds, which is how the list gets to overflow.
    const int32_t batches = 1 + round % 4, size = round % 10 == 9 ? 900 : 1 + static_cast<int32_t>(next(40));
    int32_t element = 0;
    // Both views get the same key and element number; the number rises in the second call, after
    // the first has read it. As no number repeats within a round, `same` also sees the order among
    // entries with equal keys.
    auto add = [&](Tgk_MapCtrl& v) {
      const int32_t x = xs[next(spread)], y = static_cast<int32_t>(next(spread)) - 1;
      one->AddToDrawList(nullptr, Kind::DrawElement, element, x, y);
      v.AddToDrawList(nullptr, Kind::DrawElement, element++, x, y);
    };
    for (int32_t b = 0; b < batches; ++b) {
      // Zero to three single adds, so that a batch may open on an empty list as well as on one
      // that already has its first entry.
      for (int32_t k = static_cast<int32_t>(next(4)); k > 0; --k) add(*batched);  // outside any batch
      {
        // The batch ends with this block. The two lists are compared after it, once the batch
        // object is gone.
        const Tgk_MapCtrl::DrawBatch batch(batched.get());
        for (int32_t k = 0; k < size; ++k) {
          if (k == size / 2) {
            // Holds one add and ends at the `continue`, while the outer batch is still open and
            // takes the remaining adds. With size 1 the middle is index 0, so the only add is the
            // nested one.
            const Tgk_MapCtrl::DrawBatch inner(batched.get());
            add(*batched);
            continue;
          }
          add(*batched);
        }
      }
      ASSERT_TRUE(same(*one, *batched)) << "round " << round << " batch " << b << " of " << one->DrawCount;
    }
  }
}

// A result of -1 means that the element is not shown. The rows check the range ends 100, 199, 200,
// 299 and 300, with 107 as an exception inside its range, and then low types whose result depends
// on the deck mode: 6 shows in mode 3 but not in 4.
TEST(MapDrawList, DeckElementsShowByTypeAndDeckMode) {
  const struct {
    int32_t type, deckMode, mode;
  } cases[] = {{107, 2, 6},  {150, 2, 1},  {100, 2, 1},  {199, 2, 1},  {200, 2, 0},  {299, 2, 0},  {300, 2, -1},
               {999, 2, -1}, {25, 2, 0},   {25, 3, -1},  {25, 4, -1},  {6, 3, 0},    {6, 4, -1},   {7, 4, 0},
               {18, 5, 0},   {18, 6, -1},  {19, 6, 0},   {1, 2, 0},    {2, 3, -1},   {5, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Tgk_MapCtrl::DeckElementMode(c.type, c.deckMode), c.mode) << c.type << " in " << c.deckMode;
}

// Runs whole map frames on the base fixture's scene and reads the result from `trace`, which the
// view fills while it draws. The own character stands at (100, 200), so Y 200 is the depth that
// the tests place other things around.
class MapFrameTest : public SceneTest {
 protected:
  MapFrameTest() {
    MapView->DrawTrace = &trace;
    GameSettings = &settings;
    Own().MapNumber = 1000;
    Own().SetPosition(100, 200);
  }
  // Both pointers lead to members of this fixture, so they are taken back before those members are
  // destroyed.
  ~MapFrameTest() override {
    MapView->DrawTrace = nullptr;
    GameSettings = nullptr;
  }
  // The new character gets the own character's map number, so both are on the same map.
  Tgk_Man& Other(int32_t id, int32_t x, int32_t y) {
    Tgk_Man& m = *MapCharacters->GetByIndex(MapCharacters->AddMan(id));
    m.MapNumber = Own().MapNumber;
    m.SetPosition(x, y);
    return m;
  }
  // The kinds the passes drew, as (pass, kind) pairs, and forgets them.
  std::vector<std::pair<int32_t, int32_t>> Drawn() {
    std::vector<std::pair<int32_t, int32_t>> out;
    // Emptying the trace afterwards lets a test draw a second frame and see that frame's entries
    // alone.
    for (const auto& d : trace) out.emplace_back(d.Pass, d.Kind);
    trace.clear();
    return out;
  }
  // A layer-3 element of the scene map with a base row.
  void SceneElement(int32_t index, const std::string& name, int16_t baseRow) {
    TElmHandle& e = SceneMap->Element(3, index);
    e.Name = name;
    e.X = 50;
    e.Y = 50;
    e.BaseRow = baseRow;
    // The count for layer 3 is kept at index 1. It only grows here, so filling index 4 alone would
    // also count the untouched elements 0 to 3.
    SceneMap->LayerCounts[1] = std::max<uint16_t>(SceneMap->LayerCounts[1], static_cast<uint16_t>(index + 1));
  }

  std::vector<Tgk_MapCtrl::DrawnEntry> trace;
  Tgk_GameSet settings;
};

// Depths run 80 for element 1, 200 for the own character and element 0, and 300 for the rider. The
// tie at 200 is settled by X: the element's 65535 puts it behind the character's 100.
TEST_F(MapFrameTest, OnASceneMapCharactersComeBeforeElementsOfTheirRowAndMountsAreLeftOut) {
  GameScene->SceneKind = 1;
  SceneElement(0, "9", 9);  // depth 9 * 20 + 20 = 200, the own character's y
  SceneElement(1, "8", 3);  // depth 80
  Tgk_Man& rider = Other(20, 300, 300);
  rider.Mount(0);
  rider.RideOn();
  MapView->DrawMapFrame();
  EXPECT_EQ(Drawn(), (std::vector<std::pair<int32_t, int32_t>>{
                         {0, Kind::DrawElement}, {0, Kind::DrawCharacter}, {0, Kind::DrawElement}, {0, Kind::DrawCharacter}}));
  // The list outlives the frame that drew it, so entries that were collected but left out of the
  // trace can still be looked up.
  EXPECT_EQ(MapView->DrawList[1].Object, &Own());
  EXPECT_EQ(MapView->DrawList[2].X, 65535);
  EXPECT_EQ(MapView->DrawList[3].Object, rider.Horse.get());  // collected, not drawn
  // On a ground map the mount is drawn, just before its rider.
  GameScene->SceneKind = 0;
  MapView->DrawMapFrame();
  EXPECT_EQ(Drawn(), (std::vector<std::pair<int32_t, int32_t>>{
                         {0, Kind::DrawCharacter}, {0, Kind::DrawHorse}, {0, Kind::DrawCharacter}}));
}

// The expected numbers fit steps of 48 pixels: X is 2 * 48 = 96, the bottoms are (3 + 1) * 48 =
// 192 and (5 + 1) * 48 = 288. The own character at Y 200 therefore falls between the two objects.
TEST_F(MapFrameTest, GroundObjectsSortByTheirBottomEdge) {
  GameScene->SceneKind = 0;
  GroundMap->Objects[1] = {{1000, 2, 3}, {1000, 1, 5}};  // bottoms 192 and 288
  MapView->DrawMapFrame();
  ASSERT_EQ(MapView->DrawCount, 3);
  EXPECT_EQ(MapView->DrawList[0].Element, 0);
  EXPECT_EQ(MapView->DrawList[0].X, 96);
  EXPECT_EQ(MapView->DrawList[0].Y, 192);
  EXPECT_EQ(MapView->DrawList[1].Object, &Own());
  EXPECT_EQ(MapView->DrawList[2].Element, 1);
  EXPECT_EQ(MapView->DrawList[2].Y, 288);
  GroundMap->Objects[1].clear();
}

TEST_F(MapFrameTest, CtrlPutsShipsLastAndItemsTwiceAndTheCorpseOptionLiftsCorpses) {
  // A ship, an item and a corpse off the lists draw nothing without their
  // pictures.
  TMir_Boat ship(1);
  Tgk_GroundItem item;
  Tgk_Body corpse;
  // Pass 0 goes through the sorted list, pass 1 draws the ships held back by Ctrl, pass 2 repeats
  // the items and pass 3 draws the lifted corpses. Ships are missing in scene kinds 1 and 8, and
  // in kind 8 Ctrl does not repeat the items.
  const struct {
    int32_t sceneKind;
    bool ctrl, corpsesOnTop;
    std::vector<std::pair<int32_t, int32_t>> drawn;
  } cases[] = {
      {0, false, false, {{0, Kind::DrawShip}, {0, Kind::DrawGroundItem}, {0, Kind::DrawCorpse}, {0, Kind::DrawCharacter}}},
      {0, true, false,
       {{0, Kind::DrawGroundItem}, {0, Kind::DrawCorpse}, {0, Kind::DrawCharacter}, {1, Kind::DrawShip},
        {2, Kind::DrawGroundItem}}},
      {0, false, true, {{0, Kind::DrawShip}, {0, Kind::DrawGroundItem}, {0, Kind::DrawCharacter}, {3, Kind::DrawCorpse}}},
      {1, true, true, {{0, Kind::DrawGroundItem}, {0, Kind::DrawCharacter}, {2, Kind::DrawGroundItem}, {3, Kind::DrawCorpse}}},
      {8, true, false, {{0, Kind::DrawGroundItem}, {0, Kind::DrawCorpse}, {0, Kind::DrawCharacter}}},
  };
  for (const auto& c : cases) {
    GameScene->SceneKind = c.sceneKind;
    ControlBar->CtrlHeld = c.ctrl ? 1 : 0;
    settings.SpecialOptions[6] = c.corpsesOnTop ? 1 : 0;
    // The steps are called singly so that the three objects can go in between collecting and
    // drawing. Without the clear, the entries of the case before would still be listed.
    MapView->ClearDrawList();
    MapView->CollectFrame();
    MapView->AddToDrawList(&ship, Kind::DrawShip, 0, 50, 50);
    MapView->AddToDrawList(&item, Kind::DrawGroundItem, 0, 60, 60);
    MapView->AddToDrawList(&corpse, Kind::DrawCorpse, 0, 70, 70);
    MapView->DrawCollected();
    EXPECT_EQ(Drawn(), c.drawn) << c.sceneKind << " " << c.ctrl << " " << c.corpsesOnTop;
  }
  // The fixture's destructor does not reset this key state, so the test does.
  ControlBar->CtrlHeld = 0;
}

// The depth points 100 and 300 lie on either side of the own character's Y 200, so it is drawn
// between the two.
TEST_F(MapFrameTest, PlacedHomeObjectsSortByTheirDepthPoints) {
  GameScene->SceneKind = 8;
  LayerEntry low, high;
  low.SortY = 100;
  high.SortY = 300;
  HomeLayout->StandLayer = {low, high};
  MapView->DrawMapFrame();
  EXPECT_EQ(Drawn(), (std::vector<std::pair<int32_t, int32_t>>{
                         {0, Kind::DrawElement}, {0, Kind::DrawCharacter}, {0, Kind::DrawElement}}));
  EXPECT_EQ(MapView->DrawList[0].Element, 0);
  HomeLayout->StandLayer.clear();
}

TEST_F(MapFrameTest, RidingALineDrawsTheVehicleSceneAtItsOrigin) {
  GameScene->SceneKind = 0;
  SceneElement(0, "1", 1);
  MapView->OriginX = 100;
  MapView->OriginY = 100;
  CartLines->InsideView = 1;
  const struct {
    int32_t line;
    uint8_t elements;
    int32_t viewX;
    size_t drawn;
  } cases[] = {{512, 1, 100, 1}, {645, 1, 100, 1}, {305, 1, 0, 1}, {305, 0, 0, 0}};
  for (const auto& c : cases) {
    OwnRole->VehicleId = c.line;
    CartLines->InteriorShown = c.elements;
    MapView->DrawMapFrame();
    ASSERT_EQ(trace.size(), c.drawn) << c.line;
    if (c.drawn != 0) {
      EXPECT_EQ(trace[0].Kind, Kind::DrawElement);
      EXPECT_EQ(trace[0].ViewX, c.viewX) << c.line;
    }
    trace.clear();
  }
  OwnRole->VehicleId = 0;
  CartLines->InsideView = 0;
}

// Types of 300 and up are hidden, yet "3107" and "1150" are drawn, which fits a type taken from
// the last three digits: 3107 % 1000 = 107 and 1150 % 1000 = 150.
TEST_F(MapFrameTest, TheDeckShowsElementsByTheirTypeAndSkipsNamesThatAreNoNumbers) {
  GameScene->SceneKind = 0;
  TMir_BoatManager ships;
  // A local object behind a global pointer: SeaShips must be set back to null before the test
  // returns.
  SeaShips = &ships;
  ships.CurrentShip = 1;
  ships.OnBoardMode = 1;
  ships.DeckView = 1;
  OwnRole->AboardShip = 1;
  const char* names[] = {"3107", "300", "deck", "1150", "25", "6"};
  // The base row rises with the index, so the elements are drawn in index order and type 25 comes
  // last.
  for (int32_t i = 0; i < 6; ++i) SceneElement(i, names[i], static_cast<int16_t>(i));
  MapView->DrawMapFrame();
  std::vector<int32_t> drawn;
  for (const auto& d : trace) drawn.push_back(d.Element);
  EXPECT_EQ(drawn, (std::vector<int32_t>{0, 3, 4}));  // 300 hidden, "deck" skipped, 6 only in deck mode 3
  EXPECT_EQ(SceneMap->ElementDrawMode, 0);            // the last drawn, type 25
  OwnRole->AboardShip = 0;
  SeaShips = nullptr;
}

// Each pass goes through all its characters before the next begins, the own one at Y 200 ahead of
// the other at Y 300. The frame drawn first collects the list, and its own trace is dropped so
// that only the overlay passes are compared.
TEST_F(MapFrameTest, OverlayPassesVisitCharactersInListOrder) {
  GameScene->SceneKind = 1;
  Tgk_Man& riding = Other(30, 200, 300);
  riding.CarriageId = 5;
  MapView->DrawMapFrame();
  trace.clear();
  settings.SpecialOptions[5] = 1;
  MapView->DrawOverlays();
  MapView->DrawTopMarks();
  std::vector<std::pair<int32_t, const void*>> passes;
  for (const auto& d : trace) passes.emplace_back(d.Pass, d.Object);
  const void* own = &Own();
  const void* other = &riding;
  EXPECT_EQ(passes, (std::vector<std::pair<int32_t, const void*>>{{11, own},
                                                                   {11, other},
                                                                   {12, own},
                                                                   {12, other},
                                                                   {13, own},
                                                                   {13, other},
                                                                   {14, own},  // not the one in a carriage
                                                                   {15, own},
                                                                   {15, other}}));
}

}  // namespace
