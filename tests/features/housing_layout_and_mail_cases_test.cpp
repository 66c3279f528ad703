// Headquarters building limits and walls, and the mail archive's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "building_files.h"
#include "features/housing/building/altar_file.h"
#include "features/housing/building/building_groups.h"
#include "features/housing/building/store_windows.h"
#include "ui/form_closing.h"
#include "features/housing/building/work_windows.h"
#include "features/housing/mail/mail_archive.h"
#include "features/housing/tev_work.h"
#include "features/dov_kdraw.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/npc_modules.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/trade/vrn_playertradehandle.h"
#include "battle/bx_fight.h"
#include "ui/gk_cursor.h"
#include "world/ground/tev_draw.h"
#include "features/housing/trade/vrn_bodygaurdhandle.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_talkform.h"
#include "windows/named_windows.h"
#include "features/housing/mail/mail_pick_lists.h"
#include "features/housing/mail/tev_mail.h"
#include "stage/gk_gameset.h"
#include "ui/tev_editor.h"
#include "ui/tev_memo.h"
#include "features/housing/tev_kbuildingnpc.h"
#include "features/housing/tev_kdraw.h"
#include "res/gk_file.h"
#include "stage/service_message_fixture.h"
#include "ui/b_combobox.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Gives every headquarters test its own TTev_KDraw with the headquarters templates loaded, and
// points the globals HqLayout and HqWork at objects the fixture owns. The code under test reaches
// both through those globals, so a test works with a layout nobody else has touched. Tests call
// Enter before they place or read anything, because the group table, the limits and the rectangles
// depend on the map.
class HqBuildCases : public ServiceMessageTest {
 protected:
  HqBuildCases() {
    saved = HqLayout;
    layout = std::make_unique<TTev_KDraw>();
    // EXPECT is used because ASSERT returns from the enclosing function, which a constructor does
    // not allow. A failed load is therefore reported and the test body still runs.
    EXPECT_TRUE(databuilder::LoadHqTemplates(layout->Templates));
    HqLayout = layout.get();
    HqWork = &work;
  }
  // The globals are reset before the layout is destroyed, so HqLayout does not point at freed
  // memory in between. The work form is a plain member and goes after this body, when HqWork no
  // longer refers to it.
  ~HqBuildCases() override {
    HqWork = nullptr;
    HqLayout = saved;
    layout.reset();
  }
  // Sets the map in both places that matter, the character's own map number and the layout, and
  // then empties the edit table. Table and EditCount are cleared together, since a count left over
  // from an earlier round would no longer match the empty entries. Tests call this once per case
  // to get a clean start within one fixture.
  void Enter(int32_t map) {
    Own().MapNumber = map;
    layout->SetupHqMap(map);
    std::fill(HqObjects->EditTable.begin(), HqObjects->EditTable.end(), PlacedObject{});
    HqObjects->EditCount = 0;
  }
  // Sets the number of pieces that may still be placed for the group starting at this key. It
  // searches the table of the current map, so Enter has to come first; a key that starts no group
  // there changes nothing and gives no error.
  void Stock(int32_t groupStart, int16_t count) {
    for (TemplateGroup& g : layout->MapGroups()) {
      if (g.FirstKey == groupStart) g.Available = count;
    }
  }
  // Supplies the group name for an expected notice. An unknown key yields "?", which makes the
  // comparison fail visibly instead of matching an empty name.
  std::string AltarName(int32_t firstKey) const {
    for (const TemplateGroup& g : layout->AltarGroups) {
      if (g.FirstKey == firstKey) return g.Name;
    }
    return "?";
  }
  // Walks the whole table and not just the first EditCount entries, so the result holds when there
  // are gaps and does not depend on the counter being right.
  int32_t CountKey(int32_t key) const {
    int32_t n = 0;
    for (const PlacedObject& o : HqObjects->EditTable) n += o.Key == key ? 1 : 0;
    return n;
  }

  std::unique_ptr<TTev_KDraw> layout;
  TTev_KDraw* saved = nullptr;
  TTev_ZoneWorkForm work;
};

// Maps share limits in pairs here: 9608 and 9612 give 150, 9609 and 9613 give 151, 9610 and 9611
// give 146. The outer map 9601 and the inner map 9701 have no altar limit and give 0.
TEST_F(HqBuildCases, AltarAnchorLimitsByMap) {
  const struct {
    int32_t map, limit;
  } cases[] = {{9606, 148}, {9607, 152}, {9608, 150}, {9612, 150}, {9609, 151},
               {9613, 151}, {9610, 146}, {9611, 146}, {9601, 0},   {9701, 0}};
  for (const auto& c : cases) EXPECT_EQ(TTev_KDraw::AltarLimitA(c.map), c.limit) << c.map;
}

// The floor rectangle is at least as wide as the one for placing: on 9601 it runs from 20 to 93 in
// the first coordinate, while pieces may stand from 21 to 86. On 9701 just the right edge differs,
// 79 against 77.
TEST_F(HqBuildCases, RectanglesBySetUpMap) {
  const struct {
    int32_t map;
    CellRect place, floor;
  } cases[] = {{9601, {21, 45, 86, 84}, {20, 45, 93, 84}},
               {9605, {21, 45, 86, 84}, {20, 45, 93, 84}},
               {9701, {62, 60, 77, 81}, {62, 60, 79, 81}}};
  for (const auto& c : cases) {
    Enter(c.map);
    const CellRect& p = layout->PlaceRect;
    const CellRect& f = layout->FloorRect;
    // The four sides are packed into arrays so that one comparison covers them and a failure
    // prints all the values together.
    EXPECT_EQ((std::array<int32_t, 4>{p.Left, p.Top, p.Right, p.Bottom}),
              (std::array<int32_t, 4>{c.place.Left, c.place.Top, c.place.Right, c.place.Bottom}))
        << c.map;
    EXPECT_EQ((std::array<int32_t, 4>{f.Left, f.Top, f.Right, f.Bottom}),
              (std::array<int32_t, 4>{c.floor.Left, c.floor.Top, c.floor.Right, c.floor.Bottom}))
        << c.map;
  }
}

// The altar groups' limits not met elsewhere: the gate (78), and
// groups 98/99 count their twin keys 155/156.
TEST_F(HqBuildCases, AltarGroupLimitsCountTwinKeysAndNameTheirGroup) {
  // The filler is the key that uses up the limit beforehand. For key 98, 49 pieces of 155 are put
  // in, one 98 makes it 50, and the next 98 is refused under the name of group 98. CountKey(98) is
  // then 1, whereas for key 78, its own filler, it is 50.
  const struct {
    int32_t key, filler, limit, nameKey;
  } cases[] = {{78, 78, 50, 78}, {98, 155, 50, 98}, {99, 156, 80, 99},
               {101, 101, 20, 101}, {102, 102, 20, 102}, {104, 104, 15, 104}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Enter(9606);
    // The fillers go straight into the edit table, all on the same cell, because their number is
    // what counts here and not their position.
    for (int32_t i = 0; i < c.limit - 1; ++i) HqObjects->AddToEdit(c.filler, 1, 1, 1, 1, 1);
    // Five pieces are more than the two attempts below need, so a refusal comes from the limit and
    // not from an empty stock.
    Stock(layout->GroupStartOf(c.key), 5);
    layout->SelectTemplate(c.key);
    ASSERT_EQ(layout->CurrentTemplate, c.key);
    layout->PlaceAt(100, 87);
    ASSERT_EQ(CountKey(c.key), c.key == c.filler ? c.limit : 1) << "the last one below the limit";
    layout->SelectTemplate(c.key);
    layout->PlaceAt(101, 87);
    EXPECT_EQ(LastNotice(), AltarName(c.nameKey) + "布置数量已达上限");
    EXPECT_EQ(CountKey(c.key), c.key == c.filler ? c.limit : 1);
  }
}

// Boxes and guardian statues cannot be deleted in the builder; others can.
TEST_F(HqBuildCases, DeleteSkipsBoxesAndGuardians) {
  // Each key is added on its own to a freshly emptied table, so the count after DeleteAt is 1 if
  // the piece was kept and 0 if it was removed.
  const struct {
    int32_t key;
    bool stays;
  } cases[] = {{72, true}, {74, true}, {80, true}, {93, true}, {95, true}, {97, true},
               {160, true}, {162, true}, {75, false}, {79, false}, {44, false}};
  for (const auto& c : cases) {
    Enter(9701);
    ASSERT_GE(HqObjects->AddToEdit(c.key, 70, 70, 1, 1, 1), 0);
    layout->DeleteAt(70, 70);
    EXPECT_EQ(CountKey(c.key), c.stays ? 1 : 0) << c.key;
  }
}

// A wall cell is stored per class, the third argument of WallAt, and joining looks at neighbours
// in the same class. With the right neighbour present, cell (40, 60) yields two pictures: its own
// picture 3 at the base and picture 10 raised by 160.
TEST_F(HqBuildCases, WallWithOnlyTheRightNeighbourDrawsItselfAndItsRaisedPicture) {
  Enter(9601);
  layout->ClearDrawTables();
  layout->WallAt(40, 60, 1) = {3, 0};
  layout->WallAt(41, 60, 1) = {2, 1};
  std::array<TTev_KDraw::WallDraw, 2> out{};
  ASSERT_EQ(layout->WallPictures(40, 60, 1, 3, out), 2);
  EXPECT_EQ(out[0].Picture, 3);
  EXPECT_EQ(out[0].Raise, 0);
  EXPECT_EQ(out[1].Picture, 10);
  EXPECT_EQ(out[1].Raise, 160);
  // A neighbour of another class does not join.
  layout->WallAt(41, 60, 1) = {};
  layout->WallAt(41, 60, 2) = {2, 1};
  ASSERT_EQ(layout->WallPictures(40, 60, 1, 3, out), 1);
  EXPECT_EQ(out[0].Picture, 7);
}

using Triples = std::vector<std::array<int32_t, 3>>;

// Reduces a layout to key and anchors so it can be compared with a short list. Entries with key 0
// are empty and are skipped, so gaps do not show, but the order of the remaining objects does
// matter.
Triples KeysOf(const TTev_KBuildingNPC::Layout& t) {
  Triples out;
  for (const PlacedObject& o : t) {
    if (o.Key != 0) out.push_back({o.Key, o.AnchorA, o.AnchorB});
  }
  return out;
}

// Builds the posts (key 42) along a fixed first coordinate, every 5 cells with both ends included.
// Row(90, 45, 80) gives 45, 50 and so on up to 80, which is 8 posts.
Triples Row(int32_t a, int32_t firstB, int32_t lastB) {
  Triples out;
  for (int32_t b = firstB; b <= lastB; b += 5) out.push_back({42, a, b});
  return out;
}

// Takes the first list by value, so it can be extended without changing the caller's copy. The
// second list goes behind it, since the expected order is part of the comparison.
Triples Join(Triples a, const Triples& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An empty stored layout on each map gets the map's row of posts (even
// slots outside a battle) and then its own structures, in the given order.
TEST_F(HqBuildCases, FixedObjectsByMapAfterAnEmptyLayout) {
  // These lists come after the map's own guardian in the rows for 9613 and 9611. The 9613 row thus
  // expects 5 posts, key 162 and these 6 structures, 12 objects in all.
  const Triples structures9609tail{{137, 143, 118}, {138, 130, 117}, {139, 111, 117}, {140, 92, 117},
                                   {141, 86, 107},  {142, 86, 97}};
  const Triples structures9610tail{{144, 150, 118}, {145, 140, 118}, {147, 129, 117}, {148, 99, 118},
                                   {149, 92, 117},  {150, 76, 118},  {151, 88, 100},  {152, 114, 119},
                                   {154, 84, 108}};
  // In these rows the slot is twice the map's distance from 9600: 9605 uses slot 10 and 9613 uses
  // slot 26.
  const struct {
    int32_t map, slot;
    Triples want;
  } cases[] = {
      {9605, 10, Join(Row(90, 45, 80), {{96, 32, 64}})},
      {9607, 14,
       Join(Row(152, 96, 116),
            {{127, 82, 101}, {153, 83, 104}, {94, 83, 101}, {128, 146, 121}, {129, 128, 122}, {130, 107, 121},
             {131, 86, 121}})},
      {9611, 22, Join(Join(Row(146, 96, 116), {{160, 83, 101}}), structures9610tail)},
      {9612, 24,
       Join(Row(150, 92, 122), {{161, 88, 106}, {133, 117, 125}, {134, 104, 128}, {135, 161, 128}, {136, 84, 123}})},
      {9613, 26, Join(Join(Row(151, 93, 113), {{162, 83, 101}}), structures9609tail)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    Enter(c.map);
    // A layout message with nothing after its subcode stands for an empty stored layout. What
    // appears in the slots afterwards was therefore added by the client itself.
    ASSERT_TRUE(Send(180, Bt(8)));
    EXPECT_EQ(KeysOf(HqObjects->HqSlots[static_cast<size_t>(c.slot)]), c.want);
    // The same objects must also be in slot 0, the loaded layout, and the stored slot's counter
    // must include the added ones: for 9605 that is 8 posts and one structure, so 9.
    EXPECT_EQ(KeysOf(HqObjects->HqSlots[0]), c.want);
    EXPECT_EQ(HqObjects->HqCounts[static_cast<size_t>(c.slot)], static_cast<int32_t>(c.want.size()));
  }
}

// The guardians stand on fixed squares in slot 0; the stored slot keeps the
// template's extents.
TEST_F(HqBuildCases, GuardianExtentsInTheLoadedLayout) {
  const struct {
    int32_t map, slot, key, extentA, extentB;
  } cases[] = {{9602, 4, 94, 1, 1}, {9603, 6, 95, 3, 2}, {9604, 8, 97, 3, 2}, {9605, 10, 96, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    Enter(c.map);
    ASSERT_TRUE(Send(180, Bt(8)));
    const TTev_KBuildingNPC::Layout& loaded = HqObjects->HqSlots[0];
    const TTev_KBuildingNPC::Layout& stored = HqObjects->HqSlots[static_cast<size_t>(c.slot)];
    // The guardian is looked up by key in slot 0, and its position is then used as the index into
    // the stored slot. This also checks that both layouts hold it in the same entry. The ASSERT
    // below keeps a failed search from being dereferenced.
    const auto at = std::find_if(loaded.begin(), loaded.end(), [&](const PlacedObject& o) { return o.Key == c.key; });
    ASSERT_NE(at, loaded.end());
    EXPECT_EQ(at->ExtentA, c.extentA);
    EXPECT_EQ(at->ExtentB, c.extentB);
    const PlacedObject& own = stored[static_cast<size_t>(at - loaded.begin())];
    EXPECT_EQ(own.Key, c.key);
    EXPECT_EQ(own.ItemId, TTev_KBuildingNPC::ItemIdOfKey(c.key));
  }
}

// Of the six pieces put in, 105, 42 and 154 are left out of the message, while 155, 104 and 99 go
// out in table order. Each takes three bytes, key and both anchors, directly after the map number,
// with no count in front.
TEST_F(HqBuildCases, AltarLayoutsLeaveOutThePostsAndTheMapStructures) {
  Enter(9606);
  for (const auto& t : Triples{{105, 80, 80}, {155, 81, 80}, {104, 82, 80}, {42, 91, 80}, {154, 83, 80}, {99, 84, 80}}) {
    HqObjects->AddToEdit(t[0], t[1], t[2], 1, 1, 1);
  }
  // Throws away anything queued so far, so that the single message expected below must come from
  // SendHqLayout.
  Drain();
  SendHqLayout();
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bt(147) + Bt(5) + W(9606) + Bt(155) + Bt(81) + Bt(80) + Bt(104) + Bt(82) + Bt(80) + Bt(99) +
                         Bt(84) + Bt(80));
}

// ---- store windows ----------------------------------------------------------

class StoreWindowCases : public HqBuildCases {
 protected:
  // A derived destructor runs before that of its base, so the store windows are freed while
  // HqLayout and HqWork are still set.
  ~StoreWindowCases() override { FreeHeldForms(HomeStore, HqStore); }
  // Fills up with spaces on the right, counting bytes and not characters. The size check matters
  // because n - s.size() is unsigned and would wrap to a huge number for a longer string; such a
  // string comes back unchanged.
  static std::string Pad(const std::string& s, size_t n) { return s + std::string(s.size() < n ? n - s.size() : 0, ' '); }
  // One record of a headquarters store message takes five bytes: the key as a byte, then two
  // words. The home store's records, written out in the tests, have the key and a single word.
  static std::string HqRecord(int key, uint16_t count, uint16_t used) { return Bt(key) + W(count) + W(used); }
};

TEST_F(StoreWindowCases, HomeStoreLinesAndPages) {
  Own().MapNumber = 23005;
  // The one record, key 5 with 3 pieces, becomes one text line of fixed columns, 20 bytes for the
  // name and 14 for each number. Both number columns show 3.
  ASSERT_TRUE(Send(187, Bt(4) + W(23005) + Bt(5) + W(3)));
  ASSERT_NE(HomeStore, nullptr);
  ASSERT_EQ(HomeStore->List->Lines.size(), 1u);
  EXPECT_EQ(HomeStore->List->Lines[0], Pad("小型木柜", 20) + Pad("3", 14) + Pad("3", 14));
  // Up on the first page stays there; down has no end; each clears the
  // selected line.
  const struct {
    bool down;
    int32_t page;
  } steps[] = {{false, 0}, {true, 1}, {true, 2}, {false, 1}};
  for (const auto& c : steps) {
    // A line is selected again before each step, so the -1 afterwards proves that this very call
    // cleared it, including the PageUp that stays on page 0.
    HomeStore->List->Selected = 3;
    if (c.down) {
      HomeStore->PageDown();
    } else {
      HomeStore->PageUp();
    }
    EXPECT_EQ(HomeStore->Page, c.page);
    EXPECT_EQ(HomeStore->List->Selected, -1);
  }
}

// Thirteen keys are sent and nine are hidden on an altar map. The four that remain, 80, 91, 77 and
// 1, keep the order in which they arrived.
TEST_F(StoreWindowCases, AltarStoresLeaveOutTheirHiddenKeys) {
  Own().MapNumber = 9606;
  std::string records;
  for (int key : {2, 12, 13, 42, 75, 76, 79, 81, 90, 80, 91, 77, 1}) records += HqRecord(key, 1, 0);
  // Four filler bytes stand between the map number and the first record. They are built with an
  // explicit length, because a string literal would end at its first zero byte.
  ASSERT_TRUE(Send(180, Bt(7) + W(9606) + std::string(4, '\0') + records));
  ASSERT_NE(HqStore, nullptr);
  std::vector<int32_t> keys;
  for (const StoreEntry& e : HqStore->Entries) {
    if (e.Key != 0) keys.push_back(e.Key);
  }
  EXPECT_EQ(keys, (std::vector<int32_t>{80, 91, 77, 1}));
}

// While the window is open a further store message only redraws it: its
// records are not read.
TEST_F(StoreWindowCases, AnOpenHeadquartersStoreKeepsItsEntries) {
  Own().MapNumber = 9701;
  ASSERT_TRUE(Send(180, Bt(7) + W(9701) + std::string(4, '\0') + HqRecord(42, 1, 0)));
  ASSERT_NE(HqStore, nullptr);
  // The second message carries a different key and count, so both ways of reading it would show:
  // key 75 in entry 0 if it replaced the list, or in entry 1 if it was appended.
  ASSERT_TRUE(Send(180, Bt(7) + W(9701) + std::string(4, '\0') + HqRecord(75, 2, 0)));
  EXPECT_EQ(HqStore->Entries[0].Key, 42);
  EXPECT_EQ(HqStore->Entries[1].Key, 0);
}

// The last record has a key of its own. With 72 records sent, a last entry of 42 means that the
// table was filled and record 72, key 44, was dropped; a longer table would end in 44 or in an
// empty entry. The home store is checked in the same way with 78 records.
TEST_F(StoreWindowCases, StoresDropRecordsBeyondTheirEntries) {
  Own().MapNumber = 9701;
  std::string records;
  for (int i = 0; i < 72; ++i) records += HqRecord(i == 71 ? 44 : 42, 1, 0);
  ASSERT_TRUE(Send(180, Bt(7) + W(9701) + std::string(4, '\0') + records));
  ASSERT_NE(HqStore, nullptr);
  EXPECT_EQ(HqStore->Entries.back().Key, 42);
  Own().MapNumber = 23005;
  records.clear();
  for (int i = 0; i < 78; ++i) records += Bt(i == 77 ? 7 : 5) + W(1);
  ASSERT_TRUE(Send(187, Bt(4) + W(23005) + records));
  ASSERT_NE(HomeStore, nullptr);
  EXPECT_EQ(HomeStore->Entries.back().Key, 5);
}

// ---- the altar layouts -------------------------------------------------------

class AltarLoadCases : public HqBuildCases {
 protected:
  AltarLoadCases() {
    HqWork = nullptr;  // the start message makes the window of the map
    // DataDir is pointed at a temporary folder for the length of the test, so altar files are
    // written and read there and tests do not see each other's files.
    savedDataDir = DataDir;
    DataDir = dir.path().string() + "/";
    fs::create_directories(dir.path() / "prlfile");
  }
  // The windows are freed first, and ApplyDeferred then carries out what the handler had postponed
  // while the layout still exists. DataDir is put back before the temporary folder, a member, is
  // removed.
  ~AltarLoadCases() override {
    FreeHeldForms(HqWork);
    TB_ChooseForm::Close();
    handler.ApplyDeferred();
    DataDir = savedDataDir;
  }
  TempDir dir;
  std::string savedDataDir;
};

// A loaded altar layout goes into the edit table entry by entry, without
// the placing rules, and is then sent as it stands.
TEST_F(AltarLoadCases, LoadingPutsObjectJIntoEntryJAndSendsIt) {
  // The first index of Slot is the map's distance from 9606, so 9610 is 4; the second is the
  // number later given to AltarSelect. The entries 2, 5 and 9 leave gaps on purpose, to show that
  // positions are kept.
  AltarFile file;
  file.Slot(4, 3)[2] = {98, 100, 87};
  file.Slot(4, 3)[5] = {98, 200, 87};  // beyond the map's anchor limit
  file.Slot(4, 3)[9] = {7, 100, 88};   // no group of the altar maps
  ASSERT_TRUE(file.Save());
  Enter(9610);
  ASSERT_TRUE(Send(180, Bt(5) + Bt(1) + Bt(98) + W(5)));
  ASSERT_NE(HqWork, nullptr);
  TTev_ZoneWorkForm& w = *HqWork;
  // Emptied after the window has opened, so that any object found later was put there by loading.
  std::fill(HqObjects->EditTable.begin(), HqObjects->EditTable.end(), PlacedObject{});
  // On an altar map this button switches the window to loading a layout, whatever its name
  // suggests. The slot has to be selected before AltarApply, which does the loading and the
  // sending.
  w.MoveButton->OnClick();
  ASSERT_EQ(w.Mode, WorkAltarLoad);
  w.AltarSelect(3);
  Drain();
  w.AltarApply();
  EXPECT_EQ(HqObjects->EditTable[2].Key, 98);
  EXPECT_EQ(HqObjects->EditTable[5].Key, 98);
  EXPECT_EQ(HqObjects->EditTable[5].AnchorA, 200);
  EXPECT_EQ(HqObjects->EditTable[9].Key, 7);
  EXPECT_EQ(HqObjects->EditTable[0].Key, 0) << "nothing is packed";
  const auto sent = Drain();
  // The message closes the gaps although the table keeps them: three records follow one another.
  // Anchor 200 and the ungrouped key 7 are both included, so no placing rule was applied on the
  // way.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bt(147) + Bt(5) + W(9610) + Bt(98) + Bt(100) + Bt(87) + Bt(98) + Bt(200) + Bt(87) + Bt(7) +
                         Bt(100) + Bt(88));
}

// Saving packs, unlike loading. Keys 42, 130 and 160 are skipped, and 99 and 156 move from entries
// 7 and 11 to entries 0 and 1 of the file. UndoButton is the control that starts saving on these
// maps.
TEST_F(AltarLoadCases, AnAltarSaveWritesOnlySavableObjectsInOrder) {
  Enter(9606);
  ASSERT_TRUE(Send(180, Bt(5) + Bt(1)));
  ASSERT_NE(HqWork, nullptr);
  TTev_ZoneWorkForm& w = *HqWork;
  std::fill(HqObjects->EditTable.begin(), HqObjects->EditTable.end(), PlacedObject{});
  HqObjects->EditTable[3] = PlacedObject{0, 42, 90, 80};
  HqObjects->EditTable[4] = PlacedObject{0, 130, 91, 80};
  HqObjects->EditTable[7] = PlacedObject{0, 99, 92, 80};
  HqObjects->EditTable[8] = PlacedObject{0, 160, 93, 80};
  HqObjects->EditTable[11] = PlacedObject{0, 156, 94, 81};
  w.UndoButton->OnClick();
  ASSERT_EQ(w.Mode, WorkAltarSave);
  w.AltarSelect(1);
  w.AltarNameTyped = std::string(40, 'n');
  w.AltarApply();
  // The result is read back through a new AltarFile, so the checks see what reached the disk.
  // Entry 2 must be empty, which shows that no skipped object was written, and slot 2, which was
  // not saved, gives the standard name.
  AltarFile file;
  ASSERT_TRUE(file.Load());
  EXPECT_EQ(file.Name(0, 1), std::string(32, 'n')) << "cut to 32 bytes";
  EXPECT_EQ(file.Slot(0, 1)[0].Key, 99);
  EXPECT_EQ(file.Slot(0, 1)[1].Key, 156);
  EXPECT_EQ(file.Slot(0, 1)[1].AnchorB, 81);
  EXPECT_EQ(file.Slot(0, 1)[2].Key, 0);
  EXPECT_EQ(file.Name(0, 2), "清除总坛布置");
}

// Walls are single cells with a random picture of their range written into
// the wall map; cells off the grid place nothing.
TEST_F(HqBuildCases, WallsTakeAPictureOfTheirRangeAndCellsOffTheGridNothing) {
  // The picture is random, so the test checks a range: key 1 takes 1 to 3 and key 2 takes 4 to 6.
  const struct {
    int32_t key;
    uint16_t low, high;
  } cases[] = {{1, 1, 3}, {2, 4, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Enter(9601);
    Stock(c.key, 5);
    layout->SelectTemplate(c.key);
    ASSERT_EQ(layout->CurrentTemplate, c.key);
    layout->PlaceAt(300, 60);
    layout->PlaceAt(-1, 60);
    EXPECT_EQ(CountKey(c.key), 0) << "off the grid";
    layout->PlaceAt(40, 70);
    ASSERT_EQ(CountKey(c.key), 1);
    // The wall map is read in the class of the selected template, as walls of different classes
    // have separate cells. The record's Object is an index into the edit table and has to lead
    // back to the placed piece.
    const TTev_KDraw::WallRecord& w = layout->WallAt(40, 70, layout->TemplateClass());
    EXPECT_GE(w.Picture, c.low);
    EXPECT_LE(w.Picture, c.high);
    EXPECT_EQ(HqObjects->EditTable[static_cast<size_t>(w.Object)].Key, c.key);
  }
}

// ---- the mail archive ------------------------------------------------------

class MailArchiveCases : public ServiceMessageTest {
 protected:
  // Redirects DataDir to a temporary folder, as the altar tests do. The prlfile folder is created
  // up front, because opening a file for writing does not create the folder it is in.
  MailArchiveCases() {
    savedDataDir = DataDir;
    DataDir = folder.path().string() + "/";
    fs::create_directories(folder.path() / "prlfile");
  }
  ~MailArchiveCases() override { DataDir = savedDataDir; }
  // Reads the raw archive under a path built here and not through MailArchive, so the file name is
  // checked as well. The id is filled up with zeros to ten digits: 1234 gets six. The id must not
  // be negative, since a sign could make the text longer than ten. A missing file gives an empty
  // string.
  std::string Bytes(int32_t id) const {
    std::ifstream in(folder.path() / "prlfile" / ("qz" + std::string(10 - std::to_string(id).size(), '0') +
                                                 std::to_string(id) + "_mail.lst"),
                     std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  TempDir folder;
  std::string savedDataDir;
};

// The 514 bytes are a 2-byte start and two blocks of 256. The title block begins at 2 with its
// length byte, 30 title bytes and 225 zeros. The text block begins at 258 with its length byte, 4
// scrambled bytes and 251 zeros.
TEST_F(MailArchiveCases, RecordBytesTitlePlainLengthBytesAndZeroFill) {
  const std::string title = "hello" + std::string(25, ' ');
  ASSERT_TRUE(MailArchive::Append(kOwnId, title, "abc"));
  const std::string b = Bytes(kOwnId);
  // The size is asserted because the later substr calls throw if their start lies beyond the end
  // of the string.
  ASSERT_EQ(b.size(), 514u);
  EXPECT_EQ(b.substr(0, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(static_cast<uint8_t>(b[2]), 30);
  EXPECT_EQ(b.substr(3, 30), title);
  EXPECT_EQ(b.substr(33, 256 - 31), std::string(256 - 31, '\0'));
  // The text block: the length byte plain (text and its space), the bytes
  // scrambled, the rest zeros.
  EXPECT_EQ(static_cast<uint8_t>(b[258]), 4);
  EXPECT_EQ(b.substr(259, 4), MailArchive::ScrambleText("abc "));
  EXPECT_EQ(b.substr(263), std::string(256 - 5, '\0'));
}

TEST_F(MailArchiveCases, ScramblingIsItsOwnInverseAndKeepsLength) {
  // The cases include the empty text and 255 bytes, the longest text that a single length byte can
  // describe.
  const std::string texts[] = {"", "a", "同意 mail", std::string(255, '\xff')};
  for (const std::string& t : texts) {
    const std::string s = MailArchive::ScrambleText(t);
    EXPECT_EQ(s.size(), t.size());
    EXPECT_EQ(MailArchive::ScrambleText(s), t);
  }
  // Without this check a function that returned its input unchanged would pass the loop above.
  EXPECT_NE(MailArchive::ScrambleText(std::string(20, 'a')), std::string(20, 'a'));
}

TEST_F(MailArchiveCases, MissingArchiveLoadsNothingAndNamesUseTenDigitsAtLeast) {
  ArchivedMails mails;
  EXPECT_FALSE(MailArchive::Load(kOwnId, mails));
  EXPECT_TRUE(mails.Titles.empty());
  // The old name has one more zero in front than the new one, whatever the length of the id. For
  // 1234 that makes eleven digits instead of ten, and for 2000000000, which needs no filling, a
  // single leading zero.
  EXPECT_EQ(MailArchive::FileName(1234), "prlfile\\qz0000001234_mail.lst");
  EXPECT_EQ(MailArchive::OldFileName(1234), "prlfile\\qz00000001234_mail.lst");
  EXPECT_EQ(MailArchive::FileName(2000000000), "prlfile\\qz2000000000_mail.lst");
  EXPECT_EQ(MailArchive::OldFileName(2000000000), "prlfile\\qz02000000000_mail.lst");
}

// ---- composing mail -----------------------------------------------------------

class MailComposeCases : public MailArchiveCases {
 protected:
  MailComposeCases() { GameSettings = &settings; }
  // The mail windows are freed and the handler's postponed work is done while GameSettings still
  // points at the settings member. It is cleared last.
  ~MailComposeCases() override {
    FreeMailObjects();
    handler.ApplyDeferred();
    GameSettings = nullptr;
  }
  // Fills a title up to the 30 bytes it takes in messages and in the archive. The title must not
  // be longer than that, because the unsigned difference would wrap.
  static std::string Padded(const std::string& title) { return title + std::string(30 - title.size(), ' '); }
  // Opens a window of the given kind and fills it in, but leaves the sending to the test. The
  // pointer stays valid only while the window is open, and SendMail can close it, so tests look
  // the window up again afterwards instead of keeping the result.
  TTev_EditMailForm* Compose(MailKind kind, const std::string& to, const std::string& title, const std::string& text) {
    TTev_EditMailForm* w = OpenEditMailWindow(kind);
    w->ReceiverEditor->SetText(to);
    w->TitleEditor->SetText(title);
    w->Memo->SetText(text + " ");
    return w;
  }
  Tgk_GameSet settings;
};

// A new confession letter without the token is refused: nothing goes out,
// yet the mail is archived and the window closes.
TEST_F(MailComposeCases, ARefusedConfessionClosesItsWindowAndStaysArchived) {
  role.Money = 0;
  Drain();
  Compose(MailKind::Confession, "her", "情人节告白信", "x")->SendMail();
  EXPECT_EQ(LastNotice(), "您的条件不符合，请参考月老的刊登告白教学。");
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(EditMailWindow(MailKind::Confession), nullptr);
  ArchivedMails mails;
  ASSERT_TRUE(MailArchive::Load(kOwnId, mails));
  ASSERT_EQ(mails.Titles.size(), 1u);
  EXPECT_EQ(mails.Titles[0], Padded("情人节告白信"));
}

// The reply title is recognised on its first 15 bytes: more after it is
// still a reply, which goes free to a confessor on the board who named us.
TEST_F(MailComposeCases, AReplyTitleIsReadOnItsFirstFifteenBytes) {
  // Builds the board entry byte by byte. Each name follows its length byte: 3 at offset 8 before
  // "her", 2 at offset 272 before "me". The replacements have the same length as what they
  // replace, so later offsets do not shift.
  std::string record(563, '\0');
  record[8] = 3;
  record.replace(9, 3, "her");
  record[272] = 2;
  record.replace(273, 2, "me");
  record[281] = 1;
  stage.ConfessionRanking = {record};
  Drain();
  Compose(MailKind::Confession, "her", "Re:情人节告白信 again", "x")->SendMail();
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  // The compared part is 37 bytes: four leading bytes, the last of them the length of the
  // receiver's name, then the name's 3 bytes and the padded title of 30. What follows is not
  // checked.
  EXPECT_EQ(sent[0].substr(0, 7 + 30), Bt(55) + Bt(255) + Bt(1) + Bt(3) + "her" + Padded("Re:情人节告白信 again"));
}

// Receivers are picked for ordinary mail only: the group and confession
// windows' friends button does nothing.
TEST_F(MailComposeCases, TheFriendsButtonOfAGroupWindowDoesNothing) {
  for (MailKind kind : {MailKind::Organisation, MailKind::Faction, MailKind::Confession}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TTev_EditMailForm* w = OpenEditMailWindow(kind);
    w->FriendsClick();
    EXPECT_EQ(FriendListWindow, nullptr);
    EXPECT_EQ(w->FriendReceivers, 0);
    EXPECT_EQ(w->FriendListOpen, 0);
    // The windows are freed in every round, so that the next kind is tested without one left over
    // from the round before.
    FreeMailObjects();
    handler.ApplyDeferred();
  }
}

// Nor does an ordinary window's while a group or confession window is open.
TEST_F(MailComposeCases, TheFriendsButtonWaitsForGroupWindowsToClose) {
  for (MailKind kind : {MailKind::Organisation, MailKind::Faction, MailKind::Confession}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // This window is never clicked. Its being open is what has to block the ordinary window's
    // button.
    OpenEditMailWindow(kind);
    TTev_EditMailForm* w = OpenEditMailWindow(MailKind::Ordinary);
    w->FriendsClick();
    EXPECT_EQ(FriendListWindow, nullptr);
    EXPECT_EQ(w->FriendReceivers, 0);
    FreeMailObjects();
    handler.ApplyDeferred();
  }
}

// Each opening of the friend list starts with nothing selected: a friend
// chosen before is appended once more. Closing it with no receivers opens
// the receiver editor again.
TEST_F(MailComposeCases, FriendListSelectionStartsEmptyAtEachOpening) {
  settings.FriendNames = {"A", "B"};
  TTev_EditMailForm* w = OpenOrdinaryMail();
  // Clicks into the middle of a row: rows are 21 high and start 80 below the top of the window, so
  // row 1 is hit at Top + 106. The global is read at each call, so the same helper works for every
  // new opening of the list.
  const auto click = [](int32_t row) {
    FriendListWindow->MouseDown(0, FriendListWindow->Left + 20, FriendListWindow->Top + 80 + 21 * row + 5);
  };
  w->FriendsClick();
  ASSERT_NE(FriendListWindow, nullptr);
  click(0);
  // A second click in the same opening takes the choice back, which leaves the receivers empty.
  click(0);
  EXPECT_EQ(w->ReceiverEditor->Text, "");
  FriendListWindow->CloseForm();
  EXPECT_EQ(w->ReceiverEditor->InputEnabled, 1) << "no receivers: the editor is open again";
  handler.ApplyDeferred();
  w->FriendsClick();
  click(1);
  FriendListWindow->CloseForm();
  handler.ApplyDeferred();
  w->FriendsClick();
  click(1);
  // Had the selection survived closing, the last click would have removed B. Since it starts
  // empty, B is appended a second time, each name with its comma.
  EXPECT_EQ(w->ReceiverEditor->Text, "B,B,");
  FriendListWindow->CloseForm();
  handler.ApplyDeferred();
}

// ---- the escort agency --------------------------------------------------------

TEST(EscortCases, WorkItemIdsAtTheEdgesOfTheirRuns) {
  // Each run is tested at its first and last id and at the neighbours just outside, for example
  // 47000 and 47073 around 47001 to 47072. The ids 47163 and 51501 are runs of a single item.
  const struct {
    uint16_t id;
    bool work;
  } cases[] = {{47000, false}, {47001, true},  {47072, true},  {47073, false}, {47084, false}, {47085, true},
               {47138, true},  {47139, false}, {47146, false}, {47147, true},  {47161, true},  {47162, false},
               {47163, true},  {47164, false}, {51018, false}, {51019, true},  {51054, true},  {51055, false},
               {51203, false}, {51204, true},  {51209, true},  {51210, false}, {51282, false}, {51283, true},
               {51320, true},  {51321, false}, {51500, false}, {51501, true},  {51502, false}, {50522, false}};
  for (const auto& c : cases) EXPECT_EQ(VRN_BodyGaurdHandle::IsEscortWorkItem(c.id), c.work) << c.id;
}

// Puts the talk window, command bar and text prompt of the fixture behind the globals that the
// escort code uses. Opening a service fills in the talk window's answers and callback, and Answer
// then plays the player's choice.
class EscortCasesTest : public ServiceMessageTest {
 protected:
  EscortCasesTest() {
    TalkWindow = &talk;
    CommandBar = &command;
    SharedTextPrompt = &prompt;
    handler.AddForm(&talk);
  }
  ~EscortCasesTest() override {
    // The escort objects are freed while the windows are still reachable. The talk window is a
    // member of the fixture, so the handler has to drop it before it is destroyed.
    FreeBodyGuardObjects();
    handler.RemoveForm(&talk);
    handler.Forget(&talk);
    SharedTextPrompt = nullptr;
    CommandBar = nullptr;
    TalkWindow = nullptr;
  }
  void Answer(int32_t i) {
    // The callback is copied before the call, so one that asks a new question can replace OnAnswer
    // without disturbing the one that is running. If no callback is set, nothing happens.
    TalkAnswerCallback cb = talk.OnAnswer;
    if (cb) cb(nullptr, i);
  }
  Tgk_TalkForm talk;
  Tgk_CommandForm command;
  Tgk_TextInputForm prompt;
};

TEST_F(EscortCasesTest, JobKindAnswers) {
  const struct {
    int32_t answer;
    std::vector<std::string> sent;
  } cases[] = {{0, {Bt(64) + Bt(2)}}, {1, {Bt(64) + Bt(3)}}, {2, {Bt(64) + Bt(4)}}, {3, {}}};
  // The kind that is sent is the answer plus 2, and the fourth answer cancels without a message.
  // The previous escort is freed first, so every round starts from the same state.
  for (const auto& c : cases) {
    FreeBodyGuardObjects();
    Drain();
    ASSERT_TRUE(OpenEscortService("VRN_BodyGaurdHandle.AskJobKind", 3));
    EXPECT_EQ(talk.Answers[3], "取消");
    Answer(c.answer);
    EXPECT_EQ(Drain(), c.sent) << c.answer;
  }
}

// The valuable escort checks combat experience, fame and world experience
// in this order; past them the cart is answer 0 (kind 6) and the guard
// answer 1 (kind 5); cancel ends the escort.
TEST_F(EscortCasesTest, ValuableEscortChecksInOrderAndItsAnswers) {
  // The second row has both fame and world experience too low and expects the notice about fame,
  // which shows that fame is checked first.
  const struct {
    uint32_t experience, fame, world;
    const char* notice;
  } refusals[] = {{99999, 100, 100, "实战经验不足100000,无法运送贵重镖"},
                  {100000, 99, 0, "名声不足100,无法运送贵重镖"},
                  {100000, 100, 99, "江湖历练不足100,无法运送贵重镖"}};
  for (const auto& c : refusals) {
    role.Experience = c.experience;
    role.Fame = c.fame;
    role.WorldExperience = c.world;
    Drain();
    OpenEscortService("VRN_BodyGaurdHandle.Valuable", 3);
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_TRUE(Drain().empty());
  }
  // Exactly the required values, so the limits themselves are enough.
  role.Experience = 100000;
  role.Fame = 100;
  role.WorldExperience = 100;
  const struct {
    int32_t answer;
    std::vector<std::string> sent;
  } answers[] = {{0, {Bt(64) + Bt(6)}}, {1, {Bt(64) + Bt(5)}}, {2, {}}};
  for (const auto& c : answers) {
    log.Notices.clear();
    Drain();
    ASSERT_TRUE(OpenEscortService("VRN_BodyGaurdHandle.Valuable", 3));
    EXPECT_TRUE(log.Notices.empty());
    EXPECT_EQ(talk.Answers[0], "镖局镖车");
    EXPECT_EQ(talk.Answers[1], "镖局护卫");
    Answer(c.answer);
    EXPECT_EQ(Drain(), c.sent) << c.answer;
    if (c.answer == 2) {
      EXPECT_EQ(CurrentEscort, nullptr);
    } else {
      ASSERT_NE(CurrentEscort, nullptr);
      EXPECT_EQ(CurrentEscort->EscortJobKind, c.answer == 0 ? 6 : 5);
    }
  }
}

// ---- gathering work -----------------------------------------------------------

TEST(GatheringCases, WorkKindsOfItems) {
  // Kind 0 means that the item starts no work. The same table also checks IsCropItem, which must
  // be true exactly for the items of kind 4.
  const struct {
    uint16_t item;
    int32_t kind;
  } cases[] = {{45010, 1}, {45423, 1}, {45001, 2}, {45425, 2}, {45007, 3}, {45421, 3}, {16121, 4}, {16125, 4},
               {16126, 0}, {44205, 4}, {44206, 0}, {44211, 4}, {44217, 0}, {44222, 4}, {44225, 0}, {44229, 4},
               {44230, 0}, {44231, 4}, {55003, 4}, {55004, 0}, {55027, 0}, {55048, 4}, {59630, 4}, {59631, 0},
               {59633, 0}, {59634, 4}, {59663, 4}, {59667, 4}, {59696, 4}, {59697, 0}, {45014, 5}, {45269, 5},
               {45428, 5}, {45011, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(TTev_Work::WorkKindOfItem(c.item), c.kind) << c.item;
    EXPECT_EQ(IsCropItem(c.item), c.kind == 4) << c.item;
  }
}

// Provides a cursor and a TTev_Work of its own through the globals. Essence is set to 100, well
// above the 30 that work needs at most, so tests that are not about energy are not refused for
// lack of it.
class GatheringCasesTest : public ServiceMessageTest {
 protected:
  GatheringCasesTest() {
    GameCursor = &cursor;
    saved = GatheringWork;
    GatheringWork = &work;
    role.Essence = 100;
    cursor.SetMode(22);
  }
  ~GatheringCasesTest() override {
    GatheringWork = saved;
    GameCursor = nullptr;
  }
  Tgk_Cursor cursor;
  TTev_Work work;
  TTev_Work* saved = nullptr;
};

TEST_F(GatheringCasesTest, ZonesTriedOnTheListedMaps) {
  // Repeated points show that the map decides which zones are tried: (300, 400) lies in zone 51 on
  // 9350 but finds nothing on 9151, where the search stops at 50. A result of -1 means that no
  // zone matched.
  const struct {
    uint16_t map;
    int32_t kind, x, y, zone;
  } cases[] = {
      {9350, 3, 300, 400, 51},    // zones 50..59
      {9151, 3, 300, 400, -1},    // zones 43..50 only
      {9852, 1, 11100, 2000, 43}, // as 9151
      {9123, 3, 200, 200, 60},    // mining starts at 60
      {9123, 1, 9700, 8200, 42},  // other kinds at 41
      {9000, 1, 9700, 8200, 42},  // zone 31 holds the point too but is not tried
      {9140, 1, 9600, 500, 51},
      {9350, 2, 12100, 100, 50},
      {1000, 3, 200, 200, -1},
  };
  for (const auto& c : cases) {
    Own().MapNumber = c.map;
    EXPECT_EQ(work.FindWorkZone(c.x, c.y, c.kind), c.zone) << c.map << " kind " << c.kind;
  }
}

// Energy must reach 30 less an eighth of the two attribute bytes' sum; a
// large sum needs no energy at all.
TEST_F(GatheringCasesTest, WorkEnergyThreshold) {
  // The eighth is rounded down: 16 + 8 gives 3 and a need of 27, while 7 gives 0 and leaves it at
  // 30. With 255 + 255 the reduction is 63, so the need falls below zero and an energy of 0
  // passes; the subtraction must not wrap.
  const struct {
    int64_t a30, a36;
    uint16_t energy;
    bool enough;
  } cases[] = {{0, 0, 30, true},   {0, 0, 29, false},   {16, 8, 27, true},
               {16, 8, 26, false}, {255, 255, 0, true}, {7, 0, 29, false}};
  for (const auto& c : cases) {
    role.SetAttribute(30, c.a30);
    role.SetAttribute(36, c.a36);
    role.Essence = c.energy;
    EXPECT_EQ(TTev_Work::HasWorkEnergy(), c.enough) << c.a30 << "+" << c.a36 << " energy " << c.energy;
  }
}

TEST_F(GatheringCasesTest, SowingAPlotSendsItsSeed) {
  Own().MapNumber = 9501;
  // The hovered plot decides where the seed goes: index 3 becomes CurrentZone and the second byte
  // of the message.
  GroundMap->WorkKindUnderMouse = 4;
  GroundMap->HoverObjectIndex = 3;
  Drain();
  ASSERT_TRUE(work.StartWork(0, 0, 59601, 0, 0));
  EXPECT_EQ(LastNotice(), "播种...");
  EXPECT_EQ(work.CurrentZone, 3);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(91) + Bt(3) + W(59601)});
  // Sowing checks energy; farming does not.
  role.Essence = 0;
  EXPECT_FALSE(work.StartWork(0, 0, 59601, 0, 0));
  EXPECT_EQ(LastNotice(), "(精力不足)好..累..喔....");
  EXPECT_TRUE(Drain().empty());
  // The plot is given a growing crop by hand. Item 45014 then starts its work although the energy
  // is still 0 from the sowing check.
  work.Plots[3].Seed = 59601;
  work.Plots[3].Stage = 1;
  EXPECT_TRUE(work.StartWork(0, 0, 45014, 0, 0));
}

// ---- group tables --------------------------------------------------------------

TEST(GroupTableCases, RowsAtTheEdgesOfEachTable) {
  struct Row {
    size_t index;
    uint16_t first, count;
    const char* name;
  };
  // The tables have different sizes, so the check takes a span. ASSERT_LT leaves just this lambda
  // when an index is out of range, and the test goes on with the next table.
  const auto check = [](std::span<const TemplateGroup> t, std::initializer_list<Row> rows) {
    for (const Row& r : rows) {
      SCOPED_TRACE(r.index);
      ASSERT_LT(r.index, t.size());
      EXPECT_EQ(t[r.index].FirstKey, r.first);
      EXPECT_EQ(t[r.index].KeyCount, r.count);
      EXPECT_EQ(std::string(t[r.index].Name), r.name);
    }
  };
  const FurnitureGroupTable home = MakeFurnitureGroups();
  // Home groups 17 and 18 show how keys are shared out: 69 with 4 keys covers 69 to 72, and the
  // next group starts at 73. The altar groups 98 and 99 also count 2 keys each although their
  // first keys are neighbours, since the second one is the twin key.
  check(home, {{0, 1, 4, "大型置物柜"}, {17, 69, 4, "熊皮地毯"}, {18, 73, 2, "格纹地毯"}, {21, 77, 1, "围棋盘"}});
  const OuterGroupTable outer = MakeOuterGroups();
  check(outer, {{0, 1, 1, "石墙"}, {4, 76, 1, "木制城门"}, {6, 42, 2, "幡"}, {10, 87, 1, "落石海"}});
  const AltarGroupTable altar = MakeAltarGroups();
  check(altar, {{0, 98, 2, "石墙"}, {1, 99, 2, "木柱"}, {7, 78, 1, "石门"}, {8, 1, 1, "石柱"}});
  const InnerGroupTable inner = MakeInnerGroups();
  check(inner, {{0, 4, 2, "万岳字画"}, {12, 3, 2, "双人床"}, {27, 72, 2, "有锁柜子"}, {33, 48, 2, "气震山河"}});
  // The entries from 34 on are unused and have first key 0, so a search through the whole table
  // passes over blank groups.
  for (size_t i = 34; i < inner.size(); ++i) EXPECT_EQ(inner[i].FirstKey, 0) << i;
  // Two inner groups start at 91: the first one found is the tea table.
  EXPECT_EQ(GroupIndexOf(inner, 91), 14);
  for (const TemplateGroup& g : home) EXPECT_EQ(g.Available, 0) << "nothing to place at start";
}

TEST_F(HqBuildCases, TheGroupTableFollowsTheMap) {
  const struct {
    int32_t map;
    size_t size;
    uint16_t first;
  } cases[] = {{9600, 11, 1}, {9605, 11, 1}, {9606, 9, 98}, {9613, 9, 98}, {9701, 42, 4}, {9614, 0, 0}, {1000, 0, 0}};
  for (const auto& c : cases) {
    Enter(c.map);
    const std::span<TemplateGroup> groups = layout->MapGroups();
    EXPECT_EQ(groups.size(), c.size) << c.map;
    // Maps without groups give an empty span, which must not be indexed.
    if (!groups.empty()) {
      EXPECT_EQ(groups[0].FirstKey, c.first) << c.map;
    }
  }
  // A headquarters battle uses the outer table, whatever the map.
  Enter(9606);
  // Map 9606 alone would give the 9 altar groups. With the battle set, the same call has to return
  // the 11 outer groups.
  TBX_Fight fight;
  fight.BattleKind = 11;
  fight.BattleNumber = 9601;
  CurrentFight = &fight;
  EXPECT_EQ(layout->MapGroups().size(), 11u);
  // The fight is a local object, so the global is cleared before it goes out of scope. The check
  // above is an EXPECT, which lets the test reach this line even when it fails.
  CurrentFight = nullptr;
}

// ---- clicking home furniture --------------------------------------------------

class HomeClickCases : public ServiceMessageTest {
 protected:
  // Both globals are saved before the layout is made, and are put back only after it has been
  // destroyed. The character's map, the layout and CurrentSlot are all set to 23001, so that
  // pieces placed by a test belong to the house the character stands in.
  HomeClickCases() {
    savedLayout = HomeLayout;
    savedObjects = HomeObjects;
    layout = std::make_unique<TDOV_KDraw>();
    EXPECT_TRUE(databuilder::LoadHomeTemplates(layout->Templates));
    HomeLayout = layout.get();
    HouseState = &house;
    Own().MapNumber = 23001;
    house.CurKind = 1;
    layout->SetupHomeMap(23001);
    HomeObjects->CurrentSlot = 23001;
  }
  ~HomeClickCases() override {
    // Closes a trade that a failed test may have left open, before the objects behind the globals
    // go away.
    CloseCurrentTrade();
    HouseState = nullptr;
    layout.reset();
    HomeLayout = savedLayout;
    HomeObjects = savedObjects;
  }
  std::unique_ptr<TDOV_KDraw> layout;
  TDOV_KDraw* savedLayout = nullptr;
  TDOV_KBuildingNPC* savedObjects = nullptr;
  Tqel_homeHandle house;
};

// Helper characters (ids 71..400) touch nothing; while a trade is open only
// ids up to 1900 do.
TEST_F(HomeClickCases, WhoseClicksReachTheFurniture) {
  HomeObjects->PlaceObject(1, 19, 22);  // a cabinet, entry 0
  const int32_t savedId = Own().Id;
  // An owner id that none of the cases uses, so the character is a visitor throughout.
  house.CurOwnerId = 999999;
  const struct {
    int32_t id;
    // The ids lie on both sides of each limit: 70 and 401 react while 71 and 400 do not, and
    // during a trade 1900 reacts while 1901 does not. Id 5000 is tried both ways, so the trade
    // alone makes the difference.
    bool trade, reacts;
  } cases[] = {{70, false, true},     {71, false, false},   {400, false, false}, {401, false, true},
               {1900, true, true},    {1901, true, false},  {5000, false, true}, {5000, true, false}};
  for (const auto& c : cases) {
    // The trade is opened or closed only when the case needs a different state from the last one.
    // Drain then removes whatever that sent, so the click alone accounts for the messages compared
    // below.
    if (c.trade && CurrentTrade == nullptr) VRN_PlayerTradeHandle::Create();
    if (!c.trade && CurrentTrade != nullptr) CloseCurrentTrade();
    handler.ApplyDeferred();
    Own().Id = c.id;
    Drain();
    HomeObjects->Modules[0].Click();
    const std::vector<std::string> sent = Drain();
    EXPECT_EQ(sent, c.reacts ? std::vector<std::string>{Bt(157) + Bt(5) + Bt(1)} : std::vector<std::string>{})
        << c.id << (c.trade ? " trading" : "");
  }
  CloseCurrentTrade();
  Own().Id = savedId;
}

// The server's answer to a furnished layout: success stores the edit table
// entry by entry (a removed piece leaves its entry empty); failure keeps the
// stored layout.
TEST_F(HomeClickCases, TheSaveAnswerStoresTheEditTableByPosition) {
  HomeObjects->PlaceObject(1, 19, 22);
  HomeObjects->PlaceObject(5, 21, 19);
  HomeObjects->PlaceObject(9, 23, 23);
  const int32_t slot = HomeObjects->CurrentSlot;
  // The edit table is set up to differ from the stored layout in two ways: entry 0 has a new piece
  // and entry 1 is empty, while entry 2 is unchanged.
  HomeObjects->EditTable = TDOV_KBuildingNPC::Layout{};
  HomeObjects->EditTable[0] = PlacedObject{0, 13, 20, 20};
  HomeObjects->EditTable[2] = PlacedObject{0, 9, 23, 23};
  // The failure is sent first, so the same edit table serves for both answers. Key 5 must still be
  // in entry 1 after it, and disappears only with the success.
  ASSERT_TRUE(Send(187, Bt(2) + Bt(2)));
  EXPECT_EQ(LastNotice(), "布置玩家的家失败");
  EXPECT_EQ(HomeObjects->Slot(slot).Objects[1].Key, 5) << "a failure changes nothing";
  ASSERT_TRUE(Send(187, Bt(2) + Bt(1)));
  EXPECT_EQ(LastNotice(), "布置玩家的家成功");
  const TDOV_KBuildingNPC::HouseSlot& stored = HomeObjects->Slot(slot);
  EXPECT_EQ(stored.Objects[0].Key, 13);
  EXPECT_EQ(stored.Objects[0].AnchorA, 20);
  EXPECT_EQ(stored.Objects[1].Key, 0);
  EXPECT_EQ(stored.Objects[2].Key, 9);
  // The count is that of filled entries, 2, although the last piece is in the third entry.
  EXPECT_EQ(stored.Count, 2);
}

}  // namespace
