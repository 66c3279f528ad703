// World messages of the game stage, case by case from what each message
// must do: chat lines on the war maps and for game masters, the notices'
// second-window kinds, the length probe and the card game on a kick, the
// view's death, faction and refresh messages, party answers, own-role
// updates (wear, sect results, fighter values), the groups a
// scene change rebuilds and the creatures the clock message resets.
#include <gtest/gtest.h>

#include <algorithm>

#include "chars/gk_role.h"
#include "chars/gk_hunter.h"
#include "chars/gk_huntermanager.h"
#include "battle/bx_fight.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/events/day_login.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/qz_kingbox.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "stage/main_window.h"
#include "text/character_form.h"
#include "features/events/dov_happypoke.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "platform/errors.h"
#include "res/item_table.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform2.h"
#include "world/map/gk_bodymanager.h"
#include "world_message_fixture.h"

namespace {

// Fixture for the cases below. A case puts globals, roster and map into a known state, builds a
// payload from the byte helpers, passes it to the stage with Send or DispatchMessage, and reads
// back what changed: log rows, notices, sent packets or table entries. The constructor borrows
// three slots of the global item table and publishes its two dialogs through global pointers; the
// destructor undoes both, so a case that sets a further global has to clear it itself or have it
// added there.
class StageMessageCases : public WorldMessageTest {
 protected:
  static constexpr uint16_t kPill = 40001;
  static constexpr uint16_t kSectToken = 58137;
  static constexpr uint16_t kBread = 40002;
  // Item records kept near the top of the table, out of the fixture's way.
  static constexpr size_t kFirstRecord = 29980;

  // The ids are indexed by position: the item at position i takes record 29980 + i and keeps its
  // backup in saved[i] and savedIndex[i]. The destructor's id list therefore has to stay in this
  // same order.
  StageMessageCases() {
    const struct {
      uint16_t id;
      const char* name;
    } items[] = {{kPill, "pill"}, {kSectToken, "token"}, {kBread, "bread"}};
    for (size_t i = 0; i < std::size(items); ++i) {
      const size_t at = kFirstRecord + i;
      saved[i] = ItemTable[at];
      // The index entry is saved apart from the record, because it is keyed by item id while the
      // record is keyed by slot. Both are read before the writes below overwrite them.
      savedIndex[i] = ItemIdIndex[items[i].id];
      // Starts from a default record so that no field of the borrowed slot's former item shows
      // through; only id, kind and name are then set.
      ItemTable[at] = ItemRecord{};
      ItemTable[at].SetId(items[i].id);
      ItemTable[at].SetKind(21);
      ItemTable[at].SetName(items[i].name);
      ItemIdIndex[items[i].id] = static_cast<uint16_t>(at);
    }
    // Both pointers refer to members of this fixture, so they are valid only while it lives and
    // are nulled in the destructor.
    SharedMessageBox = &messageBox;
    SharedConfirmBox = &confirm;
  }
  // Puts record and index entry back for each borrowed id, then clears the globals. The destructor
  // also runs after a failed ASSERT has left a test body early, which makes it the reliable place
  // for cleanup.
  ~StageMessageCases() override {
    const uint16_t ids[] = {kPill, kSectToken, kBread};
    for (size_t i = 0; i < std::size(ids); ++i) {
      ItemTable[kFirstRecord + i] = saved[i];
      ItemIdIndex[ids[i]] = savedIndex[i];
    }
    // Frees the card game that the kick cases create, so that the next test does not start with
    // one open.
    PokeGrid.reset();
    SharedConfirmBox = nullptr;
    SharedMessageBox = nullptr;
    // The notice and assessment cases point these two at forms that are locals of the test body;
    // the next test must not find them set.
    MessageLog2 = nullptr;
    CommandBar = nullptr;
    GameMasterMode = 0;
  }
  // Payload of a chat message: channel byte, four-byte sender id, a zero byte, then the text up to
  // the end with no length in front. Chat(1, 5, "hi") is 1 + 4 + 1 + 2 = 8 bytes.
  static std::string Chat(int channel, int32_t sender, const std::string& text) {
    return Byte(channel) + Le32(static_cast<uint32_t>(sender)) + Byte(0) + text;
  }
  // The three parts that identify one inventory piece on the wire. They line up with the first
  // three arguments of AddItem: AddItem(kPill, 1, 9, 0) is the piece named by Key(kPill, 1, 9).
  static std::string Key(uint16_t id, uint16_t key2, uint8_t extra) { return W(id) + W(key2) + Byte(extra); }
  // One entry of a view message: character id, map, then the record. Entries can be joined to put
  // several characters into one message, as the full-roster case does.
  static std::string Shown(int32_t id, uint16_t map, const std::string& record) {
    return Le32(static_cast<uint32_t>(id)) + W(map) + record;
  }
  size_t NoticeCount() const { return log.Notices.size(); }

  ItemRecord saved[3];
  uint16_t savedIndex[3] = {};
  Tgk_MessageForm messageBox;
  Tgk_OKCancelForm confirm;
};

// ---- chat and notices -------------------------------------------------------------

TEST_F(StageMessageCases, GameMasterModeShowsTheSenderIdBeforeTheName) {
  AddOther(5, "five");
  GameMasterMode = 1;
  const struct {
    // The id appears only if the mode is on and the own id is at most 1100: 1100 still shows "5
    // five", 1101 shows plain "five".
    int32_t ownId;
    std::string line;
  } cases[] = {{77, "<全>5 five: hi"}, {1100, "<全>5 five: hi"}, {1101, "<全>five: hi"}};
  for (const auto& c : cases) {
    stage.OwnId = c.ownId;
    log.ClearLog();
    Send(4, Chat(1, 5, "hi"));
    EXPECT_EQ(LastRow(), c.line) << c.ownId;
  }
  GameMasterMode = 0;
  // Back to an own id that qualified above, so the missing sender id can come only from the mode
  // being off.
  stage.OwnId = 77;
  log.ClearLog();
  Send(4, Chat(1, 5, "hi"));
  EXPECT_EQ(LastRow(), "<全>five: hi");
  // A known player off the map talks nearby without a bubble.
  AddPlayer(6, "six");
  Send(4, Chat(7, 6, "hey"));
  EXPECT_EQ(LastRow(), "<轻>six: hey");
}

TEST_F(StageMessageCases, SenderNamesAreRewrittenBeforeTheyAreShown) {
  // The space in the name is the point here: "fi ve" has to reach the log as "fi$ve".
  AddOther(5, "fi ve");
  Send(4, Chat(1, 5, "hi"));
  EXPECT_EQ(LastRow(), "<全>fi$ve: hi");
}

TEST_F(StageMessageCases, WarTableMapsNameTheParticipantsByTheirTitles) {
  AddOther(5, "five");
  AddOther(6, "six");
  // Participant and title are paired by slot, so both are set at index 3. The line is tag + title
  // + ": " + text; the space between "sect" and "chief" belongs to the tag.
  stage.WarParticipants[3] = 5;
  stage.WarTableTag = "sect ";
  stage.WarParticipantTitles[3] = "chief";
  const struct {
    uint16_t map;
    int32_t sender;
    std::string line;
    int kind;
  } cases[] = {
      {17011, 5, "sect chief: hi", 6}, {17090, 5, "sect chief: hi", 6},
      {17050, 6, "<全>six: hi", 1},      // not a participant: the normal line
      {17091, 5, "<全>five: hi", 1},     // outside the war-table maps
  };
  for (const auto& c : cases) {
    log.ClearLog();
    Own().SetMap(c.map);
    Send(4, Chat(1, c.sender, "hi"));
    EXPECT_EQ(LastRow(), c.line) << c.map << " " << c.sender;
    // EXPECT_EQ does not stop the test, and back() on an empty vector is undefined, so a missing
    // row must not reach the kind check.
    if (!log.Rows.empty()) {
      EXPECT_EQ(log.Rows.back().Kind, c.kind) << c.map << " " << c.sender;
    }
  }
}

TEST_F(StageMessageCases, CampMapsNameTheFightersOfTheCampWindow) {
  AddOther(5, "five");
  AddOther(6, "six");
  // Entering 17001 is what creates WarKindWindow, so this has to come before the participants are
  // filled in. The later cases switch maps with SetMap, which leaves that window in place.
  stage.DispatchMessage(8, SceneChangePayload(17001, 480, 480, 0));
  ASSERT_NE(WarKindWindow, nullptr);
  WarKindWindow->Participants[2] = 5;
  auto fight = std::make_unique<TBX_Fight>();
  // The camp test compares two entries of the fight: the own one, 77, and the sender's, 5. Both
  // must be in use and carry a camp, which each case sets anew.
  fight->People[0].CharId = 77;
  fight->People[0].Number = 77;
  fight->People[0].InUse = 1;
  fight->People[1].CharId = 5;
  fight->People[1].Number = 5;
  fight->People[1].InUse = 1;
  fight->People[1].ShortName.Set("gong");
  CurrentFight = fight.get();
  stage.WarPlaceTag = "place";
  // Indexed by camp minus one: on 17128 camp 1 gives "east" + "gong", on 17333 camp 2 gives "west"
  // + "gong". The war-mode maps use WarPlaceTag instead, whatever the camps are.
  stage.WarCampTags = {"east", "west"};
  const struct {
    uint16_t map;
    int32_t sender;
    uint8_t ownCamp, senderCamp;
    std::string line;
    int kind;
  } cases[] = {
      {17001, 5, 1, 2, "placegong: hi", 6},  // the war-mode maps take no camp test
      {17004, 5, 1, 1, "placegong: hi", 6},
      {17001, 6, 1, 1, "<全>six: hi", 1},    // not a participant
      {17128, 5, 1, 1, "eastgong: hi", 6},
      {17333, 5, 2, 2, "westgong: hi", 6},
      {17170, 5, 1, 2, "<全>five: hi", 1},   // the other camp: the normal line
  };
  for (const auto& c : cases) {
    fight->People[0].Camp = c.ownCamp;
    fight->People[1].Camp = c.senderCamp;
    Own().SetMap(c.map);
    log.ClearLog();
    Send(4, Chat(1, c.sender, "hi"));
    EXPECT_EQ(LastRow(), c.line) << c.map << " " << c.sender;
    if (!log.Rows.empty()) {
      EXPECT_EQ(log.Rows.back().Kind, c.kind) << c.map << " " << c.sender;
    }
  }
  // The fight is owned by a local pointer and is freed when the test body ends, so the global must
  // let go of it first.
  CurrentFight = nullptr;
  // Closes the window that the scene change at the top opened.
  Tdov_Warkind_19_Form::Close();
}

TEST_F(StageMessageCases, NoticeKindsOfTheSecondWindowAndTheSalesSender) {
  Tgk_NoteForm2 second;
  MessageLog2 = &second;
  const struct {
    int kind;
    int lineKind;
  } cases[] = {{2, 21}, {5, 21}, {6, 22}, {12, 28}};
  for (const auto& c : cases) {
    const std::string text = "note" + std::to_string(c.kind);
    Send(20, Byte(c.kind) + text);
    // An ASSERT, because the next line calls back() on this list.
    ASSERT_FALSE(second.Lines.empty()) << c.kind;
    EXPECT_EQ(second.Lines.back(), text) << c.kind;
    EXPECT_EQ(second.Records[static_cast<size_t>(second.Count() - 1)].Kind, c.lineKind) << c.kind;
  }
  EXPECT_TRUE(log.Rows.empty()) << "second-window notices stay out of the chat log";
  // Kind 0 must show up nowhere, so both the second window's count and the chat log are compared.
  const int before = second.Count();
  Send(20, Byte(0) + "none");
  EXPECT_EQ(second.Count(), before);
  EXPECT_TRUE(log.Rows.empty());
  // Message 120 is text from its first byte, with no kind in front. Its row carries sender id -1,
  // so it belongs to no character.
  Send(120, "cheap");
  ASSERT_FALSE(log.Rows.empty());
  EXPECT_EQ(log.Rows.back().SenderId, -1);
}

TEST_F(StageMessageCases, ADayChangeWithoutADailyEntryOpensNoRewardWindow) {
  // Guards the real check: a window left open beforehand would make the result below meaningless.
  ASSERT_EQ(DailyLoginWindow, nullptr);
  // Notice kind 4 carries three 32-bit numbers instead of text. The day count is still taken over
  // although no window opens.
  Send(20, Byte(4) + Le32(0) + Le32(1) + Le32(0));
  EXPECT_EQ(DailyLoginWindow, nullptr);
  EXPECT_EQ(stage.DaysPassed, 1);
}

TEST_F(StageMessageCases, AssessmentTextsWithAndWithoutTheTarget) {
  Tgk_CommandForm commands;
  commands.TargetName = "wolf";
  CommandBar = &commands;
  const struct {
    int index;
    std::string notice;
  } cases[] = {{4, "wolf 看起来好像很好欺负的样子"},
               {5, "wolf 看起来比你弱小一些"},
               {6, "wolf 看起来跟你旗鼓相当"},
               {8, "看来你可能需要很多的运气跟一些超级装备!"},
               {9, "你为什么不干脆先帮自己挖好坟墓呢?"}};
  for (const auto& c : cases) {
    Send(117, Byte(c.index));
    EXPECT_EQ(LastNotice(), c.notice) << c.index;
  }
}

// ---- kick and the length probe --------------------------------------------------

TEST_F(StageMessageCases, TheLengthProbeShowsThePayloadLength) {
  const struct {
    std::string payload;
    std::string shown;
  } cases[] = {{"", "0"}, {"abcde", "5"}, {std::string(300, 'x'), "300"}};
  for (const auto& c : cases) {
    // Cleared for each case so that a caption left by the previous one cannot satisfy the check.
    // The empty payload is a valid probe and has to show "0", not nothing.
    messageBox.Caption.clear();
    Send(255, c.payload);
    EXPECT_EQ(messageBox.Caption, c.shown) << c.payload.size();
  }
  // The probe uses the same message box as a kick but must not close the client.
  EXPECT_FALSE(stage.ClientClosed);
}

TEST_F(StageMessageCases, AnOwnKickClosesTheCardGame) {
  PokeGrid = std::make_unique<TDov_HappyPoke>();
  PokeGrid->SetVisible(true);
  // The payload is the kicked character's id and a reason byte; 77 is the own id, and reason 2
  // selects the version text checked below.
  Send(5, Le32(77) + Byte(2));
  EXPECT_EQ(messageBox.Caption, "游戏版本不对，请更新最新游戏");
  // Releasing the window and merely hiding it both count as closed; the null test has to come
  // first.
  EXPECT_TRUE(PokeGrid == nullptr || !PokeGrid->Visible) << "the card game is closed";
}

TEST_F(StageMessageCases, AKickOfAnotherCharacterLeavesTheCardGameOpen) {
  AddOther(5, "five");
  PokeGrid = std::make_unique<TDov_HappyPoke>();
  PokeGrid->SetVisible(true);
  // Same reason byte as the own kick, so the id alone decides that nothing closes.
  Send(5, Le32(5) + Byte(2));
  ASSERT_NE(PokeGrid, nullptr);
  EXPECT_TRUE(PokeGrid->Visible);
  EXPECT_FALSE(stage.ClientClosed);
}

// ---- characters in view ---------------------------------------------------------

TEST_F(StageMessageCases, DeathOfAnotherCharacterLeavesItsCorpseAndTakesItOffTheMap) {
  AddOther(5, "five");
  // What follows the corpse key and position: an item count of zero and the 50-byte record that
  // the handler skips. It must be present for other characters too.
  const std::string tail = W(0) + std::string(50, '\0');
  Send(29, Le32(5) + W(3001) + W(0) + W(300) + W(310) + tail);
  EXPECT_EQ(Man(5), nullptr);
  // FindBody returns an index, negative when there is no such corpse, so this has to hold before
  // GetByIndex is used on the result.
  ASSERT_GE(GroundBodies->FindBody(3001, 0, 300, 310, 0), 0);
  EXPECT_EQ(GroundBodies->GetByIndex(GroundBodies->FindBody(3001, 0, 300, 310, 0))->Owner, 5);
  // A corpse key of 0 leaves no corpse.
  AddOther(6, "six");
  // The first corpse is still lying there, so the count is compared with its earlier value rather
  // than with zero.
  const int32_t corpses = GroundBodies->LiveCount;
  Send(29, Le32(6) + W(0) + W(0) + W(300) + W(310) + tail);
  EXPECT_EQ(GroundBodies->LiveCount, corpses);
  EXPECT_EQ(Man(6), nullptr);
}

TEST_F(StageMessageCases, OwnDeathReloadsTheInventoryFromTheList) {
  // Two pieces that the message does not list. Both have to vanish, which shows that the list
  // replaces the inventory instead of being added to it.
  OwnRole->AddItem(kBread, 1, 1, 0);
  OwnRole->AddItem(kBread, 2, 1, 0);
  // The corpse key and position are zero; then come a count of one, one piece key and the 50-byte
  // skipped record.
  Send(29, Le32(77) + W(0) + W(0) + W(0) + W(0) + W(1) + Key(kPill, 1, 1) + std::string(50, '\0'));
  EXPECT_EQ(OwnRole->CountItem(kBread), 0);
  EXPECT_EQ(OwnRole->CountItem(kPill), 1);
  EXPECT_NE(MapCharacters->GetById(77), nullptr) << "the own character stays on the map";
  // A message cut inside the skipped record still reloads the list, and is
  // reported as cut.
  EXPECT_THROW(Send(29, Le32(77) + W(0) + W(0) + W(0) + W(0) + W(1) + Key(kBread, 3, 1) + std::string(20, '\0')),
               RangeError);
  EXPECT_EQ(OwnRole->CountItem(kPill), 0);
  EXPECT_EQ(OwnRole->CountItem(kBread), 1);
}

TEST_F(StageMessageCases, FactionIdsGoToKnownPlayersOnly) {
  AddPlayer(5, "five");
  Send(150, Le32(5) + W(33));
  EXPECT_EQ(Player(5)->FactionId, 33);
  Send(150, Le32(6) + W(33));
  EXPECT_EQ(Player(6), nullptr);
  // Read as a signed id, 0xFFFFFFFF is -1. A negative id raises RangeError, unlike the unknown id
  // 6 above, which is quietly ignored.
  EXPECT_THROW(Send(150, Le32(0xFFFFFFFFu) + W(1)), RangeError);
}

TEST_F(StageMessageCases, TheSpecialWalkMapRuleByMessage) {
  const std::string list = ListRecord(200, 220, "six");
  // Message 48 and message 97 both put a character on map 3345, but only 97 applies the special
  // walk. Map 3344 then shows that 97 does so for the map and not for every arrival.
  Send(48, Shown(6, 3345, list));
  ASSERT_NE(Man(6), nullptr);
  EXPECT_EQ(Man(6)->MapNumber, 3345);
  EXPECT_EQ(Man(6)->SpecialWalk, 0) << "the refresh has no map rule";
  Send(97, Shown(7, 3345, ViewRecord(100, 100)));
  ASSERT_NE(Man(7), nullptr);
  EXPECT_EQ(Man(7)->SpecialWalk, 1);
  EXPECT_EQ(Man(7)->SpecialWalkValue, 10102);
  Send(97, Shown(8, 3344, ViewRecord(100, 100)));
  EXPECT_EQ(Man(8)->SpecialWalk, 0);
}

TEST_F(StageMessageCases, OnlyNewcomersWithEscortCartsAreMarkedAsArrived) {
  GameScene->AwaitSceneReady = 0;
  const struct {
    int32_t id;
    uint16_t cart;
    // All five characters arrive with a cart, so the mark depends on the cart's id: 47073 and
    // 51210 are carts as well but must stay unmarked.
    bool marked;
  } cases[] = {{20, 43001, true}, {21, 43010, true}, {22, 51320, true}, {23, 47073, false}, {24, 51210, false}};
  for (const auto& c : cases) {
    Send(97, Shown(c.id, 1000, ViewRecord(100, 100, c.cart)));
    ASSERT_NE(Man(c.id), nullptr) << c.cart;
    ASSERT_TRUE(Man(c.id)->Cart) << c.cart;
    // ArrivedTick doubles as the flag: zero means not marked, any other value is the mark.
    EXPECT_EQ(Man(c.id)->Cart->ArrivedTick != 0, c.marked) << c.cart;
  }
  // A character already on the map is no newcomer.
  AddOther(30, "thirty");
  // Cart 43005 lies between two ids that are marked for newcomers, yet character 30 gets the cart
  // without the mark because it was already on the map.
  Send(97, Shown(30, 1000, ViewRecord(100, 100, 43005)));
  ASSERT_TRUE(Man(30)->Cart);
  EXPECT_EQ(Man(30)->Cart->ArrivedTick, 0u);
}


TEST_F(StageMessageCases, EnteringCharactersJoinPartyGroupsOnlyOutsideTheSceneWait) {
  PartyTable->AddParty(9);
  PartyTable->FindById(9)->LeaderId = 5;
  PartyTable->FindById(9)->SetName("band");
  AddPlayer(5, "lead").PartyId = 9;
  // The players know their party before they come into view. Entering the map only has to look up
  // PartyId and the party's leader.
  for (int32_t id = 10; id <= 17; ++id) AddPlayer(id, "m").PartyId = 9;
  // While the scene waits for its ready message no group is touched.
  GameScene->AwaitSceneReady = 1;
  // Character 10 enters during the wait and is not picked up later either, which is why the member
  // list at the end starts with 11.
  Send(97, Shown(10, 1000, ViewRecord(100, 100)));
  EXPECT_EQ(GroupTable->FindByLeader(5), nullptr);
  GameScene->AwaitSceneReady = 0;
  // The leader entering makes only the group.
  Send(97, Shown(5, 1000, ViewRecord(100, 100)));
  ASSERT_NE(GroupTable->FindByLeader(5), nullptr);
  EXPECT_EQ(GroupTable->FindByLeader(5)->Name, "band");
  EXPECT_TRUE(GroupTable->FindByLeader(5)->Members.empty());
  // At most six members.
  for (int32_t id = 11; id <= 17; ++id) Send(97, Shown(id, 1000, ViewRecord(100, 100)));
  // Seven members enter, 11 to 17. The first six fill the group in order of arrival and 17 is left
  // out, although it belongs to the party.
  EXPECT_EQ(GroupTable->FindByLeader(5)->Members, (std::vector<int32_t>{11, 12, 13, 14, 15, 16}));
}

TEST_F(StageMessageCases, OwnActionStatesStepTheArmedCursor) {
  const struct {
    uint8_t state;
    uint8_t before, after;
  } cases[] = {{3, 1, 2}, {6, 1, 2}, {7, 1, 1}, {0, 2, 1}, {4, 0, 0}};
  for (const auto& c : cases) {
    // The cursor is set for each case, but the own action state carries over from one row to the
    // next, so the order of the rows is part of the test.
    cursor.ClickPending = c.before;
    Send(130, Le32(77) + Byte(c.state) + Byte(0));
    EXPECT_EQ(cursor.ClickPending, c.after) << int(c.state);
    ASSERT_NE(Man(77), nullptr);
    EXPECT_EQ(Man(77)->ActionState, c.state);
  }
  // Another character's state leaves the cursor alone.
  AddOther(5, "five");
  cursor.ClickPending = 1;
  Send(130, Le32(5) + Byte(3) + Byte(0));
  EXPECT_EQ(cursor.ClickPending, 1);
}

TEST_F(StageMessageCases, RestingWhileWorkRunsStopsTheWorkUnlessItWasAFight) {
  const struct {
    uint8_t previous;
    bool stopped;
  } cases[] = {{3, true}, {6, false}};
  for (const auto& c : cases) {
    ASSERT_NE(Man(77), nullptr);
    // Written directly rather than by message 130, which would itself touch the cursor. The
    // message then moves the character from this state to 0, and the handler has to look at the
    // old state before it stores the new one.
    Man(77)->ActionState = c.previous;
    OwnRole->WorkRunning = 5;
    GameScene->WorkRunning = 1;
    OwnRole->WorkByte = 4;
    // Mode, work byte and running flags are set again for every row, since a row that stops the
    // work clears some of them.
    cursor.Mode = 22;
    Send(130, Le32(77) + Byte(0) + Byte(0));
    EXPECT_EQ(cursor.Mode, c.stopped ? 0 : 22) << int(c.previous);
    EXPECT_EQ(OwnRole->WorkByte, c.stopped ? 0 : 4) << int(c.previous);
    EXPECT_EQ(Man(77)->ActionState, 0);
  }
}

TEST_F(StageMessageCases, GatheringStatesAskForTheMissingTools) {
  AdvancedSkillState->GatherKind = 1;
  const std::string tool4 = Byte(158) + Byte(39) + Byte(4);
  const struct {
    uint8_t state;
    std::vector<std::string> sent;
  } cases[] = {
      {3, {tool4, Byte(158) + Byte(39) + Byte(2)}},
      {4, {tool4, Byte(158) + Byte(39) + Byte(3)}},
      {5, {tool4, Byte(158) + Byte(39) + Byte(1)}},
      {6, {}},
  };
  for (const auto& c : cases) {
    // Empties the queue so that packets of the previous case are not counted here.
    Drain();
    Send(130, Le32(77) + Byte(c.state) + Byte(0));
    EXPECT_EQ(Drain(), c.sent) << int(c.state);
  }
  // Without a gathering kind nothing is asked.
  AdvancedSkillState->GatherKind = 0;
  Drain();
  Send(130, Le32(77) + Byte(3) + Byte(0));
  EXPECT_TRUE(Drain().empty());
}

TEST_F(StageMessageCases, PlayersComingOnlineAreToldWhenTheyAreFriends) {
  // The three friend lists are parallel: entry 0 of each describes the same friend, so they are
  // filled together.
  settings.FriendNames = {"jade"};
  settings.FriendMarks = {""};
  settings.FriendIds = {"4000"};
  // The part of a player entry after the id: name with a length byte in front, three single bytes,
  // three 16-bit values.
  const auto info = [](const std::string& name) {
    return Byte(static_cast<int>(name.size())) + name + Byte(0) + Byte(2) + Byte(7) + W(0) + W(0) + W(3);
  };
  Send(64, Le32(4000) + info("jade"));
  EXPECT_TRUE(log.Notices.empty()) << "the plain player list tells nothing";
  // Jade is already known from message 64 and is still announced, so it is the message type that
  // matters and not being new to the roster. Opal is new but no friend, so exactly one notice
  // appears.
  Send(96, Le32(4001) + info("opal") + Le32(4000) + info("jade"));
  ASSERT_NE(Player(4001), nullptr);
  ASSERT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(LastNotice(), "好友：jade  上线罗！");
}

TEST_F(StageMessageCases, AFullMapRosterEndsTheMessageAtTheFirstNewcomer) {
  AddOther(5, "five");
  // The body is empty because the condition does the work: AddMan keeps adding until the roster is
  // full and it returns a negative value. The ids start at 10000 to stay clear of 5 and 77.
  for (int32_t id = 10000; MapCharacters->AddMan(id) >= 0; ++id) {
  }
  ASSERT_LT(MapCharacters->AddMan(999999), 0);
  const int32_t before = Man(5)->X;
  // The handling ends there (the dispatch's caller swallows the error).
  try {
    // The newcomer stands before a known character on purpose. If the handler skipped it and went
    // on, character 5 would move to x 333 and the last check would fail.
    Send(2, Shown(999998, 1000, ListRecord(100, 120, "new")) + Shown(5, 1000, ListRecord(333, 120, "five")));
  } catch (const std::exception&) {
  }
  EXPECT_EQ(Man(999998), nullptr);
  EXPECT_EQ(Man(5)->X, before) << "the rest of the message is not processed";
}

TEST_F(StageMessageCases, NegativeCharacterIdsEndTheHandling) {
  AddOther(5, "five");
  // Read as a signed number this is -16.
  const std::string neg = Le32(0xFFFFFFF0u);
  const struct {
    int type;
    std::string payload;
  } cases[] = {
      {19, neg + Le32(0) + Byte(3)},
      {21, neg + "name"},
      {98, neg},
      {150, neg + W(3)},
      {134, neg + W(47040)},
      {135, neg + Byte(1)},
      {167, neg + Byte(1) + Byte(2)},
      {130, neg + Byte(3) + Byte(0)},
      {23, neg + Byte(1) + Key(11001, 0, 0)},
      {24, neg + Byte(10)},
      {29, neg + W(3001) + W(0) + W(1) + W(1) + W(0) + std::string(50, '\0')},
      {13, neg + Key(kPill, 0, 0) + W(10) + W(10)},
      {17, neg + Key(kPill, 0, 0) + W(10) + W(10)},
      {66, neg + W(3002) + W(0) + W(10) + W(10)},
      {131, neg + W(3003) + W(0) + W(10) + W(10)},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(Send(c.type, c.payload), RangeError) << c.type;
    EXPECT_EQ(GroundBodies->LiveCount, 0) << c.type << ": no corpse of a negative owner";
    // A corpse left by one row would otherwise fail the count in all rows after it.
    GroundBodies->ClearAll();
  }
  EXPECT_NE(Man(5), nullptr);
}

// ---- parties --------------------------------------------------------------------

TEST_F(StageMessageCases, APartyFormedByAnUnknownLeaderHasNoLeaderOrGroup) {
  // The party message holds the leader's id, the party's id and the name up to the end. With
  // leader 4321 unknown, the party is still created but its leader stays 0.
  Send(42, Le32(4321) + W(12) + "lone");
  ASSERT_NE(PartyTable->FindById(12), nullptr);
  EXPECT_EQ(PartyTable->FindById(12)->Name, "lone");
  EXPECT_EQ(PartyTable->FindById(12)->LeaderId, 0);
  EXPECT_EQ(GroupTable->FindByLeader(4321), nullptr);
  // A known leader off the map gets the party but no map group.
  AddPlayer(6, "six");
  Send(42, Le32(6) + W(13) + "far");
  EXPECT_EQ(PartyTable->FindById(13)->LeaderId, 6);
  EXPECT_EQ(Player(6)->PartyId, 13);
  EXPECT_EQ(GroupTable->FindByLeader(6), nullptr);
  // Disbanding under an unknown leader changes nothing.
  Send(43, Le32(4321));
  EXPECT_NE(PartyTable->FindById(12), nullptr);
}

TEST_F(StageMessageCases, JoinNoticeForTheOwnGroupAndTheRefusal) {
  AddOther(6, "six");
  Send(42, Le32(77) + W(9) + "band");
  ASSERT_NE(GroupTable->FindByLeader(77), nullptr);
  // Sub-code 1 is the accepted invitation: first the one who joins, then the leader. Sub-code 2
  // below uses the same order for a refusal.
  Send(47, Byte(1) + Le32(6) + Le32(77));
  EXPECT_EQ(LastNotice(), "six 加入你方队伍");
  EXPECT_EQ(GroupTable->FindByLeader(77)->Members, std::vector<int32_t>{6});
  // Refusals are told to the leader only.
  AddPlayer(8, "eight");
  Send(47, Byte(2) + Le32(8) + Le32(77));
  EXPECT_EQ(LastNotice(), "eight 拒绝加入你的队伍");
  const size_t n = NoticeCount();
  // Two refusals that must stay silent: the first is addressed to leader 6 and not to the own
  // character, the second comes from 99, who is unknown and has no name to show.
  Send(47, Byte(2) + Le32(8) + Le32(6));
  Send(47, Byte(2) + Le32(99) + Le32(77));
  EXPECT_EQ(NoticeCount(), n);
}

TEST_F(StageMessageCases, HonourListBTurnsAFirstZeroIntoOne) {
  // Only the first value is changed, so 0, 5, 6 is stored as 1, 5, 6.
  Send(47, Byte(9) + Le32(0) + Le32(5) + Le32(6));
  EXPECT_EQ(PlayerRoster->HonourB, (std::array<int32_t, 3>{1, 5, 6}));
  // A message with a single value is accepted and sets the first slot. The other two slots are
  // deliberately not checked here.
  Send(47, Byte(9) + Le32(7));
  EXPECT_EQ(PlayerRoster->HonourB[0], 7);
}

TEST_F(StageMessageCases, InvitationsWhileBusyOrWithoutAGroup) {
  AddOther(5, "lead", 520, 500);
  GroupTable->AddGroup(5, "band");
  Drain();
  // A running map-event effect: the invitation fails with a notice, unasked.
  GameScene->EffectRunning = true;
  // The effect is tested while a valid group of leader 5 exists, so it alone is responsible for
  // the failure. Neither the question nor any packet may follow.
  Send(46, Le32(5));
  EXPECT_EQ(LastNotice(), "lead邀你加入队伍失败");
  EXPECT_TRUE(confirm.Question.empty());
  EXPECT_TRUE(Drain().empty());
  GameScene->EffectRunning = false;
  // An inviter who leads no map group: nothing is asked or sent.
  AddOther(6, "six", 520, 510);
  const size_t n = NoticeCount();
  Send(46, Le32(6));
  EXPECT_TRUE(confirm.Question.empty());
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(NoticeCount(), n);
  // An inviter not on the map is never asked about.
  Send(46, Le32(40));
  EXPECT_TRUE(confirm.Question.empty());
}


TEST_F(StageMessageCases, FactionSwitchesByFactionId) {
  FactionTable->FactionSwitches[3].FactionId = 120;
  const struct {
    uint8_t value;
    uint16_t faction;
    bool on;
  } cases[] = {{1, 120, true}, {3, 120, true}, {2, 121, true}, {2, 120, false}, {3, 120, false}, {1, 121, false}};
  for (const auto& c : cases) {
    Send(47, Byte(7) + Byte(c.value) + W(c.faction));
    EXPECT_EQ(FactionTable->FactionSwitches[3].On, c.on) << int(c.value) << " " << c.faction;
  }
  EXPECT_EQ(FactionTable->FactionSwitches[4].On, false);
}

TEST_F(StageMessageCases, SomeFiguresAreNeverInvited) {
  AddOther(5, "lead", 520, 500);
  GroupTable->AddGroup(5, "band");
  const struct {
    uint8_t figure;
    bool asked;
  } cases[] = {{11, false}, {18, false}, {138, false}, {145, false}, {10, true}, {19, true}, {146, true}};
  for (const auto& c : cases) {
    // The question stays in the dialog until something replaces it, so without this a refused
    // figure could appear to have been asked.
    confirm.Question.clear();
    Own().SetFigure(c.figure);
    Drain();
    Send(46, Le32(5));
    EXPECT_EQ(!confirm.Question.empty(), c.asked) << int(c.figure);
    // Holds for both outcomes: an excluded figure sends no refusal, and an asked one sends nothing
    // until the question is answered.
    EXPECT_TRUE(Drain().empty()) << int(c.figure);
  }
}

TEST_F(StageMessageCases, AKickedMemberLeavesPartyAndGroupQuietly) {
  AddOther(5, "lead");
  AddOther(6, "six");
  Send(42, Le32(5) + W(9) + "band");
  Send(47, Byte(1) + Le32(6) + Le32(5));
  ASSERT_EQ(GroupTable->FindByLeader(5)->Members, std::vector<int32_t>{6});
  const size_t n = NoticeCount();
  // The message names only the member; party and group are found through it. The group itself
  // stays, since its leader is still looked up below.
  Send(44, Le32(6));
  EXPECT_TRUE(PartyTable->FindById(9)->Members.empty());
  EXPECT_TRUE(GroupTable->FindByLeader(5)->Members.empty());
  EXPECT_EQ(Player(6)->PartyId, 0);
  EXPECT_EQ(NoticeCount(), n) << "only the own character is told";
}

TEST_F(StageMessageCases, OrganisationNamesTakeTheSimplifiedForm) {
  // An organisation record: id, fifteen 32-bit values left at zero, then the name with a length
  // byte in front.
  const auto record = [](uint16_t id, const std::string& name) {
    std::string r = W(id);
    for (int i = 0; i < 15; ++i) r += Le32(0);
    return r + Byte(static_cast<int>(name.size())) + name;
  };
  const int savedType = ChineseTypeSetting;
  const int32_t savedLanguage = LanguageType;
  // The player's character-form switch decides, not the version's language.
  const struct {
    int chineseType;
    int32_t language;
    uint16_t id;
    std::string shown;
  } cases[] = {{0, 0, 301, "百刀会"}, {1, 2, 302, "扛刀会"}, {0, 2, 303, "百刀会"}, {1, 0, 304, "扛刀会"}};
  // The four rows cross both settings, so a handler that looked at the language would fail two of
  // them. Each row uses its own id, so an entry stored earlier cannot satisfy a later check.
  for (const auto& c : cases) {
    ChineseTypeSetting = c.chineseType;
    LanguageType = c.language;
    Send(68, record(c.id, "扛刀会"));
    ASSERT_NE(OrgTable->Find(c.id), nullptr) << c.id;
    EXPECT_EQ(OrgTable->Find(c.id)->Name, c.shown) << c.id;
  }
  // Both settings are globals that the fixture's destructor does not touch, so they are put back
  // here.
  ChineseTypeSetting = savedType;
  LanguageType = savedLanguage;
}

// ---- duel family and battle forwarding ------------------------------------------

TEST_F(StageMessageCases, BattleMessagesWithoutABattleDoNothing) {
  Drain();
  for (const int type : {198, 210, 230, 251, 253}) {
    EXPECT_NO_THROW(Send(type, "abcdef")) << type;
    // The messages have to count as handled even without a battle; doing nothing is different from
    // not knowing the type.
    EXPECT_EQ(stage.LastDispatchOutcome(), Tgk_StageCtrl::DispatchOutcome::Handled) << type;
  }
  for (const int sub : {3, 5, 9}) EXPECT_NO_THROW(Send(50, Byte(sub) + Le32(5))) << sub;
  EXPECT_TRUE(Drain().empty());
  EXPECT_TRUE(log.Notices.empty());
}

// ---- own role updates -----------------------------------------------------------

TEST_F(StageMessageCases, WearNoticeForTheLastFiveDurabilityPoints) {
  OwnRole->AddItem(kPill, 1, 9, 0);
  const struct {
    uint8_t left;
    bool notice;
  } cases[] = {{6, false}, {5, true}, {1, true}, {0, false}};
  for (const auto& c : cases) {
    const size_t n = NoticeCount();
    // The piece's current condition, then the new one.
    Send(147, W(kPill) + W(1) + Byte(9) + Byte(c.left));
    EXPECT_EQ(NoticeCount(), n + (c.notice ? 1 : 0)) << int(c.left);
    if (c.notice) {
      EXPECT_EQ(LastNotice(), "pill 快要损坏") << int(c.left);
    }
  }
}

TEST_F(StageMessageCases, IndexedValuesByTableCode) {
  // The message holds a table code, an index, a zero byte and a 32-bit value. Code 85 with index 4
  // addresses PreparedArts[4]; code 62 with index 36 addresses the single field ArtInUse.
  Send(114, Byte(85) + Byte(4) + Byte(0) + Le32(321));
  EXPECT_EQ(OwnRole->PreparedArts[4], 321);
  Send(114, Byte(62) + Byte(36) + Byte(0) + Le32(77));
  EXPECT_EQ(OwnRole->ArtInUse, 77);
  // Repeats index 4 with another table code, so that a handler going by the index alone would
  // overwrite the 321.
  Send(114, Byte(63) + Byte(4) + Byte(0) + Le32(999));
  EXPECT_EQ(OwnRole->PreparedArts[4], 321) << "other table codes change nothing";
}

TEST_F(StageMessageCases, SectResults) {
  const auto skills = [](Tgk_Role& r) {
    for (int i = 0; i < 15; ++i) {
      r.BasicSkills[i].Level = 100;
      r.BasicSkills[i].Exp = 1000;
    }
  };
  // The expected values come from ScaleSkills on two separate roles. The case therefore pins which
  // ratio each result applies, 1/2 or 4/5, and not the rounding inside ScaleSkills.
  Tgk_Role half, fourFifths;
  skills(half);
  skills(fourFifths);
  half.ScaleSkills(1, 2);
  fourFifths.ScaleSkills(4, 5);
  const struct {
    uint8_t result;
    std::string notice;
    const Tgk_Role* scaled;  // nullptr: unscaled
    int32_t tokensLeft;
  } cases[] = {
      {1, "你已经脱离门派", &half, 1},
      {2, "无法背叛门派", nullptr, 5},
      {3, "", &fourFifths, 5},
      {4, "你已经脱离门派", &half, 5},
      {5, "你已经脱离门派", nullptr, 1},
  };
  for (const auto& c : cases) {
    skills(*OwnRole);
    // Result 1 leaves one token behind. Without this the next row would start with 1 + 5 = 6 and
    // its count would be off.
    OwnRole->RemoveItemsByState(kSectToken, 0, 99);
    for (int i = 0; i < 5; ++i) OwnRole->AddItem(kSectToken, 0, 0, 0);
    // Needed for result 3, which gives no notice: an older text would otherwise be read as the
    // last one.
    log.Notices.clear();
    Send(124, Byte(c.result));
    EXPECT_EQ(LastNotice(), c.notice) << int(c.result);
    const int32_t level = c.scaled ? c.scaled->BasicSkills[0].Level : 100;
    const int32_t exp = c.scaled ? c.scaled->BasicSkills[0].Exp : 1000;
    EXPECT_EQ(OwnRole->BasicSkills[0].Level, level) << int(c.result);
    EXPECT_EQ(OwnRole->BasicSkills[0].Exp, exp) << int(c.result);
    EXPECT_EQ(OwnRole->CountItem(kSectToken), c.tokensLeft) << int(c.result);
  }
}

TEST_F(StageMessageCases, SectResultsThatEndTheFactionMembership) {
  // IndexOfId is negative for an unknown id, so the own player is added only if the roster does
  // not hold it yet.
  if (PlayerRoster->IndexOfId(Own().Id) < 0) PlayerRoster->AddPlayer(Own().Id);
  const struct {
    uint8_t result;
    int32_t factionAfter;
  } cases[] = {{1, 0}, {5, 0}, {2, 19}, {3, 19}, {4, 19}};
  for (const auto& c : cases) {
    OwnRole->SetFactionId(19);
    ASSERT_EQ(OwnRole->GetFactionId(), 19);
    Send(124, Byte(c.result));
    EXPECT_EQ(OwnRole->GetFactionId(), c.factionAfter) << int(c.result);
  }
}

TEST_F(StageMessageCases, FighterValuesOfKnownPlayers) {
  AddPlayer(5, "five");
  // The value before the message, checked so that 250 below is known to be a change.
  EXPECT_EQ(Player(5)->Value32, 100u);
  // After the first byte come pairs of id and value: 9 with 7, then 5 with 250. The unknown 9 must
  // be skipped together with its value, or the next pair would be read out of step.
  Send(138, Byte(3) + Le32(9) + Le32(7) + Le32(5) + Le32(250));
  EXPECT_EQ(Player(5)->Value32, 250u);
  EXPECT_EQ(Player(9), nullptr) << "unknown ids are skipped, not added";
}

TEST_F(StageMessageCases, SkillValuesByTableAndKind) {
  // Each record is eight bytes: table, index, kind, a zero byte and the 32-bit value. Several of
  // them follow one another without a count.
  const auto rec = [](int table, int index, int kind, uint32_t v) {
    return Byte(table) + Byte(index) + Byte(kind) + Byte(0) + Le32(v);
  };
  // The meaning of the kind depends on the table: kind 2 is the experience in table 100 but the
  // level in table 181.
  Send(118, rec(100, 2, 1, 55) + rec(100, 2, 2, 1234) + rec(181, 0, 4, 321) + rec(181, 0, 2, 7) + rec(181, 0, 3, 99) +
                rec(190, 3, 1, 9));
  EXPECT_EQ(OwnRole->BasicSkills[2].Level, 55);
  EXPECT_EQ(OwnRole->BasicSkills[2].Exp, 1234);
  EXPECT_EQ(OwnRole->MartialArts[0].ArtId, 321);
  EXPECT_EQ(OwnRole->MartialArts[0].Level, 7);
  EXPECT_EQ(OwnRole->MartialArts[0].Value, 99);
  EXPECT_EQ(OwnRole->CommonSkills[3].Level, 9);
  // An index out of range ends the message there.
  EXPECT_THROW(Send(118, rec(100, 15, 1, 1) + rec(100, 1, 1, 44)), RangeError);
  EXPECT_EQ(OwnRole->BasicSkills[1].Level, 0);
}

TEST_F(StageMessageCases, UsedUpGatheringItemsAskForTheMissingTools) {
  AdvancedSkillState->GatherKind = 1;
  const std::string tool4 = Byte(158) + Byte(39) + Byte(4);
  const struct {
    uint8_t state;
    uint16_t item;
    std::vector<std::string> sent;
  } cases[] = {
      {3, 45001, {tool4, Byte(158) + Byte(39) + Byte(2)}},
      {4, 45423, {tool4, Byte(158) + Byte(39) + Byte(3)}},
      {5, 45010, {tool4, Byte(158) + Byte(39) + Byte(1)}},
      {3, kPill, {tool4}},  // not a gathering item: only the quick-bar tool
      {2, 45001, {}},       // not gathering
  };
  for (const auto& c : cases) {
    // Set directly, because sending message 130 would already ask for the tools and mix its
    // packets with those of message 11.
    Own().ActionState = c.state;
    Drain();
    Send(11, Key(c.item, 0, 0) + Byte(0));
    EXPECT_EQ(Drain(), c.sent) << int(c.state) << " " << c.item;
  }
  AdvancedSkillState->GatherKind = 0;
}

// ---- scene change and scene ready -----------------------------------------------

TEST_F(StageMessageCases, TwoSceneChangesRebuildTheGroupsOnceAtTheNextSceneReady) {
  stage.DispatchMessage(8, SceneChangePayload(1000, 480, 480, 0));
  stage.DispatchMessage(8, SceneChangePayload(2000, 480, 480, 0));
  // A flag and not a counter: two changes in a row leave it at 1, and the rebuild waits for the
  // ready message.
  EXPECT_EQ(stage.SceneChanged, 1);
  EXPECT_EQ(GroupTable->RebuildCount, 0);
  cursor.Mode = 11;
  stage.DispatchMessage(49, "");
  EXPECT_EQ(GroupTable->RebuildCount, 1);
  EXPECT_EQ(stage.SceneChanged, 0);
  EXPECT_EQ(cursor.Mode, 0);
  EXPECT_EQ(GameScene->AwaitSceneReady, 0);
  // A second ready message with no scene change before it must not rebuild the groups again.
  stage.DispatchMessage(49, "");
  EXPECT_EQ(GroupTable->RebuildCount, 1);
}


TEST_F(StageMessageCases, APendingGatheringComesBackWithThePorterList) {
  Drain();
  // The expected packet is taken from the sender itself, so the case does not depend on its byte
  // layout.
  sender.SendPorterListRequest();
  const auto porter = Drain();
  ASSERT_EQ(porter.size(), 1u);
  const struct {
    uint8_t flags;
    uint8_t gatherKind;
  } cases[] = {{0x01, 1}, {0x02, 2}, {0x00, 0}};
  for (const auto& c : cases) {
    // The pending action is set up before the scene change and has to survive it, since the
    // gathering resumes only at the ready message 49.
    stage.ClearPendingAction();
    stage.PendingAction.Kind = 6;
    stage.PendingAction.Flags = c.flags;
    AdvancedSkillState->GatherKind = 0;
    stage.DispatchMessage(8, SceneChangePayload(1000, 480, 480, 0));
    // Drops whatever the scene change itself sent, so that only packets caused by the ready
    // message are counted.
    Drain();
    stage.DispatchMessage(49, "");
    const auto sent = Drain();
    EXPECT_EQ(AdvancedSkillState->GatherKind, c.gatherKind) << int(c.flags);
    // The list must be requested exactly once when a gathering resumes and not at all for flags 0.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), porter[0]), c.gatherKind ? 1 : 0) << int(c.flags);
  }
  AdvancedSkillState->GatherKind = 0;
}

TEST_F(StageMessageCases, LeavingTheRaceHallMapClosesTheRaceMenu) {
  TWyl_SharkRaceMenu race;
  SharkRaceMenu = &race;
  const struct {
    uint16_t from, to;
    // Only the way from 8208 to 8206 closes the menu. Going to 8207 keeps it open, and so does
    // arriving at 8206 from another map.
    bool closed;
  } cases[] = {{8208, 8206, true}, {8208, 8207, false}, {8207, 8206, false}};
  for (const auto& c : cases) {
    race.SetVisible(true);
    GameScene->MapNumber = c.from;
    stage.DispatchMessage(8, SceneChangePayload(c.to, 480, 480, 0));
    EXPECT_EQ(race.Visible == 0, c.closed) << c.from << " " << c.to;
  }
  // The menu is a local of this test, so the global pointer must not outlive it.
  SharkRaceMenu = nullptr;
}

TEST_F(StageMessageCases, WarMapsClearTheOwnRolesMapFlag) {
  const struct {
    uint16_t map;
    uint8_t flag;
  } cases[] = {{17001, 0}, {17341, 0}, {17339, 0}, {1000, 1}, {17006, 1}};
  // 17006 keeps the flag although 17001 and 17339 clear it, so the war maps cannot be treated as
  // one continuous range.
  for (const auto& c : cases) {
    OwnRole->MapFlag = 1;
    stage.DispatchMessage(8, SceneChangePayload(c.map, 480, 480, 0));
    EXPECT_EQ(OwnRole->MapFlag, c.flag) << c.map;
  }
  Tdov_Warkind_19_Form::Close();
}

TEST_F(StageMessageCases, ASceneChangeClosesThePrizeBox) {
  // Opens the prize box by message, so that there is something for the scene change to close.
  stage.DispatchMessage(169, Byte(175) + W(40001) + W(5));
  ASSERT_NE(KingPrizeBox, nullptr);
  stage.DispatchMessage(8, SceneChangePayload(1000, 480, 480, 0));
  EXPECT_TRUE(KingPrizeBox == nullptr || !KingPrizeBox->Visible);
  // Closed explicitly as well, because the check above also accepts a box that still exists but is
  // hidden.
  TQZ_KingBox::CloseBox();
}

// ---- clock --------------------------------------------------------------------

TEST_F(StageMessageCases, TheClockMessageResetsCreaturesByState) {
  // An empty list makes the creatures added below land at indexes 0, 1 and 2, matching the rows of
  // the table.
  CreatureList->Clear();
  const struct {
    uint8_t state;
    int32_t xAfter;
    uint8_t stateAfter;
    uint16_t intervalAfter;
  } cases[] = {
      {Tgk_Hunter::Fighting, 900, Tgk_Hunter::Fighting, 200},  // state 6 keeps everything else
      {Tgk_Hunter::Gone, 300, Tgk_Hunter::Idle, 120},           // state 7 returns home first
      {Tgk_Hunter::Strolling, 900, Tgk_Hunter::Idle, 120},      // others wander from where they are
  };
  for (size_t i = 0; i < std::size(cases); ++i) CreatureList->Add(static_cast<uint16_t>(i), 6, 20001);
  for (size_t i = 0; i < std::size(cases); ++i) {
    Tgk_Hunter* h = CreatureList->GetByIndex(static_cast<int32_t>(i));
    ASSERT_NE(h, nullptr);
    // Home, position and interval start at values that differ from the results of a reset, so x
    // 300 can only mean a return home and 120 only a new interval.
    h->HomeX = 300;
    h->X = 900;
    h->State = cases[i].state;
    h->FrameInterval = 200;
    h->StateTick = 1;
  }
  stage.DispatchMessage(51, Le32(5000) + Le32(10));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Tgk_Hunter* h = CreatureList->GetByIndex(static_cast<int32_t>(i));
    EXPECT_EQ(h->X, cases[i].xAfter) << int(cases[i].state);
    EXPECT_EQ(h->State, cases[i].stateAfter) << int(cases[i].state);
    EXPECT_EQ(h->FrameInterval, cases[i].intervalAfter) << int(cases[i].state);
  }
}

}  // namespace
