/*
 * Shows a shark race whose course is set by server messages, with sprites easing towards the
 * places they give. NewField builds Racers, RacerSprites and HitAnims, which share one index and
 * must stay the same length. Phase leads Update and Draw: 1 counts down, 2 swims out of the gate,
 * 3 races on Progress messages, 4 shows the result and then ends. Sharks swim from right to left,
 * so a lead is a smaller x. In the race the view follows the racer at OwnIndex, and the others are
 * placed by their distance from it.
 */
#include "games/wyl_sharkrace.h"

#include <cmath>
#include <cstring>

#include "games/casino/wyl_sharkracemenu.h"
#include "games/wyl_sharkgames.h"
#include "platform/random.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "ui/wyl_ani.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "chars/gk_role.h"

namespace {

constexpr int32_t kRaceOX = TWyl_SharkRace::kOriginX, kRaceOY = TWyl_SharkRace::kOriginY;
constexpr int32_t kRaceW = TWyl_SharkRace::kWidth;

// Copies the bytes because fields in the packed records may be unaligned. It checks no bounds: the
// caller must have made sure that at + sizeof(T) lies within the data.
template <typename T>
T RaceReadLe(std::string_view d, size_t at) {
  T v{};
  std::memcpy(&v, d.data() + at, sizeof v);  // little-endian host
  return v;
}

bool RaceAreaHolds(const Rect& a, int32_t x, int32_t y) { return x >= a.left && x < a.right && y >= a.top && y < a.bottom; }

std::string RaceNumeral(int32_t n) { return n >= 1 && n <= 10 ? ChineseNumerals[static_cast<size_t>(n - 1)] : std::to_string(n); }

void RaceNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

}  // namespace

TWyl_SharkRace::TWyl_SharkRace() : TMiniGame("TWyl_SharkRace") {
  FramePicture.reset(LoadGamePicture(kSharkGameArchive, "F_S_BF"));
  AttackPicture.reset(LoadGamePicture(kSharkGameArchive, "F_S_AniF"));
  Gate = std::make_unique<TWyl_GameUnit>("A_S_Paling", &Owner, 8);
  Gate->Place(407, 95, 148, 296, 0, UnitPlayOnce);
  for (size_t i = 0; i < Markers.size(); ++i) {
    Markers[i] = std::make_unique<TWyl_GameUnit>("A_S_EndBall", &Owner, 8);
    Markers[i]->Place(kRaceOX + 70, kRaceOY + 95 + 65 * static_cast<int32_t>(i), 62, 61, 0, UnitJump);
    Markers[i]->FrameInterval = 300 + RandomBelow(200);
  }
  AttackAnim = TWyl_Ani::Create(kSharkGameArchive, 1, 16, "A_S_Atk");
  AttackAnim->EndMode = 2;
  static const char* const kScenes[5] = {"F_S_Threshold", "F_S_Deep", "F_S_Deep", "F_S_Shoal", "F_S_destination"};
  static const uint8_t kModes[5] = {UnitStill, UnitScroll, UnitScroll, UnitScroll, UnitStill};
  for (size_t i = 0; i < Scenes.size(); ++i) {
    Scenes[i] = std::make_unique<TWyl_GameUnit>(kScenes[i], &Owner, 3);
    Scenes[i]->Place(kRaceOX, kRaceOY, kRaceW, kHeight, 6, kModes[i]);
  }
  for (auto& b : Branches) {
    b = std::make_unique<TWyl_GameUnit>("F_S_Branch1", &Owner, 1);
    b->Place(0, 0, 0, 0, 0, UnitDriftRight);
    b->Visible = 0;
  }
  Countdown.SetBounds(kRaceOX + 315, kRaceOY + 235, 55, 55);
  // The zero event is the way from phase 1 to 2, and Countdown is ticked in phase 1 alone. A
  // Progress message that comes earlier skips straight to phase 3.
  Countdown.OnZero = [this] { StartSwimming(); };
  Countdown.Start(5);
}

TWyl_SharkRace::~TWyl_SharkRace() = default;

int32_t TWyl_SharkRace::IndexOfRacer(int32_t id) const {
  for (size_t i = 0; i < Racers.size(); ++i)
    if (Racers[i].Id == id) return static_cast<int32_t>(i);
  return -1;
}

// Spreads the lanes by field size and phase, so Racers and Phase must be set before a sprite is
// placed. With 6 racers a lane is 270 / 7 = 38 high and lane 2 lies at 90 + 76 - 12 = 154; in
// phase 3 it is 290 / 7 = 41, giving 160.
int32_t TWyl_SharkRace::LaneY(uint8_t lane) const {
  const int32_t k = Phase == 3 ? 290 : 270;
  return 90 + lane * (k / (static_cast<int32_t>(Racers.size()) + 1)) - 12;
}

// A stage counts 1000 and 600 units of distance fill it. The result goes up to the next 500: stage
// 2 at distance 240 leaves 2000 - 400 = 1600 and shows 2000. An exact multiple moves up as well,
// so 1500 also shows 2000.
int32_t TWyl_SharkRace::DistanceShown(uint8_t ownStage, int32_t ownDistance) {
  const int32_t v = (4 - ownStage) * 1000 - static_cast<int32_t>(std::nearbyint(ownDistance * 5.0 / 3.0));
  return v + 500 - (v % 500);
}

// Counts the racers still in the race that are further on, by stage first and distance second.
// Equal racers share a rank: two level behind one leader are both 2, and the next is 4.
uint8_t TWyl_SharkRace::RankOf(size_t i) const {
  int32_t ahead = 0;
  for (size_t j = 0; j < Racers.size(); ++j) {
    if (j == i || Racers[j].GaveUp != 0) continue;
    const SharkRacer& a = Racers[j];
    const SharkRacer& b = Racers[i];
    if (a.Stage > b.Stage || (a.Stage == b.Stage && a.Distance > b.Distance)) ++ahead;
  }
  return static_cast<uint8_t>(1 + ahead);
}

TWyl_GameUnit* TWyl_SharkRace::OwnSprite() const {
  return OwnIndex < RacerSprites.size() ? RacerSprites[OwnIndex].get() : nullptr;
}

void TWyl_SharkRace::HaltRacers() {
  for (auto& s : RacerSprites) s->Halted = 1;
}

void TWyl_SharkRace::StartSwimming() {
  Phase = 2;
  for (auto& s : RacerSprites) {
    s->FrameInterval = static_cast<uint32_t>(650 - s->Speed);
    s->SpeedScale = 200;
  }
}

void TWyl_SharkRace::Relaunch(size_t i, int32_t x) { RacerSprites[i]->Launch(x, LaneY(Racers[i].Lane), 0); }

void TWyl_SharkRace::HandleMessage(uint8_t sub, std::string_view data) {
  switch (sub) {
    case 28: return NewField(data);
    case 31: {
      if (data.size() < 4) return;
      const int32_t i = IndexOfRacer(RaceReadLe<int32_t>(data, 0));
      if (RaceReadLe<int32_t>(data, 0) < 0 || i < 0) return;
      Racers[static_cast<size_t>(i)].GaveUp = 1;
      RaceNotice(Racers[static_cast<size_t>(i)].Name + "放弃比赛！");
      return;
    }
    case 32: return Progress(data);
    case 33: return Result(data);
    case 36: {
      if (data.size() < 4 || RaceReadLe<int32_t>(data, 0) < 0) return;
      const int32_t i = IndexOfRacer(RaceReadLe<int32_t>(data, 0));
      // Just notes who was bitten. RaceStep starts the animation when that sprite is far enough
      // into view; until then a newer message replaces the note.
      if (i >= 0) AttackedIndex = i;
      return;
    }
    case 37: {
      if (data.size() < 8) return;
      const int32_t attacker = RaceReadLe<int32_t>(data, 0), victim = RaceReadLe<int32_t>(data, 4);
      if (attacker < 0 || victim < 0) return;
      AttackAnim->Start(kRaceOX + 145, kRaceOY + 75, 0, 100);
      const int32_t a = IndexOfRacer(attacker), v = IndexOfRacer(victim);
      if (a >= 0 && v >= 0)
        RaceNotice(Racers[static_cast<size_t>(v)].Name + " 遭 " + Racers[static_cast<size_t>(a)].Name + "咬伤速度减慢");
      return;
    }
    default: return;
  }
}

// Takes three scene bytes, then records of 14 bytes: lane (1), id (4), colour (1) and speed (8).
// With 45 bytes that is (45 - 3) / 14 = 3 racers. Data too short for the scene bytes leaves an
// empty field, for which OwnSprite gives null.
void TWyl_SharkRace::NewField(std::string_view data) {
  Racers.clear();
  RacerSprites.clear();
  HitAnims.clear();
  OwnIndex = 0;
  AttackedIndex = -1;
  if (data.size() < 3) return;
  for (size_t i = 0; i < 3; ++i) SceneTable[i] = static_cast<uint8_t>(data[i]);
  const int32_t ownId = OwnRole != nullptr ? OwnRole->Id : 0;
  // The field's size first: the lanes are spread by it.
  size_t count = std::min(kMaxRacers, (data.size() - 3) / 14);
  // The first negative id ends the list: count drops to i, which also stops the loop.
  for (size_t i = 0; i < count; ++i)
    if (RaceReadLe<int32_t>(data, 3 + 14 * i + 1) < 0) count = i;
  Racers.resize(count);
  Phase = 1;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 3 + 14 * i;
    SharkRacer& r = Racers[i];
    r.Stage = SceneTable[0];
    r.Lane = static_cast<uint8_t>(data[at]);
    r.Id = RaceReadLe<int32_t>(data, at + 1);
    r.Colour = static_cast<uint8_t>(data[at + 5]);
    r.Speed = RaceReadLe<double>(data, at + 6);
    if (!std::isfinite(r.Speed)) r.Speed = 0;
    r.Name = RoomSharkName(r.Id);
    // If the player's id is not in the field, OwnIndex stays 0 and the view follows the first
    // racer.
    if (r.Id == ownId) OwnIndex = static_cast<uint8_t>(i);
    const std::string picture = SharkPictureName(static_cast<uint8_t>(r.Colour));
    auto s = std::make_unique<TWyl_GameUnit>(picture, &Owner, 8);
    s->Place(580, LaneY(r.Lane), 123, 50, 0, UnitSwim);
    s->SpeedScale = 100;
    s->SpeedFactor = 2 * r.Speed;
    s->TargetY = s->PosY;
    RacerSprites.push_back(std::move(s));
    auto hit = TWyl_Ani::Create(kSharkGameArchive, 1, 16, picture + "J");
    hit->EndMode = 2;
    HitAnims.push_back(std::move(hit));
  }
}

// Takes records of 15 bytes: id (4), speed (8), stage (1) and distance (2). They are all stored
// first, since ranks and targets compare racers with each other.
void TWyl_SharkRace::Progress(std::string_view data) {
  for (size_t at = 0; at + 15 <= data.size(); at += 15) {
    const int32_t id = RaceReadLe<int32_t>(data, at);
    const int32_t i = id < 0 ? -1 : IndexOfRacer(id);
    // An unknown id ends the whole message: records before it are stored, but ranks, phase and
    // targets stay as they were.
    if (i < 0) return;
    SharkRacer& r = Racers[static_cast<size_t>(i)];
    r.Speed = RaceReadLe<double>(data, at + 4);
    if (!std::isfinite(r.Speed)) r.Speed = 0;
    r.Stage = static_cast<uint8_t>(data[at + 12]);
    r.Distance = RaceReadLe<uint16_t>(data, at + 13);
    TWyl_GameUnit& s = *RacerSprites[static_cast<size_t>(i)];
    s.SpeedFactor = r.Speed;
    const uint32_t base = r.Speed < 30 ? 200 : r.Speed < 40 ? 175 : r.Speed < 50 ? 150 : r.Speed < 60 ? 125 : 100;
    s.FrameInterval = base - RandomBelow(25);
  }
  TWyl_GameUnit* own = OwnSprite();
  if (own == nullptr) return;
  const SharkRacer& me = Racers[OwnIndex];
  DistanceLeft = DistanceShown(me.Stage, me.Distance);
  for (size_t i = 0; i < Racers.size(); ++i) Racers[i].Rank = RankOf(i);
  OwnRank = Racers[OwnIndex].Rank;
  if (Phase == 1 || Phase == 2) {
    // Set before Relaunch, because LaneY spreads the lanes wider in phase 3.
    Phase = 3;
    own->Halted = 0;
    for (size_t i = 0; i < Racers.size(); ++i) Relaunch(i, kRaceOX + kRaceW);
  }
  if (me.Stage >= 1 && me.Stage <= 3 && SceneTable[me.Stage - 1] < Scenes.size()) {
    const uint8_t next = SceneTable[me.Stage - 1];
    if (next != Scene) {
      Scene = next;
      own->Halted = 0;
      for (size_t i = 0; i < Racers.size(); ++i) {
        const SharkRacer& r = Racers[i];
        // On a new scene the racers of the own stage enter at the right edge, shifted by their
        // lead: one 40 ahead starts 40 further left. Those on a later stage wait beyond the left
        // edge, those on an earlier one beyond the right; 123 is a shark's width, enough to hide
        // it.
        Relaunch(i, r.Stage == me.Stage ? kRaceOX + kRaceW - (r.Distance - me.Distance)
                    : r.Stage > me.Stage ? kRaceOX - 123
                                         : kRaceOX + kRaceW + 123);
      }
      if (Scene != 1)
        for (auto& b : Branches) b->Visible = 0;
    }
  }
  for (size_t i = 0; i < Racers.size(); ++i) {
    const SharkRacer& r = Racers[i];
    TWyl_GameUnit& s = *RacerSprites[i];
    // Once RaceStep has halted the own sprite, the others move relative to it: a racer 60 ahead
    // aims 60 to its left, at the difference of the two speeds. A difference of 40 gives a scale
    // of 10000 / 40 = 250; at 10 or less the scale is 10000, which also avoids dividing by zero.
    // Before that, racers aim at places measured from the right edge.
    if (own->Halted != 0) {
      if (i != OwnIndex) {
        s.TargetX = own->PosX - (r.Distance - me.Distance);
        s.SpeedFactor = std::fabs(r.Speed - me.Speed);
        s.SpeedScale = s.SpeedFactor > 10 ? static_cast<int32_t>(10000 / s.SpeedFactor) : 10000;
      }
    } else {
      s.TargetX = r.GaveUp != 0 ? kRaceOX + kRaceW + 123 : kRaceOX + kRaceW - r.Distance;
      s.SpeedFactor = r.Speed;
      s.SpeedScale = 90;
    }
    // Comes last so that it overrides both cases above: a racer on another stage leaves by the
    // side where it belongs.
    if (i != OwnIndex && r.Stage != me.Stage) {
      s.TargetX = r.Stage < me.Stage ? kRaceOX + kRaceW + 123 : kRaceOX - 123;
      s.SpeedFactor = r.Speed;
      s.SpeedScale = 90;
    }
  }
}

void TWyl_SharkRace::Result(std::string_view data) {
  Phase = 4;
  for (size_t i = 0; i < Racers.size(); ++i) {
    Relaunch(i, kRaceOX + kRaceW);
    RacerSprites[i]->SpeedScale = 100;
    RacerSprites[i]->SpeedFactor = 5 * Racers[i].Speed;
  }
  Scene = 4;
  ResultTick = FrameNow;
  const size_t n = Racers.size();
  // Up to n lines of places, two left empty, then the prize at n + 2. Draw skips empty lines but
  // keeps their rows.
  ResultLines.assign(n + 3, std::string());
  size_t k = 0;
  for (size_t at = 0; at + 8 <= data.size() && k < n; at += 8) {
    const int32_t id = RaceReadLe<int32_t>(data, at);
    if (id < 0) break;
    const int32_t i = IndexOfRacer(id);
    // An unknown id uses up no place: k counts the lines written, so the numbering has no gap.
    if (i < 0) continue;
    std::string name = Racers[static_cast<size_t>(i)].Name;
    if (name.size() < 17) name.append(17 - name.size(), ' ');
    ResultLines[k] = "第" + RaceNumeral(static_cast<int32_t>(k + 1)) + "名  " + name + "  " +
                     std::to_string(RaceReadLe<uint16_t>(data, at + 4)) + "胜" +
                     std::to_string(RaceReadLe<uint16_t>(data, at + 6)) + "负";
    if (k == 0) RacerSprites[static_cast<size_t>(i)]->SpeedFactor += 20;
    ++k;
  }
  const uint8_t currency = GameScene != nullptr ? GameScene->RaceStakeCurrency : 0;
  if (currency == 1 || currency == 2) {
    // The prize is the stake times the racers listed, so 5 racers at 100 give 500. The widening to
    // 64 bits comes before the multiplication, so a large stake does not overflow.
    const uint64_t prize = static_cast<uint64_t>(GameScene->RaceStake) * k;
    ResultLines[n + 2] = std::string("恭喜第一名获得") + (currency == 1 ? "Quenkar币" : "娱乐币") + "  " +
                         std::to_string(prize) + "两";
  }
}

// Serves phases 2 and 4. While right of holdX the sharks draw towards the middle height by 1 a
// call, then swim straight on. The first to come within 12 of the left edge halts the whole field.
void TWyl_SharkRace::SwimOut() {
  const int32_t holdX = Phase == 2 ? kRaceOX + 300 : kRaceOX + 100;
  for (auto& s : RacerSprites) {
    s->TargetX -= 5;
    if (s->X > holdX) s->TargetY = s->PosY < kRaceOY + 210 ? s->PosY + 1 : s->PosY - 1;
    s->Step(0, 0);
    if (s->X < kRaceOX + 12) HaltRacers();
  }
  if (Phase == 2) {
    Gate->Step(0, 0);
    return;
  }
  if (FinishReached == 0)
    for (auto& s : RacerSprites)
      if (s->X < Markers[0]->X + Markers[0]->Width) FinishReached = 1;
  // Once a shark has reached the first marker, the markers drift left by 1 a call, the second and
  // third by 2.
  if (FinishReached != 0)
    for (size_t m = 0; m < Markers.size(); ++m) Markers[m]->TargetX = Markers[m]->PosX - (m == 1 || m == 2 ? 2 : 1);
  for (auto& m : Markers) m->Step(0, 0);
}

void TWyl_SharkRace::LaunchBranches() {
  for (auto& b : Branches) {
    if (b->Visible == 1) continue;
    if (RandomBelow(6) != 0) continue;
    const uint32_t k = 1 + RandomBelow(12);
    uint8_t kind = 0;
    // Of twelve values two give the wide branch and two the tall one; the other eight end the
    // launching for this call, though the branches are still stepped below.
    if (k == 7 || k == 9) kind = 2;
    else if (k == 8 || k == 10) kind = 3;
    else break;
    const int32_t w = kind == 2 ? 113 : 40, h = kind == 2 ? 40 : 113;
    // Taking the height off the range keeps the lower edge at 399 or less for both shapes: 45 +
    // 314 + 40 and 45 + 241 + 113.
    b->Setup(kRaceOX + 12, 45 + static_cast<int32_t>(RandomBelow(static_cast<uint32_t>(355 - h))), w, h, 1,
             kind == 2 ? "F_S_Branch2" : "F_S_Branch3");
    b->Kind = kind;
  }
  for (auto& b : Branches) b->Step(0, 0);
}

void TWyl_SharkRace::RaceStep(int32_t x, int32_t y) {
  TWyl_GameUnit* own = OwnSprite();
  // At the middle of the box the own shark stops and the scene scrolls past it; Progress reads
  // this Halted flag to choose how it places the others.
  if (own != nullptr && own->X < kRaceOX + (kRaceW - 123) / 2) own->Halted = 1;
  if (AttackedIndex >= 0 && static_cast<size_t>(AttackedIndex) < RacerSprites.size()) {
    TWyl_GameUnit& s = *RacerSprites[static_cast<size_t>(AttackedIndex)];
    if (s.X < kRaceOX + kRaceW - 340) {
      TWyl_Ani& hit = *HitAnims[static_cast<size_t>(AttackedIndex)];
      hit.Start(s.X - hit.FrameW / 2, s.Y - hit.FrameH / 2, 0, 100);
      AttackedIndex = -1;
    }
  }
  for (auto& s : RacerSprites) s->Step(x, y);
  if (Scene == 1) LaunchBranches();
}

void TWyl_SharkRace::Update(int32_t x, int32_t y) {
  TMiniGame::Update(x, y);
  if (Scene != 0) Scenes[Scene]->Step(x, y);
  switch (Phase) {
    case 1:
      Countdown.Tick();  // its zero event starts the swimming
      for (auto& s : RacerSprites) s->Step(x, y);
      return;
    case 2:
      return SwimOut();
    case 3:
      return RaceStep(x, y);
    case 4:
      if (FrameNow - ResultTick > 7000) return End();
      return SwimOut();
    default: return;
  }
}

void TWyl_SharkRace::DrawRacersAndRanks(Tgk_PlainPic& frame, bool withRanks, bool skipRetired) {
  for (size_t i = 0; i < RacerSprites.size(); ++i) {
    const TWyl_GameUnit& s = *RacerSprites[i];
    if (skipRetired && Racers[i].GaveUp != 0) continue;
    // The bite picture stands in for the shark, and it is stepped here, so it moves on with
    // drawing and not with Update.
    if (HitAnims[i]->Active != 0 && s.Visible == 1)
      HitAnims[i]->Step();
    else
      s.Render(frame);
    if (withRanks && RaceAreaHolds(Owner.PlayArea, s.X - 24, s.Y - 12))
      DrawGameText(frame, s.X - 24, s.Y - 12, i == OwnIndex ? 0xF800 : 0xFE04, std::to_string(Racers[i].Rank), true,
                   640, 20, 0);
  }
}

void TWyl_SharkRace::Draw(Tgk_PlainPic& frame) {
  Scenes[Scene]->Render(frame);
  switch (Phase) {
    case 1:
    case 2:
      if (Phase == 1) Countdown.Render();
      DrawRacersAndRanks(frame, false, false);
      Gate->Render(frame);
      break;
    case 3:
      DrawRacersAndRanks(frame, true, false);
      if (Scene == 1)
        for (auto& b : Branches) b->Render(frame);
      DrawGameText(frame, kRaceOX + 123, kRaceOY + 420, 0xF800,
                   "目前名次：第" + RaceNumeral(OwnRank) + "名  距离终点：" + std::to_string(DistanceLeft), false, 640, 20,
                   0);
      if (AttackAnim->Active != 0) {
        AttackAnim->Step();
        if (AttackPicture != nullptr && frame.Pixels != nullptr) frame.Draw(kRaceOX + 140, kRaceOY + 70, *AttackPicture, 1);
      }
      break;
    case 4:
      DrawRacersAndRanks(frame, false, true);
      for (auto& m : Markers) m->Render(frame);
      for (size_t l = 0; l < ResultLines.size(); ++l)
        if (!ResultLines[l].empty())
          DrawGameText(frame, kRaceOX + 79, kRaceOY + 90 + 30 * static_cast<int32_t>(l), 0x07FF, ResultLines[l], false, 512,
                       20, 0);
      break;
    default: break;
  }
  if (FramePicture != nullptr && frame.Pixels != nullptr) frame.Draw(kRaceOX, kRaceOY, *FramePicture, 1);
}
