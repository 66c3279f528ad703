// The pet on the map: its place beside the owner by kind, the walk, the
// care of the own pet, outings, the night glow, talk and labels.
#include "chars/vy_pet.h"

#include <algorithm>
#include <cmath>

#include "chars/follower_texts.h"
#include "chars/gk_car.h"
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "requests/gk_msgsender.h"
#include "text/gk_tpu_chin.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/ground/gk_findpath.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"

// Shared by all pets; Draw takes 0 to mean that no outing is being timed.
uint32_t Tvy_Pet::OutingStartTick = 0;

namespace {

// Where a side-1 offset differs by scene kind.
enum class PetSideRule : uint8_t { SceneGround, Kinds16, Kind0Kinds16, Same };
// A row is found by kind - 52001, so the order of the table is part of the rule, and the sprites
// do not follow it: kind 52001 has sprite 20504. The side offsets are int8_t and must stay within
// -128..127.
struct PetKindRow {
  int16_t Sprite;
  int8_t X0S, Y0S, X0G, Y0G;      // side 0: scene, ground
  PetSideRule Rule;
  int8_t X1A, Y1A, X1B, Y1B, X1C, Y1C;  // side 1 by the rule
  int8_t ZS, ZG;
  int16_t BubbleY;
};
// SceneGround: A scene (1, 6, 8), B others. Kinds16: A kinds 1 and 6, B
// others. Kind0Kinds16: C kind 0, A kinds 1 and 6, B others. Same: as side 0.
constexpr PetKindRow kPetKinds[19] = {
    {20504, 20, 10, 20, 10, PetSideRule::SceneGround, -20, -17, -20, -45, 0, 0, 10, 10, -110},
    {20502, 18, 10, 18, 10, PetSideRule::SceneGround, -18, -17, -18, -45, 0, 0, 10, 10, -108},
    {20500, 15, 5, 15, 5, PetSideRule::SceneGround, -15, -15, -15, -50, 0, 0, 15, 15, -88},
    {20501, 15, 5, 15, -25, PetSideRule::SceneGround, -15, -15, -15, -75, 0, 0, 25, 40, -55},
    {20503, 18, 5, 18, 5, PetSideRule::SceneGround, -18, -17, -18, -45, 0, 0, 20, 20, -108},
    {20505, 25, 15, 25, 15, PetSideRule::SceneGround, -25, -20, -25, -60, 0, 0, 25, 25, -98},
    {20506, 15, 5, 15, -26, PetSideRule::SceneGround, -15, -20, -15, -80, 0, 0, 25, 40, -78},
    {20511, 20, 10, 20, 10, PetSideRule::SceneGround, -20, -17, -20, -45, 0, 0, 10, 10, -110},
    {20507, 20, 5, 20, 5, PetSideRule::Kinds16, -20, -17, -20, -50, 0, 0, 10, 10, -110},
    {20508, 20, 10, 20, 10, PetSideRule::Kinds16, -20, -17, -20, -45, 0, 0, 10, 10, -110},
    {20509, 20, 10, 20, 10, PetSideRule::Kinds16, -20, -17, -20, -45, 0, 0, 10, 10, -130},
    {20510, 30, -30, 30, -30, PetSideRule::Kind0Kinds16, -25, -17, -25, -45, -30, -30, -10, -10, -110},
    {20512, 23, -35, 23, -35, PetSideRule::SceneGround, -20, -35, -25, -35, 0, 0, 20, 20, -110},
    {20513, 20, 10, 20, 10, PetSideRule::Kinds16, -20, -17, -20, -45, 0, 0, 10, 10, -88},
    {20514, 20, 10, 20, 10, PetSideRule::Kinds16, -20, -17, -20, -18, 0, 0, 10, 10, -110},
    {20515, 20, 10, 20, 10, PetSideRule::Kinds16, -20, -17, -20, -45, 0, 0, 10, 10, -110},
    {20516, 20, 10, 20, 10, PetSideRule::Kind0Kinds16, -20, -30, -20, -45, -20, -58, 10, 10, -110},
    {20517, 20, 10, 20, 10, PetSideRule::Kinds16, -20, -17, -20, -45, 0, 0, 10, 10, -110},
    {20518, 30, 20, 15, -25, PetSideRule::Same, 0, 0, 0, 0, 0, 0, 25, 40, -78},
};

bool PetSceneKind(int32_t k) { return k == 1 || k == 6 || k == 8; }

bool PetOwnerIsOwn(const Tgk_Man* owner) {
  return owner != nullptr && MapCharacters != nullptr && MapCharacters->OwnMan == owner;
}

int32_t PetOwnMap() {
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  return own != nullptr ? own->MapNumber : -1;
}

int32_t PetView(bool x) { return MapView == nullptr ? 0 : x ? MapView->OriginX : MapView->OriginY; }

}  // namespace

Tvy_Pet::Tvy_Pet(Tgk_Man* owner) : MapFollower(owner) {
  FrameCount = 8;
  FrameDuration = 120;
  // Starting from now makes the first care round wait a full interval instead of running on the
  // first Update.
  LastCareTick = FrameNow;
}

bool Tvy_Pet::KindPlace(int32_t kind, int32_t sk, int32_t side, int32_t& sprite, int32_t& ox, int32_t& oy,
                        int32_t& oz, int32_t& bubbleY) {
  // An unknown kind leaves the output arguments untouched, so the caller must test the result
  // before using them.
  if (kind < 52001 || kind > 52019) return false;
  const PetKindRow& r = kPetKinds[kind - 52001];
  const bool scene = PetSceneKind(sk);
  sprite = r.Sprite;
  bubbleY = r.BubbleY;
  oz = scene ? r.ZS : r.ZG;
  if (side == 0 || r.Rule == PetSideRule::Same) {
    ox = scene ? r.X0S : r.X0G;
    oy = scene ? r.Y0S : r.Y0G;
    return true;
  }
  bool a = scene;
  // Scene kind 8 counts as a scene for the depth offset but not under these two rules. Kind 52012
  // at side 1 gets (-30, -30) in scene kind 0, (-25, -17) in kind 6 and (-25, -45) in kind 8.
  if (r.Rule == PetSideRule::Kinds16 || r.Rule == PetSideRule::Kind0Kinds16) a = sk == 1 || sk == 6;
  if (r.Rule == PetSideRule::Kind0Kinds16 && sk == 0) {
    ox = r.X1C;
    oy = r.Y1C;
  } else {
    ox = a ? r.X1A : r.X1B;
    oy = a ? r.Y1A : r.Y1B;
  }
  return true;
}

void Tvy_Pet::SetKind(int32_t kind) {
  Kind = kind;
  // The side is rolled on each call, and the offsets fit the scene kind of this moment; they do
  // not follow a later scene change until SetKind runs again.
  const int32_t side = FollowerRandom().Roll(2);
  int32_t sprite = 0, ox = 0, oy = 0, oz = 0, by = 0;
  // For an unknown kind only Kind changes; the sprite and the offsets keep their former values.
  if (!KindPlace(kind, SceneKindNow(), side, sprite, ox, oy, oz, by)) return;
  SpriteId = sprite;
  SideX = ox;
  SideY = oy;
  SideZ = oz;
  BubbleOffsetY = by;
}

void Tvy_Pet::WalkBehind(int32_t a, int32_t b) {
  // Without an owner the pet is placed as for direction 4, the default case below.
  const int32_t d = Owner != nullptr ? Owner->Direction : 4;
  const int32_t sk = SceneKindNow();
  const int32_t ox = SideX, oy = SideY, oz = SideZ;
  // In scene kinds other than 0, 1, 6 and 8 the target stays the given point itself. The sums are
  // 64-bit so that the clamp sees the true value.
  int64_t tx = a, ty = b;
  if (sk == 0 || PetSceneKind(sk)) {
    const int32_t m = sk == 0 ? 1 : 2;  // the scene maps spread the pet wider
    switch (d) {
      case 0: tx = a - int64_t{sk == 0 ? 2 : 3} * ox; ty = b - (3 * int64_t{oz}) / 2; break;
      case 1:
      // With offsets (20, 10) and the owner at (1000, 800), the target is (980, 810) on the ground
      // and (960, 820) on a scene map.
      case 5: tx = a - int64_t{m} * ox; ty = b + int64_t{m} * oy; break;
      case 2:
      case 6: tx = a; ty = b + int64_t{sk == 0 ? 1 : 3} * oy; break;
      case 3:
      case 7: tx = a + int64_t{m} * ox; ty = b + int64_t{m} * oy; break;
      default: tx = a - int64_t{sk == 0 ? 2 : 3} * ox; ty = b - oz; break;
    }
  }
  int32_t x = static_cast<int32_t>(std::clamp<int64_t>(tx, 0, 65535));
  int32_t y = static_cast<int32_t>(std::clamp<int64_t>(ty, 0, 65535));
  ReachableTarget(x, y, true);
  StartWalk(x, y);
}

bool Tvy_Pet::OwnPet() const { return PetOwnerIsOwn(Owner); }

uint8_t MoodCode(int32_t value) {
  if (value < 25) return 3;
  if (value < 50) return 4;
  if (value <= 75) return 0;
  if (value <= 100) return 2;
  return 0;
}

// A condition above 100 is no valid reading, so the mood stays as it was.
int32_t Tvy_Pet::MoodOfCondition(int32_t c, int32_t mood) { return c > 100 ? mood : MoodCode(c); }

void Tvy_Pet::PetMessage(const std::string& text, int32_t kind) {
  static constexpr int kChatKinds[3] = {11, 14, 10};
  if (MessageLog == nullptr || kind < 0 || kind > 2) return;
  MessageLog->AddChatLine("<Q宝讯息>" + text, kChatKinds[kind], -1);
}

// One round reads the record, lowers the values, writes them back and then warns from the new
// values. The order matters: reading after the lowering would undo it.
void Tvy_Pet::CareRound() {
  // The care works on the own role's record of the pet, whose values the
  // server sends; this figure only mirrors them (a figure made before the
  // record arrived holds zeros).
  const bool recorded = OwnRole != nullptr && OwnPet() && OwnRole->GetPetKind() != 0;
  if (recorded) {
    Satiety = OwnRole->GetPetSatiety();
    Condition = OwnRole->GetPetCondition();
    Tameness = OwnRole->GetPetTameness();
    Fatigue = OwnRole->GetPetFatigue();
  }
  if (Training == 0) {
    // The test stands inside the loop, so a satiety of 1 stops at 0 instead of going below it.
    for (int i = 0; i < 2; ++i)
      if (Satiety > 0) --Satiety;
  }
  // This runs during training too: satiety is spared then, but a pet already at 0 still loses
  // condition and tameness.
  if (Satiety == 0) {
    if (Condition > 0) --Condition;
    if (Tameness > 0) --Tameness;
  }
  // The own role's pet record takes the new values (its setters write this
  // figure's mirrors again), so windows and conditions read the same.
  if (recorded) {
    // Local copies are taken first because each setter writes the mirrors again, and a later
    // argument must not depend on an earlier call.
    const uint8_t satiety = Satiety, condition = Condition, tameness = Tameness;
    OwnRole->SetPetSatiety(satiety);
    OwnRole->SetPetCondition(condition);
    OwnRole->SetPetTameness(tameness);
  }
  if (Training == 0) {
    // A satiety of 0..30 shows the notice and 0 adds a chat line; 31..50 gives the milder chat
    // line alone.
    if (Satiety <= 30) {
      if (MessageLog != nullptr) MessageLog->ShowNotice(Name + "需要喂食......", 0);
      if (Satiety == 0) PetMessage(Name + "饿到快生病了!", 2);
    } else if (Satiety <= 50) {
      PetMessage(Name + "肚子饿了......", 1);
    }
    // Fatigue is taken as a percentage of 200, cut to a whole number: 119 gives 59 and no message,
    // 120 gives 60, and 200 gives 100.
    const int32_t p = static_cast<int32_t>(static_cast<double>(Fatigue) / 200.0 * 100.0);
    if (p >= 60 && p <= 89) {
      PetMessage(Name + "宠物看起来有点疲倦!", 1);
    } else if (p >= 90 && p <= 99) {
      PetMessage(Name + "宠物看起来很累的样子", 1);
      if (MessageLog != nullptr) MessageLog->ShowNotice("宠物需要休息........  宠物需要休息........", 0);
    } else if (p >= 100) {
      PetMessage(Name + "宠物累到快要生病!", 2);
    }
  }
  LastCareTick = FrameNow;
}

void Tvy_Pet::Update() {
  if (OwnPet()) {
    // Care and mood run for the own pet alone; the walk, the frames and the bubble below run for
    // every pet.
    if (FrameNow - LastCareTick > CareInterval) CareRound();
    Mood = static_cast<uint8_t>(MoodOfCondition(Condition, Mood));
  }
  // The pet is 40 faster than its owner so that it can catch up; without an owner the speed is
  // 300.
  const int32_t s = (Owner != nullptr ? Owner->GetWalkSpeed() : 260) + 40;
  // While walking, a step that does not report Moved ends the update, so the animation, the
  // bubble's expiry and the way off wait for a later call.
  if (State == 1 && WalkFrame(s, true) != WalkStep::Moved) return;
  // Faster walking shortens the frame time: speed 300 gives 26000 / 300 = 86. The test for s > 0
  // avoids a division by zero.
  StepFrame(State == 1 && s > 0 ? static_cast<uint32_t>(26000 / s) : FrameDuration);
  if (BubbleShown != 0 && FrameNow - BubbleStartTick > 2000) {
    BubbleShown = 0;
    BubbleText.clear();
  }
  if (Away != 0 && HiddenAway == 0) AwayWalk();
}

// Leads a pet sent away out of sight, one short leg at a time in its facing direction. It hides
// the pet near the view's edge or at a blocked goal, and otherwise starts a walk.
void Tvy_Pet::AwayWalk() {
  const int32_t sk = SceneKindNow();
  if (sk != 0 && sk != 1) return;
  static constexpr int8_t kStep[8][2] = {{0, -30}, {-40, -30}, {-40, 0}, {-40, 30},
                                         {0, 30},  {40, 30},   {40, 0},  {40, -30}};
  const bool ground = sk == 0;
  const int32_t cell = ground ? 16 : 20;
  const int32_t columns = ground ? 51 : 41, rows = ground ? 39 : 31;
  const int32_t left = PetView(true) / cell, top = PetView(false) / cell;
  // Cells are counted from the view's corner, as in the finder's grid: on the ground X = 400 with
  // the view at 160 gives 25 - 10 = 15.
  const int32_t col = X / cell - left, row = Y / cell - top;
  // Past 2 cells from the view's corner and short of 20 (ground) or 16
  // (scene) cells, on both axes, the pet is still seen leaving.
  const int32_t last = ground ? 20 : 16;
  if (col <= 2 || row <= 2 || col >= last || row >= last) {
    HiddenAway = 1;
    return;
  }
  // The creatures' finders of these sizes: they hold no path between frames.
  auto* finder = dynamic_cast<Tgk_FindPath*>(PathFinders[ground ? 6 : 7]);
  // The grid must hold the whole view, since the loops below write columns x rows cells without a
  // further check.
  if (finder == nullptr || finder->Columns < columns || finder->Rows < rows) return;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      // The two maps take their arguments in opposite order: column then row on the ground, row
      // then column in a scene. A missing map counts as open.
      const bool blocked = ground ? GroundMap != nullptr && GroundMap->IsBlocked(left + c, top + r)
                                  : SceneMap != nullptr && SceneMap->IsBlocked(top + r, left + c);
      // Every cell is written again on each call because the grid moves with the view; -1 marks a
      // blocked cell, which the goal test below relies on.
      finder->SetCell(c, r, blocked ? -1 : 0);
    }
  // The mask keeps the index within the eight rows. A leg is at most 40 long, no more than three
  // cells, so from the columns and rows allowed above the goal stays inside the grid.
  const int32_t px = X + kStep[Direction & 7][0], py = Y + kStep[Direction & 7][1];
  const int32_t goalC = px / cell - left, goalR = py / cell - top;
  finder->StraightLine(col, row, goalC, goalR);
  const int32_t line = finder->NodeCount;
  bool walk = line > 1;
  // A straight line that reaches the goal cell needs no search. Otherwise a blocked goal hides the
  // pet, and an open one is searched for a way round.
  if (line > 1 && finder->Nodes[static_cast<size_t>(line - 1)] == Tgk_FindPath::Point{goalC, goalR}) {
    walk = true;
  } else if (finder->GetCell(goalC, goalR) == -1) {
    HiddenAway = 1;
  } else if (finder->FindPath(col, row, goalC, goalR)) {
    finder->MakeTurnPoints();
    walk = true;
  }
  // When no way is found the pet keeps its place, and a later Update tries again while it is away
  // and not hidden.
  if (!walk) return;
  int32_t tx = std::clamp(px, 0, 65535), ty = std::clamp(py, 0, 65535);
  ReachableTarget(tx, ty, true);
  StartWalk(tx, ty);
}

int32_t Tvy_Pet::SkillOutingMs(int32_t levelPlusSpeed) {
  // No level and no speed: the longest outing rather than a division by 0.
  int32_t b = 278;
  // The sum shortens the outing: 50 gives 2500 / 50 = 50, so 52000 ms. The clamp keeps results
  // within 12000..280000 ms, reached from a sum of 250 up and of 9 down.
  if (levelPlusSpeed > 0) b = static_cast<int32_t>(std::nearbyint(2500.0 / levelPlusSpeed));
  b = std::clamp(b, 10, 278);
  return b * 1000 + 2000;
}

bool Tvy_Pet::OutingDone(uint32_t t) {
  bool done = false;
  const int64_t elapsed = static_cast<int64_t>(FrameNow) - t;
  if (PlayOutingFlags[1] != 0) {
    // OutingOffset counts as time already spent: with 5000 the outing ends once more than 17000
    // has passed. With flag 1 set but flag 0 clear it does not end here.
    if (PlayOutingFlags[0] != 0) done = OutingOffset > 22000 || elapsed > 22000 - int64_t{OutingOffset};
  } else {
    int32_t d = 12000;  // no skill flag: b = 0, clamped to 10 s
    for (size_t i = 0; i < SkillOutingFlags.size(); ++i)
      if (SkillOutingFlags[i] != 0) {
        d = SkillOutingMs(SkillLevels[i] + PetSpeed);
        break;
      }
    done = d < OutingOffset || elapsed > int64_t{d} - OutingOffset;
  }
  // The timer starts once per arming, not on every frame the outing is over, or its wait would
  // never run out.
  if (done && RequestArmed != 0) {
    OutingTimer.Start();
    RequestArmed = 0;
  }
  return done;
}

void Tvy_Pet::Draw(int32_t vx, int32_t vy) {
  if (Owner == nullptr) return;
  // OutingDone must come before the timer test because it is what starts the timer. Arming again
  // after the request repeats it about every three seconds for as long as the outing still counts
  // as over.
  if (Training == 0 && Away != 0 && OutingStartTick != 0 && OutingDone(OutingStartTick) && OwnPet() &&
      OutingTimer.Passed(3000)) {
    RequestArmed = 1;
    if (GameSender != nullptr) GameSender->SendPetRequest34();
  }
  const int32_t sx = X - vx, sy = Y - vy;
  // An absent pet is hidden once it leaves the screen area, with 100 pixels of margin on the left;
  // it stays hidden until Away is cleared.
  if (Away != 0 && (sx > 900 || sx < -100 || sy > 600 || sy < 0)) HiddenAway = 1;
  if (Away == 0) HiddenAway = 0;
  if ((Away != 0 && HiddenAway != 0) || Training != 0) return;
  // A returning pet is set down 250 right of and below its owner and walks in from there. This
  // stands before the tests that skip drawing, so the return is not lost when the pet may not be
  // drawn now.
  if (Returning != 0) {
    PlaceAt(Owner->X + 250, Owner->Y + 250);
    Returning = 0;
    ReturnFaceShown = 1;
    ReturnFaceStartTick = FrameNow;
    WalkBehind(Owner->X, Owner->Y);
  }
  if ((Owner->StatusCode & 0x3F) == 10) return;
  // Another player's pet waits until two seconds after its owner's hold-off tick; the own pet does
  // not.
  if (!OwnPet() && Owner->HoldOff == 1 && FrameNow < Owner->HoldOffTick + 2000) return;
  if (PetOwnMap() >= 17011 && PetOwnMap() <= 17090) return;
  if (Owner->CarriageId != 0) return;
  if (SpriteEngine != nullptr && FramePic != nullptr && FramePic->Pixels != nullptr) {
    const int32_t x = X - vx, y = Y - vy;
    const int32_t action = State == 1 ? 1 : 2;
    const int32_t sk = SceneKindNow();
    const int32_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
    HoverObject* owner = static_cast<HoverObject*>(this);
    // Scene maps 21000..22999 draw the pet reduced like the ground maps; the other scene maps draw
    // it full size.
    if (sk == 0 || (PetSceneKind(sk) && map >= 21000 && map <= 22999))
      SpriteEngine->DrawSpriteSmall(x, y, 0, 0, 1, 1, 0, 0, *FramePic, Frame, Direction, action, SpriteId, owner);
    else if (PetSceneKind(sk))
      SpriteEngine->DrawSprite(x, y, 0, 0, 1, 1, 0, 0, *FramePic, Frame, Direction, action, SpriteId, owner);
  }
  const int32_t spot = GlowSpotKind();
  if (spot == 0) return;
  const int32_t raise = SceneKindNow() == 0 ? 20 : 50;
  StampLightSpot(spot, Frame, X - vx, Y - vy - raise, true);
}

int32_t Tvy_Pet::GlowSpotKind() const {
  if (SpriteId != 20507 && SpriteId != 20508) return 0;
  if (GameScene == nullptr) return 0;
  const int32_t hour = GameScene->ClockHour;
  if (hour != 0 && hour != 1 && hour != 10 && hour != 11) return 0;
  // The spot is skipped while the scene's map and the own character's map differ.
  if (GameScene->MapNumber != PetOwnMap()) return 0;
  const int32_t sk = SceneKindNow();
  if (sk != 0 && sk != 1) return 0;
  const int32_t g = Growth;
  // The spot kinds do not follow the growth order: 10000 gives 1, 40000 gives 4, 80000 gives 3 and
  // 100000 gives 2; 85000 therefore gives 3. Below 10000 there is no spot.
  return g >= 100000 ? 2 : g >= 80000 ? 3 : g >= 40000 ? 4 : g >= 10000 ? 1 : 0;
}

// A new line replaces the one shown and restarts the two seconds after which Update clears it.
void Tvy_Pet::Say(const std::string& text) {
  BubbleOffsetX = -53;
  BubbleShown = 1;
  BubbleStartTick = FrameNow;
  BubbleText = text;
}

std::string Tvy_Pet::TalkLine() {
  if (Owner != nullptr && Owner->CarriageId != 0) return std::string();
  const FollowerTexts& texts = GameFollowerTexts();
  if (OwnPet()) {
    int32_t row = 1;
    if (SickFlag == 1)
      row = 4;
    else if (Satiety < 50)
      row = 5;
    else if (Mood == 2)
      row = 0;
    else if (Mood == 3)
      row = 3;
    else if (Mood == 4)
      row = 2;
    return texts.Text(FollowerTexts::PetMoodLines, row * 7 + FollowerRandom().Roll(7));
  }
  if (Kind >= 52001 && Kind <= 52007) return texts.Text(FollowerTexts::PetMoodLines, 6 * 7 + Kind - 52001);
  if (Kind >= 52011 && Kind <= 52019) return texts.Text(FollowerTexts::PetSounds, Kind - 52011);
  return std::string();
}

void Tvy_Pet::Talk() {
  const std::string line = TalkLine();
  if (!line.empty()) Say(line);
}

void Tvy_Pet::DrawBubble() {
  Surface* back = Tgk_Man::OverlaySurface;
  if (back == nullptr || GameFont == nullptr) return;
  const int32_t vx = PetView(true), vy = PetView(false);
  if (!BubbleText.empty()) {
    const int32_t ox = X + BubbleOffsetX - vx, oy = Y + BubbleOffsetY - vy;
    GameFont->DrawText(ox + 10, oy + 8, 1, 0x07FF, 0, 128, 18, Name, *back, true);
    GameFont->DrawText(ox + 6, oy + 26, 1, 0xFFFF, 0, 168, 18, BubbleText, *back, true);
  }
  if (!OwnPet() || ReturnFaceShown == 0) return;
  const uint32_t since = FrameNow - ReturnFaceStartTick;
  // The own pet's return face ends here, in the drawing, so it is cleared on the first call after
  // the time is up.
  if (since > 14999) {
    ReturnFaceShown = 0;
    return;
  }
  const int32_t px = X - vx, py = Y - vy;
  if (MenuPicCache != nullptr) {
    const int32_t id = MenuPicCache->IndexOfPic(ReturnMoodGood != 0 ? "ptface1" : "ptface2");
    // Four pictures of 88 pixels lie side by side and change every 200: at 700 the frame is 3 and
    // the rectangle starts at 264.
    const int32_t frame = static_cast<int32_t>((since / 200) % 4);
    if (id >= 0)
      MenuPicCache->DrawPicRect(id, *back, px - 50, py - 125, Rect{frame * 88, 0, frame * 88 + 88, 88}, true);
  }
  // The line is drawn only when the elapsed count is even, which makes it flicker.
  if (since % 2 == 0)
    GameFont->DrawText(X - vx - 65, Y - vy - 145, 1, 0xFFFF, 0, 128, 18,
                       ReturnMoodGood != 0 ? "Q宝回来了精神看起来很不错" : "Q宝回来了精神看起来不是很好!", *back,
                       true);
}

void Tvy_Pet::DrawLabel() {
  const bool own = OwnPet();
  // Another player's pet counts as fully fed, so its name is green. The limits 30 and 50 match the
  // warnings of CareRound.
  const int32_t f = own ? Satiety : 100;
  LabelColour = f <= 30 ? 0xF800 : f <= 50 ? 0xFFE0 : 0x07E0;
  Surface* back = Tgk_Man::OverlaySurface;
  if (back == nullptr || GameFont == nullptr) return;
  // The name is centred by moving left four pixels a byte, so six bytes start 24 pixels left of
  // the pet. The two value lines of the own pet share that left edge.
  const int32_t x0 = X - PetView(true) - 4 * static_cast<int32_t>(Name.size()), y = Y - PetView(false);
  GameFont->DrawText(x0, y - 68, 1, LabelColour, 0, 200, 15, Name, *back, true);
  if (!own) return;
  GameFont->DrawText(x0, y - 108, 1, 0xFFE0, 0, 200, 15, "饱食度" + std::to_string(Satiety), *back, true);
  GameFont->DrawText(x0, y - 88, 1, 0xFFE0, 0, 200, 15, "疲劳值" + std::to_string(Fatigue), *back, true);
}
