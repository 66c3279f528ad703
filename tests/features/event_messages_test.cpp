// The event messages (type 50) through the stage's dispatch: the ignored
// sub-codes, the event NPCs, the event list pop-up's modes, the role and
// notice events and the quiz, with the exact requests they queue.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "battle/bx.h"
#include "chars/gk_npcmanager.h"
#include "windows/wyl_logoutstudy.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/event_dispatch.h"
#include "features/events/dov_pop5.h"
#include "features/events/dov_readbeatifycard.h"
#include "features/events/dov_showmap.h"
#include "features/events/event_npc_messages.h"
#include "features/events/event_windows.h"
#include "features/events/role_event_messages.h"
#include "features/orgs/org_windows.h"
#include "net/key_schedule.h"
#include "net/protocol_profile.h"
#include "res/filelog.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/mir_form.h"
#include "res/event_npc_spot_table.h"
#include "res/frame_now.h"
#include "world/ground/flashpicmanager.h"
#include "platform/surface.h"
#include "ui/widget_text.h"
#include "features/growth/dov_drillwugon.h"
#include "windows/vrn_kfmanager.h"
#include "windows/chat_fixture.h"

namespace {

// Each int is cut to one byte, so values up to 255 such as 0x9B can be written plainly, and a zero
// byte is kept because the string grows by push_back, not from a C string.
std::string EvBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}
// Low byte first: 1000 is 0x03E8 and becomes E8 03.
std::string EvLe16(uint16_t v) { return EvBytes({v & 0xFF, v >> 8}); }
// The low half goes first and each half is low byte first, so 59001 (0xE679) becomes 79 E6 00 00.
// Signed ids are cast to uint32_t by the callers, which keeps their bit pattern.
std::string EvLe32(uint32_t v) { return EvLe16(static_cast<uint16_t>(v & 0xFFFF)) + EvLe16(static_cast<uint16_t>(v >> 16)); }

// Wires the globals that the type 50 handlers read to objects of the fixture and takes them away
// again afterwards. A test feeds a payload through Event and then compares Sent() and Notices();
// reading either list empties it, so each check covers what was queued since the last read, and a
// skipped read shows up in a later check.
class EventMessageTest : public ChatWorld {
 protected:
  // The key outputs are saved before KeySchedule overwrites them, and the fixed seed gives each
  // test the same key state. The two spots are the positions the placement test relies on: map
  // 1000 at 300,400 and map 2000 at 500,600.
  EventMessageTest() {
    EventNpcSpotTable spots{};
    spots[0] = {1000, 300, 400};
    spots[1] = {2000, 500, 600};
    SetEventNpcSpots(spots);
    NpcList = &npcs;
    savedKey = KeyScheduleOutputs;
    const uint8_t seed[4] = {11, 22, 33, 44};
    KeySchedule(seed);
  }
  // The popup is closed before ApplyDeferred runs, the same pair the tests use after a popup
  // closes. NpcList points at a member, so it has to be cleared here, in the destructor's body,
  // before the members are destroyed.
  ~EventMessageTest() override {
    Tdov_Pop_5::ClosePopup();
    handler.ApplyDeferred();
    CloseEventWindows();
    NpcList = nullptr;
    ForgetEventNpcSpots();
    KeyScheduleOutputs = savedKey;
  }
  // The first payload byte is the sub-code and the rest is that sub-code's own layout; the type 50
  // is passed beside it and is not part of the payload.
  void Event(const std::string& payload) { stage->DispatchMessage(50, payload); }
  // The id is the current count plus one, so ids run from 1 in order of adding, and the NPC is
  // fetched back through the index that Add returns.
  Tgk_NPC* AddNpc(uint16_t kind) { return npcs.At(npcs.Add(static_cast<uint16_t>(npcs.Count + 1), kind, "n")); }
  Tgk_NPCManager npcs;
  // Taking the type from the global itself keeps the copy matching if the key state changes its
  // type.
  decltype(KeyScheduleOutputs) savedKey;
};

TEST_F(EventMessageTest, IgnoredSubCodesDoNothingAndTheOthersHaveTheirHandlers) {
  // The three extra bytes show that trailing data after an ignored sub-code is tolerated as well.
  for (int sub : {30, 73, 76, 80, 89, 122, 124, 126, 129, 131, 255}) {
    Event(EvBytes({sub, 1, 2, 3}));
    EXPECT_TRUE(Sent().empty()) << sub;
  }
  // Silence alone would not tell an ignored sub-code from an unknown one; the counter staying at 0
  // does.
  EXPECT_EQ(stage->UnhandledCounts[50], 0u);
  // The famous-clan battle's notices were the last family to come.
  Event(EvBytes({41}));
  Event(EvBytes({46, 2}));
  EXPECT_EQ(stage->UnhandledCounts[50], 0u);
}

TEST_F(EventMessageTest, EventNpcPlacementAndVisibility) {
  Tgk_NPC* npc = AddNpc(59001);
  // Hidden first, so that the Shown value of 1 below can come only from the message.
  npc->SetShown(0);
  // One placement record is 9 bytes: id (4), x (2), y (2) and action (1). There is no map in it.
  auto place = [](int32_t kind, uint16_t x, uint16_t y, uint8_t action) {
    return EvLe32(static_cast<uint32_t>(kind)) + EvLe16(x) + EvLe16(y) + EvBytes({action});
  };
  Event(EvBytes({18}) + place(59001, 300, 400, 1));
  // The map 1000 comes from the spot table, where the position 300,400 belongs to the fixture's
  // first spot.
  EXPECT_EQ(roster.EventNpcPlacement[1].Map, 1000);
  EXPECT_EQ(npc->Shown, 1);
  EXPECT_EQ(npc->HomeX, 300);
  // Action 2 at a position among no spot: the placement is cleared before
  // the look-up, the NPC stays.
  roster.EventNpcPlacement[1] = {59001, 1000, 999, 998};
  Event(EvBytes({18}) + place(59001, 999, 998, 2));
  EXPECT_EQ(roster.EventNpcPlacement[1].NpcId, 0);
  EXPECT_EQ(npc->Shown, 1);
  // Action 3 only moves; a spot on another map records but leaves the NPC.
  Event(EvBytes({18}) + place(59001, 300, 400, 3) + place(59001, 500, 600, 1));
  EXPECT_EQ(roster.EventNpcPlacement[1].Map, 2000);
  EXPECT_EQ(npc->X, 300);
  // 19 for 59004 changes nothing; 20 for 59005 sets its flag.
  Event(EvBytes({19}) + EvLe32(59004));
  Event(EvBytes({20}) + EvLe32(59005));
  EXPECT_EQ(roster.EventNpcShownFlags[1], 1);
  // 21 with an empty payload clears every spot value.
  bar->GardenSpotValues.fill(7);
  Event(EvBytes({21}));
  for (size_t i = 1; i <= 24; ++i) EXPECT_EQ(bar->GardenSpotValues[i], 0);
  // 92 with 0 clears the roaming NPC's map.
  bar->RoamingNpcMap = 3301;
  Event(EvBytes({92, 0}));
  EXPECT_EQ(bar->RoamingNpcMap, 0);
  Event(EvBytes({92, 1}));
  // The map was 0 after the previous message, so this 3301 is set by the handler and is not left
  // over from the assignment above.
  EXPECT_EQ(bar->RoamingNpcMap, 3301);
}

TEST_F(EventMessageTest, GroupFightAndAppearedNotice) {
  // The expected kinds fit 12021 + (b - 1) / 4 in whole numbers: 1 and 4 give 12021, 5 gives 12022
  // and 24 gives 12026. The value 25 would begin a seventh group, and below it is shown to send
  // nothing.
  for (const auto& [b, kind] : {std::pair<int, uint32_t>{1, 12021}, {4, 12021}, {5, 12022}, {24, 12026}}) {
    Event(EvBytes({22, b}));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << b;
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 48);
    // The kind is searched for anywhere in the request as four bytes, so this test pins the
    // request's type and kind but not the rest of its layout.
    EXPECT_NE(sent[0].find(EvLe32(kind)), std::string::npos) << b;
  }
  Event(EvBytes({22, 25}));
  EXPECT_TRUE(Sent().empty());
  // The notice shows the position with an offset that depends on the map: on 4000 the position
  // 10,20 reads 12800+10 and 9600+20, on 5000 it reads 25600+10 and 0+20.
  EXPECT_NE(EventNpcNotice("甲", 4000, 10, 20).find("12810,9620"), std::string::npos);
  EXPECT_NE(EventNpcNotice("甲", 5000, 10, 20).find("25610,20"), std::string::npos);
}

TEST_F(EventMessageTest, HeroBoardAndTaskCountdown) {
  OpenEventListPopup(3, 0);
  ASSERT_NE(EventListPopup, nullptr);
  // Rows begin 45 pixels below the popup's top and are 25 apart, so this is the second row. Its
  // number ends up both in HeroBoard and in the last byte of the request.
  const int32_t rowX = EventListPopup->Left + 20, row2Y = EventListPopup->Top + 45 + 25;
  EventListPopup->MouseDown(0, rowX, row2Y);
  EXPECT_EQ(role.HeroBoard, 2);
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x9B, 0x04, 0x00, 0x00, 0x02})});
  EXPECT_EQ(EventListPopup, nullptr);
  handler.ApplyDeferred();

  FrameNow = 500000;
  Tdov_Pop_5* pop = OpenEventListPopup(2, 5);
  // The countdown lasts 180 seconds from StartTick, in milliseconds. With 100000 gone, 80 seconds
  // are left; 79999 more is still one short of the end, and the next millisecond reaches 180000,
  // where the step returns false, sends the request and closes the popup.
  pop->StartTick = FrameNow - 100000;
  EXPECT_TRUE(pop->StepCountdown());
  EXPECT_EQ(pop->SecondsLeft, 80);
  FrameNow += 79999;
  EXPECT_TRUE(pop->StepCountdown());
  EXPECT_TRUE(Sent().empty());
  FrameNow += 1;
  EXPECT_FALSE(pop->StepCountdown());
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x9B, 0x1C, 0x02, 0x02})});
  // The popup closes itself inside StepCountdown, so pop must not be used from here on; the check
  // goes through the global.
  EXPECT_EQ(EventListPopup, nullptr);
  handler.ApplyDeferred();
}

TEST_F(EventMessageTest, ExchangeEditionQueryAndSiegeWays) {
  Tdov_Pop_5* pop = OpenEventListPopup(2, 251);
  // The title; a row lights from its text's top (3 pixels below where a
  // press takes it).
  std::vector<WidgetTextDraw> drawn;
  // The observer is global and holds a reference to the local vector, so it has to be cleared
  // before the vector goes out of scope.
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
  Surface target(800, 600);
  handler.Target = &target;
  // Draw 0 is the title and draw 1 the first row. The list is cleared on each call, so it holds
  // one rendering; -1 stands for a row that was not drawn and matches neither expected colour.
  const auto firstRowColour = [&](int32_t dy) {
    drawn.clear();
    handler.MouseX = pop->Left + 20;
    handler.MouseY = pop->Top + 45 + dy;
    pop->Render(handler);
    return drawn.size() > 1 ? drawn[1].TextColor : -1;
  };
  // Two pixels above the text's top the row is still unlit, and exactly at the top it is lit.
  EXPECT_EQ(firstRowColour(-2), 0x0841);
  EXPECT_EQ(firstRowColour(0), 0x001F);
  handler.Target = nullptr;
  WidgetTextObserver = nullptr;
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0].Text, "兑换Quenkar币还会送对对碰代币");
  EXPECT_EQ(drawn[0].X, pop->Left + 20);
  EXPECT_EQ(drawn[1].Text, "1. 确定兑换？");
  // The first row sends the exchange request and leaves the popup open; the second row, 25 pixels
  // lower, closes it without a request.
  pop->MouseDown(0, pop->Left + 20, pop->Top + 45);
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x31, 0x43})});
  EXPECT_EQ(EventListPopup, pop) << "the exchange can be repeated";
  pop->MouseDown(0, pop->Left + 20, pop->Top + 70);
  EXPECT_EQ(EventListPopup, nullptr);
  EXPECT_TRUE(Sent().empty());
  handler.ApplyDeferred();

  pop = OpenEventListPopup(0, 254);
  pop->OnTournamentNumber(true, 12);
  // The number travels as two bytes, low first: 12 becomes 0C 00.
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x31, 0x5A, 0x03, 0x0C, 0x00})});
  // Zero and negative numbers are refused, and so is 65536, the first value that no longer fits
  // the request's two bytes. The call after the loop has a valid number but a false first
  // argument, and it sends nothing either.
  for (int32_t n : {0, -1, 65536}) pop->OnTournamentNumber(true, n);
  pop->OnTournamentNumber(false, 5);
  EXPECT_TRUE(Sent().empty());
  Tdov_Pop_5::ClosePopup();
  handler.ApplyDeferred();

  // A counter above 0 blocks the second row in both modes: the notice appears in place of a
  // request.
  role.StatusCounters[3] = 5;
  for (int mode : {12, 13}) {
    pop = OpenEventListPopup(2, mode);
    pop->MouseDown(0, pop->Left + 20, pop->Top + 70);
    EXPECT_EQ(Notices(), std::vector<std::string>{"状态中无法使用"}) << mode;
    EXPECT_TRUE(Sent().empty());
    Tdov_Pop_5::ClosePopup();
    handler.ApplyDeferred();
  }
}

TEST_F(EventMessageTest, RoleAndNoticeEvents) {
  // A 24-byte record: key (2), owner (4), then 18 bytes filled with the tag. The tag tells which
  // message a stored record came from.
  auto rec = [](uint16_t key, int32_t owner, uint8_t tag) {
    std::string s = EvLe16(key) + EvLe32(static_cast<uint32_t>(owner));
    s.resize(24, static_cast<char>(tag));
    return s;
  };
  Event(EvBytes({75}) + EvLe16(0) + rec(7, kOwnId, 1) + rec(8, kOwnId, 2));
  // Key 7 is already in slot 1 and is overwritten there. Key 9 is new, but slots 1 and 2 are both
  // taken by then, so it finds no place.
  Event(EvBytes({75}) + EvLe16(0) + rec(7, kOwnId, 9) + rec(9, kOwnId, 3));
  EXPECT_EQ(stage->OwnWeaponAttributes[1].Key, 7);
  EXPECT_EQ(stage->OwnWeaponAttributes[1].Bytes[10], 9) << "replaced by key";
  EXPECT_EQ(stage->OwnWeaponAttributes[2].Key, 8);
  EXPECT_EQ(stage->OwnWeaponAttributes[3].Key, 0) << "a third own record is dropped";

  // 86 kinds 1..3 open modes 252..254.
  for (int kind : {1, 2, 3}) {
    // The layouts differ by kind: kind 1 has eight bytes and then a name without a length byte,
    // kind 2 a length and a name, and kind 3 two 16-bit values before its length and name.
    std::string body = EvBytes({86, kind});
    if (kind == 1) body += std::string(8, '\0') + "对手";
    if (kind == 2) body += EvBytes({2}) + "甲";
    if (kind == 3) body += EvLe16(5) + EvLe16(4) + EvBytes({2}) + "乙";
    Event(body);
    ASSERT_NE(EventListPopup, nullptr);
    EXPECT_EQ(EventListPopup->Mode, 251 + kind);
    Tdov_Pop_5::ClosePopup();
    handler.ApplyDeferred();
  }
  Event(EvBytes({78, 4}));
  Event(EvBytes({125, 1}));
  // Both messages are sent before the list is read, so this checks their order as well as their
  // texts.
  EXPECT_EQ(Notices(), (std::vector<std::string>{"属性点数不足", "兑换点数不足"}));
  Event(EvBytes({111}) + EvLe32(777));
  EXPECT_EQ(role.GamePoints, 777u);
  EXPECT_TRUE(Notices().empty());
  // Probes answer at once; short payloads are dropped.
  Event(EvBytes({26}));
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_ANY_THROW(Event(EvBytes({25, 1})));
  // The length byte promises 9 characters but 7 follow. The message throws before any switch is
  // prepared, which the next check confirms.
  EXPECT_ANY_THROW(Event(EvBytes({67}) + EvLe32(1) + EvBytes({9}) + "1.2.3.4"));
  EXPECT_EQ(stage->SwitchingServer, 0);
}

TEST_F(EventMessageTest, ServerSwitchOnlyToAConfiguredAddress) {
  TFileLog errors;
  errors.SetFileName((dir.path() / "err").string(), "log");
  errors.Open();
  ErrorLog = &errors;
  // The payload after the sub-code is a 4-byte login value, a length byte and the address; the
  // length of 9 matches the text, so the refusal is about the address and not the format.
  Event(EvBytes({67}) + EvLe32(424242) + EvBytes({9}) + "10.9.8.77");
  EXPECT_EQ(stage->SwitchingServer, 0) << "an address of no configuration is refused";
  // The global is cleared before the log is closed, and the log is closed before it is read, so
  // that nothing writes to it later and its contents are on disk.
  ErrorLog = nullptr;
  errors.Close();
  std::string logged;
  // The file is looked up by its prefix, so the test does not depend on how the log completes the
  // name it was given.
  for (const auto& f : std::filesystem::directory_iterator(dir.path()))
    if (f.path().filename().string().rfind("err", 0) == 0) {
      std::ifstream in(f.path(), std::ios::binary);
      logged.assign(std::istreambuf_iterator<char>(in), {});
    }
  EXPECT_NE(logged.find("10.9.8.77"), std::string::npos) << "the refusal is logged";
  EXPECT_EQ(logged.find("424242"), std::string::npos) << "the login value never is";

  // The address the client was started with is configured: the switch is
  // prepared and the active socket closed; 69 withdraws it.
  stage->GatewayAddress = "10.9.8.77";
  // Set beforehand to show that preparing a new switch clears a pending one.
  link.SwitchPending = true;
  Event(EvBytes({67}) + EvLe32(424242) + EvBytes({9}) + "10.9.8.77");
  EXPECT_EQ(stage->SwitchingServer, 1);
  EXPECT_FALSE(link.SwitchPending);
  Event(EvBytes({69}));
  EXPECT_EQ(stage->SwitchingServer, 0);
  // An address longer than 15 is malformed.
  EXPECT_ANY_THROW(Event(EvBytes({67}) + EvLe32(1) + EvBytes({16}) + std::string(16, '1')));
  EXPECT_EQ(stage->SwitchingServer, 0);
}

TEST_F(EventMessageTest, ProbeRepliesFlagsAndTheToolState) {
  namespace pp = protocol_profile;
  // Turns the profile's byte arrays into strings so that they can be compared with the queued
  // requests.
  const auto bytes = [](const auto& a) { return std::string(a.begin(), a.end()); };
  struct Probe {
    int sub;
    std::string reply;
  };
  for (const Probe& p : {Probe{26, bytes(pp::ProbeReply26)}, Probe{27, bytes(pp::ProbeReply27)},
                         Probe{28, bytes(pp::ProbeReply28)}, Probe{29, bytes(pp::ProbeReply29)}}) {
    Event(EvBytes({p.sub}));
    EXPECT_EQ(Sent(), std::vector<std::string>{p.reply}) << p.sub;
  }
  EXPECT_EQ(bytes(pp::ProbeReply28).size(), 9u);

  // 82: 1 marks the tool in use only past 1199 of online time; 2 answers
  // the probe; any other value ends the tool.
  struct Tool {
    int32_t online;
    int value;
    uint8_t before, after;
    bool replies;
  };
  // The 1200 and 1199 rows sit on both sides of the limit. The row with value 2 starts with the
  // tool in use to show that answering the probe leaves that state alone, and the last two start
  // in use to show that it ends.
  for (const Tool& t : {Tool{1200, 1, 0, 1, false}, Tool{1199, 1, 0, 0, false}, Tool{0, 2, 1, 1, true},
                        Tool{0, 0, 1, 0, false}, Tool{0, 9, 1, 0, false}}) {
    stage->OnlineTime = t.online;
    role.ToolInUse = t.before;
    Event(EvBytes({82, t.value}));
    EXPECT_EQ(role.ToolInUse, t.after) << t.value << " at " << t.online;
    EXPECT_EQ(Sent(), t.replies ? std::vector<std::string>{bytes(pp::ProbeReply82)} : std::vector<std::string>{})
        << t.value;
  }
  // The tool's armed cursor ends directly; no press reaches any widget.
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  cursor.SetMode(47);
  bool pressed = false;
  // The armed action would set the flag if ending the tool ran it; the cursor has to return to
  // mode 0 without doing so.
  cursor.ArmClickAction([&pressed](uint8_t, uint8_t) { pressed = true; });
  Event(EvBytes({82, 3}));
  EXPECT_EQ(cursor.Mode, 0);
  EXPECT_FALSE(pressed);
  GameCursor = nullptr;

  // 71: 1 sets and 2 clears the no-drop flag, other values leave it.
  for (const auto& [value, flag] : {std::pair<int, int>{1, 1}, {3, 1}, {2, 0}, {0, 0}}) {
    Event(EvBytes({71, value}));
    EXPECT_EQ(stage->NoDropFlag, flag) << value;
  }
  // 91: the battle layout flag, or the quiz's answer 5.
  TBX screen;
  BattleScreen = &screen;
  Event(EvBytes({91, 1}));
  EXPECT_EQ(screen.AltFieldSetup, 1);
  // The value 3 sends the quiz answer and must leave the layout flag at the 1 set just before.
  Event(EvBytes({91, 3}));
  EXPECT_EQ(screen.AltFieldSetup, 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x31, 0x09, 0x05})});
  Event(EvBytes({91, 0}));
  EXPECT_EQ(screen.AltFieldSetup, 0);
  BattleScreen = nullptr;
}

// 66 moves the link to its second socket, but only as part of a server
// switch: alone it would start a login that the server in use cannot read.
TEST_F(EventMessageTest, TheMoveToTheSecondSocketNeedsASwitchUnderWay) {
  TFileLog errors;
  errors.SetFileName((dir.path() / "err").string(), "log");
  errors.Open();
  ErrorLog = &errors;
  struct Case {
    const char* name;
    uint8_t switching;
    bool pending, onSecond;
    bool moved, logged;
  };
  // The move ends the advanced life skills' timed pills; a refused one
  // leaves them running.
  Tqel_HighLevelSkill skills;
  AdvancedSkillState = &skills;
  // One of three conditions is enough for the move: a switch prepared, a pending switch after the
  // old socket closed, or the link already on the second server. The moved column is the expected
  // state afterwards, so it is true in the last case although the link was there before.
  for (const Case& c : {Case{"no switch", 0, false, false, false, true},
                        Case{"switch prepared", 1, false, false, true, false},
                        Case{"old socket closed", 0, true, false, true, false},
                        Case{"already moved", 0, false, true, true, false}}) {
    stage->SwitchingServer = c.switching;
    link.SwitchPending = c.pending;
    link.OnSecondServer = c.onSecond;
    // Both slots are filled again on each pass, since a successful move empties them. Slots 3 and
    // 16 are watched through different fields, ItemId and Start.
    skills.PillSlots[3].ItemId = 4711;
    skills.PillSlots[16].Start = 99;
    // The log stays open through the loop, so a written line is detected by the file growing
    // during the event.
    const uintmax_t before = std::filesystem::file_size(errors.FileName());
    Event(EvBytes({66}));
    EXPECT_EQ(link.OnSecondServer, c.moved) << c.name;
    EXPECT_EQ(std::filesystem::file_size(errors.FileName()) > before, c.logged) << c.name;
    // Sub-code 66 reads the pending flag but leaves it as it was.
    EXPECT_EQ(link.SwitchPending, c.pending) << c.name;
    EXPECT_EQ(skills.PillSlots[3].ItemId, c.moved ? 0 : 4711) << c.name;
    EXPECT_EQ(skills.PillSlots[16].Start, c.moved ? 0u : 99u) << c.name;
  }
  AdvancedSkillState = nullptr;
  stage->SwitchingServer = 0;
  // The link and the globals are put back before the local log and skills go out of scope.
  link.SwitchPending = link.OnSecondServer = false;
  ErrorLog = nullptr;
  errors.Close();
}

TEST_F(EventMessageTest, RoleDeletionNoticeCancelsOnlyOnItsFourthRow) {
  TMir_Form list;
  OptionListForm = &list;
  // 2023/3/15 at noon.
  const double when = 45000.5;
  std::string stamp(8, '\0');
  // The payload carries the double as its eight raw bytes, so the copy must not go through a
  // conversion to text or an integer.
  std::memcpy(stamp.data(), &when, 8);
  Event(EvBytes({123}) + stamp);
  EXPECT_EQ(command.RoleDeletionTime, when);
  EXPECT_EQ(list.Caption, "您的角色将于下列时间被删除");
  EXPECT_EQ(list.Header1, "2023/3/15");
  // Asserted first, since the calls below would throw on an empty std::function.
  ASSERT_TRUE(list.OnChoose);
  for (int32_t row : {1, 2, 3, 5, 6}) {
    list.OnChoose(list.ChooseContext, row);
    EXPECT_TRUE(Sent().empty()) << row;
  }
  list.OnChoose(list.ChooseContext, 4);
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x31, 0xC3})});
  // A day count of 0 leaves the list alone.
  list.Caption.clear();
  Event(EvBytes({123}) + std::string(8, '\0'));
  EXPECT_TRUE(list.Caption.empty());
  OptionListForm = nullptr;
}

TEST_F(EventMessageTest, AttributeWeaponRecordsByTheWornWeapon) {
  // Bytes 6 and 7 hold the weapon's item id in the 25-byte records and the
  // name index (and a flag byte) in the 24-byte ones.
  auto rec = [](uint16_t key, int32_t owner, size_t size, uint16_t item = 0) {
    std::string s = EvLe16(key) + EvLe32(static_cast<uint32_t>(owner)) + EvLe16(item);
    s.resize(size, '\0');
    return s;
  };
  // Bytes 6 and 7 are set to a value other than 0 on purpose: in a 24-byte record they must not
  // end up in ItemId, which stays 0.
  Event(EvBytes({74}) + rec(7, kOwnId, 24, 0x0102));
  EXPECT_EQ(Notices(), std::vector<std::string>{"获得属性武器"});
  EXPECT_EQ(stage->OwnWeaponAttributes[1].Key, 7);
  EXPECT_EQ(stage->OwnWeaponAttributes[1].ItemId, 0);
  // 77 changes the record of the worn weapon's key only.
  role.WornSlots[5].SecondKey = 7;
  // The two words are split over single bytes: the low byte of 0x1234 goes to position 18, the
  // high byte of 0x5678 to position 15, and the last byte to position 13.
  Event(EvBytes({77}) + EvLe16(0x1234) + EvLe16(0x5678) + EvBytes({9}));
  EXPECT_EQ(stage->OwnWeaponAttributes[1].Bytes[18], 0x34);
  EXPECT_EQ(stage->OwnWeaponAttributes[1].Bytes[15], 0x56);
  EXPECT_EQ(stage->OwnWeaponAttributes[1].Bytes[13], 9);
  // Without its byte the message is malformed.
  EXPECT_ANY_THROW(Event(EvBytes({77}) + EvLe16(1) + EvLe16(2)));
  // 106 sorts other owners into 21..40; 108 clears by key.
  Event(EvBytes({106}) + EvLe16(0) + rec(30, kOwnId + 1, 25) + rec(31, kOwnId, 25, 11180));
  EXPECT_EQ(stage->WeaponAttributes[21].Key, 30);
  EXPECT_EQ(stage->WeaponAttributes[1].Key, 31);
  EXPECT_EQ(stage->WeaponAttributes[1].ItemId, 11180);
  Event(EvBytes({108}) + EvLe16(30));
  EXPECT_EQ(stage->WeaponAttributes[21].Key, 0);
  // The two attribute pairs the describers read: bytes 9..12 of the 25-byte
  // records, 8..11 of the 24-byte ones.
  std::string own = rec(9, kOwnId, 24), made = rec(32, kOwnId, 25);
  // Four bytes are replaced by four, so the records keep their sizes of 24 and 25.
  own.replace(8, 4, EvBytes({15, 2, 16, 3}));
  made.replace(9, 4, EvBytes({1, 4, 12, 5}));
  Event(EvBytes({74}) + own);
  Event(EvBytes({105}) + made);
  const auto pairs = [](const Tgk_StageCtrl::WeaponAttributeRecord& r) {
    return std::vector<int>{r.Pairs[0][0], r.Pairs[0][1], r.Pairs[1][0], r.Pairs[1][1]};
  };
  // Both records land in slot 2, because key 7 still holds slot 1 of the own list and key 31 slot
  // 1 of the other.
  EXPECT_EQ(pairs(stage->OwnWeaponAttributes[2]), (std::vector<int>{15, 2, 16, 3}));
  EXPECT_EQ(pairs(stage->WeaponAttributes[2]), (std::vector<int>{1, 4, 12, 5}));
  Event(EvBytes({83}) + EvLe16(7));
  EXPECT_EQ(stage->OwnWeaponAttributes[1].Key, 0);
  // A record cut short is malformed.
  EXPECT_ANY_THROW(Event(EvBytes({74}) + rec(8, kOwnId, 23)));
}

TEST_F(EventMessageTest, EventMarksOfKnownPlayers) {
  Tgk_Player& a = *roster.GetByIndex(roster.AddPlayer(501));
  Tgk_Player& b = *roster.GetByIndex(roster.AddPlayer(502));
  // A 16-bit count comes first, then 5 bytes per player: id (4) and mark (1). Sub-code 110 below
  // carries one such record without a count.
  Event(EvBytes({109}) + EvLe16(2) + EvLe32(501) + EvBytes({3}) + EvLe32(502) + EvBytes({4}));
  EXPECT_EQ(a.EventMark, 3);
  EXPECT_EQ(b.EventMark, 4);
  // A list of no records is no error.
  EXPECT_NO_THROW(Event(EvBytes({109}) + EvLe16(0)));
  Event(EvBytes({110}) + EvLe32(502) + EvBytes({9}));
  EXPECT_EQ(b.EventMark, 9);
}

TEST_F(EventMessageTest, QuizQuestionAnswersAndTotals) {
  // The sub-code, then the question and four answers, each with its length byte in front.
  auto question = [](const std::string& q) {
    std::string s = EvBytes({12, static_cast<int>(q.size())}) + q;
    for (const char* a : {"A", "B", "C", "D"}) s += EvBytes({1}) + a;
    return s;
  };
  Event(question("一问"));
  ASSERT_TRUE(QuizWindow);
  QuizWindow->SubmitAnswer();
  // Submitting without a choice sends 0x0B in the place of the answer's number.
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x31, 0x09, 0x0B})});
  Event(question("二问"));
  // Answers start 150 pixels below the top and are 35 apart, so this presses index 2. The request
  // counts from 1 and therefore carries 3.
  QuizWindow->MouseDown(0, QuizWindow->Left + 40, QuizWindow->Top + 150 + 35 * 2);
  QuizWindow->SubmitAnswer();
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x31, 0x09, 0x03})});
  Event(question("三问"));
  EXPECT_EQ(QuizWindow->SelectedAnswer, 2) << "the last choice stays selected";
  QuizWindow->SubmitAnswer();
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x31, 0x09, 0x03})});
  Event(EvBytes({13, 1}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"答对了"});
  // With every number of the totals at 0 the rate must come out as 0.
  Event(EvBytes({14}) + EvLe16(0) + EvLe16(0) + EvLe32(3) + EvLe32(0));
  EXPECT_EQ(QuizWindow->Answers[3], "本次活动答对率0_");
  // 16: seven items give six notices; repeats are summed.
  std::string prizes = EvBytes({16});
  // Six bytes per prize: the item id and four more, of which the last is 2. Item 1 occurs twice,
  // so its notice shows 2 + 2 = 4; the eight records name seven different items, one more than
  // gets a notice.
  for (uint16_t item : {1, 2, 3, 1, 4, 5, 6, 7}) prizes += EvLe16(item) + EvBytes({0, 0, 0, 2});
  Event(prizes);
  const auto notes = Notices();
  ASSERT_EQ(notes.size(), 6u);
  EXPECT_NE(notes[0].find(" X4"), std::string::npos);
  // 45 with 1 on map 5000 leaves the flag alone.
  men.OwnCharacter().MapNumber = 5000;
  Event(EvBytes({45, 1}));
  EXPECT_EQ(role.QuizEventFlag, 0);
  men.OwnCharacter().MapNumber = 1300;
  Event(EvBytes({45, 1}));
  EXPECT_EQ(role.QuizEventFlag, 1);
}

TEST_F(EventMessageTest, QuizSignUpAndTheViewerAction) {
  struct Case {
    int result;
    const char* notice;
  };
  for (const Case& c : {Case{1, "「智力大挑战活动」，报名成功"}, Case{2, "非报名时间！"}, Case{3, "已经报名..."}}) {
    Event(EvBytes({17, c.result}));
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice}) << c.result;
  }
  // The money follows when four more bytes do; other results say nothing.
  role.Money = 5;
  // Result 9 has no notice, yet the four bytes after it are still taken as the money.
  Event(EvBytes({17, 9}) + EvLe32(1234));
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(role.Money, 1234u);
  // Two bytes are too few for the money, but the message is accepted and the old amount stays.
  // Result 1 also queues its notice, which is why the list is emptied below.
  Event(EvBytes({17, 1, 1, 2}));
  EXPECT_EQ(role.Money, 1234u) << "a cut money field is not read";
  Notices();
  // 13 with 3: the viewers' action to the configured target, kind 4.
  Event(EvBytes({13, 3}));
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 17);
  EXPECT_NE(sent[0].find(EvLe32(static_cast<uint32_t>(protocol_profile::QuizViewerTargetId))), std::string::npos);
  Event(EvBytes({13, 4}));
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
  // 14 and 15 without their window do nothing; 12 cut short takes what is there.
  Event(EvBytes({14}) + EvLe16(1) + EvLe16(1) + EvLe32(1) + EvLe32(0));
  Event(EvBytes({15}) + EvLe32(1) + EvLe32(2));
  EXPECT_FALSE(QuizWindow);
  EXPECT_FALSE(QuizScoreWindow);
  // The length byte says 9 and two characters follow. Unlike the address in 67, this does not
  // throw: the question is what is there and the answers stay empty.
  Event(EvBytes({12, 9}) + "ab");
  ASSERT_TRUE(QuizWindow);
  EXPECT_EQ(QuizWindow->Question, "ab");
  EXPECT_EQ(QuizWindow->Answers[0], "");
}

TEST_F(EventMessageTest, ExchangeStaysWithinThePoints) {
  OpenQuizScoreWindow();
  // Opening the window queues its own request for the score.
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x31, 0x0A})});
  Event(EvBytes({15}) + EvLe32(9) + EvLe32(250));
  EXPECT_EQ(QuizScoreWindow->ScorePoints, 250);
  // This reference is valid until the second entry is pressed below, which closes the window.
  Tdov_Inquire_QA& query = *QuizScoreWindow;
  // An entry lights from its text's top, 3 pixels below where a press
  // takes it.
  {
    std::vector<WidgetTextDraw> drawn;
    WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
    Surface target(800, 600);
    handler.Target = &target;
    for (const auto& [dy, colour] : {std::pair{-2, 0x0841}, std::pair{0, 0x001F}}) {
      drawn.clear();
      handler.MouseX = query.Left + 20;
      handler.MouseY = query.Top + 45 + dy;
      query.Render(handler);
      ASSERT_GE(drawn.size(), 2u);
      EXPECT_EQ(drawn[1].TextColor, colour) << dy;
    }
    handler.Target = nullptr;
    WidgetTextObserver = nullptr;
  }
  // The second entry opens the exchange with the score and closes the query.
  query.MouseDown(0, query.Left + 20, query.Top + 45 + 25);
  ASSERT_TRUE(QuizExchangeWindow);
  EXPECT_FALSE(QuizScoreWindow);
  // The query's closing is completed before the exchange window is used.
  handler.ApplyDeferred();
  Tdov_QA_Exchange& ex = *QuizExchangeWindow;
  EXPECT_EQ(ex.ScorePoints, 250);
  ASSERT_NE(ex.CountEditor, nullptr);
  EXPECT_EQ(ex.CountEditor->Text, "0");
  // Each unit costs 100 points, so 250 points allow 2 units; the third press would need 300 and
  // changes nothing.
  ex.CountUp();
  ex.CountUp();
  ex.CountUp();  // 300 would pass the points
  EXPECT_EQ(ex.Count, 2);
  EXPECT_EQ(ex.CountEditor->Text, "2");
  // Typed letters, or a count whose cost passes the points, go back to "0".
  struct Typed {
    const char* text;
    const char* after;
  };
  // "3" would cost 300 of the 250 points, "1a" is refused as a whole and not read as 1, and "2" at
  // 200 is kept.
  for (const Typed& c : {Typed{"ab", "0"}, Typed{"3", "0"}, Typed{"1a", "0"}, Typed{"2", "2"}}) {
    ex.CountEditor->SetText(c.text);
    ex.CheckCount();
    EXPECT_EQ(ex.CountEditor->Text, c.after) << c.text;
  }
  // The editor is the window's focus while it shows.
  ex.Render(handler);
  EXPECT_EQ(handler.Focus, static_cast<Tgk_GrBasic*>(ex.CountEditor));
  ex.CountEditor->SetText("0");
  ex.Exchange();
  // A count of 0 gives a notice and no request, and the window stays open for another try.
  EXPECT_EQ(Notices(), std::vector<std::string>{"未选择需兑换的数量！"});
  EXPECT_TRUE(Sent().empty());
  ex.CountEditor->SetText("2");
  ex.Exchange();
  // The cost per unit, 100, and the count, 2, follow as two bytes each, low byte first. A
  // successful exchange also closes the window.
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x31, 0x0B, 100, 0, 2, 0})});
  EXPECT_FALSE(QuizExchangeWindow);
}

}  // namespace

namespace {

TEST_F(EventMessageTest, MazeTilesAndTheBattle) {
  ShowMazeMap();
  ASSERT_NE(MazeMap, nullptr);
  struct Case {
    int32_t tile, dx, dy;
  };
  // Six tiles to a row, 60 pixels apart, with rows 90 apart: tile 18 is the sixth in the third
  // row, at 52 + 5*60 = 352 and 30 + 2*90 = 210.
  for (const Case& c : {Case{1, 52, 30}, Case{6, 352, 30}, Case{7, 52, 120}, Case{18, 352, 210}}) {
    EXPECT_EQ(MazeMap->TileX(c.tile), MazeMap->Left + c.dx) << c.tile;
    EXPECT_EQ(MazeMap->TileY(c.tile), MazeMap->Top + c.dy) << c.tile;
  }
  // 169/98 listing 0, 19 and 5 leaves only tile 5.
  stage->DispatchMessage(169, EvBytes({98, 0, 19, 5}));
  for (size_t n = 1; n <= 18; ++n) EXPECT_EQ(bar->EventMarks[n], n == 5 ? 1 : 0) << n;
  handler.SetHover(nullptr);
  MazeMap->Render(handler);
  EXPECT_EQ(handler.Hover(), static_cast<HoverObject*>(MazeMap)) << "a press anywhere reaches it";
  handler.SetHover(nullptr);
  scene.SceneKind = 2;
  MazeMap->Render(handler);
  EXPECT_EQ(handler.Hover(), nullptr) << "not drawn during a battle";
  scene.SceneKind = 0;
  // The map is taken out of the handler before it is deleted, so that the handler is not left with
  // a pointer to a destroyed form.
  handler.RemoveForm(MazeMap);
  delete MazeMap;
  MazeMap = nullptr;
  MazeMapShown = 0;
}

TEST_F(EventMessageTest, GreetingCardKeepsEmptyLinesAndClosesOnAPress) {
  OpenGreetingCard();
  ASSERT_NE(GreetingCard, nullptr);
  TDov_ReadBeatifyCard* card = GreetingCard;
  OpenGreetingCard();
  EXPECT_EQ(GreetingCard, card) << "a second use does nothing";
  card->CardNumber = 1;
  std::vector<WidgetTextDraw> drawn;
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
  Surface target(800, 600);
  card->Paint(target);
  WidgetTextObserver = nullptr;
  bool fourth = false, first = false, signature = false;
  for (const auto& d : drawn) {
    // Lines are 22 pixels apart from 40 below the top, so the fourth belongs at 40 + 3*22 = 106.
    // An empty line that was dropped would pull it up. Draws are matched by text and position, not
    // by order.
    fourth = fourth || (d.Text == GreetingTexts[0][3] && d.Y == card->Top + 106);
    first = first || (d.Text == "很高兴能与您在Quenkar中结下缘分" && d.Y == card->Top + 40);
    signature = signature || (d.Text == "Tharnwick敬贺" && d.X == card->Left + 230 && d.Y == card->Top + 200);
  }
  EXPECT_TRUE(fourth);
  EXPECT_TRUE(first) << "the card's own words";
  EXPECT_TRUE(signature);
  // The position 0,0 is arbitrary: the press closes the card wherever it falls.
  card->MouseDown(0, 0, 0);
  EXPECT_EQ(GreetingCard, nullptr);
  handler.ApplyDeferred();
}

TEST_F(EventMessageTest, FlashPicturesDeletionNoticeAndSelfMadeArts) {
  // A character not on the map is skipped.
  EXPECT_NO_THROW(Event(EvBytes({130, 3}) + EvLe32(777) + EvLe16(5)));
  EXPECT_TRUE(Notices().empty());
  // 123 with a day count of 0 shows nothing.
  Event(EvBytes({123}) + std::string(8, '\0'));
  EXPECT_EQ(command.RoleDeletionTime, 0);
  EXPECT_EQ(EventDateTimeText(45000.5), "2023/3/15 , 12:00:00");
  // 64: an art id of 10000 is skipped; an owner outside 1..200 ends it.
  EXPECT_ANY_THROW(Event(EvBytes({64}) + EvLe16(201) + EvLe16(0)));
}

TEST_F(EventMessageTest, FlashPicturesAddAndRemoveWithTheOwnNotices) {
  TFlashPicManager pics;
  FlashPicRecord glow;
  glow.Key = 4;
  glow.Enabled = 1;
  glow.Kind = 1;
  glow.Name = "金光";
  // The picture is known twice: as a record and as a loaded slot, where key 4 sits at index 3.
  pics.Records = {glow};
  pics.Slots.resize(4);
  pics.Slots[3] = std::make_unique<TSingleFlashPicMem>();
  pics.Slots[3]->Record = glow;
  TFlashPicManager* saved = FlashPics;
  FlashPics = &pics;
  Tgk_Man* other = AddPlayer(kOwnId + 1, "Other", true);
  Tgk_Man& own = men.OwnCharacter();
  auto pair = [](uint16_t key, int32_t seconds) { return EvLe16(key) + EvLe32(static_cast<uint32_t>(seconds)); };
  struct Case {
    const char* name;
    std::string payload;
    std::vector<std::string> notices;
  };
  // The cases run in order and build on each other: 2 adds the picture to the own character, the
  // first 3 removes it, the second 3 finds nothing, and 4 adds it again without a notice.
  const Case cases[] = {
      {"2 on another character: no notice", EvBytes({130, 2}) + EvLe32(kOwnId + 1) + pair(4, 30), {}},
      {"2 on the own one", EvBytes({130, 2}) + EvLe32(kOwnId) + pair(4, 30), {"恭喜你！获得光影[金光]"}},
      {"2 of an unknown picture: nothing added", EvBytes({130, 2}) + EvLe32(kOwnId) + pair(9, 30), {}},
      {"3 removes it", EvBytes({130, 3}) + EvLe32(kOwnId) + EvLe16(4), {"你已删除光影[金光]"}},
      {"3 again: nothing removed", EvBytes({130, 3}) + EvLe32(kOwnId) + EvLe16(4), {}},
      {"4 adds quietly", EvBytes({130, 4}) + EvLe32(kOwnId) + pair(4, 0), {}},
      {"1 skips empty keys", EvBytes({130, 1}) + EvLe32(kOwnId + 1) + pair(0, 5) + pair(4, 5) + pair(0, 5), {}},
      {"0 has no character", EvBytes({130, 0}), {}},
  };
  for (const Case& c : cases) {
    Event(c.payload);
    EXPECT_EQ(Notices(), c.notices) << c.name;
  }
  EXPECT_EQ(own.FlashSlots[0].GetKey(), 4) << "added again by 4";
  EXPECT_EQ(other->FlashSlots[0].GetKey(), 4);
  EXPECT_EQ(other->FlashSlots[1].GetKey(), 0) << "the same picture keeps its slot";
  // Sub-code 1 was accepted above with three pairs; with a single pair it is cut short and throws.
  EXPECT_ANY_THROW(Event(EvBytes({130, 1}) + EvLe32(kOwnId) + pair(4, 5)));
  // The slots are emptied while the local picture manager is still installed, before the saved one
  // returns.
  for (Tgk_Man* m : {&own, other})
    for (auto& slot : m->FlashSlots) slot.Reset();
  FlashPics = saved;
}

TEST_F(EventMessageTest, ArtCapsGoToTheDistributionWindowFirst) {
  // One record is 8 bytes: level (2), art id (2) and proficiency (4). The stored fields below
  // follow this order.
  auto art = [](uint16_t level, uint16_t id, int32_t value) {
    return EvLe16(level) + EvLe16(id) + EvLe32(static_cast<uint32_t>(value));
  };
  // Neither window open: nothing, and no error.
  EXPECT_NO_THROW(Event(EvBytes({23}) + art(3, 6101, 900)));
  TWyl_LogoutStudy study;
  LogoutStudyWindow = &study;
  Event(EvBytes({23}) + art(3, 6101, 900));
  EXPECT_EQ(study.ArtCaps[0].ArtId, 6101);
  EXPECT_EQ(study.ArtCaps[0].LevelCap, 3);
  EXPECT_EQ(study.ArtCaps[0].ProficiencyCap, 900);
  {
    Tdov_DrillWugon points;
    DrillPointsForm = &points;
    // 51 records: the 51st is left over; the study window stays as it was.
    std::string records;
    // Each record's values come from its index, so entry 49 must hold id 7049 and proficiency 490;
    // a shifted or skipped record would show.
    for (int i = 0; i < 51; ++i) records += art(static_cast<uint16_t>(i), static_cast<uint16_t>(7000 + i), i * 10);
    Event(EvBytes({23}) + records);
    EXPECT_EQ(points.ArtCaps[1].LevelCap, 1);
    EXPECT_EQ(points.ArtCaps[49].ArtId, 7049);
    EXPECT_EQ(points.ArtCaps[49].ProficiencyCap, 490);
    // With both windows present, the points window takes the caps and the study window keeps those
    // of the earlier message.
    EXPECT_EQ(study.ArtCaps[0].ArtId, 6101);
    DrillPointsForm = nullptr;
  }
  LogoutStudyWindow = nullptr;
}

TEST_F(EventMessageTest, OwnerArtTextsFillFromEntry101AndStopAt140) {
  VRN_KFManager kf;
  VRN_KFManager* saved = KFData;
  KFData = &kf;
  // A text takes 9 bytes: its length and a field of 8 padded with zeros. It must be at most 8
  // bytes long, as 8 - t.size() is unsigned and would wrap to a huge count.
  auto text = [](const std::string& t) { return EvBytes({static_cast<int>(t.size())}) + t + std::string(8 - t.size(), '\0'); };
  Event(EvBytes({63}) + EvLe16(7) + EvLe16(0) + text("ab") + text("掌法"));
  ASSERT_EQ(kf.OwnerArtTexts[7].size(), VRN_KFManager::OwnerArtTextCount);
  // Entry 101 is index 100, as the list counts from 0.
  EXPECT_EQ(kf.OwnerArtTexts[7][100], "ab");
  EXPECT_EQ(kf.OwnerArtTexts[7][101], "掌法");
  EXPECT_EQ(kf.OwnerArtTexts[7][99], "");
  // A length byte above 8 keeps the 8 bytes; texts past entry 140 are dropped.
  std::string many;
  // With the text before them these make 42, entries 101 to 142, so the last two have no place.
  // The unchanged size shows that the list did not grow for them.
  for (int i = 0; i < 41; ++i) many += text("x");
  Event(EvBytes({63}) + EvLe16(8) + EvLe16(0) + EvBytes({200}) + "12345678" + many);
  EXPECT_EQ(kf.OwnerArtTexts[8][100], "12345678");
  EXPECT_EQ(kf.OwnerArtTexts[8][139], "x");
  EXPECT_EQ(kf.OwnerArtTexts[8].size(), VRN_KFManager::OwnerArtTextCount);
  // An owner of 0 is refused with a throw.
  EXPECT_ANY_THROW(Event(EvBytes({63}) + EvLe16(0) + EvLe16(0) + text("a")));
  KFData = saved;
}

TEST_F(EventMessageTest, StoryTalkEndOpensTheTaskPopupOfItsKind) {
  FrameNow = 900000;
  struct Case {
    uint8_t kind;
    int mode;  // 0: the 9B 1C 02 05 request instead of a popup
  };
  for (const Case c : {Case{17, 3}, Case{24, 10}, Case{25, 14}, Case{26, 15}, Case{27, 0}, Case{28, 17}, Case{40, 29}}) {
    OrgTalkWindow = std::make_unique<TMir_NpcTalk>(c.kind);
    // The popup takes over the talk's start, so the time spent talking counts: 180 - 30.5 = 149.5
    // seconds are left, shown rounded up as 150.
    OrgTalkWindow->StartTick = FrameNow - 30500;
    ASSERT_TRUE(FinishStoryTalk()) << int(c.kind);
    EXPECT_EQ(OrgTalkWindow, nullptr);
    if (c.mode == 0) {
      EXPECT_EQ(EventListPopup, nullptr);
      EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x9B, 0x1C, 0x02, 0x05})});
      continue;
    }
    ASSERT_NE(EventListPopup, nullptr) << int(c.kind);
    EXPECT_EQ(EventListPopup->Mode, c.mode);
    EXPECT_EQ(EventListPopup->EntryCount, 2);
    EXPECT_EQ(EventListPopup->StartTick, FrameNow - 30500);
    EXPECT_EQ(EventListPopup->SecondsLeft, 150);
    // With the popup open the talk stays.
    OrgTalkWindow = std::make_unique<TMir_NpcTalk>(c.kind);
    EXPECT_FALSE(FinishStoryTalk());
    EXPECT_NE(OrgTalkWindow, nullptr);
    Tdov_Pop_5::ClosePopup();
    handler.ApplyDeferred();
  }
  // Other kinds are not story talks.
  OrgTalkWindow = std::make_unique<TMir_NpcTalk>(2);
  EXPECT_FALSE(FinishStoryTalk());
  OrgTalkWindow.reset();
}

}  // namespace
