// Using and dropping entries, putting pieces on and taking them off, the
// server's confirmations and the worn firearm and kite replacements.
#include <gtest/gtest.h>

#include "role_items_fixture.h"
#include "ui/game_tick.h"

namespace {


class RoleUseTest : public RoleItemsTest {};

TEST_F(RoleUseTest, UnconsciousRoleUsesNothing) {
  const int32_t at = Give(40001);
  // Counter 9 blocks use only above 30: 31 is refused with a notice, 30 lets the item through.
  role.StatusCounters[9] = 31;
  role.UseItem(3, at, 0);
  EXPECT_TRUE(Noticed("昏迷中......"));
  EXPECT_TRUE(Drain().empty());
  role.StatusCounters[9] = 30;
  role.UseItem(3, at, 0);
  EXPECT_EQ(Drain().size(), 1u);
}

TEST_F(RoleUseTest, ModesChooseThePageTheStateAndTheValue) {
  const int32_t p1 = Give(11001);
  const int32_t p3 = Give(40001);
  const int32_t p4 = Give(45001);
  // Modes 1 and 5 act on page 1, 3 and 7 on page 3, 4 and 8 on page 4; 0, 2 and 6 send nothing.
  // Mode 1 ORs 17 into the state and modes 5 and 8 set 255, while 3 and 7 leave it alone. The row
  // with 21 does not change because 21 already contains the bits of 17.
  const struct {
    uint8_t mode;
    int page;
    int32_t index;
    uint8_t stateBefore, stateAfter;
    int32_t value;
    bool sent;
    int32_t valueSent;
  } cases[] = {
      {1, 1, p1, 0, 17, 0, true, 0},
      {1, 1, p1, 0x80 | 20, 0x80 | 20 | 17, 0, true, 0},  // 17 is ORed in; bit 7 stays
      {4, 4, p4, 21, 21, 0, true, 0},
      {5, 1, p1, 0, 255, 0, true, 0},
      {8, 4, p4, 0, 255, 0, true, 0},
      {3, 3, p3, 0, 0, 99, true, 0},
      {7, 3, p3, 0, 0, 1234, true, 1234},
      {0, 3, p3, 0, 0, 5, false, 0},
      {2, 3, p3, 0, 0, 5, false, 0},
      {6, 3, p3, 0, 0, 5, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode));
    // Several rows share one entry, so the state is set afresh and not taken from the row before.
    Entry(c.page, c.index).State = c.stateBefore;
    role.UseItem(c.mode, c.index, c.value);
    const auto sent = Drain();
    EXPECT_EQ(Entry(c.page, c.index).State, c.stateAfter);
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (!c.sent) continue;
    const std::string& m = sent[0];
    EXPECT_EQ(m[0], 11);
    EXPECT_EQ(m.substr(1, 2), W(Entry(c.page, c.index).ItemId));
    EXPECT_EQ(m[6], 1);  // count
    // Only mode 7 passes its value on: 1234 goes out followed by four zero bytes. Mode 3 is given
    // 99 but its message ends in zeros.
    const std::string tail = c.valueSent != 0 ? I(static_cast<uint32_t>(c.valueSent)) + std::string(4, '\0')
                                              : std::string(4, '\0');
    EXPECT_EQ(m.substr(m.size() - tail.size()), tail);
  }
}

TEST_F(RoleUseTest, UseById) {
  const int32_t p4 = Give(45001);
  Give(40001);
  role.UseItemById(3, 45001);  // page 3 has none: the page-4 entry
  EXPECT_EQ(Drain().size(), 1u);
  EXPECT_EQ(Entry(4, p4).State, 17);
  role.UseItemById(1, 45001);  // mode 1 asks page 3 only
  // The item is on page 3, but mode 9 is not one that uses anything, so no message is sent.
  role.UseItemById(9, 40001);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(RoleUseTest, DropSendsThePointAndLaysTheItem) {
  PlaceOwn(1000, 2000);
  const int32_t at = Give(40001, 7, 33);
  role.DropItem(3, at);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 10u);
  EXPECT_EQ(sent[0].substr(0, 6), Bt(13) + W(40001) + W(7) + Bt(33));
  ASSERT_EQ(ground.LiveCount, 1);
  const Tgk_GroundItem& g = *ground.Items[0];
  // The point in the message must be the one where the item is laid, otherwise server and screen
  // would disagree. It is scattered around the character from -10 to +9 on each axis, hence 990 to
  // 1009 for x = 1000.
  EXPECT_EQ(sent[0].substr(6), W(static_cast<uint16_t>(g.X)) + W(static_cast<uint16_t>(g.Y)));
  EXPECT_GE(g.X, 990);
  EXPECT_LE(g.X, 1009);
  EXPECT_GE(g.Y, 1990);
  EXPECT_LE(g.Y, 2009);
  EXPECT_EQ(g.State, 16);
  // The entry is not emptied yet: it keeps the item and is marked 19 after the request.
  EXPECT_EQ(Entry(3, at).State, 19);
}

TEST_F(RoleUseTest, DropRefusals) {
  const int32_t potion = Give(40001);
  const int32_t token = Give(40002);
  const int32_t pack = Give(40943);
  const struct {
    const char* name;
    std::function<void()> arrange;
    int32_t index;
    const char* notice;
  } cases[] = {
      {"drop lock", [&] { stage.DropLock = 1; }, potion, nullptr},
      {"contest", [&] { stage.ContestFlag = 1; }, potion, "比赛中无法丢弃物品"},
      {"quick bar", [&] { Entry(3, potion).State = 20; }, potion, nullptr},
      {"trade class", [] {}, token, "此物品无法丢弃"},
      {"pack not empty", [&] { role.WaistPack[2].ItemId = 40001; }, pack, "请先卸下霹雳腰包上的东西"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Notices.clear();
    c.arrange();
    // Read after arrange, because the quick-bar row sets the state itself. A refusal has to leave
    // it exactly so.
    const uint8_t before = Entry(3, c.index).State;
    role.DropItem(3, c.index);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(Entry(3, c.index).State, before);
    EXPECT_EQ(ground.LiveCount, 0);
    // A waist pack that still holds something is refused before the window layout is switched.
    EXPECT_EQ(window.Layout, 1);
    if (c.notice != nullptr)
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    else
      EXPECT_TRUE(log.Notices.empty());
    // Undone after each row; a lock or contest flag left on would refuse the later rows for the
    // wrong reason.
    stage.DropLock = stage.ContestFlag = 0;
    Entry(3, potion).State = 0;
    role.WaistPack[2].ItemId = 0;
  }
  // A held work tool may be dropped.
  Entry(3, potion).State = 4;
  role.DropItem(3, potion);
  EXPECT_EQ(Drain().size(), 1u);
}

// The pack's layout switch comes before the trade-class test.
TEST_F(RoleUseTest, DroppingAnEmptyWaistPackLeavesTheWindowLayout) {
  const int32_t pack = Give(40943);
  Record(40943).SetTradeClass(9);
  role.DropItem(3, pack);
  // The layout has changed to 2 although trade class 9 then refuses the drop and nothing is sent.
  EXPECT_EQ(window.Layout, 2);
  EXPECT_TRUE(Drain().empty());
  // Set back to 1 so that the switch made by the second, successful drop can be seen.
  window.Layout = 1;
  Record(40943).SetTradeClass(0);
  role.DropItem(3, pack);
  EXPECT_EQ(window.Layout, 2);
  EXPECT_EQ(Drain().size(), 1u);
  EXPECT_EQ(Entry(3, pack).State, 19);
}

class RoleEquipTest : public RoleItemsTest {};

TEST_F(RoleEquipTest, EquipWaitsHalfASecondAfterTheLastChange) {
  const int32_t a = Give(11001);
  const int32_t b = Give(11002);
  role.Equip(6, 1, a);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(21) + Bt(6) + W(11001) + W(1) + Bt(50)});
  // Stands in for the server's confirmation. Left at 18, the slot would still be pending and the
  // second weapon would be refused whatever the time.
  role.WornSlots[5].State = 0;
  Later(499);
  role.Equip(6, 1, b);
  EXPECT_TRUE(Drain().empty());
  Later(1);  // 500 ms after the first: the refused call did not renew the tick
  role.Equip(6, 1, b);
  // Two messages, because slot 6 is occupied by now: the old weapon is taken off, then the new one
  // put on.
  EXPECT_EQ(Drain().size(), 2u);
}

TEST_F(RoleEquipTest, EquipIntoAnEmptySlotEmptiesTheEntry) {
  const int32_t a = Give(11001);
  const int32_t before = role.ItemCount;
  role.Equip(6, 1, a);
  EXPECT_EQ(role.WornSlots[5].ItemId, 11001);
  // The piece is worn locally at once; 18 marks the slot as waiting for the server's answer.
  EXPECT_EQ(role.WornSlots[5].State, 18);
  EXPECT_EQ(Entry(1, a).ItemId, 0);
  EXPECT_EQ(role.ItemCount, before - 1);
  EXPECT_EQ(role.Pages[0].Count, 0);
}

TEST_F(RoleEquipTest, EquipIntoAnOccupiedSlotSwapsAndKeepsTheCounts) {
  Wear(6, 11001, 4, 60);
  const int32_t b = Give(11002, 9, 70);
  role.Equip(6, 1, b);
  // Taking off goes out before putting on, and the old piece moves into the very entry the new one
  // leaves. That is why the page count stays 1 and no free entry is needed.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(22) + Bt(6), Bt(21) + Bt(6) + W(11002) + W(9) + Bt(70)}));
  EXPECT_EQ(Entry(1, b).ItemId, 11001);
  EXPECT_EQ(Entry(1, b).SecondKey, 4);
  // State 2 holds the old piece back until the take-off is confirmed.
  EXPECT_EQ(Entry(1, b).State, 2);
  EXPECT_EQ(role.Pages[0].Count, 1);
  // The take-off confirmation frees the entry.
  role.ConfirmTakeOff(6);
  EXPECT_EQ(Entry(1, b).State, 0);
}

TEST_F(RoleEquipTest, EquipIntoAPendingSlotDoesNothing) {
  Wear(6, 11001);
  role.WornSlots[5].State = 18;
  const int32_t b = Give(11002);
  role.Equip(6, 1, b);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(Entry(1, b).ItemId, 11002);
  // Unlike a call that comes too early, this refusal has renewed the tick, so the next try must
  // wait again.
  EXPECT_EQ(role.LastEquipTick, GetGameTick());
}

TEST_F(RoleEquipTest, EquipRefusals) {
  // Each row meets one reason to refuse. The tournament is recognised in two ways, by map number
  // 64 or by the battle, and either is enough. The wrong slot is turned down without a notice.
  const struct {
    const char* name;
    uint16_t id;
    uint16_t key;
    int slot;
    std::function<void()> arrange;
    const char* notice;
  } cases[] = {
      {"empty gun", 14901, 0x0300, 6, [] {}, "这把枪尚未装填子弹 无法装备"},
      {"attribute effect", 11001, 1, 6, [&] { StartFight(1); fight->EffectRunning[2] = 1; },
       "属性武器效果尚未结束,无法卸下此装备"},
      {"clay figure", 11001, 1, 6, [&] { StartFight(1); fight->PuppetActive = 58603; }, "绝学泥偶效用仍在,不得使用此指令"},
      {"self-made art", 11001, 1, 6, [&] { StartFight(9); command.OwnArtTier = 12; },
       "自创武功时只能换同性质武器"},
      {"tournament map", 11023, 1, 6, [&] { scene.MapNumber = 64; }, "武林大会中无法使用此装备"},
      {"tournament", 11023, 1, 6, [&] { StartFight(18); }, "武林大会中无法使用此装备"},
      {"faction contest", 11001, 1, 6, [&] { StartFight(10); role.SetFactionId(15); }, "门派竞技中无法使用此装备"},
      {"wrong slot", 11001, 1, 5, [] {}, nullptr},
      {"requirements", 11001, 1, 6, [&] { Record(11001).SetRequiredRoleType(2); role.Sex = 1; }, "条件不足，无法装备"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Notices.clear();
    const int32_t at = Give(c.id, c.key);
    // Arranged after Give, so the item is already held when the battle, map or requirement
    // changes.
    c.arrange();
    role.Equip(c.slot, 1, at);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(Entry(1, at).ItemId, c.id);
    EXPECT_EQ(role.WornSlots[c.slot - 1].ItemId, 0);
    if (c.notice != nullptr)
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    else
      EXPECT_TRUE(log.Notices.empty());
    CurrentFight = nullptr;
    scene.MapNumber = 0;
    role.SetFactionId(0);
    Record(11001).SetRequiredRoleType(0);
    role.ClearInventory();
    // A refused call may have renewed the equip tick. Without this pause the next row could be
    // stopped by the half-second wait, and its own notice would not appear.
    Later(500);
  }
}

TEST_F(RoleEquipTest, EquipWeaponInBattleRefreshesTheEffects) {
  StartFight(1);
  fight->EffectRunning[0] = 1;  // page 2 ignores the attribute effects
  const int32_t hat = Give(20001);
  role.Equip(1, 2, hat);
  EXPECT_EQ(role.WornSlots[0].ItemId, 20001);
  EXPECT_EQ(fight->EquipEffectRefreshes, 0);
  // The weapon on page 1 would be refused while an attribute effect runs, unlike the hat.
  fight->EffectRunning[0] = 0;
  Later(500);
  role.Equip(6, 1, Give(11001));
  // Only the weapon refreshes the battle's equipment effects; the count was still 0 after the hat.
  EXPECT_EQ(fight->EquipEffectRefreshes, 1);
}

TEST_F(RoleEquipTest, UnequipSendsAndKeepsThePieceWaiting) {
  Wear(6, 11001, 3, 40);
  role.Unequip(6);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(22) + Bt(6)});
  // The slot is emptied without waiting for the server. The piece goes to its page in state 2,
  // which a confirmed take-off turns to 0.
  EXPECT_EQ(role.WornSlots[5].ItemId, 0);
  EXPECT_EQ(Entry(1, 0).ItemId, 11001);
  EXPECT_EQ(Entry(1, 0).State, 2);
}

TEST_F(RoleEquipTest, UnequipRefusals) {
  const struct {
    const char* name;
    int slot;
    uint16_t id;
    std::function<void()> arrange;
    const char* notice;
  } cases[] = {
      {"attribute weapon", 6, 11180, [&] { StartFight(1); fight->EffectRunning[3] = 1; },
       "属性武器效果尚未结束,无法卸下此装备"},
      {"clay figure", 1, 20001, [&] { StartFight(1); fight->PuppetActive = 1; }, "绝学泥偶效用仍在,不得使用此指令"},
      {"pending", 6, 11001, [&] { role.WornSlots[5].State = 18; }, nullptr},
      {"faction contest", 1, 20001, [&] { StartFight(10); role.SetFactionId(10); }, "门派竞技中无法卸下此装备"},
      {"self-made art", 6, 11001, [&] { StartFight(9); command.OwnArtTier = 11; }, "自创武功时不能卸下武器"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Notices.clear();
    // Worn before arrange runs, because the pending row marks this very slot with 18.
    Wear(c.slot, c.id);
    c.arrange();
    role.Unequip(c.slot);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(role.WornSlots[c.slot - 1].ItemId, c.id);
    if (c.notice != nullptr)
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    else
      EXPECT_TRUE(log.Notices.empty());
    CurrentFight = nullptr;
    role.ClearInventory();
    role.SetFactionId(0);
  }
  // With no room left the piece still comes off: the server's next list
  // brings it back.
  log.Notices.clear();
  Wear(6, 11001);
  // Setting the total makes the inventory full without filling the pages.
  role.ItemCount = 515;
  role.Unequip(6);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(22) + Bt(6)});
  EXPECT_EQ(role.WornSlots[5].ItemId, 0);
  EXPECT_EQ(role.CountItem(11001), 0);
  EXPECT_TRUE(log.Notices.empty());
  role.ClearInventory();
  // In a faction contest a member of faction 10 may take off the weapon.
  StartFight(10);
  role.SetFactionId(10);
  // The same faction was refused a piece in slot 1 in the table above; slot 6 is the exception,
  // and taking the weapon off refreshes the effects too.
  Wear(6, 11001);
  role.Unequip(6);
  EXPECT_EQ(Drain().size(), 1u);
  EXPECT_EQ(fight->EquipEffectRefreshes, 1);
}

TEST_F(RoleEquipTest, ServerAnswers) {
  // A change confirmed.
  Wear(6, 11001, 2, 9);
  role.WornSlots[5].State = 18;
  // Id, key and third value repeat those of the waiting piece; the confirmation only ends the
  // waiting.
  role.ConfirmWornSlot(6, 11001, 2, 9);
  EXPECT_EQ(role.WornSlots[5].State, 0);
  // A change refused: the piece goes back to the pages.
  role.WornSlots[5].State = 18;
  role.ReturnPendingWorn(11001, 2, 9);
  EXPECT_EQ(role.WornSlots[5].ItemId, 0);
  EXPECT_EQ(Entry(1, 0).ItemId, 11001);
  // State 0 and not 2: the server has already answered, so the returned piece is free at once.
  EXPECT_EQ(Entry(1, 0).State, 0);
  // Faction equipment put on by the server leaves the pages.
  role.PutOnWornSlot(22055, 5, 2, 1);
  EXPECT_EQ(role.WornSlots[1].ItemId, 22055);
  EXPECT_EQ(role.WornSlots[1].State, 0);
  // A piece taken off without keeping it.
  EXPECT_EQ(role.UnequipItem(22055, 5, 1), 1);
  // The first look at the queue in this test: confirming, returning and putting on by the server's
  // order sent nothing, and only the take-off made a request.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(22) + Bt(2)});
  EXPECT_EQ(role.WornSlots[1].ItemId, 0);
  // A second call finds no such piece worn and answers 0.
  EXPECT_EQ(role.UnequipItem(22055, 5, 1), 0);
}

TEST_F(RoleEquipTest, TakeOffCodes) {
  Own().SetWornItem(1, 20001, 1, 1);
  Own().SetWornItem(6, 11001, 1, 1);
  // The slot number serves as key, so the pieces with the same id can still be told apart.
  for (int slot = 1; slot <= 9; ++slot) Wear(slot, slot == 6 ? 11001 : 20001, static_cast<uint16_t>(slot));
  role.TakeOffByCode(22);  // slot 2, the figure keeps its display
  EXPECT_EQ(role.WornSlots[1].ItemId, 0);
  EXPECT_EQ(Own().Worn[0].ItemId, 20001);
  // Code 21 takes off slot 1 and also clears what the figure shows there; the display entry 0
  // belongs to that slot.
  role.TakeOffByCode(21);
  EXPECT_EQ(Own().Worn[0].ItemId, 0);
  role.TakeOffByCode(10);  // all but 5 and 6
  for (int slot = 1; slot <= 9; ++slot)
    EXPECT_EQ(role.WornSlots[slot - 1].ItemId != 0, slot == 5 || slot == 6) << slot;
  role.TakeOffByCode(13);
  EXPECT_EQ(role.WornSlots[5].ItemId, 0);
  EXPECT_EQ(Own().Worn[2].ItemId, 0);
  EXPECT_EQ(role.Pages[0].Count, 1);
  // Nothing is lost: slots 1 to 4 and 7 to 9 give seven pieces on page 2, the weapon is the one on
  // page 1, and slot 5 stays worn.
  EXPECT_EQ(role.Pages[1].Count, 7);
}

TEST_F(RoleEquipTest, FactionPiecesAreRemoved) {
  Wear(6, 11128);
  Wear(2, 22055);
  Give(11128, 2);
  // A third copy, in state 20 with a matching quick slot, shows that removal also reaches entries
  // on the quick bar.
  const int32_t shown = Give(11128, 3, 50, 20);
  role.QuickSlots[0] = QuickItemSlot{11128, 3, 50, 1, static_cast<uint16_t>(shown), 0, 1};
  Give(22055, 2);
  Give(11001);
  role.TakeOffByCode(12);  // the worn faction weapon comes off, then every faction weapon leaves page 1
  EXPECT_EQ(role.WornSlots[5].ItemId, 0);
  EXPECT_EQ(role.CountItem(11128), 0);
  EXPECT_EQ(Entry(1, shown).State, 0);  // the shown entry was emptied whole
  EXPECT_EQ(role.Pages[0].Count, 1);
  // Code 11 does for the faction's other equipment what 12 does for its weapons: the worn 22055
  // and its spare both go. Only the ordinary 11001 is left.
  role.TakeOffByCode(11);
  EXPECT_EQ(role.CountItem(22055), 0);
  EXPECT_EQ(role.WornSlots[1].ItemId, 0);
  EXPECT_EQ(role.ItemCount, 1);
}

TEST_F(RoleEquipTest, FirearmAndKiteReplacements) {
  Wear(6, 14901, 0x40, 10);
  Give(14901, 0x40, 10);  // an identical spare stays
  // The body names the old weapon by id, key and third value, then the new one in the same form. A
  // new id of 0 means the weapon is broken and just disappears.
  role.ReplaceWornFirearm(W(14901) + W(0x40) + Bt(10) + W(0) + W(0) + Bt(0));
  EXPECT_EQ(role.WornSlots[5].ItemId, 0);
  EXPECT_EQ(role.CountItem(14901), 1);
  EXPECT_TRUE(Noticed("火枪已损坏"));
  Wear(6, 14901, 0x40, 10);
  role.ReplaceWornFirearm(W(14901) + W(0x40) + Bt(10) + W(14902) + W(0x80) + Bt(20));
  EXPECT_EQ(role.WornSlots[5].ItemId, 14902);
  EXPECT_EQ(role.WornSlots[5].State, 0);
  // The character's display follows as well; its entry 2 shows the weapon and entry 1 the piece in
  // slot 3.
  EXPECT_EQ(Own().Worn[2].ItemId, 14902);
  EXPECT_TRUE(Drain().empty());  // worn at once, no request
  Wear(3, 23001);
  // The kite body does not name the old piece: a single 0 byte means broken, otherwise five bytes
  // give the new kite.
  role.ReplaceWornKite(Bt(0));
  EXPECT_EQ(role.WornSlots[2].ItemId, 0);
  EXPECT_TRUE(Noticed("风筝已损坏"));
  Wear(3, 23001);
  role.ReplaceWornKite(W(23002) + W(1) + Bt(5));
  EXPECT_EQ(role.WornSlots[2].ItemId, 23002);
  EXPECT_EQ(Own().Worn[1].ItemId, 23002);
  // A full firearm body has 2 + 2 + 1 bytes twice, so 10; nine are one too few and throw.
  EXPECT_THROW(role.ReplaceWornFirearm(std::string(9, '\0')), RangeError);
  EXPECT_THROW(role.ReplaceWornKite(W(23002)), RangeError);
}

TEST_F(RoleEquipTest, RequirementTest) {
  ItemRecord& r = Record(11001);
  role.MartialArtCount = 1;
  // Art 1050 is known at level 10, one below what the first row asks, so that row fails although
  // code 0 tests no skill.
  role.MartialArts[0] = MartialArtSlot{0, 10, 0, 1050};
  const struct {
    int32_t code;
    uint16_t art, artLevel, amount;
    bool meets;
  } cases[] = {
      {0, 1050, 11, 0, false},  // the art is known below its level
      {0, 2000, 99, 0, true},   // an art never learned does not refuse
      {31, 0, 0, 20, false},    // basic skill 3 level
      {31, 0, 0, 15, true},
      {52, 0, 0, 500, false},  // basic skill 5 experience
      {9, 0, 0, 60000, true},
  };
  // Level 15 fails 20 but meets 15, and experience 499 misses 500 by one: reaching the amount is
  // enough.
  role.BasicSkills[3].Level = 15;
  role.BasicSkills[5].Exp = 499;
  for (const auto& c : cases) {
    // All rows share one record, so each of the four fields is written every time and nothing
    // carries over.
    r.SetRequirementCode(c.code);
    r.SetRequiredArt(c.art);
    r.SetRequiredArtLevel(c.artLevel);
    r.SetRequiredAmount(c.amount);
    EXPECT_EQ(role.MeetsItemRequirements(11001), c.meets) << c.code << " " << c.art;
  }
  r.SetRequiredArt(0);
  // A negative code is an error and not a mere refusal, so it throws instead of answering false.
  r.SetRequirementCode(-1);
  EXPECT_THROW(role.MeetsItemRequirements(11001), RangeError);
}

}  // namespace
