// The demo's race course: course 1 run whole, so that a race on the demo
// data goes from its start to its finish. The other courses keep the points
// the game's data gives.
#include <array>

#include "demo.h"
#include "tables.h"

namespace databuilder {

RaceCourseTable DemoRaceCourses() {
  RaceCourseTable t;
  // Twelve checkpoints of kinds 1..12 round a block of the race map, from
  // the course's known start to its known finish.
  static constexpr std::array<std::array<int32_t, 2>, 12> kCheckpoints = {{
      {7392, 2352}, {7792, 2352}, {8192, 2352}, {8592, 2352}, {8592, 2752}, {8592, 3152},
      {8192, 3152}, {7792, 3152}, {7392, 3152}, {6992, 3152}, {6592, 2752}, {6592, 2352},
  }};
  int point = 1;
  for (const auto& [x, y] : kCheckpoints) {
    t.Set(1, point, {x, y, static_cast<uint8_t>(point)});
    ++point;
  }
  t.Set(1, point++, {7104, 2448, 0});
  for (; point <= RaceCourseTable::Points; ++point) t.Set(1, point, {});
  return t;
}

void WriteDemoRaceCourses(const std::filesystem::path& dir) {
  WriteTableFile(dir, kRaceCourseFile, RaceCourseFile(DemoRaceCourses()));
}

}  // namespace databuilder
