// The figure variants the character drawing hands over to: disguises, the
// costumes of ranked players, the marks and side sprites some characters
// carry, the head marks, and the throw action.
#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/man_effect_draw.h"
#include "chars/man_utils.h"
#include "res/frame_now.h"

namespace {

constexpr uint32_t kBlinkMs = 200;

// Sprites show action 2 in place of 7; figures are given the action unchanged.
int32_t SpriteAction(int32_t action) { return action == 7 ? 2 : action; }

bool Listed(const auto& list, int32_t id) {
  // Id 0 never matches, so zero entries in a list do not mark a character without an id.
  return id != 0 && std::find(std::begin(list), std::end(list), id) != std::end(list);
}

// The order of the tests decides what is seen: the true figure wins over the teleport effect,
// which wins over the blink and the plain disguise. The code is a parameter because the special
// map look passes SpecialWalkValue instead of DisguiseCode.
void DrawDisguise(Tgk_Man& man, int32_t code, bool small, int32_t vx, int32_t vy, int32_t a,
                  std::array<uint16_t, 3>& worn, int32_t tint) {
  CharacterBlitter& draw = CharacterDraw();
  const int32_t x = man.X - vx, y = man.Y - vy;
  HoverObject* owner = static_cast<HoverObject*>(&man);
  // Walking in a 41xxx or 43xxx disguise, and riding, show the true figure.
  if ((a == 1 && (code / 1000 == 41 || code / 1000 == 43)) || a == 8 || a == 9) {
    draw.Figure(small, x, y, man.GetFigure(), man.Direction, man.AnimFrame, a, tint, worn, owner);
    return;
  }
  // This comes before the teleport branch so that the effect gets the replaced action too. Codes
  // up to 10000 keep action 7, as they are drawn as figures.
  if (code > 10000 && a == 7) a = 2;
  // The teleport drawing includes the character itself, so nothing more may be drawn after it.
  if (man.Teleport.Active != 0) {
    if (small)
      man.DrawTeleportEffectSmall(vx, vy, a, worn, tint);
    else
      man.DrawTeleportEffect(vx, vy, a, worn, tint);
    return;
  }
  if (code == 41107 || code == 41109 || code == 41111) {
    int32_t shown = code;
    // The alternate sprite, such as 41108 for 41107, shows for the single draw call that finds the
    // interval passed; the next call is back to the base sprite. Drawing therefore changes
    // BlinkTick, and a second draw in the same frame would not repeat the blink.
    if (FrameNow - man.BlinkTick > kBlinkMs) {
      shown = code + 1;
      man.BlinkTick = FrameNow;
    }
    draw.Sprite(small, x, y, shown, man.Direction, man.AnimFrame, SpriteAction(a), tint, owner);
    return;
  }
  // Up to 10000 the code is a figure number, narrowed to 8 bits; above that it is a sprite number
  // and the worn items play no part.
  if (code <= 10000)
    draw.Figure(small, x, y, static_cast<uint8_t>(code), man.Direction, man.AnimFrame, a, tint, worn, owner);
  else
    draw.Sprite(small, x, y, code, man.Direction, man.AnimFrame, SpriteAction(a), tint, owner);
}

}  // namespace

int32_t PlayerRankOf(int32_t id) {
  if (PlayerRoster == nullptr || id == 0) return 0;
  const auto& ranked = PlayerRoster->ChampionIds;
  const auto* at = std::find(ranked.begin(), ranked.end(), id);
  // Ranks count from 1, so the third entry gives 3, and 0 means unranked. If an id is listed
  // twice, the earlier place counts.
  return at == ranked.end() ? 0 : static_cast<int32_t>(at - ranked.begin()) + 1;
}

// The roster is tested before its list is touched, so before a roster exists nobody is marked.
bool IsMarkedPlayerA(int32_t id) { return PlayerRoster != nullptr && Listed(PlayerRoster->CrownedIds, id); }
bool IsMarkedPlayerB(int32_t id) { return PlayerRoster != nullptr && Listed(PlayerRoster->HonourB, id); }
bool IsMarkedPlayerC(int32_t id) { return PlayerRoster != nullptr && Listed(PlayerRoster->HonourListIds, id); }

bool Tgk_Man::IsMarkedB() const { return IsMarkedPlayerB(Id); }

void Tgk_Man::PlayThrowAction(int32_t x, int32_t y) {
  SetAction(0, 0, 100, 8);
  // The character turns from where it stands toward the given point; its own position does not
  // change.
  Direction = Direction8Of(X, Y, x, y);
  // StepAnimation counts on from this value, so the throw begins with its first picture.
  AnimFrame = 0;
  OneShotAction = 4;
  ActionClock = FrameNow;
}

void Tgk_Man::DrawDisguised(int32_t vx, int32_t vy, int32_t action, std::array<uint16_t, 3>& worn, int32_t tint) {
  DrawDisguise(*this, DisguiseCode, false, vx, vy, action, worn, tint);
}

void Tgk_Man::DrawDisguisedSmall(int32_t vx, int32_t vy, int32_t action, std::array<uint16_t, 3>& worn,
                                 int32_t tint) {
  DrawDisguise(*this, DisguiseCode, true, vx, vy, action, worn, tint);
}

void Tgk_Man::DrawRankCostume(int32_t vx, int32_t vy, int32_t action, std::array<uint16_t, 3>& worn, int32_t tint,
                              uint8_t size, int32_t rank, int32_t /*characterId*/) {
  // This stands before the rank test, so a teleport is drawn even for a rank that has no costume.
  if (Teleport.Active != 0) {
    if (size == 0)
      DrawTeleportEffect(vx, vy, action, worn, tint);
    else
      DrawTeleportEffectSmall(vx, vy, action, worn, tint);
    return;
  }
  // PlayerRankOf gives 0 for the unranked, who get no costume here, and neither do ranks above 4.
  if (rank < 1 || rank > 4) return;
  const bool master = GetProfession() >= 100;
  // Rank 1 has a pair of its own, ranks 2 to 4 share the other. Rank 3 with profession 120 gives
  // 10775, rank 1 with profession 40 gives 10772.
  const int32_t sprite = rank == 1 ? (master ? 10774 : 10772) : (master ? 10775 : 10773);
  CharacterDraw().Sprite(size != 0, X - vx, Y - vy, sprite, Direction, AnimFrame, SpriteAction(action), tint,
                         static_cast<HoverObject*>(this));
}

void Tgk_Man::DrawStatusMark(int32_t vx, int32_t vy, int32_t action, int32_t /*tint*/) {
  // The mark uses the character's own direction and frame and so moves in step with it. The tint
  // is not applied: 0 is passed instead.
  CharacterDraw().Sprite(false, X - vx - 50, Y - vy - 25, 20507, Direction, AnimFrame, SpriteAction(action), 0,
                         static_cast<HoverObject*>(this));
}

void Tgk_Man::DrawMarkSprite(int32_t vx, int32_t vy, int32_t action, int32_t /*tint*/, uint8_t kind) {
  struct Mark {
    uint8_t Kind;
    int32_t Sprite, Dx, Dy;
  };
  static constexpr Mark kMarks[] = {
      {1, 10697, -50, -25}, {2, 10696, -50, -25}, {13, 10692, 0, 0}, {14, 10694, 0, 0}, {15, 10695, 0, 0}};
  // A kind that is not in the table draws nothing. The kinds are distinct, so at most one sprite
  // is drawn.
  for (const Mark& m : kMarks)
    if (m.Kind == kind)
      CharacterDraw().Sprite(false, X - vx + m.Dx, Y - vy + m.Dy, m.Sprite, Direction, AnimFrame,
                             SpriteAction(action), 0, static_cast<HoverObject*>(this));
}

void Tgk_Man::DrawSideSprite(int32_t vx, int32_t vy, int32_t action, int32_t /*tint*/, uint8_t kind) {
  static constexpr int32_t kSprites[6] = {10786, 10789, 10792, 10787, 10785, 10793};
  static constexpr int32_t kDx[8] = {-50, 65, 60, 60, 50, -50, -50, -65};
  static constexpr int32_t kDy[8] = {-25, 25, 0, -25, -25, -25, 0, 25};
  // This must come before kSprites is read, since kind - 1 is the index: kind 0 would read before
  // the table and 7 past it.
  if (kind < 1 || kind > 6) return;
  // The mask keeps the index inside the two offset tables. For direction 1 and kind 2, sprite
  // 10789 stands 65 to the right and 25 down.
  const size_t d = Direction & 7;
  CharacterDraw().Sprite(false, X - vx + kDx[d], Y - vy + kDy[d], kSprites[kind - 1], Direction, AnimFrame,
                         SpriteAction(action), 0, static_cast<HoverObject*>(this));
}

void Tgk_Man::DrawHeadMark(int32_t vx, int32_t vy, uint8_t index) {
  // The index counts from 1 and 0 means no mark, so index 3 reads entry 2.
  if (MapCharacters == nullptr || index == 0 || index > MapCharacters->HeadMarkPictures.size()) return;
  const Tgk_Mem8bit* pic = MapCharacters->HeadMarkPictures[index - 1u].get();
  if (pic == nullptr) return;
  // The frame is held by the manager, so all head marks run in step. Frame 2 is columns 64 to 96
  // of the picture.
  const int32_t f = MapCharacters->HeadMarkFrame;
  CharacterDraw().KeyRect(*pic, X - vx - 13, Y - vy - 145, Rect{32 * f, 0, 32 * f + 32, 32});
}

// ---- the map-3345 look and the extra effects ----------------------------------------------

void Tgk_Man::DrawSpecialMapFigure(int32_t vx, int32_t vy, int32_t tint, std::array<uint16_t, 3>& worn,
                                   int32_t action) {
  // Tint and action stand in the opposite order to DrawDisguised. Both are int32_t, so arguments
  // in the wrong order would compile without a warning.
  DrawDisguise(*this, SpecialWalkValue, true, vx, vy, action, worn, tint);
}

void Tgk_Man::DrawSpecialMapFigureFull(int32_t vx, int32_t vy, int32_t tint, std::array<uint16_t, 3>& worn,
                                       int32_t action) {
  DrawDisguise(*this, SpecialWalkValue, false, vx, vy, action, worn, tint);
}

void Tgk_Man::DrawExtraEffectA(int32_t vx, int32_t vy, int32_t tint, int32_t action) {
  // Number 0 takes its kind from ExtraEffectFlag and passes it on untested; the three methods
  // below draw nothing for kind 0.
  CharacterDraw().ExtraEffect(0, ExtraEffectFlag, X - vx, Y - vy, tint, action, static_cast<HoverObject*>(this));
}

void Tgk_Man::DrawExtraEffect1(int32_t vx, int32_t vy, uint8_t kind, int32_t tint, int32_t action) {
  if (kind != 0) CharacterDraw().ExtraEffect(1, kind, X - vx, Y - vy, tint, action, static_cast<HoverObject*>(this));
}

void Tgk_Man::DrawExtraEffect2(int32_t vx, int32_t vy, uint8_t kind, int32_t tint, int32_t action) {
  if (kind != 0) CharacterDraw().ExtraEffect(2, kind, X - vx, Y - vy, tint, action, static_cast<HoverObject*>(this));
}

void Tgk_Man::DrawExtraEffect3(int32_t vx, int32_t vy, uint8_t kind, int32_t tint, int32_t action) {
  if (kind != 0) CharacterDraw().ExtraEffect(3, kind, X - vx, Y - vy, tint, action, static_cast<HoverObject*>(this));
}
