// Cases for the own role: its record, the role messages, inventory queries
// and entry states, item use and drop, equipment, quick slots, the waist
// pack and medicine box, work tools, martial arts, the recovery tick, pets,
// wear and spoilage.
#include <gtest/gtest.h>

#include <cstring>

#include "own_player_scope.h"
#include "platform/errors.h"
#include "role_items_fixture.h"
#include "scoped_items.h"
#include "stage/gk_gameset.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_controlform.h"
#include "ui/gk_cursor.h"

namespace {

class OwnRoleCasesTest : public RoleItemsTest {
 protected:
  // An extra item record far above the fixture's own rows.
  void AddRecord(uint16_t index, uint16_t id, uint8_t kind, uint8_t tradeClass = 0, uint8_t weight = 1) {
    extra_.push_back({index, id, ItemTable[index], ItemIdIndex[id]});
    ItemRecord& r = ItemTable[index];
    r = ItemRecord{};
    r.SetId(id);
    r.SetKind(kind);
    r.SetTradeClass(tradeClass);
    r.SetWeight(weight);
    ItemIdIndex[id] = index;
  }
  ~OwnRoleCasesTest() override {
    for (auto it = extra_.rbegin(); it != extra_.rend(); ++it) {
      ItemTable[it->index] = it->record;
      ItemIdIndex[it->id] = it->oldIndex;
    }
  }
  struct Saved {
    uint16_t index, id;
    ItemRecord record;
    uint16_t oldIndex;
  };
  std::vector<Saved> extra_;
};

// ---- the role record ----

TEST_F(OwnRoleCasesTest, CompactingArtSlotsKeepsTheirOrder) {
  role.MartialArts[0] = MartialArtSlot{1, 10, 100, 1001};
  role.MartialArts[2] = MartialArtSlot{2, 20, 200, 1002};
  role.MartialArts[5] = MartialArtSlot{3, 30, 300, 1003};
  role.MartialArts[49] = MartialArtSlot{4, 40, 400, 1049};
  role.MartialArts[7] = MartialArtSlot{9, 9, 9, 0};  // an empty slot's other bytes
  role.CompactMartialArts();
  const uint16_t ids[] = {1001, 1002, 1003, 1049};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(role.MartialArts[i].ArtId, ids[i]) << i;
  EXPECT_EQ(role.MartialArts[1].Level, 20);
  EXPECT_EQ(role.MartialArts[1].Value, 200);
  EXPECT_EQ(role.MartialArts[1].Flag, 2);
  EXPECT_EQ(role.MartialArts[3].Flag, 4);
  for (int i = 4; i < 50; ++i) EXPECT_EQ(role.MartialArts[i].ArtId, 0) << i;
  EXPECT_EQ(role.MartialArts[49].Level, 0);
  EXPECT_EQ(role.MartialArts[5].Value, 0);
}

TEST_F(OwnRoleCasesTest, ClearInventoryEmptiesPagesSlotsAndCounts) {
  Give(11001);
  Give(40001);
  Give(51019);
  Wear(6, 11002);
  role.QuickSlots[3] = QuickItemSlot{40001, 1, 1, 1, 0, 0, 1};
  role.ClearInventory();
  for (int p = 0; p < 5; ++p) {
    EXPECT_EQ(role.Pages[p].Count, 0) << p;
    EXPECT_EQ(role.Pages[p].Length, 0) << p;
    EXPECT_EQ(role.Pages[p].Entries[0].ItemId, 0) << p;
  }
  EXPECT_EQ(role.ItemCount, 0);
  EXPECT_EQ(role.WornSlots[5].ItemId, 0);
  EXPECT_EQ(role.QuickSlots[3].ItemId, 0);
}

// Bit 7 leaves every entry up to each page's length; the low bits stay.
TEST_F(OwnRoleCasesTest, ClearingValueFlags) {
  const int32_t a = Give(40001, 1, 1, 0x80 | 20);
  const int32_t b = Give(11001, 1, 1, 0x80);
  const int32_t c = Give(51019, 1, 1, 0x80 | 3);
  role.ClearValueFlags();
  EXPECT_EQ(Entry(3, a).State, 20);
  EXPECT_EQ(Entry(1, b).State, 0);
  EXPECT_EQ(Entry(5, c).State, 3);
}

TEST_F(OwnRoleCasesTest, NearbyPointStaysWithinTenBelowAndNineAbove) {
  PlaceOwn(500, 600);
  int32_t minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
  for (int i = 0; i < 2000; ++i) {
    int32_t x = 0, y = 0;
    role.GetNearbyPoint(x, y);
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  EXPECT_EQ(minX, 490);
  EXPECT_EQ(maxX, 509);
  EXPECT_EQ(minY, 590);
  EXPECT_EQ(maxY, 609);
}

// ---- pets ----

TEST_F(OwnRoleCasesTest, PetProfessionsAndTheirNames) {
  const struct {
    int32_t kind;
    int32_t profession;
    const char* name;
  } cases[] = {
      {52012, 50051, "伐木"}, {52015, 50052, "工匠"}, {52018, 50053, "织布"}, {52019, 50053, "织布"},
      {52004, 50054, "裁缝"}, {52011, 50054, "裁缝"}, {52005, 50055, "猎人"}, {52013, 50055, "猎人"},
      {52002, 50056, "采矿"}, {52007, 50056, "采矿"}, {52001, 50057, "炼铁"}, {52006, 50058, "铸剑"},
      {52017, 50059, "农夫"}, {52014, 50060, "捕鱼"}, {52003, 50061, "厨师"}, {52008, 0, nullptr},
      {52009, 0, nullptr},   {52010, 0, nullptr},   {52016, 0, nullptr},   {52020, 0, nullptr},
  };
  role.PetSelector = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    role.Pets[0].Kind = c.kind;
    role.Pets[0].Used = 1;
    EXPECT_EQ(role.GetPetProfession(), c.profession);
    std::string name = "旧";
    Tgk_Role::GetProfessionName(c.profession, name);
    EXPECT_EQ(name, c.name != nullptr ? c.name : "旧");
  }
  role.PetSelector = 0;
  EXPECT_EQ(role.GetPetProfession(), 0);
  std::string name = "旧";
  for (int32_t p : {50050, 50062}) Tgk_Role::GetProfessionName(p, name);
  EXPECT_EQ(name, "旧");
}

// ---- wear and spoilage ----

// A broken page-3 cargo piece tells which delivery failed; other pieces
// tell their name and "损坏".
TEST_F(OwnRoleCasesTest, BrokenCargoNotices) {
  const struct {
    uint16_t id;
    const char* notice;
  } cases[] = {
      {47001, "代送镖局包裹失败！"}, {47036, "代送镖局包裹失败！"}, {47091, "代送镖局包裹失败！"},
      {47114, "代送镖局包裹失败！"}, {47163, "代送镖局包裹失败！"}, {47037, "保镖失败！"},
      {47072, "保镖失败！"},         {47085, "保镖失败！"},         {47090, "保镖失败！"},
      {47115, "保镖失败！"},         {47138, "保镖失败！"},         {47147, "保镖失败！"},
      {47161, "保镖失败！"},         {47073, "代送驿站信件失败！"}, {47084, "代送驿站信件失败！"},
      {47139, "代送驿站信件失败！"}, {47146, "代送驿站信件失败！"}, {47162, "代送驿站信件失败！"},
      {47164, "货损坏"},
  };
  uint16_t index = 300;
  for (const auto& c : cases) {
    AddRecord(index++, c.id, 21);
    Record(c.id).SetName("货");
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    log.Notices.clear();
    role.ClearInventory();
    Give(c.id, 1, 1);
    role.ApplyWear();
    EXPECT_EQ(role.CountItem(c.id), 0);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    ASSERT_EQ(log.Notices.size(), 1u);
    EXPECT_EQ(log.Notices[0].Kind, 2);
  }
}

// The wear and the spoilage passes skip different page-3 lists.
TEST_F(OwnRoleCasesTest, WearAndSpoilageExclusionsDiffer) {
  const struct {
    uint16_t id;
    bool wears, spoils;
  } cases[] = {
      {11179, false, true}, {33550, false, true}, {33557, false, true}, {33618, false, true},
      {33623, true, true},  {33788, false, false}, {33813, false, false}, {35053, false, false},
      {40781, false, false}, {48040, false, true}, {48041, true, true},  {57001, false, false},
      {57999, false, false}, {58134, false, false}, {58514, false, true}, {58527, false, false},
      {63031, false, false}, {63036, false, false}, {63531, false, true}, {63037, true, true},
  };
  uint16_t index = 340;
  for (const auto& c : cases) AddRecord(index++, c.id, 21);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    role.ClearInventory();
    const int32_t at = Give(c.id, 1, 10);
    role.ApplyWear();
    EXPECT_EQ(Entry(3, at).Extra, c.wears ? 9 : 10);
    role.ClearInventory();
    Give(c.id, 1, 10);
    role.ApplySpoilage(4);
    EXPECT_EQ(Entry(3, 0).Extra, c.spoils ? 6 : 10);
  }
}

// Page 4 breaks a piece at 1 in every handled state (16 included); page 5
// loses a piece at 1 or 0; condition 200 never changes.
TEST_F(OwnRoleCasesTest, WearOnPagesFourAndFive) {
  const struct {
    uint16_t id;
    int page;
    uint8_t state, condition;
    bool broken;
    uint8_t after;
  } cases[] = {
      {45001, 4, 16, 1, true, 0},    {45001, 4, 21, 1, true, 0},   {45001, 4, 0, 2, false, 1},
      {45001, 4, 17, 3, false, 2},   {45001, 4, 3, 3, false, 3},   {45001, 4, 16, 200, false, 200},
      {51500, 5, 0, 1, true, 0},     {51500, 5, 0, 0, true, 0},    {51500, 5, 3, 5, false, 4},
      {51500, 5, 0, 200, false, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " state " << int(c.state) << " condition " << int(c.condition));
    role.ClearInventory();
    const int32_t at = Give(c.id, 1, c.condition, c.state);
    role.ApplyWear();
    EXPECT_EQ(Entry(c.page, at).ItemId, c.broken ? 0 : c.id);
    if (!c.broken) {
      EXPECT_EQ(Entry(c.page, at).Extra, c.after);
    }
    EXPECT_EQ(role.ItemCount, c.broken ? 0 : 1);
  }
}

// ---- role data messages ----

std::string CaseLe(uint64_t v, int width) {
  std::string s;
  for (int i = 0; i < width; ++i) s += static_cast<char>(v >> (8 * i));
  return s;
}

// A role record of 879 bytes with strength and a morality of 0.
std::string CaseRoleRecord(uint8_t strength, uint32_t experience = 0) {
  std::string r(879, '\0');
  r[24] = static_cast<char>(strength);
  r.replace(42, 4, CaseLe(experience, 4));
  r.replace(160, 2, CaseLe(2000, 2));
  return r;
}

class OwnRoleMessagesTest : public ::testing::Test {
 protected:
  OwnPlayerScope own_;
  ScopedItems items_{{100, 1}, {300, 34}};
  Tgk_Role role_;
};

// Message 30 takes any unsigned experience; messages 29 and 159 refuse 2^31
// and more.
TEST_F(OwnRoleMessagesTest, ExperienceRangeByMessage) {
  const uint32_t values[] = {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
  for (uint32_t v : values) {
    SCOPED_TRACE(v);
    const bool refused = v >= 0x80000000u;
    {
      Tgk_Role r;
      const std::string body = CaseLe(0, 2) + std::string(45, '\0') + CaseRoleRecord(5, v) + std::string(22, '\0');
      EXPECT_NO_THROW(r.LoadFullRoleMessage(body));
      EXPECT_EQ(r.Experience, v);
    }
    {
      Tgk_Role r;
      const std::string body = std::string(50, '\0') + CaseRoleRecord(5, v);
      if (refused)
        EXPECT_THROW(r.LoadRoleMessage(body), RangeError);
      else
        EXPECT_NO_THROW(r.LoadRoleMessage(body));
      EXPECT_EQ(r.Experience, refused ? 0u : v);
      EXPECT_EQ(r.Strength, 5);  // read before the experience
    }
    {
      Tgk_Role r;
      const std::string body = CaseLe(0, 2) + CaseRoleRecord(5, v);
      if (refused)
        EXPECT_THROW(r.LoadInventoryMessage(body), RangeError);
      else
        EXPECT_NO_THROW(r.LoadInventoryMessage(body));
      EXPECT_EQ(r.Experience, refused ? 0u : v);
    }
  }
}

// The closing block of the enter-game message: its byte, its double and the
// experience overflow count; a block cut short stops the loader after the
// role record.
TEST_F(OwnRoleMessagesTest, EnterGameClosingBlock) {
  std::string closing(22, '\0');
  closing[2] = 9;  // the closing byte
  const double value = 1234.5;
  std::string d(8, '\0');
  std::memcpy(d.data(), &value, 8);
  closing.replace(3, 8, d);
  closing[21] = 3;
  const std::string head = CaseLe(0, 2) + std::string(45, '\0') + CaseRoleRecord(11);
  role_.LoadFullRoleMessage(head + closing);
  EXPECT_EQ(role_.ClosingByte, 9);
  EXPECT_EQ(role_.ClosingValue, 1234.5);
  EXPECT_EQ(role_.ExperienceOverflows, 3);
  EXPECT_EQ(role_.GetCombatExperience(), 6000000000LL);
  Tgk_Role cut;
  EXPECT_THROW(cut.LoadFullRoleMessage(head + closing.substr(0, 21)), RangeError);
  EXPECT_EQ(cut.Strength, 11);
  EXPECT_EQ(cut.ExperienceOverflows, 0);
}

// An item whose table index lies above 30,000 stops the loader; the records
// before it stay.
TEST_F(OwnRoleMessagesTest, ItemIndexAbove30000StopsTheList) {
  const uint16_t saved = ItemIdIndex[777];
  ItemIdIndex[777] = 30001;
  const std::string list = CaseLe(3, 2) + CaseLe(100, 2) + CaseLe(1, 2) + CaseLe(0, 1) + CaseLe(777, 2) + CaseLe(1, 2) + CaseLe(0, 1) +
                           CaseLe(300, 2) + CaseLe(1, 2) + CaseLe(0, 1);
  EXPECT_THROW(role_.LoadInventoryMessage(list + CaseRoleRecord(5)), RangeError);
  ItemIdIndex[777] = saved;
  EXPECT_EQ(role_.Pages[0].Count, 1);
  EXPECT_EQ(role_.Pages[3].Count, 0);
  EXPECT_EQ(role_.Strength, 0);
}

// A worn record removes one matching entry only: a second entry of the same
// item stays, and an entry with another extra byte is not taken.
TEST_F(OwnRoleMessagesTest, WornRecordsTakeOneMatchingEntry) {
  const std::string list = CaseLe(3, 2) + CaseLe(100, 2) + CaseLe(4, 2) + CaseLe(7, 1) + CaseLe(100, 2) + CaseLe(4, 2) + CaseLe(7, 1) +
                           CaseLe(100, 2) + CaseLe(5, 2) + CaseLe(8, 1);
  std::string worn;
  for (int slot = 1; slot <= 9; ++slot)
    worn += slot == 6 ? CaseLe(100, 2) + CaseLe(4, 2) + CaseLe(7, 1) : slot == 1 ? CaseLe(100, 2) + CaseLe(5, 2) + CaseLe(9, 1)
                                                                     : std::string(5, '\0');
  role_.LoadFullRoleMessage(list + worn + CaseRoleRecord(5) + std::string(22, '\0'));
  EXPECT_EQ(role_.Pages[0].Count, 2);
  EXPECT_EQ(role_.Pages[0].Length, 2);  // compacted
  EXPECT_EQ(role_.WornSlots[5].ItemId, 100);
  EXPECT_EQ(role_.WornSlots[0].ItemId, 100);
  EXPECT_EQ(role_.WornSlots[0].Extra, 9);
  EXPECT_EQ(role_.CountItemExact(100, 4, 7), 1);
  EXPECT_EQ(role_.CountItemExact(100, 5, 8), 1);
}

// ---- carrying capacity and extra-byte upkeep ----

// Each of the three packs adds 100 once while free or carried above state
// 15; the faction bonus starts at level 13; a pet adds 10, kind 52008 20.
TEST_F(OwnRoleCasesTest, MaxLoadPacksFactionAndPet) {
  AddRecord(230, 40331, 21);
  AddRecord(231, 40515, 21);
  AddRecord(232, 37387, 21);
  const struct {
    const char* name;
    std::vector<std::pair<uint16_t, uint8_t>> packs;  // item, state
    uint16_t faction;
    uint8_t level;
    int32_t petKind;
    int32_t load;
  } cases[] = {
      {"bare", {}, 0, 0, 0, 130},
      {"three packs", {{40331, 0}, {40515, 0}, {37387, 0}}, 0, 0, 0, 430},
      {"each once", {{40515, 0}, {40515, 20}, {37387, 21}}, 0, 0, 0, 330},
      {"states 5, 2 and 17", {{40331, 5}, {40515, 2}, {37387, 17}}, 0, 0, 0, 230},
      {"faction 15 level 12", {}, 15, 12, 0, 130},
      {"faction 15 level 13", {}, 15, 13, 0, 132},
      {"faction 15 level 37", {}, 15, 37, 0, 136},
      {"faction 14 level 50", {}, 14, 50, 0, 130},
      {"pet", {}, 0, 0, 52001, 140},
      {"pet 52008", {}, 0, 0, 52008, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tgk_Role r;
    r.Strength = 20;
    r.Constitution = 10;
    for (const auto& [id, state] : c.packs) {
      r.AppendItem(3, id, 1, 0);
      r.Pages[2].Entries[r.Pages[2].Length - 1].State = state;
    }
    r.SetFactionId(c.faction);
    r.FactionSkillLevel = c.level;
    if (c.petKind != 0) {
      r.PetSelector = 1;
      r.Pets[0].Kind = c.petKind;
      r.Pets[0].Used = 1;
    }
    EXPECT_EQ(r.GetMaxLoad(), c.load);
  }
  role.SetFactionId(0);
}

// The work tool's own extra byte follows the change of its item.
TEST_F(OwnRoleCasesTest, ExtraChangeReachesTheWorkTool) {
  role.WorkItemId = 45001;
  role.WorkItemKey = 3;
  role.WorkItemExtra = 9;
  role.UpdateItemExtra(45001, 3, 8, 7);  // another extra byte: not the tool
  EXPECT_EQ(role.WorkItemExtra, 9);
  role.UpdateItemExtra(45001, 3, 9, 7);
  EXPECT_EQ(role.WorkItemExtra, 7);
}

// ---- status bits, healing and the work command ----

TEST_F(OwnRoleCasesTest, StatusBitsOfEachCounter) {
  const struct {
    int counter;
    uint8_t bits;
  } cases[] = {
      {5, 1},    {9, 2},    {3, 2},    {6, 2},    {7, 4},   {4, 8},   {1, 16},  {8, 32},  {11, 128},
      {12, 128}, {13, 128}, {14, 128}, {16, 128}, {18, 128}, {20, 128}, {15, 0}, {17, 0}, {19, 0},
      {0, 0},    {2, 0},    {10, 0},   {21, 0},   {27, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "counter " << c.counter);
    Tgk_Role r;
    r.StatusCounters[c.counter] = c.counter == 5 ? -3 : 2;
    EXPECT_EQ(r.StatusBits(), c.bits);
    r.StatusBit6Flag = 1;
    EXPECT_EQ(r.StatusBits(), c.bits | 64);
  }
  Tgk_Role r;
  r.StatusCounters[2] = 1;
  EXPECT_EQ(r.SecondStatusBits(0xFF), 0x7F);  // bit 7 comes from counter 10 only
  r.StatusCounters[10] = 1;
  EXPECT_EQ(r.SecondStatusBits(0x00), 0xC0);
  r.StatusCounters[2] = 0;
  EXPECT_EQ(r.SecondStatusBits(0x2A), 0xAA);
}

// Healing needs a healing art prepared, then spirit, then essence; each
// refusal is one notice and the cursor stays as it was.
TEST_F(OwnRoleCasesTest, HealingRefusalsAndTheirOrder) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  const struct {
    const char* name;
    uint16_t art;
    uint16_t spirit, essence;
    const char* notice;  // nullptr: any single notice (the arts' names)
    bool armed;
  } cases[] = {
      {"no art", 0, 0, 0, nullptr, false},
      {"no art, full pools", 0, 10, 10, nullptr, false},
      {"1906, no spirit nor essence", 1906, 0, 0, "神不足", false},
      {"1322, no essence", 1322, 5, 0, "精不足", false},
      {"1906 ready", 1906, 5, 5, "", true},
      {"1322 ready", 1322, 5, 5, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Notices.clear();
    cursor.SetMode(0);
    role.PreparedArts[14] = c.art;
    role.Spirit = c.spirit;
    role.Essence = c.essence;
    role.BeginHealing();
    if (c.armed) {
      EXPECT_TRUE(log.Notices.empty());
      EXPECT_EQ(cursor.Mode, 6);
    } else {
      ASSERT_EQ(log.Notices.size(), 1u);
      if (c.notice != nullptr) EXPECT_EQ(Notices()[0], c.notice);
      else
        EXPECT_NE(Notices()[0], "神不足");
      EXPECT_NE(cursor.Mode, 6);
    }
    EXPECT_TRUE(Drain().empty());
  }
  role.PreparedArts[14] = 0;
  GameCursor = nullptr;
}

// Command 3 ends the work: the cursor's work kind and value go back to 0;
// other commands keep them. A work tool id above 65,535 is refused.
TEST_F(OwnRoleCasesTest, WorkCommandKeepsOrClearsTheCursorWork) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  role.WorkItemId = 45001;
  role.WorkItemKey = 2;
  role.WorkItemExtra = 3;
  for (uint8_t kind : {1, 2, 4}) {
    SCOPED_TRACE(int(kind));
    cursor.WorkKind = kind;
    cursor.WorkValue = 7;
    role.SendWorkCommand(1);
    role.SendWorkCommand(2);
    EXPECT_EQ(cursor.WorkKind, kind);
    EXPECT_EQ(cursor.WorkValue, 7);
    role.SendWorkCommand(3);
    EXPECT_EQ(cursor.WorkKind, 0);
    EXPECT_EQ(cursor.WorkValue, 0);
    EXPECT_EQ(Drain().size(), 3u);
  }
  cursor.WorkKind = 1;
  role.WorkItemId = 65536;
  EXPECT_THROW(role.SendWorkCommand(1), RangeError);
  EXPECT_TRUE(Drain().empty());
  cursor.WorkKind = 4;  // kind 4 sends no tool
  EXPECT_NO_THROW(role.SendWorkCommand(1));
  EXPECT_EQ(Drain().size(), 1u);
  GameCursor = nullptr;
}

// ---- entry states by page ----

// Which states count for the item-count comparison on each page: 0 and 20
// everywhere, 2 on pages 1 and 2, 4 on page 3.
TEST_F(OwnRoleCasesTest, CountComparisonStatesByPage) {
  const struct {
    uint16_t id;
    int page;
  } items[] = {{11001, 1}, {20001, 2}, {40001, 3}, {45001, 4}, {51019, 5}};
  const uint8_t states[] = {0, 2, 3, 4, 5, 17, 19, 20, 21};
  for (const auto& it : items) {
    for (uint8_t st : states) {
      SCOPED_TRACE(testing::Message() << "page " << it.page << " state " << int(st));
      role.ClearInventory();
      Give(it.id, 1, 50, st);
      const bool counted = st == 0 || st == 20 || (st == 2 && it.page <= 2) || (st == 4 && it.page == 3);
      EXPECT_EQ(role.CompareItemCount(it.id, 2, 1), counted);
      EXPECT_EQ(role.CompareItemCount(it.id, 2, 0), !counted);
    }
  }
}

// An item stored on page 5 leaves the last-added page; the reserved entries
// of page 5 are never taken by a count change.
TEST_F(OwnRoleCasesTest, PageFiveLeavesTheLastAddedPageAndItsReservedEntries) {
  Give(45001);
  EXPECT_EQ(role.LastAddPage, 4);
  Give(51019);
  EXPECT_EQ(role.LastAddPage, 4);
  role.ClearInventory();
  Give(51019, 1, 50, 21);
  Give(51019, 1, 50, 0);
  role.ChangeItemCount(51019, -2, 1);
  EXPECT_EQ(role.CountItem(51019), 1);
  EXPECT_EQ(role.Pages[4].Count, 1);
  EXPECT_EQ(role.ItemCount, 1);
}

// Releasing needs the exact state: a drop answer without a drop pending
// takes a free entry when confirmed and nothing when not.
TEST_F(OwnRoleCasesTest, MarkedItemAnswersWithoutAMark) {
  const int32_t at = Give(40001, 2, 3);
  role.TakeMarkedItem(40001, 2, 3, false);
  EXPECT_EQ(Entry(3, at).ItemId, 40001);
  EXPECT_EQ(role.EndState3Item(40001, 2, 3, true), 0);
  EXPECT_EQ(role.EndState3Item(40001, 2, 3, false), 0);
  EXPECT_EQ(Entry(3, at).ItemId, 40001);
  role.TakeMarkedItem(40001, 2, 3, true);
  EXPECT_EQ(Entry(3, at).ItemId, 0);
  EXPECT_EQ(role.ItemCount, 0);
}

// ---- item use and drop ----

// Modes 1 and 4 OR 17 into the state byte: an entry shown on the quick bar
// (20) ends with the bits of both.
TEST_F(OwnRoleCasesTest, UseOrsTheRequestStateIntoTheStateByte) {
  const int32_t p1 = Give(11001);
  const int32_t p4 = Give(45001);
  const struct {
    uint8_t mode;
    int page;
    int32_t index;
    uint8_t before, after;
  } cases[] = {
      {1, 1, p1, 0, 17},          {1, 1, p1, 20, 20 | 17},       {1, 1, p1, 0x80, 0x80 | 17},
      {4, 4, p4, 20, 20 | 17},    {4, 4, p4, 0x80 | 20, 0x80 | 20 | 17}, {5, 1, p1, 0x80 | 20, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " state " << int(c.before));
    Entry(c.page, c.index).State = c.before;
    role.UseItem(c.mode, c.index, 0);
    EXPECT_EQ(Drain().size(), 1u);
    EXPECT_EQ(Entry(c.page, c.index).State, c.after);
  }
}

TEST_F(OwnRoleCasesTest, DropTradeClasses) {
  const struct {
    uint8_t tradeClass;
    bool dropped;
  } cases[] = {{0, true}, {1, true}, {3, true}, {4, false}, {5, false}, {6, true},
               {8, false}, {9, false}, {10, true}, {12, false}, {13, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.tradeClass));
    log.Notices.clear();
    role.ClearInventory();
    Record(40001).SetTradeClass(c.tradeClass);
    const int32_t at = Give(40001);
    role.DropItem(3, at);
    EXPECT_EQ(Drain().size(), c.dropped ? 1u : 0u);
    EXPECT_EQ(Entry(3, at).State, c.dropped ? 19 : 0);
    if (c.dropped)
      EXPECT_TRUE(log.Notices.empty());
    else
      EXPECT_EQ(Notices(), std::vector<std::string>{"此物品无法丢弃"});
  }
  Record(40001).SetTradeClass(0);
}

// Only entries whose low 7 bits are 0 or 4 are dropped, from any of pages
// 1..4.
TEST_F(OwnRoleCasesTest, DropStatesAndPages) {
  const struct {
    uint16_t id;
    int page;
    uint8_t state;
    bool dropped;
  } cases[] = {
      {11001, 1, 0, true},  {20001, 2, 0, true},  {45001, 4, 0, true},   {40001, 3, 0x80, true},
      {40001, 3, 0x84, true}, {40001, 3, 2, false}, {40001, 3, 3, false}, {40001, 3, 5, false},
      {40001, 3, 17, false}, {40001, 3, 19, false}, {40001, 3, 21, false}, {40001, 3, 255, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " state " << int(c.state));
    log.Notices.clear();
    role.ClearInventory();
    const int32_t at = Give(c.id, 1, 50, c.state);
    role.DropItem(c.page, at);
    EXPECT_EQ(Drain().size(), c.dropped ? 1u : 0u);
    EXPECT_EQ(Entry(c.page, at).State, c.dropped ? 19 : c.state);
    EXPECT_TRUE(log.Notices.empty());
  }
}

// The empty waist pack's layout switch comes before the trade-class test.
TEST_F(OwnRoleCasesTest, DroppingTheEmptyPackSwitchesTheLayoutBeforeTheTradeClassTest) {
  const int32_t pack = Give(40943);
  Record(40943).SetTradeClass(9);
  window.Layout = 1;
  role.DropItem(3, pack);
  EXPECT_EQ(Notices(), std::vector<std::string>{"此物品无法丢弃"});
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(window.Layout, 2);
  EXPECT_EQ(Entry(3, pack).State, 0);
  Record(40943).SetTradeClass(0);
}

// ---- equipment ----

// Bits 2..7 of a gun's second key hold its shots.
TEST_F(OwnRoleCasesTest, GunShotsDecideTheEquip) {
  const struct {
    uint16_t id, key;
    bool refused;
  } cases[] = {{14901, 0x0000, true}, {14901, 0xFC03, true}, {14902, 0x0004, false},
               {14901, 0x0080, false}, {14901, 0x00FC, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " key " << c.key);
    log.Notices.clear();
    role.ClearInventory();
    Later(500);
    const int32_t at = Give(c.id, c.key);
    role.Equip(6, 1, at);
    EXPECT_EQ(Drain().size(), c.refused ? 0u : 1u);
    if (c.refused)
      EXPECT_EQ(Notices(), std::vector<std::string>{"这把枪尚未装填子弹 无法装备"});
    else
      EXPECT_TRUE(log.Notices.empty());
  }
}

// The order of the equip tests: gun, effects and clay figure before the
// state test; the state test before the battle rules; the slot before the
// requirements.
TEST_F(OwnRoleCasesTest, EquipTestOrder) {
  const struct {
    const char* name;
    uint16_t id, key;
    uint8_t state;
    int slot;
    std::function<void()> arrange;
    const char* notice;
  } cases[] = {
      {"empty gun on the bar", 14901, 0, 20, 6, [] {}, "这把枪尚未装填子弹 无法装备"},
      {"clay figure on the bar", 11001, 1, 20, 6, [&] { StartFight(1); fight->PuppetActive = 1; },
       "绝学泥偶效用仍在,不得使用此指令"},
      {"banned on the bar", 11023, 1, 20, 6, [&] { StartFight(6); }, nullptr},
      {"banned in the wrong slot", 11023, 1, 0, 5, [&] { StartFight(6); }, "武林大会中无法使用此装备"},
      {"map 1744", 11023, 1, 0, 6, [&] { scene.MapNumber = 1744; }, "武林大会中无法使用此装备"},
      {"wrong slot, no requirements", 11001, 1, 0, 1,
       [&] { Record(11001).SetRequiredRoleType(2); role.Sex = 1; }, nullptr},
      {"faction contest, banned", 11023, 1, 0, 6, [&] { StartFight(10); }, "门派竞技中无法使用此装备"},
      {"self-made art, wrong class first", 11023, 1, 0, 6, [&] { StartFight(9); command.OwnArtTier = 12; },
       "自创武功时只能换同性质武器"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Notices.clear();
    Later(500);
    const int32_t at = Give(c.id, c.key, 50, c.state);
    c.arrange();
    role.Equip(c.slot, 1, at);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(Entry(1, at).ItemId, c.id);
    if (c.notice != nullptr)
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    else
      EXPECT_TRUE(log.Notices.empty());
    CurrentFight = nullptr;
    scene.MapNumber = 0;
    command.OwnArtTier = 0;
    Record(11001).SetRequiredRoleType(0);
    role.ClearInventory();
  }
}

// In a faction contest the listed factions wear only faction equipment;
// other factions may wear anything not tournament-banned.
TEST_F(OwnRoleCasesTest, FactionContestEquipRule) {
  const struct {
    uint16_t faction;
    uint16_t id;
    int slot;
    int page;
    bool refused;
  } cases[] = {
      {10, 11001, 6, 1, true},  {15, 11001, 6, 1, true}, {19, 20001, 1, 2, true}, {23, 11001, 6, 1, true},
      {32, 11001, 6, 1, true},  {36, 11001, 6, 1, true}, {36, 11128, 6, 1, false}, {15, 22055, 2, 2, false},
      {11, 11001, 6, 1, false}, {0, 20001, 1, 2, false}, {11, 11023, 6, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "faction " << c.faction << " item " << c.id);
    log.Notices.clear();
    role.ClearInventory();
    Later(500);
    StartFight(10);
    role.SetFactionId(c.faction);
    const int32_t at = Give(c.id);
    role.Equip(c.slot, c.page, at);
    EXPECT_EQ(Drain().size(), c.refused ? 0u : 1u);
    if (c.refused) {
      EXPECT_EQ(Notices(), std::vector<std::string>{"门派竞技中无法使用此装备"});
    }
    role.WornSlots[c.slot - 1] = {};
    CurrentFight = nullptr;
  }
  role.SetFactionId(0);
}

TEST_F(OwnRoleCasesTest, EquipmentListsAtTheirEdges) {
  const struct {
    uint16_t id;
    bool faction, banned;
  } cases[] = {
      {11128, true, false}, {27123, true, false}, {23032, true, false}, {11129, false, false},
      {11023, false, true}, {11025, false, true}, {11026, false, false}, {11022, false, false},
      {12022, false, false}, {12023, false, true}, {33746, false, true}, {33775, false, true},
      {33776, false, false}, {33778, false, true}, {58404, false, true}, {58406, false, true},
      {58407, false, false}, {27171, false, true}, {27174, false, false}, {14909, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tgk_Role::IsFactionEquipment(c.id), c.faction) << c.id;
    EXPECT_EQ(Tgk_Role::IsTournamentBannedItem(c.id), c.banned) << c.id;
  }
}

// A running attribute effect stops taking off an attribute weapon only; a
// self-made art trial with weapon class 18 lets the weapon go.
TEST_F(OwnRoleCasesTest, UnequipBattleRules) {
  const struct {
    const char* name;
    uint16_t id;
    uint8_t kind;
    uint8_t effect;
    int32_t artClass;
    bool sent;
  } cases[] = {
      {"plain weapon, effect running", 11001, 1, 1, 0, true},
      {"attribute weapon, effect 2", 11180, 1, 2, 0, true},
      {"attribute weapon, effect 1", 11180, 1, 1, 0, false},
      {"trial, class 18", 11001, 9, 0, 18, true},
      {"trial, class 11", 11001, 9, 0, 11, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Notices.clear();
    role.ClearInventory();
    StartFight(c.kind);
    fight->EffectRunning[1] = c.effect;
    command.OwnArtTier = c.artClass;
    Wear(6, c.id);
    role.Unequip(6);
    EXPECT_EQ(Drain().size(), c.sent ? 1u : 0u);
    EXPECT_EQ(role.WornSlots[5].ItemId, c.sent ? 0 : c.id);
    CurrentFight = nullptr;
    command.OwnArtTier = 0;
  }
}

// The server's answers that do not match change nothing; the take-off
// confirmation frees a page-1 entry first, whatever bit 7 says.
TEST_F(OwnRoleCasesTest, EquipmentAnswersMatchExactly) {
  Wear(6, 11001, 2, 9);
  role.WornSlots[5].State = 18;
  role.ConfirmWornSlot(6, 11001, 2, 8);
  EXPECT_EQ(role.WornSlots[5].State, 18);
  role.ConfirmWornSlot(5, 11001, 2, 9);
  EXPECT_EQ(role.WornSlots[5].State, 18);
  role.WornSlots[5].State = 0;
  role.ReturnPendingWorn(11001, 2, 9);  // not pending: stays worn
  EXPECT_EQ(role.WornSlots[5].ItemId, 11001);
  EXPECT_EQ(role.CountItem(11001), 0);

  const int32_t a = Give(11002, 1, 50, 0x82);
  const int32_t b = Give(11001, 1, 50, 2);
  role.ConfirmTakeOff(6);
  EXPECT_EQ(Entry(1, a).State, 0);
  EXPECT_EQ(Entry(1, b).State, 2);
  role.ConfirmTakeOff(6);
  EXPECT_EQ(Entry(1, b).State, 0);
  const int32_t hat = Give(20001, 1, 50, 2);
  role.ConfirmTakeOff(6);  // a page-2 piece of another slot stays
  EXPECT_EQ(Entry(2, hat).State, 2);
  role.ConfirmTakeOff(1);
  EXPECT_EQ(Entry(2, hat).State, 0);
}

// ---- quick slots ----

class OwnRoleQuickSlotCasesTest : public OwnRoleCasesTest {
 protected:
  OwnRoleQuickSlotCasesTest() {
    GameSettings = &settings;
    GameCursor = &cursor;
    GameMenuHandler = &menu;
  }
  ~OwnRoleQuickSlotCasesTest() override {
    GameMenuHandler = nullptr;
    GameCursor = nullptr;
    GameSettings = nullptr;
  }
  QuickItemSlot& Shortcut(int page, int slot) {
    return settings.ShortcutPageTable[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)];
  }
  Tgk_GameSet settings;
  Tgk_Cursor cursor;
  Tgk_MenuHandler menu;
};

// With every shortcut of every page taken nothing is placed, and the
// answer is 0.
TEST_F(OwnRoleQuickSlotCasesTest, AFullBarEverywhereAnswersZero) {
  for (int page = 1; page <= 50; ++page)
    for (int slot = 0; slot < 8; ++slot) Shortcut(page, slot).ItemId = 40001;
  settings.ShortcutPageNumber = 50;
  bar.LoadShortcutPage();
  const int32_t at = Give(11001);
  EXPECT_EQ(role.PutOnQuickSlot(1, at), 0);
  EXPECT_EQ(Entry(1, at).State, 0);
}

// A slot counts as empty only when its id, key, entry index and tool flag
// are all 0.
TEST_F(OwnRoleQuickSlotCasesTest, EmptySlotsNeedEveryFieldClear) {
  const struct {
    const char* name;
    QuickItemSlot slot;
    bool empty;
  } cases[] = {
      {"clear", QuickItemSlot{}, true},
      {"key left", QuickItemSlot{0, 3, 0, 0, 0, 0, 0}, false},
      {"index left", QuickItemSlot{0, 0, 0, 0, 4, 0, 0}, false},
      {"tool flag left", QuickItemSlot{0, 0, 0, 0, 0, 1, 0}, false},
      {"extra, active and page only", QuickItemSlot{0, 0, 9, 1, 0, 0, 7}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& q : role.QuickSlots) q = {};
    role.QuickSlots[5] = c.slot;
    EXPECT_EQ(role.AllQuickSlotsEmpty(), c.empty);
  }
}

// Swapping exchanges the slots' contents and gives both the current page.
TEST_F(OwnRoleQuickSlotCasesTest, SwapGivesBothSlotsTheCurrentPage) {
  settings.ShortcutPageNumber = 4;
  role.QuickSlots[1] = QuickItemSlot{11001, 2, 3, 1, 7, 0, 9};
  role.QuickSlots[6] = QuickItemSlot{40001, 5, 6, 1, 8, 0, 2};
  role.SwapQuickSlots(1, 6);
  EXPECT_EQ(role.QuickSlots[1], (QuickItemSlot{40001, 5, 6, 1, 8, 0, 4}));
  EXPECT_EQ(role.QuickSlots[6], (QuickItemSlot{11001, 2, 3, 1, 7, 0, 4}));
}

// ---- work tools ----

TEST_F(OwnRoleCasesTest, HeldToolKinds) {
  const struct {
    uint16_t id;
    uint8_t kind;
  } cases[] = {
      {45010, 1},  {45039, 1},  {45011, 2},  {45024, 2},  {45009, 3},  {45022, 3},  {45006, 4},
      {45020, 4},  {45008, 5},  {45007, 6},  {45038, 6},  {45013, 7},  {45025, 7},  {45014, 9},
      {45040, 9},  {45001, 10}, {45037, 10}, {45003, 11}, {45019, 11}, {45403, 201}, {45423, 201},
      {45401, 206}, {45421, 206}, {45408, 209}, {45428, 209}, {45405, 210}, {45425, 210}, {45005, 0},
      {45016, 0},  {45402, 0},  {11001, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    role.HeldToolId = 777;
    role.SetHeldTool(c.id);
    EXPECT_EQ(role.HeldToolKind, c.kind);
    EXPECT_EQ(role.HeldToolId, c.kind != 0 ? c.id : 0);
  }
}

// Page 3 gives the first entry's key and extra byte as it is; page 4 also
// marks that entry as requested (bit 7 kept); other pages give nothing.
TEST_F(OwnRoleCasesTest, FindWorkItemByPage) {
  const int32_t p3 = Give(40001, 4, 9, 20);
  const int32_t p4 = Give(45001, 6, 7, 0x80);
  Give(45001, 8, 8, 0);
  uint16_t key = 0;
  uint8_t extra = 0;
  EXPECT_TRUE(role.FindWorkItem(40001, key, extra));
  EXPECT_EQ(key, 4);
  EXPECT_EQ(extra, 9);
  EXPECT_EQ(Entry(3, p3).State, 20);
  EXPECT_TRUE(role.FindWorkItem(45001, key, extra));
  EXPECT_EQ(key, 6);
  EXPECT_EQ(extra, 7);
  EXPECT_EQ(Entry(4, p4).State, 0x80 | 17);
  Give(11001);
  EXPECT_FALSE(role.FindWorkItem(11001, key, extra));
  EXPECT_FALSE(role.FindWorkItem(47040, key, extra));
}

// Without automatic work a stop says nothing; a cancel of a running cycle
// says "取消自动" and clears the cycle's values.
TEST_F(OwnRoleCasesTest, CancellingTheAutomaticWork) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  role.ContinueAutoWork(0);
  EXPECT_TRUE(log.Notices.empty());
  role.AutoWorkMode = 2;
  role.WorkPointX = 100;
  role.WorkPointY = 200;
  role.StoredToolId = 45001;
  role.AutoWorkState = 2;
  role.HeldToolKind = 10;
  cursor.WorkKind = 1;
  role.ContinueAutoWork(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"取消自动"});
  EXPECT_EQ(role.AutoWorkMode, 0);
  EXPECT_EQ(role.WorkPointX, 0);
  EXPECT_EQ(role.WorkPointY, 0);
  EXPECT_EQ(role.StoredToolId, 0);
  EXPECT_EQ(role.AutoWorkState, 0);
  EXPECT_EQ(role.HeldToolKind, 0);
  EXPECT_EQ(cursor.WorkKind, 0);
  EXPECT_EQ(Drain().size(), 1u);  // the stop command
  // Modes 2..4 end silently when the tool is gone.
  log.Notices.clear();
  role.AutoWorkMode = 3;
  role.WorkItemId = 45007;
  role.ContinueAutoWork(1);
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(role.AutoWorkMode, 0);
  EXPECT_FALSE(role.StartAutoWork(2));
  role.AutoWorkMode = 5;
  EXPECT_FALSE(role.StartAutoWork(1));
  GameCursor = nullptr;
}

// ---- martial arts ----

TEST_F(OwnRoleCasesTest, ArtUseByFactionMoreCases) {
  const struct {
    uint16_t faction;
    uint8_t battle;
    uint16_t art;
    bool usable;
  } cases[] = {
      {11, 10, 1050, true},  {11, 0, 1050, false}, {11, 0, 1101, true},  {19, 0, 1901, true},
      {19, 0, 2199, false},  {12, 0, 1201, true},  {12, 0, 3868, false}, {26, 0, 3839, false},
      {32, 0, 3833, false},  {32, 0, 3834, true},  {26, 0, 3601, false}, {26, 0, 0, true},
      {12, 10, 1050, false}, {23, 0, 0, true},     {23, 0, 3801, false}, {33, 0, 1050, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "faction " << c.faction << " battle " << int(c.battle) << " art " << c.art);
    role.SetFactionId(c.faction);
    StartFight(c.battle);
    EXPECT_EQ(role.CanUseArt(c.art), c.usable);
  }
  CurrentFight = nullptr;
  role.SetFactionId(0);
}

// Fifty used slots take no new art, neither set nor added; known arts still
// change.
TEST_F(OwnRoleCasesTest, FiftyUsedSlotsTakeNoNewArt) {
  for (uint16_t i = 0; i < 50; ++i) role.SetMartialArt(static_cast<uint16_t>(2000 + i), 5, 1);
  EXPECT_EQ(role.MartialArtCount, 50);
  role.SetMartialArt(3000, 5, 5);
  role.AddToMartialArt(3001, 2, 2);
  EXPECT_FALSE(role.KnowsMartialArt(3000));
  EXPECT_FALSE(role.KnowsMartialArt(3001));
  EXPECT_EQ(role.MartialArtCount, 50);
  role.AddToMartialArt(2049, -10, 4);
  EXPECT_EQ(role.MartialArts[49].Level, 0);
  EXPECT_EQ(role.MartialArts[49].Value, 5);
}

// A new art by addition starts from 0 and never goes below it.
TEST_F(OwnRoleCasesTest, AddingToANewArt) {
  role.AddToMartialArt(1050, -3, 7);
  EXPECT_EQ(role.MartialArtCount, 1);
  EXPECT_EQ(role.MartialArts[0].ArtId, 1050);
  EXPECT_EQ(role.MartialArts[0].Level, 0);
  EXPECT_EQ(role.MartialArts[0].Value, 7);
}

// Forgetting an art takes off the worn pieces that needed it and forgets it
// among the prepared arts.
TEST_F(OwnRoleCasesTest, RemovingAnArtTakesOffWhatNeededIt) {
  role.SetMartialArt(1906, 60, 1);
  role.SetMartialArt(1001, 60, 1);
  role.PreparedArts[3] = 1906;
  role.PreparedArts[9] = 1906;
  Record(11001).SetRequiredArt(1906);
  Record(11001).SetRequiredArtLevel(50);
  Wear(6, 11001);
  Wear(1, 20001);
  role.RemoveMartialArt(1906);
  EXPECT_EQ(role.MartialArtCount, 1);
  EXPECT_EQ(role.MartialArts[0].ArtId, 1001);
  EXPECT_EQ(role.MartialArts[1].ArtId, 0);
  EXPECT_EQ(role.PreparedArts[3], 0);
  EXPECT_EQ(role.PreparedArts[9], 0);
  // An art the role does not know never refuses the piece, so it stays.
  EXPECT_EQ(role.WornSlots[5].ItemId, 11001);
  Record(11001).SetRequiredArt(1001);
  Record(11001).SetRequiredArtLevel(61);
  role.SetMartialArt(1500, 1, 1);
  role.RemoveMartialArt(1500);
  EXPECT_EQ(role.WornSlots[5].ItemId, 0);
  EXPECT_EQ(role.WornSlots[0].ItemId, 20001);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(22) + Bt(6)});
  Record(11001).SetRequiredArt(0);
  Record(11001).SetRequiredArtLevel(0);
}

// ---- recovery tick ----

// Which status counters stop the recovery of the three pools, and which stop
// only the inner force.
TEST_F(OwnRoleCasesTest, RecoveryBlockingCounters) {
  const struct {
    int counter;
    bool poolsRecover;
    bool innerRecovers;
  } cases[] = {
      {-1, true, true}, {0, true, true},   {1, true, true},   {2, false, false},  {3, false, false},
      {4, true, false}, {5, false, false}, {6, true, true},   {8, false, false},  {9, false, false},
      {10, true, true}, {11, false, false}, {13, false, false}, {14, false, false}, {17, false, false},
      {19, false, false}, {20, false, false}, {27, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "counter " << c.counter);
    Tgk_Role r;
    r.Satiety = r.Water = 50;
    r.EssenceMax = 100;
    r.SpiritMax = 200;
    r.InnerForceMax = 100;
    if (c.counter >= 0) r.StatusCounters[c.counter] = c.counter == 5 ? -1 : 1;
    r.RecoveryTick();
    EXPECT_EQ(r.Essence, c.poolsRecover ? 30 : 0);
    EXPECT_EQ(r.Spirit, c.poolsRecover ? 60 : 0);
    EXPECT_EQ(r.InnerForce, c.innerRecovers ? 30 : 0);
  }
}

// Water is filled before the recovery test when it is kept full; satiety is
// filled only afterwards.
TEST_F(OwnRoleCasesTest, KeptWaterCountsBeforeTheRecoveryTest) {
  Tgk_Role r;
  r.Satiety = 50;
  r.Water = 0;
  r.KeepWaterFull = 1;
  r.EssenceMax = 100;
  r.Attr51 = 9;
  r.RecoveryTick();
  EXPECT_EQ(r.Water, 100);
  EXPECT_EQ(r.Essence, 30);
  EXPECT_EQ(r.Attr51, 0);
}

// Counters 11..27 take their own value from qi, except 13, 14, 17 and 19.
TEST_F(OwnRoleCasesTest, DamageCountersAndTheirExceptions) {
  const struct {
    int counter;
    int32_t qiAfter;
  } cases[] = {{11, 450}, {12, 450}, {13, 500}, {17, 500}, {18, 450}, {19, 500}, {27, 450}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "counter " << c.counter);
    Tgk_Role r;
    r.QiMax = 1000;
    r.Qi = 500;
    r.StatusCounters[c.counter] = 50;
    r.RecoveryTick();
    EXPECT_EQ(r.Qi, c.qiAfter);
  }
}

// Counter 14 times the negated counter 13, divided by the ninth basic
// skill's level / 10 + 1 + constitution / 8, at least 1.
TEST_F(OwnRoleCasesTest, Counter14DamageFollowsSkillAndConstitution) {
  const struct {
    int16_t c14, c13;
    uint16_t skillLevel;
    uint8_t constitution;
    int32_t qiAfter;
  } cases[] = {
      {10, -30, 25, 16, 500 - 60},  // 300 div (2 + 1 + 2)
      {10, -30, 0, 0, 500 - 300},   // divisor 1
      {1, 0, 0, 0, 499},            // 0 becomes 1
      {7, -1, 90, 40, 499},         // 7 div 15 = 0 becomes 1
      {100, -100, 0, 0, 0},         // larger than qi: 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.c14 << " x " << c.c13);
    Tgk_Role r;
    r.QiMax = 1000;
    r.Qi = 500;
    r.StatusCounters[14] = c.c14;
    r.StatusCounters[13] = c.c13;
    r.BasicSkills[8].Level = c.skillLevel;
    r.Constitution = c.constitution;
    r.RecoveryTick();
    EXPECT_EQ(r.Qi, c.qiAfter);
  }
}

// The bonus factions of the pairs: 26 for essence and spirit, 12 for qi, 23
// for the inner force; a level below 10 gives no bonus.
TEST_F(OwnRoleCasesTest, FactionBonusOfEachPair) {
  const struct {
    uint16_t faction;
    uint8_t level;
    uint16_t essence, spirit;
    int32_t qi, inner;
  } cases[] = {
      {26, 50, 315, 315, 300, 300},  // 1000 x 3 x 1.05 div 10
      {12, 50, 300, 300, 315, 300},
      {23, 50, 300, 300, 300, 315},
      {26, 9, 300, 300, 300, 300},
      {26, 99, 327, 327, 300, 300},  // 1 + 9 / 100
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "faction " << c.faction << " level " << int(c.level));
    Tgk_Role r;
    r.Satiety = r.Water = 50;
    r.SetFactionId(c.faction);
    r.FactionSkillLevel = c.level;
    r.EssenceMax = r.SpiritMax = 1000;
    r.QiMax = r.InnerForceMax = 1000;
    r.RecoveryTick();
    EXPECT_EQ(r.Essence, c.essence);
    EXPECT_EQ(r.Spirit, c.spirit);
    EXPECT_EQ(r.Qi, c.qi);
    EXPECT_EQ(r.InnerForce, c.inner);
  }
}

// ---- waist pack ----

// Only entries of pages 1..4 whose state's low 7 bits are 0 go in; others
// are passed over silently.
TEST_F(OwnRoleCasesTest, WaistPutTakesOnlyFreeEntriesOfPagesOneToFour) {
  const struct {
    const char* name;
    int page;
    uint8_t state;
    bool sent;
  } cases[] = {
      {"free", 3, 0, true},         {"valued but free", 3, 0x80, true}, {"on the bar", 3, 20, false},
      {"use requested", 3, 17, false}, {"held tool", 3, 4, false},      {"page 5", 5, 0, false},
      {"page 0", 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Notices.clear();
    role.ClearInventory();
    role.WaistPack[2] = {};
    Later(600);
    const int32_t at = Give(40001, 4, 7);
    Entry(3, at).State = c.state;
    role.PutIntoWaistPack(2, c.page, at);
    const auto sent = Drain();
    EXPECT_TRUE(log.Notices.empty());
    if (!c.sent) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(role.WaistPack[2].ItemId, 0);
      EXPECT_EQ(Entry(3, at).ItemId, 40001);
      continue;
    }
    EXPECT_EQ(sent, std::vector<std::string>{Bt(152) + Bt(14) + W(40001) + W(4) + Bt(7)});
    EXPECT_EQ(role.WaistPack[2].ItemId, 40001);
    EXPECT_EQ(role.WaistPack[2].State, 22);
    EXPECT_EQ(Entry(3, at).ItemId, 0);
    EXPECT_EQ(Entry(3, at).State, 0);
  }
}

// Trade classes 4, 8 and 12 stay out, except the three uniforms.
TEST_F(OwnRoleCasesTest, WaistPutTradeClasses) {
  AddRecord(200, 58404, 21);
  AddRecord(201, 58406, 21);
  const struct {
    uint16_t id;
    uint8_t tradeClass;
    bool stored;
  } cases[] = {
      {40002, 4, false}, {40002, 8, false}, {40002, 12, false}, {40002, 5, true}, {40002, 0, true},
      {58404, 8, true},  {58406, 12, true}, {40943, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " class " << int(c.tradeClass));
    log.Notices.clear();
    role.ClearInventory();
    role.WaistPack[0] = {};
    Later(600);
    Record(c.id).SetTradeClass(c.tradeClass);
    const int32_t at = Give(c.id);
    role.PutIntoWaistPack(0, 3, at);
    const auto sent = Drain();
    EXPECT_EQ(sent.size(), c.stored ? 1u : 0u);
    EXPECT_EQ(role.WaistPack[0].ItemId, c.stored ? c.id : 0);
    if (c.stored)
      EXPECT_TRUE(log.Notices.empty());
    else
      EXPECT_EQ(Notices(), std::vector<std::string>{"此物品不可存放"});
  }
}

// The special-scene rules of the take-out, the listed ids of maps 1750 and
// 1751, and the scene rules before the weight and space rules.
TEST_F(OwnRoleCasesTest, WaistTakeOutSceneRules) {
  const uint16_t listed[] = {28055, 28056, 28168, 28173, 28170, 28202, 28171, 28172};
  uint16_t index = 210;
  for (uint16_t id : listed) AddRecord(index++, id, 21);
  AddRecord(index++, 28057, 21);
  AddRecord(index++, 58404, 21);
  AddRecord(index++, 58406, 21);
  struct Case {
    uint16_t id;
    uint16_t map;
    const char* notice;
  };
  std::vector<Case> cases;
  for (uint16_t id : listed) {
    cases.push_back({id, 1750, "特殊场景不能使用此物品"});
    cases.push_back({id, 1751, "特殊场景不能使用此物品"});
    cases.push_back({id, 1752, nullptr});
  }
  const Case more[] = {
      {28057, 1750, nullptr},
      {40010, 1750, "特殊场景不能使用此物品"},
      {40010, 1749, nullptr},
      {58404, 1744, "特殊场景,请装备统一装备"},
      {58406, 1755, "特殊场景,请装备统一装备"},
      {58404, 1706, "特殊场景,不能取出此物品"},
      {58406, 1721, "特殊场景,不能取出此物品"},
      {58405, 1722, nullptr},
      {58405, 1705, nullptr},
      {58405, 1745, nullptr},
      {40001, 1744, nullptr},
      {40001, 1710, nullptr},
  };
  cases.insert(cases.end(), std::begin(more), std::end(more));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " on " << c.map);
    log.Notices.clear();
    role.ClearInventory();
    scene.MapNumber = c.map;
    role.SetWaistSlot(c.id, 6, 2, 0, 3);
    role.TakeFromWaistPack(3);
    const auto sent = Drain();
    if (c.notice != nullptr) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
      EXPECT_EQ(role.WaistPack[3].ItemId, c.id);
      EXPECT_EQ(role.CountItem(c.id), 0);
    } else {
      EXPECT_TRUE(log.Notices.empty());
      EXPECT_EQ(sent, std::vector<std::string>{Bt(152) + Bt(15) + W(c.id) + W(6) + Bt(2)});
      EXPECT_EQ(role.WaistPack[3].ItemId, 0);
      EXPECT_EQ(role.CountItem(c.id), 1);
    }
  }
}

TEST_F(OwnRoleCasesTest, WaistTakeOutRefusalOrder) {
  // Scene rule before the weight rule, the weight rule before the space rule.
  role.LoadBonus = 0;
  role.Strength = 0;
  for (int i = 0; i < 300; ++i) role.AppendItem(3, 40001, static_cast<uint16_t>(i), 0);
  scene.MapNumber = 1755;
  role.SetWaistSlot(58405, 1, 1, 0, 0);
  role.TakeFromWaistPack(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"特殊场景,请装备统一装备"});
  log.Notices.clear();
  scene.MapNumber = 100;
  role.TakeFromWaistPack(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"负重超载，无法拿霹雳腰包上的东西"});
  log.Notices.clear();
  role.LoadBonus = 60000;
  role.TakeFromWaistPack(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"空间不足，无法拿霹雳腰包上的东西"});
  EXPECT_TRUE(Drain().empty());
}

// The worn pieces count towards the 300 held items.
TEST_F(OwnRoleCasesTest, WaistTakeOutCountsWornPieces) {
  role.LoadBonus = 60000;
  for (int i = 0; i < 299; ++i) role.AppendItem(3, 40001, static_cast<uint16_t>(i), 0);
  Wear(6, 11001);
  role.SetWaistSlot(40001, 900, 1, 0, 1);
  role.TakeFromWaistPack(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"空间不足，无法拿霹雳腰包上的东西"});
  EXPECT_TRUE(Drain().empty());
}

// Taking out empties the slot's item id only; the returning item waits in
// state 5 until the exchange is confirmed.
TEST_F(OwnRoleCasesTest, WaistTakeOutLeavesTheOtherSlotBytes) {
  scene.MapNumber = 100;
  role.SetWaistSlot(40001, 6, 2, 0, 4);
  role.TakeFromWaistPack(4);
  Drain();
  EXPECT_EQ(role.WaistPack[4].ItemId, 0);
  EXPECT_EQ(role.WaistPack[4].SecondKey, 6);
  EXPECT_EQ(role.WaistPack[4].Extra, 2);
  EXPECT_FALSE(role.HasWaistPackItems());
  int page = 0;
  int32_t idx = -1;
  for (int32_t i = 0; i < role.Pages[2].Length; ++i)
    if (Entry(3, i).ItemId == 40001) idx = i, page = 3;
  ASSERT_EQ(page, 3);
  EXPECT_EQ(Entry(3, idx).State, 5);
  role.ApplyContainerMessage(19, W(40001) + W(6) + Bt(2));
  EXPECT_EQ(Entry(3, idx).State, 0);
}

// A slot written by the server takes the page of the last added item as its
// source page.
TEST_F(OwnRoleCasesTest, WaistSlotSourcePageIsTheLastAddedPage) {
  Give(11001);  // page 1
  role.SetWaistSlot(40001, 1, 1, 0, 2);
  EXPECT_EQ(role.WaistPack[2].SourcePage, 1);
  Give(45001);  // page 4
  role.SetWaistSlot(40001, 1, 1, 0, 3);
  EXPECT_EQ(role.WaistPack[3].SourcePage, 4);
}

// The confirmation of an exchange touches only an entry in state 5.
TEST_F(OwnRoleCasesTest, ExchangeConfirmationNeedsStateFive) {
  const int32_t a = Give(40001, 2, 3, 20);
  const int32_t b = Give(40001, 2, 3, 5);
  role.ConfirmWaistExchange(40001, 2, 3);
  EXPECT_EQ(Entry(3, a).State, 20);
  EXPECT_EQ(Entry(3, b).State, 0);
  role.ConfirmWaistExchange(40001, 2, 3);  // none left in state 5
  EXPECT_EQ(Entry(3, a).State, 20);
}

TEST_F(OwnRoleCasesTest, MedicineBoxTakeOfAnAbsentItemAndTheFirstEmptyEntry) {
  role.MedicineBoxAdd(40001, 3);
  role.MedicineBoxAdd(45001, 4);
  role.MedicineBoxTake(40001, 3);  // exactly the count empties it
  EXPECT_EQ(role.MedicineBoxIndex(40001), -1);
  role.MedicineBoxTake(40002, 1);  // absent: nothing
  EXPECT_EQ(role.MedicineBoxCount(45001), 4);
  role.MedicineBoxAdd(47040, 2);  // the emptied first entry is reused
  EXPECT_EQ(role.MedicineBoxIndex(47040), 0);
  role.MedicineBoxTake(45001, 1);
  EXPECT_EQ(role.MedicineBoxCount(45001), 3);
  EXPECT_FALSE(role.MedicineBoxIsEmpty());
}

}  // namespace
