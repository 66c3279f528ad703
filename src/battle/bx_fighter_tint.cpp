// Fighter tint and action, guardian drawing, the giant monster's effects,
// the battle colours and the special cases of the hero war.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_fight.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_pictures.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/mainrole.h"
#include "features/events/vexa_war.h"
#include "platform/clock.h"
#include "res/gk_memsur.h"
#include "stage/gk_stagectrl.h"
#include "windows/vrn_kfmanager.h"

namespace {

// Turns the state of a fighter into what the battle screen shows of it. Small rule functions pick
// a tint, an action, a colour or a pixel offset, and the drawing functions pass those picks to the
// sink of BattleDraw(). Fighters are named by their index into DrawTable, which is checked before
// it is used. The giant's effects keep their progress in the FrameCounter of their pictures, where
// 0 means idle, so each drawing call also moves a running effect on by one step.
bool TintIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool ValidEntry(int32_t e) { return e >= 0 && e < 2 * TBX_Fight::SlotCount; }

}  // namespace

BattleMapMarks ControlBarMarks;
// With SelectedId 0 nothing is selected, and FighterAction skips its selection rule.
RosterSelection RosterPick;
uint8_t ControlBarHighlight = 0;
uint64_t ControlBarHighlightTick = 0;

// Returns 0 for no tint. Variant 0 applies every rule, variant 1 looks only at the cell marks, and
// variant 2 takes the statuses from the fighter's master. The early returns rank above all status
// tints.
int32_t FighterTint(const TBX_Fight& f, int32_t variant, int32_t e) {
  if (!ValidEntry(e)) return 0;
  const Human& h = f.DrawTable[e];
  if (variant == 1) return h.AreaHit != 0 || h.OnHoverCell != 0 ? 8 : 0;
  if (h.ActionResult == 8) return 10;
  if (h.AreaHit != 0) return 8;
  // With variant 0 the numbers 50000 to 50005 do not light up under the pointer, but an area hit
  // still tints them because it is tested earlier.
  if (h.OnHoverCell != 0 && (variant != 0 || h.Number < 50000 || h.Number > 50005)) return 8;
  const Human* source = &h;
  if (variant == 2) {
    // Without a usable master slot there are no statuses to borrow, so the answer is no tint. The
    // check has to come before the slot is used as an index.
    if (!ValidEntry(h.MasterSlot) || h.MasterSlot >= 500) return 0;
    source = &f.DrawTable[h.MasterSlot];
  }
  // Each pair is a status index and its tint, and the order is the priority. With statuses 21 and
  // 3 both set the result is 28, not 7, so moving a row changes what players see.
  static constexpr int32_t kOrder[][2] = {{21, 28}, {22, 24}, {23, 7}, {24, 1}, {25, 26}, {26, 27}, {27, 25},
                                          {5, 2},   {11, 4},  {12, 4}, {13, 4}, {16, 4},  {9, 7},   {6, 7},
                                          {3, 7},   {7, 3},   {4, 5},  {2, 6},  {10, 9},  {8, 1},   {15, 21},
                                          {19, 22}};
  int32_t tint = 0;
  for (const auto& rule : kOrder)
    if (source->StatusValues[rule[0]] != 0) {
      tint = rule[1];
      break;
    }
  // In battle kind 19 a set flag replaces the status tint found above: status 21 gives 28, but
  // flag 15 turns it into 7. Without a set flag the status tint stays.
  if (variant == 0 && f.BattleKind == 19) {
    static constexpr int32_t kFlags[][2] = {{15, 7}, {8, 2}, {16, 5}, {7, 21}, {47, 3}, {74, 7}};
    for (const auto& rule : kFlags)
      if (h.StatusFlags[rule[0]] != 0) {
        tint = rule[1];
        break;
      }
  }
  // Stands last so that it overrides both tables. A life of exactly 1000000 still counts.
  if (variant == 0 && h.CharId > 100000000 && h.Number == 60399 && h.Life <= 1000000) tint = 1;
  return tint;
}

// Maps the requested action to the one that is drawn. The first rule that applies wins, and an
// entry outside the table gets its request back unchanged.
int32_t FighterAction(const TBX_Fight& f, int32_t a, int32_t e) {
  if (!ValidEntry(e)) return a;
  const Human& h = f.DrawTable[e];
  if (h.ActionResult == 8) return 1;
  const int32_t k = f.BattleKind;
  // Returning here keeps the selection and siege rules below out of these three battle kinds.
  if (k == 11 || k == 13 || k == 15) return a;
  if (k == 19) {
    // Battle kind 19 ignores the requested action and goes by the action code alone: code 1 gives
    // 1, code 5 or 172 gives 3, and code 0 or 18 gives 2.
    const int32_t c = h.ActionCode;
    if (c == 1) return 1;
    if (TintIn(c, 2, 6) || c == 17 || c == 19 || c == 20 || TintIn(c, 171, 176)) return 3;
    return 2;
  }
  // Applies only once the selected id is also the confirmed one. Action 3 becomes 5, and other
  // actions return as they are without reaching the siege rule.
  if (RosterPick.SelectedId != 0 && h.Number == RosterPick.SelectedId &&
      RosterPick.SelectedId == RosterPick.ConfirmedId)
    return a == 3 ? 5 : a;
  if (k == 5 && (h.SiegeRole == 1 || h.SiegeRole == 2)) return TintIn(a, 2, 4) ? 3 : 1;
  return a;
}

const char* BoolText(bool flag) { return flag ? "True" : "False"; }

uint16_t BlinkColour(const TBX_Fight& f) {
  static constexpr uint16_t kColours[4] = {0xF800, 0xFFFF, 0xFFE0, 0xFFFF};
  // The unsigned cast keeps the index within 0 to 3 even for a negative counter, where a signed
  // remainder could fall below zero.
  return kColours[static_cast<uint32_t>(f.BlinkCounter) % 4];
}

uint16_t CampColour(const TBX_Fight& f, int32_t camp) {
  // Must come before the fixed colour of camp 2. The colour changes every two counts: 0 and 1 give
  // 0xF800, 2 and 3 give 0xFC00.
  if (f.BattleKind == 5 && camp == 2) return static_cast<uint32_t>(f.BlinkCounter) % 4 < 2 ? 0xF800 : 0xFC00;
  if (camp == 0) return 0x07FF;
  if (camp == 1) return 0xFFE0;
  if (camp == 2) return 0xFC00;
  // A camp above 2 has no colour of its own. It shares the colour of camp 0 when it is the camp of
  // People[0], otherwise it falls to the last one.
  if (camp > 2 && camp == f.People[0].Camp) return 0x07FF;
  return 0x001F;
}

// ---- guardians ----

void DrawGuardian(TBX&, TBX_Fight& f, int32_t ownerIndex, int32_t e, int32_t frame, int32_t, int32_t y, int32_t x) {
  if (!ValidEntry(e)) return;
  const Human& h = f.DrawTable[e];
  if (h.NotDrawn != 0) return;
  // 7 is the pose for codes without a rule. It also remains for the attack codes while their stage
  // is neither 1, 2 nor 3.
  int32_t g = 7;
  const int32_t c = h.ActionCode;
  if (c == 1) g = 1;
  else if (c == 2) g = 5;
  else if (c == 3 || c == 17 || c == 19 || c == 20 || TintIn(c, 171, 176)) {
    if (h.ActionStage == 1) g = 2;
    else if (h.ActionStage == 2) {
      g = 4;
      // In stage 2 the guardian's own counter replaces the frame the caller passed.
      frame = h.AnimCounter % 12;
    } else if (h.ActionStage == 3) g = 3;
  } else if (TintIn(c, 4, 6)) g = 4;
  const bool own = h.OwnerId == BattleOwnCharId();
  bool known = false;
  // A guardian is drawn in its owner's worn parts. This temporary record carries just the owner's
  // id for the lookup in FighterParts, and if the owner is unknown nothing is drawn.
  Human owner{};
  owner.Number = h.OwnerId;
  owner.CharId = h.OwnerId;
  const std::array<uint16_t, 3> parts = FighterParts(owner, known);
  if (!known) return;
  // An invalid owner index still draws the guardian, with figure 0 and without the jump.
  const Human* master = ValidEntry(ownerIndex) ? &f.DrawTable[ownerIndex] : nullptr;
  const int32_t figure = master != nullptr ? master->Figure : 0;
  const int32_t action = FighterAction(f, g, e);
  if (master != nullptr && master->Figure != 0 && h.Jumping != 0) {
    const int32_t tint = FighterTint(f, own ? 2 : 0, e);
    // A jump takes two calls: first the shadow alone on the ground, then the figure without shadow
    // above it. With y 300 and JumpHeight 40 the shadow is at 310, the figure at 260 and the text
    // at 200.
    BattleDraw().Figure(x, y + 10, 1, tint, parts, frame, h.Direction, action, figure);
    BattleDraw().Figure(x, y - h.JumpHeight, 2, tint, parts, frame, h.Direction, action, figure);
    std::string text = "轻功跳跃";
    if (own) text = KFData != nullptr ? KFData->GetKFName(f.People[0].MoveId) : std::string();
    BattleDraw().Text(1, x - 30, y - h.JumpHeight - 60, text, BlinkColour(f));
    return;
  }
  // Guardians of other players and number 38520 have the fixed tint 7. The player's other
  // guardians show the statuses of their master through variant 2.
  const int32_t tint = (own && h.Number == 38520) || !own ? 7 : FighterTint(f, 2, e);
  BattleDraw().Figure(x, y, 0, tint, parts, frame, h.Direction, action, figure);
}

// ---- the giant monster's effects ----

namespace {

// The result can be null, so each caller tests it before touching FrameCounter.
TMyImage* Monster(TBX& screen, const char* name) { return screen.MonsterPictures.Get(name); }

}  // namespace

void DrawGiantFire(TBX& screen, int32_t kind, int32_t x, int32_t y) {
  TMyImage* fire = Monster(screen, "Fire");
  if (fire == nullptr) return;
  TMyImage* wood = Monster(screen, "Wood");
  // A start is accepted only while fire and wood are both idle. A wood picture that is not there
  // counts as idle.
  if (kind == 3 && fire->FrameCounter == 0 && (wood == nullptr || wood->FrameCounter == 0)) fire->FrameCounter = 1;
  if (fire->FrameCounter == 0) return;
  BattleDraw().Picture(fire, "Fire", fire->FrameCounter % 10, 0, 0, 0, 280, 210, x, y, 11, 0);
  ++fire->FrameCounter;
  // The effect lasts 17 calls: after the draw at count 17 the counter becomes 18, half of it is 9,
  // and it returns to idle.
  if ((fire->FrameCounter / 2) % 10 > 8) fire->FrameCounter = 0;
}

void DrawGiantSmoke(TBX& screen, TBX_Fight&, int32_t kind, int32_t x, int32_t y, bool alpha) {
  TMyImage* smoke = Monster(screen, "Smoke");
  if (smoke == nullptr) return;
  TMyImage* wood = Monster(screen, "Wood");
  if (kind == 3 && smoke->FrameCounter == 0 && (wood == nullptr || wood->FrameCounter == 0)) smoke->FrameCounter = 1;
  if (smoke->FrameCounter == 0) return;
  // Halving the counter shows a row for two calls. Counts 1 to 11 give rows 0 to 5, and count 12
  // ends the effect below.
  const int32_t row = (smoke->FrameCounter / 2) % 7;
  BattleDraw().Picture(smoke, "Smoke", row, 0, 0, 0, 568, 516, x, y, alpha ? 20 : 11, 200);
  ++smoke->FrameCounter;
  if ((smoke->FrameCounter / 2) % 7 > 5) smoke->FrameCounter = 0;
}

void DrawGiantWood(TBX& screen, TBX_Fight& f, int32_t kind, int32_t x, int32_t y) {
  TMyImage* wood = Monster(screen, "Wood");
  if (wood == nullptr) return;
  if (kind == 3 && wood->FrameCounter == 0) wood->FrameCounter = 1;
  if (wood->FrameCounter == 0) return;
  // The view shakes for as long as the wood effect is drawn. The call that brings the counter to
  // 14 ends the effect and clears the flag.
  f.ShakeView = 1;
  BattleDraw().Picture(wood, "Wood", (wood->FrameCounter / 2) % 8, 0, 0, 0, 980, 730, x, y, 0, 0);
  ++wood->FrameCounter;
  if ((wood->FrameCounter / 2) % 8 >= 7) {
    wood->FrameCounter = 0;
    f.ShakeView = 0;
  }
}

void DrawGiantEffects(TBX& screen, TBX_Fight& f) {
  if (f.BattleKind != 8) return;
  const Human& n = f.Npcs[0];
  if (n.InUse == 0 || n.Number != 50002 || n.Down != 0) return;
  // Smoke has to come before wood. A kind 3 frame then starts both, whereas wood drawn first would
  // already be running and smoke would refuse to start.
  DrawGiantSmoke(screen, f, f.GiantAnchorFrame, f.GiantAnchorX - 397, f.GiantAnchorY - 53, true);
  DrawGiantWood(screen, f, f.GiantAnchorFrame, f.GiantAnchorX - 500, f.GiantAnchorY - 350);
}

// ---- special cases ----

bool HasListedItem(int32_t a, int32_t b, int32_t c) {
  static constexpr int32_t kItems[] = {
      12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031, 13061, 11197, 11198, 18136, 18137,
      12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135,
      12169, 11172, 12171, 14089, 15113, 12173, 11174, 12175, 27171, 18110, 13099, 11193, 11194, 18132, 18133,
      14830, 15830, 12844, 18836, 12845, 12846, 11835, 27845, 13830, 11836, 11837, 11838, 18837, 18838, 12847};
  // One match among the three is enough, and 0 is skipped as no item.
  for (int32_t item : {a, b, c})
    if (item != 0 && std::find(std::begin(kItems), std::end(kItems), item) != std::end(kItems)) return true;
  return false;
}

namespace {
// The skills a hero has on: the kind-1 entries of the skill and buff list of
// its participant slot (1..14; none for another slot).
std::vector<uint16_t> HeroSkillsOn(int32_t slot) {
  std::vector<uint16_t> on;
  if (slot < 1 || slot > 14) return on;
  const VexaHeroState& hero = VexaSlots[static_cast<size_t>(slot)];
  // The list order and any duplicates are kept, and DrawHeroFighter draws its effects in that
  // order.
  for (size_t e = 0; e < 12; ++e)
    if (hero.StatusType(e) == 1) on.push_back(hero.StatusId(e));
  return on;
}
}  // namespace

bool WearsHeroItem(const TBX_Fight& f, int32_t e, int32_t item) {
  if (f.BattleKind != 19 || !ValidEntry(e)) return false;
  const std::vector<uint16_t> on = HeroSkillsOn(f.DrawTable[e].VexaSlot);
  return std::find(on.begin(), on.end(), item) != on.end();
}

// Works in three steps: the skills that are on draw their effects and may hide the hero's sprite,
// then the sprite itself is drawn if it is still wanted, and last come the large pictures on top.
void DrawHeroFighter(TBX& screen, TBX_Fight& f, int32_t x, int32_t y, int32_t frame, int32_t direction, int32_t state,
                     int32_t e) {
  if (!ValidEntry(e)) return;
  const Human& h = f.DrawTable[e];
  BattleDrawSink& draw = BattleDraw();
  // hidden: the own sprite is not drawn (a sprite item replaces it, or the
  // hero is invisible); invisible: skills 4167 and 4222.
  bool hidden = false, invisible = false, aura = false;
  const int32_t action = FighterAction(f, state, e);
  auto effect = [&](const char* name) {
    TMyImage* p = screen.Pictures.Get(name);
    // The row is the picture's current FrameCounter, which is only read here. With x 300 and y 400
    // the cell lands at 150, 210.
    draw.Picture(p, name, p != nullptr ? p->FrameCounter : 0, 0, 0, 0, 290, 290, x - 150, y - 190, 11, 0);
  };
  for (const uint16_t skill : HeroSkillsOn(h.VexaSlot)) {
    switch (skill) {
      case 4082: case 4102: case 4111: case 4213: case 4228: effect("twelve52"); break;
      case 4087: case 4104: effect("twelve53"); break;
      case 4121: case 4123: effect("twelve51"); break;
      case 4110:
        // The replacement is drawn at once, so effects of skills earlier in the list lie under it
        // and later ones over it.
        draw.Sprite(false, x, y, 0, FighterTint(f, 0, e), frame, direction, action, 10686);
        hidden = true;
        break;
      case 4126:
        draw.Sprite(false, x, y, 0, FighterTint(f, 0, e), frame, direction, action, 10681);
        hidden = true;
        break;
      case 4167: case 4222: hidden = invisible = true; break;
      case 4153: case 4159: case 4164: case 4171: case 4176: case 4177: case 4192: case 4201: case 4220:
      case 4221: case 4245: aura = true; break;
      default: break;
    }
  }
  const bool own = h.CharId == BattleOwnCharId();
  const int32_t map = MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0;
  // On these maps the sprite carries its status tint and has no aura. Everywhere else it is drawn
  // untinted, also when the map characters are not loaded and the map counts as 0.
  if (TintIn(map, 17011, 17090)) {
    if (!hidden) draw.Sprite(false, x, y, 0, FighterTint(f, 0, e), frame, direction, action, h.Figure);
  } else if (!hidden) {
    draw.Sprite(false, x, y, 0, 0, frame, direction, action, h.Figure);
    if (aura) draw.Picture(screen.Pictures.Get("vexarun1"), "vexarun1", 0, 0, 0, 0, 0, 0, x - 162, y - 240, 11, 0);
  } else if (own && invisible) {
    // Players see their own invisible hero in tint 10 with a label, while the invisible heroes of
    // others are not drawn.
    draw.Sprite(false, x, y, 0, 10, frame, direction, action, h.Figure);
    draw.Text(1, x - 20, y - 35, "隐身中", 0x001F);
  }
  auto large = [&](const char* name, int32_t w, int32_t hgt, int32_t px, int32_t py, int32_t mode) {
    TMyImage* p = screen.Pictures.Get(name);
    // Here the counter starts at 1 and 0 means not playing, so the row is one less than the count.
    if (p != nullptr && p->FrameCounter > 0) draw.Picture(p, name, p->FrameCounter - 1, 0, 0, 0, w, hgt, px, py, mode, 0);
  };
  large("twelve_8", 640, 480, 0, 0, 0);
  large("twelve62", 500, 400, 210, 50, 11);
  if (own) large("twelve_9", 250, 390, x - 130, y - 330, 11);
}

int32_t HeadquartersDecorationSprite(int32_t slot) {
  if (GameStage == nullptr || slot < 1 || slot > 8) return 0;
  const Tgk_StageCtrl::HolyBeastRecord& b = GameStage->HolyBeastTable[static_cast<size_t>(slot)];
  // A Line of 0 means the beast is not upgraded, and the caller keeps the guard's own sprite.
  return b.Line != 0 ? b.SpriteId : 0;
}

int32_t SiegeEngineLevel(int32_t index) {
  if (GameStage == nullptr || index < 0 || index > 7) return 0;
  // Index 0 to 7 maps to table slots 1 to 8.
  return GameStage->HolyBeastTable[static_cast<size_t>(index + 1)].Line;
}

void SiegeSpriteOffset(int32_t number, int32_t& x, int32_t& y) {
  // The position in this list is the index given to SiegeEngineLevel, so 44007 before 44006
  // matters: sorting the numbers would swap their levels.
  static constexpr int32_t kNumbers[8] = {44003, 44004, 44005, 44007, 44006, 41391, 41392, 41393};
  int32_t index = -1;
  for (int32_t i = 0; i < 8; ++i)
    if (kNumbers[i] == number) index = i;
  if (index < 0) return;
  const int32_t l = SiegeEngineLevel(index);
  // Outside levels 1 to 5 the point stays where it was, which also keeps the table indexes below
  // in range.
  if (l < 1 || l > 5) return;
  switch (number) {
    case 44003: case 44004: case 41391: case 44006:
      x += 60;
      y += 20;
      break;
    case 44005: case 41392:
      x += l <= 2 ? 40 : 20;
      y += 50;
      break;
    default: {
      // Reached by 44007 and 41393 only. Level 3 adds 50 to x and 60 to y.
      static constexpr int32_t kX[5] = {20, 50, 50, 60, 80}, kY[5] = {70, 70, 60, 60, 40};
      x += kX[l - 1];
      y += kY[l - 1];
    }
  }
}

bool IsMarkedCell(const TBX_Fight& f, int32_t row, int32_t column) {
  auto inList = [&](int32_t list) {
    // The On test is needed because an unused entry holds column 0 and row 0 and would otherwise
    // mark that cell.
    for (const BattleMapMark& m : ControlBarMarks.Lists[static_cast<size_t>(list)])
      if (m.On != 0 && m.Column == column && m.Row == row) return true;
    return false;
  };
  switch (f.BattleNumber) {
    case 211200: return inList(0);
    case 1713300: return inList(1);
    case 211400:
      if (ControlBarMarks.Mode == 0) return inList(2);
      // In mode 1 the marks last twelve seconds from StartTick unless TimerOff keeps them: 11999
      // ms divides to 11 and still counts, 12000 ms does not.
      if (ControlBarMarks.Mode == 1)
        return inList(3) && (ControlBarMarks.TimerOff != 0 ||
                             (CurrentClock().MonotonicMs() - ControlBarMarks.StartTick) / 1000 < 12);
      return false;
    default: return false;
  }
}
