// The feature message families 169, 183, 184, 187, 188, 189 and 194: their sub-code
// tables and the sub-codes handled so far.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "features/arts/mir_recordwugon.h"
#include "games/wyl_normalform.h"
#include "features/housing/qel_homeattform.h"
#include "features/orgs/race_windows.h"
#include "platform/surface.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "res/npc_table.h"
#include "service_message_fixture.h"
#include "ui/form_closing.h"
#include "ui/gk_cursor.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/widget_text.h"
#include "windows/vy_mercenaryform.h"

namespace {

// Fixture shared by these tests. It installs its own message box and confirm form in the globals
// SharedMessageBox and SharedConfirmBox, so a test can read captions and questions straight from
// the members. Whatever window or global a test leaves behind is undone in the destructor, which
// lets the tests run in any order.
class FamiliesTest : public ServiceMessageTest {
 protected:
  FamiliesTest() {
    SharedMessageBox = &box;
    SharedConfirmBox = &confirm;
  }
  // The body of a test has already returned here, so cursors, battle screens and NPC managers that
  // were its locals are gone. GameCursor, BattleScreen and NpcList may still hold their addresses
  // and are therefore cleared before any window is closed.
  ~FamiliesTest() override {
    SharedMessageBox = nullptr;
    SharedConfirmBox = nullptr;
    GameCursor = nullptr;
    BattleScreen = nullptr;
    NpcList = nullptr;
    // The window and its ModeChooser are taken out of the handler before they are deleted, and the
    // hide queue is emptied, so that the handler keeps no pointer to freed memory. ModeChooser
    // goes first because it is reached through MercenaryWindow.
    if (MercenaryWindow != nullptr) {
      handler.RemoveForm(MercenaryWindow->ModeChooser);
      handler.RemoveForm(MercenaryWindow);
      handler.Forget(MercenaryWindow);
      handler.HideQueue.clear();
      delete MercenaryWindow->ModeChooser;
      delete MercenaryWindow;
      MercenaryWindow = nullptr;
    }
    if (SmallWindow != nullptr) SmallWindow->CloseForm();
    CloseHeldForm(ArtRecordWindow);
    Tqel_homeAttForm::CloseForm();
    CloseRaceWindows();
  }
  // Builds a payload whose first byte is the sub-code and whose remainder is the body. With no
  // body the result is a single byte, which several cases use as an empty list.
  static std::string Sub(int sub, const std::string& body = {}) { return Bt(sub) + body; }
  std::string Box() const { return box.Caption; }
  // Queued requests of type 49 and others, in order.
  std::vector<std::string> Sent() { return Drain(); }

  Tgk_MessageForm box;
  Tgk_OKCancelForm confirm;
};

// ---- the tables -------------------------------------------------------------

TEST_F(FamiliesTest, EverySubCodeIsHandledIgnoredOrRecordedUnderItsFamily) {
  // Checks the routing table against the dispatcher. The listed sub-codes pin down the Ignored
  // route by hand; the full sweep over 0 to 255 then takes the route from the table and checks
  // that dispatching agrees with it.
  const struct {
    uint8_t type;
    std::vector<int> ignored;  // some sub-codes the family ignores
  } families[] = {
      {169, {0, 1, 2, 11, 216, 255}},
      {183, {0, 45, 46, 49, 56, 255}},
      {184, {0, 12, 14, 15, 34, 44, 50, 66, 69, 79, 89, 120, 149, 155, 159, 165, 169, 207, 209, 211, 255}},
      {187, {0, 20, 100, 255}},
      {188, {0, 33, 69, 97, 100, 255}},
      {189, {0, 18, 38, 40, 64, 68, 70, 75, 255}},
      {194, {0, 7, 255}},
  };
  for (const auto& f : families) {
    for (int sub : f.ignored)
      EXPECT_EQ(Tgk_StageCtrl::RouteOfSubCode(f.type, static_cast<uint8_t>(sub)),
                Tgk_StageCtrl::SubCodeRoute::Ignored)
          << int(f.type) << "/" << sub;
    for (int sub = 0; sub < 256; ++sub) {
      const auto route = Tgk_StageCtrl::RouteOfSubCode(f.type, static_cast<uint8_t>(sub));
      // A Built sub-code parses its body, and the dummy "xy" would be no meaningful input for it.
      // Those codes are left out of the sweep.
      if (route == Tgk_StageCtrl::SubCodeRoute::Built) continue;  // their own cases below
      if (f.type == 169 && (sub == 1 || sub == 2)) continue;      // the stage machine's entry keeps them
      // A new stage for each sub-code starts with its counters at zero, so the expected count is
      // exactly 1 or 0. GameStage points at this local during the dispatch, which is why it has to
      // be set back to the fixture's stage after the loops.
      Tgk_StageCtrl fresh;
      GameStage = &fresh;
      fresh.DispatchMessage(f.type, Sub(sub, "xy"));
      const bool recorded = route == Tgk_StageCtrl::SubCodeRoute::NotBuilt;
      EXPECT_EQ(fresh.UnhandledCounts[f.type], recorded ? 1u : 0u) << int(f.type) << "/" << sub;
      // The recorded length covers the sub-code as well as the body: one byte plus the two of "xy"
      // makes 3.
      if (recorded) { EXPECT_EQ(fresh.LastUnhandled.Length, 3u); }
    }
  }
  GameStage = &stage;
  // A payload without even a sub-code byte is refused by these six types. Type 187 is not part of
  // this check. A type that has no sub-codes, such as 150, yields an empty table instead of
  // failing.
  for (uint8_t type : {169, 183, 184, 188, 189, 194}) EXPECT_FALSE(Send(type, "")) << int(type);
  EXPECT_TRUE(Tgk_StageCtrl::SubCodeTable(150).empty());
}

// ---- 184 ----------------------------------------------------------------------

TEST_F(FamiliesTest, StateWaistPackMedicineBoxAndItemKey) {
  std::string nine;
  // Nine records of five bytes each: a two-byte item id, a two-byte 1 and a zero byte. The ids run
  // from 47001 to 47009, and the seven slots checked below must hold 47001 to 47007 in the order
  // sent.
  for (int i = 1; i <= 9; ++i) nine += W(static_cast<uint16_t>(47000 + i)) + W(1) + Bt(0);
  ASSERT_TRUE(Send(184, Sub(17, nine)));
  for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(role.WaistPack[slot].ItemId, 47001 + slot);

  // Follows one item through the box. 152 puts 5 in, 153 moves 3 out so that 2 remain and the bag
  // gains 3, and 154 then takes 3 more than the box can give. That last step drops the entry, so
  // the lookup reports -1, while the bag stays at 3.
  ASSERT_TRUE(Send(184, Sub(152, W(20001) + W(5))));
  ASSERT_TRUE(Send(184, Sub(153, W(20001) + W(3))));
  EXPECT_EQ(role.MedicineBoxCount(20001), 2);
  EXPECT_EQ(Count(20001), 3);
  ASSERT_TRUE(Send(184, Sub(154, W(20001) + W(3))));
  EXPECT_EQ(role.MedicineBoxCount(20001), -1);  // 3 or more clear the entry
  EXPECT_EQ(Count(20001), 3);
  ASSERT_TRUE(Send(184, Sub(151, W(40001) + W(1))));
  EXPECT_EQ(role.MedicineBoxLoaded, 1);

  // Sub-code 3 reads the new key at offset 7; bytes 5 and 6 never matter.
  const int32_t at = Give(40001, 4, 9);
  // Offsets count from the byte after the sub-code. The item id fills 0 and 1, the value 4 fills 2
  // and 3, and 9 is at 4; together they match the entry made by Give. The two \xff bytes are the
  // filler at 5 and 6, and 77 starts at 7.
  ASSERT_TRUE(Send(184, Sub(3, W(40001) + W(4) + Bt(9) + "\xff\xff" + W(77))));
  EXPECT_EQ(Entry(ItemPage(40001), at).SecondKey, 77);
  // Wear counts its slots from 1 while WornSlots counts from 0, so slot 6 is read back as index 5.
  // The same sub-code has to find an item that is worn as well as one lying in the bag.
  Wear(6, 11001, 2, 3);
  ASSERT_TRUE(Send(184, Sub(3, W(11001) + W(2) + Bt(3) + "ab" + W(88))));
  EXPECT_EQ(role.WornSlots[5].SecondKey, 88);
}

TEST_F(FamiliesTest, StateNoticesAndOwnFields) {
  ASSERT_TRUE(Send(184, Sub(2, Bt(1))));
  EXPECT_EQ(LastNotice(), "抹施毒成功");
  ASSERT_TRUE(Send(184, Sub(2, Bt(0))));
  EXPECT_EQ(LastNotice(), "抹施毒失败");
  ASSERT_TRUE(Send(184, Sub(16)));
  EXPECT_EQ(LastNotice(), "自宫成功");
  EXPECT_EQ(role.Castrated, 1);
  // The value sent is not stored as it is: 60123 arrives and 123 is kept. The next message reads
  // as -1, is refused, and must leave the 123 untouched.
  ASSERT_TRUE(Send(184, Sub(43, I(60123))));
  EXPECT_EQ(role.LobbyValue, 123);
  EXPECT_FALSE(Send(184, Sub(43, I(0xFFFFFFFF))));  // negative
  EXPECT_EQ(role.LobbyValue, 123);
  // The flag is not a copy of the byte. 1 sets it, and 2 turns it back to 0 instead of being
  // stored as 2.
  ASSERT_TRUE(Send(184, Sub(180, Bt(1))));
  EXPECT_EQ(role.BagHoldsItems, 1);
  ASSERT_TRUE(Send(184, Sub(180, Bt(2))));
  EXPECT_EQ(role.BagHoldsItems, 0);
  // Set to 1 beforehand so that the 0 read afterwards can come only from the message.
  command.QuickPointRemoval = 1;
  ASSERT_TRUE(Send(184, Sub(170)));
  EXPECT_EQ(command.QuickPointRemoval, 0);
  EXPECT_EQ(LastNotice(), "你的快速消点状态 已经结束了");

  // The art record: empty list is a notice; a list opens the window once.
  ASSERT_TRUE(Send(184, Sub(5)));
  EXPECT_EQ(LastNotice(), "目前没有任何武功记录");
  // Arts the role knows are listed with their recorded level; the ids of
  // the others go back to the server once.
  role.MartialArts[3].ArtId = 301;
  // Empties the request queue, so that the single request counted further down must come from the
  // art list.
  Sent();
  // Three records of id and level: 301 at 7, 302 at 2 and 303 at 1. The role knows 301 alone, so
  // the window gets one row with level 7, and 302 and 303 end up as the last four bytes of the
  // request.
  ASSERT_TRUE(Send(184, Sub(5, W(301) + W(7) + W(302) + W(2) + W(303) + W(1))));
  ASSERT_NE(ArtRecordWindow, nullptr);
  EXPECT_EQ(ArtRecordWindow->Names.size(), 1u);
  EXPECT_EQ(ArtRecordWindow->Levels, std::vector<uint16_t>{7});
  EXPECT_EQ(ArtRecordWindow->VisibleRows, 1);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(sent[0].size() - 4), W(302) + W(303));
  EXPECT_EQ(handler.ModalForm, ArtRecordWindow);
  EXPECT_GE(handler.Forms.IndexOf(ArtRecordWindow), 0);
  // The level is placed by its width so that the right edges line up: 120 has two digits more than
  // 7 and starts 16 pixels further left, at 200 instead of 216.
  EXPECT_EQ(TMir_RecordWugon::LevelX(7), 216);
  EXPECT_EQ(TMir_RecordWugon::LevelX(120), 200);
  std::vector<std::string> drawn;
  // The observer captures the local vector by reference. It is reset right after painting, since a
  // later draw would otherwise write into a vector that no longer exists.
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d.Text); };
  Surface target(800, 600);
  ArtRecordWindow->Paint(target);
  WidgetTextObserver = nullptr;
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0], "目前武功记录");
  EXPECT_EQ(drawn[3], "7");
  TMir_RecordWugon* open = ArtRecordWindow;
  ASSERT_TRUE(Send(184, Sub(5, W(301) + W(9))));  // one open already: kept
  EXPECT_EQ(ArtRecordWindow, open);
  EXPECT_EQ(open->Levels, std::vector<uint16_t>{7});
  // Closing works in two steps. The global pointer and the modal form are cleared at once, but the
  // form leaves the handler's list only in ApplyDeferred. The saved pointer is used afterwards
  // just as a value to look up.
  open->CloseButton->OnClick();
  EXPECT_EQ(ArtRecordWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, nullptr);
  handler.ApplyDeferred();
  EXPECT_EQ(handler.Forms.IndexOf(open), -1);

  // The pill points name the item the player used last.
  const struct {
    uint16_t item;
    std::string text;
  } pills[] = {{63555, "你的特级神佑丹消了12学点"}, {28165, "你的生生造化丹消了12学点"}, {1, ""}};
  for (const auto& p : pills) {
    command.LastUsedItemId = p.item;
    // The placeholder caption proves that the message writes the box. For item 1, which has no
    // text, the caption must become empty and not stay "none".
    box.SetCaption("none");
    ASSERT_TRUE(Send(184, Sub(172, I(12))));
    EXPECT_EQ(Box(), p.text) << p.item;
  }
  // The battle screen is a local installed through the global. The message carries a four-byte
  // fighter id and a two-byte amount; the amount is kept as text, and the display start is the
  // current frame time.
  TBX screen;
  BattleScreen = &screen;
  ASSERT_TRUE(Send(184, Sub(173, I(9) + W(250))));
  EXPECT_EQ(screen.GainFighterId, 9);
  EXPECT_EQ(screen.GainText, "250");
  EXPECT_EQ(screen.GainShown, 1);
  EXPECT_EQ(screen.GainStartTick, FrameNow);
}

TEST_F(FamiliesTest, CharacterEffectsMapTheirCodes) {
  // The NPC index and table are globals shared with other tests, so the two entries changed here
  // are saved first and written back at the end.
  const uint16_t savedIndex = NpcIdIndex[41087];
  const NpcRecord savedRecord = NpcTable[9000];
  // Gives id 41087 a known record: the index leads to entry 9000, and that entry has figure 5123.
  // An expected code of 5123 below therefore shows that the code was resolved through the table.
  NpcTable[9000].SetId(41087);
  NpcTable[9000].SetFigure(5123);
  NpcIdIndex[41087] = 9000;
  Tgk_Man& other = Man(500);
  // Each row holds the code sent, the map, whether the character is then disguised, and the code
  // drawn. 41011 and 41087 both end at the patched figure, 5 becomes 6, 13 becomes 134, and 14 and
  // 10000 pass unchanged. Code 0 depends on the map: 10102 on 3345, no disguise on 1000.
  const struct {
    uint16_t code;
    uint16_t map;
    uint8_t shown;
    uint16_t drawn;
  } cases[] = {
      {41011, 1000, 1, 5123}, {41087, 1000, 1, 5123}, {5, 1000, 1, 6},   {13, 1000, 1, 134},
      {14, 1000, 1, 14},      {0, 3345, 1, 10102},    {0, 1000, 0, 0},   {10000, 1000, 1, 10000},
  };
  // All rows use the same character, so the state of one row is the starting point of the next.
  // The row with code 0 on map 1000 follows a disguised one and thereby shows that an existing
  // disguise is taken off.
  for (const auto& c : cases) {
    scene.MapNumber = c.map;
    ASSERT_TRUE(Send(184, Sub(150, I(500) + W(c.code))));
    EXPECT_EQ(other.Disguised, c.shown) << c.code;
    EXPECT_EQ(other.DisguiseCode, c.drawn) << c.code;
  }
  // Several records; an absent character is skipped; the own one also marks
  // the command bar.
  ASSERT_TRUE(Send(184, Sub(150, I(999) + W(5) + I(kOwnId) + W(3) + I(500) + W(2))));
  // The message held three records: the absent 999, the own character and 500. The checks on the
  // own character and on 500 show that the absent id does not stop the records behind it.
  EXPECT_EQ(command.OwnEffectCode, 3);
  EXPECT_EQ(command.OwnEffectChanged, 1);
  EXPECT_EQ(Own().DisguiseCode, 3);
  EXPECT_EQ(other.DisguiseCode, 2);
  // A code that maps to a blinking disguise blinks from the message on;
  // others keep the tick.
  NpcTable[9000].SetFigure(41107);
  // Time moves on before each message, so a fresh stamp can be told from an old one. After the
  // first message the tick equals the current frame; after the second, sent 5 later, it is still
  // the earlier value.
  FrameNow += 77;
  ASSERT_TRUE(Send(184, Sub(150, I(500) + W(41087))));
  EXPECT_EQ(other.DisguiseCode, 41107);
  EXPECT_EQ(other.BlinkTick, FrameNow);
  FrameNow += 5;
  ASSERT_TRUE(Send(184, Sub(150, I(500) + W(5))));
  EXPECT_EQ(other.BlinkTick, FrameNow - 5);
  NpcIdIndex[41087] = savedIndex;
  NpcTable[9000] = savedRecord;
}

// The golden fighting time: each fighting mode takes the fighting shape,
// only mode 65 is marked golden, another mode keeps its shape; every case
// stamps the cursor's start.
TEST_F(FamiliesTest, GoldenFightingTimeShapesTheFightingModes) {
  const struct {
    int32_t mode;
    uint8_t golden;
  } cases[] = {{47, 0}, {65, 2}, {67, 0}, {0, 0}, {12, 0}};
  for (const auto& c : cases) {
    // Every case gets a new cursor, so its shape file starts empty and an empty name afterwards
    // means the message left the shape alone. The clock advances by 100 each time so that an old
    // time cannot pass as the new start.
    Tgk_Cursor cursor;
    GameCursor = &cursor;
    cursor.Mode = c.mode;
    FrameNow += 100;
    ASSERT_TRUE(Send(184, Sub(7)));
    EXPECT_EQ(cursor.Mode, c.mode) << c.mode;
    EXPECT_EQ(cursor.PracticeActive, c.golden) << c.mode;
    EXPECT_EQ(cursor.LastShapeFile, c.golden != 0 || c.mode == 47 || c.mode == 67 ? "cursor\\cur50_02.ani" : "")
        << c.mode;
    EXPECT_EQ(cursor.CountdownStart, FrameNow) << c.mode;
  }
}

TEST_F(FamiliesTest, AGuessByteArmsTheGuessCursorForFiveSeconds) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  // Cleared first, because the check after the message has to show that a guess leaves this mark
  // alone, unlike the plain own-character record in the previous test.
  command.OwnEffectChanged = 0;
  // The extra byte after the one record turns it into a guess. The disguise is not applied yet:
  // code 5 maps to 6 and waits in PendingEffectCode until the cursor is clicked, and that click
  // puts it on the own character and brings the notice.
  ASSERT_TRUE(Send(184, Sub(150, I(kOwnId) + W(5) + Bt(1))));
  EXPECT_EQ(cursor.Mode, Tgk_Cursor::TimedActionMode);
  EXPECT_EQ(cursor.ClickPending, 1);
  EXPECT_EQ(cursor.ArmTimeout, 5000);
  EXPECT_EQ(stage.PendingEffectCode, 6);
  EXPECT_EQ(command.OwnEffectChanged, 0);  // the guess ends the message
  cursor.ClickAction(0, 0);
  EXPECT_EQ(Own().DisguiseCode, 6);
  EXPECT_EQ(LastNotice(), "猜错了");
  // Unfired, it lapses after 5000 ms.
  ASSERT_TRUE(Send(184, Sub(150, I(kOwnId) + W(5) + Bt(1))));
  // The limit is exclusive. At exactly 5000 ms the click is still pending, and one millisecond
  // later the update drops it.
  FrameNow += 5000;
  cursor.Update();
  EXPECT_EQ(cursor.ClickPending, 1);
  FrameNow += 1;
  cursor.Update();
  EXPECT_EQ(cursor.ClickPending, 0);
  // A guess byte that is not last is the next record's first byte.
  EXPECT_FALSE(Send(184, Sub(150, I(kOwnId) + W(5) + Bt(1) + Bt(0))));
}

// ---- 183 ----------------------------------------------------------------------

std::string MercRecord(int kind, const std::string& name, int level) {
  // Builds one list record: kind, name length, name, level, three four-byte numbers and a closing
  // byte 2. That is 16 bytes plus the name, so a one-letter name gives 17, and cutting such a
  // record to 10 bytes ends it inside the second number.
  std::string r = std::string(1, static_cast<char>(kind)) + std::string(1, static_cast<char>(name.size())) + name;
  r += static_cast<char>(level);
  // The numbers are written low byte first, so 100 becomes 100, 0, 0, 0. The third one, 80, is
  // what the list test reads back as MaxQi.
  for (uint32_t v : {100u, 50u, 80u})
    for (int i = 0; i < 4; ++i) r += static_cast<char>((v >> (8 * i)) & 0xFF);
  r += '\x02';
  return r;
}

TEST_F(FamiliesTest, MercenaryListsStoreWhatTheyReadAndAreChecked) {
  // An empty list in mode 2 tells the player and ends the dialogue's effect;
  // the update-only sub-code does nothing with it.
  GetMercenaryWindow().RequestedMode = 2;
  scene.AddEffect({});
  scene.EffectRunning = true;
  ASSERT_TRUE(Send(183, Sub(7, Bt(0))));
  EXPECT_EQ(scene.EffectCount(), 1);
  EXPECT_TRUE(log.Notices.empty());
  ASSERT_TRUE(Send(183, Sub(3, Bt(0))));
  EXPECT_EQ(LastNotice(), "目前无多余佣兵可供领取...");
  EXPECT_EQ(scene.EffectCount(), 0);
  // The notice for an empty list depends on the mode that was requested: mode 2 speaks of
  // claiming, mode 3 of dismissing. This message has no count byte at all and is still accepted as
  // an empty list.
  MercenaryWindow->RequestedMode = 3;
  ASSERT_TRUE(Send(183, Sub(3)));
  EXPECT_EQ(LastNotice(), "目前无佣兵可解雇");

  // A used mercenary in the third slot, placed there before a list of two arrives, to show that
  // the list does not clear what lies behind its own records.
  role.Mercenaries[2] = {"old", 43003, 0, 5};
  role.Mercenaries[2].Used = 1;
  MercenaryWindow->RequestedMode = 2;
  // The kind is stored with 43000 added, so 1 becomes 43001 and 10 becomes 43010. The second name
  // is 12 characters long and is kept as its first ten.
  ASSERT_TRUE(Send(183, Sub(3, Bt(2) + MercRecord(1, "ab", 7) + MercRecord(10, "0123456789AB", 9))));
  EXPECT_EQ(role.Mercenaries[0].Kind, 43001);
  EXPECT_EQ(role.Mercenaries[0].Level, 7);
  EXPECT_EQ(role.Mercenaries[0].MaxQi, 80);
  EXPECT_EQ(role.Mercenaries[1].Kind, 43010);
  EXPECT_EQ(role.Mercenaries[1].Name, "0123456789");
  EXPECT_EQ(role.Mercenaries[2].Used, 1);  // a slot past the count keeps its mercenary
  EXPECT_EQ(role.Mercenaries[2].Kind, 43003);
  EXPECT_EQ(MercenaryWindow->Entries.size(), 2u);
  EXPECT_EQ(MercenaryWindow->Mode, 2);

  // Five records, a kind outside 1..10 or a short record stop the list at
  // the bad record: the records before it stay stored, a record cut short
  // leaves its slot as it was, and the window is neither shown nor closed.
  const struct {
    // Each row gives a faulty body and the kinds expected in the first two slots afterwards. For
    // example, kinds 3 and 11 store 43003 and then stop, so the second slot keeps the 43010 it had
    // before.
    std::string body;
    int32_t first, second;
  } bad[] = {{Bt(5) + MercRecord(1, "a", 1) + MercRecord(1, "b", 1) + MercRecord(1, "c", 1) +
                  MercRecord(1, "d", 1) + MercRecord(1, "e", 1),
              43001, 43001},
             {Bt(2) + MercRecord(3, "x", 1) + MercRecord(11, "y", 1), 43003, 43010},
             {Bt(2) + MercRecord(4, "x", 1) + MercRecord(0, "y", 1), 43004, 43010},
             {Bt(2) + MercRecord(5, "x", 1) + MercRecord(6, "y", 1).substr(0, 10), 43005, 43010},
             {Bt(1) + MercRecord(7, "x", 1).substr(0, 10), 43010, 43010}};
  for (const auto& b : bad) {
    // 43010 marks a slot as unwritten, since none of the faulty bodies contains kind 10. Mode 5
    // does the same for the window: it would change if the list were shown.
    role.Mercenaries[1].Kind = 43010;
    role.Mercenaries[0].Kind = 43010;
    MercenaryWindow->Mode = 5;
    EXPECT_FALSE(Send(183, Sub(3, b.body)));
    EXPECT_EQ(role.Mercenaries[0].Kind, b.first) << b.first;
    EXPECT_EQ(role.Mercenaries[1].Kind, b.second) << b.first;
    EXPECT_EQ(MercenaryWindow->Mode, 5) << b.first;
  }
}

TEST_F(FamiliesTest, MercenaryHireSelectDismissAndMode) {
  // A hire with four slots in use sets the money and marks none.
  for (auto& m : role.Mercenaries) m.Used = 1;
  // The second byte is the result, followed by the new money and the name. Result 1 takes the
  // money and reports success, 2 takes the money but reports failure, and 3 is accepted without
  // touching the money. A negative amount is refused and leaves the 700 set before.
  ASSERT_TRUE(Send(183, Sub(1, Bt(0) + Bt(1) + I(900) + "ab")));
  EXPECT_EQ(role.Money, 900u);
  EXPECT_EQ(Box(), "雇用佣兵ab成功,欲使用佣兵请至佣兵商人处领取");
  // With all slots free again, a successful hire marks just the first one.
  for (auto& m : role.Mercenaries) m = {};
  ASSERT_TRUE(Send(183, Sub(1, Bt(0) + Bt(1) + I(800) + "cd")));
  EXPECT_EQ(role.Mercenaries[0].Used, 1);
  EXPECT_EQ(role.Mercenaries[1].Used, 0);
  ASSERT_TRUE(Send(183, Sub(1, Bt(0) + Bt(2) + I(700) + "ef")));
  EXPECT_EQ(role.Money, 700u);
  EXPECT_EQ(Box(), "雇用佣兵ef失败!");
  ASSERT_TRUE(Send(183, Sub(1, Bt(0) + Bt(3) + I(1) + "gh")));
  EXPECT_EQ(role.Money, 700u);
  EXPECT_FALSE(Send(183, Sub(1, Bt(0) + Bt(1) + I(0xFFFFFFFF))));
  EXPECT_EQ(role.Money, 700u);

  // Dismissing slot 1 while slot 3 follows leaves slot 2 following; the
  // following slot leaves none.
  for (int i = 0; i < 4; ++i) role.Mercenaries[i] = {"m" + std::to_string(i + 1), 43001 + i, 0, 1};
  // Four used mercenaries, m1 to m4, with the third following. Dismissing slot 1 moves the others
  // down by one: m2 is now first, the last slot becomes free, and m3, still the follower, is now
  // number 2. Selector 0 means that nobody follows.
  for (auto& m : role.Mercenaries) m.Used = 1;
  ASSERT_TRUE(Send(183, Sub(4, Bt(3))));
  EXPECT_EQ(role.MercenarySelector, 3);
  ASSERT_TRUE(Send(183, Sub(5, Bt(1) + Bt(1))));
  EXPECT_EQ(Box(), "解雇佣兵成功");
  EXPECT_EQ(role.MercenarySelector, 2);
  EXPECT_EQ(role.Mercenaries[0].Name, "m2");
  EXPECT_EQ(role.Mercenaries[3].Used, 0);
  ASSERT_TRUE(Send(183, Sub(5, Bt(2) + Bt(1))));
  EXPECT_EQ(role.MercenarySelector, 0);
  ASSERT_TRUE(Send(183, Sub(5, Bt(1) + Bt(2))));
  EXPECT_EQ(Box(), "解雇佣兵失败");
  ASSERT_TRUE(Send(183, Sub(4, Bt(1))));
  ASSERT_TRUE(Send(183, Sub(5, Bt(0) + Bt(1))));  // no such slot: nothing moves
  EXPECT_EQ(role.MercenarySelector, 1);
  // There are four slots, so 5 is refused and the previous choice stays.
  EXPECT_FALSE(Send(183, Sub(4, Bt(5))));
  EXPECT_EQ(role.MercenarySelector, 1);

  // The mode reaches the running battle's mercenary.
  TBX screen;
  // The following mercenary is number 1, and the mode must reach both its stored record, at index
  // 0, and the battle screen. The battle has to be started before the message for the second part
  // to be seen.
  BattleScreen = &screen;
  StartFight(1);
  ASSERT_TRUE(Send(183, Sub(6, Bt(4) + Bt(1))));
  EXPECT_EQ(Box(), "更改佣兵属性成功");
  EXPECT_EQ(role.Mercenaries[0].Mode, 4);
  EXPECT_EQ(screen.MercenaryMode, 4);
  // Level first, then three four-byte numbers; the last of them, 3, is the maximum qi of the
  // mercenary that follows.
  ASSERT_TRUE(Send(183, Sub(8, Bt(9) + I(1) + I(2) + I(3))));
  EXPECT_EQ(role.GetMercenaryLevel(), 9);
  EXPECT_EQ(role.GetMercenaryMaxQi(), 3);

  // Storing ends the dialogue's effect whatever the result.
  scene.AddEffect({});
  ASSERT_TRUE(Send(183, Sub(2, Bt(1))));
  EXPECT_EQ(role.MercenarySelector, 0);
  EXPECT_EQ(scene.EffectCount(), 0);
}

TEST_F(FamiliesTest, EscortFollowersOfCharactersOnTheMap) {
  Tgk_Man& a = Man(600);
  std::string name = "guard";
  // The name field is a fixed ten bytes, so "guard" is padded with zeros. With a four-byte
  // character id and a two-byte value, a record is 16 bytes long.
  name.resize(10, '\0');
  // The first id is not on the map and is passed over, and the second record still gives its
  // character an escort. A value of 0 then removes the escort, and a name field of 5 bytes makes
  // the message fail.
  ASSERT_TRUE(Send(183, Sub(9, I(12345) + W(3) + name + I(600) + W(2) + name)));
  ASSERT_NE(a.Escort, nullptr);
  ASSERT_TRUE(Send(183, Sub(9, I(600) + W(0) + name)));
  EXPECT_EQ(a.Escort, nullptr);
  EXPECT_FALSE(Send(183, Sub(9, I(600) + W(2) + "short")));
}

// ---- 188 ----------------------------------------------------------------------

TEST_F(FamiliesTest, EstatePlotsAndHousesSoldAndBought) {
  role.Money = 50;
  // These sub-codes are swallowed on purpose: even with a body of 20 non-zero bytes they change no
  // money, give no notice, count as handled and queue no request.
  for (int sub : {0, 33, 69, 97, 100}) {
    ASSERT_TRUE(Send(188, Sub(sub, std::string(20, '\x01'))));
    EXPECT_EQ(role.Money, 50u) << sub;
    EXPECT_TRUE(log.Notices.empty()) << sub;
  }
  EXPECT_EQ(stage.UnhandledCounts[188], 0u);
  EXPECT_EQ(QueuedCount(), 0u);

  // 1: result 2 with a negative money changes and shows nothing.
  EXPECT_FALSE(Send(188, Sub(1, W(0) + Bt(0) + Bt(2) + I(0xFFFFFFF0))));
  EXPECT_TRUE(log.Notices.empty());
  // The money field is present on failure too, but it is not taken over: the role keeps 50. Only
  // result 1 replaces it with the 10 sent.
  ASSERT_TRUE(Send(188, Sub(1, W(0) + Bt(0) + Bt(2) + I(10))));
  EXPECT_EQ(LastNotice(), "买地失败");
  EXPECT_EQ(role.Money, 50u);
  ASSERT_TRUE(Send(188, Sub(1, W(0) + Bt(0) + Bt(1) + I(10))));
  EXPECT_EQ(LastNotice(), "此空地已经被你买起来了");
  EXPECT_EQ(role.Money, 10u);

  // 2: result 0 is success.
  ASSERT_TRUE(Send(188, Sub(2, W(0) + Bt(0) + Bt(0) + Bt(3) + I(9))));
  EXPECT_EQ(LastNotice(), "你的金钱不足, 购买失败");
  EXPECT_EQ(role.Money, 10u);
  ASSERT_TRUE(Send(188, Sub(2, W(0) + Bt(0) + Bt(0) + Bt(0) + I(9))));
  EXPECT_EQ(LastNotice(), "此空地已经被你建造房屋了");
  EXPECT_EQ(role.Money, 9u);

  // 3: results 1 and 2 keep the money and the window; 0 sells and closes it.
  HouseInfoWindow = new Tqel_homeAttForm();
  // A refused sale carries no money fields at all and must still be accepted. On success three
  // numbers follow: the amount paid in hand, the amount sent to the bank, and the new total, so
  // the role's money becomes 300 and not a sum.
  ASSERT_TRUE(Send(188, Sub(3, W(0) + Bt(1))));
  EXPECT_EQ(LastNotice(), "你不是屋主 交易失败");
  ASSERT_TRUE(Send(188, Sub(3, W(0) + Bt(2))));
  EXPECT_EQ(LastNotice(), "此屋出租中...... 交易失败");
  EXPECT_EQ(role.Money, 9u);
  EXPECT_NE(HouseInfoWindow, nullptr);
  ASSERT_TRUE(Send(188, Sub(3, W(0) + Bt(0) + I(100) + I(200) + I(300))));
  EXPECT_EQ(LastNotice(), "你的房屋已成功卖给系统  100两加到你身上200两加到钱庄");
  EXPECT_EQ(role.Money, 300u);
  EXPECT_EQ(HouseInfoWindow, nullptr);

  // 32: the money comes first.
  ASSERT_TRUE(Send(188, Sub(32, W(0) + Bt(0) + Bt(1) + I(400) + I(5) + I(6))));
  EXPECT_EQ(LastNotice(), "你的空地已成功卖给系统  5两加到你身上6两加到钱庄");
  EXPECT_EQ(role.Money, 400u);
  ASSERT_TRUE(Send(188, Sub(32, W(0) + Bt(0) + Bt(2))));
  EXPECT_EQ(LastNotice(), "你的空地卖给系统失败");

  // 92: the points the player may offer in a trade; a short one ends.
  ASSERT_TRUE(Send(188, Sub(92, W(345))));
  EXPECT_EQ(role.TrainingPoints, 345);
  EXPECT_FALSE(Send(188, Sub(92, "x")));
  EXPECT_EQ(role.TrainingPoints, 345);
}

// ---- 189 ----------------------------------------------------------------------

TEST_F(FamiliesTest, ConfessionTablesKeepTheirBounds) {
  // Senders come in pieces of 28 bytes and are stored last to first, so A, B, C is kept as C, B,
  // A.
  const std::string a(28, 'A'), b(28, 'B'), c(28, 'C');
  ASSERT_TRUE(Send(189, Sub(63, Bt(2) + a + b + c)));
  ASSERT_EQ(stage.ConfessionSenders.size(), 3u);
  EXPECT_EQ(stage.ConfessionSenders[0], c);
  EXPECT_EQ(stage.ConfessionSenders[2], a);
  // The first thousand pieces are kept; a short last piece is zero-filled.
  std::string many;
  for (int i = 0; i < 1002; ++i) many += std::string(28, static_cast<char>('a' + i % 20));
  // The limit applies before the order is turned round. Of 1002 pieces, numbers 0 to 999 are kept,
  // and number 999 ends up in front; 999 % 20 is 19, so it is filled with the letter 't'.
  ASSERT_TRUE(Send(189, Sub(63, Bt(2) + many)));
  EXPECT_EQ(stage.ConfessionSenders.size(), 1000u);
  EXPECT_EQ(stage.ConfessionSenders.front(), std::string(28, static_cast<char>('a' + 999 % 20)));
  // Ranking entries are 563 bytes long and at most 100 are kept. A new message replaces the whole
  // list: after the two bytes "xy" there is one entry, padded with 561 zeros.
  ASSERT_TRUE(Send(189, Sub(63, Bt(1) + std::string(101 * 563, 'r'))));
  EXPECT_EQ(stage.ConfessionRanking.size(), 100u);
  ASSERT_TRUE(Send(189, Sub(63, Bt(1) + "xy")));
  ASSERT_EQ(stage.ConfessionRanking.size(), 1u);
  EXPECT_EQ(stage.ConfessionRanking[0], "xy" + std::string(561, '\0'));
  ASSERT_TRUE(Send(189, Sub(63, Bt(3) + Bt(1))));
  EXPECT_EQ(LastNotice(), "删除成功");
  ASSERT_TRUE(Send(189, Sub(63, Bt(4) + Bt(1))));
  EXPECT_EQ(LastNotice(), "加油成功");
}

TEST_F(FamiliesTest, ConfessionRequestNeedsThePlayTime) {
  Man(800).SetName("lover");
  // One below the limit of 1200. The request is then refused without asking: the message sent ends
  // in 2 and the id, and the player is told why. At exactly 1200 the confirm form is shown
  // instead.
  stage.OnlineTime = 1199;
  ASSERT_TRUE(Send(189, Sub(73, I(800))));
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x31\xb3\x02\x02", 4) + I(800)}));
  EXPECT_EQ(LastNotice(), "上线时数不足");
  ASSERT_TRUE(Send(189, Sub(73, I(801))));  // not on the map
  EXPECT_TRUE(Sent().empty());
  stage.OnlineTime = 1200;
  ASSERT_TRUE(Send(189, Sub(73, I(800))));
  EXPECT_EQ(confirm.Question, "是否接受lover告白");
  EXPECT_EQ(confirm.AnswerTag, 800);
  // The confirm form hands back the id it was tagged with. Yes sends the request with 1, no sends
  // it with 2, and the id -1 sends nothing, so three calls leave two requests.
  Tgk_StageCtrl::OnConfessionAnswer(nullptr, true, 800);
  Tgk_StageCtrl::OnConfessionAnswer(nullptr, false, 800);
  Tgk_StageCtrl::OnConfessionAnswer(nullptr, true, -1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x31\xb3\x02\x01", 4) + I(800),
                                              std::string("\x31\xb3\x02\x02", 4) + I(800)}));
}

TEST_F(FamiliesTest, ChampionStatuesInnerPillAndSmallEvents) {
  Tgk_NPCManager npcs;
  NpcList = &npcs;
  const int32_t statue = npcs.Add(38, 41288, "npc");
  const int32_t second = npcs.Add(39, 41288, "npc");
  // Three records of 45 bytes, one for each place. Within a record, byte 28 is the figure, 29 the
  // length of the name, and the name begins at 30.
  std::string records(135, '\0');
  records[28] = 0;                 // vacant
  records[45 + 28] = 1;            // figure 1
  records[45 + 29] = 3;            // its name
  records.replace(45 + 30, 3, "abc");
  records[90 + 28] = 2;
  // A non-zero byte in the vacant first record. It must read 0 afterwards, because a vacant place
  // is overwritten: its name becomes the two characters for "vacant", 4 bytes long, whatever was
  // sent.
  records[8] = 1;
  scene.MapNumber = 2800;
  ASSERT_TRUE(Send(189, Sub(67, records)));
  EXPECT_EQ(stage.ChampionRecords[8], 0);
  EXPECT_EQ(stage.ChampionRecords[29], 4);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&stage.ChampionRecords[30]), 4), "从缺");
  EXPECT_EQ(npcs.At(statue)->DisplaySprite, 41378);
  EXPECT_EQ(npcs.At(second)->DisplaySprite, 41386);
  // The statues' labels name each place's champion from the records.
  const auto labelTexts = [&npcs](int32_t slot) {
    // Collects the label of a statue as plain texts. The expected order is the NPC's name, the
    // title of the place and the champion's name; the name Y coordinate is required by the call
    // but not used here.
    int32_t nameY = 0;
    std::vector<std::string> out;
    std::vector<Tgk_NPC::LabelLine> lines;
    npcs.At(slot)->LabelLines(nameY, lines);
    for (const auto& l : lines) out.push_back(l.Text);
    return out;
  };
  EXPECT_EQ(labelTexts(statue), (std::vector<std::string>{"npc", "冠军", "从缺"}));
  EXPECT_EQ(labelTexts(second), (std::vector<std::string>{"npc", "亚军", "abc"}));
  EXPECT_FALSE(Send(189, Sub(67, records.substr(0, 134))));

  // The two-byte value lands in bytes 5 and 6, low byte first: 1234 is 210 + 4 * 256.
  ASSERT_TRUE(Send(189, Sub(69, Bt(3) + W(1234))));
  EXPECT_EQ(stage.InnerPillRecord[5] | stage.InnerPillRecord[6] << 8, 1234);
  EXPECT_EQ(stage.InnerPillRecord[7], 77);
  ASSERT_TRUE(Send(189, Sub(69, Bt(8) + Bt(1) + Bt(250))));
  EXPECT_EQ(stage.InnerPillRecord[17], 0);
  EXPECT_EQ(LastNotice(), "强化成功");
  ASSERT_TRUE(Send(189, Sub(69, Bt(8) + Bt(2) + Bt(242))));
  EXPECT_EQ(stage.InnerPillRecord[17], 242);
  EXPECT_EQ(LastNotice(), "强化失败");
  Tgk_Man& marked = Man(900);
  // Records of id, slot and value, six bytes each. The character 901 does not exist, so its record
  // is passed over and the message still succeeds, whereas slot 7 in the next message is out of
  // range and makes it fail.
  ASSERT_TRUE(Send(189, Sub(69, Bt(5) + I(900) + Bt(3) + Bt(1) + I(901) + Bt(2) + Bt(1))));
  EXPECT_EQ(marked.InnerPillMarks[3], 1);
  EXPECT_FALSE(Send(189, Sub(69, Bt(5) + I(900) + Bt(3) + Bt(0) + I(900) + Bt(7) + Bt(1))));
  EXPECT_EQ(marked.InnerPillMarks[3], 0);  // the record before the bad slot stays applied
  ASSERT_TRUE(Send(189, Sub(69, Bt(7) + I(900))));
  EXPECT_EQ(marked.InnerPillMarks[0], 1);
  ASSERT_TRUE(Send(189, Sub(69, Bt(6) + Bt(1))));
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x31\xaf\x02", 3)}));

  ASSERT_TRUE(Send(189, Sub(71, Bt(1))));
  EXPECT_EQ(role.BankLocked, 1);
  EXPECT_EQ(log.Notices.back().Text, "钱庄已上锁");
  EXPECT_EQ(log.Notices.back().Kind, 0);  // the undefined kind 3 shows as 0
  ASSERT_TRUE(Send(189, Sub(61, Bt(2))));
  EXPECT_EQ(LastNotice(), "离线练功设定失败");
  ASSERT_TRUE(Send(189, Sub(62, Bt(7))));
  EXPECT_EQ(role.SlotMachineFlag, 7);

  // The timed quiz replaces an open text window; its text is drawn plain.
  ASSERT_TRUE(Send(189, Sub(66, W(12) + Bt(1) + "[[[FontColor=Red]]]问\x81")));
  // The colour tag and the incomplete character at the end, the lone \x81, are both removed,
  // leaving one character of text.
  ASSERT_NE(SmallWindow, nullptr);
  EXPECT_EQ(SmallWindow->Mode, 1);
  EXPECT_EQ(SmallWindow->Text, "问");
  EXPECT_EQ(SmallWindow->QuestionNumber, 12);
  EXPECT_EQ(SmallWindow->QuestionDoubled, 1);
}

// The quiz banner stands across the top, shows its number, reward and
// countdown, and goes by itself after five seconds (freed between frames).
TEST_F(FamiliesTest, QuizBannerCountsDownFiveSecondsAndGoes) {
  // The reward depends on the number of the question. The rows cover 1, 20, 25, 26, 29 and 30, so
  // a neighbouring pair such as 25 and 26 shows where the amount changes from 60 to 100.
  const struct {
    uint16_t number;
    const char* reward;
  } rewards[] = {{1, "江湖历练:20 实战经验:20"},  {20, "江湖历练:40 实战经验:40"},
                 {25, "江湖历练:60 实战经验:60"},  {26, "江湖历练:100 实战经验:100"},
                 {29, "江湖历练:160 实战经验:160"}, {30, "江湖历练:200 实战经验:200"}};
  for (const auto& c : rewards) {
    TWyl_NormalForm w(1);
    w.SetQuestionHeader(c.number, 0);
    EXPECT_EQ(w.RewardText(), c.reward) << c.number;
  }
  // FrameNow is a global clock. The test sets it to fixed times and puts the old value back at the
  // end.
  const uint32_t savedNow = FrameNow;
  FrameNow = 10000;
  ASSERT_TRUE(Send(189, Sub(66, W(3) + Bt(0) + "谁是盟主")));
  TWyl_NormalForm* w = SmallWindow;
  ASSERT_NE(w, nullptr);
  // 160 pixels on the left and a width of 480 leave another 160 on the right, which centres the
  // banner on a screen 800 wide.
  EXPECT_EQ(w->Left, 160);
  EXPECT_EQ(w->Top, 20);
  EXPECT_EQ(w->Width, 480);
  EXPECT_FALSE(w->CloseButton->Visible);
  EXPECT_TRUE(w->Visible);
  EXPECT_EQ(handler.ModalForm, nullptr);  // the banner does not hold the player
  EXPECT_EQ(w->QuestionHeader(), "第3题");
  EXPECT_EQ(w->CountdownText(), "倒数5");

  std::vector<std::string> drawn;
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d.Text); };
  Surface screen(800, 600);
  w->Paint(screen);
  WidgetTextObserver = nullptr;
  EXPECT_EQ(drawn, (std::vector<std::string>{"第3题", "江湖历练:20 实战经验:20", "Q:谁是盟主", "倒数5"}));

  // The banner opened at 10000, so 2500 ms have passed. Only whole seconds count: 5 - 2 leaves 3.
  FrameNow = 12500;  // two whole seconds counted
  w->Render(handler);
  EXPECT_EQ(w->Countdown, 3);
  FrameNow = 15600;
  // At 5600 ms the banner hides itself and clears SmallWindow, but the object lives until
  // ApplyDeferred. Its Visible flag may therefore still be read here; after that call the pointer
  // serves for the lookup alone.
  w->Render(handler);
  EXPECT_EQ(SmallWindow, nullptr);
  EXPECT_FALSE(w->Visible);
  handler.ApplyDeferred();  // freed here
  EXPECT_EQ(handler.Forms.IndexOf(w), -1);
  FrameNow = savedNow;
}

// ---- 169 ----------------------------------------------------------------------

TEST_F(FamiliesTest, TournamentSignUpsHistoriesAndPrizes) {
  const struct {
    std::string payload;
    std::string notice;
  } notices[] = {
      {Sub(3, Bt(0) + Bt(2)), "报名成功"},
      {Sub(3, Bt(9) + Bt(0)), "您的实战不满足要求, 报名失败"},
      {Sub(4, Bt(0) + Bt(2)), "取消报名成功"},
      {Sub(12, Bt(6)), "小队名字已有人使用"},
      {Sub(13, Bt(4)), "人数不对"},
      {Sub(5, Bt(0) + Bt(0)), "目前未办比赛或报名结束"},
      {Sub(6, W(3) + W(5)), "欲查询届数尚未举办"},
      {Sub(6, W(0) + W(0)), "目前未办比赛或报名结束"},
      {Sub(7, Bt(1) + Bt(9)), "选择奖品之时限已过"},
      {Sub(7, Bt(1) + Bt(10)), "你不是前三名"},
      {Sub(8, W(1) + Bt(0)), "未有比赛或查无此人"},
  };
  for (const auto& n : notices) {
    // Without this a payload that gives no notice could pass on the text left by the row before.
    log.Notices.clear();
    ASSERT_TRUE(Send(169, n.payload)) << n.notice;
    EXPECT_EQ(LastNotice(), n.notice);
  }
  EXPECT_EQ(PrizeWindow, nullptr);
  EXPECT_EQ(WugonHistoryWindow, nullptr);
  log.Notices.clear();
  ASSERT_TRUE(Send(169, Sub(3, Bt(0) + Bt(5))));  // no such result
  EXPECT_TRUE(log.Notices.empty());

  // The names are prefixed with their length and listed with their rank. The same sub-code with 3
  // and 5 above was answered with a notice and opened no window.
  ASSERT_TRUE(Send(169, Sub(6, W(5) + W(5) + Bt(1) + "a")));
  ASSERT_NE(WugonHistoryWindow, nullptr);
  EXPECT_EQ(WugonHistoryWindow->Lines.back(), "   1 a");
  ASSERT_TRUE(Send(169, Sub(9, W(23) + W(4) + W(1) + Bt(2) + "fh")));
  ASSERT_NE(FactionHistoryWindow, nullptr);
  EXPECT_EQ(FactionHistoryWindow->FactionId, 23);
  EXPECT_EQ(FactionHistoryWindow->Lines.back(), "   1 fh");

  // Schedules reach only an open window (the faction one only its own).
  ASSERT_TRUE(Send(169, Sub(5, Bt(0) + Bt(3) + Bt(3) + "top")));
  EXPECT_EQ(WugonRaceWindow, nullptr);
  OpenRaceWindow("Tgk_WugonRaceForm");
  ASSERT_TRUE(Send(169, Sub(5, Bt(0) + Bt(3) + Bt(3) + "top")));
  EXPECT_EQ(WugonRaceWindow->Lines, (std::vector<std::string>{"前八强名单", "  top"}));
  // The open window belongs to faction 7. A schedule for faction 6 is accepted but leaves its
  // lines empty; the one for 7 fills them, ending with one win and no loss.
  OpenRaceWindow("Tgk_FactionRaceForm", 7);
  ASSERT_TRUE(Send(169, Sub(8, W(6) + Bt(3) + Bt(2) + "no" + Bt(1) + Bt(0))));
  EXPECT_TRUE(FactionRaceWindow->Lines.empty());
  ASSERT_TRUE(Send(169, Sub(8, W(7) + Bt(3) + Bt(3) + "yes" + Bt(1) + Bt(0))));
  EXPECT_EQ(FactionRaceWindow->Lines.back(), "  1 胜 0 负");

  // The prize choice is made, registered and focused by an offer.
  ASSERT_TRUE(Send(169, Sub(7, Bt(2) + Bt(0))));
  ASSERT_NE(PrizeWindow, nullptr);
  EXPECT_TRUE(PrizeWindow->Visible);
  EXPECT_GE(handler.Forms.IndexOf(PrizeWindow), 0);
  EXPECT_EQ(handler.Focus, PrizeWindow);
  EXPECT_EQ(PrizeWindow->Left, 140);
  EXPECT_EQ(PrizeWindow->PlaceImages[0]->Item(), 12170);
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += W(static_cast<uint16_t>(100 + i));
  EXPECT_FALSE(Send(169, Sub(7, Bt(1) + Bt(0) + nine)));
}

TEST_F(FamiliesTest, NpcTeamTournamentAndTeamRoles) {
  ASSERT_TRUE(Send(169, Sub(20, W(3) + W(4))));  // no window: nothing
  OpenRaceWindow("Tdov_NpcRaceForm");
  ASSERT_TRUE(Send(169, Sub(20, W(3) + W(4))));
  EXPECT_EQ(NpcRaceWindow->Lines, (std::vector<std::string>{"已经办 3几届", "  第4几届"}));
  // Each name has its length in front. Two names add three lines to the two heading lines: a title
  // and one line for each name, five in all.
  ASSERT_TRUE(Send(169, Sub(20, W(3) + W(4) + Bt(2) + "ab" + Bt(1) + "c")));
  EXPECT_EQ(NpcRaceWindow->Lines.size(), 5u);
  EXPECT_EQ(NpcRaceWindow->Lines[2], "前八强名单");
  EXPECT_EQ(NpcRaceWindow->Lines[4], "队员: c");
  ASSERT_TRUE(Send(169, Sub(17, Bt(1) + "t" + Bt(2) + Bt(1))));
  EXPECT_EQ(NpcRaceWindow->Lines, (std::vector<std::string>{"比赛成绩", "队伍名称t", "初赛", "  2 胜 1 负"}));

  // 21 with one id 0 of two starts the role choice single; a second 21
  // only refills the slots.
  ASSERT_TRUE(Send(169, Sub(21, I(501) + Bt(2) + I(0) + Bt(3))));
  ASSERT_NE(RoleChoiceWindow, nullptr);
  EXPECT_TRUE(RoleChoiceWindow->Solo);
  EXPECT_EQ(scene.TeamRoleTable[0].Id, 501);
  EXPECT_EQ(scene.TeamRoleTable[0].Role, 2);
  // Both ids are set this time, yet Solo stays true: it was decided when the choice opened, and a
  // later message updates just the table.
  ASSERT_TRUE(Send(169, Sub(21, I(501) + Bt(4) + I(502) + Bt(5))));
  EXPECT_TRUE(RoleChoiceWindow->Solo);
  EXPECT_EQ(scene.TeamRoleTable[1].Id, 502);
  // 22: the first slot with the id takes the role; an unknown id is skipped.
  ASSERT_TRUE(Send(169, Sub(22, I(999) + Bt(9) + I(502) + Bt(8))));
  EXPECT_EQ(scene.TeamRoleTable[1].Role, 8);
  // 24 clears all ten first; an eleventh record is never stored.
  std::string eleven;
  // Eleven records with ids 601 to 611. Slot 9 must then hold 610, and 611 has no slot left.
  for (int i = 1; i <= 11; ++i) eleven += I(static_cast<uint32_t>(600 + i)) + Bt(i);
  ASSERT_TRUE(Send(169, Sub(24, Bt(0) + I(700) + Bt(1))));
  EXPECT_EQ(scene.TeamRoleTable[0].Id, 700);
  EXPECT_EQ(scene.TeamRoleTable[1].Id, 0);
  ASSERT_TRUE(Send(169, Sub(24, Bt(0) + eleven)));
  EXPECT_EQ(scene.TeamRoleTable[9].Id, 610);
  EXPECT_FALSE(Send(169, Sub(21, I(0xFFFFFFFF) + Bt(1))));

  // 23: the hero's name, plain, as a style 2 notice; numbers outside 1..36
  // end the message.
  const std::string saved = HeroTableNames[4];
  // Hero numbers start at 1, so number 5 reads entry 4 of the table. The colour tag put into the
  // name must not appear in the notice. The table is shared, so the entry is restored below.
  HeroTableNames[4] = "[[[FontColor=Red]]]岳";
  ASSERT_TRUE(Send(169, Sub(23, Bt(5))));
  EXPECT_EQ(log.Notices.back().Text, "选择 岳失败,已有人使用");
  EXPECT_EQ(log.Notices.back().Kind, 2);
  EXPECT_FALSE(Send(169, Sub(23, Bt(37))));
  EXPECT_FALSE(Send(169, Sub(23, Bt(0))));
  HeroTableNames[4] = saved;
}

}  // namespace

namespace {

TEST_F(FamiliesTest, ThirdTurnMarksReachKnownPlayersAndTheOwnRole) {
  // A stranger's id and a cut tail change nothing; the mark is never cleared.
  ASSERT_TRUE(Send(188, Sub(96, I(kOwnId) + I(kFriendId) + I(424242) + Bt(7) + Bt(0))));
  EXPECT_EQ(players.GetById(kFriendId)->ThirdRebirthDone, 1);
  // Whether the fixture already lists the own character as a player is looked up, not assumed. The
  // expectation follows from it, and the player is added when absent so that the second message
  // can mark the role in either case.
  const bool ownKnown = players.GetById(kOwnId) != nullptr;
  EXPECT_EQ(role.ThirdRebirthDone, ownKnown ? 1 : 0) << "the own id counts only as a known player";
  if (!ownKnown) players.AddPlayer(kOwnId);
  ASSERT_TRUE(Send(188, Sub(96, I(kOwnId))));
  EXPECT_EQ(role.ThirdRebirthDone, 1);
  EXPECT_EQ(players.GetById(kOwnId)->ThirdRebirthDone, 1);
  ASSERT_TRUE(Send(188, Sub(96)));
  EXPECT_EQ(role.ThirdRebirthDone, 1);
}

}  // namespace

namespace {

TEST_F(FamiliesTest, TheArtRecordWindowShowsRecordedLevelsTenRowsAPage) {
  std::string records;
  // Twelve arts, two more than a page. The role holds each at 99 while the records carry 1 to 12,
  // so the source of a displayed level can be told from its value.
  for (uint16_t i = 0; i < 12; ++i) {
    role.MartialArts[i] = MartialArtSlot{0, 99, 0, static_cast<uint16_t>(400 + i)};
    records += W(static_cast<uint16_t>(400 + i)) + W(static_cast<uint16_t>(i + 1));
  }
  Sent();
  ASSERT_TRUE(Send(184, Sub(5, records + Bt(1))));  // a cut record at the end is none
  ASSERT_NE(ArtRecordWindow, nullptr);
  TMir_RecordWugon& w = *ArtRecordWindow;
  EXPECT_TRUE(Sent().empty()) << "every art known: nothing asked";
  ASSERT_EQ(w.Names.size(), 12u);
  EXPECT_EQ(w.Levels[0], 1) << "the recorded level, not the role's";
  EXPECT_EQ(w.VisibleRows, 10);
  for (int i = 0; i < 3; ++i) w.LineDownButton->OnClick();
  EXPECT_EQ(w.TopLine, 2) << "down stops at count - 10";
  EXPECT_GT(w.Thumb->Top, TMir_RecordWugon::kThumbTop);
  w.LineUpButton->OnClick();
  EXPECT_EQ(w.TopLine, 1);
  // A press on the first row picks the record under it.
  w.MouseDown(1, w.Left + 20, w.Top + 75);
  EXPECT_EQ(w.SelectedLine, 1);
  w.MouseDown(1, w.Left + 230, w.Top + 75);
  EXPECT_EQ(w.SelectedLine, 1) << "beside the rows";
  std::vector<std::string> drawn;
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d.Text); };
  Surface target(800, 600);
  // Render draws on the handler's target, so a local surface is installed for one call and removed
  // before it goes out of scope.
  handler.Target = &target;
  w.Render(handler);
  handler.Target = nullptr;
  WidgetTextObserver = nullptr;
  ASSERT_GE(drawn.size(), 4u);
  EXPECT_EQ(drawn[2], w.Names[1]) << "the rows start at the top line";
  EXPECT_EQ(drawn[3], "2");
}

}  // namespace
