// The battle view: scrolling, following and centring, the shake, the
// re-anchoring of fighters to their cells, and the story lines.
#include <algorithm>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_marks.h"
#include "battle/rules/rules_siege.h"
#include "battle/rules/rules_structures.h"
#include "platform/random.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_controlform.h"
#include "world/map/tev_eventpack.h"

namespace {

// Without a BattleScreen this reads as no story showing, so scrolling in CameraStep stays enabled;
// SetStoryShowing then does nothing.
bool StoryShowing() { return BattleScreen != nullptr && BattleScreen->StoryShowing != 0; }

void SetStoryShowing(uint8_t v) {
  if (BattleScreen != nullptr) BattleScreen->StoryShowing = v;
}

// Commands prepared against a cell area: their area marks follow the
// hovered cell.
bool ShakenCommandAimsAtCells(uint8_t command) {
  // The accepted values have gaps: 18, 21 and 26 lie between them but give false.
  return (command >= 2 && command <= 6) || command == 17 || command == 19 || command == 20 ||
         (command >= 22 && command <= 25) || command == 27;
}

}  // namespace

// FieldWidth and FieldHeight must be set before this call, since the origin is derived from them:
// a field of 2000 by 1000 gives 904 and -500. The grid span is narrowed to a byte.
void TBX_Fight::ResetView() {
  StoryBase = 0;
  LastActClock = -1000;
  BattleClock.Restart();
  AnimClock.Restart();
  WaitClock.Restart();
  StoryClock.Restart();
  StepClock.Restart();
  SpareClock.Restart();
  ViewX = 0;
  ViewY = 0;
  FieldOriginX = FieldWidth / 2 - 96;
  FieldOriginY = -(FieldHeight / 2);
  GridExtent = static_cast<uint8_t>(FieldGridSpan(*this));
  SetStoryShowing(0);
}

// The order matters: scrolling, the requested shifts, the limits, then the shake. Scrolling and
// shifts may overshoot by a whole step because the limits trim them afterwards: with m 0 and ViewX
// 0, a left scroll gives 60 and ends at 0 again. Scrolling is ignored while a story line shows,
// but shifts still apply, which lets the story steer the view.
void TBX_Fight::CameraStep() {
  const int32_t m = (BattleKind == 4 || BattleKind == 9) ? 200 : 0;
  if (!StoryShowing()) {
    if (ScrollLeft != 0 || ScrollRight != 0 || ScrollUp != 0 || ScrollDown != 0) {
      if (ScrollLeft != 0 && ViewX <= m) ViewX += 60;
      if (ScrollRight != 0 && ViewX + FieldWidth >= 800) ViewX -= 60;
      if (ScrollUp != 0 && ViewY <= 0) ViewY += 60;
      if (ScrollDown != 0 && ViewY + FieldHeight >= 565) ViewY -= 60;
    } else {
      // The pointer at the screen edge scrolls at half the speed, and only while no scroll flag is
      // set.
      if (MouseX <= 1 && ViewX <= m) ViewX += 30;
      if (MouseX >= 797 && ViewX + FieldWidth >= 800) ViewX -= 30;
      if (MouseY <= 1 && ViewY <= 0) ViewY += 30;
      if (MouseY >= 597 && ViewY + FieldHeight >= 565) ViewY -= 30;
    }
  }
  if ((ViewX + FieldWidth >= 800 && ShiftX1 < 0) || (ViewX <= 0 && ShiftX1 > 0)) ViewX += ShiftX1;
  if ((ViewY + FieldHeight >= 600 && ShiftY1 < 0) || (ViewY <= 0 && ShiftY1 > 0)) ViewY += ShiftY1;
  if ((ViewX + FieldWidth >= 800 && ShiftX2 > 0) || (ViewX <= 0 && ShiftX2 < 0)) ViewX -= ShiftX2;
  if ((ViewY + FieldHeight >= 600 && ShiftY2 > 0) || (ViewY <= 0 && ShiftY2 < 0)) ViewY -= ShiftY2;
  ViewX = std::min(ViewX, m);
  ViewY = std::min(ViewY, 0);
  // The lower limit is applied last and so wins on a field narrower than the screen: FieldWidth
  // 700 gives ViewX 100 although m is 0.
  if (ViewX + FieldWidth < 800) ViewX = 800 - FieldWidth;
  if (ViewY + FieldHeight < 565) ViewY = 565 - FieldHeight;
  // A shift is a request for one step; left standing, it would move the view again on the next
  // tick.
  ShiftX1 = ShiftY1 = ShiftX2 = ShiftY2 = 0;
  // The shake follows the limits, so it can push the view slightly past them until the next step
  // trims it. As the field moves under a resting pointer, the hover, target flags and marks are
  // worked out again here.
  if (ShakeView != 0) {
    ViewX += static_cast<int32_t>(RandomBelow(20)) - 10;
    ViewY += static_cast<int32_t>(RandomBelow(20)) - 10;
    // The hovered cell lies under the pointer in the shaken view (the mark
    // keeps the cell it replaces as the last one).
    battle_rules::MarkBattleCells(*this, 0, 0);
    // A pointer beyond the grid's last row or column of a full-size field
    // hovers no cell.
    if ((HoverRow != LastHoverRow || HoverColumn != LastHoverColumn) && HoverRow < BattleGrids::Size &&
        HoverColumn < BattleGrids::Size) {
      const FieldGridCell& cell = Cell(HoverRow, HoverColumn);
      HoverPointX = cell.FieldX + ViewX + 48;
      HoverPointY = cell.FieldY + ViewY + 16;
      if (ShakenCommandAimsAtCells(CommandState.OwnActionMode())) battle_rules::MarkBattleCells(*this, 5, 0);
    }
    UpdateTargetFlags(*this);
    battle_rules::MarkHoveredObject(*this);
    battle_rules::UpdateStructureHover(*this);
  }
}

// Does not move the view itself: it leaves a shift in ShiftX2 and ShiftY2 for the next CameraStep,
// which PlayStoryLines gets by running before it in BattleTick. The x and y passed in are only a
// fallback that the cases below may replace.
void CenterViewOnOwnFighter(TBX_Fight& fight, int32_t x, int32_t y) {
  const int32_t k = fight.BattleKind;
  const bool hq = k == 5 || k == 11 || k == 13 || k == 15 ||
                  (k == 12 && fight.BattleNumber >= 9601 && fight.BattleNumber <= 9603);
  if (hq) {
    if (fight.ViewMode == 6) {
      const FieldGridCell& cell = fight.Cell(90, 60);
      x = cell.FieldX - 81;
      y = cell.FieldY - 91;
      fight.MouseX = 400;
      fight.MouseY = 300;
    }
  } else {
    if (fight.ViewMode == 6) {
      for (int32_t i = 0; i < fight.PeopleHighWater && i < TBX_Fight::SlotCount; ++i)
        if (fight.People[i].CharId == fight.WatchedId) {
          x = fight.People[i].PosX;
          y = fight.People[i].PosY;
          fight.MouseX = x;
          fight.MouseY = y;
          break;
        }
    }
    // An NPC 38179 owned by the first person overrides both the caller's point and the watched
    // fighter. The test for OwnerId 0 keeps an unowned NPC from matching a CharId of 0.
    for (int32_t j = 0; j < TBX_Fight::SlotCount; ++j) {
      const Human& n = fight.Npcs[j];
      if (n.InUse != 0 && n.Number == 38179 && n.OwnerId == fight.People[0].CharId && n.OwnerId != 0) {
        x = n.PosX;
        y = n.PosY;
        break;
      }
    }
  }
  // CameraStep subtracts this shift, which puts x + 81 at screen column 400 and y + 91 at row 300.
  // With x 1000 and ViewX -500 the shift is 181, ViewX becomes -681, and 1081 - 681 is 400.
  fight.ShiftX2 = x + 81 - 400 + fight.ViewX;
  fight.ShiftY2 = y + 91 - 300 + fight.ViewY;
}

// ReanchorCounter is 0 when idle. Started at 1, the first call only raises it to 2; the next four
// calls snap the fighters to their cells, and the last of them takes it from 7 back to 0.
void TBX_Fight::Reanchor() {
  if (ReanchorCounter == 0) return;
  if (ReanchorCounter <= 2) {
    ++ReanchorCounter;
    if (ReanchorCounter <= 2) return;
  }
  auto anchor = [this](Human& h) {
    const FieldGridCell& cell = Cell(h.Row, h.Column);
    h.PosX = h.RestX = h.DestX = cell.FieldX - 81;
    h.PosY = h.RestY = h.DestY = cell.FieldY - 91;
  };
  for (int32_t i = 0; i < PeopleHighWater && i < SlotCount; ++i)
    if (People[i].InUse != 0) anchor(People[i]);
  for (int32_t j = 0; j < NpcHighWater && j < SlotCount; ++j)
    if (Npcs[j].InUse != 0) anchor(Npcs[j]);
  // DrawTable holds copies of the fighters, so the new positions reach it only through a rebuild.
  RebuildFighterIndex();
  ++ReanchorCounter;
  if (ReanchorCounter > 6) ReanchorCounter = 0;
}

void TBX_Fight::PlayStoryLines() {
  const int32_t k = BattleKind;
  if (k != 3 && k != 6 && k != 9 && k != 18 && k != 32) return;
  if (ViewMode == 6) {
    SetStoryShowing(0);
    return;
  }
  // Derived anew on each call, so the line changes only when StoryBase or the clock's counter
  // does.
  StoryIndex = static_cast<uint8_t>(StoryBase + StoryClock.Counter);
  if (StoryDuration == 0) StoryDuration = 2000;
  // Index 0 skips the wait, so an opening line starts at once.
  if (StoryClock.ElapsedMs() <= static_cast<uint32_t>(StoryDuration) && StoryIndex != 0) return;
  // An index of 63 or more counts as an empty line and ends the story.
  const StoryLine* line = StoryIndex < 63 ? &StoryLines[StoryIndex] : nullptr;
  if (line != nullptr && line->SpeakerKindId != 0) {
    if (!StoryShowing()) {
      if (GameMenuHandler != nullptr && ControlBar != nullptr) GameMenuHandler->QueueHide(ControlBar);
      SetStoryShowing(1);
    }
    StoryCurrent = StoryIndex;
    std::string text;
    if (MapEvents != nullptr) MapEvents->GetText(line->TextId, text);
    // Display time grows with the text's length in bytes: 50 bytes give 1900 + 800 = 2700 ms, an
    // empty text 800 ms.
    StoryDuration = 38 * static_cast<int32_t>(text.size()) + 800;
    const int32_t end = std::min<int32_t>({FighterLimit, PeopleHighWater + NpcHighWater, 2 * SlotCount});
    for (int32_t i = 0; i < end; ++i) {
      const Human& h = DrawTable[i];
      if (h.InUse == 0) continue;
      // Speaker 65535 takes the first entry in use; people come before NPCs in DrawTable. If no
      // fighter matches, the line still runs its time and the view stays put.
      if (line->SpeakerKindId == 65535 || h.Number == line->SpeakerKindId) {
        CenterViewOnOwnFighter(*this, h.PosX, h.PosY);
        break;
      }
    }
    StoryClock.Tick();
    return;
  }
  // The clock is not ticked here, and with the flag cleared later calls on the same empty line do
  // nothing.
  if ((line == nullptr || line->SpeakerKindId == 0) && StoryShowing()) {
    CenterViewOnOwnFighter(*this, People[0].PosX, People[0].PosY);
    if (GameMenuHandler != nullptr && ControlBar != nullptr) GameMenuHandler->QueueShow(ControlBar);
    SetStoryShowing(0);
  }
}
