// The animated pictures drawn over a map character: the three-strip effect,
// the seven timed overlays, the glow and aura counters, the stall sign and
// the three flash-picture slots.
#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/man_effect_draw.h"
#include "chars/role/role_place_lists.h"
#include "res/frame_now.h"
#include "world/gk_scenectrl.h"

namespace {

// These three steps are measured as unsigned differences from FrameNow and must be exceeded, not
// just reached. A late frame still moves its animation by one step, so a slow client stretches it
// and skips no picture.
constexpr uint32_t kTripleStepMs = 200;
constexpr uint32_t kGlowStepMs = 80;
constexpr uint32_t kSignLineMs = 3000;

// Without a scene the result is 0, so drawing then uses the offsets of scene kind 0.
int32_t OverlaySceneKind() { return GameScene != nullptr ? GameScene->SceneKind : 0; }

}  // namespace

// ---- flash slots ------------------------------------------------------------------------------

bool Tgk_Man::StartFlashPicture(int32_t id, int32_t value) {
  // The first slot in order that is idle or already holds the id takes the picture. When each slot
  // shows another id, nothing starts and the result is false.
  for (TSingleFlashPicDraw& s : FlashSlots)
    if (!s.IsShowing() || s.GetKey() == id) return s.Start(id, value);
  return false;
}

bool Tgk_Man::StopFlashPicture(int32_t id) {
  for (TSingleFlashPicDraw& s : FlashSlots)
    if (!s.IsEmpty() && s.GetKey() == id) {
      s.Reset();
      return true;
    }
  return false;
}

TSingleFlashPicDraw& Tgk_Man::FlashSlotOf(int32_t id) {
  for (TSingleFlashPicDraw& s : FlashSlots)
    if (s.GetKey() == id) return s;
  // The caller always gets a valid reference, even for an unknown id, and has to compare the key
  // to learn whether the slot really belongs to it.
  return FlashSlots[2];
}

// ---- three-strip effect -----------------------------------------------------------------------

void Tgk_Man::StartTripleEffect() {
  static constexpr const char* kArchives[3] = {"pic\\KongFu3.mrg", "pic\\KongFu3.mrg", "pic\\KongFu.mrg"};
  static constexpr const char* kEntries[3] = {"217", "218", "117"};
  // Only the strips and the clock are set here. Drawing stays off while TripleActive is 0, and the
  // end of a run clears the frame counters for the next one.
  for (size_t i = 0; i < 3; ++i) TripleStrips[i] = LoadEffectPicture(kArchives[i], kEntries[i]);
  TripleTick = FrameNow;
}

void Tgk_Man::DrawTripleEffect(int32_t vx, int32_t vy) {
  if (TripleActive == 0) return;
  const uint32_t now = FrameNow;
  std::array<uint8_t, 3>& f = TripleFrames;
  if (now - TripleTick > kTripleStepMs) {
    TripleTick = now;
    // The counters start one another: the second begins when the first reaches 5, the third when
    // the second reaches 22. At f[0] = 26 they stand at 26, 22 and 1, and f[2] reaches 25 at f[0]
    // = 50, so a run lasts 50 steps, a little over ten seconds.
    ++f[0];
    if (f[0] >= 5) ++f[1];
    if (f[1] >= 22) ++f[2];
  }
  if (f[2] >= 25) {
    TripleActive = 0;
    f = {};
    for (auto& strip : TripleStrips) strip.reset();
    return;
  }
  CharacterBlitter& draw = CharacterDraw();
  const int32_t x = X - vx, y = Y - vy;
  // Frames are stacked downward, so frame 3 is rows 600 to 800. The counter runs on to 50 to time
  // the third strip, hence the bound that stops drawing after frame 28.
  if (TripleStrips[0] && f[0] < 29) draw.AddRect(*TripleStrips[0], x - 100, y - 150, Rect{0, 200 * f[0], 200, 200 * f[0] + 200}, false);
  if (TripleStrips[1] && f[1] >= 1 && f[1] <= 21)
    draw.AddRect(*TripleStrips[1], x - 100, y - 150, Rect{0, 200 * f[1], 200, 200 * f[1] + 200}, false);
  if (TripleStrips[2] && f[2] >= 1 && f[2] <= 24)
    draw.AddRect(*TripleStrips[2], x - 125, y - 150, Rect{0, 240 * f[2], 240, 240 * f[2] + 240}, false);
}

// ---- timed overlays ---------------------------------------------------------------------------

void Tgk_Man::AdvanceOverlays() {
  if (MapCharacters == nullptr) return;
  const uint32_t now = FrameNow;
  for (size_t k = 0; k < Overlays.size(); ++k) {
    TimedOverlay& o = Overlays[k];
    // The kinds share their index with Overlays, so both tables must keep the same order.
    const Tgk_ManManager::OverlayKind& kind = MapCharacters->OverlayKinds[k];
    if (o.Active == 0) continue;
    // A negative FrameTime skips the wait and advances the overlay at each call.
    if (kind.FrameTime >= 0 && now - o.Tick <= static_cast<uint32_t>(kind.FrameTime)) continue;
    o.Tick = now;
    ++o.Frame;
    // With a FrameCount of 8 the frames run 0 to 7, then go back to 0; a PlayOnce overlay is
    // switched off at that point, the others loop.
    if (o.Frame >= kind.FrameCount) {
      o.Frame = 0;
      if (o.PlayOnce != 0) o.Active = 0;
    }
  }
}

void Tgk_Man::DrawOverlays(int32_t x, int32_t y) {
  if (MapCharacters == nullptr) return;
  const int32_t scene = OverlaySceneKind();
  for (size_t k = 0; k < Overlays.size(); ++k) {
    const TimedOverlay& o = Overlays[k];
    // Inactive entries are passed over first, so they cannot end the pass below. When it does end,
    // overlay 7 is left undrawn too.
    if (o.Active == 0) continue;
    // While overlay 1 shows, an active overlay 2..6 ends the pass.
    if (k >= 1 && k <= 5 && Overlays[0].Active != 0) return;
    const Tgk_ManManager::OverlayKind& kind = MapCharacters->OverlayKinds[k];
    if (kind.Picture == nullptr) continue;
    const int32_t w = kind.Width, h = kind.Height, f = o.Frame;
    // Layout 1 has its frames side by side, any other value has them stacked. Frame 2 of a picture
    // 64 wide is columns 128 to 192 in layout 1.
    const Rect source = kind.Layout == 1 ? Rect{w * f, 0, w * (f + 1), h} : Rect{0, h * f, w, h * (f + 1)};
    // The picture is centred 54 above y. For h = 100 and y = 300 the top is 196; at index 3 in
    // scene kind 0 it becomes 196 - 18 + 13 = 191.
    int32_t top = y - h / 2 - 54;
    if (k >= 1 && k <= 5) top -= 18;
    if (scene == 0) top += 13;
    CharacterDraw().AddRect(*kind.Picture, x - w / 2, top, source, true);
  }
}

// ---- glow and aura ------------------------------------------------------------------------------

bool Tgk_Man::WearsGlowWeapon() const {
  for (const WornSlot& w : Worn) {
    if (w.ItemId == 0) continue;
    for (const auto& list : role_lists::kGlowWeaponLists)
      if (std::ranges::find(list, w.ItemId) != std::end(list)) return true;
  }
  return false;
}

bool Tgk_Man::HasAura() const {
  const Tgk_Player* p = Player();
  return p != nullptr && p->AuraLevel >= 4 && p->AuraLevel <= 10;
}

void Tgk_Man::StepItemGlow() {
  const uint32_t now = FrameNow;
  if (WearsGlowWeapon() && now - GlowTick > kGlowStepMs) {
    // GlowA runs 0 to 10 and GlowB 0 to 28, so the pair repeats after 11 * 29 = 319 steps.
    GlowA = static_cast<int16_t>(GlowA >= 10 ? 0 : GlowA + 1);
    GlowB = static_cast<int16_t>(GlowB >= 28 ? 0 : GlowB + 1);
    GlowTick = now;
  }
  if (HasAura() && now - AuraTick > kGlowStepMs) {
    // These are last frame numbers, not counts: 14 means 15 frames. AuraFrames must not have more
    // entries than this table.
    static constexpr int16_t kLast[7] = {14, 16, 17, 13, 27, 16, 15};
    for (size_t i = 0; i < AuraFrames.size(); ++i)
      AuraFrames[i] = static_cast<int16_t>(AuraFrames[i] >= kLast[i] ? 0 : AuraFrames[i] + 1);
    AuraTick = now;
  }
  // The timed overlays move from here whether or not the character glows, so this method has to
  // run for every character that shows one.
  AdvanceOverlays();
}

// ---- stall sign --------------------------------------------------------------------------------

void Tgk_Man::DrawStallSign(int32_t vx, int32_t vy) {
  if ((StateFlags & 0x08) == 0 || StallSignPresent == 0) return;
  // The differences are taken in 64 bits so that far-apart coordinates cannot overflow; after the
  // range test below they fit 32 bits again. Off the view the line clock rests as well.
  const int64_t sx = static_cast<int64_t>(StallX) - vx, sy = static_cast<int64_t>(StallY) - vy;
  if (sx < -200 || sx > 1000 || sy < -120 || sy > 720) return;
  // The bubble opens toward the middle: at sx = 500 it starts at 365, at sx = 300 it starts at
  // 315.
  const bool left = sx >= 400;
  const int32_t bubbleX = static_cast<int32_t>(left ? sx - 135 : sx + 15);
  const int32_t textX = static_cast<int32_t>(left ? sx - 125 : sx + 37);
  const int32_t scene = OverlaySceneKind();
  const int32_t y = static_cast<int32_t>(scene == 0 ? sy - 140 : scene == 1 ? sy - 155 : sy);
  CharacterBlitter& draw = CharacterDraw();
  draw.SignPicture(left ? "vendor03" : "vendor04", bubbleX, y);
  const uint32_t now = FrameNow;
  if (now - StallTick > kSignLineMs) {
    StallTick = now;
    StallLine = static_cast<uint8_t>(StallLine >= 4 ? 0 : StallLine + 1);
    if (StallLines[StallLine].empty()) {
      uint8_t next = StallLine;
      bool found = false;
      for (uint8_t i = StallLine + 1; i < 5 && !found; ++i)
        if (!StallLines[i].empty()) next = i, found = true;
      for (uint8_t i = 0; i < 5 && !found; ++i)
        if (!StallLines[i].empty()) next = i, found = true;
      StallLine = next;
    }
  }
  if (StallLine < 5 && !StallLines[StallLine].empty())
    draw.SignText(textX, y + 15, StallColour, 100, StallLines[StallLine]);
}
