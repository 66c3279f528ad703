// The map view's own screen effects: fireworks (single ones and timed shows)
// and the wedding flight, pairs of birds crossing the screen that launch a
// blessing written in sparks.
#include <string>

#include "features/fireworks/mir_letcharfire.h"
#include "features/fireworks/particlesystem.h"
#include "platform/random.h"
#include "res/gk_cachepicdb.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Runs two effects drawn over the map. Fireworks live in a fixed set of slots: the overlay call
// launches them as the show counter advances and draws them, while UpdateFireworks ages them,
// frees their slots and ends the show once no slot is burning. The wedding flight is a three-phase
// animation whose pair positions and phase flags persist between frames, and each draw also moves
// the birds one step. Its second phase starts the spark text, and its end restores the starting
// state.
constexpr int32_t kFireParticles[5] = {30, 30, 30, 40, 30};
constexpr int32_t kFireSpread[5] = {10, 20, 5, 1, 1};
struct ShowPoint {
  int32_t x, y;
};
constexpr ShowPoint kShowPoints[5] = {{100, 100}, {600, 250}, {300, 150}, {530, 380}, {350, 300}};
// Rows are picked by ShowPattern - 1 and columns by show position; the values are firework kinds,
// so each must stay within 1..5 or StartFirework ignores it.
constexpr int32_t kShowPatternKinds[3][5] = {{2, 2, 2, 3, 3}, {4, 4, 4, 5, 5}, {1, 1, 1, 4, 4}};

constexpr int32_t kFlightW = Tgk_MapCtrl::ScreenWidth;
constexpr int32_t kFlightH = Tgk_MapCtrl::ScreenHeight;
constexpr int32_t kBirdSize = 36;
// Per-frame moves of pairs 1..5 and 6..8 (right/left by dx, up by dy).
constexpr int32_t kRisingPairMoves[5][2] = {{2, 10}, {4, 8}, {6, 6}, {8, 4}, {10, 2}};
constexpr int32_t kClosingPairMoves[3][2] = {{7, 11}, {4, 9}, {1, 7}};
// The copies that follow pairs 6..8 once pair 8 has left the top: the
// offsets of the B copy from the pair's B and of the A copy from its A.
constexpr int32_t kClosingCopies[3][4] = {{-500, 792, 506, 792}, {-286, 648, 290, 648}, {-70, 504, 84, 504}};

const char kBlessing[] = "荣谐伉俪百年好合";

}  // namespace

// ---- fireworks ----------------------------------------------------------------------

void Tgk_MapCtrl::StartFirework(int32_t x, int32_t y, int32_t kind, int32_t variant) {
  // No caller uses other kinds or variants; they start nothing.
  if (kind < 1 || kind > 5 || variant < 1 || variant > 5) return;
  // Kind 0 marks a free slot. The first free one is taken, and when all are burning the request is
  // dropped without a trace.
  for (int32_t i = 0; i < FireSlotCount; ++i) {
    FireSlot& slot = FireSlots[static_cast<size_t>(i)];
    if (slot.Kind != 0) continue;
    slot.Kind = static_cast<uint8_t>(kind);
    slot.ParticleCount = static_cast<uint16_t>(kFireParticles[kind - 1]);
    const uint32_t spread = static_cast<uint32_t>(kFireSpread[variant - 1]);
    slot.Particles.clear();
    for (int32_t p = 0; p < slot.ParticleCount; ++p) {
      // The launch point is given relative to the current origin and stored with that origin
      // added; DrawFireworks later passes in the origin of its own frame.
      auto fire = std::make_unique<TMir_Fire>(kind, variant, OriginX + x, OriginY + y);
      fire->Speed += fire->SpeedBonus;
      // The variant sets how far the lifts scatter. Variant 2 has spread 20, so a particle gains
      // 0..19, or -10..9 when its Mode is non-zero; variants 4 and 5 have spread 1 and add no
      // scatter.
      fire->Lift = static_cast<int16_t>(fire->Lift + static_cast<int32_t>(RandomBelow(spread)) - (fire->Mode != 0 ? 10 : 0));
      slot.Particles.push_back(std::move(fire));
    }
    FireAge[static_cast<size_t>(i)] = 1;
    return;
  }
}

void Tgk_MapCtrl::UpdateFireworks() {
  // With the counter still at 0 nothing ages, and a show that has not launched yet is not taken
  // for a finished one by the idle check below.
  if (!ShowOn || ShowCounter <= 0) return;
  bool allIdle = true;
  for (int32_t i = 0; i < FireSlotCount; ++i) {
    int16_t& age = FireAge[static_cast<size_t>(i)];
    FireSlot& slot = FireSlots[static_cast<size_t>(i)];
    if (age <= 0) continue;
    allIdle = false;
    // A firework ticks at ages 1..99 and is released at 100. Clearing Kind makes the slot
    // available to StartFirework again. The slot still counts as busy in this pass, so the show
    // can end on the next one at the earliest.
    if (age >= 100) {
      slot.Particles.clear();
      slot.ParticleCount = 0;
      slot.Kind = 0;
      age = 0;
      continue;
    }
    if (slot.Kind == 0) continue;
    for (auto& fire : slot.Particles) fire->Tick(age);
    ++age;
  }
  if (allIdle) ShowOn = 0;
}

void Tgk_MapCtrl::LaunchShowRandom(int32_t position) {
  const ShowPoint& at = kShowPoints[position % 5];
  // The first launch of a wedding show is fixed: kind 5, variant 2 at the first point, whatever
  // the position. The flag is then cleared so later launches follow the position.
  if (WeddingFirst) {
    StartFirework(kShowPoints[0].x, kShowPoints[0].y, 5, 2);
    WeddingFirst = 0;
    return;
  }
  // Only the variant, 1..5, is random; the position decides the place and the kind. Position 0
  // ignores the draw and uses variant 2.
  const int32_t c = 1 + static_cast<int32_t>(RandomBelow(5));
  switch (position % 5) {
    case 0: StartFirework(at.x, at.y, 5, 2); break;
    case 1: StartFirework(at.x, at.y, 2, c); break;
    case 2: StartFirework(at.x, at.y, 3, c); break;
    case 3: StartFirework(at.x, at.y, 1, c); break;
    default: StartFirework(at.x, at.y, 4, c); break;
  }
}

void Tgk_MapCtrl::LaunchShowPattern(int32_t position) {
  if (ShowPattern < 1 || ShowPattern > 3) return;
  const ShowPoint& at = kShowPoints[position % 5];
  StartFirework(at.x, at.y, kShowPatternKinds[ShowPattern - 1][position % 5], 2);
}

void Tgk_MapCtrl::StepShow() {
  // Reaching ShowSteps stops new launches but leaves ShowOn set, so fireworks already burning can
  // finish; UpdateFireworks clears it afterwards.
  if (!ShowOn || ShowCounter >= ShowSteps || ShowCounter < 0) return;
  const int32_t position = ShowCounter % 5;
  if (ShowPattern >= 1 && ShowPattern <= 3)
    LaunchShowPattern(position);
  else
    LaunchShowRandom(position);
  // Only the counter waits for more than 300 to pass on FrameNow. The launch above happens on
  // every call, so one position can fill several slots before the show moves on.
  if (FrameNow - LastShowStep > 300) {
    ++ShowCounter;
    LastShowStep = FrameNow;
  }
}

void Tgk_MapCtrl::DrawFireworks() {
  if (!ShowOn) return;
  for (int32_t i = 0; i < FireSlotCount; ++i) {
    const FireSlot& slot = FireSlots[static_cast<size_t>(i)];
    const int16_t age = FireAge[static_cast<size_t>(i)];
    if (slot.Kind == 0 || age < 1 || age > 99) continue;
    for (const auto& fire : slot.Particles) fire->Draw(OriginX, OriginY);
  }
}

void Tgk_MapCtrl::DrawFireworkOverlay() {
  StepShow();
  DrawFireworks();
}

// ---- the wedding flight ----------------------------------------------------------------

std::array<Tgk_MapCtrl::FlightPair, Tgk_MapCtrl::FlightPairCount> Tgk_MapCtrl::FlightStart() {
  std::array<FlightPair, FlightPairCount> pairs{};
  pairs[0] = FlightPair{kFlightW - 50, 100, 0, 100};
  // A top edge equal to kFlightH lies just below the screen, so these pairs are out of sight until
  // their first move.
  for (size_t i = 1; i <= 5; ++i) pairs[i] = FlightPair{kFlightW - 50, kFlightH, 0, kFlightH};
  for (size_t i = 6; i <= 8; ++i) {
    // Half a bird's width, 18, is taken off to centre the sprite. Both birds of a pair start on
    // the same spot and part as they rise.
    const int32_t x = kFlightW / 2 - 18, y = kFlightH - 100;
    pairs[i] = FlightPair{x, y, x, y};
  }
  return pairs;
}

void Tgk_MapCtrl::ResetWeddingFlight() {
  FlightPhase2 = 0;
  FlightPhase3 = 0;
  FlightPairs = FlightStart();
}

void Tgk_MapCtrl::FlightFrameStep() {
  FrameTimer.Start();
  if (!FrameTimer.Passed(100)) return;
  // The frame is a 36-wide cell in a row of five: FrameNumber 4 selects 144 to 180, then wraps to
  // 0. All birds share it, and the timer keeps the many calls per draw from speeding up the wings.
  FlightFrame = Rect{36 * FrameNumber, 0, 36 * FrameNumber + 36, 36};
  FrameNumber = FrameNumber >= 4 ? 0 : FrameNumber + 1;
}

// Mirrors the step: B goes right and A goes left by dx, and both rise by dy because screen y grows
// downwards.
void Tgk_MapCtrl::MoveFlightPair(FlightPair& pair, int32_t dx, int32_t dy) {
  pair.BX += dx;
  pair.BY -= dy;
  pair.AX -= dx;
  pair.AY -= dy;
  FlightFrameStep();
}

void Tgk_MapCtrl::DrawFlightSprite(Surface& back, int32_t pic, int32_t x, int32_t y) {
  // Records whether any part of a bird fell on the screen in this draw, which DrawWeddingFlight
  // needs to detect the end. At x = -35 one column still counts; at -36 none does.
  if (x < kFlightW && x + kBirdSize > 0 && y < kFlightH && y + kBirdSize > 0) flightSeen_ = true;
  if (MenuPicCache != nullptr) MenuPicCache->DrawPicRect(pic, back, x, y, FlightFrame, true);
}

void Tgk_MapCtrl::StartWeddingText() {
  // Slot 0 means the table is full, and then neither the bursts nor the text start.
  const int32_t slot = TextFireworkTable.FirstFree();
  if (slot == 0) return;
  if (Fireworks != nullptr) Fireworks->LaunchBursts(OriginX + 450, OriginY + 450, 0, 7);
  const int32_t colour = 1 + static_cast<int32_t>(RandomBelow(6));
  const std::string text = kBlessing;
  // The length is in bytes, not characters, so it exceeds the number of glyphs in the blessing.
  TextFireworkTable.TextLength[static_cast<size_t>(slot)] = static_cast<int32_t>(text.size());
  auto fire = std::make_unique<TMir_LetCharFire>();
  fire->Slot = static_cast<uint8_t>(slot);
  fire->Prepare(1, OriginX + 400, OriginY + 400);
  fire->SetText(colour, 1, text);
  TextFireworkTable.Firework[static_cast<size_t>(slot)] = std::move(fire);
  TextFireworkTable.Active = 1;
}

void Tgk_MapCtrl::DrawWeddingFlight(Surface& back) {
  if (!FlightOn) return;
  flightSeen_ = false;
  BirdA = MenuPicCache != nullptr ? MenuPicCache->IndexOfPic("wbbd001") : -1;
  BirdB = MenuPicCache != nullptr ? MenuPicCache->IndexOfPic("wbbd002") : -1;
  // Phase 1: pairs 1..5 rise from the bottom corners.
  for (size_t i = 1; i <= 5; ++i) {
    DrawFlightSprite(back, BirdB, FlightPairs[i].BX, FlightPairs[i].BY);
    DrawFlightSprite(back, BirdA, FlightPairs[i].AX, FlightPairs[i].AY);
  }
  for (size_t i = 1; i <= 5; ++i) MoveFlightPair(FlightPairs[i], kRisingPairMoves[i - 1][0], kRisingPairMoves[i - 1][1]);
  // The phase flags latch: once set they hold until the reset, and earlier phases keep running
  // alongside later ones.
  if (FlightPairs[5].BX > kFlightW || FlightPairs[5].BY < 0) FlightPhase2 = 1;
  // Phase 2: the leader pair crosses with its followers and starts the text.
  if (FlightPhase2) {
    FlightPair& leader = FlightPairs[0];
    DrawFlightSprite(back, BirdB, leader.BX, leader.BY);
    DrawFlightSprite(back, BirdA, leader.AX, leader.AY);
    for (int32_t gap : {60, 120}) {
      // A follower appears only once it would be past the edge: with gap 60, the first B follower
      // shows when BX exceeds 60. Followers take the leader's current height, so they dip together
      // with it.
      if (leader.BX > gap) DrawFlightSprite(back, BirdB, leader.BX - gap, leader.BY);
      if (leader.AX < kFlightW - gap) DrawFlightSprite(back, BirdA, leader.AX + gap, leader.AY);
    }
    constexpr int32_t c = kFlightW / 2;
    // Over the 150 pixels before the centre a bird gets +2 or -2 per frame, and the opposite over
    // the 150 after it. For B this means sinking and then climbing back. The height is changed
    // before x, so the dip depends on the position just drawn.
    auto dip = [](int32_t x) { return (c - 150 < x && x < c) ? 2 : (c < x && x < c + 150) ? -2 : 0; };
    leader.BY += dip(leader.BX);
    leader.BX += 7;
    leader.AY += dip(leader.AX);
    leader.AX -= 7;
    FlightFrameStep();
    // The window holds six values and the step is 7, so one crossing can hit it only once.
    // Counting from 0, BX goes from 119 to 126 and starts the text there. A wider window or
    // smaller step could launch it twice.
    if (leader.BX >= 121 && leader.BX <= 126) StartWeddingText();
    if (leader.BX > 600) FlightPhase3 = 1;
  }
  // Phase 3: pairs 6..8 rise from the middle, followed by their copies.
  if (FlightPhase3) {
    for (size_t i = 6; i <= 8; ++i) {
      DrawFlightSprite(back, BirdB, FlightPairs[i].BX, FlightPairs[i].BY);
      DrawFlightSprite(back, BirdA, FlightPairs[i].AX, FlightPairs[i].AY);
    }
    // Taken before the moves below, so the copies and the end test both use the height at which
    // pair 8 was drawn this frame.
    const int32_t lastY = FlightPairs[8].BY;
    for (int32_t times = 1; times <= 2; ++times) {
      // The first set of copies joins when pair 8 is above the top, the second once it is beyond
      // -500.
      if (times == 1 ? lastY >= 0 : lastY >= -500) break;
      for (size_t i = 6; i <= 8; ++i) {
        const int32_t* o = kClosingCopies[i - 6];
        const FlightPair& p = FlightPairs[i];
        // The offsets put a copy roughly 72 frames behind its pair: pair 8 climbs 7 a frame, and
        // 72 * 7 = 504. With lastY at -7 its first B copy is drawn at 497.
        DrawFlightSprite(back, BirdB, p.BX + times * o[0], p.BY + times * o[1]);
        DrawFlightSprite(back, BirdA, p.AX + times * o[2], p.AY + times * o[3]);
      }
    }
    for (size_t i = 6; i <= 8; ++i) MoveFlightPair(FlightPairs[i], kClosingPairMoves[i - 6][0], kClosingPairMoves[i - 6][1]);
    // Once the last copies have flown and nothing is left on the screen the
    // flight is over, so that a later wedding flies again.
    if (lastY < -500 && !flightSeen_) {
      FlightOn = 0;
      ResetWeddingFlight();
    }
  }
}

void Tgk_MapCtrl::DrawFlightOverlay(Surface& back) {
  // Resetting on every frame while the flight is off means that setting FlightOn is enough to
  // start from the first phase.
  if (FlightOn)
    DrawWeddingFlight(back);
  else
    ResetWeddingFlight();
}
