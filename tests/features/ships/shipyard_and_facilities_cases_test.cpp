// Further shipyard cases: every hull's slot layout, builders joining and
// leaving, parts stored, held and returned, the scene's presses and
// releases, the bar's row arrows, hover texts and channel, the part-making
// window's list and hiring, and the facilities' animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "features/ships/mir_buildship.h"
#include "features/ships/mir_buildstock.h"
#include "features/ships/mir_doshipitem.h"
#include "features/ships/sea_chat_widgets.h"
#include "features/ships/sea_geometry.h"
#include "features/ships/sea_objects.h"
#include "features/ships/ship_windows.h"
#include "res/item_table.h"
#include "ship_window_fixture.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_text.h"
#include "platform/surface.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

namespace {

// Builds one payload byte. Values up to 255 keep their bit pattern through the cast, so YB(255)
// gives the byte 0xFF. The result is a std::string, which lets a payload be joined with + to
// further bytes, Le32 fields and plain literals.
std::string YB(int32_t v) { return std::string(1, static_cast<char>(v)); }

// Adds a control bar, one named material and a fresh shipyard model to the sea windows of the base
// class. Most tests feed server payloads straight into the model, then read its fields, the
// notices and the commands sent.
class YardCasesTest : public ShipWindowWorld {
 protected:
  static constexpr uint16_t kMaterial = 44002;

  // The base constructor has already set PlayerRoster, so AddPlayer works here. The old item row
  // is copied before the reference to it is cleared, because the destructor puts that copy back
  // into the global table.
  YardCasesTest() {
    ControlBar = &control;
    savedItem_ = ItemTable[29100];
    ItemRecord& r = ItemTable[29100];
    r = ItemRecord{};
    r.SetId(kMaterial);
    r.SetKind(21);
    r.SetName("wood");
    // Item ids are looked up through this index, so the id 44002 needs its row number here as well
    // as in the record. Without it the name "wood" could not be found from the material's id.
    ItemIdIndex[kMaterial] = 29100;
    AddPlayer(kOwnId, "me");
    AddPlayer(55, "boss");
    ShipyardModel = new TMir_BuildShip();
    // The part with id 20 fits kind 3 (slot 10), 21 and 22 too; 100 fits kind 6
    // (slots 13..42); 61 has a capacity and a power effect.
    ShipyardModel->PartTable = {Part(10, 1), Part(20, 3), Part(21, 3), Part(22, 3),     Part(23, 3),
                                Part(40, 4), Part(44, 4), Part(61, 1), Part(100, 6)};
    // Index 7 is the part with id 61. Tests reach these rows by position (index 1 is part 20), so
    // a part inserted earlier in the table shifts what they change.
    ShipyardModel->PartTable[7].Capacity = 30;
    ShipyardModel->PartTable[7].Power = -2;
  }
  // Runs before the members and the base class are destroyed, so the windows are freed while the
  // log, prompt, command bar and control bar still exist. The global item row is put back for the
  // tests that follow.
  ~YardCasesTest() override {
    FreeShipWindows();
    delete PartMakingWindow;
    PartMakingWindow = nullptr;
    ItemTable[29100] = savedItem_;
    ItemIdIndex[kMaterial] = 0;
    ControlBar = nullptr;
  }
  // Makes a table record, not a stocked part. The durability here belongs to the table; a stocked
  // or placed part carries its own, so a hover text for a part stocked with 4 shows 4 and not 50.
  static ShipItemRecord Part(uint8_t id, uint8_t fit, uint8_t durability = 50) {
    ShipItemRecord r;
    r.PartId = id;
    r.FittingKind = fit;
    r.Durability = durability;
    r.Name = "part" + std::to_string(id);
    return r;
  }
  TMir_BuildShip& Yard() { return *ShipyardModel; }
  // Hands the payload directly to the model, without the network. Its first byte picks the message
  // and the fields follow in order.
  void Message(const std::string& payload) { Yard().HandleMessage(payload); }
  // Ship number 7, named "Hope", the own character its captain.
  void OpenYard(uint8_t hull = 3, const std::string& slots = "") {
    // Some messages delete the model, so it is made again when missing. A model made here does not
    // get the part table that the fixture's constructor filled in.
    if (ShipyardModel == nullptr) ShipyardModel = new TMir_BuildShip();
    // Set before message 4, because a captain of -1 would make that message take the captain from
    // the command bar's pending value instead.
    Yard().CaptainId = kOwnId;
    // Message 4 carries the ship number, the hull kind, the name's length and the name, then three
    // bytes per filled slot: slot, part id, durability. For example 10, 20, 30 puts part 20 with
    // durability 30 into slot 10.
    Message(YB(4) + YB(7) + YB(hull) + YB(4) + "Hope" + slots);
    // Reading the sent commands and the notices also empties them, so a test's later checks see
    // just what its own steps caused.
    Sent();
    Notices();
  }
  // Message 6 lists the stock as pairs of part id and durability. It replaces the stock held
  // before, which is why tests can send it again to start over.
  static std::string Stock(std::initializer_list<std::pair<int, int>> parts) {
    std::string s;
    for (const auto& [id, d] : parts) s += YB(id) + YB(d);
    return YB(6) + s;
  }
  // Entries count from 1 and a part id of 0 marks an empty one. Empty entries are skipped, so the
  // result shows the order of the parts but not the entry numbers they stand at.
  std::vector<int> CategoryParts(int32_t category) {
    std::vector<int> out;
    for (int32_t e = 1; e <= TMir_BuildShip::CategoryEntries; ++e)
      if (const auto& s = Yard().Stock[static_cast<size_t>(category)][static_cast<size_t>(e)]; s.PartId != 0)
        out.push_back(s.PartId);
    return out;
  }
  // Slots are numbered 1 to 42 and used directly as indexes, so element 0 is left out.
  std::vector<int> Usable() {
    std::vector<int> out;
    for (int s = 1; s <= 42; ++s)
      if (Yard().Slots[static_cast<size_t>(s)].Usable != 0) out.push_back(s);
    return out;
  }
  // Takes the list by value and returns it extended, so calls can be nested: Range(Range({2, 5},
  // 14, 17), 28, 30) gives 2, 5, 14 to 17 and 28 to 30.
  static std::vector<int> Range(std::vector<int> v, int from, int to) {
    for (int s = from; s <= to; ++s) v.push_back(s);
    return v;
  }
  // Presses five pixels inside the top left corner, well within the 60 by 60 squares. No button or
  // shift state is set.
  void PressAt(const Rect& r) { Yard().MouseDown(0, 0, r.left + 5, r.top + 5); }
  void ReleaseAt(const Rect& r) { Yard().MouseUp(0, 0, r.left + 5, r.top + 5); }
  // Takes a place on the screen, counted from 1, not a slot number. From place 13 on, the slot
  // shown there depends on how far its row is scrolled.
  Rect SlotPlace(int p) { return Yard().SlotRects[static_cast<size_t>(p - 1)]; }
  Rect Tab(int t) { return Yard().TabRects[static_cast<size_t>(t - 1)]; }

  // ControlBar points at this member, so the destructor clears that pointer before the member goes
  // away.
  Tgk_ControlForm control;
  ItemRecord savedItem_;
};

// ---- the model ----------------------------------------------------------------------

TEST_F(YardCasesTest, EveryHullUsesItsOwnSlotsAndEverySlotHasItsFittingKind) {
  const std::vector<int> cabin13 = {13};
  struct Case {
    uint8_t hull;
    std::vector<int> usable;
  } cases[] = {
      {2, Range(Range({2, 5, 9, 10, 11, 13}, 14, 17), 28, 30)},
      {3, Range(Range({1, 4, 6, 9, 10, 11, 12, 13}, 14, 19), 28, 33)},
      {4, Range(Range({1, 3, 4, 6, 9, 10, 11, 12, 13}, 14, 22), 28, 33)},
      {5, Range(Range({1, 2, 3, 4, 5, 6, 9, 10, 11, 13}, 14, 22), 28, 37)},
      {6, Range(Range({1, 3, 4, 5, 6, 9, 10, 11, 12, 13}, 14, 23), 28, 38)},
  };
  // The same model is opened again for each hull, so this also checks that old slots are switched
  // off: slots 2 and 5 are usable for hull 2 and must be gone for hull 3.
  for (const Case& c : cases) {
    OpenYard(c.hull);
    EXPECT_EQ(Usable(), c.usable) << "hull " << int{c.hull};
  }
  // Read while hull 6 is still open. Slots 7, 8 and 42 are not usable there and still have a
  // fitting kind, so the kind belongs to the slot number and not to the hull.
  const std::pair<int, int> kinds[] = {{1, 1},  {3, 1},  {4, 2},  {6, 2},  {7, 1},  {8, 1},
                                       {9, 4},  {10, 3}, {11, 5}, {12, 5}, {13, 6}, {42, 6}};
  for (const auto& [slot, kind] : kinds) EXPECT_EQ(Yard().Slots[static_cast<size_t>(slot)].FitKind, kind) << slot;
}

// A captain of -1 means unknown. In that case message 4 takes the pending value of the command bar
// and sets it back to 0, so the same value is not used twice.
TEST_F(YardCasesTest, ARebuildTakesTheCaptainFromThePendingValue) {
  commands.PendingValue = kOwnId;
  Yard().CaptainId = -1;
  Message(YB(4) + YB(9) + YB(2) + YB(3) + "Old");
  EXPECT_EQ(Yard().CaptainId, kOwnId);
  EXPECT_EQ(commands.PendingValue, 0);
  EXPECT_EQ(Yard().ShipNumber, 9);
  EXPECT_EQ(Yard().HullKind, 2);
  EXPECT_EQ(Yard().ShipName, "Old");
  // A known captain stays and the pending value is left alone.
  commands.PendingValue = 12;
  Message(YB(4) + YB(9) + YB(2) + YB(3) + "Old");
  EXPECT_EQ(Yard().CaptainId, kOwnId);
  EXPECT_EQ(commands.PendingValue, 12);
}

TEST_F(YardCasesTest, PartLookUpsAndStockRoom) {
  // A second record with id 20 goes to the end of the table with another name and fitting kind, so
  // the look-ups show which of the two they return.
  Yard().PartTable.push_back(Part(20, 5));
  Yard().PartTable.back().Name = "later20";
  EXPECT_EQ(Yard().PartName(20), "later20") << "the last record with the id";
  EXPECT_EQ(Yard().PartFitKind(20), 5);
  EXPECT_EQ(Yard().PartName(99), "");
  EXPECT_EQ(Yard().PartFitKind(99), 0);
  EXPECT_EQ(Yard().PartIndex(99), -1);
  EXPECT_EQ(Yard().PartIndex(10), 0);
  OpenYard();
  std::string fifty = YB(6);
  // All fifty are part 20 and so fill the first category to its last entry. The durabilities 1 to
  // 50 differ, which keeps the entries apart.
  for (int i = 0; i < 50; ++i) fifty += YB(20) + YB(i + 1);
  Message(fifty);
  EXPECT_EQ(Yard().FirstFreeEntry(1), -1);
  EXPECT_EQ(Yard().FirstFreeEntry(2), 1);
  // There is no room although category 2 is still empty: a free category does not help once fifty
  // parts are stored.
  EXPECT_FALSE(Yard().HasStockRoom());
  Yard().RemoveStockEntry(1, 50);
  EXPECT_TRUE(Yard().HasStockRoom());
  EXPECT_EQ(Yard().StockRoom, 1) << "recomputed by the removal";
}

TEST_F(YardCasesTest, AHiredPlayersAnswerIsShownByName) {
  struct Case {
    uint8_t answer;
    int32_t id;
    std::vector<std::string> notices;
  } cases[] = {
      {1, 55, {}}, {2, 55, {"boss不答应"}}, {3, 55, {"boss条件不足"}}, {2, 99, {}},
  };
  // No shipyard is opened, so the answer is handled without the bar. Answer 1 stays silent, and
  // player 99 is not in the roster, so there is no name to show and no notice.
  for (const Case& c : cases) {
    Message(YB(3) + YB(c.answer) + Le32(static_cast<uint32_t>(c.id)));
    EXPECT_EQ(Notices(), c.notices) << int{c.answer} << " " << c.id;
  }
}

TEST_F(YardCasesTest, AnUnfinishedShipIsReportedAndTheShipyardCloses) {
  OpenYard();
  // The handler deletes the model it runs on. After this line Yard() would follow a null pointer,
  // so the checks use the globals and the notice log of the fixture.
  Message(YB(13) + YB(0));
  EXPECT_EQ(ShipyardModel, nullptr);
  EXPECT_EQ(ShipyardBar, nullptr);
  EXPECT_EQ(GameScene->SceneKind, 1);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"建造「Hope」号，尚未完成，加油！"}));
}

TEST_F(YardCasesTest, BuildersAreReadWithTheirNamesAndTheCaptainsOwnPlace) {
  OpenYard();
  // Message 5 holds records of place, player id and part id. The own character stands at place 3
  // as the captain, and "boss" at place 2 makes part 61.
  Message(YB(5) + YB(3) + Le32(kOwnId) + YB(20) + YB(2) + Le32(55) + YB(61));
  EXPECT_EQ(Yard().CaptainPlace, 3);
  const ShipPartEntry& b = Yard().Builders[2];
  EXPECT_EQ(b.PartId, 61);
  EXPECT_EQ(b.BuilderName, "boss");
  EXPECT_EQ(b.FitKind, 2) << "a builder place keeps its number";
  EXPECT_EQ(b.Name, "part61");
  EXPECT_EQ(b.PictureName, "B061");
  EXPECT_EQ(b.Present, 1);
  EXPECT_EQ(b.Usable, 1);
  // A place outside 1..4 ends the message; the records before it stay.
  EXPECT_THROW(Message(YB(5) + YB(1) + Le32(55) + YB(10) + YB(5) + Le32(55) + YB(10)), std::exception);
  EXPECT_EQ(Yard().Builders[1].PartId, 10);
}

TEST_F(YardCasesTest, ABuilderLeavingClearsHisPlaceOrLeavesHisOwnShipyard) {
  OpenYard();
  // Message 7 starts a player's work: player id, place, part id. Message 8 ends it with the player
  // id and the place.
  Message(YB(7) + Le32(55) + YB(2) + YB(20));
  ASSERT_NE(ShipyardBar->TimeBars[2], nullptr) << "the captain's client times every builder";
  Message(YB(8) + Le32(55) + YB(2));
  EXPECT_EQ(ShipyardBar->TimeBars[2], nullptr);
  EXPECT_EQ(Yard().Builders[2].PartId, 0);
  EXPECT_EQ(Yard().Builders[2].BuilderName, "");
  // A third player's work gets no timer bar on a hired builder's client.
  Yard().CaptainId = 55;
  Message(YB(7) + Le32(56) + YB(3) + YB(20));
  EXPECT_EQ(ShipyardBar->TimeBars[3], nullptr);
  // The own builder's leave ends his shipyard but keeps the model.
  Message(YB(7) + Le32(kOwnId) + YB(1) + YB(20));
  // The captain is 55 by now, so the own character leaves as a hired builder. The bar goes and the
  // scene returns to kind 1, while the model stays and is reset; place 3, still filled by player
  // 56, is emptied too.
  Message(YB(8) + Le32(kOwnId) + YB(1));
  EXPECT_EQ(ShipyardBar, nullptr);
  EXPECT_EQ(GameScene->SceneKind, 1);
  // Asserted, not just expected, because the next lines read through this pointer.
  ASSERT_NE(ShipyardModel, nullptr);
  EXPECT_EQ(Yard().Builders[3].PartId, 0) << "the model is reset";
  EXPECT_EQ(Yard().FirstRow2, 13);
}

TEST_F(YardCasesTest, AFinishedPartJoinsItsCategoryAndComesIntoView) {
  OpenYard();
  // Categories 1..9 by tens; parts missing from the table are stored too.
  Message(Stock({{10, 1}, {20, 1}, {30, 1}, {40, 1}, {50, 1}, {60, 1}, {70, 1}, {80, 1}, {90, 1}}));
  ASSERT_EQ(CategoryParts(9), (std::vector<int>{90}));
  // StorePartMade takes the part id from the builder's place and the durability from its argument,
  // so the place is filled by hand first. Part 91 shares its tens with 90 and is added behind it.
  Yard().Builders[1].PartId = 91;
  Yard().StorePartMade(1, 33);
  EXPECT_EQ(CategoryParts(9), (std::vector<int>{90, 91}));
  EXPECT_EQ(Yard().Stock[9][2].Durability, 33);
  EXPECT_EQ(Yard().SelectedEntry[9], 2);
  // Seven tabs show a run of categories starting at FirstTab. To show category 9 in the last tab,
  // the run must start at 9 - 7 + 1 = 3, and the selected tab becomes 7.
  EXPECT_EQ(Yard().FirstTab, 3) << "category 9 is brought into the seven tabs";
  EXPECT_EQ(Yard().SelectedTab, 7);
  EXPECT_EQ(ShipyardBar->ShownEntry, 2);
  // Back to a category left of the tabs.
  Yard().Builders[1].PartId = 11;
  // Part 11 belongs to category 1, which lies left of the run 3 to 9, so the run moves back to
  // start at 1.
  Yard().StorePartMade(1, 4);
  EXPECT_EQ(Yard().FirstTab, 1);
  EXPECT_EQ(Yard().SelectedTab, 1);
  EXPECT_EQ(CategoryParts(1), (std::vector<int>{10, 11}));
  // A full stock keeps nothing.
  std::string fifty = YB(6);
  for (int i = 0; i < 50; ++i) fifty += YB(20) + YB(i + 1);
  Message(fifty);
  Yard().Builders[1].PartId = 21;
  // The full stock holds just part 20 with durabilities up to 50. Part 21 with durability 99 could
  // therefore not be mistaken for an entry already there.
  Yard().StorePartMade(1, 99);
  int32_t c = 0, e = 0;
  EXPECT_FALSE(Yard().FindStockEntry(21, 99, c, e));
}

TEST_F(YardCasesTest, AStockListOfThirteenTensKeepsTwelveCategories) {
  OpenYard();
  std::string list = YB(6);
  // The ids 10 to 130 in steps of ten need thirteen categories and there are twelve. The
  // categories are filled in the order of the ids as text, so it is 90 that is left out and not
  // 130.
  for (int t = 1; t <= 13; ++t) list += YB(10 * t) + YB(1);
  Message(list);
  // Text order: 10, 100, 110, 120, 130, 20, 30, ..., 90; 90 finds no room.
  const int expected[] = {10, 100, 110, 120, 130, 20, 30, 40, 50, 60, 70, 80};
  for (int c = 1; c <= 12; ++c) {
    EXPECT_EQ(CategoryParts(c), (std::vector<int>{expected[c - 1]})) << c;
    EXPECT_EQ(Yard().SelectedEntry[static_cast<size_t>(c)], 1) << c;
  }
  int32_t cat = 0, e = 0;
  EXPECT_FALSE(Yard().FindStockEntry(90, 1, cat, e));
  EXPECT_EQ(Yard().FirstTab, 1);
}

TEST_F(YardCasesTest, APartReplacedInASlotGoesBackToTheStock) {
  OpenYard(3, YB(10) + YB(20) + YB(30));
  Message(Stock({{21, 5}, {22, 6}}));
  // The selected entry of category 1 is part 21 with durability 5. The slot's old part 20 moves to
  // Held, and command 6 sends the ship number, slot, part and durability.
  Yard().PlacePart(1, 10);
  EXPECT_EQ(Yard().HeldFlag, 1);
  EXPECT_EQ(Yard().Held.PartId, 20);
  EXPECT_EQ(Yard().Held.Durability, 30);
  EXPECT_EQ(Commands(), (std::vector<std::string>{YB(6) + YB(7) + YB(10) + YB(21) + YB(5)}));
  // Message 11 is the server's answer. It fills the slot, takes part 21 out of the stock and
  // returns the held part 20 behind 22, as entry 2 with its own durability of 30, not the one of
  // the new part.
  Message(YB(11) + YB(10) + YB(21) + YB(5));
  EXPECT_EQ(Yard().Slots[10].PartId, 21);
  EXPECT_EQ(Yard().Slots[10].Durability, 5);
  EXPECT_EQ(Yard().Slots[10].FitKind, 3);
  EXPECT_EQ(Yard().Slots[10].Usable, 1);
  EXPECT_EQ(Yard().HeldFlag, 0);
  EXPECT_EQ(CategoryParts(1), (std::vector<int>{22, 20}));
  EXPECT_EQ(Yard().Stock[1][2].Durability, 30);
  EXPECT_EQ(Yard().SelectedEntry[1], 2);
  EXPECT_EQ(ShipyardBar->ShownEntry, 2);
  EXPECT_EQ(ShipyardBar->UpArrow->Visible, 1);
  EXPECT_EQ(ShipyardBar->DownArrow->Visible, 1);
}

TEST_F(YardCasesTest, AHeldPartWithoutItsCategoryTakesAnEmptyOneOrIsDropped) {
  OpenYard();
  Message(Stock({{10, 1}, {20, 1}}));
  // Empties category 1 while category 2 still holds part 20. The held part 40 matches neither, so
  // it needs an unused category.
  Yard().RemoveStockEntry(1, 1);
  ShipPartEntry held;
  held.PartId = 40;
  held.Durability = 8;
  held.Name = "part40";
  held.PictureName = "B040";
  held.Present = 1;
  held.Usable = 1;
  Yard().Held = held;
  Yard().HeldFlag = 1;
  Yard().ReturnHeldToStock();
  EXPECT_EQ(Yard().HeldFlag, 0);
  EXPECT_EQ(CategoryParts(1), (std::vector<int>{40})) << "the emptied category takes it";
  EXPECT_EQ(Yard().SelectedEntry[1], 1);
  // All twelve categories in use: the held part is not kept.
  std::string list = YB(6);
  // The ids 11, 21 up to 121 put one part into each of the twelve categories. Part 255 shares its
  // tens with none of them, so no category can take it, and the held flag is cleared all the same.
  for (int t = 1; t <= 12; ++t) list += YB(10 * t + 1) + YB(1);
  Message(list);
  held.PartId = 255;
  Yard().Held = held;
  Yard().HeldFlag = 1;
  Yard().ReturnHeldToStock();
  EXPECT_EQ(Yard().HeldFlag, 0);
  int32_t c = 0, e = 0;
  EXPECT_FALSE(Yard().FindStockEntry(255, 8, c, e));
}

TEST_F(YardCasesTest, ADiscardedSlotPartEmptiesTheSlotAndOnlyTheCaptainIsRefunded) {
  OpenYard(3, YB(9) + YB(40) + YB(30));
  // Set after OpenYard, which makes the own character the captain.
  Yard().CaptainId = 55;
  role.Money = 1000;
  // Message 10 carries the refund, then the slot, part and durability. The slot loses its contents
  // but keeps its fitting kind 4 and stays usable, so another part can be placed there.
  Message(YB(10) + Le32(100) + YB(9) + YB(40) + YB(30));
  EXPECT_EQ(role.Money, 1000u) << "a builder is not refunded";
  EXPECT_EQ(Yard().Slots[9].PartId, 0);
  EXPECT_EQ(Yard().Slots[9].Name, "");
  EXPECT_EQ(Yard().Slots[9].PictureName, "");
  EXPECT_EQ(Yard().Slots[9].Present, 0);
  EXPECT_EQ(Yard().Slots[9].FitKind, 4);
  EXPECT_EQ(Yard().Slots[9].Usable, 1);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"船长已成功丢弃part40"}));
}

TEST_F(YardCasesTest, AMissingSkillIsNamedAfterTheMaterials) {
  // Row 1 is part 20. It now needs one piece of the fixture's material and level 1 in skill 1, and
  // the role has neither at first.
  Yard().PartTable[1].Materials[0] = {kMaterial, 1};
  Yard().PartTable[1].Skills[0] = {1, 1};
  EXPECT_FALSE(Yard().CanMakePart(20));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"wood原料不够"})) << "the first lack only";
  // With the material in the bag the first check passes, and just then does the missing skill come
  // to light.
  ASSERT_EQ(role.AddItem(kMaterial, 0, 200, 0), 1);
  EXPECT_FALSE(Yard().CanMakePart(20));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"伐木技能不足"}));
}

// ---- the scene --------------------------------------------------------------------------

TEST_F(YardCasesTest, PlacesAndTheirHitTest) {
  OpenYard();
  struct Corner {
    Rect r;
    int32_t left, top;
  } corners[] = {
      {Yard().BuilderRects[0], 730, 77}, {Yard().BuilderRects[3], 730, 386}, {Tab(1), 77, 529},
      {Tab(7), 575, 529},                {SlotPlace(1), 143, 96},            {SlotPlace(12), 609, 422},
      {SlotPlace(13), 162, 367},         {SlotPlace(21), 442, 433},
  };
  for (const Corner& c : corners) {
    EXPECT_EQ(c.r.left, c.left);
    EXPECT_EQ(c.r.top, c.top);
    EXPECT_EQ(c.r.right - c.r.left, 60);
    EXPECT_EQ(c.r.bottom - c.r.top, 60);
  }
  const Rect* tabs = Yard().TabRects.data();
  EXPECT_EQ(TMir_BuildShip::HitTest(tabs, 7, 77, 529), 1);
  // The last pixel inside the last tab. Hits are counted from 1 and a miss is -1, so a result must
  // be lowered by one before it is used as an array index.
  EXPECT_EQ(TMir_BuildShip::HitTest(tabs, 7, 575 + 59, 529 + 59), 7);
  EXPECT_EQ(TMir_BuildShip::HitTest(tabs, 7, 575 + 60, 529), -1) << "the right edge is outside";
  EXPECT_EQ(TMir_BuildShip::HitTest(tabs, 6, 580, 530), -1) << "only the first n count";
  Yard().FirstRow2 = 20;
  Yard().FirstRow3 = 30;
  const std::pair<int, int> shown[] = {{1, 1}, {12, 12}, {13, 20}, {17, 24}, {18, 30}, {21, 33}};
  // Places 1 to 12 show their own slots. Places 13 to 17 show FirstRow2 onwards, so 17 gives 20 +
  // 4 = 24; places 18 to 21 show FirstRow3 onwards, so 21 gives 30 + 3 = 33.
  for (const auto& [place, slot] : shown) EXPECT_EQ(Yard().SlotAtPlace(place), slot) << place;
}

TEST_F(YardCasesTest, PressesAndReleasesThatStartOrSendNothing) {
  // Slots 7, 8, 14 and 1 are filled, so a press that starts no drag is refused because of its
  // place and not because the slot is empty.
  OpenYard(6, YB(7) + YB(10) + YB(1) + YB(8) + YB(10) + YB(1) + YB(14) + YB(100) + YB(3) + YB(1) + YB(10) + YB(2));
  ASSERT_EQ(Yard().Slots[1].PartId, 10);
  Message(Stock({{100, 5}}));
  // Places 7 and 8 and the middle row's first place start no drag.
  for (int p : {7, 8, 13}) {
    PressAt(SlotPlace(p));
    EXPECT_EQ(Yard().Drag, 0) << p;
  }
  // Place 13 now shows slot 14, which holds part 100, and the press is still refused.
  Yard().FirstRow2 = 14;
  PressAt(SlotPlace(13));
  EXPECT_EQ(Yard().Drag, 0) << "whatever slot it shows";
  // A slot's part dropped on another slot only ends the drag.
  PressAt(SlotPlace(1));
  // One number holds both sources of a drag: a tab gives its own number, such as 1, and a slot
  // gives 100 plus its number.
  EXPECT_EQ(Yard().Drag, 101);
  // Hull 6 can use slot 3, and it has the same fitting kind as slot 1, so neither of these
  // explains the refusal: parts do not move from slot to slot.
  ReleaseAt(SlotPlace(3));
  EXPECT_EQ(Yard().Drag, 0);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(Yard().Slots[1].PartId, 10);
  // A tab's part released on the cabin's place while the row starts at 13.
  Yard().FirstRow2 = 13;
  PressAt(Tab(1));
  ASSERT_EQ(Yard().Drag, 1);
  // Slot 13 is usable and has fitting kind 6, which part 100 fits. Nothing is sent because a row
  // that starts at 13 shows the cabin at this place.
  ReleaseAt(SlotPlace(13));
  EXPECT_EQ(Yard().Drag, 0);
  EXPECT_TRUE(Commands().empty());
  // Scrolled on, the same place shows slot 15 and takes the part.
  Yard().FirstRow2 = 15;
  PressAt(Tab(1));
  ReleaseAt(SlotPlace(13));
  EXPECT_EQ(Commands(), (std::vector<std::string>{YB(6) + YB(7) + YB(15) + YB(100) + YB(5)}));
  // No answer from the server is fed in here, so the drag is ended by hand before the next press.
  Yard().EndDrag();
  // Released anywhere else the drag ends.
  PressAt(Tab(1));
  Yard().MouseUp(0, 0, 5, 5);
  EXPECT_EQ(Yard().Drag, 0);
  EXPECT_TRUE(Commands().empty());
  // A release by someone who is not the captain is ignored.
  PressAt(Tab(1));
  // The press has to come first, while the own character is still captain. The ignored release
  // leaves the drag as it was, so Drag is still 1.
  Yard().CaptainId = 55;
  ReleaseAt(TMir_BuildShip::DiscardSpot);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(Yard().Drag, 1);
}

TEST_F(YardCasesTest, ASlotTheHullCannotUseTakesNoPart) {
  OpenYard(3);  // slot 2 (fitting kind 1) is not used by hull 3
  Message(Stock({{10, 5}}));
  PressAt(Tab(1));
  ASSERT_EQ(Yard().Drag, 1);
  // Part 10 fits the kind of slot 2, so the refusal comes from the hull alone, and it comes
  // without a notice. The same part is then accepted by slot 1, which this hull uses.
  ReleaseAt(SlotPlace(2));
  EXPECT_EQ(Yard().Drag, 0);
  EXPECT_TRUE(Commands().empty());
  EXPECT_TRUE(Notices().empty());
  PressAt(Tab(1));
  ReleaseAt(SlotPlace(1));
  EXPECT_EQ(Commands(), (std::vector<std::string>{YB(6) + YB(7) + YB(1) + YB(10) + YB(5)}));
}

TEST_F(YardCasesTest, AFreeBuilderPlaceOpensPartMakingOnlyForTheCaptainWithRoom) {
  OpenYard();
  const Rect place = Yard().BuilderRects[1];
  Yard().CaptainId = 55;
  PressAt(place);
  EXPECT_EQ(PartMakingWindow, nullptr);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"你不是船长，无法使用"}));
  Yard().CaptainId = kOwnId;
  // The stock is really empty here, so the notice shows that the press reads the stored StockRoom
  // and does not count again. Code that changes the stock has to keep this field up to date.
  Yard().StockRoom = 0;
  PressAt(place);
  EXPECT_EQ(PartMakingWindow, nullptr);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"仓库已满，无法建造"}));
  Yard().StockRoom = 1;
  PressAt(place);
  ASSERT_NE(PartMakingWindow, nullptr);
  EXPECT_EQ(Yard().Making, 1);
  TMir_DoShipItem* first = PartMakingWindow;
  Yard().OpenPartMaking();
  EXPECT_EQ(PartMakingWindow, first) << "one window at a time";
}

TEST_F(YardCasesTest, APressOnAnotherTabShowsItsEntryAndTheArrows) {
  OpenYard();
  Message(Stock({{20, 1}, {20, 2}, {20, 3}, {40, 1}}));
  // Entry 3 is chosen and both arrows are hidden by hand, so the press on the tab has to bring up
  // the remembered entry and show the arrows itself.
  Yard().SelectedEntry[1] = 3;
  ShipyardBar->UpArrow->SetVisible(false);
  ShipyardBar->DownArrow->SetVisible(false);
  PressAt(Tab(1));
  EXPECT_EQ(Yard().SelectedTab, 1);
  EXPECT_EQ(Yard().Drag, 1);
  EXPECT_EQ(ShipyardBar->ShownEntry, 3);
  EXPECT_EQ(ShipyardBar->UpArrow->Visible, 1);
  EXPECT_EQ(ShipyardBar->DownArrow->Visible, 1);
  // A tab whose category is empty starts nothing.
  Yard().EndDrag();
  // Just two categories are filled, so tab 3 has no part to drag, and the tab selected before
  // stays selected.
  PressAt(Tab(3));
  EXPECT_EQ(Yard().Drag, 0);
  EXPECT_EQ(Yard().SelectedTab, 1);
}

TEST_F(YardCasesTest, APlacedSlotOutOfViewScrollsItsRowAtMostToTheLastStart) {
  // The middle row shows five slots and the lower row four. Slot 20 is out of view, so its row
  // starts at 20. Slot 27 stops at 23, which shows 23 to 27, and slot 42 stops at 39, which shows
  // 39 to 42. Slots 15 and 31 are in view already and move nothing.
  struct Case {
    int slot;
    uint8_t row2, row3;
  } cases[] = {{20, 20, 28}, {27, 23, 28}, {15, 13, 28}, {31, 13, 28}, {38, 13, 38}, {42, 13, 39}};
  for (const Case& c : cases) {
    // Opening the yard again sets the rows back to 13 and 28, so the cases do not depend on each
    // other.
    OpenYard(6);
    Message(YB(11) + YB(c.slot) + YB(100) + YB(5));
    EXPECT_EQ(Yard().FirstRow2, c.row2) << c.slot;
    EXPECT_EQ(Yard().FirstRow3, c.row3) << c.slot;
    EXPECT_EQ(Yard().Slots[static_cast<size_t>(c.slot)].PartId, 100);
  }
}

TEST_F(YardCasesTest, AHiddenShipyardDoesNotTick) {
  // The builder is entered by hand because no yard is opened, which leaves the shipyard hidden.
  // Twenty seconds would otherwise be ample time for the figure to move.
  Yard().Builders[1].PartId = 20;
  Yard().Builders[1].Present = 1;
  FrameNow += 20000;
  Yard().Tick();
  EXPECT_EQ(Yard().Progress[1], 0);
  EXPECT_EQ(Yard().FigureFrame[1], 0);
}

TEST_F(YardCasesTest, BuilderFiguresStepEverySixtyMillisecondsAndWrap) {
  OpenYard();
  Message(YB(7) + Le32(55) + YB(4) + YB(20));
  Yard().Tick();
  // The first frame is read and not assumed to be 0; the expected frames are counted on from it,
  // modulo 8.
  const uint8_t start = Yard().FigureFrame[4];
  FrameNow += 60;
  Yard().Tick();
  EXPECT_EQ(Yard().FigureFrame[4], start) << "not at exactly 60 ms";
  std::vector<int> frames;
  for (int i = 0; i < 8; ++i) {
    FrameNow += 61;
    Yard().Tick();
    frames.push_back(Yard().FigureFrame[4]);
  }
  std::vector<int> expected;
  for (int i = 1; i <= 8; ++i) expected.push_back((start + i) % 8);
  EXPECT_EQ(frames, expected);
  // An empty place does not move.
  EXPECT_EQ(Yard().FigureFrame[1], 0);
  EXPECT_EQ(Yard().Progress[1], 0);
}

// ---- the bar --------------------------------------------------------------------------------

TEST_F(YardCasesTest, TheRowArrowsScrollWithinTheUsableSlots) {
  // Hull 3: the middle row may show up to slot 19, the lower row up to 33.
  OpenYard(3);
  TMir_BuildStock& bar = *ShipyardBar;
  // The steps run in order on the same bar, so each row depends on those before it. Five slots
  // ending at 19 give a last start of 15, and four ending at 33 give 30. Where an arrow is named,
  // the step could not move the row and hides that arrow.
  struct Step {
    void (TMir_BuildStock::*op)();
    uint8_t row2, row3;
    Tgk_Button* hidden;
  } steps[] = {
      {&TMir_BuildStock::Row2Left, 13, 28, bar.Row2LeftArrow},   {&TMir_BuildStock::Row2Right, 14, 28, nullptr},
      {&TMir_BuildStock::Row2Right, 15, 28, nullptr},           {&TMir_BuildStock::Row2Right, 15, 28, bar.Row2RightArrow},
      {&TMir_BuildStock::Row2Left, 14, 28, nullptr},            {&TMir_BuildStock::Row3Left, 14, 28, bar.Row3LeftArrow},
      {&TMir_BuildStock::Row3Right, 14, 29, nullptr},           {&TMir_BuildStock::Row3Right, 14, 30, nullptr},
      {&TMir_BuildStock::Row3Right, 14, 30, bar.Row3RightArrow}, {&TMir_BuildStock::Row3Left, 14, 29, nullptr},
  };
  int n = 0;
  for (const Step& s : steps) {
    (bar.*s.op)();
    EXPECT_EQ(Yard().FirstRow2, s.row2) << n;
    EXPECT_EQ(Yard().FirstRow3, s.row3) << n;
    if (s.hidden != nullptr) { EXPECT_EQ(s.hidden->Visible, 0) << n; }
    ++n;
  }
  EXPECT_EQ(bar.Row2RightArrow->Visible, 1) << "shown again by a step left";
  EXPECT_EQ(bar.Row3RightArrow->Visible, 1);
  // Hull 6 runs the middle row up to 23 and the lower row up to 39.
  OpenYard(6);
  // Twelve presses are more than needed: the middle row stops after six at 19, showing 19 to 23,
  // and the lower one after seven at 35, showing 35 to 38. The arrows stop at the usable slots,
  // while a part placed by message 11 can scroll a row further.
  for (int i = 0; i < 12; ++i) ShipyardBar->Row2Right();
  EXPECT_EQ(Yard().FirstRow2, 19) << "slot 24 is not usable";
  for (int i = 0; i < 12; ++i) ShipyardBar->Row3Right();
  EXPECT_EQ(Yard().FirstRow3, 35) << "slot 39 is not usable";
}

TEST_F(YardCasesTest, TheArrowsRestWhileAPartIsDragged) {
  OpenYard(6);
  Message(Stock({{20, 1}, {20, 2}, {40, 1}, {40, 2}, {40, 3}}));
  Yard().SelectedTab = 1;
  // Set by hand in place of a press. The four steps that follow would each have room to move, so
  // the unchanged values show that the drag holds them back.
  Yard().Drag = 1;
  TMir_BuildStock& bar = *ShipyardBar;
  bar.TabsRight();
  bar.NextPart();
  bar.Row2Right();
  bar.Row3Right();
  EXPECT_EQ(Yard().FirstTab, 1);
  EXPECT_EQ(Yard().SelectedEntry[1], 1);
  EXPECT_EQ(Yard().FirstRow2, 13);
  EXPECT_EQ(Yard().FirstRow3, 28);
  // Undragged, PreviousPart on the first entry hides the up arrow and the
  // tab steps show the selected tab's entry.
  Yard().Drag = 0;
  bar.PreviousPart();
  EXPECT_EQ(bar.UpArrow->Visible, 0);
  EXPECT_EQ(Yard().SelectedEntry[1], 1);
  Yard().SelectedEntry[2] = 3;
  Yard().SelectedEntry[1] = 2;
  // The 9 is a value the tabs cannot produce here, so the 3 must come from the step. After it the
  // run starts at category 2, which puts that category at tab 1, and its selected entry is 3.
  bar.ShownEntry = 9;
  bar.TabsRight();
  EXPECT_EQ(Yard().FirstTab, 2);
  EXPECT_EQ(bar.ShownEntry, 3) << "the category now at the selected tab";
}

TEST_F(YardCasesTest, HoverTextsOfRangesDefencesCapacityAndPower) {
  OpenYard();
  // The defence line takes its word from the supply row names: part 40 stands for row 3 and part
  // 44 for row 7. The array counts from 0, hence the indexes 2 and 6.
  const std::string row3 = SupplyRowNames[2], row7 = SupplyRowNames[6];  // rows 3 and 7
  struct Case {
    int part;
    std::vector<std::string> lines;
  } cases[] = {
      {20, {"part20", "耐久度：4", "射程：长程"}},
      {21, {"part21", "耐久度：4", "射程：中程"}},
      {22, {"part22", "耐久度：4", "射程：中程"}},
      {23, {"part23", "耐久度：4", "射程：短程"}},
      {40, {"part40", "耐久度：4", "防御：" + row3}},
      {44, {"part44", "耐久度：4", "防御：" + row7}},
      {61, {"part61", "耐久度：4", "置入量：30", "影响动力：-2"}},
      {10, {"part10", "耐久度：4"}},
  };
  for (const Case& c : cases) {
    OpenYard();
    Message(Stock({{c.part, 4}}));
    EXPECT_EQ(ShipyardBar->TabTexts(1), c.lines) << c.part;
  }
  // Slots: nothing for an empty one, the same lines for a part.
  OpenYard(3, YB(10) + YB(61) + YB(7));
  EXPECT_TRUE(ShipyardBar->SlotTexts(1).empty());
  EXPECT_EQ(ShipyardBar->SlotTexts(10), (std::vector<std::string>{"part61", "耐久度：7", "置入量：30", "影响动力：-2"}));
  // A slot part missing from the table ends after its durability.
  OpenYard(3, YB(10) + YB(77) + YB(7));
  const auto missing = ShipyardBar->SlotTexts(10);
  // Asserted so that the next line does not read past the end of a shorter list.
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_EQ(missing[1], "耐久度：7");
}

TEST_F(YardCasesTest, TheSelectedTabsHoverTextEndsWithTheShownEntry) {
  OpenYard();
  Message(Stock({{20, 4}, {21, 5}}));
  Yard().SelectedTab = 1;
  ShipyardBar->NextPart();
  ASSERT_EQ(ShipyardBar->ShownEntry, 2);
  // The part's lines, then the number in its own colours below them.
  EXPECT_EQ(ShipyardBar->TabTexts(1), (std::vector<std::string>{"part21", "耐久度：5", "射程：中程"}));
  Surface screen(800, 600);
  Tgk_MenuHandler handler;
  handler.Target = &screen;
  const Rect tab = Yard().TabRects[0];
  handler.MouseX = tab.left + 1;
  handler.MouseY = tab.top + 1;
  std::vector<WidgetTextDraw> drawn;
  // The observer receives the texts as they are drawn and writes into a local vector. It is
  // removed right after Render, before an assertion can leave the test and destroy that vector.
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
  ShipyardBar->Render(handler);
  WidgetTextObserver = nullptr;
  const auto number = std::find_if(drawn.begin(), drawn.end(), [](const WidgetTextDraw& d) { return d.Text == "2"; });
  ASSERT_NE(number, drawn.end());
  EXPECT_EQ(number->X, handler.MouseX + 15);
  // The lines are 20 pixels apart and start 40 above the mouse, so three of them put the number at
  // -40 + 60. A part with more or fewer lines would move it.
  EXPECT_EQ(number->Y, handler.MouseY - 40 + 60) << "after the name, the durability and the range";
  EXPECT_EQ(number->TextColor, 0xFFFF);
  EXPECT_EQ(number->BackColor, 0x0540);
  EXPECT_EQ(number->Width, 24);
}

TEST_F(YardCasesTest, TheFinishButtonRestsWhileAPartIsChosen) {
  OpenYard();
  Yard().OpenPartMaking();
  ASSERT_NE(PartMakingWindow, nullptr);
  // While the part-making window is open the button does nothing. After CloseWindow the same call
  // sends command 7 with the ship number, which is 7 here too.
  ShipyardBar->FinishShip();
  EXPECT_TRUE(Commands().empty());
  PartMakingWindow->CloseWindow();
  ShipyardBar->FinishShip();
  EXPECT_EQ(Commands(), (std::vector<std::string>{YB(7) + YB(7)}));
}

TEST_F(YardCasesTest, TheWhisperTargetMustBeInTheGame) {
  OpenYard();
  // An unknown name gives a notice and leaves the target alone. A known one is reported as a row
  // in the log instead, and switches both channel buttons to 1.
  ShipyardBar->SetTalkTargetByName("ghost");
  EXPECT_EQ(Notices(), (std::vector<std::string>{"ghost 不在游戏中"}));
  EXPECT_NE(control.WhisperTarget, 55);
  ShipyardBar->SetTalkTargetByName("boss");
  EXPECT_EQ(control.WhisperTarget, 55);
  ASSERT_FALSE(log.Rows.empty());
  EXPECT_EQ(log.Rows.back().Text, "交谈对象设为 boss");
  EXPECT_EQ(log.Rows.back().Kind, 3);
  EXPECT_EQ(ShipyardBar->ChannelButton->Channel, 1);
  ASSERT_NE(control.ChannelButton, nullptr);
  EXPECT_EQ(control.ChannelButton->Channel, 1);
}

// ---- the chat channel ------------------------------------------------------------------------

TEST_F(YardCasesTest, TheBarsChannelKeepsTheControlBarInStep) {
  OpenYard(1);
  ASSERT_NE(control.ChannelButton, nullptr);
  ShipyardBar->SetChannel(4);
  EXPECT_EQ(ShipyardBar->ChannelButton->Channel, 4);
  EXPECT_EQ(control.ChannelButton->Channel, 4);
  // The button steps on and takes the control bar's button with it; a
  // hull of kind 1 keeps its lower-row arrows hidden.
  ShipyardBar->Row3LeftArrow->SetVisible(true);
  ShipyardBar->Row3RightArrow->SetVisible(true);
  ShipyardBar->ChannelButton->MouseDown(0, 0, 0);
  EXPECT_EQ(ShipyardBar->ChannelButton->Channel, 5);
  EXPECT_EQ(control.ChannelButton->Channel, 5);
  EXPECT_EQ(ShipyardBar->Row3LeftArrow->Visible, 0);
  EXPECT_EQ(ShipyardBar->Row3RightArrow->Visible, 0);
  // The bar's pop-up stands at (152, 322) and chooses through the bar.
  TMir_ChannelPop* pop = ShipyardBar->ChannelPop;
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->OwnerKind, 1);
  EXPECT_EQ(pop->Left, 152);
  EXPECT_EQ(pop->Top, 322);
  ShipyardBar->Row3LeftArrow->SetVisible(true);
  // The rows start 14 pixels down and are 18 high, so 14 + 36 + 2 lies just inside the third row.
  // Row r chooses channel r - 1, here 2.
  pop->MouseDown(0, pop->Left + 20, pop->Top + 14 + 18 * 2 + 2);  // row 3
  EXPECT_EQ(ShipyardBar->ChannelButton->Channel, 2);
  EXPECT_EQ(control.ChannelButton->Channel, 2);
  EXPECT_EQ(ShipyardBar->Row3LeftArrow->Visible, 0);
}

TEST_F(YardCasesTest, TheShortChannelListIgnoresTheLowerRows) {
  OpenYard();
  TMir_ChannelPop& pop = *ShipyardBar->ChannelPop;
  // Gives a height two pixels inside row r, counted from 1. Row 4, for instance, is at the
  // pop-up's top + 14 + 54 + 2.
  auto rowY = [&](int r) { return pop.Top + 14 + 18 * (r - 1) + 2; };
  Tgk_ManManager men;
  MapCharacters = &men;
  men.AddMan(kOwnId);
  men.OwnCharacter().MapNumber = 9801;
  // The short list depends on both the second server and the own character's map, so both are set
  // before the first press.
  link.OnSecondServer = true;
  ShipyardBar->SetChannel(0);
  for (int r = 4; r <= 8; ++r) {
    pop.MouseDown(0, pop.Left + 20, rowY(r));
    EXPECT_EQ(ShipyardBar->ChannelButton->Channel, 0) << r;
  }
  // Row 3 still works under the same conditions, which shows that the presses before it were
  // ignored because of their rows and not because they missed.
  pop.MouseDown(0, pop.Left + 20, rowY(3));
  EXPECT_EQ(ShipyardBar->ChannelButton->Channel, 2);
  // On the second server's lobby maps every row counts again.
  men.OwnCharacter().MapNumber = 17335;
  pop.MouseDown(0, pop.Left + 20, rowY(6));
  EXPECT_EQ(ShipyardBar->ChannelButton->Channel, 5);
  // Both are put back at the end: the character manager is a local object, and the global must not
  // point at it once the test returns.
  link.OnSecondServer = false;
  MapCharacters = nullptr;
}

// ---- the part-making window -------------------------------------------------------------

TEST_F(YardCasesTest, ThePartMakingWindowHidesTheBarsChatAndGivesItBack) {
  OpenYard(3);
  TMir_BuildStock& bar = *ShipyardBar;
  Yard().OpenPartMaking();
  ASSERT_NE(PartMakingWindow, nullptr);
  EXPECT_EQ(PartMakingWindow->Left, 200);
  EXPECT_EQ(PartMakingWindow->Top, 25);
  // The list type is written out because the widgets have different pointer types, and a plain
  // braced list could not agree on one.
  for (Tgk_GrBasic* w : std::initializer_list<Tgk_GrBasic*>{bar.ChannelButton, bar.ChatInput, bar.Row2RightArrow,
                                                            bar.Row3RightArrow}) {
    EXPECT_EQ(w->Visible, 0);
  }
  PartMakingWindow->CloseWindow();
  EXPECT_EQ(PartMakingWindow, nullptr);
  EXPECT_EQ(Yard().Making, 0);
  for (Tgk_GrBasic* w : std::initializer_list<Tgk_GrBasic*>{bar.ChannelButton, bar.ChatInput, bar.Row2RightArrow,
                                                            bar.Row3RightArrow}) {
    EXPECT_EQ(w->Visible, 1);
  }
  // A hull of kind 1 gets its lower-row left arrow hidden on closing.
  OpenYard(1);
  ShipyardBar->Row3LeftArrow->SetVisible(true);
  Yard().OpenPartMaking();
  ASSERT_NE(PartMakingWindow, nullptr);
  PartMakingWindow->CloseWindow();
  EXPECT_EQ(ShipyardBar->Row3LeftArrow->Visible, 0);
}

TEST_F(YardCasesTest, APressOnARowSelectsThePartOfThatRowOnThePage) {
  OpenYard();
  Yard().PartTable.clear();
  // Twenty parts need more than one page. Their names run from "part1" to "part20", so the width
  // that can be clicked differs between rows.
  for (int i = 1; i <= 20; ++i) Yard().PartTable.push_back(Part(static_cast<uint8_t>(i), 1));
  Yard().OpenPartMaking();
  ASSERT_NE(PartMakingWindow, nullptr);
  TMir_DoShipItem& w = *PartMakingWindow;
  EXPECT_EQ(w.LastIndex, 19);
  EXPECT_EQ(w.Selected, -1);
  const int32_t left = w.Left, top = w.Top;
  // "part2" is 5 bytes wide: 40 pixels.
  w.MouseDown(0, left + 55 + 39, top + 80 + 22 + 15);
  EXPECT_EQ(w.Selected, 1);
  w.MouseDown(0, left + 55 + 40, top + 80 + 22 + 1);
  EXPECT_EQ(w.Selected, 1) << "past the drawn text";
  w.MouseDown(0, left + 10, top + 10);
  EXPECT_EQ(w.Selected, 1) << "a press outside every row changes nothing";
  w.NextPage();
  w.MouseDown(0, left + 55 + 1, top + 80 + 1);
  // The second page starts at index 13, so a page holds thirteen parts and the first row is index
  // 13 + 0.
  EXPECT_EQ(w.Selected, 13);
  // The eighth row would be index 13 + 7 = 20, one past LastIndex, so the old selection stays.
  w.MouseDown(0, left + 55 + 1, top + 80 + 22 * 7 + 1);
  EXPECT_EQ(w.Selected, 13) << "no part below the last index";
}

TEST_F(YardCasesTest, MakingNeedsASelectionAndTheSkills) {
  OpenYard();
  Yard().PartTable = {Part(20, 3)};
  Yard().PartTable[0].Skills[0] = {1, 1};
  Yard().OpenPartMaking();
  ASSERT_NE(PartMakingWindow, nullptr);
  PartMakingWindow->MakeMyself();
  PartMakingWindow->Hire();
  EXPECT_TRUE(Commands().empty());
  EXPECT_TRUE(Notices().empty()) << "without a selection nothing happens";
  PartMakingWindow->Selected = 0;
  // The checks that part making needs run before anything is sent. A missing skill gives its
  // notice and leaves the window open for another choice.
  PartMakingWindow->MakeMyself();
  EXPECT_EQ(Notices(), (std::vector<std::string>{"伐木技能不足"}));
  EXPECT_TRUE(Commands().empty());
  EXPECT_NE(PartMakingWindow, nullptr);
}

TEST_F(YardCasesTest, HiringAsksTheWageAndSendsItForAKnownPlayer) {
  OpenYard();
  Yard().PartTable = {Part(20, 3)};
  struct Case {
    const char* name;
    bool ok;
    int32_t wage;
    std::vector<std::string> sent;
    bool closed;
  } cases[] = {
      {"boss", true, 300, {YB(2) + Le32(55) + YB(7) + YB(20) + Le32(300)}, true},
      {"boss", false, -1, {}, true},
      {"gone", true, 300, {}, false},
  };
  for (const Case& c : cases) {
    // The first two cases close the window, so it is opened again when missing. The third leaves
    // it open.
    if (PartMakingWindow == nullptr) Yard().OpenPartMaking();
    ASSERT_NE(PartMakingWindow, nullptr);
    PartMakingWindow->Selected = 0;
    PartMakingWindow->HireNameChosen(true, c.name);
    EXPECT_EQ(PartMakingWindow->HireName, c.name);
    EXPECT_EQ(prompt.Prompt, std::string("请输入你愿意付给") + c.name + "多少薪水？");
    // Called directly, in place of the prompt's answer. A known player and OK send command 2 with
    // the player, ship number, part and wage; cancelling sends nothing; both close the window. The
    // unknown "gone" sends nothing and keeps it open.
    PartMakingWindow->WageEntered(c.ok, c.wage);
    EXPECT_EQ(Commands(), c.sent) << c.name << " " << c.wage;
    EXPECT_EQ(PartMakingWindow == nullptr, c.closed) << c.name << " " << c.wage;
  }
}

TEST_F(YardCasesTest, HiringOffersTheNamesOfThePlayersNear) {
  OpenYard();
  Yard().PartTable = {Part(20, 3)};
  Tgk_ManManager men;
  MapCharacters = &men;
  men.AddMan(kOwnId);
  men.OwnCharacter().SetPosition(1000, 1000);
  men.AddMan(55);
  men.GetByIndex(1)->SetPosition(1400, 1300);  // within 500 across and 400 up and down
  AddPlayer(56, "far");
  men.AddMan(56);
  // Exactly above or below the own character, but 401 away and so one past the limit of 400. The
  // name is in the roster, so its absence from the list is due to distance.
  men.GetByIndex(2)->SetPosition(1000, 1401);
  Yard().OpenPartMaking();
  ASSERT_NE(PartMakingWindow, nullptr);
  PartMakingWindow->Selected = 0;
  PartMakingWindow->Hire();
  EXPECT_TRUE(Notices().empty());
  ASSERT_NE(LookupPrompt, nullptr);
  EXPECT_EQ(LookupPrompt->ListKind, 3);
  EXPECT_NE(std::find(LookupPrompt->LookupList.begin(), LookupPrompt->LookupList.end(), "boss"),
            LookupPrompt->LookupList.end())
      << "the known players near are offered";
  EXPECT_EQ(std::find(LookupPrompt->LookupList.begin(), LookupPrompt->LookupList.end(), "far"),
            LookupPrompt->LookupList.end());
  EXPECT_EQ(LookupPrompt->Prompt, "请选择要帮你做「part20」物件的人？");
  TMir_TextInputForm* first = LookupPrompt;
  PartMakingWindow->Hire();
  EXPECT_EQ(LookupPrompt, first) << "an open prompt is not made twice";
  ASSERT_TRUE(LookupPrompt->TextCallback);
  // Answers the prompt through its callback, as an OK with a name would, and this leads on to the
  // wage question in the shared prompt.
  LookupPrompt->TextCallback(LookupPrompt->TextContext, true, "boss");
  EXPECT_EQ(prompt.Prompt, "请输入你愿意付给boss多少薪水？");
  TMir_TextInputForm* open = LookupPrompt;
  // The global is cleared before the form is deleted, so it does not point at a freed form at any
  // moment.
  LookupPrompt = nullptr;
  delete open;
  MapCharacters = nullptr;
}

// ---- the facilities ---------------------------------------------------------------------

TEST_F(YardCasesTest, FacilitiesStepTheirFramesEveryQuarterSecondAndWrap) {
  Tqel_SeaZoneEqu f;
  f.SetKind(30);
  // The clock starts at the current time, so the first wait is exactly 250 ms and the strict limit
  // can be checked.
  f.FrameClock = FrameNow;
  FrameNow += 250;
  f.Animate();
  EXPECT_EQ(f.Frame, 0) << "not at exactly 250 ms";
  std::vector<int> frames;
  for (int i = 0; i < 8; ++i) {
    FrameNow += 251;
    f.Animate();
    frames.push_back(f.Frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
  // A step sets the clock to the current time and does not add 250 to it, so the milliseconds
  // beyond the limit are not carried over to the next step.
  EXPECT_EQ(f.FrameClock, FrameNow);
}

TEST_F(YardCasesTest, OnlyAnAfloatOrdinaryShipEntersAFort) {
  struct Case {
    uint8_t shipKind;
    uint8_t facilityKind;
    bool sends;
  } cases[] = {{3, 30, true}, {8, 30, false}, {7, 30, true}, {3, 40, false}, {3, 20, false}};
  for (const Case& c : cases) {
    // The ships are made anew for each case, so the own ship of the case before, and its pending
    // fort, cannot affect this one.
    delete SeaShips;
    SeaShips = new TMir_BoatManager();
    TMir_Boat& own = OwnShip(c.shipKind);
    Tqel_SeaZoneEqu f;
    f.SetKind(c.facilityKind);
    f.Number = 6;
    f.Click();
    // Kept in a variable because reading the sent messages empties the list.
    const auto sent = Sent();
    EXPECT_EQ(sent.size(), c.sends ? 1u : 0u) << int{c.shipKind} << " " << int{c.facilityKind};
    // The fort's number is remembered on the ship just when the request went out; otherwise the
    // field stays 0.
    EXPECT_EQ(own.PendingFort, c.sends ? 6 : 0);
  }
}

TEST_F(YardCasesTest, FortAndSideRecordsTouchOnlyShipsOnTheMap) {
  TMir_Boat& own = OwnShip();
  // The records are a ship id and a flag: 1 sets the ship inside a fort and 2 takes it out. Ship
  // 999 is not on the map, and its record is passed over without harm to the others.
  SeaShips->SetShipsInFort(Le32(kOwnId) + YB(1) + Le32(999) + YB(1));
  EXPECT_EQ(own.InFort, 1);
  SeaShips->SetShipsInFort(Le32(kOwnId) + YB(3));
  EXPECT_EQ(own.InFort, 1) << "other flags change nothing";
  SeaShips->SetShipsInFort(Le32(kOwnId) + YB(2));
  EXPECT_EQ(own.InFort, 0);
  SeaShips->SetShipSides(Le32(999) + YB(2));
  EXPECT_EQ(own.Side, 0);
}

TEST_F(YardCasesTest, HitNumberDigitsStopAtTheLastStep) {
  TZEL_HitNumJump n;
  n.Start(56, 0, 0);
  EXPECT_EQ(n.DigitCount, 2);
  EXPECT_EQ(n.Digits[1].Step, 1);
  // The digits are stored from the last to the first, so index 1 of 56 is the 5. Its picture is
  // the sixth of a column that starts at 30 with 15 pixels a digit, here 105 to 120.
  EXPECT_EQ(n.Digits[1].Source, (Rect{0, 30 + 15 * 5, 15, 45 + 15 * 5}));
  // Thirty updates are more than the digits have steps, so both reach 21 and stay there, although
  // the second started one step ahead.
  for (int frame = 0; frame < 30; ++frame) {
    n.Update();
    FrameNow += 20;
  }
  EXPECT_EQ(n.Digits[0].Step, 21);
  EXPECT_EQ(n.Digits[1].Step, 21);
  // A new start lays the digits out afresh.
  n.Start(7, 100, 0);
  EXPECT_EQ(n.DigitCount, 1);
  EXPECT_EQ(n.Digits[0].Step, 0);
  EXPECT_EQ(n.Digits[0].X, 160);
  EXPECT_EQ(n.StartTick, 0u);
}

}  // namespace
