// The per-frame drawing of a map character: tint rotation, animation kind,
// the figure through the sprite engine, the marks above it, the effect
// animations, and the own character's pill and request timers (looked after
// only while it is drawn).
#include <algorithm>
#include <array>

#include "battle/bx.h"
#include "chars/gk_man.h"
#include "chars/man_effect_draw.h"
#include "chars/gk_horse.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "chars/tsabmem8bit.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_cartmanager.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/blit_kernels.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "res/light_mask.h"
#include "stage/gk_rankunion.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Without a scene the answer is 0, the value the ground-map branches test for, so those branches
// run as if on the ground map.
int32_t DrawSceneKind() { return GameScene != nullptr ? GameScene->SceneKind : 0; }
bool VehicleViewOn() { return CartLines != nullptr && CartLines->InsideView != 0; }
bool DeckViewOn() { return SeaShips != nullptr && SeaShips->OnBoardMode != 0; }

// Frame row n of a picture of w x h frames.
Rect FrameRow(int32_t n, int32_t w, int32_t h) { return Rect{0, n * h, w, n * h + h}; }

// Takes null pictures and a missing frame quietly, so callers can hand it a picture lookup's
// result unchecked.
void AddMark(const Tgk_Mem8bit* pic, int32_t x, int32_t y, const Rect& r) {
  if (pic == nullptr || pic->Pixels == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  FramePic->DrawAddRect(x, y, *pic, r, 1);
}

// Both ends count as inside: map 13185 still belongs to the range, 13186 does not. RunOwnTimers
// uses it to decide whether the pills may work.
constexpr uint16_t kPracticeMapLow = 13000, kPracticeMapHigh = 13185;

// The tint rotation: several sources show in turn, each for just over 2 s.
void RotateTint(const uint8_t* list, int32_t n, uint8_t& tint, uint32_t& tick, uint32_t now) {
  // Tint 0 stands for no tint. The tick is rewritten only when the tint changes, so it marks when
  // the present tint began to show.
  uint8_t next = tint;
  if (n <= 0) {
    next = 0;
  } else if (n == 1) {
    // A single source shows at once, without waiting for the running tint's time to end.
    next = list[0];
  } else {
    // With the list {2, 7} and tint 2 begun at tick 1000, tick 3000 still keeps 2 because the
    // difference is exactly 2000. Tick 3001 moves on to 7, and after 7 the search wraps back to 2.
    const auto* end = list + n;
    const auto* at = std::find(list, end, tint);
    if (tint == 0) {
      next = list[0];
    } else if (now - tick <= 2000) {
      // The shown tint's source has ended, so the rotation restarts at the head of the list
      // instead of holding a stale tint for the rest of its time.
      if (at == end) next = list[0];
    } else {
      next = (at == end || at + 1 == end) ? list[0] : *(at + 1);
    }
  }
  if (next != tint) {
    tint = next;
    tick = now;
  }
}

}  // namespace

// ---- tint and animation ------------------------------------------------------------------

uint8_t Tgk_Man::ChooseTint(bool deck) {
  // Room for the fullest case: seven tints from TintBits, two from StatusCode and seven from
  // StatusEffects. A new source needs a larger array, since the writes below are not
  // bounds-checked.
  std::array<uint8_t, 16> list{};
  int32_t n = 0;
  // Indexed by bit number. Bit 4 has no tint; its 0 only keeps the later entries in place, and the
  // loop skips it so that 0 keeps its meaning of no tint.
  static constexpr uint8_t kBitTints[8] = {2, 7, 3, 5, 0, 1, 10, 4};
  for (int bit = 0; bit < 8; ++bit)
    if (bit != 4 && (TintBits & (1u << bit)) != 0) list[static_cast<size_t>(n++)] = kBitTints[bit];
  // The top two bits of StatusCode are flags for tints. The code itself is the low six bits, which
  // is why other places mask with 0x3F.
  if ((StatusCode & 0x40) != 0) list[static_cast<size_t>(n++)] = 6;
  if ((StatusCode & 0x80) != 0) list[static_cast<size_t>(n++)] = 9;
  if (!deck) {
    // Parallel to StatusEffects, entry for entry, so the two must keep the same length and order.
    static constexpr uint8_t kEffectTints[7] = {28, 24, 7, 1, 26, 27, 25};
    for (size_t k = 0; k < StatusEffects.size(); ++k)
      if (StatusEffects[k] != 0) list[static_cast<size_t>(n++)] = kEffectTints[k];
  }
  // Tint and TintSwitchTick carry the rotation from frame to frame. Both lists, deck and ground,
  // work on this one pair.
  RotateTint(list.data(), n, Tint, TintSwitchTick, FrameNow);
  return Tint;
}

// The overrides replace only the returned value, 22 winning over 21. Tint keeps rotating
// underneath and shows again when the override ends.
int32_t Tgk_Man::FigureTint() {
  int32_t t = ChooseTint(false);
  if (TintOverride21 != 0) t = 21;
  if (TintOverride22 != 0) t = 22;
  return t;
}

// Kind 1 is the moving animation and 7 the resting one; mounted, they become 8 and 9. A leap
// (action 4) counts as moving until LeapRiseTime has passed, then as resting.
int32_t Tgk_Man::AnimationKind() {
  int32_t k = 7;
  if (Action == 4)
    k = static_cast<int64_t>(FrameNow - MoveStart) > LeapRiseTime ? 7 : 1;
  else if (Action == 1)
    k = 1;
  if (Riding != 0) {
    k = k == 1 ? 8 : 9;
  } else if (PoseOverride != 0) {
    // The pose ends itself: on frame 7 the flag is cleared, but this call still returns 4, so the
    // last frame is shown. While Riding is set this branch is not reached and the pose stays
    // pending.
    k = 4;
    if (AnimFrame == 7) PoseOverride = 0;
  }
  return k;
}

// Returns a copy of the three worn ids that the caller may change. The tint is passed by reference
// because one worn item can replace it, even over an override from FigureTint.
std::array<uint16_t, 3> Tgk_Man::WornList(int32_t& tint) const {
  std::array<uint16_t, 3> worn{Worn[0].ItemId, Worn[1].ItemId, Worn[2].ItemId};
  const Tgk_Player* p = Player();
  // With no player record the faction is 0, which matches neither rule below, so the weapon stays
  // visible.
  const uint16_t faction = p != nullptr ? p->FactionId : 0;
  // The school's weapon shows only to those of its mark.
  if ((faction == 10 && FactionMark != 1) || (faction == 19 && FactionMark != 2))
    worn[0] = static_cast<uint16_t>(-2);
  // Applies while the scene clock is below hour 3. The change reaches only the caller's own tint
  // variable, so DrawCommonTail still gets the tint DrawFigure chose.
  if (worn[1] == 27068 && GameScene != nullptr && GameScene->ClockHour < 3) tint = 10;
  return worn;
}

// ---- draw pass -------------------------------------------------------------------------------

void Tgk_Man::Draw(int32_t vx, int32_t vy) {
  if (GameMenuHandler != nullptr) {
    SpriteMouseX = GameMenuHandler->MouseX;
    SpriteMouseY = GameMenuHandler->MouseY;
  }
  // A character in a carriage or on a ship is skipped unless the matching inside view is open. The
  // vehicle view is tested first, so with both views on the normal figure path is taken.
  if ((CarriageId == 0 && AboardShip == 0) || VehicleViewOn())
    DrawFigure(vx, vy);
  else if (DeckViewOn())
    DrawOnDeck(vx, vy);
  // The move effect is handled apart from the figure, so it plays on even when neither branch
  // above drew anything.
  if (MoveEffectOn == 0) return;
  int32_t ex = X + MoveEffectOffsetX, ey = Y + MoveEffectOffsetY;
  // This asks about the own role's vehicle, not this character's: the whole view changes its
  // coordinates while the player rides.
  if (OwnRole != nullptr && OwnRole->VehicleId != 0) {
    // Riding a vehicle the point is already a screen point.
  } else if (AboardShip != 0 && DeckViewOn()) {
    ex = DeckX + MoveEffectOffsetX - vx;
    ey = DeckY + MoveEffectOffsetY - vy;
  } else {
    ex -= vx;
    ey -= vy;
  }
  PlayMoveEffect(ex, ey, MoveEffectKind, MoveEffectId);
  // Tested after playing, so even an effect with a zero duration shows for one frame.
  if (FrameNow - MoveEffectStart >= MoveEffectDuration) MoveEffectOn = 0;
}

void Tgk_Man::PlayMoveEffect(int32_t x, int32_t y, uint8_t kind, int32_t effectId) {
  if (KFData == nullptr) return;
  int32_t attackKind = 0;
  // The slot returned here is what the play calls need, so loading comes first. The same point is
  // passed twice because the effect starts and ends in one place.
  const int32_t slot = KFData->LoadMoveAnim(effectId, attackKind, 0, 0);
  KFData->SpeedFactor = 10;
  if (kind == 0)
    KFData->PlayMoveAnimOnMap(x, y, x, y, slot, 1);
  else
    KFData->PlayMoveAnim(x, y, x, y, slot);
}

void Tgk_Man::DrawFigure(int32_t vx, int32_t vy) {
  const uint32_t now = FrameNow;
  // Other characters stay undrawn for 2 s after HoldOffTick: with tick 5000 they are skipped up to
  // 6999 and drawn from 7000. The draw itself clears the flag; the own character ignores it.
  if (HoldOff == 1 && !IsOwn()) {
    if (now < HoldOffTick + 2000) return;
    HoldOff = 0;
    HoldOffTick = 0;
  }
  // Set anew on each draw, so a different figure given to one of these ids does not last past the
  // next frame.
  if (Id >= 100 && Id <= 400) SetFigure(250);
  // Code 10 suppresses the figure, its marks and the common tail. For the own character that also
  // means RunOwnTimers is not called in such a frame.
  if ((StatusCode & 0x3F) == 10) return;
  const int32_t t = FigureTint();
  const int32_t k = AnimationKind();
  // The costume has two figures, and the one taken depends on which side of 128 the present figure
  // lies. Both results stay on their own side, so repeating this each frame changes nothing more.
  if (PlayerRoster != nullptr && PlayerRoster->CostumeId != 0 && PlayerRoster->CostumeId == Id)
    SetFigure(GetFigure() >= 128 ? 131 : 5);
  const int32_t scene = DrawSceneKind();
  // A match here replaces the whole normal drawing: overhead marks and common tail, with the own
  // timers, are skipped too.
  if ((scene == 1 || scene == 6 || scene == 8) && DrawAsArenaPlayer(vx, vy, t, k)) return;
  if (scene == 0 || scene == 1 || scene == 6 || scene == 8) {
    // Hidden removes only the figure. The marks above it and the common tail are still drawn.
    if (Hidden == 0) DrawFigureOnMap(vx, vy, t, k, scene);
    DrawOverheadMarks(vx, vy, scene == 0);
  }
  DrawCommonTail(vx, vy, t, k);
}

// Applies by the own character's map, not this one's. Id 0 is refused up front so that it cannot
// match a list entry holding 0. The entry's kind is drawn as an extra effect in place of the
// figure.
bool Tgk_Man::DrawAsArenaPlayer(int32_t vx, int32_t vy, int32_t tint, int32_t action) {
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  if (BattleScreen == nullptr || own == nullptr || own->MapNumber < 17011 || own->MapNumber > 17090 || Id == 0)
    return false;
  for (const TBX::ArenaPlayer& p : BattleScreen->ArenaPlayers) {
    if (p.CharacterId != Id) continue;
    DrawExtraEffect1(vx, vy, p.Kind, tint, action);
    return true;
  }
  return false;
}

// Returns true whenever the race shows, even if nothing was drawn, meaning that the figure has
// been dealt with. False means only that no race is on.
bool Tgk_Man::DrawRaceFigure(int32_t vx, int32_t vy, int32_t tint, int32_t kind, std::array<uint16_t, 3>& worn) {
  if (OwnRole == nullptr || OwnRole->RaceShown == 0) return false;
  const int32_t x = X - vx, y = Y - vy;
  HoverObject* owner = static_cast<HoverObject*>(this);
  CharacterBlitter& draw = CharacterDraw();
  uint8_t figure = GetFigure();
  // The second range is the first moved up by 127. Figure 12 is below 128 and becomes 1; figure
  // 140 has the high bit set and becomes 128.
  const bool merchant = (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145);
  if (merchant) {
    // A merchant races on the race mount in a plain figure, and only while
    // it runs.
    figure = (figure & 0x80) != 0 ? 128 : 1;
    if (kind == 1) {
      // The mount goes down first so that the rider, 20 pixels higher, covers it. Kind 8 is the
      // mounted moving animation, matching the mount's running one.
      draw.Sprite(true, x, y, kRaceMountSprite, Direction, AnimFrame, 1, tint, owner);
      draw.Figure(true, x, y - 20, figure, Direction, AnimFrame, 8, tint, worn, owner);
    }
    return true;
  }
  for (const Tgk_Role::RaceRunner& runner : OwnRole->RaceRunners) {
    // The index is checked against MountTable before use. An entry with an index out of range is
    // passed over and the search goes on.
    if (runner.Value != Id || runner.A >= MountTable.size()) continue;
    // A listed runner in another kind, such as the pose (4) or already riding (8, 9), has no race
    // drawing and is left out for the frame.
    if (kind != 1 && kind != 7) return true;
    const bool running = kind == 1;
    draw.Sprite(true, x, y, MountTable[runner.A].SpriteId, Direction, AnimFrame, running ? 1 : 2, tint, owner);
    draw.Figure(true, x, y - 20, figure, Direction, AnimFrame, running ? 8 : 9, tint, worn, owner);
    return true;
  }
  // Characters outside the race are not drawn while it shows.
  return true;
}

void Tgk_Man::DrawFigureOnMap(int32_t vx, int32_t vy, int32_t tint, int32_t kind, int32_t scene) {
  // The race takes over the ground map before the sprite engine is even checked, and the usual
  // marks and variants do not appear.
  if (scene == 0 && OwnRole != nullptr && OwnRole->RaceShown != 0) {
    std::array<uint16_t, 3> raceWorn = WornList(tint);
    if ((EffectBits & 2) != 0) DrawHearts(vx, vy);
    DrawRaceFigure(vx, vy, tint, kind, raceWorn);
    return;
  }
  if (SpriteEngine == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  std::array<uint16_t, 3> worn = WornList(tint);
  const int32_t x = X - vx, y = Y - vy;
  const bool circling = (EffectBits & 2) != 0;
  HoverObject* owner = static_cast<HoverObject*>(this);
  const uint8_t figure = GetFigure();
  // DrawHearts also advances the circling flight and starts its landing, so it must run before the
  // early returns below.
  if (circling || ShowsHearts != 0) DrawHearts(vx, vy);
  // In a carriage the figure is drawn at full size and plain: no disguise, rank costume or ground
  // marks.
  if (scene == 0 && CarriageId != 0) {
    if (VehicleViewOn())
      SpriteEngine->DrawBattleFigure(x, y, 0, 0, 1, 1, 0, tint, *FramePic, worn, AnimFrame, Direction, kind, figure,
                                     owner);
    return;
  }
  const bool small = scene == 0 || (GameScene != nullptr && GameScene->SmallFigures != 0);
  // Drawn before the figure so that the figure stands on top of the range.
  if (scene == 0 && IsOwn() && MapCharacters != nullptr && MapCharacters->JumpMode != 0)
    MapCharacters->DrawJumpRange(vx, vy);
  // This call also draws the ground marks, whether or not it finds a variant. An ordinary figure
  // is therefore painted over those marks, while a variant is painted before them.
  if (DrawFigureVariant(vx, vy, tint, kind, worn, small, scene == 0)) return;
  const uint8_t drop = circling ? CirclingHeight : 0;
  if (small)
    SpriteEngine->DrawMapFigure(x, y, drop, circling ? 4 : 0, 1, 1, 0, tint, *FramePic, worn, AnimFrame, Direction,
                                kind, figure, owner);
  else
    SpriteEngine->DrawBattleFigure(x, y, drop, circling ? 5 : 0, 1, 1, 0, tint, *FramePic, worn, AnimFrame,
                                   Direction, kind, figure, owner);
}

// Picks at most one replacement look, in order of priority: special walk, teleport, disguise, rank
// costume. True tells the caller not to draw the ordinary figure as well.
bool Tgk_Man::DrawFigureVariant(int32_t vx, int32_t vy, int32_t tint, int32_t kind, std::array<uint16_t, 3>& worn,
                                bool small, bool ground) {
  bool drawn = true;
  if (SpecialWalk != 0) {
    // The map-3345 look comes first; it shows the teleport effect itself.
    if (small)
      DrawSpecialMapFigure(vx, vy, tint, worn, kind);
    else
      DrawSpecialMapFigureFull(vx, vy, tint, worn, kind);
  } else if (ActionState == 5 && Teleport.Active != 0 && Disguised == 0) {
    if (small)
      DrawTeleportEffectSmall(vx, vy, kind, worn, tint);
    else
      DrawTeleportEffect(vx, vy, kind, worn, tint);
  } else if (Disguised != 0) {
    if (small)
      DrawDisguisedSmall(vx, vy, kind, worn, tint);
    else
      DrawDisguised(vx, vy, kind, worn, tint);
  } else if (const int32_t rank = PlayerRankOf(Id); rank != 0) {
    DrawRankCostume(vx, vy, kind, worn, tint, small ? 1 : 0, rank, Id);
  } else {
    drawn = false;
  }
  // Not part of the choice above: each mark has its own switch, and several can show on one
  // figure.
  if (ground) {
    if (StatusMarkShown != 0) DrawStatusMark(vx, vy, kind, tint);
    if (MarkSpriteKind != 0) DrawMarkSprite(vx, vy, kind, tint, MarkSpriteKind);
    if (SideKind != 0) DrawSideSprite(vx, vy, kind, tint, SideKind);
    if (HeadMarkIndex != 0) DrawHeadMark(vx, vy, HeadMarkIndex);
  }
  return drawn;
}

// Uses the position on deck instead of the map position. Neither the common tail nor the overhead
// marks run on this path, so the mark effect is drawn here.
void Tgk_Man::DrawOnDeck(int32_t vx, int32_t vy) {
  if (DrawSceneKind() != 0 || (StatusCode & 0x3F) == 10) return;
  if (SpriteEngine == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  // Leaves out the StatusEffects tints, and as FigureTint is not used, the 21 and 22 overrides do
  // not apply on deck either.
  int32_t tint = ChooseTint(true);
  std::array<uint16_t, 3> worn = WornList(tint);
  const int32_t kind = Action == 1 ? 1 : 7;
  const int32_t x = DeckX - vx, y = DeckY - vy;
  HoverObject* owner = static_cast<HoverObject*>(this);
  if ((EffectBits & 4) != 0) DrawMarkEffect(vx, vy);
  if ((EffectBits & 2) != 0) {
    DrawHearts(vx, vy);
    SpriteEngine->DrawBattleFigure(x, y, CirclingHeight, 5, 1, 1, 0, tint, *FramePic, worn, AnimFrame, Direction,
                                   kind, GetFigure(), owner);
    return;
  }
  SpriteEngine->DrawBattleFigure(x, y, 0, 0, 1, 1, 0, tint, *FramePic, worn, AnimFrame, Direction, kind,
                                 GetFigure(), owner);
}

// ---- marks over the head -----------------------------------------------------------------------

void Tgk_Man::DrawOverheadMarks(int32_t vx, int32_t vy, bool ground) {
  const int32_t x = X - vx, y = Y - vy;
  Tgk_ManManager* roster = MapCharacters;
  if (roster == nullptr) return;
  using P = Tgk_ManManager::SharedPic;
  const Tgk_PlayerManager* players = PlayerRoster;
  // Id 0 is ruled out so that a holder entry of 0 cannot make a character without an id a title
  // holder.
  const bool titleHolder = players != nullptr && std::find(players->TitleHolderIds.begin(),
                                                           players->TitleHolderIds.end(), Id) !=
                                                     players->TitleHolderIds.end() && Id != 0;
  const bool crowned = players != nullptr && players->IsCrownedId(Id);
  // The step lives in the roster, not in the character, so all crowns turn in unison.
  const int32_t six = roster->SixStep;
  const auto crown = [&] {
    if (ground)
      AddMark(roster->SharedPicture(P::Kings), x - 60, y - 110, FrameRow(six, 120, 135));
    else
      AddMark(roster->SharedPicture(P::King), x - 80, y - 150, FrameRow(six, 160, 180));
  };
  // A title hides the crown, and either of them hides the suit effect, so these additive pictures
  // do not pile up over one figure.
  if (!titleHolder && crowned) crown();
  if (!titleHolder && !crowned && WearsSuitPiece(*this)) {
    AddMark(roster->SharedPicture(P::KongFu076), x - 75, y - 120, FrameRow(SuitRows[0], 150, 150));
    AddMark(roster->SharedPicture(P::KongFu3_217), x - 100, y - 150, FrameRow(SuitRows[1], 200, 200));
  }
  // Stands outside that order: a title holder on the honour list gets the crown too.
  if (players != nullptr && players->IsHonourListId(Id)) crown();
  if (const Tgk_Player* record = Player(); record != nullptr && record->TitleGrade >= 4 && record->TitleGrade <= 10) {
    // Grades 4..10 each have their picture; grade 7's frames are larger.
    static constexpr P kGradePics[7] = {P::KongFu3_187, P::KongFu3_195, P::KongFu3_185, P::KongFu3_169,
                                        P::KongFu3_176, P::KongFu3_184, P::KongFu3_207};
    // Pictures are indexed from grade 4, rows by the grade itself. Grade 7 takes picture 3 with
    // 210-pixel frames and TitleRows[7], so TitleRows must reach index 10.
    const int32_t grade = record->TitleGrade;
    const int32_t size = grade == 7 ? 210 : 200;
    AddMark(roster->SharedPicture(kGradePics[grade - 4]), x - 102, y - 137,
            FrameRow(TitleRows[static_cast<size_t>(grade)], size, size));
  }
  if (players != nullptr && Id != 0) {
    // G fields serve the ground map, S fields the other scenes: frame width and height, then the
    // offset from the figure's standing point.
    struct Holder {
      P GroundPic, ScenePic;
      int32_t GW, GH, GX, GY, SW, SH, SX, SY;
    };
    // The order must match TitleHolderIds and TitleCounters, as one index k reads all three.
    static constexpr Holder kHolders[3] = {
        {P::Tenth6, P::Tenth3, 240, 240, -120, -150, 206, 210, -100, -150},
        {P::Tenth5, P::Tenth2, 240, 240, -120, -170, 178, 194, -90, -150},
        {P::Tenth4, P::Tenth1, 102, 69, -50, -40, 136, 92, -70, -50},
    };
    // Runs on after a match, so a character holding several titles gets a mark for each.
    for (size_t k = 0; k < 3; ++k) {
      if (players->TitleHolderIds[k] != Id) continue;
      const Holder& h = kHolders[k];
      const int32_t row = roster->TitleCounters[k];
      if (ground)
        AddMark(roster->SharedPicture(h.GroundPic), x + h.GX, y + h.GY, FrameRow(row, h.GW, h.GH));
      else
        AddMark(roster->SharedPicture(h.ScenePic), x + h.SX, y + h.SY, FrameRow(row, h.SW, h.SH));
    }
  }
  if (TripleActive != 0) DrawStagedAnimation(vx, vy);
  if (RankEntry.CharacterId > 0 && RankEntry.CharacterId == Id)
    AddMark(roster->SharedPicture(P::KongFu3_184), x - 100, y - 140, FrameRow(roster->RankingCounter, 200, 200));
}

// ---- common tail ----------------------------------------------------------------------------------

void Tgk_Man::DrawCommonTail(int32_t vx, int32_t vy, int32_t tint, int32_t action) {
  // Own timers are handled before any tail drawing, so a timer that runs out is reported in the
  // same frame.
  if (IsOwn()) {
    RunOwnTimers();
    // The race display: the own next checkpoint and the start line, once a
    // frame with the own character.
    if (OwnRole != nullptr && OwnRole->RaceShown != 0) {
      OwnRole->DrawRaceMarker(vx, vy);
      OwnRole->DrawRaceStart(vx, vy);
    }
  }
  if ((EffectBits & 4) != 0) DrawMarkEffect(vx, vy);
  DrawLightSpot(vx, vy);
  if (ExtraEffectFlag != 0) DrawExtraEffectA(vx, vy, tint, action);
  // Each slot has its own drawing method, so the position in ExtraEffects decides how a value is
  // drawn.
  DrawExtraEffect1(vx, vy, ExtraEffects[0], tint, action);
  DrawExtraEffect2(vx, vy, ExtraEffects[1], tint, action);
  DrawExtraEffect3(vx, vy, ExtraEffects[2], tint, action);
  // The own role's per-character drawing: the timed overlays.
  DrawOverlays(X - vx, Y - vy);
  // These slots get the map position and the view origin separately, unlike the overlays, which
  // get a finished screen point.
  for (TSingleFlashPicDraw& slot : FlashSlots)
    if (slot.IsShowing()) slot.Draw(X, Y, vx, vy);
}

void Tgk_Man::RunOwnTimers() {
  Tgk_Role* role = OwnRole;
  if (role == nullptr) return;
  // Stopping the timer right after the message makes it a single message; otherwise it would go
  // out again on each frame. The timer stops even when there is no sender.
  if (role->RequestTimer.Running != 0 && role->RequestTimer.Expired()) {
    if (GameSender != nullptr) GameSender->SendRequestTimerEnd();
    role->RequestTimer.Stop();
  }
  if (role->KillPillTimer.Running != 0 && role->KillPillTimer.Expired()) {
    LogNotice("「杀气不减丹」药效已过");
    role->KillPillTimer.Stop();
  }
  const bool inCave = MapNumber >= kPracticeMapLow && MapNumber <= kPracticeMapHigh;
  // Members are named by pointer so that both pills share one loop. The three texts are for
  // auto-use switched off, effect lost by leaving, and effect run out.
  struct PillKind {
    uint8_t Tgk_Role::*Auto;
    KTime Tgk_Role::*Timer;
    void (Tgk_Role::*Use)();
    const char *Stopped, *Left, *Over;
  };
  static const PillKind kPills[2] = {
      {&Tgk_Role::PracticePillAutoUse, &Tgk_Role::PracticePillTimer, &Tgk_Role::AutoUsePracticePill,
       "停止,自动使用「练功丹」", "离开练功山洞，「练功丹」药效结束", "「练功丹」药效已过"},
      {&Tgk_Role::InnerPillAutoUse, &Tgk_Role::InnerPillTimer, &Tgk_Role::AutoUseInnerPracticePill,
       "停止,自动使用「内力练功丹」", "离开练功山洞，「内力练功丹」药效结束", "「内力练功丹」药效已过"},
  };
  for (const PillKind& p : kPills) {
    KTime& timer = role->*p.Timer;
    // Leaving the cave with auto-use on and the pill still working logs two notices in one pass:
    // first this one, then the one for the lost effect.
    if (role->*p.Auto != 0 && !inCave) {
      role->*p.Auto = 0;
      LogNotice(p.Stopped);
    }
    // Auto-use takes a new pill only when none is working. The timer is looked at again afterwards
    // because the use may have started it.
    if (role->*p.Auto != 0 && timer.Running == 0 && inCave) (role->*p.Use)();
    if (timer.Running == 0) continue;
    if (!timer.Expired()) {
      // The effect is tied to the cave: stepping outside ends it at once, whatever time is left.
      if (!inCave) {
        LogNotice(p.Left);
        timer.Stop();
      }
    } else {
      LogNotice(p.Over);
      timer.Stop();
    }
  }
}

// ---- effects --------------------------------------------------------------------------------------

void Tgk_Man::DrawEffectAnim(Surface& target, const Tgk_MemSur& picture, int32_t x, int32_t y, const Rect& source) {
  // Clips the source first, then the target, moving both together so that the visible part stays
  // in place. An animation hanging over an edge is cut, not shifted.
  if (picture.Pixels == nullptr) return;
  // The frame inside the picture, then inside the 800 x 490 map area.
  Rect r = source.Intersect(Rect{0, 0, picture.Width, picture.Height});
  const Rect area = Rect{0, 0, 800, 490}.Intersect(target.Bounds());
  // Kept in 64 bits so that a point far off the screen cannot overflow. If the picture's bounds
  // cut the source on the left or top, the target moves by the same amount.
  int64_t dx = static_cast<int64_t>(x) + (r.left - source.left);
  int64_t dy = static_cast<int64_t>(y) + (r.top - source.top);
  // With x = -30 and a 100-wide frame, r.left becomes 30 and dx 0, so the 70 right-hand columns
  // are drawn from the area's edge.
  if (dx < area.left) {
    r.left += static_cast<int>(area.left - dx);
    dx = area.left;
  }
  if (dy < area.top) {
    r.top += static_cast<int>(area.top - dy);
    dy = area.top;
  }
  // Uses the already moved dx: at x = 760 in an 800-wide area, 40 columns remain. A frame past the
  // edge ends with right at or below left and is dropped.
  r.right = static_cast<int>(std::min<int64_t>(r.right, r.left + (area.right - dx)));
  r.bottom = static_cast<int>(std::min<int64_t>(r.bottom, r.top + (area.bottom - dy)));
  // Leaves before Lock, so that each Lock below is matched by its Unlock.
  if (r.Empty()) return;
  uint16_t* bits = target.Lock();
  BlitAdditive(picture.Pixels, bits, r, static_cast<int>(dx), static_cast<int>(dy), 0, picture.Pitch,
               target.PitchBytes());
  target.Unlock();
}

namespace {

struct StatusIcon {
  uint8_t Code, Frames;
  int32_t W, H;
  int32_t Index;  // into the roster's interface picture ids
};

// The icon the character's status code shows, its frame stepped; null when
// it shows none.
const StatusIcon* StepStatusIcon(Tgk_Man& m) {
  // Code, frame count, frame size and picture index. A status code not listed here shows no icon.
  static constexpr StatusIcon kIcons[] = {{2, 6, 80, 60, 0},  {3, 3, 64, 64, 1},  {4, 3, 64, 64, 2},
                                          {5, 3, 64, 64, 3},  {6, 3, 64, 64, 4},  {11, 3, 64, 64, 5},
                                          {13, 2, 64, 64, 6}, {15, 3, 64, 64, 7}};
  const int32_t code = m.StatusCode & 0x3F;
  if (code == 12 && m.CarriageId != 0) return nullptr;
  // Aboard a ship only codes 2 and 4 show, and code 2 only on the character whose own id is the
  // ship's id.
  if (m.AboardShip != 0) {
    if (code == 2 && m.ShipId != m.Id) return nullptr;
    if (code != 2 && code != 4) return nullptr;
  }
  const StatusIcon* icon = nullptr;
  for (const StatusIcon& i : kIcons)
    if (i.Code == code) icon = &i;
  // A non-null result therefore guarantees that MapCharacters exists; the callers use it without
  // checking again.
  if (icon == nullptr || MapCharacters == nullptr) return nullptr;
  const uint32_t now = FrameNow;
  // The step is kept in the character. Drawing the icon twice in one frame advances it only once,
  // because the tick then equals the present time.
  if (now - m.StatusIconFrameTick > 240) {
    m.StatusIconFrameTick = now;
    if (++m.StatusIconFrame >= icon->Frames) m.StatusIconFrame = 0;
  }
  // Guards a change of code between two steps: going from six frames to three with frame 5 showing
  // would read outside the picture strip.
  if (m.StatusIconFrame >= icon->Frames || m.StatusIconFrame < 0) m.StatusIconFrame = 0;
  return icon;
}

// The ground map's box of the icon over a figure standing at (x, y).
Rect GroundIconBox(int32_t code, int32_t x, int32_t top) {
  // Half the picture size: 80 x 60 becomes 40 x 30 for code 2, and 64 x 64 becomes 32 x 32 for the
  // rest.
  return code == 2 ? Rect{x - 16, top, x + 24, top + 30} : Rect{x - 16, top, x + 16, top + 32};
}

}  // namespace

void Tgk_Man::DrawStatusIcon(Surface& target, int32_t vx, int32_t vy) {
  const StatusIcon* icon = StepStatusIcon(*this);
  if (icon == nullptr) return;
  const int32_t code = icon->Code;
  const int32_t kind = DrawSceneKind();
  const bool deck = DeckViewOn() && AboardShip != 0;
  const int32_t x = (deck ? DeckX : X) - vx, y = (deck ? DeckY : Y) - vy;
  Rect dest;
  if (kind == 0) {
    // The deck box sits 20 pixels higher than the one on the ground.
    dest = GroundIconBox(code, x, deck ? y - 140 : y - 120);
  } else if (kind == 1 || kind == 6 || kind == 8) {
    // These scenes show the icon at three quarters, 80 x 60 as 60 x 45 and 64 x 64 as 48 x 48.
    // Code 11 keeps the ground map's 32 x 32.
    if (code == 2)
      dest = Rect{x - 24, y - 150, x + 36, y - 105};
    else if (code == 11)
      dest = Rect{x - 16, y - 150, x + 16, y - 118};
    else
      dest = Rect{x - 24, y - 150, x + 24, y - 102};
  } else {
    return;
  }
  const int32_t id = MapCharacters->InterfacePicId(icon->Index);
  if (id < 0 || MenuPicCache == nullptr) return;
  // Frames lie side by side: frame 2 of a 64-wide icon spans 128 to 192.
  const Rect source{StatusIconFrame * icon->W, 0, StatusIconFrame * icon->W + icon->W, icon->H};
  MenuPicCache->StretchPic(id, target, dest, source, true);
}

// Takes a finished point in the target picture instead of a map position, and uses the ground box
// in any scene.
void Tgk_Man::DrawStatusIconAt(Tgk_PlainPic& target, int32_t x, int32_t y) {
  const StatusIcon* icon = StepStatusIcon(*this);
  if (icon == nullptr) return;
  const int32_t id = MapCharacters->InterfacePicId(icon->Index);
  if (id < 0 || MenuPicCache == nullptr) return;
  const Rect source{StatusIconFrame * icon->W, 0, StatusIconFrame * icon->W + icon->W, icon->H};
  MenuPicCache->StretchPicToPic(id, target, GroundIconBox(icon->Code, x, y - 120), source, true);
}

void Tgk_Man::DrawEffects(Surface& target, int32_t vx, int32_t vy) {
  const uint32_t now = FrameNow;
  Tgk_ManManager* roster = MapCharacters;
  const bool deck = DeckViewOn() && ShipId != 0;
  const int32_t x = (deck ? DeckX : X) - vx, y = (deck ? DeckY : Y) - vy;
  using P = Tgk_ManManager::SharedPic;
  // Takes at most one step per call, so a late frame catches up over several draws. With a frame
  // time of 100, counter 3 and 350 ms gone, the counter becomes 4 and then waits until 400 has
  // passed. The last frame is held, not looped.
  const auto advance = [&](int32_t last) {
    if (static_cast<int64_t>(EffectFrameTime) * EffectFrameCounter < static_cast<int64_t>(now - EffectStartTick)) {
      ++EffectFrameCounter;
      if (EffectFrame < last) ++EffectFrame;
    }
  };
  if ((EffectBits & 1) != 0 && roster != nullptr) {
    advance(14);
    if (now - EffectStartTick <= 15000) {
      const Tgk_Mem8bit* pic = roster->SharedPicture(EffectKind == 2 ? P::Year9202 : P::Year9201);
      if (pic != nullptr && (EffectKind == 1 || EffectKind == 2))
        DrawEffectAnim(target, *pic, x - 50, y - 100, FrameRow(EffectFrame, 100, 110));
    } else {
      // Clears only this effect's bit, as EffectBits holds other effects that may still be
      // running.
      EffectBits = static_cast<uint8_t>(EffectBits & ~1);
    }
  }
  // While circling, the name is drawn here in its usual name colour.
  if ((EffectBits & 2) != 0 && Circling != 0 && GameFont != nullptr)
    GameFont->DrawText(x - 50, y, 0, NameColour(RedNameValue, EvilValue), 0, 200, 15, GetDisplayName(), target, true);
  if ((EffectBits & 16) != 0 && roster != nullptr) {
    struct Kind {
      P Pic;
      int32_t Last, Side, DX, DY;
    };
    // Last is the highest frame index, and Side serves as both width and height, since these
    // frames are square.
    static constexpr Kind kKinds[4] = {{P::KongFu029, 9, 150, -75, -110},
                                       {P::KongFu076, 9, 150, -75, -110},
                                       {P::KongFu086, 15, 230, -130, -140},
                                       {P::KongFu3_187, 13, 200, -100, -120}};
    if (EffectKind >= 1 && EffectKind <= 4) {
      const Kind& k = kKinds[EffectKind - 1];
      advance(k.Last);
      if (now - EffectStartTick <= 10000) {
        if (const Tgk_Mem8bit* pic = roster->SharedPicture(k.Pic))
          DrawEffectAnim(target, *pic, x + k.DX, y + k.DY, FrameRow(EffectFrame, k.Side, k.Side));
      } else {
        EffectBits = static_cast<uint8_t>(EffectBits & ~16);
      }
    } else if (now - EffectStartTick > 10000) {
      // A kind without a picture still runs out, so its bit does not stay set for good.
      EffectBits = static_cast<uint8_t>(EffectBits & ~16);
    }
  }
  // The face picture.
  if (FaceShown == 0 || (CarriageId != 0 && !VehicleViewOn())) return;
  // Expiry comes before the status and picture checks, so a face that cannot be drawn still ends
  // after 4 s.
  if (now - FaceStartTick > 4000) {
    FaceShown = 0;
    return;
  }
  // The frame count must be above zero here, because it is the divisor in the frame calculation
  // below.
  if ((StatusCode & 0x3F) == 10 || FaceFrameCount <= 0 || MenuPicCache == nullptr) return;
  // For carriage ids up to 500 in the vehicle view, X and Y are already screen coordinates, so the
  // view origin is not taken off.
  const bool screen = CarriageId != 0 && CarriageId <= 500 && VehicleViewOn();
  const int32_t fx = (screen ? X : X - vx) - 50, fy = (screen ? Y : Y - vy) - 200;
  // Loops at 120 ms a frame. After 1000 ms with 5 frames, 8 % 5 gives frame 3, read from columns
  // 264 to 352.
  const int32_t frame = static_cast<int32_t>(((now - FaceStartTick) / 120) % static_cast<uint32_t>(FaceFrameCount));
  const int32_t id = MenuPicCache->IndexOfPic(FaceName);
  if (id >= 0) MenuPicCache->DrawPicRect(id, target, fx, fy, Rect{frame * 88, 0, frame * 88 + 88, 88}, true);
}

void Tgk_Man::DrawFightMark(Surface& target, int32_t vx, int32_t vy) {
  if (FightMarkShown == 0) return;
  const uint32_t now = FrameNow;
  // As with the face, the time runs out even while the mark cannot be drawn.
  if (now - FightMarkStartTick > 8000) {
    FightMarkShown = 0;
    return;
  }
  if ((StatusCode & 0x3F) == 10 || MenuPicCache == nullptr || FightMarkPicture.empty()) return;
  // Six frames in a loop: 1000 ms gives 8 % 6 = 2, columns 160 to 240.
  const int32_t frame = static_cast<int32_t>(((now - FightMarkStartTick) / 120) % 6);
  const int32_t id = MenuPicCache->IndexOfPic(FightMarkPicture);
  if (id >= 0)
    MenuPicCache->DrawPicRect(id, target, X - vx - 40, Y - vy - 140, Rect{frame * 80, 0, frame * 80 + 80, 40}, true);
}

void Tgk_Man::DrawLightSpot(int32_t vx, int32_t vy) {
  // Keeps the index into LightMaskPics within 0 to 3; other kinds cast no light.
  if (TimedStateKind < 1 || TimedStateKind > 4) return;
  const Tgk_PlainPic* spot = LightMaskPics[TimedStateKind - 1][AnimFrame % 2];
  if (spot == nullptr || spot->Pixels == nullptr || FramePic2 == nullptr || FramePic2->Pixels == nullptr) return;
  const int32_t light = std::min(FramePic2->Height, 600);
  // Centres the spot on the character, in 64 bits for the same reason as in DrawEffectAnim.
  int64_t x = static_cast<int64_t>(X) - vx - spot->Width / 2;
  int64_t y = static_cast<int64_t>(Y) - vy - spot->Height / 2;
  Rect r{0, 0, spot->Width, spot->Height};
  if (x < 0) r.left = static_cast<int>(-x), x = 0;
  if (y < 0) r.top = static_cast<int>(-y), y = 0;
  // x and r.left are already corrected for the left edge, so only what still fits up to column 800
  // or the frame's width remains.
  r.right = static_cast<int>(std::min<int64_t>(r.right, r.left + (std::min(FramePic2->Width, 800) - x)));
  r.bottom = static_cast<int>(std::min<int64_t>(r.bottom, r.top + (light - y)));
  if (r.Empty()) return;
  MergeIntoLightMask(*spot, r, static_cast<int>(x), static_cast<int>(y), LightMerge::Max);
}

void Tgk_Man::DrawHearts(int32_t vx, int32_t vy) {
  const uint32_t now = FrameNow;
  // Runs through 15 frames, 0 to 14, also when no picture is shown below.
  if (now - CirclingFrameTick > CirclingFrameTime) {
    CirclingFrameTick = now;
    if (++CirclingFrame > 14) CirclingFrame = 0;
  }
  // Landing keeps this from running again once the descent has begun; otherwise the start and
  // target would be reset on each frame.
  if (Circling != 0 && Landing == 0) {
    const int64_t flown = static_cast<int64_t>(now - CirclingStartTick);
    const int64_t budget = static_cast<int64_t>(CirclingDuration) * 1000;
    // With a duration of 10 the speed goes to 255 after 6.5 s and landing starts after 10 s. The
    // signed sum lets a duration below 3.5 s work too: the limit turns negative and the speed
    // rises at once.
    if (flown > budget - 3500) CirclingSpeed = 255;
    if (flown > budget) {
      // The descent starts from where the character is shown now and goes straight down by
      // CirclingHeight. MoveStart is reset so that the movement is timed from this moment.
      MoveStartX = ShownX();
      MoveStartY = ShownY();
      TargetX = ShownX();
      TargetY = ShownY() + CirclingHeight;
      CirclingSpeed = 101;
      Landing = 1;
      MoveStart = now;
    }
  }
  if (CirclingPictureShown != 1 || MapCharacters == nullptr) return;
  using P = Tgk_ManManager::SharedPic;
  const Rect row = FrameRow(CirclingFrame, 180, 180);
  const int32_t y = ShownY() - vy;
  // The first picture follows the flight's height and shows only while circling. The second stays
  // at the saved ground point.
  if (Circling != 0) AddMark(MapCharacters->SharedPicture(P::Heart1), SavedX - vx - 120, y - 145, row);
  AddMark(MapCharacters->SharedPicture(P::Heart2), SavedX - vx - 120, SavedY - vy - 100, row);
}

void Tgk_Man::DrawMarkEffect(int32_t vx, int32_t vy) {
  const uint32_t now = FrameNow;
  // Loops over 14 frames by restarting EffectStartTick at each step. DrawEffects reads the same
  // tick and frame, so these effects share one clock.
  if (now - EffectStartTick > EffectFrameTime) {
    EffectStartTick = now;
    if (++EffectFrame > 13) EffectFrame = 0;
  }
  const int32_t kind = DrawSceneKind();
  // The frame has already advanced here, so the animation keeps its pace in scenes that do not
  // show it.
  int32_t dy = 0;
  if (kind == 0 || kind == 8)
    dy = -105;
  else if (kind == 1 || kind == 6)
    dy = -120;
  else
    return;
  if (MapCharacters == nullptr) return;
  AddMark(MapCharacters->SharedPicture(Tgk_ManManager::SharedPic::KongFu3_199), ShownX() - vx - 75,
          ShownY() - vy + dy, FrameRow(EffectFrame, 150, 150));
}

// ---- the map view's overlay passes ---------------------------------------------------------

Surface* Tgk_Man::OverlaySurface = nullptr;

namespace {
// With no map view the origin is 0, and map coordinates are then used as screen coordinates.
int32_t OverlayOriginX() { return MapView != nullptr ? MapView->OriginX : 0; }
int32_t OverlayOriginY() { return MapView != nullptr ? MapView->OriginY : 0; }
}  // namespace

// Unlike the passes below, this one gets its view origin from the caller instead of from MapView.
void Tgk_Man::DrawStatusIcon(int32_t vx, int32_t vy) {
  if (OverlaySurface != nullptr) DrawStatusIcon(*OverlaySurface, vx, vy);
}
void Tgk_Man::DrawBubble() {
  if (OverlaySurface != nullptr) DrawBubble(*OverlaySurface, OverlayOriginX(), OverlayOriginY());
}
// Without a surface the whole pass is skipped, including the frame steps and the expiry of effects
// that happen inside it.
void Tgk_Man::DrawEffects() {
  if (OverlaySurface != nullptr) DrawEffects(*OverlaySurface, OverlayOriginX(), OverlayOriginY());
}
void Tgk_Man::DrawLabels() {
  if (OverlaySurface != nullptr) DrawLabels(*OverlaySurface, OverlayOriginX(), OverlayOriginY());
}
void Tgk_Man::DrawVehicleLabel() {
  if (OverlaySurface != nullptr) DrawVehicleLabel(*OverlaySurface, OverlayOriginX(), OverlayOriginY());
}
void Tgk_Man::DrawFightMark() {
  if (OverlaySurface != nullptr) DrawFightMark(*OverlaySurface, OverlayOriginX(), OverlayOriginY());
}
