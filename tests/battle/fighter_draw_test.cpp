// The fighters on the battle screen, read from the recorded drawing calls:
// tints and actions, persons, NPCs and giants with their marks, the attack
// animations and counters of the frame tick, the labels, bars and numbers
// over the fighters, and the number drawer.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/bx_draw_layers.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_pictures.h"
#include "battle_fixture.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "scene_map.h"
#include "chars/gk_man.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "pictures.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "res/npc_table.h"
#include "features/events/vexa_war.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_noteform.h"

namespace {

// Takes the place of the battle draw sink for as long as it lives and turns each drawing call into
// a record. A test runs drawing code, then reads the records back in drawing order through Of and
// Texts, usually after clearing Calls so that an earlier draw does not count.
class RecordingSink : public BattleDrawSink {
 public:
  // One flat record for all kinds of calls, so some fields change meaning: a gauge keeps its
  // maximum in Row and its value in Column, a roster picture its picture number in Id. The
  // overrides fill it by position, so moving a field would silently shift values wherever the
  // types still fit.
  struct Call {
    std::string What;  // "figure", "sprite", "picture", "text", "gauge"
    std::string Name;  // picture name or text
    int32_t X = 0, Y = 0;
    int32_t Id = 0;  // figure code, sprite id, gauge kind
    int32_t Row = 0, Column = 0;
    int32_t Tint = 0;  // tint or picture mode
    int32_t Action = 0, Frame = 0, Shadow = 0, Level = 0;
    int32_t Colour = 0;
    std::array<uint16_t, 3> Worn{};
  };
  std::vector<Call> Calls;
  // The sink pointer is global and the earlier one is not saved: the destructor sets null, not the
  // previous sink. Two recorders alive at once would therefore cut each other off.
  RecordingSink() { SetBattleDrawSink(this); }
  ~RecordingSink() override { SetBattleDrawSink(nullptr); }

  void Figure(int32_t x, int32_t y, int32_t shadow, int32_t tint, std::array<uint16_t, 3> worn, int32_t frame,
              int32_t, int32_t action, int32_t figure) override {
    Call c{"figure", "", x, y, figure, 0, 0, tint, action, frame, shadow};
    c.Worn = worn;
    Calls.push_back(c);
  }
  void Sprite(bool small, int32_t x, int32_t y, int32_t shadow, int32_t tint, int32_t frame, int32_t, int32_t action,
              int32_t id) override {
    // The size flag only picks the record's name, so Of("sprite") does not find small sprites; a
    // test that wants those has to ask for "small".
    Calls.push_back({small ? "small" : "sprite", "", x, y, id, 0, 0, tint, action, frame, shadow});
  }
  void Picture(TMyImage*, std::string_view name, int32_t row, int32_t column, int32_t, int32_t, int32_t, int32_t,
               int32_t x, int32_t y, int32_t mode, int32_t level) override {
    Call c{"picture", std::string(name), x, y, 0, row, column, mode};
    // Set after the braces because Action, Frame and Shadow lie between Tint and Level in the
    // record; the list stops at the mode.
    c.Level = level;
    Calls.push_back(c);
  }
  void Text(int32_t kind, int32_t x, int32_t y, std::string_view text, int32_t colour, int32_t) override {
    Call c{"text", std::string(text), x, y, kind};
    c.Colour = colour;
    Calls.push_back(c);
  }
  // Unlike the other overrides this one also forwards to the base class, so a test can check these
  // pictures both as records and as pixels of the frame. Figures, sprites, pictures, texts and
  // gauges leave the frame untouched while the recorder is installed.
  void RosterPicture(Tgk_ManManager::SharedPic picture, int32_t row, int32_t w, int32_t h, int32_t x,
                     int32_t y) override {
    Call c{"roster", "", x, y, static_cast<int32_t>(picture), row};
    Calls.push_back(c);
    BattleDrawSink::RosterPicture(picture, row, w, h, x, y);  // still drawn into the frame
  }
  void Gauge(int32_t maximum, int32_t kind, int32_t x, int32_t y, int32_t value) override {
    Call c{"gauge", "", x, y, kind, maximum, value};
    Calls.push_back(c);
  }

  // An empty name matches every record of the kind. The result holds copies, so it stays usable
  // after Calls.clear() or another draw.
  std::vector<Call> Of(const std::string& what, const std::string& name = "") const {
    std::vector<Call> out;
    for (const Call& c : Calls)
      if (c.What == what && (name.empty() || c.Name == name)) out.push_back(c);
    return out;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const Call& c : Calls)
      if (c.What == "text") out.push_back(c.Name);
    return out;
  }
};

// Base of the tests below: a recorder that lives as long as the test, one known NPC record,
// recognisable status and sect names, and an animation hook the test steers. These replace entries
// of global tables, so the constructor saves what it overwrites and the destructor puts it back.
class FighterDrawTest : public BattleTest {
 protected:
  FighterDrawTest() {
    // Saved before the lines below overwrite them. Number 9001 is then led to table entry 1 with
    // figure 1201, which is the sprite id the NPC tests expect to see drawn.
    savedNpc_ = NpcTable[1];
    savedIndex_ = NpcIdIndex[9001];
    NpcTable[1].SetId(9001);
    NpcTable[1].SetFigure(1201);
    NpcIdIndex[9001] = 1;
    savedConditions_ = ConditionNames;
    savedSects_ = SectNames;
    // Each name carries its index, so a test can tell which status a label came from: entry 6
    // becomes 状态6. Entry 0 keeps its old text.
    for (size_t i = 1; i < ConditionNames.size(); ++i) ConditionNames[i] = "状态" + std::to_string(i);
    for (size_t i = 0; i < SectNames.size(); ++i) SectNames[i] = "门派" + std::to_string(i);
    // Answers in place of a real attack animation: it notes the move and the caller's key and
    // returns flightEnds, where true means the animation is over. It captures this, so the
    // destructor has to clear it, or a later call would reach a fixture that is gone.
    AttackFlights.Play = [this](int32_t move, int32_t key, int32_t, int32_t, int32_t, int32_t) {
      flights.push_back({move, key});
      return flightEnds;
    };
  }
  ~FighterDrawTest() override {
    NpcTable[1] = savedNpc_;
    NpcIdIndex[9001] = savedIndex_;
    ConditionNames = savedConditions_;
    SectNames = savedSects_;
    AttackFlights.Play = nullptr;
  }
  // A fight of the kind with an 8 x 8 grid on screen; the own fighter at
  // (200, 150) of the field.
  TBX_Fight& Field(uint8_t kind, int32_t number = 1000) {
    TBX_Fight& f = Start(kind, number);
    // GridExtent is the highest index, not the count, so 7 gives rows and columns 0 to 7 and the
    // loops run up to and including it.
    f.GridExtent = 7;
    for (int32_t r = 0; r <= 7; ++r)
      for (int32_t c = 0; c <= 7; ++c) {
        // Lays the cells out as a diamond: a column step goes 48 right and 16 down, a row step 48
        // left and 16 down. Cell (2, 3) gets X = 300 + 144 - 96 = 348 and Y = 100 + 48 + 32 = 180.
        f.Cell(r, c).FieldX = 300 + 48 * c - 48 * r;
        f.Cell(r, c).FieldY = 100 + 16 * c + 16 * r;
      }
    f.FighterLimit = 10;
    f.Own().PosX = 200;
    f.Own().PosY = 150;
    f.Own().Figure = 3;
    return f;
  }
  // Draws draw-table entry k as the draw list's entry 0.
  void DrawEntry(TBX_Fight& f, int32_t k) {
    // Rebuilt on every call because tests change fighters or add new ones between draws. The list
    // is then reset to a single default entry, so nothing of an earlier draw is left in it.
    f.RebuildFighterIndex();
    f.DrawList.assign(1, TBX_Fight::DrawEntry{});
    f.DrawList[0].Id = k;
    DrawFighterEntry(screen, f, 0);
  }
  // People come first in the draw table and NPCs follow, so the number depends on how many people
  // there are. Take it after the persons of a test are placed; with the own fighter alone, NPC
  // slot 0 is entry 1.
  int32_t NpcEntry(const TBX_Fight& f, int32_t slot) const { return f.PeopleHighWater + slot; }

  RecordingSink sink;
  std::vector<std::pair<int32_t, int32_t>> flights;
  bool flightEnds = true;
  NpcRecord savedNpc_;
  TextTable<28> savedConditions_;
  TextTable<32> savedSects_;
  uint16_t savedIndex_ = 0;
};

// ---- what runs while the own fighter is drawn ------------------------------------------

TEST_F(FighterDrawTest, ThePillsAndTheSpecialItemCountRunOnlyWhileTheOwnFighterIsDrawn) {
  TBX_Fight& f = Field(3);
  f.SpecialItemCount = 1;
  role.KillPillTimer.StartMonotonic(1);
  // The time has run out before the first logic step, so the checks after the two steps show that
  // a step alone does not end the pill.
  clock.Advance(3000);
  auto pillEnded = [this] {
    for (const NoticeEntry& n : log.Notices)
      if (n.Text == "「杀气不减丹」药效已过") return true;
    return false;
  };
  // Logic steps alone: nothing ends, nothing counts.
  f.LogicStep();
  f.LogicStep();
  EXPECT_EQ(f.SpecialItemCount, 1);
  EXPECT_FALSE(pillEnded());
  EXPECT_NE(role.KillPillTimer.Running, 0);
  // Each drawn frame of the own fighter counts once and ends the pill.
  DrawEntry(f, 0);
  EXPECT_EQ(f.SpecialItemCount, 2);
  EXPECT_TRUE(pillEnded());
  EXPECT_EQ(role.KillPillTimer.Running, 0);
  for (int i = 0; i < 10; ++i) DrawEntry(f, 0);
  // The first draw took the count from 1 to 2. Ten more would make 12 if it went on freely, so a
  // result of 8 shows that the counting stops there.
  EXPECT_EQ(f.SpecialItemCount, 8);
}

// ---- tints, actions, colours ---------------------------------------------------------

TEST_F(FighterDrawTest, TintsFollowTheStatusOrderAndTheirOverrides) {
  TBX_Fight& f = Field(3);
  Human& n = Npc(0, 50003, 2);
  Human& g = Npc(1, 38179, 1);
  // Makes the own fighter, slot 0, the guardian's master. The guardian case below sets a status on
  // the master alone and expects the tint on the guardian's entry.
  g.MasterSlot = 0;
  struct Case {
    const char* name;
    std::function<void()> set;
    int32_t entry, variant, tint;
  };
  // Entry 0 is the own fighter, the only person here, so NPC slots 0 and 1 are entries 1 and 2.
  const int32_t ne = 1, ge = 2;
  const std::vector<Case> cases = {
      {"statuses 5 and 11: 5 comes first", [&] { f.Own().StatusValues[5] = f.Own().StatusValues[11] = 1; }, 0, 0, 2},
      {"status 21 before all", [&] { f.Own().StatusValues[21] = 3; }, 0, 0, 28},
      {"nothing set", [] {}, 0, 0, 0},
      {"action result 8", [&] { f.Own().ActionResult = 8; }, 0, 0, 10},
      {"area hit", [&] { f.Own().AreaHit = 1; }, 0, 0, 8},
      {"giant 50003 on the hovered cell, variant 0", [&] { n.OnHoverCell = 1; }, ne, 0, 0},
      {"giant 50003 on the hovered cell, variant 2 needs a master", [&] { n.OnHoverCell = 1; }, ne, 2, 8},
      {"variant 1 only knows hover and area", [&] { f.Own().StatusValues[5] = 1; f.Own().OnHoverCell = 1; }, 0, 1, 8},
      {"a guardian reads its master's statuses", [&] { f.Own().StatusValues[7] = 1; }, ge, 2, 3},
      {"kind 19 flag 16 overrides", [&] { f.BattleKind = 19; f.Own().StatusValues[5] = 1; f.Own().StatusFlags[16] = 1; }, 0, 0, 5},
      {"NPC 60399 with little life", [&] { n.Number = 60399; n.Life = 500; }, ne, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fight and only set values, so whatever an earlier case left on the three
    // fighters is wiped first. Otherwise a status with higher priority would decide the tint of a
    // later case.
    for (Human* h : {&f.Own(), &n, &g}) {
      std::fill(std::begin(h->StatusValues), std::end(h->StatusValues), 0);
      std::fill(std::begin(h->StatusFlags), std::end(h->StatusFlags), 0);
      h->ActionResult = h->AreaHit = h->OnHoverCell = 0;
    }
    // Two cases change the NPC's number or the battle kind, so both go back to their start values.
    // Life is not reset: a case added after the last one would start with 500.
    n.Number = 50003;
    f.BattleKind = 3;
    c.set();
    f.RebuildFighterIndex();
    EXPECT_EQ(FighterTint(f, c.variant, c.entry), c.tint);
  }
}

TEST_F(FighterDrawTest, ActionsAndColoursOfTheBattleKinds) {
  TBX_Fight& f = Field(3);
  f.Own().ActionCode = 4;
  f.RebuildFighterIndex();
  EXPECT_EQ(FighterAction(f, 3, 0), 3);
  // The same fighter with action code 4, asked for other actions: kind 3 returns the action it was
  // given, 3 for 3, while kind 19 turns 7 into 3.
  f.BattleKind = 19;
  EXPECT_EQ(FighterAction(f, 7, 0), 3);
  f.BattleKind = 5;
  // With a siege role in kind 5 the actions are exchanged: 2 becomes 3 and 7 becomes 1. An action
  // result of 8, set further down, makes 3 come out as 1 as well.
  f.Own().SiegeRole = 1;
  f.RebuildFighterIndex();
  EXPECT_EQ(FighterAction(f, 2, 0), 3);
  EXPECT_EQ(FighterAction(f, 7, 0), 1);
  f.Own().ActionResult = 8;
  f.RebuildFighterIndex();
  EXPECT_EQ(FighterAction(f, 3, 0), 1);

  f.BattleKind = 3;
  EXPECT_EQ(CampColour(f, 3), 0x001F);
  // A camp's colour depends on whether it is the own one: camp 3 changes from 0x001F to 0x07FF
  // once the own fighter joins it, and camp 1 is then drawn as a foreign camp.
  f.Own().Camp = 3;
  EXPECT_EQ(CampColour(f, 3), 0x07FF);
  EXPECT_EQ(CampColour(f, 1), 0xFFE0);
  f.BattleKind = 5;
  // In kind 5 the colour also follows the blink counter, so the same camp gives 0xF800 at 1 and
  // 0xFC00 at 2.
  f.BlinkCounter = 1;
  EXPECT_EQ(CampColour(f, 2), 0xF800);
  f.BlinkCounter = 2;
  EXPECT_EQ(CampColour(f, 2), 0xFC00);
  EXPECT_EQ(BlinkColour(f), 0xFFE0);
  EXPECT_STREQ(BoolText(true), "True");
}

// ---- drawing the fighters ----------------------------------------------------------------

TEST_F(FighterDrawTest, APersonIsItsFigureWithTheWornPartsAndAJumpHasShadowLiftAndText) {
  TBX_Fight& f = Field(3);
  roster.OwnCharacter().SetWornItem(1, 101, 0, 0);
  Human& own = f.Own();
  own.Direction = 2;
  own.AnimFrame = 4;
  DrawEntry(f, 0);
  auto figures = sink.Of("figure");
  ASSERT_EQ(figures.size(), 1u);
  // Field position plus the fixed offset (130, 100): the own fighter at (200, 150) is drawn at
  // (330, 250). Many expected values in the tests below start from this point.
  EXPECT_EQ(figures[0].X, 200 + 130);
  EXPECT_EQ(figures[0].Y, 150 + 100);
  EXPECT_EQ(figures[0].Id, 3);
  EXPECT_EQ(figures[0].Action, 7);  // standing
  EXPECT_EQ(figures[0].Frame, 4);
  bool known = false;
  // The expected parts come from the game's own function, so this checks that the drawing hands
  // them on unchanged, not which parts item 101 gives.
  EXPECT_EQ(figures[0].Worn, FighterParts(own, known));
  EXPECT_TRUE(known);

  sink.Calls.clear();
  own.Jumping = 1;
  own.JumpHeight = 40;
  own.ActionCode = 1;
  DrawEntry(f, 0);
  figures = sink.Of("figure");
  // The shadow comes first so that the body is drawn over it. It stays near the ground at 250 + 10
  // = 260, while the body rises by the jump height to 210.
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0].Shadow, 1);
  EXPECT_EQ(figures[0].Y, 250 + 10);
  EXPECT_EQ(figures[1].Shadow, 2);
  EXPECT_EQ(figures[1].Y, 250 - 40);
  EXPECT_EQ(figures[1].Action, 1);
  ASSERT_EQ(sink.Of("text").size(), 1u);
  // The text is lifted with the body: 60 above the raised point, 250 - 40 - 60 = 150.
  EXPECT_EQ(sink.Of("text")[0].Y, 250 - 40 - 60);
}

// A person the own fighter does not see: only a hidden-2 one shows, as an
// empty figure (no part at all), and its mount stands on the ground even
// while it jumps. The shadow of a figure mount has no middle part.
TEST_F(FighterDrawTest, AnUnseenPersonIsAnEmptyFigureOnItsGroundMountAndShadowsLoseTheirMiddlePart) {
  TBX_Fight& f = Field(3);
  roster.OwnCharacter().SetWornItem(3, 2301, 0, 0);
  struct Case {
    const char* what;
    int32_t slot;
    uint8_t hidden, jumping;
    int16_t mount;  // 9001 the NPC sprite 1201, -1 a figure mount
    size_t figures, sprites;
  };
  const Case cases[] = {
      {"hidden 2, jumping, on a sprite mount", 1, 2, 1, 9001, 1, 1},
      {"hidden 1, on a figure mount", 1, 1, 0, -1, 1, 0},
      {"the own fighter jumps on a figure mount", 0, 0, 1, -1, 4, 0},
  };
  for (const Case& c : cases) {
    // Slot 0 has to be the own fighter, since hiding is judged from its side; the other cases
    // place a person with another id in camp 2.
    Human& h = c.slot == 0 ? f.Own() : Person(c.slot, kOwnId + 1, 2);
    h.Figure = 3;
    h.PosX = 100;
    h.PosY = 100;
    h.Hidden = c.hidden;
    h.Jumping = c.jumping;
    h.JumpHeight = c.jumping != 0 ? 40 : 0;
    h.MountSprite = c.mount;
    h.MountShown = 1;
    h.MountIsFigure = 1;
    h.MountLife = 10;
    sink.Calls.clear();
    DrawEntry(f, c.slot);
    const auto figures = sink.Of("figure");
    const auto sprites = sink.Of("sprite");
    ASSERT_EQ(figures.size(), c.figures) << c.what;
    ASSERT_EQ(sprites.size(), c.sprites) << c.what;
    const int32_t x = 100 + 130, y = 100 + 100;
    // For the other person exactly one figure is drawn, but which one differs. With hidden 2 it is
    // the empty body, and the mount is a sprite. With hidden 1 the body is left out, so the one
    // figure is the mount, drawn with tint 8.
    if (c.slot != 0) {
      // The body (hidden 2) or the figure mount, on the ground.
      const RecordingSink::Call& first = figures[0];
      if (c.hidden == 2) {
        EXPECT_EQ(first.Worn, (std::array<uint16_t, 3>{65534, 0, 0})) << c.what;
        EXPECT_EQ(first.X, x);
        EXPECT_EQ(sprites[0].X, x + 10) << c.what;
        EXPECT_EQ(sprites[0].Y, y + 25) << c.what;
        EXPECT_EQ(sprites[0].Shadow, 0) << c.what;
      } else {
        EXPECT_EQ(first.X, x + 10) << c.what;
        EXPECT_EQ(first.Y, y + 25) << c.what;
        EXPECT_EQ(first.Tint, 8) << c.what;
      }
      continue;
    }
    // Own: body shadow, body, mount shadow, mount; both shadows without the
    // middle part, the mount's at (x + 10, y + 35).
    bool known = false;
    const std::array<uint16_t, 3> parts = FighterParts(f.Own(), known);
    // Without a middle part on the fighter, the check below that the shadows lose it would pass
    // without proving anything.
    ASSERT_NE(parts[1], 0);
    EXPECT_EQ(figures[2].Shadow, 1);
    EXPECT_EQ(figures[2].X, x + 10);
    EXPECT_EQ(figures[2].Y, y + 35);
    // The order is body shadow, body, mount shadow, mount, so 0 and 2 are the shadows. Their
    // middle part is 0 while the outer two stay.
    for (const size_t i : {size_t{0}, size_t{2}}) EXPECT_EQ(figures[i].Worn, (std::array<uint16_t, 3>{parts[0], 0, parts[2]})) << i;
    EXPECT_EQ(figures[3].Worn, parts);
  }
}

// A jump lifts the aura of the listed items with the figure; the effects of
// the people record stay on the ground.
TEST_F(FighterDrawTest, AJumpLiftsTheAuraButNotThePeopleRecordsEffects) {
  TBX_Fight& f = Field(3);
  // Item 18137 is one of the listed items that give the aura; the test of HasListedItem further
  // down relies on the same number.
  roster.OwnCharacter().SetWornItem(1, 18137, 0, 0);
  Human& own = f.Own();
  own.Jumping = 1;
  own.JumpHeight = 40;
  own.EffectBytes[1] = 1;
  // Stamped with the current time, so the effect is at its start when the fighter is drawn.
  own.EffectStamp = static_cast<uint32_t>(clock.MonotonicMs());
  DrawEntry(f, 0);
  std::vector<int32_t> rings;
  // Aura and effect use the same picture 217, so only height and order tell them apart: first the
  // lifted aura at 250 - 40 - 150 = 60, then the ground effect at 250 - 150 = 100.
  for (const RecordingSink::Call& c : sink.Of("picture", "217")) rings.push_back(c.Y);
  // The aura's ring at the lifted point, effect B's at the ground point of
  // the own (330, 250).
  EXPECT_EQ(rings, (std::vector<int32_t>{250 - 40 - 150, 250 - 150}));
}

// The effect rings of the roster's pictures and the sleep text of the
// sleeping NPCs: the rings are drawn into the frame, the text in the large
// outlined glyphs.
TEST_F(FighterDrawTest, TheRostersRingPicturesDrawIntoTheFrameAndTheSleepTextIsLarge) {
  databuilder::MrgWriter mrg;
  // A red ring on black; its top row is black.
  std::vector<uint16_t> ring(350 * 350, 0xF800);
  // The black top row tests the transparency: where it falls, the frame has to keep its
  // background.
  std::fill(ring.begin(), ring.begin() + 350, uint16_t{0});
  mrg.Add("238", databuilder::ScenePictureEntry(databuilder::NamedPicture{"238", 350, 350, ring}));
  databuilder::WriteGameArchive(battleData_.path(), "pic\\KongFu3.mrg", mrg);
  Tgk_PlainPic frame;
  frame.SetSize(800, 600);
  // The background is 0x0001 and not 0, so a black pixel that was wrongly drawn can be told from
  // one that was left out.
  std::fill(frame.Pixels, frame.Pixels + 800 * 600, uint16_t{0x0001});
  Tgk_PlainPic* savedFrame = FramePic;
  FramePic = &frame;
  TBX_Fight& f = Field(3);
  f.Own().EffectBytes[0] = 1;
  f.Own().EffectStamp = static_cast<uint32_t>(clock.MonotonicMs());
  DrawEntry(f, 0);
  // Effect A's frame 0 at (x - 150, y - 200) of the own (330, 250), its
  // black left out.
  EXPECT_EQ(frame.Pixels[(250 - 200) * 800 + (330 - 150)], 0x0001);
  // One row below the ring's black top row, at (180, 51). Only the red bits are compared, so the
  // check does not depend on what the other colour bits hold.
  EXPECT_EQ(frame.Pixels[(250 - 199) * 800 + (330 - 150)] & 0xF800, 0xF800);
  EXPECT_EQ(frame.Pixels[(250 - 200 + 349) * 800 + (330 - 150 + 349)] & 0xF800, 0xF800);
  // One row above the picture, at y = 49: still background, so the picture does not begin too
  // early.
  EXPECT_EQ(frame.Pixels[(250 - 201) * 800 + (330 - 150)], 0x0001);
  // The frame is a local of this test, so the global pointer has to leave it before the test ends.
  // The checks up to here are EXPECTs, which do not return early and skip this line.
  FramePic = savedFrame;

  Human& n = Npc(0, 9001, 2);
  n.RosterIndex = 1;
  n.Number = 44010;
  n.PosX = 100;
  n.PosY = 50;
  f.SleepMark = 1;
  sink.Calls.clear();
  DrawEntry(f, NpcEntry(f, 0));
  ASSERT_EQ(sink.Of("text").size(), 1u);
  EXPECT_EQ(sink.Of("text")[0].Id, 7) << "the 24-pixel outlined glyphs";
  EXPECT_EQ(sink.Of("text")[0].Colour, 0x07E0);
}

// The status icon of the roster character over its fighter: drawn into the
// frame at the fighter's point, lifted with a jump, stepped every 240 ms,
// and left out for a fighter that is hidden from the own one.
TEST_F(FighterDrawTest, TheRosterCharactersStatusIconStandsOverItsFighter) {
  // Code 3's strip of three 64 x 64 frames: red, green, blue.
  std::vector<uint16_t> strip(192 * 64);
  // Written row by row over the full width of 192, so x alone decides the frame: 0 to 63 red, 64
  // to 127 green, 128 to 191 blue.
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 192; ++x) strip[static_cast<size_t>(y * 192 + x)] = x < 64 ? 0xF800 : x < 128 ? 0x07E0 : 0x001F;
  databuilder::MrgWriter mrg;
  mrg.Add("anm001", databuilder::MenuPicEntry(192, 64, strip));
  std::filesystem::create_directories(battleData_.path() / "pic");
  mrg.Write(battleData_.path() / "pic" / "menu.mrg");
  const int32_t savedPool = MenuPicPoolSize;
  MenuPicPoolSize = 1000000;
  // Opened after the archive has been written and the pool size set. As a local it has to be taken
  // out of MenuPicCache again before the test ends.
  Tgk_CachePicDB cache(DataDir + "pic\\menu.mrg");
  Tgk_CachePicDB* savedCache = MenuPicCache;
  MenuPicCache = &cache;
  Tgk_PlainPic frame;
  frame.SetSize(800, 600);
  Tgk_PlainPic* savedFrame = FramePic;
  FramePic = &frame;

  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  roster.OwnCharacter().StatusCode = 3;
  const uint32_t savedNow = FrameNow;
  FrameNow = 1000;
  // Same tick as FrameNow, so the first two cases see 0 ms gone by and stay on the red frame. The
  // third adds 241 ms, more than the 240 of one step, and gets the green one.
  roster.OwnCharacter().StatusIconFrameTick = 1000;
  const auto at = [&](int32_t x, int32_t y) { return frame.Pixels[y * 800 + x]; };
  struct Case {
    const char* what;
    int32_t jump;
    uint32_t later;  // ms since the last frame step
    uint16_t colour;
  };
  // The own fighter stands at (330, 250): the 32 x 32 box from (314, 130).
  for (const Case c : {Case{"standing", 0, 0, 0xF800}, Case{"jumping", 40, 0, 0xF800},
                       Case{"the next frame", 0, 241, 0x07E0}}) {
    std::fill(frame.Pixels, frame.Pixels + 800 * 600, uint16_t{0});
    own.Jumping = c.jump != 0 ? 1 : 0;
    own.JumpHeight = c.jump;
    FrameNow += c.later;
    DrawEntry(f, 0);
    // The icon's top is 120 above the fighter's point: 250 - 120 = 130 standing and 90 with a jump
    // of 40. Two opposite corners of the 32 x 32 box are checked for colour, then a pixel just
    // outside each of its four sides.
    const int32_t top = 250 - c.jump - 120;
    EXPECT_EQ(at(314, top), c.colour) << c.what;
    EXPECT_EQ(at(345, top + 31), c.colour) << c.what;
    EXPECT_EQ(at(313, top), 0) << c.what;
    EXPECT_EQ(at(346, top), 0) << c.what;
    EXPECT_EQ(at(314, top - 1), 0) << c.what;
    EXPECT_EQ(at(314, top + 32), 0) << c.what;
  }
  own.Jumping = 0;
  own.JumpHeight = 0;

  // Another character's fighter hidden from the own one shows no icon.
  roster.AddMan(kOwnId);
  roster.AddMan(kOwnId + 1);
  Tgk_Man& other = *roster.GetById(kOwnId + 1);
  other.StatusCode = 3;
  Human& p = Person(1, kOwnId + 1, 2);
  p.PosX = 200;
  p.PosY = 150;
  p.Figure = 3;
  p.Hidden = 1;
  std::fill(frame.Pixels, frame.Pixels + 800 * 600, uint16_t{0});
  DrawEntry(f, 1);
  EXPECT_EQ(at(314, 130), 0);
  // The same fighter, no longer hidden, now puts an icon at the same place, which shows that the
  // empty pixel above came from the hiding. Only a non-black pixel is asked for, as this
  // character's frame tick is not set here.
  p.Hidden = 0;
  DrawEntry(f, 1);
  EXPECT_NE(at(314, 130), 0);

  // The frame and the cache are locals of this test, so the global pointers to them are put back
  // before they go out of scope.
  FrameNow = savedNow;
  FramePic = savedFrame;
  MenuPicCache = savedCache;
  MenuPicPoolSize = savedPool;
}

TEST_F(FighterDrawTest, AnNpcIsItsTableSpriteAndItsMarksFollowTheResult) {
  TBX_Fight& f = Field(3);
  Human& n = Npc(0, 9001, 2);
  n.RosterIndex = 1;
  n.AnimFrame = 6;
  n.PosX = 100;
  n.PosY = 50;
  n.Hurt = 3;
  const int32_t e = NpcEntry(f, 0);
  DrawEntry(f, e);
  auto sprites = sink.Of("sprite");
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].Id, 1201);
  EXPECT_EQ(sprites[0].Action, 2);
  // The counter runs past the number of frames of this action and wraps at 4, so 6 shows frame 2.
  EXPECT_EQ(sprites[0].Frame, 6 % 4);
  auto marks = sink.Of("picture", "092");
  ASSERT_EQ(marks.size(), 1u);
  // The row of the mark picture is the Hurt value. The mark hangs on the NPC's point (230, 150),
  // 75 to the left and 110 up.
  EXPECT_EQ(marks[0].Row, 3);
  EXPECT_EQ(marks[0].X, 230 - 75);
  EXPECT_EQ(marks[0].Y, 150 - 110);

  struct Case {
    uint8_t result;
    const char* mark;
  };
  for (const Case c : {Case{7, "048"}, Case{8, ""}}) {
    sink.Calls.clear();
    n.ActionResult = c.result;
    DrawEntry(f, e);
    // Both results take the hurt mark away; result 7 puts picture 048 in its place and result 8
    // shows neither.
    EXPECT_EQ(sink.Of("picture", "092").size(), 0u);
    EXPECT_EQ(sink.Of("picture", "048").size(), c.mark[0] != 0 ? 1u : 0u);
  }
  // A fighter that is not drawn draws nothing, not even its marks.
  sink.Calls.clear();
  n.NotDrawn = 1;
  n.Healed = 2;
  DrawEntry(f, e);
  EXPECT_TRUE(sink.Calls.empty());
  // An NPC 40022 that arrives standing is shown moving.
  n.NotDrawn = 0;
  n.Number = 40022;
  n.ActionCode = 0;
  DrawEntry(f, e);
  // Drawing writes to the fighter here: the stored action code itself goes from 0 to 1, not just
  // the action shown in this frame.
  EXPECT_EQ(n.ActionCode, 1);
}

TEST_F(FighterDrawTest, AFallenGiantFadesFromTwoHundredFiftyByFiveAndVanishesAtTen) {
  TBX_Fight& f = Field(3);
  Human& g = Npc(0, 50001, 2);
  g.Down = 1;
  const int32_t e = NpcEntry(f, 0);
  std::vector<int32_t> levels;
  // Runs longer than the fade, so the draws after its end are covered too and have to add no
  // further level.
  for (int frame = 0; frame < 60; ++frame) {
    sink.Calls.clear();
    DrawEntry(f, e);
    for (const auto& c : sink.Of("picture", "Dinosaur")) {
      EXPECT_EQ(c.Tint, 20);  // blended
      levels.push_back(c.Level);
    }
  }
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.front(), 250);
  EXPECT_EQ(levels.back(), 15);
  // (250 - 15) / 5 + 1 = 48 levels. The next one would be 10, where the giant is no longer drawn,
  // so 15 is the last one seen.
  EXPECT_EQ(levels.size(), static_cast<size_t>((250 - 15) / 5 + 1));
  EXPECT_EQ(g.ActionCode, 0);
}

TEST_F(FighterDrawTest, TheFireEffectRunsSeventeenFramesOnceStarted) {
  Field(8);
  screen.MonsterPictures.ByName["Fire"] = std::make_unique<TMyImage>("Fire", 0);
  DrawGiantFire(screen, 3, 10, 20);
  // The first call, with 3, starts the effect; these pass 0 and only carry it on. Of the 41 calls
  // together 17 draw, and the frame counter is back at 0 at the end, so later calls with 0 do not
  // start it again.
  for (int i = 0; i < 40; ++i) DrawGiantFire(screen, 0, 10, 20);
  EXPECT_EQ(sink.Of("picture", "Fire").size(), 17u);
  EXPECT_EQ(sink.Of("picture", "Fire")[0].Tint, 11);  // additive
  EXPECT_EQ(screen.MonsterPictures.Get("Fire")->FrameCounter, 0);
}

TEST_F(FighterDrawTest, TheSeaMonsterAnchorsItsSmokeAndWoodWhichShakeTheView) {
  TBX_Fight& f = Field(8);
  for (const char* n : {"Smoke", "Wood"}) screen.MonsterPictures.ByName[n] = std::make_unique<TMyImage>(n, 0);
  Npc(0, 50002, 2);
  DrawEntry(f, NpcEntry(f, 0));
  ASSERT_EQ(sink.Of("picture", "Taco").size(), 1u);
  // Drawing the monster stores its screen point, view offset included, and DrawGiantEffects hangs
  // smoke and wood on it. The monster's entry therefore has to be drawn before the effects.
  EXPECT_EQ(f.GiantAnchorX, f.Npcs[0].PosX + f.ViewX + 130);
  f.GiantAnchorFrame = 3;
  DrawGiantEffects(screen, f);
  ASSERT_EQ(sink.Of("picture", "Smoke").size(), 1u);
  EXPECT_EQ(sink.Of("picture", "Smoke")[0].Tint, 20);
  EXPECT_EQ(sink.Of("picture", "Wood").size(), 1u);
  EXPECT_EQ(f.ShakeView, 1);
}

TEST_F(FighterDrawTest, SpecialCasesOfListedItemsSiegeEnginesAndMarkedCells) {
  EXPECT_FALSE(HasListedItem(0, 0, 0));
  EXPECT_TRUE(HasListedItem(0, 18137, 0));
  EXPECT_FALSE(HasListedItem(1, 2, 3));
  struct Case {
    int32_t number;
    uint8_t level;
    int32_t dx, dy;
  };
  Tgk_StageCtrl stage;
  GameStage = &stage;
  for (const Case c : {Case{44007, 6, 0, 0}, Case{44007, 5, 80, 40}, Case{41392, 3, 20, 50}, Case{44003, 1, 60, 20},
                       Case{40000, 1, 0, 0}}) {
    for (auto& beast : stage.HolyBeastTable) beast.Line = c.level;
    int32_t x = 0, y = 0;
    SiegeSpriteOffset(c.number, x, y);
    EXPECT_EQ(x, c.dx) << c.number;
    EXPECT_EQ(y, c.dy) << c.number;
  }
  // The stage is a local of this test, so the global pointer is cleared before it goes out of
  // scope.
  GameStage = nullptr;
  TBX_Fight& f = Field(3, 211400);
  ControlBarMarks = {};
  ControlBarMarks.Mode = 1;
  // The entry holds its two coordinates the other way round from the arguments of IsMarkedCell:
  // {2, 4, 1} is found as (4, 2).
  ControlBarMarks.Lists[3][0] = {2, 4, 1};
  ControlBarMarks.StartTick = clock.MonotonicMs();
  // Just inside the limit: at 11999 ms the cell is still marked, and 1 ms later, at 12000, it is
  // not.
  clock.Advance(11999);
  EXPECT_TRUE(IsMarkedCell(f, 4, 2));
  clock.Advance(1);
  EXPECT_FALSE(IsMarkedCell(f, 4, 2));
  // With the timer off the age of the marks no longer counts, so the cell that had just run out is
  // marked again.
  ControlBarMarks.TimerOff = 1;
  EXPECT_TRUE(IsMarkedCell(f, 4, 2));
  ControlBarMarks = {};
}

// A headquarters guard shows the beast of the headquarters it stands in,
// once that beast is upgraded, moved by the level of its own number's beast.
TEST_F(FighterDrawTest, AHeadquartersGuardShowsItsUpgradedBeastMovedByItsLevel) {
  Tgk_StageCtrl stage;
  GameStage = &stage;
  TBX_Fight& f = Field(3);
  Human& n = Npc(0, 44005, 2);
  n.RosterIndex = 1;
  n.PosX = 100;
  n.PosY = 50;
  const int32_t e = NpcEntry(f, 0);
  struct Case {
    const char* what;
    int32_t map;
    uint8_t kind, line, level;
    int32_t sprite, dx, dy;
  };
  // 44005 is the third siege number: its offset takes slot 3's line.
  for (const Case c : {Case{"not upgraded", 9602, 3, 0, 0, 1201, 0, 0},
                       Case{"slot 2 upgraded", 9602, 3, 1, 2, 44017, 40, 50},
                       Case{"altar map 9607 is slot 2", 9607, 3, 3, 1, 44026, 20, 50},
                       Case{"kind 15 keeps its own", 9602, 15, 1, 2, 1201, 0, 0},
                       Case{"map without a headquarters", 1000, 3, 1, 2, 1201, 0, 0}}) {
    // Cleared for every case, so a line or level of the previous one cannot reach the next.
    stage.HolyBeastTable = {};
    stage.HolyBeastTable[2].Line = c.line;
    stage.HolyBeastTable[2].Level = c.level;
    // Derives the beast's figure from the line and level just set, so it has to run after them and
    // before the draw.
    stage.UpdateHolyBeastFigure(2);
    stage.HolyBeastTable[3].Line = c.line;
    roster.OwnCharacter().MapNumber = c.map;
    f.BattleKind = c.kind;
    sink.Calls.clear();
    DrawEntry(f, e);
    auto sprites = sink.Of("sprite");
    ASSERT_EQ(sprites.size(), 1u) << c.what;
    EXPECT_EQ(sprites[0].Id, c.sprite) << c.what;
    EXPECT_EQ(sprites[0].X, 230 + c.dx) << c.what;
    EXPECT_EQ(sprites[0].Y, 150 + c.dy) << c.what;
  }
  roster.OwnCharacter().MapNumber = 0;
  GameStage = nullptr;
}

// An event boss shows the overlay of the stage the event messages gave it.
TEST_F(FighterDrawTest, AnEventBossShowsTheOverlayOfItsStage) {
  using P = Tgk_ManManager::SharedPic;
  TBX_Fight& f = Field(14, 1713200);
  Human& n = Npc(0, 9001, 2);
  n.RosterIndex = 1;
  n.Number = 60722;
  n.PosX = 100;
  n.PosY = 50;
  const struct {
    uint8_t stage;
    int32_t picture;  // -1 none
  } cases[] = {{0, -1}, {1, -1}, {2, int32_t(P::Tenth1)}, {3, int32_t(P::Tenth2)}, {4, int32_t(P::Tenth3)}};
  for (const auto& c : cases) {
    f.BossStages = {};
    // Index 2 is the place of boss number 60722. Stages 0 and 1 show no overlay; from 2 on stage s
    // shows picture s - 1, so 4 gives Tenth3.
    f.BossStages[2] = c.stage;
    sink.Calls.clear();
    DrawEntry(f, NpcEntry(f, 0));
    const auto drawn = sink.Of("roster");
    ASSERT_EQ(drawn.size(), c.picture < 0 ? 0u : 1u) << int(c.stage);
    if (c.picture >= 0) { EXPECT_EQ(drawn[0].Id, c.picture) << int(c.stage); }
  }
}

TEST_F(FighterDrawTest, AHeroWearingASpriteItemShowsThatSpriteInsteadOfItsOwn) {
  // The skills on are the kind-1 entries of the participant slot's skill and
  // buff list (a kind byte, then the 16-bit skill id).
  TBX_Fight& f = Field(19);
  f.Own().VexaSlot = 2;
  const struct {
    uint8_t kind;
    uint16_t skill;
    int32_t sprite;  // the sprite drawn (0: not looked at)
    bool on;
  } cases[] = {
      {1, 4110, 10686, true},  // a sprite skill replaces the hero's own
      {2, 4110, 3, false},     // a buff entry of the same value is not a skill
      {1, 4167, 0, true},       // the invisibility the status labels ask for
  };
  for (const auto& c : cases) {
    VexaSlots[2].SkillList = {};
    VexaSlots[2].SkillList[6] = c.kind;  // entry 1
    // The id is stored low byte first: 4110 is 0x100E, so this byte is 0x0E and the next one 0x10.
    VexaSlots[2].SkillList[7] = static_cast<uint8_t>(c.skill);
    VexaSlots[2].SkillList[8] = static_cast<uint8_t>(c.skill >> 8);
    f.RebuildFighterIndex();
    sink.Calls.clear();
    DrawHeroFighter(screen, f, 100, 100, 0, 0, 7, 0);
    // For the invisibility skill only WearsHeroItem is checked. In the buff case the expected
    // sprite 3 is the fighter's own figure as set by Field.
    if (c.sprite != 0) {
      auto sprites = sink.Of("sprite");
      ASSERT_EQ(sprites.size(), 1u) << c.skill;
      EXPECT_EQ(sprites[0].Id, c.sprite) << c.skill;
    }
    EXPECT_EQ(WearsHeroItem(f, 0, c.skill), c.on) << c.skill;
  }
  // The slots are global, so the skill list is emptied again for later tests.
  VexaSlots[2] = {};
}

// ---- the attack animations and counters ------------------------------------------------

TEST_F(FighterDrawTest, TheOwnAttackEndInKindFiveSendsTheHitThenTheStrike) {
  TBX_Fight& f = Field(5);
  f.Own().ActionStage = 2;
  f.Own().MoveId = 100101;
  f.Own().AimRow = 2;
  f.Own().AimColumn = 3;
  // Empties what has been sent so far, so that SentTypes below holds just the messages of this
  // tick.
  Drain();
  screen.AnimationTick();
  EXPECT_EQ(f.Own().ActionStage, 3);
  EXPECT_EQ(f.LastAnimatedMoveId, 100101);
  // The order is part of the check: the hit, 216, has to go out before the strike, 242.
  EXPECT_EQ(SentTypes(), (std::vector<int>{216, 242}));
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0].second, 0);  // caller key = slot
}

TEST_F(FighterDrawTest, TheOwnHitIsHeldUntilTheAttacksTimeWithoutFlyingAgain) {
  TBX_Fight& f = Field(3);
  LastAttackTiming = 1300;
  // The hold is measured from this moment. With a timing of 1300 the hit is let go at 750 ms: the
  // tick at 749 still holds it and the one a millisecond later sends it.
  ActSentTime = clock.MonotonicMs();
  TooFast = 0;
  f.Own().ActionStage = 2;
  Drain();
  screen.AnimationTick();
  EXPECT_EQ(f.Own().ActionStage, 2);
  clock.Advance(749);
  screen.AnimationTick();
  EXPECT_EQ(f.Own().ActionStage, 2);
  EXPECT_TRUE(SentTypes().empty());
  clock.Advance(1);
  screen.AnimationTick();
  EXPECT_EQ(f.Own().ActionStage, 3);
  EXPECT_EQ(SentTypes(), (std::vector<int>{216}));
  // The animation was played on the first tick. The two later ticks only wait for the time and
  // must not start it a second time.
  EXPECT_EQ(flights.size(), 1u);
  EXPECT_EQ(OwnLandedWaiting, 0);
  LastAttackTiming = 0;
}

TEST_F(FighterDrawTest, AFlightThatRunsKeepsThePhaseAndAStrangersNpcSendsNothing) {
  TBX_Fight& f = Field(3);
  Human& n = Npc(0, 9001, 2);
  n.ActionStage = 2;
  n.AnimCounter = 5;
  // The hook now reports a running animation, so the tick has to leave the stage at 2 and the
  // counter at 5. Once it reports the end, the stage goes to 3 and the counter to 0.
  flightEnds = false;
  Drain();
  screen.AnimationTick();
  EXPECT_EQ(n.ActionStage, 2);
  EXPECT_EQ(n.AnimCounter, 5);
  flightEnds = true;
  f.ThinkerFlag = 0;
  screen.AnimationTick();
  EXPECT_EQ(n.ActionStage, 3);
  EXPECT_EQ(n.AnimCounter, 0);
  EXPECT_TRUE(SentTypes().empty());
  // An NPC's caller key is 1000 plus its slot, which keeps it apart from people, whose key is the
  // bare slot.
  EXPECT_EQ(flights.back().second, 1000);
  // On the thinker the NPC's hit is reported with its slot.
  n.ActionStage = 2;
  f.ThinkerFlag = 1;
  Human& own = f.Own();
  n.Row = own.Row + 1;
  screen.AnimationTick();
  EXPECT_EQ(n.ActionStage, 3);
}

TEST_F(FighterDrawTest, ACooperativeMoveNameShowsWhileItsAnimationPlays) {
  TBX_Fight& f = Field(3);
  f.Own().CoopArt = 5501;
  f.Own().CoopArtName.Set("合击");
  flightEnds = false;
  screen.AnimationTick();
  screen.AnimationTick();
  EXPECT_EQ(sink.Of("text", "合击").size(), 2u);
  flightEnds = true;
  screen.AnimationTick();
  // The tick on which the animation ends still draws the name and only then clears CoopArt, which
  // makes three in all; the fourth tick finds 0 and draws nothing. The records are not cleared in
  // between, so the counts add up.
  EXPECT_EQ(sink.Of("text", "合击").size(), 3u);
  EXPECT_EQ(f.Own().CoopArt, 0);
  screen.AnimationTick();
  EXPECT_EQ(sink.Of("text", "合击").size(), 3u);
}

TEST_F(FighterDrawTest, TheDisplayCountersStepByTheirOwnPeriods) {
  Field(3);
  screen.AnimationTick();  // the first tick sets every stamp
  const int32_t aura = screen.AuraCounter, slow = screen.SlowCounter;
  clock.Advance(80);
  screen.AnimationTick();
  EXPECT_EQ(screen.AuraCounter, aura);  // exactly 80 ms is not more than 80
  clock.Advance(1);
  screen.AnimationTick();
  EXPECT_EQ(screen.AuraCounter, aura + 1);
  EXPECT_EQ(screen.SlowCounter, slow);
  // Each step is 1 ms over the aura's period, so the counter moves every time. Twenty steps would
  // carry it past 10 if it did not start over, which is what the upper bound below checks.
  for (int i = 0; i < 20; ++i) {
    clock.Advance(81);
    screen.AnimationTick();
  }
  EXPECT_LE(screen.AuraCounter, 10);
  EXPECT_NE(screen.SlowCounter, slow);
}

// ---- labels, status and numbers ------------------------------------------------------------

TEST_F(FighterDrawTest, StatusLabelsShowTheFirstFiveAndAnOddWoundStillTakesALine) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  // Six statuses are set but five lines fit, so the last label is that of status 6 and status 7 is
  // dropped.
  for (int i : {1, 2, 3, 4, 6, 7}) own.StatusValues[i] = 1;
  f.RebuildFighterIndex();
  DrawStatusLabels(screen, f, 0, 300, 300);
  auto lines = sink.Of("text");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].Name, ConditionNames[1]);
  EXPECT_EQ(lines[4].Name, ConditionNames[6]);
  // Lines are 17 apart and start 38 above the given point: the fifth one, index 4, stands at 300 +
  // 68 - 38 = 330.
  EXPECT_EQ(lines[4].Y, 300 + 17 * 4 - 38);
  sink.Calls.clear();
  std::fill(std::begin(own.StatusValues), std::end(own.StatusValues), 0);
  own.StatusValues[23] = 300;
  own.StatusValues[24] = 1;
  f.RebuildFighterIndex();
  DrawStatusLabels(screen, f, 0, 300, 300);
  lines = sink.Of("text");
  ASSERT_EQ(lines.size(), 1u);
  // The single text stands on the second line, 300 + 17 - 38 = 279: status 23 used up the first
  // line without drawing a text there.
  EXPECT_EQ(lines[0].Y, 300 + 17 - 38);
  // The two poison statuses show the own role's values: the item poison
  // (its status counter 14) and the poison degree (counter 13).
  sink.Calls.clear();
  std::fill(std::begin(own.StatusValues), std::end(own.StatusValues), 0);
  own.StatusValues[13] = own.StatusValues[14] = 1;
  OwnRole->StatusCounters[13] = 7;
  OwnRole->StatusCounters[14] = 3;
  f.RebuildFighterIndex();
  DrawStatusLabels(screen, f, 0, 300, 300);
  lines = sink.Of("text");
  ASSERT_EQ(lines.size(), 2u);
  // Labels do not strictly follow the index: status 14 with its counter of 3 comes before status
  // 13 with its counter of 7.
  EXPECT_EQ(lines[0].Name, "中物品毒3等");
  EXPECT_EQ(lines[1].Name, "中毒程度7");
  OwnRole->StatusCounters[13] = OwnRole->StatusCounters[14] = 0;
}

TEST_F(FighterDrawTest, AHiddenEnemyGetsNoLabelsUnlessTheOwnFighterSeesHidden) {
  TBX_Fight& f = Field(3);
  Human& n = Npc(0, 9001, 2);
  n.RosterIndex = 1;
  n.Hidden = 1;
  n.StatusValues[2] = 1;
  f.RebuildFighterIndex();
  const int32_t e = NpcEntry(f, 0);
  DrawStatusLabels(screen, f, e, 0, 0);
  DrawLifeLabel(screen, f, e, 0, 0);
  EXPECT_TRUE(sink.Calls.empty());
  // The one change between the two rounds is the own fighter's sight, so the labels that now
  // appear prove that hiding kept them away before.
  f.Own().SeeHidden = 1;
  f.RebuildFighterIndex();
  DrawStatusLabels(screen, f, e, 0, 0);
  DrawLifeLabel(screen, f, e, 0, 0);
  EXPECT_EQ(sink.Texts(), (std::vector<std::string>{ConditionNames[2], "100/100"}));
  EXPECT_EQ(SectName(9), "");
  EXPECT_EQ(SectName(10), SectNames[0]);
  // Sect numbers begin at 10, which gives entry 0. Number 55 gives the last of the 32 entries
  // although 55 - 10 is 45, so the index is more than a plain subtraction.
  EXPECT_EQ(SectName(55), SectNames[31]);
}

TEST_F(FighterDrawTest, TheStatusPassSkipsFightersFarOffTheLeftEdge) {
  TBX_Fight& f = Field(3);
  f.FighterLimit = 1;
  Human& own = f.Own();
  own.ShortName.Set("甲");
  struct Case {
    int32_t posX;
    bool drawn;
  };
  // The limit lies between the two positions: with the view at 0, a fighter at -200 is still drawn
  // and one at -201 is skipped.
  for (const Case c : {Case{-201, false}, Case{-200, true}}) {
    sink.Calls.clear();
    own.PosX = c.posX;
    f.ViewX = 0;
    f.RebuildFighterIndex();
    screen.DrawFighterStatus();
    EXPECT_EQ(!sink.Calls.empty(), c.drawn) << c.posX;
  }
  sink.Calls.clear();
  // The fighter is still at -200, where it was just drawn, so it is the counter that makes the
  // whole pass draw nothing.
  f.ReanchorCounter = 1;
  screen.DrawFighterStatus();
  EXPECT_TRUE(sink.Calls.empty());
}

TEST_F(FighterDrawTest, AKind28EffectTimerEndsWhenTheStatusIsDrawn) {
  TBX_Fight& f = Field(28);
  f.FighterLimit = 1;
  clock.Advance(1000);  // a stamp of 0 would mean the timer is off
  screen.StatusScratch[1] = static_cast<int32_t>(clock.MonotonicMs());
  clock.Advance(30001);
  // The 30001 ms have already passed, yet a logic step neither reports the end nor clears the
  // stamp. That happens only in the status pass below, which sends the notice and sets the stamp
  // to 0.
  f.LogicStep();
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_NE(screen.StatusScratch[1], 0);
  f.RebuildFighterIndex();
  screen.DrawFighterStatus();
  ASSERT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(log.Notices[0].Text, "超狂暴效果结束");
  EXPECT_EQ(screen.StatusScratch[1], 0);
}

TEST_F(FighterDrawTest, AFallenFighterKeepsNumbersAndTheLossMarkButLosesLabelsAndBars) {
  TBX_Fight& f = Field(3);
  f.FighterLimit = 1;
  Human& own = f.Own();
  own.ShortName.Set("甲");
  own.Down = 1;
  own.Life = 1;
  own.LifeChanged = 3;
  // Numbers are drawn digit by digit, so 42 shows up below as the two texts 4 and 2.
  own.ShownValue[0] = 42;
  f.LoseRules.Raw[16] = 1;  // rule mode 1
  f.BlinkCounter = 0;
  f.RebuildFighterIndex();
  screen.DrawFighterStatus();
  const auto texts = sink.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "甲"), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "负"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "4"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "2"), 1);
  EXPECT_TRUE(sink.Of("gauge").empty());
  // Standing again: name, gauge and life bar.
  sink.Calls.clear();
  own.Down = 0;
  own.Life = 50;
  f.RebuildFighterIndex();
  screen.DrawFighterStatus();
  EXPECT_EQ(sink.Of("text", "甲").size(), 1u);
  // Two gauges belong to a standing fighter; the same pass drew none of them while it was down.
  EXPECT_EQ(sink.Of("gauge").size(), 2u);
}

// The gain text stands over its fighter for 200 ms, then rises 5 pixels a
// frame and goes after 24 steps; another fighter's id draws nothing.
TEST_F(FighterDrawTest, TheGainTextRisesOverItsFighterAndGoesAfter24Steps) {
  TBX_Fight& f = Field(3);
  f.FighterLimit = 1;
  Human& own = f.Own();
  own.PosX = 40;
  own.PosY = 150;
  f.ViewX = f.ViewY = 0;
  f.RebuildFighterIndex();
  screen.GainFighterId = own.CharId;
  screen.GainText = "250";
  screen.GainShown = 1;
  screen.GainStartTick = FrameNow;
  screen.GainStep = 0;
  // Not a plain getter: every call runs a whole status pass and so also moves the text on by one
  // step once its 200 ms are over. Call it exactly once per expected frame. It returns -1 when the
  // text is not drawn.
  const auto gainY = [&]() -> int32_t {
    sink.Calls.clear();
    screen.DrawFighterStatus();
    const auto drawn = sink.Of("text", "+250");
    return drawn.empty() ? -1 : drawn[0].Y;
  };
  EXPECT_EQ(gainY(), 150 + 60);
  FrameNow += 199;
  EXPECT_EQ(gainY(), 150 + 60);
  FrameNow += 1;
  EXPECT_EQ(gainY(), 150 + 60);  // drawn, then the first step
  EXPECT_EQ(gainY(), 150 + 60 - 5);
  // The steps run from 0 to 23: the first was drawn at 210, this loop goes down to 210 - 5 * 23 =
  // 95, and after that 24th drawing GainShown is cleared.
  for (int step = 2; step < 24; ++step) EXPECT_EQ(gainY(), 150 + 60 - 5 * step);
  EXPECT_EQ(screen.GainShown, 0);
  EXPECT_EQ(gainY(), -1);
  screen.GainShown = 1;
  screen.GainStep = 0;
  // The text is switched on again from step 0, so only the id, which now belongs to no fighter of
  // this pass, can keep it from being drawn.
  screen.GainFighterId = own.CharId + 1;
  EXPECT_EQ(gainY(), -1);
  screen.GainShown = 0;
}

// In the texts a minus sign or an @ marks a loss; kind 0 drops the sign and kind 100 draws it as a
// minus. The start moves left by 4 for each character after the first, counting a dropped sign:
// "-57" starts at 100 + 13 - 8 + 10 = 115 with either kind, "@5" at 119.
TEST_F(FighterDrawTest, TheNumberDrawerKeepsOrDropsTheSignByKind) {
  Tgk_GameSet settings;
  GameSettings = &settings;
  struct Case {
    int32_t kind;
    const char* text;
    int32_t set;
    std::vector<std::string> drawn;
    int32_t firstX;
    int32_t colour;
  };
  const std::vector<Case> cases = {
      {0, "-57", 4, {"5", "7"}, 100 + 13 - 8 + 10, 0xF800},
      {100, "-57", 4, {"-", "5", "7"}, 100 + 13 - 8 + 10, 0xF800},
      {0, "123", 4, {"1", "2", "3"}, 100 + 13 - 8 + 10, 0xF800},
      {0, "12", 3, {"1", "2"}, 100 + 21 - 4 + 10, 0x07E0},
      {100, "@5", 5, {"-", "5"}, 100 + 13 - 4 + 10, 0xFFE0},
      {1, "", 3, {"+"}, 126, 0x07E0},
      {1, "x", 3, {"-"}, 100, 0x07E0},
      {2, "", 13, {"Miss"}, 104, 0xFFFF},
      {0, "9", 15, {"9"}, 100 + 13 + 10, 0},
      {7, "9", 4, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    sink.Calls.clear();
    DrawNumber(100, 50, c.kind, c.text, c.set);
    EXPECT_EQ(sink.Texts(), c.drawn);
    // Kind 7 draws nothing, so there is no first record to look at below.
    if (c.drawn.empty()) continue;
    EXPECT_EQ(sink.Calls[0].X, c.firstX);
    EXPECT_EQ(sink.Calls[0].Colour, c.colour);
  }
  sink.Calls.clear();
  // With the option off, both the digits and the Miss text stay away.
  settings.SpecialOptions[Tgk_GameSet::BattleNumbersOption] = 0;
  DrawNumber(100, 50, 0, "57", 4);
  DrawNumber(100, 50, 2, "", 13);
  EXPECT_TRUE(sink.Calls.empty());
  settings.SpecialOptions[Tgk_GameSet::BattleNumbersOption] = 1;
  settings.PictureDigits = 1;
  // Now the digits are cells of a picture named after the set, here digits4. The sign takes a cell
  // of its own, and the cells stand 15 apart.
  DrawNumber(100, 50, 100, "@7", 4);
  auto cells = sink.Of("picture", "digits4");
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].X, 115);
  EXPECT_EQ(cells[1].X, 130);
  // The settings are a local of this test, so the global pointer is cleared before they go out of
  // scope.
  GameSettings = nullptr;
  EXPECT_EQ(ReloadBarWidth(2), 19);
  EXPECT_EQ(ReloadBarWidth(9), 40);
}

}  // namespace
