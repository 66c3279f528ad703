// The race courses: 4 courses of 75 points each. A point is a position and a
// kind: 1..12 a checkpoint, 0 the finish, 255 no point. Only the rows the
// game's course data gives are filled at start; the rest are empty (255)
// until course data is loaded with Set.
#pragma once

#include <array>
#include <cstdint>

struct RacePoint {
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Kind = 255;
};

class RaceCourseTable {
 public:
  static constexpr int Courses = 4;
  static constexpr int Points = 75;
  RaceCourseTable();
  // Course 1..4, point 1..75; RangeError outside.
  const RacePoint& At(int course, int point) const;
  void Set(int course, int point, const RacePoint& value);

 private:
  std::array<std::array<RacePoint, Points>, Courses> points_{};
};

extern RaceCourseTable RaceCourses;
