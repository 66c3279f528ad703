/*
 * Runs shells and sparks as one linked list through a small state machine and paints them as cells
 * of picture sheets. LaunchBursts appends waiting shells; Step walks the list once, lets due
 * shells rise, has exploded ones splice volleys of sparks in behind themselves, and unlinks
 * whatever has burnt out. Paint then reads the positions and ages Step last left and changes no
 * record. Links are recycled through a free list that points into the owned blocks, and Clear
 * drops list, free list and blocks together, so no record pointer may be kept across it.
 */
#include "features/fireworks/particlesystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "chars/gk_man.h"
#include "features/fireworks/mir_letcharfire.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"

TParticleSystem* Fireworks = nullptr;

namespace {

constexpr const char* kSparkSheets[5] = {"cfb001", "cfb003", "cfb004", "cfb005", "cfb006"};
constexpr const char* kFlashSheet = "cfb002";
// World units per 10 ms, indexed by speed class 1..4; entry 0 is a filler that Volley does not
// pick.
constexpr float kSpeeds[5] = {0.0f, 0.5f, 0.6f, 0.7f, 0.8f};
constexpr float kGravity = 0.008f;

int32_t SparkNearest(double v) { return static_cast<int32_t>(std::lround(v)); }

double SparkRandomUnit() { return static_cast<double>(RandomBelow(1u << 24)) / static_cast<double>(1u << 24); }

}  // namespace

TParticleSystem::TParticleSystem() {
  for (int32_t d = 0; d < 360; ++d) {
    const double a = d * std::numbers::pi / 180.0;
    Directions[static_cast<size_t>(d)] = {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
  }
  FindSheets();
}

TParticleSystem::~TParticleSystem() { Clear(); }

double TParticleSystem::Now() { return static_cast<double>(FrameNow) / 10.0; }

// Takes the head of the free list, first adding a block when it is empty. The record is wiped
// before it is handed out, since a recycled one still carries its old state and link.
FireParticle* TParticleSystem::NewRecord() {
  if (free_ == nullptr) {
    blocks_.push_back(std::make_unique<FireParticle[]>(kBlockRecords));
    FireParticle* block = blocks_.back().get();
    // Threaded so that the block is handed out from its start.
    for (size_t i = kBlockRecords; i-- > 0;) {
      block[i].Next = free_;
      free_ = &block[i];
    }
  }
  FireParticle* p = free_;
  free_ = p->Next;
  *p = FireParticle{};
  return p;
}

void TParticleSystem::FreeRecord(FireParticle* p) {
  p->Next = free_;
  free_ = p;
}

// Looks the ids up once per cache object. Without a cache nothing is remembered, so a later Paint
// tries again, and a replaced cache brings fresh ids.
void TParticleSystem::FindSheets() {
  if (MenuPicCache == nullptr || MenuPicCache == sheetsFrom_) return;
  sheetsFrom_ = MenuPicCache;
  for (size_t c = 1; c <= 5; ++c) {
    SparkSheets[c] = MenuPicCache->IndexOfPic(kSparkSheets[c - 1]);
    FlashSheets[c] = MenuPicCache->IndexOfPic(kFlashSheet);
  }
}

void TParticleSystem::LaunchBursts(int32_t x, int32_t y, int32_t kind, int32_t count) {
  const float gx = static_cast<float>(x);
  // Ground y is doubled because ScreenY halves it again.
  const float gy = 2.0f * static_cast<float>(y);
  const float width = kind == 1 ? 800.0f : 400.0f;
  const float height = kind == 1 ? 400.0f : 150.0f;
  const float left = gx - width / 2;
  const float top = gy - height / 2;
  const double t0 = Now();
  for (int32_t i = 1; i <= count; ++i) {
    const auto colour = static_cast<uint16_t>(i % 5 + 1);
    const auto speedClass = static_cast<uint16_t>(i % 4 + 1);
    // The area is a grid of 6 columns by 3 rows: cell 8 is column 2, row 1. A jitter of up to 10
    // units keeps shells that draw the same cell from rising on one exact line.
    const auto cell = static_cast<int32_t>(RandomBelow(18));
    const float sx = left + static_cast<float>(cell % 6) * width / 6 + static_cast<float>(SparkRandomUnit() * 10.0);
    const float sy = top + static_cast<float>(cell / 6) * height / 3 + static_cast<float>(SparkRandomUnit() * 10.0);
    AddShell(colour, speedClass, sx, sy, 0.0f, t0 + (i - 1) * 200.0, ShellTop);
  }
}

void TParticleSystem::AddShell(uint16_t colour, uint16_t speedClass, float x, float y, float z, double startTime,
                               float top) {
  if (Count >= Capacity) return;
  FireParticle* p = NewRecord();
  p->Variant = colour;
  p->State = 7;
  p->SpeedClass = speedClass;
  p->StartX = p->X = x;
  p->StartY = p->Y = y;
  p->StartZ = p->Z = z;
  p->VZ = -10.0f;
  p->Mark = startTime;
  p->Top = top;
  if (Tail != nullptr)
    Tail->Next = p;
  else
    Head = p;
  Tail = p;
  ++Count;
}

// Splices the sparks between the shell and its successor but leaves Tail alone, so Step has to set
// it afterwards. New sparks stay at the explosion point with age 0 until the next step moves them.
FireParticle* TParticleSystem::Volley(FireParticle& shell, double t) {
  const float s = kSpeeds[shell.SpeedClass >= 1 && shell.SpeedClass <= 4 ? shell.SpeedClass : 1];
  FireParticle* last = &shell;
  FireParticle* after = shell.Next;
  // The volley stops once the list is full after a spark, so even a full
  // list takes one spark: it holds at most one more than its capacity per
  // exploded shell, and shells are refused while it is full.
  for (int32_t k = 1; k <= SparksPerVolley; ++k) {
    FireParticle* p = NewRecord();
    p->State = shell.SpeedClass;
    p->Mark = t;
    p->StartX = p->X = shell.StartX;
    p->StartY = p->Y = shell.StartY;
    p->StartZ = p->Z = shell.Top;
    // Spreads the sparks over the sheet rows: k 1..3 gives row 0, k 4..7 row 1, and k 48..50 row
    // 12.
    p->Variant = static_cast<uint16_t>(k / 4);
    p->Colour = shell.Variant;
    // Only the ground direction differs between the sparks of a volley; outward and upward speed
    // are equal, so the volley opens as a ring.
    const auto& dir = Directions[RandomBelow(360)];
    p->VX = dir[0] * s;
    p->VY = dir[1] * s;
    p->VZ = -s;
    last->Next = p;
    last = p;
    ++Count;
    if (Count >= Capacity) break;
  }
  last->Next = after;
  return last;
}

// A failed allocation inside Volley can leave the rest of the list unlinked, so the whole list is
// dropped rather than walked again.
void TParticleSystem::Update() {
  try {
    Step(Now());
  } catch (const std::exception&) {
    Clear();
  }
}

// Throughout the walk prev is the last record kept before p, or null at the head; each branch must
// leave that true, because unlinking and the final Tail depend on it.
void TParticleSystem::Step(double t) {
  FireParticle* prev = nullptr;
  FireParticle* p = Head;
  while (p != nullptr) {
    if (p->State == 7) {
      if (!(p->Mark < t)) {
        prev = p;
        p = p->Next;
        continue;
      }
      // A due shell goes straight on into the rising branch. Its clock restarts at t, so a late
      // frame starts it from the ground instead of partway up.
      p->State = 5;
      p->Mark = t;
    }
    if (p->State == 5) {
      // Rises 10 units per 10 ms: from z 0 a top of -250 is passed just after 25 time units, a
      // quarter of a second.
      p->Z = p->StartZ + static_cast<float>(-10.0 * (t - p->Mark));
      if (p->Z < p->Top) {
        p->State = 6;
        p->Mark = t;
        p->Age = t;
        p->X = p->StartX;
        p->Y = p->StartY;
        p->Z = p->Top;
        FireParticle* last = Volley(*p, t);
        // Resuming behind the volley keeps this step from processing the sparks it has just made.
        prev = last;
        p = last->Next;
        continue;
      }
      prev = p;
      p = p->Next;
      continue;
    }
    if (p->State == 6) {
      if (t - p->Mark > 20.0) {
        p->Mark = t;
        FireParticle* last = Volley(*p, t);
        // Tested only when a volley is due, so a shell leaves together with a parting volley, at
        // the first one more than 4 s after its explosion.
        if (t - p->Age > 400.0) {
          // The burnt shell leaves; its last volley takes its place.
          FireParticle* first = p->Next;
          if (prev != nullptr)
            prev->Next = first;
          else
            Head = first;
          const bool volleyEmpty = last == p;
          FreeRecord(p);
          --Count;
          if (volleyEmpty) {
            p = first;
            continue;
          }
        }
        prev = last;
        p = last->Next;
        continue;
      }
      prev = p;
      p = p->Next;
      continue;
    }
    if (p->State >= 1 && p->State <= 4) {
      const double dt = t - p->Mark;
      // Position is computed from birth, not accumulated, so the frame rate does not change the
      // path. A class 1 spark thrown at z -250 is at -250 - 100 + 160 = -190 after 200 time units,
      // where its age reaches 20; the age limit therefore ends it before the height limit.
      p->Age = 0.1 * dt;
      const auto d = static_cast<float>(dt);
      p->X = p->StartX + p->VX * d;
      p->Y = p->StartY + p->VY * d;
      p->Z = p->StartZ + p->VZ * d + 0.5f * kGravity * d * d;
      if (p->Z > FadeHeight || p->Age > 20.0) {
        FireParticle* next = p->Next;
        if (prev != nullptr)
          prev->Next = next;
        else
          Head = next;
        FreeRecord(p);
        --Count;
        p = next;
        continue;
      }
    }
    prev = p;
    p = p->Next;
  }
  // Volleys and removals may have changed the end of the list, and AddShell appends at Tail.
  Tail = prev;
  if (Count == 0) Clear();
}

void TParticleSystem::Draw(int32_t originX, int32_t originY) {
  try {
    Paint(Now(), originX, originY);
  } catch (const std::exception&) {
    Clear();
  }
  // Runs even when there are no particles or no overlay surface, as Paint's early return does not
  // reach this line.
  if (TextFireworkTable.Active) TickTextFireworks(originX, originY);
}

void TParticleSystem::Paint(double t, int32_t originX, int32_t originY) {
  Surface* back = Tgk_Man::OverlaySurface;
  if (back == nullptr || MenuPicCache == nullptr || Head == nullptr) return;
  FindSheets();
  for (const FireParticle* p = Head; p != nullptr; p = p->Next) {
    const float sy = ScreenY(p->Y, p->Z);
    if (p->State >= 1 && p->State <= 4) {
      // An age of exactly 20 is still alive in Step, so the column is held at 19, the last one.
      const int32_t column = std::min(static_cast<int32_t>(p->Age), 19);
      const int32_t colour = p->Colour >= 1 && p->Colour <= 5 ? p->Colour : 1;
      const int32_t h = colour == 3 || colour == 5 ? 14 : 12;
      const Rect cell{column * 12, p->Variant * h, column * 12 + 12, p->Variant * h + h};
      MenuPicCache->DrawPicRect(SparkSheets[static_cast<size_t>(colour)], *back, SparkNearest(p->X) - originX - 6,
                                SparkNearest(sy) - originY - 6, cell, true);
    } else if (p->State == 6) {
      // Each flash frame lasts 150 ms, and the eight repeat every 1.2 s until the shell is
      // removed.
      const int32_t frame = SparkNearest((t - p->Age) / 15.0) % 8;
      const int32_t colour = p->Variant >= 1 && p->Variant <= 5 ? p->Variant : 1;
      const Rect cell{frame * 36, 0, frame * 36 + 36, 36};
      MenuPicCache->DrawPicRect(FlashSheets[static_cast<size_t>(colour)], *back, SparkNearest(p->X) - originX - 18,
                                SparkNearest(sy) - originY - 18, cell, true);
    }
  }
}

void TParticleSystem::Clear() {
  Head = Tail = nullptr;
  Count = 0;
  free_ = nullptr;
  blocks_.clear();
}

void TParticleSystem::TickTextFireworks(int32_t originX, int32_t originY) {
  TextFireworkSlots& table = TextFireworkTable;
  bool any = false;
  for (int32_t i = 1; i <= TextFireworkSlots::SlotCount; ++i) {
    auto& slot = table.Firework[static_cast<size_t>(i)];
    if (!slot) continue;
    // A firework that finishes during its Tick is freed on the next call. Freed slots do not count
    // as live, so the flag drops in the call that empties the table.
    if (slot->Finished) {
      slot.reset();
      continue;
    }
    slot->Tick(originX, originY);
    any = true;
  }
  if (!any) table.Active = 0;
}
