// The race courses: 4 courses of 75 points each. A point is a position and a
// kind: 1..12 a checkpoint, 0 the finish, 255 no point. The game gives each
// course's first points and its finish (at points 75, 28, 27 and 25); those
// are the table, every other point empty. A file of ours (kRaceCourseFile,
// optional) may replace the whole table: 300 records of x (int32), y (int32)
// and kind (uint8), course by course, point by point, 2,700 bytes in all.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

inline constexpr const char* kRaceCourseFile = "dat\\RaceCourse.dat";

struct RacePoint {
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Kind = 255;
};

class RaceCourseTable {
 public:
  static constexpr int Courses = 4;
  static constexpr int Points = 75;
  static constexpr size_t RecordSize = 9;
  static constexpr size_t FileSize = Courses * Points * RecordSize;

  // The points the game gives.
  RaceCourseTable();
  // Course 1..4, point 1..75; RangeError outside.
  const RacePoint& At(int course, int point) const;
  void Set(int course, int point, const RacePoint& value);

  // Missing file: the table stays as it was and the answer is false.
  bool LoadFromFile(std::string_view fileName = kRaceCourseFile);
  // A file of another size raises ReadError naming it; the table is unchanged.
  void LoadFromBytes(const std::vector<uint8_t>& bytes, std::string_view displayName);
  // The file image of the table.
  std::vector<uint8_t> ToBytes() const;

 private:
  std::array<std::array<RacePoint, Points>, Courses> points_{};
};

// The courses the race walk checks against.
extern RaceCourseTable RaceCourses;
