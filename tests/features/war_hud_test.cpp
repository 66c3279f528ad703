// The hero battle's head-up display: its chat line, the commands of the own
// hero (and none for a watched one), carried items, dropping, learning,
// skill confirmation, and what it draws: bonuses, bars, cooldown frames,
// minimap markers and building pictures.
#include <gtest/gtest.h>

#include <memory>

#include "battle/bx_fight.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/vexa_war.h"
#include "features/ships/mir_cartmanager.h"
#include "vexa_files.h"
#include "platform/event_pump.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/chat_fixture.h"
#include "world/map/vrn_scenehandle.h"

namespace {

// Gives the lowest n bytes of v, low byte first, as the expected messages carry their numbers:
// HudLe(40005, 2) is 0x45 0x9C. The shift stays below 32 bits for n up to 4, so n must not be
// larger.
std::string HudLe(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}

class WarHudTest : public ChatWorld {
 protected:
  // The hero slots and the two hero files are globals shared with other tests, so they are cleared
  // or refilled here before the window reads them. LoadSkills comes last because the files, the
  // map number and the own slot have to be in place by then.
  WarHudTest() {
    ClearVexaSlots();
    VexaHeroes.Bytes = databuilder::VexaHeroFile(databuilder::DemoVexaHeroes());
    VexaNotes.Bytes = databuilder::VexaNoteFile(databuilder::DemoVexaHeroes());
    men.OwnCharacter().MapNumber = 17003;
    hud = std::make_unique<Tdov_Warkind_19_Form>();
    WarKindWindow = hud.get();
    // Slot 1: the own hero (kind 2, level 3) with two items, slot 2 another
    // player's.
    Hero(1, kOwnId, 2);
    Hero(2, 7000, 1);
    // The first number is the own slot and the second the slot on view. Equal numbers mean the
    // player controls what is shown, while {1, 2} is the watching state used further down.
    hud->OwnSlot = {1, 1};
    hud->LoadSkills();
  }
  // The globals point at objects this fixture owns. The body runs before the members are
  // destroyed, so no global is left pointing at a destroyed window or fight when the next test
  // starts.
  ~WarHudTest() override {
    WarKindWindow = nullptr;
    CurrentFight = nullptr;
    WidgetTextObserver = nullptr;
    ClearVexaSlots();
    VexaHeroes.Bytes.clear();
    VexaNotes.Bytes.clear();
  }
  // Fills one slot so that its hero can act at once: level 3, the given kind, and 1 in each of the
  // four bytes 42 to 45 of Hero. Vitals 8 to 11 hold 500 low byte first (0xF4, 0x01, 0, 0), so
  // clearing bytes 8 and 9 is enough to empty it.
  VexaHeroState& Hero(int32_t slot, int32_t owner, uint8_t kind) {
    VexaHeroState& s = VexaSlots[static_cast<size_t>(slot)];
    s.CharacterId = owner;
    s.Hero[0] = 3;
    s.Hero[1] = kind;
    for (int i = 0; i < 4; ++i) s.Vitals[static_cast<size_t>(8 + i)] = static_cast<uint8_t>(500 >> (8 * i));
    for (int32_t sk = 1; sk <= 4; ++sk) s.Hero[static_cast<size_t>(41 + sk)] = 1;
    return s;
  }
  // Cells are packed three bytes each: id low, id high, count. The cell number counts from 0 while
  // the messages and clicks count from 1, so cell 3 fills bytes 9 to 11 and is named as slot 4 on
  // the wire.
  void Item(int32_t slot, size_t cell, uint16_t id, uint8_t count) {
    auto& c = VexaSlots[static_cast<size_t>(slot)].Cells;
    c[3 * cell] = static_cast<uint8_t>(id);
    c[3 * cell + 1] = static_cast<uint8_t>(id >> 8);
    c[3 * cell + 2] = count;
  }
  // Builds a battle in which every cell from 0 to 40 inclusive can be walked on and the first
  // person stands at (20, 20). Tests then block single cells, so a refused cell has a known cause.
  // CurrentFight only borrows the object; the fixture owns it.
  TBX_Fight& Fight() {
    fight = std::make_unique<TBX_Fight>();
    fight->BattleKind = 19;
    fight->GridExtent = 40;
    for (int r = 0; r <= 40; ++r)
      for (int c = 0; c <= 40; ++c) fight->Walk(r, c).Walkable = 1;
    fight->People[0].Row = fight->People[0].Column = 20;
    CurrentFight = fight.get();
    return *fight;
  }
  std::vector<std::string> Drawn() {
    std::vector<std::string> texts;
    // The observer holds a reference to the local list, so it has to be removed before this method
    // returns; a later paint would otherwise write into a list that no longer exists.
    WidgetTextObserver = [&texts](const WidgetTextDraw& d) { texts.push_back(d.Text); };
    Surface target(800, 600);
    hud->Paint(target);
    WidgetTextObserver = nullptr;
    return texts;
  }
  static bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }

  std::unique_ptr<Tdov_Warkind_19_Form> hud;
  std::unique_ptr<TBX_Fight> fight;
};

TEST_F(WarHudTest, ChatWaitsTwoSecondsRefusesTheFourthRepeatAndNeedsAWhisperTarget) {
  hud->SetChannel(2);
  // Starts the waiting time at the present frame. After 1999 ticks the line is held back and stays
  // in the editor; one tick more makes 2000 and it goes out, which also empties the editor.
  hud->LastChatTick = FrameNow;
  hud->ChatEditor->SetText("hello");
  FrameNow += 1999;
  hud->SendChat();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(hud->ChatEditor->Text, "hello");
  FrameNow += 1;
  hud->SendChat();
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(hud->ChatEditor->Text, "");
  EXPECT_EQ(hud->History[0], "hello");

  hud->SetChannel(0);
  // The clock moves a full 2000 ticks each round, so the waiting time cannot be what stops the
  // fourth line; only the repeated text can. Sent() hands over what has gathered since the last
  // call, which is why each round expects one message and not a growing number.
  for (int i = 0; i < 4; ++i) {
    FrameNow += 2000;
    hud->ChatEditor->SetText("same");
    hud->SendChat();
    EXPECT_EQ(Sent().size(), i < 3 ? 1u : 0u) << i;
  }
  EXPECT_EQ(Notices(), std::vector<std::string>{"换个话题吧"});

  hud->SetChannel(1);
  FrameNow += 2000;
  hud->ChatEditor->SetText("psst");
  hud->SendChat();
  EXPECT_EQ(Notices(), std::vector<std::string>{"未选定交谈对象"});
  EXPECT_TRUE(Sent().empty());
  // A known player by name becomes the partner, an unknown one is refused.
  AddPlayer(6100, "Friend");
  hud->SetTalkTargetByName(true, "Nobody");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Nobody 不在游戏中"});
  hud->SetTalkTargetByName(true, "Friend");
  EXPECT_EQ(hud->TalkTarget, 6100);
  EXPECT_EQ(hud->Channel, 1);
  // On a carriage the quiet channel goes to the fellow passengers.
  TMir_CartManager lines;
  CartLines = &lines;
  // The carriage seats the own character and one other. The message below names just one listener,
  // so the sender is left out of his own list.
  lines.InsideView = 1;
  lines.AddVehicle(301);
  lines.Vehicles[0]->Seats = {kOwnId, 6200};
  AddPlayer(6200, "Rider", true);
  role.VehicleId = 301;
  hud->SetChannel(2);
  FrameNow += 2000;
  hud->ChatEditor->SetText("hi");
  hud->SendChat();
  // Type 4, a zero byte, one listener, then 6200 as four bytes (0x1838 gives 38 18 00 00) and the
  // text. The length 7 is given because the zero bytes would otherwise end the literal early.
  EXPECT_EQ(Sent(), std::vector<std::string>{"\x04" + std::string(1, '\0') + std::string("\x01\x38\x18\x00\x00hi", 7)});
  // The carriage list is a local of this test, so the global must let go of it before the test
  // ends.
  CartLines = nullptr;
  role.VehicleId = 0;
  // History steps back and forward around its ring.
  hud->HistoryIndex = 1;
  // One step back from entry 1 reaches entry 0, the first line this test sent.
  hud->HistoryBack();
  EXPECT_EQ(hud->ChatEditor->Text, "hello");
}

TEST_F(WarHudTest, TheQuietChannelNamesUpTo255CharactersInTheView) {
  scene.SceneKind = 2;  // the box of 800 x 600 around the own character
  men.OwnCharacter().SetPosition(1000, 1000);
  // Three hundred characters stand at x 1000 to 1049, well inside the view box and on the same
  // map, so position excludes none of them and the limit alone decides how many are named.
  for (int32_t id = 6000; id < 6300; ++id) {
    Tgk_Man* m = men.GetByIndex(men.AddMan(id));
    m->MapNumber = men.OwnCharacter().MapNumber;
    m->SetPosition(1000 + (id % 50), 1000);
  }
  hud->SetChannel(2);
  FrameNow += 2000;
  hud->ChatEditor->SetText("hi");
  hud->SendChat();
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Type 4, no item links, then the listener count.
  ASSERT_GE(sent[0].size(), 3u);
  // The listener count is a single byte, so 255 is the most it can express; 300 written there
  // unchecked would wrap to 44.
  EXPECT_EQ(static_cast<uint8_t>(sent[0][2]), 255);
  // Three leading bytes, four for each of the 255 ids and two for the text make 1025.
  EXPECT_EQ(sent[0].size(), 3u + 4u * 255u + 2u);
}

TEST_F(WarHudTest, AWatchedHeroTakesNoInputAndIsMarkedLocked) {
  Fight();
  Item(2, 0, 40001, 3);
  // The watched hero gets unspent points, and an item above, so that the presses would have
  // something to act on. Without them the empty results would prove nothing about the watching
  // state.
  VexaSlots[2].Hero[47] = 2;
  hud->OwnSlot = {1, 2};
  hud->MouseDown(0, 500, 500);       // item slot 1
  hud->MouseDown(0, 700, 500);       // stop / move buttons
  hud->KeyCommand('O');
  hud->RightMouseDown(0, 520, 500);  // discard
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(hud->LearnMode, 0);
  EXPECT_EQ(hud->DiscardCount, 0);
  EXPECT_TRUE(Has(Drawn(), "(锁定观看)"));
  // Back on the own slot the mark has to vanish, which shows that it is worked out from the slot
  // pair at each paint.
  hud->OwnSlot = {1, 1};
  EXPECT_FALSE(Has(Drawn(), "(锁定观看)"));
}

TEST_F(WarHudTest, CarriedItemsAreUsedByClick) {
  Item(1, 0, 32229, 1);
  Item(1, 1, 40001, 199);
  Item(1, 2, 40002, 4);
  Item(1, 4, 40003, 1);
  hud->MouseDown(0, 520, 500);  // slot 1: the minimap item waits
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"请点选「小地图」"});
  EXPECT_EQ(hud->PendingItemCode, 1);
  EXPECT_EQ(hud->Skills[0].EntryValues[1], 32229);
  // A count of 199 makes the press do nothing at all: no request, although the cell holds an item.
  hud->MouseDown(0, 560, 500);  // slot 2: count 199
  EXPECT_TRUE(Sent().empty());
  const struct {
    int32_t x, y, slot;
    // Slots run three to a row, so the second cell of the lower row is slot 5, filled above as
    // cell 4. The request holds the slot, the item id in two bytes and the own id in four.
    uint16_t item;
  } cases[] = {{600, 500, 3, 40002}, {560, 550, 5, 40003}};
  for (const auto& c : cases) {
    hud->MouseDown(0, c.x, c.y);
    EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\xD1\x06", 2) + static_cast<char>(c.slot) + HudLe(c.item, 2) +
                                               HudLe(kOwnId, 4)})
        << c.slot;
  }
}

// The carried items show their 36 x 36 icons in the six cells while the
// shop is closed; the large item pictures belong to the item pop-up and
// would cover the cells beside and the skill row.
TEST_F(WarHudTest, CarriedItemsShowTheirIconsInTheirCells) {
  Item(1, 1, 40001, 3);
  Item(1, 4, 40003, 1);
  MemoryPicSource pics;
  // Two different colours tell the small icon from the large picture by pixel alone; the target is
  // filled with a third value so that untouched background matches neither.
  const uint16_t icon = 0x07E0, big = 0xF800;
  for (uint16_t id : {40001, 40003}) {
    pics.Add("item" + std::to_string(id), 36, 36, std::vector<uint16_t>(36 * 36, icon));
    pics.Add("big" + std::to_string(id), 120, 120, std::vector<uint16_t>(120 * 120, big));
  }
  // The picture source is a global and the test's own source is a local, so the former pointer is
  // put back straight after the paint.
  WidgetPicSource* const saved = WidgetPics;
  WidgetPics = &pics;
  Surface target(800, 600);
  target.Fill(1);
  hud->Paint(target);
  WidgetPics = saved;
  // Cell 2 at (553, 486), cell 5 at (553, 532); both cells' icons, nothing
  // beyond them.
  for (const auto& [x, y] : {std::pair{553, 486}, {588, 521}, {553, 532}, {588, 567}})
    EXPECT_EQ(target.Pixel(x, y), icon) << x << "," << y;
  int32_t large = 0;
  // Scans the whole width from y 444 down, since a 120-pixel picture drawn at a 36-pixel cell
  // would spill over its neighbours and not just over its own cell.
  for (int32_t y = 444; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) large += target.Pixel(x, y) == big ? 1 : 0;
  EXPECT_EQ(large, 0);
}

TEST_F(WarHudTest, DroppingTriesTheOwnCellThenFiveDiagonalCells) {
  TBX_Fight& f = Fight();
  Item(1, 3, 40005, 2);
  // Expected drop request: slot 4 (cell 3 counted from 1), the item id, then row and column in two
  // bytes each.
  const auto drop = [&](int32_t r, int32_t c) {
    return std::vector<std::string>{std::string("\xD1\x05\x04", 3) + HudLe(40005, 2) + HudLe(r, 2) + HudLe(c, 2)};
  };
  hud->DiscardCount = 2;
  // A refused question must leave the item alone even though the count and the item would match.
  hud->ConfirmDiscard(false, 40005);
  EXPECT_TRUE(Sent().empty());
  hud->ConfirmDiscard(true, 40005);
  EXPECT_EQ(Sent(), drop(20, 20));
  f.Cell(20, 20).CellItem = 1;
  // With the own cell and (19, 19) holding items and (18, 18) not walkable, the search passes over
  // three cells for two different reasons and settles on (17, 17).
  f.Cell(19, 19).CellItem = 1;
  f.Walk(18, 18).Walkable = 0;
  hud->ConfirmDiscard(true, 40005);
  EXPECT_EQ(Sent(), drop(17, 17));
  // Fills (19, 19) down to (15, 15), the whole reach of the search. (14, 14) is still free, yet
  // nothing is sent, so the search ends after five steps.
  for (int k = 1; k <= 5; ++k) f.Cell(20 - k, 20 - k).CellItem = 1;
  hud->ConfirmDiscard(true, 40005);
  EXPECT_TRUE(Sent().empty());
  // No slot holds the item with that count: the request names slot 0.
  f.Cell(20, 20).CellItem = 0;
  // The slot is looked up by item id and count together. Cell 3 holds two of them, so asking for
  // three matches no slot.
  hud->DiscardCount = 3;
  hud->ConfirmDiscard(true, 40005);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\xD1\x05\x00", 3) + HudLe(40005, 2) + HudLe(20, 2) +
                                             HudLe(20, 2)});
  // The right press offers the slot's item with its count.
  hud->RightMouseDown(0, 520, 540);
  EXPECT_EQ(hud->DiscardCount, 2);
}

TEST_F(WarHudTest, LearningSendsTheSlotOrAllAbilitiesUpToFifteenPoints) {
  Fight();
  VexaHeroState& h = VexaSlots[1];
  // One unspent point serves every case below. The learn button keeps working from round to round,
  // so the window itself does not take the point away.
  h.Hero[47] = 1;
  const struct {
    int32_t x, y;
    uint8_t spent;
    std::string sent, notice;
  } cases[] = {
      {650, 500, 0, std::string("\xD1\x0B\x01", 3), ""},  // skill 1 (needs level 1)
      {700, 500, 0, std::string("\xD1\x0B\x02", 3), ""},  // skill 2
      {650, 550, 14, std::string("\xD1\x0B\x05", 3), ""},
      {650, 550, 15, "", "「全能力」投点已达上限！"},
      {760, 550, 0, "", ""},  // cancel
  };
  for (const auto& c : cases) {
    // Byte 46 counts the points already put into all abilities: at 14 one more is accepted, at 15
    // the press is answered with a notice and nothing is sent.
    h.Hero[46] = c.spent;
    hud->MouseDown(0, 770, 500);  // learn
    ASSERT_EQ(hud->LearnMode, 1);
    hud->MouseDown(0, c.x, c.y);
    EXPECT_EQ(hud->LearnMode, 0);
    EXPECT_EQ(Sent(), c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent}) << c.x;
    EXPECT_EQ(Notices(), c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
  }
  // Keys: O enters learn mode, S learns slot 1, Esc leaves it.
  hud->KeyCommand('O');
  hud->KeyCommand('S');
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\xD1\x0B\x01", 3)});
  hud->KeyCommand('O');
  hud->CancelLearnMode();
  EXPECT_EQ(hud->LearnMode, 0);
  // On a lane map a level-1 hero's all-abilities button only leaves learn
  // mode; the I key spends the point all the same.
  men.OwnCharacter().MapNumber = 17011;
  h.Hero[0] = 1;
  h.Hero[46] = 0;
  // Learn mode is set directly, so the two ways of spending the point are compared from the same
  // state: the button sends nothing here, the key sends slot 5.
  hud->LearnMode = 1;
  hud->MouseDown(0, 650, 550);
  EXPECT_EQ(hud->LearnMode, 0);
  EXPECT_TRUE(Sent().empty());
  hud->LearnMode = 1;
  hud->KeyCommand('I');
  EXPECT_EQ(hud->LearnMode, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\xD1\x0B\x05", 3)});
  // The map and the level go back to their earlier values so that the missing point is the one
  // thing left to stop the learn button.
  men.OwnCharacter().MapNumber = 17003;
  h.Hero[0] = 3;
  // Without unspent points the learn button does nothing.
  h.Hero[47] = 0;
  hud->MouseDown(0, 770, 500);
  EXPECT_EQ(hud->LearnMode, 0);
}

TEST_F(WarHudTest, SkillSlotsComeFromTheHeroFileAndAConfirmedDashCastsSlotTwo) {
  const auto& b = hud->SkillButtons;
  EXPECT_EQ(b[1].SkillId, 4132);
  EXPECT_EQ(b[1].Name, "疾风剑");
  EXPECT_EQ(b[3].Icon, 4102 - 4078);  // "Vexa24" on the lane maps
  hud->SetSkillLevel(2, 3);
  EXPECT_EQ(b[2].Cost, 50 + 10);
  EXPECT_EQ(b[2].RequiredLevel, 5);
  // Slots count from 1, so the call for slot 0 just has to be harmless. A level of 6 leaves the
  // entry level at 3.
  hud->SetSkillLevel(0, 1);
  hud->SetSkillLevel(2, 6);
  EXPECT_EQ(b[2].EntryLevel, 3);

  TBX_Fight& f = Fight();
  role.LockstepFlag = 1;
  f.People[0].CommandReady = 1;
  FrameNow = 500000;
  // The confirmation of slot 1's skill does two things: it stamps the slot's last use with the
  // present frame and goes straight on to casting slot 2.
  hud->SkillUsed(4132);
  EXPECT_EQ(b[1].LastUse, 500000u);
  EXPECT_EQ(hud->ChosenSkill, 2);
  EXPECT_EQ(hud->InputMode, HudCasting);
  // Slot 2 now cools down: D again is refused.
  hud->ChosenSkill = 0;
  hud->SkillUsed(4100);
  hud->InputMode = HudIdle;
  hud->KeyCommand('D');
  EXPECT_EQ(hud->ChosenSkill, 0);
  // Not enough inner power.
  VexaSlots[1].Vitals[8] = 0;
  VexaSlots[1].Vitals[9] = 0;
  hud->KeyCommand('F');
  EXPECT_EQ(Notices(), std::vector<std::string>{"内力不足,无法使用"});
}

TEST_F(WarHudTest, PanelNumbers) {
  const struct {
    uint16_t bonus;
    const char* text;
  } bonuses[] = {{0, ""}, {7, "+7"}, {59999, "+59999"}, {60000, "-0"}, {60005, "-5"}};
  for (const auto& c : bonuses) EXPECT_EQ(Tdov_Warkind_19_Form::BonusText(c.bonus), c.text) << c.bonus;
  const struct {
    int32_t value, max;
    bool full;
    int32_t width;
  } bars[] = {{50, 100, false, 92}, {5, 0, false, 0}, {300, 100, true, 185}, {300, 100, false, 185}, {-5, 100, true, 0}};
  for (const auto& c : bars) EXPECT_EQ(Tdov_Warkind_19_Form::BarWidth(c.value, c.max, c.full), c.width) << c.value;
  const struct {
    uint32_t elapsed;
    int32_t frame;
  } frames[] = {{61, 0}, {62, 1}, {123, 1}, {124, 2}, {999, 16}};
  for (const auto& c : frames) EXPECT_EQ(Tdov_Warkind_19_Form::CooldownFrame(c.elapsed, 1), c.frame) << c.elapsed;
  // The damage bonus and the armour's +0 in the drawn panel.
  VexaHeroState& h = VexaSlots[1];
  h.Hero[12] = 12;  // armour
  h.Hero[20] = static_cast<uint8_t>(60005 & 0xFF);
  h.Hero[21] = static_cast<uint8_t>(60005 >> 8);
  const auto texts = Drawn();
  EXPECT_TRUE(Has(texts, "-5"));
  // BonusText gives an empty string for 0, so this +0 does not come from it.
  EXPECT_TRUE(Has(texts, "+0"));
  EXPECT_TRUE(Has(texts, "英数"));
}

TEST_F(WarHudTest, MarkersAndBuildingPictures) {
  auto& m = hud->MinimapMarks[3];
  m = {901, 16, 47, 17003, 0, 0};
  hud->PlaceMarker(3);
  EXPECT_EQ(m.X, 729);
  EXPECT_EQ(m.Y, 19);
  // The marker now belongs to a map other than the own one, so placing it must leave the earlier
  // position alone although its row has changed.
  m.Map = 1000;
  m.Row = 90;
  hud->PlaceMarker(3);
  EXPECT_EQ(m.Y, 19);
  hud->PlaceMarker(8);

  VRN_SceneHandle scene;
  SceneMap = &scene;
  for (auto& layer : scene.Layers)
    for (auto& e : layer) e = std::make_unique<TElmHandle>();
  TBX_Fight& f = Fight();
  f.Npcs[5].Number = 60329;
  // With 300 as the full life the limits fall at thirds: 200 still shows the whole building, 100
  // the second picture and 99 the third.
  f.Npcs[5].MaxLife = 300;
  const struct {
    int32_t life;
    std::string first;
    uint8_t state;
  } cases[] = {{100, "1700216", 1}, {200, "1700206", 0}, {99, "1700226", 2}};
  for (const auto& c : cases) {
    hud->UpdateBuildingPictures(5, c.life, 0);
    EXPECT_EQ(scene.Element(2, 2).Name, c.first) << c.life;  // element 1 of table A
    EXPECT_EQ(scene.Element(3, 9).Name, std::to_string(std::stoi(c.first) + 9)) << c.life;
    EXPECT_EQ(hud->StructureStates[2], c.state);
  }
  hud->UpdateBuildingPictures(0, 0, 2);
  EXPECT_EQ(scene.Element(2, 2).State, 5);
  hud->UpdateBuildingPictures(0, 0, 6);
  EXPECT_EQ(scene.Element(3, 0).Name, "1734028");
  // The scene is a local of this test, so the global is cleared before it goes out of scope.
  SceneMap = nullptr;
}

TEST(InputMethodNameTest, PlainUnlessComposing) {
  EXPECT_EQ(InputMethodName(), "英数");
  NoteComposition("zhong");
  EXPECT_EQ(InputMethodName(), "中文");
  // An empty composition ends the composing state. It also leaves the shared state as other tests
  // expect it, since the panel test looks for the plain name.
  NoteComposition("");
  EXPECT_EQ(InputMethodName(), "英数");
}

}  // namespace
