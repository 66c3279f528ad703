#include "net/race_course_table.h"

#include <string>

#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "res/table_file.h"

RaceCourseTable RaceCourses;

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
  LoadFromBytes(*bytes, table_file::DisplayName(fileName));
  return true;
}

void RaceCourseTable::LoadFromBytes(const std::vector<uint8_t>& bytes, std::string_view displayName) {
  if (bytes.size() != FileSize) throw ReadError(std::string(displayName) + ": wrong size");
  const uint8_t* p = bytes.data();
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
