/*
 * Keeps the race points in one fixed array, filled by the constructor and replaceable point by
 * point or as a whole from a file image. Callers count courses and points from 1, the array from
 * 0. LoadFromBytes and ToBytes walk it in the same order with the same field offsets, so an image
 * written by one reads back through the other.
 */
#include "net/race_course_table.h"

#include <string>

#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "res/table_file.h"

RaceCourseTable RaceCourses;

// Points not set here keep RacePoint's default kind, 255.
RaceCourseTable::RaceCourseTable() {
  Set(1, 1, {7392, 2352, 3});
  Set(1, 2, {8688, 2064, 11});
  Set(1, 3, {8208, 1680, 1});
  Set(1, 74, {4560, 1536, 4});
  Set(1, 75, {7104, 2448, 0});
  Set(2, 1, {6816, 2352, 9});
  Set(2, 27, {6240, 4704, 1});
  Set(2, 28, {7248, 2928, 0});
  Set(3, 1, {7728, 2448, 7});
  Set(3, 27, {7248, 2928, 0});
  Set(4, 1, {7728, 2448, 7});
  Set(4, 25, {7104, 2448, 0});
}

// The reference points into the table, so a later Set or load changes what it shows.
const RacePoint& RaceCourseTable::At(int course, int point) const {
  if (course < 1 || course > Courses || point < 1 || point > Points) throw RangeError("race point out of range");
  return points_[course - 1][point - 1];
}

void RaceCourseTable::Set(int course, int point, const RacePoint& value) {
  if (course < 1 || course > Courses || point < 1 || point > Points) throw RangeError("race point out of range");
  points_[course - 1][point - 1] = value;
}

bool RaceCourseTable::LoadFromFile(std::string_view fileName) {
  const auto bytes = table_file::Read(fileName);
  if (!bytes) return false;
  // A wrong size leaves here as ReadError, not as false.
  LoadFromBytes(*bytes, table_file::DisplayName(fileName));
  return true;
}

void RaceCourseTable::LoadFromBytes(const std::vector<uint8_t>& bytes, std::string_view displayName) {
  // Checked before the first write, so a refused image changes nothing, and the 300 reads below
  // stay inside the buffer.
  if (bytes.size() != FileSize) throw ReadError(std::string(displayName) + ": wrong size");
  const uint8_t* p = bytes.data();
  // Course 2, point 1 follows 75 records, so it starts at byte 675.
  for (auto& course : points_)
    for (RacePoint& point : course) {
      point = {recbytes::I32(p), recbytes::I32(p + 4), recbytes::U8(p + 8)};
      p += RecordSize;
    }
}

std::vector<uint8_t> RaceCourseTable::ToBytes() const {
  std::vector<uint8_t> bytes(FileSize);
  uint8_t* p = bytes.data();
  for (const auto& course : points_)
    for (const RacePoint& point : course) {
      recbytes::PutI32(p, point.X);
      recbytes::PutI32(p + 4, point.Y);
      recbytes::PutU8(p + 8, point.Kind);
      p += RecordSize;
    }
  return bytes;
}
