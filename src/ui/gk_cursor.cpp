/*
 * Keeps one mode number that both selects the platform cursor shape and tells the next press what
 * to do. Cursor files are loaded into numbered shapes, some at construction and others when an
 * item, NPC or scene kind asks for them. Update runs per frame: it ends a countdown first, then
 * lapses a timed arm, and only a cursor that is neither busy, armed nor holding takes its mode
 * from the hovered widget. The countdown and the timed arm share CountdownStart, so starting one
 * restarts the clock of the other.
 */
#include "ui/gk_cursor.h"

#include <algorithm>
#include <initializer_list>

#include "platform/cursors.h"
#include "platform/data_path.h"
#include "res/gk_file.h"
#include "ui/game_tick.h"
#include "ui/gk_grbasic.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

Tgk_Cursor* GameCursor = nullptr;
std::function<void(int32_t)> Tgk_Cursor::TimedWorkFinisher;
std::function<bool(int32_t, uint8_t, uint8_t, int32_t, int32_t)> Tgk_Cursor::ModeClickAction;
std::function<void(int32_t)> Tgk_Cursor::TimedWorkNotices;

void Tgk_Cursor::FinishTimedWork() {
  // EndBusy can reset Mode to 0 through SetBusy(false), so the finished mode is read first for the
  // finisher.
  const int32_t mode = Mode;
  EndBusy();
  if (TimedWorkFinisher) TimedWorkFinisher(mode);
}

void Tgk_Cursor::TimedWorkProgress() {
  PracticeNotice();
  if (TimedWorkNotices) TimedWorkNotices(Mode);
}

namespace {

struct ShapeFile {
  int32_t shape;
  const char* name;
};

const ShapeFile kCreationShapes[] = {
    {1, "18_02.ani"}, {2, "38_02.ani"},  {3, "22_02.ani"},  {4, "19_02.ani"},  {5, "21_02.ani"},
    {6, "24_02.ani"}, {7, "25_02.ani"},  {8, "26_02.ani"},  {9, "41_01.ani"},  {10, "38_01.cur"},
    {11, "40_02.ani"}, {12, "47_01.ani"}, {31, "49_01.ani"}, {105, "18_02.ani"},
};

const char* const kKindShapes[11] = {"29_02.ani", "28_02.ani", "30_02.ani", "31_02.ani",
                                     "32_02.ani", "33_02.ani", "34_02.ani", "35_02.ani",
                                     "36_02.ani", "37_02.ani", "39_02.ani"};

// Both ends are included; a single item has lo equal to hi.
struct Range {
  int32_t lo, hi;
};
struct ToolRow {
  std::initializer_list<Range> items;
  const char* s20;
  const char* s21;
  const char* s22;
};

// The first row holding the item wins. Item 45018 skips the first row, matches the second and
// loads 42_02.ani, 42_01.ani and 43_01.ani into shapes 20, 21 and 22.
const ToolRow kToolRows[] = {
    {{{16121, 16125}, {44201, 44205}, {44211, 44211}, {44218, 44222}, {44226, 44229},
      {44231, 44231}, {55001, 55003}, {55028, 55048}, {59601, 59630}, {59634, 59663},
      {59667, 59696}},
     "45_01.ani", "44_01.ani", "44_01.ani"},
    {{{45001, 45001}, {45018, 45018}, {45033, 45033}, {45037, 45037}}, "42_02.ani", "42_01.ani",
     "43_01.ani"},
    {{{45002, 45002}, {45405, 45405}, {45425, 45425}}, "14_04.ani", "14_03.ani", "14_02.ani"},
    {{{45007, 45007}, {45021, 45021}, {45034, 45034}, {45038, 45038}, {45401, 45401},
      {45421, 45421}},
     "08_02.cur", "08_04.ani", "08_03.ani"},
    {{{45010, 45010}, {45023, 45023}, {45035, 45035}, {45039, 45039}, {45403, 45403},
      {45423, 45423}},
     "01_02.cur", "01_04.ani", "01_03.ani"},
    {{{45014, 45014}, {45026, 45026}, {45036, 45036}, {45040, 45040}, {45214, 45214},
      {45269, 45269}, {45321, 45321}, {45408, 45408}, {45428, 45428}},
     "12_01.cur", "12_04.ani", "12_02.ani"},
};

struct SecondToolRow {
  std::initializer_list<int32_t> items;
  const char* s23;
  const char* s24;
};
const SecondToolRow kSecondToolRows[] = {
    {{45003, 45019}, "15_01.cur", "15_02.ani"},
    {{45004}, "16_01.cur", "16_02.ani"},
    {{45009, 45022}, "04_01.cur", "04_02.ani"},
    {{45012}, "02_01.cur", "02_02.ani"},
    {{45013, 45025}, "10_01.cur", "10_02.ani"},
};

}  // namespace

bool LoadGameCursorFile(int32_t shape, std::string_view gamePath) {
  // An empty DataDir means the current directory.
  const auto path = DataPath::Find(DataDir.empty() ? "." : DataDir, gamePath);
  if (!path) return false;
  return LoadCursorShape(shape, *path);
}

Tgk_Cursor::Tgk_Cursor() {
  ArmTimeout = 5000;
  for (const auto& s : kCreationShapes)
    if (LoadShape(s.shape, s.name)) ++ShapesLoaded;
  Countdown = 0;
  CountdownActive = 0;
}

// The prefix is joined straight to the name: shape 2 with "38_02.ani" loads cursor\cur38_02.ani.
bool Tgk_Cursor::LoadShape(int32_t shape, std::string_view nameAfterCur, const char* prefix) {
  std::string path = "cursor\\";
  path += prefix;
  path += nameAfterCur;
  return LoadGameCursorFile(shape, path);
}

void Tgk_Cursor::ApplyShape(int32_t shape) { ApplyCursorShape(shape); }

void Tgk_Cursor::SetMode(int32_t mode) {
  if (Locked || mode == Mode) return;
  Mode = mode;
  ApplyShape(BusyKind == 2 ? 0 : mode);
}

void Tgk_Cursor::SetBusy(bool flag) {
  if ((Busy != 0) == flag) return;
  Busy = flag ? 1 : 0;
  // Busy is already 0 here, but under Locked the SetMode call changes nothing and the old mode
  // stays.
  if (!flag) SetMode(0);
}

void Tgk_Cursor::ArmClickAction(ClickCallback callback) {
  ClickPending = 1;
  ClickAction = std::move(callback);
  // 255 means no quick slot. Arming clears the slot, so a caller that arms from one has to set
  // QuickSlot after this call.
  QuickSlot = 255;
}

void Tgk_Cursor::ArmTimedAction(int32_t ms, ClickCallback callback) {
  // Update measures this limit from CountdownStart: with 3000 the action is still armed at 3000 ms
  // and lapses at the first frame past it.
  ArmTimeout = ms;
  SetMode(TimedActionMode);
  CountdownStart = FrameNow;
  ArmClickAction(std::move(callback));
}

void Tgk_Cursor::SetCommandArgs(int16_t a, int16_t b, uint8_t c) {
  CommandArg1 = a;
  CommandArg2 = b;
  CommandArg3 = c;
}

bool Tgk_Cursor::LoadShapeFromFile(int32_t kind, int32_t shape, std::string_view gamePath) {
  LastShapeFile.assign(gamePath);
  // The file is loaded before SetMode, which applies the shape of that number.
  const bool ok = LoadGameCursorFile(shape, gamePath);
  SetMode(shape);
  SetBusy(true);
  if (kind == 2 && Game.StampAction) Game.StampAction();
  return ok;
}

bool Tgk_Cursor::LoadKindShape(int32_t kind) {
  if (kind < 0 || kind > 10) return false;
  return LoadShape(15, kKindShapes[kind]);
}

bool Tgk_Cursor::LoadToolShapes(int32_t item) {
  if (item >= 37007 && item <= 37011) return LoadShape(44, "46_01.ani");
  for (const auto& row : kToolRows) {
    for (const auto& r : row.items) {
      if (item >= r.lo && item <= r.hi) {
        // Three separate calls, so that a failed file does not stop the others from loading, as a
        // chained && would.
        const bool a = LoadShape(20, row.s20);
        const bool b = LoadShape(21, row.s21);
        const bool c = LoadShape(22, row.s22);
        return a && b && c;
      }
    }
  }
  return false;
}

bool Tgk_Cursor::LoadSecondToolShapes(int32_t item) {
  for (const auto& row : kSecondToolRows) {
    if (std::find(row.items.begin(), row.items.end(), item) != row.items.end()) {
      const bool a = LoadShape(23, row.s23);
      const bool b = LoadShape(24, row.s24);
      return a && b;
    }
  }
  return false;
}

bool Tgk_Cursor::LoadNpcShape(int32_t kind) {
  switch (kind) {
    case 41003: case 41006: case 41027: return LoadShape(25, "04_02.ani");
    case 41008: return LoadShape(25, "06_02.cur");
    case 42001: case 42116: return LoadShape(25, "03_02.ani");
    case 42003: case 42115: return LoadShape(25, "09_02.ani");
    default: return false;
  }
}

// The drag and the held object are let go while the hold fields are still set; the fields are
// cleared only afterwards.
void Tgk_Cursor::CancelHeld() {
  if (Locked) return;
  if (Holding && GameMenuHandler != nullptr) {
    // A dragged picture ends its drag as if the button went up where the mouse is.
    if (Tgk_GrBasic* dragged = GameMenuHandler->Dragged)
      dragged->MouseUp(0, GameMenuHandler->MouseX, GameMenuHandler->MouseY);
  }
  // A ground item or corpse on the cursor is released the way a button
  // release releases it.
  if (Holding && HeldWorldObject && HeldObject != nullptr) HeldObject->ReleaseHeld();
  RememberedMode = 0;
  SetMode(0);
  ClickPending = 0;
  Busy = 0;
  Holding = 0;
  ShowHeldIcon = 0;
  ClickAction = nullptr;
  HeldObject = nullptr;
  HeldWorldObject = 0;
}

void Tgk_Cursor::Update() {
  // A negative Countdown is clamped to 0; cast to unsigned it would become a huge wait.
  if (CountdownActive && TicksSince(CountdownStart) > static_cast<uint32_t>(std::max(Countdown, 0))) {
    const uint32_t elapsed = TicksSince(CountdownStart);
    CountdownActive = 0;
    // A copy is called, so the callback can replace CountdownDone while it runs. Busy is still set
    // during the call and cleared after it.
    auto done = CountdownDone;
    if (done) done(elapsed);
    SetBusy(false);
  }
  if (Busy) return;
  if ((Mode == 15 || Mode == TimedActionMode) &&
      TicksSince(CountdownStart) > static_cast<uint32_t>(std::max(ArmTimeout, 0)))
    ClickPending = 0;
  // Modes 22 and 63 stay even with nothing armed, matching FireClickAction, which does not reset
  // them after a press.
  if (ClickPending || Holding || Mode == 22 || Mode == 63) return;
  Tgk_GrBasic* hover = GameMenuHandler != nullptr ? GameMenuHandler->HoverWidget() : nullptr;
  if (hover != nullptr) {
    // Mode 0 is restored only when nothing at all is hovered; over a hovered object that is not a
    // widget the mode is left alone.
    if (hover->GetCursorMode() != Mode) SetMode(hover->GetCursorMode());
  } else if ((GameMenuHandler == nullptr || GameMenuHandler->Hover() == nullptr) && Mode != 0 &&
             Mode != 4) {
    SetMode(0);
  }
}

void Tgk_Cursor::DrawHeldItem(Surface& target) {
  if (!Holding || !ShowHeldIcon || WidgetPics == nullptr || GameMenuHandler == nullptr) return;
  WidgetPics->DrawDragIcon(target, GameMenuHandler->MouseX - 18,
                           GameMenuHandler->MouseY - 18);
}

void Tgk_Cursor::StartCountdown(int32_t ms, CountdownCallback callback) {
  // For 0 the callback is dropped without being called.
  if (ms == 0) return;
  CountdownActive = 1;
  SetBusy(true);
  CountdownDone = std::move(callback);
  Countdown = ms;
  CountdownStart = FrameNow;
  // The timed arm uses this mode too, but Busy makes Update return before its ArmTimeout check, so
  // only Countdown limits this wait.
  SetMode(103);
}

bool IsInSafeArea(int32_t map, int32_t x, int32_t y) {
  struct SafeRect {
    int32_t map, left, top, right, bottom;
  };
  static constexpr SafeRect kSafe[] = {{9804, 1200, 4704, 1487, 5072},
                                       {9801, 10320, 1776, 10512, 2016},
                                       {9813, 9936, 720, 10176, 912},
                                       {9812, 10944, 8736, 11088, 9120},
                                       {9823, 11616, 4752, 11808, 5040}};
  // The first row of the map decides, so a second rectangle for the same map would not be reached.
  // On map 9804, x 1486 can be inside while 1487 is outside.
  for (const SafeRect& r : kSafe)
    if (r.map == map) return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  return false;
}

void Tgk_Cursor::SetArmed(bool on) {
  if (on) {
    // Arming keeps the present ClickAction and QuickSlot, unlike ArmClickAction.
    ClickPending = 1;
    return;
  }
  ClickAction = nullptr;
  ClickPending = 0;
  SetMode(0);
}


// Both steps are nonzero, so Update treats the cursor as armed in either. Repeating a call with
// the same value changes nothing.
void Tgk_Cursor::StepArmed(bool acting) {
  if (acting && ClickPending == 1)
    ClickPending = 2;
  else if (!acting && ClickPending == 2)
    ClickPending = 1;
}
