#include "net/race_course_table.h"

#include "platform/errors.h"

RaceCourseTable RaceCourses;

RaceCourseTable::RaceCourseTable() {
  Set(1, 1, {7392, 2352, 3});
  Set(1, 75, {7104, 2448, 0});
  Set(2, 1, {6816, 2352, 9});
  Set(2, 28, {7248, 2928, 0});
  Set(3, 1, {7728, 2448, 7});
  Set(3, 27, {7248, 2928, 0});
  Set(4, 1, {7728, 2448, 7});
  Set(4, 25, {7104, 2448, 0});
}

const RacePoint& RaceCourseTable::At(int course, int point) const {
  if (course < 1 || course > Courses || point < 1 || point > Points) throw RangeError("race point out of range");
  return points_[course - 1][point - 1];
}

void RaceCourseTable::Set(int course, int point, const RacePoint& value) {
  if (course < 1 || course > Courses || point < 1 || point > Points) throw RangeError("race point out of range");
  points_[course - 1][point - 1] = value;
}
