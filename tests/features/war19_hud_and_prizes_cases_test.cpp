// Cases for the hero battle's head-up display (skills, safe cells, status
// icons, talk partner, panel texts, markers, buildings) and for the small
// prize windows: the box opening, the card collection, the quick-action
// chooser, the treasure prompt, the poke grid, the lotto exchange and the
// digits-only editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/bx_fight.h"
#include "features/events/card_system.h"
#include "features/events/dov_happypoke.h"
#include "features/events/dov_lotto2.h"
#include "features/events/dov_showbmp.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/mir_bonus.h"
#include "features/events/mir_editor.h"
#include "features/events/mir_treasure.h"
#include "features/events/vexa_war.h"
#include "features/ships/ship_windows.h"
#include "res/item_table.h"
#include "prize_window_fixture.h"
#include "reward_files.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "vexa_files.h"
#include "windows/chat_fixture.h"
#include "windows/gk_itemform.h"
#include "world/map/vrn_scenehandle.h"

namespace {

// Appends the low n bytes of v, lowest first. War19Le(9812, 2) gives 54 26, since 9812 is 0x2654.
// n must not pass 4: a shift by 32 or more is undefined for a 32-bit value.
std::string War19Le(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}
// Takes ints so that bytes above 127, such as 0xD1, can be listed without a narrowing error. Each
// is cut to its low 8 bits.
std::string War19Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

// ---- the head-up display ----

constexpr int32_t kWar19Hero = 3;
// Length of one hero's record. Inside it the skills start at byte 2, with 360 bytes for each skill
// and 72 for each of its five levels. Direct writes into the file bytes rest on these numbers.
constexpr size_t kWar19Record = 1473;

// Hero kind 3: attack range 4; skill 1 active (4079, cost 30, range 5,
// cooldown 2 s, target type 3, area 7), skill 2 passive (4080), skill 3
// active (4081), skill 4 active (4082). The kind and attack range bytes are
// written where the hero file keeps them.
std::vector<uint8_t> War19HeroFile() {
  databuilder::VexaHeroSpec h;
  h.Hero = kWar19Hero;
  h.ClassByte = 2;
  h.Title = "ABCDEFGHIJ";
  h.AttackCode = 4;
  for (int s = 0; s < 4; ++s)
    for (int l = 0; l < 5; ++l) {
      // All five levels of a skill get the same values, so what a test expects does not depend on
      // the level learnt. The ids run from 4079 for skill 1 to 4082 for skill 4.
      VexaSkillLevel& k = h.Skills[s][l];
      k.SkillId = 4079 + s;
      k.Name = "skill" + std::to_string(s + 1);
      k.ForceCost = 30;
      k.Range = 5;
      k.CooldownSeconds = 2;
      k.HeroLevel = 1;
      k.TargetType = 3;
      k.AreaValue = 7;
    }
  std::vector<uint8_t> bytes = databuilder::VexaHeroFile({h});
  // Hero numbers start at 1, so hero 3's record begins at 1473 x 2 = 2946.
  const size_t at = kWar19Record * (kWar19Hero - 1);
  // s counts from 0, so s == 1 is skill 2. The kind is byte 23 of each level: for skill 2 at level
  // 1 that is 2946 + 2 + 360 + 23 = 3331. It must be written into the finished bytes, after the
  // builder has run.
  for (int s = 0; s < 4; ++s)
    for (int l = 0; l < 5; ++l) bytes[at + 2 + 360 * s + 72 * l + 23] = s == 1 ? 2 : 1;  // 1 active, 2 passive
  bytes[at + 1459] = 4;
  return bytes;
}

// Puts hero 3 in slot 1 as the player's own, with 500 inner power and all four skills at level 1,
// on map 17003. There is no fight until a test calls Fight(), which several tests use to check the
// refusals outside one.
class WarHudCases : public ChatWorld {
 protected:
  // The order matters: the hero file, the slot and OwnSlot are filled first, and LoadSkills comes
  // last to work from them. A test that later changes the skill bytes has to call LoadSkills
  // again.
  WarHudCases() {
    ClearVexaSlots();
    VexaHeroes.Bytes = War19HeroFile();
    men.OwnCharacter().MapNumber = 17003;
    hud = std::make_unique<Tdov_Warkind_19_Form>();
    WarKindWindow = hud.get();
    VexaHeroState& s = VexaSlots[1];
    s.CharacterId = kOwnId;
    s.Hero[0] = 3;
    s.Hero[1] = kWar19Hero;
    SetVital(2, 500);  // inner power
    // Bytes 42 to 45 hold the levels of skills 1 to 4, so byte 44 is skill 3. A level of 0 means
    // not learnt.
    for (int32_t sk = 1; sk <= 4; ++sk) s.Hero[static_cast<size_t>(41 + sk)] = 1;
    // The second number is the slot on display. Putting 2 there instead makes the display watch
    // another hero.
    hud->OwnSlot = {1, 1};
    hud->LoadSkills();
  }
  // These globals are plain pointers to things the fixture or a test owns. The destructor body
  // runs before the members are destroyed, so the pointers are cleared while hud and fight still
  // exist. SceneMap may point at a scene that was local to the test.
  ~WarHudCases() override {
    WarKindWindow = nullptr;
    CurrentFight = nullptr;
    SceneMap = nullptr;
    WidgetTextObserver = nullptr;
    ClearVexaSlots();
    VexaHeroes.Bytes.clear();
  }
  // Writes vital n as four bytes, lowest first, at 4 x n. Vitals 0 and 1 are life and its maximum,
  // 2 and 3 inner power and its maximum. SetVital(3, 600) puts 58 02 00 00 at bytes 12 to 15.
  void SetVital(size_t n, int32_t v) {
    for (size_t i = 0; i < 4; ++i) VexaSlots[1].Vitals[4 * n + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  // Takes offsets counted from a point 132 bytes before Hero: 154 lands on Hero[22] and Hero[23],
  // 144 on Hero[12] and Hero[13]. The offset must be at least 132, because the subtraction is
  // unsigned and would wrap.
  void SetHeroWord(size_t recordOffset, uint16_t v) {
    VexaSlots[1].Hero[recordOffset - 132] = static_cast<uint8_t>(v);
    VexaSlots[1].Hero[recordOffset - 131] = static_cast<uint8_t>(v >> 8);
  }
  // Status entries are 6 bytes apart: type, id low byte, id high byte, parameter. The last two
  // bytes are left as they were. An id of 32300 is stored as 2C 7E.
  void Status(size_t e, uint8_t type, uint16_t id, uint8_t param) {
    auto& l = VexaSlots[1].SkillList;
    l[6 * e] = type;
    l[6 * e + 1] = static_cast<uint8_t>(id);
    l[6 * e + 2] = static_cast<uint8_t>(id >> 8);
    l[6 * e + 3] = param;
  }
  // A kind-19 lockstep fight whose own fighter may act, standing at (row,
  // column).
  TBX_Fight& Fight(uint8_t row = 20, uint8_t column = 20) {
    // A second call frees the fight made before it, so a reference kept from an earlier call is no
    // longer valid. CurrentFight is pointed at the new one further down.
    fight = std::make_unique<TBX_Fight>();
    fight->BattleKind = 19;
    fight->GridExtent = 40;
    // The extent is inclusive, so rows and columns run from 0 to 40, which makes 41 x 41 walkable
    // cells.
    for (int r = 0; r <= 40; ++r)
      for (int c = 0; c <= 40; ++c) fight->Walk(r, c).Walkable = 1;
    fight->People[0].Row = row;
    fight->People[0].Column = column;
    fight->People[0].CommandReady = 1;
    role.LockstepFlag = 1;
    CurrentFight = fight.get();
    return *fight;
  }
  // Paints once onto a scratch surface and returns every text drawn, in drawing order. The
  // observer writes to a local vector by reference, so it must be unset before the function
  // returns.
  std::vector<std::string> Drawn() {
    std::vector<std::string> texts;
    WidgetTextObserver = [&texts](const WidgetTextDraw& d) { texts.push_back(d.Text); };
    Surface target(800, 600);
    hud->Paint(target);
    WidgetTextObserver = nullptr;
    return texts;
  }

  // These two own the objects; WarKindWindow and CurrentFight only point at them.
  std::unique_ptr<Tdov_Warkind_19_Form> hud;
  std::unique_ptr<TBX_Fight> fight;
};

// The kind byte means what the hero file's record gives: 1 active, 2 passive
// (the display's own summary of the record has them the other way round).
TEST_F(WarHudCases, OnlyActiveSkillsAreCastAndOnlyKeysNeedALearntSkill) {
  Fight();
  hud->InputMode = HudIdle;
  // The keys S, D and F stand for skills 1, 2 and 3. Their buttons lie at about x 650, 692 and 730
  // on the row y 550.
  hud->KeyCommand('S');
  EXPECT_EQ(hud->ChosenSkill, 1) << "kind byte 1 is an active skill";
  EXPECT_EQ(hud->InputMode, HudCasting);

  // Both fields are put back before each try, so a skill chosen by the step before cannot pass for
  // this step's result.
  hud->ChosenSkill = 0;
  hud->InputMode = HudIdle;
  hud->KeyCommand('D');
  EXPECT_EQ(hud->ChosenSkill, 0) << "kind byte 2 is passive: never cast";
  hud->ChosenSkill = 0;
  hud->InputMode = HudIdle;
  hud->MouseDown(0, 692, 550);
  EXPECT_EQ(hud->ChosenSkill, 0);

  // Skill 3 not learnt: the key is refused, the button casts it.
  VexaSlots[1].Hero[44] = 0;
  // The display takes the learnt levels when it loads the skills, so it is loaded again after the
  // byte has changed.
  hud->LoadSkills();
  hud->ChosenSkill = 0;
  hud->InputMode = HudIdle;
  hud->KeyCommand('F');
  EXPECT_EQ(hud->ChosenSkill, 0);
  hud->MouseDown(0, 730, 550);
  EXPECT_EQ(hud->ChosenSkill, 3);
}

// The cooldown is 2 s and must be exceeded, not just reached. With the clock at 1000000, a use at
// 998000 is exactly 2000 ms old and still blocks, while one at 997999 is ready.
TEST_F(WarHudCases, CooldownAndInnerPowerBoundaries) {
  Fight();
  FrameNow = 1000000;
  const struct {
    uint32_t lastUse;
    bool ready;
  } uses[] = {{0, true}, {FrameNow - 2000, false}, {FrameNow - 2001, true}, {FrameNow - 1, false}};
  for (const auto& c : uses) {
    hud->SkillButtons[1].LastUse = c.lastUse;
    EXPECT_EQ(hud->IsSkillReady(1), c.ready) << c.lastUse;
  }
  hud->SkillButtons[1].LastUse = 0;
  // The cost is 30, so 30 is just enough and 29 is refused. Only the refusal leaves a notice.
  SetVital(2, 30);
  EXPECT_TRUE(hud->HasInnerPower(1));
  EXPECT_TRUE(Notices().empty());
  SetVital(2, 29);
  EXPECT_FALSE(hud->HasInnerPower(1));
  EXPECT_EQ(Notices(), std::vector<std::string>{"内力不足,无法使用"});
}

// The cases sit on both sides of an edge. On 17128 in row 27, column 63 is safe and 64 is not. On
// 17339 the key is refused at row 106 but attacks at row 105, and the button is refused at row 100
// but attacks at row 97. Of the refusals, only the button's on 17339 leaves a notice.
TEST_F(WarHudCases, SafeCellsIgnoreTheAttack) {
  const struct {
    int32_t map;
    uint8_t row, column;
    bool byKey, ignored;
    const char* notice;
  } cases[] = {
      {17128, 27, 59, true, true, nullptr},   {17128, 27, 63, false, true, nullptr},
      {17128, 27, 64, true, false, nullptr},  {17129, 88, 54, true, true, nullptr},
      {17129, 87, 55, false, false, nullptr}, {17339, 112, 63, true, true, nullptr},
      {17339, 106, 75, true, true, nullptr},  {17339, 105, 60, true, false, nullptr},
      {17339, 100, 60, false, true, "安全区域范围攻击无效"},
      {17339, 97, 60, false, false, nullptr},
  };
  for (const auto& c : cases) {
    men.OwnCharacter().MapNumber = c.map;
    Fight(c.row, c.column);
    // An attack accepted in the case before leaves the mode at attacking, so it goes back to idle
    // first. Otherwise an ignored attack would look accepted.
    hud->InputMode = HudIdle;
    if (c.byKey) {
      hud->KeyCommand('A');
    } else {
      hud->MouseDown(0, 650, 500);
    }
    EXPECT_EQ(hud->InputMode, c.ignored ? HudIdle : HudAttacking) << c.map << " " << int(c.row) << "," << int(c.column);
    // The notices are read in every case, even where none is compared, so that nothing is left
    // over for the next case.
    const auto notices = Notices();
    if (c.notice != nullptr) {
      EXPECT_EQ(notices, std::vector<std::string>{c.notice}) << c.map;
    }
    if (!c.ignored) {
      // Range 4 and area 1 of the plain attack, each with its jitter.
      EXPECT_GE(hud->RangeJitter, 4.0099);
      EXPECT_LE(hud->RangeJitter, 4.3001);
      EXPECT_GE(hud->AreaJitter, 1.0099);
      // The jitter adds 0.01 to 0.30 to the whole number. The limits are 0.0001 wider on each side
      // to leave room for floating-point rounding.
      EXPECT_LE(hud->AreaJitter, 1.3001);
    }
  }
}

// On the last arena's safe rows a skill button casts nothing and leaves an
// empty notice; off them it casts.
TEST_F(WarHudCases, SkillButtonsOnTheSafeRowsLeaveAnEmptyNotice) {
  men.OwnCharacter().MapNumber = 17339;
  // An empty notice is not the same as no notice: {""} is a list with one entry, {} a list with
  // none. Since the second case expects none right after the first left one, reading Notices()
  // must also empty it.
  const struct {
    uint8_t row;
    int32_t chosen;
    std::vector<std::string> notices;
  } cases[] = {{98, 0, {""}}, {97, 1, {}}};
  for (const auto& c : cases) {
    Fight(c.row, 60);
    hud->ChosenSkill = 0;
    hud->InputMode = HudIdle;
    hud->MouseDown(0, 650, 550);
    EXPECT_EQ(hud->ChosenSkill, c.chosen) << int(c.row);
    EXPECT_EQ(Notices(), c.notices) << int(c.row);
  }
}

// Works through the commands that are not skills. The lane-map part starts from idle and expects
// idle again after both the key and the button, so neither way of attacking may change the mode
// there.
TEST_F(WarHudCases, MoveStopAndTheLaneMaps) {
  Fight();
  hud->InputMode = HudAttacking;
  hud->KeyCommand('W');
  EXPECT_EQ(hud->InputMode, HudIdle) << "move ends in idle";
  hud->KeyCommand('B');
  EXPECT_EQ(hud->InputMode, HudChoosingTarget) << "stop";
  // No attack on the lane maps.
  men.OwnCharacter().MapNumber = 17011;
  hud->InputMode = HudIdle;
  hud->KeyCommand('A');
  hud->MouseDown(0, 650, 500);
  EXPECT_EQ(hud->InputMode, HudIdle);
  // Outside a fight the lane maps take no button; O opens learning on the
  // other maps outside a fight too.
  CurrentFight = nullptr;
  // An unspent point is given so that the refusal below comes from the lane map and not from
  // having nothing to spend. The same point then lets O open learn mode on 17003.
  VexaSlots[1].Hero[47] = 2;
  hud->MouseDown(0, 770, 500);
  EXPECT_EQ(hud->LearnMode, 0);
  men.OwnCharacter().MapNumber = 17003;
  hud->KeyCommand('O');
  EXPECT_EQ(hud->LearnMode, 1);
}

TEST_F(WarHudCases, StatusEntriesGiveIconsAndTheOwnFightersFlags) {
  TBX_Fight& f = Fight();
  // This flag is set beforehand and no entry below asks for it, so it can only end at 0 if the
  // refresh clears the flags before applying the entries.
  f.People[0].StatusFlags[20] = 1;
  // A type-1 entry shows icon id - 4078: 4083 gives icon 5, and 4087 in entry 5 gives icon 9. An
  // id of 0 gives no icon.
  Status(0, 1, 4078 + 5, 0);
  Status(1, 1, 0, 0);
  // A type-2 entry sets the flag its parameter names, here flag 10, and gives no icon.
  Status(2, 2, 500, 10);
  Status(3, 2, 32300, 11);
  Status(4, 2, 501, 75);  // no such flag
  Status(5, 1, 4078 + 9, 0);
  hud->RefreshStatus(1);
  EXPECT_EQ(hud->StatusIcons[0], 5);
  EXPECT_EQ(hud->StatusIcons[1], 0);
  EXPECT_EQ(hud->StatusIcons[2], 0);
  EXPECT_EQ(hud->StatusIcons[5], 9);
  EXPECT_EQ(f.People[0].StatusFlags[10], 1);
  EXPECT_EQ(f.People[0].StatusFlags[11], 0) << "32300 sets nothing";
  EXPECT_EQ(f.People[0].StatusFlags[20], 0) << "cleared first";
  // Lane maps: the first type-3 entry with parameter 8 sets flag 8.
  men.OwnCharacter().MapNumber = 17020;
  Status(6, 3, 1, 8);
  hud->RefreshStatus(1);
  EXPECT_EQ(f.People[0].StatusFlags[8], 1);
  // The slots run from 1 to 14, so 15 and 0 are the first numbers outside at either end. Both must
  // be passed over without touching the table.
  EXPECT_NO_THROW(hud->RefreshStatus(15));
  EXPECT_NO_THROW(hud->RefreshStatus(0));
}

TEST_F(WarHudCases, TalkPartnerByIdAndWhisperRefusals) {
  hud->SetTalkTarget(6100);
  EXPECT_EQ(hud->TalkTarget, 0) << "not in the roster";
  AddPlayer(6100, "Friend");
  // The channel starts at 3, so that the 1 expected below proves that setting a partner switches
  // it.
  hud->SetChannel(3);
  hud->SetTalkTarget(6100);
  EXPECT_EQ(hud->TalkTarget, 6100);
  EXPECT_EQ(hud->Channel, 1);
  EXPECT_EQ(LastChatLine(), "交谈对象设为 Friend");

  // Each case meets one refusal: a partner who is not in the roster, the friend channel with no
  // friend chosen, and a coma counter above 70. The message must not be sent, and exactly one
  // notice must say why.
  const struct {
    int32_t channel, target;
    int16_t coma;
    const char* notice;
  } cases[] = {
      {1, 7777, 0, "此人不在线上"},
      {6, 0, 0, "请在好友名单设定交谈的朋友"},
      {2, 0, 71, "昏迷中......"},
  };
  for (const auto& c : cases) {
    hud->SetChannel(c.channel);
    hud->TalkTarget = c.target;
    role.StatusCounters[9] = c.coma;
    // Time moves on by two seconds before each send, so that no case depends on how soon it
    // follows the one before.
    FrameNow += 2000;
    hud->ChatEditor->SetText("hello");
    hud->SendChat();
    EXPECT_TRUE(Sent().empty()) << c.notice;
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
  }
  // A coma counter of 70 still talks.
  role.StatusCounters[9] = 70;
  // Together with the refusal at 71 above, this fixes the limit: a coma counter stops the talk
  // only once it passes 70.
  hud->SetChannel(2);
  FrameNow += 2000;
  hud->ChatEditor->SetText("hello");
  hud->SendChat();
  EXPECT_EQ(Sent().size(), 1u);
  // The history ring wraps both ways.
  hud->History[19] = "last";
  hud->History[0] = "first";
  hud->HistoryIndex = 0;
  hud->HistoryBack();
  EXPECT_EQ(hud->HistoryIndex, 19u);
  EXPECT_EQ(hud->ChatEditor->Text, "last");
  hud->HistoryForward();
  EXPECT_EQ(hud->HistoryIndex, 0u);
  EXPECT_EQ(hud->ChatEditor->Text, "first");
}

TEST_F(WarHudCases, PanelNameCutAndArmourBonus) {
  // The bonus is stored in Hero[22] and Hero[23] while the armour word at 144 is still 0.
  SetHeroWord(154, 5);  // armour bonus with no armour
  auto texts = Drawn();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "+5"), 0) << "no armour, no bonus";
  bool cut = false;
  for (const auto& t : texts) {
    // The title has 10 letters. Two spaces and the L fill the 13 bytes, so the v is the first
    // letter to be cut.
    if (t.rfind("ABCDEFGHIJ  L", 0) == 0) cut = true;
    EXPECT_EQ(t.find("Lv"), std::string::npos) << t;
  }
  EXPECT_TRUE(cut) << "name and \"  Lv:\" cut to 13 bytes";
  // Any armour id other than 0 brings out the bonus stored earlier, and it must be drawn exactly
  // once.
  SetHeroWord(144, 7);
  texts = Drawn();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "+5"), 1);
}

TEST_F(WarHudCases, MarkerDivisionsTruncateTowardZero) {
  const struct {
    int32_t map, row, column, x, y;
  } cases[] = {{17001, 10, 40, 715, 114}, {17002, 15, 45, 726, 69}, {17003, 16, 47, 729, 19}};
  for (const auto& c : cases) {
    auto& m = hud->MinimapMarks[2];
    // The whole mark is written anew for each case, so the X and Y compared below come from this
    // call of PlaceMarker and not from the one before.
    m = {901, c.row, c.column, c.map, 0, 0};
    hud->PlaceMarker(2);
    EXPECT_EQ(m.X, c.x) << c.map;
    EXPECT_EQ(m.Y, c.y) << c.map;
  }
}

TEST_F(WarHudCases, BuildingPicturesByThirdsOfLife) {
  // The scene is local to the test. SceneMap keeps pointing at it until the fixture's destructor
  // clears it.
  VRN_SceneHandle scene;
  SceneMap = &scene;
  // The layers hold pointers, so each place needs an element of its own before the display can
  // change its name or state.
  for (auto& layer : scene.Layers)
    for (auto& e : layer) e = std::make_unique<TElmHandle>();
  TBX_Fight& f = Fight();
  f.Npcs[7].Number = 60881;
  f.Npcs[7].MaxLife = 300;
  f.Npcs[8].Number = 60328;
  f.Npcs[8].MaxLife = 300;
  f.Npcs[9].Number = 60332;
  f.Npcs[9].MaxLife = 300;
  // With a maximum of 300 the pictures change below two thirds and below one third. 200 still
  // shows the whole building and 199 the second picture; 100 is still the second and 99 the third.
  const struct {
    int32_t life;
    const char *gate, *tower, *d6;
  } cases[] = {
      {300, "1734029", "1700101", "1700211"}, {200, "1734029", "1700101", "1700211"},
      {199, "1734030", "1700102", "1700221"}, {100, "1734030", "1700102", "1700221"},
      {99, "1734031", "1700103", "1700231"},  {1, "1734031", "1700103", "1700231"},
  };
  for (const auto& c : cases) {
    hud->UpdateBuildingPictures(7, c.life, 0);
    EXPECT_EQ(scene.Element(3, 8).Name, c.gate) << c.life;
    hud->UpdateBuildingPictures(8, c.life, 0);
    EXPECT_EQ(scene.Element(3, 0).Name, c.tower) << c.life;
    hud->UpdateBuildingPictures(9, c.life, 0);
    EXPECT_EQ(scene.Element(3, 31).Name, c.d6) << c.life;  // element 6 of table D
    // The two elements change together and their picture numbers stay 5 apart: when element 6 is
    // 1700211, element 1 is 1700206.
    EXPECT_EQ(scene.Element(2, 6).Name, std::to_string(std::stoi(c.d6) - 5)) << c.life;  // element 1
  }
  // At 0 life the gate keeps the picture of its last third. The building at index 9 has its
  // element put into state 5 instead.
  hud->UpdateBuildingPictures(7, 0, 0);
  EXPECT_EQ(scene.Element(3, 8).Name, "1734031") << "destroyed";
  hud->UpdateBuildingPictures(9, 0, 0);
  EXPECT_EQ(scene.Element(3, 31).State, 5);
  // Neither index belongs to a building set up here, and a negative one must not reach the table.
  EXPECT_NO_THROW(hud->UpdateBuildingPictures(250, 10, 0));
  EXPECT_NO_THROW(hud->UpdateBuildingPictures(-1, 10, 0));
}

TEST_F(WarHudCases, AConfirmedSkillReturnsToAttackingOnlyBelowTheLaneMaps) {
  Fight();
  FrameNow = 700000;
  const struct {
    int32_t map;
    uint8_t mode;
  } cases[] = {{17003, HudAttacking}, {17128, HudIdle}, {17339, HudIdle}};
  for (const auto& c : cases) {
    men.OwnCharacter().MapNumber = c.map;
    hud->InputMode = HudIdle;
    hud->SkillButtons[3].LastUse = 0;
    // SkillUsed is given a skill id, not a button number: 4081 has to find button 3 and start its
    // cooldown at the present frame time.
    hud->SkillUsed(4081);
    EXPECT_EQ(hud->SkillButtons[3].LastUse, 700000u) << c.map;
    EXPECT_EQ(hud->InputMode, c.mode) << c.map;
  }
}

TEST_F(WarHudCases, TheFrameUpkeepCastsWithTheSlotsRangeAndArea) {
  // Skill 4 becomes 4089, whose area is always 0.
  const size_t at = kWar19Record * (kWar19Hero - 1) + 2 + 360 * 3;
  // All five levels are changed, so it does not matter which one is learnt. 4089 is 0x0FF9, stored
  // as F9 0F, and the levels start at 2946 + 2 + 1080 = 4028.
  for (int l = 0; l < 5; ++l) {
    VexaHeroes.Bytes[at + 72 * l] = static_cast<uint8_t>(4089 & 0xFF);
    VexaHeroes.Bytes[at + 72 * l + 1] = static_cast<uint8_t>(4089 >> 8);
  }
  hud->LoadSkills();
  ASSERT_EQ(hud->SkillButtons[4].SkillId, 4089);
  Fight();
  const struct {
    int32_t slot;
    double area;
  } cases[] = {{1, 7}, {4, 0}};
  for (const auto& c : cases) {
    hud->ChosenSkill = c.slot;
    hud->InputMode = HudCasting;
    // -1 lies outside every range expected below, so passing proves that CommandUpkeep set both
    // values in this round. For slot 1 the area must end between 7.01 and 7.30, for slot 4 between
    // 0.01 and 0.30.
    hud->RangeJitter = hud->AreaJitter = -1;
    hud->CommandUpkeep();
    EXPECT_GE(hud->RangeJitter, 5.0099) << c.slot;
    EXPECT_LE(hud->RangeJitter, 5.3001) << c.slot;
    EXPECT_GE(hud->AreaJitter, c.area + 0.0099) << c.slot;
    EXPECT_LE(hud->AreaJitter, c.area + 0.3001) << c.slot;
  }
}

TEST_F(WarHudCases, LearningAndDroppingNeedTheOwnHeroAndAFight) {
  // A watched hero keeps learn mode through Esc.
  VexaHeroState& other = VexaSlots[2];
  // Slot 2 gets a hero of the same kind under another character's id, which makes it a hero being
  // watched and not the player's own.
  other.CharacterId = 7000;
  other.Hero[1] = kWar19Hero;
  hud->LearnMode = 1;
  hud->OwnSlot = {1, 2};
  hud->CancelLearnMode();
  EXPECT_EQ(hud->LearnMode, 1);
  hud->OwnSlot = {1, 1};
  hud->CancelLearnMode();
  EXPECT_EQ(hud->LearnMode, 0);
  // No drop outside a fight.
  auto& cells = VexaSlots[1].Cells;
  // An item cell begins with the id, low byte first, followed by the count. 40005 is stored as 45
  // 9C, and there are two of it.
  cells[0] = static_cast<uint8_t>(40005 & 0xFF);
  cells[1] = static_cast<uint8_t>(40005 >> 8);
  cells[2] = 2;
  hud->DiscardCount = 2;
  hud->ConfirmDiscard(true, 40005);
  EXPECT_TRUE(Sent().empty());
  Fight();
  hud->ConfirmDiscard(true, 40005);
  // The request ends with the id and the fighter's row and column, each in two bytes. Both are 20,
  // the place Fight() uses by default.
  EXPECT_EQ(Sent(), std::vector<std::string>{War19Bytes({0xD1, 0x05, 0x01}) + War19Le(40005, 2) + War19Le(20, 2) + War19Le(20, 2)});
}

TEST_F(WarHudCases, HintsUnderTheMouse) {
  VexaHeroState& h = VexaSlots[1];
  for (size_t i = 0; i < 4; ++i) {
    // The three numbers are four bytes each, lowest first: experience at 30, experience needed at
    // 34, gold at 38. Gold of 1234 is stored as D2 04 00 00.
    h.Hero[38 + i] = static_cast<uint8_t>(1234 >> (8 * i));   // gold
    h.Hero[30 + i] = static_cast<uint8_t>(50 >> (8 * i));     // experience
    h.Hero[34 + i] = static_cast<uint8_t>(200 >> (8 * i));    // needed
  }
  SetVital(0, 80);
  SetVital(1, 100);
  SetVital(3, 600);
  h.Hero[47] = 1;  // an unspent point
  const struct {
    uint8_t learn;
    int32_t x, y;
    const char* text;  // nullptr: none of the texts below
  } cases[] = {
      {0, 100, 490, "金1234"},           {0, 100, 520, "经验值 50/200"}, {0, 100, 545, "气 80/100"},
      {0, 100, 570, "内力 500/600"},     {0, 650, 500, "攻击( )"},       {0, 770, 500, "英雄能力( )"},
      {1, 770, 550, "取消(   )"},        {1, 650, 550, "学习 属性加成( )"}, {0, 300, 300, nullptr},
  };
  const std::vector<std::string> all = {"金1234", "经验值 50/200", "气 80/100", "内力 500/600", "攻击( )", "取消(   )"};
  for (const auto& c : cases) {
    hud->LearnMode = c.learn;
    handler.MouseX = c.x;
    handler.MouseY = c.y;
    std::vector<std::string> texts;
    WidgetTextObserver = [&texts](const WidgetTextDraw& d) { texts.push_back(d.Text); };
    Surface target(800, 600);
    // The handler keeps only a pointer to this local surface, so it is set back to nullptr before
    // the surface goes out of scope. The observer is unset for the same reason.
    handler.Target = &target;
    hud->Visible = 1;
    hud->Render(handler);
    handler.Target = nullptr;
    WidgetTextObserver = nullptr;
    if (c.text != nullptr) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), c.text), texts.end()) << c.text;
    } else {
      for (const auto& t : all) EXPECT_EQ(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    }
  }
}

// The hot key inside a hint's brackets stays on the title's line, however
// many letters it has: a key that wrapped would put its last letters over
// the description below (ESC's C over the cancel hint's first line).
TEST_F(WarHudCases, AHintsKeyStaysInsideItsBrackets) {
  VexaSlots[1].Hero[47] = 1;  // an unspent point
  const struct {
    uint8_t learn;
    int32_t x, y;
    const char* title;
    const char* key;
  } cases[] = {
      {0, 650, 500, "攻击( )", "A"},
      {1, 650, 550, "学习 属性加成( )", "I"},
      {1, 770, 550, "取消(   )", "ESC"},
  };
  for (const auto& c : cases) {
    hud->LearnMode = c.learn;
    handler.MouseX = c.x;
    handler.MouseY = c.y;
    std::vector<WidgetTextDraw> drawn;
    WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
    Surface target(800, 600);
    handler.Target = &target;
    hud->Visible = 1;
    hud->Render(handler);
    // Target and observer are cleared before the ASSERT lines. A failed ASSERT leaves the test at
    // once, and both would otherwise still point at locals of this loop.
    handler.Target = nullptr;
    WidgetTextObserver = nullptr;
    const auto title = std::find_if(drawn.begin(), drawn.end(), [&](const WidgetTextDraw& d) { return d.Text == c.title; });
    const auto key = std::find_if(drawn.begin(), drawn.end(), [&](const WidgetTextDraw& d) { return d.Text == c.key; });
    // Both searches may come back with end(), which must not be dereferenced, so these two stop
    // the test while the EXPECT lines let it go on.
    ASSERT_NE(title, drawn.end()) << c.title;
    ASSERT_NE(key, drawn.end()) << c.key;
    EXPECT_EQ(key->Y, title->Y) << c.key;
    // Measured in the key's own size and style against the width it was drawn with; a text wider
    // than its box would wrap.
    EXPECT_LE(MeasureWidgetText(key->Text, key->Size, key->Style), key->Width)
        << c.key << " wraps in its box of " << key->Width << " pixels";
    // Inside the brackets: after the "(" and before the ")".
    const std::string before = std::string(c.title).substr(0, std::string(c.title).find('(') + 1);
    // The bracket's left edge is found by measuring the title up to and including "(". For the
    // cancel hint that is "取消(".
    EXPECT_GE(key->X, title->X + MeasureWidgetText(before, 0, 0)) << c.key;
    // The right edge is the end of the whole title less the width of ")". Both ends have to hold,
    // since a key can start in the right place and still run over the bracket.
    EXPECT_LE(key->X + MeasureWidgetText(key->Text, 0, 0),
              title->X + MeasureWidgetText(c.title, 0, 0) - MeasureWidgetText(")", 0, 0))
        << c.key;
  }
}

// ---- the prize windows ----

class PrizeWindowCases : public PrizeWindowWorld {
 protected:
  PrizeWindowCases() {
    // The windows reach the inventory through this global, which points at a member of the base
    // fixture. The destructor clears it again.
    InventoryWindow = &inventory;
    AddItem(16101, 29903, "SpringCard");
    AddItem(16102, 29904, "SummerCard");
    AddItem(16105, 29905, "Star");
    AddItem(40001, 29906, "石头");
    AddItem(44003, 29907, "灯笼");
  }
  // Frees whatever window a test left open, so that the next one starts without any. Closings that
  // were only deferred are carried out by ApplyDeferred, and FreeQueued comes after it to free
  // what they queued.
  ~PrizeWindowCases() override {
    FreeNow(BonusChooser);
    FreeNow(TreasurePrompt);
    FreeNow(TreasureBoxPicture);
    FreeNow(CardWindow);
    if (PokeGrid != nullptr) {
      // The handler holds plain pointers to the grid, so it is taken off the form list and out of
      // the modal place before reset() destroys it.
      handler.RemoveForm(PokeGrid.get());
      if (handler.ModalForm == PokeGrid.get()) handler.SetModal(false, nullptr);
      PokeGrid.reset();
    }
    if (LottoExchangeWindow != nullptr) CloseLottoExchange();
    handler.ApplyDeferred();
    FreeQueued();
    InventoryWindow = nullptr;
    WidgetPics = savedPics;
  }
  // Gives an item id a table row of its own. The row's old content is put into saved before it is
  // overwritten, and the id and index are noted in items.
  void AddItem(uint16_t id, uint16_t index, const std::string& name) {
    saved.push_back(ItemTable[index]);
    ItemTable[index].SetName(name);
    ItemTable[index].SetKind(20);
    ItemIdIndex[id] = index;
    items.emplace_back(id, index);
  }
  // page counts from 1. Each of the n items gets an entry of its own, so Carry(3, 40001, 10) fills
  // ten entries behind those already there. Nothing checks that the page has room for them.
  void Carry(int page, uint16_t id, int32_t n, uint16_t key = 1) {
    InventoryPage& p = role.Pages[page - 1];
    for (int32_t i = 0; i < n; ++i) p.Entries[p.Length++] = InventoryEntry{id, key, 0, 1, 0, 0};
    p.Count = p.Length;
  }
  // Page 3 and second key 1 match what Carry(3, ...) puts there by default, so the selection
  // refers to items really carried.
  void Select(uint16_t id, int32_t count) {
    inventory.SelectedItemId = id;
    inventory.SelectedSecondKey = 1;
    inventory.SelectedPage = 3;
    inventory.SelectedCount = count;
  }
  // Stage message 50; the first payload byte picks the event. The poke grid tests use 101 to 104.
  void Event(const std::string& payload) { stage->DispatchMessage(50, payload); }

  // Set before the constructor body runs, so it holds the source that was in place before a test
  // put in its own local one.
  WidgetPicSource* savedPics = WidgetPics;
};

// -- the box opening --

TEST_F(PrizeWindowCases, ASecondConfirmationWhileTheBoxPlaysOnlyChangesTheMode) {
  FrameNow = 100000;
  ASSERT_TRUE(OpenTreasureBox(0));
  TDov_ShowBmp* box = TreasureBoxPicture;
  FrameNow = 101500;
  OpenTreasureBox(1);
  ASSERT_EQ(TreasureBoxPicture, box) << "one window";
  EXPECT_EQ(box->BoxMode, 1);
  EXPECT_EQ(box->CreatedTick, 100000u) << "times run from creation";
  // This is 2401 ms after creation but only 901 ms after the second confirmation. The box has to
  // finish by the first clock, and the request must go out just once.
  EXPECT_TRUE(box->Step(102401));
  EXPECT_EQ(Sent(), std::vector<std::string>{War19Bytes({0x31, 0x99})});
}

TEST_F(PrizeWindowCases, TheBoxShowsItsPicturesByTime) {
  MemoryPicSource pics;
  // Four plain 16-bit colours: blue, green, red and yellow. The colour of a single pixel tells
  // which picture was drawn there.
  const uint16_t closed = 0x001F, open = 0x07E0, halfA = 0xF800, halfB = 0xFFE0;
  pics.Add("trbox01", 40, 40, std::vector<uint16_t>(40 * 40, closed));
  pics.Add("trbox02", 40, 40, std::vector<uint16_t>(40 * 40, open));
  std::vector<uint16_t> strip(332 * 139);
  // The strip is 332 pixels wide. Columns 0 to 165 get the first colour and 166 to 331 the second,
  // so each half can be told apart.
  for (int y = 0; y < 139; ++y)
    for (int x = 0; x < 332; ++x) strip[static_cast<size_t>(y * 332 + x)] = x < 166 ? halfA : halfB;
  pics.Add("m10_016", 332, 139, strip);
  WidgetPics = &pics;
  // The change comes after 1000 ms: mode 0 is still closed at 1000 and open at 1001. Modes 1 and 3
  // show the left and the right half of the strip, and mode 5 draws nothing at the sampled point,
  // which keeps the background value 1.
  const struct {
    uint8_t mode;
    uint32_t after;
    uint16_t at, beyond;  // at (340, 210) and at (340 + 170, 210)
  } cases[] = {
      {0, 1000, closed, 1}, {0, 1001, open, 1}, {2, 1001, open, 1},
      {1, 1000, halfA, 1},  {3, 1001, halfB, 1}, {5, 1001, 1, 1},
  };
  for (const auto& c : cases) {
    FrameNow = 200000;
    ASSERT_TRUE(OpenTreasureBox(c.mode));
    FrameNow = 200000 + c.after;
    Surface target(800, 600);
    target.Fill(1);
    TreasureBoxPicture->Paint(target);
    EXPECT_EQ(target.Pixel(340, 210), c.at) << int(c.mode) << " " << c.after;
    if (c.mode == 1 || c.mode == 3) {
      // One half is 166 pixels wide. If it covers x = 340 it must end before 510, so either strip
      // colour at that point would mean that more than one half was drawn.
      EXPECT_NE(target.Pixel(340 + 170, 210), halfA) << "half the strip only";
      EXPECT_NE(target.Pixel(340 + 170, 210), halfB) << "half the strip only";
    }
    // A box still open would only change its mode and keep its old creation time, so it is freed
    // before the next case.
    FreeNow(TreasureBoxPicture);
  }
}

// -- the card collection --

TEST_F(PrizeWindowCases, CardSetLinesMilestonesSearchAndSort) {
  CardSet alpha, beta;
  alpha.Id = 1;
  alpha.Name = "Alpha";
  alpha.Cards[1] = 16101;
  alpha.Cards[2] = 16102;
  beta.Id = 2;
  beta.Name = "Beta";
  beta.Cards[1] = 16105;
  // Position 4 is used with 2 and 3 left empty, so a set may have gaps. Card 16101 is in both
  // sets, which the search for its name relies on.
  beta.Cards[4] = 16101;
  WriteData("Qzcard1.dat", databuilder::WriteCardSets({alpha, beta}));
  CardMilestone m1, m2, m3;
  m1.SetsNeeded = 5;
  m1.Bonus1Attribute = 1;
  m1.Bonus1Amount = 10;
  m1.Bonus2Attribute = 6;
  m1.Bonus2Amount = 3;
  m2.SetsNeeded = 12;
  m2.Bonus1Attribute = 23;
  m2.Bonus1Amount = 1;
  m3.SetsNeeded = 100;
  m3.Bonus1Attribute = 14;
  m3.Bonus1Amount = 7;
  WriteData("Qzcard2.dat", databuilder::WriteCardMilestones({m1, m2, m3}));
  OpenCardSystem();
  ASSERT_NE(CardWindow, nullptr);
  TCard_System& w = *CardWindow;
  ASSERT_EQ(w.Sets.size(), 2u);
  ASSERT_EQ(w.Milestones.size(), 3u);

  // The name is filled up to 24 characters, here 5 + 19, and the cards owned out of those needed
  // follow.
  EXPECT_EQ(w.SetLine(0), "Alpha" + std::string(19, ' ') + "0/2");
  stage->SetCardOwned(1, true);
  EXPECT_EQ(w.SetLine(0), "Alpha" + std::string(19, ' ') + "1/2");
  stage->SetCardOwned(2, true);
  EXPECT_EQ(w.SetLine(0), "Alpha") << "complete: the name alone";
  EXPECT_EQ(w.CompletedSets(), 1);

  // The number of sets is padded to three places, so 5, 12 and 100 line up. A second bonus that
  // was never filled in is left out along with its separator.
  EXPECT_EQ(w.MilestoneLine(w.Milestones[0]), "完成  5套　最大精+10_臂力+3");
  EXPECT_EQ(w.MilestoneLine(w.Milestones[1]), "完成 12套　抗一般毒+1");
  EXPECT_EQ(w.MilestoneLine(w.Milestones[2]), "完成100套　江湖历练+7");

  const struct {
    const char* text;
    std::vector<int32_t> lines;
    const char* notice;
  } searches[] = {
      {"sUMMER", {0}, nullptr},
      {"springcard", {0, 1}, nullptr},
      {"CARD", {0, 1}, nullptr},  // two cards of Alpha: listed once
      {"star", {1}, nullptr},
      {"zzz", {0, 1}, "找不到需要zzz的套组"},
  };
  for (const auto& c : searches) {
    w.SearchEditor->SetText(c.text);
    w.SearchClick();
    EXPECT_EQ(w.LineToSet, c.lines) << c.text;
    const auto notices = Notices();
    if (c.notice != nullptr) {
      EXPECT_EQ(notices, std::vector<std::string>{c.notice});
    } else {
      EXPECT_TRUE(notices.empty()) << c.text;
    }
  }
  w.SearchEditor->SetText("");
  // The list is cut to one set beforehand. Had the empty search counted as a search that fits
  // everything, both sets would be back.
  w.LineToSet = {1};
  w.SearchClick();
  EXPECT_EQ(w.LineToSet, std::vector<int32_t>{1}) << "an empty search does nothing";

  // Owned cards: the first 300 entries of the third page, sorted by id,
  // highest first, empties last.
  Carry(3, 16101, 1);
  Carry(3, 16105, 1);
  Carry(3, 40001, 1);
  Carry(3, 16102, 1);
  Carry(3, 40001, 296);
  // 1 + 1 + 1 + 1 + 296 entries fill places 0 to 299, so this card lands on place 300, the first
  // one not looked at. That is why 16105 is expected only once.
  Carry(3, 16105, 1);  // entry 300
  w.RefillOwned();
  w.SortClick();
  std::vector<uint16_t> ids;
  // Empty places are turned into 0 and taken out, which leaves the order of the cards. The 297
  // stones on the page must not appear, since no set asks for them.
  for (const TCard_ItemImage* img : w.OwnedOrder) ids.push_back(img != nullptr ? img->ItemId : 0);
  ids.erase(std::remove(ids.begin(), ids.end(), 0), ids.end());
  EXPECT_EQ(ids, (std::vector<uint16_t>{16105, 16102, 16101}));
  for (size_t i = 1; i < w.OwnedOrder.size(); ++i) {
    if (w.OwnedOrder[i - 1] != nullptr && w.OwnedOrder[i] != nullptr) {
      EXPECT_GE(w.OwnedOrder[i - 1]->ItemId, w.OwnedOrder[i]->ItemId) << i;
    }
  }
}

TEST_F(PrizeWindowCases, CardClaimsCountBySetIdAndFieldsThatAreNoNumberReadZero) {
  // Set id 5 at position 0: the window counts position 1 of it as card 1,
  // the claim as card (5 - 1) x 16 + 1 = 65.
  CardSet five;
  five.Id = 5;
  five.Name = "Five";
  five.Cards[1] = 16101;
  WriteData("Qzcard1.dat", databuilder::WriteCardSets({five}));
  OpenCardSystem();
  ASSERT_NE(CardWindow, nullptr);
  TCard_System& w = *CardWindow;
  // Card 1 satisfies the window, which goes by the set's position, but not the claim, which goes
  // by its id. The set therefore looks complete and the claim is still refused without a request.
  stage->SetCardOwned(1, true);
  EXPECT_TRUE(w.IsComplete(0));
  w.ClaimClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"套卡尚未搜集完成"});
  EXPECT_TRUE(Sent().empty());
  stage->SetCardOwned(65, true);
  w.ClaimClick();
  // The request names the set by its id 5, not by its position 0.
  EXPECT_EQ(Sent(), std::vector<std::string>{War19Bytes({0x0C, 0x04, 0x05, 0x00})});
  // The set browser page clears the search text.
  w.SearchEditor->SetText("abc");
  w.ShowPage(2);
  EXPECT_EQ(w.SearchEditor->Text, "");
  EXPECT_EQ(w.LineToSet, std::vector<int32_t>{0});

  std::vector<uint8_t> bytes = databuilder::WriteCardSets({five});
  const size_t id = 4;  // the first record's id field
  // The field is a length byte followed by its characters. It is overwritten in place, so the size
  // of the file and the fields behind it stay as they were. The card read at the end shows that
  // the parser did not lose its place.
  bytes[id] = 3;
  bytes[id + 1] = 'a';
  bytes[id + 2] = 'b';
  bytes[id + 3] = 'c';
  std::string error;
  const auto sets = ParseCardSets(bytes, error);
  ASSERT_EQ(sets.size(), 1u) << error;
  EXPECT_EQ(sets[0].Id, 0);
  EXPECT_EQ(sets[0].Cards[1], 16101);
}

// Follows one chooser through both questions: cancelling the name asks whether to give up, and
// refusing that asks for the name again. Refusing to confirm a name does the same. Only OK on a
// confirmation ends it, with a request or without one.
TEST_F(PrizeWindowCases, TheReferrerNamePromptAsksAgainOnEveryCancel) {
  TMir_Bonus::AskReferral(21);
  ASSERT_NE(BonusChooser, nullptr);
  EXPECT_EQ(prompt.Prompt, "请输入介绍人游戏中「名称」");
  prompt.CancelClick();
  EXPECT_EQ(confirm.Question, "确定放弃推荐「介绍人」？");
  // The text is cleared before the click, so finding it there again proves that the prompt was
  // really opened a second time.
  prompt.Prompt.clear();
  confirm.CancelClick();
  EXPECT_EQ(prompt.Prompt, "请输入介绍人游戏中「名称」") << "asked again";
  Answer("Bob");
  EXPECT_EQ(confirm.Question, "确定推荐「Bob」？");
  prompt.Prompt.clear();
  confirm.CancelClick();
  EXPECT_EQ(prompt.Prompt, "请输入介绍人游戏中「名称」") << "asked again";
  // The name has 19 letters and only the first 16 are sent.
  Answer("ABCDEFGHIJKLMNOPQRS");
  confirm.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{War19Bytes({0x31, 0x3C}) + "ABCDEFGHIJKLMNOP"});
  // The chooser is not gone as soon as it closes: the global becomes null only when the deferred
  // work is carried out.
  handler.ApplyDeferred();
  EXPECT_EQ(BonusChooser, nullptr);
  // Giving up closes without a request.
  TMir_Bonus::AskReferral(21);
  prompt.CancelClick();
  confirm.OkClick();
  EXPECT_TRUE(Sent().empty());
  handler.ApplyDeferred();
  EXPECT_EQ(BonusChooser, nullptr);
}

// -- the quick-action chooser --

TEST_F(PrizeWindowCases, ChooserLinesAndTheReferralMenu) {
  // The points lie on and next to the edges of the lines, and 0 means no option. In mode 1 x = 50
  // hits and 49 misses; in mode 4 x = 250 hits and 251 misses. Mode 1 also has a gap between its
  // lines at y = 67.
  const struct {
    int32_t mode, rx, ry, option;
  } hits[] = {
      {1, 50, 50, 1},  {1, 146, 96, 2},  {1, 49, 50, 0},  {1, 50, 67, 0},  {2, 14, 140, 3},
      {2, 143, 20, 0}, {4, 25, 25, 1},   {4, 250, 116, 4}, {4, 251, 25, 0}, {5, 30, 80, 1},
      {5, 250, 216, 4}, {6, 30, 217, 0},
  };
  for (const auto& c : hits) {
    ASSERT_TRUE(OpenBonusChooser(c.mode, std::string()));
    EXPECT_EQ(BonusChooser->OptionAt(c.rx, c.ry), c.option) << c.mode << " " << c.rx << "," << c.ry;
    FreeNow(BonusChooser);
  }
  // Mode 3 splits the code and the phrase.
  ASSERT_TRUE(OpenBonusChooser(3, "ABCDEFGHIJ" + std::string("pass-phrase-of-20-ch")));
  // The text is cut by length, without a separator: the first 10 characters are the code and the
  // remaining 20 the phrase.
  EXPECT_EQ(BonusChooser->Code, "ABCDEFGHIJ");
  EXPECT_EQ(BonusChooser->Phrase, "pass-phrase-of-20-ch");
  EXPECT_FALSE(OpenBonusChooser(1, std::string())) << "one chooser at a time";
  FreeNow(BonusChooser);
  // Mode 1: the referral form is over; the rebate opens mode 2.
  ASSERT_TRUE(OpenBonusChooser(1, std::string()));
  BonusChooser->ChooseOption(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"活动已结束"});
  handler.ApplyDeferred();
  EXPECT_EQ(BonusChooser, nullptr);
  FreeQueued();
  ASSERT_TRUE(OpenBonusChooser(1, std::string()));
  // The rebate closes this chooser and opens another in mode 2. Only one may be open at a time, so
  // the deferred close has to run before the new one is looked at.
  BonusChooser->ChooseOption(2);
  handler.ApplyDeferred();
  FreeQueued();
  ASSERT_NE(BonusChooser, nullptr);
  EXPECT_EQ(BonusChooser->Mode, 2);
  BonusChooser->ChooseOption(1);
  EXPECT_EQ(confirm.Question, "你已确定选择兑换 A 选项");
  confirm.CancelClick();
  EXPECT_TRUE(Sent().empty());
  handler.ApplyDeferred();
  EXPECT_EQ(BonusChooser, nullptr) << "either answer closes";
}

// Unlike the rebate in mode 2, cancelling here keeps the chooser open and modal, so the same
// option can be chosen again. Only OK sends the request and closes it.
TEST_F(PrizeWindowCases, PackagesAskAndSendTheirBytes) {
  const struct {
    int32_t mode;
    std::string sent;
  } cases[] = {{5, War19Bytes({0x98, 100, 5})}, {7, War19Bytes({0x98, 102, 7})}};
  for (const auto& c : cases) {
    ASSERT_TRUE(OpenBonusChooser(c.mode, std::string()));
    BonusChooser->ChooseOption(1);
    // rfind with position 0 can match only at the very start, so this checks how the question
    // begins and leaves the package's name open.
    EXPECT_EQ(confirm.Question.rfind("确定要换『", 0), 0u) << confirm.Question;
    confirm.CancelClick();
    EXPECT_TRUE(Sent().empty());
    ASSERT_NE(BonusChooser, nullptr);
    EXPECT_EQ(handler.ModalForm, BonusChooser) << "cancel makes the chooser modal again";
    BonusChooser->ChooseOption(1);
    confirm.OkClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{c.sent}) << c.mode;
    handler.ApplyDeferred();
    EXPECT_EQ(BonusChooser, nullptr);
    FreeQueued();
  }
}

TEST_F(PrizeWindowCases, DiscardAndRecycleRefusals) {
  Carry(3, 40001, 10);
  Carry(3, 44003, 10);
  struct Case {
    const char* name;
    uint16_t item;
    int32_t option;
    int32_t map;
    uint8_t contest, tradeClass;
    const char* notice;  // nullptr: the count prompt opens
    bool stays;
    const char* prompt;
  };
  // Contest and trade class refuse with a notice and close the chooser. Map 1802 does nothing and
  // leaves it open. On map 9122 the lantern's discard option asks about recycling instead.
  const Case cases[] = {
      {"contest", 40001, 2, 100, 1, 0, "比赛中无法丢弃物品", false, nullptr},
      {"class 4", 40001, 2, 100, 0, 4, "此物品无法丢弃", false, nullptr},
      {"class 9", 40001, 3, 100, 0, 9, "此物品无法丢弃", false, nullptr},
      {"map 1802", 40001, 2, 1802, 0, 0, nullptr, true, nullptr},
      {"discard", 40001, 2, 100, 0, 0, nullptr, false, "请输入要丢弃「石头」物品的数量(1..10)"},
      {"recycle", 40001, 3, 100, 0, 0, nullptr, false, "请输入要系统回收「石头」物品的数量(1..10)"},
      {"lantern map", 44003, 2, 9122, 0, 0, nullptr, false, "请输入要系统回收「灯笼」物品的数量(1..10)"},
  };
  for (const Case& c : cases) {
    men.OwnCharacter().MapNumber = c.map;
    stage->ContestFlag = c.contest;
    ItemTable[ItemIdIndex[c.item]].SetTradeClass(c.tradeClass);
    Select(c.item, 10);
    prompt.Prompt.clear();
    const std::string name = c.item == 40001 ? "石头" : "灯笼";
    // "#@#" separates the item's name from the range shown in the count prompt.
    ASSERT_TRUE(OpenBonusChooser(4, name + "#@#(1..10)")) << c.name;
    BonusChooser->ChooseOption(c.option);
    const auto notices = Notices();
    if (c.notice != nullptr) {
      EXPECT_EQ(notices, std::vector<std::string>{c.notice}) << c.name;
    } else {
      EXPECT_TRUE(notices.empty()) << c.name;
    }
    if (c.prompt != nullptr) {
      EXPECT_EQ(prompt.Prompt, c.prompt) << c.name;
      // Cancelling the count closes the chooser too, which is why the cases with a prompt expect
      // it to be gone.
      prompt.CancelClick();
    }
    EXPECT_TRUE(Sent().empty()) << c.name;
    handler.ApplyDeferred();
    EXPECT_EQ(BonusChooser != nullptr, c.stays) << c.name;
    FreeNow(BonusChooser);
    FreeQueued();
  }
  // The last case leaves the player on the lantern map, so flag, map and trade class are put back
  // before the drop lock is tried alone.
  stage->ContestFlag = 0;
  men.OwnCharacter().MapNumber = 100;
  ItemTable[ItemIdIndex[40001]].SetTradeClass(0);
  // The drop lock: the count is taken but nothing happens; a count of 0
  // closes without a request.
  stage->DropLock = 1;
  Select(40001, 10);
  ASSERT_TRUE(OpenBonusChooser(4, "石头#@#(1..10)"));
  BonusChooser->ChooseOption(2);
  Answer("3");
  EXPECT_TRUE(Sent().empty());
  EXPECT_NE(BonusChooser, nullptr) << "the drop lock leaves the chooser";
  // The locked chooser is still open and would block the next one, so it is freed by hand.
  FreeNow(BonusChooser);
  stage->DropLock = 0;
  ASSERT_TRUE(OpenBonusChooser(4, "石头#@#(1..10)"));
  BonusChooser->ChooseOption(2);
  Answer("0");
  EXPECT_TRUE(Sent().empty());
  handler.ApplyDeferred();
  EXPECT_EQ(BonusChooser, nullptr);
}

// -- the treasure prompt --

TEST_F(PrizeWindowCases, TreasurePromptAsksNearbyAndNoOnlyCloses) {
  men.OwnCharacter().MapNumber = 9812;
  men.OwnCharacter().X = 500;
  men.OwnCharacter().Y = 600;
  // The payload is map, x and y, two bytes each. The player at (500, 600) is 200 away from (300,
  // 800) in both directions. Map 9812 is shown as sea area 12.
  OpenTreasurePrompt(War19Le(9812, 2) + War19Le(300, 2) + War19Le(800, 2), 0);
  ASSERT_NE(TreasurePrompt, nullptr);
  EXPECT_TRUE(TreasurePrompt->CanDig) << "200 pixels below and left";
  EXPECT_EQ(TreasurePrompt->Text, "宝藏深藏于「第12海域」，座标：(300_800) ，你现在要挖宝吗？");
  EXPECT_EQ(TreasurePrompt->MapNumber, 12);
  // Map 9806 would give a different number, so the 12 that remains shows that the second call left
  // the open prompt as it was.
  OpenTreasurePrompt(War19Le(9806, 2) + War19Le(1, 2) + War19Le(1, 2), 0);
  EXPECT_EQ(TreasurePrompt->MapNumber, 12) << "one prompt at a time";
  TreasurePrompt->Close();
  handler.ApplyDeferred();
  EXPECT_EQ(TreasurePrompt, nullptr);
  EXPECT_TRUE(Sent().empty());
}

// -- the poke grid --

TEST_F(PrizeWindowCases, PokeGridResultsStatesAndCells) {
  // Event 101 opens the grid for game 99. The 100 zero bytes are the 10 x 10 cells, all still
  // closed.
  Event(War19Bytes({101}) + War19Le(7, 2) + War19Le(99, 4) + std::string(100, '\0'));
  ASSERT_NE(PokeGrid, nullptr);
  TDov_HappyPoke& w = *PokeGrid;
  const struct {
    uint8_t result;
    std::vector<std::string> notices;
    bool opens;
  } results[] = {{2, {"铭谢惠顾.."}, true}, {3, {"安慰奖.."}, true}, {5, {"点数不足"}, false}, {9, {}, false}};
  // Each result goes to a new column in row 4, so a cell opened by an earlier result cannot hide
  // one that stayed closed.
  uint8_t col = 1;
  for (const auto& c : results) {
    // Input is switched off first, so the 1 expected afterwards must come from the result,
    // including one that opens nothing or has no notice.
    w.Enabled = 0;
    Event(War19Bytes({103}) + War19Le(0, 2) + War19Le(99, 4) + War19Bytes({col, 4, c.result}) + War19Le(0, 2) + War19Bytes({0}));
    EXPECT_EQ(Notices(), c.notices) << int(c.result);
    EXPECT_EQ(w.Cells[col - 1][3], c.opens ? 1 : 0) << int(c.result);
    EXPECT_EQ(w.Enabled, 1);
    ++col;
  }
  // A state for another game changes nothing.
  Event(War19Bytes({102}) + War19Le(0, 2) + War19Le(98, 4) + War19Bytes({9, 9, 1, 2, 3}));
  EXPECT_EQ(w.Cells[8][8], 0);
  // Had the other game's state been taken, the counter would read 3, the last byte of that
  // message.
  EXPECT_EQ(w.CounterA, 5);
  // A state with no cell only sets the counters.
  Event(War19Bytes({102}) + War19Le(0, 2) + War19Le(99, 4) + War19Bytes({0, 0, 1, 2, 3}));
  EXPECT_EQ(w.CounterC, 1);
  EXPECT_EQ(w.CounterB, 2);
  EXPECT_EQ(w.CounterA, 3);
  // Cell edges.
  const struct {
    // The first cell covers x 140 to 194 and y 96 to 134, both ends included. 195 and 135 fall
    // into the gaps between cells, and 139 and 795 lie outside the grid.
    int32_t x, y;
    bool hit;
    uint8_t column, row;
  } cells[] = {{140, 96, true, 1, 1},  {194, 134, true, 1, 1}, {195, 100, false, 0, 0}, {139, 100, false, 0, 0},
               {760, 470, true, 10, 10}, {150, 135, false, 0, 0}, {795, 100, false, 0, 0}};
  for (const auto& c : cells) {
    uint8_t cc = 0, rr = 0;
    EXPECT_EQ(TDov_HappyPoke::CellAt(c.x, c.y, cc, rr), c.hit) << c.x << "," << c.y;
    if (c.hit) {
      EXPECT_EQ(cc, c.column);
      EXPECT_EQ(rr, c.row);
    }
  }
  // The server's close.
  Event(War19Bytes({104}));
  // The grid has been destroyed by now, so w must not be used from here on.
  EXPECT_EQ(PokeGrid, nullptr);
  EXPECT_EQ(Sent(), std::vector<std::string>{War19Bytes({0x31, 0x47})});
}

// -- the lotto exchange --

TEST_F(PrizeWindowCases, LottoExchangeLinesOutsideAGradeSelectNothingAndShortListsDoNotScroll) {
  stage->DispatchMessage(151, War19Bytes({42}) + War19Le(1, 4) + War19Le(2, 4) + War19Le(3, 4) + War19Le(4, 4));
  ASSERT_NE(LottoExchangeWindow, nullptr);
  TDov_Lotto2& x = *LottoExchangeWindow;
  EXPECT_EQ(x.Grades[0].Visible, 3);
  EXPECT_EQ(x.Grades[3].Visible, 2);
  // Lines count from 0, so 2 would be the third line of a grade that has only two. The click must
  // not reach into another grade either, so all of them are checked.
  x.LineClick(3, 2);  // grade 4 has two options
  for (const auto& g : x.Grades)
    for (uint8_t sel : g.Selected) EXPECT_EQ(sel, 0);
  EXPECT_TRUE(Notices().empty());
  // Three lines are fewer than would need scrolling, so the top line stays at 0 in both
  // directions.
  x.ScrollClick(0, 1);
  EXPECT_EQ(x.Grades[0].Top, 0);
  x.ScrollClick(0, -1);
  EXPECT_EQ(x.Grades[0].Top, 0);
  const auto last = x.Grades[3].Lines.back();
  EXPECT_EQ(last.substr(last.size() - 2), "X4");
}

// -- the digits-only editor --

TEST_F(PrizeWindowCases, TheNumberEditorTellsTheSupplyWindowWhichFieldItLeaves) {
  OpenSupplyWindow(1, std::string());
  ASSERT_NE(SupplyWindow, nullptr);
  TMir_SeaSupply& s = *SupplyWindow;
  ASSERT_NE(s.Editors[2], nullptr);
  ASSERT_NE(s.Editors[5], nullptr);
  // The field starts empty, so the 0 that appears later can only come from leaving it. Pressing it
  // twice first shows that staying in the same field is not leaving it.
  s.Editors[2]->SetText("");
  s.Editors[2]->MouseDown(0, s.Editors[2]->Left + 2, s.Editors[2]->Top + 2);
  EXPECT_EQ(s.LastEditedRow, 2);
  EXPECT_EQ(s.Editors[2]->Text, "") << "the same field is not corrected";
  s.Editors[2]->MouseDown(0, s.Editors[2]->Left + 2, s.Editors[2]->Top + 2);
  EXPECT_EQ(s.Editors[2]->Text, "");
  s.Editors[5]->MouseDown(0, s.Editors[5]->Left + 2, s.Editors[5]->Top + 2);
  EXPECT_EQ(s.LastEditedRow, 5);
  EXPECT_EQ(s.Editors[2]->Text, "0") << "the field left gets 0";
  // Closed and carried out here, so that the editor below works on its own with no window to
  // report to.
  TMir_SeaSupply::Close();
  handler.ApplyDeferred();
  // Without the supply window a press changes nothing.
  TMir_Editor e;
  e.CharInput('7');
  EXPECT_NO_THROW(e.MouseDown(0, 1, 1));
  EXPECT_EQ(e.Value, 7);
  // Setting the text is followed by UpdateValue, which works out the number anew. The 7 typed
  // before must not survive a text of only spaces.
  e.SetText("  ");
  e.UpdateValue();
  EXPECT_EQ(e.Value, 0) << "blank text";
}

}  // namespace
