// An NPC's frame step (idle animation, strolls and patrols, speech and shout
// timing) and its drawing: the sprite in the depth pass, speech and shouts in
// the overlay pass, and the name label.
#include "chars/gk_npc.h"

#include <cmath>
#include <string>
#include <string_view>

#include "chars/gk_man.h"
#include "chars/gk_npcmanager.h"
#include "chars/mainrole.h"
#include "features/dov_kdraw.h"
#include "features/housing/tev_kdraw.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "stage/gk_rankunion.h"
#include "stage/gk_stagectrl.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_controlform.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"
#include "chars/gk_role.h"
#include "chars/man_utils.h"

namespace {

// Steps one NPC per frame and draws it in separate passes that share its position, clocks and
// texts. Update counts idle time, has PickWalkTarget choose a goal, moves X and Y along the timed
// walk and sets or clears the speech and shout texts. Draw then puts the figure into FramePic,
// while DrawSpeech, DrawShout and DrawLabel write what Update left onto the overlay surface of
// Tgk_Man. FrameNow is the common clock for the animation, walk, speech and shout timing. Drawing
// also has side effects: DrawShout sets Shown for stake ids, and DrawLabel sets the hovered
// object.
constexpr uint16_t kNpcWhite = 0xFFFF, kNpcYellow = 0xFFE0, kNpcCyan = 0x07FF, kNpcGreen = 0x07E0;

// The walk test of the scene kind at a map point.
bool NpcPointBlocked(int32_t kind, int32_t x, int32_t y) {
  // Cell size and argument order differ by kind: the ground divides by 16 and passes x first, the
  // scene divides by 20 and passes y first, so point (45, 130) asks the scene for IsBlocked(6, 2).
  // A map that is not loaded, or another kind, blocks nothing.
  switch (kind) {
    case 0: return GroundMap != nullptr && GroundMap->IsBlocked(x / 16, y / 16);
    case 1: return SceneMap != nullptr && SceneMap->IsBlocked(y / 20, x / 20);
    // A map point: its cell's walk test (the point itself is no cell).
    case 6: return HqLayout != nullptr && HqLayout->IsBlockedAt(x, y);
    case 8: return HomeLayout != nullptr && HomeLayout->IsBlockedAt(x, y);
    default: return false;
  }
}

int32_t NpcViewX() { return MapView != nullptr ? MapView->OriginX : 0; }
int32_t NpcViewY() { return MapView != nullptr ? MapView->OriginY : 0; }

bool NpcNamesHidden() {
  return ControlBar != nullptr && ControlBar->CounterMode == 2 && ControlBar->IsOwnSideMap();
}

const char* const kHuntWords[4] = {"盗贼", "妖物", "黄金猪", "鬼怪"};
const char* const kStakeGrades[6] = {"适合实战10万玩家", "适合实战500万玩家", "适合实战1千万玩家",
                                     "适合实战5千万玩家", "适合实战1亿玩家", "适合实战1亿5千万玩家"};

// The six ids match the six entries of kStakeGrades, so id - 56660 is a valid index once this
// holds.
bool IsStakeId(uint16_t id) { return id >= 56660 && id <= 56665; }

}  // namespace

uint16_t Tgk_NPC::NameColour(int32_t standing) {
  // Both ends of the middle band are yellow: 350 and -350 give yellow, 351 white and -351 cyan.
  if (standing > 350) return kNpcWhite;
  if (standing >= -350) return kNpcYellow;
  return kNpcCyan;
}

// Start and target both collapse onto the present point, so no old walk is left to resume when the
// NPC is shown again.
void Tgk_NPC::Halt() {
  TargetX = StartX = X;
  TargetY = StartY = Y;
  FrameTick = FrameNow;
  Walking = 0;
}

// Both clocks restart because they stand still while the NPC is hidden. With an old IdleSince the
// first Update after showing would see the wait as long over and send the NPC off at once.
void Tgk_NPC::Restart() { FrameTick = IdleSince = FrameNow; }

void Tgk_NPC::ShowNow() {
  Shown = 1;
  Restart();
}

void Tgk_NPC::HideNow() {
  Shown = 0;
  Halt();
}

// The hidden kinds are applied after the flag and can only clear it, so a request to show never
// overrides them.
void Tgk_NPC::SetShown(uint8_t flag) {
  Shown = flag;
  ApplyHiddenKinds();
}

void Tgk_NPC::Update() {
  if (Shown == 0) return;
  const uint32_t now = FrameNow;
  const int32_t kind = npcworld::SceneKind();
  // The holy beast grows through its stages' figures.
  if (NpcId == 56666 && GameScene != nullptr && GameScene->MapNumber == 2885 && GameStage != nullptr) {
    // Levels 0 to 5 pick a figure; from level 6 on the sprites stay as they are. Sprite and
    // DisplaySprite change together, so Draw shows the same figure whichever of the two it uses.
    static constexpr uint16_t kBeastStages[6] = {44091, 44086, 44082, 44088, 44079, 44090};
    if (GameStage->SeaBeastLevel < 6) Sprite = DisplaySprite = kBeastStages[GameStage->SeaBeastLevel];
  }
  if (Walking == 0) {
    // Unsigned subtraction keeps the elapsed time right even when the tick counter wraps around.
    // The eight frames run 0 to 7 and back to 0.
    if (now - FrameTick > FrameInterval) {
      Frame = static_cast<uint8_t>((Frame + 1) % 8);
      FrameTick = now;
    }
    // The cast makes the comparison signed; without it IdleWait would be converted to unsigned.
    if (MoveMode != 0 && static_cast<int64_t>(now - IdleSince) > IdleWait) {
      Walking = 1;
      PickWalkTarget();
      StartX = X;
      StartY = Y;
      // From here FrameTick holds the start of the walk and no longer the last idle frame. The
      // target must be picked before Direction is computed from it.
      FrameTick = now;
      IdleSince = now;
      Direction = Direction8Of(X, Y, TargetX, TargetY);
    }
  } else {
    const auto stop = [&] {
      IdleSince = now;
      Walking = 0;
    };
    int32_t nx = X, ny = Y;
    // The walk is given its start point and the whole time since the start, not a step from the
    // last frame. StartX, StartY and FrameTick must therefore stay unchanged until the walk ends.
    const npcworld::WalkStep step = npcworld::TimedWalk(StartX, StartY, TargetX, TargetY, Speed, now - FrameTick, nx, ny);
    if (step == npcworld::WalkStep::Zero) {
      stop();
      X = StartX;
      Y = StartY;
      return;
    }
    if (step == npcworld::WalkStep::TooFar) {
      stop();
      StartX = X;
      StartY = Y;
      return;
    }
    // The test comes before X and Y are written, so a blocked NPC stays on its last free point and
    // waits there for its next walk.
    if (NpcPointBlocked(kind, nx, ny)) {
      stop();
      StartX = X;
      StartY = Y;
      return;
    }
    X = nx;
    Y = ny;
    // Arrival needs both coordinates to match exactly. It restarts IdleSince, so a patrol pauses
    // for IdleWait at each end.
    if (X == TargetX && Y == TargetY) {
      stop();
      StartX = X;
      StartY = Y;
    }
    // The walk animation needs its own tick, because resetting FrameTick here would restart the
    // timed walk. An interval of 0 freezes the frame while the NPC still moves.
    if (FrameInterval != 0 && now - WalkFrameTick > FrameInterval) {
      WalkFrameTick = now;
      Frame = static_cast<uint8_t>((Frame + 1) % 8);
    }
  }
  // DrawSpeech looks at the text and not at Speaking, so the text has to be cleared for the line
  // to disappear.
  if (Speaking != 0 && now - SpeechTick > 2000) {
    Speaking = 0;
    SpeechText.clear();
  }
  // An empty first text means that the NPC never shouts. ShoutIndex belongs to the list, so each
  // shouting NPC moves it on for the others too; after entry 9 it stands at 10 and is put back to
  // 0 before the next use, which keeps it inside the ten texts.
  if (!ShoutTexts[0].empty() && now - ShoutTick > 4000 && NpcList != nullptr) {
    if (NpcList->ShoutIndex > 9 || NpcList->ShoutIndex < 0) NpcList->ShoutIndex = 0;
    ShoutTick = now;
    Shout = ShoutTexts[static_cast<size_t>(NpcList->ShoutIndex)];
    ++NpcList->ShoutIndex;
  }
}

void Tgk_NPC::PickWalkTarget() {
  if (MoveMode == 1) {
    // Only an exact match with home sends the NPC to the second point. One that was stopped
    // halfway goes home first.
    if (X == HomeX && Y == HomeY) {
      TargetX = Point2X;
      TargetY = Point2Y;
    } else {
      TargetX = HomeX;
      TargetY = HomeY;
    }
    return;
  }
  if (MoveMode < 2 || MoveMode > 5) return;
  const int32_t kind = npcworld::SceneKind();
  static constexpr int32_t kGround[4] = {75, 110, 150, 190};
  static constexpr int32_t kScene[4] = {100, 150, 200, 250};
  int32_t r = 75;
  if (kind == 0)
    r = kGround[MoveMode - 2];
  else if (kind == 1 || kind == 6 || kind == 8)
    r = kScene[MoveMode - 2];
  // One roll is made for each axis over twice the radius: mode 4 on kind 0 has r = 150 and a span
  // of 300, on kind 1 r = 200 and a span of 400. Without a list both rolls are 0.
  const uint32_t span = static_cast<uint32_t>(2 * r);
  const uint32_t rollX = NpcList != nullptr ? NpcList->Roll(span) : 0;
  const uint32_t rollY = NpcList != nullptr ? NpcList->Roll(span) : 0;
  int32_t tx = 0, ty = 0;
  npcworld::StrollPoint(HomeX, HomeY, r, rollX, rollY, tx, ty);
  // The rolled point may not be walkable, so it is adjusted by the rules of the scene kind. On
  // kinds 6 and 8 a result of 0 drops the point and home becomes the target.
  if (kind == 0 || kind == 1) {
    if (MapView != nullptr) MapView->MoveToFreeCell(tx, ty, 50);
  } else if (kind == 6 || kind == 8) {
    if (Tgk_MapCtrl::FollowStepOnTiles(tx, ty, X, Y) == 0) {
      tx = HomeX;
      ty = HomeY;
    }
  }
  TargetX = tx;
  TargetY = ty;
}

void Tgk_NPC::Say(const std::string& text) {
  // An NPC more than 400 points from the left of the view gets its text shifted left, others
  // right. The side is fixed when the speech starts, so scrolling does not make the line jump.
  SpeechOffsetX = X - NpcViewX() > 400 ? -40 : 40;
  SpeechOffsetY = -200;
  Speaking = 1;
  SpeechTick = FrameNow;
  SpeechText = text;
}

void Tgk_NPC::Draw(int32_t vx, int32_t vy) {
  if (SpriteEngine == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  const int32_t sx = X - vx, sy = Y - vy;
  const int32_t action = Walking == 1 ? 1 : 2;
  HoverObject* owner = static_cast<HoverObject*>(this);
  const int32_t kind = npcworld::SceneKind();
  if (kind == 0) {
    SpriteEngine->DrawSpriteSmall(sx, sy, 0, 0, 1, 1, 0, 0, *FramePic, Frame, Direction, action, Sprite, owner);
    return;
  }
  if (kind != 1 && kind != 6 && kind != 8) return;
  const bool small = GameScene != nullptr && GameScene->SmallFigures != 0;
  if (small) {
    SpriteEngine->DrawSpriteSmall(sx, sy, 0, 0, 1, 1, 0, 0, *FramePic, Frame, Direction, action, Sprite, owner);
  } else if (!(ControlBar != nullptr && ControlBar->CounterMode == 2 && ControlBar->IsOwnSideMap())) {
    int32_t sprite = Sprite;
    // The contest disguise comes before the event-count one, so ids 60028 to 60063 show 20435 even
    // where DisplaySprite would apply.
    if (ControlBar != nullptr && ControlBar->ContestMode == 3 && NpcId >= 60028 && NpcId <= 60063)
      sprite = 20435;
    else if (ControlBar != nullptr && ControlBar->IsEventCountMap())
      sprite = DisplaySprite;
    SpriteEngine->DrawSprite(sx, sy, 0, 0, 1, 1, 0, 0, *FramePic, Frame, Direction, action, sprite, owner);
  }
  // Kind 0 has returned by now, so the battle notice appears only on kinds 1, 6 and 8, also when
  // the figure itself was left out.
  if (InBattle == 1 && GameFont != nullptr)
    GameFont->DrawTextToPic(sx - 40, sy - 60, 1, 0xF800, 0, 300, 15, "战役进行中", *FramePic, true);
}

void Tgk_NPC::DrawSpeech() {
  Surface* back = Tgk_Man::OverlaySurface;
  if (SpeechText.empty() || back == nullptr || GameFont == nullptr) return;
  const int32_t sx = X - NpcViewX(), sy = Y - NpcViewY();
  GameFont->DrawText(sx + SpeechOffsetX + 20, sy + SpeechOffsetY + 10, 0, kNpcYellow, 0, 160, 18, SpeechText, *back,
                     true);
}

void Tgk_NPC::DrawShout() {
  Surface* back = Tgk_Man::OverlaySurface;
  const int32_t sx = X - NpcViewX(), sy = Y - NpcViewY();
  if (!Shout.empty() && back != nullptr && GameFont != nullptr)
    GameFont->DrawText(sx - 80, sy - 170, 0, kNpcYellow, 0, 160, 18, Shout, *back, true, &ShoutText);
  if (!IsStakeId(NpcId)) return;
  // StakeSlot is 1-based and indexes GardenSpotValues directly. A slot of 0 or a missing bar
  // counts as 0 and so hides the stake.
  const int32_t counter =
      ControlBar != nullptr && StakeSlot >= 1 && StakeSlot <= 24 ? ControlBar->GardenSpotValues[StakeSlot] : 0;
  if (counter > 0) {
    Shown = 1;
    if (back != nullptr && GameFont != nullptr)
      GameFont->DrawText(sx - 15, sy - 20, 0, 0x001F, 0x07E0, 160, 18, std::to_string(counter), *back, false);
  } else {
    Shown = 0;
  }
}

void Tgk_NPC::LabelLines(int32_t& nameY, std::vector<LabelLine>& lines) const {
  const int32_t sx = X - NpcViewX(), sy = Y - NpcViewY();
  const int32_t lx = sx - 40, y0 = sy - 100;
  const bool hidden = NpcNamesHidden();
  const uint16_t colour = NameColour(Standing);
  size_t count = 0;
  const auto line = [&lines, &count](int32_t x, int32_t y, uint16_t c, std::string_view t, int32_t width = 200,
                                     int32_t height = 15) {
    // Entries of the previous label are overwritten in place and the list grows only when it runs
    // out. The reference l must not be kept past this call, since a later emplace_back can move
    // the entries.
    if (count == lines.size()) lines.emplace_back();
    LabelLine& l = lines[count++];
    l.X = x;
    l.Y = y;
    l.Colour = c;
    l.Width = width;
    l.LineHeight = height;
    l.Text.assign(t);
  };
  if (!hidden) {
    // The two title ranges join into one run of names: 10 to 37 give indexes 0 to 27, and 52 to 54
    // continue with 28 to 30.
    if (SectTitle >= 10 && SectTitle <= 37)
      line(lx, y0, kNpcGreen, SectNames[SectTitle - 10]);
    else if (SectTitle >= 52 && SectTitle <= 54)
      line(lx, y0, kNpcGreen, SectNames[SectTitle - 24]);
  }
  int32_t y = y0 + 18;
  if (!hidden) {
    if (ControlBar != nullptr && ControlBar->ContestMode == 3 && NpcId >= 60028 && NpcId <= 60063)
      line(lx, y, colour, kHuntWords[2]);
    else if (GameMasterMode != 0 && GameStage != nullptr && GameStage->IsGmSpecialKind(0))
      line(lx + 8 * static_cast<int32_t>(Name.size()), y, colour, std::to_string(NpcId));
    line(lx, y, colour, Name);
  }
  // The statues name their place's winner, or the union holding the ranking.
  if (NpcId == 41288) {
    const int32_t o = ObjectIndex;
    // The map slot, not the sprite, decides the place: slots 38, 39 and 36 are first to third, and
    // 13, 14 and 37 show the ranked union. Other slots give 0 and add no line.
    const int32_t place = o == 38 ? 1 : o == 39 ? 2 : o == 36 ? 3 : (o == 13 || o == 14 || o == 37) ? 4 : 0;
    if (place >= 1 && place <= 3) {
      static constexpr const char* kWinnerTitles[3] = {"冠军", "亚军", "季军"};
      line(lx, y, colour, kWinnerTitles[place - 1]);
      const std::string winner =
          GameStage != nullptr ? GameStage->ChampionName(static_cast<size_t>(place - 1)) : std::string();
      line(lx, y + 18, kNpcYellow, winner, 160, 18);
      y += 36;
    } else if (place == 4 && !RankEntry.OrgName.empty() && !RankEntry.Name.empty() && RankEntry.CharacterId != 0) {
      line(lx, y, colour, RankEntry.OrgName + "-" + RankEntry.Name, 300, 50);
      y += 36;
    }
  }
  nameY = y;
  y += 18;
  if (GameMasterMode != 0 && (NpcId == 41073 || NpcId == 41074 || NpcId == 41231))
    line(lx, y, colour, "原先编号:" + std::to_string(ObjectIndex));
  if (IsStakeId(NpcId) && !hidden) line(sx - 60, sy - 60, kNpcYellow, kStakeGrades[NpcId - 56660], 160, 18);
  // Cuts off lines left over from a longer label, since DrawLabel passes the same list for every
  // NPC.
  lines.resize(count);
}

void Tgk_NPC::DrawLabel() {
  Surface* back = Tgk_Man::OverlaySurface;
  int32_t nameY = 0;
  // One list for every NPC's label, frame after frame.
  static std::vector<LabelLine> lines;
  LabelLines(nameY, lines);
  // Kept text forms go by line position, so they cover the first four lines; later ones are drawn
  // with a null handle.
  if (back != nullptr && GameFont != nullptr)
    for (size_t i = 0; i < lines.size(); ++i) {
      const LabelLine& l = lines[i];
      GameFont->DrawText(l.X, l.Y, 0, l.Colour, 0, l.Width, l.LineHeight, l.Text, *back, true,
                         i < LabelTexts.size() ? &LabelTexts[i] : nullptr);
    }
  if (GameMenuHandler != nullptr) {
    const int32_t lx = X - NpcViewX() - 40;
    const int32_t mx = GameMenuHandler->MouseX, my = GameMenuHandler->MouseY;
    // The hover area is 8 points per byte of Name and 15 high, with the right and bottom edges
    // outside. When labels overlap, the one handled last takes the hover.
    if (mx >= lx && mx < lx + 8 * static_cast<int32_t>(Name.size()) && my >= nameY && my < nameY + 15)
      GameHover.hovered = static_cast<HoverObject*>(this);
  }
}
