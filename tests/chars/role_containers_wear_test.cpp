// The waist pack and the medicine box, and wear, piece conditions and
// spoilage.
#include <gtest/gtest.h>

#include "chars/gk_horse.h"
#include "role_items_fixture.h"

namespace {

// The waist pack tests seed a page entry or a waist slot, call one role method, then compare the
// messages sent, the notices shown and the entries left behind. A put or an exchange changes the
// slots at once and leaves a pending state, which a later confirmation clears. The medicine box
// tests at the end keep plain counts per item id and have no pending state.
class RoleWaistPackTest : public RoleItemsTest {};

TEST_F(RoleWaistPackTest, PutIntoAnEmptySlot) {
  const int32_t at = Give(40001, 3, 9);
  const int32_t count = role.ItemCount;
  // The arguments are waist slot, page number and entry index. Page numbers start at 1 while the
  // Pages array starts at 0, so page 3 is checked below as Pages[2].
  role.PutIntoWaistPack(2, 3, at);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(152) + Bt(14) + W(40001) + W(3) + Bt(9)});
  EXPECT_EQ(role.WaistPack[2].ItemId, 40001);
  // State 22 marks a slot the server has not confirmed yet. The item has already left its page by
  // then, so the counts drop before the confirmation comes.
  EXPECT_EQ(role.WaistPack[2].State, 22);
  EXPECT_EQ(role.WaistPack[2].SourcePage, 3);
  EXPECT_EQ(Entry(3, at).ItemId, 0);
  EXPECT_EQ(role.ItemCount, count - 1);
  EXPECT_EQ(role.Pages[2].Count, 0);
  role.ConfirmWaistPut(40001, 3, 9);
  EXPECT_EQ(role.WaistPack[2].State, 0);
  EXPECT_TRUE(role.HasWaistPackItems());
}

// Sub-code 18 frees the first slot holding the triple whose state's low 7
// bits are 22; a slot with the triple in another state is passed over.
TEST_F(RoleWaistPackTest, TheConfirmationFreesTheFirstPendingSlotOfTheTriple) {
  // In the second row 0x96 is 0x80 + 22, so its low 7 bits match. The slot ends at 0 and not at
  // 0x80, which means the confirmation clears bit 7 as well.
  const struct {
    const char* name;
    uint8_t first, second;
    uint8_t firstAfter, secondAfter;
  } cases[] = {
      {"a later slot in state 22", 0, 22, 0, 0},
      {"state 0x96", 0x96, 22, 0, 22},
      {"only the first pending slot", 22, 22, 0, 22},
      {"no slot pending", 5, 0, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fourth argument is the state and the last one the slot. Both slots are written anew for
    // each row, so nothing carries over from the row before.
    role.SetWaistSlot(40001, 3, 9, c.first, 1);
    role.SetWaistSlot(40001, 3, 9, c.second, 4);
    role.ApplyContainerMessage(18, W(40001) + W(3) + Bt(9));
    EXPECT_EQ(role.WaistPack[1].State, c.firstAfter);
    EXPECT_EQ(role.WaistPack[4].State, c.secondAfter);
  }
}

TEST_F(RoleWaistPackTest, ExchangeKeepsTheCounts) {
  role.SetWaistSlot(40001, 1, 5, 0, 0);
  const int32_t at = Give(58405, 2, 6);  // trade class 4, still a uniform
  const int32_t count = role.ItemCount;
  role.PutIntoWaistPack(0, 3, at);
  // The old item is taken out (15) before the new one is put in (14), and the two messages must go
  // out in this order.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(152) + Bt(15) + W(40001) + W(1) + Bt(5),
                                               Bt(152) + Bt(14) + W(58405) + W(2) + Bt(6)}));
  EXPECT_EQ(role.ItemCount, count);
  EXPECT_EQ(Entry(3, at).ItemId, 40001);  // the old item came back into the same entry
  // State 5 marks the returned item until the exchange is confirmed. It is a different mark from
  // the 22 of a waist slot, and a different confirmation clears it.
  EXPECT_EQ(Entry(3, at).State, 5);
  role.ConfirmWaistExchange(40001, 1, 5);
  EXPECT_EQ(Entry(3, at).State, 0);
}

// A refused put sends nothing and leaves the item in its entry. A pending slot is refused
// silently; the other rows show a notice. The overload row fills the slot first, because only an
// exchange brings an old item back into the carried load.
TEST_F(RoleWaistPackTest, PutRefusals) {
  const struct {
    const char* name;
    uint16_t id;
    std::function<void()> arrange;
    const char* notice;
  } cases[] = {
      {"not storable", 40002, [] {}, "此物品不可存放"},
      {"the pack itself", 40943, [] {}, "此物品不可存放"},
      {"pending slot", 40001, [&] { role.SetWaistSlot(40001, 9, 9, 22, 1); }, nullptr},
      {"overload", 40001, [&] { role.SetWaistSlot(40001, 9, 9, 0, 1); role.Strength = 0; }, "负重超载，无法拿霹雳腰包上的东西"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Notices.clear();
    const int32_t at = Give(c.id, 1);
    c.arrange();
    // Moves past the 500 ms window that follows an equipment change, so that a refusal in this
    // loop comes from the row's own reason.
    Later(500);
    role.PutIntoWaistPack(1, 3, at);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(Entry(3, at).ItemId, c.id);
    if (c.notice != nullptr)
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    else
      EXPECT_TRUE(log.Notices.empty());
    // Undoes what the row arranged; the role is shared, and a strength of 0 or a filled slot would
    // decide the next row.
    role.ClearInventory();
    role.WaistPack[1] = {};
    role.Strength = 100;
  }
  // Within 500 ms of an equipment change nothing happens.
  const int32_t at = Give(40001);
  role.Equip(6, 1, Give(11001));
  // Drops what the equip itself sent, so that the empty check below speaks for the put alone.
  Drain();
  role.PutIntoWaistPack(3, 3, at);
  EXPECT_TRUE(Drain().empty());
}

// A take succeeds with 299 items held and is refused with 300. The uniform is refused on maps 1755
// and 1710 with different notices but comes out on 1750, so the map decides and not the item
// alone.
TEST_F(RoleWaistPackTest, TakeOut) {
  const struct {
    const char* name;
    uint16_t id;
    uint16_t map;
    int held;
    const char* notice;
  } cases[] = {
      {"plain", 40001, 100, 299, nullptr},
      {"full", 40001, 100, 300, "空间不足，无法拿霹雳腰包上的东西"},
      {"uniform 1755", 58405, 1755, 0, "特殊场景,请装备统一装备"},
      {"uniform 1710", 58405, 1710, 0, "特殊场景,不能取出此物品"},
      {"kind 18 on 1751", 40010, 1751, 0, "特殊场景不能使用此物品"},
      {"uniform elsewhere", 58405, 1750, 0, nullptr},
  };
  role.LoadBonus = 5000;  // the held items weigh nothing that matters here
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Notices.clear();
    role.ClearInventory();
    for (int i = 0; i < c.held; ++i) role.AppendItem(1, 11001, static_cast<uint16_t>(i), 0);
    scene.MapNumber = c.map;
    role.SetWaistSlot(c.id, 4, 8, 0, 6);
    role.TakeFromWaistPack(6);
    const auto sent = Drain();
    if (c.notice != nullptr) {
      // A refusal must leave the slot filled as well as send nothing; otherwise the item would be
      // lost on this side only.
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
      EXPECT_EQ(role.WaistPack[6].ItemId, c.id);
      continue;
    }
    EXPECT_EQ(sent, std::vector<std::string>{Bt(152) + Bt(15) + W(c.id) + W(4) + Bt(8)});
    EXPECT_EQ(role.WaistPack[6].ItemId, 0);
    EXPECT_EQ(role.CountItem(c.id), 1);
  }
  role.ClearInventory();
  role.LoadBonus = 0;
  // With neither strength nor bonus even a single item is too heavy, so the load check is reached
  // with an empty inventory.
  role.Strength = 0;
  role.SetWaistSlot(40001, 1, 1, 0, 5);
  role.TakeFromWaistPack(5);
  EXPECT_EQ(Notices().back(), "负重超载，无法拿霹雳腰包上的东西");
  role.SetWaistSlot(40001, 1, 1, 22, 0);
  role.TakeFromWaistPack(0);  // still pending
  EXPECT_TRUE(Drain().empty());
  // The slots run from 0 to 6; 7 is the first index refused, and it throws instead of being
  // ignored.
  EXPECT_THROW(role.SetWaistSlot(40001, 1, 1, 0, 7), RangeError);
}

TEST_F(RoleWaistPackTest, MedicineBox) {
  role.MedicineBoxAdd(40001, 5);
  role.MedicineBoxAdd(40001, 7);
  EXPECT_EQ(role.MedicineBoxCount(40001), 12);
  // An id without an entry counts as -1, not 0, so callers can tell a missing entry from a number
  // held.
  EXPECT_EQ(role.MedicineBoxCount(40002), -1);
  // 12 + 65530 = 65542 does not fit in 16 bits. The add throws before it changes anything, so the
  // count is still 12.
  EXPECT_THROW(role.MedicineBoxAdd(40001, 65530), RangeError);
  EXPECT_EQ(role.MedicineBoxCount(40001), 12);
  role.MedicineBoxTake(40001, 20);  // more than held empties the entry
  EXPECT_EQ(role.MedicineBoxIndex(40001), -1);
  EXPECT_TRUE(role.MedicineBoxIsEmpty());
  // The box has 65 entries and each new id takes one. A further id is dropped without an
  // exception, unlike an overflowing count.
  for (uint16_t id = 1; id <= 65; ++id) role.MedicineBoxAdd(id, 1);
  role.MedicineBoxAdd(999, 1);  // no empty entry left
  EXPECT_EQ(role.MedicineBoxIndex(999), -1);
  role.MedicineBoxClear();
  EXPECT_TRUE(role.MedicineBoxIsEmpty());
}

TEST_F(RoleWaistPackTest, ContainerMessages) {
  const std::string rec = W(40001) + W(2) + Bt(3);
  // Sub-code 17 carries five-byte records without a count in front; they fill the slots from 0
  // upward in the order they arrive.
  role.ApplyContainerMessage(17, rec + W(47040) + W(1) + Bt(1));
  EXPECT_EQ(role.WaistPack[0].ItemId, 40001);
  EXPECT_EQ(role.WaistPack[1].ItemId, 47040);
  role.WaistPack[0].State = 22;
  role.ApplyContainerMessage(18, rec);
  EXPECT_EQ(role.WaistPack[0].State, 0);
  const int32_t at = Give(40001, 2, 3, 5);
  // Sub-code 19 confirms an exchange: it looks for the triple in state 5 on the pages, not in the
  // waist pack.
  role.ApplyContainerMessage(19, rec);
  EXPECT_EQ(Entry(3, at).State, 0);
  // Sub-code 151 loads the box from pairs of id and count and marks it as loaded.
  role.ApplyContainerMessage(151, W(40001) + W(4) + W(45001) + W(2));
  EXPECT_EQ(role.MedicineBoxCount(45001), 2);
  EXPECT_EQ(role.MedicineBoxLoaded, 1);
  // Sub-code 153 moves items from the box to the pages: 4 - 3 = 1 stays in the box, and the three
  // join the one given above, which makes 4.
  role.ApplyContainerMessage(153, W(40001) + W(3));
  EXPECT_EQ(role.MedicineBoxCount(40001), 1);
  EXPECT_EQ(role.CountItem(40001), 4);
  // Asking for 9 where 2 are held is no error; the entry is emptied.
  role.ApplyContainerMessage(154, W(45001) + W(9));
  EXPECT_EQ(role.MedicineBoxCount(45001), -1);
  // Broken bodies stop at the break; the whole records before it stay.
  const struct {
    uint8_t sub;
    std::string body;
  } bad[] = {{17, rec + "x"}, {152, W(1) + W(2) + "z"}, {152, W(45002) + W(6) + W(40001) + W(65535)}};
  // The third body is whole but fails on its second record: 1 + 65535 = 65536 overflows the count.
  // Its first record has been applied by then, so 45002 stays at 6.
  for (const auto& b : bad) EXPECT_THROW(role.ApplyContainerMessage(b.sub, b.body), RangeError) << int(b.sub);
  EXPECT_EQ(role.MedicineBoxCount(40001), 1);
  EXPECT_EQ(role.MedicineBoxCount(1), 2);
  EXPECT_EQ(role.MedicineBoxCount(45002), 6);
  EXPECT_EQ(role.WaistPack[0].ItemId, 40001);
  // Nine records: the first seven fill slots 0..6, the last two are skipped.
  std::string nine;
  for (uint16_t i = 1; i <= 9; ++i) nine += W(static_cast<uint16_t>(47000 + i)) + W(i) + Bt(0);
  role.ApplyContainerMessage(17, nine);
  for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(role.WaistPack[slot].ItemId, 47001 + slot) << slot;
}

// Conditions are kept in the Extra field. A wear pass takes one point, spoilage takes a given
// amount, and SetPieceCondition writes a new value directly. An item that reaches its end is
// removed from its page, worn slot or quick slot and announced by a notice, a chat line or both.
class RoleWearTest : public RoleItemsTest {};

TEST_F(RoleWearTest, WearPassByPageAndState) {
  const int32_t potion = Give(40001, 1, 5, 17);
  // A condition of 200 does not wear down: it is still 200 after the pass, and the spoilage test
  // expects the same.
  const int32_t lasting = Give(40001, 2, 200);
  const int32_t cargo = Give(47040, 1, 1);
  const int32_t flag = Give(40010, 1, 1);  // kind 18 never wears
  const int32_t dropped = Give(40001, 3, 7, 19);
  // The ground item has the same triple as the dropped entry. The pass removes it, returns the
  // entry to state 0 and then wears it from 7 to 6.
  ground.AddItem(40001, 3, 0, 0, 7, -1, 0);
  const int32_t held = Give(40001, 4, 0, 16);  // state 16 at 0 breaks
  const int32_t pending = Give(40001, 5, 9, 3);  // other states are left
  const int32_t hoe = Give(45001, 1, 1, 17);
  Give(51019, 1, 1);
  Record(51019).SetPictureNumber(1);
  Record(51019).SetDescription("雇主倒下了");
  const int32_t lamp = Give(51500, 1, 4);
  role.ApplyWear();
  EXPECT_EQ(Entry(3, potion).Extra, 4);
  EXPECT_EQ(Entry(3, potion).State, 0);
  EXPECT_EQ(Entry(3, lasting).Extra, 200);
  EXPECT_EQ(Entry(3, cargo).ItemId, 0);
  EXPECT_EQ(Entry(3, flag).Extra, 1);
  EXPECT_EQ(Entry(3, dropped).State, 0);
  EXPECT_EQ(Entry(3, dropped).Extra, 6);
  EXPECT_EQ(ground.LiveCount, 0);
  EXPECT_EQ(Entry(3, held).ItemId, 0);
  EXPECT_EQ(Entry(3, pending).Extra, 9);
  EXPECT_EQ(Entry(4, hoe).ItemId, 0);
  EXPECT_EQ(role.Pages[4].Count, 1);
  EXPECT_EQ(Entry(5, lamp).Extra, 3);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"保镖失败！", "药损坏", "锄头损坏", "保护雇主失败！", "雇主倒下了"}));
  EXPECT_EQ(log.Notices[0].Kind, 2);
  // Ten items were given and four broke: the cargo, the held potion, the hoe and 51019.
  EXPECT_EQ(role.ItemCount, 6);
}

TEST_F(RoleWearTest, WearOfAQuickSlotEntryWearsTheSlot) {
  const int32_t at = Give(40001, 1, 1, 20);
  // The fifth field is the entry index, which ties the slot to the page entry in state 20. Both
  // must go together, or the slot would point at an empty entry.
  role.QuickSlots[2] = QuickItemSlot{40001, 1, 1, 1, static_cast<uint16_t>(at), 0, 1};
  role.ApplyWear();
  EXPECT_EQ(role.QuickSlots[2].ItemId, 0);
  EXPECT_EQ(Entry(3, at).ItemId, 0);
}

TEST_F(RoleWearTest, PieceConditions) {
  // Nearly broken: notice, chat line and the new condition.
  Wear(6, 11001, 4, 10);
  // The third argument is the condition the piece has now and serves to find it; the fourth is the
  // new one. A call with an outdated condition would miss the piece.
  role.SetPieceCondition(11001, 4, 10, 3);
  EXPECT_EQ(role.WornSlots[5].Extra, 3);
  EXPECT_EQ(Notices(), std::vector<std::string>{"长剑 快要损坏"});
  EXPECT_EQ(log.Notices[0].Kind, 1);
  ASSERT_FALSE(log.RawLines.empty());
  EXPECT_EQ(log.RawLines.back(), "长剑 快要损坏");
  // Broken in battle.
  log.Notices.clear();
  StartFight(1);
  // The own player keeps its own copy of the worn pieces, where slot 6 is Worn[2]. A break in
  // battle has to clear this copy too and refresh the equipment effects.
  Own().SetWornItem(6, 11001, 3, 4);
  role.SetPieceCondition(11001, 4, 3, 0);
  EXPECT_EQ(role.WornSlots[5].ItemId, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"!$*!长剑损坏"});
  EXPECT_EQ(log.RawLines.back(), "长剑 在战斗中损坏");
  EXPECT_EQ(Own().Worn[2].ItemId, 0);
  EXPECT_EQ(fight->EquipEffectRefreshes, 1);
  // A piece back from the equipment (state 2) on its page.
  CurrentFight = nullptr;
  const int32_t at = Give(20001, 2, 8, 2);
  role.SetPieceCondition(20001, 2, 8, 0);
  EXPECT_EQ(Entry(2, at).ItemId, 0);
  EXPECT_EQ(role.Pages[1].Count, 0);
  EXPECT_EQ(log.RawLines.back(), "帽子损坏");
  // A pending equip is not the piece; other pages are not searched.
  log.Notices.clear();
  Wear(1, 20001, 2, 8);
  role.WornSlots[0].State = 18;
  role.SetPieceCondition(20001, 2, 8, 0);
  EXPECT_EQ(role.WornSlots[0].ItemId, 20001);
  // This entry matches the triple given below, yet it survives, because it lies on page 3.
  Give(40001, 1, 8);
  role.SetPieceCondition(40001, 1, 8, 0);
  EXPECT_EQ(role.CountItem(40001), 1);
  EXPECT_TRUE(log.Notices.empty());
}

TEST_F(RoleWearTest, Spoilage) {
  const int32_t potion = Give(40001, 1, 10);
  const int32_t rotten = Give(40001, 2, 0);
  const int32_t lasting = Give(40001, 3, 200);
  Give(45001, 1, 3);
  Give(51019, 1, 2);
  Record(51019).SetPictureNumber(2);
  Record(51019).SetDescription("雇主倒下了");
  role.ApplySpoilage(0);  // only conditions at 0 rot
  EXPECT_EQ(Entry(3, potion).Extra, 10);
  EXPECT_EQ(role.CountItem(40001), 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"药腐坏"});
  (void)rotten;
  log.Notices.clear();
  // 10 - 3 = 7 stays. The hoe falls from 3 to exactly 0 and 51019 from 2 to below 0, and both are
  // removed.
  role.ApplySpoilage(3);
  EXPECT_EQ(Entry(3, 0).Extra, 7);  // compacted: the potion moved to the front
  EXPECT_EQ(Entry(3, 1).Extra, 200);
  EXPECT_EQ(role.Pages[2].Length, 2);
  EXPECT_EQ(role.CountItem(45001), 0);
  EXPECT_EQ(role.CountItem(51019), 0);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"锄头腐坏", "保护雇主失败！"}));
  EXPECT_EQ(log.RawLines.back(), "雇主倒下了");
  (void)lasting;
}

TEST_F(RoleWearTest, SpoilageWearsTheMount) {
  const struct {
    // An amount of 1 lowers the mount's value by 4, but only while it is above 4 and below
    // 10,000,000; at either limit it stays as it is, so it never reaches 0 here.
    int32_t from, to;
  } cases[] = {{5, 1}, {4, 4}, {9999999, 9999995}, {10000000, 10000000}};
  Own().Mount(1);
  for (const auto& c : cases) {
    role.MountValue = c.from;
    role.ApplySpoilage(1);
    EXPECT_EQ(role.MountValue, c.to) << c.from;
  }
  Own().Dismount();
  role.MountValue = 100;
  role.ApplySpoilage(1);
  EXPECT_EQ(role.MountValue, 100);
}

TEST_F(RoleWearTest, MessageBodies) {
  Wear(6, 11001, 4, 10);
  role.ApplyConditionMessage(W(11001) + W(4) + Bt(10) + Bt(9));
  EXPECT_EQ(role.WornSlots[5].Extra, 9);
  Give(40001, 1, 10);
  // The first value has no effect on the result here; the second is the amount, so 10 - 4 = 6.
  role.ApplySpoilageMessage(I(77) + I(4));
  EXPECT_EQ(Entry(3, 0).Extra, 6);
  role.ApplySpoilageMessage(I(77) + I(1) + I(5));  // the third value is not used
  EXPECT_EQ(Entry(3, 0).Extra, 5);
  role.ApplyWearMessage(Bt(1));
  EXPECT_EQ(Entry(3, 0).Extra, 4);
  players.AddPlayer(42);
  // After sub-code 3 come pairs of player id and value. Player 43 is not in the table, and its
  // pair is passed over without an exception.
  role.ApplyWearMessage(Bt(3) + I(42) + I(123456) + I(43) + I(5));
  EXPECT_EQ(players.GetByIndex(players.IndexOfId(42))->Value32, 123456u);
  const struct {
    const char* name;
    std::function<void()> op;
  } bad[] = {
      {"condition", [&] { role.ApplyConditionMessage(std::string(5, '\0')); }},
      {"spoilage", [&] { role.ApplySpoilageMessage(I(1) + std::string(3, '\0')); }},
      {"negative spoilage", [&] { role.ApplySpoilageMessage(I(1) + std::string(4, '\xFF')); }},
      {"wear", [&] { role.ApplyWearMessage(""); }},
      {"player values", [&] { role.ApplyWearMessage(Bt(3) + I(42) + I(1) + Bt(0)); }},
  };
  for (const auto& b : bad) EXPECT_THROW(b.op(), RangeError) << b.name;
  EXPECT_EQ(players.GetByIndex(players.IndexOfId(42))->Value32, 1u) << "the whole record before the cut applies";
  // None of the refused bodies touched the potion, so the length and sign checks come before any
  // wear or spoilage is applied.
  EXPECT_EQ(Entry(3, 0).Extra, 4);
}

}  // namespace
