// Where the own character may go and what it may use there: the map-entry
// equipment rules, the place checks of place-bound and travel items, and the
// remembered place with its destinations.
#include <gtest/gtest.h>

#include "chars/gk_horse.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_group.h"
#include "res/const_texts.h"
#include "role_items_fixture.h"
#include "support/bytes.h"

namespace {

// Sets up the own player, a faction table with its switches on and 75 numbered destination names,
// then lets the tests move the role from map to map by writing the scene's map number. A rule is
// judged by two outputs: the notices in the log and the requests that Drain returns. Both have to
// be emptied between table rows, since one role serves the whole test.
class PlaceRulesTest : public RoleItemsTest {
 protected:
  PlaceRulesTest() {
    players.AddPlayer(kOwnId);
    FactionTable = &factions;
    // The twelve switches: factions 10..36, then 101.
    for (auto& s : factions.FactionSwitches) s.On = true;
    // The destination names are a global table, so the copy is taken before they are overwritten
    // and the destructor writes it back.
    savedNames = TravelDestinationNames;
    for (size_t i = 0; i < TravelDestinationNames.size(); ++i) TravelDestinationNames[i] = "place" + std::to_string(i + 1);
    // Throws away whatever the setup has queued, so that a test finds just its own requests.
    Drain();
  }
  // The player's group pointer may refer to the member group, so it is cleared while that member
  // still exists.
  ~PlaceRulesTest() override {
    Own().Group = nullptr;
    TravelDestinationNames = savedNames;
    FactionTable = nullptr;
  }
  void OnMap(uint16_t map) { scene.MapNumber = map; }
  // Writes the entry straight to the page and raises Length alone. Count and the role's ItemCount
  // stay as they are, which lets a test choose ItemCount freely.
  void PutOnPage(int page, uint16_t id) {
    InventoryPage& p = role.Pages[page - 1];
    p.Entries[p.Length++] = InventoryEntry{id, 1, 0, 1, 0, 0};
  }

  Tgk_FactionManager factions;
  Tgk_Group group;
  TextTable<75> savedNames;
};

TEST_F(PlaceRulesTest, MapEntryRulesAskForOrHandBackTheFactionWeapons) {
  struct Case {
    const char* name;
    int32_t faction;
    uint16_t map;
    int32_t items;
    int weaponPage;  // 0 none, 1 on page 1, 9 worn
    bool unionSwitch;
    std::vector<std::string> notices;
    std::vector<std::string> sent;
  };
  const std::string tooMany = "身上物品太多，门派装备可能放不下";
  // Map 1713 asks for the weapons of faction 15 with {155, 9, 15, 0} if none is held. Map 4000
  // hands those of faction 19 back with {155, 10, 19, 0}, but a piece that is worn and not on page
  // 1 triggers nothing. The crowding notice comes along with the asking request in the rows with
  // 390 items.
  const Case cases[] = {
      {"own home, many items, no weapon", 15, 1713, 390, 0, true, {tooMany}, {B({155, 9, 15, 0})}},
      {"own home, weapon held", 15, 1713, 10, 1, true, {}, {}},
      {"another faction's home", 15, 1710, 390, 0, true, {}, {}},
      {"own home switched off", 15, 1713, 390, 0, false, {}, {}},
      {"return map, weapon on page 1", 19, 4000, 10, 1, true, {}, {B({155, 10, 19, 0})}},
      {"return map, weapon worn only", 19, 4000, 10, 9, true, {}, {}},
      {"faction without a home", 11, 4000, 10, 1, true, {}, {}},
      {"player faction on 2000", 120, 2000, 10, 1, true, {}, {B({155, 10, 120, 0})}},
      {"player faction on 1744, switch on", 120, 1744, 390, 0, true, {tooMany}, {B({155, 9, 120, 0})}},
      {"player faction on 1744, switch off", 120, 1744, 390, 0, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role.SetFactionId(static_cast<uint16_t>(c.faction));
    // Page 1 and worn slot 6 are the two places a row can put the weapon, so both are emptied
    // before the next row fills one.
    role.Pages[0] = InventoryPage{};
    role.WornSlots[5] = WornItemSlot{};
    if (c.weaponPage == 1) PutOnPage(1, 11128);
    if (c.weaponPage == 9) Wear(6, 11128);
    // The rule sees 390 items through this number although the page holds one entry at most.
    role.ItemCount = c.items;
    for (auto& s : factions.FactionSwitches) s.On = c.unionSwitch;
    OnMap(c.map);
    log.Notices.clear();
    role.ApplyMapEntryRules();
    EXPECT_EQ(Notices(), c.notices);
    // Drain also empties the queue, so the next row starts without old requests.
    EXPECT_EQ(Drain(), c.sent);
  }
}

TEST_F(PlaceRulesTest, TheTournamentHallTakesOffBannedPieces) {
  // Map 64 is entered with no banned piece on, which must stay silent.
  OnMap(64);
  role.ApplyMapEntryRules();
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Drain().empty());
  Wear(6, 11023);
  OnMap(1744);
  role.ApplyMapEntryRules();
  EXPECT_EQ(Notices(), std::vector<std::string>{"进入武林大会会场，卸下总坛装备"});
  EXPECT_EQ(Drain(), std::vector<std::string>{B({22, 6})});
  // The slot is emptied locally in the same call that sends {22, 6}; the request counts slots from
  // 1, the array from 0.
  EXPECT_EQ(role.WornSlots[5].ItemId, 0);
}

TEST_F(PlaceRulesTest, PlaceBoundItemsAskTheMapRideAndGroup) {
  struct Case {
    const char* name;
    uint16_t map;
    uint16_t cart;
    uint8_t ship;
    int group;  // 0 none, 1 member, 2 leader
    bool battle;
    const char* notice;  // nullptr: allowed
  };
  // The rows fix the order of the checks: with carriage and ship both set, the carriage text
  // appears. Battle refuses a group leader but not a character without a group, as the last two
  // rows show.
  const Case cases[] = {
      {"next to the allowed maps", 1307, 0, 0, 0, false, "此场景无法使用此物品"},
      {"allowed map", 1306, 0, 0, 0, false, nullptr},
      {"carriage and ship: the carriage wins", 2000, 3, 1, 0, false, "坐马车时无法使用此物品"},
      {"ship", 2000, 0, 1, 0, false, "坐船时无法使用此物品"},
      {"group member", 3000, 0, 0, 1, false, "队员无法使用此物品"},
      {"group leader", 3000, 0, 0, 2, false, nullptr},
      {"group leader in battle", 3000, 0, 0, 2, true, "战斗中无法使用此物品"},
      {"alone in battle", 17108, 0, 0, 0, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnMap(c.map);
    role.OnCartId = c.cart;
    role.AboardShip = c.ship;
    Own().Group = c.group != 0 ? &group : nullptr;
    Own().GroupLeader = c.group == 2 ? 1 : 0;
    if (c.battle) StartFight(1);
    log.Notices.clear();
    EXPECT_EQ(role.CanUseItemHere(), c.notice == nullptr);
    EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    // Ends the fight of this row, because StartFight is called just for rows with battle set and
    // the next row would inherit it.
    CurrentFight = nullptr;
  }
  EXPECT_TRUE(Drain().empty());
}

TEST_F(PlaceRulesTest, TravelItemsAskTheMapRideGroupMountAndGoods) {
  struct Case {
    const char* name;
    uint16_t map;
    uint16_t cart;
    uint8_t ship;
    int party;  // 0 none, 1 member, 2 leader
    bool battle, mount;
    uint16_t goods;
    int goodsPage;
    const char* notice;
  };
  // The map is asked first: row one sits in a carriage on 11200 and still gets the map text. A
  // party leader passes with battle and mount, while a lone character is refused for either.
  // Escort goods stop the leader as well. The id limits are probed from both sides: map 12200 is
  // refused and 12201 passes, item 51283 is refused and 51321 passes.
  const Case cases[] = {
      {"refused map before all else", 11200, 3, 0, 2, false, false, 0, 0, "此场景无法使用此物品"},
      {"last refused map", 12200, 0, 0, 0, false, false, 0, 0, "此场景无法使用此物品"},
      {"after the refused maps", 12201, 0, 0, 0, false, false, 0, 0, nullptr},
      {"carriage", 1000, 3, 1, 0, false, false, 0, 0, "坐马车时无法使用此物品"},
      {"ship", 1000, 0, 1, 0, false, false, 0, 0, "坐船时无法使用此物品"},
      {"party member", 1000, 0, 0, 1, false, false, 0, 0, "队员无法使用此物品"},
      {"party leader in battle with a mount", 1000, 0, 0, 2, true, true, 0, 0, nullptr},
      {"party leader with escort goods", 1000, 0, 0, 2, true, true, 51283, 5, "运镖时无法使用此物品"},
      {"alone in battle", 1000, 0, 0, 0, true, false, 0, 0, "战斗中无法使用此物品"},
      {"alone with a mount", 1000, 0, 0, 0, false, true, 0, 0, "带马时无法使用此物品"},
      {"goods on page 5", 1000, 0, 0, 0, false, false, 51283, 5, "运镖时无法使用此物品"},
      {"before the goods", 1000, 0, 0, 0, false, false, 47000, 3, nullptr},
      {"after the goods", 1000, 0, 0, 0, false, false, 51321, 5, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnMap(c.map);
    role.OnCartId = c.cart;
    role.AboardShip = c.ship;
    Own().PartyId = c.party != 0 ? 5 : 0;
    Own().PartyLeader = c.party == 2 ? 1 : 0;
    // The mount belongs to the shared own character, so a row without one has to remove what an
    // earlier row left.
    if (c.mount)
      Own().Horse = std::make_unique<Tgk_Horse>(&Own());
    else
      Own().Horse.reset();
    if (c.battle) StartFight(1);
    // Clears the goods of the row before, which would otherwise refuse this one too.
    for (InventoryPage& p : role.Pages) p = InventoryPage{};
    if (c.goods != 0) PutOnPage(c.goodsPage, c.goods);
    log.Notices.clear();
    EXPECT_EQ(role.CanUseTravelItemHere(), c.notice == nullptr);
    EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    CurrentFight = nullptr;
  }
  Own().Horse.reset();
  EXPECT_TRUE(Drain().empty());
}

TEST_F(PlaceRulesTest, RememberablePlacesAndDestinationNumbers) {
  // Neighbouring numbers mark the edges: 1869 is refused between 1868 and 1870, 2611 is accepted
  // after 2610, and 22006 is the last accepted before 22007.
  const std::pair<int32_t, bool> maps[] = {{1868, true}, {1869, false}, {1870, true}, {2610, false},
                                           {2611, true}, {22006, true}, {22007, false}, {-1, false}};
  for (const auto& [map, ok] : maps) EXPECT_EQ(Tgk_Role::CanRememberPlace(map), ok) << map;
  // The number is the position in the name table counted from 1, so 0 is free to mean that the
  // name is not listed.
  EXPECT_EQ(Tgk_Role::DestinationNumber("place1"), 1);
  EXPECT_EQ(Tgk_Role::DestinationNumber("place75"), 75);
  EXPECT_EQ(Tgk_Role::DestinationNumber("place76"), 0);
  EXPECT_EQ(Tgk_Role::DestinationNumber(""), 0);
}

TEST_F(PlaceRulesTest, ChosenDestinationsAskForTheirListKind) {
  role.TravelDestination = 9;
  Tgk_Role::OnArtDestinationChosen(&role, false, "place3");
  EXPECT_EQ(role.TravelDestination, 9);  // a cancelled list does nothing
  // An unknown name overwrites the earlier 9 with 0, gives the notice and sends nothing.
  Tgk_Role::OnArtDestinationChosen(&role, true, "nowhere");
  EXPECT_EQ(role.TravelDestination, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"您无法传送到此处"});
  EXPECT_TRUE(Drain().empty());
  Tgk_Role::OnArtDestinationChosen(&role, true, "place3");
  EXPECT_EQ(role.TravelDestination, 3);
  Tgk_Role::OnDeviceDestinationChosen(&role, true, "place75");
  EXPECT_EQ(role.TravelDestination, 75);
  // The last byte is the kind of list, not the place: place3 from the art list sends 1, and
  // place75 from the device list sends 3. The place itself stays in TravelDestination.
  EXPECT_EQ(Drain(), (std::vector<std::string>{B({153, 34, 1}), B({153, 34, 3})}));
  // During a map change the own character is missing: the number is kept,
  // nothing is sent.
  role.Id = 99;
  Tgk_Role::OnArtDestinationChosen(&role, true, "place4");
  EXPECT_EQ(role.TravelDestination, 4);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(PlaceRulesTest, PlaceMemoryAnswers) {
  role.PendingMemoryPoint = 5;
  Tgk_Role::OnPlaceMemoryConfirmed(&role, false, 2);
  EXPECT_EQ(role.PendingMemoryPoint, 0);
  EXPECT_TRUE(Drain().empty());
  // The refusal above has reset the pending point to 0. The three answers from here on leave two
  // requests in the queue.
  Tgk_Role::OnPlaceMemoryConfirmed(&role, true, 2);  // no slot pending now
  Tgk_Role::OnPlaceMemoryConfirmed(&role, true, 1);
  Tgk_Role::OnPlaceMemoryConfirmed(&role, true, 3);
  EXPECT_EQ(Drain(), (std::vector<std::string>{B({153, 34, 2}), B({153, 31, 0})}));
  // With a point pending, answer 2 sends that point as the last byte, here 4.
  role.PendingMemoryPoint = 4;
  Tgk_Role::OnPlaceMemoryConfirmed(&role, true, 2);
  EXPECT_EQ(Drain(), std::vector<std::string>{B({153, 34, 0, 4})});
}

}  // namespace
