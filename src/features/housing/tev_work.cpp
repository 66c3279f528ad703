/*
 * Turns a click with a tool into gathering or farming requests and keeps the timers that pace
 * them. StartWork settles the work kind and the zone or plot; WorkTick then runs on the frame
 * clock, sending tree, fishing and mining steps itself and handing farm plots to FarmTick, which
 * ends in FinishFarming. These share AreaKind, CurrentZone and the WorkStart/WorkCarry pair, where
 * a WorkStart of 0 means the timer has not begun. AgePlots grows the other plots on a separate
 * timer. The setters and WorkResult write reported zone, plot and skill values into the same
 * state.
 */
#include "features/housing/tev_work.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/ships/mir_boatmanager.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "ui/gk_cursor.h"
#include "windows/gk_noteform.h"
#include "world/ground/tev_draw.h"

TTev_Work* GatheringWork = nullptr;

namespace {

// A step of gathering every 8 s; a late frame carries at most 2 s over.
constexpr uint32_t kStepMs = 8000, kMaxCarryMs = 2000;
// A plot grows one stage every 4 s; stage 5 ends 1 s in.
constexpr uint32_t kStageMs = 4000, kLastStageMs = 1000;

void WorkNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Gives 0 while there are no map characters.
int32_t OwnMap() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }

// The work mark of the ground map and the role's work flag go off.
void ClearWorkMarks() {
  if (OwnRole != nullptr) OwnRole->WorkRunning = 0;
  if (GroundMap != nullptr) GroundMap->WorkTargeting = 0;
}

void SetCursorMode(int32_t mode) {
  if (GameCursor != nullptr) GameCursor->SetMode(mode);
}

bool HasCraftLevel100(uint8_t skill) {
  if (OwnRole == nullptr) return false;
  for (const CraftSkillEntry& e : OwnRole->CraftSkills)
    if (e.Skill == skill && e.Level >= 100) return true;
  return false;
}

// Whether a stage and its timer have passed the last stage.
bool GrownOut(uint8_t stage, uint32_t timer) { return stage > 5 || (stage == 5 && timer > kLastStageMs); }

}  // namespace

// For kinds 1 to 3 the first zone holding the point wins, so overlapping zones resolve to the
// lowest number. For kind 4 the point is ignored.
int32_t TTev_Work::FindWorkZone(int32_t x, int32_t y, int32_t kind) const {
  if (kind == 4) {
    if (OwnRole != nullptr && OwnRole->AutoWorkMode == 1) return OwnRole->AutoWorkTarget;
    return GroundMap != nullptr ? GroundMap->HoverObjectIndex : -1;
  }
  if (kind < 1 || kind > 3) return -1;
  const int32_t m = OwnMap();
  // By default each thousand of the map number owns five consecutive zones: map 3005 gives 3 * 5 -
  // 4 = 11, so zones 11 to 15 are tried. The switch replaces the start, and for some maps the
  // count, where a map's zones lie elsewhere.
  int32_t first = m / 1000 * 5 - 4, tried = 5;
  switch (m) {
    case 9000: first = 42; break;
    case 9122: first = kind == 1 ? 57 : 41; break;
    case 9123: first = kind == 3 ? 60 : 41; break;
    case 9140: first = 51; break;
    case 9141: first = 58; break;
    case 9151: case 9851: case 9852: first = 43, tried = 8; break;
    case 9350: case 9351: case 9352: first = 50, tried = 10; break;
    default: break;
  }
  // The range may run past the end of a table: map 9122 with kind 1 tries 57 to 61 although there
  // are only 57 tree zones. ZoneOf gives null there, so the null test must stay in front of
  // Contains.
  for (int32_t zone = first; zone < first + tried; ++zone)
    if (const Zone* z = ZoneOf(kind, zone); z != nullptr && z->Contains(x, y)) return zone;
  return -1;
}

bool TTev_Work::HasWorkEnergy() {
  if (OwnRole == nullptr) return false;
  // Strength and constitution lower the cost by one point for each full 8 of their sum: a sum of
  // 80 asks for 20 essence, and from 240 on the threshold is 0 or less.
  return OwnRole->Essence >= 30 - (OwnRole->Strength + OwnRole->Constitution) / 8;
}

// The spot under the mouse and the tool must agree: kinds 1 to 3 need the same kind of spot, while
// seeds (4) and hoes (5) both need a farm plot (4). AreaKind is overwritten even when the start is
// then refused.
bool TTev_Work::StartWork(int32_t x, int32_t y, uint16_t tool, uint16_t secondKey, uint8_t extra) {
  AreaKind = GroundMap != nullptr ? GroundMap->WorkKindUnderMouse : -1;
  if (AreaKind == -1) return false;
  const int32_t k = WorkKindOfItem(tool);
  if (k == 0) return false;
  const auto noEnergy = [] {
    if (OwnRole != nullptr) OwnRole->ContinueAutoWork(0);
    WorkNotice("(精力不足)好..累..喔....");
    return false;
  };
  if (k >= 1 && k <= 3) {
    if (AreaKind != k) return false;
    if (!HasWorkEnergy()) return noEnergy();
    int32_t zone = FindWorkZone(x, y, k);
    // Fishing from the own ship's deck has a zone of its own.
    if (k == 2 && SeaShips != nullptr && SeaShips->OnBoardMode != 0 && SeaShips->DeckView != 0) zone = 0;
    // Tree zone 56 asks for level 100 in skill 1, and mining zone 59 for level 100 in skill 6
    // unless MiningLevelWaived is set.
    const bool needsLevel = (k == 1 && zone == 56 && !HasCraftLevel100(1)) ||
                            (k == 3 && zone == 59 && MiningLevelWaived == 0 && !HasCraftLevel100(6));
    if (needsLevel) {
      WorkNotice("等级不足 无法在此工作区工作");
      return false;
    }
    WorkNotice(k == 1 ? "砍树..." : k == 2 ? "钓鱼..." : "挖矿...");
    if (GameSender != nullptr)
      GameSender->SendWork(1, static_cast<uint8_t>(k), static_cast<uint8_t>(zone), tool, secondKey, extra);
    // Kept because the steps WorkTick sends later name this zone, not the one under the mouse at
    // that time.
    CurrentZone = zone;
    return true;
  }
  if (AreaKind != 4) return false;
  if (k == 4) {
    if (!HasWorkEnergy()) return noEnergy();
    CurrentZone = FindWorkZone(x, y, 4);
    WorkNotice("播种...");
    SowRequest(CurrentZone, tool);
    return true;
  }
  // k == 5: farming needs a sown plot; no energy check.
  CurrentZone = FindWorkZone(x, y, 4);
  // ValidPlot has to come first, as FindWorkZone may give -1, which must not index Plots.
  if (!ValidPlot(CurrentZone) || Plots[static_cast<size_t>(CurrentZone)].Seed == 0) return false;
  WorkNotice("耕种...");
  FarmRequest(CurrentZone, 1, tool, secondKey, extra);
  return true;
}

// Cursor mode 22 is what keeps the work alive; any other mode ends it here. Energy is checked
// again each frame for kinds 1 to 3, but not for farming.
void TTev_Work::WorkTick(uint16_t tool, uint16_t secondKey, uint8_t extra) {
  if (GameCursor == nullptr || GameCursor->Mode != 22) {
    ClearWorkMarks();
    StopWork();
    if (OwnRole != nullptr) OwnRole->ContinueAutoWork(1);
    return;
  }
  if (AreaKind == 4) {
    ShownKind = 4;
    FarmTick(tool, secondKey, extra);
    return;
  }
  if (!HasWorkEnergy()) {
    WorkNotice("(精力不足)好..累..喔....");
    if (OwnRole != nullptr) OwnRole->RefreshQuickSlot(GameCursor->QuickSlot);
    StopWork();
    if (OwnRole != nullptr) OwnRole->ContinueAutoWork(0);
    return;
  }
  const uint32_t now = FrameNow;
  if (WorkStart == 0) {
    WorkStart = now;
    WorkCarry = 0;
  }
  // Unsigned arithmetic keeps the difference right when the clock wraps. WorkStart stays put until
  // a step is due, so the carry is added only once per step.
  const uint32_t elapsed = now - WorkStart + WorkCarry;
  if (AreaKind < 1 || AreaKind > 3) return;
  ShownKind = AreaKind;
  if (elapsed <= kStepMs) return;
  // The overshoot shortens the next wait: at 8,500 ms elapsed, 500 are carried and the next step
  // comes after 7,500 more. At 12,000 ms the 4,000 over are cut to 2,000, so a long stall cannot
  // trigger a burst of steps.
  WorkCarry = elapsed - kStepMs > kMaxCarryMs ? kMaxCarryMs : elapsed - kStepMs;
  WorkStart = now;
  // If the tool in hand no longer fits the work, this step is not sent, though its time is already
  // used up.
  if (WorkKindOfItem(tool) == AreaKind && GameSender != nullptr)
    GameSender->SendWork(2, static_cast<uint8_t>(AreaKind), static_cast<uint8_t>(CurrentZone), tool, secondKey, extra);
}

void TTev_Work::FarmTick(uint16_t tool, uint16_t secondKey, uint8_t extra) {
  if (!ValidPlot(CurrentZone)) return;
  FarmPlot& plot = Plots[static_cast<size_t>(CurrentZone)];
  if (plot.Seed == 0) return;
  const uint32_t now = FrameNow;
  if (WorkStart == 0) {
    WorkStart = now;
    WorkCarry = 0;
  }
  const uint32_t elapsed = now - WorkStart + WorkCarry;
  // AreaKind is 4 here, so only a hoe (kind 5) passes. With another tool neither WorkStart nor the
  // plot changes.
  if (WorkKindOfItem(tool) != AreaKind + 1) return;
  const uint32_t steps = elapsed / kStageMs;
  // The remainder lives in WorkCarry and WorkStart moves to now every frame. With 3,990 ms
  // carried, a 20 ms frame makes 4,010: one stage up and 10 ms left.
  WorkCarry = elapsed % kStageMs;
  plot.Stage = static_cast<uint8_t>(plot.Stage + steps > 255 ? 255 : plot.Stage + steps);
  plot.Timer = steps != 0 ? elapsed % kStageMs : elapsed;
  // From stage 1 with an empty timer this takes four stages of 4 s and then just over 1 s, about
  // 17 s in all.
  if (GrownOut(plot.Stage, plot.Timer)) {
    plot.Stage = 0;
    FinishFarming(tool, secondKey, extra);
    return;
  }
  WorkStart = now;
}

// The request goes out with the plot number before the plot is cleared. CurrentZone becomes 0,
// which ValidPlot rejects, so FarmTick does nothing further, and AgePlots no longer skips the
// plot.
void TTev_Work::FinishFarming(uint16_t tool, uint16_t secondKey, uint8_t extra) {
  const int32_t p = CurrentZone;
  if (ValidPlot(p)) {
    FarmRequest(p, 2, tool, secondKey, extra);
    Plots[static_cast<size_t>(p)].Stage = 0;
    Plots[static_cast<size_t>(p)].Seed = 0;
    Plots[static_cast<size_t>(p)].Timer = 0;
  }
  CurrentZone = 0;
  SetCursorMode(0);
  ClearWorkMarks();
  WorkStart = 0;
  WorkCarry = 0;
}

void TTev_Work::AgePlots() {
  const uint32_t now = FrameNow;
  if (PlotTick == 0) {
    PlotTick = now;
    PlotCarry = 0;
  }
  for (int32_t p = 1; p <= PlotCount; ++p) {
    // The current plot is left to FarmTick, which would otherwise compete for its stage and timer.
    if (p == CurrentZone) continue;
    FarmPlot& plot = Plots[static_cast<size_t>(p)];
    // A plot at stage 1 with timer 0 is waiting and does not grow; a timer of 1 from MarkPlotRipe
    // lets it through.
    if (plot.Seed == 0 || plot.Stage == 0 || (plot.Timer == 0 && plot.Stage == 1)) continue;
    const uint32_t elapsed = now - PlotTick + PlotCarry;
    plot.Timer = elapsed;
    uint32_t steps = elapsed / kStageMs;
    if (steps > 200) steps = 200;
    PlotCarry = elapsed % kStageMs;
    plot.Stage = static_cast<uint8_t>(plot.Stage + steps > 255 ? 255 : plot.Stage + steps);
    if (steps != 0) plot.Timer %= kStageMs;
    // A plot grown out stays sown at stage 0.
    if (GrownOut(plot.Stage, plot.Timer)) plot.Stage = 0;
  }
  // Moves on even when no plot was growing, so such idle time is not credited to a plot that
  // starts later.
  PlotTick = now;
}

// AreaKind and CurrentZone keep their values; ResetWork clears AreaKind and the timer without
// sending anything or touching the cursor.
void TTev_Work::StopWork() {
  SetCursorMode(0);
  ClearWorkMarks();
  if (GameSender != nullptr) GameSender->SendWork(3, 0, 0, 0, 0, 0);
  WorkCarry = 0;
  WorkStart = 0;
  ShownKind = 0;
}

void TTev_Work::ResetWork() {
  AreaKind = -1;
  WorkStart = 0;
  WorkCarry = 0;
}

void TTev_Work::SetZoneOpen(int32_t kind, int32_t zone, uint16_t value) {
  if (zone >= 1) {
    const auto z = static_cast<size_t>(zone);
    const uint8_t open = value != 0 ? 1 : 0;
    if (kind == 1 && zone <= TreeZones) TreeOpen[z] = open;
    if (kind == 2 && zone <= FishZones) FishOpen[z] = open;
    if (kind == 3 && zone <= MineZones) MineOpen[z] = open;
  }
  // Reached for unknown kinds and zones as well, since the range tests above guard only the flags.
  if (value != 0) return;
  // Any zone running dry ends the work in hand.
  SetCursorMode(0);
  ClearWorkMarks();
}

uint8_t TTev_Work::ZoneOpen(int32_t kind, int32_t zone) const {
  if (zone < 1) return 0;
  const auto z = static_cast<size_t>(zone);
  if (kind == 1 && zone <= TreeZones) return TreeOpen[z];
  if (kind == 2 && zone <= FishZones) return FishOpen[z];
  if (kind == 3 && zone <= MineZones) return MineOpen[z];
  return 0;
}

// Every sowing is recorded, but only the own character's makes the plot current and uses up a
// seed.
void TTev_Work::SetPlotSeed(uint32_t owner, int32_t plot, uint16_t seed) {
  if (!ValidPlot(plot)) return;
  FarmPlot& p = Plots[static_cast<size_t>(plot)];
  p.Seed = seed;
  p.Stage = 1;
  p.Owner = owner;
  const bool own = MapCharacters != nullptr && owner == static_cast<uint32_t>(MapCharacters->OwnCharacter().Id);
  if (!own) return;
  CurrentZone = plot;
  if (GroundMap != nullptr) GroundMap->WorkTargeting = 0;
  if (OwnRole == nullptr) return;
  // The sown seed leaves the fourth page.
  InventoryPage& page = OwnRole->Pages[3];
  for (int32_t i = 0; i < InventoryPage::Capacity; ++i) {
    InventoryEntry& e = page.Entries[i];
    if (e.ItemId != seed) continue;
    // Only the first matching entry is removed; the break leaves further entries of the same seed
    // alone.
    e.State = 17;
    OwnRole->RemoveItem(seed, 0, 17, e.Extra);
    break;
  }
}

// Changes only the timer, not the stage: the nonzero value is what AgePlots looks for at stage 1.
void TTev_Work::MarkPlotRipe(int32_t plot) {
  if (ValidPlot(plot)) Plots[static_cast<size_t>(plot)].Timer = 1;
}

void TTev_Work::SetPlotState(int32_t plot, uint8_t stage) {
  if (!ValidPlot(plot)) return;
  FarmPlot& p = Plots[static_cast<size_t>(plot)];
  p.Stage = stage;
  p.Timer = 0;
  // Stage 0 empties the plot, while Owner keeps its last value.
  if (stage == 0) p.Seed = 0;
}

void TTev_Work::SetPlotInfo(int32_t plot, uint8_t stage, uint16_t seed, uint8_t seconds) {
  if (!ValidPlot(plot)) return;
  FarmPlot& p = Plots[static_cast<size_t>(plot)];
  // A child's sown plot keeps what it has.
  if (p.Owner > 30000000 && p.Seed != 0) return;
  p.Stage = stage;
  p.Seed = seed;
  p.Timer = seconds * 1000u;
}

void TTev_Work::WorkResult(uint16_t item, uint8_t count, int32_t experience, uint8_t level, uint8_t skillIndex) {
  if (OwnRole == nullptr) return;
  // A count of 0 means no item, yet the skill values below are still stored.
  if (count != 0) {
    const bool automatic = OwnRole->AutoWorkMode != 0 || (GameCursor != nullptr && GameCursor->ClickPending == 2);
    const bool filtered = GameSettings != nullptr && GameSettings->SpecialOptions[Tgk_GameSet::WorkFilterOption] != 0 &&
                          automatic &&
                          std::find(GameSettings->WorkFilterItems.begin(), GameSettings->WorkFilterItems.end(), item) !=
                              GameSettings->WorkFilterItems.end();
    if (filtered) {
      const uint16_t index = ItemIndexOfId(item);
      const uint8_t extra = index != 0 ? ItemTable[index].FullValue() : 0;
      // Puts the low byte first: 0x1234 becomes 0x34, 0x12. The strings carry their length, so
      // zero bytes survive, and the whole command is 1 + 2 + 2 + 1 + 2 = 8 bytes.
      const auto word = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
      const std::string data = "#" + word(item) + word(0) + std::string(1, static_cast<char>(extra)) + word(count);
      if (GameSender != nullptr) GameSender->SendEscortCommand(data);
    } else {
      OwnRole->ChangeItemCount(item, count, 0);
    }
  }
  if (skillIndex >= std::size(OwnRole->CommonSkills)) return;
  // Level and experience sit in neighbouring attributes: skill index 3 uses 196 and 197.
  OwnRole->StoreAttribute(static_cast<uint16_t>(190 + 2 * skillIndex), level);
  OwnRole->StoreAttribute(static_cast<uint16_t>(191 + 2 * skillIndex), experience);
}

void TTev_Work::SowRequest(int32_t plot, uint16_t seed) {
  // The range test keeps the cast to one byte from turning a plot of -1 into 255.
  if (GameSender != nullptr && plot >= 0 && plot <= 255) GameSender->SendWorkChoice(static_cast<uint8_t>(plot), seed);
}

// StartWork passes sub 1 to begin farming and FinishFarming passes 2 to end it.
void TTev_Work::FarmRequest(int32_t plot, uint8_t sub, uint16_t tool, uint16_t secondKey, uint8_t extra) {
  if (GameSender != nullptr && ValidPlot(plot))
    GameSender->SendWorkResult(static_cast<uint8_t>(plot), sub, tool, secondKey, extra);
}
