// The firework bursts over the map. A shell rises from a ground point,
// explodes at a fixed height and keeps throwing volleys of sparks that fly
// out, fall under gravity and burn down through the columns of a picture
// sheet, while a flash plays where it exploded. The scene controller makes
// the one instance, advances it once a frame and clears it on a map change;
// the map view draws it. Its draw also runs the live text fireworks.
//
// The system keeps its own clock: particle time is the frame tick divided by
// 10, so one unit is 10 ms. Positions are world points: x and y on the
// ground (y stretched twice), z the height with negative values upwards; the
// screen sees them tilted 60 degrees about the x axis.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Tgk_CachePicDB;

// One shell or spark, a link of the system's list.
struct FireParticle {
  // Spark: sheet colour 1..5; shell: 0.
  uint16_t Colour = 0;
  // Shell: its colour 1..5 (handed to its sparks); spark: sheet row 0..12.
  uint16_t Variant = 0;
  // 7 waiting, 5 rising, 6 exploded (shells); 1..4 a spark (the speed class
  // of the shell that threw it).
  uint16_t State = 0;
  // Shell: 1..4; spark: 0.
  uint16_t SpeedClass = 0;
  float X = 0, Y = 0, Z = 0;
  // Shell: its launch point on the ground; spark: where it was thrown.
  float StartX = 0, StartY = 0, StartZ = 0;
  float VX = 0, VY = 0, VZ = 0;
  // Shell: start time while waiting, then launch time, then the time of its
  // last volley; spark: its birth. Kept in double so that a long session's
  // clock keeps its 10 ms steps.
  double Mark = 0;
  // Spark: its age in sheet columns (100 ms each); shell: its explosion time.
  double Age = 0;
  // Shell: the explosion height.
  float Top = 0;
  FireParticle* Next = nullptr;
};

class TParticleSystem {
 public:
  static constexpr float ShellTop = -250.0f;
  static constexpr uint32_t MaxRecords = 5000;
  static constexpr int32_t SparksPerVolley = 50;

  TParticleSystem();
  ~TParticleSystem();
  TParticleSystem(const TParticleSystem&) = delete;
  TParticleSystem& operator=(const TParticleSystem&) = delete;

  // A spark whose z grows above this (falls below that height) goes.
  float FadeHeight = -100.0f;
  uint32_t Count = 0;
  uint32_t Capacity = MaxRecords;
  FireParticle* Head = nullptr;
  FireParticle* Tail = nullptr;
  // (cos, sin) of 0..359 degrees.
  std::array<std::array<float, 2>, 360> Directions{};
  // Colours 1..5 (index 0 unused): the spark sheets and the flash sheets;
  // -1 until found in the picture cache.
  std::array<int32_t, 6> SparkSheets{-1, -1, -1, -1, -1, -1};
  std::array<int32_t, 6> FlashSheets{-1, -1, -1, -1, -1, -1};

  // The current particle time (frame tick / 10).
  static double Now();
  // The 60-degree tilt: the screen y of a world point.
  static float ScreenY(float y, float z) { return 0.5f * y + 0.866f * z; }

  // count shells over a map point: kind 0 spreads them over 400 x 150 world
  // units, kind 1 over 800 x 400; they go up 200 units (2 s) apart, the first
  // at once. Count 0 or less adds nothing.
  void LaunchBursts(int32_t x, int32_t y, int32_t kind, int32_t count);
  // Appends a waiting shell; nothing when the list is full.
  void AddShell(uint16_t colour, uint16_t speedClass, float x, float y, float z, double startTime, float top);
  // Advances every record to the current particle time.
  void Update();
  // Paints the sparks and flashes on the map overlay surface, shifted by the
  // view origin, then runs the text fireworks.
  void Draw(int32_t originX, int32_t originY);
  // Frees every record.
  void Clear();
  // One frame of every live text firework; the table's flag goes once every
  // slot is empty.
  void TickTextFireworks(int32_t originX, int32_t originY);

 private:
  // Throws a volley after the shell; returns its last spark (the shell when
  // the list was full).
  FireParticle* Volley(FireParticle& shell, double t);
  void Step(double t);
  void Paint(double t, int32_t originX, int32_t originY);
  void FindSheets();
  // The records come from blocks the system owns. Step and Paint walk the
  // list every frame after the frame's drawing has flushed the caches; one
  // allocation per spark scatters the walk over the heap, and every link then
  // waits on memory. In blocks, neighbours in the list are mostly neighbours
  // in memory. The blocks go back when the list empties.
  FireParticle* NewRecord();
  void FreeRecord(FireParticle* p);
  static constexpr size_t kBlockRecords = 256;
  std::vector<std::unique_ptr<FireParticle[]>> blocks_;
  FireParticle* free_ = nullptr;
  const Tgk_CachePicDB* sheetsFrom_ = nullptr;
};

// The fireworks; made with the scene controller.
extern TParticleSystem* Fireworks;
